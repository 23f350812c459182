// GridComboEditors.cpp - the combo box editors: placing on the cell, key routing, completion, the wheel and
// the item events.
#include "grid/editors/GridComboEditors.h"

#include "celltext/LxUtil.h"
#include "grid/model/DodAdu.h"
#include "grid/paint/PaintSettings.h"
#include "platform/rtl/SysUtils.h"

namespace {

bool LooksFlat(TGridLook look) {
    return look == glSoft || look == glLarch || look == glXP || look == glListView || look == glVista ||
           look == glWin7 || look == glOffice2007;
}

// The first of count texts that begins with prefix (upper-cased unless caseSensitive); -1 for none or an
// empty prefix.
template <class Str, class TextAt, class Upper>
Integer FindPrefix(const Str& prefix, Integer count, TextAt textAt, bool caseSensitive, Upper upper) {
    if (prefix.empty()) return -1;
    const Str wanted = caseSensitive ? prefix : upper(prefix);
    for (Integer i = 0; i < count; ++i) {
        const Str text = caseSensitive ? textAt(i) : upper(textAt(i));
        if (text.compare(0, wanted.size(), wanted) == 0) return i;
    }
    return -1;
}

WideString WideUpper(WideString text) {
    if (!text.empty()) CharUpperBuffW(reinterpret_cast<LPWSTR>(text.data()), DWORD(text.size()));
    return text;
}

// Sizes a combo over the cell: the selection field as high as the cell, the list below it.
template <class Combo>
void PlaceCombo(Combo* combo, TLxStringGrid* grid, const RECT& cell, TColor color) {
    const Integer w = cell.right - cell.left - 1, h = cell.bottom - cell.top - 1;
    combo->SetFlat(LooksFlat(grid->Look()));
    combo->SetEtched(LooksFlat(grid->Look()));
    TGridEditorCoupling::Place(combo, cell, color);
    if (combo->HandleAllocated()) SendMessageW(combo->Handle(), CB_SETITEMHEIGHT, WPARAM(-1), LPARAM(h - 6));
    combo->SetBounds(cell.left, cell.top, w, combo->ItemHeight() * (combo->DropDownCount() + 1) + h);
}

// After focusing: the list drops down at once when the grid asks for it.
template <class Combo>
void DropWhenAsked(Combo* combo, TLxStringGrid* grid) {
    if (grid->MouseActions()->DirectComboDrop || grid->ControlLook()->DropDownAlwaysVisible())
        combo->SetDroppedDown(true);
}

void FireComboEvents(TLxStringGrid* grid, Integer index, const String& text, TObject* object) {
    const Integer col = grid->RealCurrentCol(), row = grid->CurrentRow();
    if (grid->OnComboChange) grid->OnComboChange(grid, col, row, index, text);
    if (grid->OnComboObjectChange) grid->OnComboObjectChange(grid, col, row, index, text, object);
}

// A wheel step down selects the next item, up the previous one; within the list.
template <class Combo>
bool WheelStep(Combo* combo, TMessage& message, Integer count) {
    const short delta = short(HIWORD(message.WParam));
    Integer index = combo->ItemIndex();
    if (delta < 0 && index < count - 1) ++index;
    if (delta > 0 && index > 0) --index;
    if (index == combo->ItemIndex()) return false;
    combo->SetItemIndex(index);
    return true;
}

}  // namespace

// ---------------------------------------------------------------- TGridCombo

HX_CLASS_IMPL(TGridCombo)

TGridCombo::TGridCombo(TComponent* owner) : TLSGComboBox(owner), FCoupling(owner) { SetButtonWidth(16); }

TControl* TGridCombo::Show(TLxStringGrid* grid, TEditorType type, Integer realCol, Integer row, const RECT& cell,
                           TColor color, TFont* font) {
    grid->GetEditorProp(realCol, row, this);
    SetBounds(cell.left, cell.top, 0, 0);
    if (HandleAllocated()) SetDroppedDown(false);
    SetStyle(type == edComboList ? csDropDownList : csDropDown);
    if (type == edComboEdit) SetMaxLength(grid->MaxComboLength());
    PlaceCombo(this, grid, cell, color);
    if (grid->Navigation()->AutoComboDropSize)
        AdjustDropWidth();
    else if (DropWidth() > 0 && HandleAllocated())
        SendMessageW(Handle(), CB_SETDROPPEDWIDTH, WPARAM(DropWidth()), 0);
    const String text = grid->CellEditText(realCol, row);
    if (type == edComboList) {
        const Integer found = Items()->IndexOf(grid->GetCells(realCol, row));
        SetItemIndex(found >= 0 ? found : 0);
    } else {
        SetText(text);
    }
    TGridEditorCoupling::FocusControl(this);
    DropWhenAsked(this, grid);
    if (type == edComboList && Items()->Count() > 0 && Items()->IndexOf(grid->GetCells(realCol, row)) < 0) {
        Change();
        FireComboEvents(grid, 0, Items()->Strings(0), Items()->Objects(0));
    }
    FCoupling.NoteShown(Text(), Text());
    return this;
}

// The list style shows the item of that text (no other text can be chosen), the edit style the text.
void TGridCombo::ShowValue(TLxStringGrid*, TEditorType, const String& value) {
    if (ListStyle())
        SetItemIndex(Items()->IndexOf(value));
    else
        SetText(value);
    Invalidate();
}

void TGridCombo::Hide(TLxStringGrid* grid, TEditorType, Integer realCol, Integer row) {
    if (!grid->EditState().EditActive) return;
    if (FCoupling.Changed(Text())) grid->HandEditedValue(Text());
    SetEnabled(false);
    TControl::Hide();
}

void TGridCombo::AdjustDropWidth() {
    if (!HandleAllocated()) return;
    TCanvas* canvas = Grid()->Canvas();
    Integer width = Width();
    const bool scrolls = Items()->Count() > DropDownCount();
    for (Integer i = 0; i < Items()->Count(); ++i) {
        const Integer itemWidth = canvas->TextWidth(Items()->Strings(i));
        if (scrolls && itemWidth > width - 25) width = itemWidth + 25;
        if (!scrolls && itemWidth > width - 5) width = itemWidth + 8;
    }
    SendMessageW(Handle(), CB_SETDROPPEDWIDTH, WPARAM(width), 0);
}

bool TGridCombo::Routes(Word key) const {
    if (ListStyle() || DroppedDown()) return KeyIn(key, {VK_TAB, VK_RETURN, VK_ESCAPE, VK_LEFT, VK_RIGHT});
    return KeyIn(key, {VK_TAB, VK_RETURN, VK_ESCAPE, VK_PRIOR, VK_NEXT, VK_END, VK_UP, VK_DOWN});
}

// The first item equal to the cell's text, ignoring case.
void TGridCombo::SelectCellItem() {
    const String cell = AnsiUpperCase(Grid()->GetCurrentCellRaw());
    for (Integer i = 0; i < Items()->Count(); ++i)
        if (AnsiUpperCase(Items()->Strings(i)) == cell) {
            SetItemIndex(i);
            return;
        }
}

void TGridCombo::KeyDown(Word& key, TShiftState shift) {
    LookupActive = key != VK_BACK && key != VK_DELETE;
    TLxStringGrid* grid = Grid();
    const bool alt = shift & ShiftBit(ssAlt);
    if ((key == VK_UP || key == VK_DOWN) && !alt && !grid->Navigation()->ComboGetUpDown && !DroppedDown()) {
        grid->CommitEdit();
        const bool alwaysEdit = grid->Navigation()->AlwaysEdit;
        grid->Navigation()->AlwaysEdit = false;
        FCoupling.FocusGrid();
        grid->Navigation()->AlwaysEdit = alwaysEdit;
        grid->EditorKeyDown(key, shift);
        key = 0;
        return;
    }
    if (!Routes(key) || (alt && key == VK_DOWN)) {
        TLSGComboBox::KeyDown(key, shift);
        return;
    }
    if (key == VK_ESCAPE) {
        SetText(grid->GetCurrentCellRaw());
        SelectCellItem();
        grid->CancelEdit();
        FCoupling.FocusGrid();
        return;
    }
    const bool validatesTab = key == VK_TAB && grid->TabValidates();
    if (KeyIn(key, {VK_RETURN, VK_UP, VK_DOWN}) || validatesTab) {
        if (!FCoupling.WriteAndValidate(Text())) {
            if (!ListStyle()) {
                if (key == VK_TAB)
                    SetSelStart(Integer(Text().size()));
                else
                    SelectAll();
            }
            Invalidate();
            key = 0;
            return;
        }
        if (ListStyle())
            SelectCellItem();
        else
            SetText(grid->GetCurrentCellRaw());
        if (validatesTab) {
            if (FCoupling.GoTabs()) {
                FCoupling.TabLeave(shift);
                return;
            }
            PostMessageW(grid->Handle(), WM_KEYDOWN, VK_TAB, 0);
        }
    }
    if (ListStyle() || DroppedDown()) {
        const bool directClose = grid->MouseActions()->DirectComboClose;
        grid->MouseActions()->DirectComboClose = false;
        grid->CommitEdit();
        grid->MouseActions()->DirectComboClose = directClose;
        if (key == VK_LEFT || key == VK_RIGHT) grid->EditorKeyDown(key, shift);
        if (KeyIn(key, {VK_PRIOR, VK_NEXT, VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN})) key = 0;
    } else if (key == VK_END) {
        TLSGComboBox::KeyDown(key, shift);
        return;
    }
    grid->EditorNavigationKey(key, shift);
    FCoupling.ReopenAfterAdvance();
    key = 0;
    TLSGComboBox::KeyDown(key, shift);
}

void TGridCombo::KeyPress(char& key) {
    TLxStringGrid* grid = Grid();
    if (grid->OnKeyPress) grid->OnKeyPress(this, key);
    if (key == '\x1b') key = 0;
    if (key == '\r' && OnReturnKey) OnReturnKey(this);
    if (key == '\r' || key == '\t') key = 0;
    const Integer before = ItemIndex();
    TLSGComboBox::KeyPress(key);
    if (ItemIndex() != before) ReportItem();
}

void TGridCombo::KeyUp(Word& key, TShiftState shift) {
    if (key != VK_RETURN) TLSGComboBox::KeyUp(key, shift);
    LookupComplete();
}

void TGridCombo::ReportItem() {
    const Integer index = ItemIndex();
    FireComboEvents(Grid(), index, Text(), index >= 0 ? Items()->Objects(index) : nullptr);
}

void TGridCombo::LookupComplete() {
    TLxStringGrid* grid = Grid();
    if (!LookupActive || !grid->Lookup() || ListStyle() || !HandleAllocated()) return;
    const String text = Text();
    const String typed = text.substr(0, std::min<size_t>(SelStart(), text.size()));
    const bool exact = grid->LookupCaseSensitive();
    auto complete = [&](TStrings* items, bool select) {
        const Integer found = FindPrefix(typed, items->Count(), [&](Integer i) { return items->Strings(i); }, exact,
                                         [](const String& s) { return AnsiUpperCase(s); });
        if (found < 0) return false;
        const String rest = items->Strings(found).substr(typed.size(), 255);
        if (select) SetItemIndex(found);
        SetText(typed + rest);
        SendMessageW(Handle(), CB_SETEDITSEL, 0, MAKELPARAM(typed.size(), typed.size() + rest.size()));
        return true;
    };
    if (!complete(Items(), true)) complete(grid->LookupItems(), false);
}

void TGridCombo::DoEnter() {
    TLSGComboBox::DoEnter();
    if (Style() == csDropDown && !Grid()->Navigation()->EditSelectAll) SetSelStart(Integer(Text().size()));
    FCoupling.TakeCaretRequest(this, EditHandle());
}

void TGridCombo::DoExit() {
    const String text = Text();
    if (Grid()->LookupHistory() && !text.empty() && Items()->IndexOf(text) < 0) Items()->Add(text);
    Grid()->CommitEdit();
    TLSGComboBox::DoExit();
}

void TGridCombo::Change() {
    TLSGComboBox::Change();
    TLxStringGrid* grid = Grid();
    grid->EditorCanModify();
    if (grid->OnEditChange) grid->OnEditChange(grid, grid->CurrentCol(), grid->CurrentRow(), Text());
}

void TGridCombo::WndProc(TMessage& message) {
    if (message.Msg == WM_MOUSEWHEEL) {
        if (WheelStep(this, message, Items()->Count())) {
            TLxStringGrid* grid = Grid();
            if (grid->OnEditChange) grid->OnEditChange(grid, grid->RealCurrentCol(), grid->CurrentRow(), Text());
            ReportItem();
        }
        message.Result = 0;
        return;
    }
    TLSGComboBox::WndProc(message);
    if (message.Msg == CM_WANTSPECIALKEY) FCoupling.ClaimKeys(message, true, TGridEditorCoupling::tcGrid);
}

// ---------------------------------------------------------------- TGridUniCombo

HX_CLASS_IMPL(TGridUniCombo)

TGridUniCombo::TGridUniCombo(TComponent* owner) : TLSGUniComboBox(owner), FCoupling(owner) { SetButtonWidth(16); }

TControl* TGridUniCombo::Show(TLxStringGrid* grid, TEditorType type, Integer realCol, Integer row,
                              const RECT& cell, TColor color, TFont* font) {
    WideString text = grid->GetCellWideText(realCol, row);
    if (grid->OnGetEditWideText) grid->OnGetEditWideText(grid, realCol, row, text);
    // Changing the style makes the window again: the items are kept aside and put back.
    std::vector<std::pair<WideString, TObject*>> kept;
    for (Integer i = 0; i < Items()->GetCount(); ++i) kept.emplace_back(Items()->Get(i), Items()->GetObject(i));
    SetBounds(cell.left, cell.top, 0, 0);
    SetStyle(type == edUniComboList ? csDropDownList : csDropDown);
    Items()->Clear();
    for (const auto& [itemText, object] : kept) Items()->AddObject(itemText, object);
    if (font) SetFont(font);
    PlaceCombo(this, grid, cell, color);
    if (type == edUniComboList)
        SetItemIndex(Items()->IndexOf(text));
    else
        SetText(text);
    if (ItemIndex() < 0 && type == edUniComboList && Items()->GetCount() > 0) SetItemIndex(0);
    TGridEditorCoupling::FocusControl(this);
    DropWhenAsked(this, grid);
    if (DropWidth() > 0 && HandleAllocated()) SendMessageW(Handle(), CB_SETDROPPEDWIDTH, WPARAM(DropWidth()), 0);
    FCoupling.NoteShown(EncodeWideCellText(Text()), String());
    return this;
}

void TGridUniCombo::ShowValue(TLxStringGrid*, TEditorType, const String& value) {
    const WideString text = DecodeWideCellText(value);
    if (Style() == csDropDownList)
        SetItemIndex(Items()->IndexOf(text));
    else
        SetText(text);
    Invalidate();
}

void TGridUniCombo::Hide(TLxStringGrid* grid, TEditorType, Integer realCol, Integer row) {
    const WideString text = Text();
    if (FCoupling.Changed(EncodeWideCellText(text))) {
        if (grid->OnSetEditWideText) grid->OnSetEditWideText(grid, realCol, row, text);
        grid->HandEditedWideValue(text);
    }
    SetEnabled(false);
    TControl::Hide();
}

void TGridUniCombo::KeyDown(Word& key, TShiftState shift) {
    LookupActive = key != VK_BACK && key != VK_DELETE;
    const bool listStyle = Style() == csDropDownList || DroppedDown();
    const bool routed = listStyle ? KeyIn(key, {VK_TAB, VK_RETURN, VK_ESCAPE, VK_LEFT, VK_RIGHT})
                                  : KeyIn(key, {VK_TAB, VK_RETURN, VK_ESCAPE, VK_PRIOR, VK_NEXT, VK_END, VK_UP, VK_DOWN});
    if (!routed || ((shift & ShiftBit(ssAlt)) && key == VK_DOWN)) {
        TLSGUniComboBox::KeyDown(key, shift);
        return;
    }
    TLxStringGrid* grid = Grid();
    // Escape gives the edit up: the combo shows again what it opened with, so nothing is written back (the
    // cell's text re-read and the item cleared after it emptied the edit, which was written as an empty text).
    if (key == VK_ESCAPE) ShowValue(grid, edUniComboEdit, FCoupling.Shown());
    grid->EditorNavigationKey(key, shift);
    key = 0;
    TLSGUniComboBox::KeyDown(key, shift);
}

void TGridUniCombo::KeyPress(char& key) {
    if (key == '\r' && OnReturnKey) OnReturnKey(this);
    if (key == '\r' || key == '\t') key = 0;
    const Integer before = ItemIndex();
    TLSGUniComboBox::KeyPress(key);
    if (ItemIndex() != before) ReportItem();
}

void TGridUniCombo::KeyUp(Word& key, TShiftState shift) {
    if (key != VK_RETURN) TLSGUniComboBox::KeyUp(key, shift);
    LookupComplete();
}

void TGridUniCombo::ReportItem() {
    const Integer index = ItemIndex();
    FireComboEvents(Grid(), index, AnsiItems()->Count() > index && index >= 0 ? AnsiItems()->Strings(index) : String(),
                    index >= 0 ? Items()->GetObject(index) : nullptr);
}

void TGridUniCombo::LookupComplete() {
    TLxStringGrid* grid = Grid();
    if (!LookupActive || !grid->Lookup() || Style() == csDropDownList || !EditHandle()) return;
    const WideString text = Text();
    DWORD selStart = 0;
    SendMessageW(EditHandle(), EM_GETSEL, WPARAM(&selStart), 0);
    const WideString typed = text.substr(0, std::min<size_t>(selStart, text.size()));
    const Integer found = FindPrefix(typed, Items()->GetCount(), [&](Integer i) { return Items()->Get(i); },
                                     grid->LookupCaseSensitive(), WideUpper);
    if (found < 0) return;
    const WideString rest = Items()->Get(found).substr(typed.size(), 255);
    SetItemIndex(found);
    SetText(typed + rest);
    SendMessageW(Handle(), CB_SETEDITSEL, 0, MAKELPARAM(typed.size(), typed.size() + rest.size()));
}

void TGridUniCombo::DoEnter() {
    TLSGUniComboBox::DoEnter();
    FCoupling.TakeCaretRequest(this, EditHandle());
}

void TGridUniCombo::DoExit() {
    TLxStringGrid* grid = Grid();
    const WideString text = Text();
    if (grid->LookupHistory() && !text.empty() && Items()->IndexOf(text) < 0) Items()->Add(text);
    grid->CommitEdit();
    if (Style() == csDropDown && !grid->EditState().EditorShown) SetText(u" ");  // a refused value stays
    TLSGUniComboBox::DoExit();
}

void TGridUniCombo::WndProc(TMessage& message) {
    if (message.Msg == WM_MOUSEWHEEL) {
        if (WheelStep(this, message, Items()->GetCount())) {
            TLxStringGrid* grid = Grid();
            if (grid->OnEditChange)
                grid->OnEditChange(grid, grid->RealCurrentCol(), grid->CurrentRow(), AnsiItems()->Strings(ItemIndex()));
            ReportItem();
        }
        message.Result = 0;
        return;
    }
    if (message.Msg == CN_COMMAND && HIWORD(message.WParam) == CBN_SELCHANGE) ReportItem();
    TLSGUniComboBox::WndProc(message);
    if (message.Msg == CM_WANTSPECIALKEY) FCoupling.ClaimKeys(message, true, TGridEditorCoupling::tcGoTabs);
}
