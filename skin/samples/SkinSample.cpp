// SkinSample.cpp - a form in the Steel skin with a menu bar and the standard and common controls the
// skins cover; the screenshot script photographs it (skin/samples/screenshot.sh).
#include "platform/rtl/Streams.h"
#include "platform/ui/Application.h"
#include "platform/ui/ButtonControls.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/PlatformUnits.h"
#include "platform/ui/RangeControls.h"
#include "platform/ui/Resources.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/StdCtrls.h"
#include "skin/forms/SkinUnits.h"
#include "skin/forms/WndSkinData.h"

namespace {

template <class T>
T* Place(TForm* form,
         TWinControl* parent,
         Integer left,
         Integer top,
         Integer width,
         Integer height,
         const String& caption = "") {
    auto* control = new T(form);
    control->SetParent(parent);
    control->SetBounds(left, top, width, height);
    if (!caption.empty()) control->SetCaption(caption);
    return control;
}

void AddMenu(TForm* form) {
    auto* menu = new TMainMenu(form);
    for (const char* caption : {"&File", "&Edit", "&Help"}) {
        auto* item = new TMenuItem(form);
        item->SetCaption(caption);
        for (const char* child : {"&Open", "-", "E&xit"}) {
            auto* sub = new TMenuItem(form);
            sub->SetCaption(child);
            item->Add(sub);
        }
        menu->Items()->Add(item);
    }
    form->SetMenu(menu);
}

TForm* BuildForm() {
    TForm* form = CreateNew<TForm>(nullptr);
    form->SetCaption("Steel skin");
    form->SetBounds(40, 40, 480, 360);
    AddMenu(form);
    Place<TButton>(form, form, 16, 16, 96, 28, "&OK");
    Place<TButton>(form, form, 124, 16, 96, 28, "Cancel");
    auto* check = Place<TCheckBox>(form, form, 16, 60, 140, 20, "Check box");
    check->SetChecked(true);
    Place<TRadioButton>(form, form, 16, 86, 140, 20, "Radio button");
    Place<TEdit>(form, form, 240, 16, 200, 24);
    auto* combo = Place<TComboBox>(form, form, 240, 52, 200, 24);
    combo->Items()->Add("One");
    combo->SetItemIndex(0);
    auto* group = Place<TGroupBox>(form, form, 16, 120, 204, 110, "Group");
    Place<TCheckBox>(form, group, 12, 24, 150, 20, "Inside");
    auto* memo = Place<TMemo>(form, form, 240, 90, 200, 100);
    for (Integer i = 0; i < 30; ++i)
        memo->Lines()->Add("Line " + std::to_string(i));
    memo->SetScrollBars(ssVertical);
    auto* progress = Place<TProgressBar>(form, form, 240, 204, 200, 20);
    progress->SetPosition(60);
    auto* status = Place<TStatusBar>(form, form, 0, 0, 100, 22);
    status->SetSimplePanel(true);
    status->SetSimpleText("Ready");
    status->SetAlign(alBottom);
    return form;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    TUnitList units;
    AddPlatformUnits(units);
    AddControlUnits(units);
    AddStdCtrlsUnits(units);
    AddComCtrlUnits(units);
    AddExtraControlsUnits(units);
    AddSkinUnits(units);
    units.Start();
    {
        TSkinData skin(nullptr);
        TResourceStream packed(GetModuleHandleW(nullptr), "STEELSKIN", RT_RCDATA);
        skin.SkinStream()->LoadFromStream(&packed);
        skin.LoadSkin();
        skin.Loaded();
        skin.SetActive(true);
        TForm* form = BuildForm();
        Application->SetMainForm(form);
        Application->Run();
        FreeAndNil(form);
    }
    units.Finish();
    return 0;
}
