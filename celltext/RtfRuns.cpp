// RtfRuns.cpp - a reader of the rich-text subset on the shared tokenizer (platform/ui/RtfText.h): the font and
// colour tables, and the body's character and paragraph words, with a format for each group. It refuses rather
// than guesses.
#include "celltext/RtfRuns.h"

#include <map>
#include <string_view>
#include <utility>

// The reader's state that a head cache keeps.
namespace rtfreader {

struct TFont {
    WideString Face;
    Integer CharSet = 1;
    Integer Family = 0;
    Integer Pitch = 0;
};

// What a group carries: the character format, the font it names and how many characters follow a \u.
struct TGroupState {
    TRtfFormat Format;
    Integer Font = -1;  // the document's default until a \f
    Integer UnicodeSkip = 1;
};

// What the head sets for the whole document.
struct TTables {
    std::map<Integer, TFont> Fonts;
    std::vector<uint32_t> Colors;
    bool ColorTable = false;  // one was read
    Integer DefaultFont = 0;
};

}  // namespace rtfreader

struct TRtfHeadCache::TKept {
    String Head;  // the bytes of the head, up to the end of its last table
    std::shared_ptr<const rtfreader::TTables> Tables;
    rtfreader::TGroupState State;
};

TRtfHeadCache::TRtfHeadCache() = default;
TRtfHeadCache::~TRtfHeadCache() = default;

namespace {

using rtfreader::TTables;
using TRtfFont = rtfreader::TFont;
using TRtfGroupState = rtfreader::TGroupState;

// Words are compared as views: lengths first, so most comparisons make no library call.
Integer FamilyOfWord(std::string_view word) {
    struct TFamily {
        std::string_view Word;
        Integer Family;
    };
    static constexpr TFamily kFamilies[] = {{"fnil", 0x00},    {"froman", 0x10}, {"fswiss", 0x20}, {"fmodern", 0x30},
                                            {"fscript", 0x40}, {"fdecor", 0x50}, {"ftech", 0x00},  {"fbidi", 0x00}};
    for (const TFamily& family : kFamilies)
        if (word == family.Word) return family.Family;
    return -1;
}

// Words that change nothing drawn on one line: document and language settings, kerning, the view.
bool IsIgnoredWord(std::string_view word) {
    static constexpr std::string_view kIgnored[] = {
        "rtf",     "ansi",        "deflang",   "deflangfe", "viewkind", "lang",   "langfe", "langnp",   "langfenp",
        "kerning", "nowidctlpar", "widctlpar", "htmautsp",  "noproof",  "ltrpar", "ltrch",  "fromtext", "nouicompat"};
    for (std::string_view ignored : kIgnored)
        if (word == ignored) return true;
    return false;
}

// Characters drawn one glyph after another, left to right, each where the one before it ends: Latin, Greek,
// Cyrillic, the common punctuation and symbols, kana, Hangul and the ideographs. Not: control and format
// characters, spaces other than the plain one (rows break at them otherwise), the soft hyphen, combining marks,
// the scripts laid out through shaping (right to left or joined), surrogate pairs (one glyph of two code units)
// and private use.
bool DrawnAsPlainText(char16_t c) {
    struct TRange {
        char16_t First, Last;
    };
    static constexpr TRange kPlain[] = {
        {0x0020, 0x007E}, {0x00A1, 0x00AC}, {0x00AE, 0x02FF}, {0x0370, 0x0377}, {0x037A, 0x037F}, {0x0384, 0x03FF},
        {0x0400, 0x0482}, {0x048A, 0x052F}, {0x2010, 0x2027}, {0x2030, 0x205E}, {0x2070, 0x209C}, {0x20A0, 0x20BF},
        {0x2100, 0x218B}, {0x2190, 0x23FF}, {0x2460, 0x27BF}, {0x3001, 0x3029}, {0x3030, 0x303F}, {0x3041, 0x3096},
        {0x309B, 0x30FF}, {0x3105, 0x312F}, {0x3131, 0x318E}, {0x3190, 0x31BF}, {0x31F0, 0x33FF}, {0x3400, 0x4DBF},
        {0x4E00, 0x9FFF}, {0xAC00, 0xD7A3}, {0xF900, 0xFAFF}, {0xFE30, 0xFE4F}, {0xFF01, 0xFF9D}, {0xFFA0, 0xFFEE},
    };
    for (const TRange& range : kPlain)
        if (c >= range.First && c <= range.Last) return true;
    return false;
}

// Fonts of a character set the library draws text in as it stands: not the symbol set, whose letters it
// draws as the font's symbols, nor a set whose code page the reader does not know.
bool TakesTextIn(Integer charSet) { return charSet == 0 || charSet == 1 || RtfCharSetCodePage(charSet) != 0; }

// Paragraph spacing, line spacing and indents the reader takes only when they are nothing.
bool IsZeroOnlyWord(std::string_view word) {
    return word == "li" || word == "ri" || word == "fi" || word == "sa" || word == "sb" || word == "sl" ||
           word == "slmult";
}

// Tokens a head may hold before its tables end: groups (the tables, destinations), line ends, and words that
// set the document up or change nothing drawn.
bool IsHeadToken(const TRtfToken& token) {
    switch (token.Kind) {
        case TRtfToken::Open:
        case TRtfToken::Close:
            return true;
        case TRtfToken::Text:
            return token.Char == '\r' || token.Char == '\n';
        case TRtfToken::Word:
            return token.Name == "ansicpg" || token.Name == "deff" || token.Name == "uc" || IsIgnoredWord(token.Name);
        default:
            return false;
    }
}

// The tables of a document that has none yet, shared.
const std::shared_ptr<const TTables>& NoTables() {
    static const std::shared_ptr<const TTables> none = std::make_shared<const TTables>();
    return none;
}

class TSimpleRtfReader {
public:
    TSimpleRtfReader(const String& rtf, const TRtfDecoder& decode, TRtfHeadCache* heads)
        : FText(rtf), FTokens(rtf), FDecode(decode), FHeads(heads) {}

    std::optional<TRtfDocument> Read() {
        if (!ReadHead()) return std::nullopt;
        for (TRtfToken token = NextToken(); !FStack.empty(); token = NextToken())
            if (!Take(token)) return std::nullopt;
        if (!FlushBytes() || !RaisedAlike()) return std::nullopt;
        KeepHead();
        return std::move(FDocument);
    }

private:
    // Starts the document from the head kept where it starts with it, else from "{\rtf".
    bool ReadHead() {
        if (FHeads && FHeads->Kept && FText.compare(0, FHeads->Kept->Head.size(), FHeads->Kept->Head) == 0) {
            const TRtfHeadCache::TKept& kept = *FHeads->Kept;
            FTables = kept.Tables;
            FStack.push_back(kept.State);
            FTokens.SetPosition(kept.Head.size());
            FHeadClean = false;
            return true;
        }
        TRtfToken token = NextToken();
        if (token.Kind != TRtfToken::Open) return false;
        token = NextToken();
        if (token.Kind != TRtfToken::Word || token.Name != "rtf") return false;
        FStack.push_back({});
        return true;
    }

    // Notes where the head ends after a table, as long as nothing but the head came before, and its tables as
    // they stand: a change after it goes to a copy.
    void NoteHeadEnd() {
        if (!FHeadClean || FStack.size() != 1) return;
        FHeadEnd = FTokens.Position();
        FHeadState = State();
        FHeadTables = FTables;
        FOwnTables.reset();
    }

    // Keeps the head read for the documents after this one: one with a font table, after which no word or
    // table changes the tables.
    void KeepHead() {
        if (!FHeads || FHeadEnd == 0 || FHeadTables->Fonts.empty()) return;
        if (!FHeads->Kept) FHeads->Kept = std::make_unique<TRtfHeadCache::TKept>();
        FHeads->Kept->Head.assign(FText, 0, FHeadEnd);
        FHeads->Kept->Tables = std::move(FHeadTables);
        FHeads->Kept->State = FHeadState;
    }

    // The tables to change: the reader's own, copied from the head's the first time.
    TTables& Tables() {
        if (!FOwnTables) {
            FOwnTables = std::make_shared<TTables>(*FTables);
            FTables = FOwnTables;
        }
        return *FOwnTables;
    }

    bool Take(const TRtfToken& token) {
        if (FHeadClean && !IsHeadToken(token)) FHeadClean = false;
        if (token.Kind != TRtfToken::HexByte && !FlushBytes()) return false;
        switch (token.Kind) {
            case TRtfToken::Open:
                return OpenGroup();
            case TRtfToken::Close:
                if (FStack.size() == 1) NoteEnd();
                FStack.pop_back();
                FSkip = 0;
                return true;
            case TRtfToken::End:
                NoteEnd();
                FStack.clear();  // an unclosed document ends with its text
                FDocument.Damaged = true;
                return true;
            case TRtfToken::Word:
                return TakeWord(token);
            case TRtfToken::Symbol:
                return TakeSymbol(token.Char);
            case TRtfToken::HexByte:
                return TakeByte(token.Char);
            case TRtfToken::Text:
                return TakeText(token.Char);
            case TRtfToken::Bad:
                return false;
        }
        return false;
    }

    bool OpenGroup() {
        // A group where a \u's stand-ins are being skipped ends the skipping; the services report the document
        // as damaged then, and skip after a later \u as many stand-ins as that \u's group said, not the
        // later one's.
        if (FSkip > 0) {
            FDocument.Damaged = true;
            FSkipBroken = true;
            FSkip = 0;
        }
        const TRtfToken first = NextToken();
        if (first.Kind == TRtfToken::Symbol && first.Char == '*') return SkipStarredGroup();
        // A second table of either kind is refused: the services may take it otherwise.
        if (first.Kind == TRtfToken::Word && first.Name == "fonttbl") {
            if (!FTables->Fonts.empty() || !ReadFontTable()) return false;
            NoteHeadEnd();
            return true;
        }
        if (first.Kind == TRtfToken::Word && first.Name == "colortbl") {
            if (FTables->ColorTable || !ReadColorTable()) return false;
            NoteHeadEnd();
            return true;
        }
        if (first.Kind == TRtfToken::Word && first.Name == "info") return SkipGroup();
        FStack.push_back(FStack.back());
        return Take(first);
    }

    // Skips a group "{\*\word ...}" whose "{\*" was read, where the services are known to skip it whole: they
    // read the text of the words they know, and lose what follows an empty "{\*}".
    bool SkipStarredGroup() {
        const TRtfToken word = NextToken();
        return word.Kind == TRtfToken::Word && RtfStarredGroupIsSkipped(word.Name) && SkipGroup();
    }

    // Skips the rest of a group whose opening was read.
    bool SkipGroup() {
        for (int depth = 1; depth > 0;) {
            const TRtfToken token = NextToken();
            if (token.Kind == TRtfToken::End || token.Kind == TRtfToken::Bad) return false;
            if (token.Kind == TRtfToken::Word && token.Name == "bin") return false;  // binary data
            if (token.Kind == TRtfToken::Open) ++depth;
            if (token.Kind == TRtfToken::Close) --depth;
        }
        return true;
    }

    // Entries "{\fN\fnil\fcharsetN Face;}" or, in the older form, "\fN\fnil Face;" one after another.
    // Words an entry does not know are passed over, as are groups inside it before the name ends (alternative
    // names, panose). The two forms mixed, anything but entries at the table's own level (text, words, symbols or
    // destinations between entries in braces or after an older entry's ";"), an entry with no ";" ending its name,
    // and words after the name make the services lose the whole document: refused.
    bool ReadFontTable() {
        TRtfFont font;
        Integer number = -1;
        String name;
        bool named = false;
        enum { Unknown, Braced, Plain } form = Unknown;
        // At the table's own level only an entry of the older form, begun by its \fN, holds words and groups.
        const auto inPlainEntry = [&](int depth) { return depth > 1 || (form == Plain && number >= 0); };
        const auto takesForm = [&form](decltype(form) entry) {
            if (form != Unknown && form != entry) return false;
            form = entry;
            return true;
        };
        auto commit = [&] {
            if (number >= 0 && !named) return false;
            if (number >= 0) {
                std::optional<WideString> face = DecodeName(name);
                if (!face) return false;
                font.Face = std::move(*face);
                Tables().Fonts[number] = std::move(font);
            }
            font = TRtfFont{};
            number = -1;
            name.clear();
            named = false;
            return true;
        };
        for (int depth = 1; depth > 0;) {
            const TRtfToken token = NextToken();
            switch (token.Kind) {
                case TRtfToken::End:
                case TRtfToken::Bad:
                    return false;
                case TRtfToken::Open: {
                    if (named) return false;
                    const TRtfToken first = NextToken();
                    if (first.Kind == TRtfToken::Symbol && first.Char == '*') {
                        if (!inPlainEntry(depth) || !SkipStarredGroup()) return false;
                        break;
                    }
                    if (depth > 1 && !SkipGroup()) return false;
                    if (depth == 1) {
                        ++depth;
                        if (!takesForm(Braced)) return false;
                        if (first.Kind == TRtfToken::Word && first.Name == "f" && first.HasParam)
                            number = first.Param;
                        else
                            return false;
                    }
                    break;
                }
                case TRtfToken::Close:
                    if (depth == 2 && !commit()) return false;
                    --depth;
                    break;
                case TRtfToken::Word:
                    if (token.Name == "bin" || named) return false;
                    if (token.Name == "f" && token.HasParam) {
                        if ((depth == 1 && !takesForm(Plain)) || !commit()) return false;
                        number = token.Param;
                    } else if (!inPlainEntry(depth))
                        return false;
                    else if (token.Name == "fcharset")
                        font.CharSet = token.Param;
                    else if (token.Name == "fprq")
                        font.Pitch = token.Param;
                    else if (FamilyOfWord(token.Name) >= 0)
                        font.Family = FamilyOfWord(token.Name);
                    break;
                case TRtfToken::HexByte:
                case TRtfToken::Text:
                    if (token.Char == '\r' || token.Char == '\n') break;
                    if (depth == 1 && !takesForm(Plain)) return false;
                    if (token.Char == ';') {
                        named = true;
                        if (depth == 1 && !commit()) return false;
                    } else if (!named)
                        name += token.Char;
                    break;
                case TRtfToken::Symbol:
                    if (!inPlainEntry(depth)) return false;
                    if (!named && (token.Char == '\\' || token.Char == '{' || token.Char == '}')) name += token.Char;
                    break;
            }
        }
        return commit();
    }

    // A name written in bytes is read in the system's ANSI code page, as the services read it, whatever the
    // font's character set.
    std::optional<WideString> DecodeName(const String& name) {
        bool ascii = true;
        for (char c : name)
            ascii = ascii && Byte(c) < 0x80;
        if (ascii) return WideString(name.begin(), name.end());
        return FDecode(name, 0);
    }

    // Entries of \redN \greenN \blueN, each ended by a ";" or a space (as the services end them); an entry
    // without any is the automatic colour. A last entry the table's end ends instead makes the services lose the
    // whole document: refused.
    bool ReadColorTable() {
        TTables& tables = Tables();
        tables.ColorTable = true;
        Integer red = 0, green = 0, blue = 0;
        bool given = false;
        for (;;) {
            const TRtfToken token = NextToken();
            if (token.Kind == TRtfToken::Close) return !given;
            if (token.Kind == TRtfToken::Text && (token.Char == ';' || token.Char == ' ')) {
                tables.Colors.push_back(given ? uint32_t(red | green << 8 | blue << 16) : kRtfAutoColor);
                red = green = blue = 0;
                given = false;
                continue;
            }
            if (token.Kind == TRtfToken::Text && (token.Char == '\r' || token.Char == '\n')) continue;
            if (token.Kind != TRtfToken::Word || !token.HasParam || token.Param < 0 || token.Param > 255) return false;
            if (token.Name == "red")
                red = token.Param;
            else if (token.Name == "green")
                green = token.Param;
            else if (token.Name == "blue")
                blue = token.Param;
            else
                return false;
            given = true;
        }
    }

    TRtfGroupState& State() { return FStack.back(); }

    // The next token; a word whose parameter is longer than the reader takes is a bad one.
    TRtfToken NextToken() {
        TRtfToken token = FTokens.Next();
        if (token.Kind == TRtfToken::Word && token.LongParam) token.Kind = TRtfToken::Bad;
        return token;
    }

    // Any word ends the skipping of a \u's stand-ins.
    bool TakeWord(const TRtfToken& word) {
        const std::string_view name = word.Name;
        const Integer param = word.Param;
        TRtfFormat& format = State().Format;
        FSkip = 0;
        if (name == "deff") {
            // After the font table the services take it otherwise (the text's code page stays the old font's).
            if (!FTables->Fonts.empty()) return false;
            Tables().DefaultFont = param;
        } else if (name == "f" && word.HasParam) {
            State().Font = param;
            format.FontChosen = true;
        } else if (name == "fs" && param > 0 && param <= 3276)
            format.HalfPoints = param;
        else if (name == "b")
            format.Bold = !word.HasParam || param != 0;
        else if (name == "i")
            format.Italic = !word.HasParam || param != 0;
        else if (name == "ul")
            format.Underline = !word.HasParam || param != 0;
        else if (name == "ulnone")
            format.Underline = false;
        else if (name == "strike")
            format.Strike = !word.HasParam || param != 0;
        else if (name == "cf" && param >= 0) {
            const std::vector<uint32_t>& colors = FTables->Colors;
            if (param >= Integer(colors.size()) && param != 0) return false;
            // Entry 0 is the automatic colour whatever the table writes there.
            format.Color = param > 0 ? colors[size_t(param)] : kRtfAutoColor;
        } else if (name == "up" && param >= 0)
            format.Offset = word.HasParam ? param : 6;
        else if (name == "uc" && param >= 0)
            State().UnicodeSkip = param;
        else if (name == "u" && word.HasParam) {
            if (FSkipBroken || !TakeChar(char16_t(param < 0 ? param + 65536 : param))) return false;
            FSkip = State().UnicodeSkip;
            return true;
        } else if (name == "ansicpg") {
            // The code page of the bytes that follow, in the services' reading, until the next \f: before the
            // fonts are known, no text follows it.
            return FTables->Fonts.empty();
        } else if (name == "pard" || name == "ql")
            Align(TRtfAlignment::Left);
        else if (name == "qc")
            Align(TRtfAlignment::Center);
        else if (name == "qr")
            Align(TRtfAlignment::Right);
        else if (name == "par")
            return EndParagraph();
        else if (IsZeroOnlyWord(name))
            return param == 0;
        else if (!IsIgnoredWord(name))
            return false;
        return true;
    }

    // The paragraph takes the alignment in force at its \par. After it the words format the empty paragraph the
    // library keeps after it, never drawn.
    void Align(TRtfAlignment alignment) {
        if (!FEnded) FAlignment = alignment;
    }

    bool TakeSymbol(char symbol) {
        if (symbol == '\\' || symbol == '{' || symbol == '}') return TakeText(symbol);
        return false;
    }

    bool TakeText(char c) {
        if (c == '\r' || c == '\n') return true;
        if (Byte(c) < 0x20 || Byte(c) >= 0x7F) return false;  // tabs and raw 8-bit text
        if (FSkip > 0) {
            --FSkip;
            return true;
        }
        return TakeChar(char16_t(c));
    }

    bool TakeByte(char byte) {
        if (FSkip > 0) {
            --FSkip;
            return true;
        }
        FBytes += byte;
        return true;
    }

    // The bytes of \'hh read so far, in the code page of their font.
    bool FlushBytes() {
        if (FBytes.empty()) return true;
        const std::optional<TRtfFormat> format = CurrentFormat();
        const Integer codePage = format ? RtfCharSetCodePage(format->CharSet) : 0;
        if (codePage == 0) return false;
        const std::optional<WideString> text = FDecode(FBytes, codePage);
        FBytes.clear();
        if (!text) return false;
        for (char16_t c : *text)
            if (!TakeChar(c)) return false;
        return true;
    }

    // The group's format with its font's face and character set.
    std::optional<TRtfFormat> CurrentFormat() const {
        const TRtfGroupState& state = FStack.back();
        const auto font = FTables->Fonts.find(state.Font >= 0 ? state.Font : FTables->DefaultFont);
        if (font == FTables->Fonts.end()) return std::nullopt;
        TRtfFormat format = state.Format;
        format.Face = font->second.Face;
        format.CharSet = font->second.CharSet;
        format.Family = font->second.Family;
        format.Pitch = font->second.Pitch;
        return format;
    }

    bool TakeChar(char16_t c) {
        if (FEnded || !DrawnAsPlainText(c)) return false;  // a second paragraph, or text laid out otherwise
        std::vector<TRtfRun>& runs = FDocument.Runs;
        // The group's format as the last run took it: the same run goes on, without looking its font up.
        const TRtfGroupState& state = FStack.back();
        const bool sameSource =
            !runs.empty() && FLastSource && state.Font == FLastSource->Font && state.Format == FLastSource->Format;
        if (!sameSource) {
            std::optional<TRtfFormat> format = CurrentFormat();
            if (!format || !TakesTextIn(format->CharSet)) return false;
            if (runs.empty()) runs.reserve(4);  // cells' documents have a run or a few
            if (runs.empty() || !(runs.back().Format == *format)) runs.push_back({std::move(*format), {}});
            FLastSource = state;
        }
        runs.back().Text += c;
        return true;
    }

    // Text raised above the rest of its line is laid out as the reader does not know.
    bool RaisedAlike() const {
        for (const TRtfRun& run : FDocument.Runs)
            if (run.Format.Offset != FDocument.Runs.front().Format.Offset) return false;
        return true;
    }

    // Where the document ends without a \par, its end takes the format in force there.
    void NoteEnd() {
        if (FEnded) return;
        if (std::optional<TRtfFormat> format = CurrentFormat()) FDocument.End = std::move(*format);
    }

    bool EndParagraph() {
        if (FEnded) return false;
        std::optional<TRtfFormat> format = CurrentFormat();
        if (!format) return false;
        FDocument.End = std::move(*format);
        FDocument.Alignment = FAlignment;
        FEnded = true;
        return true;
    }

    const String& FText;
    TRtfTokenizer FTokens;
    const TRtfDecoder& FDecode;
    TRtfHeadCache* FHeads;
    std::vector<TRtfGroupState> FStack;
    std::shared_ptr<const TTables> FTables = NoTables();  // the head's, or the reader's own
    std::shared_ptr<TTables> FOwnTables;
    bool FHeadClean = true;  // nothing but the head has come
    size_t FHeadEnd = 0;     // where the head read ends after its last table; 0: none yet
    TRtfGroupState FHeadState;
    std::shared_ptr<const TTables> FHeadTables;
    Integer FSkip = 0;  // characters still to skip after a \u
    bool FSkipBroken = false;  // a group opened while skipping: the count of a later \u's stand-ins is not known
    String FBytes;
    bool FEnded = false;
    TRtfAlignment FAlignment = TRtfAlignment::Left;  // the paragraph's, should a \par end it
    std::optional<TRtfGroupState> FLastSource;  // the group state the last run's format came from
    TRtfDocument FDocument;
};

}  // namespace

std::optional<TRtfDocument> ReadSimpleRtf(const String& rtf, const TRtfDecoder& decode, TRtfHeadCache* heads) {
    return TSimpleRtfReader(rtf, decode, heads).Read();
}
