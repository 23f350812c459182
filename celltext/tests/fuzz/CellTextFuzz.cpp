// Any bytes, read as mark-up, as a filter condition and as a control value, end without a crash or a
// hang: the first byte splits the input into a condition and a value; the whole input is also read as
// mark-up, tokenized with every tag applied, laid out on a fixed-metrics surface (painting, measuring and
// hit-testing, with and without word wrap), and round-tripped through the control-value entities; and read
// as the body of a rich-text document by the reader of the simple ones.
#include <cstdlib>

#include "celltext/LsgHTMLLayout.h"
#include "celltext/LsgHTMLMarkup.h"
#include "celltext/LsgHTMLTags.h"
#include "celltext/LsgHTMLText.h"
#include "celltext/LxFilter.h"
#include "celltext/RtfRuns.h"

namespace {

class TNullSurface : public THTMLSurface {
public:
    void SetFont(const THTMLFont& font) override { FSize = font.Size; }
    THTMLSize TextExtent(const String& text) override { return {Integer(text.size()) * 7, FSize + 5}; }
    void DrawText(const THTMLRect&, const String&, Integer, Integer) override {}
    void FillRect(const THTMLRect&, Integer) override {}
    void Line(Integer, Integer, Integer, Integer, Integer) override {}
    void FocusRect(const THTMLRect&) override {}
    THTMLSize ImageSize(const String& source) override { return {Integer(source.size()), 9}; }
    void DrawImage(const String&, const THTMLRect&, bool) override {}
    void TileImage(const String&, const THTMLRect&) override {}
    void DrawControl(const THTMLControlTag&, const THTMLControlBox&) override {}
    void BeginRotation(Integer) override {}
    void EndRotation() override {}

private:
    Integer FSize = 9;
};

void DriveLayout(const String& text, Byte mode) {
    THTMLLayoutParams params;
    params.Rect = {0, 0, 20 + mode % 7 * 15, 60};
    params.Tags.EntryFont.Size = 9;
    params.Tags.Painting = (mode & 1) != 0;
    params.HitTestOnly = (mode & 2) != 0;
    params.MeasureOnly = (mode & 4) != 0;
    params.WordWrap = (mode & 8) != 0;
    params.HitX = mode % 50;
    params.HitY = mode % 30;
    params.FocusAnchorIndex = mode % 3 - 1;
    params.HitControlID = "e";
    TNullSurface surface;
    const THTMLLayoutResult result = LayoutHTML(surface, text, params);
    if (result.TextHeight <= 0) std::abort();
}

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

// A document read must hold what the reader promises: no empty run, no two alike in a row.
void DriveRtfReader(const String& text) {
    auto decode = [](const String& bytes, Integer codePage) -> std::optional<WideString> {
        if (codePage != 1252) return std::nullopt;
        return WideString(bytes.begin(), bytes.end());
    };
    const std::optional<TRtfDocument> document = ReadSimpleRtf("{\\rtf1" + text, decode);
    if (!document) return;
    for (size_t i = 0; i < document->Runs.size(); ++i)
        if (document->Runs[i].Text.empty() || (i > 0 && document->Runs[i].Format == document->Runs[i - 1].Format))
            std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const String text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const size_t split = data[0] % (text.size() + 1);
    MatchFilterCondition(text.substr(0, split), text.substr(split), data[0] & 1);
    DriveMarkup(text);
    DriveLayout(text, data[0]);
    DriveRtfReader(text);
    return 0;
}
