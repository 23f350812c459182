// uPublic.cpp - the shared small utilities. The wait counts in 64 bits, so a tick count that passes its
// 32-bit wrap during a wait cannot make it last for weeks.
#include "app/uPublic.h"

#include <thread>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/FormatText.h"
#include "platform/rtl/Threads.h"

const char* const kAppCaption = "接地成组测试仪1.0";

Integer giCommPort = 3;
Integer giBaudRate = 6;

namespace {

UInt64 SteadyTickCount() {
    using namespace std::chrono;
    return UInt64(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void ServeSynchronizedCalls() { CheckSynchronize(); }

TDelayServices gDelayServices{SteadyTickCount, ServeSynchronizedCalls};

}  // namespace

String RightChars(const String& text, Integer n) {
    const Integer length = Integer(text.size());
    if (n > length) n = length;
    if (n <= 0) return String();
    return text.substr(size_t(length - n));
}

String ExportFileStamp(TDateTime moment) {
    Word year, month, day, hour, minute, second, msec;
    DecodeDate(moment, year, month, day);
    DecodeTime(moment, hour, minute, second, msec);
    return Format("%-.2d-%-.2d-%-.2d %-.2d-%-.2d-%-.2d",
                  {year % 100, int(month), int(day), int(hour), int(minute), int(second)});
}

void Delay(Word ms) {
    const UInt64 start = gDelayServices.TickCount();
    while (gDelayServices.TickCount() - start < ms)
        gDelayServices.ProcessMessages();
}

void SetDelayServices(const TDelayServices& services) { gDelayServices = services; }

TDelayServices DefaultDelayServices() { return {SteadyTickCount, ServeSynchronizedCalls}; }

String WithDecimalPoint(String number) {
    const Char separator = FormatSettings().DecimalSeparator;
    if (separator == '.') return number;
    for (Char& c : number)
        if (c == separator) c = '.';
    return number;
}
