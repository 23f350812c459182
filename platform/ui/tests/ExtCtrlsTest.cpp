// The extra controls read from a text form: stored properties, painting, speed-button groups as a log, the
// splitter drag and the image's picture handling.
#include <gtest/gtest.h>

#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Icon.h"
#include "platform/ui/tests/ExtTestForm.h"

namespace {

String Text(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

TEST_F(ExtCtrlsTest, FormFromTextHoldsEveryControlWithItsStoredProperties) {
    TExtForm* form = MakeForm();
    ShowActive(form);

    EXPECT_EQ(form->Panel1->Caption(), "测试面板");
    EXPECT_EQ(form->Panel1->Alignment(), taLeftJustify);
    EXPECT_EQ(form->Panel1->BevelInner(), bvLowered);
    EXPECT_EQ(form->Panel1->BevelOuter(), bvRaised);
    EXPECT_EQ(form->Panel1->BevelWidth(), 2);
    EXPECT_EQ(form->Panel1->BorderWidth(), 3);
    EXPECT_EQ(form->Panel1->BorderStyle(), bsSingle);
    EXPECT_FALSE(form->Panel1->FullRepaint());
    EXPECT_FALSE(form->Panel1->ParentBackground());
    EXPECT_TRUE(GetWindowLongW(form->Panel1->Handle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    // The client-aligned image sits inside the border width and both bevels.
    const Integer inset = 3 + 2 + 2;
    EXPECT_EQ(Text(form->Image1->BoundsRect()),
              Text({inset, inset, form->Panel1->ClientWidth() - inset, form->Panel1->ClientHeight() - inset}));
    EXPECT_TRUE(form->Image1->Center());
    EXPECT_TRUE(form->Image1->Transparent());
    EXPECT_EQ(form->Bevel1->Shape(), bsTopLine);
    EXPECT_EQ(form->Bevel1->Style(), bsRaised);
    EXPECT_EQ(form->Shape1->Shape(), stCircle);
    EXPECT_EQ(form->Shape1->Pen()->Width(), 3);
    EXPECT_EQ(form->Shape1->Brush()->Color(), clRed);
    EXPECT_TRUE(form->PaintBox1->OnPaint.Assigned());
    EXPECT_EQ(form->Splitter1->MinSize(), 40);
    EXPECT_EQ(form->Splitter1->ResizeStyle(), rsUpdate);
    EXPECT_TRUE(form->Splitter1->Beveled());
    EXPECT_EQ(form->Splitter1->Align(), alLeft);
    EXPECT_TRUE(form->Speed1->Down());
    EXPECT_EQ(form->Speed3->Layout(), blGlyphTop);
    EXPECT_EQ(form->Speed3->Margin(), 2);
    EXPECT_EQ(form->Speed3->Spacing(), 1);
    EXPECT_TRUE(form->Speed3->Flat());
    EXPECT_TRUE(form->Speed4->AllowAllUp());
    EXPECT_EQ(form->Speed5->GroupIndex(), 2);
}

TEST_F(ExtCtrlsTest, ControlsPaintWhatTheirPropertiesSay) {
    TExtForm* form = MakeForm();
    ShowActive(form);
    TBitmap shot;
    shot.SetSize(form->ClientWidth(), form->ClientHeight());
    form->PaintTo(shot.Canvas()->Handle(), 0, 0);
    struct Case {
        const char* what;
        POINT at;  // form client coordinates
        TColor color;
    } cases[] = {
        {"panel face in its colour", {form->Panel1->Left() + 100, form->Panel1->Top() + 80}, clWhite},
        {"shape filled with its brush", {form->Shape1->Left() + 30, form->Shape1->Top() + 20}, clRed},
        {"shape's circle leaves the corner", {form->Shape1->Left() + 1, form->Shape1->Top() + 1}, clBtnFace},
        {"raised bevel line lit on top", {form->Bevel1->Left() + 50, form->Bevel1->Top()}, clBtnHighlight},
        {"raised bevel line shaded below", {form->Bevel1->Left() + 50, form->Bevel1->Top() + 1}, clBtnShadow},
        {"paint box drew through OnPaint", {form->PaintBox1->Left() + 5, form->PaintBox1->Top() + 5}, clLime},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ColorToRGB(shot.Canvas()->Pixels(c.at.x, c.at.y)), ColorToRGB(c.color));
    }
}

TEST_F(ExtCtrlsTest, SpeedButtonGroupsKeepOneDownAndAllowAllUpLetsTheLastOneUp) {
    TExtForm* form = MakeForm();
    ShowActive(form);
    TSpeedButton* buttons[] = {form->Speed1, form->Speed2, form->Speed3, form->Speed4, form->Speed5};
    auto downs = [&] {
        String text;
        for (TSpeedButton* b : buttons)
            text += b->Down() ? '1' : '0';
        return text;
    };
    struct Case {
        TSpeedButton* TExtForm::*button;
        bool releaseInside;
        const char* log;
        const char* downs;
    } cases[] = {
        {&TExtForm::Speed2, true, "Speed2.OnClick;", "01000"},
        {&TExtForm::Speed2, true, "Speed2.OnClick;", "01000"},  // the last down button of a group stays down
        {&TExtForm::Speed3, true, "Speed3.OnClick;", "00100"},
        {&TExtForm::Speed1, false, "", "00100"},  // released outside: no click, no change
        {&TExtForm::Speed4, true, "Speed4.OnClick;", "00110"},
        {&TExtForm::Speed5, true, "Speed5.OnClick;", "00101"},
        {&TExtForm::Speed5, true, "Speed5.OnClick;", "00100"},  // AllowAllUp: the group may be all up
    };
    for (const Case& c : cases) {
        TSpeedButton* button = form->*c.button;
        SCOPED_TRACE(button->Name() + (c.releaseInside ? " clicked" : " pressed and left"));
        TakeLog();
        const POINT centre{button->Left() + button->Width() / 2, button->Top() + button->Height() / 2};
        const POINT release = c.releaseInside ? centre : POINT{centre.x, centre.y + 100};
        Post(form, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(centre.x, centre.y));
        EXPECT_EQ(button->State(), button->Down() ? bsExclusive : bsDown) << "pressed look while held";
        Post(form, WM_LBUTTONUP, 0, MAKELPARAM(release.x, release.y));
        EXPECT_EQ(TakeLog(), c.log);
        EXPECT_EQ(downs(), c.downs);
    }
    TakeLog();
    form->Perform(CM_DIALOGCHAR, 'C');
    EXPECT_EQ(TakeLog(), "Speed3.OnClick;") << "the caption's accelerator clicks the button";
    form->Speed1->SetDown(true);
    EXPECT_EQ(downs(), "10000") << "a program write goes through the group too";
}

TEST_F(ExtCtrlsTest, SpeedButtonShowsTheGlyphImageOfItsState) {
    TExtForm* form = MakeForm();
    ShowActive(form);
    // Two 16x16 images on an olive ground (the bottom-left pixel names the transparent colour): a red
    // square for up, a blue one for disabled.
    TBitmap strip;
    strip.SetSize(32, 16);
    strip.Canvas()->Brush()->SetColor(clOlive);
    strip.Canvas()->FillRect(TRect{0, 0, 32, 16});
    strip.Canvas()->Brush()->SetColor(clRed);
    strip.Canvas()->FillRect(TRect{4, 4, 12, 12});
    strip.Canvas()->Brush()->SetColor(clBlue);
    strip.Canvas()->FillRect(TRect{20, 4, 28, 12});
    TSpeedButton* button = form->Speed2;
    button->SetCaption("");
    button->SetGlyph(&strip);
    EXPECT_EQ(button->NumGlyphs(), 2) << "a strip of square images tells its count";
    struct Case {
        bool enabled;
        Integer numGlyphs;
        TColor centre;  // the middle of the glyph
        TColor corner;  // a transparent pixel of the glyph
    } cases[] = {
        {true, 2, clRed, clBtnFace},
        {false, 2, clBlue, clBtnFace},
        {false, 1, clBtnShadow, clBtnFace},  // no disabled image: an embossed copy of the up image
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.enabled << " " << c.numGlyphs);
        button->SetEnabled(c.enabled);
        button->SetNumGlyphs(c.numGlyphs);
        TBitmap shot;
        shot.SetSize(form->ClientWidth(), form->ClientHeight());
        form->PaintTo(shot.Canvas()->Handle(), 0, 0);
        const Integer width = 32 / c.numGlyphs;  // one image is the whole strip
        const POINT glyph{button->Left() + (button->Width() - width + 1) / 2,
                          button->Top() + (button->Height() - 16 + 1) / 2};
        EXPECT_EQ(ColorToRGB(shot.Canvas()->Pixels(glyph.x + 7, glyph.y + 7)), ColorToRGB(c.centre));
        EXPECT_EQ(ColorToRGB(shot.Canvas()->Pixels(glyph.x + 1, glyph.y + 1)), ColorToRGB(c.corner));
    }
}

TEST_F(ExtCtrlsTest, FlatSpeedButtonIsHotBetweenMouseEnterAndLeave) {
    TExtForm* form = MakeForm();
    ShowActive(form);
    TSpeedButton* flat = form->Speed3;
    auto edgePixel = [&] {
        TBitmap shot;
        shot.SetSize(form->ClientWidth(), form->ClientHeight());
        form->PaintTo(shot.Canvas()->Handle(), 0, 0);
        return ColorToRGB(shot.Canvas()->Pixels(flat->Left() + flat->Width() / 2, flat->Top()));
    };
    const TColor cold = edgePixel();
    flat->Perform(CM_MOUSEENTER);
    EXPECT_TRUE(flat->MouseInControl());
    EXPECT_EQ(edgePixel(), ColorToRGB(clBtnHighlight)) << "hot: a raised edge";
    flat->Perform(CM_MOUSELEAVE);
    EXPECT_FALSE(flat->MouseInControl());
    EXPECT_EQ(edgePixel(), cold);
}

TEST_F(ExtCtrlsTest, SplitterDragResizesTheControlBeforeItWithinMinSize) {
    TExtForm* form = MakeForm();
    ShowActive(form);
    struct Case {
        TResizeStyle style;
        Integer toX;  // where the mouse is released, form client coordinates
        Integer width;
    } cases[] = {
        {rsUpdate, 151, 150},
        {rsLine, 0, 40},
        {rsPattern, form->ClientWidth(), form->ClientWidth() - 40 - 4},  // the rest keeps MinSize too
        {rsNone, 151, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.style << " to " << c.toX);
        form->Splitter1->SetResizeStyle(c.style);
        TakeLog();
        const Integer before = form->Side->Width();
        const Integer x = form->Splitter1->Left() + 1;
        Post(form, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, 50));
        Post(form, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(c.toX, 50));
        EXPECT_EQ(form->Side->Width(), c.style == rsUpdate ? c.width : before) << "live only with rsUpdate";
        Post(form, WM_LBUTTONUP, 0, MAKELPARAM(c.toX, 50));
        EXPECT_EQ(form->Side->Width(), c.width);
        EXPECT_EQ(form->Splitter1->Left(), c.width);
        EXPECT_EQ(TakeLog(), "Splitter1.OnMoved;");
    }
}

TEST_F(ExtCtrlsTest, ImagePlacesSizesAndDrawsOnItsPicture) {
    TImage image(nullptr);
    image.SetBounds(0, 0, 100, 60);
    TBitmap picture;
    picture.SetSize(20, 10);
    image.Picture()->SetGraphic(&picture);
    EXPECT_EQ(Text(image.DestRect()), "0,0,20,10");
    image.SetCenter(true);
    EXPECT_EQ(Text(image.DestRect()), "40,25,60,35");
    image.SetStretch(true);
    EXPECT_EQ(Text(image.DestRect()), "0,0,100,60");
    image.SetAutoSize(true);
    EXPECT_EQ(image.Width(), 20);
    EXPECT_EQ(image.Height(), 10);

    TImage blank(nullptr);
    blank.SetBounds(0, 0, 30, 16);
    blank.Canvas()->Pixels(0, 0);
    ASSERT_NE(blank.Picture()->Graphic(), nullptr) << "drawing on an empty image makes a bitmap";
    EXPECT_EQ(blank.Picture()->Width(), 30);
    EXPECT_EQ(blank.Picture()->Height(), 16);
    TIcon icon;
    blank.Picture()->SetGraphic(&icon);
    EXPECT_THROW(blank.Canvas(), EInvalidOperation);
}

TEST(ButtonLayout, GlyphAndCaptionPlacement) {
    const RECT client{0, 0, 100, 40};
    const SIZE glyph{16, 16}, text{30, 12};
    struct Case {
        TButtonLayout layout;
        Integer margin, spacing;
        POINT glyphAt;
        POINT textAt;
    } cases[] = {
        {blGlyphLeft, -1, 4, {25, 12}, {45, 14}},  // centred as a block
        {blGlyphLeft, 5, 4, {5, 12}, {25, 14}},
        {blGlyphLeft, -1, -1, {18, 12}, {52, 14}},  // free room in three equal parts
        {blGlyphLeft, 5, -1, {5, 12}, {45, 14}},    // caption centred in the rest
        {blGlyphRight, 5, 4, {79, 12}, {45, 14}},
        {blGlyphTop, 2, 1, {42, 2}, {35, 19}},
        {blGlyphBottom, 2, 1, {42, 22}, {35, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.layout << " " << c.margin << " " << c.spacing);
        const TButtonPlacement p = CalcButtonLayout(client, glyph, text, c.layout, c.margin, c.spacing);
        EXPECT_EQ(p.Glyph.x, c.glyphAt.x);
        EXPECT_EQ(p.Glyph.y, c.glyphAt.y);
        EXPECT_EQ(p.Text.left, c.textAt.x);
        EXPECT_EQ(p.Text.top, c.textAt.y);
    }
    const TButtonPlacement alone = CalcButtonLayout(client, glyph, SIZE{0, 0}, blGlyphLeft, -1, 4);
    EXPECT_EQ(alone.Glyph.x, 42) << "a glyph without a caption is centred, spacing dropped";
}

}  // namespace
