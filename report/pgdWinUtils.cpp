// pgdWinUtils.cpp - error reporting and bitmap drawing of the report engine.
#include "report/pgdWinUtils.h"

#include <vector>

#include "platform/ui/Application.h"
#include "platform/ui/Metafile.h"
#include "report/pgdReport.h"
#include "report/pgdRes.h"

void ShowErrorMessage(const String& text) {
    Application->MessageBox(text, GetResources()->GetResourceString("mbError"), MB_ICONERROR);
}

void ReportError(TpgdReport* report, const String& text) {
    switch (report->EngineOptions()->NewSilentMode()) {
        case simMessageBoxes: ShowErrorMessage(text); break;
        case simSilent: break;
        case simReThrow: throw Exception(text);
    }
}

void CutBitmap(TBitmap* bitmap, Integer w, Integer h, TCustomImageList* second, TCustomImageList* list) {
    TBitmap tile;
    tile.SetWidth(w);
    tile.SetHeight(h);
    for (Integer y = 0; y < bitmap->Height(); y += h) {
        for (Integer x = 0; x < bitmap->Width(); x += second ? 2 * w : w) {
            for (TCustomImageList* target : {list, second}) {
                if (!target) continue;
                const Integer left = target == list ? x : x + w;
                if (left >= bitmap->Width()) continue;
                tile.Canvas()->CopyRect(RECT{0, 0, w, h}, bitmap->Canvas(), RECT{left, y, left + w, y + h});
                target->AddMasked(&tile, tile.TransparentColor());
            }
        }
    }
}

void DrawBitmapMasked(TCanvas* canvas, Integer x, Integer y, TBitmap* bitmap) {
    if (!bitmap) return;
    TImageList images(nullptr);
    images.SetWidth(bitmap->Width());
    images.SetHeight(bitmap->Height());
    images.AddMasked(bitmap, bitmap->TransparentColor());
    images.Draw(canvas, x, y, 0);
}

void DrawDIB(TCanvas* canvas, const RECT& rect, TBitmap* bitmap) {
    HBITMAP handle = bitmap->Handle();
    HDC screen = GetDC(nullptr);
    BITMAPINFO header{};
    header.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    GetDIBits(screen, handle, 0, 0, nullptr, &header, DIB_RGB_COLORS);
    header.bmiHeader.biBitCount = 32;
    header.bmiHeader.biCompression = BI_RGB;
    const Integer height = std::abs(header.bmiHeader.biHeight);
    std::vector<Byte> bits(size_t(header.bmiHeader.biWidth) * size_t(height) * 4);
    GetDIBits(screen, handle, 0, UINT(height), bits.data(), &header, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    HDC dc = canvas->Handle();
    const int oldMode = SetStretchBltMode(dc, HALFTONE);
    SetBrushOrgEx(dc, 0, 0, nullptr);
    StretchDIBits(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, 0, 0,
                  header.bmiHeader.biWidth, height, bits.data(), &header, DIB_RGB_COLORS, SRCCOPY);
    SetStretchBltMode(dc, oldMode);
}

void DrawGraphic(TCanvas* canvas, const RECT& rect, TGraphic* graphic, bool throughBitmap) {
    if (!throughBitmap || graphic->Is<TMetafile>()) {
        canvas->StretchDraw(rect, graphic);
        return;
    }
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf32bit);
    bitmap.SetWidth(graphic->Width());
    bitmap.SetHeight(graphic->Height());
    bitmap.Canvas()->Brush()->SetColor(clWhite);
    bitmap.Canvas()->FillRect(RECT{0, 0, graphic->Width(), graphic->Height()});
    bitmap.Canvas()->Draw(0, 0, graphic);
    DrawDIB(canvas, rect, &bitmap);
}
