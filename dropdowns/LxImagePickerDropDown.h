// LxImagePickerDropDown.h - TLxImagePickerDropDown, a non-editable drop-down edit that picks one entry of a
// list of images (a picture of its own or an index into Images, with a caption and a hint). The popup is the
// item selector in its image mode; the edit area shows the chosen image centred.
#pragma once

#include <memory>

#include "dropdowns/LxColorPickerDropDown.h"

class TImageItem : public TPickerItem {
    HX_CLASS(TImageItem, TPickerItem)
public:
    explicit TImageItem(TCollection* collection) : TPickerItem(collection) {}
    static void Describe(TClassInfoBuilder& builder);
};

class TImageItems : public TNotifyingCollection {
    HX_CLASS(TImageItems, TNotifyingCollection)
public:
    explicit TImageItems(TPersistent* owner)
        : TNotifyingCollection(owner, TImageItem::StaticClass(), &NewCollectionItem<TImageItem>) {}
    TImageItem* Add() { return static_cast<TImageItem*>(TCollection::Add()); }
    // EListError for an index outside the entries.
    TImageItem* GetItem(Integer index) const { return static_cast<TImageItem*>(TCollection::Items(index)); }
};

class TLxImagePickerDropDown : public TLxCustomDropDown, private IPickerEntries {
    HX_CLASS(TLxImagePickerDropDown, TLxCustomDropDown)
    HX_MESSAGE_MAP()
public:
    explicit TLxImagePickerDropDown(TComponent* owner);
    ~TLxImagePickerDropDown() override;
    static void Describe(TClassInfoBuilder& builder);

    TImageItems* Items() const { return FItems.get(); }
    void SetItems(TImageItems* value) { FItems->Assign(value); }
    Integer ItemIndex() const { return FItemIndex; }
    // Nothing for the current value or one at or past the count; otherwise repaint, OnChange, OnSelect.
    void SetItemIndex(Integer value);
    Integer Columns() const { return FColumns; }
    void SetColumns(Integer value) { FColumns = value; }
    TItemLayout Layout() const { return FLayout; }
    void SetLayout(TItemLayout value) { FLayout = value; }
    TItemAppearance* ItemAppearance() const { return FItemAppearance.get(); }
    void SetItemAppearance(TItemAppearance* value) { FItemAppearance->Assign(value); }

    // -1 without a selection, else the chosen entry's ImageIndex.
    Integer GetSelectedImageIndex() const;
    // The first entry with that image index, or none.
    void SelectByImageIndex(Integer index);
    // One entry per image of Images, appended.
    void AddAllImages();
    void SelectFirst() override;
    void SelectLast() override;
    void SelectNext() override;
    void SelectPrevious() override;
    TLxCustomItemSelector* List() const { return FPicker.List; }

    TNotifyEvent OnSelect;
    TOnDrawSelectedItem OnDrawSelectedImage;
    TLxDrawItemEvent OnDrawItem;

    void CreateDropDownForm() override;
    void DoBeforeDropDown() override;
    void SizeDropDownForm() override;
    void HideDropDown(bool cancelled) override;
    void WheelDownHook() override;
    void WheelUpHook() override;
    void PaintSelectedText() override;
    void SetSelectionStyle(Integer style) override;
    void SetAppearanceStyle(Integer style) override;

protected:
    void WMKeyDown(TMessage& message);

private:
    Integer EntryCount() const override { return FItems->Count(); }
    void PrepareList() override;
    void ListItemSelected(TObject*);
    void DrawItemRelay(TObject*, TCanvas* canvas, const TRect& r, Integer index);
    void DrawSelectedImage();

    std::unique_ptr<TImageItems> FItems;
    std::unique_ptr<TItemAppearance> FItemAppearance;
    TPickerList FPicker;
    Integer FItemIndex = -1;
    Integer FColumns = 1;
    TItemLayout FLayout = ilCaptionRight;
    Integer FSavedIndex = -1;
};
