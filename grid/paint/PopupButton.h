// PopupButton.h - small support classes of the grid: TPopupButton (the floating header button that follows
// the mouse while a column is moved: a disabled top-most popup that never takes the mouse or the focus),
// TNoActiveForm (the form of a drag image, which never takes the activation from the grid's form) and
// TFocusHelper (whether the glowing frame shows around the edited cell).
#pragma once

#include "platform/ui/Forms.h"
#include "platform/ui/ImgList.h"

class TPopupButton : public TCustomControl {
    HX_CLASS(TPopupButton, TCustomControl)
public:
    explicit TPopupButton(TComponent* owner);

    // Mini-HTML when it holds "</".
    const String& Caption() const { return FCaption; }
    void SetCaption(const String& value);
    bool Flat = false;
    // The upper part of the background and the lower (mirror) part; GradFrom clNone paints none.
    TColor GradFrom = clNone, GradTo = clNone;
    TColor GradMirrorFrom = 0, GradMirrorTo = 0;
    TCustomImageList* Images = nullptr;  // for the pictures of an HTML caption

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void Paint() override;

private:
    String FCaption;
};

class TNoActiveForm : public TForm {
    HX_CLASS(TNoActiveForm, TForm)
public:
    explicit TNoActiveForm(TComponent* owner);

protected:
    void CreateParams(TCreateParams& params) override;
    void WndProc(TMessage& message) override;
};

class TFocusHelper : public TPersistent {
    HX_CLASS(TFocusHelper, TPersistent)
public:
    static void Describe(TClassInfoBuilder& b);
    // Takes Enabled from another focus helper; other sources are ignored.
    void Assign(TPersistent* source) override;
    bool Enabled = false;
};
