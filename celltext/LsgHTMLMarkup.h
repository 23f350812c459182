// LsgHTMLMarkup.h - the pieces of the mini-HTML cell-text language that are plain text work: character
// entities, colour values, attribute reading, field markers, and the operations that read and rewrite
// form-control tags inside a cell text. Tag kinds and their effect on the running text state are in
// LsgHTMLTags.h; layout and painting belong to the painter.
#pragma once

#include <string_view>

#include "platform/rtl/System.h"

// Colours are 0x00BBGGRR; 0xFF0000nn names system colour nn.
constexpr Integer kHTMLColorNone = 0x1FFFFFFF;
constexpr Integer kHTMLColorBlack = 0x000000;

// Control values: "&lt;", "&gt;", "&amp;", "&quot;" and 51 Western letters and signs, each one byte of
// code page 1252. Decoding reads each entity once, with its exact case; encoding leaves double-byte
// characters alone, so DecodeHTMLEntities(EncodeHTMLEntities(v)) == v for every value.
String DecodeHTMLEntities(const String& text);
String EncodeHTMLEntities(const String& text);
// The entities resolved before layout ("&amp;", "&quot;", "&sect;", "&permil;", "&reg;", "&copy;",
// "&para;", "&trade;", "&euro;"), in any case, repeated until nothing changes.
String DecodeDisplayEntities(const String& text);
// The entities of a plain run at drawing time: "&nbsp;", "&lt;", "&gt;".
String DecodeRunEntities(const String& run);

// A lower-case colour name ("clred", "clbtnface", ...); black when unknown.
Integer ColorFromName(const String& lowerName);
// Two upper-case hexadecimal digits; fewer than two characters count as 0.
Integer HexPairValue(const String& pair);
// "#RRGGBB" to 0x00BBGGRR.
Integer ColorFromHex(const String& text);
// A tag's colour value: "#" first means hexadecimal, else a name; empty leaves current.
Integer TagColorValue(const String& value, Integer current);

bool ReplaceFirstNoCase(String& text, const String& pattern, const String& replacement);
Integer PosNoCase(const String& pattern, const String& text);
Integer PosWithOut(const String& pattern, const String& text, Integer& pos);
Integer PosInUpper(const String& upperPattern, const String& text, Integer& pos);
// Where text holds upperPart with its ASCII letters in either case, as UpperCase(text) would hold it, without
// a copy; npos when nowhere.
size_t FindNoCase(std::string_view text, std::string_view upperPart);
// The leading decimal digits of a text; 0 when there are none. Saturates instead of overflowing.
Integer IntValue(const String& text);
// "<#NAME>" shows as "#NAME".
String StripFieldMarkers(const String& text);
// Line feeds are dropped; carriage returns become "<BR>" when asked.
String LineBreaksToBR(const String& text, bool toBR);

// The value between the first pair of double quotes after the first occurrence of name (upper case)
// in the upper-cased tag; the value keeps its case only when asked.
String TagAttribute(const String& tag, const String& upperName, bool keepCase);

// <CONTROL TYPE="t" ID="id" VALUE="v" WIDTH="n" HEIGHT="n" PROP="p" MAXLEN="n">; missing attributes are
// empty, Type is upper-cased, Value and Prop are decoded.
struct THTMLControlTag {
    String Type;
    String ID;
    String MaxLen;
    String Prop;
    String Height;
    String Width;
    String Value;
};
THTMLControlTag ParseControlTag(const String& tag);

bool HasHTMLControls(const String& text);
// The next editable control after the one with the ID (after the start for an empty ID).
String FindHTMLControlID(const String& text, const String& id);
String ClearHTMLRadioGroup(const String& text);
String GetHTMLControlProp(const String& text, const String& id);
Integer GetHTMLControlMaxLen(const String& text, const String& id);
// Rewrites the first control with the ID as ID, VALUE, WIDTH, TYPE [, PROP] [, MAXLEN].
bool SetHTMLControlValue(String& text, const String& id, const String& value);
// One "*" per character; a double-byte character counts once.
String PasswordMask(const String& text);
