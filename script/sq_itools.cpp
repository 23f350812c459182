// sq_itools.cpp - variables, parameters, procedures, array/string/method members, type compatibility and
// the declaration-text parser.
#include "script/sq_itools.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <unordered_set>

#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/LiveObjects.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/TypInfo.h"
#include "script/sq_iinterpreter.h"
#include "script/sq_iparser.h"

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
HX_CLASS_IMPL(TsqPropertyHelper)
HX_CLASS_IMPL(TsqComponentHelper)
HX_CLASS_IMPL(TsqCustomEvent)
HX_CLASS_IMPL(TsqEventHelper)
HX_CLASS_IMPL(TsqClassVariable)

// TsqItemList

TsqItemList::~TsqItemList() { TsqItemList::Clear(); }

void TsqItemList::Clear() {
    std::vector<TObject*> items;
    items.swap(FItems);
    for (TObject* item : items)
        delete item;
}

void TsqItemList::Remove(TObject* item) {
    auto it = std::find(FItems.begin(), FItems.end(), item);
    if (it != FItems.end()) FItems.erase(it);
}

// TsqCustomVariable

TsqCustomVariable::TsqCustomVariable(const String& name, const String& typeName, Byte typeCode)
    : Name(name), TypeCode(typeCode), TypeName(typeName), UpperName(AnsiUpperCase(name)) {}

void TsqCustomVariable::SetValue(const Variant& value) {
    if (!ReadOnly) Value = value;
}

Variant TsqCustomVariable::GetValue() { return Value; }

TsqParamItem* TsqCustomVariable::GetParam(Integer index) const { return static_cast<TsqParamItem*>(GetItem(index)); }

String TsqCustomVariable::GetTypeName() const {
    switch (TypeCode) {
        case sqInteger:
            return "Integer";
        case sqBoolean:
            return "Boolean";
        case sqFloat:
            return "Extended";
        case sqChar:
            return "Char";
        case sqString:
            return "String";
        case sqArray:
            return "Array";
        case sqClass:
        case sqEnum:
            return TypeName;
        default:
            return "Variant";
    }
}

Integer TsqCustomVariable::GetRequiredParamCount() const {
    Integer count = 0;
    for (Integer i = 0; i < GetCount(); ++i)
        count += GetParam(i)->HasDefault ? 0 : 1;
    return count;
}

void TsqStringVariable::SetValue(const Variant& value) {
    if (ReadOnly) return;
    if (VarType(value) != varString) {
        String text = value.AsString();
        BeforeChange();
        StrValue = std::move(text);
        return;
    }
    // Copied into the storage the variable has: a loop that assigns texts allocates nothing then.
    BeforeChange();
    StrValue = value.RawString();
}

void TsqStringVariable::BeforeChange() {
    for (TKeeper* keeper = Keepers; keeper && !keeper->Kept; keeper = keeper->Outer) {
        keeper->Text = StrValue;
        keeper->Kept = true;
    }
}

// TsqProcVariable

TsqProcVariable::TsqProcVariable(const String& name,
                                 Byte typeCode,
                                 const String& typeName,
                                 TsqScript* outerScript,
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
    for (Integer i = 0; i < GetCount(); ++i)
        LocalScript->DetachItem(GetItem(i));
    delete LocalScript;
}

Variant TsqProcVariable::GetValue() {
    TsqRunLevel level(LocalScript);
    bool wasActive = Active;
    Active = true;
    TsqScript* program = LocalScript;
    while (program && !program->RunsAsProgram)
        program = program->OuterScript;
    TsqScript* previousLocal = program ? program->ActiveLocalScript : nullptr;
    if (program) program->ActiveLocalScript = LocalScript;
    TsqScript& local = *LocalScript;
    // Break, continue and exit end at the procedure's boundary, in both directions. A stop of the run goes
    // through it: the body does not start, and on the way out the code that called leaves as well, the
    // expression it was computing included.
    auto boundary = [&] {
        local.BreakFlag = local.ContinueFlag = false;
        local.ExitFlag = local.StopRequested = level.Stopping();
    };
    boundary();
    local.Running = true;
    TScopeExit restore([&] {
        boundary();
        if (level.Stopping()) {
            if (TsqScript* caller = previousLocal ? previousLocal : program) caller->StopHere();
        }
        local.Running = false;
        if (program) program->ActiveLocalScript = previousLocal;
        Active = wasActive;
    });
    level.Run(local.ProgramStmt);
    level.LeaveIfStopping();
    return ReturnsValue ? LinkedItem->GetValue() : Null;
}

// TsqArrayHelper

TsqArrayHelper::TsqArrayHelper(const String& name, const String& typeName, Byte typeCode, Integer count)
    : TsqCustomHelper(name, typeName, typeCode) {
    Integer params = count == -1 ? 3 : count;
    for (Integer i = 0; i < params; ++i)
        Add(new TsqParamItem("", sqInteger, "Integer", count == -1 && i > 0, false));
}

std::vector<Integer> TsqArrayHelper::Indexes(Integer dims) const {
    std::vector<Integer> indexes;
    for (Integer i = 0; i < dims; ++i)
        indexes.push_back(GetParam(i)->GetValue().AsInteger());
    return indexes;
}

Variant TsqArrayHelper::GetValue() {
    const Variant& array = ParentItem->ValueRef();
    Integer dims = VarArrayDimCount(array);
    if (dims < 1 || dims > 3 || dims > GetCount()) return Null;
    return VarArrayGet(array, Indexes(dims));
}

// An array stored into an element makes the array it joins larger and deeper: both stay within the limits.
void TsqArrayHelper::SetValue(const Variant& value) {
    Variant& array = ParentItem->ValueRef();
    Integer dims = VarArrayDimCount(array);
    if (dims < 1 || dims > 3 || dims > GetCount()) return;
    const std::vector<Integer> indexes = Indexes(dims);
    if (VarIsArray(value) && !VarIsByRef(array)) {
        const TsqArraySize stored = ScriptArraySize(value);
        const Int64 replaced = ScriptArraySize(array.RawArray()->Get(indexes)).Elements;
        CheckScriptArray(ScriptArraySize(array).Elements - replaced + stored.Elements, stored.Depth + 1);
    }
    VarArrayPut(array, value, indexes);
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
    if (GetCount() > 0) ParamArray = VarArrayCreate({0, GetCount() - 1}, varVariant);
}

TObject* TsqMethodHelper::Instance() const { return VariantToObject(InstanceValue); }

// A constructor reached through a class name gets no instance and the class to construct: the binding
// creates the object of that class and returns it.
TClass TsqMethodHelper::CallClass() const {
    auto* owner = dynamic_cast<TsqClassVariable*>(ParentItem);
    return owner && AnsiSameText(TypeName, "Constructor") ? owner->ClassRef : ClassRef;
}

String TsqMethodHelper::CallName(const char* suffix) const { return IsIndexProperty ? UpperName + suffix : UpperName; }

Variant TsqMethodHelper::GetValue() {
    if (ArrayCallback) {
        for (Integer i = 0; i < GetCount(); ++i)
            VarArrayPut(ParamArray, GetParam(i)->GetValue(), {i});
        Variant result = ArrayCallback(Instance(), CallClass(), CallName(".GET"), ParamArray);
        for (Integer i = 0; i < GetCount(); ++i)
            if (GetParam(i)->ByReference) GetParam(i)->SetValue(VarArrayGet(ParamArray, {i}));
        return result;
    }
    if (ModuleCallback) return ModuleCallback(Instance(), CallClass(), CallName(".GET"), this);
    return Integer(0);
}

void TsqMethodHelper::SetValue(const Variant& value) {
    if (ArrayCallback) {
        Variant params = VarArrayCreate({0, GetCount()}, varVariant);
        for (Integer i = 0; i < GetCount(); ++i)
            VarArrayPut(params, GetParam(i)->GetValue(), {i});
        VarArrayPut(params, value, {GetCount()});
        ArrayCallback(Instance(), ClassRef, UpperName + ".SET", params);
    } else if (ModuleCallback) {
        SetValueHolder = value;
        TScopeExit restore([&] { SetValueHolder = Null; });
        ModuleCallback(Instance(), ClassRef, UpperName + ".SET", this);
    }
}

const Variant& TsqMethodHelper::GetParamValue(Integer index) const {
    return index == GetCount() ? SetValueHolder : GetParam(index)->ValueRef();
}

void TsqMethodHelper::SetParamValue(Integer index, const Variant& value) { GetParam(index)->SetValue(value); }

// Types and literals

Byte GetVariableType(const String& typeName, TsqScript* script) {
    if (typeName.empty()) return sqClass;  // nameless helper items never stand for a type
    TsqCustomVariable* item = script->Find(typeName);
    return item ? item->TypeCode : Byte(sqClass);
}

Variant* PlainValue(TsqCustomVariable* item) {
    TClass cls = item ? item->ClassType() : nullptr;
    return cls == TsqVariable::StaticClass() || cls == TsqParamItem::StaticClass() ? &item->Value : nullptr;
}

TClass ClassReferenceOf(const TsqCustomVariable* item) {
    auto* classVariable = dynamic_cast<const TsqClassVariable*>(item);
    return classVariable ? classVariable->ClassRef : nullptr;
}

bool ClassInherits(const String& targetName, const String& sourceName, TsqScript* script) {
    TsqClassVariable* target = script->FindClassVariable(targetName);
    TsqClassVariable* source = script->FindClassVariable(sourceName);
    return target && source && source->ClassRef->InheritsFrom(target->ClassRef);
}

bool AreTypesCompatible(const TsqTypeRecord& target, const TsqTypeRecord& source, TsqScript* script) {
    Byte s = source.Code;
    switch (target.Code) {
        case sqInteger:
            return s == sqInteger || s == sqFloat || s == sqVariant || s == sqEnum;
        case sqBoolean:
            return s == sqBoolean || s == sqVariant;
        case sqFloat:
            return s == sqInteger || s == sqFloat || s == sqVariant;
        case sqChar:
        case sqString:
            return s == sqChar || s == sqString || s == sqVariant;
        case sqClass:
            return s == sqVariant || (s == sqClass && ClassInherits(target.Name, source.Name, script));
        case sqArray:
            return s == sqArray || s == sqVariant;
        case sqVariant:
            return true;
        case sqEnum:
            return s == sqInteger || s == sqVariant || (s == sqEnum && AnsiSameText(target.Name, source.Name));
        default:
            return false;
    }
}

bool CanAssign(const TsqCustomVariable* variable, const TsqCustomVariable* expression, TsqScript* script) {
    if (variable->TypeCode == sqInteger && expression->TypeCode == sqFloat) return false;
    return AreTypesCompatible({variable->TypeCode, variable->TypeName}, {expression->TypeCode, expression->TypeName},
                              script);
}

TsqLimits& ScriptLimits() {
    static TsqLimits limits;
    return limits;
}

void CheckScriptArraySize(Int64 elements) {
    const Int64 limit = ScriptLimits().ArrayElements;
    if (elements > limit)
        throw Exception("Array too large: " + std::to_string(elements) + " elements (at most " + std::to_string(limit) +
                        ")");
}

void CheckScriptArray(Int64 elements, Integer depth) {
    CheckScriptArraySize(elements);
    const Integer limit = ScriptLimits().ArrayDepth;
    if (depth > limit)
        throw Exception("Array too large: arrays nested " + std::to_string(depth) + " deep (at most " +
                        std::to_string(limit) + ")");
}

TsqArraySize ScriptArraySize(const Variant& value) {
    TsqArraySize size;
    if (!VarIsArray(value)) return size;
    const TsqLimits& limits = ScriptLimits();
    std::vector<std::pair<const Variant*, Integer>> pending{{&value, 1}};  // an array and its depth
    while (!pending.empty() && size.Elements <= limits.ArrayElements && size.Depth <= limits.ArrayDepth) {
        auto [array, depth] = pending.back();
        pending.pop_back();
        if (!VarIsArray(*array) || VarIsByRef(*array)) continue;
        size.Depth = std::max(size.Depth, depth);
        const std::vector<Variant>& elements = array->RawArray()->Elements();
        size.Elements += Int64(elements.size());
        for (const Variant& element : elements)
            if (VarIsArray(element)) pending.emplace_back(&element, depth + 1);
    }
    return size;
}

void CheckScriptTextLength(Int64 length) {
    const Int64 limit = ScriptLimits().TextLength;
    if (length > limit)
        throw Exception("Text too long: " + std::to_string(length) + " characters (at most " + std::to_string(limit) +
                        ")");
}

namespace {

// The length of a text value, 0 for an empty value (which joins as an empty text), -1 for anything else.
Int64 JoinedLength(const Variant& value) {
    switch (VarType(value)) {
        case varString:
            return Int64(value.RawString().size());
        case varOleStr:
            return Int64(value.RawWideString().size());
        case varEmpty:
            return 0;
        default:
            return -1;
    }
}

}  // namespace

Variant AddScriptValues(const Variant& a, const Variant& b) {
    if (VarType(a) == varString && VarType(b) == varString) return JoinScriptTexts(a.RawString(), b.RawString());
    const Int64 left = JoinedLength(a), right = JoinedLength(b);
    if (left >= 0 && right >= 0) CheckScriptTextLength(left + right);
    return a + b;
}

// Built in one allocation: loops join texts by the million.
String JoinScriptTexts(const String& a, const String& b) {
    CheckScriptTextLength(Int64(a.size()) + Int64(b.size()));
    String joined;
    joined.reserve(a.size() + b.size());
    joined.append(a).append(b);
    return joined;
}

Variant CreateScriptArray(const std::vector<Integer>& bounds, TVarType elementType) {
    Int64 elements = 1;
    for (size_t i = 0; i + 1 < bounds.size(); i += 2) {
        Int64 count = Int64(bounds[i + 1]) - bounds[i] + 1;
        if (count <= 0) break;  // an empty or inverted range is the array routine's own error
        elements *= count;
        CheckScriptArraySize(elements);
    }
    return VarArrayCreate(bounds, elementType);
}

Variant LiteralToVariant(const String& literal) {
    if (literal.empty()) return Null;
    if (literal[0] == '\'') return literal.size() >= 2 ? literal.substr(1, literal.size() - 2) : String();
    Int64 integer;
    if (TryStrToInt64(literal, integer)) {
        if (integer > INT32_MAX || integer < INT32_MIN) return integer;
        return Integer(integer);
    }
    // Literals always write "."; the conversion reads the decimal separator in force.
    String text = literal;
    size_t dot = text.find('.');
    if (dot != String::npos) text[dot] = FormatSettings().DecimalSeparator;
    return StrToFloat(text);
}

TsqPoint SourcePosToPoint(const String& position) {
    TsqPoint point;
    if (position.empty()) return point;
    size_t colon = position.find(':');
    point.Y = StrToInt(position.substr(0, colon));
    point.X = colon == String::npos ? 0 : StrToInt(position.substr(colon + 1));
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
    return named ? named->GetValue() : Null;
}

void ReadParameterGroups(TsqParser& lexer, TsqCustomVariable* result, TsqScript* script) {
    for (;;) {
        bool byReference = false;
        std::vector<String> names;
        String separator;
        for (;;) {
            String word = lexer.ReadIdent();
            if (AnsiSameText(word, "var"))
                byReference = true;
            else if (!AnsiSameText(word, "const") && !word.empty())
                names.push_back(word);
            lexer.SkipBlanks();
            separator = lexer.ReadChar();
            if (separator == ":" || separator == ")") break;
            if (word.empty() && separator.empty()) return;  // a malformed text: nothing more to read
        }
        if (separator != ":") return;  // ")" ends the list
        String typeName = lexer.ReadIdent();
        lexer.SkipBlanks();
        Integer before = lexer.Position();
        Variant defaultValue = Null;
        if (lexer.ReadChar() == "=")
            defaultValue = ReadDefault(lexer, script);
        else
            lexer.SetPosition(before);
        Byte typeCode = GetVariableType(typeName, script);
        for (size_t i = 0; i < names.size(); ++i) {
            bool last = i + 1 == names.size();
            auto* param = new TsqParamItem(names[i], typeCode, typeName, last && !VarIsNull(defaultValue), byReference);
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
    String kind = AnsiLowerCase(lexer.ReadIdent());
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

std::vector<TVarRec> VariantArrayToArgs(const Variant& array) {
    std::vector<TVarRec> args;
    for (Integer i = VarArrayLowBound(array, 1); i <= VarArrayHighBound(array, 1); ++i) {
        Variant value = VarArrayGet(array, {i});
        // Each kind as C++ passes the type it holds: the integers of 32 bits and less as int, which "*"
        // takes for a width or precision and "%x" and "%u" show in 32 bits; a currency exact.
        switch (VarType(value)) {
            case varSmallint:
            case varInteger:
            case varShortInt:
            case varByte:
            case varWord:
                args.emplace_back(value.AsInteger());
                break;
            case varLongWord:
            case varInt64:
                args.emplace_back(static_cast<long long>(value.AsInt64()));
                break;
            case varUInt64:
                args.emplace_back(static_cast<unsigned long long>(value.AsUInt64()));
                break;
            case varSingle:
            case varDouble:
            case varDate:
                args.emplace_back(value.AsDouble());
                break;
            case varCurrency:
                args.emplace_back(value.AsCurrency());
                break;
            case varOleStr:
                args.emplace_back(value.AsWideString());
                break;
            case varString:
                args.emplace_back(value.AsString());
                break;
            case varBoolean:
                args.emplace_back(value.AsBoolean());
                break;
            default:
                // A Null or an object printed as 0 would be a wrong text nobody notices.
                throw EConvertError("Argument " + std::to_string(i) + " of Format is " + VarTypeAsText(VarType(value)) +
                                    ", not a number, text or boolean");
        }
    }
    return args;
}

// Object references: ids of the live-object table, so a stale or made-up number finds no object.

Variant ObjectToVariant(TObject* object) { return Integer(LiveObjectRegister(object)); }

TObject* VariantToObject(const Variant& value) {
    switch (VarType(value)) {
        case varSmallint:
        case varInteger:
        case varShortInt:
        case varByte:
        case varWord:
        case varLongWord:
        case varInt64: {
            Int64 id = value.AsInt64();
            if (id <= 0 || id > Int64(UINT32_MAX)) return nullptr;
            return LiveClassObjectFind(TLiveObjectId(id));
        }
        default:
            return nullptr;
    }
}

TObject* CheckedObject(const Variant& value, TClass cls, bool allowNil) {
    TObject* object = VariantToObject(value);
    if (object ? object->InheritsFrom(cls) : allowNil && !VarIsArray(value) && value.AsInt64() == 0) return object;
    throw Exception(FormatMessage(SObjectRequired, cls->Name));
}

namespace {

struct TCreatedObjects {
    std::mutex Lock;
    std::unordered_set<TLiveObjectId> Ids;
    std::vector<TsqFreeCheck> Checks;
};

TCreatedObjects& CreatedObjects() {
    static TCreatedObjects created;
    return created;
}

}  // namespace

namespace {

// A component with an owner goes through its owner's notification, whoever frees it.
bool IsOwnedComponent(TObject* object) {
    auto* component = dynamic_cast<TComponent*>(object);
    return component && component->Owner();
}

}  // namespace

Variant CreatedObjectToVariant(TObject* object) {
    TLiveObjectId id = LiveObjectRegister(object);
    if (id && !IsOwnedComponent(object)) {
        std::lock_guard<std::mutex> guard(CreatedObjects().Lock);
        CreatedObjects().Ids.insert(id);
    }
    return Integer(id);
}

bool IsScriptCreated(TObject* object) {
    std::lock_guard<std::mutex> guard(CreatedObjects().Lock);
    return object && CreatedObjects().Ids.count(LiveObjectRegister(object)) > 0;
}

void AddFreeCheck(TsqFreeCheck check) {
    std::lock_guard<std::mutex> guard(CreatedObjects().Lock);
    CreatedObjects().Checks.push_back(check);
}

void RemoveFreeCheck(TsqFreeCheck check) {
    std::lock_guard<std::mutex> guard(CreatedObjects().Lock);
    std::erase(CreatedObjects().Checks, check);
}

void FreeScriptObject(TObject* object) {
    std::vector<TsqFreeCheck> checks;
    {
        std::lock_guard<std::mutex> guard(CreatedObjects().Lock);
        checks = CreatedObjects().Checks;
    }
    for (TsqFreeCheck check : checks)
        check(object);
    if (!IsOwnedComponent(object)) {
        TLiveObjectId id = LiveObjectRegister(object);
        std::lock_guard<std::mutex> guard(CreatedObjects().Lock);
        if (CreatedObjects().Ids.erase(id) == 0) throw Exception(FormatMessage(SFreeError, object->ClassName()));
    }
    delete object;
}

// Host classes

namespace {

Byte PropertyTypeCode(const TPropInfo& prop, String& typeName) {
    switch (prop.Kind) {
        case tkChar:
        case tkWChar:
            return sqChar;
        case tkEnumeration:
            typeName = prop.EnumType ? prop.EnumType->TypeName : String();
            return AnsiSameText(typeName, "Boolean") || AnsiSameText(typeName, "bool") ? sqBoolean : sqEnum;
        case tkFloat:
            return sqFloat;
        case tkString:
        case tkLString:
        case tkWString:
            return sqString;
        case tkSet:
            typeName = prop.EnumType ? prop.EnumType->TypeName : String();
            return sqEnum;
        case tkClass:
            typeName = prop.PropClass ? prop.PropClass->Name : "";
            return sqClass;
        case tkVariant:
            return sqVariant;
        default:
            return sqInteger;
    }
}

Variant ReadPublished(TObject* instance, const TPropInfo& prop) {
    switch (prop.Kind) {
        case tkChar:
        case tkWChar:
            return String(1, char(prop.GetOrd(instance)));
        case tkFloat:
            return double(prop.GetFloat(instance));
        case tkString:
        case tkLString:
            return prop.GetStr(instance);
        case tkWString:
            return WideToAnsi(prop.GetWStr(instance));
        case tkClass:
            return ObjectToVariant(prop.GetObj(instance));
        case tkInteger:
        case tkEnumeration:
        case tkSet:
            return Integer(prop.GetOrd(instance));
        default:
            return Null;
    }
}

void WritePublished(TObject* instance, const TPropInfo& prop, const Variant& value, bool boolean) {
    if (!prop.IsWritable()) return;
    switch (prop.Kind) {
        case tkChar:
        case tkWChar: {
            String text = value.AsString();
            prop.SetOrd(instance, text.empty() ? 0 : Byte(text[0]));
            break;
        }
        case tkFloat:
            prop.SetFloat(instance, value.AsDouble());
            break;
        case tkString:
        case tkLString:
            prop.SetStr(instance, value.AsString());
            break;
        case tkWString:
            prop.SetWStr(instance, AnsiToWide(value.AsString()));
            break;
        case tkClass:
            prop.SetObj(instance, VariantToObject(value));
            break;
        case tkInteger:
        case tkEnumeration:
        case tkSet:
            if (boolean)
                prop.SetOrd(instance, VarType(value) == varBoolean && value.AsBoolean() ? 1 : 0);
            else
                prop.SetOrd(instance, value.AsInteger());
            break;
        default:
            break;
    }
}

}  // namespace

namespace {

// The object a published property or event is reached on; a stale or made-up value is a script error.
TObject* PublishedInstance(const Variant& value, TClass classRef) {
    TObject* instance = VariantToObject(value);
    if (!instance) throw Exception(FormatMessage(SObjectRequired, classRef ? classRef->Name : "TObject"));
    return instance;
}

}  // namespace

Variant TsqPropertyHelper::GetValue() {
    Variant result = Null;
    if (IsPublished) {
        TObject* instance = PublishedInstance(InstanceValue, ClassRef);
        if (const TPropInfo* prop = GetPropInfo(instance->ClassType(), Name)) result = ReadPublished(instance, *prop);
    } else if (Getter) {
        TObject* instance = VariantToObject(InstanceValue);
        result = Getter(instance, ClassRef, UpperName);
    }
    if (TypeCode == sqBoolean && !VarIsNull(result)) result = result != Variant(Integer(0));
    return result;
}

void TsqPropertyHelper::SetValue(const Variant& value) {
    if (ReadOnly) return;
    if (IsPublished) {
        TObject* instance = PublishedInstance(InstanceValue, ClassRef);
        if (const TPropInfo* prop = GetPropInfo(instance->ClassType(), Name))
            WritePublished(instance, *prop, value, TypeCode == sqBoolean);
    } else if (Setter) {
        Setter(VariantToObject(InstanceValue), ClassRef, UpperName, value);
    }
}

TsqComponentHelper::TsqComponentHelper(TComponent* component)
    : TsqCustomHelper(component->Name(), component->ClassName(), sqClass) {
    Value = ObjectToVariant(component);
    ReadOnly = true;
}

bool CallMethodThunk(TsqCustomEvent* event, const std::vector<Variant>& arguments) {
    TsqProcVariable* handler = event->HandlerProc;
    if (handler->Active) return false;
    for (Integer i = 0; i < handler->GetCount() && size_t(i) < arguments.size(); ++i)
        handler->GetParam(i)->SetValue(arguments[size_t(i)]);
    handler->GetValue();
    return true;
}

TsqCustomEvent::~TsqCustomEvent() {
    TObject* host = LiveClassObjectFind(FHostId);
    const TPropInfo* prop = host ? GetPropInfo(host->ClassType(), FEventName) : nullptr;
    if (prop && prop->GetMethod && prop->SetMethod && prop->GetMethod(host) == FInstalled)
        prop->SetMethod(host, TMethod{});
}

void TsqCustomEvent::Install(const String& eventName) {
    const TPropInfo* prop = GetPropInfo(HostObject->ClassType(), eventName);
    if (!prop || !prop->SetMethod) return;
    FEventName = eventName;
    FHostId = LiveObjectRegister(HostObject);
    FInstalled = GetMethod();
    prop->SetMethod(HostObject, FInstalled);
}

void TsqEventHelper::SetValue(const Variant& value) {
    TObject* instance = PublishedInstance(InstanceValue, ClassRef);
    if (value.AsString() == "0") {
        const TPropInfo* prop = GetPropInfo(instance->ClassType(), Name);
        if (prop && prop->SetMethod) prop->SetMethod(instance, TMethod{});
        return;
    }
    auto* procedure = dynamic_cast<TsqProcVariable*>(CallScript->Find(value.AsString()));
    if (!procedure) throw Exception(SEventError);
    TsqCustomEvent* event = EventClass(instance, procedure);
    CallScript->AddNamedItem("", event);
    event->Install(Name);
}

TsqClassVariable::TsqClassVariable(TClass classRef, const String& ancestorName)
    : TsqCustomVariable(classRef->Name, classRef->Name, sqClass), AncestorName(ancestorName), ClassRef(classRef) {
    RegisterPublishedProperties();
    auto* typecast = new TsqParamItem("", sqVariant, "", true, false);
    Add(typecast);
}

void TsqClassVariable::RegisterPublishedProperties() {
    for (const TPropInfo& prop : GetClassInfo(ClassRef).Props) {
        if (prop.Kind == tkMethod) continue;
        String typeName;
        Byte code = PropertyTypeCode(prop, typeName);
        auto* member = new TsqPropertyHelper(prop.Name, typeName, code);
        member->IsPublished = true;
        member->ClassRef = ClassRef;
        member->ReadOnly = !prop.IsWritable();
        Members.Add(member);
    }
}

Variant TsqClassVariable::GetValue() {
    // A typecast passes the object through; a class name alone (before a constructor) has no instance.
    Variant result = GetParam(0)->GetValue();
    GetParam(0)->SetValue(Null);
    return result;
}

void TsqClassVariable::RegisterConstructor(const String& syntax, TsqModuleCallback callback) {
    size_t blank = syntax.find(' ');
    String rest = blank == String::npos ? String() : syntax.substr(blank);
    RegisterMethod("function" + rest + ": Constructor", std::move(callback));
}

TsqMethodHelper* TsqClassVariable::RegisterMethod(const String& syntax, TsqModuleCallback callback) {
    auto* method = new TsqMethodHelper(syntax, OwnerScript);
    method->ModuleCallback = std::move(callback);
    method->ClassRef = ClassRef;
    Members.Add(method);
    return method;
}

void TsqClassVariable::RegisterEvent(const String& name, TsqEventClass eventClass) {
    auto* event = new TsqEventHelper(name, eventClass);
    event->ClassRef = ClassRef;
    Members.Add(event);
}

void TsqClassVariable::RegisterProperty(const String& name,
                                        const String& typeName,
                                        TsqPropertyGetter getter,
                                        TsqPropertySetter setter) {
    auto* property = new TsqPropertyHelper(name, typeName, GetVariableType(typeName, OwnerScript));
    property->ClassRef = ClassRef;
    property->ReadOnly = !setter;
    property->Getter = std::move(getter);
    property->Setter = std::move(setter);
    Members.Add(property);
}

TsqMethodHelper* TsqClassVariable::RegisterIndexedProperty(const String& name,
                                                           const String& params,
                                                           const String& typeName,
                                                           TsqModuleCallback callback,
                                                           bool readOnly) {
    String syntax = "function " + name + "(";
    Integer index = 0;
    for (size_t start = 0; start <= params.size(); ++index) {
        size_t comma = params.find(',', start);
        String type = Trim(params.substr(start, comma == String::npos ? String::npos : comma - start));
        syntax += (index ? "; p" : "p") + std::to_string(index) + ": " + type;
        if (comma == String::npos) break;
        start = comma + 1;
    }
    TsqMethodHelper* method = RegisterMethod(syntax + "): " + typeName, std::move(callback));
    method->ReadOnly = readOnly;
    method->IsIndexProperty = true;
    return method;
}

void TsqClassVariable::RegisterDefaultProperty(const String& name,
                                               const String& params,
                                               const String& typeName,
                                               TsqModuleCallback callback,
                                               bool readOnly) {
    DefaultProperty = RegisterIndexedProperty(name, params, typeName, std::move(callback), readOnly);
}

void TsqClassVariable::AddComponentMember(TComponent* component) { Members.Add(new TsqComponentHelper(component)); }

TsqCustomVariable* TsqClassVariable::FindMember(const String& name) const {
    for (Integer i = 0; i < Members.GetCount(); ++i)
        if (AnsiSameText(GetMember(i)->Name, name)) return GetMember(i);
    return nullptr;
}

TsqCustomVariable* TsqClassVariable::FindMemberInHierarchy(const String& name) const {
    const TsqClassVariable* scope = this;
    for (int guard = 0; scope && guard < 256; ++guard) {  // a host may name its own class as ancestor
        if (TsqCustomVariable* member = scope->FindMember(name)) return member;
        scope = OwnerScript ? OwnerScript->FindClassVariable(scope->AncestorName) : nullptr;
    }
    return nullptr;
}
