// DodAdu.h - the string grid's class-library step and its plain settings objects: TObjStringGrid (the
// string grid the cell model stands on), TNavigation (keyboard), TMouseActions (mouse), TSyncGrid (a second
// grid that follows this one) and TFilePicture (a picture file drawn on demand). Fields that are plain
// stores are public; values with side effects go through setters.
#pragma once

#include "grid/model/SettingFields.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Delegate.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/StringGrid.h"

class TObjStringGrid : public TStringGrid {
    HX_CLASS(TObjStringGrid, TStringGrid)
public:
    using TStringGrid::TStringGrid;
};

enum TAdvanceDirection { adLeftRight, adTopBottom };
HX_ENUM_INFO(TAdvanceDirection, adLeftRight, adTopBottom)
enum TInsertPosition { pInsertBefore, pInsertAfter };
HX_ENUM_INFO(TInsertPosition, pInsertBefore, pInsertAfter)
enum TClipboardPasteAction { paReplace, paInsert };
HX_ENUM_INFO(TClipboardPasteAction, paReplace, paInsert)
enum THomeEndAction { heFirstLastColumn, heFirstLastRow, heFirstLastCell };
HX_ENUM_INFO(THomeEndAction, heFirstLastColumn, heFirstLastRow, heFirstLastCell)

#define HX_NAVIGATION_FIELDS(X) \
    X(bool, AllowInsertRow, false) \
    X(bool, AllowDeleteRow, false) \
    X(bool, AlwaysEdit, false) \
    X(bool, AdvanceOnEnter, false) \
    X(bool, AdvanceAutoEdit, true) \
    X(bool, AutoGotoWhenSorted, false) \
    X(bool, AutoGotoIncremental, false) \
    X(bool, AutoComboDropSize, false) \
    X(bool, AllowClipboardShortCuts, false) \
    X(bool, AllowCtrlEnter, true) \
    X(bool, AllowSmartClipboard, false) \
    X(bool, AllowRTFClipboard, false) \
    X(bool, AllowFmtClipboard, false) \
    X(bool, AllowClipboardAlways, false) \
    X(bool, AllowClipboardRowGrow, true) \
    X(bool, AllowClipboardColGrow, true) \
    X(bool, AppendOnArrowDown, false) \
    X(bool, EditSelectAll, true) \
    X(TInsertPosition, InsertPosition, pInsertBefore) \
    X(TClipboardPasteAction, ClipboardPasteAction, paReplace) \
    X(bool, ComboGetUpDown, true) \
    X(bool, CursorWalkEditor, false) \
    X(bool, CursorWalkAlwaysEdit, true) \
    X(bool, MoveRowOnSort, false) \
    X(bool, KeepScrollOnSort, false) \
    X(bool, MoveScrollOnly, false) \
    X(bool, ImproveMaskSel, false) \
    X(bool, LeftRightRowSelect, true) \
    X(bool, CopyHTMLTagsToClipboard, true) \
    X(bool, KeepHorizScroll, false) \
    X(bool, LineFeedOnEnter, false) \
    X(THomeEndAction, HomeEndKey, heFirstLastColumn) \
    X(bool, SkipFixedCells, true) \
    X(bool, SkipDisabledRows, true) \
    X(bool, TabToNextAtEnd, false) \
    X(TAdvanceDirection, TabAdvanceDirection, adLeftRight)

// Keyboard settings. AdvanceDirection and AdvanceInsert tell OnChange of a new value; AdvanceAuto on
// also turns AdvanceOnEnter on.
class TNavigation : public TPersistent {
    HX_CLASS(TNavigation, TPersistent)
public:
    static void Describe(TClassInfoBuilder& b);
    void Assign(TPersistent* source) override;

    TAdvanceDirection AdvanceDirection() const { return FAdvanceDirection; }
    void SetAdvanceDirection(TAdvanceDirection value);
    bool AdvanceInsert() const { return FAdvanceInsert; }
    void SetAdvanceInsert(bool value);
    bool AdvanceAuto() const { return FAdvanceAuto; }
    void SetAdvanceAuto(bool value);

    HX_NAVIGATION_FIELDS(HX_SETTING_FIELD)

    TNotifyEvent OnChange;

private:
    TAdvanceDirection FAdvanceDirection = adLeftRight;
    bool FAdvanceInsert = false;
    bool FAdvanceAuto = false;
};

enum TGridFixedCellEdit { fceNone, fceDblClick, fceLeftClick, fceRightClick };
HX_ENUM_INFO(TGridFixedCellEdit, fceNone, fceDblClick, fceLeftClick, fceRightClick)
enum TWheelAction { waMoveSelection, waScroll };
HX_ENUM_INFO(TWheelAction, waMoveSelection, waScroll)

using TDesigningQuery = TDelegate<bool()>;

#define HX_MOUSE_ACTIONS_FIELDS(X) \
    X(bool, AllColumnSize, false) \
    X(bool, AllRowSize, false) \
    X(bool, AllSelect, false) \
    X(bool, AutoSizeColOnDblClick, true) \
    X(bool, CaretPositioning, false) \
    X(bool, CheckAllCheck, false) \
    X(bool, ColSelect, false) \
    X(bool, DirectComboClose, false) \
    X(bool, DirectComboDrop, false) \
    X(bool, DirectDateClose, false) \
    X(bool, DirectDateDrop, false) \
    X(bool, DirectEdit, false) \
    X(bool, DisjunctRowSelectNoCtrl, false) \
    X(TGridFixedCellEdit, FixedRowsEdit, fceNone) \
    X(TGridFixedCellEdit, FixedColsEdit, fceNone) \
    X(bool, MoveRowOnNodeClick, false) \
    X(bool, NoAutoRangeScroll, false) \
    X(bool, NodeAllExpandContract, false) \
    X(bool, NoScrollOnPartialRow, false) \
    X(bool, PreciseCheckBoxCheck, false) \
    X(bool, PreciseNodeClick, true) \
    X(bool, RangeSelectAndEdit, false) \
    X(bool, RowSelect, false) \
    X(bool, RowSelectPersistent, false) \
    X(bool, SelectOnRightClick, false) \
    X(bool, SizeFixedCol, false) \
    X(bool, SizeFixedRow, false) \
    X(Integer, WheelIncrement, 0)

// Mouse settings.
class TMouseActions : public TPersistent {
    HX_CLASS(TMouseActions, TPersistent)
public:
    static void Describe(TClassInfoBuilder& b);
    // Copies every property but SizeFixedRow, HotmailRowSelect and EditOnDblClickOnly; no callback fires.
    void Assign(TPersistent* source) override;

    bool DisjunctRowSelect() const { return FDisjunctRowSelect; }
    void SetDisjunctRowSelect(bool value);
    bool DisjunctColSelect() const { return FDisjunctColSelect; }
    void SetDisjunctColSelect(bool value);
    bool DisjunctCellSelect() const { return FDisjunctCellSelect; }
    void SetDisjunctCellSelect(bool value);
    bool EditOnDblClickOnly() const { return FEditOnDblClickOnly; }
    void SetEditOnDblClickOnly(bool value);
    bool HotmailRowSelect() const { return FHotmailRowSelect; }
    void SetHotmailRowSelect(bool value);
    TWheelAction WheelAction() const { return FWheelAction; }
    void SetWheelAction(TWheelAction value);

    HX_MOUSE_ACTIONS_FIELDS(HX_SETTING_FIELD)

    TNotifyEvent OnWheelActionChange;
    TNotifyEvent OnHotmailChange;
    TDesigningQuery IsDesigning;
    TNotifyEvent OnEditOnDblClickOnly;

private:
    bool Designing() const { return IsDesigning && IsDesigning(); }
    // Designing: turning one disjunct mode on turns the other two off.
    void ExclusiveAtDesign(bool& keep);

    bool FDisjunctRowSelect = false;
    bool FDisjunctColSelect = false;
    bool FDisjunctCellSelect = false;
    bool FEditOnDblClickOnly = false;
    bool FHotmailRowSelect = false;
    TWheelAction FWheelAction = waMoveSelection;
};

// A second grid that follows this one's scrolling, current cell and moves.
class TSyncGrid : public TPersistent {
    HX_CLASS(TSyncGrid, TPersistent)
public:
    explicit TSyncGrid(TStringGrid* owner) : FOwner(owner) {}
    static void Describe(TClassInfoBuilder& b);
    void Assign(TPersistent* source) override;

    TStringGrid* Grid() const { return FGrid; }
    // The owning grid itself is ignored.
    void SetGrid(TStringGrid* value);

    bool ScrollVertical = false;
    bool ScrollHorizontal = false;
    bool SelectionColumn = false;
    bool SelectionRow = false;
    bool MoveColumn = false;
    bool MoveRow = false;

private:
    TStringGrid* FOwner;           // the grid that owns this object
    TStringGrid* FGrid = nullptr;  // linked; the owner clears it when that grid goes
};

// A picture file: its size is taken when the name is set; drawing loads it again each time.
class TFilePicture : public TPersistent {
    HX_CLASS(TFilePicture, TPersistent)
public:
    static void Describe(TClassInfoBuilder& b);
    void Assign(TPersistent* source) override;

    const String& Filename() const { return FFilename; }
    // Loading errors of the picture classes pass on.
    void SetFilename(const String& value);
    Integer Width() const { return FWidth; }
    Integer Height() const { return FHeight; }
    void Draw(TCanvas* canvas, const TRect& rect);

private:
    String FFilename;
    Integer FWidth = 0;
    Integer FHeight = 0;
};
