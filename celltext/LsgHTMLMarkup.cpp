// LsgHTMLMarkup.cpp - entities, colours, attributes and form-control tags of the mini-HTML language.
// Tag texts are searched upper-cased (ASCII only, so byte positions agree with the original text).
#include "celltext/LsgHTMLMarkup.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "platform/rtl/CodePage.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/SysUtils.h"

namespace {

struct TEntity {
    const char* Name;
    Char Value;
};

// Control values; the markup characters first, then the letters and signs in their stored order.
const TEntity kValueEntities[] = {
    {"&lt;", '<'},        {"&gt;", '>'},        {"&amp;", '&'},       {"&quot;", '"'},      {"&eacute;", '\xE9'},
    {"&egrave;", '\xE8'}, {"&euml;", '\xEB'},   {"&ecirc;", '\xEA'},  {"&oacute;", '\xF3'}, {"&ograve;", '\xF2'},
    {"&ouml;", '\xF6'},   {"&ocirc;", '\xF4'},  {"&iacute;", '\xED'}, {"&igrave;", '\xEC'}, {"&iuml;", '\xEF'},
    {"&icirc;", '\xEE'},  {"&uacute;", '\xFA'}, {"&ugrave;", '\xF9'}, {"&uuml;", '\xFC'},   {"&ucirc;", '\xFB'},
    {"&aacute;", '\xE1'}, {"&agrave;", '\xE0'}, {"&auml;", '\xE4'},   {"&acirc;", '\xE2'},  {"&Eacute;", '\xC9'},
    {"&Egrave;", '\xC8'}, {"&Euml;", '\xCB'},   {"&Ecirc;", '\xCA'},  {"&Oacute;", '\xD3'}, {"&Ograve;", '\xD2'},
    {"&Ouml;", '\xD6'},   {"&Ocirc;", '\xD4'},  {"&Iacute;", '\xCD'}, {"&Igrave;", '\xCC'}, {"&Iuml;", '\xCF'},
    {"&Icirc;", '\xCE'},  {"&Uacute;", '\xDA'}, {"&Ugrave;", '\xD9'}, {"&Uuml;", '\xDC'},   {"&Ucirc;", '\xDB'},
    {"&Aacute;", '\xC1'}, {"&Agrave;", '\xC0'}, {"&Auml;", '\xC4'},   {"&Acirc;", '\xC2'},  {"&ccedil;", '\xE7'},
    {"&Ccedil;", '\xC7'}, {"&Oslash;", '\xD8'}, {"&oslash;", '\xF8'}, {"&aring;", '\xE5'},  {"&Aring;", '\xC5'},
    {"&copy;", '\xA9'},   {"&reg;", '\xAE'},    {"&euro;", '\x80'},   {"&laquo;", '\xAB'},  {"&raquo;", '\xBB'},
};

const TEntity kDisplayEntities[] = {
    {"&amp;", '&'},     {"&quot;", '"'},    {"&sect;", '\xA7'},  {"&permil;", '\x89'}, {"&reg;", '\xAE'},
    {"&copy;", '\xA9'}, {"&para;", '\xB6'}, {"&trade;", '\x99'}, {"&euro;", '\x80'},
};

const TEntity kRunEntities[] = {{"&nbsp;", ' '}, {"&lt;", '<'}, {"&gt;", '>'}};

struct TNamedColor {
    const char* Name;
    Integer Value;
};

const Integer kSystemColor = Integer(0xFF000000u);

const TNamedColor kColors[] = {
    {"clred", 0x0000FF},
    {"clblack", 0x000000},
    {"clblue", 0xFF0000},
    {"clgreen", 0x008000},
    {"claqua", 0xFFFF00},
    {"clyellow", 0x00FFFF},
    {"clfuchsia", 0xFF00FF},
    {"clwhite", 0xFFFFFF},
    {"cllime", 0x00FF00},
    {"clsilver", 0xC0C0C0},
    {"clgray", 0x808080},
    {"clolive", 0x008080},
    {"clnavy", 0x800000},
    {"clpurple", 0x800080},
    {"clteal", 0x808000},
    {"clmaroon", 0x000080},
    {"clbackground", kSystemColor | 1},
    {"clactivecaption", kSystemColor | 2},
    {"clinactivecaption", kSystemColor | 3},
    {"clmenu", kSystemColor | 4},
    {"clwindow", kSystemColor | 5},
    {"clwindowframe", kSystemColor | 6},
    {"clmenutext", kSystemColor | 7},
    {"clwindowtext", kSystemColor | 8},
    {"clcaptiontext", kSystemColor | 9},
    {"clactiveborder", kSystemColor | 10},
    {"clinactiveborder", kSystemColor | 11},
    {"clappworkspace", kSystemColor | 12},
    {"clhighlight", kSystemColor | 13},
    {"clhighlighttext", kSystemColor | 14},
    {"clbtnface", kSystemColor | 15},
    {"clbtnshadow", kSystemColor | 16},
    {"clgraytext", kSystemColor | 17},
    {"clbtntext", kSystemColor | 18},
    {"clinactivecaptiontext", kSystemColor | 19},
    {"clbtnhighlight", kSystemColor | 20},
    {"cl3ddkshadow", kSystemColor | 21},
    {"cl3dlight", kSystemColor | 22},
    {"clinfotext", kSystemColor | 23},
    {"clinfobk", kSystemColor | 24},
};

const char* const kControlStart = "<CONTROL ";

bool StartsAt(const String& text, size_t at, const char* name) { return text.compare(at, strlen(name), name) == 0; }

template <size_t N>
const TEntity* EntityAt(const String& text, size_t at, const TEntity (&table)[N]) {
    if (text[at] != '&') return nullptr;
    for (const TEntity& e : table)
        if (StartsAt(text, at, e.Name)) return &e;
    return nullptr;
}

// Decodes the entities of the table that stand at each "&", once each, case-sensitively.
template <size_t N>
String DecodeOnce(const String& text, const TEntity (&table)[N]) {
    if (text.find('&') == String::npos) return text;
    String result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const TEntity* found = EntityAt(text, i, table);
        if (!found) {
            result += text[i++];
            continue;
        }
        result += found->Value;
        i += strlen(found->Name);
    }
    return result;
}

// Byte-wise: "&" is never a trail byte, and a decoded byte must not join the next "&" into one character.
bool ReplaceAllNoCase(String& text, const char* name, Char value) {
    const String upperName = UpperCase(name);
    String upper = UpperCase(text);
    bool replaced = false;
    for (size_t at = upper.find(upperName); at != String::npos; at = upper.find(upperName, at + 1)) {
        text.replace(at, upperName.size(), 1, value);
        upper.replace(at, upperName.size(), 1, value);
        replaced = true;
    }
    return replaced;
}

const char* EntityOf(Char c) {
    for (const TEntity& e : kValueEntities)
        if (e.Value == c) return e.Name;
    return nullptr;
}

// A lead byte with a valid trail byte after it: one double-byte character that is never split.
bool IsDoubleByteAt(const String& text, size_t at) {
    if (at + 1 >= text.size() || !IsLeadByte(Byte(text[at]))) return false;
    const Byte trail = Byte(text[at + 1]);
    return trail >= 0x40 && trail <= 0xFE && trail != 0x7F;
}

bool IsNameChar(Char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

// The position of an attribute name (upper case, with its "=") in the upper-cased tag: outside quoted
// values and not inside a longer name, so "ID=" never reads the value of "WIDTH=".
size_t FindAttributeName(const String& upperTag, const String& name) {
    bool quoted = false;
    for (size_t i = 0; i < upperTag.size(); ++i) {
        if (upperTag[i] == '"') quoted = !quoted;
        if (quoted || (i > 0 && IsNameChar(upperTag[i - 1]))) continue;
        if (upperTag.compare(i, name.size(), name) == 0) return i;
    }
    return String::npos;
}

String QuotedValueAfter(const String& source, size_t from) {
    const size_t open = source.find('"', from);
    if (open == String::npos) return String();
    const size_t close = source.find('"', open + 1);
    if (close == String::npos) return String();
    return source.substr(open + 1, close - open - 1);
}

String ControlAttribute(const String& tag, const String& upperTag, const char* name) {
    const size_t at = FindAttributeName(upperTag, name);
    return at == String::npos ? String() : QuotedValueAfter(tag, at);
}

// The next control tag at or after from: [start, end) runs from "<CONTROL " to its first ">".
bool NextControlTag(const String& text, const String& upperText, size_t from, size_t& start, size_t& end) {
    start = upperText.find(kControlStart, from);
    if (start == String::npos) return false;
    const size_t close = text.find('>', start);
    if (close == String::npos) return false;
    end = close + 1;
    return true;
}

// Calls visit(start, end, control) for each control tag until it returns false.
template <class Visit>
void ForEachControl(const String& text, Visit visit) {
    const String upper = UpperCase(text);
    size_t start = 0, end = 0;
    for (size_t from = 0; NextControlTag(text, upper, from, start, end); from = end)
        if (!visit(start, end, ParseControlTag(text.substr(start, end - start)))) return;
}

bool IsEditable(const THTMLControlTag& control) {
    return control.Type != "BUTTON" && control.Type != "CHECK" && control.Type != "RADIO";
}

}  // namespace

String DecodeHTMLEntities(const String& text) { return DecodeOnce(text, kValueEntities); }

String EncodeHTMLEntities(const String& text) {
    String result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const Char c = text[i];
        if (IsDoubleByteAt(text, i)) {
            result.append(text, i++, 2);
            continue;
        }
        const char* entity = EntityOf(c);
        if (entity)
            result += entity;
        else
            result += c;
    }
    return result;
}

String DecodeDisplayEntities(const String& text) {
    if (text.find('&') == String::npos) return text;  // every entity starts with one
    String result = text;
    for (bool changed = true; changed;) {
        changed = false;
        for (const TEntity& e : kDisplayEntities)
            changed = ReplaceAllNoCase(result, e.Name, e.Value) || changed;
    }
    return result;
}

String DecodeRunEntities(const String& run) { return DecodeOnce(run, kRunEntities); }

Integer ColorFromName(const String& lowerName) {
    for (const TNamedColor& c : kColors)
        if (lowerName == c.Name) return c.Value;
    return kHTMLColorBlack;
}

// Characters are not checked: a digit below "A" counts from "0", anything else from "A" - 10.
Integer HexPairValue(const String& pair) {
    if (pair.size() < 2) return 0;
    auto digit = [](Char c) { return Byte(c) < 'A' ? Byte(c) - 48 : Byte(c) - 55; };
    return 16 * digit(pair[0]) + digit(pair[1]);
}

Integer ColorFromHex(const String& text) {
    auto pair = [&text](size_t at) { return at < text.size() ? text.substr(at, 2) : String(); };
    return HexPairValue(pair(1)) + HexPairValue(pair(3)) * 256 + HexPairValue(pair(5)) * 65536;
}

Integer TagColorValue(const String& value, Integer current) {
    if (value.empty()) return current;
    return value[0] == '#' ? ColorFromHex(value) : ColorFromName(LowerCase(value));
}

bool ReplaceFirstNoCase(String& text, const String& pattern, const String& replacement) {
    const Integer at = PosNoCase(pattern, text);
    if (at == 0) return false;
    text.replace(at - 1, pattern.size(), replacement);
    return true;
}

Integer PosNoCase(const String& pattern, const String& text) { return Pos(UpperCase(pattern), UpperCase(text)); }

Integer PosWithOut(const String& pattern, const String& text, Integer& pos) { return pos = Pos(pattern, text); }

Integer PosInUpper(const String& upperPattern, const String& text, Integer& pos) {
    return pos = Pos(upperPattern, UpperCase(text));
}

Integer IntValue(const String& text) {
    Int64 value = 0;
    for (size_t i = 0; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value >= INT_MAX) return INT_MAX;
    }
    return Integer(value);
}

String StripFieldMarkers(const String& text) {
    String result = text;
    for (size_t at = result.find("<#"); at != String::npos; at = result.find("<#", at)) {
        result.erase(at, 1);
        const size_t close = result.find('>', at);
        if (close != String::npos) result.erase(close, 1);
    }
    return result;
}

String LineBreaksToBR(const String& text, bool toBR) {
    if (std::none_of(text.begin(), text.end(), [](Char c) { return c == '\r' || c == '\n'; })) return text;
    String result;
    result.reserve(text.size() + 16);
    for (Char c : text) {
        if (c == '\n') continue;
        if (c == '\r' && toBR)
            result += "<BR>";
        else
            result += c;
    }
    return result;
}

// A loop of its own: every tag of every cell's text is searched for several attributes, paint after paint.
size_t FindNoCase(std::string_view text, std::string_view upperPart) {
    if (upperPart.empty()) return 0;
    if (text.size() < upperPart.size()) return std::string_view::npos;
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; };
    for (size_t at = 0; at + upperPart.size() <= text.size(); ++at) {
        size_t same = 0;
        while (same < upperPart.size() && upper(text[at + same]) == upperPart[same])
            ++same;
        if (same == upperPart.size()) return at;
    }
    return std::string_view::npos;
}

// Upper-cased with double-byte characters left whole, so a file name in the tag keeps its Chinese characters.
// An ASCII tag, as nearly all are, upper-cases as ASCII does in every locale: it is searched in place.
String TagAttribute(const String& tag, const String& upperName, bool keepCase) {
    if (std::all_of(tag.begin(), tag.end(), [](Char c) { return Byte(c) < 0x80; })) {
        const size_t at = FindNoCase(tag, upperName);
        if (at == std::string_view::npos) return String();
        const String value = QuotedValueAfter(tag, at + upperName.size());
        return keepCase ? value : UpperCase(value);
    }
    const String upper = AnsiUpperCase(tag);
    const size_t at = upper.find(upperName);
    if (at == String::npos) return String();
    return QuotedValueAfter(keepCase ? tag : upper, at + upperName.size());
}

THTMLControlTag ParseControlTag(const String& tag) {
    const String upper = UpperCase(tag);
    THTMLControlTag control;
    control.Type = UpperCase(ControlAttribute(tag, upper, "TYPE="));
    control.ID = ControlAttribute(tag, upper, "ID=");
    control.MaxLen = ControlAttribute(tag, upper, "MAXLEN=");
    control.Prop = DecodeHTMLEntities(ControlAttribute(tag, upper, "PROP="));
    control.Height = ControlAttribute(tag, upper, "HEIGHT=");
    control.Width = ControlAttribute(tag, upper, "WIDTH=");
    control.Value = DecodeHTMLEntities(ControlAttribute(tag, upper, "VALUE="));
    return control;
}

bool HasHTMLControls(const String& text) { return UpperCase(text).find("<CONTROL") != String::npos; }

String FindHTMLControlID(const String& text, const String& id) {
    bool passed = id.empty();
    String next;
    ForEachControl(text, [&](size_t, size_t, const THTMLControlTag& control) {
        if (passed && IsEditable(control)) {
            next = control.ID;
            return false;
        }
        passed = passed || control.ID == id;
        return true;
    });
    return next;
}

String ClearHTMLRadioGroup(const String& text) {
    String result = text;
    ForEachControl(text, [&](size_t, size_t, const THTMLControlTag& control) {
        if (control.Type == "RADIO") SetHTMLControlValue(result, control.ID, "FALSE");
        return true;
    });
    return result;
}

String GetHTMLControlProp(const String& text, const String& id) {
    String prop;
    ForEachControl(text, [&](size_t, size_t, const THTMLControlTag& control) {
        if (control.ID != id) return true;
        prop = control.Prop;
        return false;
    });
    return prop;
}

Integer GetHTMLControlMaxLen(const String& text, const String& id) {
    String maxLen;
    ForEachControl(text, [&](size_t, size_t, const THTMLControlTag& control) {
        if (control.ID != id) return true;
        maxLen = control.MaxLen;
        return false;
    });
    return StrToIntDef(maxLen, 0);
}

bool SetHTMLControlValue(String& text, const String& id, const String& value) {
    bool found = false;
    ForEachControl(text, [&](size_t start, size_t end, const THTMLControlTag& control) {
        if (control.ID != id) return true;
        String tag = "<CONTROL ID=\"" + control.ID + "\" VALUE=\"" + EncodeHTMLEntities(value) + "\" WIDTH=\"" +
                     control.Width + "\" TYPE=\"" + control.Type + "\"";
        if (!control.Prop.empty()) tag += " PROP=\"" + EncodeHTMLEntities(control.Prop) + "\"";
        if (!control.MaxLen.empty()) tag += " MAXLEN=\"" + control.MaxLen + "\"";
        text.replace(start, end - start, tag + ">");
        found = true;
        return false;
    });
    return found;
}

String PasswordMask(const String& text) {
    String result;
    for (size_t i = 0; i < text.size(); ++i) {
        if (IsDoubleByteAt(text, i)) ++i;
        result += '*';
    }
    return result;
}
