#include "app/tests/PreviewWindowDriver.h"

#include "platform/ui/Application.h"
#include "platform/ui/WinText.h"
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

bool PreviewIdle(TForm* window) {
    auto* preview = static_cast<TpgdPreviewForm*>(window);
    TpgdReport* report = preview->Preview->Report;
    return !report->Timer()->Enabled() && !preview->Preview->Running && !report->Busy();
}

void PostPreviewPrintClick(TForm* window) {
    auto* preview = static_cast<TpgdPreviewForm*>(window);
    TToolButton* print = preview->PrintB;
    const LPARAM at = MAKELPARAM(print->Left() + print->Width() / 2, print->Top() + print->Height() / 2);
    PostMessageW(preview->ToolBar->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(preview->ToolBar->Handle(), WM_LBUTTONUP, 0, at);
}

void ClickPreviewPrint(TForm* window) {
    PostPreviewPrintClick(window);
    Application->ProcessMessages();
}

String CutZoomTexts(TForm* window) {
    TpgdComboBox* box = static_cast<TpgdPreviewForm*>(window)->ZoomCB;
    const HWND edit = box->EditHandle();
    RECT client{};
    GetClientRect(edit, &client);
    const DWORD margins = DWORD(SendMessageW(edit, EM_GETMARGINS, 0, 0));
    const LONG room = client.right - LOWORD(margins) - HIWORD(margins);
    const HDC dc = GetDC(edit);
    const HGDIOBJ previous = SelectObject(dc, HGDIOBJ(SendMessageW(edit, WM_GETFONT, 0, 0)));
    String cut;
    for (Integer i = 0; i < box->Items()->Count(); ++i) {
        const std::wstring text = ToWin(box->Items()->Get(i));
        SIZE size{};
        GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &size);
        if (size.cx > room) cut += box->Items()->Get(i) + " ";
    }
    SelectObject(dc, previous);
    ReleaseDC(edit, dc);
    return cut;
}

TCustomComboBox* PreviewZoomBox(TForm* preview) { return static_cast<TpgdPreviewForm*>(preview)->ZoomCB; }
