// ModalResult.h - what a modal window or a message dialog answers: the button that closed it, numbered as
// the system's dialog commands where the system has one.
#pragma once

#include "platform/rtl/System.h"
#include "platform/ui/Win32.h"

using TModalResult = Integer;
constexpr TModalResult mrNone = 0, mrOk = IDOK, mrCancel = IDCANCEL, mrAbort = IDABORT, mrRetry = IDRETRY,
                       mrIgnore = IDIGNORE, mrYes = IDYES, mrNo = IDNO, mrAll = mrNo + 1, mrNoToAll = mrAll + 1,
                       mrYesToAll = mrNoToAll + 1;
