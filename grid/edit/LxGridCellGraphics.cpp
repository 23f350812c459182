// LxGridCellGraphics.cpp - the graphics cells carry: finding, creating and removing a cell's TCellGraphic,
// the kind tests the painting and the mouse use, check boxes, radio groups and buttons, image indexes,
// shapes, in-cell scroll bars, comments, the button rectangle and the hit tests. Node rows are
// LxGridNodes.cpp's, graphic sizes LxGridGraphicSize.cpp's.
#include <cmath>

#include "grid/model/LxGrid.h"

TCellGraphic* TLxStringGrid::GetCellGraphicAt(Integer col, Integer row) {
    if (col == 0 && row >= 0 && FMouseActions->HotmailRowSelect()) {
        TCellGraphic* shared = FRowCheckGraphic;
        shared->CellType = ctRowCheckBox;
        const Integer selected = SelectedRowCount();
        shared->CellAngle = row == 0 && selected > 0 && selected < RowCount() ? 1 : 0;
        shared->CellTransparent = FControlLook->ControlStyle() == csFlat;
        const Integer real = RealRowIndex(row);
        shared->CellBoolean = real < TotalRowCount() && CheckRowSelected(real);
        return shared;
    }
    if (col < 0 || row < 0) return nullptr;
    return GetCellGraphic(col, row);
}

TCellType TLxStringGrid::GetCellType(Integer col, Integer row) {
    if (col < 0 || row < 0) return ctEmpty;
    if (col == 0 && FMouseActions->HotmailRowSelect()) return ctRowCheckBox;
    const TCellGraphic* graphic = GetCellGraphic(col, row);
    return graphic ? graphic->CellType : ctEmpty;
}

TCellGraphic* TLxStringGrid::CreateCellGraphic(Integer col, Integer row) {
    RemoveCellGraphic(col, row);
    auto* graphic = new TCellGraphic;
    SetCellGraphic(col, row, graphic);
    if (HiddenColCount() > 0 && DisplColIndex(col) != col) RepaintCell(DisplColIndex(col), row);
    return graphic;
}

bool TLxStringGrid::RemoveCellGraphic(Integer col, Integer row) {
    TCellProperties* props = FindCellProperties(col, row);
    if (!props || !props->Graphic) return false;
    TCellGraphic* graphic = props->Graphic;
    props->Graphic = nullptr;
    if (graphic->CellType != ctVirtCheckBox && graphic->CellType != ctRowCheckBox) delete graphic;
    return true;
}

bool TLxStringGrid::RemoveCellGraphicOfType(Integer col, Integer row, TCellType type) {
    return GetCellType(col, row) == type && RemoveCellGraphic(col, row);
}

namespace {

template <class Test>
bool BaseCellIs(TLxStringGrid* grid, Integer col, Integer row, Test test) {
    if (col < 0 || row < 0) return false;
    const TGridCoord base = grid->BaseCell(col, row);
    return test(grid->GetCellType(base.X, base.Y));
}

}  // namespace

bool TLxStringGrid::IsCheckBoxCell(Integer col, Integer row) { return BaseCellIs(this, col, row, IsCheckBoxType); }

bool TLxStringGrid::IsRadioCell(Integer col, Integer row) { return BaseCellIs(this, col, row, IsControlCellType); }

bool TLxStringGrid::IsRadioButtonCell(Integer col, Integer row) {
    return BaseCellIs(this, col, row, [](TCellType t) { return t == ctRadioButton; });
}

bool TLxStringGrid::IsButtonCell(Integer col, Integer row) {
    return BaseCellIs(this, col, row, [](TCellType t) { return t == ctButton || t == ctBitButton; });
}

bool TLxStringGrid::IsRatingCell(Integer col, Integer row) {
    return BaseCellIs(this, col, row, [](TCellType t) { return t == ctRating; });
}

bool TLxStringGrid::HasRadio(Integer col, Integer row) {
    return BaseCellIs(this, col, row, [](TCellType t) { return t == ctRadio; });
}

bool TLxStringGrid::IsScrollBarCell(Integer col, Integer row) { return GetCellType(col, row) == ctScrollbar; }

bool TLxStringGrid::HasAutoCellScrollBar(Integer col, Integer row) {
    const TCellGraphic* graphic = GetCellGraphicAt(col, row);
    return graphic && graphic->CellType == ctScrollbar && graphic->CellBoolean;
}

bool TLxStringGrid::IsNodeRow(Integer row) { return row >= 0 && GetCellType(0, row) == ctNode; }

bool TLxStringGrid::IsSummaryRow(Integer row) { return row >= 0 && GetCellType(0, row) == ctSummary; }

Integer TLxStringGrid::GetCellIndent(Integer col, Integer row) {
    if (!HasNodes() || row < 0) return 0;
    const TCellProperties* props = FindCellProperties(0, row);
    return props ? props->NodeLevel * FCellNode->NodeIndent() : 0;
}

// The graphic and text of a cell by real row: from the hidden-row store when the row is stored.
TCellGraphic* TLxStringGrid::GraphicAtRealRow(Integer col, Integer realRow) {
    if (HiddenRowCount() == 0 || !IsHiddenRow(realRow)) return GetCellGraphicAt(col, DisplRowIndex(realRow));
    return GetPropertiesGraphic(dynamic_cast<TCellProperties*>(GetRealRowObject(col, realRow)));
}

bool TLxStringGrid::GetCheckBoxState(Integer col, Integer row, bool& state) {
    TCellGraphic* graphic = GraphicAtRealRow(col, row);
    if (!graphic) return false;
    switch (graphic->CellType) {
        case ctCheckBox:
            state = graphic->CellBoolean;
            return true;
        case ctDataCheckBox:
        case ctVirtCheckBox:
            state = GetRealRowCell(col, row) == GetCheckTrue(col, row);
            return true;
        case ctRowCheckBox:
            state = CheckRowSelected(row);
            return true;
        default:
            return false;
    }
}

// --- changing check boxes and radios by click or key

bool TLxStringGrid::ToggleCheck(Integer col, Integer row, bool fromUser) {
    TCellGraphic* graphic = GetCellGraphicAt(col, row);
    if (!graphic || !IsCheckBoxType(graphic->CellType)) return false;
    if (fromUser && !FControlLook->CheckAlwaysActive() && !GetCellEditable(col, row)) return false;
    bool checked = false;
    if (graphic->CellType == ctCheckBox) {
        graphic->CellBoolean = !graphic->CellBoolean;
        checked = graphic->CellBoolean;
    } else {
        const String checkTrue = GetCheckTrue(col, row);
        checked = GetCells(col, row) != checkTrue;
        SetCells(col, row, checked ? checkTrue : GetCheckFalse(col, row));
    }
    RepaintCell(DisplColIndex(col), row);
    CheckBoxChange(col, row, checked);
    if (UndoRedo()) {
        const String on = GetCheckTrue(col, row), off = GetCheckFalse(col, row);
        UndoRedo()->AddChange(col, row, checked ? off : on, checked ? on : off);
    }
    return true;
}

void TLxStringGrid::CheckBoxChange(Integer col, Integer row, bool state) {
    if (OnCheckBoxChange) OnCheckBoxChange(this, col, row, state);
}

bool TLxStringGrid::GetRadioIndex(Integer col, Integer row, Integer& index) {
    const TCellGraphic* graphic = GetCellGraphicAt(col, row);
    if (!graphic) return false;
    index = graphic->CellIndex;
    return graphic->CellType == ctRadio;
}

void TLxStringGrid::NextRadioOption(Integer col, Integer row, bool fromUser) {
    TCellGraphic* graphic = GetCellGraphicAt(col, row);
    if (!graphic || graphic->CellType != ctRadio) return;
    if (fromUser && !FControlLook->RadioAlwaysActive() && !GetCellEditable(col, row)) return;
    auto* options = dynamic_cast<TStrings*>(graphic->CellBitmap);
    const Integer count = options ? options->Count() : 0;
    Integer next = graphic->CellIndex + 1;
    if (graphic->CellIndex < 0) next = (options ? options->IndexOf(GetCells(col, row)) : -1) + 1;
    if (next >= count) next = 0;
    if (graphic->CellIndex >= -1) graphic->CellIndex = next;
    graphic->CellVar = Variant(next);
    SetCells(col, row, next < count ? options->Get(next) : String());
}

bool TLxStringGrid::ToggleRadio(Integer col, Integer row, bool fromUser) {
    TCellGraphic* graphic = GetCellGraphicAt(col, row);
    if (!graphic || graphic->CellType != ctRadioButton) return false;
    if (fromUser && !FControlLook->CheckAlwaysActive() && !GetCellEditable(col, row)) return false;
    if (graphic->CellBoolean) return true;
    graphic->CellBoolean = true;
    RepaintCell(DisplColIndex(col), row);
    for (Integer other = 0; other < RowCount(); ++other) {
        if (other == row) continue;
        TCellGraphic* button = GetCellGraphicAt(col, other);
        if (!button || button->CellType != ctRadioButton || !button->CellBoolean) continue;
        button->CellBoolean = false;
        RepaintCell(DisplColIndex(col), other);
    }
    return true;
}

bool TLxStringGrid::SetCheckBoxState(Integer col, Integer row, bool state) {
    return ApplyCheckState(col, row, GraphicAtRealRow(col, row), state, false);
}

bool TLxStringGrid::SetCheckStateReal(Integer col, Integer row, bool state) {
    return ApplyCheckState(col, RealRowIndex(row), GraphicAtRealRow(col, RealRowIndex(row)), state, true);
}

// Sets a check box found by real row; a stored row's text is written into the store. With notify,
// CheckBoxChange fires when the state changes.
bool TLxStringGrid::ApplyCheckState(Integer col, Integer realRow, TCellGraphic* graphic, bool state, bool notify) {
    if (!graphic) return false;
    bool before = false;
    GetCheckBoxState(col, realRow, before);
    const bool stored = HiddenRowCount() > 0 && IsHiddenRow(realRow);
    const Integer row = DisplRowIndex(realRow);
    switch (graphic->CellType) {
        case ctCheckBox:
            graphic->CellBoolean = state;
            if (!stored && before != state) RepaintCell(DisplColIndex(col), row);
            break;
        case ctDataCheckBox:
        case ctVirtCheckBox: {
            const String text = state ? GetCheckTrue(col, realRow) : GetCheckFalse(col, realRow);
            if (TStrings* items = stored ? HiddenRowItems(realRow) : nullptr) {
                if (col < items->Count()) items->Put(col, text);
            } else {
                SetCells(col, row, text);
            }
            break;
        }
        case ctRowCheckBox:
            SetRowSelected(realRow, state);
            break;
        default:
            return false;
    }
    if (notify && before != state) CheckBoxChange(col, row, state);
    return true;
}

bool TLxStringGrid::RatingChange(Integer col, Integer row, double& newRate) {
    bool allow = true;
    if (OnRatingChange) OnRatingChange(this, col, row, newRate, allow);
    return allow;
}

// Button graphics keep their offset in the cell as last drawn.
bool TLxStringGrid::GetCellGraphicRect(Integer col, Integer row, RECT& rect) {
    const TCellGraphic* graphic = GetCellGraphicAt(RealColIndex(col), row);
    if (!graphic) return false;
    const RECT cell = MergedCellRect(col, row);
    const Integer offset = Integer(std::lround(graphic->CellValue));
    rect.left = cell.left + (offset & 0xFFFF);
    rect.top = cell.top + ((offset >> 16) & 0xFFFF);
    rect.right = rect.left + (graphic->CellIndex & 0xFFFF);
    rect.bottom = rect.top + ((graphic->CellIndex >> 16) & 0xFFFF);
    if (graphic->CellVAlign == vaFull) rect.top = cell.top, rect.bottom = cell.bottom;
    if (graphic->CellHAlign == haFull) rect.left = cell.left, rect.right = cell.right;
    return true;
}

bool TLxStringGrid::IsCheckBoxHit(Integer col, Integer row, Integer x, Integer y) {
    const TCellGraphic* graphic = GetCellGraphicAt(RealColIndex(col), row);
    if (!graphic || (!IsCheckBoxType(graphic->CellType) && graphic->CellType != ctRadioButton)) return false;
    if (!FMouseActions->PreciseCheckBoxCheck) return true;
    const RECT c = MergedCellRect(col, row);
    const Integer size = FControlLook->CheckSize();
    Integer top = 0;
    if (graphic->CellVAlign == vaTop) top = c.top + 2;
    if (graphic->CellVAlign == vaBottom) top = c.bottom - size - 2;
    if (graphic->CellVAlign == vaCenter) top = c.top + (c.bottom - c.top - size) / 2;
    Integer left = c.left + 2;
    const TAlignment align = CellHAlignment(RealColIndex(col), row);
    const String text = GetCells(RealColIndex(col), row);
    if (align == taRightJustify) left = c.right - size - 2 - (text.empty() ? 0 : Canvas()->TextWidth(text));
    if (align == taCenter) left = c.left + (c.right - c.left - size) / 2;
    return x >= left && x < left + size && y >= top && y < top + size;
}

bool TLxStringGrid::IsNodeGlyphHit(Integer row, Integer x) {
    const TCellProperties* props = FindCellProperties(0, row);
    const Integer level = props ? props->NodeLevel : 0;
    const Integer indent = FCellNode->NodeIndent();
    Integer half = 4, margin = 4;
    switch (FCellNode->NodeType()) {
        case cn3D:
            half = 6, margin = 0;
            break;
        case cnGlyph:
            half = FCellNode->ExpandGlyph()->Width() / 2;
            margin = FCellNode->ExpandGlyph()->Empty() ? 0 : 2;
            break;
        case cnLeaf:
            half = 8, margin = 2;
            break;
        default:
            break;
    }
    if (BiDiMode() != bdRightToLeft) return margin + (level - 1) * indent < x && x < half + level * indent;
    const Integer bar = VisibleRowCount() < RowCount() - TBaseGrid::FixedRows() ? GetSystemMetrics(SM_CXVSCROLL) : 0;
    return Width() - level * indent - half - 2 <= x + bar && x + bar < Width() - (level - 1) * indent;
}

// --- graphic values

Integer TLxStringGrid::GetCellGraphicKey(Integer col, Integer row) {
    const TCellGraphic* graphic = GetCellGraphicAt(col, row);
    if (!graphic) return -1;
    switch (graphic->CellType) {
        case ctImageList:
            return graphic->CellIndex;
        case ctBitmap:
            return static_cast<Integer>(reinterpret_cast<intptr_t>(graphic->CellBitmap) & 0x7FFFFFFF);
        case ctIcon:
            return static_cast<Integer>(reinterpret_cast<intptr_t>(graphic->CellIcon) & 0x7FFFFFFF);
        default:
            return -1;
    }
}

bool TLxStringGrid::SetRadioIndex(Integer col, Integer row, Integer index) {
    TCellGraphic* graphic = GetCellGraphicAt(col, row);
    if (!graphic) return false;
    graphic->CellIndex = index;
    if (index == -1) SetCells(col, row, "");
    RepaintCell(DisplColIndex(col), row);
    return graphic->CellType == ctRadio;
}

TStrings* TLxStringGrid::GetRadioStrings(Integer col, Integer row) {
    if (!HasRadio(col, row)) return nullptr;
    const TGridCoord base = BaseCell(col, row);
    return dynamic_cast<TStrings*>(GetCellGraphicAt(base.X, base.Y)->CellBitmap);
}

bool TLxStringGrid::SetRadioButtonState(Integer col, Integer row, bool state) {
    if (!IsRadioButtonCell(col, row)) return false;
    const TGridCoord base = BaseCell(col, row);
    TCellGraphic* graphic = GetCellGraphicAt(base.X, base.Y);
    if (graphic->CellBoolean != state) {
        graphic->CellBoolean = state;
        RepaintCell(DisplColIndex(base.X), base.Y);
    }
    return true;
}

void TLxStringGrid::SetRadioButtonColumn(Integer col, Integer row) {
    for (Integer r = TBaseGrid::FixedRows(); r < RowCount(); ++r) SetRadioButtonState(col, r, r == row);
}

void TLxStringGrid::SetCellBoolean(Integer col, Integer row, bool value) {
    TCellGraphic* graphic = GetCellGraphicAt(RealColIndex(col), row);
    if (graphic && graphic->CellType != ctNode) graphic->CellBoolean = value;
    RepaintCell(col, row);
}

bool TLxStringGrid::GetCellImageIndex(Integer col, Integer row, Integer& index) {
    const TCellGraphic* graphic = GetCellGraphicAt(col, row);
    if (!graphic || graphic->CellType != ctImageList || !FGridImages) return false;
    index = graphic->CellIndex;
    return true;
}

void TLxStringGrid::SetCellImageIndex(Integer col, Integer row, Integer index) {
    TCellGraphic* graphic = GetCellGraphicAt(col, row);
    if (graphic && graphic->CellType == ctImageList && FGridImages) graphic->CellIndex = index;
}

TIntList* TLxStringGrid::GetCellImageIndexes(Integer col, Integer row) {
    const TCellGraphic* graphic = GetCellGraphicAt(col, row);
    return graphic && graphic->CellType == ctImages ? dynamic_cast<TIntList*>(graphic->CellBitmap) : nullptr;
}

void TLxStringGrid::SetShapeColor(Integer col, Integer row, TColor color) {
    TCellGraphic* graphic = GetCellGraphicAt(col, row);
    if (graphic && graphic->CellType == ctShape) graphic->CellIndex = color;
}

TColor TLxStringGrid::GetShapeColor(Integer col, Integer row) {
    const TCellGraphic* graphic = GetCellGraphicAt(col, row);
    return graphic && graphic->CellType == ctShape ? graphic->CellIndex : clNone;
}

void TLxStringGrid::SetCellScrollBarPos(Integer col, Integer row, Integer position) {
    TCellGraphic* graphic = GetCellGraphicAt(col, row);
    if (!graphic || graphic->CellType != ctScrollbar) return;
    graphic->CellIndex = position;
    RepaintCell(DisplColIndex(col), row);
}

Integer TLxStringGrid::GetCellScrollBarPos(Integer col, Integer row) {
    const TCellGraphic* graphic = GetCellGraphicAt(col, row);
    return graphic && graphic->CellType == ctScrollbar ? graphic->CellIndex : -1;
}

void TLxStringGrid::SetCellScrollBarRange(Integer col, Integer row, Integer pageSize, Integer maximum) {
    TCellGraphic* graphic = GetCellGraphicAt(col, row);
    if (!graphic || graphic->CellType != ctScrollbar) return;
    graphic->CellAngle = pageSize;
    graphic->CellErrFrom = maximum;
}

TPoint TLxStringGrid::GetCellScrollBarRange(Integer col, Integer row) {
    const TCellGraphic* graphic = GetCellGraphicAt(col, row);
    if (!graphic || graphic->CellType != ctScrollbar) return TPoint{-1, -1};
    return TPoint{graphic->CellAngle, graphic->CellErrFrom};
}

bool TLxStringGrid::GetComment(Integer col, Integer row, String& text) {
    const TCellGraphic* graphic = GetCellGraphicAt(col, row);
    if (!graphic || graphic->CellType != ctComment) return false;
    text = graphic->CellText;
    return true;
}

void TLxStringGrid::GetCellErrorRange(Integer col, Integer row, Integer& from, Integer& length) {
    const TCellGraphic* graphic = GetCellGraphicAt(col, row);
    from = graphic ? graphic->CellErrFrom : 0;
    length = graphic ? graphic->CellErrLen : 0;
}
