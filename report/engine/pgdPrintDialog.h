// pgdPrintDialog.h - the print dialog: printer, page range, copies and collation, print mode with the sheet
// for it, odd or even pages, order and duplex. It reads its choices from the report's print options and
// writes them back on OK; the printer choice acts on the printer list at once and is put back on cancel.
#pragma once

#include "platform/ui/ButtonControls.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ImgList.h"
#include "platform/ui/Label.h"
#include "platform/ui/RangeControls.h"

class TpgdReport;

class TpgdPrintDialog : public TForm {
    HX_CLASS(TpgdPrintDialog, TForm)
public:
    explicit TpgdPrintDialog(TComponent* owner);

    TpgdReport* Report = nullptr;
    Integer DuplexMode = 0;

    TComboBox *PrintersCB, *PrintModeCB, *PagSizeCB, *PrintPagesCB, *OrderCB, *DuplexCB;
    TButton *PropButton, *OkB, *CancelB;
    TLabel* WhereL1;
    TCheckBox *FileCB, *CollateCB;
    TRadioButton *AllRB, *CurPageRB, *PageNumbersRB;
    TEdit *PageNumbersE, *CopiesE;
    TUpDown* UpDown1;
    TSaveDialog* FileDlg;
    TImageList* PrintModeIL;  // a picture per print mode, in the order of the mode list

    void PrintersCBClick(TObject* sender);
    void PrintModeCBClick(TObject* sender);
    void PrintModeCBDrawItem(TWinControl* control, Integer index, RECT rect, TOwnerDrawState state);
    void PropButtonClick(TObject* sender);
    void PageNumbersEEnter(TObject* sender);

protected:
    void DoShow() override;
    void DoHide() override;
    void KeyDown(Word& key, TShiftState shift) override;

private:
    // The sheet list's index of a paper code: after "Default" and without the custom entry.
    Integer SheetIndex(Integer code) const;
    Integer FPrinterIndexAtOpening = 0;
};

// Installs the dialog behind the printing of prepared pages.
void StartPrintDialogUnit();
