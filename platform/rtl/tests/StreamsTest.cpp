#include "platform/rtl/Streams.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FilePath.h"

namespace {

String TempName(const char* name) { return FileNameOf(std::filesystem::temp_directory_path()) + "/" + name; }

String ReadAll(TStream& stream) {
    String bytes(static_cast<size_t>(stream.Size()), '\0');
    stream.SetPosition(0);
    stream.ReadBuffer(bytes.data(), static_cast<Integer>(bytes.size()));
    return bytes;
}

// Records the capacities the stream asks for.
class TRecordingStream : public TMemoryStream {
    HX_CLASS(TRecordingStream, TMemoryStream)
public:
    std::vector<Int64> Requests;
    Int64 Granted() const { return Capacity(); }

protected:
    void* Realloc(Int64& newCapacity) override {
        Requests.push_back(newCapacity);
        return TMemoryStream::Realloc(newCapacity);
    }
};
HX_CLASS_IMPL(TRecordingStream)

TEST(MemoryStream, GrowsInStepsAndReadsBack) {
    TRecordingStream stream;
    stream.WriteBuffer("abc", 3);
    EXPECT_EQ(stream.Granted(), 8192);
    std::string block(9000, 'x');
    stream.WriteBuffer(block.data(), static_cast<Integer>(block.size()));
    EXPECT_EQ(stream.Granted(), 16384);
    EXPECT_EQ(stream.Requests, (std::vector<Int64>{3, 9003}));
    stream.SetSize(10);
    EXPECT_EQ(stream.Granted(), 8192);
    EXPECT_EQ(stream.Position(), 10);
    stream.SetSize(10);  // a request equal to the size is granted exactly
    EXPECT_EQ(stream.Granted(), 10);

    char text[4] = {};
    stream.SetPosition(1);
    EXPECT_EQ(stream.Read(text, 3), 3);
    EXPECT_STREQ(text, "bcx");
    EXPECT_EQ(stream.Seek(-2, soEnd), 8);
    EXPECT_EQ(stream.Read(text, 3), 2);
    stream.Clear();
    EXPECT_EQ(stream.Size(), 0);
    EXPECT_EQ(stream.Memory(), nullptr);
}

TEST(MemoryStream, BytesExposedByGrowthReadAsZero) {
    TMemoryStream stream;
    stream.SetSize(4);
    stream.Seek(8, soBeginning);
    stream.WriteBuffer("z", 1);
    EXPECT_EQ(ReadAll(stream), String("\0\0\0\0\0\0\0\0z", 9));
}

TEST(Stream, ShortTransfersRaise) {
    TStringStream stream("abc");
    char buffer[8];
    try {
        stream.ReadBuffer(buffer, 4);
        ADD_FAILURE() << "no exception";
    } catch (const EReadError& e) {
        EXPECT_EQ(e.Message(), "Stream read error");
    }
    { TFileStream create(TempName("hx-readonly.bin"), fmCreate); }
    TFileStream reader(TempName("hx-readonly.bin"), fmOpenRead | fmShareDenyNone);
    try {
        reader.WriteBuffer("x", 1);
        ADD_FAILURE() << "no exception";
    } catch (const EWriteError& e) {
        EXPECT_EQ(e.Message(), "Stream write error");
    }
}

TEST(Stream, CopyFrom) {
    TStringStream source("0123456789");
    TMemoryStream target;
    source.SetPosition(7);
    EXPECT_EQ(target.CopyFrom(&source, 0), 10);  // 0: the whole source from its start
    source.SetPosition(2);
    EXPECT_EQ(target.CopyFrom(&source, 3), 3);
    EXPECT_EQ(ReadAll(target), "0123456789234");
    EXPECT_THROW(target.CopyFrom(&source, 6), EReadError);
    EXPECT_THROW(target.CopyFrom(&source, -1), EReadError);
}

TEST(StringStream, WritesOverwriteAndKeepTheRest) {
    TStringStream stream("hello world");
    stream.SetPosition(6);
    stream.WriteString("W");
    EXPECT_EQ(stream.DataString(), "hello World");
    stream.Seek(0, soEnd);
    stream.WriteString("!");
    stream.SetPosition(4);
    EXPECT_EQ(stream.ReadString(100), "o World!");
    stream.SetSize(5);
    EXPECT_EQ(stream.DataString(), "hello");
    EXPECT_EQ(stream.Position(), 5);
}

TEST(FileStream, CreatesReopensAndSeeksPastFourGigabytes) {
    const String name = TempName("hx-stream-\xD6\xD0.bin");
    {
        TFileStream file(name, fmCreate);
        file.WriteBuffer("abc", 3);
        const Int64 far = (Int64{1} << 32) + 10;
        EXPECT_EQ(file.Seek(far, soBeginning), far);
        file.WriteBuffer("z", 1);
        EXPECT_EQ(file.Size(), far + 1);
        file.SetSize(3);
        EXPECT_EQ(file.Position(), 3);
    }
    TFileStream file(name, fmOpenReadWrite | fmShareExclusive);
    EXPECT_EQ(file.FileName(), name);
    EXPECT_EQ(ReadAll(file), "abc");
    TMemoryStream copy;
    copy.LoadFromStream(&file);
    EXPECT_EQ(copy.Size(), 3);
}

TEST(FileStream, ErrorsNameTheFile) {
    const String missing = TempName("hx-no-such-dir/file.txt");
    try {
        TFileStream file(missing, fmOpenRead);
        ADD_FAILURE() << "no exception";
    } catch (const EFOpenError& e) {
        EXPECT_EQ(e.Message().rfind("Cannot open file \"" + missing + "\". ", 0), 0u) << e.Message();
    }
    try {
        TFileStream file(missing, fmCreate);
        ADD_FAILURE() << "no exception";
    } catch (const EFCreateError& e) {
        EXPECT_EQ(e.Message().rfind("Cannot create file \"" + missing + "\". ", 0), 0u) << e.Message();
    }
}

#ifdef _WIN32
TEST(FileStream, ShareModesBindOtherOpeners) {
    const String name = TempName("hx-share.bin");
    { TFileStream create(name, fmCreate); }
    struct Row {
        Word Held;
        Word Wanted;
        bool Opens;
    };
    const Row rows[] = {
        {fmOpenRead | fmShareDenyWrite, fmOpenRead | fmShareDenyNone, true},
        {fmOpenRead | fmShareDenyWrite, fmOpenWrite | fmShareDenyNone, false},
        {fmOpenRead | fmShareExclusive, fmOpenRead | fmShareDenyNone, false},
        {fmOpenReadWrite | fmShareDenyNone, fmOpenReadWrite | fmShareDenyNone, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.Held << " then " << row.Wanted);
        TFileStream held(name, row.Held);
        if (row.Opens)
            EXPECT_NO_THROW(TFileStream(name, row.Wanted));
        else
            EXPECT_THROW(TFileStream(name, row.Wanted), EFOpenError);
    }
}
#endif

TEST(MemoryStream, FilesRoundTrip) {
    const String name = TempName("hx-memory.bin");
    TMemoryStream stream;
    stream.WriteBuffer("\0\xFF\r\n", 4);
    stream.SaveToFile(name);
    TMemoryStream loaded;
    loaded.LoadFromFile(name);
    EXPECT_EQ(ReadAll(loaded), String("\0\xFF\r\n", 4));
    std::filesystem::remove(PathOf(name));
}

}  // namespace
