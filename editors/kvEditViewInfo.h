// kvEditViewInfo.h - what an editor is painted from and how it is computed. The view info is a passive
// record of rectangles, colours, flags and one button view info per visible edit button; the view data
// computes it from the properties, the style of the current state, the value and the mouse, and measures
// the size an editor needs for a value. The editor makes a fresh view data for each calculation and keeps
// one view info; comparing the old and the new view info decides what is invalidated and which button
// events fire.
#pragma once

#include <memory>
#include <vector>

#include "editors/kvEditProperties.h"

class IkvCustomInnerEdit;

// Button paint states.
constexpr Byte kvbsDisabledState = 0, kvbsNormalState = 1, kvbsPressedState = 2, kvbsHotState = 3;
// Mouse-button kinds of a calculation.
constexpr Integer kvMouseNone = 0, kvMouseLeft = 1, kvMouseRight = 2, kvMouseMiddle = 3;

class TkvEditButtonViewInfo : public TPersistent {
    HX_CLASS(TkvEditButtonViewInfo, TPersistent)
public:
    TRect Bounds{};
    TColor BackgroundColor = clWindow;
    String Caption;
    bool Default = false;
    bool IsInplace = false;
    TkvEditButtonKind Kind = bkDown;
    bool LeftAlignment = false;
    bool Leftmost = false;
    bool NativeStyle = false;
    bool Rightmost = false;
    Byte State = kvbsNormalState;
    TkvEditButtonStyle Style = btsDefault;
    TColor TextColor = clBtnText;
    bool Transparent = false;
    String VisibleCaption;
    bool BackgroundPartiallyTransparent = false;
    bool SingleDropDown = false;
    Integer NativePart = 0;
    Integer NativeState = 0;
    TBitmap* Glyph = nullptr;  // not owned
    bool HasBackground = false;
    Integer ButtonIndex = 0;
    bool Stretchable = true;
    TRect VisibleBounds{};
    Integer Width = 0;

    void Assign(TPersistent* source) override;
    // Empty when nothing that shows differs from old, else the bounds.
    virtual TkvRegion* GetRepaintRegion(TkvEditButtonViewInfo* old);
    virtual bool InvalidateChanged(HWND window, TkvEditButtonViewInfo* old, TPoint offset);

private:
    bool LooksLike(const TkvEditButtonViewInfo* old) const;
};
using TkvEditButtonViewInfoFactory = TkvEditButtonViewInfo* (*)();

class TkvCustomEditViewInfo : public TkvContainerViewInfo {
    HX_CLASS(TkvCustomEditViewInfo, TkvContainerViewInfo)
public:
    TkvCustomEditViewInfo() = default;
    ~TkvCustomEditViewInfo() override;

    TRect BorderExtent{};
    TkvEditBorderStyle EditBorderStyle = ebsNone;
    std::vector<std::unique_ptr<TkvEditButtonViewInfo>> Buttons;
    TkvCustomEditProperties* EditProperties = nullptr;
    bool Enabled = true;
    bool Focused = false;
    TFont* Font = nullptr;  // not owned
    bool EraseBackground = false;
    bool InnerEditVisible = false;
    TRect InnerEditRect{};
    bool PressedInButtonArea = false;
    bool IsContainerInnerControl = false;
    bool IsPaintCopy = false;
    bool IsDesigning = false;
    bool IsInplace = false;
    bool IsSelected = false;
    Integer Left = 0, Top = 0;
    Byte PaintOptions = 0;
    TkvEditPopupBorderStyle PopupBorderStyle = epbsDefault;
    Integer PressedButton = -1;
    Integer HotButton = -1;
    TRect ShadowRect{};
    TColor TextColor = clWindowText;
    bool Transparent = false;
    HWND WindowHandle = nullptr;
    Integer NativeState = 0;
    bool HasContentOffsets = false;

    Integer ButtonCount() const { return static_cast<Integer>(Buttons.size()); }
    TkvEditButtonViewInfo* Button(Integer index) const { return Buttons.at(size_t(index)).get(); }

    TkvContainerBorderStyle BorderStyleForPaint() const override { return TkvContainerBorderStyle(EditBorderStyle); }
    void PaintContent(TkvCanvas* canvas) override;
    void Assign(TkvContainerViewInfo* source) override;
    TkvRegion* GetRepaintRegion(TkvContainerViewInfo* old) override;
    void MoveBy(Integer dx, Integer dy) override;

    virtual TkvEditButtonViewInfoFactory GetButtonViewInfoClass() const;
    virtual bool RepaintsOnStateChange() const { return true; }
    // A btsSimple button that is not themed is drawn as btsFlat while pressed or hot.
    virtual void PaintButton(TkvCanvas* canvas, Integer index);
    virtual void DrawButtonWithStyle(TkvCanvas* canvas, Integer index, const TRect& r, TkvEditButtonStyle style);
    virtual void DrawButtonContent(TkvCanvas* canvas, Integer index, const TRect& r, TColor contentColor,
                                   TColor backgroundColor);
    virtual bool FindHotButton(Integer& index) const;
    virtual bool IsPointOnButton(TPoint p) const;
    virtual bool NeedsHint(TkvCanvas* canvas, TPoint p, String& text) { return false; }
    virtual void PrepareCanvasFont(TkvCanvas* canvas) {}
    // Invalidates in window what differs from old (all of it without old); spare is left out when given.
    virtual bool InvalidateChanges(HWND window, TkvCustomEditViewInfo* old, const TRect* spare);
    void SetButtonCount(Integer count);
};

using TkvGetDisplayTextEvent = TDelegate<void(TObject* Sender, String& Text)>;

class TkvCustomEditViewData : public TPersistent {
    HX_CLASS(TkvCustomEditViewData, TPersistent)
public:
    TkvCustomEditViewData(TkvCustomEditProperties* properties, TkvCustomEditStyle* style, bool isInplace)
        : IsInplace(isInplace), Properties(properties), Style(style) {}
    // The steps of construction that ask the descendant (the factories run it).
    void Initialize();

    bool IsInplace;
    Integer LeftGroupFirst = -1, LeftGroupLast = -1, RightGroupFirst = -1, RightGroupLast = -1;
    TkvGetDisplayTextEvent OnGetDisplayText;
    TkvCustomEditProperties* Properties;
    TkvCustomEditStyle* Style;
    TRect Bounds{};
    bool ButtonsOnly = false;
    Integer ButtonVisibleCount = 0;
    TkvContainerState ContainerState = cstNormal;
    TRect ContentOffsets{};
    TkvCustomEdit* Edit = nullptr;
    bool Enabled = true;
    bool Focused = false;
    TAlignment HorzAlignment = taLeftJustify;
    TControl* HScrollBar = nullptr;
    IkvCustomInnerEdit* InnerEdit = nullptr;
    bool IsDesigning = false;
    bool IsSelected = false;
    bool IsValueSource = false;
    Integer MaxLineCount = 0;
    bool NativeStyle = false;
    Byte PaintOptions = 0;
    bool Selected = false;
    Integer SelStart = 0, SelLength = 0;
    TColor SelTextColor = clDefault, SelBackgroundColor = clDefault;
    TkvEditVertAlignment VertAlignment = taTopJustify;
    TControl* VScrollBar = nullptr;
    HWND WindowHandle = nullptr;

    virtual bool CanPressButton(TkvCustomEditViewInfo* viewInfo, Integer index) { return true; }
    virtual TColor CalcBorderColor();
    virtual TkvEditBorderStyle GetEditBorderStyle();
    virtual void InitDefaults();
    virtual void InitFromProperties();
    virtual void DisplayValueToText(const Variant& value, String& text) { text.clear(); }
    virtual void CalcEditorSize(TkvCanvas* canvas, TSize& size, TkvCustomEditViewInfo* viewInfo, TSize& extra);
    virtual void CalcContentSize(TkvCanvas* canvas, const Variant& value, const TkvEditSizeProperties& maxSize,
                                 TSize& size) {
        size = {0, 0};
    }
    virtual bool IsButtonPressedForced(TkvCustomEditViewInfo* viewInfo, Integer index) { return false; }
    virtual void CalcButtonNativeState(TkvEditButtonViewInfo* button);
    virtual void Calculate(TkvCanvas* canvas, const TRect& bounds, bool isMouseEvent, TkvCustomEditViewInfo* viewInfo,
                           TShiftState shift, Integer mouseButton, TPoint p);
    virtual void PlaceButton(TkvCanvas* canvas, TkvCustomEditViewInfo* viewInfo, TRect& r, Integer index);
    virtual void CalcButtons(TkvCanvas* canvas, const TRect& bounds, bool isMouseEvent, TkvCustomEditViewInfo* viewInfo,
                             TShiftState shift, Integer mouseButton, TPoint p);
    virtual void InitButtonViewInfo(TkvCanvas* canvas, TkvCustomEditViewInfo* viewInfo, TRect& r, Integer index);
    virtual TRect GetBorderExtents();
    virtual TRect GetButtonAreaExtents(TkvCanvas* canvas);
    virtual TRect CalcClientExtent(TkvCanvas* canvas, TkvCustomEditViewInfo* viewInfo);
    virtual void CalcBorderSize(TkvCanvas* canvas, TSize& size, TkvCustomEditViewInfo* viewInfo, TSize& extra);
    virtual void GetContentSize(TkvCanvas* canvas, const Variant& value, const TkvEditSizeProperties& maxSize,
                                TSize& size);
    virtual bool HasShadow();
    // The view data class's answer (a class operation).
    static bool IsNativeStyle(TkvLookAndFeel* lookAndFeel);

    void DoGetDisplayText(String& text) {
        if (OnGetDisplayText) OnGetDisplayText(this, text);
    }
    void MakeDisplayText(const Variant& value, String& text);
    Integer GetCaptureButtonIndex() const;
    bool IsEditFocused() const;
    // The size the editor needs for value within limits; with a view info, that one is used.
    TSize GetEditSize(TkvCanvas* canvas, const Variant& value, const TkvEditSizeProperties& limits,
                      TkvCustomEditViewInfo* viewInfo = nullptr);

private:
    void CalcState(TkvCustomEditViewInfo* viewInfo, TShiftState shift, TPoint p);
    void StretchButtons(TkvCustomEditViewInfo* viewInfo, const TRect& area);
    void CalcButtonStates(TkvCustomEditViewInfo* viewInfo, TShiftState shift, Integer mouseButton, TPoint p,
                          Integer previousPressed);
    void JoinButtonGroups(TkvCustomEditViewInfo* viewInfo);
};

// The class operations of a properties class, from its view data and view info classes.
template <class Properties, class ViewData, class ViewInfo, class Style = TkvEditStyle, class StyleEx = TkvEditStyleEx>
TkvEditPropertiesClass EditPropertiesClassOf() {
    return TkvEditPropertiesClass{
        Properties::StaticClass(),
        [](TPersistent* owner) -> TkvCustomEditProperties* { return new Properties(owner); },
        &Style::New,
        &StyleEx::New,
        []() -> TkvContainerViewInfo* { return new ViewInfo(); },
        [](TkvCustomEditProperties* properties, TkvCustomEditStyle* style, bool isInplace) -> TkvCustomEditViewData* {
            auto* viewData = new ViewData(properties, style, isInplace);
            viewData->Initialize();
            return viewData;
        },
        &ViewData::IsNativeStyle};
}

// Region helpers.
bool IsRegionEmpty(HRGN region);
void AddRegion(HRGN target, HRGN source);
void EnlargeSize(TSize& size, const TSize& other);
