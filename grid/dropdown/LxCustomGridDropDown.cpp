// LxCustomGridDropDown.cpp - the grid drop-down: its list grid, filling and sizing the list, choosing and
// cancelling, the lookup while typing (find or narrow down), auto-completion in the edit, keys and styles.
#include "grid/dropdown/LxCustomGridDropDown.h"

#include "dropdowns/LxDropDownForm.h"
#include "dropdowns/LxInherited.h"
#include "grid/data/SortSettings.h"
#include "grid/edit/BalloonSettings.h"
#include "platform/rtl/MathUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/WinText.h"

namespace griddropdown {

HX_CLASS_IMPL(TLxColGrid)

TLxColGrid::TLxColGrid(TComponent* owner)
    : TLxStringGrid(owner),
      FColumns(std::make_unique<TDropDownColumns>(this)),
      FHeaderFont(std::make_unique<TFont>()) {
    SetFixedRowAlways(true);
    SetFixedRows(1);
    SetFixedCols(0);
    SetOptions((Options() | Bit(goRowSelect) | Bit(goHorzLine)) & ~Bit(goRangeSelect));
    SetCtl3D(false);
    SetBorderStyle(bsNone);
}

TLxColGrid::~TLxColGrid() = default;

void TLxColGrid::SetGridLineWidth(Integer value) {
    FGridLineWidth = value;
    TLxStringGrid::SetGridLineWidth(0);
    Invalidate();
}

bool TLxColGrid::OnPopup() const { return dynamic_cast<TDropDownForm*>(Parent()) != nullptr; }

void TLxColGrid::ApplyDropDown() {
    TCustomLxGridDropDown* d = FDropDown;
    FColumns->Assign(d->Columns());
    if (ColCount() < FColumns->Count()) SetColCount(FColumns->Count());
    if (d->UseItems) SetRowCount(d->Items()->Count() + 1);
    for (Integer i = 0; i < FColumns->Count(); ++i) SetColWidths(i, FColumns->Items(i)->Width);
    HeaderColor = d->HeaderColor;
    HeaderColorTo = d->HeaderColorTo;
    HeaderHeight = d->HeaderHeight;
    FHeaderFont->Assign(d->HeaderFont());
    LineColor = d->LineColor;
    FixedLineColor = d->FixedLineColor;
    Images = d->Images();
    SetDefaultRowHeight(d->DropDownRowHeight);
    SetRowHeights(0, d->HeaderHeight);
    const auto flag = [&](TGridOption option, bool on) {
        SetOptions(on ? Options() | Bit(option) : Options() & ~Bit(option));
    };
    flag(goColSizing, d->ColumnSizing);
    flag(goColMoving, d->ColumnMoving);
    flag(goRowSizing, d->RowSizing);
    flag(goRowMoving, d->RowMoving);
    AutoSizeColumns();
    AutoSizeRows();
}

void TLxColGrid::FillFromItems() {
    TDropDownItems* items = FDropDown->Items();
    SetColCount(std::max<Integer>(FColumns->Count(), 1));
    for (Integer i = 0; i < FColumns->Count(); ++i) {
        SetCells(i, 0, FColumns->Items(i)->Header);
        SetCellObject(i, 0, -1);
    }
    for (Integer r = 0; r < items->Count(); ++r) {
        for (Integer i = 0; i < FColumns->Count(); ++i) SetCells(i, r + 1, items->Items(r)->ColumnText(i));
        SetCellObject(0, r + 1, r);
    }
}

Integer TLxColGrid::ItemOfRow(Integer row) const {
    if (row >= RowCount() || row < FixedRows()) return row;
    return GetCellObject(0, row);
}

Integer TLxColGrid::RowOfItem(Integer index) const {
    if (index < 0) return FDropDown->ItemIndex();
    for (Integer row = FixedRows(); row < RowCount(); ++row)
        if (GetCellObject(0, row) == index) return row;
    return FDropDown->ItemIndex();
}

String TLxColGrid::EntryText(Integer row, Integer col) const {
    if (FDropDown->UseItems) return FDropDown->ItemText(ItemOfRow(row), col);
    return Cells(col, row);
}

Integer TLxColGrid::EntryImage(Integer row) const {
    const Integer item = ItemOfRow(row);
    if (!FDropDown->UseItems || item < 0 || item >= FDropDown->Items()->Count()) return -1;
    return FDropDown->Items()->Items(item)->ImageIndex;
}

void TLxColGrid::AutoSizeColumns() {
    if (!OnPopup()) return;
    TCanvas* canvas = static_cast<TDropDownForm*>(Parent())->Canvas();
    for (Integer col = 0; col < FColumns->Count(); ++col) {
        TDropDownColumn* column = FColumns->Items(col);
        if (!column->AutoSize) continue;
        canvas->Font()->Assign(column->Font());
        Integer widest = 0;
        for (Integer row = 1; row < RowCount(); ++row) {
            const String text = EntryText(row, col);
            const Integer image = column->ColumnType == ctImage ? EntryImage(row) : -1;
            const Integer w = (image >= 0 && Images ? Images->Width() + 4 : 0) +
                              (text.empty() ? 0 : canvas->TextWidth(text) + 6);
            widest = std::max(widest, w);
        }
        column->Width = widest;
        SetColWidths(col, widest);
    }
}

void TLxColGrid::AutoSizeRows() {
    if (!OnPopup()) return;
    bool any = false;
    for (Integer col = 0; col < FColumns->Count(); ++col) any = any || FColumns->Items(col)->Wordwrap;
    if (!any) return;
    TCanvas* canvas = static_cast<TDropDownForm*>(Parent())->Canvas();
    for (Integer row = FixedRows(); row < RowCount(); ++row) {
        Integer height = 24;
        for (Integer col = 0; col < FColumns->Count(); ++col) {
            TDropDownColumn* column = FColumns->Items(col);
            if (!column->Wordwrap) continue;
            const bool image = column->ColumnType == ctImage && EntryImage(row) >= 0 && Images;
            Integer h = image ? Images->Height() + 6 : 0;
            const String text = EntryText(row, col);
            if (!text.empty()) {
                canvas->Font()->Assign(column->Font());
                RECT r{0, 0, ColWidths(col), 500};
                const std::wstring wide = ToWin(text);
                DrawTextW(canvas->Handle(), wide.c_str(), int(wide.size()), &r, DT_CALCRECT | DT_WORDBREAK);
                h = std::max<Integer>(h, r.bottom + 6);
            }
            height = std::max(height, h);
        }
        SetRowHeights(row, height);
    }
}

Integer TLxColGrid::AutoDropDownWidth() {
    Integer width = 2 * (Width() - ClientWidth()) / 2;
    for (Integer col = 0; col < ColCount(); ++col) width += ColWidths(col);
    if (VisibleRowCount() + FixedRows() != RowCount()) width += GetSystemMetrics(SM_CXVSCROLL);
    return width;
}

void TLxColGrid::NotifyDropDownSelect() {
    if (OnSelect) OnSelect(this);
}

// Tab is ignored, Alt+Up and Alt+Down go to the edit (they close the popup), Enter chooses the row.
bool TLxColGrid::ListKey(Word key) {
    if (key == VK_TAB) return true;
    if (GetKeyState(VK_MENU) < 0 && (key == VK_UP || key == VK_DOWN)) {
        if (FDropDown && FDropDown->HandleAllocated()) SendMessageW(FDropDown->Handle(), WM_KEYDOWN, key, 0);
        return true;
    }
    if (key != VK_RETURN || EditorMode()) return false;
    FConfirmSelection = true;
    NotifyDropDownSelect();
    return true;
}

void TLxColGrid::MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) {
    FConfirmSelection = true;
    TLxStringGrid::MouseDown(button, shift, x, y);
}

// A release over a data row chooses it; a check box cell is toggled and the list stays open.
void TLxColGrid::GetEditorProp(Integer col, Integer row, TObject* editLink) {
    TLxStringGrid::GetEditorProp(col, row, editLink);
    if (FDropDown && FDropDown->OnGridGetEditorProp) FDropDown->OnGridGetEditorProp(this, col, row, editLink);
}

void TLxColGrid::MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) {
    TLxStringGrid::MouseUp(button, shift, x, y);
    if (button != mbLeft) return;
    const TGridCoord cell = MouseCoord(x, y);
    if (cell.Y < FixedRows() || cell.Y >= RowCount() || cell.X < 0) return;
    const TCellType type = GetCellType(RealColIndex(cell.X), cell.Y);
    if (type == ctCheckBox || type == ctDataCheckBox || type == ctVirtCheckBox || type == ctRowCheckBox) return;
    NotifyDropDownSelect();
}

void TLxColGrid::WndProc(TMessage& message) {
    if (message.Msg == WM_CHAR && message.WParam == VK_RETURN) return;
    if (message.Msg == WM_KEYDOWN && ListKey(MsgCharCode(message))) return;
    if (message.Msg == WM_MOUSEWHEEL) {
        FWheelScrolling = true;
        FConfirmSelection = false;
        TLxStringGrid::WndProc(message);
        FWheelScrolling = false;
        return;
    }
    TLxStringGrid::WndProc(message);
    if (message.Msg == WM_GETDLGCODE) message.Result |= DLGC_WANTARROWS | DLGC_WANTTAB;
}

}  // namespace griddropdown



// ---------------------------------------------------------------- TCustomLxGridDropDown

HX_CLASS_IMPL(TCustomLxGridDropDown)

const TMessageMap& TCustomLxGridDropDown::StaticMessageMap() {
    static const TMessageMap map{&TLxCustomDropDown::StaticMessageMap(),
                                 {HX_ON(WM_KEYDOWN, TCustomLxGridDropDown, WMKeyDown),
                                  HX_ON(WM_CHAR, TCustomLxGridDropDown, WMChar)}};
    return map;
}

TCustomLxGridDropDown::TCustomLxGridDropDown(TComponent* owner)
    : TLxCustomDropDown(owner),
      FHeaderFont(std::make_unique<TFont>()),
      FColumns(std::make_unique<TDropDownColumns>(this)),
      FLookupList(std::make_unique<TStringList>()) {
    FItems.reset(CreateItems(this));
    // The base applied its style before this class's part of it could run.
    SetAppearanceStyle(GetAppearanceStyle());
    HeaderColor = clWhite;
    HeaderColorTo = clGray;
    LineColor = clSilver;
    SetDropDownColor(clWhite);
    SetDropDownHeight(200);
    SetSelectionStyle(1);
    SelectionTextColor = clBlack;
    if (!InState(csDesigning)) CreateDropDownForm();
}

TCustomLxGridDropDown::~TCustomLxGridDropDown() = default;

TDropDownItems* TCustomLxGridDropDown::CreateItems(TPersistent* owner) { return new TDropDownItems(owner); }

void TCustomLxGridDropDown::SetStyle(TDropDownStyle value) {
    FStyle = value;
    SetEditorEnabled(value == dsDropDown);
}

void TCustomLxGridDropDown::SetGridImages(TCustomImageList* value) {
    if (FGridImages) FGridImages->RemoveFreeNotification(this);
    FGridImages = value;
    if (FGridImages) FGridImages->FreeNotification(this);
    if (FList) FList->SetGridImages(value);
}

void TCustomLxGridDropDown::Notification(TComponent* component, TOperation operation) {
    TLxCustomDropDown::Notification(component, operation);
    if (operation == opRemove && component == FGridImages) {
        FGridImages = nullptr;
        if (FList) FList->SetGridImages(nullptr);
    }
}

String TCustomLxGridDropDown::ItemText(Integer item, Integer column) const {
    if (item < 0 || item >= FItems->Count() || column < 0) return "";
    return FItems->Items(item)->ColumnText(column);
}

void TCustomLxGridDropDown::SetEditTextKeepIndex(const String& text) {
    const bool setting = FSettingText;
    FSettingText = true;
    TLxCustomDropDown::SetText(text);
    FSettingText = setting;
}

Integer TCustomLxGridDropDown::ItemCount() const {
    if (UseItems) return FItems->Count();
    return FList ? FList->RowCount() - FList->FixedRows() : 0;
}

// The text is set even when the index stays the same.
void TCustomLxGridDropDown::SetItemIndex(Integer value) {
    if (UseItems) {
        if (value >= FItems->Count()) return;
        FItemIndex = value;
        SetEditTextKeepIndex(value >= 0 ? ItemText(value, LookupColumn) : String());
        return;
    }
    if (!FList) {
        FItemIndex = value;
        return;
    }
    if (value == FItemIndex || value >= FList->RowCount()) return;
    FItemIndex = value;
    SetEditTextKeepIndex(value >= 0 && LookupColumn >= 0 ? FList->Cells(LookupColumn, value + 1) : String());
}

void TCustomLxGridDropDown::SelectFirst() {
    if (ItemCount() > 0) SetItemIndex(0);
}

void TCustomLxGridDropDown::SelectLast() {
    if (ItemCount() > 0) SetItemIndex(ItemCount() - 1);
}

void TCustomLxGridDropDown::SelectNext() {
    if (ItemCount() > 0) SetItemIndex(FItemIndex < 0 ? 0 : std::min(FItemIndex + 1, ItemCount() - 1));
}

void TCustomLxGridDropDown::SelectPrevious() {
    if (ItemCount() > 0) SetItemIndex(FItemIndex < 0 ? 0 : std::max(FItemIndex - 1, 0));
}

void TCustomLxGridDropDown::SelectNextPage() {
    if (ItemCount() > 0) SetItemIndex(FItemIndex < 0 ? 0 : std::min(FItemIndex + 10, ItemCount() - 1));
}

void TCustomLxGridDropDown::SelectPreviousPage() {
    if (ItemCount() > 0) SetItemIndex(std::max(FItemIndex - 10, 0));
}

void TCustomLxGridDropDown::BuildLookupList() {
    if (LookupColumn < 0 || FItems->Count() == 0) return;
    FLookupList->Clear();
    for (Integer i = 0; i < FItems->Count(); ++i) FLookupList->Add(ItemText(i, LookupColumn));
}

void TCustomLxGridDropDown::Loaded() {
    TLxCustomDropDown::Loaded();
    BuildLookupList();
    if (FList) FList->FillFromItems();
}

// --- the popup

void TCustomLxGridDropDown::CreateDropDownForm() {
    TLxCustomDropDown::CreateDropDownForm();
    if (!FList) {
        FList = new griddropdown::TLxColGrid(this);
        FList->SetParent(PopupForm());
    }
    FList->SetDropDown(this);
    FList->SetBounds(0, 0, FList->Width(), 180);
    FList->SetColor(DropDownColor());
    FList->SetDoubleBuffered(true);
    FList->Navigation()->HomeEndKey = heFirstLastRow;
}

void TCustomLxGridDropDown::WireList() {
#define HX_GRID_DROPDOWN_WIRE(Name, ListEvent) FList->ListEvent = OnGrid##Name;
    HX_GRID_DROPDOWN_RELAYS(HX_GRID_DROPDOWN_WIRE)
#undef HX_GRID_DROPDOWN_WIRE
    FList->OnTopLeftChanged = TNotifyEvent::Of<&TCustomLxGridDropDown::ListTopLeftChanged>(this);
    FList->OnMouseMove = TMouseMoveEvent::Of<&TCustomLxGridDropDown::ListMouseMove>(this);
    FList->OnSelectCell = TSelectCellEvent::Of<&TCustomLxGridDropDown::ListRowSelected>(this);
    FList->OnCanSort = TCanSortEvent::Of<&TCustomLxGridDropDown::RememberItemBeforeSort>(this);
    FList->OnClickSort = TClickSortEvent::Of<&TCustomLxGridDropDown::RestoreRowAfterSort>(this);
    FList->OnSelect = TNotifyEvent::Of<&TCustomLxGridDropDown::ListSelectDone>(this);
}

void TCustomLxGridDropDown::DoBeforeDropDown() {
    PopupForm()->SetCancelOnDeactivate(false);
    if (FList) {
        FList->ApplyDropDown();
        FList->SetColor(DropDownColor());
        FList->SortSettings()->SetShow(Sorting != gsNone);
        FList->SortSettings()->IndexShow = Sorting == gsMultiColumn;
    }
    WireList();
    TGridOptions options = FList->Options() | Bit(goThumbTracking);
    options = RowSelect ? options | Bit(goRowSelect) : options & ~Bit(goRowSelect);
    options = GridEditable ? options | Bit(goEditing) : options & ~Bit(goEditing);
    FList->SetOptions(options);
    FList->SetGridImages(FGridImages);
    FList->SetComponentLook(GetAppearanceStyle());
    if (UseItems) {
        if (OnBeforeDropDown) OnBeforeDropDown(this);
        FList->SetRowCount(FItems->Count() + 1);
        FList->SetFixedRows(1);
        FList->FillFromItems();
        const Integer row = FList->RowOfItem(FItemIndex);
        if (row >= FList->FixedRows() && row < FList->RowCount()) FList->SetRow(row);
    } else {
        String found;
        const Integer row = FindLookupPrefix(GetText(), found);
        if (FList->RowCount() > FList->FixedRows()) FList->SetRow(row >= 0 ? row : FList->FixedRows());
    }
    if (FList->SortSettings()->Column >= 0 && FList->SortSettings()->Show()) FList->QSort();
    FDropDownIndex = FItemIndex;
    FDropDownText = GetText();
    if (!UseItems && OnBeforeDropDown) OnBeforeDropDown(this);
}

void TCustomLxGridDropDown::ShowDropDown() {
    TLxCustomDropDown::ShowDropDown();
    if (!FList) return;
    if (!UseItems)
        while (FColumns->Count() < FList->ColCount()) FColumns->Add();
    if (PopupForm() && PopupForm()->Visible()) SizeColumnsToDropDown();
    if (FList->VisibleRowCount() + FList->FixedRows() < FList->RowCount()) {
        if (FList->TopRow() + FList->VisibleRowCount() < FList->Row()) FList->SetTopRow(FList->Row());
        if (FList->Row() < FList->TopRow()) FList->SetTopRow(FList->Row());
    }
    FSelectedRow = FList->FixedRows();
    FMovedSinceDropDown = false;
    FList->ConfirmSelectionClear();  // a choice made in an earlier showing must not be taken again
    FList->SetTabStop(true);
    if (FList->CanFocus()) FList->SetFocus();
}

void TCustomLxGridDropDown::PlaceDropDownControl() {
    SetControl(FList);
    TLxCustomDropDown::PlaceDropDownControl();
}

void TCustomLxGridDropDown::SizeDropDownForm() {
    TLxCustomDropDown::SizeDropDownForm();
    if (!DropDownAutoWidth || !PopupForm() || !FList) return;
    const Integer width = FList->AutoDropDownWidth();
    FList->SetAlign(alNone);
    FList->SetWidth(width);
    PopupForm()->SetWidth(FList->Width() + 2 * DropDownBorderWidth());
    FList->SetAlign(alClient);
}

void TCustomLxGridDropDown::UpdateDropDownHook(TObject* sender) {
    TLxCustomDropDown::UpdateDropDownHook(sender);
    SizeColumnsToDropDown();
}

// Spreads the popup's width over the columns in proportion to their widths; the rounding remainder is
// carried from column to column.
void TCustomLxGridDropDown::SizeColumnsToDropDown() {
    if (!ColumnSizeWithDropDown || !FList || !PopupForm()) return;
    FList->SetScrollBars(ssVertical);
    if (FColumns->Count() == 0) return;
    Integer total = 1;
    for (Integer i = 0; i < FColumns->Count(); ++i) total += FColumns->Items(i)->Width;
    Integer available = PopupForm()->Width();
    if (FList->VisibleRowCount() < FList->RowCount() - FList->FixedRows()) available -= GetSystemMetrics(SM_CXVSCROLL);
    const double ratio = double(available) / total;
    double carry = 0;
    for (Integer i = 0; i < FList->ColCount(); ++i) {
        const double exact = ratio * (i < FColumns->Count() ? FColumns->Items(i)->Width : 0);
        const Integer w = Integer(Round(exact));
        carry += exact - w;
        if (carry > 1) {
            carry -= 1;
            FList->SetColWidths(i, w + 1);
        } else {
            FList->SetColWidths(i, w);
        }
    }
}

void TCustomLxGridDropDown::HideDropDown(bool cancelled) {
    if (PopupForm() && PopupForm()->Visible() && FList) {
        if (cancelled) {
            // The text held at the drop-down comes back, also one of no item.
            if (FItemIndex != FDropDownIndex) SetItemIndex(FDropDownIndex);
            FCancelText = FDropDownText;
        } else if (FList->ConfirmSelection()) {
            SetItemIndex(UseItems ? FList->ItemOfRow(FSelectedRow) : FSelectedRow - FList->FixedRows());
            FDropDownIndex = FItemIndex;
        }
    }
    TLxCustomDropDown::HideDropDown(cancelled);
}

// --- the open list

void TCustomLxGridDropDown::ListRowSelected(TObject*, Integer, Integer row, bool&) {
    FSelectedRow = row;
    if (FList->WheelScrolling()) return;
    if (UseItems) {
        SetItemIndex(FList->ItemOfRow(row));
    } else {
        SetEditTextKeepIndex(LookupColumn >= 0 ? FList->Cells(LookupColumn, row) : String());
        FItemIndex = row - FList->FixedRows();
    }
}

void TCustomLxGridDropDown::ListSelectDone(TObject*) {
    if (FList->ConfirmSelection()) {
        SetItemIndex(UseItems ? FList->ItemOfRow(FList->Row()) : FList->Row() - 1);
        FSelectedRow = FList->Row();
    }
    HideDropDown(false);
    if (OnSelect) OnSelect(this);
}

void TCustomLxGridDropDown::RememberItemBeforeSort(TObject*, Integer, bool&) { FIndexBeforeSort = FItemIndex; }

void TCustomLxGridDropDown::RestoreRowAfterSort(TObject*, Integer) {
    const Integer row = FList->RowOfItem(FIndexBeforeSort);
    if (row >= 0) FList->SetRow(row);
}

void TCustomLxGridDropDown::ListTopLeftChanged(TObject*) {
    if (OnGridTopLeftChanged) OnGridTopLeftChanged(this);
}

void TCustomLxGridDropDown::ListMouseMove(TObject* sender, TShiftState shift, Integer x, Integer y) {
    // Switching the balloon off and on again makes its tool anew for the list as it is shown now.
    if (!FMovedSinceDropDown && FList->Balloon()->Enable()) {
        FList->Balloon()->SetEnable(false);
        FList->Balloon()->SetEnable(true);
    }
    FMovedSinceDropDown = true;
    if (OnGridMouseMove) OnGridMouseMove(sender, shift, x, y);
}

void TCustomLxGridDropDown::ControlKeyDown(TObject* sender, Word& key, TShiftState shift) {
    if (!IsListNavigationKey(key) || (shift & ShiftBit(ssAlt))) TLxCustomDropDown::ControlKeyDown(sender, key, shift);
    if (OnGridKeyDown) OnGridKeyDown(sender, key, shift);
}

void TCustomLxGridDropDown::ControlKeyUp(TObject* sender, Word& key, TShiftState shift) {
    if (IsListNavigationKey(key) && !(shift & ShiftBit(ssAlt)))
        FLookupBuffer.clear();
    else
        TLxCustomDropDown::ControlKeyUp(sender, key, shift);
    if (OnGridKeyUp) OnGridKeyUp(sender, key, shift);
}

void TCustomLxGridDropDown::ControlKeyPress(TObject* sender, char& key) {
    const bool alt = GetKeyState(VK_MENU) < 0;
    if (((key == '\r' || key == '\x1b') && !alt) || GridEditable) {
        FLookupBuffer.clear();
    } else {
        Integer row = LookupChar(key);
        if (row >= 0 && LookupMethod == lmLookup && UseItems) row = FList->RowOfItem(row);
        if (row >= FList->FixedRows() && row < FList->RowCount()) {
            if (FList->VisibleRowCount() + FList->FixedRows() < FList->RowCount()) FList->SetTopRow(row);
            FList->SetRow(row);
            FList->SetCol(0);
            FList->RepaintRow(row);
        } else {
            FLookupBuffer.clear();
        }
    }
    if (OnGridKeyPress) OnGridKeyPress(sender, key);
}

// --- the lookup

Integer TCustomLxGridDropDown::FindLookupPrefix(const String& text, String& found) const {
    const String wanted = CaseSensitive ? text : AnsiUpperCase(text);
    const auto matches = [&](const String& entry) {
        return (CaseSensitive ? entry : AnsiUpperCase(entry)).compare(0, wanted.size(), wanted) == 0;
    };
    if (UseItems) {
        for (Integer i = 0; i < FItems->Count(); ++i)
            if (matches(ItemText(i, LookupColumn))) {
                found = ItemText(i, LookupColumn);
                return i;
            }
    } else if (FList && LookupColumn >= 0) {
        for (Integer row = FList->FixedRows(); row < FList->RowCount(); ++row)
            if (matches(FList->Cells(LookupColumn, row))) {
                found = FList->Cells(LookupColumn, row);
                return row;
            }
    }
    found.clear();
    return -1;
}

void TCustomLxGridDropDown::SelectTail(Integer from) {
    SetSelStart(from);
    SetSelLength(Integer(GetText().size()) - from);
}

Integer TCustomLxGridDropDown::LookupChar(char ch) {
    if (ch == '\b') {
        if (SelLength() == 0) {
            if (!FLookupBuffer.empty()) FLookupBuffer.pop_back();
            SetEditTextKeepIndex(FLookupBuffer);
        } else {
            const String text = GetText();
            SetEditTextKeepIndex(text.substr(0, size_t(SelStart())) + text.substr(size_t(SelStart() + SelLength())));
        }
        SetSelStart(Integer(GetText().size()));
        return -1;
    }
    if (ch != '\t') FLookupBuffer += ch;
    const String wanted = Trim(FLookupBuffer);
    if (LookupMethod == lmNarrowDown) {
        if (!FList) return -1;
        if (wanted.empty()) {
            FList->ClearFilterLevels();
        } else {
            FList->IncrementalFilter(wanted, LookupColumn);
            if (FStyle == dsDropDown && FList->RowCount() > FList->FixedRows()) {
                SetEditTextKeepIndex(FList->Cells(LookupColumn, FList->FixedRows()));
                SelectTail(Integer(FLookupBuffer.size()));
            }
        }
        return FList->FixedRows();
    }
    String found;
    Integer index = FindLookupPrefix(wanted, found);
    if (index >= 0) {
        FItemIndex = index;
        SetEditTextKeepIndex(found);
        if (FStyle == dsDropDown) SelectTail(Integer(FLookupBuffer.size()));
        return index;
    }
    if (FStyle == dsDropDown) return -1;
    // A list-only edit starts the lookup again with the character alone.
    index = FindLookupPrefix(String(1, ch), found);
    if (index < 0) {
        FLookupBuffer.clear();
        return -1;
    }
    FItemIndex = index;
    SetEditTextKeepIndex(found);
    FLookupBuffer = String(1, ch);
    return index;
}

// --- the closed edit

void TCustomLxGridDropDown::WMKeyDown(TMessage& message) {
    const Word key = MsgCharCode(message);
    if (key == VK_RETURN && FList) FList->ConfirmSelectionMark();
    InheritedMessage<TLxCustomDropDown>(this, message);
    if (!Enabled() || GetKeyState(VK_MENU) < 0 || !IsListNavigationKey(key)) return;
    FLookupBuffer.clear();
    const bool listOnly = FStyle == dsDropDownList && GetKeyState(VK_SHIFT) >= 0;
    switch (key) {
        case VK_PRIOR: SelectPreviousPage(); break;
        case VK_NEXT: SelectNextPage(); break;
        case VK_UP: SelectPrevious(); break;
        case VK_DOWN: SelectNext(); break;
        case VK_END:
            if (listOnly) SelectLast();
            break;
        case VK_HOME:
            if (listOnly) SelectFirst();
            break;
        default: break;
    }
}

void TCustomLxGridDropDown::WMChar(TMessage& message) {
    const char ch = char(MsgCharCode(message));
    InheritedMessage<TLxCustomDropDown>(this, message);
    LookupChar(ch);
    if (AutoShowDropDown && !DroppedDown()) ShowDropDown();
}

void TCustomLxGridDropDown::KeyDown(Word& key, TShiftState shift) {
    if (GridEditable && FList && FList->EditorMode() && key == VK_RETURN && !(shift & ShiftBit(ssShift))) {
        FList->CommitEdit();
        SetEditTextKeepIndex(FList->Cells(LookupColumn, FList->Row()));
        FItemIndex = FList->Row() - FList->FixedRows();
        key = 0;
        return;
    }
    if (LookupColumn < 0 || FItems->Count() == 0) {
        TLxCustomDropDown::KeyDown(key, shift);
        return;
    }
    FAutoComplete = !(key == VK_BACK || key == VK_ESCAPE || key == VK_DELETE);
    if (key == VK_RETURN) {
        const String text = AnsiUpperCase(GetText());
        for (Integer i = 0; i < FLookupList->Count(); ++i)
            if (AnsiUpperCase(FLookupList->Strings(i)) == text) {
                SetEditTextKeepIndex(FLookupList->Strings(i));
                FItemIndex = i;
                Change();
                break;
            }
    }
    if (key == VK_ESCAPE || (key >= VK_PRIOR && key <= VK_DOWN)) FLookupBuffer.clear();
    TLxCustomDropDown::KeyDown(key, shift);
    if (key == VK_ESCAPE) FItemIndex = FLookupList->IndexOf(GetText());
}

void TCustomLxGridDropDown::KeyUp(Word& key, TShiftState shift) {
    TLxCustomDropDown::KeyUp(key, shift);
    if (GridEditable && FList && FList->EditorMode() && key == VK_RETURN && !(shift & ShiftBit(ssShift))) {
        if (FList->Col() == LookupColumn)
            HideDropDown(false);
        else
            FList->CommitEdit();
    }
    if (!FCompletionPending) return;
    FItemIndex = FCompletionIndex;
    SelectTail(FCompletionLength);
    FCompletionPending = false;
}

void TCustomLxGridDropDown::DoEnter() {
    TLxCustomDropDown::DoEnter();
    if (FList) FList->ClearFilterLevels();
    FLookupBuffer.clear();
}

// Completes the typed part from the lookup list (compared without case).
void TCustomLxGridDropDown::Change() {
    FCompletionPending = false;
    TLxCustomDropDown::Change();
    if (InState(csDesigning) || !FAutoComplete || FSettingText) return;
    const String text = GetText();
    SetModifiedFlag(!text.empty());
    if (FLookupList->Count() == 0) return;
    const String typed = text.substr(0, std::min<size_t>(SelStart(), text.size()));
    if (typed.empty()) return;  // an empty typed part would complete to the first entry
    const String key = AnsiUpperCase(typed);
    for (Integer i = 0; i < FLookupList->Count(); ++i) {
        const String& entry = FLookupList->Strings(i);
        if (AnsiUpperCase(entry).compare(0, key.size(), key) != 0) continue;
        SetEditTextKeepIndex(typed + entry.substr(std::min(typed.size(), entry.size()), 255));
        FItemIndex = i;
        FCompletionIndex = i;
        FCompletionLength = Integer(typed.size());
        FCompletionPending = true;
        SelectTail(FCompletionLength);
        return;
    }
    SetEditTextKeepIndex(typed);
    SelectTail(Integer(typed.size()));
}

// --- styles

void TCustomLxGridDropDown::SetSelectionStyle(Integer style) {
    SetListSelectionStyle(style, LineColor, FixedLineColor);
}

void TCustomLxGridDropDown::SetAppearanceStyle(Integer style) {
    TLxCustomDropDown::SetAppearanceStyle(style);
    SetListAppearanceStyle(style,
                           {HeaderColor, HeaderColorTo, *FHeaderFont, SelectionTextColor, LineColor, FixedLineColor});
}
