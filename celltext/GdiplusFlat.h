// GdiplusFlat.h - the part of gdiplus.dll's flat interface that the GDI+ object layer calls, declared from
// its documented signatures. The native objects are opaque; derived brush and image kinds convert to their
// base as they do in GDI+ itself. Only LxGDIP.cpp and its tests include this header.
#pragma once

#include "platform/ui/Win32.h"

struct GpGraphics;
struct GpPen;
struct GpBrush {};
struct GpSolidFill : GpBrush {};
struct GpLineGradient : GpBrush {};
struct GpPathGradient : GpBrush {};
struct GpFontFamily;
struct GpFontCollection;
struct GpFont;
struct GpStringFormat;
struct GpPath;
struct GpImage {};
struct GpBitmap : GpImage {};
struct GpImageAttributes;

using GpStatus = int;
using GpARGB = UINT;  // 32 bits, as the class library's colour values
using GpImageAbort = BOOL(WINAPI*)(void*);

struct GpRectF {
    float X, Y, Width, Height;
};
struct GpPointF {
    float X, Y;
};
struct GpPointI {
    INT X, Y;
};

struct GdiplusStartupInput {
    UINT32 GdiplusVersion;
    void(WINAPI* DebugEventCallback)(int level, char* message);
    BOOL SuppressBackgroundThread;
    BOOL SuppressExternalCodecs;
};
struct GdiplusStartupOutput {
    GpStatus(WINAPI* NotificationHook)(ULONG_PTR* token);
    void(WINAPI* NotificationUnhook)(ULONG_PTR token);
};

extern "C" {
GpStatus WINAPI GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput* output);
void WINAPI GdiplusShutdown(ULONG_PTR token);
void* WINAPI GdipAlloc(size_t size);
void WINAPI GdipFree(void* memory);

GpStatus WINAPI GdipCreateFromHDC(HDC dc, GpGraphics** graphics);
GpStatus WINAPI GdipDeleteGraphics(GpGraphics* graphics);
GpStatus WINAPI GdipSetTextRenderingHint(GpGraphics* graphics, int hint);
GpStatus WINAPI GdipSetSmoothingMode(GpGraphics* graphics, int mode);
GpStatus WINAPI GdipDrawPath(GpGraphics* graphics, GpPen* pen, GpPath* path);
GpStatus WINAPI GdipFillPath(GpGraphics* graphics, GpBrush* brush, GpPath* path);
GpStatus WINAPI GdipFillRectangle(GpGraphics* graphics, GpBrush* brush, float x, float y, float width, float height);
GpStatus WINAPI GdipFillEllipse(GpGraphics* graphics, GpBrush* brush, float x, float y, float width, float height);
GpStatus WINAPI GdipDrawEllipse(GpGraphics* graphics, GpPen* pen, float x, float y, float width, float height);
GpStatus WINAPI GdipDrawRectangle(GpGraphics* graphics, GpPen* pen, float x, float y, float width, float height);
GpStatus WINAPI GdipMeasureString(GpGraphics* graphics,
                                  const WCHAR* text,
                                  INT length,
                                  const GpFont* font,
                                  const GpRectF* layout,
                                  const GpStringFormat* format,
                                  GpRectF* bounds,
                                  INT* codePointsFitted,
                                  INT* linesFilled);
GpStatus WINAPI GdipDrawString(GpGraphics* graphics,
                               const WCHAR* text,
                               INT length,
                               const GpFont* font,
                               const GpRectF* layout,
                               const GpStringFormat* format,
                               const GpBrush* brush);
GpStatus WINAPI GdipDrawImageI(GpGraphics* graphics, GpImage* image, INT x, INT y);
GpStatus WINAPI GdipDrawImageRect(GpGraphics* graphics, GpImage* image, float x, float y, float width, float height);
GpStatus WINAPI GdipDrawImageRectRect(GpGraphics* graphics,
                                      GpImage* image,
                                      float destX,
                                      float destY,
                                      float destWidth,
                                      float destHeight,
                                      float sourceX,
                                      float sourceY,
                                      float sourceWidth,
                                      float sourceHeight,
                                      int sourceUnit,
                                      const GpImageAttributes* attributes,
                                      GpImageAbort callback,
                                      void* callbackData);

GpStatus WINAPI GdipCreatePen1(GpARGB color, float width, int unit, GpPen** pen);
GpStatus WINAPI GdipDeletePen(GpPen* pen);
GpStatus WINAPI GdipDeleteBrush(GpBrush* brush);
GpStatus WINAPI GdipCreateSolidFill(GpARGB color, GpSolidFill** brush);
GpStatus WINAPI GdipCreateLineBrushFromRect(const GpRectF* rect,
                                            GpARGB first,
                                            GpARGB second,
                                            int mode,
                                            int wrapMode,
                                            GpLineGradient** brush);
GpStatus WINAPI GdipCreatePathGradientFromPath(const GpPath* path, GpPathGradient** brush);
GpStatus WINAPI GdipSetPathGradientCenterColor(GpPathGradient* brush, GpARGB color);
GpStatus WINAPI GdipGetPathGradientPointCount(GpPathGradient* brush, INT* count);
GpStatus WINAPI GdipSetPathGradientSurroundColorsWithCount(GpPathGradient* brush, const GpARGB* colors, INT* count);
GpStatus WINAPI GdipSetPathGradientCenterPointI(GpPathGradient* brush, const GpPointI* point);

GpStatus WINAPI GdipCreateFontFamilyFromName(const WCHAR* name, GpFontCollection* collection, GpFontFamily** family);
GpStatus WINAPI GdipDeleteFontFamily(GpFontFamily* family);
GpStatus WINAPI GdipCreateFont(const GpFontFamily* family, float emSize, INT style, int unit, GpFont** font);
GpStatus WINAPI GdipDeleteFont(GpFont* font);
GpStatus WINAPI GdipCreateStringFormat(INT flags, LANGID language, GpStringFormat** format);
GpStatus WINAPI GdipDeleteStringFormat(GpStringFormat* format);
GpStatus WINAPI GdipSetStringFormatAlign(GpStringFormat* format, int alignment);
GpStatus WINAPI GdipSetStringFormatLineAlign(GpStringFormat* format, int alignment);
GpStatus WINAPI GdipSetStringFormatTrimming(GpStringFormat* format, int trimming);
GpStatus WINAPI GdipSetStringFormatHotkeyPrefix(GpStringFormat* format, INT prefix);

GpStatus WINAPI GdipCreatePath(int fillMode, GpPath** path);
GpStatus WINAPI GdipDeletePath(GpPath* path);
GpStatus WINAPI GdipClosePathFigure(GpPath* path);
GpStatus WINAPI GdipAddPathLine(GpPath* path, float x1, float y1, float x2, float y2);
GpStatus WINAPI GdipAddPathArc(GpPath* path, float x, float y, float width, float height, float start, float sweep);
GpStatus WINAPI GdipAddPathEllipse(GpPath* path, float x, float y, float width, float height);
GpStatus WINAPI GdipAddPathPolygon(GpPath* path, const GpPointF* points, INT count);

GpStatus WINAPI GdipLoadImageFromStream(IStream* stream, GpImage** image);
GpStatus WINAPI GdipLoadImageFromStreamICM(IStream* stream, GpImage** image);
GpStatus WINAPI GdipDisposeImage(GpImage* image);
GpStatus WINAPI GdipGetImageWidth(GpImage* image, UINT* width);
GpStatus WINAPI GdipGetImageHeight(GpImage* image, UINT* height);
GpStatus WINAPI GdipGetImageRawFormat(GpImage* image, GUID* format);
GpStatus WINAPI GdipCreateBitmapFromStream(IStream* stream, GpBitmap** bitmap);
GpStatus WINAPI GdipCreateBitmapFromStreamICM(IStream* stream, GpBitmap** bitmap);
GpStatus WINAPI GdipBitmapGetPixel(GpBitmap* bitmap, INT x, INT y, GpARGB* color);

GpStatus WINAPI GdipCreateImageAttributes(GpImageAttributes** attributes);
GpStatus WINAPI GdipDisposeImageAttributes(GpImageAttributes* attributes);
GpStatus WINAPI
GdipSetImageAttributesColorKeys(GpImageAttributes* attributes, int adjustType, BOOL enable, GpARGB low, GpARGB high);
}
