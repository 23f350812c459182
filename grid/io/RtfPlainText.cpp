// RtfPlainText.cpp - a document's text read without the rich-edit library (RtfPlainText.h).
#include "grid/io/RtfPlainText.h"

#include <map>
#include <string_view>
#include <vector>

#include "platform/rtl/CodePage.h"
#include "platform/ui/RtfText.h"

namespace {

// The words that stand for text.
const char16_t* TextOfWord(std::string_view word) {
    static constexpr std::pair<std::string_view, const char16_t*> kWords[] = {
        {"par", u"\r\n"},         {"line", u"\r\n"},        {"sect", u"\r\n"},      {"page", u"\r\n"},
        {"row", u"\r\n"},         {"tab", u"\t"},           {"cell", u"\t"},        {"emdash", u"\u2014"},
        {"endash", u"\u2013"},    {"bullet", u"\u2022"},    {"lquote", u"\u2018"},  {"rquote", u"\u2019"},
        {"ldblquote", u"\u201C"}, {"rdblquote", u"\u201D"}, {"emspace", u"\u2003"}, {"enspace", u"\u2002"}};
    for (const auto& [name, text] : kWords)
        if (word == name) return text;
    return nullptr;
}

class TPlainReader {
public:
    explicit TPlainReader(const String& rtf) : FTokens(rtf) { FGroups.push_back({}); }

    WideString Read() {
        for (TRtfToken token = FTokens.Next(); token.Kind != TRtfToken::End; token = FTokens.Next())
            Take(token);
        Flush();
        return FText;
    }

private:
    struct TGroup {
        Integer Font = -1;
        Integer UnicodeSkip = 1;  // \uc: the stand-ins after a \u
    };

    void Take(const TRtfToken& token) {
        switch (token.Kind) {
            case TRtfToken::Open:
                OpenGroup();
                return;
            case TRtfToken::Close:
                Flush();
                if (FGroups.size() > 1) FGroups.pop_back();
                return;
            case TRtfToken::Word:
                TakeWord(token);
                return;
            case TRtfToken::Symbol:
                TakeSymbol(token.Char);
                return;
            case TRtfToken::HexByte:
                TakeByte(token.Char);
                return;
            case TRtfToken::Text:
                if (token.Char != '\r' && token.Char != '\n') TakeByte(token.Char);
                return;
            default:
                return;
        }
    }

    // A group the library reads no text of is passed over; the font table gives the fonts' code pages.
    void OpenGroup() {
        Flush();
        FSkip = 0;
        FGroups.push_back(FGroups.back());
        const size_t start = FTokens.Position();
        TRtfToken first = FTokens.Next();
        const bool starred = first.Kind == TRtfToken::Symbol && first.Char == '*';
        if (starred) first = FTokens.Next();
        if (first.Kind == TRtfToken::Word) {
            if (first.Name == "fonttbl") return PassGroup(true);
            const bool skipped = starred ? RtfStarredGroupIsSkipped(first.Name) : RtfGroupIsSkipped(first.Name);
            if (skipped || first.Name == "pict" || first.Name == "colortbl" || first.Name == "stylesheet")
                return PassGroup(false);
        }
        FTokens.SetPosition(start);
    }

    void PassGroup(bool fonts) {
        Integer font = -1;
        for (int depth = 1; depth > 0;) {
            const TRtfToken token = FTokens.Next();
            if (token.Kind == TRtfToken::End) break;
            if (token.Kind == TRtfToken::Open) ++depth;
            if (token.Kind == TRtfToken::Close) --depth;
            if (token.Kind != TRtfToken::Word || !token.HasParam) continue;
            if (token.Name == "bin") FTokens.SkipBytes(token.Param);
            if (!fonts) continue;
            if (token.Name == "f") font = token.Param;
            if (token.Name == "fcharset" && font >= 0) FFontPages[font] = RtfCharSetCodePage(token.Param);
        }
        FGroups.pop_back();
    }

    // Any word ends the skipping of a \u's stand-ins.
    void TakeWord(const TRtfToken& word) {
        FSkip = 0;
        TGroup& group = FGroups.back();
        if (const char16_t* text = TextOfWord(word.Name)) {
            Put(text);
        } else if (!word.HasParam) {
            return;
        } else if (word.Name == "f") {
            Flush();
            group.Font = word.Param;
        } else if (word.Name == "ansicpg") {
            Flush();
            FDocumentPage = word.Param;
        } else if (word.Name == "uc") {
            group.UnicodeSkip = word.Param;
        } else if (word.Name == "u") {
            const char16_t c[] = {char16_t(uint32_t(word.Param) & 0xFFFF), 0};
            Put(c);
            FSkip = group.UnicodeSkip;
        } else if (word.Name == "bin") {
            FTokens.SkipBytes(word.Param);
        }
    }

    void TakeSymbol(char symbol) {
        if (symbol == '\\' || symbol == '{' || symbol == '}') return TakeByte(symbol);
        if (FSkip > 0) {
            --FSkip;
            return;
        }
        if (symbol == '~') Put(u"\u00A0");
        if (symbol == '_') Put(u"\u2011");
        if (symbol == '\r' || symbol == '\n') Put(u"\r\n");
    }

    void TakeByte(char byte) {
        if (FSkip > 0) {
            --FSkip;
            return;
        }
        FBytes += byte;
    }

    void Put(const char16_t* text) {
        Flush();
        FText += text;
    }

    // The bytes gathered, read in their font's code page.
    void Flush() {
        if (FBytes.empty()) return;
        FText += AnsiToWide(FBytes, PageInForce());
        FBytes.clear();
    }

    Integer PageInForce() const {
        const auto font = FFontPages.find(FGroups.back().Font);
        for (Integer page : {font == FFontPages.end() ? 0 : font->second, FDocumentPage})
            if (page != 0 && IsCodePageSupported(page)) return page;
        return kCodePageGbk;
    }

    TRtfTokenizer FTokens;
    std::vector<TGroup> FGroups;
    std::map<Integer, Integer> FFontPages;
    Integer FDocumentPage = 0;
    Integer FSkip = 0;
    String FBytes;
    WideString FText;
};

}  // namespace

String RtfPlainText(const String& rtf) {
    String text = WideToAnsi(TPlainReader(rtf).Read());
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n'))
        text.pop_back();
    return text;
}
