// LxGridPaint.cpp - the component's cell painting on top of the base layer: how a cell's brush, font and
// gradient are decided (cell properties, banding, fixed looks, events, the selections), the layers of a
// cell's content in order (fixed-cell looks, row indicator, modified mark, owner drawing, always-visible
// buttons, text, borders, edges, node lines, graphic, focus rectangle), the background outside the cells,
// the window border and the sizing lines. The text layer is LxGridText.cpp's, graphics LxGridGraphics.cpp's.
#include <algorithm>

#include <vssym32.h>

#include "grid/model/LxGrid.h"
#include "platform/ui/InplaceEdit.h"
#include "grid/paint/GridDecor.h"
#include "platform/ui/Services.h"

namespace {

TColor ChannelProduct(TColor sel, TColor cell) {
    const TColor a = ColorToRGB(sel), b = ColorToRGB(cell);
    TColor result = 0;
    for (Integer shift : {0, 8, 16}) {
        const double product = ((a >> shift) & 0xFF) / 255.0 * (((b >> shift) & 0xFF) / 255.0);
        result |= TColor(product * 255 + 0.5) << shift;
    }
    return result;
}

}  // namespace

TColor MixSelectionColor(TColor selection, TColor cell, bool mixer) {
    if (!mixer) return selection;
    if (selection == clNone) return cell;
    if (cell == clNone) return selection;
    return ChannelProduct(selection, cell);
}

// --- paint

void TLxStringGrid::Paint() {
    Canvas()->Pen()->SetStyle(psSolid);
    Canvas()->Brush()->SetStyle(bsSolid);
    TBaseGrid::Paint();
    if (InplaceEditor() && InplaceEditor()->Visible() && EditorMode()) {
        const bool noLines = GridLineWidth() < 1 || !(HasOption(goHorzLine) || HasOption(goVertLine));
        Canvas()->Pen()->SetColor(noLines ? Color() : GridLineColor());
        Canvas()->Brush()->SetStyle(bsClear);
        Canvas()->Rectangle(MergedCellRect(Col(), Row()));
        Canvas()->Brush()->SetStyle(bsSolid);
    }
    Canvas()->Pen()->SetColor(clBlack);
    if (!FBackGround->Bitmap()->Empty() || FBackGround->ColorTo() != clNone) PaintBackground();
}

void TLxStringGrid::DrawCell(Integer col, Integer row, const RECT& rect, TGridDrawState state) {
    const RECT copy = rect;
    TBaseGrid::DrawCell(col, row, copy, state);
}

// --- colours of a cell (later steps win)

void TLxStringGrid::GetCellDrawColor(Integer col,
                                     Integer row,
                                     TFont* font,
                                     TBrush* brush,
                                     TCellDrawColors& colors,
                                     bool mapColumn,
                                     bool applySelection,
                                     bool print,
                                     TGridDrawState& state) {
    const Integer fixedCols = TBaseGrid::FixedCols(), fixedRows = TBaseGrid::FixedRows();
    font->Assign(col >= fixedCols && row >= fixedRows ? Font() : FFixedFont);
    const Integer realCol = mapColumn ? RealColIndex(col) : col;
    const bool persistentRows = FMouseActions->DisjunctRowSelect() && FMouseActions->RowSelectPersistent;
    const Integer selRow = persistentRows || HasDisabledRows() ? RealRowIndex(row) : row;
    // The colour is decided apart and set once: every change to the brush makes a canvas select it again.
    TColor color = clNone;
    colors.ColorTo = colors.MirrorColor = colors.MirrorColorTo = clNone;
    colors.WordWrap = FWordWrapSetting;
    bool explicitColor = false;
    if (const TCellProperties* props = FindCellProperties(realCol, row)) {
        color = props->BrushColor();
        const TCellType type = GetCellType(realCol, row);
        explicitColor = props->BrushColor() != clNone && (type == ctNone || type == ctRotated || type == ctEmpty);
        if (props->FontColor != clNone) font->SetColor(props->FontColor);
        if (props->FontStyle != 0) font->SetStyle(props->FontStyle);
        if (props->FontSize != 0) font->SetSize(props->FontSize);
        if (!props->FontName.empty()) font->SetName(props->FontName);
        colors.WordWrap = props->WordWrap();
        colors.ColorTo = props->BrushColorTo();
        colors.Direction = props->GradientDirection;
    }
    if (state & Bit(gdSelected)) colors.Direction = GradientVertical;
    const bool footerRow = row >= RowCount() - FFixedFooters;
    const bool rightCol = col >= ColCount() - FFixedRightCols;
    if (color == clNone) {
        color = Color();
        const bool banded = col >= fixedCols && col <= TotalColCount() - FFixedRightCols - 1 && row >= fixedRows && !footerRow;
        if (FBands->Active() && (!print || FBands->Print()) && banded) color = FBands->ColorOfRow(row - fixedRows);
        if (col < fixedCols || row < fixedRows || rightCol || footerRow) color = FixedColor();
    }
    const bool fixed = GetIsFixedCell(realCol, row) || col < fixedCols || row < fixedRows;
    if (fixed && !print && !explicitColor) {
        color = FixedColor();
        font->Assign(FFixedFont);
        state |= Bit(gdFixed);
    }
    if (fixed && !explicitColor && FLook > glClassic) {
        color = FFixedGradient.From;
        colors.ColorTo = FFixedGradient.To;
        colors.MirrorColor = FFixedGradient.MirrorFrom;
        colors.MirrorColorTo = FFixedGradient.MirrorTo;
    }
    if (brush->Color() != color || brush->Style() != bsSolid) brush->SetColor(color);
    if (print) {
        if (OnGetCellPrintColor) OnGetCellPrintColor(this, row, realCol, state, brush, font);
    } else {
        GetCellStyle(realCol, row, font, brush, state);
    }
    if (OnGetCellGradient) {
        TColor color = brush->Color();
        OnGetCellGradient(this, row, realCol, color, colors.ColorTo, colors.MirrorColor, colors.MirrorColorTo,
                          colors.Direction);
        brush->SetColor(color);
    }
    const TColor rememberedBrush = brush->Color(), rememberedFont = font->Color();
    auto select = [&](TColor cellColor) {
        brush->SetColor(MixSelectionColor(FSelectionColor, cellColor, FSelectionColorMixer));
        colors.ColorTo = FSelectionColorTo;
        colors.MirrorColor = FSelectionMirrorColor;
        colors.MirrorColorTo = FSelectionMirrorColorTo;
        if (FSelectionTextColor != clNone) font->SetColor(FSelectionTextColor);
    };
    const bool screenSelection = applySelection && !print && FShowSelectionSetting;
    const bool disjunctRows = FMouseActions->DisjunctRowSelect(), disjunctCols = FMouseActions->DisjunctColSelect();
    if (screenSelection && !fixed && disjunctRows) {
        const bool flag = RowSelectFlag(selRow);
        const bool shown = FClearOnUp ? (flag && selRow != Row()) || (!flag && (state & Bit(gdSelected))) : flag;
        if (shown) {
            state = Bit(gdSelected);
            select(brush->Color());
        } else {
            state &= ~Bit(gdSelected);
        }
    }
    if (screenSelection && !fixed && disjunctCols && col < FColSelectFlags->Count() && FColSelectFlags->Items(col)) {
        state |= Bit(gdSelected);
        select(brush->Color());
    }
    const TGridRect sel = Selection();
    const bool inRange = PointInGridRect(col, row, {std::min(sel.Left, sel.Right), std::min(sel.Top, sel.Bottom),
                                                    std::max(sel.Left, sel.Right), std::max(sel.Top, sel.Bottom)});
    if ((screenSelection && !fixed && inRange && !disjunctRows && !disjunctCols && !FSelectionHidden) ||
        (FClearOnUp && FShowSelectionSetting && (state & Bit(gdSelected)))) {
        select(brush->Color());
        state |= Bit(gdSelected);
    }
    if (FMouseActions->DisjunctCellSelect() && FShowSelectionSetting && applySelection) {
        if (InDisjunctCellList(realCol, row)) {
            select(brush->Color());
            state |= Bit(gdSelected);
        } else if (col == Col() && row == Row()) {
            state &= ~Bit(gdSelected);
            brush->SetColor(rememberedBrush);
            font->SetColor(rememberedFont);
        }
    }
    if (HasDisabledRows() && !IsRowEnabled(selRow)) font->SetColor(FDisabledFontColor);
    colors.WordWrap = GetCellWordWrap(realCol, row, colors.WordWrap);
    CellAlignment(realCol, row, colors.HAlign, colors.VAlign);
}

// --- the layers of a cell's content

void TLxStringGrid::DrawCellContent(TCanvas* canvas, Integer col, Integer row, RECT rect, TGridDrawState state) {
    TCellPaint cell;
    cell.Canvas = canvas;
    cell.DisplCol = col;
    cell.Col = RealColIndex(col);
    cell.Row = row;
    cell.State = state;
    cell.Content = rect;
    cell.Cell = rect;
    cell.Fixed = col < TBaseGrid::FixedCols() || row < TBaseGrid::FixedRows() || (state & Bit(gdFixed));
    TGridDrawState colorState = state;
    GetCellDrawColor(col, row, canvas->Font(), canvas->Brush(), cell.Colors, true, false, false, colorState);
    LayoutCellGraphic(cell);
    if ((state & Bit(gdSelected)) && !Focused() && FSelectionColor == clNone) canvas->Brush()->SetColor(clHighlight);
    if (FZoomStep != 0) canvas->Font()->SetSize(canvas->Font()->Size() + FZoomStep);
    cell.SavedBrush = canvas->Brush()->Color();
    cell.SavedFont = canvas->Font()->Color();

    if (cell.Fixed && UsesFixedLooks()) PaintFixedLook(cell);
    PaintRowIndicator(cell);
    if (cell.Fixed && FLook == glListView && !FFlat) PaintListViewHeader(cell);
    const bool modifiedMark = cell.Col == 0 && FShowModified->Enabled() && IsRowModified(row);
    if (modifiedMark) {
        canvas->Brush()->SetColor(FShowModified->Color());
        canvas->FillRect(RECT{cell.Content.right - 4, cell.Content.top, cell.Content.right, cell.Content.bottom});
        canvas->Brush()->SetColor(cell.SavedBrush);
    }
    if (OnCustomCellBkgDraw) OnCustomCellBkgDraw(this, canvas, cell.Col, row, state, cell.Content, false);
    const Integer savedRight = cell.Content.right;
    PaintAlwaysVisibleButtons(cell);
    // The background shows as it was filled unless a layer above drew on it (a row indicator or a button
    // narrows the content).
    const bool layersDrawn = cell.Fixed || modifiedMark || OnCustomCellBkgDraw || !EqualRect(&cell.Content, &cell.Cell);
    if (!layersDrawn) cell.Fill = CellFill();
    PaintCell(cell);
    cell.Content.right = savedRight;
    canvas->Brush()->SetColor(cell.SavedBrush);
    canvas->Font()->SetColor(cell.SavedFont);
    RECT borders = cell.Content;
    InflateRect(&borders, 1, 1);
    DrawCellBorders(cell.Col, row, borders);
    if (cell.Fixed && !FFlat) PaintFixedEdges(cell);
    if (cell.Col == 0 && HasNodes() && FCellNode->ShowTree() && !cell.Fixed) PaintTreeLines(cell);
    if (cell.Graphic) {
        if (cell.Fixed) cell.Content.top += 1;
        DrawCellGraphic(cell);
    }
    if (OnDrawCell) {
        const RECT r{cell.Content.left + 1, cell.Content.top + 1, cell.Content.right - GridLineWidth(),
                     cell.Content.bottom - GridLineWidth()};
        OnDrawCell(this, cell.Col, row, r, state);
    }
    if (OnCustomCellDraw) OnCustomCellDraw(this, canvas, cell.Col, row, state, cell.Content, false);
    PaintFocusRect(cell);
}

void TLxStringGrid::PaintFocusRect(TCellPaint& cell) {
    if (FHideFocusRect || FSelectionHidden || HasOption(goRowSelect)) return;
    const TGridCoord base = BaseCell(cell.DisplCol, cell.Row);
    if (base.X != Col() || base.Y != Row()) return;
    // Asked last, for the one current cell: the focus is a round trip to the window system.
    if (Col() < TBaseGrid::FixedCols() || Row() < TBaseGrid::FixedRows() || !Focused()) return;
    RECT focus = cell.Content;
    InflateRect(&focus, GridLineWidth() - 1, GridLineWidth() - 1);
    focus.right -= 1;
    focus.bottom -= 1;
    cell.Canvas->DrawFocusRect(focus);
}

TLxStringGrid::TFixedLook TLxStringGrid::FixedLookOf(Integer displCol, Integer col, Integer row) {
    const bool fixedRow = row < TBaseGrid::FixedRows(), fixedCol = displCol < TBaseGrid::FixedCols();
    const bool takesHover = FHoverFixedCells == hfAll || (FHoverFixedCells == hfFixedRows && fixedRow) ||
                            (FHoverFixedCells == hfFixedColumns && fixedCol);
    const bool hovered = (displCol == FHoverFixedCell.X && row == FHoverFixedCell.Y) ||
                         (FMovingColumn >= 0 && displCol == FMovingColumn && fixedRow);
    if (takesHover && hovered && !Designing()) return TFixedLook::Hover;
    if (FActiveCellShow && ((displCol == TBaseGrid::FixedCols() - 1 && row == Row()) ||
                            (row == TBaseGrid::FixedRows() - 1 && displCol == Col())))
        return TFixedLook::ActiveHeader;
    const bool sortedHeader = FSortSettings->Column == col && FSortSettings->HeaderColor() != clNone &&
                              row == TBaseGrid::FixedRows() - 1 &&
                              (displCol >= TBaseGrid::FixedCols() || FSortSettings->FixedCols);
    if (sortedHeader) return TFixedLook::SortedHeader;
    return FFlat ? TFixedLook::None : TFixedLook::Gradient;
}

// The plain gradient fills the whole content rectangle first thing (the other looks are left alone).
bool TLxStringGrid::CoversFixedCellContent(Integer col, Integer row, TGridDrawState) {
    return UsesFixedLooks() && FixedLookOf(col, RealColIndex(col), row) == TFixedLook::Gradient;
}

// Hover, pressed, active-header and sorted-header looks of the fixed cells of the gradient looks.
void TLxStringGrid::PaintFixedLook(TCellPaint& cell) {
    TCanvas* canvas = cell.Canvas;
    const TFixedGradient& g = FFixedGradient;
    switch (FixedLookOf(cell.DisplCol, cell.Col, cell.Row)) {
        case TFixedLook::Hover: {
            RECT r = cell.Content;
            r.bottom += 1;
            const bool pressed = FMousePressed || FMovingColumn >= 0;
            auto draw = [&](const RECT& part, bool down) {
                if (down)
                    gGridDecor.DrawMirrorGradient(canvas, part, g.DownFrom, g.DownTo, g.DownMirrorFrom, g.DownMirrorTo,
                                                  g.DownBorder, true, false, true);
                else
                    gGridDecor.DrawMirrorGradient(canvas, part, g.HoverFrom, g.HoverTo, g.HoverMirrorFrom,
                                                  g.HoverMirrorTo, g.HoverBorder, true, false, true);
            };
            const bool dropDown = FControlLook->FixedDropDownButton() && CanShowFixedDropDown(cell.Col);
            if (pressed && dropDown) {
                const RECT button{r.right - 16, r.top, r.right, r.bottom};
                const RECT face{r.left, r.top, r.right - 16, r.bottom};
                draw(face, !FDropDownButtonDown);
                draw(button, FDropDownButtonDown);
            } else {
                draw(r, pressed);
            }
            if (dropDown) {
                canvas->Pen()->SetColor(pressed ? g.DownBorder : g.HoverBorder);
                canvas->MoveTo(r.right - 16, r.top);
                canvas->LineTo(r.right - 16, r.bottom);
                gGridDecor.DrawTriangleMark(canvas, r.right - 8, r.top + 8, clBlack);
                cell.Content.right -= 16;
            }
            return;
        }
        case TFixedLook::ActiveHeader:
            gGridDecor.DrawGradientRect(canvas, FActiveCellColor, FActiveCellColorTo, false, cell.Content, 64);
            return;
        case TFixedLook::SortedHeader:
            gGridDecor.DrawMirrorGradient(canvas, cell.Content, FSortSettings->HeaderColor(),
                                          FSortSettings->HeaderColorTo(), FSortSettings->HeaderMirrorColor(),
                                          FSortSettings->HeaderMirrorColorTo(), clNone, true, true, true);
            return;
        case TFixedLook::None:
            return;
        case TFixedLook::Gradient:
            FGradientLooks.Draw(canvas, cell.Content,
                                {canvas->Brush()->Color(), cell.Colors.ColorTo, cell.Colors.MirrorColor,
                                 cell.Colors.MirrorColorTo, FLook == glVista ? clWhite : clNone, FLook == glVista});
            return;
    }
}

void TLxStringGrid::PaintRowIndicator(TCellPaint& cell) {
    if (cell.Col != 0 || cell.Row != Row() || TBaseGrid::FixedCols() == 0 || FRowIndicator->Empty()) return;
    const Integer height = FRowIndicator->Height();
    Integer y = cell.Content.top;
    if (FVAlignment == vtaCenter) y = (cell.Content.top + cell.Content.bottom - height) / 2;
    if (FVAlignment == vtaBottom) y = cell.Content.bottom - height;
    FRowIndicator->SetTransparent(true);
    cell.Canvas->Draw(cell.Content.left + 2, y, FRowIndicator);
    cell.Content.left += FRowIndicator->Width() + 2;
}

void TLxStringGrid::PaintListViewHeader(TCellPaint& cell) {
    TCanvas* canvas = cell.Canvas;
    RECT r = cell.Content;
    r.bottom += 1;
    const TThemeApi& theme = Services().ThemeApi();
    if (FIsWinXP && theme.OpenThemeData && theme.DrawThemeBackground && theme.CloseThemeData) {
        HTHEME header = theme.OpenThemeData(Handle(), L"header");
        if (header) {
            const bool hot = cell.DisplCol == FHoverFixedCell.X && cell.Row == FHoverFixedCell.Y;
            const int stateId = hot ? (FMousePressed ? HIS_PRESSED : HIS_HOT) : HIS_NORMAL;
            theme.DrawThemeBackground(header, canvas->Handle(), HP_HEADERITEM, stateId, &r, nullptr);
            theme.CloseThemeData(header);
            canvas->Pen()->SetColor(clWhite);
            canvas->MoveTo(r.left, r.top);
            canvas->LineTo(r.right, r.top);
            return;
        }
    }
    canvas->Brush()->SetColor(clBtnFace);
    canvas->Pen()->SetColor(clWhite);
    canvas->Rectangle(r);
}

// Combo and spin buttons painted in every cell that has them.
void TLxStringGrid::PaintAlwaysVisibleButtons(TCellPaint& cell) {
    if (cell.Fixed) return;
    const bool themed = FIsWinXP && FIsComCtl6;
    const RECT area{cell.Content.left - 2, cell.Content.top - 1, cell.Content.right + 1, cell.Content.bottom};
    if (FControlLook->DropDownAlwaysVisible() && HasComboBox(cell.Col, cell.Row)) {
        gGridDecor.DrawComboButton(cell.Canvas, Handle(), area, GetCellEditable(cell.Col, cell.Row), themed);
        cell.Content.right -= 16;
    } else if (FControlLook->SpinButtonsAlwaysVisible() && HasSpinEdit(cell.Col, cell.Row)) {
        gGridDecor.DrawSpinButtons(cell.Canvas, Handle(), area, GetCellEditable(cell.Col, cell.Row), themed);
        cell.Content.right -= 16;
    }
}

void TLxStringGrid::PaintFixedEdges(TCellPaint& cell) {
    TCanvas* canvas = cell.Canvas;
    RECT r = cell.Content;
    const bool ctl3D = !FFlat;
    const bool horz = HasOption(goFixedHorzLine), vert = HasOption(goFixedVertLine);
    auto line = [canvas](TColor color, Integer x1, Integer y1, Integer x2, Integer y2) {
        canvas->Pen()->SetColor(color);
        canvas->MoveTo(x1, y1);
        canvas->LineTo(x2, y2);
    };
    auto softLines = [&](const RECT& box) {
        if (horz) {
            line(gGridDecor.HalfColor(FixedColor()), box.left, box.bottom - 1, box.right, box.bottom - 1);
            line(clWhite, box.left + 1, box.top + 1, box.right, box.top + 1);
            line(clWhite, box.left + 1, box.top + 1, box.left + 1, box.bottom - 1);
        }
    };
    auto outsideLines = [&](TColor color) {
        if (horz) {
            line(color, r.left, r.top - 1, r.right, r.top - 1);
            line(color, r.left, r.bottom, r.right, r.bottom);
        }
        if (vert) {
            line(color, r.left - 1, r.top, r.left - 1, r.bottom);
            line(color, r.right, r.top, r.right, r.bottom);
        }
    };
    switch (FLook) {
        case glClassic: {
            r.left += 1;
            RECT inner = r;
            DrawEdge(canvas->Handle(), &inner, BDR_RAISEDINNER, BF_LEFT | BF_TOP);
            inner = r;
            DrawEdge(canvas->Handle(), &inner, BDR_RAISEDINNER, BF_RIGHT | BF_BOTTOM);
            line(clBlack, r.right - 1, r.top, r.right - 1, r.bottom);
            line(clBlack, r.left, r.bottom - 1, r.right, r.bottom - 1);
            return;
        }
        case glLarch:
        case glXP:
            r.bottom += 1;
            softLines(r);
            return;
        case glSoft:
            if (!ctl3D) return outsideLines(clBlack);
            r.right += 1;
            r.bottom += 1;
            softLines(r);
            if (vert) {
                line(gGridDecor.HalfColor(FixedColor()), r.right - 2, r.top, r.right - 2, r.bottom);
                line(clWhite, r.right - 1, r.top, r.right - 1, r.bottom);
            }
            return;
        default:
            break;
    }
    if (cell.Col >= TotalColCount() - FFixedRightCols && FLook != glClassic && !ctl3D)
        outsideLines(FFlat ? 0x808080 : clBlack);
}

// Most cells have no borders: they leave the canvas's pen alone. The pens of the sides are plain values
// until a line is drawn, and the canvas keeps its pen's handle while the assigned pen is equal.
void TLxStringGrid::DrawCellBorders(Integer col, Integer row, RECT rect) {
    if (!HasCellBorders() && !OnGetCellBorderProp) return;
    TCanvas* canvas = Canvas();
    TCellBorders borders = 0;
    TPen saved;
    saved.Assign(canvas->Pen());
    GetCellBorder(col, row, borders, canvas->Pen());
    TPen left, top, right, bottom;
    for (TPen* pen : {&left, &top, &right, &bottom}) pen->Assign(canvas->Pen());
    if (OnGetCellBorderProp) OnGetCellBorderProp(this, row, col, &left, &top, &right, &bottom);
    if (borders) {
        const Integer hx = HasOption(goVertLine) ? (canvas->Pen()->Width() + 1) / 2 : 0;
        const Integer hy = HasOption(goHorzLine) ? (canvas->Pen()->Width() + 1) / 2 : 0;
        InflateRect(&rect, -hx, -hy);
        auto line = [canvas](TPen* pen, Integer x1, Integer y1, Integer x2, Integer y2) {
            canvas->Pen()->Assign(pen);
            canvas->MoveTo(x1, y1);
            canvas->LineTo(x2, y2);
        };
        if (borders & Bit(cbLeft)) line(&left, std::max<LONG>(0, rect.left - hx), rect.top - hy, std::max<LONG>(0, rect.left - hx), rect.bottom);
        if (borders & Bit(cbRight)) line(&right, rect.right - 1, rect.top - hy, rect.right - 1, rect.bottom);
        if (borders & Bit(cbTop)) {
            const Integer y = GridLineWidth() == 0 ? rect.top + 1 : std::max<LONG>(0, rect.top - GridLineWidth());
            line(&top, rect.left, y, rect.right, y);
        }
        if (borders & Bit(cbBottom)) line(&bottom, rect.left - GridLineWidth() - 1, rect.bottom - 1, rect.right, rect.bottom - 1);
    }
    canvas->Pen()->Assign(&saved);
}

// --- outside the cells

void TLxStringGrid::PaintBackground() {
    const bool rowsBeyond = TopRow() + VisibleRowCount() < RowCount();
    const bool colsBeyond = LeftCol() + VisibleColCount() < ColCount();
    if (rowsBeyond && colsBeyond) return;
    if (FBackGround->IsGradient() && FBackGround->ColorTo() == clNone) return;
    RECT client = ClientRect();
    if (FSearchFooter->Visible()) client.bottom -= kSearchPanelHeight;
    if (FFloatingFooter->Visible()) client.bottom -= FFloatingFooter->Height;
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    const RECT lastCol = MergedCellRect(ColCount() - 1, std::max(TopRow(), TBaseGrid::FixedRows()));
    if (!colsBeyond && lastCol.right + GridLineWidth() < client.right) {
        HRGN right = CreateRectRgn(lastCol.right + GridLineWidth(), 0, client.right, client.bottom);
        CombineRgn(region, region, right, RGN_OR);
        DeleteObject(right);
    }
    const RECT lastRow = MergedCellRect(std::max(LeftCol(), TBaseGrid::FixedCols()), RowCount() - 1);
    if (!rowsBeyond && lastRow.bottom + GridLineWidth() < client.bottom) {
        HRGN below = CreateRectRgn(0, lastRow.bottom + GridLineWidth(), client.right, client.bottom);
        CombineRgn(region, region, below, RGN_OR);
        DeleteObject(below);
    }
    TCanvas* canvas = Canvas();
    SelectClipRgn(canvas->Handle(), region);
    TBitmap* picture = FBackGround->Bitmap();
    if (picture->Empty() && FBackGround->IsGradient()) {
        gGridDecor.DrawGradient(canvas, FBackGround->Color(), FBackGround->ColorTo(), 128, client,
                                FBackGround->Display() == bdGradientHorz);
    } else if (!picture->Empty() && FBackGround->Display() != bdTile) {
        canvas->Draw(FBackGround->Left(), FBackGround->Top(), picture);
    } else if (!picture->Empty() && FBackGround->Cells() != bcFixed) {
        const RECT origin = FBackGround->Cells() == bcNormal ? CellRect(TBaseGrid::FixedCols(), TBaseGrid::FixedRows()) : RECT{};
        for (Integer y = origin.top + kTextMargin; y < client.bottom; y += picture->Height())
            for (Integer x = origin.left + kTextMargin; x < client.right; x += picture->Width()) canvas->Draw(x, y, picture);
    }
    SelectClipRgn(canvas->Handle(), nullptr);
    DeleteObject(region);
}

void TLxStringGrid::PaintNonClientBorder() {
    if (!HandleAllocated() || FUpdateCount > 0) return;
    const bool bordered = FLook == glSoft || (FLook >= glLarch && FLook <= glOffice2007);
    if (!bordered || BorderStyle() != bsSingle || FFlat) return;
    HDC dc = GetWindowDC(Handle());
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    HPEN inner = CreatePen(PS_SOLID, 1, FIsWinXP ? 0xB99D7F : 0x808080);
    HGDIOBJ oldPen = SelectObject(dc, inner);
    ::Rectangle(dc, 1, 1, Width() - 1, Height() - 1);
    HPEN outer = nullptr;
    if (Parent()) {
        outer = CreatePen(PS_SOLID, 1, ColorToRGB(Parent()->Color()));
        SelectObject(dc, outer);
        ::Rectangle(dc, 0, 0, Width(), Height());
    }
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(inner);
    if (outer) DeleteObject(outer);
    ReleaseDC(Handle(), dc);
}

// A dotted XOR line across the client: drawing it twice erases it.
void TLxStringGrid::DrawSizingLine(bool vertical, Integer position) {
    if (!HandleAllocated()) return;
    HDC dc = GetDC(Handle());
    HPEN pen = CreatePen(PS_DOT, 1, 0);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    const int oldRop = SetROP2(dc, R2_XORPEN);
    const RECT last = MergedCellRect(ColCount() - 1, RowCount() - 1);
    if (vertical) {
        MoveToEx(dc, position, 0, nullptr);
        LineTo(dc, position, std::max<Integer>(ClientHeight(), last.bottom));
    } else {
        MoveToEx(dc, 0, position, nullptr);
        LineTo(dc, std::max<Integer>(ClientWidth(), last.right), position);
    }
    SetROP2(dc, oldRop);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
    ReleaseDC(Handle(), dc);
}

void TLxStringGrid::DrawColSizingLine(Integer x) { DrawSizingLine(true, x); }

void TLxStringGrid::DrawRowSizingLine(Integer y) { DrawSizingLine(false, y); }

void TLxStringGrid::InvalidateCellRange(const TGridRect& range) {
    if (!HandleAllocated()) return;
    const RECT first = MergedCellRect(range.Left, range.Top), last = MergedCellRect(range.Right, range.Bottom);
    RECT area;
    UnionRect(&area, &first, &last);
    ::InvalidateRect(Handle(), &area, FALSE);
}

void TLxStringGrid::SelectionChanged(Integer left, Integer top, Integer right, Integer bottom) {
    if (FLook == glVista || FLook == glWin7 || FLook == glOffice2007) RepaintRect({left, top, right, bottom});
    if (OnSelectionChanged) OnSelectionChanged(this, left, top, right, bottom);
}
