// ListBox.h - TCustomListBox/TListBox over the system LISTBOX class: Items, single and multiple
// selection, the top item, item geometry, sorting, and owner drawing through the reflected draw and
// measure notifications (OnDrawItem, OnMeasureItem). OnClick reports a change of the selection. The
// virtual styles ask every item from the program instead (VirtualListBox.h).
#pragma once

#include "platform/ui/ListItems.h"
#include "platform/ui/StdCtrlSupport.h"
#include "platform/ui/VirtualListBox.h"

enum TListBoxStyle { lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable, lbVirtual, lbVirtualOwnerDraw };
HX_ENUM_INFO(TListBoxStyle, lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable, lbVirtual, lbVirtualOwnerDraw)

class TCustomListBox : public TWinControl {
    HX_CLASS(TCustomListBox, TWinControl)
    HX_MESSAGE_MAP()
public:
    explicit TCustomListBox(TComponent* owner);
    ~TCustomListBox() override;
    static void Describe(TClassInfoBuilder& builder);

    // In a virtual style the items read through OnData and the others; the own items wait apart.
    TStrings* Items() const;
    void SetItems(TStrings* value) { Items()->Assign(value); }
    Integer Count() const { return Items()->Count(); }
    // Only a virtual list box takes a count (EListError otherwise).
    void SetCount(Integer value);
    bool IsVirtual() const { return FStyle == lbVirtual || FStyle == lbVirtualOwnerDraw; }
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
    // The item requests of the virtual styles.
    TLBGetDataEvent OnData;
    TLBGetDataObjectEvent OnDataObject;
    TLBFindDataEvent OnDataFind;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    void WndProc(TMessage& message) override;
    virtual void DrawItem(Integer index, const RECT& rect, TOwnerDrawState state);
    virtual void MeasureItem(Integer index, Integer& height);
    LRESULT Send(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const;
    // The requests of the virtual styles; each asks its event (an empty text, null, -1 without one).
    friend class TVirtualListItems;
    virtual String DoGetData(Integer index);
    virtual TObject* DoGetDataObject(Integer index);
    virtual Integer DoFindData(const String& text);

    void CNCommand(TMessage& message);
    void CNDrawItem(TMessage& message);
    void CNMeasureItem(TMessage& message);
    void CNCtlColor(TMessage& message);

private:
    std::unique_ptr<TListControlItems> FItems;
    std::unique_ptr<TVirtualListItems> FVirtualItems;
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
