// SkinSmall.cpp - column headers, the size grip, plain boxes and the check-box glyphs of controls that
// accept custom glyphs.
#include "skin/controls/SkinSmall.h"

#include "platform/ui/WinControl.h"
#include "skin/controls/SkinControlDraw.h"
#include "skin/forms/WndSkinData.h"
#include "skin/forms/WndSkinDraw.h"
#include "skin/forms/WndSkinForm.h"

HX_CLASS_IMPL(TSkinHeader)
HX_CLASS_IMPL(TSkinSizer)
HX_CLASS_IMPL(TSkinBoxH)
HX_CLASS_IMPL(TSkinObjImage)

// --- header

bool TSkinHeader::BeforeMessage(TMessage& message) {
    const TDataSkinObject* bar = FSkinData->Headerbar.get();
    if (message.Msg == WM_ERASEBKGND && bar && bar->HasImage()) {
        message.Result = 1;
        return false;
    }
    return TSkinControl::BeforeMessage(message);
}

void TSkinHeader::Paint(HDC dc, const TRect& rect) {
    const TDataSkinObject* bar = FSkinData->Headerbar.get();
    if (!bar || !bar->HasImage() || RectWidth(rect) <= 0 || RectHeight(rect) <= 0) return;
    HWND wnd = Handle();
    TBitmap work;
    work.SetSize(RectWidth(rect), RectHeight(rect));
    HDC wdc = SkinDC(&work);
    TCanvas* canvas = work.Canvas();
    UseWindowFont(canvas, wnd);
    auto images = reinterpret_cast<HIMAGELIST>(SendMessageW(wnd, HDM_GETIMAGELIST, 0, 0));
    auto compose = [&](const TRect& r) {
        auto face = MakeSkinBitmap(r, bar->Bitmap.get(), bar->Margins(), 1, bar->FrameCount, bar->Tile == 1, false);
        BitBlt(wdc, r.left, r.top, RectWidth(r), RectHeight(r), SkinDC(face.get()), 0, 0, SRCCOPY);
    };
    Integer rightmost = 0;
    const Integer count = Integer(SendMessageW(wnd, HDM_GETITEMCOUNT, 0, 0));
    for (Integer i = 0; i < count; ++i) {
        RECT r{};
        if (!SendMessageW(wnd, HDM_GETITEMRECT, WPARAM(i), reinterpret_cast<LPARAM>(&r))) continue;
        wchar_t text[202] = {};
        HDITEMW item{};
        item.mask = HDI_TEXT | HDI_FORMAT | HDI_IMAGE;
        item.pszText = text;
        item.cchTextMax = 201;
        SendMessageW(wnd, HDM_GETITEMW, WPARAM(i), reinterpret_cast<LPARAM>(&item));
        compose(r);
        rightmost = std::max<Integer>(rightmost, r.right);
        const WideString caption(reinterpret_cast<const char16_t*>(text));
        if (caption.empty()) continue;
        const TSkinTextAlign alignment = (item.fmt & HDF_RIGHT)    ? staRight
                                         : (item.fmt & HDF_CENTER) ? staCenter
                                                                   : staLeft;
        const Integer image = (item.fmt & (HDF_IMAGE | HDF_OWNERDRAW)) ? item.iImage : -1;
        canvas->Font()->SetColor(FSkinData->ColorButtonText);
        DrawIconAndCaption(canvas, r, alignment, caption, image, images, IsWindowEnabled(wnd) != FALSE);
    }
    if (rightmost < RectWidth(rect)) compose(TRect{rightmost, 0, RectWidth(rect), RectHeight(rect)});
    BitBlt(dc, rect.left, rect.top, RectWidth(rect), RectHeight(rect), wdc, 0, 0, SRCCOPY);
}

// --- size grip and plain box

void TSkinSizer::Paint(HDC dc, const TRect& rect) { FaceFill(dc, rect); }

bool TSkinBoxH::BeforeMessage(TMessage& message) {
    if (message.Msg != WM_ERASEBKGND) return TSkinControl::BeforeMessage(message);
    RECT window{};
    GetWindowRect(Handle(), &window);
    FaceFill(reinterpret_cast<HDC>(message.WParam),
             TRect{0, 0, window.right - window.left, window.bottom - window.top});
    message.Result = 0;
    return false;
}

// --- custom glyphs

void TSkinObjImage::AttachControl(TWndSkinForm* formSkin, TSkinData* skinData, bool setColor, TCanvas* canvas) {
    if (FAttached) return;
    FSkinData = skinData;
    FFormSkin = formSkin;
    FCanvas = canvas;
    FControl = dynamic_cast<TWinControl*>(Owner());
    if (FControl) FHandle = FControl->Handle();
    formSkin->AddControl(this);
    BuildGlyphs();
    FAttached = true;
    FState = scAttached;
}

// Nine cells from the check image: unchecked in 0 and 3, checked in 1 and 4, the disabled pair in 6 and
// 7, and the grayed cell (a fifth cell) in 2, 5 and 8.
void TSkinObjImage::BuildGlyphs() {
    const TDataSkinButton& buttons = *FSkinData->Buttons;
    TBitmap* check = buttons.CheckBitmap.get();
    if (Kind != 1 || check->Empty()) return;
    const Integer cells = std::max(buttons.CheckFrameCount, 1), w = check->Width() / cells, h = check->Height();
    TBitmap strip;
    strip.SetSize(9 * w, h);
    strip.Canvas()->Brush()->SetColor(kSkinKeyColor);
    strip.Canvas()->FillRect(TRect{0, 0, 9 * w, h});
    const Integer map[9] = {0, 1, 4, 0, 1, 4, 2, 3, 4};
    for (Integer target = 0; target < 9; ++target) {
        const Integer source = map[target];
        if (source == 4 && cells != 5) continue;
        BitBlt(SkinDC(&strip), target * w, 0, w, h, SkinDC(check), source * w, 0, SRCCOPY);
    }
    auto* glyphs = dynamic_cast<TBitmap*>(GetObjPropValue(Owner(), "CustomGlyphs"));
    if (!glyphs) return;
    glyphs->Assign(&strip);
    SetPropValue(Owner(), "transparentcolor", "16711935");
    SetPropValue(Owner(), "UseCustomGlyphs", "false");
    SetPropValue(Owner(), "UseCustomGlyphs", "true");
}

void TSkinObjImage::Refresh() { BuildGlyphs(); }

void TSkinObjImage::Restore() { SetPropValue(Owner(), "UseCustomGlyphs", "false"); }
