// The push button in a window: clicks by mouse, Space, Enter and Escape, groups, the three looks read back
// from pixels, the caption's text styles, and the legacy "FrameFlat" property.
#include <gtest/gtest.h>

#include "buttons/tests/win/ButtonsFixture.h"
#include "platform/rtl/FormText.h"
#include "platform/ui/Application.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ExtCtrls.h"
#include "tools/testing/KeysDown.h"

namespace {

POINT Centre(TControl* c) { return POINT{c->Width() / 2, c->Height() / 2}; }


TEST_F(ButtonsTest, GroupedButtonsKeepOneDownAndFollowAllowAllUp) {
    TBkButton* b[] = {Add<TBkButton>("B1", 10, 10), Add<TBkButton>("B2", 110, 10), Add<TBkButton>("B3", 210, 10)};
    for (TBkButton* button : b)
        button->SetGroupIndex(1);
    TBkButton* single = Add<TBkButton>("B4", 310, 10);
    ShowActive();
    auto downs = [&] {
        String text;
        for (TBkButton* button : b)
            text += button->Down() ? '1' : '0';
        return text;
    };
    struct Case {
        Integer button;
        bool releaseInside;
        const char* log;
        const char* downs;
    } cases[] = {
        {1, true, "B2.OnClick;", "010"},
        {1, true, "B2.OnClick;", "010"},  // the down button of a group stays down without AllowAllUp
        {2, true, "B3.OnClick;", "001"},
        {0, false, "", "001"},  // released outside: neither click nor change
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(b[c.button]->Name() + (c.releaseInside ? " clicked" : " pressed and left"));
        Press(b[c.button], Centre(b[c.button]));
        EXPECT_TRUE(b[c.button]->Pressed());
        Release(b[c.button], c.releaseInside ? Centre(b[c.button]) : POINT{5, 100});
        EXPECT_FALSE(b[c.button]->Pressed());
        EXPECT_EQ(FLog.Take(), c.log);
        EXPECT_EQ(downs(), c.downs);
    }
    b[0]->SetAllowAllUp(true);
    EXPECT_TRUE(b[2]->AllowAllUp()) << "the group takes a member's AllowAllUp";
    Press(b[2], Centre(b[2]));
    Release(b[2], Centre(b[2]));
    EXPECT_EQ(downs(), "000") << "with AllowAllUp the down button comes up";
    b[1]->SetDown(true);
    EXPECT_EQ(downs(), "010") << "a program write goes through the group too";
    single->SetDown(true);
    EXPECT_FALSE(single->Down()) << "an ungrouped button never stays down";
}

TEST_F(ButtonsTest, TheFaceFollowsThePointerWhileHeldAndTheBottomRowIsOutside) {
    TBkButton* button = Add<TBkButton>("B1", 10, 10);
    ShowActive();
    Press(button, Centre(button));
    EXPECT_TRUE(button->Focused()) << "a press takes the focus";
    const struct {
        POINT at;
        bool pressed;
    } moves[] = {{{5, 29}, true},  {{5, 30}, false}, {{89, 5}, true},
                 {{90, 5}, false}, {{-1, 5}, false}, {{45, 15}, true}};
    for (const auto& m : moves) {
        Post(button, WM_MOUSEMOVE, MK_LBUTTON, PointToLParam(m.at));
        EXPECT_EQ(button->Pressed(), m.pressed) << m.at.x << "," << m.at.y;
    }
    Release(button, POINT{45, 30});
    EXPECT_EQ(FLog.Take(), "") << "released on the row below the last";
    EXPECT_FALSE(button->Pressed());
}

TEST_F(ButtonsTest, EnterClicksTheActiveButtonAndEscapeTheCancelButton) {
    auto* edit = new TEdit(FForm);
    edit->SetParent(FForm);
    edit->SetBounds(10, 200, 100, 24);
    TBkButton* ok = Add<TBkButton>("Ok", 10, 10);
    TBkButton* cancel = Add<TBkButton>("Cancel", 110, 10);
    TBkButton* other = Add<TBkButton>("Other", 210, 10);
    ok->SetDefault(true);
    cancel->SetCancel(true);
    ShowActive();
    edit->SetFocus();
    Pump();
    EXPECT_TRUE(ok->Active()) << "the focus is on no button: the default button answers Enter";
    EXPECT_FALSE(other->Active());
    Post(edit, WM_KEYDOWN, VK_RETURN);
    EXPECT_EQ(FLog.Take(), "Ok.OnClick;");
    {
        const TKeysDown ctrl({VK_CONTROL});
        Post(edit, WM_KEYDOWN, VK_RETURN);
        Post(edit, WM_KEYDOWN, VK_ESCAPE);
    }
    EXPECT_EQ(FLog.Take(), "") << "not with a modifier held";
    Post(edit, WM_KEYDOWN, VK_ESCAPE);
    EXPECT_EQ(FLog.Take(), "Cancel.OnClick;");

    other->SetFocus();
    Pump();
    EXPECT_TRUE(other->Active());
    EXPECT_FALSE(ok->Active()) << "a focused button takes Enter from the default button";
    Post(other, WM_KEYDOWN, VK_RETURN);
    EXPECT_EQ(FLog.Take(), "Other.OnClick;");
    Post(other, WM_KEYDOWN, VK_ESCAPE);
    EXPECT_EQ(FLog.Take(), "Cancel.OnClick;") << "Escape reaches the cancel button without the focus";
}

TEST_F(ButtonsTest, SpaceHoldsTheButtonAndClicksOnRelease) {
    TBkButton* button = Add<TBkButton>("B1", 10, 10);
    button->SetModalResult(mrOk);
    ShowActive();
    button->SetFocus();
    Pump();
    FForm->SetModalResult(mrAbort);
    Post(button, WM_KEYDOWN, VK_SPACE);
    EXPECT_TRUE(button->Pressed());
    EXPECT_EQ(FLog.Take(), "");
    Post(button, WM_KEYUP, VK_SPACE);
    EXPECT_FALSE(button->Pressed());
    EXPECT_EQ(FLog.Take(), "B1.OnClick;");
    EXPECT_EQ(FForm->ModalResult(), mrOk);
    button->SetModalResult(mrNone);
    button->Click();
    EXPECT_EQ(FForm->ModalResult(), mrNone) << "a click hands its modal result over, 0 too";
}

TEST_F(ButtonsTest, ClassicFaceShowsTheActiveButtonsBlackFrame) {
    TBkButton* def = Add<TBkButton>("Def", 10, 10);
    TBkButton* plain = Add<TBkButton>("Plain", 110, 10);
    def->SetDefault(true);
    ShowActive();
    EXPECT_EQ(PixelOf(def, 0, 15), ColorToRGB(clWindowFrame));
    EXPECT_EQ(PixelOf(def, 1, 15), ColorToRGB(clBtnHighlight)) << "the push border inside the frame";
    EXPECT_EQ(PixelOf(plain, 0, 15), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(PixelOf(plain, 89, 15), ColorToRGB(cl3DDkShadow));
    EXPECT_EQ(PixelOf(plain, 45, 15), ColorToRGB(clBtnFace));
}

TEST_F(ButtonsTest, HotTrackFaceRingsTheButtonByStateAndShowsTheParentInTheCorners) {
    auto* panel = new TPanel(FForm);
    panel->SetParent(FForm);
    panel->SetBounds(0, 0, 400, 120);
    panel->SetColor(clTeal);
    panel->SetBevelOuter(bvNone);
    TBkButton* other = Add<TBkButton>("B2", 110, 10, panel);  // painted before the hot button
    TBkButton* button = Add<TBkButton>("B1", 10, 10, panel);
    button->SetHotTrack(true);
    button->SetColor(RGBColor(200, 180, 160));
    button->OnMouseEnter = TNotifyEvent::Of<&TEventLog::Enter>(&FLog);
    button->OnMouseLeave = TNotifyEvent::Of<&TEventLog::Leave>(&FLog);
    ShowActive();
    other->SetFocus();
    Pump();
    ASSERT_TRUE(TrueColorScreen) << "the test display has no palette";
    const TColor face = button->Color();
    EXPECT_EQ(PixelOf(button, 0, 0), ColorToRGB(clTeal)) << "the parent shows in the rounded corner";
    EXPECT_EQ(PixelOf(button, 1, 15), ColorToRGB(cl3DDkShadow)) << "the inner frame";
    EXPECT_EQ(PixelOf(other, 45, 15), ColorToRGB(clBtnFace)) << "printing the corners keeps to the button";

    // The bottom row of the face's top part: the ring's last band, or the gradient's first.
    const POINT bottom{45, 25};
    EXPECT_EQ(PixelOf(button, bottom.x, bottom.y), ShadeColor(face, 10)) << "at rest: the face's gradient only";
    button->Perform(CM_MOUSEENTER);
    EXPECT_EQ(PixelOf(button, bottom.x, bottom.y), button->HotTrackColor()) << "hot: the ring ends in the hot colour";
    button->SetHotTrackColorType(htctComplement);
    EXPECT_EQ(PixelOf(button, bottom.x, bottom.y), ShadeColor(OppositeHueColor(button->HotTrackColor(), 180), 30));
    button->Perform(CM_MOUSELEAVE);
    EXPECT_EQ(FLog.Take(), "B1.OnMouseEnter;B1.OnMouseLeave;");
    button->SetDefault(true);
    Pump();
    ASSERT_TRUE(button->Active() == false) << "B2 has the focus";
    button->SetFocus();
    Pump();
    const TColor h = ColorsNearlyEqual(clHighlight, clBtnFace) ? ShadeColor(clHighlight, 30) : clHighlight;
    EXPECT_EQ(PixelOf(button, bottom.x, bottom.y), MixColors(h, TintColor(face, 30), 160))
        << "the focused button rings in the highlight colour";
    button->SetEnabled(false);
    EXPECT_EQ(PixelOf(button, 1, 15), ShadeColor(face, 80)) << "disabled: the inner frame darkens the face";
    EXPECT_EQ(PixelOf(button, 1, 0), ColorToRGB(clTeal)) << "disabled: the outer ring shows the parent";
}

TEST_F(ButtonsTest, GroupedDownButtonsShowADotPattern) {
    const struct {
        TColor face, dots;
    } cases[] = {{clSilver, RGBColor(128, 128, 128)}, {RGBColor(90, 140, 200), clSilver}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.face);
        TBkButton* button = Add<TBkButton>("", 10, 10);
        button->SetGroupIndex(3);
        button->SetDown(true);
        button->SetColor(c.face);
        ShowActive();
        const TColor left = PixelOf(button, 40, 15), right = PixelOf(button, 41, 15);
        EXPECT_TRUE((left == c.dots && right == ColorToRGB(c.face)) || (left == ColorToRGB(c.face) && right == c.dots))
            << left << " " << right;
        button->SetShowDownPattern(false);
        EXPECT_EQ(PixelOf(button, 40, 15), PixelOf(button, 41, 15));
        delete button;
    }
}

// The caption's pixels in the font colour and in a second colour, as columns and rows.
struct TInk {
    Integer Right = -1, Top = 1000, Count = 0;
};

TInk InkOf(TBitmap* shot, const TRect& area, TColor color) {
    TInk ink;
    for (Integer y = area.top; y < area.bottom; ++y)
        for (Integer x = area.left; x < area.right; ++x)
            if (shot->Canvas()->Pixels(x, y) == color) {
                ink.Right = std::max(ink.Right, x);
                ink.Top = std::min(ink.Top, y);
                ++ink.Count;
            }
    return ink;
}

TEST_F(ButtonsTest, ShadowTextOnTheRightFallsStraightBelowItsPlaceAndTheTextMovesLeft) {
    TBkButton* button = Add<TBkButton>("B1", 10, 10);
    button->SetBounds(10, 10, 200, 60);
    button->SetCaption("WM");
    button->SetParentFont(false);
    button->Font()->SetHeight(-24);
    button->Font()->SetStyle(FontStyle(fsBold));
    button->Font()->SetColor(clBlack);
    button->SetAlignment(taRightJustify);
    button->SetTextShadowColor(clRed);
    button->SetTextShadowDepth(3);
    ShowActive();
    const TRect area{10 + 5, 10 + 5, 10 + 195, 10 + 55};
    const TInk plain = InkOf(Shot().get(), area, clBlack);
    button->SetTextStyle(tsShadow);
    auto shot = Shot();
    const TInk text = InkOf(shot.get(), area, clBlack), shadow = InkOf(shot.get(), area, clRed);
    ASSERT_GT(plain.Count, 20);
    // Right-aligned text of every style moves left by the shadow depth; the shadow stays where the text
    // would have been, so it falls straight below that place.
    EXPECT_EQ(text.Right, plain.Right);
    EXPECT_EQ(shadow.Right, text.Right + 3);
    EXPECT_EQ(shadow.Top, text.Top + 3);
    button->SetAlignment(taCenter);
    const TInk centred = InkOf(Shot().get(), area, clRed);
    EXPECT_EQ(centred.Top - InkOf(Shot().get(), area, clBlack).Top, 3) << "centred: the shadow goes down and across";
}

TEST_F(ButtonsTest, DisabledCaptionsAreGreyOrDarkOnAGreyFace) {
    TBkButton* button = Add<TBkButton>("B1", 10, 10);
    button->SetCaption("WWWW");
    button->SetParentFont(false);
    button->Font()->SetHeight(-18);
    button->Font()->SetStyle(FontStyle(fsBold));
    ShowActive();
    const TRect caption{10 + 5, 10 + 5, 10 + 85, 10 + 25};
    button->SetEnabled(false);
    auto shot = Shot();
    EXPECT_GT(CountPixels(shot.get(), caption, clGrayText), 10);
    EXPECT_EQ(CountPixels(shot.get(), caption, clBtnText), 0);
    button->SetColor(ColorToRGB(clGrayText) == clGray ? RGBColor(140, 140, 140) : ColorToRGB(clGrayText));
    shot = Shot();
    EXPECT_GT(CountPixels(shot.get(), caption, cl3DDkShadow), 10) << "a face close to grey text";
}

TEST_F(ButtonsTest, LegacyFrameFlatReadsIntoHotTrackAndIsNeverWritten) {
    TStringStream text("object B1: TBkButton\n  FrameFlat = True\nend\n"), binary;
    ObjectTextToBinary(&text, &binary);
    binary.SetPosition(0);
    TBkButton button(nullptr);
    binary.ReadComponent(&button);
    EXPECT_TRUE(button.HotTrack());
    TStringStream written, back;
    written.WriteComponent(&button);
    written.SetPosition(0);
    ObjectBinaryToText(&written, &back);
    EXPECT_NE(back.DataString().find("HotTrack = True"), String::npos) << back.DataString();
    EXPECT_EQ(back.DataString().find("FrameFlat"), String::npos);
}

}  // namespace
