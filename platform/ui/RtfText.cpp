// RtfText.cpp - the rich-text tokenizer, the character sets' code pages, the groups the rich-edit library
// skips (each found by reading "A{\*\word Q}B" and "A{\word Q}B" into it and looking for the Q), and the scan
// of the text it reads from a document.
#include "platform/ui/RtfText.h"

#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include "platform/rtl/NumberParse.h"

namespace {

bool IsRtfLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

TRtfToken TRtfTokenizer::Next() {
    TRtfToken token;
    if (FPos >= FText.size()) return token;
    const char c = FText[FPos++];
    if (c == '{')
        token.Kind = TRtfToken::Open;
    else if (c == '}')
        token.Kind = TRtfToken::Close;
    else if (c != '\\') {
        token.Kind = TRtfToken::Text;
        token.Char = c;
    } else
        ReadControl(token);
    return token;
}

void TRtfTokenizer::SkipBytes(Integer count) {
    FPos = count <= 0 ? FPos : std::min(FText.size(), FPos + size_t(count));
}

void TRtfTokenizer::ReadControl(TRtfToken& token) {
    token.Kind = TRtfToken::Bad;
    if (FPos >= FText.size()) return;
    const char c = FText[FPos];
    if (!IsRtfLetter(c)) {
        ++FPos;
        if (c != '\'') {
            token.Kind = TRtfToken::Symbol;
            token.Char = c;
            return;
        }
        const int high = FPos < FText.size() ? HexDigitValue(FText[FPos]) : -1;
        const int low = FPos + 1 < FText.size() ? HexDigitValue(FText[FPos + 1]) : -1;
        if (high < 0 || low < 0) return;
        FPos += 2;
        token.Kind = TRtfToken::HexByte;
        token.Char = char(high * 16 + low);
        return;
    }
    const size_t start = FPos;
    while (FPos < FText.size() && IsRtfLetter(FText[FPos]) && FPos - start < 32)
        ++FPos;
    token.Name = std::string_view(FText).substr(start, FPos - start);
    const bool negative = FPos < FText.size() && FText[FPos] == '-';
    if (negative) ++FPos;
    int digits = 0;
    uint32_t value = 0;
    while (FPos < FText.size() && IsDecimalDigit(FText[FPos])) {
        value = value * 10 + uint32_t(FText[FPos++] - '0');
        ++digits;
    }
    if (negative && digits == 0) return;
    token.HasParam = digits > 0;
    token.LongParam = digits > 9;
    token.Param = Integer(negative ? 0u - value : value);
    if (FPos < FText.size() && FText[FPos] == ' ') ++FPos;
    token.Kind = TRtfToken::Word;
}

Integer RtfCharSetCodePage(Integer charSet) {
    static const std::map<Integer, Integer> pages{{0, 1252},   {128, 932},  {129, 949},  {130, 1361}, {134, 936},
                                                  {136, 950},  {161, 1253}, {162, 1254}, {163, 1258}, {177, 1255},
                                                  {178, 1256}, {186, 1257}, {204, 1251}, {222, 874},  {238, 1250}};
    const auto found = pages.find(charSet);
    return found == pages.end() ? 0 : found->second;
}

namespace {

// Destinations the library skips whole, with \* before them or not. Not a picture or an object: the library
// reads the words in them, and text after a group in a picture, whatever the \* says.
constexpr std::string_view kSkippedEither[] = {
    "annotation", "atnauthor", "atnicn", "atnid", "atnref", "atntime", "atrfend", "atrfstart", "author", "bkmkend",
    "bkmkstart", "comment", "datafield", "doccomm", "falt", "field", "file", "filetbl", "fldinst", "fldrslt",
    "fontfile", "footer", "footerf", "footerl", "footerr", "footnote", "ftncn", "ftnsep", "ftnsepc", "generator",
    "header", "headerf", "headerl", "headerr", "info", "keycode", "keywords", "nextfile", "nonesttables",
    "nonshppict", "objalias", "objclass", "objdata", "objname", "objsect", "operator", "pn", "pnseclvl",
    "pntext", "pntxta", "pntxtb", "result", "revtbl", "rxe", "subject", "tc", "template", "title", "txe",
    "xe"};
// Destinations it skips whole only after \*: without it, it reads their text.
constexpr std::string_view kSkippedStarred[] = {
    "atndate", "category", "colorschememapping", "company", "datastore", "defchp", "defpap", "docvar", "fbias",
    "fchars", "ffdeftext", "ffentrymcr", "ffexitmcr", "ffformat", "ffhelptext", "ffl", "ffname", "ffstattext",
    "fldtype", "fname", "fontemb", "formfield", "hl", "hlfr", "hlinkbase", "hlloc", "hlsrc", "hsv", "htmltag",
    "latentstyles", "lchars", "levelnumbers", "leveltext", "lfolevel", "linkval", "list", "listlevel", "listname",
    "listoverride", "listoverridetable", "listpicture", "liststylename", "listtable", "listtext", "lsdlockedexcept",
    "macc", "maccPr", "mailmerge", "manager", "mathPr", "mmathPr", "oldcprops", "oldpprops", "oldsprops",
    "oldtprops", "panose", "password", "passwordhash", "pgdsctbl", "pgp", "pgptbl", "picprop", "private", "propname",
    "protend", "protstart", "protusertbl", "pxe", "rsidtbl", "shp", "shpgrp", "shpinst", "shprslt", "shptxt", "sn",
    "sp", "staticval", "sv", "svb", "themedata", "ud", "upr", "userprops", "wgrffmtfilter", "windowcaption",
    "writereservation", "writereservhash", "xform", "xmlattrname", "xmlattrvalue", "xmlclose", "xmlname", "xmlnstbl",
    "xmlopen"};
// Tables it skips as text without \*: their entries set fonts, colours and styles.
constexpr std::string_view kTables[] = {"colortbl", "fonttbl", "stylesheet"};
// The words of up to three letters the library knows: every other one it skips with its group after \*. (A
// starred font or colour table, or a style sheet, it reads otherwise, losing text after it.)
constexpr std::string_view kShortWordsKnown[] = {
    "ab",  "acf", "adn", "af",  "afs", "ai",  "alt", "aul", "aup", "b",   "bin", "box", "bxe", "cf",  "cpg", "cs",
    "dn",  "dpx", "dpy", "ds",  "dy",  "f",   "fet", "fi",  "fid", "fn",  "fs",  "hr",  "i",   "id",  "ixe", "li",
    "mac", "min", "mo",  "par", "pc",  "pca", "pnb", "pnf", "pni", "psz", "qc",  "qj",  "ql",  "qr",  "red", "ri",
    "row", "rtf", "s",   "sa",  "sb",  "sec", "sl",  "sub", "tab", "tb",  "tcf", "tcl", "tqc", "tql", "tqr", "tx",
    "u",   "uc",  "ul",  "uld", "ulw", "up",  "v",   "xef", "yr",  "zwj"};

// Words that stand for a character.
char16_t CharacterOfWord(std::string_view word) {
    static constexpr std::pair<std::string_view, char16_t> kCharacters[] = {
        {"emdash", u'\u2014'},    {"endash", u'\u2013'},    {"bullet", u'\u2022'},   {"lquote", u'\u2018'},
        {"rquote", u'\u2019'},    {"ldblquote", u'\u201C'}, {"rdblquote", u'\u201D'}, {"emspace", u'\u2003'},
        {"enspace", u'\u2002'},   {"zwj", u'\u200D'},       {"zwnj", u'\u200C'},      {"ltrmark", u'\u200E'},
        {"rtlmark", u'\u200F'}};
    for (const auto& [name, c] : kCharacters)
        if (word == name) return c;
    return 0;
}

template <size_t N>
bool Lists(const std::string_view (&words)[N], std::string_view word) {
    return std::find(std::begin(words), std::end(words), word) != std::end(words);
}

}  // namespace

bool RtfStarredGroupIsSkipped(std::string_view word) {
    if (word.size() <= 3) return !Lists(kShortWordsKnown, word);
    return Lists(kSkippedEither, word) || Lists(kSkippedStarred, word);
}

bool RtfGroupIsSkipped(std::string_view word) { return Lists(kSkippedEither, word) || Lists(kTables, word); }

const std::vector<std::string_view>& RtfStarredDestinationsSkipped() {
    static const std::vector<std::string_view> words = [] {
        std::vector<std::string_view> all(std::begin(kSkippedEither), std::end(kSkippedEither));
        all.insert(all.end(), std::begin(kSkippedStarred), std::end(kSkippedStarred));
        return all;
    }();
    return words;
}

namespace {

using TPages = std::vector<Integer>;

// The library reads the bytes of a symbol font as the characters U+F000 and up, as the system's symbol code page
// decodes them.
constexpr Integer kSymbolCharSet = 2;
constexpr Integer kSymbolCodePage = 42;

Integer ReadingCodePage(Integer charSet) {
    return charSet == kSymbolCharSet ? kSymbolCodePage : RtfCharSetCodePage(charSet);
}

void AddPage(TPages& pages, Integer page) {
    if (std::find(pages.begin(), pages.end(), page) == pages.end()) pages.push_back(page);
}

// What the document says of its fonts anywhere: each entry of every font table (an entry named twice has both
// code pages), the default fonts and the document's code pages.
struct TFontFacts {
    std::map<Integer, TPages> Fonts;
    TPages DefaultFonts;
    TPages DocumentPages;  // \ansicpg and the like

    // The code pages the library may read bytes in with the font: the font's own, or, for a font with none, the
    // system's and the document's; every one known for a font no table names.
    TPages PagesOf(Integer font) const {
        TPages pages;
        const auto found = Fonts.find(font);
        if (found == Fonts.end()) {
            for (const auto& [number, fontPages] : Fonts)
                for (Integer page : fontPages)
                    AddPage(pages, page);
            AddPage(pages, 0);
        } else
            pages = found->second.empty() ? TPages{0} : found->second;
        if (std::find(pages.begin(), pages.end(), 0) != pages.end())
            for (Integer page : DocumentPages)
                AddPage(pages, page);
        return pages;
    }
};

// The code page a word names for the document's bytes, or 0.
Integer DocumentCodePage(const TRtfToken& word) {
    if (word.Name == "ansicpg") return word.HasParam ? word.Param : 0;
    if (word.Name == "ansi") return 1252;
    if (word.Name == "mac") return 10000;
    if (word.Name == "pc") return 437;
    return word.Name == "pca" ? 850 : 0;
}

// Reads what a document says of its fonts, wherever it says it. An entry that names no code page of its own is
// read in the system's.
TFontFacts ReadFontFacts(const String& rtf) {
    TFontFacts facts;
    TRtfTokenizer tokens(rtf);
    int depth = 0, tableDepth = 0;  // tableDepth: the depth of the font table being read, 0 outside one
    Integer entry = -1;
    TPages entryPages;
    const auto endEntry = [&] {
        if (entry >= 0)
            for (Integer page : entryPages.empty() ? TPages{0} : entryPages)
                AddPage(facts.Fonts[entry], page);
        entry = -1;
        entryPages.clear();
    };
    for (TRtfToken token = tokens.Next(); token.Kind != TRtfToken::End; token = tokens.Next()) {
        if (token.Kind == TRtfToken::Open) ++depth;
        if (token.Kind == TRtfToken::Close && depth-- == tableDepth) {
            endEntry();
            tableDepth = 0;
        }
        if (token.Kind != TRtfToken::Word) continue;
        const std::string_view word = token.Name;
        if (word == "bin") {
            tokens.SkipBytes(token.Param);
        } else if (word == "fonttbl") {
            tableDepth = depth;
        } else if (word == "deff") {
            AddPage(facts.DefaultFonts, token.Param);
        } else if (const Integer page = DocumentCodePage(token)) {
            AddPage(facts.DocumentPages, page);
        } else if (tableDepth > 0 && word == "f" && token.HasParam) {
            endEntry();
            entry = token.Param;
        } else if (tableDepth > 0 && entry >= 0 && word == "fcharset") {
            AddPage(entryPages, ReadingCodePage(token.Param));
        } else if (tableDepth > 0 && entry >= 0 && word == "cpg") {
            AddPage(entryPages, token.Param);
        }
    }
    endEntry();
    AddPage(facts.DefaultFonts, 0);  // the default font before a \deff
    return facts;
}

// The text the library may read, decoded run by run: bytes are gathered while the code pages they may be read
// in stay the same.
class TLibraryTextScan {
public:
    TLibraryTextScan(const String& rtf, const TRtfDecoder& decode, const std::function<bool(char16_t)>& picks)
        : FTokens(rtf), FDecode(decode), FPicks(picks), FFacts(ReadFontFacts(rtf)) {
        FGroups.push_back({});
        FPages = PagesOfGroup();
    }

    bool Found() {
        for (TRtfToken token = FTokens.Next(); token.Kind != TRtfToken::End && !FFound; token = FTokens.Next())
            Take(token);
        Flush();
        return FFound;
    }

private:
    struct TGroup {
        std::vector<Integer> Fonts;  // the fonts its text may be in; none: the default font
        bool Picture = false;        // its \bin data is a picture's, not text
        Integer UnicodeSkip = 1;     // \uc
    };

    void Take(const TRtfToken& token) {
        switch (token.Kind) {
            case TRtfToken::Open:
                OpenGroup();
                return;
            case TRtfToken::Close:
                if (FGroups.size() > 1) FGroups.pop_back();
                FontsChanged();
                return;
            case TRtfToken::Word:
                TakeWord(token);
                return;
            case TRtfToken::Symbol:
                TakeSymbol(token.Char);
                return;
            case TRtfToken::HexByte:
            case TRtfToken::Text:
                if (token.Char != '\r' && token.Char != '\n') Gather(token.Char);
                return;
            default:
                return;
        }
    }

    // An escaped character is text; \~, \- and \_ stand for characters of their own.
    void TakeSymbol(char symbol) {
        if (symbol == '\\' || symbol == '{' || symbol == '}') {
            Gather(symbol);
            return;
        }
        const char16_t c = symbol == '~' ? u'\u00A0' : symbol == '-' ? u'\u00AD' : symbol == '_' ? u'\u2011' : 0;
        if (FSkip > 0)
            --FSkip;
        else if (c != 0)
            Check(c);
    }

    // A group the library skips is passed over whole; a font table holds names, not text.
    void OpenGroup() {
        FSkip = 0;
        FGroups.push_back(FGroups.back());
        const size_t start = FTokens.Position();
        TRtfToken first = FTokens.Next();
        const bool starred = first.Kind == TRtfToken::Symbol && first.Char == '*';
        const size_t afterStar = FTokens.Position();
        if (starred) first = FTokens.Next();
        if (first.Kind == TRtfToken::Word) {
            const bool skipped = starred ? first.Name == "fonttbl" || RtfStarredGroupIsSkipped(first.Name)
                                         : RtfGroupIsSkipped(first.Name);
            if (skipped) {
                SkipGroup();
                return;
            }
            FGroups.back().Picture = FGroups.back().Picture || first.Name == "pict";
        }
        FTokens.SetPosition(starred ? afterStar : start);
    }

    void SkipGroup() {
        for (int depth = 1; depth > 0;) {
            const TRtfToken token = FTokens.Next();
            if (token.Kind == TRtfToken::End) break;
            if (token.Kind == TRtfToken::Open) ++depth;
            if (token.Kind == TRtfToken::Close) --depth;
            if (token.Kind == TRtfToken::Word && token.Name == "bin") FTokens.SkipBytes(token.Param);
        }
        FGroups.pop_back();
    }

    // Any word ends the skipping of a \u's stand-ins. An \ansicpg is the code page of the bytes not yet read and
    // of those up to the next \f too.
    void TakeWord(const TRtfToken& word) {
        FSkip = 0;
        if (const Integer page = DocumentCodePage(word)) {
            AddPage(FOverridePages, page);
            AddPage(FPages, page);
            return;
        }
        std::vector<Integer>& fonts = FGroups.back().Fonts;
        if (word.Name == "f" && word.HasParam) {
            // The library reads the bytes before it apart, and it ends an \ansicpg's reading.
            Flush();
            fonts = {word.Param};
            FGatheredFonts = fonts;
            FOverridePages.clear();
            FPages = PagesOfGroup();
        } else if (const char16_t c = CharacterOfWord(word.Name)) {
            Check(c);
        } else if (word.Name == "plain") {
            // The library keeps the font; it may not.
            if (!fonts.empty())
                for (Integer font : FFacts.DefaultFonts)
                    fonts.push_back(font);
            FontsChanged();
        } else if (word.Name == "uc" && word.HasParam) {
            FGroups.back().UnicodeSkip = word.Param;
        } else if (word.Name == "u" && word.HasParam) {
            Flush();
            Check(char16_t(uint32_t(word.Param) & 0xFFFF));
            FSkip = FGroups.back().UnicodeSkip;
        } else if (word.Name == "bin" && word.HasParam) {
            const size_t start = FTokens.Position();
            FTokens.SkipBytes(word.Param);
            if (!FGroups.back().Picture) {
                FBytes.append(FTokens.Text(), start, FTokens.Position() - start);
                FReadBytes.append(FTokens.Text(), start, FTokens.Position() - start);
            }
        }
    }

    TPages PagesOfGroup() const {
        TPages pages = FOverridePages;
        const std::vector<Integer>& fonts = FGroups.back().Fonts.empty() ? FFacts.DefaultFonts : FGroups.back().Fonts;
        for (Integer font : fonts)
            for (Integer page : FFacts.PagesOf(font))
                AddPage(pages, page);
        return pages;
    }

    // Bytes in another font are read apart from those before them.
    void FontsChanged() {
        TPages pages = PagesOfGroup();
        if (pages == FPages && FGroups.back().Fonts == FGatheredFonts) return;
        Flush();
        FPages = std::move(pages);
        FGatheredFonts = FGroups.back().Fonts;
    }

    // A byte of text: read by the library unless it is one of a \u's stand-ins, which are read too here.
    void Gather(char byte) {
        FBytes += byte;
        if (FSkip > 0)
            --FSkip;
        else
            FReadBytes += byte;
    }

    // Decodes the bytes gathered, with their \u's stand-ins and without them (double-byte characters pair
    // otherwise), in each code page they may be read in. Text of plain ASCII reads alike in all but the symbols'.
    void Flush() {
        const bool ascii = std::all_of(FBytes.begin(), FBytes.end(), [](char c) { return Byte(c) < 0x80; });
        const bool symbols = std::find(FPages.begin(), FPages.end(), kSymbolCodePage) != FPages.end();
        if (!ascii || symbols)
            for (Integer page : FPages) {
                Decode(FBytes, page);
                if (FReadBytes != FBytes) Decode(FReadBytes, page);
            }
        FBytes.clear();
        FReadBytes.clear();
    }

    void Decode(const String& bytes, Integer page) {
        if (bytes.empty()) return;
        if (const std::optional<WideString> text = FDecode(bytes, page))
            for (char16_t c : *text)
                Check(c);
    }

    void Check(char16_t c) { FFound = FFound || FPicks(c); }

    TRtfTokenizer FTokens;
    const TRtfDecoder& FDecode;
    const std::function<bool(char16_t)>& FPicks;
    const TFontFacts FFacts;
    std::vector<TGroup> FGroups;
    TPages FPages;          // the code pages of the bytes gathered
    TPages FOverridePages;  // \ansicpg and the like since the last \f
    std::vector<Integer> FGatheredFonts;  // the fonts they are in
    String FBytes;      // every byte of text
    String FReadBytes;  // the same but a \u's stand-ins
    Integer FSkip = 0;  // stand-ins still to pass after a \u
    bool FFound = false;
};

}  // namespace

bool RtfTextMayHold(const String& rtf, const TRtfDecoder& decode, const std::function<bool(char16_t)>& picks) {
    return TLibraryTextScan(rtf, decode, picks).Found();
}
