#include "report/engine/pgdPreparedDocument.h"

#include <gtest/gtest.h>

namespace {

// name[attributes](children) with children comma-separated.
String Dump(const TpgdXMLItem* item) {
    String text = item->Name;
    if (!item->Text.empty()) text += "[" + item->Text + "]";
    if (item->Count() > 0) {
        text += "(";
        for (Integer i = 0; i < item->Count(); ++i) text += (i ? "," : "") + Dump(item->Items(i));
        text += ")";
    }
    return text;
}

TpgdXMLItem* AddItem(TpgdXMLItem* parent, const String& name, const String& text) {
    TpgdXMLItem* item = parent->Add();
    item->Name = name;
    item->Text = text;
    return item;
}

TEST(PgdDictionary, UniqueAliasesTakeTheFirstFreeNumberAboveTheHighestRun) {
    struct Case {
        std::vector<String> present;
        String next;
    } cases[] = {
        {{}, "b1"},
        {{"b1", "b2"}, "b3"},
        {{"b1", "b2", "b3", "b4", "b5", "b6", "b7", "b8", "b9"}, "b10"},
        {{"b10000"}, "b10001"},
        {{"m1", "m2"}, "b1"},
    };
    for (const Case& c : cases) {
        TpgdDictionary dictionary;
        for (const String& alias : c.present) dictionary.Add(alias, "Page0." + alias, nullptr);
        EXPECT_EQ(dictionary.AddUnique("b", "Page0.Band", nullptr), c.next);
        EXPECT_EQ(dictionary.GetSourceName(c.next), "Page0.Band");
    }
    TpgdDictionary dictionary;
    TObject object;
    dictionary.Add("m1", "Page2.Memo1", &object);
    EXPECT_EQ(dictionary.GetObject("m1"), &object);
    EXPECT_EQ(dictionary.GetObject("m2"), nullptr);
    EXPECT_EQ(dictionary.GetSourceName("m2"), "");
}

TEST(PgdDictionary, EntriesOfAFileSplitIntoPageAndName) {
    struct Case {
        String attributes;
        bool ok;
        Integer page;
        String name;
    } cases[] = {
        {"name=\"Page3.Memo1\"", true, 3, "Memo1"},
        {"name=\"Page12.Master.Data\"", true, 12, "Master.Data"},
        {"name=\"PageX.Memo1\"", false, -1, "Memo1"},
        {"name=\"Memo1\"", false, -1, ""},
        {"n=\"\"", false, -1, ""},
    };
    for (const Case& c : cases) {
        Integer page;
        String name;
        EXPECT_EQ(ParseDictionaryEntry(c.attributes, page, name), c.ok) << c.attributes;
        EXPECT_EQ(page, c.page) << c.attributes;
        EXPECT_EQ(name, c.name) << c.attributes;
    }
}

TEST(PgdPreparedDocument, LogicalPageNumbersCountAndCloseRuns) {
    TpgdPreparedDocument prepared;
    for (int i = 0; i < 3; ++i) prepared.CountLogicalPage();
    // A run left open has numbers but no total.
    EXPECT_EQ(prepared.LogicalPageNumber(2, 99), 3);
    EXPECT_EQ(prepared.LogicalTotalPages(2, 99), 0);
    prepared.CloseLogicalPageRun(2, -1);
    prepared.CountLogicalPage();
    prepared.CountLogicalPage();
    prepared.CloseLogicalPageRun(4, 2);
    EXPECT_EQ(Dump(prepared.Section("logicalpagenumbers")),
              "logicalpagenumbers(page[n=\"1\" t=\"3\"],page[n=\"2\" t=\"3\"],page[n=\"3\" t=\"3\"],"
              "page[n=\"1\" t=\"2\"],page[n=\"2\" t=\"2\"])");
    // Pages without an entry answer the fallbacks.
    EXPECT_EQ(prepared.LogicalPageNumber(7, 8), 8);
    EXPECT_EQ(prepared.LogicalTotalPages(7, 9), 9);
    // The final pass of a double pass keeps the first pass's entries.
    prepared.Frozen = true;
    prepared.CountLogicalPage();
    prepared.CloseLogicalPageRun(4, -1);
    EXPECT_EQ(prepared.Section("logicalpagenumbers")->Count(), 5);
    EXPECT_EQ(prepared.LogicalTotalPages(0, 0), 3);
}

TEST(PgdPreparedDocument, AnchorsFindTheirPageAndMoveDown) {
    TpgdPreparedDocument prepared;
    EXPECT_EQ(prepared.GetAnchorPage("Total"), 1);
    prepared.AddAnchor("Total", 0, 5);
    prepared.AddAnchor("Notes", 1, 30);
    prepared.AddAnchor("total", 2, 40);
    EXPECT_EQ(prepared.GetAnchorPage("TOTAL"), 3);
    EXPECT_EQ(prepared.LastAnchorIndex(), 2);
    // Anchors after index 0 move one page on, the first of them to the given top.
    prepared.MoveAnchorsDown(0, 10);
    Integer page, top;
    ASSERT_TRUE(prepared.FindAnchor("Notes", page, top));
    EXPECT_EQ(page, 2);
    EXPECT_EQ(top, 10);
    ASSERT_TRUE(prepared.FindAnchor("Total", page, top));
    EXPECT_EQ(page, 3);
    EXPECT_EQ(top, 20);
    ASSERT_TRUE(prepared.FindAnchor("total", page, top));
    prepared.MoveAnchorsDown(5, 10);  // nothing follows
    EXPECT_EQ(prepared.GetAnchorPage("Notes"), 3);
}

// A file may carry tops and pages no report makes: moving them, and numbering an anchor's page from one,
// keeps them at the ends of the range.
TEST(PgdPreparedDocument, AnchorsOfAFileMoveWithinTheIntegers) {
    TpgdPreparedDocument prepared;
    TpgdXMLItem* anchors = prepared.Section("anchors");
    AddItem(anchors, "item", "text=\"a\" page=\"0\" top=\"0\"");
    AddItem(anchors, "item", "text=\"b\" page=\"2147483647\" top=\"1e55\"");
    AddItem(anchors, "item", "text=\"c\" page=\"1\" top=\"-1e55\"");
    prepared.MoveAnchorsDown(-1, 10);
    Integer page, top;
    ASSERT_TRUE(prepared.FindAnchor("b", page, top));
    EXPECT_EQ(page, 2147483647);
    EXPECT_EQ(top, 2147483647);
    EXPECT_EQ(prepared.GetAnchorPage("b"), 2147483647) << "the last page there is";
    ASSERT_TRUE(prepared.FindAnchor("c", page, top));
    EXPECT_EQ(page, 2);
    EXPECT_EQ(top, -2147483647 - 1);
}

TEST(PgdPreparedDocument, CutItemsComeBackShiftedByTheFirstOne) {
    TpgdPreparedDocument prepared;
    TpgdXMLItem* page = AddItem(prepared.Section("previewpages"), "page0", "");
    AddItem(page, "b1", "t=\"0\"");
    AddItem(page, "b2", "l=\"5\" t=\"100\"");
    AddItem(page, "b3", "t=\"130\"");
    AddItem(prepared.Section("previewpages"), "page0", "");
    prepared.MoveItemsAside(0, 1);
    EXPECT_EQ(Dump(page), "page0(b1[t=\"0\"])");
    prepared.MoveItemsBack(1, 0, 20);
    EXPECT_EQ(Dump(prepared.PageItem(1)), "page0(b2[l=\"0\" t=\"20\"],b3[t=\"50\" l=\"-5\"])");
    EXPECT_EQ(prepared.Root()->Find("cutted"), -1);
    // Nothing cut: nothing moves, nothing is left behind.
    prepared.MoveItemsBack(0, 7, 7);
    EXPECT_EQ(Dump(page), "page0(b1[t=\"0\"])");
}

TEST(PgdPreparedDocument, OutlineItemsAfterAKeptOneMoveToTheNextPage) {
    TpgdPreparedDocument prepared;
    TpgdXMLItem* root = prepared.OutlineRoot();
    TpgdXMLItem* kept = AddItem(root, "item", "text=\"a\" page=\"0\" top=\"10\"");
    TpgdXMLItem* moved = AddItem(root, "item", "text=\"b\" page=\"0\" top=\"700\"");
    AddItem(moved, "item", "text=\"c\" page=\"0\" top=\"720\"");
    AddItem(root, "item", "text=\"d\" page=\"0\" top=\"740\"");
    TpgdPreparedDocument::ShiftItemsAfter(root, kept, 50);
    EXPECT_EQ(Dump(root), "outline(item[text=\"a\" page=\"0\" top=\"10\"],item[text=\"b\" page=\"1\" top=\"50\"]("
                          "item[text=\"c\" page=\"1\" top=\"70\"]),item[text=\"d\" page=\"1\" top=\"90\"])");
    // Without an item before the block, every item of the level moves.
    TpgdPreparedDocument other;
    AddItem(other.OutlineRoot(), "item", "text=\"x\" page=\"3\" top=\"600\"");
    TpgdPreparedDocument::ShiftItemsAfter(other.OutlineRoot(), nullptr, 30);
    EXPECT_EQ(Dump(other.OutlineRoot()), "outline(item[text=\"x\" page=\"4\" top=\"30\"])");
}

}  // namespace
