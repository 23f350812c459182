// WinSubClass.h - the control-skin base: a control skin sits in front of one control's message handling
// (a class-library control's WindowProc, or a bare window's procedure), lets the control do its normal
// work, then paints over its frame and face from the skin. The form skin keeps the list of its control
// skins (WndSkinForm.h); the attachment code (WndSkinAttach.cpp) decides which subclass a control gets.
// Also the published-property access by name the subclasses read controls with.
//
// State: new (0) --AttachControl | AttachWindow--> attached (1) --WM_NCDESTROY--> destroyed (6).
// WM_SKIN_CONTROL switches the skin off (messages go straight to the control) and on again.
#pragma once

#include <memory>

#include "platform/rtl/Component.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ControlMessages.h"
#include "platform/ui/UtilWindow.h"

class TControl;
class TSkinData;
class TWinControl;
class TWndSkinForm;

enum TSkinControlState { scNew = 0, scAttached = 1, scDestroyed = 6 };

class TSkinControl : public TComponent {
    HX_CLASS(TSkinControl, TComponent)
public:
    // owner: the skinned control, so the control skin dies with it.
    explicit TSkinControl(TComponent* owner);
    ~TSkinControl() override;

    // A class-library control (the owner): its message handler is taken over. setColor gives the control the
    // skin's face colour until Restore.
    virtual void AttachControl(TWndSkinForm* formSkin, TSkinData* skinData, bool setColor, TCanvas* canvas);
    // A window without a class-library object: its window procedure is taken over.
    virtual void AttachWindow(HWND wnd, TSkinData* skinData, TWndSkinForm* formSkin, TCanvas* canvas);
    // Gives the control its own colour back (the form skin calls it when it unskins).
    virtual void Restore();
    // Runs before the control sees a message: false when the message is finished (the result set here).
    virtual bool BeforeMessage(TMessage& message);
    virtual void AfterMessage(TMessage& message);
    // Paints through Paint on dc, or on the window's DC when dc is null; painting errors are swallowed.
    virtual void PaintFrame(HDC dc);
    // rect: the window's rectangle moved to the origin.
    virtual void Paint(HDC dc, const TRect& rect) {}
    // A new skin was applied: the face colour again, then a repaint.
    virtual void Refresh();

    // The window; a class-library control's current one (it may have made a new one).
    HWND Handle() const;
    TWinControl* Control() const { return FControl; }
    TControl* GraphicControl() const { return FGraphicControl; }
    TSkinData* SkinData() const { return FSkinData; }
    TWndSkinForm* FormSkin() const { return FFormSkin; }
    Integer State() const { return FState; }
    const WideString& CaptionText() const { return FCaption; }
    bool Enabled() const { return FEnabled; }
    // Whether the control is given the skin's face colour.
    bool SetsColor() const { return FSetColor; }

    // Invalidates the control, the graphic control, or the window (and updates it).
    void Repaint();
    // Fills rect with the skin's face colour, or with the parent's colour.
    void FaceFill(HDC dc, const TRect& rect) const;
    void ParentFill(HDC dc, const TRect& rect) const;
    // WM_PAINT painted at once: wParam's DC or BeginPaint/EndPaint; the window rectangle at the origin.
    void PaintNow(TMessage& message);

protected:
    // The control's own handling: the saved message handler, or the window's previous procedure.
    void CallControl(TMessage& message);
    void Dispatcher(TMessage& message);
    // Takes over a class-library control's message handler.
    void HookControl(TControl* control);
    // Serves control in formSkin's list, its messages through this skin, without changing its colour.
    void Adopt(TWinControl* control, TSkinData* skinData, TWndSkinForm* formSkin, TCanvas* canvas);
    void SetCaptionFromMessage(const TMessage& message);

    TCanvas* FCanvas = nullptr;  // the form skin's
    bool FEnabled = true;
    WideString FCaption;
    std::unique_ptr<TWndHook> FHook;  // bare windows
    bool FSkinOn = true;
    TSkinData* FSkinData = nullptr;
    HWND FHandle = nullptr;
    TWndMethod FSavedHandler;            // class-library controls
    TControl* FHookedControl = nullptr;  // whose WindowProc is ours
    TWinControl* FControl = nullptr;
    RECT FWindowRect{};  // screen coordinates, as of the last frame paint
    TControl* FGraphicControl = nullptr;
    bool FSetColor = false;
    TColor FSavedColor = 0;
    bool FAttached = false;
    Integer FState = scNew;
    TWndSkinForm* FFormSkin = nullptr;
};

// --- published properties by name; nothing (or an empty value) for a null object or a missing property.

// An Integer property's value, else 0.
Integer GetOrdPropValue(TObject* object, const String& name);
// An enumeration property's value name in lower case ("blglyphleft", "true"), else "".
String GetEnumPropName(TObject* object, const String& name);
// A string or wide string property as wide text.
WideString GetStrPropValue(TObject* object, const String& name);
TObject* GetObjPropValue(TObject* object, const String& name);
// Sets an enumeration property from a value name or an Integer property from decimal text; other kinds
// are left alone. Text that is not a number raises EConvertError.
void SetPropValue(TObject* object, const String& name, const String& value);
