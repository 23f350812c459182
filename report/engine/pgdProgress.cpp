// pgdProgress.cpp - the progress window and the template password window.
#include "report/engine/pgdProgress.h"

#include <memory>

#include "platform/ui/Application.h"
#include "platform/ui/Edit.h"
#include "report/engine/pgdDialogKit.h"
#include "report/pgdReport.h"

HX_CLASS_IMPL(TpgdProgress)

using namespace pgdDialogKit;

TpgdProgress::TpgdProgress(TComponent* owner) : TpgdCustomProgress(owner) {
    FCreateNew = true;
    SetBorderStyle(bsNone);
    TpgdCustomProgress::SetPosition(poScreenCenter);
    SetClientWidth(271);
    SetClientHeight(101);
    Panel1 = new TPanel(this);
    Panel1->SetParent(this);
    Panel1->SetAlign(alClient);
    Panel1->SetBevelWidth(2);
    LMessage = Place<TLabel>(this, Panel1, 16, 35, 237, 16);
    LMessage->SetAutoSize(false);
    LMessage->SetAlignment(taCenter);
    LMessage->Font()->SetName("Tahoma");
    Bar = Place<TProgressBar>(this, Panel1, 16, 37, 237, 16);
    CancelB = Captioned<TButton>(this, Panel1, "2", 98, 66, 75, 25);
    CancelB->OnClick = TNotifyEvent::Of<&TpgdProgress::CancelBClick>(this);
    FActiveForm = Screen->ActiveForm();
    if (FActiveForm) FActiveForm->SetEnabled(false);
    Bar->SetMin(0);
    Bar->SetMax(100);
    SetPosition(0);
}

TpgdProgress::~TpgdProgress() { EnableActiveForm(); }

void TpgdProgress::EnableActiveForm() {
    if (FActiveForm) FActiveForm->SetEnabled(true);
    FActiveForm = nullptr;
}

void TpgdProgress::DoHide() {
    EnableActiveForm();
    TpgdCustomProgress::DoHide();
}

void TpgdProgress::StartProgress(Integer max, const String& message, bool showCancel, bool showBar) {
    SetTerminated(false);
    CancelB->SetVisible(showCancel);
    SetShowBar(showBar);
    Bar->SetMin(0);
    SetPosition(0);
    Bar->SetMax(max);
    SetMessage(message);
    Show();
    Application->ProcessMessages();
}

void TpgdProgress::SetMessage(const String& text) {
    FMessage = text;
    LMessage->SetCaption(text);
    LMessage->Update();
}

void TpgdProgress::SetPosition(Integer value) {
    FPosition = value;
    Bar->SetPosition(value);
    if (HandleAllocated()) BringToFront();
    Application->ProcessMessages();
}

void TpgdProgress::SetTerminated(bool value) {
    FTerminated = value;
    if (value) Hide();
}

void TpgdProgress::SetShowBar(bool value) {
    Bar->SetVisible(value);
    FShowBar = value;
    LMessage->SetTop(value ? 15 : 35);
}

void TpgdProgress::CancelBClick(TObject*) { SetTerminated(true); }

// Hiding the window alone would leave the work going on behind the operator's back.
void TpgdProgress::DoClose(TCloseAction& action) {
    TpgdCustomProgress::DoClose(action);
    if (action == caNone) return;
    action = caNone;
    SetTerminated(true);
}

void TpgdProgress::WndProc(TMessage& message) {
    // Escape closes the window whether or not the cancel button shows.
    if (message.Msg == CM_DIALOGKEY && message.WParam == VK_ESCAPE) {
        Close();
        message.Result = 1;
        return;
    }
    TpgdCustomProgress::WndProc(message);
    if (message.Msg == WM_NCHITTEST && message.Result == HTCLIENT) message.Result = HTCAPTION;
}

namespace {

// The template password window.
class TpgdPasswordForm : public TForm {
public:
    explicit TpgdPasswordForm(TComponent* owner) : TForm(owner) {
        FCreateNew = true;
        SetCaption(ResText("5000"));
        SetBorderStyle(bsDialog);
        SetPosition(poScreenCenter);
        SetClientWidth(260);
        SetClientHeight(100);
        Captioned<TLabel>(this, this, "5001", 8, 12, 244, 16);
        PasswordE = Place<TEdit>(this, this, 8, 32, 244, 21);
        PasswordE->SetPasswordChar('*');
        TButton *ok, *cancel;
        AddOkCancel(this, 94, 66, ok, cancel);
    }
    TEdit* PasswordE;
};

}  // namespace

bool AskTemplatePassword(String& password) {
    std::unique_ptr<TpgdPasswordForm> form(new TpgdPasswordForm(Application));
    if (form->ShowModal() != mrOk) return false;
    password = form->PasswordE->Text();
    return true;
}

void StartProgressUnit() {
    ReportHooks().MakeProgress = [](TpgdReport*) -> TpgdCustomProgress* {
        auto* progress = new TpgdProgress(nullptr);
        progress->StartProgress(0, String(), true, false);
        return progress;
    };
    ReportHooks().AskPassword = &AskTemplatePassword;
}
