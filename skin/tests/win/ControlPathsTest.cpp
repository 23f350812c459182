// Control skins on the controls of a skinned form, painted through their windows and read back: the tab
// set and the page control, bit and speed buttons, group boxes and panels, the track bar's thumb, combo
// boxes of element styles 1 and 2 and the simple combo box's list, and the scroll-bar overlays.
#include <gtest/gtest.h>

#include "platform/ui/Application.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/RangeControls.h"
#include "platform/ui/TabControls.h"
#include "platform/ui/TabSet.h"
#include "skin/controls/SkinButtons.h"
#include "skin/controls/WinSubClass.h"
#include "skin/forms/WndSkinData.h"
#include "skin/forms/WndSkinDraw.h"
#include "skin/forms/WndSkinForm.h"
#include "skin/forms/WndSkinManage.h"
#include "skin/tests/win/SkinFixture.h"
#include "skin/tests/win/SteelColours.h"

namespace {

class ControlPathsTest : public SkinnedFormsTest {
protected:
    TForm* MakeForm() {
        TForm* form = CreateNew<TForm>(nullptr);
        form->SetCaption("Controls");
        form->SetBounds(80, 80, 460, 340);
        Forms.push_back(form);
        return form;
    }
    template <class T>
    T* Add(TForm* form, RECT bounds) {
        auto* control = new T(form);
        control->SetBoundsRect(bounds);
        control->SetParent(form);
        return control;
    }
    // The control skin a form skin gave a component (or, for a skin of a bare window, the component's
    // window), or null.
    static TSkinControl* SkinOf(TWndSkinForm* formSkin, TComponent* component) {
        auto* windowed = dynamic_cast<TWinControl*>(component);
        for (Integer i = 0; i < formSkin->ControlCount(); ++i) {
            TSkinControl* skin = formSkin->Controls(i);
            if (skin->Control() == component || skin->GraphicControl() == component) return skin;
            if (!skin->Control() && windowed && windowed->HandleAllocated() && skin->Handle() == windowed->Handle())
                return skin;
        }
        return nullptr;
    }
    static String SkinClassOf(TWndSkinForm* formSkin, TComponent* component) {
        TSkinControl* skin = SkinOf(formSkin, component);
        return skin ? skin->ClassName() : String();
    }
    // A window's pixel after everything pending was painted.
    static TColor Painted(HWND wnd, Integer x, Integer y) {
        RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
        return WindowPixel(wnd, x, y);
    }
};

TEST_F(ControlPathsTest, ATabSetAndAPageControlAreDrawnFromTheSkinsTabImage) {
    StartSkin(SteelSkin());
    TForm* form = MakeForm();
    auto* tabSet = Add<TTabSet>(form, RECT{10, 200, 300, 221});
    tabSet->Tabs()->Add("One");
    tabSet->Tabs()->Add("Two");
    tabSet->SetTabIndex(0);
    auto* pages = Add<TPageControl>(form, RECT{10, 10, 300, 180});
    for (const char* caption : {"First", "Second"}) {
        auto* page = new TTabSheet(form);
        page->SetCaption(caption);
        page->SetPageControl(pages);
    }
    TWndSkinForm* skin = ShowSkinned(form);
    ASSERT_TRUE(skin);
    EXPECT_EQ(SkinClassOf(skin, tabSet), "TSkinTab31");
    EXPECT_EQ(SkinClassOf(skin, pages), "TSkinTab");
    EXPECT_TRUE(SkinOf(skin, tabSet->Scroller())) << "the tab set's arrows get an up-down skin";

    // The skin lays the tabs out itself: from the start margin, each as wide as its caption and 9 pixels.
    TBitmap probe;
    probe.Canvas()->SetFont(tabSet->Font());
    const Integer first = tabSet->StartMargin(), second = first + probe.Canvas()->TextWidth("One") + 9;
    HWND wnd = tabSet->Handle();
    EXPECT_EQ(Painted(wnd, first, 10), kShadow) << "the first tab's side";
    EXPECT_EQ(Painted(wnd, first + 2, 10), kWhite) << "the selected tab: frame 2";
    EXPECT_EQ(Painted(wnd, second, 10), kShadow) << "the second tab's side";
    EXPECT_EQ(Painted(wnd, second + 2, 10), kFace) << "a tab not selected: frame 1";

    // The page control's tab strip: the focused tab from frame 2 as well.
    RECT tab{};
    SendMessageW(pages->Handle(), TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&tab));
    EXPECT_EQ(Painted(pages->Handle(), tab.left + 3, (tab.top + tab.bottom) / 2), kWhite);
}

// A glyph of two cells: the first a red square on white (white is the transparent colour: the bottom-left
// pixel's), the second all blue, which no state of a two-cell glyph shows.
std::unique_ptr<TBitmap> TwoCellGlyph() {
    auto glyph = SolidBitmap(32, 16, clWhite);
    glyph->Canvas()->Brush()->SetColor(clRed);
    glyph->Canvas()->FillRect(TRect{4, 4, 12, 12});
    glyph->Canvas()->Brush()->SetColor(clBlue);
    glyph->Canvas()->FillRect(TRect{16, 0, 32, 16});
    return glyph;
}

constexpr TColor kGreyedRed = RGB(85, 85, 85);  // (255 + 0 + 0) / 3 in every channel

TEST_F(ControlPathsTest, BitButtonsShowTheFirstGlyphCellAndGreyItWhenDisabled) {
    StartSkin(SteelSkin());
    TForm* form = MakeForm();
    auto* focus = Add<TEdit>(form, RECT{300, 10, 400, 31});
    auto* button = Add<TBitBtn>(form, RECT{10, 10, 110, 40});
    button->SetCaption("Save");
    button->SetGlyph(TwoCellGlyph().get());
    button->SetNumGlyphs(2);
    TWndSkinForm* skin = ShowSkinned(form);
    ASSERT_TRUE(skin);
    ASSERT_EQ(SkinClassOf(skin, button), "TSkinBitButton");
    focus->SetFocus();

    auto shot = WindowShot(button->Handle());
    EXPECT_EQ(PixelOf(shot.get(), 50, 0), RGB(62, 70, 84)) << "frame 1's outline";
    EXPECT_EQ(CountPixels(shot.get(), clRed), 64) << "the first cell's square, whole";
    EXPECT_EQ(CountPixels(shot.get(), clBlue), 0) << "never the second cell";
    EXPECT_EQ(CountPixels(shot.get(), clWhite), 0) << "the glyph's transparent colour";

    button->SetEnabled(false);
    shot = WindowShot(button->Handle());
    EXPECT_EQ(PixelOf(shot.get(), 50, 0), kShadow) << "frame 3";
    EXPECT_EQ(CountPixels(shot.get(), clRed), 0);
    EXPECT_EQ(CountPixels(shot.get(), kGreyedRed), 64) << "the same cell, grey";
    EXPECT_EQ(CountPixels(shot.get(), clBlue), 0);
}

TEST_F(ControlPathsTest, AFlatSpeedButtonShowsOnlyTheFaceUntilTheMouseEnters) {
    StartSkin(SteelSkin());
    TForm* form = MakeForm();
    auto* button = Add<TSpeedButton>(form, RECT{10, 60, 90, 86});
    button->SetFlat(true);
    button->SetCaption("Go");
    auto* glyphed = Add<TSpeedButton>(form, RECT{100, 60, 180, 86});
    glyphed->SetGlyph(TwoCellGlyph().get());
    glyphed->SetNumGlyphs(2);
    TWndSkinForm* skin = ShowSkinned(form);
    ASSERT_TRUE(skin);
    ASSERT_EQ(SkinClassOf(skin, button), "TSkinSpeedButton");
    HWND wnd = form->Handle();
    const POINT origin = form->ClientOrigin();
    RECT window{};
    GetWindowRect(wnd, &window);
    // The form's window coordinates of a point of a control on it.
    auto at = [&](TControl* control, Integer x, Integer y) {
        return POINT{origin.x - window.left + control->Left() + x, origin.y - window.top + control->Top() + y};
    };
    POINT top = at(button, 40, 0);
    EXPECT_EQ(Painted(wnd, top.x, top.y), kFace) << "flat: no frame";
    button->Perform(CM_MOUSEENTER);
    EXPECT_EQ(Painted(wnd, top.x, top.y), kHot) << "frame 4 while the mouse is over it";
    button->Perform(CM_MOUSELEAVE);
    EXPECT_EQ(Painted(wnd, top.x, top.y), kFace);

    const POINT square = at(glyphed, 0, 0);
    auto shot = WindowShot(wnd);
    Integer red = 0, blue = 0;
    for (Integer y = square.y; y < square.y + glyphed->Height(); ++y)
        for (Integer x = square.x; x < square.x + glyphed->Width(); ++x) {
            red += PixelOf(shot.get(), x, y) == clRed;
            blue += PixelOf(shot.get(), x, y) == clBlue;
        }
    EXPECT_EQ(red, 64) << "a speed button's glyph, first cell";
    EXPECT_EQ(blue, 0);
}

TEST_F(ControlPathsTest, GroupBoxesGetTheRoundedFrameAndPanelsTheFaceColour) {
    StartSkin(SteelSkin());
    TForm* form = MakeForm();
    auto* group = Add<TGroupBox>(form, RECT{10, 10, 210, 110});
    group->SetCaption("Group");
    auto* panel = Add<TPanel>(form, RECT{220, 10, 320, 110});
    panel->SetColor(clRed);
    TWndSkinForm* skin = ShowSkinned(form);
    ASSERT_TRUE(skin);
    EXPECT_EQ(SkinClassOf(skin, group), "TSkinGroupBox");
    EXPECT_EQ(SkinClassOf(skin, panel), "TSkinBox");

    TBitmap probe;
    probe.Canvas()->SetFont(group->Font());
    const Integer line = probe.Canvas()->TextHeight("0") / 2 - 1;
    auto shot = WindowShot(group->Handle());
    EXPECT_EQ(PixelOf(shot.get(), 150, line), kShadow) << "the frame's top line at half the font height";
    EXPECT_EQ(PixelOf(shot.get(), 100, 98), kShadow) << "its bottom line";
    EXPECT_EQ(PixelOf(shot.get(), 1, 50), kShadow) << "its left side";
    EXPECT_EQ(PixelOf(shot.get(), 0, 50), kFace) << "the control's own frame painted over";
    EXPECT_NE(PixelOf(shot.get(), 11, line), kShadow) << "the caption interrupts the line";

    EXPECT_EQ(panel->Color(), Data->ColorButtonFace);
    EXPECT_EQ(Painted(panel->Handle(), 50, 50), kFace) << "a panel keeps its own painting in the face colour";
    Data->SetActive(false);
    PumpUntil([&] { return !SkinManager()->FindFormSkin(form->Handle()); });
    EXPECT_EQ(panel->Color(), clRed) << "unskinning gives the colour back";
}

TEST_F(ControlPathsTest, TheTrackBarsThumbIsTheSkinsThumbOrAnOutlineWithoutOne) {
    struct TCase {
        const char* Name;
        bool Steel;
        TColor Centre, Edge;
    } cases[] = {
        {"the Steel skin's thumb, frame 2", true, RGB(200, 220, 244), RGB(62, 70, 84)},
        {"no thumb element: outlined in the shadow colour", false, TColor(-1), RGB(255, 0, 0)},
    };
    auto top = SolidBitmap(10, 20, clNavy);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.Steel)
            StartSkin(SteelSkin());
        else
            StartSkin(PackedSkin("[Personality]\r\nTop=top.bmp\r\n[Colours]\r\nButtonShadow=255 0 0\r\n",
                                 {{"top.bmp", top.get()}}));
        TForm* form = MakeForm();
        auto* track = Add<TTrackBar>(form, RECT{10, 10, 210, 50});
        TWndSkinForm* skin = ShowSkinned(form);
        ASSERT_TRUE(skin);
        EXPECT_EQ(SkinClassOf(skin, track), "TSkinTrackBar");
        RECT thumb{};
        SendMessageW(track->Handle(), TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
        auto shot = WindowShot(track->Handle());
        const Integer middle = (thumb.top + thumb.bottom) / 2;
        if (c.Centre != TColor(-1)) {
            EXPECT_EQ(PixelOf(shot.get(), (thumb.left + thumb.right) / 2, middle), c.Centre);
        }
        EXPECT_EQ(PixelOf(shot.get(), thumb.left, middle), c.Edge);
        TearDown();
        Forms.clear();
        Data = nullptr;
    }
}

// A skin whose combo-box image has four solid frames, green first, and whose shadow colour is red; with a
// sunken edge (all blue) the two are composed into the one image of element style 2.
TSkinBytes ComboSkin(bool withSunkenEdge) {
    auto combo = SolidBitmap(40, 10, clGreen);
    combo->Canvas()->Brush()->SetColor(clYellow);
    combo->Canvas()->FillRect(TRect{10, 0, 40, 10});
    auto sunk = SolidBitmap(40, 10, clBlue);
    String ini = "[ComboButton]\r\nImage=combo.bmp\r\n[Colours]\r\nButtonShadow=255 0 0\r\n";
    if (withSunkenEdge) ini += "[SunkEdge]\r\nImage=sunk.bmp\r\n";
    return PackedSkin(ini, {{"combo.bmp", combo.get()}, {"sunk.bmp", sunk.get()}});
}

TEST_F(ControlPathsTest, ComboBoxesFollowTheElementsStyleAndASimpleComboSkinsItsList) {
    struct TCase {
        const char* Name;
        bool SunkenEdge;
        Integer Style;       // the element's style after reading (1 is set by hand: no skin text gives it)
        TColor Rim, Button;  // the outermost ring's colour at the left, the drop-down button's
    } cases[] = {
        {"style 1: flat, with a button of frame 1 inside a shadow ring", false, 1, RGB(255, 0, 0), clGreen},
        {"style 2: sunken edge and button composed into one frame", true, 2, clBlue, clGreen},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        StartSkin(ComboSkin(c.SunkenEdge));
        if (!c.SunkenEdge) Data->ComboButton->Style = 1;
        ASSERT_EQ(Data->ComboButton->Style, c.Style);
        TForm* form = MakeForm();
        auto* focus = Add<TEdit>(form, RECT{300, 10, 400, 31});
        auto* combo = Add<TComboBox>(form, RECT{10, 10, 160, 31});
        TWndSkinForm* skin = ShowSkinned(form);
        ASSERT_TRUE(skin);
        EXPECT_EQ(SkinClassOf(skin, combo), "TSkinComBox");
        focus->SetFocus();
        auto shot = WindowShot(combo->Handle());
        const Integer w = shot->Width(), h = shot->Height();
        EXPECT_EQ(PixelOf(shot.get(), 0, h / 2), c.Rim);
        EXPECT_EQ(PixelOf(shot.get(), w - 4, h / 2), c.Button);
        TearDown();
        Forms.clear();
        Data = nullptr;
    }

    StartSkin(SteelSkin());
    TForm* form = MakeForm();
    auto* simple = Add<TComboBox>(form, RECT{10, 10, 160, 120});
    simple->SetStyle(csSimple);
    for (Integer i = 0; i < 30; ++i)
        simple->Items()->Add("Item " + std::to_string(i));
    TWndSkinForm* skin = ShowSkinned(form);
    ASSERT_TRUE(skin);
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(GetComboBoxInfo(simple->Handle(), &info));
    TSkinControl* listSkin = nullptr;
    for (Integer i = 0; i < skin->ControlCount(); ++i)
        if (skin->Controls(i)->Handle() == info.hwndList) listSkin = skin->Controls(i);
    ASSERT_TRUE(listSkin) << "the simple combo box's list gets a skin of its own";
    EXPECT_EQ(listSkin->ClassName(), "TSkinScrollbarH");
}

// The window a scroll-bar overlay lays over a bar: a child of the target's parent, not a class-library window,
// whose place on the screen is the bar's.
HWND OverlayOver(TWinControl* target, LONG objectId) {
    SCROLLBARINFO bar{};
    bar.cbSize = sizeof(bar);
    if (!GetScrollBarInfo(target->Handle(), objectId, &bar)) return nullptr;
    for (HWND child = GetWindow(target->Parent()->Handle(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT r{};
        GetWindowRect(child, &r);
        if (!FindControl(child) && EqualRect(&r, &bar.rcScrollBar)) return child;
    }
    return nullptr;
}

// Whether the window has a part left to paint.
bool WaitsForPaint(HWND wnd) { return GetUpdateRect(wnd, nullptr, FALSE); }

Integer FirstVisibleLine(TMemo* memo) { return Integer(SendMessageW(memo->Handle(), EM_GETFIRSTVISIBLELINE, 0, 0)); }

TEST_F(ControlPathsTest, ScrollBarOverlaysHandPressesToTheBarsAndFollowThem) {
    StartSkin(SteelSkin());
    TForm* form = MakeForm();
    TMemo* memos[2];
    for (Integer i = 0; i < 2; ++i) {
        memos[i] = Add<TMemo>(form, RECT{10 + 210 * i, 10, 200 + 210 * i, 110});
        memos[i]->SetScrollBars(ssVertical);
        for (Integer line = 0; line < 100; ++line)
            memos[i]->Lines()->Add("Line " + std::to_string(line));
    }
    TMemo* memo = memos[0];
    memos[1]->SetTag(99);  // unskinned, to compare with
    auto* list = Add<TListBox>(form, RECT{10, 120, 200, 200});
    for (Integer i = 0; i < 40; ++i)
        list->Items()->Add("Item " + std::to_string(i));
    TWndSkinForm* skin = ShowSkinned(form);
    ASSERT_TRUE(skin);
    EXPECT_EQ(SkinClassOf(skin, memo), "TSkinScrollbar");
    EXPECT_EQ(SkinClassOf(skin, list), "TSkinScrollbar");
    SendMessageW(memo->Handle(), EM_LINESCROLL, 0, -1000);
    SendMessageW(memos[1]->Handle(), EM_LINESCROLL, 0, -1000);
    Pump();

    HWND overlay = OverlayOver(memo, OBJID_VSCROLL);
    ASSERT_TRUE(overlay) << "an overlay lies exactly over the memo's bar";
    EXPECT_TRUE(IsWindowVisible(overlay));
    SCROLLBARINFO bar{};
    bar.cbSize = sizeof(bar);
    GetScrollBarInfo(memo->Handle(), OBJID_VSCROLL, &bar);
    // A press on the overlay's page area below the thumb; the release reaches the memo, as the mouse would.
    const Integer x = (bar.rcScrollBar.right - bar.rcScrollBar.left) / 2, y = bar.xyThumbBottom + 4;
    PostMessageW(overlay, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    PostMessageW(memo->Handle(), WM_LBUTTONUP, 0, 0);
    Pump();
    SendMessageW(memos[1]->Handle(), WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_GT(FirstVisibleLine(memo), 0) << "the memo scrolled";
    EXPECT_EQ(FirstVisibleLine(memo), FirstVisibleLine(memos[1])) << "by a page, as without the skin";
    EXPECT_EQ(GetCapture(), nullptr);

    HWND listOverlay = OverlayOver(list, OBJID_VSCROLL);
    ASSERT_TRUE(listOverlay);
    EXPECT_TRUE(IsWindowVisible(listOverlay));
    list->Items()->Clear();
    RedrawWindow(list->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    Pump();
    EXPECT_FALSE(IsWindowVisible(listOverlay)) << "the list's bar went, and its overlay with it";
}

// A target scrolled by itself (keys, the wheel: no scroll message) brings its overlay along when it repaints;
// a repaint that leaves its bar as it was leaves the overlay alone.
TEST_F(ControlPathsTest, ScrollBarOverlaysRepaintOnlyWhenTheirBarMoved) {
    StartSkin(SteelSkin());
    TForm* form = MakeForm();
    auto* memo = Add<TMemo>(form, RECT{10, 10, 200, 110});
    memo->SetScrollBars(ssVertical);
    for (Integer line = 0; line < 100; ++line)
        memo->Lines()->Add("Line " + std::to_string(line));
    ASSERT_TRUE(ShowSkinned(form));
    SendMessageW(memo->Handle(), EM_LINESCROLL, 0, -1000);
    Pump();
    HWND overlay = OverlayOver(memo, OBJID_VSCROLL);
    ASSERT_TRUE(overlay);
    ASSERT_FALSE(WaitsForPaint(overlay));

    InvalidateRect(memo->Handle(), nullptr, TRUE);
    UpdateWindow(memo->Handle());
    EXPECT_FALSE(WaitsForPaint(overlay)) << "the bar did not move";
    SendMessageW(memo->Handle(), EM_LINESCROLL, 0, 20);
    UpdateWindow(memo->Handle());
    EXPECT_TRUE(WaitsForPaint(overlay)) << "the thumb moved";
    Pump();
    EXPECT_FALSE(WaitsForPaint(overlay));
}

}  // namespace
