// pgdPrintDialog.cpp - the print dialog.
#include "report/engine/pgdPrintDialog.h"

#include <memory>

#include "platform/rtl/FileUtils.h"
#include "platform/rtl/NumberParse.h"
#include "platform/ui/Application.h"
#include "platform/ui/Bitmap.h"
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

// The print modes' pictures, 68 x 32: the report's pages on the left, an arrow, the printed sheets on the
// right. A sheet is white with a black edge; a page's print is grey.
constexpr Integer kModeWidth = 68, kModeHeight = 32;

void Sheet(TCanvas* canvas, Integer left, Integer top, Integer width, Integer height) {
    canvas->Pen()->SetColor(clBlack);
    canvas->Brush()->SetColor(clWhite);
    canvas->Rectangle(left, top, left + width, top + height);
}

void Print(TCanvas* canvas, Integer left, Integer top, Integer width, Integer height) {
    canvas->Brush()->SetColor(clGray);
    canvas->FillRect(TRect{left, top, left + width, top + height});
}

void ModePicture(TCanvas* canvas, TpgdPrintMode mode) {
    canvas->Brush()->SetColor(clFuchsia);
    canvas->FillRect(TRect{0, 0, kModeWidth, kModeHeight});
    canvas->Pen()->SetColor(clNavy);
    canvas->MoveTo(29, 16);
    canvas->LineTo(38, 16);
    canvas->LineTo(35, 13);
    canvas->MoveTo(38, 16);
    canvas->LineTo(35, 19);
    switch (mode) {
        case pmDefault:  // one page on one sheet
            Sheet(canvas, 8, 6, 15, 20);
            Print(canvas, 10, 8, 11, 16);
            Sheet(canvas, 46, 6, 15, 20);
            Print(canvas, 48, 8, 11, 16);
            break;
        case pmSplit:  // a big page over two sheets
            Sheet(canvas, 4, 1, 22, 30);
            Print(canvas, 6, 3, 18, 26);
            Sheet(canvas, 41, 6, 12, 20);
            Print(canvas, 43, 8, 10, 16);
            Sheet(canvas, 54, 6, 12, 20);
            Print(canvas, 54, 8, 10, 16);
            break;
        case pmJoin:  // two small pages on one sheet
            Sheet(canvas, 3, 10, 11, 14);
            Print(canvas, 5, 12, 7, 10);
            Sheet(canvas, 15, 10, 11, 14);
            Print(canvas, 17, 12, 7, 10);
            Sheet(canvas, 46, 6, 15, 20);
            Print(canvas, 48, 8, 11, 7);
            Print(canvas, 48, 17, 11, 7);
            break;
        case pmScale:  // a big page shrunk onto one sheet
            Sheet(canvas, 4, 1, 22, 30);
            Print(canvas, 6, 3, 18, 26);
            Sheet(canvas, 46, 6, 15, 20);
            Print(canvas, 48, 8, 11, 16);
            break;
    }
}

void AddModePictures(TImageList* list) {
    list->SetWidth(kModeWidth);
    list->SetHeight(kModeHeight);
    for (TpgdPrintMode mode : {pmDefault, pmSplit, pmJoin, pmScale}) {
        TBitmap picture;
        picture.SetWidth(kModeWidth);
        picture.SetHeight(kModeHeight);
        ModePicture(picture.Canvas(), mode);
        list->AddMasked(&picture, clFuchsia);
    }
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
    // Sized once it wraps its text: an auto-sized label measures at the width it has when either changes, so
    // it grew to one line the group cut, or shrank to a blank's width before its text came.
    auto* pageListHint = Place<TLabel>(this, pages, 8, 90, 234, 26);
    pageListHint->SetAutoSize(false);
    pageListHint->SetWordWrap(true);
    pageListHint->SetCaption(ResText("9"));
    pageListHint->SetAutoSize(true);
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
    PrintModeCB = List(this, mode, 8, 16, 234, {"pmDefault", "pmSplit", "pmJoin", "pmScale"});
    PrintModeCB->SetStyle(csOwnerDrawFixed);
    PrintModeCB->SetItemHeight(34);
    PrintModeCB->OnChange = TNotifyEvent::Of<&TpgdPrintDialog::PrintModeCBClick>(this);
    PrintModeCB->OnDrawItem = TDrawItemEvent::Of<&TpgdPrintDialog::PrintModeCBDrawItem>(this);
    PrintModeIL = new TImageList(this);
    AddModePictures(PrintModeIL);
    Captioned<TLabel>(this, mode, "214", 8, 62, 90, 16);
    PagSizeCB = List(this, mode, 100, 58, 142, {});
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

void TpgdPrintDialog::PrintModeCBDrawItem(TWinControl*, Integer index, RECT rect, TOwnerDrawState) {
    TCanvas* canvas = PrintModeCB->Canvas();
    canvas->FillRect(rect);
    if (index < 0 || index >= PrintModeCB->Items()->Count()) return;
    PrintModeIL->Draw(canvas, rect.left + 2, rect.top + 1, index);
    canvas->TextOut(rect.left + 74, rect.top + 10, PrintModeCB->Items()->Get(index));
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
