#include "EngineFixture.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Bitmap.h"
#include "report/pgdRes.h"

namespace {

using Lines = std::vector<String>;

TRows Numbered(Integer count) {
    TRows rows;
    for (Integer i = 1; i <= count; ++i) rows.push_back({{"n", i}, {"name", "row" + IntToStr(i)}});
    return rows;
}

class EngineTest : public EngineFixture {};

TEST_F(EngineTest, TitleHeaderDataAndFooterOnOnePage) {
    TpgdUserDataSet* ds = AddData("DS", Numbered(3));
    AddMemo(AddBand<TpgdReportTitle>(0, 30), "Title");
    AddMemo(AddBand<TpgdPageHeader>(40, 20), "Header");
    auto* master = AddBand<TpgdMasterData>(80, 20);
    master->SetDataSet(ds);
    AddMemo(master, "[Line]. [DS.\"name\"]");
    AddMemo(AddBand<TpgdPageFooter>(200, 20), "Page [Page#]");
    ASSERT_TRUE(Build());
    ASSERT_EQ(Store()->PageCount(), 1);
    const Integer footerTop = Integer((297 - 20) * pg01cm + 0.5) - 20;
    EXPECT_EQ(Bands(0), (Lines{"ReportTitle 0: Title", "PageHeader 30: Header", "MasterData 50: 1. row1",
                               "MasterData 70: 2. row2", "MasterData 90: 3. row3",
                               "PageFooter " + IntToStr(footerTop) + ": Page 1"}));
}

TEST_F(EngineTest, RecordsBreakPagesWithTheirHeadersAndFooters) {
    page->SetPaperHeight(60);  // 40 mm printable: about 151 pixels
    TpgdUserDataSet* ds = AddData("DS", Numbered(12));
    AddMemo(AddBand<TpgdReportTitle>(0, 20), "Title");
    AddMemo(AddBand<TpgdPageHeader>(30, 20), "Header");
    auto* master = AddBand<TpgdMasterData>(60, 20);
    master->SetDataSet(ds);
    AddMemo(master, "[DS.\"n\"]");
    AddMemo(AddBand<TpgdPageFooter>(100, 20), "[Page#]");
    ASSERT_TRUE(Build());
    // Page 1: title, header, 4 rows, footer; later pages: header, 5 rows, footer.
    ASSERT_EQ(Store()->PageCount(), 3);
    EXPECT_EQ(Texts(0), "Title|Header|1|2|3|4|1");
    EXPECT_EQ(Texts(1), "Header|5|6|7|8|9|2");
    EXPECT_EQ(Texts(2), "Header|10|11|12|3");
}

TEST_F(EngineTest, PageFooterCanSkipTheFirstAndLastPage) {
    page->SetPaperHeight(60);
    TpgdUserDataSet* ds = AddData("DS", Numbered(12));
    auto* master = AddBand<TpgdMasterData>(60, 30);
    master->SetDataSet(ds);
    AddMemo(master, "[DS.\"n\"]");
    auto* footer = AddBand<TpgdPageFooter>(100, 20);
    AddMemo(footer, "F[Page#]");
    footer->SetPrintOnFirstPage(false);
    footer->SetPrintOnLastPage(false);
    ASSERT_TRUE(Build());
    ASSERT_EQ(Store()->PageCount(), 3);
    EXPECT_EQ(Texts(0), "1|2|3|4");
    EXPECT_EQ(Texts(1), "5|6|7|8|F2");
    EXPECT_EQ(Texts(2), "9|10|11|12");
}

TEST_F(EngineTest, StartNewPageBreaksBeforeEveryRecordButTheFirst) {
    TpgdUserDataSet* ds = AddData("DS", Numbered(3));
    auto* master = AddBand<TpgdMasterData>(60, 20);
    master->SetDataSet(ds);
    master->SetStartNewPage(true);
    AddMemo(master, "[DS.\"n\"]");
    ASSERT_TRUE(Build());
    ASSERT_EQ(Store()->PageCount(), 3);
    EXPECT_EQ(Texts(2), "3");
}

TEST_F(EngineTest, RowCountWithoutDatasetCountsLines) {
    auto* master = AddBand<TpgdMasterData>(0, 20);
    master->SetRowCount(5);
    AddMemo(master, "[Line]");
    ASSERT_TRUE(Build());
    EXPECT_EQ(Texts(0), "1|2|3|4|5");
}

TEST_F(EngineTest, MasterWithoutDetailRecordsPrintsOnlyWhenAsked) {
    TpgdUserDataSet* masters = AddData("M", Numbered(3));
    TpgdUserDataSet* details = AddData("D", {});
    auto* master = AddBand<TpgdMasterData>(0, 20);
    master->SetDataSet(masters);
    AddMemo(master, "[M.\"n\"]");
    auto* detail = AddBand<TpgdDetailData>(30, 20);
    detail->SetDataSet(details);
    AddMemo(detail, "d");
    ASSERT_TRUE(Build());
    // The page prints (the engine's PrintIfEmpty) but no master row without detail records.
    EXPECT_EQ(Store()->PageCount(), 1);
    EXPECT_EQ(Texts(0), "");
    report->EngineOptions()->SetPrintIfEmpty(false);
    ASSERT_TRUE(Build());
    EXPECT_EQ(Store()->PageCount(), 0);
    master->SetPrintIfDetailEmpty(true);
    ASSERT_TRUE(Build());
    EXPECT_EQ(Texts(0), "1|2|3");
}

TEST_F(EngineTest, DetailsFollowTheirMasterRecord) {
    TpgdUserDataSet* masters = AddData("M", Numbered(2));
    TpgdUserDataSet* details = AddData("D", Numbered(2));
    auto* master = AddBand<TpgdMasterData>(0, 20);
    master->SetDataSet(masters);
    AddMemo(master, "M[M.\"n\"]");
    AddMemo(AddBand<TpgdHeader>(20, 20), "head");
    auto* detail = AddBand<TpgdDetailData>(40, 20);
    detail->SetDataSet(details);
    AddMemo(detail, "d[Line]");
    AddMemo(AddBand<TpgdFooter>(60, 20), "foot");
    ASSERT_TRUE(Build());
    EXPECT_EQ(Texts(0), "M1|head|d1|d2|foot|M2|head|d1|d2|foot");
}

TEST_F(EngineTest, BandTreeFaultsAreReported) {
    struct Case {
        const char* layout;
        const char* message;
    } cases[] = {
        {"footer above data", "enUnconnHeader"},
        {"detail without master", "enBandPos"},
        {"group footer alone", "enUnconnGFooter"},
        {"group header without data", "enUnconnGroup"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        report->Clear();
        page = new TpgdReportPage(report.get());
        page->SetName("Page1");
        TpgdUserDataSet* ds = AddData("DS" + IntToStr(Integer(data.size())), Numbered(1));
        TpgdBand* culprit = nullptr;
        const String layout = c.layout;
        if (layout == "footer above data") {
            culprit = AddBand<TpgdFooter>(0, 20);
            AddBand<TpgdMasterData>(40, 20)->SetDataSet(ds);
        } else if (layout == "detail without master") {
            culprit = AddBand<TpgdDetailData>(0, 20);
            static_cast<TpgdDataBand*>(culprit)->SetDataSet(ds);
        } else if (layout == "group footer alone") {
            culprit = AddBand<TpgdGroupFooter>(0, 20);
        } else {
            culprit = AddBand<TpgdGroupHeader>(0, 20);
        }
        EXPECT_FALSE(report->PreparePages(true));
        EXPECT_EQ(report->Errors()->IndexOf(GetResources()->GetResourceString(c.message) + " " + culprit->Name()) >= 0,
                  true)
            << report->Errors()->Text();
    }
}

// Bands run in the order of their positions as numbers: every band is kept, the earlier child first where
// positions are equal, and one placed above the page's top before the others.
TEST_F(EngineTest, BandsRunInTheOrderOfTheirPositions) {
    TpgdUserDataSet* ds = AddData("DS", Numbered(1));
    for (auto [top, text] : {std::pair<Extended, const char*>{10.001, "first"}, {10.004, "second"}, {-20, "above"},
                             {5, "five"}, {-5, "minus five"}}) {
        auto* band = AddBand<TpgdMasterData>(top, 20);
        band->SetDataSet(ds);
        AddMemo(band, text);
    }
    ASSERT_TRUE(Build());
    EXPECT_EQ(Texts(0), "above|minus five|five|first|second");
}

TEST_F(EngineTest, StretchedBandPushesObjectsBelowAndFitsItsHeight) {
    auto* band = AddBand<TpgdReportTitle>(0, 60);
    band->SetStretched(true);
    TpgdMemoView* grower = AddMemo(band, "one\r\ntwo\r\nthree\r\nfour", 0, 0, 100, 20);
    grower->SetStretchMode(smActualHeight);
    TpgdMemoView* below = AddMemo(band, "below", 0, 25, 100, 20);
    TpgdMemoView* aside = AddMemo(band, "aside", 200, 25, 100, 20);
    ASSERT_TRUE(Build());
    TpgdReportPage* prepared = Store()->PageAt(0);
    TpgdComponent* title = prepared->FindObject(band->Name());
    ASSERT_NE(title, nullptr);
    const Extended grown = prepared->FindObject(grower->Name())->Height();
    EXPECT_GT(grown, 20);
    EXPECT_DOUBLE_EQ(double(prepared->FindObject(below->Name())->Top()), double(25 + grown - 20));
    EXPECT_DOUBLE_EQ(double(prepared->FindObject(aside->Name())->Top()), 25.0);
    EXPECT_DOUBLE_EQ(double(title->Height()), double(45 + grown - 20));
}

// The objects of a band follow each other by their tops as numbers, also above the band's top.
TEST_F(EngineTest, ObjectAboveTheBandTopStillPushesThoseBelow) {
    auto* band = AddBand<TpgdReportTitle>(20, 60);
    band->SetStretched(true);
    TpgdMemoView* grower = AddMemo(band, "one\r\ntwo\r\nthree\r\nfour", 0, -10, 100, 20);
    grower->SetStretchMode(smActualHeight);
    TpgdMemoView* below = AddMemo(band, "below", 0, 15, 100, 20);
    ASSERT_TRUE(Build());
    TpgdReportPage* prepared = Store()->PageAt(0);
    const Extended grown = prepared->FindObject(grower->Name())->Height();
    EXPECT_GT(grown, 20);
    EXPECT_DOUBLE_EQ(double(prepared->FindObject(below->Name())->Top()), double(15 + grown - 20));
}

TEST_F(EngineTest, StretchedBandShrinksToItsLowestObject) {
    auto* band = AddBand<TpgdReportTitle>(0, 80);
    band->SetStretched(true);
    AddMemo(band, "a", 0, 0, 100, 30);
    AddMemo(AddBand<TpgdPageHeader>(90, 20), "h");
    ASSERT_TRUE(Build());
    EXPECT_EQ(Bands(0), (Lines{"ReportTitle 0: a", "PageHeader 30: h"}));
}

TEST_F(EngineTest, SplitBandContinuesItsTextOnTheNextPages) {
    page->SetPaperHeight(60);
    String text;
    for (Integer i = 1; i <= 20; ++i) text += "line" + IntToStr(i) + "\r\n";
    auto* band = AddBand<TpgdReportTitle>(0, 20);
    band->SetStretched(true);
    band->SetAllowSplit(true);
    TpgdMemoView* memo = AddMemo(band, text, 0, 0, 200, 20);
    memo->SetStretchMode(smActualHeight);
    ASSERT_TRUE(Build());
    ASSERT_GE(Store()->PageCount(), 2);
    String all;
    for (Integer i = 0; i < Store()->PageCount(); ++i) all += Texts(i) + "\r\n";
    for (Integer i = 1; i <= 20; ++i) EXPECT_NE(all.find("line" + IntToStr(i) + "\r\n"), String::npos) << i;
    EXPECT_EQ(Texts(0).find("line20"), String::npos);
}

TEST_F(EngineTest, ThreeColumnDataBandPlacesRecordsSideBySide) {
    TpgdUserDataSet* ds = AddData("DS", Numbered(4));
    auto* master = AddBand<TpgdMasterData>(0, 20);
    master->SetDataSet(ds);
    master->SetColumns(3);
    master->SetColumnWidth(200);
    master->SetColumnGap(10);
    AddMemo(master, "[DS.\"n\"]");
    ASSERT_TRUE(Build());
    TpgdReportPage* prepared = Store()->PageAt(0);
    std::vector<String> places;
    for (Integer i = 0; i < prepared->ObjectCount(); ++i) {
        TpgdComponent* band = prepared->ObjectAt(i);
        if (!band->Is<TpgdMasterData>()) continue;
        places.push_back(IntToStr(Integer(band->Left())) + "," + IntToStr(Integer(band->Top())));
    }
    EXPECT_EQ(places, (Lines{"0,0", "210,0", "420,0", "0,20"}));
}

TEST_F(EngineTest, DoublePassGivesTheTotalOnEveryPage) {
    page->SetPaperHeight(60);
    report->EngineOptions()->SetDoublePass(true);
    TpgdUserDataSet* ds = AddData("DS", Numbered(12));
    auto* master = AddBand<TpgdMasterData>(0, 30);
    master->SetDataSet(ds);
    AddMemo(master, "[DS.\"n\"]");
    AddMemo(AddBand<TpgdPageFooter>(100, 20), "[Page] / [TotalPages] ([TotalPages#])");
    ASSERT_TRUE(Build());
    // Four rows of 30 pixels and the footer fill a page of 151 pixels.
    ASSERT_EQ(Store()->PageCount(), 3);
    // The number-sign form is replaced only when a page is drawn.
    EXPECT_EQ(Texts(0), "1|2|3|4|1 / 3 ([TotalPages#])");
    TBitmap bitmap;
    bitmap.SetWidth(100);
    bitmap.SetHeight(100);
    Store()->DrawPage(2, bitmap.Canvas(), 0.1, 0.1, 0, 0);
    EXPECT_EQ(Texts(2), "9|10|11|12|3 / 3 (3)");
}

TEST_F(EngineTest, PrintOnPreviousPageContinuesWithoutANewPage) {
    AddMemo(AddBand<TpgdReportTitle>(0, 20), "one");
    AddMemo(AddBand<TpgdPageHeader>(30, 20), "header");
    auto* second = new TpgdReportPage(report.get());
    second->SetName("Page2");
    second->SetPrintOnPreviousPage(true);
    auto* title = new TpgdReportTitle(second);
    title->SetName("Title2");
    title->SetBounds(0, 0, 100, 20);
    AddMemo(title, "two");
    ASSERT_TRUE(Build());
    ASSERT_EQ(Store()->PageCount(), 1);
    EXPECT_EQ(Texts(0), "one|header|two");
}

TEST_F(EngineTest, KeepTogetherMovesTheBlockWholeToTheNextPage) {
    page->SetPaperHeight(60);
    TpgdUserDataSet* masters = AddData("M", Numbered(2));
    TpgdUserDataSet* details = AddData("D", Numbered(3));
    auto* master = AddBand<TpgdMasterData>(0, 30);
    master->SetDataSet(masters);
    master->SetKeepTogether(true);
    AddMemo(master, "M[M.\"n\"]");
    auto* detail = AddBand<TpgdDetailData>(40, 20);
    detail->SetDataSet(details);
    AddMemo(detail, "d[D.\"n\"]");
    ASSERT_TRUE(Build());
    // Master 1 with its 3 details (90 px) fits on page 1; master 2 does not fit below it and moves whole.
    ASSERT_EQ(Store()->PageCount(), 2);
    EXPECT_EQ(Texts(0), "M1|d1|d2|d3");
    EXPECT_EQ(Texts(1), "M2|d1|d2|d3");
    EXPECT_EQ(Bands(1).front(), "MasterData 0: M2");
}

TEST_F(EngineTest, PreparedPagesFileKeepsPagesOutlineAndAnchors) {
    page->SetPaperHeight(60);
    TpgdUserDataSet* ds = AddData("DS", Numbered(8));
    auto* master = AddBand<TpgdMasterData>(0, 30);
    master->SetDataSet(ds);
    master->SetOutlineText("'Row ' + IntToStr(Get('Line'))");
    AddMemo(master, "[DS.\"name\"]");
    ASSERT_TRUE(Build());
    Store()->AddAnchor("end");
    const Integer pages = Store()->PageCount();
    TMemoryStream stream;
    Store()->SaveToStream(&stream);
    stream.SetPosition(0);
    TpgdReport other(nullptr);
    auto* store = static_cast<TpgdPreviewPages*>(other.PreviewPages());
    store->LoadFromStream(&stream);
    ASSERT_EQ(store->PageCount(), pages);
    for (Integer i = 0; i < pages; ++i) EXPECT_EQ(store->PageAt(i)->ObjectCount(), Store()->PageAt(i)->ObjectCount());
    EXPECT_EQ(store->GetAnchorPage("end"), pages);
    store->Outline()->LevelRoot();
    ASSERT_EQ(store->Outline()->ItemCount(), 8);
    String text;
    Integer outlinePage;
    Extended top;
    // Five rows of 30 pixels to a page: the seventh is the second on page 2.
    store->Outline()->ReadItem(6, text, outlinePage, top);
    EXPECT_EQ(text, "Row 7");
    EXPECT_EQ(outlinePage, 1);
    EXPECT_DOUBLE_EQ(double(top), 30.0);
}

}  // namespace
