// sq_iinirtti.h - the binding module of the settings files: TCustomIniFile with its typed reads and
// writes, TIniFile on disk and TMemIniFile in memory, and moving a file's text through streams.
#pragma once

#include "script/sq_iinterpreter.h"

namespace sq_iinirtti {

class TFunctions : public TsqRTTIModule {
    HX_CLASS(TFunctions, TsqRTTIModule)
public:
    explicit TFunctions(TsqScript* script);
    static TsqRTTIModule* Make(TsqScript* script) { return new TFunctions(script); }
};

}  // namespace sq_iinirtti
