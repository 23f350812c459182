// Shortcut numbers and their English text, both ways.
#include "platform/ui/ShortCuts.h"

#include <gtest/gtest.h>

TEST(ShortCutText, RoundTrips) {
    struct Case {
        TShortCut ShortCut;
        const char* Text;
    };
    const Case cases[] = {
        {'S' | scCtrl, "Ctrl+S"},
        {0x74 | scShift, "Shift+F5"},
        {0x2E | scShift | scCtrl | scAlt, "Shift+Ctrl+Alt+Del"},
        {0x7B, "F12"},
        {'0' | scAlt, "Alt+0"},
        {0x0D | scCtrl, "Ctrl+Enter"},
        {0x21, "PgUp"},
        {0x1B, "Esc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(ShortCutToText(c.ShortCut), c.Text);
        EXPECT_EQ(TextToShortCut(c.Text), c.ShortCut);
    }
}

TEST(ShortCutText, ReadsLooseTextAndRejectsUnknownKeys) {
    EXPECT_EQ(TextToShortCut("ctrl+shift+s"), 'S' | scCtrl | scShift);
    EXPECT_EQ(TextToShortCut("Alt+Ctrl+f4"), 0x73 | scCtrl | scAlt);
    EXPECT_EQ(TextToShortCut(""), 0);
    EXPECT_EQ(TextToShortCut("Ctrl+"), 0);
    EXPECT_EQ(TextToShortCut("Ctrl+Nothing"), 0);
    EXPECT_EQ(TextToShortCut("Ctrl+S+"), 0);
    // A key without a name has no text, so a caption never shows a half shortcut like "Ctrl+".
    EXPECT_EQ(ShortCutToText(0x5B | scCtrl), "");
    EXPECT_EQ(ShortCutToText(0), "");
}

TEST(ShortCutKeys, ModifiersMapBothWays) {
    TShiftState shift = ShiftBit(ssShift) | ShiftBit(ssCtrl) | ShiftBit(ssLeft);
    TShortCut shortCut = ShortCut('A', shift);
    EXPECT_EQ(shortCut, 'A' | scShift | scCtrl);
    Word key = 0;
    TShiftState back = 0;
    ShortCutToKey(shortCut, key, back);
    EXPECT_EQ(key, 'A');
    EXPECT_EQ(back, ShiftBit(ssShift) | ShiftBit(ssCtrl));
    EXPECT_EQ(ShortCut(0x100, 0), 0) << "a key outside a byte would spill into the modifier bits";
}
