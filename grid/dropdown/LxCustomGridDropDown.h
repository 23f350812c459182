// LxCustomGridDropDown.h - TCustomLxGridDropDown, a drop-down edit whose popup lists entries in a string
// grid: picking a row puts the text of its lookup column into the edit; typing looks entries up or narrows
// the list. The entries come from Items (one text per column) or, without UseItems, from the list grid as
// the program filled it. The list keeps each row's item index in its first cell's object, so sorting the
// list keeps the link. The list grid is griddropdown::TLxColGrid: the drop-down library's multi-column list
// has the class name already, so this one lives in a namespace of its own.
#pragma once

#include <memory>

#include "dropdowns/LxColGrid.h"
#include "dropdowns/LxDropDown.h"
#include "grid/model/LxGrid.h"

class TCustomLxGridDropDown;

enum TLookupMethod { lmLookup, lmNarrowDown };
HX_ENUM_INFO(TLookupMethod, lmLookup, lmNarrowDown)
enum TDropDownStyle { dsDropDown, dsDropDownList };
HX_ENUM_INFO(TDropDownStyle, dsDropDown, dsDropDownList)
enum TGridSorting { gsNone, gsSingleColumn, gsMultiColumn };
HX_ENUM_INFO(TGridSorting, gsNone, gsSingleColumn, gsMultiColumn)

namespace griddropdown {

// The list in the popup: one header row, whole-row selection, a choice reported by Enter or by a release
// over a data row (OnSelect).
class TLxColGrid : public TLxStringGrid {
    HX_CLASS(TLxColGrid, TLxStringGrid)
public:
    explicit TLxColGrid(TComponent* owner);
    ~TLxColGrid() override;

    TCustomLxGridDropDown* DropDown() const { return FDropDown; }
    void SetDropDown(TCustomLxGridDropDown* value) { FDropDown = value; }
    TDropDownColumns* Columns() const { return FColumns.get(); }
    void SetColumns(TDropDownColumns* value) { FColumns->Assign(value); }
    TColor HeaderColor = clWhite;
    TColor HeaderColorTo = clGray;
    Integer HeaderHeight = 25;
    TFont* HeaderFont() const { return FHeaderFont.get(); }
    TColor LineColor = clGray;
    TColor FixedLineColor = 0xD1BBA4;
    TCustomImageList* Images = nullptr;
    // Kept here; the inherited grid lines stay at 0.
    Integer GridLineWidth() const { return FGridLineWidth; }
    void SetGridLineWidth(Integer value);
    bool ConfirmSelection() const { return FConfirmSelection; }
    void ConfirmSelectionMark() { FConfirmSelection = true; }
    void ConfirmSelectionClear() { FConfirmSelection = false; }
    bool WheelScrolling() const { return FWheelScrolling; }

    // Columns, counts, widths and look from the drop-down before each showing.
    void ApplyDropDown();
    // Headers in row 0 and one row per item; the first cell's object holds the item index.
    void FillFromItems();
    Integer ItemOfRow(Integer row) const;
    Integer RowOfItem(Integer index) const;
    void AutoSizeColumns();
    void AutoSizeRows();
    // Two window borders, the column widths and, when rows are hidden, the vertical bar.
    Integer AutoDropDownWidth();
    virtual void NotifyDropDownSelect();

    TNotifyEvent OnSelect;

protected:
    void MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
    void MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
    void GetEditorProp(Integer col, Integer row, TObject* editLink) override;
    void WndProc(TMessage& message) override;

private:
    bool ListKey(Word key);
    bool OnPopup() const;
    // The text and image index of an entry's column, from the item or from the cell.
    String EntryText(Integer row, Integer col) const;
    Integer EntryImage(Integer row) const;

    TCustomLxGridDropDown* FDropDown = nullptr;
    std::unique_ptr<TDropDownColumns> FColumns;
    std::unique_ptr<TFont> FHeaderFont;
    Integer FGridLineWidth = 1;
    bool FConfirmSelection = false;
    bool FWheelScrolling = false;
};

}  // namespace griddropdown

// The list's events the drop-down hands on, published as OnGrid... with the list as Sender.
#define HX_GRID_DROPDOWN_RELAYS(X)                                                                        \
    X(AnchorClick, OnAnchorClick) X(AnchorEnter, OnAnchorEnter) X(AnchorExit, OnAnchorExit)               \
    X(AnchorHint, OnAnchorHint) X(OfficeHint, OnOfficeHint) X(CellBalloon, OnCellBalloon)                 \
    X(ButtonClick, OnButtonClick) X(EllipsClick, OnEllipsClick) X(CheckBoxClick, OnCheckBoxClick)         \
    X(ColumnSize, OnColumnSize) X(ColumnSizing, OnColumnSizing) X(EndColumnSize, OnEndColumnSize)         \
    X(RowSize, OnRowSize) X(RowSizing, OnRowSizing) X(EndRowSize, OnEndRowSize) X(RowMove, OnRowMove)     \
    X(RowMoving, OnRowMoving) X(RowMoved, OnRowMoved) X(ColumnMove, OnColumnMove)                         \
    X(ColumnMoving, OnColumnMoving) X(ColumnMoved, OnColumnMoved) X(GetAlignment, OnGetAlignment)         \
    X(GetCellColor, OnGetCellColor) X(GetCellGradient, OnGetCellGradient)                                 \
    X(GetFloatFormat, OnGetFloatFormat) X(GetFormat, OnGetFormat) X(GetEditorType, OnGetEditorType)       \
    X(GetDiplText, OnGetDisplText) X(CustomCellDraw, OnCustomCellDraw)                                    \
    X(CustomCellBkgDraw, OnCustomCellBkgDraw)                                                             \
    X(CanEditCell, OnCanEditCell) X(AutoAddRow, OnAutoAddRow) X(InsertRow, OnAutoInsertRow)               \
    X(InsertCol, OnAutoInsertCol) X(DeleteRow, OnAutoDeleteRow) X(CanAddRow, OnCanAddRow)                 \
    X(CanInsertRow, OnCanInsertRow) X(CanDeleteRow, OnCanDeleteRow) X(Hint, OnGridHint)                   \
    X(ScrollHint, OnScrollHint) X(MouseDown, OnMouseDown) X(MouseUp, OnMouseUp)                           \
    X(RightClickCell, OnRightClickCell) X(SearchEditChange, OnSearchEditChange)

class TCustomLxGridDropDown : public TLxCustomDropDown {
    HX_CLASS(TCustomLxGridDropDown, TLxCustomDropDown)
    HX_MESSAGE_MAP()
public:
    explicit TCustomLxGridDropDown(TComponent* owner);
    ~TCustomLxGridDropDown() override;

    Cardinal VersionNumber() const override { return 0x05050001; }

    TDropDownColumns* Columns() const { return FColumns.get(); }
    void SetColumns(TDropDownColumns* value) { FColumns->Assign(value); }
    TDropDownItems* Items() const { return FItems.get(); }
    void SetItems(TDropDownItems* value) { FItems->Assign(value); }
    bool UseItems = true;
    Integer ItemIndex() const { return FItemIndex; }
    void SetItemIndex(Integer value);
    Integer LookupColumn = 0;
    TLookupMethod LookupMethod = lmLookup;
    bool CaseSensitive = false;
    TDropDownStyle Style() const { return FStyle; }
    void SetStyle(TDropDownStyle value);
    bool AutoShowDropDown = false;
    bool DropDownAutoWidth = true;
    bool ColumnSizeWithDropDown = true;
    Integer DropDownRowHeight = 22;
    Integer HeaderHeight = 25;
    bool RowSelect = true;
    bool GridEditable = false;
    bool ColumnSizing = false, ColumnMoving = false, RowSizing = false, RowMoving = false;
    TGridSorting Sorting = gsNone;
    TCustomImageList* GridImages() const { return FGridImages; }
    void SetGridImages(TCustomImageList* value);
    TColor HeaderColor = clWhite;
    TColor HeaderColorTo = clGray;
    TFont* HeaderFont() const { return FHeaderFont.get(); }
    void SetHeaderFont(TFont* value) { FHeaderFont->Assign(value); }
    TColor LineColor = clSilver;
    TColor FixedLineColor = 0xD1BBA4;
    TColor SelectionTextColor = clBlack;

    griddropdown::TLxColGrid* GetGrid() const { return FList; }
    String GetEditText() const { return GetText(); }
    Integer ItemCount() const;
    void Refresh() { BuildLookupList(); }
    // Called by the grid's cell editing before the editor shows; nothing to do.
    void BeforeCellEdit() {}
    void SelectFirst();
    void SelectLast();
    void SelectNext();
    void SelectPrevious();
    void SelectNextPage();
    void SelectPreviousPage();
    virtual TDropDownItems* CreateItems(TPersistent* owner);
    void BuildLookupList();

    TNotifyEvent OnSelect;
    TKeyEvent OnGridKeyDown;
    TKeyEvent OnGridKeyUp;
    TKeyPressEvent OnGridKeyPress;
    TNotifyEvent OnGridTopLeftChanged;
    TMouseMoveEvent OnGridMouseMove;
    // Fired after the list's own OnGetEditorProp, with the list as Sender.
    TGetEditorPropEvent OnGridGetEditorProp;
#define HX_GRID_DROPDOWN_RELAY_FIELD(Name, ListEvent) decltype(TLxStringGrid::ListEvent) OnGrid##Name;
    HX_GRID_DROPDOWN_RELAYS(HX_GRID_DROPDOWN_RELAY_FIELD)
#undef HX_GRID_DROPDOWN_RELAY_FIELD

    void CreateDropDownForm() override;
    void DoBeforeDropDown() override;
    void ShowDropDown() override;
    void PlaceDropDownControl() override;
    void SizeDropDownForm() override;
    void HideDropDown(bool cancelled) override;
    void ControlKeyDown(TObject* sender, Word& key, TShiftState shift) override;
    void ControlKeyUp(TObject* sender, Word& key, TShiftState shift) override;
    void ControlKeyPress(TObject* sender, char& key) override;
    void UpdateDropDownHook(TObject* sender) override;
    void WheelDownHook() override { SelectNext(); }
    void WheelUpHook() override { SelectPrevious(); }
    void SetSelectionStyle(Integer style) override;
    void SetAppearanceStyle(Integer style) override;
    void SizeColumnsToDropDown();

protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;
    void DoEnter() override;
    void Change() override;
    void KeyDown(Word& key, TShiftState shift) override;
    void KeyUp(Word& key, TShiftState shift) override;
    void WMKeyDown(TMessage& message);
    void WMChar(TMessage& message);

private:
    friend class griddropdown::TLxColGrid;
    String ItemText(Integer item, Integer column) const;
    // The program's own text: no completion runs on it.
    void SetEditTextKeepIndex(const String& text);
    void SelectTail(Integer from);
    // A typed character in the lookup; the row it makes current or -1.
    Integer LookupChar(char ch);
    // The first entry (item, or list row without items) whose lookup text begins with text; -1 for none.
    Integer FindLookupPrefix(const String& text, String& found) const;
    void ListRowSelected(TObject*, Integer col, Integer row, bool& canSelect);
    void ListSelectDone(TObject*);
    void RememberItemBeforeSort(TObject*, Integer col, bool& doSort);
    void RestoreRowAfterSort(TObject*, Integer col);
    void ListTopLeftChanged(TObject*);
    void ListMouseMove(TObject* sender, TShiftState shift, Integer x, Integer y);
    void WireList();
    static bool IsListNavigationKey(Word key) {
        return key == VK_PRIOR || key == VK_NEXT || key == VK_END || key == VK_HOME || key == VK_UP || key == VK_DOWN;
    }

    std::unique_ptr<TFont> FHeaderFont;
    std::unique_ptr<TDropDownItems> FItems;
    std::unique_ptr<TDropDownColumns> FColumns;
    std::unique_ptr<TStringList> FLookupList;
    griddropdown::TLxColGrid* FList = nullptr;  // owned as a component, parented to the popup
    TCustomImageList* FGridImages = nullptr;
    TDropDownStyle FStyle = dsDropDown;
    Integer FItemIndex = -1;
    String FLookupBuffer;
    Integer FDropDownIndex = -1;  // restored on cancel
    String FDropDownText;         // likewise
    Integer FSelectedRow = -1;    // the list row last selected while open
    Integer FIndexBeforeSort = -1;
    bool FAutoComplete = true;
    bool FSettingText = false;
    bool FCompletionPending = false;
    bool FMovedSinceDropDown = false;
    Integer FCompletionIndex = -1, FCompletionLength = 0;
};
