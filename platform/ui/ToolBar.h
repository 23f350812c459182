// ToolBar.h - TToolBar over the system's tool-bar class, and TToolButton, the control that stands for one
// of its buttons. The bar hands its buttons to the window (style, state, image, caption), places each
// TToolButton over its button, and turns the window's notifications into the buttons' clicks, drop-down
// menus and custom drawing. Buttons paint nothing themselves: the system draws them. Any other control
// placed on the bar (a panel holding a combo box, a speed button) takes its turn in the same row: the
// window holds a gap of the control's width for it, and the control is placed over the gap at the row's
// height.
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/ActnList.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ControlActions.h"
#include "platform/ui/ImgList.h"
#include "platform/ui/Menus.h"

class TToolBar;

enum TToolButtonStyle { tbsButton, tbsCheck, tbsDropDown, tbsSeparator, tbsDivider };
HX_ENUM_INFO(TToolButtonStyle, tbsButton, tbsCheck, tbsDropDown, tbsSeparator, tbsDivider)
enum TEdgeBorder { ebLeft, ebTop, ebRight, ebBottom };
HX_ENUM_INFO(TEdgeBorder, ebLeft, ebTop, ebRight, ebBottom)
using TEdgeBorders = Cardinal;  // bit per TEdgeBorder

// The states the system reports while custom drawing, in the order of its CDIS_* bits.
enum TCustomDrawStateFlag {
    cdsSelected,
    cdsGrayed,
    cdsDisabled,
    cdsChecked,
    cdsFocused,
    cdsDefault,
    cdsHot,
    cdsMarked,
    cdsIndeterminate
};
HX_ENUM_INFO(TCustomDrawStateFlag,
             cdsSelected,
             cdsGrayed,
             cdsDisabled,
             cdsChecked,
             cdsFocused,
             cdsDefault,
             cdsHot,
             cdsMarked,
             cdsIndeterminate)
using TCustomDrawState = Cardinal;  // bit per TCustomDrawStateFlag

class TToolButton : public TGraphicControl {
    HX_CLASS(TToolButton, TGraphicControl)
    HX_MESSAGE_MAP()
public:
    explicit TToolButton(TComponent* owner);
    ~TToolButton() override;
    static void Describe(TClassInfoBuilder& builder);

    TToolBar* ToolBar() const;
    // The button's place on its bar, or -1.
    Integer Index() const;
    TToolButtonStyle Style() const { return FStyle; }
    void SetStyle(TToolButtonStyle value);
    // Neighbouring grouped check buttons form a group in which at most one is down.
    bool Grouped() const { return FGrouped; }
    void SetGrouped(bool value);
    // A grouped check button whose AllowAllUp is set goes up again when clicked while down, leaving the
    // whole group up; without it the down button of a group stays down.
    bool AllowAllUp() const { return FAllowAllUp; }
    void SetAllowAllUp(bool value);
    bool Down() const { return FDown; }
    void SetDown(bool value);
    Integer ImageIndex() const { return FImageIndex; }
    void SetImageIndex(Integer value);
    TPopupMenu* DropdownMenu() const { return FDropdownMenu; }
    void SetDropdownMenu(TPopupMenu* value);
    void SetEnabled(bool value) override;

protected:
    friend class TToolBar;
    void Notification(TComponent* component, TOperation operation) override;
    void CMTextChanged(TMessage& message);
    // Tells the bar to hand this button to the window again.
    void Changed();
    // Besides caption, state and hint, the button follows its action's image and check mark.
    TControlActionLink* CreateActionLink() override;
    void ActionChange(TBasicAction* sender, bool checkDefaults) override;

private:
    TToolButtonStyle FStyle = tbsButton;
    bool FGrouped = false;
    bool FAllowAllUp = false;
    bool FDown = false;
    Integer FImageIndex = -1;
    TPopupMenu* FDropdownMenu = nullptr;            // free-notified
    std::unique_ptr<TBasicActionLink> FActionLink;  // null without an action
};

using TToolBarCustomDrawButtonEvent =
    TDelegate<void(TToolBar* Sender, TToolButton* Button, TCustomDrawState State, bool& DefaultDraw)>;

class TToolBar : public TWinControl {
    HX_CLASS(TToolBar, TWinControl)
    HX_MESSAGE_MAP()
public:
    explicit TToolBar(TComponent* owner);
    ~TToolBar() override;
    static void Describe(TClassInfoBuilder& builder);

    // The tool buttons, in the bar's order (the other controls on the bar are not among them).
    Integer ButtonCount() const;
    TToolButton* Buttons(Integer index) const;

    bool Flat() const { return FFlat; }
    void SetFlat(bool value);
    bool ShowCaptions() const { return FShowCaptions; }
    void SetShowCaptions(bool value);
    Integer ButtonWidth() const { return FButtonWidth; }
    void SetButtonWidth(Integer value);
    Integer ButtonHeight() const { return FButtonHeight; }
    void SetButtonHeight(Integer value);
    TCustomImageList* Images() const { return FImageLists[kImages].List; }
    void SetImages(TCustomImageList* value) { SetImageList(kImages, value); }
    TCustomImageList* DisabledImages() const { return FImageLists[kDisabledImages].List; }
    void SetDisabledImages(TCustomImageList* value) { SetImageList(kDisabledImages, value); }
    TCustomImageList* HotImages() const { return FImageLists[kHotImages].List; }
    void SetHotImages(TCustomImageList* value) { SetImageList(kHotImages, value); }
    // Captions beside the images instead of below them.
    bool List() const { return FList; }
    void SetList(bool value);
    // Buttons that do not fit go on to the next row.
    bool Wrapable() const { return FWrapable; }
    void SetWrapable(bool value);
    TEdgeBorders EdgeBorders() const { return FEdgeBorders; }
    void SetEdgeBorders(TEdgeBorders value);
    // Valid inside OnCustomDrawButton: the context the system draws the button on.
    TCanvas* Canvas() const { return FCanvas.get(); }

    TToolBarCustomDrawButtonEvent OnCustomDrawButton;

protected:
    friend class TToolButton;
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void WndProc(TMessage& message) override;
    void Notification(TComponent* component, TOperation operation) override;
    void Loaded() override;
    // The bar lays out its controls itself, in its order, whatever their alignment.
    void AlignControls(TControl* control, RECT& rect) override;
    virtual bool CustomDrawButton(TToolButton* button, TCustomDrawState state);
    // Hands every control to the window again and places the controls over their window buttons.
    void RebuildButtons();
    void UpdateButtonState(TToolButton* button);
    // Takes the down state of the check buttons from the window after the user pressed one.
    void DownFromWindow();
    void UncheckGroup(TToolButton* button);

    void WMNCCalcSize(TMessage& message);
    void WMNCPaint(TMessage& message);
    void CNCommand(TMessage& message);
    void CNNotify(TMessage& message);
    void CMControlListChange(TMessage& message);

private:
    enum TImageListKind { kImages, kDisabledImages, kHotImages };
    struct TImageListSlot {
        TCustomImageList* List = nullptr;  // free-notified
        std::unique_ptr<TChangeLink> Link;
    };
    void SetImageList(TImageListKind kind, TCustomImageList* value);
    void SendImageLists();
    void PlaceButtons();
    bool IsPlacedControlMouseMsg(const TMessage& message) const;
    // The tool button whose window button has this command id, or null (a placed control's gap).
    TToolButton* ButtonOfCommand(size_t index) const;
    void ImageListChange(TObject* sender);
    void DropDown(TToolButton* button);
    intptr_t CustomDraw(NMTBCUSTOMDRAW* draw);

    // Every control on the bar in the window's order (a control's window button has its index as command
    // id); the controls are owned by their owner.
    std::vector<TControl*> FItems;
    bool FFlat = false;
    bool FShowCaptions = false;
    Integer FButtonWidth = 23;
    Integer FButtonHeight = 22;
    TImageListSlot FImageLists[3];
    bool FList = false;
    bool FWrapable = true;
    TEdgeBorders FEdgeBorders = Bit(ebTop);
    std::unique_ptr<TCanvas> FCanvas;
    bool FRebuilding = false;  // placing the controls moves them; not a change to hand over
};
