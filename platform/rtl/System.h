// System.h - the ground every unit stands on: the basic types, the text types, TObject with its class
// record, and the root of the exception hierarchy.
//
// Text model: String is an 8-bit byte string in code page 936 (narrow literals are compiled with
// -fexec-charset=CP936); WideString is UTF-16. Conversions between them live in CodePage.h.
//
// Class records: every class derived from TObject carries one static TClassRecord (name, parent,
// factory, published members). A class declares it with HX_CLASS in its body and defines it with one
// of the HX_CLASS_IMPL macros in its source file. The published-member tables are built from the
// record's Describe function by TypInfo.h.
#pragma once

#include <cstdint>
#include <exception>
#include <string>

using Integer = int32_t;
using Cardinal = uint32_t;
using Int64 = int64_t;
using UInt64 = uint64_t;
using Byte = uint8_t;
using Word = uint16_t;
using LongWord = uint32_t;
using ShortInt = int8_t;
using SmallInt = int16_t;
using Single = float;
using Double = double;
using Extended = long double;
using NativeInt = intptr_t;
using NativeUInt = uintptr_t;
using TDateTime = double;  // days since 1899-12-30, time of day as the fraction

using Char = char;
using AnsiChar = char;
using WideChar = char16_t;
using String = std::string;      // bytes in code page 936
using AnsiString = std::string;
using WideString = std::u16string;  // UTF-16

class TObject;
class TComponent;
class TClassInfoBuilder;  // TypInfo.h
struct TClassInfo;        // TypInfo.h

// The static description of one class.
struct TClassRecord {
    const char* Name;
    const TClassRecord* Parent;
    // Creates an instance with the given owner; null for classes that cannot be created by name.
    TObject* (*Construct)(TComponent* owner);
    // Declares the class's own published properties, fields and methods; null when it has none.
    void (*Describe)(TClassInfoBuilder& builder);
    // The published-member tables, built once on first use from Describe (TypInfo.h).
    mutable const TClassInfo* Info;

    bool InheritsFrom(const TClassRecord* ancestor) const;
};
using TClass = const TClassRecord*;

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject();

    static TClass StaticClass();
    virtual TClass ClassType() const;
    String ClassName() const { return ClassType()->Name; }
    TClass ClassParent() const { return ClassType()->Parent; }
    bool InheritsFrom(TClass ancestor) const { return ClassType()->InheritsFrom(ancestor); }
    template <class T>
    bool Is() const { return InheritsFrom(T::StaticClass()); }

    virtual void AfterConstruction() {}
    virtual void BeforeDestruction() {}
    // Message dispatch by number; the window classes give it their message maps.
    virtual void Dispatch(void* message);
    virtual void DefaultHandler(void* message) {}

private:
    friend struct TLiveObjectAccess;  // LiveObjects.cpp
    bool FHasLiveObjectId = false;    // an id in the live-object table that must go stale with this object
};

// Frees an object; a null pointer is allowed. The pointer is cleared. BeforeDestruction runs first, while
// the object is still whole (components announce their end from it).
template <class T>
void FreeAndNil(T*& object) {
    T* doomed = object;
    object = nullptr;
    if (!doomed) return;
    if constexpr (requires { doomed->BeforeDestruction(); }) doomed->BeforeDestruction();
    delete doomed;
}

// Declares the class record of a class; place at the start of the class body.
#define HX_CLASS(Self, Parent)               \
public:                                      \
    using inherited = Parent;                \
    static TClass StaticClass();             \
    TClass ClassType() const override { return Self::StaticClass(); }

#define HX_CLASS_RECORD_(Self, Construct, Describe)                                              \
    TClass Self::StaticClass() {                                                                 \
        static const TClassRecord record{#Self, Self::inherited::StaticClass(), Construct, Describe, \
                                         nullptr};                                              \
        return &record;                                                                          \
    }

// A class without published members that is not created by name.
#define HX_CLASS_IMPL(Self) HX_CLASS_RECORD_(Self, nullptr, nullptr)
// A class with published members (Describe is a static function of the class).
#define HX_CLASS_IMPL_DESCRIBED(Self) HX_CLASS_RECORD_(Self, nullptr, &Self::Describe)
// A component class: created by name with an owner, with published members.
#define HX_COMPONENT_IMPL(Self)                                                           \
    HX_CLASS_RECORD_(Self, [](TComponent* owner) -> TObject* { return new Self(owner); }, \
                     &Self::Describe)

// The root of every failure the system raises. Message is code-page-936 text; what() gives it as UTF-8.
class Exception : public TObject, public std::exception {
    HX_CLASS(Exception, TObject)
public:
    explicit Exception(String message, Integer helpContext = 0)
        : FMessage(std::move(message)), FHelpContext(helpContext) {}

    const String& Message() const { return FMessage; }
    void SetMessage(const String& message);
    Integer HelpContext() const { return FHelpContext; }
    const char* what() const noexcept override;

private:
    String FMessage;
    Integer FHelpContext = 0;
    mutable std::string FUtf8;  // cache behind what()
};
