// LxGridFiles.cpp - the cells as files: the grid's own line-oriented text format, CSV files with a
// detected delimiter, and spreadsheet workbooks imported through the spreadsheet's automation server.
#include <cmath>

#include "celltext/LxUtil.h"
#include "grid/io/CSVText.h"
#include "grid/io/FileStringList.h"
#include "grid/model/LxGrid.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/VarArrays.h"
#include "platform/ui/Application.h"
#include "platform/ui/OleVariant.h"
#include "platform/ui/Services.h"

// --- the save range

Integer TLxStringGrid::SaveColStart() const { return FIncludeFixedCells ? 0 : TBaseGrid::FixedCols(); }
Integer TLxStringGrid::SaveRowStart() const { return FIncludeFixedCells ? 0 : TBaseGrid::FixedRows(); }
Integer TLxStringGrid::SaveColEnd() const { return ColCount() - 1 - (FIncludeFixedCells ? 0 : FFixedRightCols); }
Integer TLxStringGrid::SaveRowEnd() const { return RowCount() - 1 - (FIncludeFixedCells ? 0 : FFixedFooters); }
Integer TLxStringGrid::SaveColCount() const { return SaveColEnd() - SaveColStart() + 1; }
Integer TLxStringGrid::SaveRowCount() const { return SaveRowEnd() - SaveRowStart() + 1; }

// --- the own text format

void TLxStringGrid::WriteTextLine(TStream* stream, const String& text) {
    const String line = text + "\r\n";
    stream->WriteBuffer(line.data(), Integer(line.size()));
}

String TLxStringGrid::ReadTextLine(TStream* stream) {
    String line;
    char ch = 0;
    while (stream->Read(&ch, 1) == 1) {
        if (ch == '\r') {
            stream->Read(&ch, 1);  // the LF after it
            break;
        }
        line += ch;
    }
    return line;
}

void TLxStringGrid::SaveToTextStream(TStream* stream) {
    WriteTextLine(stream, IntToStr(SaveColCount()) + "," + IntToStr(SaveRowCount()));
    for (Integer c = 0; c < ColCount(); ++c) WriteTextLine(stream, "cw " + IntToStr(c) + "," + IntToStr(ColWidths(c)));
    SearchProgress(0, SaveRowStart());
    for (Integer row = SaveRowStart(); row <= SaveRowEnd(); ++row) {
        SearchProgress(5, row);
        for (Integer col = SaveColStart(); col <= SaveColEnd(); ++col) {
            const String text = GetSaveCellText(col, row);
            if (text.empty()) continue;
            WriteTextLine(stream, IntToStr(col - SaveColStart()) + "," + IntToStr(row - SaveRowStart()) + "," +
                                      EncodeLineBreaks(text));
        }
    }
    SearchProgress(2, -1);
}

void TLxStringGrid::LoadFromTextStream(TStream* stream) {
    PassEditGate(TCellShift::Loses());
    // An empty first line leaves the size alone.
    const String first = ReadTextLine(stream);
    if (!first.empty()) {
        const size_t comma = first.find(',');
        SetColCount(StrToInt(first.substr(0, comma)) + SaveColStart());
        SetRowCount(StrToInt(comma == String::npos ? String() : first.substr(comma + 1)) + SaveRowStart());
    }
    while (stream->Position() < stream->Size()) {
        const Int64 at = stream->Position();
        const String line = ReadTextLine(stream);
        if (line.rfind("cw", 0) == 0) {
            const String rest = line.substr(std::min<size_t>(3, line.size()));
            const size_t comma = rest.find(',');
            SetColWidths(StrToInt(rest.substr(0, comma)),
                         StrToInt(comma == String::npos ? String() : rest.substr(comma + 1)));
            continue;
        }
        const size_t first = line.find(','), second = first == String::npos ? first : line.find(',', first + 1);
        if (second == String::npos) {
            stream->SetPosition(at);
            break;
        }
        const Integer col = StrToInt(line.substr(0, first)), row = StrToInt(line.substr(first + 1, second - first - 1));
        SetLoadedCellText(col + SaveColStart(), row + SaveRowStart(),
                          DecodeLineBreaks(line.substr(second + 1), FMultilinecells));
    }
    CellsChanged(TRect{0, 0, ColCount() - 1, RowCount() - 1});
    CellsLoaded();
}

void TLxStringGrid::CopyViaStream(TLxStringGrid* source) {
    if (!source) return;
    TMemoryStream stream;
    source->SaveToTextStream(&stream);
    stream.SetPosition(0);
    LoadFromTextStream(&stream);
}

// --- CSV

void TLxStringGrid::LoadFromCSVFile(const String& fileName, Integer maxRows) { LoadFromCSV(fileName, false, maxRows); }

void TLxStringGrid::LoadFromCSV(const String& fileName, bool, Integer maxRows) {
    PassEditGate(TCellShift::Loses());
    const Integer startCol = FIncludeFixedCells ? 0 : TBaseGrid::FixedCols();
    const Integer startRow = FIncludeFixedCells ? 0 : TBaseGrid::FixedRows();
    TFileStringList lines;
    {
        TFileStream file(fileName, fmOpenRead | fmShareDenyNone);
        String bytes(size_t(file.Size()), '\0');
        file.ReadBuffer(bytes.data(), Integer(bytes.size()));
        SetCSVText(&lines, bytes);
    }
    if (lines.Count() == 0) throw Exception("File is empty");
    // The floating footer's row moves to the new last row.
    std::vector<String> footer;
    if (FFloatingFooter->Visible())
        for (Integer c = 0; c < ColCount(); ++c) footer.push_back(GetRawCell(c, RowCount() - 1));
    const Char delimiter = DetectCSVDelimiter(lines.Get(0), lines.Count() > 1 ? lines.Get(1) : String());
    const Integer total = lines.Count();
    if (OnFileProgress) SetRowCount(total + startRow + FFixedFooters);
    // Progress counts lines, of which a record may take several.
    Integer row = startRow, done = 0, linesRead = 0, lastPercent = -1;
    const auto report = [&](Integer percent) {
        if (OnFileProgress && percent != lastPercent) OnFileProgress(this, SmallInt(lastPercent = percent));
    };
    const auto readLine = [&] {
        ++linesRead;
        return lines.ReadLine();
    };
    while (!lines.Eof() && (maxRows <= 0 || done < maxRows)) {
        String line = readLine();
        for (bool open = CSVFieldOpenAfter(line, delimiter, false); open && !lines.Eof();) {
            const String next = readLine();
            line += "\r\n" + next;
            open = CSVFieldOpenAfter(next, delimiter, true);
        }
        if (FOemConvert) OemToAnsiText(line);
        if (row >= RowCount() - FFixedFooters) SetRowCount(row + 1000);
        Integer col = startCol;
        for (const String& field : SplitCSVLine(line, delimiter)) {
            SetLoadedCellText(col, row, field);
            if (++col >= ColCount()) SetColCount(col);
        }
        ++row;
        ++done;
        report(Integer(std::nearbyint(double(linesRead) / total * 100)));
    }
    report(100);  // also when MaxRows ended the load early
    SetRowCount(row + FFixedFooters);
    FMaxRowCount = RowCount();
    for (size_t c = 0; c < footer.size() && Integer(c) < ColCount(); ++c) SetRawCell(Integer(c), RowCount() - 1, footer[c]);
    CellsChanged(TRect{0, 0, ColCount() - 1, RowCount() - 1});
    CellsLoaded();
}

// --- spreadsheet import

namespace {

// Column letters to a number: A = 1 .. Z = 26, two letters first * 26 + second.
Integer ColumnOfLetters(const String& letters) {
    Integer col = 0;
    for (const char ch : letters) col = col * 26 + (std::toupper(static_cast<unsigned char>(ch)) - 'A' + 1);
    return col;
}

// "$B$2" to column 2, row 2; "2" (a row reference) to column 0, row 2.
void SplitReference(const String& reference, Integer& col, Integer& row) {
    const size_t dollar = reference.find('$');
    if (dollar == String::npos) {
        col = 0;
        row = StrToIntDef(reference, 0);
        return;
    }
    col = ColumnOfLetters(reference.substr(0, dollar));
    row = StrToIntDef(reference.substr(dollar + 1), 0);
}

// The used range's address as first and last column and row, 1-based.
bool ParseUsedRange(const String& address, Integer& col1, Integer& row1, Integer& col2, Integer& row2) {
    const auto strip = [](String part) { return !part.empty() && part[0] == '$' ? part.substr(1) : part; };
    const size_t colon = address.find(':');
    if (colon == String::npos) {
        if (address.find('$') == String::npos) {
            col1 = row1 = col2 = row2 = 1;
            return true;
        }
        SplitReference(strip(address), col1, row1);
        col2 = col1;
        row2 = row1;
        return col1 > 0 && row1 > 0;
    }
    SplitReference(strip(address.substr(0, colon)), col1, row1);
    SplitReference(strip(address.substr(colon + 1)), col2, row2);
    if (col1 == 0) {  // whole rows
        col1 = 1;
        col2 = 256;
    }
    return col1 > 0 && row1 > 0 && col2 >= col1 && row2 >= row1;
}

// Quits the server and takes the hourglass away however the import ends.
class TSheetServer {
public:
    TSheetServer() : FCursor(Screen ? Screen->Cursor() : crDefault) {
        if (Screen) Screen->SetCursor(crHourGlass);
    }
    ~TSheetServer() {
        if (!VarIsEmpty(Server)) try {
                OleProcedure(Server, "Quit");
            } catch (const std::exception&) {
            }
        Server = Variant();
        if (Screen) Screen->SetCursor(FCursor);
    }
    Variant Server;

private:
    TCursor FCursor;
};

}  // namespace

void TLxStringGrid::LoadFromXLS(const String& fileName) { LoadFromXLSByOLE(fileName, ""); }

void TLxStringGrid::LoadFromXLSByOLE(const String& fileName, const String& sheetName) {
    PassEditGate(TCellShift::Loses());
    TSheetServer server;
    try {
        server.Server = VarFromDispatch(Services().CreateOleObject("excel.application").Get());
    } catch (const std::exception&) {
        throw ELxGridError("Excel OLE server not found");
    }
    struct TLoadedHooks {
        TLxStringGrid* Grid;
        ~TLoadedHooks() {
            Grid->CellsChanged(TRect{0, 0, Grid->ColCount() - 1, Grid->RowCount() - 1});
            Grid->CellsLoaded();
        }
    } hooks{this};
    const Variant book = OleFunction(OleGet(server.Server, "WorkBooks"), "Open", {Variant(fileName)});
    Variant sheet;
    if (sheetName.empty()) {
        sheet = OleGet(server.Server, "ActiveSheet");
    } else {
        const Variant sheets = OleGet(book, "Sheets");
        for (Integer i = 1; i <= OleGet(sheets, "Count").AsInteger() && VarIsEmpty(sheet); ++i) {
            const Variant candidate = OleGet(sheets, "Item", {Variant(i)});
            if (OleGet(candidate, "Name").AsString() == sheetName) sheet = candidate;
        }
        if (VarIsEmpty(sheet)) {
            OleProcedure(book, "Close", {Variant(false)});
            throw ELxGridError("Excel worksheet " + sheetName + " not found");
        }
    }
    const String address = OleGet(OleGet(sheet, "UsedRange"), "Address").AsString();
    Integer col1 = 0, row1 = 0, col2 = 0, row2 = 0;
    if (ParseUsedRange(address, col1, row1, col2, row2)) {
        const Integer fixedCols = TBaseGrid::FixedCols(), fixedRows = TBaseGrid::FixedRows();
        const Integer offsetCol = FIncludeFixedCells ? 0 : fixedCols, offsetRow = FIncludeFixedCells ? 0 : fixedRows;
        SetColCount(col2 - col1 + 1 + offsetCol);
        SetRowCount(row2 - row1 + 1 + offsetRow);
        if (fixedCols < ColCount()) SetFixedCols(fixedCols);
        if (fixedRows < RowCount()) SetFixedRows(fixedRows);
        try {
            ReadSheetValues(sheet, address, col1 == col2 && row1 == row2, offsetCol, offsetRow, col1, row1);
        } catch (const std::exception&) {
            OleProcedure(book, "Close", {Variant(false)});
            throw Exception("Incorrect XLS file");
        }
    }
    OleProcedure(book, "Close", {Variant(false)});
}

void TLxStringGrid::ReadSheetValues(const Variant& sheet, const String& address, bool oneCell, Integer offsetCol,
                                    Integer offsetRow, Integer col1, Integer row1) {
    if (oneCell) {
        const Variant value = OleGet(OleGet(sheet, "Rows"), "Cells", {Variant(row1), Variant(col1)});
        SetLoadedCellText(offsetCol, offsetRow, VarIsEmpty(value) ? String() : OleGet(value, "Value").AsString());
        return;
    }
    const Variant values = OleGet(OleGet(sheet, "Range", {Variant(address)}), "Value");
    const Integer rows = VarArrayHighBound(values, 1), cols = VarArrayHighBound(values, 2);
    for (Integer r = VarArrayLowBound(values, 1); r <= rows; ++r)
        for (Integer c = VarArrayLowBound(values, 2); c <= cols; ++c) {
            const Variant value = VarArrayGet(values, {r, c});
            const TVarType type = VarType(value) & varTypeMask;
            if (type == varDispatch || type == varError) continue;
            SetLoadedCellText(c - 1 + offsetCol, r - 1 + offsetRow, VarIsEmpty(value) ? String() : value.AsString());
        }
}
