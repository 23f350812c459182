// sq_ijs.h - the JScript language: its grammar text, registered under "JScript" when the
// language registry is created. The grammar itself is grammars/JScript.xml.
#pragma once

const char* JScriptGrammar();
