// DBComboBoxGx.h - the data-aware combo box: the data-aware edit with a list of items in a drop-down list
// box. Plain mode: the value is the text and the items are suggestions (typing completes to the first item
// that starts with it, Up and Down step). Keyed mode (KeyItems holds a line): the control shows line i of
// Items and its value is line i of KeyItems; the window is read-only and typing searches the items.
#pragma once

#include "dbgrid/editors/DBEditGx.h"
#include "dbgrid/tools/EditorEventsGx.h"

class TDropDownBoxGx : public TPersistent {
    HX_CLASS(TDropDownBoxGx, TPersistent)
public:
    static void Describe(TClassInfoBuilder& builder);
    void Assign(TPersistent* source) override;

    Integer Align = 0;  // 0 left, 1 right, 2 centred to the control
    bool AutoDrop = false;
    Integer Rows = 7;
    bool Sizable = false;
    // -1 the widest item, 0 or less the control's width, else this width.
    Integer Width = 0;

private:
    Integer GetAlign() const { return Align; }
    void SetAlign(Integer value) { Align = value; }
    bool GetAutoDrop() const { return AutoDrop; }
    void SetAutoDrop(bool value) { AutoDrop = value; }
    Integer GetRows() const { return Rows; }
    void SetRows(Integer value) { Rows = value; }
    bool GetSizable() const { return Sizable; }
    void SetSizable(bool value) { Sizable = value; }
    Integer GetWidth() const { return Width; }
    void SetWidth(Integer value) { Width = value; }
};

class TCustomDBComboBoxGx : public TCustomDBEditGx {
    HX_CLASS(TCustomDBComboBoxGx, TCustomDBEditGx)
public:
    explicit TCustomDBComboBoxGx(TComponent* owner);
    ~TCustomDBComboBoxGx() override;
    static void Describe(TClassInfoBuilder& builder);

    TStrings* Items() const { return FItems.get(); }
    void SetItems(TStrings* value) { FItems->Assign(value); }
    TStrings* KeyItems() const { return FKeyItems.get(); }
    void SetKeyItems(TStrings* value) { FKeyItems->Assign(value); }
    bool KeyedMode() const { return FKeyedMode; }
    Integer ItemsCount() const { return FItemsCount; }
    Integer ItemIndex() const { return FItemIndex; }
    // Selects the item and posts it.
    void SetItemIndex(Integer value);
    TDropDownBoxGx* DropDownBox() const { return FDropDownBox.get(); }
    void SetDropDownBox(TDropDownBoxGx* value) { FDropDownBox->Assign(value); }
    bool ListVisible() const { return FListVisible; }
    // The list box (null until first dropped down) and its selected index (-1 without one).
    TPopupListboxGx* PopupListbox() const { return FPopupList.get(); }
    Integer PopupListIndex() const { return FPopupList ? FPopupList->ItemIndex() : -1; }
    // Keyed mode: the value Null, else the text empty.
    void Clear();
    void PutValue(const Variant& value) override;
    // Prior: one item back (the last from none); else one forward; the ends stay.
    void StepItem(bool prior);

    void OpenDropDown() override;
    void CloseDropDown(bool accept) override;

    TCloseUpEventGx OnCloseUp;
    TNotifyEvent OnDropDown;
    TImageIndexEventGx OnGetItemImageIndex;
    TNotInListEventGx OnNotInList;
    // Set by the grid's filter row: closing may be vetoed; an empty list may be filled on request.
    TCloseUpHookGx ClosingUpHook;
    TNotifyEvent ItemsListHook;

protected:
    virtual bool LocateText(const String& text, bool prefix);
    virtual void SearchIncrementally(const String& characters);
    virtual void RequestItemsList();
    virtual void PutItemIndex(Integer index);

    TAlignment AlignmentByDefault() const override;
    Integer ImageIndexByDefault() const override { return FDefaultImageIndex; }
    Variant ReadValue() override;
    bool AcceptsChar(char key) const override;
    void MainButtonDown(bool topHalf) override;
    void EditButtonMouseMoved(TObject* sender, TShiftState shift, Integer x, Integer y) override;
    void LoadFieldText(TField* field) override;
    void LoadIndependentText() override;
    void PutText(const String& text) override;
    void WriteToLink() override;
    void PostEdit() override;
    void ClearMaxLengthForField() override;
    void RefreshReadOnly() override;
    void RefreshImageIndex() override;
    void Change() override;
    void KeyDown(Word& key, TShiftState shift) override;
    void KeyPress(char& key) override;
    void WndProc(TMessage& message) override;
    bool DoMouseWheelDown(TShiftState shift, POINT mousePos) override;
    bool DoMouseWheelUp(TShiftState shift, POINT mousePos) override;
    String PaintCopyText() override;

private:
    void ItemsChanged(TObject* sender);
    void KeyItemsChanged(TObject* sender);
    void RefreshItems();
    void RefreshItemIndex();
    void SelectInOpenList();
    bool CanStepByWheel(TShiftState shift);
    Integer WidestItem();
    void ListMouseUp(TObject* sender, TMouseButton button, TShiftState shift, Integer x, Integer y);
    void ListImageIndex(TObject* sender, Integer itemIndex, Integer& imageIndex);
    void CompletePlainText(char typed);
    bool KeyedPress(TMessage& message);
    void TrackMouseIntoList(TControl* captor, POINT point);

    std::unique_ptr<TStringList> FItems;
    std::unique_ptr<TStringList> FKeyItems;
    Variant FKeyValue = Null;
    Integer FItemIndex = -1;
    Integer FItemsCount = 0;
    bool FKeyedMode = false;
    Integer FDefaultImageIndex = -1;
    std::unique_ptr<TDropDownBoxGx> FDropDownBox;
    std::unique_ptr<TPopupListboxGx> FPopupList;
    bool FListVisible = false;
    bool FCompletionPending = false;
};

class TDBComboBoxGx : public TCustomDBComboBoxGx {
    HX_CLASS(TDBComboBoxGx, TCustomDBComboBoxGx)
public:
    explicit TDBComboBoxGx(TComponent* owner) : TCustomDBComboBoxGx(owner) {}
    static void Describe(TClassInfoBuilder&) {}
};

// The index of the first of the first count lines equal to text ignoring case (only the first
// Length(text) characters of each line with prefix); -1 when none.
Integer LocateInStrings(TStrings* lines, Integer count, const String& text, bool prefix);
