// WinTestSupport.cpp - the window tests' fixture.
#include "dbgrid/tests/win/WinTestSupport.h"

void DbGridWinTest::SetUp() {
    Form = new TForm(nullptr);
    Form->SetBounds(100, 100, 500, 400);
    Source = std::make_unique<TDataSource>(nullptr);
    MakeData({{1, "Apple", 1.5}, {2, "Apricot", 2.5}, {3, nullptr, Null}});
}

void DbGridWinTest::TearDown() {
    delete Form;
    Source.reset();
    Data.reset();
    Pump();
}

void DbGridWinTest::MakeData(std::initializer_list<TTestRow> rows) {
    Source->SetDataSet(nullptr);
    Data = MakeTestDataSet(rows);
    Source->SetDataSet(Data.get());
}

TCustomDBGridGx* DbGridWinTest::MakeGrid() {
    auto* grid = new TCustomDBGridGx(Form);
    grid->SetParent(Form);
    grid->SetBounds(0, 0, 400, 300);
    grid->SetDataSource(Source.get());
    return grid;
}

void DbGridWinTest::ShowForm() {
    Form->Show();
    const ULONGLONG deadline = GetTickCount64() + 30000;  // activation may be slow; a hang guard only
    do
        Pump();
    while (!Form->Active() && GetTickCount64() < deadline);
}

void DbGridWinTest::Key(TWinControl* target, Word key, TShiftState shift) {
    const TKeysDown held(shift);
    target->Perform(shift & ShiftBit(ssAlt) ? WM_SYSKEYDOWN : WM_KEYDOWN, key, shift & ShiftBit(ssAlt) ? 1 << 29 : 0);
}

void DbGridWinTest::Type(TWinControl* target, const String& text) {
    for (const char c : text)
        target->Perform(WM_CHAR, static_cast<Byte>(c), 0);
}

void DbGridWinTest::Post(TWinControl* target, UINT msg, WPARAM wParam, LPARAM lParam) {
    PostMessageW(target->Handle(), msg, wParam, lParam);
    Pump();
}

void DbGridWinTest::UserKey(Word key, TShiftState shift) {
    const TKeysDown held(shift);
    const bool alt = shift & ShiftBit(ssAlt);
    PostMessageW(GetFocus(), alt ? WM_SYSKEYDOWN : WM_KEYDOWN, key, alt ? 1 << 29 : 1);
    Pump();
}

void DbGridWinTest::UserClick(POINT screen) {
    for (const UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP}) {
        HWND target = GetCapture() ? GetCapture() : WindowFromPoint(screen);
        POINT local = screen;
        ScreenToClient(target, &local);
        PostMessageW(target, message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0, MAKELPARAM(local.x, local.y));
        Pump();
    }
}

POINT DbGridWinTest::ScreenCentre(TControl* control, const RECT& rect) {
    return control->ClientToScreen(POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
}

void DbGridShownTest::SetUp() {
    DbGridWinTest::SetUp();
    Grid = MakeGrid();
    ShowForm();
}

POINT DbGridShownTest::CellCentre(Integer col, Integer row) const {
    const RECT rect = Grid->CellRect(col, row);
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

TRenderedControl::TRenderedControl(TWinControl* control) {
    HDC screen = GetDC(nullptr);
    FDC = CreateCompatibleDC(screen);
    FBitmap = CreateCompatibleBitmap(screen, control->ClientWidth(), control->ClientHeight());
    ReleaseDC(nullptr, screen);
    FOld = SelectObject(FDC, FBitmap);
    control->PaintTo(FDC, 0, 0);
}

TRenderedControl::~TRenderedControl() {
    SelectObject(FDC, FOld);
    DeleteObject(FBitmap);
    DeleteDC(FDC);
}

TColor TRenderedControl::Pixel(Integer x, Integer y) const { return TColor(GetPixel(FDC, x, y)); }

Integer TRenderedControl::CountOf(const RECT& rect, TColor rgb) const {
    Integer count = 0;
    for (Integer y = rect.top; y < rect.bottom; ++y)
        for (Integer x = rect.left; x < rect.right; ++x)
            count += Pixel(x, y) == rgb ? 1 : 0;
    return count;
}
