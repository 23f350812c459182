// PaintSettings.cpp - TBands, TBackGround, TControlLook and TGridProgressAppearance.
#include "grid/paint/PaintSettings.h"

#include "grid/model/LxGrid.h"

HX_CLASS_IMPL_DESCRIBED(TBands)
HX_CLASS_IMPL_DESCRIBED(TBackGround)
HX_CLASS_IMPL_DESCRIBED(TControlLook)
HX_CLASS_IMPL_DESCRIBED(TGridProgressAppearance)

// --- TBands

void TBands::Describe(TClassInfoBuilder& b) {
    b.Property("Active", &TBands::Active, &TBands::SetActive).Default(false);
    b.Property("PrimaryColor", &TBands::PrimaryColor, &TBands::SetPrimaryColor).Default(clInfoBk);
    b.Property("PrimaryLength", &TBands::PrimaryLength, &TBands::SetPrimaryLength).Default(1);
    b.Property("SecondaryColor", &TBands::SecondaryColor, &TBands::SetSecondaryColor).Default(clWindow);
    b.Property("SecondaryLength", &TBands::SecondaryLength, &TBands::SetSecondaryLength).Default(1);
    b.Property("Print", &TBands::Print, &TBands::SetPrint).Default(false);
}

void TBands::Assign(TPersistent* source) {
    auto* from = dynamic_cast<TBands*>(source);
    if (!from) return inherited::Assign(source);
    FActive = from->FActive;
    FPrimaryColor = from->FPrimaryColor;
    FPrimaryLength = from->FPrimaryLength;
    FSecondaryColor = from->FSecondaryColor;
    FSecondaryLength = from->FSecondaryLength;
    FPrint = from->FPrint;
    FPeriod = FPrimaryLength + FSecondaryLength;
}

// A colour or length tells the grid only while banding shows.
template <class T>
void TBands::Store(T& field, T value) {
    if (value == field) return;
    field = value;
    FPeriod = FPrimaryLength + FSecondaryLength;
    if (FActive && OnChange) OnChange(this);
}

void TBands::SetActive(bool value) {
    if (value == FActive) return;
    FActive = value;
    if (OnChange) OnChange(this);
}

void TBands::SetPrimaryColor(TColor value) { Store(FPrimaryColor, value); }
void TBands::SetPrimaryLength(Integer value) { Store(FPrimaryLength, value); }
void TBands::SetSecondaryColor(TColor value) { Store(FSecondaryColor, value); }
void TBands::SetSecondaryLength(Integer value) { Store(FSecondaryLength, value); }

TColor TBands::ColorOfRow(Integer rowFromFirst) const {
    if (FPeriod <= 0) return FPrimaryColor;
    return rowFromFirst % FPeriod < FPrimaryLength ? FPrimaryColor : FSecondaryColor;
}

// --- TBackGround

TBackGround::TBackGround(TLxStringGrid* grid) : FGrid(grid), FBitmap(new TBitmap) {}

TBackGround::~TBackGround() { delete FBitmap; }

void TBackGround::Describe(TClassInfoBuilder& b) {
    b.Property("Top", &TBackGround::Top, &TBackGround::SetTop).Default(0);
    b.Property("Left", &TBackGround::Left, &TBackGround::SetLeft).Default(0);
    b.Property("Display", &TBackGround::Display, &TBackGround::SetDisplay).Default(bdTile);
    b.Property("Bitmap", &TBackGround::Bitmap, &TBackGround::SetBitmap);
    b.Property("Cells", &TBackGround::Cells, &TBackGround::SetCells).Default(bcNormal);
    b.Property("Color", &TBackGround::Color, &TBackGround::SetColor).Default(clWindow);
    b.Property("ColorTo", &TBackGround::ColorTo, &TBackGround::SetColorTo).Default(clBtnFace);
}

void TBackGround::Assign(TPersistent* source) {
    auto* from = dynamic_cast<TBackGround*>(source);
    if (!from) return inherited::Assign(source);
    FTop = from->FTop;
    FLeft = from->FLeft;
    FDisplay = from->FDisplay;
    FBitmap->Assign(from->FBitmap);
    FCells = from->FCells;
    FColor = from->FColor;
    FColorTo = from->FColorTo;
    if (FGrid) FGrid->Invalidate();
}

template <class T>
void TBackGround::Store(T& field, T value) {
    field = value;
    if (FGrid) FGrid->Invalidate();
}

void TBackGround::SetBitmap(TBitmap* value) {
    FBitmap->Assign(value);
    if (FGrid) FGrid->Invalidate();
}

// --- TControlLook

TControlLook::TControlLook(TLxStringGrid* grid)
    : FGrid(grid),
      FCheckedGlyph(new TBitmap),
      FUnCheckedGlyph(new TBitmap),
      FRadioOnGlyph(new TBitmap),
      FRadioOffGlyph(new TBitmap) {}

TControlLook::~TControlLook() {
    delete FCheckedGlyph;
    delete FUnCheckedGlyph;
    delete FRadioOnGlyph;
    delete FRadioOffGlyph;
}

void TControlLook::Describe(TClassInfoBuilder& b) {
    using Self = TControlLook;
#define HX_DESCRIBE_LOOK(Type, Name, Init) b.Property(#Name, &Self::Name, &Self::Set##Name).Default(Init);
    HX_CONTROL_LOOK_FIELDS(HX_DESCRIBE_LOOK)
#undef HX_DESCRIBE_LOOK
#define HX_DESCRIBE_GRADIENT(Name, Field, PassNone, Repaint, Init) \
    b.Property(#Name, &Self::Name, &Self::Set##Name).Default(Init);
    HX_FIXED_GRADIENT_FIELDS(HX_DESCRIBE_GRADIENT)
#undef HX_DESCRIBE_GRADIENT
    b.Property("CheckedGlyph", &Self::CheckedGlyph, &Self::SetCheckedGlyph);
    b.Property("UnCheckedGlyph", &Self::UnCheckedGlyph, &Self::SetUnCheckedGlyph);
    b.Property("RadioOnGlyph", &Self::RadioOnGlyph, &Self::SetRadioOnGlyph);
    b.Property("RadioOffGlyph", &Self::RadioOffGlyph, &Self::SetRadioOffGlyph);
    b.Property("FixedDropDownButton", &Self::FixedDropDownButton, &Self::SetFixedDropDownButton).Default(false);
    b.Property("FlatButton", &Self::FlatButton, &Self::SetFlatButton).Default(false);
    b.Property("NoDisabledCheckRadioLook", &Self::NoDisabledCheckRadioLook, &Self::SetNoDisabledCheckRadioLook)
        .Default(false);
    b.Property("NoDisabledButtonLook", &Self::NoDisabledButtonLook, &Self::SetNoDisabledButtonLook).Default(false);
    b.Property("ProgressXP", &Self::ProgressXP, &Self::SetProgressXP).Default(false);
}

void TControlLook::Assign(TPersistent* source) {
    auto* from = dynamic_cast<TControlLook*>(source);
    if (!from) return inherited::Assign(source);
#define HX_COPY_LOOK(Type, Name, Init) F##Name = from->F##Name;
    HX_CONTROL_LOOK_FIELDS(HX_COPY_LOOK)
#undef HX_COPY_LOOK
    FGradient = from->FGradient;
    FCheckedGlyph->Assign(from->FCheckedGlyph);
    FUnCheckedGlyph->Assign(from->FUnCheckedGlyph);
    FRadioOnGlyph->Assign(from->FRadioOnGlyph);
    FRadioOffGlyph->Assign(from->FRadioOffGlyph);
}

void TControlLook::Changed() {
    if (FGrid) FGrid->Invalidate();
}

void TControlLook::SetGlyph(TBitmap* glyph, TBitmap* value) {
    glyph->Assign(value);
    Changed();
}

#define HX_LOOK_SETTER(Type, Name, Init)    \
    void TControlLook::Set##Name(Type value) { \
        F##Name = value;                       \
        Changed();                             \
    }
HX_CONTROL_LOOK_FIELDS(HX_LOOK_SETTER)
#undef HX_LOOK_SETTER

// The effective gradient keeps its colour when a colour other than a mirror is cleared.
#define HX_GRADIENT_SETTER(Name, Field, PassNone, Repaint, Init)                                    \
    void TControlLook::Set##Name(TColor value) {                                                       \
        FGradient.Field = value;                                                                       \
        if (FGrid && (PassNone || value != clNone)) FGrid->WriteFixedGradient(&TFixedGradient::Field, value, Repaint); \
    }
HX_FIXED_GRADIENT_FIELDS(HX_GRADIENT_SETTER)
#undef HX_GRADIENT_SETTER

void TControlLook::SetFixedDropDownButton(bool value) {
    FFixedDropDownButton = value;
    Changed();
}

void TControlLook::SetFlatButton(bool value) {
    FFlatButton = value;
    Changed();
}

void TControlLook::SetNoDisabledCheckRadioLook(bool value) {
    FNoDisabledCheckRadioLook = value;
    Changed();
}

void TControlLook::SetNoDisabledButtonLook(bool value) {
    FNoDisabledButtonLook = value;
    Changed();
}

void TControlLook::SetProgressXP(bool value) {
    FProgressXP = value;
    Changed();
}

// --- TGridProgressAppearance

void TGridProgressAppearance::Describe(TClassInfoBuilder& b) {
    using Self = TGridProgressAppearance;
#define HX_DESCRIBE_PROGRESS(Type, Name, Init) b.Property(#Name, &Self::Name, &Self::Set##Name).Default(Init);
    HX_PROGRESS_APPEARANCE_FIELDS(HX_DESCRIBE_PROGRESS)
#undef HX_DESCRIBE_PROGRESS
}

void TGridProgressAppearance::Assign(TPersistent* source) {
    auto* from = dynamic_cast<TGridProgressAppearance*>(source);
    if (!from) return inherited::Assign(source);
#define HX_COPY_PROGRESS(Type, Name, Init) F##Name = from->F##Name;
    HX_PROGRESS_APPEARANCE_FIELDS(HX_COPY_PROGRESS)
#undef HX_COPY_PROGRESS
    Style = from->Style;
    Changed();
}
