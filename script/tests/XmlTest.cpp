#include "script/sq_xml.h"

#include <gtest/gtest.h>

#include "platform/rtl/Exceptions.h"

namespace {

String Load(TsqXMLDocument& doc, const String& text) {
    doc.LoadFromString(text);
    return doc.Root()->Name;
}

TEST(XmlAttr, EncodeAndDecode) {
    EXPECT_EQ(EncodeAttr("a\"b"), "a&#34;b");
    EXPECT_EQ(EncodeAttr("<\r\n>"), "&#60;&#13;&#10;&#62;");
    EXPECT_EQ(EncodeAttr("&quot;&amp;"), "&#38;quot;&#38;amp;");  // every "&", so nothing is lost
    EXPECT_EQ(DecodeAttr("&#60;&#62;&quot;&amp;&lt;"), "<>\"&amp;&lt;");
    for (String value : {"plain", "a\"b<c>\r\n&amp;", "\xB2\xE2\xCA\xD4", "&quot;", "&#34;", "'&#x;'", "&#"}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(DecodeAttr(EncodeAttr(value)), value);
    }
    EXPECT_EQ(DecodeAttr("x&#12"), "x&#12");  // no ";" anywhere: copied as it stands
    EXPECT_THROW(DecodeAttr("&#1x;"), EConvertError);
}

TEST(XmlItem, PropFindsWholeNamesAndDecodes) {
    TsqXMLItem item;
    item.Text = "subtext=\"no\" text=\"&#60;&#62;\"";
    EXPECT_EQ(item.Prop("TEXT"), "<>");
    item.Text = "subtext=\"no\"";
    EXPECT_EQ(item.Prop("text"), "");
}

TEST(XmlItem, SetPropKeepsPlaceAndOrder) {
    TsqXMLItem item;
    item.SetProp("a", "1");
    EXPECT_EQ(item.Text, "a=\"1\"");
    item.SetProp("b", "2");
    item.SetProp("c", "3");
    item.SetProp("B", "x\"y");
    EXPECT_EQ(item.Text, "a=\"1\" B=\"x&#34;y\" c=\"3\"");
    EXPECT_EQ(item.Prop("b"), "x\"y");
}

TEST(XmlItem, TreeOperations) {
    TsqXMLItem root;
    TsqXMLItem* a = root.Add();
    a->Name = "a";
    TsqXMLItem* b = root.Add();
    b->Name = "B";
    EXPECT_EQ(root.Find("b"), 1);
    EXPECT_EQ(root.Find("c"), -1);
    root.AddItem(a);  // appending a child again moves it to the end
    EXPECT_EQ(root.Items(1), a);
    TsqXMLItem* c = root.FindItem("c");
    EXPECT_EQ(root.Count(), 3);
    c->Add()->Add()->Data = 7;
    EXPECT_EQ(c->Items(0)->Items(0)->Root(), &root);
    root.InsertItem(0, c->Items(0));  // moves a grandchild up, to the front
    EXPECT_EQ(c->Count(), 0);
    EXPECT_EQ(root.Count(), 4);
    TsqXMLItem copy;
    copy.CopyFrom(&root);
    EXPECT_EQ(copy.Count(), 4);
    EXPECT_EQ(copy.Items(0)->Items(0)->Data, 7u);
    delete root.Items(0);  // a freed child leaves its parent's list
    EXPECT_EQ(root.Count(), 3);
    copy.CopyFrom(nullptr);
    EXPECT_EQ(copy.Count(), 0);
}

TEST(XmlDocument, LoadsElementsIgnoringTextAndComments) {
    TsqXMLDocument doc;
    Load(doc,
         "<?xml version=\"1.0\"?><root a=\"1\">text<!-- a > comment --><e/><f x=\"2\"/><g x=\"3\" />"
         "<h><i></i></H></root>");
    TsqXMLItem* root = doc.Root();
    EXPECT_EQ(root->Name, "root");
    EXPECT_EQ(root->Prop("a"), "1");
    ASSERT_EQ(root->Count(), 4);
    EXPECT_EQ(root->Items(0)->Name, "e");
    EXPECT_EQ(root->Items(1)->Prop("x"), "2");
    EXPECT_EQ(root->Items(2)->Prop("x"), "3");
    EXPECT_EQ(root->Items(2)->Count(), 0);
    EXPECT_EQ(root->Items(3)->Items(0)->Name, "i");
}

TEST(XmlDocument, MalformedInputRaises) {
    // The last three are cut off inside an element.
    for (String text : {"<root/>", "<?xml?><root><a></b></root>", "<?xml?><root <a/>", "<?xml?><root",
                        "<?xml?><root><a><b/>", "<?xml?><root><a></a>", "<?xml?><root>"}) {
        SCOPED_TRACE(text);
        TsqXMLDocument doc;
        try {
            doc.LoadFromString(text);
            ADD_FAILURE() << "no exception";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), "Invalid file format");
        }
    }
}

TEST(XmlDocument, CommentEndingInThreeDashesRunsOn) {
    TsqXMLDocument doc;
    doc.LoadFromString("<?xml?><r><!-- x ---><a/> --><b/></r>");
    ASSERT_EQ(doc.Root()->Count(), 1);
    EXPECT_EQ(doc.Root()->Items(0)->Name, "b");
}

TEST(XmlDocument, SavesOneLineOrIndented) {
    TsqXMLDocument doc;
    doc.Root()->Name = "root";
    TsqXMLItem* child = doc.Root()->Add();
    child->Name = "c";
    child->SetProp("v", "<\">");
    EXPECT_EQ(doc.SaveToString(), "<?xml version=\"1.0\"?><root><c v=\"&#60;&#34;&#62;\"/></root>");
    doc.AutoIndent = true;
    String indented = doc.SaveToString();
    EXPECT_EQ(indented, "<?xml version=\"1.0\"?>\r\n<root>\r\n  <c v=\"&#60;&#34;&#62;\"/>\r\n</root>\r\n");
    TsqXMLDocument again;
    again.LoadFromString(indented);
    EXPECT_EQ(again.Root()->Items(0)->Prop("v"), "<\">");
}

TEST(XmlDocument, ReaderLeavesStreamAfterLastConsumedCharacter) {
    TStringStream stream("<?xml?><r/>tail");
    TsqXMLDocument doc;
    doc.LoadFromStream(&stream);
    EXPECT_EQ(stream.Position(), 11);  // just after "<r/>", not after the read-ahead
}

TEST(XmlDocument, LargeDocumentRoundTrips) {
    TsqXMLDocument doc;
    doc.Root()->Name = "r";
    for (int i = 0; i < 2000; ++i)
        doc.Root()->Add()->Name = "item" + std::to_string(i);
    TsqXMLDocument again;
    again.LoadFromString(doc.SaveToString());
    ASSERT_EQ(again.Root()->Count(), 2000);
    EXPECT_EQ(again.Root()->Items(1999)->Name, "item1999");
}

}  // namespace
