#include "report/pgdXMLSerializer.h"

#include <gtest/gtest.h>

#include <memory>

#include "SerialNodes.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Filer.h"
#include "report/pgdRes.h"
#include "report/pgdrcClass.h"

namespace {

class PgdXMLSerializer : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterNodeClasses();
        StartTextsUnit();
        TNode::LoadedLog().clear();
        root.Report = true;
    }

    TNode* AddNode(TNode* parent, const String& name) {
        auto* node = new TNode(parent);
        node->SetName(name);
        return node;
    }

    String Write(TNode* tree, bool defaults = false) {
        TStringStream stream;
        TpgdXMLSerializer serializer(&stream);
        serializer.SerializeDefaultValues = defaults;
        serializer.WriteComponentTree(tree, true);
        return stream.DataString();
    }

    // Reads xml into a fresh report root; the serializer's messages come back in errors.
    std::unique_ptr<TNode> Read(const String& xml, TComponent* owner = nullptr) {
        auto tree = std::make_unique<TNode>(owner);
        tree->Report = true;
        TStringStream stream(xml);
        TpgdXMLSerializer serializer(&stream);
        tree->SetCurrentSerializer(&serializer);
        serializer.ReadComponentTree(tree.get());
        tree->SetCurrentSerializer(nullptr);
        errors = serializer.Errors->Text();
        return tree;
    }

    TNode root{nullptr};
    String errors;
};

TEST_F(PgdXMLSerializer, WritesEachKindByItsRuleInDeclarationOrder) {
    TNode* a = AddNode(&root, "A");
    a->SetCount(5);
    a->SetKind(nkThree);
    a->SetFlag(true);
    a->SetRatio(1.5);
    a->SetCaption("x\"y");
    a->SetData(Variant(String("v")));
    a->Lines()->SetText("l1\r\nl2\r\n");
    a->Wide()->SetWideText(u"never written");
    a->Pen()->SetColor(-16777201);
    a->Pen()->SetSides(15);
    a->Pen()->SetSize(99);
    a->Blob = 0x41;
    TNode* b = AddNode(a, "B");
    a->SetLink(b);

    const String xml = Write(&root);
    EXPECT_NE(xml.find("\r\n  <TNode Name=\"A\" Count=\"5\" Kind=\"nkThree\" Flag=\"True\" Ratio=\"1.5\" "
                       "Caption=\"x&#34;y\" Data=\"v\" Lines.Text=\"l1&#13;&#10;l2\" Pen.Color=\"-16777201\" "
                       "Pen.Sides=\"15\" Pen.Width=\"1\" Link=\"B\" Left=\"0\" Top=\"0\" Width=\"0\" Height=\"0\" "
                       "PropData=\"04426C6F620241\">\r\n"
                       "    <TNode Name=\"B\" Ratio=\"0\" Pen.Width=\"1\" Left=\"0\" Top=\"0\" Width=\"0\" "
                       "Height=\"0\"/>\r\n  </TNode>\r\n"),
              String::npos)
        << xml;
    // The root has no Name attribute; its collection always travels in PropData.
    EXPECT_NE(xml.find("<TNode Ratio=\"0\" Pen.Width=\"1\" Left=\"0\" Top=\"0\" Width=\"0\" Height=\"0\" "
                       "PropData=\"095661726961626C65730100\">"),
              String::npos)
        << xml;
    EXPECT_FALSE(a->Writing());

    const String defaults = Write(&root, true);
    EXPECT_NE(defaults.find("<TNode Name=\"B\" Tag=\"0\" Count=\"3\" Kind=\"nkOne\" Flag=\"False\" Ratio=\"0\" Pen.Color=\"0\" "
                            "Pen.Sides=\"0\" Pen.Width=\"1\" Left=\"0\""),
              String::npos)
        << defaults;
}

TEST_F(PgdXMLSerializer, ReadsBackWhatItWrote) {
    TNode* a = AddNode(&root, "A");
    a->SetCount(-7);
    a->SetKind(nkTwo);
    a->SetRatio(0.25);
    a->SetCaption("\xB2\xE2 \"q\" <&>");
    a->Lines()->SetText("one\r\ntwo\r\n");
    a->Pen()->SetSides(5);
    a->Blob = 300;
    auto* b = new TMemoNode(a);
    b->SetName("B");
    b->MemoText = u"\u7532\r\n\u4E59 & \"";
    b->SetTop(12.5);
    TNode* c = AddNode(&root, "C");
    c->SetLink(b);  // back to an object read earlier
    a->SetLink(c);  // forward to one read later
    root.Variables->SetVariables("Total", Variant(Integer(5)));
    root.Variables->SetVariables("Title", Variant(String("a=\"b\"")));

    auto copy = Read(Write(&root));
    EXPECT_EQ(errors, "");
    auto* a2 = static_cast<TNode*>(copy->FindSerialObject("a"));
    ASSERT_NE(a2, nullptr);
    EXPECT_EQ(a2->Count(), -7);
    EXPECT_EQ(a2->Kind(), nkTwo);
    EXPECT_EQ(a2->Ratio(), 0.25);
    EXPECT_EQ(a2->Caption(), "\xB2\xE2 \"q\" <&>");
    EXPECT_EQ(a2->Lines()->Text(), "one\r\ntwo\r\n");
    EXPECT_EQ(a2->Pen()->Sides(), 5u);
    EXPECT_EQ(a2->Blob, 300);
    auto* b2 = static_cast<TNode*>(copy->FindSerialObject("B"));
    ASSERT_NE(b2, nullptr);
    EXPECT_EQ(b2->Parent(), a2);
    EXPECT_EQ(b2->MemoText, u"\u7532\r\n\u4E59 & \"");
    EXPECT_EQ(b2->Top(), 12.5);
    auto* c2 = static_cast<TNode*>(copy->FindSerialObject("C"));
    EXPECT_EQ(a2->Link(), c2);
    EXPECT_EQ(c2->Link(), b2);
    EXPECT_EQ(copy->Variables->Count(), 2);
    EXPECT_EQ(copy->Variables->Variables("total").AsString(), "5");
    EXPECT_EQ(copy->Variables->Variables("Title").AsString(), "a=\"b\"");
    // Loaded runs in reading order for every object but the report, with the loading flags cleared.
    EXPECT_EQ(TNode::LoadedLog(), (std::vector<String>{"A", "B", "C"}));
    EXPECT_FALSE(a2->Loading());
}

TEST_F(PgdXMLSerializer, CollectsErrorsAndLoadsTheRest) {
    auto tree = Read(
        "<?xml version=\"1.0\"?><TNode><TNoSuch Name=\"X\"><TNode Name=\"Y\"/></TNoSuch>"
        "<TNodePen Name=\"P\"/>"
        "<TNode Name=\"Z\" Count=\"abc\" Kind=\"nkNine\" Flag=\"2\" Unknown=\"1\" Ratio=\"1,5\" Caption=\"ok\"/>"
        "<TNode Name=\"W\" PropData=\"04426C6F62\"/>"  // stream properties cut off after the name
        "</TNode>");
    EXPECT_EQ(tree->FindSerialObject("Y"), nullptr);
    EXPECT_EQ(tree->FindSerialObject("P"), nullptr);
    auto* z = static_cast<TNode*>(tree->FindSerialObject("Z"));
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->Count(), 3);
    EXPECT_EQ(z->Kind(), nkOne);
    EXPECT_FALSE(z->Flag());
    EXPECT_EQ(z->Ratio(), 1.5);
    EXPECT_EQ(z->Caption(), "ok");
    TStringList lines;
    lines.SetText(errors);
    // Two unknown classes, three bad values, the cut stream properties; "Unknown" says nothing.
    EXPECT_EQ(lines.Count(), 6) << errors;
    EXPECT_GE(lines.IndexOf("不明的类别 TNoSuch"), 0) << errors;
}

TEST_F(PgdXMLSerializer, MalformedXMLAppliesNothing) {
    EXPECT_THROW(Read("<?xml?><TNode><TNode Name=\"A\" Count=\"9\"><"), TpgdInvalidXMLException);
}

TEST_F(PgdXMLSerializer, ReferencesAcrossOwners) {
    TComponent host(nullptr);
    host.SetName("HostForm");
    auto* report = new TNode(&host);
    report->Report = true;
    auto* external = new TNode(&host);
    external->SetName("Ext");
    TComponent form(nullptr);
    form.SetName("Form1");
    auto* onForm = new TNode(&form);
    onForm->SetName("DS1");
    static TComponent* globalForm = nullptr;
    globalForm = &form;
    TFindGlobalComponent lookup = [](const String& name) -> TComponent* {
        return name == "Form1" ? globalForm : nullptr;
    };
    RegisterFindGlobalComponentProc(lookup);

    TNode* a = AddNode(report, "A");
    a->SetLink(external);
    TNode* b = AddNode(report, "B");
    b->SetLink(onForm);
    const String xml = Write(report);
    EXPECT_NE(xml.find("Name=\"A\" Ratio=\"0\" Pen.Width=\"1\" Link=\"Ext\""), String::npos) << xml;
    EXPECT_NE(xml.find("Link=\"Form1.DS1\""), String::npos) << xml;

    auto copy = Read(xml, &host);
    EXPECT_EQ(static_cast<TNode*>(copy->FindSerialObject("A"))->Link(), external);
    EXPECT_EQ(static_cast<TNode*>(copy->FindSerialObject("B"))->Link(), onForm);
    // An unresolved reference leaves the property as it was, without a message.
    auto lost = Read("<?xml?><TNode><TNode Name=\"Q\" Link=\"Nowhere\"/></TNode>");
    EXPECT_EQ(static_cast<TNode*>(lost->FindSerialObject("Q"))->Link(), nullptr);
    EXPECT_EQ(errors, "");
    UnregisterFindGlobalComponentProc(lookup);
}

TEST_F(PgdXMLSerializer, ComparesWithTheAncestorInsteadOfDefaults) {
    TNode ancestorRoot(nullptr);
    TNode* old = AddNode(&ancestorRoot, "A");
    old->SetCount(8);
    old->SetRatio(2.0);
    old->SetCaption("same");
    old->Lines()->SetText("x");
    old->SetLink(old);

    TNode* a = AddNode(&root, "A");
    a->SetCount(3);  // the declared default, but the ancestor differs
    a->SetRatio(2.0 + 1e-9);
    a->SetCaption("same");
    a->Lines()->SetText("x");
    TStringStream stream;
    TpgdXMLSerializer serializer(&stream);
    serializer.Owner = &root;
    serializer.OnGetAncestor = [&](const String& name) -> TPersistent* {
        return ancestorRoot.FindSerialObject(name);
    };
    EXPECT_EQ(serializer.PropertiesToAttributes(a), " Count=\"3\" Link=\"nil\"");
}

TEST_F(PgdXMLSerializer, ShortFormsAndTextsOfPreparedPages) {
    auto* memo = new TMemoNode(&root);
    TpgdXMLSerializer serializer(nullptr);
    serializer.Owner = &root;
    const std::string utf8 = WideToUtf8(u"\u7532\r\n\u4E59");
    serializer.AttributesToProperties(" l=\"1,5\" t=\"2\" w=\"3\"  h=\"4.25\" u=\"" + EscapeAttrText(utf8) +
                                          "\" Lines.Text=\"a&#13;&#10;b\" Wide.Text=\"\xB2\xE2\"",
                                      memo);
    EXPECT_EQ(memo->Left(), 1.5);
    EXPECT_EQ(memo->Top(), 2);
    EXPECT_EQ(memo->Width(), 3);
    EXPECT_EQ(memo->Height(), 4.25);
    EXPECT_EQ(memo->MemoText, u"\u7532\r\n\u4E59");
    EXPECT_EQ(memo->Lines()->Count(), 2);
    EXPECT_EQ(memo->Wide()->Get(0), AnsiToWide("\xB2\xE2"));
    serializer.AttributesToProperties(" x=\"\xB2\xE2&#13;\"", memo);
    EXPECT_EQ(memo->MemoText, AnsiToWide("\xB2\xE2\r"));
    EXPECT_EQ(serializer.Errors->Count(), 0);
}

TEST_F(PgdXMLSerializer, ObjectsAsSingleLines) {
    TNode* a = AddNode(&root, "A");
    a->SetCount(4);
    TpgdXMLSerializer serializer(nullptr);
    serializer.Owner = &root;
    const String text = serializer.ObjectToText(a);
    EXPECT_EQ(text, "TNode Count=\"4\" Ratio=\"0\" Pen.Width=\"1\" Left=\"0\" Top=\"0\" Width=\"0\" Height=\"0\"");
    TComponent* made = serializer.ObjectFromText(&root, text);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(static_cast<TNode*>(made)->Count(), 4);
    EXPECT_EQ(static_cast<TNode*>(made)->Parent(), &root);
    EXPECT_EQ(TNode::LoadedLog().size(), 1u);
    EXPECT_EQ(serializer.ObjectFromText(&root, "  "), nullptr);
    EXPECT_THROW(serializer.ObjectFromText(&root, "TNoSuch a=\"1\""), EClassNotFound);
}

}  // namespace
