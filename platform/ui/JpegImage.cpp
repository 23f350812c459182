// JpegImage.cpp - TJPEGImage over libjpeg. libjpeg reports errors by a callback that must not return;
// it jumps back with longjmp, so the code between setjmp and the library calls holds no C++ objects
// with destructors.
#include "platform/ui/JpegImage.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>

#include "platform/rtl/FormatText.h"
#include "platform/rtl/ResourceString.h"

HX_GRAPHIC_IMPL(TJPEGImage)

namespace {

HX_RESOURCESTRING(SInvalidJpeg, "JPEG error #%d")
HX_RESOURCESTRING(SJpegSize, "Cannot change the size of a JPEG image")

// The error manager, and what must be freed after a jump: it lives in memory libjpeg reaches, so a
// value stored before the failing call is the value seen after the jump.
struct TJpegError {
    jpeg_error_mgr Manager;
    jmp_buf Jump;
    Byte* Pixels = nullptr;
};

void ErrorExit(j_common_ptr info) { std::longjmp(reinterpret_cast<TJpegError*>(info->err)->Jump, 1); }
void Silent(j_common_ptr, int) {}

[[noreturn]] void InvalidJpeg(Integer code) { throw EInvalidGraphic(Format(LoadResString(SInvalidJpeg), {code})); }

// Decoded pixels: top-down rows of 3 bytes per pixel in BGR order, malloc'ed (freed by the caller).
struct TDecoded {
    Byte* Pixels = nullptr;
    Integer Width = 0;
    Integer Height = 0;
    Integer ErrorCode = 0;
};

TDecoded Decode(const Byte* data, size_t size, bool headerOnly) {
    TDecoded result;
    jpeg_decompress_struct info;
    TJpegError error;
    info.err = jpeg_std_error(&error.Manager);
    error.Manager.error_exit = ErrorExit;
    error.Manager.emit_message = Silent;
    if (setjmp(error.Jump)) {
        std::free(error.Pixels);
        jpeg_destroy_decompress(&info);
        return TDecoded{nullptr, 0, 0, error.Manager.msg_code ? error.Manager.msg_code : -1};
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, const_cast<Byte*>(data), static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    if (Int64(info.image_width) * info.image_height > kMaxGraphicPixels)
        ErrorExit(reinterpret_cast<j_common_ptr>(&info));
    result.Width = Integer(info.image_width);
    result.Height = Integer(info.image_height);
    if (headerOnly) {
        jpeg_destroy_decompress(&info);
        return result;
    }
    jpeg_start_decompress(&info);
    const size_t stride = size_t(info.output_width) * 3;
    error.Pixels = static_cast<Byte*>(std::malloc(stride * info.output_height));
    if (!error.Pixels) ErrorExit(reinterpret_cast<j_common_ptr>(&info));
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = error.Pixels + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    result.Pixels = error.Pixels;
    for (size_t i = 0; i < stride * size_t(result.Height); i += 3)
        std::swap(result.Pixels[i], result.Pixels[i + 2]);
    return result;
}

// Compressed bytes of top-down RGB rows; false when libjpeg fails. *out is malloc'ed by libjpeg.
bool Encode(const Byte* rgb,
            Integer width,
            Integer height,
            Integer quality,
            unsigned char** out,
            unsigned long* outSize) {
    jpeg_compress_struct info;
    TJpegError error;
    info.err = jpeg_std_error(&error.Manager);
    error.Manager.error_exit = ErrorExit;
    error.Manager.emit_message = Silent;
    if (setjmp(error.Jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, out, outSize);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<Byte*>(rgb) + size_t(info.next_scanline) * width * 3;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

}  // namespace

TJPEGImage::TJPEGImage() = default;
TJPEGImage::~TJPEGImage() = default;

void TJPEGImage::SetWidth(Integer) { throw EInvalidGraphicOperation(LoadResString(SJpegSize)); }
void TJPEGImage::SetHeight(Integer) { throw EInvalidGraphicOperation(LoadResString(SJpegSize)); }

// Checks the header before taking the bytes, so a corrupt file leaves the image as it was.
void TJPEGImage::SetData(std::vector<Byte> data) {
    if (!data.empty()) {
        const TDecoded header = Decode(data.data(), data.size(), true);
        if (header.ErrorCode) InvalidJpeg(header.ErrorCode);
        FWidth = header.Width;
        FHeight = header.Height;
    } else {
        FWidth = FHeight = 0;
    }
    FData = std::move(data);
    FBitmap.reset();
    Changed();
}

void TJPEGImage::LoadFromStream(TStream* stream) {
    std::vector<Byte> data(static_cast<size_t>(stream->Size() - stream->Position()));
    stream->ReadBuffer(data.data(), Integer(data.size()));
    SetData(std::move(data));
}

void TJPEGImage::SaveToStream(TStream* stream) { stream->WriteBuffer(FData.data(), Integer(FData.size())); }

void TJPEGImage::ReadData(TStream* stream) {
    Integer size = 0;
    stream->ReadBuffer(&size, 4);
    if (size < 0 || size > stream->Size() - stream->Position()) InvalidJpeg(0);
    std::vector<Byte> data(static_cast<size_t>(size));
    stream->ReadBuffer(data.data(), size);
    SetData(std::move(data));
}

void TJPEGImage::WriteData(TStream* stream) {
    const Integer size = Integer(FData.size());
    stream->WriteBuffer(&size, 4);
    SaveToStream(stream);
}

TBitmap* TJPEGImage::Bitmap() {
    if (FBitmap || FData.empty()) return FBitmap.get();
    TDecoded image = Decode(FData.data(), FData.size(), false);
    if (image.ErrorCode) InvalidJpeg(image.ErrorCode);
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetPixelFormat(pf24bit);
    bitmap->SetSize(image.Width, image.Height);
    for (Integer y = 0; y < image.Height; ++y)
        std::memcpy(bitmap->ScanLine(y), image.Pixels + size_t(y) * image.Width * 3, size_t(image.Width) * 3);
    std::free(image.Pixels);
    FBitmap = std::move(bitmap);
    return FBitmap.get();
}

void TJPEGImage::Draw(TCanvas* canvas, const TRect& rect) {
    if (TBitmap* bitmap = Bitmap()) canvas->StretchDraw(rect, bitmap);
}

void TJPEGImage::Assign(TPersistent* source) {
    if (!source) {
        SetData({});
        return;
    }
    if (auto* jpeg = dynamic_cast<TJPEGImage*>(source)) {
        FQuality = jpeg->FQuality;
        SetData(jpeg->FData);
        return;
    }
    auto* bitmap = dynamic_cast<TBitmap*>(source);
    if (!bitmap) return inherited::Assign(source);
    if (bitmap->Empty()) {
        SetData({});
        return;
    }
    TBitmap rgb;
    rgb.Assign(bitmap);
    rgb.SetPixelFormat(pf24bit);
    const Integer width = rgb.Width();
    const Integer height = rgb.Height();
    std::vector<Byte> pixels(size_t(width) * height * 3);
    for (Integer y = 0; y < height; ++y) {
        const Byte* row = static_cast<const Byte*>(rgb.ScanLine(y));
        Byte* target = pixels.data() + size_t(y) * width * 3;
        for (Integer x = 0; x < width * 3; x += 3) {
            target[x] = row[x + 2];
            target[x + 1] = row[x + 1];
            target[x + 2] = row[x];
        }
    }
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    const bool done = Encode(pixels.data(), width, height, FQuality, &out, &outSize);
    std::vector<Byte> data(out, out + (done ? outSize : 0));
    std::free(out);
    if (!done) InvalidJpeg(0);
    SetData(std::move(data));
}

void TJPEGImage::AssignTo(TPersistent* dest) const {
    auto* bitmap = dynamic_cast<TBitmap*>(dest);
    if (!bitmap) return inherited::AssignTo(dest);
    bitmap->Assign(const_cast<TJPEGImage*>(this)->Bitmap());
}
