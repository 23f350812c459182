// StdCtrls.cpp - registers the standard control classes at start-up.
#include "platform/ui/StdCtrls.h"

#include "platform/rtl/ClassRegistry.h"
#include "platform/ui/ButtonControls.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Label.h"

namespace {

void StartStdCtrls() {
    RegisterClasses({TLabel::StaticClass(), TEdit::StaticClass(), TMemo::StaticClass(), TButton::StaticClass(),
                     TCheckBox::StaticClass(), TRadioButton::StaticClass(), TComboBox::StaticClass()});
}

}  // namespace

void AddStdCtrlsUnits(TUnitList& units) { units.Add("StdCtrls", &StartStdCtrls, nullptr); }
