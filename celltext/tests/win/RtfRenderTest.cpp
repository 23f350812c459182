// Tests of drawing rich text through the windowless text services where the caller names the solid colour
// under the rectangle: the drawing is then kept and copied when drawn again, and every draw, first, made or
// copied, at any place, must give the pixels of drawing straight over that colour; a copy never outlives a
// change of text, font, colour, size or background.
#include "celltext/rtfrender.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "celltext/DrawingStates.h"
#include "celltext/tests/RtfGenerator.h"
#include "celltext/tests/win/DibSurface.h"
#include "platform/ui/RichEdit.h"

namespace {

const char* const kUnitCell =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Arial;}}\\fs18 12.345\\u27431?/\\u31859?\\par}";
const char* const kRuns =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Arial;}{\\f1\\fnil Times New Roman;}}{\\colortbl ;\\red200\\green0"
    "\\blue0;}\\fs20 2.5\\cf1\\b mm\\super 2\\nosupersub\\b0\\cf0\\i\\f1  wide\\par}";
const char* const kWrapped =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Arial;}}\\fs16 several words that wrap over the lines of a cell\\par}";

struct TDrawCase {
    const char* Rtf;
    SIZE Size;
    COLORREF TextColor;
    COLORREF Background;
};

RECT At(POINT corner, SIZE size) { return RECT{corner.x, corner.y, corner.x + size.cx, corner.y + size.cy}; }

int Ink(const TDibSurface& surface) {
    int ink = 0;
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x)
            ink += surface.Pixel(x, y) != surface.Fill();
    return ink;
}

constexpr POINT kStraightAt{4, 3};
constexpr POINT kCopiedAt{17, 11};
constexpr int kRoom = 140;

// The case drawn straight (no background named) at one place: the pixels every other draw must give.
std::unique_ptr<TDibSurface> DrawStraight(const TDrawCase& c) {
    auto surface = std::make_unique<TDibSurface>(kRoom, kRoom, c.Background);
    EXPECT_TRUE(DrawRtfWindowless(surface->DC, At(kStraightAt, c.Size), c.Rtf, true, c.TextColor));
    return surface;
}

// Draws the case with its background named, at another place, `times` times (the first draws, the second
// makes the copy, later ones copy it), each onto a fresh surface, and answers the pixels differing from the
// straight drawing at each draw.
std::vector<int> DrawNamingTheBackground(const TDrawCase& c, const TDibSurface& straight, int times) {
    std::vector<int> differing;
    const POINT offset{kCopiedAt.x - kStraightAt.x, kCopiedAt.y - kStraightAt.y};
    for (int i = 0; i < times; ++i) {
        TDibSurface surface(kRoom, kRoom, c.Background);
        EXPECT_TRUE(DrawRtfWindowless(surface.DC, At(kCopiedAt, c.Size), c.Rtf, true, c.TextColor, c.Background));
        differing.push_back(DifferingPixels(straight, surface, offset));
    }
    return differing;
}

std::string Describe(const TDrawCase& c) {
    return std::string(c.Rtf).substr(0, 60) + " " + std::to_string(c.Size.cx) + "x" + std::to_string(c.Size.cy) +
           " text " + std::to_string(c.TextColor) + " on " + std::to_string(c.Background);
}

TEST(RtfRenderTest, CopiesGiveThePixelsOfDrawingStraight) {
    const COLORREF selectionText = RGB(255, 255, 255), selection = RGB(49, 106, 197), cream = RGB(255, 255, 225);
    const std::vector<COLORREF> texts{CLR_INVALID, selectionText};
    const std::vector<COLORREF> backgrounds{RGB(255, 255, 255), selection, cream};
    const std::vector<SIZE> sizes{{75, 18}, {110, 40}, {34, 60}};
    for (const char* rtf : {kUnitCell, kRuns, kWrapped})
        for (const SIZE size : sizes)
            for (const COLORREF text : texts)
                for (const COLORREF background : backgrounds) {
                    if (text == background) continue;  // nothing to see
                    const TDrawCase c{rtf, size, text, background};
                    const auto straight = DrawStraight(c);
                    EXPECT_GT(Ink(*straight), 0) << Describe(c);
                    EXPECT_EQ(DrawNamingTheBackground(c, *straight, 3), (std::vector<int>{0, 0, 0})) << Describe(c);
                }
}

// Each change after a copy was made: the next draws show the changed case, never the copy before it.
TEST(RtfRenderTest, ACopyNeverShowsWhatChanged) {
    const TDrawCase base{kUnitCell, {75, 18}, CLR_INVALID, RGB(255, 255, 255)};
    const std::string otherText = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Arial;}}\\fs18 98.765\\u27431?\\par}";
    const std::string otherFont =
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Arial;}}\\fs26 12.345\\u27431?/\\u31859?\\par}";
    const struct {
        const char* Change;
        TDrawCase Changed;
    } changes[] = {
        {"text", {otherText.c_str(), base.Size, base.TextColor, base.Background}},
        {"font size", {otherFont.c_str(), base.Size, base.TextColor, base.Background}},
        {"text colour", {base.Rtf, base.Size, RGB(255, 255, 255), base.Background}},
        {"size", {base.Rtf, {60, 18}, base.TextColor, base.Background}},
        {"background", {base.Rtf, base.Size, base.TextColor, RGB(49, 106, 197)}},
    };
    for (const auto& change : changes) {
        const auto before = DrawStraight(base);
        EXPECT_EQ(DrawNamingTheBackground(base, *before, 3), (std::vector<int>{0, 0, 0}));
        const auto after = DrawStraight(change.Changed);
        EXPECT_GT(DifferingPixels(*before, *after, POINT{0, 0}), 0) << change.Change << " changes nothing drawn";
        EXPECT_EQ(DrawNamingTheBackground(change.Changed, *after, 3), (std::vector<int>{0, 0, 0})) << change.Change;
    }
}

// More documents than the drawers keep read in: a drawer handed to another document drops the copy of the
// one before it.
TEST(RtfRenderTest, ADrawerReusedForAnotherDocumentDropsItsCopy) {
    std::vector<std::string> documents;
    for (int i = 0; i < 40; ++i)
        documents.push_back("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Arial;}}\\fs18 " + std::to_string(i * 37) +
                            "\\u27431?\\par}");
    for (int round = 0; round < 2; ++round)
        for (const std::string& rtf : documents) {
            const TDrawCase c{rtf.c_str(), {75, 18}, CLR_INVALID, RGB(255, 255, 225)};
            const auto straight = DrawStraight(c);
            EXPECT_EQ(DrawNamingTheBackground(c, *straight, 3), (std::vector<int>{0, 0, 0})) << rtf;
        }
}

// The services draw a document as they draw it in a set of drawing states that drew nothing before, whatever
// they drew before: documents they refused (tables they lose it for, nesting too deep for them), documents
// recoloured or not wrapped, and more documents than a set keeps read, so that their objects go to others.
TEST(RtfRenderTest, EveryDocumentDrawsAsInStatesThatDrewNothingBefore) {
    const auto pixels = [](const std::string& rtf, bool wordWrap, COLORREF textColor) {
        TDibSurface surface(100, 50, RGB(255, 255, 255));
        DrawRtfThroughServices(surface.DC, RECT{3, 3, 63, 47}, rtf, wordWrap, textColor);
        std::vector<uint32_t> drawn;
        for (int y = 0; y < surface.Height(); ++y)
            for (int x = 0; x < surface.Width(); ++x)
                drawn.push_back(surface.Pixel(x, y));
        return drawn;
    };
    const std::string deep = "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\qc\\fs40" + std::string(kRichTextDepthLimit, '{') + "x" +
                             std::string(kRichTextDepthLimit, '}') + "\\par}";
    const std::string earlier[] = {deep, "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl\\red200}\\qr\\fs40 x\\par}",
                                   "{\\rtf1{\\fonttbl{\\f0;}\\b}\\qc\\fs30 x\\par}"};
    rtfgen::TRtfGenerator generated(20261217);
    for (int i = 0; i < 48; ++i) {
        const rtfgen::TDocumentKind& kind = rtfgen::kKinds[generated.Pick(std::size(rtfgen::kKinds))];
        const std::string rtf = kind.Make(generated);
        std::vector<uint32_t> alone;
        {
            TDrawingStates fresh;
            const TDrawingStatesScope held(fresh);
            alone = pixels(rtf, true, CLR_INVALID);
        }
        pixels(earlier[i % std::size(earlier)], i % 2 == 0, i % 3 ? CLR_INVALID : RGB(255, 255, 255));
        EXPECT_EQ(pixels(rtf, true, CLR_INVALID), alone) << rtf;
    }
}

}  // namespace
