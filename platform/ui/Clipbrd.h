// Clipbrd.h - the process's clipboard object: nested Open/Close around several writes, text as code page
// 936 over the system's Unicode text, raw blocks and formats registered by name. Formats the libraries use
// are registered by their units at start-up.
#pragma once

#include <string>

#include "platform/rtl/Classes.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Win32.h"

// The number of a clipboard format registered by name (the same name gives the same number; case does not
// matter). EOutOfResources when the system refuses.
UINT RegisterClipboardFormat(const String& name);

class TClipboard : public TPersistent {
    HX_CLASS(TClipboard, TPersistent)
public:
    TClipboard() = default;
    ~TClipboard() override;

    // Opens the clipboard (EOutOfResources "Cannot open clipboard" when another program keeps it).
    // Calls nest; the first write inside an Open/Close pair clears the clipboard, later ones add formats.
    void Open();
    void Close();
    void Clear();
    bool HasFormat(UINT format) const;

    // The clipboard's text ("" when it has none).
    String AsText();
    void SetAsText(const String& text);
    // Copies at most bufSize - 1 bytes and a nul into buffer (never half a character); answers the count.
    Integer GetTextBuf(char* buffer, Integer bufSize);
    void SetTextBuf(const char* buffer) { SetAsText(buffer ? buffer : ""); }

    // The block for a format, owned by the clipboard (null when absent).
    HANDLE GetAsHandle(UINT format);
    // Hands the block to the clipboard, which frees it from then on.
    void SetAsHandle(UINT format, HANDLE value);
    // Custom data: a copy of the bytes under format, and all bytes stored under it.
    void SetBuffer(UINT format, const void* data, size_t size);
    std::string GetBuffer(UINT format);

private:
    void Adding();
    void WndProc(TMessage& message);

    Integer FOpenCount = 0;
    HWND FWindow = nullptr;
    bool FEmptied = false;
};

// The process's clipboard, made on first use; FreeClipboard (a finish step) frees it.
TClipboard* Clipboard();
void FreeClipboard();
