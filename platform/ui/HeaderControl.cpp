// HeaderControl.cpp - THeaderControl and its sections over the system's header class. The collection is
// the truth and is handed to each new window; widths the user drags come back into it within their limits.
#include "platform/ui/HeaderControl.h"

#include <algorithm>
#include <utility>

#include "platform/rtl/ScopeExit.h"
#include "platform/ui/WinText.h"

HX_CLASS_IMPL_DESCRIBED(THeaderSection)
HX_CLASS_IMPL(THeaderSections)
HX_COMPONENT_IMPL(THeaderControl)

namespace {

int SectionFormat(const THeaderSection* section, bool withImage) {
    static const int kAlignments[] = {HDF_LEFT, HDF_RIGHT, HDF_CENTER};
    int format = kAlignments[section->Alignment()];
    format |= section->Style() == hsOwnerDraw ? HDF_OWNERDRAW : HDF_STRING;
    if (withImage) format |= HDF_IMAGE;
    return format;
}

}  // namespace

// --- THeaderSection

void THeaderSection::Describe(TClassInfoBuilder& b) {
    b.Property("Alignment", &THeaderSection::Alignment, &THeaderSection::SetAlignment).Default(taLeftJustify);
    b.Property("AllowClick", &THeaderSection::AllowClick, &THeaderSection::SetAllowClick).Default(1);
    b.Property("ImageIndex", &THeaderSection::ImageIndex, &THeaderSection::SetImageIndex).Default(-1);
    b.Property("MaxWidth", &THeaderSection::MaxWidth, &THeaderSection::SetMaxWidth).Default(10000);
    b.Property("MinWidth", &THeaderSection::MinWidth, &THeaderSection::SetMinWidth).Default(0);
    b.Property("Style", &THeaderSection::Style, &THeaderSection::SetStyle).Default(hsText);
    b.Property("Text", &THeaderSection::Text, &THeaderSection::SetText);
    b.Property("Width", &THeaderSection::Width, &THeaderSection::SetWidth);
}

THeaderSection::THeaderSection(TCollection* collection) : TCollectionItem(collection) {}

void THeaderSection::Assign(TPersistent* source) {
    auto* section = dynamic_cast<THeaderSection*>(source);
    if (!section) {
        TCollectionItem::Assign(source);
        return;
    }
    FText = section->FText;
    FWidth = section->FWidth;
    FMinWidth = section->FMinWidth;
    FMaxWidth = section->FMaxWidth;
    FAlignment = section->FAlignment;
    FImageIndex = section->FImageIndex;
    FAllowClick = section->FAllowClick;
    FStyle = section->FStyle;
    Changed(false);
}

Integer THeaderSection::Limited(Integer width) const {
    width = std::max(width, FMinWidth);
    return FMaxWidth > 0 ? std::min(width, FMaxWidth) : width;
}

void THeaderSection::SetText(const String& value) {
    if (FText == value) return;
    FText = value;
    Changed(false);
}

void THeaderSection::SetWidth(Integer value) {
    value = Limited(value);
    if (FWidth == value) return;
    FWidth = value;
    Changed(false);
}

void THeaderSection::SetMinWidth(Integer value) {
    FMinWidth = std::max(value, 0);
    SetWidth(FWidth);
}

void THeaderSection::SetMaxWidth(Integer value) {
    FMaxWidth = std::max(value, 0);
    SetWidth(FWidth);
}

void THeaderSection::SetAlignment(TAlignment value) {
    if (FAlignment == value) return;
    FAlignment = value;
    Changed(false);
}

void THeaderSection::SetImageIndex(Integer value) {
    if (FImageIndex == value) return;
    FImageIndex = value;
    Changed(false);
}

void THeaderSection::SetAllowClick(bool value) { FAllowClick = value; }

void THeaderSection::SetStyle(THeaderSectionStyle value) {
    if (FStyle == value) return;
    FStyle = value;
    Changed(false);
}

Integer THeaderSection::Left() const {
    Integer left = 0;
    const auto* sections = static_cast<const THeaderSections*>(Collection());
    for (Integer i = 0; i < Index(); ++i)
        left += sections->Items(i)->Width();
    return left;
}

// --- THeaderSections

THeaderSections::THeaderSections(THeaderControl* owner)
    : TOwnedCollection(owner, THeaderSection::StaticClass(), &NewCollectionItem<THeaderSection>), FHeader(owner) {}

void THeaderSections::Update(TCollectionItem* item) {
    if (item)
        FHeader->UpdateSection(item->Index());
    else
        FHeader->UpdateSections();
}

// --- THeaderControl

const TMessageMap& THeaderControl::StaticMessageMap() {
    static const TMessageMap map{
        &TWinControl::StaticMessageMap(),
        {HX_ON(CN_NOTIFY, THeaderControl, CNNotify), HX_ON(CN_DRAWITEM, THeaderControl, CNDrawItem)}};
    return map;
}

void THeaderControl::Describe(TClassInfoBuilder& b) {
    b.Property("HotTrack", &THeaderControl::HotTrack, &THeaderControl::SetHotTrack).Default(0);
    b.Property("Images", &THeaderControl::Images, &THeaderControl::SetImages);
    b.Property("Sections", &THeaderControl::Sections, &THeaderControl::SetSections);
    b.Property("OnDrawSection", &THeaderControl::OnDrawSection, &THeaderControl::OnDrawSection);
    b.Property("OnSectionClick", &THeaderControl::OnSectionClick, &THeaderControl::OnSectionClick);
    b.Property("OnSectionResize", &THeaderControl::OnSectionResize, &THeaderControl::OnSectionResize);
}

THeaderControl::THeaderControl(TComponent* owner)
    : TWinControl(owner),
      FSections(std::make_unique<THeaderSections>(this)),
      FCanvas(std::make_unique<TCanvas>()),
      FImageChangeLink(std::make_unique<TChangeLink>()) {
    FControlStyle &= ~Bit(csCaptureMouse);
    FAlign = alTop;
    FWidth = 150;
    FHeight = 17;
    FImageChangeLink->OnChange = TNotifyEvent::Of<&THeaderControl::ImageListChange>(this);
}

THeaderControl::~THeaderControl() {
    Destroying();
    if (FImages) FImages->UnRegisterChanges(FImageChangeLink.get());
    // The window goes before the sections it shows.
    DestroyHandle();
}

void THeaderControl::CreateParams(TCreateParams& params) {
    TWinControl::CreateParams(params);
    CreateSubClass(params, WC_HEADERW);
    params.Style |= HDS_BUTTONS | HDS_FULLDRAG;
    if (FHotTrack) params.Style |= HDS_HOTTRACK;
}

void THeaderControl::CreateWnd() {
    TWinControl::CreateWnd();
    if (FImages) Perform(HDM_SETIMAGELIST, 0, reinterpret_cast<intptr_t>(FImages->Handle()));
    UpdateSections();
}

void THeaderControl::WndProc(TMessage& message) {
    if (MouseToSystemClassFirst(this, message)) return;
    TWinControl::WndProc(message);
}

void THeaderControl::Notification(TComponent* component, TOperation operation) {
    TWinControl::Notification(component, operation);
    if (operation == opRemove && component == FImages) SetImages(nullptr);
}

void THeaderControl::UpdateSections() {
    if (!HandleAllocated()) return;
    const bool wasSetting = std::exchange(FSettingItems, true);
    TScopeExit restore([&] { FSettingItems = wasSetting; });
    while (Perform(HDM_GETITEMCOUNT) > 0)
        Perform(HDM_DELETEITEM, 0);
    for (Integer i = 0; i < FSections->Count(); ++i) {
        HDITEMW item{};
        item.mask = HDI_WIDTH;
        Perform(HDM_INSERTITEMW, static_cast<uintptr_t>(i), reinterpret_cast<intptr_t>(&item));
        UpdateSection(i);
    }
}

void THeaderControl::UpdateSection(Integer index) {
    if (!HandleAllocated()) return;
    const bool wasSetting = std::exchange(FSettingItems, true);
    TScopeExit restore([&] { FSettingItems = wasSetting; });
    const THeaderSection* section = FSections->Items(index);
    std::wstring text = ToWin(section->Text());
    const bool withImage = FImages && section->ImageIndex() >= 0;
    HDITEMW item{};
    item.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT | HDI_IMAGE;
    item.pszText = text.data();
    item.cxy = section->Width();
    item.fmt = SectionFormat(section, withImage);
    item.iImage = withImage ? section->ImageIndex() : I_IMAGENONE;
    Perform(HDM_SETITEMW, static_cast<uintptr_t>(index), reinterpret_cast<intptr_t>(&item));
}

void THeaderControl::ImageListChange(TObject*) {
    if (!HandleAllocated()) return;
    Perform(HDM_SETIMAGELIST, 0, reinterpret_cast<intptr_t>(FImages ? FImages->Handle() : nullptr));
    UpdateSections();
}

void THeaderControl::SetImages(TCustomImageList* value) {
    if (FImages == value) return;
    if (FImages) FImages->UnRegisterChanges(FImageChangeLink.get());
    FImages = value;
    if (value) {
        value->RegisterChanges(FImageChangeLink.get());
        value->FreeNotification(this);
    }
    ImageListChange(nullptr);
}

void THeaderControl::SetHotTrack(bool value) {
    if (FHotTrack == value) return;
    FHotTrack = value;
    RecreateWnd();
}

void THeaderControl::SectionClick(THeaderSection* section) {
    if (OnSectionClick) OnSectionClick(this, section);
}

void THeaderControl::SectionResize(THeaderSection* section) {
    if (OnSectionResize) OnSectionResize(this, section);
}

void THeaderControl::DrawSection(THeaderSection* section, const RECT& rect, bool pressed) {
    if (OnDrawSection) OnDrawSection(this, section, rect, pressed);
}

void THeaderControl::SectionWidthChanged(Integer index) {
    HDITEMW item{};
    item.mask = HDI_WIDTH;
    Perform(HDM_GETITEMW, static_cast<uintptr_t>(index), reinterpret_cast<intptr_t>(&item));
    THeaderSection* section = FSections->Items(index);
    section->FWidth = section->Limited(item.cxy);
    if (section->FWidth != item.cxy) UpdateSection(index);
}

// The system tells the end of a drag before it applies the width, and the width it applies afterwards;
// both come back into the section within its limits.
void THeaderControl::CNNotify(TMessage& message) {
    const auto* header = MsgNotify<NMHEADERW>(message);
    const Integer index = header->iItem;
    if (index < 0 || index >= FSections->Count()) return;
    THeaderSection* section = FSections->Items(index);
    switch (header->hdr.code) {
        case HDN_ITEMCLICKW:
        case HDN_ITEMCLICKA:
            if (section->AllowClick()) SectionClick(section);
            return;
        case HDN_ENDTRACKW:
        case HDN_ENDTRACKA:
            if (header->pitem && (header->pitem->mask & HDI_WIDTH))
                section->FWidth = section->Limited(header->pitem->cxy);
            SectionResize(section);
            return;
        case HDN_ITEMCHANGEDW:
        case HDN_ITEMCHANGEDA:
            if (!FSettingItems && header->pitem && (header->pitem->mask & HDI_WIDTH)) SectionWidthChanged(index);
            return;
    }
}

void THeaderControl::CNDrawItem(TMessage& message) {
    const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(message.LParam);
    const auto index = static_cast<Integer>(draw->itemID);
    if (index < 0 || index >= FSections->Count()) return;
    TCanvasLoan loan(FCanvas.get(), draw->hDC);
    DrawSection(FSections->Items(index), draw->rcItem, (draw->itemState & ODS_SELECTED) != 0);
    message.Result = TRUE;
}
