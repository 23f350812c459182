// Random program text through the lexer's readers and the PascalScript parser: no crash, no hang, and
// every failure carries a position.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "script/sq_iilparser.h"
#include "script/sq_iinterpreter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    String text(reinterpret_cast<const char*>(data), size);
    TsqParser lexer;
    lexer.SetText(text);
    while (lexer.Position() <= lexer.Size()) {
        Integer before = lexer.Position();
        lexer.ReadNumber();
        lexer.ReadStringLiteral();
        lexer.ReadWord();
        if (lexer.Position() == before && lexer.ReadChar().empty()) lexer.SetPosition(before + 1);
    }
    // One parser serves every input: loading the grammar dwarfs parsing a short text.
    static TsqScript script;
    static TsqILParser* parser = [] {
        script.OnGetUnit = [](TsqScript*, const String&, String& unit) { unit = "begin end."; };
        auto* made = new TsqILParser(&script);
        made->ApplyLanguage("PascalScript");
        return made;
    }();
    parser->UsedUnits.clear();
    if (!parser->BuildProgramTree(text) && !script.LastErrorText.empty() && script.LastErrorPos.empty()) abort();
    return 0;
}
