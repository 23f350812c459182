// Any bytes, read as mark-up, as a filter condition and as a control value, end without a crash or a
// hang: the first byte splits the input into a condition and a value; the whole input is also read as
// mark-up, tokenized with every tag applied, and round-tripped through the control-value entities.
#include <cstdlib>

#include "grid/celltext/LsgHTMLMarkup.h"
#include "grid/celltext/LsgHTMLTags.h"
#include "grid/celltext/LsgHTMLText.h"
#include "grid/celltext/LxFilter.h"

namespace {

void DriveMarkup(const String& text) {
    THTMLTagContext context;
    context.Painting = true;
    THTMLTextState state = THTMLTextState::Initial(context);
    THTMLTokenizer tokens(PreprocessHTML(text));
    THTMLTokenizer::TToken token;
    while (tokens.Next(token)) {
        if (token.IsTag) {
            ApplyHTMLTag(state, context, token.Kind, token.Text);
            if (token.Kind == htControl) ParseControlTag(token.Text);
        } else {
            DecodeRunEntities(token.Text);
        }
    }
    HTMLToPlainText(text);
    RemoveHTMLTagPairs(HighlightInHTML(text, text.substr(0, 2), "hi", false), "hi");
    String edited = text;
    SetHTMLControlValue(edited, FindHTMLControlID(text, ""), text);
    ClearHTMLRadioGroup(text);
    if (DecodeHTMLEntities(EncodeHTMLEntities(text)) != text) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const String text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const size_t split = data[0] % (text.size() + 1);
    MatchFilterCondition(text.substr(0, split), text.substr(split), data[0] & 1);
    DriveMarkup(text);
    return 0;
}
