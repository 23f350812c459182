// sq_ijs.cpp - holds the JScript grammar, embedded at build time from its XML file.
#include "script/sq_ijs.h"

#include "JScriptGrammar.inc"

const char* JScriptGrammar() { return kJScriptGrammar; }
