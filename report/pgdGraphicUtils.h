// pgdGraphicUtils.h - TpgdDrawText, the one engine that lays out and draws memo texts, so that a text
// breaks into the same lines and takes the same height on screen, in the preview and on any printer: it
// measures at 600 pixels per inch on a private bitmap, wraps lines against the text area (optionally
// hyphenating), understands a few HTML-like tags (b, i, u, strike, sub, sup, font color), answers heights,
// widths and what fits, and draws the lines spreading the device's rounding over characters and gaps.
#pragma once

#include <vector>

#include "platform/ui/Bitmap.h"
#include "report/pgdUnicodeUtils.h"

enum TpgdHAlign { haLeft, haRight, haCenter, haBlock };
HX_ENUM_INFO(TpgdHAlign, haLeft, haRight, haCenter, haBlock)
enum TpgdVAlign { vaTop, vaBottom, vaCenter };
HX_ENUM_INFO(TpgdVAlign, vaTop, vaBottom, vaCenter)

// The attributes of one visible character.
struct TpgdHTMLTag {
    Integer Position = 0;  // 1-based in the raw text (tags and line ends counted)
    Integer Size = 0;      // points
    Integer Lowered = 0;   // 1 inside a subscript
    Byte Style = 0;        // bold 1, italic 2, underline 4, strike-out 8
    TColor Color = 0;
    bool SameAsPrevious = false;
    bool Reduced = false;  // size differs from the default
};

// The records of one output line.
using TpgdHTMLTags = std::vector<TpgdHTMLTag>;

class TpgdHTMLTagsList : public TObject {
    HX_CLASS(TpgdHTMLTagsList, TObject)
public:
    void ResetTags(TColor color, Integer size, Byte style);
    void NewLine();
    // Removes the recognised tags from line, recording each remaining character.
    void ParseLine(WideString& line);
    // Moves the records of the last line from count on into a new line.
    void SplitLine(Integer count, bool hyphenAdded);
    Integer Count() const { return Integer(Lines.size()); }

    bool TagsAllowed = true;
    Integer Lowered = 0;
    TColor Color = 0, DefaultColor = 0;
    Integer DefaultSize = 10, Size = 10;
    Byte DefaultStyle = 0, Style = 0;
    std::vector<TpgdHTMLTags> Lines;
    Integer Position = 1;
    std::vector<Integer> Extents;

private:
    void AddRecord();
    bool ParseTag(WideString& line, size_t i);
};

class TpgdDrawText : public TObject {
    HX_CLASS(TpgdDrawText, TObject)
public:
    TpgdDrawText();
    ~TpgdDrawText() override;

    // A re-entrancy guard: a second user waits, processing messages, until the first releases.
    void Acquire();
    void Release() { FBusy = false; }

    void ApplyFont(TFont* font);
    void ApplyTextOptions(bool wordWrap, bool tagsAllowed, Integer rotation, bool wysiwyg, bool clipped,
                          bool wordBreak, bool rightToLeft);
    void SetLayoutRects(const RECT& layout, const RECT& clip, Extended scaleX, Extended scaleY, Extended printScale);
    void SetSpacing(Extended lineSpacing, Extended charSpacing, Extended paragraphGap);
    void LayoutText(const TWideStrings* lines);
    void SetParagraphBreakFlags(bool first, bool last);
    // Design pixels.
    Extended MeasureHeight();
    Extended MeasureWidth();
    Extended RowHeight();
    Extended RemainingHeight();
    // Cuts the lines that do not fit the layout height; answers their text (with tags that restore the
    // style of its start) and whether the last kept line continues a paragraph.
    WideString OverflowText(bool& paragraphBreak);
    const WideString& FittingText() const { return FRawText; }
    void Render(TCanvas* canvas, TpgdHAlign hAlign, TpgdVAlign vAlign);

    TWideStrings* OutputLines() const { return FOutputLines; }
    TpgdHTMLTagsList* Tags() const { return FTags; }
    TCanvas* MeasuringCanvas() const { return FBitmap->Canvas(); }

    // Break positions of an upper-cased word (Cyrillic syllable rules), 1-based.
    static std::vector<Integer> BreakPositions(const WideString& word);
    // Spreads count steps of step over array[low..high], the middle first.
    static void SpreadIncrements(std::vector<Integer>& array, Integer low, Integer high, Integer step, Integer count);

private:
    Integer CharWidths(Integer lineIndex, const WideString& line, Integer spacing, bool cumulative, TCanvas* canvas);
    void WrapLine(WideString line, Integer fullWidth, Integer spacing, Integer firstWidth);
    WideString HyphenPart(const WideString& line, Integer wordStart, Integer overflow);
    void DrawLine(TCanvas* canvas, const WideString& line, TpgdHAlign align, Integer index, Integer available,
                  Integer x, Integer y);
    bool IsPrinter(TCanvas* canvas) const;
    Integer DeviceFontHeight(TCanvas* canvas, Integer size) const;

    TBitmap* FBitmap;
    bool FBusy = false;
    Integer FFontSize = 10;
    TpgdHTMLTagsList* FTags;
    std::vector<Integer> FWidths;
    Extended FCharSpacing = 0, FLineSpacing = 0, FParagraphGap = 0;
    Integer FOutputOptions = 0;
    RECT FLayout{0, 0, 0, 0};
    RECT FClip{0, 0, 0, 0};
    WideString FRawText;
    Extended FPrintScale = 1;
    Integer FRotation = 0;
    bool FRightToLeft = false;
    Extended FScaleX = 1, FScaleY = 1;
    TWideStrings* FOutputLines;
    bool FWordBreak = false, FWordWrap = true, FWysiwyg = true;
};

// The instance of memos outside any report (made by the unit's start step).
TpgdDrawText* SharedDrawText();
void FinishGraphicUtilsUnit();
