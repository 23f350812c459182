// LxMultiColumnDropDown.cpp - the multi-column drop-down: items and their key texts, the list grid in the popup
// with proportional column widths, choosing and cancelling, auto-completion in the edit, type-ahead in the
// list, keys, wheel and styles.
#include "dropdowns/LxMultiColumnDropDown.h"

#include <algorithm>

#include "dropdowns/LxDropDownForm.h"
#include "dropdowns/LxInherited.h"
#include "platform/rtl/MathUtils.h"
#include "platform/rtl/SysUtils.h"

HX_COMPONENT_IMPL(TLxMultiColumnDropDown)

const TMessageMap& TLxMultiColumnDropDown::StaticMessageMap() {
    static const TMessageMap map{&TLxCustomDropDown::StaticMessageMap(),
                                 {HX_ON(WM_KEYDOWN, TLxMultiColumnDropDown, WMKeyDown)}};
    return map;
}

void TLxMultiColumnDropDown::Describe(TClassInfoBuilder& b) {
    using C = TLxMultiColumnDropDown;
    b.Property("Columns", &C::Columns, &C::SetColumns);
    b.Property("Items", &C::Items, &C::SetItems);
    b.Property("ItemIndex", &C::ItemIndex, &C::SetItemIndex).Default(-1);
    b.Property("LookupColumn", &C::LookupColumn, &C::LookupColumn).Default(0);
    b.Property("CaseSensitive", &C::CaseSensitive, &C::CaseSensitive).Default(0);
    b.Property("HeaderColor", &C::HeaderColor, &C::HeaderColor);
    b.Property("HeaderColorTo", &C::HeaderColorTo, &C::HeaderColorTo);
    b.Property("HeaderHeight", &C::HeaderHeight, &C::HeaderHeight);
    b.Property("HeaderFont", &C::HeaderFont, &C::SetHeaderFont);
    b.Property("LineColor", &C::LineColor, &C::LineColor).Default(0x808080);
    b.Property("FixedLineColor", &C::FixedLineColor, &C::FixedLineColor);
    b.Property("SelectionTextColor", &C::SelectionTextColor, &C::SelectionTextColor).Default(0);
    b.Property("DropDownRowHeight", &C::DropDownRowHeight, &C::DropDownRowHeight).Default(22);
    b.Property("DropDownAutoWidth", &C::DropDownAutoWidth, &C::DropDownAutoWidth).Default(1);
    b.Property("ColumnSizing", &C::ColumnSizing, &C::ColumnSizing).Default(0);
    b.Property("ColumnSizeWithDropDown", &C::ColumnSizeWithDropDown, &C::ColumnSizeWithDropDown).Default(1);
    b.Property("OnSelect", &C::OnSelect, &C::OnSelect);
    b.Property("OnDropDownGetItemText", &C::OnDropDownGetItemText, &C::OnDropDownGetItemText);
    b.Property("OnDropDownDrawItem", &C::OnDropDownDrawItem, &C::OnDropDownDrawItem);
    b.Property("OnDropDownGetItemProp", &C::OnDropDownGetItemProp, &C::OnDropDownGetItemProp);
}

TLxMultiColumnDropDown::TLxMultiColumnDropDown(TComponent* owner)
    : TLxCustomDropDown(owner),
      FHeaderFont(std::make_unique<TFont>()),
      FColumns(std::make_unique<TDropDownColumns>(this)),
      FItems(std::make_unique<TDropDownItems>(this)),
      FLookupList(std::make_unique<TStringList>()) {
    // The base applied style 4 before this class's part of it could run: the header font's colour is its.
    SetAppearanceStyle(GetAppearanceStyle());
    if (!InState(csDesigning)) CreateDropDownForm();
    HeaderColor = 0xFFFFFF;
    HeaderColorTo = 0x808080;
    HeaderHeight = 25;
    SelectionTextColor = 0x000000;
    SetDropDownColor(clWhite);
    SetDropDownHeight(200);
    SetAutoSelect(true);
    SetSelectionStyle(1);
}

TLxMultiColumnDropDown::~TLxMultiColumnDropDown() = default;

String TLxMultiColumnDropDown::KeyText(Integer index) const {
    if (index < 0 || index >= FItems->Count() || LookupColumn < 0) return "";
    return FItems->Items(index)->ColumnText(LookupColumn);
}

void TLxMultiColumnDropDown::SetItemIndex(Integer value) {
    if (value >= FItems->Count()) return;
    FItemIndex = std::max<Integer>(value, -1);  // below -1 names no item either
    SetText(KeyText(FItemIndex));
}

// The item follows a text the program gives: the one whose key text it is, or none.
void TLxMultiColumnDropDown::SetText(const String& value) {
    TLxCustomDropDown::SetText(value);
    if (KeyText(FItemIndex) != value || FItemIndex < 0) FItemIndex = value.empty() ? -1 : FindLookupText(value);
}

// An item without a text for the lookup column reads as an empty key text rather than failing the search.
Integer TLxMultiColumnDropDown::FindLookupText(const String& text) const {
    for (Integer i = 0; i < FItems->Count(); ++i)
        if (KeyText(i) == text) return i;
    return -1;
}

void TLxMultiColumnDropDown::BuildLookupList() {
    if (LookupColumn < 0 || FItems->Count() == 0) return;
    FLookupList->Clear();
    for (Integer i = 0; i < FItems->Count(); ++i) FLookupList->Add(KeyText(i));
}

void TLxMultiColumnDropDown::Loaded() {
    TLxCustomDropDown::Loaded();
    BuildLookupList();
}

// --- navigation

void TLxMultiColumnDropDown::SelectFirstItem() {
    if (FItems->Count() > 0) SetItemIndex(0);
}

void TLxMultiColumnDropDown::SelectLastItem() {
    if (FItems->Count() > 0) SetItemIndex(FItems->Count() - 1);
}

void TLxMultiColumnDropDown::SelectNextItem() {
    if (FItems->Count() == 0) return;
    SetItemIndex(FItemIndex < 0 ? 0 : std::min(FItemIndex + 1, FItems->Count() - 1));
}

void TLxMultiColumnDropDown::SelectPriorItem() {
    if (FItems->Count() == 0) return;
    SetItemIndex(FItemIndex < 0 ? 0 : std::max(FItemIndex - 1, 0));
}

void TLxMultiColumnDropDown::SelectPageDown() {
    if (FItems->Count() == 0) return;
    SetItemIndex(FItemIndex < 0 ? 0 : std::min(FItemIndex + 10, FItems->Count() - 1));
}

void TLxMultiColumnDropDown::SelectPageUp() {
    if (FItems->Count() == 0) return;
    SetItemIndex(std::max(FItemIndex - 10, 0));
}

// --- the popup

void TLxMultiColumnDropDown::CreateDropDownForm() {
    TLxCustomDropDown::CreateDropDownForm();
    if (!FListGrid) {
        FListGrid = new TLxColGrid(this);
        FListGrid->SetParent(PopupForm());
    }
    FListGrid->SetDropDown(this);
    FListGrid->SetBounds(0, 0, FListGrid->Width(), 180);
    FListGrid->SetColor(DropDownColor());
    FListGrid->SetDoubleBuffered(true);
}

void TLxMultiColumnDropDown::DoBeforeDropDown() {
    TLxCustomDropDown::DoBeforeDropDown();
    PopupForm()->SetCancelOnDeactivate(false);
    FShowing = true;
    if (FListGrid) {
        FListGrid->LoadFromDropDown(this);
        FListGrid->SetOptions(FListGrid->Options() | Bit(goThumbTracking));
        FListGrid->SetColor(DropDownColor());
        FListGrid->OnSelectCell = TSelectCellEvent::Of<&TLxMultiColumnDropDown::GridSelectCell>(this);
        FListGrid->OnSelect = TNotifyEvent::Of<&TLxMultiColumnDropDown::GridSelect>(this);
        if (FListGrid->RowCount() > 1)
            FListGrid->SetRow(FItemIndex + 1 < FListGrid->FixedRows() ? 1 : FItemIndex + 1);
    }
    FSavedItemIndex = FItemIndex;
}

void TLxMultiColumnDropDown::ShowDropDown() {
    TLxCustomDropDown::ShowDropDown();
    SizeColumnsToPopup();
    if (FListGrid && FListGrid->RowCount() > 1) FListGrid->SetRow(FItemIndex < 0 ? 1 : FItemIndex + 1);
    FShowing = false;
}

void TLxMultiColumnDropDown::PlaceDropDownControl() {
    SetControl(FListGrid);
    TLxCustomDropDown::PlaceDropDownControl();
}

void TLxMultiColumnDropDown::SizeDropDownForm() {
    TLxCustomDropDown::SizeDropDownForm();
    if (!DropDownAutoWidth || !PopupForm() || !FListGrid) return;
    FListGrid->SetAlign(alNone);
    const Integer width = FListGrid->TotalWidth();
    FListGrid->SetWidth(width);
    PopupForm()->SetWidth(width + 2 * DropDownBorderWidth());
    FListGrid->SetAlign(alClient);
}

void TLxMultiColumnDropDown::HideDropDown(bool cancelled) {
    if (!PopupForm() || !PopupForm()->Visible()) {
        TLxCustomDropDown::HideDropDown(cancelled);
        return;
    }
    TLxCustomDropDown::HideDropDown(cancelled);
    // The text of the opening is back, and with it its item; a text of no item stays.
    if (cancelled) {
        if (FItemIndex != FSavedItemIndex) SetItemIndex(FSavedItemIndex);
    } else if (FListGrid && FListGrid->ConfirmSelection()) {
        SetItemIndex(FListGrid->Row() - 1);
        FSavedItemIndex = FItemIndex;
    }
}

void TLxMultiColumnDropDown::SizeColumnsToPopup() {
    if (!ColumnSizeWithDropDown || !FListGrid || !PopupForm()) return;
    FListGrid->SetScrollBars(ssVertical);
    if (FColumns->Count() == 0) return;
    Integer total = 1;
    for (Integer i = 0; i < FColumns->Count(); ++i) total += FColumns->Items(i)->Width;
    const Integer dataRows = FListGrid->RowCount() - FListGrid->FixedRows();
    Integer available = PopupForm()->Width();
    if (FListGrid->VisibleRowCount() < dataRows) available -= GetSystemMetrics(SM_CXVSCROLL);
    const double ratio = double(available) / total;
    double carry = 0;
    for (Integer i = 0; i < FListGrid->ColCount() && i < FColumns->Count(); ++i) {
        const double exact = ratio * FColumns->Items(i)->Width;
        const Integer w = Integer(Round(exact));
        carry += exact - w;
        if (carry > 1) {
            carry -= 1;
            FListGrid->SetColWidths(i, w + 1);
        } else {
            FListGrid->SetColWidths(i, w);
        }
    }
}

void TLxMultiColumnDropDown::UpdateDropDownHook(TObject* sender) {
    TLxCustomDropDown::UpdateDropDownHook(sender);
    SizeColumnsToPopup();
}

void TLxMultiColumnDropDown::GridSelectCell(TObject*, Integer, Integer row, bool&) {
    if (FListGrid->WheelSelecting() || FShowing) return;
    SetItemIndex(row - 1);
}

void TLxMultiColumnDropDown::GridSelect(TObject*) {
    if (FListGrid->ConfirmSelection()) SetItemIndex(FListGrid->Row() - 1);
    HideDropDown(false);
    if (OnSelect) OnSelect(this);
}

// --- keys of the open list

bool TLxMultiColumnDropDown::IsListKey(Word key) const {
    return GetKeyState(VK_MENU) >= 0 && (key == VK_PRIOR || key == VK_NEXT || key == VK_UP || key == VK_DOWN);
}

void TLxMultiColumnDropDown::ControlKeyDown(TObject* sender, Word& key, TShiftState shift) {
    if (!IsListKey(key)) TLxCustomDropDown::ControlKeyDown(sender, key, shift);
}

void TLxMultiColumnDropDown::ControlKeyUp(TObject* sender, Word& key, TShiftState shift) {
    if (!IsListKey(key)) TLxCustomDropDown::ControlKeyUp(sender, key, shift);
}

// Characters, not keys: the list's navigation keys never arrive here, so only Enter and Escape are kept out
// (a test against their virtual-key codes would drop ! " # $ & and ( from the search).
void TLxMultiColumnDropDown::ControlKeyPress(TObject*, char& key) {
    const bool keptOut = GetKeyState(VK_MENU) >= 0 && (key == '\r' || key == '\x1B');
    const Integer index = keptOut ? -1 : TypeAhead(key);
    if (index < 0) {
        FSearchText.clear();
        return;
    }
    const Integer row = index + 1;
    const Integer lastVisible = FListGrid->TopRow() + FListGrid->VisibleRowCount() - 1;
    if (row < FListGrid->TopRow() || row > lastVisible) FListGrid->SetTopRow(row);
    FListGrid->SetRow(row);
    FListGrid->SetCol(0);
}

Integer TLxMultiColumnDropDown::FindPrefix(const String& text, String& keyText) const {
    if (!FListGrid) return -1;
    const String wanted = CaseSensitive ? text : AnsiUpperCase(text);
    for (Integer i = 0; i < FItems->Count(); ++i) {
        const String key = KeyText(i);
        const String compared = CaseSensitive ? key : AnsiUpperCase(key);
        if (compared.compare(0, wanted.size(), wanted) == 0) {
            keyText = key;
            return i;
        }
    }
    return -1;
}

void TLxMultiColumnDropDown::ShowFound(Integer index, const String& keyText, Integer searched) {
    FItemIndex = index;
    TCustomMaskEdit::SetText(keyText);
    SetSelStart(searched);
    SetSelLength(Integer(keyText.size()) - searched);
}

Integer TLxMultiColumnDropDown::TypeAhead(char key) {
    if (key == '\b') {
        if (SelLength() == 0) {
            if (!FSearchText.empty()) FSearchText.pop_back();
            TCustomMaskEdit::SetText(FSearchText);
        } else {
            const String text = GetText();
            TCustomMaskEdit::SetText(text.substr(0, size_t(SelStart())) + text.substr(size_t(SelStart() + SelLength())));
        }
        SetSelStart(Integer(GetText().size()));
        SetSelLength(0);
        return -1;
    }
    if (key != '\t') FSearchText += key;
    String keyText;
    Integer index = FindPrefix(FSearchText, keyText);
    if (index >= 0) {
        ShowFound(index, keyText, Integer(FSearchText.size()));
        return index;
    }
    index = FindPrefix(String(1, key), keyText);
    if (index >= 0) {
        ShowFound(index, keyText, 1);
        FSearchText = String(1, key);
        return index;
    }
    FSearchText.clear();
    return -1;
}

// --- the edit

void TLxMultiColumnDropDown::Change() {
    FCompletionPending = false;
    TLxCustomDropDown::Change();
    if (InState(csDesigning) || !FAutoCompleteActive) return;
    const String text = GetText();
    SetModifiedFlag(!text.empty());
    if (FLookupList->Count() == 0) return;
    const Integer caret = SelStart();
    const String typed = text.substr(0, size_t(caret));
    if (typed.empty()) return;
    const String key = AnsiUpperCase(typed);
    for (Integer i = 0; i < FLookupList->Count(); ++i) {
        const String& entry = FLookupList->Strings(i);
        if (AnsiUpperCase(entry).compare(0, key.size(), key) != 0) continue;
        const String completed = typed + entry.substr(std::min(typed.size(), entry.size()), 255);
        SetText(completed);
        SetSelStart(Integer(typed.size()));
        SetSelLength(Integer(completed.size() - typed.size()));
        FItemIndex = i;
        FCompletionIndex = i;
        FCompletionLength = Integer(typed.size());
        FCompletionPending = true;
        return;
    }
    TCustomMaskEdit::SetText(typed);
    SetSelStart(Integer(typed.size()));
    SetSelLength(0);
}

void TLxMultiColumnDropDown::KeyDown(Word& key, TShiftState shift) {
    if (LookupColumn < 0 || FItems->Count() == 0) {
        TLxCustomDropDown::KeyDown(key, shift);
        return;
    }
    if (key == VK_BACK || key == VK_ESCAPE || key == VK_DELETE)
        FAutoCompleteActive = false;
    else if (key != VK_RETURN)
        FAutoCompleteActive = true;
    if (key == VK_RETURN) {
        const Integer i = FLookupList->IndexOf(GetText());
        if (i >= 0) {
            SetText(FLookupList->Strings(i));
            SetItemIndex(i);
            Change();
        }
    }
    // Escape that closes the popup gives back what was before it, a text of no item too; Escape in the edit
    // alone goes to the item of the text, emptying a text of none.
    const bool closesPopup = PopupForm() && PopupForm()->Visible();
    TLxCustomDropDown::KeyDown(key, shift);
    if (key == VK_ESCAPE && !closesPopup) SetItemIndex(FLookupList->IndexOf(GetText()));
}

void TLxMultiColumnDropDown::KeyUp(Word& key, TShiftState shift) {
    TLxCustomDropDown::KeyUp(key, shift);
    if (!FCompletionPending) return;
    SetItemIndex(FCompletionIndex);
    SetSelStart(FCompletionLength);
    SetSelLength(Integer(GetText().size()) - FCompletionLength);
    FCompletionPending = false;
}

void TLxMultiColumnDropDown::WMKeyDown(TMessage& message) {
    InheritedMessage<TLxCustomDropDown>(this, message);
    if (!Enabled() || GetKeyState(VK_MENU) < 0) return;
    switch (MsgCharCode(message)) {
        case VK_PRIOR: SelectPageUp(); break;
        case VK_NEXT: SelectPageDown(); break;
        case VK_UP: SelectPriorItem(); break;
        case VK_DOWN: SelectNextItem(); break;
        case VK_END:
            if (!EditorEnabled()) SelectLastItem();
            break;
        case VK_HOME:
            if (!EditorEnabled()) SelectFirstItem();
            break;
        default: break;
    }
}

void TLxMultiColumnDropDown::WheelDownHook() {
    TLxCustomDropDown::WheelDownHook();
    SelectNextItem();
}

void TLxMultiColumnDropDown::WheelUpHook() {
    TLxCustomDropDown::WheelUpHook();
    SelectPriorItem();
}

// --- styles

void TLxMultiColumnDropDown::SetSelectionStyle(Integer style) {
    SetListSelectionStyle(style, LineColor, FixedLineColor);
}

void TLxMultiColumnDropDown::SetAppearanceStyle(Integer style) {
    TLxCustomDropDown::SetAppearanceStyle(style);
    SetListAppearanceStyle(style,
                           {HeaderColor, HeaderColorTo, *FHeaderFont, SelectionTextColor, LineColor, FixedLineColor});
}
