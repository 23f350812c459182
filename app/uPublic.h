// uPublic.h - what the windows share: the byte buffer every command written to the instrument and every
// block of received bytes travels in, and the small utilities (right-hand part of a text, the export file
// stamp, a responsive wait). The message pump Delay runs is installed by the UI layer.
#pragma once

#include <array>
#include <vector>

#include "platform/rtl/System.h"

// The caption of every message box and of the main window.
extern const char* const kAppCaption;

// The shared communication settings: the port is "COM" + giCommPort; giBaudRate is the 1-based index into
// the settings dialog's list of rates, stored and edited only (the port always opens at 9600 baud).
extern Integer giCommPort;
extern Integer giBaudRate;

// A growable array of bytes; its length is kept by the array itself.
using TBuffer = std::vector<Byte>;

// The last n bytes of the text; all of it when it is shorter.
String RightChars(const String& text, Integer n);

// "yy-mm-dd hh-nn-ss", every part with at least two digits: the default name of an exported file.
String ExportFileStamp(TDateTime moment);

// A record read from the instrument's store, as the history window keeps it. TimeText is the full
// "yyyy-mm-dd hh:nn:00" the database stores; the channel arrays run A to D.
struct THistoryInfoRecord {
    String TimeText;
    String DeviceNo;
    String Tester;
    String TestPlace;
    Integer LoadTime = 0;
    Integer Step = 0;
    Integer AreaIndex = 0;
    Integer ChannelMask = 0;
    std::array<Double, 4> Resistivity{};
    std::array<Double, 4> Length{};
};

// Waits ms milliseconds by the tick count, letting the application process its window messages meanwhile
// (it never sleeps). A wait of 0 returns at once.
void Delay(Word ms);

// What Delay stands on. The defaults are a monotonic 64-bit millisecond count and serving the calls worker
// threads handed to this thread; the UI layer installs the application's message pump.
struct TDelayServices {
    UInt64 (*TickCount)();
    void (*ProcessMessages)();
};
void SetDelayServices(const TDelayServices& services);
TDelayServices DefaultDelayServices();

// A number text of the run-time formatters with the locale's decimal separator written as ".": for texts
// that are parsed or cut by position, whatever the locale.
String WithDecimalPoint(String number);
