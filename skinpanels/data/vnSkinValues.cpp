// vnSkinValues.cpp - the skin description's value forms and the rectangle helpers.
#include "skinpanels/data/vnSkinValues.h"

#include <algorithm>
#include <vector>

#include "platform/rtl/IniFiles.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/StringList.h"

void ClearRect(TvnRect& rect) { rect = TvnRect{}; }

bool IsEmptyRect(const TvnRect& rect) { return RectWidth(rect) < 1 || RectHeight(rect) < 1; }

TvnRect OffsetRect(const TvnRect& rect, Integer dx, Integer dy) {
    return TvnRect{rect.Left + dx, rect.Top + dy, rect.Right + dx, rect.Bottom + dy};
}

bool IsNullPoint(const TvnPoint& point) { return point.X == 0 || point.Y == 0; }

bool PointInRectInclusive(const TvnRect& rect, const TvnPoint& point) {
    return point.X >= rect.Left && point.X <= rect.Right && point.Y >= rect.Top && point.Y <= rect.Bottom;
}

namespace {

bool PointInRect(const TvnRect& rect, Integer x, Integer y) {
    return x >= rect.Left && x < rect.Right && y >= rect.Top && y < rect.Bottom;
}

// The signed number of one field: its digits, negative when a "-" precedes the first of them; 0 without any.
Integer FieldNumber(const String& field) {
    const size_t first = field.find_first_of("0123456789");
    if (first == String::npos) return 0;
    String digits;
    std::copy_if(field.begin() + first, field.end(), std::back_inserter(digits),
                 [](char c) { return c >= '0' && c <= '9'; });
    const bool negative = field.find('-') < first;
    return StrToInt(negative ? "-" + digits : digits);  // EConvertError beyond Integer
}

// The numbers of the first count comma-separated fields; missing fields read as 0.
std::vector<Integer> NumberFields(const String& text, size_t count) {
    std::vector<Integer> numbers;
    size_t start = 0;
    while (numbers.size() < count) {
        const size_t comma = start <= text.size() ? text.find(',', start) : String::npos;
        numbers.push_back(start <= text.size() ? FieldNumber(text.substr(start, comma - start)) : 0);
        start = comma == String::npos ? text.size() + 1 : comma + 1;
    }
    return numbers;
}

}  // namespace

bool RectInRect(const TvnRect& inner, const TvnRect& outer) {
    return PointInRect(outer, inner.Left, inner.Top) && PointInRect(outer, inner.Right, inner.Bottom);
}

void StrToRect(const String& text, TvnRect& rect) {
    const std::vector<Integer> n = NumberFields(text, 4);
    rect = TvnRect{n[0], n[1], n[2], n[3]};
}

void StrToPoint(const String& text, TvnPoint& point) {
    const std::vector<Integer> n = NumberFields(text, 2);
    point = TvnPoint{n[0], n[1]};
}

String RectToStr(const TvnRect& rect) {
    return IntToStr(rect.Left) + "," + IntToStr(rect.Top) + "," + IntToStr(rect.Right) + "," + IntToStr(rect.Bottom);
}

String PointToStr(const TvnPoint& point) { return IntToStr(point.X) + "," + IntToStr(point.Y); }

TvnRect ReadRect(TCustomIniFile* ini, const String& section, const String& key) {
    TvnRect rect;
    StrToRect(ini->ReadString(section, key, "0,0,0,0"), rect);
    return rect;
}

TvnPoint ReadPoint(TCustomIniFile* ini, const String& section, const String& key) {
    TvnPoint point;
    StrToPoint(ini->ReadString(section, key, "0,0"), point);
    return point;
}

bool ReadBoolean(TCustomIniFile* ini, const String& section, const String& key) {
    return ini->ReadInteger(section, key, 0) == 1;
}

namespace {

struct TStyleName {
    TvnFontStyles Style;
    const char* Name;
};
constexpr TStyleName kStyleNames[] = {{vnfsBold, "fsbold"},
                                      {vnfsItalic, "fsitalic"},
                                      {vnfsUnderline, "fsunderline"},
                                      {vnfsStrikeOut, "fsstrikeout"}};

}  // namespace

TvnFontStyles ReadFontStyles(TCustomIniFile* ini, const String& section, const String& key) {
    const String text = ini->ReadString(section, key, "");
    TvnFontStyles styles = 0;
    for (const TStyleName& s : kStyleNames)
        if (text.find(s.Name) != String::npos) styles |= s.Style;
    return styles;
}

TAlignment ReadAlignment(TCustomIniFile* ini, const String& section, const String& key) {
    const String text = ini->ReadString(section, key, "tacenter");
    if (text == "tacenter") return taCenter;
    if (text == "taleftjustify") return taLeftJustify;
    return taRightJustify;
}

Integer ReadListCount(TCustomIniFile* ini, const String& section, const String& countKey) {
    const Integer count = ini->ReadInteger(section, countKey, 0);
    if (count <= 0) return 0;
    TStringList keys;
    ini->ReadSection(section, &keys);
    return std::min(count, keys.Count());
}

void ReadStrings(TCustomIniFile* ini, const String& section, const String& key, TStrings* list) {
    const Integer count = ReadListCount(ini, section, key + "count");
    for (Integer i = 0; i < count; ++i)
        list->Add(ini->ReadString(section, IntToStr(i), ""));
}

void WriteRect(TCustomIniFile* ini, const String& section, const String& key, const TvnRect& rect) {
    ini->WriteString(section, key, RectToStr(rect));
}

void WritePoint(TCustomIniFile* ini, const String& section, const String& key, const TvnPoint& point) {
    ini->WriteString(section, key, PointToStr(point));
}

void WriteBoolean(TCustomIniFile* ini, const String& section, const String& key, bool value) {
    ini->WriteInteger(section, key, value ? 1 : 0);
}

void WriteFontStyles(TCustomIniFile* ini, const String& section, const String& key, TvnFontStyles styles) {
    String text;
    for (const TStyleName& s : kStyleNames) {
        if (!(styles & s.Style)) continue;
        if (!text.empty()) text += ",";
        text += s.Name;
    }
    ini->WriteString(section, key, text);
}

void WriteAlignment(TCustomIniFile* ini, const String& section, const String& key, TAlignment alignment) {
    const char* word = alignment == taCenter         ? "tacenter"
                       : alignment == taRightJustify ? "tarightjustify"
                                                     : "taleftjustify";
    ini->WriteString(section, key, word);
}
