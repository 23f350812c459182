// ScriptBench - times a PascalScript loop of a million calls of a small function against the same program
// in Lua 5.4, both in this process, and prints one line: the best of several interleaved rounds of each
// and their ratio. Not a test: tools/bench.sh builds it optimised, with Lua from Debian's source, and runs it.
#include <algorithm>
#include <cstdio>
#include <thread>  // the clocks, without <chrono>'s formatting part

#include <lua.hpp>

#include "script/sq_iexpression.h"
#include "script/sq_iinterpreter.h"

namespace {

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
    "return s\n";

const long long kExpectedTotal = 2999998;  // the sum of i mod 7 over 1..1000000
const int kRounds = 7;

#ifdef _WIN32
const char* const kPlace = "under Wine";
#else
const char* const kPlace = "native";
#endif

template <typename Run>
double SecondsOf(Run run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

class LuaLoop {
public:
    LuaLoop() : state_(luaL_newstate()) { luaL_openlibs(state_); }
    ~LuaLoop() { lua_close(state_); }
    LuaLoop(const LuaLoop&) = delete;
    LuaLoop& operator=(const LuaLoop&) = delete;

    // Compiles and runs the chunk once; returns its result, or -1 when Lua reports an error.
    long long Run() {
        if (luaL_loadstring(state_, kLua) != LUA_OK || lua_pcall(state_, 0, 1, 0) != LUA_OK) {
            std::printf("Lua failed: %s\n", lua_tostring(state_, -1));
            lua_settop(state_, 0);
            return -1;
        }
        const long long result = lua_tointeger(state_, -1);
        lua_settop(state_, 0);
        return result;
    }

private:
    lua_State* state_;
};

}  // namespace

int main() {
    TsqScript script;
    script.DeclareType("Integer", sqInteger);
    script.DeclareVariable("Total", "Integer", Integer(0));
    script.Lines->SetText(kPascal);
    if (!script.Compile()) {
        std::printf("compile failed: %s at %s\n", script.LastErrorText.c_str(), script.LastErrorPos.c_str());
        return 1;
    }
    LuaLoop lua;
    double ours = 1e9, theirs = 1e9;
    for (int round = 0; round < kRounds; ++round) {
        ours = std::min(ours, SecondsOf([&] { script.Execute(); }));
        long long luaTotal = 0;
        theirs = std::min(theirs, SecondsOf([&] { luaTotal = lua.Run(); }));
        const long long total = script.Find("Total")->GetValue().AsInteger();
        if (total != kExpectedTotal || luaTotal != kExpectedTotal) {
            std::printf("wrong totals: PascalScript %lld, Lua %lld, expected %lld\n", total, luaTotal,
                        kExpectedTotal);
            return 1;
        }
    }
    std::printf("script loop of 10^6 calls %s: %.4f s against Lua 5.4 %.4f s, ratio %.2f (goal 3)\n", kPlace,
                ours, theirs, ours / theirs);
    return 0;
}
