// kvRegExpr.h - the expression matcher of the mask editor: a lexer and a recursive parser compile the
// mask text into the automaton of kvRegExprAutomat.h, which then matches the typed text one character at
// a time, forward and backward, optionally completing fixed characters. The edit modes that drive it are
// left to the mask editor.
//
//   not compiled --Compile succeeds--> compiled --StepForward/StepBack/Restart--> compiled
//   any state --Compile fails--> not compiled, Errors filled       [TkvRegExpr::Compile, Discard first]
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "editors/controls/masks/kvRegExprAutomat.h"
#include "platform/rtl/System.h"

// Lexem kinds.
enum : Integer {
    lkSymbol = 0,
    lkOperator = 1,
    lkInteger = 2,
    lkAll = 3,
    lkIdLetter = 4,
    lkNotIdLetter = 5,
    lkDigit = 6,
    lkNotDigit = 7,
    lkSpace = 8,
    lkNotSpace = 9,
    lkReference = 10,
    lkDateSeparator = 11,
    lkTimeSeparator = 12
};

struct TkvLexem {
    Integer Column = 0;
    Integer Kind = 0;
    Integer Line = 0;
    String Text;
};

class TkvLexems : public TObject {
    HX_CLASS(TkvLexems, TObject)
public:
    void Add(const TkvLexem& lexem) { FItems.push_back(lexem); }
    void Clear() { FItems.clear(); }
    Integer Count() const { return Integer(FItems.size()); }
    TkvLexem GetLexem(Integer index) const { return FItems.at(size_t(index)); }

private:
    std::vector<TkvLexem> FItems;
};

class TkvRegExprError : public TObject {
    HX_CLASS(TkvRegExprError, TObject)
public:
    TkvRegExprError(Integer line, Integer column, String message)
        : FLine(line), FColumn(column), FMessage(std::move(message)) {}
    Integer Line() const { return FLine; }      // 0: no position
    Integer Column() const { return FColumn; }  // 0: no column
    const String& Message() const { return FMessage; }

private:
    Integer FLine, FColumn;
    String FMessage;
};

class TkvRegExprErrors : public TObject {
    HX_CLASS(TkvRegExprErrors, TObject)
public:
    void Add(Integer line, Integer column, const String& message);
    void Clear() { FItems.clear(); }
    Integer Count() const { return Integer(FItems.size()); }
    const TkvRegExprError& Items(Integer index) const { return *FItems.at(size_t(index)); }

private:
    std::vector<std::unique_ptr<TkvRegExprError>> FItems;
};

// Raised by a failed compilation; Errors refers to the compiler's own list, valid until it compiles again.
class EkvRegExprError : public Exception {
    HX_CLASS(EkvRegExprError, Exception)
public:
    explicit EkvRegExprError(const TkvRegExprErrors* errors) : Exception(String()), FErrors(errors) {}
    const TkvRegExprErrors& Errors() const { return *FErrors; }

private:
    const TkvRegExprErrors* FErrors;
};

// "Line<n>, Char<m>: <message>", shortened when the error has no position.
String FormatRegExprError(const TkvRegExprError& error);

using TkvRegExprCharAddedEvent = std::function<void(TObject* sender, Char c)>;
using TkvRegExprCharRemovedEvent = std::function<void(TObject* sender)>;

class TkvRegExpr : public TObject {
    HX_CLASS(TkvRegExpr, TObject)
public:
    TkvRegExpr();
    ~TkvRegExpr() override;

    // Compiles the source; a null source counts as unreadable. Raises EkvRegExprError on any error.
    void Compile(const String* source);
    void Compile(const String& source) { Compile(&source); }
    bool Compiled() const { return FCompiled; }
    void Discard();

    bool StepForward(Char& c);
    String FeedText(const String& text);
    bool StepBack();
    void Restart();
    bool IsFinalState() const;
    bool AtStart() const;

    bool UpdateOn() const { return FUpdateOn; }
    void SetUpdateOn(bool value);
    bool CaseInsensitive() const { return FCaseInsensitive; }
    void SetCaseInsensitive(bool value) { FCaseInsensitive = value; }

    // The source text while compiled, null otherwise.
    const String* SourceStream() const { return FCompiled ? &FSource : nullptr; }
    const TkvRegExprErrors& Errors() const { return FErrors; }

    TkvRegExprCharAddedEvent OnCharAdded;
    TkvRegExprCharRemovedEvent OnCharRemoved;

    // Notifications from the automaton's completion and removal.
    void DoCharAdded(Char c);
    void DoCharRemoved();

private:
    struct TPosition {
        Integer Line, Column;
    };

    void CheckCompiled() const;
    [[noreturn]] void RaiseErrors() const;
    void AddError(TPosition at, const String& message) { FErrors.Add(at.Line, at.Column, message); }
    void AddError(const TkvLexem& at, const String& message) { FErrors.Add(at.Line, at.Column, message); }

    // Lexer (kvRegExprLexer.cpp)
    bool AtEnd() const { return FReadPos >= FSource.size(); }
    Char ReadChar();
    TPosition Here() const { return {FLine, FColumn}; }
    TPosition Behind() const { return {FLine, FColumn + 1}; }
    void SkipSpace();
    void AddLexem(Integer kind, const String& text, TPosition at);
    void Tokenize();
    void ReadQuoted();
    void ReadEscape(TPosition at);
    void ReadSet();
    void ReadCount();
    bool ReadNumber(Char first, TPosition at, Char& next, TPosition& nextAt);

    // Parser (kvRegExprParser.cpp)
    bool NextLexem(TkvLexem& lexem);
    void BuildAutomaton();
    TkvRegExprParserItem* ParseGroup();
    bool ParseAlternative(TkvRegExprParserAlt* alt, bool topLevel);
    bool HandleLexem(const TkvLexem& lexem, TkvRegExprParserAlt* alt, bool topLevel, bool& ends);
    void ApplyQuantifier(TkvRegExprParserAlt* alt, TkvRegExprQuantifier* quantifier);
    bool ParseCount(Integer& n, Integer& m);
    bool ReadCountNumber(const TkvLexem& lexem, Integer& value);
    void ApplyCount(TkvRegExprParserAlt* alt, Integer n, Integer m, const TkvLexem& brace);
    TkvRegExprParserItem* ExpandOptional(const TkvRegExprParserItem& item, Integer d, Integer m);
    TkvRegExprParserItem* ParseSet();
    void ParseReference(const TkvLexem& lexem, TkvRegExprParserAlt* alt);
    bool ReserveCopies(const TkvRegExprParserItem& item, Integer copies);

    String FSource;
    TkvRegExprErrors FErrors;
    TkvLexems FLexems;
    Integer FNextLexem = 0;
    std::vector<TkvRegExprParserItem*> FGroups;  // owned by the tree under construction, or by FRetired
    // Items replaced while parsing; kept until the pass ends because FGroups may still refer to them.
    std::vector<std::unique_ptr<TkvRegExprParserItem>> FRetired;
    Integer FCopiedStates = 0;  // states made by counts and references in this pass
    std::unique_ptr<TkvRegExprAutomat> FAutomat;
    size_t FReadPos = 0;
    Integer FLine = 1;
    Integer FColumn = 0;
    bool FFirstCompilation = true;
    bool FCompiled = false;
    bool FUpdateOn = false;
    bool FCaseInsensitive = false;
};
