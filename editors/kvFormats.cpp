// kvFormats.cpp - parsing the locale's date and time formats, the masks and display formats derived from
// them, the currency display format, and the controller that keeps them and tells its listeners.
#include "editors/kvFormats.h"

#include <algorithm>

#include "editors/kvDateUtils.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/SysUtils.h"

namespace {

// --- Parsing ---
// A scan walks the format text; "ddddd", "t", "tt" and "c" scan the locale's formats in place, one level
// deeper. Scans nest at most two levels: a third adds nothing.

struct TScan {
    TkvDateTimeFormatInfo& Info;
    bool HourWithAMPM = false;  // the scan that produced the hour also met an AM/PM item
};

bool IsUpperLetter(char c) { return c >= 'A' && c <= 'Z'; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

void AddText(TkvDateTimeFormatInfo& info, const String& text) {
    if (!info.Items.empty() && info.Items.back().Kind == fikText)
        info.Items.back().Data += text;
    else
        info.Items.push_back({fikText, text});
}

void AddItem(TkvDateTimeFormatInfo& info, TkvFormatItemKind kind, const String& data) {
    bool unique = kind != fikText && kind != fikDateSeparator && kind != fikTimeSeparator;
    if (unique && info.Defined[kind]) return;
    info.Defined[kind] = true;
    info.Items.push_back({kind, data});
}

bool StartsWithText(const String& text, size_t at, const char* word) {
    size_t length = std::char_traits<char>::length(word);
    return at + length <= text.size() && SameText(text.substr(at, length), word);
}

// Scans one level of format text; false when the format cannot be parsed (an era letter). metAMPM
// reports to the enclosing scan that an AM/PM item was met.
bool ScanFormat(TScan& scan, const String& text, Integer level, bool& metAMPM);

bool ScanFormat(TScan& scan, const String& text, Integer level, bool& metAMPM) {
    if (level >= 2) return true;
    const TFormatSettings& fs = FormatSettings();
    TkvDateTimeFormatInfo& info = scan.Info;
    bool producedHour = false, sawAMPM = false;
    char previous = ' ';
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (IsLeadByte(static_cast<Byte>(c)) && i + 1 < text.size()) {
            AddText(info, text.substr(i, 2));
            i += 2;
            continue;
        }
        size_t run = 1;
        while (i + run < text.size() && text[i + run] == c)
            ++run;
        char letter = Upper(c);
        if (IsUpperLetter(letter)) {
            if (letter == 'M' && previous == 'H') letter = 'N';
            previous = letter;
        }
        size_t consumed = run;
        bool ok = true;
        switch (letter) {
            case 'Y':
            case 'E':
                AddItem(info, fikYear, run <= 2 ? "YY" : "YYYY");
                break;
            case 'M':
                AddItem(info, fikMonth, String(std::min<size_t>(run, 4), 'M'));
                break;
            case 'N':
                AddItem(info, fikMinute, String(std::min<size_t>(run, 2), 'N'));
                break;
            case 'D':
                if (run <= 4)
                    AddItem(info, fikDay, String(run, 'D'));
                else
                    ok = ScanFormat(scan, run == 5 ? fs.ShortDateFormat : fs.LongDateFormat, level + 1, sawAMPM);
                break;
            case 'H':
                if (!info.Defined[fikHour]) producedHour = true;
                AddItem(info, fikHour, String(std::min<size_t>(run, 2), 'H'));
                break;
            case 'S':
                AddItem(info, fikSecond, String(std::min<size_t>(run, 2), 'S'));
                break;
            case 'Z':
                AddItem(info, fikMSec, String(std::min<size_t>(run, 3), 'Z'));
                break;
            case 'T':
                ok = ScanFormat(scan, run == 1 ? fs.ShortTimeFormat : fs.LongTimeFormat, level + 1, sawAMPM);
                break;
            case 'C':
                ok = ScanFormat(scan, fs.ShortDateFormat, level + 1, sawAMPM);
                if (ok) AddText(info, " ");
                ok = ok && ScanFormat(scan, fs.LongTimeFormat, level + 1, sawAMPM);
                break;
            case 'G':
                ok = false;
                break;
            case 'A':
                if (StartsWithText(text, i, "AM/PM")) {
                    AddItem(info, fikAMPM, text.substr(i, 5)), sawAMPM = true, consumed = 5;
                } else if (StartsWithText(text, i, "A/P")) {
                    AddItem(info, fikAMPM, text.substr(i, 3)), sawAMPM = true, consumed = 3;
                } else if (StartsWithText(text, i, "AMPM")) {
                    AddItem(info, fikAMPM, "AMPM"), sawAMPM = true, consumed = 4;
                } else if (StartsWithText(text, i, "AAAA")) {
                    AddItem(info, fikDay, "DDDD"), consumed = 4;
                } else if (StartsWithText(text, i, "AAA")) {
                    AddItem(info, fikDay, "DDD"), consumed = 3;
                } else {
                    AddText(info, String(1, c)), consumed = 1;
                }
                break;
            case '/':
                AddItem(info, fikDateSeparator, ""), consumed = 1;
                break;
            case ':':
                AddItem(info, fikTimeSeparator, ""), consumed = 1;
                break;
            case '"':
            case '\'': {
                size_t close = text.find(c, i + 1);
                size_t end = close == String::npos ? text.size() : close;
                if (end > i + 1) AddText(info, text.substr(i + 1, end - i - 1));
                consumed = (close == String::npos ? end : close + 1) - i;
                break;
            }
            default:
                AddText(info, String(1, c)), consumed = 1;
                break;
        }
        if (!ok) return false;
        i += consumed;
    }
    if (producedHour) scan.HourWithAMPM = sawAMPM;
    metAMPM = metAMPM || sawAMPM;
    return true;
}

Integer AMPMLength(const String& data) {
    Integer kind = TkvFormatController::GetAMPMKind(data);
    if (kind == 0) return 1;
    if (kind == 1) return 2;
    const TFormatSettings& fs = FormatSettings();
    return static_cast<Integer>(std::max(fs.TimeAMString.size(), fs.TimePMString.size()));
}

Integer GetFormatItemLength(const TkvDateTimeFormatItem& item) {
    switch (item.Kind) {
        case fikText:
            return static_cast<Integer>(item.Data.size());
        case fikYear:
            return item.Data == "YY" ? 2 : 4;
        case fikMonth:
        case fikDay:
            return item.Data.size() >= 3 ? 3 : 2;
        case fikHour:
        case fikMinute:
        case fikSecond:
            return 2;
        case fikMSec:
            return 0;
        case fikAMPM:
            return AMPMLength(item.Data);
        default:
            return 1;
    }
}

// Each character of text, a double-byte one whole, after a backslash.
String EscapeForMask(const String& text) {
    String result;
    for (size_t i = 0; i < text.size(); ++i) {
        result += '\\';
        result += text[i];
        if (IsLeadByte(static_cast<Byte>(text[i])) && i + 1 < text.size()) result += text[++i];
    }
    return result;
}

String RegExprSeparator(char separator) {
    if (separator == '\0') return String();
    if (separator == ' ') return "' '";
    return String("\\") + separator;
}

String MonthNamesRegExpr(bool longNames) {
    const TFormatSettings& fs = FormatSettings();
    const auto& names = longNames ? fs.LongMonthNames : fs.ShortMonthNames;
    String result = "((0?[1-9]|1[012])|(";
    for (size_t m = 0; m < names.size(); ++m)
        result += (m ? "|" : "") + QuoteMaskText(names[m]);
    return result + "))";
}

String AMPMRegExpr(const String& data) {
    Integer kind = TkvFormatController::GetAMPMKind(data);
    const TFormatSettings& fs = FormatSettings();
    String alternatives = kind == 0   ? "A|P"
                          : kind == 1 ? "AM|PM"
                                      : QuoteMaskText(fs.TimeAMString) + "|" + QuoteMaskText(fs.TimePMString);
    return "(" + alternatives + ")?";
}

String DateRule(const TkvDateTimeFormatItem& item) {
    switch (item.Kind) {
        case fikText:
            return QuoteMaskText(item.Data);
        case fikYear:
            return item.Data == "YY" ? "\\d\\d" : "\\d\\d\\d\\d";
        case fikMonth:
            return MonthNamesRegExpr(item.Data == "MMMM");
        case fikDay:
            return "([012]?[1-9]|[123]0|31)";
        case fikDateSeparator:
            return RegExprSeparator(FormatSettings().DateSeparator);
        default:
            return String();
    }
}

String TimeRule(const TkvDateTimeFormatItem& item) {
    switch (item.Kind) {
        case fikText:
            return QuoteMaskText(item.Data);
        case fikHour:
            return item.Data.rfind("12", 0) == 0 ? "(0?[1-9]|1[012])" : "([01]?\\d|2[0-3])";
        case fikMinute:
        case fikSecond:
            return "[0-5]?\\d";
        case fikAMPM:
            return AMPMRegExpr(item.Data);
        case fikTimeSeparator:
            return RegExprSeparator(FormatSettings().TimeSeparator);
        default:
            return String();
    }
}

String QuoteSymbolSeparators(const String& symbol) {
    String result;
    for (char c : symbol) {
        if (c == ',' || c == '.')
            result += String("'") + c + "'";
        else
            result += c;
    }
    return result;
}

String NegativeCurrencyPattern(Integer code, const String& s, const String& n) {
    switch (code) {
        case 0:
            return "(" + s + n + ")";
        case 1:
            return "-" + s + n;
        case 2:
            return s + "-" + n;
        case 3:
            return s + n + "-";
        case 4:
            return "(" + n + s + ")";
        case 5:
            return "-" + n + s;
        case 6:
            return n + "-" + s;
        case 7:
            return n + s + "-";
        case 8:
            return "-" + n + " " + s;
        case 9:
            return "-" + s + " " + n;
        case 10:
            return n + " " + s + "-";
        case 11:
            return s + " " + n + "-";
        case 12:
            return s + " " + "-" + n;
        case 13:
            return n + "-" + " " + s;
        case 14:
            return "(" + s + " " + n + ")";
        case 15:
            return "(" + n + " " + s + ")";
        default:
            return String();
    }
}

TkvFormatController* gController = nullptr;
const TkvFormatSystem* gSystem = nullptr;
Integer gFormatsStartCount = 0;

}  // namespace

void ParseDateTimeFormat(const String& format, TkvDateTimeFormatInfo& info) {
    info = TkvDateTimeFormatInfo();
    TScan scan{info};
    bool metAMPM = false;
    if (!ScanFormat(scan, format.empty() ? String("C") : format, 0, metAMPM)) {
        info = TkvDateTimeFormatInfo();
        return;
    }
    auto hour = std::find_if(info.Items.begin(), info.Items.end(), [](auto& item) { return item.Kind == fikHour; });
    if (hour != info.Items.end()) {
        hour->Data = (scan.HourWithAMPM ? "12" : "24") + hour->Data;
        return;
    }
    if (!info.Defined[fikAMPM]) return;
    std::erase_if(info.Items, [](auto& item) { return item.Kind == fikAMPM; });
    info.Defined[fikAMPM] = false;
}

String BuildStandardMask(const TkvDateTimeFormatInfo& info) {
    if (info.Items.empty()) return String();
    String mask = "!";
    for (const auto& item : info.Items) {
        switch (item.Kind) {
            case fikText:
                mask += EscapeForMask(item.Data);
                break;
            case fikYear:
                mask += item.Data == "YY" ? "99" : "9999";
                break;
            case fikMonth:
            case fikDay:
                mask += item.Data.size() >= 3 ? "lll" : "99";
                break;
            case fikHour:
            case fikMinute:
            case fikSecond:
                mask += "99";
                break;
            case fikMSec:
                break;
            case fikAMPM:
                mask += String(static_cast<size_t>(AMPMLength(item.Data)), 'c');
                break;
            case fikDateSeparator:
                mask += "/";
                break;
            case fikTimeSeparator:
                mask += ":";
                break;
        }
    }
    return mask + ";1; ";
}

String BuildRegExprMask(const TkvDateTimeFormatInfo& info, bool dateRules) {
    String result;
    for (const auto& item : info.Items)
        result += dateRules ? DateRule(item) : TimeRule(item);
    return result;
}

String BuildMaskDisplayFormat(const TkvDateTimeFormatInfo& info) {
    String result;
    for (const auto& item : info.Items) {
        switch (item.Kind) {
            // A literal holding a quote goes in double quotes: the format has no escape inside quotes.
            case fikText:
                result += (item.Data.find('\'') == String::npos ? "'" + item.Data + "'" : "\"" + item.Data + "\"");
                break;
            case fikYear:
            case fikAMPM:
                result += LowerCase(item.Data);
                break;
            case fikMonth:
                result += item.Data.size() >= 3 ? "mmm" : "mm";
                break;
            case fikDay:
                result += item.Data.size() >= 3 ? "ddd" : "dd";
                break;
            case fikHour:
                result += "hh";
                break;
            case fikMinute:
                result += "nn";
                break;
            case fikSecond:
                result += "ss";
                break;
            case fikMSec:
                break;
            case fikDateSeparator:
                result += "/";
                break;
            case fikTimeSeparator:
                result += ":";
                break;
        }
    }
    return result;
}

String BuildCurrencyDisplayFormat() {
    const TFormatSettings& fs = FormatSettings();
    String number = ",0." + String(fs.CurrencyDecimals, '0');
    String symbol = QuoteSymbolSeparators(fs.CurrencyString);
    String positive;
    if (!symbol.empty()) {
        switch (fs.CurrencyFormat) {
            case 0:
                positive = symbol + number;
                break;
            case 1:
                positive = number + symbol;
                break;
            case 2:
                positive = symbol + " " + number;
                break;
            case 3:
                positive = number + " " + symbol;
                break;
            default:
                break;
        }
    }
    return positive + ";" + NegativeCurrencyPattern(fs.NegCurrFormat, symbol, number);
}

String BuildDateInputFormat(const String& format) {
    String result;
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        result += c;
        bool lone =
            (c == 'd' || c == 'M') && (i == 0 || format[i - 1] != c) && (i + 1 == format.size() || format[i + 1] != c);
        if (lone) result += c;
    }
    return result;
}

// --- TkvFormatController ---

HX_CLASS_IMPL(TkvFormatController)

TkvFormatController::TkvFormatController() {
    if (!gController) gController = this;
    ReadLocaleSettings();
}

TkvFormatController::~TkvFormatController() {
    if (FWindow && gSystem) gSystem->CloseWindow(FWindow);
    if (gController == this) gController = nullptr;
}

void TkvFormatController::ReadLocaleSettings() {
    FCurrencyDisplayFormat = BuildCurrencyDisplayFormat();
    FFirstWeekDay = ReadFirstWeekDay();
    BuildDateTimeMasks(true);
    FDateInputFormat = BuildDateInputFormat(FormatSettings().ShortDateFormat);
}

void TkvFormatController::BuildDateTimeMasks(bool smartWords) {
    const TFormatSettings& fs = FormatSettings();
    ParseDateTimeFormat(fs.ShortDateFormat, FParsedDateFormat);
    ParseDateTimeFormat(fs.LongTimeFormat, FParsedTimeFormat);
    ParseDateTimeFormat(fs.ShortDateFormat + " " + fs.LongTimeFormat, FParsedDateTimeFormat);
    FLocaleDateMask = FDateStandardMask = BuildStandardMask(FParsedDateFormat);
    FDateRegExprMask = BuildRegExprMask(FParsedDateFormat, true);
    if (smartWords) BuildSmartInputRegExpr(FDateRegExprMask, false);
    FDateTimeRegExprMask =
        BuildRegExprMask(FParsedDateFormat, true) + "' '(" + BuildRegExprMask(FParsedTimeFormat, false) + ")?";
    if (smartWords) BuildSmartInputRegExpr(FDateTimeRegExprMask, true);
    FDateTimeStandardMask = BuildStandardMask(FParsedDateTimeFormat);
    FMaskDateDisplayFormat = BuildMaskDisplayFormat(FParsedDateFormat);
    FMaskDateTimeDisplayFormat = BuildMaskDisplayFormat(FParsedDateTimeFormat);
}

Byte TkvFormatController::ReadFirstWeekDay() const {
    Integer windowsDay = StrToIntDef(gSystem ? gSystem->FirstDayOfWeekText() : String("0"), 0);
    return static_cast<Byte>((windowsDay + 1) % 7);
}

void TkvFormatController::AddListener(IkvFormatListener* listener) {
    if (std::find(FListeners.begin(), FListeners.end(), listener) != FListeners.end()) return;
    if (FListeners.empty() && gSystem) FWindow = gSystem->OpenWindow(this);
    FListeners.push_back(listener);
}

void TkvFormatController::RemoveListener(IkvFormatListener* listener) {
    if (std::erase(FListeners, listener) == 0 || !FListeners.empty() || !FWindow) return;
    gSystem->CloseWindow(FWindow);
    FWindow = nullptr;
}

void TkvFormatController::RegionalSettingsChanged() {
    ReadLocaleSettings();
    std::vector<IkvFormatListener*> listeners = FListeners;
    for (IkvFormatListener* listener : listeners)
        listener->FormatChanged();
}

void TkvFormatController::SystemTimeChanged() {
    std::vector<IkvFormatListener*> listeners = FListeners;
    for (IkvFormatListener* listener : listeners)
        if (auto* timeListener = dynamic_cast<IkvTimeChangeListener*>(listener)) timeListener->TimeChanged();
}

Integer TkvFormatController::GetFormatLength(const TkvDateTimeFormatInfo& info) {
    Integer length = 0;
    for (const auto& item : info.Items)
        length += GetFormatItemLength(item);
    return length;
}

bool TkvFormatController::FindFormatItemAt(const TkvDateTimeFormatInfo& info,
                                           Integer position,
                                           TkvFormatItemPlace& place) {
    if (position < 1) return false;
    Integer start = 1;
    for (const auto& item : info.Items) {
        Integer length = GetFormatItemLength(item);
        if (start + length > position) {
            place.Kind = item.Kind;
            place.Start = start;
            place.Length = length;
            place.AMPMKind = item.Kind == fikAMPM ? GetAMPMKind(item.Data) : 0;
            return true;
        }
        start += length;
    }
    return false;
}

Integer TkvFormatController::GetAMPMKind(const String& text) {
    String upper = UpperCase(text);
    return upper == "A/P" ? 0 : upper == "AM/PM" ? 1 : 2;
}

TkvFormatController& GetFormatController() {
    if (!gController) new TkvFormatController;
    return *gController;
}

void SetFormatSystem(const TkvFormatSystem* system) { gSystem = system; }

void StartKvFormats() { ++gFormatsStartCount; }

void FinishKvFormats() {
    if (--gFormatsStartCount > 0) return;
    delete gController;
}
