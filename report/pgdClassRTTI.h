// pgdClassRTTI.h - the report engine's binding module, last in the module order: its unit constants and
// enumerations, the report object classes with the members scripts may call (object tree, datasets,
// variables, the report, the building engine and the outline), the global variables object and a few
// global functions. Published properties come from the type information.
#pragma once

#include "script/sq_iinterpreter.h"

namespace pgdClassRTTI {

class TFunctions : public TsqRTTIModule {
    HX_CLASS(TFunctions, TsqRTTIModule)
public:
    explicit TFunctions(TsqScript* script);
    static TsqRTTIModule* Make(TsqScript* script) { return new TFunctions(script); }
};

void StartUnit();
void FinishUnit();

}  // namespace pgdClassRTTI
