// pgdDsgnIntf.cpp - the designer registries and the property editors.
#include "report/pgdDsgnIntf.h"

#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/DateTimeText.h"
#include "platform/rtl/FormatText.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ShortCuts.h"
#include "report/pgdComponent.h"
#include "report/pgdDataSets.h"

HX_CLASS_IMPL(TpgdObjectItem)
HX_CLASS_IMPL(TpgdObjectCollection)
HX_CLASS_IMPL(TpgdPropertyEditorItem)
HX_CLASS_IMPL(TpgdPropertyEditorCollection)
HX_CLASS_IMPL(TpgdExportFilterItem)
HX_CLASS_IMPL(TpgdExportFilterCollection)
HX_CLASS_IMPL(TpgdPropertyEditor)
HX_CLASS_IMPL(TpgdIntegerProperty)
HX_CLASS_IMPL(TpgdStringProperty)
HX_CLASS_IMPL(TpgdClassProperty)
HX_CLASS_IMPL(TpgdShortCutProperty)
HX_CLASS_IMPL(TpgdDateTimeProperty)
HX_CLASS_IMPL(TpgdDateProperty)
HX_CLASS_IMPL(TpgdTimeProperty)
HX_CLASS_IMPL(TpgdNameProperty)
HX_CLASS_IMPL(TpgdFontNameProperty)
HX_CLASS_IMPL(TpgdColorProperty)
HX_CLASS_IMPL(TpgdFontCharsetProperty)
HX_CLASS_IMPL(TpgdModalResultProperty)
HX_CLASS_IMPL(TpgdCursorProperty)
HX_CLASS_IMPL(TpgdFontProperty)

namespace {

TpgdObjectCollection* gObjects = nullptr;
TpgdPropertyEditorCollection* gEditors = nullptr;
TpgdExportFilterCollection* gFilters = nullptr;

const char* const kModalResults[] = {"mrNone", "mrOk",  "mrCancel", "mrAbort",   "mrRetry",   "mrIgnore",
                                     "mrYes",  "mrNo",  "mrAll",    "mrNoToAll", "mrYesToAll"};

const std::pair<const char*, Integer> kCharsets[] = {
    {"ANSI_CHARSET", 0},       {"DEFAULT_CHARSET", 1},     {"SYMBOL_CHARSET", 2},   {"MAC_CHARSET", 77},
    {"SHIFTJIS_CHARSET", 128}, {"HANGEUL_CHARSET", 129},   {"JOHAB_CHARSET", 130},  {"GB2312_CHARSET", 134},
    {"CHINESEBIG5_CHARSET", 136}, {"GREEK_CHARSET", 161},  {"TURKISH_CHARSET", 162}, {"VIETNAMESE_CHARSET", 163},
    {"HEBREW_CHARSET", 177},   {"ARABIC_CHARSET", 178},    {"BALTIC_CHARSET", 186}, {"RUSSIAN_CHARSET", 204},
    {"THAI_CHARSET", 222},     {"EASTEUROPE_CHARSET", 238}, {"OEM_CHARSET", 255},
};

const std::pair<const char*, Integer> kCursors[] = {
    {"crDefault", 0},     {"crNone", -1},       {"crArrow", -2},     {"crCross", -3},     {"crIBeam", -4},
    {"crSizeNESW", -6},   {"crSizeNS", -7},     {"crSizeNWSE", -8},  {"crSizeWE", -9},    {"crUpArrow", -10},
    {"crHourGlass", -11}, {"crDrag", -12},      {"crNoDrop", -13},   {"crHSplit", -14},   {"crVSplit", -15},
    {"crMultiDrag", -16}, {"crSQLWait", -17},   {"crNo", -18},       {"crAppStart", -19}, {"crHelp", -20},
    {"crHandPoint", -21}, {"crSizeAll", -22},
};

template <size_t N>
bool NameToValue(const std::pair<const char*, Integer> (&table)[N], const String& name, Integer& value) {
    for (const auto& [ident, number] : table)
        if (SameText(ident, name)) return value = number, true;
    return false;
}

template <size_t N>
String ValueToName(const std::pair<const char*, Integer> (&table)[N], Integer value, const char* numberFormat) {
    for (const auto& [ident, number] : table)
        if (number == value) return ident;
    return Format(numberFormat, {value});
}

}  // namespace

TpgdObjectItem::~TpgdObjectItem() { delete ButtonBitmap; }

TpgdObjectCollection::TpgdObjectCollection() : TCollection(TpgdObjectItem::StaticClass(), &NewCollectionItem<TpgdObjectItem>) {}

TpgdObjectItem* TpgdObjectCollection::FindClass(TClass cls) const {
    for (Integer i = 0; i < Count(); ++i)
        if (Items(i)->ClassRef == cls) return Items(i);
    return nullptr;
}

TpgdPropertyEditorCollection::TpgdPropertyEditorCollection()
    : TCollection(TpgdPropertyEditorItem::StaticClass(), &NewCollectionItem<TpgdPropertyEditorItem>) {}

TpgdExportFilterCollection::TpgdExportFilterCollection()
    : TCollection(TpgdExportFilterItem::StaticClass(), &NewCollectionItem<TpgdExportFilterItem>) {}

TpgdObjectCollection* GetObjects() {
    if (!gObjects) gObjects = new TpgdObjectCollection;
    return gObjects;
}

TpgdPropertyEditorCollection* GetPropertyEditors() {
    if (!gEditors) gEditors = new TpgdPropertyEditorCollection;
    return gEditors;
}

TpgdExportFilterCollection* GetExportFilters() {
    if (!gFilters) gFilters = new TpgdExportFilterCollection;
    return gFilters;
}

void RegisterObject(TClass cls, TBitmap* buttonBitmap, const String& text1, const String& text2, Word group,
                    Integer buttonImageIndex, Byte kind) {
    TpgdObjectCollection* objects = GetObjects();
    for (Integer i = 0; i < objects->Count(); ++i)
        if (cls && objects->Items(i)->ClassRef == cls && objects->Items(i)->Group == group) return;
    if (cls) {
        RegisterClass(cls);
        if (kind == 0) {
            if (cls->InheritsFrom(TpgdDataSet::StaticClass()) || cls->InheritsFrom(TpgdCustomDatabase::StaticClass()))
                kind = 1;
            else if (cls->InheritsFrom(TpgdDialogControl::StaticClass()) ||
                     cls->InheritsFrom(TpgdDialogComponent::StaticClass()))
                kind = 4;
            else
                kind = 2;
        }
    }
    auto* item = static_cast<TpgdObjectItem*>(objects->Add());
    item->ClassRef = cls;
    if (buttonBitmap) {
        buttonBitmap->Dormant();
        item->ButtonBitmap = buttonBitmap;
    }
    item->ButtonImageIndex = buttonImageIndex;
    item->Text1 = text1;
    item->Text2 = text2;
    item->Group = group;
    item->Kind = kind;
}

void RegisterPropertyEditor(const String& propertyType, TClass objectClass, const String& propertyName,
                            TpgdPropertyEditorClass editorClass) {
    auto* item = static_cast<TpgdPropertyEditorItem*>(GetPropertyEditors()->Add());
    item->PropertyType = propertyType;
    item->ObjectClass = objectClass;
    item->PropertyName = propertyName;
    item->EditorClass = editorClass;
}

// --- the editor base ---

TpgdPropertyEditor::TpgdPropertyEditor(TObject* designer) : FDesigner(designer), FValues(new TStringList) {}

TpgdPropertyEditor::~TpgdPropertyEditor() { delete FValues; }

void TpgdPropertyEditor::AddObject(TPersistent* object, const TPropInfo* prop) {
    FObjects.push_back(object);
    FProps.push_back(prop);
}

String TpgdPropertyEditor::GetName() const { return Prop() ? Prop()->Name : String(); }

Int64 TpgdPropertyEditor::GetOrdValue() const { return FObjects.empty() ? 0 : Prop()->GetOrd(FObjects.front()); }

void TpgdPropertyEditor::SetOrdValue(Int64 value) {
    for (size_t i = 0; i < FObjects.size(); ++i)
        if (FProps[i]->SetOrd) FProps[i]->SetOrd(FObjects[i], value);
}

Extended TpgdPropertyEditor::GetFloatValue() const { return FObjects.empty() ? 0 : Prop()->GetFloat(FObjects.front()); }

void TpgdPropertyEditor::SetFloatValue(Extended value) {
    for (size_t i = 0; i < FObjects.size(); ++i)
        if (FProps[i]->SetFloat) FProps[i]->SetFloat(FObjects[i], value);
}

String TpgdPropertyEditor::GetStrValue() const { return FObjects.empty() ? String() : Prop()->GetStr(FObjects.front()); }

void TpgdPropertyEditor::SetStrValue(const String& value) {
    for (size_t i = 0; i < FObjects.size(); ++i)
        if (FProps[i]->SetStr) FProps[i]->SetStr(FObjects[i], value);
}

void TpgdPropertyEditor::GetValues() {
    FValues->Clear();
    FValues->SetSorted((GetAttributes() & paSortList) != 0);
}

bool TpgdPropertyEditor::Edit() {
    GetValues();
    if (FValues->Count() == 0) return false;
    Integer index = FValues->IndexOf(GetValue());
    index = index < 0 || index + 1 >= FValues->Count() ? 0 : index + 1;
    SetValue(FValues->Get(index));
    return true;
}

void TpgdPropertyEditor::DrawListItem(TCanvas* canvas, Integer index, const RECT& rect) {
    canvas->FillRect(rect);
    canvas->TextOut(rect.left + Offset + 4, rect.top + 1, FValues->Get(index));
    canvas->Pen()->SetColor(TColor(0x808080));
}

void TpgdPropertyEditor::DrawValue(TCanvas* canvas, const RECT& rect) {
    canvas->TextOut(rect.left + Offset - 2, rect.top, GetValue());
    canvas->Pen()->SetColor(TColor(0x808080));
}

// --- the editors ---

String TpgdIntegerProperty::GetValue() { return IntToStr(GetOrdValue()); }
void TpgdIntegerProperty::SetValue(const String& v) { SetOrdValue(StrToInt(v)); }

String TpgdStringProperty::GetValue() { return GetStrValue(); }
void TpgdStringProperty::SetValue(const String& v) { SetStrValue(v); }

String TpgdClassProperty::GetValue() {
    return "(" + String(Prop() && Prop()->PropClass ? Prop()->PropClass->Name : "") + ")";
}

String TpgdShortCutProperty::GetValue() {
    const Int64 value = GetOrdValue();
    return value == 0 ? String("(None)") : ShortCutToText(TShortCut(value));
}

void TpgdShortCutProperty::SetValue(const String& v) {
    SetOrdValue(v.empty() || SameText(v, "(None)") ? 0 : TextToShortCut(v));
}

void TpgdShortCutProperty::GetValues() {
    TpgdPropertyEditor::GetValues();
    FValues->Add("(None)");
    const TShiftState ctrl = ShiftBit(ssCtrl), alt = ShiftBit(ssAlt), shift = ShiftBit(ssShift);
    for (Word key = 'A'; key <= 'Z'; ++key) FValues->Add(ShortCutToText(ShortCut(key, ctrl)));
    for (Word key = 'A'; key <= 'Z'; ++key) FValues->Add(ShortCutToText(ShortCut(key, ctrl | alt)));
    for (TShiftState state : {TShiftState(0), ctrl, shift, shift | ctrl})
        for (Word key = VK_F1; key <= VK_F12; ++key) FValues->Add(ShortCutToText(ShortCut(key, state)));
    for (TShiftState state : {TShiftState(0), shift, ctrl}) FValues->Add(ShortCutToText(ShortCut(VK_INSERT, state)));
    for (TShiftState state : {TShiftState(0), shift, ctrl}) FValues->Add(ShortCutToText(ShortCut(VK_DELETE, state)));
    FValues->Add(ShortCutToText(ShortCut(VK_BACK, alt)));
    FValues->Add(ShortCutToText(ShortCut(VK_BACK, shift | alt)));
}

String TpgdDateTimeProperty::GetValue() {
    const Extended value = GetFloatValue();
    return value == 0 ? String() : DateTimeToStr(double(value));
}
void TpgdDateTimeProperty::SetValue(const String& v) { SetFloatValue(v.empty() ? 0 : StrToDateTime(v)); }

String TpgdDateProperty::GetValue() {
    const Extended value = GetFloatValue();
    return value == 0 ? String() : DateToStr(double(value));
}
void TpgdDateProperty::SetValue(const String& v) { SetFloatValue(v.empty() ? 0 : StrToDate(v)); }

String TpgdTimeProperty::GetValue() {
    const Extended value = GetFloatValue();
    return value == 0 ? String() : TimeToStr(double(value));
}
void TpgdTimeProperty::SetValue(const String& v) { SetFloatValue(v.empty() ? 0 : StrToTime(v)); }

void TpgdFontNameProperty::GetValues() {
    TpgdPropertyEditor::GetValues();
    FValues->AddStrings(Screen->Fonts());
}

String TpgdColorProperty::GetValue() { return ColorToString(TColor(GetOrdValue())); }
void TpgdColorProperty::SetValue(const String& v) { SetOrdValue(StringToColor(v)); }

void TpgdColorProperty::GetValues() {
    TpgdPropertyEditor::GetValues();
    GetColorValues([this](const String& name) { FValues->Add(name); });
}

bool TpgdColorProperty::Edit() {
    TColorDialog dialog(nullptr);
    dialog.SetColor(TColor(GetOrdValue()));
    if (!dialog.Execute()) return false;
    SetOrdValue(dialog.Color());
    return true;
}

namespace {

void DrawSwatch(TCanvas* canvas, const RECT& rect, TColor color) {
    const Integer size = rect.bottom - rect.top - 2;
    canvas->Brush()->SetColor(color);
    canvas->Pen()->SetColor(clBlack);
    canvas->Rectangle(rect.left + 1, rect.top + 1, rect.left + 1 + size, rect.top + 1 + size);
}

}  // namespace

void TpgdColorProperty::DrawListItem(TCanvas* canvas, Integer index, const RECT& rect) {
    Offset = rect.bottom - rect.top;
    TpgdPropertyEditor::DrawListItem(canvas, index, rect);
    DrawSwatch(canvas, rect, StringToColor(FValues->Get(index)));
}

void TpgdColorProperty::DrawValue(TCanvas* canvas, const RECT& rect) {
    Offset = rect.bottom - rect.top;
    TpgdPropertyEditor::DrawValue(canvas, rect);
    DrawSwatch(canvas, rect, TColor(GetOrdValue()));
}

String TpgdFontCharsetProperty::GetValue() { return ValueToName(kCharsets, Integer(GetOrdValue()), "%d"); }

void TpgdFontCharsetProperty::SetValue(const String& v) {
    Integer value;
    SetOrdValue(NameToValue(kCharsets, v, value) ? value : StrToInt(v));
}

void TpgdFontCharsetProperty::GetValues() {
    TpgdPropertyEditor::GetValues();
    for (const auto& entry : kCharsets) FValues->Add(entry.first);
}

String TpgdModalResultProperty::GetValue() {
    const Int64 value = GetOrdValue();
    return value >= 0 && value <= 10 ? String(kModalResults[value]) : IntToStr(value);
}

void TpgdModalResultProperty::SetValue(const String& v) {
    if (v.empty()) return SetOrdValue(0);
    for (Integer i = 0; i <= 10; ++i)
        if (SameText(kModalResults[i], v)) return SetOrdValue(i);
    SetOrdValue(StrToInt(v));
}

void TpgdModalResultProperty::GetValues() {
    TpgdPropertyEditor::GetValues();
    for (const char* name : kModalResults) FValues->Add(name);
}

String TpgdCursorProperty::GetValue() { return ValueToName(kCursors, Integer(GetOrdValue()), "%d"); }

void TpgdCursorProperty::SetValue(const String& v) {
    Integer value;
    SetOrdValue(NameToValue(kCursors, v, value) ? value : StrToInt(v));
}

void TpgdCursorProperty::GetValues() {
    TpgdPropertyEditor::GetValues();
    for (const auto& entry : kCursors) FValues->Add(entry.first);
}

bool TpgdFontProperty::Edit() {
    if (FObjects.empty()) return false;
    auto* font = dynamic_cast<TFont*>(Prop()->GetObj(FObjects.front()));
    if (!font) return false;
    TFontDialog dialog(nullptr);
    dialog.Font()->Assign(font);
    dialog.SetDevice(fdBoth);
    dialog.SetOptions(dialog.Options() | (1u << fdForceFontExist));
    if (!dialog.Execute()) return false;
    for (size_t i = 0; i < FObjects.size(); ++i)
        if (auto* target = dynamic_cast<TFont*>(FProps[i]->GetObj(FObjects[i]))) target->Assign(dialog.Font());
    return true;
}

void StartDsgnIntfUnit() {
    RegisterPropertyEditor("TComponentName", nullptr, "Name", &TpgdNameProperty::Make);
    RegisterPropertyEditor("TColor", nullptr, "", &TpgdColorProperty::Make);
    RegisterPropertyEditor("TFont", nullptr, "", &TpgdFontProperty::Make);
    RegisterPropertyEditor("String", TFont::StaticClass(), "Name", &TpgdFontNameProperty::Make);
    RegisterPropertyEditor("Integer", TFont::StaticClass(), "Charset", &TpgdFontCharsetProperty::Make);
    RegisterPropertyEditor("TModalResult", nullptr, "", &TpgdModalResultProperty::Make);
    RegisterPropertyEditor("TShortCut", nullptr, "", &TpgdShortCutProperty::Make);
    RegisterPropertyEditor("TCursor", nullptr, "", &TpgdCursorProperty::Make);
    RegisterPropertyEditor("TDateTime", nullptr, "", &TpgdDateTimeProperty::Make);
    RegisterPropertyEditor("TDate", nullptr, "", &TpgdDateProperty::Make);
    RegisterPropertyEditor("TTime", nullptr, "", &TpgdTimeProperty::Make);
}

void FinishDsgnIntfUnit() {
    FreeAndNil(gObjects);
    FreeAndNil(gEditors);
    FreeAndNil(gFilters);
}
