// Tests of GIF frame counting and selection on a small animation built byte by byte.
#include "celltext/PictureFrames.h"

#include <gtest/gtest.h>

namespace {

void AddWord(std::vector<Byte>& data, Word value) {
    data.push_back(Byte(value & 0xFF));
    data.push_back(Byte(value >> 8));
}

// A frame: graphic control extension, image descriptor at (x, y) of size w x h, one body byte.
std::vector<Byte> Frame(Word x, Word y, Word w, Word h, Byte body) {
    std::vector<Byte> f = {0x21, 0xF9, 0x04, 0x00, 0x0A, 0x00, 0x00, 0x00, 0x2C};
    AddWord(f, x);
    AddWord(f, y);
    AddWord(f, w);
    AddWord(f, h);
    f.insert(f.end(), {0x00, body, 0x00});
    return f;
}

struct TAnimation {
    std::vector<Byte> Header, Frames[3], Data;
};

TAnimation ThreeFrames() {
    TAnimation a;
    a.Header = {'G', 'I', 'F', '8', '9', 'a'};
    AddWord(a.Header, 40);
    AddWord(a.Header, 30);
    a.Header.insert(a.Header.end(), {0x00, 0x00, 0x00});
    a.Frames[0] = Frame(0, 0, 40, 30, 0xA1);
    a.Frames[1] = Frame(5, 6, 7, 8, 0xA2);
    a.Frames[2] = Frame(1, 2, 3, 4, 0xA3);
    a.Data = a.Header;
    for (const auto& f : a.Frames)
        a.Data.insert(a.Data.end(), f.begin(), f.end());
    a.Data.push_back(0x3B);
    return a;
}

TEST(PictureFrames, CountsFrames) {
    const TAnimation a = ThreeFrames();
    EXPECT_TRUE(IsGifData(a.Data));
    EXPECT_EQ(GifFrameCount(a.Data), 3);
    EXPECT_EQ(GifFrameCount({'B', 'M', 0, 0, 0, 0}), -1);
    EXPECT_EQ(GifFrameCount({'G', 'I', 'F', '8'}), -1);  // shorter than 5 bytes
    EXPECT_EQ(GifFrameCount(a.Header), 0);
    // A frame start needs 9 more bytes after it.
    std::vector<Byte> cut(a.Data.begin(), a.Data.begin() + a.Header.size() + 9);
    EXPECT_EQ(GifFrameCount(cut), 0);
}

TEST(PictureFrames, SelectsAFrame) {
    const TAnimation a = ThreeFrames();
    TGifFrameInfo info;
    std::vector<Byte> second = SelectGifFrame(a.Data, 2, info);
    std::vector<Byte> expected = a.Header;
    expected.insert(expected.end(), a.Frames[1].begin(), a.Frames[1].end());
    expected.insert(expected.end(), a.Frames[2].begin(), a.Frames[2].end());
    expected.push_back(0x3B);
    EXPECT_EQ(second, expected);
    EXPECT_EQ(info.X, 5);
    EXPECT_EQ(info.Y, 6);
    EXPECT_EQ(info.Width, 7);
    EXPECT_EQ(info.Height, 8);
    EXPECT_EQ(info.ScreenWidth, 40);
    EXPECT_EQ(info.ScreenHeight, 30);

    EXPECT_EQ(SelectGifFrame(a.Data, 1, info), a.Data);
    const std::vector<Byte> bitmap = {'B', 'M', 1, 2, 3};
    EXPECT_EQ(SelectGifFrame(bitmap, 2, info), bitmap);
    EXPECT_EQ(info.Width, 0);
}

}  // namespace
