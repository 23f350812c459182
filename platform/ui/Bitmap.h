// Bitmap.h - TBitmap, a device-independent bitmap (a DIB section) with a memory-DC canvas, row access,
// pixel formats, transparency by colour and mask making, and BMP files and resources.
#pragma once

#include <vector>

#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

enum TPixelFormat { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom };
HX_ENUM_INFO(TPixelFormat, pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom)
enum TTransparentMode { tmAuto, tmFixed };
HX_ENUM_INFO(TTransparentMode, tmAuto, tmFixed)

class TResourceStream;

class TBitmap : public TGraphic {
    HX_CLASS(TBitmap, TGraphic)
public:
    TBitmap();
    ~TBitmap() override;
    // Copies a bitmap; null empties this one; other graphics are drawn onto a white bitmap of their size.
    void Assign(TPersistent* source) override;

    bool Empty() const override { return FHandle == nullptr; }
    Integer Width() const override { return FWidth; }
    void SetWidth(Integer width) override { SetSize(width, FHeight); }
    Integer Height() const override { return FHeight; }
    void SetHeight(Integer height) override { SetSize(FWidth, height); }
    // Keeps the overlapping image; new area is white.
    void SetSize(Integer width, Integer height);
    TPixelFormat PixelFormat() const { return FPixelFormat; }
    // Converts the image to the new depth.
    void SetPixelFormat(TPixelFormat format);
    bool Monochrome() const { return FPixelFormat == pf1bit; }
    void SetMonochrome(bool monochrome);

    // The DIB section (null while the size is 0 x 0). It is taken out of the canvas's memory DC first, since
    // the callers pass it to functions that select it into a DC of their own; the canvas makes a new DC
    // on its next drawing.
    HBITMAP Handle();
    // Adopts handle: a DIB section is taken as it is; a device bitmap is copied into one and deleted.
    void SetHandle(HBITMAP handle);
    // Gives the handle away; the bitmap is empty afterwards.
    HBITMAP ReleaseHandle();
    // Gives back the canvas's memory DC (the image stays); the canvas makes a new one when it draws again.
    void Dormant() { FreeContext(); }
    TCanvas* Canvas();
    // Row y (0 = top) of the DIB, after pending drawing is flushed; EInvalidGraphicOperation for a row
    // outside 0..Height-1.
    void* ScanLine(Integer y);

    TTransparentMode TransparentMode() const { return FTransparentMode; }
    void SetTransparentMode(TTransparentMode mode);
    // Automatic mode answers the colour of the bottom-left pixel.
    TColor TransparentColor();
    // Fixes the colour (clDefault returns to automatic mode).
    void SetTransparentColor(TColor color);
    // A new monochrome bitmap, white where the image has color, black elsewhere; the caller owns it.
    HBITMAP CreateMask(TColor color);
    // Turns this bitmap into its own mask for color.
    void Mask(TColor color);

    void LoadFromStream(TStream* stream) override;
    void SaveToStream(TStream* stream) override;
    // A size (4 bytes) before the BMP file.
    void ReadData(TStream* stream) override;
    void WriteData(TStream* stream) override;
    // Loads a bitmap resource (RT_BITMAP) of instance; EResNotFound when it is missing.
    void LoadFromResourceName(HINSTANCE instance, const String& name);
    void LoadFromResourceID(HINSTANCE instance, Integer id);

protected:
    void Draw(TCanvas* canvas, const TRect& rect) override;

private:
    void ReadBmp(TStream* stream);
    friend class TBitmapCanvas;
    HDC MemoryDC();
    void FreeContext();
    void Reset(HBITMAP handle, Integer width, Integer height, TPixelFormat format);
    void Recreate(Integer width, Integer height, TPixelFormat format);
    void LoadFromResource(TResourceStream& resource);
    Integer RowBytes() const;

    HBITMAP FHandle = nullptr;
    void* FBits = nullptr;
    Integer FWidth = 0;
    Integer FHeight = 0;
    TPixelFormat FPixelFormat = pfDevice;
    TTransparentMode FTransparentMode = tmAuto;
    TColor FTransparentColor = clDefault;
    TCanvas* FCanvas = nullptr;
    HDC FDC = nullptr;
    HGDIOBJ FOldBitmap = nullptr;
};
