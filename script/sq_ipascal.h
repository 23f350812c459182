// sq_ipascal.h - the PascalScript language: its grammar text, registered under "PascalScript" when the
// language registry is created. The grammar itself is grammars/PascalScript.xml.
#pragma once

#include "platform/rtl/System.h"

const char* PascalScriptGrammar();
