// vnSkinData.h - TvnSkinData, the component holding one loaded skin of the skinned-panel library: its
// description (elements, colours, form and window descriptions) and its pictures. A skin arrives only
// packed, from a stored skin or an item of a skin list; loading it tells the forms before and after
// (window messages no form of this system handles). The skinned controls find their element by name.
//
//   any --load: inflated, read, message 1225, taken over--> loaded (messages 1226, 1227)
//   any --load fails (newer version, damaged data)--> as it was               [LoadFromCompressedStoredSkin]
#pragma once

#include <memory>
#include <vector>

#include "platform/rtl/Component.h"
#include "platform/ui/Bitmap.h"
#include "skinpanels/data/vnCompressedSkin.h"
#include "skinpanels/data/vnResourceStrData.h"
#include "skinpanels/data/vnSkinDescription.h"

// The skin messages, sent to forms with wParam the skin data and lParam 1000.
constexpr Cardinal WM_VNSKIN_BEFORELOAD = WM_USER + 201;
constexpr Cardinal WM_VNSKIN_AFTERLOAD = WM_USER + 202;
constexpr Cardinal WM_VNSKIN_LOADED = WM_USER + 203;
constexpr Cardinal WM_VNSKIN_STRINGS = WM_USER + 250;
constexpr Cardinal WM_VNSKIN_SKINNABLE = WM_USER + 270;

class TvnSkinData : public TComponent {
    HX_CLASS(TvnSkinData, TComponent)
public:
    explicit TvnSkinData(TComponent* owner);
    ~TvnSkinData() override;
    static void Describe(TClassInfoBuilder& builder);

    bool SkinnableForm() const { return FSkinnableForm; }
    void SetSkinnableForm(bool value);
    bool EnableSkinEffects() const { return FEnableSkinEffects; }
    void SetEnableSkinEffects(bool value) { FEnableSkinEffects = value; }
    bool ShowButtonGlowFrames() const { return FShowButtonGlowFrames; }
    void SetShowButtonGlowFrames(bool value) { FShowButtonGlowFrames = value; }
    bool ShowCaptionButtonGlowFrames() const { return FShowCaptionButtonGlowFrames; }
    void SetShowCaptionButtonGlowFrames(bool value) { FShowCaptionButtonGlowFrames = value; }
    // Assigning a stored skin that holds data loads it at once (not at design time).
    TvnCompressedStoredSkin* CompressedStoredSkin() const { return FCompressedStoredSkin; }
    void SetCompressedStoredSkin(TvnCompressedStoredSkin* value);
    TvnResourceStrData* ResourceStrData() const { return FResourceStrData; }
    void SetResourceStrData(TvnResourceStrData* value);
    // With a list, SkinIndex names the item loaded; an index outside the list is ignored.
    TvnCompressedSkinList* SkinList() const { return FSkinList; }
    void SetSkinList(TvnCompressedSkinList* value);
    Integer SkinIndex() const { return FSkinIndex; }
    void SetSkinIndex(Integer value);

    // True until a load has run to its end, and again from the start of the next one.
    bool Empty() const { return FEmpty; }
    // The first control element of that name (exact), or -1; it does not look at Empty.
    Integer GetControlIndex(const String& name) const { return FSkin->GetControlIndex(name); }
    // Loads a stored skin; answers whether it did. Nothing for one without data. A newer format answers
    // false and damaged data raises; both leave the skin that was loaded before.
    bool LoadFromCompressedStoredSkin(TvnCompressedStoredSkin* skin);
    // Frees the elements and pictures; the colours return to the system colours.
    void ClearElements();
    // ClearElements, the main, inactive and mask pictures emptied: Empty.
    void ClearSkin();
    // Sends message to the owner form's window, then to every other form's.
    void SendSkinMessage(Cardinal message);

    const TvnSkinDescription& Skin() const { return *FSkin; }
    Integer ControlCount() const { return FSkin->ControlCount(); }
    TvnDataSkinControl* Controls(Integer index) const { return FSkin->Controls(index); }
    Integer PictureCount() const { return static_cast<Integer>(FPictures.size()); }
    // Picture index from a skin element, or null when it is -1 or beyond the list.
    TBitmap* PictureOrNull(Integer index) const;
    const TvnSkinColors& Colors() const { return FSkin->Colors; }
    TBitmap* Picture() const { return FPicture.get(); }
    TBitmap* InactivePicture() const { return FInactivePicture.get(); }
    TBitmap* Mask() const { return FMask.get(); }

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    bool Designing() const { return InState(csDesigning); }
    void LoadListItem();

    bool FSkinnableForm = true;
    bool FEnableSkinEffects = true;
    bool FShowButtonGlowFrames = true;
    bool FShowCaptionButtonGlowFrames = true;
    TvnCompressedStoredSkin* FCompressedStoredSkin = nullptr;  // watched through FreeNotification
    TvnResourceStrData* FResourceStrData = nullptr;            // watched through FreeNotification
    TvnCompressedSkinList* FSkinList = nullptr;                // watched through FreeNotification
    Integer FSkinIndex = 0;
    bool FEmpty = true;
    std::unique_ptr<TvnSkinDescription> FSkin;
    std::vector<std::unique_ptr<TBitmap>> FPictures;
    std::unique_ptr<TBitmap> FPicture, FInactivePicture, FMask;
};
