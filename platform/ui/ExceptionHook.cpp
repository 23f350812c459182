// ExceptionHook.cpp - the replaceable handler of exceptions caught at the system's boundary, and the
// message box it shows by default.
#include "platform/ui/ExceptionHook.h"

#include <atomic>

#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Services.h"
#include "platform/ui/WinText.h"

namespace {

std::atomic<TExceptionHandler> gHandler{nullptr};

// The caption the application object would show: the program's name without folder and extension.
String ProgramTitle() {
    std::wstring name = ToWin(Services().ProgramFileName());
    name = name.substr(name.find_last_of(L"\\/:") + 1);
    return FromWin(name.data(), name.substr(0, name.find_last_of(L'.')).size());
}

void ShowError(std::exception_ptr error) {
    String text;
    try {
        std::rethrow_exception(error);
    } catch (const EAbort&) {
        return;
    } catch (const Exception& e) {
        text = e.Message();
    } catch (const std::exception& e) {
        text = Utf8ToAnsi(e.what());
    } catch (...) {
        text = "Unknown exception";
    }
    Services().MessageBox(TMessageBoxRequest{nullptr, text, ProgramTitle(), MB_OK | MB_ICONSTOP});
}

}  // namespace

TExceptionHandler SetExceptionHandler(TExceptionHandler handler) { return gHandler.exchange(handler); }

void HandleException(std::exception_ptr error) {
    try {
        TExceptionHandler handler = gHandler.load();
        handler ? handler(error) : ShowError(error);
    } catch (...) {
        // A failing handler has nowhere further to report to.
    }
}
