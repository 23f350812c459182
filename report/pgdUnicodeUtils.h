// pgdUnicodeUtils.h - TWideStrings, the report engine's list of UTF-16 lines, each with an attached
// value (an object pointer or a plain number: the text layout keeps paragraph flags there). Holds memo
// texts; converts to and from the class library's 8-bit string lists; streams itself in form resources as
// the "UTF8" property (and reads the older "Strings" one).
#pragma once

#include <vector>

#include "platform/rtl/Classes.h"
#include "platform/rtl/Streams.h"

// In a namespace of its own, since the grid's cell-text editors have a TWideStrings of their own.
class TReader;
namespace pgdUnicodeUtils {

class TWideStrings : public TPersistent {
    HX_CLASS(TWideStrings, TPersistent)
public:
    TWideStrings() = default;
    ~TWideStrings() override = default;

    void Clear() { FLines.clear(); }
    Integer Count() const { return Integer(FLines.size()); }
    // "" for an index out of range.
    WideString Get(Integer index) const;
    // index == Count appends; any other index out of range raises "Wide String Out of Bounds".
    void Put(Integer index, const WideString& text);
    // 0 for an index out of range; PutObject ignores one.
    NativeInt GetObject(Integer index) const;
    void PutObject(Integer index, NativeInt value);
    Integer Add(const WideString& text) { return AddObject(text, 0); }
    Integer AddObject(const WideString& text, NativeInt value);
    // EListError for an index out of range.
    void Delete(Integer index);
    // Inserts a line before index (index = Count appends).
    void Insert(Integer index, const WideString& text);
    // Exact, case-sensitive; -1 when absent.
    Integer IndexOf(const WideString& text) const;
    void AddStrings(const TWideStrings* strings);

    // From another list, or from 8-bit strings (converted from code page 936, objects kept).
    void Assign(TPersistent* source) override;

    // Every line followed by CR LF.
    WideString GetWideText() const;
    // Lines end at CR, LF, CR LF or U+2028; the text ends at the first NUL; a final break adds no line.
    void SetWideText(const WideString& text);

    void LoadFromFile(const String& fileName);
    // UTF-16 after the mark FF FE; otherwise 8-bit text in code page 936.
    void LoadFromStream(TStream* stream);
    void SaveToFile(const String& fileName) const;
    // The mark FF FE, then the text as UTF-16 little-endian, so LoadFromStream reads it back as it was.
    void SaveToStream(TStream* stream) const;

    // "UTF8": the lines as a list of UTF-8 strings; "Strings" (read only): an older list of 8-bit or wide
    // strings.
    void DefineProperties(TFiler* filer) override;

protected:
    // Into 8-bit string lists (converted to code page 936, values kept as objects) or another list.
    void AssignTo(TPersistent* dest) const override;

private:
    struct TEntry {
        WideString Text;
        NativeInt Value;
    };
    void ReadStrings(TReader* reader, bool utf8);
    std::vector<TEntry> FLines;
};

}  // namespace pgdUnicodeUtils
using pgdUnicodeUtils::TWideStrings;
