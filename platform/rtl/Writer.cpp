// Writer.cpp - the property stream writer: value encodings, the rules that decide which properties are
// written, collections and component images.
#include "platform/rtl/Writer.h"

#include <cmath>
#include <limits>

#include "platform/rtl/Collections.h"
#include "platform/rtl/FormatText.h"
#include "platform/rtl/RtlClassesConsts.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/VarArrays.h"

namespace {

static_assert(std::numeric_limits<Extended>::digits == 64, "vaExtended stores the 80-bit x87 format");

// Restores a member when the scope ends, also when an exception passes.
template <class T>
class TRestore {
public:
    TRestore(T& target, T value) : FTarget(target), FSaved(target) { FTarget = std::move(value); }
    ~TRestore() { FTarget = std::move(FSaved); }

private:
    T& FTarget;
    T FSaved;
};

Integer CheckedLength(size_t size) {
    if (size > static_cast<size_t>(std::numeric_limits<Integer>::max())) throw EWriteError(LoadResString(SWriteError));
    return static_cast<Integer>(size);
}

String CollectionImage(TCollection* collection, TComponent* lookupRoot) {
    TStringStream image;
    TWriter writer(&image);
    writer.SetRoot(lookupRoot);
    writer.WriteCollection(collection);
    return image.DataString();
}

}  // namespace

HX_CLASS_IMPL(TWriter)

void TComponent::WriteState(TWriter* writer) { writer->WriteData(this); }

void TWriter::DefineProperty(const String& name, const TReaderProc&, const TWriterProc& writeData, bool hasData) {
    if (!hasData || !writeData) return;
    WritePropName(name);
    writeData(this);
}

void TWriter::DefineBinaryProperty(const String& name, const TStreamProc&, const TStreamProc& writeData, bool hasData) {
    if (!hasData || !writeData) return;
    TMemoryStream data;
    writeData(&data);
    WritePropName(name);
    WriteBinary(data.Memory(), CheckedLength(static_cast<size_t>(data.Size())));
}

void TWriter::WriteValue(TValueType value) { WriteRaw<Byte>(value); }

void TWriter::WriteInteger(Int64 value) {
    if (value >= INT8_MIN && value <= INT8_MAX) {
        WriteValue(vaInt8);
        WriteRaw(static_cast<int8_t>(value));
    } else if (value >= INT16_MIN && value <= INT16_MAX) {
        WriteValue(vaInt16);
        WriteRaw(static_cast<int16_t>(value));
    } else if (value >= INT32_MIN && value <= INT32_MAX) {
        WriteValue(vaInt32);
        WriteRaw(static_cast<int32_t>(value));
    } else {
        WriteValue(vaInt64);
        WriteRaw(value);
    }
}

void TWriter::WriteSingle(Single value) {
    WriteValue(vaSingle);
    WriteRaw(value);
}

void TWriter::WriteDouble(Double value) {
    WriteValue(vaDouble);
    WriteRaw(value);
}

void TWriter::WriteFloat(Extended value) {
    WriteValue(vaExtended);
    Write(&value, 10);  // the x87 format's sign, exponent and 64-bit mantissa; the rest is padding
}

void TWriter::WriteCurrency(Double value) {
    const Double scaled = std::round(value * 10000);
    // 2^63 as a double; the range check also refuses NaN.
    if (!(scaled >= -9223372036854775808.0 && scaled < 9223372036854775808.0))
        throw EWriteError(LoadResString(SInvalidPropertyValue));
    WriteValue(vaCurrency);
    WriteRaw(static_cast<Int64>(scaled));
}

void TWriter::WriteDate(TDateTime value) {
    WriteValue(vaDate);
    WriteRaw(value);
}

void TWriter::WriteString(const String& value) {
    if (value.size() <= 255) {
        WriteValue(vaString);
        WriteStr(value);
        return;
    }
    WriteValue(vaLString);
    WriteRaw<Integer>(CheckedLength(value.size()));
    Write(value.data(), static_cast<Integer>(value.size()));
}

void TWriter::WriteWideString(const WideString& value) {
    WriteValue(vaWString);
    const Integer count = CheckedLength(value.size());
    WriteRaw<Integer>(count);
    for (WideChar c : value)
        WriteRaw<uint16_t>(c);
}

void TWriter::WriteUTF8String(const std::string& value) {
    WriteValue(vaUTF8String);
    WriteRaw<Integer>(CheckedLength(value.size()));
    Write(value.data(), static_cast<Integer>(value.size()));
}

void TWriter::WriteIdent(const String& ident) {
    if (SameText(ident, "False"))
        WriteValue(vaFalse);
    else if (SameText(ident, "True"))
        WriteValue(vaTrue);
    else if (SameText(ident, "nil"))
        WriteValue(vaNil);
    else {
        WriteValue(vaIdent);
        WriteStr(ident);
    }
}

void TWriter::WriteSet(const TEnumTypeInfo& elementType, Cardinal mask) {
    WriteValue(vaSet);
    for (size_t i = 0; i < elementType.Names.size() && i < 32; ++i)
        if (mask & (Cardinal{1} << i)) WriteStr(elementType.Names[i]);
    WriteStr("");
}

void TWriter::WriteBinary(const void* data, Integer count) {
    WriteValue(vaBinary);
    WriteRaw<Integer>(count);
    if (count > 0) Write(data, count);
}

void TWriter::WriteStr(const String& text) {
    if (text.size() > 255) throw EWriteError(LoadResFmt(SInvalidPropertyElement, {text.substr(0, 64)}));
    WriteRaw(static_cast<Byte>(text.size()));
    Write(text.data(), static_cast<Integer>(text.size()));
}

void TWriter::WriteSignature() { Write(kFilerSignature, sizeof(kFilerSignature)); }

void TWriter::WritePrefix(TFilerFlags flags, Integer childPos) {
    if (flags == 0) return;
    WriteRaw(static_cast<Byte>(0xF0 | flags));
    if (flags & ffChildPos) WriteInteger(childPos);
}

void TWriter::WritePropName(const String& name) { WriteStr(FPropPath + name); }

void TWriter::WriteCollection(TCollection* collection) {
    TFilerNesting<EWriteError> nesting(FDepth);
    TRestore<String> path(FPropPath, "");
    TRestore<TPersistent*> ancestor(FAncestor, nullptr);
    WriteValue(vaCollection);
    for (Integer i = 0; i < collection->Count(); ++i) {
        WriteListBegin();
        WriteProperties(collection->Items(i));
        WriteListEnd();
    }
    WriteListEnd();
}

void TWriter::WriteProperties(TPersistent* instance) {
    TFilerNesting<EWriteError> nesting(FDepth);
    for (const TPropInfo& prop : GetClassInfo(instance->ClassType()).Props)
        WriteProperty(instance, prop);
    instance->DefineProperties(this);
}

void TWriter::WriteProperty(TPersistent* instance, const TPropInfo& prop) {
    if (!IsStoredProp(instance, prop)) return;
    // The ancestor counts only when it has a property of that name and kind.
    const TPropInfo* ancestorProp = FAncestor ? GetPropInfo(FAncestor->ClassType(), prop.Name) : nullptr;
    if (ancestorProp && ancestorProp->Kind != prop.Kind) ancestorProp = nullptr;
    const TPersistent* ancestor = ancestorProp ? FAncestor : nullptr;
    switch (prop.Kind) {
        case tkInteger:
        case tkChar:
        case tkWChar:
        case tkEnumeration:
        case tkSet:
        case tkInt64:
            WriteOrdProp(instance, prop, ancestor, ancestorProp);
            return;
        case tkFloat:
            WriteFloatProp(instance, prop, ancestor, ancestorProp);
            return;
        case tkString:
        case tkLString:
            if (!prop.SetStr) return;
            if (ancestor && prop.GetStr(instance) == ancestorProp->GetStr(ancestor)) return;
            WritePropName(prop.Name);
            WriteString(prop.GetStr(instance));
            return;
        case tkWString:
            if (!prop.SetWStr) return;
            if (ancestor && prop.GetWStr(instance) == ancestorProp->GetWStr(ancestor)) return;
            WritePropName(prop.Name);
            WriteWideString(prop.GetWStr(instance));
            return;
        case tkClass:
            WriteObjectProp(instance, prop, ancestor, ancestorProp);
            return;
        case tkMethod:
            WriteMethodProp(instance, prop, ancestor, ancestorProp);
            return;
        case tkVariant:
            WriteVariantProp(instance, prop, ancestor, ancestorProp);
            return;
        case tkUnknown:
            return;
    }
}

void TWriter::WriteOrdProp(TPersistent* instance,
                           const TPropInfo& prop,
                           const TPersistent* ancestor,
                           const TPropInfo* ancestorProp) {
    if (!prop.SetOrd) return;
    const Int64 value = prop.GetOrd(instance);
    if (ancestor ? value == ancestorProp->GetOrd(ancestor) : prop.HasDefault && value == prop.Default) return;
    WritePropName(prop.Name);
    switch (prop.Kind) {
        case tkChar:
            WriteChar(static_cast<char>(value));
            return;
        case tkWChar:
            WriteWideString(WideString(1, static_cast<WideChar>(value)));
            return;
        case tkEnumeration: {
            const String name = GetEnumName(*prop.EnumType, static_cast<Integer>(value));
            name.empty() ? WriteInteger(value) : WriteIdent(name);
            return;
        }
        case tkSet:
            WriteSet(*prop.EnumType, static_cast<Cardinal>(value));
            return;
        default:
            WriteInteger(value);
    }
}

void TWriter::WriteFloatProp(TPersistent* instance,
                             const TPropInfo& prop,
                             const TPersistent* ancestor,
                             const TPropInfo* ancestorProp) {
    if (!prop.SetFloat) return;
    const Extended value = prop.GetFloat(instance);
    if (ancestor && value == ancestorProp->GetFloat(ancestor)) return;
    WritePropName(prop.Name);
    switch (prop.FloatType) {
        case ftSingle:
            WriteSingle(static_cast<Single>(value));
            return;
        case ftDouble:
            WriteDouble(static_cast<Double>(value));
            return;
        case ftExtended:
            WriteFloat(value);
            return;
        case ftCurrency:
            WriteCurrency(static_cast<Double>(value));
            return;
        case ftDate:
        case ftTime:
        case ftDateTime:
            WriteDate(static_cast<TDateTime>(value));
            return;
    }
}

void TWriter::WriteVariant(const Variant& value) {
    const TVarType type = VarType(value);
    if (type & varArray) {
        if (VarArrayDimCount(value) != 1 || VarArrayLowBound(value, 1) != 0)
            throw EWriteError(LoadResFmt(SInvalidPropertyType, {VarTypeAsText(type)}));
        WriteListBegin();
        for (const Variant& element : value.RawArray()->Elements()) {
            // Null is the list's end marker: it cannot stand inside one.
            if (VarIsNull(element)) throw EWriteError(LoadResFmt(SInvalidPropertyType, {VarTypeAsText(varNull)}));
            WriteVariant(element);
        }
        WriteListEnd();
        return;
    }
    switch (type & varTypeMask) {
        case varEmpty:
            return WriteValue(vaNil);
        case varNull:
            return WriteValue(vaNull);
        case varShortInt:
        case varByte:
        case varSmallint:
        case varWord:
        case varInteger:
        case varLongWord:
        case varInt64:
            return WriteInteger(value.AsInt64());
        case varUInt64:
            return WriteInteger(value.AsInt64());  // raises "Variant overflow" beyond Int64
        case varSingle:
            return WriteSingle(static_cast<Single>(value.AsDouble()));
        case varDouble:
            return WriteDouble(value.AsDouble());
        case varCurrency:
            WriteValue(vaCurrency);
            return WriteRaw<Int64>(value.AsCurrency().Raw);
        case varDate:
            return WriteDate(value.AsDate());
        case varBoolean:
            return WriteBoolean(value.AsBoolean());
        case varString:
            return WriteString(value.AsString());
        case varOleStr:
            return WriteWideString(value.AsWideString());
        default:
            throw EWriteError(LoadResFmt(SInvalidPropertyType, {VarTypeAsText(type)}));
    }
}

void TWriter::WriteVariantProp(TPersistent* instance,
                               const TPropInfo& prop,
                               const TPersistent* ancestor,
                               const TPropInfo* ancestorProp) {
    if (!prop.SetVariant) return;
    const Variant value = prop.GetVariant(instance);
    if (ancestor) {
        const Variant ancestorValue = ancestorProp->GetVariant(ancestor);
        if (VarType(value) == VarType(ancestorValue) && VariantImage(value) == VariantImage(ancestorValue)) return;
    } else if (VarIsEmpty(value)) {
        return;
    }
    WritePropName(prop.Name);
    WriteVariant(value);
}

String TWriter::VariantImage(const Variant& value) {
    TStringStream image;
    TWriter(&image).WriteVariant(value);
    return image.DataString();
}

String TWriter::MethodNameOf(const TMethod& method) const {
    // Only the lookup root's own handlers can be bound again by name when the stream is read.
    if (!method.Code || !FLookupRoot || method.Data != static_cast<TObject*>(FLookupRoot)) return String();
    return MethodName(FLookupRoot->ClassType(), method.Code);
}

void TWriter::WriteMethodProp(TPersistent* instance,
                              const TPropInfo& prop,
                              const TPersistent* ancestor,
                              const TPropInfo* ancestorProp) {
    if (!prop.SetMethod) return;
    const TMethod method = prop.GetMethod(instance);
    if (ancestor ? method.Code == ancestorProp->GetMethod(ancestor).Code : !method.Code) return;
    if (!method.Code) {
        WritePropName(prop.Name);
        WriteValue(vaNil);
        return;
    }
    const String name = MethodNameOf(method);
    if (name.empty()) return;
    WritePropName(prop.Name);
    WriteIdent(name);
}

String TWriter::ReferenceName(const TComponent* component, const TComponent* lookupRoot) {
    if (!component || component->Name().empty()) return String();
    const TComponent* owner = component->Owner();
    if (component == lookupRoot || !owner || owner == lookupRoot) return component->Name();
    if (owner->Name().empty()) return String();
    return owner->Name() + "." + component->Name();
}

void TWriter::WriteReference(const TPropInfo& prop, TComponent* value, TComponent* ancestorValue, bool hasAncestor) {
    const String name = ReferenceName(value, FLookupRoot);
    if (hasAncestor && name == ReferenceName(ancestorValue, FRootAncestor ? FRootAncestor : FLookupRoot)) return;
    if (!value) {
        if (!hasAncestor) return;
        WritePropName(prop.Name);
        WriteValue(vaNil);
        return;
    }
    if (name.empty()) return;
    WritePropName(prop.Name);
    WriteIdent(name);
}

void TWriter::WriteObjectProp(TPersistent* instance,
                              const TPropInfo& prop,
                              const TPersistent* ancestor,
                              const TPropInfo* ancestorProp) {
    TObject* value = prop.GetObj(instance);
    TObject* ancestorValue = ancestor ? ancestorProp->GetObj(ancestor) : nullptr;
    if (prop.PropClass->InheritsFrom(TComponent::StaticClass()) || (value && value->Is<TComponent>())) {
        if (!prop.SetObj) return;
        auto asComponent = [](TObject* o) { return o && o->Is<TComponent>() ? static_cast<TComponent*>(o) : nullptr; };
        WriteReference(prop, asComponent(value), asComponent(ancestorValue), ancestor != nullptr);
        return;
    }
    // An owned object (a font, a list, a collection) is written in place, even behind a read-only property.
    if (!value || !value->Is<TPersistent>()) return;
    auto* ancestorObject =
        ancestorValue && ancestorValue->Is<TPersistent>() ? static_cast<TPersistent*>(ancestorValue) : nullptr;
    if (value->Is<TCollection>()) {
        auto* collection = static_cast<TCollection*>(value);
        if (ancestorObject && ancestorObject->Is<TCollection>() &&
            CollectionsEqual(collection, static_cast<TCollection*>(ancestorObject), FLookupRoot,
                             FRootAncestor ? FRootAncestor : FLookupRoot))
            return;
        WritePropName(prop.Name);
        WriteCollection(collection);
        return;
    }
    TRestore<String> path(FPropPath, FPropPath + prop.Name + ".");
    TRestore<TPersistent*> nestedAncestor(FAncestor, ancestorObject);
    WriteProperties(static_cast<TPersistent*>(value));
}

void TWriter::WriteData(TComponent* instance) {
    WritePrefix(FAncestor ? ffInherited : 0, 0);
    WriteStr(instance->ClassName());
    WriteStr(instance->Name());
    WriteProperties(instance);
    WriteListEnd();
    instance->GetChildren(TGetChildProc::Of<&TWriter::WriteChild>(this), FRoot);
    WriteListEnd();
}

void TWriter::WriteChild(TComponent* child) {
    TComponent* ancestor = FRootAncestor ? FRootAncestor->FindComponent(child->Name()) : nullptr;
    TRestore<TPersistent*> childAncestor(FAncestor, ancestor);
    WriteComponent(child);
}

void TWriter::WriteComponent(TComponent* component) {
    TFilerNesting<EWriteError> nesting(FDepth);
    const bool wasWriting = component->InState(csWriting);
    component->IncludeState(csWriting);
    TScopeExit restore([&] {
        if (!wasWriting) component->ExcludeState(csWriting);
    });
    component->WriteState(this);
}

void TWriter::WriteDescendent(TComponent* root, TComponent* ancestor) {
    TRestore<TComponent*> rootScope(FRoot, root);
    TRestore<TComponent*> lookupScope(FLookupRoot, root);
    TRestore<TComponent*> rootAncestor(FRootAncestor, ancestor);
    TRestore<TPersistent*> ancestorScope(FAncestor, ancestor);
    WriteSignature();
    WriteComponent(root);
}

bool CollectionsEqual(TCollection* first, TCollection* second, TComponent* firstOwner, TComponent* secondOwner) {
    return CollectionImage(first, firstOwner) == CollectionImage(second, secondOwner);
}
