// kvContainerStyles.h - the styles a container (an editor) is painted from: border colour and style, colour,
// edges, font, hot tracking, shadow, text colour and style, transparent border, look and feel. A container
// owns four, one per state (normal, focused, disabled, hot). Each value is either assigned in the style
// (a flag per value) or found in the style controller's style of the same state, or else computed: the
// three state styles take their defaults from the normal (root) style. Values that exist once per
// container (edges, font, hot tracking, shadow, transparent border, look and feel, controller) live in the
// root. A style controller lends its four styles to any number of containers. Also the container's view
// info, which paints border, shadow and background.
//
// Writing TextColor of an editor's normal style (what the application does to colour its value displays)
// marks it assigned and, outside an update, fires OnChanged at once; the container then recolours itself.
#pragma once

#include <memory>
#include <vector>

#include "editors/kvGraphics.h"
#include "editors/kvLookAndFeels.h"

class TkvContainer;
class TkvStyleController;
class TkvCustomContainerStyle;

enum TkvContainerBorderStyle { cbsNone, cbsSingle, cbsThick, cbsFlat, cbs3D, cbsUltraFlat, cbsOffice11 };
HX_ENUM_INFO(TkvContainerBorderStyle, cbsNone, cbsSingle, cbsThick, cbsFlat, cbs3D, cbsUltraFlat, cbsOffice11)

// Style values: the container style's ten, editor styles append theirs after 9.
enum TkvContainerStyleValue : Integer {
    csvBorderColor,
    csvBorderStyle,
    csvColor,
    csvEdges,
    csvFont,
    csvHotTrack,
    csvShadow,
    csvTextColor,
    csvTextStyle,
    csvTransparentBorder
};
HX_ENUM_INFO(TkvContainerStyleValue, csvBorderColor, csvBorderStyle, csvColor, csvEdges, csvFont, csvHotTrack,
             csvShadow, csvTextColor, csvTextStyle, csvTransparentBorder)
using TkvContainerStyleValues = Cardinal;  // bit i for value i (0..31)
constexpr TkvContainerStyleValues kvStyleValue(Integer value) { return TkvContainerStyleValues(1) << value; }

// State index of a style.
enum TkvStyleState : Byte { ssNormal, ssFocused, ssDisabled, ssHot };

Integer BorderWidthByStyle(TkvContainerBorderStyle style);
// Native style is wanted and the theme class opens.
bool UseThemedPainting(bool nativeStyleWanted, Integer themeClassIndex);
// A 3-pixel shadow right of and below r; the bands are then excluded from the clip region.
void DrawShadow(TkvCanvas* canvas, const TRect& r);
// Fills outer except inner.
void FillRectAround(TkvCanvas* canvas, const TRect& outer, const TRect& inner, TColor color);

using TkvStyleFactory = TkvCustomContainerStyle* (*)(TPersistent* owner, TkvStyleState state,
                                                     TkvCustomContainerStyle* parentStyle);

class TkvCustomContainerStyle : public TPersistent {
    HX_CLASS(TkvCustomContainerStyle, TPersistent)
public:
    // A root style when parentStyle is nil. A snapshot style is a plain holder of values: every value
    // counts as assigned, nothing is inherited and no change is reported.
    TkvCustomContainerStyle(TPersistent* owner, bool snapshot, TkvStyleState state = ssNormal,
                            TkvCustomContainerStyle* parentStyle = nullptr);
    ~TkvCustomContainerStyle() override;
    void BeforeDestruction() override;
    TPersistent* GetOwner() const override { return FOwner; }
    void Assign(TPersistent* source) override;

    bool IsRootStyle() const { return FParentStyle == nullptr; }
    TkvCustomContainerStyle* GetRootStyle() const {
        return FParentStyle ? FParentStyle : const_cast<TkvCustomContainerStyle*>(this);
    }
    TkvCustomContainerStyle* ParentStyle() const { return FParentStyle; }
    TkvStyleState State() const { return FState; }
    bool SnapshotMode() const { return FSnapshotMode; }
    TkvContainer* GetOwnerContainer() const;
    TkvStyleController* ControllerInUse() const { return GetRootStyle()->FStyleController; }

    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate();
    void Changed();

    // The published values.
    TkvContainerStyleValues AssignedValues() const;
    void SetAssignedValues(TkvContainerStyleValues value);
    TColor BorderColor() const;
    void SetBorderColor(TColor value);
    TkvContainerBorderStyle BorderStyle() const;
    void SetBorderStyle(TkvContainerBorderStyle value);
    TColor Color() const { return ReadColor(); }
    void SetColor(TColor value);
    TkvBorders Edges() const;
    void SetEdges(TkvBorders value);
    TFont* Font() const;
    void SetFont(TFont* value);
    bool HotTrack() const;
    void SetHotTrack(bool value);
    bool Shadow() const;
    void SetShadow(bool value);
    TColor TextColor() const { return ReadTextColor(); }
    void SetTextColor(TColor value);
    TFontStyles TextStyle() const { return ReadTextStyle(); }
    void SetTextStyle(TFontStyles value);
    bool TransparentBorder() const;
    void SetTransparentBorder(bool value);
    TkvLookAndFeel* LookAndFeel() const { return GetRootStyle()->FLookAndFeel.get(); }
    void SetLookAndFeel(TkvLookAndFeel* value) { LookAndFeel()->Assign(value); }
    // nil when the root follows the default controller.
    TkvStyleController* StyleController() const;
    void SetStyleController(TkvStyleController* value);

    // The font with the style's text colour and text style.
    TFont* GetActualFont();
    void RefreshFontFromController();
    void ResetFont(TFont* font);
    bool IsValueAssignedHere(Integer value) const { return FAssignedValues & kvStyleValue(value); }
    // Clears a value's flag without reporting a change.
    void ExcludeAssignedValue(Integer value) { FAssignedValues &= ~kvStyleValue(value); }
    // Stored tests: assigned here and not hidden by the owning container's class.
    bool StoresBorderColor() const { return IsStored(csvBorderColor); }
    bool StoresBorderStyle() const { return IsStored(csvBorderStyle); }
    bool StoresColor() const { return IsStored(csvColor); }
    bool StoresEdges() const { return IsStored(csvEdges); }
    bool StoresFont() const { return IsStored(csvFont); }
    bool StoresHotTrack() const { return IsStored(csvHotTrack); }
    bool StoresShadow() const { return IsStored(csvShadow); }
    bool StoresTextColor() const { return IsStored(csvTextColor); }
    bool StoresTextStyle() const { return IsStored(csvTextStyle); }
    bool StoresTransparentBorder() const { return IsStored(csvTransparentBorder); }

    // The overridable operations.
    virtual void ControllerChanged();
    virtual void ControllerFreed(TkvStyleController* controller);
    virtual TColor DefaultBorderColor() const;
    virtual TkvContainerBorderStyle DefaultBorderStyle() const;
    virtual TColor DefaultColor() const;
    virtual TkvBorders DefaultEdges() const { return kvAllBorders; }
    virtual bool DefaultHotTrack() const { return true; }
    virtual bool DefaultShadow() const { return false; }
    virtual TColor DefaultTextColor() const;
    virtual TFontStyles DefaultTextStyle() const;
    virtual bool DefaultTransparentBorder() const { return true; }
    virtual TColor ReadColor() const;
    virtual TkvStyleController* GetDefaultStyleController() const;
    // The colour the container takes as its own Color.
    virtual TColor ColorForControl() const;
    virtual TColor ReadTextColor() const;
    virtual TFontStyles ReadTextStyle() const;
    virtual Integer StyleValueCount() const { return 10; }
    virtual bool StyleValueName(Integer value, String& name) const;
    virtual bool HasBorder() const { return FParentStyle ? FParentStyle->HasBorder() : true; }
    // Assigned here or found along the controller chain.
    virtual bool IsStyleValueAssigned(Integer value) const;
    virtual void RestoreDefaults();

    TNotifyEvent OnChanged;

protected:
    // The style that holds the value: this one when assigned here, else the controller's style of the same
    // state, along the controller chain; nil when none has it.
    const TkvCustomContainerStyle* FindAssigned(Integer value) const;
    bool IsStored(Integer value) const;
    // Marks value assigned and notifies.
    void ValueWritten(Integer value);
    void DeliverChange();
    void OwnFontChanged(TObject* sender);

private:
    friend class TkvStyleController;
    void LookAndFeelChanged(TkvLookAndFeel*, TkvLookAndFeelValues) { Changed(); }

    TColor FBorderColor = clWindowFrame;
    TkvContainerBorderStyle FBorderStyle = cbsNone;
    TkvBorders FEdges = kvAllBorders;
    bool FHotTrack = true;
    bool FShadow = false;
    bool FTransparentBorder = true;
    bool FSnapshotMode;
    Integer FFontChangeLock = 0;
    bool FDestroying = false;
    std::unique_ptr<TkvLookAndFeel> FLookAndFeel;
    bool FModified = false;
    TPersistent* FOwner;
    TkvCustomContainerStyle* FParentStyle;
    TkvStyleState FState;
    TFontStyles FTextStyle = 0;
    Integer FUpdateCount = 0;
    std::unique_ptr<TFont> FActualFont;
    TkvContainerStyleValues FAssignedValues = 0;
    TkvStyleController* FStyleController = nullptr;
    TColor FColor = clWindow;
    TFont* FFont = nullptr;  // owned by a root that is not a snapshot; borrowed in snapshot mode
    TColor FTextColor = clWindowText;
};

// The published form of the normal (root) style.
class TkvContainerStyle : public TkvCustomContainerStyle {
    HX_CLASS(TkvContainerStyle, TkvCustomContainerStyle)
public:
    using TkvCustomContainerStyle::TkvCustomContainerStyle;
    static void Describe(TClassInfoBuilder& builder);
    static TkvCustomContainerStyle* New(TPersistent* owner, TkvStyleState state, TkvCustomContainerStyle* parent) {
        return new TkvContainerStyle(owner, false, state, parent);
    }
};

// The published form of the focused, disabled and hot styles: their per-state values only.
class TkvContainerStyleEx : public TkvCustomContainerStyle {
    HX_CLASS(TkvContainerStyleEx, TkvCustomContainerStyle)
public:
    using TkvCustomContainerStyle::TkvCustomContainerStyle;
    static void Describe(TClassInfoBuilder& builder);
    static TkvCustomContainerStyle* New(TPersistent* owner, TkvStyleState state, TkvCustomContainerStyle* parent) {
        return new TkvContainerStyleEx(owner, false, state, parent);
    }
};

// The four styles of a container or controller, by state.
class TkvContainerStyles : public TObject {
    HX_CLASS(TkvContainerStyles, TObject)
public:
    TkvContainerStyles(TPersistent* owner, TkvStyleFactory styleClass, TkvStyleFactory styleExClass);
    ~TkvContainerStyles() override;
    TkvCustomContainerStyle* StyleByState(TkvStyleState state) const { return FStyles[state]; }
    TkvCustomContainerStyle* Normal() const { return FStyles[ssNormal]; }
    void AssignStyle(TkvStyleState state, TkvCustomContainerStyle* source) { FStyles[state]->Assign(source); }
    void SetStylesOnChanged(const TNotifyEvent& handler);

private:
    TkvCustomContainerStyle* FStyles[4] = {};
};

// Lends its four styles to the containers that name it.
class TkvStyleController : public TComponent {
    HX_CLASS(TkvStyleController, TComponent)
public:
    explicit TkvStyleController(TComponent* owner)
        : TkvStyleController(owner, &TkvContainerStyle::New, &TkvContainerStyleEx::New) {}
    ~TkvStyleController() override;
    static void Describe(TClassInfoBuilder&) {}
    void BeforeDestruction() override;
    void Loaded() override;

    virtual void AddListener(TkvCustomContainerStyle* style);
    virtual void RemoveListener(TkvCustomContainerStyle* style);
    void Changed();
    TkvCustomContainerStyle* NormalStyle() const { return FStyles->Normal(); }
    TkvCustomContainerStyle* StyleOfState(TkvStyleState state) const { return FStyles->StyleByState(state); }
    TkvContainerStyles* Styles() const { return FStyles.get(); }
    Integer ListenerCount() const { return static_cast<Integer>(FListeners.size()); }
    bool IsDestroying() const { return FDestroying; }

    TNotifyEvent OnStyleChanged;

protected:
    TkvStyleController(TComponent* owner, TkvStyleFactory styleClass, TkvStyleFactory styleExClass);

private:
    void StyleChanged(TObject*) { Changed(); }
    std::vector<TkvCustomContainerStyle*> FListeners;
    std::unique_ptr<TkvContainerStyles> FStyles;
    bool FDestroying = false;
};

// The controller every root style without its own uses (the edit unit installs one).
TkvStyleController* DefaultStyleController();
void SetDefaultStyleController(TkvStyleController* controller);

// The view-info state set.
enum TkvContainerStateFlag : Byte { cstNormal = 1, cstFocused = 2, cstDisabled = 4, cstHot = 8 };
using TkvContainerState = Byte;

// The computed picture of a container.
class TkvContainerViewInfo : public TObject {
    HX_CLASS(TkvContainerViewInfo, TObject)
public:
    TkvContainerViewInfo() = default;
    TColor BackgroundColor() const { return FBackgroundColor; }
    virtual void SetBackgroundColor(TColor value) { FBackgroundColor = value; }
    TColor BorderColor = clWindowFrame;
    TRect BorderRect{};  // the area inside the border extent
    TkvContainerBorderStyle BorderStyle = cbsNone;
    Integer BorderWidth = 0;
    TRect Bounds{};
    TRect ClientRect{};
    TkvContainerState State = cstNormal;
    TkvBorders Edges = kvAllBorders;
    Byte HotTrackState = 0;  // 0 off, 1 on but not hot, 2 hot
    bool NativeStyle = false;
    bool Shadow = false;
    Integer ThemePart = 0, ThemeState = 0;
    Byte ThemeClassIndex = 3;

    virtual void PaintBorder(TkvCanvas* canvas, const TRect& r);
    virtual TkvContainerBorderStyle BorderStyleForPaint() const { return BorderStyle; }
    virtual void PaintContent(TkvCanvas* canvas);
    virtual void Assign(TkvContainerViewInfo* source) { ClientRect = source->ClientRect; }
    virtual TkvRegion* GetRepaintRegion(TkvContainerViewInfo* other) { return new TkvRegion(); }
    virtual void MoveBy(Integer dx, Integer dy);
    void Draw(TkvCanvas* canvas) { PaintContent(canvas); }

private:
    TColor FBackgroundColor = clWindow;
};
using TkvViewInfoFactory = TkvContainerViewInfo* (*)();

void StartKvContainer();
void FinishKvContainer();
