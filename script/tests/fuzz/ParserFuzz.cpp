// Random program text through the lexer's readers, the parser of one language and the builder: no crash,
// no hang, and every failure carries a position. Programs are built, never run. Each language is a target
// of its own, named at build time (HX_SCRIPT_LANGUAGE).
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "script/sq_iexpression.h"
#include "script/sq_iilparser.h"
#include "script/sq_iinterpreter.h"

namespace {

void ReadAllTokens(const String& text) {
    TsqParser lexer;
    lexer.SetText(text);
    while (lexer.Position() <= lexer.Size()) {
        Integer before = lexer.Position();
        lexer.ReadNumber();
        lexer.ReadStringLiteral();
        lexer.ReadWord();
        if (lexer.Position() == before && lexer.ReadChar().empty()) lexer.SetPosition(before + 1);
    }
}

// One script and parser serve every input: loading the grammar dwarfs parsing a short text.
struct TFixture {
    TsqScript Script;
    TsqILParser* Parser;
    TFixture() {
        Script.CurrentRegistrant = 1;
        for (auto [name, code] : std::initializer_list<std::pair<const char*, Byte>>{
                 {"Integer", sqInteger}, {"String", sqString}, {"Boolean", sqBoolean}, {"Variant", sqVariant}})
            Script.DeclareType(name, code);
        Script.AddNamedItem("__StringHelper", new TsqStringHelper);
        Script.CurrentRegistrant = 0;
        Script.OnGetUnit = [](TsqScript*, const String&, String& unit) { unit = "begin end."; };
        Parser = new TsqILParser(&Script);
        Parser->ApplyLanguage(HX_SCRIPT_LANGUAGE);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    String text(reinterpret_cast<const char*>(data), size);
    ReadAllTokens(text);
    static TFixture* fixture = new TFixture;
    TsqScript& script = fixture->Script;
    script.Clear();
    fixture->Parser->UsedUnits.clear();
    bool parsed = fixture->Parser->BuildProgramTree(text);
    if (parsed) fixture->Parser->BuildScript();
    if (!script.LastErrorText.empty() && script.LastErrorPos.empty() && script.LastErrorUnit.empty()) abort();
    return 0;
}
