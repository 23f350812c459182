// Tests of the drop-down edit base: construction defaults and the built-in style 4, opening and closing by
// keys, button and deactivation with the 250 ms reopen guard, refusals, sizing and placement of the popup, the
// size kept after a resize, the hosted control's keys, the non-editable edit, the bars' buttons and the
// streamed style numbers.
#include "dropdowns/LxDropDown.h"

#include <vector>

#include "dropdowns/LxDropDownForm.h"
#include "dropdowns/LxItemSelector.h"
#include "dropdowns/LxMemoDropDown.h"
#include "dropdowns/tests/win/DropDownTestSupport.h"
#include "platform/ui/ExtCtrls.h"
#include "tools/testing/WindowPixels.h"

namespace {

// A drop-down hosting a 150 x 100 panel; it records its events.
class TTestDropDown : public TLxCustomDropDown {
public:
    explicit TTestDropDown(TComponent* owner) : TLxCustomDropDown(owner) {
        if (!InState(csDesigning)) CreateDropDownForm();
        OnDropUp = TDropUp::Of<&TTestDropDown::DroppedUp>(this);
    }
    void CreateDropDownForm() override {
        TLxCustomDropDown::CreateDropDownForm();
        if (!Panel) {
            Panel = new TPanel(this);
            Panel->SetBounds(0, 0, 150, 100);
        }
        SetControl(Panel);
    }
    void DroppedUp(TObject*, bool cancelled) { Log += cancelled ? "up(cancelled);" : "up;"; }
    using TLxCustomDropDown::FEditRect;

    TPanel* Panel = nullptr;
    String Log;
};

using LxDropDownTest = TDropDownFixture<TTestDropDown>;

TEST_F(LxDropDownTest, ConstructionGivesStyleFourAndSelectionStyleOne) {
    TTestDropDown* d = Control;
    EXPECT_EQ(d->Version(), "1.1.2.1");
    EXPECT_EQ(d->DropDownButtonWidth(), 17);
    EXPECT_EQ(d->GetAppearanceStyle(), 4);
    EXPECT_EQ(d->GetSelectionStyle(), 1);
    EXPECT_EQ(d->DropDownColor(), 0xF3E5DA);
    EXPECT_EQ(d->PopupGradientColor(), 0xF0DED0);
    EXPECT_EQ(d->DropDownBorderColor(), clNone);
    EXPECT_EQ(d->DropDownHeader()->Color(), 0xFFEFE3);
    EXPECT_EQ(d->DropDownHeader()->ColorTo(), 0xFFD2AF);
    EXPECT_EQ(d->DropDownHeader()->Font()->Color(), 0x723708);
    EXPECT_EQ(d->DropDownFooter()->BorderColor(), 0xFFD2AF);
    EXPECT_EQ(d->ButtonAppearance()->Color(), 0xFFEFE3);
    EXPECT_EQ(d->ButtonAppearance()->ColorTo(), 0xFFDDC4);
    EXPECT_EQ(d->SelectionColor(), 0xD7FFFD);
    EXPECT_EQ(d->SelectionColorTo(), 0x58D4FC);
    EXPECT_EQ(d->DropDownHeader()->Font()->Name(), "Tahoma");
    EXPECT_TRUE(d->PopupForm() != nullptr) << "made at construction";
    EXPECT_FALSE(PopupShowing(d));
}

TEST_F(LxDropDownTest, KeysOpenAndCloseThePopup) {
    TTestDropDown* d = Control;
    d->SetText("kept");
    PressKey(d, VK_F4);
    ASSERT_TRUE(PopupShowing(d));
    EXPECT_TRUE(d->DroppedDown());
    d->TCustomMaskEdit::SetText("typed");
    PressKey(d, VK_RETURN);
    EXPECT_FALSE(PopupShowing(d));
    EXPECT_FALSE(d->DroppedDown());
    EXPECT_EQ(d->GetText(), "typed") << "Enter keeps the text";

    PressKey(d, VK_F4);
    d->TCustomMaskEdit::SetText("changed");
    PressKey(d, VK_ESCAPE);
    EXPECT_FALSE(PopupShowing(d));
    EXPECT_EQ(d->GetText(), "kept") << "Escape restores what the Text setter stored last";
    EXPECT_EQ(d->Log, "up;up(cancelled);");

    {
        TKeysDown alt({VK_MENU});
        PressKey(d, VK_DOWN);
        EXPECT_TRUE(PopupShowing(d)) << "Alt+Down opens";
        PressKey(d, VK_UP);
        EXPECT_FALSE(PopupShowing(d)) << "Alt+Up closes";
    }
    // Alt+Down as the system delivers it: a system key with the Alt context bit.
    SendMessageW(d->Handle(), WM_SYSKEYDOWN, VK_DOWN, 1 << 29);
    EXPECT_TRUE(PopupShowing(d));
    PressKey(d, VK_F4);
    EXPECT_FALSE(PopupShowing(d)) << "F4 toggles";
}

TEST_F(LxDropDownTest, RefusedWhileReadOnlyDisabledOrByTheEvent) {
    TTestDropDown* d = Control;
    d->SetReadOnly(true);
    PressKey(d, VK_F4);
    d->TryShowDropDown();
    EXPECT_FALSE(PopupShowing(d));
    d->SetReadOnly(false);
    d->SetEnabled(false);
    d->OpenDropDown();
    EXPECT_FALSE(PopupShowing(d));
    d->SetEnabled(true);

    TEventLog events;
    events.Accept = false;
    d->OnBeforeDropDown = TNotifyEvent::Of<&TEventLog::Notify>(&events);
    d->OnDropDown = TDropDown::Of<&TEventLog::DropDown>(&events);
    d->OpenDropDown();
    EXPECT_FALSE(PopupShowing(d));
    EXPECT_EQ(events.Log, "notify;dropdown;") << "the preparation ran";
    EXPECT_TRUE(d->Panel->OnKeyDown) << "the hosted control's keys are already redirected";
    EXPECT_EQ(d->Panel->Parent(), d->PopupForm());
}

TEST_F(LxDropDownTest, PopupSizeFromTheControlAndItsBars) {
    TTestDropDown* d = Control;
    d->DropDownHeader()->SetVisible(false);
    d->DropDownFooter()->SetVisible(false);
    d->OpenDropDown();
    ASSERT_TRUE(PopupShowing(d));
    EXPECT_EQ(d->PopupForm()->Width(), 150);
    EXPECT_EQ(d->PopupForm()->Height(), 102) << "the control plus twice the border";
    EXPECT_EQ(d->Panel->Left(), 1) << "inside the border";
    d->CloseDropDown(false);

    auto* barred = new TTestDropDown(Form);
    barred->SetParent(Form);
    barred->SetDropDownWidth(240);
    barred->OpenDropDown();
    EXPECT_EQ(barred->PopupForm()->Width(), 240);
    EXPECT_EQ(barred->PopupForm()->Height(), 2 + 22 + 22 + 100);
    ASSERT_TRUE(barred->PopupForm()->Header() && barred->PopupForm()->Footer());
    EXPECT_EQ(barred->Panel->Top(), 1 + 22);
    barred->CloseDropDown(false);

    // The user's size survives the next drop-down, until DropDownHeight changes.
    d->OpenDropDown();
    SetWindowPos(d->PopupForm()->Handle(), nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER);
    d->CloseDropDown(false);
    d->OpenDropDown();
    EXPECT_EQ(d->PopupForm()->Width(), 300);
    EXPECT_EQ(d->PopupForm()->Height(), 200);
    d->CloseDropDown(false);
    d->SetDropDownHeight(90);
    d->OpenDropDown();
    EXPECT_EQ(d->PopupForm()->Height(), 90);
    EXPECT_EQ(d->PopupForm()->Width(), 300) << "the width is still the user's";
}

TEST_F(LxDropDownTest, PlacementBelowAboveAndInsideTheWorkArea) {
    TTestDropDown* d = Control;
    const POINT corner = Form->ClientToScreen(POINT{d->Left(), d->Top()});
    d->SetDropPosition(dpDown);
    d->OpenDropDown();
    EXPECT_EQ(d->PopupForm()->Left(), corner.x);
    EXPECT_EQ(d->PopupForm()->Top(), corner.y + d->Height() - 1);
    d->CloseDropDown(false);
    d->SetDropPosition(dpUp);
    d->OpenDropDown();
    EXPECT_EQ(d->PopupForm()->Top(), corner.y - d->PopupForm()->Height());
    d->CloseDropDown(false);

    // Near the bottom of the screen dpAuto opens upwards.
    Form->SetTop(GetSystemMetrics(SM_CYSCREEN) - 80);
    const POINT low = Form->ClientToScreen(POINT{d->Left(), d->Top()});
    d->SetDropPosition(dpAuto);
    d->OpenDropDown();
    EXPECT_EQ(d->PopupForm()->Top(), low.y - d->PopupForm()->Height());
    d->CloseDropDown(false);

    // A popup crossing the work area's right edge moves left to end at it; the bottom is not adjusted.
    Clock.Area = RECT{0, 0, low.x + 100, 300};
    d->SetDropPosition(dpDown);
    d->OpenDropDown();
    EXPECT_EQ(d->PopupForm()->Left() + d->PopupForm()->Width(), low.x + 100);
    EXPECT_EQ(d->PopupForm()->Top(), low.y + d->Height() - 1);
}

TEST_F(LxDropDownTest, DeactivationClosesAndTheClosingClickDoesNotReopen) {
    TTestDropDown* d = Control;
    d->SetText("before");
    d->OpenDropDown();
    ASSERT_TRUE(PopupShowing(d));
    d->TCustomMaskEdit::SetText("during");
    // Another window of the application takes the activation: closed as cancelled.
    SendMessageW(d->PopupForm()->Handle(), WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(Form->Handle()));
    EXPECT_FALSE(PopupShowing(d));
    EXPECT_EQ(d->GetText(), "before");
    EXPECT_EQ(d->PopupForm()->DeactivateTick(), Clock.Tick);

    // The button's release right after that deactivation is the same click: no reopening.
    TDropDownEditButton* button = d->EditButton();
    Clock.Tick += 200;
    ClickAt(button, 3, 3);
    EXPECT_FALSE(PopupShowing(d));
    Clock.Tick += 51;
    ClickAt(button, 3, 3);
    EXPECT_TRUE(PopupShowing(d)) << "more than 250 ms later the button opens it";

    // A window the popup itself opened keeps it open.
    TForm* child = CreateNew<TForm>(d->PopupForm());
    child->SetBorderStyle(bsNone);
    HWND childWnd = CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 1, 1, d->PopupForm()->Handle(), nullptr,
                                    nullptr, nullptr);
    SendMessageW(d->PopupForm()->Handle(), WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(childWnd));
    EXPECT_TRUE(PopupShowing(d));
    DestroyWindow(childWnd);
    delete child;

    d->PopupForm()->SetCancelOnDeactivate(false);
    d->TCustomMaskEdit::SetText("accepted");
    SendMessageW(d->PopupForm()->Handle(), WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(Form->Handle()));
    EXPECT_FALSE(PopupShowing(d));
    EXPECT_EQ(d->GetText(), "accepted");
}

TEST_F(LxDropDownTest, ButtonOpensOnReleaseNotOnPress) {
    TTestDropDown* d = Control;
    HWND button = d->EditButton()->Handle();
    SendMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    EXPECT_FALSE(PopupShowing(d));
    SendMessageW(button, WM_LBUTTONUP, 0, MAKELPARAM(-40, 3));
    EXPECT_TRUE(PopupShowing(d)) << "released outside the button, still opens";
}

TEST_F(LxDropDownTest, KeysOfTheHostedControlReachTheEdit) {
    TTestDropDown* d = Control;
    d->SetText("x");
    d->OpenDropDown();
    d->TCustomMaskEdit::SetText("y");
    Word key = VK_ESCAPE;
    d->Panel->OnKeyDown(d->Panel, key, 0);
    EXPECT_FALSE(PopupShowing(d));
    EXPECT_EQ(d->GetText(), "x");
}

TEST_F(LxDropDownTest, NonEditableEditOpensOnClickAndHighlightsItsText) {
    TTestDropDown* d = Control;
    d->SetEditorEnabled(false);
    d->SetText("shown");
    TypeText(d, "abc");
    EXPECT_EQ(d->GetText(), "shown") << "nothing can be typed";
    ClickAt(d, 20, 5);
    EXPECT_TRUE(PopupShowing(d));
    d->CloseDropDown(false);
    Pump();
    ASSERT_TRUE(d->Focused());
    d->Repaint();
    // The highlight fills the text area up to the button.
    HDC dc = GetWindowDC(d->Handle());
    const COLORREF pixel = GetPixel(dc, 4, d->Height() - 5);
    ReleaseDC(d->Handle(), dc);
    EXPECT_EQ(pixel, COLORREF(ColorToRGB(clHighlight)));
}

TEST_F(LxDropDownTest, EditLayoutLeavesRoomForTheButton) {
    TTestDropDown* d = Control;
    const TRect r = d->GetEditRect();
    EXPECT_EQ(r.left, 1);
    EXPECT_EQ(r.right, d->ClientWidth() - 17 - 3);
    EXPECT_EQ(d->EditButton()->Width(), 17);
    EXPECT_EQ(d->EditButton()->Left() + d->EditButton()->Width(), d->ClientWidth());
    d->SetDropDownButtonWidth(25);
    EXPECT_EQ(d->EditButton()->Width(), 25);
    d->SetHeight(4);
    EXPECT_GT(d->Height(), 10) << "never lower than the font needs";
}

TEST_F(LxDropDownTest, FooterButtonsCloseByModalResult) {
    TTestDropDown* d = Control;
    TEventLog clicks;
    d->OnDropDownFooterButtonClick = TDropDownButtonItemClick::Of<&TEventLog::ButtonClick>(&clicks);
    const TModalResult results[] = {mrRetry, mrOk, mrCancel};
    for (TModalResult result : results) d->DropDownFooter()->Buttons()->Add()->SetModalResult(result);
    d->DropDownFooter()->Buttons()->Items(0)->SetCaption("Retry");
    d->SetText("old");
    d->OpenDropDown();
    TLxFooter* footer = d->PopupForm()->Footer();
    ASSERT_TRUE(footer);
    ASSERT_EQ(footer->ButtonCount(), 3);
    d->Log.clear();
    footer->Button(0)->Click();
    EXPECT_TRUE(PopupShowing(d)) << "retry keeps the popup open";
    footer->Button(1)->Click();
    EXPECT_FALSE(PopupShowing(d)) << "OK closes it";
    EXPECT_EQ(d->Log, "up;");
    d->OpenDropDown();
    d->TCustomMaskEdit::SetText("new");
    footer->Button(2)->Click();
    EXPECT_EQ(d->GetText(), "old") << "cancel restores the text";
    EXPECT_EQ(d->Log, "up;up(cancelled);") << "the popup closes before the click event";
    EXPECT_EQ(clicks.Log, "button0;button1;button2;");
}

TEST_F(LxDropDownTest, BarButtonsStandAtTheRightInItemOrder) {
    TTestDropDown* d = Control;
    for (int i = 0; i < 3; ++i) d->DropDownHeader()->Buttons()->Add()->SetCaption("B" + IntToStr(i));
    d->DropDownHeader()->Buttons()->Items(1)->SetHeight(40);
    d->DropDownHeader()->Buttons()->Items(2)->SetWidth(30);
    d->OpenDropDown();
    TLxHeader* header = d->PopupForm()->Header();
    ASSERT_TRUE(header);
    ASSERT_EQ(header->ButtonCount(), 3);
    EXPECT_EQ(header->Button(0)->Left() + header->Button(0)->Width(), header->ClientWidth() - 2);
    EXPECT_EQ(header->Button(1)->Left() + header->Button(1)->Width(), header->Button(0)->Left()) << "touching";
    EXPECT_EQ(header->Button(2)->Width(), 30);
    EXPECT_EQ(header->Button(1)->Height(), 22 - 5) << "cut to the button area";
    d->CloseDropDown(false);

    // Without the popup's sizing the footer's button area reaches 2 pixels from its right edge.
    d->DropDownFooter()->Buttons()->Add()->SetCaption("F");
    d->SetDropDownSizeable(false);
    d->OpenDropDown();
    TLxFooter* footer = d->PopupForm()->Footer();
    EXPECT_FALSE(footer->SizeGripShown());
    EXPECT_EQ(footer->ButtonArea().right, footer->ClientWidth() - 2);
    d->CloseDropDown(false);
    d->SetDropDownSizeable(true);
    d->OpenDropDown();
    EXPECT_EQ(footer->ButtonArea().right, footer->ClientWidth() - 14);
}

TEST_F(LxDropDownTest, BarSettingsCopyOnlyFromTheirOwnClass) {
    THeaderAppearance header(nullptr);
    TFooterAppearance footer(nullptr);
    footer.SetCaption("footer");
    footer.SetColor(0x123456);
    header.Assign(&footer);
    EXPECT_EQ(header.Caption(), "");
    EXPECT_EQ(header.Color(), 0xC0C0C0);

    THeaderAppearance other(nullptr);
    other.SetCaption("copied");
    other.SetVisible(false);
    other.Buttons()->Add()->SetCaption("b");
    TEventLog visibleChanges;
    header.OnVisibleChange = TNotifyEvent::Of<&TEventLog::Notify>(&visibleChanges);
    header.Assign(&other);
    EXPECT_EQ(header.Caption(), "copied");
    EXPECT_FALSE(header.Visible());
    EXPECT_EQ(visibleChanges.Log, "notify;");
    EXPECT_EQ(header.Buttons()->Count(), 1);
}

TEST_F(LxDropDownTest, StylesWriteTheirTables) {
    TTestDropDown* d = Control;
    d->SetDropDownBorderColor(0x010203);
    d->SetAppearanceStyle(0);
    EXPECT_EQ(d->DropDownBorderColor(), 0x010203) << "style 0 keeps the popup frame colour";
    EXPECT_EQ(d->DropDownHeader()->BorderColor(), 0x000000);
    EXPECT_EQ(d->DropDownFooter()->BorderColor(), 0x962D00);
    EXPECT_EQ(d->PopupGradientColor(), clNone);
    d->SetAppearanceStyle(10);
    EXPECT_EQ(d->DropDownBorderColor(), 0x979797);
    EXPECT_EQ(d->DropDownHeader()->Color(), 0xFFFDF9);
    EXPECT_EQ(d->DropDownFooter()->Color(), 0xFFFAF0) << "the footer's two colours are swapped";
    EXPECT_EQ(d->DropDownFooter()->ColorTo(), 0xFFFDF9);
    EXPECT_EQ(d->ButtonAppearance()->BorderColorDown(), 0xFEDF9A);
    d->SetAppearanceStyle(13);
    EXPECT_EQ(d->ButtonAppearance()->ColorHotTo(), clNone);
    EXPECT_EQ(d->ButtonAppearance()->ColorHot(), 0x8AE3FD);
    d->SetAppearanceStyle(99);
    EXPECT_EQ(d->GetAppearanceStyle(), 99);
    EXPECT_EQ(d->DropDownColor(), 0xFFFFFF) << "a number without a row changes nothing";

    TItemAppearance items(nullptr);
    items.SetColorHotText(clRed);
    d->StyleItemAppearance(&items, 6);
    EXPECT_EQ(items.ColorSelected(), clHighlight);
    EXPECT_EQ(items.ColorSelectedText(), clHighlightText);
    EXPECT_EQ(items.ColorHotText(), 0);
    d->StyleItemAppearance(&items, 4);
    EXPECT_EQ(items.BorderColorTop(), 0xF4FEFF);
    EXPECT_EQ(items.EdgeColor(), 0xC3D9DF);

    d->SetSelectionStyle(3);
    EXPECT_EQ(d->SelectionColor(), 0xFCEBDC);
    TBitmap bitmap;
    bitmap.SetSize(20, 20);
    bitmap.Canvas()->Brush()->SetColor(clWhite);
    bitmap.Canvas()->FillRect(TRect{0, 0, 20, 20});
    d->SetSelectionStyle(4);
    d->DrawSelectionBackground(bitmap.Canvas(), TRect{0, 0, 20, 20}, clWhite, 0);
    EXPECT_EQ(bitmap.Canvas()->Pixels(10, 10), clWhite) << "selection style 4 paints nothing";
    d->SetSelectionStyle(0);
    d->SetSelectionColor(clLime);
    d->DrawSelectionBackground(bitmap.Canvas(), TRect{0, 0, 20, 20}, clWhite, 0);
    EXPECT_EQ(bitmap.Canvas()->Pixels(10, 10), clLime);
    EXPECT_EQ(bitmap.Canvas()->Pixels(0, 0), clLime) << "style 0: one plain colour";
}

// The three style tables, every row as it is documented. kKept: the popup frame keeps its colour.
constexpr TColor kKept = 0x7FFFFFFF;
struct TStyleRow {
    std::vector<Integer> Styles;
    std::vector<TColor> Colors;
};
// Popup colour, its gradient colour and frame colour; then header and footer: colour, colour-to, font colour,
// frame colour.
const TStyleRow kPopupRows[] = {
    {{0}, {0xFFFFFF, clNone, kKept, 0xFCE1CB, 0xE0A57D, 0x000000, 0x000000, 0xFCE1CB, 0xE0A57D, 0x000000, 0x962D00}},
    {{1}, {0xFFFFFF, clNone, kKept, 0xECE2E1, 0xB39698, 0x000000, 0x947C7C, 0xECE2E1, 0xB39698, 0x000000, 0x947C7C}},
    {{2}, {0xFFFFFF, clNone, clNone, 0xCFF0EA, 0x8CC0B1, 0x000000, 0x588060, 0xCFF0EA, 0x8CC0B1, 0x000000, 0x588060}},
    {{3}, {0xF2F2F2, 0xF2F2F2, clNone, 0x808080, 0x808080, 0xFFFFFF, 0x808080, 0x808080, 0x808080, 0xFFFFFF, 0x808080}},
    {{4}, {0xF3E5DA, 0xF0DED0, clNone, 0xFFEFE3, 0xFFD2AF, 0x723708, 0xFFD2AF, 0xFFEFE3, 0xFFD2AF, 0x723708, 0xFFD2AF}},
    {{5}, {0xFFFFFF, clNone, clNone, 0xF2F1F0, 0xC9C2BD, 0x433C37, 0x5C534C, 0xF2F1F0, 0xC9C2BD, 0x433C37, 0x5C534C}},
    {{6}, {0xFFFFFF, clNone, kKept, 0xFFFFFF, clBtnFace, 0x000000, 0x808080, 0xFFFFFF, clBtnFace, 0x000000, 0x808080}},
    {{7}, {0xF5F9FA, 0xF5F9FA, clNone, 0xEBEEEF, 0x7E9898, 0xFFFFFF, 0x962D00, 0xEBEEEF, 0x7E9898, 0xFFFFFF, 0x962D00}},
    {{9}, {0xF8F4F1, 0xF0E8E3, clNone, 0xF8F7F6, 0xE8E0DB, 0x8B4215, 0x74706F, 0xF8F7F6, 0xE8E0DB, 0x8B4215, 0x74706F}},
    {{10}, {0xFFFFFF, 0xFFFFFF, 0x979797, 0xFFFDF9, 0xFFFAF0, 0x000000, 0xFCF2DA, 0xFFFAF0, 0xFFFDF9, 0x000000, 0xFCF2DA}},
    {{11}, {0xFFFFFF, 0xFFFFFF, 0x979797, 0xFDFBFA, 0xFDF3EB, 0x000000, 0xFBD6B8, 0xFDFBFA, 0xFDF3EB, 0x000000, 0xFBD6B8}},
    {{12}, {0xFFFFFF, 0xFFFFFF, 0x808080, clBtnFace, clBtnFace, 0x000000, clNone, clBtnFace, clBtnFace, 0x000000, clNone}},
    {{13}, {0xFFFFFF, 0xF1EFED, 0xEDEDEC, 0xFDF6EF, 0xF0DAC7, 0x5B391E, 0xC7B29F, 0xFDF6EF, 0xF0DAC7, 0x5B391E, 0xC7B29F}},
    {{14}, {0xFFFFFF, 0xF1EFED, 0xEDEDEC, 0xFFFFFF, 0xEDE5E0, 0x5B391E, 0xD2CDC8, 0xFFFFFF, 0xEDE5E0, 0x5B391E, 0xD2CDC8}},
    {{15}, {0xFFFFFF, 0xF1EFED, 0xEDEDEC, 0xBFBFBF, 0x919191, 0xD7D7D6, 0x6D6D6D, 0xBFBFBF, 0x919191, 0xD7D7D6, 0x6D6D6D}},
};
// Bar buttons: colour and colour-to, frame; hot colour, hot colour-to, hot frame; the same down; disabled
// colour and colour-to.
const TStyleRow kButtonRows[] = {
    {{0}, {0xFCE1CB, 0xE0A57D, clNone, 0xEBFDFF, 0xACECFF, 0x99CEDB, 0xAAD9FF, 0x6EBBFF, 0x42AEFE, 0xF2F2F2, 0xB6B6B6}},
    {{1}, {0xECE2E1, 0xB39698, clNone, 0xEBFDFF, 0xACECFF, 0x99CEDB, 0xAAD9FF, 0x6EBBFF, 0x42AEFE, 0xF2F2F2, 0xB6B6B6}},
    {{2}, {0xCFF0EA, 0x8CC0B1, clNone, 0xEBFDFF, 0xACECFF, 0x99CEDB, 0xAAD9FF, 0x6EBBFF, 0x42AEFE, 0xF2F2F2, 0xB6B6B6}},
    {{3}, {0xFFFFFF, 0xC9D1D5, clNone, 0xD2BDB6, 0xD2BDB6, 0x808080, 0xB59285, 0xB59285, 0x808080, 0xD8D5D4, 0xD8D5D4}},
    {{4}, {0xFFEFE3, 0xFFDDC4, clNone, 0xEBFDFF, 0xACECFF, 0x99CEDB, 0xAAD9FF, 0x6EBBFF, 0x42AEFE, 0xF2F2F2, 0xB6B6B6}},
    {{5}, {0xF2F1F0, 0xC9C2BD, clNone, 0xEBFDFF, 0xACECFF, 0x99CEDB, 0xAAD9FF, 0x6EBBFF, 0x42AEFE, 0xF2F2F2, 0xB6B6B6}},
    {{6}, {0xFFFFFF, clBtnFace, clNone, 0xEFD3C6, 0xEFD3C6, clHighlight, clInactiveCaption, clInactiveCaption, clHighlight, 0xB6B6B6, 0xB6B6B6}},
    {{7}, {0xFFFFFF, 0xDFEDF0, clNone, 0xEBFDFF, 0xACECFF, 0x99CEDB, 0xAAD9FF, 0x6EBBFF, 0x42AEFE, 0xF2F2F2, 0xB6B6B6}},
    {{9}, {0xF9F8F8, 0xE4E2DF, clNone, 0xEBFDFF, 0xACECFF, 0x99CEDB, 0xAAD9FF, 0x6EBBFF, 0x42AEFE, 0xF2F2F2, 0xB6B6B6}},
    {{10}, {0xFFFDF9, 0xFFFAF0, 0xFCF2DA, 0xFEF9F0, 0xFFFAF0, 0xFCF2DA, 0xFEF9F0, 0xFDF0D7, 0xFEDF9A, 0xFFFFFF, 0xFFFFFF}},
    {{11}, {0xFDFBFA, 0xFDF3EB, 0xFBD6B8, 0xFDFBFA, 0xFDF3EB, 0xFBD6B8, 0xFCEBDC, 0xFCDBC1, 0xCEA27D, 0xFFFFFF, 0xFFFFFF}},
    {{12}, {clBtnFace, clBtnFace, clNone, 0xC0C0C0, 0xC0C0C0, 0x808080, clHighlight, clHighlight, 0x808080, clBtnFace, clBtnFace}},
    {{13}, {0xFDF6EF, 0xF0DAC7, 0xC7B29F, 0x8AE3FD, clNone, 0x58CAF1, 0x6CD0FF, clNone, 0x308AC2, 0xF2F2F2, 0xB6B6B6}},
    {{14}, {0xFFFFFF, 0xEDE5E0, 0xD2CDC8, 0x8AE3FD, clNone, 0x58CAF1, 0x6CD0FF, clNone, 0x308AC2, 0xF2F2F2, 0xB6B6B6}},
    {{15}, {0xBFBFBF, 0x919191, 0xD7D7D6, 0x8AE3FD, clNone, 0x58CAF1, 0x6CD0FF, clNone, 0x308AC2, 0xF2F2F2, 0xB6B6B6}},
};
// Item appearances: hot colour, colour-to, mirror, mirror-to; the same selected; frame, top and bottom
// frame, edge; selected text colour.
const TStyleRow kItemRows[] = {
    {{0, 1, 2, 7}, {0xEBFDFF, 0xACECFF, 0x59DAFF, 0xA4E9FF, 0xAAD9FF, 0x6EBBFF, 0x42AEFE, 0x7AE1FE, 0x42AEFE, clNone, clNone, clNone, 0x000000}},
    {{3}, {0xD2BDB6, 0xD2BDB6, clNone, clNone, 0xB59285, 0xB59285, clNone, clNone, 0x808080, clNone, clNone, clNone, 0x000000}},
    {{4, 5, 9}, {0xEBFDFF, 0xACECFF, 0x59DAFF, 0xA4E9FF, 0xAAD9FF, 0x6EBBFF, 0x42AEFE, 0x7AE1FE, 0x42AEFE, 0xF4FEFF, 0xCAF8FF, 0xC3D9DF, 0x000000}},
    {{6}, {0xEFD3C6, 0xEFD3C6, clNone, clNone, clHighlight, clNone, clNone, clNone, clHighlight, clNone, clNone, clNone, clHighlightText}},
    {{10}, {0xFFFDF9, 0xFFFAF0, clNone, clNone, 0xFEF9F0, 0xFDF0D7, clNone, clNone, 0xFEDF9A, 0xFDFBF6, 0xFDF5E7, 0xFCEDCB, 0x000000}},
    {{11}, {0xFDFBFA, 0xFDF3EB, clNone, clNone, 0xFCEBDC, 0xFCDBC1, clNone, clNone, 0xCEA27D, 0xFDF4EB, 0xFDEADB, 0xE0C5AE, 0x000000}},
    {{12}, {0xC0C0C0, 0xC0C0C0, clNone, clNone, clHighlight, clNone, clNone, clNone, 0x808080, clNone, clNone, clNone, clHighlightText}},
    {{13, 14, 15}, {0xD9F9FD, 0x8AE3FD, 0x8AE3FD, 0xD9F9FD, 0x7BEEFF, 0x6CD0FF, 0x6CD0FF, 0x7BEEFF, 0x308AC2, clNone, clNone, clNone, 0x000000}},
};

TEST_F(LxDropDownTest, EveryStyleWritesItsWholeRow) {
    TTestDropDown* d = Control;
    const THeaderAppearance* h = d->DropDownHeader();
    const TFooterAppearance* f = d->DropDownFooter();
    const TLxButtonAppearance* b = d->ButtonAppearance();
    for (const TStyleRow& row : kPopupRows) {
        SCOPED_TRACE(testing::Message() << "style " << row.Styles[0]);
        d->SetDropDownBorderColor(0x010203);
        d->SetAppearanceStyle(row.Styles[0]);
        const std::vector<TColor> popup{d->DropDownColor(), d->PopupGradientColor(), d->DropDownBorderColor(),
                                        h->Color(),         h->ColorTo(),            h->Font()->Color(),
                                        h->BorderColor(),   f->Color(),              f->ColorTo(),
                                        f->Font()->Color(), f->BorderColor()};
        std::vector<TColor> expected = row.Colors;
        if (expected[2] == kKept) expected[2] = 0x010203;
        EXPECT_EQ(popup, expected);
    }
    for (const TStyleRow& row : kButtonRows) {
        SCOPED_TRACE(testing::Message() << "style " << row.Styles[0]);
        d->SetAppearanceStyle(row.Styles[0]);
        const std::vector<TColor> buttons{b->Color(),          b->ColorTo(),     b->BorderColor(),
                                          b->ColorHot(),       b->ColorHotTo(),  b->BorderColorHot(),
                                          b->ColorDown(),      b->ColorDownTo(), b->BorderColorDown(),
                                          b->ColorDisabled(),  b->ColorDisabledTo()};
        EXPECT_EQ(buttons, row.Colors);
    }
    for (const TStyleRow& row : kItemRows) {
        for (Integer style : row.Styles) {
            SCOPED_TRACE(testing::Message() << "style " << style);
            TItemAppearance a(nullptr);
            a.SetColorHotText(clRed);
            d->StyleItemAppearance(&a, style);
            const std::vector<TColor> items{a.ColorHot(),        a.ColorHotTo(),          a.ColorMirrorHot(),
                                            a.ColorMirrorHotTo(), a.ColorSelected(),      a.ColorSelectedTo(),
                                            a.ColorMirrorSelected(), a.ColorMirrorSelectedTo(), a.BorderColor(),
                                            a.BorderColorTop(),  a.BorderColorBottom(),   a.EdgeColor(),
                                            a.ColorSelectedText()};
            EXPECT_EQ(items, row.Colors);
            EXPECT_EQ(a.ColorHotText(), 0);
        }
    }

    // Style 8 has no row: only its number is stored.
    d->SetAppearanceStyle(15);
    d->SetAppearanceStyle(8);
    EXPECT_EQ(d->GetAppearanceStyle(), 8);
    EXPECT_EQ(d->DropDownColor(), 0xFFFFFF);
    EXPECT_EQ(h->Color(), 0xBFBFBF);
    EXPECT_EQ(b->ColorHot(), 0x8AE3FD);
}

TEST_F(LxDropDownTest, StyleNumbersAreWrittenToTheForm) {
    TTestDropDown* d = Control;
    d->SetSelectionStyle(2);
    d->SetAppearanceStyle(8);
    EXPECT_EQ(d->DropDownColor(), 0xF3E5DA) << "style 8 only stores its number";
    const String text = FormTextOf(d);
    EXPECT_NE(text.find("SelectionColorStyle = 2"), String::npos) << text;
    EXPECT_NE(text.find("LarchStyle = 8"), String::npos) << text;
}

}  // namespace

// The drop-down button's arrow grows with the edit's font as the edit does (a font of the system's size keeps the
// combo box's 7-pixel arrow), and the edit is tall enough for its text.
TEST(LxDropDownSizes, TheButtonsArrowAndTheEditFollowTheFont) {
    const auto textHeightOf = [](TFont* font) {
        HDC screen = GetDC(nullptr);
        const HGDIOBJ old = font ? SelectObject(screen, font->Handle()) : nullptr;
        TEXTMETRICW metrics{};
        GetTextMetricsW(screen, &metrics);
        if (old) SelectObject(screen, old);
        ReleaseDC(nullptr, screen);
        return Integer(metrics.tmHeight);
    };
    const Integer system = textHeightOf(nullptr);
    std::unique_ptr<TForm> form(CreateNew<TForm>(nullptr));
    form->SetBounds(40, 40, 300, 200);
    form->Show();
    for (const Integer pixels : {0, 21, 28}) {
        SCOPED_TRACE(pixels);
        auto* edit = new TLxMemoDropDown(form.get());
        if (pixels != 0) edit->Font()->SetHeight(-pixels);
        edit->SetParent(form.get());
        edit->SetBounds(10, 10, 200, 21);
        Pump();
        TDropDownEditButton* button = edit->EditButton();
        UpdateWindow(button->Handle());
        const RECT arrow = InkExtent(button->Handle(), RECT{0, 0, button->Width(), button->Height()});
        const Integer textHeight = textHeightOf(edit->Font());
        const double scale = std::max(1.0, double(textHeight) / system);
        EXPECT_NEAR(arrow.right - arrow.left, 7 * scale, 2.0) << "the arrow's width";
        EXPECT_GE(edit->Height(), textHeight) << "the edit holds its text";
        delete edit;
    }
}
