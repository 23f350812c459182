// uClearDataForm.cpp - the clear-records dialog.
#include "app/uClearDataForm.h"

#include <memory>

#include "app/uLandingTestInfo.h"
#include "app/uMainForm.h"
#include "platform/rtl/NumberParse.h"
#include "platform/ui/Application.h"
#include "platform/ui/Services.h"

HX_COMPONENT_IMPL(TfrmClearData)

void TfrmClearData::Describe(TClassInfoBuilder& b) {
    using F = TfrmClearData;
    b.Field("pnlDates", &F::pnlDates);
    b.Field("lblBegin", &F::lblBegin);
    b.Field("lblEnd", &F::lblEnd);
    b.Field("dtpBegin", &F::dtpBegin);
    b.Field("dtpEnd", &F::dtpEnd);
    b.Method<&F::FormCreate>("FormCreate");
    b.Method<&F::btnOKClick>("btnOKClick");
}

void TfrmClearData::FormCreate(TObject* sender) {
    TfrmDialog::FormCreate(sender);
    const TDateTime now = Services().Now();
    dtpBegin->SetDateTime(now);
    dtpEnd->SetDateTime(now);
}

void TfrmClearData::btnOKClick(TObject*) {
    TLandingTestInfo table{NativeInt(Handle())};
    Integer rows = 0;
    String error;
    if (table.DeleteByDate(rows, error, dtpBegin->DateTime(), dtpEnd->DateTime()))
        Application->MessageBox(error, kAppCaption, MB_OK);
    else if (rows <= 0)
        Application->MessageBox("无可删除数据！", kAppCaption, MB_OK | MB_ICONWARNING);
    else
        Application->MessageBox("共删除了" + IntToStr(rows) + "条记录！", kAppCaption, MB_OK);
}

void ShowClearDataWindow(TfrmMain* owner) {
    std::unique_ptr<TfrmClearData> window(New<TfrmClearData>(owner));
    window->ShowDialog();
}
