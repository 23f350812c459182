// kvEditPopupWindow.h - the window a drop-down editor opens beside itself: a borderless popup that hosts
// the editor's popup content (the combo box list, a hosted control) with a border in one of four looks, an
// optional sunken inner edge, an optional 3-pixel shadow and an optional system panel on the side away
// from the editor that carries a size grip and a close button. The user resizes it on the two edges that
// meet at the grip corner; the drag is previewed as an XOR frame and applied on release.
//
// The editor owns the window, sets every setting before each opening and supplies the content's size; the
// window lays out, paints and handles the mouse.
#pragma once

#include <memory>

#include "editors/kvContainerPopup.h"
#include "editors/kvEditStyles.h"
#include "editors/kvLookAndFeelPainters.h"

class TkvCustomDropDownEdit;

// Layout and painting of the popup window.
class TkvCustomEditPopupWindowViewInfo : public TkvContainerViewInfo {
    HX_CLASS(TkvCustomEditPopupWindowViewInfo, TkvContainerViewInfo)
public:
    TkvEditPopupBorderStyle EditBorderStyle = epbsDefault;
    bool InnerEdge = false;
    bool ShowCloseButton = false;
    bool NativeLook = false;
    bool HasShadow = false;
    bool Resizable = false;
    bool ShowSysPanel = false;
    TRect CloseButtonBounds{};
    TkvLookAndFeelKind CloseButtonLook = lfStandard;
    Integer CloseButtonThemeState = 0;
    Integer CloseButtonState = 1;  // 1 normal, 2 hot, 3 pressed
    Integer MinPanelHeight = 0;
    Byte GripCorner = 3;  // 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right
    TRect GripBounds{};
    TRect GripHitBounds{};
    TRect InnerSizingBounds{};
    Integer SizingBandWidth = 0;
    Integer PanelHeight = 0;

    void PaintContent(TkvCanvas* canvas) override;
    virtual void Calculate();
    // Paints the border inside r and returns the inside of it in r.
    virtual void DrawBorder(TkvCanvas* canvas, TRect& r);
    // The four border extents (as left, top, right, bottom); also sets PanelHeight and SizingBandWidth.
    virtual void CalculateBorderExtents(TRect& extents);
    void GetBorderExtents(TRect& extents) { CalculateBorderExtents(extents); }
    virtual Integer GetPanelHeight();
    // The sizing hit test; sets the shared drag directions.
    virtual bool GetSizingDirection(Integer x, Integer y);

    bool GripOnRight() const { return GripCorner == 1 || GripCorner == 3; }
    bool PanelOnTop() const { return GripCorner < 2; }
    Integer BorderWidth(bool withInnerEdge) const;
    Integer InnerEdgeWidth() const;
    Integer BasePanelHeight() const;

protected:
    virtual void DrawFrame3D(TkvCanvas* canvas, TRect& r);

private:
    bool ThemedWindow() const;
    bool ThemedScrollBar() const;
    void CalculateGrip();
    void CalculateCloseButton();
    void PaintSysPanel(TkvCanvas* canvas, const TRect& inside);
    void PaintCloseButton(TkvCanvas* canvas);
};

// The popup editor's window draws its 3-D border always in the client-edge colours.
class TkvPopupEditPopupWindowViewInfo : public TkvCustomEditPopupWindowViewInfo {
    HX_CLASS(TkvPopupEditPopupWindowViewInfo, TkvCustomEditPopupWindowViewInfo)
protected:
    void DrawFrame3D(TkvCanvas* canvas, TRect& r) override;
};

class TkvCustomEditPopupWindow : public TkvCustomPopupWindow {
    HX_CLASS(TkvCustomEditPopupWindow, TkvCustomPopupWindow)
    HX_MESSAGE_MAP()
public:
    explicit TkvCustomEditPopupWindow(TkvCustomDropDownEdit* owner);
    ~TkvCustomEditPopupWindow() override;

    TkvCustomDropDownEdit* Edit() const;
    TkvCustomEditPopupWindowViewInfo* ViewInfo() const { return FViewInfo.get(); }

    // --- Settings (those with a view-info twin copy themselves there)
    bool FitToContent = false;
    Integer MinHeight = 0, MinWidth = 0;
    Integer PreferredHeight = 0, PreferredWidth = 0;
    void SetEditBorderStyle(TkvEditPopupBorderStyle value) { FViewInfo->EditBorderStyle = value; }
    void SetInnerEdge(bool value) { FViewInfo->InnerEdge = value; }
    void SetShowCloseButton(bool value) { FViewInfo->ShowCloseButton = value; }
    void SetNativeLook(bool value) { FViewInfo->NativeLook = value; }
    void SetHasShadow(bool value) { FViewInfo->HasShadow = value; }
    void SetResizable(bool value) { FViewInfo->Resizable = value; }
    bool Resizable() const { return FViewInfo->Resizable; }
    void SetShowSysPanel(bool value) { FViewInfo->ShowSysPanel = value; }

    virtual void CalculateViewInfo();
    // Sends the character to the window that has the keyboard focus.
    virtual void ForwardChar(char ch);
    virtual void GetMinSize(TSize& size);

    void RecalculateAndRefresh();
    void InvalidateArea(const TRect& r);
    void UpdateRegion();
    // The owner rectangle renewed from the editor's popup anchor.
    void RenewOwnerRect();
    // Whether a sizing drag is under way (one popup at a time).
    static bool SizingInProgress();

    TPoint CalculatePosition() override;
    void FitToChildren() override;
    bool KeepInsideWorkArea() const override;
    void DoClosed() override;
    void DoClosing() override;
    bool OwnerWantsPopup() const override;
    void OwnerTieBroken(TComponent* freed) override;
    bool CanResize(Integer& width, Integer& height) override;
    void Resize() override;

protected:
    TkvCustomEditPopupWindow(TkvCustomDropDownEdit* owner, TkvCustomEditPopupWindowViewInfo* viewInfo);
    void AdjustClientRect(RECT& rect) const override;
    void PaintWindow(HDC dc) override;
    void MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
    void MouseMove(TShiftState shift, Integer x, Integer y) override;
    void MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
    void PopupMouseLeave(TControl* control) override;
    void KVMForwardChar(TMessage& message);
    // The fixed size rules of the base; the combo box window replaces them.
    virtual void CalculateSize(const TRect& extents, const TSize& minSize, const TSize& content);

private:
    void SetCloseButtonState(Integer state);
    void ShowSizingCursor(TCursor cursor);
    void SetCursorForDirections();
    void SizeByMouse(Integer x, Integer y);
    void DrawSizingFrame(const TRect& r);
    TRect ScreenBounds() const;
    TRect OwnerScreenRect() const;

    std::unique_ptr<TkvCustomEditPopupWindowViewInfo> FViewInfo;
};

class TkvPopupEditPopupWindow : public TkvCustomEditPopupWindow {
    HX_CLASS(TkvPopupEditPopupWindow, TkvCustomEditPopupWindow)
public:
    explicit TkvPopupEditPopupWindow(TkvCustomDropDownEdit* owner)
        : TkvCustomEditPopupWindow(owner, new TkvPopupEditPopupWindowViewInfo) {}

protected:
    // Escape (without Alt) in the hosted control closes the popup without taking anything, as it does in
    // the editor: the hosted control holds the focus while the popup is open.
    void KeyDown(Word& key, TShiftState shift) override;
    // Whether Escape closes the popup here; a window whose content answers Escape itself says no.
    virtual bool ClosesOnEscape() const { return true; }
};

constexpr Cardinal KVM_FORWARDCHAR = 0x806B;  // WParam: the character
