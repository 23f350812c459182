// TransferText.h - the text a block of cells travels in, on the clipboard and in a drag: cells apart by TAB,
// rows by CR LF; a cell that holds a TAB or a CR, or starts with a double quote, between double quotes with
// its quotes doubled. Two forms of it: the plain form every program reads (NUL bytes left out, a cell's line
// breaks as LF or as the in-cell break character, 11) and the exact form the grids exchange among
// themselves, whose cells keep every byte. Also the reader of both, and the counted block (a 32-bit byte
// count, then the bytes) that carries the exact form, whose bytes may hold NULs. Portable.
#pragma once

#include <string>
#include <vector>

#include "platform/rtl/System.h"

enum TTransferForm { tfPlain, tfExact };

// The clipboard and drag format of the exact form, a counted block.
inline constexpr char kCellTextsFormatName[] = "TLxStringGrid Texts";

// One cell's text as a field of the given form; cellBreaks writes a plain cell's line breaks as 11.
String TransferField(const String& text, TTransferForm form, bool cellBreaks = false);

// Builds a block in both forms at once, row by row.
class TTransferTextWriter {
public:
    explicit TTransferTextWriter(bool cellBreaks) : FCellBreaks(cellBreaks) {}
    // The next cell of the row: its exact text and the text other programs get for it.
    void AddCell(const String& exact, const String& plain);
    void EndRow();
    const String& Plain() const { return FPlain; }
    // A last row of one empty cell is written as "" there, so that the text does not end with the break a
    // reader takes for no more row.
    String Exact() const { return FRowCells == 1 && FLastCellEmpty ? FExact + "\"\"" : FExact; }
    Integer Cells() const { return FCells; }

private:
    bool FCellBreaks;
    Integer FRowCells = 0;
    bool FLastCellEmpty = false;
    Integer FCells = 0;
    String FPlain;
    String FExact;
};

struct TTransferLine {
    std::vector<String> Fields;
};

// A text read back into its lines and fields. An empty plain text holds no line; an empty exact text one
// empty cell. A line break that ends the text starts no line.
struct TTransferBlock {
    std::vector<TTransferLine> Lines;
    Integer Separators = 0;  // the TABs and line breaks between the fields, one that ends the text included
    // The most fields of a line.
    Integer Width() const;
    bool HoldsSeveralCells() const { return Lines.size() > 1 || Width() > 1; }
};

// Reads either form. A field between quotes is read as quoted when its closing quote ends the field and, in
// the plain form, it needed the quotes (it holds a TAB, a line break or a doubled quote); a plain field's
// line breaks (LF, 11, CR LF) come back as CR LF. Any other field is taken as it stands, except a plain field
// of the form an older copy wrote (between quotes, breaks as LF or 11, quotes inside not doubled), which is
// read as that.
TTransferBlock ReadTransferText(const String& text, TTransferForm form);

// Whether reading the plain text gives back every cell of the exact one; a wide-text cell counts as given
// back when its code page 936 form holds all its characters.
bool PlainTextCarries(const String& plain, const String& exact);

std::string CountedBlock(const String& bytes);
// False, and nothing read, when the count is negative or runs past the block.
bool ReadCountedBlock(const void* data, size_t size, String& bytes);
