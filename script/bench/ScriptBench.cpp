// ScriptBench - a table of script loops (integers, reals, strings, while with if, calls of a small
// function), each run by the PascalScript interpreter against the same program in Lua 5.4, both in this
// process, in turn for several rounds; prints one line a loop with the medians and their ratio. Not a test:
// tools/bench.sh builds it optimised, with Lua from Debian's source, and runs it natively and under Wine.
#include <cstdio>
#include <stdexcept>
#include <string>

#include <lua.hpp>

#include "script/sq_iexpression.h"
#include "script/sq_iinterpreter.h"
#include "tools/benchkit/BenchFigures.h"

namespace {

// One loop in both languages; each leaves its result in Total (Pascal) or returns it (Lua).
struct TLoop {
    const char* Name;
    const char* Pascal;
    const char* Lua;
};

const TLoop kLoops[] = {
    {"integers",
     "var i, s: Integer;\r\n"
     "begin s := 0; for i := 1 to 1000000 do s := (s + i * 7) mod 1000003; Total := s end.",
     "local s = 0 for i = 1, 1000000 do s = (s + i * 7) % 1000003 end return s"},
    {"reals",
     "var i: Integer; x, y: Real;\r\n"
     "begin x := 0.0; y := 0.5; for i := 1 to 1000000 do begin x := x * 0.999 + y; y := y + 0.25 end;\r\n"
     "Total := x end.",
     "local x, y = 0.0, 0.5 for i = 1, 1000000 do x = x * 0.999 + y y = y + 0.25 end return x"},
    {"strings",
     "var i: Integer; s: String;\r\n"
     "begin s := ''; for i := 1 to 200000 do begin s := s + Chr(65 + i mod 26);\r\n"
     "if Length(s) > 64 then s := Copy(s, 33, 64) end; Total := s end.",
     "local s = '' for i = 1, 200000 do s = s .. string.char(65 + i % 26)\n"
     "if #s > 64 then s = string.sub(s, 33) end end return s"},
    {"while and if",
     "var i, s: Integer;\r\n"
     "begin i := 0; s := 0; while i < 1000000 do begin i := i + 1;\r\n"
     "if i mod 3 = 0 then s := s + 2 else if i mod 5 = 0 then s := s - 1 else s := s + 1 end; Total := s end.",
     "local i, s = 0, 0 while i < 1000000 do i = i + 1\n"
     "if i % 3 == 0 then s = s + 2 elseif i % 5 == 0 then s = s - 1 else s = s + 1 end end return s"},
    {"calls",
     "function Small(x: Integer): Integer;\r\n"
     "begin Result := x mod 7 end;\r\n"
     "var i, s: Integer;\r\n"
     "begin s := 0; for i := 1 to 1000000 do s := s + Small(i); Total := s end.",
     "local function small(x) return x % 7 end local s = 0 for i = 1, 1000000 do s = s + small(i) end return s"},
};
constexpr int kRounds = 7;

#ifdef _WIN32
const char* const kPlace = "under Wine";
#else
const char* const kPlace = "native";
#endif

std::string NumberText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// A compiled chunk, run afresh each time; its result as text, so that every kind compares alike.
class TLuaLoop {
public:
    explicit TLuaLoop(const char* source) : FState(luaL_newstate()) {
        luaL_openlibs(FState);
        if (luaL_loadstring(FState, source) != LUA_OK) throw std::runtime_error(lua_tostring(FState, -1));
        FChunk = luaL_ref(FState, LUA_REGISTRYINDEX);
    }
    ~TLuaLoop() { lua_close(FState); }
    TLuaLoop(const TLuaLoop&) = delete;
    TLuaLoop& operator=(const TLuaLoop&) = delete;

    std::string Run() {
        lua_rawgeti(FState, LUA_REGISTRYINDEX, FChunk);
        if (lua_pcall(FState, 0, 1, 0) != LUA_OK) throw std::runtime_error(lua_tostring(FState, -1));
        const std::string result = ResultText();
        lua_settop(FState, 0);
        return result;
    }

private:
    std::string ResultText() const {
        if (lua_isinteger(FState, -1)) return std::to_string(lua_tointeger(FState, -1));
        if (lua_type(FState, -1) == LUA_TNUMBER) return NumberText(lua_tonumber(FState, -1));
        return lua_tostring(FState, -1);
    }

    lua_State* FState;
    int FChunk;
};

class TPascalLoop {
public:
    explicit TPascalLoop(const char* source) {
        FScript.CreateModuleInstances();
        FScript.DeclareVariable("Total", "Variant", Variant());
        FScript.Lines->SetText(source);
        if (!FScript.Compile())
            throw std::runtime_error(std::string(FScript.LastErrorText) + " at " + FScript.LastErrorPos);
    }

    std::string Run() {
        FScript.Execute();
        const Variant total = FScript.Find("Total")->GetValue();
        if (total.VType() == varDouble) return NumberText(total.AsDouble());
        return std::string(total.AsString());
    }

private:
    TsqScript FScript;
};

}  // namespace

int main() {
    try {
        for (const TLoop& loop : kLoops) {
            TPascalLoop pascal(loop.Pascal);
            TLuaLoop lua(loop.Lua);
            std::string ours, theirs;
            const std::vector<double> medians =
                InterleavedMedians(kRounds, {[&] { return SecondsOf([&] { ours = pascal.Run(); }); },
                                             [&] { return SecondsOf([&] { theirs = lua.Run(); }); }});
            if (ours != theirs) {
                std::printf("script loop of %s: PascalScript gave %s, Lua %s\n", loop.Name, ours.c_str(),
                            theirs.c_str());
                return 1;
            }
            PrintFigure(std::string("script loop of ") + loop.Name + " " + kPlace, medians[0], "Lua 5.4", medians[1],
                        3);
        }
    } catch (const std::exception& e) {
        std::printf("script loop failed: %s\n", e.what());
        return 1;
    }
    return 0;
}
