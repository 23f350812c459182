// HTMLHintWindow.cpp - the grid's hint window: measures and paints mini-HTML and wide cell texts.
#include "grid/edit/HTMLHintWindow.h"

#include "celltext/LsgHTMLE.h"
#include "celltext/LxUtil.h"
#include "platform/ui/Services.h"

HX_COMPONENT_IMPL(THTMLHintWindow)

String HTMLHintFontName = "Tahoma";

namespace {

constexpr Integer kMeasureWidth = 1008;
constexpr UINT kWideFlags = DT_NOPREFIX | DT_SINGLELINE;

// Lays out, measures or paints mini-HTML: no pictures, links in blue, a gray shadow.
SIZE RunHTML(TCanvas* canvas, const String& text, const RECT& rect, bool measure) {
    String anchor, stripped, focusAnchor, title, controlID, controlValue, controlType;
    Integer width = 0, height = 0, anchors = 0, hit = -1;
    TRect hover{}, control{};
    PaintHTML(canvas, text, TRect(rect), nullptr, 0, 0, -1, -1, 1, false, measure, false, false, true, false, true,
              false, 1.0, clBlue, clNone, clNone, 0x808080, anchor, stripped, focusAnchor, title, width, height,
              anchors, hit, hover, control, controlID, controlValue, controlType, nullptr, nullptr, nullptr, 0);
    return {width, height};
}

// A font like the window's, in the face wide hints use.
void PrepareWideFont(TFont& font, TFont* base) {
    font.Assign(base);
    font.SetName(HTMLHintFontName);
}

}  // namespace

const TMessageMap& THTMLHintWindow::StaticMessageMap() {
    static const TMessageMap map{&THintWindow::StaticMessageMap(),
                                 {HX_ON(CM_TEXTCHANGED, THTMLHintWindow, CMTextChanged)}};
    return map;
}

THTMLHintWindow::THTMLHintWindow(TComponent* owner) : THintWindow(owner) {}

void THTMLHintWindow::CreateParams(TCreateParams& params) {
    THintWindow::CreateParams(params);
    params.Style &= ~WS_BORDER;
    const TSystemFacts facts = Services().SystemFacts();
    if (facts.WindowsMajor > 5 || (facts.WindowsMajor == 5 && facts.WindowsMinor > 0))
        params.WindowClass.style |= CS_DROPSHADOW;
}

bool THTMLHintWindow::IsWideHint(const String& text) const { return CellTextKind(text, true) == ctkWideText; }

SIZE THTMLHintWindow::MeasureText(Integer maxWidth, const String& text) {
    TScreenCanvas canvas;
    if (!IsWideHint(text)) {
        canvas.Font()->Assign(Font());
        return RunHTML(&canvas, text, RECT{0, 0, maxWidth, 65535}, true);
    }
    TFont font;
    PrepareWideFont(font, Font());
    const std::u16string wide = DecodeWideCellText(text);
    RECT r{0, 0, maxWidth, 0};
    HDC dc = canvas.Handle();
    HGDIOBJ old = SelectObject(dc, font.Handle());
    DrawTextExW(dc, reinterpret_cast<wchar_t*>(const_cast<char16_t*>(wide.c_str())), int(wide.size()), &r,
                kWideFlags | DT_CALCRECT, nullptr);
    SelectObject(dc, old);
    return {r.right - r.left, r.bottom - r.top};
}

RECT THTMLHintWindow::CalcHintRect(Integer maxWidth, const String& text, void*) {
    const SIZE size = MeasureText(maxWidth, text);
    return RECT{0, 0, size.cx, size.cy};
}

void THTMLHintWindow::ActivateHint(RECT rect, const String& text) {
    const bool wide = IsWideHint(text);
    FWideCaption = wide ? DecodeWideCellText(text) : WideString();
    SetCaption(text);
    const SIZE size = MeasureText(kMeasureWidth, text);
    FTextWidth = size.cx;
    FTextHeight = size.cy;
    rect.right = rect.left + FTextWidth + (wide ? 8 : 16);
    rect.bottom = rect.top + FTextHeight + 4;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (GetMonitorInfoW(MonitorFromPoint(POINT{rect.left, rect.top}, MONITOR_DEFAULTTONEAREST), &monitor)) {
        if (rect.right > monitor.rcMonitor.right) OffsetRect(&rect, monitor.rcMonitor.right - 2 - rect.right, 0);
        if (rect.bottom > monitor.rcMonitor.bottom) OffsetRect(&rect, 0, monitor.rcMonitor.bottom - 2 - rect.bottom);
    }
    SetBoundsRect(rect);
    SetWindowPos(Handle(), HWND_TOPMOST, rect.left, rect.top, 0, 0, SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOSIZE);
    Invalidate();
}

void THTMLHintWindow::Paint() {
    TCanvas* canvas = Canvas();
    const RECT client = ClientRect();
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(TRect(client));
    canvas->Pen()->SetColor(cl3DLight);
    canvas->MoveTo(client.left, client.bottom - 1);
    canvas->LineTo(client.left, client.top);
    canvas->LineTo(client.right - 1, client.top);
    canvas->Pen()->SetColor(cl3DDkShadow);
    canvas->LineTo(client.right - 1, client.bottom - 1);
    canvas->LineTo(client.left, client.bottom - 1);
    RECT text{client.left + 4, client.top + (client.bottom - client.top - FTextHeight) / 2, client.right - 4, 0};
    text.bottom = text.top + FTextHeight + 8;
    canvas->Brush()->SetStyle(bsClear);
    SetBkMode(canvas->Handle(), TRANSPARENT);
    if (!IsWideHint(Caption())) {
        canvas->Font()->Assign(Font());
        RunHTML(canvas, Caption(), text, false);
        return;
    }
    TFont font;
    PrepareWideFont(font, Font());
    HDC dc = canvas->Handle();
    HGDIOBJ old = SelectObject(dc, font.Handle());
    SetTextColor(dc, static_cast<COLORREF>(ColorToRGB(Font()->Color())));
    WideString wide = FWideCaption;
    DrawTextExW(dc, reinterpret_cast<wchar_t*>(wide.data()), int(wide.size()), &text, kWideFlags, nullptr);
    SelectObject(dc, old);
}

void THTMLHintWindow::CMTextChanged(TMessage&) { Invalidate(); }
