// The calculator's keys: operators and percentages, the error lock, digit limits, Backspace, and the
// caption of the equal button.
#include <gtest/gtest.h>

#include "dbgrid/tools/CalcEngineGx.h"

namespace {

struct TRun {
    String Display;
    String Captions;  // the equal button's caption after each key
};

TRun Press(TCalcEngineGx& engine, const String& keys) {
    TRun run;
    for (const char key : keys) {
        engine.HandleKey(key);
        run.Captions += engine.EqualCaption() == "=" ? '=' : 'o';
    }
    run.Display = engine.Display();
    return run;
}

TEST(CalcEngineTest, KeySequences) {
    struct TCase {
        const char* Keys;
        const char* Display;
    } const cases[] = {
        {"2+3=", "5"},
        {"50+10%", "55"},
        {"50*10%", "5"},
        {"1/0=", "Error"},
        {"1/0=5", "Error"},
        {"1/0=5C", "0"},
        {"12345678901234567890", "123456789012345"},
        {"5I", "-5"},
        {"5I\b", "0"},
        {"12\b", "1"},
        {"9S", "3"},
        {"4R", "0.25"},
        {"0R", "Error"},
        {"2+*3=", "6"},
        {"1.5+1,5=", "3"},
        {"7\x1b", "0"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Keys);
        TCalcEngineGx engine;
        EXPECT_EQ(c.Display, Press(engine, c.Keys).Display);
    }
}

TEST(CalcEngineTest, EqualCaptionShowsAPendingOperation) {
    TCalcEngineGx engine;
    EXPECT_EQ("oo=o", Press(engine, "2+3=").Captions);
}

TEST(CalcEngineTest, NegatedEntryKeepsSixteenCharacters) {
    TCalcEngineGx engine;
    Press(engine, "1I22222222222222222222");
    EXPECT_EQ("-122222222222222", engine.Display());
}

TEST(CalcEngineTest, ClipboardAndValues) {
    static String clipboard;
    TCalcEngineGx engine;
    engine.CopyText = [](const String& text) { clipboard = text; };
    engine.PasteText = [] { return String(" 42 "); };
    Press(engine, "12\x03");
    EXPECT_EQ("12", clipboard);
    engine.HandleKey('\x16');
    EXPECT_EQ(42, engine.DisplayValue());
    engine.SetValue(2.5);
    EXPECT_EQ("2.5", engine.Display());
    EXPECT_EQ(TCalcEngineGx::csNewNumber, engine.State());
    engine.Step(1);
    EXPECT_EQ("3.5", engine.Display());
}

}  // namespace
