// Tests of the date editor: the remembered time of day of a date-only editor, what an unconvertible or
// out-of-bounds text becomes, the display texts, and picking a date in the popup calendar.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TextEditTestSupport.h"
#include "editors/controls/kvDateEdit.h"
#include "editors/kvDateUtils.h"
#include "editors/kvFormats.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/ui/Application.h"
#include "tools/testing/KeysDown.h"
#include "tools/testing/PostedInput.h"

namespace {

// 14 March 2007, 10:30.
TDateTime FixedNow() { return EncodeDate(2007, 3, 14) + EncodeTime(10, 30, 0, 0); }

const TDateTime kHalfPastTwo = EncodeTime(14, 30, 0, 0);

class kvDateEditTest : public testing::Test {
public:
    void Raised(TObject*, const Exception& e) { FErrors.push_back(e.Message()); }
    void ValueChanged(TObject*) { ++FChanges; }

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
        FForm.FocusNotingRefusal(FOther, FErrors);
    }
    String DateText(TDateTime d) { return DateTimeToLocaleText(d); }
    TDateTime Value() { return FEdit->GetDateValue(); }

    TShownForm FForm;
    TkvDateEdit* FEdit = nullptr;
    TkvTextEdit* FOther = nullptr;
    std::vector<String> FErrors;
    Integer FChanges = 0;
};

TEST_F(kvDateEditTest, ADateOnlyEditorKeepsItsTimeOfDayWhenSaveTimeIsOn) {
    struct Case {
        bool SaveTime;
        const char* Typed;  // "" empties the editor
        TDateTime Stored;   // NullDate: empty
    } cases[] = {
        {true, "date", EncodeDate(2007, 5, 2) + kHalfPastTwo},
        {false, "date", EncodeDate(2007, 5, 2)},
        {true, "", NullDate},  // emptied is empty: the kept time alone would be a date of day 0
        {false, "", NullDate},
    };
    Props()->WriteInputKind(ikStandard);  // the locale's text typed as it is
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
    Props()->WriteInputKind(ikStandard);  // free text, so that a text that is no date can be typed
    for (const Case& c : cases) {
        FErrors.clear();
        Props()->WriteSaveTime(false);
        Props()->WriteKind(c.Kind);
        Props()->WriteDateOnError(c.OnError);
        FEdit->SetDateValue(EncodeDate(2001, 2, 3));
        TypeAndLeave("no date");
        EXPECT_NEAR(Value(), c.Stored, 1e-6) << "on error " << c.OnError << " kind " << c.Kind;
        EXPECT_EQ(FErrors.size(), c.Refused ? 1u : 0u);
        if (c.Refused && !FErrors.empty()) {
            EXPECT_EQ(FErrors[0], "Invalid Date");
        }
    }
}

TEST_F(kvDateEditTest, ADateOutsideTheBoundsIsRefused) {
    Props()->WriteInputKind(ikStandard);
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

// The time is set in the calendar's time editor and confirmed by OK or by Enter while that editor has the
// focus (the drop-down closes with the time editor focused).
TEST_F(kvDateEditTest, TheDateAndTimeKindTakesItsTimeFromTheCalendarsTimeEditor) {
    Props()->WriteKind(ckDateTime);
    for (bool byEnter : {false, true}) {
        SCOPED_TRACE(byEnter ? "Enter" : "OK");
        FEdit->SetDateValue(EncodeDate(2007, 3, 14) + kHalfPastTwo);
        FForm.Focus(FEdit);
        FEdit->DropDown();
        Application->ProcessMessages();
        ASSERT_TRUE(FEdit->IsPopupOpen());
        TkvPopupCalendar* calendar = FEdit->PopupCalendar();
        TkvTimeEdit* time = calendar->TimeEditor();
        EXPECT_NEAR(time->Time(), kHalfPastTwo, 1e-9);
        // The time editor wears the popup's look like the calendar's buttons.
        for (TkvLookAndFeel* worn : {time->Style()->LookAndFeel(), calendar->OkBtn()->LookAndFeel()})
            EXPECT_EQ(worn->GetMasterLookAndFeel(), FEdit->PopupLookAndFeel());
        time->SetFocus();
        time->SetInnerSelStart(0);
        KeyInto(time, VK_UP);  // the hour
        EXPECT_NEAR(calendar->ClockFace()->Time(), kHalfPastTwo + EncodeTime(1, 0, 0, 0), 1e-9);
        if (byEnter) {  // through the message loop, where the default button answers Enter
            const HWND inner = time->GetInnerEdit()->GetControl()->Handle();
            PostMessageW(inner, WM_KEYDOWN, VK_RETURN, 0);
            PostMessageW(inner, WM_KEYUP, VK_RETURN, 0);
        } else {
            calendar->OkBtn()->Click();
        }
        Application->ProcessMessages();
        EXPECT_FALSE(FEdit->IsPopupOpen());
        EXPECT_NEAR(Value(), EncodeDate(2007, 3, 14) + EncodeTime(15, 30, 0, 0), 1e-6);
    }
}

// Escape in the calendar's time editor first takes back what was typed there; the next one closes the
// drop-down without taking a date.
TEST_F(kvDateEditTest, EscapeInTheCalendarsTimeEditorUndoesTypingBeforeClosing) {
    Props()->WriteKind(ckDateTime);
    FEdit->SetDateValue(EncodeDate(2007, 3, 14) + kHalfPastTwo);
    FForm.Focus(FEdit);
    FEdit->DropDown();
    Application->ProcessMessages();
    ASSERT_TRUE(FEdit->IsPopupOpen());
    TkvTimeEdit* time = FEdit->PopupCalendar()->TimeEditor();
    time->SetFocus();
    time->SetInnerSelStart(0);
    TypeInto(time, "0");
    ASSERT_NEAR(time->Time(), EncodeTime(4, 30, 0, 0), 1e-9);
    ASSERT_TRUE(time->ModifiedAfterEnter());
    const HWND inner = time->GetInnerEdit()->GetControl()->Handle();
    const auto escape = [&] {
        PostMessageW(inner, WM_KEYDOWN, VK_ESCAPE, 0);
        PostMessageW(inner, WM_KEYUP, VK_ESCAPE, 0);
        Application->ProcessMessages();
    };
    escape();
    ASSERT_TRUE(FEdit->IsPopupOpen());
    EXPECT_NEAR(time->Time(), kHalfPastTwo, 1e-9);
    escape();
    EXPECT_FALSE(FEdit->IsPopupOpen());
    EXPECT_NEAR(Value(), EncodeDate(2007, 3, 14) + kHalfPastTwo, 1e-6);
}

// At the first and the last day of the calendar's years every pick in the popup, opened by Alt+Down, keeps
// the date inside them: nothing raises, the editor holds and shows a real date and lets the focus go.
TEST_F(kvDateEditTest, APickAtTheEndsOfTheCalendarsDaysStaysInsideThem) {
    const TDateTime first = EncodeDate(1, 1, 1), last = EncodeDate(9999, 12, 31);
    struct Case {
        TDateTime From;
        Word Key;  // then Enter; 0: a click on the cell Offset days from From
        TShiftState Shift;
        Integer Offset;
        TDateTime Stored;
    } cases[] = {
        {last, VK_NEXT, 0, 0, last},
        {last, VK_RIGHT, 0, 0, last},
        {last, VK_END, 0, 0, last},
        {last, VK_END, ShiftBit(ssCtrl), 0, last},
        {last - 2, VK_DOWN, 0, 0, last},
        {first, VK_PRIOR, 0, 0, first},
        {first, VK_LEFT, 0, 0, first},
        {first, VK_HOME, 0, 0, first},
        {first + 3, VK_UP, 0, 0, first},
        {last, 0, 0, 1, last},
        {first, 0, 0, -1, first},
    };
    Props()->WriteInputKind(ikStandard);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.From << " key " << c.Key << " offset " << c.Offset);
        FErrors.clear();
        FEdit->SetDateValue(c.From);
        FForm.Focus(FEdit);
        KeyInto(FEdit, VK_DOWN, ShiftBit(ssAlt));
        Application->ProcessMessages();
        ASSERT_TRUE(FEdit->IsPopupOpen());
        TkvPopupCalendar* calendar = FEdit->PopupCalendar();
        if (c.Key != 0) {
            // Posted as the system would: Enter closes the popup and takes the calendar's window with it.
            const HWND window = calendar->Handle();
            const TKeysDown held(c.Shift);
            for (Word key : {c.Key, Word(VK_RETURN)}) {
                PostMessageW(window, WM_KEYDOWN, key, 0);
                PostMessageW(window, WM_KEYUP, key, 0);
            }
            Application->ProcessMessages();
        } else {
            const TRect cell = calendar->DayCellRect(c.From + c.Offset);
            const LPARAM at = PointToLParam({(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
            SendMessageW(calendar->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
            SendMessageW(calendar->Handle(), WM_LBUTTONUP, 0, at);
        }
        Application->ProcessMessages();
        EXPECT_FALSE(FEdit->IsPopupOpen());
        EXPECT_EQ(Value(), c.Stored);
        String shown;
        FEdit->GetDisplayText(shown);
        EXPECT_EQ(shown, DateText(c.Stored));
        FForm.FocusNotingRefusal(FOther, FErrors);
        EXPECT_TRUE(FOther->Focused());
        EXPECT_TRUE(FErrors.empty()) << (FErrors.empty() ? String() : FErrors[0]);
    }
}

// Browsing the popup calendar chooses nothing: only Enter or a click on a day takes its day; Escape, Alt+Up, F4,
// a click outside and the focus moved elsewhere leave the date the editor held, its text and no change event.
TEST_F(kvDateEditTest, BrowsingTheCalendarChoosesNothingUntilADayIsPicked) {
    const TDateTime held = EncodeDate(2025, 6, 15);
    struct TBrowse {
        const char* Name;
        std::vector<Word> Keys;
        TDateTime Shown;
    } browses[] = {
        {"next month", {VK_NEXT}, EncodeDate(2025, 7, 15)},
        {"selection moved", {VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT}, EncodeDate(2025, 6, 20)},
        {"nothing", {}, held},
    };
    struct TClose {
        const char* Name;
        std::function<void(TkvPopupCalendar*)> Do;
        bool Picks;
    };
    const auto post = [](Word key, TShiftState shift = 0) { PostedKey(key, shift); };
    const TClose closes[] = {
        {"Escape", [&](TkvPopupCalendar*) { post(VK_ESCAPE); }, false},
        {"Enter", [&](TkvPopupCalendar*) { post(VK_RETURN); }, true},
        {"a click on a day",
         [](TkvPopupCalendar* c) {
             const TRect cell = c->DayCellRect(c->SelectedDate());
             PostedClick(c->ClientToScreen({(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2}));
         },
         true},
        {"Alt+Up", [&](TkvPopupCalendar*) { post(VK_UP, ShiftBit(ssAlt)); }, false},
        {"F4", [&](TkvPopupCalendar*) { post(VK_F4); }, false},
        {"a click outside", [&](TkvPopupCalendar*) { PostedClick(FOther->ClientToScreen({5, 5})); }, false},
        {"the focus moved", [&](TkvPopupCalendar*) { FOther->SetFocus(); }, false},
    };
    Props()->WriteInputKind(ikStandard);
    Props()->OnEditValueChanged = TNotifyEvent::Of<&kvDateEditTest::ValueChanged>(this);
    for (const TBrowse& browse : browses)
        for (const TClose& close : closes) {
            SCOPED_TRACE(String(browse.Name) + ", " + close.Name);
            FEdit->SetDateValue(held);
            FForm.Focus(FEdit);
            PostedKey(VK_DOWN, ShiftBit(ssAlt));
            ASSERT_TRUE(FEdit->IsPopupOpen());
            for (Word key : browse.Keys) PostedKey(key);
            EXPECT_EQ(FEdit->PopupCalendar()->SelectedDate(), browse.Shown);
            FChanges = 0;
            close.Do(FEdit->PopupCalendar());
            Application->ProcessMessages();
            EXPECT_FALSE(FEdit->IsPopupOpen());
            const TDateTime expected = close.Picks ? browse.Shown : held;
            EXPECT_EQ(Value(), expected);
            String shown;
            FEdit->GetDisplayText(shown);
            EXPECT_EQ(shown, DateText(expected));
            EXPECT_EQ(FChanges, expected != held ? 1 : 0);
        }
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

// --- Masks ---

TFormatSettings MaskSettings(const String& timeFormat = "H:mm:ss") {
    TFormatSettings fs = DefaultFormatSettings();
    fs.ShortDateFormat = "yyyy-M-d";
    fs.DateSeparator = '-';
    fs.LongTimeFormat = timeFormat;
    fs.TimeSeparator = ':';
    fs.TimeAMString = "AM";
    fs.TimePMString = "PM";
    return fs;
}

// A date editor under a locale of its own; the format controller's masks are rebuilt for it.
class kvDateEditMaskTest : public kvDateEditTest {
protected:
    kvDateEditMaskTest() { GetFormatController().RegionalSettingsChanged(); }
    ~kvDateEditMaskTest() override {
        FScope.reset();
        GetFormatController().RegionalSettingsChanged();
    }
    void UseLocale(const TFormatSettings& settings) {
        FScope.reset();
        FScope = std::make_unique<TFormatSettingsScope>(settings);
        GetFormatController().RegionalSettingsChanged();
    }
    String Text() {
        String text;
        FEdit->GetDisplayText(text);
        return text;
    }
    // Types into the editor, focused on a value, from a 0-based position.
    void TypeAt(TDateTime value, Integer position, const String& chars) {
        FEdit->SetDateValue(value);
        FForm.Focus(FEdit);
        FEdit->SetInnerSelStart(position);
        TypeInto(FEdit, chars);
    }

    std::unique_ptr<TFormatSettingsScope> FScope{std::make_unique<TFormatSettingsScope>(MaskSettings())};
};

TEST_F(kvDateEditMaskTest, TheInputKindChoosesTheMaskAndALocaleChangeRenewsIt) {
    const TkvFormatController& controller = GetFormatController();
    struct TCase {
        TkvCalendarKind Kind;
        TkvInputKind Input;
        TkvEditMaskKind MaskKind;
        String Mask;
    };
    const TCase cases[] = {
        {ckDate, ikMask, emkStandard, controller.DateStandardMask()},
        {ckDate, ikRegExpr, emkRegExprEx, controller.DateRegExprMask()},
        {ckDateTime, ikMask, emkStandard, controller.DateTimeStandardMask()},
        {ckDateTime, ikRegExpr, emkRegExprEx, controller.DateTimeRegExprMask()},
        {ckDate, ikStandard, emkRegExprEx, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Kind) + "/" + std::to_string(c.Input));
        Props()->WriteKind(c.Kind);
        Props()->WriteInputKind(c.Input);
        EXPECT_EQ(Props()->EffectiveEditMask(), c.Mask);
        if (!c.Mask.empty()) {
            EXPECT_EQ(Props()->MaskKind(), c.MaskKind);
        }
    }
    EXPECT_EQ(controller.DateStandardMask(), "!9999\\-99\\-99;1; ");
    Props()->WriteKind(ckDate);
    Props()->WriteInputKind(ikMask);
    TFormatSettings dotted = MaskSettings();
    dotted.ShortDateFormat = "d.M.yyyy";
    dotted.DateSeparator = '.';
    UseLocale(dotted);
    EXPECT_EQ(Props()->EffectiveEditMask(), "!99\\.99\\.9999;1; ");
}

TEST_F(kvDateEditMaskTest, ADateIsTypedIntoThePictureMaskSectionBySection) {
    Props()->WriteInputKind(ikMask);
    TypeAt(NullDate, 0, "20070503");
    EXPECT_EQ(Text(), "2007-05-03");
    FForm.Focus(FOther);
    EXPECT_TRUE(FErrors.empty());
    EXPECT_EQ(Value(), EncodeDate(2007, 5, 3));
    // Only blanks and literals left: the editor is empty, not in error.
    FForm.Focus(FEdit);
    FEdit->SelectAll();
    KeyInto(FEdit, VK_DELETE);
    FForm.Focus(FOther);
    EXPECT_TRUE(FErrors.empty());
    EXPECT_EQ(Value(), NullDate);
}

// The time of a masked date-and-time text: "2007-05-03 10:20:30", the hour at 11, minutes at 14.
TEST_F(kvDateEditMaskTest, TheTimeOfAMaskedDateAndTimeTypesLikeAClock) {
    Props()->WriteKind(ckDateTime);
    const TDateTime value = EncodeDate(2007, 5, 3) + EncodeTime(10, 20, 30, 0);
    struct TCase {
        Integer Position;
        const char* Typed;
        const char* Time;
    };
    const TCase cases[] = {
        {11, "7", "07:20:30"},                           // above the first digit of 23: it goes second
        {11, "23", "23:20:30"}, {11, "25", "05:20:30"},  // 20, then 25 is out of range: 05
        {11, "0", "00:20:30"},  {11, "3", "03:20:30"},  {14, "7", "10:07:30"}, {17, "59", "10:20:59"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Typed);
        TypeAt(value, c.Position, c.Typed);
        EXPECT_EQ(Text().substr(11), c.Time);
    }
    // Deleting a digit of the time leaves a zero.
    TypeAt(value, 11, "");
    KeyInto(FEdit, VK_DELETE);
    EXPECT_EQ(Text().substr(11), "00:20:30");
}

TEST_F(kvDateEditMaskTest, TwelveHourSectionsRefuseZeroHoursAndTakeTheirDesignatorByTyping) {
    UseLocale(MaskSettings("h:mm:ss AMPM"));
    Props()->WriteKind(ckDateTime);
    const TDateTime value = EncodeDate(2007, 5, 3) + EncodeTime(1, 20, 30, 0);
    TypeAt(value, 12, "0");  // 00 o'clock does not exist
    EXPECT_EQ(Text().substr(11), "01:20:30 AM");
    TypeAt(EncodeDate(2007, 5, 3) + EncodeTime(10, 20, 30, 0), 11, "0");  // a leading zero pushes the 1 along
    EXPECT_EQ(Text().substr(11), "01:20:30 AM");
    TypeAt(value, 20, "p");
    EXPECT_EQ(Text().substr(11), "01:20:30 PM");
    EXPECT_EQ(FEdit->InnerSelStart(), 22);
    TypeAt(value, 20, "x");
    EXPECT_EQ(Text().substr(11), "01:20:30 AM");
    TypeAt(value, 21, "m");  // after the differing character only what is there passes
    EXPECT_EQ(Text().substr(11), "01:20:30 AM");
    FForm.Focus(FOther);
    EXPECT_NEAR(Value(), value, 1e-6);
}

TEST_F(kvDateEditMaskTest, TheRegularExpressionTakesSmartWords) {
    Props()->WriteInputKind(ikRegExpr);
    TypeAt(NullDate, 0, "tomorrow+2");
    FForm.Focus(FOther);
    EXPECT_TRUE(FErrors.empty());
    EXPECT_EQ(Value(), EncodeDate(2007, 3, 17));
}

TEST_F(kvDateEditMaskTest, AMonthNameWithAQuoteStaysOneWordOfTheMask) {
    TFormatSettings quoted = MaskSettings();
    quoted.ShortDateFormat = "MMM d yyyy";
    quoted.DateSeparator = ' ';
    for (Integer m = 0; m < 12; ++m)
        quoted.ShortMonthNames[size_t(m)] = "m" + std::to_string(m + 1);
    quoted.ShortMonthNames[0] = "ja'n";
    UseLocale(quoted);
    EXPECT_NO_THROW(Props()->WriteInputKind(ikRegExpr));
    EXPECT_NE(Props()->EffectiveEditMask().find("'ja''n'"), String::npos);
    TypeAt(NullDate, 0, "ja'n");
    EXPECT_EQ(Text().substr(0, 4), "ja'n");
}

}  // namespace
