// HintWindow.cpp - THintWindow: a bordered tool pop-up that measures and draws its text.
#include "platform/ui/HintWindow.h"

#include "platform/ui/WinText.h"

HX_COMPONENT_IMPL(THintWindow)

namespace {

constexpr UINT kTextFormat = DT_LEFT | DT_WORDBREAK | DT_NOPREFIX;
constexpr Integer kMargin = 2;

}  // namespace

THintWindow::THintWindow(TComponent* owner) : TCustomControl(owner) {
    FVisible = false;
    FParentColor = false;
    FParentFont = false;
    FColor = clInfoBk;
}

void THintWindow::CreateParams(TCreateParams& params) {
    TCustomControl::CreateParams(params);
    params.Style = WS_POPUP | WS_BORDER;
    params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
    params.WndParent = nullptr;
    params.WindowClass.style |= CS_SAVEBITS;
}

RECT THintWindow::CalcHintRect(Integer maxWidth, const String& text, void*) {
    RECT r{0, 0, maxWidth, 0};
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, FFont->Handle());
    const std::wstring wide = ToWin(text);
    DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &r, kTextFormat | DT_CALCRECT);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    r.right += 2 * (kMargin + 2);
    r.bottom += 2 * (kMargin + 1);
    return r;
}

void THintWindow::ActivateHint(RECT rect, const String& text) {
    SetCaption(text);
    SetBoundsRect(rect);
    SetWindowPos(Handle(), HWND_TOPMOST, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_SHOWWINDOW | SWP_NOACTIVATE);
    Invalidate();
}

void THintWindow::Paint() {
    HDC dc = Canvas()->Handle();
    RECT r = ClientRect();
    FillRect(dc, &r, Canvas()->Brush()->Handle());
    InflateRect(&r, -kMargin, -kMargin);
    SetTextColor(dc, static_cast<COLORREF>(ColorToRGB(clInfoText)));
    SetBkMode(dc, TRANSPARENT);
    // The control's own font: it outlives this paint, unlike a handle the canvas may replace.
    HGDIOBJ old = SelectObject(dc, FFont->Handle());
    const std::wstring wide = ToWin(Caption());
    DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &r, kTextFormat);
    SelectObject(dc, old);
}
