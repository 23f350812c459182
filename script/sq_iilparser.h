// sq_iilparser.h - the language registry and the grammar-driven parser that turns program text into the
// program tree (an XML document). The parser has no syntax of its own: it walks the rules of the
// language's grammar over the lexer, backtracking on failure. Building statements from the tree is
// done by BuildScript.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/rtl/System.h"
#include "platform/rtl/Variant.h"
#include "script/sq_iparser.h"
#include "script/sq_xml.h"

class TsqScript;
class TsqStatement;
class TsqExpression;
class TsqSetExpression;
class TsqDesignator;
class TsqWithStmt;
class TsqCustomVariable;
class TsqClassVariable;
class TsqDesignatorItem;
class TsqProcVariable;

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
    // Builds the program tree into the script; a build error ends up in the script's LastError fields.
    void BuildScript();

    // Builders of the program tree's parts; each raises a plain exception at ErrorPos when a check fails.
    enum TsqDesignatorMode { dmOrdinary, dmConstructor, dmDestructor };
    TsqExpression* MakeExpression(TsqXMLItem* element, TsqScript* script);
    TsqExpression* MakeMacroArgument(TsqXMLItem* element);
    TsqSetExpression* MakeSet(TsqXMLItem* element, TsqScript* script);
    TsqDesignator* MakeDesignator(TsqXMLItem* element, TsqScript* script, TsqDesignatorMode mode);
    TsqCustomVariable* FindVariable(TsqScript* script, const String& name);
    TsqClassVariable* FindClassOrFail(const String& name);
    void CheckTypes(TsqCustomVariable* target, TsqCustomVariable* expression);
    void BuildBlock(TsqXMLItem* element, TsqScript* script);
    void BuildStatement(TsqXMLItem* element, TsqScript* script, TsqStatement* list);
    void BuildStatements(TsqXMLItem* element, TsqScript* script, TsqStatement* list);
    Byte ResolveType(const String& typeName);

    String ErrorPos;
    // Set while a late-bound designator is built as it first runs: what cannot be typed then is an error.
    bool ResolvingAtRunTime = false;

    TsqXMLDocument* ProgramTree() const { return FProgramTree.get(); }
    bool NeedDeclaration() const { return FNeedDeclaration; }
    String UnitName;
    std::vector<String> UsedUnits;

private:
    struct TElement;

    void CompileGrammar();
    TElement* CompileElement(const TsqXMLItem* item);
    bool AtEndOfText();
    bool Match(const TElement* element, bool isRule);
    bool MatchElement(const TElement* element, bool isRule);
    void RecordNestedTooDeep();
    bool MatchTerminal(const TElement* element, String& token);
    bool MatchChildren(const TElement* element);
    bool MatchSwitch(const TElement* element);
    bool MatchLoop(const TElement* element, Integer entryPos);
    bool MatchReference(const TElement* element);
    void Backtrack(Integer position, size_t line);
    void RecordError(const TElement* element, Integer entryPos);
    void WrapNode(const String& node, bool matched, Integer entryPos, size_t entryLine);
    void EmitAdd(const TElement* element, const String& token);
    void EmitBracketCall(const String& text);
    void IncludeUnits(size_t entryLine);
    String IncludeUnit(const String& fileName);
    String PosText(Integer position) const { return FLexer->PositionToLineColumn(position); }

    // Builder steps.
    void SetErrorPos(const TsqXMLItem* element);
    void AddExpressionParts(TsqXMLItem* element, TsqExpression* expression, TsqScript* script);
    String SourceTextOf(const TsqXMLItem* element) const;
    bool ResolveWith(TsqXMLItem* element, TsqScript* script, TsqDesignator* designator, const String& name);
    TsqDesignator* Specialise(TsqDesignator* designator);
    TsqDesignator* LateBound(TsqDesignator* designator, TsqXMLItem* element, bool cutToFirst, const String& name);
    void AddConstructor(TsqDesignator* designator, const String& className);
    void AddDestructor(TsqDesignator* designator);
    void AddAutomationMember(TsqDesignator* designator,
                             TsqDesignatorItem* previous,
                             const String& name,
                             TsqScript* script);
    bool ResolveMember(TsqDesignator* designator,
                       TsqDesignatorItem* item,
                       TsqCustomVariable* owner,
                       const String& typeName,
                       const String& name,
                       TsqScript* script);
    void CheckArguments(TsqDesignator* designator);
    void BuildAssignment(TsqXMLItem* element, TsqScript* script, TsqStatement* list);
    void BuildCall(TsqXMLItem* element, TsqScript* script, TsqStatement* list);
    void BuildIf(TsqXMLItem* element, TsqScript* script, TsqStatement* list);
    void BuildCase(TsqXMLItem* element, TsqScript* script, TsqStatement* list);
    void BuildFor(TsqXMLItem* element, TsqScript* script, TsqStatement* list);
    TsqCustomVariable* LoopVariable(TsqXMLItem* element, TsqScript* script);
    void BuildVbFor(TsqXMLItem* element, TsqScript* script, TsqStatement* list);
    void BuildCppFor(TsqXMLItem* element, TsqScript* script, TsqStatement* list);
    void BuildReturn(TsqXMLItem* element, TsqScript* script, TsqStatement* list);
    void BuildDelete(TsqXMLItem* element, TsqScript* script, TsqStatement* list);
    void BuildWhile(TsqXMLItem* element, TsqScript* script, TsqStatement* list);
    void BuildRepeat(TsqXMLItem* element, TsqScript* script, TsqStatement* list);
    void BuildTry(TsqXMLItem* element, TsqScript* script, TsqStatement* list);
    void BuildWith(TsqXMLItem* element, TsqScript* script, TsqStatement* list);
    void BuildVar(TsqXMLItem* element, TsqScript* script, TsqStatement* list);
    void BuildConst(TsqXMLItem* element, TsqScript* script);
    void BuildUses(TsqXMLItem* element, TsqScript* script);
    void BuildProcedure(TsqXMLItem* element, TsqScript* script, const String& name);
    void DeclareProcedures(TsqXMLItem* element, TsqScript* script);
    void DeclareProcedure(TsqXMLItem* element, TsqScript* script, bool isFunction);
    void AddParameters(TsqXMLItem* element, TsqProcVariable* procedure);
    void CheckRedeclared(TsqScript* script, const String& name);
    TsqCustomVariable* MakeVariable(TsqXMLItem* element,
                                    TsqScript* script,
                                    bool byReference,
                                    bool isParameter,
                                    TsqStatement* list,
                                    const String& name);
    void MakeArray(TsqXMLItem* element,
                   TsqScript* script,
                   TsqCustomVariable* elementType,
                   Variant& value,
                   TsqCustomVariable*& helper);
    TsqStatement* Append(TsqStatement* list, TsqStatement* statement, TsqXMLItem* element);

    TsqScript* FScript;
    std::unique_ptr<TsqXMLDocument> FGrammar, FProgramTree;
    std::unique_ptr<TsqParser> FLexer;
    String FLanguage;
    bool FNeedDeclaration = true;
    // The grammar's elements in matching form, and the rules by lower-case name.
    std::vector<std::unique_ptr<TElement>> FElements;
    std::map<String, TElement*> FRules;
    // Builder state.
    TsqXMLItem* FProgramRoot = nullptr;
    std::vector<std::pair<String, TsqWithStmt*>> FWithList;
    // State of one BuildProgramTree.
    std::vector<String> FLines;
    String FErrorMessage, FErrorPos;
    bool FLoopEnd = false;
    // Open element matches, and how many of them lie within an expression rather than a statement.
    int FDepth = 0;
    int FExpressionDepth = 0;
    bool FInExpression = false;
    // Set once the depth limit is met: the parse ends with it, whatever any other rule would say.
    String FNestingError, FNestingErrorPos;
};
