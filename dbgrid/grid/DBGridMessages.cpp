// DBGridMessages.cpp - focus gain and loss, fonts and system colours, dialog codes; the hints (a title's own
// hint, and tool tips that show a cut-off text); the edit actions; and the text of footer cells.
#include "dbgrid/grid/DBGridGx.h"

#include "dbgrid/editors/DBGridInplaceEdit.h"
#include "dbgrid/editors/InplaceFilterEditGx.h"
#include "dbgrid/tools/ButtonFacesGx.h"
#include "dbgrid/tools/DBGridGxImpExp.h"
#include "dbgrid/tools/GridDataFormats.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clipbrd.h"
#include "platform/ui/Services.h"

// ---- footers

String TCustomDBGridGx::FooterCellText(Integer footerRow, TColumnGx* column) {
    TColumnFooterGx* footer = column->FooterForRow(footerRow);
    TDataSet* dataSet = FDataLink->DataSet();
    switch (footer->ValueType()) {
        case fvtSum:
        case fvtAvg: {
            const TField* field = dataSet ? dataSet->FindField(footer->EffectiveFieldName()) : nullptr;
            const TDBSum* sum = field ? FSumList->SumCollection()->FindSum(
                                            footer->ValueType() == fvtSum ? goSum : goAvg, footer->EffectiveFieldName())
                                      : nullptr;
            return FooterValueText(faSumGx, sum ? sum->SumValue() : 0, field, footer->DisplayFormat());
        }
        case fvtCount: {
            const TDBSum* sum = FSumList->SumCollection()->FindSum(goCount, "");
            return FooterValueText(faCountGx, sum ? sum->SumValue() : 0, nullptr, footer->DisplayFormat());
        }
        case fvtFieldValue: {
            // A footer naming a field the data set lacks shows nothing: painting must not raise.
            TField* field = dataSet && dataSet->Active() && !footer->FieldName().empty()
                                ? dataSet->FindField(footer->FieldName())
                                : nullptr;
            return field ? FormatFieldValue(field, footer->DisplayFormat()) : String();
        }
        case fvtStaticText:
            return footer->Value();
        default:
            return "";
    }
}

// ---- edit actions

bool TCustomDBGridGx::CanCopySelection() { return FDataLink->Active() && FSelection->Kind() != gxsNone; }

bool TCustomDBGridGx::CanDeleteSelection() {
    TDataSet* dataSet = FDataLink->DataSet();
    if (!FDataLink->Active() || FReadOnly || dataSet->IsEmpty() || !dataSet->CanModify()) return false;
    switch (FSelection->Kind()) {
        case gxsRecords:
        case gxsAll:
            return Allows(gxaDelete);
        case gxsRectangle:
        case gxsColumns:
            return Allows(gxaUpdate);
        default:
            return false;
    }
}

bool TCustomDBGridGx::CanCutSelection() { return CanCopySelection() && CanDeleteSelection(); }

bool TCustomDBGridGx::CanSelectAll() {
    return FDataLink->Active() && !FDataLink->DataSet()->IsEmpty() && (FAllowedSelections & Bit(gxsAll));
}

void TCustomDBGridGx::SelectAllRecords() { FSelection->SelectEverything(); }

bool TCustomDBGridGx::CanPasteClipboard() {
    TDataSet* dataSet = FDataLink->DataSet();
    if (!FDataLink->Active() || FReadOnly || !dataSet->CanModify()) return false;
    if (dataSet->State() != dsInsert && !Allows(gxaUpdate)) return false;
    return Clipboard()->HasFormat(GridDataClipboardFormat()) || Clipboard()->HasFormat(CF_TEXT);
}

bool TCustomDBGridGx::ExecuteAction(TBasicAction* action) {
    return FDataLink->ExecuteAction(action) || TCustomGrid::ExecuteAction(action);
}

bool TCustomDBGridGx::UpdateAction(TBasicAction* action) {
    return FDataLink->UpdateAction(action) || TCustomGrid::UpdateAction(action);
}

// ---- focus

bool TCustomDBGridGx::SelectionHasFocus() const {
    if (!HandleAllocated()) return false;
    const HWND focus = GetFocus();
    TCustomDBGridGx* self = const_cast<TCustomDBGridGx*>(this);
    return focus == self->Handle() || (InplaceEditor() && InplaceEditor()->HandleAllocated() &&
                                       focus == InplaceEditor()->Handle());
}

void TCustomDBGridGx::RepaintSelection() {
    if (FSelection->Kind() == gxsAll)
        Invalidate();
    else
        InvalidateGridRect(FSelection->SelectionGridRect());
    InvalidateGridRow(Row());
    FLastFocusState = SelectionHasFocus();
}

void TCustomDBGridGx::WMSetFocus(TMessage& message) {
    const HWND from = MsgOtherWindow(message);
    if (!(InplaceEditor() && InplaceEditor()->HandleAllocated() && from == InplaceEditor()->Handle()))
        ActivateColumnIme();
    if (HasOption(gxRowSelect)) InvalidateGridRow(Row());
    TCustomGrid::WMSetFocus(message);
    if (FFilterEditorActive && FFilterEditor && FFilterEditor->HandleAllocated() && from != FFilterEditor->Handle() &&
        IsWindowVisible(FFilterEditor->Handle()))
        FFilterEditor->SetFocus();
    if (SelectionHasFocus() != FLastFocusState) RepaintSelection();
}

void TCustomDBGridGx::WMKillFocus(TMessage& message) {
    const HWND to = MsgOtherWindow(message);
    const bool toEditor = InplaceEditor() && InplaceEditor()->HandleAllocated() && to == InplaceEditor()->Handle();
    if (FMultiSortClick && !toEditor) {
        FMultiSortClick = false;
        SortMarkingChanged();
    }
    ReturnScreenIme(this, toEditor);
    if (HasOption(gxRowSelect)) InvalidateGridRow(Row());
    TCustomGrid::WMKillFocus(message);
    if (SelectionHasFocus() != FLastFocusState) RepaintSelection();
}

void TCustomDBGridGx::ApplyColumnIme() {
    if (!Services().SystemFacts().FarEast) return;
    SetImeName(FDefaultImeName);
    SetImeMode(FDefaultImeMode);
    TColumnGx* column = CurrentColumn();
    if (column && column->Assigned(cvImeMode)) SetImeMode(column->ImeMode());
    if (column && column->Assigned(cvImeName)) SetImeName(column->ImeName());
    if (InplaceEditor()) {
        InplaceEditor()->SetImeMode(ImeMode());
        InplaceEditor()->SetImeName(ImeName());
    }
}

void ReturnScreenIme(TWinControl* control, bool toPartner) {
    if (!Services().SystemFacts().FarEast) return;
    control->SetImeName(Screen ? Screen->DefaultIme() : String());
    control->SetImeMode(imDontCare);
    if (!toPartner && Screen && Screen->DefaultKbLayout()) ActivateKeyboardLayout(Screen->DefaultKbLayout(), 0);
}

void TCustomDBGridGx::ActivateColumnIme() {
    ApplyColumnIme();
    if (Services().SystemFacts().FarEast && HandleAllocated()) SetIme();
}

// Composing a character opens the editor, which takes the composition over.
void TCustomDBGridGx::WMIMEStartComposition(TMessage& message) {
    DefaultHandler(&message);
    ShowEditorGx();
}

// ---- other messages

void TCustomDBGridGx::CMFontChanged(TMessage& message) {
    TCustomGrid::CMFontChanged(message);
    BeginLayout();
    for (Integer i = 0; i < FColumns->Count(); ++i)
        FColumns->ColumnAt(i)->RefreshDefaultFont();
    FinishLayoutChange();
}

void TCustomDBGridGx::CMParentFontChanged(TMessage& message) {
    TCustomGrid::CMParentFontChanged(message);
    if (!ParentFont()) return;
    FUpdatingParentFont = true;
    FTitleFont->Assign(Font());
    FFooterFont->Assign(Font());
    FUpdatingParentFont = false;
    LayoutChanged();
}

void TCustomDBGridGx::CMSysColorChange(TMessage& message) {
    FlushButtonBitmaps();
    TCustomGrid::WMSysColorChange(message);
}

void TCustomDBGridGx::WMGetDlgCode(TMessage& message) {
    TCustomGrid::WMGetDlgCode(message);
    if (HasOptionEx(gxxTypeStartsSearch)) message.Result |= DLGC_WANTCHARS;
}

void TCustomDBGridGx::WMEraseBkgnd(TMessage& message) { message.Result = 1; }

// ---- hints

void TCustomDBGridGx::CMHintShowPause(TMessage& message) {
    const POINT point = ScreenToClient(Services().CursorPos());
    const TGridCoord cell = MouseCoord(point.x, point.y);
    auto* pause = reinterpret_cast<Integer*>(message.LParam);
    if (!pause || cell.X < FIndicatorOffset || cell.Y < 0 || GridColToDataCol(cell.X) >= FColumns->Count()) return;
    TColumnGx* column = FColumns->ColumnAt(GridColToDataCol(cell.X));
    const TCellTypeGx type = GetCellType(cell.X, cell.Y);
    const bool immediate =
        (type.RowKind == crFooterGx && column->FooterForRow(type.LocalRow - 1)->ToolTips()) ||
        (type.RowKind == crDataGx && column->ToolTips() && FDataLink->Active()) ||
        (type.RowKind == crTitleGx && column->Title()->ToolTips() && column->Title()->Hint().empty());
    if (immediate) *pause = 0;
}

void TCustomDBGridGx::CMHintShow(TMessage& message) {
    auto* info = reinterpret_cast<THintInfo*>(message.LParam);
    if (!info) return;
    const TGridCoord cell = MouseCoord(info->CursorPos.x, info->CursorPos.y);
    if (cell.X < FIndicatorOffset || cell.Y < 0 || GridColToDataCol(cell.X) >= FColumns->Count()) return;
    TColumnGx* column = FColumns->ColumnAt(GridColToDataCol(cell.X));
    const TCellTypeGx type = GetCellType(cell.X, cell.Y);
    const RECT rect = CellRect(cell.X, cell.Y);
    if (type.RowKind == crTitleGx && !column->Title()->Hint().empty()) {
        info->HintStr = column->Title()->Hint().substr(0, column->Title()->Hint().find('|'));
        info->CursorRect = rect;
        return;
    }
    if (MouseCapture() || GetKeyState(VK_CONTROL) < 0) return;
    String text;
    TFont* font = nullptr;
    TAlignment alignment = taLeftJustify;
    bool wordWrap = false;
    Integer textIndent = 0;
    if (type.RowKind == crTitleGx && column->Title()->ToolTips()) {
        text = column->Title()->Caption();
        font = column->Title()->Font();
        alignment = column->Title()->Alignment();
        wordWrap = FUseMultiTitle || FTitleHeight > 0 || FTitleLines > 0;
    } else if (type.RowKind == crDataGx && column->ToolTips() && RowHasRecord(type.LocalRow)) {
        TRecordPeekGx peek(this, type.LocalRow);
        text = column->CellDisplayText();
        if (IsTreeColumn(column)) textIndent = TreeIndentWidth();
        font = column->Font();
        alignment = column->Alignment();
        wordWrap = column->WordWrap() && FWordWrap;
    } else if (type.RowKind == crFooterGx && column->FooterForRow(type.LocalRow - 1)->ToolTips()) {
        TColumnFooterGx* footer = column->FooterForRow(type.LocalRow - 1);
        text = FooterCellText(type.LocalRow - 1, column);
        font = footer->Font();
        alignment = footer->Alignment();
        wordWrap = footer->WordWrap();
    } else {
        info->HintStr.clear();
        return;
    }
    Canvas()->Font()->Assign(font);
    Integer height = 0, width = 0;
    const RECT textRect{rect.left + textIndent, rect.top, rect.right, rect.bottom};
    const bool cut = MeasureHintText(0, Canvas(), 0, height, width, wordWrap, textRect, text, FInterlineGap);
    if (!cut) {
        info->HintStr.clear();
        return;
    }
    if (!FToolTipFont) FToolTipFont = std::make_unique<TFont>();
    FToolTipFont->Assign(font);
    info->HintStr = text;
    info->CursorRect = rect;
    Integer x = textRect.left - 1;
    if (alignment == taRightJustify) x = rect.right - width - 6;
    if (alignment == taCenter) x = (textRect.left + 4 + rect.right) / 2 - width / 2 - 5;
    info->HintPos = ClientToScreen(POINT{x, rect.top - (FFlat ? 2 : 1)});
    info->HintWindowClass = TToolTipsWindow::StaticClass();
    info->HintData = FToolTipFont.get();
    if (wordWrap) info->HintMaxWidth = rect.right - rect.left - 4;
}
