// kvPopupWindow.h - a borderless stay-on-top form that opens beside an owner rectangle (above, below, left
// or right of it, aligned to one of its sides or centred) and flips to the other side when the monitor's
// work area leaves more room there; it can size itself around its children and paints one of three simple
// frames. The library's popups (kvContainerPopup.h) build on it.
#pragma once

#include <memory>

#include "editors/kvGraphics.h"
#include "platform/ui/Forms.h"

class TkvPopupWindow : public TForm {
    HX_CLASS(TkvPopupWindow, TForm)
    HX_MESSAGE_MAP()
public:
    // Made without owner and without a form resource; create it with NewPopupWindow.
    TkvPopupWindow();
    ~TkvPopupWindow() override;

    bool AutoSizeToChildren = true;
    Byte HorzAlignment = 0;  // 0 left, 1 centre, 2 right
    Byte VertAlignment = 2;  // 0 top, 1 centre, 2 bottom
    Integer FramePadding = 0;
    Byte PlacementDirection = 1;  // 0 beside the owner rectangle, 1 above or below it
    TColor FrameLineColor = clWindowText;
    TRect OwnerRect{};                // in OwnerHost's client coordinates
    TControl* OwnerHost = nullptr;    // not owned
    HWND PreviousActiveWindow = nullptr;

    // 0 none, 1 single line, 2 raised, 3 double raised. Setting it first moves the children back by the
    // old frame offset.
    Byte FrameStyle() const { return FFrameStyle; }
    void SetFrameStyle(Byte value);
    TkvCanvas* PopupCanvas() const { return FPopupCanvas.get(); }

    // Screen position of the top-left corner: beside the owner rectangle, flipped and clamped to the work
    // area.
    virtual TPoint CalculatePosition();
    virtual void FitToChildren();
    // side: 0 left, 1 top, 2 right, 3 bottom.
    virtual Integer FrameOffset(Integer side) const { return FrameLineWidth(side) + FramePadding; }
    virtual Integer FrameLineWidth(Integer side) const;
    virtual void PreparePopup();
    virtual void PaintPopupFrame();
    virtual void HidePopup() { Hide(); }
    virtual void ShowPopup();

protected:
    void Deactivate() override;
    void PaintWindow(HDC dc) override;
    virtual void PopupVisibleChanged() {}
    void WMActivate(TMessage& message);
    void WMActivateApp(TMessage& message);
    void CMVisibleChanged(TMessage& message);

private:
    Byte FFrameStyle = 0;
    std::unique_ptr<TkvCanvas> FPopupCanvas;
};

// Constructs a popup window class T and finishes its construction.
template <class T, class... Args>
T* NewPopupWindow(Args&&... args) {
    T* popup = new T(std::forward<Args>(args)...);
    popup->FCreateNew = true;
    try {
        popup->AfterConstruction();
    } catch (...) {
        FreeAndNil(popup);
        throw;
    }
    return popup;
}
