// uWaitForm.cpp - the wait window: its placement beside the main window, its text and its animation.
#include "app/uWaitForm.h"

#include "app/uAppImages.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/MathUtils.h"
#include "platform/ui/Application.h"

TfrmWait* WaitWindow = nullptr;

HX_COMPONENT_IMPL(TfrmWait)

void TfrmWait::Describe(TClassInfoBuilder& b) {
    b.Field("pnlTitle", &TfrmWait::pnlTitle);
    b.Field("lblMessage", &TfrmWait::lblMessage);
    b.Field("Image1", &TfrmWait::Image1);
    b.Field("tmr", &TfrmWait::tmr);
    b.Field("ImageList1", &TfrmWait::ImageList1);
    b.Method<&TfrmWait::FormCreate>("FormCreate");
    b.Method<&TfrmWait::tmrTimer>("tmrTimer");
    b.Method<&TfrmWait::FormCloseQuery>("FormCloseQuery");
    b.Method<&TfrmWait::FormClose>("FormClose");
}

// The first frame shows at once, not from the first tick.
void TfrmWait::FormCreate(TObject*) {
    AddBusyFrames(ImageList1);
    ShowStep();
}

void TfrmWait::tmrTimer(TObject*) {
    Frame = Frame >= 4 ? 1 : Frame + 1;
    ShowStep();
}

void TfrmWait::ShowStep() { ShowBusyFrame(ImageList1, std::clamp(Frame - 1, 0, 3), Image1); }

// CloseWaitMessage frees the window without closing it; any close is the operator's.
void TfrmWait::FormCloseQuery(TObject*, bool& canClose) { canClose = false; }

void TfrmWait::FormClose(TObject*, TCloseAction&) { tmr->SetEnabled(false); }

// Freed with the application at the program's end, it must not stay named.
TfrmWait::~TfrmWait() {
    if (WaitWindow == this) WaitWindow = nullptr;
}

void ShowWaitMessage(const String& text, TPosition position, Integer top, Integer centreX) {
    if (!WaitWindow) WaitWindow = New<TfrmWait>(Application);
    TfrmWait& window = *WaitWindow;
    window.lblMessage->SetCaption(text);
    window.SetWidth(std::max(window.lblMessage->Width() + 60, 400));
    window.lblMessage->SetLeft((window.pnlTitle->Width() - window.lblMessage->Width()) / 2);
    window.SetPosition(position);
    if (position == poDesigned) {
        window.SetTop(top);
        window.SetLeft(centreX - Integer(Round(window.Width() / 2.0)));
    }
    window.Show();
    window.tmr->SetEnabled(true);
    Application->ProcessMessages();
}

void CloseWaitMessage() {
    if (!WaitWindow) return;
    WaitWindow->tmr->SetEnabled(false);
    FreeAndNil(WaitWindow);
}

void RegisterWaitFormClasses() {
    RegisterClasses({TTimer::StaticClass(), TImageList::StaticClass()});
}
