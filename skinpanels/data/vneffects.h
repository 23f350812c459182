// vneffects.h - TvnBitmap, a 32-bit top-down DIB section with its own memory context, whose pixels are
// copied, keyed on RGB(127, 0, 127) or alpha-blended into another TvnBitmap or onto any device context,
// stretching by nearest neighbour. The pixel routines are vnPixels'; this unit's start picks their form
// (vnProcessor) and its end frees the list of live bitmaps. Nothing of the system draws through it.
#pragma once

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ResourceString.h"
#include "platform/ui/Bitmap.h"
#include "skinpanels/data/vnPixels.h"

HX_DECLARE_EXCEPTION(EvnBitmapError, Exception)
// The messages of EvnBitmapError.
HX_RESOURCESTRING(SvnNoDIB, "Can't allocate the DIB handle")
HX_RESOURCESTRING(SvnNoDC, "Can't create compatible DC")
HX_RESOURCESTRING(SvnNoSelect, "Can't select an object into DC")

class TvnBitmap : public TPersistent {
    HX_CLASS(TvnBitmap, TPersistent)
public:
    TvnBitmap();
    ~TvnBitmap() override;
    // From another TvnBitmap (pixels, Name, Transparent, AlphaBlend), a 32-bit DIB (pixels, then CheckAlpha),
    // any other bitmap (colours, alpha 255), or any other graphic or picture (rendered, alpha 255).
    void Assign(TPersistent* source) override;

    // Absolute values are taken; 0 or the current size changes nothing. New pixels are not cleared.
    // EvnBitmapError when the system refuses a resource; the bitmap is then empty.
    void SetSize(Integer width, Integer height);
    bool IsEmpty() const { return FDIB == nullptr; }
    Integer Width() const { return FWidth; }
    Integer Height() const { return FHeight; }
    HDC DC() const { return FDC; }
    TvnPixel* ScanLine(Integer y) const { return FBits + Int64(y) * FWidth; }
    TvnPixel* PixelPtr(Integer x, Integer y) const { return ScanLine(y) + x; }
    // Writes inside the bitmap only.
    void SetPixel(Integer x, Integer y, TvnPixel value);
    // AlphaBlend := some pixel's alpha is neither 0 nor 255.
    void CheckAlpha();
    void SetAlpha(Byte value);
    TvnPixelBuffer Buffer() const { return TvnPixelBuffer{FBits, FWidth, FHeight, false}; }

    const String& Name() const { return FName; }
    void SetName(const String& value) { FName = value; }
    // Drawing blends by the pixels' alpha.
    bool AlphaBlend() const { return FAlphaBlend; }
    void SetAlphaBlend(bool value) { FAlphaBlend = value; }
    // Drawing leaves key-coloured pixels out.
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value) { FTransparent = value; }

    void DrawToDC(HDC dc, Integer x, Integer y);
    void DrawRectToDC(HDC dc, Integer x, Integer y, const TvnRect& source);
    void Draw(TCanvas* canvas, Integer x, Integer y) { DrawToDC(canvas->Handle(), x, y); }
    // Onto a context: into the TvnBitmap selected there, blended or keyed through a copy of the area, or a
    // plain stretching block transfer.
    void StretchToDC(HDC dc, const TvnRect& dest, const TvnRect& source);
    void StretchToBitmap(TvnBitmap* dest, const TvnRect& destRect, const TvnRect& source);

protected:
    void AssignTo(TPersistent* dest) const override;

private:
    void FreeDIB();
    TvnPixelOp DrawOp() const;
    void AssignBitmap(TBitmap* bitmap);
    void RenderGraphic(TGraphic* graphic);

    TvnPixel* FBits = nullptr;  // the DIB's memory
    Integer FWidth = 0, FHeight = 0;
    String FName;
    HBITMAP FDIB = nullptr;  // deleted with the bitmap
    HDC FDC = nullptr;       // holds the DIB; deleted with the bitmap
    HGDIOBJ FOldBitmap = nullptr;
    bool FAlphaBlend = false;
    bool FTransparent = false;
};

// The live bitmap whose memory context is dc, or null.
TvnBitmap* FindBitmapByDC(HDC dc);

// The DIB section selected into dc: its bits, size and depth (all 0 without one).
struct TvnDCBits {
    void* Bits = nullptr;
    Integer Width = 0, Height = 0, BitCount = 0;
};
TvnDCBits GetDCBits(HDC dc);
// StretchToBitmap for a bottom-up 32-bit DIB (row r of the image at bits + width * (height - 1 - r)),
// clipped to clip too: plain, keyed and blended.
void StretchToDIB(TvnPixel* bits,
                  const TvnRect& dest,
                  const TvnRect& clip,
                  const TvnRect& source,
                  TvnBitmap* bitmap,
                  Integer height,
                  Integer width);
void StretchToDIBKeyed(TvnPixel* bits,
                       const TvnRect& dest,
                       const TvnRect& clip,
                       const TvnRect& source,
                       TvnBitmap* bitmap,
                       Integer height,
                       Integer width);
void StretchToDIBBlend(TvnPixel* bits,
                       const TvnRect& dest,
                       const TvnRect& clip,
                       const TvnRect& source,
                       TvnBitmap* bitmap,
                       Integer height,
                       Integer width);

// The unit's start and finish steps: the pixel routines' form, and freeing the live-bitmap list.
void StartEffects();
void FinishEffects();
