// DBGridInplaceEdit.cpp - the grid's cell editor: edit styles, loading per cell, buttons and geometry,
// typing into lookup and key-list cells, the drop-down lists and their closing rules, the MRU list.
#include "dbgrid/editors/DBGridInplaceEdit.h"

#include <algorithm>
#include <utility>

#include "dbgrid/editors/DBComboBoxGx.h"
#include "dbgrid/editors/DBEditGx.h"
#include "dbgrid/editors/DBLookupGridsGx.h"
#include "dbgrid/grid/DBGridGx.h"
#include "dbgrid/tools/ButtonFacesGx.h"
#include "dbgrid/tools/DbUtilsGx.h"
#include "dbgrid/tools/GridValues.h"
#include "platform/data/Fields.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/DateTimeText.h"
#include "platform/rtl/FloatText.h"
#include "platform/rtl/MaskText.h"
#include "platform/rtl/MathUtils.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Clipbrd.h"
#include "platform/ui/ControlCanvas.h"
#include "platform/ui/Services.h"
#include "platform/ui/WinText.h"

HX_COMPONENT_IMPL(TDBGridInplaceEdit)

namespace {

// The calendar takes dates with or without a time, not times alone.
bool IsDateField(const TField* field) { return IsDateFieldTypeGx(field->DataType()) && field->DataType() != Db::ftTime; }

// The data set's fields of a ";"-separated list; empty when a name is unknown.
std::vector<TField*> FieldsOf(TDataSet* dataSet, const String& names) {
    try {
        return dataSet->GetFieldList(names);
    } catch (const Exception&) {
        return {};
    }
}

bool LookupKeysModifiable(TField* field) {
    const std::vector<TField*> keys = FieldsOf(field->DataSet(), field->KeyFields());
    return !keys.empty() && AllFieldsEditable(keys);
}

bool IsListMessage(UINT message) { return message == WM_KEYDOWN || message == WM_CHAR || message == WM_SYSKEYDOWN; }

TDBGridEditStyleGx StyleOf(TCustomDBGridGx* grid, const TColumnGx* column, bool allowDesign) {
    switch (column->ButtonStyle()) {
        case cbsEllipsis:
            return esEllipsisGx;
        case cbsUpDown:
            return esUpDownGx;
        case cbsDropDown:
            return esDropDownGx;
        case cbsNone:
            return esSimpleGx;
        default:
            break;
    }
    TField* field = column->BoundField();
    if (field && field->Lookup()) {
        const std::vector<TField*> keys = FieldsOf(field->DataSet(), field->KeyFields());
        const bool keysEditable = !keys.empty() && (AllFieldsEditable(keys) || (allowDesign && grid->InState(csDesigning)));
        const bool readOnlyAssigned = column->Assigned(cvReadOnly) && column->ReadOnly();
        const bool linkEditable = !grid->ReadOnly() && grid->DataLink()->Active() && !grid->DataLink()->ReadOnly();
        return keysEditable && !readOnlyAssigned && linkEditable ? esDataListGx : esSimpleGx;
    }
    if (column->HasPickList() && !column->ReadOnly()) return esPickListGx;
    if (field && IsDateField(field) && !column->ReadOnly()) return esDateGx;
    return esSimpleGx;
}

}  // namespace

TDBGridInplaceEdit::TDBGridInplaceEdit(TComponent* owner)
    : TInplaceEdit(owner),
      FLookupSource(std::make_unique<TDataSource>(nullptr)),
      FMainButton(std::make_unique<TEditButtonGx>(static_cast<TWinControl*>(this))) {}

TDBGridInplaceEdit::~TDBGridInplaceEdit() {
    Destroying();
    // The column's lookup list outlives the editor: it closes with it.
    CloseListsUnchosen(nullptr);
    if (FDataList) {
        FDataList->RemoveFreeNotification(this);
        FDataList->CloseUpHook = {};
    }
}

TDBGridEditStyleGx TDBGridInplaceEdit::EditStyleForColumn(TCustomDBGridGx* grid, const TColumnGx* column) {
    return StyleOf(grid, column, true);
}

TShiftState TDBGridInplaceEdit::ShiftStateNow() {
    TShiftState shift = 0;
    if (GetKeyState(VK_SHIFT) < 0) shift |= ShiftBit(ssShift);
    if (GetKeyState(VK_CONTROL) < 0) shift |= ShiftBit(ssCtrl);
    if (GetKeyState(VK_MENU) < 0) shift |= ShiftBit(ssAlt);
    return shift;
}

TCustomDBGridGx* TDBGridInplaceEdit::DBGrid() const { return static_cast<TCustomDBGridGx*>(Grid()); }

TColumnGx* TDBGridInplaceEdit::Column() const { return DBGrid() ? DBGrid()->CurrentColumn() : nullptr; }

bool TDBGridInplaceEdit::NumericField() const {
    TColumnGx* column = Column();
    TField* field = column ? column->BoundField() : nullptr;
    if (!field) return false;
    const TFieldType type = field->DataType();
    return IsNumericFieldTypeGx(type) || type == ftLargeint || type == ftAutoInc;
}

// ---- style and contents

void TDBGridInplaceEdit::SetEditStyle(TDBGridEditStyleGx value) {
    FEditStyle = value;
    TColumnGx* column = Column();
    FActiveList = nullptr;
    switch (value) {
        case esPickListGx:
            if (!FPickList) {
                FPickList = std::make_unique<TPopupListboxGx>(nullptr);
                FPickList->SetVisible(false);
                FPickList->OnMouseUp = TMouseEvent::Of<&TDBGridInplaceEdit::PickListMouseUp>(this);
            }
            FPickList->SetPopupImages(column ? column->ImageList() : nullptr);
            FPickList->SetItemHeight(TPopupListboxGx::FontLineHeightOf(this));
            FActiveList = FPickList.get();
            break;
        case esDataListGx: {
            TPopupDataGridGx* list = column ? column->DropDownGrid() : nullptr;
            if (list != FDataList) {
                if (FDataList) FDataList->RemoveFreeNotification(this);
                FDataList = list;
                if (list) {
                    list->SetVisible(false);
                    list->SetParentCtl3D(false);
                    list->SetCtl3D(true);
                    list->CloseUpHook = TCloseUpEventGx::Of<&TDBGridInplaceEdit::DataListCloseUp>(this);
                    list->FreeNotification(this);
                }
            }
            FActiveList = FDataList;
            break;
        }
        case esDateGx:
            if (!FCalendar) FCalendar = std::make_unique<TPopupMonthCalendarGx>(this);
            FActiveList = FCalendar.get();
            break;
        case esDropDownGx:
            if (NumericField()) {
                if (!FCalculator) FCalculator = std::make_unique<TPopupCalculatorGx>(this);
                if (HandleAllocated()) FCalculator->HandleNeeded();
                FActiveList = FCalculator.get();
            }
            break;
        default:
            break;
    }
    if (column) SetReadOnly(column->ReadOnly());
    Invalidate();
}

void TDBGridInplaceEdit::Notification(TComponent* component, TOperation operation) {
    TInplaceEdit::Notification(component, operation);
    if (operation == opRemove && component == FDataList) ForgetDataList();
}

bool TDBGridInplaceEdit::DataListActive() const { return FDataList && FActiveList == FDataList; }

void TDBGridInplaceEdit::ForgetDataList() {
    const bool shown = FListVisible && DataListActive();
    if (FActiveList == FDataList) FActiveList = nullptr;
    FDataList = nullptr;
    FEditStyle = esSimpleGx;
    if (shown) HideActiveList();
}

void TDBGridInplaceEdit::UpdateContents() {
    TCustomDBGridGx* grid = DBGrid();
    TColumnGx* column = Column();
    if (!column) return TInplaceEdit::UpdateContents();
    // Text the user typed is read from this editor before anything below changes it.
    const bool typed = grid->HoldsTypedText();
    const String typedText = typed ? grid->EditorText() : String();
    EndPreview();
    SetEditStyle(StyleOf(grid, column, false));
    Font()->Assign(column->Font());
    TColCellParamsGx* params = grid->CellParams();
    column->PrepareCellParams(params);
    params->Background = column->Color();
    params->Font()->Assign(Font());
    params->State = Bit(gdFocused);
    params->Text = typed ? typedText : grid->GetEditText(grid->Col(), grid->Row());
    const bool ruleReadOnly = !column->IsEditable(false);
    params->ReadOnly = ruleReadOnly;
    TColor background = params->Background;
    grid->GetCellParams(column, params->Font(), background, params->State);
    params->Background = background;
    column->FireGetCellParams(true, params);
    SetColor(params->Background);
    FImageIndex = params->ImageIndex;
    FOwnReadOnly = params->ReadOnly != ruleReadOnly;
    if (FOwnReadOnly) SetReadOnly(params->ReadOnly);
    const bool wordWrap = column->WordWrap() && grid->WordWrapRows();
    if (wordWrap != FWordWrap) {
        FWordWrap = wordWrap;
        if (HandleAllocated()) RecreateWnd();
    }
    SetText("");
    SetEditMask(grid->GetEditMask(grid->Col(), grid->Row()));
    // Text the user typed comes back as typed, whatever the cell's parameters make of a field's text.
    const String text = typed ? typedText : params->Text;
    FitWrapTo(text);
    SetText(text);
    SetMaxLength(grid->GetEditLimit());
    FMRUList = column->MRUList();
}

// ---- geometry and buttons

void TDBGridInplaceEdit::CreateParams(TCreateParams& params) {
    TInplaceEdit::CreateParams(params);
    if (FWordWrap && WrapAllowed()) params.Style = (params.Style | ES_MULTILINE) & ~ES_AUTOHSCROLL;
}

void TDBGridInplaceEdit::CreateWnd() {
    TInplaceEdit::CreateWnd();
    TCustomDBGridGx* grid = DBGrid();
    FButtonsWidth = grid && grid->Flat() ? FlatButtonWidth() + 1 : GetSystemMetrics(SM_CXVSCROLL);
    if (FCalculator && FActiveList == FCalculator.get()) FCalculator->HandleNeeded();
}

std::vector<TEditButtonGx*> TDBGridInplaceEdit::ButtonDescriptions() const {
    std::vector<TEditButtonGx*> buttons{FMainButton.get()};
    if (TColumnGx* column = Column())
        for (Integer i = 0; i < column->EditButtons()->Count(); ++i) buttons.push_back(column->EditButtons()->ButtonAt(i));
    return buttons;
}

void TDBGridInplaceEdit::RebuildButtonControls() {
    TCustomDBGridGx* grid = DBGrid();
    TColumnGx* column = Column();
    const bool flat = grid && grid->Flat();
    FMainButton->SetVisible(FEditStyle != esSimpleGx);
    FMainButton->SetStyle(FEditStyle == esEllipsisGx   ? ebsEllipsisGx
                          : FEditStyle == esUpDownGx ? ebsUpDownGx
                                                     : ebsDropDownGx);
    FButtons.Rebuild(ButtonDescriptions(), flat,
                     TButtonStripHandlersGx::Of<&TDBGridInplaceEdit::EditButtonPressed, &TDBGridInplaceEdit::EditButtonClicked,
                                                &TDBGridInplaceEdit::EditButtonMouseMoved,
                                                &TDBGridInplaceEdit::EditButtonReleased>(this));
    const bool rightToLeft = column && column->ReadsRightToLeft();
    FButtonsWidth = FButtons.Place(ClientWidth(), ClientHeight(), rightToLeft);
    FButtons.Refresh(true, true, clBtnFace);
}

RECT TDBGridInplaceEdit::ComputeEditRect() {
    TCustomDBGridGx* grid = DBGrid();
    TColumnGx* column = Column();
    const bool flat = grid && grid->Flat();
    RECT rect = flat ? RECT{2, 1, Width() - 2, Height() - 1} : RECT{2, 2, Width() - 2, Height()};
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, Font()->Handle());
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    if (rect.bottom - rect.top < metrics.tmHeight && rect.bottom < Height()) ++rect.bottom;
    const bool rightToLeft = column && column->ReadsRightToLeft();
    if (rightToLeft)
        rect.left += FButtonsWidth;
    else
        rect.right -= FButtonsWidth;
    if (column && column->ImageList() && column->ShowImageAndText()) {
        const Integer imageWidth = column->ImageList()->Width() + 5;
        if (rightToLeft)
            rect.right -= imageWidth;
        else
            rect.left += imageWidth;
    }
    rect.left += TreeIndent() > 0 ? TreeIndent() + 1 : 0;
    return rect;
}

Integer TDBGridInplaceEdit::TreeIndent() const {
    TCustomDBGridGx* grid = DBGrid();
    return grid && grid->IsTreeColumn(Column()) ? grid->TreeIndentWidth() : 0;
}

void TDBGridInplaceEdit::BoundsChanged() {
    if (HandleAllocated()) {
        MSG pending;
        PeekMessageW(&pending, Handle(), WM_MENUCLOSEDGX, WM_MENUCLOSEDGX, PM_REMOVE);
    }
    RebuildButtonControls();
    if (HandleAllocated()) {
        RECT rect = ComputeEditRect();
        Perform(EM_SETRECTNP, 0, reinterpret_cast<intptr_t>(&rect));
        Perform(EM_SCROLLCARET, 0, 0);
        if (Services().SystemFacts().FarEast) PlaceCompositionWindow(rect);
    }
    const Integer width = FButtonsWidth;
    FButtonHeight = Round(width * 3.0 / 2) < Height() ? width : Height();
}

// The input method composes where the text starts.
void TDBGridInplaceEdit::PlaceCompositionWindow(const RECT& editRect) {
    HIMC context = ImmGetContext(Handle());
    if (!context) return;
    COMPOSITIONFORM form{};
    form.dwStyle = CFS_POINT;
    form.ptCurrentPos = POINT{editRect.left, editRect.top};
    ImmSetCompositionWindow(context, &form);
    ImmReleaseContext(Handle(), context);
}

// ---- buttons

void TDBGridInplaceEdit::EditButtonPressed(TObject* sender, bool topButton, bool& autoRepeat, bool& handled) {
    if (CanFocus() && !Focused()) SetFocus();
    handled = false;
    const Integer index = FButtons.IndexOf(sender);
    TColumnGx* column = Column();
    if (index < 0 || !column) return;
    if (TEditButtonStripGx::TakeMenuClosed(this, index)) return;
    if (index == 0) {
        if (column->OnEditButtonDown) column->OnEditButtonDown(column, topButton, autoRepeat, handled);
        if (!handled) MainButtonDown(topButton);
        return;
    }
    TEditButtonGx* button = column->EditButtons()->ButtonAt(index - 1);
    if (button->OnDown) button->OnDown(button, topButton, autoRepeat, handled);
    if (!handled && button->DropdownMenu())
        TEditButtonStripGx::ShowDropdownMenu(this, FButtons.Control(index), button->DropdownMenu());
}

void TDBGridInplaceEdit::EditButtonClicked(TObject* sender) {
    const Integer index = FButtons.IndexOf(sender);
    TColumnGx* column = Column();
    bool handled = false;
    if (index == 0 && (FEditStyle == esEllipsisGx || FEditStyle == esDropDownGx)) DBGrid()->EditButtonClick();
    if (index == 0 && column && column->OnEditButtonClick) column->OnEditButtonClick(column, handled);
    if (index > 0 && column) {
        TEditButtonGx* button = column->EditButtons()->ButtonAt(index - 1);
        if (button->OnClick) button->OnClick(button, handled);
    }
    if (!handled && FDroppedDown && !FNoClickCloseUp && index == 0) CloseList(false);
    FNoClickCloseUp = false;
}

void TDBGridInplaceEdit::EditButtonReleased(TObject* sender, TMouseButton, TShiftState, Integer x, Integer y) {
    const RECT client = static_cast<TControl*>(sender)->ClientRect();
    if (!PtInRect(&client, POINT{x, y})) FNoClickCloseUp = false;
}

// A press on the main button can be dragged into the open list.
void TDBGridInplaceEdit::EditButtonMouseMoved(TObject* sender, TShiftState, Integer x, Integer y) {
    if (!FListVisible || !FActiveList || FButtons.IndexOf(sender) != 0) return;
    auto* control = static_cast<TControl*>(sender);
    if (!control->MouseCapture()) return;
    const POINT inList = FActiveList->ScreenToClient(control->ClientToScreen(POINT{x, y}));
    RECT target = FActiveList->ClientRect();
    if (FActiveList == FDataList) target = FDataList->DataRowsRect();
    if (!PtInRect(&target, inList)) return;
    control->SetMouseCapture(false);
    FActiveList->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(inList.x, inList.y));
}

void TDBGridInplaceEdit::MainButtonDown(bool topHalf) {
    if (FEditStyle == esUpDownGx) return StepCellValue(topHalf);
    if (FDroppedDown) return;
    OpenList();
    FNoClickCloseUp = true;
}

void TDBGridInplaceEdit::StepCellValue(bool topHalf) {
    TColumnGx* column = Column();
    if (!column) return;
    // A typed value is written (or refused) before the step starts from it.
    DBGrid()->WriteTypedTextOf(column);
    if (!column->IsEditable(true)) return;
    Extended step = column->Increment();
    if (column->CellKind() != cckText) topHalf = !topHalf;
    column->StepValue(topHalf ? step : -step);
}

// ---- images and painting

void TDBGridInplaceEdit::RefreshImageIndex() {
    TColumnGx* column = Column();
    if (!column || !column->ImageList()) return;
    TField* field = column->BoundField();
    Integer index = FImageIndex;
    if (!column->HasPickList() && field) {
        if (IsNumericFieldTypeGx(field->DataType())) index = field->IsNull() ? -1 : field->AsInteger();
    } else if (column->HasPickList()) {
        index = column->PickList()->IndexOf(Text());
    }
    if (index == -1) index = column->NotInKeyListIndex();
    if (index == FImageIndex) return;
    FImageIndex = index;
    Invalidate();
}

void TDBGridInplaceEdit::PaintRequiredMark(TCanvas* canvas) {
    TCustomDBGridGx* grid = DBGrid();
    TColumnGx* column = Column();
    TField* field = column ? column->BoundField() : nullptr;
    if (!field || !column->HighlightRequired() || !grid->DataLink()->Active()) return;
    const TDataSetState state = grid->DataLink()->DataSet()->State();
    bool due = (state == dsEdit || state == dsInsert) && field->Required() && field->IsNull();
    if (column->OnCheckDrawRequiredState) column->OnCheckDrawRequiredState(this, Text(), due);
    if (!due) return;
    const RECT edit = ComputeEditRect();
    PaintRequiredMarkLine(canvas, edit.left + 2, edit.right - 3, ClientHeight());
}

void TDBGridInplaceEdit::PaintExtras() {
    TColumnGx* column = Column();
    if (!HandleAllocated() || !column) return;
    TControlCanvas canvas(this);
    HDC dc = GetDC(Handle());
    canvas.SetHandle(dc);
    const Integer indent = TreeIndent();
    if (indent > 0) DBGrid()->DrawTreeArea(&canvas, RECT{0, 0, indent, Height()}, Color());
    PaintRequiredMark(&canvas);
    if (column->ImageList() && column->ShowImageAndText() && FImageIndex >= 0 && IsWindowVisible(Handle())) {
        const RECT area{indent + 2, 0, indent + 2 + column->ImageList()->Width(), Height()};
        DrawImageInRect(dc, area, column->ImageList(), false, FImageIndex);
    }
    canvas.SetHandle(nullptr);
    ReleaseDC(Handle(), dc);
}

// ---- keys

void TDBGridInplaceEdit::PreviewListEntry(const String& entry) {
    if (!FPreviewing) FTextBeforePreview = Text();
    FPreviewing = true;
    SetText(entry);
    SelectAll();
}

String TDBGridInplaceEdit::CellValue() { return FPreviewing ? FTextBeforePreview : TInplaceEdit::CellValue(); }

void TDBGridInplaceEdit::ShowListText(const String& text, Integer selectFrom) {
    SetText(text);
    SetSelStart(selectFrom);
    SetSelLength(std::max(0, Integer(text.size()) - selectFrom));
}

void TDBGridInplaceEdit::RefindListText() {
    TCustomDBGridGx* grid = DBGrid();
    TColumnGx* column = Column();
    if (!column || !column->IsEditable(false)) return;
    EndPreview();
    TField* field = column->BoundField();
    if (FEditStyle == esDataListGx && field && column->LookupDataSet()) {
        TDataSet* list = column->LookupDataSet();
        Variant key = Null;
        if (list->Locate(field->LookupResultField(), Variant(Text()), Bit(loCaseInsensitive)))
            key = list->FieldValues(field->LookupKeyFields());
        grid->SetEditorKeyValue(key);
        if (FDataList) FDataList->AssignKeyValue(key);
    } else if (FPickList) {
        FPickList->SetItemIndex(LocateInStrings(FPickList->Items(), FPickList->Items()->Count(), Text(), false));
    }
}

void TDBGridInplaceEdit::KeyDown(Word& key, TShiftState shift) {
    TCustomDBGridGx* grid = DBGrid();
    TColumnGx* column = Column();
    const TShiftState modifiers = shift & (ShiftBit(ssShift) | ShiftBit(ssCtrl) | ShiftBit(ssAlt));
    const bool ctrlOnly = modifiers == ShiftBit(ssCtrl);
    if ((FEditStyle == esEllipsisGx || FEditStyle == esDropDownGx) && key == VK_RETURN && ctrlOnly) {
        MSG pending;
        PeekMessageW(&pending, Handle(), WM_CHAR, WM_CHAR, PM_REMOVE);
        grid->EditButtonClick();
        key = 0;
        return;
    }
    const bool listCell = column && (column->CellKind() == cckLookup || column->CellKind() == cckKeyPickList);
    if (listCell && key == VK_DELETE && modifiers == 0) {
        const Integer length = Integer(Text().size());
        if (SelStart() == 0 && SelLength() == length && column->IsEditable(true)) {
            TField* field = column->BoundField();
            if (FEditStyle == esDataListGx && field && LookupKeysModifiable(field)) {
                grid->DataLink()->DataSet()->Edit();
                grid->DataLink()->MarkModified();
                grid->SetEditorKeyValue(Null);
                SetText("");
                EndPreview();
                if (FDataList) FDataList->AssignKeyValue(Null);
            } else if (FEditStyle == esPickListGx || column->CellKind() == cckKeyPickList) {
                SetText("");
                EndPreview();
            }
        } else if (column->OnNotInList && column->IsEditable(true)) {
            const Integer caret = SelStart();
            const String text = Text();
            SetText(text.substr(0, caret) + text.substr(std::min<size_t>(text.size(), caret + SelLength())));
            SetSelStart(caret);
            RefindListText();
        }
        key = 0;
        return;
    }
    if (listCell && key == VK_BACK) {
        if (column->OnNotInList && column->IsEditable(true)) {
            grid->DataLink()->DataSet()->Edit();
            Integer caret = SelStart();
            String text = Text();
            text.erase(caret, SelLength());
            if (caret > 0) text.erase(--caret, 1);
            SetText(text);
            SetSelStart(caret);
            RefindListText();
        } else {
            SetSelStart(std::max(0, SelStart() - 1));
            SetSelLength(0);
        }
        key = 0;
        return;
    }
    if (FWordWrap && (key == VK_UP || key == VK_DOWN) && grid->HasOption(gxAlwaysShowEditor)) {
        const Integer line = Integer(Perform(EM_LINEFROMCHAR, WPARAM(-1), 0));
        const Integer lines = Integer(Perform(EM_GETLINECOUNT, 0, 0));
        const bool whole = SelStart() == 0 && SelLength() == Integer(Text().size());
        const bool toGrid = whole || (key == VK_UP && line == 0) || (key == VK_DOWN && line >= lines - 1);
        if (!toGrid) return TCustomMaskEdit::KeyDown(key, shift);
    }
    const TShortCut pressed = ::ShortCut(key, shift);
    if ((key == VK_RETURN && grid->HasOptionEx(gxxEnterMovesNext)) || pressed == GridShortcuts().CopyFromAbove) {
        grid->KeyDown(key, shift);
        key = 0;
        return;
    }
    if (pressed == GridShortcuts().IncSearch && grid->HasOptionEx(gxxIncSearch)) {
        const bool findInstead = grid->IncSearchActive() && grid->HasOptionEx(gxxFindDialog) &&
                                 GridShortcuts().FindDialog == GridShortcuts().IncSearch;
        if (findInstead) {
            grid->StopIncSearch();
            if (ShowFindDialogHookGx) ShowFindDialogHookGx(grid, SelText(), true);
        } else {
            grid->IncrementalSearch("", -1, 0);
        }
        key = 0;
        return;
    }
    if (pressed == GridShortcuts().FindDialog && grid->HasOptionEx(gxxFindDialog)) {
        if (ShowFindDialogHookGx) ShowFindDialogHookGx(grid, SelText(), true);
        key = 0;
        return;
    }
    if (column && FEditStyle == esDataListGx && column->DropDownSpecRow()->Visible() &&
        pressed == column->DropDownSpecRow()->ShortCut()) {
        if (column->IsEditable(true)) {
            TSpecRowGx* spec = column->DropDownSpecRow();
            SetText(spec->CellTextOf(0));
            EndPreview();
            grid->SetEditorKeyValue(spec->Value());
            if (FDataList) FDataList->AssignKeyValue(spec->Value());
            SelectAll();
        }
        key = 0;
        return;
    }
    // The main button has no shortcut here: its description carries none.
    const Integer button = TEditButtonStripGx::IndexOfShortCut(ButtonDescriptions(), pressed);
    if (button > 0 && button < FButtons.Count()) {
        bool autoRepeat = false, handled = false;
        EditButtonPressed(FButtons.Control(button), false, autoRepeat, handled);
        EditButtonClicked(FButtons.Control(button));
        key = 0;
        return;
    }
    TInplaceEdit::KeyDown(key, shift);
}

void TDBGridInplaceEdit::KeyUp(Word& key, TShiftState shift) {
    TInplaceEdit::KeyUp(key, shift);
    if (FEditStyle == esDataListGx && FListVisible && FDataList && key == VK_CONTROL)
        FDataList->Perform(WM_KEYUP, key, 0);
}

bool TDBGridInplaceEdit::ProcessTypedText(String& text) {
    TCustomDBGridGx* grid = DBGrid();
    TColumnGx* column = Column();
    if (text.empty() || !column) return false;
    const auto first = static_cast<Byte>(text[0]);
    if (first < 32 && first != 8) return false;
    const bool backspace = first == 8;
    const String search = Text().substr(0, SelStart()) + (backspace ? String() : text);
    TField* field = column->BoundField();
    if (FEditStyle == esDataListGx) {
        if (!grid->BeginFieldEdit() || !grid->CanEditRecords() || !column->LookupDataSet() || !field) return false;
        text.clear();
        if (backspace) return true;
        TDataSet* list = column->LookupDataSet();
        const bool found = list->Locate(field->LookupResultField(), Variant(search),
                                        Bit(loCaseInsensitive) | Bit(loPartialKey));
        if (!found && !column->OnNotInList) return true;
        grid->DataLink()->Edit();
        if (!grid->DataLink()->Editing()) return true;
        grid->DataLink()->MarkModified();
        Variant key = Null;
        if (found) {
            ShowListText(list->FieldByName(field->LookupResultField())->DisplayText(), Integer(search.size()));
            key = list->FieldValues(field->LookupKeyFields());
        } else {
            SetText(search);
            SetSelStart(Integer(search.size()));
        }
        grid->SetEditorKeyValue(key);
        EndPreview();
        if (FDataList) FDataList->AssignKeyValue(key);
        return true;
    }
    const bool keyList = column->CellKind() == cckKeyPickList;
    if (!(keyList || FEditStyle == esPickListGx) || !grid->BeginFieldEdit()) return false;
    if (backspace) {
        if (keyList) text.clear();
        return keyList;
    }
    TStrings* picks = column->PickList();
    const Integer found = LocateInStrings(picks, picks->Count(), search, true);
    if (found >= 0) {
        text.clear();
        grid->DataLink()->Edit();
        if (grid->DataLink()->Editing()) grid->DataLink()->MarkModified();
        ShowListText(picks->Strings(found), Integer(search.size()));
        EndPreview();
        if (FPickList) FPickList->SetItemIndex(found);
        return true;
    }
    if (keyList && column->OnNotInList) {
        grid->DataLink()->Edit();
        if (grid->DataLink()->Editing()) grid->DataLink()->MarkModified();
        SetText(search);
        SetSelStart(Integer(search.size()));
        grid->SetEditorKeyValue(Null);
        EndPreview();
        if (FPickList) FPickList->SetItemIndex(-1);
    }
    if (keyList) text.clear();
    return keyList;
}

void TDBGridInplaceEdit::KeyPress(char& key) {
    FCompleteKeyText = String(1, key);
    if (IsLeadByte(static_cast<Byte>(key)) && HandleAllocated()) {
        MSG next;
        if (PeekMessageW(&next, Handle(), WM_CHAR, WM_CHAR, PM_NOREMOVE)) FCompleteKeyText += char(next.wParam);
    }
    String typed = FCompleteKeyText;
    ProcessTypedText(typed);
    if (typed.empty()) {
        if (FCompleteKeyText.size() > 1) {
            MSG trail;
            PeekMessageW(&trail, Handle(), WM_CHAR, WM_CHAR, PM_REMOVE);
        }
        key = 0;
        return;
    }
    if (key == '\n' && !FWordWrap && ShiftStateNow() == ShiftBit(ssCtrl)) {
        key = 0;
        return;
    }
    const bool emptyBefore = Text().empty();
    TInplaceEdit::KeyPress(key);
    if (key == '\b' && emptyBefore && FMRUList && FMRUList->Active() && Showing() && !FDroppedDown) OpenMRUList();
}

// ---- paste

void TDBGridInplaceEdit::PasteIntoList() {
    TCustomDBGridGx* grid = DBGrid();
    TColumnGx* column = Column();
    if (!Clipboard()->HasFormat(CF_TEXT)) return;
    const String text = Text();
    const Integer start = SelStart();
    const String composed = text.substr(0, start) + Clipboard()->AsText() +
                            text.substr(std::min<size_t>(text.size(), start + SelLength()));
    TField* field = column->BoundField();
    String foundText;
    Variant key = Null;
    Integer pickIndex = -1;
    bool found = false;
    if (FEditStyle == esDataListGx) {
        TDataSet* list = column->LookupDataSet();
        if (!list || !field) return;
        found = list->Locate(field->LookupResultField(), Variant(composed), Bit(loCaseInsensitive) | Bit(loPartialKey));
        if (found) {
            foundText = list->FieldByName(field->LookupResultField())->DisplayText();
            key = list->FieldValues(field->LookupKeyFields());
        }
    } else {
        if (!grid->BeginFieldEdit()) return;
        pickIndex = LocateInStrings(column->PickList(), column->PickList()->Count(), composed, true);
        found = pickIndex >= 0;
        if (found) foundText = column->PickList()->Strings(pickIndex);
    }
    if (!found && !column->OnNotInList) return;
    grid->DataLink()->Edit();
    const bool editing = grid->DataLink()->Editing();
    if (editing) grid->DataLink()->MarkModified();
    if (FEditStyle == esDataListGx && !editing) return;
    const String shown = found ? foundText : composed;
    SetText(shown);
    SetSelStart(Integer(shown.size()));
    if (found) ShowListText(shown, Integer(composed.size()));
    if (FEditStyle == esDataListGx) grid->SetEditorKeyValue(key);
    EndPreview();
    if (FEditStyle == esDataListGx && FDataList) FDataList->AssignKeyValue(key);
    if (FEditStyle != esDataListGx && FPickList) FPickList->SetItemIndex(pickIndex);
}

// ---- the drop-down lists

void TDBGridInplaceEdit::OpenDataList(TColumnGx* column) {
    TCustomDBGridGx* grid = DBGrid();
    TDataSet* dataSet = column->LookupDataSet();
    TField* field = column->BoundField();
    TPopupDataGridGx* list = FDataList;
    list->SetColor(Color());
    list->Font()->Assign(Font());
    list->SpecRow()->Assign(column->DropDownSpecRow());
    const Integer rows = Integer(column->DropDownRows());
    const Integer count = dataSet->Active() ? dataSet->RecordCount() : 0;
    list->SetRowCount(count > 0 && count < rows ? count : rows);
    list->SetShowTitles(column->DropDownShowTitles());
    FLookupSource->SetDataSet(dataSet);
    list->SetKeyFieldNames(field ? field->LookupKeyFields() : String());
    list->SetListFieldIndex(0);
    list->SetListFieldNames(column->LookupDisplayFields());
    list->SetAutoFitColumns(false);
    list->MultiTitleAndRefit(column->DropDownBox()->UseMultiTitle());
    list->SetListSource(FLookupSource.get());
    Integer width = column->DropDownWidth();
    if (width == -1)
        width = list->ColumnsWidthSum() + (list->Width() - list->ClientWidth());
    else if (width <= 0)
        width = Width();
    list->SetBounds(list->Left(), list->Top(), std::max(width, Width()), list->Height());
    list->AssignKeyValue(grid->EditorKeyValue());
    FColumnsMoved = false;
    list->OnColumnMoved = TMovedEvent::Of<&TDBGridInplaceEdit::DataListColumnMoved>(this);
    list->SetAutoFitColumns(column->DropDownBox()->AutoFitColWidths());
}

void TDBGridInplaceEdit::OpenPickList(TColumnGx* column) {
    TPopupListboxGx* list = FPickList.get();
    list->SetColor(Color());
    list->Font()->Assign(Font());
    list->SetItemHeight(TPopupListboxGx::FontLineHeightOf(this));
    TStrings* items = list->Items();
    items->BeginUpdate();
    items->Clear();
    const Integer picks = column->PickList()->Count();
    const Integer shown = column->HasKeyList() ? std::min(picks, column->KeyList()->Count()) : picks;
    for (Integer i = 0; i < shown; ++i) items->AddObject(column->PickList()->Strings(i), column->PickList()->Objects(i));
    items->EndUpdate();
    const Integer itemHeight = list->ItemHeight();
    const Integer rows = Integer(column->DropDownRows());
    const Integer height = (items->Count() < rows ? items->Count() : rows) * itemHeight + 4;
    TField* field = column->BoundField();
    Integer selected = -1;
    if (field && !field->IsNull())
        selected = column->HasKeyList() ? column->PickList()->IndexOf(Text()) : items->IndexOf(Text());
    Integer widest = list->ClientWidth();
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, Font()->Handle());
    for (Integer i = 0; i < items->Count(); ++i) {
        const std::wstring text = ToWin(items->Strings(i));
        SIZE size{};
        GetTextExtentPoint32W(dc, text.c_str(), Integer(text.size()), &size);
        widest = std::max<Integer>(widest, size.cx);
    }
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    list->SetBounds(list->Left(), list->Top(), std::max<Integer>(Width(), widest + 4), height);
    list->SetItemIndex(selected);
}

void TDBGridInplaceEdit::OpenList() {
    if (FListVisible || !FActiveList) return;
    TColumnGx* column = Column();
    if (!column) return;
    FActiveList->SetBounds(FActiveList->Left(), FActiveList->Top(), Width(), FActiveList->Height());
    if (FActiveList == FDataList) {
        if (!column->LookupDataSet()) return;
        OpenDataList(column);
    } else if (FActiveList == FCalendar.get()) {
        FCalendar->SetColor(Color());
        FCalendar->Font()->Assign(Font());
        TDateTime date = Now();
        const String text = Text();
        if (!text.empty() && !TryStrToDateTime(text, date)) {
            TField* field = column->BoundField();
            date = field && !field->IsNull() && field->AsDateTime() != 0 ? field->AsDateTime() : Now();
        }
        // A date past an end of the calendar's range opens at that end.
        FCalendar->SetDate(FCalendar->Clamped(Trunc(double(date))));
        const SIZE size = FCalendar->PopupSize();
        FCalendar->SetBounds(FCalendar->Left(), FCalendar->Top(), size.cx, size.cy);
    } else if (FActiveList == FCalculator.get()) {
        const String text = Text();
        const double value = text.empty() ? 0.0 : StrToFloat(text);
        FCalculator->SetDropDownValue(value);
        FCalculator->SetDropDownFlat(DBGrid()->Flat());
        HideCaret(Handle());
        SetSelLength(0);
    } else if (FActiveList == FPickList.get()) {
        OpenPickList(column);
    }
    if (FMRUDropDown.IsOpen()) CloseMRUList(false);
    ShowDropDownAt(FActiveList, PlaceDropDownWindow(this, FActiveList, 0));
    if (FActiveList == FDataList) {
        FDataList->SetVisible(true);
        FDataList->SizeGrip()->ShowGrip(column->DropDownSizing());
        FDataList->SetRowCount(FDataList->RowCount());
        FDataList->SetSizeGripResized(false);
    } else if (FActiveList == FPickList.get()) {
        FPickList->SizeGrip()->ShowGrip(column->DropDownSizing());
        FPickList->SetResized(false);
    } else if (FActiveList == FCalculator.get()) {
        FCalculator->SetVisible(true);
    }
    FListVisible = true;
    OpenListTie(FActiveList->Handle());
    Invalidate();
    if (CanFocus() && !Focused()) SetFocus();
    if (FButtons.Main()) FButtons.Main()->HoldDown(true);
    FDroppedDown = true;
}

bool TDBGridInplaceEdit::Owns(TWinControl* list, HWND window) const {
    if (!list || !list->HandleAllocated() || !window) return false;
    return window == list->Handle() || IsChild(list->Handle(), window);
}

void TDBGridInplaceEdit::ReleaseListFocus() {
    if (Owns(FActiveList, GetFocus()) && CanFocus()) SetFocus();
}

void TDBGridInplaceEdit::CloseList(bool accept) {
    ReleaseListFocus();
    if (!FListVisible) return;
    if (FButtons.Main()) FButtons.Main()->HoldDown(false);
    if (FCloseListLock) return;
    if (GetCapture()) ReleaseCapture();
    const bool previewed = std::exchange(FPreviewing, false);
    TCustomDBGridGx* grid = DBGrid();
    TColumnGx* column = Column();
    Variant value = Null;
    if (DataListActive()) {
        value = FDataList->KeyValue();
        if (FDataList->SizeGripResized() && column) {
            column->SetDropDownRows(Cardinal(FDataList->RowCount()));
            column->SetDropDownWidth(FDataList->Width());
        }
        if (FColumnsMoved && column) column->DropDownSpecRow()->SetCellsText(FDataList->SpecRow()->CellsText());
    } else if (FActiveList == FPickList.get()) {
        const Integer index = FPickList->ItemIndex();
        if (index >= 0 && column) {
            value = column->HasKeyList() && index < column->KeyList()->Count() ? Variant(column->KeyList()->Strings(index))
                                                                               : Variant(FPickList->Items()->Strings(index));
        }
        if (FPickList->Resized() && column) {
            column->SetDropDownRows(Cardinal(FPickList->ClientHeight() / std::max(1, FPickList->ItemHeight())));
            column->SetDropDownWidth(FPickList->Width());
        }
    }
    HideActiveList();
    if (!accept) {
        if (previewed) SetText(FTextBeforePreview);
        return;
    }
    if (!column) return;
    if (DataListActive()) {
        AcceptDataList(value);
    } else if (FActiveList == FCalendar.get()) {
        if (column->IsEditable(true) && grid->BeginFieldEdit()) {
            grid->DataLink()->DataSet()->Edit();
            const TDateTime date = FCalendar->Date();
            column->WriteCellValue(DateToStr(date), Variant::FromDate(date), false);
        }
    } else if (FActiveList == FCalculator.get()) {
        if (column->IsEditable(true) && grid->BeginFieldEdit()) {
            const Variant number = FCalculator->DropDownValue();
            switch (VarType(number)) {
                case varSmallint:
                case varInteger:
                case varSingle:
                case varDouble:
                case varCurrency:
                    SetText(VarToStr(number));
                    SelectAll();
                    break;
                default:
                    break;
            }
        }
    } else {
        AcceptPlainValue(value);
    }
}

void TDBGridInplaceEdit::HideActiveList() {
    if (FButtons.Main()) FButtons.Main()->HoldDown(false);
    if (FActiveList) HideDropDown(FActiveList);
    FDroppedDown = false;
    FListVisible = false;
    if (!FMRUDropDown.IsOpen()) FListTie.Close();
    if (DataListActive()) {
        FDataList->OnColumnMoved = {};
        FDataList->SetAutoFitColumns(false);
        FDataList->SetListSource(nullptr);
    }
    FLookupSource->SetDataSet(nullptr);
    Invalidate();
    if (HandleAllocated()) ShowCaret(Handle());
}

// ---- the lists' tie to the editor

bool TDBGridInplaceEdit::CellEditable() const {
    TCustomDBGridGx* grid = DBGrid();
    if (ReadOnly() || !grid || grid->InState(csDestroying) || grid->ReadOnly()) return false;
    TColumnGx* column = grid->CurrentColumn();
    return column && !column->ReadOnly() && grid->DataLink()->Active() && !grid->DataLink()->ReadOnly();
}

void TDBGridInplaceEdit::OpenListTie(HWND popup) {
    FListTie.Open(popup);
    if (DataListActive()) FListTie.Depend(FDataList);
}

void TDBGridInplaceEdit::CloseListsUnchosen(TComponent* freed) {
    // A list being freed may hide its window (and so break the tie) before its free notice comes.
    if (FDataList && (freed == FDataList || FDataList->InState(csDestroying))) ForgetDataList();
    if (FListVisible) {
        const bool previewed = std::exchange(FPreviewing, false);
        HideActiveList();
        if (previewed && !InState(csDestroying)) SetText(FTextBeforePreview);
    }
    if (FMRUDropDown.IsOpen()) CloseMRUList(false);
}

bool TDBGridInplaceEdit::AcceptDataList(const Variant& value) {
    TCustomDBGridGx* grid = DBGrid();
    TColumnGx* column = Column();
    TField* field = column->BoundField();
    if (field && LookupKeysModifiable(field) && grid->BeginFieldEdit() && column->IsEditable(true)) {
        try {
            grid->DataLink()->DataSet()->Edit();
            if (grid->DataLink()->Editing()) {
                grid->DataLink()->MarkModified();
                grid->SetEditorKeyValue(value);
            }
        } catch (...) {
            SetText(field->EditText() + " ");
            throw;
        }
    }
    SetText(FDataList->SelectedItem());
    SelectAll();
    return true;
}

void TDBGridInplaceEdit::AcceptPlainValue(const Variant& value) {
    TCustomDBGridGx* grid = DBGrid();
    TColumnGx* column = Column();
    if (VarIsNull(value) || !grid->BeginFieldEdit()) return;
    const Integer index = FPickList ? FPickList->ItemIndex() : -1;
    if (column->HasKeyList() && index >= 0)
        SetText(FPickList->Items()->Strings(index));
    else if (!column->HasKeyList())
        SetText(VarToStr(value));
    RefreshImageIndex();
}

void TDBGridInplaceEdit::PickListMouseUp(TObject*, TMouseButton button, TShiftState, Integer x, Integer y) {
    if (button != mbLeft) return;
    const RECT client = FPickList->ClientRect();
    CloseList(PtInRect(&client, POINT{x, y}) != 0);
}

// Keys for the open list, or the keys that open it; true when the message was consumed.
bool TDBGridInplaceEdit::ListKeyMessage(TMessage& message) {
    const bool listStyle = FEditStyle == esPickListGx || FEditStyle == esDataListGx || FEditStyle == esDateGx ||
                           CalculatorCanDrop();
    if (!listStyle || !IsListMessage(message.Msg)) return false;
    const TShiftState shift = KeyMessageShift(message) | (GetKeyState(VK_CONTROL) < 0 ? ShiftBit(ssCtrl) : 0);
    const bool alt = shift & ShiftBit(ssAlt);
    const Word code = Word(message.WParam);
    const bool calculator = FActiveList && FActiveList == FCalculator.get();
    if (message.Msg == WM_KEYDOWN || message.Msg == WM_SYSKEYDOWN) {
        if ((code == VK_RETURN || code == VK_ESCAPE) && FListVisible && !alt && !calculator) {
            CloseList(code == VK_RETURN);
            return true;
        }
        if (code == VK_RETURN && shift == ShiftBit(ssCtrl) && !FListVisible) {
            MSG pending;
            PeekMessageW(&pending, Handle(), WM_CHAR, WM_CHAR, PM_REMOVE);
            OpenList();
            return true;
        }
        if ((code == VK_UP || code == VK_DOWN) && alt) {
            if (FListVisible)
                CloseList(true);
            else
                OpenList();
            return true;
        }
    }
    if (message.Msg == WM_CHAR && code >= 32 && !FListVisible && Column() && Column()->AutoDropDown()) OpenList();
    if (!FListVisible || !FActiveList) return false;
    if (calculator) {
        if (code == VK_RETURN || code == VK_ESCAPE || (code >= 32 && code <= 126)) {
            FActiveList->Perform(message.Msg, message.WParam, message.LParam);
            return true;
        }
        return false;
    }
    if (message.Msg == WM_CHAR) return false;
    const bool shiftHeld = shift & ShiftBit(ssShift);
    const bool ctrl = shift & ShiftBit(ssCtrl);
    const bool navigation = ((code == VK_PRIOR || code == VK_NEXT || code == VK_UP || code == VK_DOWN) && !shiftHeld) ||
                            ((code == VK_HOME || code == VK_END) && ctrl) ||
                            ((code == VK_LEFT || code == VK_RIGHT) && FActiveList == FCalendar.get());
    if (!navigation) return false;
    FActiveList->Perform(message.Msg, message.WParam, message.LParam);
    if (FEditStyle == esDataListGx && FDataList) {
        PreviewListEntry(FDataList->SelectedItem());
    } else if (FEditStyle == esPickListGx && FPickList->ItemIndex() >= 0) {
        const String item = FPickList->Items()->Strings(FPickList->ItemIndex());
        if (item != Text()) PreviewListEntry(item);
    }
    return true;
}

// ---- the MRU list

void TDBGridInplaceEdit::OpenMRUList() {
    if (!FMRUList) return;
    const RECT edit = ComputeEditRect();
    const POINT topLeft = ClientToScreen(POINT{edit.left, 0});
    const POINT bottomRight = ClientToScreen(POINT{edit.right, Height()});
    FMRUDropDown.Open(FMRUList, Text(), RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y}, FMRUList->Width());
    if (FMRUDropDown.IsOpen() && !FListTie.Watching()) OpenListTie(FMRUDropDown.Box()->Handle());
}

void TDBGridInplaceEdit::CloseMRUList(bool accept) {
    String chosen;
    const bool taken = FMRUDropDown.Close(accept, chosen);
    if (!FListVisible) FListTie.Close();
    if (!taken) return;
    TCustomDBGridGx* grid = DBGrid();
    if (ReadOnly()) return;
    grid->DataLink()->Edit();
    if (!grid->DataLink()->Editing()) return;
    SetText(chosen);
    EndPreview();
    if (Focused()) SelectAll();
}

bool TDBGridInplaceEdit::MRUKeyMessage(TMessage& message) {
    bool closeNow = false, accept = false;
    if (!FMRUDropDown.RouteKey(message, closeNow, accept)) return false;
    if (closeNow) CloseMRUList(accept);
    return true;
}

void TDBGridInplaceEdit::UserTextChanged() {
    EndPreview();
    FUserTextChanged = true;
    RefreshImageIndex();
}

// ---- the window procedure

void TDBGridInplaceEdit::WndProc(TMessage& message) {
    switch (message.Msg) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
        case WM_CHAR:
            if (MRUKeyMessage(message) || ListKeyMessage(message)) return;
            break;
        case WM_PASTE:
            if (Column() && DBGrid()->CanEditRecords() && Column()->IsEditable(false) &&
                (FEditStyle == esDataListGx || Column()->CellKind() == cckKeyPickList)) {
                PasteIntoList();
                return;
            }
            break;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_MOUSEMOVE: {
            const POINT point = MsgPoint(message);
            const RECT edit = ComputeEditRect();
            const Integer indent = TreeIndent();
            if (message.Msg == WM_LBUTTONDOWN && point.x >= indent - kTreeStepGx && point.x < indent) {
                DBGrid()->ChangeCurrentNode(ncToggleGx);
                return;
            }
            if (!MouseCapture() && (point.x < edit.left || point.x >= edit.right)) {
                if (message.Msg == WM_MOUSEMOVE) ::SetCursor(LoadCursorW(nullptr, IDC_ARROW));
                return;
            }
            if (message.Msg == WM_LBUTTONDBLCLK && Column() && Column()->DblClickNextVal()) {
                TInplaceEdit::WndProc(message);
                Column()->StepValue(GetKeyState(VK_SHIFT) < 0 ? -1 : 1);
                return;
            }
            break;
        }
        case WM_SETCURSOR:
            if (HandleAllocated()) {
                POINT point;
                GetCursorPos(&point);
                const POINT local = ScreenToClient(point);
                const RECT edit = ComputeEditRect();
                if (local.x < edit.left || local.x >= edit.right) {
                    ::SetCursor(LoadCursorW(nullptr, IDC_ARROW));
                    message.Result = 1;
                    return;
                }
            }
            break;
        case WM_MOUSEWHEEL:
            if (FListVisible) {
                message.Result = 1;
                return;
            }
            break;
        case WM_KILLFOCUS: {
            const HWND to = MsgOtherWindow(message);
            if (FListVisible && !Owns(FActiveList, to))
                CloseList(false);
            else if (FMRUDropDown.IsOpen() && !FMRUDropDown.Owns(to))
                CloseMRUList(false);
            ReturnScreenIme(this, DBGrid() && to == DBGrid()->Handle());
            const bool had = DBGrid() && DBGrid()->SelectionHasFocus();
            TInplaceEdit::WndProc(message);
            if (DBGrid() && had != DBGrid()->SelectionHasFocus()) DBGrid()->RepaintSelection();
            return;
        }
        case WM_SETFOCUS: {
            const bool had = DBGrid() && DBGrid()->SelectionHasFocus();
            TInplaceEdit::WndProc(message);
            if (DBGrid() && had != DBGrid()->SelectionHasFocus()) DBGrid()->RepaintSelection();
            return;
        }
        case CM_CANCELMODE: {
            auto* sender = reinterpret_cast<TControl*>(message.LParam);
            const bool fromList = sender && FActiveList && (sender == FActiveList || sender->Parent() == FActiveList);
            if (sender && sender != this && !fromList && FListVisible) CloseList(false);
            if (FMRUDropDown.IsOpen() && sender && sender != FMRUDropDown.Box()) CloseMRUList(false);
            break;
        }
        case WM_PAINT:
            TInplaceEdit::WndProc(message);
            PaintExtras();
            return;
        case WM_SIZE:
            TInplaceEdit::WndProc(message);
            BoundsChanged();
            return;
        default:
            break;
    }
    TInplaceEdit::WndProc(message);
    if (FUserTextChanged) {
        FUserTextChanged = false;
        const String blank = IsMasked() ? TMaskText(EditMask()).Fit("", true) : String();
        if (FMRUDropDown.IsOpen() && EditText() == blank)
            CloseMRUList(false);
        else if (FMRUList && FMRUList->Active() && Showing() && !FDroppedDown && EditText() != blank)
            OpenMRUList();
    }
}
