// Resources.h - resources of a module found by name: bitmaps, icons, cursors and raw data, and
// TResourceStream, a read-only stream over an RCDATA (or any) resource. Pictures built from the bitmap
// handles are the graphics unit's.
#pragma once

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"
#include "platform/ui/Win32.h"

// Raised for a resource the module does not hold: "Resource %s not found".
HX_DECLARE_EXCEPTION(EResNotFound, Exception)

// Each raises EResNotFound when the module has no such resource. The caller owns the handle (the bitmap
// is a device-independent section).
HBITMAP LoadBitmapResource(HINSTANCE instance, const String& name);
HICON LoadIconResource(HINSTANCE instance, const String& name);
HCURSOR LoadCursorResource(HINSTANCE instance, const String& name);

class TResourceStream : public TStream {
    HX_CLASS(TResourceStream, TStream)
public:
    // The resource of the type (RT_RCDATA for raw data) and name; EResNotFound when missing.
    TResourceStream(HINSTANCE instance, const String& name, const wchar_t* type);
    TResourceStream(HINSTANCE instance, Integer id, const wchar_t* type);

    // The module's own memory; it lives as long as the module stays loaded.
    const void* Memory() const { return FMemory; }
    Integer Read(void* buffer, Integer count) override;
    // EStreamError: a resource cannot be written.
    Integer Write(const void* buffer, Integer count) override;
    Int64 Seek(Int64 offset, TSeekOrigin origin) override;
    Int64 Size() override { return FSize; }
    void SetSize(Int64 size) override;

private:
    void Initialize(HINSTANCE instance, const wchar_t* name, const wchar_t* type, const String& shownName);

    const Byte* FMemory = nullptr;
    Int64 FSize = 0;
    Int64 FPosition = 0;
};
