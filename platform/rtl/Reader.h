// Reader.h - TReader: reads values, published properties, collections and component images from the
// binary property stream. A root is read whole: children are created through the class registry with
// the root as owner, published fields are set by component name, handlers are bound by method name,
// references are resolved after the whole root, and Loaded runs once per component in creation order.
// Malformed data raises EReadError and never reads past the stream's end.
#pragma once

#include <vector>

#include "platform/rtl/Filer.h"
#include "platform/rtl/TypInfo.h"

class TCollection;
class TCollectionItem;
class TReader;

// An unknown property: set Skip to pass over its value; otherwise reading fails.
using TPropertyNotFoundEvent =
    TDelegate<void(TReader* Reader, TPersistent* Instance, const String& PropName, bool& Skip)>;
// A class the registry does not know: set ComponentClass to the class to create.
using TFindComponentClassEvent = TDelegate<void(TReader* Reader, const String& ClassName, TClass& ComponentClass)>;
// A handler name the root does not publish: set Method to bind (the handler vouches that it fits the
// event), or clear Error to leave the event unassigned.
using TFindMethodEvent = TDelegate<void(TReader* Reader, const String& MethodName, TMethod& Method, bool& Error)>;
// Called before a component read from the stream takes its name; Name may be changed, e.g. when the
// owner already has a component of that name.
using TSetNameEvent = TDelegate<void(TReader* Reader, TComponent* Component, String& Name)>;
// An inherited component that is not there: set Component to the one to read into.
using TAncestorNotFoundEvent =
    TDelegate<void(TReader* Reader, const String& ComponentName, TClass ComponentClass, TComponent*& Component)>;

class TReader : public TFiler {
    HX_CLASS(TReader, TFiler)
public:
    explicit TReader(TStream* stream) : TFiler(stream) {}

    void DefineProperty(const String& name,
                        const TReaderProc& readData,
                        const TWriterProc& writeData,
                        bool hasData) override;
    void DefineBinaryProperty(const String& name,
                              const TStreamProc& readData,
                              const TStreamProc& writeData,
                              bool hasData) override;

    // The next byte as a value kind, without consuming or checking it; ReadValue raises for an unknown kind.
    TValueType NextValue();
    TValueType ReadValue();
    bool EndOfList() { return NextValue() == vaNull; }
    void ReadListBegin() { CheckValue(vaList); }
    void ReadListEnd() { CheckValue(vaNull); }
    void ReadSignature();
    void ReadPrefix(TFilerFlags& flags, Integer& childPos);

    // Each accepts the kinds a writer may have chosen for the value and raises EReadError for others.
    Integer ReadInteger();
    Int64 ReadInt64();
    bool ReadBoolean();
    char ReadChar();
    WideChar ReadWideChar();
    Extended ReadFloat();  // any float or integer kind
    Single ReadSingle();
    Double ReadDouble();
    Double ReadCurrency();
    TDateTime ReadDate();
    // Narrow text in code page 936; wide and UTF-8 strings are converted.
    String ReadString();
    WideString ReadWideString();
    std::string ReadUTF8String();
    // Identifiers; False, True and nil come back as those words.
    String ReadIdent();
    Cardinal ReadSet(const TEnumTypeInfo& elementType);
    // nil gives Empty, vaNull Null, a list a variant array counted from 0.
    Variant ReadVariant();
    // The element names of a set value, for readers that have no type.
    std::vector<String> ReadSetNames();
    std::string ReadBinary();
    // A name or class name: a length byte and its bytes.
    String ReadStr();
    void SkipValue();

    // Replaces the items of collection with those that follow the collection kind; the caller has read
    // the kind itself (ReadValue), as WriteCollection wrote it.
    void ReadCollection(TCollection* collection);
    // One property of instance (a dotted name walks nested objects).
    void ReadProperty(TPersistent* instance);
    // A child component image: found by name when inherited, otherwise created with Owner as owner.
    TComponent* ReadComponent(TComponent* component);
    // Properties and children of instance (what ReadState does for the component base).
    void ReadData(TComponent* instance);
    // Reads a whole root (signature first) into root, or creates it from the stream's class when root
    // is null. A root the reader created is freed again when reading fails.
    TComponent* ReadRootComponent(TComponent* root);
    // Resolves the component references read so far against LookupRoot and the global lookup; an
    // unresolved reference leaves its property unchanged. ReadRootComponent does this itself.
    void FixupReferences();

    // The owner of created components and the parent of the component whose children are read.
    TComponent* Owner() const { return FOwner; }
    void SetOwner(TComponent* owner) { FOwner = owner; }
    TComponent* Parent() const { return FParent; }
    void SetParent(TComponent* parent) { FParent = parent; }

    // For a root read in several passes (an inherited form): the components read go to sink, and the
    // caller runs Loaded once all passes are done.
    void DeferLoaded(std::vector<TComponent*>* sink) { FLoadedSink = sink; }

    TPropertyNotFoundEvent OnPropertyNotFound;
    TFindComponentClassEvent OnFindComponentClass;
    TFindMethodEvent OnFindMethod;
    TSetNameEvent OnSetName;
    TAncestorNotFoundEvent OnAncestorNotFound;

private:
    struct TFixup {
        TPersistent* Instance;
        const TPropInfo* Prop;
        String Name;
        std::vector<TCollectionItem*> Items;  // the collection items being read when it was made
    };

    void Read(void* buffer, Integer count) { FStream->ReadBuffer(buffer, count); }
    template <class T>
    T ReadRaw() {
        T value;
        Read(&value, sizeof(value));
        return value;
    }
    // A length read from the stream, checked against the bytes that remain.
    Integer ReadLength(Integer unitSize);
    void SkipBytes(Int64 count);
    void CheckValue(TValueType expected);
    [[noreturn]] void PropValueError();
    String ReadBytes(Integer count);

    void ReadPropValue(TPersistent* instance, const TPropInfo& prop);
    void ReadOrdProp(TPersistent* instance, const TPropInfo& prop);
    void ReadObjectProp(TPersistent* instance, const TPropInfo& prop);
    void ReadMethodProp(TPersistent* instance, const TPropInfo& prop);
    TPersistent* WalkPath(TPersistent* instance, const std::vector<String>& parts);
    void PropertyNotFound(TPersistent* instance, const String& name);
    TClass FindComponentClass(const String& className);
    TComponent* FindAncestor(const String& name, const String& className);
    void SetComponentName(TComponent* component, String name);
    void SetNameField(TComponent* component);
    void StartLoading(TComponent* component);
    TComponent* FindReference(const String& path) const;
    void DropFixupsOf(const TCollection* collection);
    void FinishLoading(bool callLoaded);

    TComponent* FOwner = nullptr;
    TComponent* FParent = nullptr;
    String FPropName;  // the defined property still looked for while DefineProperties runs
    int FDepth = 0;
    std::vector<TFixup> FFixups;
    std::vector<TCollectionItem*> FItems;  // the collection items being read, outermost first
    std::vector<TComponent*> FLoaded;      // in creation order
    std::vector<TComponent*>* FLoadedSink = nullptr;
};
