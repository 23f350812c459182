// sq_itools.h - the items a script name can stand for: the item list base, variables, constants, types,
// parameters and script procedures, the member objects reached through designators (array and string
// members, host methods and global host functions), the type codes with their compatibility rules and
// the literal conversions. Expressions and designators are in sq_iexpression; the script in
// sq_iinterpreter.
#pragma once

#include <functional>
#include <vector>

#include "platform/rtl/Component.h"
#include "platform/rtl/FormatText.h"
#include "platform/rtl/System.h"
#include "platform/rtl/VarArrays.h"
#include "platform/rtl/VarOps.h"
#include "platform/rtl/Variant.h"

class TsqScript;
class TsqParamItem;
class TsqMethodHelper;

// Type codes of script items.
enum : Byte {
    sqInteger = 0,
    sqBoolean = 1,
    sqFloat = 2,
    sqChar = 3,
    sqString = 4,
    sqClass = 5,
    sqArray = 6,
    sqVariant = 7,
    sqEnum = 8,
    sqConstructor = 9
};

// An owned list of objects, freed first to last by Clear and by the destructor.
class TsqItemList : public TObject {
    HX_CLASS(TsqItemList, TObject)
public:
    ~TsqItemList() override;
    virtual void Clear();
    void Add(TObject* item) { FItems.push_back(item); }
    void Remove(TObject* item);  // detaches without freeing
    Integer GetCount() const { return Integer(FItems.size()); }
    TObject* GetItem(Integer index) const { return FItems.at(size_t(index)); }

protected:
    std::vector<TObject*> FItems;
};

class TsqCustomVariable : public TsqItemList {
    HX_CLASS(TsqCustomVariable, TsqItemList)
public:
    TsqCustomVariable(const String& name, const String& typeName, Byte typeCode);

    virtual void SetValue(const Variant& value);
    virtual Variant GetValue();

    TsqParamItem* GetParam(Integer index) const;
    Variant& ValueRef() { return Value; }
    String GetTypeName() const;
    Integer GetRequiredParamCount() const;

    NativeInt Registrant = 0;
    bool MacroCall = false;
    bool ReadOnly = false;
    String Name;
    bool WantsResult = true;
    TsqCustomVariable* LinkedItem = nullptr;
    String SourcePos;
    String SourceUnitName;
    Byte TypeCode;
    String TypeName;
    String UpperName;
    Variant Value = Null;
};

class TsqVariable : public TsqCustomVariable {
    HX_CLASS(TsqVariable, TsqCustomVariable)
public:
    using TsqCustomVariable::TsqCustomVariable;
};

class TsqTypeVariable : public TsqCustomVariable {
    HX_CLASS(TsqTypeVariable, TsqCustomVariable)
public:
    using TsqCustomVariable::TsqCustomVariable;
};

// A variable whose value lives as text (the char and string types).
class TsqStringVariable : public TsqVariable {
    HX_CLASS(TsqStringVariable, TsqVariable)
public:
    using TsqVariable::TsqVariable;
    void SetValue(const Variant& value) override;
    Variant GetValue() override { return StrValue; }
    // Every change of StrValue while a program runs comes through here first.
    void BeforeChange();

    // s := s + x joins in place: it computes x before it reads s, so while it does, the text s had is kept
    // here should s change meanwhile (joins nest: the outer ones keep it too).
    struct TKeeper {
        String Text;
        bool Kept = false;
        TKeeper* Outer = nullptr;
    };

    String StrValue;
    TKeeper* Keepers = nullptr;
};

class TsqParamItem : public TsqCustomVariable {
    HX_CLASS(TsqParamItem, TsqCustomVariable)
public:
    TsqParamItem(const String& name, Byte typeCode, const String& typeName, bool hasDefault, bool byReference)
        : TsqCustomVariable(name, typeName, typeCode), HasDefault(hasDefault), ByReference(byReference) {}

    Variant DefaultValue = Null;
    bool HasDefault;
    bool ByReference;
};

// A script procedure or function: its body is its local script's program.
class TsqProcVariable : public TsqCustomVariable {
    HX_CLASS(TsqProcVariable, TsqCustomVariable)
public:
    TsqProcVariable(const String& name,
                    Byte typeCode,
                    const String& typeName,
                    TsqScript* outerScript,
                    bool returnsValue);
    ~TsqProcVariable() override;
    Variant GetValue() override;  // runs the procedure

    bool Active = false;
    bool ReturnsValue;
    TsqScript* LocalScript;
};

class TsqCustomExpression : public TsqCustomVariable {
    HX_CLASS(TsqCustomExpression, TsqCustomVariable)
public:
    using TsqCustomVariable::TsqCustomVariable;
};

// Base of every item reached as a member of something else; the designator sets these before each use.
class TsqCustomHelper : public TsqCustomVariable {
    HX_CLASS(TsqCustomHelper, TsqCustomVariable)
public:
    using TsqCustomVariable::TsqCustomVariable;

    TsqCustomVariable* ParentItem = nullptr;
    Variant InstanceValue = Null;
    TsqScript* CallScript = nullptr;
};

// Indexed access to the Variant array stored in the parent item (1 to 3 dimensions).
class TsqArrayHelper : public TsqCustomHelper {
    HX_CLASS(TsqArrayHelper, TsqCustomHelper)
public:
    // A count of -1 makes three parameters, the last two optional.
    TsqArrayHelper(const String& name, const String& typeName, Byte typeCode, Integer count);
    Variant GetValue() override;
    void SetValue(const Variant& value) override;

private:
    std::vector<Integer> Indexes(Integer dims) const;
};

// Indexed access to one character of a text.
class TsqStringHelper : public TsqCustomHelper {
    HX_CLASS(TsqStringHelper, TsqCustomHelper)
public:
    TsqStringHelper();
    Variant GetValue() override;
    void SetValue(const Variant& value) override;
};

// Host callbacks of a method. A module callback reads its arguments through the member; an array callback
// gets them as one Variant array that it may change (var parameters are copied back).
using TsqModuleCallback =
    std::function<Variant(TObject* instance, TClass classRef, const String& name, TsqMethodHelper* caller)>;
using TsqArrayCallback =
    std::function<Variant(TObject* instance, TClass classRef, const String& name, Variant& params)>;

// A host method, constructor, indexed property or global host function, described by a declaration text.
class TsqMethodHelper : public TsqCustomHelper {
    HX_CLASS(TsqMethodHelper, TsqCustomHelper)
public:
    TsqMethodHelper(const String& syntax, TsqScript* script);
    Variant GetValue() override;
    void SetValue(const Variant& value) override;  // indexed properties only

    // An argument of the call, read where it is stored.
    const Variant& GetParamValue(Integer index) const;
    void SetParamValue(Integer index, const Variant& value);

    String Category;
    TClass ClassRef = nullptr;
    String Description;
    bool IsIndexProperty = false;
    TsqArrayCallback ArrayCallback;
    TsqModuleCallback ModuleCallback;
    Variant SetValueHolder = Null;
    String Syntax;
    Variant ParamArray = Null;

private:
    TObject* Instance() const;
    TClass CallClass() const;
    String CallName(const char* suffix) const;
};

// A host object's property described by the binding: read and written through callbacks, or through the
// type information when it is published.
using TsqPropertyGetter = std::function<Variant(TObject* instance, TClass classRef, const String& name)>;
using TsqPropertySetter =
    std::function<void(TObject* instance, TClass classRef, const String& name, const Variant& value)>;

class TsqPropertyHelper : public TsqCustomHelper {
    HX_CLASS(TsqPropertyHelper, TsqCustomHelper)
public:
    using TsqCustomHelper::TsqCustomHelper;
    Variant GetValue() override;
    void SetValue(const Variant& value) override;

    TClass ClassRef = nullptr;
    bool IsPublished = false;
    TsqPropertyGetter Getter;
    TsqPropertySetter Setter;
};

// A component owned by a form or data module, reached as a member of its owner's class. It keeps the
// component's script value, not its address, so a component freed meanwhile is a script error.
class TsqComponentHelper : public TsqCustomHelper {
    HX_CLASS(TsqComponentHelper, TsqCustomHelper)
public:
    explicit TsqComponentHelper(TComponent* component);
};

// The object that handles one host event for a script procedure. Each event signature has its own
// class, whose handler method passes the event's arguments on with CallMethodThunk.
class TsqCustomEvent : public TObject {
    HX_CLASS(TsqCustomEvent, TObject)
public:
    TsqCustomEvent(TObject* hostObject, TsqProcVariable* handlerProc)
        : HandlerProc(handlerProc), HostObject(hostObject) {}
    // A thunk that goes while its host still lives takes itself out of the host's event, so the host
    // never calls into a freed script.
    ~TsqCustomEvent() override;
    // The handler as a method pointer (code and this object as data) for the host's event property.
    virtual TMethod GetMethod() = 0;
    // Puts the handler into the host's event property of that name.
    void Install(const String& eventName);

    TsqProcVariable* HandlerProc;
    TObject* HostObject;

private:
    String FEventName;
    Cardinal FHostId = 0;
    TMethod FInstalled;
};

using TsqEventClass = TsqCustomEvent* (*)(TObject* hostObject, TsqProcVariable* handlerProc);

// Runs an event's handler procedure with the event's arguments, the sender first, and answers true; a
// nested firing while the handler runs is ignored and answers false (its var arguments stay as they came).
bool CallMethodThunk(TsqCustomEvent* event, const std::vector<Variant>& arguments);

// An event property of a host class; assigning a procedure name installs a handler, 0 removes it.
class TsqEventHelper : public TsqCustomHelper {
    HX_CLASS(TsqEventHelper, TsqCustomHelper)
public:
    TsqEventHelper(const String& name, TsqEventClass eventClass)
        : TsqCustomHelper(name, "", sqString), EventClass(eventClass) {}
    Variant GetValue() override { return String(); }
    void SetValue(const Variant& value) override;

    TClass ClassRef = nullptr;
    TsqEventClass EventClass;
};

// A host class as scripts see it: its members, searched along the registered ancestors.
class TsqClassVariable : public TsqCustomVariable {
    HX_CLASS(TsqClassVariable, TsqCustomVariable)
public:
    TsqClassVariable(TClass classRef, const String& ancestorName);
    Variant GetValue() override;  // a typecast passes its argument through

    void RegisterConstructor(const String& syntax, TsqModuleCallback callback);
    TsqMethodHelper* RegisterMethod(const String& syntax, TsqModuleCallback callback);
    void RegisterEvent(const String& name, TsqEventClass eventClass);
    void RegisterProperty(const String& name,
                          const String& typeName,
                          TsqPropertyGetter getter,
                          TsqPropertySetter setter = nullptr);
    // params: the index types separated by commas.
    TsqMethodHelper* RegisterIndexedProperty(const String& name,
                                             const String& params,
                                             const String& typeName,
                                             TsqModuleCallback callback,
                                             bool readOnly);
    void RegisterDefaultProperty(const String& name,
                                 const String& params,
                                 const String& typeName,
                                 TsqModuleCallback callback,
                                 bool readOnly);
    void AddComponentMember(TComponent* component);
    TsqCustomVariable* GetMember(Integer index) const {
        return static_cast<TsqCustomVariable*>(Members.GetItem(index));
    }
    TsqCustomVariable* FindMember(const String& name) const;
    TsqCustomVariable* FindMemberInHierarchy(const String& name) const;

    String AncestorName;
    TClass ClassRef;
    TsqCustomVariable* DefaultProperty = nullptr;
    TsqItemList Members;
    TsqScript* OwnerScript = nullptr;

private:
    void RegisterPublishedProperties();
};

// The elements of a Variant array as Format's tagged arguments, texts whole; an element that is no number,
// text or boolean (Null, an array, an interface) raises EConvertError.
std::vector<TVarRec> VariantArrayToArgs(const Variant& array);

// Object references travel through scripts as integers; 0 is none.
Variant ObjectToVariant(TObject* object);
TObject* VariantToObject(const Variant& value);
// The object a script value stands for, checked: nil gives null where allowNil says so; a stale id, a
// number that is no object or an object of another class fails as a script error.
TObject* CheckedObject(const Variant& value, TClass cls, bool allowNil = false);
template <class T>
T* CheckedObject(const Variant& value, bool allowNil = false) {
    return static_cast<T*>(CheckedObject(value, T::StaticClass(), allowNil));
}

// The script value of an object a script constructor made, recorded so the script may free it again.
// Components with an owner need no record: their owners hear of their end.
Variant CreatedObjectToVariant(TObject* object);
// Frees an object for a script: a component with an owner or an object the script made. Anything else
// belongs to the host (the application, a control's font, a bitmap's canvas, a document's root) and freeing
// it fails as a script error.
void FreeScriptObject(TObject* object);
// Whether the script made the object (and it is not freed yet).
bool IsScriptCreated(TObject* object);
// A check a binding adds for objects that others it made still depend on: it raises to keep the object.
using TsqFreeCheck = void (*)(TObject* object);
void AddFreeCheck(TsqFreeCheck check);
void RemoveFreeCheck(TsqFreeCheck check);

// A type record: a type code and the first 32 characters of a type name.
struct TsqTypeRecord {
    Byte Code;
    String Name;
    TsqTypeRecord(Byte code, const String& name) : Code(code), Name(name.substr(0, 32)) {}
};

Byte GetVariableType(const String& typeName, TsqScript* script);
bool ClassInherits(const String& targetName, const String& sourceName, TsqScript* script);
bool AreTypesCompatible(const TsqTypeRecord& target, const TsqTypeRecord& source, TsqScript* script);
bool CanAssign(const TsqCustomVariable* variable, const TsqCustomVariable* expression, TsqScript* script);
Variant LiteralToVariant(const String& literal);

// What one step of a script may allocate at once: a program text must not be able to take the host's
// memory (an array declared with 2^26 elements would cost gigabytes while compiling). An array counts the
// elements of the arrays nested in it as its own, and arrays nest so deep at most (a flat array is 1 deep:
// copying and freeing an array go down its nesting).
struct TsqLimits {
    Int64 ArrayElements = Int64(1) << 20;
    Integer ArrayDepth = 64;
    Int64 TextLength = Int64(1) << 26;
};
// The limits in force, the ones above; a test lowers them for a while to reach them with small values.
TsqLimits& ScriptLimits();
// A Variant array for a script with those bounds (low, high pairs); "Array too large" beyond the limit.
Variant CreateScriptArray(const std::vector<Integer>& bounds, TVarType elementType);
// Raises "Array too large" or "Text too long" for a size beyond the limits.
void CheckScriptArraySize(Int64 elements);
void CheckScriptArray(Int64 elements, Integer depth);
void CheckScriptTextLength(Int64 length);
// The elements of an array value, those of the arrays nested in it counted too, and how deep they nest; zero
// for a value that is no array. The count stops once it is past the limits.
struct TsqArraySize {
    Int64 Elements = 0;
    Integer Depth = 0;
};
TsqArraySize ScriptArraySize(const Variant& value);
// a + b by the Variant rules; where that joins two texts, a result beyond the text limit raises "Text too
// long" before anything is built.
Variant AddScriptValues(const Variant& a, const Variant& b);
// Joins two texts within the text limit.
String JoinScriptTexts(const String& a, const String& b);
// "line:column" as (column, line); empty text gives (0, 0).
struct TsqPoint {
    Integer X = 0, Y = 0;
};
TsqPoint SourcePosToPoint(const String& position);
// The stored value of an item whose reading and writing are the plain ones (a variable or parameter), so
// hot paths may use it in place; none for every other item.
Variant* PlainValue(TsqCustomVariable* item);

// The host class a class-variable item stands for, or none.
TClass ClassReferenceOf(const TsqCustomVariable* item);
// Parses a declaration text ("function Name(a: Integer; var b: String = 'x'): Variant") into an item
// with the name, result type and parameters.
TsqCustomVariable* ParseDeclaration(const String& text, TsqScript* script);
