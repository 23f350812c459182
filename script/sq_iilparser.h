// sq_iilparser.h - the language registry and the grammar-driven parser that turns program text into the
// program tree (an XML document). The parser has no syntax of its own: it walks the rules of the
// language's grammar over the lexer, backtracking on failure. Building statements from the tree is
// done by BuildScript.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/rtl/System.h"
#include "script/sq_iparser.h"
#include "script/sq_xml.h"

class TsqScript;

// Registers a language's grammar, replacing an entry of the same name (compared without case).
void AddLanguage(const String& name, const String& grammar);
// The grammar text of a registered language; raises "Language '%s' not found" otherwise.
String GetLanguageGrammar(const String& name);
// Registered language names in registration order.
std::vector<String> GetLanguageNames();

class TsqILParser : public TObject {
    HX_CLASS(TsqILParser, TObject)
public:
    explicit TsqILParser(TsqScript* script);
    ~TsqILParser() override;

    void ApplyLanguage(const String& name);
    // True when the text parsed without an error; the script's LastErrorText and LastErrorPos say why not.
    bool BuildProgramTree(const String& text);
    void BuildScript();

    TsqXMLDocument* ProgramTree() const { return FProgramTree.get(); }
    TsqXMLDocument* Grammar() const { return FGrammar.get(); }
    TsqParser* Lexer() const { return FLexer.get(); }
    bool NeedDeclaration() const { return FNeedDeclaration; }
    String UnitName;
    std::vector<String> UsedUnits;

private:
    struct TElement;

    void CompileGrammar();
    TElement* CompileElement(const TsqXMLItem* item);
    bool Match(const TElement* element, bool isRule);
    bool MatchTerminal(const TElement* element, String& token);
    bool MatchChildren(const TElement* element);
    bool MatchSwitch(const TElement* element);
    bool MatchLoop(const TElement* element, Integer entryPos);
    bool MatchReference(const TElement* element);
    void RecordError(const TElement* element, Integer entryPos);
    void WrapNode(const String& node, bool matched, Integer entryPos, size_t entryLine);
    void EmitAdd(const TElement* element, const String& token);
    void EmitBracketCall(const String& text);
    void IncludeUnits(size_t entryLine);
    String IncludeUnit(const String& fileName);
    String PosText(Integer position) const { return FLexer->PositionToLineColumn(position); }

    TsqScript* FScript;
    std::unique_ptr<TsqXMLDocument> FGrammar, FProgramTree;
    std::unique_ptr<TsqParser> FLexer;
    String FLanguage;
    bool FNeedDeclaration = true;
    // The grammar's elements in matching form, and the rules by lower-case name.
    std::vector<std::unique_ptr<TElement>> FElements;
    std::map<String, TElement*> FRules;
    // State of one BuildProgramTree.
    std::vector<String> FLines;
    String FErrorMessage, FErrorPos;
    bool FLoopEnd = false;
    int FDepth = 0;
};
