// SimOptions.cpp - command-line parsing of the simulated instrument, with its usage text.
#include "tools/siminstrument/SimOptions.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>

namespace {

const char kUsage[] =
    "Usage: siminstrument (--port N | --link PATH) [options]\n"
    "A simulated earthing-lead-set tester on a pseudo-terminal.\n"
    "\n"
    "Where the port appears:\n"
    "  --port N               link the pty as COM N of the Wine prefix ($WINEPREFIX, else\n"
    "                         ~/.cache/hx3720/wine): <prefix>/dosdevices/comN\n"
    "  --link PATH            link the pty at PATH instead\n"
    "  --baud N               pace the output at N baud, 8N1 (default 9600: 960 bytes/s)\n"
    "  --log FILE             log every received block (hex, seconds since start) and every reply\n"
    "\n"
    "Instrument:\n"
    "  --records FILE         stored records, one per line:\n"
    "                         YY-MM-DD HH:MM DEVICE TESTER PLACE LOADTIME STEP AREA MASK RA RB RC RD LA LB LC LD\n"
    "                         (texts of digits and letters, '-' for empty; '#' starts a comment)\n"
    "  --generate N           N generated stored records when no file is given (default 3)\n"
    "  --variant N            handshake variant byte (default 1)\n"
    "  --step-choice N        settings byte 1: 0 = only 30 A, 1 = 30 A and 50 A (default 1)\n"
    "  --frame-period MS      time between test frames (default 1000)\n"
    "  --running-frames N     frames with status 0x88 before the last one (default 3)\n"
    "  --finish STATUS        status of the last frame: 0x83 finished, 0x81 wiring error,\n"
    "                         0x82 over range (default 0x83)\n"
    "\n"
    "Scripted faults (requests are counted from 1, anew each time a client opens the port):\n"
    "  --silent-from N        answer nothing from the N-th request on\n"
    "  --wrong-first-byte N   the reply to the N-th request starts with 0xEE\n"
    "  --split N              send replies in pieces of N bytes with a pause between\n"
    "  --split-pause MS       that pause (default 50)\n"
    "  --garbage N            N garbage bytes before every test frame\n"
    "  --disconnect-after N   after N frames of a test the line goes dead until the client\n"
    "                         closes the port\n"
    "  --hang-up-after N      after N frames of a test, when the next one is due, the line is\n"
    "                         pulled out: the pty closes under the client and a new one is\n"
    "                         linked in its place for the next open\n"
    "  --help                 this text\n";

std::string PrefixDosDevices() {
    if (const char* prefix = std::getenv("WINEPREFIX")) return std::string(prefix) + "/dosdevices";
    const char* cache = std::getenv("HX_CACHE");
    std::string base = cache ? cache : std::string(std::getenv("HOME") ? std::getenv("HOME") : ".") + "/.cache/hx3720";
    return base + "/wine/dosdevices";
}

int Number(const std::string& text) {
    size_t used = 0;
    long value = std::stol(text, &used, 0);
    if (used != text.size() || value < 0 || value > 1000000) throw std::invalid_argument(text);
    return int(value);
}

using Setter = std::function<void(SimOptions&, const std::string&)>;

const std::map<std::string, Setter>& Setters() {
    static const std::map<std::string, Setter> setters = {
        {"--port", [](SimOptions& o,
                      const std::string& v) { o.linkPath = PrefixDosDevices() + "/com" + std::to_string(Number(v)); }},
        {"--link", [](SimOptions& o, const std::string& v) { o.linkPath = v; }},
        {"--baud", [](SimOptions& o, const std::string& v) { o.baud = Number(v); }},
        {"--log", [](SimOptions& o, const std::string& v) { o.logPath = v; }},
        {"--records", [](SimOptions& o, const std::string& v) { o.recordsPath = v; }},
        {"--generate", [](SimOptions& o, const std::string& v) { o.generatedRecords = Number(v); }},
        {"--variant", [](SimOptions& o, const std::string& v) { o.variant = Byte(Number(v)); }},
        {"--step-choice", [](SimOptions& o, const std::string& v) { o.settings.StepChoice = Byte(Number(v)); }},
        {"--frame-period", [](SimOptions& o, const std::string& v) { o.framePeriodMs = Number(v); }},
        {"--running-frames", [](SimOptions& o, const std::string& v) { o.runningFrames = Number(v); }},
        {"--finish", [](SimOptions& o, const std::string& v) { o.finishStatus = Byte(Number(v)); }},
        {"--silent-from", [](SimOptions& o, const std::string& v) { o.silentFrom = Number(v); }},
        {"--wrong-first-byte", [](SimOptions& o, const std::string& v) { o.wrongFirstByteAt = Number(v); }},
        {"--split", [](SimOptions& o, const std::string& v) { o.splitSize = Number(v); }},
        {"--split-pause", [](SimOptions& o, const std::string& v) { o.splitPauseMs = Number(v); }},
        {"--garbage", [](SimOptions& o, const std::string& v) { o.garbageBytes = Number(v); }},
        {"--disconnect-after", [](SimOptions& o, const std::string& v) { o.disconnectAfterFrames = Number(v); }},
        {"--hang-up-after", [](SimOptions& o, const std::string& v) { o.hangUpAfterFrames = Number(v); }},
    };
    return setters;
}

bool Fail(const std::string& message, int& exitCode) {
    std::fprintf(stderr, "siminstrument: %s\n%s", message.c_str(), kUsage);
    exitCode = 2;
    return false;
}

}  // namespace

std::optional<SimOptions> ParseSimOptions(int argc, char** argv, int& exitCode) {
    SimOptions options;
    options.settings.Lengths = {10, 10, 10, 10};
    options.settings.ChannelMask = 0x0F;
    options.settings.AreaIndex = 2;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (name == "--help") {
            std::fputs(kUsage, stdout);
            exitCode = 0;
            return std::nullopt;
        }
        auto setter = Setters().find(name);
        if (setter == Setters().end()) return Fail("unknown option " + name, exitCode), std::nullopt;
        if (i + 1 == argc) return Fail(name + " needs a value", exitCode), std::nullopt;
        try {
            setter->second(options, argv[++i]);
        } catch (const std::exception&) {
            return Fail("bad value for " + name + ": " + argv[i], exitCode), std::nullopt;
        }
    }
    if (options.linkPath.empty()) return Fail("--port or --link is needed", exitCode), std::nullopt;
    if (options.baud == 0) return Fail("--baud must be above 0", exitCode), std::nullopt;
    return options;
}
