// kvDropDownEdit.h - the editor with a drop-down button and a popup window (kvEditPopupWindow.h): it owns
// the popup, decides when it opens and closes, configures it from its properties before every opening,
// lets the popup content (a lookup list, a hosted control) take part in sizing and in choosing the value,
// and fires the popup events. It is a mask editor; the combo box and the popup editor derive from it.
//
//   closed --DropDown: OnInitPopup, CanDropDown, setup, show message--> open (OnPopup)
//   open --CloseUp (keys, list click, the button), close button, outside click, exit--> closed (OnCloseUp)
#pragma once

#include <memory>

#include "editors/controls/kvEditPopupWindow.h"
#include "editors/controls/kvMaskEdit.h"
#include "editors/kvLookAndFeels.h"

constexpr Cardinal KVM_DROPDOWN = 0x8067;
constexpr Cardinal KVM_SYNCLOOKUPTEXT = 0x806C;

class TkvCustomDropDownEdit;

using TkvPopupWindowFactory = TkvCustomEditPopupWindow* (*)(TkvCustomDropDownEdit* edit);

class TkvCustomDropDownEditProperties : public TkvCustomMaskEditProperties {
    HX_CLASS(TkvCustomDropDownEditProperties, TkvCustomMaskEditProperties)
public:
    explicit TkvCustomDropDownEditProperties(TPersistent* owner);
    static const TkvEditPropertiesClass& Class();
    const TkvEditPropertiesClass& PropertiesClass() const override { return Class(); }
    void Assign(TPersistent* source) override;
    void Changed() override;

    TBitmap* ButtonGlyph() const;
    void WriteButtonGlyph(TBitmap* value);
    bool StoresButtonGlyph() const;
    bool ImmediateDropDown() const { return FImmediateDropDown; }
    void WriteImmediateDropDown(bool value) { FImmediateDropDown = value; }
    bool ImmediatePopup() const { return FImmediatePopup; }
    void WriteImmediatePopup(bool value) { FImmediatePopup = value; }
    TAlignment PopupAlignment() const { return FPopupAlignment; }
    void WritePopupAlignment(TAlignment value) { SetAndChange(FPopupAlignment, value); }
    bool PopupAutoSize() const { return FPopupAutoSize; }
    void WritePopupAutoSize(bool value) { FPopupAutoSize = value; }
    bool PopupClientEdge() const { return FPopupClientEdge; }
    void WritePopupClientEdge(bool value) { SetAndChange(FPopupClientEdge, value); }
    Integer PopupHeight() const { return FPopupHeight; }
    void WritePopupHeight(Integer value) { FPopupHeight = std::max(value, FPopupMinHeight); }
    Integer PopupMinHeight() const { return FPopupMinHeight; }
    void WritePopupMinHeight(Integer value);
    Integer PopupMinWidth() const { return FPopupMinWidth; }
    void WritePopupMinWidth(Integer value);
    bool PopupSizeable() const { return FPopupSizeable; }
    void WritePopupSizeable(bool value) { SetAndChange(FPopupSizeable, value); }
    bool PopupSysPanelStyle() const { return FPopupSysPanelStyle; }
    void WritePopupSysPanelStyle(bool value) { SetAndChange(FPopupSysPanelStyle, value); }
    Integer PopupWidth() const { return FPopupWidth; }
    void WritePopupWidth(Integer value);
    bool PostPopupValueOnTab() const { return FPostPopupValueOnTab; }
    void WritePostPopupValueOnTab(bool value) { FPostPopupValueOnTab = value; }

    TCloseQueryEvent OnCloseQuery;
    TNotifyEvent OnCloseUp, OnInitPopup, OnPopup;

    virtual Integer GetDropDownButtonIndex() const { return 0; }
    virtual bool DropDownOnTextClick() const { return false; }
    virtual bool PostAfterClose() const { return false; }
    virtual TkvPopupWindowFactory GetPopupWindowClass() const;
    virtual bool KeepPopupInWorkArea() const { return true; }
    virtual bool PopupTakesFocus() const { return false; }

    TClass GetEditClass() const override;
    bool LookupListSizesPopup() const override { return true; }

protected:
    TkvCustomDropDownEditProperties(TPersistent* owner, TkvEditPropertiesValuesFactory assignedValuesClass);

private:
    void Initialize();
    void SyncButtonKind();

    bool FImmediateDropDown = true;
    bool FImmediatePopup = false;
    TAlignment FPopupAlignment = taLeftJustify;
    bool FPopupAutoSize = true;
    bool FPopupClientEdge = false;
    Integer FPopupHeight = 0, FPopupMinHeight = 0, FPopupMinWidth = 0, FPopupWidth = 0;
    bool FPopupSizeable = false;
    bool FPopupSysPanelStyle = false;
    bool FPostPopupValueOnTab = false;
    bool FSyncingButtonKind = false;
};

// The view data adds the popup state: the drop-down button cannot be pressed while the popup is open under
// the mouse, and the selection bar is drawn only for a focused fixed list.
class TkvCustomDropDownEditViewData : public TkvCustomTextEditViewData {
    HX_CLASS(TkvCustomDropDownEditViewData, TkvCustomTextEditViewData)
public:
    using TkvCustomTextEditViewData::TkvCustomTextEditViewData;
    bool PopupOpen = false;
    bool HotWhileOpen = false;
    void Calculate(TkvCanvas* canvas,
                   const TRect& bounds,
                   bool isMouseEvent,
                   TkvCustomEditViewInfo* viewInfo,
                   TShiftState shift,
                   Integer mouseButton,
                   TPoint p) override;
};

// The look of the popup content: the editor's look in place, else the look its first button is drawn in.
class TkvEditPopupControlLookAndFeel : public TkvLookAndFeel {
    HX_CLASS(TkvEditPopupControlLookAndFeel, TkvLookAndFeel)
public:
    explicit TkvEditPopupControlLookAndFeel(TkvCustomDropDownEdit* edit);
    void Synchronize();

private:
    TkvCustomDropDownEdit* FEdit;
};

// The drop-down editors' inner edit: no characters after an Alt release, no hints while the popup is open.
class TkvCustomDropDownInnerEdit : public TkvCustomInnerTextEdit {
    HX_CLASS(TkvCustomDropDownInnerEdit, TkvCustomInnerTextEdit)
    HX_MESSAGE_MAP()
public:
    using TkvCustomInnerTextEdit::TkvCustomInnerTextEdit;

protected:
    void KeyUp(Word& key, TShiftState shift) override;
    void CMHintShow(TMessage& message);
};
IkvCustomInnerEdit* NewDropDownInnerEdit(TkvCustomEdit* edit);

// The editor data an in-place host keeps between activations: the popup size the user gave.
class TkvCustomDropDownEditData : public TkvCustomEditData {
    HX_CLASS(TkvCustomDropDownEditData, TkvCustomEditData)
public:
    using TkvCustomEditData::TkvCustomEditData;
    bool PopupSizeSaved = false;
    Integer PopupWidth = 0, PopupHeight = 0;
};

class TkvCustomDropDownEdit : public TkvCustomMaskEdit {
    HX_CLASS(TkvCustomDropDownEdit, TkvCustomMaskEdit)
    HX_MESSAGE_MAP()
public:
    ~TkvCustomDropDownEdit() override;
    static void Describe(TClassInfoBuilder&) {}

    TkvCustomDropDownEditProperties* ActiveDropDownProperties() {
        return static_cast<TkvCustomDropDownEditProperties*>(ActiveProperties());
    }
    TkvCustomEditPopupWindow* PopupWindow() const { return FPopupWindow; }
    TkvEditPopupControlLookAndFeel* PopupLookAndFeel() const { return FPopupLookAndFeel.get(); }
    bool PopupSizedByUser() const { return FPopupSizedByUser; }
    // The user resized the open popup.
    void SetPopupSizedByUser() { FPopupSizedByUser = FPopupResizedNow = true; }
    bool HotWhileOpen() const { return FHotWhileOpen; }
    // The popup's owner rectangle: the hot-track area (3 pixels wider with a shadow), in the parent's
    // client coordinates.
    TRect PopupAnchorRect();

    // --- New operations
    virtual bool CanDropDown() { return false; }
    virtual void CloseUp(bool accept);
    virtual void CreatePopupWindow();
    virtual void DoInitPopup();
    virtual void DoPopup();
    // A control the open popup depends on is being freed: the editor lets go of it.
    virtual void PopupPartFreed(TComponent* freed) {}
    virtual void DropDown();
    virtual TWinControl* GetPopupFocusControl();
    virtual void GetPopupContentSize(TSize& size) = 0;
    virtual void ConnectLookupToPopup();
    virtual void InitPopupWindow();
    virtual void PopupLookAndFeelChanged() {}
    virtual void PlacePopupContent(const TRect& clientRect);
    virtual void SetupPopupWindow();

    // --- Overrides
    bool IsPopupOpen() const override;
    bool IsEditFocused() override;
    void PropertiesChanged(TObject* sender) override;
    void KeyDownHandler(Word& key, TShiftState shift) override;
    void KeyPressHandler(char& key) override;
    // A disabled editor closes its popup without taking anything.
    void EnabledSwitched() override;
    void TabPressed(TShiftState shift) override;
    bool CanNavigateLookup(bool byWheel) override;
    void ButtonUp(Integer index) override;
    bool UpdateMouseState(TPoint p, Integer button, TShiftState shift, bool isMouseEvent) override;
    void InitViewDataState(TkvCustomEditViewData* viewData) override;
    void InitEditData(TkvCustomEditData* editData) override;
    void Activate(TkvCustomEditData*& editData) override;
    void ActivateByKey(char key, TkvCustomEditData*& editData) override;
    void ActivateByMouse(TShiftState shift, Integer x, Integer y, TkvCustomEditData*& editData) override;
    bool Deactivate() override;
    bool CanAcceptActivatingChar(char key) override;
    void PasteFromClipboard() override;
    void FocusChanged() override;

protected:
    TkvCustomDropDownEdit(TComponent* owner, const TkvEditClasses& classes);
    void CreateHandle() override;
    void DoExit() override;
    bool DoMouseWheel(TShiftState shift, Integer wheelDelta, POINT mousePos) override;
    void MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
    virtual void PopupWindowCloseQuery(TObject* sender, bool& canClose);
    virtual void PopupWindowClosed(TObject* sender);
    virtual void PopupWindowShowed(TObject* sender);
    void KVMDropDown(TMessage& message);
    void KVMSyncLookupText(TMessage& message);
    void CMHintShow(TMessage& message);
    void CMBiDiModeChanged(TMessage& message);

private:
    void FireOnAll(TNotifyEvent TkvCustomDropDownEditProperties::*event);
    void SyncPopupLookAndFeel();
    TkvCustomDropDownEditData* DropDownEditData() const;

    TkvCustomEditPopupWindow* FPopupWindow = nullptr;
    std::unique_ptr<TkvEditPopupControlLookAndFeel> FPopupLookAndFeel;
    bool FPopupSizedByUser = false;
    bool FPopupResizedNow = false;
    bool FHotWhileOpen = false;
    bool FActivatingByMouse = false;
};

template <class T>
TkvCustomEditPopupWindow* NewEditPopupWindow(TkvCustomDropDownEdit* edit) {
    return NewPopupWindow<T>(edit);
}

void StartKvDropDownEdit();
void FinishKvDropDownEdit();
