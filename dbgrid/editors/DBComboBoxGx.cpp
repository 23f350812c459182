// DBComboBoxGx.cpp - the data-aware combo box: items and keys, stepping and searching, plain-mode
// completion, the drop-down list and its closing rules.
#include "dbgrid/editors/DBComboBoxGx.h"

#include <algorithm>

#include "platform/data/Fields.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Clipbrd.h"
#include "platform/ui/WinText.h"

HX_CLASS_IMPL_DESCRIBED(TDropDownBoxGx)
HX_COMPONENT_IMPL(TCustomDBComboBoxGx)
HX_COMPONENT_IMPL(TDBComboBoxGx)

Integer LocateInStrings(TStrings* lines, Integer count, const String& text, bool prefix) {
    count = std::min(count, lines->Count());
    for (Integer i = 0; i < count; ++i) {
        const String line = lines->Strings(i);
        const String compared = prefix ? line.substr(0, text.size()) : line;
        if (AnsiSameText(compared, text)) return i;
    }
    return -1;
}

// ---- TDropDownBoxGx

void TDropDownBoxGx::Describe(TClassInfoBuilder& b) {
    b.Property("Align", &TDropDownBoxGx::GetAlign, &TDropDownBoxGx::SetAlign).Default(0);
    b.Property("AutoDrop", &TDropDownBoxGx::GetAutoDrop, &TDropDownBoxGx::SetAutoDrop).Default(false);
    b.Property("Rows", &TDropDownBoxGx::GetRows, &TDropDownBoxGx::SetRows).Default(7);
    b.Property("Sizable", &TDropDownBoxGx::GetSizable, &TDropDownBoxGx::SetSizable).Default(false);
    b.Property("Width", &TDropDownBoxGx::GetWidth, &TDropDownBoxGx::SetWidth).Default(0);
}

void TDropDownBoxGx::Assign(TPersistent* source) {
    if (!source || !source->Is<TDropDownBoxGx>()) return TPersistent::Assign(source);
    auto* other = static_cast<TDropDownBoxGx*>(source);
    Align = other->Align;
    AutoDrop = other->AutoDrop;
    Rows = other->Rows;
    Sizable = other->Sizable;
    Width = other->Width;
}

// ---- creation

void TCustomDBComboBoxGx::Describe(TClassInfoBuilder& b) {
    b.Property("DropDownBox", &TCustomDBComboBoxGx::DropDownBox, &TCustomDBComboBoxGx::SetDropDownBox);
    b.Property("Images", &TCustomDBEditGx::Images, &TCustomDBEditGx::SetImages);
    b.Property("Items", &TCustomDBComboBoxGx::Items, &TCustomDBComboBoxGx::SetItems);
    b.Property("KeyItems", &TCustomDBComboBoxGx::KeyItems, &TCustomDBComboBoxGx::SetKeyItems);
    b.Property("OnCloseUp", &TCustomDBComboBoxGx::OnCloseUp, &TCustomDBComboBoxGx::OnCloseUp);
    b.Property("OnDropDown", &TCustomDBComboBoxGx::OnDropDown, &TCustomDBComboBoxGx::OnDropDown);
    b.Property("OnGetItemImageIndex", &TCustomDBComboBoxGx::OnGetItemImageIndex,
               &TCustomDBComboBoxGx::OnGetItemImageIndex);
    b.Property("OnNotInList", &TCustomDBComboBoxGx::OnNotInList, &TCustomDBComboBoxGx::OnNotInList);
}

TCustomDBComboBoxGx::TCustomDBComboBoxGx(TComponent* owner)
    : TCustomDBEditGx(owner, true),
      FItems(std::make_unique<TStringList>()),
      FKeyItems(std::make_unique<TStringList>()),
      FDropDownBox(std::make_unique<TDropDownBoxGx>()) {
    FItems->OnChange = TNotifyEvent::Of<&TCustomDBComboBoxGx::ItemsChanged>(this);
    FKeyItems->OnChange = TNotifyEvent::Of<&TCustomDBComboBoxGx::KeyItemsChanged>(this);
}

TCustomDBComboBoxGx::~TCustomDBComboBoxGx() {
    FItems->OnChange = {};
    FKeyItems->OnChange = {};
}

// ---- items and keys

void TCustomDBComboBoxGx::RefreshItems() {
    FItemsCount = FItems->Count();
    const bool keyed = FKeyItems->Count() > 0;
    FKeyedMode = keyed;
    if (keyed) {
        FItemsCount = std::min(FItemsCount, FKeyItems->Count());
        TCustomMaskEdit::SetText("");
    }
    RefreshReadOnly();
}

void TCustomDBComboBoxGx::ItemsChanged(TObject*) {
    RefreshItems();
    RefreshItemIndex();
    ClearMaxLengthForField();
}

void TCustomDBComboBoxGx::KeyItemsChanged(TObject*) {
    RefreshItems();
    RefreshItemIndex();
    ClearMaxLengthForField();
    FDataLink->Reset();
}

void TCustomDBComboBoxGx::RefreshItemIndex() {
    FItemIndex = FItems->IndexOf(EditText());
    SelectInOpenList();
    RefreshImageIndex();
}

void TCustomDBComboBoxGx::SelectInOpenList() {
    if (FListVisible) FPopupList->SetItemIndex(FItemIndex);
}

void TCustomDBComboBoxGx::RequestItemsList() {
    if (FItems->Count() == 0 && ItemsListHook) ItemsListHook(this);
}

void TCustomDBComboBoxGx::SetItemIndex(Integer value) {
    WriteThrough([&] { PutItemIndex(value); });
}

void TCustomDBComboBoxGx::PutItemIndex(Integer index) {
    if (index == FItemIndex) return;
    RequestItemsList();
    if (index < 0 || index >= FItemsCount) {
        FItemIndex = -1;
        FKeyValue = Null;
    } else {
        FItemIndex = index;
        if (FKeyedMode) FKeyValue = Variant(FKeyItems->Strings(index));
    }
    RefreshImageIndex();
    SelectInOpenList();
    const Integer chosen = FItemIndex;
    TCustomDBEditGx::PutText(chosen < 0 ? String() : FItems->Strings(chosen));
    FItemIndex = chosen;
}

void TCustomDBComboBoxGx::PutText(const String& text) {
    if (!FKeyedMode) {
        TCustomDBEditGx::PutText(text);
        return RefreshItemIndex();
    }
    const Integer index = FItems->IndexOf(text);
    if (index < 0 || index >= FItemsCount) return;
    FItemIndex = index;
    RefreshImageIndex();
    SelectInOpenList();
    FKeyValue = Variant(FKeyItems->Strings(index));
    TCustomDBEditGx::PutText(text);
}

void TCustomDBComboBoxGx::PutValue(const Variant& value) {
    if (!FKeyedMode) {
        TCustomDBEditGx::PutValue(value);
        return RefreshItemIndex();
    }
    FKeyValue = value;
    Integer index = -1;
    if (!VarIsNull(value)) index = FKeyItems->IndexOf(VarToStr(value));
    const bool shown = index >= 0 && index < FItemsCount;
    TCustomDBEditGx::PutText(shown ? FItems->Strings(index) : String());
    FItemIndex = index;
    RefreshImageIndex();
    SelectInOpenList();
}

Variant TCustomDBComboBoxGx::ReadValue() { return FKeyedMode ? FKeyValue : TCustomDBEditGx::ReadValue(); }

bool TCustomDBComboBoxGx::AcceptsChar(char key) const { return FKeyedMode || TCustomDBEditGx::AcceptsChar(key); }

TAlignment TCustomDBComboBoxGx::AlignmentByDefault() const {
    return FKeyedMode ? taLeftJustify : TCustomDBEditGx::AlignmentByDefault();
}

void TCustomDBComboBoxGx::WriteToLink() {
    if (FKeyedMode || !IsIndependent()) {
        const Variant value = ReadValue();
        FDataLink->WriteText(VarIsNull(value) ? String() : VarToStr(value));
    } else {
        FDataLink->WriteText(EditText());
    }
}

void TCustomDBComboBoxGx::PostEdit() {
    if (OnNotInList && FItemIndex == -1) {
        bool recheck = false;
        OnNotInList(this, Text(), recheck);
    }
    TCustomDBEditGx::PostEdit();
}

void TCustomDBComboBoxGx::ClearMaxLengthForField() {
    if (MaxLength() <= 0) return;
    if (FKeyedMode)
        SetMaxLength(0);
    else
        TCustomDBEditGx::ClearMaxLengthForField();
}

void TCustomDBComboBoxGx::RefreshReadOnly() {
    SetReadOnly(!FDataLink->Editing() || ReadOnlyGx() || FKeyedMode);
}

void TCustomDBComboBoxGx::Clear() {
    if (FKeyedMode)
        SetValue(Null);
    else
        TCustomMaskEdit::SetText("");
}

void TCustomDBComboBoxGx::LoadFieldText(TField* field) {
    const bool stringField = field->DataType() == ftString || field->DataType() == ftWideString;
    if (!InState(csDesigning) && !FKeyedMode && stringField && MaxLength() == 0) SetMaxLength(field->Size());
    if ((FFocused && FDataLink->CanModify()) || FKeyedMode)
        PutValue(Variant(field->EditText()));
    else
        SetEditText(field->DisplayText());
    Invalidate();
}

// A keyed box shows the item of the value's key.
void TCustomDBComboBoxGx::LoadIndependentText() {
    if (FKeyedMode)
        PutValue(FDataLink->IndependentValue());
    else
        TCustomDBEditGx::LoadIndependentText();
}

void TCustomDBComboBoxGx::Change() {
    TCustomDBEditGx::Change();
    RefreshItemIndex();
}

void TCustomDBComboBoxGx::RefreshImageIndex() {
    FDefaultImageIndex = FItemIndex;
    if (OnGetItemImageIndex) OnGetItemImageIndex(this, FItemIndex, FDefaultImageIndex);
    TCustomDBEditGx::RefreshImageIndex();
}

void TCustomDBComboBoxGx::ListImageIndex(TObject*, Integer itemIndex, Integer& imageIndex) {
    if (OnGetItemImageIndex) OnGetItemImageIndex(this, itemIndex, imageIndex);
}

// ---- stepping and searching

void TCustomDBComboBoxGx::StepItem(bool prior) {
    if (!StartEditing()) return;
    const Integer old = FItemIndex;
    Integer index = old;
    if (prior) {
        if (index > 0)
            --index;
        else if (index < 0)
            index = FItemsCount - 1;
    } else if (index < FItemsCount - 1) {
        ++index;
    }
    PutItemIndex(index);
    if (FItemIndex != old) SelectAll();
}

bool TCustomDBComboBoxGx::LocateText(const String& text, bool prefix) {
    if (!FDataLink->BeginEdit()) return false;
    const Integer old = FItemIndex;
    try {
        const Integer found = LocateInStrings(FItems.get(), FItemsCount, text, prefix);
        if (found >= 0) {
            PutItemIndex(found);
            const Integer length = Integer(EditText().size());
            SetSelStart(Integer(text.size()));
            SetSelLength(std::max(0, length - Integer(text.size())));
        } else if (!FKeyedMode) {
            PutItemIndex(-1);
        }
    } catch (const Exception&) {
        FItemIndex = old;
        return false;
    }
    return FItemIndex != old;
}

void TCustomDBComboBoxGx::SearchIncrementally(const String& characters) {
    if (!(IsIndependent() || Field()) || !FDataLink->BeginEdit()) return;
    const Integer length = Integer(EditText().size());
    if (characters == "\b") {
        if (SelStart() == 0 && SelLength() == length) {
            SetSelStart(std::max(0, length - 1));
            SetSelLength(length > 0 ? 1 : 0);
        } else {
            const Integer start = std::max(0, SelStart() - 1);
            SetSelStart(start);
            SetSelLength(length - start);
        }
        return;
    }
    const String search = EditText().substr(0, SelStart()) + characters;
    RequestItemsList();
    LocateText(search, true);
}

void TCustomDBComboBoxGx::CompletePlainText(char typed) {
    if (FKeyedMode || typed == '.' || (GetKeyState(VK_CONTROL) < 0)) return;
    const Integer length = Integer(EditText().size());
    const Integer caret = SelStart();
    if (caret != length || SelLength() > 0 || typed == '\b') {
        if (LocateText(EditText(), false)) {
            SetSelStart(caret);
            SetSelLength(Integer(EditText().size()) - caret);
        }
        return;
    }
    SearchIncrementally("");
}

// ---- keys and mouse

void TCustomDBComboBoxGx::MainButtonDown(bool topHalf) {
    if (EditButton()->Style() != ebsUpDownGx) return TCustomDBEditGx::MainButtonDown(topHalf);
    if (StartEditing()) StepItem(topHalf);
}

void TCustomDBComboBoxGx::KeyDown(Word& key, TShiftState shift) {
    TCustomDBEditGx::KeyDown(key, shift);
    if (key == 0) return;
    if ((key == VK_UP || key == VK_DOWN) && !ReadOnlyGx() && !FListVisible) {
        if (WordWrap() && !(SelStart() == 0 && SelLength() == Integer(EditText().size()))) return;
        if (!StartEditing()) return;
        StepItem(key == VK_UP);
        key = 0;
    } else if (key == VK_DELETE && FKeyedMode && !ReadOnlyGx()) {
        if (Field() && Field()->Required() && !IsIndependent()) return;
        if (StartEditing()) PutValue(Null);
    }
}

void TCustomDBComboBoxGx::KeyPress(char& key) {
    if (FListVisible && (key == '\r' || key == 27)) {
        CloseDropDown(key == '\r');
        key = 0;
        return;
    }
    TCustomDBEditGx::KeyPress(key);
    if (key == 0) return;
    if (key == '\b' && FKeyedMode && !ReadOnlyGx()) {
        SearchIncrementally("\b");
        key = 0;
    } else if (static_cast<Byte>(key) >= 32) {
        if (DropDownBox()->AutoDrop && !FListVisible) OpenDropDown();
        if (FKeyedMode && !ReadOnlyGx()) {
            SearchIncrementally(FCompleteKeyText.empty() ? String(1, key) : FCompleteKeyText);
            key = 0;
        }
    }
    if (key != 0 && !FKeyedMode) FCompletionPending = true;
}

bool TCustomDBComboBoxGx::CanStepByWheel(TShiftState shift) {
    const TShiftState modifiers = ShiftBit(ssShift) | ShiftBit(ssCtrl) | ShiftBit(ssAlt);
    return !(shift & modifiers) && !ReadOnlyGx() && StartEditing();
}

bool TCustomDBComboBoxGx::DoMouseWheelDown(TShiftState shift, POINT mousePos) {
    if (TCustomDBEditGx::DoMouseWheelDown(shift, mousePos)) return true;
    if (CanStepByWheel(shift)) StepItem(false);
    return true;
}

bool TCustomDBComboBoxGx::DoMouseWheelUp(TShiftState shift, POINT mousePos) {
    if (TCustomDBEditGx::DoMouseWheelUp(shift, mousePos)) return true;
    if (CanStepByWheel(shift)) StepItem(true);
    return true;
}

bool TCustomDBComboBoxGx::KeyedPress(TMessage& message) {
    const POINT point = MsgPoint(message);
    if (FButtons.Hits(point)) return false;
    switch (message.Msg) {
        case WM_LBUTTONDOWN:
            if (!ButtonsEnabled()) break;
            if (FListVisible) {
                if (!FNoClickCloseUp) CloseDropDown(false);
            } else if (!FDropDownOpen) {
                if (CanFocus() && !Focused()) SetFocus();
                OpenDropDown();
                FNoClickCloseUp = true;
            }
            break;
        case WM_LBUTTONUP:
            FNoClickCloseUp = false;
            break;
        case WM_RBUTTONUP: {
            const POINT screen = ClientToScreen(point);
            Perform(WM_CONTEXTMENU, WPARAM(Handle()), MAKELPARAM(screen.x, screen.y));
            break;
        }
        default:
            break;
    }
    return true;
}

// A press on the control or its main button can be dragged into the open list.
void TCustomDBComboBoxGx::TrackMouseIntoList(TControl* captor, POINT point) {
    if (!FListVisible || !captor->MouseCapture()) return;
    const POINT inList = FPopupList->ScreenToClient(captor->ClientToScreen(point));
    const RECT client = FPopupList->ClientRect();
    if (!PtInRect(&client, inList)) return;
    captor->SetMouseCapture(false);
    FPopupList->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(inList.x, inList.y));
}

void TCustomDBComboBoxGx::EditButtonMouseMoved(TObject* sender, TShiftState, Integer x, Integer y) {
    if (FButtons.IndexOf(sender) == 0) TrackMouseIntoList(static_cast<TControl*>(sender), POINT{x, y});
}

void TCustomDBComboBoxGx::WndProc(TMessage& message) {
    if (FKeyedMode && IsMouseButtonMessage(message.Msg) && KeyedPress(message)) return;
    switch (message.Msg) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            if (FListVisible) {
                const Word key = Word(message.WParam);
                const TShiftState shift = KeyMessageShift(message);
                const bool buttonKey =
                    TEditButtonStripGx::IndexOfShortCut(ButtonDescriptions(), ::ShortCut(key, shift)) >= 0;
                if (!buttonKey && IsListNavigationKey(key, shift)) {
                    FPopupList->Perform(message.Msg, message.WParam, message.LParam);
                    return;
                }
            }
            break;
        case WM_CHAR: {
            // Completion runs only for characters that reached the window as typing.
            const char typed = static_cast<char>(message.WParam);
            FCompletionPending = false;
            TCustomDBEditGx::WndProc(message);
            if (FCompletionPending) {
                FCompletionPending = false;
                CompletePlainText(typed);
            }
            return;
        }
        case WM_PASTE:
            if (FKeyedMode) {
                if (Clipboard()->HasFormat(CF_TEXT)) SearchIncrementally(Clipboard()->AsText());
                return;
            }
            break;
        case WM_MOUSEMOVE:
            TrackMouseIntoList(this, MsgPoint(message));
            break;
        case WM_SETCURSOR:
            if (FKeyedMode) {
                ::SetCursor(LoadCursorW(nullptr, IDC_ARROW));
                message.Result = 1;
                return;
            }
            break;
        case WM_KILLFOCUS:
            if (FListVisible) {
                const HWND to = MsgOtherWindow(message);
                const bool toList = FPopupList->HandleAllocated() &&
                                    (to == FPopupList->Handle() || IsChild(FPopupList->Handle(), to));
                if (!toList) CloseDropDown(false);
            }
            break;
        case CM_CANCELMODE: {
            auto* sender = reinterpret_cast<TControl*>(message.LParam);
            const bool ours = !sender || sender == this || sender->Parent() == this || sender == FPopupList.get() ||
                              (FPopupList && sender->Parent() == FPopupList.get());
            if (FListVisible && !ours) CloseDropDown(false);
            break;
        }
        case CM_WANTSPECIALKEY:
            if (FListVisible && (MsgCharCode(message) == VK_RETURN || MsgCharCode(message) == VK_ESCAPE)) {
                message.Result = 1;
                return;
            }
            break;
        case WM_MOUSEWHEEL:
            if (FListVisible) {
                FPopupList->Perform(message.Msg, message.WParam, message.LParam);
                message.Result = 1;
                return;
            }
            break;
        default:
            break;
    }
    TCustomDBEditGx::WndProc(message);
}

// ---- the drop-down list

Integer TCustomDBComboBoxGx::WidestItem() {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, Font()->Handle());
    Integer widest = 0;
    for (Integer i = 0; i < FItems->Count(); ++i) {
        const std::wstring text = ToWin(FItems->Strings(i));
        SIZE size{};
        GetTextExtentPoint32W(dc, text.c_str(), Integer(text.size()), &size);
        widest = std::max<Integer>(widest, size.cx);
    }
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    widest += 5;
    if (Images()) widest += Images()->Width() + 4;
    return widest;
}

void TCustomDBComboBoxGx::OpenDropDown() {
    if (FListVisible) return;
    TCustomDBEditGx::OpenDropDown();
    if (OnDropDown) OnDropDown(this);
    RequestItemsList();
    if (!FPopupList) {
        FPopupList = std::make_unique<TPopupListboxGx>(nullptr);
        FPopupList->OnMouseUp = TMouseEvent::Of<&TCustomDBComboBoxGx::ListMouseUp>(this);
        FPopupList->OnGetImageIndex = TImageIndexEventGx::Of<&TCustomDBComboBoxGx::ListImageIndex>(this);
    }
    TPopupListboxGx* list = FPopupList.get();
    list->SetColor(Color());
    list->Font()->Assign(Font());
    list->SetPopupImages(Images());
    Integer itemHeight = TPopupListboxGx::FontLineHeightOf(this);
    if (Images() && EditImage()->UseImageHeight()) itemHeight = std::max(itemHeight, Images()->Height());
    list->SetItemHeight(itemHeight);
    list->Items()->Assign(FItems.get());
    list->SetItemIndex(FItemIndex);
    Integer width = DropDownBox()->Width;
    if (width == -1)
        width = WidestItem() + 2 * list->BorderWidth3D() + (FItems->Count() > DropDownBox()->Rows
                                                             ? GetSystemMetrics(SM_CXVSCROLL) : 0);
    else if (width <= 0)
        width = Width();
    width = std::max(width, Width());
    list->SetBounds(list->Left(), list->Top(), width, list->Height());
    TPopupListboxGx::FitListboxToRows(list, std::max(1, std::min(DropDownBox()->Rows, FItems->Count())));
    ShowDropDownAt(list, PlaceDropDownWindow(this, list, DropDownBox()->Align));
    list->SizeGrip()->ShowGrip(DropDownBox()->Sizable);
    FListVisible = true;
    list->SetResized(false);
}

void TCustomDBComboBoxGx::CloseDropDown(bool accept) {
    if (!FListVisible) return;
    if (GetCapture()) ReleaseCapture();
    TPopupListboxGx* list = FPopupList.get();
    const bool hadFocus = list->Focused();
    HideDropDown(list);
    if (list->Resized()) {
        DropDownBox()->Rows = list->RowCount();
        DropDownBox()->Width = list->Width();
    }
    if (hadFocus && CanFocus()) SetFocus();
    FListVisible = false;
    TCustomDBEditGx::CloseDropDown(accept);
    if (ClosingUpHook) ClosingUpHook(this, accept);
    if (accept && !ReadOnlyGx() && FDataLink->BeginEdit()) {
        PutItemIndex(list->ItemIndex());
        if (Focused()) SelectAll();
    }
    if (OnCloseUp) OnCloseUp(this, accept);
}

void TCustomDBComboBoxGx::ListMouseUp(TObject*, TMouseButton button, TShiftState, Integer x, Integer y) {
    if (button != mbLeft) return;
    const RECT client = FPopupList->ClientRect();
    CloseDropDown(PtInRect(&client, POINT{x, y}) != 0);
}

String TCustomDBComboBoxGx::PaintCopyText() {
    if (!(FKeyedMode && HasState(csPaintCopy) && Field())) return TCustomDBEditGx::PaintCopyText();
    const Integer index = FKeyItems->IndexOf(Field()->EditText());
    if (index < 0 || index >= FItems->Count()) return "";
    const String text = FItems->Strings(index);
    if (CharCase() == ecUpperCase) return AnsiUpperCase(text);
    if (CharCase() == ecLowerCase) return AnsiLowerCase(text);
    return text;
}
