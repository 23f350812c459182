// ScriptBench - times a PascalScript loop of a million calls of a small function against the same program
// in Lua 5.4 (when lua5.4 is on the path), and prints both times and their ratio. Each side runs five times
// and its best time counts, which keeps a busy machine's noise out of the ratio. Not a test: run it from
// an optimised build (see script/bench/run.sh).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>

#include "script/sq_iexpression.h"
#include "script/sq_iinterpreter.h"

namespace {

double Seconds() {
    timespec now{};
    timespec_get(&now, TIME_UTC);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

const char* const kPascal =
    "function Small(x: Integer): Integer;\r\n"
    "begin Result := x mod 7 end;\r\n"
    "var i, s: Integer;\r\n"
    "begin\r\n"
    "  s := 0;\r\n"
    "  for i := 1 to 1000000 do s := s + Small(i);\r\n"
    "  Total := s\r\n"
    "end.";

const char* const kLua =
    "local function small(x) return x % 7 end\n"
    "local s = 0\n"
    "for i = 1, 1000000 do s = s + small(i) end\n"
    "print(s)\n";

const int kRuns = 5;

}  // namespace

int main() {
    TsqScript script;
    script.DeclareType("Integer", sqInteger);
    script.DeclareVariable("Total", "Integer", Integer(0));
    script.Lines->SetText(kPascal);
    double compileStart = Seconds();
    if (!script.Compile()) {
        std::printf("compile failed: %s at %s\n", script.LastErrorText.c_str(), script.LastErrorPos.c_str());
        return 1;
    }
    double compiled = Seconds() - compileStart;
    double ours = 1e9;
    for (int run = 0; run < kRuns; ++run) {
        double runStart = Seconds();
        script.Execute();
        ours = std::min(ours, Seconds() - runStart);
    }
    std::printf("PascalScript: compile %.4f s, run %.3f s, total %s\n", compiled, ours,
                script.Find("Total")->GetValue().AsString().c_str());

    const char* luaFile = "script_bench.lua";
    std::ofstream(luaFile) << kLua;
    double lua = 1e9;
    int status = 0;
    for (int run = 0; run < kRuns && status == 0; ++run) {
        double luaStart = Seconds();
        status = std::system("lua5.4 script_bench.lua > /dev/null");
        lua = std::min(lua, Seconds() - luaStart);
    }
    std::remove(luaFile);
    if (status != 0) {
        std::printf("lua5.4 not available\n");
        return 0;
    }
    std::printf("Lua 5.4: %.3f s (process start included)\nratio: %.1fx\n", lua, ours / lua);
    return 0;
}
