// ListBox.h - TCustomListBox/TListBox over the system LISTBOX class: Items, single and multiple
// selection, the top item, item geometry, sorting, and owner drawing through the reflected draw and
// measure notifications (OnDrawItem, OnMeasureItem). OnClick reports a change of the selection.
#pragma once

#include "platform/ui/ListItems.h"
#include "platform/ui/StdCtrlSupport.h"

enum TListBoxStyle { lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable };
HX_ENUM_INFO(TListBoxStyle, lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable)

class TCustomListBox : public TWinControl {
    HX_CLASS(TCustomListBox, TWinControl)
    HX_MESSAGE_MAP()
public:
    explicit TCustomListBox(TComponent* owner);
    ~TCustomListBox() override;
    static void Describe(TClassInfoBuilder& builder);

    TStrings* Items() const { return FItems.get(); }
    void SetItems(TStrings* value) { FItems->Assign(value); }
    Integer Count() const { return FItems->Count(); }
    // The selected item (the focused one with multiple selection), -1 for none; a write fires nothing.
    Integer ItemIndex() const;
    virtual void SetItemIndex(Integer value);
    Integer TopIndex() const;
    void SetTopIndex(Integer value);
    Integer ItemHeight() const;
    void SetItemHeight(Integer value);
    TListBoxStyle Style() const { return FStyle; }
    void SetStyle(TListBoxStyle value);
    bool MultiSelect() const { return FMultiSelect; }
    void SetMultiSelect(bool value);
    bool ExtendedSelect() const { return FExtendedSelect; }
    void SetExtendedSelect(bool value);
    bool Sorted() const { return FSorted; }
    void SetSorted(bool value);
    bool IntegralHeight() const { return FIntegralHeight; }
    void SetIntegralHeight(bool value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle value);
    bool Selected(Integer index) const;
    void SetSelected(Integer index, bool value);
    // The number of selected items; -1 without multiple selection.
    Integer SelCount() const;
    // The item at a client point; -1 outside the items, or the nearest one unless existing is asked for.
    Integer ItemAtPos(POINT pos, bool existing) const;
    RECT ItemRect(Integer index) const;
    void Clear() { FItems->Clear(); }
    TCanvas* Canvas() const { return FCanvas.get(); }

    TDrawItemEvent OnDrawItem;
    TMeasureItemEvent OnMeasureItem;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    void WndProc(TMessage& message) override;
    virtual void DrawItem(Integer index, const RECT& rect, TOwnerDrawState state);
    virtual void MeasureItem(Integer index, Integer& height);
    LRESULT Send(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const;

    void CNCommand(TMessage& message);
    void CNDrawItem(TMessage& message);
    void CNMeasureItem(TMessage& message);
    void CNCtlColor(TMessage& message);

private:
    std::unique_ptr<TListControlItems> FItems;
    std::unique_ptr<TControlCanvas> FCanvas;
    TListBoxStyle FStyle = lbStandard;
    bool FMultiSelect = false;
    bool FExtendedSelect = true;
    bool FSorted = false;
    bool FIntegralHeight = false;
    TBorderStyle FBorderStyle = bsSingle;
    Integer FItemHeight = 16;
    Integer FSavedIndex = -1;  // the selection and the top item while there is no window
    Integer FSavedTop = 0;
    TCtlColorBrush FColorBrush;
};

class TListBox : public TCustomListBox {
    HX_CLASS(TListBox, TCustomListBox)
public:
    explicit TListBox(TComponent* owner) : TCustomListBox(owner) {}
    static void Describe(TClassInfoBuilder&) {}
};
