// ComCtrls.cpp - the common controls' start-up step and shared helpers.
#include "platform/ui/ComCtrls.h"

#include <cmath>

#include "platform/rtl/Exceptions.h"

const wchar_t* const kRichEditClass = RICHEDIT_CLASSW;

namespace {

HMODULE gRichEditLibrary = nullptr;  // loaded by NeedRichEditLibrary, freed by FinishComCtrls

constexpr DWORD kClasses = ICC_BAR_CLASSES | ICC_PROGRESS_CLASS | ICC_UPDOWN_CLASS | ICC_DATE_CLASSES |
                           ICC_TREEVIEW_CLASSES | ICC_WIN95_CLASSES;

}  // namespace

void StartComCtrls() {
    const INITCOMMONCONTROLSEX init{sizeof(INITCOMMONCONTROLSEX), kClasses};
    if (!InitCommonControlsEx(&init)) throw EOutOfResources("Cannot register the common-control classes");
}

void NeedRichEditLibrary() {
    if (gRichEditLibrary) return;
    gRichEditLibrary = LoadLibraryW(L"riched20.dll");
    if (!gRichEditLibrary) throw EOutOfResources("Cannot load the rich-edit library riched20.dll");
}

void FinishComCtrls() {
    if (gRichEditLibrary) FreeLibrary(gRichEditLibrary);
    gRichEditLibrary = nullptr;
}

void AddComCtrlUnits(TUnitList& units) { units.Add("ComCtrls", &StartComCtrls, &FinishComCtrls); }

SYSTEMTIME DateTimeToSystemTime(TDateTime value) {
    SYSTEMTIME st{};
    Word year, month, day, hour, minute, second, msec;
    DecodeDate(value, year, month, day);
    DecodeTime(value, hour, minute, second, msec);
    st.wYear = year;
    st.wMonth = month;
    st.wDay = day;
    st.wDayOfWeek = static_cast<WORD>(DayOfWeek(value) - 1);
    st.wHour = hour;
    st.wMinute = minute;
    st.wSecond = second;
    st.wMilliseconds = msec;
    return st;
}

TDateTime SystemTimeToDateTime(const SYSTEMTIME& value) {
    const TDateTime date = EncodeDate(value.wYear, value.wMonth, value.wDay);
    const TDateTime time = EncodeTime(value.wHour, value.wMinute, value.wSecond, value.wMilliseconds);
    return date >= 0 ? date + time : date - time;
}
