// Reader.cpp - the property stream reader: value decoding with bounds checks, property assignment by
// kind, collections, component images, and the root's reference fix-ups and Loaded calls.
#include "platform/rtl/Reader.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Collections.h"
#include "platform/rtl/FormatText.h"
#include "platform/rtl/RtlClassesConsts.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/VarArrays.h"

namespace {

static_assert(std::numeric_limits<Extended>::digits == 64, "vaExtended holds the 80-bit x87 format");

std::vector<String> SplitPath(const String& path) {
    std::vector<String> parts;
    size_t start = 0;
    for (size_t dot; (dot = path.find('.', start)) != String::npos; start = dot + 1)
        parts.push_back(path.substr(start, dot - start));
    parts.push_back(path.substr(start));
    return parts;
}

bool IsIntegerKind(TValueType value) {
    return value == vaInt8 || value == vaInt16 || value == vaInt32 || value == vaInt64;
}

}  // namespace

HX_CLASS_IMPL(TReader)

void TComponent::ReadState(TReader* reader) { reader->ReadData(this); }

// --- values ---------------------------------------------------------------------------------------

TValueType TReader::NextValue() {
    // Not checked here: a child's prefix byte follows where a list may end. ReadValue checks.
    const Byte value = ReadRaw<Byte>();
    FStream->Seek(-1, soCurrent);
    return static_cast<TValueType>(value);
}

TValueType TReader::ReadValue() {
    const Byte value = ReadRaw<Byte>();
    if (value > kLastValueType) throw EReadError(LoadResString(SInvalidImage));
    return static_cast<TValueType>(value);
}

void TReader::CheckValue(TValueType expected) {
    if (ReadValue() != expected) throw EReadError(LoadResString(SInvalidImage));
}

void TReader::PropValueError() { throw EReadError(LoadResString(SInvalidPropertyValue)); }

void TReader::ReadSignature() {
    char signature[sizeof(kFilerSignature)];
    Read(signature, sizeof(signature));
    if (std::memcmp(signature, kFilerSignature, sizeof(signature)) != 0) throw EReadError(LoadResString(SInvalidImage));
}

void TReader::ReadPrefix(TFilerFlags& flags, Integer& childPos) {
    flags = 0;
    childPos = 0;
    const Byte prefix = ReadRaw<Byte>();
    if ((prefix & 0xF0) != 0xF0) {
        FStream->Seek(-1, soCurrent);
        return;
    }
    flags = prefix & 0x0F;
    if (flags & ffChildPos) childPos = ReadInteger();
}

Integer TReader::ReadLength(Integer unitSize) {
    const Integer count = ReadRaw<Integer>();
    if (count < 0 || static_cast<Int64>(count) * unitSize > FStream->Size() - FStream->Position())
        throw EReadError(LoadResString(SReadError));
    return count;
}

void TReader::SkipBytes(Int64 count) {
    if (count > FStream->Size() - FStream->Position()) throw EReadError(LoadResString(SReadError));
    FStream->Seek(count, soCurrent);
}

String TReader::ReadBytes(Integer count) {
    String bytes(static_cast<size_t>(count), '\0');
    if (count > 0) Read(bytes.data(), count);
    return bytes;
}

Integer TReader::ReadInteger() {
    switch (ReadValue()) {
        case vaInt8:
            return ReadRaw<int8_t>();
        case vaInt16:
            return ReadRaw<int16_t>();
        case vaInt32:
            return ReadRaw<int32_t>();
        default:
            PropValueError();
    }
}

Int64 TReader::ReadInt64() {
    if (NextValue() != vaInt64) return ReadInteger();
    ReadValue();
    return ReadRaw<Int64>();
}

bool TReader::ReadBoolean() {
    const TValueType value = ReadValue();
    if (value != vaTrue && value != vaFalse) PropValueError();
    return value == vaTrue;
}

char TReader::ReadChar() {
    if (IsIntegerKind(NextValue())) {
        const Int64 code = ReadInt64();
        if (code < 0 || code > 255) PropValueError();
        return static_cast<char>(code);
    }
    const String text = ReadString();
    if (text.size() != 1) PropValueError();
    return text[0];
}

WideChar TReader::ReadWideChar() {
    if (IsIntegerKind(NextValue())) {
        const Int64 code = ReadInt64();
        if (code < 0 || code > 0xFFFF) PropValueError();
        return static_cast<WideChar>(code);
    }
    const WideString text = ReadWideString();
    if (text.size() != 1) PropValueError();
    return text[0];
}

Extended TReader::ReadFloat() {
    switch (NextValue()) {
        case vaExtended: {
            ReadValue();
            Extended value = 0;
            Read(&value, 10);
            return value;
        }
        case vaDouble:
            return ReadDouble();
        case vaSingle:
            return ReadSingle();
        case vaCurrency:
            return ReadCurrency();
        case vaDate:
            return ReadDate();
        default:
            return static_cast<Extended>(ReadInt64());
    }
}

Single TReader::ReadSingle() {
    CheckValue(vaSingle);
    return ReadRaw<Single>();
}

Double TReader::ReadDouble() {
    CheckValue(vaDouble);
    return ReadRaw<Double>();
}

Double TReader::ReadCurrency() {
    CheckValue(vaCurrency);
    return static_cast<Double>(ReadRaw<Int64>()) / 10000;
}

TDateTime TReader::ReadDate() {
    CheckValue(vaDate);
    return ReadRaw<TDateTime>();
}

String TReader::ReadString() {
    switch (ReadValue()) {
        case vaString:
            return ReadBytes(ReadRaw<Byte>());
        case vaLString:
            return ReadBytes(ReadLength(1));
        case vaWString:
            FStream->Seek(-1, soCurrent);
            return WideToAnsi(ReadWideString());
        case vaUTF8String:
            return Utf8ToAnsi(ReadBytes(ReadLength(1)));
        default:
            PropValueError();
    }
}

WideString TReader::ReadWideString() {
    if (NextValue() != vaWString) {
        if (NextValue() == vaUTF8String) return Utf8ToWide(ReadUTF8String());
        return AnsiToWide(ReadString());
    }
    ReadValue();
    const Integer count = ReadLength(2);
    WideString text(static_cast<size_t>(count), u'\0');
    for (WideChar& c : text)
        c = ReadRaw<uint16_t>();
    return text;
}

std::string TReader::ReadUTF8String() {
    CheckValue(vaUTF8String);
    return ReadBytes(ReadLength(1));
}

String TReader::ReadIdent() {
    switch (ReadValue()) {
        case vaIdent:
            return ReadBytes(ReadRaw<Byte>());
        case vaFalse:
            return "False";
        case vaTrue:
            return "True";
        case vaNil:
            return "nil";
        default:
            PropValueError();
    }
}

std::vector<String> TReader::ReadSetNames() {
    CheckValue(vaSet);
    std::vector<String> names;
    for (String name = ReadStr(); !name.empty(); name = ReadStr())
        names.push_back(name);
    return names;
}

Cardinal TReader::ReadSet(const TEnumTypeInfo& elementType) {
    Cardinal mask = 0;
    for (const String& name : ReadSetNames()) {
        const Integer value = GetEnumValue(elementType, name);
        if (value < 0 || value >= 32) throw EReadError(LoadResFmt(SInvalidPropertyElement, {name}));
        mask |= Cardinal{1} << value;
    }
    return mask;
}

Variant TReader::ReadVariant() {
    TFilerNesting<EReadError> nesting(FDepth);
    switch (NextValue()) {
        case vaNil:
            ReadValue();
            return Unassigned;
        case vaNull:
            ReadValue();
            return Null;
        case vaList: {
            ReadValue();
            std::vector<Variant> elements;
            while (!EndOfList())
                elements.push_back(ReadVariant());
            ReadListEnd();
            return VarArrayOf(elements);
        }
        case vaInt8:
        case vaInt16:
        case vaInt32:
            return ReadInteger();
        case vaInt64:
            return ReadInt64();
        case vaExtended:
            return static_cast<Double>(ReadFloat());
        case vaDouble:
            return ReadDouble();
        case vaSingle:
            return ReadSingle();
        case vaCurrency:
            ReadValue();
            return Currency::FromRaw(ReadRaw<Int64>());
        case vaDate:
            return Variant::FromDate(ReadDate());
        case vaFalse:
        case vaTrue:
            return ReadBoolean();
        case vaString:
        case vaLString:
            return ReadString();
        case vaWString:
        case vaUTF8String:
            return ReadWideString();
        default:
            PropValueError();
    }
}

std::string TReader::ReadBinary() {
    if (ReadValue() != vaBinary) throw EReadError(LoadResString(SInvalidBinary));
    return ReadBytes(ReadLength(1));
}

String TReader::ReadStr() { return ReadBytes(ReadRaw<Byte>()); }

void TReader::SkipValue() {
    TFilerNesting<EReadError> nesting(FDepth);
    switch (ReadValue()) {
        case vaNull:  // Null as a value; lists and images check for their end before skipping
            return;
        case vaList:
            while (!EndOfList())
                SkipValue();
            ReadListEnd();
            return;
        case vaInt8:
            return SkipBytes(1);
        case vaInt16:
            return SkipBytes(2);
        case vaInt32:
        case vaSingle:
            return SkipBytes(4);
        case vaInt64:
        case vaDouble:
        case vaDate:
        case vaCurrency:
            return SkipBytes(8);
        case vaExtended:
            return SkipBytes(10);
        case vaString:
        case vaIdent:
            return SkipBytes(ReadRaw<Byte>());
        case vaFalse:
        case vaTrue:
        case vaNil:
            return;
        case vaLString:
        case vaBinary:
        case vaUTF8String:
            return SkipBytes(ReadLength(1));
        case vaWString:
            return SkipBytes(Int64{ReadLength(2)} * 2);
        case vaSet:
            while (!ReadStr().empty()) {
            }
            return;
        case vaCollection:
            while (!EndOfList()) {
                if (IsIntegerKind(NextValue())) SkipValue();
                ReadListBegin();
                while (!EndOfList()) {
                    ReadStr();
                    SkipValue();
                }
                ReadListEnd();
            }
            ReadListEnd();
            return;
    }
}

// --- properties -----------------------------------------------------------------------------------

void TReader::DefineProperty(const String& name, const TReaderProc& readData, const TWriterProc&, bool) {
    if (FPropName.empty() || !SameText(name, FPropName)) return;
    FPropName.clear();
    readData ? readData(this) : SkipValue();
}

void TReader::DefineBinaryProperty(const String& name, const TStreamProc& readData, const TStreamProc&, bool) {
    if (FPropName.empty() || !SameText(name, FPropName)) return;
    FPropName.clear();
    const std::string bytes = ReadBinary();
    if (!readData) return;
    TMemoryStream data;
    if (!bytes.empty()) data.WriteBuffer(bytes.data(), static_cast<Integer>(bytes.size()));
    data.SetPosition(0);
    readData(&data);
}

void TReader::ReadProperty(TPersistent* instance) {
    const String path = ReadStr();
    const std::vector<String> parts = SplitPath(path);
    TPersistent* target = WalkPath(instance, parts);
    if (!target) return PropertyNotFound(instance, path);
    const String& name = parts.back();
    if (const TPropInfo* prop = GetPropInfo(target->ClassType(), name)) {
        try {
            ReadPropValue(target, *prop);
        } catch (const EReadError&) {
            throw;
        } catch (const EAbort&) {
            throw;
        } catch (const Exception& e) {
            // A setter refused the value: say which property, as a read error.
            const TComponent* owner = instance->Is<TComponent>() ? static_cast<TComponent*>(instance) : nullptr;
            throw EReadError(
                LoadResFmt(SPropertyReadError, {owner ? owner->Name() : instance->ClassName(), path, e.Message()}));
        }
        return;
    }
    FPropName = name;
    target->DefineProperties(this);
    if (FPropName.empty()) return;
    FPropName.clear();
    PropertyNotFound(instance, path);
}

TPersistent* TReader::WalkPath(TPersistent* instance, const std::vector<String>& parts) {
    TPersistent* target = instance;
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        const TPropInfo* prop = GetPropInfo(target->ClassType(), parts[i]);
        if (!prop || prop->Kind != tkClass) return nullptr;
        TObject* nested = prop->GetObj(target);
        if (!nested || !nested->Is<TPersistent>() || nested->Is<TComponent>()) return nullptr;
        target = static_cast<TPersistent*>(nested);
    }
    return target;
}

void TReader::PropertyNotFound(TPersistent* instance, const String& name) {
    bool skip = false;
    if (OnPropertyNotFound) OnPropertyNotFound(this, instance, name, skip);
    if (!skip) throw EReadError(LoadResFmt(SUnknownProperty, {name}));
    SkipValue();
}

void TReader::ReadPropValue(TPersistent* instance, const TPropInfo& prop) {
    if (prop.Kind == tkClass) return ReadObjectProp(instance, prop);
    if (!prop.IsWritable()) throw EReadError(LoadResFmt(SReadOnlyProperty, {prop.Name}));
    switch (prop.Kind) {
        case tkInteger:
        case tkChar:
        case tkWChar:
        case tkEnumeration:
        case tkSet:
        case tkInt64:
            return ReadOrdProp(instance, prop);
        case tkFloat:
            if (!prop.SetFloat) break;
            return prop.SetFloat(instance, ReadFloat());
        case tkString:
        case tkLString:
            if (!prop.SetStr) break;
            return prop.SetStr(instance, ReadString());
        case tkWString:
            if (!prop.SetWStr) break;
            return prop.SetWStr(instance, ReadWideString());
        case tkMethod:
            return ReadMethodProp(instance, prop);
        case tkVariant:
            if (!prop.SetVariant) break;
            return prop.SetVariant(instance, ReadVariant());
        default:
            break;
    }
    throw EReadError(LoadResFmt(SInvalidPropertyType, {prop.Name}));
}

void TReader::ReadOrdProp(TPersistent* instance, const TPropInfo& prop) {
    if (!prop.SetOrd) throw EReadError(LoadResFmt(SInvalidPropertyType, {prop.Name}));
    Int64 value = 0;
    switch (prop.Kind) {
        case tkInteger:
            value = ReadInteger();
            break;
        case tkInt64:
            value = ReadInt64();
            break;
        case tkChar:
            value = static_cast<Byte>(ReadChar());
            break;
        case tkWChar:
            value = ReadWideChar();
            break;
        case tkSet:
            value = ReadSet(*prop.EnumType);
            break;
        default:
            if (IsIntegerKind(NextValue())) {
                value = ReadInteger();
                if (value < 0 || value >= static_cast<Int64>(prop.EnumType->Names.size())) PropValueError();
                break;
            }
            value = GetEnumValue(*prop.EnumType, ReadIdent());
            if (value < 0) PropValueError();
    }
    prop.SetOrd(instance, value);
}

void TReader::ReadObjectProp(TPersistent* instance, const TPropInfo& prop) {
    switch (NextValue()) {
        case vaNil:
            ReadValue();
            if (!prop.SetObj) PropValueError();
            return prop.SetObj(instance, nullptr);
        case vaCollection: {
            TObject* value = prop.GetObj(instance);
            if (!value || !value->Is<TCollection>()) PropValueError();
            ReadValue();
            return ReadCollection(static_cast<TCollection*>(value));
        }
        case vaIdent:
            // Only component references are named; the name is looked up once the whole root is read.
            if (!prop.SetObj || !prop.PropClass->InheritsFrom(TComponent::StaticClass())) PropValueError();
            FFixups.push_back(TFixup{instance, &prop, ReadIdent(), FItems});
            return;
        default:
            PropValueError();
    }
}

void TReader::ReadMethodProp(TPersistent* instance, const TPropInfo& prop) {
    if (NextValue() == vaNil) {
        ReadValue();
        return prop.SetMethod(instance, TMethod{});
    }
    const String name = ReadIdent();
    TMethod method;
    const TMethodInfo* handler = FLookupRoot ? FindPublishedMethod(FLookupRoot->ClassType(), name) : nullptr;
    // A handler of another signature would be called with the wrong arguments: treat it as missing.
    if (handler && handler->Signature == prop.MethodSignature) {
        method.Code = handler->Code;
        method.Data = static_cast<TObject*>(FLookupRoot);
    } else {
        bool error = true;
        if (OnFindMethod) OnFindMethod(this, name, method, error);
        if (error) throw EReadError(LoadResFmt(SMethodNotFound, {name}));
    }
    prop.SetMethod(instance, method);
}

void TReader::ReadCollection(TCollection* collection) {
    TFilerNesting<EReadError> nesting(FDepth);
    const size_t itemDepth = FItems.size();
    collection->BeginUpdate();
    try {
        // The stream holds the whole collection; the items it replaces take their pending references along.
        DropFixupsOf(collection);
        collection->Clear();
        while (!EndOfList()) {
            if (IsIntegerKind(NextValue())) ReadInteger();
            FItems.push_back(collection->Add());
            ReadListBegin();
            while (!EndOfList())
                ReadProperty(FItems.back());
            ReadListEnd();
            FItems.pop_back();
        }
        ReadListEnd();
    } catch (...) {
        FItems.resize(itemDepth);
        collection->EndUpdate();
        throw;
    }
    collection->EndUpdate();
}

void TReader::DropFixupsOf(const TCollection* collection) {
    // Every item a fixup was made inside is still alive here: clearing an outer collection dropped it.
    std::erase_if(FFixups, [collection](const TFixup& fixup) {
        return std::any_of(fixup.Items.begin(), fixup.Items.end(),
                           [collection](const TCollectionItem* item) { return item->Collection() == collection; });
    });
}

// --- components -----------------------------------------------------------------------------------

TClass TReader::FindComponentClass(const String& className) {
    TClass cls = GetClass(className);
    if (!cls && OnFindComponentClass) OnFindComponentClass(this, className, cls);
    if (!cls) throw EReadError(LoadResFmt(SClassNotFound, {className}));
    if (!cls->InheritsFrom(TComponent::StaticClass()) || !cls->Construct)
        throw EReadError(LoadResFmt(SNotComponentClass, {className}));
    return cls;
}

TComponent* TReader::FindAncestor(const String& name, const String& className) {
    TComponent* component = FOwner ? FOwner->FindComponent(name) : nullptr;
    if (!component && OnAncestorNotFound) OnAncestorNotFound(this, name, GetClass(className), component);
    if (!component) throw EReadError(LoadResFmt(SAncestorNotFound, {name}));
    return component;
}

void TReader::SetComponentName(TComponent* component, String name) {
    if (OnSetName) OnSetName(this, component, name);
    const TComponent* owner = component->Owner();
    const TComponent* other = owner ? owner->FindComponent(name) : nullptr;
    if (other && other != component) throw EReadError(LoadResFmt(SDuplicateName, {name}));
    try {
        component->SetName(name);
    } catch (const EComponentError& e) {
        throw EReadError(e.Message());
    }
}

void TReader::SetNameField(TComponent* component) {
    if (!FRoot || component->Name().empty()) return;
    const TFieldInfo* field = FindPublishedField(FRoot->ClassType(), component->Name());
    if (field && component->InheritsFrom(field->FieldClass)) field->Set(FRoot, component);
}

void TReader::StartLoading(TComponent* component) {
    component->IncludeState(csLoading);
    component->IncludeState(csReading);
    if (std::find(FLoaded.begin(), FLoaded.end(), component) == FLoaded.end()) FLoaded.push_back(component);
}

TComponent* TReader::ReadComponent(TComponent* component) {
    TFilerNesting<EReadError> nesting(FDepth);
    TFilerFlags flags = 0;
    Integer childPos = 0;
    ReadPrefix(flags, childPos);
    const String className = ReadStr();
    const String name = ReadStr();
    if (!component && (flags & ffInherited)) component = FindAncestor(name, className);
    if (!component) {
        TClass cls = FindComponentClass(className);
        // Owned from the start, so the root frees it should anything below fail.
        component = static_cast<TComponent*>(CreateInstance(cls, FOwner));
        StartLoading(component);
        SetComponentName(component, name);
    }
    StartLoading(component);
    if (FParent && component->HasParent()) component->SetParentComponent(FParent);
    // A descendant may have moved an inherited child among its siblings.
    if (FParent && (flags & ffChildPos)) FParent->SetChildOrder(component, childPos);
    SetNameField(component);
    component->ReadState(this);
    return component;
}

void TReader::ReadData(TComponent* instance) {
    while (!EndOfList())
        ReadProperty(instance);
    ReadListEnd();
    TComponent* parent = FParent;
    FParent = instance;
    TScopeExit restore([&] { FParent = parent; });
    while (!EndOfList())
        ReadComponent(nullptr);
    ReadListEnd();
}

TComponent* TReader::FindReference(const String& path) const {
    const std::vector<String> parts = SplitPath(path);
    TComponent* found = nullptr;
    if (FLookupRoot && SameText(parts[0], FLookupRoot->Name())) found = FLookupRoot;
    if (parts.size() == 1 && FLookupRoot && FLookupRoot->FindComponent(parts[0]))
        found = FLookupRoot->FindComponent(parts[0]);
    if (!found) found = FindGlobalComponent(parts[0]);
    for (size_t i = 1; found && i < parts.size(); ++i)
        found = found->FindComponent(parts[i]);
    return found;
}

void TReader::FixupReferences() {
    std::vector<TFixup> fixups;
    fixups.swap(FFixups);
    for (const TFixup& fixup : fixups) {
        // An unresolved reference leaves the property as it was.
        TComponent* target = FindReference(fixup.Name);
        if (target && target->InheritsFrom(fixup.Prop->PropClass)) fixup.Prop->SetObj(fixup.Instance, target);
    }
}

void TReader::FinishLoading(bool callLoaded) {
    std::vector<TComponent*> loaded;
    loaded.swap(FLoaded);
    for (TComponent* component : loaded)
        component->ExcludeState(csReading);
    if (!callLoaded) {
        for (TComponent* component : loaded)
            component->ExcludeState(csLoading);
        return;
    }
    if (FLoadedSink) {
        for (TComponent* component : loaded)
            if (std::find(FLoadedSink->begin(), FLoadedSink->end(), component) == FLoadedSink->end())
                FLoadedSink->push_back(component);
        return;
    }
    for (TComponent* component : loaded)
        component->Loaded();
}

TComponent* TReader::ReadRootComponent(TComponent* root) {
    ReadSignature();
    TFilerFlags flags = 0;
    Integer childPos = 0;
    ReadPrefix(flags, childPos);
    const String className = ReadStr();
    const String name = ReadStr();
    const bool created = !root;
    if (created) root = static_cast<TComponent*>(CreateInstance(FindComponentClass(className), nullptr));
    // A second instance of a form under the same owner takes the next free name.
    String rootName = name;
    for (int i = 1;
         root->Owner() && root->Owner()->FindComponent(rootName) && root->Owner()->FindComponent(rootName) != root; ++i)
        rootName = name + "_" + std::to_string(i);
    FRoot = root;
    FLookupRoot = root;
    FOwner = root;
    try {
        StartLoading(root);
        SetComponentName(root, rootName);
        root->ReadState(this);
        FixupReferences();
    } catch (...) {
        FFixups.clear();
        FinishLoading(false);
        if (created) FreeAndNil(root);
        FRoot = FLookupRoot = FOwner = nullptr;
        throw;
    }
    FinishLoading(true);
    return root;
}
