// Streams.h - byte streams with 64-bit positions: the TStream base (buffered reads and writes that
// raise on a short transfer, copying), files with the open and share modes of the class library,
// growable memory, and a string of bytes. Resource streams are left to the Windows units; the component
// shortcuts are defined with the filer (Filer.cpp).
#pragma once

#include "platform/rtl/System.h"

enum TSeekOrigin { soBeginning, soCurrent, soEnd };

// File modes: one access value, or'ed with one share value; fmCreate alone creates or truncates.
constexpr Word fmCreate = 0xFFFF;
constexpr Word fmOpenRead = 0x0000;
constexpr Word fmOpenWrite = 0x0001;
constexpr Word fmOpenReadWrite = 0x0002;
constexpr Word fmShareCompat = 0x0000;
constexpr Word fmShareExclusive = 0x0010;
constexpr Word fmShareDenyWrite = 0x0020;
constexpr Word fmShareDenyRead = 0x0030;
constexpr Word fmShareDenyNone = 0x0040;

class TStream : public TObject {
    HX_CLASS(TStream, TObject)
public:
    // Transfers up to count bytes; the number transferred.
    virtual Integer Read(void* buffer, Integer count) = 0;
    virtual Integer Write(const void* buffer, Integer count) = 0;
    // Moves the position; the new position.
    virtual Int64 Seek(Int64 offset, TSeekOrigin origin) = 0;

    // EReadError "Stream read error" / EWriteError "Stream write error" when fewer bytes move.
    void ReadBuffer(void* buffer, Integer count);
    void WriteBuffer(const void* buffer, Integer count);

    Int64 Position() { return Seek(0, soCurrent); }
    void SetPosition(Int64 position) { Seek(position, soBeginning); }
    virtual Int64 Size();
    virtual void SetSize(Int64 size) {}

    // Copies count bytes from source's position; count 0 copies the whole source from its start.
    // The number of bytes copied.
    Int64 CopyFrom(TStream* source, Int64 count);

    // A component image with its children: ReadComponent reads into instance, or creates the root when
    // instance is null, and answers it; WriteDescendent writes only what differs from ancestor.
    TComponent* ReadComponent(TComponent* instance);
    void WriteComponent(TComponent* instance);
    void WriteDescendent(TComponent* instance, TComponent* ancestor);
};

class TFileStream : public TStream {
    HX_CLASS(TFileStream, TStream)
public:
    // EFCreateError / EFOpenError name the file and give the system's reason.
    TFileStream(const String& fileName, Word mode);
    ~TFileStream() override;

    const String& FileName() const { return FFileName; }
    Integer Read(void* buffer, Integer count) override;
    Integer Write(const void* buffer, Integer count) override;
    Int64 Seek(Int64 offset, TSeekOrigin origin) override;
    void SetSize(Int64 size) override;

private:
    String FFileName;
    int FHandle = -1;
};

// Memory comes from Realloc, which descendants may replace (another growth step, another heap).
class TMemoryStream : public TStream {
    HX_CLASS(TMemoryStream, TStream)
public:
    TMemoryStream() = default;
    ~TMemoryStream() override;

    void* Memory() const { return FMemory; }
    void Clear();
    Integer Read(void* buffer, Integer count) override;
    Integer Write(const void* buffer, Integer count) override;
    Int64 Seek(Int64 offset, TSeekOrigin origin) override;
    Int64 Size() override { return FSize; }
    void SetSize(Int64 size) override;
    // Replace the content with the whole of stream / file.
    void LoadFromStream(TStream* stream);
    void LoadFromFile(const String& fileName);
    void SaveToStream(TStream* stream);
    void SaveToFile(const String& fileName);

protected:
    // Answers the block for newCapacity, adjusting newCapacity to what it reserved. The default grows in
    // 8,192-byte steps (a request equal to the size is granted exactly), frees at 0, and raises
    // EStreamError leaving the stream unchanged when memory runs out.
    virtual void* Realloc(Int64& newCapacity);
    Int64 Capacity() const { return FCapacity; }
    void SetCapacity(Int64 capacity);

private:
    void Grow(Int64 size);

    void* FMemory = nullptr;
    Int64 FSize = 0;
    Int64 FPosition = 0;
    Int64 FCapacity = 0;
};

class TStringStream : public TStream {
    HX_CLASS(TStringStream, TStream)
public:
    explicit TStringStream(String data = String()) : FDataString(std::move(data)) {}

    const String& DataString() const { return FDataString; }
    Integer Read(void* buffer, Integer count) override;
    Integer Write(const void* buffer, Integer count) override;
    Int64 Seek(Int64 offset, TSeekOrigin origin) override;
    void SetSize(Int64 size) override;
    // Up to count bytes from the position.
    String ReadString(Integer count);
    void WriteString(const String& text) { WriteBuffer(text.data(), static_cast<Integer>(text.size())); }

private:
    String FDataString;
    Int64 FPosition = 0;
};
