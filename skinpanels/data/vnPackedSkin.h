// vnPackedSkin.h - the content of a compressed stored skin once inflated: a format version, three
// flagged pictures (main, inactive, mask; two more in version 2), the counted list pictures as complete
// BMP files, and the skin description's text to the end. All integers are little-endian int32. The
// reader checks every length against the bytes present and each BMP's extent against its own headers,
// so cut or forged content raises instead of reading past its end; decoding the pixels is the bitmap
// class's. Portable.
#pragma once

#include <vector>

#include "platform/rtl/System.h"

class TStream;

// The newest format; content of a higher version is not read.
constexpr Integer kvnPackedSkinVersion = 3;

using TvnBmpBytes = std::vector<Byte>;

// A flagged picture: no bytes means an empty picture.
struct TvnPackedSkin {
    Integer Version = kvnPackedSkinVersion;
    TvnBmpBytes Picture, InactivePicture, Mask;
    std::vector<TvnBmpBytes> Pictures;
    String Description;
};

// The length of the BMP file at the start of data, from its headers. EReadError ("Bitmap image is not
// valid") when the headers are not those of a BMP the bitmap class reads, or the file is longer than
// size.
size_t BmpFileExtent(const Byte* data, size_t size);

// Reads inflated content. False, with only Version set, for a version above kvnPackedSkinVersion.
// EReadError for content that ends early or holds an invalid BMP.
bool ReadPackedSkin(const Byte* data, size_t size, TvnPackedSkin& skin);

// Writes version 3 content: the flag byte 1 and nothing for an empty picture, else 0 and the BMP.
void WritePackedSkin(const TvnPackedSkin& skin, TStream* stream);
