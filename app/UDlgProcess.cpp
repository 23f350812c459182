// UDlgProcess.cpp - the progress window: ranges and positions, the animation and the cancel request.
#include "app/UDlgProcess.h"

#include <algorithm>

#include "app/uAppImages.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/ui/Services.h"

HX_COMPONENT_IMPL(TFrmProcess)

void TFrmProcess::Describe(TClassInfoBuilder& b) {
    b.Field("Panel1", &TFrmProcess::Panel1);
    b.Field("lblTip", &TFrmProcess::lblTip);
    b.Field("Image1", &TFrmProcess::Image1);
    b.Field("PBCount", &TFrmProcess::PBCount);
    b.Field("PBProcess", &TFrmProcess::PBProcess);
    b.Field("BtnCancel", &TFrmProcess::BtnCancel);
    b.Field("Timer1", &TFrmProcess::Timer1);
    b.Field("ImageList1", &TFrmProcess::ImageList1);
    b.Method<&TFrmProcess::FormCreate>("FormCreate");
    b.Method<&TFrmProcess::FormCloseQuery>("FormCloseQuery");
    b.Method<&TFrmProcess::FormClose>("FormClose");
    b.Method<&TFrmProcess::Timer1Timer>("Timer1Timer");
    b.Method<&TFrmProcess::BtnCancelClick>("BtnCancelClick");
}

// The first frame shows at once, not from the first tick.
void TFrmProcess::FormCreate(TObject*) {
    Frame = 1;
    CancelRequested = false;
    AddBusyFrames(ImageList1);
    ShowFrame();
}

// Only the caller's Finish closes the window; any other close asks to cancel, as 取消 does.
void TFrmProcess::FormCloseQuery(TObject*, bool& canClose) {
    canClose = FFinished;
    if (!canClose) CancelRequested = true;
}

void TFrmProcess::FormClose(TObject*, TCloseAction& action) { action = caFree; }

void TFrmProcess::Finish() {
    FFinished = true;
    Close();
}

void TFrmProcess::Timer1Timer(TObject*) {
    Frame = Frame >= 4 ? 1 : Frame + 1;
    ShowFrame();
}

void TFrmProcess::ShowFrame() {
    ShowBusyFrame(ImageList1, std::clamp(Frame - 1, 0, 3), Image1);
    FFrameShownAt = Services().TickCount();
}

void TFrmProcess::Animate() {
    if (Services().TickCount() - FFrameShownAt >= Timer1->Interval()) Timer1Timer(Timer1);
}

void TFrmProcess::BtnCancelClick(TObject*) { CancelRequested = true; }

void TFrmProcess::SetTip(const String& text) { lblTip->SetCaption(text); }

namespace {

void SetRange(TProgressBar* bar, Integer minimum, Integer maximum) {
    bar->SetMax(maximum);
    bar->SetMin(minimum);
    bar->SetPosition(minimum);
}

}  // namespace

void TFrmProcess::SetCountRange(Integer minimum, Integer maximum) { SetRange(PBCount, minimum, maximum); }

void TFrmProcess::SetProcessRange(Integer minimum, Integer maximum) { SetRange(PBProcess, minimum, maximum); }

void TFrmProcess::SetPositions(Integer countPosition, Integer processPosition) {
    PBCount->SetPosition(countPosition);
    PBProcess->SetPosition(processPosition);
}

void RegisterProcessFormClasses() { RegisterClasses({TProgressBar::StaticClass()}); }
