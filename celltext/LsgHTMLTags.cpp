// LsgHTMLTags.cpp - tag recognition, the run/tag tokenizer and the state changes of each tag. A tag's
// kind is decided by its first one or two letters after "<" or "</", compared without regard to case.
#include "celltext/LsgHTMLTags.h"

#include <algorithm>

#include "platform/rtl/SysUtils.h"

namespace {

bool Has(const String& upperTag, const char* text) { return upperTag.find(text) != String::npos; }
bool HasNoCase(const String& text, std::string_view upperPart) {
    return FindNoCase(text, upperPart) != std::string_view::npos;
}
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

THTMLTagKind ClosingTagKind(std::string_view u) {
    switch (u.size() > 2 ? u[2] : '\0') {
        case 'A':
            return htAnchorEnd;
        case 'B':
            return StartsWith(u, "</B>") ? htBoldEnd : htBlinkEnd;
        case 'E':
            return htErrorEnd;
        case 'F':
            return htFontEnd;
        case 'H':
            return htHighlightEnd;
        case 'I':
            return htItalicEnd;
        case 'L':
            return htListItemEnd;
        case 'P':
            return htParagraphEnd;
        case 'R':
            return htRotateEnd;
        case 'S':
            return StartsWith(u, "</SH") ? htShadowEnd : StartsWith(u, "</SU") ? htSubSupEnd : htStrikeEnd;
        case 'U':
            return StartsWith(u, "</U>") ? htUnderlineEnd : htListEnd;
        case 'Z':
            return htHiddenEnd;
        default:
            return htUnknown;
    }
}

THTMLTagKind OpeningTagKind(std::string_view u) {
    switch (u.size() > 1 ? u[1] : '\0') {
        case 'A':
            return htAnchor;
        case 'B':
            if (StartsWith(u, "<B>")) return htBold;
            if (StartsWith(u, "<BR")) return htBreak;
            if (StartsWith(u, "<BL")) return htBlink;
            return StartsWith(u, "<BO") ? htBody : htUnknown;
        case 'C':
            return htControl;
        case 'E':
            return htError;
        case 'F':
            return htFont;
        case 'H':
            return StartsWith(u, "<HI") ? htHighlight : StartsWith(u, "<HR") ? htRule : htUnknown;
        case 'I':
            if (StartsWith(u, "<I>")) return htItalic;
            if (StartsWith(u, "<IN")) return htIndent;
            return StartsWith(u, "<IM") ? htImage : htUnknown;
        case 'L':
            return htListItem;
        case 'P':
            return htParagraph;
        case 'R':
            return htRotate;
        case 'S':
            if (StartsWith(u, "<S>")) return htStrike;
            if (StartsWith(u, "<SH")) return htShadow;
            if (StartsWith(u, "<SUB>")) return htSub;
            return StartsWith(u, "<SUP>") ? htSup : htUnknown;
        case 'U':
            return StartsWith(u, "<U>") ? htUnderline : htList;
        case 'Z':
            return htHidden;
        default:
            return htUnknown;
    }
}

Integer ParagraphAlignment(const String& value, Integer current) {
    Integer alignment = current;
    if (Has(value, "RIGHT")) alignment = haRight;
    if (Has(value, "LEFT")) alignment = haLeft;
    if (Has(value, "CENTER")) alignment = haCenter;
    return alignment;
}

void ApplyFont(THTMLTextState& state, const THTMLTagContext& context, const String& tag) {
    // Any case of every letter finds at least what the attribute reader finds: a cheap first look.
    const String face = HasNoCase(tag, "FACE") ? TagAttribute(tag, "FACE", false) : String();
    if (!face.empty()) state.Font.Name = face;
    if (HasNoCase(tag, "SIZE")) state.Font.Size = HTMLFontPointSize(IntValue(TagAttribute(tag, "SIZE", false)));
    if (context.Selected) return;
    // " COLOR" with its blank, so that BGCOLOR does not answer for it.
    if (HasNoCase(tag, " COLOR"))
        state.Font.Color = TagColorValue(TagAttribute(tag, " COLOR", false), state.Font.Color);
    if (!HasNoCase(tag, "BGCOLOR")) return;
    const String back = TagAttribute(tag, "BGCOLOR", false);
    if (back.empty()) return;
    state.TextBackColor = TagColorValue(back, state.TextBackColor);
    state.FontBackSaved = state.TextBackColor;
}

void EndFont(THTMLTextState& state, const THTMLTagContext& context) {
    state.Font.Name = context.EntryFont.Name;
    state.Font.Size = context.EntryFont.Size;
    if (context.Selected) return;
    state.Font.Color = context.EntryFont.Color;
    state.TextBackColor = state.FontBackSaved;
}

void ApplyBody(THTMLTextState& state, const String& tag) {
    const String value = TagAttribute(tag, "BGCOLOR", false);
    Integer color = kHTMLColorNone;
    if (Has(value, "CL")) color = ColorFromName(LowerCase(value));
    if (Has(value, "#")) color = ColorFromHex(value);
    if (color == kHTMLColorNone) return;
    state.TextBackColor = color;
    state.FontBackSaved = color;
}

// The text background at <P> comes back at </P>, whether or not the paragraph had a colour.
void ApplyParagraph(THTMLTextState& state, const String& tag) {
    if (HasNoCase(tag, "ALIGN"))
        state.Alignment = ParagraphAlignment(TagAttribute(tag, "ALIGN", false), state.Alignment);
    if (HasNoCase(tag, "INDENT")) state.Indent = IntValue(TagAttribute(tag, "INDENT", false));
    state.ParagraphSavedBack = state.TextBackColor;
    if (!HasNoCase(tag, "BGCOLOR")) return;
    const String value = TagAttribute(tag, "BGCOLOR", false);
    state.ParagraphColor = value.empty() ? kHTMLColorNone : TagColorValue(value, kHTMLColorNone);
    state.ParagraphBack = state.ParagraphColor != kHTMLColorNone;
    if (state.ParagraphBack) state.TextBackColor = state.ParagraphColor;
}

void EndParagraph(THTMLTextState& state) {
    state.ParagraphBack = false;
    state.TextBackColor = state.ParagraphSavedBack;
}

bool TakesHoverLook(const THTMLTextState& state, const THTMLTagContext& context) {
    return context.Painting && (!context.HoverOnly || context.HoverAnchorIndex == state.AnchorCount);
}

void ApplyAnchor(THTMLTextState& state, const THTMLTagContext& context, const String& tag) {
    ++state.AnchorCount;
    state.AnchorHref = TagAttribute(tag, "HREF", true);
    state.AnchorTitle = TagAttribute(tag, "TITLE", true);
    state.InAnchor = true;
    state.AnchorHover = TakesHoverLook(state, context);
    if (state.AnchorHover) {
        state.Font.Underline = true;
        if (context.HoverBackColor != kHTMLColorNone) {
            state.AnchorSavedBack = state.TextBackColor;
            state.TextBackColor = context.HoverBackColor;
        }
        if (context.HoverTextColor != kHTMLColorNone) {
            state.AnchorSavedColor = state.Font.Color;
            state.Font.Color = context.HoverTextColor;
        }
    }
    const bool hoverColored =
        context.HoverOnly && context.HoverAnchorIndex == state.AnchorCount && context.HoverTextColor != kHTMLColorNone;
    if (!context.Selected && !hoverColored) state.Font.Color = context.AnchorColor;
}

void EndAnchor(THTMLTextState& state, const THTMLTagContext& context) {
    if (state.AnchorHover) {
        state.Font.Underline = false;
        if (context.HoverBackColor != kHTMLColorNone) state.TextBackColor = state.AnchorSavedBack;
        if (context.HoverTextColor != kHTMLColorNone) state.Font.Color = state.AnchorSavedColor;
        state.AnchorHover = false;
    }
    if (!context.Selected) state.Font.Color = context.EntryFont.Color;
    state.InAnchor = false;
}

void ApplyHighlight(THTMLTextState& state, const THTMLTagContext& context) {
    state.HighlightSavedColor = state.Font.Color;
    state.HighlightSavedBack = state.TextBackColor;
    state.TextBackColor = context.HighlightBackColor;
    state.Font.Color = context.HighlightTextColor;
}

void EndHighlight(THTMLTextState& state) {
    state.Font.Color = state.HighlightSavedColor;
    state.TextBackColor = state.HighlightSavedBack;
}

void EndList(THTMLTextState& state) {
    if (state.ListLevel > 0)
        --state.ListLevel;
    else
        state.Font.Underline = false;
}

}  // namespace

THTMLTagKind HTMLTagKind(std::string_view text, size_t at) {
    // The kind shows in the first five characters, upper-cased on the stack: every tag of a text is asked.
    char upper[5];
    const std::string_view head = text.substr(at, std::size(upper));
    for (size_t i = 0; i < head.size() && i < std::size(upper); ++i)
        upper[i] = head[i] >= 'a' && head[i] <= 'z' ? char(head[i] - 'a' + 'A') : head[i];
    const std::string_view u(upper, head.size());
    if (u.size() < 2 || u[0] != '<') return htUnknown;
    if (u[1] != '/') return OpeningTagKind(u);
    return text.size() - at > 3 ? ClosingTagKind(u) : htUnknown;
}

bool THTMLTokenizer::Next(TToken& token) {
    if (FPos >= FText.size()) return false;
    if (FText[FPos] != '<') {
        const size_t end = FText.find('<', FPos);
        token = {false, htUnknown, FText.substr(FPos, end - FPos)};
        FPos = end == String::npos ? FText.size() : end;
        return true;
    }
    const size_t close = FText.find('>', FPos);
    if (FText.size() - FPos <= 2 || close == String::npos) {
        FPos = FText.size();
        return false;
    }
    token = {true, HTMLTagKind(FText, FPos), FText.substr(FPos, close + 1 - FPos)};
    FPos = close + 1;
    return true;
}

String PreprocessHTML(const String& text) {
    // Most cell texts have no entity, field marker or line break: one copy then instead of three.
    if (!NeedsHTMLPreprocessing(text)) return text;
    return LineBreaksToBR(StripFieldMarkers(DecodeDisplayEntities(text)), true);
}

// One pass over the characters: find_first_of searches its set once per character, each search a call.
bool NeedsHTMLPreprocessing(const String& text) {
    const auto special = [](char c) { return c == '&' || c == '\r' || c == '\n'; };
    return std::any_of(text.begin(), text.end(), special) || text.find("<#") != String::npos;
}

Integer HTMLRotationAngle(const String& tag) {
    return tag.size() > 2 ? IntValue(TagAttribute(tag.substr(2), "A", false)) : 0;
}

Integer HTMLIndentValue(const String& tag) {
    return tag.size() > 2 ? IntValue(TagAttribute(tag.substr(2), "X", false)) : 0;
}

Integer HTMLFontPointSize(Integer sizeValue) {
    static const Integer kPoints[] = {8, 10, 12, 14, 16};
    return sizeValue >= 1 && sizeValue <= 5 ? kPoints[sizeValue - 1] : sizeValue;
}

THTMLTextState THTMLTextState::Initial(const THTMLTagContext& context) {
    THTMLTextState state;
    state.Font = context.EntryFont;
    return state;
}

void ApplyHTMLTag(THTMLTextState& state, const THTMLTagContext& context, THTMLTagKind kind, const String& tag) {
    switch (kind) {
        case htAnchor:
            ApplyAnchor(state, context, tag);
            break;
        case htAnchorEnd:
            EndAnchor(state, context);
            break;
        case htBold:
            state.Font.Bold = true;
            break;
        case htBoldEnd:
            state.Font.Bold = false;
            break;
        case htBlink:
            if (!context.BlinkVisible) state.Font.Color = context.EntryBackColor;
            break;
        case htBlinkEnd:
            state.Font.Color = context.EntryFont.Color;
            break;
        case htBody:
            ApplyBody(state, tag);
            break;
        case htError:
            state.ErrorUnderline = true;
            break;
        case htErrorEnd:
            state.ErrorUnderline = false;
            break;
        case htFont:
            ApplyFont(state, context, tag);
            break;
        case htFontEnd:
            EndFont(state, context);
            break;
        case htHighlight:
            ApplyHighlight(state, context);
            break;
        case htHighlightEnd:
            EndHighlight(state);
            break;
        case htItalic:
            state.Font.Italic = true;
            break;
        case htItalicEnd:
            state.Font.Italic = false;
            break;
        case htParagraph:
            ApplyParagraph(state, tag);
            break;
        case htParagraphEnd:
            EndParagraph(state);
            break;
        case htStrike:
            state.Font.StrikeOut = true;
            break;
        case htStrikeEnd:
            state.Font.StrikeOut = false;
            break;
        case htShadow:
            state.Shadow = true;
            break;
        case htShadowEnd:
            state.Shadow = false;
            break;
        case htSub:
            state.Subscript = true;
            break;
        case htSup:
            state.Superscript = true;
            break;
        case htSubSupEnd:
            state.Subscript = state.Superscript = false;
            break;
        case htUnderline:
            state.Font.Underline = true;
            break;
        case htUnderlineEnd:
            state.Font.Underline = false;
            break;
        case htList:
            ++state.ListLevel;
            break;
        case htListEnd:
            EndList(state);
            break;
        case htHidden:
            state.Hidden = true;
            break;
        case htHiddenEnd:
            state.Hidden = false;
            break;
        // Geometry and drawing only: the painter acts on these.
        case htUnknown:
        case htBreak:
        case htControl:
        case htRule:
        case htIndent:
        case htImage:
        case htListItem:
        case htListItemEnd:
        case htRotate:
        case htRotateEnd:
            break;
    }
}
