// DBGridGx.cpp - the grid's settings, options, layout lock, coordinates, record position and the relays
// of its events.
#include "dbgrid/grid/DBGridGx.h"

#include "dbgrid/editors/DBGridInplaceEdit.h"
#include "dbgrid/tools/DbGridConsts.h"
#include "dbgrid/tools/FinallyGx.h"
#include "platform/rtl/SysUtils.h"

TShowFindDialogProcGx ShowFindDialogHookGx = nullptr;

// ---- free helpers

void ThrowGridError(const String& message) { throw EInvalidGridOperation(message); }

TGridRect MakeGridRect(Integer left, Integer top, Integer right, Integer bottom) {
    return TGridRect{left, top, right, bottom};
}

bool CellInsideGridRect(Integer col, Integer row, const TGridRect& rect) {
    return col >= rect.Left && col <= rect.Right && row >= rect.Top && row <= rect.Bottom;
}

void DropPendingMessage(HWND window, UINT message) {
    MSG msg;
    if (!PeekMessageW(&msg, window, message, message, PM_REMOVE)) return;
    if (msg.message == WM_QUIT) PostQuitMessage(Integer(msg.wParam));
}

bool AllFieldsEditable(const std::vector<TField*>& fields) {
    for (const TField* field : fields)
        if (!field->CanModify()) return false;
    return true;
}

// ---- settings

void TCustomDBGridGx::SetOptions(TGridGxOptions value) {
    if (value == FOptions) return;
    ApplyOptions(value);
}

void TCustomDBGridGx::ApplyOptions(TGridGxOptions value) {
    if (value & Bit(gxRowSelect)) value &= ~(Bit(gxEditing) | Bit(gxAlwaysShowEditor));
    if (!(value & Bit(gxEditing))) WriteTypedTextOf(nullptr);
    TGridOptions base = 0;
    if (FUserRowSize) base |= Bit(goRowSizing);
    if (value & Bit(gxColLines)) base |= Bit(goFixedVertLine) | Bit(goVertLine);
    if (value & Bit(gxRowLines)) base |= Bit(goFixedHorzLine) | Bit(goHorzLine);
    if (value & Bit(gxColumnResize)) base |= Bit(goColSizing) | Bit(goColMoving);
    if (value & Bit(gxTabs)) base |= Bit(goTabs);
    if (value & Bit(gxRowSelect)) base |= Bit(goRowSelect);
    if (value & Bit(gxEditing)) base |= Bit(goEditing);
    if (value & Bit(gxAlwaysShowEditor)) base |= Bit(goAlwaysShowEditor);
    TCustomGrid::SetOptions(base);
    if ((FOptions & Bit(gxMultiSelect)) && !(value & Bit(gxMultiSelect))) DropSelection();
    const TGridGxOptions changed = FOptions ^ value;
    FOptions = value;
    if (changed & 0x036F) LayoutChanged();
    if (IsEditorShown()) RefreshEditor();
}

void TCustomDBGridGx::SetOptionsEx(TGridGxOptionsEx value) {
    if (value == FOptionsEx) return;
    if ((FOptionsEx & Bit(gxxMultiSortMarking)) && !(value & Bit(gxxMultiSortMarking)))
        for (Integer i = FSortMarkedColumns->Count() - 1; i >= 1; --i)
            FSortMarkedColumns->ColumnAt(i)->Title()->SetSortMarker(smNoneGx);
    FOptionsEx = value;
    LayoutChanged();
}

void TCustomDBGridGx::SetFlat(bool value) {
    if (value == FFlat) return;
    FFlat = value;
    FInterlineGap = value ? 2 : 4;
    if (HandleAllocated()) RemakeWindow([this] { RecreateWnd(); });
    LayoutChanged();
}

void TCustomDBGridGx::SetAllowMemoEditing(bool value) {
    FAllowMemoEditing = value;
    Invalidate();
}

void TCustomDBGridGx::SetFooterColor(TColor value) {
    if (!InState(csLoading)) SetParentColor(false);
    FFooterColor = value;
    if (FFooterRowCount > 0) Invalidate();
}

void TCustomDBGridGx::SetFooterRowCount(Integer value) {
    value = std::max(0, value);
    if (value == FFooterRowCount) return;
    FFooterRowCount = value;
    LayoutChanged();
}

void TCustomDBGridGx::SetFrozenCols(Integer value) {
    value = std::max(0, value);
    if (value == FFrozenCols) return;
    if (TColumnGx* edited = FDataLink->EditedColumn(); edited && !CanBeCurrent(edited, value))
        WriteTypedTextOf(edited);
    FFrozenCols = value;
    LayoutChanged();
}

void TCustomDBGridGx::SetTitleImages(TCustomImageList* value) {
    if (FTitleImages) FTitleImages->UnRegisterChanges(FTitleImagesLink.get());
    FTitleImages = value;
    if (value) {
        value->RegisterChanges(FTitleImagesLink.get());
        value->FreeNotification(this);
    }
    LayoutChanged();
}

void TCustomDBGridGx::TitleImagesChanged(TObject*) { Invalidate(); }

void TCustomDBGridGx::SetTitleHeight(Integer value) {
    FTitleHeight = std::max(0, value);
    LayoutChanged();
}

void TCustomDBGridGx::SetTitleLines(Integer value) {
    FTitleLines = std::max(0, value);
    LayoutChanged();
}

void TCustomDBGridGx::SetTitleTextMargin(Integer value) {
    FTitleTextMargin = value;
    LayoutChanged();
}

void TCustomDBGridGx::SetUseMultiTitle(bool value) {
    FUseMultiTitle = value;
    LayoutChanged();
}

void TCustomDBGridGx::SetRowHeight(Integer value) {
    FRowHeight = std::max(0, value);
    LayoutChanged();
}

void TCustomDBGridGx::SetRowLines(Integer value) {
    FRowLines = std::max(0, value);
    LayoutChanged();
}

void TCustomDBGridGx::SetMinAutoFitWidth(Integer value) {
    FMinAutoFitWidth = value;
    LayoutChanged();
}

void TCustomDBGridGx::SetEvenRowColor(TColor value) {
    FEvenRowColor = value;
    FEvenRowColorAssigned = true;
    Invalidate();
}

void TCustomDBGridGx::SetOddRowColor(TColor value) {
    FOddRowColor = value;
    FOddRowColorAssigned = true;
    Invalidate();
}

void TCustomDBGridGx::SetStyle(TDBGridGxStyle* value) {
    if (FStyle) FStyle->RemoveGrid(this);
    if (!value) value = DefaultGridStyle();
    FStyle = value;
    if (FStyle) FStyle->AddGrid(this);
    if (!InState(csDestroying)) Invalidate();
}

void TCustomDBGridGx::StyleChanged(TObject*) { Invalidate(); }

void TCustomDBGridGx::TitleFontChanged(TObject*) {
    if (!FUpdatingParentFont && !InState(csLoading)) SetParentFont(false);
    if (HasOption(gxTitles)) LayoutChanged();
}

void TCustomDBGridGx::FooterFontChanged(TObject*) {
    if (!FUpdatingParentFont && !InState(csLoading)) SetParentFont(false);
    if (FFooterRowCount > 0) LayoutChanged();
}

TDataSource* TCustomDBGridGx::DataSource() const { return FDataLink->DataSource(); }

void TCustomDBGridGx::SetDataSource(TDataSource* value) {
    if (value != DataSource()) WriteTypedTextOf(nullptr);
    AttachDataSource(value);
}

void TCustomDBGridGx::SetColumns(TDBGridColumnsGx* value) { FColumns->Assign(value); }

void TCustomDBGridGx::SetParent(TWinControl* parent) {
    if (parent == Parent()) return;
    RemakeWindow([&] { TCustomGrid::SetParent(parent); });
}

TDBGridInplaceEdit* TCustomDBGridGx::GridEditor() const { return static_cast<TDBGridInplaceEdit*>(InplaceEditor()); }

// ---- coordinates

TColumnGx* TCustomDBGridGx::CurrentColumn() const {
    const Integer dataCol = CurrentDataColumn();
    return dataCol >= 0 && dataCol < FColumns->Count() ? FColumns->ColumnAt(dataCol) : nullptr;
}

TField* TCustomDBGridGx::CurrentColumnField() const {
    TColumnGx* column = CurrentColumn();
    return column ? column->BoundField() : nullptr;
}

Integer TCustomDBGridGx::TitleRowCount() const { return HasOption(gxTitles) ? 1 : 0; }

Integer TCustomDBGridGx::SubTitleRowCount() const { return FSTFilter && FSTFilter->Visible() ? 1 : 0; }

Integer TCustomDBGridGx::DataRowCount() const {
    const Integer rows = RowCount() - FFirstDataRow - (FFooterRowCount > 0 ? FFooterRowCount + 1 : 0);
    return std::max(0, rows);
}

Integer TCustomDBGridGx::VisibleDataRowCount() {
    const Integer visible = VisibleRowCount();
    if (FFooterRowCount == 0) return visible;
    return std::max(1, visible - FFooterRowCount - 1);
}

TGridRect TCustomDBGridGx::DataCellRange() const {
    const Integer last = FFooterRowCount > 0 ? RowCount() - FFooterRowCount - 2 : RowCount() - 1;
    return MakeGridRect(FIndicatorOffset, FFirstDataRow, ColCount() - 1, last);
}

RECT TCustomDBGridGx::DataAreaRect() {
    const TGridRect range = DataCellRange();
    return BoxRect(range.Left, range.Top, range.Right, range.Bottom);
}

Integer TCustomDBGridGx::DefaultDataRowPitch() const {
    return DefaultRowHeight() + (HasOption(gxRowLines) ? GridLineWidth() : 0);
}

TCellTypeGx TCustomDBGridGx::GetCellType(Integer col, Integer row) const {
    TCellTypeGx type{col >= FIndicatorOffset, crTitleGx, GridColToDataCol(col), row};
    const Integer titles = TitleRowCount();
    if (row < titles) return type;
    if (row < FFirstDataRow) {
        type.RowKind = crFilterGx;
        type.LocalRow = row - titles;
        return type;
    }
    const Integer dataEnd = FFooterRowCount > 0 ? RowCount() - FFooterRowCount - 1 : RowCount();
    if (row < dataEnd) {
        type.RowKind = crDataGx;
        type.LocalRow = row - FFirstDataRow;
        return type;
    }
    if (FFooterRowCount > 0 && row == dataEnd) {
        type.RowKind = crFillerGx;
        type.LocalRow = 0;
        return type;
    }
    if (FFooterRowCount > 0 && row < RowCount()) {
        type.RowKind = crFooterGx;
        type.LocalRow = row - dataEnd;
        return type;
    }
    ThrowGridError(LoadResString(SCellTypeErrorGx));
}

// ---- layout lock

void TCustomDBGridGx::LeaveLayoutCounter() {
    if (FUpdateCounter > 0) --FUpdateCounter;
}

// The editor hides while the grid is laid out; it shows again afterwards as it was, typed text and caret with it.
void TCustomDBGridGx::BeginLayout() {
    EnterLayoutCounter();
    if (FLayoutLock == 0) {
        FLayoutEditorView = CaptureEditorView();
        FColumns->BeginUpdate();
    }
    ++FLayoutLock;
}

void TCustomDBGridGx::FinishLayoutChange() {
    if (FLayoutLock == 0) return;
    {
        TScopeExit finish{[this] {
            if (FLayoutLock == 1) FColumns->EndUpdate();
            --FLayoutLock;
            LeaveLayoutCounter();
        }};
        if (FLayoutLock == 1) InternalLayout();
    }
    if (FLayoutLock == 0) RestoreEditorView(FLayoutEditorView);
}

void TCustomDBGridGx::CancelLayout() {
    if (FLayoutLock == 0) return;
    if (FLayoutLock == 1) FColumns->EndUpdate();
    --FLayoutLock;
    LeaveLayoutCounter();
    if (FLayoutLock == 0) RestoreEditorView(FLayoutEditorView);
}

bool TCustomDBGridGx::TryBeginLayout() {
    if (FLayoutLock != 0 || FUpdateCounter != 0) return false;
    BeginLayout();
    return true;
}

void TCustomDBGridGx::LayoutChanged() {
    if (TryBeginLayout()) FinishLayoutChange();
}

void TCustomDBGridGx::DeferLayout() {
    if (HandleAllocated()) {
        MSG msg;
        if (!PeekMessageW(&msg, Handle(), WM_MOVEGRIPGX, WM_MOVEGRIPGX, PM_NOREMOVE))
            PostMessageW(Handle(), WM_MOVEGRIPGX, 0, 0);
    }
    CancelLayout();
    LeaveLayoutCounter();
}

void TCustomDBGridGx::WMMoveGrip(TMessage&) {
    if (TryBeginLayout())
        FinishLayoutChange();
    else
        DeferLayout();
}

// ---- record position

void TCustomDBGridGx::RememberRecordPosition() {
    TGridDataLinkGx* link = FDataLink.get();
    if (!link->Active()) return;
    const Integer count = link->RecordCount();
    FRememberedOffset = link->ActiveRecord() + (count + 1) % 2 - count / 2;
    TDataSet* dataSet = link->DataSet();
    dataSet->MoveBy(-FRememberedOffset);
    FRememberedBookmark = dataSet->Bookmark();
    dataSet->MoveBy(FRememberedOffset);
}

void TCustomDBGridGx::RecallRecordPosition() {
    TDataSet* dataSet = FDataLink->DataSet();
    if (!dataSet || !FRememberedBookmark || !dataSet->BookmarkValid(FRememberedBookmark)) return;
    dataSet->GotoBookmark(FRememberedBookmark);
    dataSet->MoveBy(FRememberedOffset);
}

void TCustomDBGridGx::ListDataSetFields(std::vector<TField*>& fields) {
    TDataSet* dataSet = FDataLink->DataSet();
    if (!dataSet) return;
    for (Integer i = 0; i < dataSet->FieldCount(); ++i)
        fields.push_back(dataSet->Fields()[i]);
}

void TCustomDBGridGx::AttachDataSource(TDataSource* value) {
    if (value == FDataLink->DataSource()) return;
    DropSelection();
    FDataLink->SetDataSource(value);
    if (value) value->FreeNotification(this);
    LinkActiveChanged(FDataLink->Active());
    FSumList->AttachDataSet(value ? value->DataSet() : nullptr);
}

// ---- relays

void TCustomDBGridGx::ColEnter() {
    ActivateColumnIme();
    if (OnColEnter) OnColEnter(this);
}

void TCustomDBGridGx::ColExit() {
    if (OnColExit) OnColExit(this);
}

void TCustomDBGridGx::TitleClick(TColumnGx* column) {
    if (OnTitleClick) OnTitleClick(column);
}

void TCustomDBGridGx::TitleBtnClick(Integer dataCol, TColumnGx* column) {
    if (OnTitleBtnClick) OnTitleBtnClick(this, dataCol, column);
}

bool TCustomDBGridGx::CheckTitleButton(Integer dataCol) {
    if (dataCol < 0 || dataCol >= FColumns->Count()) return false;
    bool enabled = true;
    if (OnCheckButton) OnCheckButton(this, dataCol, FColumns->ColumnAt(dataCol), enabled);
    return enabled;
}

void TCustomDBGridGx::CellClick(TColumnGx* column) {
    if (OnCellClick) OnCellClick(column);
}

void TCustomDBGridGx::GetCellParams(TColumnGx* column, TFont* font, TColor& background, TGridDrawState state) {
    if (OnGetCellParams) OnGetCellParams(this, column, font, background, state);
}

void TCustomDBGridGx::GetFooterParams(Integer dataCol, Integer row, TColumnGx* column, TFont* font,
                                      TColor& background, TAlignment& alignment, TGridDrawState state,
                                      String& text) {
    if (OnGetFooterParams) OnGetFooterParams(this, dataCol, row, column, font, background, alignment, state, text);
}

void TCustomDBGridGx::SelectionChanged() {
    if (OnSelectionChanged) OnSelectionChanged(this);
}

void TCustomDBGridGx::EditButtonClick() {
    if (OnEditButtonClick) OnEditButtonClick(this);
}

void TCustomDBGridGx::SortMarkingChanged() {
    if (!HasOptionEx(gxxAutoSortMarking)) return;
    if (OnSortMarkingChanged)
        OnSortMarkingChanged(this);
    else
        ApplySortMarkers();
}

void TCustomDBGridGx::ApplySortMarkers() {
    if (GridDataService()) GridDataService()->SortGrid(this);
}

void TCustomDBGridGx::RebuildSortMarkedColumns() {
    Integer largest = 0;
    for (Integer i = 0; i < FColumns->Count(); ++i)
        largest = std::max(largest, FColumns->ColumnAt(i)->Title()->SortIndex());
    FSortMarkedColumns->Clear();
    FSortMarkedColumns->SetCount(largest);
    for (Integer i = 0; i < FColumns->Count(); ++i) {
        const Integer index = FColumns->ColumnAt(i)->Title()->SortIndex();
        if (index > 0) FSortMarkedColumns->SetColumnAt(index - 1, FColumns->ColumnAt(i));
    }
    auto& items = FSortMarkedColumns->Items();
    items.erase(std::remove(items.begin(), items.end(), nullptr), items.end());
}

// ---- repainting

void TCustomDBGridGx::InvalidateCellAndLine(Integer col, Integer row) {
    if (!HandleAllocated()) return;
    RECT rect = CellRect(col, row);
    if (HasOption(gxRowLines)) rect.top -= GridLineWidth();
    ::InvalidateRect(Handle(), &rect, FALSE);
}

void TCustomDBGridGx::InvalidateGridRow(Integer row) {
    for (Integer col = 0; col < ColCount(); ++col)
        InvalidateCellAndLine(col, row);
}

void TCustomDBGridGx::InvalidateColumnArea(Integer gridCol) {
    if (!HandleAllocated() || gridCol < 0 || gridCol >= ColCount()) return;
    RECT rect = BoxRect(gridCol, 0, gridCol, std::min(RowCount() - 1, TopRow() + VisibleRowCount()));
    ::InvalidateRect(Handle(), &rect, FALSE);
}

void TCustomDBGridGx::InvalidateFooter() {
    if (!HandleAllocated() || FFooterRowCount == 0) return;
    RECT rect = BoxRect(0, RowCount() - FFooterRowCount, ColCount() - 1, RowCount() - 1);
    ::InvalidateRect(Handle(), &rect, FALSE);
}

void TCustomDBGridGx::InvalidateIndicator() {
    if (HasOption(gxIndicator) && FIndicatorRow >= 0) InvalidateCell(0, FIndicatorRow);
    if (HasOption(gxIndicator)) InvalidateCell(0, Row());
}

void TCustomDBGridGx::InvalidateGridRect(const TGridRect& rect) {
    if (!HandleAllocated() || rect.Left < 0) return;
    RECT box = BoxRect(rect.Left, rect.Top, rect.Right, rect.Bottom);
    ::InvalidateRect(Handle(), &box, FALSE);
}
