// PictureFrames.cpp - frame counting and frame selection over GIF bytes. A frame starts at the bytes
// 0x21 0xF9 0x04 (a graphic control extension) when an image descriptor (0x2C) follows 8 bytes later.
#include "celltext/PictureFrames.h"

namespace {

// Counted only where the descriptor byte and the byte after it exist.
bool IsFrameStart(const std::vector<Byte>& data, size_t at) {
    return at + 9 < data.size() && data[at] == 0x21 && data[at + 1] == 0xF9 && data[at + 2] == 0x04 &&
           data[at + 8] == 0x2C;
}

Word WordAt(const std::vector<Byte>& data, size_t at) {
    return at + 1 < data.size() ? Word(data[at] | (data[at + 1] << 8)) : 0;
}

}  // namespace

bool IsGifData(const std::vector<Byte>& data) {
    return data.size() >= 5 && data[0] == 'G' && data[1] == 'I' && data[2] == 'F' && data[3] == '8';
}

Integer GifFrameCount(const std::vector<Byte>& data) {
    if (!IsGifData(data)) return -1;
    Integer count = 0;
    for (size_t i = 0; i < data.size(); ++i)
        if (IsFrameStart(data, i)) ++count;
    return count;
}

std::vector<Byte> SelectGifFrame(const std::vector<Byte>& data, Integer frame, TGifFrameInfo& info) {
    info = TGifFrameInfo{};
    if (GifFrameCount(data) < 1) return data;
    info.ScreenWidth = WordAt(data, 6);
    info.ScreenHeight = WordAt(data, 8);
    std::vector<Byte> result;
    result.reserve(data.size());
    Integer current = 0;
    bool writing = true;
    for (size_t i = 0; i < data.size(); ++i) {
        if (IsFrameStart(data, i)) {
            ++current;
            writing = current >= frame;
            if (current == frame) {
                const size_t descriptor = i + 8;
                info.X = WordAt(data, descriptor + 1);
                info.Y = WordAt(data, descriptor + 3);
                info.Width = WordAt(data, descriptor + 5);
                info.Height = WordAt(data, descriptor + 7);
            }
        }
        if (writing) result.push_back(data[i]);
    }
    return result;
}
