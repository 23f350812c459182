// GridDataFormats.h - the byte formats of the grid's export, import and clipboard, apart from the grid:
// the binary grid-data format "NRVDBIF" (header, column entries, tagged values, little-endian), the
// tab-separated text scanner, CSV quoting, the RTF table document (colour and font tables, row and cell
// frames, formatted text) and the text of footer aggregates, which the grid and the export share. Portable; the grid
// side is DBGridGxImpExp.h.
#pragma once

#include <vector>

#include "platform/data/Fields.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/StringList.h"
#include "platform/ui/Colors.h"

// ---- NRVDBIF

enum TGridDataTagGx : Byte { gdtEnd = 0, gdtUnassigned = 1, gdtNull = 2, gdtInteger = 3, gdtFloat = 4, gdtString = 5, gdtBinary = 6 };

// What the export writes for a field: its tag and value (null, integer, double or text).
struct TGridDataValueGx {
    TGridDataTagGx Tag = gdtUnassigned;
    Variant Value;  // Unassigned for tags 0 and 1, Null for 2
};

// The tag a field type is written with; unassigned for types without a value form.
TGridDataTagGx GridDataTagOfFieldType(TFieldType type);
// A field's value as the export writes it (null for a null field; dates as day numbers).
TGridDataValueGx GridDataValueOfField(const TField* field);

void WriteGridDataHeader(TStream* stream, const std::vector<bool>& visibleColumns);
void WriteGridDataValue(TStream* stream, const TGridDataValueGx& value);
inline void WriteGridDataEnd(TStream* stream) { WriteGridDataValue(stream, {gdtEnd, Variant()}); }

struct TGridDataColumnEntryGx {
    bool Visible;
    String FieldName;
};

// Reads the grid-data format; every short read, bad signature, count or length beyond the bytes left,
// and values under a header without columns raise EDbGridErrorGx with
// "TDBGridGxImportAsNRVDBIF.ReadPrefix: Invalid NRVDBIF format".
class TGridDataReaderGx {
public:
    explicit TGridDataReaderGx(TStream* stream) : FStream(stream) {}
    // The header and column entries, then the first value.
    void ReadPrefix();
    // The next value; tag 0 marks the end.
    void ReadValue();
    const std::vector<TGridDataColumnEntryGx>& Columns() const { return FColumns; }
    bool HasFieldNames() const { return FHasFieldNames; }
    bool AtEnd() const { return FAtEnd; }
    // The last value read: Unassigned (tag 1 or above 6), Null, a 32-bit integer, a double or text.
    const Variant& LastValue() const { return FLastValue; }
    bool LastValueAssigned() const { return !VarIsEmpty(FLastValue); }

private:
    [[noreturn]] void Fail() const;
    void ReadExactly(void* buffer, Integer count);
    Int64 BytesLeft() const;

    TStream* FStream;
    std::vector<TGridDataColumnEntryGx> FColumns;
    bool FHasFieldNames = false;
    bool FAtEnd = false;
    Variant FLastValue;
};

// ---- tab-separated text

// The scanner of tab-separated text: cells end at TAB, records at CR LF; a CR without LF raises
// EDbGridErrorGx "TDBGridGxImportAsText.CheckState: Invalid text format". The text ends at the stream's
// end or at a zero byte (clipboard text ends with one).
class TTextRecordReaderGx {
public:
    explicit TTextRecordReaderGx(TStream* stream) : FStream(stream) {}
    // Reads the first character.
    void ReadPrefix() { CheckState(); }
    // The cells of the next record in order; a TAB after a cell end adds an empty cell, a TAB right
    // before CR LF none.
    std::vector<String> ReadRecord();
    bool AtEnd() const { return FAtEnd; }

private:
    enum TState { stData, stCellEnd, stRecordEnd, stEnd };
    void CheckState();

    TStream* FStream;
    TState FState = stEnd;
    char FChar = 0;
    bool FAtEnd = false;
};

// A cell of tab-separated text. The format has no quoting, so a TAB or a CR inside a cell would shift the
// cells and records after it on a re-import: a TAB becomes a blank and every line break a lone LF, which
// the scanner keeps inside the cell.
String TabTextCell(const String& text);

// ---- CSV

// The text in double quotes, each quote inside doubled.
String CsvQuoted(const String& text);

// ---- RTF

struct TRtfFontGx {
    String Name;
    Integer Size = 8;  // points
    bool Bold = false, Italic = false, StrikeOut = false, Underline = false;
    TColor Color = clBlack;  // RGB
};

enum TRtfBorderGx : Byte { rbLeftGx = 1, rbTopGx = 2, rbBottomGx = 4, rbRightGx = 8, rbAllGx = 15 };

// Text as RTF: "\\", "{" and "}" escaped, bytes above 127 as \'hh, TAB as \tab and line breaks as \line.
String RtfEscaped(const String& text);

// An RTF table document: the body goes to a cache, the colour table (primed with black, white and the
// button face) and the font table fill on first use, and Finish writes header, tables, body and "}".
class TRtfTableWriterGx {
public:
    explicit TRtfTableWriterGx(TColor buttonFaceRgb);
    // Colour and font indexes, assigned in order of first use.
    Integer ColorIndex(TColor rgb);
    Integer FontIndex(const String& name);

    void Emit(const String& text) { FBody += text; }
    void EmitLine(const String& text) { FBody += text + "\r\n"; }
    // "\trowd\trgaph40" and, after the cell definitions, "{\trrh0".
    void BeginRow();
    void CellDefinition(Byte borders, Integer shadingColor, Integer rightEdgeTwips);
    void BeginCells() { EmitLine("{\\trrh0"); }
    // A cell paragraph: alignment ("\ql", "\qr", "\qc") and spacing; with text the formatted text.
    void Cell(const String& alignment, const String& spacing, bool withText, const TRtfFontGx& font,
              TColor backgroundRgb, const String& text);
    void EndRow() { EmitLine("\\pard\\intbl\\row}"); }
    // The whole document.
    String Finish() const;

    static String AlignmentCode(TAlignment alignment);

private:
    std::vector<TColor> FColors;
    std::vector<String> FFonts;
    String FBody;
};

// Twips of a width in pixels at a resolution, truncated.
Integer PixelsToTwips(Integer pixels, Integer pixelsPerInch);

// ---- footer texts

enum TFooterAggregateGx { faSumGx, faCountGx };
// The text of a footer's aggregate (scaled by 10 000), as the grid's footer and the export both show it:
// a count under the footer's display format, else as general float text; a sum or an average by its
// field's type, under the footer's display format, else the field's, else in the type's own form (whole
// numbers, the field's precision, currency form for currency fields); "0" for a type that holds no
// number, nothing without a field (a name the data set lacks).
String FooterValueText(TFooterAggregateGx kind, Int64 scaled, const TField* field, const String& footerFormat);
