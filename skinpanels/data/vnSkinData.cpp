// vnSkinData.cpp - loading a packed skin into the skin data component, and the skin messages.
#include "skinpanels/data/vnSkinData.h"

#include "platform/rtl/Streams.h"
#include "platform/rtl/TypInfo.h"
#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"
#include "skinpanels/data/vnPackedSkin.h"

HX_COMPONENT_IMPL(TvnSkinData)

namespace {

std::unique_ptr<TBitmap> BitmapOf(const TvnBmpBytes& bmp) {
    auto bitmap = std::make_unique<TBitmap>();
    if (bmp.empty()) return bitmap;
    TMemoryStream stream;
    stream.WriteBuffer(bmp.data(), static_cast<Integer>(bmp.size()));
    stream.SetPosition(0);
    bitmap->LoadFromStream(&stream);
    return bitmap;
}

}  // namespace

void TvnSkinData::Describe(TClassInfoBuilder& b) {
    b.Property("SkinnableForm", &TvnSkinData::SkinnableForm, &TvnSkinData::SetSkinnableForm);
    b.Property("EnableSkinEffects", &TvnSkinData::EnableSkinEffects, &TvnSkinData::SetEnableSkinEffects);
    b.Property("ShowButtonGlowFrames", &TvnSkinData::ShowButtonGlowFrames, &TvnSkinData::SetShowButtonGlowFrames);
    b.Property("ShowCaptionButtonGlowFrames", &TvnSkinData::ShowCaptionButtonGlowFrames,
               &TvnSkinData::SetShowCaptionButtonGlowFrames);
    b.Property("CompressedStoredSkin", &TvnSkinData::CompressedStoredSkin, &TvnSkinData::SetCompressedStoredSkin);
    b.Property("ResourceStrData", &TvnSkinData::ResourceStrData, &TvnSkinData::SetResourceStrData);
    b.Property("SkinList", &TvnSkinData::SkinList, &TvnSkinData::SetSkinList);
    b.Property("SkinIndex", &TvnSkinData::SkinIndex, &TvnSkinData::SetSkinIndex);
}

TvnSkinData::TvnSkinData(TComponent* owner)
    : TComponent(owner),
      FSkin(std::make_unique<TvnSkinDescription>()),
      FPicture(std::make_unique<TBitmap>()),
      FInactivePicture(std::make_unique<TBitmap>()),
      FMask(std::make_unique<TBitmap>()) {}

TvnSkinData::~TvnSkinData() = default;

void TvnSkinData::SetSkinnableForm(bool value) {
    if (value == FSkinnableForm) return;
    FSkinnableForm = value;
    if (!Designing() && !InState(csLoading)) SendSkinMessage(WM_VNSKIN_SKINNABLE);
}

void TvnSkinData::SetCompressedStoredSkin(TvnCompressedStoredSkin* value) {
    FCompressedStoredSkin = value;
    if (value) value->FreeNotification(this);
    if (!Designing() && value && !value->IsEmpty()) LoadFromCompressedStoredSkin(value);
}

void TvnSkinData::SetResourceStrData(TvnResourceStrData* value) {
    FResourceStrData = value;
    if (value) value->FreeNotification(this);
    if (!Designing()) SendSkinMessage(WM_VNSKIN_STRINGS);
}

void TvnSkinData::SetSkinList(TvnCompressedSkinList* value) {
    FSkinList = value;
    if (value) value->FreeNotification(this);
    if (!Designing()) LoadListItem();
}

void TvnSkinData::SetSkinIndex(Integer value) {
    if (value == FSkinIndex) return;
    if (FSkinList && (value < 0 || value >= FSkinList->Skins()->Count())) return;
    FSkinIndex = value;
    if (FSkinList && !Designing()) LoadListItem();
}

void TvnSkinData::LoadListItem() {
    if (!FSkinList || FSkinIndex < 0 || FSkinIndex >= FSkinList->Skins()->Count()) return;
    LoadFromCompressedStoredSkin(FSkinList->Skins()->Items(FSkinIndex)->Skin());
}

void TvnSkinData::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == FCompressedStoredSkin) FCompressedStoredSkin = nullptr;
    if (component == FResourceStrData) FResourceStrData = nullptr;
    if (component == FSkinList) FSkinList = nullptr;
}

TBitmap* TvnSkinData::PictureOrNull(Integer index) const {
    return index >= 0 && index < PictureCount() ? FPictures[size_t(index)].get() : nullptr;
}

void TvnSkinData::ClearElements() {
    FSkin->ClearElements();
    FPictures.clear();
}

void TvnSkinData::ClearSkin() {
    FSkin->Clear();
    FPictures.clear();
    FPicture->Assign(nullptr);
    FInactivePicture->Assign(nullptr);
    FMask->Assign(nullptr);
    FEmpty = true;
}

// Everything is read into new objects first and taken over only at the end: a load that fails (a newer
// format, damaged data) leaves the skin that was there, and the forms hear nothing of it.
bool TvnSkinData::LoadFromCompressedStoredSkin(TvnCompressedStoredSkin* skin) {
    if (!skin || skin->IsEmpty()) return false;
    TMemoryStream content;
    skin->Decompress(&content);
    TvnPackedSkin packed;
    if (!ReadPackedSkin(static_cast<const Byte*>(content.Memory()), size_t(content.Size()), packed)) return false;
    auto picture = BitmapOf(packed.Picture);
    auto inactive = BitmapOf(packed.InactivePicture);
    auto mask = BitmapOf(packed.Mask);
    std::vector<std::unique_ptr<TBitmap>> pictures;
    for (const TvnBmpBytes& bmp : packed.Pictures)
        pictures.push_back(BitmapOf(bmp));
    TStringList lines;
    lines.SetText(packed.Description);
    TMemIniFile ini("");
    ini.SetStrings(&lines);
    auto description = std::make_unique<TvnSkinDescription>();
    description->LoadFromIni(&ini);

    FEmpty = true;
    SendSkinMessage(WM_VNSKIN_BEFORELOAD);
    FSkin = std::move(description);
    FPictures = std::move(pictures);
    FPicture = std::move(picture);
    FInactivePicture = std::move(inactive);
    FMask = std::move(mask);
    FEmpty = false;
    SendSkinMessage(WM_VNSKIN_AFTERLOAD);
    SendSkinMessage(WM_VNSKIN_LOADED);
    return true;
}

void TvnSkinData::SendSkinMessage(Cardinal message) {
    const auto wParam = reinterpret_cast<WPARAM>(this);
    auto* ownerForm = dynamic_cast<TCustomForm*>(Owner());
    if (ownerForm) SendMessageW(ownerForm->Handle(), message, wParam, 1000);
    if (!Screen) return;
    for (Integer i = 0; i < Screen->FormCount(); ++i) {
        TCustomForm* form = Screen->Forms(i);
        if (form != ownerForm) SendMessageW(form->Handle(), message, wParam, 1000);
    }
}
