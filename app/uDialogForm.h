// uDialogForm.h - TfrmDialog, the base of the record windows that are dialogs: a bottom panel with OK,
// Cancel and Close buttons, ShowDialog, which shows the window as an OK/Cancel dialog, and a style
// repository of five styles that the windows may give their editor controls.
#pragma once

#include "editors/kvStyles.h"
#include "platform/ui/ButtonControls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ExtCtrls.h"

class TfrmDialog : public TForm {
    HX_CLASS(TfrmDialog, TForm)
public:
    explicit TfrmDialog(TComponent* owner) : TForm(owner) {}
    static void Describe(TClassInfoBuilder& builder);

    TkvStyleRepository* kvstlMain = nullptr;
    TPanel* pnlBottom = nullptr;
    TButton* btnOK = nullptr;
    TButton* btnCancel = nullptr;
    TButton* btnClose = nullptr;

    void FormCreate(TObject* sender);
    void FormShow(TObject* sender);
    void btnCloseClick(TObject* sender);

    // Shows Cancel and OK at the right edge, hides Close, and shows the window modally.
    void ShowDialog();
    virtual void InitHook() {}
    // Called when the window shows; descendants fill it in.
    virtual void ShowHook() {}
    virtual void SetDialogValue(Integer value) { FDialogValue = value; }

private:
    Integer FCreateValue = 0;
    Integer FDialogValue = 0;
};
