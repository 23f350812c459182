// Tests of the painted button: glyph and caption layout, glyph cells and their shared images, the state
// colours, and the drop-down kinds opening their menu.
#include <gtest/gtest.h>

#include <vector>

#include "editors/controls/kvButton.h"
#include "editors/tests/win/EditorsTestSupport.h"
#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Edit.h"

namespace {

// --- Layout ---

TEST(kvButtonLayout, PlacesGlyphAndCaptionByLayoutMarginAndSpacing) {
    const TRect client{0, 0, 75, 25};
    const TSize glyph{16, 16}, text{20, 13};
    struct Case {
        TButtonLayout Layout;
        Integer Margin, Spacing;
        TSize Text;
        TPoint Glyph;
        TRect Caption;
    } cases[] = {
        // Free width 39 in equal thirds of 13: left, between, right.
        {blGlyphLeft, -1, -1, text, {13, 4}, {42, 5, 62, 18}},
        {blGlyphLeft, -1, 4, text, {17, 4}, {37, 5, 57, 18}},
        {blGlyphLeft, 2, -1, text, {2, 4}, {36, 5, 56, 18}},
        {blGlyphRight, 5, 4, text, {54, 4}, {30, 5, 50, 18}},
        {blGlyphTop, -1, 0, text, {29, -2}, {27, 14, 47, 27}},
        {blGlyphBottom, 1, 1, text, {29, 8}, {27, -6, 47, 7}},
        // No caption: no spacing, the glyph alone is centred.
        {blGlyphLeft, -1, 4, {0, 0}, {29, 4}, {45, 12, 45, 12}},
    };
    for (const Case& c : cases) {
        const TkvButtonLayoutResult r = CalcButtonGlyphLayout(client, glyph, c.Text, c.Layout, c.Margin, c.Spacing);
        EXPECT_EQ(r.GlyphPos, c.Glyph) << c.Layout << " " << c.Margin << " " << c.Spacing;
        EXPECT_EQ(r.TextBounds, c.Caption) << c.Layout << " " << c.Margin << " " << c.Spacing;
    }
    // The client's origin moves both.
    const TkvButtonLayoutResult moved = CalcButtonGlyphLayout({10, 20, 85, 45}, glyph, text, blGlyphLeft, -1, -1);
    EXPECT_EQ(moved.GlyphPos, (TPoint{23, 24}));
}

// --- Glyph ---

// A glyph strip of cells: each cell a coloured square on an olive background.
std::unique_ptr<TBitmap> GlyphStrip(Integer width, Integer height, std::vector<TColor> cellColors = {}) {
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetSize(width, height);
    TCanvas* canvas = bitmap->Canvas();
    canvas->Brush()->SetColor(clOlive);
    canvas->FillRect({0, 0, width, height});
    for (size_t i = 0; i < cellColors.size(); ++i) {
        canvas->Brush()->SetColor(cellColors[i]);
        const Integer left = Integer(i) * height;
        canvas->FillRect({left + 4, 4, left + height - 4, height - 4});
    }
    return bitmap;
}

TEST(kvButtonGlyph, ASquareCelledStripSetsTheCellCount) {
    TkvButtonGlyph glyph({});
    struct Case {
        Integer Width, Height, NumGlyphs;
    } cases[] = {{64, 16, 4}, {32, 16, 2}, {100, 16, 2}, {80, 16, 1}, {16, 16, 1}};
    for (const Case& c : cases) {
        glyph.SetGlyph(GlyphStrip(c.Width, c.Height).get());
        EXPECT_EQ(glyph.NumGlyphs(), c.NumGlyphs) << c.Width << "x" << c.Height;
    }
    glyph.SetNumGlyphs(9);
    EXPECT_EQ(glyph.NumGlyphs(), 4);
    glyph.SetNumGlyphs(0);
    EXPECT_EQ(glyph.NumGlyphs(), 4);
    glyph.SetGlyph(nullptr);
    EXPECT_EQ(glyph.ImageIndex(bsUp), -1);
    // A press shows the down cell only from three cells on.
    EXPECT_EQ(TkvButtonGlyph::StateOf(kvbsPressed, 2), bsUp);
    EXPECT_EQ(TkvButtonGlyph::StateOf(kvbsPressed, 3), bsDown);
    EXPECT_EQ(TkvButtonGlyph::StateOf(kvbsHot, 4), bsUp);
    EXPECT_EQ(TkvButtonGlyph::StateOf(kvbsDisabled, 1), bsDisabled);
}

TEST(kvButtonGlyph, GlyphsOfOneSizeShareAListAndReuseFreedSlots) {
    auto a = std::make_unique<TkvButtonGlyph>(TNotifyEvent{});
    auto b = std::make_unique<TkvButtonGlyph>(TNotifyEvent{});
    a->SetGlyph(GlyphStrip(16, 16, {clRed}).get());
    b->SetGlyph(GlyphStrip(16, 16, {clBlue}).get());
    EXPECT_EQ(a->ImageIndex(bsUp), 0);
    EXPECT_EQ(b->ImageIndex(bsUp), 1);
    EXPECT_EQ(a->GlyphList(), b->GlyphList());
    TkvGlyphList* list = a->GlyphList();
    a->SetGlyph(GlyphStrip(16, 16, {clLime}).get());  // frees slot 0
    EXPECT_EQ(list->UseCount(), 1);
    EXPECT_EQ(a->ImageIndex(bsUp), 0);
    // The reused slot holds the new image.
    TTestBitmap shown(16, 16);
    ImageList_DrawEx(list->Handle(), 0, shown.Canvas()->Handle(), 0, 0, 0, 0, CLR_NONE, CLR_NONE, ILD_TRANSPARENT);
    EXPECT_EQ(shown.Pixel(8, 8), clLime);
    EXPECT_EQ(shown.Pixel(1, 1), clWhite);  // the olive background is transparent
    a.reset();
    b.reset();
    EXPECT_EQ(GlyphCacheIfAny(), nullptr);  // the last glyph took the cache with it
}

TEST(kvButtonGlyph, TheDisabledImageIsEmbossedOrTheGlyphsOwnCellRemapped) {
    TkvButtonGlyph glyph({});
    TTestBitmap shown(16, 16);
    auto draw = [&](Integer index) {
        shown.Clear(clYellow);
        ImageList_DrawEx(glyph.GlyphList()->Handle(), index, shown.Canvas()->Handle(), 0, 0, 0, 0, CLR_NONE,
                         CLR_NONE, ILD_TRANSPARENT);
    };
    // One cell: the shape in the shadow colour with a highlight copy one pixel down and right.
    glyph.SetGlyph(GlyphStrip(16, 16, {clRed}).get());
    draw(glyph.ImageIndex(bsDisabled));
    EXPECT_EQ(shown.Pixel(4, 4), ColorToRGB(clBtnShadow));
    EXPECT_EQ(shown.Pixel(12, 12), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(shown.Count({0, 0, 16, 16}, clRed), 0);
    // Two cells: the second cell, white and grey turned into the highlight and shadow colours.
    glyph.SetGlyph(GlyphStrip(32, 16, {clRed, clWhite}).get());
    ASSERT_EQ(glyph.NumGlyphs(), 2);
    draw(glyph.ImageIndex(bsDisabled));
    EXPECT_EQ(shown.Pixel(8, 8), ColorToRGB(clBtnHighlight));
    draw(glyph.ImageIndex(bsUp));
    EXPECT_EQ(shown.Pixel(8, 8), clRed);
}

// --- Colours ---

TEST(kvButtonColors, NoneAndDefaultUnassignAColour) {
    TForm* form = CreateNew<TForm>(nullptr);
    auto* button = new TkvButton(form);
    TkvButtonColors* colors = button->Colors();
    colors->SetColor(kvbsHot, clRed);
    EXPECT_EQ(colors->AssignedColors(), kvButtonStateBit(kvbsHot));
    EXPECT_TRUE(button->StoresColors());
    colors->SetColor(kvbsHot, clNone);
    EXPECT_EQ(colors->Color(kvbsHot), clDefault);
    EXPECT_EQ(colors->AssignedColors(), 0);
    // Outside design time the assigned set is read-only.
    colors->SetColor(kvbsNormal, clBlue);
    colors->SetAssignedColors(0);
    EXPECT_EQ(colors->Color(kvbsNormal), clBlue);
    delete form;
}

// --- The control ---

// A menu that records where it was asked to show instead of tracking.
class TRecordingMenu : public TPopupMenu {
public:
    using TPopupMenu::TPopupMenu;
    void Popup(Integer x, Integer y) override {
        ReleaseCapture();  // as a tracking menu takes the mouse
        Shown.push_back({x, y});
        Alignments.push_back(Alignment());
    }
    std::vector<TPoint> Shown;
    std::vector<TPopupAlignment> Alignments;
};

class kvButtonTest : public testing::Test {
public:
    void Clicked(TObject*) { ++FClicks; }
    void TakeMenuRequest(TObject*, TPopupMenu*&, bool& handled) { handled = true; }
    void DrawParams(TkvCustomButton*, TkvButtonState state, TColor& color, TFont*) { FStates.push_back(state); }

protected:
    void SetUp() override {
        SetCursorPos(1000, 900);  // away from the button: no hot look
        FForm = CreateNew<TForm>(nullptr);
        FForm->SetBounds(0, 0, 300, 200);
        FButton = new TkvButton(FForm);
        FButton->SetParent(FForm);
        FButton->SetBounds(20, 20, 90, 25);
        FButton->SetCaption("Run");
        FButton->OnClick = TNotifyEvent::Of<&kvButtonTest::Clicked>(this);
        FOther = new TEdit(FForm);
        FOther->SetParent(FForm);
        FOther->SetBounds(20, 100, 90, 21);
        FMenu = new TRecordingMenu(FForm);
        FButton->SetDropDownMenu(FMenu);
        FForm->Show();
        Application->ProcessMessages();
    }
    void TearDown() override { delete FForm; }

    void PressAndRelease(TPoint p) {
        SendMessageW(FButton->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, PointToLParam(p));
        Application->ProcessMessages();  // a posted menu request comes before the release
        SendMessageW(FButton->Handle(), WM_LBUTTONUP, 0, PointToLParam(p));
        Application->ProcessMessages();
    }
    // The button painted into a bitmap as the system asks it to.
    TTestBitmap& PaintButton(UINT itemState = 0) {
        FBitmap.Clear();
        DRAWITEMSTRUCT item{};
        item.CtlType = ODT_BUTTON;
        item.itemState = itemState;
        item.hDC = FBitmap.Canvas()->Handle();
        item.rcItem = FButton->ClientRect();
        FButton->Perform(CN_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item));
        return FBitmap;
    }

    TForm* FForm = nullptr;
    TkvButton* FButton = nullptr;
    TEdit* FOther = nullptr;
    TRecordingMenu* FMenu = nullptr;
    Integer FClicks = 0;
    std::vector<TkvButtonState> FStates;
    TTestBitmap FBitmap{90, 25};
};

TEST_F(kvButtonTest, TheArrowPartOpensTheMenuAndTheMainPartClicks) {
    FButton->SetKind(kvbkDropDownButton);
    FButton->SetPopupAlignment(paRight);
    EXPECT_EQ(FButton->ArrowPartRect(), (TRect{75, 0, 90, 25}));
    PressAndRelease({30, 10});
    EXPECT_EQ(FClicks, 1);
    EXPECT_TRUE(FMenu->Shown.empty());
    PressAndRelease({80, 10});
    EXPECT_EQ(FClicks, 1);
    // Under the button, anchored at its right edge, with the menu's own alignment given back.
    ASSERT_EQ(FMenu->Shown.size(), 1u);
    const TPoint corner = FButton->ClientToScreen(POINT{90, 25});
    EXPECT_EQ(FMenu->Shown[0], corner);
    EXPECT_EQ(FMenu->Alignments[0], paRight);
    EXPECT_EQ(FMenu->Alignment(), paLeft);
    EXPECT_FALSE(FButton->MenuVisible());
    // Alt+Down opens it from the keyboard.
    FButton->SetFocus();
    SendMessageW(FButton->Handle(), WM_SYSKEYDOWN, VK_DOWN, 0x20000000);
    Application->ProcessMessages();
    EXPECT_EQ(FMenu->Shown.size(), 2u);
}

TEST_F(kvButtonTest, ADropDownButtonOpensItsMenuInsteadOfClicking) {
    FButton->SetKind(kvbkDropDown);
    PressAndRelease({30, 10});
    EXPECT_EQ(FMenu->Shown.size(), 1u);
    // Space clicks: the click opens the menu.
    FButton->Click();
    Application->ProcessMessages();
    EXPECT_EQ(FMenu->Shown.size(), 2u);
    EXPECT_EQ(FClicks, 0);
    // A handler may take the request over.
    FButton->OnDropDownMenuPopup = TkvButtonDropDownMenuPopupEvent::Of<&kvButtonTest::TakeMenuRequest>(this);
    FButton->Click();
    Application->ProcessMessages();
    EXPECT_EQ(FMenu->Shown.size(), 2u);
    // Freeing the menu clears the reference.
    delete FMenu;
    EXPECT_EQ(FButton->DropDownMenu(), nullptr);
}

TEST_F(kvButtonTest, TheFaceTakesTheColourOfItsState) {
    FOther->SetFocus();  // the button shows its normal, not its default, look
    FButton->Colors()->SetColor(kvbsNormal, clRed);
    FButton->Colors()->SetColor(kvbsPressed, clBlue);
    FButton->OnGetDrawParams = TkvButtonGetDrawParamsEvent::Of<&kvButtonTest::DrawParams>(this);
    EXPECT_GT(PaintButton().Count({0, 0, 90, 25}, clRed), 500);
    EXPECT_EQ(FStates.back(), kvbsNormal);
    EXPECT_GT(PaintButton(ODS_SELECTED).Count({0, 0, 90, 25}, clBlue), 500);
    EXPECT_EQ(FBitmap.Count({0, 0, 90, 25}, clRed), 0);
    EXPECT_EQ(FStates.back(), kvbsPressed);
    FButton->SetEnabled(false);
    PaintButton();
    EXPECT_EQ(FStates.back(), kvbsDisabled);
    // A disabled caption is embossed: drawn in the highlight colour one pixel down and right first.
    EXPECT_GT(FBitmap.Count({0, 0, 90, 25}, clBtnHighlight), 0);
}

TEST_F(kvButtonTest, AHotTrackingLookShowsTheButtonHotWhileTheMouseIsOverIt) {
    FOther->SetFocus();
    FButton->LookAndFeel()->SetNativeStyle(false);
    FButton->LookAndFeel()->SetKind(lfStandard);
    Application->ProcessMessages();
    SendMessageW(FButton->Handle(), WM_MOUSEMOVE, 0, PointToLParam({30, 10}));
    EXPECT_FALSE(FButton->MouseInControl());  // the standard look does not hot-track
    FButton->LookAndFeel()->SetKind(lfUltraFlat);
    Application->ProcessMessages();
    const POINT screen = FButton->ClientToScreen(POINT{30, 10});
    SetCursorPos(screen.x, screen.y);
    SendMessageW(FButton->Handle(), WM_MOUSEMOVE, 0, PointToLParam({30, 10}));
    EXPECT_TRUE(FButton->MouseInControl());
    EXPECT_EQ(FButton->CurrentState(), kvbsHot);
    SetCursorPos(1000, 900);
    FButton->MouseLeft();
    EXPECT_FALSE(FButton->MouseInControl());
    EXPECT_EQ(FButton->CurrentState(), kvbsNormal);
    FButton->SetEnabled(false);
    EXPECT_EQ(FButton->CurrentState(), kvbsDisabled);
}

TEST_F(kvButtonTest, TheGlyphFollowsTheButtonsState) {
    FButton->SetCaption("");
    FButton->SetGlyph(GlyphStrip(48, 16, {clRed, clGreen, clBlue}).get());
    ASSERT_EQ(FButton->NumGlyphs(), 3);
    EXPECT_GT(PaintButton().Count({0, 0, 90, 25}, clRed), 0);
    EXPECT_GT(PaintButton(ODS_SELECTED).Count({0, 0, 90, 25}, clBlue), 0);
    FButton->SetEnabled(false);
    EXPECT_GT(PaintButton().Count({0, 0, 90, 25}, clGreen), 0);
}

}  // namespace
