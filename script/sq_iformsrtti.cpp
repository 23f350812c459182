// sq_iformsrtti.cpp - the window classes' declarations and their member callbacks. Objects given as
// arguments are checked like the instance, so a stale or made-up value is a script error.
#include "script/sq_iformsrtti.h"

#include "platform/ui/Application.h"
#include "platform/ui/ButtonControls.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Forms.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ScrollingWinControl.h"
#include "platform/ui/WinControl.h"
#include "script/sq_ievents.h"
#include "script/sq_imodule.h"

namespace sq_iformsrtti {

HX_CLASS_IMPL(TFunctions)

namespace {

using namespace sq_imodule;

// A new parent must not be the control or lie inside it, or the window tree would close on itself.
void Reparent(TControl* control, const Variant& value) {
    auto* parent = CheckedObject<TWinControl>(value, true);
    for (TControl* up = parent; up; up = up->Parent())
        if (up == control) throw EInvalidOperation("A control cannot be placed inside itself");
    control->SetParent(parent);
}

const TMembers kControl{
    {"HIDE", [](TObject* i, TsqMethodHelper*) { return Self<TControl>(i)->Hide(), Done(); }},
    {"SHOW", [](TObject* i, TsqMethodHelper*) { return Self<TControl>(i)->Show(), Done(); }},
    {"SETBOUNDS",
     [](TObject* i, TsqMethodHelper* c) {
         return Self<TControl>(i)->SetBounds(IntArg(c, 0), IntArg(c, 1), IntArg(c, 2), IntArg(c, 3)), Done();
     }},
};

const TMembers kWinControl{
    {"SETFOCUS", [](TObject* i, TsqMethodHelper*) { return Self<TWinControl>(i)->SetFocus(), Done(); }},
};

const TMembers kListBox{
    {"SELECTED.GET",
     [](TObject* i, TsqMethodHelper* c) -> Variant { return Self<TCustomListBox>(i)->Selected(IntArg(c, 0)); }},
    {"SELECTED.SET",
     [](TObject* i, TsqMethodHelper* c) {
         return Self<TCustomListBox>(i)->SetSelected(IntArg(c, 0), BoolArg(c, 1)), Done();
     }},
};

const TMembers kForm{
    {"CLOSE", [](TObject* i, TsqMethodHelper*) { return Self<TCustomForm>(i)->Close(), Done(); }},
    {"HIDE", [](TObject* i, TsqMethodHelper*) { return Self<TCustomForm>(i)->Hide(), Done(); }},
    {"SHOW", [](TObject* i, TsqMethodHelper*) { return Self<TCustomForm>(i)->Show(), Done(); }},
    {"SHOWMODAL", [](TObject* i, TsqMethodHelper*) -> Variant { return Self<TCustomForm>(i)->ShowModal(); }},
};

const TMembers kApplication{
    {"MINIMIZE", [](TObject* i, TsqMethodHelper*) { return Self<TApplication>(i)->Minimize(), Done(); }},
    {"PROCESSMESSAGES", [](TObject* i, TsqMethodHelper*) { return Self<TApplication>(i)->ProcessMessages(), Done(); }},
    {"RESTORE", [](TObject* i, TsqMethodHelper*) { return Self<TApplication>(i)->Restore(), Done(); }},
};

struct TEventDecl {
    const char* Name;
    TsqEventClass Thunk;
};

template <size_t N>
void RegisterEvents(TsqClassVariable* cls, const TEventDecl (&events)[N]) {
    for (const TEventDecl& event : events)
        cls->RegisterEvent(event.Name, event.Thunk);
}

void DeclareControls(TsqScript* script) {
    TsqClassVariable* control = script->DeclareClass(TControl::StaticClass(), "TComponent");
    control->RegisterProperty("Parent", "TWinControl",
                              Getter<TControl>([](TControl* c) { return ObjectToVariant(c->Parent()); }),
                              Setter<TControl>(Reparent));
    static const char* const controlDecls[] = {"procedure Hide", "procedure Show",
                                               "procedure SetBounds(ALeft, ATop, AWidth, AHeight: Integer)"};
    RegisterMethods(control, controlDecls, kControl);
    static const TEventDecl controlEvents[] = {
        {"OnCanResize", &TsqCanResizeEvent::Make}, {"OnClick", &TsqNotifyEvent::Make},
        {"OnDblClick", &TsqNotifyEvent::Make},     {"OnMouseDown", &TsqMouseEvent::Make},
        {"OnMouseMove", &TsqMouseMoveEvent::Make}, {"OnMouseUp", &TsqMouseEvent::Make},
        {"OnResize", &TsqNotifyEvent::Make}};
    RegisterEvents(control, controlEvents);

    TsqClassVariable* winControl = script->DeclareClass(TWinControl::StaticClass(), "TControl");
    winControl->RegisterMethod("procedure SetFocus", Dispatcher(kWinControl));
    static const TEventDecl winControlEvents[] = {{"OnEnter", &TsqNotifyEvent::Make},
                                                  {"OnExit", &TsqNotifyEvent::Make},
                                                  {"OnKeyDown", &TsqKeyEvent::Make},
                                                  {"OnKeyPress", &TsqKeyPressEvent::Make},
                                                  {"OnKeyUp", &TsqKeyEvent::Make}};
    RegisterEvents(winControl, winControlEvents);
    script->DeclareClass(TCustomControl::StaticClass(), "TWinControl");
    script->DeclareClass(TGraphicControl::StaticClass(), "TControl");
}

void DeclareStandardControls(TsqScript* script) {
    const std::pair<TClass, const char*> plain[] = {{TGroupBox::StaticClass(), "TWinControl"},
                                                    {TLabel::StaticClass(), "TControl"},
                                                    {TEdit::StaticClass(), "TWinControl"},
                                                    {TMemo::StaticClass(), "TWinControl"}};
    for (auto [cls, ancestor] : plain)
        script->DeclareClass(cls, ancestor);

    TsqClassVariable* combo = script->DeclareClass(TCustomComboBox::StaticClass(), "TWinControl");
    combo->RegisterProperty(
        "DroppedDown", "Boolean",
        Getter<TCustomComboBox>([](TCustomComboBox* b) -> Variant { return b->DroppedDown(); }),
        Setter<TCustomComboBox>([](TCustomComboBox* b, const Variant& v) { b->SetDroppedDown(v.AsBoolean()); }));
    combo->RegisterProperty(
        "ItemIndex", "Integer", Getter<TCustomComboBox>([](TCustomComboBox* b) -> Variant { return b->ItemIndex(); }),
        Setter<TCustomComboBox>([](TCustomComboBox* b, const Variant& v) { b->SetItemIndex(v.AsInteger()); }));
    static const TEventDecl comboEvents[] = {{"OnChange", &TsqNotifyEvent::Make},
                                             {"OnDropDown", &TsqNotifyEvent::Make},
                                             {"OnCloseUp", &TsqNotifyEvent::Make}};
    RegisterEvents(combo, comboEvents);
    const std::pair<TClass, const char*> buttons[] = {{TComboBox::StaticClass(), "TCustomComboBox"},
                                                      {TButton::StaticClass(), "TWinControl"},
                                                      {TCheckBox::StaticClass(), "TWinControl"},
                                                      {TRadioButton::StaticClass(), "TWinControl"}};
    for (auto [cls, ancestor] : buttons)
        script->DeclareClass(cls, ancestor);

    TsqClassVariable* list = script->DeclareClass(TCustomListBox::StaticClass(), "TWinControl");
    list->RegisterProperty(
        "ItemIndex", "Integer", Getter<TCustomListBox>([](TCustomListBox* b) -> Variant { return b->ItemIndex(); }),
        Setter<TCustomListBox>([](TCustomListBox* b, const Variant& v) { b->SetItemIndex(v.AsInteger()); }));
    list->RegisterProperty("SelCount", "Integer",
                           Getter<TCustomListBox>([](TCustomListBox* b) -> Variant { return b->SelCount(); }));
    list->RegisterIndexedProperty("Selected", "Integer", "Boolean", Dispatcher(kListBox), false);
    script->DeclareClass(TListBox::StaticClass(), "TCustomListBox");
    script->DeclareClass(TControlScrollBar::StaticClass(), "TPersistent");
    script->DeclareClass(TScrollingWinControl::StaticClass(), "TWinControl");
    script->DeclareClass(TScrollBox::StaticClass(), "TScrollingWinControl");
}

void DeclareForms(TsqScript* script) {
    TsqClassVariable* form = script->DeclareClass(TCustomForm::StaticClass(), "TScrollingWinControl");
    static const char* const formDecls[] = {"procedure Close", "procedure Hide", "procedure Show",
                                            "function ShowModal: Integer"};
    RegisterMethods(form, formDecls, kForm);
    static const TEventDecl formEvents[] = {{"OnActivate", &TsqNotifyEvent::Make},
                                            {"OnClose", &TsqCloseEvent::Make},
                                            {"OnCloseQuery", &TsqCloseQueryEvent::Make},
                                            {"OnCreate", &TsqNotifyEvent::Make},
                                            {"OnDestroy", &TsqNotifyEvent::Make},
                                            {"OnDeactivate", &TsqNotifyEvent::Make},
                                            {"OnHide", &TsqNotifyEvent::Make},
                                            {"OnPaint", &TsqNotifyEvent::Make},
                                            {"OnShow", &TsqNotifyEvent::Make}};
    RegisterEvents(form, formEvents);
    form->RegisterProperty("Canvas", "TCanvas",
                           Getter<TCustomForm>([](TCustomForm* f) { return ObjectToVariant(f->Canvas()); }));
    form->RegisterProperty(
        "ModalResult", "Integer", Getter<TCustomForm>([](TCustomForm* f) -> Variant { return f->ModalResult(); }),
        Setter<TCustomForm>([](TCustomForm* f, const Variant& v) { f->SetModalResult(v.AsInteger()); }));
    script->DeclareClass(TForm::StaticClass(), "TCustomForm");
    script->DeclareClass(TDataModule::StaticClass(), "TComponent");

    TsqClassVariable* application = script->DeclareClass(TApplication::StaticClass(), "TComponent");
    static const char* const applicationDecls[] = {"procedure Minimize", "procedure ProcessMessages",
                                                   "procedure Restore"};
    RegisterMethods(application, applicationDecls, kApplication);
    application->RegisterProperty("ExeName", "String",
                                  Getter<TApplication>([](TApplication* a) -> Variant { return a->ExeName(); }));
}

void DeclareIntegers(TsqScript* script, std::initializer_list<std::pair<const char*, Integer>> constants) {
    for (auto [name, value] : constants)
        script->DeclareConstant(name, "Integer", value);
}

void DeclareConstants(TsqScript* script) {
    DeclareIntegers(script, {{"mrNone", 0},
                             {"mrOk", 1},
                             {"mrCancel", 2},
                             {"mrAbort", 3},
                             {"mrRetry", 4},
                             {"mrIgnore", 5},
                             {"mrYes", 6},
                             {"mrNo", 7},
                             {"mrAll", 8},
                             {"mrNoToAll", 9},
                             {"mrYesToAll", 10}});
    DeclareIntegers(
        script, {{"crDefault", 0},   {"crNone", -1},       {"crArrow", -2},    {"crCross", -3},    {"crIBeam", -4},
                 {"crSize", -22},    {"crSizeNESW", -6},   {"crSizeNS", -7},   {"crSizeNWSE", -8}, {"crSizeWE", -9},
                 {"crUpArrow", -10}, {"crHourGlass", -11}, {"crDrag", -12},    {"crNoDrop", -13},  {"crHSplit", -14},
                 {"crVSplit", -15},  {"crMultiDrag", -16}, {"crSQLWait", -17}, {"crNo", -18},      {"crAppStart", -19},
                 {"crHelp", -20},    {"crHandPoint", -21}, {"crSizeAll", -22}});
    DeclareIntegers(script, {{"bsNone", 0},
                             {"bsSingle", 1},
                             {"bsSizeable", 2},
                             {"bsDialog", 3},
                             {"bsToolWindow", 4},
                             {"bsSizeToolWin", 5}});
    DeclareIntegers(script,
                    {{"VK_RBUTTON", 2},  {"VK_CANCEL", 3},  {"VK_MBUTTON", 4},  {"VK_BACK", 8},   {"VK_TAB", 9},
                     {"VK_RETURN", 13},  {"VK_SHIFT", 16},  {"VK_CONTROL", 17}, {"VK_MENU", 18},  {"VK_PAUSE", 19},
                     {"VK_CAPITAL", 20}, {"VK_ESCAPE", 27}, {"VK_SPACE", 32},   {"VK_PRIOR", 33}, {"VK_NEXT", 34},
                     {"VK_END", 35},     {"VK_HOME", 36},   {"VK_LEFT", 37},    {"VK_UP", 38},    {"VK_RIGHT", 39},
                     {"VK_DOWN", 40},    {"VK_INSERT", 45}, {"VK_DELETE", 46},  {"VK_HELP", 47},  {"VK_LWIN", 91},
                     {"VK_RWIN", 92},    {"VK_APPS", 93}});
    for (Integer i = 0; i <= 9; ++i)
        script->DeclareConstant("VK_NUMPAD" + std::to_string(i), "Integer", 96 + i);
    DeclareIntegers(script, {{"VK_MULTIPLY", 106},
                             {"VK_ADD", 107},
                             {"VK_SEPARATOR", 108},
                             {"VK_SUBTRACT", 109},
                             {"VK_DECIMAL", 110},
                             {"VK_DIVIDE", 111}});
    for (Integer i = 1; i <= 12; ++i)
        script->DeclareConstant("VK_F" + std::to_string(i), "Integer", 111 + i);
    DeclareIntegers(script, {{"VK_NUMLOCK", 144}, {"VK_SCROLL", 145}});
}

void DeclareTypes(TsqScript* script) {
    for (const char* name : {"TFormBorderStyle", "TBorderStyle", "TAlignment", "TLeftRight"})
        script->DeclareType(name, sqInteger);
    DeclareIntegers(script, {{"taLeftJustify", 0}, {"taRightJustify", 1}, {"taCenter", 2}});
    static const TEnumDecl enumerations[] = {
        {true, "TShiftState", "ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble"},
        {false, "TAlign", "alNone, alTop, alBottom, alLeft, alRight, alClient"},
        {false, "TMouseButton", "mbLeft, mbRight, mbMiddle"},
        {true, "TAnchors", "akLeft, akTop, akRight, akBottom"},
        {false, "TBevelCut", "bvNone, bvLowered, bvRaised, bvSpace"},
        {false, "TTextLayout", "tlTop, tlCenter, tlBottom"},
        {false, "TEditCharCase", "ecNormal, ecUpperCase, ecLowerCase"},
        {false, "TScrollStyle", "ssNone, ssHorizontal, ssVertical, ssBoth"},
        {false, "TComboBoxStyle", "csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable"},
        {false, "TCheckBoxState", "cbUnchecked, cbChecked, cbGrayed"},
        {false, "TListBoxStyle", "lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable"},
        {false, "TWindowState", "wsNormal, wsMinimized, wsMaximized"},
        {false, "TFormStyle", "fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop"},
        {true, "TBorderIcons", "biSystemMenu, biMinimize, biMaximize, biHelp"},
        {false, "TPosition",
         "poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, "
         "poDesktopCenter"},
        {false, "TCloseAction", "caNone, caHide, caFree, caMinimize"},
    };
    DeclareEnumerations(script, enumerations);
}

}  // namespace

TFunctions::TFunctions(TsqScript* script) : TsqRTTIModule(script) {
    DeclareConstants(script);
    DeclareTypes(script);
    DeclareControls(script);
    DeclareStandardControls(script);
    DeclareForms(script);
    if (Application) script->DeclareObject("Application", Application);
}

void StartUnit() { TModuleUnit<&TFunctions::Make>::Start(); }
void FinishUnit() { TModuleUnit<&TFunctions::Make>::Finish(); }

}  // namespace sq_iformsrtti
