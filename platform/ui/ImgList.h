// ImgList.h - image lists: TCustomImageList over a common-controls image list made on demand (adding,
// inserting, replacing and deleting images, drawing them normally or with the disabled look, copying
// one out as a bitmap or icon) and change links that tell users of a list about its changes.
// Dragging images is left to the drag-and-drop unit.
#pragma once

#include <vector>

#include "platform/rtl/Component.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Icon.h"

enum TDrawingStyle { dsFocus, dsSelected, dsNormal, dsTransparent };
HX_ENUM_INFO(TDrawingStyle, dsFocus, dsSelected, dsNormal, dsTransparent)
enum TImageType { itImage, itMask };
HX_ENUM_INFO(TImageType, itImage, itMask)

class TCustomImageList;

// Registered with a list, it hears of every change until either side goes away.
class TChangeLink : public TObject {
    HX_CLASS(TChangeLink, TObject)
public:
    TChangeLink() = default;
    ~TChangeLink() override;
    TCustomImageList* Sender() const { return FSender; }
    TNotifyEvent OnChange;

private:
    friend class TCustomImageList;
    TCustomImageList* FSender = nullptr;
};

class TCustomImageList : public TComponent {
    HX_CLASS(TCustomImageList, TComponent)
public:
    explicit TCustomImageList(TComponent* owner);
    ~TCustomImageList() override;
    // Takes another list's size, settings and images.
    void Assign(TPersistent* source) override;

    // Changing the size or Masked makes a new, empty list.
    Integer Width() const { return FWidth; }
    void SetWidth(Integer width);
    Integer Height() const { return FHeight; }
    void SetHeight(Integer height);
    bool Masked() const { return FMasked; }
    void SetMasked(bool masked);
    TDrawingStyle DrawingStyle() const { return FDrawingStyle; }
    void SetDrawingStyle(TDrawingStyle style);
    TColor BkColor() const { return FBkColor; }
    void SetBkColor(TColor color);
    TColor BlendColor() const { return FBlendColor; }
    void SetBlendColor(TColor color);
    TImageType ImageType() const { return FImageType; }
    void SetImageType(TImageType type);
    Integer Count();

    HIMAGELIST Handle();
    bool HandleAllocated() const { return FHandle != nullptr; }
    // Adopts the list; its size becomes the list's.
    void SetHandle(HIMAGELIST handle);

    // A bitmap wider than Width adds one image per Width pixels; the index of the first.
    Integer Add(TBitmap* image, TBitmap* mask);
    Integer AddMasked(TBitmap* image, TColor maskColor);
    Integer AddIcon(TIcon* icon);
    void Insert(Integer index, TBitmap* image, TBitmap* mask);
    // Replaces the images with those of a bitmap resource cut into Width-wide pieces; pixels of
    // maskColor are transparent (clNone: none are). EResNotFound when the module lacks the resource.
    void ResourceLoad(HINSTANCE instance, const String& name, TColor maskColor);
    void Replace(Integer index, TBitmap* image, TBitmap* mask);
    void Delete(Integer index);
    void Clear();

    // Disabled images are drawn as an embossed silhouette in the button shadow and highlight colours.
    void Draw(TCanvas* canvas, Integer x, Integer y, Integer index, bool enabled = true);
    // The image drawn on a white bitmap of the list's size.
    void GetBitmap(Integer index, TBitmap* image);
    void GetIcon(Integer index, TIcon* icon);

    // The images in the common controls' stream format, as the "Bitmap" data of a streamed list.
    // ReadData raises EReadError for data the common controls cannot read.
    void ReadData(TStream* stream);
    void WriteData(TStream* stream);
    // Streams the images as the binary property "Bitmap" when the list has any.
    void DefineProperties(TFiler* filer) override;

    void RegisterChanges(TChangeLink* link);
    void UnRegisterChanges(TChangeLink* link);
    TNotifyEvent OnChange;

protected:
    virtual void Change();

private:
    void Recreate();
    void FreeHandle();
    Integer CheckAdded(Integer index);
    void CheckIndex(Integer index);
    void DrawDisabled(HDC dc, Integer x, Integer y, Integer index);
    UINT DrawStyle() const;

    HIMAGELIST FHandle = nullptr;
    Integer FWidth = 16;
    Integer FHeight = 16;
    bool FMasked = true;
    TDrawingStyle FDrawingStyle = dsNormal;
    TColor FBkColor = clNone;
    TColor FBlendColor = clNone;
    TImageType FImageType = itImage;
    std::vector<TChangeLink*> FLinks;
};

class TImageList : public TCustomImageList {
    HX_CLASS(TImageList, TCustomImageList)
public:
    using TCustomImageList::TCustomImageList;
    static void Describe(TClassInfoBuilder& builder);
};
