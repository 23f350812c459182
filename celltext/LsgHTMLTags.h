// LsgHTMLTags.h - the tags of the mini-HTML language: recognising a tag's kind, cutting a text into plain
// runs and tags, and the effect of each tag on the running text state (font, colours, flags, anchor,
// list level, paragraph alignment). There is no tree: tags switch state as they are met. Geometry and
// drawing (line ends, rules, bullets, pictures, controls, rotation) are the painter's.
#pragma once

#include <string_view>

#include "celltext/LsgHTMLMarkup.h"
#include "platform/rtl/System.h"

enum THTMLTagKind {
    htUnknown,  // removed without effect
    htAnchor,
    htAnchorEnd,
    htBold,
    htBoldEnd,
    htBreak,
    htBlink,
    htBlinkEnd,
    htBody,
    htControl,
    htError,
    htErrorEnd,
    htFont,
    htFontEnd,
    htHighlight,
    htHighlightEnd,
    htRule,
    htItalic,
    htItalicEnd,
    htIndent,
    htImage,
    htListItem,
    htListItemEnd,
    htParagraph,
    htParagraphEnd,
    htRotate,
    htRotateEnd,
    htStrike,
    htStrikeEnd,
    htShadow,
    htShadowEnd,
    htSub,
    htSup,
    htSubSupEnd,
    htUnderline,
    htUnderlineEnd,
    htList,
    htListEnd,
    htHidden,
    htHiddenEnd
};

// The kind of the tag at text[at] (a "<"). A closing tag needs more than three characters from its "<"
// to the end of the text.
THTMLTagKind HTMLTagKind(std::string_view text, size_t at);

// Cuts a text into plain runs (entities left in place) and tags (from "<" to ">"). A "<" with fewer than
// two characters after it, or with no ">" after it, ends the text.
class THTMLTokenizer {
public:
    explicit THTMLTokenizer(const String& text) : FText(text) {}
    struct TToken {
        bool IsTag = false;
        THTMLTagKind Kind = htUnknown;
        String Text;
    };
    bool Next(TToken& token);

private:
    String FText;
    size_t FPos = 0;
};

// Before layout: display entities, field markers, and carriage returns as "<BR>" (line feeds dropped).
String PreprocessHTML(const String& text);
// Whether PreprocessHTML would change the text: most cell texts have nothing for it to do.
bool NeedsHTMLPreprocessing(const String& text);

// Attribute readers of tags whose values are not plain "NAME=" lookups.
Integer HTMLRotationAngle(const String& tag);  // <R A="n">, <ROTATE ANGLE="n">
Integer HTMLIndentValue(const String& tag);    // <IND x="n">
Integer HTMLFontPointSize(Integer sizeValue);  // 1..5 map to 8..16 points; others are points

struct THTMLFont {
    String Name;
    Integer Size = 0;
    Integer Color = kHTMLColorBlack;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    bool operator==(const THTMLFont&) const = default;
};

// What the painter found on entry and how it was asked to paint.
struct THTMLTagContext {
    THTMLFont EntryFont;
    Integer EntryBackColor = kHTMLColorNone;  // the brush colour on entry; <BLINK> hides text in it
    bool Painting = false;                    // the measuring pass takes no hover look
    bool Selected = false;                    // anchors and fonts keep the canvas colour
    bool BlinkVisible = true;
    bool HoverOnly = false;
    Integer HoverAnchorIndex = -1;  // from 1
    Integer AnchorColor = 0xFF0000;
    Integer HoverBackColor = kHTMLColorNone;
    Integer HoverTextColor = kHTMLColorNone;
    Integer HighlightBackColor = kHTMLColorBlack;
    Integer HighlightTextColor = kHTMLColorBlack;
    bool operator==(const THTMLTagContext&) const = default;
};

enum THTMLAlignment : Integer { haLeft = 0, haRight = 1, haCenter = 2 };

struct THTMLTextState {
    THTMLFont Font;
    Integer TextBackColor = kHTMLColorNone;
    bool Subscript = false;
    bool Superscript = false;
    bool Shadow = false;
    bool Hidden = false;
    bool ErrorUnderline = false;
    bool InAnchor = false;
    bool AnchorHover = false;  // the open anchor took the hover look
    String AnchorHref;
    String AnchorTitle;
    Integer AnchorCount = 0;
    Integer ListLevel = 0;
    bool ParagraphBack = false;
    Integer ParagraphColor = kHTMLColorNone;
    Integer Alignment = haLeft;
    Integer Indent = 0;
    // Values that closing tags restore.
    Integer FontBackSaved = kHTMLColorNone;  // set by the last FONT or BODY that set a background
    Integer HighlightSavedColor = kHTMLColorBlack;
    Integer HighlightSavedBack = kHTMLColorNone;
    Integer ParagraphSavedBack = kHTMLColorNone;
    Integer AnchorSavedColor = kHTMLColorBlack;
    Integer AnchorSavedBack = kHTMLColorNone;

    // The state at the start of a text: the entry font, nothing else switched on.
    static THTMLTextState Initial(const THTMLTagContext& context);
};

// The tag's effect on the running state; tag is the whole tag text from "<" to ">".
void ApplyHTMLTag(THTMLTextState& state, const THTMLTagContext& context, THTMLTagKind kind, const String& tag);
