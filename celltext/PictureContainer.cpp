// PictureContainer.cpp - picture bytes decoded through OleLoadPicture from a stream over global memory;
// GIF frames are chosen by cutting the bytes (PictureFrames.h). Sizes come from the picture's 0.01 mm
// units: 96 pixels per inch for Width and Height, the device's resolution when drawn at own size.
#include "celltext/PictureContainer.h"

#include <cstring>

#include "celltext/PictureFrames.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Canvas.h"

#include <olectl.h>

HX_CLASS_IMPL_DESCRIBED(THTMLPicture)
HX_CLASS_IMPL_DESCRIBED(TPictureItem)
HX_CLASS_IMPL(TPictureCollection)
HX_COMPONENT_IMPL(TPictureContainer)
HX_CLASS_IMPL(THTMLPictureCache)
HX_CLASS_IMPL(TDownLoadThread)

namespace {

const Integer kHimetricPerInch = 2540;
const Integer kScreenPixelsPerInch = 96;

bool HasPrefixNoCase(const String& text, const char* prefix) {
    return SameText(text.substr(0, std::strlen(prefix)), prefix);
}

std::vector<Byte> ReadAll(TStream* stream) {
    std::vector<Byte> bytes(size_t(stream->Size() - stream->Position()));
    if (!bytes.empty()) stream->ReadBuffer(bytes.data(), Integer(bytes.size()));
    return bytes;
}

}  // namespace

void THTMLPicture::Describe(TClassInfoBuilder& b) {
    b.Property("Stretch", &THTMLPicture::Stretch, &THTMLPicture::SetStretch).Default(false);
    b.Property("Frame", &THTMLPicture::Frame, &THTMLPicture::SetFrame).Default(1);
    b.Property("OnDownLoadError", &THTMLPicture::OnDownLoadError, &THTMLPicture::OnDownLoadError);
    b.Property("OnDownLoadComplete", &THTMLPicture::OnDownLoadComplete, &THTMLPicture::OnDownLoadComplete);
    b.Property("OnDownLoadCancel", &THTMLPicture::OnDownLoadCancel, &THTMLPicture::OnDownLoadCancel);
    b.Property("OnDownLoadProgress", &THTMLPicture::OnDownLoadProgress, &THTMLPicture::OnDownLoadProgress);
}

THTMLPicture::THTMLPicture() = default;

THTMLPicture::~THTMLPicture() { ReleasePicture(); }

void THTMLPicture::ReleasePicture() {
    if (FPicture) FPicture->Release();
    FPicture = nullptr;
}

Integer THTMLPicture::Width() const {
    if (!FPicture) return 0;
    OLE_XSIZE_HIMETRIC width = 0;
    FPicture->get_Width(&width);
    return MulDiv(width, kScreenPixelsPerInch, kHimetricPerInch);
}

Integer THTMLPicture::Height() const {
    if (!FPicture) return 0;
    OLE_YSIZE_HIMETRIC height = 0;
    FPicture->get_Height(&height);
    return MulDiv(height, kScreenPixelsPerInch, kHimetricPerInch);
}

void THTMLPicture::SetData(TStream* stream) {
    FData = ReadAll(stream);
    FFrameCount = -1;
    FIsEmpty = false;
    Decode();
}

void THTMLPicture::LoadFromStream(TStream* stream) {
    if (!stream) return;
    SetData(stream);
    Changed();
}

void THTMLPicture::SaveToStream(TStream* stream) {
    if (!FData.empty()) stream->WriteBuffer(FData.data(), Integer(FData.size()));
}

void THTMLPicture::ReadData(TStream* stream) { SetData(stream); }

void THTMLPicture::LoadFromFile(const String& fileName) {
    try {
        TFileStream file(fileName, fmOpenRead | fmShareDenyNone);
        LoadFromStream(&file);
    } catch (const Exception&) {
        ReleasePicture();
        FIsEmpty = true;
    }
}

void THTMLPicture::LoadFromLocation(const String& source) {
    if (HasPrefixNoCase(source, "RES://")) {
        FSource = source;
        const WideString name = AnsiToWide(source.substr(6));
        HMODULE module = GetModuleHandleW(nullptr);
        HRSRC resource = FindResourceW(module, reinterpret_cast<LPCWSTR>(name.c_str()), RT_RCDATA);
        HGLOBAL loaded = resource ? LoadResource(module, resource) : nullptr;
        const void* bytes = loaded ? LockResource(loaded) : nullptr;
        if (!bytes) return;  // a missing resource leaves the picture as it was
        TMemoryStream stream;
        stream.WriteBuffer(bytes, Integer(SizeofResource(module, resource)));
        stream.SetPosition(0);
        LoadFromStream(&stream);
        return;
    }
    if (HasPrefixNoCase(source, "FILE://")) {
        FSource = source;
        LoadFromFile(source.substr(7));
        return;
    }
    if (!FAsynchronous) {
        FSource = FPendingLocation = source;
        return;
    }
    if (FThreadBusy) return;
    FPendingLocation = source;
    FThreadBusy = true;  // never cleared: the thread does no work to report back
    new TDownLoadThread(this);
}

void THTMLPicture::Assign(TPersistent* source) {
    ReleasePicture();
    FIsEmpty = true;
    FFrameCount = -1;
    FFrame = 1;
    if (!source) {
        FData.clear();
        return;
    }
    THTMLPicture* picture = dynamic_cast<THTMLPicture*>(source);
    if (!picture) return;
    FStretch = picture->FStretch;
    FFrame = picture->FFrame;
    FSource = picture->FSource;
    FData = picture->FData;
    if (FData.empty()) return;
    FIsEmpty = false;
    Decode();
    Changed();
}

void THTMLPicture::SetFrame(Integer frame) {
    FFrame = frame;
    if (FData.empty()) return;
    Decode();
    if (OnFrameChange) OnFrameChange(this);
}

Integer THTMLPicture::FrameCount() {
    if (FFrameCount < 0 && IsGifData(FData)) FFrameCount = GifFrameCount(FData);
    return FFrameCount;
}

// The bytes (the chosen frame first, for GIF data) go through a stream on movable global memory.
void THTMLPicture::Decode() {
    ReleasePicture();
    TGifFrameInfo info;
    const std::vector<Byte> bytes = SelectGifFrame(FData, FFrame, info);
    FFrameInfo = {info.X, info.Y, info.Width, info.Height};
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (!memory) throw EInvalidGraphic("Could not allocate memory for image");
    if (void* target = GlobalLock(memory)) {
        if (!bytes.empty()) std::memcpy(target, bytes.data(), bytes.size());
        GlobalUnlock(memory);
    }
    IStream* stream = nullptr;
    if (FAILED(CreateStreamOnHGlobal(memory, TRUE, &stream))) {
        GlobalFree(memory);
        throw EInvalidGraphic("Could not create image stream");
    }
    if (!stream) throw EInvalidGraphic("Empty image stream created");
    void* picture = nullptr;
    const HRESULT loaded = OleLoadPicture(stream, LONG(bytes.size()), FALSE, IID_IPicture, &picture);
    stream->Release();
    if (FAILED(loaded)) throw EInvalidGraphic("Could not load image. Invalid format");
    if (!picture) throw EInvalidGraphic("Could not load image");
    FPicture = static_cast<IPicture*>(picture);
}

void THTMLPicture::Draw(TCanvas* canvas, const TRect& rect) {
    if (FIsEmpty || !FPicture) return;
    OLE_XSIZE_HIMETRIC width = 0;
    OLE_YSIZE_HIMETRIC height = 0;
    FPicture->get_Width(&width);
    FPicture->get_Height(&height);
    HDC dc = canvas->Handle();
    TRect target = rect;
    if (!FStretch) {
        target.right = rect.left + MulDiv(width, GetDeviceCaps(dc, LOGPIXELSX), kHimetricPerInch);
        target.bottom = rect.top + MulDiv(height, GetDeviceCaps(dc, LOGPIXELSY), kHimetricPerInch);
    }
    FPicture->Render(dc, target.left, target.top, target.right - target.left, target.bottom - target.top, 0, height,
                     width, -height, nullptr);
}

void TPictureItem::Describe(TClassInfoBuilder& b) {
    b.Property("Name", &TPictureItem::Name, &TPictureItem::SetName);
    b.Property("Tag", &TPictureItem::Tag, &TPictureItem::SetTag).Default(0);
    b.Property("Picture", &TPictureItem::Picture, &TPictureItem::SetPicture);
}

TPictureItem::TPictureItem(TCollection* collection) : TCollectionItem(collection), FPicture(new THTMLPicture) {}

TPictureItem::~TPictureItem() { delete FPicture; }

void TPictureItem::Assign(TPersistent* source) {
    TPictureItem* item = dynamic_cast<TPictureItem*>(source);
    if (!item) {
        inherited::Assign(source);
        return;
    }
    FName = item->FName;
    FTag = item->FTag;
    FPicture->Assign(item->FPicture);
}

TPictureCollection::TPictureCollection(TPersistent* owner)
    : TOwnedCollection(owner, TPictureItem::StaticClass(), &NewCollectionItem<TPictureItem>) {}

void TPictureContainer::Describe(TClassInfoBuilder& b) {
    b.Property("Items", &TPictureContainer::Items, &TPictureContainer::SetItems);
    b.Property("Version", &TPictureContainer::Version, &TPictureContainer::SetVersion).Stored(false);
}

TPictureContainer::TPictureContainer(TComponent* owner) : TComponent(owner), FItems(new TPictureCollection(this)) {}

TPictureContainer::~TPictureContainer() { delete FItems; }

THTMLPicture* TPictureContainer::FindByName(const String& name) {
    for (Integer i = 0; i < FItems->Count(); ++i)
        if (SameText(FItems->Items(i)->Name(), name)) return FItems->Items(i)->Picture();
    return nullptr;
}

THTMLPicture* THTMLPictureCache::AddEmpty() {
    FPictures.push_back(new THTMLPicture);
    return FPictures.back();
}

THTMLPicture* THTMLPictureCache::FindBySource(const String& source) const {
    for (THTMLPicture* picture : FPictures)
        if (picture->Source() == source) return picture;
    return nullptr;
}

void THTMLPictureCache::ClearCache() {
    for (THTMLPicture* picture : FPictures)
        delete picture;
    FPictures.clear();
}

TDownLoadThread::TDownLoadThread(THTMLPicture*) : TThread(true) {
    SetFreeOnTerminate(true);
    Start();
}
