// SkinEdits.h - edit and combo box skins: the edit's border in the skin's colours (and the spin buttons
// inside it); the combo box's frame and drop-down button from the skin's combo images, following the
// mouse over the button, and a scroll-bar skin for a simple combo box's list.
#pragma once

#include <memory>

#include "skin/controls/WinSubClass.h"

class TSkinUpDown;
class TSkinScrollbarH;

class TSkinEdit : public TSkinControl {
    HX_CLASS(TSkinEdit, TSkinControl)
public:
    explicit TSkinEdit(TComponent* owner) : TSkinControl(owner) {}
    void AfterMessage(TMessage& message) override;
    void Paint(HDC dc, const TRect& rect) override;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    void FindSpinButton();
    void PrintFrame(HDC dc);
    TSkinUpDown* FUpDown = nullptr;  // owned by the same owner
};

class TSkinComBox : public TSkinControl {
    HX_CLASS(TSkinComBox, TSkinControl)
public:
    explicit TSkinComBox(TComponent* owner);
    ~TSkinComBox() override;
    void AttachControl(TWndSkinForm* formSkin, TSkinData* skinData, bool setColor, TCanvas* canvas) override;
    void AttachWindow(HWND wnd, TSkinData* skinData, TWndSkinForm* formSkin, TCanvas* canvas) override;
    void Restore() override;
    void AfterMessage(TMessage& message) override;
    void Paint(HDC dc, const TRect& rect) override;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    static constexpr Byte kHot = 1, kPressed = 2;
    void SetBits(Byte bits, bool on) { FButtonState = on ? Byte(FButtonState | bits) : Byte(FButtonState & ~bits); }
    void Prepare();
    void EditChildProc(TMessage& message);
    bool FollowPress(Cardinal msg);
    Integer FrameIndex() const;
    void PaintFlat(HDC dc, const TRect& rect, Integer frame);
    void PaintSunken(HDC dc, const TRect& rect, Integer frame);

    Byte FButtonState = 0;
    DWORD FStyle = 0, FExStyle = 0;
    HWND FList = nullptr;
    std::unique_ptr<TWndHook> FEditHook;         // the edit child of a drop-down combo box
    TSkinScrollbarH* FListScrollBars = nullptr;  // owned by the same owner
};
