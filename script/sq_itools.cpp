// sq_itools.cpp - variables, parameters, procedures, array/string/method members, type compatibility and
// the declaration-text parser.
#include "script/sq_itools.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "platform/rtl/Exceptions.h"
#include "script/sq_iinterpreter.h"
#include "script/sq_iparser.h"
#include "script/sq_text.h"

HX_CLASS_IMPL(TsqItemList)
HX_CLASS_IMPL(TsqCustomVariable)
HX_CLASS_IMPL(TsqVariable)
HX_CLASS_IMPL(TsqTypeVariable)
HX_CLASS_IMPL(TsqStringVariable)
HX_CLASS_IMPL(TsqParamItem)
HX_CLASS_IMPL(TsqProcVariable)
HX_CLASS_IMPL(TsqCustomExpression)
HX_CLASS_IMPL(TsqCustomHelper)
HX_CLASS_IMPL(TsqArrayHelper)
HX_CLASS_IMPL(TsqStringHelper)
HX_CLASS_IMPL(TsqMethodHelper)

// TsqItemList

TsqItemList::~TsqItemList() { TsqItemList::Clear(); }

void TsqItemList::Clear() {
    std::vector<TObject*> items;
    items.swap(FItems);
    for (TObject* item : items) delete item;
}

void TsqItemList::Remove(TObject* item) {
    auto it = std::find(FItems.begin(), FItems.end(), item);
    if (it != FItems.end()) FItems.erase(it);
}

// TsqCustomVariable

TsqCustomVariable::TsqCustomVariable(const String& name, const String& typeName, Byte typeCode)
    : Name(name), TypeCode(typeCode), TypeName(typeName), UpperName(sq::UpperCase(name)) {}

void TsqCustomVariable::SetValue(const Variant& value) {
    if (!ReadOnly) Value = value;
}

Variant TsqCustomVariable::GetValue() { return Value; }

TsqParamItem* TsqCustomVariable::GetParam(Integer index) const { return static_cast<TsqParamItem*>(GetItem(index)); }

String TsqCustomVariable::GetTypeName() const {
    switch (TypeCode) {
    case sqInteger: return "Integer";
    case sqBoolean: return "Boolean";
    case sqFloat: return "Extended";
    case sqChar: return "Char";
    case sqString: return "String";
    case sqArray: return "Array";
    case sqClass:
    case sqEnum: return TypeName;
    default: return "Variant";
    }
}

Integer TsqCustomVariable::GetRequiredParamCount() const {
    Integer count = 0;
    for (Integer i = 0; i < GetCount(); ++i) count += GetParam(i)->HasDefault ? 0 : 1;
    return count;
}

void TsqStringVariable::SetValue(const Variant& value) {
    if (!ReadOnly) StrValue = value.AsString();
}

// TsqProcVariable

TsqProcVariable::TsqProcVariable(const String& name, Byte typeCode, const String& typeName, TsqScript* outerScript,
                                 bool returnsValue)
    : TsqCustomVariable(name, typeName, typeCode), ReturnsValue(returnsValue), LocalScript(new TsqScript) {
    ReadOnly = true;
    LocalScript->OuterScript = outerScript;
    if (returnsValue) {
        LinkedItem = new TsqVariable("Result", typeName, typeCode);
        LocalScript->AddNamedItem("Result", LinkedItem);
    }
}

TsqProcVariable::~TsqProcVariable() {
    for (Integer i = 0; i < GetCount(); ++i) LocalScript->DetachItem(GetItem(i));
    delete LocalScript;
}

Variant TsqProcVariable::GetValue() {
    bool wasActive = Active;
    Active = true;
    TsqScript* program = LocalScript;
    while (program && !program->RunsAsProgram) program = program->OuterScript;
    TsqScript* previousLocal = program ? program->ActiveLocalScript : nullptr;
    if (program) program->ActiveLocalScript = LocalScript;
    auto restore = [&] {
        LocalScript->ExitFlag = LocalScript->StopRequested = LocalScript->Running = false;
        if (program) program->ActiveLocalScript = previousLocal;
        Active = wasActive;
    };
    LocalScript->ExitFlag = LocalScript->StopRequested = false;
    LocalScript->Running = true;
    try {
        LocalScript->ProgramStmt->Execute();
    } catch (...) {
        restore();
        throw;
    }
    restore();
    return ReturnsValue ? LinkedItem->GetValue() : Variant::Null();
}

// TsqArrayHelper

TsqArrayHelper::TsqArrayHelper(const String& name, const String& typeName, Byte typeCode, Integer count)
    : TsqCustomHelper(name, typeName, typeCode) {
    Integer params = count == -1 ? 3 : count;
    for (Integer i = 0; i < params; ++i) Add(new TsqParamItem("", sqInteger, "Integer", count == -1 && i > 0, false));
}

std::vector<Integer> TsqArrayHelper::Indexes(Integer dims) const {
    std::vector<Integer> indexes;
    for (Integer i = 0; i < dims; ++i) indexes.push_back(GetParam(i)->GetValue().AsInteger());
    return indexes;
}

Variant TsqArrayHelper::GetValue() {
    const Variant& array = ParentItem->ValueRef();
    Integer dims = array.DimCount();
    if (dims < 1 || dims > 3 || dims > GetCount()) return Variant::Null();
    return array.Element(Indexes(dims));
}

void TsqArrayHelper::SetValue(const Variant& value) {
    Variant& array = ParentItem->ValueRef();
    Integer dims = array.DimCount();
    if (dims >= 1 && dims <= 3 && dims <= GetCount()) array.Element(Indexes(dims)) = value;
}

// TsqStringHelper

namespace {

// The 1-based index of a character inside a text; an index outside it is refused with a message.
size_t CharIndex(const String& text, Integer index) {
    if (index < 1 || size_t(index) > text.size())
        throw EVariantError("String index " + std::to_string(index) + " out of range");
    return size_t(index - 1);
}

}  // namespace

TsqStringHelper::TsqStringHelper() : TsqCustomHelper("__StringHelper", "", sqChar) {
    Add(new TsqParamItem("", sqInteger, "Integer", false, false));
}

Variant TsqStringHelper::GetValue() {
    String text = InstanceValue.AsString();
    return String(1, text[CharIndex(text, GetParam(0)->GetValue().AsInteger())]);
}

void TsqStringHelper::SetValue(const Variant& value) {
    String text = InstanceValue.AsString();
    String character = value.AsString();
    text[CharIndex(text, GetParam(0)->GetValue().AsInteger())] = character.empty() ? '\0' : character[0];
    ParentItem->SetValue(text);
}

// TsqMethodHelper

TsqMethodHelper::TsqMethodHelper(const String& syntax, TsqScript* script) : TsqCustomHelper("", "", sqInteger) {
    TsqCustomVariable* description = ParseDeclaration(syntax, script);
    Name = description->Name;
    UpperName = description->UpperName;
    TypeName = description->TypeName;
    TypeCode = description->TypeCode;
    MacroCall = description->MacroCall;
    ReadOnly = true;
    Syntax = syntax;
    while (description->GetCount() > 0) {
        TObject* param = description->GetItem(0);
        description->Remove(param);
        Add(param);
    }
    delete description;
    if (GetCount() > 0) ParamArray = Variant::CreateArray({{0, GetCount() - 1}});
}

TObject* TsqMethodHelper::Instance() const {
    return InstanceValue.IsNull() || InstanceValue.IsEmpty() ? nullptr
                                                             : reinterpret_cast<TObject*>(InstanceValue.AsInt64());
}

String TsqMethodHelper::CallName(const char* suffix) const { return IsIndexProperty ? UpperName + suffix : UpperName; }

Variant TsqMethodHelper::GetValue() {
    if (ArrayCallback) {
        for (Integer i = 0; i < GetCount(); ++i) ParamArray.Element({i}) = GetParam(i)->GetValue();
        Variant result = ArrayCallback(Instance(), ClassRef, CallName(".GET"), ParamArray);
        for (Integer i = 0; i < GetCount(); ++i)
            if (GetParam(i)->ByReference) GetParam(i)->SetValue(ParamArray.Element({i}));
        return result;
    }
    if (ModuleCallback) return ModuleCallback(Instance(), ClassRef, CallName(".GET"), this);
    return Integer(0);
}

void TsqMethodHelper::SetValue(const Variant& value) {
    if (ArrayCallback) {
        Variant params = Variant::CreateArray({{0, GetCount()}});
        for (Integer i = 0; i < GetCount(); ++i) params.Element({i}) = GetParam(i)->GetValue();
        params.Element({GetCount()}) = value;
        ArrayCallback(Instance(), ClassRef, UpperName + ".SET", params);
    } else if (ModuleCallback) {
        SetValueHolder = value;
        try {
            ModuleCallback(Instance(), ClassRef, UpperName + ".SET", this);
        } catch (...) {
            SetValueHolder = Variant::Null();
            throw;
        }
        SetValueHolder = Variant::Null();
    }
}

Variant TsqMethodHelper::GetParamValue(Integer index) const {
    return index == GetCount() ? SetValueHolder : GetParam(index)->GetValue();
}

void TsqMethodHelper::SetParamValue(Integer index, const Variant& value) { GetParam(index)->SetValue(value); }

// Types and literals

Byte GetVariableType(const String& typeName, TsqScript* script) {
    if (typeName.empty()) return sqClass;  // nameless helper items never stand for a type
    TsqCustomVariable* item = script->Find(typeName);
    return item ? item->TypeCode : Byte(sqClass);
}

TClass ClassReferenceOf(const TsqCustomVariable* item) { return nullptr; }

bool ClassInherits(const String& targetName, const String& sourceName, TsqScript* script) {
    return sq::SameText(targetName.substr(0, 32), sourceName.substr(0, 32));
}

bool AreTypesCompatible(const TsqTypeRecord& target, const TsqTypeRecord& source, TsqScript* script) {
    Byte s = source.Code;
    switch (target.Code) {
    case sqInteger: return s == sqInteger || s == sqFloat || s == sqVariant || s == sqEnum;
    case sqBoolean: return s == sqBoolean || s == sqVariant;
    case sqFloat: return s == sqInteger || s == sqFloat || s == sqVariant;
    case sqChar:
    case sqString: return s == sqChar || s == sqString || s == sqVariant;
    case sqClass: return s == sqVariant || (s == sqClass && ClassInherits(target.Name, source.Name, script));
    case sqArray: return s == sqArray || s == sqVariant;
    case sqVariant: return true;
    case sqEnum: return s == sqInteger || s == sqVariant || (s == sqEnum && sq::SameText(target.Name, source.Name));
    default: return false;
    }
}

bool CanAssign(const TsqCustomVariable* variable, const TsqCustomVariable* expression, TsqScript* script) {
    if (variable->TypeCode == sqInteger && expression->TypeCode == sqFloat) return false;
    return AreTypesCompatible({variable->TypeCode, variable->TypeName}, {expression->TypeCode, expression->TypeName},
                              script);
}

Variant LiteralToVariant(const String& literal) {
    if (literal.empty()) return Variant::Null();
    if (literal[0] == '\'') return literal.size() >= 2 ? literal.substr(1, literal.size() - 2) : String();
    const char* text = literal.c_str();
    bool hex = literal[0] == '$' || (literal.size() > 1 && literal[0] == '-' && literal[1] == '$');
    char* end = nullptr;
    errno = 0;
    long long value = hex ? std::strtoll(String(literal).erase(literal.find('$'), 1).c_str(), &end, 16)
                          : std::strtoll(text, &end, 10);
    if (errno == 0 && end && *end == '\0') {
        if (value > INT32_MAX || value < INT32_MIN) return Int64(value);
        return Integer(value);
    }
    double number = std::strtod(text, &end);
    if (*end != '\0' || literal.find_first_of("0123456789") == String::npos)
        throw EConvertError("'" + literal + "' is not a valid floating point value");
    return number;
}

TsqPoint SourcePosToPoint(const String& position) {
    TsqPoint point;
    if (position.empty()) return point;
    size_t colon = position.find(':');
    point.Y = sq::StrToInt(position.substr(0, colon));
    point.X = colon == String::npos ? 0 : sq::StrToInt(position.substr(colon + 1));
    return point;
}

// Declaration texts

namespace {

Variant ReadDefault(TsqParser& lexer, TsqScript* script) {
    String literal = lexer.ReadNumber();
    if (literal.empty()) literal = lexer.ReadStringLiteral();
    if (literal.empty()) {
        lexer.SkipBlanks();
        Integer before = lexer.Position();
        if (lexer.ReadChar() == "-") {
            String number = lexer.ReadNumber();
            if (!number.empty()) literal = "-" + number;
        }
        if (literal.empty()) lexer.SetPosition(before);
    }
    if (!literal.empty()) return LiteralToVariant(literal);
    TsqCustomVariable* named = script->Find(lexer.ReadIdent());
    return named ? named->GetValue() : Variant::Null();
}

void ReadParameterGroups(TsqParser& lexer, TsqCustomVariable* result, TsqScript* script) {
    for (;;) {
        bool byReference = false;
        std::vector<String> names;
        String separator;
        do {
            String word = lexer.ReadIdent();
            if (sq::SameText(word, "var")) byReference = true;
            else if (!sq::SameText(word, "const") && !word.empty()) names.push_back(word);
            lexer.SkipBlanks();
            separator = lexer.ReadChar();
        } while (separator == ",");
        if (separator != ":") return;  // ")" or a malformed text ends the list
        String typeName = lexer.ReadIdent();
        lexer.SkipBlanks();
        Integer before = lexer.Position();
        Variant defaultValue = Variant::Null();
        if (lexer.ReadChar() == "=") defaultValue = ReadDefault(lexer, script);
        else lexer.SetPosition(before);
        Byte typeCode = GetVariableType(typeName, script);
        for (size_t i = 0; i < names.size(); ++i) {
            bool last = i + 1 == names.size();
            auto* param = new TsqParamItem(names[i], typeCode, typeName, last && !defaultValue.IsNull(), byReference);
            if (last) param->DefaultValue = defaultValue;
            result->Add(param);
        }
        lexer.SkipBlanks();
        if (lexer.ReadChar() != ";") return;
    }
}

}  // namespace

TsqCustomVariable* ParseDeclaration(const String& text, TsqScript* script) {
    TsqParser lexer;
    lexer.SetText(text);
    String kind = sq::LowerCase(lexer.ReadIdent());
    bool macro = kind.rfind("macro", 0) == 0;
    if (macro) kind.erase(0, 5);
    bool isFunction = kind == "function";
    String name = lexer.ReadIdent();
    String typeName;
    if (isFunction) {
        Integer resume = lexer.Position();
        size_t colon = text.rfind(':');
        if (colon != String::npos) {
            lexer.SetPosition(Integer(colon) + 2);
            typeName = lexer.ReadIdent();
        }
        lexer.SetPosition(resume);
    }
    auto* result = new TsqCustomVariable(name, typeName, GetVariableType(typeName, script));
    result->MacroCall = macro;
    lexer.SkipBlanks();
    if (lexer.ReadChar() == "(") ReadParameterGroups(lexer, result, script);
    return result;
}
