// pgdPreviewPageSettings.h - the page settings window of the preview: paper size, orientation and margins
// of a prepared page, shown in the report designer's unit, applied to that page or to every page.
#pragma once

#include "platform/ui/ButtonControls.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Label.h"
#include "platform/ui/Printers.h"

class TpgdReport;
class TpgdReportPage;

// Millimetres in the designer's unit (0 cm, 1 inch, 2 and 3 cm; any other unit gives 0) and back; the
// unit's label key.
Extended MillimetresToUnit(Extended value, Integer unit);
Extended UnitToMillimetres(Extended value, Integer unit);
const char* UnitLabelKey(Integer unit);

class TpgdPageSettingsForm : public TForm {
    HX_CLASS(TpgdPageSettingsForm, TForm)
public:
    explicit TpgdPageSettingsForm(TComponent* owner);

    TpgdReportPage* Page = nullptr;
    TpgdReport* Report = nullptr;
    bool ApplyToAll() const { return ApplyToAllRB->Checked(); }

    TComboBox* SizeCB;
    TEdit *WidthE, *HeightE, *MarginLeftE, *MarginTopE, *MarginRightE, *MarginBottomE;
    TRadioButton *PortraitRB, *LandscapeRB, *ApplyToCurRB, *ApplyToAllRB;
    TLabel* UnitLabels[6];
    TButton *OKB, *CancelB;
    Integer Unit = 0;

    void PortraitRBClick(TObject* sender);
    void SizeCBClick(TObject* sender);
    void WidthEChange(TObject* sender);

protected:
    void DoShow() override;
    void DoHide() override;
    void KeyDown(Word& key, TShiftState shift) override;

private:
    String Shown(Extended millimetres) const;
    Extended Read(TEdit* edit) const;
    bool FUpdating = false;
    TPrinterOrientation FShownOrientation = poPortrait;  // the orientation the size fields stand for
};
