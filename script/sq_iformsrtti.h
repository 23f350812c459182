// sq_iformsrtti.h - the binding module of the window classes: modal results, cursors, border styles,
// virtual-key codes, the layout enumerations, the control and form classes with their events, and the
// application object as "Application". The windows themselves are the class library's.
#pragma once

#include "script/sq_iinterpreter.h"

namespace sq_iformsrtti {

class TFunctions : public TsqRTTIModule {
    HX_CLASS(TFunctions, TsqRTTIModule)
public:
    explicit TFunctions(TsqScript* script);
    static TsqRTTIModule* Make(TsqScript* script) { return new TFunctions(script); }
};

// The unit's start and finish steps: they add the module to the binding-module list and take it out.
void StartUnit();
void FinishUnit();

}  // namespace sq_iformsrtti
