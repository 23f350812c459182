// uClearDataForm.cpp - the clear-records dialog.
#include "app/uClearDataForm.h"

#include <memory>

#include "app/uAppMessages.h"
#include "app/uLandingTestInfo.h"
#include "app/uMainForm.h"
#include "platform/rtl/DateTimeText.h"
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

// Asks before anything is deleted, naming the range and how many records it holds; a range without
// records deletes nothing and asks nothing.
void TfrmClearData::btnOKClick(TObject*) {
    TLandingTestInfo table{NativeInt(Handle())};
    const TDateTime from = dtpBegin->DateTime(), to = dtpEnd->DateTime();
    Integer count = 0;
    try {
        count = table.CountByDate(from, to);
    } catch (const Exception& e) {
        ShowError(e.Message());
        return;
    }
    if (count <= 0) {
        Warn("无可删除数据！");
        return;
    }
    const String question = "确定要删除" + FormatDateTime("yyyy-mm-dd", from) + "至" + FormatDateTime("yyyy-mm-dd", to) +
                            "的" + IntToStr(count) + "条记录吗？";
    if (AppMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    Integer rows = 0;
    String error;
    if (table.DeleteByDate(rows, error, from, to))
        ShowError(error);
    else if (rows <= 0)
        Warn("无可删除数据！");
    else
        Inform("共删除了" + IntToStr(rows) + "条记录！");
}

void ShowClearDataWindow(TfrmMain* owner) {
    std::unique_ptr<TfrmClearData> window(New<TfrmClearData>(owner));
    window->ShowDialog();
}
