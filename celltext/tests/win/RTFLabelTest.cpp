// Tests of the rich-text label, rendered with its form into a memory bitmap: formatted text appears in
// the label's area and nowhere else, an empty text or one the control cannot read leaves only the
// background, a transparent label shows its parent's colour around the text, and an update bracket holds
// the text back.
#include "celltext/rtflabel.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>

#include "platform/rtl/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/RichEdit.h"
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
    // The form's client area as it paints.
    std::unique_ptr<TBitmap> PaintForm() {
        auto bitmap = std::make_unique<TBitmap>();
        bitmap->SetSize(Form->ClientWidth(), Form->ClientHeight());
        Form->PaintTo(bitmap->Canvas()->Handle(), 0, 0);
        return bitmap;
    }
    static TCounts CountIn(TBitmap& bitmap, const RECT& rect, TColor colour) {
        // Off the bitmap a pixel reads as an invalid colour, which would count as ink.
        EXPECT_TRUE(rect.left >= 0 && rect.top >= 0 && rect.right <= bitmap.Width() && rect.bottom <= bitmap.Height())
            << "a rectangle off the form's client area";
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
    TCounts Count(const RECT& rect, TColor colour) { return CountIn(*PaintForm(), rect, colour); }
    // Ink anywhere on the form outside the label: the bands left and right of it, above and below it.
    Integer InkAroundTheLabel() {
        const auto bitmap = PaintForm();
        const RECT label = Label->BoundsRect();
        const Integer width = bitmap->Width();
        const Integer height = bitmap->Height();
        Integer ink = 0;
        for (const RECT& band : {RECT{0, 0, label.left, height}, RECT{label.right, 0, width, height},
                                 RECT{label.left, 0, label.right, label.top},
                                 RECT{label.left, label.bottom, label.right, height}})
            ink += CountIn(*bitmap, band, clWhite).Ink;
        return ink;
    }

    TForm* Form = nullptr;
    TRTFLabel* Label = nullptr;
};

// Windows made on this thread while a call runs.
Integer WindowsMadeDuring(const std::function<void()>& call) {
    static Integer made = 0;
    made = 0;
    HHOOK hook = SetWindowsHookExW(
        WH_CBT,
        [](int code, WPARAM wParam, LPARAM lParam) -> LRESULT {
            if (code == HCBT_CREATEWND) ++made;
            return CallNextHookEx(nullptr, code, wParam, lParam);
        },
        nullptr, GetCurrentThreadId());
    call();
    UnhookWindowsHookEx(hook);
    return made;
}

// First of the tests, so that in a fresh process no label has found out for itself before the thread asks.
TEST_F(RTFLabelTest, HowTheRichEditDrawsIsLearntOnAnotherThread) {
    bool services = false;
    std::thread([&] { services = LoadLibraryW(L"riched20.dll") && LearnRichEditDrawing(); }).join();
    Label->SetRichText(kBigText);
    Integer ink = 0;
    const auto paint = [&] { ink = Count(RECT{20, 20, 220, 80}, clYellow).Ink; };
    const Integer madeFirst = WindowsMadeDuring(paint);
    EXPECT_GT(ink, 100) << "the text, drawn the way learnt";
    const Integer madeAgain = WindowsMadeDuring(paint);
    EXPECT_EQ(services, madeAgain == 0) << "what the label found for itself at its first paint";
    EXPECT_EQ(madeFirst, madeAgain) << "known before the first paint, which made no window to find out";
}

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

TEST_F(RTFLabelTest, TextTheControlRefusesShowsOnlyTheBackground) {
    Label->SetRichText(kBigText);
    EXPECT_GT(Count(RECT{20, 20, 220, 80}, clYellow).Ink, 100);
    Label->SetRichText("{\\rtf1\\ansi\\ans");  // cut short: the rich edit refuses it
    TCounts inside;
    EXPECT_NO_THROW(inside = Count(RECT{20, 20, 220, 80}, clYellow));
    EXPECT_EQ(inside.Ink, 0) << "neither the refused text nor the one before it";
    EXPECT_EQ(inside.Colour, 200 * 60);
}

// Text nested deeper than the rich-edit library reads (it crashes on a 33rd level of groups) never reaches it: a
// document the simple documents' reader takes is drawn where the labels draw through the services (as under
// Wine, where the program learns it at its start), one only the library could read shows the background.
TEST_F(RTFLabelTest, TextNestedDeeperThanTheLibraryReadsNeverReachesIt) {
    const bool services = LoadLibraryW(L"riched20.dll") && LearnRichEditDrawing();
    const auto nested = [](const char* body) {
        const std::string open(kRichTextDepthLimit, '{'), close(kRichTextDepthLimit, '}');
        return "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil Arial;}}\\fs48 " + open + body + close + "\\par}";
    };
    const struct {
        std::string Rtf;
        bool Drawn;
    } cases[] = {{nested("WWW"), services}, {nested("W\\tab W"), false}};
    for (const auto& c : cases) {
        Label->SetRichText(c.Rtf);
        TCounts inside;
        EXPECT_NO_THROW(inside = Count(RECT{20, 20, 220, 80}, clYellow)) << c.Rtf;
        EXPECT_EQ(inside.Ink > 100, c.Drawn) << c.Rtf;
        EXPECT_EQ(InkAroundTheLabel(), 0) << c.Rtf;
    }
}

// Rich text from outside (a template, a pasted or dropped block), damaged: each copy is loaded and drawn,
// drawn as nothing, or refused with a read error; the label never draws outside its area.
TEST_F(RTFLabelTest, DamagedRichTextDrawsInsideTheLabelOrNotAtAll) {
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
        EXPECT_EQ(InkAroundTheLabel(), 0);
    }
}

}  // namespace
