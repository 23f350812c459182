// GraphicsObjects.h - the drawing tools a canvas selects: TFont, TPen and TBrush, each a persistent
// object with published properties, an OnChange after every property write, and a GDI handle made on
// first use. Also the geometry types, ColorToRGB and the graphics exceptions. The canvas is Canvas.h.
#pragma once

#include "platform/rtl/Classes.h"
#include "platform/rtl/Delegate.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/TypInfo.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Win32.h"

using TRect = RECT;
using TPoint = POINT;
using TSize = SIZE;

HX_DECLARE_EXCEPTION(EInvalidGraphic, Exception)
HX_DECLARE_EXCEPTION(EInvalidGraphicOperation, Exception)

class TBitmap;

// RGB of any colour: system colours through the system's current scheme; other values unchanged.
TColor ColorToRGB(TColor color);
// A colour of the system's scheme (an index of GetSysColor), read once per scope while one is open on the
// calling thread.
COLORREF SystemColor(int index);

// While one lives on a thread (a control's paint), each system colour is read once: a paint asks for the
// same few colours for every cell it draws, and every question is a call into the window system. Scopes
// nest; the colours are read anew when the outermost one opens.
class TSystemColorScope {
public:
    TSystemColorScope();
    ~TSystemColorScope();
    TSystemColorScope(const TSystemColorScope&) = delete;
    TSystemColorScope& operator=(const TSystemColorScope&) = delete;
};

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
HX_ENUM_INFO(TFontStyle, fsBold, fsItalic, fsUnderline, fsStrikeOut)
using TFontStyles = Cardinal;  // bit mask over TFontStyle
constexpr TFontStyles FontStyle(TFontStyle style) { return TFontStyles{1} << style; }

enum TFontPitch { fpDefault, fpVariable, fpFixed };
HX_ENUM_INFO(TFontPitch, fpDefault, fpVariable, fpFixed)
using TFontCharset = Byte;

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
HX_ENUM_INFO(TPenStyle, psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame)
enum TPenMode {
    pmBlack,
    pmWhite,
    pmNop,
    pmNot,
    pmCopy,
    pmNotCopy,
    pmMergePenNot,
    pmMaskPenNot,
    pmMergeNotPen,
    pmMaskNotPen,
    pmMerge,
    pmNotMerge,
    pmMask,
    pmNotMask,
    pmXor,
    pmNotXor
};
HX_ENUM_INFO(TPenMode,
             pmBlack,
             pmWhite,
             pmNop,
             pmNot,
             pmCopy,
             pmNotCopy,
             pmMergePenNot,
             pmMaskPenNot,
             pmMergeNotPen,
             pmMaskNotPen,
             pmMerge,
             pmNotMerge,
             pmMask,
             pmNotMask,
             pmXor,
             pmNotXor)
// The raster operation (SetROP2) of a pen mode.
int PenModeToRop2(TPenMode mode);

enum TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };
HX_ENUM_INFO(TBrushStyle, bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross)

// The handle is made from the object's data on first use and dropped when the data change; the old
// handle is deleted only after OnChange, so a canvas listening there can deselect it first.
class TGraphicsObject : public TPersistent {
    HX_CLASS(TGraphicsObject, TPersistent)
public:
    ~TGraphicsObject() override;
    TNotifyEvent OnChange;
    bool HandleAllocated() const { return FHandle != nullptr; }

protected:
    // Tells the listener; with handleChanged, drops the handle first and deletes it afterwards.
    void Changed(bool handleChanged = true);
    // A property write: every write notifies, only a new value costs the handle.
    template <class T>
    void Write(T& field, const T& value, bool affectsHandle = true) {
        const bool differs = !(field == value);
        field = value;
        Changed(affectsHandle && differs);
    }
    HGDIOBJ CachedHandle();
    // Takes over handle (deleting the current one), for the SetHandle of descendants.
    void AdoptHandle(HGDIOBJ handle);
    virtual HGDIOBJ CreateHandle() = 0;

private:
    HGDIOBJ FHandle = nullptr;
};

class TFont : public TGraphicsObject {
    HX_CLASS(TFont, TGraphicsObject)
public:
    TFont();
    static void Describe(TClassInfoBuilder& builder);
    void Assign(TPersistent* source) override;

    HFONT Handle() { return static_cast<HFONT>(CachedHandle()); }
    // Adopts the handle: the font's data become its LOGFONT's and the font deletes it later.
    void SetHandle(HFONT handle);

    const String& Name() const { return FName; }
    void SetName(const String& name);
    Integer Height() const { return FHeight; }
    void SetHeight(Integer height);
    // Points: -Height * 72 / PixelsPerInch, rounded.
    Integer Size() const;
    void SetSize(Integer size);
    Integer PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(Integer ppi) { FPixelsPerInch = ppi; }
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles style);
    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    TFontCharset Charset() const { return FCharset; }
    void SetCharset(TFontCharset charset);
    TFontPitch Pitch() const { return FPitch; }
    void SetPitch(TFontPitch pitch);

protected:
    HGDIOBJ CreateHandle() override;

private:
    void ReadLogFont(const LOGFONTW& font);

    String FName;
    Integer FHeight = 0;
    Integer FPixelsPerInch = 96;
    TFontStyles FStyle = 0;
    TColor FColor = clWindowText;
    TFontCharset FCharset = DEFAULT_CHARSET;
    TFontPitch FPitch = fpDefault;
};

class TPen : public TGraphicsObject {
    HX_CLASS(TPen, TGraphicsObject)
public:
    TPen() = default;
    static void Describe(TClassInfoBuilder& builder);
    void Assign(TPersistent* source) override;

    HPEN Handle() { return static_cast<HPEN>(CachedHandle()); }
    void SetHandle(HPEN handle);

    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    Integer Width() const { return FWidth; }
    void SetWidth(Integer width);
    TPenStyle Style() const { return FStyle; }
    void SetStyle(TPenStyle style);
    // The mix mode lives in the device context, so changing it keeps the handle.
    TPenMode Mode() const { return FMode; }
    void SetMode(TPenMode mode);

protected:
    HGDIOBJ CreateHandle() override;

private:
    TColor FColor = clBlack;
    Integer FWidth = 1;
    TPenStyle FStyle = psSolid;
    TPenMode FMode = pmCopy;
};

class TBrush : public TGraphicsObject {
    HX_CLASS(TBrush, TGraphicsObject)
public:
    TBrush() = default;
    static void Describe(TClassInfoBuilder& builder);
    void Assign(TPersistent* source) override;

    HBRUSH Handle() { return static_cast<HBRUSH>(CachedHandle()); }
    void SetHandle(HBRUSH handle);

    TColor Color() const { return FColor; }
    // A clear brush turns solid when given a colour.
    void SetColor(TColor color);
    TBrushStyle Style() const { return FStyle; }
    void SetStyle(TBrushStyle style);
    // A pattern bitmap the brush borrows (the caller keeps it alive); null for none.
    TBitmap* Bitmap() const { return FBitmap; }
    void SetBitmap(TBitmap* bitmap);

protected:
    HGDIOBJ CreateHandle() override;

private:
    TColor FColor = clWhite;
    TBrushStyle FStyle = bsSolid;
    TBitmap* FBitmap = nullptr;
};
