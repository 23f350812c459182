// TransferText.cpp - writing and reading the TAB and CR LF text of a block of cells in its plain and exact
// forms. The reader takes text from any program, so it stays linear in the text's length: where a quoted
// field would close is looked up, not searched for from every field that starts with a quote.
#include "celltext/TransferText.h"

#include <algorithm>
#include <cstring>

#include "celltext/LxUtil.h"
#include "platform/rtl/CodePage.h"

namespace {

constexpr char kCellBreak = '\x0B';

// A cell is quoted for its TABs and CRs, and a field that would start with a quote is, so that the reader
// does not take its quote for the opening one.
bool NeedsQuotes(const String& cell, const String& field) {
    return cell.find_first_of("\t\r") != String::npos || (!field.empty() && field.front() == '"');
}

// A plain cell's line breaks (CR LF, or a lone CR) as one LF or in-cell break each; NULs left out.
String PlainFieldText(const String& text, bool cellBreaks) {
    String out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\0') continue;
        if (c != '\r') {
            out += c;
            continue;
        }
        out += cellBreaks ? kCellBreak : '\n';
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    }
    return out;
}

// The line breaks of a plain quoted field (LF, 11, CR LF) as CR LF; a lone CR stays.
String PlainBreaksToLines(const String& text) {
    String out;
    out.reserve(text.size() + text.size() / 8);
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            out += "\r\n";
            ++i;
        } else if (c == '\n' || c == kCellBreak) {
            out += "\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

// A field an older copy wrote: between quotes, its breaks as LF or 11, quotes inside as they were.
bool IsOlderQuotedField(const String& field) {
    return field.size() >= 2 && field.front() == '"' && field.back() == '"' &&
           field.find_first_of("\n\x0B") != String::npos;
}

String OlderQuotedFieldText(const String& field) {
    String text;
    for (size_t i = 1; i + 1 < field.size(); ++i)
        text += field[i] == '\n' || field[i] == kCellBreak ? String("\r\n") : String(1, field[i]);
    return text;
}

class TTransferReader {
public:
    TTransferReader(const String& text, TTransferForm form) : FText(text), FForm(form) { FindClosingQuotes(); }

    TTransferBlock Read() {
        TTransferBlock block;
        if (FText.empty()) {
            if (FForm == tfExact) block.Lines.push_back(TTransferLine{{String()}});
            return block;
        }
        while (FAt < FText.size())
            block.Lines.push_back(ReadLine(block.Separators));
        return block;
    }

private:
    bool AtFieldEnd(size_t at) const { return at >= FText.size() || FText[at] == '\t' || FText[at] == '\r'; }

    // The line from here, and the break or end after it.
    TTransferLine ReadLine(Integer& separators) {
        TTransferLine line;
        for (;;) {
            line.Fields.push_back(ReadField());
            if (FAt >= FText.size()) return line;
            ++separators;
            if (FText[FAt++] == '\t') continue;
            if (FAt < FText.size() && FText[FAt] == '\n') ++FAt;
            return line;
        }
    }

    String ReadField() {
        String field;
        if (FAt < FText.size() && FText[FAt] == '"' && ReadQuotedField(field)) return field;
        const size_t end = std::min(FText.find_first_of("\t\r", FAt), FText.size());
        field = FText.substr(FAt, end - FAt);
        FAt = end;
        if (FForm == tfPlain && IsOlderQuotedField(field)) return OlderQuotedFieldText(field);
        return field;
    }

    // The field that opens with the quote here, when its closing quote ends the field and a plain one needed
    // the quotes.
    bool ReadQuotedField(String& field) {
        const size_t close = ClosingQuoteOf(FAt);
        if (close == String::npos || !AtFieldEnd(close + 1)) return false;
        String content;
        bool needed = false;
        for (size_t i = FAt + 1; i < close; ++i) {
            const char c = FText[i];
            needed = needed || c == '"' || c == '\t' || c == '\r' || c == '\n' || c == kCellBreak;
            content += c;
            if (c == '"') ++i;  // the second of a doubled quote
        }
        if (!needed && FForm == tfPlain) return false;
        field = FForm == tfPlain ? PlainBreaksToLines(content) : std::move(content);
        FAt = close + 1;
        return true;
    }

    // Inside a quoted field quotes come in pairs; it closes at the last quote of the first run of quotes of
    // odd length (the rest of its opening run counted). One pass from the end finds that for each run.
    void FindClosingQuotes() {
        size_t nextOdd = String::npos;
        for (size_t end = FText.size(); end > 0;) {
            if (FText[end - 1] != '"') {
                --end;
                continue;
            }
            size_t start = end - 1;
            while (start > 0 && FText[start - 1] == '"')
                --start;
            const size_t length = end - start;
            FClosing.emplace_back(start, (length - 1) % 2 == 1 ? end - 1 : nextOdd);
            if (length % 2 == 1) nextOdd = end - 1;
            end = start;
        }
        std::reverse(FClosing.begin(), FClosing.end());
    }

    // Fields start in increasing order, so the runs are looked up from where the last look-up stopped.
    size_t ClosingQuoteOf(size_t quote) {
        while (FRun < FClosing.size() && FClosing[FRun].first < quote)
            ++FRun;
        if (FRun == FClosing.size() || FClosing[FRun].first != quote) return String::npos;
        return FClosing[FRun].second;
    }

    const String& FText;
    TTransferForm FForm;
    size_t FAt = 0;
    std::vector<std::pair<size_t, size_t>> FClosing;  // each run of quotes: its start, where a field it opens closes
    size_t FRun = 0;
};

// The code page 936 form of a cell, and whether it holds every character of the cell.
String NarrowCell(const String& exact, bool& whole) {
    whole = true;
    if (exact.rfind(kWideTextMarker, 0) != 0) return exact;
    const WideString wide = DecodeWideCellText(exact);
    const String narrow = WideToAnsi(wide);
    whole = AnsiToWide(narrow) == wide;
    return narrow;
}

}  // namespace

String TransferField(const String& text, TTransferForm form, bool cellBreaks) {
    const String field = form == tfPlain ? PlainFieldText(text, cellBreaks) : text;
    if (!NeedsQuotes(text, field)) return field;
    String quoted = "\"";
    quoted.reserve(field.size() + 2);
    for (const char c : field) {
        quoted += c;
        if (c == '"') quoted += '"';
    }
    return quoted + "\"";
}

void TTransferTextWriter::AddCell(const String& exact, const String& plain) {
    if (FRowCells > 0) {
        FPlain += '\t';
        FExact += '\t';
    }
    FPlain += TransferField(plain, tfPlain, FCellBreaks);
    FExact += TransferField(exact, tfExact);
    FLastCellEmpty = exact.empty();
    ++FRowCells;
    ++FCells;
}

void TTransferTextWriter::EndRow() {
    FPlain += "\r\n";
    FExact += "\r\n";
    FRowCells = 0;
}

Integer TTransferBlock::Width() const {
    size_t width = 0;
    for (const TTransferLine& line : Lines)
        width = std::max(width, line.Fields.size());
    return Integer(width);
}

TTransferBlock ReadTransferText(const String& text, TTransferForm form) { return TTransferReader(text, form).Read(); }

bool PlainTextCarries(const String& plain, const String& exact) {
    const TTransferBlock read = ReadTransferText(plain, tfPlain), wanted = ReadTransferText(exact, tfExact);
    if (read.Lines.size() != wanted.Lines.size()) return false;
    for (size_t row = 0; row < read.Lines.size(); ++row) {
        const std::vector<String>& got = read.Lines[row].Fields;
        const std::vector<String>& cells = wanted.Lines[row].Fields;
        if (got.size() != cells.size()) return false;
        for (size_t col = 0; col < cells.size(); ++col) {
            bool whole = true;
            if (NarrowCell(cells[col], whole) != got[col] || !whole) return false;
        }
    }
    return true;
}

std::string CountedBlock(const String& bytes) {
    const auto count = int32_t(bytes.size());
    std::string block(reinterpret_cast<const char*>(&count), sizeof count);
    return block + bytes;
}

bool ReadCountedBlock(const void* data, size_t size, String& bytes) {
    int32_t count = 0;
    if (size < sizeof count) return false;
    std::memcpy(&count, data, sizeof count);
    if (count < 0 || size_t(count) > size - sizeof count) return false;
    bytes.assign(static_cast<const char*>(data) + sizeof count, size_t(count));
    return true;
}
