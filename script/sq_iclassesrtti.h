// sq_iclassesrtti.h - the binding module of the basic classes: objects, persistent objects, collections,
// lists, string lists, streams, components and the engine's XML tree. Published properties come from the
// type information; this module declares the methods and the properties that are not published.
#pragma once

#include "script/sq_iinterpreter.h"

namespace sq_iclassesrtti {

class TFunctions : public TsqRTTIModule {
    HX_CLASS(TFunctions, TsqRTTIModule)
public:
    explicit TFunctions(TsqScript* script);
    static TsqRTTIModule* Make(TsqScript* script) { return new TFunctions(script); }
};

}  // namespace sq_iclassesrtti
