// uWaitForm.h - the wait window TfrmWait: one stay-on-top message window with a turning icon, shown while
// the instrument is busy and freed when the wait ends. At most one exists in the process (WaitWindow). The
// wait is the program's: the operator cannot close the window (Alt+F4 and the like are refused); the test it
// shows is stopped with the main window's 中断.
#pragma once

#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ImgList.h"
#include "platform/ui/Timer.h"
#include "skinpanels/controls/vnSkinPanel.h"
#include "skinpanels/controls/vnSkinStdLabel.h"

class TfrmWait : public TForm {
    HX_CLASS(TfrmWait, TForm)
public:
    explicit TfrmWait(TComponent* owner) : TForm(owner) {}
    ~TfrmWait() override;
    static void Describe(TClassInfoBuilder& builder);

    TvnSkinPanel* pnlTitle = nullptr;
    TvnSkinStdLabel* lblMessage = nullptr;
    TImage* Image1 = nullptr;
    TTimer* tmr = nullptr;
    TImageList* ImageList1 = nullptr;
    // The animation frame, 1 to 4 once the timer has ticked.
    Integer Frame = 0;

    void FormCreate(TObject* sender);
    void tmrTimer(TObject* sender);
    void FormCloseQuery(TObject* sender, bool& canClose);
    void FormClose(TObject* sender, TCloseAction& action);
    // Shows the icon of the current frame.
    void ShowStep();
};

// The wait window on show, or null.
extern TfrmWait* WaitWindow;

// Shows text in the wait window, made when there is none. With the designed position the window's top is
// top and its horizontal centre centreX; other positions are the form's own placement.
void ShowWaitMessage(const String& text, TPosition position, Integer top, Integer centreX);
// Frees the wait window; nothing without one.
void CloseWaitMessage();

// The class the wait window's resource names.
void RegisterWaitFormClasses();
