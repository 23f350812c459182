// sq_icpp.cpp - holds the C++Script grammar, embedded at build time from its XML file.
#include "script/sq_icpp.h"

#include "CppScriptGrammar.inc"

const char* CppScriptGrammar() { return kCppScriptGrammar; }
