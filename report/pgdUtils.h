// pgdUtils.h - the report engine's free-standing routines that need no window: a floating-point
// rectangle with overlap tests, text, number and stream conversions, bracket matching for expressions
// inside texts, page-range parsing, component paths, temporary file names, the 7-bit escape of collection
// items and the stream properties that store the report's collections. The drawing and message-box
// routines are in pgdWinUtils.
#pragma once

#include <vector>

#include "platform/rtl/Collections.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Streams.h"

class TReader;
class TWriter;

struct TpgdFloatRect {
    Extended Left, Top, Right, Bottom;
};
TpgdFloatRect MakeFloatRect(Extended left, Extended top, Extended right, Extended bottom);

class TpgdRectArea : public TObject {
    HX_CLASS(TpgdRectArea, TObject)
public:
    TpgdRectArea(Extended x, Extended y, Extended x1, Extended y1) : X(x), Y(y), X1(x1), Y1(y1) {}
    // The area a report object covers, in absolute design pixels.
    template <class ReportObject>
    explicit TpgdRectArea(const ReportObject* object)
        : TpgdRectArea(object->AbsLeft(), object->AbsTop(), object->AbsLeft() + object->Width(),
                       object->AbsTop() + object->Height()) {}

    // Overlaps by more than 0.0001.
    bool OverlapsHorizontally(const TpgdRectArea* other) const;
    bool OverlapsVertically(const TpgdRectArea* other) const;
    // The horizontal overlap as a new area (Y and Y1 zero), or null; the caller frees it.
    TpgdRectArea* HorizontalIntersection(const TpgdRectArea* other) const;

    Extended X, Y, X1, Y1;
};

// Every "," and "." taken as the decimal separator, blanks removed; EConvertError for bad text.
Extended StrToFloatDef(const String& text);
// Whole values as FloatToStr, others with two decimals.
String FloatToShortStr(Extended value);
// Pieces between delimiters (empty ones too); a delimiter at the end adds no empty last piece.
void SplitText(const String& text, TStrings* list, Char delimiter);

// The whole stream (from position 0) as upper-case hexadecimal, and back (an odd last digit is ignored;
// the stream is cut to the bytes decoded). HexStrToStream raises EConvertError for a non-hex digit.
String StreamToHexStr(TStream* stream);
void HexStrToStream(const String& text, TStream* stream);
// The standard CRC-32 (reflected 0xEDB88320) of the whole stream; the position is kept.
Cardinal StreamCRC32(TStream* stream);

// "Form.Component" or "Form.Container.Component" from a global form or data module, or a plain name
// owned by owner (or, for a report, by the report's owner). Failures raise EClassNotFound "Missing name".
TComponent* FindComponentByPath(TComponent* owner, const String& name);
// A new unique temporary file "pgXXXX.tmp" in folder (the system's temporary folder when empty).
String GetTempFileName(const String& folder);
// The folder (with its delimiter) of the program that holds the report engine.
String GetModulePath();

// The text between an opening delimiter at start (1-based) and its matching closing delimiter, nested
// pairs counted and delimiters inside quotes skipped; endPos ends on the closing delimiter's last byte.
// Double-byte characters are stepped over whole.
void ExtractBracketedText(const String& text,
                          const String& open,
                          const String& close,
                          Integer& start,
                          Integer& endPos,
                          String& result);
void ExtractBracketedTextW(const WideString& text,
                           const WideString& open,
                           const WideString& close,
                           Integer& start,
                           Integer& endPos,
                           WideString& result);

// "1,3,5-7" as the page numbers 1 3 5 6 7, each number as StrToInt reads it ("$A" is 10, "$FFFFFFFF" -1); a
// range open at the end runs to lastPage. A range lists only the pages 1 to lastPage it covers, so a reversed
// range or one beside them lists none. EConvertError for a piece that is no number (an empty one too).
void ParsePageNumbers(const String& text, TStrings* list, Integer lastPage);
// The pages of a document of pageCount pages that a page-number text selects, one flag per page: every page
// for a blank text, else the pages it names (none when it names only pages the document lacks).
std::vector<bool> SelectPages(const String& text, Integer pageCount);

// The 7-bit escape of every published string (and string-holding variant) of a collection item:
// encoding turns a byte c >= 128 into 1 followed by c - 128, decoding the reverse.
void ConvertHighChars(TCollectionItem* item, bool encode);
String EncodeHighChars(const String& text);
String DecodeHighChars(const String& text);

// One attribute of an object's XML element, with its leading blank: ' name="value"' (value as given).
String XMLAttribute(const String& name, const String& value);

// The report's collections as stream properties: while the report is written as XML, a list of items
// each holding its attribute text; otherwise the class library's collection format.
void WriteCollection(TCollection* collection, TWriter* writer, TComponent* report);
void ReadCollection(TCollection* collection, TReader* reader, TComponent* report);
