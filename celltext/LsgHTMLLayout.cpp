// LsgHTMLLayout.cpp - the mini-HTML line engine. Each line is laid out twice: a measuring pass takes
// the line's text off the front of the remaining text and fixes its height and width; the line is then
// placed by the paragraph alignment and a second pass paints it or tests the point. The two passes keep
// separate running states, so each starts a line from where its own previous line ended.
#include "celltext/LsgHTMLLayout.h"

#include <algorithm>
#include <string_view>

#include "celltext/LxUtil.h"
#include "platform/rtl/SysUtils.h"

namespace {

enum TPass { passMeasure, passPaint, passHitTest };

const Integer kListIndent = 12;
const Integer kRed = 0x0000FF;

struct TPassState {
    THTMLTextState Text;
    Integer ImageCount = 0;
};

// Values the measuring pass fixes for one line.
struct TLineMetrics {
    Integer Height = 0;
    Integer Raise = 0;
    Integer Drop = 0;
    Integer PictureOffset = 0;
    Integer Width = 0;  // without a trailing blank
};

bool Contains(const String& text, const char* part) { return text.find(part) != String::npos; }

class THTMLLayouter {
public:
    THTMLLayouter(THTMLSurface& surface, const THTMLLayoutParams& params) : FSurface(surface), FParams(params) {}

    THTMLLayoutResult Run(const String& text);

private:
    Integer LineLeft(const THTMLRect& working);
    std::string_view LayOutLine(std::string_view& text, const THTMLRect& rect, TPass pass);
    bool TakeRun(std::string_view& text, size_t end, const THTMLRect& rect);
    void PlaceRun(const String& run, Integer width, const THTMLRect& rect);
    void AdvanceRun(Integer width);
    bool TakeTag(THTMLTagKind kind, const String& tag, const THTMLRect& rect);
    void BeginAnchor(const String& tag, const THTMLRect& rect);
    void EndAnchor(const THTMLRect& rect);
    void ListItem();
    void Body(const String& tag);
    bool Image(const String& tag, const THTMLRect& rect);
    bool Control(const String& tag, const THTMLRect& rect);
    bool Fits(Integer width) const;
    void DrawZigZag(Integer left, Integer right);
    THTMLRect FocusRectAt(Integer right) const;

    THTMLTextState& State() { return FState->Text; }
    void SelectFont() { FSurface.SetFont(State().Font); }
    Integer GhHeight() {
        SelectFont();
        return FSurface.TextExtent("gh").cy;
    }
    bool Painting() const { return FPass == passPaint; }
    bool SecondPass() const { return FPass != passMeasure; }

    THTMLSurface& FSurface;
    const THTMLLayoutParams& FParams;
    THTMLLayoutResult FResult;
    TPassState FMeasure, FPaint;
    TPassState* FState = &FMeasure;
    TPass FPass = passMeasure;
    TLineMetrics FLine;
    Integer FAvailable = 0;
    Integer FLineIndex = 0;

    // Per pass over one line.
    Integer FPenX = 0;
    Integer FRightEdge = 0;  // where the next run ends, with right-to-left reading
    Integer FWidth = 0;      // of the line so far
    Integer FTrailingBlank = 0;
    Integer FBottom = 0;
    Integer FGh = 0;
    bool FLineEnded = false;
    bool FStopBeforeObject = false;
    bool FListItemSeen = false;
    bool FHasText = false;
    bool FLastEndsBlank = false;
    bool FTextHit = false;
    bool FObjectHit = false;

    // The open anchor, for its hover rectangle and focus rectangle.
    bool FAnchorHit = false;
    Integer FAnchorStartX = 0;
    Integer FAnchorStartTop = 0;
    Integer FAnchorStartLine = -1;
    bool FFocusOpen = false;
    Integer FFocusLeft = 0;
};

THTMLLayoutResult THTMLLayouter::Run(const String& source) {
    if (FParams.HitTestOnly) FResult.ControlID = FParams.HitControlID;
    FMeasure.Text = FPaint.Text = THTMLTextState::Initial(FParams.Tags);
    THTMLRect working = FParams.Rect;
    working.Left += 1;
    // The lines are views of the text, the preprocessed one only when preprocessing changes it.
    const bool preprocess = NeedsHTMLPreprocessing(source);
    const String processed = preprocess ? PreprocessHTML(source) : String();
    std::string_view rest = preprocess ? std::string_view(processed) : std::string_view(source);
    FResult.StrippedText.reserve(rest.size());
    Integer top = FParams.Rect.Top;
    for (; !rest.empty(); ++FLineIndex) {
        FState = &FMeasure;
        FMeasure.Text.Subscript = FMeasure.Text.Superscript = false;
        const Integer gh = GhHeight();
        FLine = TLineMetrics{gh, 0, 0, 0, 0};
        std::string_view consumed = LayOutLine(rest, {working.Left, top, working.Right, top + gh}, passMeasure);
        const bool progressed = !consumed.empty();
        const Integer lineHeight = FLine.Height + FLine.Raise + FLine.Drop;
        const Integer x = LineLeft(working);
        if (!FParams.MeasureOnly) {
            FState = &FPaint;
            FPaint.Text.Subscript = FPaint.Text.Superscript = false;
            std::string_view line = consumed;
            LayOutLine(line, {x, top, working.Right, top + lineHeight}, FParams.HitTestOnly ? passHitTest : passPaint);
            const Integer bottom = top + lineHeight - FLine.Drop - FLine.PictureOffset;
            if ((FTextHit && FParams.HitY > bottom - FGh && FParams.HitY < bottom) || FObjectHit) FResult.Hit = true;
        }
        top += lineHeight;
        FResult.TextHeight += lineHeight;
        if (!FParams.MeasureOnly && top + gh > FParams.Rect.Bottom) break;
        if (!progressed) break;  // nothing could be laid out: never loop on the same text
    }
    FState = &FMeasure;
    if (FResult.TextHeight == 0) FResult.TextHeight = GhHeight();
    FResult.AnchorCount = FMeasure.Text.AnchorCount;
    return std::move(FResult);
}

// Where a measured line starts: by the paragraph alignment, then the paragraph indent.
Integer THTMLLayouter::LineLeft(const THTMLRect& working) {
    const Integer spare = working.Right - working.Left - FLine.Width;
    Integer x = working.Left;
    if (State().Alignment == haRight && spare > 0) x = working.Right - FLine.Width;
    if (State().Alignment == haCenter && spare > 0) x = working.Left + spare / 2;
    return x + State().Indent;
}

// One pass over one line. The measuring pass takes the line's text off the front of text and returns it;
// the second pass gets exactly that text back (and returns nothing).
std::string_view THTMLLayouter::LayOutLine(std::string_view& text, const THTMLRect& rect, TPass pass) {
    FPass = pass;
    FGh = GhHeight();
    FBottom = rect.Bottom - FLine.Drop;
    FPenX = rect.Left;
    FRightEdge = rect.Right;
    FAvailable = rect.Right - rect.Left;
    FWidth = FTrailingBlank = 0;
    FLineEnded = FStopBeforeObject = FListItemSeen = FHasText = FLastEndsBlank = FTextHit = FObjectHit = false;
    if (FFocusOpen) FFocusLeft = rect.Left;
    if (State().ParagraphBack && Painting())
        FSurface.FillRect({FParams.Rect.Left, rect.Top, FParams.Rect.Right, rect.Top + FLine.Height},
                          State().ParagraphColor);
    const std::string_view start = text;
    size_t consumed = 0;  // what was taken is always the front of start
    while (!text.empty() && !FLineEnded && !FStopBeforeObject) {
        size_t end = std::min(text.find('<'), text.size());
        if (FParams.WordWrap) end = std::min(end, std::min(text.find(' '), text.size() - 1) + 1);
        if (!TakeRun(text, end, rect)) break;
        consumed += end;
        text.remove_prefix(end);
        if (text.empty() || text[0] != '<') continue;
        const size_t close = text.find('>');
        if (text.size() <= 2 || close == String::npos) {
            text = {};
            break;
        }
        const String tag(text.substr(0, close + 1));
        const Integer before = FWidth;
        if (!TakeTag(HTMLTagKind(text, 0), tag, rect)) break;
        if (FWidth != before) FTrailingBlank = 0;  // a picture or an indent follows the blank
        consumed += close + 1;
        text.remove_prefix(close + 1);
    }
    if (pass == passMeasure) {
        FLine.Width = FWidth - FTrailingBlank;
        FResult.TextWidth = std::max(FResult.TextWidth, FLine.Width);
    }
    if (FFocusOpen && Painting()) FSurface.FocusRect(FocusRectAt(FPenX));
    return pass == passMeasure ? start.substr(0, consumed) : std::string_view();
}

// The plain run text[0, end): false when it does not fit and begins the next line instead.
bool THTMLLayouter::TakeRun(std::string_view& text, size_t end, const THTMLRect& rect) {
    String run(text.substr(0, end));
    if (run.find('&') != String::npos) run = DecodeRunEntities(run);
    if (run.empty()) return true;
    SelectFont();
    const THTMLSize extent = FSurface.TextExtent(run);
    if (State().Subscript) FLine.Drop = std::max(FLine.Drop, extent.cy / 4);
    if (State().Superscript) FLine.Raise = std::max(FLine.Raise, extent.cy / 4);
    FLine.Height = std::max(FLine.Height, extent.cy);
    if (!State().Hidden) {
        FWidth += extent.cx;
        // A run stays when it fits, fills a line alone, or cannot be broken from the text before it.
        const bool fits =
            FPass != passMeasure || FWidth < FAvailable || extent.cx >= FAvailable || (FHasText && !FLastEndsBlank);
        if (!fits && FParams.WordWrap) {
            FWidth -= extent.cx;
            FLineEnded = true;
            return false;
        }
        if (SecondPass()) PlaceRun(run, extent.cx, rect);
        AdvanceRun(extent.cx);
        FLastEndsBlank = run.back() == ' ';
        FTrailingBlank = FLastEndsBlank ? FSurface.TextExtent(" ").cx : 0;
        if (!fits && FHasText) text = text.substr(0, end);  // without word wrap the overflowing run ends the text
        FHasText = true;
    }
    if (FPass == passMeasure) FResult.StrippedText += run;  // hidden runs too
    return true;
}

// Second pass only: hit test and, when painting, drawing of one visible run.
// Second pass only: hit test and, when painting, drawing of one visible run. With right-to-left reading
// runs sit against a right edge that moves left; pictures and controls keep to the pen.
void THTMLLayouter::PlaceRun(const String& run, Integer width, const THTMLRect& rect) {
    const THTMLTextState& st = State();
    const Integer left = FParams.RightToLeft ? FRightEdge - width : FPenX;
    if (FPass == passHitTest && st.InAnchor && FParams.HitX >= left && FParams.HitX < left + width) {
        FTextHit = true;
        if (FParams.HitY > rect.Top && FParams.HitY < rect.Bottom) {
            FResult.HitAnchor = st.AnchorHref;
            FResult.HitTitle = st.AnchorTitle;
            FAnchorHit = true;
        }
    }
    if (!Painting()) return;
    Integer bottom = FBottom - FLine.PictureOffset;
    if (st.Superscript) bottom -= FLine.Raise;
    if (st.Subscript) bottom += FLine.Drop;
    const THTMLRect area = FParams.RightToLeft ? THTMLRect{rect.Left, rect.Top, FRightEdge, bottom}
                                               : THTMLRect{FPenX, rect.Top, rect.Right, bottom};
    if (st.Shadow) {
        const Integer d = FParams.ShadowOffset;
        FSurface.DrawText({area.Left + d, area.Top + d, area.Right + d, area.Bottom + d}, run, FParams.ShadowColor,
                          kHTMLColorNone);
    }
    FSurface.DrawText(area, run, st.Font.Color, st.TextBackColor);
    if (st.InAnchor && st.AnchorCount - 1 == FParams.FocusAnchorIndex) FResult.FocusAnchor = st.AnchorHref;
    if (st.ErrorUnderline) DrawZigZag(left, left + width);
}

void THTMLLayouter::AdvanceRun(Integer width) {
    if (FParams.RightToLeft)
        FRightEdge -= width;
    else
        FPenX += width;
}

void THTMLLayouter::DrawZigZag(Integer left, Integer right) {
    Integer x = left - (left % 2 + 2) % 2;
    bool up = x % 4 == 0;
    for (; x < right; x += 2, up = !up)
        FSurface.Line(x, up ? FBottom - 1 : FBottom + 1, x + 2, up ? FBottom + 1 : FBottom - 1, kRed);
}

THTMLRect THTMLLayouter::FocusRectAt(Integer right) const {
    const Integer bottom = FBottom - FLine.PictureOffset;
    return {FFocusLeft - 1, bottom - FGh, right + 1, bottom};
}

// Applies a tag met on the line; false when the tag must begin the next line instead.
bool THTMLLayouter::TakeTag(THTMLTagKind kind, const String& tag, const THTMLRect& rect) {
    switch (kind) {
        case htBreak:
            if (FPass == passMeasure) FResult.StrippedText += '\r';
            FLineEnded = true;
            return true;
        case htRule:
            if (Painting()) FSurface.Line(rect.Left, FBottom + 1, FParams.Rect.Right, FBottom + 1, kHTMLColorBlack);
            FLineEnded = true;
            return true;
        case htListItem:
            if (FListItemSeen) {
                FLineEnded = true;
                return false;
            }
            ListItem();
            return true;
        case htListItemEnd:
            FLineEnded = true;
            return true;
        case htList:
        case htParagraphEnd:
            ApplyHTMLTag(State(), FParams.Tags, kind, tag);
            FLineEnded = true;
            return true;
        case htParagraph:
            ApplyHTMLTag(State(), FParams.Tags, kind, tag);
            if (State().ParagraphBack && Painting())
                FSurface.FillRect({FParams.Rect.Left, rect.Top, FParams.Rect.Right, rect.Bottom},
                                  State().ParagraphColor);
            return true;
        case htIndent: {
            const Integer indent = HTMLIndentValue(tag);
            if (FWidth < indent) {
                FPenX = FParams.Rect.Left + indent;
                FWidth = indent;
            }
            return true;
        }
        case htAnchor:
            BeginAnchor(tag, rect);
            return true;
        case htAnchorEnd:
            EndAnchor(rect);
            return true;
        case htBody:
            if (Painting()) Body(tag);
            return true;
        case htRotate:
            if (Painting()) FSurface.BeginRotation(HTMLRotationAngle(tag));
            return true;
        case htRotateEnd:
            if (Painting()) FSurface.EndRotation();
            return true;
        case htImage:
            return Image(tag, rect);
        case htControl:
            return Control(tag, rect);
        default:
            ApplyHTMLTag(State(), FParams.Tags, kind, tag);
            return true;
    }
}

void THTMLLayouter::BeginAnchor(const String& tag, const THTMLRect& rect) {
    if (State().AnchorCount == FParams.FocusAnchorIndex && Painting()) {
        FFocusOpen = true;
        FFocusLeft = FPenX;
    }
    ApplyHTMLTag(State(), FParams.Tags, htAnchor, tag);
    if (!SecondPass()) return;  // the measuring pass of a later line must not move an open anchor's start
    FAnchorHit = false;
    FAnchorStartX = FPenX;
    FAnchorStartTop = rect.Top;
    FAnchorStartLine = FLineIndex;
}

void THTMLLayouter::EndAnchor(const THTMLRect& rect) {
    if (SecondPass() && FAnchorHit) {
        const bool sameLine = FAnchorStartLine == FLineIndex;
        FResult.HoverRect = {sameLine ? FAnchorStartX : rect.Left, FAnchorStartTop, rect.Left + FWidth, rect.Bottom};
        FResult.HitAnchorIndex = State().AnchorCount;
        FAnchorHit = false;
    }
    if (FFocusOpen && Painting()) {
        FSurface.FocusRect(FocusRectAt(FPenX));
        FFocusOpen = false;
    }
    ApplyHTMLTag(State(), FParams.Tags, htAnchorEnd, String());
}

// A bullet in the Symbol font: a dot at odd list levels, "o" at even ones.
void THTMLLayouter::ListItem() {
    FListItemSeen = true;
    const Integer level = State().ListLevel;
    if (Painting()) {
        THTMLFont symbol = State().Font;
        symbol.Name = "Symbol";
        FSurface.SetFont(symbol);
        const Integer x = FPenX + kListIndent * std::max(level - 1, 0);
        FSurface.DrawText({x, FBottom - FLine.Height, x + kListIndent, FBottom}, level % 2 ? "\xB7" : "o",
                          State().Font.Color, kHTMLColorNone);
    }
    FPenX += kListIndent * level;
    FWidth += kListIndent * level;
}

// The colour goes under the picture, so a background picture is not hidden by its own colour.
void THTMLLayouter::Body(const String& tag) {
    const Integer before = State().TextBackColor;
    ApplyHTMLTag(State(), FParams.Tags, htBody, tag);
    if (State().TextBackColor != before) FSurface.FillRect(FParams.Rect, State().TextBackColor);
    const String background = TagAttribute(tag, "BACKGROUND", false);
    if (!background.empty()) FSurface.TileImage(background, FParams.Rect);
}

bool THTMLLayouter::Fits(Integer width) const {
    return !(FPass == passMeasure && FWidth + width > FAvailable && width < FAvailable);
}

bool THTMLLayouter::Image(const String& tag, const THTMLRect& rect) {
    const String source = TagAttribute(tag, "SRC", false);
    const Integer wantWidth = IntValue(TagAttribute(tag, "WIDTH", false));
    const Integer wantHeight = IntValue(TagAttribute(tag, "HEIGHT", false));
    const bool stretch = wantWidth >= 1 && wantHeight >= 1;
    const THTMLSize own = FSurface.ImageSize(source);
    if (own.cx <= 0 || own.cy <= 0) {  // no picture: no room, nothing drawn
        ++FState->ImageCount;
        return true;
    }
    const THTMLSize size = stretch ? THTMLSize{wantWidth, wantHeight} : own;
    if (!Fits(size.cx)) {
        FStopBeforeObject = true;
        return false;
    }
    const Integer index = ++FState->ImageCount;
    const bool over = FParams.HitX > FPenX && FParams.HitX < FPenX + size.cx && FParams.HitY > rect.Top &&
                      FParams.HitY < rect.Top + size.cy;
    if (SecondPass() && State().InAnchor && over) {
        FObjectHit = true;
        FResult.HitAnchor = State().AnchorHref;
        FResult.HitTitle = State().AnchorTitle;
        FResult.HitObjectIndex = index;
    }
    if (Painting()) {
        const String alt = TagAttribute(tag, "ALT", false);
        const String shown = FResult.HitObjectIndex == index && !alt.empty() ? alt : source;
        FSurface.DrawImage(shown, {FPenX, FBottom - size.cy, FPenX + size.cx, FBottom}, stretch);
    }
    FPenX += size.cx;
    FWidth += size.cx;
    FLine.Height = std::max(FLine.Height, size.cy);
    if (FPass == passMeasure && Contains(UpperCase(tag), "ALIGN")) {
        if (Contains(UpperCase(tag), "\"TOP"))
            FLine.PictureOffset = FLine.Height - FGh;
        else if (Contains(UpperCase(tag), "\"MIDDLE"))
            FLine.PictureOffset = (FLine.Height - FGh) / 2;
    }
    return true;
}

bool THTMLLayouter::Control(const String& tag, const THTMLRect& rect) {
    const THTMLControlTag control = ParseControlTag(tag);
    Integer width = 0;
    if (!TryDecimalText(control.Width, width)) return true;  // takes no room and is not drawn
    const bool box = control.Type == "CHECK" || control.Type == "RADIO";
    const Integer height = control.Height.empty() ? 25 : IntValue(control.Height);  // HEIGHT defaults to 25
    Integer objectWidth = width, objectHeight = control.Type == "BUTTON" ? 24 : FGh + 10;
    if (box) objectWidth = objectHeight = 16;
    if (!Fits(objectWidth)) {
        FStopBeforeObject = true;
        return false;
    }
    FLine.Height = std::max(FLine.Height, height > 25 ? height - 2 : (box ? 16 : 23));
    if (Painting()) {
        const bool hot = FParams.HitX > FPenX - 2 && FParams.HitX < FPenX + objectWidth - 2 &&
                         FParams.HitY > FBottom - objectHeight - 2 && FParams.HitY < FBottom - 2;
        FSurface.DrawControl(control, {FPenX, FBottom, FLine.Height, width, height, hot, FParams.ButtonDown});
    }
    if (control.Type == "BUTTON" || control.Type == "COMBO") objectHeight = 25;
    const THTMLRect area{FPenX, rect.Top, FPenX + objectWidth, rect.Top + objectHeight};
    const bool over =
        FParams.HitX > area.Left && FParams.HitX < area.Right && FParams.HitY > area.Top && FParams.HitY < area.Bottom;
    const bool named = FParams.HitTestOnly && !FParams.HitControlID.empty() && FParams.HitControlID == control.ID;
    if (SecondPass() && (over || named)) {
        FObjectHit = true;
        FResult.HitAnchor = "ctrl";
        FResult.HitObjectIndex = FState->ImageCount;
        FResult.ControlRect = area;
        FResult.ControlValue = control.Value;
        FResult.ControlID = control.ID;
        FResult.ControlType = control.Type;
    }
    FPenX += objectWidth;
    FWidth += objectWidth;
    FLine.Height = std::max(FLine.Height, objectHeight);
    return true;
}

}  // namespace

THTMLLayoutResult LayoutHTML(THTMLSurface& surface, const String& text, const THTMLLayoutParams& params) {
    return THTMLLayouter(surface, params).Run(text);
}
