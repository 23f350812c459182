// PaintSettings.h - the painting settings objects a string grid owns: TBands (row banding), TBackGround
// (picture or gradient behind the cells), TControlLook (fixed-cell gradients and the look of check boxes,
// radios, buttons and progress bars) and TGridProgressAppearance (progress bar colours). Each stores its
// values and tells its grid; the painting that reads them is in LxGridPaint.cpp and LxGridGraphics.cpp.
#pragma once

#include "grid/model/SettingFields.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Delegate.h"
#include "platform/ui/Bitmap.h"

class TLxStringGrid;

class TBands : public TPersistent {
    HX_CLASS(TBands, TPersistent)
public:
    static void Describe(TClassInfoBuilder& b);
    void Assign(TPersistent* source) override;

    bool Active() const { return FActive; }
    void SetActive(bool value);
    TColor PrimaryColor() const { return FPrimaryColor; }
    void SetPrimaryColor(TColor value);
    Integer PrimaryLength() const { return FPrimaryLength; }
    void SetPrimaryLength(Integer value);
    TColor SecondaryColor() const { return FSecondaryColor; }
    void SetSecondaryColor(TColor value);
    Integer SecondaryLength() const { return FSecondaryLength; }
    void SetSecondaryLength(Integer value);
    bool Print() const { return FPrint; }
    void SetPrint(bool value) { FPrint = value; }
    Integer Period() const { return FPeriod; }
    // The band colour of a row counted from the first normal row.
    TColor ColorOfRow(Integer rowFromFirst) const;

    TNotifyEvent OnChange;

private:
    template <class T>
    void Store(T& field, T value);

    bool FActive = false;
    TColor FPrimaryColor = clInfoBk;
    Integer FPrimaryLength = 1;
    TColor FSecondaryColor = clWindow;
    Integer FSecondaryLength = 1;
    bool FPrint = false;
    Integer FPeriod = 2;
};

enum TBackGroundDisplay { bdTile, bdFixed, bdGradientHorz, bdGradientVert };
HX_ENUM_INFO(TBackGroundDisplay, bdTile, bdFixed, bdGradientHorz, bdGradientVert)
enum TBackGroundCells { bcNormal, bcFixed, bcAll };
HX_ENUM_INFO(TBackGroundCells, bcNormal, bcFixed, bcAll)

// Every setter stores and repaints the grid.
class TBackGround : public TPersistent {
    HX_CLASS(TBackGround, TPersistent)
public:
    explicit TBackGround(TLxStringGrid* grid);
    ~TBackGround() override;
    static void Describe(TClassInfoBuilder& b);
    void Assign(TPersistent* source) override;

    Integer Top() const { return FTop; }
    void SetTop(Integer value) { Store(FTop, value); }
    Integer Left() const { return FLeft; }
    void SetLeft(Integer value) { Store(FLeft, value); }
    TBackGroundDisplay Display() const { return FDisplay; }
    void SetDisplay(TBackGroundDisplay value) { Store(FDisplay, value); }
    TBitmap* Bitmap() const { return FBitmap; }
    void SetBitmap(TBitmap* value);
    TBackGroundCells Cells() const { return FCells; }
    void SetCells(TBackGroundCells value) { Store(FCells, value); }
    TColor Color() const { return FColor; }
    void SetColor(TColor value) { Store(FColor, value); }
    TColor ColorTo() const { return FColorTo; }
    void SetColorTo(TColor value) { Store(FColorTo, value); }
    bool IsGradient() const { return FDisplay == bdGradientHorz || FDisplay == bdGradientVert; }

private:
    template <class T>
    void Store(T& field, T value);

    TLxStringGrid* FGrid;  // the owner
    Integer FTop = 0;
    Integer FLeft = 0;
    TBackGroundDisplay FDisplay = bdTile;
    TBitmap* FBitmap;
    TBackGroundCells FCells = bcNormal;
    TColor FColor = clWindow;
    TColor FColorTo = clBtnFace;
};

enum TCellControlStyle { csClassic, csFlat, csWinXP, csKestrel, csLarch, csGlyph, csTheme };
HX_ENUM_INFO(TCellControlStyle, csClassic, csFlat, csWinXP, csKestrel, csLarch, csGlyph, csTheme)

// The fourteen fixed-cell gradient colours the painting uses (the grid's effective gradient).
struct TFixedGradient {
    TColor From = clNone, To = clNone, MirrorFrom = clNone, MirrorTo = clNone;
    TColor HoverFrom = 0x808080, HoverTo = 0xFFFFFF, HoverMirrorFrom = clNone, HoverMirrorTo = clNone;
    TColor HoverBorder = 0xC0C0C0;
    TColor DownFrom = 0x808080, DownTo = 0xC0C0C0, DownMirrorFrom = clNone, DownMirrorTo = clNone;
    TColor DownBorder = 0x808080;
};

#define HX_CONTROL_LOOK_FIELDS(X)            \
    X(TColor, Color, 0x000000)               \
    X(TColor, CommentColor, 0x0000FF)        \
    X(Integer, CheckSize, 15)                \
    X(bool, CheckAlwaysActive, false)        \
    X(Integer, RadioSize, 10)                \
    X(bool, RadioAlwaysActive, false)        \
    X(TCellControlStyle, ControlStyle, csTheme)  \
    X(bool, DropDownAlwaysVisible, false)    \
    X(bool, SpinButtonsAlwaysVisible, false) \
    X(TColor, ProgressBorderColor, 0x808080) \
    X(Integer, ProgressMarginX, 2)           \
    X(Integer, ProgressMarginY, 2)

// The fixed-gradient colours: Name, the field in TFixedGradient, whether a clNone write reaches the
// grid, whether the grid repaints (the normal colours, resolved to RGB), and the declared stored default
// (the hover and pressed pairs declare the reverse of the constructor's values, which TFixedGradient holds).
#define HX_FIXED_GRADIENT_FIELDS(X)                                              \
    X(FixedGradientFrom, From, false, true, clNone)                              \
    X(FixedGradientTo, To, false, true, clNone)                                  \
    X(FixedGradientMirrorFrom, MirrorFrom, true, true, clNone)                   \
    X(FixedGradientMirrorTo, MirrorTo, true, true, clNone)                       \
    X(FixedGradientHoverFrom, HoverFrom, false, false, 0xFFFFFF)                 \
    X(FixedGradientHoverTo, HoverTo, false, false, 0x808080)                     \
    X(FixedGradientHoverMirrorFrom, HoverMirrorFrom, true, false, clNone)        \
    X(FixedGradientHoverMirrorTo, HoverMirrorTo, true, false, clNone)            \
    X(FixedGradientHoverBorder, HoverBorder, false, false, 0xC0C0C0)             \
    X(FixedGradientDownFrom, DownFrom, false, false, 0xC0C0C0)                   \
    X(FixedGradientDownTo, DownTo, false, false, 0x808080)                       \
    X(FixedGradientDownMirrorFrom, DownMirrorFrom, true, false, clNone)          \
    X(FixedGradientDownMirrorTo, DownMirrorTo, true, false, clNone)              \
    X(FixedGradientDownBorder, DownBorder, false, false, 0x808080)

// Setters of the plain values store and repaint the grid. The drop-down editors' header and footer
// appearances belong to the drop-down library and are not held here yet.
class TControlLook : public TPersistent {
    HX_CLASS(TControlLook, TPersistent)
public:
    explicit TControlLook(TLxStringGrid* grid);
    ~TControlLook() override;
    static void Describe(TClassInfoBuilder& b);
    // Copies the values, glyphs and gradient colours without touching the grid.
    void Assign(TPersistent* source) override;

#define HX_CONTROL_LOOK_ACCESSORS(Type, Name, Init) \
    Type Name() const { return F##Name; }              \
    void Set##Name(Type value);
    HX_CONTROL_LOOK_FIELDS(HX_CONTROL_LOOK_ACCESSORS)
#undef HX_CONTROL_LOOK_ACCESSORS
#define HX_FIXED_GRADIENT_ACCESSORS(Name, Field, PassNone, Repaint, Init) \
    TColor Name() const { return FGradient.Field; }                           \
    void Set##Name(TColor value);
    HX_FIXED_GRADIENT_FIELDS(HX_FIXED_GRADIENT_ACCESSORS)
#undef HX_FIXED_GRADIENT_ACCESSORS

    TBitmap* CheckedGlyph() const { return FCheckedGlyph; }
    void SetCheckedGlyph(TBitmap* value) { SetGlyph(FCheckedGlyph, value); }
    TBitmap* UnCheckedGlyph() const { return FUnCheckedGlyph; }
    void SetUnCheckedGlyph(TBitmap* value) { SetGlyph(FUnCheckedGlyph, value); }
    TBitmap* RadioOnGlyph() const { return FRadioOnGlyph; }
    void SetRadioOnGlyph(TBitmap* value) { SetGlyph(FRadioOnGlyph, value); }
    TBitmap* RadioOffGlyph() const { return FRadioOffGlyph; }
    void SetRadioOffGlyph(TBitmap* value) { SetGlyph(FRadioOffGlyph, value); }

    bool FixedDropDownButton() const { return FFixedDropDownButton; }
    void SetFixedDropDownButton(bool value);
    bool FlatButton() const { return FFlatButton; }
    void SetFlatButton(bool value);
    bool NoDisabledCheckRadioLook() const { return FNoDisabledCheckRadioLook; }
    void SetNoDisabledCheckRadioLook(bool value);
    bool NoDisabledButtonLook() const { return FNoDisabledButtonLook; }
    void SetNoDisabledButtonLook(bool value);
    bool ProgressXP() const { return FProgressXP; }
    void SetProgressXP(bool value);

private:
    friend class TLxStringGrid;  // the colour presets store the control look's colours without a repaint
    void Changed();
    void SetGlyph(TBitmap* glyph, TBitmap* value);

    TLxStringGrid* FGrid;  // the owner
#define HX_CONTROL_LOOK_STORE(Type, Name, Init) Type F##Name = Init;
    HX_CONTROL_LOOK_FIELDS(HX_CONTROL_LOOK_STORE)
#undef HX_CONTROL_LOOK_STORE
    TFixedGradient FGradient;
    TBitmap* FCheckedGlyph;
    TBitmap* FUnCheckedGlyph;
    TBitmap* FRadioOnGlyph;
    TBitmap* FRadioOffGlyph;
    bool FFixedDropDownButton = false;
    bool FFlatButton = false;
    bool FNoDisabledCheckRadioLook = false;
    bool FNoDisabledButtonLook = false;
    bool FProgressXP = false;
};

#define HX_PROGRESS_APPEARANCE_FIELDS(X)      \
    X(TColor, CompleteColor, 0x0000FF)        \
    X(TColor, CompleteFontColor, 0xFF0000)    \
    X(TColor, UnCompleteColor, clNone)        \
    X(TColor, UnCompleteFontColor, clWindowText) \
    X(TColor, Level0Color, 0x00FF00)          \
    X(TColor, Level0ColorTo, 0xE1FFE1)        \
    X(TColor, Level1Color, 0x00FFFF)          \
    X(TColor, Level1ColorTo, 0xCAFFFF)        \
    X(TColor, Level2Color, 0x53A9FF)          \
    X(TColor, Level2ColorTo, 0xA8D3FF)        \
    X(TColor, Level3Color, 0x0000FF)          \
    X(TColor, Level3ColorTo, 0xCACAFF)        \
    X(Integer, Level1Perc, 70)                \
    X(Integer, Level2Perc, 90)                \
    X(TColor, BorderColor, 0x000000)          \
    X(bool, ShowBorder, false)                \
    X(bool, Stacked, false)                   \
    X(bool, ShowPercentage, true)             \
    X(bool, CompletionSmooth, true)           \
    X(bool, ShowGradient, true)               \
    X(Integer, Steps, 11)

// Every setter stores a changed value and fires OnChange; Assign copies all and fires it once.
class TGridProgressAppearance : public TPersistent {
    HX_CLASS(TGridProgressAppearance, TPersistent)
public:
    static void Describe(TClassInfoBuilder& b);
    void Assign(TPersistent* source) override;

#define HX_PROGRESS_ACCESSORS(Type, Name, Init) \
    Type Name() const { return F##Name; }          \
    void Set##Name(Type value) {                   \
        if (value == F##Name) return;              \
        F##Name = value;                           \
        Changed();                                 \
    }
    HX_PROGRESS_APPEARANCE_FIELDS(HX_PROGRESS_ACCESSORS)
#undef HX_PROGRESS_ACCESSORS

    Integer Style = 0;  // no published property; copied by Assign
    TNotifyEvent OnChange;

private:
    void Changed() {
        if (OnChange) OnChange(this);
    }
#define HX_PROGRESS_STORE(Type, Name, Init) Type F##Name = Init;
    HX_PROGRESS_APPEARANCE_FIELDS(HX_PROGRESS_STORE)
#undef HX_PROGRESS_STORE
};
