// Tests of the analog watch and the clock time picker: the face's geometry, clicks that set hours and
// minutes, the keys, the hand animation, the clock from the services, a painted hand; the picker's text,
// mask, fields under the caret, seconds switched off, cancelling and the keys of the open popup.
#include "dropdowns/LxTimePickerDropDown.h"

#include "dropdowns/tests/win/DropDownTestSupport.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"

namespace {

Word HourOf(TDateTime t) {
    Word h, m, s, ms;
    DecodeTime(t, h, m, s, ms);
    return h;
}

Word MinuteOf(TDateTime t) {
    Word h, m, s, ms;
    DecodeTime(t, h, m, s, ms);
    return m;
}

class LxWatchTest : public TDropDownFixture<TLxWatch> {
protected:
    void SetUp() override {
        TDropDownFixture<TLxWatch>::SetUp();
        Control->SetBounds(10, 10, 180, 180);
        Control->SetAnimation(false);
    }
    void Click(Integer x, Integer y) { ClickAt(Control, x, y); }
};

TEST_F(LxWatchTest, FaceGeometry) {
    const TRect face = Control->FaceRect();
    EXPECT_EQ(face.right - face.left, 160);
    EXPECT_EQ(Control->FaceCenter().x, 90);
    EXPECT_EQ(Control->FaceCenter().y, 90);
    EXPECT_DOUBLE_EQ(Control->FaceRadius(), 80);
    EXPECT_EQ(Control->MinuteAtPoint(90, 20), 0) << "straight up";
    EXPECT_EQ(Control->MinuteAtPoint(160, 90), 15);
    EXPECT_EQ(Control->MinuteAtPoint(90, 160), 30);
    EXPECT_EQ(Control->MinuteAtPoint(20, 90), 45);
}

TEST_F(LxWatchTest, ClicksSetHoursInsideAndMinutesOutside) {
    // Around 12 o'clock, on either side of straight up, the hour stays in its half of the day.
    struct HourRow {
        Integer From, X, Hour;
    } hours[] = {{1, 90, 0}, {1, 84, 0}, {1, 96, 0}, {15, 90, 12}, {15, 84, 12}, {15, 96, 12}, {1, 150, 2}, {15, 150, 14}};
    for (const HourRow& row : hours) {
        SCOPED_TRACE(testing::Message() << "from " << row.From << " at x " << row.X);
        Control->SetTime(EncodeTime(Word(row.From), 0, 0, 0));
        Click(row.X, row.X == 150 ? 55 : 30);
        EXPECT_EQ(HourOf(Control->Time()), row.Hour);
    }
    struct Row {
        Integer X, Y, Minute;
    } rows[] = {{178, 90, 15}, {90, 178, 30}, {2, 90, 45}, {90, 2, 0}};
    for (const Row& row : rows) {
        Control->SetTime(EncodeTime(2, 7, 0, 0));
        Click(row.X, row.Y);
        EXPECT_EQ(MinuteOf(Control->Time()), row.Minute) << row.X << "," << row.Y;
    }
}

TEST_F(LxWatchTest, MinuteZeroMovesTheHourOnFromTheSecondHalf) {
    Control->SetTime(EncodeTime(4, 45, 0, 0));
    Control->SetMinute(0);
    EXPECT_EQ(HourOf(Control->Time()), 5);
    Control->SetTime(EncodeTime(4, 15, 0, 0));
    Control->SetMinute(0);
    EXPECT_EQ(HourOf(Control->Time()), 4);
    EXPECT_THROW(Control->SetMinute(60), Exception);
}

TEST_F(LxWatchTest, KeysStepAroundTheHour) {
    Control->SetTime(EncodeTime(7, 59, 0, 0));
    Control->HandleKey(VK_RIGHT);
    EXPECT_EQ(HourOf(Control->Time()), 8);
    EXPECT_EQ(MinuteOf(Control->Time()), 0);
    Control->HandleKey(VK_LEFT);
    EXPECT_EQ(HourOf(Control->Time()), 7);
    EXPECT_EQ(MinuteOf(Control->Time()), 59);
    Control->HandleKey('P');
    EXPECT_EQ(HourOf(Control->Time()), 19);
    Control->HandleKey(VK_HOME);
    EXPECT_EQ(HourOf(Control->Time()), 12);
    Control->SetTime(EncodeTime(23, 0, 0, 0));
    Control->HandleKey(VK_PRIOR);
    EXPECT_EQ(HourOf(Control->Time()), 0);
}

TEST_F(LxWatchTest, AnimationWalksToTheTarget) {
    TEventLog events;
    Control->OnChange = TNotifyEvent::Of<&TEventLog::Change>(&events);
    Control->SetAnimation(true);
    Control->SetTime(EncodeTime(3, 10, 0, 0));
    Control->SetMinute(50);
    EXPECT_EQ(MinuteOf(Control->Time()), 10) << "the move waits for the timer";
    Integer steps = 0;
    while (Control->Animating() && steps < 100) {
        Control->AnimationTick();
        ++steps;
    }
    EXPECT_EQ(MinuteOf(Control->Time()), 50);
    EXPECT_GT(steps, 3) << "in several steps";
    EXPECT_EQ(events.Log, "change;") << "reported once, at the end";

    // A factor below 1 divides nothing by it: the hand still arrives.
    for (Integer factor : {0, -4}) {
        SCOPED_TRACE(factor);
        Control->SetAnimationFactor(factor);
        Control->SetMinute(20);
        for (steps = 0; Control->Animating() && steps < 100; ++steps) Control->AnimationTick();
        EXPECT_EQ(MinuteOf(Control->Time()), 20);
        Control->SetHour(7);
        for (steps = 0; Control->Animating() && steps < 100; ++steps) Control->AnimationTick();
        EXPECT_EQ(HourOf(Control->Time()), 7);
        Control->SetMinute(50);
        for (steps = 0; Control->Animating() && steps < 100; ++steps) Control->AnimationTick();
    }
}

class TFixedClock : public TTestClock {
public:
    TDateTime Now() override { return EncodeDate(2024, 1, 1) + EncodeTime(10, 30, 0, 0); }
};

TEST_F(LxWatchTest, AutoFollowsTheClockWithItsOffset) {
    TFixedClock clock;
    TServicesScope scope(clock);
    Control->Settings()->SetTimeOffset(90);
    Control->Settings()->SetAuto(true);
    EXPECT_EQ(HourOf(Control->CurrentTime()), 12);
    EXPECT_EQ(MinuteOf(Control->CurrentTime()), 0);
    Click(90, 30);
    EXPECT_EQ(HourOf(Control->CurrentTime()), 12) << "input is ignored";
}

TEST_F(LxWatchTest, HourHandIsPainted) {
    Control->Appearance()->SetPointerStyle(psLine);
    Control->Appearance()->SetHourPointer(clRed);
    Control->Appearance()->SetHourPointerSize(6);
    Control->SetTime(EncodeTime(3, 0, 0, 0));
    Control->Repaint();
    HDC dc = GetDC(Control->Handle());
    const COLORREF onHand = GetPixel(dc, 90 + 25, 90);
    ReleaseDC(Control->Handle(), dc);
    EXPECT_EQ(onHand, COLORREF(clRed)) << "3 o'clock points right";
}

class LxTimePickerTest : public TDropDownFixture<TLxTimePickerDropDown> {
protected:
    void SetUp() override {
        TFormatSettings settings = DefaultFormatSettings();
        settings.TimeSeparator = ':';
        FLocale = std::make_unique<TFormatSettingsScope>(settings);
        TDropDownFixture<TLxTimePickerDropDown>::SetUp();
    }
    void TearDown() override {
        TDropDownFixture<TLxTimePickerDropDown>::TearDown();
        FLocale.reset();
    }

private:
    std::unique_ptr<TFormatSettingsScope> FLocale;
};

TEST_F(LxTimePickerTest, TextMaskAndSeconds) {
    TLxTimePickerDropDown* t = Control;
    EXPECT_EQ(t->GetText(), "00:00:00");
    EXPECT_DOUBLE_EQ(t->Time(), 0);
    t->SetTime(EncodeTime(12, 34, 56, 0));
    EXPECT_EQ(t->GetText(), "12:34:56");
    t->SetShowSeconds(false);
    EXPECT_EQ(t->GetText(), "12:34");
    EXPECT_DOUBLE_EQ(t->Time(), EncodeTime(12, 34, 0, 0)) << "the rewritten text is read back";
    t->SetShowSeconds(true);
    EXPECT_EQ(t->GetText(), "12:34:00");
    t->SetShowSeconds(false);
    t->SetEditText("07:05");
    EXPECT_DOUBLE_EQ(t->Time(), EncodeTime(7, 5, 0, 0));
    t->SetEditText(" 8:09");
    EXPECT_DOUBLE_EQ(t->Time(), EncodeTime(7, 5, 0, 0)) << "a blank first hour digit leaves Time";
}

// A whole text with fields past their ranges holds their last values, and the text shows the time held.
TEST_F(LxTimePickerTest, FieldsPastTheirRangesShowTheTimeHeld) {
    TLxTimePickerDropDown* t = Control;
    struct Case {
        bool Seconds;
        const char* Typed;
        const char* Shown;
        TDateTime Time;
    } cases[] = {
        {true, "99:99:99", "23:59:59", EncodeTime(23, 59, 59, 0)},
        {true, "24:00:00", "23:00:00", EncodeTime(23, 0, 0, 0)},
        {true, "12:60:30", "12:59:30", EncodeTime(12, 59, 30, 0)},
        {true, "12:30:75", "12:30:59", EncodeTime(12, 30, 59, 0)},
        {false, "99:99", "23:59", EncodeTime(23, 59, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Typed);
        t->SetShowSeconds(c.Seconds);
        t->SetTime(EncodeTime(1, 2, 3, 0));
        t->SetEditText(c.Typed);
        EXPECT_EQ(t->GetText(), c.Shown);
        EXPECT_DOUBLE_EQ(t->Time(), c.Time);
    }
}

TEST_F(LxTimePickerTest, ArrowsChangeTheFieldUnderTheCaret) {
    TLxTimePickerDropDown* t = Control;
    t->SetEditorEnabled(true);
    TEventLog events;
    t->OnTimeChange = TNotifyEvent::Of<&TEventLog::Change>(&events);
    t->SetSelStart(0);
    PressKey(t, VK_UP);
    EXPECT_EQ(HourOf(t->Time()), 23) << "hour 0 wraps to 23";
    t->SetSelStart(1);
    PressKey(t, VK_DOWN);
    EXPECT_EQ(HourOf(t->Time()), 0);
    t->SetSelStart(4);
    PressKey(t, VK_UP);
    EXPECT_EQ(MinuteOf(t->Time()), 59);
    EXPECT_EQ(events.Log, "change;change;change;");
}

TEST_F(LxTimePickerTest, PopupWatchCancelAndKeys) {
    TLxTimePickerDropDown* t = Control;
    t->Animation = false;
    t->SetTime(EncodeTime(9, 15, 0, 0));
    t->OpenDropDown();
    ASSERT_TRUE(PopupShowing(t));
    EXPECT_DOUBLE_EQ(t->Watch()->Time(), t->Time());
    Word key = VK_PRIOR;
    t->SendKeyDown(t->PopupForm(), key, 0);
    EXPECT_EQ(HourOf(t->Watch()->Time()), 10) << "Page Up moves the watch's hour";
    EXPECT_EQ(t->GetText(), "10:15:00") << "the watch's change shows at once";
    t->CloseDropDown(true);
    EXPECT_EQ(t->GetText(), "09:15:00") << "cancelled: as before";
    EXPECT_EQ(HourOf(t->Time()), 9);
    t->OpenDropDown();
    key = VK_NEXT;
    t->SendKeyDown(t->PopupForm(), key, 0);
    t->CloseDropDown(false);
    EXPECT_EQ(HourOf(t->Time()), 8);
}

}  // namespace
