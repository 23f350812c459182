#include "platform/rtl/TypInfo.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/Component.h"

namespace {

enum TShape { shCircle, shSquare, shTriangle };
HX_ENUM_INFO(TShape, shCircle, shSquare, shTriangle)
enum TStyle { stBold, stItalic, stUnderline };
HX_ENUM_INFO(TStyle, stBold, stItalic, stUnderline)

class TLine : public TPersistent {
    HX_CLASS(TLine, TPersistent)
public:
    static void Describe(TClassInfoBuilder& b) { b.Property("Color", &TLine::FColor, &TLine::FColor).Default(0); }
    Integer FColor = 0;
};
HX_CLASS_IMPL_DESCRIBED(TLine)

class TFrame : public TPersistent {
    HX_CLASS(TFrame, TPersistent)
public:
    static void Describe(TClassInfoBuilder& b) { b.Property("LeftLine", &TFrame::GetLeftLine); }
    TLine* GetLeftLine() const { return FLeftLine.get(); }
    std::unique_ptr<TLine> FLeftLine = std::make_unique<TLine>();
};
HX_CLASS_IMPL_DESCRIBED(TFrame)

// One published property of every kind, plus a field and a handler.
class TSample : public TComponent {
    HX_CLASS(TSample, TComponent)
public:
    using TComponent::TComponent;
    static void Describe(TClassInfoBuilder& b) {
        b.Property("Count", &TSample::GetCount, &TSample::SetCount).Default(3);
        b.Property("Letter", &TSample::FLetter, &TSample::FLetter);
        b.Property("WideLetter", &TSample::FWideLetter, &TSample::FWideLetter);
        b.Property("Shape", &TSample::FShape, &TSample::FShape).Default(shSquare);
        b.Property("Visible", &TSample::FVisible, &TSample::FVisible).Default(true);
        b.Property("Ratio", &TSample::FRatio, &TSample::FRatio);
        b.Property("Scale", &TSample::FScale, &TSample::FScale);
        b.Property("Precise", &TSample::FPrecise, &TSample::FPrecise);
        b.Property("Price", &TSample::FPrice, &TSample::FPrice).Float(ftCurrency);
        b.Property("When", &TSample::FWhen, &TSample::FWhen).Float(ftDate);
        b.Property("Caption", &TSample::GetCaption, &TSample::SetCaption).Stored(&TSample::IsCaptionStored);
        b.Property("WideCaption", &TSample::FWideCaption, &TSample::FWideCaption);
        b.Property("Styles", &TSample::FStyles, &TSample::FStyles).SetOf<TStyle>().Default(1 << stBold);
        b.Property("Frame", &TSample::GetFrame);
        b.Property("Link", &TSample::FLink, &TSample::FLink);
        b.Property("OnClick", &TSample::FOnClick, &TSample::FOnClick);
        b.Property("Big", &TSample::FBig, &TSample::FBig);
        b.Property("Computed", &TSample::GetComputed);
        b.Field("Partner", &TSample::FPartner);
        b.Method<&TSample::HandleClick>("HandleClick");
    }
    Integer GetCount() const { return FCount; }
    void SetCount(Integer count) { FCount = count; }
    const String& GetCaption() const { return FCaption; }
    void SetCaption(const String& caption) { FCaption = caption; }
    bool IsCaptionStored() const { return FCaption != "default"; }
    TFrame* GetFrame() const { return FFrame.get(); }
    Integer GetComputed() const { return FCount * 2; }
    void HandleClick(TObject* sender) { FClickedBy = sender; }

    Integer FCount = 3;
    char FLetter = 'a';
    WideChar FWideLetter = u'b';
    TShape FShape = shSquare;
    bool FVisible = true;
    Single FRatio = 0;
    Double FScale = 0;
    Extended FPrecise = 0;
    Double FPrice = 0;
    TDateTime FWhen = 0;
    String FCaption;
    WideString FWideCaption;
    Cardinal FStyles = 1 << stBold;
    std::unique_ptr<TFrame> FFrame = std::make_unique<TFrame>();
    TComponent* FLink = nullptr;
    TNotifyEvent FOnClick;
    Int64 FBig = 0;
    TComponent* FPartner = nullptr;
    TObject* FClickedBy = nullptr;
};
HX_COMPONENT_IMPL(TSample)

// Redeclares Count with another default and adds one property.
class TSampleChild : public TSample {
    HX_CLASS(TSampleChild, TSample)
public:
    using TSample::TSample;
    static void Describe(TClassInfoBuilder& b) {
        b.Property("Count", &TSample::GetCount, &TSample::SetCount).Default(5);
        b.Property("Extra", &TSampleChild::FExtra, &TSampleChild::FExtra);
    }
    Integer FExtra = 0;
};
HX_COMPONENT_IMPL(TSampleChild)

TEST(TypInfo, PropertiesListBaseFirstWithKinds) {
    struct Row {
        const char* Name;
        TTypeKind Kind;
        TFloatType FloatType;
        bool Writable;
    };
    const Row rows[] = {
        {"Name", tkLString, ftDouble, true},        {"Tag", tkInt64, ftDouble, true},
        {"Count", tkInteger, ftDouble, true},       {"Letter", tkChar, ftDouble, true},
        {"WideLetter", tkWChar, ftDouble, true},    {"Shape", tkEnumeration, ftDouble, true},
        {"Visible", tkEnumeration, ftDouble, true}, {"Ratio", tkFloat, ftSingle, true},
        {"Scale", tkFloat, ftDouble, true},         {"Precise", tkFloat, ftExtended, true},
        {"Price", tkFloat, ftCurrency, true},       {"When", tkFloat, ftDate, true},
        {"Caption", tkLString, ftDouble, true},     {"WideCaption", tkWString, ftDouble, true},
        {"Styles", tkSet, ftDouble, true},          {"Frame", tkClass, ftDouble, false},
        {"Link", tkClass, ftDouble, true},          {"OnClick", tkMethod, ftDouble, true},
        {"Big", tkInt64, ftDouble, true},           {"Computed", tkInteger, ftDouble, false},
        {"Extra", tkInteger, ftDouble, true},
    };
    const auto& props = GetClassInfo(TSampleChild::StaticClass()).Props;
    ASSERT_EQ(props.size(), std::size(rows));
    for (size_t i = 0; i < props.size(); ++i) {
        SCOPED_TRACE(rows[i].Name);
        EXPECT_EQ(props[i].Name, rows[i].Name);
        EXPECT_EQ(props[i].Kind, rows[i].Kind);
        if (rows[i].Kind == tkFloat) {
            EXPECT_EQ(props[i].FloatType, rows[i].FloatType);
        }
        EXPECT_EQ(props[i].IsWritable(), rows[i].Writable);
    }
    EXPECT_EQ(GetPropInfo(TSampleChild::StaticClass(), "count")->Default, 5);
    EXPECT_EQ(GetPropInfo(TSample::StaticClass(), "Count")->Default, 3);
    EXPECT_EQ(GetPropInfo(TSample::StaticClass(), "Visible")->EnumType->TypeName, "Boolean");
    EXPECT_EQ(GetPropInfo(TSample::StaticClass(), "Styles")->EnumType->TypeName, "TStyle");
    EXPECT_EQ(GetPropInfo(TSample::StaticClass(), "Frame")->PropClass, TFrame::StaticClass());
    EXPECT_EQ(GetPropInfo(TSample::StaticClass(), "Extra"), nullptr);
}

TEST(TypInfo, DefaultsAndStored) {
    TSample sample(nullptr);
    struct Row {
        const char* Name;
        bool HasDefault;
        Int64 Default;
    };
    const Row rows[] = {{"Count", true, 3}, {"Shape", true, shSquare}, {"Visible", true, 1}, {"Styles", true, 1},
                        {"Tag", true, 0},   {"Letter", false, 0},      {"Ratio", false, 0},  {"Caption", false, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        const TPropInfo* prop = GetPropInfo(sample.ClassType(), row.Name);
        EXPECT_EQ(prop->HasDefault, row.HasDefault);
        if (row.HasDefault) {
            EXPECT_EQ(prop->Default, row.Default);
        }
    }
    EXPECT_FALSE(IsStoredProp(&sample, "Name"));
    EXPECT_TRUE(IsStoredProp(&sample, "Count"));
    EXPECT_TRUE(IsStoredProp(&sample, "Caption"));
    sample.SetCaption("default");
    EXPECT_FALSE(IsStoredProp(&sample, "Caption"));
}

TEST(TypInfo, ReadAndWriteEveryKindByName) {
    TSample sample(nullptr);
    TComponent other(nullptr);
    SetOrdProp(&sample, "Count", 42);
    SetOrdProp(&sample, "Letter", 'z');
    SetOrdProp(&sample, "WideLetter", 0x4E2D);
    SetEnumProp(&sample, "Shape", "shTriangle");
    SetEnumProp(&sample, "Visible", "false");
    SetFloatProp(&sample, "Ratio", 1.5);
    SetFloatProp(&sample, "Precise", 0.1L);
    SetStrProp(&sample, "Caption", "\xD6\xD0");
    SetWideStrProp(&sample, "WideCaption", u"\u4E2D");
    SetSetProp(&sample, "Styles", "[stItalic, stUnderline]");
    SetObjectProp(&sample, "Link", &other);
    SetInt64Prop(&sample, "Big", Int64{1} << 40);

    EXPECT_EQ(sample.FCount, 42);
    EXPECT_EQ(GetOrdProp(&sample, "Count"), 42);
    EXPECT_EQ(GetOrdProp(&sample, "Letter"), 'z');
    EXPECT_EQ(sample.FWideLetter, u'\u4E2D');
    EXPECT_EQ(GetEnumProp(&sample, "Shape"), "shTriangle");
    EXPECT_EQ(GetEnumProp(&sample, "Visible"), "False");
    EXPECT_FLOAT_EQ(static_cast<float>(GetFloatProp(&sample, "Ratio")), 1.5f);
    EXPECT_EQ(GetFloatProp(&sample, "Precise"), 0.1L);
    EXPECT_EQ(GetStrProp(&sample, "Caption"), "\xD6\xD0");
    EXPECT_EQ(GetWideStrProp(&sample, "WideCaption"), u"\u4E2D");
    EXPECT_EQ(GetSetProp(&sample, "Styles"), "stItalic,stUnderline");
    EXPECT_EQ(GetSetProp(&sample, "Styles", true), "[stItalic,stUnderline]");
    EXPECT_EQ(GetObjectProp(&sample, "Link"), &other);
    EXPECT_EQ(GetInt64Prop(&sample, "Big"), Int64{1} << 40);
    EXPECT_EQ(GetOrdProp(&sample, "Computed"), 84);

    SetEnumProp(&sample, "Shape", "0");  // decimal text is accepted too
    EXPECT_EQ(sample.FShape, shCircle);
}

TEST(TypInfo, DottedPathsWalkNestedObjects) {
    TSample sample(nullptr);
    SetOrdProp(&sample, "Frame.LeftLine.Color", 0xFF00);
    EXPECT_EQ(sample.FFrame->FLeftLine->FColor, 0xFF00);
    EXPECT_EQ(GetOrdProp(&sample, "frame.leftline.color"), 0xFF00);
    EXPECT_TRUE(IsStoredProp(&sample, "Frame.LeftLine.Color"));
    sample.FLink = nullptr;
    EXPECT_THROW(GetOrdProp(&sample, "Link.Tag"), EPropertyError);  // nil on the way
    EXPECT_THROW(GetOrdProp(&sample, "Frame.RightLine.Color"), EPropertyError);
}

TEST(TypInfo, MisuseRaisesPropertyError) {
    TSample sample(nullptr);
    TObject plain;
    struct Row {
        const char* What;
        std::function<void()> Call;
        const char* Message;
    };
    const Row rows[] = {
        {"unknown", [&] { GetOrdProp(&sample, "Nope"); }, "Property Nope does not exist"},
        {"read-only", [&] { SetOrdProp(&sample, "Computed", 1); }, "Property Computed is read-only"},
        {"wrong kind", [&] { GetStrProp(&sample, "Count"); }, "Invalid property type: Count"},
        {"bad enum", [&] { SetEnumProp(&sample, "Shape", "shOval"); }, "Invalid property element: shOval"},
        {"enum range", [&] { SetEnumProp(&sample, "Shape", "7"); }, "Invalid property element: 7"},
        {"bad set", [&] { SetSetProp(&sample, "Styles", "[stBold,stWavy]"); }, "Invalid property element: stWavy"},
        {"wrong class", [&] { SetObjectProp(&sample, "Link", &plain); }, "Invalid property value"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.What);
        try {
            row.Call();
            ADD_FAILURE() << "no exception";
        } catch (const EPropertyError& e) {
            EXPECT_EQ(e.Message(), row.Message);
        }
    }
    EXPECT_EQ(sample.FShape, shSquare);
    EXPECT_EQ(sample.FStyles, 1u << stBold);
}

TEST(TypInfo, EnumerationNames) {
    const TEnumTypeInfo& shape = EnumTypeInfo<TShape>();
    EXPECT_EQ(GetEnumValue(shape, "SHSQUARE"), 1);
    EXPECT_EQ(GetEnumValue(shape, "shOval"), -1);
    EXPECT_EQ(GetEnumName(shape, 2), "shTriangle");
    EXPECT_EQ(GetEnumName(shape, 3), "");
    const TEnumTypeInfo& boolean = EnumTypeInfo<bool>();
    EXPECT_TRUE(boolean.IsBoolean());
    EXPECT_EQ(GetEnumValue(boolean, "True"), 1);
    EXPECT_EQ(StringToSet(EnumTypeInfo<TStyle>(), " stUnderline , stBold "), 5u);
    EXPECT_EQ(StringToSet(EnumTypeInfo<TStyle>(), "[]"), 0u);
}

TEST(TypInfo, EventsBindToPublishedMethodsByName) {
    TSample form(nullptr);
    TSample button(&form);
    void* code = MethodAddress(TSample::StaticClass(), "handleclick");
    ASSERT_NE(code, nullptr);
    SetMethodProp(&button, "OnClick", TMethod{code, static_cast<TObject*>(&form)});
    ASSERT_TRUE(button.FOnClick.Assigned());
    button.FOnClick(&button);
    EXPECT_EQ(form.FClickedBy, &button);

    // The same handler bound in code is the same method pointer, and the name comes back from it.
    EXPECT_EQ(button.FOnClick, TNotifyEvent::Of<&TSample::HandleClick>(&form));
    EXPECT_EQ(MethodName(TSample::StaticClass(), GetMethodProp(&button, "OnClick").Code), "HandleClick");
    EXPECT_EQ(FindPublishedMethod(TSample::StaticClass(), "HandleClick")->Signature, TNotifyEvent::SignatureTag());
    EXPECT_EQ(MethodAddress(TSample::StaticClass(), "Missing"), nullptr);

    SetMethodProp(&button, "OnClick", TMethod{});
    EXPECT_FALSE(button.FOnClick.Assigned());
    EXPECT_EQ(button.FOnClick, nullptr);
}

TEST(TypInfo, PublishedFieldsTakeComponentsByName) {
    TSample form(nullptr);
    TComponent partner(nullptr);
    const TFieldInfo* field = FindPublishedField(TSampleChild::StaticClass(), "partner");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->FieldClass, TComponent::StaticClass());
    field->Set(&form, &partner);
    EXPECT_EQ(form.FPartner, &partner);
    EXPECT_EQ(field->Get(&form), &partner);
    EXPECT_EQ(FindPublishedField(TSample::StaticClass(), "Missing"), nullptr);
}

// A handler object of a script engine: not a class of the hierarchy, installed through (code, data).
struct TScriptHandler {
    int Calls = 0;
    static void Run(void* data, TObject* sender) { ++static_cast<TScriptHandler*>(data)->Calls; }
};

TEST(Delegate, CopiesComparesAndRoundTripsUntyped) {
    TSample a(nullptr), b(nullptr);
    TNotifyEvent none;
    EXPECT_FALSE(none.Assigned());
    const TNotifyEvent onA = TNotifyEvent::Of<&TSample::HandleClick>(&a);
    TNotifyEvent copy = onA;
    EXPECT_EQ(copy, onA);
    EXPECT_FALSE(copy == TNotifyEvent::Of<&TSample::HandleClick>(&b));
    EXPECT_EQ(TNotifyEvent::FromMethod(onA.AsMethod()), onA);

    TScriptHandler script;
    TNotifyEvent scripted(&TScriptHandler::Run, &script);
    SetMethodProp(&a, "OnClick", scripted.AsMethod());
    a.FOnClick(&a);
    a.FOnClick(&a);
    EXPECT_EQ(script.Calls, 2);
}

TEST(ClassRegistry, FindsRegisteredClassesAndCreatesWithOwner) {
    RegisterClasses({TSample::StaticClass(), TSampleChild::StaticClass()});
    RegisterClass(TSample::StaticClass());  // again: no effect
    EXPECT_EQ(FindClass("tsamplechild"), TSampleChild::StaticClass());
    EXPECT_EQ(GetClass("TNope"), nullptr);
    try {
        FindClass("TNope");
        ADD_FAILURE() << "no exception";
    } catch (const EClassNotFound& e) {
        EXPECT_EQ(e.Message(), "Class TNope not found");
    }

    TComponent owner(nullptr);
    TObject* created = CreateInstance(FindClass("TSampleChild"), &owner);
    ASSERT_TRUE(created->Is<TSampleChild>());
    EXPECT_EQ(owner.Components(0), created);
    EXPECT_THROW(CreateInstance(TLine::StaticClass(), nullptr), EInvalidOperation);

    UnRegisterClass(TSampleChild::StaticClass());
    EXPECT_EQ(GetClass("TSampleChild"), nullptr);
    UnRegisterClass(TSample::StaticClass());
}

// Another class that happens to share a registered name.
namespace other {
class TSample : public TComponent {
    HX_CLASS(TSample, TComponent)
public:
    using TComponent::TComponent;
};
HX_CLASS_IMPL(TSample)
}  // namespace other

TEST(ClassRegistry, RejectsAnotherClassOfTheSameName) {
    RegisterClass(TSample::StaticClass());
    EXPECT_THROW(RegisterClass(other::TSample::StaticClass()), EFilerError);
    EXPECT_EQ(FindClass("TSample"), TSample::StaticClass());
    UnRegisterClass(other::TSample::StaticClass());  // not the registered one: no effect
    EXPECT_EQ(GetClass("TSample"), TSample::StaticClass());
    UnRegisterClass(TSample::StaticClass());
}

}  // namespace
