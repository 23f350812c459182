// kvLookAndFeelPainters.h - every look-dependent element of the library (button faces and frames, arrows,
// check boxes, expand buttons, headers, footers, filter and close buttons, tabs, indicator cells,
// scroll-bar parts, splitters) is drawn by a painter. A painter holds no state: each painter class has one
// shared instance, and a look and feel hands out a pointer to the instance of the class it selects
// (TkvLookAndFeel::GetPainterClass).
//
//   TkvCustomLookAndFeelPainter      the base behaviour of every operation (no look selects it)
//   ├─ TkvStandardLookAndFeelPainter   lfStandard: classic 3-D bevels
//   │  └─ TkvWinXPLookAndFeelPainter   native visual theme, falling back per element
//   ├─ TkvFlatLookAndFeelPainter       lfFlat: one-pixel bevels
//   └─ TkvUltraFlatLookAndFeelPainter  lfUltraFlat: single-colour frames, highlight colours
//      └─ TkvOffice11LookAndFeelPainter lfOffice11: the Office 2003 colour table
//
// Units: kvLookAndFeelPainters.cpp (buttons, frames, arrows, expanders, check boxes),
// kvPainterGridElements.cpp (headers, footers, tabs, scroll parts, splitters, radio images),
// kvStandardPainters.cpp, kvUltraFlatPainters.cpp, kvNativePainter.cpp (with the painter resources).
#pragma once

#include "editors/kvGraphics.h"
#include "platform/rtl/Alignment.h"

class TImageList;

enum TkvLookAndFeelKind { lfFlat, lfStandard, lfUltraFlat, lfOffice11 };
HX_ENUM_INFO(TkvLookAndFeelKind, lfFlat, lfStandard, lfUltraFlat, lfOffice11)

enum TkvButtonState { kvbsDefault, kvbsNormal, kvbsHot, kvbsPressed, kvbsDisabled };
enum TkvArrowDirection { arUp, arDown, arLeft, arRight };
enum TkvPainterStyle { psFlat, psStandard, psUltraFlat, psNative, psOffice11 };
enum TkvScrollBarPart { spNone, spLineUp, spLineDown, spThumb, spPageUp, spPageDown };
enum TkvNeighbor { nbLeft, nbTop, nbRight, nbBottom };
using TkvNeighbors = Byte;  // bit (1 << TkvNeighbor) per side
constexpr TkvNeighbors kvNeighbor(TkvNeighbor n) { return TkvNeighbors(1u << n); }

// Vertical alignment of text: top, bottom, centre.
enum TkvEditVertAlignment { taTopJustify, taBottomJustify, taVCenter };
HX_ENUM_INFO(TkvEditVertAlignment, taTopJustify, taBottomJustify, taVCenter)

TkvLookAndFeelKind PainterStyleToKind(TkvPainterStyle style);

// The text arguments of the cell, header and footer operations.
struct TkvPainterText {
    const String* Text = nullptr;  // nil draws no text
    TFont* Font = nullptr;
    TColor TextColor = clDefault;
    TAlignment HorzAlign = taLeftJustify;
    TkvEditVertAlignment VertAlign = taTopJustify;
    bool MultiLine = false;
    bool ShowEndEllipsis = false;
};
// The canvas text flags of the layout arguments.
Cardinal PainterTextFlags(const TkvPainterText& text);

// True when the callback drew the background itself.
using TkvDrawBackgroundEvent = TDelegate<bool(TkvCanvas* Canvas, const TRect& Bounds)>;

// What the navigation header reads of its view.
struct TkvNavigationViewParams {
    TColor Color = clBtnFace;
    TFont* Font = nullptr;
    TColor TextColor = clWindowText;
    TBitmap* Bitmap = nullptr;
};

class TkvCustomLookAndFeelPainter : public TObject {
    HX_CLASS(TkvCustomLookAndFeelPainter, TObject)
public:
    static const TkvCustomLookAndFeelPainter* Instance();

    // --- 8.114 ---
    virtual void PaintArrowGlyph(TkvCanvas* canvas, const TRect& r, TColor color) const;
    virtual void PaintCellContent(TkvCanvas* canvas, const TRect& bounds, const TRect& textBounds,
                                  TkvButtonState state, const TkvPainterText& text, TColor bkColor,
                                  const TkvDrawBackgroundEvent& onDrawBackground, bool flat) const;
    virtual TRect GetFooterCellContentBounds(const TRect& r) const;
    virtual TRect GetFooterCellTextBounds(const TRect& r) const;
    virtual TkvPainterStyle GetPainterStyle() const { return psStandard; }
    // The 47 palette colours, index 1..47.
    virtual TColor PaletteColor(Integer index) const;
    virtual void PaintArrow(TkvCanvas* canvas, const TRect& r, TkvArrowDirection direction, TColor color) const;
    virtual void PaintArrowButton(TkvCanvas* canvas, const TRect& r, TkvButtonState state,
                                  TkvArrowDirection direction, bool paintFace) const;
    virtual void PaintButtonFace(TkvCanvas* canvas, const TRect& r, TkvButtonState state) const;
    virtual void PaintButtonSymbolArrow(TkvCanvas* canvas, const TRect& r, TkvButtonState state,
                                        TkvArrowDirection direction) const;
    virtual Integer FrameWidth() const { return 0; }
    virtual void PaintFrame(TkvCanvas* canvas, const TRect& r) const {}
    virtual Integer ButtonFrameWidth(TkvButtonState state) const { return 0; }
    virtual TColor ButtonFaceColor(TkvButtonState state) const { return clBtnFace; }
    virtual TRect ButtonFocusArea(TkvCanvas* canvas, const TRect& r) const;
    // Frame widths per side (left, top, right, bottom) of button index of a row of count buttons.
    virtual TRect ButtonGroupFrameWidths(Integer count, Integer index) const;
    virtual Integer ButtonCaptionIndent() const { return 0; }
    virtual Integer ButtonPressedShift() const { return 0; }
    virtual TColor ButtonGlyphColor(TkvButtonState state) const;
    virtual TkvButtonState ButtonGlyphState(TkvButtonState state) const { return state; }
    virtual void PaintPushButton(TkvCanvas* canvas, const TRect& r, const String& caption, TkvButtonState state,
                                 bool drawFrame, TColor bkColor = clDefault, TColor textColor = clDefault) const;
    virtual void PaintGroupButton(TkvCanvas* canvas, const TRect& r, TkvButtonState state, Integer count,
                                  Integer index, TColor frameColor) const;
    virtual void PaintButtonFrame(TkvCanvas* canvas, const TRect& r, TkvButtonState state) const {}
    virtual void PaintButtonGroupFrame(TkvCanvas* canvas, const TRect& r, bool dark, bool highlighted) const {}
    virtual void PaintExpander(TkvCanvas* canvas, const TRect& r, bool expanded, TColor color = clDefault) const {}
    virtual bool ExpanderFirst() const { return true; }
    virtual void PaintGroupExpandButton(TkvCanvas* canvas, const TRect& r, bool expanded, TkvButtonState state) const;
    virtual void PaintSmallExpander(TkvCanvas* canvas, const TRect& r, bool expanded, TColor frameColor,
                                    TColor bkColor) const;
    virtual Integer ExpanderSize() const { return 0; }
    virtual Integer GroupExpandButtonSize() const { return 15; }
    virtual bool HotTracksButtons() const { return false; }
    virtual bool GroupExpandButtonHitTest(const TRect& r, TPoint p) const { return PointInRect(r, p); }
    virtual Integer SmallExpanderSize() const { return 9; }
    virtual Integer CheckFrameWidth() const { return 2; }
    virtual TColor CheckFaceColor(TkvButtonState state) const;
    virtual void PaintTick(TkvCanvas* canvas, const TRect& r, TkvButtonState state, bool checked, TColor color) const;
    virtual void PaintCheckFrame(TkvCanvas* canvas, const TRect& r, TkvButtonState state) const {}
    virtual void PaintCheckGlyph(TkvCanvas* canvas, const TRect& r, TkvButtonState state, bool checked) const;
    virtual void PaintRadioGlyph(TkvCanvas* canvas, Integer x, Integer y, TkvButtonState state, bool checked,
                                 bool focused, TColor bkColor, bool selected) const;

    // --- 8.115 ---
    virtual void PaintHeader(TkvCanvas* canvas, const TRect& bounds, const TRect& textBounds, TkvNeighbors neighbors,
                             TkvBorders borders, TkvButtonState state, const TkvPainterText& text, TColor bkColor,
                             const TkvDrawBackgroundEvent& onDrawBackground, bool isLast) const;
    virtual void PaintHeaderPlain(TkvCanvas* canvas, const TRect& bounds, const TRect& textBounds,
                                  TkvNeighbors neighbors, TkvBorders borders, TkvButtonState state,
                                  const TkvPainterText& text, TColor bkColor,
                                  const TkvDrawBackgroundEvent& onDrawBackground) const;
    virtual void PaintHeaderBorder(TkvCanvas* canvas, const TRect& r, TkvNeighbors neighbors, TkvBorders borders) const {}
    virtual void InvertHeaderArea(TkvCanvas* canvas, const TRect& r) const { canvas->InvertRect(r); }
    virtual void PaintHeaderControlSection(TkvCanvas* canvas, const TRect& r, const TRect& textBounds,
                                           TkvNeighbors neighbors, TkvBorders borders, TkvButtonState state,
                                           const TkvPainterText& text, TColor bkColor) const;
    virtual void PaintHeaderControlSectionBorder(TkvCanvas* canvas, const TRect& r, TkvBorders borders,
                                                 TkvButtonState state) const {}
    virtual void PaintHeaderControlSectionContent(TkvCanvas* canvas, const TRect& r, const TRect& textBounds,
                                                  TkvButtonState state, const TkvPainterText& text,
                                                  TColor bkColor) const;
    virtual void PaintHeaderControlSectionText(TkvCanvas* canvas, const TRect& r, TkvButtonState state,
                                               const TkvPainterText& text) const;
    virtual void PaintSortingMark(TkvCanvas* canvas, const TRect& r, bool ascending) const {}
    virtual TkvBorders GetHeaderBorders(TkvNeighbors neighbors) const { return kvAllBorders; }
    virtual Integer HeaderBorderWidth() const { return 0; }
    virtual TRect GetHeaderOuterBounds(const TRect& r, TkvNeighbors neighbors, TkvBorders borders) const;
    virtual TRect GetHeaderContentBounds(const TRect& r, TkvBorders borders) const;
    virtual bool HeaderHasOwnFrame() const { return true; }
    virtual Integer CalcHeaderHeight(Integer textHeight) const { return textHeight + 2 * HeaderBorderWidth() + 4; }
    virtual Integer HeaderControlSectionBorderWidth(TkvButtonState state) const { return 1; }
    virtual TRect GetHeaderControlSectionTextBounds(const TRect& r, TkvButtonState state) const;
    virtual TRect GetHeaderControlSectionContentBounds(const TRect& r, TkvButtonState state) const;
    virtual Integer CalcHeaderWidth(TkvCanvas* canvas, TkvBorders borders, const String& text, TFont* font) const;
    virtual bool HeaderCustomBackground() const { return false; }
    virtual TPoint SortMarkAreaSize() const { return TPoint{16, SortMarkSize().y}; }
    virtual TPoint SortMarkSize() const { return TPoint{0, 0}; }
    virtual void PaintFooterCell(TkvCanvas* canvas, const TRect& r, const TkvPainterText& text, TColor bkColor,
                                 const TkvDrawBackgroundEvent& onDrawBackground) const;
    virtual TkvBorders FooterCellBorders() const { return kvAllBorders; }
    virtual Integer FooterBorderWidth() const { return 0; }
    virtual Integer FooterCellBorderWidth() const { return 0; }
    virtual Integer FooterCellIndent() const { return 0; }
    virtual bool FooterHasSeparator() const { return true; }
    virtual TColor FooterSeparatorColor() const { return clBtnShadow; }
    virtual Integer FooterSeparatorWidth() const { return 1; }
    virtual void PaintFooterBorder(TkvCanvas* canvas, const TRect& r) const {}
    virtual void PaintFooterCellBorder(TkvCanvas* canvas, const TRect& r) const {}
    virtual void PaintFooterSeparator(TkvCanvas* canvas, const TRect& r) const;
    virtual void PaintCheckCell(TkvCanvas* canvas, const TRect& r, TkvButtonState state, bool checked) const {
        PaintCheckGlyph(canvas, r, state, checked);
    }
    virtual void PaintCloseButton(TkvCanvas* canvas, const TRect& r, TkvButtonState state) const;
    virtual void PaintFilterDropDownButton(TkvCanvas* canvas, const TRect& r, TkvButtonState state, bool active) const {}
    virtual TPoint CheckButtonSize() const { return TPoint{13, 13}; }
    virtual TPoint CloseButtonSize() const { return TPoint{16, 14}; }
    virtual TPoint FilterButtonSize() const { return TPoint{15, 0}; }
    virtual bool FilterButtonFlag() const { return true; }
    virtual TPoint SmallButtonSizeA() const { return TPoint{16, 14}; }
    virtual TPoint SmallButtonSizeB() const { return TPoint{16, 14}; }
    virtual TPoint PlusButtonSize() const { return TPoint{13, 13}; }
    virtual TPoint AutoHideButtonSize() const { return TPoint{16, 14}; }
    virtual TPoint SmallButtonSizeC() const { return TPoint{16, 14}; }
    virtual void PaintPlusButton(TkvCanvas* canvas, const TRect& r, TkvButtonState state) const;
    virtual void PaintPlusGlyph(TkvCanvas* canvas, const TRect& r, TkvButtonState state) const;
    // index: 0 the auto-hide-on bitmap, 1 the auto-hide-off bitmap.
    virtual void PaintAutoHideButton(TkvCanvas* canvas, const TRect& r, TkvButtonState state, Integer index,
                                     TColor bkColor) const;
    // borders: the sides on which the tab has a border.
    virtual void PaintTab(TkvCanvas* canvas, const TRect& r, const TRect& textBounds, TkvButtonState state,
                          TkvBorders borders, bool vertical, const TkvPainterText& text) const {}
    // side: 0 left, 1 top, 2 right, 3 bottom.
    virtual void PaintTabBorder(TkvCanvas* canvas, const TRect& r, Integer side, TkvBorders borders, bool vertical) const {}
    virtual void PaintTabsRoot(TkvCanvas* canvas, const TRect& r, bool vertical, TkvBorders borders) const {}
    virtual Integer TabExtentBefore(bool vertical) const { return 0; }
    virtual Integer TabExtentAfter(bool vertical) const { return 0; }
    virtual Integer TabBorderWidth(bool vertical) const { return 0; }
    // kind: 0 none, 1..5 arrow, edit, insert, multi-dot, multi-arrow.
    virtual void PaintIndicatorCell(TkvCanvas* canvas, const TRect& r, const TkvDrawBackgroundEvent& onDrawBackground,
                                    TColor bkColor, Integer kind) const;
    virtual void PaintIndicatorCellPlain(TkvCanvas* canvas, const TRect& r,
                                         const TkvDrawBackgroundEvent& onDrawBackground, TColor bkColor,
                                         Integer kind) const;
    virtual bool IndicatorFlag() const { return true; }
    virtual void PaintScrollElement(TkvCanvas* canvas, bool horizontal, const TRect& r, TkvScrollBarPart part,
                                    TkvButtonState state) const {}
    // arrows: 1 the left arrow, 2 the right one, 3 both.
    virtual void PaintNavigationHeader(TkvCanvas* canvas, const TRect& r,
                                       const TkvDrawBackgroundEvent& onDrawBackground, Integer arrowOffset,
                                       Integer arrows, const TkvNavigationViewParams& view, TkvNeighbors neighbors,
                                       const String* text) const;
    virtual void PaintNavigationFrame(TkvCanvas* canvas, const TRect& r) const { PaintFrame(canvas, r); }
    virtual void PaintSplitter(TkvCanvas* canvas, const TRect& r, bool horizontal, TBitmap* backgroundBitmap,
                               TColor backgroundColor) const {}

    // Helpers the painters share.
    static void CalcArrowPoints(TRect r, TkvArrowDirection direction, bool proportional, TPoint points[3]);
    static void PaintExpandMark(TkvCanvas* canvas, const TRect& r, TColor color, bool expanded);
    void PaintCloseCross(TkvCanvas* canvas, const TRect& r, TColor color, TkvButtonState state) const;
    static void PaintSortMark(TkvCanvas* canvas, TPoint markSize, const TRect& r, bool ascending, TColor light,
                              TColor dark);
    void PaintSideArrows(TkvCanvas* canvas, const TRect& r, Integer arrowOffset, Integer arrows) const;

protected:
    TkvCustomLookAndFeelPainter() = default;
    void PaintHeaderText(TkvCanvas* canvas, const TRect& r, const TkvPainterText& text) const;
};
using TkvLookAndFeelPainterClass = const TkvCustomLookAndFeelPainter*;

class TkvStandardLookAndFeelPainter : public TkvCustomLookAndFeelPainter {
    HX_CLASS(TkvStandardLookAndFeelPainter, TkvCustomLookAndFeelPainter)
public:
    static const TkvStandardLookAndFeelPainter* Instance();
    TkvPainterStyle GetPainterStyle() const override { return psStandard; }
    TColor PaletteColor(Integer index) const override;
    Integer FrameWidth() const override { return 2; }
    void PaintFrame(TkvCanvas* canvas, const TRect& r) const override;
    Integer ButtonFrameWidth(TkvButtonState state) const override { return state == kvbsDefault ? 3 : 2; }
    Integer ButtonCaptionIndent() const override { return 1; }
    Integer ButtonPressedShift() const override { return 1; }
    void PaintButtonFrame(TkvCanvas* canvas, const TRect& r, TkvButtonState state) const override;
    void PaintExpander(TkvCanvas* canvas, const TRect& r, bool expanded, TColor color) const override;
    void PaintGroupExpandButton(TkvCanvas* canvas, const TRect& r, bool expanded, TkvButtonState state) const override;
    Integer ExpanderSize() const override { return 12; }
    void PaintCheckFrame(TkvCanvas* canvas, const TRect& r, TkvButtonState state) const override;
    void PaintHeaderBorder(TkvCanvas* canvas, const TRect& r, TkvNeighbors neighbors, TkvBorders borders) const override;
    void PaintHeaderControlSectionBorder(TkvCanvas* canvas, const TRect& r, TkvBorders borders,
                                         TkvButtonState state) const override;
    Integer HeaderControlSectionBorderWidth(TkvButtonState state) const override { return state == kvbsPressed ? 1 : 2; }
    void PaintSortingMark(TkvCanvas* canvas, const TRect& r, bool ascending) const override;
    Integer HeaderBorderWidth() const override { return 1; }
    TPoint SortMarkSize() const override { return TPoint{8, 7}; }
    Integer FooterBorderWidth() const override { return 1; }
    Integer FooterCellBorderWidth() const override { return 1; }
    Integer FooterCellIndent() const override { return 1; }
    void PaintFooterBorder(TkvCanvas* canvas, const TRect& r) const override;
    void PaintFooterCellBorder(TkvCanvas* canvas, const TRect& r) const override;
    void PaintFilterDropDownButton(TkvCanvas* canvas, const TRect& r, TkvButtonState state, bool active) const override;
    void PaintPlusGlyph(TkvCanvas* canvas, const TRect& r, TkvButtonState state) const override;
    void PaintTabBorder(TkvCanvas* canvas, const TRect& r, Integer side, TkvBorders borders, bool vertical) const override;
    void PaintTabsRoot(TkvCanvas* canvas, const TRect& r, bool vertical, TkvBorders borders) const override;
    Integer TabBorderWidth(bool vertical) const override { return 1; }
    void PaintScrollElement(TkvCanvas* canvas, bool horizontal, const TRect& r, TkvScrollBarPart part,
                            TkvButtonState state) const override;
    void PaintNavigationHeader(TkvCanvas* canvas, const TRect& r, const TkvDrawBackgroundEvent& onDrawBackground,
                               Integer arrowOffset, Integer arrows, const TkvNavigationViewParams& view,
                               TkvNeighbors neighbors, const String* text) const override;
    void PaintSplitter(TkvCanvas* canvas, const TRect& r, bool horizontal, TBitmap* backgroundBitmap,
                       TColor backgroundColor) const override;

protected:
    TkvStandardLookAndFeelPainter() = default;
};

class TkvFlatLookAndFeelPainter : public TkvCustomLookAndFeelPainter {
    HX_CLASS(TkvFlatLookAndFeelPainter, TkvCustomLookAndFeelPainter)
public:
    static const TkvFlatLookAndFeelPainter* Instance();
    TkvPainterStyle GetPainterStyle() const override { return psFlat; }
    Integer FrameWidth() const override { return 1; }
    void PaintFrame(TkvCanvas* canvas, const TRect& r) const override;
    Integer ButtonFrameWidth(TkvButtonState state) const override { return state == kvbsDefault ? 2 : 1; }
    Integer ButtonCaptionIndent() const override { return 1; }
    Integer ButtonPressedShift() const override { return 1; }
    void PaintButtonFrame(TkvCanvas* canvas, const TRect& r, TkvButtonState state) const override;
    void PaintExpander(TkvCanvas* canvas, const TRect& r, bool expanded, TColor color) const override;
    Integer ExpanderSize() const override { return 11; }
    void PaintCheckFrame(TkvCanvas* canvas, const TRect& r, TkvButtonState state) const override;
    void PaintHeaderBorder(TkvCanvas* canvas, const TRect& r, TkvNeighbors neighbors, TkvBorders borders) const override;
    void PaintHeaderControlSectionBorder(TkvCanvas* canvas, const TRect& r, TkvBorders borders,
                                         TkvButtonState state) const override;
    void PaintSortingMark(TkvCanvas* canvas, const TRect& r, bool ascending) const override;
    Integer HeaderBorderWidth() const override { return 1; }
    TPoint SortMarkSize() const override { return TPoint{8, 7}; }
    Integer FooterBorderWidth() const override { return 1; }
    Integer FooterCellBorderWidth() const override { return 1; }
    Integer FooterCellIndent() const override { return 1; }
    void PaintFooterBorder(TkvCanvas* canvas, const TRect& r) const override;
    void PaintFooterCellBorder(TkvCanvas* canvas, const TRect& r) const override;
    void PaintFilterDropDownButton(TkvCanvas* canvas, const TRect& r, TkvButtonState state, bool active) const override;
    void PaintPlusGlyph(TkvCanvas* canvas, const TRect& r, TkvButtonState state) const override;
    void PaintTabBorder(TkvCanvas* canvas, const TRect& r, Integer side, TkvBorders borders, bool vertical) const override;
    void PaintTabsRoot(TkvCanvas* canvas, const TRect& r, bool vertical, TkvBorders borders) const override;
    Integer TabBorderWidth(bool vertical) const override { return 1; }
    void PaintScrollElement(TkvCanvas* canvas, bool horizontal, const TRect& r, TkvScrollBarPart part,
                            TkvButtonState state) const override;
    void PaintSplitter(TkvCanvas* canvas, const TRect& r, bool horizontal, TBitmap* backgroundBitmap,
                       TColor backgroundColor) const override;

protected:
    TkvFlatLookAndFeelPainter() = default;
};

class TkvUltraFlatLookAndFeelPainter : public TkvCustomLookAndFeelPainter {
    HX_CLASS(TkvUltraFlatLookAndFeelPainter, TkvCustomLookAndFeelPainter)
public:
    static const TkvUltraFlatLookAndFeelPainter* Instance();
    TkvPainterStyle GetPainterStyle() const override { return psUltraFlat; }
    TColor PaletteColor(Integer index) const override;
    Integer FrameWidth() const override { return 1; }
    void PaintFrame(TkvCanvas* canvas, const TRect& r) const override;
    Integer ButtonFrameWidth(TkvButtonState state) const override { return state == kvbsDefault ? 2 : 1; }
    TColor ButtonFaceColor(TkvButtonState state) const override;
    TRect ButtonFocusArea(TkvCanvas* canvas, const TRect& r) const override;
    TRect ButtonGroupFrameWidths(Integer count, Integer index) const override;
    Integer ButtonCaptionIndent() const override { return 2; }
    Integer ButtonPressedShift() const override { return 0; }
    TColor ButtonGlyphColor(TkvButtonState state) const override;
    TkvButtonState ButtonGlyphState(TkvButtonState) const override { return kvbsNormal; }
    void PaintGroupButton(TkvCanvas* canvas, const TRect& r, TkvButtonState state, Integer count, Integer index,
                          TColor frameColor) const override;
    void PaintButtonFrame(TkvCanvas* canvas, const TRect& r, TkvButtonState state) const override;
    void PaintButtonGroupFrame(TkvCanvas* canvas, const TRect& r, bool dark, bool highlighted) const override;
    void PaintExpander(TkvCanvas* canvas, const TRect& r, bool expanded, TColor color) const override;
    Integer ExpanderSize() const override { return 11; }
    bool HotTracksButtons() const override { return true; }
    void PaintCheckFrame(TkvCanvas* canvas, const TRect& r, TkvButtonState state) const override;
    void PaintHeaderPlain(TkvCanvas* canvas, const TRect& bounds, const TRect& textBounds, TkvNeighbors neighbors,
                          TkvBorders borders, TkvButtonState state, const TkvPainterText& text, TColor bkColor,
                          const TkvDrawBackgroundEvent& onDrawBackground) const override;
    void PaintHeaderBorder(TkvCanvas* canvas, const TRect& r, TkvNeighbors neighbors, TkvBorders borders) const override;
    void PaintHeaderControlSectionBorder(TkvCanvas* canvas, const TRect& r, TkvBorders borders,
                                         TkvButtonState state) const override;
    void PaintHeaderControlSectionContent(TkvCanvas* canvas, const TRect& r, const TRect& textBounds,
                                          TkvButtonState state, const TkvPainterText& text,
                                          TColor bkColor) const override;
    void PaintSortingMark(TkvCanvas* canvas, const TRect& r, bool ascending) const override;
    TkvBorders GetHeaderBorders(TkvNeighbors neighbors) const override;
    Integer HeaderBorderWidth() const override { return 1; }
    TPoint SortMarkSize() const override { return TPoint{7, 8}; }
    TkvBorders FooterCellBorders() const override { return kvBorder(bRight) | kvBorder(bBottom); }
    Integer FooterBorderWidth() const override { return 1; }
    Integer FooterCellBorderWidth() const override { return 1; }
    Integer FooterCellIndent() const override { return 2; }
    void PaintFooterBorder(TkvCanvas* canvas, const TRect& r) const override;
    void PaintFooterCellBorder(TkvCanvas* canvas, const TRect& r) const override;
    void PaintFilterDropDownButton(TkvCanvas* canvas, const TRect& r, TkvButtonState state, bool active) const override;
    TPoint CloseButtonSize() const override { return TPoint{16, 15}; }
    TPoint PlusButtonSize() const override { return TPoint{12, 12}; }
    void PaintTabBorder(TkvCanvas* canvas, const TRect& r, Integer side, TkvBorders borders, bool vertical) const override;
    void PaintTabsRoot(TkvCanvas* canvas, const TRect& r, bool vertical, TkvBorders borders) const override;
    Integer TabBorderWidth(bool vertical) const override { return 1; }
    void PaintScrollElement(TkvCanvas* canvas, bool horizontal, const TRect& r, TkvScrollBarPart part,
                            TkvButtonState state) const override;
    void PaintSplitter(TkvCanvas* canvas, const TRect& r, bool horizontal, TBitmap* backgroundBitmap,
                       TColor backgroundColor) const override;

    virtual TColor ButtonBorderColor(TkvButtonState state) const;
    virtual TColor TabBorderColor() const { return clBtnShadow; }
    virtual TColor TabTextColor() const { return clBtnText; }
    virtual TColor HighlightFrameColor() const { return clHighlight; }

protected:
    TkvUltraFlatLookAndFeelPainter() = default;
};

class TkvOffice11LookAndFeelPainter : public TkvUltraFlatLookAndFeelPainter {
    HX_CLASS(TkvOffice11LookAndFeelPainter, TkvUltraFlatLookAndFeelPainter)
public:
    static const TkvOffice11LookAndFeelPainter* Instance();
    TkvPainterStyle GetPainterStyle() const override { return psOffice11; }
    void PaintCellContent(TkvCanvas* canvas, const TRect& bounds, const TRect& textBounds, TkvButtonState state,
                          const TkvPainterText& text, TColor bkColor, const TkvDrawBackgroundEvent& onDrawBackground,
                          bool flat) const override;
    TColor PaletteColor(Integer index) const override;
    void PaintFrame(TkvCanvas* canvas, const TRect& r) const override;
    TColor ButtonFaceColor(TkvButtonState state) const override;
    TColor ButtonGlyphColor(TkvButtonState state) const override;
    void PaintButtonFrame(TkvCanvas* canvas, const TRect& r, TkvButtonState state) const override;
    void PaintExpander(TkvCanvas* canvas, const TRect& r, bool expanded, TColor color) const override;
    bool ExpanderFirst() const override { return false; }
    void PaintSmallExpander(TkvCanvas* canvas, const TRect& r, bool expanded, TColor frameColor,
                            TColor bkColor) const override;
    Integer SmallExpanderSize() const override { return ExpanderSize(); }
    TColor CheckFaceColor(TkvButtonState state) const override;
    void PaintHeader(TkvCanvas* canvas, const TRect& bounds, const TRect& textBounds, TkvNeighbors neighbors,
                     TkvBorders borders, TkvButtonState state, const TkvPainterText& text, TColor bkColor,
                     const TkvDrawBackgroundEvent& onDrawBackground, bool isLast) const override;
    void PaintHeaderBorder(TkvCanvas* canvas, const TRect& r, TkvNeighbors neighbors, TkvBorders borders) const override;
    void PaintHeaderControlSection(TkvCanvas* canvas, const TRect& r, const TRect& textBounds, TkvNeighbors neighbors,
                                   TkvBorders borders, TkvButtonState state, const TkvPainterText& text,
                                   TColor bkColor) const override;
    void PaintSortingMark(TkvCanvas* canvas, const TRect& r, bool ascending) const override;
    TkvBorders GetHeaderBorders(TkvNeighbors) const override { return kvAllBorders; }
    bool HeaderCustomBackground() const override { return true; }
    TColor FooterSeparatorColor() const override { return HeaderSeparatorColor(); }
    void PaintScrollElement(TkvCanvas* canvas, bool horizontal, const TRect& r, TkvScrollBarPart part,
                            TkvButtonState state) const override;
    void PaintNavigationHeader(TkvCanvas* canvas, const TRect& r, const TkvDrawBackgroundEvent& onDrawBackground,
                               Integer arrowOffset, Integer arrows, const TkvNavigationViewParams& view,
                               TkvNeighbors neighbors, const String* text) const override;
    void PaintNavigationFrame(TkvCanvas* canvas, const TRect& r) const override;

    TColor ButtonBorderColor(TkvButtonState state) const override;
    TColor TabBorderColor() const override { return HeaderSeparatorColor(); }
    TColor HighlightFrameColor() const override;

    virtual TColor HeaderGradientEndColor() const;
    virtual TColor HeaderSeparatorColor() const;
    virtual TColor HeaderHighlightColor() const;
    virtual TColor HeaderGradientStartColor() const;

protected:
    TkvOffice11LookAndFeelPainter() = default;
};

class TkvWinXPLookAndFeelPainter : public TkvStandardLookAndFeelPainter {
    HX_CLASS(TkvWinXPLookAndFeelPainter, TkvStandardLookAndFeelPainter)
public:
    static const TkvWinXPLookAndFeelPainter* Instance();
    TkvPainterStyle GetPainterStyle() const override { return psNative; }
    TColor PaletteColor(Integer index) const override;
    void PaintArrow(TkvCanvas* canvas, const TRect& r, TkvArrowDirection direction, TColor color) const override {
        TkvCustomLookAndFeelPainter::PaintArrow(canvas, r, direction, color);
    }
    void PaintArrowButton(TkvCanvas* canvas, const TRect& r, TkvButtonState state, TkvArrowDirection direction,
                          bool paintFace) const override;
    void PaintButtonFace(TkvCanvas* canvas, const TRect& r, TkvButtonState state) const override;
    Integer FrameWidth() const override;
    void PaintFrame(TkvCanvas* canvas, const TRect& r) const override;
    Integer ButtonFrameWidth(TkvButtonState state) const override;
    TColor ButtonFaceColor(TkvButtonState state) const override;
    TRect ButtonFocusArea(TkvCanvas* canvas, const TRect& r) const override;
    TRect ButtonGroupFrameWidths(Integer count, Integer index) const override;
    Integer ButtonCaptionIndent() const override { return 2; }
    Integer ButtonPressedShift() const override { return 0; }
    TColor ButtonGlyphColor(TkvButtonState state) const override;
    void PaintPushButton(TkvCanvas* canvas, const TRect& r, const String& caption, TkvButtonState state,
                         bool drawFrame, TColor bkColor, TColor textColor) const override;
    void PaintExpander(TkvCanvas* canvas, const TRect& r, bool expanded, TColor color) const override;
    bool ExpanderFirst() const override { return false; }
    void PaintGroupExpandButton(TkvCanvas* canvas, const TRect& r, bool expanded, TkvButtonState state) const override;
    void PaintSmallExpander(TkvCanvas* canvas, const TRect& r, bool expanded, TColor frameColor,
                            TColor bkColor) const override;
    Integer ExpanderSize() const override;
    Integer GroupExpandButtonSize() const override;
    bool HotTracksButtons() const override { return true; }
    bool GroupExpandButtonHitTest(const TRect& r, TPoint p) const override;
    Integer SmallExpanderSize() const override;
    Integer CheckFrameWidth() const override;
    void PaintTick(TkvCanvas* canvas, const TRect& r, TkvButtonState state, bool checked, TColor color) const override;
    void PaintCheckFrame(TkvCanvas* canvas, const TRect& r, TkvButtonState state) const override;
    void PaintRadioGlyph(TkvCanvas* canvas, Integer x, Integer y, TkvButtonState state, bool checked, bool focused,
                         TColor bkColor, bool selected) const override;
    void PaintHeader(TkvCanvas* canvas, const TRect& bounds, const TRect& textBounds, TkvNeighbors neighbors,
                     TkvBorders borders, TkvButtonState state, const TkvPainterText& text, TColor bkColor,
                     const TkvDrawBackgroundEvent& onDrawBackground, bool isLast) const override;
    void InvertHeaderArea(TkvCanvas*, const TRect&) const override {}
    void PaintHeaderControlSection(TkvCanvas* canvas, const TRect& r, const TRect& textBounds, TkvNeighbors neighbors,
                                   TkvBorders borders, TkvButtonState state, const TkvPainterText& text,
                                   TColor bkColor) const override;
    void PaintSortingMark(TkvCanvas* canvas, const TRect& r, bool ascending) const override;
    Integer HeaderBorderWidth() const override;
    bool HeaderHasOwnFrame() const override { return false; }
    Integer HeaderControlSectionBorderWidth(TkvButtonState) const override { return HeaderBorderWidth(); }
    TRect GetHeaderControlSectionContentBounds(const TRect& r, TkvButtonState state) const override;
    bool HeaderCustomBackground() const override { return true; }
    TPoint SortMarkSize() const override { return TPoint{7, 8}; }
    void PaintFooterCell(TkvCanvas* canvas, const TRect& r, const TkvPainterText& text, TColor bkColor,
                         const TkvDrawBackgroundEvent& onDrawBackground) const override;
    Integer FooterBorderWidth() const override { return 1; }
    Integer FooterCellBorderWidth() const override;
    Integer FooterCellIndent() const override { return 1; }
    bool FooterHasSeparator() const override { return false; }
    void PaintFooterBorder(TkvCanvas* canvas, const TRect& r) const override;
    void PaintCloseButton(TkvCanvas* canvas, const TRect& r, TkvButtonState state) const override;
    void PaintFilterDropDownButton(TkvCanvas* canvas, const TRect& r, TkvButtonState state, bool active) const override;
    TPoint CheckButtonSize() const override;
    TPoint CloseButtonSize() const override;
    TPoint PlusButtonSize() const override { return TPoint{15, 15}; }
    TPoint AutoHideButtonSize() const override;
    void PaintPlusButton(TkvCanvas* canvas, const TRect& r, TkvButtonState state) const override;
    void PaintAutoHideButton(TkvCanvas* canvas, const TRect& r, TkvButtonState state, Integer index,
                             TColor bkColor) const override;
    void PaintTab(TkvCanvas* canvas, const TRect& r, const TRect& textBounds, TkvButtonState state, TkvBorders borders,
                  bool vertical, const TkvPainterText& text) const override;
    void PaintTabBorder(TkvCanvas* canvas, const TRect& r, Integer side, TkvBorders borders, bool vertical) const override;
    void PaintTabsRoot(TkvCanvas* canvas, const TRect& r, bool vertical, TkvBorders borders) const override;
    Integer TabExtentBefore(bool vertical) const override;
    Integer TabExtentAfter(bool vertical) const override;
    Integer TabBorderWidth(bool) const override { return 1; }
    void PaintIndicatorCell(TkvCanvas* canvas, const TRect& r, const TkvDrawBackgroundEvent& onDrawBackground,
                            TColor bkColor, Integer kind) const override;
    void PaintScrollElement(TkvCanvas* canvas, bool horizontal, const TRect& r, TkvScrollBarPart part,
                            TkvButtonState state) const override;
    void PaintNavigationHeader(TkvCanvas* canvas, const TRect& r, const TkvDrawBackgroundEvent& onDrawBackground,
                               Integer arrowOffset, Integer arrows, const TkvNavigationViewParams& view,
                               TkvNeighbors neighbors, const String* text) const override;
    void PaintSplitter(TkvCanvas* canvas, const TRect& r, bool horizontal, TBitmap* backgroundBitmap,
                       TColor backgroundColor) const override;

    virtual void PaintThemeText(TkvCanvas* canvas, HTHEME theme, const TkvPainterText& text, const TRect& r,
                                Integer stateId, Integer partId) const;

protected:
    TkvWinXPLookAndFeelPainter() = default;
};

// --- Painter resources (kvNativePainter.cpp), read at their first use ---
TImageList* PainterIndicatorImages();
TBitmap* PainterAutoHideBitmap(Integer index);
// The 8 x 8 checker of a scroll-bar track: light (face and highlight) or dark (black and dark shadow).
TBitmap* ScrollTrackPattern(bool dark);
// Repaints both patterns in the current system colours.
void RebuildScrollBarPatternBitmap();

// --- The radio-button image cache (kvPainterGridElements.cpp) ---
class TkvRadioButtonImageList;
// The process-wide cache, created and filled on first use.
TkvRadioButtonImageList* GetRadioButtonImages();
// Draws the cached image; clDefault leaves the background showing through the mask.
void DrawRadioImage(TkvCanvas* canvas, Integer x, Integer y, TkvButtonState state, bool checked, bool focused,
                    TColor bkColor, bool selected, TkvLookAndFeelKind kind);
// The cache's key of an image, and the number of images it holds (0 when it does not exist).
Integer RadioImageKey(TkvButtonState state, bool checked, TkvLookAndFeelKind kind, bool selected, bool focused);
Integer RadioImageCount();
TSize RadioGlyphSize();
// Empties the cache's images so that the next use refills them in the current colours.
void ClearRadioButtonImages();
void FreeRadioButtonImages();

// The painter unit's start (the palette notifier) and end (the notifier and the resources read since).
void StartKvLookAndFeelPainters();
void FinishKvLookAndFeelPainters();
