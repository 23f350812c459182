// EditButtonsGx.h - the edit buttons of the data-aware library's editors and grid: the description of
// a button (TEditButtonGx, a collection item a designer sets up), the main button of a drop-down editor
// (TVisibleEditButtonGx), the collection of extra buttons (TEditButtonsGx), and the control that shows a
// button inside an editor (TEditButtonControlGx, published as TSpeedButtonGx) with auto-repeat for the
// halves of an up-down button (400 ms to the first repeat, then every 100 ms).
#pragma once

#include <memory>

#include "dbgrid/tools/ButtonFacesGx.h"
#include "platform/rtl/Collections.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Timer.h"

enum TEditButtonStyleGx { ebsDropDownGx, ebsEllipsisGx, ebsGlyphGx, ebsUpDownGx, ebsPlusGx, ebsMinusGx };
HX_ENUM_INFO(TEditButtonStyleGx, ebsDropDownGx, ebsEllipsisGx, ebsGlyphGx, ebsUpDownGx, ebsPlusGx, ebsMinusGx)

// The painter's face of a style; glyph buttons have none (they draw as speed buttons).
TButtonFaceGx FaceOfButtonStyle(TEditButtonStyleGx style);

using TButtonClickEventGx = TDelegate<void(TObject* Sender, bool& Handled)>;
using TButtonDownEventGx = TDelegate<void(TObject* Sender, bool TopButton, bool& AutoRepeat, bool& Handled)>;

class TEditButtonControlGx;
class TWinControl;

class TEditButtonGx : public TCollectionItem {
    HX_CLASS(TEditButtonGx, TCollectionItem)
public:
    explicit TEditButtonGx(TCollection* collection);
    // A stand-alone button of an editor (no collection).
    explicit TEditButtonGx(TWinControl* editControl);
    ~TEditButtonGx() override;
    static void Describe(TClassInfoBuilder& builder);
    void Assign(TPersistent* source) override;

    TPopupMenu* DropdownMenu() const { return FDropdownMenu; }
    void SetDropdownMenu(TPopupMenu* value);
    TBitmap* Glyph() const { return FGlyph.get(); }
    void SetGlyph(TBitmap* value);
    const String& Hint() const { return FHint; }
    void SetHint(const String& value);
    // 1..4: 0 or less gives 1, above 4 gives 4.
    Integer NumGlyphs() const { return FNumGlyphs; }
    void SetNumGlyphs(Integer value);
    TShortCut ShortCut() const { return FShortCut; }
    void SetShortCut(TShortCut value);
    TEditButtonStyleGx Style() const { return FStyle; }
    void SetStyle(TEditButtonStyleGx value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    // 0: the editor's default width.
    Integer Width() const { return FWidth; }
    void SetWidth(Integer value);

    TButtonClickEventGx OnClick;
    TButtonDownEventGx OnDown;
    // Told of every change instead of the collection.
    TNotifyEvent OnChange;

    TWinControl* EditControl() const { return FEditControl; }
    // A control showing this button on the edit control: 10 x 17, visible, opaque.
    TEditButtonControlGx* MakeButtonControl();

protected:
    void Changed();
    TShortCut FShortCut = 0;
    bool FVisible = false;

private:
    bool IsGlyphStored() const { return !FGlyph->Empty(); }
    void GlyphChanged(TObject*) { Changed(); }

    TWinControl* FEditControl = nullptr;  // the editor of a stand-alone button; not owned
    TPopupMenu* FDropdownMenu = nullptr;  // not owned
    std::unique_ptr<TBitmap> FGlyph;
    String FHint;
    Integer FNumGlyphs = 1;
    TEditButtonStyleGx FStyle = ebsDropDownGx;
    Integer FWidth = 0;
};

// Visible by default, with Alt+Down as its shortcut.
class TVisibleEditButtonGx : public TEditButtonGx {
    HX_CLASS(TVisibleEditButtonGx, TEditButtonGx)
public:
    explicit TVisibleEditButtonGx(TCollection* collection);
    explicit TVisibleEditButtonGx(TWinControl* editControl);
    static void Describe(TClassInfoBuilder& builder);
};

using TEditButtonsChangeEventGx = TDelegate<void(TObject* Sender, TCollectionItem* Item)>;

class TEditButtonsGx : public TOwnedCollection {
    HX_CLASS(TEditButtonsGx, TOwnedCollection)
public:
    TEditButtonsGx(TPersistent* owner, TClass itemClass, TCollectionItemFactory factory);
    TEditButtonGx* ButtonAt(Integer index) const { return static_cast<TEditButtonGx*>(Items(index)); }
    TEditButtonGx* Add() { return static_cast<TEditButtonGx*>(TCollection::Add()); }
    // Told of each update with the changed item (null: the collection).
    TEditButtonsChangeEventGx OnChange;

protected:
    void Update(TCollectionItem* item) override;
};

// The editor's button: a speed button that paints a face of its style, knows which half of an up-down
// pair is pressed and repeats OnDown while it is held.
class TEditButtonControlGx : public TSpeedButton {
    HX_CLASS(TEditButtonControlGx, TSpeedButton)
public:
    explicit TEditButtonControlGx(TComponent* owner);
    ~TEditButtonControlGx() override;
    static void Describe(TClassInfoBuilder& builder);

    TEditButtonStyleGx Style() const { return FStyle; }
    void SetStyle(TEditButtonStyleGx value);
    // The editor has the focus or the mouse: a flat button shows its edge.
    bool Active() const { return FActive; }
    void SetActive(bool value);
    // On: drawn pressed and not released by clicks; off: a normal button again.
    void HoldDown(bool value);
    // 0 none, 1 the top (or only) part, 2 the bottom part of an up-down pair.
    Integer PressedPart() const { return FPressedPart; }

    TButtonDownEventGx OnDown;

    void Click() override;

protected:
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
    void MouseMove(TShiftState shift, Integer x, Integer y) override;
    void MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) override;

private:
    Integer PartAt(Integer y) const;
    void SetPressedPart(Integer value);
    bool FireDown();
    void TimerTick(TObject* sender);
    void StopRepeat();

    TEditButtonStyleGx FStyle = ebsDropDownGx;
    bool FActive = false;
    Integer FPressedPart = 0;
    std::unique_ptr<TTimer> FRepeatTimer;  // made on first use
    bool FSuppressClick = false;
    bool FHeldDown = false;
};

// The published form of the button control, as form resources name it.
class TSpeedButtonGx : public TEditButtonControlGx {
    HX_CLASS(TSpeedButtonGx, TEditButtonControlGx)
public:
    explicit TSpeedButtonGx(TComponent* owner) : TEditButtonControlGx(owner) {}
    static void Describe(TClassInfoBuilder& builder) {}
};
