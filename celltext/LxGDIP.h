// LxGDIP.h - a thin object layer over GDI+'s flat interface: each wrapper owns one native GDI+ object
// (drawing surface, pen, brushes, font family, font, string format, path, image, bitmap, image attributes)
// and deletes it with itself. Nothing here raises for a GDI+ failure: every wrapper keeps the last failing
// status it met (a fresh one keeps the status of its creation), and most operations also return their own.
// The wrappers own no other wrapper handed to them. GDI+ is started by the unit (StartGdiplusUnit).
#pragma once

#include "platform/rtl/System.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Win32.h"

struct GpGraphics;
struct GpPen;
struct GpBrush;
struct GpFontFamily;
struct GpFontCollection;
struct GpFont;
struct GpStringFormat;
struct GpPath;
struct GpImage;
struct GpImageAttributes;

// GDI+'s status codes (the ones callers test; the rest pass through unnamed).
using TGPStatus = Integer;
constexpr TGPStatus kGpOk = 0;
constexpr TGPStatus kGpGenericError = 1;
constexpr TGPStatus kGpInvalidParameter = 2;

// Alpha in bits 24-31, red 16-23, green 8-15, blue 0-7.
using TARGB = Cardinal;

struct GPFloatRect {
    float X, Y, Width, Height;
};
struct GPIntPoint {
    Integer X, Y;
};
struct GPFloatPoint {
    float X, Y;
};

GPFloatRect GPRectF(float x, float y, float width, float height);
GPIntPoint GPPoint(Integer x, Integer y);

// A class-library colour (system colours resolved) at alpha 255.
TARGB ColorToARGB(TColor color);
TARGB ColorToARGB(TColor color, Integer alpha);
TARGB PackARGB(Integer alpha, Integer red, Integer green, Integer blue);
TARGB PackOpaqueARGB(Integer red, Integer green, Integer blue);
Byte ARGBRed(TARGB color);
Byte ARGBGreen(TARGB color);
Byte ARGBBlue(TARGB color);

// Image format codes of TGPImage::GetFormat.
enum TGPImageFormat : Integer {
    imfUnknown = 0,
    imfMemoryBMP = 1,
    imfBMP = 2,
    imfEMF = 3,
    imfWMF = 4,
    imfJPEG = 5,
    imfPNG = 6,
    imfGIF = 7,
    imfTIFF = 8,
    imfEXIF = 9,
    imfIcon = 10
};

// Wrapper memory comes from GDI+'s own allocator; when GDI+ is not running yet it is started first. When
// GDI+ still gives none the process heap serves, so that making a wrapper raises nothing either.
class TGdiplusBase : public TObject {
    HX_CLASS(TGdiplusBase, TObject)
public:
    static void* operator new(size_t size);
    static void operator delete(void* memory) noexcept;

    // Ok or the creation's failure after construction; afterwards the most recent failure, never reset.
    TGPStatus LastStatus() const { return FLastStatus; }

protected:
    // Keeps a failing status; answers status.
    TGPStatus Record(TGPStatus status);

    TGPStatus FLastStatus = kGpOk;
};

// The allocator wrappers take their memory from (GDI+'s own unless replaced; null puts it back); answers the
// previous one. Tests put in one that fails.
using TGdiplusAllocator = void*(WINAPI*)(size_t size);
TGdiplusAllocator SetGdiplusAllocator(TGdiplusAllocator allocator);

class TGPPen;
class TGPBrush;
class TGPFont;
class TGPStringFormat;
class TGPGraphicsPath;
class TGPImage;
class TGPImageAttributes;

class TGPGraphics : public TGdiplusBase {
    HX_CLASS(TGPGraphics, TGdiplusBase)
public:
    explicit TGPGraphics(HDC dc);
    ~TGPGraphics() override;
    GpGraphics* NativeHandle() const { return FNative; }

    void SetTextRenderingHint(Integer hint);
    TGPStatus SetSmoothingMode(Integer mode);
    // Pen, brush, font, format and image may be null (GDI+ then answers InvalidParameter where it needs them).
    TGPStatus DrawPath(TGPPen* pen, TGPGraphicsPath* path);
    TGPStatus FillPath(TGPBrush* brush, TGPGraphicsPath* path);
    TGPStatus FillRectangle(TGPBrush* brush, float x, float y, float width, float height);
    TGPStatus FillEllipse(TGPBrush* brush, float x, float y, float width, float height);
    TGPStatus DrawEllipse(TGPPen* pen, float x, float y, float width, float height);
    TGPStatus DrawRectangle(TGPPen* pen, float x, float y, float width, float height);
    TGPStatus MeasureString(const wchar_t* text,
                            Integer length,
                            TGPFont* font,
                            const GPFloatRect& layout,
                            TGPStringFormat* format,
                            GPFloatRect& bounds,
                            Integer* codePointsFitted,
                            Integer* linesFilled);
    // Code-page-936 text; length in bytes of text, -1 for all of it.
    TGPStatus DrawString(const String& text,
                         Integer length,
                         TGPFont* font,
                         const GPFloatRect& layout,
                         TGPStringFormat* format,
                         TGPBrush* brush);
    // Length in UTF-16 units, -1 for all of it; every character is drawn as it is.
    TGPStatus DrawStringW(const WideString& text,
                          Integer length,
                          TGPFont* font,
                          const GPFloatRect& layout,
                          TGPStringFormat* format,
                          TGPBrush* brush);
    TGPStatus DrawImage(TGPImage* image, Integer x, Integer y);
    // Stretches the image to the rectangle.
    void DrawImageScaled(TGPImage* image, Integer x, Integer y, Integer width, Integer height);
    TGPStatus DrawImageRect(TGPImage* image,
                            const GPFloatRect& dest,
                            float sourceX,
                            float sourceY,
                            float sourceWidth,
                            float sourceHeight,
                            Integer sourceUnit,
                            TGPImageAttributes* attributes,
                            BOOL(WINAPI* abortCallback)(void*),
                            void* callbackData);

private:
    // Draws a zero-terminated buffer.
    TGPStatus DrawBuffer(const wchar_t* text,
                         Integer length,
                         TGPFont* font,
                         const GPFloatRect& layout,
                         TGPStringFormat* format,
                         TGPBrush* brush);

    GpGraphics* FNative = nullptr;
};

class TGPPen : public TGdiplusBase {
    HX_CLASS(TGPPen, TGdiplusBase)
public:
    // Width in world units.
    TGPPen(TARGB color, float width);
    ~TGPPen() override;
    GpPen* NativeHandle() const { return FNative; }

private:
    GpPen* FNative = nullptr;
};

class TGPBrush : public TGdiplusBase {
    HX_CLASS(TGPBrush, TGdiplusBase)
public:
    ~TGPBrush() override;
    GpBrush* NativeHandle() const { return FNative; }

protected:
    TGPBrush() = default;
    GpBrush* FNative = nullptr;
};

class TGPSolidBrush : public TGPBrush {
    HX_CLASS(TGPSolidBrush, TGPBrush)
public:
    explicit TGPSolidBrush(TARGB color);
};

class TGPLinearGradientBrush : public TGPBrush {
    HX_CLASS(TGPLinearGradientBrush, TGPBrush)
public:
    // Mode: 0 horizontal, 1 vertical, 2 forward diagonal, 3 backward diagonal; the brush tiles.
    TGPLinearGradientBrush(const GPFloatRect& rect, TARGB first, TARGB second, Integer mode);
};

class TGPPathGradientBrush : public TGPBrush {
    HX_CLASS(TGPPathGradientBrush, TGPBrush)
public:
    explicit TGPPathGradientBrush(TGPGraphicsPath* path);
    // Answers the brush's LastStatus after the call, so an earlier failure shows through.
    TGPStatus SetCenterColor(TARGB color);
    Integer GetPointCount();
    // At most the path's point count of colours; count comes back as GDI+ took it. A null colour array,
    // a count above the point count or a path without points records InvalidParameter and leaves count.
    void SetSurroundColors(const TARGB* colors, Integer& count);
    void SetCenterPoint(const GPIntPoint& point);
};

class TGPFontFamily : public TGdiplusBase {
    HX_CLASS(TGPFontFamily, TGdiplusBase)
public:
    // collection null: the installed fonts.
    TGPFontFamily(const WideString& name, GpFontCollection* collection);
    ~TGPFontFamily() override;
    GpFontFamily* NativeHandle() const { return FNative; }

private:
    GpFontFamily* FNative = nullptr;
};

class TGPFont : public TGdiplusBase {
    HX_CLASS(TGPFont, TGdiplusBase)
public:
    // Style bits: 1 bold, 2 italic, 4 underline, 8 strikeout. Unit: 2 pixel, 3 point, ...
    TGPFont(TGPFontFamily* family, float emSize, Integer style, Integer unit);
    ~TGPFont() override;
    GpFont* NativeHandle() const { return FNative; }

private:
    GpFont* FNative = nullptr;
};

class TGPStringFormat : public TGdiplusBase {
    HX_CLASS(TGPStringFormat, TGdiplusBase)
public:
    TGPStringFormat(Integer flags, Word language);
    ~TGPStringFormat() override;
    GpStringFormat* NativeHandle() const { return FNative; }

    // Alignments: 0 near, 1 centre, 2 far.
    void SetAlignment(Integer alignment);
    void SetLineAlignment(Integer alignment);
    void SetTrimming(Integer trimming);
    void SetHotkeyPrefix(Integer mode);

private:
    GpStringFormat* FNative = nullptr;
};

class TGPGraphicsPath : public TGdiplusBase {
    HX_CLASS(TGPGraphicsPath, TGdiplusBase)
public:
    // Fill mode: 0 alternate, 1 winding.
    explicit TGPGraphicsPath(Integer fillMode);
    ~TGPGraphicsPath() override;
    GpPath* NativeHandle() const { return FNative; }

    TGPStatus CloseFigure();
    TGPStatus AddLine(float x1, float y1, float x2, float y2);
    // Angles in degrees.
    TGPStatus AddArc(float x, float y, float width, float height, float startAngle, float sweepAngle);
    TGPStatus AddEllipse(float x, float y, float width, float height);
    TGPStatus AddPolygon(const GPFloatPoint* points, Integer count);

private:
    GpPath* FNative = nullptr;
};

class TGPImage : public TGdiplusBase {
    HX_CLASS(TGPImage, TGdiplusBase)
public:
    // The stream is read during the call only; its bytes must stay alive while the image is used.
    TGPImage(IStream* stream, bool useEmbeddedColorManagement);
    ~TGPImage() override;
    GpImage* NativeHandle() const { return FNative; }

    // Pixels; 0 when the query fails.
    Cardinal GetWidth();
    Cardinal GetHeight();
    // A TGPImageFormat code; a failed query is not recorded and gives imfUnknown.
    Integer GetFormat() const;

protected:
    TGPImage() = default;
    GpImage* FNative = nullptr;
};

class TGPBitmap : public TGPImage {
    HX_CLASS(TGPBitmap, TGPImage)
public:
    TGPBitmap(IStream* stream, bool useEmbeddedColorManagement);
    TGPStatus GetPixel(Integer x, Integer y, TARGB& color);
};

class TGPImageAttributes : public TGdiplusBase {
    HX_CLASS(TGPImageAttributes, TGdiplusBase)
public:
    TGPImageAttributes();
    ~TGPImageAttributes() override;
    GpImageAttributes* NativeHandle() const { return FNative; }

    // Pixels from low to high (each channel) become transparent.
    TGPStatus SetColorKey(TARGB low, TARGB high, Integer adjustType);

private:
    GpImageAttributes* FNative = nullptr;
};

// Starts GDI+ for the process on the first start; shuts it down on the matching last finish.
void StartGdiplusUnit();
void FinishGdiplusUnit();
