// kvEditorUnits.cpp - the framework's unit list entries.
#include "editors/kvEditorUnits.h"

#include "editors/kvClasses.h"
#include "editors/kvContainerStyles.h"
#include "editors/kvControls.h"
#include "editors/kvEdit.h"
#include "editors/kvEditPainting.h"
#include "editors/kvEditTextUtils.h"
#include "editors/kvFormatsWin.h"
#include "editors/kvGraphics.h"
#include "editors/kvLookAndFeelPainters.h"
#include "editors/kvLookAndFeels.h"
#include "editors/kvStyles.h"
#include "editors/kvValueTypes.h"
#include "editors/kwOffice11.h"
#include "editors/kwThemeManager.h"
#include "editors/kwUxTheme.h"

void AddEditorUnits(TUnitList& units, TkvUnitAdder addControlUnits) {
    units.Add("kvClasses", &StartKvClasses, &FinishKvClasses);
    units.Add("kwUxTheme", &StartKwUxTheme, &FinishKwUxTheme);
    units.Add("kwThemeManager", &StartKwThemeManager, &FinishKwThemeManager);
    units.Add("kvGraphics", &StartKvGraphics, &FinishKvGraphics);
    units.Add("kwOffice11", &StartKwOffice11, &FinishKwOffice11);
    units.Add("kvLookAndFeelPainters", &StartKvLookAndFeelPainters, &FinishKvLookAndFeelPainters);
    units.Add("kvLookAndFeels", &StartKvLookAndFeels, &FinishKvLookAndFeels);
    units.Add("kvControls", &StartKvControls, &FinishKvControls);
    units.Add("kvContainer", &StartKvContainer, &FinishKvContainer);
    units.Add("kvFormats", &StartKvFormatsWin, &FinishKvFormatsWin);
    units.Add("kvDateUtils", &StartKvDateUtilsWin, &FinishKvDateUtilsWin);
    units.Add("kvEditTextUtils", &StartKvEditTextUtils, &FinishKvEditTextUtils);
    units.Add("kvEditPainting", &StartKvEditPainting, &FinishKvEditPainting);
    units.Add("kvEdit", &StartKvEdit, &FinishKvEdit);
    if (addControlUnits) addControlUnits(units);
    units.Add("kvValueTypes", &StartKvValueTypes, &FinishKvValueTypes);
    units.Add("kvStyles", &StartKvStyles, &FinishKvStyles);
}
