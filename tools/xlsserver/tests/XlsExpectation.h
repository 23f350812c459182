// XlsExpectation.h - what a test expects to read back from an .xls file, saved as the JSON that
// check_xls.py compares with what an independent reader finds. Running the reader is the caller's.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <variant>
#include <vector>

struct TXlsExpectation {
    struct TCell {
        int Row, Column;  // 0-based
        std::variant<std::u16string, double> Value;
    };
    struct TSuperscript {
        int Row, Column;
        std::vector<std::pair<int, int>> Ranges;  // [start, end) in characters
    };
    struct TWidth {
        int Column;
        int Units;
    };
    struct TStyle {
        int Row, Column;
        int Align;
        std::u16string NumberFormat;
    };

    std::vector<TCell> Cells;  // every non-empty cell
    std::vector<TSuperscript> Superscripts;
    std::vector<TWidth> Widths;
    std::vector<TStyle> Styles;

    void Save(const std::filesystem::path& file) const;
};
