// SkinBars.cpp - the status bar's panels and size grip, the tab control's strip (painted lying for tabs at
// the sides and turned) and border, and the tab set's tabs.
#include "skin/controls/SkinBars.h"

#include "platform/rtl/SysUtils.h"
#include "platform/ui/StatusBar.h"
#include "skin/controls/SkinControlDraw.h"
#include "skin/controls/SkinRanges.h"
#include "skin/controls/SkinTransforms.h"
#include "skin/forms/WndSkinData.h"
#include "skin/forms/WndSkinDraw.h"
#include "skin/forms/WndSkinForm.h"

HX_CLASS_IMPL(TSkinStatusBar)
HX_CLASS_IMPL(TSkinTab)
HX_CLASS_IMPL(TSkinTab31)

namespace {

void Line(HDC dc, Integer x1, Integer y1, Integer x2, Integer y2, TColor color) {
    HPEN pen = CreatePen(PS_SOLID, 1, COLORREF(ColorToRGB(color)));
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
    SelectObject(dc, old);
    DeleteObject(pen);
}

UINT DrawTextAlignment(TAlignment alignment) {
    return alignment == taRightJustify ? DT_RIGHT : alignment == taCenter ? DT_CENTER : DT_LEFT;
}

}  // namespace

// --- status bar

void TSkinStatusBar::FramePanel(HDC dc, const TRect& rect, Integer frame) {
    const TDataSkinObject* edges = FSkinData->StatusBarEdges.get();
    if (edges && edges->HasImage()) {
        auto face = MakeSkinBitmap(rect, edges->Bitmap.get(), edges->Margins(), frame, 3, edges->Tile == 1, false);
        BitBlt(dc, rect.left, rect.top, RectWidth(rect), RectHeight(rect), SkinDC(face.get()), 0, 0, SRCCOPY);
        return;
    }
    if (frame == 3) return;
    const TColor topLeft = frame == 1 ? clBtnShadow : clBtnHighlight,
                 bottomRight = frame == 1 ? clBtnHighlight : clBtnShadow;
    Line(dc, rect.left, rect.bottom - 1, rect.left, rect.top, topLeft);
    Line(dc, rect.left, rect.top, rect.right - 1, rect.top, topLeft);
    Line(dc, rect.right - 1, rect.top, rect.right - 1, rect.bottom - 1, bottomRight);
    Line(dc, rect.right - 1, rect.bottom - 1, rect.left - 1, rect.bottom - 1, bottomRight);
}

void TSkinStatusBar::Paint(HDC dc, const TRect& rect) {
    auto* bar = dynamic_cast<TStatusBar*>(FControl);
    TBitmap* work = SkinWorkBitmap();
    if (!bar || !work || RectWidth(rect) <= 0 || RectHeight(rect) <= 0) return;
    HWND wnd = Handle();
    work->SetSize(RectWidth(rect), RectHeight(rect));
    HDC wdc = SkinDC(work);
    const TRect whole{0, 0, RectWidth(rect), RectHeight(rect)};
    FaceFill(wdc, whole);
    TCanvas* canvas = work->Canvas();
    canvas->SetFont(bar->Font());
    canvas->Font()->SetStyle(0);
    if (FSkinData->StatusBarEdges) canvas->Font()->SetColor(FSkinData->StatusBarEdges->NormalColour2);
    const bool enabled = IsWindowEnabled(wnd) != FALSE;
    auto text = [](const String& value) { return value.empty() ? WideString(u" ") : AnsiToWide(value); };
    const Integer count = bar->Panels()->Count();
    if (bar->SimplePanel() || count == 0) {
        FramePanel(wdc, whole, 1);
        DrawSkinCaption(canvas, TRect{2, 0, whole.right - 2, whole.bottom}, text(bar->SimpleText()), DT_LEFT, enabled);
    } else {
        for (Integer i = 0; i < count; ++i) {
            TStatusPanel* panel = bar->Panels()->Items(i);
            RECT r{};
            if (!SendMessageW(wnd, SB_GETRECT, WPARAM(i), reinterpret_cast<LPARAM>(&r))) continue;
            r.right += 2;
            if (i == count - 1) r.right = whole.right;
            const TStatusPanelBevel bevel = panel->Bevel();
            FramePanel(wdc, r, bevel == pbLowered ? 1 : bevel == pbRaised ? 2 : 3);
            if (panel->Style() != psText) continue;
            DrawSkinCaption(canvas, TRect{r.left + 2, r.top, r.right - 2, r.bottom}, text(panel->Text()),
                            DrawTextAlignment(panel->Alignment()), enabled);
        }
    }
    const TDataSkinObject* extra = FSkinData->ExtraImages.get();
    if ((GetWindowLongW(wnd, GWL_STYLE) & SBARS_SIZEGRIP) && extra && extra->HasImage()) {
        const Integer cw = extra->Bitmap->Width() / std::max(extra->FrameCount, 1), ch = extra->Bitmap->Height();
        DrawSkinCell(wdc, TRect{whole.right - 1 - cw, whole.bottom - 1 - ch, whole.right - 1, whole.bottom - 1},
                     extra->Bitmap.get(), 5, extra->FrameCount);
    }
    BitBlt(dc, rect.left, rect.top, whole.right, whole.bottom, wdc, 0, 0, SRCCOPY);
    if (!bar->OnDrawPanel) return;
    for (Integer i = 0; i < count; ++i) {
        RECT r{};
        if (!SendMessageW(wnd, SB_GETRECT, WPARAM(i), reinterpret_cast<LPARAM>(&r))) continue;
        InflateRect(&r, -1, -1);
        bar->OnDrawPanel(bar, bar->Panels()->Items(i), r);
    }
}

// --- tab control

TSkinTab::TSkinTab(TComponent* owner)
    : TSkinControl(owner),
      FTabImage(std::make_unique<TBitmap>()),
      FBorderImage(std::make_unique<TBitmap>()),
      FWork(std::make_unique<TBitmap>()) {
    FWork->SetPixelFormat(pf24bit);
}

TSkinTab::~TSkinTab() = default;

void TSkinTab::Notification(TComponent* component, TOperation operation) {
    TSkinControl::Notification(component, operation);
    if (operation == opRemove && component == FUpDown) FUpDown = nullptr;
}

void TSkinTab::AttachWindow(HWND wnd, TSkinData* skinData, TWndSkinForm* formSkin, TCanvas* canvas) {
    TSkinControl::AttachWindow(wnd, skinData, formSkin, canvas);
    FEnabled = !(GetWindowLongW(wnd, GWL_STYLE) & WS_DISABLED);
    PrepareImages();
    FindUpDown();
}

void TSkinTab::Refresh() {
    TSkinControl::Refresh();
    PrepareImages();
}

void TSkinTab::PrepareImages() {
    const DWORD style = DWORD(GetWindowLongW(Handle(), GWL_STYLE));
    FOrientation = (style & TCS_BOTTOM) && (style & TCS_VERTICAL) ? toRight
                   : (style & TCS_BOTTOM)                         ? toBottom
                   : (style & TCS_VERTICAL)                       ? toLeft
                                                                  : toTop;
    const TDataSkinBorder* tabs = FSkinData->Tabs.get();
    FTabImage = std::make_unique<TBitmap>();
    FBorderImage = std::make_unique<TBitmap>();
    if (!tabs || !tabs->HasImage() || tabs->Bitmap2->Empty()) return;
    FTabImage->Assign(tabs->Bitmap.get());
    FTabImage->SetPixelFormat(pf24bit);
    FBorderImage->Assign(tabs->Bitmap2.get());
    FBorderImage->SetPixelFormat(pf24bit);
    if (FOrientation == toBottom) {
        FlipBitmap(FTabImage.get());
        FlipBitmap(FBorderImage.get());
    }
    if (FOrientation == toLeft) RotateBitmapLeft(FBorderImage.get());
    if (FOrientation == toRight) RotateBitmapRight(FBorderImage.get());
}

void TSkinTab::FindUpDown() {
    if (FUpDown) return;
    for (HWND child = GetWindow(Handle(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (LowerCase(GetWindowClass(child)) != "msctls_updown32") continue;
        FUpDown = new TSkinUpDown(Owner() ? Owner() : FFormSkin);
        FUpDown->AttachWindow(child, FSkinData, FFormSkin, FCanvas);
        FUpDown->FreeNotification(this);
        return;
    }
}

void TSkinTab::Paint(HDC dc, const TRect& rect) {
    const TDataSkinBorder* tabs = FSkinData->Tabs.get();
    if (!tabs || FTabImage->Empty()) return;
    HWND wnd = Handle();
    FindUpDown();
    TRect display = rect;
    SendMessageW(wnd, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
    InflateRect(&display, 4, 4);
    const TRect grown = display;
    TRect strip = rect;
    switch (FOrientation) {
        case toTop:
            display.top += 1, strip.bottom = display.top;
            break;
        case toBottom:
            display.bottom -= 1, strip.top = display.bottom;
            break;
        case toLeft:
            display.left += 1, strip.right = display.left;
            break;
        case toRight:
            display.right -= 1, strip.left = display.right;
            break;
    }
    const bool lying = FOrientation == toLeft || FOrientation == toRight;
    const Integer sw = RectWidth(strip), sh = RectHeight(strip);
    if (sw <= 0 || sh <= 0) return;
    FWork->SetSize(lying ? sh : sw, lying ? sw : sh);
    HDC wdc = SkinDC(FWork.get());
    ParentFill(wdc, TRect{0, 0, FWork->Width(), FWork->Height()});
    TCanvas* canvas = FWork->Canvas();
    UseWindowFont(canvas, wnd);
    const Integer focused = Integer(SendMessageW(wnd, TCM_GETCURFOCUS, 0, 0));
    const auto images = reinterpret_cast<HIMAGELIST>(SendMessageW(wnd, TCM_GETIMAGELIST, 0, 0));
    const Integer count = Integer(SendMessageW(wnd, TCM_GETITEMCOUNT, 0, 0));
    for (Integer i = 0; i < count; ++i) {
        wchar_t text[81] = {};
        TCITEMW item{};
        item.mask = TCIF_TEXT | TCIF_IMAGE;
        item.pszText = text;
        item.cchTextMax = 80;
        SendMessageW(wnd, TCM_GETITEMW, WPARAM(i), reinterpret_cast<LPARAM>(&item));
        RECT r{};
        if (!SendMessageW(wnd, TCM_GETITEMRECT, WPARAM(i), reinterpret_cast<LPARAM>(&r))) continue;
        OffsetRect(&r, -strip.left, -strip.top);
        TRect placed = r;
        if (FOrientation == toTop) OffsetRect(&placed, 0, 1);
        if (FOrientation == toBottom) OffsetRect(&placed, 0, -1);
        // The lying strip is turned afterwards: each tab goes where the turn brings it back to its place.
        if (FOrientation == toLeft) placed = TRect{sh - r.bottom, r.left, sh - r.top, r.right};
        if (FOrientation == toRight) placed = TRect{r.top, sw - r.right, r.bottom, sw - r.left};
        const Integer frame = i == focused ? 2 : 1;
        DrawSkinFrame(wdc, placed, FTabImage.get(), tabs->Margins(), frame, tabs->FrameCount, tabs->Trans != 0,
                      tabs->Tile == 1, false);
        canvas->Font()->SetColor(frame == 1 ? tabs->NormalColour2 : tabs->MouseOverColour2);
        DrawIconAndCaption(canvas, placed, staCenter, WideString(reinterpret_cast<const char16_t*>(text)), item.iImage,
                           images, IsWindowEnabled(wnd) != FALSE);
    }
    if (FOrientation == toRight) RotateBitmapRight(FWork.get());
    if (FOrientation == toLeft) RotateBitmapLeft(FWork.get());
    const int saved = SaveDC(dc);
    if (FUpDown && IsWindowVisible(FUpDown->Handle())) {
        RECT arrows{};
        GetWindowRect(FUpDown->Handle(), &arrows);
        MapWindowPoints(nullptr, wnd, reinterpret_cast<POINT*>(&arrows), 2);
        ExcludeClipRect(dc, arrows.left, arrows.top, arrows.right, arrows.bottom);
    }
    BitBlt(dc, strip.left, strip.top, sw, sh, SkinDC(FWork.get()), 0, 0, SRCCOPY);
    RestoreDC(dc, saved);
    if (!FBorderImage->Empty()) DrawSkinImageEx(dc, grown, FBorderImage.get(), TRect{4, 5, 4, 4}, 1, 1, false);
}

// --- tab set

TSkinTab31::TSkinTab31(TComponent* owner) : TSkinControl(owner), FTabImage(std::make_unique<TBitmap>()) {}

TSkinTab31::~TSkinTab31() = default;

void TSkinTab31::Notification(TComponent* component, TOperation operation) {
    TSkinControl::Notification(component, operation);
    if (operation == opRemove && component == FUpDown) FUpDown = nullptr;
}

void TSkinTab31::AttachControl(TWndSkinForm* formSkin, TSkinData* skinData, bool setColor, TCanvas* canvas) {
    auto* control = dynamic_cast<TWinControl*>(Owner());
    if (!control) return;
    AttachWindow(control->Handle(), skinData, formSkin, canvas);
    if (const TDataSkinBorder* tabs = skinData->Tabs.get()) {
        FTabImage->Assign(tabs->Bitmap.get());
        FlipBitmap(FTabImage.get());
    }
    auto* scroller = control->ComponentCount() > 0 ? dynamic_cast<TWinControl*>(control->Components(0)) : nullptr;
    if (!scroller) return;
    FUpDown = new TSkinUpDown(control);
    FUpDown->Scroller = true;
    FUpDown->AttachWindow(scroller->Handle(), skinData, formSkin, canvas);
    FUpDown->FreeNotification(this);
}

bool TSkinTab31::BeforeMessage(TMessage& message) {
    if (message.Msg == WM_PAINT) {
        TMessage own = message;
        PaintNow(own);
        return true;  // the tab set paints too, and the base paints over it once more
    }
    if (message.Msg == WM_ERASEBKGND) {
        message.Result = 1;
        return false;
    }
    return TSkinControl::BeforeMessage(message);
}

void TSkinTab31::Paint(HDC dc, const TRect& rect) {
    const TDataSkinBorder* tabs = FSkinData->Tabs.get();
    auto* control = dynamic_cast<TWinControl*>(Owner());
    auto* names = dynamic_cast<TStrings*>(GetObjPropValue(Owner(), "Tabs"));
    if (!tabs || FTabImage->Empty() || !control || !names || RectWidth(rect) <= 0 || RectHeight(rect) <= 0) return;
    TBitmap work;
    work.SetSize(RectWidth(rect), RectHeight(rect));
    HDC wdc = SkinDC(&work);
    FaceFill(wdc, TRect{0, 0, work.Width(), work.Height()});
    TCanvas* canvas = work.Canvas();
    canvas->SetFont(control->Font());
    const bool arrows = FUpDown && IsWindowVisible(FUpDown->Handle());
    const Integer selected = GetOrdPropValue(Owner(), "TabIndex");
    const Integer end = work.Width() - GetOrdPropValue(Owner(), "EndMargin");
    Integer x = GetOrdPropValue(Owner(), "StartMargin");
    for (Integer i = std::max(GetOrdPropValue(Owner(), "FirstIndex"), 0); i < names->Count(); ++i) {
        const WideString caption = AnsiToWide(names->Strings(i));
        const Integer width = canvas->TextWidth(names->Strings(i)) + 9;
        if (x + width + (arrows ? 21 : 9) > end) continue;  // a shorter tab further on may still fit
        const TRect tab{x, 0, x + width, work.Height()};
        const Integer frame = i == selected ? 2 : 1;
        DrawSkinFrame(wdc, tab, FTabImage.get(), tabs->Margins(), frame, tabs->FrameCount, tabs->Trans != 0,
                      tabs->Tile == 1, false);
        canvas->Font()->SetColor(frame == 1 ? tabs->NormalColour2 : tabs->MouseOverColour2);
        DrawSkinCaption(canvas, tab, caption, DT_CENTER, control->Enabled());
        x += width;
    }
    BitBlt(dc, rect.left, rect.top, work.Width(), work.Height(), wdc, 0, 0, SRCCOPY);
}
