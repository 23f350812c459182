// uClearDataForm.h - TfrmClearData, the dialog that deletes the saved test records whose date lies in a
// range the operator picks (both ends included). The statement is the table object's.
#pragma once

#include "app/uDialogForm.h"
#include "platform/ui/DateTimeControls.h"
#include "platform/ui/Label.h"

class TfrmMain;

class TfrmClearData : public TfrmDialog {
    HX_CLASS(TfrmClearData, TfrmDialog)
public:
    explicit TfrmClearData(TComponent* owner) : TfrmDialog(owner) {}
    static void Describe(TClassInfoBuilder& builder);

    TPanel* pnlDates = nullptr;
    TLabel* lblBegin = nullptr;
    TLabel* lblEnd = nullptr;
    TDateTimePicker* dtpBegin = nullptr;
    TDateTimePicker* dtpEnd = nullptr;

    void FormCreate(TObject* sender);
    void btnOKClick(TObject* sender);
};

// Shows a clear-records dialog owned by the main window and frees it when it closes.
void ShowClearDataWindow(TfrmMain* owner);
