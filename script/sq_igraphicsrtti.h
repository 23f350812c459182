// sq_igraphicsrtti.h - the binding module of the drawing objects: colour names, the font, pen and brush
// enumerations, and TFont, TPen, TBrush, TCanvas, TGraphic, TPicture, TMetafile, TMetafileCanvas and
// TBitmap. The drawing itself is the class library's.
#pragma once

#include "script/sq_iinterpreter.h"

namespace sq_igraphicsrtti {

class TFunctions : public TsqRTTIModule {
    HX_CLASS(TFunctions, TsqRTTIModule)
public:
    explicit TFunctions(TsqScript* script);
    static TsqRTTIModule* Make(TsqScript* script) { return new TFunctions(script); }
    // Declares the colour of that name as an integer constant.
    void DeclareColorConstant(const String& name);
};

// The unit's start and finish steps: they add the module to the binding-module list and take it out.
void StartUnit();
void FinishUnit();

}  // namespace sq_igraphicsrtti
