// vnSkinUnits.cpp - the skinned-panel library's unit steps, in unit order: effects, drawing utilities,
// then the controls' class registrations.
#include "skinpanels/controls/vnSkinUnits.h"

#include <vector>

#include "platform/rtl/ClassRegistry.h"
#include "skinpanels/controls/vnSkinDraw.h"
#include "skinpanels/controls/vnSkinPanel.h"
#include "skinpanels/controls/vnSkinStdLabel.h"
#include "skinpanels/data/vneffects.h"

namespace {

std::vector<TClass> SkinClasses() {
    return {TvnSkinData::StaticClass(),           TvnCompressedStoredSkin::StaticClass(),
            TvnCompressedSkinList::StaticClass(), TvnResourceStrData::StaticClass(),
            TvnSkinPanel::StaticClass(),          TvnSkinStdLabel::StaticClass()};
}

void RegisterSkinClasses() {
    for (TClass cls : SkinClasses())
        RegisterClass(cls);
}

void UnregisterSkinClasses() {
    for (TClass cls : SkinClasses())
        UnRegisterClass(cls);
}

}  // namespace

void AddSkinPanelUnits(TUnitList& units) {
    units.Add("vneffects", &StartEffects, &FinishEffects);
    units.Add("vnSkinDraw", &StartSkinDraw, &FinishSkinDraw);
    units.Add("vnSkinCtrls", &RegisterSkinClasses, &UnregisterSkinClasses);
}
