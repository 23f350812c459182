// sq_iclassesrtti.cpp - the basic classes as scripts see them. Every member checks the objects it is given
// (the instance too), so a stale or made-up object value is a script error, not a wild pointer.
#include "script/sq_iclassesrtti.h"

#include <algorithm>

#include "platform/rtl/Collections.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Lists.h"
#include "platform/rtl/MathUtils.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/StringList.h"
#include "script/sq_imodule.h"
#include "script/sq_xml.h"

namespace sq_iclassesrtti {

HX_CLASS_IMPL(TFunctions)

namespace {

using namespace sq_imodule;

// A registered class's instance, set up completely as the class's constructor would leave it.
TObject* Construct(TClass cls, TComponent* owner) {
    if (!cls->Construct) throw EInvalidOperation(String("Cannot create an object of class ") + cls->Name);
    TObject* object = cls->Construct(owner);
    try {
        object->AfterConstruction();
    } catch (...) {
        delete object;
        throw;
    }
    return object;
}

// The memory stream a script makes grows no larger than a text may, whichever call writes to it (its own
// Write at a far Position, CopyFrom, a load, another object's SaveToStream). It stays a TMemoryStream to
// the script: no class record of its own.
class TScriptMemoryStream : public TMemoryStream {
public:
    Integer Write(const void* buffer, Integer count) override {
        if (count > 0) CheckScriptTextLength(Position() + count);
        return TMemoryStream::Write(buffer, count);
    }
    void SetSize(Int64 size) override {
        CheckScriptTextLength(size);
        TMemoryStream::SetSize(size);
    }
};

// The classes a script may create without an owner, where the class record has no factory of its own.
TObject* CreatePlain(TClass cls) {
    static const std::map<TClass, TObject* (*)()> factories{
        {TObject::StaticClass(), [] { return new TObject; }},
        {TList::StaticClass(), []() -> TObject* { return new TList; }},
        {TStringList::StaticClass(), []() -> TObject* { return new TStringList; }},
        {TMemoryStream::StaticClass(), []() -> TObject* { return new TScriptMemoryStream; }},
    };
    if (cls->Construct) return Construct(cls, nullptr);
    auto factory = factories.find(cls);
    if (factory == factories.end()) throw EInvalidOperation(String("Cannot create an object of class ") + cls->Name);
    return factory->second();
}

// An XML item in a tree leaves it when freed, so any item but a document's root may go.
Variant FreeObject(TObject* instance, TsqMethodHelper*) {
    TObject* object = Self<TObject>(instance);
    auto* item = dynamic_cast<TsqXMLItem*>(object);
    if (item && item->Parent())
        delete item;
    else
        FreeScriptObject(object);
    return Integer(0);
}

const TMembers kObject{
    {"FREE", FreeObject},
    {"CLASSNAME", [](TObject* instance, TsqMethodHelper*) -> Variant { return Self<TObject>(instance)->ClassName(); }},
};

const TMembers kPersistent{
    {"ASSIGN",
     [](TObject* instance, TsqMethodHelper* c) {
         Self<TPersistent>(instance)->Assign(ObjectArg<TPersistent>(c, 0, true));
         return Variant(Integer(0));
     }},
};

const TMembers kCollection{
    {"CLEAR",
     [](TObject* instance, TsqMethodHelper*) {
         Self<TCollection>(instance)->Clear();
         return Variant(Integer(0));
     }},
    {"ITEMS.GET", [](TObject* instance,
                     TsqMethodHelper* c) { return ObjectToVariant(Self<TCollection>(instance)->Items(IntArg(c, 0))); }},
};

const TMembers kList{
    {"ADD",
     [](TObject* instance, TsqMethodHelper* c) -> Variant {
         return Self<TList>(instance)->Add(ObjectArg<TObject>(c, 0, true));
     }},
    {"CLEAR",
     [](TObject* instance, TsqMethodHelper*) {
         Self<TList>(instance)->Clear();
         return Variant(Integer(0));
     }},
    {"DELETE",
     [](TObject* instance, TsqMethodHelper* c) {
         Self<TList>(instance)->Delete(IntArg(c, 0));
         return Variant(Integer(0));
     }},
    {"INDEXOF",
     [](TObject* instance, TsqMethodHelper* c) -> Variant {
         return Self<TList>(instance)->IndexOf(VariantToObject(c->GetParamValue(0)));
     }},
    {"INSERT",
     [](TObject* instance, TsqMethodHelper* c) {
         Self<TList>(instance)->Insert(IntArg(c, 0), ObjectArg<TObject>(c, 1, true));
         return Variant(Integer(0));
     }},
    {"REMOVE",
     [](TObject* instance, TsqMethodHelper* c) -> Variant {
         return Self<TList>(instance)->Remove(VariantToObject(c->GetParamValue(0)));
     }},
    {"ITEMS.GET",
     [](TObject* instance, TsqMethodHelper* c) {
         return ObjectToVariant(static_cast<TObject*>(Self<TList>(instance)->Items(IntArg(c, 0))));
     }},
    {"ITEMS.SET",
     [](TObject* instance, TsqMethodHelper* c) {
         Self<TList>(instance)->SetItems(IntArg(c, 0), ObjectArg<TObject>(c, 1, true));
         return Variant(Integer(0));
     }},
};

// A list's Text and CommaText as the class library makes them, measured before they are made: Text is every
// item with a line break; CommaText joins the items with commas, quoting (and doubling the quotes of) an
// item with a blank, a control character, a comma or a quote, and gives one empty item as "".
Int64 TextLength(const TStrings* strings) {
    Int64 length = 0;
    for (Integer i = 0; i < strings->Count(); ++i)
        length += Int64(strings->Get(i).size()) + 2;
    return length;
}

Int64 CommaTextLength(const TStrings* strings) {
    if (strings->Count() == 1 && strings->Get(0).empty()) return 2;
    Int64 length = Max(strings->Count() - 1, 0);
    for (Integer i = 0; i < strings->Count(); ++i) {
        const String item = strings->Get(i);
        const auto quotes = std::count(item.begin(), item.end(), '"');
        const bool quoted =
            std::any_of(item.begin(), item.end(), [](char c) { return Byte(c) <= ' ' || c == '"' || c == ','; });
        length += Int64(item.size()) + (quoted ? quotes + 2 : 0);
    }
    return length;
}

// The list, once its Text is known to be within the text limit: the getter's, and the one saving makes.
TStrings* WithTextInBounds(TStrings* strings) {
    CheckScriptTextLength(TextLength(strings));
    return strings;
}

String BoundedCommaText(const TStrings* strings) {
    CheckScriptTextLength(CommaTextLength(strings));
    return strings->CommaText();
}

// What a load reads from a stream's position to its end becomes texts: a longer source is refused before
// anything is read.
TStream* BoundedSource(TStream* stream) {
    CheckScriptTextLength(stream->Size() - stream->Position());
    return stream;
}

// Loads the file through a stream of its own, opened as the class library's own loads open it.
template <typename T>
Variant LoadBoundedFile(T* target, const String& fileName) {
    TFileStream file(fileName, fmOpenRead | fmShareDenyWrite);
    target->LoadFromStream(BoundedSource(&file));
    return Done();
}

const TMembers kStrings{
    {"ADD", [](TObject* i, TsqMethodHelper* c) -> Variant { return Self<TStrings>(i)->Add(TextArg(c, 0)); }},
    {"ADDOBJECT",
     [](TObject* i, TsqMethodHelper* c) -> Variant {
         return Self<TStrings>(i)->AddObject(TextArg(c, 0), ObjectArg<TObject>(c, 1, true));
     }},
    {"CLEAR", [](TObject* i, TsqMethodHelper*) { return Self<TStrings>(i)->Clear(), Done(); }},
    {"DELETE", [](TObject* i, TsqMethodHelper* c) { return Self<TStrings>(i)->Delete(IntArg(c, 0)), Done(); }},
    {"INDEXOF", [](TObject* i, TsqMethodHelper* c) -> Variant { return Self<TStrings>(i)->IndexOf(TextArg(c, 0)); }},
    {"INDEXOFNAME",
     [](TObject* i, TsqMethodHelper* c) -> Variant { return Self<TStrings>(i)->IndexOfName(TextArg(c, 0)); }},
    {"INDEXOFOBJECT",
     [](TObject* i, TsqMethodHelper* c) -> Variant {
         return Self<TStrings>(i)->IndexOfObject(VariantToObject(c->GetParamValue(0)));
     }},
    {"INSERT",
     [](TObject* i, TsqMethodHelper* c) { return Self<TStrings>(i)->Insert(IntArg(c, 0), TextArg(c, 1)), Done(); }},
    {"INSERTOBJECT",
     [](TObject* i, TsqMethodHelper* c) {
         return Self<TStrings>(i)->InsertObject(IntArg(c, 0), TextArg(c, 1), ObjectArg<TObject>(c, 2, true)), Done();
     }},
    {"LOADFROMFILE", [](TObject* i, TsqMethodHelper* c) { return LoadBoundedFile(Self<TStrings>(i), TextArg(c, 0)); }},
    {"LOADFROMSTREAM",
     [](TObject* i, TsqMethodHelper* c) {
         return Self<TStrings>(i)->LoadFromStream(BoundedSource(ObjectArg<TStream>(c, 0))), Done();
     }},
    {"SAVETOFILE",
     [](TObject* i, TsqMethodHelper* c) {
         return WithTextInBounds(Self<TStrings>(i))->SaveToFile(TextArg(c, 0)), Done();
     }},
    {"MOVE",
     [](TObject* i, TsqMethodHelper* c) { return Self<TStrings>(i)->Move(IntArg(c, 0), IntArg(c, 1)), Done(); }},
    {"SAVETOSTREAM",
     [](TObject* i, TsqMethodHelper* c) {
         return WithTextInBounds(Self<TStrings>(i))->SaveToStream(ObjectArg<TStream>(c, 0)), Done();
     }},
    {"NAMES.GET", [](TObject* i, TsqMethodHelper* c) -> Variant { return Self<TStrings>(i)->Names(IntArg(c, 0)); }},
    {"OBJECTS.GET",
     [](TObject* i, TsqMethodHelper* c) { return ObjectToVariant(Self<TStrings>(i)->Objects(IntArg(c, 0))); }},
    {"OBJECTS.SET",
     [](TObject* i, TsqMethodHelper* c) {
         return Self<TStrings>(i)->SetObjects(IntArg(c, 0), ObjectArg<TObject>(c, 1, true)), Done();
     }},
    {"VALUES.GET", [](TObject* i, TsqMethodHelper* c) -> Variant { return Self<TStrings>(i)->Values(TextArg(c, 0)); }},
    {"VALUES.SET",
     [](TObject* i, TsqMethodHelper* c) { return Self<TStrings>(i)->SetValues(TextArg(c, 0), TextArg(c, 1)), Done(); }},
    {"STRINGS.GET", [](TObject* i, TsqMethodHelper* c) -> Variant { return Self<TStrings>(i)->Strings(IntArg(c, 0)); }},
    {"STRINGS.SET",
     [](TObject* i, TsqMethodHelper* c) { return Self<TStrings>(i)->SetStrings(IntArg(c, 0), TextArg(c, 1)), Done(); }},
};

Variant FindString(TObject* instance, TsqMethodHelper* c) {
    Integer index = 0;
    bool found = Self<TStringList>(instance)->Find(TextArg(c, 0), index);
    c->SetParamValue(1, index);
    return found;
}

const TMembers kStringList{
    {"FIND", FindString},
    {"SORT", [](TObject* i, TsqMethodHelper*) { return Self<TStringList>(i)->Sort(), Done(); }},
};

// Read fills a text of Count bytes and cuts it to what the stream gave; it never sets aside more than the
// stream still holds, whatever Count says, nor more than a text may hold.
Variant ReadStream(TObject* instance, TsqMethodHelper* c) {
    TStream* stream = Self<TStream>(instance);
    Int64 left = Max(stream->Size() - stream->Position(), Int64(0));
    const Int64 length = Min(Int64(Max(IntArg(c, 1), 0)), left);
    CheckScriptTextLength(length);
    String buffer(size_t(length), '\0');
    Integer read = stream->Read(buffer.data(), Integer(buffer.size()));
    buffer.resize(size_t(Max(read, 0)));
    c->SetParamValue(0, buffer);
    return read;
}

// Write never reads past the Buffer text, whatever Count says.
Variant WriteStream(TObject* instance, TsqMethodHelper* c) {
    String buffer = TextArg(c, 0);
    Integer count = Min(Max(IntArg(c, 1), 0), Integer(buffer.size()));
    return Self<TStream>(instance)->Write(buffer.data(), count);
}

Variant SeekStream(TObject* instance, TsqMethodHelper* c) {
    Integer origin = IntArg(c, 1);
    if (origin < soBeginning || origin > soEnd) throw EInvalidOperation("Invalid seek origin");
    return Integer(Self<TStream>(instance)->Seek(IntArg(c, 0), TSeekOrigin(origin)));
}

const TMembers kStream{
    {"READ", ReadStream},
    {"WRITE", WriteStream},
    {"SEEK", SeekStream},
    {"COPYFROM",
     [](TObject* i, TsqMethodHelper* c) -> Variant {
         return Self<TStream>(i)->CopyFrom(ObjectArg<TStream>(c, 0), c->GetParamValue(1).AsInt64());
     }},
};

const TMembers kMemoryStream{
    {"CLEAR", [](TObject* i, TsqMethodHelper*) { return Self<TMemoryStream>(i)->Clear(), Done(); }},
    {"LOADFROMSTREAM",
     [](TObject* i, TsqMethodHelper* c) {
         return Self<TMemoryStream>(i)->LoadFromStream(ObjectArg<TStream>(c, 0)), Done();
     }},
    {"LOADFROMFILE",
     [](TObject* i, TsqMethodHelper* c) { return Self<TMemoryStream>(i)->LoadFromFile(TextArg(c, 0)), Done(); }},
    {"SAVETOSTREAM",
     [](TObject* i, TsqMethodHelper* c) {
         return Self<TMemoryStream>(i)->SaveToStream(ObjectArg<TStream>(c, 0)), Done();
     }},
    {"SAVETOFILE",
     [](TObject* i, TsqMethodHelper* c) { return Self<TMemoryStream>(i)->SaveToFile(TextArg(c, 0)), Done(); }},
};

// An item may join a tree when it is already in one or the script made it: a document's root stays its
// document's. Joining its own subtree would make a cycle.
TsqXMLItem* JoiningItem(TsqXMLItem* parent, TsqMethodHelper* c, Integer index) {
    auto* item = ObjectArg<TsqXMLItem>(c, index);
    if (!item->Parent() && !IsScriptCreated(item))
        throw EInvalidOperation("The root of a document cannot join another tree");
    for (TsqXMLItem* up = parent; up; up = up->Parent())
        if (up == item) throw EInvalidOperation("An item cannot join its own subtree");
    return item;
}

Variant ItemOrNone(TsqXMLItem* item) { return ObjectToVariant(item); }

const TMembers kXMLItem{
    {"ADDITEM",
     [](TObject* i, TsqMethodHelper* c) {
         auto* self = Self<TsqXMLItem>(i);
         return self->AddItem(JoiningItem(self, c, 0)), Done();
     }},
    {"CLEAR", [](TObject* i, TsqMethodHelper*) { return Self<TsqXMLItem>(i)->Clear(), Done(); }},
    {"INSERTITEM",
     [](TObject* i, TsqMethodHelper* c) {
         auto* self = Self<TsqXMLItem>(i);
         return self->InsertItem(IntArg(c, 0), JoiningItem(self, c, 1)), Done();
     }},
    {"ADD", [](TObject* i, TsqMethodHelper*) { return ItemOrNone(Self<TsqXMLItem>(i)->Add()); }},
    {"FIND", [](TObject* i, TsqMethodHelper* c) -> Variant { return Self<TsqXMLItem>(i)->Find(TextArg(c, 0)); }},
    {"FINDITEM",
     [](TObject* i, TsqMethodHelper* c) { return ItemOrNone(Self<TsqXMLItem>(i)->FindItem(TextArg(c, 0))); }},
    {"ROOT", [](TObject* i, TsqMethodHelper*) { return ItemOrNone(Self<TsqXMLItem>(i)->Root()); }},
    {"ITEMS.GET", [](TObject* i, TsqMethodHelper* c) { return ItemOrNone(Self<TsqXMLItem>(i)->Items(IntArg(c, 0))); }},
    {"PROP.GET", [](TObject* i, TsqMethodHelper* c) -> Variant { return Self<TsqXMLItem>(i)->Prop(TextArg(c, 0)); }},
    {"PROP.SET",
     [](TObject* i, TsqMethodHelper* c) { return Self<TsqXMLItem>(i)->SetProp(TextArg(c, 0), TextArg(c, 1)), Done(); }},
};

const TMembers kXMLDocument{
    {"SAVETOSTREAM",
     [](TObject* i, TsqMethodHelper* c) {
         return Self<TsqXMLDocument>(i)->SaveToStream(ObjectArg<TStream>(c, 0)), Done();
     }},
    {"LOADFROMSTREAM",
     [](TObject* i, TsqMethodHelper* c) {
         return Self<TsqXMLDocument>(i)->LoadFromStream(BoundedSource(ObjectArg<TStream>(c, 0))), Done();
     }},
    {"SAVETOFILE",
     [](TObject* i, TsqMethodHelper* c) { return Self<TsqXMLDocument>(i)->SaveToFile(TextArg(c, 0)), Done(); }},
    {"LOADFROMFILE",
     [](TObject* i, TsqMethodHelper* c) { return LoadBoundedFile(Self<TsqXMLDocument>(i), TextArg(c, 0)); }},
};

void DeclareObjects(TsqScript* script) {
    TsqClassVariable* object = script->DeclareClass(TObject::StaticClass(), "");
    object->RegisterConstructor("constructor Create", [](TObject*, TClass cls, const String&, TsqMethodHelper*) {
        return CreatedObjectToVariant(CreatePlain(cls));
    });
    static const char* const objectDecls[] = {"procedure Free", "function ClassName: String"};
    RegisterMethods(object, objectDecls, kObject);
    TsqClassVariable* persistent = script->DeclareClass(TPersistent::StaticClass(), "TObject");
    persistent->RegisterMethod("procedure Assign(Source: TPersistent)", Dispatcher(kPersistent));
    script->DeclareClass(TCollectionItem::StaticClass(), "TPersistent");
    TsqClassVariable* collection = script->DeclareClass(TCollection::StaticClass(), "TPersistent");
    collection->RegisterMethod("procedure Clear", Dispatcher(kCollection));
    collection->RegisterProperty("Count", "Integer",
                                 Getter<TCollection>([](TCollection* c) -> Variant { return c->Count(); }));
    collection->RegisterDefaultProperty("Items", "Integer", "TCollectionItem", Dispatcher(kCollection), true);
}

void DeclareLists(TsqScript* script) {
    TsqClassVariable* list = script->DeclareClass(TList::StaticClass(), "TObject");
    static const char* const listDecls[] = {"function Add(Item: TObject): Integer",
                                            "procedure Clear",
                                            "procedure Delete(Index: Integer)",
                                            "function IndexOf(Item: TObject): Integer",
                                            "procedure Insert(Index: Integer; Item: TObject)",
                                            "function Remove(Item: TObject): Integer"};
    RegisterMethods(list, listDecls, kList);
    list->RegisterProperty("Count", "Integer", Getter<TList>([](TList* l) -> Variant { return l->Count(); }));
    list->RegisterDefaultProperty("Items", "Integer", "TObject", Dispatcher(kList), false);
}

void DeclareStrings(TsqScript* script) {
    TsqClassVariable* strings = script->DeclareClass(TStrings::StaticClass(), "TPersistent");
    static const char* const stringsDecls[] = {"function IndexOfName(const Name: string): Integer",
                                               "function IndexOfObject(AObject: TObject): Integer",
                                               "procedure InsertObject(Index: Integer; const S: string; AObject: TObject)",
                                               "procedure Move(CurIndex, NewIndex: Integer)"};
    RegisterMethods(strings, kStringListDecls, kStrings);
    RegisterMethods(strings, stringsDecls, kStrings);
    strings->RegisterProperty(
        "CommaText", "string", Getter<TStrings>([](TStrings* s) -> Variant { return BoundedCommaText(s); }),
        [](TObject* i, TClass, const String&, const Variant& v) { Self<TStrings>(i)->SetCommaText(v.AsString()); });
    strings->RegisterProperty("Count", "Integer", Getter<TStrings>([](TStrings* s) -> Variant { return s->Count(); }));
    strings->RegisterIndexedProperty("Names", "Integer", "string", Dispatcher(kStrings), true);
    strings->RegisterIndexedProperty("Objects", "Integer", "TObject", Dispatcher(kStrings), false);
    strings->RegisterIndexedProperty("Values", "String", "string", Dispatcher(kStrings), false);
    strings->RegisterDefaultProperty("Strings", "Integer", "string", Dispatcher(kStrings), false);
    strings->RegisterProperty(
        "Text", "string", Getter<TStrings>([](TStrings* s) -> Variant { return WithTextInBounds(s)->Text(); }),
        [](TObject* i, TClass, const String&, const Variant& v) { Self<TStrings>(i)->SetText(v.AsString()); });

    TsqClassVariable* list = script->DeclareClass(TStringList::StaticClass(), "TStrings");
    static const char* const listDecls[] = {"function Find(s: String; var Index: Integer): Boolean", "procedure Sort"};
    RegisterMethods(list, listDecls, kStringList);
    list->RegisterProperty("Duplicates", "TDuplicates",
                           Getter<TStringList>([](TStringList* l) -> Variant { return Integer(l->Duplicates()); }),
                           [](TObject* i, TClass, const String&, const Variant& v) {
                               Integer value = v.AsInteger();
                               if (value < dupIgnore || value > dupError)
                                   throw EInvalidOperation("Invalid TDuplicates value");
                               Self<TStringList>(i)->SetDuplicates(TDuplicates(value));
                           });
    list->RegisterProperty(
        "Sorted", "Boolean", Getter<TStringList>([](TStringList* l) -> Variant { return l->Sorted(); }),
        [](TObject* i, TClass, const String&, const Variant& v) { Self<TStringList>(i)->SetSorted(v.AsBoolean()); });
}

void DeclareStreams(TsqScript* script) {
    TsqClassVariable* stream = script->DeclareClass(TStream::StaticClass(), "TObject");
    static const char* const streamDecls[] = {"function Read(var Buffer: string; Count: Longint): Longint",
                                              "function Write(Buffer: string; Count: Longint): Longint",
                                              "function Seek(Offset: Longint; Origin: Word): Longint",
                                              "function CopyFrom(Source: TStream; Count: Longint): Longint"};
    RegisterMethods(stream, streamDecls, kStream);
    stream->RegisterProperty(
        "Position", "Longint", Getter<TStream>([](TStream* s) -> Variant { return s->Position(); }),
        [](TObject* i, TClass, const String&, const Variant& v) { Self<TStream>(i)->SetPosition(v.AsInt64()); });
    stream->RegisterProperty("Size", "Longint", Getter<TStream>([](TStream* s) -> Variant { return s->Size(); }));

    TsqClassVariable* file = script->DeclareClass(TFileStream::StaticClass(), "TStream");
    file->RegisterConstructor("constructor Create(Filename: String; Mode: Word)",
                              [](TObject*, TClass, const String&, TsqMethodHelper* c) {
                                  return CreatedObjectToVariant(new TFileStream(TextArg(c, 0), Word(IntArg(c, 1))));
                              });
    TsqClassVariable* memory = script->DeclareClass(TMemoryStream::StaticClass(), "TStream");
    static const char* const memoryDecls[] = {
        "procedure Clear", "procedure LoadFromStream(Stream: TStream)", "procedure LoadFromFile(Filename: String)",
        "procedure SaveToStream(Stream: TStream)", "procedure SaveToFile(Filename: String)"};
    RegisterMethods(memory, memoryDecls, kMemoryStream);
}

void DeclareComponent(TsqScript* script) {
    TsqClassVariable* component = script->DeclareClass(TComponent::StaticClass(), "TPersistent");
    component->RegisterConstructor("constructor Create(AOwner: TComponent)",
                                   [](TObject*, TClass cls, const String&, TsqMethodHelper* c) {
                                       return CreatedObjectToVariant(Construct(cls, ObjectArg<TComponent>(c, 0, true)));
                                   });
    component->RegisterProperty("Owner", "TComponent",
                                Getter<TComponent>([](TComponent* c) { return ObjectToVariant(c->Owner()); }));
}

void DeclareXml(TsqScript* script) {
    TsqClassVariable* item = script->DeclareClass(TsqXMLItem::StaticClass(), "TObject");
    item->RegisterConstructor("constructor Create", [](TObject*, TClass, const String&, TsqMethodHelper*) {
        return CreatedObjectToVariant(new TsqXMLItem);
    });
    static const char* const itemDecls[] = {"procedure AddItem(Item: TsqXMLItem)",
                                            "procedure Clear",
                                            "procedure InsertItem(Index: Integer; Item: TsqXMLItem)",
                                            "function Add: TsqXMLItem",
                                            "function Find(const Name: String): Integer",
                                            "function FindItem(const Name: String): TsqXMLItem",
                                            "function Root: TsqXMLItem"};
    RegisterMethods(item, itemDecls, kXMLItem);
    item->RegisterProperty(
        "Data", "Integer", Getter<TsqXMLItem>([](TsqXMLItem* x) -> Variant { return Integer(x->Data); }),
        Setter<TsqXMLItem>([](TsqXMLItem* x, const Variant& v) { x->Data = Cardinal(v.AsInteger()); }));
    item->RegisterProperty("Count", "Integer", Getter<TsqXMLItem>([](TsqXMLItem* x) -> Variant { return x->Count(); }));
    item->RegisterDefaultProperty("Items", "Integer", "TsqXMLItem", Dispatcher(kXMLItem), true);
    item->RegisterIndexedProperty("Prop", "String", "String", Dispatcher(kXMLItem), false);
    item->RegisterProperty("Name", "String", Getter<TsqXMLItem>([](TsqXMLItem* x) -> Variant { return x->Name; }),
                           Setter<TsqXMLItem>([](TsqXMLItem* x, const Variant& v) { x->Name = v.AsString(); }));
    item->RegisterProperty("Parent", "TsqXMLItem",
                           Getter<TsqXMLItem>([](TsqXMLItem* x) { return ObjectToVariant(x->Parent()); }));
    item->RegisterProperty("Text", "String", Getter<TsqXMLItem>([](TsqXMLItem* x) -> Variant { return x->Text; }),
                           Setter<TsqXMLItem>([](TsqXMLItem* x, const Variant& v) { x->Text = v.AsString(); }));

    TsqClassVariable* document = script->DeclareClass(TsqXMLDocument::StaticClass(), "TObject");
    document->RegisterConstructor("constructor Create", [](TObject*, TClass, const String&, TsqMethodHelper*) {
        return CreatedObjectToVariant(new TsqXMLDocument);
    });
    static const char* const documentDecls[] = {
        "procedure SaveToStream(Stream: TStream)", "procedure LoadFromStream(Stream: TStream)",
        "procedure SaveToFile(const FileName: String)", "procedure LoadFromFile(const FileName: String)"};
    RegisterMethods(document, documentDecls, kXMLDocument);
    document->RegisterProperty("Root", "TsqXMLItem",
                               Getter<TsqXMLDocument>([](TsqXMLDocument* d) { return ObjectToVariant(d->Root()); }));
}

void DeclareConstants(TsqScript* script) {
    static const std::pair<const char*, Integer> constants[] = {
        {"fmCreate", 65535},      {"fmOpenRead", 0},        {"fmOpenWrite", 1},      {"fmOpenReadWrite", 2},
        {"fmShareExclusive", 16}, {"fmShareDenyWrite", 32}, {"fmShareDenyNone", 64}, {"soFromBeginning", 0},
        {"soFromCurrent", 1},     {"soFromEnd", 2}};
    for (auto [name, value] : constants)
        script->DeclareConstant(name, "Integer", value);
    script->DeclareEnumeration("TDuplicates", "dupIgnore, dupAccept, dupError");
    script->DeclareEnumeration("TPrinterOrientation", "poPortrait, poLandscape");
}

}  // namespace

TFunctions::TFunctions(TsqScript* script) : TsqRTTIModule(script) {
    DeclareConstants(script);
    DeclareObjects(script);
    DeclareLists(script);
    DeclareStrings(script);
    DeclareStreams(script);
    DeclareComponent(script);
    DeclareXml(script);
}

}  // namespace sq_iclassesrtti
