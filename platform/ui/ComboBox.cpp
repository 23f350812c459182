// ComboBox.cpp - TCustomComboBox over the system COMBOBOX class, with hooks on its inner edit and list.
#include "platform/ui/ComboBox.h"

#include "platform/ui/WinText.h"

HX_COMPONENT_IMPL(TCustomComboBox)
HX_COMPONENT_IMPL(TComboBox)

const TMessageMap& TCustomComboBox::StaticMessageMap() {
    static const TMessageMap map{
        &TWinControl::StaticMessageMap(),
        {HX_ON(CN_COMMAND, TCustomComboBox, CNCommand), HX_ON(CN_DRAWITEM, TCustomComboBox, CNDrawItem),
         HX_ON(CN_MEASUREITEM, TCustomComboBox, CNMeasureItem), HX_ON(CN_CTLCOLOREDIT, TCustomComboBox, CNCtlColor),
         HX_ON(CN_CTLCOLORLISTBOX, TCustomComboBox, CNCtlColor),
         HX_ON(CM_WANTSPECIALKEY, TCustomComboBox, CMWantSpecialKey)}};
    return map;
}

void TCustomComboBox::Describe(TClassInfoBuilder& b) {
    b.Property("Style", &TCustomComboBox::Style, &TCustomComboBox::SetStyle).Default(csDropDown);
    b.Property("Text", &TControl::Text, &TControl::SetText);
    b.Property("Sorted", &TCustomComboBox::Sorted, &TCustomComboBox::SetSorted).Default(0);
    b.Property("DropDownCount", &TCustomComboBox::DropDownCount, &TCustomComboBox::SetDropDownCount).Default(8);
    b.Property("ItemHeight", &TCustomComboBox::ItemHeight, &TCustomComboBox::SetItemHeight).Default(16);
    b.Property("MaxLength", &TCustomComboBox::MaxLength, &TCustomComboBox::SetMaxLength).Default(0);
    b.Property("CharCase", &TCustomComboBox::CharCase, &TCustomComboBox::SetCharCase).Default(ecNormal);
    b.Property("Items", &TCustomComboBox::Items, &TCustomComboBox::SetItems);
    b.Property("ItemIndex", &TCustomComboBox::ItemIndex, &TCustomComboBox::SetItemIndex).Default(-1);
    b.Property("OnChange", &TCustomComboBox::OnChange, &TCustomComboBox::OnChange);
    b.Property("OnSelect", &TCustomComboBox::OnSelect, &TCustomComboBox::OnSelect);
    b.Property("OnDropDown", &TCustomComboBox::OnDropDown, &TCustomComboBox::OnDropDown);
    b.Property("OnCloseUp", &TCustomComboBox::OnCloseUp, &TCustomComboBox::OnCloseUp);
    b.Property("OnDrawItem", &TCustomComboBox::OnDrawItem, &TCustomComboBox::OnDrawItem);
    b.Property("OnMeasureItem", &TCustomComboBox::OnMeasureItem, &TCustomComboBox::OnMeasureItem);
}

TCustomComboBox::TCustomComboBox(TComponent* owner)
    : TWinControl(owner),
      FItems(std::make_unique<TListControlItems>(this, kComboBoxMessages)),
      FCanvas(std::make_unique<TControlCanvas>(this)),
      FListTie(this, [this](TComponent*) { CloseListUnchosen(); }) {
    FWidth = 145;
    FHeight = 21;
    FTabStop = true;
    FParentColor = false;
    FColor = clWindow;
    FControlStyle = Bit(csSetCaption) | Bit(csDoubleClicks) | Bit(csFixedHeight);
}

TCustomComboBox::~TCustomComboBox() = default;

// --- window

void TCustomComboBox::CreateParams(TCreateParams& params) {
    TWinControl::CreateParams(params);
    CreateSubClass(params, L"COMBOBOX");
    static constexpr DWORD kStyles[] = {CBS_DROPDOWN, CBS_SIMPLE, CBS_DROPDOWNLIST,
                                        CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED,
                                        CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE};
    params.Style |= WS_VSCROLL | CBS_AUTOHSCROLL | CBS_HASSTRINGS | kStyles[FStyle];
    if (FSorted) params.Style |= CBS_SORT;
    if (FCharCase == ecUpperCase) params.Style |= CBS_UPPERCASE;
    if (FCharCase == ecLowerCase) params.Style |= CBS_LOWERCASE;
    // The height made here is the dropped list's; the system sizes the closed box itself.
    if (FStyle != csSimple) params.Height = FHeight + FItemHeight * FDropDownCount + 2;
}

void TCustomComboBox::CreateWnd() {
    const String text = FText;
    TWinControl::CreateWnd();
    UseHandleAsId(FHandle);
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    GetComboBoxInfo(FHandle, &info);
    FEditHandle = (FStyle == csDropDown || FStyle == csSimple) ? info.hwndItem : nullptr;
    FListHandle = info.hwndList;
    if (FEditHandle)
        FEditHook = std::make_unique<TWndHook>(FEditHandle, TWndMethod::Of<&TCustomComboBox::EditHookProc>(this));
    if (FListHandle)
        FListHook = std::make_unique<TWndHook>(FListHandle, TWndMethod::Of<&TCustomComboBox::ListHookProc>(this));
    SendMessageW(FHandle, CB_LIMITTEXT, static_cast<WPARAM>(FMaxLength), 0);
    // A fixed height was asked for before the window had its id.
    if (FStyle == csOwnerDrawFixed) SendFixedItemHeight();
    FItems->MoveToWindow();
    if (FSavedIndex >= 0) {
        SendMessageW(FHandle, CB_SETCURSEL, static_cast<WPARAM>(FSavedIndex), 0);
    } else if (!text.empty()) {
        SetTextValue(text);
    }
}

void TCustomComboBox::DestroyWnd() {
    if (!InState(csDestroying)) {
        FSavedIndex = ItemIndex();
        FItems->SaveFromWindow();
    }
    FEditHook.reset();
    FListHook.reset();
    FEditHandle = nullptr;
    FListHandle = nullptr;
    TWinControl::DestroyWnd();
}

void TCustomComboBox::WndProc(TMessage& message) {
    if (MouseToSystemClassFirst(this, message)) return;
    TWinControl::WndProc(message);
    // A new font makes the system measure the selection field again (Wine 8: by the font, not by asking).
    if (message.Msg == WM_SETFONT && FHandle && FStyle == csOwnerDrawFixed) SendFixedItemHeight();
}

// Alt+F4 closes the window whatever control has the focus: the default window procedure asks the top-level
// window to close. Wine's combo box procedure took it for F4 and dropped its list instead.
void TCustomComboBox::DefaultHandler(void* message) {
    auto& m = *static_cast<TMessage*>(message);
    constexpr LPARAM kAltDown = LPARAM(1) << 29;
    if (m.Msg == WM_SYSKEYDOWN && m.WParam == VK_F4 && (m.LParam & kAltDown) && FHandle) {
        m.Result = DefWindowProcW(FHandle, m.Msg, m.WParam, m.LParam);
        return;
    }
    TWinControl::DefaultHandler(message);
}

// A drop-down list takes only its items as text.
void TCustomComboBox::SetTextValue(const String& value) {
    if (FHandle && FStyle != csDropDown && FStyle != csSimple) {
        FText = value;
        SetItemIndex(FItems->IndexOf(value));
        return;
    }
    TWinControl::SetTextValue(value);
}

// --- properties

Integer TCustomComboBox::ItemIndex() const {
    return FHandle ? static_cast<Integer>(SendMessageW(FHandle, CB_GETCURSEL, 0, 0)) : FSavedIndex;
}

void TCustomComboBox::SetItemIndex(Integer value) {
    FSavedIndex = value;
    if (FHandle) SendMessageW(FHandle, CB_SETCURSEL, static_cast<WPARAM>(value), 0);
}

void TCustomComboBox::SetStyle(TComboBoxStyle value) {
    if (FStyle == value) return;
    FStyle = value;
    RecreateWnd();
}

void TCustomComboBox::SetSorted(bool value) {
    if (FSorted == value) return;
    FSorted = value;
    FItems->SetSorted(value);
    RecreateWnd();
}

void TCustomComboBox::SetDropDownCount(Integer value) { FDropDownCount = value; }

Integer TCustomComboBox::ItemHeight() const {
    if (!FHandle || FStyle == csOwnerDrawFixed || FStyle == csOwnerDrawVariable) return FItemHeight;
    return static_cast<Integer>(SendMessageW(FHandle, CB_GETITEMHEIGHT, 0, 0));
}

// A standard combo box takes its height from the font.
void TCustomComboBox::SetItemHeight(Integer value) {
    if (value <= 0 || FItemHeight == value) return;
    FItemHeight = value;
    if (FStyle == csOwnerDrawVariable) {
        RecreateWnd();
    } else if (FHandle && FStyle == csOwnerDrawFixed) {
        SendFixedItemHeight();
    }
}

// The items and the selection field (index -1) are as high as ItemHeight: the field shows an item too.
void TCustomComboBox::SendFixedItemHeight() {
    SendMessageW(FHandle, CB_SETITEMHEIGHT, 0, FItemHeight);
    SendMessageW(FHandle, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), FItemHeight);
}

void TCustomComboBox::SetMaxLength(Integer value) {
    FMaxLength = value;
    if (FHandle) SendMessageW(FHandle, CB_LIMITTEXT, static_cast<WPARAM>(value), 0);
}

void TCustomComboBox::SetCharCase(TEditCharCase value) {
    if (FCharCase == value) return;
    FCharCase = value;
    RecreateWnd();
}

bool TCustomComboBox::DroppedDown() const { return FHandle && SendMessageW(FHandle, CB_GETDROPPEDSTATE, 0, 0) != 0; }

void TCustomComboBox::SetDroppedDown(bool value) { SendMessageW(Handle(), CB_SHOWDROPDOWN, value, 0); }

// --- selection

Integer TCustomComboBox::SelStart() {
    DWORD start = 0;
    SendMessageW(Handle(), CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start), 0);
    return WideToByteOffset(Text(), static_cast<Integer>(start));
}

void TCustomComboBox::SetSelStart(Integer value) {
    const Integer start = ByteToWideOffset(Text(), value);
    SendMessageW(Handle(), CB_SETEDITSEL, 0, MAKELPARAM(start, start));
}

Integer TCustomComboBox::SelLength() {
    DWORD start = 0, finish = 0;
    SendMessageW(Handle(), CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&finish));
    const String text = Text();
    return WideToByteOffset(text, static_cast<Integer>(finish)) - WideToByteOffset(text, static_cast<Integer>(start));
}

void TCustomComboBox::SetSelLength(Integer value) {
    const String text = Text();
    DWORD start = 0;
    SendMessageW(Handle(), CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start), 0);
    const Integer finish = ByteToWideOffset(text, WideToByteOffset(text, static_cast<Integer>(start)) + value);
    SendMessageW(Handle(), CB_SETEDITSEL, 0, MAKELPARAM(start, finish));
}

String TCustomComboBox::SelText() {
    const Integer start = SelStart();
    return Text().substr(static_cast<size_t>(start), static_cast<size_t>(SelLength()));
}

void TCustomComboBox::SetSelText(const String& value) {
    HandleNeeded();
    if (FEditHandle) SendMessageW(FEditHandle, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(ToWin(value).c_str()));
}

void TCustomComboBox::SelectAll() { SendMessageW(Handle(), CB_SETEDITSEL, 0, MAKELPARAM(0, -1)); }

void TCustomComboBox::Clear() {
    SetText("");
    FItems->Clear();
    FSavedIndex = -1;
}

// --- events

void TCustomComboBox::Change() {
    Changed();
    if (OnChange) OnChange(this);
}

void TCustomComboBox::Select() {
    if (OnSelect) {
        OnSelect(this);
    } else {
        Change();
    }
}

void TCustomComboBox::DropDown() {
    if (OnDropDown) OnDropDown(this);
}

void TCustomComboBox::CloseUp() {
    if (OnCloseUp) OnCloseUp(this);
}

void TCustomComboBox::CloseListUnchosen() {
    if (!HandleAllocated()) return;
    SendMessageW(FHandle, CB_SHOWDROPDOWN, FALSE, 0);
    if (ItemIndex() != FHeldIndex) SendMessageW(FHandle, CB_SETCURSEL, WPARAM(FHeldIndex), 0);
    if (FStyle != csDropDownList && Text() != FHeldText) TWinControl::SetTextValue(FHeldText);
}

void TCustomComboBox::AdjustDropDown() {
    const Integer count = std::clamp(FItems->Count(), 1, std::max(FDropDownCount, 1));
    SetWindowPos(FHandle, nullptr, 0, 0, FWidth, ItemHeight() * count + FHeight + 2,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
}

void TCustomComboBox::CNCommand(TMessage& message) {
    switch (HIWORD(message.WParam)) {
        case CBN_DBLCLK:
            DblClick();
            break;
        case CBN_EDITCHANGE:
            Change();
            break;
        case CBN_DROPDOWN:
            FHeldIndex = ItemIndex();
            FHeldText = Text();
            FListTie.Open(FListHandle);
            DropDown();
            if (FStyle != csSimple) AdjustDropDown();
            break;
        case CBN_SELCHANGE:
            // The edit shows the chosen item only after this notification.
            if (ItemIndex() >= 0) TWinControl::SetTextValue(FItems->Get(ItemIndex()));
            Click();
            Select();
            break;
        case CBN_CLOSEUP:
            FListTie.Close();
            CloseUp();
            break;
        default:
            break;
    }
}

// --- owner drawing

void TCustomComboBox::DrawItem(Integer index, const RECT& rect, TOwnerDrawState state) {
    if (OnDrawItem) {
        OnDrawItem(this, index, rect, state);
        return;
    }
    DrawListItemText(FCanvas.get(), rect, FItems->Get(index));
}

void TCustomComboBox::MeasureItem(Integer index, Integer& height) {
    if (OnMeasureItem) OnMeasureItem(this, index, height);
}

void TCustomComboBox::CNDrawItem(TMessage& message) {
    const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(message.LParam);
    PaintOwnerDrawnItem(FCanvas.get(), this, item, [this](Integer index, const RECT& rect, TOwnerDrawState state) {
        DrawItem(index, rect, state);
    });
    message.Result = 1;
}

void TCustomComboBox::CNMeasureItem(TMessage& message) {
    auto& item = *reinterpret_cast<MEASUREITEMSTRUCT*>(message.LParam);
    Integer height = FItemHeight;
    if (FStyle == csOwnerDrawVariable && static_cast<int>(item.itemID) >= 0)
        MeasureItem(static_cast<Integer>(item.itemID), height);
    item.itemHeight = static_cast<UINT>(height);
    message.Result = 1;
}

void TCustomComboBox::CNCtlColor(TMessage& message) { FColorBrush.Answer(this, message); }

// An open list takes Enter and Escape for itself (they close it) before the form's default buttons.
void TCustomComboBox::CMWantSpecialKey(TMessage& message) {
    const Word key = MsgCharCode(message);
    message.Result = (key == VK_RETURN || key == VK_ESCAPE) && DroppedDown();
}

// --- the inner windows

bool TCustomComboBox::EditKeyPress(TMessage& message) {
    if (message.WParam < 0x80) return !DoKeyPress(message);
    const wchar_t wide[2] = {static_cast<wchar_t>(message.WParam), 0};
    for (unsigned char byte : FromWin(wide, 1)) {
        TMessage m = MakeMessage(WM_CHAR, byte, message.LParam);
        if (DoKeyPress(m)) return false;
    }
    return true;
}

void TCustomComboBox::EditWndProc(TMessage& message) {
    switch (message.Msg) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            if (DoKeyDown(message)) return;
            break;
        case WM_KEYUP:
        case WM_SYSKEYUP:
            if (DoKeyUp(message)) return;
            break;
        case WM_CHAR:
            if (!EditKeyPress(message)) return;
            break;
        case WM_SETFOCUS:
            // Clicking into the edit focuses the combo box as far as the form is concerned.
            if (TCustomForm* form = GetParentForm(); form && !form->SetFocusedControl(this)) return;
            break;
        default:
            break;
    }
    FEditHook->CallPrevious(message);
}

void TCustomComboBox::ListWndProc(TMessage& message) { FListHook->CallPrevious(message); }

void TCustomComboBox::DefaultEditProc(TMessage& message) { FEditHook->CallPrevious(message); }
