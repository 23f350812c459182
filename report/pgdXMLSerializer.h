// pgdXMLSerializer.h - turns a tree of report objects into XML elements and back. One element per object,
// named after its class; published properties become attributes through the type information; what the
// type information cannot express travels as the object's stream properties in one hexadecimal "PropData"
// attribute; references are collected while reading and resolved by name once the whole tree is in.
// Report templates (.pg3) and the attribute texts of prepared pages are written with it.
#pragma once

#include <functional>
#include <vector>

#include "platform/rtl/Collections.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/TypInfo.h"
#include "report/pgdXML.h"

class TReader;
class TMemoryStream;
class TpgdXMLSerializer;

// What the serializer asks of a report object beyond its published properties. The report object base
// implements it; any other component is written and read by its published properties alone. A plain C++
// interface: no reference counting.
class IpgdSerializable {
public:
    // The flags the serializer sets while it reads or writes the object.
    virtual void SetSerialLoading(bool loading) = 0;
    virtual void SetSerialWriting(bool writing) = 0;
    virtual bool SerialWriting() const = 0;
    // The object comes from an ancestor template: its element is named "inherited".
    virtual bool IsSerialAncestor() const = 0;
    // The report: its Name attribute is not read, and no Loaded step is run for it after a read.
    virtual bool IsSerialReport() const = 0;
    // The objects written below this one, in order.
    virtual std::vector<TComponent*> SerialChildren() const = 0;
    // Every descendant, searched by name without case (references are resolved against the report).
    virtual TComponent* FindSerialObject(const String& name) const = 0;
    // Memo views: the text, kept as UTF-8 in the "Text" attribute.
    virtual bool HasSerialText() const { return false; }
    virtual WideString SerialText() const { return WideString(); }
    virtual void SetSerialText(const WideString&) {}
    // The short attributes of prepared pages: 'l', 't', 'w', 'h' set Left, Top, Width, Height.
    virtual void SetSerialBound(char which, Extended value) = 0;
    // The serializer of a load in progress (reports only), for the readers of their collections.
    virtual TpgdXMLSerializer* CurrentSerializer() const { return nullptr; }
    // Places an object made without an owner below its parent (FreeStandingChildren reads).
    virtual void SetSerialParent(TComponent*) {}

protected:
    ~IpgdSerializable() = default;
};

class TpgdFixupItem : public TObject {
    HX_CLASS(TpgdFixupItem, TObject)
public:
    TpgdFixupItem(TPersistent* object, const TPropInfo* prop, const String& value)
        : Object(object), Prop(prop), Value(value) {}
    TPersistent* Object;
    const TPropInfo* Prop;
    String Value;  // the referenced object's name as written
};

class TpgdXMLSerializer : public TObject {
    HX_CLASS(TpgdXMLSerializer, TObject)
public:
    // stream: where whole trees go and come from; null when only items and texts are used.
    explicit TpgdXMLSerializer(TStream* stream);
    ~TpgdXMLSerializer() override;

    // The component (and, with saveChildren, its descendants) into item, or, without one, into a new
    // indented document saved to Stream.
    void WriteComponentTree(TComponent* component, bool saveChildren, TpgdXMLItem* item = nullptr);
    // Rebuilds the tree below component from item, or from a document loaded whole from Stream.
    // Malformed XML raises TpgdInvalidXMLException before anything is applied.
    void ReadComponentTree(TComponent* component, TpgdXMLItem* item = nullptr);
    // The attribute text of one object: " NAME=\"value\"" pairs, each beginning with a blank.
    String PropertiesToAttributes(TPersistent* object, const String& prefix = String(), TPersistent* ancestor = nullptr);
    void AttributesToProperties(const String& text, TPersistent* object);
    // The class name directly followed by the object's attributes.
    String ObjectToText(TComponent* component);
    // A new object of the class named first in text, owned by owner; null for a blank text;
    // EClassNotFound for an unregistered class.
    TComponent* ObjectFromText(TComponent* owner, const String& text);
    // "<" + ObjectToText + "/>" to Stream.
    void WriteObjectLine(TComponent* component);
    void ReadCollectionItem(TComponent* owner, TCollectionItem* item, const String& text);
    void AddFixup(TPersistent* object, const TPropInfo* prop, const String& text);
    void FixupReferences();

    // The reader of stream properties, for collection readers working inside a load.
    TReader* Reader() const { return FReader; }

    TStringList* Errors;  // sorted, duplicates ignored
    TComponent* Owner = nullptr;
    bool SerializeDefaultValues = false;
    // Children are made without an owner and never looked up by name: prepared pages repeat names.
    bool FreeStandingChildren = false;
    TStream* Stream;
    // Answers the ancestor of an object of that name (compared property by property while writing).
    std::function<TPersistent*(const String& name)> OnGetAncestor;

private:
    void WriteElement(TComponent* component, bool saveChildren, TpgdXMLItem* item, bool isRoot);
    void ReadElement(TpgdXMLItem* item, TComponent* parent, TComponent* root);
    String PropertyToAttribute(TPersistent* object, const TPropInfo& prop, const String& prefix, TPersistent* ancestor);
    String StreamProperties(TPersistent* object);
    String ReferenceText(const TComponent* component) const;
    void ApplyAttribute(TPersistent* object, const String& name, const String& value);
    void ApplyProperty(TPersistent* object, const TPropInfo& prop, const String& value);
    void ReadStreamProperties(TPersistent* object, const String& hex);
    void ReadPropertiesFrom(TPersistent* object, const String& hex, TMemoryStream* stream, TReader* reader);

    TReader* FReader;
    TMemoryStream* FMemoryStream;
    std::vector<TpgdFixupItem*> FFixups;
    std::vector<TComponent*> FReadObjects;
    bool FReadingStreamProperties = false;
};
