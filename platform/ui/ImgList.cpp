// ImgList.cpp - TCustomImageList over the common-controls image list functions, and change links.
#include "platform/ui/ImgList.h"

#include <algorithm>
#include <utility>

#include "platform/rtl/Filer.h"
#include "platform/rtl/ResourceString.h"

HX_CLASS_IMPL(TChangeLink)
HX_CLASS_IMPL(TCustomImageList)
HX_COMPONENT_IMPL(TImageList)

// Win32.h includes the common-controls header before the COM stream interface, which hides these two
// declarations; declared here until the header order changes there.
extern "C" {
WINCOMMCTRLAPI HIMAGELIST WINAPI ImageList_Read(LPSTREAM stream);
WINCOMMCTRLAPI WINBOOL WINAPI ImageList_Write(HIMAGELIST list, LPSTREAM stream);
}

namespace {

HX_RESOURCESTRING(SInvalidImageSize, "Invalid image size")
HX_RESOURCESTRING(SImageIndexError, "Invalid ImageList Index")
HX_RESOURCESTRING(SInsertImage, "Unable to insert an image")
HX_RESOURCESTRING(SReplaceImage, "Unable to Replace Image")
HX_RESOURCESTRING(SImageReadFail, "Failed to read ImageList data from stream")
HX_RESOURCESTRING(SImageWriteFail, "Failed to write ImageList data to stream")

COLORREF ImageListColor(TColor color) {
    if (color == clNone) return CLR_NONE;
    if (color == clDefault) return CLR_DEFAULT;
    return static_cast<COLORREF>(ColorToRGB(color));
}

HBITMAP HandleOf(TBitmap* bitmap) { return bitmap ? bitmap->Handle() : nullptr; }

// A COM stream over global memory, released on scope exit.
class TGlobalStream {
public:
    TGlobalStream() { CreateStreamOnHGlobal(nullptr, TRUE, &FStream); }
    ~TGlobalStream() {
        if (FStream) FStream->Release();
    }
    TGlobalStream(const TGlobalStream&) = delete;
    TGlobalStream& operator=(const TGlobalStream&) = delete;
    IStream* Get() const { return FStream; }
    void Rewind() const { FStream->Seek(LARGE_INTEGER{}, STREAM_SEEK_SET, nullptr); }

private:
    IStream* FStream = nullptr;
};

}  // namespace

// --- TChangeLink ---

TChangeLink::~TChangeLink() {
    if (FSender) FSender->UnRegisterChanges(this);
}

// --- TCustomImageList ---

TCustomImageList::TCustomImageList(TComponent* owner) : TComponent(owner) {}

TCustomImageList::~TCustomImageList() {
    for (TChangeLink* link : FLinks)
        link->FSender = nullptr;
    FreeHandle();
}

void TImageList::Describe(TClassInfoBuilder& builder) {
    builder.Property("BkColor", &TImageList::BkColor, &TImageList::SetBkColor).Default(clNone);
    builder.Property("BlendColor", &TImageList::BlendColor, &TImageList::SetBlendColor).Default(clNone);
    builder.Property("DrawingStyle", &TImageList::DrawingStyle, &TImageList::SetDrawingStyle).Default(dsNormal);
    builder.Property("Height", &TImageList::Height, &TImageList::SetHeight).Default(16);
    builder.Property("ImageType", &TImageList::ImageType, &TImageList::SetImageType).Default(itImage);
    builder.Property("Masked", &TImageList::Masked, &TImageList::SetMasked).Default(true);
    builder.Property("Width", &TImageList::Width, &TImageList::SetWidth).Default(16);
    builder.Property("OnChange", &TImageList::OnChange, &TImageList::OnChange);
}

void TCustomImageList::FreeHandle() {
    if (FHandle) ImageList_Destroy(FHandle);
    FHandle = nullptr;
}

HIMAGELIST TCustomImageList::Handle() {
    if (!FHandle) {
        FHandle = ImageList_Create(FWidth, FHeight, ILC_COLOR32 | (FMasked ? ILC_MASK : 0), 4, 4);
        if (!FHandle) throw EOutOfResources("Out of system resources");
        ImageList_SetBkColor(FHandle, ImageListColor(FBkColor));
    }
    return FHandle;
}

void TCustomImageList::SetHandle(HIMAGELIST handle) {
    FreeHandle();
    FHandle = handle;
    if (handle) {
        int width = 0, height = 0;
        ImageList_GetIconSize(handle, &width, &height);
        FWidth = width;
        FHeight = height;
    }
    Change();
}

void TCustomImageList::Recreate() {
    FreeHandle();
    Change();
}

void TCustomImageList::SetWidth(Integer width) {
    if (width <= 0) throw EInvalidOperation(LoadResString(SInvalidImageSize));
    if (width == FWidth) return;
    FWidth = width;
    Recreate();
}

void TCustomImageList::SetHeight(Integer height) {
    if (height <= 0) throw EInvalidOperation(LoadResString(SInvalidImageSize));
    if (height == FHeight) return;
    FHeight = height;
    Recreate();
}

void TCustomImageList::SetMasked(bool masked) {
    if (masked == FMasked) return;
    FMasked = masked;
    Recreate();
}

void TCustomImageList::SetDrawingStyle(TDrawingStyle style) {
    FDrawingStyle = style;
    Change();
}

void TCustomImageList::SetBkColor(TColor color) {
    FBkColor = color;
    if (FHandle) ImageList_SetBkColor(FHandle, ImageListColor(color));
    Change();
}

void TCustomImageList::SetBlendColor(TColor color) {
    FBlendColor = color;
    Change();
}

void TCustomImageList::SetImageType(TImageType type) {
    FImageType = type;
    Change();
}

Integer TCustomImageList::Count() { return FHandle ? ImageList_GetImageCount(FHandle) : 0; }

void TCustomImageList::Assign(TPersistent* source) {
    auto* list = dynamic_cast<TCustomImageList*>(source);
    if (!list) return inherited::Assign(source);
    FreeHandle();
    FWidth = list->FWidth;
    FHeight = list->FHeight;
    FMasked = list->FMasked;
    FDrawingStyle = list->FDrawingStyle;
    FBkColor = list->FBkColor;
    FBlendColor = list->FBlendColor;
    FImageType = list->FImageType;
    if (list->FHandle) FHandle = ImageList_Duplicate(list->FHandle);
    Change();
}

Integer TCustomImageList::CheckAdded(Integer index) {
    if (index < 0) throw EInvalidOperation(LoadResString(SInsertImage));
    Change();
    return index;
}

void TCustomImageList::CheckIndex(Integer index) {
    if (index < 0 || index >= Count()) throw EInvalidOperation(LoadResString(SImageIndexError));
}

Integer TCustomImageList::Add(TBitmap* image, TBitmap* mask) {
    if (!image || image->Empty()) throw EInvalidOperation(LoadResString(SInsertImage));
    HIMAGELIST handle = Handle();
    return CheckAdded(ImageList_Add(handle, image->Handle(), HandleOf(mask)));
}

Integer TCustomImageList::AddMasked(TBitmap* image, TColor maskColor) {
    if (!image || image->Empty()) throw EInvalidOperation(LoadResString(SInsertImage));
    HIMAGELIST handle = Handle();
    return CheckAdded(ImageList_AddMasked(handle, image->Handle(), static_cast<COLORREF>(ColorToRGB(maskColor))));
}

Integer TCustomImageList::AddIcon(TIcon* icon) {
    if (!icon || icon->Empty()) throw EInvalidOperation(LoadResString(SInsertImage));
    HIMAGELIST handle = Handle();
    return CheckAdded(ImageList_ReplaceIcon(handle, -1, icon->Handle()));
}

// The list can only copy images within itself, so the new images are added twice: the first copy makes
// room and is overwritten by the shift, the second survives it and is copied into place, then dropped.
void TCustomImageList::Insert(Integer index, TBitmap* image, TBitmap* mask) {
    const Integer count = Count();
    if (index < 0 || index > count) throw EInvalidOperation(LoadResString(SImageIndexError));
    Add(image, mask);
    const Integer added = Count() - count;
    Add(image, mask);
    for (Integer i = count + added - 1; i >= index + added; --i)
        ImageList_Copy(FHandle, i, FHandle, i - added, ILCF_MOVE);
    for (Integer k = 0; k < added; ++k)
        ImageList_Copy(FHandle, index + k, FHandle, count + added + k, ILCF_MOVE);
    for (Integer k = 0; k < added; ++k)
        ImageList_Remove(FHandle, count + added);
    Change();
}

void TCustomImageList::ResourceLoad(HINSTANCE instance, const String& name, TColor maskColor) {
    TBitmap strip;
    strip.LoadFromResourceName(instance, name);
    if (FHandle) ImageList_Remove(FHandle, -1);
    if (maskColor == clNone)
        Add(&strip, nullptr);
    else
        AddMasked(&strip, maskColor);
}

void TCustomImageList::Replace(Integer index, TBitmap* image, TBitmap* mask) {
    CheckIndex(index);
    if (!image || !ImageList_Replace(FHandle, index, image->Handle(), HandleOf(mask)))
        throw EInvalidOperation(LoadResString(SReplaceImage));
    Change();
}

void TCustomImageList::Delete(Integer index) {
    CheckIndex(index);
    ImageList_Remove(FHandle, index);
    Change();
}

void TCustomImageList::Clear() {
    if (FHandle) ImageList_Remove(FHandle, -1);
    Change();
}

UINT TCustomImageList::DrawStyle() const {
    static const UINT kStyles[] = {ILD_FOCUS, ILD_SELECTED, ILD_NORMAL, ILD_TRANSPARENT};
    return kStyles[FDrawingStyle] | (FImageType == itMask ? ILD_MASK : 0);
}

void TCustomImageList::Draw(TCanvas* canvas, Integer x, Integer y, Integer index, bool enabled) {
    if (!FHandle || index < 0 || index >= Count()) return;
    HDC dc = canvas->Handle();
    if (enabled)
        ImageList_DrawEx(FHandle, index, dc, x, y, 0, 0, ImageListColor(FBkColor), ImageListColor(FBlendColor),
                         DrawStyle());
    else
        DrawDisabled(dc, x, y, index);
}

// The image's mask, painted once in the highlight colour one pixel down and right, then in the shadow colour.
void TCustomImageList::DrawDisabled(HDC dc, Integer x, Integer y, Integer index) {
    HDC maskDC = CreateCompatibleDC(nullptr);
    HBITMAP mask = CreateBitmap(FWidth, FHeight, 1, 1, nullptr);
    HGDIOBJ oldMask = SelectObject(maskDC, mask);
    PatBlt(maskDC, 0, 0, FWidth, FHeight, WHITENESS);
    ImageList_DrawEx(FHandle, index, maskDC, 0, 0, 0, 0, CLR_DEFAULT, 0, ILD_MASK);
    // With white text on black, the image's black mask pixels become white: those take the brush.
    const COLORREF oldText = SetTextColor(dc, RGB(255, 255, 255));
    const COLORREF oldBk = ::SetBkColor(dc, RGB(0, 0, 0));
    for (const auto& [offset, colorIndex] : {std::pair{1, COLOR_BTNHIGHLIGHT}, std::pair{0, COLOR_BTNSHADOW}}) {
        HGDIOBJ oldBrush = SelectObject(dc, GetSysColorBrush(colorIndex));
        BitBlt(dc, x + offset, y + offset, FWidth, FHeight, maskDC, 0, 0, kRopDSPDxax);
        SelectObject(dc, oldBrush);
    }
    SetTextColor(dc, oldText);
    ::SetBkColor(dc, oldBk);
    SelectObject(maskDC, oldMask);
    DeleteObject(mask);
    DeleteDC(maskDC);
}

void TCustomImageList::GetBitmap(Integer index, TBitmap* image) {
    if (!image || !FHandle) return;
    image->SetSize(FWidth, FHeight);
    Draw(image->Canvas(), 0, 0, index);
}

void TCustomImageList::GetIcon(Integer index, TIcon* icon) {
    CheckIndex(index);
    icon->SetHandle(ImageList_GetIcon(FHandle, index, ILD_NORMAL));
}

void TCustomImageList::DefineProperties(TFiler* filer) {
    inherited::DefineProperties(filer);
    filer->DefineBinaryProperty(
        "Bitmap", [this](TStream* stream) { ReadData(stream); }, [this](TStream* stream) { WriteData(stream); },
        Count() > 0);
}

// The data is a 32-bit size and then the common controls' own bytes.
void TCustomImageList::ReadData(TStream* stream) {
    Integer size = 0;
    stream->ReadBuffer(&size, 4);
    if (size < 0 || size > stream->Size() - stream->Position()) throw EReadError(LoadResString(SImageReadFail));
    std::vector<Byte> bytes(static_cast<size_t>(size));
    stream->ReadBuffer(bytes.data(), size);
    TGlobalStream global;
    if (!global.Get() || FAILED(global.Get()->Write(bytes.data(), ULONG(size), nullptr)))
        throw EReadError(LoadResString(SImageReadFail));
    global.Rewind();
    HIMAGELIST handle = ImageList_Read(global.Get());
    if (!handle) throw EReadError(LoadResString(SImageReadFail));
    IMAGEINFO info{};
    if (ImageList_GetImageCount(handle) > 0 && ImageList_GetImageInfo(handle, 0, &info))
        FMasked = info.hbmMask != nullptr;
    SetHandle(handle);
}

void TCustomImageList::WriteData(TStream* stream) {
    TGlobalStream global;
    if (!global.Get() || !ImageList_Write(Handle(), global.Get())) throw EWriteError(LoadResString(SImageWriteFail));
    HGLOBAL memory = nullptr;
    GetHGlobalFromStream(global.Get(), &memory);
    ULARGE_INTEGER end{};
    global.Get()->Seek(LARGE_INTEGER{}, STREAM_SEEK_CUR, &end);
    const Integer size = Integer(end.QuadPart);
    const void* bytes = GlobalLock(memory);
    stream->WriteBuffer(&size, 4);
    stream->WriteBuffer(bytes, size);
    GlobalUnlock(memory);
}

void TCustomImageList::RegisterChanges(TChangeLink* link) {
    if (link->FSender) link->FSender->UnRegisterChanges(link);
    link->FSender = this;
    FLinks.push_back(link);
}

void TCustomImageList::UnRegisterChanges(TChangeLink* link) {
    std::erase(FLinks, link);
    if (link->FSender == this) link->FSender = nullptr;
}

void TCustomImageList::Change() {
    // A handler may unregister links while they are told.
    const std::vector<TChangeLink*> links = FLinks;
    for (TChangeLink* link : links)
        if (std::find(FLinks.begin(), FLinks.end(), link) != FLinks.end() && link->OnChange) link->OnChange(this);
    if (OnChange) OnChange(this);
}
