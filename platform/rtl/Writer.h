// Writer.h - TWriter: writes values, published properties, collections and component images to the
// binary property stream. A property is left out when it is read-only, not stored, or equal to its
// default (ordinals) or to the ancestor's value; floats and strings are always written when there is
// no ancestor. Handlers are written by method name, references by component name.
#pragma once

#include "platform/rtl/Filer.h"
#include "platform/rtl/TypInfo.h"

class TCollection;

class TWriter : public TFiler {
    HX_CLASS(TWriter, TFiler)
public:
    explicit TWriter(TStream* stream) : TFiler(stream) {}

    void DefineProperty(const String& name,
                        const TReaderProc& readData,
                        const TWriterProc& writeData,
                        bool hasData) override;
    void DefineBinaryProperty(const String& name,
                              const TStreamProc& readData,
                              const TStreamProc& writeData,
                              bool hasData) override;

    // Values. WriteInteger picks the smallest integer kind; WriteString a short or long string;
    // WriteIdent writes False, True and nil as their own kinds.
    void WriteValue(TValueType value);
    void WriteListBegin() { WriteValue(vaList); }
    void WriteListEnd() { WriteValue(vaNull); }
    void WriteInteger(Int64 value);
    void WriteBoolean(bool value) { WriteValue(value ? vaTrue : vaFalse); }
    void WriteChar(char value) { WriteString(String(1, value)); }
    void WriteSingle(Single value);
    void WriteDouble(Double value);
    void WriteFloat(Extended value);
    // value is rounded to ten-thousandths.
    void WriteCurrency(Double value);
    void WriteDate(TDateTime value);
    void WriteString(const String& value);
    void WriteWideString(const WideString& value);
    void WriteUTF8String(const std::string& value);
    void WriteIdent(const String& ident);
    void WriteSet(const TEnumTypeInfo& elementType, Cardinal mask);
    // Empty as nil, Null as vaNull, numbers, text and Booleans as their kinds, a one-dimensional array
    // counted from 0 as a list; other variants (interfaces, errors, Null inside an array) raise EWriteError.
    void WriteVariant(const Variant& value);
    void WriteBinary(const void* data, Integer count);
    // A name or class name: a length byte and up to 255 bytes, without a value kind.
    void WriteStr(const String& text);
    void WriteSignature();
    void WritePrefix(TFilerFlags flags, Integer childPos);

    // The collection kind, then each item's properties as a list, then the end of the list.
    void WriteCollection(TCollection* collection);
    // The published properties and DefineProperties data of instance.
    void WriteProperties(TPersistent* instance);
    // A component image: prefix, class, name, properties, then its children (GetChildren).
    void WriteComponent(TComponent* component);
    // The part of WriteState the component base does: everything after the prefix.
    void WriteData(TComponent* instance);
    // A whole root: the signature, then root's image; with an ancestor only what differs from it, and
    // children the ancestor has are flagged inherited.
    void WriteDescendent(TComponent* root, TComponent* ancestor);
    void WriteRootComponent(TComponent* root) { WriteDescendent(root, nullptr); }

private:
    void Write(const void* data, Integer count) { FStream->WriteBuffer(data, count); }
    template <class T>
    void WriteRaw(T value) {
        Write(&value, sizeof(value));
    }
    void WritePropName(const String& name);
    void WriteProperty(TPersistent* instance, const TPropInfo& prop);
    void WriteOrdProp(TPersistent* instance,
                      const TPropInfo& prop,
                      const TPersistent* ancestor,
                      const TPropInfo* ancestorProp);
    void WriteFloatProp(TPersistent* instance,
                        const TPropInfo& prop,
                        const TPersistent* ancestor,
                        const TPropInfo* ancestorProp);
    void WriteVariantProp(TPersistent* instance,
                          const TPropInfo& prop,
                          const TPersistent* ancestor,
                          const TPropInfo* ancestorProp);
    void WriteMethodProp(TPersistent* instance,
                         const TPropInfo& prop,
                         const TPersistent* ancestor,
                         const TPropInfo* ancestorProp);
    void WriteObjectProp(TPersistent* instance,
                         const TPropInfo& prop,
                         const TPersistent* ancestor,
                         const TPropInfo* ancestorProp);
    void WriteReference(const TPropInfo& prop, TComponent* value, TComponent* ancestorValue, bool hasAncestor);
    String MethodNameOf(const TMethod& method) const;
    // The name a reference is written with, relative to lookupRoot.
    static String ReferenceName(const TComponent* component, const TComponent* lookupRoot);
    void WriteChild(TComponent* child);
    static String VariantImage(const Variant& value);

    int FDepth = 0;
    String FPropPath;                     // "Font." while a nested object's properties are written
    TComponent* FRootAncestor = nullptr;  // children's ancestors are found in it by name
};

// Whether two collections write the same image, the references of each named relative to its owner (the
// form or module it lies in): what decides that a descendant's collection equals its ancestor's.
bool CollectionsEqual(TCollection* first, TCollection* second, TComponent* firstOwner, TComponent* secondOwner);
