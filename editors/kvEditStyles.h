// kvEditStyles.h - the state styles of editors: the container style's values plus the editor border styles,
// the look of the edit buttons (ButtonStyle), when they are drawn transparently or hidden
// (ButtonTransparency) and the border of drop-down popups (PopupBorderStyle); and the edit style
// controller, of which the edit unit keeps one default instance that every standalone editor without its
// own controller inherits from.
//
// ButtonTransparency and PopupBorderStyle exist once per editor: a state style hands writes to its root.
#pragma once

#include "editors/kvContainerStyles.h"

enum TkvEditBorderStyle : Byte { ebsNone, ebsSingle, ebsThick, ebsFlat, ebs3D, ebsUltraFlat, ebsOffice11 };
HX_ENUM_INFO(TkvEditBorderStyle, ebsNone, ebsSingle, ebsThick, ebsFlat, ebs3D, ebsUltraFlat, ebsOffice11)
enum TkvEditButtonStyle : Byte { btsDefault, bts3D, btsFlat, btsSimple, btsHotFlat, btsUltraFlat, btsOffice11 };
HX_ENUM_INFO(TkvEditButtonStyle, btsDefault, bts3D, btsFlat, btsSimple, btsHotFlat, btsUltraFlat, btsOffice11)
enum TkvEditButtonTransparency : Byte { ebtNone, ebtInactive, ebtAlways, ebtHideInactive, ebtHideUnselected };
HX_ENUM_INFO(TkvEditButtonTransparency, ebtNone, ebtInactive, ebtAlways, ebtHideInactive, ebtHideUnselected)
enum TkvEditPopupBorderStyle : Byte { epbsDefault, epbsSingle, epbsFrame3D, epbsFlat };
HX_ENUM_INFO(TkvEditPopupBorderStyle, epbsDefault, epbsSingle, epbsFrame3D, epbsFlat)

// The style values editors add after the container's ten.
constexpr Integer esvButtonStyle = 10, esvButtonTransparency = 11, esvPopupBorderStyle = 12;

class TkvEditStyleController;

class TkvCustomEditStyle : public TkvCustomContainerStyle {
    HX_CLASS(TkvCustomEditStyle, TkvCustomContainerStyle)
public:
    TkvCustomEditStyle(TPersistent* owner, bool snapshot, TkvStyleState state = ssNormal,
                       TkvCustomContainerStyle* parentStyle = nullptr)
        : TkvCustomContainerStyle(owner, snapshot, state, parentStyle) {}
    void Assign(TPersistent* source) override;

    Integer StyleValueCount() const override { return 13; }
    bool StyleValueName(Integer value, String& name) const override;
    bool IsStyleValueAssigned(Integer value) const override;
    TkvStyleController* GetDefaultStyleController() const override;

    TkvCustomEditStyle* GetBaseStyle() const { return static_cast<TkvCustomEditStyle*>(GetRootStyle()); }
    virtual TkvEditButtonStyle GetDefaultButtonStyle() const;
    virtual TkvEditButtonTransparency GetDefaultButtonTransparency() const;
    virtual TkvEditPopupBorderStyle GetDefaultPopupBorderStyle() const;

    TkvEditBorderStyle ReadBorderStyle() const { return TkvEditBorderStyle(BorderStyle()); }
    void WriteBorderStyle(TkvEditBorderStyle value) { SetBorderStyle(TkvContainerBorderStyle(value)); }
    TkvEditButtonStyle ReadButtonStyle() const;
    void WriteButtonStyle(TkvEditButtonStyle value);
    TkvEditButtonTransparency ReadButtonTransparency() const;
    void WriteButtonTransparency(TkvEditButtonTransparency value);
    TkvEditPopupBorderStyle ReadPopupBorderStyle() const;
    void WritePopupBorderStyle(TkvEditPopupBorderStyle value);
    TkvEditStyleController* ReadStyleController() const;
    void WriteStyleController(TkvEditStyleController* value);

    bool StoresButtonStyle() const { return IsStored(esvButtonStyle); }
    bool StoresButtonTransparency() const { return IsStored(esvButtonTransparency); }
    bool StoresPopupBorderStyle() const { return IsStored(esvPopupBorderStyle); }

    bool PopupCloseButton = true;  // read by the drop-down editors through the root style
    bool GetRootPopupCloseButton() const { return GetBaseStyle()->PopupCloseButton; }

private:
    // The style that holds an editor value: this one, or one along the controller chain; nil for none.
    const TkvCustomEditStyle* FindEditValue(Integer value) const;
    template <class T>
    T ReadEditValue(Integer value, T TkvCustomEditStyle::*field, T defaultValue) const;
    template <class T>
    void WriteEditValue(Integer value, T TkvCustomEditStyle::*field, T newValue);

    TkvEditButtonStyle FButtonStyle = btsDefault;
    TkvEditButtonTransparency FButtonTransparency = ebtNone;
    TkvEditPopupBorderStyle FPopupBorderStyle = epbsDefault;
};

// The normal-state style of every editor.
class TkvEditStyle : public TkvCustomEditStyle {
    HX_CLASS(TkvEditStyle, TkvCustomEditStyle)
public:
    using TkvCustomEditStyle::TkvCustomEditStyle;
    static void Describe(TClassInfoBuilder& builder);
    static TkvCustomContainerStyle* New(TPersistent* owner, TkvStyleState state, TkvCustomContainerStyle* parent) {
        return new TkvEditStyle(owner, false, state, parent);
    }
};

// The disabled, focused and hot styles.
class TkvEditStyleEx : public TkvCustomEditStyle {
    HX_CLASS(TkvEditStyleEx, TkvCustomEditStyle)
public:
    using TkvCustomEditStyle::TkvCustomEditStyle;
    static void Describe(TClassInfoBuilder& builder);
    static TkvCustomContainerStyle* New(TPersistent* owner, TkvStyleState state, TkvCustomContainerStyle* parent) {
        return new TkvEditStyleEx(owner, false, state, parent);
    }
};

class TkvEditStyleController : public TkvStyleController {
    HX_CLASS(TkvEditStyleController, TkvStyleController)
public:
    explicit TkvEditStyleController(TComponent* owner)
        : TkvStyleController(owner, &TkvEditStyle::New, &TkvEditStyleEx::New) {}
    static void Describe(TClassInfoBuilder& builder);

    TkvEditStyle* Style() const { return StyleAt(ssNormal); }
    TkvEditStyleEx* StyleDisabled() const { return static_cast<TkvEditStyleEx*>(StyleOfState(ssDisabled)); }
    TkvEditStyleEx* StyleFocused() const { return static_cast<TkvEditStyleEx*>(StyleOfState(ssFocused)); }
    TkvEditStyleEx* StyleHot() const { return static_cast<TkvEditStyleEx*>(StyleOfState(ssHot)); }
    void SetStyle(TkvEditStyle* value) { Styles()->AssignStyle(ssNormal, value); }
    void SetStyleDisabled(TkvEditStyleEx* value) { Styles()->AssignStyle(ssDisabled, value); }
    void SetStyleFocused(TkvEditStyleEx* value) { Styles()->AssignStyle(ssFocused, value); }
    void SetStyleHot(TkvEditStyleEx* value) { Styles()->AssignStyle(ssHot, value); }

private:
    TkvEditStyle* StyleAt(TkvStyleState state) const { return static_cast<TkvEditStyle*>(StyleOfState(state)); }
};

// The controller every standalone editor without its own inherits from (made by the edit unit's start).
TkvEditStyleController* DefaultEditStyleController();
void SetDefaultEditStyleController(TkvEditStyleController* controller);
