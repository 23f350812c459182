// LxItemSelector.h - the item selector: the scrolling list-or-grid of captioned items that the image, colour
// and detail pickers place on their popup. TLxCustomItemSelector is the scrolling host that owns the items,
// their appearance and the layout settings; TCustomItemSelector is its inner panel, which lays the items out
// in rows of Columns cells of one common size, paints them and tracks the mouse. An item shows a mini-HTML
// caption and a picture, an image of an image list or a colour box. The selector has no keys of its own: the
// pickers drive it through the host's operations.
#pragma once

#include <memory>

#include "platform/rtl/Collections.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ImgList.h"
#include "platform/ui/ScrollingWinControl.h"

class TLxCustomItemSelector;

enum TSelectorType { stImage, stColor };
HX_ENUM_INFO(TSelectorType, stImage, stColor)
enum TItemLayout { ilCaptionLeft, ilCaptionRight, ilCaptionTop, ilCaptionBottom };
HX_ENUM_INFO(TItemLayout, ilCaptionLeft, ilCaptionRight, ilCaptionTop, ilCaptionBottom)

// Named apart from the list box's item event of the class library.
using TLxDrawItemEvent = TDelegate<void(TObject* Sender, TCanvas* Canvas, const TRect& R, Integer Index)>;
using TItemSizeEvent = TDelegate<void(TObject* Sender, TSize& ASize)>;

// The index a step of delta moves a selection to: the first entry when none is chosen, -1 when the step would
// leave the entries (or there are none).
inline Integer StepIndex(Integer index, Integer count, Integer delta) {
    if (count <= 0) return -1;
    if (index < 0) return 0;
    const Integer target = index + delta;
    return target >= 0 && target < count ? target : -1;
}

// A collection whose items tell it of their own changes through OnChange; adding, deleting and clearing
// items do not.
class TNotifyingCollection : public TCollection {
    HX_CLASS(TNotifyingCollection, TCollection)
public:
    TNotifyingCollection(TPersistent* owner, TClass itemClass, TCollectionItemFactory factory)
        : TCollection(itemClass, factory), FOwner(owner) {}
    TPersistent* GetOwner() const override { return FOwner; }
    void NotifyChange() {
        if (OnChange) OnChange(this);
    }
    TNotifyEvent OnChange;

private:
    TPersistent* FOwner;  // not owned
};

// What the entries of the item selector and of the pickers hold: a caption (changes notify the collection), a
// colour, an image index (both notify too), a picture of its own, a hint and whether it can be chosen. Each
// entry class publishes the part it uses.
class TPickerItem : public TCollectionItem {
    HX_CLASS(TPickerItem, TCollectionItem)
public:
    explicit TPickerItem(TCollection* collection);
    ~TPickerItem() override;
    // From an entry of the same class: caption, colour and image index through their setters, then the
    // picture, Enabled and the hint; anything else goes to the platform.
    void Assign(TPersistent* source) override;

    const String& Caption() const { return FCaption; }
    void SetCaption(const String& value);
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    Integer ImageIndex() const { return FImageIndex; }
    void SetImageIndex(Integer value);
    TPicture* Image() const { return FImage.get(); }
    void SetImage(TPicture* value) { FImage->Assign(value); }
    const String& Hint() const { return FHint; }
    void SetHint(const String& value) { FHint = value; }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value) { FEnabled = value; }

private:
    void Notify();

    String FCaption;
    TColor FColor = clNone;
    Integer FImageIndex = -1;
    std::unique_ptr<TPicture> FImage;
    String FHint;
    bool FEnabled = true;
};

class TSelectorItem : public TPickerItem {
    HX_CLASS(TSelectorItem, TPickerItem)
public:
    explicit TSelectorItem(TCollection* collection) : TPickerItem(collection) {}
    static void Describe(TClassInfoBuilder& builder);
    // Set by the panel's layout; (-1, -1, -1, -1) before it.
    TRect ItemRect{-1, -1, -1, -1};
};

class TSelectorItems : public TNotifyingCollection {
    HX_CLASS(TSelectorItems, TNotifyingCollection)
public:
    explicit TSelectorItems(TPersistent* owner)
        : TNotifyingCollection(owner, TSelectorItem::StaticClass(), &NewCollectionItem<TSelectorItem>) {}
    TSelectorItem* Add() { return static_cast<TSelectorItem*>(TCollection::Add()); }
    TSelectorItem* Items(Integer index) const { return static_cast<TSelectorItem*>(TCollection::Items(index)); }
};

// The colours, gradients and font of hot and selected items. BorderColorTop none selects the plain
// gradient look; otherwise items get a framed look with a mirror half.
class TItemAppearance : public TPersistent {
    HX_CLASS(TItemAppearance, TPersistent)
public:
    explicit TItemAppearance(TPersistent* owner);
    ~TItemAppearance() override;
    static void Describe(TClassInfoBuilder& builder);
    TPersistent* GetOwner() const override { return FOwner; }
    // The twelve colours, the font, the source's preset (rewriting the colours when it differs), the text colours.
    void Assign(TPersistent* source) override;
    // Presets 1 to 3 write the twelve colours; other numbers only store. Nothing for the preset in force.
    void SetStyle(Byte style);
    Byte Style() const { return FStyle; }

#define HX_ITEM_COLORS(X)      \
    X(BorderColor)             \
    X(BorderColorTop)          \
    X(BorderColorBottom)       \
    X(ColorHot)                \
    X(ColorHotTo)              \
    X(ColorMirrorHot)          \
    X(ColorMirrorHotTo)        \
    X(ColorSelected)           \
    X(ColorSelectedTo)         \
    X(ColorMirrorSelected)     \
    X(ColorMirrorSelectedTo)   \
    X(EdgeColor)               \
    X(ColorHotText)            \
    X(ColorSelectedText)
#define HX_ITEM_COLOR_MEMBERS_(Name)            \
    TColor Name() const { return F##Name; }     \
    void Set##Name(TColor value) { F##Name = value; }
    HX_ITEM_COLORS(HX_ITEM_COLOR_MEMBERS_)
#undef HX_ITEM_COLOR_MEMBERS_
    TFont* Font() const { return FFont.get(); }
    void SetFont(TFont* value) { FFont->Assign(value); }

private:
    TPersistent* FOwner;  // not owned
#define HX_ITEM_COLOR_FIELDS_(Name) TColor F##Name = clNone;
    HX_ITEM_COLORS(HX_ITEM_COLOR_FIELDS_)
#undef HX_ITEM_COLOR_FIELDS_
    std::unique_ptr<TFont> FFont;
    Byte FStyle = 0;
};

// The inner panel: lays out, paints and tracks the items of its host.
class TCustomItemSelector : public TCustomControl {
    HX_CLASS(TCustomItemSelector, TCustomControl)
    HX_MESSAGE_MAP()
public:
    // Raises "Invalid parent" when owner is not a TLxCustomItemSelector.
    explicit TCustomItemSelector(TComponent* owner);
    static void Describe(TClassInfoBuilder&) {}

    Integer ItemIndex() const { return FItemIndex; }
    Integer HotIndex() const { return FHotIndex; }
    Integer OffsetX = 2, OffsetY = 2;
    Integer ItemOffsetX = 4, ItemOffsetY = 4;
    Integer CaptionGap = 4;
    TNotifyEvent OnPanelSelect;

    // A disabled item is refused; another selected item is unselected first; a new selection is drawn at once
    // and fires OnPanelSelect (also for the item already selected). -1 deselects silently.
    void SelectIndex(Integer index);
    void SetHotIndex(Integer index);
    void SelectFirst();
    void SelectLast();
    void SelectNext();
    void SelectPrevious();
    void HotNext();
    void HotPrevious();
    TRect GetItemRect(Integer index) const;
    Integer ItemAtPos(Integer x, Integer y) const;
    // Selects the first item whose plain, trimmed, upper-cased caption begins with text.
    bool SelectByCaption(const String& text);

    virtual void DrawItem(Integer index, TCanvas* canvas);
    virtual void GetContentRect(TRect& rect);
    virtual void GetItemSize(TSize& size);
    virtual void InvalidateItem(Integer index);
    virtual void UpdateLayout();

protected:
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
    void MouseMove(TShiftState shift, Integer x, Integer y) override;
    void CMMouseLeave(TMessage& message);

private:
    TSelectorItems* Items() const;
    bool IsEnabledItem(Integer index) const;
    bool ValidIndex(Integer index) const;
    // The item's graphic size: colour box, picture or list image.
    TSize GraphicSize(const TSelectorItem& item) const;
    // Draws the item's graphic at (x, y); false when it has none.
    bool DrawGraphic(TCanvas* canvas, const TSelectorItem& item, Integer x, Integer y, TSize size);
    void PaintBackground(TCanvas* canvas, Integer index, const TRect& r);

    TLxCustomItemSelector* FHost;  // the owner
    Integer FItemIndex = -1;
    Integer FHotIndex = -1;
};

class TLxCustomItemSelector : public TScrollingWinControl {
    HX_CLASS(TLxCustomItemSelector, TScrollingWinControl)
    HX_MESSAGE_MAP()
public:
    explicit TLxCustomItemSelector(TComponent* owner);
    ~TLxCustomItemSelector() override;
    static void Describe(TClassInfoBuilder& builder);

    Integer Columns() const { return FColumns; }
    void SetColumns(Integer value);
    TSelectorItems* Items() const { return FItems.get(); }
    void SetItems(TSelectorItems* value) { FItems->Assign(value); }
    Integer GetItemIndex() const { return FPanel ? FPanel->ItemIndex() : -1; }
    Integer ItemIndex() const { return GetItemIndex(); }
    void SetItemIndex(Integer value);
    TSelectorType SelectorType() const { return FSelectorType; }
    void SetSelectorType(TSelectorType value);
    TItemLayout ItemLayout() const { return FItemLayout; }
    void SetItemLayout(TItemLayout value) { FItemLayout = value; }
    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* value);
    TItemAppearance* ItemAppearance() const { return FItemAppearance.get(); }
    void SetItemAppearance(TItemAppearance* value) { FItemAppearance->Assign(value); }
    Integer ColorBoxHeight() const { return FColorBoxHeight; }
    void SetColorBoxHeight(Integer value);
    Integer ColorBoxWidth() const { return FColorBoxWidth; }
    void SetColorBoxWidth(Integer value);
    TCustomItemSelector* Panel() const { return FPanel; }

    void UpdateSelector();
    Integer GetHotIndex() const { return FPanel ? FPanel->HotIndex() : -1; }
    void SelectFirst();
    void SelectLast();
    void SelectNext();
    void SelectPrevious();
    void HotNext();
    void HotPrevious();
    bool SelectByCaption(const String& text) { return FPanel && FPanel->SelectByCaption(text); }
    // Scrolls vertically so that the item, with the bar's margin, lies in the client area.
    void ScrollInView(Integer index);
    // Rows that fit the host's height, times Columns; 0 without items or with items 0 pixels high.
    Integer VisibleItemCount() const;
    TSize GetPanelSize() const;

    TNotifyEvent OnItemSelect;
    TLxDrawItemEvent OnDrawItem;
    TItemSizeEvent OnItemSize;

protected:
    void Notification(TComponent* component, TOperation operation) override;
    void WMGetDlgCode(TMessage& message);
    void WMVScroll(TMessage& message);

private:
    friend class TCustomItemSelector;
    void ItemsChanged(TObject*);
    void PanelSelected(TObject*);

    std::unique_ptr<TSelectorItems> FItems;
    std::unique_ptr<TItemAppearance> FItemAppearance;
    TCustomItemSelector* FPanel = nullptr;  // a child, owned as a component
    Integer FColumns = 1;
    TSelectorType FSelectorType = stImage;
    TItemLayout FItemLayout = ilCaptionRight;
    TCustomImageList* FImages = nullptr;  // watched through FreeNotification
    Integer FColorBoxHeight = 14;
    Integer FColorBoxWidth = 14;
};
