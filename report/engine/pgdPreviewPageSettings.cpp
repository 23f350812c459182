// pgdPreviewPageSettings.cpp - the page settings window.
#include "report/engine/pgdPreviewPageSettings.h"

#include <memory>

#include "platform/rtl/IniFiles.h"
#include "report/engine/pgdDialogKit.h"
#include "report/engine/pgdPrinter.h"
#include "report/pgdChm.h"
#include "report/pgdPages.h"
#include "report/pgdReport.h"
#include "report/pgdUtils.h"

HX_CLASS_IMPL(TpgdPageSettingsForm)

using namespace pgdDialogKit;

Extended MillimetresToUnit(Extended value, Integer unit) {
    if (unit == 1) return value / 25.4L;
    return unit == 0 || unit == 2 || unit == 3 ? value / 10 : 0;
}

Extended UnitToMillimetres(Extended value, Integer unit) {
    if (unit == 1) return value * 25.4L;
    return unit == 0 || unit == 2 || unit == 3 ? value * 10 : 0;
}

const char* UnitLabelKey(Integer unit) {
    if (unit == 1) return "uInch";
    return unit == 0 || unit == 2 || unit == 3 ? "uCm" : nullptr;
}

TpgdPageSettingsForm::TpgdPageSettingsForm(TComponent* owner) : TForm(owner) {
    FCreateNew = true;
    SetCaption(ResText("400"));
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);
    SetClientWidth(420);
    SetClientHeight(300);
    TGroupBox* size = Captioned<TGroupBox>(this, this, "403", 8, 8, 200, 120);
    SizeCB = Place<TComboBox>(this, size, 8, 20, 184, 21);
    SizeCB->SetStyle(csDropDownList);
    SizeCB->OnChange = TNotifyEvent::Of<&TpgdPageSettingsForm::SizeCBClick>(this);
    Captioned<TLabel>(this, size, "401", 8, 54, 60, 16);
    WidthE = Place<TEdit>(this, size, 72, 50, 80, 21);
    Captioned<TLabel>(this, size, "402", 8, 84, 60, 16);
    HeightE = Place<TEdit>(this, size, 72, 80, 80, 21);
    for (TEdit* edit : {WidthE, HeightE}) edit->OnChange = TNotifyEvent::Of<&TpgdPageSettingsForm::WidthEChange>(this);
    UnitLabels[0] = Place<TLabel>(this, size, 158, 54, 30, 16);
    UnitLabels[1] = Place<TLabel>(this, size, 158, 84, 30, 16);
    TGroupBox* orientation = Captioned<TGroupBox>(this, this, "404", 216, 8, 196, 120);
    PortraitRB = Captioned<TRadioButton>(this, orientation, "410", 8, 24, 120, 18);
    LandscapeRB = Captioned<TRadioButton>(this, orientation, "411", 8, 54, 120, 18);
    PortraitRB->SetChecked(true);
    for (TRadioButton* button : {PortraitRB, LandscapeRB})
        button->OnClick = TNotifyEvent::Of<&TpgdPageSettingsForm::PortraitRBClick>(this);
    TGroupBox* margins = Captioned<TGroupBox>(this, this, "409", 8, 136, 200, 120);
    const char* keys[] = {"405", "406", "407", "408"};
    TEdit** edits[] = {&MarginLeftE, &MarginTopE, &MarginRightE, &MarginBottomE};
    for (Integer i = 0; i < 4; ++i) {
        Captioned<TLabel>(this, margins, keys[i], 8, 22 + 24 * i, 40, 16);
        *edits[i] = Place<TEdit>(this, margins, 72, 18 + 24 * i, 80, 21);
        UnitLabels[2 + i] = Place<TLabel>(this, margins, 158, 22 + 24 * i, 30, 16);
    }
    TGroupBox* other = Captioned<TGroupBox>(this, this, "412", 216, 136, 196, 120);
    ApplyToCurRB = Captioned<TRadioButton>(this, other, "413", 8, 24, 180, 18);
    ApplyToAllRB = Captioned<TRadioButton>(this, other, "414", 8, 54, 180, 18);
    ApplyToCurRB->SetChecked(true);
    AddOkCancel(this, 254, 266, OKB, CancelB);
}

String TpgdPageSettingsForm::Shown(Extended millimetres) const { return FloatToShortStr(MillimetresToUnit(millimetres, Unit)); }

Extended TpgdPageSettingsForm::Read(TEdit* edit) const { return UnitToMillimetres(StrToFloatDef(edit->Text()), Unit); }

void TpgdPageSettingsForm::DoShow() {
    TForm::DoShow();
    FUpdating = true;
    if (Report) {
        std::unique_ptr<TCustomIniFile> ini(Report->GetIniFile());
        Unit = ini->ReadInteger("Form.TpgdDesignerForm", "Units", 0);
    }
    const char* key = UnitLabelKey(Unit);
    for (TLabel* label : UnitLabels) label->SetCaption(key ? ResText(key) : String());
    TpgdCustomPrinter* printer = GetPrinters()->GetCurrentPrinter();
    SizeCB->Items()->Assign(printer->Papers());
    if (Page) {
        const Integer index = printer->PaperIndexOf(Page->PaperSize());
        SizeCB->SetItemIndex(index >= 0 ? index : printer->PaperIndexOf(256));
        WidthE->SetText(Shown(Page->PaperWidth()));
        HeightE->SetText(Shown(Page->PaperHeight()));
        (Page->Orientation() == poPortrait ? PortraitRB : LandscapeRB)->SetChecked(true);
        FShownOrientation = Page->Orientation();
        MarginLeftE->SetText(Shown(Page->LeftMargin()));
        MarginRightE->SetText(Shown(Page->RightMargin()));
        MarginTopE->SetText(Shown(Page->TopMargin()));
        MarginBottomE->SetText(Shown(Page->BottomMargin()));
    }
    FUpdating = false;
}

void TpgdPageSettingsForm::PortraitRBClick(TObject*) { SizeCBClick(nullptr); }

void TpgdPageSettingsForm::SizeCBClick(TObject*) {
    if (FUpdating) return;
    FUpdating = true;
    TpgdCustomPrinter* printer = GetPrinters()->GetCurrentPrinter();
    const Integer code = printer->PaperCodeOfName(SizeCB->Text());
    const Extended w = Read(WidthE), h = Read(HeightE);
    const TPrinterOrientation orientation = PortraitRB->Checked() ? poPortrait : poLandscape;
    // A custom sheet turns (width and height change places) when the orientation changes, and only then:
    // choosing the size again or another recomputation keeps the fields as typed.
    if (code == 256 && orientation != FShownOrientation)
        printer->SetViewPaper(256, h, w, orientation);
    else
        printer->SetViewPaper(code, w, h, orientation);
    FShownOrientation = orientation;
    WidthE->SetText(Shown(printer->PaperWidth));
    HeightE->SetText(Shown(printer->PaperHeight));
    FUpdating = false;
}

void TpgdPageSettingsForm::WidthEChange(TObject*) {
    if (!FUpdating) SizeCB->SetItemIndex(0);
}

void TpgdPageSettingsForm::DoHide() {
    if (ModalResult() == mrOk && Page) {
        Page->SetOrientation(PortraitRB->Checked() ? poPortrait : poLandscape);
        Page->SetPaperWidth(Read(WidthE));
        Page->SetPaperHeight(Read(HeightE));
        Page->SetPaperSize(GetPrinters()->GetCurrentPrinter()->PaperCodeOfName(SizeCB->Text()));
        Page->SetLeftMargin(Read(MarginLeftE));
        Page->SetRightMargin(Read(MarginRightE));
        Page->SetTopMargin(Read(MarginTopE));
        Page->SetBottomMargin(Read(MarginBottomE));
        Page->ArrangeAlignedChildren();
    }
    TForm::DoHide();
}

void TpgdPageSettingsForm::KeyDown(Word& key, TShiftState shift) {
    TForm::KeyDown(key, shift);
    if (key == VK_F1) ShowHelp(this);
}
