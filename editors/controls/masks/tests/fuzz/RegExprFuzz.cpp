// Any pattern and any sequence of keystrokes end in a result or a recorded error: the first byte gives
// the pattern's length, the rest are keystrokes (0x7F steps back, 0x7E restarts, 0x7D toggles
// completion, 0x7C toggles case). The same bytes also drive the picture mask.
#include <cstdlib>

#include "editors/controls/masks/kvRegExpr.h"
#include "editors/controls/masks/kvStandardMask.h"

namespace {

void DriveMatcher(const String& pattern, const String& keys) {
    TkvRegExpr expr;
    try {
        expr.Compile(pattern);
    } catch (const EkvRegExprError& e) {
        if (e.Errors().Count() == 0) std::abort();
        for (Integer i = 0; i < e.Errors().Count(); ++i)
            FormatRegExprError(e.Errors().Items(i));
        return;
    }
    for (Char key : keys) {
        if (key == '\x7F')
            expr.StepBack();
        else if (key == '\x7E')
            expr.Restart();
        else if (key == '\x7D')
            expr.SetUpdateOn(!expr.UpdateOn());
        else if (key == '\x7C')
            expr.SetCaseInsensitive(!expr.CaseInsensitive());
        else
            expr.StepForward(key);
        expr.IsFinalState();
    }
    expr.FeedText(keys);
}

void DriveMask(const String& pattern, const String& keys) {
    TkvStandardMask mask;
    mask.SetMask(pattern);
    String text = keys;
    mask.Apply(text, true);
    if (Integer(text.size()) != mask.Count()) std::abort();
    mask.IsValidText(text);
    mask.GetValueText(text);
}

// Random bytes rarely make a pattern that compiles; a first byte with its high bit set maps the pattern
// onto the expression alphabet, so most inputs reach the parser and the automaton.
String MakePattern(const uint8_t* data, size_t length, bool mapped) {
    static const char kAlphabet[] = "ab()|*+?{}[]-^,0123\\.'dx \n";
    String pattern(reinterpret_cast<const char*>(data), length);
    if (mapped)
        for (Char& c : pattern)
            c = kAlphabet[Byte(c) % (sizeof kAlphabet - 1)];
    return pattern;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    size_t wanted = data[0] & 0x7F;
    size_t length = wanted < size - 1 ? wanted : size - 1;
    const String pattern = MakePattern(data + 1, length, data[0] & 0x80);
    const String keys(reinterpret_cast<const char*>(data) + 1 + length, size - 1 - length);
    DriveMatcher(pattern, keys);
    DriveMask(pattern, keys);
    return 0;
}
