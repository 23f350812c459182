// The grid library's button and check box: toggling, groups, releases outside, the layout's margins and
// the derived disabled glyph; the check box's read-only and grayed states.
#include "grid/tests/win/GridFixture.h"

#include "grid/dropdown/GridButton.h"
#include "grid/dropdown/GridCheckBox.h"

namespace {

class GridButtonTest : public GridTest {
public:
    void Clicked(TObject* sender) { Log += static_cast<TLxGridButton*>(sender)->Down() ? "down;" : "up;"; }

protected:
    TLxGridButton* NewButton(Integer groupIndex = 0) {
        auto* button = new TLxGridButton(Form);
        button->SetParent(Form);
        button->SetBounds(10 + 30 * Integer(Buttons.size()), 300, 22, 23);
        button->SetGroupIndex(groupIndex);
        Buttons.push_back(button);
        return button;
    }
    void Press(TControl* control, Integer x, Integer y, UINT up = WM_LBUTTONUP) {
        control->Perform(WM_LBUTTONDOWN, MK_LBUTTON, PointToLParam({5, 5}));
        control->Perform(up, 0, PointToLParam({x, y}));
    }
    std::vector<TLxGridButton*> Buttons;
};

TEST_F(GridButtonTest, ACheckButtonTogglesBeforeItsClickAndNotOutside) {
    TLxGridButton* button = NewButton();
    button->SetStyle(tasCheck);
    button->OnClick = TNotifyEvent::Of<&GridButtonTest::Clicked>(this);
    Press(button, 5, 5);
    EXPECT_EQ(Log, "down;");
    Press(button, 50, 50);  // released outside
    EXPECT_EQ(Log, "down;");
    EXPECT_TRUE(button->Down());
    Press(button, 5, 5);
    EXPECT_EQ(Log, "down;up;");
}

TEST_F(GridButtonTest, GroupButtonsExcludeEachOther) {
    TLxGridButton* first = NewButton(1);
    TLxGridButton* second = NewButton(1);
    first->SetDown(true);
    Press(first, 5, 5);  // a down button of a group without AllowAllUp stays down
    EXPECT_TRUE(first->Down());
    second->SetDown(true);
    EXPECT_FALSE(first->Down());
    EXPECT_TRUE(second->Down());
    NewButton()->SetDown(true);  // without a group or check style Down stays off
    EXPECT_FALSE(Buttons.back()->Down());
}

TEST_F(GridButtonTest, LayoutMarginsAndSpacing) {
    TLxGridButton* button = NewButton();
    button->SetMargin(-2);
    EXPECT_EQ(button->Margin(), -1);
    TBitmap glyph;
    glyph.SetSize(16, 16);
    button->SetGlyph(&glyph);
    button->SetSpacing(-1);
    button->SetCaption("Go");
    const RECT client{0, 0, 100, 20};
    POINT glyphAt{};
    RECT text{};
    button->CalcButtonLayout(client, "Go", glyphAt, text, POINT{0, 0});
    const Integer textWidth = text.right - text.left;
    const Integer gap = (100 - 16 - textWidth) / 3;
    EXPECT_EQ(glyphAt.x, gap);
    EXPECT_EQ(text.left, gap + 16 + gap);
}

TEST_F(GridButtonTest, TheDisabledGlyphIsALighterGreyUnlessOneIsSet) {
    TLxGridButton* button = NewButton();
    TBitmap glyph;
    glyph.SetSize(2, 2);
    glyph.Canvas()->SetPixel(0, 0, 0x000000);
    glyph.Canvas()->SetPixel(1, 0, 0xFFFFFF);
    button->SetGlyph(&glyph);
    EXPECT_EQ(button->GlyphDisabled()->Canvas()->Pixels(0, 0), 0x606060);  // 0 / 2 + 96
    EXPECT_EQ(button->GlyphDisabled()->Canvas()->Pixels(1, 0), 0xDFDFDF);  // 255 / 2 + 96
    TLxGridButton* other = NewButton();
    TBitmap own;
    own.SetSize(3, 3);
    other->SetGlyphDisabled(&own);
    other->SetGlyph(&glyph);
    EXPECT_EQ(other->GlyphDisabled()->Width(), 3);
}

TEST_F(GridButtonTest, CheckBoxReadOnlyAndGrayed) {
    Form->Show();
    auto* box = new TLxCheckBox(Form);
    box->SetParent(Form);
    box->SetBounds(10, 330, 98, 20);
    Integer clicks = 0;
    struct TCount {
        Integer* Clicks;
        void Click(TObject*) { ++*Clicks; }
    } count{&clicks};
    box->OnClick = TNotifyEvent::Of<&TCount::Click>(&count);
    box->SetState(cbGrayed);
    Press(box, 5, 5);
    EXPECT_EQ(box->State(), cbChecked);
    box->SetReadOnly(true);
    Press(box, 5, 5);
    EXPECT_EQ(box->State(), cbChecked);
    EXPECT_EQ(clicks, 2);
}

}  // namespace
