// BkBitBtn.cpp - the bitmap button: kinds and their cached glyphs, glyph and caption placement, glyph
// frames and image-list images.
#include "buttons/BkBitBtn.h"

#include <array>

#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/MathUtils.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/ButtonTexts.h"

HX_COMPONENT_IMPL(TBkBitBtn)

namespace {

struct TKindPreset {
    const TResourceString* Caption;
    TModalResult Result;
    const char* GlyphName;
};

// Indexed by TBitBtnKind; bkCustom has none.
const TKindPreset kKinds[] = {
    {nullptr, mrNone, nullptr},
    {&SOKButton, mrOk, "BKCOMMON_OK"},
    {&SCancelButton, mrCancel, "BKCOMMON_CANCEL"},
    {&SHelpButton, mrNone, "BKCOMMON_HELP"},
    {&SYesButton, mrYes, "BKCOMMON_YES"},
    {&SNoButton, mrNo, "BKCOMMON_NO"},
    {&SCloseButton, mrNone, "BKCOMMON_CLOSE"},
    {&SAbortButton, mrAbort, "BKCOMMON_ABORT"},
    {&SRetryButton, mrRetry, "BKCOMMON_RETRY"},
    {&SIgnoreButton, mrIgnore, "BKCOMMON_IGNORE"},
    {&SAllButton, mrAll, "BKCOMMON_ALL"},
};
constexpr size_t kKindCount = std::size(kKinds);

// Process-wide: the kind captions, resolved when the unit starts, and the kind glyphs, loaded on first use
// and freed when the unit finishes.
std::array<String, kKindCount> gKindCaptions;
std::array<std::unique_ptr<TBitmap>, kKindCount> gKindGlyphs;

bool IsDefaultKind(TBitBtnKind kind) { return kind == bkOK || kind == bkYes; }
bool IsCancelKind(TBitBtnKind kind) { return kind == bkCancel || kind == bkNo; }

TBitmap* KindGlyph(TBitBtnKind kind) {
    std::unique_ptr<TBitmap>& glyph = gKindGlyphs[kind];
    if (!glyph) {
        auto loaded = std::make_unique<TBitmap>();
        loaded->LoadFromResourceName(GetModuleHandleW(nullptr), kKinds[kind].GlyphName);
        glyph = std::move(loaded);
    }
    return glyph.get();
}

const String& KindCaption(TBitBtnKind kind) {
    String& caption = gKindCaptions[kind];
    if (caption.empty() && kKinds[kind].Caption) caption = LoadResString(*kKinds[kind].Caption);
    return caption;
}

void StartBkButtons() {
    StartBkCommon();
    for (size_t kind = 1; kind < kKindCount; ++kind)
        KindCaption(static_cast<TBitBtnKind>(kind));
    RegisterClasses({TBkButton::StaticClass(), TBkBitBtn::StaticClass()});
}

void FinishBkButtons() {
    UnRegisterClass(TBkBitBtn::StaticClass());
    UnRegisterClass(TBkButton::StaticClass());
    for (auto& glyph : gKindGlyphs)
        glyph.reset();
}

}  // namespace

void AddButtonUnits(TUnitList& units) { units.Add("BkButton", &StartBkButtons, &FinishBkButtons); }

void TBkBitBtn::Describe(TClassInfoBuilder& b) {
    b.Property("Caption", &TBkBitBtn::Caption, &TBkBitBtn::SetCaption).Stored(&TBkBitBtn::IsCaptionStored);
    b.Property("Default", &TBkBitBtn::Default, &TBkBitBtn::SetDefault).Stored(&TBkBitBtn::IsCustom);
    b.Property("Cancel", &TBkBitBtn::Cancel, &TBkBitBtn::SetCancel).Stored(&TBkBitBtn::IsCustom);
    b.Property("ModalResult", &TBkBitBtn::ModalResult, &TBkBitBtn::SetModalResult).Stored(&TBkBitBtn::IsCustom);
    b.Property("Glyph", &TBkBitBtn::Glyph, &TBkBitBtn::SetGlyph).Stored(&TBkBitBtn::IsCustom);
    b.Property("Kind", &TBkBitBtn::Kind, &TBkBitBtn::SetKind).Default(bkCustom);
    b.Property("Layout", &TBkBitBtn::Layout, &TBkBitBtn::SetLayout).Default(blGlyphLeft);
    b.Property("Margin", &TBkBitBtn::Margin, &TBkBitBtn::SetMargin).Default(2);
    b.Property("NumGlyphs", &TBkBitBtn::NumGlyphs, &TBkBitBtn::SetNumGlyphs).Stored(&TBkBitBtn::IsCustom);
    b.Property("Spacing", &TBkBitBtn::Spacing, &TBkBitBtn::SetSpacing).Default(4);
    b.Property("Images", &TBkBitBtn::Images, &TBkBitBtn::SetImages);
    b.Property("ImageIndex", &TBkBitBtn::ImageIndex, &TBkBitBtn::SetImageIndex).Default(-1);
    b.Property("DisabledIndex", &TBkBitBtn::DisabledIndex, &TBkBitBtn::SetDisabledIndex).Default(-1);
}

TBkBitBtn::TBkBitBtn(TComponent* owner)
    : TBkButton(owner), FGlyph(std::make_unique<TBitmap>()), FImageChangeLink(std::make_unique<TChangeLink>()) {
    FGlyph->OnChange = TNotifyEvent::Of<&TBkBitBtn::GlyphChanged>(this);
    FImageChangeLink->OnChange = TNotifyEvent::Of<&TBkBitBtn::ImageListChange>(this);
}

TBkBitBtn::~TBkBitBtn() {
    if (FImages) FImages->UnRegisterChanges(FImageChangeLink.get());
    FGlyph->OnChange = {};
}

// A strip of square frames tells how many it holds (1 to 4; more counts as one picture).
void TBkBitBtn::GlyphChanged(TObject*) {
    const Integer w = FGlyph->Width(), h = FGlyph->Height();
    if (h != 0 && w % h == 0) {
        const Integer count = w / h;
        FNumGlyphs = count < 1 || count > 4 ? 1 : count;
    }
    Invalidate();
}

void TBkBitBtn::ImageListChange(TObject* sender) {
    if (sender == FImages) Repaint();
}

void TBkBitBtn::SetGlyph(TBitmap* value) {
    FGlyph->Assign(value);
    FModifiedGlyph = true;
}

TBitBtnKind TBkBitBtn::Kind() const {
    if (FKind == bkCustom) return bkCustom;
    const bool matches = Default() == IsDefaultKind(FKind) && Cancel() == IsCancelKind(FKind) &&
                         ModalResult() == kKinds[FKind].Result && !FModifiedGlyph;
    if (!matches) FKind = bkCustom;
    return FKind;
}

void TBkBitBtn::SetKind(TBitBtnKind value) {
    if (value == Kind()) return;
    if (value != bkCustom) {
        SetDefault(IsDefaultKind(value));
        SetCancel(IsCancelKind(value));
        if (!InState(csLoading) || Caption().empty()) SetCaption(KindCaption(value));
        SetModalResult(kKinds[value].Result);
        FGlyph->Assign(KindGlyph(value));
        FNumGlyphs = 2;
        FModifiedGlyph = false;
    }
    FKind = value;
    Invalidate();
}

bool TBkBitBtn::IsCaptionStored() const {
    const TBitBtnKind kind = Kind();
    return kind == bkCustom ? !Caption().empty() : Caption() != KindCaption(kind);
}

void TBkBitBtn::SetLayout(TButtonLayout value) {
    if (value == FLayout) return;
    FLayout = value;
    Invalidate();
}

void TBkBitBtn::SetMargin(Integer value) {
    if (value < -1 || value == FMargin) return;
    FMargin = value;
    Invalidate();
}

void TBkBitBtn::SetNumGlyphs(Integer value) {
    value = value < 1 ? 1 : value > 4 ? 4 : value;
    if (value == FNumGlyphs) return;
    FNumGlyphs = value;
    Invalidate();
}

void TBkBitBtn::SetSpacing(Integer value) {
    if (value == FSpacing) return;
    FSpacing = value;
    Invalidate();
}

void TBkBitBtn::SetImageIndex(Integer value) {
    if (value == FImageIndex) return;
    FImageIndex = value;
    Invalidate();
}

void TBkBitBtn::SetDisabledIndex(Integer value) {
    if (value == FDisabledIndex) return;
    FDisabledIndex = value;
    Invalidate();
}

void TBkBitBtn::SetImages(TCustomImageList* value) {
    if (FImages) FImages->UnRegisterChanges(FImageChangeLink.get());
    FImages = value;
    if (FImages) {
        FImages->RegisterChanges(FImageChangeLink.get());
        FImages->FreeNotification(this);
    }
    Invalidate();
}

void TBkBitBtn::Notification(TComponent* component, TOperation operation) {
    TBkButton::Notification(component, operation);
    if (operation == opRemove && component == FImages) SetImages(nullptr);
}

void TBkBitBtn::ActionChange(TBasicAction* sender, bool checkDefaults) {
    TBkButton::ActionChange(sender, checkDefaults);
    auto* action = dynamic_cast<TCustomAction*>(sender);
    if (!action) return;
    if (!checkDefaults || FImageIndex == -1) SetImageIndex(action->ImageIndex());
}

void TBkBitBtn::ChangeScale(Integer m, Integer d) {
    TBkButton::ChangeScale(m, d);
    FMargin = MulDiv(FMargin, m, d);
    FSpacing = MulDiv(FSpacing, m, d);
}

bool TBkBitBtn::HasPicture() const { return (FImages && FImageIndex != -1) || !FGlyph->Empty(); }

TButtonLayout TBkBitBtn::EffectiveLayout() const {
    return UseRightToLeftAlignment() && FLayout == blGlyphLeft ? blGlyphRight : FLayout;
}

void TBkBitBtn::GetGlyphSize(Integer& width, Integer& height) {
    if (FImages && FImageIndex != -1) {
        width = FImages->Width();
        height = FImages->Height();
        return;
    }
    width = FGlyph->Width() / FNumGlyphs;
    height = FGlyph->Height();
}

Integer TBkBitBtn::CaptionHeight(const TRect& rect) {
    Canvas()->SetFont(Font());
    TRect measured = rect;
    return DrawCaptionText(Canvas(), Caption(), measured,
                           DT_CALCRECT | DT_EXPANDTABS | DT_WORDBREAK | DT_VCENTER | DT_CENTER);
}

void TBkBitBtn::GetCaptionRect(TRect& rect) {
    TBkButton::GetCaptionRect(rect);
    if (!HasPicture()) return;
    Integer gw = 0, gh = 0;
    GetGlyphSize(gw, gh);
    const TButtonLayout layout = EffectiveLayout();
    if (FMargin >= 0) {
        const Integer across = FMargin + gw + FSpacing, down = FMargin + gh + FSpacing;
        switch (layout) {
            case blGlyphLeft:
                rect.left += across;
                break;
            case blGlyphRight:
                rect.right -= across;
                break;
            case blGlyphTop:
                rect.top += down;
                break;
            case blGlyphBottom:
                rect.bottom -= down;
                break;
        }
        return;
    }
    const Integer th = CaptionHeight(rect);
    const Integer k = (Height() - th - gh - FSpacing) / 2;
    switch (layout) {
        case blGlyphLeft:
            rect.left += gw + FSpacing - 1;
            break;
        case blGlyphRight:
            rect.right -= gw + FSpacing - 1;
            break;
        case blGlyphTop:
            rect.top += k + gh;
            rect.bottom = rect.top + th;
            break;
        case blGlyphBottom:
            rect.top += k;
            rect.bottom = rect.top + th;
            break;
    }
}

void TBkBitBtn::GetGlyphRect(TRect& rect) {
    const bool themed = IsThemed();
    TBkButton::GetCaptionRect(rect);
    if (FPressed) OffsetRect(&rect, -1, themed ? 0 : -1);
    Integer gw = 0, gh = 0;
    GetGlyphSize(gw, gh);
    const TButtonLayout layout = EffectiveLayout();
    if (FMargin >= 0) {
        switch (layout) {
            case blGlyphLeft:
                rect.left += FMargin;
                break;
            case blGlyphRight:
                rect.left = rect.right - FMargin - gw;
                break;
            case blGlyphTop:
                rect.top += FMargin;
                break;
            case blGlyphBottom:
                rect.top = rect.bottom - FMargin - gh;
                break;
        }
    } else {
        const Integer th = CaptionHeight(rect);
        const Integer k = (Height() - th - gh - FSpacing) / 2;
        switch (layout) {
            case blGlyphLeft:
                break;
            case blGlyphRight:
                rect.left = rect.right - gw;
                break;
            case blGlyphTop:
                rect.top = k;
                break;  // from the control's top
            case blGlyphBottom:
                rect.top += th + k;
                break;
        }
    }
    if (layout == blGlyphTop || layout == blGlyphBottom)
        rect.left += (rect.right - rect.left - gw + 1) / 2;
    else
        rect.top += (rect.bottom - rect.top - gh + 1) / 2;
    rect.right = rect.left + gw;
    rect.bottom = rect.top + gh;
    if (FPressed) OffsetRect(&rect, themed ? 2 : 1, themed ? 0 : 1);
}

void TBkBitBtn::DrawContent() {
    TBkButton::DrawContent();
    TRect rect;
    GetGlyphRect(rect);
    if (Kind() == bkCustom && FImages && FImageIndex != -1)
        DrawImageListGlyph(rect);
    else if (!FGlyph->Empty())
        DrawBitmapGlyph(rect);
}

void TBkBitBtn::DrawImageListGlyph(const TRect& rect) {
    if (!FImages) return;
    if (FDisabledIndex == -1) {
        if (FImageIndex != -1) FImages->Draw(Canvas(), rect.left, rect.top, FImageIndex, FEnabled);
        return;
    }
    const Integer index = FEnabled ? FImageIndex : FDisabledIndex;
    if (index != -1) FImages->Draw(Canvas(), rect.left, rect.top, index, true);
}

// The frame is blitted over a copy of the face under it, so the glyph's transparent colour lets the face
// show through, and the result goes back in one block.
void TBkBitBtn::DrawBitmapGlyph(const TRect& rect) {
    const Integer w = rect.right - rect.left, h = rect.bottom - rect.top;
    if (w <= 0 || h <= 0) return;
    Integer frame = 0;
    if (FNumGlyphs == 4 && Down())
        frame = 3;
    else if (FNumGlyphs >= 3 && FPressed)
        frame = 2;
    else if (FNumGlyphs >= 2 && !FEnabled)
        frame = 1;
    TBitmap work;
    work.SetPixelFormat(pf24bit);
    work.SetSize(w, h);
    BitBlt(work.Canvas()->Handle(), 0, 0, w, h, Canvas()->Handle(), rect.left, rect.top, SRCCOPY);
    BlitGlyphTransparent(work.Canvas(), FGlyph.get(), TRect{0, 0, w, h}, FGlyph->TransparentColor(),
                         TRect{frame * w, 0, (frame + 1) * w, h});
    Canvas()->Draw(rect.left, rect.top, &work);
}
