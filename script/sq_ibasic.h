// sq_ibasic.h - the BasicScript language: its grammar text, registered under "BasicScript" when the
// language registry is created. The grammar itself is grammars/BasicScript.xml.
#pragma once

const char* BasicScriptGrammar();
