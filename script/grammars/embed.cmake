# embed.cmake - turns a grammar's XML file into a C++ include holding it as one line of text.
# Usage: cmake -DINPUT=file.xml -DOUTPUT=file.inc -DNAME=identifier -P embed.cmake
file(READ "${INPUT}" text)
string(REGEX REPLACE "\r?\n[ ]*" "" text "${text}")
file(WRITE "${OUTPUT}" "// Generated from ${INPUT}; edit the XML file.\nstatic const char ${NAME}[] = R\"sqxml(${text})sqxml\";\n")
