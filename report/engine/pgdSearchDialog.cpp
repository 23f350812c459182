// pgdSearchDialog.cpp - the find-text window.
#include "report/engine/pgdSearchDialog.h"

#include "report/engine/pgdDialogKit.h"
#include "report/pgdChm.h"

HX_CLASS_IMPL(TpgdSearchDialog)

using namespace pgdDialogKit;

String& LastSearchText() {
    static String text;
    return text;
}

TpgdSearchDialog::TpgdSearchDialog(TComponent* owner) : TForm(owner) {
    FCreateNew = true;
    SetCaption(ResText("300"));
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);
    SetClientWidth(300);
    SetClientHeight(150);
    Captioned<TLabel>(this, this, "301", 8, 12, 284, 16);
    TextE = Place<TEdit>(this, this, 8, 30, 284, 21);
    TGroupBox* options = Captioned<TGroupBox>(this, this, "302", 8, 58, 284, 50);
    TopCB = Captioned<TCheckBox>(this, options, "304", 8, 20, 130, 18);
    CaseCB = Captioned<TCheckBox>(this, options, "305", 144, 20, 130, 18);
    AddOkCancel(this, 134, 116, OkB, CancelB);
}

void TpgdSearchDialog::DoShow() {
    TForm::DoShow();
    TextE->SetText(LastSearchText());
    SetActiveControl(TextE);
    TextE->SelectAll();
}

void TpgdSearchDialog::DoHide() {
    if (ModalResult() == mrOk) LastSearchText() = TextE->Text();
    TForm::DoHide();
}

void TpgdSearchDialog::KeyDown(Word& key, TShiftState shift) {
    TForm::KeyDown(key, shift);
    if (key == VK_F1) ShowHelp(this);
}
