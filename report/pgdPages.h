// pgdPages.h - the children of a report: report pages (a sheet of paper with margins, columns, a
// background and the bands printed on it), dialog pages (a window the report shows before it is built)
// and data pages (holding the report's data components); and the subreport, a view that prints another
// report page inside its band. Paper sizes come from the printer when asked (TpgdPrinterPaper hook).
#pragma once

#include <functional>

#include "platform/ui/Forms.h"
#include "platform/ui/Printers.h"
#include "report/pgdViews.h"

class TpgdSubreport;
class TpgdDataSet;

enum TpgdDuplexMode { dmNone, dmVertical, dmHorizontal, dmSimplex };
HX_ENUM_INFO(TpgdDuplexMode, dmNone, dmVertical, dmHorizontal, dmSimplex)

// The current printer's paper; the printer list installs the answer, A4 portrait until then.
struct TpgdPrinterPaper {
    Integer PaperSize = 9;
    Extended PaperWidth = 210;
    Extended PaperHeight = 297;
    TPrinterOrientation Orientation = poPortrait;
};
std::function<TpgdPrinterPaper()>& CurrentPrinterPaper();

class TpgdPage : public TpgdComponent {
    HX_CLASS(TpgdPage, TpgdComponent)
public:
    explicit TpgdPage(TComponent* owner) : TpgdComponent(owner) {}
    static void Describe(TClassInfoBuilder& builder);
};

class TpgdReportPage : public TpgdPage {
    HX_CLASS(TpgdReportPage, TpgdPage)
public:
    explicit TpgdReportPage(TComponent* owner);
    ~TpgdReportPage() override;
    static void Describe(TClassInfoBuilder& builder);
    String GetKindCaption() const override;
    String BaseName() const override { return "Page"; }
    // The printable area's size, aligned children placed, bands stretched across it; then the paper size again.
    void ArrangeAlignedChildren() override;

    virtual void SetPaperHeight(Extended value);
    virtual void SetPaperWidth(Extended value);
    virtual void SetPaperSize(Integer value);
    // Margins 10 mm; paper size and orientation of the current printer.
    virtual void SetDefaultsFromPrinter();

    void UpdateDimensions();
    // The first child of the class (or a descendant), or null.
    TpgdComponent* FindBand(TClass bandClass) const;
    bool IsSubReport() const { return SubReport != nullptr; }
    // The background view: colour, frame and picture inside the margins.
    void PaintBackground(TCanvas* canvas, Extended scaleX, Extended scaleY, Extended offsetX, Extended offsetY);

    TPrinterOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TPrinterOrientation value);
    Extended PaperWidth() const { return FPaperWidth; }
    Extended PaperHeight() const { return FPaperHeight; }
    Integer PaperSize() const { return FPaperSize; }
    Extended LeftMargin() const { return FMargins[0]; }
    void SetLeftMargin(Extended value) { FMargins[0] = value; }
    Extended RightMargin() const { return FMargins[1]; }
    void SetRightMargin(Extended value) { FMargins[1] = value; }
    Extended TopMargin() const { return FMargins[2]; }
    void SetTopMargin(Extended value) { FMargins[2] = value; }
    Extended BottomMargin() const { return FMargins[3]; }
    void SetBottomMargin(Extended value) { FMargins[3] = value; }
    bool MirrorMargins() const { return FMirrorMargins; }
    void SetMirrorMargins(bool value) { FMirrorMargins = value; }
    Integer Columns() const { return FColumns; }
    // Equal columns across the printable width, their positions as texts.
    void SetColumns(Integer value);
    Extended ColumnWidth() const { return FColumnWidth; }
    void SetColumnWidth(Extended value) { FColumnWidth = value; }
    TStrings* ColumnPositions() const { return FColumnPositions; }
    void SetColumnPositions(TStrings* value) { FColumnPositions->Assign(value); }
    Integer Bin() const { return FBin; }
    void SetBin(Integer value) { FBin = value; }
    Integer BinOtherPages() const { return FBinOtherPages; }
    void SetBinOtherPages(Integer value) { FBinOtherPages = value; }
    TPicture* BackPicture() const { return FBackground->Picture(); }
    void SetBackPicture(TPicture* value) { FBackground->SetPicture(value); }
    TColor Color() const { return FBackground->Color(); }
    void SetColor(TColor value) { FBackground->SetColor(value); }
    TpgdDataSet* DataSet() const { return FDataSet; }
    void SetDataSet(TpgdDataSet* value);
    String DataSetName() const;
    void SetDataSetName(const String& value);
    TpgdDuplexMode Duplex() const { return FDuplex; }
    void SetDuplex(TpgdDuplexMode value) { FDuplex = value; }
    TpgdFrame* Frame() const { return FBackground->Frame(); }
    void SetFrame(TpgdFrame* value) { FBackground->SetFrame(value); }
    bool EndlessHeight() const { return FEndlessHeight; }
    void SetEndlessHeight(bool value) { FEndlessHeight = value; }
    bool EndlessWidth() const { return FEndlessWidth; }
    void SetEndlessWidth(bool value) { FEndlessWidth = value; }
    bool LargeDesignHeight() const { return FLargeDesignHeight; }
    void SetLargeDesignHeight(bool value) { FLargeDesignHeight = value; }
    const String& OutlineText() const { return FOutlineText; }
    void SetOutlineText(const String& value) { FOutlineText = value; }
    bool PrintIfEmpty() const { return FPrintIfEmpty; }
    void SetPrintIfEmpty(bool value) { FPrintIfEmpty = value; }
    bool PrintOnPreviousPage() const { return FPrintOnPreviousPage; }
    void SetPrintOnPreviousPage(bool value) { FPrintOnPreviousPage = value; }
    bool ResetPageNumbers() const { return FResetPageNumbers; }
    void SetResetPageNumbers(bool value) { FResetPageNumbers = value; }
    bool TitleBeforeHeader() const { return FTitleBeforeHeader; }
    void SetTitleBeforeHeader(bool value) { FTitleBeforeHeader = value; }
    TStrings* HGuides() const { return FHGuides; }
    void SetHGuides(TStrings* value) { FHGuides->Assign(value); }
    TStrings* VGuides() const { return FVGuides; }
    void SetVGuides(TStrings* value) { FVGuides->Assign(value); }
    const String& OnAfterPrint() const { return FOnAfterPrint; }
    void SetOnAfterPrint(const String& value) { FOnAfterPrint = value; }
    const String& OnBeforePrint() const { return FOnBeforePrint; }
    void SetOnBeforePrint(const String& value) { FOnBeforePrint = value; }
    const String& OnManualBuild() const { return FOnManualBuild; }
    void SetOnManualBuild(const String& value) { FOnManualBuild = value; }

    TpgdPictureView* Background() const { return FBackground; }
    TpgdSubreport* SubReport = nullptr;  // the subreport that shows this page
    TList* HorizontalDataBands() const { return FHorizontalDataBands; }
    TList* VerticalDataBands() const { return FVerticalDataBands; }

protected:
    void Notification(TComponent* component, TOperation operation) override;
    // The paper size in millimetres set directly, the paper size code kept.
    void StorePaper(Extended width, Extended height);

private:
    bool IsBackPictureStored() const;

    TpgdPictureView* FBackground;
    TPrinterOrientation FOrientation = poPortrait;
    Extended FPaperWidth = 0, FPaperHeight = 0;
    Integer FPaperSize = 0;
    Extended FMargins[4] = {0, 0, 0, 0};  // left, right, top, bottom
    bool FMirrorMargins = false;
    Integer FColumns = 0;
    Extended FColumnWidth = 0;
    TStringList* FColumnPositions;
    Integer FBin = 7, FBinOtherPages = 7;
    TpgdDataSet* FDataSet = nullptr;
    String FDataSetName;
    TpgdDuplexMode FDuplex = dmNone;
    bool FEndlessHeight = false, FEndlessWidth = false, FLargeDesignHeight = false;
    String FOutlineText;
    bool FPrintIfEmpty = true, FPrintOnPreviousPage = false, FResetPageNumbers = false, FTitleBeforeHeader = true;
    TStringList* FHGuides;
    TStringList* FVGuides;
    String FOnAfterPrint, FOnBeforePrint, FOnManualBuild;
    TList* FHorizontalDataBands;
    TList* FVerticalDataBands;
};

// The empty run-time form on which a dialog page shows its controls; the user cannot close it through
// its frame unless the page's close-query procedure allows it.
class TpgdDialogForm : public TForm {
    HX_CLASS(TpgdDialogForm, TForm)
public:
    // A page whose Tag is 318 asks for thread-safe operation; the form itself has no owner.
    explicit TpgdDialogForm(TComponent* page);
    TNotifyEvent OnModify;
    bool ThreadSafe = false;

private:
    void FormCloseQuery(TObject* sender, bool& canClose) { canClose = false; }
};

class TpgdDialogPage : public TpgdPage {
    HX_CLASS(TpgdDialogPage, TpgdPage)
public:
    explicit TpgdDialogPage(TComponent* owner);
    ~TpgdDialogPage() override;
    static void Describe(TClassInfoBuilder& builder);
    String GetKindCaption() const override;
    void SetLeft(Extended value) override;
    void SetTop(Extended value) override;
    void SetWidth(Extended value) override;
    void SetHeight(Extended value) override;
    void ApplyFontToChildren() override;

    // Hooks the form's events to the page's script procedures, shows it modally and answers its modal result.
    Integer ShowModal();
    Integer ModalResult() const { return FForm->ModalResult(); }
    void SetModalResult(Integer value) { FForm->SetModalResult(value); }
    TpgdDialogForm* Form() const { return FForm; }

    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle value) { FBorderStyle = value; }
    const String& Caption() const { return FCaption; }
    void SetCaption(const String& value);
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition value) { FPosition = value; }
    TWindowState WindowState() const { return FWindowState; }
    void SetWindowState(TWindowState value) { FWindowState = value; }

    // Script procedure names of the form's events.
    String OnActivate, OnClick, OnCloseQuery, OnDeactivate, OnHide, OnKeyDown, OnKeyPress, OnKeyUp, OnShow, OnResize;

private:
    void HookEvents();
    void RunNotify(const String& procedure);
    void FormActivate(TObject* sender);
    void FormClick(TObject* sender);
    void FormCloseQuery(TObject* sender, bool& canClose);
    void FormDeactivate(TObject* sender);
    void FormHide(TObject* sender);
    void FormKeyDown(TObject* sender, Word& key, TShiftState shift);
    void FormKeyPress(TObject* sender, char& key);
    void FormKeyUp(TObject* sender, Word& key, TShiftState shift);
    void FormShow(TObject* sender);
    void FormResize(TObject* sender);
    void FormModify(TObject* sender);

    TpgdDialogForm* FForm;
    TFormBorderStyle FBorderStyle = bsSizeable;
    String FCaption;
    TColor FColor = clBtnFace;
    TPosition FPosition = poScreenCenter;
    TWindowState FWindowState = wsNormal;
};

class TpgdDataPage : public TpgdPage {
    HX_CLASS(TpgdDataPage, TpgdPage)
public:
    explicit TpgdDataPage(TComponent* owner);
    static void Describe(TClassInfoBuilder& builder);
    String GetKindCaption() const override;
};

class TpgdSubreport : public TpgdView {
    HX_CLASS(TpgdSubreport, TpgdView)
public:
    explicit TpgdSubreport(TComponent* owner);
    ~TpgdSubreport() override;
    static void Describe(TClassInfoBuilder& builder);
    String GetKindCaption() const override;
    void Draw(TCanvas* canvas, Extended scaleX, Extended scaleY, Extended offsetX, Extended offsetY) override;

    TpgdReportPage* Page() const { return FPage; }
    void SetPage(TpgdReportPage* value);
    bool PrintOnParent() const { return FPrintOnParent; }
    void SetPrintOnParent(bool value) { FPrintOnParent = value; }

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    TpgdReportPage* FPage = nullptr;
    bool FPrintOnParent = false;
};
