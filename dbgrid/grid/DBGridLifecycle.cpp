// DBGridLifecycle.cpp - the grid from construction to destruction: the order it builds its parts in,
// window creation, loading and streaming of its columns, removed components, scaling, and its reactions
// to the data link (activation, field map, scrolling of the record pointer, data-set and field changes).
#include "dbgrid/grid/DBGridGx.h"

#include <utility>
#include <vector>

#include "dbgrid/editors/DBGridInplaceEdit.h"
#include "dbgrid/editors/InplaceFilterEditGx.h"
#include "dbgrid/grid/GridDrawingGx.h"
#include "dbgrid/tools/ButtonFacesGx.h"
#include "dbgrid/tools/FinallyGx.h"
#include "dbgrid/tools/GridValues.h"
#include "platform/rtl/MathUtils.h"
#include "platform/rtl/Reader.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Writer.h"

HX_CLASS_IMPL(TCustomDBGridGx)

const TMessageMap& TCustomDBGridGx::StaticMessageMap() {
    static const TMessageMap map(
        &TCustomGrid::StaticMessageMap(),
        {HX_ON(WM_MOVEGRIPGX, TCustomDBGridGx, WMMoveGrip), HX_ON(WM_SIZE, TCustomDBGridGx, WMSize),
         HX_ON(WM_SETFOCUS, TCustomDBGridGx, WMSetFocus), HX_ON(WM_KILLFOCUS, TCustomDBGridGx, WMKillFocus),
         HX_ON(WM_IME_STARTCOMPOSITION, TCustomDBGridGx, WMIMEStartComposition),
         HX_ON(WM_GETDLGCODE, TCustomDBGridGx, WMGetDlgCode), HX_ON(WM_ERASEBKGND, TCustomDBGridGx, WMEraseBkgnd),
         HX_ON(WM_CHAR, TCustomDBGridGx, WMChar), HX_ON(WM_VSCROLL, TCustomDBGridGx, WMVScroll),
         HX_ON(WM_HSCROLL, TCustomDBGridGx, WMHScroll), HX_ON(WM_TIMER, TCustomDBGridGx, WMTimer),
         HX_ON(WM_SETCURSOR, TCustomDBGridGx, WMSetCursor), HX_ON(WM_CANCELMODE, TCustomDBGridGx, WMCancelMode),
         HX_ON(CM_CANCELMODE, TCustomDBGridGx, WMCancelMode), HX_ON(WM_LBUTTONDOWN, TCustomDBGridGx, WMLButtonDown),
         HX_ON(WM_RBUTTONDOWN, TCustomDBGridGx, WMRButtonDown), HX_ON(WM_COMMAND, TCustomDBGridGx, WMCommand),
         HX_ON(CM_FONTCHANGED, TCustomDBGridGx, CMFontChanged),
         HX_ON(CM_PARENTFONTCHANGED, TCustomDBGridGx, CMParentFontChanged),
         HX_ON(CM_SYSCOLORCHANGE, TCustomDBGridGx, CMSysColorChange),
         HX_ON(WM_SYSCOLORCHANGE, TCustomDBGridGx, CMSysColorChange),
         HX_ON(CM_HINTSHOW, TCustomDBGridGx, CMHintShow), HX_ON(CM_HINTSHOWPAUSE, TCustomDBGridGx, CMHintShowPause)});
    return map;
}

// ---- construction

TCustomDBGridGx::TCustomDBGridGx(TComponent* owner) : TCustomGrid(owner) {
    FStyle = DefaultGridStyle();
    if (FStyle) FStyle->AddGrid(this);
    TCustomGrid::SetDefaultDrawing(false);
    FFocusOnPress = true;
    FFirstDataRow = TitleRowCount();
    FIndicatorOffset = 1;
    FDisplayWidthFlag = true;
    FOptions = kDefaultGridGxOptions;
    SetDesignOptionsBoost(Bit(goColSizing));
    SetVirtualView(true);
    AcquireTextBitmap();
    SetScrollBars(ssHorizontal);
    TCustomGrid::SetOptions(0x0E8F);
    FColumnDefValues.reset(CreateColumnDefValues());
    FColumns.reset(CreateColumns());
    FVisibleColumns = std::make_unique<TColumnsGxList>();
    SetRowCount(2);
    SetColCount(2);
    FDataLink = std::make_unique<TGridDataLinkGx>(this);
    SetColor(clWindow);
    FFooterColor = clWindow;
    SetParentColor(false);
    FTitleFont = std::make_unique<TFont>();
    FTitleFont->Assign(Font());
    FTitleFont->OnChange = TNotifyEvent::Of<&TCustomDBGridGx::TitleFontChanged>(this);
    SetSaveCellExtents(false);
    FDefaultDrawing = true;
    FSelectedRows = std::make_unique<TBookmarkListGx>(this);
    FTitleTree = std::make_unique<THeadTreeNode>("Root", 0, 0);
    FTitleTextMargin = 10;
    FSumList = std::make_unique<TDBGridGxSumList>(this);
    FSumList->SumListChanged = TNotifyEvent::Of<&TCustomDBGridGx::SumListChangedEvent>(this);
    FSumList->OnRecalcAll = TNotifyEvent::Of<&TCustomDBGridGx::SumListRecalcAllEvent>(this);
    FSumList->OnAfterRecalcAll = TNotifyEvent::Of<&TCustomDBGridGx::SumListAfterRecalcAllEvent>(this);
    FHorzScrollBar = std::make_unique<TDBGridGxScrollBar>(this, 0);
    FVertScrollBar = std::make_unique<TVertDBGridGxScrollBar>(this);
    FOptionsEx = kDefaultGridGxOptionsEx;
    FSortMarkedColumns = std::make_unique<TColumnsGxList>();
    FSelection = std::make_unique<TDBGridGxSelection>(this);
    FFooterFont = std::make_unique<TFont>();
    FFooterFont->Assign(Font());
    FFooterFont->OnChange = TNotifyEvent::Of<&TCustomDBGridGx::FooterFontChanged>(this);
    FInterlineGap = 4;
    FCellParams = std::make_unique<TColCellParamsGx>();
    FSTFilter = std::make_unique<TSTDBGridGxFilter>(this);
    FTitleImagesLink = std::make_unique<TChangeLink>();
    FTitleImagesLink->OnChange = TNotifyEvent::Of<&TCustomDBGridGx::TitleImagesChanged>(this);
    LayoutChanged();
}

TCustomDBGridGx::~TCustomDBGridGx() {
    Destroying();
    DropRecordCursor();
    if (FStyle) FStyle->RemoveGrid(this);
    FStyle = nullptr;
    if (FTitleImages) FTitleImages->UnRegisterChanges(FTitleImagesLink.get());
    FSumList->AttachDataSet(nullptr);
    FSelection->SetKind(gxsNone);
    FDataLink->SetDataSource(nullptr);
    FColumns.reset();
    FDataLink.reset();
    FFooterFont->OnChange = {};
    FTitleFont->OnChange = {};
    ReleaseTextBitmap();
}

TColumnDefValuesGx* TCustomDBGridGx::CreateColumnDefValues() { return new TDBGridGxColumnDefValuesGx(this); }

void TCustomDBGridGx::RebuildColumnModel() {
    FColumns.reset();
    FColumnDefValues.reset(CreateColumnDefValues());
    FColumns.reset(CreateColumns());
}

TDBGridColumnsGx* TCustomDBGridGx::CreateColumns() {
    return new TDBGridColumnsGx(this, TDBGridColumnGx::StaticClass(), &NewCollectionItem<TDBGridColumnGx>);
}

void TCustomDBGridGx::SumListChangedEvent(TObject*) { InvalidateFooter(); }

void TCustomDBGridGx::SumListRecalcAllEvent(TObject* sender) {
    if (OnSumListRecalcAll) OnSumListRecalcAll(sender);
}

void TCustomDBGridGx::SumListAfterRecalcAllEvent(TObject* sender) {
    if (OnSumListAfterRecalcAll) OnSumListAfterRecalcAll(sender);
}

// ---- window

void TCustomDBGridGx::CreateParams(TCreateParams& params) {
    TCustomGrid::CreateParams(params);
    params.Style |= WS_CLIPCHILDREN;
}

void TCustomDBGridGx::CreateWnd() {
    {
        EnterLayoutCounter();
        TScopeExit leave{[this] { LeaveLayoutCounter(); }};
        TCustomGrid::CreateWnd();
    }
    FDefaultImeName = ImeName();
    FDefaultImeMode = ImeMode();
    FEditButtonWidth = FFlat ? FlatButtonWidth() : GetSystemMetrics(SM_CXVSCROLL);
    FEditButtonHeight = DefaultRowHeight() <= Integer(Round(FEditButtonWidth * 1.5))
                            ? DefaultRowHeight()
                            : StandardButtonHeight(FEditButtonWidth, FFlat);
    if (FAutoFitColWidths) {
        LayoutChanged();
    } else {
        FitRowCount();
        SyncCurrentRow();
    }
    RefreshVertScrollBar();
}

void TCustomDBGridGx::Loaded() {
    TCustomGrid::Loaded();
    if (FColumns->Count() > 0) SetColCount(FColumns->Count() + FIndicatorOffset);
    if (FAutoFitColWidths && !InState(csDesigning)) {
        FColumns->BeginUpdate();
        for (Integer i = 0; i < FColumns->Count(); ++i)
            FColumns->ColumnAt(i)->SetInitialWidth(FColumns->ColumnAt(i)->Width());
        FColumns->EndUpdate();
        SetScrollBars(ssNone);
    }
    RebuildSortMarkedColumns();
    if (DataSource()) FSumList->OwnerLoaded();
    LayoutChanged();
    DeferLayout();
}

// Customised columns are written; under an ancestor only when they differ from the ancestor grid's, in kind
// or in contents, so an inherited form keeps following its ancestor's columns.
bool TCustomDBGridGx::ColumnsToStore(TFiler* filer) const {
    const TPersistent* ancestor = filer->Ancestor();
    if (!ancestor || !ancestor->Is<TCustomDBGridGx>()) return FColumns->ColumnsKind();
    const auto* ancestorGrid = static_cast<const TCustomDBGridGx*>(ancestor);
    return FColumns->ColumnsKind() != ancestorGrid->FColumns->ColumnsKind() ||
           !CollectionsEqual(FColumns.get(), ancestorGrid->FColumns.get(), Owner(), ancestorGrid->Owner());
}

void TCustomDBGridGx::DefineProperties(TFiler* filer) {
    TCustomGrid::DefineProperties(filer);
    filer->DefineProperty(
        "Columns",
        [this](TReader* reader) {
            FColumns->Clear();
            reader->ReadValue();
            reader->ReadCollection(FColumns.get());
        },
        [this](TWriter* writer) { writer->WriteCollection(FColumns.get()); }, ColumnsToStore(filer));
}

void TCustomDBGridGx::Notification(TComponent* component, TOperation operation) {
    TCustomGrid::Notification(component, operation);
    if (operation != opRemove || !FColumns) return;
    if (component == FFilterEditor) FFilterEditor = nullptr;
    if (component == FTitleImages) {
        FTitleImages = nullptr;
        LayoutChanged();
    }
    for (Integer i = 0; i < FColumns->Count(); ++i) {
        TColumnGx* column = FColumns->ColumnAt(i);
        if (column->PopupMenu() == component) column->SetPopupMenu(nullptr);
        if (column->ImageList() == component) column->SetImageList(nullptr);
        if (column->DropDownBox()->ListSource() == component) column->DropDownBox()->SetListSource(nullptr);
    }
    for (TDBGridGxScrollBar* bar : {static_cast<TDBGridGxScrollBar*>(FHorzScrollBar.get()),
                                   static_cast<TDBGridGxScrollBar*>(FVertScrollBar.get())})
        if (bar && bar->ExtScrollBar() == component) bar->SetExtScrollBar(nullptr);
    if (FDataLink && component == DataSource()) AttachDataSource(nullptr);
    if (component == FRecordCursorDataSet) {
        // The set is half destroyed: its cursor is forgotten, not released.
        FRecordCursor = nullptr;
        FRecordCursorDataSet = nullptr;
        LayoutChanged();
    }
    if (component->Is<TField>() && FDataLink) {
        BeginLayout();
        bool affected = false;
        for (Integer i = 0; i < FColumns->Count(); ++i)
            if (FColumns->ColumnAt(i)->FField == component) {
                FColumns->ColumnAt(i)->FField = nullptr;
                affected = true;
            }
        TDataSet* dataSet = FDataLink->DataSet();
        if (affected && dataSet && !dataSet->ControlsDisabled())
            FinishLayoutChange();
        else
            DeferLayout();
    }
}

void TCustomDBGridGx::ChangeScale(Integer m, Integer d) {
    if (m == d) return;
    if (!ParentFont()) {
        FTitleFont->SetSize(MulDiv(Font()->Size(), m, d));
        FFooterFont->SetSize(MulDiv(FFooterFont->Size(), m, d));
    }
    FColumns->BeginUpdate();
    TScopeExit end{[this] { FColumns->EndUpdate(); }};
    std::vector<Integer> widths;
    for (Integer i = 0; i < FColumns->Count(); ++i) {
        TColumnGx* column = FColumns->ColumnAt(i);
        if (column->Assigned(cvFont)) column->Font()->SetSize(MulDiv(column->Font()->Size(), m, d));
        if (column->Assigned(cvTitleFont))
            column->Title()->Font()->SetSize(MulDiv(column->Title()->Font()->Size(), m, d));
        widths.push_back(column->Width());
    }
    // The base scales every grid column by itself and writes the results back into the columns; the
    // columns then take their widths from the scaled running sums of the widths they had, once, so that
    // rounding errors do not add up (11, 11, 11 by 1/2: 6, 5, 6).
    TCustomGrid::ChangeScale(m, d);
    Integer sum = 0, scaledSum = 0;
    for (Integer i = 0; i < FColumns->Count(); ++i) {
        sum += widths[size_t(i)];
        const Integer scaled = MulDiv(sum, m, d);
        FColumns->ColumnAt(i)->SetWidth(scaled - scaledSum);
        scaledSum = scaled;
    }
}

void TCustomDBGridGx::ColumnMoved(Integer fromIndex, Integer toIndex) {
    FSTFilter->Suspend();
    TScopeExit resume{[this] { FSTFilter->Resume(); }};
    const Integer from = GridColToDataCol(fromIndex), to = GridColToDataCol(toIndex);
    TColumnGx* column = from >= 0 && from < FColumns->Count() ? FColumns->ColumnAt(from) : nullptr;
    if (column && to >= 0 && to < FColumns->Count()) {
        column->SetIndex(to);
        if (OnColumnMoved) OnColumnMoved(this, from, to);
    }
    FFilterRowColumn = CurrentDataColumn();
    PlaceFilterEditor(false);
}

// ---- data-link reactions

void TCustomDBGridGx::DefineFieldMap() {
    if (FColumns->ColumnsKind()) {
        FDataLink->SetSparseMap(true);
        for (Integer i = 0; i < FColumns->Count(); ++i)
            FDataLink->MapField(FColumns->ColumnAt(i)->FieldName());
        return;
    }
    std::vector<TField*> fields;
    ListDataSetFields(fields);
    for (TField* field : fields)
        if (field->Visible()) FDataLink->MapField(field->FieldName());
}

void TCustomDBGridGx::LinkActiveChanged(bool active) {
    if (InState(csDestroying)) return;
    // An editor the link takes away (its source disabled, its data set away) comes back with the link.
    if (!active) FInactiveEditorView = CaptureEditorView();
    if (!active && InplaceEditor()) HideEditor();
    FSelection->DataLinkActivated(active);
    FSumList->AttachDataSet(DataSource() ? DataSource()->DataSet() : nullptr);
    // The cursor is taken first: rows are counted through the cursor of the data set now linked.
    CheckRecordCursor();
    if (InCursorViewMode()) UpdateCursorRowCount();
    LayoutChanged();
    if (active && KeepsEditorShown()) ShowEditorGx();
    if (active) RestoreEditorView(std::exchange(FInactiveEditorView, TEditorViewGx{}));
    RefreshVertScrollBar();
    FColumns->DropValueLists();
}

void TCustomDBGridGx::DataScrolled(Integer distance) {
    if (InCursorViewMode()) return SyncCursorRow();
    if (!HandleAllocated()) return;
    const RECT oldRow = RECT{0, CellRect(0, Row()).top, ClientWidth(), CellRect(0, Row()).bottom};
    if (FDataLink->ActiveRecord() + FFirstDataRow >= RowCount() - (FFooterRowCount > 0 ? FFooterRowCount + 1 : 0))
        FitRowCount();
    const bool barVisible = FVertScrollBar->ShouldBeShown();
    RefreshVertScrollBar();
    if (barVisible != FVertScrollBar->ShouldBeShown() && FAutoFitColWidths && !InState(csDesigning)) DeferLayout();
    SyncCurrentRow();
    const RECT newRow = RECT{0, CellRect(0, Row()).top, ClientWidth(), CellRect(0, Row()).bottom};
    ::InvalidateRect(Handle(), &oldRow, FALSE);
    ::InvalidateRect(Handle(), &newRow, FALSE);
    if (distance != 0) {
        if (InplaceEditor()) HideEditor();
        if (std::abs(distance) > VisibleDataRowCount()) {
            Invalidate();
        } else {
            const RECT area = DataAreaRect();
            ScrollWindowEx(Handle(), 0, -distance * DefaultDataRowPitch(), &area, &area, nullptr, nullptr, SW_INVALIDATE);
            if (FIndicatorRow >= 0) InvalidateCell(0, FIndicatorRow);
            InvalidateIndicator();
            bool hides = false;
            for (Integer i = 0; i < FColumns->Count(); ++i)
                hides = hides || FColumns->ColumnAt(i)->HideDuplicates();
            if (hides) InvalidateGridRow(FFirstDataRow);
        }
        if (HasOption(gxAlwaysShowEditor)) ShowEditorGx();
    }
    InvalidateFooter();
    if (FUpdateCounter == 0) Update();
}

void TCustomDBGridGx::SyncCurrentRow() {
    if (InCursorViewMode()) return SyncCursorRow();
    if (!FSearchMoveGuard && FIncSearch) StopIncSearch();
    if (!FDataLink->Active() || !HandleAllocated() || InState(csLoading)) return;
    const Integer row = FDataLink->ActiveRecord() + FFirstDataRow;
    if (row != Row() && row < RowCount()) {
        if (!HasOption(gxAlwaysShowEditor) && InplaceEditor()) HideEditor();
        FocusCell(Col(), row, false);
        RefreshEditor();
    }
    RefreshStaleEditor();
}

// A shown editor whose text is not the current field's any more is loaded again, unless the text is the
// user's, typed and not yet written (or refused).
void TCustomDBGridGx::RefreshStaleEditor() {
    TField* field = CurrentColumnField();
    if (field && IsEditorShown() && !FDataLink->Modified() && field->EditText() != InplaceEditor()->Text())
        RefreshEditor();
}

void TCustomDBGridGx::RefreshView() {
    if (!HandleAllocated() || FRefreshGuard) return;
    FRefreshGuard = true;
    TScopeExit guard{[this] { FRefreshGuard = false; }};
    if (InState(csDesigning) && FSumList->Active()) FSumList->RecalculateAll();
    FitRowCount();
    const bool barVisible = FVertScrollBar->ShouldBeShown();
    RefreshVertScrollBar();
    if (barVisible != FVertScrollBar->ShouldBeShown() && FAutoFitColWidths && !InState(csDesigning)) DeferLayout();
    SyncCurrentRow();
    RefreshEditor();
    ValidateRect(Handle(), nullptr);
    Invalidate();
}

void TCustomDBGridGx::FieldChanged(TField* field) {
    if (!HandleAllocated()) return;
    if (field) {
        for (Integer i = 0; i < FColumns->Count(); ++i)
            if (FColumns->ColumnAt(i)->BoundField() == field) InvalidateCell(DataColToGridCol(i), Row());
    } else {
        Invalidate();
    }
    TField* current = CurrentColumnField();
    if (field && field != current) return;
    if (!current || !IsEditorShown()) return;
    TColumnGx* column = CurrentColumn();
    String text = current->EditText();
    if (FAllowMemoEditing && current->DataType() == ftMemo) text = AdjustLineBreaks(current->AsString());
    if (column->CellKind() == cckPickList) text = column->CellDisplayText();
    if (text != InplaceEditor()->Text()) {
        RefreshEditor();
        GridEditor()->Deselect();
    }
}
