// sq_idialogsrtti.h - the binding module of the common dialogs (open, save, colour, font, print and printer
// set-up, each with Execute) and of the message and input boxes. The dialogs themselves are the class
// library's, shown through its services.
#pragma once

#include "script/sq_iinterpreter.h"

namespace sq_idialogsrtti {

class TFunctions : public TsqRTTIModule {
    HX_CLASS(TFunctions, TsqRTTIModule)
public:
    explicit TFunctions(TsqScript* script);
    static TsqRTTIModule* Make(TsqScript* script) { return new TFunctions(script); }
};

// The unit's start and finish steps: they add the module to the binding-module list and take it out.
void StartUnit();
void FinishUnit();

}  // namespace sq_idialogsrtti
