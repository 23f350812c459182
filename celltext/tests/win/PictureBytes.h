// PictureBytes.h - the tests' encoded pictures: the bytes of a raw-data resource of the test program, and a
// COM stream over a copy of bytes.
#pragma once

#include <string>

#include "platform/ui/ComPtr.h"
#include "platform/ui/Resources.h"

inline std::string ResourceBytes(const char* name) {
    TResourceStream resource(GetModuleHandleW(nullptr), name, RT_RCDATA);
    return std::string(static_cast<const char*>(resource.Memory()), size_t(resource.Size()));
}

inline TComPtr<IStream> StreamOf(const std::string& bytes) {
    TComPtr<IStream> stream;
    CreateStreamOnHGlobal(nullptr, TRUE, stream.Receive());
    stream->Write(bytes.data(), ULONG(bytes.size()), nullptr);
    stream->Seek(LARGE_INTEGER{}, STREAM_SEEK_SET, nullptr);
    return stream;
}
