// ListBox.cpp - TCustomListBox over the system LISTBOX class.
#include "platform/ui/ListBox.h"

#include "platform/rtl/Exceptions.h"

HX_COMPONENT_IMPL(TCustomListBox)
HX_COMPONENT_IMPL(TListBox)

const TMessageMap& TCustomListBox::StaticMessageMap() {
    static const TMessageMap map{
        &TWinControl::StaticMessageMap(),
        {HX_ON(CN_COMMAND, TCustomListBox, CNCommand), HX_ON(CN_DRAWITEM, TCustomListBox, CNDrawItem),
         HX_ON(CN_MEASUREITEM, TCustomListBox, CNMeasureItem), HX_ON(CN_CTLCOLORLISTBOX, TCustomListBox, CNCtlColor)}};
    return map;
}

void TCustomListBox::Describe(TClassInfoBuilder& b) {
    b.Property("Style", &TCustomListBox::Style, &TCustomListBox::SetStyle).Default(lbStandard);
    b.Property("MultiSelect", &TCustomListBox::MultiSelect, &TCustomListBox::SetMultiSelect).Default(0);
    b.Property("ExtendedSelect", &TCustomListBox::ExtendedSelect, &TCustomListBox::SetExtendedSelect).Default(1);
    b.Property("Sorted", &TCustomListBox::Sorted, &TCustomListBox::SetSorted).Default(0);
    b.Property("IntegralHeight", &TCustomListBox::IntegralHeight, &TCustomListBox::SetIntegralHeight).Default(0);
    b.Property("BorderStyle", &TCustomListBox::BorderStyle, &TCustomListBox::SetBorderStyle).Default(bsSingle);
    b.Property("ItemHeight", &TCustomListBox::ItemHeight, &TCustomListBox::SetItemHeight).Default(16);
    b.Property("Items", &TCustomListBox::Items, &TCustomListBox::SetItems);
    b.Property("ItemIndex", &TCustomListBox::ItemIndex, &TCustomListBox::SetItemIndex).Stored(false);
    b.Property("OnDrawItem", &TCustomListBox::OnDrawItem, &TCustomListBox::OnDrawItem);
    b.Property("OnMeasureItem", &TCustomListBox::OnMeasureItem, &TCustomListBox::OnMeasureItem);
    b.Property("OnData", &TCustomListBox::OnData, &TCustomListBox::OnData);
    b.Property("OnDataObject", &TCustomListBox::OnDataObject, &TCustomListBox::OnDataObject);
    b.Property("OnDataFind", &TCustomListBox::OnDataFind, &TCustomListBox::OnDataFind);
}

TCustomListBox::TCustomListBox(TComponent* owner)
    : TWinControl(owner),
      FItems(std::make_unique<TListControlItems>(this, kListBoxMessages)),
      FVirtualItems(std::make_unique<TVirtualListItems>(this)),
      FCanvas(std::make_unique<TControlCanvas>(this)) {
    FWidth = 121;
    FHeight = 97;
    FTabStop = true;
    FParentColor = false;
    FColor = clWindow;
    FControlStyle = Bit(csSetCaption) | Bit(csDoubleClicks);
}

TCustomListBox::~TCustomListBox() = default;

LRESULT TCustomListBox::Send(UINT msg, WPARAM wParam, LPARAM lParam) const {
    return SendMessageW(FHandle, msg, wParam, lParam);
}

// --- window

void TCustomListBox::CreateParams(TCreateParams& params) {
    TWinControl::CreateParams(params);
    CreateSubClass(params, L"LISTBOX");
    // A window without data is owner-drawn with fixed rows, holds no strings and cannot sort.
    static constexpr DWORD kStyles[] = {LBS_HASSTRINGS, LBS_HASSTRINGS | LBS_OWNERDRAWFIXED,
                                        LBS_HASSTRINGS | LBS_OWNERDRAWVARIABLE, LBS_NODATA | LBS_OWNERDRAWFIXED,
                                        LBS_NODATA | LBS_OWNERDRAWFIXED};
    params.Style |= WS_VSCROLL | WS_HSCROLL | LBS_NOTIFY | kStyles[FStyle];
    if (FMultiSelect) params.Style |= FExtendedSelect ? LBS_EXTENDEDSEL : LBS_MULTIPLESEL;
    if (FSorted && !IsVirtual()) params.Style |= LBS_SORT;
    if (!FIntegralHeight) params.Style |= LBS_NOINTEGRALHEIGHT;
    if (FBorderStyle == bsSingle) params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TCustomListBox::CreateWnd() {
    TWinControl::CreateWnd();
    UseHandleAsId(FHandle);
    // A fixed height was asked for before the window had its id.
    if (FStyle == lbOwnerDrawFixed || IsVirtual()) Send(LB_SETITEMHEIGHT, 0, FItemHeight);
    FItems->SetKeptApart(IsVirtual());
    if (IsVirtual())
        FVirtualItems->MoveToWindow();
    else
        FItems->MoveToWindow();
    SetItemIndex(FSavedIndex);
    Send(LB_SETTOPINDEX, static_cast<WPARAM>(FSavedTop));
}

void TCustomListBox::DestroyWnd() {
    if (!InState(csDestroying)) {
        FSavedIndex = ItemIndex();
        FSavedTop = TopIndex();
        if (!FItems->KeptApart()) FItems->SaveFromWindow();
    }
    TWinControl::DestroyWnd();
}

void TCustomListBox::WndProc(TMessage& message) {
    if (MouseToSystemClassFirst(this, message)) return;
    TWinControl::WndProc(message);
    if (IsUnusedWheel(message)) DefaultHandler(&message);
}

// --- properties

TStrings* TCustomListBox::Items() const {
    if (IsVirtual()) return FVirtualItems.get();
    return FItems.get();
}

void TCustomListBox::SetCount(Integer value) {
    if (!IsVirtual()) throw EListError("Only a virtual list box takes a count");
    FVirtualItems->SetCount(value);
}

Integer TCustomListBox::ItemIndex() const {
    if (!FHandle) return FSavedIndex;
    return static_cast<Integer>(Send(FMultiSelect ? LB_GETCARETINDEX : LB_GETCURSEL));
}

void TCustomListBox::SetItemIndex(Integer value) {
    FSavedIndex = value;
    if (!FHandle) return;
    if (FMultiSelect) {
        Send(LB_SETCARETINDEX, static_cast<WPARAM>(value), 0);
    } else {
        Send(LB_SETCURSEL, static_cast<WPARAM>(value));
    }
}

Integer TCustomListBox::TopIndex() const { return FHandle ? static_cast<Integer>(Send(LB_GETTOPINDEX)) : FSavedTop; }

void TCustomListBox::SetTopIndex(Integer value) {
    FSavedTop = value;
    if (FHandle) Send(LB_SETTOPINDEX, static_cast<WPARAM>(value));
}

Integer TCustomListBox::ItemHeight() const {
    if (!FHandle || FStyle != lbStandard) return FItemHeight;
    return static_cast<Integer>(Send(LB_GETITEMHEIGHT));
}

// A standard list takes its height from the font.
void TCustomListBox::SetItemHeight(Integer value) {
    if (value <= 0 || FItemHeight == value) return;
    FItemHeight = value;
    if (FStyle == lbOwnerDrawVariable) {
        RecreateWnd();
    } else if (FHandle && (FStyle == lbOwnerDrawFixed || IsVirtual())) {
        Send(LB_SETITEMHEIGHT, 0, value);
    }
}

void TCustomListBox::SetStyle(TListBoxStyle value) {
    if (FStyle == value) return;
    FStyle = value;
    RecreateWnd();
}

void TCustomListBox::SetMultiSelect(bool value) {
    if (FMultiSelect == value) return;
    FMultiSelect = value;
    RecreateWnd();
}

void TCustomListBox::SetExtendedSelect(bool value) {
    if (FExtendedSelect == value) return;
    FExtendedSelect = value;
    RecreateWnd();
}

void TCustomListBox::SetSorted(bool value) {
    if (FSorted == value) return;
    FSorted = value;
    FItems->SetSorted(value);
    RecreateWnd();
}

void TCustomListBox::SetIntegralHeight(bool value) {
    if (FIntegralHeight == value) return;
    FIntegralHeight = value;
    RecreateWnd();
}

void TCustomListBox::SetBorderStyle(TBorderStyle value) {
    if (FBorderStyle == value) return;
    FBorderStyle = value;
    RecreateWnd();
}

bool TCustomListBox::Selected(Integer index) const {
    if (index < 0 || index >= Count()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    if (!FMultiSelect) return ItemIndex() == index;
    return Send(LB_GETSEL, static_cast<WPARAM>(index)) > 0;
}

void TCustomListBox::SetSelected(Integer index, bool value) {
    if (index < 0 || index >= Count()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    if (!FMultiSelect) {
        if (value) SetItemIndex(index);
        if (!value && ItemIndex() == index) SetItemIndex(-1);
        return;
    }
    SendMessageW(const_cast<TCustomListBox*>(this)->Handle(), LB_SETSEL, value, index);
}

Integer TCustomListBox::SelCount() const {
    if (!FMultiSelect) return -1;
    return FHandle ? static_cast<Integer>(Send(LB_GETSELCOUNT)) : 0;
}

Integer TCustomListBox::ItemAtPos(POINT pos, bool existing) const {
    const Integer count = Count();
    if (!FHandle || count == 0) return existing ? -1 : 0;
    RECT client;
    GetClientRect(FHandle, &client);
    if (!PtInRect(&client, pos)) return existing ? -1 : count;
    const auto answer = Send(LB_ITEMFROMPOINT, 0, MAKELPARAM(pos.x, pos.y));
    const auto index = static_cast<Integer>(LOWORD(answer));
    if (HIWORD(answer) == 0) return index;  // inside an item
    return existing ? -1 : count;
}

RECT TCustomListBox::ItemRect(Integer index) const {
    RECT r{};
    if (FHandle) Send(LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    return r;
}

// --- events and drawing

void TCustomListBox::CNCommand(TMessage& message) {
    switch (HIWORD(message.WParam)) {
        case LBN_SELCHANGE:
            Click();
            break;
        case LBN_DBLCLK:
            DblClick();
            break;
        default:
            break;
    }
}

void TCustomListBox::DrawItem(Integer index, const RECT& rect, TOwnerDrawState state) {
    if (OnDrawItem) {
        OnDrawItem(this, index, rect, state);
        return;
    }
    DrawListItemText(FCanvas.get(), rect, Items()->Get(index));
}

String TCustomListBox::DoGetData(Integer index) {
    String data;
    if (OnData) OnData(this, index, data);
    return data;
}

TObject* TCustomListBox::DoGetDataObject(Integer index) {
    TObject* object = nullptr;
    if (OnDataObject) OnDataObject(this, index, object);
    return object;
}

Integer TCustomListBox::DoFindData(const String& text) { return OnDataFind ? OnDataFind(this, text) : -1; }

void TCustomListBox::MeasureItem(Integer index, Integer& height) {
    if (OnMeasureItem) OnMeasureItem(this, index, height);
}

void TCustomListBox::CNDrawItem(TMessage& message) {
    const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(message.LParam);
    PaintOwnerDrawnItem(FCanvas.get(), this, item, [this](Integer index, const RECT& rect, TOwnerDrawState state) {
        DrawItem(index, rect, state);
    });
    message.Result = 1;
}

void TCustomListBox::CNMeasureItem(TMessage& message) {
    auto& item = *reinterpret_cast<MEASUREITEMSTRUCT*>(message.LParam);
    Integer height = FItemHeight;
    if (FStyle == lbOwnerDrawVariable) MeasureItem(static_cast<Integer>(item.itemID), height);
    item.itemHeight = static_cast<UINT>(height);
    message.Result = 1;
}

void TCustomListBox::CNCtlColor(TMessage& message) { FColorBrush.Answer(this, message); }
