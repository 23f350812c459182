// Component streaming: what the writer leaves out, a full round trip through the text form, forms read
// from resources (children, references, handlers, binary data, Loaded order), the reader's hooks, and
// malformed streams.
#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "StreamFixture.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/FormResources.h"
#include "platform/rtl/FormText.h"
#include "platform/rtl/Reader.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/VarArrays.h"
#include "platform/rtl/VarOps.h"
#include "platform/rtl/Writer.h"

using namespace streamfixture;

namespace {

std::string BinaryOf(const std::string& text) {
    TStringStream in(text), out;
    ObjectTextToBinary(&in, &out);
    return out.DataString();
}

std::string TextOf(const std::string& binary) {
    TStringStream in(binary), out;
    ObjectBinaryToText(&in, &out);
    return out.DataString();
}

std::string Image(TComponent* root, TComponent* ancestor = nullptr) {
    TStringStream out;
    out.WriteDescendent(root, ancestor);
    return out.DataString();
}

std::string VariantBytes(const Variant& value) {
    TStringStream stream;
    TWriter(&stream).WriteVariant(value);
    return stream.DataString();
}

std::unique_ptr<TComponent> ReadNew(const std::string& binary) {
    TStringStream in(binary);
    return std::unique_ptr<TComponent>(in.ReadComponent(nullptr));
}

// The resource hook serves descriptions compiled from this map.
std::map<String, std::string>& Resources() {
    static std::map<String, std::string> resources;
    return resources;
}

bool LookupResource(const String& className, std::string& bytes) {
    auto it = Resources().find(className);
    if (it == Resources().end()) return false;
    bytes = BinaryOf(it->second);
    return true;
}

class StreamingTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFixtureClasses();
        EventLog().clear();
        Resources().clear();
        SetFormResourceLookup(&LookupResource);
    }
    void TearDown() override { SetFormResourceLookup(nullptr); }
};

// A root with every property kind away from its default, two levels of children, a reference to a
// child, a handler of the root, stream-only binary data, a collection and a string list.
std::unique_ptr<TProbeForm> BuildTree() {
    auto root = std::make_unique<TProbeForm>(nullptr);
    root->SetName("Main");
    auto* panel = new TProbe(root.get());
    panel->SetName("Panel");
    panel->SetParentComponent(root.get());
    auto* button = new TProbe(root.get());
    button->SetName("Button");
    button->SetParentComponent(panel);
    auto* timer = new TProbe(root.get());
    timer->SetName("Timer");

    root->FCount = -70000;
    root->FLetter = 'Z';
    root->FWideLetter = u'\u4E2D';
    root->FTone = toHigh;
    root->FEnabled = false;
    root->FMarks = (1 << mkB) | (1 << mkC);
    root->FRatio = 0.1f;
    root->FScale = 1.0 / 3;
    root->FPrecise = 1.0L / 3;
    root->FPrice = -12.3456;
    root->FWhen = 46000.75;
    root->FCaption = "接地成组测试仪 'v1.0'\r\n";
    root->FWideCaption = u"\u6D4B\u8BD5 \U0001F600";
    root->FBig = 1234567890123LL;
    root->FValue = VarArrayOf({Variant(Integer{5}), Variant("x"), Variant(2.5), Variant(true), Variant(u"w")});
    root->FHidden = 9;
    root->FPartner = button;
    root->FOnFire = TNotifyEvent::Of<&TProbeForm::FireClick>(root.get());
    root->FBlob = std::string("\x00\x01\xFFskin", 7);
    root->FPen->FColor = 0xFF00;
    root->FPen->FTone = toHigh;
    auto* row = static_cast<TRow*>(root->FRows->Add());
    row->FCaption = "first";
    row->FTarget = timer;
    static_cast<TRow*>(root->FRows->Add())->FWeight = 7;
    root->FLines->Add("one");
    root->FLines->Add("");
    button->FOnFire = TNotifyEvent::Of<&TProbeForm::FireClick>(root.get());
    button->FPartner = panel;
    return root;
}

TEST_F(StreamingTest, TreeWrittenAsTextReadsBackIntoNewObjectsAndWritesTheSameText) {
    auto tree = BuildTree();
    const std::string text = TextOf(Image(tree.get()));

    auto copy = ReadNew(BinaryOf(text));
    ASSERT_TRUE(copy && copy->Is<TProbeForm>());
    EXPECT_EQ(TextOf(Image(copy.get())), text);

    auto* root = static_cast<TProbeForm*>(copy.get());
    EXPECT_EQ(std::memcmp(&root->FPrecise, &tree->FPrecise, 10), 0);
    EXPECT_EQ(root->FCaption, tree->FCaption);
    EXPECT_EQ(root->FWideCaption, tree->FWideCaption);
    EXPECT_EQ(root->FBlob, tree->FBlob);
    ASSERT_NE(root->Button, nullptr);
    EXPECT_EQ(root->FPartner, root->Button);
    EXPECT_EQ(root->Button->FParent, root->Panel);
    EXPECT_EQ(static_cast<TRow*>(root->FRows->Items(0))->FTarget, root->FindComponent("Timer"));
    EXPECT_EQ(root->FHidden, 0) << "a property that is not stored is not written";
    EXPECT_EQ(VariantBytes(root->FValue), VariantBytes(tree->FValue));
    root->FOnFire(root->Button);
    EXPECT_EQ(EventLog(), "Main;Timer;Panel;Button;FireClick(Button);") << "components without a parent come first";
}

TEST_F(StreamingTest, WriterLeavesOutDefaultsReadOnlyAndUnstoredButAlwaysWritesFloatsAndStrings) {
    TProbe probe(nullptr);
    probe.SetName("Probe");
    const std::string text = TextOf(Image(&probe));
    const struct {
        const char* line;
        bool written;
    } cases[] = {
        {"Count =", false},        {"Tone =", false},       {"Enabled =", false},   {"Marks =", false},
        {"Hidden =", false},       {"Computed =", false},   {"Pen.", false},        {"Rows =", true},
        {"Ratio = 0.0S", true},    {"Scale = 0.0\n", true}, {"Caption = ''", true}, {"WideCaption = W''", true},
        {"Price = 0.0000C", true}, {"Partner", false},      {"OnFire", false},      {"Blob", false},
        {"Value", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(text.find(c.line) != std::string::npos, c.written) << text;
    }
}

TEST_F(StreamingTest, DescendantWritesOnlyWhatDiffersFromItsAncestor) {
    auto ancestor = BuildTree();
    auto descendant = BuildTree();
    descendant->FScale = 2;
    static_cast<TProbe*>(descendant->FindComponent("Button"))->FCaption = "OK";
    descendant->FLines->Clear();

    const std::string text = TextOf(Image(descendant.get(), ancestor.get()));
    EXPECT_EQ(text,
              "inherited Main: TProbeForm\n"
              "  Scale = 2.0\n"
              "  Lines.Strings = ()\n"
              "  inherited Timer: TProbe\n"
              "  end\n"
              "  inherited Panel: TProbe\n"
              "    inherited Button: TProbe\n"
              "      Caption = 'OK'\n"
              "    end\n"
              "  end\n"
              "end\n");
}

// Descriptions are UTF-8; narrow literals here are code page 936.
const std::string kFormText =
    "object Main: TProbeForm\n"
    "  Caption = '" +
    AnsiToUtf8("主窗口") +
    "'\n"
    "  Partner = Button\n"
    "  object Panel: TProbe\n"
    "    Pen.Color = 255\n"
    "    object Button: TProbe\n"
    "      OnFire = FireClick\n"
    "      Partner = Timer\n"
    "      Blob = {00FF10}\n"
    "    end\n"
    "  end\n"
    "  object Timer: TProbe\n"
    "    Rows = <\n"
    "      item\n"
    "        Target = Panel\n"
    "      end>\n"
    "  end\n"
    "end\n";

TEST_F(StreamingTest, FormResourceLoadsChildrenReferencesHandlersAndBinaryDataThenLoadedOncePerComponent) {
    Resources()["TProbeForm"] = kFormText;
    TProbeForm form(nullptr);
    ASSERT_TRUE(InitInheritedComponent(&form, TProbe::StaticClass()));

    EXPECT_EQ(EventLog(), "Main;Panel;Button;Timer;");
    ASSERT_NE(form.Panel, nullptr);
    ASSERT_NE(form.Button, nullptr);
    EXPECT_EQ(form.Panel->FParent, &form);
    EXPECT_EQ(form.Button->FParent, form.Panel);
    EXPECT_EQ(form.Button->Owner(), &form);
    EXPECT_EQ(form.FPartner, form.Button) << "a reference to a component read later";
    EXPECT_EQ(form.Button->FPartner, form.FindComponent("Timer"));
    EXPECT_EQ(form.Button->FBlob, std::string("\x00\xFF\x10", 3));
    EXPECT_EQ(form.Panel->FPen->FColor, 255);
    EXPECT_EQ(form.FCaption, "主窗口");
    for (Integer i = 0; i < form.ComponentCount(); ++i)
        EXPECT_EQ(form.Components(i)->ComponentState() & (1 << csLoading | 1 << csReading), 0u);
    EXPECT_EQ(form.ComponentState() & (1 << csLoading | 1 << csReading), 0u);

    form.Button->FOnFire(form.Button);
    EXPECT_EQ(EventLog(), "Main;Panel;Button;Timer;FireClick(Button);");
}

TEST_F(StreamingTest, InheritedFormReadsTheAncestorResourceFirstAndCallsLoadedOnce) {
    Resources()["TProbeForm"] = kFormText;
    Resources()["TDerivedForm"] =
        "inherited Derived: TDerivedForm\n"
        "  Caption = 'derived'\n"
        "  inherited Panel: TProbe\n"
        "    Pen.Color = 7\n"
        "    object Extra: TProbe\n"
        "      Partner = Button\n"
        "    end\n"
        "  end\n"
        "end\n";
    TDerivedForm form(nullptr);
    ASSERT_TRUE(InitInheritedComponent(&form, TProbe::StaticClass()));

    EXPECT_EQ(EventLog(), "Derived;Panel;Button;Timer;Extra;");
    EXPECT_EQ(form.Name(), "Derived");
    EXPECT_EQ(form.FCaption, "derived");
    EXPECT_EQ(form.Panel->FPen->FColor, 7);
    ASSERT_NE(form.Extra, nullptr);
    EXPECT_EQ(form.Extra->FParent, form.Panel);
    EXPECT_EQ(form.Extra->FPartner, form.Button);
}

TEST_F(StreamingTest, CollectionReadAgainDropsThePendingReferencesOfTheItemsItReplaced) {
    auto root =
        ReadNew(BinaryOf("object R: TProbe\n"
                         "  Rows = <\n    item\n      Target = C\n    end>\n"
                         "  Rows = <\n    item\n      Caption = 'new'\n    end>\n"
                         "  object C: TProbe\n  end\n"
                         "end\n"));
    auto* rows = static_cast<TProbe*>(root.get())->FRows.get();
    ASSERT_EQ(rows->Count(), 1);
    EXPECT_EQ(static_cast<TRow*>(rows->Items(0))->FCaption, "new");
    EXPECT_EQ(static_cast<TRow*>(rows->Items(0))->FTarget, nullptr);
}

TEST_F(StreamingTest, SecondRootUnderTheSameOwnerTakesAFreeName) {
    Resources()["TProbeForm"] = kFormText;
    TComponent application(nullptr);
    auto* first = new TProbeForm(&application);
    auto* second = new TProbeForm(&application);
    InitInheritedComponent(first, TProbe::StaticClass());
    InitInheritedComponent(second, TProbe::StaticClass());
    EXPECT_EQ(first->Name(), "Main");
    EXPECT_EQ(second->Name(), "Main_1");
}

TEST_F(StreamingTest, VariantsKeepTheirTypeAndValueOrAreRefused) {
    Variant twoDimensions = VarArrayCreate({0, 1, 0, 1}, varVariant);
    const struct {
        const char* name;
        Variant value;
        TVarType readType;  // varError: refused when written
    } cases[] = {
        {"empty", Unassigned, varEmpty},
        {"null", Null, varNull},
        {"integer", Variant(Integer{-300}), varInteger},
        {"int64", Variant(Int64{1} << 40), varInt64},
        {"single", Variant(Single{0.1f}), varSingle},
        {"double", Variant(0.1), varDouble},
        {"currency", Variant(Currency::FromRaw(-123456)), varCurrency},
        {"date", Variant::FromDate(46000.5), varDate},
        {"boolean", Variant(true), varBoolean},
        {"string", Variant("接地"), varString},
        {"wide string", Variant(u"\u6D4B"), varOleStr},
        {"array", VarArrayOf({Variant(Integer{1}), VarArrayOf({Variant("a")})}), varArray | varVariant},
        {"error value", Variant::FromError(5), varError},
        {"two dimensions", twoDimensions, varError},
        {"null in an array", VarArrayOf({Null}), varError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TStringStream stream;
        TWriter writer(&stream);
        if (c.readType == varError) {
            EXPECT_THROW(writer.WriteVariant(c.value), EWriteError);
            continue;
        }
        writer.WriteVariant(c.value);
        stream.SetPosition(0);
        TReader reader(&stream);
        const Variant back = reader.ReadVariant();
        EXPECT_EQ(VarType(back), c.readType);
        EXPECT_EQ(VariantBytes(back), stream.DataString()) << "the value read writes the same bytes";
    }
}

// Each row reads a small root whose one flaw a hook may mend.
struct HookCase {
    const char* name;
    const char* text;
    bool withHook;
    const char* error;       // "" when the read succeeds
    const char* probe = "";  // a component that then holds Count 4
};

TEST_F(StreamingTest, ReaderHooksMendUnknownPropertiesClassesMethodsAndNameClashes) {
    const HookCase cases[] = {
        {"unknown property", "object R: TProbe\n  Colour = 3\n  Count = 4\nend\n", false,
         "Property Colour does not exist"},
        {"unknown property skipped", "object R: TProbe\n  Colour = (1 2)\n  Count = 4\nend\n", true, "", "R"},
        {"missing class", "object R: TProbe\n  object C: TGadget\n  end\nend\n", false, "Class TGadget not found"},
        {"missing class found by hook", "object R: TProbe\n  object C: TGadget\n  end\nend\n", true, ""},
        {"missing method", "object R: TProbeForm\n  OnFire = Vanish\nend\n", false, "Method Vanish not found"},
        {"method of another signature", "object R: TProbeForm\n  OnFire = CountChanged\nend\n", false,
         "Method CountChanged not found"},
        {"missing method left unassigned", "object R: TProbeForm\n  OnFire = Vanish\nend\n", true, ""},
        {"name clash", "object R: TProbe\n  object C: TProbe\n  end\n  object C: TProbe\n  end\nend\n", false,
         "A component named C already exists"},
        {"inherited component missing", "object R: TProbe\n  inherited Gone: TProbe\n    Count = 5\n  end\nend\n",
         false, "Ancestor for 'Gone' not found"},
        {"inherited component supplied", "object R: TProbe\n  inherited Gone: TProbe\n    Count = 4\n  end\nend\n",
         true, "", "Gone"},
        {"name clash renamed",
         "object R: TProbe\n  object C: TProbe\n  end\n  object C: TProbe\n    Count = 4\n  end\nend\n", true, "",
         "C2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TStringStream in(BinaryOf(c.text));
        TReader reader(&in);
        struct THooks : TObject {
            void PropertyNotFound(TReader*, TPersistent*, const String&, bool& skip) { skip = true; }
            void FindClass(TReader*, const String&, TClass& cls) { cls = TProbe::StaticClass(); }
            void FindMethod(TReader*, const String&, TMethod&, bool& error) { error = false; }
            void SetName(TReader* r, TComponent*, String& name) {
                if (r->Owner() && r->Owner()->FindComponent(name)) name += "2";
            }
            void AncestorNotFound(TReader* r, const String& name, TClass, TComponent*& component) {
                component = new TProbe(r->Owner());
                component->SetName(name);
            }
        } hooks;
        if (c.withHook) {
            reader.OnPropertyNotFound = TPropertyNotFoundEvent::Of<&THooks::PropertyNotFound>(&hooks);
            reader.OnFindComponentClass = TFindComponentClassEvent::Of<&THooks::FindClass>(&hooks);
            reader.OnFindMethod = TFindMethodEvent::Of<&THooks::FindMethod>(&hooks);
            reader.OnSetName = TSetNameEvent::Of<&THooks::SetName>(&hooks);
            reader.OnAncestorNotFound = TAncestorNotFoundEvent::Of<&THooks::AncestorNotFound>(&hooks);
        }
        std::unique_ptr<TComponent> root;
        try {
            root.reset(reader.ReadRootComponent(nullptr));
            EXPECT_STREQ(c.error, "");
        } catch (const EReadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
            EXPECT_STRNE(c.error, "");
        }
        if (!root || !*c.probe) continue;
        TComponent* probe = SameText(root->Name(), c.probe) ? root.get() : root->FindComponent(c.probe);
        ASSERT_NE(probe, nullptr);
        EXPECT_EQ(static_cast<TProbe*>(probe)->FCount, 4);
    }
}

// good's child image with another name.
std::string WithChildName(std::string image, const std::string& name) {
    const std::string header = std::string("\x06TProbe\x01") + "C";
    return image.replace(image.rfind(header), header.size(), "\x06TProbe" + std::string(1, char(name.size())) + name);
}

TEST_F(StreamingTest, MalformedStreamsRaiseReadErrorsAndFreeWhatWasCreated) {
    const std::string good = BinaryOf("object R: TProbe\n  Caption = 'x'\n  object C: TProbe\n  end\nend\n");
    std::string longLength = good;
    const size_t caption = longLength.find("Caption") + 7;
    longLength[caption] = vaLString;
    longLength.insert(caption + 1, std::string("\xFF\xFF\xFF\x7F", 4));
    std::string badKind = good;
    badKind[caption] = static_cast<char>(kLastValueType + 1);
    std::string deep = BinaryOf("object R: TProbe\nend\n");
    deep.insert(deep.size() - 2, std::string("\x07"
                                             "Caption",
                                             8) +
                                     std::string(2000, vaList));

    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"wrong signature", "XXXX" + good.substr(4)},
        {"truncated in a child", good.substr(0, good.size() - 3)},
        {"length beyond the end", longLength},
        {"unknown value kind", badKind},
        {"deep nesting", deep},
        {"enum name unknown", BinaryOf("object R: TProbe\n  Tone = toLoud\nend\n")},
        {"integer for a string", BinaryOf("object R: TProbe\n  Caption = 5\nend\n")},
        {"set element unknown", BinaryOf("object R: TProbe\n  Marks = [mkZ]\nend\n")},
        {"not a component class", BinaryOf("object R: TProbe\n  object C: TPersistent\n  end\nend\n")},
        {"invalid component name", WithChildName(good, "1C")},
        {"read-only property", BinaryOf("object R: TProbe\n  Computed = 1\nend\n")},
        {"reference to a nested object", BinaryOf("object R: TProbe\n  Pen = Other\nend\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(ReadNew(c.bytes), EReadError);
    }
}

}  // namespace
