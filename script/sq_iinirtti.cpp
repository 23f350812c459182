// sq_iinirtti.cpp - settings files as scripts see them. The members reach the instance's own virtual
// operations, so one declaration serves the file on disk and the one in memory.
#include "script/sq_iinirtti.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/StringList.h"
#include "script/sq_imodule.h"

namespace sq_iinirtti {

HX_CLASS_IMPL(TFunctions)

namespace {

using namespace sq_imodule;

TCustomIniFile* Ini(TObject* instance) { return Self<TCustomIniFile>(instance); }
String Text(TsqMethodHelper* call, Integer index) { return call->GetParamValue(index).AsString(); }
Variant Arg(TsqMethodHelper* call, Integer index) { return call->GetParamValue(index); }

const TMembers kCustom{
    {"READINTEGER",
     [](TObject* i, TsqMethodHelper* c) -> Variant {
         return Ini(i)->ReadInteger(Text(c, 0), Text(c, 1), Arg(c, 2).AsInteger());
     }},
    {"WRITEINTEGER",
     [](TObject* i, TsqMethodHelper* c) {
         return Ini(i)->WriteInteger(Text(c, 0), Text(c, 1), Arg(c, 2).AsInteger()), Done();
     }},
    {"READBOOL",
     [](TObject* i, TsqMethodHelper* c) -> Variant {
         return Ini(i)->ReadBool(Text(c, 0), Text(c, 1), Arg(c, 2).AsBoolean());
     }},
    {"WRITEBOOL",
     [](TObject* i, TsqMethodHelper* c) {
         return Ini(i)->WriteBool(Text(c, 0), Text(c, 1), Arg(c, 2).AsBoolean()), Done();
     }},
    {"READDATE",
     [](TObject* i, TsqMethodHelper* c) {
         return Variant::FromDate(Ini(i)->ReadDate(Text(c, 0), Text(c, 1), Arg(c, 2).AsDouble()));
     }},
    {"WRITEDATE",
     [](TObject* i, TsqMethodHelper* c) {
         return Ini(i)->WriteDate(Text(c, 0), Text(c, 1), Arg(c, 2).AsDouble()), Done();
     }},
    {"READDATETIME",
     [](TObject* i, TsqMethodHelper* c) {
         return Variant::FromDate(Ini(i)->ReadDateTime(Text(c, 0), Text(c, 1), Arg(c, 2).AsDouble()));
     }},
    {"WRITEDATETIME",
     [](TObject* i, TsqMethodHelper* c) {
         return Ini(i)->WriteDateTime(Text(c, 0), Text(c, 1), Arg(c, 2).AsDouble()), Done();
     }},
    {"READFLOAT",
     [](TObject* i, TsqMethodHelper* c) -> Variant {
         return Ini(i)->ReadFloat(Text(c, 0), Text(c, 1), Arg(c, 2).AsDouble());
     }},
    {"WRITEFLOAT",
     [](TObject* i, TsqMethodHelper* c) {
         return Ini(i)->WriteFloat(Text(c, 0), Text(c, 1), Arg(c, 2).AsDouble()), Done();
     }},
    {"READTIME",
     [](TObject* i, TsqMethodHelper* c) {
         return Variant::FromDate(Ini(i)->ReadTime(Text(c, 0), Text(c, 1), Arg(c, 2).AsDouble()));
     }},
    {"WRITETIME",
     [](TObject* i, TsqMethodHelper* c) {
         return Ini(i)->WriteTime(Text(c, 0), Text(c, 1), Arg(c, 2).AsDouble()), Done();
     }},
    {"READBINARYSTREAM",
     [](TObject* i, TsqMethodHelper* c) -> Variant {
         return Ini(i)->ReadBinaryStream(Text(c, 0), Text(c, 1), ObjectArg<TStream>(c, 2));
     }},
    {"WRITEBINARYSTREAM",
     [](TObject* i, TsqMethodHelper* c) {
         return Ini(i)->WriteBinaryStream(Text(c, 0), Text(c, 1), ObjectArg<TStream>(c, 2)), Done();
     }},
    {"SECTIONEXISTS", [](TObject* i, TsqMethodHelper* c) -> Variant { return Ini(i)->SectionExists(Text(c, 0)); }},
    {"VALUEEXISTS",
     [](TObject* i, TsqMethodHelper* c) -> Variant { return Ini(i)->ValueExists(Text(c, 0), Text(c, 1)); }},
};

// The section's values alone, in file order.
Variant ReadSectionValuesEx(TObject* instance, TsqMethodHelper* c) {
    TStrings* target = ObjectArg<TStrings>(c, 1);
    TStringList lines;
    Ini(instance)->ReadSectionValues(Text(c, 0), &lines);
    target->Clear();
    for (Integer i = 0; i < lines.Count(); ++i)
        target->Add(lines.Values(lines.Names(i)));
    return Done();
}

// The file's whole text: the file itself for a file on disk, the memory's content otherwise.
void ReadWholeText(TCustomIniFile* ini, TStringList& lines) {
    if (auto* memory = dynamic_cast<TMemIniFile*>(ini))
        memory->GetStrings(&lines);
    else if (FileExists(ini->FileName()))
        lines.LoadFromFile(ini->FileName());
}

void WriteWholeText(TCustomIniFile* ini, TStringList& lines) {
    if (auto* memory = dynamic_cast<TMemIniFile*>(ini))
        memory->SetStrings(&lines);
    else
        lines.SaveToFile(ini->FileName());
}

// A nil stream moves nothing.
Variant SaveToStream(TObject* instance, TsqMethodHelper* c) {
    TStream* stream = ObjectArg<TStream>(c, 0, true);
    if (!stream) return Done();
    TStringList lines;
    ReadWholeText(Ini(instance), lines);
    lines.SaveToStream(stream);
    return Done();
}

Variant LoadFromStream(TObject* instance, TsqMethodHelper* c) {
    TStream* stream = ObjectArg<TStream>(c, 0, true);
    if (!stream) return Done();
    TStringList lines;
    lines.LoadFromStream(stream);
    WriteWholeText(Ini(instance), lines);
    return Done();
}

const TMembers kBoth{
    {"WRITESTRING",
     [](TObject* i, TsqMethodHelper* c) { return Ini(i)->WriteString(Text(c, 0), Text(c, 1), Text(c, 2)), Done(); }},
    {"READSTRING",
     [](TObject* i, TsqMethodHelper* c) -> Variant { return Ini(i)->ReadString(Text(c, 0), Text(c, 1), Text(c, 2)); }},
    {"READSECTIONVALUESEX", ReadSectionValuesEx},
    {"DELETEKEY", [](TObject* i, TsqMethodHelper* c) { return Ini(i)->DeleteKey(Text(c, 0), Text(c, 1)), Done(); }},
    {"READSECTION",
     [](TObject* i, TsqMethodHelper* c) { return Ini(i)->ReadSection(Text(c, 0), ObjectArg<TStrings>(c, 1)), Done(); }},
    {"READSECTIONS",
     [](TObject* i, TsqMethodHelper* c) { return Ini(i)->ReadSections(ObjectArg<TStrings>(c, 0)), Done(); }},
    {"READSECTIONVALUES",
     [](TObject* i, TsqMethodHelper* c) {
         return Ini(i)->ReadSectionValues(Text(c, 0), ObjectArg<TStrings>(c, 1)), Done();
     }},
    {"ERASESECTION", [](TObject* i, TsqMethodHelper* c) { return Ini(i)->EraseSection(Text(c, 0)), Done(); }},
    {"SAVEINIFILETOSTREAM", SaveToStream},
    {"LOADINIFILEFROMSTREAM", LoadFromStream},
};

const TMembers kMemory{
    {"CLEAR", [](TObject* i, TsqMethodHelper*) { return Self<TMemIniFile>(i)->Clear(), Done(); }},
    {"GETSTRINGS",
     [](TObject* i, TsqMethodHelper* c) {
         return Self<TMemIniFile>(i)->GetStrings(ObjectArg<TStrings>(c, 0)), Done();
     }},
    {"SETSTRINGS",
     [](TObject* i, TsqMethodHelper* c) {
         return Self<TMemIniFile>(i)->SetStrings(ObjectArg<TStrings>(c, 0)), Done();
     }},
};

const char* const kCustomDecls[] = {
    "function ReadInteger(const Section, Ident: String; Default: LongInt): LongInt",
    "procedure WriteInteger(const Section, Ident: String; Value: LongInt)",
    "function ReadBool(const Section, Ident: String; Default: Boolean): Boolean",
    "procedure WriteBool(const Section, Ident: String; Value: Boolean)",
    "function ReadDate(const Section, Name: String; Default: TDateTime): TDateTime",
    "procedure WriteDate(const Section, Name: String; Value: TDateTime)",
    "function ReadDateTime(const Section, Name: String; Default: TDateTime): TDateTime",
    "procedure WriteDateTime(const Section, Name: String; Value: TDateTime)",
    "function ReadFloat(const Section, Name: String; Default: Double): Double",
    "procedure WriteFloat(const Section, Name: String; Value: Double)",
    "function ReadTime(const Section, Name: String; Default: TDateTime): TDateTime",
    "procedure WriteTime(const Section, Name: String; Value: TDateTime);",
    "function ReadBinaryStream(const Section, Name: String; Value: TStream): Integer",
    "procedure WriteBinaryStream(const Section, Name: String; Value: TStream)",
    "function SectionExists(const Section: String): Boolean",
    "function ValueExists(const Section, Ident: String): Boolean",
};

const char* const kBothDecls[] = {
    "procedure WriteString(const Section, Ident, Value: String)",
    "function ReadString(const Section, Ident, Default: String): String;",
    "procedure ReadSectionValuesEx(const Section: String; Strings: TStrings)",
    "procedure DeleteKey(const Section, Ident: String)",
    "procedure ReadSection(const Section: String; Strings: TStrings)",
    "procedure ReadSections(Strings: TStrings)",
    "procedure ReadSectionValues(const Section: String; Strings: TStrings)",
    "procedure EraseSection(const Section: String)",
    "procedure SaveIniFileToStream(oStream: TStream)",
    "procedure LoadIniFileFromStream(oStream: TStream)",
};

const char* const kMemoryDecls[] = {"procedure Clear", "procedure GetStrings(List: TStrings)",
                                    "procedure SetStrings(List: TStrings)"};

// The plain construction of the class the script named; the custom class itself is abstract.
Variant CreateIniFile(TObject*, TClass cls, const String&, TsqMethodHelper* c) {
    String fileName = Text(c, 0);
    if (cls == TMemIniFile::StaticClass()) return CreatedObjectToVariant(new TMemIniFile(fileName));
    if (cls == TIniFile::StaticClass()) return CreatedObjectToVariant(new TIniFile(fileName));
    throw EInvalidOperation(String("Cannot create an object of class ") + cls->Name);
}

}  // namespace

TFunctions::TFunctions(TsqScript* script) : TsqRTTIModule(script) {
    TsqClassVariable* custom = script->DeclareClass(TCustomIniFile::StaticClass(), "TObject");
    custom->RegisterConstructor("constructor Create(const FileName: String)", CreateIniFile);
    RegisterMethods(custom, kCustomDecls, kCustom);
    custom->RegisterProperty("FileName", "String", [](TObject* instance, TClass, const String&) -> Variant {
        return Ini(instance)->FileName();
    });
    TsqClassVariable* memory = script->DeclareClass(TMemIniFile::StaticClass(), "TCustomIniFile");
    memory->RegisterConstructor("constructor Create(const FileName: String)", CreateIniFile);
    RegisterMethods(memory, kBothDecls, kBoth);
    RegisterMethods(memory, kMemoryDecls, kMemory);
    TsqClassVariable* file = script->DeclareClass(TIniFile::StaticClass(), "TCustomIniFile");
    RegisterMethods(file, kBothDecls, kBoth);
}

}  // namespace sq_iinirtti
