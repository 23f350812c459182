// WndSkinFrame.cpp - a skinned window's frame: border metrics from the skin's border images, the client
// area WM_NCCALCSIZE reports, the hit test, the window region cut out of the border images' magenta
// pixels, and the painting of borders, caption strip, caption text and window icon. The left and right
// borders run the whole window height, the bottom border between them, the top border forms the caption
// strip between them, and the menu bar sits under the caption strip. Frame 1 of a border image is used
// while the window is active (or when the image has one frame), frame 2 while it is inactive.
#include <algorithm>

#include "platform/ui/Menus.h"
#include "platform/ui/Timer.h"
#include "skin/controls/WinSubClass.h"
#include "skin/forms/WndSkinData.h"
#include "skin/forms/WndSkinDraw.h"
#include "skin/forms/WndSkinForm.h"
#include "skin/forms/WndSkinManage.h"
#include "skin/forms/WndSkinMenu.h"

namespace {

Integer FramesOf(const TDataSkinObject& element) { return std::max(element.FrameCount, 1); }

TRect WindowRectAtOrigin(HWND wnd) {
    RECT r{};
    GetWindowRect(wnd, &r);
    return TRect{0, 0, r.right - r.left, r.bottom - r.top};
}

void CombineInto(HRGN target, HRGN part) {
    CombineRgn(target, target, part, RGN_OR);
    DeleteObject(part);
}

}  // namespace

void TWndSkinForm::ReadSkinMetrics() {
    if (FSkinData->Empty()) return;
    const Integer menuBar = FMetrics.MenuBar;
    FMetrics = TBorderMetrics{};
    if (FFrameKind != frNoCaption) {
        FMetrics.Caption = FSkinData->BorderTop->Bitmap->Height() / FramesOf(*FSkinData->BorderTop);
        FMetrics.Left = FSkinData->BorderLeft->Bitmap->Width() / FramesOf(*FSkinData->BorderLeft);
        FMetrics.Right = FSkinData->BorderRight->Bitmap->Width() / FramesOf(*FSkinData->BorderRight);
        FMetrics.Bottom = FSkinData->BorderBottom->Bitmap->Height() / FramesOf(*FSkinData->BorderBottom);
        FMetrics.MenuBar = menuBar;
    }
    // The caption buttons are built from the skin's elements; icon buttons show this window's icon.
    FSysButtons.clear();
    HotObject = nullptr;
    for (const auto& element : FSkinData->SysButtons) {
        auto button = std::make_unique<TWinSysButton>(this, element.get());
        if (button->IsIconButton()) {
            if (element->Bitmap->Empty()) element->Bitmap->Assign(FIconBitmap.get());
            if (FSkinData->CaptionBitmap->Empty()) FSkinData->CaptionBitmap->Assign(FIconBitmap.get());
            element->FrameCount = 1;
        }
        FSysButtons.push_back(std::move(button));
    }
}

void TWndSkinForm::FitWindow(bool useCurrentClient) {
    if (FWindowState == wsMaximized) return FrameChanged();
    if (useCurrentClient) {
        RECT client{};
        GetClientRect(FHandle, &client);
        FClientRect = client;
    }
    // The client area keeps the size it had under the standard frame.
    Integer width = RectWidth(FClientRect) + FMetrics.Left + FMetrics.Right;
    const Integer height = RectHeight(FClientRect) + FMetrics.Caption + FMetrics.Bottom + FMetrics.MenuBar;
    if (FStandardDialog && !useCurrentClient) {
        const WideString text = GetWindowWideText(FHandle);
        HDC screen = GetDC(nullptr);
        HGDIOBJ old = SelectObject(screen, FCaptionFont->Handle());
        SIZE extent{};
        GetTextExtentPoint32W(screen, reinterpret_cast<const wchar_t*>(text.c_str()), Integer(text.size()), &extent);
        SelectObject(screen, old);
        ReleaseDC(nullptr, screen);
        const Integer needed = FSkinData->Title->LeftWidth + extent.cx + FSkinData->Title->RightWidth;
        if (width < needed) {
            const Integer shift = (needed - width) / 2;
            for (HWND child = GetWindow(FHandle, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
                RECT r{};
                GetWindowRect(child, &r);
                POINT at{r.left, r.top};
                ScreenToClient(FHandle, &at);
                SetWindowPos(child, nullptr, at.x + shift, at.y, 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOSENDCHANGING | SWP_NOOWNERZORDER);
            }
            width = needed;
        }
    }
    SetWindowPos(FHandle, nullptr, 0, 0, width, height, SWP_FRAMECHANGED | SWP_NOZORDER | SWP_NOMOVE);
}

void TWndSkinForm::FrameChanged() {
    SetWindowPos(FHandle, nullptr, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// --- frame messages

void TWndSkinForm::NcCalcSize(TMessage& message) {
    auto* params = reinterpret_cast<NCCALCSIZE_PARAMS*>(message.LParam);
    const RECT proposed = message.WParam ? params->rgrc[0] : RECT{};
    Default(message);
    if (!message.WParam) {
        message.Result = 0;
        return;
    }
    if ((FFormKind == fkMDIChild && FWindowState != wsNormal) || FFrameKind == frNoCaption) {
        params->rgrc[1] = params->rgrc[0];
        message.Result = WVR_VALIDRECTS;
        return;
    }
    const RECT client{proposed.left + FMetrics.Left, proposed.top + FMetrics.Caption + FMetrics.MenuBar,
                      proposed.right - FMetrics.Right, proposed.bottom - FMetrics.Bottom};
    params->rgrc[0] = client;
    params->rgrc[1] = client;
    message.Result = WVR_VALIDRECTS;
}

void TWndSkinForm::NcHitTest(TMessage& message) {
    Default(message);
    if (message.Result != HTNOWHERE && message.Result != HTCAPTION) return;
    POINT at = MsgPoint(message);
    ScreenToClient(FHandle, &at);
    if (FWindowState != wsMinimized) {
        at.x += FMetrics.Left;
        at.y += FMetrics.Caption + FMetrics.MenuBar;
    }
    // The top three rows keep the first answer: the sizing border lies there.
    if (at.y > 3) message.Result = HTCAPTION;
    if (at.y > FMetrics.Caption) message.Result = HTMENU;
}

void TWndSkinForm::NcPaint(TMessage& message) {
    message.Result = 0;
    if (!FSkinData->Painting) return;
    if ((FFormKind == fkMDIChild && FWindowState != wsNormal) || FFrameKind == frNoCaption) return Default(message);
    PaintNonClient(nullptr);
}

void TWndSkinForm::NcActivate(TMessage& message) {
    FActive = message.WParam != 0;
    FHoverTimer->SetEnabled(FActive && FSkinState != ssWaiting);
    if (!FActive && !FForm && HotButton) {
        TSkinControl* hot = HotButton;
        HotButton = nullptr;
        SendMessageW(hot->Handle(), CM_MOUSELEAVE, 0, 0);
    }
    if (FFormKind == fkMDIFrame) SendMessageW(FMdiClient, WM_NCACTIVATE, message.WParam, 0);
    if (!(FFormKind == fkMDIChild && FWindowState != wsNormal)) PaintNonClient(nullptr);
    message.Result = 1;
}

// --- painting

void TWndSkinForm::PaintNonClient(HDC dc) {
    if (!SkinWorkBitmap() || (FSkinState != ssRunning && FSkinState != ssApplying) || FFrameKind == frNoCaption ||
        (FFormKind == fkMDIChild && FWindowState != wsNormal))
        return;
    HDC own = dc ? nullptr : GetWindowDC(FHandle);
    HDC target = dc ? dc : own;
    try {
        const TRect window = WindowRectAtOrigin(FHandle);
        const Integer w = window.right, h = window.bottom;
        const TBorderMetrics& m = FMetrics;
        FLastPaintSize = SIZE{w, h};
        DrawBorder(1, TRect{0, 0, m.Left, h}, target);
        DrawBorder(2, TRect{w - m.Right, 0, w, h}, target);
        DrawBorder(4, TRect{m.Left, h - m.Bottom, w - m.Right, h}, target);
        FCaptionCache->SetSize(w, m.Caption);
        HDC cache = SkinDC(FCaptionCache.get());
        BitBlt(cache, 0, 0, w, m.Caption, target, 0, 0, SRCCOPY);
        const TRect strip{m.Left, 0, w - m.Right, m.Caption};
        DrawBorder(3, strip, cache);
        DrawCaptionText(cache, strip);
        PlaceSysButtons();
        DrawSysButtons(cache);
        BitBlt(target, 0, 0, w, m.Caption, cache, 0, 0, SRCCOPY);
        SetBkMode(target, OPAQUE);
        if (FMenuBar) FMenuBar->Paint(target, TRect{m.Left, m.Caption, w - m.Right, m.Caption + m.MenuBar});
    } catch (...) {  // a frame that cannot be painted stays as it was; the window goes on working
    }
    HotObject = nullptr;
    if (own) ReleaseDC(FHandle, own);
}

void TWndSkinForm::DrawBorder(Integer side, const TRect& rect, HDC dc) {
    if (RectWidth(rect) < 0 || RectHeight(rect) < 0) return;
    TDataSkinBorder* borders[] = {FSkinData->BorderLeft.get(), FSkinData->BorderRight.get(), FSkinData->BorderTop.get(),
                                  FSkinData->BorderBottom.get()};
    const TDataSkinBorder& border = *borders[side - 1];
    const Integer frame = FActive || border.FrameCount == 1 ? 1 : 2;
    auto bitmap = MakeSkinBitmap(rect, border.Bitmap.get(), border.Margins(), frame, border.FrameCount,
                                 border.Tile != 1, side >= 3);
    BitBlt(dc, rect.left, rect.top, RectWidth(rect), RectHeight(rect), SkinDC(bitmap.get()), 0, 0, SRCCOPY);
}

void TWndSkinForm::DrawCaptionText(HDC dc, const TRect& strip) {
    const TDataSkinTitle& title = *FSkinData->Title;
    const WideString text = u"  " + GetWindowWideText(FHandle) + u" ";
    HGDIOBJ oldFont = SelectObject(dc, FCaptionFont->Handle());
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc,
                 COLORREF(ColorToRGB(FActive ? FSkinData->ColorTitleTextActive : FSkinData->ColorTitleTextInactive)));
    TRect measured{0, 0, 0, 0};
    DrawSkinText(dc, text, measured, DT_CALCRECT | DT_NOCLIP | DT_SINGLELINE);
    const Integer tw = RectWidth(measured) + title.TXTBackleft + title.TXTBackRight, th = RectHeight(measured);
    const Integer cw = RectWidth(strip), ch = RectHeight(strip);
    const Integer alignment = FRightToLeft ? 2 : title.TextAlignment;
    Integer x = 0;
    if (alignment == 0) x = title.LeftWidth;
    if (alignment == 1) x = (cw - tw) / 2;
    if (alignment == 2) x = cw - title.RightWidth - tw;
    const Integer y = (ch - th) / 2 + title.TopHeight / 2;
    TRect rect{strip.left + x, strip.top + y, strip.left + x + tw, strip.top + y + th};
    if (GetWindowLongW(FHandle, GWL_STYLE) & WS_POPUP) {
        if (FRightButtonsLeft - 5 < rect.right && FRightButtonsLeft - 5 > 5) rect.right = FRightButtonsLeft - 5;
    } else {
        rect.right = std::min<Integer>(rect.right, strip.right - title.RightWidth);
    }
    if (FFrameKind == frDialog && title.TextAlignment == 0) rect.left -= 16;
    FCaptionTextRect = rect;
    if (title.HasImage())
        DrawSkinBarTiled(dc, TRect{rect.left, strip.top, rect.right, strip.bottom}, title.Bitmap.get(),
                         TRect{title.TXTBackleft, 0, title.TXTBackRight, 0}, FActive ? 1 : 2, 2, true, true);
    rect.left += title.TXTBackleft;
    rect.right -= title.TXTBackRight;
    DrawSkinText(dc, text, rect, DT_SINGLELINE | DT_END_ELLIPSIS | (FRightToLeft ? DT_RIGHT : 0));
    SetBkMode(dc, oldMode);
    SelectObject(dc, oldFont);
}

HICON TWndSkinForm::Icon() const {
    auto icon = reinterpret_cast<HICON>(SendMessageW(FHandle, WM_GETICON, ICON_SMALL, 0));
    if (!icon) icon = reinterpret_cast<HICON>(SendMessageW(FHandle, WM_GETICON, ICON_BIG, 0));
    return icon;
}

// The window's small icon on the face colour; a window without one shows the skin's caption bitmap, or
// that of the last main-form skin data that has one.
void TWndSkinForm::BuildIconBitmap() {
    const Integer cx = GetSystemMetrics(SM_CXSMICON), cy = GetSystemMetrics(SM_CYSMICON);
    if (HICON icon = Icon()) {
        FIconBitmap->SetSize(cx, cy);
        FIconBitmap->Canvas()->Brush()->SetColor(FSkinData->ColorButtonFace);
        FIconBitmap->Canvas()->FillRect(TRect{0, 0, cx, cy});
        auto small = static_cast<HICON>(CopyImage(icon, IMAGE_ICON, cx, cy, LR_COPYFROMRESOURCE));
        DrawIconEx(SkinDC(FIconBitmap.get()), 0, 0, small ? small : icon, cx, cy, 0, nullptr, DI_NORMAL);
        if (small) DestroyIcon(small);
        return;
    }
    if (!FSkinData->CaptionBitmap->Empty()) return FIconBitmap->Assign(FSkinData->CaptionBitmap.get());
    TSkinManage* manager = SkinManager();
    if (!manager) return;
    for (TSkinData* other : manager->SkinDataList()) {
        if (other->SkinFormtype() == sfMainform && !other->CaptionBitmap->Empty())
            FIconBitmap->Assign(other->CaptionBitmap.get());
    }
}

// --- region

// The region of a border's non-magenta pixels as painted at rect.
HRGN TWndSkinForm::BorderRegion(Integer side, const TRect& rect, bool fromPixels) {
    if (!fromPixels) return CreateRectRgn(rect.left, rect.top, rect.right, rect.bottom);
    TBitmap painted;
    painted.SetSize(RectWidth(rect), RectHeight(rect));
    const bool cached = side == 3 && FCaptionCache->Width() == rect.right + FMetrics.Right &&
                        FCaptionCache->Height() == RectHeight(rect);
    if (cached)
        BitBlt(SkinDC(&painted), 0, 0, RectWidth(rect), RectHeight(rect), SkinDC(FCaptionCache.get()), rect.left, 0,
               SRCCOPY);
    else
        DrawBorder(side, TRect{0, 0, RectWidth(rect), RectHeight(rect)}, SkinDC(&painted));
    return RegionFromBitmap(&painted, rect.left, rect.top, kSkinKeyColor, 1, 1, 1);
}

void TWndSkinForm::UpdateRegion() {
    if (FSkinState == ssDestroyed) return;
    const TRect window = WindowRectAtOrigin(FHandle);
    const Integer w = window.right, h = window.bottom;
    if (w == 0 || h == 0 || (FFormKind == fkMDIChild && FWindowState != wsNormal)) return;
    if (w == FLastRegionSize.cx && h == FLastRegionSize.cy && FFormKind != fkMDIChild && FSkinState != ssApplying)
        return;
    const TSkinData& d = *FSkinData;
    const TBorderMetrics& m = FMetrics;
    HRGN region;
    if (d.BorderLeft->Trans || d.BorderRight->Trans || d.BorderTop->Trans || d.BorderBottom->Trans) {
        FLastRegionSize = SIZE{w, h};
        region = CreateRectRgn(m.Left, m.Caption, w - m.Right, h - m.Bottom);
        if (FFrameKind != frNoCaption) {
            CombineInto(region, BorderRegion(1, TRect{0, 0, m.Left, h}, d.BorderLeft->Trans == 1 && h > 1));
            CombineInto(region, BorderRegion(2, TRect{w - m.Right, 0, w, h}, d.BorderRight->Trans == 1 && h > 1));
            CombineInto(region, BorderRegion(4, TRect{m.Left, h - m.Bottom, w - m.Right, h},
                                             d.BorderBottom->Trans == 1 && m.Bottom >= 2));
            CombineInto(region, BorderRegion(3, TRect{m.Left, 0, w - m.Right, m.Caption},
                                             d.BorderTop->Trans == 1 && m.Caption > 1 && w - m.Left - m.Right > 0));
        }
    } else {
        region = CreateRectRgn(0, 0, w, h);
    }
    SetWindowRgn(FHandle, region, TRUE);  // the system owns the region from here on
    FHasRegion = true;
}

void TWndSkinForm::ClearRegion() {
    if (!FHasRegion) return;
    FCaptionCache = std::make_unique<TBitmap>();
    SetWindowRgn(FHandle, nullptr, FFormKind == fkMDIChild);
    FHasRegion = false;
}
