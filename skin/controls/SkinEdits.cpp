// SkinEdits.cpp - the edit's border and spin buttons; the combo box's frame and button in three looks
// (flat, whole image, sunken edge with a button), pressed while its edit part is pressed.
#include "skin/controls/SkinEdits.h"

#include "platform/rtl/SysUtils.h"
#include "platform/ui/WinControl.h"
#include "skin/controls/SkinControlDraw.h"
#include "skin/controls/SkinRanges.h"
#include "skin/controls/SkinScrollBars.h"
#include "skin/forms/WndSkinData.h"
#include "skin/forms/WndSkinDraw.h"
#include "skin/forms/WndSkinForm.h"

HX_CLASS_IMPL(TSkinEdit)
HX_CLASS_IMPL(TSkinComBox)

namespace {

void FrameWith(HDC dc, const RECT& rect, TColor color) {
    HBRUSH brush = CreateSolidBrush(COLORREF(ColorToRGB(color)));
    FrameRect(dc, &rect, brush);
    DeleteObject(brush);
}

void FrameWithCurrentBrush(HDC dc, const RECT& rect) {
    FrameRect(dc, &rect, static_cast<HBRUSH>(GetCurrentObject(dc, OBJ_BRUSH)));
}

bool IsSpinClass(const String& lower) {
    return lower == "msctls_updown32" || lower.find("spin") != String::npos || lower.find("updown") != String::npos;
}

}  // namespace

// --- edit

void TSkinEdit::AfterMessage(TMessage& message) {
    if (message.Msg == WM_PAINT) {
        if (message.WParam == 0) PaintFrame(nullptr);
        return;
    }
    if (message.Msg == WM_PRINT) {
        try {
            GetWindowRect(Handle(), &FWindowRect);
            PrintFrame(reinterpret_cast<HDC>(message.WParam));
        } catch (...) {  // as PaintFrame
        }
        return;
    }
    TSkinControl::AfterMessage(message);
}

void TSkinEdit::FindSpinButton() {
    if (FUpDown) return;
    for (HWND child = GetWindow(Handle(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsSpinClass(LowerCase(GetWindowClass(child)))) continue;
        FUpDown = new TSkinUpDown(Owner());
        FUpDown->Inset = true;
        FUpDown->AttachWindow(child, FSkinData, FFormSkin, FCanvas);
        FUpDown->FreeNotification(this);
        return;
    }
}

void TSkinEdit::Notification(TComponent* component, TOperation operation) {
    TSkinControl::Notification(component, operation);
    if (operation == opRemove && component == FUpDown) FUpDown = nullptr;
}

// A ring of the button shadow colour with a white ring inside, in place of the edit's own border.
void TSkinEdit::Paint(HDC dc, const TRect& rect) {
    FindSpinButton();
    RECT client{};
    GetClientRect(Handle(), &client);
    if (client.right == RectWidth(rect) || client.bottom == RectHeight(rect)) return;  // no border
    FrameWith(dc, rect, FSkinData->ColorButtonShadow);
    TRect inner = rect;
    InflateRect(&inner, -1, -1);
    FrameWith(dc, inner, clWhite);
}

void TSkinEdit::PrintFrame(HDC dc) {
    const TRect rect{0, 0, FWindowRect.right - FWindowRect.left, FWindowRect.bottom - FWindowRect.top};
    RECT client{};
    GetClientRect(Handle(), &client);
    if (RectWidth(rect) - client.right < 2 || RectHeight(rect) - client.bottom < 2) return;
    TRect inner = rect;
    InflateRect(&inner, -1, -1);
    FrameWithCurrentBrush(dc, inner);
    FrameWith(dc, rect, FSkinData->ColorButtonShadow);
}

// --- combo box

TSkinComBox::TSkinComBox(TComponent* owner) : TSkinControl(owner) {}

TSkinComBox::~TSkinComBox() {
    FEditHook.reset();
    FreeAndNil(FListScrollBars);
}

void TSkinComBox::Notification(TComponent* component, TOperation operation) {
    TSkinControl::Notification(component, operation);
    if (operation == opRemove && component == FListScrollBars) FListScrollBars = nullptr;
}

void TSkinComBox::AttachControl(TWndSkinForm* formSkin, TSkinData* skinData, bool setColor, TCanvas* canvas) {
    if (FAttached) return;
    TSkinControl::AttachControl(formSkin, skinData, setColor, canvas);
    Prepare();
}

void TSkinComBox::AttachWindow(HWND wnd, TSkinData* skinData, TWndSkinForm* formSkin, TCanvas* canvas) {
    TSkinControl::AttachWindow(wnd, skinData, formSkin, canvas);
    Prepare();
}

// A drop-down combo box's edit reports its presses; a simple combo box's list gets skinned scroll bars.
void TSkinComBox::Prepare() {
    HWND wnd = Handle();
    FStyle = DWORD(GetWindowLongW(wnd, GWL_STYLE));
    if ((FStyle & 3) != CBS_SIMPLE) {
        if (HWND edit = GetWindow(wnd, GW_CHILD))
            FEditHook = std::make_unique<TWndHook>(edit, TWndMethod::Of<&TSkinComBox::EditChildProc>(this));
        return;
    }
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    if (!GetComboBoxInfo(wnd, &info)) return;
    FList = info.hwndList;
    const DWORD listStyle = DWORD(GetWindowLongW(FList, GWL_STYLE));
    if (!(listStyle & WS_CHILD) || (listStyle & WS_POPUP) || GetParent(FList) == GetDesktopWindow()) return;
    FListScrollBars = new TSkinScrollbarH(Owner() ? Owner() : FFormSkin);
    FListScrollBars->AttachWindow(FList, FSkinData, FFormSkin, FCanvas);
    FListScrollBars->FreeNotification(this);
}

void TSkinComBox::Restore() {
    TSkinControl::Restore();
    FEditHook.reset();
}

// A press on the combo box or its edit shows the button pressed until the release.
bool TSkinComBox::FollowPress(Cardinal msg) {
    if (msg != WM_LBUTTONDOWN && msg != WM_LBUTTONDBLCLK && msg != WM_LBUTTONUP) return false;
    SetBits(kPressed, msg != WM_LBUTTONUP);
    Repaint();
    return true;
}

void TSkinComBox::AfterMessage(TMessage& message) {
    const bool enabled = IsWindowEnabled(Handle());
    if (FollowPress(message.Msg)) return;
    switch (message.Msg) {
        case WM_DRAWITEM:
        case WM_NCPAINT:
            return Repaint();
        case CM_MOUSEENTER:
            if (enabled) SetBits(kHot, true);
            return;
        case CM_MOUSELEAVE:
            if (enabled) SetBits(kHot, false);
            return;
        default:
            return TSkinControl::AfterMessage(message);
    }
}

void TSkinComBox::EditChildProc(TMessage& message) {
    FEditHook->CallPrevious(message);
    if (message.Msg == WM_PAINT) return PaintFrame(nullptr);
    FollowPress(message.Msg);
}

Integer TSkinComBox::FrameIndex() const {
    HWND wnd = Handle();
    HWND focus = GetFocus();
    if (FButtonState & kPressed) return 2;
    if (focus == wnd || IsChild(wnd, focus) || (FButtonState & kHot)) return 4;
    if (FStyle & WS_DISABLED) return 3;
    return 1;
}

void TSkinComBox::Paint(HDC dc, const TRect& rect) {
    const TDataSkinBorder* button = FSkinData->ComboButton.get();
    if (!button || !button->HasImage()) return;
    HWND wnd = Handle();
    FStyle = DWORD(GetWindowLongW(wnd, GWL_STYLE));
    FExStyle = DWORD(GetWindowLongW(wnd, GWL_EXSTYLE));
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    if (GetComboBoxInfo(wnd, &info) && (info.stateButton & STATE_SYSTEM_INVISIBLE)) return;
    const Integer frame = FrameIndex();
    if (button->Style == 1) return PaintFlat(dc, rect, frame);
    if (button->Style == 2) {
        const TDataSkinObject& image = (FExStyle & WS_EX_LEFTSCROLLBAR) && FSkinData->SunkEdge
                                           ? *FSkinData->SunkEdge
                                           : static_cast<const TDataSkinObject&>(*button);
        return DrawSkinFrame(dc, rect, image.Bitmap.get(), button->Margins(), frame, image.FrameCount, true, false,
                             false);
    }
    PaintSunken(dc, rect, frame);
}

void TSkinComBox::PaintFlat(HDC dc, const TRect& rect, Integer frame) {
    const TDataSkinBorder& button = *FSkinData->ComboButton;
    TRect ring = rect;
    InflateRect(&ring, -1, -1);
    FrameWithCurrentBrush(dc, ring);
    InflateRect(&ring, -1, -1);
    const TRect arrow{ring.right - GetSystemMetrics(SM_CYVTHUMB), ring.top, ring.right, ring.bottom};
    FillRect(dc, &arrow, static_cast<HBRUSH>(GetCurrentObject(dc, OBJ_BRUSH)));
    StretchSkinImageFrame(dc, arrow, button.Bitmap.get(), frame, button.FrameCount, false);
    FrameWith(dc, rect, FSkinData->ColorButtonShadow);
}

void TSkinComBox::PaintSunken(HDC dc, const TRect& rect, Integer frame) {
    const TDataSkinBorder& button = *FSkinData->ComboButton;
    const bool left = FExStyle & WS_EX_LEFTSCROLLBAR;
    const Integer b = GetSystemMetrics(SM_CXHSCROLL), w = RectWidth(rect), h = RectHeight(rect);
    const int saved = SaveDC(dc);
    // The control's text stays untouched.
    if (left)
        ExcludeClipRect(dc, b + 2 + 4, 2, w - 2, h - 2);
    else
        ExcludeClipRect(dc, 2, 2, w - b - 2 - 4, h - 2);
    const TRect arrow = left ? TRect{0, 0, b + 2, h} : TRect{w - b - 2, 0, w, h};
    if (const TDataSkinObject* sunk = FSkinData->SunkEdge.get())
        DrawSkinElement(dc, rect, *sunk, frame, sunk->FrameCount);
    DrawSkinCell(dc, arrow, left ? button.Bitmap2.get() : button.Bitmap.get(), frame, button.FrameCount);
    if (const TDataSkinObject* extra = FSkinData->ExtraImages.get(); extra && extra->HasImage()) {
        const TRect glyph = left ? TRect{2, 0, arrow.right, h} : TRect{arrow.left, 0, w - 2, h};
        DrawSkinImageFrame(dc, glyph, extra->Bitmap.get(), frame, extra->FrameCount, true);
    }
    RestoreDC(dc, saved);
}
