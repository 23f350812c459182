// ArrowWindow.cpp - the arrow pop-up: a window region of seven points per direction, filled in its colour.
#include "grid/paint/ArrowWindow.h"

HX_CLASS_IMPL(TArrowWindow)

namespace {

const POINT kArrows[4][7] = {
    {{5, 0}, {10, 5}, {7, 5}, {7, 9}, {3, 9}, {3, 5}, {0, 5}},  // up
    {{3, 0}, {7, 0}, {7, 4}, {9, 4}, {5, 8}, {1, 4}, {3, 4}},   // down
    {{0, 3}, {0, 7}, {4, 7}, {4, 10}, {8, 5}, {4, 0}, {4, 3}},  // right
    {{0, 5}, {4, 10}, {4, 7}, {8, 7}, {8, 3}, {4, 3}, {4, 0}},  // left
};

}  // namespace

TArrowWindow::TArrowWindow(TWinControl* grid, Byte dir) : TCustomPanel(grid), FDir(dir & 3) {
    SetBevelOuter(bvNone);
    SetColor(clLime);
    SetVisible(false);
    SetBounds(0, 0, kSize, kSize);
    SetParent(grid);
}

void TArrowWindow::CreateParams(TCreateParams& params) {
    TCustomPanel::CreateParams(params);
    params.Style = WS_POPUP;
    params.ExStyle |= WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE;
}

void TArrowWindow::CreateWnd() {
    TCustomPanel::CreateWnd();
    // The system owns the region once it is set.
    HRGN region = CreatePolygonRgn(kArrows[FDir], 7, WINDING);
    if (region && !SetWindowRgn(Handle(), region, TRUE)) DeleteObject(region);
}

void TArrowWindow::Paint() {
    TCanvas* canvas = Canvas();
    canvas->Brush()->SetColor(Color());
    canvas->Pen()->SetColor(Color());
    const RECT r = ClientRect();
    canvas->Rectangle(r.left, r.top, r.right, r.bottom);
}

void TArrowWindow::ShowAt(Integer left, Integer top) {
    SetBounds(left, top, kSize, kSize);
    SetWindowPos(Handle(), HWND_TOPMOST, left, top, kSize, kSize, SWP_SHOWWINDOW | SWP_NOACTIVATE);
}

void TArrowWindow::Hide() {
    if (HandleAllocated()) ShowWindow(Handle(), SW_HIDE);
}
