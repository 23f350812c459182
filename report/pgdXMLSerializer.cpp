// pgdXMLSerializer.cpp - writing report objects as XML elements and attribute texts, and reading them back.
#include "report/pgdXMLSerializer.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/FloatText.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/Reader.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/VarOps.h"
#include "platform/rtl/Writer.h"
#include "report/pgdRes.h"
#include "report/pgdUnicodeUtils.h"
#include "report/pgdUtils.h"

HX_CLASS_IMPL(TpgdFixupItem)
HX_CLASS_IMPL(TpgdXMLSerializer)

namespace {

IpgdSerializable* Serial(TObject* object) { return dynamic_cast<IpgdSerializable*>(object); }

String Attribute(const String& name, const String& value) { return " " + name + "=\"" + value + "\""; }

// Sets and always clears a report object's writing flag around the writing of its attributes.
class TWritingScope {
public:
    explicit TWritingScope(IpgdSerializable* object) : FObject(object) {
        if (FObject) FObject->SetSerialWriting(true);
    }
    ~TWritingScope() {
        if (FObject) FObject->SetSerialWriting(false);
    }
    TWritingScope(const TWritingScope&) = delete;
    TWritingScope& operator=(const TWritingScope&) = delete;

private:
    IpgdSerializable* FObject;
};

bool IsComponentClass(TClass cls) { return cls && cls->InheritsFrom(TComponent::StaticClass()); }

// The bytes an object's DefineProperties writes, written as references relative to root.
String DefinedPropertyBytes(TPersistent* object, TComponent* root) {
    TMemoryStream stream;
    {
        TWriter writer(&stream);
        writer.SetRoot(root);
        object->DefineProperties(&writer);
    }
    return StreamToHexStr(&stream);
}

Cardinal HexCRC32(const String& hex) {
    TMemoryStream stream;
    HexStrToStream(hex, &stream);
    return StreamCRC32(&stream);
}

// The list's text without one final line break, as the "Text" attributes hold it.
String ListText(const TStrings* list) {
    String text = list->Text();
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0) text.resize(text.size() - 2);
    return text;
}

WideString WideListText(const WideString& memoText) {
    if (memoText.size() >= 2 && memoText.compare(memoText.size() - 2, 2, u"\r\n") == 0)
        return memoText.substr(0, memoText.size() - 2);
    return memoText;
}

}  // namespace

TpgdXMLSerializer::TpgdXMLSerializer(TStream* stream)
    : Errors(new TStringList), Stream(stream), FMemoryStream(new TMemoryStream) {
    Errors->SetSorted(true);
    Errors->SetDuplicates(dupIgnore);
    FReader = new TReader(FMemoryStream);
}

TpgdXMLSerializer::~TpgdXMLSerializer() {
    for (TpgdFixupItem* fixup : FFixups) delete fixup;
    delete FReader;
    delete FMemoryStream;
    delete Errors;
}

// --- writing ---

void TpgdXMLSerializer::WriteComponentTree(TComponent* component, bool saveChildren, TpgdXMLItem* item) {
    if (!Owner) Owner = component;
    if (item) {
        WriteElement(component, saveChildren, item, true);
        return;
    }
    TpgdXMLDocument document;
    document.AutoIndent = true;
    WriteElement(component, saveChildren, document.Root(), true);
    document.SaveToStream(Stream);
}

void TpgdXMLSerializer::WriteElement(TComponent* component, bool saveChildren, TpgdXMLItem* item, bool isRoot) {
    IpgdSerializable* serial = Serial(component);
    if (isRoot) {
        item->Name = component->ClassName();
        item->Text = PropertiesToAttributes(component);
    } else {
        item->Name = serial && serial->IsSerialAncestor() ? String("inherited") : component->ClassName();
        item->Text = "Name=\"" + EscapeAttrText(component->Name()) + "\"" + PropertiesToAttributes(component);
    }
    if (!saveChildren || !serial) return;
    for (TComponent* child : serial->SerialChildren()) WriteElement(child, true, item->Add(), false);
}

String TpgdXMLSerializer::PropertiesToAttributes(TPersistent* object, const String& prefix, TPersistent* ancestor) {
    IpgdSerializable* serial = Serial(object);
    TWritingScope writing(serial);
    if (serial && !ancestor && OnGetAncestor) {
        if (auto* component = dynamic_cast<TComponent*>(object)) ancestor = OnGetAncestor(component->Name());
    }

    String result;
    for (const TPropInfo& prop : GetClassInfo(object->ClassType()).Props) {
        if (!IsStoredProp(object, prop)) continue;
        result += PropertyToAttribute(object, prop, prefix, ancestor);
    }

    if (serial && serial->HasSerialText()) {
        const WideString text = WideListText(serial->SerialText());
        IpgdSerializable* ancestorMemo = ancestor ? Serial(ancestor) : nullptr;
        const bool write = ancestorMemo && ancestorMemo->HasSerialText()
                               ? WideListText(ancestorMemo->SerialText()) != text
                               : !text.empty();
        if (write) result += Attribute("Text", EscapeAttrText(WideToUtf8(text)));
    }

    const String bytes = DefinedPropertyBytes(object, Owner);
    if (!bytes.empty()) {
        TWritingScope ancestorWriting(ancestor ? Serial(ancestor) : nullptr);
        const bool sameAsAncestor = ancestor && HexCRC32(DefinedPropertyBytes(ancestor, Owner)) == HexCRC32(bytes);
        if (!sameAsAncestor) result += Attribute(prefix + "PropData", bytes);
    }
    return result;
}

String TpgdXMLSerializer::PropertyToAttribute(TPersistent* object,
                                              const TPropInfo& prop,
                                              const String& prefix,
                                              TPersistent* ancestor) {
    const String name = prefix + prop.Name;
    const TPropInfo* ancestorProp = ancestor ? GetPropInfo(ancestor->ClassType(), prop.Name) : nullptr;
    if (ancestorProp && ancestorProp->Kind != prop.Kind) ancestorProp = nullptr;
    const bool suppress = !SerializeDefaultValues;
    String text;

    switch (prop.Kind) {
        case tkInteger:
        case tkChar:
        case tkSet:
        case tkWChar:
        case tkInt64:
        case tkEnumeration: {
            if (!prop.SetOrd) return String();
            const Int64 value = prop.GetOrd(object);
            if (suppress) {
                if (ancestorProp && value == ancestorProp->GetOrd(ancestor)) return String();
                if (!ancestorProp && prop.HasDefault && value == prop.Default) return String();
            }
            text = prop.Kind == tkEnumeration ? GetEnumName(*prop.EnumType, Integer(value)) : IntToStr(value);
            break;
        }
        case tkFloat: {
            if (!prop.SetFloat) return String();
            const Extended value = prop.GetFloat(object);
            if (suppress && ancestorProp && std::fabs(double(value - ancestorProp->GetFloat(ancestor))) < 1e-6)
                return String();
            text = FloatToStr(double(value));
            break;
        }
        case tkString:
        case tkLString:
        case tkWString: {
            const bool wide = prop.Kind == tkWString;
            if (wide ? !prop.SetWStr : !prop.SetStr) return String();
            auto read = [&](const TPropInfo& p, TPersistent* o) { return wide ? WideToAnsi(p.GetWStr(o)) : p.GetStr(o); };
            const String value = read(prop, object);
            if (suppress && ancestorProp && value == read(*ancestorProp, ancestor)) return String();
            text = EscapeAttrText(value);
            break;
        }
        case tkVariant: {
            if (!prop.SetVariant) return String();
            const Variant value = prop.GetVariant(object);
            if (suppress && ancestorProp && VarSameValue(value, ancestorProp->GetVariant(ancestor))) return String();
            text = EscapeAttrText(VarToStr(value));
            break;
        }
        case tkClass: {
            TObject* value = prop.GetObj(object);
            TObject* ancestorValue = ancestorProp ? ancestorProp->GetObj(ancestor) : nullptr;
            if (IsComponentClass(prop.PropClass)) {
                if (!prop.SetObj) return String();
                auto* component = static_cast<TComponent*>(value);
                auto* ancestorComponent = static_cast<TComponent*>(ancestorValue);
                if (!ancestorProp) {
                    if (!component) return String();
                    text = ReferenceText(component);
                } else {
                    if (suppress && !component && !ancestorComponent) return String();
                    if (suppress && component && ancestorComponent &&
                        SameText(component->Name(), ancestorComponent->Name()))
                        return String();
                    text = component ? ReferenceText(component) : String("nil");
                }
                break;
            }
            if (auto* list = dynamic_cast<TStrings*>(value)) {
                const String listText = ListText(list);
                auto* ancestorList = dynamic_cast<TStrings*>(ancestorValue);
                if (suppress && ancestorList && ListText(ancestorList) == listText) return String();
                if (listText.empty()) return String();
                return Attribute(name + ".Text", EscapeAttrText(listText));
            }
            if (!value || dynamic_cast<TWideStrings*>(value) || !value->Is<TPersistent>()) return String();
            return PropertiesToAttributes(static_cast<TPersistent*>(value), name + ".",
                                          dynamic_cast<TPersistent*>(ancestorValue));
        }
        default: return String();
    }
    return text.empty() ? String() : Attribute(name, text);
}

String TpgdXMLSerializer::ReferenceText(const TComponent* component) const {
    const TComponent* owner = component->Owner();
    if (!owner || owner == Owner || (Owner && owner == Owner->Owner())) return component->Name();
    if (FindGlobalComponent(owner->Name()) == owner) return owner->Name() + "." + component->Name();
    const TComponent* container = owner->Owner();
    if (container && FindGlobalComponent(container->Name()) == container)
        return container->Name() + "." + owner->Name() + "." + component->Name();
    return String();
}

String TpgdXMLSerializer::ObjectToText(TComponent* component) {
    return component->ClassName() + PropertiesToAttributes(component);
}

void TpgdXMLSerializer::WriteObjectLine(TComponent* component) {
    const String line = "<" + ObjectToText(component) + "/>";
    Stream->WriteBuffer(line.data(), Integer(line.size()));
}

// --- reading ---

void TpgdXMLSerializer::ReadComponentTree(TComponent* component, TpgdXMLItem* item) {
    if (!Owner) Owner = component;
    FReadObjects.clear();
    std::unique_ptr<TpgdXMLDocument> document;
    if (!item) {
        document = std::make_unique<TpgdXMLDocument>();
        document->LoadFromStream(Stream);
        item = document->Root();
    }
    FReader->SetRoot(Owner);
    try {
        ReadElement(item, nullptr, component);
        FixupReferences();
    } catch (...) {
        for (TComponent* object : FReadObjects)
            if (IpgdSerializable* serial = Serial(object)) serial->SetSerialLoading(false);
        throw;
    }
    for (TComponent* object : FReadObjects) {
        IpgdSerializable* serial = Serial(object);
        if (serial) serial->SetSerialLoading(false);
        if (!serial || !serial->IsSerialReport()) object->Loaded();
    }
}

void TpgdXMLSerializer::ReadElement(TpgdXMLItem* item, TComponent* parent, TComponent* root) {
    const bool inherited = SameText(item->Name, "inherited");
    TClass cls = inherited ? nullptr : GetClass(item->Name);
    // Only component classes become elements: other registered classes (styles, frames) are refused too.
    if (!inherited && (!IsComponentClass(cls) || !cls->Construct)) {
        Errors->Add(GetResources()->GetResourceString("xrCantFindClass") + " " + item->Name);
        return;
    }
    TComponent* object = root;
    if (parent && FreeStandingChildren) {
        if (inherited) return;
        object = static_cast<TComponent*>(CreateInstance(cls, nullptr));
        if (IpgdSerializable* serial = Serial(object)) serial->SetSerialParent(parent);
    } else if (parent) {
        const String name = item->Prop("Name");
        object = name.empty() ? nullptr : Owner->FindComponent(name);
        if (!object) {
            if (inherited) return;
            object = static_cast<TComponent*>(CreateInstance(cls, parent));
        }
    }
    if (IpgdSerializable* serial = Serial(object)) serial->SetSerialLoading(true);
    if (std::find(FReadObjects.begin(), FReadObjects.end(), object) == FReadObjects.end())
        FReadObjects.push_back(object);
    AttributesToProperties(item->Text, object);
    for (Integer i = 0; i < item->Count(); ++i) ReadElement(item->Items(i), object, root);
}

void TpgdXMLSerializer::AttributesToProperties(const String& text, TPersistent* object) {
    size_t p = 0;
    for (;;) {
        while (p < text.size() && text[p] == ' ') ++p;
        const size_t equals = text.find('=', p);
        if (equals == String::npos) break;
        const String name = TrimRight(text.substr(p, equals - p));
        if (name.empty()) break;
        const size_t open = text.find('"', equals + 1);
        if (open == String::npos) break;
        size_t close = text.find('"', open + 1);
        if (close == String::npos) close = text.size();
        const String value = text.substr(open + 1, close - open - 1);
        p = close + 1;
        try {
            ApplyAttribute(object, name, value);
        } catch (const Exception& e) {
            Errors->Add(e.Message());
        }
    }
}

void TpgdXMLSerializer::ApplyAttribute(TPersistent* object, const String& name, const String& value) {
    TPersistent* current = object;
    String rest = name;
    for (size_t dot; (dot = rest.find('.')) != String::npos;) {
        const TPropInfo* prop = GetPropInfo(current->ClassType(), rest.substr(0, dot));
        if (!prop || prop->Kind != tkClass) break;
        TObject* nested = prop->GetObj(current);
        // References lead to other objects: a template changes only its objects and their parts.
        if (!nested || !nested->Is<TPersistent>() || nested->Is<TComponent>()) break;
        current = static_cast<TPersistent*>(nested);
        rest = rest.substr(dot + 1);
    }

    IpgdSerializable* serial = Serial(current);
    if (serial && rest.size() == 1) {
        switch (rest[0]) {
            case 'l':
            case 't':
            case 'w':
            case 'h': serial->SetSerialBound(rest[0], StrToFloatDef(value)); return;
            case 'u':
                if (serial->HasSerialText()) serial->SetSerialText(Utf8ToWide(UnescapeAttrText(value)));
                return;
            case 'x':
                if (serial->HasSerialText()) serial->SetSerialText(AnsiToWide(UnescapeAttrText(value)));
                return;
            default: break;
        }
    }
    if (SameText(rest, "Text")) {
        if (auto* list = dynamic_cast<TStrings*>(current)) {
            list->SetText(UnescapeAttrText(value));
            return;
        }
        if (auto* wide = dynamic_cast<TWideStrings*>(current)) {
            wide->SetWideText(AnsiToWide(UnescapeAttrText(value)));
            return;
        }
        if (serial && serial->HasSerialText()) {
            serial->SetSerialText(Utf8ToWide(UnescapeAttrText(value)));
            return;
        }
    }
    if (SameText(rest, "PropData")) {
        ReadStreamProperties(current, value);
        return;
    }
    if (serial && serial->IsSerialReport() && SameText(rest, "Name")) return;
    const TPropInfo* prop = GetPropInfo(current->ClassType(), rest);
    if (!prop || !prop->IsWritable()) return;
    ApplyProperty(current, *prop, value);
}

void TpgdXMLSerializer::ApplyProperty(TPersistent* object, const TPropInfo& prop, const String& value) {
    switch (prop.Kind) {
        case tkInteger:
        case tkChar:
        case tkWChar: prop.SetOrd(object, StrToInt(value)); break;
        case tkSet: {
            // Bits beyond the element type's names are dropped: they name no element.
            const Int64 known = (Int64(1) << std::min<size_t>(prop.EnumType->Names.size(), 32)) - 1;
            prop.SetOrd(object, Int64(Cardinal(StrToInt(value))) & known);
            break;
        }
        case tkInt64: prop.SetOrd(object, StrToInt64(value)); break;
        case tkEnumeration: {
            Integer ordinal;
            if (!TryStrToInt(value, ordinal)) ordinal = GetEnumValue(*prop.EnumType, value);
            // An unknown element would leave the property outside its type.
            if (ordinal < 0 || ordinal >= Integer(prop.EnumType->Names.size()))
                throw EConvertError("'" + value + "' is not a valid " + prop.EnumType->TypeName + " value");
            prop.SetOrd(object, ordinal);
            break;
        }
        case tkFloat: prop.SetFloat(object, StrToFloatDef(value)); break;
        case tkString:
        case tkLString: prop.SetStr(object, UnescapeAttrText(value)); break;
        case tkWString: prop.SetWStr(object, AnsiToWide(UnescapeAttrText(value))); break;
        case tkVariant: prop.SetVariant(object, Variant(UnescapeAttrText(value))); break;
        case tkClass:
            if (IsComponentClass(prop.PropClass)) AddFixup(object, &prop, value);
            break;
        default: break;
    }
}

void TpgdXMLSerializer::ReadStreamProperties(TPersistent* object, const String& hex) {
    // A collection read from "PropData" may meet "PropData" again; the inner one gets a reader of its own.
    if (FReadingStreamProperties) {
        TMemoryStream stream;
        TReader reader(&stream);
        reader.SetRoot(FReader->Root());
        ReadPropertiesFrom(object, hex, &stream, &reader);
        reader.FixupReferences();
        return;
    }
    FReadingStreamProperties = true;
    ReadPropertiesFrom(object, hex, FMemoryStream, FReader);
    FReadingStreamProperties = false;
}

void TpgdXMLSerializer::ReadPropertiesFrom(TPersistent* object, const String& hex, TMemoryStream* stream, TReader* reader) {
    try {
        HexStrToStream(hex, stream);
        stream->SetPosition(0);
        while (stream->Position() < stream->Size()) reader->ReadProperty(object);
    } catch (const Exception& e) {  // the first failure ends the stream properties, with its message
        Errors->Add(e.Message());
    }
}

TComponent* TpgdXMLSerializer::ObjectFromText(TComponent* owner, const String& text) {
    const String trimmed = TrimLeft(text);
    if (trimmed.empty()) return nullptr;
    const size_t blank = trimmed.find(' ');
    TClass cls = FindClass(trimmed.substr(0, blank));
    if (!IsComponentClass(cls)) throw EClassNotFound("Class " + trimmed.substr(0, blank) + " not found");
    auto* component = static_cast<TComponent*>(CreateInstance(cls, owner));
    IpgdSerializable* serial = Serial(component);
    if (serial) serial->SetSerialLoading(true);
    if (!Owner) Owner = owner ? owner : component;
    AttributesToProperties(blank == String::npos ? String() : trimmed.substr(blank), component);
    FixupReferences();
    if (serial) serial->SetSerialLoading(false);
    if (!serial || !serial->IsSerialReport()) component->Loaded();
    return component;
}

void TpgdXMLSerializer::ReadCollectionItem(TComponent* owner, TCollectionItem* item, const String& text) {
    FReader->SetRoot(owner);
    if (!Owner) Owner = owner;
    AttributesToProperties(text, item);
    FixupReferences();
}

void TpgdXMLSerializer::AddFixup(TPersistent* object, const TPropInfo* prop, const String& text) {
    FFixups.push_back(new TpgdFixupItem(object, prop, text));
}

void TpgdXMLSerializer::FixupReferences() {
    std::vector<TpgdFixupItem*> fixups;
    fixups.swap(FFixups);
    for (TpgdFixupItem* fixup : fixups) {
        std::unique_ptr<TpgdFixupItem> doomed(fixup);
        try {
            if (SameText(fixup->Value, "nil")) {
                fixup->Prop->SetObj(fixup->Object, nullptr);
                continue;
            }
            TComponent* target = nullptr;
            if (IpgdSerializable* serial = Serial(Owner)) target = serial->FindSerialObject(fixup->Value);
            if (!target) {
                try {
                    target = FindComponentByPath(Owner, fixup->Value);
                } catch (const EClassNotFound&) {  // unresolved: the property keeps its value
                }
            }
            if (target && target->InheritsFrom(fixup->Prop->PropClass)) fixup->Prop->SetObj(fixup->Object, target);
        } catch (const Exception& e) {
            // A setter refused the reference (a child chain that would loop back, for one).
            Errors->Add(e.Message());
        }
    }
    FReader->FixupReferences();
}
