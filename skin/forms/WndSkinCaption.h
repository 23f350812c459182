// WndSkinCaption.h - the non-client objects of a skinned window: TNCObject, a rectangle of the frame with
// a state (1 normal, 2 pressed, 3 hot) that follows the mouse, and TWinSysButton, a caption button built
// from one caption-button element of the skin (close, maximize/restore, minimize, the window icon, the
// MDI child buttons and any other button a skin defines). The menu bar's buttons (WndSkinMenu.h) are
// TNCObjects too. Placing, drawing and the actions are the form skin's (WndSkinCaption.cpp).
//
// Element fields: Action (what a click does), Align (where it sits), XCoord/YCoord, Visibility and
// Visibility1 (when it shows), Bitmap with FrameCount frames side by side: 1 normal, 2 pressed, 3 hot,
// 4 inactive window (an MDI button uses frame 4 for hot).
#pragma once

#include "platform/rtl/System.h"
#include "platform/ui/GraphicsObjects.h"

class TWndSkinForm;
class TDataSkinSysButton;

enum TNCState { ncNormal = 1, ncPressed = 2, ncHot = 3 };

class TNCObject : public TObject {
    HX_CLASS(TNCObject, TObject)
public:
    explicit TNCObject(TWndSkinForm* formSkin) : FormSkin(formSkin) {}

    virtual void MouseDown();
    virtual void MouseUp();
    virtual void MouseMove();
    virtual void MouseLeave();
    virtual void Paint() {}

    TWndSkinForm* FormSkin;  // the owner of this object
    TRect Rect{};            // window coordinates
    bool Visible = false;
    Integer State = ncNormal;
};

class TWinSysButton : public TNCObject {
    HX_CLASS(TWinSysButton, TNCObject)
public:
    TWinSysButton(TWndSkinForm* formSkin, TDataSkinSysButton* element) : TNCObject(formSkin), Element(element) {}
    void Paint() override;
    // An icon button shows the window's icon (actions 3 and 11).
    bool IsIconButton() const;
    bool IsMdiButton() const;

    TDataSkinSysButton* Element;  // the skin data's
};

// Caption-button actions of the skin.
enum TSysButtonAction {
    sbaClose = 0,
    sbaMaximize = 1,
    sbaMinimize = 2,
    sbaSystemMenu = 3,
    sbaMdiMinimize = 7,
    sbaMdiRestore = 8,
    sbaMdiClose = 9,
    sbaIcon = 11,
    sbaSystemMenu2 = 12,
    sbaMaximize2 = 22,
    sbaMinimize2 = 23,
    sbaMdiMinimize2 = 60,
    sbaMdiRestore2 = 61,
    sbaMdiClose2 = 62
};

// Visibility 100: the MDI buttons in the menu bar; Align 100 places them there.
constexpr Integer kMdiVisibility = 100;
