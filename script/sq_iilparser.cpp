// sq_iilparser.cpp - the language registry and the matching of grammar elements against the lexer,
// emitting the program tree as XML lines.
#include "script/sq_iilparser.h"

#include <fstream>
#include <iterator>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FilePath.h"
#include "script/sq_iinterpreter.h"
#include "script/sq_ipascal.h"
#include "script/sq_text.h"

HX_CLASS_IMPL(TsqILParser)

namespace {

struct TLanguage {
    String Name, Grammar;
};

// Created on first use, with the built-in languages registered in their fixed order.
std::vector<TLanguage>& Languages() {
    static std::vector<TLanguage> languages{{"PascalScript", PascalScriptGrammar()}};
    return languages;
}

// Rule nesting beyond this fails the match instead of exhausting the stack on hostile text.
const int kMaxDepth = 2000;

String Tag(const String& name, const String& attributes, bool empty) {
    return "<" + name + attributes + (empty ? "/>" : ">");
}

String Attr(const String& name, const String& value) { return " " + name + "=\"" + EncodeAttr(value) + "\""; }

}  // namespace

void AddLanguage(const String& name, const String& grammar) {
    for (TLanguage& language : Languages()) {
        if (sq::SameText(language.Name, name)) {
            language.Grammar = grammar;
            return;
        }
    }
    Languages().push_back({name, grammar});
}

String GetLanguageGrammar(const String& name) {
    for (const TLanguage& language : Languages())
        if (sq::SameText(language.Name, name)) return language.Grammar;
    throw Exception(FormatMessage(SLangNotFound, name));
}

std::vector<String> GetLanguageNames() {
    std::vector<String> names;
    for (const TLanguage& language : Languages()) names.push_back(language.Name);
    return names;
}

// One grammar element with its attributes read once.
struct TsqILParser::TElement {
    enum TKind { Char, Keyword, Ident, Number, StringLit, PgString, Eol, Sequence, Switch, OptionalSwitch, Loop,
                 OptionalLoop, Optional, Reference };
    TKind Kind = Reference;
    String Name;  // tag name in lower case: the rule referred to, for a reference
    String Text, Node, Add, AddText, Err;
    bool NoSkip = false;    // char: no blanks before it
    bool LoopSkip = false;  // loop: a failed last pass leaves no error
    bool Term = false;
    std::vector<TElement*> Children;
};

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
    for (Integer i = 0; i < keywords->Count(); ++i) FLexer->AddKeyword(keywords->Items(i)->Name);
    for (Integer i = 0; i < parser->Count(); ++i) {
        String tag = sq::LowerCase(parser->Items(i)->Name);
        String value = parser->Items(i)->Prop("text");
        if (tag == "identchars") FLexer->SetIdentChars(value);
        else if (tag == "commentline1") FLexer->CommentLine1 = value;
        else if (tag == "commentline2") FLexer->CommentLine2 = value;
        else if (tag == "stringquotes") FLexer->StringQuotes = value;
        else if (tag == "hexsequence") FLexer->HexSequence = value;
        else if (tag == "skipchar") FLexer->SkipChar = value;
        else if (tag == "commentblock1") FLexer->SetCommentBlock1(value);
        else if (tag == "commentblock2") FLexer->SetCommentBlock2(value);
        else if (tag == "declarevars") FNeedDeclaration = value != "0";
        else if (tag == "skipeol") FLexer->SkipEOL = value != "0";
        else if (tag == "casesensitive") FLexer->CaseSensitive = value == "1";
    }
    if (FScript->WideIdentChars)
        for (int c = 128; c < 256; ++c) FLexer->IdentChars.set(size_t(c));
    CompileGrammar();
}

void TsqILParser::CompileGrammar() {
    FElements.clear();
    FRules.clear();
    TsqXMLItem* root = FGrammar->Root();
    for (Integer i = 0; i < root->Count(); ++i) {
        String name = sq::LowerCase(root->Items(i)->Name);
        if (name != "parser" && name != "types" && !FRules.count(name))
            FRules[name] = CompileElement(root->Items(i));
    }
}

TsqILParser::TElement* TsqILParser::CompileElement(const TsqXMLItem* item) {
    static const std::map<String, TElement::TKind> kinds{
        {"char", TElement::Char},         {"keyword", TElement::Keyword},
        {"ident", TElement::Ident},       {"number", TElement::Number},
        {"string", TElement::StringLit},  {"pgstring", TElement::PgString},
        {"eol", TElement::Eol},           {"sequence", TElement::Sequence},
        {"switch", TElement::Switch},     {"optionalswitch", TElement::OptionalSwitch},
        {"loop", TElement::Loop},         {"optionalloop", TElement::OptionalLoop},
        {"optional", TElement::Optional}};
    FElements.push_back(std::make_unique<TElement>());
    TElement* element = FElements.back().get();
    element->Name = sq::LowerCase(item->Name);
    auto kind = kinds.find(element->Name);
    if (kind != kinds.end()) element->Kind = kind->second;
    element->Text = sq::LowerCase(item->Prop("text"));
    element->Node = sq::LowerCase(item->Prop("node"));
    element->Add = item->Prop("add");
    element->AddText = item->Prop("addtext");
    element->Err = item->Prop("err");
    element->NoSkip = item->Prop("skip") == "0";
    element->LoopSkip = item->Prop("skip") == "1";
    element->Term = item->Prop("term") == "1";
    for (Integer i = 0; i < item->Count(); ++i) element->Children.push_back(CompileElement(item->Items(i)));
    return element;
}

bool TsqILParser::BuildProgramTree(const String& text) {
    FLines.clear();
    FErrorMessage.clear();
    FErrorPos.clear();
    FLoopEnd = false;
    FLexer->SetText(text);
    FLexer->SetPosition(1);
    if (!text.empty() && text[0] == '#') {
        FLexer->SetPosition(2);
        if (sq::SameText(FLexer->ReadWord(), "language")) {
            size_t cr = text.find('\r', size_t(FLexer->Position() - 1));
            size_t from = size_t(FLexer->Position() - 1);
            ApplyLanguage(sq::Trim(text.substr(from, cr == String::npos ? String::npos : cr - from)));
            FLexer->SetPosition(cr == String::npos ? Integer(text.size()) + 1 : Integer(cr) + 3);
        } else {
            FLexer->SetPosition(1);
        }
    }
    auto program = FRules.find("program");
    if (program == FRules.end()) throw Exception(SInvalidLanguage);
    bool result = Match(program->second, true) && FErrorMessage.empty();
    if (result) {
        String xml = "<?xml version=\"1.0\"?><program>";
        for (const String& line : FLines) xml += line;
        xml += "</program>";
        FProgramTree->LoadFromString(xml);
        FProgramTree->Root()->Add()->CopyFrom(FGrammar->Root()->FindItem("types"));
    }
    FScript->LastErrorText = FErrorMessage;
    FScript->LastErrorPos = FErrorPos;
    return result;
}

bool TsqILParser::Match(const TElement* element, bool isRule) {
    if (FDepth >= kMaxDepth) return false;
    ++FDepth;
    Integer entryPos = FLexer->Position();
    size_t entryLine = FLines.size();
    bool matched = true;
    String token;
    switch (isRule ? TElement::Sequence : element->Kind) {
    case TElement::Switch:
    case TElement::OptionalSwitch:
        matched = MatchSwitch(element);
        --FDepth;
        return matched;
    case TElement::Loop:
    case TElement::OptionalLoop:
        matched = MatchLoop(element, entryPos);
        --FDepth;
        return matched;
    case TElement::Optional:
        if (!MatchChildren(element)) FLexer->SetPosition(entryPos);
        --FDepth;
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
    if (!matched) FLexer->SetPosition(entryPos);
    if (isRule && !element->Node.empty()) WrapNode(element->Node, matched, entryPos, entryLine);
    --FDepth;
    return matched;
}

bool TsqILParser::MatchTerminal(const TElement* element, String& token) {
    switch (element->Kind) {
    case TElement::Char:
        if (!element->NoSkip) FLexer->SkipBlanks();
        token = FLexer->ReadChar();
        break;
    case TElement::Keyword: token = FLexer->ReadWord(); break;
    case TElement::Ident: token = FLexer->ReadIdent(); break;
    case TElement::Number: token = FLexer->ReadNumber(); break;
    case TElement::StringLit: token = FLexer->ReadStringLiteral(); break;
    case TElement::PgString:
        token = FLexer->ReadBracketText();
        if (!token.empty()) EmitBracketCall(token);
        break;
    case TElement::Eol: return FLexer->ReadLineEnd();
    default: return false;
    }
    if (token.empty()) return false;
    return element->Text.empty() ||
           (FLexer->CaseSensitive ? token == element->Text : sq::SameText(token, element->Text));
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
        passMatched = MatchChildren(element);
        endOfPass = FLexer->Position();
        ++passes;
        if (!passMatched) break;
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
        for (const String& used : UsedUnits) known = known || sq::SameText(used, name);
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
        std::ifstream file(PathOf(fileName), std::ios::binary);
        if (!file) throw EFOpenError("Cannot open file \"" + fileName + "\"");
        text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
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

void TsqILParser::BuildScript() {}
