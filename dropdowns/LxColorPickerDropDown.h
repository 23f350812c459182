// LxColorPickerDropDown.h - TLxColorPickerDropDown, a non-editable drop-down edit that holds one colour. Its
// edit area shows a colour box and optionally a text for the colour; its popup offers the colour as a list of
// named colours (the item selector), the theme palette of colour boxes, the colour cube or the spectrum
// (LxColorPanels.h), chosen by ColorSelectionStyle.
#pragma once

#include <memory>

#include "dropdowns/LxColorPanels.h"
#include "dropdowns/LxDropDown.h"
#include "dropdowns/LxPickerList.h"

using TOnDrawSelectedItem = TDelegate<void(TObject* Sender, TCanvas* Canvas, const TRect& R)>;

class TColorItem : public TPickerItem {
    HX_CLASS(TColorItem, TPickerItem)
public:
    explicit TColorItem(TCollection* collection) : TPickerItem(collection) {}
    static void Describe(TClassInfoBuilder& builder);
};

class TColorItems : public TNotifyingCollection {
    HX_CLASS(TColorItems, TNotifyingCollection)
public:
    explicit TColorItems(TPersistent* owner)
        : TNotifyingCollection(owner, TColorItem::StaticClass(), &NewCollectionItem<TColorItem>) {}
    TColorItem* Add() { return static_cast<TColorItem*>(TCollection::Add()); }
    TColorItem* Items(Integer index) const { return static_cast<TColorItem*>(TCollection::Items(index)); }
};

enum TColorSelectionStyle { csList, csDiscrete, csColorCube, csSpectrum };
HX_ENUM_INFO(TColorSelectionStyle, csList, csDiscrete, csColorCube, csSpectrum)
enum TColorValueText { cvtNone, cvtHex, cvtWebName, cvtRGB, cvtHTML };
HX_ENUM_INFO(TColorValueText, cvtNone, cvtHex, cvtWebName, cvtRGB, cvtHTML)

class TLxColorPickerDropDown : public TLxCustomDropDown, private IPickerEntries {
    HX_CLASS(TLxColorPickerDropDown, TLxCustomDropDown)
    HX_MESSAGE_MAP()
public:
    explicit TLxColorPickerDropDown(TComponent* owner);
    ~TLxColorPickerDropDown() override;
    static void Describe(TClassInfoBuilder& builder);

    TColorItems* Colors() const { return FColors.get(); }
    void SetColors(TColorItems* value) { FColors->Assign(value); }
    Integer ItemIndex() const { return FItemIndex; }
    // An index at or past the count is ignored; otherwise taken (with its colour), repainted and OnSelect fired.
    void SetItemIndex(Integer value);
    TColor SelectedColor() const { return FSelectedColor; }
    // Selects the first entry of that colour (firing OnSelect), or none without an event.
    void SetSelectedColor(TColor value);
    Integer Columns() const { return FColumns; }
    void SetColumns(Integer value) { FColumns = value; }
    TItemLayout Layout() const { return FLayout; }
    void SetLayout(TItemLayout value) { FLayout = value; }
    Integer ColorBoxWidth() const { return FColorBoxWidth; }
    void SetColorBoxWidth(Integer value) { FColorBoxWidth = value; }
    Integer ColorBoxHeight() const { return FColorBoxHeight; }
    void SetColorBoxHeight(Integer value) { FColorBoxHeight = value; }
    TItemAppearance* ItemAppearance() const { return FItemAppearance.get(); }
    void SetItemAppearance(TItemAppearance* value) { FItemAppearance->Assign(value); }
    TColorSelectionStyle ColorSelectionStyle() const { return FColorSelectionStyle; }
    void SetColorSelectionStyle(TColorSelectionStyle value);
    TColorValueText ColorValueText() const { return FColorValueText; }
    void SetColorValueText(TColorValueText value) { FColorValueText = value; }
    bool ShowText() const { return FShowText; }
    void SetShowText(bool value);

    // The 16 named colours, appended.
    void AddDefaultColors();
    virtual void GetColorText(String& text);

    TLxCustomItemSelector* List() const { return FPicker.List; }
    TCustomColorSelector* Boxes() const { return FBoxes; }
    TLxColorCubePanel* Cube() const { return FCube; }
    TLxColorSpectrumPanel* Spectrum() const { return FSpectrum; }

    TNotifyEvent OnSelect;
    TOnDrawSelectedItem OnDrawSelectedColor;
    TLxDrawItemEvent OnDrawColor;

    void CreateDropDownForm() override;
    void DoBeforeDropDown() override;
    void PlaceDropDownControl() override;
    void SizeDropDownForm() override;
    void HideDropDown(bool cancelled) override;
    void DropDownFormDestroy(TObject* sender) override;
    void WheelDownHook() override;
    void WheelUpHook() override;
    void PaintSelectedText() override;
    void SetSelectionStyle(Integer style) override;
    void SetAppearanceStyle(Integer style) override;

protected:
    void CreateWnd() override;
    void WMKeyDown(TMessage& message);

private:
    void CreateList();
    void CreateBoxes();
    void CreateCube();
    void CreateSpectrum();
    // The picker's entries for the list keys while the popup is up.
    Integer EntryCount() const override { return FColors->Count(); }
    void PrepareList() override;
    void SelectFirst() override { SetItemIndex(0); }
    void SelectLast() override { SetItemIndex(FColors->Count() - 1); }
    void SelectNext() override;
    void SelectPrevious() override;
    // Makes the style's control, prepares it and shows it; the others are hidden.
    void ActivateStyleControl(bool forDropDown);
    // The hosted panel (boxes, cube or spectrum) of a panel style, or null.
    TControl* StylePanel() const;
    void DrawSelectedColor();
    void ListItemSelected(TObject*);
    void BoxSelected(TObject*);
    void CubeSelected(TObject*);
    void SpectrumSelected(TObject*);
    void DrawColorRelay(TObject*, TCanvas* canvas, const TRect& r, Integer index);
    void Select();

    std::unique_ptr<TColorItems> FColors;
    std::unique_ptr<TItemAppearance> FItemAppearance;
    TPickerList FPicker;
    TCustomColorSelector* FBoxes = nullptr;   // owned as components, parented to the popup
    TLxColorCubePanel* FCube = nullptr;
    TLxColorSpectrumPanel* FSpectrum = nullptr;
    Integer FItemIndex = -1;
    TColor FSelectedColor = clNone;
    Integer FColumns = 1;
    TItemLayout FLayout = ilCaptionRight;
    Integer FColorBoxWidth = 14;
    Integer FColorBoxHeight = 14;
    TColorSelectionStyle FColorSelectionStyle = csList;
    TColorValueText FColorValueText = cvtNone;
    bool FShowText = true;
    Integer FSavedIndex = -1;
    TColor FSavedColor = clNone;
    bool FAddDefaultsOnCreateWnd = false;
};
