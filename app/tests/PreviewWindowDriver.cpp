#include "app/tests/PreviewWindowDriver.h"

#include "platform/ui/Application.h"
#include "report/engine/pgdPreview.h"
#include "report/pgdReport.h"

bool IsPreviewWindow(const TForm* window) { return dynamic_cast<const TpgdPreviewForm*>(window) != nullptr; }

Integer AwaitPreviewPages(TForm* window) {
    auto* preview = static_cast<TpgdPreviewForm*>(window);
    TpgdReport* report = preview->Preview->Report;
    const ULONGLONG deadline = GetTickCount64() + 60000;
    while ((report->Timer()->Enabled() || preview->Preview->Running) && GetTickCount64() < deadline)
        Application->ProcessMessages();
    return preview->Preview->PageCount();
}

void ClickPreviewPrint(TForm* window) {
    auto* preview = static_cast<TpgdPreviewForm*>(window);
    TToolButton* print = preview->PrintB;
    const LPARAM at = MAKELPARAM(print->Left() + print->Width() / 2, print->Top() + print->Height() / 2);
    PostMessageW(preview->ToolBar->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(preview->ToolBar->Handle(), WM_LBUTTONUP, 0, at);
    Application->ProcessMessages();
}
