// GDIPicture.h - TGDIPPicture, a graphic that keeps an image as its encoded bytes and decodes them through
// GDI+ at every draw, so any format GDI+ reads (PNG, JPEG, GIF, TIFF, icons, metafiles, bitmaps) can stand
// where the class library expects a graphic. Bitmaps are drawn through the class library's own bitmap with
// automatic transparency; the rest through GDI+, stretched to the rectangle. Not a registered file format.
#pragma once

#include <memory>

#include "platform/rtl/Streams.h"
#include "platform/ui/Graphic.h"

class TGDIPPicture : public TGraphic {
    HX_CLASS(TGDIPPicture, TGraphic)
public:
    TGDIPPicture();
    ~TGDIPPicture() override;
    static void Describe(TClassInfoBuilder& builder);

    // Another GDI+ picture's bytes, a bitmap's or a picture holder's graphic in its own file format; null
    // (or a holder without a graphic) empties the picture and fires OnChange, then OnClear. Any other class
    // leaves the bytes but marks the picture empty.
    void Assign(TPersistent* source) override;

    bool Empty() const override { return FEmpty; }
    // Pixels of the image as last measured (by a load, an assignment or a draw); 0 before. Setting does nothing.
    Integer Width() const override { return FWidth; }
    void SetWidth(Integer) override {}
    Integer Height() const override { return FHeight; }
    void SetHeight(Integer) override {}

    // The whole file; fires OnClear, then OnChange. Any failure leaves the picture empty, unreported.
    void LoadFromFile(const String& fileName);
    // The whole stream from its start; failures reach the caller.
    void LoadFromStream(TStream* stream) override;
    void SaveToStream(TStream* stream) override;
    // The form's "Data": the bytes only, neither measured nor announced.
    void ReadData(TStream* stream) override;
    void WriteData(TStream* stream) override { SaveToStream(stream); }

    // Reads width and height from the bytes; false when the picture is empty.
    bool MeasureImage();
    const TMemoryStream& Bytes() const { return *FData; }

    TNotifyEvent OnClear;

protected:
    void Draw(TCanvas* canvas, const TRect& rect) override;

private:
    bool HasBytes() const { return !FEmpty && FData->Size() > 0; }
    void SetBytes(TStream* source);
    void Announce();

    std::unique_ptr<TMemoryStream> FData;
    bool FEmpty = true;
    Integer FWidth = 0;
    Integer FHeight = 0;
};
