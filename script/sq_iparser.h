// sq_iparser.h - the script lexer: one program text, a read position and one reader per kind of
// terminal the grammars use. It makes no token stream; the grammar-driven parser asks for the terminal
// it expects and moves the position back itself. Language differences arrive as settings.
#pragma once

#include <bitset>
#include <vector>

#include "platform/rtl/System.h"

class TsqParser : public TObject {
    HX_CLASS(TsqParser, TObject)
public:
    TsqParser();

    void ResetSettings();
    void SetText(const String& text);
    const String& Text() const { return FText; }  // the program text plus one character of code 0
    Integer Size() const { return FSize; }
    Integer Position() const { return FPosition; }
    Integer LastPosition() const { return FLastPosition; }
    void SetPosition(Integer position);

    void SkipBlanks();
    String ReadChar();
    String ReadWord();
    String ReadIdent();
    bool IsKeyword(const String& word) const;
    String ReadNumber();
    String ReadStringLiteral();
    bool ReadLineEnd();
    String ReadBracketText();

    String PositionToLineColumn() const { return PositionToLineColumn(FPosition); }
    String PositionToLineColumn(Integer position) const;
    Integer LineColumnToPosition(Integer column, Integer line) const;

    // Settings. The comment block setters split "open,close" into its two delimiters.
    bool CaseSensitive = false;
    void SetCommentBlock1(const String& value);
    void SetCommentBlock2(const String& value);
    String CommentLine1 = "//";
    String CommentLine2;
    String HexSequence = "$";
    std::bitset<256> IdentChars;
    void SetIdentChars(const String& chars);
    String SkipChar;
    bool SkipEOL = true;
    String StringQuotes = "'";
    void AddKeyword(const String& word);
    void ClearKeywords() { FKeywords.clear(); }

private:
    struct TCommentBlock {
        String Open, Close;
    };
    static TCommentBlock SplitBlock(const String& value);

    // The character at a 1-based position; code 0 past either end.
    Byte At(Integer position) const {
        return position >= 1 && position <= FSize ? Byte(FText[size_t(position - 1)]) : 0;
    }
    bool TextAt(Integer position, const String& what) const;
    bool IsBlank(Byte c) const { return c <= 32 && (SkipEOL || c != 13); }
    bool SkipComment();
    void SkipBlockComment(const TCommentBlock& block);
    bool ReadDigits(bool hex);
    bool ReadIntegerPart();
    bool ReadQuotedPiece(String& value);
    bool ReadCharPiece(String& value);

    TCommentBlock FCommentBlock1, FCommentBlock2;
    std::vector<String> FKeywords;  // sorted without regard to case
    String FText{'\0'};
    Integer FSize = 0, FPosition = 1, FLastPosition = 1;
    std::vector<Integer> FLineStarts{0};
};
