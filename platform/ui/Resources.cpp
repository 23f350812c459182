// Resources.cpp - loading resources by name through the W functions, and the resource stream.
#include "platform/ui/Resources.h"

#include <algorithm>
#include <cstring>

#include "platform/rtl/FormatText.h"
#include "platform/rtl/ResourceString.h"
#include "platform/ui/WinText.h"

HX_RESOURCESTRING(SResNotFound, "Resource %s not found")
HX_RESOURCESTRING(SCantWriteResourceStream, "Can't write to a read-only resource stream")

HX_CLASS_IMPL(EResNotFound)
HX_CLASS_IMPL(TResourceStream)

namespace {

[[noreturn]] void RaiseNotFound(const String& name) { throw EResNotFound(Format(LoadResString(SResNotFound), {name})); }

HANDLE LoadImageResource(HINSTANCE instance, const String& name, UINT type, UINT flags) {
    HANDLE image = LoadImageW(instance, ToWin(name).c_str(), type, 0, 0, flags);
    if (!image) RaiseNotFound(name);
    return image;
}

}  // namespace

HBITMAP LoadBitmapResource(HINSTANCE instance, const String& name) {
    return static_cast<HBITMAP>(LoadImageResource(instance, name, IMAGE_BITMAP, LR_CREATEDIBSECTION));
}

HICON LoadIconResource(HINSTANCE instance, const String& name) {
    return static_cast<HICON>(LoadImageResource(instance, name, IMAGE_ICON, LR_DEFAULTSIZE));
}

HCURSOR LoadCursorResource(HINSTANCE instance, const String& name) {
    return static_cast<HCURSOR>(LoadImageResource(instance, name, IMAGE_CURSOR, LR_DEFAULTSIZE));
}

TResourceStream::TResourceStream(HINSTANCE instance, const String& name, const wchar_t* type) {
    Initialize(instance, ToWin(name).c_str(), type, name);
}

TResourceStream::TResourceStream(HINSTANCE instance, Integer id, const wchar_t* type) {
    Initialize(instance, MAKEINTRESOURCEW(id), type, Format("#%d", {id}));
}

void TResourceStream::Initialize(HINSTANCE instance,
                                 const wchar_t* name,
                                 const wchar_t* type,
                                 const String& shownName) {
    HRSRC found = FindResourceW(instance, name, type);
    HGLOBAL loaded = found ? LoadResource(instance, found) : nullptr;
    if (!loaded) RaiseNotFound(shownName);
    FMemory = static_cast<const Byte*>(LockResource(loaded));
    FSize = SizeofResource(instance, found);
}

Integer TResourceStream::Read(void* buffer, Integer count) {
    const Int64 available = std::max<Int64>(0, FSize - FPosition);
    const Integer read = Integer(std::clamp<Int64>(count, 0, available));
    if (read > 0) std::memcpy(buffer, FMemory + FPosition, size_t(read));
    FPosition += read;
    return read;
}

Integer TResourceStream::Write(const void*, Integer) { throw EStreamError(LoadResString(SCantWriteResourceStream)); }

void TResourceStream::SetSize(Int64) { throw EStreamError(LoadResString(SCantWriteResourceStream)); }

Int64 TResourceStream::Seek(Int64 offset, TSeekOrigin origin) {
    const Int64 base = origin == soBeginning ? 0 : origin == soCurrent ? FPosition : FSize;
    FPosition = std::max<Int64>(0, base + offset);
    return FPosition;
}
