// LxMultiColumnDropDown.h - TLxMultiColumnDropDown, a drop-down edit whose popup lists items in several
// columns under a header row (TLxColGrid). LookupColumn holds each item's key text: choosing an item puts it
// into the edit, and typing completes the text from the key texts.
#pragma once

#include <memory>

#include "dropdowns/LxColGrid.h"
#include "dropdowns/LxDropDown.h"

class TLxMultiColumnDropDown : public TLxCustomDropDown {
    HX_CLASS(TLxMultiColumnDropDown, TLxCustomDropDown)
    HX_MESSAGE_MAP()
public:
    explicit TLxMultiColumnDropDown(TComponent* owner);
    ~TLxMultiColumnDropDown() override;
    static void Describe(TClassInfoBuilder& builder);

    TDropDownColumns* Columns() const { return FColumns.get(); }
    void SetColumns(TDropDownColumns* value) { FColumns->Assign(value); }
    TDropDownItems* Items() const { return FItems.get(); }
    void SetItems(TDropDownItems* value) { FItems->Assign(value); }
    Integer ItemIndex() const { return FItemIndex; }
    // An index at or past the count is ignored; otherwise the edit shows the item's key text (empty for -1 or
    // below).
    void SetItemIndex(Integer value);
    // ItemIndex follows: the item whose key text the text is (the current one first), -1 for none.
    void SetText(const String& value) override;
    Integer LookupColumn = 0;
    bool CaseSensitive = false;
    TColor HeaderColor = 0xFFFFFF;
    TColor HeaderColorTo = 0x808080;
    Integer HeaderHeight = 25;
    TFont* HeaderFont() const { return FHeaderFont.get(); }
    void SetHeaderFont(TFont* value) { FHeaderFont->Assign(value); }
    TColor LineColor = 0xF1EDEB;
    TColor FixedLineColor = 0xD1BBA4;
    TColor SelectionTextColor = 0x000000;
    Integer DropDownRowHeight = 22;
    bool DropDownAutoWidth = true;
    bool ColumnSizing = false;
    bool ColumnSizeWithDropDown = true;
    TLxColGrid* ListGrid() const { return FListGrid; }
    TStringList* LookupList() const { return FLookupList.get(); }

    // The first item whose key text equals text exactly; -1 for none. EStringListError for an item without a
    // text for LookupColumn on the way.
    Integer FindLookupText(const String& text) const;
    String GetEditText() const { return GetText(); }
    void Refresh() { BuildLookupList(); }
    void EmptyHook() {}
    // Each item's key text, in order; kept when there are no items or no lookup column.
    void BuildLookupList();
    void SelectFirstItem();
    void SelectLastItem();
    void SelectNextItem();
    void SelectPriorItem();
    void SelectPageDown();
    void SelectPageUp();
    // Column widths in proportion, filling the popup (minus the vertical bar when rows are hidden).
    void SizeColumnsToPopup();

    TNotifyEvent OnSelect;
    TGetCellTextEvent OnDropDownGetItemText;
    TLxDrawCellEvent OnDropDownDrawItem;
    TGetCellPropEvent OnDropDownGetItemProp;

    void Change() override;
    void KeyDown(Word& key, TShiftState shift) override;
    void KeyUp(Word& key, TShiftState shift) override;
    void KeyPress(char& key) override { TLxCustomDropDown::KeyPress(key); }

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
    void WheelDownHook() override;
    void WheelUpHook() override;
    void SetSelectionStyle(Integer style) override;
    void SetAppearanceStyle(Integer style) override;

protected:
    void Loaded() override;
    void WMKeyDown(TMessage& message);

private:
    friend class TLxColGrid;
    String KeyText(Integer index) const;
    void GridSelectCell(TObject*, Integer col, Integer row, bool& canSelect);
    void GridSelect(TObject*);
    // Type-ahead in the open list; the item index found, or -1.
    Integer TypeAhead(char key);
    // The first item whose key text begins with text, and that text; -1 for none.
    Integer FindPrefix(const String& text, String& keyText) const;
    void ShowFound(Integer index, const String& keyText, Integer searched);
    bool IsListKey(Word key) const;

    std::unique_ptr<TFont> FHeaderFont;
    std::unique_ptr<TDropDownColumns> FColumns;
    std::unique_ptr<TDropDownItems> FItems;
    std::unique_ptr<TStringList> FLookupList;
    TLxColGrid* FListGrid = nullptr;  // owned as a component, parented to the popup
    Integer FItemIndex = -1;
    bool FShowing = false;
    bool FAutoCompleteActive = true;
    bool FCompletionPending = false;
    Integer FCompletionIndex = -1;
    Integer FCompletionLength = 0;
    Integer FSavedItemIndex = -1;
    String FSearchText;
};
