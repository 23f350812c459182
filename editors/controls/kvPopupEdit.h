// kvPopupEdit.h - the drop-down editor whose popup shows a control of the form (PopupControl): while the
// popup is open the control is moved into it, filling its client area, and afterwards it goes back where
// it was with its old parent, alignment, bounds, visibility and, for a form, border.
#pragma once

#include "editors/controls/kvDropDownEdit.h"

class TkvCustomPopupEditProperties : public TkvCustomDropDownEditProperties {
    HX_CLASS(TkvCustomPopupEditProperties, TkvCustomDropDownEditProperties)
public:
    explicit TkvCustomPopupEditProperties(TPersistent* owner);
    static const TkvEditPropertiesClass& Class();
    const TkvEditPropertiesClass& PropertiesClass() const override { return Class(); }
    void Assign(TPersistent* source) override;

    TControl* PopupControl() const { return FPopupControl; }
    void WritePopupControl(TControl* value);

    TClass GetEditClass() const override;
    TLookupDataFactory GetLookupDataClass() const override;
    TkvPopupWindowFactory GetPopupWindowClass() const override;
    bool LookupListSizesPopup() const override { return false; }
    bool PopupTakesFocus() const override { return true; }
    void ComponentFreed(TObject* sender, TComponent* component) override;

private:
    TControl* FPopupControl = nullptr;  // watched, not owned
};

class TkvPopupEditProperties : public TkvCustomPopupEditProperties {
    HX_CLASS(TkvPopupEditProperties, TkvCustomPopupEditProperties)
public:
    explicit TkvPopupEditProperties(TPersistent* owner);
    static void Describe(TClassInfoBuilder& builder);
    static const TkvEditPropertiesClass& Class();
    const TkvEditPropertiesClass& PropertiesClass() const override { return Class(); }
};

class TkvCustomPopupEdit : public TkvCustomDropDownEdit {
    HX_CLASS(TkvCustomPopupEdit, TkvCustomDropDownEdit)
public:
    explicit TkvCustomPopupEdit(TComponent* owner) : TkvCustomPopupEdit(owner, PopupEditClasses()) {}
    ~TkvCustomPopupEdit() override;
    static void Describe(TClassInfoBuilder&) {}
    static const TkvEditClasses& PopupEditClasses();

    TkvCustomPopupEditProperties* ActivePopupProperties() {
        return static_cast<TkvCustomPopupEditProperties*>(ActiveProperties());
    }

    bool CanDropDown() override { return ActivePopupProperties()->PopupControl() != nullptr; }
    void DoInitPopup() override;
    TWinControl* GetPopupFocusControl() override;
    void GetPopupContentSize(TSize& size) override;
    void PlacePopupContent(const TRect& clientRect) override;
    void SetupPopupWindow() override;
    void DoPopup() override;
    void PopupPartFreed(TComponent* freed) override;

    virtual void RestorePopupControl();
    virtual void SavePopupControlState();

protected:
    TkvCustomPopupEdit(TComponent* owner, const TkvEditClasses& classes);
    void PopupWindowClosed(TObject* sender) override;

private:
    void CheckCircularReference();

    // The control while it is in the popup, and where it came from: the popup's tie watches both, and a freed
    // one is let go of before the popup closes.
    TControl* FSavedControl = nullptr;
    TWinControl* FSavedParent = nullptr;
    TAlign FSavedAlign = alNone;
    RECT FSavedBounds{};
    bool FSavedVisible = false;
    TFormBorderStyle FSavedBorderStyle = bsNone;
};

class TkvPopupEdit : public TkvCustomPopupEdit {
    HX_CLASS(TkvPopupEdit, TkvCustomPopupEdit)
public:
    explicit TkvPopupEdit(TComponent* owner) : TkvCustomPopupEdit(owner) {}
    static void Describe(TClassInfoBuilder& builder);
    TkvPopupEditProperties* Properties() const { return static_cast<TkvPopupEditProperties*>(OwnProperties()); }
    void SetProperties(TkvPopupEditProperties* value) { OwnProperties()->Assign(value); }
};
