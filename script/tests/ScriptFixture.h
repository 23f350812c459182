// ScriptFixture.h - a script with the built-in module and a Print procedure that collects its output, for
// the tests that compile and run programs.
#pragma once

#include <gtest/gtest.h>

#include "platform/rtl/VarArrays.h"
#include "script/sq_iinterpreter.h"

// A program text of these lines, each ended by CR LF.
inline String Lines(std::initializer_list<const char*> lines) {
    String text;
    for (const char* line : lines)
        text += String(line) + "\r\n";
    return text;
}

// Lowers the scripts' limits while it lives, so that a test reaches them with small values.
class TLoweredLimits {
public:
    explicit TLoweredLimits(const TsqLimits& lowered) : FSaved(ScriptLimits()) { ScriptLimits() = lowered; }
    ~TLoweredLimits() { ScriptLimits() = FSaved; }
    TLoweredLimits(const TLoweredLimits&) = delete;
    TLoweredLimits& operator=(const TLoweredLimits&) = delete;

private:
    TsqLimits FSaved;
};

class ScriptFixture : public ::testing::Test {
protected:
    ScriptFixture() {
        script.CreateModuleInstances();
        script.CurrentRegistrant = 1;  // survives Clear, as a binding module's items do
        script.DeclareMethod("procedure Print(Value: Variant)", "test",
                             [this](TObject*, TClass, const String&, Variant& params) {
                                 output += VarArrayGet(params, {0}).AsString() + "\n";
                                 return Null;
                             });
        script.CurrentRegistrant = 0;
    }

    bool Compile(const String& text, const String& language = "PascalScript") {
        script.Clear();
        script.SyntaxType = language;
        script.Lines->SetText(text);
        return script.Compile();
    }
    // Compiles and runs; the printed output.
    String Run(const String& text, const String& language = "PascalScript") {
        output.clear();
        EXPECT_TRUE(Compile(text, language)) << script.LastErrorText << " at " << script.LastErrorPos;
        try {
            script.Execute();
        } catch (const Exception& e) {
            ADD_FAILURE() << "run-time error: " << e.what();
        }
        return output;
    }

    TsqScript script;
    String output;
};
