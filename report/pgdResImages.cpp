// pgdResImages.cpp - the preview and object button images.
#include "report/pgdResImages.h"

#include "platform/ui/Bitmap.h"
#include "platform/ui/Resources.h"
#include "report/pgdRes.h"
#include "report/pgdWinUtils.h"

namespace {

TCustomImageList* gPreviewButtons = nullptr;
TCustomImageList* gObjectButtons = nullptr;

TCustomImageList* MakeList(TCustomImageList*& list) {
    if (!list) {
        list = new TImageList(nullptr);
        list->SetWidth(16);
        list->SetHeight(16);
    }
    return list;
}

void CutInto(TCustomImageList* list, TBitmap* bitmap, bool clearFirst) {
    if (clearFirst) list->Clear();
    CutBitmap(bitmap, 16, 16, nullptr, list);
}

// The module's RCDATA resource, unpacked and cut into the list when the list is still empty.
TCustomImageList* LoadImages(TCustomImageList*& list, const char* resource) {
    MakeList(list);
    if (list->Count() > 0) return list;
    TResourceStream stream(GetModuleHandleW(nullptr), resource, MAKEINTRESOURCEW(10));  // RT_RCDATA
    String packed(size_t(stream.Size()), '\0');
    if (!packed.empty()) stream.ReadBuffer(packed.data(), Integer(packed.size()));
    TStringStream bytes(InflateGzipMember(packed));
    TBitmap bitmap;
    bitmap.LoadFromStream(&bytes);
    CutInto(list, &bitmap, false);
    return list;
}

}  // namespace

TCustomImageList* GetPreviewButtonImages() { return LoadImages(gPreviewButtons, "PreviewButtons"); }

TCustomImageList* GetObjectButtonImages() { return LoadImages(gObjectButtons, "ObjectButtons"); }

void SetPreviewButtons(TBitmap* bitmap, bool clearFirst) { CutInto(MakeList(gPreviewButtons), bitmap, clearFirst); }

void SetObjectButtons(TBitmap* bitmap, bool clearFirst) { CutInto(MakeList(gObjectButtons), bitmap, clearFirst); }

void FinishResImagesUnit() {
    FreeAndNil(gPreviewButtons);
    FreeAndNil(gObjectButtons);
}
