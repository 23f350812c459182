// EditLink.h - TEditLink, through which an application plugs its own editor control into the grid for
// edCustom cells, over the cell or in a popup form of its own. A descendant overrides what it needs; the
// grid drives the link through Open and Close (the grid's EditLink reference names the link).
#pragma once

#include "platform/ui/Forms.h"

class TLxStringGrid;

enum TEditStyle { esInplace, esPopup };
HX_ENUM_INFO(TEditStyle, esInplace, esPopup)

class TEditLink : public TComponent {
    HX_CLASS(TEditLink, TComponent)
public:
    explicit TEditLink(TComponent* owner) : TComponent(owner) {}
    ~TEditLink() override;
    static void Describe(TClassInfoBuilder& builder);

    TEditStyle EditStyle = esInplace;
    Integer PopupWidth = 0, PopupHeight = 0;
    Integer PopupLeft = -1, PopupTop = -1;  // -1 in either places the popup at the cell
    bool AutoPopupWidth = false;
    bool WantKeyLeftRight = false, WantKeyUpDown = false, WantKeyHomeEnd = false, WantKeyPriorNext = false;
    bool WantKeyReturn = false, WantKeyEscape = false;
    Integer Tag = 0;

    // The key routing of the link's control; it has the shape of a key-down handler so that a descendant
    // can install it as its control's OnKeyDown.
    virtual void FilterKey(TObject* sender, Word& key, TShiftState shift);
    virtual TWinControl* GetEditControl() { return nullptr; }
    virtual void CreateEditor(TWinControl* parent) {}
    // Called before the popup form is hidden.
    virtual void ReleaseEditor() {}
    virtual void ShowControl(bool show);
    virtual void SetBounds(const RECT& rect);
    virtual void SetVisible(bool visible);
    virtual void ApplyProperties() {}
    virtual void SetCellInfo(TColor color, TFont* font) {}
    virtual String GetEditorValue() { return ""; }
    virtual void SetEditorValue(const String& value) {}

    TLxStringGrid* Grid() const { return FGrid; }
    Integer EditCol() const { return FEditCol; }
    Integer EditRow() const { return FEditRow; }
    TForm* PopupForm() const { return FPopupForm; }
    bool ForcedExit() const { return FForcedExit; }

    // The grid's side: opens the link on a cell (cell: its rectangle in the grid), and writes its value
    // back and hides it. Open returns the control that becomes the grid's active editor control.
    TWinControl* Open(TLxStringGrid* grid, Integer realCol, Integer row, const RECT& cell, TColor color, TFont* font);
    void Close();

protected:
    void HideControl();
    // The popup form lost the activation: the value goes back and the popup closes.
    void PopupDeactivate(TObject* sender);
    void Notification(TComponent* component, TOperation operation) override;

private:
    void OpenPopup(const RECT& cell);
    void ClosePopup();
    void CommitValue();
    void WriteValue();
    String CellValue();
    // Focuses the grid with ForcedExit set, so that the focus loss is not taken for the end of the edit.
    void ForceGridFocus();
    void LinkControlWndProc(TMessage& message);
    bool LeavesControl(Word key) const;

    TLxStringGrid* FGrid = nullptr;
    Integer FEditCol = -1, FEditRow = -1;
    String FShownValue;  // the control's value as it showed the cell
    String FShownRaw;    // the cell's raw text then
    TForm* FPopupForm = nullptr;  // owned by the link, made on the first popup
    bool FForcedExit = false;
    TWinControl* FHookedControl = nullptr;  // the control whose window procedure is replaced
    TWndMethod FSavedWndProc;
};

class TGridCellEditor;
// The grid's editor of edCustom cells: it opens the grid's EditLink, when one is assigned.
TGridCellEditor* MakeLinkCellEditor(TLxStringGrid* grid);
