// sq_isysrtti.h - the built-in binding module every script gets first: base type names, True/False/nil/Null,
// the variant type constants, the try statement's two variables and the global functions for conversion,
// formatting, dates, strings, arithmetic and a few services. The message box and automation objects are
// the host's: it installs them through TsqSysServices (the Windows tree does so at start-up).
#pragma once

#include <functional>

#include "script/sq_iinterpreter.h"

class TsqSysFunctions : public TsqRTTIModule {
    HX_CLASS(TsqSysFunctions, TsqRTTIModule)
public:
    explicit TsqSysFunctions(TsqScript* script);
    static TsqRTTIModule* Make(TsqScript* script) { return new TsqSysFunctions(script); }

    String CatString = "ctString";
    String CatDate = "ctDate";
    String CatConv = "ctConv";
    String CatFormat = "ctFormat";
    String CatMath = "ctMath";
    String CatOther = "ctOther";
};

// The services a script reaches that belong to the user interface; unset ones fail as script errors.
struct TsqSysServices {
    std::function<void(const String& text)> ShowMessage;
    std::function<Variant(const String& programId)> CreateOleObject;
};
TsqSysServices& SysServices();
