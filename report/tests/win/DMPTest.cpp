#include <gtest/gtest.h>

#include "report/pgdClass.h"
#include "report/pgdDMPClass.h"

namespace {

class PgdDMP : public ::testing::Test {
protected:
    PgdDMP() {
        page = new TpgdDMPPage(&report);
        page->SetName("Page1");
        band = new TpgdMasterData(page);
        band->SetName("MasterData1");
    }
    TpgdReport report{nullptr};
    TpgdDMPPage* page;
    TpgdMasterData* band;
};

TEST_F(PgdDMP, ObjectsSnapToCharacterCells) {
    struct Case {
        const char* what;
        Extended value;
        TpgdAlign align;
        Extended expected;
    } cases[] = {
        {"text left", 50, baNone, 48},       // five columns
        {"text left", 57.5, baNone, 57.6},   // six columns
        {"text left", 57.5, baRight, 48},    // 5.99 columns cut to five
        {"text top", 40, baNone, 34},
        {"line top", 40, baNone, 42.5},      // the middle of the third line of cells
        {"line left", 20, baNone, 24},       // the middle of the third column
        {"line left", -20, baNone, -24},
        {"command left", 14.5, baNone, 19.2},
    };
    for (const Case& c : cases) {
        const String what = c.what;
        Extended actual = 0;
        if (what.rfind("text", 0) == 0) {
            TpgdDMPMemoView memo(band);
            memo.SetAlign(c.align);
            if (what == "text left") memo.SetLeft(c.value), actual = memo.Left();
            else memo.SetTop(c.value), actual = memo.Top();
        } else if (what.rfind("line", 0) == 0) {
            TpgdDMPLineView line(band);
            if (what == "line top") line.SetTop(c.value), actual = line.Top();
            else line.SetLeft(c.value), actual = line.Left();
        } else {
            TpgdDMPCommand command(band);
            command.SetLeft(c.value);
            actual = command.Left();
        }
        EXPECT_NEAR(double(actual), double(c.expected), 1e-9) << c.what << " " << double(c.value);
    }
}

TEST_F(PgdDMP, PaperIsWholeColumnsAndLines) {
    page->SetPaperWidth(210);
    EXPECT_NEAR(double(page->PaperWidth()), 83 * 9.6 / 3.77953, 1e-6);
    page->SetPaperHeight(297);
    EXPECT_NEAR(double(page->PaperHeight()), 66 * 17 / 3.77953, 1e-6);
    page->SetDefaultsFromPrinter();
    EXPECT_NEAR(double(page->LeftMargin()), 9.6 / 3.77953, 1e-9);
    EXPECT_NEAR(double(page->TopMargin()), 17 / 3.77953, 1e-9);
    // Cut down, not rounded: 210 mm is 82.68 columns.
    EXPECT_NEAR(double(page->PaperWidth()), 82 * 9.6 / 3.77953, 1e-6);
}

TEST_F(PgdDMP, PageStyleReachesObjectsThatFollowThePageFont) {
    auto* follower = new TpgdDMPMemoView(band);
    follower->SetParentFont(true);
    auto* own = new TpgdDMPMemoView(band);
    own->SetFontStyle(1u << fsxItalic);
    auto* line = new TpgdDMPLineView(band);
    line->SetParentFont(true);
    page->SetFontStyle(1u << fsxBold);
    EXPECT_EQ(follower->FontStyle(), 1u << fsxBold);
    EXPECT_EQ(follower->Font()->Style(), FontStyle(fsBold));
    EXPECT_EQ(follower->Font()->Name(), "Courier New");
    EXPECT_EQ(line->FontStyle(), 1u << fsxBold);
    EXPECT_EQ(own->FontStyle(), 1u << fsxItalic);
    EXPECT_EQ(own->Font()->Style(), FontStyle(fsItalic));
    EXPECT_FALSE(own->ParentFont());
}

TEST_F(PgdDMP, PreparedAttributesCarryStyleAndEncodedCommand) {
    TpgdDMPMemoView memo(band), reference(band);
    memo.SetFontStyle((1u << fsxBold) | (1u << fsxWide));
    EXPECT_NE(memo.DiffAttributes(&reference).find(" FontStyle=\"65\""), String::npos);
    EXPECT_EQ(reference.DiffAttributes(&reference).find("FontStyle"), String::npos);
    TpgdDMPCommand command(band), plain(band);
    command.SetCommand("\x1B@\r\n<");
    EXPECT_NE(command.DiffAttributes(&plain).find(" Command=\"\x1B@&#13;&#10;&#60;\""), String::npos);
    EXPECT_EQ(plain.DiffAttributes(&plain).find("Command"), String::npos);
}

}  // namespace
