// kvTextEditLookup.cpp - the lookup data of text editors (current key, search, moves, the visible list)
// and the owner-drawn edit list box.
#include "editors/controls/kvTextEditLookup.h"

#include <algorithm>

#include "editors/controls/kvTextEdit.h"
#include "editors/kvMessageUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/WinText.h"

namespace {

// The extent of text in a font, measured on the screen's device context.
TSize MeasureInFont(TFont* font, const String& text) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, font->Handle());
    const std::wstring wide = ToWin(text);
    SIZE size{};
    GetTextExtentPoint32W(dc, wide.c_str(), int(wide.size()), &size);
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    return {size.cx, size.cy};
}

}  // namespace

// --- TkvCustomTextEditLookupData ---

HX_CLASS_IMPL(TkvCustomTextEditLookupData)

TkvCustomTextEditLookupData::TkvCustomTextEditLookupData(TkvCustomTextEdit* owner)
    : TkvInterfacedPersistent(nullptr), FOwnerEdit(owner), FListWatch(std::make_unique<TkvFreeNotificator>(nullptr)) {
    FListWatch->OnComponentFreed = TkvComponentFreedEvent::Of<&TkvCustomTextEditLookupData::ListFreed>(this);
}

TkvCustomTextEditLookupData::~TkvCustomTextEditLookupData() { FListWatch.reset(); }

void TkvCustomTextEditLookupData::ListFreed(TObject*, TComponent* component) {
    if (component == FList) FList = nullptr;
}

TkvCustomTextEditProperties* TkvCustomTextEditLookupData::OwnerProperties() const {
    return FOwnerEdit->ActiveTextProperties();
}

void TkvCustomTextEditLookupData::GetItemText(Integer index, String& text) {
    text = OwnerProperties()->LookupItems()->Get(index);
}

Integer TkvCustomTextEditLookupData::GetItemCount() { return OwnerProperties()->LookupItems()->Count(); }

Integer TkvCustomTextEditLookupData::FindItem(const String& text) {
    String item;
    for (Integer i = 0; i < GetItemCount(); ++i) {
        GetItemText(i, item);
        if (SameTextIgnoringCase(item, text)) return i;
    }
    return -1;
}

void TkvCustomTextEditLookupData::GetDisplayText(const Variant& key, String& text) {
    text.clear();
    if (VarIsNull(key) || VarIsEmpty(key)) return;
    const Integer index = key.AsInteger();
    if (index >= 0 && index < GetItemCount()) GetItemText(index, text);
}

TWinControl* TkvCustomTextEditLookupData::GetList() { return FList; }

// --- Current key and highlighted row ---

void TkvCustomTextEditLookupData::SetCurrentIndex(Integer index) {
    if (index < -1 || index >= GetItemCount()) return;
    FCurrentKey = index;
    SelectListItem(index);
}

// Row -1 is selected through row 0, so that the list scrolls to the top before the selection goes.
void TkvCustomTextEditLookupData::SelectListItem(Integer index) {
    const Integer count = GetItemCount();
    if (index < -1 || index >= count || (index == FItemIndex && index != -1)) return;
    if (FList && count > 0) {
        if (index == -1) FList->SetItemIndex(0);
        FList->SetItemIndex(index);
    }
    FItemIndex = index;
}

void TkvCustomTextEditLookupData::DoSelectItem() {
    if (OnSelectItem) OnSelectItem(this);
}

// An invalid key changes nothing and fires nothing unless the editor's text no longer shows the current
// item.
void TkvCustomTextEditLookupData::SetCurrentKey(const Variant& key) {
    if (VarIsNull(key) || VarIsEmpty(key)) return;
    const Integer old = FCurrentKey;
    const Integer index = key.AsInteger();
    SetCurrentIndex(index);
    const bool locked = FOwnerEdit->LookupTextLocked();
    FOwnerEdit->SetLookupTextLocked(true);
    TkvFinally unlock([&] { FOwnerEdit->SetLookupTextLocked(locked); });
    if (FCurrentKey != old) {
        DoSelectItem();
    } else if (index >= 0 && index < GetItemCount()) {
        String item;
        GetItemText(index, item);
        if (item != FOwnerEdit->Text()) DoSelectItem();
    }
}

// Choosing a row always fires OnSelectItem at least once.
void TkvCustomTextEditLookupData::SelectItem() {
    if (FItemIndex == -1) return;
    const Integer old = FCurrentKey;
    SetCurrentKey(Variant(FItemIndex));
    if (FCurrentKey == old) DoSelectItem();
}

void TkvCustomTextEditLookupData::ListItemChanged(TObject*) {
    if (FList) FItemIndex = FList->ItemIndex();
}

void TkvCustomTextEditLookupData::Go(TkvEditLookupDirection direction, bool circular) {
    const Integer count = GetItemCount();
    if (count == 0) return;
    const Integer start = FItemIndex != -1 ? FItemIndex : FCurrentKey;
    const Integer rows = OwnerProperties()->GetLookupRowCount();
    Integer index = start;
    switch (direction) {
        case ldFirst:
            index = 0;
            break;
        case ldLast:
            index = count - 1;
            break;
        case ldNext:
            index = start + 1 < count ? start + 1 : circular ? 0 : start;
            break;
        case ldPrior:
            index = start - 1 >= 0 ? start - 1 : circular ? count - 1 : start;
            break;
        case ldPageUp:
            if (start == -1)
                index = circular ? count - 1 : -1;
            else if ((index = start - rows + 1) < 0)
                index = circular && start == 0 ? count - 1 : 0;
            break;
        case ldPageDown:
            if (start == -1)
                index = rows - 1;
            else
                index = start + rows - 1;
            if (index >= count) index = circular && start == count - 1 ? 0 : count - 1;
            break;
    }
    if (FList && FList->IsVisible() && !OwnerProperties()->ImmediateUpdateText())
        SelectListItem(index);
    else
        SetCurrentKey(Variant(index));
}

// --- Search ---

bool TkvCustomTextEditLookupData::DoLocateText(String& text, String& tail, bool wholeText, bool next) {
    const Integer count = GetItemCount();
    if (count > 0 && wholeText && OwnerProperties()->ExactLookupMatch()) {
        const Integer index = FindItem(text);
        SetCurrentIndex(index);
        if (index == -1) return false;
        tail.clear();
        return true;
    }
    const Integer length = Integer(text.size());
    String item;
    for (Integer i = (next ? FItemIndex : -1) + 1; count > 0 && length > 0 && i < count; ++i) {
        GetItemText(i, item);
        const String prefix = item.substr(0, size_t(length));
        if (!SameTextIgnoringCase(prefix, text)) continue;
        text = prefix;
        tail = item.substr(prefix.size());
        SetCurrentIndex(i);
        return true;
    }
    bool reset = true;
    switch (OwnerProperties()->GetEditingStyle()) {
        case tesEditFixedList:
            reset = wholeText || (text.empty() && FindItem(String()) == -1);
            break;
        case tesFixedList:
            reset = wholeText;
            break;
        default:
            break;
    }
    if (reset) SetCurrentIndex(-1);
    return false;
}

void TkvCustomTextEditLookupData::TextChanged() {
    if (FOwnerEdit->InEditingEvent()) return;
    const String text = FOwnerEdit->Text();
    if (FItemIndex >= 0 && FItemIndex < GetItemCount()) {
        String item;
        GetItemText(FItemIndex, item);
        if (SameTextIgnoringCase(item, text)) return;
    }
    String found = text, tail;
    DoLocateText(found, tail, true, false);
}

// --- The visible list ---

void TkvCustomTextEditLookupData::ResyncListCount() {
    if (FList) FList->SetItemCount(GetItemCount());
}

void TkvCustomTextEditLookupData::PrepareList(TWinControl* parent) {
    if (!FList) {
        TListFactory listClass = GetListClass();
        if (!listClass) return;
        FList = listClass(FOwnerEdit);
        FListWatch->AddSender(FList);
    }
    TkvCustomContainerStyle* style = FOwnerEdit->Style();
    FList->SetColor(style->Color());
    FList->SetFont(style->GetActualFont());
    FList->Canvas()->SetFont(FList->Font());
    FList->SetParent(parent);
    FList->OnItemSelected = TNotifyEvent::Of<&TkvCustomTextEditLookupData::ListItemChanged>(this);
    FList->SetItemCount(GetItemCount());
    FList->SetItemIndex(FItemIndex);
    FList->AfterPrepare();
    TextChanged();
}

// Inside the list's client area.
bool TkvCustomTextEditLookupData::IsPointInList(TPoint screenPoint) {
    if (!FList || !FList->HandleAllocated()) return false;
    return PointInRect(FList->ClientRect(), FList->ScreenToClient(screenPoint));
}

void TkvCustomTextEditLookupData::PositionList(const TRect& r) {
    if (FList) FList->SetBoundsRect(r);
}

// --- TkvCustomEditListBox ---

const TMessageMap& TkvCustomEditListBox::StaticMessageMap() {
    static const TMessageMap map{&TkvCustomInnerListBox::StaticMessageMap(),
                                 {HX_ON(CM_SHOWINGCHANGED, TkvCustomEditListBox, CMShowingChanged)}};
    return map;
}

HX_CLASS_IMPL(TkvCustomEditListBox)

TkvCustomEditListBox::TkvCustomEditListBox(TComponent* owner) : TkvCustomInnerListBox(owner) {
    SetStyle(lbOwnerDrawVariable);
    SetBorderStyle(bsNone);
}

bool TkvCustomEditListBox::IsVisible() const {
    return HandleAllocated() && IsWindowVisible(const_cast<TkvCustomEditListBox*>(this)->Handle());
}

void TkvCustomEditListBox::DoSelectItem() {
    SyncScrollBars();
    if (OnItemSelected) OnItemSelected(this);
}

Integer TkvCustomEditListBox::GetDefaultItemHeight() { return MeasureInFont(Font(), "Wg").cy; }

// The rows are placeholders: a row shows the lookup item of the editor that owns the list.
void TkvCustomEditListBox::GetItemText(Integer index, String& text) {
    auto* edit = dynamic_cast<TkvCustomTextEdit*>(Owner());
    if (edit && edit->GetLookupData())
        edit->GetLookupData()->GetDisplayText(Variant(index), text);
    else
        text = Items()->Get(index);
}

Integer TkvCustomEditListBox::GetItemWidth(Integer index) {
    String text;
    GetItemText(index, text);
    return MeasureInFont(Font(), text).cx;
}

// The rows are placeholders: only their number matters.
void TkvCustomEditListBox::SetItemCount(Integer count) {
    TStrings* items = Items();
    if (count == items->Count()) return;
    items->BeginUpdate();
    TkvFinally update([&] { items->EndUpdate(); });
    while (items->Count() < count)
        items->Add(String());
    while (items->Count() > count)
        items->Delete(items->Count() - 1);
}

void TkvCustomEditListBox::SetItemIndex(Integer value) {
    TkvCustomInnerListBox::SetItemIndex(value);
    DoSelectItem();
}

void TkvCustomEditListBox::Click() {
    TkvCustomInnerListBox::Click();
    DoSelectItem();
}

void TkvCustomEditListBox::DrawItem(Integer index, const RECT& rect, TOwnerDrawState state) {
    if (DrawItemHook(index, rect, state)) return;
    TCanvas* canvas = Canvas();
    canvas->FillRect(rect);
    if (index < 0 || index >= Items()->Count()) return;
    String text;
    GetItemText(index, text);
    RECT r = rect;
    UINT flags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    if (UseRightToLeftAlignment()) {
        r.right -= 2;
        flags |= DT_RIGHT | DT_RTLREADING;
    } else {
        r.left += 2;
    }
    HDC dc = canvas->HandleWithTools();
    SetBkMode(dc, TRANSPARENT);
    const std::wstring wide = ToWin(text);
    ::DrawTextW(dc, wide.c_str(), int(wide.size()), &r, flags);
}

// The row under the mouse becomes the selected row, unless a drag holds the capture.
void TkvCustomEditListBox::MouseMove(TShiftState shift, Integer x, Integer y) {
    TkvCustomInnerListBox::MouseMove(shift, x, y);
    if (!TracksMouse || (HandleAllocated() && GetCapture() == Handle())) return;
    const Integer index = ItemAtPos({x, y}, true);
    if (index != -1 && index != ItemIndex()) SetItemIndex(index);
}

bool TkvCustomEditListBox::DoMouseWheel(TShiftState shift, Integer wheelDelta, POINT mousePos) {
    if (TkvCustomInnerListBox::DoMouseWheel(shift, wheelDelta, mousePos)) return true;
    if (!HandleAllocated()) return false;
    UINT lines = 3;
    SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    LRESULT result = 0;
    for (UINT i = 0; i < std::max<UINT>(lines, 1); ++i)
        result = SendMessageW(Handle(), WM_VSCROLL, wheelDelta > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
    return result == 0;
}

// The list paints its selection as focused without taking the focus.
void TkvCustomEditListBox::CMShowingChanged(TMessage& message) {
    InheritedMessage(TkvCustomInnerListBox::StaticMessageMap(), this, message);
    if (!HandleAllocated()) return;
    TMessage focus = MakeMessage(WM_SETFOCUS, 0, 0);
    DefWndProc(focus);
}
