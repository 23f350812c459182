// SkinUnits.cpp - the window-skinning units' start and finish steps, in start order.
#include "skin/forms/SkinUnits.h"

#include "skin/archive/WndSkinStore.h"
#include "skin/forms/WndSkinData.h"
#include "skin/forms/WndSkinDraw.h"
#include "skin/forms/WndSkinManage.h"

void AddSkinUnits(TUnitList& units) {
    units.Add("WndSkinStore", &StartSkinStore, &FinishSkinStore);
    units.Add("WndSkinData", &StartSkinDataUnit, &FinishSkinDataUnit);
    units.Add("WndSkinForm", &StartSkinDrawUnit, &FinishSkinDrawUnit);
    units.Add("WndSkinManage", nullptr, &FinishSkinManageUnit);
}
