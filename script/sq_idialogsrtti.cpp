// sq_idialogsrtti.cpp - the dialogs' declarations, Execute, and the message and input box functions.
#include "script/sq_idialogsrtti.h"

#include "platform/ui/Dialogs.h"
#include "script/sq_imodule.h"

namespace sq_idialogsrtti {

HX_CLASS_IMPL(TFunctions)

namespace {

using namespace sq_imodule;

const TMembers kCommonDialog{
    {"EXECUTE", [](TObject* i, TsqMethodHelper*) -> Variant { return Self<TCommonDialog>(i)->Execute(); }},
};

// A type or button set outside the declared values is refused rather than handed to the message box.
Variant MessageDlgOf(TObject*, TsqMethodHelper* c) {
    Integer type = IntArg(c, 1);
    Integer buttons = IntArg(c, 2);
    if (type < mtWarning || type > mtCustom) throw EInvalidOperation("Invalid TMsgDlgType value");
    if (buttons < 0 || buttons >= Integer(MsgDlgButton(mbHelp)) * 2)
        throw EInvalidOperation("Invalid TMsgDlgButtons value");
    return MessageDlg(TextArg(c, 0), TMsgDlgType(type), TMsgDlgButtons(buttons), IntArg(c, 3));
}

Variant InputQueryOf(TObject*, TsqMethodHelper* c) {
    String value = TextArg(c, 2);
    bool confirmed = InputQuery(TextArg(c, 0), TextArg(c, 1), value);
    c->SetParamValue(2, value);
    return confirmed;
}

const TMembers kGlobals{
    {"MESSAGEDLG", MessageDlgOf},
    {"INPUTBOX",
     [](TObject*, TsqMethodHelper* c) -> Variant { return InputBox(TextArg(c, 0), TextArg(c, 1), TextArg(c, 2)); }},
    {"INPUTQUERY", InputQueryOf},
};

void DeclareTypes(TsqScript* script) {
    static const TEnumDecl enumerations[] = {
        {true, "TOpenOptions",
         "ofReadOnly, ofOverwritePrompt, ofHideReadOnly,ofNoChangeDir, ofShowHelp, ofNoValidate, "
         "ofAllowMultiSelect,ofExtensionDifferent, ofPathMustExist, ofFileMustExist, ofCreatePrompt,ofShareAware, "
         "ofNoReadOnlyReturn, ofNoTestFileCreate, ofNoNetworkButton,ofNoLongNames, ofOldStyleDialog, "
         "ofNoDereferenceLinks, ofEnableIncludeNotify,ofEnableSizing"},
        {false, "TFileEditStyle", "fsEdit, fsComboBox"},
        {true, "TColorDialogOptions", "cdFullOpen, cdPreventFullOpen, cdShowHelp,cdSolidColor, cdAnyColor"},
        {true, "TFontDialogOptions",
         "fdAnsiOnly, fdTrueTypeOnly, fdEffects,fdFixedPitchOnly, fdForceFontExist, fdNoFaceSel, fdNoOEMFonts,"
         "fdNoSimulations, fdNoSizeSel, fdNoStyleSel,  fdNoVectorFonts,fdShowHelp, fdWysiwyg, fdLimitSize, "
         "fdScalableOnly, fdApplyButton"},
        {false, "TFontDialogDevice", "fdScreen, fdPrinter, fdBoth"},
        {false, "TPrintRange", "prAllPages, prSelection, prPageNums"},
        {true, "TPrintDialogOptions", "poPrintToFile, poPageNums, poSelection,poWarning, poHelp, poDisablePrintToFile"},
        {false, "TMsgDlgType", "mtWarning, mtError, mtInformation, mtConfirmation, mtCustom"},
        {true, "TMsgDlgButtons",
         "mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp"},
    };
    DeclareEnumerations(script, enumerations);
}

}  // namespace

TFunctions::TFunctions(TsqScript* script) : TsqRTTIModule(script) {
    DeclareTypes(script);
    TsqClassVariable* common = script->DeclareClass(TCommonDialog::StaticClass(), "TComponent");
    common->RegisterMethod("function Execute: Boolean", Dispatcher(kCommonDialog));
    for (TClass dialog : {TOpenDialog::StaticClass(), TSaveDialog::StaticClass(), TColorDialog::StaticClass(),
                          TFontDialog::StaticClass(), TPrintDialog::StaticClass(), TPrinterSetupDialog::StaticClass()})
        script->DeclareClass(dialog, "TCommonDialog");
    static const char* const globals[] = {
        "function MessageDlg(Msg: string; DlgType: TMsgDlgType; Buttons: TMsgDlgButtons; HelpCtx: Longint): Integer",
        "function InputBox(ACaption, APrompt, ADefault: string): string",
        "function InputQuery(ACaption, APrompt: string; var Value: string): Boolean"};
    for (const char* decl : globals)
        script->DeclareModuleMethod(decl, "ctOther", Dispatcher(kGlobals));
}

void StartUnit() { TModuleUnit<&TFunctions::Make>::Start(); }
void FinishUnit() { TModuleUnit<&TFunctions::Make>::Finish(); }

}  // namespace sq_idialogsrtti
