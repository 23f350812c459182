// pgdProgress.h - the progress window of a report run, printing or export: a message, an optional bar and a
// cancel button; it disables the window that was active while it exists, and can be dragged anywhere. Every
// way of closing it (the cancel button, Escape, Alt+F4, a close sent to it, the window menu's Close) asks the
// work to stop, as the cancel button does.
#pragma once

#include "platform/ui/ButtonControls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Label.h"
#include "platform/ui/RangeControls.h"
#include "report/pgdAbstract.h"

class TpgdProgress : public TpgdCustomProgress {
    HX_CLASS(TpgdProgress, TpgdCustomProgress)
public:
    explicit TpgdProgress(TComponent* owner);
    ~TpgdProgress() override;

    void StartProgress(Integer max, const String& message, bool showCancel, bool showBar);
    void SetMessage(const String& text) override;
    void SetPosition(Integer value);
    void SetTerminated(bool value);
    void SetShowBar(bool value);
    bool Terminated() const { return FTerminated; }
    bool Cancelled() const override { return FTerminated; }
    void CancelBClick(TObject* sender);

    TPanel* Panel1;
    TLabel* LMessage;
    TProgressBar* Bar;
    TButton* CancelB;

protected:
    void DoHide() override;
    void DoClose(TCloseAction& action) override;
    void WndProc(TMessage& message) override;

private:
    void EnableActiveForm();
    TCustomForm* FActiveForm = nullptr;
    bool FTerminated = false;
    Integer FPosition = 0;
    String FMessage;
    bool FShowBar = false;
};

// The password window: true with the typed text when closed with OK.
bool AskTemplatePassword(String& password);
// Installs the progress and password windows behind the report's hooks.
void StartProgressUnit();
