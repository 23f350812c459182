// LsgHTMLE.h - PaintHTML, the one entry of the mini-HTML engine on a canvas: lays out a marked-up text
// in a rectangle and paints it, measures it, or tests a point against its anchors, pictures and form
// controls; and the module's highlight colours. The line engine is LsgHTMLLayout.h; the text functions
// that need no canvas (HTMLToPlainText, HighlightInHTML, RemoveHTMLTagPairs) come with LsgHTMLText.h.
#pragma once

#include <memory>

#include "celltext/LsgHTMLText.h"
#include "celltext/PictureContainer.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ImgList.h"

// The colours <HI> gives text background and text; both black until set. Shared by every caller.
void SetHTMLHighlightColors(TColor background, TColor text);

// Copies the bitmap's device-independent bits into rect of the canvas's device, stretched (source copy);
// printers take bits where they may refuse a device bitmap.
void DrawBitmapStretched(TCanvas* canvas, const TRect& rect, TBitmap* bitmap);
// The icon of an "SSYS:" (small) / "LSYS:" (large) source: name is an index of the system image list or a
// file or folder whose icon (or, when it does not exist, its type's icon) is meant. Draws it at (x, y)
// when asked, through a bitmap stretched by scale when printing. The icon's size at the canvas's
// resolution; 0 x 0 when the system has none.
TSize DrawShellIcon(TCanvas* canvas,
                    Integer x,
                    Integer y,
                    double scale,
                    bool printing,
                    bool draw,
                    bool large,
                    const String& name);

// The paints of marked-up texts that are painted again and again the same way, as a grid's cells are from
// one paint to the next: a paint that drew nothing but text is kept as its text outputs and results, and
// the same text painted again in the same rectangle, font, colours and options on the same kind of
// device only repeats the outputs, without laying the text out. Anything else is laid out as always.
// Where the caller names the one colour under the rectangle, the text outputs in run fonts are drawn over
// that colour on their fonts' devices and copied (FontDevices.h) on a display of 32 bits a pixel, first paint
// and repeats alike; on other displays a repeated paint is drawn once over that colour on a bitmap the cache
// keeps (up to 4 pages of 512 x 512 pixels) and copied from there after.
// Owned by the control that paints; holds up to 1,024 paints, a new one taking the oldest one's place when
// full.
class THTMLPaintCache {
public:
    THTMLPaintCache();
    ~THTMLPaintCache();
    THTMLPaintCache(const THTMLPaintCache&) = delete;
    THTMLPaintCache& operator=(const THTMLPaintCache&) = delete;

    Integer Count() const;

    struct TPaints;  // PaintHTML's
    TPaints& Paints() { return *FPaints; }

private:
    std::unique_ptr<TPaints> FPaints;
};

// Colours use clNone (0x1FFFFFFF) for "none". Result: the point lies on anchor text (found only with
// hitTestOnly), on a picture inside an anchor, or on a form control. The canvas's font, pen and brush
// are restored on return. With a paint cache, a paint (neither measuring nor hit-testing nor printing)
// repeats a kept one when it can; solidBackground, when not clNone, is the colour every pixel of rect has
// before the paint.
bool PaintHTML(TCanvas* canvas,
               const String& text,
               const TRect& rect,
               TCustomImageList* images,
               Integer hitX,
               Integer hitY,
               Integer focusAnchorIndex,
               Integer hoverAnchorIndex,
               Integer shadowOffset,
               bool hitTestOnly,
               bool measureOnly,
               bool printing,
               bool selected,
               bool blinkVisible,
               bool hoverOnly,
               bool wordWrap,
               bool buttonDown,
               double printScale,
               TColor anchorColor,
               TColor hoverBackColor,
               TColor hoverTextColor,
               TColor shadowColor,
               String& hitAnchor,
               String& strippedText,
               String& focusAnchor,
               String& hitTitle,
               Integer& textWidth,
               Integer& textHeight,
               Integer& anchorCount,
               Integer& hitAnchorIndex,
               TRect& hoverRect,
               TRect& controlRect,
               String& controlID,
               String& controlValue,
               String& controlType,
               THTMLPictureCache* pictureCache,
               TPictureContainer* pictureContainer,
               HWND ownerWindow,
               Byte biDiMode,
               THTMLPaintCache* paintCache = nullptr,
               TColor solidBackground = clNone);
