// LxImagePickerDropDown.cpp - the image picker: its entries, the popup list, cancelling, keys, wheel and the
// edit area's image.
#include "dropdowns/LxImagePickerDropDown.h"

#include <algorithm>

#include "dropdowns/LxDropDownForm.h"
#include "dropdowns/LxInherited.h"

HX_CLASS_IMPL_DESCRIBED(TImageItem)
HX_CLASS_IMPL(TImageItems)
HX_COMPONENT_IMPL(TLxImagePickerDropDown)

// --- entries

void TImageItem::Describe(TClassInfoBuilder& b) {
    b.Property("Caption", &TPickerItem::Caption, &TPickerItem::SetCaption);
    b.Property("ImageIndex", &TPickerItem::ImageIndex, &TPickerItem::SetImageIndex).Default(-1);
    b.Property("Image", &TPickerItem::Image, &TPickerItem::SetImage);
    b.Property("Hint", &TPickerItem::Hint, &TPickerItem::SetHint);
}

// --- the picker

const TMessageMap& TLxImagePickerDropDown::StaticMessageMap() {
    static const TMessageMap map{&TLxCustomDropDown::StaticMessageMap(),
                                 {HX_ON(WM_KEYDOWN, TLxImagePickerDropDown, WMKeyDown)}};
    return map;
}

void TLxImagePickerDropDown::Describe(TClassInfoBuilder& b) {
    using C = TLxImagePickerDropDown;
    b.Property("Items", &C::Items, &C::SetItems);
    b.Property("ItemIndex", &C::ItemIndex, &C::SetItemIndex).Default(-1);
    b.Property("Columns", &C::Columns, &C::SetColumns).Default(1);
    b.Property("Layout", &C::Layout, &C::SetLayout).Default(ilCaptionRight);
    b.Property("ItemAppearance", &C::ItemAppearance, &C::SetItemAppearance);
    b.Property("Cursor", &C::Cursor, &C::SetCursor).Default(crArrow);
    b.Property("OnSelect", &C::OnSelect, &C::OnSelect);
    b.Property("OnDrawSelectedImage", &C::OnDrawSelectedImage, &C::OnDrawSelectedImage);
    b.Property("OnDrawItem", &C::OnDrawItem, &C::OnDrawItem);
}

TLxImagePickerDropDown::TLxImagePickerDropDown(TComponent* owner)
    : TLxCustomDropDown(owner),
      FItems(std::make_unique<TImageItems>(this)),
      FItemAppearance(std::make_unique<TItemAppearance>(this)),
      FPicker(this) {
    if (!InState(csDesigning)) CreateDropDownForm();
    SetCursor(crArrow);
    SetAutoSize(false);
    SetEditorEnabled(false);
    SetDropDownEnabled(true);
}

TLxImagePickerDropDown::~TLxImagePickerDropDown() = default;

void TLxImagePickerDropDown::SetItemIndex(Integer value) {
    value = std::max<Integer>(value, -1);  // below -1 names no entry either
    if (value == FItemIndex || value >= FItems->Count()) return;
    FItemIndex = value;
    Invalidate();
    if (OnChange) OnChange(this);
    if (OnSelect) OnSelect(this);
}

Integer TLxImagePickerDropDown::GetSelectedImageIndex() const {
    return FItemIndex < 0 ? -1 : FItems->GetItem(FItemIndex)->ImageIndex();
}

void TLxImagePickerDropDown::SelectByImageIndex(Integer index) {
    for (Integer i = 0; i < FItems->Count(); ++i)
        if (FItems->GetItem(i)->ImageIndex() == index) {
            SetItemIndex(i);
            return;
        }
    SetItemIndex(-1);
}

void TLxImagePickerDropDown::AddAllImages() {
    if (!Images()) return;
    const Integer count = Images()->Count();
    for (Integer i = 0; i < count; ++i) FItems->Add()->SetImageIndex(i);
}

void TLxImagePickerDropDown::SelectFirst() {
    if (FItems->Count() > 0) SetItemIndex(0);
}

void TLxImagePickerDropDown::SelectLast() {
    if (FItems->Count() > 0) SetItemIndex(FItems->Count() - 1);
}

void TLxImagePickerDropDown::SelectNext() {
    if (const Integer target = StepIndex(FItemIndex, FItems->Count(), 1); target >= 0) SetItemIndex(target);
}

void TLxImagePickerDropDown::SelectPrevious() {
    if (const Integer target = StepIndex(FItemIndex, FItems->Count(), -1); target >= 0) SetItemIndex(target);
}

// --- the popup list

void TLxImagePickerDropDown::CreateDropDownForm() {
    TLxCustomDropDown::CreateDropDownForm();
    if (!FPicker.List) {
        FPicker.List = new TLxCustomItemSelector(this);
        FPicker.List->SetParent(PopupForm());
        FPicker.List->SetSelectorType(stImage);
        FPicker.List->SetBounds(0, 0, FPicker.List->Width(), 150);
    }
    FPicker.List->SetColor(DropDownColor());
    FPicker.List->UpdateSelector();
    SetControl(FPicker.List);
}

void TLxImagePickerDropDown::PrepareList() {
    TLxCustomItemSelector* list = FPicker.List;
    if (!list) return;
    list->OnItemSelect = nullptr;
    list->SetColumns(FColumns);
    list->SetImages(Images());
    list->SetItemLayout(FLayout);
    list->SetColor(DropDownColor());
    list->SetItemAppearance(FItemAppearance.get());
    list->Items()->Clear();
    for (Integer i = 0; i < FItems->Count(); ++i) {
        const TImageItem& entry = *FItems->GetItem(i);
        TSelectorItem* item = list->Items()->Add();
        item->SetCaption(entry.Caption());
        item->SetImage(entry.Image());
        item->SetImageIndex(entry.ImageIndex());
        item->SetHint(entry.Hint());
    }
    list->UpdateSelector();
    list->SetItemIndex(FItemIndex);
    list->OnItemSelect = TNotifyEvent::Of<&TLxImagePickerDropDown::ListItemSelected>(this);
    list->SetShowHint(ShowHint());
}

void TLxImagePickerDropDown::DoBeforeDropDown() {
    TLxCustomDropDown::DoBeforeDropDown();
    PrepareList();
    if (FPicker.List)
        FPicker.List->OnDrawItem =
            OnDrawItem ? TLxDrawItemEvent::Of<&TLxImagePickerDropDown::DrawItemRelay>(this) : nullptr;
    FSavedIndex = FItemIndex;
}

void TLxImagePickerDropDown::SizeDropDownForm() {
    if (!FPicker.List) {
        TLxCustomDropDown::SizeDropDownForm();
        return;
    }
    SizeListPopup(this, FPicker.List, FPicker.List->GetPanelSize());
}

void TLxImagePickerDropDown::HideDropDown(bool cancelled) {
    TLxCustomDropDown::HideDropDown(cancelled);
    if (cancelled && FPicker.List) SetItemIndex(FSavedIndex);
}

void TLxImagePickerDropDown::ListItemSelected(TObject*) {
    SetItemIndex(FPicker.List->GetItemIndex());
    if (!FPicker.KeyboardSelecting) HideDropDown(false);
}

void TLxImagePickerDropDown::DrawItemRelay(TObject*, TCanvas* canvas, const TRect& r, Integer index) {
    if (OnDrawItem) OnDrawItem(this, canvas, r, index);
}

// --- keys and wheel

void TLxImagePickerDropDown::WMKeyDown(TMessage& message) {
    const Word key = MsgCharCode(message);
    bool enterHandled = false;
    if (Enabled() && DroppedDown() && key == VK_RETURN && FPicker.List && FPicker.List->GetHotIndex() >= 0) {
        FPicker.List->SetItemIndex(FPicker.List->GetHotIndex());
        enterHandled = true;
    }
    InheritedMessage<TLxCustomDropDown>(this, message);
    if (!Enabled() || GetKeyState(VK_MENU) < 0) return;
    if (key == VK_RETURN) {
        if (!enterHandled && OnSelect) OnSelect(this);
        return;
    }
    FPicker.HandleKey(key, DroppedDown(), EditorEnabled(), FColumns, TListKeyRules{}, *this);
}

void TLxImagePickerDropDown::WheelDownHook() {
    if (!Enabled() || ReadOnly() || !FPicker.List) return;
    if (DroppedDown())
        FPicker.List->HotNext();
    else
        FPicker.Run(&TLxCustomItemSelector::SelectNext);
}

void TLxImagePickerDropDown::WheelUpHook() {
    if (!Enabled() || ReadOnly() || !FPicker.List) return;
    if (DroppedDown())
        FPicker.List->HotPrevious();
    else
        FPicker.Run(&TLxCustomItemSelector::SelectPrevious);
}

// --- styles and the edit area

void TLxImagePickerDropDown::SetSelectionStyle(Integer style) {
    TLxCustomDropDown::SetSelectionStyle(style);
    if (FPicker.List) FPicker.List->ItemAppearance()->SetStyle(Byte(style));
}

void TLxImagePickerDropDown::SetAppearanceStyle(Integer style) {
    TLxCustomDropDown::SetAppearanceStyle(style);
    StyleItemAppearance(FItemAppearance.get(), style);
}

void TLxImagePickerDropDown::PaintSelectedText() {
    TLxCustomDropDown::PaintSelectedText();
    DrawSelectedImage();
}

void TLxImagePickerDropDown::DrawSelectedImage() {
    if (!HandleAllocated()) return;
    HDC dc = GetWindowDC(Handle());
    TCanvas canvas;
    canvas.SetHandle(dc);
    const TRect r = GetEditRect();
    const Integer width = r.right - r.left, height = r.bottom - r.top;
    if (OnDrawSelectedImage) {
        OnDrawSelectedImage(this, &canvas, r);
    } else if (FItemIndex >= 0) {
        const TImageItem& entry = *FItems->GetItem(FItemIndex);
        if (TGraphic* g = entry.Image()->Graphic(); g && !g->Empty()) {
            canvas.Draw(r.left + (width - g->Width()) / 2, r.top + (height - g->Height()) / 2, g);
        } else if (Images() && entry.ImageIndex() >= 0) {
            Images()->Draw(&canvas, r.left + (width - Images()->Width()) / 2,
                           r.top + (height - Images()->Height()) / 2, entry.ImageIndex());
        }
    }
    canvas.SetHandle(nullptr);
    ReleaseDC(Handle(), dc);
}
