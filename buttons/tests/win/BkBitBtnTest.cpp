// The bitmap button: glyph frames and their count, image-list images, kinds and their glyph resources,
// placement by layout and margin, and what a form stores of it.
#include <gtest/gtest.h>

#include "buttons/tests/win/ButtonsFixture.h"
#include "platform/rtl/FormText.h"
#include "platform/ui/tests/TestServices.h"

namespace {

// A strip of frames 16 pixels square on an olive ground, each with a filled square of its colour.
std::unique_ptr<TBitmap> Strip(std::initializer_list<TColor> colours, Integer frameWidth = 16) {
    auto strip = std::make_unique<TBitmap>();
    strip->SetPixelFormat(pf24bit);
    strip->SetSize(frameWidth * Integer(colours.size()), 16);
    strip->Canvas()->Brush()->SetColor(clOlive);
    strip->Canvas()->FillRect(TRect{0, 0, strip->Width(), 16});
    Integer x = 0;
    for (TColor c : colours) {
        strip->Canvas()->Brush()->SetColor(c);
        strip->Canvas()->FillRect(TRect{x + 3, 3, x + 13, 13});
        x += frameWidth;
    }
    return strip;
}

TEST(BkBitBtn, GlyphWidthTellsTheFrameCount) {
    TBkBitBtn button(nullptr);
    struct Case {
        Integer width, frames, expected;
    } cases[] = {{4, 16, 4}, {5, 16, 1}, {2, 15, 3}};  // the last strip is 30 wide: not a multiple, unchanged
    for (const Case& c : cases) {
        button.SetNumGlyphs(3);
        TBitmap glyph;
        glyph.SetSize(c.width * c.frames, 16);
        button.SetGlyph(&glyph);
        EXPECT_EQ(button.NumGlyphs(), c.expected) << c.width * c.frames << " x 16";
    }
}

TEST(BkBitBtn, KindsSetRolesCaptionAndGlyphAndLastOnlyWhileTheRolesHold) {
    struct Case {
        TBitBtnKind kind;
        const char* caption;
        bool isDefault, isCancel;
        TModalResult result;
    } cases[] = {
        {bkOK, "OK", true, false, mrOk},
        {bkCancel, "Cancel", false, true, mrCancel},
        {bkHelp, "&Help", false, false, mrNone},
        {bkYes, "&Yes", true, false, mrYes},
        {bkNo, "&No", false, true, mrNo},
        {bkClose, "&Close", false, false, mrNone},
        {bkAbort, "Abort", false, false, mrAbort},
        {bkRetry, "&Retry", false, false, mrRetry},
        {bkIgnore, "&Ignore", false, false, mrIgnore},
        {bkAll, "&All", false, false, mrAll},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        TBkBitBtn button(nullptr);
        button.SetCaption("typed");
        button.SetKind(c.kind);
        EXPECT_EQ(button.Kind(), c.kind);
        EXPECT_EQ(button.Caption(), c.caption) << "outside loading the kind's caption replaces the typed one";
        EXPECT_EQ(button.Default(), c.isDefault);
        EXPECT_EQ(button.Cancel(), c.isCancel);
        EXPECT_EQ(button.ModalResult(), c.result);
        EXPECT_EQ(button.Glyph()->Width(), 32) << "the kind's glyph resource";
        EXPECT_EQ(button.Glyph()->Height(), 16);
        EXPECT_EQ(button.NumGlyphs(), 2);
    }

    TBkBitBtn yes(nullptr);
    yes.SetKind(bkYes);
    yes.SetDefault(false);
    EXPECT_EQ(yes.Kind(), bkCustom);
    yes.SetDefault(true);
    EXPECT_EQ(yes.Kind(), bkCustom) << "once custom, always custom";
    TBkBitBtn glyphed(nullptr);
    glyphed.SetKind(bkOK);
    glyphed.SetGlyph(Strip({clRed}).get());
    EXPECT_EQ(glyphed.Kind(), bkCustom) << "a glyph of one's own";

    TBkBitBtn loading(nullptr);
    loading.IncludeState(csLoading);
    loading.SetCaption("确定");
    loading.SetKind(bkOK);
    EXPECT_EQ(loading.Caption(), "确定") << "while loading a stored caption stays";
}

TEST(BkBitBtn, MarginBelowMinusOneIsIgnored) {
    TBkBitBtn button(nullptr);
    button.SetMargin(-1);
    button.SetMargin(-5);
    EXPECT_EQ(button.Margin(), -1);
    button.SetMargin(7);
    EXPECT_EQ(button.Margin(), 7);
}

TEST(BkBitBtn, AStandardKindStoresNeitherGlyphNorRolesNorItsOwnCaption) {
    TBkBitBtn button(nullptr);
    button.SetName("OkBtn");
    button.SetKind(bkOK);
    TStringStream binary, text;
    binary.WriteComponent(&button);
    binary.SetPosition(0);
    ObjectBinaryToText(&binary, &text);
    const String stored = text.DataString();
    EXPECT_NE(stored.find("Kind = bkOK"), String::npos) << stored;
    for (const char* absent : {"Glyph", "Caption", "Default", "ModalResult", "NumGlyphs"})
        EXPECT_EQ(stored.find(absent), String::npos) << absent;

    binary.SetPosition(0);
    TBkBitBtn copy(nullptr);
    binary.ReadComponent(&copy);
    EXPECT_EQ(copy.Kind(), bkOK);
    EXPECT_EQ(copy.Caption(), "OK");
    EXPECT_TRUE(copy.Default());
    EXPECT_EQ(copy.Glyph()->Width(), 32);
}

TEST_F(ButtonsTest, DisabledButtonsShowTheirDisabledGlyphFrame) {
    TBkBitBtn* button = Add<TBkBitBtn>("B1", 10, 10);
    button->SetGlyph(Strip({clRed, clBlue}).get());
    ShowActive();
    // Margin 2 from the caption rectangle (client less 5), centred vertically: the square's middle.
    const POINT middle{5 + 2 + 8, 5 + (20 - 16 + 1) / 2 + 8};
    struct Case {
        bool enabled;
        Integer numGlyphs;
        TColor colour;
    } cases[] = {{true, 2, clRed}, {false, 2, clBlue}, {false, 1, clRed}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.enabled << " " << c.numGlyphs);
        button->SetEnabled(c.enabled);
        button->SetNumGlyphs(c.numGlyphs);
        EXPECT_EQ(PixelOf(button, middle.x, middle.y), c.colour) << "frame 0 of a one-frame glyph is the whole strip";
        EXPECT_EQ(PixelOf(button, 5 + 2 + 1, middle.y), ColorToRGB(clBtnFace)) << "olive is transparent";
    }
}

TEST_F(ButtonsTest, ImageListImagesAndTheDisabledIndex) {
    auto* images = new TImageList(FForm);
    for (TColor c : {clRed, clLime, clBlue}) {
        auto frame = Strip({c});
        images->AddMasked(frame.get(), clOlive);
    }
    TBkBitBtn* button = Add<TBkBitBtn>("B1", 10, 10);
    button->SetGlyph(Strip({clYellow}).get());
    button->SetImages(images);
    button->SetImageIndex(0);
    ShowActive();
    const POINT middle{5 + 2 + 8, 5 + 2 + 8};
    EXPECT_EQ(PixelOf(button, middle.x, middle.y), clRed) << "the list's image wins over the glyph";
    button->SetDisabledIndex(2);
    button->SetEnabled(false);
    EXPECT_EQ(PixelOf(button, middle.x, middle.y), clBlue) << "the disabled image in full colour";
    button->SetDisabledIndex(-1);
    const TColor greyed = PixelOf(button, middle.x, middle.y);
    EXPECT_NE(greyed, clRed) << "the list's own disabled look";
    EXPECT_NE(greyed, clBlue);
    button->SetEnabled(true);
    delete images;
    EXPECT_EQ(button->Images(), nullptr) << "a freed list is forgotten";
    EXPECT_EQ(PixelOf(button, middle.x, middle.y), clYellow);
}

TEST_F(ButtonsTest, GlyphsFollowLayoutMarginAndReadingOrder) {
    TBkBitBtn* button = Add<TBkBitBtn>("B1", 10, 10);
    button->SetBounds(10, 10, 120, 60);
    button->SetGlyph(Strip({clRed}).get());
    ShowActive();
    auto redAt = [&](Integer x, Integer y) { return PixelOf(button, x, y) == clRed; };
    // Caption rectangle: (5, 5, 115, 55); the square is the frame's pixels 3..12.
    struct Case {
        TButtonLayout layout;
        Integer margin;
        POINT inside;
    } cases[] = {
        {blGlyphLeft, 2, {5 + 2 + 8, 5 + 17 + 8}},
        {blGlyphRight, 2, {115 - 2 - 16 + 8, 5 + 17 + 8}},
        {blGlyphTop, 4, {5 + 47 + 8, 5 + 4 + 8}},
        {blGlyphBottom, 4, {5 + 47 + 8, 55 - 4 - 16 + 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        button->SetLayout(c.layout);
        button->SetMargin(c.margin);
        EXPECT_TRUE(redAt(c.inside.x, c.inside.y));
    }
    button->SetLayout(blGlyphLeft);
    button->SetMargin(2);
    button->SetBiDiMode(bdRightToLeft);
    TRightToLeftServices rightToLeft;
    TServicesScope scope(rightToLeft);
    EXPECT_TRUE(redAt(115 - 2 - 16 + 8, 5 + 17 + 8)) << "a left glyph goes right when reading right to left";
}

TEST_F(ButtonsTest, BitmapButtonClicksReachTheHandlerAndTheForm) {
    TBkBitBtn* close = Add<TBkBitBtn>("Close", 10, 10);
    close->SetModalResult(mrOk);
    close->SetCaption("关闭");
    ShowActive();
    Press(close, POINT{45, 15});
    Release(close, POINT{45, 15});
    EXPECT_EQ(FLog.Take(), "Close.OnClick;");
    EXPECT_EQ(FForm->ModalResult(), mrOk);
}

}  // namespace
