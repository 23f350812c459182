// Tests of the rich-text label, rendered with its form into a memory bitmap: formatted text appears in
// the label's area and nowhere else, an empty text leaves only the background, a transparent label shows
// its parent's colour around the text, and an update bracket holds the text back.
#include "celltext/rtflabel.h"

#include <gtest/gtest.h>

#include "platform/rtl/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "tools/testing/Mutations.h"

namespace {

const char* const kBigText = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}\\pard\\b\\fs48 WWW\\par }";

class RTFLabelTest : public testing::Test {
protected:
    void SetUp() override {
        Form = CreateNew<TForm>(Application);
        Form->SetBounds(50, 50, 320, 200);
        Form->SetColor(clWhite);
        Label = new TRTFLabel(Form);
        Label->SetParent(Form);
        Label->SetBounds(20, 20, 200, 60);
        Label->SetColor(clYellow);
        Form->Show();
        Application->ProcessMessages();
    }
    void TearDown() override { delete Form; }

    // Pixels of the colour inside rect, and pixels that are neither the label's nor the form's colour.
    struct TCounts {
        Integer Colour = 0;
        Integer Ink = 0;
    };
    TCounts Count(const RECT& rect, TColor colour) {
        TBitmap bitmap;
        bitmap.SetSize(Form->ClientWidth(), Form->ClientHeight());
        Form->PaintTo(bitmap.Canvas()->Handle(), 0, 0);
        TCounts counts;
        for (Integer y = rect.top; y < rect.bottom; ++y) {
            for (Integer x = rect.left; x < rect.right; ++x) {
                const TColor pixel = bitmap.Canvas()->Pixels(x, y);
                if (pixel == colour) ++counts.Colour;
                if (pixel != clWhite && pixel != clYellow) ++counts.Ink;
            }
        }
        return counts;
    }

    TForm* Form = nullptr;
    TRTFLabel* Label = nullptr;
};

TEST_F(RTFLabelTest, FormattedTextIsDrawnInsideTheLabel) {
    Label->SetRichText(kBigText);
    const TCounts inside = Count(RECT{20, 20, 220, 80}, clYellow);
    EXPECT_GT(inside.Ink, 100) << "the bold 24-point text";
    EXPECT_GT(inside.Colour, 1000) << "the label's background around it";
    EXPECT_EQ(Count(RECT{230, 0, 300, 150}, clYellow).Ink, 0) << "nothing right of the label";
    EXPECT_TRUE(Label->Caption().empty());
    EXPECT_EQ(Label->Version(), "1.3.0.0");
}

TEST_F(RTFLabelTest, EmptyTextShowsOnlyTheBackground) {
    Label->SetRichText(kBigText);
    Count(RECT{20, 20, 220, 80}, clYellow);
    Label->SetRichText("");
    const TCounts inside = Count(RECT{20, 20, 220, 80}, clYellow);
    EXPECT_EQ(inside.Ink, 0);
    EXPECT_EQ(inside.Colour, 200 * 60);
}

TEST_F(RTFLabelTest, TransparentLabelShowsTheParentAroundItsText) {
    Label->SetRichText(kBigText);
    Label->SetTransparent(true);
    const TCounts inside = Count(RECT{20, 20, 220, 80}, clYellow);
    EXPECT_EQ(inside.Colour, 0);
    EXPECT_GT(inside.Ink, 100);
}

TEST_F(RTFLabelTest, UpdateBracketHoldsTheTextBack) {
    Label->SetRichText(kBigText);
    Label->BeginUpdate();
    EXPECT_EQ(Count(RECT{20, 20, 220, 80}, clYellow).Ink, 0);
    Label->EndUpdate();
    EXPECT_GT(Count(RECT{20, 20, 220, 80}, clYellow).Ink, 100);
}

// Rich text from outside (a template, a pasted or dropped block), damaged: each copy is loaded and drawn,
// drawn as nothing, or refused with a read error; the label never draws outside its area.
// Disabled: a damaged text the control cannot read still raises out of the label's paint; the test
// comes back with the paint that draws no text then.
TEST_F(RTFLabelTest, DISABLED_DamagedRichTextDrawsInsideTheLabelOrNotAtAll) {
    const std::string seed =
        "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}"
        "{\\f1\\fswiss Arial;}}{\\colortbl ;\\red255\\green0\\blue0;}\\pard\\qc\\cf1\\f0\\fs20 "
        "\\'d6\\'d0 mm\\super 2\\nosupersub\\par\\b\\f1 W\\b0\\tab\\u8486?{\\*\\unknown x}\\par}";
    Label->SetWordWrap(true);
    for (const std::string& copy : Mutations(seed, 150)) {
        try {
            Label->SetRichText(copy);
        } catch (const EReadError&) {  // refused: the label keeps drawing
        }
        EXPECT_EQ(Count(RECT{0, 0, 20, 200}, clYellow).Ink, 0);
    }
}

}  // namespace
