// pgdClassRTTI.cpp - the report classes as scripts see them. Every member checks its instance, so a stale or
// made-up object value is a script error, not a wild pointer.
#include "report/pgdClassRTTI.h"

#include <cmath>

#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/DateTimeText.h"
#include "platform/rtl/NumberParse.h"
#include "platform/ui/JpegImage.h"
#include "platform/ui/WinControl.h"
#include "report/pgdClass.h"
#include "report/pgdDMPClass.h"
#include "report/pgdUnicodeUtils.h"
#include "report/pgdVariables.h"
#include "script/sq_imodule.h"

namespace pgdClassRTTI {

HX_CLASS_IMPL(TFunctions)

namespace {

using namespace sq_imodule;

WideString WideArg(TsqMethodHelper* call, Integer index) { return call->GetParamValue(index).AsWideString(); }

const TMembers kWideStrings{
    {"ADD", [](TObject* i, TsqMethodHelper* c) -> Variant { return Self<TWideStrings>(i)->Add(WideArg(c, 0)); }},
    {"ADDOBJECT",
     [](TObject* i, TsqMethodHelper* c) -> Variant {
         TObject* object = ObjectArg<TObject>(c, 1, true);
         return Self<TWideStrings>(i)->AddObject(WideArg(c, 0), reinterpret_cast<NativeInt>(object));
     }},
    {"CLEAR", [](TObject* i, TsqMethodHelper*) { return Self<TWideStrings>(i)->Clear(), Done(); }},
    {"DELETE", [](TObject* i, TsqMethodHelper* c) { return Self<TWideStrings>(i)->Delete(IntArg(c, 0)), Done(); }},
    {"INDEXOF", [](TObject* i, TsqMethodHelper* c) -> Variant { return Self<TWideStrings>(i)->IndexOf(WideArg(c, 0)); }},
    {"INSERT",
     [](TObject* i, TsqMethodHelper* c) { return Self<TWideStrings>(i)->Insert(IntArg(c, 0), WideArg(c, 1)), Done(); }},
    {"LOADFROMFILE",
     [](TObject* i, TsqMethodHelper* c) { return Self<TWideStrings>(i)->LoadFromFile(TextArg(c, 0)), Done(); }},
    {"LOADFROMSTREAM",
     [](TObject* i, TsqMethodHelper* c) {
         return Self<TWideStrings>(i)->LoadFromStream(ObjectArg<TStream>(c, 0)), Done();
     }},
    {"SAVETOFILE", [](TObject* i, TsqMethodHelper* c) { return Self<TWideStrings>(i)->SaveToFile(TextArg(c, 0)), Done(); }},
    {"SAVETOSTREAM",
     [](TObject* i, TsqMethodHelper* c) {
         return Self<TWideStrings>(i)->SaveToStream(ObjectArg<TStream>(c, 0)), Done();
     }},
    {"OBJECTS.GET",
     [](TObject* i, TsqMethodHelper* c) {
         return ObjectToVariant(reinterpret_cast<TObject*>(Self<TWideStrings>(i)->GetObject(IntArg(c, 0))));
     }},
    {"OBJECTS.SET",
     [](TObject* i, TsqMethodHelper* c) {
         TObject* object = ObjectArg<TObject>(c, 1, true);
         return Self<TWideStrings>(i)->PutObject(IntArg(c, 0), reinterpret_cast<NativeInt>(object)), Done();
     }},
    {"STRINGS.GET", [](TObject* i, TsqMethodHelper* c) -> Variant { return Self<TWideStrings>(i)->Get(IntArg(c, 0)); }},
    {"STRINGS.SET",
     [](TObject* i, TsqMethodHelper* c) { return Self<TWideStrings>(i)->Put(IntArg(c, 0), WideArg(c, 1)), Done(); }},
};

const TMembers kDataSet{
    {"OPEN", [](TObject* i, TsqMethodHelper*) { return Self<TpgdDataSet>(i)->Open(), Done(); }},
    {"CLOSE", [](TObject* i, TsqMethodHelper*) { return Self<TpgdDataSet>(i)->Close(), Done(); }},
    {"FIRST", [](TObject* i, TsqMethodHelper*) { return Self<TpgdDataSet>(i)->First(), Done(); }},
    {"NEXT", [](TObject* i, TsqMethodHelper*) { return Self<TpgdDataSet>(i)->Next(), Done(); }},
    {"PRIOR", [](TObject* i, TsqMethodHelper*) { return Self<TpgdDataSet>(i)->Prior(), Done(); }},
    {"EOF", [](TObject* i, TsqMethodHelper*) -> Variant { return Self<TpgdDataSet>(i)->Eof(); }},
    {"FIELDSCOUNT", [](TObject* i, TsqMethodHelper*) -> Variant { return Self<TpgdDataSet>(i)->FieldsCount(); }},
    {"HASFIELD", [](TObject* i, TsqMethodHelper* c) -> Variant { return Self<TpgdDataSet>(i)->HasField(TextArg(c, 0)); }},
    {"ISBLOBFIELD",
     [](TObject* i, TsqMethodHelper* c) -> Variant { return Self<TpgdDataSet>(i)->IsBlobField(TextArg(c, 0)); }},
    {"RECORDCOUNT", [](TObject* i, TsqMethodHelper*) -> Variant { return Self<TpgdDataSet>(i)->RecordCount(); }},
    {"GETFIELDLIST",
     [](TObject* i, TsqMethodHelper* c) { return Self<TpgdDataSet>(i)->GetFieldList(ObjectArg<TStrings>(c, 0)), Done(); }},
    {"DISPLAYTEXT.GET",
     [](TObject* i, TsqMethodHelper* c) -> Variant { return Self<TpgdDataSet>(i)->GetDisplayText(TextArg(c, 0)); }},
    {"DISPLAYWIDTH.GET",
     [](TObject* i, TsqMethodHelper* c) -> Variant { return Self<TpgdDataSet>(i)->GetDisplayWidth(TextArg(c, 0)); }},
    {"FIELDTYPE.GET",
     [](TObject* i, TsqMethodHelper* c) -> Variant { return Integer(Self<TpgdDataSet>(i)->GetFieldType(TextArg(c, 0))); }},
    {"VALUE.GET", [](TObject* i, TsqMethodHelper* c) { return Self<TpgdDataSet>(i)->GetValue(TextArg(c, 0)); }},
};

const TMembers kComponent{
    {"CLEAR", [](TObject* i, TsqMethodHelper*) { return Self<TpgdComponent>(i)->Clear(), Done(); }},
    {"FINDOBJECT",
     [](TObject* i, TsqMethodHelper* c) { return ObjectToVariant(Self<TpgdComponent>(i)->FindObject(TextArg(c, 0))); }},
    {"LOADFROMSTREAM",
     [](TObject* i, TsqMethodHelper* c) {
         return Self<TpgdComponent>(i)->LoadFromStream(ObjectArg<TStream>(c, 0)), Done();
     }},
    {"SAVETOSTREAM",
     [](TObject* i, TsqMethodHelper* c) {
         return Self<TpgdComponent>(i)->SaveToStream(ObjectArg<TStream>(c, 0), BoolArg(c, 1), false), Done();
     }},
    {"SETBOUNDS",
     [](TObject* i, TsqMethodHelper* c) {
         Self<TpgdComponent>(i)->SetBounds(c->GetParamValue(0).AsDouble(), c->GetParamValue(1).AsDouble(),
                                           c->GetParamValue(2).AsDouble(), c->GetParamValue(3).AsDouble());
         return Done();
     }},
};

const TMembers kDialogControl{
    {"SETFOCUS",
     [](TObject* i, TsqMethodHelper*) {
         if (auto* control = dynamic_cast<TWinControl*>(Self<TpgdDialogControl>(i)->Control())) control->SetFocus();
         return Done();
     }},
};

const TMembers kStretcheable{
    {"CALCHEIGHT", [](TObject* i, TsqMethodHelper*) -> Variant { return double(Self<TpgdStretcheable>(i)->CalcHeight()); }},
};

const TMembers kMemo{
    {"CALCWIDTH", [](TObject* i, TsqMethodHelper*) -> Variant { return double(Self<TpgdCustomMemoView>(i)->CalcWidth()); }},
};

const TMembers kPicture{
    {"LOADFROMFILE",
     [](TObject* i, TsqMethodHelper* c) { return Self<TpgdPictureView>(i)->Picture()->LoadFromFile(TextArg(c, 0)), Done(); }},
};

const TMembers kDialogPage{
    {"SHOWMODAL", [](TObject* i, TsqMethodHelper*) -> Variant { return Self<TpgdDialogPage>(i)->ShowModal(); }},
};

TObject* NewVariables(TClass cls) {
    if (cls == TpgdArray::StaticClass()) return new TpgdArray;
    return new TpgdVariables;
}

const TMembers kVariables{
    {"VARIABLES.GET", [](TObject* i, TsqMethodHelper* c) { return Self<TpgdVariables>(i)->Variables(TextArg(c, 0)); }},
    {"VARIABLES.SET",
     [](TObject* i, TsqMethodHelper* c) {
         return Self<TpgdVariables>(i)->SetVariables(TextArg(c, 0), c->GetParamValue(1)), Done();
     }},
};

const TMembers kArray{
    {"VARIABLES.GET", [](TObject* i, TsqMethodHelper* c) { return Self<TpgdArray>(i)->Variables(c->GetParamValue(0)); }},
    {"VARIABLES.SET",
     [](TObject* i, TsqMethodHelper* c) {
         return Self<TpgdArray>(i)->SetVariables(c->GetParamValue(0), c->GetParamValue(1)), Done();
     }},
};

const TMembers kReport{
    {"CALC", [](TObject* i, TsqMethodHelper* c) { return Self<TpgdReport>(i)->Calc(TextArg(c, 0)); }},
    {"GETDATASET",
     [](TObject* i, TsqMethodHelper* c) { return ObjectToVariant(Self<TpgdReport>(i)->GetDataset(TextArg(c, 0))); }},
    {"LOADFROMFILE",
     [](TObject* i, TsqMethodHelper* c) -> Variant { return Self<TpgdReport>(i)->LoadFromFile(TextArg(c, 0), false); }},
    {"SAVETOFILE", [](TObject* i, TsqMethodHelper* c) { return Self<TpgdReport>(i)->SaveToFile(TextArg(c, 0)), Done(); }},
    {"SHOWREPORT", [](TObject* i, TsqMethodHelper*) { return Self<TpgdReport>(i)->ShowReport(true), Done(); }},
};

TpgdCustomPreviewPages* PagesOf(TpgdCustomEngine* engine) {
    if (!engine->PreviewPages) throw EInvalidOperation("The engine has no prepared pages");
    return engine->PreviewPages;
}

const TMembers kEngine{
    {"ADDANCHOR",
     [](TObject* i, TsqMethodHelper* c) { return PagesOf(Self<TpgdCustomEngine>(i))->AddAnchor(TextArg(c, 0)), Done(); }},
    {"NEWPAGE", [](TObject* i, TsqMethodHelper*) { return Self<TpgdCustomEngine>(i)->NewPage(), Done(); }},
    {"NEWCOLUMN", [](TObject* i, TsqMethodHelper*) { return Self<TpgdCustomEngine>(i)->NewColumn(), Done(); }},
    {"SHOWBAND",
     [](TObject* i, TsqMethodHelper* c) {
         return Self<TpgdCustomEngine>(i)->ShowBand(ObjectArg<TpgdBand>(c, 0, true)), Done();
     }},
    {"STOPREPORT", [](TObject* i, TsqMethodHelper*) { return Self<TpgdCustomEngine>(i)->StopReport(), Done(); }},
    {"FREESPACE", [](TObject* i, TsqMethodHelper*) -> Variant { return double(Self<TpgdCustomEngine>(i)->FreeSpace()); }},
    {"GETANCHORPAGE",
     [](TObject* i, TsqMethodHelper* c) -> Variant {
         return PagesOf(Self<TpgdCustomEngine>(i))->GetAnchorPage(TextArg(c, 0));
     }},
};

const TMembers kOutline{
    {"ADDITEM",
     [](TObject* i, TsqMethodHelper* c) {
         auto* outline = Self<TpgdCustomOutline>(i);
         TpgdCustomEngine* engine = outline->PreviewPages() ? outline->PreviewPages()->Engine : nullptr;
         const Extended top = engine ? Extended(std::nearbyint(double(engine->CurY()))) : 0;
         return outline->AddItem(TextArg(c, 0), top), Done();
     }},
    {"LEVELROOT", [](TObject* i, TsqMethodHelper*) { return Self<TpgdCustomOutline>(i)->LevelRoot(), Done(); }},
    {"LEVELUP", [](TObject* i, TsqMethodHelper*) { return Self<TpgdCustomOutline>(i)->LevelUp(), Done(); }},
};

// DayOf, MonthOf and YearOf; the aggregate and IIF names answer 0 outside a report run.
Variant DateFunction(const String& name, TsqMethodHelper* c) {
    const String pattern = name == "DAYOF" ? "d" : name == "MONTHOF" ? "m" : name == "YEAROF" ? "yyyy" : "";
    if (pattern.empty()) return Integer(0);
    return StrToInt(FormatDateTime(pattern, c->GetParamValue(0).AsDate()));
}

// The scripts' enumerations are the classes' own: a name stands for the value the objects use (a shape
// kind, a preview button bit), so no list can drift from the one the code reads.
struct TReportEnum {
    bool IsSet;
    const char* Type;
    const TEnumTypeInfo& Info;
};

void DeclareReportEnumerations(TsqScript* script) {
    const TReportEnum enumerations[] = {
        {false, "TpgdStretchMode", EnumTypeInfo<TpgdStretchMode>()},
        {false, "TpgdShiftMode", EnumTypeInfo<TpgdShiftMode>()},
        {false, "TpgdDuplexMode", EnumTypeInfo<TpgdDuplexMode>()},
        {false, "TpgdAlign", EnumTypeInfo<TpgdAlign>()},
        {false, "TpgdFrameStyle", EnumTypeInfo<TpgdFrameStyle>()},
        {true, "TpgdFrameTypes", EnumTypeInfo<TpgdFrameType>()},
        {false, "TpgdHAlign", EnumTypeInfo<TpgdHAlign>()},
        {false, "TpgdVAlign", EnumTypeInfo<TpgdVAlign>()},
        {true, "TpgdRestrictions", EnumTypeInfo<TpgdRestriction>()},
        {false, "TpgdShapeKind", EnumTypeInfo<TpgdShapeKind>()},
        {true, "TpgdPreviewButtons", EnumTypeInfo<TpgdPreviewButton>()},
        {false, "TpgdZoomMode", EnumTypeInfo<TpgdZoomMode>()},
        {false, "TpgdPrintPages", EnumTypeInfo<TpgdPrintPages>()},
        {true, "TpgdDMPFontStyles", EnumTypeInfo<TpgdDMPFontStyle>()},
        {false, "TpgdRangeBegin", EnumTypeInfo<TpgdRangeBegin>()},
        {false, "TpgdRangeEnd", EnumTypeInfo<TpgdRangeEnd>()},
        {false, "TpgdFieldType", EnumTypeInfo<TpgdFieldType>()},
        {false, "TpgdFormatKind", EnumTypeInfo<TpgdFormatKind>()},
    };
    for (const TReportEnum& e : enumerations) {
        String names;
        for (const String& name : e.Info.Names) names += (names.empty() ? "" : ", ") + name;
        if (e.IsSet)
            script->DeclareEnumerationSet(e.Type, names);
        else
            script->DeclareEnumeration(e.Type, names);
    }
}

// The classes in declaration order, each with its ancestor's name; a class the program does not hold (the
// engine's, when its unit is not linked) is left out.
struct TClassDecl {
    const char* Name;
    const char* Ancestor;
};

const TClassDecl kClasses[] = {
    {"TJPEGImage", "TGraphic"},
    {"TWideStrings", "TPersistent"},
    {"TpgdDataSet", "TComponent"},
    {"TpgdUserDataSet", "TpgdDataSet"},
    {"TpgdCustomDBDataSet", "TpgdDataSet"},
    {"TpgdComponent", "TComponent"},
    {"TpgdReportComponent", "TpgdComponent"},
    {"TpgdDialogComponent", "TpgdReportComponent"},
    {"TpgdDialogControl", "TpgdReportComponent"},
    {"TpgdFrameLine", "TPersistent"},
    {"TpgdFrame", "TPersistent"},
    {"TpgdView", "TpgdReportComponent"},
    {"TpgdShapeView", "TpgdView"},
    {"TpgdStretcheable", "TpgdView"},
    {"TpgdHighlight", "TPersistent"},
    {"TpgdFormat", "TPersistent"},
    {"TpgdCustomMemoView", "TpgdStretcheable"},
    {"TpgdMemoView", "TpgdCustomMemoView"},
    {"TpgdSysMemoView", "TpgdCustomMemoView"},
    {"TpgdDMPMemoView", "TpgdCustomMemoView"},
    {"TpgdCustomLineView", "TpgdStretcheable"},
    {"TpgdLineView", "TpgdCustomLineView"},
    {"TpgdDMPLineView", "TpgdCustomLineView"},
    {"TpgdDMPCommand", "TpgdView"},
    {"TpgdPictureView", "TpgdView"},
    {"TpgdSubreport", "TpgdView"},
    {"TpgdBand", "TpgdReportComponent"},
    {"TpgdDataBand", "TpgdBand"},
    {"TpgdHeader", "TpgdBand"},
    {"TpgdFooter", "TpgdBand"},
    {"TpgdMasterData", "TpgdDataBand"},
    {"TpgdDetailData", "TpgdDataBand"},
    {"TpgdSubdetailData", "TpgdDataBand"},
    {"TpgdDataBand4", "TpgdDataBand"},
    {"TpgdDataBand5", "TpgdDataBand"},
    {"TpgdDataBand6", "TpgdDataBand"},
    {"TpgdPageHeader", "TpgdBand"},
    {"TpgdPageFooter", "TpgdBand"},
    {"TpgdColumnHeader", "TpgdBand"},
    {"TpgdColumnFooter", "TpgdBand"},
    {"TpgdGroupHeader", "TpgdBand"},
    {"TpgdGroupFooter", "TpgdBand"},
    {"TpgdReportTitle", "TpgdBand"},
    {"TpgdReportSummary", "TpgdBand"},
    {"TpgdChild", "TpgdBand"},
    {"TpgdOverlay", "TpgdBand"},
    {"TpgdPage", "TpgdComponent"},
    {"TpgdReportPage", "TpgdPage"},
    {"TpgdDialogPage", "TpgdPage"},
    {"TpgdDMPPage", "TpgdReportPage"},
    {"TpgdDataPage", "TpgdPage"},
    {"TpgdEngineOptions", "TPersistent"},
    {"TpgdPrintOptions", "TPersistent"},
    {"TpgdPreviewOptions", "TPersistent"},
    {"TpgdReportOptions", "TPersistent"},
    {"TpgdVariable", "TCollectionItem"},
    {"TpgdVariables", "TCollection"},
    {"TpgdArray", "TCollection"},
};

const TClassDecl kLateClasses[] = {
    {"TpgdReport", "TpgdComponent"},
    {"TpgdCustomEngine", "TPersistent"},
    {"TpgdEngine", "TpgdCustomEngine"},
    {"TpgdCustomOutline", "TPersistent"},
    {"TpgdOutline", "TpgdCustomOutline"},
};

// Report classes are known to the class registry by name; the few that are not registered for streaming
// are listed here.
TClass ClassNamed(const String& name) {
    static const std::map<String, TClass> unregistered{
        {"TJPEGImage", TJPEGImage::StaticClass()},
        {"TWideStrings", TWideStrings::StaticClass()},
        {"TpgdDataSet", TpgdDataSet::StaticClass()},
        {"TpgdUserDataSet", TpgdUserDataSet::StaticClass()},
        {"TpgdCustomDBDataSet", TpgdCustomDBDataSet::StaticClass()},
        {"TpgdComponent", TpgdComponent::StaticClass()},
        {"TpgdReportComponent", TpgdReportComponent::StaticClass()},
        {"TpgdDialogComponent", TpgdDialogComponent::StaticClass()},
        {"TpgdDialogControl", TpgdDialogControl::StaticClass()},
        {"TpgdFrameLine", TpgdFrameLine::StaticClass()},
        {"TpgdView", TpgdView::StaticClass()},
        {"TpgdStretcheable", TpgdStretcheable::StaticClass()},
        {"TpgdFormat", TpgdFormat::StaticClass()},
        {"TpgdDMPMemoView", TpgdDMPMemoView::StaticClass()},
        {"TpgdDMPLineView", TpgdDMPLineView::StaticClass()},
        {"TpgdDMPCommand", TpgdDMPCommand::StaticClass()},
        {"TpgdBand", TpgdBand::StaticClass()},
        {"TpgdDataBand", TpgdDataBand::StaticClass()},
        {"TpgdPage", TpgdPage::StaticClass()},
        {"TpgdEngineOptions", TpgdEngineOptions::StaticClass()},
        {"TpgdPrintOptions", TpgdPrintOptions::StaticClass()},
        {"TpgdPreviewOptions", TpgdPreviewOptions::StaticClass()},
        {"TpgdReportOptions", TpgdReportOptions::StaticClass()},
        {"TpgdVariable", TpgdVariable::StaticClass()},
        {"TpgdVariables", TpgdVariables::StaticClass()},
        {"TpgdArray", TpgdArray::StaticClass()},
        {"TpgdCustomEngine", TpgdCustomEngine::StaticClass()},
        {"TpgdCustomOutline", TpgdCustomOutline::StaticClass()},
    };
    auto found = unregistered.find(name);
    return found != unregistered.end() ? found->second : GetClass(name);
}

template <size_t N>
void DeclareClasses(TsqScript* script, const TClassDecl (&classes)[N], std::map<String, TsqClassVariable*>& declared) {
    for (const TClassDecl& decl : classes)
        if (TClass cls = ClassNamed(decl.Name)) declared[decl.Name] = script->DeclareClass(cls, decl.Ancestor);
}

template <class T>
TsqPropertySetter Writer(void (*write)(T*, const Variant&)) {
    return Setter<T>(write);
}

void DeclareMembers(const std::map<String, TsqClassVariable*>& c) {
    auto cls = [&c](const char* name) -> TsqClassVariable* {
        auto found = c.find(name);
        return found == c.end() ? nullptr : found->second;
    };
    if (TsqClassVariable* wide = cls("TWideStrings")) {
        RegisterMethods(wide, kStringListDecls, kWideStrings);
        wide->RegisterProperty("Count", "Integer", Getter<TWideStrings>([](TWideStrings* s) -> Variant { return s->Count(); }));
        wide->RegisterIndexedProperty("Objects", "Integer", "TObject", Dispatcher(kWideStrings), false);
        wide->RegisterDefaultProperty("Strings", "Integer", "string", Dispatcher(kWideStrings), false);
        wide->RegisterProperty("Text", "string",
                               Getter<TWideStrings>([](TWideStrings* s) -> Variant { return s->GetWideText(); }),
                               Writer<TWideStrings>([](TWideStrings* s, const Variant& v) { s->SetWideText(v.AsWideString()); }));
    }
    if (TsqClassVariable* dataSet = cls("TpgdDataSet")) {
        static const char* const decls[] = {"procedure Open", "procedure Close", "procedure First", "procedure Next",
                                            "procedure Prior", "function Eof: Boolean", "function FieldsCount: Integer",
                                            "function HasField(const fName: String): Boolean",
                                            "function IsBlobField(const fName: String): Boolean",
                                            "function RecordCount: Integer", "procedure GetFieldList(List: TStrings)"};
        RegisterMethods(dataSet, decls, kDataSet);
        dataSet->RegisterProperty("RecNo", "Integer", Getter<TpgdDataSet>([](TpgdDataSet* d) -> Variant { return d->RecNo(); }));
        dataSet->RegisterIndexedProperty("DisplayText", "String", "String", Dispatcher(kDataSet), true);
        dataSet->RegisterIndexedProperty("DisplayWidth", "String", "Integer", Dispatcher(kDataSet), true);
        dataSet->RegisterIndexedProperty("FieldType", "String", "TpgdFieldType", Dispatcher(kDataSet), true);
        dataSet->RegisterIndexedProperty("Value", "String", "Variant", Dispatcher(kDataSet), true);
    }
    if (TsqClassVariable* component = cls("TpgdComponent")) {
        static const char* const decls[] = {"procedure Clear", "function FindObject(s: String): TpgdComponent",
                                            "procedure LoadFromStream(Stream: TStream)",
                                            "procedure SaveToStream(Stream: TStream; SaveChildren: Boolean = True)",
                                            "procedure SetBounds(ALeft, ATop, AWidth, AHeight: Extended)"};
        RegisterMethods(component, decls, kComponent);
        component->RegisterProperty("Objects", "TList",
                                    Getter<TpgdComponent>([](TpgdComponent* o) { return ObjectToVariant(o->Objects()); }));
        component->RegisterProperty("AllObjects", "TList", Getter<TpgdComponent>([](TpgdComponent* o) {
                                        o->GetAllObjects();
                                        return ObjectToVariant(o->AllObjects());
                                    }));
        component->RegisterProperty(
            "Parent", "TpgdComponent", Getter<TpgdComponent>([](TpgdComponent* o) { return ObjectToVariant(o->Parent()); }),
            Writer<TpgdComponent>([](TpgdComponent* o, const Variant& v) {
                o->SetParent(CheckedObject<TpgdComponent>(v, true));
            }));
        component->RegisterProperty("Page", "TpgdPage",
                                    Getter<TpgdComponent>([](TpgdComponent* o) { return ObjectToVariant(o->GetPage()); }));
        component->RegisterProperty("AbsLeft", "Extended",
                                    Getter<TpgdComponent>([](TpgdComponent* o) -> Variant { return double(o->AbsLeft()); }));
        component->RegisterProperty("AbsTop", "Extended",
                                    Getter<TpgdComponent>([](TpgdComponent* o) -> Variant { return double(o->AbsTop()); }));
    }
    if (TsqClassVariable* control = cls("TpgdDialogControl"))
        control->RegisterMethod("procedure SetFocus", Dispatcher(kDialogControl));
    if (TsqClassVariable* view = cls("TpgdView"))
        view->RegisterProperty("TagStr", "String", Getter<TpgdView>([](TpgdView* v) -> Variant { return v->TagStr(); }),
                               Writer<TpgdView>([](TpgdView* v, const Variant& value) { v->SetTagStr(value.AsString()); }));
    if (TsqClassVariable* stretcheable = cls("TpgdStretcheable"))
        stretcheable->RegisterMethod("function CalcHeight: Extended", Dispatcher(kStretcheable));
    if (TsqClassVariable* memo = cls("TpgdCustomMemoView")) {
        memo->RegisterMethod("function CalcWidth: Extended", Dispatcher(kMemo));
        memo->RegisterProperty(
            "Text", "String", Getter<TpgdCustomMemoView>([](TpgdCustomMemoView* m) -> Variant { return m->GetMemoText(); }),
            Writer<TpgdCustomMemoView>([](TpgdCustomMemoView* m, const Variant& v) { m->SetText(v.AsWideString()); }));
        memo->RegisterProperty("Lines", "TWideStrings",
                               Getter<TpgdCustomMemoView>([](TpgdCustomMemoView* m) { return ObjectToVariant(m->Memo()); }),
                               Writer<TpgdCustomMemoView>([](TpgdCustomMemoView* m, const Variant& v) {
                                   m->SetMemo(CheckedObject<TWideStrings>(v));
                               }));
        memo->RegisterProperty("Value", "Variant", Getter<TpgdCustomMemoView>([](TpgdCustomMemoView* m) { return m->Value; }));
    }
    if (TsqClassVariable* picture = cls("TpgdPictureView"))
        picture->RegisterMethod("procedure LoadFromFile(filename: String)", Dispatcher(kPicture));
    if (TsqClassVariable* band = cls("TpgdBand"))
        band->RegisterProperty("Overflow", "Boolean", Getter<TpgdBand>([](TpgdBand* b) -> Variant { return b->Overflow; }));
    if (TsqClassVariable* dialog = cls("TpgdDialogPage")) {
        dialog->RegisterMethod("function ShowModal: Integer", Dispatcher(kDialogPage));
        dialog->RegisterProperty(
            "ModalResult", "Integer", Getter<TpgdDialogPage>([](TpgdDialogPage* p) -> Variant { return p->ModalResult(); }),
            Writer<TpgdDialogPage>([](TpgdDialogPage* p, const Variant& v) { p->SetModalResult(v.AsInteger()); }));
    }
    auto constructor = [](TObject*, TClass cls, const String&, TsqMethodHelper*) {
        return CreatedObjectToVariant(NewVariables(cls));
    };
    if (TsqClassVariable* variables = cls("TpgdVariables")) {
        variables->RegisterConstructor("constructor Create", constructor);
        variables->RegisterDefaultProperty("Variables", "String", "Variant", Dispatcher(kVariables), false);
    }
    if (TsqClassVariable* array = cls("TpgdArray")) {
        array->RegisterConstructor("constructor Create", constructor);
        array->RegisterDefaultProperty("Variables", "Variant", "Variant", Dispatcher(kArray), false);
    }
}

void DeclareLateMembers(const std::map<String, TsqClassVariable*>& c) {
    auto cls = [&c](const char* name) -> TsqClassVariable* {
        auto found = c.find(name);
        return found == c.end() ? nullptr : found->second;
    };
    if (TsqClassVariable* report = cls("TpgdReport")) {
        static const char* const decls[] = {"function Calc(const Expr: String): Variant",
                                            "function GetDataset(const Alias: String): TpgdDataset",
                                            "function LoadFromFile(const FileName: String): Boolean",
                                            "procedure SaveToFile(const FileName: String)", "procedure ShowReport"};
        RegisterMethods(report, decls, kReport);
        report->RegisterProperty(
            "Terminated", "Boolean", Getter<TpgdReport>([](TpgdReport* r) -> Variant { return r->Terminated(); }),
            Writer<TpgdReport>([](TpgdReport* r, const Variant& v) { r->SetTerminated(v.AsBoolean()); }));
        report->RegisterProperty("Variables", "TpgdVariables",
                                 Getter<TpgdReport>([](TpgdReport* r) { return ObjectToVariant(r->Variables()); }));
    }
    if (TsqClassVariable* engine = cls("TpgdCustomEngine")) {
        static const char* const decls[] = {"procedure AddAnchor(const Text: String)", "procedure NewPage",
                                            "procedure NewColumn", "procedure ShowBand(Band: TpgdBand)",
                                            "procedure StopReport", "function FreeSpace: Extended",
                                            "function GetAnchorPage(const Text: String): Integer"};
        RegisterMethods(engine, decls, kEngine);
    }
    if (TsqClassVariable* outline = cls("TpgdCustomOutline")) {
        static const char* const decls[] = {"procedure AddItem(const Text: String)", "procedure LevelRoot",
                                            "procedure LevelUp"};
        RegisterMethods(outline, decls, kOutline);
    }
}

}  // namespace

TFunctions::TFunctions(TsqScript* script) : TsqRTTIModule(script) {
    for (auto [name, value] : {std::pair<const char*, double>{"pg01cm", 3.77953}, {"pg1cm", 37.7953}, {"pg01in", 9.6},
                               {"pg1in", 96}, {"pg1CharX", 9.6}, {"pg1CharY", 17}})
        script->DeclareConstant(name, "Extended", value);
    for (auto [name, value] : {std::pair<const char*, Integer>{"clTransparent", 536870911}, {"crHand", 150},
                               {"crZoom", 151}, {"crFormat", 152}})
        script->DeclareConstant(name, "Integer", value);
    DeclareReportEnumerations(script);
    std::map<String, TsqClassVariable*> declared;
    DeclareClasses(script, kClasses, declared);
    DeclareMembers(declared);
    script->DeclareObject("pgdGlobalVariables", pgdGlobalVariables());
    DeclareClasses(script, kLateClasses, declared);
    DeclareLateMembers(declared);
    auto functions = [](TObject*, TClass, const String& name, TsqMethodHelper* call) { return DateFunction(name, call); };
    for (const char* decl : {"function DayOf(Date: TDateTime): Integer", "function MonthOf(Date: TDateTime): Integer",
                             "function YearOf(Date: TDateTime): Integer"})
        script->DeclareModuleMethod(decl, "ctDate", functions);
    script->DeclareModuleMethod("function IIF(Expr: Boolean; TrueValue, FalseValue: Variant): Variant", "ctOther", functions);
    for (const char* decl : {"function SUM(Expr: Variant; Band: Variant = 0; Flags: Integer = 0): Variant",
                             "function AVG(Expr: Variant; Band: Variant = 0; Flags: Integer = 0): Variant",
                             "function MIN(Expr: Variant; Band: Variant = 0; Flags: Integer = 0): Variant",
                             "function MAX(Expr: Variant; Band: Variant = 0; Flags: Integer = 0): Variant",
                             "function COUNT(Band: Variant = 0; Flags: Integer = 0): Variant"})
        script->DeclareModuleMethod(decl, "ctAggregate", functions);
}

void StartUnit() { TModuleUnit<&TFunctions::Make>::Start(); }
void FinishUnit() { TModuleUnit<&TFunctions::Make>::Finish(); }

}  // namespace pgdClassRTTI
