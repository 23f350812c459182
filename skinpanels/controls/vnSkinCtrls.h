// vnSkinCtrls.h - the base of the skinned windowed controls. TvnSkinControl binds a control to an element
// of a skin data component by name, looks it up before every paint and paints the whole control from an
// off-screen bitmap, in a default look without a skin (or without the element) or from the skin.
// TvnSkinCustomControl lays a framed element out for any size, keeps a window region cut from the skin's
// mask, and has a default size and font for the unskinned look. The panel (vnSkinPanel) derives from it.
#pragma once

#include <memory>

#include "platform/ui/ImgList.h"
#include "platform/ui/WinControl.h"
#include "skinpanels/controls/vnSkinDraw.h"
#include "skinpanels/data/vnSkinData.h"

// The backdrop behind a transparent control changed: it repaints (and tells its children).
constexpr Cardinal WM_VNSKIN_BACKDROP = WM_USER + 260;

class TvnSkinControl : public TCustomControl {
    HX_CLASS(TvnSkinControl, TCustomControl)
    HX_MESSAGE_MAP()
public:
    explicit TvnSkinControl(TComponent* owner);
    ~TvnSkinControl() override;
    static void Describe(TClassInfoBuilder& builder);

    TvnSkinData* SkinData() const { return FSkinData; }
    // With a loaded skin (and not at design time) the control takes its element at once.
    virtual void SetSkinData(TvnSkinData* value);
    const String& SkinDataName() const { return FSkinDataName; }
    // Only stored: the element shows at the next paint.
    virtual void SetSkinDataName(const String& value) { FSkinDataName = value; }
    // For a skinned hint window; no effect on the control.
    const String& HintTitle() const { return FHintTitle; }
    void SetHintTitle(const String& value) { FHintTitle = value; }
    Integer HintImageIndex() const { return FHintImageIndex; }
    void SetHintImageIndex(Integer value) { FHintImageIndex = value; }
    TCustomImageList* HintImageList() const { return FHintImageList; }
    void SetHintImageList(TCustomImageList* value);

    // The element's index in the skin data, -1 for none.
    Integer SkinIndex() const { return FIndex; }

    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;

protected:
    // -1 without skin data or with an empty one, else the element of SkinDataName.
    virtual void UpdateSkinIndex();
    virtual void DrawDefault(TBitmap* bitmap) {}
    virtual void DrawSkin(TBitmap* bitmap) {}
    virtual void ChangeSkinData();
    virtual void ClearSkinIndex() { FIndex = -1; }
    virtual void BackdropChanged() {}
    // Looks the element up, then PaintOffScreen.
    void Paint() override;
    // Draws the whole control into a bitmap of its size and copies it in one block.
    void PaintOffScreen();
    void Notification(TComponent* component, TOperation operation) override;

    void WMEraseBkgnd(TMessage& message);
    void WMBackdropChanged(TMessage& message);
    void CMMouseEnter(TMessage& message);
    void CMMouseLeave(TMessage& message);

    Integer FIndex = -1;

private:
    TvnSkinData* FSkinData = nullptr;  // watched through FreeNotification
    String FSkinDataName;
    String FHintTitle;
    Integer FHintImageIndex = 0;
    TCustomImageList* FHintImageList = nullptr;  // watched through FreeNotification
};

class TvnSkinCustomControl : public TvnSkinControl {
    HX_CLASS(TvnSkinCustomControl, TvnSkinControl)
public:
    explicit TvnSkinCustomControl(TComponent* owner);
    ~TvnSkinCustomControl() override;
    static void Describe(TClassInfoBuilder& builder);

    // Without a skin element a value above 0 is also the control's width (height).
    Integer DefaultWidth() const { return FDefaultWidth; }
    void SetDefaultWidth(Integer value);
    Integer DefaultHeight() const { return FDefaultHeight; }
    void SetDefaultHeight(Integer value);
    // The font of the unskinned look: "Arial", height 14.
    TFont* DefaultFont() const { return FDefaultFont.get(); }
    void SetDefaultFont(TFont* value);
    bool UseSkinFont() const { return FUseSkinFont; }
    void SetUseSkinFont(bool value) { FUseSkinFont = value; }

    // A skinned control's size follows the skin: fixed, or fixed in one direction.
    void SetBounds(Integer left, Integer top, Integer width, Integer height) override;
    TvnResizeMode ResizeMode() const { return FResizeMode; }

protected:
    void UpdateSkinIndex() override;
    void DrawDefault(TBitmap* bitmap) override;
    void DrawSkin(TBitmap* bitmap) override;
    void ChangeSkinData() override;
    // RefreshLayout, then PaintLaidOut.
    void Paint() override;
    // Looks the element up and lays it out for the control's size.
    void RefreshLayout();
    // The panel's way (border strips and the client piece straight onto the control) when it applies,
    // otherwise PaintOffScreen.
    void PaintLaidOut();
    void CreateWnd() override;
    virtual void DefaultFontChanged() {}
    // Corrects a size for the skin and lays the element out for it.
    virtual void CalcNewSize(Integer& width, Integer& height);
    // Cuts the window's region from the skin's mask; removes it without mask or element.
    virtual void UpdateRegion();
    bool HasElement() const { return FIndex != -1; }
    // The element's picture with its frame and stretching.
    const TvnSkinPiece& Piece() const { return FPiece; }
    const TvnSkinLayout& Layout() const { return FLayout; }
    // Tells every child that the backdrop changed.
    void NotifyBackdropChanged();

    bool FForceBackground = false;  // paint border strips and the client directly (the panel)
    bool FDrawBackground = true;

private:
    void DefaultFontChange(TObject* sender);
    void CopyElement();
    HRGN MakeRegion();

    Integer FDefaultWidth = 0, FDefaultHeight = 0;
    std::unique_ptr<TFont> FDefaultFont;
    bool FUseSkinFont = true;
    TvnSkinPiece FPiece;
    TBitmap* FMask = nullptr;  // a picture of the skin data
    TvnResizeMode FResizeMode = rmNone;
    TvnSkinLayout FLayout;
};
