// DatePickerDriver.h - a date picker of the system's driven as its user drives it, every message through the
// thread's queue: a click on a field of the date, keys (with Ctrl or Alt held) and typed digits, the wheel, its
// calendar opened by a click on the arrow, and in the calendar clicks on the title's arrows and on the cells of
// the days past an end of the range.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "platform/rtl/DateTime.h"
#include "platform/ui/Application.h"
#include "platform/ui/DateTimeControls.h"
#include "tools/testing/KeysDown.h"

class TDatePickerDriver {
public:
    // The fields are found once, with the picker's value in the middle of a year and no limits set.
    explicit TDatePickerDriver(TDateTimePicker* picker) : FPicker(picker) { FindFields(); }

    static void Pump() { Application->ProcessMessages(); }
    static void Post(HWND window, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) {
        PostMessageW(window, msg, wParam, lParam);
        Pump();
    }
    // Both before the pump: the system's controls wait for the release inside their press handling.
    static void Click(HWND window, POINT point) {
        PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
        PostMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
        Pump();
    }
    // A key pressed and released with the shift keys of shift held; with Alt, as a system key.
    static void Key(HWND window, WORD key, TShiftState shift = 0) {
        const TKeysDown held(shift);
        const bool alt = shift & ShiftBit(ssAlt);
        Post(window, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, key, alt ? 1 << 29 : 0);
        Post(window, alt ? WM_SYSKEYUP : WM_KEYUP, key, (alt ? 1 << 29 : 0) | 0xC0000000);
    }
    static void Wheel(HWND window, int clicks) {
        RECT r{};
        GetWindowRect(window, &r);
        Post(window, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA * clicks), MAKELPARAM(r.left + 5, r.top + 5));
    }

    // Field 0, 1 or 2: the year, the month and the day.
    void ClickField(int field) { Click(FPicker->Handle(), FFields[field]); }
    void TypeInField(int field, const char* digits) {
        ClickField(field);
        for (const char* c = digits; *c; ++c)
            Post(FPicker->Handle(), WM_CHAR, WPARAM(Byte(*c)));
        Key(FPicker->Handle(), VK_RIGHT);
    }

    // The calendar, opened by a click on the arrow; null when it did not show.
    HWND OpenCalendar() {
        Click(FPicker->Handle(),
              POINT{FPicker->ClientWidth() - GetSystemMetrics(SM_CXVSCROLL) / 2, FPicker->ClientHeight() / 2});
        const HWND calendar = Calendar();
        return calendar && IsWindowVisible(calendar) ? calendar : nullptr;
    }
    HWND Calendar() const { return HWND(SendMessageW(FPicker->Handle(), DTM_GETMONTHCAL, 0, 0)); }
    // A client point of the calendar where its hit test answers what want accepts; (-1, -1) when none does.
    static POINT FindInCalendar(HWND calendar, const std::function<bool(UINT, const SYSTEMTIME&)>& want) {
        RECT client{};
        GetClientRect(calendar, &client);
        for (LONG y = 0; y < client.bottom; y += 2)
            for (LONG x = 0; x < client.right; x += 2) {
                MCHITTESTINFO info{};
                info.cbSize = MCHITTESTINFO_V1_SIZE;
                info.pt = POINT{x, y};
                if (want(UINT(SendMessageW(calendar, MCM_HITTEST, 0, LPARAM(&info))), info.st)) return info.pt;
            }
        return POINT{-1, -1};
    }
    // The title's arrow toward later months (forward) or earlier ones.
    static POINT TitleArrow(HWND calendar, bool forward) {
        const UINT arrow = forward ? MCHT_TITLEBTNNEXT : MCHT_TITLEBTNPREV;
        return FindInCalendar(calendar, [arrow](UINT hit, const SYSTEMTIME&) { return hit == arrow; });
    }
    // A cell of a day of the next month (forward) or of the previous one.
    static POINT OtherMonthDay(HWND calendar, bool forward) {
        const UINT cell = forward ? MCHT_CALENDARDATENEXT : MCHT_CALENDARDATEPREV;
        return FindInCalendar(calendar, [cell](UINT hit, const SYSTEMTIME&) { return hit == cell; });
    }

private:
    // Clicks along the date's text and counts the part under each point up; the first point that moves each
    // part is that part's field.
    void FindFields() {
        const TDateTime start = EncodeDate(2024, 6, 15);
        bool found[3] = {false, false, false};
        for (LONG x = 2; x < FPicker->ClientWidth() - GetSystemMetrics(SM_CXVSCROLL); x += 3) {
            FPicker->SetDate(start);
            Click(FPicker->Handle(), POINT{x, FPicker->ClientHeight() / 2});
            Key(FPicker->Handle(), VK_UP);
            Word y, m, d;
            DecodeDate(FPicker->Date(), y, m, d);
            const int field = y != 2024 ? 0 : m != 6 ? 1 : d != 15 ? 2 : -1;
            if (field < 0 || found[field]) continue;
            found[field] = true;
            FFields[field] = POINT{x, FPicker->ClientHeight() / 2};
        }
        FPicker->SetDate(start);
        EXPECT_TRUE(found[0] && found[1] && found[2]) << "every field of the date found";
    }

    TDateTimePicker* FPicker;
    std::array<POINT, 3> FFields{};
};
