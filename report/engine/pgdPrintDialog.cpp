// pgdPrintDialog.cpp - the print dialog.
#include "report/engine/pgdPrintDialog.h"

#include <memory>

#include "platform/rtl/FileUtils.h"
#include "platform/rtl/NumberParse.h"
#include "platform/ui/Application.h"
#include "report/engine/pgdDialogKit.h"
#include "report/engine/pgdPreviewPages.h"
#include "report/engine/pgdPrinter.h"
#include "report/pgdChm.h"
#include "report/pgdReport.h"

HX_CLASS_IMPL(TpgdPrintDialog)

using namespace pgdDialogKit;

namespace {

TComboBox* List(TComponent* owner, TWinControl* parent, Integer left, Integer top, Integer width,
                std::initializer_list<const char*> keys) {
    auto* list = Place<TComboBox>(owner, parent, left, top, width, 21);
    list->SetStyle(csDropDownList);
    for (const char* key : keys) list->Items()->Add(ResText(key));
    if (keys.size() > 0) list->SetItemIndex(0);
    return list;
}

}  // namespace

TpgdPrintDialog::TpgdPrintDialog(TComponent* owner) : TForm(owner) {
    FCreateNew = true;
    SetCaption(ResText("200"));
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);
    SetClientWidth(470);
    SetClientHeight(350);
    TGroupBox* printer = Captioned<TGroupBox>(this, this, "201", 8, 4, 454, 84);
    Captioned<TLabel>(this, printer, "212", 8, 22, 50, 16);
    PrintersCB = Place<TComboBox>(this, printer, 64, 18, 290, 21);
    PrintersCB->SetStyle(csDropDownList);
    PrintersCB->OnChange = TNotifyEvent::Of<&TpgdPrintDialog::PrintersCBClick>(this);
    PropButton = Captioned<TButton>(this, printer, "209", 362, 16, 84, 25);
    PropButton->OnClick = TNotifyEvent::Of<&TpgdPrintDialog::PropButtonClick>(this);
    Captioned<TLabel>(this, printer, "208", 8, 52, 50, 16);
    WhereL1 = Place<TLabel>(this, printer, 64, 52, 200, 16);
    FileCB = Captioned<TCheckBox>(this, printer, "210", 290, 50, 156, 18);
    TGroupBox* pages = Captioned<TGroupBox>(this, this, "202", 8, 94, 250, 120);
    AllRB = Captioned<TRadioButton>(this, pages, "3", 8, 20, 120, 18);
    AllRB->SetChecked(true);
    CurPageRB = Captioned<TRadioButton>(this, pages, "4", 8, 42, 120, 18);
    PageNumbersRB = Captioned<TRadioButton>(this, pages, "5", 8, 64, 60, 18);
    PageNumbersE = Place<TEdit>(this, pages, 72, 62, 170, 21);
    PageNumbersE->OnEnter = TNotifyEvent::Of<&TpgdPrintDialog::PageNumbersEEnter>(this);
    Captioned<TLabel>(this, pages, "9", 8, 90, 234, 26)->SetWordWrap(true);
    TGroupBox* copies = Captioned<TGroupBox>(this, this, "205", 266, 94, 196, 120);
    Captioned<TLabel>(this, copies, "203", 8, 24, 50, 16);
    CopiesE = Place<TEdit>(this, copies, 64, 20, 50, 21);
    CopiesE->SetText("1");
    UpDown1 = Place<TUpDown>(this, copies, 114, 20, 16, 21);
    UpDown1->SetMin(1);
    UpDown1->SetAssociate(CopiesE);
    CollateCB = Captioned<TCheckBox>(this, copies, "204", 8, 56, 180, 18);
    CollateCB->SetChecked(true);
    TGroupBox* mode = Captioned<TGroupBox>(this, this, "213", 8, 220, 250, 90);
    PrintModeCB = List(this, mode, 8, 20, 234, {"pmDefault", "pmSplit", "pmJoin", "pmScale"});
    PrintModeCB->OnChange = TNotifyEvent::Of<&TpgdPrintDialog::PrintModeCBClick>(this);
    Captioned<TLabel>(this, mode, "214", 8, 54, 90, 16);
    PagSizeCB = List(this, mode, 100, 50, 142, {});
    TGroupBox* other = Captioned<TGroupBox>(this, this, "207", 266, 220, 196, 90);
    PrintPagesCB = List(this, other, 60, 14, 128, {"ppAll", "ppOdd", "ppEven"});
    OrderCB = List(this, other, 60, 38, 128, {"poDirect", "poReverse"});
    DuplexCB = List(this, other, 60, 62, 128, {"dupDefault", "dupVert", "dupHorz", "dupSimpl"});
    Captioned<TLabel>(this, other, "206", 8, 18, 50, 16);
    Captioned<TLabel>(this, other, "211", 8, 42, 50, 16);
    Captioned<TLabel>(this, other, "216", 8, 66, 50, 16);
    AddOkCancel(this, 304, 318, OkB, CancelB);
    FileDlg = new TSaveDialog(this);
    FileDlg->SetFilter("Printer files (*.prn)|*.prn");
    FileDlg->SetTitle("Print To File");
    TpgdPrinters* printers = GetPrinters();
    PrintersCB->Items()->Assign(printers->Printers());
    PrintersCB->SetItemIndex(printers->PrinterIndex());
    PrintersCBClick(nullptr);
    FPrinterIndexAtOpening = printers->PrinterIndex();
}

Integer TpgdPrintDialog::SheetIndex(Integer code) const {
    TpgdCustomPrinter* printer = GetPrinters()->GetCurrentPrinter();
    const Integer at = printer->PaperIndexOf(code);
    if (at < 0) return 0;
    return at + 1 - (printer->PaperIndexOf(256) < at ? 1 : 0);
}

void TpgdPrintDialog::PrintersCBClick(TObject*) {
    TpgdPrinters* printers = GetPrinters();
    Integer code = -1;
    if (PagSizeCB->ItemIndex() > 0) code = printers->GetCurrentPrinter()->PaperCodeOfName(PagSizeCB->Text());
    printers->SetPrinterIndex(PrintersCB->ItemIndex());
    TpgdCustomPrinter* printer = printers->GetCurrentPrinter();
    WhereL1->SetCaption(printer->Port());
    PagSizeCB->Items()->Assign(printer->Papers());
    const Integer custom = printer->PaperIndexOf(256);
    if (custom >= 0) PagSizeCB->Items()->Delete(custom);
    PagSizeCB->Items()->Insert(0, ResText("pgDefault"));
    PagSizeCB->SetItemIndex(code == -1 || printer->PaperIndexOf(code) < 0 ? 0 : SheetIndex(code));
}

void TpgdPrintDialog::PrintModeCBClick(TObject*) {
    if (PrintModeCB->ItemIndex() == 0) {
        PagSizeCB->SetItemIndex(0);
        PagSizeCB->SetEnabled(false);
        return;
    }
    PagSizeCB->SetEnabled(true);
    if (PagSizeCB->ItemIndex() == 0) PagSizeCB->SetItemIndex(GetPrinters()->GetCurrentPrinter()->PaperIndexOf(9));
}

void TpgdPrintDialog::PropButtonClick(TObject*) { GetPrinters()->GetCurrentPrinter()->ShowPropertiesDialog(); }

void TpgdPrintDialog::PageNumbersEEnter(TObject*) { PageNumbersRB->SetChecked(true); }

void TpgdPrintDialog::DoShow() {
    TForm::DoShow();
    if (!Report) return;
    TpgdPrintOptions* options = Report->PrintOptions();
    UpDown1->SetPosition(SmallInt(options->Copies()));
    CopiesE->SetText(IntToStr(options->Copies()));
    CollateCB->SetChecked(options->Collate());
    PageNumbersE->SetText(options->PageNumbers());
    if (!options->PageNumbers().empty()) PageNumbersRB->SetChecked(true);
    PrintPagesCB->SetItemIndex(Integer(options->PrintPages()));
    OrderCB->SetItemIndex(options->Reverse() ? 1 : 0);
    PrintModeCB->SetItemIndex(Integer(options->PrintMode()));
    PrintModeCBClick(nullptr);
    if (options->PrintMode() != pmDefault) PagSizeCB->SetItemIndex(SheetIndex(options->PrintOnSheet()));
}

void TpgdPrintDialog::DoHide() {
    TpgdPrinters* printers = GetPrinters();
    if (ModalResult() == mrOk) {
        TpgdCustomPrinter* printer = printers->GetCurrentPrinter();
        printer->FileName.clear();
        if (FileCB->Checked()) {
            if (FileDlg->Execute())
                printer->FileName = ChangeFileExt(FileDlg->FileName(), ".prn");
            else
                SetModalResult(mrCancel);
        }
    } else {
        printers->SetPrinterIndex(FPrinterIndexAtOpening);
    }
    if (ModalResult() == mrOk && Report) {
        TpgdPrintOptions* options = Report->PrintOptions();
        auto* store = dynamic_cast<TpgdPreviewPages*>(Report->PreviewPages());
        options->SetCopies(StrToInt(CopiesE->Text()));
        options->SetCollate(CollateCB->Checked());
        options->SetPageNumbers(AllRB->Checked()       ? String()
                                : CurPageRB->Checked() ? IntToStr(store ? store->PreviewCurrentPage : 1)
                                                       : PageNumbersE->Text());
        options->SetPrintPages(TpgdPrintPages(PrintPagesCB->ItemIndex()));
        DuplexMode = DuplexCB->ItemIndex();
        options->SetReverse(OrderCB->ItemIndex() == 1);
        options->SetPrintMode(TpgdPrintMode(PrintModeCB->ItemIndex()));
        options->SetPrintOnSheet(printers->GetCurrentPrinter()->PaperCodeOfName(PagSizeCB->Text()));
    }
    TForm::DoHide();
}

void TpgdPrintDialog::KeyDown(Word& key, TShiftState shift) {
    TForm::KeyDown(key, shift);
    if (key == VK_F1) ShowHelp(this);
}

void StartPrintDialogUnit() {
    PrintDialog() = [](TpgdReport* report, Integer& duplex) {
        std::unique_ptr<TpgdPrintDialog> dialog(new TpgdPrintDialog(Application));
        dialog->Report = report;
        dialog->DuplexMode = 0;
        if (dialog->ShowModal() != mrOk) return false;
        duplex = dialog->DuplexMode;
        return true;
    };
}
