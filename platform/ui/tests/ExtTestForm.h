// The form of the extra-control tests, read from tests/forms/TExtForm.hxf, its event log and the fixture.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/Buttons.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Mask.h"

// "Speed2.OnClick;Splitter1.OnMoved;" - what the handlers saw.
void Log(const TObject* sender, const String& event);
String TakeLog();

// Counts the can-modify queries and answers with AllowChanges.
class TProbeMaskEdit : public TMaskEdit {
    HX_CLASS(TProbeMaskEdit, TMaskEdit)
public:
    explicit TProbeMaskEdit(TComponent* owner) : TMaskEdit(owner) {}
    static void Describe(TClassInfoBuilder&) {}

    bool AllowChanges = true;
    Integer Queries = 0;

protected:
    bool EditCanModify() override {
        ++Queries;
        return AllowChanges;
    }
};

class TExtForm : public TForm {
    HX_CLASS(TExtForm, TForm)
public:
    explicit TExtForm(TComponent* owner) : TForm(owner) {}
    static void Describe(TClassInfoBuilder& builder);

    TPanel* Side = nullptr;
    TSplitter* Splitter1 = nullptr;
    TPanel* Panel1 = nullptr;
    TImage* Image1 = nullptr;
    TBevel* Bevel1 = nullptr;
    TShape* Shape1 = nullptr;
    TPaintBox* PaintBox1 = nullptr;
    TSpeedButton* Speed1 = nullptr;
    TSpeedButton* Speed2 = nullptr;
    TSpeedButton* Speed3 = nullptr;
    TSpeedButton* Speed4 = nullptr;
    TSpeedButton* Speed5 = nullptr;
    TBitBtn* OkBtn = nullptr;
    TBitBtn* CloseBtn = nullptr;
    TMaskEdit* Phone = nullptr;
    TProbeMaskEdit* Time = nullptr;
    TMaskEdit* Plain = nullptr;

    void SpeedClick(TObject* sender) { Log(sender, "OnClick"); }
    void SplitterMoved(TObject* sender) { Log(sender, "OnMoved"); }
    void PaintBox1Paint(TObject* sender);
};

class ExtCtrlsTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    TExtForm* MakeForm();
    void Pump();
    // Shows the form and pumps until the system has activated it (bounded).
    void ShowActive(TCustomForm* form);
    // A message as the system delivers it: through the queue and the application's pre-processing.
    void Post(TWinControl* control, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);

    std::vector<TComponent*> FMade;
};
