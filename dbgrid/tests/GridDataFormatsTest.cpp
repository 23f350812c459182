// The grid-data formats apart from the grid: NRVDBIF bytes and reading, the tab-separated text scanner,
// CSV quoting, RTF tables and the footer sums of an export.
#include <gtest/gtest.h>

#include "dbgrid/tests/TestDataSets.h"
#include "dbgrid/tools/DbGridConsts.h"
#include "dbgrid/tools/GridDataFormats.h"
#include "dbgrid/tools/GridValues.h"

namespace {

String Hex(const String& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    String text;
    for (const unsigned char c : bytes) {
        text += digits[c >> 4];
        text += digits[c & 15];
        text += ' ';
    }
    return text;
}

TEST(GridDataFormatTest, IntegerColumnWithValueAndNull) {
    auto set = MakeTestDataSet({{5, "a", 1}});
    TStringStream stream;
    WriteGridDataHeader(&stream, {true});
    WriteGridDataValue(&stream, GridDataValueOfField(set->FieldByName("ID")));
    set->Edit();
    set->FieldByName("ID")->Clear();
    WriteGridDataValue(&stream, GridDataValueOfField(set->FieldByName("ID")));
    set->Cancel();
    WriteGridDataEnd(&stream);
    EXPECT_EQ("4E 52 56 44 42 49 46 01 01 00 00 00 01 00 03 05 00 00 00 02 00 ", Hex(stream.DataString()));
}

TEST(GridDataFormatTest, ValuesReadBackByTag) {
    TStringStream stream;
    WriteGridDataHeader(&stream, {true, false});
    WriteGridDataValue(&stream, {gdtFloat, 2.5});
    WriteGridDataValue(&stream, {gdtString, String("xy")});
    WriteGridDataValue(&stream, {gdtBinary, String("\x01\x00\x02", 3)});
    WriteGridDataValue(&stream, {gdtUnassigned, Variant()});
    WriteGridDataValue(&stream, {gdtNull, Null});
    WriteGridDataEnd(&stream);
    stream.SetPosition(0);
    TGridDataReaderGx reader(&stream);
    reader.ReadPrefix();
    ASSERT_EQ(2u, reader.Columns().size());
    EXPECT_FALSE(reader.Columns()[1].Visible);
    EXPECT_FALSE(reader.HasFieldNames());
    EXPECT_EQ(2.5, reader.LastValue().AsDouble());
    reader.ReadValue();
    EXPECT_EQ("xy", VarToStr(reader.LastValue()));
    reader.ReadValue();
    EXPECT_EQ(String("\x01\x00\x02", 3), VarToStr(reader.LastValue()));
    reader.ReadValue();
    EXPECT_FALSE(reader.LastValueAssigned());
    reader.ReadValue();
    EXPECT_TRUE(VarIsNull(reader.LastValue()));
    reader.ReadValue();
    EXPECT_TRUE(reader.AtEnd());
}

TEST(GridDataFormatTest, BrokenStreamsRaiseTheFormatError) {
    const String header = String("NRVDBIF\x01\x01\x00\x00\x00", 12);
    const String cases[] = {
        "NRVDBIF",                                  // short header
        String("NRVDBIX\x01\x00\x00\x00\x00", 12),  // signature
        header,                                     // missing column byte
        header + String("\x01\x00", 2),             // missing tag
        header + String("\x01\x00\x03\x05", 4),     // short payload
        header + String("\x01\x00\x05\xFF\xFF\xFF\x7F", 7),  // length beyond the data
        String("NRVDBIF\x01\xFF\xFF\xFF\x7F\x01\x00\x00", 15),  // more columns than bytes
        // Values without columns: an import would read records of no values without end.
        String("NRVDBIF\x01\x00\x00\x00\x00\x01\x00", 14),
    };
    for (const String& bytes : cases) {
        SCOPED_TRACE(Hex(bytes));
        TStringStream stream(bytes);
        TGridDataReaderGx reader(&stream);
        try {
            reader.ReadPrefix();
            ADD_FAILURE() << "no error";
        } catch (const EDbGridErrorGx& error) {
            EXPECT_EQ("TDBGridGxImportAsNRVDBIF.ReadPrefix: Invalid NRVDBIF format", error.Message());
        }
    }
}

// What a grid without columns exports: the header and the end marker.
TEST(GridDataFormatTest, NoColumnsAndNoValuesIsAnEmptyCopy) {
    TStringStream stream;
    WriteGridDataHeader(&stream, {});
    WriteGridDataEnd(&stream);
    stream.SetPosition(0);
    TGridDataReaderGx reader(&stream);
    reader.ReadPrefix();
    EXPECT_TRUE(reader.Columns().empty());
    EXPECT_TRUE(reader.AtEnd());
}

String ReadAll(const String& text) {
    TStringStream stream(text);
    TTextRecordReaderGx reader(&stream);
    reader.ReadPrefix();
    String records;
    while (!reader.AtEnd()) {
        String record;
        for (const String& cell : reader.ReadRecord())
            record += "[" + cell + "]";
        records += record + ";";
    }
    return records;
}

TEST(TextRecordReaderTest, CellsAndRecords) {
    struct TCase {
        String Text, Expected;
    } const cases[] = {
        {"A1\tB1\r\nA2\tB2", "[A1][B1];[A2][B2];"},
        {String("x\r\ny\0", 4), "[x];[y];"},
        {"A\t\tC", "[A][][C];"},
        {"\tB", "[][B];"},
        {"A\t\r\nB", "[A];[B];"},
        {"", ""},
        {"x\ny", "[x\ny];"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(c.Expected, ReadAll(c.Text));
    }
}

TEST(TextRecordReaderTest, CarriageReturnWithoutLineFeedRaises) {
    try {
        ReadAll("a\rb");
        ADD_FAILURE() << "no error";
    } catch (const EDbGridErrorGx& error) {
        EXPECT_EQ("TDBGridGxImportAsText.CheckState: Invalid text format", error.Message());
    }
}

TEST(TextRecordReaderTest, ExportedCellsKeepTheirPlaceWhateverTheyHold) {
    const String cells[] = {"a\tb", "two\r\nlines", "cr\ronly", "x\ny"};
    String text;
    for (const String& cell : cells) text += TabTextCell(cell) + "\t";
    text += "end";
    EXPECT_EQ("[a b][two\nlines][cr\nonly][x\ny][end];", ReadAll(text));
}

TEST(CsvTest, QuotesAreDoubled) {
    EXPECT_EQ("\"a\"\"b\"", CsvQuoted("a\"b"));
    EXPECT_EQ("\"\"", CsvQuoted(""));
}

TEST(RtfTableTest, TablesCellsAndTwips) {
    TRtfTableWriterGx rtf(RGBColor(240, 240, 240));
    EXPECT_EQ(960, PixelsToTwips(64, 96));
    EXPECT_EQ(1920, PixelsToTwips(64, 96) * 2);
    rtf.BeginRow();
    rtf.CellDefinition(rbAllGx, rtf.ColorIndex(clWhite), 960);
    rtf.BeginCells();
    TRtfFontGx font;
    font.Name = "Arial";
    font.Size = 9;
    font.Bold = true;
    font.Color = clRed;
    rtf.Cell("\\ql", "\\sb24\\sa24", true, font, clWhite, "A1");
    rtf.EndRow();
    EXPECT_EQ(
        "{\\rtf0\\ansi\r\n"
        "{\\colortbl\\red0\\green0\\blue0;\\red255\\green255\\blue255;\\red240\\green240\\blue240;"
        "\\red255\\green0\\blue0;}\r\n"
        "{\\fonttbl\\f0\\fnil Arial;}\r\n"
        "\\trowd\\trgaph40\r\n"
        "\\clbrdrl\\brdrs\\brdrcf0\r\n\\clbrdrt\\brdrs\\brdrcf0\r\n\\clbrdrb\\brdrs\\brdrcf0\r\n"
        "\\clbrdrr\\brdrs\\brdrcf0\r\n"
        "\\clshdng10000\\clcfpat1\\cellx960\r\n"
        "{\\trrh0\r\n"
        "\\pard\\intbl{\\ql\\sb24\\sa24\\fs18\\b\\f0\\cf3\\cb1 A1\\cell}\r\n"
        "\\pard\\intbl\\row}\r\n}",
        rtf.Finish());
}

TEST(RtfTableTest, CellTextIsEscaped) {
    struct TCase {
        String Text, Rtf;
    } const cases[] = {
        {"plain", "plain"},
        {"a\\b{c}", "a\\\\b\\{c\\}"},
        {"\xB2\xE2\xCA\xD4", "\\'b2\\'e2\\'ca\\'d4"},  // two characters of code page 936
        {"1\t2\r\n3\n4", "1\\tab 2\\line 3\\line 4"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(c.Rtf, RtfEscaped(c.Text));
    }
    TRtfTableWriterGx rtf(clSilver);
    TRtfFontGx font;
    font.Name = "\xCB\xCE\xCC\xE5";
    rtf.Cell("\\ql", "", true, font, clWhite, "{x}");
    const String document = rtf.Finish();
    EXPECT_NE(String::npos, document.find("\\f0\\fnil \\'cb\\'ce\\'cc\\'e5;"));
    EXPECT_NE(String::npos, document.find(" \\{x\\}\\cell}"));
}

TEST(FooterValueTextTest, SumsFollowTheFieldTypeAndTheFormats) {
    auto set = MakeTestDataSet({});
    TField* value = set->FieldByName("Value");
    TField* id = set->FieldByName("ID");
    struct TCase {
        const char* Name;
        TFooterAggregateGx Kind;
        Int64 Scaled;
        TField* Field;
        const char* FooterFormat;
        const char* Text;
    } const cases[] = {
        {"a float sum in units of 1/10 000", faSumGx, AddScaled(ToScaled(0.1), 0.2), value, "", "0.3"},
        {"an integer sum is whole", faSumGx, 115000, id, "", "12"},
        {"a count", faCountGx, 30000, nullptr, "", "3"},
        {"a count under the footer's format", faCountGx, 30000, nullptr, "0.0", "3.0"},
        {"a field without numbers", faSumGx, 30000, set->FieldByName("Name"), "", "0"},
        {"no such field", faSumGx, 30000, nullptr, "", ""},
        {"the footer's format first", faSumGx, 15000, value, "#.000", "1.500"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.Text, FooterValueText(c.Kind, c.Scaled, c.Field, c.FooterFormat));
    }
    static_cast<TNumericField*>(value)->SetDisplayFormat("0.00");
    EXPECT_EQ("1.50", FooterValueText(faSumGx, 15000, value, ""));
    EXPECT_EQ("2", FooterValueText(faSumGx, 15000, value, "0"));
}

}  // namespace
