// Streams.cpp - TStream, TFileStream (C run-time file handles: share modes on Windows, none elsewhere),
// TMemoryStream and TStringStream.
#include "platform/rtl/Streams.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#ifdef _WIN32
#include <io.h>
#include <share.h>
#else
#include <unistd.h>
#endif

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FilePath.h"
#include "platform/rtl/FormatText.h"
#include "platform/rtl/RtlClassesConsts.h"

HX_CLASS_IMPL(TStream)
HX_CLASS_IMPL(TFileStream)
HX_CLASS_IMPL(TMemoryStream)
HX_CLASS_IMPL(TStringStream)

namespace {

constexpr Integer CopyBufferSize = 61440;
constexpr Int64 MemoryDelta = 8192;  // a power of two

#ifdef _WIN32
int OpenFile(const String& fileName, Word mode) {
    const int access[] = {_O_RDONLY, _O_WRONLY, _O_RDWR};
    // Compatibility mode shares nothing, as exclusive does.
    const int share[] = {_SH_DENYRW, _SH_DENYRW, _SH_DENYWR, _SH_DENYRD, _SH_DENYNO};
    const bool create = mode == fmCreate;
    const int flags =
        _O_BINARY | _O_NOINHERIT | (create ? _O_RDWR | _O_CREAT | _O_TRUNC : access[std::min(mode & 3, 2)]);
    const int shareMode = create ? _SH_DENYRW : share[std::min((mode & 0xF0) >> 4, 4)];
    int handle = -1;
    const errno_t error = _wsopen_s(&handle, PathOf(fileName).c_str(), flags, shareMode, _S_IREAD | _S_IWRITE);
    if (error) errno = error;
    return error ? -1 : handle;
}
Int64 SeekFile(int handle, Int64 offset, int whence) { return _lseeki64(handle, offset, whence); }
Integer ReadFile(int handle, void* buffer, Integer count) { return _read(handle, buffer, count); }
Integer WriteFile(int handle, const void* buffer, Integer count) { return _write(handle, buffer, count); }
bool TruncateFile(int handle, Int64 size) { return _chsize_s(handle, size) == 0; }
void CloseFile(int handle) { _close(handle); }
#else
// The file system here has no share modes: only the access part of the mode applies.
int OpenFile(const String& fileName, Word mode) {
    const int access[] = {O_RDONLY, O_WRONLY, O_RDWR};
    const int flags = O_CLOEXEC | (mode == fmCreate ? O_RDWR | O_CREAT | O_TRUNC : access[std::min(mode & 3, 2)]);
    return open(PathOf(fileName).c_str(), flags, 0666);
}
Int64 SeekFile(int handle, Int64 offset, int whence) { return lseek(handle, offset, whence); }
Integer ReadFile(int handle, void* buffer, Integer count) { return static_cast<Integer>(read(handle, buffer, count)); }
Integer WriteFile(int handle, const void* buffer, Integer count) {
    return static_cast<Integer>(write(handle, buffer, count));
}
bool TruncateFile(int handle, Int64 size) { return ftruncate(handle, size) == 0; }
void CloseFile(int handle) { close(handle); }
#endif

int WhenceOf(TSeekOrigin origin) {
    return origin == soBeginning ? SEEK_SET : origin == soCurrent ? SEEK_CUR : SEEK_END;
}

Int64 NewPosition(Int64 offset, TSeekOrigin origin, Int64 position, Int64 size) {
    return offset + (origin == soBeginning ? 0 : origin == soCurrent ? position : size);
}

// The bytes a read at position may take from a block of size.
Integer Available(Int64 position, Int64 size, Integer count) {
    if (position < 0 || count <= 0 || position >= size) return 0;
    return static_cast<Integer>(std::min<Int64>(count, size - position));
}

}  // namespace

void TStream::ReadBuffer(void* buffer, Integer count) {
    if (count != 0 && (count < 0 || Read(buffer, count) != count)) throw EReadError(LoadResString(SReadError));
}

void TStream::WriteBuffer(const void* buffer, Integer count) {
    if (count != 0 && (count < 0 || Write(buffer, count) != count)) throw EWriteError(LoadResString(SWriteError));
}

Int64 TStream::Size() {
    const Int64 position = Seek(0, soCurrent);
    const Int64 size = Seek(0, soEnd);
    Seek(position, soBeginning);
    return size;
}

Int64 TStream::CopyFrom(TStream* source, Int64 count) {
    if (count < 0) throw EReadError(LoadResString(SReadError));
    if (count == 0) {
        source->SetPosition(0);
        count = source->Size();
    }
    const Int64 total = count;
    std::string buffer(static_cast<size_t>(std::min<Int64>(count, CopyBufferSize)), '\0');
    while (count > 0) {
        const Integer chunk = static_cast<Integer>(std::min<Int64>(count, CopyBufferSize));
        source->ReadBuffer(buffer.data(), chunk);
        WriteBuffer(buffer.data(), chunk);
        count -= chunk;
    }
    return total;
}

TFileStream::TFileStream(const String& fileName, Word mode) : FFileName(fileName) {
    FHandle = OpenFile(fileName, mode);
    if (FHandle >= 0) return;
    const String reason = std::strerror(errno);
    if (mode == fmCreate) throw EFCreateError(LoadResFmt(SFCreateError, {fileName, reason}));
    throw EFOpenError(LoadResFmt(SFOpenError, {fileName, reason}));
}

TFileStream::~TFileStream() {
    if (FHandle >= 0) CloseFile(FHandle);
}

Integer TFileStream::Read(void* buffer, Integer count) {
    if (count <= 0) return 0;
    const Integer done = ReadFile(FHandle, buffer, count);
    return done < 0 ? 0 : done;
}

Integer TFileStream::Write(const void* buffer, Integer count) {
    if (count <= 0) return 0;
    const Integer done = WriteFile(FHandle, buffer, count);
    return done < 0 ? 0 : done;
}

Int64 TFileStream::Seek(Int64 offset, TSeekOrigin origin) { return SeekFile(FHandle, offset, WhenceOf(origin)); }

void TFileStream::SetSize(Int64 size) {
    if (!TruncateFile(FHandle, size)) throw EWriteError(LoadResString(SWriteError));
    if (Position() > size) Seek(0, soEnd);
}

TMemoryStream::~TMemoryStream() { Clear(); }

void TMemoryStream::Clear() {
    SetCapacity(0);
    FSize = 0;
    FPosition = 0;
}

void* TMemoryStream::Realloc(Int64& newCapacity) {
    if (newCapacity > 0 && newCapacity != FSize) newCapacity = (newCapacity + (MemoryDelta - 1)) & ~(MemoryDelta - 1);
    if (newCapacity == FCapacity) return FMemory;
    if (newCapacity == 0) {
        std::free(FMemory);
        return nullptr;
    }
    void* memory = std::realloc(FMemory, static_cast<size_t>(newCapacity));
    if (!memory) throw EStreamError(LoadResString(SMemoryStreamError));
    return memory;
}

void TMemoryStream::SetCapacity(Int64 capacity) {
    FMemory = Realloc(capacity);
    FCapacity = capacity;
}

// Makes the stream size bytes long; bytes it exposes read as zero, never as old heap contents.
void TMemoryStream::Grow(Int64 size) {
    if (size > FCapacity) SetCapacity(size);
    std::memset(static_cast<Byte*>(FMemory) + FSize, 0, static_cast<size_t>(size - FSize));
    FSize = size;
}

void TMemoryStream::SetSize(Int64 size) {
    if (size < 0) throw EWriteError(LoadResString(SWriteError));
    if (size > FSize) {
        Grow(size);
    } else {
        SetCapacity(size);
        FSize = size;
    }
    if (FPosition > size) FPosition = size;
}

Integer TMemoryStream::Read(void* buffer, Integer count) {
    const Integer done = Available(FPosition, FSize, count);
    if (done > 0) std::memcpy(buffer, static_cast<const Byte*>(FMemory) + FPosition, done);
    FPosition += done;
    return done;
}

Integer TMemoryStream::Write(const void* buffer, Integer count) {
    if (FPosition < 0 || count <= 0) return 0;
    const Int64 end = FPosition + count;
    if (end > FSize) Grow(end);
    std::memcpy(static_cast<Byte*>(FMemory) + FPosition, buffer, count);
    FPosition = end;
    return count;
}

Int64 TMemoryStream::Seek(Int64 offset, TSeekOrigin origin) {
    FPosition = NewPosition(offset, origin, FPosition, FSize);
    return FPosition;
}

void TMemoryStream::LoadFromStream(TStream* stream) {
    stream->SetPosition(0);
    const Int64 size = stream->Size();
    SetSize(size);
    if (size > 0) stream->ReadBuffer(FMemory, static_cast<Integer>(size));
    FPosition = 0;
}

void TMemoryStream::LoadFromFile(const String& fileName) {
    TFileStream file(fileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(&file);
}

void TMemoryStream::SaveToStream(TStream* stream) { stream->WriteBuffer(FMemory, static_cast<Integer>(FSize)); }

void TMemoryStream::SaveToFile(const String& fileName) {
    TFileStream file(fileName, fmCreate);
    SaveToStream(&file);
}

Integer TStringStream::Read(void* buffer, Integer count) {
    const Integer done = Available(FPosition, static_cast<Int64>(FDataString.size()), count);
    if (done > 0) std::memcpy(buffer, FDataString.data() + FPosition, done);
    FPosition += done;
    return done;
}

// Writing overwrites and extends; the bytes after the written range stay.
Integer TStringStream::Write(const void* buffer, Integer count) {
    if (FPosition < 0 || count <= 0) return 0;
    const size_t end = static_cast<size_t>(FPosition + count);
    if (end > FDataString.size()) FDataString.resize(end, '\0');
    std::memcpy(FDataString.data() + FPosition, buffer, count);
    FPosition = static_cast<Int64>(end);
    return count;
}

Int64 TStringStream::Seek(Int64 offset, TSeekOrigin origin) {
    FPosition = NewPosition(offset, origin, FPosition, static_cast<Int64>(FDataString.size()));
    return FPosition;
}

void TStringStream::SetSize(Int64 size) {
    FDataString.resize(static_cast<size_t>(std::max<Int64>(size, 0)), '\0');
    FPosition = std::min(FPosition, static_cast<Int64>(FDataString.size()));
}

String TStringStream::ReadString(Integer count) {
    String text(static_cast<size_t>(Available(FPosition, static_cast<Int64>(FDataString.size()), count)), '\0');
    Read(text.data(), static_cast<Integer>(text.size()));
    return text;
}
