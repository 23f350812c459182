// GDIPicture.cpp - the bytes live in a memory stream; measuring and drawing copy them into a COM stream
// over movable global memory, which the stream frees when it is released.
#include "celltext/GDIPicture.h"

#include "celltext/LxGDIP.h"
#include "platform/rtl/FileUtils.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ComPtr.h"

HX_CLASS_IMPL_DESCRIBED(TGDIPPicture)

namespace {

// A COM stream holding a copy of bytes, positioned at its start.
TComPtr<IStream> ImageStream(const TMemoryStream& bytes) {
    const auto size = SIZE_T(const_cast<TMemoryStream&>(bytes).Size());
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!block) throw Exception("Could not allocate memory for image");
    TComPtr<IStream> stream;
    if (FAILED(CreateStreamOnHGlobal(block, TRUE, stream.Receive()))) {
        GlobalFree(block);
        throw Exception("Could not allocate memory for image");
    }
    stream->Write(bytes.Memory(), ULONG(size), nullptr);
    stream->Seek(LARGE_INTEGER{}, STREAM_SEEK_SET, nullptr);
    return stream;
}

}  // namespace

void TGDIPPicture::Describe(TClassInfoBuilder& b) {
    b.Property("OnClear", &TGDIPPicture::OnClear, &TGDIPPicture::OnClear);
}

TGDIPPicture::TGDIPPicture() : FData(std::make_unique<TMemoryStream>()) {}
TGDIPPicture::~TGDIPPicture() = default;

void TGDIPPicture::Announce() {
    if (OnChange) OnChange(this);
}

void TGDIPPicture::SetBytes(TStream* source) { FData->LoadFromStream(source); }

void TGDIPPicture::Assign(TPersistent* source) {
    FEmpty = true;
    TGraphic* graphic = nullptr;
    if (auto* picture = dynamic_cast<TPicture*>(source)) {
        graphic = picture->Graphic();
    } else if (auto* bitmap = dynamic_cast<TBitmap*>(source)) {
        graphic = bitmap;
    }
    if (!source || (dynamic_cast<TPicture*>(source) && !graphic)) {
        FData->Clear();
        Announce();
        if (OnClear) OnClear(this);
        return;
    }
    if (auto* other = dynamic_cast<TGDIPPicture*>(source)) {
        if (other != this) SetBytes(other->FData.get());
        FEmpty = FData->Size() == 0;
        Announce();
    } else if (graphic) {
        TMemoryStream saved;
        graphic->SaveToStream(&saved);
        SetBytes(&saved);
        FEmpty = false;
        Announce();
    } else {
        return;
    }
    MeasureImage();
}

void TGDIPPicture::LoadFromFile(const String& fileName) {
    try {
        FData->LoadFromFile(fileName);
        FEmpty = false;
        if (OnClear) OnClear(this);
        MeasureImage();
        Announce();
    } catch (...) {
        FEmpty = true;
    }
}

void TGDIPPicture::LoadFromStream(TStream* stream) {
    if (!stream) return;
    SetBytes(stream);
    FEmpty = false;
    MeasureImage();
    Announce();
}

void TGDIPPicture::SaveToStream(TStream* stream) {
    if (stream) FData->SaveToStream(stream);
}

void TGDIPPicture::ReadData(TStream* stream) {
    if (!stream) return;
    FData->Clear();
    const Int64 remaining = stream->Size() - stream->Position();
    if (remaining > 0) FData->CopyFrom(stream, remaining);
    FEmpty = false;
}

bool TGDIPPicture::MeasureImage() {
    if (!HasBytes()) return false;
    TComPtr<IStream> stream = ImageStream(*FData);
    TGPImage image(stream.Get(), false);
    FWidth = Integer(image.GetWidth());
    FHeight = Integer(image.GetHeight());
    return true;
}

void TGDIPPicture::Draw(TCanvas* canvas, const TRect& rect) {
    if (!HasBytes()) return;
    TComPtr<IStream> stream = ImageStream(*FData);
    TGPGraphics graphics(canvas->Handle());
    TGPImage image(stream.Get(), false);
    if (image.GetFormat() == imfBMP) {
        TBitmap bitmap;
        FData->SetPosition(0);
        bitmap.LoadFromStream(FData.get());
        bitmap.SetTransparentMode(tmAuto);
        bitmap.SetTransparent(true);
        canvas->StretchDraw(rect, &bitmap);
        return;
    }
    FWidth = Integer(image.GetWidth());
    FHeight = Integer(image.GetHeight());
    graphics.DrawImageScaled(&image, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}
