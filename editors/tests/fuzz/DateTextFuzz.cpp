// The date editor's texts from any bytes: what the user types, read as a smart word, a date and a date-time
// and shown again; and a regional date and time format (the first byte chooses which) parsed into items, the
// masks and display formats made from it, and the controller's formats rebuilt under it. Nothing raises,
// crashes, hangs or leaks.
#include <cstdlib>

#include "editors/kvClasses.h"
#include "editors/kvDateUtils.h"
#include "editors/kvFormats.h"
#include "platform/rtl/FormatSettings.h"

namespace {

void TypedText(const String& text) {
    Byte word = 0;
    FindSmartInputWord(text, word);
    TDateTime value = 0;
    SmartTextToDate(text, value);
    if (TryTextToDateTime(text, value)) {
        DateTimeToDisplayText(true, true, value);
        DateTimeToDisplayText(false, false, value);
        DateTimeToLocaleText(value);
    }
    TextToDateTimeValue(text, value);
}

void FormatText(const String& format) {
    TkvDateTimeFormatInfo info;
    ParseDateTimeFormat(format, info);
    BuildStandardMask(info);
    BuildRegExprMask(info, true);
    BuildRegExprMask(info, false);
    BuildMaskDisplayFormat(info);
    BuildDateInputFormat(format);
    const Integer length = TkvFormatController::GetFormatLength(info);
    TkvFormatItemPlace place;
    for (Integer position = 0; position <= length + 1; ++position)
        TkvFormatController::FindFormatItemAt(info, position, place);
}

// The regional settings in force for the controller, as a user may set them.
void RegionalFormat(const String& format, Byte which) {
    TFormatSettings settings = FormatSettings();
    (which % 2 ? settings.LongTimeFormat : settings.ShortDateFormat) = format;
    TFormatSettingsScope scope(settings);
    GetFormatController().ReadLocaleSettings();
    DateTimeToDisplayText(true, true, 43831.5);
    DateTimeToDisplayText(true, false, 43831.5);
    TypedText(FormatSettings().ShortDateFormat);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool started = [] {
        StartKvClasses();
        StartKvFormats();
        StartKvDateUtils();
        return true;
    }();
    (void)started;
    if (size == 0 || size > 512) return 0;
    const String text(reinterpret_cast<const char*>(data + 1), size - 1);
    TypedText(text);
    FormatText(text);
    RegionalFormat(text, data[0]);
    GetFormatController().ReadLocaleSettings();
    return 0;
}
