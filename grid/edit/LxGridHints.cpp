// LxGridHints.cpp - what the grid pops up over its cells: the cell hint it answers CM_HINTSHOW with (cell,
// cut-off text, comment and anchor hints), the sizing hint while a column or row border is dragged, the
// balloon tool tip (one per grid, its text built for the cell under the mouse when the tool tip asks for
// it), the drag image of a cell range, and the version.
//
//   balloon:  none --ShowBalloon (window, tool, delays)--> shown --HideBalloon | grid window destroyed--> none
//   The tool tip is owned by the grid's window, so it goes with that window and comes back with the next one.
#include <algorithm>

#include "celltext/LsgHTMLText.h"
#include "celltext/LxUtil.h"
#include "celltext/LxUtilPaint.h"
#include "grid/edit/BalloonSettings.h"
#include "grid/edit/HTMLHintWindow.h"
#include "grid/model/LxGrid.h"
#include "platform/rtl/NumberParse.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/WinText.h"

namespace {

constexpr size_t kBalloonTextLimit = 1024;
constexpr size_t kBalloonTitleLimit = 100;
constexpr Integer kDefaultBalloonIcon = 1;  // information

// Longer texts keep their first limit - 3 characters and "...".
std::wstring CutWithEllipsis(std::wstring text, size_t limit) {
    if (text.size() > limit) text = text.substr(0, limit - 3) + L"...";
    return text;
}

std::wstring BalloonTextForm(std::wstring text) {
    std::replace(text.begin(), text.end(), L'\t', L' ');
    const size_t first = text.find_first_not_of(L"\r\n");
    text.erase(0, first == std::wstring::npos ? text.size() : first);
    return CutWithEllipsis(text, kBalloonTextLimit);
}

}  // namespace

// --- the cell hint

void TLxStringGrid::CMHintShow(TMessage& message) {
    auto* info = reinterpret_cast<THintInfo*>(message.LParam);
    if (info) ShowCellHint(*info);
    message.Result = 0;
}

void TLxStringGrid::ShowCellHint(THintInfo& info) {
    info.HintColor = FHintColor;
    HTMLHintFontName = Font()->Name();
    Integer col = -1, row = -1;
    MouseToCell(info.CursorPos.x, info.CursorPos.y, col, row);
    if (col < 0 || row < 0) return;
    FLastHintCell = {col, row};
    const RECT r = MergedCellRect(col, row);
    const Integer realCol = RealColIndex(col);
    String& hint = info.HintStr;
    POINT position{info.CursorPos.x, r.bottom + 6};
    if (GetComment(realCol, row, hint)) position = {r.right, r.top};
    const String text = GetCells(realCol, row);
    const Integer kind = CellTextKind(text, FEnableHTML);
    THTMLHit hit;
    if (FAnchorHint && kind == ctkHTML && HitTestHTML(col, row, info.CursorPos.x, info.CursorPos.y, hit) &&
        !hit.Anchor.empty()) {
        String anchorHint = hit.Title.empty() ? hit.Anchor : hit.Title;
        if (OnAnchorHint) OnAnchorHint(this, row, realCol, anchorHint);
        FAnchorHintText = anchorHint;
        hint = anchorHint;
        position = {info.CursorPos.x + 8, info.CursorPos.y - 16};
    }
    const bool normal = col >= TBaseGrid::FixedCols() && col < ColCount() - FFixedRightCols &&
                        row >= TBaseGrid::FixedRows() && row < RowCount() - FFixedFooters;
    const bool keepTags = kind == ctkWideText || FHTMLHint;
    if (FHintShowCells && normal) {
        position.y = r.top;
        hint = keepTags ? GetRawCell(realCol, row) : GetCellTextNoTags(realCol, row);
    }
    if (FHintShowLargeText && IsCellTextCut(realCol, col, row, r)) {
        position.y = r.top;
        hint = keepTags || kind != ctkHTML ? GetRawCell(realCol, row) : GetCellTextNoTags(realCol, row);
    }
    const bool footerRow = row == RowCount() - 1 && FFloatingFooter->Visible();
    if (!footerRow) hint = GetCellHint(realCol, row, hint);
    const Integer hintKind = CellTextKind(hint, FEnableHTML);
    if ((hintKind == ctkHTML || hintKind == ctkWideText) && FUseInternalHintClass)
        info.HintWindowClass = THTMLHintWindow::StaticClass();
    info.HintPos = ClientToScreen(position);
    // Leaving the cell ends the hint, so that the next cell shows its own.
    info.CursorRect = r;
}

// Whether the text painted in a cell is cut off: wider or taller than the room it has.
bool TLxStringGrid::IsCellTextCut(Integer realCol, Integer col, Integer row, const RECT& cell) {
    const bool wrap = GetCellWordWrap(realCol, row, FWordWrapSetting);
    const TPoint size = CellTextSizeAt(realCol, col, row, false, wrap);
    return size.x > cell.right - cell.left - CellHorzMargin() || size.y > cell.bottom - cell.top - kTextMargin;
}

// --- the sizing hint

void TLxStringGrid::ShowSizingHint(Integer x, Integer y) {
    String text;
    TGridCoord cell{0, 0};
    if (FFixedColSizing) {
        text = "cw=<b>" + IntToStr(FFixedSizeLineX) + "</b>";
    } else if (FFixedRowSizing) {
        text = "rh=<b>" + IntToStr(FFixedSizeLineY) + "</b>";
    } else if (GridState() == gsColSizing) {
        cell = {SizingIndex(), 0};
        text = "cw=<b>" + IntToStr(Integer(ColWidths(cell.X) + x - FClickPoint.x)) + "</b>";
    } else if (GridState() == gsRowSizing) {
        cell = {0, SizingIndex()};
        text = "rh=<b>" + IntToStr(Integer(RowHeights(cell.Y) + y - FClickPoint.y)) + "</b>";
    } else {
        return;
    }
    THTMLHintWindow* window = ScrollHintWindow();
    window->SetColor(FHintColor);
    RECT rect = window->CalcHintRect(200, text, nullptr);
    const RECT r = CellRect(cell.X, cell.Y);
    const POINT corner = ClientToScreen(POINT{r.left, r.top});
    OffsetRect(&rect, corner.x, corner.y);
    window->ActivateHint(rect, text);
    FScrollHintShown = true;
}

THTMLHintWindow* TLxStringGrid::ScrollHintWindow() {
    if (!FScrollHintWindow) FScrollHintWindow = new THTMLHintWindow(this);
    return FScrollHintWindow;
}

// --- balloons

void TLxStringGrid::SetBalloon(TBalloonSettings* value) { FBalloon->Assign(value); }

void TLxStringGrid::BalloonChanged(TObject*) {
    if (Loading()) return;
    if (FBalloon->Enable())
        ShowBalloon();
    else
        HideBalloon();
}

// Builds the tool tip once; without the grid's window there is nothing to own it yet (CreateWnd comes back).
void TLxStringGrid::ShowBalloon() {
    if (FBalloonWindow || !FBalloon->Enable() || Designing() || !HandleAllocated()) return;
    CreateBalloonWindow();
    AddBalloonTool();
    const std::pair<WPARAM, Integer> delays[] = {{TTDT_INITIAL, FBalloon->InitialDelay},
                                                 {TTDT_RESHOW, FBalloon->ReshowDelay},
                                                 {TTDT_AUTOPOP, FBalloon->AutoHideDelay}};
    for (const auto& [which, delay] : delays)
        if (delay != -1) SendMessageW(FBalloonWindow, TTM_SETDELAYTIME, which, MAKELPARAM(delay, 0));
    if (FBalloon->Transparency != 0) SetLayeredAlpha();
}

void TLxStringGrid::HideBalloon() { DestroyBalloonWindow(); }

void TLxStringGrid::CreateBalloonWindow() {
    FBalloonWindow = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, TTS_ALWAYSTIP | TTS_NOPREFIX | TTS_BALLOON,
                                     CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Handle(), nullptr,
                                     GetModuleHandleW(nullptr), nullptr);
    if (FBalloonWindow)
        SetWindowPos(FBalloonWindow, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TLxStringGrid::AddBalloonTool() {
    const RECT client = ClientRect();
    if (!FBalloonWindow || IsRectEmpty(&client)) return;
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = Handle();
    tool.uId = reinterpret_cast<UINT_PTR>(Handle());
    tool.rect = client;
    tool.lpszText = LPSTR_TEXTCALLBACKW;
    SendMessageW(FBalloonWindow, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessageW(FBalloonWindow, TTM_SETTITLEW, 3, reinterpret_cast<LPARAM>(L"ToolTipText"));
}

void TLxStringGrid::DestroyBalloonWindow() {
    if (FBalloonWindow && IsWindow(FBalloonWindow)) DestroyWindow(FBalloonWindow);
    FBalloonWindow = nullptr;
    FLastBalloonCell = {-1, -1};
}

// Layered with the settings' alpha. The window's content is the tool tip's own painting, so no layered
// update replaces it (an all-zero blend would make it invisible).
void TLxStringGrid::SetLayeredAlpha() {
    SetWindowLongPtrW(FBalloonWindow, GWL_EXSTYLE, GetWindowLongPtrW(FBalloonWindow, GWL_EXSTYLE) | WS_EX_LAYERED);
    CallSetLayeredWindowAttributes(FBalloonWindow, 0, Byte(255 - FBalloon->Transparency), LWA_ALPHA);
}

void TLxStringGrid::PopBalloonOutside(Integer col, Integer row) {
    if (!FBalloon->Enable() || (FLastBalloonCell == TGridCoord{col, row})) return;
    if (FBalloonWindow) SendMessageW(FBalloonWindow, TTM_POP, 0, 0);
    FLastBalloonCell = {-1, -1};
}

bool TLxStringGrid::GetCellBalloon(Integer col, Integer row, String& title, String& text, Integer& icon) {
    const TCellGraphic* graphic = GetCellGraphicAt(col, row);
    if (!graphic) return false;
    const TCellType type = graphic->CellType;
    const bool carrier = type == ctBalloon || type == ctCheckBox || type == ctDataCheckBox || type == ctRadioButton;
    auto* lines = carrier && graphic->CellAngle != 1 ? dynamic_cast<TStrings*>(graphic->CellBitmap) : nullptr;
    if (!lines) return false;
    title = lines->Count() > 0 ? lines->Get(0) : String();
    text = lines->Count() > 1 ? lines->Get(1) : String();
    icon = lines->Count() > 2 ? StrToIntDef(lines->Get(2), kDefaultBalloonIcon) : kDefaultBalloonIcon;
    return true;
}

// The plain text of a cell as a balloon shows it.
std::wstring TLxStringGrid::BalloonCellText(Integer realCol, Integer row) {
    const String text = GetCells(realCol, row);
    switch (CellTextKind(text, FEnableHTML)) {
        case ctkHTML:
            return ToWin(HTMLToPlainText(text));
        case ctkRichText:
            return ToWin(RichTextToPlain(text));
        case ctkWideText: {
            const WideString wide = DecodeWideCellText(text);
            return std::wstring(wide.begin(), wide.end());
        }
        default:
            return ToWin(text);
    }
}

// TTN_GETDISPINFO of the balloon: text, title and icon of the cell under the mouse.
void TLxStringGrid::AnswerBalloonText(NMTTDISPINFOW& request) {
    POINT mouse{};
    GetCursorPos(&mouse);
    mouse = ScreenToClient(mouse);
    Integer col = -1, row = -1;
    MouseToCell(mouse.x, mouse.y, col, row);
    const Integer realCol = col >= 0 ? RealColIndex(col) : col;
    const bool onCell = col >= 0 && row >= 0;
    String title = " ", text;
    Integer icon = kDefaultBalloonIcon;
    std::wstring shown = onCell ? BalloonCellText(realCol, row) : std::wstring();
    if (onCell && GetCellBalloon(realCol, row, title, text, icon)) shown = ToWin(text);
    if (OnCellBalloon) {
        String eventText = FromWin(shown.c_str(), shown.size());
        OnCellBalloon(this, realCol, row, title, eventText, icon);
        shown = ToWin(eventText);
    }
    FLastBalloonCell = {col, row};
    FBalloonText = BalloonTextForm(shown);
    request.lpszText = FBalloonText.data();
    if (FBalloon->TextColor != clNone)
        SendMessageW(FBalloonWindow, TTM_SETTIPTEXTCOLOR, ColorToRGB(FBalloon->TextColor), 0);
    if (FBalloon->BackgroundColor != clNone)
        SendMessageW(FBalloonWindow, TTM_SETTIPBKCOLOR, ColorToRGB(FBalloon->BackgroundColor), 0);
    const std::wstring shownTitle = CutWithEllipsis(ToWin(title), kBalloonTitleLimit);
    SendMessageW(FBalloonWindow, TTM_SETTITLEW, icon >= 0 && icon <= 3 ? icon : 0,
                 reinterpret_cast<LPARAM>(shownTitle.c_str()));
}

// --- the drag image

TNoActiveForm* TLxStringGrid::CreateDragImageForm(const TGridRect& range) {
    TBitmap whole;
    whole.SetSize(ClientWidth(), ClientHeight());
    PaintTo(whole.Canvas()->Handle(), 0, 0);
    RECT first = MergedCellRect(range.Left, range.Top);
    RECT second = MergedCellRect(range.Right, range.Bottom);
    if (second.left < first.left) std::swap(first, second);
    TBitmap image;
    image.SetSize(second.right - first.left + 1, second.bottom - first.top + 1);
    TCanvas* canvas = image.Canvas();
    BitBlt(canvas->Handle(), 0, 0, image.Width(), image.Height(), whole.Canvas()->Handle(), first.left + 1,
           first.top + 1, SRCCOPY);
    canvas->Pen()->SetColor(GridFixedLineColor());
    if (range.Left == 0 && TBaseGrid::FixedRows() > 0 && HasOption(goFixedHorzLine)) {
        canvas->MoveTo(0, 0);
        canvas->LineTo(0, image.Height());
    }
    if (range.Top == 0 && TBaseGrid::FixedCols() > 0 && HasOption(goFixedVertLine)) {
        canvas->MoveTo(0, 0);
        canvas->LineTo(image.Width(), 0);
    }
    auto* form = CreateNew<TNoActiveForm>(this);
    form->SetBorderStyle(bsNone);
    form->SetFormStyle(fsStayOnTop);
    form->SetBounds(0, 0, image.Width(), image.Height());
    auto* picture = new TImage(form);
    picture->SetParent(form);
    picture->SetAlign(alClient);
    picture->Picture()->SetGraphic(&image);
    form->SetAlphaBlend(true);
    form->SetAlphaBlendValue(192);
    return form;
}

// --- the version

Integer TLxStringGrid::GetVersionNr() const { return (5 << 24) | (8 << 16) | (0 << 8) | 2; }

String TLxStringGrid::VersionString() const {
    const Integer version = GetVersionNr();
    return IntToStr(version >> 24) + "." + IntToStr((version >> 16) & 0xFF) + "." + IntToStr((version >> 8) & 0xFF) +
           "." + IntToStr(version & 0xFF) + " Mar, 2011";
}
