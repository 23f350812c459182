// lsgcombo.h - TLSGCustomCombo/TLSGComboBox, a combo box that paints itself flat: a frame in the parent's
// colour and a drop-down button of its own (raised or etched, or themed when told that visual styles are in
// use). TFlatComboLook holds the flat look's settings and painting, and the template TFlatCombo puts it on a
// combo box class, so that the wide combo box (LsgUniControls) shares them; the wide variant differs in the
// frame, the button face and the hot button edge.
#pragma once

#include "platform/ui/ComboBox.h"

class TFlatComboLook {
public:
    // wide: the wide combo's variant of the look.
    TFlatComboLook(TCustomComboBox* combo, bool wide);

    bool Flat() const { return FFlat; }
    // A change sets the combo's Ctl3D to the opposite and repaints.
    void SetFlat(bool value);
    bool Etched() const { return FEtched; }
    void SetEtched(bool value);
    Integer ButtonWidth() const { return FButtonWidth; }
    // 14 to 32 pixels; other widths are ignored.
    void SetButtonWidth(Integer value);
    Integer DropWidth() const { return FDropWidth; }
    // Above 0 it is also the dropped list's width.
    void SetDropWidth(Integer value);
    bool IsWinXP() const { return FIsWinXP; }
    void SetIsWinXP(bool value) { FIsWinXP = value; }
    // The platform paints the whole control (not in the wide variant).
    bool NativeLook() const { return FNativeLook; }
    void SetNativeLook(bool value) { FNativeLook = value; }
    bool MouseOver() const { return FMouseOver; }

    // The combo's window procedure calls Before first (true: the message is done) and After last.
    bool Before(TMessage& message);
    void After(const TMessage& message);
    // The frame (and button edge) on the window's whole device context.
    void DrawBorder();

private:
    bool Painting() const { return FFlat && (FWide || !FNativeLook); }
    bool ButtonPainted() const;
    void Paint(TMessage& message);
    void PaintButtonFace(HDC dc);
    void PaintButtonEdge(HDC dc);
    void InvalidateButton();
    void EnabledChanging();
    RECT WindowBox() const;

    TCustomComboBox* FCombo;
    bool FWide;
    bool FFlat = true;
    bool FEtched = false;
    TColor FSavedColor;
    bool FSavedParentColor;
    Integer FButtonWidth;
    bool FMouseOver = false;
    Integer FDropWidth = 0;
    bool FIsWinXP = false;
    bool FNativeLook = false;
};

// A combo box class with the flat look; the 8-bit and the wide flat combo are made from it.
template <class Base, bool Wide>
class TFlatCombo : public Base {
public:
    explicit TFlatCombo(TComponent* owner) : Base(owner), FLook(this, Wide) {}

    TFlatComboLook& Look() { return FLook; }
    bool Flat() const { return FLook.Flat(); }
    void SetFlat(bool value) { FLook.SetFlat(value); }
    bool Etched() const { return FLook.Etched(); }
    void SetEtched(bool value) { FLook.SetEtched(value); }
    Integer ButtonWidth() const { return FLook.ButtonWidth(); }
    void SetButtonWidth(Integer value) { FLook.SetButtonWidth(value); }
    Integer DropWidth() const { return FLook.DropWidth(); }
    void SetDropWidth(Integer value) { FLook.SetDropWidth(value); }
    bool IsWinXP() const { return FLook.IsWinXP(); }
    void SetIsWinXP(bool value) { FLook.SetIsWinXP(value); }

    // The published settings of the look, for the Describe of a class made from this template.
    template <class C>
    static void DescribeLook(TClassInfoBuilder& b) {
        b.Property("ButtonWidth", &C::ButtonWidth, &C::SetButtonWidth);
        b.Property("Flat", &C::Flat, &C::SetFlat).Default(1);
        b.Property("Etched", &C::Etched, &C::SetEtched).Default(0);
        b.Property("DropWidth", &C::DropWidth, &C::SetDropWidth).Default(0);
    }

protected:
    void WndProc(TMessage& message) override {
        if (FLook.Before(message)) return;
        Base::WndProc(message);
        FLook.After(message);
    }

    TFlatComboLook FLook;
};

using TFlatComboBase = TFlatCombo<TCustomComboBox, false>;

class TLSGCustomCombo : public TFlatComboBase {
    HX_CLASS(TLSGCustomCombo, TFlatComboBase)
public:
    explicit TLSGCustomCombo(TComponent* owner) : TFlatComboBase(owner) {}
    static void Describe(TClassInfoBuilder&) {}

    // Bytes 1, 2, 0, 1 from the most significant down.
    virtual Cardinal VersionNumber() const { return 0x01020001; }
    // "1.2.0.1"; setting it does nothing.
    String Version() const;
    void SetVersion(const String&) {}

    bool NativeLook() const { return FLook.NativeLook(); }
    void SetNativeLook(bool value) { FLook.SetNativeLook(value); }
};

class TLSGComboBox : public TLSGCustomCombo {
    HX_CLASS(TLSGComboBox, TLSGCustomCombo)
public:
    explicit TLSGComboBox(TComponent* owner) : TLSGCustomCombo(owner) {}
    static void Describe(TClassInfoBuilder& builder);
};

// "a.b.c.d" from a version packed one byte per part, most significant first.
String PackedVersionText(Cardinal version);
