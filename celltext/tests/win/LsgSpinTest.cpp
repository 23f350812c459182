// Tests of the spin editor: values and limits, the character filter, stepping of numbers, dates and times by
// the field under the caret, the keys it takes, the repeating arrows and the layout of the arrow pair. The
// locale is fixed by the test (decimal ",", date "yyyy-M-d", time "hh:nn:ss").
#include "celltext/editors/lsgspin.h"

#include <gtest/gtest.h>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/DateTimeText.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Services.h"

namespace {

class TTestSpin : public TLsgSpinEdit {
public:
    explicit TTestSpin(TComponent* owner) : TLsgSpinEdit(owner) {}
    using TLsgSpinEdit::DoExit;
    Integer KeyDowns = 0;

protected:
    void KeyDown(Word& key, TShiftState shift) override {
        ++KeyDowns;
        TLsgSpinEdit::KeyDown(key, shift);
    }
};

class TClockServices : public TServices {
public:
    TDateTime Now() override { return EncodeDate(2021, 3, 4) + EncodeTime(5, 6, 7, 0); }
};

class LsgSpinTest : public testing::Test {
protected:
    void SetUp() override {
        FSaved = FormatSettings();
        TFormatSettings settings = FSaved;
        settings.DecimalSeparator = ',';
        settings.ThousandSeparator = '.';
        settings.DateSeparator = '-';
        settings.TimeSeparator = ':';
        settings.ShortDateFormat = "yyyy-M-d";
        settings.LongTimeFormat = "hh:nn:ss";
        SetFormatSettings(settings);
        Form = CreateNew<TForm>(Application);
        Form->SetBounds(40, 40, 300, 120);
        Spin = new TTestSpin(Form);
        Spin->SetParent(Form);
        Spin->SetBounds(10, 10, 120, 24);
        Form->Show();
        Application->ProcessMessages();
    }
    void TearDown() override {
        delete Form;
        SetFormatSettings(FSaved);
    }
    // Puts text in and the caret at caret with length characters selected.
    void Edit(const String& text, Integer caret, Integer length = 0) {
        Spin->SetText(text);
        Spin->SetSelStart(caret);
        Spin->SetSelLength(length);
    }
    String Text() { return static_cast<TCustomMaskEdit*>(Spin)->Text(); }

    TFormatSettings FSaved;
    TForm* Form = nullptr;
    TTestSpin* Spin = nullptr;
};

TEST_F(LsgSpinTest, ValuesAndLimits) {
    EXPECT_EQ(Text(), "0");
    Spin->SetValue(150);
    EXPECT_EQ(Text(), "100") << "clamped to 0-100";
    Spin->SetText("  42 ");
    EXPECT_EQ(Spin->Value(), 42);
    Spin->SetText("");
    EXPECT_EQ(Spin->Value(), 0);
    Spin->SetMinValue(5);
    Spin->SetText("x");
    EXPECT_EQ(Spin->Value(), 5) << "a text that does not convert gives the minimum";

    Spin->SetText("150");
    Spin->DoExit();
    EXPECT_EQ(Text(), "100") << "leaving clamps";
    Spin->SetMinValue(0);
    Spin->SetMaxValue(0);
    Spin->SetValue(150);
    Spin->DoExit();
    EXPECT_EQ(Text(), "150") << "equal limits are none";

    Spin->SetSpinType(sptFloat);
    Spin->SetPrecision(2);
    Spin->SetFloatValue(3.14159);
    EXPECT_EQ(Text(), "3,14");
    Spin->SetPrecision(0);
    Spin->SetFloatValue(2.5);
    EXPECT_EQ(Text(), "2,5");
    Spin->SetMinValue(7);
    Spin->SetMinFloatValue(-2.5);
    Spin->SetText("abc");
    EXPECT_EQ(Spin->FloatValue(), -2.5) << "the float minimum, not the integer one";

    TClockServices clock;
    TServicesScope scope(clock);
    Spin->SetSpinType(sptDate);
    Spin->SetText("0");
    EXPECT_DOUBLE_EQ(Spin->DateValue(), clock.Now()) << "a text of 0 reads as now";
    Spin->SetDateValue(EncodeDate(2024, 2, 29));
    EXPECT_EQ(Text(), "2024-2-29");

    Spin->SetSpinType(sptTime);
    Spin->SetTimeValue(EncodeTime(1, 2, 3, 0));
    EXPECT_EQ(Text(), "01:02:03");
    Spin->SetShowSeconds(false);
    Spin->SetTimeValue(EncodeTime(13, 5, 0, 0));
    EXPECT_EQ(Text(), "13:05");
    Spin->SetText("nonsense");
    EXPECT_EQ(Spin->TimeValue(), 0.0);
}

TEST_F(LsgSpinTest, CharacterFilter) {
    struct TCase {
        const char* Name;
        TLsgSpinType Type;
        const char* Text;
        Integer Caret, Selected, Precision;
        bool EditorEnabled;
        char Key;
        bool Accepted;
    } cases[] = {
        {"digit", sptNormal, "12", 2, 0, 0, true, '5', true},
        {"letter", sptNormal, "12", 2, 0, 0, true, 'a', false},
        {"ctrl+c", sptNormal, "12", 2, 0, 0, true, 3, false},
        {"enter", sptNormal, "12", 2, 0, 0, true, 13, false},
        {"minus first", sptNormal, "12", 0, 0, 0, true, '-', true},
        {"minus later", sptNormal, "12", 1, 0, 0, true, '-', false},
        {"second minus", sptNormal, "-12", 0, 0, 0, true, '-', false},
        {"minus over minus", sptNormal, "-12", 0, 1, 0, true, '-', true},
        {"backspace", sptNormal, "12", 2, 0, 0, true, 8, true},
        {"backspace, editor off", sptNormal, "12", 2, 0, 0, false, 8, false},
        {"digit, editor off", sptNormal, "12", 2, 0, 0, false, '5', false},
        {"time separator in a number", sptNormal, "12", 2, 0, 0, true, ':', false},
        {"third decimal", sptFloat, "1,23", 4, 0, 2, true, '4', false},
        {"digit before the separator", sptFloat, "1,23", 0, 0, 2, true, '4', true},
        {"second separator", sptFloat, "1,2", 3, 0, 0, true, ',', false},
        {"separator over the old one", sptFloat, "1,2", 1, 1, 0, true, ',', true},
        {"thousands", sptFloat, "12", 2, 0, 0, true, '.', false},
        {"escape", sptFloat, "12", 2, 0, 0, true, 27, true},
        {"two time separators", sptTime, "1:2:3", 5, 0, 0, true, ':', false},
        {"second time separator", sptTime, "1:2", 3, 0, 0, true, ':', true},
        {"date separator in a date", sptDate, "2024-1", 6, 0, 0, true, '-', true},
        {"date separator in a number", sptNormal, "12", 2, 0, 0, true, '-', false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Spin->SetSpinType(c.Type);
        Spin->SetPrecision(c.Precision);
        Spin->SetEditorEnabled(c.EditorEnabled);
        Edit(c.Text, c.Caret, c.Selected);
        char key = c.Key;
        EXPECT_EQ(Spin->AcceptsChar(key), c.Accepted);
    }

    Spin->SetSpinType(sptNormal);
    Spin->SetEditorEnabled(true);
    Edit("12", 2);
    SendMessageW(Spin->Handle(), WM_CHAR, 'a', 0);
    SendMessageW(Spin->Handle(), WM_CHAR, '3', 0);
    EXPECT_EQ(Text(), "123") << "a refused character is dropped";
}

TEST_F(LsgSpinTest, SteppingNumbers) {
    Spin->SetValue(10);
    Spin->SetIncrement(5);
    Spin->DoUpClick();
    EXPECT_EQ(Text(), "15");
    Spin->StepDown(true);
    EXPECT_EQ(Text(), "10") << "the page flag changes nothing for integers";
    Spin->SetReadOnly(true);
    Spin->DoUpClick();
    EXPECT_EQ(Text(), "10");
    Spin->SetReadOnly(false);

    Spin->SetSpinType(sptFloat);
    Spin->SetFloatValue(1);
    Spin->StepUp(true);
    Spin->StepUp(false);
    EXPECT_EQ(Text(), "2,1");

    const Integer before = Spin->KeyDowns;
    Spin->SetSpinType(sptNormal);
    Spin->SetIncrement(1);
    Spin->SetValue(50);
    SendMessageW(Spin->Handle(), WM_KEYDOWN, VK_UP, 0);
    SendMessageW(Spin->Handle(), WM_KEYDOWN, VK_PRIOR, 0);
    SendMessageW(Spin->Handle(), WM_KEYDOWN, VK_DOWN, 0);
    SendMessageW(Spin->Handle(), WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(Text(), "52");
    EXPECT_EQ(Spin->KeyDowns, before) << "the stepping keys are consumed";
}

TEST_F(LsgSpinTest, SteppingDatesAndTimesByTheFieldUnderTheCaret) {
    // Each field steps the part the short date format writes there.
    struct TCase {
        TLsgSpinType Type;
        const char* DateFormat;
        const char* Text;
        Integer Caret;
        bool Up;
        const char* Result;
    } cases[] = {
        {sptDate, "yyyy-M-d", "2024-1-31", 0, true, "2025-1-31"},  // the year first
        {sptDate, "yyyy-M-d", "2024-1-31", 5, true, "2024-2-29"},  // the month, cut to its length
        {sptDate, "yyyy-M-d", "2024-1-31", 7, true, "2024-2-1"},   // the day, into the next month
        {sptDate, "yyyy-M-d", "2024-3-1", 7, false, "2024-2-29"},  // a day down across a month
        {sptDate, "d-M-yyyy", "31-1-2024", 0, true, "1-2-2024"},
        {sptDate, "d-M-yyyy", "31-1-2024", 3, true, "29-2-2024"},
        {sptDate, "d-M-yyyy", "31-1-2024", 6, true, "31-1-2025"},
        {sptDate, "M-d-yyyy", "1-31-2024", 0, true, "2-29-2024"},
        {sptDate, "M-d-yyyy", "1-31-2024", 3, false, "1-30-2024"},
        {sptDate, "M-d-yyyy", "1-31-2024", 6, false, "1-31-2023"},
        {sptTime, "", "00:00:30", 4, false, "23:59:30"},
        {sptTime, "", "10:20:30", 0, true, "11:20:30"},
        {sptTime, "", "10:20:59", 7, true, "10:21:00"},
        {sptTime, "", "23:59:30", 4, true, "00:00:30"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.DateFormat << " " << c.Text << " caret " << c.Caret);
        if (c.Type == sptDate) {
            TFormatSettings settings = FormatSettings();
            settings.ShortDateFormat = c.DateFormat;
            SetFormatSettings(settings);
        }
        Spin->SetSpinType(c.Type);
        Edit(c.Text, c.Caret);
        if (c.Up)
            Spin->StepUp(false);
        else
            Spin->StepDown(false);
        EXPECT_EQ(Text(), c.Result);
    }

    Spin->SetSpinType(sptDate);
    Edit("2-29-2024", 9);
    EXPECT_THROW(Spin->StepUp(false), EConvertError) << "no 29 February next year";
    EXPECT_EQ(Text(), "2-29-2024");
    Spin->SetSpinType(sptTime);
    Spin->SetIncrementMinutes(60);
    Edit("10:20:30", 4);
    EXPECT_THROW(Spin->StepUp(false), EConvertError) << "an increment of 60 minutes is no time";
}

TEST_F(LsgSpinTest, KeypadDecimalKeyTypesTheLocaleSeparator) {
    Spin->SetSpinType(sptFloat);
    Spin->SetExcelStyleDecimalSeparator(true);
    Edit("1", 1);
    SendMessageW(Spin->Handle(), WM_CHAR, '.', LPARAM(0x53) << 16);
    EXPECT_EQ(Text(), "1,");
    Spin->SetExcelStyleDecimalSeparator(false);
    Edit("1", 1);
    SendMessageW(Spin->Handle(), WM_CHAR, '.', LPARAM(0x53) << 16);
    EXPECT_EQ(Text(), "1") << "\".\" is the thousands separator here, refused";
}

TEST_F(LsgSpinTest, ArrowsRepeatWhileHeld) {
    TLsgSpinButton* button = Spin->Button();
    TLxTimerSpeedButton* up = button->UpArrow();
    Spin->SetValue(1);
    EXPECT_EQ(up->RepeatTimer(), nullptr);
    const POINT at{up->Left() + up->Width() / 2, up->Top() + up->Height() / 2};
    SendMessageW(button->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    ASSERT_NE(up->RepeatTimer(), nullptr);
    EXPECT_TRUE(up->RepeatTimer()->Enabled());
    EXPECT_EQ(up->RepeatTimer()->Interval(), 400u) << "the first repeat";
    up->RepeatTimer()->OnTimer()(up->RepeatTimer());
    EXPECT_EQ(up->RepeatTimer()->Interval(), 100u) << "the next ones";
    EXPECT_EQ(Text(), "2") << "a tick while held clicks";
    SendMessageW(button->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    EXPECT_FALSE(up->RepeatTimer()->Enabled());
    EXPECT_EQ(Text(), "3") << "and the release over the arrow clicks once more";
}

TEST_F(LsgSpinTest, ArrowPairLayoutGlyphsAndStyles) {
    TLsgSpinButton* button = Spin->Button();
    EXPECT_EQ(button->Parent(), Spin);
    EXPECT_EQ(button->FocusControl(), Spin);
    EXPECT_EQ(button->Left() + button->Width(), Spin->Width() - 5) << "inside the single border";
    EXPECT_EQ(button->UpArrow()->Height(), button->Height() / 2);
    EXPECT_EQ(button->DownArrow()->Top(), button->UpArrow()->Height() - 1) << "the arrows overlap by one";
    EXPECT_EQ(button->UpGlyph()->Width(), 9) << "the program's LsgSpinUp bitmap";
    EXPECT_EQ(button->DownGlyph()->Width(), 7) << "the drawn arrow without a LsgSpinDown bitmap";
    EXPECT_EQ(button->KeyArrow(), button->UpArrow());

    Spin->SetHeight(4);
    EXPECT_GT(Spin->Height(), 10) << "raised to the font's minimum";

    Spin->SetButtonState(true);
    EXPECT_TRUE(Spin->IsWinXP());
    EXPECT_TRUE(button->IsWinXP());
    EXPECT_TRUE(button->UpArrow()->IsWinXP());
    EXPECT_TRUE(button->DownArrow()->IsWinXP());

    Spin->SetDirection(spHorizontal);
    EXPECT_EQ(button->Width(), 20);
    EXPECT_EQ(button->DownArrow()->Left(), 0);
    EXPECT_EQ(button->UpArrow()->Left(), 11);
    EXPECT_EQ(button->UpArrow()->ArrowKind(), arRight);

    Spin->SetEditAlign(eaRight);
    EXPECT_TRUE(GetWindowLongW(Spin->Handle(), GWL_STYLE) & ES_RIGHT);
    EXPECT_TRUE(GetWindowLongW(Spin->Handle(), GWL_STYLE) & ES_MULTILINE);
}

}  // namespace
