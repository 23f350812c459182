#include "report/pgdXML.h"

#include <gtest/gtest.h>

#include "platform/rtl/FileUtils.h"
#include "platform/rtl/FormatSettings.h"

namespace {

// name[attributes](children) with children comma-separated; unloaded items show "~".
String Dump(const TpgdXMLItem* item) {
    String text = item->Name;
    if (!item->Text.empty()) text += "[" + item->Text + "]";
    if (item->Unloadable && !item->Loaded) text += "~";
    if (item->Count() > 0) {
        text += "(";
        for (Integer i = 0; i < item->Count(); ++i) text += (i ? "," : "") + Dump(item->Items(i));
        text += ")";
    }
    return text;
}

String LoadDump(const String& xml, bool partial = false) {
    TpgdXMLDocument document;
    if (partial) {
        document.LoadFromStream(new TStringStream(xml), true);  // the document takes the stream
    } else {
        TStringStream stream(xml);
        document.LoadFromStream(&stream);
    }
    return Dump(document.Root());
}

String Save(TpgdXMLDocument& document) {
    TStringStream out;
    document.SaveToStream(&out);
    return out.DataString();
}

const String kHeader = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";

TEST(PgdXMLReader, ReadsElementsAsTheDialectDefines) {
    struct Case {
        const char* body;
        const char* dump;
    } cases[] = {
        {"<a/>", "a"},
        {"<a x=\"1\"/>", "a[x=\"1\"]"},
        {"<a x=\"1\" />", "a[x=\"1\" ]"},
        {"<r>text\r\n  <b/> more <c y=\"2\"></c></r>", "r(b,c[y=\"2\"])"},
        {"<r><!-- a > b --><b/><!-- x ---> still comment --><c/></r>", "r(b,c)"},
        {"<R><a></A></r>", "R(a)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(LoadDump(kHeader + c.body), c.dump);
    }
}

TEST(PgdXMLReader, RejectsMalformedInput) {
    const char* inputs[] = {
        "<a/>",                              // no header
        "<?xml?><a",                         // ends inside a tag
        "<?xml?><a <b/>",                    // "<" inside a tag
        "<?xml?><a><b></a></b>",             // end tag of another element
        "<?xml?><r><a><b>",                  // ends inside open elements
        "<?xml?><r><a/>",                    // ends before the root's end tag
        "<?xml?><r a=\"&#*;\"><a name=\"&#*;\"/></r>",  // no character code; found when the value is read
    };
    for (const char* input : inputs) {
        SCOPED_TRACE(input);
        try {
            TpgdXMLDocument document;
            TStringStream stream(input);
            document.LoadFromStream(&stream);
            document.Root()->Items(0)->Prop("name");
            ADD_FAILURE() << "no exception";
        } catch (const TpgdInvalidXMLException& e) {
            EXPECT_EQ(e.Message(), "Invalid file format");
        }
    }
}

TEST(PgdXMLReader, RefusesNestingDeeperThanAnyDocumentNeeds) {
    String deep = kHeader;
    for (int i = 0; i < 5000; ++i) deep += "<a>";
    EXPECT_THROW(LoadDump(deep), TpgdInvalidXMLException);
}

TEST(PgdXMLReader, KeepsWhatWasReadBeforeAnError) {
    TpgdXMLDocument document;
    TStringStream stream(kHeader + "<r><a/><b x=\"1\"/><c <");
    EXPECT_THROW(document.LoadFromStream(&stream), TpgdInvalidXMLException);
    EXPECT_EQ(Dump(document.Root()), "r(a,b[x=\"1\"])");
}

TEST(PgdXMLItem, PropReadsAndWritesAttributesInPlace) {
    TpgdXMLItem item;
    item.Text = "name=\"y\" Top=\"1\"";
    item.SetProp("Name", "x");
    EXPECT_EQ(item.Text, "Name=\"x\" Top=\"1\"");
    item.SetProp("Left", "a\"b");
    EXPECT_EQ(item.Text, "Name=\"x\" Top=\"1\" Left=\"a&#34;b\"");
    EXPECT_EQ(item.Prop("LEFT"), "a\"b");
    EXPECT_EQ(item.Prop("top"), "1");
    EXPECT_EQ(item.Prop("Width"), "");
    // A value that looks like an attribute is not one.
    item.Text = "x=\"a b=\" b=\"2\"";
    EXPECT_EQ(item.Prop("b"), "2");
    TpgdXMLItem empty;
    empty.SetProp("a", "1");
    EXPECT_EQ(empty.Text, "a=\"1\"");
}

TEST(PgdXMLItem, ChildrenMoveBetweenParentsAndLeaveWhenFreed) {
    TpgdXMLItem root;
    TpgdXMLItem* a = root.Add();
    a->Name = "a";
    TpgdXMLItem* b = root.FindItem("B");
    EXPECT_EQ(root.Count(), 2);
    EXPECT_EQ(root.FindItem("b"), b);
    EXPECT_EQ(root.Find("A"), 0);
    EXPECT_EQ(root.Find("c"), -1);
    root.AddItem(a);  // appended again: moves to the end
    EXPECT_EQ(root.IndexOfItem(a), 1);
    TpgdXMLItem* c = b->Add();
    root.InsertItem(0, c);  // from a grandchild to the first child
    EXPECT_EQ(b->Count(), 0);
    EXPECT_EQ(root.Items(0), c);
    EXPECT_EQ(c->Parent(), &root);
    delete b;
    EXPECT_EQ(root.Count(), 2);
    EXPECT_EQ(root.IndexOfItem(b), -1);
    TpgdXMLItem lone;
    EXPECT_EQ(lone.IndexOfItem(a), -1);
}

TEST(PgdXMLWriter, WritesIndentedLinesAndValues) {
    TpgdXMLDocument document;
    document.AutoIndent = true;
    TpgdXMLItem* root = document.Root();
    root->Name = "TpgdReport";
    root->Text = " Version=\"4.3\"";
    TpgdXMLItem* page = root->Add();
    page->Name = "TpgdReportPage";
    page->Text = "Name=\"Page1\"";
    page->Add()->Name = "TpgdMemoView";
    TpgdXMLItem* valued = root->Add();
    valued->Name = "v";
    valued->Value = "content";
    EXPECT_EQ(Save(document), kHeader +
                                  "\r\n<TpgdReport Version=\"4.3\">\r\n"
                                  "  <TpgdReportPage Name=\"Page1\">\r\n"
                                  "    <TpgdMemoView/>\r\n"
                                  "  </TpgdReportPage>\r\n"
                                  "  <v>content</v>\r\n"
                                  "</TpgdReport>\r\n");
    document.AutoIndent = false;
    EXPECT_EQ(Save(document), kHeader +
                                  "<TpgdReport Version=\"4.3\"><TpgdReportPage Name=\"Page1\"><TpgdMemoView/>"
                                  "</TpgdReportPage><v>content</v></TpgdReport>");
}

class PgdXMLUnloading : public ::testing::Test {
protected:
    void SetUp() override {
        folder = IncludeTrailingBackslash(TempDirectory()) + "pgdxmltest";
        ForceDirectories(folder);
        document.TempDir = folder;
        TpgdXMLItem* root = document.Root();
        root->Name = "previewpages";
        for (int i = 0; i < 3; ++i) {
            TpgdXMLItem* page = root->Add();
            page->Name = "page";
            page->Unloadable = true;
            page->SetProp("n", std::to_string(i));
            page->Add()->Name = "memo" + std::to_string(i);
        }
    }

    String folder;
    TpgdXMLDocument document;
};

TEST_F(PgdXMLUnloading, UnloadedItemsAreWrittenWholeAndReadBackOnDemand) {
    TpgdXMLItem* page = document.Root()->Items(1);
    document.UnloadItem(page);
    EXPECT_FALSE(page->Loaded);
    EXPECT_EQ(page->Count(), 0);
    ASSERT_TRUE(document.TempFileCreated());
    const String tempFile = document.TempFile();
    EXPECT_TRUE(FileExists(tempFile));

    const String saved = Save(document);
    EXPECT_NE(saved.find("<page n=\"1\" ld=\"0\"><memo1/></page>"), String::npos) << saved;
    EXPECT_FALSE(page->Loaded);  // writing brought it back only for the time of writing

    document.LoadItem(page);
    EXPECT_EQ(Dump(page), "page[n=\"1\"](memo1)");
    document.Clear();
    EXPECT_FALSE(FileExists(tempFile));
}

TEST_F(PgdXMLUnloading, PartialLoadingKeepsItemsInTheirStreamBesideTheTemporaryFile) {
    const String saved = Save(document);
    TpgdXMLDocument loaded;
    loaded.TempDir = folder;
    loaded.LoadFromStream(new TStringStream(saved), true);
    EXPECT_EQ(Dump(loaded.Root()), "previewpages(page[n=\"0\"]~,page[n=\"1\"]~,page[n=\"2\"]~)");

    // One page comes back from the load stream, is unloaded again into the temporary file, and both
    // stores serve the next save.
    TpgdXMLItem* first = loaded.Root()->Items(0);
    loaded.LoadItem(first);
    first->Items(0)->Name = "changed";
    loaded.UnloadItem(first);
    const String again = Save(loaded);
    EXPECT_NE(again.find("<page n=\"0\" ld=\"0\"><changed/></page>"), String::npos) << again;
    EXPECT_NE(again.find("<page n=\"2\" ld=\"0\"><memo2/></page>"), String::npos) << again;

    TpgdXMLDocument full;
    TStringStream stream(again);
    full.LoadFromStream(&stream);
    EXPECT_EQ(Dump(full.Root()), "previewpages(page[n=\"0\"](changed),page[n=\"1\"](memo1),page[n=\"2\"](memo2))");
}

TEST(PgdXMLAttributes, EscapeAndUnescape) {
    const std::pair<String, String> escapes[] = {
        {"a&b", "a&#38;b"},
        {String(40, 'x') + "&", String(40, 'x') + "&#38;"},
        {"&quot;", "&#38;quot;"},
        {"<\"\r\n>\t", "&#60;&#34;&#13;&#10;&#62;\t"},
        {"\xB2\xE2\xCA\xD4", "\xB2\xE2\xCA\xD4"},
    };
    for (const auto& [plain, escaped] : escapes) {
        SCOPED_TRACE(plain);
        EXPECT_EQ(EscapeAttrText(plain), escaped);
    }
    EXPECT_EQ(UnescapeAttrText("&#34;x&quot;&amp;&#321;"), "\"x\"&amp;A");
    EXPECT_EQ(UnescapeAttrText("a&#12"), "a&#12");  // no ";": kept as it stands
    EXPECT_EQ(UnescapeAttrText("&#"), "&#");
    for (String damaged : {"&#1x;", "&#*;", "&#;x"}) EXPECT_THROW(UnescapeAttrText(damaged), TpgdInvalidXMLException);
    for (String value : {"&quot;", "&#34;", "&#", "a&b;", "&amp;&lt;"}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(UnescapeAttrText(EscapeAttrText(value)), value);  // what is written comes back as it was
    }
}

TEST(PgdXMLAttributes, ValueToAttrTextByKind) {
    TFormatSettings settings = DefaultFormatSettings();
    settings.DecimalSeparator = ',';
    settings.ShortDateFormat = "yyyy-mm-dd";
    settings.DateSeparator = '-';
    TFormatSettingsScope scope(settings);
    EXPECT_EQ(ValueToAttrText(Variant(Integer(-12))), "-12");
    EXPECT_EQ(ValueToAttrText(Variant(SmallInt(7))), "7");
    EXPECT_EQ(ValueToAttrText(Variant(2.5)), "2,5");
    EXPECT_EQ(ValueToAttrText(Variant::FromDate(45000.75)), "2023-03-15");
    EXPECT_EQ(ValueToAttrText(Variant(String("a<b"))), "a&#60;b");
    EXPECT_EQ(ValueToAttrText(Variant(true)), "1");
    EXPECT_EQ(ValueToAttrText(Variant(false)), "0");
    EXPECT_EQ(ValueToAttrText(Null), "");
    EXPECT_EQ(ValueToAttrText(Variant(Int64(5))), "");
}

}  // namespace
