// SkinRanges.cpp - up-down arrows, the track bar's thumb (through custom draw) and the progress bar.
#include "skin/controls/SkinRanges.h"

#include "platform/ui/WinControl.h"
#include "skin/controls/SkinControlDraw.h"
#include "skin/controls/SkinTransforms.h"
#include "skin/forms/WndSkinData.h"
#include "skin/forms/WndSkinDraw.h"

HX_CLASS_IMPL(TSkinUpDown)
HX_CLASS_IMPL(TSkinTrackBar)
HX_CLASS_IMPL(TSkinProgress)

Integer UpDownFrame(Integer state, Integer direction) {
    return direction < 2 ? state + 4 * direction : state + 4 * (direction - 2);
}

// --- up-down

bool TSkinUpDown::BeforeMessage(TMessage& message) {
    switch (message.Msg) {
        case WM_PAINT:
            PaintNow(message);
            return false;
        case WM_ERASEBKGND:
            if (!FControl) {
                RECT client{};
                GetClientRect(Handle(), &client);
                FillRect(reinterpret_cast<HDC>(message.WParam), &client,
                         static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
            }
            message.Result = 1;
            return false;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            CallControl(message);
            FButtonState |= kPressed;
            PaintFrame(nullptr);
            return false;
        case WM_LBUTTONUP:
            FButtonState &= Byte(~kPressed);
            CallControl(message);
            PaintFrame(nullptr);
            return false;
        default:
            return TSkinControl::BeforeMessage(message);
    }
}

void TSkinUpDown::Paint(HDC dc, const TRect&) {
    HWND wnd = Handle();
    RECT client{};
    GetClientRect(wnd, &client);
    const Integer w = client.right, h = client.bottom;
    if (w <= 0 || h <= 0) return;
    TBitmap work;
    work.SetSize(w, h);
    HDC wdc = SkinDC(&work);
    FaceFill(wdc, client);
    TRect area = client;
    if (Inset) InflateRect(&area, -1, -1);
    POINT mouse{};
    GetCursorPos(&mouse);
    ScreenToClient(wnd, &mouse);
    const DWORD style = DWORD(GetWindowLongW(wnd, GWL_STYLE));
    const bool enabled = !(style & WS_DISABLED);
    const bool horizontal = Scroller || (style & UDS_HORZ);
    struct TButtonPart {
        TRect Rect;
        Integer Direction;
    };
    TButtonPart parts[2];
    if (horizontal) {
        const Integer mid = area.left + RectWidth(area) / 2;
        parts[0] = {TRect{area.left, area.top, mid, area.bottom}, 2};
        parts[1] = {TRect{mid, area.top, area.right, area.bottom}, 3};
    } else {
        const Integer mid = area.top + RectHeight(area) / 2;
        parts[0] = {TRect{area.left, area.top, area.right, mid}, 0};
        parts[1] = {TRect{area.left, mid, area.right, area.bottom}, 1};
    }
    const TDataSkinBorder* element = horizontal ? FSkinData->UpDownHorz.get() : FSkinData->UpDownVert.get();
    TCanvas* canvas = work.Canvas();
    for (const TButtonPart& part : parts) {
        Integer state = 1;
        if (!enabled)
            state = 3;
        else if (PtInRect(&part.Rect, mouse))
            state = (FButtonState & kPressed) ? 2 : 4;
        if (element && element->HasImage()) {
            const Integer frame = UpDownFrame(state, part.Direction);
            StretchSkinImageFrame(wdc, part.Rect, element->Bitmap.get(), frame, element->FrameCount, true);
            if (!element->Bitmap2->Empty())
                DrawSkinImageFrame(wdc, part.Rect, element->Bitmap2.get(), frame, element->FrameCount, true);
            continue;
        }
        canvas->Pen()->SetColor(FSkinData->ColorButtonDkShadow);
        canvas->Brush()->SetColor(state == 1 || state == 3 ? FSkinData->ColorButtonFace : FSkinData->ColorButtonShadow);
        canvas->Rectangle(part.Rect);
        canvas->Pen()->SetColor(FSkinData->ColorButtonText);
        const Integer x = (part.Rect.left + part.Rect.right) / 2, y = (part.Rect.top + part.Rect.bottom) / 2;
        DrawArrowLines(canvas, x, part.Direction < 2 ? y - 2 : y, TArrowDirection(part.Direction));
    }
    BitBlt(dc, 0, 0, w, h, wdc, 0, 0, SRCCOPY);
}

// --- track bar

bool TSkinTrackBar::BeforeMessage(TMessage& message) {
    if (message.Msg == WM_ERASEBKGND) {
        message.Result = 1;
        return false;
    }
    if (message.Msg == WM_NOTIFY || message.Msg == CN_NOTIFY) {
        const auto* header = reinterpret_cast<const NMHDR*>(message.LParam);
        if (header && header->code == UINT(NM_CUSTOMDRAW)) {
            message.Result = CustomDraw(*reinterpret_cast<const NMCUSTOMDRAW*>(message.LParam));
            return false;
        }
        return true;
    }
    return TSkinControl::BeforeMessage(message);
}

LRESULT TSkinTrackBar::CustomDraw(const NMCUSTOMDRAW& draw) {
    if (draw.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
    if (draw.dwDrawStage != CDDS_ITEMPREPAINT || draw.dwItemSpec != TBCD_THUMB) return CDRF_DODEFAULT;
    HWND wnd = Handle();
    RECT thumb{};
    SendMessageW(wnd, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
    const bool vertical = GetWindowLongW(wnd, GWL_STYLE) & TBS_VERT;
    const TDataSkinObject* element = vertical && FSkinData->TrackbarThumbVert ? FSkinData->TrackbarThumbVert.get()
                                                                              : FSkinData->TrackbarThumbHorz.get();
    if (element && element->HasImage()) {
        DrawSkinCell(draw.hdc, thumb, element->Bitmap.get(), 2, 5);
        return CDRF_SKIPDEFAULT;
    }
    HPEN pen = CreatePen(PS_SOLID, 1, COLORREF(ColorToRGB(FSkinData->ColorButtonShadow)));
    HGDIOBJ old = SelectObject(draw.hdc, pen);
    Rectangle(draw.hdc, thumb.left, thumb.top, thumb.right, thumb.bottom);
    SelectObject(draw.hdc, old);
    DeleteObject(pen);
    return CDRF_SKIPDEFAULT;
}

void TSkinTrackBar::Refresh() {
    if (FControl && FControl->HandleAllocated() && IsWindowVisible(FControl->Handle()) && FControl->CanFocus())
        FControl->SetFocus();
}

// --- progress bar

bool TSkinProgress::BeforeMessage(TMessage& message) {
    const TDataSkinBorder* element = FSkinData->Progress.get();
    if (message.Msg == WM_PAINT && element && element->HasImage()) {
        PaintNow(message);
        return false;
    }
    if (message.Msg == WM_ERASEBKGND) {
        message.Result = 1;
        return false;
    }
    return TSkinControl::BeforeMessage(message);
}

void TSkinProgress::Paint(HDC dc, const TRect& rect) {
    const TDataSkinBorder* e = FSkinData->Progress.get();
    if (!e || !e->HasImage()) return;
    HWND wnd = Handle();
    const Integer position = Integer(SendMessageW(wnd, PBM_GETPOS, 0, 0));
    const Integer maximum = Integer(SendMessageW(wnd, PBM_GETRANGE, FALSE, 0));
    if (e->Style == 1 && !e->Bitmap2->Empty()) return PaintChunks(dc, rect, position, maximum);
    const bool vertical = GetWindowLongW(wnd, GWL_STYLE) & PBS_VERTICAL;
    const Integer w = vertical ? RectHeight(rect) : RectWidth(rect), h = vertical ? RectWidth(rect) : RectHeight(rect);
    if (w <= 0 || h <= 0) return;
    TBitmap work;
    work.SetPixelFormat(pf24bit);
    work.SetSize(w, h);
    HDC wdc = SkinDC(&work);
    FaceFill(wdc, TRect{0, 0, w, h});
    DrawSkinFrame(wdc, TRect{0, 0, w, h}, e->Bitmap.get(), e->Margins(), 1, 2, true, e->Tile == 1, false);
    if (position > 0 && maximum > 0)
        DrawSkinFrame(wdc, TRect{0, 0, MulDiv(w, position, maximum), h}, e->Bitmap.get(), e->Margins(), 2, 2, true,
                      e->Tile == 1, false);
    if (vertical) RotateBitmapLeft(&work);  // it fills from the bottom
    BitBlt(dc, rect.left, rect.top, work.Width(), work.Height() - 1, SkinDC(&work), 0, 0, SRCCOPY);
}

void TSkinProgress::PaintChunks(HDC dc, const TRect& rect, Integer position, Integer maximum) {
    const TDataSkinBorder& e = *FSkinData->Progress;
    TBitmap* work = SkinWorkBitmap();
    const Integer w = RectWidth(rect), h = RectHeight(rect);
    if (!work || w <= 0 || h <= 0) return;
    work->SetSize(w, h);
    HDC wdc = SkinDC(work);
    FaceFill(wdc, TRect{0, 0, w, h});
    DrawSkinFrame(wdc, TRect{0, 0, w, h}, e.Bitmap.get(), e.Margins(), 1, 1, true, e.Tile == 1, false);
    if (position > 0 && maximum > 0) {
        TBitmap* chunk = e.Bitmap2.get();
        const Integer filled = MulDiv(w, position, maximum), cw = chunk->Width(), ch = chunk->Height();
        if (filled > 0 && cw > 0) {
            TBitmap strip;
            strip.SetSize(filled, ch);
            for (Integer i = 0; i <= filled / cw; ++i)
                BitBlt(SkinDC(&strip), i * cw, 0, cw, ch, SkinDC(chunk), 0, 0, SRCCOPY);
            BitBlt(wdc, e.LeftWidth, (h - ch) / 2, filled, ch, SkinDC(&strip), 0, 0, SRCCOPY);
        }
    }
    BitBlt(dc, rect.left, rect.top, w, h, wdc, 0, 0, SRCCOPY);
}
