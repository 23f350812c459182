// XlsBook.cpp - cells, superscripts, styles and widths of a sheet.
#include "tools/xlsserver/XlsBook.h"

#include <algorithm>
#include <stdexcept>

uint32_t TXlsSheet::KeyOf(int row, int column) {
    if (row < 0 || row >= kXlsRows || column < 0 || column >= kXlsColumns) throw std::out_of_range("cell index");
    return uint32_t(row) * kXlsColumns + uint32_t(column);
}

TXlsCell& TXlsSheet::NewValue(int row, int column) {
    TXlsCell& cell = FCells[KeyOf(row, column)];
    cell.Text.clear();
    cell.Number = 0;
    cell.Superscript.clear();
    return cell;
}

void TXlsSheet::SetText(int row, int column, std::u16string text) {
    if (text.size() > kXlsMaxText) throw std::length_error("cell text");
    if (text.empty()) return Clear(row, column);  // an empty text leaves an empty cell
    TXlsCell& cell = NewValue(row, column);
    cell.Kind = TXlsCell::TKind::Text;
    cell.Text = std::move(text);
    cell.Superscript.assign(cell.Text.size(), false);
}

void TXlsSheet::SetNumber(int row, int column, double number) {
    TXlsCell& cell = NewValue(row, column);
    cell.Kind = TXlsCell::TKind::Number;
    cell.Number = number;
}

void TXlsSheet::Clear(int row, int column) {
    auto found = FCells.find(KeyOf(row, column));
    if (found == FCells.end()) return;
    if (!found->second.Style) {
        FCells.erase(found);
        return;
    }
    NewValue(row, column).Kind = TXlsCell::TKind::Empty;  // keeps the cell for its style
}

const TXlsCell* TXlsSheet::CellAt(int row, int column) const {
    auto found = FCells.find(KeyOf(row, column));
    return found == FCells.end() ? nullptr : &found->second;
}

void TXlsSheet::SetSuperscript(int row, int column, size_t start, size_t length, bool on) {
    auto found = FCells.find(KeyOf(row, column));
    if (found == FCells.end()) return;
    std::vector<bool>& flags = found->second.Superscript;
    const size_t first = std::min(start, flags.size());
    const size_t last = first + std::min(length, flags.size() - first);
    std::fill(flags.begin() + first, flags.begin() + last, on);
}

TXlsSheet::TColumn& TXlsSheet::ColumnAt(int column) {
    KeyOf(0, column);
    return FColumns[column];
}

void TXlsSheet::ChangeStyle(const TXlsArea& area, const std::function<void(TXlsStyle&)>& change) {
    auto inside = [&](uint32_t key) { return area.Kind == TXlsArea::TKind::Sheet || ColumnOf(key) == area.Column; };
    switch (area.Kind) {
        case TXlsArea::TKind::Cell: {
            TXlsCell& cell = FCells[KeyOf(area.Row, area.Column)];
            if (!cell.Style) cell.Style = ColumnStyle(area.Column);
            change(*cell.Style);
            return;
        }
        case TXlsArea::TKind::Column: {
            TColumn& column = ColumnAt(area.Column);
            if (!column.Style) column.Style = FStyle;
            change(*column.Style);
            break;
        }
        case TXlsArea::TKind::Sheet:
            change(FStyle);
            for (auto& [index, column] : FColumns)
                if (column.Style) change(*column.Style);
            break;
    }
    for (auto& [key, cell] : FCells)
        if (cell.Style && inside(key)) change(*cell.Style);
}

TXlsStyle TXlsSheet::ColumnStyle(int column) const {
    auto found = FColumns.find(column);
    return found != FColumns.end() && found->second.Style ? *found->second.Style : FStyle;
}

TXlsStyle TXlsSheet::StyleOf(const TXlsArea& area) const {
    switch (area.Kind) {
        case TXlsArea::TKind::Cell: {
            const TXlsCell* cell = CellAt(area.Row, area.Column);
            return cell && cell->Style ? *cell->Style : ColumnStyle(area.Column);
        }
        case TXlsArea::TKind::Column:
            return ColumnStyle(area.Column);
        case TXlsArea::TKind::Sheet:
            break;
    }
    return FStyle;
}

void TXlsSheet::SetWidth(const TXlsArea& area, double characters) {
    if (!(characters >= 0 && characters <= 255)) throw std::invalid_argument("column width");
    if (area.Kind != TXlsArea::TKind::Sheet) {
        ColumnAt(area.Column).Width = characters;
        return;
    }
    FWidth = characters;
    for (auto& [index, column] : FColumns)
        column.Width.reset();
}

double TXlsSheet::WidthOf(int column) const {
    auto found = FColumns.find(column);
    return found != FColumns.end() && found->second.Width ? *found->second.Width : FWidth;
}
