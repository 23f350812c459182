// LxGridQueries.cpp - the per-cell questions the grid answers with its own rule first and then hands to
// the application's event: editability, editor type, fixed cells, colours, borders, alignment, check texts,
// filter values, hints; and the appearance that new cell properties take over.
#include <algorithm>

#include "celltext/LxHintInfo.h"
#include "celltext/LxUtil.h"
#include "grid/data/Grouping.h"
#include "grid/model/LxGrid.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Forms.h"

void TLxStringGrid::CanEditCell(Integer col, Integer row, bool& canEdit) {
    if (OnCanEditCell) OnCanEditCell(this, row, col, canEdit);
}

void TLxStringGrid::SearchFooterAction(const String& value, Integer col, Integer row, Integer action) {
    if (OnSearchFooterAction) OnSearchFooterAction(this, value, col, row, action);
}

String TLxStringGrid::GetCellHint(Integer col, Integer row, const String& hint) {
    String result = hint;
    if (OnGridHint) {
        OnGridHint(this, row, col, result);
        FOfficeHint->Notes()->SetText(result);
    }
    if (OnGridWideHint) {
        WideString wide;
        OnGridWideHint(this, row, col, wide);
        if (!wide.empty()) result = EncodeWideCellText(wide);
    }
    if (OnOfficeHint) OnOfficeHint(this, col, row, FOfficeHint);
    return result;
}

void TLxStringGrid::GetCellStyle(Integer col, Integer row, TFont* font, TBrush* brush, TGridDrawState state) {
    if (FActiveCellShow) {
        const Integer displ = DisplColIndex(col);
        const bool rowHeader = displ == TBaseGrid::FixedCols() - 1 && row == Row();
        const bool colHeader = row == TBaseGrid::FixedRows() - 1 && displ == Col();
        if (rowHeader || colHeader) {
            font->Assign(FActiveCellFont);
            brush->SetColor(FActiveCellColor);
        }
    }
    if (const TCellProperties* props = FindCellProperties(col, row)) {
        switch (GetCellType(col, row)) {
            case ctIcon:
            case ctNone:
            case ctImageList:
            case ctEmpty:
            case ctImages:
            case ctComment:
                if (props->BrushColor() != clNone) brush->SetColor(props->BrushColor());
                break;
            default:
                break;
        }
        if (props->FontColor != clNone) font->SetColor(props->FontColor);
        if (props->FontStyle != 0) font->SetStyle(props->FontStyle);
        if (props->FontSize != 0) font->SetSize(props->FontSize);
        if (!props->FontName.empty()) font->SetName(props->FontName);
    }
    if (OnGetCellColor) OnGetCellColor(this, row, col, state, brush, font);
}

// Group header underlines and summary lines, then the event.
void TLxStringGrid::GetCellBorder(Integer col, Integer row, TCellBorders& borders, TPen* pen) {
    if (col > 0 && FGrouping->HeaderUnderline && IsNodeRow(row)) {
        borders |= Bit(cbBottom);
        pen->SetColor(FGrouping->HeaderLineColor);
        pen->SetWidth(FGrouping->HeaderLineWidth);
    }
    if (col > 0 && FGrouping->SummaryLine && IsSummaryRow(row)) {
        borders |= Bit(cbTop);
        pen->SetColor(FGrouping->SummaryLineColor);
        pen->SetWidth(FGrouping->SummaryLineWidth);
    }
    if (OnGetCellBorder) OnGetCellBorder(this, row, col, pen, borders);
}

bool TLxStringGrid::HasCellBorders() {
    return static_cast<bool>(OnGetCellBorder) || FGrouping->HeaderUnderline || FGrouping->SummaryLine;
}

void TLxStringGrid::GetCellAlignment(Integer col, Integer row, TAlignment& hAlign, TVAlignment& vAlign) {
    if (col == 0 && FMouseActions->HotmailRowSelect()) hAlign = taCenter;
    if (OnGetAlignment) OnGetAlignment(this, row, col, hAlign, vAlign);
}

bool TLxStringGrid::HasComboBox(Integer col, Integer row) {
    bool result = false;
    if (OnHasComboBox) {
        OnHasComboBox(this, col, row, result);
        return result;
    }
    if (!FControlLook->DropDownAlwaysVisible()) return false;
    const TEditorType type = GetEditorType(col, row, FDefaultEditor);
    return type == edComboEdit || type == edComboList || type == edUniComboEdit || type == edUniComboList;
}

bool TLxStringGrid::HasSpinEdit(Integer col, Integer row) {
    if (GetIsFixedCell(col, row)) return false;
    bool result = false;
    if (OnHasSpinEdit) {
        OnHasSpinEdit(this, col, row, result);
        return result;
    }
    if (!FControlLook->SpinButtonsAlwaysVisible()) return false;
    const TEditorType type = GetEditorTypeOnHide(col, row, FDefaultEditor);
    return type == edSpinEdit || type == edFloatSpinEdit || type == edTimeSpinEdit || type == edDateSpinEdit;
}

TEditorType TLxStringGrid::GetEditorType(Integer col, Integer row, TEditorType start) {
    if (OnGetEditorType) OnGetEditorType(this, col, row, start);
    return start;
}

TEditorType TLxStringGrid::GetEditorTypeOnHide(Integer col, Integer row, TEditorType start) {
    if (OnGetEditorType) OnGetEditorType(this, col, row, start);
    return start;
}

bool TLxStringGrid::IsNoEditorCell(Integer col, Integer row) {
    if (!OnGetEditorType) return false;
    TEditorType type = edNormal;
    OnGetEditorType(this, col, row, type);
    return type == edNone;
}

bool TLxStringGrid::GetIsFixedCell(Integer col, Integer row, bool isFixed) {
    const Integer fixedRows = TBaseGrid::FixedRows(), fixedCols = TBaseGrid::FixedCols();
    if (isFixed || col < fixedCols || row < fixedRows) return true;
    if (FFixedRowAlways && row <= FFixedRowsSaved && RowCount() == FFixedRowsSaved) return true;
    if (FFixedColAlways && col < FFixedColsSaved && ColCount() == FFixedColsSaved) return true;
    if (OnIsFixedCell) OnIsFixedCell(this, row, col, isFixed);
    return isFixed;
}

bool TLxStringGrid::GetCellEditable(Integer col, Integer row) {
    bool result = true;
    const TGridCoord base = BaseCell(col, row);
    if (const TCellProperties* props = FindCellProperties(base.X, base.Y)) result = !props->ReadOnly;
    result = result && (HasOption(goEditing) || FEditPermit || FMouseActions->RangeSelectAndEdit);
    if (col < TotalColCount()) CanEditCell(col, row, result);
    return result;
}

bool TLxStringGrid::GetIsPasswordCell(Integer col, Integer row) {
    bool result = false;
    if (OnIsPasswordCell) OnIsPasswordCell(this, row, col, result);
    return result;
}

bool TLxStringGrid::GetCellWordWrap(Integer col, Integer row, bool wordWrap) {
    if (OnGetWordWrap) OnGetWordWrap(this, col, row, wordWrap);
    return wordWrap;
}

String TLxStringGrid::GetCheckTrue(Integer col, Integer row) {
    String value = FCheckTrue;
    if (OnGetCheckTrue) OnGetCheckTrue(this, col, row, value);
    return value;
}

String TLxStringGrid::GetCheckFalse(Integer col, Integer row) {
    String value = FCheckFalse;
    if (OnGetCheckFalse) OnGetCheckFalse(this, col, row, value);
    return value;
}

bool TLxStringGrid::IsRotatedCell(Integer col, Integer row, Integer& angle) {
    const TCellGraphic* graphic = GetCellGraphicAt(col, row);
    if (!graphic || graphic->CellType != ctRotated) return false;
    angle = graphic->CellAngle;
    return true;
}

TCustomForm* TLxStringGrid::FindParentForm(TControl* control) {
    for (TControl* at = control; at; at = at->Parent())
        if (auto* form = dynamic_cast<TCustomForm*>(at)) return form;
    return nullptr;
}

// --- display text and new-cell appearance

// The application's answer, then addresses made links, then the group count of a header row.
void TLxStringGrid::GetDisplText(Integer col, Integer row, String& value) {
    TBaseGrid::GetDisplText(col, row, value);
    if (FURLShowInText)
        for (const char* prefix : {"HTTP://", "WWW.", "MAILTO:", "HTTPS://", "NNTP://", "FILE://", "FTP://"})
            if (::HighlightText(value, prefix)) break;
    AppendGroupCount(col, row, value);
}

void TLxStringGrid::GetCellAppearance(Integer col, Integer row, TFont* font, TBrush* brush, TCellAppearance& appearance) {
    TCellDrawColors colors;
    colors.WordWrap = FWordWrapSetting;
    TGridDrawState state = 0;
    font->Assign(Font());
    GetCellDrawColor(DisplColIndex(col), row, font, brush, colors, false, true, false, state);
    appearance.ColorTo = colors.ColorTo;
    appearance.MirrorColor = colors.MirrorColor;
    appearance.MirrorColorTo = colors.MirrorColorTo;
    appearance.HAlign = colors.HAlign;
    appearance.VAlign = colors.VAlign;
    appearance.WordWrap = colors.WordWrap;
    appearance.Direction = colors.Direction;
    const bool gradientBack = FBackGround->IsGradient();
    if (GetIsFixedCell(col, row) || FBands->Active() || gradientBack || (state & Bit(gdSelected))) {
        brush->SetColor(clNone);
        appearance.ColorTo = clNone;
    }
}

bool TLxStringGrid::CanShowFixedDropDown(Integer col) {
    bool canShow = true;
    if (OnCanShowFixedDropDown) OnCanShowFixedDropDown(this, col, canShow);
    return canShow;
}
