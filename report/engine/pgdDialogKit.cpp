// pgdDialogKit.cpp - the shared pieces of the engine's small windows.
#include "report/engine/pgdDialogKit.h"

#include "report/pgdRes.h"

namespace pgdDialogKit {

String ResText(const char* key) { return GetResources()->GetResourceString(key); }

void AddOkCancel(TForm* form, Integer left, Integer top, TButton*& ok, TButton*& cancel) {
    ok = Captioned<TButton>(form, form, "1", left, top, 75, 25);
    ok->SetDefault(true);
    ok->SetModalResult(mrOk);
    cancel = Captioned<TButton>(form, form, "2", left + 83, top, 75, 25);
    cancel->SetCancel(true);
    cancel->SetModalResult(mrCancel);
}

}  // namespace pgdDialogKit
