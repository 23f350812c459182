// DBGridInplaceEdit.h - TDBGridInplaceEdit, the editor the data-aware grid lays over its current cell.
// Each cell gets one of seven edit styles from its column and field; the editor shows the column's edit
// buttons and drops down the list the style names: the pick list, the column's lookup grid, a month
// calendar or a calculator. In lookup and key-list cells typing searches the list instead of changing the
// text freely; the chosen key goes to the grid's editor key value, which the grid posts.
//
//   list hidden --OpenList (button, Alt+Down, Ctrl+Enter, AutoDropDown typing)--> list visible
//   list visible --CloseList(accept: Enter, click in the list; not: Esc, focus away)--> list hidden
//   list visible --the tie breaks (editor or grid gone or changed, the cell made read-only)--> list hidden
#pragma once

#include <memory>

#include "dbgrid/editors/EditButtonStripGx.h"
#include "dbgrid/editors/MRUDropDownGx.h"
#include "dbgrid/tools/CalculatorGx.h"
#include "platform/data/DataSource.h"
#include "platform/ui/InplaceEdit.h"
#include "platform/ui/PopupTie.h"

class TCustomDBGridGx;
class TColumnGx;
class TPopupDataGridGx;

enum TDBGridEditStyleGx : Byte {
    esSimpleGx,    // no button, no list
    esEllipsisGx,  // the button raises the grid's edit-button click
    esPickListGx,  // the pick list box
    esDataListGx,  // the column's lookup grid
    esDateGx,      // the month calendar
    esUpDownGx,    // the halves step the value
    esDropDownGx   // the calculator for numeric fields; the button also raises the edit-button click
};

class TDBGridInplaceEdit : public TInplaceEdit, public IComboEditGx {
    HX_CLASS(TDBGridInplaceEdit, TInplaceEdit)
public:
    explicit TDBGridInplaceEdit(TComponent* owner);
    ~TDBGridInplaceEdit() override;

    // The style a cell of the column gets (the grid also asks it to paint and measure buttons).
    static TDBGridEditStyleGx EditStyleForColumn(TCustomDBGridGx* grid, const TColumnGx* column);
    // Shift, Ctrl and Alt from the keyboard.
    static TShiftState ShiftStateNow();

    TDBGridEditStyleGx EditStyle() const { return FEditStyle; }
    // Chooses the drop-down of the style.
    void SetEditStyle(TDBGridEditStyleGx value);
    TWinControl* ActiveList() const { return FActiveList; }
    bool ListVisible() const { return FListVisible; }
    bool DroppedDown() const { return FDroppedDown; }
    // While set, closing the list does nothing (the grid reloads the editor under an open list).
    void SetCloseListLock(bool value) { FCloseListLock = value; }
    // The editor carries its own read-only decision for the cell.
    bool OwnReadOnly() const { return FOwnReadOnly; }
    Integer ImageIndex() const { return FImageIndex; }
    TPopupListboxGx* PickList() const { return FPickList.get(); }
    TPopupDataGridGx* DataList() const { return FDataList; }
    TPopupMonthCalendarGx* Calendar() const { return FCalendar.get(); }
    TPopupCalculatorGx* Calculator() const { return FCalculator.get(); }
    TEditButtonStripGx& ButtonStrip() { return FButtons; }
    bool MRUListOpen() const { return FMRUDropDown.IsOpen(); }
    TMRUListboxGx* MRUListBox() const { return FMRUDropDown.Box(); }

    void OpenList();
    void CloseList(bool accept);
    // IComboEditGx: the calendar and the calculator close through it.
    void CloseDropDown(bool accept) override { CloseList(accept); }

    void UpdateContents() override;
    // The value the grid writes: the text, or while the open list shows an entry the keys moved to, the text
    // the user typed or chose before it.
    String CellValue() override;
    // The editor's window reported a change the user made.
    virtual void UserTextChanged();

protected:
    virtual void RefreshImageIndex();
    virtual void MainButtonDown(bool topHalf);
    virtual RECT ComputeEditRect();
    virtual bool ProcessTypedText(String& text);
    virtual void EditButtonClicked(TObject* sender);
    virtual void EditButtonPressed(TObject* sender, bool topButton, bool& autoRepeat, bool& handled);
    virtual void EditButtonMouseMoved(TObject* sender, TShiftState shift, Integer x, Integer y);
    virtual void EditButtonReleased(TObject* sender, TMouseButton button, TShiftState shift, Integer x, Integer y);
    virtual void PaintRequiredMark(TCanvas* canvas);

    // The grid validates the text when it writes it; leaving the editor validates nothing.
    bool ValidatesOnExit() const override { return false; }
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void BoundsChanged() override;
    void KeyDown(Word& key, TShiftState shift) override;
    void KeyPress(char& key) override;
    void KeyUp(Word& key, TShiftState shift) override;
    void Notification(TComponent* component, TOperation operation) override;
    void WndProc(TMessage& message) override;

private:
    TCustomDBGridGx* DBGrid() const;
    TColumnGx* Column() const;
    bool NumericField() const;
    bool CalculatorCanDrop() const { return FEditStyle == esDropDownGx && NumericField(); }
    // The style's main button, then the column's extra buttons.
    std::vector<TEditButtonGx*> ButtonDescriptions() const;
    void RebuildButtonControls();
    void StepCellValue(bool topHalf);
    void RefindListText();
    bool ListKeyMessage(TMessage& message);
    bool MRUKeyMessage(TMessage& message);
    void OpenDataList(TColumnGx* column);
    void OpenPickList(TColumnGx* column);
    bool AcceptDataList(const Variant& value);
    void AcceptPlainValue(const Variant& value);
    void ReleaseListFocus();
    void PickListMouseUp(TObject* sender, TMouseButton button, TShiftState shift, Integer x, Integer y);
    void DataListCloseUp(TObject* sender, bool accept) { CloseList(accept); }
    void DataListColumnMoved(TObject* sender, Integer from, Integer to) { FColumnsMoved = true; }
    void PasteIntoList();
    void ShowListText(const String& text, Integer selectFrom);
    // Shows the list entry the keys moved to, keeping the text it stands in for.
    void PreviewListEntry(const String& entry);
    // The text shown is the user's again: typed, searched, chosen or put back.
    void EndPreview() { FPreviewing = false; }
    void OpenMRUList();
    void CloseMRUList(bool accept);
    void PaintExtras();
    void PlaceCompositionWindow(const RECT& editRect);
    // The width of the tree area at the left in a tree's first column; 0 elsewhere.
    Integer TreeIndent() const;
    bool Owns(TWinControl* list, HWND window) const;
    bool DataListActive() const;
    // The column's lookup list is going: nothing of it is used any more.
    void ForgetDataList();
    // Hides the open list and sets the editor back to no list shown; the list's choice is not read.
    void HideActiveList();
    // The cell may be changed: neither the editor, the grid, its column nor its data link is read-only, and the
    // link is active.
    bool CellEditable() const;
    void OpenListTie(HWND popup);
    // From the tie: the lists close without taking a value and without moving the focus; freed names a list
    // being freed, which is let go of unused.
    void CloseListsUnchosen(TComponent* freed);

    std::unique_ptr<TDataSource> FLookupSource;
    TDBGridEditStyleGx FEditStyle = esSimpleGx;
    std::unique_ptr<TEditButtonGx> FMainButton;  // the description of the style's button
    std::unique_ptr<TPopupListboxGx> FPickList;
    TPopupDataGridGx* FDataList = nullptr;  // the column's, watched by a free notification
    std::unique_ptr<TPopupMonthCalendarGx> FCalendar;
    std::unique_ptr<TPopupCalculatorGx> FCalculator;
    TWinControl* FActiveList = nullptr;
    bool FListVisible = false;
    bool FDroppedDown = false;
    bool FNoClickCloseUp = false;
    bool FCloseListLock = false;
    TEditButtonStripGx FButtons{this};
    Integer FButtonsWidth = 0;
    Integer FButtonHeight = 0;
    TMRUListGx* FMRUList = nullptr;  // the current column's
    TMRUDropDownGx FMRUDropDown{this};
    bool FWordWrap = false;
    Integer FImageIndex = -1;
    bool FOwnReadOnly = false;
    bool FUserTextChanged = false;
    bool FPreviewing = false;  // the text shows a list entry the keys moved to, not yet chosen
    String FTextBeforePreview;
    String FCompleteKeyText;
    bool FColumnsMoved = false;
    // An open list closes unchosen when the editor, the grid or the cell can no longer have it.
    TPopupTie FListTie{this, [this](TComponent* freed) { CloseListsUnchosen(freed); },
                       [this] { return CellEditable(); }};
};
