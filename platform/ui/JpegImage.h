// JpegImage.h - TJPEGImage, a JPEG picture: the compressed bytes are kept as loaded (saving writes them
// back unchanged) and decoded through libjpeg into a bitmap for drawing; assigning a bitmap compresses it.
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/Bitmap.h"

class TJPEGImage : public TGraphic {
    HX_CLASS(TJPEGImage, TGraphic)
public:
    TJPEGImage();
    ~TJPEGImage() override;
    // Takes another JPEG's bytes, or compresses a bitmap; null empties.
    void Assign(TPersistent* source) override;

    bool Empty() const override { return FData.empty(); }
    Integer Width() const override { return FWidth; }
    Integer Height() const override { return FHeight; }
    // The size of a JPEG comes from its data: EInvalidGraphicOperation.
    void SetWidth(Integer width) override;
    void SetHeight(Integer height) override;
    // 1-100, used when a bitmap is compressed.
    Integer CompressionQuality() const { return FQuality; }
    void SetCompressionQuality(Integer quality) { FQuality = quality; }

    // Reads from the position to the end of the stream.
    void LoadFromStream(TStream* stream) override;
    void SaveToStream(TStream* stream) override;
    // A size (4 bytes) before the JPEG bytes.
    void ReadData(TStream* stream) override;
    void WriteData(TStream* stream) override;
    // The decoded image (made on first use).
    TBitmap* Bitmap();

protected:
    void Draw(TCanvas* canvas, const TRect& rect) override;
    void AssignTo(TPersistent* dest) const override;

private:
    void SetData(std::vector<Byte> data);

    std::vector<Byte> FData;
    std::unique_ptr<TBitmap> FBitmap;
    Integer FWidth = 0;
    Integer FHeight = 0;
    Integer FQuality = 90;
};
