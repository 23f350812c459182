// GridStyleGx.cpp - the shared grid style, the data service, and the library's unit start and end.
#include "dbgrid/columns/GridStyleGx.h"

#include <algorithm>

#include "dbgrid/columns/ColumnInterceptorsGx.h"
#include "dbgrid/grid/DBGridGx.h"
#include "dbgrid/tools/ButtonFacesGx.h"
#include "dbgrid/tools/DbGridConsts.h"
#include "dbgrid/editors/DBLookupGridsGx.h"
#include "dbgrid/tools/CalculatorGx.h"
#include "dbgrid/tools/DBGridGxFindDlgs.h"
#include "dbgrid/tools/DBGridGxImpExp.h"
#include "dbgrid/tools/DbUtilsGx.h"
#include "dbgrid/tools/DropDownWindowsGx.h"
#include "dbgrid/tools/GridValues.h"
#include "dbgrid/tools/MRUListGx.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/ui/Application.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/BroadcastWindow.h"
#include "platform/ui/Resources.h"
#include "platform/ui/UnitList.h"

HX_CLASS_IMPL(TDBGridGxStyle)
HX_CLASS_IMPL(TDBGridGxDataService)

namespace {

// What a grid draws with beside its data: the sort-index font, the indicator and sort-marker images, and the
// column-select and record-select cursors.
struct TGridPictures {
    TGridPictures() = default;
    TGridPictures(const TGridPictures&) = delete;
    TGridPictures& operator=(const TGridPictures&) = delete;
    ~TGridPictures() {
        if (!OwnsCursors) return;
        for (HCURSOR cursor : {Down, Right, Left})
            if (cursor) DestroyCursor(cursor);
    }

    std::unique_ptr<TFont> SortMarkerFont;
    std::unique_ptr<TImageList> Indicators;
    std::unique_ptr<TImageList> SortMarkers;
    HCURSOR Down = nullptr, Right = nullptr, Left = nullptr;
    bool OwnsCursors = true;  // the stand-ins borrow the system's arrow
};

struct TUnitObjects {
    std::unique_ptr<TDBGridGxStyle> Style;
    std::unique_ptr<TDBGridGxDataService> Service;
    std::unique_ptr<TGridPictures> Pictures;  // made at a grid's first need
    std::unique_ptr<TGridPictures> StandIns;  // empty ones, drawn with while the pictures fail to load
    HMODULE PicturesModule = nullptr;         // null: the program's
    TGridGxShortcuts Shortcuts{};
};
TUnitObjects* gUnit = nullptr;

}  // namespace

TColor BlendSelectionColor(TColor color, TColor glass, bool contrast) {
    return BlendSelectionRGB(ColorToRGB(color), ColorToRGB(glass), contrast);
}

TColor LightenColorBy(TColor color, Integer divisor) { return LightenRGB(ColorToRGB(color), divisor); }

// ---- style

TDBGridGxStyle::TDBGridGxStyle() {
    AddBroadcastListener(TWndMethod::Of<&TDBGridGxStyle::SystemBroadcast>(this));
    ReadScreenColors();
}

TDBGridGxStyle::~TDBGridGxStyle() {
    RemoveBroadcastListener(TWndMethod::Of<&TDBGridGxStyle::SystemBroadcast>(this));
    if (gUnit && gUnit->Style.get() == this) gUnit->Style.release();
    while (!FGrids.empty()) {
        TCustomDBGridGx* grid = FGrids.back();
        FGrids.pop_back();
        grid->SetStyle(nullptr);
    }
}

void TDBGridGxStyle::AddGrid(TCustomDBGridGx* grid) {
    if (!HasGrid(grid)) FGrids.push_back(grid);
}

bool TDBGridGxStyle::HasGrid(const TCustomDBGridGx* grid) const {
    return std::find(FGrids.begin(), FGrids.end(), grid) != FGrids.end();
}

void TDBGridGxStyle::RemoveGrid(TCustomDBGridGx* grid) {
    FGrids.erase(std::remove(FGrids.begin(), FGrids.end(), grid), FGrids.end());
}

void TDBGridGxStyle::SystemBroadcast(TMessage& message) {
    if (message.Msg == WM_SYSCOLORCHANGE) ReadScreenColors();
}

void TDBGridGxStyle::ReadScreenColors() {
    HDC dc = GetDC(nullptr);
    FScreenNumColors = GetDeviceCaps(dc, NUMCOLORS);
    ReleaseDC(nullptr, dc);
}

bool TDBGridGxStyle::HighlightDataCell(TCustomDBGridGx* grid, Integer gridCol, Integer row, TFont* font,
                                       TColor& background, TGridDrawState state) {
    const bool rowSelect = grid->HasOption(gxRowSelect);
    const bool currentRow = row == grid->Row();
    const bool currentCol = gridCol == grid->Col();
    bool selected = false;
    if (grid->DataLink()->Active()) {
        const TBookmark mark = grid->DataLink()->DataSet()->Bookmark();
        selected = grid->Selection()->IsDataCellSelected(grid->GridColToDataCol(gridCol), mark);
    }
    bool focusHighlight = grid->Focused() && grid->HasOptionEx(gxxFocusHighlight);
    if (grid->HasOptionEx(gxxCurrentRowHighlight) && currentRow && grid->Selection()->Kind() == gxsNone && !currentCol) {
        focusHighlight = true;
        selected = true;
    }
    if (!selected && !rowSelect && currentRow && currentCol) selected = state & Bit(gdFocused);
    bool highlighted = (selected || (currentRow && rowSelect)) &&
                       (grid->HasOption(gxAlwaysShowSelection) || focusHighlight);
    if (grid->UpdateCounter() > 0) highlighted = highlighted && rowSelect;
    if (!highlighted) return false;
    const bool current = currentRow && (currentCol || rowSelect);
    if (!grid->SelectionHasFocus()) {
        if (current && (focusHighlight || grid->HasOption(gxAlwaysShowSelection))) {
            background = clBtnShadow;
            font->SetColor(clHighlightText);
        } else {
            background = ManyColors() ? BlendSelectionColor(background, clBtnShadow, false) : clBtnFace;
        }
        return true;
    }
    if (FLuminateSelection && ManyColors() && !current) {
        background = BlendSelectionColor(background, clHighlight, true);
    } else {
        background = clHighlight;
        font->SetColor(clHighlightText);
    }
    return true;
}

bool TDBGridGxStyle::HighlightFixedCell(TCustomDBGridGx* grid, Integer gridCol, Integer row, TFont* font,
                                        TColor& background, bool highlight) {
    if (!highlight) return false;
    const TCellTypeGx type = grid->GetCellType(gridCol, row);
    const bool dark = (!type.DataColumn && type.RowKind != crFillerGx) ||
                      (type.DataColumn && (type.RowKind == crTitleGx || type.RowKind == crFilterGx));
    if (dark) {
        background = RGBColor(64, 64, 64);
        font->SetColor(clWhite);
    } else if (grid->SelectionHasFocus()) {
        if (FLuminateSelection && ManyColors()) {
            background = BlendSelectionColor(background, clHighlight, true);
        } else {
            background = clHighlight;
            font->SetColor(clHighlightText);
        }
    } else {
        background = ManyColors() ? BlendSelectionColor(background, clBtnShadow, false) : clBtnFace;
    }
    return true;
}

// ---- data service

Integer TDBGridGxDataService::MoveRecords(TCustomDBGridGx* grid, const std::vector<TBookmark>& bookmarks,
                                          Integer toRecNo, Integer treeLevel, bool checkOnly) {
    return DefaultMoveRecords(grid, bookmarks, toRecNo, treeLevel, checkOnly);
}

Integer TDBGridGxDataService::FilterGrid(TCustomDBGridGx* grid) {
    if (OnFilterGrid) {
        OnFilterGrid(grid);
        return 0;
    }
    return DefaultFilterGrid(grid);
}

Integer TDBGridGxDataService::SortGrid(TCustomDBGridGx* grid) {
    if (OnSortGrid) {
        OnSortGrid(grid);
        return 0;
    }
    return DefaultSortGrid(grid);
}

namespace {
TDataSetFeaturesGx* FeaturesOf(TCustomDBGridGx* grid) {
    TDataSource* source = grid->DataSource();
    return source && source->DataSet() ? DataSetFeaturesFor(source->DataSet()) : nullptr;
}
}  // namespace

Integer TDBGridGxDataService::DefaultMoveRecords(TCustomDBGridGx* grid, const std::vector<TBookmark>& bookmarks,
                                                 Integer toRecNo, Integer treeLevel, bool checkOnly) {
    TDataSetFeaturesGx* features = FeaturesOf(grid);
    return features ? features->MoveRecords(grid, bookmarks, toRecNo, treeLevel, checkOnly) : 0;
}

Integer TDBGridGxDataService::DefaultFilterGrid(TCustomDBGridGx* grid) {
    TDataSetFeaturesGx* features = FeaturesOf(grid);
    return features ? features->ApplyFilter(grid, grid->DataSource()->DataSet(), true) : 0;
}

Integer TDBGridGxDataService::DefaultSortGrid(TCustomDBGridGx* grid) {
    TDataSetFeaturesGx* features = FeaturesOf(grid);
    return features ? features->ApplySorting(grid, grid->DataSource()->DataSet(), true) : 0;
}

// ---- unit objects

namespace {

HMODULE PicturesModule() { return gUnit && gUnit->PicturesModule ? gUnit->PicturesModule : GetModuleHandleW(nullptr); }

HCURSOR LoadGridCursor(const char* name) {
    try {
        return LoadCursorResource(PicturesModule(), name);
    } catch (const EResNotFound&) {
        throw EOutOfResources(LoadResString(SCursorResourceErrorGx));
    }
}

void AddBitmap(TImageList* list, const char* name, TColor transparent) {
    TBitmap bitmap;
    bitmap.LoadFromResourceName(PicturesModule(), name);
    list->AddMasked(&bitmap, transparent);
}

// Image 6: the wide arrow on the incremental-search background.
void AddIncSearchIndicatorImage(TImageList* list) {
    TBitmap bitmap;
    bitmap.SetSize(list->Width(), list->Height());
    TColor background = kSearchBackgroundGx;
    if (background == clTeal) background = RGBColor(0, 127, 127);
    bitmap.Canvas()->Brush()->SetColor(background);
    bitmap.Canvas()->FillRect(RECT{0, 0, list->Width(), list->Height()});
    list->Draw(bitmap.Canvas(), 0, 0, 5);
    if (list->Count() > 6) list->Delete(6);
    list->AddMasked(&bitmap, clTeal);
}

void LoadIndicatorImages(TGridPictures& pictures) {
    TBitmap first;
    first.LoadFromResourceName(PicturesModule(), "DBGARROWGX");
    pictures.Indicators = std::make_unique<TImageList>(nullptr);
    pictures.Indicators->SetWidth(first.Width());
    pictures.Indicators->SetHeight(first.Height());
    for (const char* name : {"DBGARROWGX", "DBEDITGX", "DBINSERTGX", "DBMULTIDOTGX", "DBMULTIARROWGX"})
        AddBitmap(pictures.Indicators.get(), name, clWhite);
    AddBitmap(pictures.Indicators.get(), "DBGARROWGXW", clTeal);
    AddIncSearchIndicatorImage(pictures.Indicators.get());
    TBitmap marker;
    marker.LoadFromResourceName(PicturesModule(), "DBSMDOWNGX");
    pictures.SortMarkers = std::make_unique<TImageList>(nullptr);
    pictures.SortMarkers->SetWidth(marker.Width());
    pictures.SortMarkers->SetHeight(marker.Height());
    AddBitmap(pictures.SortMarkers.get(), "DBSMDOWNGX", clFuchsia);
    AddBitmap(pictures.SortMarkers.get(), "DBSMUPGX", clFuchsia);
}

// The whole set or, when a part fails, an exception and nothing (what was made is freed again).
std::unique_ptr<TGridPictures> LoadPictures() {
    auto pictures = std::make_unique<TGridPictures>();
    TBitmap marker;
    marker.LoadFromResourceName(PicturesModule(), "DBSMDOWNGX");
    pictures->SortMarkerFont = std::make_unique<TFont>();
    pictures->SortMarkerFont->SetHeight(1 - marker.Height());
    pictures->SortMarkerFont->SetName("Arial");
    pictures->Down = LoadGridCursor("DOWNCURGX");
    pictures->Right = LoadGridCursor("RIGHTCURGX");
    pictures->Left = LoadGridCursor("LEFTCURGX");
    LoadIndicatorImages(*pictures);
    return pictures;
}

// No images, the marker font's face and the system's arrow.
std::unique_ptr<TGridPictures> MakeStandIns() {
    auto standIns = std::make_unique<TGridPictures>();
    standIns->OwnsCursors = false;
    standIns->SortMarkerFont = std::make_unique<TFont>();
    standIns->SortMarkerFont->SetName("Arial");
    standIns->Indicators = std::make_unique<TImageList>(nullptr);
    standIns->SortMarkers = std::make_unique<TImageList>(nullptr);
    standIns->Down = standIns->Right = standIns->Left = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    return standIns;
}

// The pictures are made when a grid first asks for one of them: a program whose first window has no grid
// does not wait for them at start. A set that fails to load leaves nothing half made behind: the grid draws
// with the stand-ins and the next need tries again.
const TGridPictures* Pictures() {
    if (!gUnit) return nullptr;
    if (gUnit->Pictures) return gUnit->Pictures.get();
    try {
        gUnit->Pictures = LoadPictures();
        return gUnit->Pictures.get();
    } catch (const Exception&) {
        if (!gUnit->StandIns) gUnit->StandIns = MakeStandIns();
        return gUnit->StandIns.get();
    }
}

void StartGridUnit() {
    auto unit = std::make_unique<TUnitObjects>();
    unit->Style = std::make_unique<TDBGridGxStyle>();
    unit->Service = std::make_unique<TDBGridGxDataService>();
    unit->Shortcuts = {ShortCut('F', ShiftBit(ssCtrl)), ShortCut('F', ShiftBit(ssCtrl)),
                       ShortCut(VK_RETURN, ShiftBit(ssCtrl)), ShortCut(VK_RETURN, ShiftBit(ssCtrl) | ShiftBit(ssShift)),
                       ShortCut(222, ShiftBit(ssCtrl)), 1500};
    gUnit = unit.release();
}

void FinishGridUnit() {
    if (!gUnit) return;
    TUnitObjects* unit = gUnit;
    unit->Style.reset();
    gUnit = nullptr;
    delete unit;
}

void StartFaces() {
    RegisterClasses({TSpeedButtonGx::StaticClass(), TCalculatorGx::StaticClass(), TDBComboBoxGx::StaticClass(),
                     TDBCheckBoxGx::StaticClass(), TCustomDBGridGx::StaticClass(), TDBLookupGridGx::StaticClass(),
                     TPopupDataGridGx::StaticClass()});
    StartButtonFaces();
    SetKeyWaitingProbeGx(&KeyDownWaiting);
}

void FinishFaces() {
    SetKeyWaitingProbeGx(nullptr);
    FinishButtonFaces();
}

}  // namespace

TDBGridGxStyle* DefaultGridStyle() { return gUnit ? gUnit->Style.get() : nullptr; }
TDBGridGxDataService* GridDataService() { return gUnit ? gUnit->Service.get() : nullptr; }
TFont* SortMarkerFont() {
    const TGridPictures* pictures = Pictures();
    return pictures ? pictures->SortMarkerFont.get() : nullptr;
}
TCustomImageList* GridIndicatorImages() {
    const TGridPictures* pictures = Pictures();
    return pictures ? pictures->Indicators.get() : nullptr;
}
TCustomImageList* SortMarkerImages() {
    const TGridPictures* pictures = Pictures();
    return pictures ? pictures->SortMarkers.get() : nullptr;
}
HCURSOR ColumnSelectCursor() {
    const TGridPictures* pictures = Pictures();
    return pictures ? pictures->Down : nullptr;
}
HCURSOR RecordSelectCursor(bool rightToLeft) {
    const TGridPictures* pictures = Pictures();
    return pictures ? (rightToLeft ? pictures->Left : pictures->Right) : nullptr;
}

void SetGridPicturesModule(HMODULE module) {
    if (!gUnit) return;
    gUnit->PicturesModule = module;
    gUnit->Pictures.reset();
}
const TGridGxShortcuts& GridShortcuts() { return gUnit->Shortcuts; }

void AddDbGridUnits(TUnitList& units) {
    units.Add("ToolCtrlsGx", &StartFaces, &FinishFaces);
    units.Add("PropFilerGx", &StartGridInterceptors, &FinishGridInterceptors);
    units.Add("DbUtilsGx", nullptr, &DisposeFeatureRegistry);
    units.Add("DBGridGxImpExp", &StartClipboardFormatsGx, nullptr);
    units.Add("DBGridGx", &StartGridUnit, &FinishGridUnit);
    units.Add("DBGridGxFindDlgs", &StartFindDialogUnit, nullptr);
}
