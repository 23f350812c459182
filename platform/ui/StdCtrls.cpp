// StdCtrls.cpp - registers the standard control classes at start-up.
#include "platform/ui/StdCtrls.h"

#include "platform/rtl/ClassRegistry.h"
#include "platform/ui/ButtonControls.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ScrollBar.h"

namespace {

void StartStdCtrls() {
    RegisterClasses({TLabel::StaticClass(), TEdit::StaticClass(), TMemo::StaticClass(), TButton::StaticClass(),
                     TCheckBox::StaticClass(), TRadioButton::StaticClass(), TComboBox::StaticClass(),
                     TListBox::StaticClass(), TGroupBox::StaticClass(), TScrollBar::StaticClass()});
}

}  // namespace

void AddStdCtrlsUnits(TUnitList& units) { units.Add("StdCtrls", &StartStdCtrls, nullptr); }
