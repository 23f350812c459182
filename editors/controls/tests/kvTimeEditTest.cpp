// Tests of the time editor: typing a time in 24- and 12-hour formats, stepping the part under the caret
// with the keys (stopping or wrapping at midnight), digits that would leave their range, texts that are no
// time, the display texts, the date kept with the time, and the registry of editor kinds.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TextEditTestSupport.h"
#include "editors/controls/kvTimeEdit.h"
#include "editors/kvFormats.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/VarArrays.h"
#include "platform/ui/Application.h"

namespace {

TFormatSettings TimeSettings() {
    TFormatSettings fs = DefaultFormatSettings();
    fs.ShortDateFormat = "yyyy-M-d";
    fs.DateSeparator = '-';
    fs.LongTimeFormat = "H:mm:ss";
    fs.TimeSeparator = ':';
    fs.TimeAMString = "AM";
    fs.TimePMString = "PM";
    return fs;
}

class kvTimeEditTest : public testing::Test {
public:
    void Raised(TObject*, const Exception& e) { FErrors.push_back(e.Message()); }

protected:
    kvTimeEditTest() { GetFormatController().RegionalSettingsChanged(); }
    ~kvTimeEditTest() override {
        FScope.reset();
        GetFormatController().RegionalSettingsChanged();
    }
    void SetUp() override {
        FEdit = FForm.Add<TkvTimeEdit>(10);
        FOther = FForm.Add<TkvTextEdit>(50);
        Application->OnException = TExceptionEvent::Of<&kvTimeEditTest::Raised>(this);
    }
    void TearDown() override { Application->OnException = nullptr; }
    TkvTimeEditProperties* Props() { return FEdit->Properties(); }
    String Text() {
        String text;
        FEdit->GetDisplayText(text);
        return text;
    }
    // The editor focused on a time with the caret at a 0-based position.
    void FocusAt(TDateTime time, Integer caret) {
        FEdit->SetTime(time);
        FForm.Focus(FEdit);
        FEdit->SetInnerSelStart(caret);
    }
    void Leave() { FForm.FocusNotingRefusal(FOther, FErrors); }
    static TDateTime At(Word h, Word m, Word s) { return EncodeTime(h, m, s, 0); }

    std::unique_ptr<TFormatSettingsScope> FScope{std::make_unique<TFormatSettingsScope>(TimeSettings())};
    TShownForm FForm;
    TkvTimeEdit* FEdit = nullptr;
    TkvTextEdit* FOther = nullptr;
    std::vector<String> FErrors;
};

TEST_F(kvTimeEditTest, ATimeIsTypedSectionBySectionIn24Hours) {
    EXPECT_EQ(Props()->CurrentEditMask(), "00:00:00;1;0");
    FocusAt(0, 0);
    TypeInto(FEdit, "143015");
    EXPECT_EQ(Text(), "14:30:15");
    Leave();
    EXPECT_TRUE(FErrors.empty());
    EXPECT_NEAR(FEdit->Time(), At(14, 30, 15), 1e-9);
}

TEST_F(kvTimeEditTest, A12HourTimeTakesItsDesignatorByTyping) {
    Props()->WriteUse24HourFormat(false);
    EXPECT_EQ(Props()->CurrentEditMask(), "00:00:00 cc;1;0");  // built from the locale's designator
    FocusAt(At(1, 0, 0), 0);
    EXPECT_EQ(Text(), "01:00:00 AM");
    TypeInto(FEdit, "0230");
    EXPECT_EQ(Text(), "02:30:00 AM");
    FEdit->SetInnerSelStart(9);
    TypeInto(FEdit, "p");  // the other half of the day begins with P: it switches
    EXPECT_EQ(Text(), "02:30:00 PM");
    TypeInto(FEdit, "x");  // no designator goes on with X
    EXPECT_EQ(Text(), "02:30:00 PM");
    Leave();
    EXPECT_NEAR(FEdit->Time(), At(14, 30, 0), 1e-9);
}

TEST_F(kvTimeEditTest, KeysStepThePartUnderTheCaret) {
    struct TCase {
        Integer Caret;
        Word Key;
        TDateTime Expected;
        Integer SelStart;  // the part's last digit is selected afterwards
    };
    const TCase cases[] = {
        {0, VK_UP, At(11, 20, 30), 1},    {1, VK_DOWN, At(9, 20, 30), 1},   {3, VK_UP, At(10, 21, 30), 4},
        {6, VK_DOWN, At(10, 20, 29), 7},  {7, VK_PRIOR, At(10, 20, 40), 7}, {4, VK_NEXT, At(10, 10, 30), 4},
        {0, VK_PRIOR, At(11, 20, 30), 1},  // the hour steps by one also with the fast keys
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Caret) + " key " + std::to_string(c.Key));
        FocusAt(At(10, 20, 30), c.Caret);
        KeyInto(FEdit, c.Key);
        EXPECT_NEAR(FEdit->Time(), c.Expected, 1e-9);
        EXPECT_EQ(FEdit->InnerSelStart(), c.SelStart);
        EXPECT_EQ(FEdit->InnerSelLength(), 1);
    }
}

TEST_F(kvTimeEditTest, AStepPastMidnightStopsOrWrapsWhenCircular) {
    FocusAt(At(23, 30, 0), 0);
    KeyInto(FEdit, VK_UP);
    EXPECT_EQ(Text(), "23:30:00");
    Props()->WriteCircular(true);
    FocusAt(At(23, 30, 0), 0);
    KeyInto(FEdit, VK_UP);
    EXPECT_EQ(Text(), "00:30:00");
    FocusAt(At(0, 0, 5), 7);
    KeyInto(FEdit, VK_NEXT);  // 5 - 10 seconds: round to the other end of the day
    EXPECT_EQ(Text(), "23:59:55");
}

TEST_F(kvTimeEditTest, TheDesignatorStepsToTheOtherHalfOfTheDayAndStaysSelected) {
    Props()->WriteUse24HourFormat(false);
    for (Word key : {VK_UP, VK_DOWN}) {
        FocusAt(At(10, 20, 30), 9);
        KeyInto(FEdit, key);
        EXPECT_EQ(Text(), "10:20:30 PM") << key;
        EXPECT_EQ(FEdit->InnerSelStart(), 9);
        EXPECT_EQ(FEdit->InnerSelLength(), 2);
        KeyInto(FEdit, key);
        EXPECT_EQ(Text(), "10:20:30 AM") << key;
    }
}

TEST_F(kvTimeEditTest, DigitsThatWouldLeaveTheirRangeAreRefused) {
    FocusAt(At(10, 0, 0), 3);
    TypeInto(FEdit, "7");  // no 70 minutes
    EXPECT_EQ(Text(), "10:00:00");
    FEdit->SetInnerSelStart(0);
    TypeInto(FEdit, "3");  // 30 o'clock
    EXPECT_EQ(Text(), "10:00:00");
    TypeInto(FEdit, "25");  // 20 is taken, then 25 is not
    EXPECT_EQ(Text(), "20:00:00");
    TypeInto(FEdit, "3");
    EXPECT_EQ(Text(), "23:00:00");

    Props()->WriteUse24HourFormat(false);
    FocusAt(At(1, 0, 0), 1);
    TypeInto(FEdit, "0");  // 00 is no 12-hour hour
    EXPECT_EQ(Text(), "01:00:00 AM");
}

// A text that is no time is a conversion error; it is not taken as midnight.
TEST_F(kvTimeEditTest, ATextThatIsNoTimeIsRefused) {
    Variant display(String("99:99:99"));
    String errorText;
    bool error = false;
    Props()->ValidateDisplayValue(display, errorText, error, FEdit);
    EXPECT_TRUE(error);
    EXPECT_EQ(errorText, "Could not convert to time");
    Variant value;
    EXPECT_THROW(FEdit->DisplayToEditValue(Variant(String("99:99:99")), value, true), EConvertError);
    FEdit->DisplayToEditValue(Variant(String("08:15:00")), value, true);
    EXPECT_NEAR(value.AsDouble(), At(8, 15, 0), 1e-9);
}

TEST_F(kvTimeEditTest, DisplayTextsFollowFocusShowDateAndTheUnfocusedFormat) {
    const TDateTime dated = EncodeDate(2007, 5, 1) + At(14, 30, 0);
    struct TCase {
        bool ShowDate, TimeFormatUnfocused, Focused;
        Variant Value;
        const char* Text;
    };
    const TCase cases[] = {
        {false, true, true, Variant::FromDate(dated), "14:30:00"},
        {true, true, false, Variant::FromDate(dated), "2007-5-1 14:30:00"},
        {true, true, false, Variant::FromDate(At(14, 30, 0)), "14:30:00"},  // no date to show
        {false, false, false, Variant::FromDate(At(9, 5, 0)), "9:05:00"},   // the locale's long time format
        {false, true, true, Variant(Null), "00:00:00"},
        {false, true, false, Variant(Null), ""},
        {false, true, true, Variant(String("no time")), ""},  // nothing rather than some other time
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        Props()->WriteShowDate(c.ShowDate);
        Props()->WriteUseTimeFormatWhenUnfocused(c.TimeFormatUnfocused);
        Variant display;
        Props()->PrepareDisplayValue(c.Value, display, c.Focused);
        EXPECT_EQ(VarToStr(display), c.Text);
    }
    Variant display;
    EXPECT_THROW(Props()->PrepareDisplayValue(VarArrayCreate({0, 1}, varVariant), display, false), EConvertError);
}

TEST_F(kvTimeEditTest, TheDateOfTheValueStaysThroughEditsOfTheTime) {
    const TDateTime day = EncodeDate(2007, 5, 1);
    FEdit->WriteEditValue(Variant::FromDate(day + At(10, 0, 0)));
    EXPECT_NEAR(FEdit->Time(), At(10, 0, 0), 1e-9);
    FEdit->SetTime(At(15, 0, 0));
    EXPECT_NEAR(FEdit->EditValue().AsDouble(), day + At(15, 0, 0), 1e-9);
    FForm.Focus(FEdit);
    FEdit->SetInnerSelStart(0);
    KeyInto(FEdit, VK_UP);
    Leave();
    EXPECT_NEAR(FEdit->EditValue().AsDouble(), day + At(16, 0, 0), 1e-9);
}

TEST(kvEditorRegistry, NineEditorKindsAreRegisteredInOrder) {
    const char* const expected[] = {
        "TextEdit|Represents a single line text editor",
        "CurrencyEdit|Represents an editor enabling editing currency data",
        "MaskEdit|Represents a generic masked edit control.",
        "ComboBox|Represents the combo box editor",
        "PopupEdit|Represents an edit control with a dropdown list",
        "CheckBox|Represents a check box control that allows selecting an option",
        "SpinEdit|Represents a spin editor",
        "TimeEdit|Represents an editor displaying time values",
        "DateEdit|Represents an edit control with a dropdown calendar",
    };
    TkvRegisteredClasses* registry = RegisteredEditProperties();
    ASSERT_EQ(registry->Count(), 9);
    for (Integer i = 0; i < 9; ++i)
        EXPECT_EQ(registry->Descriptions(i), expected[i]) << i;
    EXPECT_EQ(registry->Classes(7), TkvTimeEditProperties::StaticClass());
}

}  // namespace
