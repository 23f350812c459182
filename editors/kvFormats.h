// kvFormats.h - the format controller: the one place where the user's regional settings become the
// formats the editors need. It parses the locale's date and time formats into items, derives from them a
// picture mask, a regular-expression mask and the display formats of masked date editors, builds the
// currency display format and reads the first day of the week; when the regional settings change it
// recomputes all of it and tells its listeners. The hidden window that hears the change, and the locale
// query for the first weekday, are the Win32 half's (kvFormats_win.cpp), installed as hooks.
#pragma once

#include <array>
#include <vector>

#include "platform/rtl/System.h"

enum TkvFormatItemKind : Byte {
    fikText,
    fikYear,
    fikMonth,
    fikDay,
    fikHour,
    fikMinute,
    fikSecond,
    fikMSec,
    fikAMPM,
    fikDateSeparator,
    fikTimeSeparator
};
constexpr Integer kFormatItemKindCount = fikTimeSeparator + 1;

struct TkvDateTimeFormatItem {
    TkvFormatItemKind Kind;
    String Data;
};

// A parsed format: every kind but text and the separators occurs at most once; consecutive literal
// characters share one text item.
struct TkvDateTimeFormatInfo {
    std::array<bool, kFormatItemKindCount> Defined{};
    std::vector<TkvDateTimeFormatItem> Items;
};

// Where a character position of formatted text falls.
struct TkvFormatItemPlace {
    TkvFormatItemKind Kind = fikText;
    Integer Start = 0;  // 1-based
    Integer Length = 0;
    Integer AMPMKind = 0;  // GetAMPMKind of an AM/PM item
};

class IkvFormatListener {
public:
    virtual void FormatChanged() = 0;

protected:
    ~IkvFormatListener() = default;
};

// A format listener that also implements this hears that the system clock was set.
class IkvTimeChangeListener {
public:
    virtual void TimeChanged() = 0;

protected:
    ~IkvTimeChangeListener() = default;
};

// Parses a date-time format ("" counts as "c"); a format with an era letter leaves info empty.
void ParseDateTimeFormat(const String& format, TkvDateTimeFormatInfo& info);
// Picture mask, regular expression (date or time rules) and display format of a parsed format.
String BuildStandardMask(const TkvDateTimeFormatInfo& info);
String BuildRegExprMask(const TkvDateTimeFormatInfo& info, bool dateRules);
String BuildMaskDisplayFormat(const TkvDateTimeFormatInfo& info);
String BuildCurrencyDisplayFormat();
String BuildDateInputFormat(const String& shortDateFormat);

class TkvFormatController : public TObject {
    HX_CLASS(TkvFormatController, TObject)
public:
    TkvFormatController();
    ~TkvFormatController() override;

    // Recomputes every format from the format settings in force.
    void ReadLocaleSettings();
    // The list keeps no listener alive; the hidden window exists while the list is not empty.
    virtual void AddListener(IkvFormatListener* listener);
    virtual void RemoveListener(IkvFormatListener* listener);
    Integer ListenerCount() const { return static_cast<Integer>(FListeners.size()); }

    // The regional settings changed (the system half has put the locale's format settings in force when
    // the application wants that): the formats are recomputed and every listener told, in registration order.
    void RegionalSettingsChanged();
    // The system clock was set: every listener that implements IkvTimeChangeListener is told.
    void SystemTimeChanged();

    static Integer GetFormatLength(const TkvDateTimeFormatInfo& info);
    // position is 1-based in formatted text; false below 1, beyond the text or for an empty info.
    static bool FindFormatItemAt(const TkvDateTimeFormatInfo& info, Integer position, TkvFormatItemPlace& place);
    // 0 for "A/P", 1 for "AM/PM" (without case), 2 for anything else (the locale's designators).
    static Integer GetAMPMKind(const String& text);

    const String& CurrencyDisplayFormat() const { return FCurrencyDisplayFormat; }
    const String& DateInputFormat() const { return FDateInputFormat; }
    const String& LocaleDateMask() const { return FLocaleDateMask; }
    const TkvDateTimeFormatInfo& ParsedDateFormat() const { return FParsedDateFormat; }
    const TkvDateTimeFormatInfo& ParsedDateTimeFormat() const { return FParsedDateTimeFormat; }
    const TkvDateTimeFormatInfo& ParsedTimeFormat() const { return FParsedTimeFormat; }
    const String& MaskDateDisplayFormat() const { return FMaskDateDisplayFormat; }
    const String& MaskDateTimeDisplayFormat() const { return FMaskDateTimeDisplayFormat; }
    const String& DateRegExprMask() const { return FDateRegExprMask; }
    const String& DateTimeRegExprMask() const { return FDateTimeRegExprMask; }
    const String& DateStandardMask() const { return FDateStandardMask; }
    const String& DateTimeStandardMask() const { return FDateTimeStandardMask; }
    Byte FirstWeekDay() const { return FFirstWeekDay; }  // 0 = Sunday
    void* Window() const { return FWindow; }

private:
    void BuildDateTimeMasks(bool smartWords);
    Byte ReadFirstWeekDay() const;

    String FCurrencyDisplayFormat, FDateInputFormat, FLocaleDateMask;
    TkvDateTimeFormatInfo FParsedDateFormat, FParsedDateTimeFormat, FParsedTimeFormat;
    std::vector<IkvFormatListener*> FListeners;
    String FMaskDateDisplayFormat, FMaskDateTimeDisplayFormat;
    String FDateRegExprMask, FDateTimeRegExprMask, FDateStandardMask, FDateTimeStandardMask;
    Byte FFirstWeekDay = 0;
    void* FWindow = nullptr;  // the system half's hidden window, made and destroyed through the hooks
};

// The process's controller, created on first use.
TkvFormatController& GetFormatController();

// What the controller needs of the system (the Win32 half installs it; without it there is no window and
// the week starts on Monday, as LOCALE_IFIRSTDAYOFWEEK "0" says).
struct TkvFormatSystem {
    void* (*OpenWindow)(TkvFormatController* controller);
    void (*CloseWindow)(void* window);
    String (*FirstDayOfWeekText)();  // LOCALE_IFIRSTDAYOFWEEK of the thread locale
};
void SetFormatSystem(const TkvFormatSystem* system);

void StartKvFormats();
void FinishKvFormats();
