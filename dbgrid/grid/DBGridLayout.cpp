// DBGridLayout.cpp - which columns exist and which are fixed, the heights of data, title and footer rows,
// the rows for the buffered records, auto-fit widths, and widths set by the user flowing back into the
// columns. InternalLayout runs at lock 1 of the layout lock; FitRowCount after every size or data change.
#include "dbgrid/grid/DBGridGx.h"

#include "dbgrid/editors/DBGridInplaceEdit.h"
#include "dbgrid/grid/GridDrawingGx.h"
#include "dbgrid/tools/ButtonFacesGx.h"
#include "dbgrid/tools/FinallyGx.h"
#include "dbgrid/tools/GridValues.h"
#include "platform/rtl/MathUtils.h"
#include "platform/ui/WinText.h"

namespace {

// Measuring runs on the window's canvas, or on a screen context while there is no window.
class TMeasureCanvas {
public:
    explicit TMeasureCanvas(TCustomDBGridGx* grid)
        : FCanvas(grid->HandleAllocated() ? grid->Canvas() : &FScreen) {}
    TCanvas* operator->() const { return FCanvas; }
    TCanvas* Get() const { return FCanvas; }

private:
    TScreenCanvas FScreen;
    TCanvas* FCanvas;
};

Integer TextHeightOf(TCanvas* canvas, TFont* font) {
    canvas->Font()->Assign(font);
    return canvas->TextHeight("Wg");
}

}  // namespace

// ---- column reconciliation

void TCustomDBGridGx::ReconcileColumns() {
    if (HandleAllocated()) DropPendingMessage(Handle(), WM_MOVEGRIPGX);
    // A generated column that stands behind a stored one: every generated column goes.
    bool sawGenerated = false, mixed = false;
    for (Integer i = 0; i < FColumns->Count(); ++i) {
        if (!FColumns->ColumnAt(i)->Stored())
            sawGenerated = true;
        else if (sawGenerated)
            mixed = true;
    }
    if (mixed)
        for (Integer i = FColumns->Count() - 1; i >= 0; --i)
            if (!FColumns->ColumnAt(i)->Stored()) FColumns->Delete(i);
    FIndicatorOffset = HasOption(gxIndicator) ? 1 : 0;
    FDataLink->ClearFieldMap();
    if (FDataLink->Active()) DefineFieldMap();
    if (FColumns->ColumnsKind()) {
        for (Integer i = 0; i < FColumns->Count(); ++i)
            FColumns->ColumnAt(i)->FField = nullptr;
        return;
    }
    if (FDataLink->Active() || !FDataLink->UsesDefaultFields()) {
        for (Integer i = FColumns->Count() - 1; i >= 0; --i) {
            TField* field = FColumns->ColumnAt(i)->FField;
            bool mapped = false;
            for (Integer m = 0; m < FDataLink->MappedCount() && field; ++m)
                mapped = mapped || FDataLink->MappedField(m) == field;
            if (!field || !mapped) FColumns->Delete(i);
        }
    } else {
        FColumns->Clear();
    }
    const Integer positions = std::max(1, FDataLink->MappedCount());
    for (Integer i = 0; i < positions; ++i) {
        TField* field = FDataLink->MappedField(i);
        TColumnGx* found = nullptr;
        for (Integer j = i; j < FColumns->Count() && !found; ++j)
            if (FColumns->ColumnAt(j)->FField == field) found = FColumns->ColumnAt(j);
        if (!found) {
            found = FColumns->AddGenerated();
            found->BindField(field);
        }
        found->SetIndex(i);
    }
}

// ---- the layout

void TCustomDBGridGx::InternalLayout() {
    if (InState(csLoading)) return;
    FLayoutRunning = true;
    TScopeExit done{[this] { FLayoutRunning = false; }};
    // A column hidden or frozen by now (a frozen one hidden before it) first gets the text typed into it written.
    if (TColumnGx* edited = FDataLink->EditedColumn(); edited && !CanBeCurrent(edited, FFrozenCols))
        WriteTypedTextOf(edited);
    const Integer currentID = FCurrentColumnID;
    ReconcileColumns();
    FVisibleColumns->Clear();
    for (Integer i = 0; i < FColumns->Count(); ++i)
        if (FColumns->ColumnAt(i)->Visible()) FVisibleColumns->Add(FColumns->ColumnAt(i));
    const Integer hidden = HiddenBesideFrozen(FFrozenCols);
    SetColCount(FColumns->Count() + FIndicatorOffset);
    const bool anyVisible = FVisibleColumns->Count() > 0;
    Integer fixed = FIndicatorOffset + hidden - (anyVisible ? 0 : 1);
    if (FDataLink->Active() || FColumns->ColumnsKind()) fixed += FFrozenCols;
    // Setting the fixed columns puts the current cell and the view at their start, even to the same count.
    fixed = std::clamp(fixed, 0, ColCount() - 1);
    if (fixed != FixedCols()) SetFixedCols(fixed);
    FFirstDataRow = TitleRowCount() + SubTitleRowCount();
    MeasureRows();
    ApplyColumnWidths();
    if (FAutoFitColWidths && !InState(csDesigning) && HandleAllocated()) AutoFitColumns();
    ComputeTitleRowHeight();
    ApplyColumnWidths();
    const Integer left = LeftCol();
    try {
        FitRowCount();
    } catch (...) {
        if (HasOption(gxRowSelect) && left < ColCount()) SetLeftCol(left);
        throw;
    }
    if (HasOption(gxRowSelect) && left < ColCount() && left >= FixedCols()) SetLeftCol(left);
    FollowCurrentColumn(currentID);
    NoteCurrentColumn();
    SyncCurrentRow();
    Invalidate();
    if (FSelection->Kind() == gxsColumns) FSelection->Columns()->Revalidate();
    PlaceFilterEditor(false);
}

Integer TCustomDBGridGx::HiddenBesideFrozen(Integer frozen) const {
    Integer hidden = 0;
    for (Integer i = 0; i < FColumns->Count() && i < frozen + hidden; ++i)
        if (!FColumns->ColumnAt(i)->Visible()) ++hidden;
    for (Integer i = frozen + hidden; i < FColumns->Count() && !FColumns->ColumnAt(i)->Visible(); ++i)
        ++hidden;
    return hidden;
}

bool TCustomDBGridGx::CanBeCurrent(const TColumnGx* column, Integer frozen) const {
    return column->Visible() && column->Index() >= frozen + HiddenBesideFrozen(frozen);
}

// Every move of the current cell passes here first: text typed into another column is written into its own
// field before the current cell leaves it, and a refusal raises with the current cell kept. A layout follows
// the current column itself and writes first what a column stops taking.
bool TCustomDBGridGx::SelectCell(Integer col, Integer) {
    const Integer dataCol = GridColToDataCol(col);
    TColumnGx* target = dataCol >= 0 && dataCol < FColumns->Count() ? FColumns->ColumnAt(dataCol) : nullptr;
    const TColumnGx* edited = FDataLink->EditedColumn();
    if (edited && edited != target && FLayoutLock == 0 && !FLayoutRunning) FDataLink->UpdateRecord();
    if (target) FCurrentColumnID = target->ID();
    return true;
}

void TCustomDBGridGx::NoteCurrentColumn() {
    const TColumnGx* column = CurrentColumn();
    FCurrentColumnID = column ? column->ID() : -1;
}

void TCustomDBGridGx::FollowCurrentColumn(Integer columnID) {
    const auto* column = static_cast<const TColumnGx*>(FColumns->FindItemID(columnID));
    if (!column || !column->Visible() || HasOption(gxRowSelect)) return;
    const Integer gridCol = DataColToGridCol(column->Index());
    if (gridCol >= FixedCols() && gridCol < ColCount() && gridCol != Col()) MoveColRow(gridCol, Row(), true, true);
}

// Row heights, the word-wrap flag and the edit-button height.
void TCustomDBGridGx::MeasureRows() {
    TMeasureCanvas canvas(this);
    canvas->Font()->Assign(Font());
    const Integer line = HasOption(gxRowLines) ? GridLineWidth() : 0;
    const Integer margin = (FFlat ? 1 : 3) + line;
    const Integer h = std::max(1, canvas->TextHeight("Wg"));
    TEXTMETRICW metrics{};
    GetTextMetricsW(canvas->Handle(), &metrics);
    const Integer titleHeight = RowHeights(0);
    Integer height = h + margin;
    if (FRowHeight > 0 || FRowLines > 0) height = FRowHeight + (metrics.tmExternalLeading + metrics.tmHeight) * FRowLines;
    if (HasOptionEx(gxxSnapRowHeight)) {
        const Integer f = height - margin;
        const Integer n = f / h, r = f % h;
        height = (r <= h / 2 && n > 0 ? n : n + 1) * h + margin;
        FRowLines = (height - margin) / h;
        FRowHeight = margin;
    }
    SetDefaultRowHeight(std::max(1, height));
    if (RowCount() > 0) SetRowHeights(0, titleHeight);
    FEditButtonWidth = FFlat ? FlatButtonWidth() : GetSystemMetrics(SM_CXVSCROLL);
    FEditButtonHeight = DefaultRowHeight() <= Integer(Round(FEditButtonWidth * 1.5))
                            ? DefaultRowHeight()
                            : StandardButtonHeight(FEditButtonWidth, FFlat);
    FWordWrap = metrics.tmHeight + metrics.tmInternalLeading + metrics.tmExternalLeading + FInterlineGap <
                DefaultRowHeight() - metrics.tmHeight;
    if (!HasOption(gxTitles) || FUseMultiTitle) return;
    Integer title = 0;
    for (Integer i = 0; i < FColumns->Count(); ++i)
        title = std::max(title, TextHeightOf(canvas.Get(), FColumns->ColumnAt(i)->Title()->Font()) + FInterlineGap);
    if (FColumns->Count() == 0) title = TextHeightOf(canvas.Get(), FTitleFont.get()) + FInterlineGap;
    SetRowHeights(0, title);
}

void TCustomDBGridGx::ComputeTitleRowHeight() {
    if (!HasOption(gxTitles)) return;
    if (FTitleHeight > 0 || FTitleLines > 0) {
        TMeasureCanvas canvas(this);
        TFont* tallest = FTitleFont.get();
        Integer best = -1;
        for (Integer i = 0; i < FColumns->Count(); ++i) {
            const Integer height = TextHeightOf(canvas.Get(), FColumns->ColumnAt(i)->Title()->Font());
            if (height > best) {
                best = height;
                tallest = FColumns->ColumnAt(i)->Title()->Font();
            }
        }
        canvas->Font()->Assign(tallest);
        TEXTMETRICW metrics{};
        GetTextMetricsW(canvas->Handle(), &metrics);
        SetRowHeights(0, FTitleLines * metrics.tmHeight + metrics.tmExternalLeading + FTitleHeight + 2 +
                             (HasOption(gxRowLines) ? 1 : 0));
    }
    if (!FUseMultiTitle) return;
    FTitleTree->FreeChildren();
    const Integer height = RowHeights(0);
    for (Integer i = 0; i < FColumns->Count(); ++i) {
        TColumnGx* column = FColumns->ColumnAt(i);
        const Integer width = column->Visible() ? column->Width() : HasOption(gxColLines) ? -1 : 0;
        THeadTreeNode* leaf = FTitleTree->AddChildNode(FTitleTree.get(), column->Title()->Caption(), width, height);
        leaf->Column = column;
        leaf->IndentWidth = column->Title()->SortMarker() != smNoneGx ? 16 : 0;
        leaf->VLineWidth = HasOption(gxColLines) ? 1 : 0;
    }
    GroupTitleLeaves(FTitleTree.get(), 20);
    SetRowHeights(0, std::max(1, MeasureTitleNode(FTitleTree.get()) - (HasOptionEx(gxxRaisedFixed) ? 1 : 3)));
}

Integer TCustomDBGridGx::MeasureTitleNode(THeadTreeNode* node) {
    TMeasureCanvas canvas(this);
    struct TChildHeights {
        THeadTreeNode* Node;
        Integer Subtree;
    };
    std::vector<TChildHeights> children;
    Integer tallest = 0;
    for (THeadTreeNode* child = node->Child; child;) {
        const Integer subtree = child->Child ? MeasureTitleNode(child) : 0;
        TFont* font = child->Column ? child->Column->Title()->Font() : FTitleFont.get();
        canvas->Font()->Assign(font);
        const String text = child->Text.empty() ? " " : child->Text;
        const Integer width = child->Width - child->IndentWidth - 4;
        Integer own = 0;
        if (child->Width > 0) {
            if (child->Column && child->Column->Title()->Orientation() == tohVertical) {
                own = DrawCellTextVertical(canvas.Get(), RECT{0, 0, 1, 1}, false, true, false, 0, 0, text, 0, 0) + 6;
            } else {
                RECT box{0, 0, std::max(1, width), 0};
                std::wstring wide = ToWin(text);
                DrawTextW(canvas->Handle(), wide.data(), Integer(wide.size()), &box, DT_CALCRECT | DT_WORDBREAK);
                own = box.bottom + FTitleTextMargin;
            }
        }
        tallest = std::max(tallest, subtree + own);
        children.push_back({child, subtree});
        child = child->Next == node->Child ? nullptr : child->Next;
    }
    for (const TChildHeights& entry : children)
        entry.Node->Height = tallest - entry.Subtree;
    node->Height = tallest;
    return tallest;
}

void TCustomDBGridGx::ApplyColumnWidths() {
    for (Integer i = 0; i < FColumns->Count() && DataColToGridCol(i) < ColCount(); ++i) {
        TColumnGx* column = FColumns->ColumnAt(i);
        const Integer width = column->Visible() ? column->Width() : HasOption(gxColLines) ? -1 : 0;
        if (ColWidths(DataColToGridCol(i)) != width) SetColWidths(DataColToGridCol(i), width);
    }
    if (HasOption(gxIndicator) && ColCount() > 0) SetColWidths(0, 11);
}

// Columns flagged AutoFitColWidth share what the others leave of the client width.
void TCustomDBGridGx::AutoFitColumns() {
    for (TColumnGx* column : FVisibleColumns->Items())
        column->SetOutOfWidthRange(false);
    Integer given = 0, space = 0;
    for (Integer pass = 0; pass < std::max(1, FVisibleColumns->Count()); ++pass) {
        RefreshVertScrollBar();
        Integer initial = 0, others = 0;
        for (TColumnGx* column : FVisibleColumns->Items()) {
            if (column->AutoFitColWidth() && !column->OutOfWidthRange())
                initial += column->InitialWidth();
            else
                others += column->Width();
        }
        space = std::max(0, std::max(FMinAutoFitWidth, Integer(ClientWidth())) - others);
        if (HasOption(gxIndicator)) space -= ColWidths(0);
        if (HasOption(gxColLines)) space -= FVisibleColumns->Count() + (HasOption(gxIndicator) ? 1 : 0);
        space = std::max(0, space);
        given = 0;
        bool clamped = false;
        for (TColumnGx* column : FVisibleColumns->Items()) {
            if (!column->AutoFitColWidth() || column->OutOfWidthRange()) continue;
            const Integer width = initial > 0 ? MulDiv(column->InitialWidth(), space, initial) : 0;
            const Integer clampedWidth = column->ClampWidth(width);
            column->SetWidth(clampedWidth);
            if (clampedWidth != width) {
                column->SetOutOfWidthRange(true);
                clamped = true;
            }
            given += clampedWidth;
        }
        if (!clamped) break;
        given = 0;
        for (TColumnGx* column : FVisibleColumns->Items())
            if (column->AutoFitColWidth() && !column->OutOfWidthRange()) given += column->Width();
    }
    if (given == space) return;
    for (Integer i = FVisibleColumns->Count() - 1; i >= 0; --i) {
        TColumnGx* column = FVisibleColumns->ColumnAt(i);
        if (!column->AutoFitColWidth() || column->OutOfWidthRange()) continue;
        column->SetWidth(std::max(0, column->Width() + space - given));
        break;
    }
}

void TCustomDBGridGx::FitRowCount() {
    if (!FDataLink) return;
    if (FFirstDataRow >= RowCount()) {
        if (Row() > FFirstDataRow) FocusCell(Col(), FFirstDataRow, true);
        SetRowCount(FFirstDataRow + 1);
    }
    // Setting the fixed rows resets the top row and the current cell, which the record-cursor view keeps.
    if (FixedRows() != std::min(FFirstDataRow, RowCount() - 1)) SetFixedRows(std::min(FFirstDataRow, RowCount() - 1));
    const Integer line = HasOption(gxRowLines) ? GridLineWidth() : 0;
    const Integer pitch = DefaultDataRowPitch();
    Integer fixedHeight = (HasOption(gxTitles) ? RowHeights(0) + line : 0) + pitch * SubTitleRowCount() +
                          pitch * FFooterRowCount + (FFooterRowCount > 0 ? line : 0);
    const Integer titleHeight = RowHeights(0);
    const Integer oldRows = RowCount();
    for (Integer row = 0; row < RowCount(); ++row)
        if (RowHeights(row) != DefaultRowHeight() && !(row == 0 && HasOption(gxTitles)))
            SetRowHeights(row, DefaultRowHeight());
    if (HasOption(gxTitles)) SetRowHeights(0, titleHeight);
    if (InCursorViewMode()) {
        UpdateCursorRowCount();
        return;
    }
    SetTopRow(std::min(FFirstDataRow, RowCount() - 1));
    const Integer client = ClientHeight();
    Integer rows = FFirstDataRow + 1;
    if (FDataLink->Active() && FDataLink->RecordCount() > 0 && HandleAllocated()) {
        FDataLink->SetBufferCount(std::max(1, (client - fixedHeight) / std::max(1, pitch)));
        const Integer records = FDataLink->RecordCount();
        rows = records + FFirstDataRow + (FFooterRowCount > 0 ? FFooterRowCount + 1 : 0);
        SetRowCount(rows);
        if (FFooterRowCount > 0)
            SetRowHeights(records + FFirstDataRow, std::max(0, client - fixedHeight - records * pitch));
        SyncCurrentRow();
    } else {
        if (HandleAllocated() && FFooterRowCount > 0) rows = FFirstDataRow + FFooterRowCount + 2;
        SetRowCount(rows);
        if (HandleAllocated() && FFooterRowCount > 0)
            SetRowHeights(FFirstDataRow + 1, std::max(0, client - fixedHeight - pitch));
    }
    if (RowCount() != oldRows) Invalidate();
}

void TCustomDBGridGx::ColWidthsChanged() {
    FSTFilter->Suspend();
    TScopeExit resume{[this] { FSTFilter->Resume(); }};
    if ((FDataLink->Active() || FColumns->ColumnsKind()) && TryBeginLayout()) {
        // The layout runs at the end, not while an exception leaves.
        bool laidOut = false;
        TScopeExit cancel{[&] {
            if (!laidOut) CancelLayout();
        }};
        TCustomGrid::ColWidthsChanged();
        for (Integer i = 0; i < FColumns->Count() && DataColToGridCol(i) < ColCount(); ++i) {
            TColumnGx* column = FColumns->ColumnAt(i);
            const Integer gridCol = DataColToGridCol(i);
            const Integer gridWidth = ColWidths(gridCol);
            if (gridWidth > 0) SetColWidths(gridCol, column->ClampWidth(gridWidth));
        }
        for (Integer i = 0; i < FColumns->Count() && DataColToGridCol(i) < ColCount(); ++i) {
            TColumnGx* column = FColumns->ColumnAt(i);
            if (!column->Visible()) continue;
            const Integer gridWidth = ColWidths(DataColToGridCol(i));
            if (!FAutoFitColWidths || InState(csDesigning)) {
                column->SetWidth(gridWidth);
                continue;
            }
            const Integer width = column->Width();
            if (gridWidth == width) continue;
            if (HasOptionEx(gxxResizeFollowing)) {
                ResizeFollowingColumns(i, width, gridWidth);
            } else if (column->AutoFitColWidth() && width > 0) {
                const Integer oldInitial = column->InitialWidth();
                column->SetInitialWidth(MulDiv(oldInitial, gridWidth, width));
                for (Integer j = i + 1; j < FColumns->Count(); ++j)
                    if (FColumns->ColumnAt(j)->Visible()) {
                        TColumnGx* next = FColumns->ColumnAt(j);
                        next->SetInitialWidth(std::max(0, next->InitialWidth() + oldInitial - column->InitialWidth()));
                        break;
                    }
            } else {
                column->SetWidth(gridWidth);
            }
        }
        laidOut = true;
        FinishLayoutChange();
    } else {
        TCustomGrid::ColWidthsChanged();
    }
    RefreshEditor();
    if (OnColWidthsChanged) OnColWidthsChanged(this);
    RefreshHorzScrollBar();
    PlaceFilterEditor(false);
}

void TCustomDBGridGx::ResizeFollowingColumns(Integer dataCol, Integer oldWidth, Integer newWidth) {
    TColumnGx* column = FColumns->ColumnAt(dataCol);
    if (column->AutoFitColWidth())
        column->SetInitialWidth(MulDiv(column->InitialWidth(), newWidth, std::max(1, oldWidth)));
    else
        column->SetWidth(newWidth);
    Integer rest = 0;
    for (Integer j = dataCol + 1; j < FColumns->Count(); ++j)
        if (FColumns->ColumnAt(j)->Visible() && FColumns->ColumnAt(j)->AutoFitColWidth())
            rest += FColumns->ColumnAt(j)->Width();
    if (rest <= 0) return;
    for (Integer j = dataCol + 1; j < FColumns->Count(); ++j) {
        TColumnGx* next = FColumns->ColumnAt(j);
        if (next->Visible() && next->AutoFitColWidth())
            next->SetInitialWidth(std::max(1, MulDiv(next->InitialWidth(), rest + oldWidth - newWidth, rest)));
    }
}

void TCustomDBGridGx::RowHeightsChanged() {
    if (FUserRowSize) {
        FUserRowSize = false;
        const Integer first = HasOption(gxTitles) ? FFirstDataRow : 0;
        const Integer last = RowCount() - (FFooterRowCount > 0 ? FFooterRowCount + 1 : 0);
        for (Integer row = first; row < last; ++row)
            if (RowHeights(row) != DefaultRowHeight()) {
                FRowLines = 0;
                SetRowHeight(RowHeights(row));
                RefreshVertScrollBar();
                break;
            }
    }
    TCustomGrid::RowHeightsChanged();
}

void TCustomDBGridGx::SetAutoFitColWidths(bool value) {
    if (value == FAutoFitColWidths) return;
    FAutoFitColWidths = value;
    if (InState(csDesigning)) return;
    if (value) {
        if (!InState(csLoading))
            for (Integer i = 0; i < FColumns->Count(); ++i)
                FColumns->ColumnAt(i)->SetInitialWidth(FColumns->ColumnAt(i)->Width());
        RemakeWindow([this] { SetScrollBars(ssNone); });
    } else {
        FColumns->BeginUpdate();
        for (Integer i = 0; i < FColumns->Count(); ++i)
            FColumns->ColumnAt(i)->SetWidth(FColumns->ColumnAt(i)->InitialWidth());
        FColumns->EndUpdate();
        RemakeWindow([this] { SetScrollBars(ssHorizontal); });
    }
    LayoutChanged();
}

void TCustomDBGridGx::OptimizeColumnWidths(const TColumnsGxList& columns) {
    if (!FDataLink->Active() || columns.Count() == 0) return;
    TMeasureCanvas canvas(this);
    std::vector<Integer> widths;
    for (TColumnGx* column : columns.Items()) {
        const Integer markerWidth = column->Title()->SortMarkerWidth();
        Integer width = markerWidth >= 3 ? markerWidth + 2 : 4;
        if (FTitleImages && column->Title()->ImageIndex() != -1) {
            width += FTitleImages->Width();
        } else {
            canvas->Font()->Assign(column->Title()->Font());
            Integer height = 0, textWidth = 0;
            MeasureHintText(0, canvas.Get(), 2, height, textWidth, FUseMultiTitle, RECT{0, 0, 10000, RowHeights(0)},
                            column->Title()->Caption(), 0);
            width += textWidth;
        }
        widths.push_back(width);
    }
    TDataSet* dataSet = FDataLink->DataSet();
    SettleRecordGx(dataSet);
    dataSet->DisableControls();
    {
        TScopeExit enable{[this, dataSet] {
            RecallRecordPosition();
            dataSet->EnableControls();
        }};
        RememberRecordPosition();
        for (dataSet->First(); !dataSet->Eof(); dataSet->Next()) {
            for (size_t i = 0; i < columns.Items().size(); ++i) {
                TColumnGx* column = columns.Items()[i];
                Integer width = 4 + (column->AlwaysShowEditButton() ? column->EditButtonsWidth() : 0);
                if (IsTreeColumn(column)) width += TreeIndentWidth();
                const TColumnCellKindGx kind = column->CellKind();
                if (kind == cckImage && column->ImageList()) {
                    width += column->ImageList()->Width();
                } else if (kind == cckCheckBox) {
                    width += DefaultCheckBoxWidth();
                } else {
                    column->PrepareCellParams(FCellParams.get());
                    FCellParams->Row = 0;
                    GetCellParams(column, FCellParams->Font(), FCellParams->Background, 0);
                    column->FireGetCellParams(false, FCellParams.get());
                    canvas->Font()->Assign(FCellParams->Font());
                    Integer height = 0, textWidth = 0;
                    MeasureHintText(0, canvas.Get(), 0, height, textWidth, column->WordWrap() && FWordWrap,
                                    RECT{0, 0, 10000, DefaultRowHeight()}, FCellParams->Text, 0);
                    width += textWidth;
                }
                widths[i] = std::max(widths[i], width);
            }
            if (dataSet->IsSequenced() && dataSet->RecNo() >= dataSet->RecordCount()) break;
        }
    }
    const bool locked = !FAutoFitColWidths && TryBeginLayout();
    for (size_t i = 0; i < columns.Items().size(); ++i) {
        TColumnGx* column = columns.Items()[i];
        for (Integer row = 0; row < FFooterRowCount; ++row) {
            TColumnFooterGx* footer = column->FooterForRow(row);
            String text = FooterCellText(row, column);
            TColor background = footer->Color();
            TAlignment alignment = footer->Alignment();
            GetFooterParams(column->Index(), row, column, footer->Font(), background, alignment, 0, text);
            canvas->Font()->Assign(footer->Font());
            widths[i] = std::max(widths[i], canvas->TextWidth(text) + 5);
        }
        column->SetWidth(widths[i]);
    }
    if (locked) FinishLayoutChange();
}

void TCustomDBGridGx::WMSize(TMessage& message) {
    TCustomGrid::WMSize(message);
    if (FUpdateCounter > 0) {
        FSizePending = true;
    } else if (!FAutoFitColWidths || InState(csDesigning)) {
        ApplyPendingSize();
    } else {
        LayoutChanged();
        RefreshEditor();
    }
    RefreshHorzScrollBar();
}

void TCustomDBGridGx::ApplyPendingSize() {
    FSizePending = false;
    FitRowCount();
    RefreshVertScrollBar();
    PlaceFilterEditor(false);
}

// ---- measuring helpers

bool MeasureHintText(Cardinal bidiFlags, TCanvas* canvas, Integer rightIndent, Integer& height, Integer& width,
                     bool wordWrap, const RECT& cell, const String& text, Integer lineGap) {
    const Integer available = std::max<Integer>(1, cell.right - cell.left - rightIndent - 2);
    RECT box{0, 0, available, 0};
    UINT format = DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS | bidiFlags;
    format |= wordWrap ? DT_WORDBREAK : DT_SINGLELINE;
    std::wstring wide = ToWin(text);
    DrawTextW(canvas->Handle(), wide.data(), Integer(wide.size()), &box, format);
    width = box.right - box.left;
    height = box.bottom - box.top;
    return width > available || height > cell.bottom - cell.top - lineGap + 1;
}

Integer TextWidthOf(TCanvas* canvas, const String& text) {
    RECT box{0, 0, 0, 0};
    std::wstring wide = ToWin(text);
    DrawTextW(canvas->Handle(), wide.data(), Integer(wide.size()), &box, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    return box.right - box.left;
}
