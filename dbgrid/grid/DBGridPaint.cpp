// DBGridPaint.cpp - how the grid paints: lines, then the cells by region (indicator, titles, filter row,
// data, filler, footers), the area outside the cells and the row focus frame; the colour rules, the
// raised frames and the themed header look.
#include "dbgrid/grid/DBGridGx.h"

#include "dbgrid/editors/DBGridInplaceEdit.h"
#include "dbgrid/grid/GridDrawingGx.h"
#include "dbgrid/tools/ButtonFacesGx.h"
#include "platform/rtl/NumberParse.h"
#include "platform/ui/Themes.h"

namespace {
constexpr int kHeaderItem = 1;  // the theme's header item part; states 1 normal, 3 pressed
}

TColor TCustomDBGridGx::LineColorFixed() const { return FFlat || UsesThemedLook() ? clBtnShadow : clBlack; }

bool TCustomDBGridGx::UsesThemedLook() const {
    return !FFlat && ThemeServices().ThemesEnabled() && HasOptionEx(gxxRaisedFixed) && HasOption(gxColLines) &&
           HasOption(gxRowLines);
}

void TCustomDBGridGx::Paint() {
    if (FLayoutRunning) return;
    TGridDrawInfo info;
    CalcDrawInfo(info);
    TCanvas* canvas = Canvas();
    const TColor fixedLine = LineColorFixed();
    const TColor dataLine = Color() == clSilver ? clGray : clSilver;
    const Integer hLine = info.Horz.EffectiveLineWidth, vLine = info.Vert.EffectiveLineWidth;
    const Integer footerTop = FFooterRowCount > 0 ? RowCount() - FFooterRowCount : RowCount();
    const bool raisedFooter = HasOptionEx(gxxRaisedFooter) || FFooterColor == clBtnFace;
    // Cells first; the lines go over the gaps between them.
    for (Integer row = 0; row < RowCount(); ++row) {
        if (row >= FixedRows() && row < TopRow()) continue;
        const Integer top = CellStart(info.Vert, row);
        if (top < 0) continue;
        for (Integer col = 0; col < ColCount(); ++col) {
            if (col >= FixedCols() && col < LeftCol()) continue;
            const RECT rect = CellRect(col, row);
            if (rect.right <= rect.left || rect.bottom <= rect.top) continue;
            if (IsEditorShown() && col == Col() && row == Row()) continue;
            TGridDrawState state = 0;
            if (col < FixedCols() || row < FixedRows()) state |= Bit(gdFixed);
            if (col == Col() && row == Row() && IsActiveControl()) state |= Bit(gdFocused);
            if (PointInGridRect(col, row, TCustomGrid::Selection())) state |= Bit(gdSelected);
            FTreeLineCover.clear();
            DrawCell(col, row, rect, state);
            if (hLine > 0 && HasOption(gxColLines)) {
                const bool fixedBand = row < FixedRows() || col < FIndicatorOffset || (raisedFooter && row >= footerTop);
                canvas->Brush()->SetColor(fixedBand ? fixedLine : dataLine);
                canvas->FillRect(RECT{rect.right, rect.top, rect.right + hLine, rect.bottom + vLine});
            }
            if (vLine > 0 && HasOption(gxRowLines)) {
                const bool fixedBand = row < FixedRows() || (raisedFooter && row >= footerTop - 1);
                canvas->Brush()->SetColor(fixedBand ? fixedLine : dataLine);
                canvas->FillRect(RECT{rect.left, rect.bottom, rect.right + hLine, rect.bottom + vLine});
                CoverTreeRowLine(canvas);
            }
        }
    }
    canvas->Brush()->SetColor(Color());
    const Integer hEnd = info.Horz.GridBoundary, vEnd = info.Vert.GridBoundary;
    if (hEnd < info.Horz.GridExtent) canvas->FillRect(RECT{hEnd, 0, info.Horz.GridExtent, info.Vert.GridExtent});
    if (vEnd < info.Vert.GridExtent) canvas->FillRect(RECT{0, vEnd, hEnd, info.Vert.GridExtent});
    if (HasOption(gxTitles) && FUseMultiTitle) FTitleTree->ForEachNode([](THeadTreeNode* node) { node->Drawn = false; });
    if (ShowsRowFocusFrame() && (!FStyle || FStyle->DrawFocusFrame())) {
        const TGridRect selection = TCustomGrid::Selection();
        RECT frame = BoxRect(std::max(0, selection.Left - FFrozenCols), selection.Top, selection.Right, selection.Bottom);
        canvas->Font()->SetColor(clWindowText);
        canvas->Brush()->SetColor(clWindow);
        if (!IsRectEmpty(&frame)) canvas->DrawFocusRect(frame);
    }
}

bool TCustomDBGridGx::ShowsRowFocusFrame() {
    return !InState(csDesigning) && HasOption(gxRowSelect) && FDefaultDrawing && Focused();
}

bool TCustomDBGridGx::CellHas3DFrame(Integer col, Integer row, TGridDrawState state) {
    const TCellTypeGx type = GetCellType(col, row);
    if (type.RowKind == crFilterGx && type.DataColumn && ColumnHasFilterCell(type.LocalCol)) return false;
    const bool fixed = state & Bit(gdFixed);
    if (fixed && HasOptionEx(gxxRaisedFixed) && type.RowKind != crFillerGx &&
        (!type.DataColumn || type.RowKind == crTitleGx))
        return true;
    if (HasOptionEx(gxxRaisedFooter) && type.RowKind == crFooterGx) return true;
    if (HasOptionEx(gxxRaisedData) && !fixed && type.RowKind != crFooterGx) return true;
    if (HasOptionEx(gxxRaisedFixed) && (HasOptionEx(gxxRaisedData) || HasOptionEx(gxxRaisedFrozen)) &&
        !type.DataColumn && type.RowKind == crFillerGx)
        return true;
    return HasOptionEx(gxxRaisedFrozen) && fixed && type.DataColumn && type.RowKind == crDataGx;
}

bool TCustomDBGridGx::IsCellInSelection(Integer col, Integer row) {
    const TDBGridGxSelectionKind kind = FSelection->Kind();
    if (kind == gxsAll) return true;
    if (kind == gxsNone || !FDataLink->Active()) return false;
    const TCellTypeGx type = GetCellType(col, row);
    if (type.RowKind != crDataGx) {
        if (kind != gxsColumns || !type.DataColumn || type.LocalCol >= FColumns->Count()) return false;
        return FSelection->Columns()->Contains(FColumns->ColumnAt(type.LocalCol));
    }
    if (!RowHasRecord(type.LocalRow)) return false;
    TRecordPeekGx peek(this, type.LocalRow);
    const TBookmark mark = FDataLink->DataSet()->Bookmark();
    if (!type.DataColumn) return kind == gxsRecords && FSelectedRows->IndexOfMark(mark) >= 0;
    return FSelection->IsDataCellSelected(type.LocalCol, mark);
}

bool TCustomDBGridGx::PickFixedCellColors(Integer col, Integer row, TFont* font, TColor& background, bool highlight) {
    if (FStyle) return FStyle->HighlightFixedCell(this, col, row, font, background, highlight);
    if (!highlight) return false;
    const TCellTypeGx type = GetCellType(col, row);
    if ((!type.DataColumn && type.RowKind != crFillerGx) ||
        (type.DataColumn && (type.RowKind == crTitleGx || type.RowKind == crFilterGx))) {
        background = RGBColor(64, 64, 64);
        font->SetColor(clWhite);
    } else if (SelectionHasFocus()) {
        background = clHighlight;
        font->SetColor(clHighlightText);
    } else {
        background = clBtnFace;
    }
    return true;
}

bool TCustomDBGridGx::PickDataCellColors(Integer col, Integer row, TFont* font, TColor& background,
                                         TGridDrawState state) {
    if (FStyle) return FStyle->HighlightDataCell(this, col, row, font, background, state);
    return false;
}

void TCustomDBGridGx::DrawCellFrame3D(TCanvas* canvas, RECT rect, bool farEdges, bool nearEdges, bool highlighted,
                                      bool pressed) {
    const UINT edge = highlighted || pressed ? BDR_SUNKENINNER : BDR_RAISEDINNER;
    HDC dc = canvas->Handle();
    if (FFlat) {
        canvas->Brush()->SetColor(canvas->Brush()->Color());
        canvas->FillRect(RECT{rect.left, rect.bottom - 1, rect.right, rect.bottom});
        canvas->FillRect(RECT{rect.right - 1, rect.top, rect.right, rect.bottom});
        DrawEdge(dc, &rect, edge, nearEdges ? BF_TOPLEFT : BF_TOP);
        return;
    }
    if (farEdges && nearEdges) {
        DrawEdge(dc, &rect, edge, BF_RECT);
        return;
    }
    DrawEdge(dc, &rect, edge, nearEdges ? BF_TOPLEFT : BF_TOP);
    DrawEdge(dc, &rect, edge, farEdges ? BF_BOTTOMRIGHT : BF_BOTTOM);
}

// ---- the cell dispatcher

void TCustomDBGridGx::DrawCell(Integer col, Integer row, const RECT& cell, TGridDrawState state) {
    if (cell.right <= cell.left || cell.bottom <= cell.top) return;
    FCellParams->Col = col;
    FCellParams->Row = row;
    TCanvas* canvas = Canvas();
    if (InState(csLoading)) {
        canvas->Brush()->SetColor(Color());
        canvas->FillRect(cell);
        return;
    }
    const bool raised = CellHas3DFrame(col, row, state);
    RECT rect = cell;
    if (raised) InflateRect(&rect, -1, -1);
    const TCellTypeGx type = GetCellType(col, row);
    if (!type.DataColumn && (state & Bit(gdFixed))) {
        DrawIndicatorCell(col, row, rect, state);
    } else if (type.DataColumn && type.LocalCol < FColumns->Count()) {
        TColumnGx* column = FColumns->ColumnAt(type.LocalCol);
        if (type.RowKind == crTitleGx)
            DrawTitleCell(column, type.LocalCol, rect, state, raised);
        else if (type.RowKind == crFilterGx)
            DrawSubTitleCell(col, row, rect, state);
        else if (type.RowKind == crFooterGx)
            DrawFooterCellAt(column, type.LocalCol, type.LocalRow - 1, rect, state);
        else
            DrawDataCell(column, col, row, rect, state);
    } else {
        canvas->Brush()->SetColor(Color());
        canvas->FillRect(rect);
    }
    if (raised && !UsesThemedLook()) {
        const bool pressed = type.RowKind == crTitleGx && FTitlePressed && FPressedTitleColumn == type.LocalCol;
        DrawCellFrame3D(canvas, cell, true, true, false, pressed);
    }
}

void TCustomDBGridGx::DrawIndicatorCell(Integer col, Integer row, RECT rect, TGridDrawState state) {
    TCanvas* canvas = Canvas();
    const TCellTypeGx type = GetCellType(col, row);
    TColor background = FixedColor();
    if (type.RowKind == crFillerGx && !HasOptionEx(gxxRaisedFrozen)) background = Color();
    bool selected = false;
    const bool dataRow = type.RowKind == crDataGx && RowHasRecord(type.LocalRow);
    if (FDataLink->Active()) {
        if (dataRow && HasOption(gxMultiSelect)) {
            TRecordPeekGx peek(this, type.LocalRow);
            selected = FSelection->IsDataCellSelected(-1, FDataLink->DataSet()->Bookmark()) ||
                       FSelectedRows->IndexOfMark(FDataLink->DataSet()->Bookmark()) >= 0;
        } else if (!dataRow) {
            selected = FSelection->Kind() == gxsAll;
        }
    }
    canvas->Font()->Assign(Font());
    if (selected) PickFixedCellColors(col, row, canvas->Font(), background, true);
    canvas->Brush()->SetColor(background);
    if (UsesThemedLook())
        ThemeServices().DrawElement(canvas->Handle(), {teHeader, kHeaderItem, selected ? 3 : 1}, rect);
    else
        canvas->FillRect(rect);
    if (!FDataLink->Active() || !dataRow) return;
    const bool current = IsCurrentRecordRow(type.LocalRow);
    if (!current && !selected) return;
    Integer image = -1;
    switch (FDataLink->DataSet()->State()) {
        case dsBrowse:
            if (current) image = selected ? 5 : FIncSearch ? 6 : 0;
            break;
        case dsEdit:
            image = current ? 1 : -1;
            break;
        case dsInsert:
            image = current ? 2 : -1;
            break;
        default:
            image = current ? 0 : -1;
            break;
    }
    if (current) FIndicatorRow = row;
    TCustomImageList* images = GridIndicatorImages();
    if (!images || image < 0) return;
    const Integer margin = CellHas3DFrame(col, row, state) ? 1 : 2;
    images->Draw(canvas, rect.right - images->Width() - margin, (rect.top + rect.bottom - images->Height()) / 2, image);
}

void TCustomDBGridGx::DrawTitleCell(TColumnGx* column, Integer dataCol, RECT rect, TGridDrawState state, bool raised) {
    TCanvas* canvas = Canvas();
    TColumnTitleGx* title = column->Title();
    const bool pressed = FTitlePressed && FPressedTitleColumn == dataCol;
    THeadTreeNode* leaf = nullptr;
    if (FUseMultiTitle)
        FTitleTree->ForEachNode([&](THeadTreeNode* node) {
            if (node->Column == column) leaf = node;
        });
    String caption = leaf ? leaf->Text : title->Caption();
    const RECT whole = rect;
    if (leaf) rect.top = std::max<Integer>(rect.top, rect.bottom - leaf->Height + 3);
    const bool hasImage = FTitleImages && title->ImageIndex() != -1;
    if (hasImage) caption.clear();
    canvas->Font()->Assign(title->Font());
    TColor background = title->Color();
    TSortMarkerGx marker = title->SortMarker();
    if (OnGetBtnParams && column->BoundField())
        OnGetBtnParams(this, column, canvas->Font(), background, marker, pressed);
    const Integer shift = pressed ? (FUseMultiTitle || FTitleHeight > 0 || FTitleLines > 0 ? 2 : 1) : 0;
    RECT textRect = rect;
    Integer indexWidth = 0;
    String indexText;
    if (marker != smNoneGx) {
        textRect.right -= 16;
        if (FSortMarkedColumns->Count() > 1 && title->SortIndex() > 0) {
            indexText = IntToStr(title->SortIndex());
            TScreenCanvas measure;
            measure.Font()->Assign(SortMarkerFont());
            indexWidth = measure.TextWidth(indexText);
            textRect.right -= indexWidth;
        }
        const Integer imageWidth = hasImage ? FTitleImages->Width() : 0;
        if (textRect.right < textRect.left + imageWidth) {
            textRect.right += 14 - indexWidth;
            marker = smNoneGx;
            if (textRect.right < textRect.left + imageWidth) {
                textRect.right += indexWidth + 2;
                indexText.clear();
            }
        }
    }
    const bool highlighted = IsCellInSelection(DataColToGridCol(dataCol), 0) &&
                             PickFixedCellColors(DataColToGridCol(dataCol), 0, canvas->Font(), background, true);
    canvas->Brush()->SetColor(background);
    const bool themed = UsesThemedLook();
    if (themed) {
        ThemeServices().DrawElement(canvas->Handle(), {teHeader, kHeaderItem, pressed ? 3 : 1}, whole);
    } else if (textRect.right < rect.right) {
        canvas->FillRect(RECT{textRect.right, rect.top, rect.right, rect.bottom});
    }
    const Integer margin = raised ? 1 : 2;
    RECT captionRect = textRect;
    OffsetRect(&captionRect, shift, shift);
    const bool vertical = title->Orientation() == tohVertical;
    const bool wrapped = FUseMultiTitle || FTitleHeight > 0 || FTitleLines > 0;
    if (vertical) {
        DrawCellTextVertical(canvas, captionRect, !themed, false, title->EndEllipsis(), wrapped ? 1 : 0,
                             wrapped && FUseMultiTitle ? taCenterGx : AlignCode(title->Alignment()), caption, margin,
                             margin);
    } else {
        DrawCellText(canvas, captionRect, !themed, false, 0, 0, title->EndEllipsis(), wrapped, wrapped ? 1 : 0,
                     FUseMultiTitle ? taCenterGx : AlignCode(title->Alignment()), caption, margin, margin);
    }
    if (hasImage)
        DrawImageClipped(FTitleImages, canvas, FUseMultiTitle ? taCenterGx : AlignCode(title->Alignment()), shift,
                         title->ImageIndex(), captionRect);
    if (marker != smNoneGx && SortMarkerImages()) {
        TCustomImageList* markers = SortMarkerImages();
        SortMarkerImages()->Draw(canvas, rect.right + shift - markers->Width() - indexWidth - 2,
                                 (rect.top + rect.bottom - markers->Height()) / 2 + shift, marker == smDownGx ? 0 : 1);
    }
    if (!indexText.empty()) {
        canvas->Font()->Assign(SortMarkerFont());
        if (highlighted) canvas->Font()->SetColor(clWhite);
        SetBkMode(canvas->Handle(), TRANSPARENT);
        canvas->TextOut(rect.right + shift - indexWidth - 2, rect.top + shift + 1, indexText);
        canvas->Font()->Assign(FTitleFont.get());
    }
    if (leaf && leaf->Parent != FTitleTree.get()) DrawTitleTreeNode(leaf->Parent, whole);
}

// The parents of a leaf, upwards: each spans its children; drawn once per paint.
void TCustomDBGridGx::DrawTitleTreeNode(THeadTreeNode* node, const RECT& leafRect) {
    if (!node || node == FTitleTree.get() || node->Drawn) return;
    node->Drawn = true;
    TColumnGx* first = nullptr;
    node->ForEachNode([&](THeadTreeNode* child) {
        if (!first && child->Column) first = child->Column;
    });
    if (!first) return;
    const RECT firstCell = CellRect(DataColToGridCol(first->Index()), 0);
    Integer bottom = leafRect.bottom;
    for (THeadTreeNode* child = node->Child; child;) {
        bottom = std::min<Integer>(bottom, leafRect.bottom - child->Height);
        child = child->Next == node->Child ? nullptr : child->Next;
    }
    Integer top = bottom - node->Height;
    const RECT rect{firstCell.left, std::max<Integer>(leafRect.top, top), firstCell.left + node->Width, bottom};
    TCanvas* canvas = Canvas();
    canvas->Font()->Assign(FTitleFont.get());
    canvas->Brush()->SetColor(FixedColor());
    if (UsesThemedLook())
        ThemeServices().DrawElement(canvas->Handle(), {teHeader, kHeaderItem, 1}, rect);
    else
        canvas->FillRect(rect);
    DrawCellText(canvas, rect, false, false, 0, 0, false, true, 1, taCenterGx, node->Text, 2, 2);
    if (HasOptionEx(gxxRaisedFixed) && !UsesThemedLook()) DrawCellFrame3D(canvas, rect, true, true, false, false);
    if (HasOption(gxRowLines)) {
        canvas->Brush()->SetColor(FFlat ? clGray : clBlack);
        canvas->FillRect(RECT{rect.left, rect.bottom - 1, rect.right, rect.bottom});
    }
    DrawTitleTreeNode(node->Parent, leafRect);
}

void TCustomDBGridGx::DrawSubTitleCell(Integer col, Integer row, RECT rect, TGridDrawState state) {
    TCanvas* canvas = Canvas();
    const TCellTypeGx type = GetCellType(col, row);
    const bool filterCell = type.RowKind == crFilterGx && type.DataColumn && ColumnHasFilterCell(type.LocalCol);
    if (!filterCell) {
        TColor background = type.DataColumn && type.LocalCol < FColumns->Count()
                                ? FColumns->ColumnAt(type.LocalCol)->Title()->Color()
                                : FixedColor();
        canvas->Font()->Assign(FTitleFont.get());
        PickFixedCellColors(col, row, canvas->Font(), background, IsCellInSelection(col, row));
        canvas->Brush()->SetColor(background);
        if (!UsesThemedLook()) canvas->FillRect(rect);
        return;
    }
    const Integer buttonWidth = (FFlat ? FlatButtonWidth() : GetSystemMetrics(SM_CXVSCROLL)) + (FFlat ? 1 : 0);
    RECT textRect = rect;
    textRect.right -= buttonWidth;
    canvas->Font()->Assign(Font());
    canvas->Font()->SetColor(clBlue);
    TColor background = LightenColorBy(FixedColor(), 8);
    PickFixedCellColors(col, row, canvas->Font(), background, IsCellInSelection(col, row));
    canvas->Brush()->SetColor(background);
    DrawCellText(canvas, textRect, true, false, 0, 0, false, false,
                 LayoutCode(FColumns->ColumnAt(type.LocalCol)->Layout()), taLeftGx, FilterTextOfColumn(type.LocalCol),
                 1, 1);
    RECT button{textRect.right, rect.top, rect.right, std::min<Integer>(rect.bottom, rect.top + FEditButtonHeight)};
    if (FFlat) {
        canvas->Brush()->SetColor(background);
        canvas->FillRect(RECT{button.left, button.top, button.left + 1, rect.bottom});
        ++button.left;
    }
    PaintEditButtonFace(canvas->Handle(), button, background, 0, true, false, FFlat, 0, bfDropDownGx);
    if (button.bottom < rect.bottom) {
        canvas->Brush()->SetColor(background);
        canvas->FillRect(RECT{button.left, button.bottom, rect.right, rect.bottom});
    }
}

void TCustomDBGridGx::DrawDataCell(TColumnGx* column, Integer gridCol, Integer row, RECT rect, TGridDrawState state) {
    TCanvas* canvas = Canvas();
    const TCellTypeGx type = GetCellType(gridCol, row);
    if (type.RowKind != crDataGx || !RowHasRecord(type.LocalRow)) {
        // The filler row and rows without a record: the column's colour, highlighted inside a selection.
        TColor background = column->Color();
        PickFixedCellColors(gridCol, row, canvas->Font(), background, IsCellInSelection(gridCol, row));
        canvas->Brush()->SetColor(background);
        canvas->FillRect(rect);
        return;
    }
    TRecordPeekGx peek(this, type.LocalRow);
    TColor background = column->Color();
    if (background == Color() && (FDataLink->DataSet()->IsSequenced() || (FSumList->Active() && FSumList->VirtualRecords()))) {
        const Integer recNo = FSumList->Active() ? FSumList->RecordNumber() : FDataLink->DataSet()->RecNo();
        background = recNo % 2 == 1 ? OddRowColor() : EvenRowColor();
    }
    RECT textRect = rect;
    const bool showsButtons = column->AlwaysShowEditButton();
    if (showsButtons) textRect.right -= column->EditButtonsWidth();
    TColCellParamsGx* params = FCellParams.get();
    params->Text = column->CellDisplayText();
    params->State = state;
    params->Font()->Assign(column->Font());
    params->Alignment = column->Alignment();
    params->Background = background;
    params->ImageIndex = column->CellImageIndex();
    params->CheckState = column->CheckBoxValueState();
    GetCellParams(column, params->Font(), params->Background, state);
    column->FireGetCellParams(false, params);
    const bool highlighted = PickDataCellColors(gridCol, row, params->Font(), params->Background, state);
    if (highlighted) params->State |= Bit(gdSelected);
    if (IsTreeColumn(column)) {
        const RECT area{textRect.left, rect.top, std::min<Integer>(textRect.right, textRect.left + TreeIndentWidth()),
                        rect.bottom};
        if (area.right > area.left) DrawTreeArea(canvas, area, highlighted && FStyle ? params->Background : column->Color());
        textRect.left = area.right;
    }
    bool duplicate = false;
    if (column->HideDuplicates() && type.LocalRow > 0 && !InCursorViewMode()) {
        const String text = params->Text;
        FDataLink->SetActiveRecord(type.LocalRow - 1);
        TColCellParamsGx previous;
        column->PrepareCellParams(&previous);
        GetCellParams(column, previous.Font(), previous.Background, state);
        column->FireGetCellParams(false, &previous);
        FDataLink->SetActiveRecord(type.LocalRow);
        if (previous.Text == text) {
            params->Text.clear();
            params->ImageIndex = -1;
            duplicate = true;
        }
    }
    canvas->Font()->Assign(params->Font());
    canvas->Brush()->SetColor(params->Background);
    const bool raised = CellHas3DFrame(gridCol, row, state);
    const Integer margin = raised ? 1 : 2;
    if (!FDefaultDrawing) canvas->FillRect(rect);  // the background stays the grid's; the rest is the program's
    if (FDefaultDrawing && textRect.right > textRect.left) {
        const TColumnCellKindGx kind = column->CellKind();
        if (kind == cckImage) {
            canvas->FillRect(textRect);
            DrawImageClipped(column->ImageList(), canvas, taCenterGx, 0, params->ImageIndex, textRect);
        } else if (kind == cckCheckBox) {
            canvas->FillRect(textRect);
            RECT box = PlaceCheckBoxRect(textRect, taCenter, clCenterGx);
            PaintEditButtonFace(canvas->Handle(), box, params->Background, params->CheckState, true, false, FFlat, 0,
                                bfCheckBoxGx);
        } else {
            RECT area = textRect;
            if (column->ImageList() && column->ShowImageAndText()) {
                const RECT imageBox{area.left, area.top, area.left + column->ImageList()->Width() + 4, area.bottom};
                canvas->Brush()->SetColor(column->Color());
                canvas->FillRect(imageBox);
                DrawImageClipped(column->ImageList(), canvas, taCenterGx, 0, params->ImageIndex, imageBox);
                area.left = imageBox.right + 1;
                canvas->Brush()->SetColor(params->Background);
            }
            DrawCellText(canvas, area, true, column->ReadsRightToLeft(), 0, 0, column->EndEllipsis(),
                         column->WordWrap() && FWordWrap, LayoutCode(column->Layout()), AlignCode(params->Alignment),
                         params->Text, margin - (FFlat ? 1 : 0), margin);
        }
        if (showsButtons) DrawEditButtonsOfColumn(column, textRect, rect, raised);
    }
    TField* field = column->BoundField();
    bool required = column->HighlightRequired() && IsCurrentRecordRow(type.LocalRow) && field &&
                    (FDataLink->DataSet()->State() == dsEdit || FDataLink->DataSet()->State() == dsInsert) &&
                    field->Required() && field->IsNull();
    if (column->OnCheckDrawRequiredState) column->OnCheckDrawRequiredState(column, params->Text, required);
    if (required) {
        canvas->Pen()->SetColor(RGBColor(255, 0, 0));
        DrawDottedLine(canvas, POINT{rect.left + 2, rect.bottom - 1}, rect.right - 3 - rect.left - 2, 0, true);
    }
    if (!FColumns->ColumnsKind() && OnDrawDataCell) OnDrawDataCell(this, rect, field, state);
    if (OnDrawColumnCell) OnDrawColumnCell(this, rect, column->Index(), column, state);
    if (FIncSearch && IsCurrentRecordRow(type.LocalRow) && gridCol == Col() &&
        (Focused() || HasOption(gxAlwaysShowSelection)) && FUpdateCounter == 0)
        DrawSearchText(column, textRect, margin, margin);
    if (duplicate && HasOption(gxRowLines)) {
        canvas->Brush()->SetColor(column->Color());
        canvas->FillRect(RECT{rect.left, rect.top - GridLineWidth(), rect.right, rect.top});
    }
}

void TCustomDBGridGx::DrawEditButtonsOfColumn(TColumnGx* column, RECT& textRect, const RECT& cell, bool raised) {
    TCanvas* canvas = Canvas();
    Integer x = textRect.right;
    const Integer style = TDBGridInplaceEdit::EditStyleForColumn(this, column);
    auto drawButton = [&](Integer width, TButtonFaceGx face) {
        RECT button{x, cell.top, x + width, std::min<Integer>(cell.bottom, cell.top + FEditButtonHeight)};
        if (raised) OffsetRect(&button, 1, -1);
        PaintEditButtonFace(canvas->Handle(), button, column->Color(), 0, true, false, FFlat, 0, face);
        if (button.bottom < cell.bottom) {
            canvas->Brush()->SetColor(column->Color());
            canvas->FillRect(RECT{button.left, button.bottom, button.right, cell.bottom});
        }
        x += width;
    };
    if (style != esSimpleGx) {
        const TButtonFaceGx face = style == esEllipsisGx ? bfEllipsisGx : style == esUpDownGx ? bfUpDownGx : bfDropDownGx;
        drawButton(FEditButtonWidth + (FFlat ? 1 : 0), face);
    }
    for (Integer i = 0; i < column->EditButtons()->Count(); ++i) {
        TEditButtonGx* button = column->EditButtons()->ButtonAt(i);
        if (!button->Visible()) continue;
        drawButton((button->Width() < 1 ? FEditButtonWidth : button->Width()) + (FFlat ? 1 : 0),
                   FaceOfButtonStyle(button->Style()));
    }
}

// The matched prefix on the search colours, over the start of the cell's text: the yellow box covers the
// prefix and nothing else, wherever the column's alignment puts the text.
void TCustomDBGridGx::DrawSearchText(TColumnGx* column, const RECT& rect, Integer margin, Integer verticalMargin) {
    TCanvas* canvas = Canvas();
    canvas->Font()->SetColor(kSearchTextGx);
    const Integer full = canvas->TextWidth(column->CellDisplayText());
    Integer left = rect.left + margin;
    if (column->Alignment() == taRightJustify) left = rect.right - full - 3;
    if (column->Alignment() == taCenter) left = rect.left + (rect.right - rect.left) / 2 - full / 2;
    const RECT box{std::max<Integer>(rect.left, left), rect.top,
                   std::min<Integer>(rect.right, left + canvas->TextWidth(FSearchText)), rect.bottom};
    if (box.right <= box.left) return;
    canvas->Brush()->SetColor(kSearchBackgroundGx);
    DrawCellText(canvas, box, true, false, 0, 0, false, false, LayoutCode(column->Layout()), taLeftGx, FSearchText,
                 verticalMargin, 0);
}

void TCustomDBGridGx::DrawFooterCellAt(TColumnGx* column,
                                       Integer dataCol,
                                       Integer footerRow,
                                       RECT rect,
                                       TGridDrawState state) {
    TCanvas* canvas = Canvas();
    TColumnFooterGx* footer = column->FooterForRow(footerRow);
    canvas->Font()->Assign(footer->Font());
    TColor background = footer->Color();
    if (FDefaultDrawing) {
        TAlignment alignment = footer->Alignment();
        String text = FooterCellText(footerRow, column);
        GetFooterParams(dataCol, footerRow, column, canvas->Font(), background, alignment, state, text);
        const Integer gridCol = DataColToGridCol(dataCol);
        const Integer gridRow = RowCount() - FFooterRowCount + footerRow;
        PickFixedCellColors(gridCol, gridRow, canvas->Font(), background, IsCellInSelection(gridCol, gridRow));
        canvas->Brush()->SetColor(background);
        const bool themedFace = UsesThemedLook() && HasOptionEx(gxxRaisedFooter);
        if (themedFace) ThemeServices().DrawElement(canvas->Handle(), {teHeader, kHeaderItem, 1}, rect);
        DrawCellText(canvas, rect, !(themedFace && background == clBtnFace), false, 0, 0, footer->EndEllipsis(),
                     footer->WordWrap() && FWordWrap, LayoutCode(column->Layout()), AlignCode(alignment), text, 1, 2);
    } else {
        canvas->Brush()->SetColor(background);
        canvas->FillRect(rect);
    }
    if (OnDrawFooterCell) OnDrawFooterCell(this, dataCol, footerRow, column, rect, state);
}
