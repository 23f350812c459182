// Services.cpp - the production services: each asks the system.
#include "platform/ui/Services.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>

#include "platform/ui/ComObj.h"
#include "platform/ui/WinText.h"

namespace {

TServices gSystemServices;
std::atomic<TServices*> gServices{&gSystemServices};

// FILETIME counts 100 ns steps from 1601-01-01; TDateTime counts days from 1899-12-30.
constexpr double kFileTimeTicksPerDay = 864000000000.0;
constexpr double kDaysFrom1601To1899 = 109205.0;

template <class F>
void Resolve(HMODULE module, const char* name, F& target) {
    target = module ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}

TThemeApi LoadThemeApi() {
    TThemeApi api{};
    HMODULE module = LoadLibraryW(L"uxtheme.dll");
    Resolve(module, "IsThemeActive", api.IsThemeActive);
    Resolve(module, "IsAppThemed", api.IsAppThemed);
    Resolve(module, "OpenThemeData", api.OpenThemeData);
    Resolve(module, "CloseThemeData", api.CloseThemeData);
    Resolve(module, "DrawThemeBackground", api.DrawThemeBackground);
    Resolve(module, "DrawThemeParentBackground", api.DrawThemeParentBackground);
    Resolve(module, "DrawThemeText", api.DrawThemeText);
    Resolve(module, "GetThemeBackgroundContentRect", api.GetThemeBackgroundContentRect);
    Resolve(module, "GetThemePartSize", api.GetThemePartSize);
    Resolve(module, "GetThemeColor", api.GetThemeColor);
    Resolve(module, "IsThemeBackgroundPartiallyTransparent", api.IsThemeBackgroundPartiallyTransparent);
    Resolve(module, "DrawThemeEdge", api.DrawThemeEdge);
    Resolve(module, "GetThemeBackgroundRegion", api.GetThemeBackgroundRegion);
    Resolve(module, "GetCurrentThemeName", api.GetCurrentThemeName);
    return api;
}

// The true version: GetVersionExW answers what the manifest claims.
void WindowsVersion(TSystemFacts& facts) {
    using RtlGetVersionProc = LONG(WINAPI*)(OSVERSIONINFOW*);
    RtlGetVersionProc getVersion = nullptr;
    Resolve(GetModuleHandleW(L"ntdll.dll"), "RtlGetVersion", getVersion);
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof(info);
    if (!getVersion || getVersion(&info) != 0) return;
    facts.WindowsMajor = info.dwMajorVersion;
    facts.WindowsMinor = info.dwMinorVersion;
    facts.WindowsBuild = info.dwBuildNumber;
}

// DllGetVersion's record (declared in a header whose macros clash with the run-time's names).
struct TDllVersionInfo {
    DWORD cbSize;
    DWORD dwMajorVersion;
    DWORD dwMinorVersion;
    DWORD dwBuildNumber;
    DWORD dwPlatformID;
};

void ComCtlVersion(TSystemFacts& facts) {
    using DllGetVersionProc = HRESULT(CALLBACK*)(TDllVersionInfo*);
    DllGetVersionProc getVersion = nullptr;
    Resolve(LoadLibraryW(L"comctl32.dll"), "DllGetVersion", getVersion);
    TDllVersionInfo info{};
    info.cbSize = sizeof(info);
    if (!getVersion || FAILED(getVersion(&info))) return;
    facts.ComCtlMajor = info.dwMajorVersion;
    facts.ComCtlMinor = info.dwMinorVersion;
}

String LocaleText(LCTYPE type, const String& fallback = String()) {
    wchar_t buffer[100] = {};
    if (GetLocaleInfoW(LOCALE_USER_DEFAULT, type, buffer, 100) <= 1) return fallback;
    // The yen/yuan sign has no place in code page 936; its full-width form does (as the system's own
    // best fit gives it), where a plain conversion would leave "?".
    std::replace(buffer, buffer + 100, L'\u00A5', L'\uFFE5');
    return FromWin(buffer);
}

Char LocaleChar(LCTYPE type, Char fallback) {
    const String text = LocaleText(type);
    return text.size() == 1 ? text[0] : fallback;  // a double-byte separator cannot be one Char
}

Byte LocaleNumber(LCTYPE type, Byte fallback) {
    const String text = LocaleText(type);
    return text.empty() ? fallback : Byte(std::atoi(text.c_str()));
}

// The time patterns the run-time uses, built from the locale's clock facts as its own patterns would
// need hours, minutes ("nn") and the AM/PM marker put together.
void LocaleTimeFormats(TFormatSettings& settings) {
    const String hour = LocaleText(LOCALE_ITLZERO) == "1" ? "hh" : "h";
    const bool twelveHours = LocaleText(LOCALE_ITIME) == "0";
    const bool markerFirst = LocaleText(LOCALE_ITIMEMARKPOSN) == "1";
    const String prefix = twelveHours && markerFirst ? "AMPM " : "";
    const String suffix = twelveHours && !markerFirst ? " AMPM" : "";
    settings.ShortTimeFormat = prefix + hour + ":nn" + suffix;
    settings.LongTimeFormat = prefix + hour + ":nn:ss" + suffix;
}

}  // namespace

TServices::~TServices() = default;

TDateTime TServices::Now() {
    SYSTEMTIME local;
    GetLocalTime(&local);
    FILETIME stamp;
    SystemTimeToFileTime(&local, &stamp);
    const double ticks = double((uint64_t(stamp.dwHighDateTime) << 32) | stamp.dwLowDateTime);
    return ticks / kFileTimeTicksPerDay - kDaysFrom1601To1899;
}

Cardinal TServices::TickCount() { return GetTickCount(); }

String TServices::UserLanguage() {
    String language = LocaleText(LOCALE_SISO639LANGNAME);
    String country = LocaleText(LOCALE_SISO3166CTRYNAME);
    return country.empty() ? language : language + "_" + country;
}

TFormatSettings TServices::LocaleFormatSettings() {
    TFormatSettings settings = DefaultFormatSettings();
    settings.DecimalSeparator = LocaleChar(LOCALE_SDECIMAL, settings.DecimalSeparator);
    settings.ThousandSeparator = LocaleChar(LOCALE_STHOUSAND, settings.ThousandSeparator);
    settings.DateSeparator = LocaleChar(LOCALE_SDATE, settings.DateSeparator);
    settings.TimeSeparator = LocaleChar(LOCALE_STIME, settings.TimeSeparator);
    settings.ListSeparator = LocaleChar(LOCALE_SLIST, settings.ListSeparator);
    settings.ShortDateFormat = LocaleText(LOCALE_SSHORTDATE, settings.ShortDateFormat);
    settings.LongDateFormat = LocaleText(LOCALE_SLONGDATE, settings.LongDateFormat);
    LocaleTimeFormats(settings);
    settings.TimeAMString = LocaleText(LOCALE_S1159, settings.TimeAMString);
    settings.TimePMString = LocaleText(LOCALE_S2359, settings.TimePMString);
    for (int month = 0; month < 12; ++month) {
        settings.LongMonthNames[month] = LocaleText(LOCALE_SMONTHNAME1 + month, settings.LongMonthNames[month]);
        settings.ShortMonthNames[month] = LocaleText(LOCALE_SABBREVMONTHNAME1 + month, settings.ShortMonthNames[month]);
    }
    for (int day = 0; day < 7; ++day) {
        const LCTYPE offset = (day + 6) % 7;  // the locale's week starts on Monday, ours on Sunday
        settings.LongDayNames[day] = LocaleText(LOCALE_SDAYNAME1 + offset, settings.LongDayNames[day]);
        settings.ShortDayNames[day] = LocaleText(LOCALE_SABBREVDAYNAME1 + offset, settings.ShortDayNames[day]);
    }
    settings.CurrencyString = LocaleText(LOCALE_SCURRENCY, settings.CurrencyString);
    settings.CurrencyFormat = LocaleNumber(LOCALE_ICURRENCY, settings.CurrencyFormat);
    settings.NegCurrFormat = LocaleNumber(LOCALE_INEGCURR, settings.NegCurrFormat);
    settings.CurrencyDecimals = LocaleNumber(LOCALE_ICURRDIGITS, settings.CurrencyDecimals);
    return settings;
}

Integer TServices::MessageBox(const TMessageBoxRequest& request) {
    if (request.ShowDialog) return request.ShowDialog();
    return MessageBoxW(request.Owner, ToWin(request.Text).c_str(), ToWin(request.Caption).c_str(), request.Flags);
}

Integer TServices::ExecuteModal(TObject*, const std::function<Integer()>& show) { return show(); }

bool TServices::ShellOpen(const String& target, const String& parameters, const String& folder, Integer showCommand) {
    std::wstring file = ToWin(target), arguments = ToWin(parameters), directory = ToWin(folder);
    HINSTANCE result = ShellExecuteW(nullptr, L"open", file.c_str(), arguments.empty() ? nullptr : arguments.c_str(),
                                     directory.empty() ? nullptr : directory.c_str(), showCommand);
    return reinterpret_cast<intptr_t>(result) > 32;  // smaller values are error codes
}

TSystemFacts TServices::SystemFacts() {
    TSystemFacts facts{};
    WindowsVersion(facts);
    ComCtlVersion(facts);
    const TThemeApi& theme = ThemeApi();
    facts.VisualStyles = facts.ComCtlMajor >= 6 && theme.IsAppThemed && theme.IsThemeActive && theme.IsAppThemed() &&
                         theme.IsThemeActive();
    facts.AnsiCodePage = GetACP();
    facts.FarEast = GetSystemMetrics(SM_DBCSENABLED) != 0;
    facts.MiddleEast = GetSystemMetrics(SM_MIDEASTENABLED) != 0;
    return facts;
}

const TThemeApi& TServices::ThemeApi() {
    static const TThemeApi api = LoadThemeApi();
    return api;
}

RECT TServices::WorkArea(POINT point) {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (GetMonitorInfoW(MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST), &info)) return info.rcWork;
    RECT area{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

POINT TServices::CursorPos() {
    POINT point{};
    GetCursorPos(&point);
    return point;
}

TComPtr<IDispatch> TServices::CreateOleObject(const String& progId) {
    const CLSID classId = ProgIDToClassID(progId);
    TComPtr<IDispatch> object;
    OleCheck(CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, IID_IDispatch,
                              reinterpret_cast<void**>(object.Receive())));
    return object;
}

String TServices::ProgramFileName() {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        DWORD length = GetModuleFileNameW(nullptr, buffer.data(), DWORD(buffer.size()));
        if (length < buffer.size()) return FromWin(buffer.data(), length);
        buffer.resize(buffer.size() * 2);  // truncated: try a longer buffer
    }
}

String TServices::ProgramFolder() {
    // Search in UTF-16: in code page 936 a backslash byte may be the trail byte of a character.
    std::wstring file = ToWin(ProgramFileName());
    return FromWin(file.data(), file.find_last_of(L"\\/:") + 1);
}

TServices& Services() { return *gServices.load(); }

TServices* SetServices(TServices* services) { return gServices.exchange(services ? services : &gSystemServices); }
