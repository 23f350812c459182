// LxDetailDropDown.cpp - the detail picker: entries, the popup list with its own item size and drawing,
// choosing and cancelling, auto-completion of the typed text, keys and wheel.
#include "dropdowns/LxDetailDropDown.h"

#include "dropdowns/LxDropDownForm.h"
#include "dropdowns/LxInherited.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/WinText.h"

HX_CLASS_IMPL_DESCRIBED(TDetailItem)
HX_CLASS_IMPL(TDetailItems)
HX_COMPONENT_IMPL(TLxDetailDropDown)

// --- entries

void TDetailItem::Describe(TClassInfoBuilder& b) {
    b.Property("Caption", &TPickerItem::Caption, &TPickerItem::SetCaption);
    b.Property("ImageIndex", &TPickerItem::ImageIndex, &TPickerItem::SetImageIndex).Default(-1);
    b.Property("Image", &TPickerItem::Image, &TPickerItem::SetImage);
    b.Property("Notes", &TDetailItem::Notes, &TDetailItem::SetNotes);
}

void TDetailItem::Assign(TPersistent* source) {
    TPickerItem::Assign(source);
    if (auto* other = dynamic_cast<TDetailItem*>(source)) FNotes = other->FNotes;
}

Integer TDetailItems::IndexOfCaption(const String& text) const {
    for (Integer i = 0; i < Count(); ++i)
        if (Items(i)->Caption() == text) return i;
    return -1;
}

// --- the picker

const TMessageMap& TLxDetailDropDown::StaticMessageMap() {
    static const TMessageMap map{&TLxCustomDropDown::StaticMessageMap(),
                                 {HX_ON(WM_KEYDOWN, TLxDetailDropDown, WMKeyDown)}};
    return map;
}

void TLxDetailDropDown::Describe(TClassInfoBuilder& b) {
    using C = TLxDetailDropDown;
    b.Property("Items", &C::Items, &C::SetItems);
    b.Property("ItemIndex", &C::ItemIndex, &C::SetItemIndex).Default(-1);
    b.Property("ItemHeight", &C::ItemHeight, &C::SetItemHeight).Default(22);
    b.Property("Layout", &C::Layout, &C::SetLayout).Default(ilCaptionRight);
    b.Property("ItemAppearance", &C::ItemAppearance, &C::SetItemAppearance);
    b.Property("CaptionFont", &C::CaptionFont, &C::SetCaptionFont);
    b.Property("NotesFont", &C::NotesFont, &C::SetNotesFont);
    b.Property("OnSelect", &C::OnSelect, &C::OnSelect);
    b.Property("OnDrawSelectedImage", &C::OnDrawSelectedImage, &C::OnDrawSelectedImage);
}

TLxDetailDropDown::TLxDetailDropDown(TComponent* owner)
    : TLxCustomDropDown(owner),
      FItems(std::make_unique<TDetailItems>(this)),
      FItemAppearance(std::make_unique<TItemAppearance>(this)),
      FCaptionFont(std::make_unique<TFont>()),
      FNotesFont(std::make_unique<TFont>()),
      FPicker(this) {
    if (!InState(csDesigning)) CreateDropDownForm();
    SetAutoSize(false);
    SetEditorEnabled(true);
    SetDropDownEnabled(true);
    FCaptionFont->Assign(Font());
    FNotesFont->Assign(Font());
}

TLxDetailDropDown::~TLxDetailDropDown() = default;

void TLxDetailDropDown::SelectWholeText() {
    SetSelStart(0);
    SetSelLength(Integer(GetText().size()));
}

void TLxDetailDropDown::SetItemIndex(Integer value) {
    if (value == FItemIndex) return;
    if (value >= 0 && value < FItems->Count()) {
        FItemIndex = value;
        SetText(FItems->Items(value)->Caption());
        SelectWholeText();
        Invalidate();
        if (FPicker.List) FPicker.List->Invalidate();
        AnnounceSelection();
    } else if (value == -1) {
        SetText("");
        FItemIndex = -1;
        FSelectionUntold = false;
    }
}

void TLxDetailDropDown::AnnounceSelection() {
    FSelectionUntold = false;
    if (OnSelect) OnSelect(this);
}

// Enter takes the entry the text names, also the one typing completed (its typed part may differ in case):
// the caption goes into the edit and OnSelect tells of the entry unless it was told already.
void TLxDetailDropDown::TakeTypedEntry() {
    const String text = GetText();
    Integer i = FItems->IndexOfCaption(text);
    if (i < 0 && FSelectionUntold && FItemIndex >= 0 && AnsiSameText(text, FItems->Items(FItemIndex)->Caption()))
        i = FItemIndex;
    if (i < 0) return;
    const bool untold = FSelectionUntold && i == FItemIndex;
    TLxCustomDropDown::SetText(FItems->Items(i)->Caption());  // SetItemIndex then tells the entry
    SetItemIndex(i);
    Change();
    if (untold) AnnounceSelection();
}

void TLxDetailDropDown::SelectFirst() {
    if (FItems->Count() > 0) SetItemIndex(0);
}

void TLxDetailDropDown::SelectLast() {
    if (FItems->Count() > 0) SetItemIndex(FItems->Count() - 1);
}

void TLxDetailDropDown::SelectNext() {
    if (const Integer target = StepIndex(FItemIndex, FItems->Count(), 1); target >= 0) SetItemIndex(target);
}

void TLxDetailDropDown::SelectPrevious() {
    if (const Integer target = StepIndex(FItemIndex, FItems->Count(), -1); target >= 0) SetItemIndex(target);
}

// --- the popup list

void TLxDetailDropDown::CreateDropDownForm() {
    TLxCustomDropDown::CreateDropDownForm();
    if (!FPicker.List) {
        TLxCustomItemSelector* list = new TLxCustomItemSelector(this);
        FPicker.List = list;
        list->SetParent(PopupForm());
        list->SetSelectorType(stImage);
        list->SetBounds(0, 0, list->Width(), 150);
        list->SetDoubleBuffered(true);
        list->OnDrawItem = TLxDrawItemEvent::Of<&TLxDetailDropDown::DrawDetailItem>(this);
        list->OnItemSize = TItemSizeEvent::Of<&TLxDetailDropDown::DetailItemSize>(this);
        list->OnResize = TNotifyEvent::Of<&TLxDetailDropDown::ListResized>(this);
        list->UpdateSelector();
    }
    FPicker.List->SetColor(DropDownColor());
    FPicker.List->UpdateSelector();
    SetControl(FPicker.List);
}

void TLxDetailDropDown::PrepareList() {
    TLxCustomItemSelector* list = FPicker.List;
    if (!list) return;
    list->OnItemSelect = nullptr;
    list->SetColumns(1);
    list->SetImages(Images());
    list->SetItemLayout(FLayout);
    list->SetColor(DropDownColor());
    list->SetItemAppearance(FItemAppearance.get());
    list->Items()->Clear();
    for (Integer i = 0; i < FItems->Count(); ++i) {
        const TDetailItem& entry = *FItems->Items(i);
        TSelectorItem* item = list->Items()->Add();
        item->SetCaption(entry.Caption());
        item->SetImage(entry.Image());
        item->SetImageIndex(entry.ImageIndex());
    }
    list->UpdateSelector();
    list->SetItemIndex(FItemIndex);
    list->OnItemSelect = TNotifyEvent::Of<&TLxDetailDropDown::ListItemSelected>(this);
}

void TLxDetailDropDown::DoBeforeDropDown() {
    TLxCustomDropDown::DoBeforeDropDown();
    PrepareList();
    FSavedIndex = FItemIndex;
    FSavedText = GetText();
}

void TLxDetailDropDown::ShowDropDown() {
    TLxCustomDropDown::ShowDropDown();
    if (PopupForm() && PopupForm()->Visible() && FPicker.List && FPicker.List->CanFocus()) FPicker.List->SetFocus();
}

void TLxDetailDropDown::SizeDropDownForm() {
    if (TLxCustomItemSelector* list = FPicker.List) {
        list->SetAlign(alNone);
        list->SetBounds(list->Left(), list->Top(), DropDownWidth() > 0 ? list->Width() : Width(),
                        DropDownHeight() > 0 ? list->Height() : 100);
    }
    TLxCustomDropDown::SizeDropDownForm();
}

void TLxDetailDropDown::UpdateDropDownHook(TObject*) {
    if (FPicker.List) FPicker.List->UpdateSelector();
}

void TLxDetailDropDown::ListResized(TObject*) { FPicker.List->UpdateSelector(); }

// A cancelled drop-down goes back to the entry and the text of its opening, also when nothing was chosen then
// and the keys had moved the list meanwhile (their choices rewrote the text the Text setter keeps).
void TLxDetailDropDown::HideDropDown(bool cancelled) {
    TLxCustomDropDown::HideDropDown(cancelled);
    if (!cancelled || !FPicker.List) return;
    if (FSavedIndex != -1)
        SetItemIndex(FSavedIndex);
    else
        FItemIndex = -1;
    SetText(FSavedText);
}

void TLxDetailDropDown::ListItemSelected(TObject*) {
    SetItemIndex(FPicker.List->GetItemIndex());
    if (FItemIndex >= 0) {
        SetText(FItems->Items(FItemIndex)->Caption());
        SelectWholeText();
    }
    if (!FPicker.KeyboardSelecting) HideDropDown(false);
}

void TLxDetailDropDown::DetailItemSize(TObject*, TSize& size) {
    Integer width = DropDownWidth() > 0 ? DropDownWidth() : (PopupForm() ? PopupForm()->Width() : Width());
    if (FPicker.List && FPicker.List->VertScrollBar()->IsScrollBarVisible()) width -= GetSystemMetrics(SM_CXVSCROLL);
    size = TSize{width - 2 * GetSystemMetrics(SM_CXBORDER) - 4, FItemHeight};
}

void TLxDetailDropDown::DrawDetailItem(TObject*, TCanvas* canvas, const TRect& rect, Integer index) {
    if (OnDrawSelectedImage) {
        OnDrawSelectedImage(this, canvas, rect);
        return;
    }
    if (index < 0 || index >= FItems->Count()) return;
    const TDetailItem& entry = *FItems->Items(index);
    TRect r = rect;
    const String& caption = entry.Caption();
    auto imageLeft = [&](Integer width) {
        return caption.empty() ? r.left + (r.right - r.left - width) / 2 : r.left + 2;
    };
    if (TGraphic* g = entry.Image()->Graphic(); g && !g->Empty()) {
        if (auto* bitmap = dynamic_cast<TBitmap*>(g)) {
            bitmap->SetTransparentMode(tmAuto);
            bitmap->SetTransparent(true);
        }
        canvas->Draw(imageLeft(g->Width()), r.top + (r.bottom - r.top - g->Height()) / 2, g);
        r.left += g->Width() + 4;
    } else if (Images() && entry.ImageIndex() >= 0) {
        Images()->Draw(canvas, imageLeft(Images()->Width()), r.top + (r.bottom - r.top - Images()->Height()) / 2,
                       entry.ImageIndex());
        r.left += Images()->Width() + 4;
    }
    const TItemAppearance& a = *FItemAppearance;
    auto takeFont = [&](TFont* font) {
        canvas->Font()->Assign(font);
        if (FPicker.List && index == FPicker.List->GetHotIndex()) canvas->Font()->SetColor(a.ColorHotText());
        if (index == FItemIndex) canvas->Font()->SetColor(a.ColorSelectedText());
    };
    takeFont(FCaptionFont.get());
    canvas->Brush()->SetStyle(bsClear);
    r.left += 4, r.top += 2, r.right -= 4;
    const std::wstring text = ToWin(caption);
    RECT area = r;
    SetBkMode(canvas->Handle(), TRANSPARENT);
    DrawTextW(canvas->Handle(), text.c_str(), int(text.size()), &area, DT_LEFT | DT_TOP | DT_SINGLELINE |
                                                                           DT_END_ELLIPSIS | DT_NOPREFIX);
    if (entry.Notes().empty()) return;
    r.top += canvas->TextHeight("gh");
    takeFont(FNotesFont.get());
    THTMLTextOptions options;
    options.WordWrap = true;
    options.Selected = false;
    options.ShadowOffset = 2;
    options.PrintScale = 1.0;
    DrawHTMLTextWith(canvas, entry.Notes(), r, Images(), true, options);
}

// --- auto-completion

void TLxDetailDropDown::SetText(const String& value) {
    TLxCustomDropDown::SetText(value);
    const auto captionOf = [this](Integer i) { return i >= 0 && i < FItems->Count() ? FItems->Items(i)->Caption() : String(); };
    if (FItemIndex >= 0 && captionOf(FItemIndex) == value) return;
    FItemIndex = -1;
    for (Integer i = 0; i < FItems->Count() && FItemIndex < 0 && !value.empty(); ++i)
        if (captionOf(i) == value) FItemIndex = i;
    FSelectionUntold = false;
}

void TLxDetailDropDown::Change() {
    FCompleted = false;
    TLxCustomDropDown::Change();
    if (InState(csDesigning) || !FAutoComplete) return;
    const String text = GetText();
    SetModifiedFlag(!text.empty());
    if (FItems->Count() == 0) return;
    const Integer caret = SelStart();
    const String typed = text.substr(0, size_t(caret));
    const String key = AnsiUpperCase(text).substr(0, size_t(caret));
    for (Integer i = 0; i < FItems->Count() && !key.empty(); ++i) {
        const String& caption = FItems->Items(i)->Caption();
        if (AnsiUpperCase(caption).compare(0, key.size(), key) != 0) continue;
        const String completed = text.substr(0, key.size()) + caption.substr(std::min(key.size(), caption.size()), 255);
        TCustomMaskEdit::SetText(completed);
        SetSelStart(Integer(key.size()));
        SetSelLength(Integer(completed.size() - key.size()));
        FItemIndex = i;
        FSelectionUntold = true;
        FCompletedIndex = i;
        FCompletedLength = Integer(key.size());
        FCompleted = true;
        return;
    }
    if (typed.empty()) return;
    TCustomMaskEdit::SetText(typed);
    SetSelStart(Integer(typed.size()));
    SetSelLength(0);
}

void TLxDetailDropDown::KeyDown(Word& key, TShiftState shift) {
    if (FItems->Count() == 0) {
        TLxCustomDropDown::KeyDown(key, shift);
        return;
    }
    if (key == VK_BACK || key == VK_ESCAPE || key == VK_DELETE)
        FAutoComplete = false;
    else if (key != VK_RETURN)
        FAutoComplete = true;
    if (key == VK_RETURN) TakeTypedEntry();
    TLxCustomDropDown::KeyDown(key, shift);
    if (key == VK_ESCAPE) {
        const Integer i = FItems->IndexOfCaption(GetText());
        if (i >= 0) SetItemIndex(i);
    }
}

void TLxDetailDropDown::KeyUp(Word& key, TShiftState shift) {
    TLxCustomDropDown::KeyUp(key, shift);
    if (!FCompleted) return;
    SetItemIndex(FCompletedIndex);
    FCompleted = false;
}

// --- keys and wheel

void TLxDetailDropDown::WMKeyDown(TMessage& message) {
    const Word key = MsgCharCode(message);
    if (Enabled() && GetKeyState(VK_MENU) >= 0) {
        const bool down = DroppedDown();
        // Typed characters edit the text: type-ahead over the list only while they cannot.
        const bool listKey = key == VK_PRIOR || key == VK_NEXT || (key >= VK_END && key <= VK_DOWN);
        if (listKey || !EditorEnabled()) {
            TListKeyRules rules;
            rules.StepByColumns = false;
            rules.HomeEndOnlyWithoutEditor = true;
            FPicker.HandleKey(key, down, EditorEnabled(), 1, rules, *this);
            if (down && (key == VK_UP || key == VK_DOWN)) Invalidate();
        }
        const bool consumed = key == VK_PRIOR || key == VK_NEXT || key == VK_LEFT || key == VK_UP ||
                              key == VK_RIGHT || key == VK_DOWN;
        if (down && consumed) {
            SetMsgCharCode(message, 0);
            message.Result = 1;
            return;
        }
    }
    InheritedMessage<TLxCustomDropDown>(this, message);
}

void TLxDetailDropDown::WheelMove(Integer delta) {
    if (!DroppedDown() || !FPicker.List) {
        delta > 0 ? SelectNext() : SelectPrevious();
    } else {
        FPicker.MoveBy(delta);
    }
    Invalidate();
}

void TLxDetailDropDown::WheelDownHook() { WheelMove(1); }

void TLxDetailDropDown::WheelUpHook() { WheelMove(-1); }

// --- styles

void TLxDetailDropDown::SetSelectionStyle(Integer style) {
    TLxCustomDropDown::SetSelectionStyle(style);
    if (FPicker.List) FPicker.List->ItemAppearance()->SetStyle(Byte(style));
}

void TLxDetailDropDown::SetAppearanceStyle(Integer style) {
    TLxCustomDropDown::SetAppearanceStyle(style);
    StyleItemAppearance(FItemAppearance.get(), style);
}
