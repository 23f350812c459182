// Tests of the date editor: the remembered time of day of a date-only editor, what an unconvertible or
// out-of-bounds text becomes, the display texts, and picking a date in the popup calendar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TextEditTestSupport.h"
#include "editors/controls/kvDateEdit.h"
#include "editors/kvDateUtils.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/Application.h"

namespace {

// 14 March 2007, 10:30.
TDateTime FixedNow() { return EncodeDate(2007, 3, 14) + EncodeTime(10, 30, 0, 0); }

const TDateTime kHalfPastTwo = EncodeTime(14, 30, 0, 0);

class kvDateEditTest : public testing::Test {
public:
    void Raised(TObject*, const Exception& e) { FErrors.push_back(e.Message()); }

protected:
    void SetUp() override {
        SetClockHook(&FixedNow);
        FEdit = FForm.Add<TkvDateEdit>(10);
        FOther = FForm.Add<TkvTextEdit>(50);
        Application->OnException = TExceptionEvent::Of<&kvDateEditTest::Raised>(this);
    }
    void TearDown() override {
        Application->OnException = nullptr;
        SetClockHook(nullptr);
    }
    TkvDateEditProperties* Props() { return FEdit->Properties(); }
    // The editor focused with its whole text replaced by typing, then left.
    void TypeAndLeave(const String& text) {
        FForm.Focus(FEdit);
        FEdit->SelectAll();
        KeyInto(FEdit, VK_DELETE);
        if (!text.empty()) TypeInto(FEdit, text);
        try {
            FForm.Focus(FOther);
        } catch (const Exception& e) {  // a refused entry keeps the focus in the editor
            FErrors.push_back(e.Message());
        }
        Application->ProcessMessages();
    }
    String DateText(TDateTime d) { return DateTimeToLocaleText(d); }
    TDateTime Value() { return FEdit->GetDateValue(); }

    TShownForm FForm;
    TkvDateEdit* FEdit = nullptr;
    TkvTextEdit* FOther = nullptr;
    std::vector<String> FErrors;
};

TEST_F(kvDateEditTest, ADateOnlyEditorKeepsItsTimeOfDayWhenSaveTimeIsOn) {
    struct Case {
        bool SaveTime;
        const char* Typed;  // "" empties the editor
        TDateTime Stored;   // NullDate: empty
    } cases[] = {
        {true, "date", EncodeDate(2007, 5, 2) + kHalfPastTwo},
        {false, "date", EncodeDate(2007, 5, 2)},
        {true, "", kHalfPastTwo},  // day 0 with the time, not empty
        {false, "", NullDate},
    };
    for (const Case& c : cases) {
        Props()->WriteSaveTime(c.SaveTime);
        FEdit->SetDateValue(EncodeDate(2007, 5, 1) + kHalfPastTwo);
        EXPECT_NEAR(FEdit->SavedTime(), c.SaveTime ? kHalfPastTwo : 0, 1e-9);
        TypeAndLeave(std::string(c.Typed) == "date" ? DateText(EncodeDate(2007, 5, 2)) : String());
        EXPECT_NEAR(Value(), c.Stored, 1e-6) << "save " << c.SaveTime << " typed '" << c.Typed << "'";
    }
    EXPECT_TRUE(FErrors.empty());
    // A program write of a bare date takes the remembered time too.
    Props()->WriteSaveTime(true);
    FEdit->SetDateValue(EncodeDate(2007, 5, 1) + kHalfPastTwo);
    FEdit->SetDateValue(EncodeDate(2008, 1, 1));
    EXPECT_NEAR(Value(), EncodeDate(2008, 1, 1) + kHalfPastTwo, 1e-6);
}

TEST_F(kvDateEditTest, AnUnconvertibleTextIsRefusedOrBecomesTodayOrEmpty) {
    struct Case {
        TDateOnError OnError;
        TkvCalendarKind Kind;
        TDateTime Stored;
        bool Refused;
    } cases[] = {
        {deNoChange, ckDate, EncodeDate(2001, 2, 3), true},
        {deToday, ckDate, EncodeDate(2007, 3, 14), false},
        {deToday, ckDateTime, FixedNow(), false},
        {deNull, ckDate, NullDate, false},
    };
    for (const Case& c : cases) {
        FErrors.clear();
        Props()->WriteSaveTime(false);
        Props()->WriteKind(c.Kind);
        Props()->WriteDateOnError(c.OnError);
        FEdit->SetDateValue(EncodeDate(2001, 2, 3));
        TypeAndLeave("no date");
        EXPECT_NEAR(Value(), c.Stored, 1e-6) << "on error " << c.OnError << " kind " << c.Kind;
        EXPECT_EQ(FErrors.size(), c.Refused ? 1u : 0u);
        if (c.Refused && !FErrors.empty()) EXPECT_EQ(FErrors[0], "Invalid Date");
    }
}

TEST_F(kvDateEditTest, ADateOutsideTheBoundsIsRefused) {
    Props()->WriteMinDate(EncodeDate(2000, 1, 1));
    Props()->WriteMaxDate(EncodeDate(2000, 12, 31));
    FEdit->SetDateValue(EncodeDate(2000, 6, 1));
    TypeAndLeave(DateText(EncodeDate(2001, 1, 1)));
    ASSERT_EQ(FErrors.size(), 1u);
    EXPECT_EQ(Value(), EncodeDate(2000, 6, 1));
    FErrors.clear();
    TypeAndLeave(DateText(EncodeDate(2000, 12, 31)));
    EXPECT_TRUE(FErrors.empty());
    EXPECT_EQ(Value(), EncodeDate(2000, 12, 31));
}

TEST_F(kvDateEditTest, TheKindChoosesDefaultsAndTheDisplayShowsTimeOnlyWhereWanted) {
    EXPECT_EQ(Props()->InputKind(), ikRegExpr);
    EXPECT_EQ(Props()->DateButtons(), DateButtonBit(btnClear) | DateButtonBit(btnToday));
    Props()->WriteKind(ckDateTime);
    EXPECT_EQ(Props()->InputKind(), ikMask);
    EXPECT_EQ(Props()->DateButtons(), DateButtonBit(btnClear) | DateButtonBit(btnNow));
    Props()->WriteInputKind(ikStandard);
    Props()->WriteKind(ckDate);
    EXPECT_EQ(Props()->InputKind(), ikStandard);  // written values stay

    const TDateTime value = EncodeDate(2007, 5, 1) + kHalfPastTwo;
    const Variant v = Variant::FromDate(value);
    EXPECT_EQ(Props()->BuildDisplayText(v, false), DateText(value));
    EXPECT_EQ(Props()->BuildDisplayText(v, true), DateText(value));  // typing shows the time
    Props()->WriteShowTime(false);
    EXPECT_EQ(Props()->BuildDisplayText(v, false), DateText(EncodeDate(2007, 5, 1)));
    EXPECT_EQ(Props()->BuildDisplayText(Variant(Null), true), "");
    EXPECT_THROW(Props()->BuildDisplayText(Variant(String("no date")), false), EConvertError);
    EXPECT_FALSE(Props()->CanFormatValue(Variant(String("no date"))));
    EXPECT_TRUE(Props()->CanFormatValue(Variant(String(DateText(value)))));
}

TEST_F(kvDateEditTest, ThePopupCalendarShowsTheDateAndPicksAnother) {
    FForm.Focus(FEdit);
    FEdit->DropDown();
    Application->ProcessMessages();
    ASSERT_TRUE(FEdit->IsPopupOpen());
    TkvPopupCalendar* calendar = FEdit->PopupCalendar();
    // An empty editor opens on today.
    EXPECT_EQ(calendar->SelectedDate(), EncodeDate(2007, 3, 14));
    EXPECT_EQ(calendar->MonthStart(), EncodeDate(2007, 3, 1));
    EXPECT_TRUE(calendar->TodayBtn()->Visible());
    // A click on a day takes it and closes the popup.
    const TRect cell = calendar->DayCellRect(EncodeDate(2007, 3, 21));
    const LPARAM at = PointToLParam({(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
    SendMessageW(calendar->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(calendar->Handle(), WM_LBUTTONUP, 0, at);
    Application->ProcessMessages();
    EXPECT_FALSE(FEdit->IsPopupOpen());
    EXPECT_EQ(Value(), EncodeDate(2007, 3, 21));
    EXPECT_TRUE(FEdit->ModifiedAfterEnter());
    // Clear empties the editor.
    FEdit->DropDown();
    Application->ProcessMessages();
    ASSERT_TRUE(FEdit->IsPopupOpen());
    EXPECT_EQ(calendar->SelectedDate(), EncodeDate(2007, 3, 21));
    calendar->ClearBtn()->Click();
    Application->ProcessMessages();
    EXPECT_FALSE(FEdit->IsPopupOpen());
    EXPECT_EQ(Value(), NullDate);
    // Escape closes without taking a date.
    FEdit->SetDateValue(EncodeDate(2007, 4, 2));
    FEdit->DropDown();
    Application->ProcessMessages();
    Word escape = VK_ESCAPE;
    calendar->KeyDown(escape, 0);
    Application->ProcessMessages();
    EXPECT_FALSE(FEdit->IsPopupOpen());
    EXPECT_EQ(Value(), EncodeDate(2007, 4, 2));
}

TEST_F(kvDateEditTest, ADayPickedForADateOnlyEditorKeepsTheTimeOfDay) {
    FEdit->SetDateValue(EncodeDate(2007, 3, 14) + kHalfPastTwo);
    FForm.Focus(FEdit);
    FEdit->DropDown();
    Application->ProcessMessages();
    ASSERT_TRUE(FEdit->IsPopupOpen());
    TkvPopupCalendar* calendar = FEdit->PopupCalendar();
    EXPECT_EQ(calendar->SelectedDate(), EncodeDate(2007, 3, 14));  // the whole day is shown
    Word key = VK_RIGHT;
    calendar->KeyDown(key, 0);
    key = VK_RETURN;
    calendar->KeyDown(key, 0);
    Application->ProcessMessages();
    EXPECT_FALSE(FEdit->IsPopupOpen());
    EXPECT_NEAR(Value(), EncodeDate(2007, 3, 15) + kHalfPastTwo, 1e-6);
}

}  // namespace
