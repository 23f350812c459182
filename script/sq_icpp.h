// sq_icpp.h - the C++Script language: its grammar text, registered under "C++Script" when the
// language registry is created. The grammar itself is grammars/CppScript.xml.
#pragma once

const char* CppScriptGrammar();
