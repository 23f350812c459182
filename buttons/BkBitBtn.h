// BkBitBtn.h - the bitmap button: a push button with a picture beside its caption, either a glyph of one
// to four equal frames (normal, disabled, pressed, down) or an image of an image list, and the standard
// dialog kinds that set caption, glyph, default or cancel role and modal result at once. The kinds'
// glyphs are the module's bitmap resources "BKCOMMON_OK" .. "BKCOMMON_ALL", loaded on first use.
#pragma once

#include <memory>

#include "buttons/BkButton.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ImgList.h"
#include "platform/ui/UnitList.h"

class TBkBitBtn : public TBkButton {
    HX_CLASS(TBkBitBtn, TBkButton)
public:
    explicit TBkBitBtn(TComponent* owner);
    ~TBkBitBtn() override;
    static void Describe(TClassInfoBuilder& builder);

    TBitmap* Glyph() const { return FGlyph.get(); }
    // Copies the bitmap; the button is no longer of its kind from then on.
    virtual void SetGlyph(TBitmap* value);
    // A standard kind holds only while the roles it set are unchanged: otherwise the button is custom for
    // good from this read on.
    virtual TBitBtnKind Kind() const;
    virtual void SetKind(TBitBtnKind value);
    TButtonLayout Layout() const { return FLayout; }
    virtual void SetLayout(TButtonLayout value);
    // The distance of the picture from the edge; -1 centres picture and caption together. Values below -1
    // are ignored.
    Integer Margin() const { return FMargin; }
    virtual void SetMargin(Integer value);
    Integer NumGlyphs() const { return FNumGlyphs; }
    virtual void SetNumGlyphs(Integer value);
    Integer Spacing() const { return FSpacing; }
    virtual void SetSpacing(Integer value);
    Integer ImageIndex() const { return FImageIndex; }
    virtual void SetImageIndex(Integer value);
    // The image a disabled button shows in full colour; -1: the list's disabled look of ImageIndex.
    Integer DisabledIndex() const { return FDisabledIndex; }
    virtual void SetDisabledIndex(Integer value);
    TCustomImageList* Images() const { return FImages; }
    virtual void SetImages(TCustomImageList* value);

protected:
    virtual void GetGlyphSize(Integer& width, Integer& height);
    virtual void GetGlyphRect(TRect& rect);
    virtual void DrawImageListGlyph(const TRect& rect);
    virtual void DrawBitmapGlyph(const TRect& rect);
    void GetCaptionRect(TRect& rect) override;
    void DrawContent() override;
    void Notification(TComponent* component, TOperation operation) override;
    void ActionChange(TBasicAction* sender, bool checkDefaults) override;
    void ChangeScale(Integer m, Integer d) override;

private:
    bool HasPicture() const;
    bool IsCustom() const { return Kind() == bkCustom; }
    bool IsCaptionStored() const;
    TButtonLayout EffectiveLayout() const;
    // The caption's height as DrawText measures it in rect.
    Integer CaptionHeight(const TRect& rect);
    void GlyphChanged(TObject* sender);
    void ImageListChange(TObject* sender);

    std::unique_ptr<TBitmap> FGlyph;
    TButtonLayout FLayout = blGlyphLeft;
    mutable TBitBtnKind FKind = bkCustom;
    bool FModifiedGlyph = false;  // the user's glyph replaced the kind's
    Integer FMargin = 2;
    Integer FNumGlyphs = 1;
    Integer FSpacing = 4;
    Integer FImageIndex = -1;
    Integer FDisabledIndex = -1;
    TCustomImageList* FImages = nullptr;  // watched through FreeNotification
    std::unique_ptr<TChangeLink> FImageChangeLink;
};

// The button units' start and finish steps: the screen's colour depth is read and the kind captions
// resolved once, the button classes are made known to form reading; the cached kind glyphs are freed at
// the end.
void AddButtonUnits(TUnitList& units);
