// GridStyleGx.h - the process-wide pieces of the grid unit: TDBGridGxStyle (shared by grids; the colours
// of selected cells, blended with the cell's own colour on screens with many colours, and the focus
// frame and apply-on-close-up switches), TDBGridGxDataService (filters, sorts and moves records through
// hooks or the data set's feature object), and the unit's start and end.
#pragma once

#include <memory>
#include <vector>

#include "dbgrid/columns/GridGxTypes.h"

// The library's colour of a selected cell: see BlendSelectionRGB; system colours are resolved first.
TColor BlendSelectionColor(TColor color, TColor glass, bool contrast);
TColor LightenColorBy(TColor color, Integer divisor);

class TDBGridGxStyle : public TPersistent {
    HX_CLASS(TDBGridGxStyle, TPersistent)
public:
    // Reads the screen's colours again whenever the system colours change.
    TDBGridGxStyle();
    // Every registered grid falls back to the default style.
    ~TDBGridGxStyle() override;

    void AddGrid(TCustomDBGridGx* grid);
    bool HasGrid(const TCustomDBGridGx* grid) const;
    void RemoveGrid(TCustomDBGridGx* grid);
    bool LuminateSelection() const { return FLuminateSelection; }
    void SetLuminateSelection(bool value) { FLuminateSelection = value; }
    bool FilterApplyOnCloseUp() const { return FFilterApplyOnCloseUp; }
    void SetFilterApplyOnCloseUp(bool value) { FFilterApplyOnCloseUp = value; }
    bool DrawFocusFrame() const { return FDrawFocusFrame; }
    void SetDrawFocusFrame(bool value) { FDrawFocusFrame = value; }
    // NUMCOLORS of the screen; -1 for more than 256 colours.
    Integer ScreenNumColors() const { return FScreenNumColors; }
    void SetScreenNumColors(Integer value) { FScreenNumColors = value; }
    bool ManyColors() const { return FScreenNumColors < 0 || FScreenNumColors > 256; }

    // The background and font colour of a highlighted data cell; false (nothing changed) when not
    // highlighted.
    virtual bool HighlightDataCell(TCustomDBGridGx* grid, Integer gridCol, Integer row, TFont* font,
                                   TColor& background, TGridDrawState state);
    virtual bool HighlightFixedCell(TCustomDBGridGx* grid, Integer gridCol, Integer row, TFont* font,
                                    TColor& background, bool highlight);
    virtual void ReadScreenColors();

private:
    void SystemBroadcast(TMessage& message);

    std::vector<TCustomDBGridGx*> FGrids;
    bool FLuminateSelection = true;
    bool FFilterApplyOnCloseUp = false;
    bool FDrawFocusFrame = true;
    Integer FScreenNumColors = -1;
};

class TDBGridGxDataService : public TPersistent {
    HX_CLASS(TDBGridGxDataService, TPersistent)
public:
    using TGridHook = TDelegate<void(TCustomDBGridGx* Grid)>;
    TGridHook OnFilterGrid;
    TGridHook OnSortGrid;

    virtual Integer MoveRecords(TCustomDBGridGx* grid, const std::vector<TBookmark>& bookmarks, Integer toRecNo,
                                Integer treeLevel, bool checkOnly);
    virtual Integer FilterGrid(TCustomDBGridGx* grid);
    virtual Integer SortGrid(TCustomDBGridGx* grid);

protected:
    virtual Integer DefaultMoveRecords(TCustomDBGridGx* grid, const std::vector<TBookmark>& bookmarks,
                                       Integer toRecNo, Integer treeLevel, bool checkOnly);
    virtual Integer DefaultFilterGrid(TCustomDBGridGx* grid);
    virtual Integer DefaultSortGrid(TCustomDBGridGx* grid);
};

// The unit's shared objects: the style and the service made at unit start, the font, images and cursors at
// a grid's first need. While those fail to load the grid gets stand-ins (no images, the arrow cursor), and
// each later need tries again.
TDBGridGxStyle* DefaultGridStyle();
TDBGridGxDataService* GridDataService();
TFont* SortMarkerFont();
TCustomImageList* GridIndicatorImages();
TCustomImageList* SortMarkerImages();
HCURSOR ColumnSelectCursor();
HCURSOR RecordSelectCursor(bool rightToLeft);
// The module the pictures and cursors are read from (null: the program's); they are read again from it at
// the next need. Tests point it at a module that lacks some of them.
void SetGridPicturesModule(HMODULE module);

// Shortcuts and timings of the grid's keyboard.
struct TGridGxShortcuts {
    TShortCut IncSearch, FindDialog, SearchNext, SearchPrior, CopyFromAbove;
    Integer SearchTimeout;
};
const TGridGxShortcuts& GridShortcuts();
constexpr TColor kSearchBackgroundGx = 0x00FFFF;  // yellow, RGB(255, 255, 0)
constexpr TColor kSearchTextGx = clBlack;

// The unit list entries of the library (face cache, clipboard formats, style, service, cursors, images,
// interceptors, the find dialog's hook).
class TUnitList;
void AddDbGridUnits(TUnitList& units);
