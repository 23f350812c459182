// LxGridFooter.cpp - column totals over a row range (sum, average, minimum, maximum) and the recalculation
// of the floating footer's totals row: each cell of the last row whose properties carry a calculation kind
// gets the total of its column. Also the small queries around it (used cells, ignored columns, password
// cells, appending a row).
#include <algorithm>
#include <functional>
#include <optional>

#include "grid/data/FloatingFooter.h"
#include "grid/model/LxGrid.h"

// --- column totals

bool TLxStringGrid::RealRowMode(Integer toRow) const {
    const Integer lastNormal = FFloatingFooter->Visible() ? RowCount() - 2 : RowCount() - 1;
    return toRow > lastNormal;
}

// Whether a row counts in a column total: not a group header or summary (while grouped; stored hidden
// rows always count), and not a cell covered by a merge.
bool TLxStringGrid::CountsInTotal(Integer col, Integer row, bool realRows) {
    if (realRows && IsHiddenRow(row)) {
        const auto* props = dynamic_cast<const TCellProperties*>(GetRealRowObject(col, row));
        return !props || props->IsBaseCell || props->CellSpanX < 0;
    }
    const Integer display = realRows ? DisplRowIndex(row) : row;
    if (FGroupColumn >= 0 && (IsNodeRow(display) || IsSummaryRow(display))) return false;
    return !IsCoveredCell(col, display);
}

// Hands each number of the range to combine and answers how many there were; cells without a digit (the
// float reading takes them as 0) and texts that are no number are left out, so a total never raises.
template <class Combine>
Integer TLxStringGrid::WalkColumn(Integer col, Integer fromRow, Integer toRow, Combine combine) {
    const bool realRows = RealRowMode(toRow);
    Integer counted = 0;
    SearchProgress(0, fromRow);
    for (Integer row = fromRow; row <= toRow; ++row) {
        if (!CountsInTotal(col, row, realRows)) continue;
        SearchProgress(5, row);
        const String text = realRows ? GetRealRowCell(col, row) : GetCells(col, row);
        if (std::none_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
        try {
            combine(realRows ? GetRealFloat(col, row) : GetFloat(col, row));
            ++counted;
        } catch (const ELxGridError&) {
        }
    }
    SearchProgress(2, -1);
    return counted;
}

Extended TLxStringGrid::ColumnSum(Integer col, Integer fromRow, Integer toRow) {
    Extended sum = 0;
    WalkColumn(col, fromRow, toRow, [&](double value) { sum += value; });
    return sum;
}

Extended TLxStringGrid::ColumnAvg(Integer col, Integer fromRow, Integer toRow) {
    Extended sum = 0;
    const Integer counted = WalkColumn(col, fromRow, toRow, [&](double value) { sum += value; });
    return counted > 0 ? sum / counted : 0;
}

// The least or greatest number of the range by prefers(value, best); 0 when the range holds none.
template <class Prefers>
Extended TLxStringGrid::ColumnExtreme(Integer col, Integer fromRow, Integer toRow, Prefers prefers) {
    std::optional<Extended> best;
    WalkColumn(col, fromRow, toRow, [&](double value) {
        if (!best || prefers(Extended(value), *best)) best = value;
    });
    return best.value_or(0);
}

Extended TLxStringGrid::ColumnMin(Integer col, Integer fromRow, Integer toRow) {
    return ColumnExtreme(col, fromRow, toRow, std::less<Extended>());
}

Extended TLxStringGrid::ColumnMax(Integer col, Integer fromRow, Integer toRow) {
    return ColumnExtreme(col, fromRow, toRow, std::greater<Extended>());
}

// --- the footer row

void TLxStringGrid::RecalcFooter(Integer col) { CalcFooter(col); }

void TLxStringGrid::CalcFooter(Integer col) {
    if (!FFloatingFooter->Visible() || FFloatingFooter->FooterStyle() != fsFixedLastRow) return;
    const Integer last = RowCount() - 1;
    const Integer hidden = FFloatingFooter->CalculateHiddenRows ? HiddenRowCount() : 0;
    const Integer first = col < 0 ? 0 : col, end = col < 0 ? TotalColCount() - 1 : col;
    const Integer fromRow = TBaseGrid::FixedRows(), toRow = last - 1 + hidden;
    for (Integer c = first; c <= end; ++c) {
        const TCellProperties* props = FindCellProperties(c, last);
        if (!props) continue;
        switch (props->CalcKind & 0x7F) {
            case kFooterSum:
                SetFloat(c, last, double(ColumnSum(c, fromRow, toRow)));
                break;
            case kFooterAverage:
                SetFloat(c, last, double(ColumnAvg(c, fromRow, toRow)));
                break;
            case kFooterCount:
                SetInteger(c, last, last - fromRow + hidden);
                break;
            case kFooterMinimum:
                SetFloat(c, last, double(ColumnMin(c, fromRow, toRow)));
                break;
            case kFooterMaximum:
                SetFloat(c, last, double(ColumnMax(c, fromRow, toRow)));
                break;
            case kFooterCustom: {
                String value;
                if (OnFooterCalc)
                    OnFooterCalc(this, c, last + hidden, value);
                else if (FFloatingFooter->OnCalcFooter)
                    FFloatingFooter->OnCalcFooter(this, c, last + hidden, value);
                SetCells(c, last, value);
                break;
            }
            default:
                break;
        }
    }
}

void TLxStringGrid::RepaintFooter() {
    if (FFooterPanel) FFooterPanel->Invalidate();
}

void TLxStringGrid::HiddenLastRowChanged() {
    TBaseGrid::HiddenLastRowChanged();
    RepaintFooter();
}

// --- small queries

TGridRect TLxStringGrid::UsedCellRect() {
    TGridRect used{-1, -1, -1, -1};
    for (Integer row = 0; row < RowCount(); ++row)
        for (Integer col = 0; col < TotalColCount(); ++col) {
            if (GetCells(col, row).empty()) continue;
            used.Left = used.Left < 0 ? col : std::min(used.Left, col);
            used.Top = used.Top < 0 ? row : used.Top;
            used.Right = std::max(used.Right, col);
            used.Bottom = row;
        }
    return used.Left < 0 ? TGridRect{0, 0, 0, 0} : used;
}

bool TLxStringGrid::IsColumnIgnored(Integer col) const { return FIgnoredColumns->HasValue(col); }

bool TLxStringGrid::IsPasswordCell(Integer col, Integer row) { return GetIsPasswordCell(col, row); }

void TLxStringGrid::AddRow() { SetRowCount(RowCount() + 1); }
