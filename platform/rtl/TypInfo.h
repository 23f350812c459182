// TypInfo.h - published type information: enumeration types, the property, field and method tables a
// class declares in its static Describe function, and access to properties by name on an instance
// (dotted paths walk nested objects). Streaming the tables is left to the filer units.
#pragma once

#include <deque>
#include <functional>
#include <type_traits>
#include <vector>

#include "platform/rtl/Delegate.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Variant.h"

HX_DECLARE_EXCEPTION(EPropertyError, Exception)

enum TTypeKind {
    tkUnknown,
    tkInteger,
    tkChar,
    tkEnumeration,
    tkFloat,
    tkString,
    tkSet,
    tkClass,
    tkMethod,
    tkWChar,
    tkLString,
    tkWString,
    tkVariant,
    tkInt64
};
enum TFloatType { ftSingle, ftDouble, ftExtended, ftCurrency, ftDate, ftTime, ftDateTime };

// An enumeration type: its name and its value names, values counted from 0.
struct TEnumTypeInfo {
    // names: the identifiers separated by commas, as the HX_ENUM_INFO macro stringizes them.
    TEnumTypeInfo(const char* typeName, const char* names);
    String TypeName;
    std::vector<String> Names;
    bool IsBoolean() const { return TypeName == "Boolean"; }
};

// The enumeration's name for value; "" when out of range.
String GetEnumName(const TEnumTypeInfo& type, Integer value);
// The value of a name, compared without case; -1 when the type has no such name.
Integer GetEnumValue(const TEnumTypeInfo& type, const String& name);
// A set mask as "a,b" (with brackets: "[a,b]") and back; the parser takes blanks and optional brackets
// and raises EPropertyError for an unknown element.
String SetToString(const TEnumTypeInfo& elementType, Cardinal mask, bool brackets = false);
Cardinal StringToSet(const TEnumTypeInfo& elementType, const String& text);

// Declares the type information of an enumeration whose values run from 0: place after the enum.
#define HX_ENUM_INFO(Type, ...)                               \
    inline const TEnumTypeInfo& TypeInfoOf(const Type*) {     \
        static const TEnumTypeInfo info(#Type, #__VA_ARGS__); \
        return info;                                          \
    }
const TEnumTypeInfo& TypeInfoOf(const bool*);  // "Boolean": False, True

// The type information of an enumeration (found in the enumeration's namespace) or of bool.
template <class E>
const TEnumTypeInfo& EnumTypeInfo() {
    return TypeInfoOf(static_cast<const E*>(nullptr));
}

// One published property. Only the accessors of its kind are set; a missing setter means read-only.
struct TPropInfo {
    String Name;
    TTypeKind Kind = tkUnknown;
    TFloatType FloatType = ftDouble;
    const TEnumTypeInfo* EnumType = nullptr;  // enumerations; the element type of sets
    TClass PropClass = nullptr;               // class properties
    const void* MethodSignature = nullptr;    // method properties: TDelegate<...>::SignatureTag()
    bool HasDefault = false;
    Int64 Default = 0;  // ordinals, enumerations and sets
    bool StoredConst = true;
    std::function<bool(const TObject*)> StoredPredicate;

    std::function<Int64(const TObject*)> GetOrd;
    std::function<void(TObject*, Int64)> SetOrd;
    std::function<Extended(const TObject*)> GetFloat;
    std::function<void(TObject*, Extended)> SetFloat;
    std::function<String(const TObject*)> GetStr;
    std::function<void(TObject*, const String&)> SetStr;
    std::function<WideString(const TObject*)> GetWStr;
    std::function<void(TObject*, const WideString&)> SetWStr;
    std::function<TObject*(const TObject*)> GetObj;
    std::function<void(TObject*, TObject*)> SetObj;
    std::function<TMethod(const TObject*)> GetMethod;
    std::function<void(TObject*, const TMethod&)> SetMethod;
    std::function<Variant(const TObject*)> GetVariant;
    std::function<void(TObject*, const Variant&)> SetVariant;

    bool IsWritable() const { return SetOrd || SetFloat || SetStr || SetWStr || SetObj || SetMethod || SetVariant; }
    bool IsOrdinal() const;
};

// A published field: a component reference that form loading fills by component name.
struct TFieldInfo {
    String Name;
    TClass FieldClass = nullptr;
    std::function<TObject*(const TObject*)> Get;
    std::function<void(TObject*, TObject*)> Set;
};

// A published method: a handler that event binding finds by name.
struct TMethodInfo {
    String Name;
    void* Code = nullptr;
    const void* Signature = nullptr;
};

// The properties of a class in order, read as TPropInfo. Each entry lives in the table of the class that
// declares it and a derived class lists its ancestors' entries: a property has some twenty accessors, and
// copying them into every class made building the tables of a form's classes cost milliseconds.
class TPropList {
public:
    class Iterator {
    public:
        using Base = std::vector<const TPropInfo*>::const_iterator;
        explicit Iterator(Base at) : FAt(at) {}
        const TPropInfo& operator*() const { return **FAt; }
        const TPropInfo* operator->() const { return *FAt; }
        Iterator& operator++() {
            ++FAt;
            return *this;
        }
        bool operator==(const Iterator& other) const { return FAt == other.FAt; }

    private:
        Base FAt;
    };

    size_t size() const { return FItems.size(); }
    bool empty() const { return FItems.empty(); }
    const TPropInfo& operator[](size_t index) const { return *FItems[index]; }
    Iterator begin() const { return Iterator(FItems.begin()); }
    Iterator end() const { return Iterator(FItems.end()); }
    // A redeclared property takes its ancestor's place, so the order stays base first.
    void Put(const TPropInfo& prop);

private:
    std::vector<const TPropInfo*> FItems;
};

// The tables of one class, its ancestors' entries first. Built once from the Describe functions.
struct TClassInfo {
    TPropList Props;
    std::vector<TFieldInfo> Fields;
    std::vector<TMethodInfo> Methods;
    std::deque<TPropInfo> OwnProps;  // the properties this class declares (a deque keeps their addresses)
};

namespace TypInfoDetail {

template <class M>
struct MemberOf;
template <class C, class T>
struct MemberOf<T C::*> {
    using Class = C;
};

template <class T>
struct IsDelegate : std::false_type {};
template <class S>
struct IsDelegate<TDelegate<S>> : std::true_type {};

template <class C, class Get>
using ValueOf = std::decay_t<std::invoke_result_t<Get, const C&>>;

template <class C, class Set, class T>
void Store(TObject* object, Set set, const T& value) {
    C* self = static_cast<C*>(object);
    if constexpr (std::is_member_object_pointer_v<Set>)
        self->*set = value;
    else
        (self->*set)(value);
}

}  // namespace TypInfoDetail

// Chained options of the property just declared: b.Property(...).Default(1).Stored(&T::IsXStored).
class TPropBuilder {
public:
    explicit TPropBuilder(TPropInfo& prop) : FProp(prop) {}
    TPropBuilder& Default(Int64 value);
    TPropBuilder& Stored(bool stored);
    template <class C>
    TPropBuilder& Stored(bool (C::*predicate)() const) {
        FProp.StoredPredicate = [predicate](const TObject* o) { return (static_cast<const C*>(o)->*predicate)(); };
        return *this;
    }
    TPropBuilder& Float(TFloatType type);  // currency, date and time stored in a double
    // The value is a bit mask of the elements of enumeration E.
    template <class E>
    TPropBuilder& SetOf() {
        FProp.Kind = tkSet;
        FProp.EnumType = &EnumTypeInfo<E>();
        return *this;
    }

private:
    TPropInfo& FProp;
};

class TClassInfoBuilder {
public:
    explicit TClassInfoBuilder(TClassInfo& info) : FInfo(info) {}

    // get: a const member function or a field of C; set: a member function taking the value (by value or
    // const reference), a field, or nullptr for a read-only property. The kind follows the value type.
    template <class Get, class Set = std::nullptr_t>
    TPropBuilder Property(const char* name, Get get, Set set = nullptr) {
        using C = typename TypInfoDetail::MemberOf<Get>::Class;
        using T = TypInfoDetail::ValueOf<C, Get>;
        TPropInfo& prop = Declare(name);
        Describe<T>(prop);
        Bind<C, T>(prop, get, set);
        return TPropBuilder(prop);
    }

    template <class C, class T>
    void Field(const char* name, T* C::*field) {
        static_assert(std::is_base_of_v<TObject, T>, "published fields hold objects");
        TFieldInfo info{name, T::StaticClass(), nullptr, nullptr};
        info.Get = [field](const TObject* o) -> TObject* { return static_cast<const C*>(o)->*field; };
        info.Set = [field](TObject* o, TObject* v) { static_cast<C*>(o)->*field = static_cast<T*>(v); };
        FInfo.Fields.push_back(std::move(info));
    }

    // b.Method<&TMainForm::OkClick>("OkClick")
    template <auto Member>
    void Method(const char* name) {
        AddMethod(name, MethodEntry<Member>(Member));
    }

private:
    template <auto Member, class C, class R, class... A>
    static TMethodInfo MethodEntry(R (C::*)(A...)) {
        using D = TDelegate<R(A...)>;
        return TMethodInfo{"", reinterpret_cast<void*>(&D::template Invoke<C, Member>), D::SignatureTag()};
    }
    void AddMethod(const char* name, TMethodInfo method);
    TPropInfo& Declare(const char* name);

    template <class T>
    static void Describe(TPropInfo& prop) {
        if constexpr (std::is_same_v<T, bool> || std::is_enum_v<T>) {
            prop.Kind = tkEnumeration;
            prop.EnumType = &EnumTypeInfo<T>();
        } else if constexpr (std::is_same_v<T, char>) {
            prop.Kind = tkChar;
        } else if constexpr (std::is_same_v<T, char16_t>) {
            prop.Kind = tkWChar;
        } else if constexpr (std::is_integral_v<T>) {
            prop.Kind = sizeof(T) == 8 ? tkInt64 : tkInteger;
        } else if constexpr (std::is_floating_point_v<T>) {
            prop.Kind = tkFloat;
            prop.FloatType = sizeof(T) == sizeof(float) ? ftSingle : std::is_same_v<T, double> ? ftDouble : ftExtended;
        } else if constexpr (std::is_same_v<T, String>) {
            prop.Kind = tkLString;
        } else if constexpr (std::is_same_v<T, WideString>) {
            prop.Kind = tkWString;
        } else if constexpr (std::is_same_v<T, Variant>) {
            prop.Kind = tkVariant;
        } else if constexpr (std::is_pointer_v<T>) {
            static_assert(std::is_base_of_v<TObject, std::remove_pointer_t<T>>, "class properties hold objects");
            prop.Kind = tkClass;
            prop.PropClass = std::remove_pointer_t<T>::StaticClass();
        } else {
            static_assert(TypInfoDetail::IsDelegate<T>::value, "no published kind for this type");
            prop.Kind = tkMethod;
            prop.MethodSignature = T::SignatureTag();
        }
    }

    template <class C, class T, class Get, class Set>
    static void Bind(TPropInfo& prop, Get get, Set set) {
        constexpr bool writable = !std::is_same_v<Set, std::nullptr_t>;
        auto read = [get](const TObject* o) -> T { return std::invoke(get, *static_cast<const C*>(o)); };
        if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
            if constexpr (std::is_floating_point_v<T>) {
                prop.GetFloat = [read](const TObject* o) { return static_cast<Extended>(read(o)); };
                if constexpr (writable)
                    prop.SetFloat = [set](TObject* o, Extended v) {
                        TypInfoDetail::Store<C>(o, set, static_cast<T>(v));
                    };
            } else {
                prop.GetOrd = [read](const TObject* o) { return static_cast<Int64>(read(o)); };
                if constexpr (writable)
                    prop.SetOrd = [set](TObject* o, Int64 v) { TypInfoDetail::Store<C>(o, set, static_cast<T>(v)); };
            }
        } else if constexpr (std::is_same_v<T, String>) {
            prop.GetStr = read;
            if constexpr (writable)
                prop.SetStr = [set](TObject* o, const String& v) { TypInfoDetail::Store<C>(o, set, v); };
        } else if constexpr (std::is_same_v<T, WideString>) {
            prop.GetWStr = read;
            if constexpr (writable)
                prop.SetWStr = [set](TObject* o, const WideString& v) { TypInfoDetail::Store<C>(o, set, v); };
        } else if constexpr (std::is_same_v<T, Variant>) {
            prop.GetVariant = read;
            if constexpr (writable)
                prop.SetVariant = [set](TObject* o, const Variant& v) { TypInfoDetail::Store<C>(o, set, v); };
        } else if constexpr (std::is_pointer_v<T>) {
            prop.GetObj = [read](const TObject* o) -> TObject* { return read(o); };
            if constexpr (writable)
                prop.SetObj = [set](TObject* o, TObject* v) { TypInfoDetail::Store<C>(o, set, static_cast<T>(v)); };
        } else {
            prop.GetMethod = [read](const TObject* o) { return read(o).AsMethod(); };
            if constexpr (writable)
                prop.SetMethod = [set](TObject* o, const TMethod& v) {
                    TypInfoDetail::Store<C>(o, set, T::FromMethod(v));
                };
        }
    }

    TClassInfo& FInfo;
};

// The tables of a class (built on first use; safe from any thread).
const TClassInfo& GetClassInfo(TClass cls);
// The property of that name (without case), or null.
const TPropInfo* GetPropInfo(TClass cls, const String& name);
bool IsPublishedProp(const TObject* instance, const String& name);

const TFieldInfo* FindPublishedField(TClass cls, const String& name);
// The handler's code, or null; the name of a handler's code, or "".
void* MethodAddress(TClass cls, const String& name);
const TMethodInfo* FindPublishedMethod(TClass cls, const String& name);
String MethodName(TClass cls, const void* code);

// Access by property or by name; a name may be a dotted path over object properties
// ("Frame.LeftLine.Color"). Unknown names, wrong kinds and writes to read-only properties raise
// EPropertyError.
Int64 GetOrdProp(const TObject* instance, const TPropInfo& prop);
void SetOrdProp(TObject* instance, const TPropInfo& prop, Int64 value);
Int64 GetOrdProp(const TObject* instance, const String& path);
void SetOrdProp(TObject* instance, const String& path, Int64 value);
String GetEnumProp(const TObject* instance, const String& path);
// value: a value name or decimal text.
void SetEnumProp(TObject* instance, const String& path, const String& value);
String GetSetProp(const TObject* instance, const String& path, bool brackets = false);
void SetSetProp(TObject* instance, const String& path, const String& value);
Extended GetFloatProp(const TObject* instance, const String& path);
void SetFloatProp(TObject* instance, const String& path, Extended value);
String GetStrProp(const TObject* instance, const String& path);
void SetStrProp(TObject* instance, const String& path, const String& value);
WideString GetWideStrProp(const TObject* instance, const String& path);
void SetWideStrProp(TObject* instance, const String& path, const WideString& value);
TObject* GetObjectProp(const TObject* instance, const String& path);
void SetObjectProp(TObject* instance, const String& path, TObject* value);
TMethod GetMethodProp(const TObject* instance, const String& path);
void SetMethodProp(TObject* instance, const String& path, const TMethod& value);
Variant GetVariantProp(const TObject* instance, const String& path);
void SetVariantProp(TObject* instance, const String& path, const Variant& value);
Int64 GetInt64Prop(const TObject* instance, const String& path);
void SetInt64Prop(TObject* instance, const String& path, Int64 value);
bool IsStoredProp(const TObject* instance, const TPropInfo& prop);
bool IsStoredProp(const TObject* instance, const String& path);
