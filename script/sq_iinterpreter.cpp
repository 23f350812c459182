// sq_iinterpreter.cpp - the script object's compile step and the default message texts.
#include "script/sq_iinterpreter.h"

#include "script/sq_iilparser.h"

HX_CLASS_IMPL(TsqScript)

String SLangNotFound = "Language '%s' not found";
String SInvalidLanguage = "Invalid language definition";
String SIdRedeclared = "Identifier redeclared: ";
String SUnknownType = "Unknown type: ";
String SIncompatibleTypes = "Incompatible types";
String SIdUndeclared = "Undeclared identifier: ";
String SClassRequired = "Class type required";
String SIndexRequired = "Index required";
String SStringError = "Strings doesn't have properties or methods";
String SClassError = "Class %s does not have a default property";
String SArrayRequired = "Array type required";
String SVarRequired = "Variable required";
String SNotEnoughParams = "Not enough actual parameters";
String STooManyParams = "Too many actual parameters";
String SLeftCantAssigned = "Left side cannot be assigned to";
String SForError = "For loop variable must be numeric variable";
String SEventError = "Event handler must be a procedure";

String FormatMessage(const String& text, const String& argument) {
    String result = text;
    size_t at = result.find("%s");
    if (at != String::npos) result.replace(at, 2, argument);
    return result;
}

bool TsqScript::Compile() {
    LastErrorText.clear();
    String text;
    for (const String& line : Lines) text += line + "\r\n";
    TsqILParser parser(this);
    parser.ApplyLanguage(SyntaxType);
    bool built = parser.BuildProgramTree(text);
    // A grammar may fail without a message of its own; that is still a failed compile.
    if (built) parser.BuildScript();
    if (!LastErrorText.empty()) return false;
    LastErrorPos.clear();
    return built;
}
