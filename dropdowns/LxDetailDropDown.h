// LxDetailDropDown.h - TLxDetailDropDown, an editable drop-down edit whose popup lists entries of an image, a
// caption and mini-HTML notes below it. The edit holds the chosen entry's caption, and typing completes the
// text from the captions. The popup is the item selector in one column, whose items the picker sizes and
// draws itself.
#pragma once

#include <memory>

#include "dropdowns/LxColorPickerDropDown.h"

class TDetailItem : public TPickerItem {
    HX_CLASS(TDetailItem, TPickerItem)
public:
    explicit TDetailItem(TCollection* collection) : TPickerItem(collection) {}
    static void Describe(TClassInfoBuilder& builder);
    void Assign(TPersistent* source) override;

    const String& Notes() const { return FNotes; }
    void SetNotes(const String& value) { FNotes = value; }

private:
    String FNotes;
};

class TDetailItems : public TNotifyingCollection {
    HX_CLASS(TDetailItems, TNotifyingCollection)
public:
    explicit TDetailItems(TPersistent* owner)
        : TNotifyingCollection(owner, TDetailItem::StaticClass(), &NewCollectionItem<TDetailItem>) {}
    TDetailItem* Add() { return static_cast<TDetailItem*>(TCollection::Add()); }
    TDetailItem* Items(Integer index) const { return static_cast<TDetailItem*>(TCollection::Items(index)); }
    // The first entry whose caption equals text byte for byte; -1 for none.
    Integer IndexOfCaption(const String& text) const;
};

class TLxDetailDropDown : public TLxCustomDropDown, private IPickerEntries {
    HX_CLASS(TLxDetailDropDown, TLxCustomDropDown)
    HX_MESSAGE_MAP()
public:
    explicit TLxDetailDropDown(TComponent* owner);
    ~TLxDetailDropDown() override;
    static void Describe(TClassInfoBuilder& builder);

    TDetailItems* Items() const { return FItems.get(); }
    void SetItems(TDetailItems* value) { FItems->Assign(value); }
    Integer ItemIndex() const { return FItemIndex; }
    // A new entry: its caption wholly selected, repaint, OnSelect; -1 empties the text silently.
    void SetItemIndex(Integer value);
    // ItemIndex follows silently: the entry whose caption the text is (the current one first), -1 for none.
    void SetText(const String& value) override;
    Integer ItemHeight() const { return FItemHeight; }
    void SetItemHeight(Integer value) { FItemHeight = value; }
    TItemLayout Layout() const { return FLayout; }
    void SetLayout(TItemLayout value) { FLayout = value; }
    TItemAppearance* ItemAppearance() const { return FItemAppearance.get(); }
    void SetItemAppearance(TItemAppearance* value) { FItemAppearance->Assign(value); }
    TFont* CaptionFont() const { return FCaptionFont.get(); }
    void SetCaptionFont(TFont* value) { FCaptionFont->Assign(value); }
    TFont* NotesFont() const { return FNotesFont.get(); }
    void SetNotesFont(TFont* value) { FNotesFont->Assign(value); }
    TLxCustomItemSelector* List() const { return FPicker.List; }

    void SelectFirst() override;
    void SelectLast() override;
    void SelectNext() override;
    void SelectPrevious() override;

    TNotifyEvent OnSelect;
    TOnDrawSelectedItem OnDrawSelectedImage;

    void CreateDropDownForm() override;
    void DoBeforeDropDown() override;
    void ShowDropDown() override;
    void SizeDropDownForm() override;
    void HideDropDown(bool cancelled) override;
    void UpdateDropDownHook(TObject* sender) override;
    void WheelDownHook() override;
    void WheelUpHook() override;
    void SetSelectionStyle(Integer style) override;
    void SetAppearanceStyle(Integer style) override;
    // Completes the text from the captions (while AutoComplete is on).
    void Change() override;
    void KeyDown(Word& key, TShiftState shift) override;
    void KeyUp(Word& key, TShiftState shift) override;

protected:
    void WMKeyDown(TMessage& message);

private:
    Integer EntryCount() const override { return FItems->Count(); }
    void PrepareList() override;
    void ListItemSelected(TObject*);
    void ListResized(TObject*);
    void DetailItemSize(TObject*, TSize& size);
    void DrawDetailItem(TObject*, TCanvas* canvas, const TRect& r, Integer index);
    void SelectWholeText();
    void AnnounceSelection();
    void TakeTypedEntry();
    void WheelMove(Integer delta);

    std::unique_ptr<TDetailItems> FItems;
    std::unique_ptr<TItemAppearance> FItemAppearance;
    std::unique_ptr<TFont> FCaptionFont;
    std::unique_ptr<TFont> FNotesFont;
    TPickerList FPicker;
    Integer FItemIndex = -1;
    Integer FItemHeight = 22;
    TItemLayout FLayout = ilCaptionRight;
    Integer FSavedIndex = -1;
    String FSavedText;
    bool FAutoComplete = true;
    bool FCompleted = false;
    bool FSelectionUntold = false;  // a completion set ItemIndex without OnSelect
    Integer FCompletedIndex = -1;
    Integer FCompletedLength = 0;
};
