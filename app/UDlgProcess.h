// UDlgProcess.h - the progress window TFrmProcess: two progress bars, a turning icon, a tip and a Cancel
// button that only records the request; the caller polls Cancelled and finishes the window, which frees it.
// The operator's close (Alt+F4, Escape, a close sent to it) is a cancel request too: the caller still holds
// the window, so it stays until the caller finishes it.
#pragma once

#include "platform/ui/ButtonControls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ImgList.h"
#include "platform/ui/Label.h"
#include "platform/ui/RangeControls.h"
#include "platform/ui/Timer.h"

class TFrmProcess : public TForm {
    HX_CLASS(TFrmProcess, TForm)
public:
    explicit TFrmProcess(TComponent* owner) : TForm(owner) {}
    static void Describe(TClassInfoBuilder& builder);

    TPanel* Panel1 = nullptr;
    TLabel* lblTip = nullptr;
    TImage* Image1 = nullptr;
    TProgressBar* PBCount = nullptr;
    TProgressBar* PBProcess = nullptr;
    TButton* BtnCancel = nullptr;
    TTimer* Timer1 = nullptr;
    TImageList* ImageList1 = nullptr;
    Integer Frame = 1;
    bool CancelRequested = false;

    void FormCreate(TObject* sender);
    void FormCloseQuery(TObject* sender, bool& canClose);
    void FormClose(TObject* sender, TCloseAction& action);
    void Timer1Timer(TObject* sender);
    void BtnCancelClick(TObject* sender);

    void SetTip(const String& text);
    void SetCountRange(Integer minimum, Integer maximum);
    void SetProcessRange(Integer minimum, Integer maximum);
    void SetPositions(Integer countPosition, Integer processPosition);
    bool Cancelled() const { return CancelRequested; }
    // The work has ended: closes the window, which then frees itself.
    void Finish();
    // Shows the icon of the current frame.
    void ShowFrame();
    // The next frame when the timer's interval has passed since the last one: for work that handles no
    // messages for a while, so the timer cannot tick, but calls this as it goes.
    void Animate();

private:
    Cardinal FFrameShownAt = 0;
    bool FFinished = false;
};

// The classes the progress window's resource names.
void RegisterProcessFormClasses();
