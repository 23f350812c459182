// sq_iilparser.cpp - the language registry and the matching of grammar elements against the lexer,
// emitting the program tree as XML lines.
#include "script/sq_iilparser.h"

#include <set>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/SysUtils.h"
#include "script/sq_ibasic.h"
#include "script/sq_icpp.h"
#include "script/sq_idisp.h"
#include "script/sq_iexpression.h"
#include "script/sq_iinterpreter.h"
#include "script/sq_ijs.h"
#include "script/sq_ipascal.h"

HX_CLASS_IMPL(TsqILParser)

namespace {

struct TLanguage {
    String Name, Grammar;
};

// Created on first use, with the built-in languages registered in their fixed order.
std::vector<TLanguage>& Languages() {
    static std::vector<TLanguage> languages{{"PascalScript", PascalScriptGrammar()},
                                            {"C++Script", CppScriptGrammar()},
                                            {"BasicScript", BasicScriptGrammar()},
                                            {"JScript", JScriptGrammar()}};
    return languages;
}

// Rule nesting beyond this ends the parse instead of exhausting the stack on hostile text. The margin over
// 2,000 covers the alternatives a parse tries a few levels beyond the reading it keeps, so that a text read
// within 2,000 levels is not refused for them.
const int kMaxDepth = 2048;

String Tag(const String& name, const String& attributes, bool empty) {
    return "<" + name + attributes + (empty ? "/>" : ">");
}

String Attr(const String& name, const String& value) { return " " + name + "=\"" + EncodeAttr(value) + "\""; }

}  // namespace

void AddLanguage(const String& name, const String& grammar) {
    for (TLanguage& language : Languages()) {
        if (AnsiSameText(language.Name, name)) {
            language.Grammar = grammar;
            return;
        }
    }
    Languages().push_back({name, grammar});
}

String GetLanguageGrammar(const String& name) {
    for (const TLanguage& language : Languages())
        if (AnsiSameText(language.Name, name)) return language.Grammar;
    throw Exception(FormatMessage(SLangNotFound, name));
}

std::vector<String> GetLanguageNames() {
    std::vector<String> names;
    for (const TLanguage& language : Languages())
        names.push_back(language.Name);
    return names;
}

// One grammar element with its attributes read once.
struct TsqILParser::TElement {
    // What a node makes of the matches within it: an expression, a statement, or what its parent is.
    enum TNesting { Inherit, InExpression, InStatement };
    enum TKind {
        Char,
        Keyword,
        Ident,
        Number,
        StringLit,
        PgString,
        Eol,
        Sequence,
        Switch,
        OptionalSwitch,
        Loop,
        OptionalLoop,
        Optional,
        Reference
    };
    TKind Kind = Reference;
    String Name;  // tag name in lower case: the rule referred to, for a reference
    String Text, Node, Add, AddText, Err;
    bool NoSkip = false;    // char: no blanks before it
    bool LoopSkip = false;  // loop: a failed last pass leaves no error
    bool Term = false;
    TNesting Nesting = Inherit;
    std::vector<TElement*> Children;

    static TNesting NestingOf(const String& node);
};

// Nodes that hold statements: blocks, compound and conditional statements, loops, try parts, declarations
// of routines (whose bodies are blocks); an expression node holds an expression. Others (designators, sets,
// declarations of variables) belong to what holds them.
TsqILParser::TElement::TNesting TsqILParser::TElement::NestingOf(const String& node) {
    static const std::set<String> statements{"caseselector", "function", "procedure", "with"};
    if (node == "expr") return InExpression;
    if (statements.count(node) || (node.size() > 4 && node.compare(node.size() - 4, 4, "stmt") == 0))
        return InStatement;
    return Inherit;
}

TsqILParser::TsqILParser(TsqScript* script)
    : FScript(script),
      FGrammar(std::make_unique<TsqXMLDocument>()),
      FProgramTree(std::make_unique<TsqXMLDocument>()),
      FLexer(std::make_unique<TsqParser>()) {}

TsqILParser::~TsqILParser() = default;

void TsqILParser::ApplyLanguage(const String& name) {
    FLexer->ResetSettings();
    FLanguage = name;
    FGrammar->LoadFromString(GetLanguageGrammar(name));
    TsqXMLItem* parser = FGrammar->Root()->FindItem("parser");
    TsqXMLItem* keywords = parser->FindItem("keywords");
    for (Integer i = 0; i < keywords->Count(); ++i)
        FLexer->AddKeyword(keywords->Items(i)->Name);
    for (Integer i = 0; i < parser->Count(); ++i) {
        String tag = AnsiLowerCase(parser->Items(i)->Name);
        String value = parser->Items(i)->Prop("text");
        if (tag == "identchars")
            FLexer->SetIdentChars(value);
        else if (tag == "commentline1")
            FLexer->CommentLine1 = value;
        else if (tag == "commentline2")
            FLexer->CommentLine2 = value;
        else if (tag == "stringquotes")
            FLexer->StringQuotes = value;
        else if (tag == "hexsequence")
            FLexer->HexSequence = value;
        else if (tag == "skipchar")
            FLexer->SkipChar = value;
        else if (tag == "commentblock1")
            FLexer->SetCommentBlock1(value);
        else if (tag == "commentblock2")
            FLexer->SetCommentBlock2(value);
        else if (tag == "declarevars")
            FNeedDeclaration = value != "0";
        else if (tag == "skipeol")
            FLexer->SkipEOL = value != "0";
        else if (tag == "casesensitive")
            FLexer->CaseSensitive = value == "1";
    }
    if (FScript->WideIdentChars)
        for (int c = 128; c < 256; ++c)
            FLexer->IdentChars.set(size_t(c));
    CompileGrammar();
}

void TsqILParser::CompileGrammar() {
    FElements.clear();
    FRules.clear();
    TsqXMLItem* root = FGrammar->Root();
    for (Integer i = 0; i < root->Count(); ++i) {
        String name = AnsiLowerCase(root->Items(i)->Name);
        if (name != "parser" && name != "types" && !FRules.count(name)) FRules[name] = CompileElement(root->Items(i));
    }
}

TsqILParser::TElement* TsqILParser::CompileElement(const TsqXMLItem* item) {
    static const std::map<String, TElement::TKind> kinds{
        {"char", TElement::Char},        {"keyword", TElement::Keyword},
        {"ident", TElement::Ident},      {"number", TElement::Number},
        {"string", TElement::StringLit}, {"pgstring", TElement::PgString},
        {"eol", TElement::Eol},          {"sequence", TElement::Sequence},
        {"switch", TElement::Switch},    {"optionalswitch", TElement::OptionalSwitch},
        {"loop", TElement::Loop},        {"optionalloop", TElement::OptionalLoop},
        {"optional", TElement::Optional}};
    FElements.push_back(std::make_unique<TElement>());
    TElement* element = FElements.back().get();
    element->Name = AnsiLowerCase(item->Name);
    auto kind = kinds.find(element->Name);
    if (kind != kinds.end()) element->Kind = kind->second;
    element->Text = AnsiLowerCase(item->Prop("text"));
    element->Node = AnsiLowerCase(item->Prop("node"));
    element->Add = item->Prop("add");
    element->AddText = item->Prop("addtext");
    element->Err = item->Prop("err");
    element->NoSkip = item->Prop("skip") == "0";
    element->LoopSkip = item->Prop("skip") == "1";
    element->Term = item->Prop("term") == "1";
    element->Nesting = TElement::NestingOf(element->Node);
    for (Integer i = 0; i < item->Count(); ++i)
        element->Children.push_back(CompileElement(item->Items(i)));
    return element;
}

bool TsqILParser::BuildProgramTree(const String& text) {
    FLines.clear();
    FErrorMessage.clear();
    FErrorPos.clear();
    FLoopEnd = false;
    FDepth = FExpressionDepth = 0;
    FInExpression = false;
    FNestingError.clear();
    FNestingErrorPos.clear();
    FLexer->SetText(text);
    FLexer->SetPosition(1);
    if (!text.empty() && text[0] == '#') {
        FLexer->SetPosition(2);
        if (AnsiSameText(FLexer->ReadWord(), "language")) {
            size_t cr = text.find('\r', size_t(FLexer->Position() - 1));
            size_t from = size_t(FLexer->Position() - 1);
            ApplyLanguage(Trim(text.substr(from, cr == String::npos ? String::npos : cr - from)));
            FLexer->SetPosition(cr == String::npos ? Integer(text.size()) + 1 : Integer(cr) + 3);
        } else {
            FLexer->SetPosition(1);
        }
    }
    auto program = FRules.find("program");
    if (program == FRules.end()) throw Exception(SInvalidLanguage);
    bool result = Match(program->second, true) && FNestingError.empty() && FErrorMessage.empty() && AtEndOfText();
    if (!FNestingError.empty()) {
        FErrorMessage = FNestingError;
        FErrorPos = FNestingErrorPos;
    }
    if (result) {
        String xml = "<?xml version=\"1.0\"?><program>";
        for (const String& line : FLines)
            xml += line;
        xml += "</program>";
        FProgramTree->LoadFromString(xml);
        FProgramTree->Root()->Add()->CopyFrom(FGrammar->Root()->FindItem("types"));
    }
    FScript->LastErrorText = FErrorMessage;
    FScript->LastErrorPos = FErrorPos;
    return result;
}

// Whatever follows the program is an error too, not text to drop: "Print(1); ) Print(2);" must not run
// only its first statement.
bool TsqILParser::AtEndOfText() {
    while (FLexer->ReadLineEnd()) {
    }
    FLexer->SkipBlanks();
    if (FLexer->Position() > FLexer->Size()) return true;
    FErrorMessage = SStatementExpected;
    FErrorPos = PosText(FLexer->Position());
    return false;
}

// Every element counts a level of nesting. Once the limit is met every match fails: no rule may take the text
// another way because one deep enough failed.
bool TsqILParser::Match(const TElement* element, bool isRule) {
    if (!FNestingError.empty()) return false;
    if (FDepth >= kMaxDepth) {
        RecordNestedTooDeep();
        return false;
    }
    const bool outerInExpression = FInExpression;
    if (element->Nesting != TElement::Inherit) FInExpression = element->Nesting == TElement::InExpression;
    ++FDepth;
    FExpressionDepth += FInExpression;
    TScopeExit leave([&] {
        FExpressionDepth -= FInExpression;
        --FDepth;
        FInExpression = outerInExpression;
    });
    return MatchElement(element, isRule);
}

// Most open levels within expressions make it the expression that is nested too deep ("((((", "- - - -",
// "f(f(f(", "a[a[a["), most within statements the statements ("begin begin", "if x then if x then").
void TsqILParser::RecordNestedTooDeep() {
    FLexer->SkipBlanks();
    FNestingError = FExpressionDepth * 2 > FDepth ? SExpressionNestedTooDeep : SStatementNestedTooDeep;
    FNestingErrorPos = PosText(FLexer->Position());
}

bool TsqILParser::MatchElement(const TElement* element, bool isRule) {
    Integer entryPos = FLexer->Position();
    size_t entryLine = FLines.size();
    bool matched = true;
    String token;
    switch (isRule ? TElement::Sequence : element->Kind) {
        case TElement::Switch:
        case TElement::OptionalSwitch:
            return MatchSwitch(element);
        case TElement::Loop:
        case TElement::OptionalLoop:
            return MatchLoop(element, entryPos);
        case TElement::Optional:
            if (!MatchChildren(element)) Backtrack(entryPos, entryLine);
            return true;
        case TElement::Sequence:
            break;
        case TElement::Reference:
            matched = MatchReference(element);
            break;
        default:
            matched = MatchTerminal(element, token);
    }
    if (!matched) {
        RecordError(element, entryPos);
    } else {
        if (!isRule && !element->Node.empty()) WrapNode(element->Node, true, entryPos, entryLine);
        if (!isRule && !element->Add.empty()) EmitAdd(element, token);
        matched = MatchChildren(element);
    }
    if (isRule && !element->Node.empty()) WrapNode(element->Node, matched, entryPos, entryLine);
    if (!matched) Backtrack(entryPos, entryLine);
    return matched;
}

bool TsqILParser::MatchTerminal(const TElement* element, String& token) {
    switch (element->Kind) {
        case TElement::Char:
            if (!element->NoSkip) FLexer->SkipBlanks();
            token = FLexer->ReadChar();
            break;
        case TElement::Keyword:
            token = FLexer->ReadWord();
            break;
        case TElement::Ident:
            token = FLexer->ReadIdent();
            break;
        case TElement::Number:
            token = FLexer->ReadNumber();
            break;
        case TElement::StringLit:
            token = FLexer->ReadStringLiteral();
            break;
        case TElement::PgString:
            token = FLexer->ReadBracketText();
            if (!token.empty()) EmitBracketCall(token);
            break;
        case TElement::Eol:
            return FLexer->ReadLineEnd();
        default:
            return false;
    }
    if (token.empty()) return false;
    return element->Text.empty() ||
           (FLexer->CaseSensitive ? token == element->Text : AnsiSameText(token, element->Text));
}

bool TsqILParser::MatchChildren(const TElement* element) {
    for (const TElement* child : element->Children)
        if (!Match(child, false)) return false;
    return true;
}

bool TsqILParser::MatchSwitch(const TElement* element) {
    Integer entryPos = FLexer->Position();
    for (const TElement* child : element->Children)
        if (Match(child, false)) return true;
    if (element->Kind == TElement::OptionalSwitch) return true;
    RecordError(element, entryPos);
    return false;
}

bool TsqILParser::MatchLoop(const TElement* element, Integer entryPos) {
    int passes = 0;
    bool passMatched = false;
    Integer endOfPass = entryPos;
    for (;;) {
        Integer passStart = FLexer->Position();
        size_t passStartLine = FLines.size();
        passMatched = MatchChildren(element);
        ++passes;
        if (!passMatched) {
            // The operator of "a * )" must not stay behind without its operand.
            Backtrack(passStart, passStartLine);
            endOfPass = passStart;
            break;
        }
        endOfPass = FLexer->Position();
        if (!element->Text.empty()) {
            FLexer->SkipBlanks();
            if (FLexer->ReadChar() != element->Text) {
                FLexer->SetPosition(endOfPass);
                break;
            }
        }
        if (FLexer->Position() == passStart) break;
    }
    bool matched = passMatched;
    if (passes >= 2) {
        matched = true;
        if (element->LoopSkip || FLoopEnd) FErrorMessage.clear();
        FLexer->SetPosition(endOfPass);
    }
    if (!matched && element->Kind == TElement::OptionalLoop) {
        FLexer->SetPosition(entryPos);
        matched = true;
    }
    return matched;
}

// What a failed element read and emitted is undone, so a half-matched construct leaves no stray
// operator or operand in the tree.
void TsqILParser::Backtrack(Integer position, size_t line) {
    FLexer->SetPosition(position);
    if (FLines.size() > line) FLines.resize(line);
}

bool TsqILParser::MatchReference(const TElement* element) {
    auto rule = FRules.find(element->Name);
    if (rule == FRules.end()) throw Exception(SInvalidLanguage);
    return Match(rule->second, true);
}

void TsqILParser::RecordError(const TElement* element, Integer entryPos) {
    if (element->Err.empty() || !FErrorMessage.empty()) return;
    String message = FGrammar->Root()->FindItem("parser")->FindItem("errors")->FindItem(element->Err)->Prop("text");
    if (message.empty()) return;
    Integer current = FLexer->Position();
    FLexer->SetPosition(entryPos);
    FLexer->SkipBlanks();
    FErrorMessage = message;
    FErrorPos = PosText(FLexer->Position());
    FLexer->SetPosition(current);
    FLoopEnd = element->Term;
}

void TsqILParser::EmitAdd(const TElement* element, const String& token) {
    String text = element->AddText.empty() ? token : element->AddText;
    FLines.push_back(Tag(element->Add, Attr("text", text) + Attr("pos", PosText(FLexer->Position())), true));
}

// A bracketed report text becomes a call of Get with the text as its one string argument.
void TsqILParser::EmitBracketCall(const String& text) {
    String pos = Attr("pos", PosText(FLexer->Position()));
    FLines.push_back(Tag("dsgn", pos, false));
    FLines.push_back(Tag("node", Attr("text", "Get") + pos, true));
    FLines.push_back(Tag("expr", pos, false));
    FLines.push_back(Tag("string", Attr("text", "'" + text + "'") + pos, true));
    FLines.push_back("</expr>");
    FLines.push_back("</dsgn>");
}

void TsqILParser::WrapNode(const String& node, bool matched, Integer entryPos, size_t entryLine) {
    if (node == "uses") {
        IncludeUnits(entryLine);
        return;
    }
    if (!matched) {
        FLines.resize(entryLine);
        return;
    }
    Integer current = FLexer->Position();
    FLexer->SetPosition(entryPos);
    FLexer->SkipBlanks();
    String attributes = Attr("pos", PosText(FLexer->Position()));
    FLexer->SetPosition(current);
    if (node == "expr") attributes += Attr("pos1", PosText(current));
    FLines.insert(FLines.begin() + ptrdiff_t(entryLine), Tag(node, attributes, false));
    FLines.push_back("</" + node + ">");
}

// The file lines of a uses clause, last first, each replaced by its unit's tree.
void TsqILParser::IncludeUnits(size_t entryLine) {
    std::vector<String> files(FLines.begin() + ptrdiff_t(entryLine), FLines.end());
    FLines.resize(entryLine);
    std::vector<String> included;
    for (auto file = files.rbegin(); file != files.rend(); ++file) {
        TsqXMLDocument line;
        line.LoadFromString("<?xml version=\"1.0\"?>" + *file);
        String name = line.Root()->Prop("text");
        name = name.size() >= 2 ? name.substr(1, name.size() - 2) : String();
        bool known = false;
        for (const String& used : UsedUnits)
            known = known || AnsiSameText(used, name);
        if (known) continue;
        UsedUnits.push_back(name);
        included.push_back(Tag("uses", Attr("unit", name), false));
        included.push_back(IncludeUnit(name));
        included.push_back("</uses>");
    }
    FLines.insert(FLines.begin() + ptrdiff_t(entryLine), included.begin(), included.end());
}

String TsqILParser::IncludeUnit(const String& fileName) {
    String text;
    if (FScript->OnGetUnit) {
        FScript->OnGetUnit(FScript, fileName, text);
    } else {
        TFileStream file(fileName, fmOpenRead | fmShareDenyWrite);
        text.resize(size_t(file.Size()));
        text.resize(size_t(file.Read(text.data(), Integer(text.size()))));
    }
    if (text.empty()) return "";
    TsqILParser nested(FScript);
    nested.UnitName = fileName;
    nested.ApplyLanguage(FLanguage);
    nested.UsedUnits = UsedUnits;
    if (!nested.BuildProgramTree(text)) {
        FErrorMessage = FScript->LastErrorText;
        FErrorPos = FScript->LastErrorPos;
        if (FScript->LastErrorUnit.empty()) FScript->LastErrorUnit = fileName;
        return "";
    }
    UsedUnits = nested.UsedUnits;
    String tree = nested.ProgramTree()->SaveToString();
    return tree.substr(tree.find("?>") + 2);
}

// Building: expressions and designators

namespace {

String Quoted(const String& name) { return "'" + name + "'"; }

String NameOf(const TsqXMLItem* element) { return AnsiLowerCase(element->Name); }

}  // namespace

void TsqILParser::SetErrorPos(const TsqXMLItem* element) { ErrorPos = element->Prop("pos"); }

TsqCustomVariable* TsqILParser::FindVariable(TsqScript* script, const String& name) {
    if (TsqCustomVariable* item = script->Find(name)) return item;
    if (FNeedDeclaration) throw Exception(SIdUndeclared + Quoted(name));
    auto* variable = new TsqVariable(name, "", sqVariant);
    script->AddNamedItem(name, variable);
    return variable;
}

void TsqILParser::CheckTypes(TsqCustomVariable* target, TsqCustomVariable* expression) {
    if (!CanAssign(target, expression, FScript))
        throw Exception(SIncompatibleTypes + ": " + Quoted(target->GetTypeName()) + ", " +
                        Quoted(expression->GetTypeName()));
}

String TsqILParser::SourceTextOf(const TsqXMLItem* element) const {
    TsqPoint from = SourcePosToPoint(element->Prop("pos"));
    TsqPoint to = SourcePosToPoint(element->Prop("pos1"));
    Integer first = FLexer->LineColumnToPosition(from.X, from.Y);
    Integer last = FLexer->LineColumnToPosition(to.X, to.Y);
    if (first < 1 || last < first || last > FLexer->Size() + 1) return "";
    return FLexer->Text().substr(size_t(first - 1), size_t(last - first));
}

void TsqILParser::AddExpressionParts(TsqXMLItem* element, TsqExpression* expression, TsqScript* script) {
    for (Integer i = 0; i < element->Count(); ++i) {
        TsqXMLItem* child = element->Items(i);
        SetErrorPos(child);
        expression->SourcePos = ErrorPos;
        String name = NameOf(child);
        if (name == "op") {
            String op = AnsiLowerCase(child->Prop("text"));
            // A partly matched comparison can leave a dangling operator at the end.
            if (op != ")" && i == element->Count() - 1) continue;
            expression->AddOperator(op);
        } else if (name == "number" || name == "string") {
            expression->AddConstant(LiteralToVariant(child->Prop("text")));
        } else if (name == "dsgn") {
            expression->AddDesignator(MakeDesignator(child, script, dmOrdinary));
        } else if (name == "set") {
            expression->AddSet(MakeSet(child, script));
        } else if (name == "new" && child->Count() > 0) {
            expression->AddDesignator(MakeDesignator(child->Items(0), script, dmConstructor));
        } else if (name == "expr") {
            AddExpressionParts(child, expression, script);
        }
    }
}

TsqExpression* TsqILParser::MakeExpression(TsqXMLItem* element, TsqScript* script) {
    auto expression = std::make_unique<TsqExpression>(FScript);
    AddExpressionParts(element, expression.get(), script);
    expression->SourceText = SourceTextOf(element);
    String failedAt = expression->Finish();
    String missingAt = expression->MissingOperandPos();
    if (!missingAt.empty()) {
        ErrorPos = missingAt;
        throw Exception(SExpressionExpected);
    }
    if (!failedAt.empty()) {
        ErrorPos = failedAt;
        throw Exception(SIncompatibleTypes);
    }
    return expression.release();
}

// A macro function takes its argument as written, so the names in it are not looked up and its type is
// not checked: they may be names only the macro's host knows (a field, an aggregate's band). The argument
// is an untyped placeholder that carries the text.
TsqExpression* TsqILParser::MakeMacroArgument(TsqXMLItem* element) {
    auto expression = std::make_unique<TsqExpression>(FScript);
    expression->SourceText = SourceTextOf(element);
    expression->Finish();
    expression->TypeCode = sqVariant;
    expression->TypeName = "Variant";
    return expression.release();
}

TsqSetExpression* TsqILParser::MakeSet(TsqXMLItem* element, TsqScript* script) {
    auto set = std::make_unique<TsqSetExpression>();
    for (Integer i = 0; i < element->Count(); ++i) {
        String name = NameOf(element->Items(i));
        if (name == "expr")
            set->Add(MakeExpression(element->Items(i), script));
        else if (name == "range")
            set->Add(nullptr);
    }
    return set.release();
}

// Resolves a designator's first name through the open with statements; true when the designator is
// complete (late-bound over a variant with-target).
bool TsqILParser::ResolveWith(TsqXMLItem* element, TsqScript* script, TsqDesignator* designator, const String& name) {
    TsqDesignatorItem* item = designator->GetDesignatorItem(0);
    for (auto entry = FWithList.rbegin(); entry != FWithList.rend(); ++entry) {
        if (!script->FindOwn(entry->first)) continue;  // belongs to another procedure
        TsqCustomVariable* withVariable = entry->second->WithVariable;
        if (withVariable->TypeCode != sqVariant) {
            TsqCustomVariable* member = FindClassOrFail(withVariable->TypeName)->FindMemberInHierarchy(name);
            if (!member) continue;
            item->Target = withVariable;
            TsqDesignatorItem* memberItem = designator->AddItem();
            memberItem->SourcePos = item->SourcePos;
            memberItem->Target = member;
            return false;
        }
        if (script->Find(name)) return false;
        item->Target = withVariable;
        designator->Classify();
        designator->PendingTree = new TsqXMLItem;
        designator->PendingTree->CopyFrom(element);
        auto* hidden = new TsqXMLItem;
        hidden->Name = "node";
        hidden->SetProp("text", entry->first);
        hidden->SetProp("pos", item->SourcePos);
        designator->PendingTree->InsertItem(0, hidden);
        return true;
    }
    return false;
}

TsqClassVariable* TsqILParser::FindClassOrFail(const String& name) {
    TsqClassVariable* classVariable = FScript->FindClassVariable(name);
    if (!classVariable) throw Exception(SUnknownType + Quoted(name));
    return classVariable;
}

// Keeps the tree of a designator whose names cannot be typed now; it is built when it first runs.
TsqDesignator* TsqILParser::LateBound(TsqDesignator* designator,
                                      TsqXMLItem* element,
                                      bool cutToFirst,
                                      const String& name) {
    if (ResolvingAtRunTime) {
        delete designator;
        throw Exception(SIdUndeclared + Quoted(name));
    }
    while (cutToFirst && designator->GetCount() > 1) {
        TObject* part = designator->GetItem(designator->GetCount() - 1);
        designator->Remove(part);
        delete part;
    }
    designator->Classify();
    if (cutToFirst) designator->TypeCode = sqVariant;
    designator->PendingTree = new TsqXMLItem;
    designator->PendingTree->CopyFrom(element);
    return designator;
}

void TsqILParser::AddConstructor(TsqDesignator* designator, const String& className) {
    TsqDesignatorItem* first = designator->GetDesignatorItem(0);
    auto* classVariable = dynamic_cast<TsqClassVariable*>(first->Target);
    if (!classVariable) throw Exception(SClassRequired);
    TsqDesignatorItem* create = designator->AddItem();
    create->SourcePos = first->SourcePos;
    create->Target = classVariable->FindMemberInHierarchy("Create");
    if (!create->Target) throw Exception(SIdUndeclared + Quoted("Create"));
}

void TsqILParser::AddDestructor(TsqDesignator* designator) {
    TsqDesignatorItem* last = designator->GetDesignatorItem(designator->GetCount() - 1);
    if (last->Target->TypeCode != sqClass && last->Target->TypeCode != sqVariant) throw Exception(SClassRequired);
    TsqDesignatorItem* free = designator->AddItem();
    free->SourcePos = last->SourcePos;
    free->Target = FindClassOrFail("TObject")->FindMember("Free");
    if (!free->Target) throw Exception(SIdUndeclared + Quoted("Free"));
}

// Resolves a member of a class-typed part; false when the designator must be late-bound instead.
bool TsqILParser::ResolveMember(TsqDesignator* designator,
                                TsqDesignatorItem* item,
                                TsqCustomVariable* owner,
                                const String& typeName,
                                const String& name,
                                TsqScript* script) {
    TsqClassVariable* classVariable = FindClassOrFail(typeName);
    if (name == "[") {
        item->IndexTaken = true;
        item->Target = classVariable->DefaultProperty;
        if (!item->Target) throw Exception(FormatMessage(SClassError, typeName));
        return true;
    }
    item->Target = classVariable->FindMemberInHierarchy(name);
    if (item->Target) return true;
    const Variant& value = owner->Value;
    if (VarIsNull(value) || (!VarIsArray(value) && !VarIsEmpty(value) && value == Variant(Integer(0)))) return false;
    if (auto* component = dynamic_cast<TComponent*>(VariantToObject(value))) {
        if (TComponent* owned = component->FindComponent(name)) {
            auto* reference = new TsqCustomVariable("", owned->ClassName(), sqClass);
            reference->Value = ObjectToVariant(owned);
            script->AddNamedItem("", reference);
            item->Target = reference;
            return true;
        }
    }
    throw Exception(SIdUndeclared + Quoted(name));
}

// A member of an automation object: called by name when it runs. Indexes in brackets are further
// arguments of the member they follow (obj.Item[i]).
void TsqILParser::AddAutomationMember(TsqDesignator* designator,
                                      TsqDesignatorItem* previous,
                                      const String& name,
                                      TsqScript* script) {
    if (name == "[" && previous->Target->Is<TsqOLEHelper>()) return;
    if (name == "[") throw Exception(SArrayRequired);
    auto* member = new TsqOLEHelper(name);
    script->AddNamedItem("", member);
    TsqDesignatorItem* item = designator->AddItem();
    item->SourcePos = ErrorPos;
    item->Target = member;
}

TsqDesignator* TsqILParser::MakeDesignator(TsqXMLItem* element, TsqScript* script, TsqDesignatorMode mode) {
    auto designator = std::make_unique<TsqDesignator>(script);
    for (Integer i = 0; i < element->Count(); ++i) {
        TsqXMLItem* child = element->Items(i);
        SetErrorPos(child);
        String name = NameOf(child);
        String text = child->Prop("text");
        if (name == "expr") {
            if (designator->GetCount() > 0) {
                TsqDesignatorItem* last = designator->GetDesignatorItem(designator->GetCount() - 1);
                const bool macro = last->Target && last->Target->MacroCall;
                last->Add(macro ? MakeMacroArgument(child) : MakeExpression(child, script));
            }
            continue;
        }
        if (name == "addr") {
            if (element->Count() != 2) throw Exception(SVarRequired);
            TsqXMLItem* target = element->Items(1);
            TsqDesignatorItem* item = designator->AddItem();
            item->SourcePos = target->Prop("pos");
            // The address of a procedure is its name, which is what event properties take.
            auto* address = new TsqStringVariable("", "", sqString);
            address->SetValue(target->Prop("text"));
            script->AddNamedItem("", address);
            item->Target = address;
            break;
        }
        if (name != "node") continue;
        if (designator->GetCount() == 0) {
            TsqDesignatorItem* item = designator->AddItem();
            item->SourcePos = ErrorPos;
            if (ResolveWith(element, script, designator.get(), text)) return designator.release();
            if (!item->Target) item->Target = FindVariable(script, text);
            if (mode == dmConstructor) AddConstructor(designator.get(), text);
            continue;
        }
        TsqDesignatorItem* previous = designator->GetDesignatorItem(designator->GetCount() - 1);
        TsqCustomVariable* owner = previous->Target;
        Byte code = owner->TypeCode;
        auto* indexed = dynamic_cast<TsqMethodHelper*>(owner);
        if (indexed && indexed->IsIndexProperty && !previous->IndexTaken) {
            previous->IndexTaken = true;
            ErrorPos = previous->SourcePos;
            if (text != "[") throw Exception(SIndexRequired);
            continue;
        }
        if (owner->Is<TsqOLEHelper>() || (code == sqVariant && VarType(owner->Value) == varDispatch)) {
            AddAutomationMember(designator.get(), previous, text, script);
            continue;
        }
        String typeName = owner->TypeName;
        if (code == sqVariant) {
            const Variant& value = owner->Value;
            if (VarIsArray(value)) {
                if (text != "[") throw Exception(SIndexRequired);
                TsqDesignatorItem* item = designator->AddItem();
                item->SourcePos = ErrorPos;
                item->Target = FindVariable(script, "__ArrayHelper");
                continue;
            }
            TObject* object = VariantToObject(value);
            if (object) {
                typeName = object->ClassName();
                code = sqClass;
            } else if (VarType(value) == varString || VarType(value) == varOleStr) {
                code = sqString;
            } else {
                // Not typed at compile time: resolved from the tree when it first runs.
                return LateBound(designator.release(), element, false, text);
            }
        }
        TsqDesignatorItem* item = designator->AddItem();
        item->SourcePos = ErrorPos;
        if (code == sqString) {
            if (text != "[") throw Exception(SStringError);
            item->Target = FindVariable(script, "__StringHelper");
        } else if (code == sqClass) {
            if (!ResolveMember(designator.get(), item, owner, typeName, text, script))
                return LateBound(designator.release(), element, true, text);
        } else if (code == sqArray && owner->LinkedItem) {
            item->Target = owner->LinkedItem;
        } else {
            throw Exception(SArrayRequired);
        }
    }
    if (designator->GetCount() == 0) throw Exception(SVarRequired);
    for (Integer i = 0; i < designator->GetCount(); ++i) {
        TsqDesignatorItem* item = designator->GetDesignatorItem(i);
        if (auto* member = dynamic_cast<TsqOLEHelper*>(item->Target)) member->SetArgumentCount(item->GetCount());
    }
    if (mode == dmDestructor) AddDestructor(designator.get());
    designator->Classify();
    TsqDesignator* result = Specialise(designator.release());
    try {
        CheckArguments(result);
    } catch (...) {
        delete result;
        throw;
    }
    return result;
}

TsqDesignator* TsqILParser::Specialise(TsqDesignator* designator) {
    TsqDesignator* special = nullptr;
    switch (designator->Kind) {
        case dkVariable:
            special = new TsqVariableDesignator(designator->OwnScript);
            break;
        case dkStringChar:
            special = new TsqStringDesignator(designator->OwnScript);
            break;
        case dkArrayElement:
            special = new TsqArrayDesignator(designator->OwnScript);
            break;
        default:
            return designator;
    }
    special->TakeOver(designator);
    delete designator;
    return special;
}

void TsqILParser::CheckArguments(TsqDesignator* designator) {
    for (Integer i = 0; i < designator->GetCount(); ++i) {
        TsqDesignatorItem* item = designator->GetDesignatorItem(i);
        TsqCustomVariable* target = item->Target;
        if (target->Is<TsqDesignator>()) continue;
        ErrorPos = item->SourcePos;
        Integer given = item->GetCount();
        if (given < target->GetRequiredParamCount()) throw Exception(SNotEnoughParams);
        if (given > target->GetCount()) throw Exception(STooManyParams);
        for (Integer j = given; j < target->GetCount(); ++j) {
            auto* filled = new TsqExpression(FScript);
            item->Add(filled);
            filled->AddConstant(target->GetParam(j)->DefaultValue);
            filled->Finish();
        }
        for (Integer j = 0; j < item->GetCount(); ++j) {
            ErrorPos = item->Argument(j)->SourcePos.empty() ? ErrorPos : item->Argument(j)->SourcePos;
            CheckTypes(target->GetParam(j), item->Argument(j));
        }
    }
}

// Building: statements

TsqStatement* TsqILParser::Append(TsqStatement* list, TsqStatement* statement, TsqXMLItem* element) {
    list->Add(statement);
    FScript->RecordStatementLine(UnitName, element->Prop("pos"));
    return statement;
}

void TsqILParser::BuildStatements(TsqXMLItem* element, TsqScript* script, TsqStatement* list) {
    for (Integer i = 0; i < element->Count(); ++i)
        BuildStatement(element->Items(i), script, list);
}

void TsqILParser::BuildStatement(TsqXMLItem* element, TsqScript* script, TsqStatement* list) {
    String name = NameOf(element);
    String pos = element->Prop("pos");
    if (name == "assignstmt")
        BuildAssignment(element, script, list);
    else if (name == "callstmt")
        BuildCall(element, script, list);
    else if (name == "ifstmt")
        BuildIf(element, script, list);
    else if (name == "casestmt")
        BuildCase(element, script, list);
    else if (name == "forstmt")
        BuildFor(element, script, list);
    else if (name == "vbforstmt")
        BuildVbFor(element, script, list);
    else if (name == "cppforstmt")
        BuildCppFor(element, script, list);
    else if (name == "return")
        BuildReturn(element, script, list);
    else if (name == "delete")
        BuildDelete(element, script, list);
    else if (name == "whilestmt")
        BuildWhile(element, script, list);
    else if (name == "repeatstmt")
        BuildRepeat(element, script, list);
    else if (name == "trystmt")
        BuildTry(element, script, list);
    else if (name == "with")
        BuildWith(element, script, list);
    else if (name == "break")
        Append(list, new TsqBreakStmt(script, pos, UnitName), element);
    else if (name == "continue")
        Append(list, new TsqContinueStmt(script, pos, UnitName), element);
    else if (name == "exit")
        Append(list, new TsqExitStmt(script, pos, UnitName), element);
    else if (name == "compoundstmt")
        BuildStatements(element, script, list);
    else if (name == "var")
        BuildVar(element, script, list);
    else if (name == "const")
        BuildConst(element, script);
    else if (name == "uses")
        BuildUses(element, script);
    else if (name == "procedure" && element->Count() > 0)
        BuildProcedure(element, script, element->Items(0)->Prop("text"));
    else if (name == "function")
        BuildProcedure(element, script, element->FindItem("name")->Prop("text"));
}

void TsqILParser::BuildAssignment(TsqXMLItem* element, TsqScript* script, TsqStatement* list) {
    if (element->Count() < 2) return;
    std::unique_ptr<TsqDesignator> target(MakeDesignator(element->Items(0), script, dmOrdinary));
    String op = " ";
    TsqXMLItem* source = element->Items(1);
    if (NameOf(source) == "modificator" && element->Count() > 2) {
        op = source->Prop("text");
        source = element->Items(2);
    }
    std::unique_ptr<TsqExpression> expression(MakeExpression(source, script));
    if (target->ReadOnly) throw Exception(SLeftCantAssigned);
    CheckTypes(target.get(), expression.get());
    if (op == " ") op = expression->ExtractCompoundOperator(target.get());
    String pos = element->Prop("pos");
    TsqAssignmentStmt* statement;
    switch (op.empty() ? ' ' : op[0]) {
        case '+':
            statement = new TsqAssignPlusStmt(script, pos, UnitName);
            break;
        case '-':
            statement = new TsqAssignMinusStmt(script, pos, UnitName);
            break;
        case '*':
            statement = new TsqAssignMulStmt(script, pos, UnitName);
            break;
        case '/':
            statement = new TsqAssignDivStmt(script, pos, UnitName);
            break;
        default:
            statement = new TsqAssignmentStmt(script, pos, UnitName);
    }
    statement->Target = target.release();
    statement->Source = expression.release();
    statement->ResolveOperands();
    Append(list, statement, element);
}

void TsqILParser::BuildCall(TsqXMLItem* element, TsqScript* script, TsqStatement* list) {
    if (element->Count() < 1) return;
    std::unique_ptr<TsqDesignator> callee(MakeDesignator(element->Items(0), script, dmOrdinary));
    String modifier = element->Count() > 1 ? element->Items(1)->Prop("text") : String();
    if (!modifier.empty() && callee->ReadOnly) throw Exception(SLeftCantAssigned);
    auto* statement = new TsqCallStmt(script, element->Prop("pos"), UnitName);
    statement->Callee = callee.release();
    statement->Modifier = modifier;
    Append(list, statement, element);
}

void TsqILParser::BuildIf(TsqXMLItem* element, TsqScript* script, TsqStatement* list) {
    if (element->Count() < 1) return;
    std::unique_ptr<TsqExpression> condition(MakeExpression(element->Items(0), script));
    auto* statement = new TsqIfStmt(script, element->Prop("pos"), UnitName);
    statement->Condition = condition.release();
    Append(list, statement, element);
    for (Integer i = 1; i < element->Count(); ++i) {
        String name = NameOf(element->Items(i));
        if (name == "thenstmt")
            BuildStatements(element->Items(i), script, statement);
        else if (name == "elsestmt")
            BuildStatements(element->Items(i), script, statement->ElseBranch);
    }
}

void TsqILParser::BuildCase(TsqXMLItem* element, TsqScript* script, TsqStatement* list) {
    if (element->Count() < 1) return;
    std::unique_ptr<TsqExpression> selector(MakeExpression(element->Items(0), script));
    auto* statement = new TsqCaseStmt(script, element->Prop("pos"), UnitName);
    statement->Selector = selector.release();
    Append(list, statement, element);
    Integer last = element->Count() - 1;
    for (Integer i = 1; i <= last; ++i) {
        TsqXMLItem* child = element->Items(i);
        if (NameOf(child) != "caseselector") {
            if (i == last) BuildStatement(child, script, statement->ElseBranch);
            continue;
        }
        if (child->Count() != 2) continue;  // a selector whose statement is empty
        std::unique_ptr<TsqSetExpression> values(MakeSet(child->Items(0), script));
        auto* branch = new TsqCaseSelector(script, child->Prop("pos"), UnitName);
        branch->Values = values.release();
        statement->Add(branch);
        BuildStatement(child->Items(1), script, branch);
    }
}

TsqCustomVariable* TsqILParser::LoopVariable(TsqXMLItem* element, TsqScript* script) {
    SetErrorPos(element);
    TsqCustomVariable* variable = FindVariable(script, element->Prop("text"));
    Byte code = variable->TypeCode;
    // The loop writes the counter straight into the variable, so a constant may not serve as one.
    if (!variable->Is<TsqVariable>() || variable->ReadOnly ||
        !(code == sqInteger || code == sqFloat || code == sqVariant))
        throw Exception(SForError);
    return variable;
}

void TsqILParser::BuildFor(TsqXMLItem* element, TsqScript* script, TsqStatement* list) {
    if (element->Count() < 3) return;
    TsqCustomVariable* variable = LoopVariable(element->Items(0), script);
    std::unique_ptr<TsqExpression> first(MakeExpression(element->Items(1), script));
    CheckTypes(variable, first.get());
    bool downward = NameOf(element->Items(2)) == "downto";
    Integer lastIndex = downward ? 3 : 2;
    if (lastIndex >= element->Count()) return;
    std::unique_ptr<TsqExpression> last(MakeExpression(element->Items(lastIndex), script));
    CheckTypes(variable, last.get());
    auto* statement = new TsqForStmt(script, element->Prop("pos"), UnitName);
    statement->LoopVariable = variable;
    statement->FirstValue = first.release();
    statement->LastValue = last.release();
    statement->Downward = downward;
    Append(list, statement, element);
    if (lastIndex + 1 < element->Count()) BuildStatement(element->Items(lastIndex + 1), script, statement);
}

void TsqILParser::BuildVbFor(TsqXMLItem* element, TsqScript* script, TsqStatement* list) {
    if (element->Count() < 3) return;
    TsqCustomVariable* variable = LoopVariable(element->Items(0), script);
    std::unique_ptr<TsqExpression> first(MakeExpression(element->Items(1), script));
    CheckTypes(variable, first.get());
    std::unique_ptr<TsqExpression> last(MakeExpression(element->Items(2), script));
    CheckTypes(variable, last.get());
    std::unique_ptr<TsqExpression> step;
    Integer bodyAt = 3;
    if (bodyAt < element->Count() && NameOf(element->Items(bodyAt)) == "expr") {
        step.reset(MakeExpression(element->Items(bodyAt++), script));
        CheckTypes(variable, step.get());
    }
    auto* statement = new TsqVbForStmt(script, element->Prop("pos"), UnitName);
    statement->LoopVariable = variable;
    statement->FirstValue = first.release();
    statement->LastValue = last.release();
    statement->StepValue = step.release();
    Append(list, statement, element);
    if (bodyAt < element->Count()) BuildStatement(element->Items(bodyAt), script, statement);
}

void TsqILParser::BuildCppFor(TsqXMLItem* element, TsqScript* script, TsqStatement* list) {
    if (element->Count() < 3) return;
    std::unique_ptr<TsqExpression> condition(MakeExpression(element->Items(1), script));
    auto* statement = new TsqCppForStmt(script, element->Prop("pos"), UnitName);
    statement->Condition = condition.release();
    Append(list, statement, element);
    BuildStatement(element->Items(0), script, statement->InitStmts);
    BuildStatement(element->Items(2), script, statement->StepStmts);
    if (element->Count() > 3) BuildStatement(element->Items(3), script, statement);
}

// A return with a value assigns it to Result; either way the routine is left.
void TsqILParser::BuildReturn(TsqXMLItem* element, TsqScript* script, TsqStatement* list) {
    if (element->Count() == 1) {
        String pos = element->Items(0)->Prop("pos");
        auto* target = new TsqXMLItem;
        target->Name = "dsgn";
        target->SetProp("pos", pos);
        TsqXMLItem* result = target->Add();
        result->Name = "node";
        result->SetProp("text", "Result");
        result->SetProp("pos", pos);
        element->InsertItem(0, target);
        BuildAssignment(element, script, list);
    }
    Append(list, new TsqExitStmt(script, element->Prop("pos"), UnitName), element);
}

void TsqILParser::BuildDelete(TsqXMLItem* element, TsqScript* script, TsqStatement* list) {
    if (element->Count() < 1) return;
    std::unique_ptr<TsqDesignator> callee(MakeDesignator(element->Items(0), script, dmDestructor));
    auto* statement = new TsqCallStmt(script, element->Prop("pos"), UnitName);
    statement->Callee = callee.release();
    Append(list, statement, element);
}

void TsqILParser::BuildWhile(TsqXMLItem* element, TsqScript* script, TsqStatement* list) {
    if (element->Count() < 1) return;
    std::unique_ptr<TsqExpression> condition(MakeExpression(element->Items(0), script));
    auto* statement = new TsqWhileStmt(script, element->Prop("pos"), UnitName);
    statement->Condition = condition.release();
    Append(list, statement, element);
    if (element->Count() > 1) BuildStatement(element->Items(1), script, statement);
}

void TsqILParser::BuildRepeat(TsqXMLItem* element, TsqScript* script, TsqStatement* list) {
    Integer conditionAt = element->Count() - 1;
    bool negate = conditionAt >= 0 && NameOf(element->Items(conditionAt)) == "inverse";
    if (negate) --conditionAt;
    if (conditionAt < 0) return;
    std::unique_ptr<TsqExpression> condition(MakeExpression(element->Items(conditionAt), script));
    auto* statement = new TsqRepeatStmt(script, element->Prop("pos"), UnitName);
    statement->Condition = condition.release();
    statement->Negate = negate;
    Append(list, statement, element);
    for (Integer i = 0; i < conditionAt; ++i)
        BuildStatement(element->Items(i), script, statement);
}

void TsqILParser::BuildTry(TsqXMLItem* element, TsqScript* script, TsqStatement* list) {
    auto* statement = new TsqTryStmt(script, element->Prop("pos"), UnitName);
    Append(list, statement, element);
    for (Integer i = 0; i < element->Count(); ++i) {
        TsqXMLItem* child = element->Items(i);
        String name = NameOf(child);
        if (name == "exceptstmt") statement->IsExcept = true;
        if (name == "exceptstmt" || name == "finallystmt")
            BuildStatements(child, script, statement->HandlerStmts);
        else
            BuildStatement(child, script, statement);
    }
}

void TsqILParser::BuildWith(TsqXMLItem* element, TsqScript* script, TsqStatement* list) {
    size_t opened = 0;
    for (Integer i = 0; i + 1 < element->Count(); ++i) {
        std::unique_ptr<TsqDesignator> source(MakeDesignator(element->Items(i), script, dmOrdinary));
        if (source->TypeCode != sqClass && source->TypeCode != sqVariant) throw Exception(SClassRequired);
        String hidden;
        for (Integer n = 0;; ++n) {
            hidden = std::to_string(n);
            bool taken = script->FindOwn(hidden) != nullptr;
            for (auto& entry : FWithList)
                taken = taken || AnsiSameText(entry.first, hidden);
            if (!taken) break;
        }
        auto* variable = new TsqVariable(hidden, source->TypeName, source->TypeCode);
        script->AddNamedItem(hidden, variable);
        auto* statement = new TsqWithStmt(script, element->Prop("pos"), UnitName);
        statement->WithVariable = variable;
        statement->WithSource = source.release();
        list->Add(statement);
        FWithList.emplace_back(hidden, statement);
        ++opened;
    }
    TScopeExit close([&] { FWithList.resize(FWithList.size() - opened); });
    if (element->Count() > 0) BuildStatement(element->Items(element->Count() - 1), script, list);
}

// Building: blocks and declarations

void TsqILParser::BuildScript() {
    FWithList.clear();
    FScript->LastErrorUnit.clear();
    UnitName.clear();
    try {
        BuildBlock(FProgramTree->Root(), FScript);
        FScript->LastErrorPos.clear();
    } catch (const Exception& error) {
        FScript->LastErrorText = error.Message();
        FScript->LastErrorPos = ErrorPos;
        FScript->LastErrorUnit = UnitName;
    }
}

void TsqILParser::DeclareProcedures(TsqXMLItem* element, TsqScript* script) {
    for (Integer i = 0; i < element->Count(); ++i) {
        TsqXMLItem* child = element->Items(i);
        String name = NameOf(child);
        if (name == "compoundstmt")
            DeclareProcedures(child, script);
        else if (name == "procedure" || name == "function")
            DeclareProcedure(child, script, name == "function");
    }
}

void TsqILParser::BuildBlock(TsqXMLItem* element, TsqScript* script) {
    TsqXMLItem* outerRoot = FProgramRoot;
    FProgramRoot = element;
    TScopeExit restore([&] { FProgramRoot = outerRoot; });
    DeclareProcedures(element, script);
    for (Integer i = 0; i < element->Count(); ++i)
        BuildStatement(element->Items(i), script, script->ProgramStmt);
}

void TsqILParser::CheckRedeclared(TsqScript* script, const String& name) {
    if (script->FindOwn(name)) throw Exception(SIdRedeclared + Quoted(name));
}

Byte TsqILParser::ResolveType(const String& typeName) {
    String name = typeName;
    for (TsqXMLItem* scope : {FProgramRoot, FProgramTree->Root(), FGrammar->Root()}) {
        Integer types = scope ? scope->Find("types") : -1;
        Integer alias = types >= 0 ? scope->Items(types)->Find(name) : -1;
        if (alias >= 0) {
            name = scope->Items(types)->Items(alias)->Prop("type");
            break;
        }
    }
    Byte code = GetVariableType(name, FScript);
    if (code == sqClass && !FScript->FindClassVariable(name)) throw Exception(SUnknownType + Quoted(typeName));
    return code;
}

void TsqILParser::MakeArray(TsqXMLItem* element,
                            TsqScript* script,
                            TsqCustomVariable* elementType,
                            Variant& value,
                            TsqCustomVariable*& helper) {
    std::vector<std::pair<Integer, Integer>> bounds;
    for (Integer i = 0; i < element->Count(); ++i) {
        TsqXMLItem* dim = element->Items(i);
        if (NameOf(dim) != "dim" || dim->Count() == 0) continue;
        std::vector<Integer> ends;
        for (Integer j = 0; j < dim->Count() && j < 2; ++j) {
            std::unique_ptr<TsqExpression> end(MakeExpression(dim->Items(j), script));
            ends.push_back(end->GetValue().AsInteger());
        }
        bounds.emplace_back(ends.size() == 2 ? ends[0] : 0, ends.size() == 2 ? ends[1] : ends[0] - 1);
    }
    if (bounds.empty()) bounds.emplace_back(0, 0);
    std::vector<Integer> flat;
    for (auto [low, high] : bounds)
        flat.insert(flat.end(), {low, high});
    value = CreateScriptArray(flat, varVariant);
    helper = new TsqArrayHelper("", elementType->TypeName, elementType->TypeCode, Integer(bounds.size()));
    script->AddNamedItem("", helper);
}

TsqCustomVariable* TsqILParser::MakeVariable(TsqXMLItem* element,
                                             TsqScript* script,
                                             bool byReference,
                                             bool isParameter,
                                             TsqStatement* list,
                                             const String& name) {
    String sourcePos = ErrorPos;
    String typeName = "Variant";
    bool typeFirst = false;
    Integer typeAt = element->Find("type");
    if (typeAt >= 0) {
        typeName = element->Items(typeAt)->Prop("text");
        SetErrorPos(element->Items(typeAt));
        typeFirst = typeAt == 0;
    }
    Byte code = ResolveType(typeName);
    Variant value = code > sqClass                       ? Null
                    : code == sqBoolean                  ? Variant(false)
                    : code == sqChar || code == sqString ? Variant(String())
                                                         : Variant(Integer(0));
    TsqCustomVariable* arrayHelper = nullptr;
    TsqXMLItem* init = nullptr;
    TsqCustomVariable elementType("", typeName, code);
    Integer own = 0;
    while (own < element->Count() && !AnsiSameText(element->Items(own)->Prop("text"), name))
        ++own;
    for (Integer i = own + 1; i < element->Count(); ++i) {
        TsqXMLItem* child = element->Items(i);
        String childName = NameOf(child);
        if (typeFirst && childName == "ident") break;
        if (childName == "array") {
            MakeArray(child, script, &elementType, value, arrayHelper);
            code = sqArray;
        } else if (childName == "init" && child->Count() > 0) {
            init = child;
            if (!list) {
                std::unique_ptr<TsqExpression> expression(MakeExpression(child->Items(0), script));
                value = expression->GetValue();
                TsqCustomVariable declared("", typeName, code);
                CheckTypes(&declared, expression.get());
            }
        }
    }
    TsqCustomVariable* item;
    if (isParameter)
        item = new TsqParamItem(name, code, typeName, init != nullptr, byReference);
    else if (code == sqChar || code == sqString)
        item = new TsqStringVariable(name, typeName, code);
    else
        item = new TsqVariable(name, typeName, code);
    try {
        item->SetValue(value);
        item->LinkedItem = arrayHelper;
        item->SourcePos = sourcePos;
        item->SourceUnitName = UnitName;
        if (init && list) {
            std::unique_ptr<TsqExpression> expression(MakeExpression(init->Items(0), script));
            CheckTypes(item, expression.get());
            auto* target = new TsqVariableDesignator(script);
            target->LinkedItem = item;
            auto* statement = new TsqAssignmentStmt(script, element->Prop("pos"), UnitName);
            statement->Target = target;
            statement->Source = expression.release();
            statement->ResolveOperands();
            list->Add(statement);
        }
    } catch (...) {
        delete item;
        throw;
    }
    return item;
}

void TsqILParser::BuildVar(TsqXMLItem* element, TsqScript* script, TsqStatement* list) {
    for (Integer i = 0; i < element->Count(); ++i) {
        TsqXMLItem* child = element->Items(i);
        if (NameOf(child) != "ident") continue;
        SetErrorPos(child);
        String name = child->Prop("text");
        CheckRedeclared(script, name);
        script->AddNamedItem(name, MakeVariable(element, script, false, false, list, name));
    }
}

void TsqILParser::BuildConst(TsqXMLItem* element, TsqScript* script) {
    if (element->Count() < 2) return;
    SetErrorPos(element->Items(0));
    String name = element->Items(0)->Prop("text");
    CheckRedeclared(script, name);
    std::unique_ptr<TsqExpression> expression(MakeExpression(element->Items(1), script));
    auto* constant = new TsqVariable(name, expression->TypeName, expression->TypeCode);
    script->AddNamedItem(name, constant);
    constant->SetValue(expression->GetValue());
    constant->ReadOnly = true;
}

void TsqILParser::BuildUses(TsqXMLItem* element, TsqScript* script) {
    String outerUnit = UnitName;
    UnitName = element->Prop("unit");
    String tree;
    if (FScript->OnGetILUnit) FScript->OnGetILUnit(FScript, UnitName, tree);
    if (!tree.empty()) {
        TsqXMLDocument document;
        document.LoadFromString(tree);
        BuildBlock(document.Root(), script);
    } else {
        for (Integer i = 0; i < element->Count(); ++i)
            BuildBlock(element->Items(i), script);
    }
    UnitName = outerUnit;
}

void TsqILParser::BuildProcedure(TsqXMLItem* element, TsqScript* script, const String& name) {
    auto* procedure = dynamic_cast<TsqProcVariable*>(FindVariable(script, name));
    if (procedure) BuildBlock(element, procedure->LocalScript);
}

void TsqILParser::DeclareProcedure(TsqXMLItem* element, TsqScript* script, bool isFunction) {
    String name, typeName;
    Byte code = isFunction ? sqVariant : sqInteger;
    for (Integer i = 0; i < element->Count(); ++i) {
        TsqXMLItem* child = element->Items(i);
        String childName = NameOf(child);
        bool first = i == 0 && !isFunction;
        if (!first && childName != "name" && childName != "type") continue;
        SetErrorPos(child);
        if (childName == "type" && isFunction) {
            typeName = child->Prop("text");
            code = ResolveType(typeName);
        } else if (name.empty()) {
            name = child->Prop("text");
            CheckRedeclared(script, name);
        }
    }
    bool returnsValue = isFunction && !AnsiSameText(typeName, "void");
    auto* procedure = new TsqProcVariable(name, code, typeName, script, returnsValue);
    procedure->SourcePos = element->Prop("pos");
    procedure->SourceUnitName = UnitName;
    script->AddNamedItem(name, procedure);
    for (Integer i = 0; i < element->Count(); ++i)
        if (NameOf(element->Items(i)) == "parameters") AddParameters(element->Items(i), procedure);
}

void TsqILParser::AddParameters(TsqXMLItem* element, TsqProcVariable* procedure) {
    bool byReference = false;
    for (Integer i = 0; i < element->Count(); ++i) {
        TsqXMLItem* group = element->Items(i);
        String name = NameOf(group);
        if (name == "varparams") byReference = true;
        if (name != "var") continue;
        bool ownMark = false;
        for (Integer j = 0; j < group->Count(); ++j) {
            TsqXMLItem* child = group->Items(j);
            String childName = NameOf(child);
            if (childName == "varparam") ownMark = true;
            if (childName != "ident") continue;
            SetErrorPos(child);
            String paramName = child->Prop("text");
            CheckRedeclared(procedure->LocalScript, paramName);
            auto* param = static_cast<TsqParamItem*>(
                MakeVariable(group, procedure->LocalScript, byReference || ownMark, true, nullptr, paramName));
            param->DefaultValue = param->Value;
            procedure->Add(param);
            procedure->LocalScript->AddNamedItem(paramName, param);
            ownMark = false;
        }
        byReference = false;
    }
}
