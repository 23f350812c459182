// LxColorPanels.h - the three custom-painted colour panels of the colour picker: the cube (127 hexagonal cells
// in a honeycomb), the spectrum (a 128 x 128 picture of every hue and lightness with a hot and a chosen
// swatch) and the colour boxes (the theme palette of 10 columns with hot and selected frames and keys). Each
// keeps the chosen colour in SelectedColor and reports a choice through its notification.
#pragma once

#include <memory>

#include "dropdowns/LxItemSelector.h"
#include "platform/ui/ExtCtrls.h"

// The base of the colour panels; no behaviour of its own.
class TLxCustomColorSelectorPanel : public TCustomControl {
    HX_CLASS(TLxCustomColorSelectorPanel, TCustomControl)
public:
    using TCustomControl::TCustomControl;
};

class TLxColorCubePanel : public TLxCustomColorSelectorPanel {
    HX_CLASS(TLxColorCubePanel, TLxCustomColorSelectorPanel)
public:
    static constexpr Integer kCellCount = 127;
    struct TCell {
        Integer X, Y;
        TColor Color;
    };

    explicit TLxColorCubePanel(TComponent* owner);
    static void Describe(TClassInfoBuilder& builder);

    TColor SelectedColor() const { return FSelectedColor; }
    // Selects the first cell of exactly that colour, or none; no repaint.
    void SetSelectedColor(TColor value);
    Integer SelectedIndex() const { return FSelectedIndex; }
    Integer HotIndex() const { return FHotIndex; }
    bool ShowRGBHint() const { return FShowRGBHint; }
    void SetShowRGBHint(bool value);
    // Cells 1 to 127.
    const TCell& Cell(Integer index) const { return FCells[size_t(index)]; }
    POINT CubeSize() const { return FCubeSize; }

    void BuildCells();
    // The first cell whose centre lies within CubeSize.X of the point; -1 for none.
    Integer CellAtPos(Integer x, Integer y) const;
    // No hot cell; the panel 182 x 160.
    void ResetHot();

    TNotifyEvent OnSelect;

protected:
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
    void MouseMove(TShiftState shift, Integer x, Integer y) override;

private:
    void DrawCell(Integer index);

    TCell FCells[kCellCount + 1]{};  // there is no cell 0
    POINT FCubeSize{6, 3};
    TColor FSelectedColor = clNone;
    Integer FSelectedIndex = -1;
    Integer FHotIndex = -1;
    bool FShowRGBHint = true;
};

class TLxColorSpectrumPanel : public TLxCustomColorSelectorPanel {
    HX_CLASS(TLxColorSpectrumPanel, TLxCustomColorSelectorPanel)
public:
    explicit TLxColorSpectrumPanel(TComponent* owner);
    ~TLxColorSpectrumPanel() override;
    static void Describe(TClassInfoBuilder& builder);

    TColor SelectedColor() const { return FSelectedColor; }
    void SetSelectedColor(TColor value) { FSelectedColor = value; }
    TColor HotColor() const { return FHotColor; }
    TImage* Image() const { return FImage; }
    TRect SelectedRect() const { return FSelectedRect; }
    TRect HotRect() const { return FHotRect; }
    // The panel 150 x 174 with the image centred 10 pixels from the top and the two swatches under it.
    void Arrange();

    TNotifyEvent OnSelect;

protected:
    void Paint() override;

private:
    void ImageMouseDown(TObject*, TMouseButton button, TShiftState shift, Integer x, Integer y);
    void ImageMouseMove(TObject*, TShiftState shift, Integer x, Integer y);
    void ImageMouseUp(TObject*, TMouseButton, TShiftState, Integer, Integer) {}
    void DrawSwatch(const TRect& r, TColor color);

    TImage* FImage;  // a child, owned as a component
    TColor FHotColor = clNone;
    TColor FSelectedColor = clWhite;
    TRect FSelectedRect{};
    TRect FHotRect{};
};

// The spectrum picture ("LARCH_SPECTRUM"): hue across the width, from white at the top through the full hue at
// mid height to black at the bottom; made in code. The picking pointer ("LARCH_POINTER"), the cursor number it
// is installed under.
void MakeSpectrumBitmap(TBitmap* bitmap);
constexpr TCursor crLarchPointer = 54;

enum TItemPos { ipStandAlone, ipTop, ipMiddle, ipBottom };
HX_ENUM_INFO(TItemPos, ipStandAlone, ipTop, ipMiddle, ipBottom)

class TColorBoxItem : public TCollectionItem {
    HX_CLASS(TColorBoxItem, TCollectionItem)
public:
    explicit TColorBoxItem(TCollection* collection) : TCollectionItem(collection) {}
    static void Describe(TClassInfoBuilder& builder);
    void Assign(TPersistent* source) override;

    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    TItemPos ColorBoxPos() const { return FColorBoxPos; }
    void SetColorBoxPos(TItemPos value) { FColorBoxPos = value; }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value) { FEnabled = value; }
    TRect ItemRect{-1, -1, -1, -1};

private:
    TColor FColor = clNone;
    TItemPos FColorBoxPos = ipStandAlone;
    bool FEnabled = true;
};

class TColorBoxItems : public TNotifyingCollection {
    HX_CLASS(TColorBoxItems, TNotifyingCollection)
public:
    explicit TColorBoxItems(TPersistent* owner)
        : TNotifyingCollection(owner, TColorBoxItem::StaticClass(), &NewCollectionItem<TColorBoxItem>) {}
    TColorBoxItem* Add() { return static_cast<TColorBoxItem*>(TCollection::Add()); }
    TColorBoxItem* Items(Integer index) const { return static_cast<TColorBoxItem*>(TCollection::Items(index)); }
};

class TColorBoxAppearance : public TPersistent {
    HX_CLASS(TColorBoxAppearance, TPersistent)
public:
    static void Describe(TClassInfoBuilder& builder);
    void Assign(TPersistent* source) override;
    // The initial colours (every selection style 1 to 3 gives these).
    void Reset();

    TColor BorderColor = RGBColor(197, 197, 197);
    TColor OuterBorderColorHot = RGBColor(242, 148, 54);
    TColor InnerBorderColorHot = RGBColor(255, 226, 148);
    TColor OuterBorderColorSelected = 0x0000FF;
    TColor InnerBorderColorSelected = RGBColor(255, 226, 148);
};

class TCustomColorSelector : public TLxCustomColorSelectorPanel {
    HX_CLASS(TCustomColorSelector, TLxCustomColorSelectorPanel)
    HX_MESSAGE_MAP()
public:
    explicit TCustomColorSelector(TComponent* owner);
    ~TCustomColorSelector() override;
    static void Describe(TClassInfoBuilder&) {}

    TColorBoxItems* Items() const { return FItems.get(); }
    TColorBoxAppearance* ColorBoxAppearance() const { return FAppearance.get(); }
    Integer ItemIndex() const { return FItemIndex; }
    Integer ItemHot() const { return FItemHot; }
    TColor SelectedColor() const { return FSelectedColor; }
    // Selects the first box of that colour, or clears the selection; a deselection fires nothing.
    void SetSelectedColor(TColor value);
    Byte ItemColorStyle() const { return FItemColorStyle; }
    void SetItemColorStyle(Byte style);
    Integer OffsetX = 4, OffsetY = 4;
    Integer Columns = 10;
    Integer ColumnGap = 4;
    Integer ColorBoxWidth = 12, ColorBoxHeight = 12;

    // The theme palette: ten base colours and five rows of tints.
    void AddThemeColors();
    void SelectBox(Integer index);
    void SetHotBox(Integer index);
    void SelectFirst();
    void SelectLast();
    void SelectNext();
    void SelectPrevious();
    void HotNext();
    void HotPrevious();
    // The keys 0x21 to 0x28 as the colour picker hands them over with its own two states.
    void HandleKey(Word key, bool editorEnabled, bool droppedDown);
    Integer BoxAtPos(Integer x, Integer y) const;

    virtual void DrawBox(Integer index, TCanvas* canvas);
    virtual void GetContentRect(TRect& rect);
    virtual void GetBoxSize(TSize& size);
    virtual void UpdateLayout();
    virtual void InvalidateBox(Integer index);

    TNotifyEvent OnBoxSelect;

protected:
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
    void MouseMove(TShiftState shift, Integer x, Integer y) override;
    void CMMouseLeave(TMessage& message);

private:
    bool IsEnabledBox(Integer index) const;
    bool ValidIndex(Integer index) const { return index >= 0 && index < FItems->Count(); }

    std::unique_ptr<TColorBoxItems> FItems;
    std::unique_ptr<TColorBoxAppearance> FAppearance;
    Integer FItemIndex = -1;
    Integer FItemHot = -1;
    Byte FItemColorStyle = 0;
    TColor FSelectedColor = clNone;
};
