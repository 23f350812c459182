// sq_ipascal.cpp - holds the PascalScript grammar, embedded at build time from its XML file.
#include "script/sq_ipascal.h"

#include "PascalScriptGrammar.inc"

const char* PascalScriptGrammar() { return kPascalScriptGrammar; }
