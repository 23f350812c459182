// XlsBook.h - the workbook the automation server builds up: sheets of text and number cells, superscript
// character runs, column widths and the cell styles (horizontal alignment, number format) set on the whole
// sheet, one column or one cell. Writing it as a file is BiffWriter's; the automation objects are XlsObjects'.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

constexpr int kXlsRows = 65536;
constexpr int kXlsColumns = 256;
constexpr size_t kXlsMaxText = 32767;
constexpr double kXlsStandardWidth = 8.43;  // characters, the width of a column nobody sized

// Horizontal alignment as the file stores it.
enum class TXlsAlign : uint8_t { General, Left, Center, Right, Fill, Justify, CenterAcross, Distributed };

struct TXlsStyle {
    TXlsAlign Align = TXlsAlign::General;
    std::u16string NumberFormat = u"General";
    bool operator==(const TXlsStyle&) const = default;
};

struct TXlsCell {
    enum class TKind { Empty, Text, Number };
    TKind Kind = TKind::Empty;
    std::u16string Text;
    double Number = 0;
    std::vector<bool> Superscript;   // one flag per character of Text
    std::optional<TXlsStyle> Style;  // none: the column's or the sheet's
};

// The cells a call addresses: the whole sheet, one column or one cell (0-based).
struct TXlsArea {
    enum class TKind { Sheet, Column, Cell };
    TKind Kind = TKind::Sheet;
    int Row = 0;
    int Column = 0;

    static TXlsArea Sheet() { return {}; }
    static TXlsArea OfColumn(int column) { return {TKind::Column, 0, column}; }
    static TXlsArea OfCell(int row, int column) { return {TKind::Cell, row, column}; }
};

// Indexes outside the sheet raise std::out_of_range, widths outside 0..255 std::invalid_argument and texts
// longer than kXlsMaxText std::length_error.
class TXlsSheet {
public:
    explicit TXlsSheet(std::u16string name) : FName(std::move(name)) {}

    const std::u16string& Name() const { return FName; }

    // A new value drops the cell's superscripts, as a retyped cell would.
    void SetText(int row, int column, std::u16string text);
    void SetNumber(int row, int column, double number);
    void Clear(int row, int column);
    const TXlsCell* CellAt(int row, int column) const;
    // Characters [start, start + length) of the cell's text, clipped to it.
    void SetSuperscript(int row, int column, size_t start, size_t length, bool on);

    // A change on the sheet or a column reaches every cell and column inside it that has a style of its own.
    void ChangeStyle(const TXlsArea& area, const std::function<void(TXlsStyle&)>& change);
    TXlsStyle StyleOf(const TXlsArea& area) const;
    // A cell's width is its column's; the sheet's sets every column.
    void SetWidth(const TXlsArea& area, double characters);
    double WidthOf(int column) const;
    TXlsStyle ColumnStyle(int column) const;

    // Row by row, left to right: the order the file needs.
    const std::map<uint32_t, TXlsCell>& Cells() const { return FCells; }
    static int RowOf(uint32_t key) { return int(key / kXlsColumns); }
    static int ColumnOf(uint32_t key) { return int(key % kXlsColumns); }

private:
    struct TColumn {
        std::optional<double> Width;
        std::optional<TXlsStyle> Style;
    };

    static uint32_t KeyOf(int row, int column);
    TXlsCell& NewValue(int row, int column);
    TColumn& ColumnAt(int column);

    std::u16string FName;
    TXlsStyle FStyle;
    double FWidth = kXlsStandardWidth;
    std::map<int, TColumn> FColumns;
    std::map<uint32_t, TXlsCell> FCells;
};
