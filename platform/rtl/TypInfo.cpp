// TypInfo.cpp - building the published tables from the Describe functions, and property access by
// name. Names compare without case, as identifiers of the class library do.
#include "platform/rtl/TypInfo.h"

#include <mutex>

#include "platform/rtl/FormatText.h"
#include "platform/rtl/RtlClassesConsts.h"
#include "platform/rtl/SysUtils.h"

HX_CLASS_IMPL(EPropertyError)

namespace {

String Trimmed(const String& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == String::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

template <class Entries>
auto FindByName(const Entries& entries, const String& name) -> decltype(&*entries.begin()) {
    for (const auto& entry : entries)
        if (SameText(entry.Name, name)) return &entry;
    return nullptr;
}

template <class Entry>
const String& NameOf(const Entry& entry) {
    return entry.Name;
}
const String& NameOf(const TPropInfo* prop) { return prop->Name; }

// A redeclared entry keeps its ancestor's place, so the order stays base first.
template <class Entry>
Entry& Merge(std::vector<Entry>& into, Entry entry) {
    for (Entry& existing : into)
        if (SameText(NameOf(existing), NameOf(entry))) return existing = std::move(entry);
    return into.emplace_back(std::move(entry));
}

std::recursive_mutex& TablesLock() {
    static std::recursive_mutex lock;
    return lock;
}

[[noreturn]] void Fail(const TResourceString& message, const String& name) {
    throw EPropertyError(LoadResFmt(message, {name}));
}

const TPropInfo& Require(const TPropInfo& prop, bool supported) {
    if (!supported) Fail(SInvalidPropertyType, prop.Name);
    return prop;
}

const TPropInfo& RequireWritable(const TPropInfo& prop, bool supported) {
    Require(prop, supported);
    if (!prop.IsWritable()) Fail(SReadOnlyProperty, prop.Name);
    return prop;
}

// Walks a dotted path to the object that owns its last property.
struct TResolved {
    TObject* Instance;
    const TPropInfo& Prop;
};

TResolved Resolve(const TObject* instance, const String& path) {
    TObject* object = const_cast<TObject*>(instance);
    size_t start = 0;
    for (;;) {
        const size_t dot = path.find('.', start);
        const String name = path.substr(start, dot == String::npos ? String::npos : dot - start);
        const TPropInfo* prop = object ? GetPropInfo(object->ClassType(), name) : nullptr;
        if (!prop) Fail(SUnknownProperty, path);
        if (dot == String::npos) return TResolved{object, *prop};
        object = prop->Kind == tkClass ? prop->GetObj(object) : nullptr;
        start = dot + 1;
    }
}

bool IsEnumKind(const TPropInfo& prop) { return prop.Kind == tkEnumeration; }
bool IsSetKind(const TPropInfo& prop) { return prop.Kind == tkSet; }

}  // namespace

TEnumTypeInfo::TEnumTypeInfo(const char* typeName, const char* names) : TypeName(typeName) {
    const String list = names;
    size_t start = 0;
    while (start <= list.size()) {
        const size_t comma = list.find(',', start);
        const String name = Trimmed(list.substr(start, comma == String::npos ? String::npos : comma - start));
        if (!name.empty()) Names.push_back(name);
        if (comma == String::npos) break;
        start = comma + 1;
    }
}

const TEnumTypeInfo& TypeInfoOf(const bool*) {
    static const TEnumTypeInfo info("Boolean", "False, True");
    return info;
}

String GetEnumName(const TEnumTypeInfo& type, Integer value) {
    if (value < 0 || static_cast<size_t>(value) >= type.Names.size()) return "";
    return type.Names[value];
}

Integer GetEnumValue(const TEnumTypeInfo& type, const String& name) {
    for (size_t i = 0; i < type.Names.size(); ++i)
        if (SameText(type.Names[i], name)) return static_cast<Integer>(i);
    return -1;
}

String SetToString(const TEnumTypeInfo& elementType, Cardinal mask, bool brackets) {
    String text;
    for (size_t i = 0; i < elementType.Names.size() && i < 32; ++i) {
        if (!(mask & (Cardinal{1} << i))) continue;
        if (!text.empty()) text += ',';
        text += elementType.Names[i];
    }
    return brackets ? "[" + text + "]" : text;
}

Cardinal StringToSet(const TEnumTypeInfo& elementType, const String& text) {
    String body = Trimmed(text);
    if (!body.empty() && body.front() == '[') body.erase(0, 1);
    if (!body.empty() && body.back() == ']') body.pop_back();
    Cardinal mask = 0;
    size_t start = 0;
    while (start <= body.size()) {
        const size_t comma = body.find(',', start);
        const String name = Trimmed(body.substr(start, comma == String::npos ? String::npos : comma - start));
        if (!name.empty()) {
            const Integer value = GetEnumValue(elementType, name);
            if (value < 0 || value >= 32) Fail(SInvalidPropertyElement, name);
            mask |= Cardinal{1} << value;
        }
        if (comma == String::npos) break;
        start = comma + 1;
    }
    return mask;
}

bool TPropInfo::IsOrdinal() const {
    return Kind == tkInteger || Kind == tkChar || Kind == tkWChar || Kind == tkEnumeration || Kind == tkSet ||
           Kind == tkInt64;
}

TPropBuilder& TPropBuilder::Default(Int64 value) {
    FProp.HasDefault = true;
    FProp.Default = value;
    return *this;
}

TPropBuilder& TPropBuilder::Stored(bool stored) {
    FProp.StoredConst = stored;
    FProp.StoredPredicate = nullptr;
    return *this;
}

TPropBuilder& TPropBuilder::Float(TFloatType type) {
    FProp.FloatType = type;
    return *this;
}

void TPropList::Put(const TPropInfo& prop) { Merge(FItems, &prop); }

TPropInfo& TClassInfoBuilder::Declare(const char* name) {
    TPropInfo& prop = FInfo.OwnProps.emplace_back();
    prop.Name = name;
    FInfo.Props.Put(prop);
    return prop;
}

void TClassInfoBuilder::AddMethod(const char* name, TMethodInfo method) {
    method.Name = name;
    Merge(FInfo.Methods, std::move(method));
}

const TClassInfo& GetClassInfo(TClass cls) {
    std::lock_guard<std::recursive_mutex> guard(TablesLock());
    if (cls->Info) return *cls->Info;
    auto* info = new TClassInfo;
    if (cls->Parent) {
        const TClassInfo& parent = GetClassInfo(cls->Parent);
        info->Props = parent.Props;
        info->Fields = parent.Fields;
        info->Methods = parent.Methods;
    }
    if (cls->Describe) {
        TClassInfoBuilder builder(*info);
        cls->Describe(builder);
    }
    cls->Info = info;  // lives as long as the class record
    return *info;
}

const TPropInfo* GetPropInfo(TClass cls, const String& name) { return FindByName(GetClassInfo(cls).Props, name); }

bool IsPublishedProp(const TObject* instance, const String& name) {
    return GetPropInfo(instance->ClassType(), name) != nullptr;
}

const TFieldInfo* FindPublishedField(TClass cls, const String& name) {
    return FindByName(GetClassInfo(cls).Fields, name);
}

const TMethodInfo* FindPublishedMethod(TClass cls, const String& name) {
    return FindByName(GetClassInfo(cls).Methods, name);
}

void* MethodAddress(TClass cls, const String& name) {
    const TMethodInfo* method = FindPublishedMethod(cls, name);
    return method ? method->Code : nullptr;
}

String MethodName(TClass cls, const void* code) {
    if (!code) return "";
    for (const TMethodInfo& method : GetClassInfo(cls).Methods)
        if (method.Code == code) return method.Name;
    return "";
}

Int64 GetOrdProp(const TObject* instance, const TPropInfo& prop) {
    return Require(prop, prop.IsOrdinal()).GetOrd(instance);
}

void SetOrdProp(TObject* instance, const TPropInfo& prop, Int64 value) {
    RequireWritable(prop, prop.IsOrdinal()).SetOrd(instance, value);
}

Int64 GetOrdProp(const TObject* instance, const String& path) {
    const TResolved r = Resolve(instance, path);
    return GetOrdProp(r.Instance, r.Prop);
}

void SetOrdProp(TObject* instance, const String& path, Int64 value) {
    const TResolved r = Resolve(instance, path);
    SetOrdProp(r.Instance, r.Prop, value);
}

String GetEnumProp(const TObject* instance, const String& path) {
    const TResolved r = Resolve(instance, path);
    return GetEnumName(*Require(r.Prop, IsEnumKind(r.Prop)).EnumType, static_cast<Integer>(r.Prop.GetOrd(r.Instance)));
}

void SetEnumProp(TObject* instance, const String& path, const String& value) {
    const TResolved r = Resolve(instance, path);
    const TPropInfo& prop = RequireWritable(r.Prop, IsEnumKind(r.Prop));
    Integer ordinal = GetEnumValue(*prop.EnumType, Trimmed(value));
    if (ordinal < 0) {
        try {
            size_t used = 0;
            ordinal = std::stoi(value, &used);
            if (used != value.size()) ordinal = -1;
        } catch (const std::exception&) {
            ordinal = -1;
        }
    }
    if (ordinal < 0 || static_cast<size_t>(ordinal) >= prop.EnumType->Names.size())
        Fail(SInvalidPropertyElement, value);
    prop.SetOrd(r.Instance, ordinal);
}

String GetSetProp(const TObject* instance, const String& path, bool brackets) {
    const TResolved r = Resolve(instance, path);
    const TPropInfo& prop = Require(r.Prop, IsSetKind(r.Prop));
    return SetToString(*prop.EnumType, static_cast<Cardinal>(prop.GetOrd(r.Instance)), brackets);
}

void SetSetProp(TObject* instance, const String& path, const String& value) {
    const TResolved r = Resolve(instance, path);
    const TPropInfo& prop = RequireWritable(r.Prop, IsSetKind(r.Prop));
    prop.SetOrd(r.Instance, StringToSet(*prop.EnumType, value));
}

Extended GetFloatProp(const TObject* instance, const String& path) {
    const TResolved r = Resolve(instance, path);
    return Require(r.Prop, r.Prop.Kind == tkFloat).GetFloat(r.Instance);
}

void SetFloatProp(TObject* instance, const String& path, Extended value) {
    const TResolved r = Resolve(instance, path);
    RequireWritable(r.Prop, r.Prop.Kind == tkFloat).SetFloat(r.Instance, value);
}

String GetStrProp(const TObject* instance, const String& path) {
    const TResolved r = Resolve(instance, path);
    return Require(r.Prop, r.Prop.Kind == tkLString).GetStr(r.Instance);
}

void SetStrProp(TObject* instance, const String& path, const String& value) {
    const TResolved r = Resolve(instance, path);
    RequireWritable(r.Prop, r.Prop.Kind == tkLString).SetStr(r.Instance, value);
}

WideString GetWideStrProp(const TObject* instance, const String& path) {
    const TResolved r = Resolve(instance, path);
    return Require(r.Prop, r.Prop.Kind == tkWString).GetWStr(r.Instance);
}

void SetWideStrProp(TObject* instance, const String& path, const WideString& value) {
    const TResolved r = Resolve(instance, path);
    RequireWritable(r.Prop, r.Prop.Kind == tkWString).SetWStr(r.Instance, value);
}

Variant GetVariantProp(const TObject* instance, const String& path) {
    const TResolved r = Resolve(instance, path);
    return Require(r.Prop, r.Prop.Kind == tkVariant).GetVariant(r.Instance);
}

void SetVariantProp(TObject* instance, const String& path, const Variant& value) {
    const TResolved r = Resolve(instance, path);
    RequireWritable(r.Prop, r.Prop.Kind == tkVariant).SetVariant(r.Instance, value);
}

TObject* GetObjectProp(const TObject* instance, const String& path) {
    const TResolved r = Resolve(instance, path);
    return Require(r.Prop, r.Prop.Kind == tkClass).GetObj(r.Instance);
}

void SetObjectProp(TObject* instance, const String& path, TObject* value) {
    const TResolved r = Resolve(instance, path);
    const TPropInfo& prop = RequireWritable(r.Prop, r.Prop.Kind == tkClass);
    if (value && !value->InheritsFrom(prop.PropClass)) throw EPropertyError(LoadResString(SInvalidPropertyValue));
    prop.SetObj(r.Instance, value);
}

TMethod GetMethodProp(const TObject* instance, const String& path) {
    const TResolved r = Resolve(instance, path);
    return Require(r.Prop, r.Prop.Kind == tkMethod).GetMethod(r.Instance);
}

void SetMethodProp(TObject* instance, const String& path, const TMethod& value) {
    const TResolved r = Resolve(instance, path);
    RequireWritable(r.Prop, r.Prop.Kind == tkMethod).SetMethod(r.Instance, value);
}

Int64 GetInt64Prop(const TObject* instance, const String& path) { return GetOrdProp(instance, path); }

void SetInt64Prop(TObject* instance, const String& path, Int64 value) { SetOrdProp(instance, path, value); }

bool IsStoredProp(const TObject* instance, const TPropInfo& prop) {
    return prop.StoredPredicate ? prop.StoredPredicate(instance) : prop.StoredConst;
}

bool IsStoredProp(const TObject* instance, const String& path) {
    const TResolved r = Resolve(instance, path);
    return IsStoredProp(r.Instance, r.Prop);
}
