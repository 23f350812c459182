// Tests of the flat combo box and the cell-check base: the settings' rules, the colours a disabled flat combo
// takes and gives back, the flat frame in the parent's colour, the themed button face, and the checker base
// that leaves texts as typed.
#include "celltext/editors/lsgcombo.h"

#include <gtest/gtest.h>

#include <vector>

#include "celltext/editors/lsgcheck.h"
#include "celltext/tests/win/RecordingVisualStyles.h"
#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"

namespace {

class LsgComboTest : public testing::Test {
protected:
    void SetUp() override {
        Form = CreateNew<TForm>(Application);
        Form->SetBounds(40, 40, 300, 120);
        Form->SetColor(clYellow);
        Combo = new TLSGComboBox(Form);
        Combo->SetParent(Form);
        Combo->SetBounds(10, 10, 150, 21);
        Combo->Items()->Add("one");
        Combo->Items()->Add("two");
        Form->Show();
        Application->ProcessMessages();
    }
    void TearDown() override { delete Form; }

    TForm* Form = nullptr;
    TLSGComboBox* Combo = nullptr;
};

TEST_F(LsgComboTest, SettingsFollowTheirRules) {
    EXPECT_TRUE(Combo->Flat());
    EXPECT_FALSE(Combo->Etched());
    EXPECT_EQ(Combo->ButtonWidth(), GetSystemMetrics(SM_CXVSCROLL) + 4);
    struct TCase {
        Integer Width, Expected;
    } cases[] = {{14, 14}, {13, 14}, {32, 32}, {33, 32}, {20, 20}};
    for (const TCase& c : cases) {
        Combo->SetButtonWidth(c.Width);
        EXPECT_EQ(Combo->ButtonWidth(), c.Expected) << c.Width;
    }

    Combo->SetDropWidth(220);
    EXPECT_EQ(SendMessageW(Combo->Handle(), CB_GETDROPPEDWIDTH, 0, 0), 220);
    Combo->SetDropWidth(0);
    EXPECT_EQ(Combo->DropWidth(), 0);
    EXPECT_EQ(SendMessageW(Combo->Handle(), CB_GETDROPPEDWIDTH, 0, 0), 220) << "the list keeps its last width";

    EXPECT_EQ(Combo->Version(), "1.2.0.1");
    Combo->SetVersion("9.9.9.9");
    EXPECT_EQ(Combo->Version(), "1.2.0.1");

    Combo->SetFlat(false);
    EXPECT_TRUE(Combo->Ctl3D());
    Combo->SetFlat(true);
    EXPECT_FALSE(Combo->Ctl3D());
}

TEST_F(LsgComboTest, ADisabledFlatComboTakesItsParentsColour) {
    Combo->SetColor(clAqua);
    Combo->SetEnabled(false);
    EXPECT_TRUE(Combo->ParentColor());
    EXPECT_EQ(Combo->Color(), clYellow);
    Combo->SetColor(clLime);  // assigned while disabled
    Combo->SetEnabled(true);
    EXPECT_FALSE(Combo->ParentColor());
    EXPECT_EQ(Combo->Color(), clAqua) << "the colour it had when it was disabled";
}

TEST_F(LsgComboTest, FlatFrameInTheParentsColour) {
    Combo->Invalidate();
    Combo->Update();
    HDC dc = GetWindowDC(Combo->Handle());
    const COLORREF corner = GetPixel(dc, 0, 0), inner = GetPixel(dc, 1, 5);
    ReleaseDC(Combo->Handle(), dc);
    EXPECT_EQ(corner, COLORREF(clYellow));
    EXPECT_EQ(inner, COLORREF(clYellow)) << "a second frame without visual styles";
}

TEST_F(LsgComboTest, ThemedButtonFace) {
    TRecordingVisualStyles styles;
    Combo->SetIsWinXP(true);
    Combo->Invalidate();
    Combo->Update();
    ASSERT_FALSE(styles.Parts().empty());
    EXPECT_EQ(styles.Parts().front(), (std::pair<int, int>{1, 1})) << "the drop-down button, normal";

    styles.Parts().clear();
    Combo->SetNativeLook(true);
    Combo->Invalidate();
    Combo->Update();
    EXPECT_TRUE(styles.Parts().empty()) << "the native look leaves all painting to the system";
}

TEST(LxStringGridCheck, TheBaseLeavesTextsAsTyped) {
    TLxStringGridCheck check(nullptr);
    EXPECT_FALSE(check.AutoCorrect || check.AutoMarkError || check.GotoCell || check.UseCorrect || check.UseMarkError);
    check.AutoCorrect = check.AutoMarkError = true;
    EXPECT_EQ(check.Correct(1, 2, "teh text"), "teh text");
    EXPECT_EQ(check.MarkError(1, 2, "teh text"), "teh text");
}

}  // namespace
