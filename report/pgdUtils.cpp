// pgdUtils.cpp - the portable report utilities.
#include "report/pgdUtils.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "platform/rtl/CodePage.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/FloatText.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/FormatText.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/Reader.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/TypInfo.h"
#include "platform/rtl/Writer.h"
#include "report/pgdXMLSerializer.h"

HX_CLASS_IMPL(TpgdRectArea)

namespace {

constexpr Extended kEpsilon = 0.0001;

const std::array<Cardinal, 256>& Crc32Table() {
    static const std::array<Cardinal, 256> table = [] {
        std::array<Cardinal, 256> t{};
        for (Cardinal n = 0; n < 256; ++n) {
            Cardinal c = n;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    throw EConvertError("Invalid hexadecimal text");
}

bool StartsWithAt(const String& text, size_t index, const String& part) { return text.compare(index, part.size(), part) == 0; }
bool StartsWithAt(const WideString& text, size_t index, const WideString& part) {
    return text.compare(index, part.size(), part) == 0;
}

// The bracket walk of both text kinds; doubleByte: lead bytes of code page 936 take their trail byte along.
template <class Text>
void ExtractBracketed(const Text& text,
                      const Text& open,
                      const Text& close,
                      Integer& start,
                      Integer& endPos,
                      Text& result,
                      bool doubleByte) {
    result.clear();
    endPos = start;
    if (text.empty() || Integer(text.size()) < start || start < 1) return;
    int depth = 0;
    bool inDouble = false, inSingle = false;
    size_t p = size_t(start - 1);  // 0-based
    for (;;) {
        // Whole double-byte characters are passed over, so a trail byte never reads as a delimiter.
        while (doubleByte && p < text.size() && IsLeadByte(Byte(text[p]))) p += 2;
        if (p >= text.size()) {
            p = text.size() - 1;
            break;
        }
        if (!inDouble && !inSingle) {
            if (StartsWithAt(text, p, open)) {
                if (depth == 0) start = Integer(p) + 1;
                ++depth;
            } else if (StartsWithAt(text, p, close)) {
                --depth;
            }
        }
        if (!inSingle && text[p] == '"') inDouble = !inDouble;
        if (!inDouble && text[p] == '\'') inSingle = !inSingle;
        if (depth == 0 || p + 1 >= text.size()) break;
        ++p;
    }
    endPos = Integer(p) + 1;
    const Integer length = endPos - start - Integer(open.size());
    if (length > 0) result = text.substr(size_t(start - 1) + open.size(), size_t(length));
    if (start != endPos) endPos += Integer(close.size()) - 1;
}

}  // namespace

TpgdFloatRect MakeFloatRect(Extended left, Extended top, Extended right, Extended bottom) {
    return TpgdFloatRect{left, top, right, bottom};
}

bool TpgdRectArea::OverlapsHorizontally(const TpgdRectArea* other) const {
    return other->X < X1 - kEpsilon && other->X1 > X + kEpsilon;
}

bool TpgdRectArea::OverlapsVertically(const TpgdRectArea* other) const {
    return other->Y < Y1 - kEpsilon && other->Y1 > Y + kEpsilon;
}

TpgdRectArea* TpgdRectArea::HorizontalIntersection(const TpgdRectArea* other) const {
    if (!OverlapsHorizontally(other)) return nullptr;
    return new TpgdRectArea(std::max(X, other->X), 0, std::min(X1, other->X1), 0);
}

Extended StrToFloatDef(const String& text) {
    const Char separator = FormatSettings().DecimalSeparator;
    String s;
    for (Char c : text) {
        if (c == ' ') continue;
        s += c == ',' || c == '.' ? separator : c;
    }
    return StrToFloat(s);
}

String FloatToShortStr(Extended value) {
    if (std::isfinite(value) && std::floor(value) == value) return FloatToStr(double(value));
    return Format("%2.2f", {double(value)});
}

void SplitText(const String& text, TStrings* list, Char delimiter) {
    list->Clear();
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(delimiter, start);
        if (end == String::npos) end = text.size();
        list->Add(text.substr(start, end - start));
        start = end + 1;
    }
}

String StreamToHexStr(TStream* stream) {
    static const char digits[] = "0123456789ABCDEF";
    const Int64 size = stream->Size();
    String bytes(size_t(std::max<Int64>(size, 0)), '\0');
    stream->SetPosition(0);
    if (!bytes.empty()) stream->ReadBuffer(bytes.data(), Integer(bytes.size()));
    String hex;
    hex.reserve(bytes.size() * 2);
    for (unsigned char b : bytes) {
        hex += digits[b >> 4];
        hex += digits[b & 15];
    }
    return hex;
}

void HexStrToStream(const String& text, TStream* stream) {
    String bytes(text.size() / 2, '\0');
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = char(HexDigit(text[2 * i]) * 16 + HexDigit(text[2 * i + 1]));
    stream->SetPosition(0);
    if (!bytes.empty()) stream->WriteBuffer(bytes.data(), Integer(bytes.size()));
    // Nothing left over from an earlier, longer content.
    stream->SetSize(Int64(bytes.size()));
}

Cardinal StreamCRC32(TStream* stream) {
    const Int64 position = stream->Position();
    const auto& table = Crc32Table();
    Cardinal crc = 0xFFFFFFFFu;
    stream->SetPosition(0);
    char buffer[4096];
    for (;;) {
        Integer count = stream->Read(buffer, sizeof buffer);
        if (count <= 0) break;
        for (Integer i = 0; i < count; ++i) crc = table[(crc ^ Byte(buffer[i])) & 0xFF] ^ (crc >> 8);
    }
    stream->SetPosition(position);
    return crc ^ 0xFFFFFFFFu;
}

TComponent* FindComponentByPath(TComponent* owner, const String& name) {
    try {
        const size_t dot = name.find('.');
        if (dot != String::npos) {
            TComponent* global = FindGlobalComponent(name.substr(0, dot));
            if (!global) return nullptr;
            const String rest = name.substr(dot + 1, 255);
            const size_t second = rest.find('.');
            if (second == String::npos) return global->FindComponent(rest);
            TComponent* container = global->FindComponent(rest.substr(0, second));
            return container ? container->FindComponent(rest.substr(second + 1)) : nullptr;
        }
        if (!owner) return nullptr;
        TComponent* found = owner->FindComponent(name);
        auto* report = dynamic_cast<IpgdSerializable*>(owner);
        if (!found && report && report->IsSerialReport() && owner->Owner()) found = owner->Owner()->FindComponent(name);
        return found;
    } catch (const Exception&) {
        throw EClassNotFound("Missing " + name);
    }
}

String GetTempFileName(const String& folder) { return CreateTempFileName(folder, "pg"); }

String GetModulePath() { return ExtractFilePath(ProgramFileName()); }

void ExtractBracketedText(const String& text,
                          const String& open,
                          const String& close,
                          Integer& start,
                          Integer& endPos,
                          String& result) {
    ExtractBracketed(text, open, close, start, endPos, result, true);
}

void ExtractBracketedTextW(const WideString& text,
                           const WideString& open,
                           const WideString& close,
                           Integer& start,
                           Integer& endPos,
                           WideString& result) {
    ExtractBracketed(text, open, close, start, endPos, result, false);
}

void ParsePageNumbers(const String& text, TStrings* list, Integer lastPage) {
    list->Clear();
    String s;
    for (Char c : text)
        if (c != ' ') s += c;
    if (s.empty()) return;
    if (s.back() == '-') s += IntToStr(lastPage);
    s += ',';
    bool rangeOpen = false;
    Integer rangeStart = 0;
    String piece;
    for (Char c : s) {
        if (c == '-') {
            rangeStart = StrToInt(piece);
            rangeOpen = true;
            piece.clear();
        } else if (c == ',') {
            const Integer number = StrToInt(piece);
            piece.clear();
            if (!rangeOpen) {
                list->Add(IntToStr(number));
                continue;
            }
            rangeOpen = false;
            // Only the document's pages: "1-999999999" or "$80000000-1" (from -2^31) must not list billions.
            const Int64 last = std::min(number, lastPage);
            for (Int64 page = std::max(rangeStart, 1); page <= last; ++page) list->Add(IntToStr(page));
        } else {
            piece += c;
        }
    }
}

std::vector<bool> SelectPages(const String& text, Integer pageCount) {
    const size_t count = size_t(std::max(pageCount, 0));
    if (text.find_first_not_of(' ') == String::npos) return std::vector<bool>(count, true);
    TStringList named;
    ParsePageNumbers(text, &named, pageCount);
    std::vector<bool> selected(count, false);
    for (Integer i = 0; i < named.Count(); ++i) {
        const Integer page = StrToInt(named.Get(i));
        if (page >= 1 && page <= pageCount) selected[size_t(page - 1)] = true;
    }
    return selected;
}

String XMLAttribute(const String& name, const String& value) { return " " + name + "=\"" + value + "\""; }

String EncodeHighChars(const String& text) {
    String result;
    for (char c : text) {
        if (Byte(c) >= 128) {
            result += '\x01';
            result += char(Byte(c) - 128);
        } else {
            result += c;
        }
    }
    return result;
}

String DecodeHighChars(const String& text) {
    String result;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\x01' && i + 1 < text.size()) {
            result += char(Byte(text[++i]) + 128);
        } else {
            result += text[i];
        }
    }
    return result;
}

void ConvertHighChars(TCollectionItem* item, bool encode) {
    for (const TPropInfo& prop : GetClassInfo(item->ClassType()).Props) {
        if (!prop.IsWritable()) continue;
        if (prop.GetStr && prop.SetStr) {
            const String text = prop.GetStr(item);
            const String converted = encode ? EncodeHighChars(text) : DecodeHighChars(text);
            if (converted != text) prop.SetStr(item, converted);
        } else if (prop.Kind == tkVariant && prop.SetVariant) {
            const Variant value = prop.GetVariant(item);
            if (VarType(value) != varString && VarType(value) != varOleStr) continue;
            const String text = value.AsString();
            const String converted = encode ? EncodeHighChars(text) : DecodeHighChars(text);
            if (converted != text) prop.SetVariant(item, Variant(converted));
        }
    }
}

void WriteCollection(TCollection* collection, TWriter* writer, TComponent* report) {
    auto* serial = dynamic_cast<IpgdSerializable*>(report);
    if (!serial || !serial->SerialWriting()) {
        writer->WriteCollection(collection);
        return;
    }
    TpgdXMLSerializer serializer(nullptr);
    serializer.Owner = report;
    writer->WriteListBegin();
    for (Integer i = 0; i < collection->Count(); ++i) {
        const String text = serializer.PropertiesToAttributes(collection->Items(i));
        writer->WriteListBegin();
        // Always the long form, so readers of the format find one layout.
        writer->WriteValue(vaLString);
        const Integer length = Integer(text.size());
        writer->Stream()->WriteBuffer(&length, sizeof length);
        if (length > 0) writer->Stream()->WriteBuffer(text.data(), length);
        writer->WriteListEnd();
    }
    writer->WriteListEnd();
}

void ReadCollection(TCollection* collection, TReader* reader, TComponent* report) {
    if (reader->NextValue() == vaCollection) {
        reader->ReadValue();
        reader->ReadCollection(collection);
        for (Integer i = 0; i < collection->Count(); ++i) ConvertHighChars(collection->Items(i), false);
        return;
    }
    auto* serial = dynamic_cast<IpgdSerializable*>(report);
    TpgdXMLSerializer* current = serial ? serial->CurrentSerializer() : nullptr;
    std::unique_ptr<TpgdXMLSerializer> own;
    if (!current) {
        own = std::make_unique<TpgdXMLSerializer>(nullptr);
        own->Owner = report;
    }
    collection->Clear();
    reader->ReadListBegin();
    try {
        while (!reader->EndOfList()) {
            reader->ReadListBegin();
            TCollectionItem* item = collection->Add();
            const String text = reader->ReadString();
            if (own)
                own->ReadCollectionItem(report, item, text);
            else
                current->AttributesToProperties(text, item);
            reader->ReadListEnd();
        }
    } catch (...) {
        try {
            reader->ReadListEnd();
        } catch (...) {  // the first failure is the one to report
        }
        throw;
    }
    reader->ReadListEnd();
}
