// sq_ibasic.cpp - holds the BasicScript grammar, embedded at build time from its XML file.
#include "script/sq_ibasic.h"

#include "BasicScriptGrammar.inc"

const char* BasicScriptGrammar() { return kBasicScriptGrammar; }
