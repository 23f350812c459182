// sq_iinterpreter.h - the script object through which a host compiles and runs programs, and the
// engine's message texts. The parser (sq_iilparser) turns text into a program tree; the run-time items
// and statements live in sq_itools and sq_iexpression.
#pragma once

#include <functional>
#include <vector>

#include "platform/rtl/System.h"

class TsqScript;

// Asks the host for a used unit's text (or its already-built program tree).
using TsqGetUnitEvent = std::function<void(TsqScript* sender, const String& unitName, String& unitText)>;

// The engine's message texts; a host may replace them with localised texts at start-up.
extern String SLangNotFound;
extern String SInvalidLanguage;
extern String SIdRedeclared;
extern String SUnknownType;
extern String SIncompatibleTypes;
extern String SIdUndeclared;
extern String SClassRequired;
extern String SIndexRequired;
extern String SStringError;
extern String SClassError;
extern String SArrayRequired;
extern String SVarRequired;
extern String SNotEnoughParams;
extern String STooManyParams;
extern String SLeftCantAssigned;
extern String SForError;
extern String SEventError;

// Replaces the first "%s" of a message text with the argument.
String FormatMessage(const String& text, const String& argument);

class TsqScript : public TObject {
    HX_CLASS(TsqScript, TObject)
public:
    TsqScript() = default;

    // Compiles Lines in the language SyntaxType; errors arrive in the LastError fields.
    bool Compile();

    String LastErrorText;
    String LastErrorPos;  // line:column
    String LastErrorUnit;
    bool WideIdentChars = false;
    std::vector<String> Lines;
    String SyntaxType = "PascalScript";
    TsqGetUnitEvent OnGetILUnit;
    TsqGetUnitEvent OnGetUnit;
};
