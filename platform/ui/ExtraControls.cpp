// ExtraControls.cpp - registers the extra control classes at start-up.
#include "platform/ui/ExtraControls.h"

#include "platform/rtl/ClassRegistry.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Mask.h"

namespace {

void StartExtraControls() {
    RegisterClasses({TPanel::StaticClass(), TBevel::StaticClass(), TShape::StaticClass(), TImage::StaticClass(),
                     TPaintBox::StaticClass(), TSplitter::StaticClass(), TSpeedButton::StaticClass(),
                     TBitBtn::StaticClass(), TMaskEdit::StaticClass()});
}

}  // namespace

void AddExtraControlsUnits(TUnitList& units) { units.Add("ExtraControls", &StartExtraControls, nullptr); }
