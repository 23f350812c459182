// ComboBox.h - TCustomComboBox/TComboBox over the system COMBOBOX class: Items, ItemIndex, the edit's
// text and selection, the drop-down list, owner drawing, and the inner edit and list windows, each with
// a window procedure of the control's own (EditWndProc, ListWndProc) that descendants may extend.
#pragma once

#include "platform/ui/ListItems.h"
#include "platform/ui/PopupTie.h"
#include "platform/ui/StdCtrlSupport.h"
#include "platform/ui/UtilWindow.h"

enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };
HX_ENUM_INFO(TComboBoxStyle, csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable)

class TCustomComboBox : public TWinControl {
    HX_CLASS(TCustomComboBox, TWinControl)
    HX_MESSAGE_MAP()
public:
    explicit TCustomComboBox(TComponent* owner);
    ~TCustomComboBox() override;
    static void Describe(TClassInfoBuilder& builder);

    TStrings* Items() const { return FItems.get(); }
    void SetItems(TStrings* value) { FItems->Assign(value); }
    // A program change selects without events.
    Integer ItemIndex() const;
    void SetItemIndex(Integer value);
    TComboBoxStyle Style() const { return FStyle; }
    void SetStyle(TComboBoxStyle value);
    bool Sorted() const { return FSorted; }
    void SetSorted(bool value);
    Integer DropDownCount() const { return FDropDownCount; }
    void SetDropDownCount(Integer value);
    Integer ItemHeight() const;
    void SetItemHeight(Integer value);
    Integer MaxLength() const { return FMaxLength; }
    void SetMaxLength(Integer value);
    TEditCharCase CharCase() const { return FCharCase; }
    void SetCharCase(TEditCharCase value);
    bool DroppedDown() const;
    void SetDroppedDown(bool value);
    // Offsets and lengths in bytes of Text.
    Integer SelStart();
    void SetSelStart(Integer value);
    Integer SelLength();
    void SetSelLength(Integer value);
    String SelText();
    void SetSelText(const String& value);
    void SelectAll();
    void Clear();
    // The inner edit (drop-down and simple styles only) and the list; null without a window.
    HWND EditHandle() const { return FEditHandle; }
    HWND ListHandle() const { return FListHandle; }
    TCanvas* Canvas() const { return FCanvas.get(); }

    TNotifyEvent OnChange;
    TNotifyEvent OnSelect;
    TNotifyEvent OnDropDown;
    TNotifyEvent OnCloseUp;
    TDrawItemEvent OnDrawItem;
    TMeasureItemEvent OnMeasureItem;

    void DefaultHandler(void* message) override;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    void WndProc(TMessage& message) override;
    void SetTextValue(const String& value) override;
    virtual void Change();
    // OnSelect, or OnChange when no OnSelect is assigned.
    virtual void Select();
    virtual void DropDown();
    void SendFixedItemHeight();
    virtual void CloseUp();
    virtual void DrawItem(Integer index, const RECT& rect, TOwnerDrawState state);
    virtual void MeasureItem(Integer index, Integer& height);
    // The inner windows' messages; the base gives keys to the control's key events first.
    virtual void EditWndProc(TMessage& message);
    virtual void ListWndProc(TMessage& message);
    // Hands a message of the inner edit straight to the edit's own procedure, past the key events.
    void DefaultEditProc(TMessage& message);

    void CNCommand(TMessage& message);
    void CNDrawItem(TMessage& message);
    void CNMeasureItem(TMessage& message);
    void CNCtlColor(TMessage& message);
    void CMWantSpecialKey(TMessage& message);

private:
    void EditHookProc(TMessage& message) { EditWndProc(message); }
    void ListHookProc(TMessage& message) { ListWndProc(message); }
    // The list shows DropDownCount items (fewer when there are fewer).
    void AdjustDropDown();
    // A character typed in the edit reaches OnKeyPress as code-page-936 bytes; answers false to swallow it.
    bool EditKeyPress(TMessage& message);
    // The list closes without a choice: the selection and text held when it dropped come back.
    void CloseListUnchosen();

    std::unique_ptr<TListControlItems> FItems;
    std::unique_ptr<TControlCanvas> FCanvas;
    std::unique_ptr<TWndHook> FEditHook;
    std::unique_ptr<TWndHook> FListHook;
    HWND FEditHandle = nullptr;
    HWND FListHandle = nullptr;
    TComboBoxStyle FStyle = csDropDown;
    bool FSorted = false;
    Integer FDropDownCount = 8;
    Integer FItemHeight = 16;
    Integer FMaxLength = 0;
    TEditCharCase FCharCase = ecNormal;
    Integer FSavedIndex = -1;  // the selection while there is no window
    Integer FHeldIndex = -1;   // the selection and text when the list dropped
    String FHeldText;
    TPopupTie FListTie;
    TCtlColorBrush FColorBrush;
};

class TComboBox : public TCustomComboBox {
    HX_CLASS(TComboBox, TCustomComboBox)
public:
    explicit TComboBox(TComponent* owner) : TCustomComboBox(owner) {}
    static void Describe(TClassInfoBuilder&) {}
};
