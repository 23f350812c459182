#include <gtest/gtest.h>

#include "platform/rtl/CodePage.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/ui/Bitmap.h"
#include "report/pgdClass.h"

namespace {

class PgdMemoView : public ::testing::Test {
protected:
    PgdMemoView() {
        report.EngineOptions()->SetNewSilentMode(simSilent);
        auto* page = new TpgdReportPage(&report);
        page->SetName("Page1");
        band = new TpgdMasterData(page);
        band->SetName("MasterData1");
        memo = new TpgdMemoView(band);
        memo->SetName("Memo1");
        memo->SetBounds(0, 0, 200, 20);
        report.OnGetValue = TpgdGetValueEvent(&Answer, nullptr);
        report.InitScript();
    }
    static void Answer(void*, const String& name, Variant& value) {
        if (name == "Amount") value = 12.5;
        if (name == "Zero") value = 0.0;
        if (name == "ZeroText") value = String("0");
        if (name == "Flag") value = true;
        if (name == "DeviceNO") value = String("\xB2\xE2-1");
    }
    // The text a memo shows for a design text.
    WideString Output(const WideString& text) {
        memo->SetText(text);
        memo->BeforePrint();
        memo->FetchData();
        WideString result = memo->GetMemoText();
        memo->AfterPrint();
        return result;
    }

    TpgdReport report{nullptr};
    TpgdMasterData* band;
    TpgdMemoView* memo;
};

TEST_F(PgdMemoView, ExpressionsAndFormats) {
    TFormatSettings settings = DefaultFormatSettings();
    settings.DecimalSeparator = '.';
    TFormatSettingsScope scope(settings);
    struct Case {
        WideString text;
        WideString shown;
    } cases[] = {
        {u"No [DeviceNO]", AnsiToWide("No \xB2\xE2-1") + u"\r\n"},
        {u"[Amount #n%2.2f]", u"12.50\r\n"},
        {u"[Amount #n%2,2f]", u"12,50\r\n"},
        {u"[Flag #bNo,Yes] [1 > 2 #bNo,Yes]", u"Yes No\r\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(Output(c.text), c.shown) << WideToAnsi(c.text);
    // The part after " #" holds ")": the whole text is the expression, which does not compile.
    EXPECT_THROW(Output(u"[Abs(-2) #n%d)]"), Exception);
    EXPECT_EQ(memo->GetMemoText(), u"[Abs(-2) #n%d)]\r\n");
    memo->SetExpressionDelimiters("<%,%>");
    EXPECT_EQ(Output(u"<%Amount%> [Amount]"), u"12.5 [Amount]\r\n");
}

TEST_F(PgdMemoView, HiddenZerosAndSuppressedRepeats) {
    memo->SetHideZeros(true);
    EXPECT_EQ(Output(u"[Zero]"), u"\r\n");
    EXPECT_EQ(Output(u"[ZeroText]"), u"0\r\n");
    memo->SetHideZeros(false);
    memo->SetSuppressRepeated(true);
    EXPECT_EQ(Output(u"[Amount]"), u"12.5\r\n");
    EXPECT_EQ(Output(u"[Amount]"), u"");
    memo->ClearValue();
    EXPECT_EQ(Output(u"[Amount]"), u"12.5\r\n");
}

TEST_F(PgdMemoView, PreparedPagesKeepTheTextAsUTF8) {
    TpgdMemoView defaults(nullptr);
    memo->SetText(u"A\r\n\u7532");
    memo->SetLastParaBreak(true);
    const String text = memo->DiffAttributes(&defaults);
    EXPECT_NE(text.find(" u=\"A&#13;&#10;\xE7\x94\xB2\""), String::npos) << text;
    EXPECT_NE(text.find(" LastParaBreak=\"1\""), String::npos);
    EXPECT_TRUE(memo->FirstParaBreak());  // the next part continues the paragraph
    EXPECT_FALSE(memo->LastParaBreak());
}

TEST_F(PgdMemoView, HeightOfTheText) {
    memo->Font()->SetSize(12);  // 16 design pixels a line
    memo->SetText(u"one\r\ntwo\r\nthree");
    EXPECT_EQ(memo->CalcHeight(), 56);  // 3 * (16 + 2) + 2 * GapY
    memo->SetWidth(60);
    memo->SetText(u"one two three four five six seven eight");
    EXPECT_GT(memo->CalcHeight(), 56);  // wrapped into more lines
}

TEST_F(PgdMemoView, SplittingKeepsWhatFits) {
    memo->Font()->SetSize(12);
    memo->SetText(u"one\r\ntwo\r\nthree");
    memo->SetHeight(10);
    memo->BeginSplit();
    EXPECT_EQ(memo->FitNextPart(), 10);  // no whole line fits
    EXPECT_EQ(memo->RemainingText(), u"one\r\ntwo\r\nthree\r\n");
    memo->SetHeight(40);
    memo->FitNextPart();
    EXPECT_EQ(memo->GetMemoText(), u"one\r\ntwo\r\n");
    EXPECT_EQ(memo->RemainingText(), u"three\r\n");
}

// One line of 40,000 characters, longer than any fixed table of character widths: wrapped, measured and
// drawn whole.
TEST_F(PgdMemoView, LineOfFortyThousandCharacters) {
    memo->Font()->SetSize(12);  // rows of 18 design pixels
    memo->SetText(u"x");
    const Extended oneRow = memo->CalcHeight();
    const WideString line(40000, u'x');
    memo->SetText(line);
    const Extended height = memo->CalcHeight();
    TWideStrings* out = report.DrawText()->OutputLines();
    ASSERT_GT(out->Count(), 100);
    WideString joined;
    for (Integer i = 0; i < out->Count(); ++i) {
        joined += out->Get(i);
        if (i + 1 < out->Count()) {
            EXPECT_EQ(out->Get(i).size(), out->Get(0).size()) << i;
        }
    }
    EXPECT_EQ(joined, line);
    EXPECT_EQ(height, oneRow + 18 * (out->Count() - 1));
    // Drawn wrapped, and as one line cut at the memo's edge: ink at the start of the text either way.
    for (bool wrapped : {true, false}) {
        memo->SetWordWrap(wrapped);
        TBitmap bitmap;
        bitmap.SetWidth(200);
        bitmap.SetHeight(20);
        bitmap.Canvas()->Brush()->SetColor(clWhite);
        bitmap.Canvas()->FillRect(RECT{0, 0, 200, 20});
        memo->Draw(bitmap.Canvas(), 1, 1, 0, 0);
        Integer inked = 0;
        for (Integer x = 0; x < 200; ++x)
            for (Integer y = 0; y < 20; ++y)
                inked += bitmap.Canvas()->Pixels(x, y) != clWhite;
        EXPECT_GT(inked, 100) << (wrapped ? "wrapped" : "one line");
    }
}

TEST(PgdDrawText, TagsLayoutAndMeasurements) {
    TpgdDrawText engine;
    TFont font;
    font.SetName("Arial");
    font.SetSize(12);
    font.SetColor(clBlack);
    engine.ApplyFont(&font);
    engine.ApplyTextOptions(true, true, 0, true, true, false, false);
    engine.SetSpacing(2, 0, 0);
    const RECT area{0, 0, 1000, 99};
    engine.SetLayoutRects(area, area, 1, 1, 1);
    TWideStrings lines;
    lines.SetWideText(u"<b>A</b>B\r\n<b></b>\r\n<xyz> <q>\r\n<font color=red>r</font><font color=\"#FF0000\">s");
    engine.LayoutText(&lines);
    TWideStrings* out = engine.OutputLines();
    ASSERT_EQ(out->Count(), 4);
    EXPECT_EQ(out->Get(0), u"AB");
    EXPECT_EQ(engine.Tags()->Lines[0][0].Position, 4);
    EXPECT_EQ(engine.Tags()->Lines[0][0].Style, 1);
    EXPECT_EQ(engine.Tags()->Lines[0][1].Position, 9);
    EXPECT_EQ(out->Get(1), u" ");
    EXPECT_EQ(out->Get(2), u"<xyz> <q>");
    EXPECT_EQ(out->Get(3), u"rs");
    EXPECT_EQ(engine.Tags()->Lines[3][0].Color, clRed);
    EXPECT_EQ(engine.Tags()->Lines[3][1].Color, clRed);
    EXPECT_EQ(out->GetObject(0), 3);
    engine.SetParagraphBreakFlags(true, true);
    EXPECT_EQ(out->GetObject(0), 2);
    EXPECT_EQ(out->GetObject(3), 1);
    // Rows of 18 in a layout 100 high: 5 fit, 10 remain.
    EXPECT_EQ(engine.RowHeight(), 18);
    EXPECT_EQ(engine.RemainingHeight(), 10);
}

TEST(PgdDrawText, HyphenationOfRussianWordsAndIncrementSpreading) {
    // МОЛОКО breaks as МО-ЛО-КО.
    EXPECT_EQ(TpgdDrawText::BreakPositions(u"\u041C\u041E\u041B\u041E\u041A\u041E"), (std::vector<Integer>{2, 4}));
    EXPECT_TRUE(TpgdDrawText::BreakPositions(u"MILK").empty());
    std::vector<Integer> widths(5, 0);
    TpgdDrawText::SpreadIncrements(widths, 0, 4, 1, 3);
    EXPECT_EQ(widths, (std::vector<Integer>{1, 0, 1, 1, 0}));
}

}  // namespace
