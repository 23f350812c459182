// LxItemSelector.cpp - items, item appearance, the panel's layout, painting, selection and hot tracking, and the
// scrolling host's operations.
#include "dropdowns/LxItemSelector.h"

#include <algorithm>

#include "celltext/LsgHTMLText.h"
#include "celltext/LxUtilPaint.h"
#include "dropdowns/LxDropDownPaint.h"
#include "dropdowns/LxInherited.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"

HX_CLASS_IMPL(TNotifyingCollection)
HX_CLASS_IMPL(TPickerItem)
HX_CLASS_IMPL_DESCRIBED(TSelectorItem)
HX_CLASS_IMPL(TSelectorItems)
HX_CLASS_IMPL_DESCRIBED(TItemAppearance)
HX_COMPONENT_IMPL(TCustomItemSelector)
HX_COMPONENT_IMPL(TLxCustomItemSelector)

// --- items

TPickerItem::TPickerItem(TCollection* collection)
    : TCollectionItem(collection), FImage(std::make_unique<TPicture>()) {}

TPickerItem::~TPickerItem() = default;

void TPickerItem::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TPickerItem*>(source);
    if (!other || other->ClassType() != ClassType()) {
        TCollectionItem::Assign(source);
        return;
    }
    SetCaption(other->FCaption);
    SetColor(other->FColor);
    SetImageIndex(other->FImageIndex);
    FImage->Assign(other->FImage.get());
    FEnabled = other->FEnabled;
    FHint = other->FHint;
}

void TPickerItem::Notify() {
    if (auto* items = dynamic_cast<TNotifyingCollection*>(Collection())) items->NotifyChange();
}

void TPickerItem::SetCaption(const String& value) {
    if (FCaption == value) return;
    FCaption = value;
    Notify();
}

void TPickerItem::SetColor(TColor value) {
    if (FColor == value) return;
    FColor = value;
    Notify();
}

void TPickerItem::SetImageIndex(Integer value) {
    if (FImageIndex == value) return;
    FImageIndex = value;
    Notify();
}

void TSelectorItem::Describe(TClassInfoBuilder& b) {
    b.Property("Caption", &TPickerItem::Caption, &TPickerItem::SetCaption);
    b.Property("Color", &TPickerItem::Color, &TPickerItem::SetColor).Default(clNone);
    b.Property("ImageIndex", &TPickerItem::ImageIndex, &TPickerItem::SetImageIndex).Default(-1);
    b.Property("Image", &TPickerItem::Image, &TPickerItem::SetImage);
    b.Property("Hint", &TPickerItem::Hint, &TPickerItem::SetHint);
}

// --- item appearance

namespace {

// The twelve colours of a preset, in the order of the table of TItemAppearance::SetStyle.
struct TItemPreset {
    TColor Hot, HotTo, MirrorHot, MirrorHotTo, BorderTop, BorderBottom, Border, Edge, Selected, SelectedTo,
        MirrorSelected, MirrorSelectedTo;
};

constexpr TItemPreset kItemPresets[3] = {
    {0xD7FFFD, 0x58D4FC, 0x58D4FC, 0xB3F1FC, 0xF4FEFF, 0xCAF8FF, 0x8DD7D3, 0xC3D9DF, 0xA6FFFB, 0x04B9F4, 0x15C1FB,
     0x68E3F9},
    {0xFDF8F1, 0xFCEFD5, clNone, clNone, 0xFDFBF6, 0xFDF5E7, 0xFDDE99, 0xFCEDCB, 0xFAEEDE, 0xFAE3B4, clNone, clNone},
    {0xFCEBDC, 0xFCDBC1, clNone, clNone, 0xFDF4EB, 0xFDEADB, 0xCEA27D, 0xE0C5AE, 0xF9D8B9, 0xFBCAA2, clNone, clNone},
};

}  // namespace

TItemAppearance::TItemAppearance(TPersistent* owner) : FOwner(owner), FFont(std::make_unique<TFont>()) {
    FFont->SetName("Tahoma");
    SetStyle(1);
    FColorHotText = 0;
    FColorSelectedText = 0;
}

TItemAppearance::~TItemAppearance() = default;

void TItemAppearance::Describe(TClassInfoBuilder& b) {
#define HX_ITEM_COLOR_PROPERTY_(Name) b.Property(#Name, &TItemAppearance::Name, &TItemAppearance::Set##Name);
    HX_ITEM_COLORS(HX_ITEM_COLOR_PROPERTY_)
#undef HX_ITEM_COLOR_PROPERTY_
    b.Property("Font", &TItemAppearance::Font, &TItemAppearance::SetFont);
}

void TItemAppearance::SetStyle(Byte style) {
    if (style == FStyle) return;
    FStyle = style;
    if (style < 1 || style > 3) return;
    const TItemPreset& p = kItemPresets[style - 1];
    FColorHot = p.Hot, FColorHotTo = p.HotTo, FColorMirrorHot = p.MirrorHot, FColorMirrorHotTo = p.MirrorHotTo;
    FBorderColorTop = p.BorderTop, FBorderColorBottom = p.BorderBottom, FBorderColor = p.Border, FEdgeColor = p.Edge;
    FColorSelected = p.Selected, FColorSelectedTo = p.SelectedTo;
    FColorMirrorSelected = p.MirrorSelected, FColorMirrorSelectedTo = p.MirrorSelectedTo;
}

void TItemAppearance::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TItemAppearance*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    FColorHot = other->FColorHot, FColorHotTo = other->FColorHotTo;
    FColorMirrorHot = other->FColorMirrorHot, FColorMirrorHotTo = other->FColorMirrorHotTo;
    FBorderColorTop = other->FBorderColorTop, FBorderColorBottom = other->FBorderColorBottom;
    FBorderColor = other->FBorderColor, FEdgeColor = other->FEdgeColor;
    FColorSelected = other->FColorSelected, FColorSelectedTo = other->FColorSelectedTo;
    FColorMirrorSelected = other->FColorMirrorSelected, FColorMirrorSelectedTo = other->FColorMirrorSelectedTo;
    FFont->Assign(other->FFont.get());
    SetStyle(other->FStyle);
    FColorSelectedText = other->FColorSelectedText;
    FColorHotText = other->FColorHotText;
}

// --- the panel

const TMessageMap& TCustomItemSelector::StaticMessageMap() {
    static const TMessageMap map{&TCustomControl::StaticMessageMap(),
                                 {HX_ON(CM_MOUSELEAVE, TCustomItemSelector, CMMouseLeave)}};
    return map;
}

TCustomItemSelector::TCustomItemSelector(TComponent* owner)
    : TCustomControl(owner), FHost(dynamic_cast<TLxCustomItemSelector*>(owner)) {
    if (!FHost) throw Exception("Invalid parent");
    SetParentColor(true);
}

TSelectorItems* TCustomItemSelector::Items() const { return FHost->Items(); }

bool TCustomItemSelector::ValidIndex(Integer index) const { return index >= 0 && index < Items()->Count(); }

bool TCustomItemSelector::IsEnabledItem(Integer index) const {
    return ValidIndex(index) && Items()->Items(index)->Enabled();
}

void TCustomItemSelector::GetContentRect(TRect& rect) {
    rect = ClientRect();
    rect.left += OffsetX, rect.right -= OffsetX, rect.top += OffsetY, rect.bottom -= OffsetY;
}

TSize TCustomItemSelector::GraphicSize(const TSelectorItem& item) const {
    if (FHost->SelectorType() == stColor) return TSize{FHost->ColorBoxWidth(), FHost->ColorBoxHeight()};
    if (TGraphic* g = item.Image()->Graphic(); g && !g->Empty()) return TSize{g->Width(), g->Height()};
    if (FHost->Images() && item.ImageIndex() >= 0) return TSize{FHost->Images()->Width(), FHost->Images()->Height()};
    return TSize{0, 0};
}

void TCustomItemSelector::GetItemSize(TSize& size) {
    if (FHost->OnItemSize) {
        FHost->OnItemSize(this, size);
        return;
    }
    size = TSize{0, 0};
    TSize graphic{0, 0};
    if (FHost->SelectorType() == stColor) graphic = TSize{FHost->ColorBoxWidth(), FHost->ColorBoxHeight()};
    TSize text{0, 0};
    Canvas()->Font()->Assign(FHost->ItemAppearance()->Font());
    for (Integer i = 0; i < Items()->Count(); ++i) {
        const TSelectorItem& item = *Items()->Items(i);
        if (FHost->SelectorType() == stImage) {
            const TSize g = GraphicSize(item);
            graphic.cx = std::max(graphic.cx, g.cx);
            graphic.cy = std::max(graphic.cy, g.cy);
        }
        const TSize t = DrawHTMLText(Canvas(), item.Caption(), TRect{0, 0, 1000, 500}, FHost->Images(), false, nullptr);
        text.cx = std::max(text.cx, t.cx);
        text.cy = std::max(text.cy, t.cy);
    }
    if (text.cx > 0) text.cx += 4;
    if (FHost->ItemLayout() == ilCaptionLeft || FHost->ItemLayout() == ilCaptionRight) {
        size.cx = 2 * ItemOffsetX + std::max<LONG>(graphic.cx, 0) + (graphic.cx > 0 && text.cx > 0 ? CaptionGap : 0) +
                  std::max<LONG>(text.cx, 0);
        size.cy = std::max(text.cy, graphic.cy) + 2 * ItemOffsetY;
    } else {
        size.cx = std::max(text.cx, graphic.cx) + 2 * ItemOffsetX;
        size.cy = 2 * ItemOffsetY + std::max<LONG>(graphic.cy, 0) + (graphic.cy > 0 && text.cy >= 1 ? CaptionGap : 0) +
                  (text.cy >= 1 ? text.cy : 0);
    }
}

void TCustomItemSelector::UpdateLayout() {
    if (Items()->Count() == 0) {
        SetBounds(Left(), Top(), 100, 50);
        return;
    }
    FHotIndex = -1;
    TSize size{};
    GetItemSize(size);
    TRect content{};
    GetContentRect(content);
    Integer x = content.left, y = content.top, column = 0, maxX = 0;
    const Integer count = Items()->Count();
    for (Integer i = 0; i < count; ++i) {
        Items()->Items(i)->ItemRect = TRect{x, y, x + size.cx, y + size.cy};
        ++column;
        if (i == count - 1) break;
        if (column < FHost->Columns()) {
            x += size.cx;
        } else {
            maxX = std::max(maxX, x);
            column = 0;
            y += size.cy;
            x = content.left;
        }
    }
    maxX = std::max(maxX, x);
    SetBounds(Left(), Top(), maxX + size.cx + content.left, y + size.cy + content.top);
}

TRect TCustomItemSelector::GetItemRect(Integer index) const {
    return ValidIndex(index) ? Items()->Items(index)->ItemRect : TRect{-1, -1, -1, -1};
}

Integer TCustomItemSelector::ItemAtPos(Integer x, Integer y) const {
    const POINT p{x, y};
    for (Integer i = 0; i < Items()->Count(); ++i)
        if (PtInRect(&Items()->Items(i)->ItemRect, p)) return i;
    return -1;
}

void TCustomItemSelector::InvalidateItem(Integer index) {
    if (!ValidIndex(index) || !HandleAllocated()) return;
    const TRect r = Items()->Items(index)->ItemRect;
    InvalidateRect(Handle(), &r, TRUE);
}

void TCustomItemSelector::Paint() {
    TCustomControl::Paint();
    for (Integer i = 0; i < Items()->Count(); ++i) DrawItem(i, Canvas());
}

void TCustomItemSelector::PaintBackground(TCanvas* canvas, Integer index, const TRect& r) {
    const TItemAppearance& a = *FHost->ItemAppearance();
    const bool selected = index == FItemIndex, hot = index == FHotIndex;
    if (!selected && !hot) {
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(Color());
        canvas->FillRect(r);
        return;
    }
    const TColor color = selected ? a.ColorSelected() : a.ColorHot();
    const TColor colorTo = selected ? a.ColorSelectedTo() : a.ColorHotTo();
    const TColor mirror = selected ? a.ColorMirrorSelected() : a.ColorMirrorHot();
    const TColor mirrorTo = selected ? a.ColorMirrorSelectedTo() : a.ColorMirrorHotTo();
    if (a.BorderColorTop() == clNone) {
        DrawFrameRect(canvas, r, color, colorTo, a.BorderColor(), 1, gdVertical);
        return;
    }
    DrawSegmentFrame(canvas, color, colorTo, mirror, mirrorTo, a.BorderColorTop(), a.BorderColorBottom(),
                     a.BorderColor(), a.EdgeColor(), Color(), r, 0);
}

bool TCustomItemSelector::DrawGraphic(TCanvas* canvas, const TSelectorItem& item, Integer x, Integer y, TSize size) {
    if (FHost->SelectorType() == stColor) {
        canvas->Pen()->SetStyle(psSolid);
        canvas->Pen()->SetWidth(1);
        canvas->Pen()->SetColor(clBlack);
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(item.Color());
        canvas->Rectangle(x, y, x + size.cx, y + size.cy);
        return true;
    }
    if (TGraphic* g = item.Image()->Graphic(); g && !g->Empty()) {
        canvas->Draw(x, y, g);
        return true;
    }
    if (FHost->Images() && item.ImageIndex() >= 0) {
        FHost->Images()->Draw(canvas, x, y, item.ImageIndex(), item.Enabled());
        return true;
    }
    return false;
}

void TCustomItemSelector::DrawItem(Integer index, TCanvas* canvas) {
    if (!ValidIndex(index) || !canvas) return;
    const TSelectorItem& item = *Items()->Items(index);
    const TRect r = item.ItemRect;
    if (r.left < 0 && r.right < 0) return;
    PaintBackground(canvas, index, r);
    if (FHost->OnDrawItem) {
        FHost->OnDrawItem(this, canvas, r, index);
        return;
    }
    const TSize g = GraphicSize(item);
    TRect t{r.left + ItemOffsetX, r.top + ItemOffsetY, r.right - ItemOffsetX, r.bottom - ItemOffsetY};
    TRect box = t;
    const TItemAppearance& a = *FHost->ItemAppearance();
    canvas->Font()->Assign(a.Font());
    if (index == FHotIndex) canvas->Font()->SetColor(a.ColorHotText());
    if (index == FItemIndex) canvas->Font()->SetColor(a.ColorSelectedText());
    canvas->Brush()->SetStyle(bsClear);
    const String& caption = item.Caption();
    TCustomImageList* images = FHost->Images();
    HWND wnd = Handle();
    auto centreInHeight = [&] { return box.top + (box.bottom - box.top - g.cy) / 2; };
    auto paintCaptionCentred = [&](TRect area) {
        const TSize size = DrawHTMLText(canvas, caption, area, images, false, wnd);
        if (area.bottom - area.top > size.cy) area.top += (area.bottom - area.top - size.cy) / 2;
        DrawHTMLText(canvas, caption, area, images, true, wnd);
        return size;
    };
    const bool colorBox = FHost->SelectorType() == stColor;
    switch (FHost->ItemLayout()) {
        case ilCaptionLeft: {
            if (!caption.empty()) {
                t.right -= g.cx;
                const TSize size = paintCaptionCentred(t);
                box.left = t.left + size.cx + CaptionGap;
            }
            DrawGraphic(canvas, item, box.left, colorBox ? box.top : centreInHeight(), g);
            break;
        }
        case ilCaptionRight:
            if (DrawGraphic(canvas, item, box.left, colorBox ? box.top : centreInHeight(), g))
                t.left = box.left + g.cx + CaptionGap;
            if (!caption.empty()) paintCaptionCentred(t);
            break;
        case ilCaptionTop:
            if (!caption.empty()) {
                t.bottom -= g.cy;
                const TSize size = DrawHTMLText(canvas, caption, t, images, true, wnd);
                box.top = t.top + size.cy + CaptionGap;
            } else {
                box.top = centreInHeight();
            }
            DrawGraphic(canvas, item, box.left + (box.right - box.left - g.cx) / 2, box.top, g);
            break;
        case ilCaptionBottom:
            if (caption.empty()) box.top = centreInHeight();
            if (DrawGraphic(canvas, item, box.left + (box.right - box.left - g.cx) / 2, box.top, g))
                t.top = box.top + g.cy + CaptionGap;
            if (!caption.empty()) DrawHTMLText(canvas, caption, t, images, true, wnd);
            break;
    }
}

void TCustomItemSelector::SelectIndex(Integer index) {
    if (ValidIndex(index) && !Items()->Items(index)->Enabled()) return;
    if (FItemIndex >= 0 && index != FItemIndex) {
        const Integer old = FItemIndex;
        FItemIndex = -1;
        InvalidateItem(old);
    }
    FItemIndex = index;
    if (index < 0) return;
    if (HandleAllocated()) DrawItem(index, Canvas());
    if (OnPanelSelect) OnPanelSelect(this);
}

void TCustomItemSelector::SetHotIndex(Integer index) {
    if (index == FHotIndex || (ValidIndex(index) && !IsEnabledItem(index))) return;
    const Integer old = FHotIndex;
    FHotIndex = -1;
    if (old >= 0) InvalidateItem(old);
    FHotIndex = index;
    if (index >= 0 && HandleAllocated()) DrawItem(index, Canvas());
}

void TCustomItemSelector::SelectFirst() {
    if (Items()->Count() > 0) SelectIndex(0);
}

void TCustomItemSelector::SelectLast() {
    if (Items()->Count() > 0) SelectIndex(Items()->Count() - 1);
}

void TCustomItemSelector::SelectNext() {
    if (const Integer target = StepIndex(FItemIndex, Items()->Count(), 1); target >= 0) SelectIndex(target);
}

void TCustomItemSelector::SelectPrevious() {
    if (const Integer target = StepIndex(FItemIndex, Items()->Count(), -1); target >= 0) SelectIndex(target);
}

void TCustomItemSelector::HotNext() {
    if (const Integer target = StepIndex(FHotIndex, Items()->Count(), 1); target >= 0) SetHotIndex(target);
}

void TCustomItemSelector::HotPrevious() {
    if (const Integer target = StepIndex(FHotIndex, Items()->Count(), -1); target >= 0) SetHotIndex(target);
}

bool TCustomItemSelector::SelectByCaption(const String& text) {
    for (Integer i = 0; i < Items()->Count(); ++i) {
        const String caption = AnsiUpperCase(Trim(HTMLToPlainText(Items()->Items(i)->Caption())));
        if (caption.compare(0, text.size(), text) == 0) {
            SelectIndex(i);
            return true;
        }
    }
    return false;
}

void TCustomItemSelector::MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) {
    TCustomControl::MouseDown(button, shift, x, y);
    const Integer index = ItemAtPos(x, y);
    if (IsEnabledItem(index)) SelectIndex(index);
}

void TCustomItemSelector::MouseMove(TShiftState shift, Integer x, Integer y) {
    TCustomControl::MouseMove(shift, x, y);
    const Integer index = ItemAtPos(x, y);
    if (index < 0) {
        SetHotIndex(-1);
        return;
    }
    if (index == FHotIndex) return;
    SetHotIndex(IsEnabledItem(index) ? index : -1);
    SetHint(Items()->Items(index)->Hint());
    if (Application) Application->CancelHint();
}

void TCustomItemSelector::CMMouseLeave(TMessage& message) {
    InheritedMessage<TCustomControl>(this, message);
    SetHotIndex(-1);
}

// --- the host

const TMessageMap& TLxCustomItemSelector::StaticMessageMap() {
    static const TMessageMap map{&TScrollingWinControl::StaticMessageMap(),
                                 {HX_ON(WM_GETDLGCODE, TLxCustomItemSelector, WMGetDlgCode),
                                  HX_ON(WM_VSCROLL, TLxCustomItemSelector, WMVScroll)}};
    return map;
}

void TLxCustomItemSelector::Describe(TClassInfoBuilder& b) {
    using C = TLxCustomItemSelector;
    b.Property("Columns", &C::Columns, &C::SetColumns).Default(1);
    b.Property("Items", &C::Items, &C::SetItems);
    b.Property("ItemIndex", &C::ItemIndex, &C::SetItemIndex).Default(-1);
    b.Property("SelectorType", &C::SelectorType, &C::SetSelectorType).Default(stImage);
    b.Property("ItemLayout", &C::ItemLayout, &C::SetItemLayout).Default(ilCaptionRight);
    b.Property("Images", &C::Images, &C::SetImages);
    b.Property("ItemAppearance", &C::ItemAppearance, &C::SetItemAppearance);
    b.Property("ColorBoxHeight", &C::ColorBoxHeight, &C::SetColorBoxHeight).Default(14);
    b.Property("ColorBoxWidth", &C::ColorBoxWidth, &C::SetColorBoxWidth).Default(14);
    b.Property("OnItemSelect", &C::OnItemSelect, &C::OnItemSelect);
    b.Property("OnDrawItem", &C::OnDrawItem, &C::OnDrawItem);
    b.Property("OnItemSize", &C::OnItemSize, &C::OnItemSize);
}

TLxCustomItemSelector::TLxCustomItemSelector(TComponent* owner)
    : TScrollingWinControl(owner),
      FItems(std::make_unique<TSelectorItems>(this)),
      FItemAppearance(std::make_unique<TItemAppearance>(this)) {
    FItems->OnChange = TNotifyEvent::Of<&TLxCustomItemSelector::ItemsChanged>(this);
    SetColor(clWindow);
    SetAutoScroll(true);
    SetAutoSize(false);
    FPanel = new TCustomItemSelector(this);
    FPanel->SetParent(this);
    FPanel->OnPanelSelect = TNotifyEvent::Of<&TLxCustomItemSelector::PanelSelected>(this);
    UpdateSelector();
}

TLxCustomItemSelector::~TLxCustomItemSelector() = default;

void TLxCustomItemSelector::SetColumns(Integer value) {
    if (value < 1 || value == FColumns) return;
    FColumns = value;
    UpdateSelector();
}

void TLxCustomItemSelector::SetSelectorType(TSelectorType value) {
    if (value == FSelectorType) return;
    FSelectorType = value;
    UpdateSelector();
}

void TLxCustomItemSelector::SetImages(TCustomImageList* value) {
    if (value == FImages) return;
    if (FImages) FImages->RemoveFreeNotification(this);
    FImages = value;
    if (value) value->FreeNotification(this);
    UpdateSelector();
}

void TLxCustomItemSelector::SetColorBoxHeight(Integer value) {
    if (value == FColorBoxHeight) return;
    FColorBoxHeight = value;
    UpdateSelector();
}

void TLxCustomItemSelector::SetColorBoxWidth(Integer value) {
    if (value == FColorBoxWidth) return;
    FColorBoxWidth = value;
    UpdateSelector();
}

void TLxCustomItemSelector::Notification(TComponent* component, TOperation operation) {
    TScrollingWinControl::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == FPanel) FPanel = nullptr;
    if (component == FImages && !InState(csDestroying)) SetImages(nullptr);
}

void TLxCustomItemSelector::ItemsChanged(TObject*) {
    if (FPanel) FPanel->Invalidate();
}

void TLxCustomItemSelector::PanelSelected(TObject*) {
    if (OnItemSelect) OnItemSelect(this);
}

void TLxCustomItemSelector::UpdateSelector() {
    if (FPanel) FPanel->UpdateLayout();
}

void TLxCustomItemSelector::SetItemIndex(Integer value) {
    if (!FPanel) return;
    FPanel->SelectIndex(value);
    ScrollInView(FPanel->ItemIndex());
}

void TLxCustomItemSelector::SelectFirst() {
    if (!FPanel) return;
    FPanel->SelectFirst();
    ScrollInView(FPanel->ItemIndex());
}

void TLxCustomItemSelector::SelectLast() {
    if (!FPanel) return;
    FPanel->SelectLast();
    ScrollInView(FPanel->ItemIndex());
}

void TLxCustomItemSelector::SelectNext() {
    if (!FPanel) return;
    FPanel->SelectNext();
    ScrollInView(FPanel->ItemIndex());
}

void TLxCustomItemSelector::SelectPrevious() {
    if (!FPanel) return;
    FPanel->SelectPrevious();
    ScrollInView(FPanel->ItemIndex());
}

void TLxCustomItemSelector::HotNext() {
    if (!FPanel) return;
    FPanel->HotNext();
    ScrollInView(FPanel->HotIndex());
}

void TLxCustomItemSelector::HotPrevious() {
    if (!FPanel) return;
    FPanel->HotPrevious();
    ScrollInView(FPanel->HotIndex());
}

void TLxCustomItemSelector::ScrollInView(Integer index) {
    if (!FPanel || index < 0 || index >= FItems->Count() || !VertScrollBar()->IsScrollBarVisible()) return;
    TRect r = FPanel->GetItemRect(index);
    const Integer margin = VertScrollBar()->Margin();
    r.top += FPanel->Top() - margin;
    r.bottom += FPanel->Top() + margin;
    const Integer client = ClientHeight();
    if (r.top < 0) {
        VertScrollBar()->SetPosition(VertScrollBar()->Position() + r.top);
        return;
    }
    if (r.bottom <= client) return;
    if (r.bottom - r.top > client) r.bottom = r.top + client;
    VertScrollBar()->SetPosition(VertScrollBar()->Position() + r.bottom - client);
}

Integer TLxCustomItemSelector::VisibleItemCount() const {
    if (!FPanel || FItems->Count() == 0) return 0;
    const TRect first = FItems->Items(0)->ItemRect;
    const Integer itemHeight = first.bottom - first.top;
    if (itemHeight <= 0) return 0;
    const Integer height = Height() - (HorzScrollBar()->IsScrollBarVisible() ? 20 : 0);
    return height / itemHeight * FColumns;
}

TSize TLxCustomItemSelector::GetPanelSize() const {
    return FPanel ? TSize{FPanel->Width(), FPanel->Height()} : TSize{100, 50};
}

void TLxCustomItemSelector::WMGetDlgCode(TMessage& message) { message.Result = DLGC_WANTARROWS | DLGC_WANTALLKEYS; }

// Dragging the thumb scrolls live.
void TLxCustomItemSelector::WMVScroll(TMessage& message) {
    InheritedMessage<TScrollingWinControl>(this, message);
    if (LOWORD(message.WParam) == SB_THUMBTRACK) VertScrollBar()->SetPosition(HIWORD(message.WParam));
}
