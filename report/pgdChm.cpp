// pgdChm.cpp - the HTML Help binding and the help topics.
#include "report/pgdChm.h"

#include "platform/rtl/FileUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Win32.h"
#include "report/pgdRes.h"

namespace {

using THtmlHelpA = HWND(WINAPI*)(HWND caller, LPCSTR file, UINT command, DWORD_PTR data);

HMODULE gLibrary = nullptr;
THtmlHelpA gHtmlHelp = nullptr;
bool gLoadTried = false;

const std::pair<const char*, const char*> kTopics[] = {
    {"TpgdDesignerForm", "Designer.htm"},
    {"TpgdOptionsEditor", "Designer_options.htm"},
    {"TpgdReportEditorForm", "Report_options.htm"},
    {"TpgdPageEditorForm", "Page_options.htm"},
    {"TpgdCrossEditorForm", "Cross_tab_reports.htm"},
    {"TpgdChartEditorForm", "Diagrams.htm"},
    {"TpgdSyntaxMemo", "Script.htm"},
    {"TpgdDialogPage", "Dialogue_forms.htm"},
    {"TpgdDialogComponent", "Data_access_components.htm"},
    {"TpgdVarEditorForm", "Variables.htm"},
    {"TpgdHighlightEditorForm", "Conditional_highlighting.htm"},
    {"TpgdSysMemoEditorForm", "Inserting_aggregate_function.htm"},
    {"TpgdFormatEditorForm", "Values_formatting.htm"},
    {"TpgdGroupEditorForm", "Report_with_groups.htm"},
    {"TpgdPictureEditorForm", "Picture_object.htm"},
    {"TpgdMemoEditorForm", "Text_object.htm"},
    {"TpgdSQLEditorForm", "TpgdADOQuery.htm"},
};

// The library is loaded when help is first asked for: most runs never open it, and loading it costs
// every start time. A library that cannot be loaded is not looked for again.
THtmlHelpA HtmlHelpEntry() {
    if (gLoadTried) return gHtmlHelp;
    gLoadTried = true;
    gLibrary = LoadLibraryA("HHCtrl.OCX");
    if (gLibrary) gHtmlHelp = reinterpret_cast<THtmlHelpA>(reinterpret_cast<void*>(GetProcAddress(gLibrary, "HtmlHelpA")));
    return gHtmlHelp;
}

}  // namespace

String HelpTopicOf(const String& formClassName) {
    String topic;
    for (const auto& [form, pageName] : kTopics)
        if (SameText(form, formClassName)) topic += String("::/") + pageName;
    return topic;
}

void ShowHelp(TObject* form) {
    const String topic = form ? HelpTopicOf(form->ClassName()) : String();
    const String path = ExtractFilePath(Application->ExeName()) + GetResources()->HelpFile() + topic;
    if (THtmlHelpA htmlHelp = HtmlHelpEntry()) htmlHelp(Application->Handle(), path.c_str(), 1 /* HH_DISPLAY_TOC */, 0);
}

bool HtmlHelpAvailable() { return HtmlHelpEntry() != nullptr; }

void FinishChmUnit() {
    gHtmlHelp = nullptr;
    if (gLibrary) FreeLibrary(gLibrary);
    gLibrary = nullptr;
    gLoadTried = false;
}
