// BiffWriter.cpp - the sheets are written first, so that every cell format and shared string is known when
// the workbook globals (fonts, formats, cell formats, sheet list, string table) are written in front of them;
// the sheet list's stream offsets are patched in last.
#include "tools/xlsserver/BiffWriter.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "tools/xlsserver/CompoundFile.h"

namespace {

constexpr size_t kMaxRecordData = 8224;
constexpr uint16_t kDefaultCellXf = 15;
constexpr uint16_t kFirstCustomXf = 16;
constexpr uint16_t kFirstCustomFormat = 164;
constexpr uint16_t kTextFormat = 49;      // "@", built in
constexpr uint16_t kSuperscriptFont = 5;  // font index 4 does not exist in the file format
constexpr int kDigitPixels = 7;           // widest digit of the default font
constexpr int kCellPadding = 5;           // pixels

struct TRecord {
    uint16_t Type;
    std::vector<uint8_t> Data;

    explicit TRecord(uint16_t type) : Type(type) {}
    TRecord& U8(uint8_t value) {
        Data.push_back(value);
        return *this;
    }
    TRecord& U16(uint16_t value) { return U8(uint8_t(value)).U8(uint8_t(value >> 8)); }
    TRecord& U32(uint32_t value) { return U16(uint16_t(value)).U16(uint16_t(value >> 16)); }
    TRecord& F64(double value) {
        uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        return U32(uint32_t(bits)).U32(uint32_t(bits >> 32));
    }
    TRecord& Chars(const std::u16string& text) {
        for (char16_t c : text)
            U16(uint16_t(c));
        return *this;
    }
    // Text with a 16-bit (long) or 8-bit (short) count, always stored as UTF-16.
    TRecord& LongText(const std::u16string& text) { return U16(uint16_t(text.size())).U8(1).Chars(text); }
    TRecord& ShortText(const std::u16string& text) { return U8(uint8_t(text.size())).U8(1).Chars(text); }
};

void Append(std::vector<uint8_t>& out, const TRecord& record) {
    TRecord header(0);
    header.U16(record.Type).U16(uint16_t(record.Data.size()));
    out.insert(out.end(), header.Data.begin(), header.Data.end());
    out.insert(out.end(), record.Data.begin(), record.Data.end());
}

TRecord Bof(uint16_t kind) {
    TRecord record(0x0809);
    record.U16(0x0600).U16(kind).U16(0x0DBB).U16(0x07CC).U32(0).U32(6);
    return record;
}

// The cell formats and number formats the sheets use, numbered as the file numbers them.
class TStyleTable {
public:
    uint16_t XfOf(const TXlsStyle& style) {
        if (style == TXlsStyle{}) return kDefaultCellXf;
        for (size_t i = 0; i < FStyles.size(); ++i)
            if (FStyles[i] == style) return uint16_t(kFirstCustomXf + i);
        FStyles.push_back(style);
        return uint16_t(kFirstCustomXf + FStyles.size() - 1);
    }

    void WriteFormats(std::vector<uint8_t>& out) {
        for (const TXlsStyle& style : FStyles)
            FormatOf(style.NumberFormat);
        for (size_t i = 0; i < FFormats.size(); ++i)
            Append(out, TRecord(0x041E).U16(uint16_t(kFirstCustomFormat + i)).LongText(FFormats[i]));
    }

    void WriteXfs(std::vector<uint8_t>& out) {
        for (int i = 0; i < kFirstCustomXf; ++i) {
            const bool style = i < kDefaultCellXf;
            Append(out, Xf(0, style ? 0xFFF5 : 0x0001, 0x20, style && i > 0 ? 0xF4 : 0));
        }
        for (const TXlsStyle& style : FStyles) {
            const uint8_t align = uint8_t(0x20 | uint8_t(style.Align));          // vertically at the bottom
            Append(out, Xf(FormatOf(style.NumberFormat), 0x0001, align, 0x14));  // own number format and alignment
        }
    }

private:
    static TRecord Xf(uint16_t format, uint16_t kind, uint8_t align, uint8_t used) {
        TRecord record(0x00E0);
        record.U16(0).U16(format).U16(kind).U8(align).U8(0).U8(0).U8(used).U32(0).U32(0).U16(0x20C0);
        return record;
    }

    uint16_t FormatOf(const std::u16string& format) {
        if (format == u"General") return 0;
        if (format == u"@") return kTextFormat;
        for (size_t i = 0; i < FFormats.size(); ++i)
            if (FFormats[i] == format) return uint16_t(kFirstCustomFormat + i);
        FFormats.push_back(format);
        return uint16_t(kFirstCustomFormat + FFormats.size() - 1);
    }

    std::vector<TXlsStyle> FStyles;
    std::vector<std::u16string> FFormats;
};

// The shared string table; equal texts with equal superscripts share an entry.
class TSharedStrings {
public:
    uint32_t IndexOf(const TXlsCell& cell) {
        ++FUses;
        auto [entry, added] = FIndex.try_emplace({cell.Text, cell.Superscript}, uint32_t(FOrder.size()));
        if (added) FOrder.push_back(&entry->first);
        return entry->second;
    }

    // Records hold at most 8224 bytes; the rest goes into CONTINUE records. A string's header never splits,
    // its characters split with a fresh option byte, its runs split between runs.
    void Write(std::vector<uint8_t>& out) const {
        std::vector<TRecord> records{TRecord(0x00FC)};
        records.back().U32(FUses).U32(uint32_t(FOrder.size()));
        auto room = [&] { return kMaxRecordData - records.back().Data.size(); };
        auto next = [&] { records.emplace_back(0x003C); };
        for (const TKey* key : FOrder) {
            const std::vector<std::pair<uint16_t, uint16_t>> runs = RunsOf(key->second);
            const size_t header = runs.empty() ? 3 : 5;
            if (room() < header + 2) next();
            records.back().U16(uint16_t(key->first.size())).U8(runs.empty() ? 0x01 : 0x09);
            if (!runs.empty()) records.back().U16(uint16_t(runs.size()));
            for (size_t done = 0; done < key->first.size();) {
                if (room() < 2) {
                    next();
                    records.back().U8(0x01);
                }
                const size_t count = std::min(room() / 2, key->first.size() - done);
                records.back().Chars(key->first.substr(done, count));
                done += count;
            }
            for (auto [position, font] : runs) {
                if (room() < 4) next();
                records.back().U16(position).U16(font);
            }
        }
        for (const TRecord& record : records)
            Append(out, record);
    }

private:
    using TKey = std::pair<std::u16string, std::vector<bool>>;

    static std::vector<std::pair<uint16_t, uint16_t>> RunsOf(const std::vector<bool>& superscript) {
        std::vector<std::pair<uint16_t, uint16_t>> runs;
        bool current = false;
        for (size_t i = 0; i < superscript.size(); ++i) {
            if (superscript[i] == current) continue;
            current = superscript[i];
            runs.emplace_back(uint16_t(i), current ? kSuperscriptFont : 0);
        }
        return runs;
    }

    std::map<TKey, uint32_t> FIndex;
    std::vector<const TKey*> FOrder;
    uint32_t FUses = 0;
};

void WriteColumns(std::vector<uint8_t>& out, const TXlsSheet& sheet, TStyleTable& styles) {
    auto attributesOf = [&](int column) {
        return std::make_pair(ColumnWidthUnits(sheet.WidthOf(column)), styles.XfOf(sheet.ColumnStyle(column)));
    };
    for (int first = 0; first < kXlsColumns;) {
        const auto attributes = attributesOf(first);
        int last = first;
        while (last + 1 < kXlsColumns && attributesOf(last + 1) == attributes)
            ++last;
        TRecord record(0x007D);
        record.U16(uint16_t(first)).U16(uint16_t(last)).U16(attributes.first).U16(attributes.second).U16(0).U16(0);
        Append(out, record);
        first = last + 1;
    }
}

void WriteDimensions(std::vector<uint8_t>& out, const TXlsSheet& sheet) {
    uint32_t rowEnd = 0;
    uint16_t firstColumn = 0, columnEnd = 0;
    if (!sheet.Cells().empty()) {
        firstColumn = kXlsColumns;
        for (const auto& [key, cell] : sheet.Cells()) {
            rowEnd = uint32_t(TXlsSheet::RowOf(key) + 1);
            firstColumn = std::min<uint16_t>(firstColumn, uint16_t(TXlsSheet::ColumnOf(key)));
            columnEnd = std::max<uint16_t>(columnEnd, uint16_t(TXlsSheet::ColumnOf(key) + 1));
        }
    }
    const uint32_t firstRow = sheet.Cells().empty() ? 0 : uint32_t(TXlsSheet::RowOf(sheet.Cells().begin()->first));
    Append(out, TRecord(0x0200).U32(firstRow).U32(rowEnd).U16(firstColumn).U16(columnEnd).U16(0));
}

TRecord CellRecord(uint32_t key, const TXlsCell& cell, uint16_t xf, TSharedStrings& strings) {
    const uint16_t row = uint16_t(TXlsSheet::RowOf(key)), column = uint16_t(TXlsSheet::ColumnOf(key));
    switch (cell.Kind) {
        case TXlsCell::TKind::Text:
            return std::move(TRecord(0x00FD).U16(row).U16(column).U16(xf).U32(strings.IndexOf(cell)));
        case TXlsCell::TKind::Number:
            return std::move(TRecord(0x0203).U16(row).U16(column).U16(xf).F64(cell.Number));
        case TXlsCell::TKind::Empty:
            break;
    }
    return std::move(TRecord(0x0201).U16(row).U16(column).U16(xf));
}

std::vector<uint8_t> SheetStream(const TXlsSheet& sheet, bool first, TStyleTable& styles, TSharedStrings& strings) {
    std::vector<uint8_t> out;
    Append(out, Bof(0x0010));
    WriteColumns(out, sheet, styles);
    WriteDimensions(out, sheet);
    for (const auto& [key, cell] : sheet.Cells()) {
        const int column = TXlsSheet::ColumnOf(key);
        const uint16_t xf = styles.XfOf(cell.Style ? *cell.Style : sheet.ColumnStyle(column));
        Append(out, CellRecord(key, cell, xf, strings));
    }
    TRecord window(0x023E);
    window.U16(first ? 0x06B6 : 0x00B6).U16(0).U16(0).U32(0x40).U16(0).U16(0).U32(0);
    Append(out, window);
    Append(out, TRecord(0x000A));
    return out;
}

void WriteFonts(std::vector<uint8_t>& out) {
    static const std::u16string kFontName = u"\u5B8B\u4F53";  // the Chinese system's default serif face
    for (uint16_t script : {0, 0, 0, 0, 1}) {
        TRecord font(0x0031);
        font.U16(220).U16(0).U16(0x7FFF).U16(400).U16(script).U8(0).U8(2).U8(0x86).U8(0).ShortText(kFontName);
        Append(out, font);
    }
}

}  // namespace

uint16_t ColumnWidthUnits(double characters) {
    if (characters <= 0) return 0;
    const double pixels = characters * kDigitPixels + kCellPadding;
    return uint16_t(std::floor(pixels / kDigitPixels * 256));
}

std::vector<uint8_t> WorkbookStream(const std::vector<TXlsSheet>& sheets) {
    TStyleTable styles;
    TSharedStrings strings;
    std::vector<std::vector<uint8_t>> sheetStreams;
    for (size_t i = 0; i < sheets.size(); ++i)
        sheetStreams.push_back(SheetStream(sheets[i], i == 0, styles, strings));

    std::vector<uint8_t> out;
    Append(out, Bof(0x0005));
    Append(out, TRecord(0x0042).U16(1200));  // strings are UTF-16
    Append(out, TRecord(0x003D).U16(0).U16(0).U16(0x4000).U16(0x2000).U16(0x38).U16(0).U16(0).U16(1).U16(0x258));
    WriteFonts(out);
    styles.WriteFormats(out);
    styles.WriteXfs(out);
    Append(out, TRecord(0x0293).U16(0x8000).U8(0).U8(0xFF));  // the built-in Normal style
    std::vector<size_t> offsetAt;
    for (const TXlsSheet& sheet : sheets) {
        offsetAt.push_back(out.size() + 4);
        Append(out, TRecord(0x0085).U32(0).U16(0).ShortText(sheet.Name()));
    }
    strings.Write(out);
    Append(out, TRecord(0x000A));

    for (size_t i = 0; i < sheets.size(); ++i) {
        const uint32_t offset = uint32_t(out.size());
        for (int b = 0; b < 4; ++b)
            out[offsetAt[i] + b] = uint8_t(offset >> (8 * b));
        out.insert(out.end(), sheetStreams[i].begin(), sheetStreams[i].end());
    }
    return out;
}

std::vector<uint8_t> XlsFileOf(const std::vector<TXlsSheet>& sheets) {
    std::vector<uint8_t> stream = WorkbookStream(sheets);
    if (stream.size() < kCompoundMiniCutoff) stream.resize(kCompoundMiniCutoff, 0);  // readers skip what follows EOF
    return CompoundFileOf(u"Workbook", stream);
}
