// uDialogForm.cpp - the dialog base: its buttons and its modal show.
#include "app/uDialogForm.h"

HX_COMPONENT_IMPL(TfrmDialog)

void TfrmDialog::Describe(TClassInfoBuilder& b) {
    b.Field("kvstlMain", &TfrmDialog::kvstlMain);
    b.Field("pnlBottom", &TfrmDialog::pnlBottom);
    b.Field("btnOK", &TfrmDialog::btnOK);
    b.Field("btnCancel", &TfrmDialog::btnCancel);
    b.Field("btnClose", &TfrmDialog::btnClose);
    b.Method<&TfrmDialog::FormCreate>("FormCreate");
    b.Method<&TfrmDialog::FormShow>("FormShow");
    b.Method<&TfrmDialog::btnCloseClick>("btnCloseClick");
}

void TfrmDialog::FormCreate(TObject*) { FCreateValue = 0; }

void TfrmDialog::FormShow(TObject*) { ShowHook(); }

void TfrmDialog::btnCloseClick(TObject*) { Close(); }

void TfrmDialog::ShowDialog() {
    btnCancel->Show();
    btnOK->Show();
    btnClose->Hide();
    btnCancel->SetLeft(Width() - btnCancel->Width() - 12);
    btnOK->SetLeft(btnCancel->Left() - 75 - 12);
    ShowModal();
}
