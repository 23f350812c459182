// PictureFrames.h - frames of animated GIF data, for the picture holder of the cell-text engine: how many
// frames the data holds, and the data cut so that a chosen frame comes first (the picture loader shows
// the first frame it meets). Decoding the picture is the holder's (PictureContainer.h).
#pragma once

#include <vector>

#include "platform/rtl/System.h"

struct TGifFrameInfo {
    Word X = 0;  // the frame's place and size inside the animation
    Word Y = 0;
    Word Width = 0;
    Word Height = 0;
    Word ScreenWidth = 0;  // the animation's logical screen
    Word ScreenHeight = 0;
};

bool IsGifData(const std::vector<Byte>& data);
// Frames are graphic control extensions followed by an image descriptor; -1 for data that is not GIF.
Integer GifFrameCount(const std::vector<Byte>& data);
// The data without the frames before frame (counted from 1), and that frame's place and size.
std::vector<Byte> SelectGifFrame(const std::vector<Byte>& data, Integer frame, TGifFrameInfo& info);
