// LxGridText.cpp - the text layer of a cell: which text shows (formatted numbers, formulas, passwords),
// the selection's text colours, the background picture and gradient behind the text, the selection
// rectangle, and the text itself by kind (plain with links and ellipsis, mini-HTML, rich text, wide text,
// rotated), with the sort indicator beside it; measuring texts for sizing and hints.
#include <algorithm>
#include <cmath>

#include "celltext/LsgHTMLE.h"
#include "celltext/LxUtil.h"
#include "celltext/rtfrender.h"
#include "grid/io/RtfPlainText.h"
#include "grid/model/LxGrid.h"
#include "grid/paint/GridDecor.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatText.h"
#include "platform/rtl/NumberParse.h"
#include "platform/ui/WinText.h"

namespace {

constexpr UINT kHorzFlags[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
constexpr UINT kVertFlags[] = {DT_TOP, DT_VCENTER, DT_BOTTOM};

bool IsNumeric(const String& text) {
    const Integer kind = NumberTextKind(text);
    return kind == ntkInteger || kind == ntkFloat || kind == ntkScientific;
}

// Lines split at CR, a following LF skipped.
std::vector<String> SplitLines(const String& text) {
    std::vector<String> lines;
    String rest = text;
    do {
        lines.push_back(CutFirstLine(rest, true));
    } while (!rest.empty());
    return lines;
}

// The device's background mode transparent for a scope, behind the canvas's back: its brush, and what it
// set up for it, stay as they are. A null canvas leaves the device alone.
class TTransparentText {
public:
    explicit TTransparentText(TCanvas* canvas)
        : FDC(canvas ? canvas->Handle() : nullptr), FOldMode(FDC ? SetBkMode(FDC, TRANSPARENT) : 0) {}
    ~TTransparentText() {
        if (FDC) SetBkMode(FDC, FOldMode);
    }
    TTransparentText(const TTransparentText&) = delete;
    TTransparentText& operator=(const TTransparentText&) = delete;

private:
    HDC FDC;
    int FOldMode;
};

}  // namespace

// --- texts

String TLxStringGrid::GetFormattedCell(Integer col, Integer row) {
    String text = GetCells(col, row);
    if (!OnGetFloatFormat || !IsNumeric(text)) return text;
    bool isFloat = true;
    String format = FFloatFormat;
    OnGetFloatFormat(this, col, row, isFloat, format);
    if (!isFloat) return text;
    try {
        if (format.find('d') != String::npos) return Format(format, {GetInteger(col, row)});
        return Format(format, {GetFloat(col, row)});
    } catch (const Exception&) {
        return text;  // a format the value does not fit shows the text as it is
    }
}

String TLxStringGrid::GetSaveCellText(Integer col, Integer row) {
    String text = GetFormattedCell(col, row);
    if (CellTextKind(text, FEnableHTML) == ctkRichText) text = RichTextToPlainText(text);
    if (text.empty() && GetCellType(col, row) == ctCheckBox) {
        bool state = false;
        GetCheckBoxState(col, RealRowIndex(row), state);
        text = state ? GetCheckTrue(col, row) : GetCheckFalse(col, row);
    }
    if (OnSaveCell) OnSaveCell(this, col, row, text);
    return text;
}

void TLxStringGrid::SetLoadedCellText(Integer col, Integer row, const String& value) {
    String text = value;
    if (OnLoadCell) OnLoadCell(this, col, row, text);
    SetRawCell(col, row, text);
}

Integer TLxStringGrid::MaxLinesInRow(Integer row) {
    if (!FMultilinecells || ColCount() < 1) return 1;
    Integer lines = 1;
    for (Integer col = 0; col < ColCount(); ++col)
        lines = std::max(lines, LineCountOf(GetCells(RealColIndex(col), row), true));
    return lines;
}

bool TLxStringGrid::ShowsSortIndicator(Integer col, Integer row) {
    if (!FSortSettings->Show() || row != FSortSettings->Row() || RowCount() <= 2) return false;
    if (DisplColIndex(col) < TBaseGrid::FixedCols() && !FSortSettings->FixedCols) return false;
    if (FSortSettings->IndexShow) return FSortIndexes->FindIndex(col) >= 0;
    if (FSortIndexes->Count() > 0) return FSortIndexes->GetIndex(0) == col;
    return FSortSettings->Column == col;
}

// --- the text layer

RECT TLxStringGrid::TextRect(const TCellPaint& cell) {
    RECT t = cell.Content;
    if (cell.Fixed) {
        t.left += GridLineWidth();
        t.top += GridLineWidth();
    }
    t.left += kTextMargin;
    t.top += kTextMargin;
    t.right -= kTextMargin;
    if (cell.Graphic) {
        if (cell.GraphicHAlign == haBeforeText) t.left += cell.GraphicWidth;
        if (cell.GraphicHAlign == haAfterText) t.right -= cell.GraphicWidth;
        if (cell.GraphicVAlign == vaAboveText) t.top += cell.GraphicHeight;
        if (cell.GraphicVAlign == vaUnderText) t.bottom -= cell.GraphicHeight;
    }
    if (cell.Col == 0 && HasNodes() && !IsNodeRow(cell.Row)) t.left += GetCellIndent(0, cell.Row);
    return t;
}

void TLxStringGrid::PaintCell(TCellPaint& cell) {
    TCanvas* canvas = cell.Canvas;
    FLinkColor = FURLColor;
    const bool fixedLike = GetIsFixedCell(cell.Col, cell.Row);
    const bool disjunctRow = FMouseActions->DisjunctRowSelect() && HasOption(goRowSelect) &&
                             cell.DisplCol >= TBaseGrid::FixedCols() && cell.DisplCol <= ColCount() - FFixedRightCols - 1 &&
                             RowSelectFlag(cell.Row);
    if (((cell.State & Bit(gdSelected)) || disjunctRow) && !fixedLike) {
        if (FShowSelectionSetting) {
            if (FSelectionColor != clNone) canvas->Brush()->SetColor(FSelectionColor);
            if (FSelectionTextColor != clNone) {
                canvas->Font()->SetColor(FSelectionTextColor);
                FLinkColor = FSelectionTextColor;
            }
        } else if (!Focused() || IsCheckBoxCell(cell.Col, cell.Row)) {
            canvas->Brush()->SetColor(cell.SavedBrush);
            canvas->Font()->SetColor(cell.SavedFont);
        }
    }
    String text = GetFormattedCell(cell.Col, cell.Row);
    Integer kind = CellTextKind(text, FEnableHTML);
    if (kind == ctkFormula) text = GetCellEvalText(cell.Col, cell.Row, text);
    if (GetIsPasswordCell(cell.Col, cell.Row)) FillWithChar(text, FPasswordChar);
    RECT t = TextRect(cell);
    const bool clipped = cell.ScrollPos > 0;
    if (clipped) {
        IntersectClipRect(canvas->Handle(), cell.Content.left, cell.Content.top, cell.Content.right, cell.Content.bottom);
        t.top -= cell.ScrollPos;
    }
    if (cell.Row == FFilterDropDownRow && cell.Row < TBaseGrid::FixedRows()) PaintFilterGlyph(cell);
    PaintCellBackgroundPicture(cell, t);
    PaintSelectionRectangle(cell);
    if (clipped || !FBackGround->Bitmap()->Empty() || FBackGround->IsGradient() || FSelectionRectangle)
        cell.Fill = clNone;
    if (cell.ShowText) {
        // Plain text and mini-HTML need only a transparent background mode (mini-HTML clears the brush itself
        // before it draws anything but text): the brush, solid for the next cell's fill, stays selected. Rich
        // text is drawn over its cell filled with the solid brush, unless the cell is to show what lies
        // under it; that rich text and the sort indicator paint with a clear brush.
        const bool filledRich =
            kind == ctkRichText && !((cell.State & Bit(gdSelected)) && !Focused() && FSelectionColor == clNone);
        const bool clearBrush = (kind == ctkRichText && !filledRich) || ShowsSortIndicator(cell.Col, cell.Row);
        if (clearBrush) {
            canvas->Brush()->SetStyle(bsClear);
            SetBkMode(canvas->Handle(), TRANSPARENT);
        }
        const TTransparentText transparent(clearBrush || filledRich ? nullptr : canvas);
        switch (kind) {
            case ctkHTML:
                PaintHTMLText(cell, text, t);
                break;
            case ctkRichText: {
                if (filledRich) {
                    canvas->Brush()->SetStyle(bsSolid);
                    // A background already of the brush's colour needs no second fill.
                    if (cell.Fill == clNone || cell.Fill != canvas->Brush()->Color()) canvas->FillRect(cell.Content);
                }
                RECT onFill{};
                // The copy of a drawing holds for a rectangle wholly on the fill.
                const bool solid =
                    filledRich && !clipped && IntersectRect(&onFill, &t, &cell.Content) && EqualRect(&onFill, &t);
                DrawRichTextCell(cell.Col, cell.Row, t, canvas, cell.State & Bit(gdSelected),
                                 solid ? canvas->Brush()->Color() : clNone);
                break;
            }
            case ctkWideText:
                PaintWideText(cell, text, t);
                break;
            default:
                PaintPlainText(cell, text, t);
                break;
        }
        if (clearBrush) canvas->Brush()->SetStyle(bsSolid);
    }
    if (clipped) SelectClipRgn(canvas->Handle(), nullptr);
}

// A background picture or gradient behind the text of cells without a colour of their own.
void TLxStringGrid::PaintCellBackgroundPicture(TCellPaint& cell, const RECT& text) {
    const TBackGroundCells cells = FBackGround->Cells();
    const bool matches = cells == bcAll || (cells == bcFixed) == cell.Fixed;
    if (!matches) return;
    const TCellProperties* props = FindCellProperties(cell.Col, cell.Row);
    const bool ownColor = props && props->BrushColor() != clNone;
    const bool selected = cell.State & Bit(gdSelected);
    TCanvas* canvas = cell.Canvas;
    TBitmap* picture = FBackGround->Bitmap();
    if (!picture->Empty() && !ownColor && !selected) {
        RECT area = text;
        area.left -= GridLineWidth() - 1;
        area.top -= GridLineWidth() - 1;
        const HRGN clip = CreateRectRgnIndirect(&area);
        ExtSelectClipRgn(canvas->Handle(), clip, RGN_AND);
        if (FBackGround->Display() == bdTile) {
            const bool fromFixed = cells != bcNormal;
            const RECT origin = CellRect(fromFixed ? 0 : TBaseGrid::FixedCols(), fromFixed ? 0 : TBaseGrid::FixedRows());
            const Integer w = picture->Width(), h = picture->Height();
            const Integer startX = area.left - ((area.left - origin.left) % w + w) % w;
            const Integer startY = area.top - ((area.top - origin.top) % h + h) % h;
            for (Integer y = startY; y < area.bottom; y += h)
                for (Integer x = startX; x < area.right; x += w) canvas->Draw(x, y, picture);
        } else {
            canvas->Draw(FBackGround->Left(), FBackGround->Top(), picture);
        }
        SelectClipRgn(canvas->Handle(), nullptr);
        DeleteObject(clip);
        return;
    }
    if (!FBackGround->IsGradient()) return;
    const bool controlCell = IsRadioCell(cell.Col, cell.Row);
    const bool selectedLook = selected && (!Focused() || HasOption(goDrawFocusSelected));
    if ((ownColor && !controlCell) || (selectedLook && FShowSelectionSetting)) return;
    const bool horizontal = FBackGround->Display() == bdGradientHorz;
    const RECT r{text.left - 1, text.top - GridLineWidth(), text.right, text.bottom + GridLineWidth() - 1};
    const Integer extent = horizontal ? Width() : Height();
    const Integer from = horizontal ? r.left : r.top, to = horizontal ? r.right : r.bottom;
    const TColor a = gGridDecor.BlendColorAt(FBackGround->Color(), FBackGround->ColorTo(), 0, from, extent);
    const TColor b = gGridDecor.BlendColorAt(FBackGround->Color(), FBackGround->ColorTo(), 0, to, extent);
    gGridDecor.DrawGradient(canvas, a, b, 128, r, horizontal);
}

// Black 2-pixel edges of the selection block through this cell, and the resize handle.
void TLxStringGrid::PaintSelectionRectangle(TCellPaint& cell) {
    if (!FSelectionRectangle || cell.Fixed) return;
    TGridRect sel = Selection();
    sel = {std::min(sel.Left, sel.Right), std::min(sel.Top, sel.Bottom), std::max(sel.Left, sel.Right),
           std::max(sel.Top, sel.Bottom)};
    if (IsMergedCell(RealColIndex(sel.Left), sel.Top) && sel.Left == sel.Right && sel.Top == sel.Bottom) {
        const TGridCoord base = BaseCell(RealColIndex(sel.Left), sel.Top);
        sel = {base.X, base.Y, base.X, base.Y};
    }
    if (!PointInGridRect(cell.DisplCol, cell.Row, sel)) return;
    TCanvas* canvas = cell.Canvas;
    const RECT r = MergedCellRect(cell.DisplCol, cell.Row);
    canvas->Pen()->SetColor(clBlack);
    canvas->Pen()->SetWidth(2);
    auto line = [canvas](Integer x1, Integer y1, Integer x2, Integer y2) {
        canvas->MoveTo(x1, y1);
        canvas->LineTo(x2, y2);
    };
    if (cell.DisplCol == sel.Left) line(r.left + 1, r.top, r.left + 1, r.bottom);
    if (cell.DisplCol == sel.Right) line(r.right - 1, r.top, r.right - 1, r.bottom);
    if (cell.Row == sel.Top) line(r.left, r.top + 1, r.right, r.top + 1);
    if (cell.Row == sel.Bottom) line(r.left, r.bottom - 1, r.right, r.bottom - 1);
    canvas->Pen()->SetWidth(1);
    if (FSelectionResizer && cell.DisplCol == sel.Right && cell.Row == sel.Bottom) {
        canvas->Brush()->SetColor(clBlack);
        canvas->FillRect(RECT{r.right - 4, r.bottom - 4, r.right, r.bottom});
        canvas->Brush()->SetColor(cell.SavedBrush);
    }
}

void TLxStringGrid::PaintPlainText(TCellPaint& cell, String text, RECT t) {
    TCanvas* canvas = cell.Canvas;
    const TAlignment hAlign = cell.Colors.HAlign;
    const bool sortHere = ShowsSortIndicator(cell.Col, cell.Row);
    if (sortHere && hAlign == taCenter) t.left += 10;
    const Integer sortSpace = sortHere && cell.Row == 0 ? 14 : 0;
    const bool link = FURLShow && IsURLText(GetRawCell(cell.Col, cell.Row));
    const TFontStyles styleBefore = canvas->Font()->Style();
    if (link) {
        if (!FURLFull) StripURLScheme(text);
        canvas->Font()->SetStyle(styleBefore | FontStyle(fsUnderline));
        canvas->Font()->SetColor(FLinkColor);
    }
    const bool wrap = cell.Colors.WordWrap;
    UINT flags = DT_EDITCONTROL;
    if (LineCountOf(text, FMultilinecells) == 1 && !wrap) {
        text = CutFirstLine(text, false);
        flags = DT_SINGLELINE | (FEnhTextSize ? DT_END_ELLIPSIS : 0);
    } else if (wrap && !FMultilinecells && FEnhTextSize) {
        flags |= DT_END_ELLIPSIS;
    }
    const UINT wrapFlag = wrap ? (DT_EDITCONTROL | DT_WORDBREAK) : (FMultilinecells ? 0 : DT_SINGLELINE);
    flags |= DT_EXPANDTABS | DT_NOPREFIX | wrapFlag | kHorzFlags[hAlign] | kVertFlags[cell.Colors.VAlign];
    flags = DrawTextBiDiModeFlags(flags);
    FLastVerticalFlag = kVertFlags[cell.Colors.VAlign];
    if (hAlign == taLeftJustify) t.right -= sortSpace;
    if (hAlign == taRightJustify) t.left += sortSpace;
    const std::wstring wide = ToWin(text);
    if (cell.Graphic) {
        RECT measure = t;
        DrawTextExW(canvas->Handle(), const_cast<wchar_t*>(wide.c_str()), Integer(wide.size()), &measure,
                    flags | DT_CALCRECT, nullptr);
        cell.TextWidth = text.empty() ? 0 : measure.right - measure.left + 2;
    }
    DrawTextExW(canvas->Handle(), const_cast<wchar_t*>(wide.c_str()), Integer(wide.size()), &t, flags, nullptr);
    if (sortHere) {
        const Integer textWidth = std::max<Integer>(0, std::min<Integer>(t.right - t.left - 16, canvas->TextWidth(text)));
        const Integer shift = cell.Graphic && (cell.GraphicHAlign == haLeft || cell.GraphicHAlign == haBeforeText) &&
                                      hAlign == taLeftJustify
                                  ? cell.GraphicWidth
                                  : 0;
        const Integer x = hAlign == taLeftJustify ? t.left + textWidth + shift + 10
                          : hAlign == taRightJustify ? t.right - textWidth - 10
                                                     : t.left + 8;
        const Integer y = cell.Colors.VAlign == vtaTop ? t.top + 8 : cell.Colors.VAlign == vtaCenter ? (t.top + t.bottom) / 2 : t.bottom - 8;
        DrawSortIndicator(canvas, cell.Col, y, x);
    }
    if (link) canvas->Font()->SetStyle(styleBefore);
}

void TLxStringGrid::PaintHTMLText(TCellPaint& cell, const String& text, RECT t) {
    const bool sortHere = ShowsSortIndicator(cell.Col, cell.Row);
    t.left -= 1;
    if (sortHere) t.right -= 10;
    String anchor, stripped, focusAnchor, title, controlID, controlValue, controlType;
    Integer width = 0, height = 0, anchors = 0, hitIndex = 0;
    TRect hover{}, control{};
    const bool isHoverCell = cell.Col == FHoverAnchorCell.X && cell.Row == FHoverAnchorCell.Y;
    RECT onFill{};
    const bool solid = cell.Fill != clNone && IntersectRect(&onFill, &t, &cell.Cell) && EqualRect(&onFill, &t);
    PaintHTML(cell.Canvas, text, t, GetCellImages(cell.Col, cell.Row), 0, 0, -1, isHoverCell ? FHoverAnchorIndex : -1, 1,
              false, false, false, cell.State & Bit(gdSelected), FBlinkOn, false, cell.Colors.WordWrap,
              FHTMLButtonPressed && isHoverCell, 1.0, FLinkColor, clNone, clNone, 0x808080, anchor, stripped,
              focusAnchor, title, width, height, anchors, hitIndex, hover, control, controlID, controlValue,
              controlType, nullptr, FPictureContainer, Handle(), Byte(BiDiMode()), &FHTMLPaints,
              solid ? cell.Fill : clNone);
    cell.TextWidth = width + 2;
    if (!sortHere) return;
    const Integer y = cell.Colors.VAlign == vtaTop ? t.top + 8 : cell.Colors.VAlign == vtaCenter ? (t.top + t.bottom) / 2 : t.bottom - 8;
    DrawSortIndicator(cell.Canvas, cell.Col, y, t.right + 2);
}

void TLxStringGrid::PaintWideText(TCellPaint& cell, const String& text, RECT t) {
    const bool sortHere = ShowsSortIndicator(cell.Col, cell.Row);
    if (sortHere) t.right -= 10;
    const WideString wide = DecodeWideCellText(text);
    const UINT lines = cell.Colors.WordWrap || FMultilinecells ? DT_WORDBREAK : DT_SINGLELINE;
    const UINT flags = kHorzFlags[cell.Colors.HAlign] | kVertFlags[cell.Colors.VAlign] | lines | DT_NOPREFIX | DT_END_ELLIPSIS;
    DrawTextExW(cell.Canvas->Handle(), reinterpret_cast<wchar_t*>(const_cast<char16_t*>(wide.c_str())),
                Integer(wide.size()), &t, flags, nullptr);
    if (!sortHere) return;
    const Integer y = cell.Colors.VAlign == vtaTop ? t.top + 8 : cell.Colors.VAlign == vtaCenter ? (t.top + t.bottom) / 2 : t.bottom - 8;
    DrawSortIndicator(cell.Canvas, cell.Col, y, t.right + 3);
}

// A selected cell shows its rich text in the selection's text colour, unless SelectionRTFKeep keeps the
// text's own colours; printing (another mapping mode) always keeps them. The document is drawn as it is
// stored, at the sizes it names. The colour is set on the drawn copy, not written into the document through
// an edit window (milliseconds a cell under Wine).
void TLxStringGrid::DrawRichTextCell(Integer col,
                                     Integer row,
                                     const RECT& rect,
                                     TCanvas* canvas,
                                     bool selected,
                                     TColor background) {
    if (Designing()) return;
    const bool recolour =
        selected && !FSelectionRTFKeep && FSelectionTextColor != clNone && GetMapMode(canvas->Handle()) == MM_TEXT;
    DrawRtfWindowless(canvas->Handle(), rect, GetRawCell(col, row), true,
                      recolour ? COLORREF(ColorToRGB(FSelectionTextColor)) : CLR_INVALID,
                      background != clNone ? COLORREF(ColorToRGB(background)) : CLR_INVALID);
}

TRichEdit* TLxStringGrid::RichMeasure() {
    if (!FRichMeasure) {
        FRichMeasure = std::make_unique<TRichEdit>(nullptr);
        FRichMeasure->SetVisible(false);
        FRichMeasure->SetParent(this);
    }
    return FRichMeasure.get();
}

// A document the library cannot take is read without it.
String TLxStringGrid::RichTextToPlainText(const String& rtf) {
    TRichEdit* edit = RichMeasure();
    TStringStream source(rtf);
    try {
        edit->LoadFromStream(&source, false);
    } catch (const EReadError&) {
        return RtfPlainText(rtf);
    }
    String text = edit->Text();
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();
    return text;
}

// --- rotated text

void TLxStringGrid::PaintRotatedText(TCellPaint& cell, const String& text, RECT box, Integer angle) {
    TCanvas* canvas = cell.Canvas;
    const TSize size = canvas->TextExtent(text);
    InflateRect(&box, -2, -2);
    const double radians = angle * 3.14159265358979323846 / 180.0;
    const Integer a1 = std::abs(Integer(size.cy * std::cos(radians))), b1 = std::abs(Integer(size.cx * std::sin(radians)));
    const Integer c1 = std::abs(Integer(size.cy * std::sin(radians))), d1 = std::abs(Integer(size.cx * std::cos(radians)));
    const Integer boxWidth = c1 + d1, boxHeight = a1 + b1;
    Integer left = box.left, top = box.top;
    if (cell.Colors.HAlign == taRightJustify) left = box.right - boxWidth;
    if (cell.Colors.HAlign == taCenter) left = box.left + (box.right - box.left - boxWidth) / 2;
    if (cell.Colors.VAlign == vtaBottom) top = box.bottom - boxHeight;
    if (cell.Colors.VAlign == vtaCenter) top = box.top + (box.bottom - box.top - boxHeight) / 2;
    const Integer a = ((angle % 360) + 360) % 360;
    POINT start{left, top + b1};
    if (a > 90 && a <= 180) start = {left + d1, top + a1 + b1};
    if (a > 180 && a <= 270) start = {left + c1 + d1, top + a1};
    if (a > 270) start = {left + c1, top};
    LOGFONTW logFont{};
    GetObjectW(canvas->Font()->Handle(), sizeof(logFont), &logFont);
    logFont.lfEscapement = logFont.lfOrientation = angle * 10;
    HFONT rotated = CreateFontIndirectW(&logFont);
    const int saved = SaveDC(canvas->Handle());
    SelectObject(canvas->Handle(), rotated);
    SetTextAlign(canvas->Handle(), TA_TOP | TA_LEFT);
    SetBkMode(canvas->Handle(), TRANSPARENT);
    SetTextColor(canvas->Handle(), ColorToRGB(canvas->Font()->Color()));
    const std::wstring wide = ToWin(text);
    ExtTextOutW(canvas->Handle(), start.x, start.y, ETO_CLIPPED, &box, wide.c_str(), UINT(wide.size()), nullptr);
    RestoreDC(canvas->Handle(), saved);
    DeleteObject(rotated);
}

// --- measuring

void TLxStringGrid::ApplyCellFont(Integer col, Integer displCol, Integer row, TBrush* brush, TFont* font, TGridDrawState state) {
    const bool fixed = displCol < TBaseGrid::FixedCols() || row < TBaseGrid::FixedRows();
    font->Assign(fixed ? FFixedFont : Font());
    if (const TCellProperties* props = FindCellProperties(col, row)) {
        if (props->FontColor != clNone) font->SetColor(props->FontColor);
        if (props->FontStyle != 0) font->SetStyle(props->FontStyle);
        if (props->FontSize != 0) font->SetSize(props->FontSize);
        if (!props->FontName.empty()) font->SetName(props->FontName);
    }
    GetCellStyle(col, row, font, brush, state);
}

TPoint TLxStringGrid::CellTextSize(Integer col, Integer row, bool reserveButton, bool limitWidth) {
    return CellTextSizeAt(col, DisplColIndex(col), row, reserveButton, limitWidth);
}

TPoint TLxStringGrid::CellTextSizeAt(Integer col, Integer displCol, Integer row, bool reserveButton, bool limitWidth) {
    String text = GetFormattedCell(col, row);
    const Integer kind = CellTextKind(text, FEnableHTML);
    if (kind == ctkFormula) text = GetCellEvalText(col, row, text);
    TCanvas* canvas = Canvas();
    TBrush brush;
    ApplyCellFont(col, displCol, row, &brush, canvas->Font(), 0);
    canvas->Font()->SetSize(canvas->Font()->Size() + FZoomStep);
    RECT box = MergedCellRect(displCol, row);
    InflateRect(&box, -kTextMargin, -kTextMargin);
    if (reserveButton) box.right -= 17;
    const bool wrap = GetCellWordWrap(col, row, FWordWrapSetting);
    Integer angle = 0;
    const bool rotated = IsRotatedCell(col, row, angle);
    TPoint size{0, 0};
    if (kind == ctkHTML) {
        String anchor, stripped, focusAnchor, title, id, value, type;
        Integer width = 0, height = 0, anchors = 0, hit = 0;
        TRect hover{}, control{};
        RECT area = box;
        if (!limitWidth) area.right = 65535;
        area.bottom = 65535;
        PaintHTML(canvas, text, area, GetCellImages(col, row), 0, 0, -1, -1, 1, false, true, false, false, true, false,
                  wrap, false, 1.0, FURLColor, clNone, clNone, 0x808080, anchor, stripped, focusAnchor, title, width,
                  height, anchors, hit, hover, control, id, value, type, nullptr, FPictureContainer, Handle(), Byte(BiDiMode()));
        size = {width + 2, height + 2};
    } else if (kind == ctkWideText) {
        const WideString wide = DecodeWideCellText(text);
        RECT calc = box;
        const UINT flags = DT_CALCRECT | DT_NOPREFIX | (wrap || FMultilinecells ? DT_WORDBREAK : DT_SINGLELINE);
        const Integer height = DrawTextExW(canvas->Handle(), reinterpret_cast<wchar_t*>(const_cast<char16_t*>(wide.c_str())),
                                           Integer(wide.size()), &calc, flags, nullptr);
        size = {calc.right - calc.left, height};
    } else if (limitWidth) {
        InflateRect(&box, -2, -2);
        const std::wstring wide = ToWin(text);
        const UINT flags = DT_CALCRECT | DT_NOPREFIX | DT_EDITCONTROL | (rotated ? DT_SINGLELINE : DT_WORDBREAK);
        const Integer height = DrawTextExW(canvas->Handle(), const_cast<wchar_t*>(wide.c_str()), Integer(wide.size()),
                                           &box, flags, nullptr);
        size = {box.right - box.left, height};
    } else {
        const std::vector<String> lines = FMultilinecells ? SplitLines(text) : std::vector<String>{text};
        for (String line : lines) {
            if (FURLShow && !FURLFull && IsURLText(line)) StripURLScheme(line);
            size.x = std::max<Integer>(size.x, canvas->TextWidth(line));
        }
        size.y = canvas->TextHeight("gh") * Integer(lines.size());
    }
    if (rotated) {
        const double radians = angle * 3.14159265358979323846 / 180.0;
        const Integer w = size.x, h = size.y;
        size = {std::abs(Integer(w * std::cos(radians))) + std::abs(Integer(h * std::sin(radians))) + 12,
                std::abs(Integer(h * std::cos(radians))) + std::abs(Integer(w * std::sin(radians))) + 12};
    }
    if (OnCustomCellSize) OnCustomCellSize(this, canvas, col, row, size, false);
    return size;
}
