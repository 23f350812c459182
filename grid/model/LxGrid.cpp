// LxGrid.cpp - TLxStringGrid's life cycle: construction with its owned objects and defaults, destruction,
// window creation, loading, copying, and the grid unit's start and end (OLE, class registration, the
// comctl32 flag, the clipboard format and the registered messages).
//
//   created --CreateWnd (timer 111)--> window --Loaded (headers, look, remembered counts)--> in use
//   in use --window re-created--> CreateWnd again (the timer is set again with the same id)
//   any --Destroy (column sizes saved, properties beyond the counts freed)--> gone
#include "grid/model/LxGrid.h"

#include <algorithm>

#include "celltext/LsgHTMLE.h"
#include "celltext/LxHintInfo.h"
#include "celltext/LxStyleIF.h"
#include "celltext/editors/lsgcheck.h"
#include "grid/data/FilterDropDown.h"
#include "grid/data/Grouping.h"
#include "grid/edit/BalloonSettings.h"
#include "grid/edit/EditLink.h"
#include "grid/edit/HTMLControlEditors.h"
#include "grid/io/DragDropSettings.h"
#include "grid/io/GridDragDrop.h"
#include "grid/paint/ArrowWindow.h"
#include "grid/paint/FocusGlow.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clipbrd.h"
#include "platform/ui/Forms.h"
#include "platform/ui/InplaceEdit.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Services.h"

HX_COMPONENT_IMPL(TLxStringGrid)
HX_CLASS_IMPL(TGridFocusWindow)

namespace {

constexpr UINT kGridTimerMs = 500;

Integer gInitCount = 0;
bool gHasDatePickers = false;
UINT gEditDoneMessage = 0;
UINT gShiftFocusMessage = 0;
UINT gCellsFormat = 0;
UINT gTextsFormat = 0;

}  // namespace

// --- TGridFocusWindow

TGridFocusWindow::TGridFocusWindow(TComponent* owner) : TCustomControl(owner) {
    SetBounds(0, 0, 0, 0);
    SetColor(clRed);
    SetVisible(false);
}

void TGridFocusWindow::CreateParams(TCreateParams& params) {
    TCustomControl::CreateParams(params);
    params.Style = WS_POPUP | WS_DISABLED;
    params.ExStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
    params.WndParent = nullptr;
}

// --- construction

TLxStringGrid::TLxStringGrid(TComponent* owner) : TBaseGrid(owner) {
    SetControlStyle(ControlStyle() | Bit(csAcceptsControls));
    InitOwnedObjects();
    if (Designing() && owner && !owner->InState(csLoading) && !owner->InState(csReading))
        FSearchFooter->SetDesignDefaults();
    TBaseGrid::SetRowCount(10);
    SetNormalRowCount(10);
    FMaxRowCount = 10;
    FMaxColCount = ColCount();
    SetBounds(Left(), Top(), 400, 250);

    auto* form = dynamic_cast<TCustomForm*>(owner);
    if (form && !Designing()) {
        FResizeForm = form;
        FFormOnResize = form->OnResize;
        form->OnResize = TNotifyEvent::Of<&TLxStringGrid::SizeWithFormChanged>(this);
        FFormWidth = form->Width();
        FFormHeight = form->Height();
    }

    TCustomGrid::SetDefaultRowHeight(22);
    FFixedRowHeight = 22;
    FFixedGradient.From = 0xFFFFFF;
    FFixedGradient.To = ColorToRGB(clBtnFace);

    const TSystemFacts facts = Services().SystemFacts();
    FIsWinXP = facts.WindowsMajor > 5 || (facts.WindowsMajor == 5 && facts.WindowsMinor > 0);
    FIsWin7 = facts.WindowsMajor > 6 || (facts.WindowsMajor == 6 && facts.WindowsMinor > 0);
    FIsComCtl6 = facts.ComCtlMajor > 5;
    FHasLocaleInfoEx = GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "GetLocaleInfoEx") != nullptr;

    if (!Designing()) InitRunTimeObjects();
}

void TLxStringGrid::InitOwnedObjects() {
    FSpareFont = new TFont;
    FSearchFooter = new TSearchFooter;
    FFloatingFooter = new TFloatingFooter(this);
    FSortSettings = new TSortSettings(this);
    FDragScrollOptions = new TDragScrollOptions;
    FControlLook = new TControlLook(this);
    FNavigation = new TNavigation;
    FColumnSize = new TColumnSize;
    FPrintSettings = new TPrintSettings;
    FHTMLSettings = new THTMLSettings;
    FCellNode = new TCellNode(this);
    FBands = new TBands;
    FBands->OnChange = TNotifyEvent::Of<&TLxStringGrid::BandsChanged>(this);
    FSizeWhileTyping = new TSizeWhileTyping;
    FMouseActions = new TMouseActions;
    FMouseActions->IsDesigning = TDesigningQuery::Of<&TLxStringGrid::DesigningQuery>(this);
    FMouseActions->OnHotmailChange = TNotifyEvent::Of<&TLxStringGrid::HotmailChanged>(this);
    FColumnHeaders = new TStringList;
    FColumnHeaders->OnChange = TNotifyEvent::Of<&TLxStringGrid::ColumnHeadersChanged>(this);
    FRememberedWidths = new TIntList(-1, -1);
    FFixedFont = new TFont;
    FFixedFont->SetName("Tahoma");
    FFixedFont->SetStyle(FontStyle(fsBold));
    FFixedFont->OnChange = TNotifyEvent::Of<&TLxStringGrid::FontChanged>(this);
    FActiveCellFont = new TFont;
    FActiveCellFont->SetStyle(FontStyle(fsBold));
    if (Designing()) FActiveCellFont->SetName("Tahoma");
    FActiveCellFont->OnChange = TNotifyEvent::Of<&TLxStringGrid::FontChanged>(this);
    FRowHeaders = new TStringList;
    FRowHeaders->OnChange = TNotifyEvent::Of<&TLxStringGrid::RowHeadersChanged>(this);
    FSpareStrings = new TStringList;
    FLookupItems = new TStringList;
    FRowSelectFlags = new TList;
    FColSelectFlags = new TList;
    FSortIndexes = new TSortIndexList;
    FRowIndexList = new TIntList(0, 0);
    FSortScratch = new TIntList(0, 0);
    FMergedColumns = new TIntList(0, 0);
    FMergedColumns->OnChange = TIntListChangeEvent::Of<&TLxStringGrid::MergedColumnsChanged>(this);
    FSelectedRows = new TIntList(0, 0);
    FModifiedRows = new TIntList(0, 0);
    FDisabledRows = new TIntList(0, 0);
    FRowIndicator = new TBitmap;
    FBackGround = new TBackGround(this);
    FProgressAppearance = new TGridProgressAppearance;
    FProgressAppearance->OnChange = TNotifyEvent::Of<&TLxStringGrid::FontChanged>(this);
    FSyncGrid = new TSyncGrid(this);
    FHiddenRows = new TGridItems;
    FShowModified = new TShowModified;
    FShowModified->OnChange = TNotifyEvent::Of<&TLxStringGrid::ShowModifiedChanged>(this);
    FColumnOrder = new TIntList(0, 0);
    FDefaultGraphic = new TCellGraphic;
    FRowCheckGraphic = new TCellGraphic;
    FIgnoredColumns = new TIntList(-1, -1);
    FFilterValues = new TStringList;  // the clear entry first, then the sorted values (GetColumnFilter)
    FSwapScratch = new TStringList;
    FFilter = new TFilter;
    FGrouping = new TGrouping;
    FFilter->OnColumnFilterRemoved = TDelegate<void(TObject*, Integer)>::Of<&TLxStringGrid::FilterColumnRemoved>(this);
    FFilterDropDown = new TFilterDropDown;
    FFilterDropDown->OnChange = TNotifyEvent::Of<&TLxStringGrid::FilterGlyphChanged>(this);
    FBalloon = new TBalloonSettings;
    FBalloon->OnEnableChange = TNotifyEvent::Of<&TLxStringGrid::BalloonChanged>(this);
    FOfficeHint = new TLxHintInfo;
    FDragDropSettings = new TDragDropSettings(this);
}

// The windows kept ready at run time. The editors of the editor types and the hint and balloon windows
// come with their own units.
void TLxStringGrid::InitRunTimeObjects() {
    FFocusWindow = new TGridFocusWindow(this);
    FFooterPanel = new TFooterPanel(this);
    FFooterPanel->SetParent(this);
    FFooterPanel->SetAlign(alBottom);
    CreateSearchPanel();
    CreateCellEditors();
    for (Byte dir = 0; dir < 4; ++dir) FArrows[dir] = new TArrowWindow(this, dir);
    CreateHTMLControlEditors();
    CreateTransEdit();
    CreateCellScrollBar();
}

TLxStringGrid::~TLxStringGrid() {
    if (!Designing()) {
        HideBalloon();
        if (FResizeForm) FResizeForm->OnResize = FFormOnResize;
    }
    RevokeOleDropTarget();
    if (FDropTarget) {
        FDropTarget->Detach();
        FDropTarget->Release();
    }
    StopFollowingFocusFrame(this);
    if (FColumnSize->Save) SaveColSizes();
    // Cells beyond the current counts keep their properties in the storage; free them all, and those of
    // the hidden rows' stored cells, which would otherwise be lost.
    if (CellPropsUsed())
        FreeCellPropertiesRect(0, 0, std::max(FMaxColCount, TotalColCount()) - 1, std::max(FMaxRowCount, RowCount()) - 1);
    FreeHiddenRowProperties();
    FreeOwnedObjects();
}

namespace {
template <class... T>
void FreeAll(T*&... objects) {
    (FreeAndNil(objects), ...);
}
}  // namespace

void TLxStringGrid::FreeOwnedObjects() {
    FreeAll(FPrintSettings, FHTMLSettings);
    FreeAll(FSpareFont, FSearchFooter, FFloatingFooter, FSortSettings, FDragScrollOptions, FControlLook, FNavigation,
            FColumnSize, FCellNode, FBands, FSizeWhileTyping, FMouseActions, FColumnHeaders, FRememberedWidths,
            FFixedFont, FActiveCellFont, FRowHeaders, FSpareStrings, FLookupItems, FRowSelectFlags, FColSelectFlags,
            FSortIndexes, FRowIndexList, FSortScratch, FMergedColumns, FSelectedRows, FModifiedRows,
            FDisabledRows, FRowIndicator, FBackGround, FProgressAppearance, FSyncGrid, FHiddenRows, FShowModified,
            FColumnOrder, FDefaultGraphic, FRowCheckGraphic, FIgnoredColumns, FFilterValues, FSwapScratch, FFilter,
            FFilterDropDown, FGrouping, FBalloon, FOfficeHint, FDragDropSettings);
    if (Cursor() != FSavedCursor) TBaseGrid::SetCursor(FSavedCursor);
}

void TLxStringGrid::Describe(TClassInfoBuilder& b) {
    using G = TLxStringGrid;
    b.Property("RowCount", &G::RowCount, &G::SetRowCount).Default(10);
    b.Property("ColCount", &G::ColCount, &G::SetColCount).Default(5);
    b.Property("FixedRows", &G::FixedRows, &G::SetFixedRows).Default(1);
    b.Property("FixedCols", &G::FixedCols, &G::SetFixedCols).Default(1);
    b.Property("DefaultRowHeight", &G::DefaultRowHeight, &G::SetDefaultRowHeight).Default(22);
    b.Property("Cursor", &G::Cursor, &G::SetCursor).Default(crDefault);
    b.Property("FixedFooters", &G::FixedFooters, &G::SetFixedFooters).Default(0);
    b.Property("FixedRightCols", &G::FixedRightCols, &G::SetFixedRightCols).Default(0);
    b.Property("FixedRowAlways", &G::FixedRowAlways, &G::SetFixedRowAlways).Default(false);
    b.Property("FixedColAlways", &G::FixedColAlways, &G::SetFixedColAlways).Default(false);
    b.Property("FixedRowHeight", &G::FixedRowHeight, &G::SetFixedRowHeight).Default(22);
    b.Property("FixedColWidth", &G::FixedColWidth, &G::SetFixedColWidth).Default(64);
    b.Property("WordWrap", &G::WordWrap, &G::SetWordWrap).Default(true);
    b.Property("IntegralHeight", &G::IntegralHeight, &G::SetIntegralHeight).Default(false);
    b.Property("ColumnHeaders", &G::ColumnHeaders, &G::SetColumnHeaders);
    b.Property("RowHeaders", &G::RowHeaders, &G::SetRowHeaders);
    b.Property("Version", &G::Version, &G::SetVersion).Stored(false);
    b.Property("ShowSelection", &G::ShowSelection, &G::SetShowSelection).Default(true);
    b.Property("SelectionRectangle", &G::SelectionRectangle, &G::SetSelectionRectangle).Default(false);
    b.Property("ShowModified", &G::ShowModified, &G::SetShowModified);
    b.Property("SyncGrid", &G::SyncGrid, &G::SetSyncGrid);
    b.Property("Look", &G::Look, &G::SetLook).Default(glXP);
    b.Property("ControlLook", &G::ControlLook, &G::SetControlLook);
    b.Property("Bands", &G::Bands, &G::SetBands);
    b.Property("BackGround", &G::BackGround, &G::SetBackGround);
    b.Property("ActiveCellShow", &G::ActiveCellShow, &G::SetActiveCellShow).Default(false);
    b.Property("ActiveCellFont", &G::ActiveCellFont, &G::SetActiveCellFont);
    b.Property("ActiveCellColor", &G::ActiveCellColor, &G::SetActiveCellColor).Default(0x808080);
    b.Property("ActiveCellColorTo", &G::ActiveCellColorTo, &G::SetActiveCellColorTo).Default(clNone);
    b.Property("SelectionColor", &G::SelectionColor, &G::SetSelectionColor).Default(0xEACAB6);
    b.Property("SelectionColorTo", &G::SelectionColorTo, &G::SetSelectionColorTo).Default(clNone);
    b.Property("SelectionColorMixer", &G::SelectionColorMixer, &G::SetSelectionColorMixer).Default(false);
    b.Property("SelectionMirrorColor", &G::SelectionMirrorColor, &G::SetSelectionMirrorColor).Default(clNone);
    b.Property("SelectionMirrorColorTo", &G::SelectionMirrorColorTo, &G::SetSelectionMirrorColorTo).Default(clNone);
    b.Property("SelectionTextColor", &G::SelectionTextColor, &G::SetSelectionTextColor).Default(clBlack);
    b.Property("HighlightColor", &G::HighlightColor, &G::SetHighlightColor).Default(clHighlight);
    b.Property("HighlightTextColor", &G::HighlightTextColor, &G::SetHighlightTextColor).Default(clHighlightText);
    b.Property("DefaultAlignment", &G::DefaultAlignment, &G::SetDefaultAlignment).Default(taLeftJustify);
    b.Property("VAlignment", &G::VAlignment, &G::SetVAlignment).Default(vtaTop);
    b.Property("AutoNumAlign", &G::AutoNumAlign, &G::SetAutoNumAlign).Default(false);
    b.Property("DisabledFontColor", &G::DisabledFontColor, &G::SetDisabledFontColor).Default(0xC0C0C0);
    b.Property("FixedFont", &G::FixedFont, &G::SetFixedFont);
    b.Property("Flat", &G::Flat, &G::SetFlat).Default(false);
    b.Property("HideFocusRect", &G::HideFocusRect, &G::SetHideFocusRect).Default(false);
    b.Property("Hovering", &G::Hovering, &G::SetHovering).Default(false);
    b.Property("HoverFixedCells", &G::HoverFixedCells, &G::SetHoverFixedCells).Default(hfNone);
    b.Property("ShowDesignHelper", &G::ShowDesignHelper, &G::SetShowDesignHelper).Default(true);
    b.Property("AutoThemeAdapt", &G::AutoThemeAdapt, &G::SetAutoThemeAdapt).Default(false);
    b.Property("RowIndicator", &G::RowIndicator, &G::SetRowIndicator);
    b.Property("EnableHTML", &G::EnableHTML, &G::SetEnableHTML).Default(true);
    b.Property("EnableBlink", &G::EnableBlink, &G::SetEnableBlink).Default(false);
    b.Property("URLColor", &G::URLColor, &G::SetURLColor).Default(clBlue);
    b.Property("URLShow", &G::URLShow, &G::SetURLShow).Default(false);
    b.Property("URLShowInText", &G::URLShowInText, &G::SetURLShowInText).Default(false);
    b.Property("URLFull", &G::URLFull, &G::SetURLFull).Default(false);
    b.Property("URLEdit", &G::URLEdit, &G::SetURLEdit).Default(false);
    b.Property("FloatFormat", &G::FloatFormat, &G::SetFloatFormat);
    b.Property("Multilinecells", &G::Multilinecells, &G::SetMultilinecells).Default(false);
    b.Property("EnhTextSize", &G::EnhTextSize, &G::SetEnhTextSize).Default(false);
    b.Property("ProgressAppearance", &G::ProgressAppearance, &G::SetProgressAppearance);
    b.Property("CellNode", &G::CellNode, &G::SetCellNode);
    b.Property("DefaultEditor", &G::DefaultEditor, &G::SetDefaultEditor).Default(edNormal);
    b.Property("MaxEditLength", &G::MaxEditLength, &G::SetMaxEditLength).Default(0);
    b.Property("InvalidEntryTitle", &G::InvalidEntryTitle, &G::SetInvalidEntryTitle);
    b.Property("InvalidEntryText", &G::InvalidEntryText, &G::SetInvalidEntryText);
    b.Property("InvalidEntryIcon", &G::InvalidEntryIcon, &G::SetInvalidEntryIcon).Default(ieWarning);
    b.Property("SizeWhileTyping", &G::SizeWhileTyping, &G::SetSizeWhileTyping);
    b.Property("Navigation", &G::Navigation, &G::SetNavigation);
    b.Property("FocusHelper", &G::FocusHelper, &G::SetFocusHelper);
    b.Property("LookupItems", &G::LookupItems, &G::SetLookupItems);
    b.Property("MouseActions", &G::MouseActions, &G::SetMouseActions);
    b.Property("DragScrollOptions", &G::DragScrollOptions, &G::SetDragScrollOptions);
    b.Property("HintColor", &G::HintColor, &G::SetHintColor).Default(clInfoBk);
    b.Property("UseInternalHintClass", &G::UseInternalHintClass, &G::SetUseInternalHintClass).Default(true);
    b.Property("HintShowCells", &G::HintShowCells, &G::SetHintShowCells).Default(false);
    b.Property("HintShowLargeText", &G::HintShowLargeText, &G::SetHintShowLargeText).Default(false);
    b.Property("HintShowSizing", &G::HintShowSizing, &G::SetHintShowSizing).Default(false);
    b.Property("HTMLHint", &G::HTMLHint, &G::SetHTMLHint).Default(false);
    b.Property("AnchorHint", &G::AnchorHint, &G::SetAnchorHint).Default(false);
    b.Property("Balloon", &G::Balloon, &G::SetBalloon);
    b.Property("OfficeHint", &G::OfficeHint, &G::SetOfficeHint);
    b.Property("OnAnchorHint", &G::OnAnchorHint, &G::OnAnchorHint);
    b.Property("OnOfficeHint", &G::OnOfficeHint, &G::OnOfficeHint);
    b.Property("OnCellBalloon", &G::OnCellBalloon, &G::OnCellBalloon);
    b.Property("DragDropSettings", &G::DragDropSettings, &G::SetDragDropSettings);
    b.Property("OnOleDrag", &G::OnOleDrag, &G::OnOleDrag);
    b.Property("OnOleDragStart", &G::OnOleDragStart, &G::OnOleDragStart);
    b.Property("OnOleDragStop", &G::OnOleDragStop, &G::OnOleDragStop);
    b.Property("OnOleDragOver", &G::OnOleDragOver, &G::OnOleDragOver);
    b.Property("OnOleDrop", &G::OnOleDrop, &G::OnOleDrop);
    b.Property("OnOleDropped", &G::OnOleDropped, &G::OnOleDropped);
    b.Property("OnOleDropCol", &G::OnOleDropCol, &G::OnOleDropCol);
    b.Property("OnOleDropFile", &G::OnOleDropFile, &G::OnOleDropFile);
    b.Property("OnOleDropURL", &G::OnOleDropURL, &G::OnOleDropURL);
    b.Property("SelectionRTFKeep", &G::SelectionRTFKeep, &G::SetSelectionRTFKeep).Default(false);
    b.Property("FixedAsButtons", &G::FixedAsButtons, &G::SetFixedAsButtons).Default(false);
    b.Property("SizeWithForm", &G::SizeWithForm, &G::SetSizeWithForm).Default(false);
    b.Property("FixedDropDownMenu", &G::FixedDropDownMenu, &G::SetFixedDropDownMenu);
    b.Property("OnExpandNode", &G::OnExpandNode, &G::OnExpandNode);
    b.Property("OnContractNode", &G::OnContractNode, &G::OnContractNode);
    b.Property("OnBeforeExpandNode", &G::OnBeforeExpandNode, &G::OnBeforeExpandNode);
    b.Property("OnBeforeContractNode", &G::OnBeforeContractNode, &G::OnBeforeContractNode);
    b.Property("OnCanShowFixedDropDown", &G::OnCanShowFixedDropDown, &G::OnCanShowFixedDropDown);
    b.Property("OnFixedDropDownClick", &G::OnFixedDropDownClick, &G::OnFixedDropDownClick);
    b.Property("OnCustomCellSize", &G::OnCustomCellSize, &G::OnCustomCellSize);
    b.Property("OnPrintPage", &G::OnPrintPage, &G::OnPrintPage);
    b.Property("OnPrintPageDone", &G::OnPrintPageDone, &G::OnPrintPageDone);
    b.Property("OnPrintStart", &G::OnPrintStart, &G::OnPrintStart);
    b.Property("OnPrintCancel", &G::OnPrintCancel, &G::OnPrintCancel);
    b.Property("OnFitToPage", &G::OnFitToPage, &G::OnFitToPage);
    b.Property("OnPrintNewPage", &G::OnPrintNewPage, &G::OnPrintNewPage);
    b.Property("OnPrintSetColumnWidth", &G::OnPrintSetColumnWidth, &G::OnPrintSetColumnWidth);
    b.Property("OnPrintSetRowHeight", &G::OnPrintSetRowHeight, &G::OnPrintSetRowHeight);
    b.Property("ColumnSize", &G::ColumnSize, &G::SetColumnSize);
    b.Property("EnhRowColMove", &G::EnhRowColMove, &G::SetEnhRowColMove).Default(true);
    b.Property("SortSettings", &G::SortSettings, &G::SetSortSettings);
    b.Property("FilterDropDownAuto", &G::FilterDropDownAuto, &G::SetFilterDropDownAuto).Default(false);
    b.Property("FilterDropDownClear", &G::FilterDropDownClear, &G::SetFilterDropDownClear);
    b.Property("AutoFilterUpdate", &G::AutoFilterUpdate, &G::SetAutoFilterUpdate).Default(true);
    b.Property("FloatingFooter", &G::FloatingFooter, &G::SetFloatingFooter);
    b.Property("SearchFooter", &G::SearchFooter, &G::SetSearchFooter);
    b.Property("PrintSettings", &G::PrintSettings, &G::SetPrintSettings);
    b.Property("HTMLSettings", &G::HTMLSettings, &G::SetHTMLSettings);
    b.Property("GridImages", &G::GridImages, &G::SetGridImages);
    b.Property("PictureContainer", &G::PictureContainer, &G::SetPictureContainer);
    b.Property("ScrollType", &G::ScrollType, &G::SetScrollType).Default(ssNormal);
    b.Property("ScrollBarAlways", &G::ScrollBarAlways, &G::SetScrollBarAlways).Default(saNone);
    b.Property("ScrollColor", &G::ScrollColor, &G::SetScrollColor).Default(clNone);
    b.Property("ScrollWidth", &G::ScrollWidth, &G::SetScrollWidth).Default(17);
    b.Property("ScrollProportional", &G::ScrollProportional, &G::SetScrollProportional).Default(false);
    b.Property("ScrollSynch", &G::ScrollSynch, &G::SetScrollSynch).Default(false);
    b.Property("ScrollHints", &G::ScrollHints, &G::SetScrollHints).Default(shNone);
    b.Property("EnableWheel", &G::EnableWheel, &G::SetEnableWheel).Default(true);
    b.Property("IntelliZoom", &G::IntelliZoom, &G::SetIntelliZoom).Default(true);
    b.Property("IntelliPan", &G::IntelliPan, &G::SetIntelliPan).Default(ipVertical);
    b.Property("ExcelStyleDecimalSeparator", &G::ExcelStyleDecimalSeparator, &G::SetExcelStyleDecimalSeparator)
        .Default(false);
    b.Property("CheckTrue", &G::CheckTrue, &G::SetCheckTrue).Stored(false);
    b.Property("CheckFalse", &G::CheckFalse, &G::SetCheckFalse).Stored(false);
    b.Property("OnCanEditCell", &G::OnCanEditCell, &G::OnCanEditCell);
    b.Property("OnSearchFooterAction", &G::OnSearchFooterAction, &G::OnSearchFooterAction);
    b.Property("OnFileProgress", &G::OnFileProgress, &G::OnFileProgress);
    b.Property("OnSearchEditChange", &G::OnSearchEditChange, &G::OnSearchEditChange);
    b.Property("OnSearchFooterClose", &G::OnSearchFooterClose, &G::OnSearchFooterClose);
    b.Property("OnCreatedSearchFooter", &G::OnCreatedSearchFooter, &G::OnCreatedSearchFooter);
    b.Property("OnGridHint", &G::OnGridHint, &G::OnGridHint);
    b.Property("OnGridWideHint", &G::OnGridWideHint, &G::OnGridWideHint);
    b.Property("OnGetCellColor", &G::OnGetCellColor, &G::OnGetCellColor);
    b.Property("OnGetCellPrintColor", &G::OnGetCellPrintColor, &G::OnGetCellPrintColor);
    b.Property("OnGetCellGradient", &G::OnGetCellGradient, &G::OnGetCellGradient);
    b.Property("OnGetCellBorder", &G::OnGetCellBorder, &G::OnGetCellBorder);
    b.Property("OnGetCellPrintBorder", &G::OnGetCellPrintBorder, &G::OnGetCellPrintBorder);
    b.Property("OnGetCellBorderProp", &G::OnGetCellBorderProp, &G::OnGetCellBorderProp);
    b.Property("OnGetAlignment", &G::OnGetAlignment, &G::OnGetAlignment);
    b.Property("OnCustomCellDraw", &G::OnCustomCellDraw, &G::OnCustomCellDraw);
    b.Property("OnCustomCellBkgDraw", &G::OnCustomCellBkgDraw, &G::OnCustomCellBkgDraw);
    b.Property("OnGetEditorType", &G::OnGetEditorType, &G::OnGetEditorType);
    b.Property("OnHasComboBox", &G::OnHasComboBox, &G::OnHasComboBox);
    b.Property("OnHasSpinEdit", &G::OnHasSpinEdit, &G::OnHasSpinEdit);
    b.Property("OnIsFixedCell", &G::OnIsFixedCell, &G::OnIsFixedCell);
    b.Property("OnIsPasswordCell", &G::OnIsPasswordCell, &G::OnIsPasswordCell);
    b.Property("OnGetWordWrap", &G::OnGetWordWrap, &G::OnGetWordWrap);
    b.Property("OnGetCheckTrue", &G::OnGetCheckTrue, &G::OnGetCheckTrue);
    b.Property("OnGetCheckFalse", &G::OnGetCheckFalse, &G::OnGetCheckFalse);
    b.Property("OnGetColumnFilter", &G::OnGetColumnFilter, &G::OnGetColumnFilter);
    b.Property("OnGetFormat", &G::OnGetFormat, &G::OnGetFormat);
    b.Property("OnCustomCompare", &G::OnCustomCompare, &G::OnCustomCompare);
    b.Property("OnRawCompare", &G::OnRawCompare, &G::OnRawCompare);
    b.Property("OnCanSort", &G::OnCanSort, &G::OnCanSort);
    b.Property("OnClickSort", &G::OnClickSort, &G::OnClickSort);
    b.Property("OnRowUpdate", &G::OnRowUpdate, &G::OnRowUpdate);
    b.Property("OnCellsChanged", &G::OnCellsChanged, &G::OnCellsChanged);
    b.Property("OnCanAddRow", &G::OnCanAddRow, &G::OnCanAddRow);
    b.Property("OnAutoAddRow", &G::OnAutoAddRow, &G::OnAutoAddRow);
    b.Property("OnAutoInsertCol", &G::OnAutoInsertCol, &G::OnAutoInsertCol);
    b.Property("OnAutoAdvance", &G::OnAutoAdvance, &G::OnAutoAdvance);
    b.Property("OnCellChanging", &G::OnCellChanging, &G::OnCellChanging);
    b.Property("OnRowDisjunctSelect", &G::OnRowDisjunctSelect, &G::OnRowDisjunctSelect);
    b.Property("OnRowDisjunctSelected", &G::OnRowDisjunctSelected, &G::OnRowDisjunctSelected);
    b.Property("OnSelectionChanged", &G::OnSelectionChanged, &G::OnSelectionChanged);
    b.Property("OnColumnSize", &G::OnColumnSize, &G::OnColumnSize);
    b.Property("OnRowSize", &G::OnRowSize, &G::OnRowSize);
    b.Property("OnEditChange", &G::OnEditChange, &G::OnEditChange);
    b.Property("OnDateTimeChange", &G::OnDateTimeChange, &G::OnDateTimeChange);
    b.Property("OnDatePickerCloseUp", &G::OnDatePickerCloseUp, &G::OnDatePickerCloseUp);
    b.Property("OnDatePickerDropDown", &G::OnDatePickerDropDown, &G::OnDatePickerDropDown);
    b.Property("OnCheckBoxClick", &G::OnCheckBoxClick, &G::OnCheckBoxClick);
    b.Property("OnCheckBoxChange", &G::OnCheckBoxChange, &G::OnCheckBoxChange);
    b.Property("OnCheckBoxMouseUp", &G::OnCheckBoxMouseUp, &G::OnCheckBoxMouseUp);
    b.Property("OnRadioClick", &G::OnRadioClick, &G::OnRadioClick);
    b.Property("OnRadioMouseUp", &G::OnRadioMouseUp, &G::OnRadioMouseUp);
    b.Property("OnRadioButtonClick", &G::OnRadioButtonClick, &G::OnRadioButtonClick);
    b.Property("OnButtonClick", &G::OnButtonClick, &G::OnButtonClick);
    b.Property("OnClipboardCut", &G::OnClipboardCut, &G::OnClipboardCut);
    b.Property("OnClipboardCopy", &G::OnClipboardCopy, &G::OnClipboardCopy);
    b.Property("OnClipboardPaste", &G::OnClipboardPaste, &G::OnClipboardPaste);
    b.Property("OnCanInsertRow", &G::OnCanInsertRow, &G::OnCanInsertRow);
    b.Property("OnAutoInsertRow", &G::OnAutoInsertRow, &G::OnAutoInsertRow);
    b.Property("OnCanDeleteRow", &G::OnCanDeleteRow, &G::OnCanDeleteRow);
    b.Property("OnAutoDeleteRow", &G::OnAutoDeleteRow, &G::OnAutoDeleteRow);
    b.Property("OnFilterDone", &G::OnFilterDone, &G::OnFilterDone);
    b.Property("OnRowChanging", &G::OnRowChanging, &G::OnRowChanging);
    b.Property("OnColChanging", &G::OnColChanging, &G::OnColChanging);
    b.Property("OnCanClickCell", &G::OnCanClickCell, &G::OnCanClickCell);
    b.Property("OnClickCell", &G::OnClickCell, &G::OnClickCell);
    b.Property("OnRightClickCell", &G::OnRightClickCell, &G::OnRightClickCell);
    b.Property("OnDblClickCell", &G::OnDblClickCell, &G::OnDblClickCell);
    b.Property("OnAnchorClick", &G::OnAnchorClick, &G::OnAnchorClick);
    b.Property("OnAnchorEnter", &G::OnAnchorEnter, &G::OnAnchorEnter);
    b.Property("OnAnchorExit", &G::OnAnchorExit, &G::OnAnchorExit);
    b.Property("OnControlClick", &G::OnControlClick, &G::OnControlClick);
    b.Property("OnControlEditDone", &G::OnControlEditDone, &G::OnControlEditDone);
    b.Property("OnControlComboList", &G::OnControlComboList, &G::OnControlComboList);
    b.Property("OnControlComboSelect", &G::OnControlComboSelect, &G::OnControlComboSelect);
    b.Property("OnComboChange", &G::OnComboChange, &G::OnComboChange);
    b.Property("OnComboCloseUp", &G::OnComboCloseUp, &G::OnComboCloseUp);
    b.Property("OnComboObjectChange", &G::OnComboObjectChange, &G::OnComboObjectChange);
    b.Property("OnSpinClick", &G::OnSpinClick, &G::OnSpinClick);
    b.Property("OnFloatSpinClick", &G::OnFloatSpinClick, &G::OnFloatSpinClick);
    b.Property("OnDateSpinClick", &G::OnDateSpinClick, &G::OnDateSpinClick);
    b.Property("OnTimeSpinClick", &G::OnTimeSpinClick, &G::OnTimeSpinClick);
    b.Property("OnColorSelected", &G::OnColorSelected, &G::OnColorSelected);
    b.Property("OnImageSelected", &G::OnImageSelected, &G::OnImageSelected);
    b.Property("OnColorSelect", &G::OnColorSelect, &G::OnColorSelect);
    b.Property("OnImageSelect", &G::OnImageSelect, &G::OnImageSelect);
    b.Property("OnUnitChanged", &G::OnUnitChanged, &G::OnUnitChanged);
    b.Property("OnCustomStrToDate", &G::OnCustomStrToDate, &G::OnCustomStrToDate);
    b.Property("OnWideEllipsClick", &G::OnWideEllipsClick, &G::OnWideEllipsClick);
    b.Property("OnDropDownHeaderButtonClick", &G::OnDropDownHeaderButtonClick, &G::OnDropDownHeaderButtonClick);
    b.Property("OnDropDownFooterButtonClick", &G::OnDropDownFooterButtonClick, &G::OnDropDownFooterButtonClick);
    b.Property("OnFooterCalc", &G::OnFooterCalc, &G::OnFooterCalc);
    b.Property("OnFooterPaint", &G::OnFooterPaint, &G::OnFooterPaint);
    b.Property("OnCreatedFloatingFooter", &G::OnCreatedFloatingFooter, &G::OnCreatedFloatingFooter);
    b.Property("OnRichEditSelectionChange", &G::OnRichEditSelectionChange, &G::OnRichEditSelectionChange);
    b.Property("OemConvert", &G::OemConvert, &G::SetOemConvert).Default(false);
    b.Property("SelectionResizer", &G::SelectionResizer, &G::SetSelectionResizer).Default(false);
    b.Property("OnRatingChange", &G::OnRatingChange, &G::OnRatingChange);
    b.Property("OnColumnMove", &G::OnColumnMove, &G::OnColumnMove);
    b.Property("OnColumnMoving", &G::OnColumnMoving, &G::OnColumnMoving);
    b.Property("OnRowMove", &G::OnRowMove, &G::OnRowMove);
    b.Property("OnRowMoving", &G::OnRowMoving, &G::OnRowMoving);
    b.Property("OnColumnSizing", &G::OnColumnSizing, &G::OnColumnSizing);
    b.Property("OnRowSizing", &G::OnRowSizing, &G::OnRowSizing);
    b.Property("OnEndColumnSize", &G::OnEndColumnSize, &G::OnEndColumnSize);
    b.Property("OnEndRowSize", &G::OnEndRowSize, &G::OnEndRowSize);
    b.Property("OnUpdateColumnSize", &G::OnUpdateColumnSize, &G::OnUpdateColumnSize);
    b.Property("OnSelectionResize", &G::OnSelectionResize, &G::OnSelectionResize);
    b.Property("OnSelectionResized", &G::OnSelectionResized, &G::OnSelectionResized);
    b.Property("OnScrollHint", &G::OnScrollHint, &G::OnScrollHint);
    b.Property("OnScrollCell", &G::OnScrollCell, &G::OnScrollCell);
    b.Property("OnDragScroll", &G::OnDragScroll, &G::OnDragScroll);
    b.Property("OnGetFloatFormat", &G::OnGetFloatFormat, &G::OnGetFloatFormat);
    b.Property("OnSaveCell", &G::OnSaveCell, &G::OnSaveCell);
    b.Property("OnLoadCell", &G::OnLoadCell, &G::OnLoadCell);
    b.Property("AutoSize", &G::AutoSize, &G::SetAutoSize).Default(false);
    b.Property("Filter", &G::Filter, &G::SetFilter);
    b.Property("Grouping", &G::Grouping, &G::SetGrouping);
    b.Property("OnGroupCalc", &G::OnGroupCalc, &G::OnGroupCalc);
    b.Property("FilterActive", &G::FilterActive, &G::SetFilterActive).Default(false);
    b.Property("FilterDropDown", &G::FilterDropDown, &G::SetFilterDropDown);
    b.Property("FilterDropDownRow", &G::FilterDropDownRow, &G::SetFilterDropDownRow).Default(0);
    b.Property("OnCustomFilter", &G::OnCustomFilter, &G::OnCustomFilter);
    b.Property("OnFilterProgress", &G::OnFilterProgress, &G::OnFilterProgress);
    b.Property("OnFilterSelect", &G::OnFilterSelect, &G::OnFilterSelect);
    b.Property("EditWithTags", &G::EditWithTags, &G::SetEditWithTags).Default(false);
    b.Property("Lookup", &G::Lookup, &G::SetLookup).Default(false);
    b.Property("LookupCaseSensitive", &G::LookupCaseSensitive, &G::SetLookupCaseSensitive).Default(false);
    b.Property("LookupHistory", &G::LookupHistory, &G::SetLookupHistory).Default(false);
    b.Property("MaxComboLength", &G::MaxComboLength, &G::SetMaxComboLength).Default(0);
    b.Property("ValidChars", &G::ValidChars, &G::SetValidChars);
    b.Property("CellChecker", &G::CellChecker, &G::SetCellChecker);
    b.Property("OnGetEditorProp", &G::OnGetEditorProp, &G::OnGetEditorProp);
    b.Property("OnGetEditWideText", &G::OnGetEditWideText, &G::OnGetEditWideText);
    b.Property("OnSetEditWideText", &G::OnSetEditWideText, &G::OnSetEditWideText);
    b.Property("OnCellValidate", &G::OnCellValidate, &G::OnCellValidate);
    b.Property("OnCellValidateWide", &G::OnCellValidateWide, &G::OnCellValidateWide);
    b.Property("OnEditingDone", &G::OnEditingDone, &G::OnEditingDone);
    b.Property("OnEditCellDone", &G::OnEditCellDone, &G::OnEditCellDone);
    b.Property("OnEllipsClick", &G::OnEllipsClick, &G::OnEllipsClick);
    b.Property("OnClipboardBeforePasteCell", &G::OnClipboardBeforePasteCell, &G::OnClipboardBeforePasteCell);
    b.Property("OnClipboardBeforePasteWideCell", &G::OnClipboardBeforePasteWideCell, &G::OnClipboardBeforePasteWideCell);
    b.Property("OnClipboardAfterPasteCell", &G::OnClipboardAfterPasteCell, &G::OnClipboardAfterPasteCell);
    b.Property("OnClipboardAfterPasteWideCell", &G::OnClipboardAfterPasteWideCell, &G::OnClipboardAfterPasteWideCell);
}

// --- window and loading

void TLxStringGrid::CreateWnd() {
    if (Destroying()) return;
    TBaseGrid::CreateWnd();
    if (!Parent()) return;
    if (!Designing()) ShowBalloon();
    UpdateOleDropTarget();
    if (FColumnSize->Save) LoadColSizes();
    SetTimer(Handle(), kGridTimerId, kGridTimerMs, nullptr);
    if (Designing() && !FLoadedOnce && !Loading()) Font()->SetName("Tahoma");
    if (!Services().SystemFacts().VisualStyles) FIsWinXP = false;
    SetupWheel();
    if (FScrollType != ssNormal && !Loading()) {
        InitFlatScrollBars();
        ApplyFlatScrollWidth();
        ApplyFlatScrollColor();
    }
}

void TLxStringGrid::Loaded() {
    TBaseGrid::Loaded();
    FSavedCursor = Cursor();
    WriteColumnHeaders();
    WriteRowHeaders();
    if (FLook == glLarch) {
        FLook = glCustom;
        SetLook(glLarch);
    }
    if (FColumnSize->Save) LoadColSizes();
    FFixedRowsSaved = TBaseGrid::FixedRows();
    FFixedColsSaved = TBaseGrid::FixedCols();
    FFixedRowHeight = FFixedRowHeight ? FFixedRowHeight : DefaultRowHeight();
    FMaxRowCount = RowCount();
    FMinAutoRowHeight = DefaultRowHeight();
    FLoadedOnce = true;
    ResetColumnOrder();
    if (HasOption(goAlwaysShowEditor)) {
        FNavigation->AlwaysEdit = true;
        SetOptions(Options() & ~Bit(goAlwaysShowEditor));
    }
    if (!FIsWinXP && FControlLook->ControlStyle() == csTheme && !Designing()) FControlLook->SetControlStyle(csClassic);
    FSearchFooter->SetAutoThemeAdapt(FAutoThemeAdapt);
    ApplySearchFooterSettings();
    UpdateScrollBarsAlways(false);
    if (FAutoThemeAdapt && !Designing()) ThemeAdapt();
    FRememberedWidths->Clear();
    for (Integer col = 0; col < ColCount(); ++col) FRememberedWidths->Add(ColWidths(col));
    FRememberedWidths->Add(Width());
    ShowBalloon();
    if (FAutoSize) AutoSizeAllColumns(false, 4);
    if (FFilterActive) {
        FFilterActive = false;
        SetFilterActive(true);
    }
}

// --- copying

void TLxStringGrid::Assign(TPersistent* source) {
    auto* from = dynamic_cast<TLxStringGrid*>(source);
    if (!from) return;
    Font()->Assign(from->Font());
    SetActiveCellColor(from->FActiveCellColor);
    SetActiveCellColorTo(from->FActiveCellColorTo);
    FActiveCellFont->Assign(from->FActiveCellFont);
    SetActiveCellShow(from->FActiveCellShow);
    SetActiveRowShow(from->ActiveRowShow());
    SetAlign(from->Align());
    SetAutoNumAlign(from->FAutoNumAlign);
    SetAutoThemeAdapt(from->FAutoThemeAdapt);
    FAutoFilterUpdate = from->FAutoFilterUpdate;
    FMouseActions->Assign(from->FMouseActions);
    FNavigation->Assign(from->FNavigation);
    FSearchFooter->Assign(from->FSearchFooter);
    FBands->Assign(from->FBands);
    FCellNode->Assign(from->FCellNode);
    FSortSettings->Assign(from->FSortSettings);
    FDragScrollOptions->Assign(from->FDragScrollOptions);
    FDragDropSettings->Assign(from->FDragDropSettings);
    FProgressAppearance->Assign(from->FProgressAppearance);
    FColumnSize->Assign(from->FColumnSize);
    FPrintSettings->Assign(from->FPrintSettings);
    FHTMLSettings->Assign(from->FHTMLSettings);
    FSyncGrid->Assign(from->FSyncGrid);
    FOfficeHint->Assign(from->FOfficeHint);
    FFixedRowAlways = from->FFixedRowAlways;
    SetColCount(from->ColCount());
    SetRowCount(from->RowCount());
    SetFixedRows(from->FixedRows());
    SetFixedCols(from->FixedCols());
    SetDefaultColWidth(from->DefaultColWidth());
    SetDefaultRowHeight(from->DefaultRowHeight());
    SetFixedRowHeight(from->FFixedRowHeight);
    SetFixedColWidth(from->FixedColWidth());
    FInvalidEntryTitle = from->FInvalidEntryTitle;
    FInvalidEntryIcon = from->FInvalidEntryIcon;
    FInvalidEntryText = from->FInvalidEntryText;
    SetOptions(from->Options());
    for (Integer col = 0; col < ColCount(); ++col) SetColWidths(col, from->ColWidths(col));
    FColumnHeaders->Assign(from->FColumnHeaders);
    for (Integer row = 0; row < RowCount(); ++row) SetRowHeights(row, from->RowHeights(row));
    SetScrollBars(from->ScrollBars());
    CopyViaStream(from);
}

void TLxStringGrid::Invalidate() {
    if (FSkipInvalidate) {
        FSkipInvalidate = false;
        return;
    }
    TBaseGrid::Invalidate();
    if (!Loading() && FFloatingFooter && FFloatingFooter->Visible()) RepaintFooter();
}

void TLxStringGrid::Resize() {
    TBaseGrid::Resize();
    if (FBackGround->IsGradient() && FBackGround->ColorTo() != clNone) Invalidate();
    UpdateScrollBarsAlways(false);
    PlaceCellControls();
    if (Designing()) Invalidate();
}

// A change that would leave the grid without width or height is not followed. The handler the form had
// before the grid took it over runs after the grid's own; its failure does not stop the stretching.
void TLxStringGrid::SizeWithFormChanged(TObject* form) {
    if (Designing() || Destroying()) return;
    if (FResizeForm && form == FResizeForm && FSizeWithForm) {
        const Integer width = Width() + FResizeForm->Width() - FFormWidth;
        const Integer height = Height() + FResizeForm->Height() - FFormHeight;
        if (width > 0 && height > 0) {
            SetBounds(Left(), Top(), width, height);
            FFormWidth = FResizeForm->Width();
            FFormHeight = FResizeForm->Height();
        }
    }
    if (FFormOnResize) {
        try {
            FFormOnResize(form);
        } catch (...) {
            if (Application) Application->HandleException(std::current_exception());
        }
    }
    StretchConfiguredColumn();
}

void TLxStringGrid::Notification(TComponent* component, TOperation operation) {
    TBaseGrid::Notification(component, operation);
    if (operation != opRemove) return;
    if (FSyncGrid && component == FSyncGrid->Grid() && !Destroying()) FSyncGrid->SetGrid(nullptr);
    if (component == FGridImages) FGridImages = nullptr;
    if (component == FPictureContainer) FPictureContainer = nullptr;
    if (component == FResizeForm) FResizeForm = nullptr;
    if (component == FCellChecker) FCellChecker = nullptr;
    if (component == FFixedDropDownMenu) FFixedDropDownMenu = nullptr;
    if (component == FEditLink) FEditLink = nullptr;
}

// --- change callbacks of owned objects

void TLxStringGrid::FontChanged(TObject*) { Invalidate(); }

void TLxStringGrid::BandsChanged(TObject*) { Invalidate(); }

void TLxStringGrid::ShowModifiedChanged(TObject*) { RepaintCol(0); }

void TLxStringGrid::HotmailChanged(TObject*) { Invalidate(); }

void TLxStringGrid::SetOfficeHint(TLxHintInfo* value) { FOfficeHint->Assign(value); }

void TLxStringGrid::SetFixedDropDownMenu(TPopupMenu* value) {
    if (value == FFixedDropDownMenu) return;
    if (FFixedDropDownMenu) FFixedDropDownMenu->RemoveFreeNotification(this);
    FFixedDropDownMenu = value;
    if (FFixedDropDownMenu) FFixedDropDownMenu->FreeNotification(this);
}

void TLxStringGrid::SetFixedFont(TFont* value) {
    FFixedFont->Assign(value);
    Invalidate();
}

void TLxStringGrid::SetRowIndicator(TBitmap* value) {
    FRowIndicator->Assign(value);
    RepaintCell(0, Row());
}

void TLxStringGrid::SetShowSelection(bool value) {
    SetShowSelectionFlag(value);
    Repaint(FShowSelectionSetting, value);
}

void TLxStringGrid::SetFlat(bool value) {
    FFlat = value;
    if (!Loading()) Invalidate();
}

void TLxStringGrid::SetURLColor(TColor value) {
    if (value == FURLColor) return;
    FURLColor = value;
    if (FURLShow) Invalidate();
}

void TLxStringGrid::SetURLFull(bool value) {
    FURLFull = value;
    if (FURLShow) Invalidate();
}

void TLxStringGrid::SetMaxEditLength(Integer value) {
    FMaxEditLength = value;
    if (InplaceEditor()) InplaceEditor()->SetMaxLength(value);
}

void TLxStringGrid::SetPictureContainer(TPictureContainer* value) {
    if (value == FPictureContainer) return;
    if (FPictureContainer) FPictureContainer->RemoveFreeNotification(this);
    FPictureContainer = value;
    if (FPictureContainer) FPictureContainer->FreeNotification(this);
    Invalidate();
}

void TLxStringGrid::SetGridImages(TCustomImageList* value) {
    if (value == FGridImages) return;
    if (FGridImages) FGridImages->RemoveFreeNotification(this);
    FGridImages = value;
    if (FGridImages) FGridImages->FreeNotification(this);
}

void TLxStringGrid::SetAutoThemeAdapt(bool value) {
    if (value == FAutoThemeAdapt) return;
    FAutoThemeAdapt = value;
    FSearchFooter->SetAutoThemeAdapt(value);
    if (value && !Loading() && !Designing()) {
        ThemeAdapt();
        Invalidate();
    }
    if (Designing() || Loading() || !HandleAllocated()) return;
    TThemeNotifier* notifier = GetThemeNotifier(this);
    if (value)
        notifier->RegisterWindow(Handle());
    else
        notifier->UnregisterWindow(Handle());
}

void TLxStringGrid::SetHighlightColor(TColor value) {
    if (value == FHighlightColor) return;
    FHighlightColor = value;
    SetHTMLHighlightColors(FHighlightColor, FHighlightTextColor);
    Invalidate();
}

void TLxStringGrid::SetHighlightTextColor(TColor value) {
    if (value == FHighlightTextColor) return;
    FHighlightTextColor = value;
    SetHTMLHighlightColors(FHighlightColor, FHighlightTextColor);
    Invalidate();
}

// The extra fonts scale with the grid's own.
void TLxStringGrid::ChangeScale(Integer m, Integer d) {
    TBaseGrid::ChangeScale(m, d);
    if (Designing() || m == d) return;
    FFixedFont->SetSize(MulDiv(FFixedFont->Size(), m, d));
    FActiveCellFont->SetSize(MulDiv(FActiveCellFont->Size(), m, d));
}

// --- unit start and end

void LxGridInit() {
    if (gInitCount-- != 0) return;
    OleInitialize(nullptr);
    try {
        RegisterClasses({TLxStringGrid::StaticClass(), TGridFocusWindow::StaticClass()});
    } catch (const Exception&) {
        // A class registered before (another start list) is no reason to fail start-up.
    }
    const TSystemFacts facts = Services().SystemFacts();
    gHasDatePickers = ((facts.ComCtlMajor << 16) | facts.ComCtlMinor) > 0x00040045;
    gCellsFormat = RegisterClipboardFormat("TLxStringGrid Cells");
    gTextsFormat = RegisterClipboardFormat(kCellTextsFormatName);
    gEditDoneMessage = RegisterWindowMessageW(L"GridEditDone");
    gShiftFocusMessage = RegisterWindowMessageW(L"DTPShiftFocus");
}

void LxGridDone() {
    if (++gInitCount != 0) return;
    OleUninitialize();
    StopFollowingFocusFrame(nullptr);
}

bool LxGridHasDatePickers() { return gHasDatePickers; }
UINT LxGridEditDoneMessage() { return gEditDoneMessage; }
UINT LxGridShiftFocusMessage() { return gShiftFocusMessage; }
UINT LxGridCellsClipboardFormat() { return gCellsFormat; }
UINT LxGridTextsClipboardFormat() { return gTextsFormat; }
