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

// Reads what a document says of its fonts, wherever it says it.
TFontFacts ReadFontFacts(const String& rtf) {
    TFontFacts facts;
    TRtfTokenizer tokens(rtf);
    int depth = 0, tableDepth = 0;  // tableDepth: the depth of the font table being read, 0 outside one
    Integer entry = -1;
    for (TRtfToken token = tokens.Next(); token.Kind != TRtfToken::End; token = tokens.Next()) {
        if (token.Kind == TRtfToken::Open) ++depth;
        if (token.Kind == TRtfToken::Close && depth-- == tableDepth) tableDepth = 0;
        if (token.Kind != TRtfToken::Word) continue;
        const std::string_view word = token.Name;
        if (word == "bin") {
            tokens.SkipBytes(token.Param);
        } else if (word == "fonttbl") {
            tableDepth = depth;
        } else if (word == "deff") {
            AddPage(facts.DefaultFonts, token.Param);
        } else if (word == "ansicpg") {
            AddPage(facts.DocumentPages, token.Param);
        } else if (word == "mac" || word == "pc" || word == "pca") {
            AddPage(facts.DocumentPages, word == "mac" ? 10000 : word == "pc" ? 437 : 850);
        } else if (tableDepth > 0 && word == "f" && token.HasParam) {
            entry = token.Param;
            facts.Fonts[entry];
        } else if (tableDepth > 0 && entry >= 0 && word == "fcharset") {
            AddPage(facts.Fonts[entry], RtfCharSetCodePage(token.Param));
        } else if (tableDepth > 0 && entry >= 0 && word == "cpg") {
            AddPage(facts.Fonts[entry], token.Param);
        }
    }
    if (facts.DefaultFonts.empty()) facts.DefaultFonts.push_back(0);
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
                if (token.Char == '\\' || token.Char == '{' || token.Char == '}') FBytes += token.Char;
                return;
            case TRtfToken::HexByte:
            case TRtfToken::Text:
                if (token.Char != '\r' && token.Char != '\n') FBytes += token.Char;
                return;
            default:
                return;
        }
    }

    // A group the library skips is passed over whole; a font table holds names, not text.
    void OpenGroup() {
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

    void TakeWord(const TRtfToken& word) {
        std::vector<Integer>& fonts = FGroups.back().Fonts;
        if (word.Name == "f" && word.HasParam) {
            fonts = {word.Param};
            FontsChanged();
        } else if (word.Name == "plain") {
            // The library keeps the font; it may not.
            if (!fonts.empty())
                for (Integer font : FFacts.DefaultFonts)
                    fonts.push_back(font);
            FontsChanged();
        } else if (word.Name == "u" && word.HasParam) {
            Flush();
            Check(char16_t(uint32_t(word.Param) & 0xFFFF));
        } else if (word.Name == "bin" && word.HasParam) {
            const size_t start = FTokens.Position();
            FTokens.SkipBytes(word.Param);
            if (!FGroups.back().Picture) FBytes.append(FTokens.Text(), start, FTokens.Position() - start);
        }
    }

    TPages PagesOfGroup() const {
        TPages pages;
        const std::vector<Integer>& fonts = FGroups.back().Fonts.empty() ? FFacts.DefaultFonts : FGroups.back().Fonts;
        for (Integer font : fonts)
            for (Integer page : FFacts.PagesOf(font))
                AddPage(pages, page);
        return pages;
    }

    void FontsChanged() {
        TPages pages = PagesOfGroup();
        if (pages == FPages) return;
        Flush();
        FPages = std::move(pages);
    }

    // Decodes the bytes gathered in each code page they may be read in; text of plain ASCII reads alike in all.
    void Flush() {
        const bool ascii = std::all_of(FBytes.begin(), FBytes.end(), [](char c) { return Byte(c) < 0x80; });
        if (!ascii)
            for (Integer page : FPages)
                if (const std::optional<WideString> text = FDecode(FBytes, page))
                    for (char16_t c : *text)
                        Check(c);
        FBytes.clear();
    }

    void Check(char16_t c) { FFound = FFound || FPicks(c); }

    TRtfTokenizer FTokens;
    const TRtfDecoder& FDecode;
    const std::function<bool(char16_t)>& FPicks;
    const TFontFacts FFacts;
    std::vector<TGroup> FGroups;
    TPages FPages;               // the code pages of the bytes gathered
    String FBytes;
    bool FFound = false;
};

}  // namespace

bool RtfTextMayHold(const String& rtf, const TRtfDecoder& decode, const std::function<bool(char16_t)>& picks) {
    return TLibraryTextScan(rtf, decode, picks).Found();
}
