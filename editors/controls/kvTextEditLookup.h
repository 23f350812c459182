// kvTextEditLookup.h - the lookup list behind a text editor and the list box that shows it in a popup. The
// lookup data indexes the active properties' LookupItems (it copies nothing), holds the current key (the
// index of the current item), searches items by typed text, moves through them by keys and the wheel and,
// for drop-down editors, fills and drives a visible list box whose rows are placeholders drawn from the
// items. Out-of-range indexes are ignored everywhere.
#pragma once

#include "editors/controls/kvTextEditProperties.h"
#include "editors/kvInnerListBox.h"

class TkvCustomEditListBox;

// Lookup moves (TkvCustomTextEditLookupData::Go).
enum TkvEditLookupDirection : Byte { ldFirst, ldLast, ldNext, ldPrior, ldPageUp, ldPageDown };

class IkvTextEditLookupData {
public:
    virtual bool CanResizeList(TSize& size, Integer heightLimit) = 0;
    virtual void SyncListToCurrentKey() = 0;
    virtual void Deinitialize() = 0;
    virtual void BeforeDropDown() = 0;
    virtual void PopupShown(const String& typedText) = 0;
    virtual bool Locate(const String& text) = 0;
    virtual TWinControl* GetList() = 0;
    virtual Variant CurrentKeyAsVariant() = 0;
    virtual void GetDisplayText(const Variant& key, String& text) = 0;
    virtual TNotifyEvent GetOnCurrentKeyChanged() = 0;
    virtual TNotifyEvent GetOnSelectItem() = 0;
    virtual void GetListPreferredSize(Integer heightLimit, Integer widthLimit, TSize& size) = 0;
    virtual void Go(TkvEditLookupDirection direction, bool circular) = 0;
    virtual void PrepareList(TWinControl* parent) = 0;
    virtual bool IsEmpty() = 0;
    virtual bool IsPointInList(TPoint screenPoint) = 0;
    virtual bool LocateText(String& text, String& tail, bool next) = 0;
    virtual void PositionList(const TRect& r) = 0;
    virtual void ItemsChanged() = 0;
    virtual void SelectItem() = 0;
    virtual void SetCurrentKey(const Variant& key) = 0;
    virtual void SetOnCurrentKeyChanged(const TNotifyEvent& handler) = 0;
    virtual void SetOnSelectItem(const TNotifyEvent& handler) = 0;
    virtual void TextChanged() = 0;

protected:
    ~IkvTextEditLookupData() = default;
};

class TkvCustomTextEditLookupData : public TkvInterfacedPersistent, public IkvTextEditLookupData {
    HX_CLASS(TkvCustomTextEditLookupData, TkvInterfacedPersistent)
public:
    explicit TkvCustomTextEditLookupData(TkvCustomTextEdit* owner);
    ~TkvCustomTextEditLookupData() override;

    Integer CurrentKey() const { return FCurrentKey; }
    Integer ItemIndex() const { return FItemIndex; }
    TkvCustomEditListBox* List() const { return FList; }
    TkvCustomTextEdit* OwnerEdit() const { return FOwnerEdit; }
    TkvCustomTextEditProperties* OwnerProperties() const;
    // The first item equal to text ignoring case, -1 for none.
    Integer FindItem(const String& text);
    void SetCurrentIndex(Integer index);
    void SelectListItem(Integer index);
    void DoSelectItem();

    virtual void GetItemText(Integer index, String& text);
    virtual Integer GetItemCount();
    // The class of the visible list; none in the base.
    using TListFactory = TkvCustomEditListBox* (*)(TComponent* owner);
    virtual TListFactory GetListClass() { return nullptr; }
    virtual void ListItemChanged(TObject* sender);
    virtual bool DoLocateText(String& text, String& tail, bool wholeText, bool next);
    virtual void ResyncListCount();

    // IkvTextEditLookupData
    bool CanResizeList(TSize&, Integer) override { return true; }
    void SyncListToCurrentKey() override { SelectListItem(FCurrentKey); }
    void Deinitialize() override {}
    void BeforeDropDown() override {}
    void PopupShown(const String&) override {}
    bool Locate(const String& text) override { return FindItem(text) != -1; }
    TWinControl* GetList() override;
    Variant CurrentKeyAsVariant() override { return Variant(FCurrentKey); }
    void GetDisplayText(const Variant& key, String& text) override;
    TNotifyEvent GetOnCurrentKeyChanged() override { return OnCurrentKeyChanged; }
    TNotifyEvent GetOnSelectItem() override { return OnSelectItem; }
    void GetListPreferredSize(Integer, Integer, TSize& size) override { size = {0, 0}; }
    void Go(TkvEditLookupDirection direction, bool circular) override;
    void PrepareList(TWinControl* parent) override;
    bool IsEmpty() override { return GetItemCount() == 0; }
    bool IsPointInList(TPoint screenPoint) override;
    bool LocateText(String& text, String& tail, bool next) override { return DoLocateText(text, tail, false, next); }
    void PositionList(const TRect& r) override;
    void ItemsChanged() override { ResyncListCount(); }
    void SelectItem() override;
    void SetCurrentKey(const Variant& key) override;
    void SetOnCurrentKeyChanged(const TNotifyEvent& handler) override { OnCurrentKeyChanged = handler; }
    void SetOnSelectItem(const TNotifyEvent& handler) override { OnSelectItem = handler; }
    void TextChanged() override;

    TNotifyEvent OnCurrentKeyChanged;  // kept for callers; nothing here fires it
    TNotifyEvent OnSelectItem;

private:
    void ListFreed(TObject*, TComponent* component);

    Integer FCurrentKey = -1;
    Integer FItemIndex = -1;
    TkvCustomEditListBox* FList = nullptr;  // owned by the editor as a component; cleared when freed
    TkvCustomTextEdit* FOwnerEdit;
    std::unique_ptr<TkvFreeNotificator> FListWatch;
};

// The owner-drawn list of lookup items in an editor's popup. Its rows are placeholders; their text comes
// from GetItemText, the owning editor's lookup items.
class TkvCustomEditListBox : public TkvCustomInnerListBox {
    HX_CLASS(TkvCustomEditListBox, TkvCustomInnerListBox)
    HX_MESSAGE_MAP()
public:
    explicit TkvCustomEditListBox(TComponent* owner);

    bool TracksMouse = true;  // the row under the mouse becomes the selected row
    TNotifyEvent OnItemSelected;

    virtual bool DrawItemHook(Integer index, const TRect& r, TOwnerDrawState state) { return false; }
    virtual Integer GetItemsHeight(Integer count) { return count * GetItemHeight(-1); }
    virtual void GetItemText(Integer index, String& text);
    virtual Integer GetItemHeight(Integer index) { return GetDefaultItemHeight(); }
    virtual Integer GetItemWidth(Integer index);
    virtual void AfterPrepare() {}

    bool IsVisible() const;
    void DoSelectItem();
    Integer GetDefaultItemHeight();
    void RecreateWindow() { RecreateWnd(); }
    void SetItemCount(Integer count);
    void SetItemIndex(Integer value) override;
    void Click() override;

protected:
    void DrawItem(Integer index, const RECT& rect, TOwnerDrawState state) override;
    void MeasureItem(Integer index, Integer& height) override { height = GetItemHeight(-1); }
    void MouseMove(TShiftState shift, Integer x, Integer y) override;
    bool DoMouseWheel(TShiftState shift, Integer wheelDelta, POINT mousePos) override;
    void CMShowingChanged(TMessage& message);
};
