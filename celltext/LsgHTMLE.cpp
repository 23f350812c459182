// LsgHTMLE.cpp - PaintHTML on a canvas: a drawing surface over TCanvas for the line engine, which draws
// text in cached run fonts (on the fonts' own devices, copied at once, where the device allows, else selected
// into the device), finds pictures in the image list, the system image lists, the picture container and the
// picture cache, draws the form controls in the plain style, and restores the canvas's tools and device state
// on return. Run fonts are LsgHTMLFonts.h.
#include "celltext/LsgHTMLE.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <cwchar>
#include <functional>
#include <iterator>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "celltext/DeviceCopies.h"
#include "celltext/DrawingStates.h"
#include "celltext/FontDevices.h"
#include "celltext/LsgHTMLFonts.h"
#include "celltext/LsgHTMLLayout.h"
#include "celltext/RecyclingMap.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/FontQuality.h"
#include "platform/ui/Themes.h"

#include <shellapi.h>

namespace {

TColor gHighlightBack = clBlack;
TColor gHighlightText = clBlack;

// Bottom-aligned, single line, tabs expanded, external leading, no prefix characters.
const UINT kTextFlags = DT_BOTTOM | DT_SINGLELINE | DT_EXPANDTABS | DT_EXTERNALLEADING | DT_NOPREFIX;
const TColor kControlFrame = 0x808080;
const TColor kThemedControlFrame = 0xB99D7F;

// Windows XP (5.1) or later, read once.
bool IsWinXPOrLater() {
    static const bool xp = [] {
        OSVERSIONINFOW version{};
        version.dwOSVersionInfoSize = sizeof version;
        GetVersionExW(&version);
        return version.dwMajorVersion > 5 || (version.dwMajorVersion == 5 && version.dwMinorVersion >= 1);
    }();
    return xp;
}

bool UsesVisualStyles() { return IsWinXPOrLater() && ThemeServices().ThemesEnabled(); }

// Middle-East support is installed with the system, so it is read once.
bool MidEastEnabled() {
    static const bool enabled = GetSystemMetrics(SM_MIDEASTENABLED) != 0;
    return enabled;
}

// The text call's flags. Right-to-left modes count only on a system with Middle-East support: mode 1 aligns
// right, and every mode but 0 reads right to left.
UINT TextFlags(bool wordWrap, Byte biDiMode) {
    UINT flags = kTextFlags | (wordWrap ? 0 : DT_END_ELLIPSIS);
    if (!MidEastEnabled() || biDiMode == 0) return flags;
    if (biDiMode == 1) flags |= DT_RIGHT;  // the base flags align left
    return flags | DT_RTLREADING;
}

RECT ToRect(const THTMLRect& r) { return RECT{r.Left, r.Top, r.Right, r.Bottom}; }
THTMLRect FromRect(const TRect& r) { return {r.left, r.top, r.right, r.bottom}; }
TRect ToTRect(const THTMLRect& r) { return TRect{r.Left, r.Top, r.Right, r.Bottom}; }

bool StartsWith(const String& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }
bool IsShellIconSource(const String& source) { return StartsWith(source, "SSYS:") || StartsWith(source, "LSYS:"); }
Integer Scaled(Integer value, double scale) { return Integer(std::lround(value * scale)); }

// The system image list of the icon size and the index of name's icon in it; null when there is none.
HIMAGELIST ShellIconList(bool large, const String& name, Integer& index) {
    const WideString wide = AnsiToWide(name);
    const LPCWSTR path = reinterpret_cast<LPCWSTR>(wide.c_str());
    UINT flags = SHGFI_SYSICONINDEX | (large ? SHGFI_LARGEICON : SHGFI_SMALLICON);
    if (GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES) flags |= SHGFI_USEFILEATTRIBUTES;
    SHFILEINFOW info{};
    HIMAGELIST list =
        reinterpret_cast<HIMAGELIST>(SHGetFileInfoW(path, FILE_ATTRIBUTE_NORMAL, &info, sizeof info, flags));
    if (!TryStrToInt(name, index)) index = info.iIcon;
    return list;
}

TFontStyles StyleOf(const THTMLFont& font) {
    TFontStyles style = 0;
    if (font.Bold) style |= FontStyle(fsBold);
    if (font.Italic) style |= FontStyle(fsItalic);
    if (font.Underline) style |= FontStyle(fsUnderline);
    if (font.StrikeOut) style |= FontStyle(fsStrikeOut);
    return style;
}

THTMLFont FontOf(TFont* font) {
    THTMLFont f;
    f.Name = font->Name();
    f.Size = font->Size();
    f.Color = font->Color();
    f.Bold = font->Style() & FontStyle(fsBold);
    f.Italic = font->Style() & FontStyle(fsItalic);
    f.Underline = font->Style() & FontStyle(fsUnderline);
    f.StrikeOut = font->Style() & FontStyle(fsStrikeOut);
    return f;
}

void DrawWide(HDC dc, const String& text, RECT rect, UINT flags) {
    const WideString wide = AnsiToWide(text);
    DrawTextW(dc, reinterpret_cast<const wchar_t*>(wide.c_str()), int(wide.size()), &rect, flags);
}

// Room made at once for a paint's text outputs: a cell's text has a few runs, and each allocation costs.
constexpr size_t kOutputsAtOnce = 4;

// One text output of a paint, as the device got it.
struct TTextOutput {
    HFONT Font;
    TFontDevice* Device;  // the font's own device, where a copy of the output may be drawn; null: none
    Integer Color;
    Integer BackColor;
    RECT Rect;
    Integer Top;  // of the text, when it goes out in one plain output call
    bool Plain;
    bool Lined;  // the font underlines or strikes out
    WideString Wide;
};

// Puts one kept output's text on a device whose font and colours are set for it, moved by shift. Clipped to its
// rectangle, lines and all: the system draws an underline or a strike-through past the rectangle it clips a text
// to, so such a text goes through the device's clipping.
void PutText(HDC dc, const TTextOutput& output, const WideString& text, UINT textFlags, POINT shift) {
    RECT r = output.Rect;
    OffsetRect(&r, shift.x, shift.y);
    const int saved = output.Lined ? SaveDC(dc) : 0;
    if (saved) IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
    const LPCWSTR wide = reinterpret_cast<LPCWSTR>(text.c_str());
    if (output.Plain)
        ExtTextOutW(dc, r.left, output.Top + shift.y, ETO_CLIPPED, &r, wide, UINT(text.size()), nullptr);
    else
        DrawTextW(dc, wide, int(text.size()), &r, textFlags);
    if (saved) RestoreDC(dc, saved);
}

// An output clipped to an empty rectangle (a run that starts past the line's end) shows nothing: the system
// would turn such a rectangle right side out and draw in it. Blanks in one plain output call on a transparent
// background leave no ink either, unless a line goes under or through them; a printer is given those all the same.
bool ShowsNothing(const TTextOutput& output, const WideString& text, bool printing) {
    if (IsRectEmpty(&output.Rect)) return true;
    return !printing && output.Plain && output.BackColor == kHTMLColorNone && !output.Lined &&
           text.find_first_not_of(u' ') == WideString::npos;
}

// The line engine's device: a canvas and the picture sources PaintHTML was given. It can keep the text
// outputs it makes, and tells whether it did anything else.
class TCanvasHTMLSurface : public THTMLSurface {
public:
    TCanvasHTMLSurface(TCanvas* canvas,
                       TCustomImageList* images,
                       THTMLPictureCache* cache,
                       TPictureContainer* container,
                       UINT textFlags,
                       bool printing,
                       double printScale)
        : FCanvas(canvas),
          FImages(images),
          FCache(cache),
          FContainer(container),
          FPrinting(printing),
          FPrintScale(printScale),
          FTextFlags(textFlags) {
        FDC = canvas->Handle();  // selects the canvas's tools: the entry state below is what it expects
        FPlainMapping = GetMapMode(FDC) == MM_TEXT;
        // A display measures text as the screen does, unless its device state spaces or turns text.
        FMeasureApart = FPlainMapping && GetDeviceCaps(FDC, TECHNOLOGY) == DT_RASDISPLAY &&
                        GetGraphicsMode(FDC) == GM_COMPATIBLE && GetTextCharacterExtra(FDC) == 0;
        FFaceName = canvas->Font()->Name();
        FFontColor = canvas->Font()->Color();
        FEntryFont = GetCurrentObject(FDC, OBJ_FONT);
        FEntryTextColor = GetTextColor(FDC);
        FEntryBackColor = GetBkColor(FDC);
        FEntryBackMode = GetBkMode(FDC);
        FTextColor = FEntryTextColor;
        FBackColor = FEntryBackColor;
        FBackMode = FEntryBackMode;
        FBaseFont = canvas->Font()->Handle();
        FRunFontQuality = SystemFontQuality();
        FFont = FBaseFont;
        FSelected = FEntryFont;
    }
    ~TCanvasHTMLSurface() override;

    void SetFont(const THTMLFont& font) override;
    THTMLSize TextExtent(const String& text) override { return Measured(text).Size; }
    void DrawText(const THTMLRect& rect, const String& text, Integer color, Integer backColor) override;
    void FillRect(const THTMLRect& rect, Integer color) override;
    void Line(Integer x1, Integer y1, Integer x2, Integer y2, Integer color) override;
    void FocusRect(const THTMLRect& rect) override {
        NotText();
        PrepareCanvasTools();
        FCanvas->DrawFocusRect(ToTRect(rect));
    }
    THTMLSize ImageSize(const String& source) override;
    void DrawImage(const String& source, const THTMLRect& rect, bool stretch) override;
    void TileImage(const String& source, const THTMLRect& area) override;
    void DrawControl(const THTMLControlTag& control, const THTMLControlBox& box) override;
    void BeginRotation(Integer degrees) override;
    void EndRotation() override;

    // A screen's device in its plain state: what is drawn there depends only on the call and the fonts.
    bool Repeatable() const { return FMeasureApart; }
    HFONT BaseFont() const { return FBaseFont; }
    BYTE RunFontQuality() const { return FRunFontQuality; }
    // From now on text outputs in run fonts are drawn on the fonts' own devices over what lies under them and
    // copied here at once: selecting fonts into this device, and a copy per output, cost more under Wine. What
    // lies under them is read from the device, when it holds its pixels in memory (readBack), or else is
    // background, the colour of every pixel of rect, as long as nothing but text was drawn there. The device
    // must draw as the font devices do.
    void ComposeOnFontDevices(bool readBack, COLORREF background, const RECT& rect) {
        FReadBack = readBack;
        FOver = background;
        FOverRect = rect;
    }
    bool Composes() const { return FReadBack || FOver != CLR_INVALID; }
    // Keeps the text outputs from now on in outputs (null: no longer).
    void KeepOutputs(std::vector<TTextOutput>* outputs) { FKept = outputs; }
    // Nothing but text was drawn or measured so far.
    bool OnlyText() const { return FOnlyText; }
    void Repeat(const std::vector<TTextOutput>& outputs) {
        for (const TTextOutput& output : outputs)
            Output(output, output.Wide);
    }
    HDC Device() const { return FDC; }
    UINT TextFlags() const { return FTextFlags; }
    // The text colour and the background colour (CLR_INVALID: none) of each output, as they are now.
    std::vector<COLORREF> OutputColors(const std::vector<TTextOutput>& outputs);

private:
    // A run measured in this call: both passes measure the same runs, and drawing needs the size too.
    struct TRun {
        HFONT Font;
        String Text;
        WideString Wide;
        THTMLSize Size;
    };
    const TRun& Measured(const String& text);
    HFONT CurrentFont() const { return FRotated ? FRotated : FFont; }
    // A new font may reuse a deleted one's handle: its measures are not this font's.
    void ForgetRuns(HFONT font) {
        std::erase_if(FRuns, [font](const TRun& run) { return run.Font == font; });
    }
    void SelectCurrentFont();
    bool TakeResolvedFont(TFontStyles style, Integer size);
    void KeepResolvedFont(TFontStyles style, Integer size, THTMLRunMeasure* runFont);
    COLORREF Rgb(Integer color);
    void SetTextColorTo(COLORREF color);
    void SetBackground(Integer backColor);
    bool DrawsLikeDrawText(const TRun& run, const THTMLRect& rect) const;
    bool LinedFont() const;
    bool DrawsLikeBaseFont(const THTMLRunFont& run);
    void Output(const TTextOutput& output, const WideString& text);
    bool Composable(const TTextOutput& output) const;
    void OutputHere(const TTextOutput& output, const WideString& text);
    void ComposePending();
    void ComposeGroup(size_t from, size_t to, const RECT& bounds);
    void NotText() {
        ComposePending();
        FOnlyText = false;
    }
    // Before the canvas itself draws: the clear brush it paints with, and a transparent background.
    void PrepareCanvasTools();
    THTMLPicture* Picture(const String& source);
    bool ImageIndex(const String& source, Integer& index);
    Integer ScaleX(Integer value) { return MulDiv(value, GetDeviceCaps(FCanvas->Handle(), LOGPIXELSX), 96); }
    Integer ScaleY(Integer value) { return MulDiv(value, GetDeviceCaps(FCanvas->Handle(), LOGPIXELSY), 96); }

    TCanvas* FCanvas;
    HDC FDC;
    TCustomImageList* FImages;
    THTMLPictureCache* FCache;
    TPictureContainer* FContainer;
    bool FPrinting;
    double FPrintScale;
    UINT FTextFlags;
    bool FPlainMapping;
    bool FMeasureApart;
    HFONT FRotated = nullptr;
    HGDIOBJ FBeforeRotation = nullptr;
    String FFaceName;  // a font without a face keeps the last one given
    HFONT FBaseFont;
    BYTE FRunFontQuality;
    HFONT FFont;
    THTMLRunMeasure* FMeasure = nullptr;  // null: measure on the device itself
    TFontDevice* FRunDevice = nullptr;    // the current run font's, unless it is the base font
    HGDIOBJ FSelected;
    TColor FFontColor;
    THTMLFont FLastFont;  // the last one given, and whether there was one
    bool FFontGiven = false;
    std::vector<TRun> FRuns;
    // Colours looked up in this call: a system colour costs a system call.
    struct TRgb {
        Integer Color;
        COLORREF Value;
    };
    TRgb FRgbs[4] = {{kHTMLColorNone, 0}, {kHTMLColorNone, 0}, {kHTMLColorNone, 0}, {kHTMLColorNone, 0}};
    size_t FNextRgb = 0;
    bool FToolsPrepared = false;
    std::vector<TTextOutput>* FKept = nullptr;
    bool FOnlyText = true;
    bool FReadBack = false;
    COLORREF FOver = CLR_INVALID;
    RECT FOverRect{};
    bool FDrawnHere = false;            // a text output went to the device itself
    std::vector<TTextOutput> FPending;  // outputs to compose, in order, each holding its text
    std::optional<LOGFONTW> FBaseDescription;
    HFONT FCheckedRun = nullptr;  // the last run font DrawsLikeBaseFont looked at, and its answer
    bool FCheckedRunAlike = false;
    // The fonts this call switched to, as SetFont resolved them: a line is laid out twice, and a text switches
    // font back and forth at its tags. They hold while no run font is deleted.
    struct TResolvedFont {
        String Face;
        Integer Size = 0;
        TFontStyles Style = 0;
        unsigned Removals = 0;
        HFONT Font = nullptr;
        THTMLRunMeasure* Measure = nullptr;
        TFontDevice* RunDevice = nullptr;
        THTMLRunMeasure* RunFont = nullptr;  // the cache's entry, counted as asked for again when taken
    };
    std::array<TResolvedFont, 4> FResolved;
    size_t FResolvedCount = 0;  // the last ones kept, in turn
    // The device's state on entry, put back on return; and what it holds now, written only when it differs
    // (-1 or null: unknown).
    HGDIOBJ FEntryFont;
    COLORREF FEntryTextColor;
    COLORREF FEntryBackColor;
    int FEntryBackMode;
    Int64 FTextColor;
    Int64 FBackColor;
    int FBackMode;
};

TCanvasHTMLSurface::~TCanvasHTMLSurface() {
    ComposePending();
    EndRotation();
    if (FSelected != FEntryFont) SelectObject(FDC, FEntryFont);
    if (FTextColor != FEntryTextColor) SetTextColor(FDC, FEntryTextColor);
    if (FBackColor != FEntryBackColor) SetBkColor(FDC, FEntryBackColor);
    if (FBackMode != FEntryBackMode) SetBkMode(FDC, FEntryBackMode);
}

// The line engine gives the font before every measure: the same one again only changes the colour.
void TCanvasHTMLSurface::SetFont(const THTMLFont& font) {
    if (FRotated) return;  // the rotated font lasts until </R>
    const bool same = FFontGiven && font.Name == FLastFont.Name && font.Size == FLastFont.Size &&
                      font.Bold == FLastFont.Bold && font.Italic == FLastFont.Italic &&
                      font.Underline == FLastFont.Underline && font.StrikeOut == FLastFont.StrikeOut;
    FFontColor = font.Color;
    if (same) return;
    FLastFont = font;
    FFontGiven = true;
    if (!font.Name.empty()) FFaceName = font.Name;
    const TFontStyles style = StyleOf(font);
    if (TakeResolvedFont(style, font.Size)) return;
    // Outputs waiting to be composed are drawn before a run font they name can be deleted for the new one.
    const THTMLRunFont run =
        HTMLRunFont(FCanvas->Font(), FFaceName, font.Size, style, FRunFontQuality, [this] { ComposePending(); });
    if (run.Made) {
        ForgetRuns(run.Handle);
        if (run.Handle == FCheckedRun) FCheckedRun = nullptr;
    }
    // The canvas's font is selected already, and is again on return.
    FFont = run.SameAsBase ? FBaseFont : run.Handle;
    FMeasure = FMeasureApart ? run.Measure : nullptr;
    // Outside composing the base font is selected already and draws here at no cost.
    const bool ownDevice = !run.SameAsBase || (Composes() && DrawsLikeBaseFont(run));
    FRunDevice = FMeasureApart && ownDevice ? &HTMLRunDevice(run.Measure) : nullptr;
    KeepResolvedFont(style, font.Size, run.Measure);
}

bool TCanvasHTMLSurface::TakeResolvedFont(TFontStyles style, Integer size) {
    const unsigned removals = HTMLRunFontRemovals();
    for (size_t i = 0; i < std::min(FResolvedCount, FResolved.size()); ++i) {
        const TResolvedFont& resolved = FResolved[i];
        if (resolved.Size != size || resolved.Style != style || resolved.Removals != removals ||
            resolved.Face != FFaceName)
            continue;
        FFont = resolved.Font;
        FMeasure = resolved.Measure;
        FRunDevice = resolved.RunDevice;
        TouchHTMLRunFont(resolved.RunFont);  // the font in use is never the one a new font's room is taken from
        return true;
    }
    return false;
}

void TCanvasHTMLSurface::KeepResolvedFont(TFontStyles style, Integer size, THTMLRunMeasure* runFont) {
    FResolved[FResolvedCount++ % FResolved.size()] =
        {FFaceName, size, style, HTMLRunFontRemovals(), FFont, FMeasure, FRunDevice, runFont};
}

// Whether a run font that stands for the base font was made from the same description, so that it draws the
// base font's pixels on its device.
bool TCanvasHTMLSurface::DrawsLikeBaseFont(const THTMLRunFont& run) {
    if (run.Handle == FCheckedRun) return FCheckedRunAlike;
    FCheckedRun = run.Handle;
    FCheckedRunAlike = false;
    if (!FBaseDescription) {
        LOGFONTW base{};
        if (!GetObjectW(FBaseFont, sizeof base, &base)) return false;
        FBaseDescription = base;
    }
    LOGFONTW own{};
    if (!GetObjectW(run.Handle, sizeof own, &own)) return false;
    const size_t face = offsetof(LOGFONTW, lfFaceName);
    FCheckedRunAlike = std::memcmp(&own, &*FBaseDescription, face) == 0 &&
                       std::wcsncmp(own.lfFaceName, FBaseDescription->lfFaceName, LF_FACESIZE) == 0;
    return FCheckedRunAlike;
}

void TCanvasHTMLSurface::SelectCurrentFont() {
    const HFONT font = CurrentFont();
    if (FSelected != font) SelectObject(FDC, font);
    FSelected = font;
}

const TCanvasHTMLSurface::TRun& TCanvasHTMLSurface::Measured(const String& text) {
    const HFONT font = CurrentFont();
    for (const TRun& run : FRuns)
        if (run.Font == font && run.Text == text) return run;
    if (FRuns.empty()) FRuns.reserve(16);
    TRun& run = FRuns.emplace_back(TRun{font, text, AnsiToWide(text), {}});
    SIZE size{};
    if (FMeasure && !FRotated) {
        size = HTMLRunExtent(FMeasure, text, run.Wide);
    } else {
        SelectCurrentFont();
        GetTextExtentPoint32W(FDC, reinterpret_cast<LPCWSTR>(run.Wide.c_str()), int(run.Wide.size()), &size);
    }
    run.Size = {size.cx, size.cy};
    return run;
}

COLORREF TCanvasHTMLSurface::Rgb(Integer color) {
    for (const TRgb& known : FRgbs)
        if (known.Color == color && color != kHTMLColorNone) return known.Value;
    TRgb& slot = FRgbs[FNextRgb++ % std::size(FRgbs)];
    slot = {color, static_cast<COLORREF>(ColorToRGB(color))};
    return slot.Value;
}

void TCanvasHTMLSurface::SetTextColorTo(COLORREF color) {
    if (FTextColor == color) return;
    SetTextColor(FDC, color);
    FTextColor = color;
}

void TCanvasHTMLSurface::SetBackground(Integer backColor) {
    const int mode = backColor == kHTMLColorNone ? TRANSPARENT : OPAQUE;
    if (FBackMode != mode) SetBkMode(FDC, mode);
    FBackMode = mode;
    if (mode == TRANSPARENT) return;
    const COLORREF color = Rgb(backColor);
    if (FBackColor != color) SetBkColor(FDC, color);
    FBackColor = color;
}

// One left-aligned line that fits needs no ellipsis and no tab stops: the text call would put it at the
// rectangle's left, its bottom on the rectangle's, clipped to the rectangle, which one output call does.
bool TCanvasHTMLSurface::DrawsLikeDrawText(const TRun& run, const THTMLRect& rect) const {
    if (!FPlainMapping || FRotated || (FTextFlags & (DT_RIGHT | DT_RTLREADING))) return false;
    if ((FTextFlags & DT_END_ELLIPSIS) && run.Size.cx > rect.Right - rect.Left) return false;
    return run.Text.find('\t') == String::npos;
}

void TCanvasHTMLSurface::DrawText(const THTMLRect& rect, const String& text, Integer color, Integer backColor) {
    const TRun& run = Measured(text);
    const TTextOutput output{CurrentFont(),
                             FRotated ? nullptr : FRunDevice,
                             color,
                             backColor,
                             ToRect(rect),
                             rect.Bottom - run.Size.cy,
                             DrawsLikeDrawText(run, rect),
                             LinedFont(),
                             {}};
    Output(output, run.Wide);
    if (!FKept) return;
    FKept->push_back(output);
    FKept->back().Wide = run.Wide;
}

// Colours are looked up as they are output: a system colour may have changed since a kept paint.
// A printer gets every output as the text asks for it.
void TCanvasHTMLSurface::Output(const TTextOutput& output, const WideString& text) {
    if (ShowsNothing(output, text, FPrinting)) return;
    if (Composable(output)) {
        if (FPending.empty()) FPending.reserve(kOutputsAtOnce);
        FPending.push_back(output);
        FPending.back().Wide = text;
        return;
    }
    ComposePending();
    OutputHere(output, text);
    FDrawnHere = true;
}

// Over the known colour only what lies inside its rectangle, with nothing under it but that colour.
bool TCanvasHTMLSurface::Composable(const TTextOutput& output) const {
    if (!output.Device || !output.Device->OnSurface()) return false;
    if (FReadBack) return true;
    if (FOver == CLR_INVALID || !FOnlyText || FDrawnHere) return false;
    RECT common{};
    return IntersectRect(&common, &output.Rect, &FOverRect) && EqualRect(&common, &output.Rect);
}

bool TCanvasHTMLSurface::LinedFont() const {
    if (FFontGiven) return FLastFont.Underline || FLastFont.StrikeOut;
    return FCanvas->Font()->Style() & (FontStyle(fsUnderline) | FontStyle(fsStrikeOut));
}

void TCanvasHTMLSurface::OutputHere(const TTextOutput& output, const WideString& text) {
    if (FSelected != output.Font) SelectObject(FDC, output.Font);
    FSelected = output.Font;
    SetTextColorTo(Rgb(output.Color));
    SetBackground(output.BackColor);
    PutText(FDC, output, text, FTextFlags, POINT{0, 0});
}

// The pending outputs, in order: read back, in groups whose rectangles together fit the shared surface (an
// output that fits no group goes out here); over the known colour, all at once, or else each here, as a
// second group's colour would cover what the first drew.
void TCanvasHTMLSurface::ComposePending() {
    if (!FReadBack && !FPending.empty()) {
        RECT bounds{};
        for (const TTextOutput& output : FPending)
            UnionRect(&bounds, &bounds, &output.Rect);
        ComposeGroup(0, FPending.size(), bounds);
        FPending.clear();
        return;
    }
    size_t from = 0;
    RECT bounds{};
    for (size_t i = 0; i < FPending.size(); ++i) {
        RECT joined{};
        UnionRect(&joined, &bounds, &FPending[i].Rect);
        if (from < i && FitsFontSurface(SIZE{joined.right - joined.left, joined.bottom - joined.top})) {
            bounds = joined;
            continue;
        }
        if (from < i) ComposeGroup(from, i, bounds);
        from = i;
        bounds = FPending[i].Rect;
    }
    if (from < FPending.size()) ComposeGroup(from, FPending.size(), bounds);
    FPending.clear();
}

// Text outputs are clipped to their rectangles: drawn in turn over what lies under all of them and copied
// back, they give the pixels of drawing them here.
void TCanvasHTMLSurface::ComposeGroup(size_t from, size_t to, const RECT& bounds) {
    const SIZE size{bounds.right - bounds.left, bounds.bottom - bounds.top};
    if (size.cx <= 0 || size.cy <= 0) return;  // every output is clipped away
    if (!FitsFontSurface(size)) {
        for (size_t i = from; i < to; ++i)
            OutputHere(FPending[i], FPending[i].Wide);
        return;
    }
    TFontDevice& first = *FPending[from].Device;
    const HDC surface = first.DC();
    if (FReadBack)
        BitBlt(surface, 0, 0, size.cx, size.cy, FDC, bounds.left, bounds.top, SRCCOPY);
    else
        first.Fill(size, FOver);
    for (size_t i = from; i < to; ++i) {
        const TTextOutput& output = FPending[i];
        TFontDevice& device = *output.Device;
        device.SetColors(Rgb(output.Color), output.BackColor == kHTMLColorNone ? CLR_INVALID : Rgb(output.BackColor),
                         output.BackColor == kHTMLColorNone ? TRANSPARENT : OPAQUE);
        const POINT shift{-bounds.left, -bounds.top};
        if (!output.Plain || FReadBack) {
            PutText(device.DC(), output, output.Wide, FTextFlags, shift);
            continue;
        }
        // Over the known colour a text put before may be copied.
        RECT clip = output.Rect;
        OffsetRect(&clip, shift.x, shift.y);
        device.PutText(POINT{clip.left, output.Top + shift.y}, output.Wide, &clip, FOver);
    }
    BitBlt(FDC, bounds.left, bounds.top, size.cx, size.cy, surface, 0, 0, SRCCOPY);
}

std::vector<COLORREF> TCanvasHTMLSurface::OutputColors(const std::vector<TTextOutput>& outputs) {
    std::vector<COLORREF> colors;
    colors.reserve(outputs.size() * 2);
    for (const TTextOutput& output : outputs) {
        colors.push_back(Rgb(output.Color));
        colors.push_back(output.BackColor == kHTMLColorNone ? CLR_INVALID : Rgb(output.BackColor));
    }
    return colors;
}

void TCanvasHTMLSurface::PrepareCanvasTools() {
    if (!FToolsPrepared) FCanvas->Brush()->SetStyle(bsClear);
    FToolsPrepared = true;
    SetBkMode(FDC, TRANSPARENT);
    // Selecting its tools, the canvas may set any of these, and pictures may select fonts of their own.
    FTextColor = FBackColor = FBackMode = -1;
    FSelected = nullptr;
}

void TCanvasHTMLSurface::FillRect(const THTMLRect& rect, Integer color) {
    NotText();
    PrepareCanvasTools();
    FCanvas->Brush()->SetColor(color);
    FCanvas->Pen()->SetColor(color);
    FCanvas->Rectangle(ToTRect(rect));
}

void TCanvasHTMLSurface::Line(Integer x1, Integer y1, Integer x2, Integer y2, Integer color) {
    NotText();
    PrepareCanvasTools();
    const TColor before = FCanvas->Pen()->Color();
    FCanvas->Pen()->SetColor(color);
    FCanvas->MoveTo(x1, y1);
    FCanvas->LineTo(x2, y2);
    FCanvas->Pen()->SetColor(before);
}

// "RES://" and "FILE://" pictures come from the cache, loaded at once; a plain name from the container.
THTMLPicture* TCanvasHTMLSurface::Picture(const String& source) {
    if (source.find("://") != String::npos) {
        if (!FCache) return nullptr;
        THTMLPicture* picture = FCache->FindBySource(source);
        if (picture) return picture;
        picture = FCache->AddEmpty();
        picture->SetAsynchronous(false);
        picture->LoadFromLocation(source);
        return picture;
    }
    if (source.find(':') != String::npos || !FContainer) return nullptr;
    return FContainer->FindByName(source);
}

bool TCanvasHTMLSurface::ImageIndex(const String& source, Integer& index) {
    if (!StartsWith(source, "IDX:") || !FImages) return false;
    index = StrToIntDef(source.substr(4), -1);
    return index >= 0 && index < FImages->Count();
}

THTMLSize TCanvasHTMLSurface::ImageSize(const String& source) {
    NotText();  // a picture may come or change later
    Integer index = 0;
    if (ImageIndex(source, index)) return {ScaleX(FImages->Width()), ScaleY(FImages->Height())};
    if (IsShellIconSource(source)) {
        const TSize size = DrawShellIcon(FCanvas, 0, 0, 1, false, false, StartsWith(source, "LSYS:"), source.substr(5));
        return {size.cx, size.cy};
    }
    THTMLPicture* picture = Picture(source);
    if (!picture || picture->Empty()) return {};
    return {ScaleX(picture->Width()), ScaleY(picture->Height())};
}

void TCanvasHTMLSurface::DrawImage(const String& source, const THTMLRect& rect, bool stretch) {
    NotText();
    PrepareCanvasTools();
    Integer index = 0;
    if (ImageIndex(source, index)) {
        if (!FPrinting) {
            FImages->Draw(FCanvas, rect.Left, rect.Top, index, true);
            return;
        }
        TBitmap bitmap;
        FImages->GetBitmap(index, &bitmap);
        const TRect target{rect.Left, rect.Top, rect.Left + Scaled(FImages->Width(), FPrintScale),
                           rect.Top + Scaled(FImages->Height(), FPrintScale)};
        DrawBitmapStretched(FCanvas, target, &bitmap);
        return;
    }
    if (IsShellIconSource(source)) {
        DrawShellIcon(FCanvas, rect.Left, rect.Top, FPrintScale, FPrinting, true, StartsWith(source, "LSYS:"),
                      source.substr(5));
        return;
    }
    THTMLPicture* picture = Picture(source);
    if (!picture || picture->Empty()) return;
    if (stretch) {
        picture->SetStretch(true);
        FCanvas->StretchDraw(ToTRect(rect), picture);
        return;
    }
    // Animation frames may not cover the whole picture: clear the area first.
    if (picture->FrameCount() > 1) FillRect(rect, FCanvas->Brush()->Color());
    FCanvas->Draw(rect.Left + picture->FrameXOffset(), rect.Top + picture->FrameYOffset(), picture);
}

void TCanvasHTMLSurface::TileImage(const String& source, const THTMLRect& area) {
    NotText();
    THTMLPicture* picture = Picture(source);
    if (!picture || picture->Empty() || picture->Width() <= 0 || picture->Height() <= 0) return;
    PrepareCanvasTools();
    HDC dc = FCanvas->Handle();
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, area.Left, area.Top, area.Right, area.Bottom);
    for (Integer y = area.Top; y < area.Bottom; y += picture->Height())
        for (Integer x = area.Left; x < area.Right; x += picture->Width())
            FCanvas->Draw(x, y, picture);
    RestoreDC(dc, saved);
}

// Framed white edits, a combo button, check and radio boxes and push buttons: themed elements when visual
// styles are in use, else the plain frame controls.
void TCanvasHTMLSurface::DrawControl(const THTMLControlTag& control, const THTMLControlBox& box) {
    const Integer l = box.Left, b = box.Bottom, h = box.LineHeight, w = box.Width;
    NotText();
    const bool themed = UsesVisualStyles();
    SelectCurrentFont();   // for the control's text
    PrepareCanvasTools();  // after it: frame controls may select fonts of their own
    auto element = [&](TThemedElement kind, int part, int state, RECT rect) {
        ThemeServices().DrawElement(FCanvas->Handle(), {kind, part, state}, rect);
    };
    HDC dc = FCanvas->Handle();
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ColorToRGB(FFontColor));
    const String& type = control.Type;
    if (type == "EDIT" || type == "PASSWORD" || type == "MASK" || type == "COMBO") {
        FCanvas->Brush()->SetColor(clWhite);
        FCanvas->Pen()->SetColor(themed ? kThemedControlFrame : kControlFrame);
        FCanvas->Rectangle(l, b - h + 4, l + w, b + 2);
        const String shown = type == "PASSWORD" ? PasswordMask(control.Value) : control.Value;
        const bool combo = type == "COMBO";
        DrawWide(FCanvas->Handle(), shown, RECT{l + (combo ? 4 : 2), b - h + 4, l + w - (combo ? 18 : 0), b},
                 DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        if (!combo) return;
        RECT button{l + w - 18, b - h + 5, l + w - 1, b + 1};
        if (themed)
            element(teComboBox, 1, box.Hot ? 2 : 1, button);
        else
            DrawFrameControl(FCanvas->Handle(), &button, DFC_SCROLL, DFCS_SCROLLCOMBOBOX);
        return;
    }
    const bool checked = UpperCase(control.Value) == "TRUE";
    if (type == "CHECK" || type == "RADIO") {
        const bool check = type == "CHECK";
        RECT mark{l + 2, b - (check ? 15 : 14), l + (check ? 15 : 14), b};
        if (themed)
            element(teButton, check ? 3 : 2, checked ? 5 : 1, mark);
        else
            DrawFrameControl(dc, &mark, DFC_BUTTON,
                             (check ? DFCS_BUTTONCHECK : DFCS_BUTTONRADIO) | DFCS_FLAT | (checked ? DFCS_CHECKED : 0));
        return;
    }
    if (type != "BUTTON") return;
    RECT face{l + 2, b - box.Height, l + w - 2, b};
    if (themed)
        element(teButton, 1, box.ButtonDown ? 3 : box.Hot ? 2 : 1, face);
    else
        DrawFrameControl(dc, &face, DFC_BUTTON, DFCS_BUTTONPUSH | (box.Hot && box.ButtonDown ? DFCS_PUSHED : 0));
    InflateRect(&face, -2, -2);
    SetBkMode(FCanvas->Handle(), TRANSPARENT);
    DrawWide(FCanvas->Handle(), control.Value, face, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
}

// A copy of the current font turned by the angle, selected into the device directly until </R>.
void TCanvasHTMLSurface::BeginRotation(Integer degrees) {
    NotText();
    EndRotation();
    LOGFONTW font{};
    GetObjectW(FFont, sizeof font, &font);
    font.lfEscapement = font.lfOrientation = degrees * 10;
    FRotated = CreateFontIndirectW(&font);
    FBeforeRotation = SelectObject(FDC, FRotated);
    FSelected = FRotated;
}

void TCanvasHTMLSurface::EndRotation() {
    if (!FRotated) return;
    SelectObject(FDC, FBeforeRotation);
    FSelected = FBeforeRotation;
    ForgetRuns(FRotated);
    DeleteObject(FRotated);
    FRotated = nullptr;
}

// Keeps the canvas's pen colour and width and brush colour and style, and puts back those that changed;
// rewriting an unchanged tool would only make the canvas select it again.
class TCanvasToolsSaver {
public:
    explicit TCanvasToolsSaver(TCanvas* canvas)
        : FCanvas(canvas),
          FPenColor(canvas->Pen()->Color()),
          FPenWidth(canvas->Pen()->Width()),
          FBrushColor(canvas->Brush()->Color()),
          FBrushStyle(canvas->Brush()->Style()) {}
    ~TCanvasToolsSaver() {
        TPen* pen = FCanvas->Pen();
        if (pen->Color() != FPenColor) pen->SetColor(FPenColor);
        if (pen->Width() != FPenWidth) pen->SetWidth(FPenWidth);
        TBrush* brush = FCanvas->Brush();
        if (brush->Color() == FBrushColor && brush->Style() == FBrushStyle) return;
        brush->SetColor(FBrushColor);
        brush->SetStyle(FBrushStyle);
    }

private:
    TCanvas* FCanvas;
    TColor FPenColor;
    Integer FPenWidth;
    TColor FBrushColor;
    TBrushStyle FBrushStyle;
};

// Everything a paint's outputs and results follow from, besides the plain state of a screen's device.
struct TPaintKey {
    THTMLLayoutParams Params;
    UINT TextFlags;
    HFONT BaseFont;
    TFontCharset Charset;
    TFontPitch Pitch;
    Integer PixelsPerInch;
    BYTE Quality;
    unsigned States;  // run fonts and their devices belong to a set of drawing states
    bool operator==(const TPaintKey&) const = default;
};

size_t HashOf(const String& text, const TPaintKey& key) {
    const THTMLRect& r = key.Params.Rect;
    size_t hash = std::hash<std::string_view>{}(text);
    for (Integer value : {r.Left, r.Top, r.Right, r.Bottom})
        hash = hash * 31 + size_t(value);
    return hash;
}

// Kept paints drawn over a solid colour, side by side on pages of one bitmap size, filled shelf by shelf.
class TPaintAtlas {
public:
    static constexpr int kPageSize = 512;
    static constexpr size_t kMaxPages = 4;
    struct TPlace {
        size_t Page;
        POINT At;
    };

    TPaintAtlas() = default;
    ~TPaintAtlas() {
        Clear();
        if (FDC) DeleteDC(FDC);
    }
    TPaintAtlas(const TPaintAtlas&) = delete;
    TPaintAtlas& operator=(const TPaintAtlas&) = delete;

    // Room for size on a page like dc's device; false when full or when the pages are of another depth.
    bool Place(HDC dc, SIZE size, TPlace& place) {
        if (size.cx > kPageSize || size.cy > kPageSize) return false;
        if (FPages.empty()) FBits = DeviceBits(dc);
        if (DeviceBits(dc) != FBits) return false;
        if (!FPages.empty() && FX + size.cx > kPageSize) {
            FX = 0;
            FY += FShelfHeight;
            FShelfHeight = 0;
        }
        if (FPages.empty() || FY + size.cy > kPageSize) {
            if (FPages.size() >= kMaxPages) return false;
            if (!FDC) FDC = CreateCompatibleDC(dc);
            HBITMAP page = FDC ? CreateCompatibleBitmap(dc, kPageSize, kPageSize) : nullptr;
            if (!page) return false;
            FPages.push_back(page);
            FX = FY = FShelfHeight = 0;
        }
        place = {FPages.size() - 1, POINT{FX, FY}};
        FX += size.cx;
        FShelfHeight = std::max<int>(FShelfHeight, size.cy);
        return true;
    }
    bool Full() const { return FPages.size() >= kMaxPages; }
    // The atlas's device with the page selected.
    HDC Select(size_t page) {
        if (page == FSelected) return FDC;
        const HGDIOBJ previous = SelectObject(FDC, FPages[page]);
        if (!FInitial) FInitial = previous;
        FSelected = page;
        return FDC;
    }
    void Clear() {
        if (FDC && FInitial) SelectObject(FDC, FInitial);
        FInitial = nullptr;
        FSelected = SIZE_MAX;
        for (HBITMAP page : FPages)
            DeleteObject(page);
        FPages.clear();
        FX = FY = FShelfHeight = 0;
    }

private:
    HDC FDC = nullptr;
    HGDIOBJ FInitial = nullptr;  // the device's own bitmap, back in before a page is deleted
    std::vector<HBITMAP> FPages;
    size_t FSelected = SIZE_MAX;
    int FBits = 0;
    int FX = 0, FY = 0, FShelfHeight = 0;
};

// A kept paint as drawn over one colour: where it lies in the atlas and what it holds for.
struct TPaintImage {
    TPaintAtlas::TPlace Place;
    RECT Bounds;  // of the outputs, where the copy goes
    COLORREF Background;
    std::vector<COLORREF> Colors;
};

}  // namespace

struct THTMLPaintCache::TPaints {
    // Room for a screen of cells to start with; more once a window shows more (see RecyclingMap.h).
    static constexpr size_t kStartPaints = 256;
    static constexpr size_t kMaxPaints = 4096;
    struct TPaint {
        bool Live = false;  // off once a run font it holds may be gone; the node waits to be taken over
        String Text;
        TPaintKey Key;
        unsigned FontRemovals = 0;  // run fonts deleted before: one deleted since may have left a handle here
        std::vector<TTextOutput> Outputs;
        THTMLLayoutResult Result;
        std::optional<TPaintImage> Image;
    };
    TRecyclingMap<TPaint> Kept{kStartPaints, kMaxPaints};
    std::vector<TTextOutput> Spare;  // the outputs' storage of the paint last taken over, for the next layout
    TPaintAtlas Atlas;

    THTMLLayoutResult Paint(TCanvasHTMLSurface& surface, const String& text, TPaintKey key, COLORREF background);
    bool CopyKept(TPaint& paint, TCanvasHTMLSurface& surface, COLORREF background);
    bool DrawImage(TPaint& paint, TCanvasHTMLSurface& surface, COLORREF background, std::vector<COLORREF> colors);
};

THTMLPaintCache::THTMLPaintCache() : FPaints(std::make_unique<TPaints>()) {}
THTMLPaintCache::~THTMLPaintCache() = default;
Integer THTMLPaintCache::Count() const {
    const auto& kept = FPaints->Kept;
    return Integer(std::count_if(kept.begin(), kept.end(), [](const TPaints::TPaint& paint) { return paint.Live; }));
}

THTMLLayoutResult THTMLPaintCache::TPaints::Paint(TCanvasHTMLSurface& surface,
                                                  const String& text,
                                                  TPaintKey key,
                                                  COLORREF background) {
    const size_t hash = HashOf(text, key);
    const unsigned removals = HTMLRunFontRemovals();
    if (TPaint* kept = Kept.Find(
            hash, [&](const TPaint& paint) { return paint.Live && paint.Text == text && paint.Key == key; })) {
        if (kept->FontRemovals == removals) {
            // Composed, the outputs cost about what a copy does; the atlas serves other devices.
            if (surface.Composes() || !CopyKept(*kept, surface, background)) surface.Repeat(kept->Outputs);
            return kept->Result;
        }
        kept->Live = false;
    }
    std::vector<TTextOutput> outputs = std::exchange(Spare, {});
    outputs.clear();
    outputs.reserve(kOutputsAtOnce);
    surface.KeepOutputs(&outputs);
    THTMLLayoutResult result = LayoutHTML(surface, text, key.Params);
    surface.KeepOutputs(nullptr);
    if (!surface.OnlyText() || HTMLRunFontRemovals() != removals) {
        Spare = std::move(outputs);
        return result;
    }
    Kept.Add(hash, [&](TPaint& paint) {
        paint.Live = true;
        paint.Text = text;
        paint.Key = std::move(key);
        paint.FontRemovals = removals;
        Spare = std::exchange(paint.Outputs, std::move(outputs));
        paint.Result = result;
        paint.Image.reset();
    });
    return result;
}

// A repeated paint over a known colour is copied from its drawing in the atlas, made now if there is none
// for that colour and the outputs' colours yet. False: not copied (nothing drawn).
bool THTMLPaintCache::TPaints::CopyKept(TPaint& paint, TCanvasHTMLSurface& surface, COLORREF background) {
    if (background == CLR_INVALID || paint.Outputs.empty()) return false;
    std::vector<COLORREF> colors = surface.OutputColors(paint.Outputs);
    const bool holds = paint.Image && paint.Image->Background == background && paint.Image->Colors == colors;
    if (!holds && !DrawImage(paint, surface, background, std::move(colors))) return false;
    const TPaintImage& image = *paint.Image;
    const RECT& b = image.Bounds;
    return BitBlt(surface.Device(), b.left, b.top, b.right - b.left, b.bottom - b.top, Atlas.Select(image.Place.Page),
                  image.Place.At.x, image.Place.At.y, SRCCOPY);
}

// Draws the outputs over the background in a new place of the atlas, when they lie inside the paint's
// rectangle (all that is known to have that colour) and there is room.
bool THTMLPaintCache::TPaints::DrawImage(TPaint& paint,
                                         TCanvasHTMLSurface& surface,
                                         COLORREF background,
                                         std::vector<COLORREF> colors) {
    paint.Image.reset();
    RECT bounds = paint.Outputs.front().Rect;
    for (const TTextOutput& output : paint.Outputs)
        UnionRect(&bounds, &bounds, &output.Rect);
    const RECT rect = ToRect(paint.Key.Params.Rect);
    RECT inside{};
    if (IsRectEmpty(&bounds) || !IntersectRect(&inside, &bounds, &rect) || !EqualRect(&inside, &bounds)) return false;
    TPaintAtlas::TPlace place{};
    const SIZE size{bounds.right - bounds.left, bounds.bottom - bounds.top};
    if (!Atlas.Place(surface.Device(), size, place)) {
        if (!Atlas.Full()) return false;
        // Full, of drawings partly stale by now (a colour changed): start the drawings over.
        for (TPaint& kept : Kept)
            kept.Image.reset();
        Atlas.Clear();
        if (!Atlas.Place(surface.Device(), size, place)) return false;
    }
    const HDC dc = Atlas.Select(place.Page);
    const RECT area{place.At.x, place.At.y, place.At.x + size.cx, place.At.y + size.cy};
    SetDCBrushColor(dc, background);
    FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    const POINT shift{place.At.x - bounds.left, place.At.y - bounds.top};
    const HGDIOBJ font = GetCurrentObject(dc, OBJ_FONT);
    for (size_t i = 0; i < paint.Outputs.size(); ++i) {
        const TTextOutput& output = paint.Outputs[i];
        if (ShowsNothing(output, output.Wide, false)) continue;
        SelectObject(dc, output.Font);
        SetTextColor(dc, colors[2 * i]);
        SetBkMode(dc, colors[2 * i + 1] == CLR_INVALID ? TRANSPARENT : OPAQUE);
        if (colors[2 * i + 1] != CLR_INVALID) SetBkColor(dc, colors[2 * i + 1]);
        PutText(dc, output, output.Wide, surface.TextFlags(), shift);
    }
    SelectObject(dc, font);  // run fonts may be deleted later: none stays selected here
    paint.Image = TPaintImage{place, bounds, background, std::move(colors)};
    return true;
}

void DrawBitmapStretched(TCanvas* canvas, const TRect& rect, TBitmap* bitmap) {
    const Integer width = bitmap->Width(), height = bitmap->Height();
    if (width <= 0 || height <= 0) return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<DWORD> bits(size_t(width) * size_t(height));
    HDC screen = GetDC(nullptr);
    const int rows = GetDIBits(screen, bitmap->Handle(), 0, UINT(height), bits.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    if (rows <= 0) return;
    StretchDIBits(canvas->Handle(), rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, 0, 0, width,
                  height, bits.data(), &info, DIB_RGB_COLORS, SRCCOPY);
}

TSize DrawShellIcon(TCanvas* canvas,
                    Integer x,
                    Integer y,
                    double scale,
                    bool printing,
                    bool draw,
                    bool large,
                    const String& name) {
    Integer index = 0;
    HIMAGELIST list = ShellIconList(large, name, index);
    int cx = 0, cy = 0;
    if (!list || !ImageList_GetIconSize(list, &cx, &cy)) return TSize{0, 0};
    HDC dc = canvas->Handle();
    const TSize size{MulDiv(cx, GetDeviceCaps(dc, LOGPIXELSX), 96), MulDiv(cy, GetDeviceCaps(dc, LOGPIXELSY), 96)};
    if (!draw) return size;
    if (!printing) {
        ImageList_Draw(list, index, dc, x, y, ILD_TRANSPARENT);
        return size;
    }
    TBitmap icon;
    icon.SetSize(cx, cy);
    ImageList_Draw(list, index, icon.Canvas()->Handle(), 0, 0, ILD_TRANSPARENT);
    DrawBitmapStretched(canvas, TRect{x, y, x + Scaled(cx, scale), y + Scaled(cy, scale)}, &icon);
    return size;
}

void SetHTMLHighlightColors(TColor background, TColor text) {
    gHighlightBack = background;
    gHighlightText = text;
}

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
               THTMLPaintCache* paintCache,
               TColor solidBackground) {
    TCanvasToolsSaver saver(canvas);
    const TDrawingStatesScope states;  // the run fonts' set
    THTMLLayoutParams p;
    p.Rect = FromRect(rect);
    p.HitX = hitX;
    p.HitY = hitY;
    p.FocusAnchorIndex = focusAnchorIndex;
    p.ShadowOffset = shadowOffset;
    p.ShadowColor = shadowColor;
    p.HitTestOnly = hitTestOnly;
    p.MeasureOnly = measureOnly;
    p.WordWrap = wordWrap;
    p.ButtonDown = buttonDown;
    p.HitControlID = hitTestOnly ? controlID : String();
    p.Tags.EntryFont = FontOf(canvas->Font());
    p.Tags.EntryBackColor = canvas->Brush()->Color();
    p.Tags.Painting = !hitTestOnly && !measureOnly;
    p.Tags.Selected = selected;
    p.Tags.BlinkVisible = blinkVisible;
    p.Tags.HoverOnly = hoverOnly;
    p.Tags.HoverAnchorIndex = hoverAnchorIndex;
    p.Tags.AnchorColor = anchorColor;
    p.Tags.HoverBackColor = hoverBackColor;
    p.Tags.HoverTextColor = hoverTextColor;
    p.Tags.HighlightBackColor = gHighlightBack;
    p.Tags.HighlightTextColor = gHighlightText;

    THTMLLayoutResult r;
    {
        const UINT flags = TextFlags(wordWrap, biDiMode);
        p.RightToLeft = flags & DT_RTLREADING;
        TCanvasHTMLSurface surface(canvas, images, pictureCache, pictureContainer, flags, printing, printScale);
        const bool repeatable = p.Tags.Painting && !printing && surface.Repeatable();
        // A copy stands for drawing only where the device draws text as the font devices and the atlas do.
        const HDC dc = surface.Device();
        const bool copies = repeatable && GetTextAlign(dc) == (TA_LEFT | TA_TOP | TA_NOUPDATECP) && TakesCopies(dc);
        const COLORREF background = solidBackground != clNone ? COLORREF(ColorToRGB(solidBackground)) : CLR_INVALID;
        if (copies && ReadsBackLikeFontSurface(dc))
            surface.ComposeOnFontDevices(true, background, rect);
        else if (copies && background != CLR_INVALID && MatchesFontSurface(dc))
            surface.ComposeOnFontDevices(false, background, rect);
        if (paintCache && repeatable) {
            TFont* font = canvas->Font();
            r = paintCache->Paints().Paint(
                surface, text,
                TPaintKey{std::move(p), flags, surface.BaseFont(), font->Charset(), font->Pitch(),
                          font->PixelsPerInch(), surface.RunFontQuality(), HeldDrawingStates().Serial()},
                copies ? background : CLR_INVALID);
        } else {
            r = LayoutHTML(surface, text, p);
        }
    }
    if (!r.HitAnchor.empty()) hitAnchor = std::move(r.HitAnchor);
    strippedText = std::move(r.StrippedText);
    focusAnchor = std::move(r.FocusAnchor);
    hitTitle = std::move(r.HitTitle);
    textWidth = r.TextWidth;
    textHeight = r.TextHeight;
    anchorCount = r.AnchorCount;
    hitAnchorIndex = r.HitAnchorIndex;
    if (r.HitAnchorIndex > 0) hoverRect = ToTRect(r.HoverRect);
    controlRect = ToTRect(r.ControlRect);
    controlID = std::move(r.ControlID);
    controlValue = std::move(r.ControlValue);
    controlType = std::move(r.ControlType);
    return r.Hit;
}
