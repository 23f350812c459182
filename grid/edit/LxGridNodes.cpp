// LxGridNodes.cpp - the tree of node rows: a node is a ctNode graphic in column 0 that governs its span of
// rows (the node row included; span 0 reaches to the next node row). Every row carries the number of
// nodes covering it as NodeLevel of its column-0 properties. Contracting moves a node's child rows into
// the hidden-row store, expanding brings them back; rows added or removed inside a group keep the group
// count shown unchanged through the node's excluded-row count.
//
//   expanded --ContractNode (children to the store)--> contracted --ExpandNodeRows (children back)--> expanded
//   A contracted node inside a node being contracted is marked expanded: its rows return with the outer one.
#include <algorithm>

#include "grid/model/LxGrid.h"

// --- node queries (display rows)

TCellGraphic* TLxStringGrid::NodeGraphic(Integer row) {
    if (row < 0 || row >= RowCount()) return nullptr;
    TCellGraphic* graphic = GetCellGraphicAt(0, row);
    return graphic && graphic->CellType == ctNode ? graphic : nullptr;
}

bool TLxStringGrid::IsNodeContracted(Integer row) {
    const TCellGraphic* node = NodeGraphic(row);
    return node && node->CellBoolean;
}

Integer TLxStringGrid::GetNodeLevel(Integer row) {
    if (!NodeGraphic(row)) return -1;
    const TCellProperties* props = FindCellProperties(0, row);
    return props ? props->NodeLevel : 0;
}

Integer TLxStringGrid::NodeSpan(Integer row) {
    const TCellGraphic* node = NodeGraphic(row);
    return node ? node->CellIndex : -1;
}

Integer TLxStringGrid::GetNodeExcluded(Integer row) {
    const TCellGraphic* node = NodeGraphic(row);
    return node ? node->CellErrFrom : 0;
}

void TLxStringGrid::AddNodeExcluded(Integer row, Integer delta) {
    if (TCellGraphic* node = NodeGraphic(row)) node->CellErrFrom += delta;
}

void TLxStringGrid::AddNodeSpan(Integer row, Integer delta) {
    if (TCellGraphic* node = NodeGraphic(row)) node->CellIndex += delta;
}

// The display row after a node's rows as they show: row + span, or for span 0 the next node row.
Integer TLxStringGrid::NodeEndRow(Integer row, Integer span) {
    if (span != 0) return row + span;
    Integer end = row + 1;
    while (end < RowCount() && !IsNodeRow(end)) ++end;
    return end;
}

Integer TLxStringGrid::TreeLineKind(Integer row) {
    if (IsNodeRow(row)) return 0;
    if (row >= RowCount() - FFixedFooters - 1) return 1;
    const TCellProperties* next = FindCellProperties(0, row + 1);
    if (!next) return 1;
    const TCellProperties* own = FindCellProperties(0, row);
    return next->NodeLevel >= (own ? own->NodeLevel : 0) ? 2 : 1;
}

// --- making and removing nodes

void TLxStringGrid::ShiftNodeLevels(Integer row, Integer span, Integer delta) {
    for (Integer r = row; r < row + span && r < RowCount(); ++r) CellProperties(0, r)->NodeLevel += delta;
}

void TLxStringGrid::AddNode(Integer realRow, Integer span) {
    const Integer row = DisplRowIndex(realRow);
    TCellGraphic* node = CreateCellGraphic(0, row);
    node->CellType = ctNode;
    node->CellAngle = row;
    node->CellBoolean = false;
    node->CellIndex = span;
    node->CellHAlign = haBeforeText;
    node->CellVAlign = vaCenter;
    node->CellErrFrom = 0;
    node->CellVar = Variant(-1);
    ShiftNodeLevels(row, span, 1);
    if (FNodeCount == 0) RepaintCol(0);
    ++FNodeCount;
    if (Col() == 0) GotoCol(1);
}

void TLxStringGrid::SetSummaryRow(Integer realRow) { CreateCellGraphic(0, DisplRowIndex(realRow))->CellType = ctSummary; }

bool TLxStringGrid::RemoveNode(Integer realRow) {
    ExpandNodeRows(realRow);
    const Integer row = DisplRowIndex(realRow);
    const Integer span = NodeSpan(row);
    if (span < 0) return false;
    ShiftNodeLevels(row, span, -1);
    RemoveCellGraphic(0, row);
    FNodeCount = std::max(FNodeCount - 1, 0);
    return true;
}

void TLxStringGrid::RemoveAllNodes() {
    for (Integer row = 0; row < RowCount(); ++row) {
        if (!IsNodeRow(row)) continue;
        ExpandNodeRows(RealRowIndex(row));
        ShiftNodeLevels(row, NodeSpan(row), -1);
        RemoveCellGraphic(0, row);
        FNodeCount = std::max(FNodeCount - 1, 0);
    }
    Invalidate();
}

// --- expanding and contracting

// Runs body with the disjunct row selection off, row select taken out of the options and the redraw lock
// held; afterwards the options, the current row and the top row are put back.
template <class F>
void TLxStringGrid::WithExpandState(F body) {
    const bool disjunct = FMouseActions->DisjunctRowSelect();
    const bool rowSelect = HasOption(goRowSelect);
    const Integer row = Row(), topRow = TopRow();
    const bool locked = FUpdateCount > 0;
    FMouseActions->SetDisjunctRowSelect(false);
    if (rowSelect) SetOptions(Options() & ~Bit(goRowSelect));
    if (!locked) BeginUpdate();
    struct TRestore {
        TLxStringGrid* Grid;
        bool Disjunct, RowSelect, Locked;
        Integer Row, TopRow;
        ~TRestore() {
            Grid->FMouseActions->SetDisjunctRowSelect(Disjunct);
            if (RowSelect) {
                Grid->SetOptions(Grid->Options() | Bit(goRowSelect));
                if (Row < Grid->RowCount()) Grid->SetRow(Row);
                Grid->SetTopRowChecked(TopRow);
            }
            if (!Locked) Grid->EndUpdate();
        }
    } restore{this, disjunct, rowSelect, locked, row, topRow};
    body();
}

void TLxStringGrid::ExpandNodeRows(Integer realRow) {
    const Integer row = DisplRowIndex(realRow);
    TCellGraphic* node = NodeGraphic(row);
    if (!node || !node->CellBoolean) return;
    node->CellBoolean = false;
    const Integer end = node->CellIndex != 0 ? row + 1 : NodeEndRow(row, 0);
    const Integer realEnd = RealRowIndex(end);
    WithExpandState([&] { UnHideRows(realRow + 1, realEnd - 1); });
    RecalcFooter(-1);
}

void TLxStringGrid::ExpandNode(Integer realRow) {
    PassEditGate(TCellShift::Loses());
    if (FCellNode->ExpandOne) {
        const Integer keep = DisplRowIndex(realRow);
        for (Integer row = TBaseGrid::FixedRows(); row < RowCount(); ++row)
            if (row != keep && IsNodeRow(row) && !IsNodeContracted(row)) ContractNode(RealRowIndex(row));
    }
    ExpandNodeRows(realRow);
}

void TLxStringGrid::ContractNode(Integer realRow) {
    PassEditGate(TCellShift::Loses());
    CommitEdit();
    const bool silent = FSilentMove;
    FSilentMove = true;
    struct TRestoreSilent {
        bool& Flag;
        bool Value;
        ~TRestoreSilent() { Flag = Value; }
    } restoreSilent{FSilentMove, silent};
    const Integer row = DisplRowIndex(realRow);
    TCellGraphic* node = NodeGraphic(row);
    if (!node || node->CellBoolean) return;
    node->CellBoolean = true;
    const Integer span = node->CellIndex;
    Integer end = NodeEndRow(row, span);
    const Integer first = row + 1;
    Integer i = first;
    while (i < end && i < RowCount()) {
        if (!IsNodeContracted(i)) {
            ++i;
            continue;
        }
        // The inner node's rows are in the store already; they come back together with this node's.
        const Integer innerSpan = NodeSpan(i);
        NodeGraphic(i)->CellBoolean = false;
        if (TControl* control = GetCellControl(1, i + 1)) control->SetVisible(false);
        HideRows(RealRowIndex(first), RealRowIndex(i));
        end += first - innerSpan - i;
        i = first;
    }
    if (i > first) HideRows(RealRowIndex(first), RealRowIndex(i - 1));
    RecalcFooter(-1);
}

// Every node opens, also with ExpandOne: opening one node there would close the others again.
void TLxStringGrid::ExpandAll() {
    BeginUpdate();
    const Integer count = RowCount() + HiddenRowCount();
    for (Integer row = TBaseGrid::FixedRows(); row < count && row < RowCount(); ++row)
        if (IsNodeRow(row)) ExpandNodeRows(RealRowIndex(row));
    EndUpdate();
    RecalcFooter(-1);
}

// A node of span 0 reaches to the next node row, as everywhere else.
void TLxStringGrid::ContractAll() {
    ExpandAll();
    BeginUpdate();
    TIntList rows(0, 0);
    Integer row = TBaseGrid::FixedRows();
    while (row < RowCount()) {
        TCellGraphic* node = NodeGraphic(row);
        if (!node) {
            ++row;
            continue;
        }
        node->CellBoolean = true;
        const Integer end = NodeEndRow(row, node->CellIndex);
        for (Integer child = row + 1; child < end && child < RowCount(); ++child) rows.Add(child);
        row = std::max(end, row + 1);
    }
    HideRowList(&rows);
    EndUpdate();
    PlaceCellControls();
    RecalcFooter(-1);
}

// --- the tree around a row

Integer TLxStringGrid::ParentNodeRow(Integer row) {
    if (!HasNodes()) return -1;
    Integer result = -1, level = 65535;
    if (IsNodeRow(row)) {
        result = row;
        level = GetNodeLevel(row);
    }
    Integer hidden = 0;
    for (Integer i = row; i >= TBaseGrid::FixedRows(); --i) {
        if (!IsNodeRow(i) || GetNodeLevel(i) >= level) continue;
        const Integer span = NodeSpan(i);
        if (IsNodeContracted(i)) hidden += span - 1;
        if (row < i + span - hidden) return i;
    }
    return result;
}

// Stored rows at or after a new row's real position move down with it.
void TLxStringGrid::RaiseStoredRows(Integer fromReal) {
    for (Integer i = 0; i < FHiddenRows->Count(); ++i)
        if (FHiddenRows->Items(i)->Idx >= fromReal) ++FHiddenRows->Items(i)->Idx;
}

void TLxStringGrid::InsertChildRow(Integer realRow, bool after) {
    const Integer row = DisplRowIndex(realRow);
    const Integer parent = ParentNodeRow(row);
    Integer level = 1;
    auto growGroup = [this](Integer node) {
        AddNodeSpan(node, 1);
        AddNodeExcluded(node, 1);
        ExpandNode(RealRowIndex(node));
        return GetNodeLevel(node);
    };
    if (parent != -1) {
        level = growGroup(parent);
        for (Integer node = parent; level > 1 && node >= TBaseGrid::FixedRows();) {
            const Integer outer = ParentNodeRow(node);
            if (outer == -1 || outer == node) break;
            node = outer;
            if (GetNodeLevel(node) < level) level = growGroup(node);
        }
    }
    const bool moveNodeDown = IsNodeRow(row) && !after;
    if (moveNodeDown) after = true;
    const Integer at = row + (after ? 1 : 0);
    const Integer realAt = RealRowIndex(at);
    InsertRows(at, 1, true);
    RaiseStoredRows(realAt);
    if (moveNodeDown) {
        for (Integer col = 0; col < TotalColCount(); ++col) {
            SetRawCell(col, at, GetRawCell(col, row));
            if (col >= 1) SetCellObject(col, at, GetCellObject(col, row));
            SetRawCell(col, row, "");
        }
    }
    if (parent != -1) CellProperties(0, at)->NodeLevel = GetNodeLevel(parent);
}

void TLxStringGrid::RemoveChildRow(Integer realRow) {
    const Integer row = DisplRowIndex(realRow);
    Integer parent = ParentNodeRow(row);
    auto shrinkGroup = [this](Integer node) {
        if (NodeSpan(node) <= 1) return;
        AddNodeSpan(node, -1);
        AddNodeExcluded(node, -1);
    };
    if (parent != -1) {
        const Integer level = GetNodeLevel(parent);
        shrinkGroup(parent);
        for (;;) {
            ExpandNode(RealRowIndex(parent));
            if (GetNodeLevel(parent) <= 1) break;
            const Integer outer = ParentNodeRow(parent);
            if (outer == -1 || outer == parent || GetNodeLevel(outer) >= level) break;
            parent = outer;
            shrinkGroup(parent);
        }
    }
    RemoveRowCounted(DisplRowIndex(realRow));
}

void TLxStringGrid::InsertRowReal(Integer realRow) {
    InsertRows(DisplRowIndex(realRow), 1, true);
    for (Integer i = 0; i < FHiddenRows->Count(); ++i)
        if (FHiddenRows->Items(i)->Idx > realRow) ++FHiddenRows->Items(i)->Idx;
}

void TLxStringGrid::RemoveRowCounted(Integer row) {
    RemoveRowsAndProps(row, 1);
    --FMaxRowCount;
}
