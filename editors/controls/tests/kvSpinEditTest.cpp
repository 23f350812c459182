// Tests of the spin editor: steps by keys, wheel and held buttons against bounds in clamp and wrap
// mode, increments in the value type, the Ctrl requirement, and typed values.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "TextEditTestSupport.h"
#include "editors/controls/kvSpinEdit.h"
#include "editors/controls/kvTimeEdit.h"
#include "platform/rtl/DateTime.h"
#include "editors/kvEditButtonPainting.h"
#include "editors/kvEditPainting.h"
#include "editors/kvEditViewInfo.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/ui/Application.h"

namespace {

class kvSpinEditTest : public testing::Test {
public:
    void Raised(TObject*, const Exception& e) { FErrors.push_back(e.Message()); }
    // Knows the word "ten".
    void Named(TObject*, const String& text, Variant& value, String& errorText, bool& error) {
        error = text != "ten";
        if (!error) value = Variant(Integer(10));
    }

protected:
    void SetUp() override {
        FEdit = FForm.Add<TkvSpinEdit>(10);
        FOther = FForm.Add<TkvTextEdit>(50);
        Application->OnException = TExceptionEvent::Of<&kvSpinEditTest::Raised>(this);
    }
    void TearDown() override { Application->OnException = nullptr; }
    TkvSpinEditProperties* Props() { return FEdit->Properties(); }
    void Bounds(Double low, Double high) {
        Props()->WriteMinValue(low);
        Props()->WriteMaxValue(high);
    }
    Double Value() { return FEdit->Value().AsDouble(); }
    String Text() {
        String text;
        FEdit->GetInnerText(text);
        return text;
    }
    void Leave() { FForm.FocusNotingRefusal(FOther, FErrors); }
    POINT ButtonCentre(Integer index) {
        const TRect r = FEdit->EditViewInfo()->Buttons[size_t(index)]->Bounds;
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    void Mouse(UINT message, POINT p) { MouseOn(FEdit, message, p); }
    static void MouseOn(TkvCustomSpinEdit* edit, UINT message, POINT p) {
        SendMessageW(edit->Handle(), message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0, MAKELPARAM(p.x, p.y));
    }
    enum class TStepWay { Key, Wheel, Button };
    // One step the way the user takes it: the button's key, the wheel (up or down only) or a click on it.
    static void Step(TkvCustomSpinEdit* edit, TStepWay way, Integer button) {
        static const Word keys[] = {VK_DOWN, VK_UP, VK_NEXT, VK_PRIOR};
        if (way == TStepWay::Key) return KeyInto(edit, keys[button]);
        if (way == TStepWay::Wheel) {
            POINT screen{edit->Width() / 2, edit->Height() / 2};
            ClientToScreen(edit->Handle(), &screen);
            const short delta = button == kvSpinUp ? WHEEL_DELTA : -WHEEL_DELTA;
            SendMessageW(edit->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, delta), MAKELPARAM(screen.x, screen.y));
            return;
        }
        const TRect r = edit->EditViewInfo()->Buttons[size_t(button)]->Bounds;
        const POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        MouseOn(edit, WM_LBUTTONDOWN, centre);
        MouseOn(edit, WM_LBUTTONUP, centre);
    }

    TShownForm FForm;
    TkvSpinEdit* FEdit = nullptr;
    TkvTextEdit* FOther = nullptr;
    std::vector<String> FErrors;
};

TEST_F(kvSpinEditTest, SpinKeysStepInsideTheBoundsByClampingOrWrapping) {
    struct Case {
        Double Min, Max;
        bool Circular;
        Double Start;
        Word Key;
        Double Expected;
    } cases[] = {
        {0, 10, false, 10, VK_UP, 10},    // clamped at the top
        {0, 10, true, 10, VK_UP, 0},      // 0 - 1 + (11 - 10)
        {0, 10, true, 9, VK_PRIOR, 8},    // fast: 0 - 1 + (19 - 10)
        {0, 10, false, 3, VK_NEXT, 0},    // fast down clamped at the bottom
        {0, 10, true, 0, VK_DOWN, 10},    // 10 + 1 - (0 - -1)
        {0, 10, false, -1, VK_UP, 0},     // below the range: up goes to the minimum
        {0, 10, false, -1, VK_DOWN, -1},  // ... down does nothing while clamping
        {0, 10, true, -1, VK_DOWN, 10},   // ... and wraps to the maximum
        {0, 10, false, 12, VK_DOWN, 10},  // above the range: down goes to the maximum
        {0, 10, true, 12, VK_UP, 0},      // ... up wraps to the minimum
        {0, 0, false, 100, VK_UP, 101},   // equal bounds: no limits
        {0, 0, false, 100, VK_PRIOR, 110}, {-5, 5, false, 0.5, VK_DOWN, -0.5},
    };
    FForm.Focus(FEdit);
    for (const Case& c : cases) {
        Bounds(0, 0);
        Props()->WriteCircular(c.Circular);
        FEdit->SetValue(Variant(c.Start));
        Bounds(c.Min, c.Max);
        if (c.Start < c.Min || c.Start > c.Max) {  // a bounds change pulls the value in; put it back outside
            Bounds(0, 0);
            FEdit->SetValue(Variant(c.Start));
            Props()->WriteMinValue(c.Min);
            Props()->WriteMaxValue(c.Max);
        }
        KeyInto(FEdit, c.Key);
        EXPECT_DOUBLE_EQ(Value(), c.Expected)
            << c.Min << ".." << c.Max << " circular " << c.Circular << " from " << c.Start << " key " << c.Key;
    }
    EXPECT_TRUE(FErrors.empty());
}

// A wrapping step longer than the range goes round as often as needed and never leaves the bounds.
TEST_F(kvSpinEditTest, AWrappingStepLongerThanTheRangeStaysInsideTheBounds) {
    struct Case {
        Double Increment, LargeIncrement, Start;
        Word Key;
        Double Expected;
    } cases[] = {
        {1, 30, 9, VK_PRIOR, 6},  // 39: three times round the 11 places of 0..10
        {1, 30, 1, VK_NEXT, 4},   // -29
        {3, 10, 9, VK_UP, 0},     // 12 lands between 10 and the next round: held at the bound
        {1, 10, 9, VK_PRIOR, 8},  // one round: 0 - 1 + (19 - 10)
    };
    Props()->WriteCircular(true);
    FForm.Focus(FEdit);
    for (const Case& c : cases) {
        Bounds(0, 0);
        Props()->WriteIncrement(c.Increment);
        Props()->WriteLargeIncrement(c.LargeIncrement);
        FEdit->SetValue(Variant(c.Start));
        Bounds(0, 10);
        KeyInto(FEdit, c.Key);
        EXPECT_DOUBLE_EQ(Value(), c.Expected) << c.Start << " key " << c.Key << " by " << c.LargeIncrement;
    }
}

TEST_F(kvSpinEditTest, IntegerValuesRoundTheIncrementAndTypedNumbers) {
    Props()->WriteValueType(vtInt);
    Props()->WriteIncrement(0.6);
    FForm.Focus(FEdit);
    FEdit->SetValue(Variant(Double(1)));
    KeyInto(FEdit, VK_UP);
    EXPECT_EQ(FEdit->Value().AsInt64(), 2);
    EXPECT_EQ(VarType(FEdit->Value()), varInt64);
    EXPECT_EQ(Text(), "2");
    // The caret follows the new text.
    EXPECT_EQ(FEdit->InnerSelStart(), 1);

    FEdit->SelectAll();
    TypeInto(FEdit, "7.4");  // the separator is refused for integers
    EXPECT_EQ(Text(), "74");
    Leave();
    EXPECT_EQ(FEdit->Value().AsInt64(), 74);
}

TEST_F(kvSpinEditTest, CtrlIncrementLeavesPlainArrowsToTheCaret) {
    Props()->WriteUseCtrlIncrement(true);
    FForm.Focus(FEdit);
    FEdit->SetValue(Variant(Double(5)));
    KeyInto(FEdit, VK_UP);
    EXPECT_DOUBLE_EQ(Value(), 5);
    KeyInto(FEdit, VK_UP, Bit(ssCtrl));
    EXPECT_DOUBLE_EQ(Value(), 6);
    KeyInto(FEdit, VK_NEXT, Bit(ssCtrl));
    EXPECT_DOUBLE_EQ(Value(), -4);
}

TEST_F(kvSpinEditTest, TypedTextIsFilteredAndValidatedAgainstTheBounds) {
    Bounds(0, 100);
    FForm.Focus(FEdit);
    FEdit->SelectAll();
    const Char separator = FormatSettings().DecimalSeparator;
    TypeInto(FEdit, "x1,5");  // a letter is refused; either separator key types the locale's
    EXPECT_EQ(Text(), String("1") + separator + "5");
    EXPECT_TRUE(FEdit->TextTyped());
    EXPECT_DOUBLE_EQ(Value(), 1.5);
    KeyInto(FEdit, VK_UP);  // a spin starts from the typed number
    EXPECT_DOUBLE_EQ(Value(), 2.5);
    Leave();
    EXPECT_DOUBLE_EQ(FEdit->EditValue().AsDouble(), 2.5);
    EXPECT_TRUE(FErrors.empty());

    FForm.Focus(FEdit);
    FEdit->SelectAll();
    TypeInto(FEdit, "250");
    Leave();
    ASSERT_EQ(FErrors.size(), 1u);
    EXPECT_EQ(FErrors[0], "Value out of bounds");
}

// An entry that is refused (out of the bounds) or cannot be read as a number never takes the value's
// place: the value is the last accepted one, also after an earlier entry was refused.
TEST_F(kvSpinEditTest, ARefusedOrUnreadableEntryKeepsTheLastAcceptedValue) {
    const Char separator = FormatSettings().DecimalSeparator;
    const String unreadable = String("5") + separator + "5" + separator + "5";
    struct Case {
        TkvSpinEditValueType Type;
        std::vector<String> Entries;  // each typed over the whole text, then the editor is left
        Double Value;
        size_t Refusals;
    } cases[] = {
        {vtFloat, {"12345", unreadable}, 5, 1},
        {vtFloat, {unreadable}, 5, 0},
        {vtFloat, {"1e"}, 5, 0},
        {vtFloat, {"-"}, 5, 0},
        {vtFloat, {"12345", "-"}, 5, 1},
        {vtFloat, {"12345", "7"}, 7, 1},
        {vtInt, {"12345", "-"}, 5, 1},
        {vtInt, {"12345", "12345"}, 5, 2},
        // The last accepted value was typed, not set by the program.
        {vtFloat, {"5", "12345", unreadable}, 5, 1},
        {vtFloat, {"5", unreadable}, 5, 0},
        {vtInt, {"5", "-"}, 5, 0},
    };
    Bounds(0, 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.Type << " first " << c.Entries[0] << " last " << c.Entries.back());
        FErrors.clear();
        Props()->WriteValueType(c.Type);
        FEdit->SetValue(Variant(Double(c.Entries[0] == "5" ? 1 : 5)));
        for (const String& entry : c.Entries) {
            FForm.Focus(FEdit);
            FEdit->SelectAll();
            TypeInto(FEdit, entry);
            Leave();
        }
        if (FEdit->Focused()) KeyInto(FEdit, VK_ESCAPE);  // the refused entry taken back
        Leave();
        EXPECT_EQ(FErrors.size(), c.Refusals);
        EXPECT_DOUBLE_EQ(FEdit->EditValue().AsDouble(), c.Value);
        EXPECT_DOUBLE_EQ(Value(), c.Value);
        EXPECT_EQ(Text(), String(c.Value == 5 ? "5" : "7"));
    }
}

TEST_F(kvSpinEditTest, CharactersAllowedByValueTypeEditabilityAndHandler) {
    const Char separator = FormatSettings().DecimalSeparator;
    struct Case {
        TkvSpinEditValueType Type;
        bool CanEdit, Handler;
        Char Ch;
        bool Valid;
    } cases[] = {
        {vtFloat, true, false, '7', true},       {vtFloat, true, false, 'e', true},
        {vtFloat, true, false, separator, true}, {vtInt, true, false, separator, false},
        {vtFloat, true, false, 'x', false},      {vtFloat, true, true, 'x', true},
        {vtFloat, false, false, '7', false},     {vtFloat, false, true, 'x', false},
        {vtFloat, false, false, '\b', false},
    };
    for (const Case& c : cases) {
        Props()->WriteValueType(c.Type);
        Props()->WriteCanEdit(c.CanEdit);
        Props()->OnGetValue = c.Handler ? TkvSpinEditGetValueEvent::Of<&kvSpinEditTest::Named>(this) : nullptr;
        EXPECT_EQ(Props()->IsValidSpinChar(c.Ch), c.Valid)
            << "type " << c.Type << " can edit " << c.CanEdit << " handler " << c.Handler << " '" << c.Ch << "'";
    }
}

TEST_F(kvSpinEditTest, AHandlerConvertsTextThatIsNoNumber) {
    Props()->OnGetValue = TkvSpinEditGetValueEvent::Of<&kvSpinEditTest::Named>(this);
    FForm.Focus(FEdit);
    FEdit->SetValue(Variant(Double(3)));
    FEdit->SelectAll();
    TypeInto(FEdit, "ten");
    EXPECT_DOUBLE_EQ(Value(), 10);
    FEdit->SelectAll();
    TypeInto(FEdit, "what");  // refused by the handler: the last accepted value
    EXPECT_DOUBLE_EQ(Value(), 3);
}

// The rectangles of down, up, fast down and fast up, from the button area R, the vertical buttons' width N
// (the system's), the width W of buttons side by side (4 arrow heights less 3) and the fast width F (3W/2
// rounded up). In the hot-flat look the button beside the text reaches one pixel further.
struct TSpinMetrics {
    Integer N, W, F;
    TRect R;
    Integer Split(Integer delimiter, bool hotFlat) const {
        Integer split = R.top + (RectHeight(R) - delimiter) / 2;
        if (hotFlat && split - R.top < R.bottom - split) ++split;
        return split;
    }
    TRect Right(Integer fromRight, Integer width) const {
        return {R.right - fromRight - width, R.top, R.right - fromRight, R.bottom};
    }
    TRect Left(Integer fromLeft, Integer width) const {
        return {R.left + fromLeft, R.top, R.left + fromLeft + width, R.bottom};
    }
};

TRect Grown(TRect r, Integer left, Integer right) { return {r.left - left, r.top, r.right + right, r.bottom}; }
TRect Upper(TRect r, Integer bottom) { return {r.left, r.top, r.right, bottom}; }
TRect Lower(TRect r, Integer top) { return {r.left, top, r.right, r.bottom}; }

TEST_F(kvSpinEditTest, ButtonsArePlacedByPositionFastButtonsAndStyle) {
    using TLayout = std::vector<TRect> (*)(const TSpinMetrics&);
    struct TCase {
        TkvSpinEditButtonsPosition Position;
        bool Fast;
        TkvEditButtonStyle Style;
        TLayout Expected;  // down, up, fast down, fast up
    };
    const TCase cases[] = {
        {sbpVert, false, bts3D,
         [](const TSpinMetrics& m) -> std::vector<TRect> {
             const Integer s = m.Split(0, false);
             return {Lower(m.Right(0, m.N), s), Upper(m.Right(0, m.N), s)};
         }},
        {sbpVert, false, btsHotFlat,
         [](const TSpinMetrics& m) -> std::vector<TRect> {
             const Integer s = m.Split(0, true);
             return {Lower(m.Right(0, m.N), s), Upper(m.Right(0, m.N), s)};
         }},
        {sbpVert, true, btsHotFlat,
         [](const TSpinMetrics& m) -> std::vector<TRect> {
             const Integer s = m.Split(0, true);
             return {Lower(m.Right(m.F, m.N), s), Upper(m.Right(m.F, m.N), s), Grown(m.Right(m.F + m.N, m.F), 1, 0),
                     m.Right(0, m.F)};
         }},
        {sbpHorzRight, false, bts3D,
         [](const TSpinMetrics& m) -> std::vector<TRect> {
             return {m.Right(m.W, m.W), m.Right(0, m.W)};
         }},
        {sbpHorzRight, false, btsHotFlat,
         [](const TSpinMetrics& m) -> std::vector<TRect> {
             return {Grown(m.Right(m.W, m.W), 1, 0), m.Right(0, m.W)};
         }},
        // From the right: fast up, up, down, fast down.
        {sbpHorzRight, true, bts3D,
         [](const TSpinMetrics& m) -> std::vector<TRect> {
             return {m.Right(m.F + m.W, m.W), m.Right(m.F, m.W), m.Right(m.F + 2 * m.W, m.F), m.Right(0, m.F)};
         }},
        {sbpHorzRight, true, btsHotFlat,
         [](const TSpinMetrics& m) -> std::vector<TRect> {
             return {m.Right(m.F + m.W, m.W), m.Right(m.F, m.W), Grown(m.Right(m.F + 2 * m.W, m.F), 1, 0),
                     m.Right(0, m.F)};
         }},
        {sbpHorzLeftRight, false, bts3D,
         [](const TSpinMetrics& m) -> std::vector<TRect> {
             return {m.Left(0, m.W), m.Right(0, m.W)};
         }},
        {sbpHorzLeftRight, false, btsHotFlat,
         [](const TSpinMetrics& m) -> std::vector<TRect> {
             return {Grown(m.Left(0, m.W), 0, 1), Grown(m.Right(0, m.W), 1, 0)};
         }},
        {sbpHorzLeftRight, true, bts3D,
         [](const TSpinMetrics& m) -> std::vector<TRect> {
             return {m.Left(m.F, m.W), m.Right(m.F, m.W), m.Left(0, m.F), m.Right(0, m.F)};
         }},
        {sbpHorzLeftRight, true, btsHotFlat,
         [](const TSpinMetrics& m) -> std::vector<TRect> {
             return {Grown(m.Left(m.F, m.W), 0, 1), Grown(m.Right(m.F, m.W), 1, 0), m.Left(0, m.F), m.Right(0, m.F)};
         }},
        {sbpVert, true, bts3D,
         [](const TSpinMetrics& m) -> std::vector<TRect> {
             const Integer s = m.Split(0, false);
             return {Lower(m.Right(m.F, m.N), s), Upper(m.Right(m.F, m.N), s), m.Right(m.F + m.N, m.F),
                     m.Right(0, m.F)};
         }},
        // The ultra-flat and Office 2003 looks share lines without moving a button.
        {sbpHorzRight, true, btsUltraFlat,
         [](const TSpinMetrics& m) -> std::vector<TRect> {
             return {m.Right(m.F + m.W, m.W), m.Right(m.F, m.W), m.Right(m.F + 2 * m.W, m.F), m.Right(0, m.F)};
         }},
        {sbpVert, false, btsOffice11,
         [](const TSpinMetrics& m) -> std::vector<TRect> {
             const Integer s = m.Split(0, false);
             return {Lower(m.Right(0, m.N), s), Upper(m.Right(0, m.N), s)};
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Position) + (c.Fast ? " fast " : " ") + std::to_string(c.Style));
        FEdit->Style()->WriteButtonStyle(c.Style);
        Props()->SpinButtons()->WritePosition(c.Position);
        Props()->SpinButtons()->WriteShowFastButtons(c.Fast);
        Application->ProcessMessages();
        const auto& buttons = FEdit->EditViewInfo()->Buttons;
        ASSERT_EQ(buttons.size(), c.Fast ? 4u : 2u);
        TSpinMetrics m{GetSystemMetrics(SM_CYHSCROLL), 0, 0, {}};
        m.R = buttons[kvSpinUp]->Bounds;
        for (const auto& button : buttons) {
            m.R.left = std::min(m.R.left, button->Bounds.left);
            m.R.right = std::max(m.R.right, button->Bounds.right);
            m.R.top = std::min(m.R.top, button->Bounds.top);
            m.R.bottom = std::max(m.R.bottom, button->Bounds.bottom);
        }
        if (c.Position != sbpHorzLeftRight) m.R.left = 0;
        const Integer arrow = CalcArrowSize({m.N + 2, RectHeight(m.R) / 2 + 2}, arUp).cy;
        m.W = 4 * arrow - 3;
        m.F = (3 * m.W + 1) / 2;
        const std::vector<TRect> expected = c.Expected(m);
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(buttons[i]->Bounds, expected[i]) << "button " << i;
            EXPECT_EQ(buttons[i]->VisibleBounds, buttons[i]->Bounds) << "button " << i;
            EXPECT_EQ(buttons[i]->NativePart, 0);
        }
    }
}

// With the spin theme the buttons side by side are half the text area high and a one-pixel delimiter in
// the editor's background separates up from down; each button takes its theme part.
TEST_F(kvSpinEditTest, ThemedButtonsTakeTheSpinPartsAndADelimiter) {
    TFakeThemes themes({L"Edit", L"Button", L"Spin"});
    FEdit->Style()->LookAndFeel()->SetNativeStyle(true);
    Props()->SpinButtons()->WritePosition(sbpHorzRight);
    Props()->SpinButtons()->WriteShowFastButtons(true);
    Application->ProcessMessages();
    auto* info = static_cast<TkvSpinEditViewInfo*>(FEdit->EditViewInfo());
    const auto& b = info->Buttons;
    ASSERT_EQ(b.size(), 4u);
    const Integer w = RectWidth(b[kvSpinUp]->Bounds);
    EXPECT_EQ(RectWidth(b[kvSpinDown]->Bounds), w);
    EXPECT_EQ(RectWidth(b[kvSpinFastUp]->Bounds), (3 * w + 1) / 2);
    EXPECT_EQ(b[kvSpinDown]->Bounds.right + 1, b[kvSpinUp]->Bounds.left);
    EXPECT_EQ(b[kvSpinFastDown]->Bounds.right, b[kvSpinDown]->Bounds.left);
    ASSERT_TRUE(info->HasDelimiter);
    EXPECT_EQ(info->DelimiterFrom, (TPoint{b[kvSpinDown]->Bounds.right, b[kvSpinDown]->Bounds.top}));
    EXPECT_EQ(info->DelimiterTo, (TPoint{b[kvSpinDown]->Bounds.right, b[kvSpinDown]->Bounds.bottom - 1}));
    const Integer horzParts[] = {4, 3, 4, 3};
    for (Integer i = 0; i < 4; ++i)
        EXPECT_EQ(b[size_t(i)]->NativePart, horzParts[i]) << i;

    Props()->SpinButtons()->WriteShowFastButtons(false);
    Props()->SpinButtons()->WritePosition(sbpVert);
    Application->ProcessMessages();
    EXPECT_EQ(b[kvSpinUp]->NativePart, 1);
    EXPECT_EQ(b[kvSpinDown]->NativePart, 2);
    EXPECT_EQ(b[kvSpinUp]->Bounds.bottom + 1, b[kvSpinDown]->Bounds.top);
    EXPECT_EQ(info->DelimiterFrom, (TPoint{b[kvSpinUp]->Bounds.left, b[kvSpinUp]->Bounds.bottom}));
    EXPECT_EQ(info->DelimiterTo, (TPoint{b[kvSpinUp]->Bounds.right - 1, b[kvSpinUp]->Bounds.bottom}));
    FEdit->Style()->LookAndFeel()->SetNativeStyle(false);
}

// Neighbouring buttons share a frame line: in the hot-flat look the down button below the up button has no
// top line of its own, and its face reaches one pixel higher.
TEST_F(kvSpinEditTest, HotFlatAndUltraFlatButtonsShareTheirFrameLines) {
    FEdit->Style()->WriteButtonStyle(btsHotFlat);
    Application->ProcessMessages();
    auto* info = static_cast<TkvSpinEditViewInfo*>(FEdit->EditViewInfo());
    EXPECT_EQ(info->HotFlatFrameKind(kvSpinUp), 6);
    EXPECT_EQ(info->HotFlatFrameKind(kvSpinDown), 7);
    TTestBitmap image(FEdit->Width(), FEdit->Height());
    for (Integer i : {kvSpinDown, kvSpinUp})
        info->PaintButton(image.Canvas(), i);
    const TRect up = info->Buttons[kvSpinUp]->Bounds, down = info->Buttons[kvSpinDown]->Bounds;
    const Integer x = (down.left + down.right) / 2;
    EXPECT_EQ(image.Pixel(x, up.top), ColorToRGB(clBtnShadow));  // up: full frame
    EXPECT_EQ(image.Pixel(x, up.bottom - 1), ColorToRGB(clBtnShadow));
    EXPECT_EQ(image.Pixel(down.left + 1, down.top), ColorToRGB(clBtnFace));  // down: no top line
    EXPECT_EQ(image.Pixel(down.left, down.top), ColorToRGB(clBtnShadow));    // but its sides
    EXPECT_EQ(image.Pixel(x, down.bottom - 1), ColorToRGB(clBtnShadow));

    // Ultra-flat, side by side, up hot: its left side (shared with down) shows the edge colour, the
    // others merge with the face.
    FEdit->Style()->WriteButtonStyle(btsUltraFlat);
    Props()->SpinButtons()->WritePosition(sbpHorzRight);
    Application->ProcessMessages();
    EXPECT_EQ(info->UltraFlatFrameKind(kvSpinUp), 2);
    TkvEditButtonViewInfo* hot = info->Buttons[kvSpinUp].get();
    hot->State = kvbsHotState;
    image.Clear();
    info->PaintButton(image.Canvas(), kvSpinUp);
    const TRect r = hot->Bounds;
    const Integer y = (r.top + r.bottom) / 2;
    EXPECT_EQ(image.Pixel(r.left, y), ColorToRGB(GetHotBorderColor(false)));
    EXPECT_EQ(image.Pixel(r.right - 1, y), ColorToRGB(GetFlatButtonHighlightColor(false, false)));
    EXPECT_EQ(image.Pixel(r.left + 2, r.top), ColorToRGB(GetFlatButtonHighlightColor(false, false)));
}

TEST_F(kvSpinEditTest, FastButtonsComeAndGoWithTheSetting) {
    EXPECT_EQ(Props()->Buttons()->Count(), 2);
    Props()->SpinButtons()->WriteShowFastButtons(true);
    EXPECT_EQ(Props()->Buttons()->Count(), 4);
    Props()->SpinButtons()->WriteShowFastButtons(false);
    EXPECT_EQ(Props()->Buttons()->Count(), 2);
}

TEST_F(kvSpinEditTest, WheelAndHeldButtonSpin) {
    Bounds(0, 1000);
    FForm.Focus(FEdit);
    FEdit->SetValue(Variant(Double(10)));
    POINT screen{FEdit->Width() / 2, FEdit->Height() / 2};
    ClientToScreen(FEdit->Handle(), &screen);
    SendMessageW(FEdit->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(screen.x, screen.y));
    EXPECT_DOUBLE_EQ(Value(), 11);
    SendMessageW(FEdit->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), MAKELPARAM(screen.x, screen.y));
    SendMessageW(FEdit->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), MAKELPARAM(screen.x, screen.y));
    EXPECT_DOUBLE_EQ(Value(), 9);

    // Pressing a button spins once at once and keeps repeating while it is held.
    const POINT up = ButtonCentre(kvSpinUp);
    POINT upOnScreen = up;
    ClientToScreen(FEdit->Handle(), &upOnScreen);
    SetCursorPos(upOnScreen.x, upOnScreen.y);  // the system's own mouse moves must stay on the button
    Mouse(WM_LBUTTONDOWN, up);
    EXPECT_DOUBLE_EQ(Value(), 10);
    EXPECT_TRUE(FEdit->IsSpinning());
    const ULONGLONG deadline = GetTickCount64() + 30000;  // a guard against a hang only
    while (Value() < 12 && GetTickCount64() < deadline) {
        Application->ProcessMessages();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    EXPECT_GE(Value(), 12);
    Mouse(WM_LBUTTONUP, up);
    EXPECT_EQ(FEdit->EditViewInfo()->PressedButton, -1);
    EXPECT_FALSE(FEdit->IsSpinning());
    const Double released = Value();
    Application->ProcessMessages();  // a repeat already waiting must not spin any more
    EXPECT_DOUBLE_EQ(Value(), released);
}

// Without bounds a step stops at the end of the value type, however it is taken (keys, Page keys, wheel,
// buttons, fast buttons, a large increment): nothing wraps, no digit of an Int64 is lost, and the text
// shown reads back as the value held when the editor is left. The time editor's day ends are its own.
TEST_F(kvSpinEditTest, AStepStopsAtTheEndOfTheValueType) {
    enum TWay { wKey, wWheel, wButton };
    struct Case {
        TkvSpinEditValueType Type;
        Variant Start;
        Double Increment;  // the large increment is ten times as much
        TWay Way;
        Integer Button;  // kvSpinUp, kvSpinDown, kvSpinFastUp, kvSpinFastDown
        const char* Expected;
    };
    const Int64 high = std::numeric_limits<Int64>::max(), low = std::numeric_limits<Int64>::min();
    const Case cases[] = {
        {vtInt, Variant(high), 1, wKey, kvSpinUp, "9223372036854775807"},
        {vtInt, Variant(high - 1), 1, wKey, kvSpinUp, "9223372036854775807"},
        {vtInt, Variant(high - 3), 1, wKey, kvSpinFastUp, "9223372036854775807"},
        {vtInt, Variant(low), 1, wKey, kvSpinDown, "-9223372036854775808"},
        {vtInt, Variant(low + 3), 1, wKey, kvSpinFastDown, "-9223372036854775808"},
        {vtInt, Variant(high - 5), 1e19, wWheel, kvSpinUp, "9223372036854775807"},
        {vtInt, Variant(low), 1e19, wWheel, kvSpinDown, "-9223372036854775808"},
        {vtInt, Variant(Integer(0)), 1e300, wButton, kvSpinUp, "9223372036854775807"},
        {vtInt, Variant(Integer(0)), 1e300, wButton, kvSpinDown, "-9223372036854775808"},
        {vtInt, Variant(high), 1, wButton, kvSpinFastUp, "9223372036854775807"},
        {vtInt, Variant(high), 1, wKey, kvSpinDown, "9223372036854775806"},
        {vtFloat, Variant(Double(1.7e308)), 1e300, wKey, kvSpinUp, "1.7E308"},
        {vtFloat, Variant(Double(1.6e308)), 1e307, wKey, kvSpinFastUp, "1.7E308"},
        {vtFloat, Variant(Double(-1.7e308)), 1e300, wKey, kvSpinDown, "-1.7E308"},
        {vtFloat, Variant(Double(-1.6e308)), 1e307, wKey, kvSpinFastDown, "-1.7E308"},
        {vtFloat, Variant(Double(1.7e308)), 1e300, wWheel, kvSpinUp, "1.7E308"},
        {vtFloat, Variant(Double(-1.7e308)), 1e300, wWheel, kvSpinDown, "-1.7E308"},
        {vtFloat, Variant(Double(1e308)), 1e308, wButton, kvSpinUp, "1.7E308"},
        {vtFloat, Variant(Double(-1e308)), 1e307, wButton, kvSpinFastDown, "-1.7E308"},
    };
    Props()->SpinButtons()->WriteShowFastButtons(true);
    FForm.Focus(FEdit);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(VarToStr(c.Start)) + " button " + std::to_string(c.Button) + " way " +
                     std::to_string(c.Way));
        Props()->WriteValueType(c.Type);
        Props()->WriteIncrement(c.Increment);
        Props()->WriteLargeIncrement(c.Increment * 10);
        FEdit->SetValue(c.Start);
        Step(FEdit, c.Way == wKey ? TStepWay::Key : c.Way == wWheel ? TStepWay::Wheel : TStepWay::Button, c.Button);
        EXPECT_EQ(VarToStr(FEdit->Value()), c.Expected);
        EXPECT_EQ(Text(), c.Expected);
        Leave();
        EXPECT_EQ(VarToStr(FEdit->Value()), c.Expected) << "after the editor was left";
        EXPECT_EQ(Text(), c.Expected) << "after the editor was left";
        FForm.Focus(FEdit);
    }
    EXPECT_TRUE(FErrors.empty()) << FErrors.front();

    // The time editor's ends are the day's.
    auto* time = FForm.Add<TkvTimeEdit>(90);
    FForm.Focus(time);
    const struct {
        TDateTime Start;
        Integer Button;
        const char* Expected;
    } timeCases[] = {{EncodeTime(23, 59, 59, 0), kvSpinUp, "23:59:59"}, {0, kvSpinDown, "00:00:00"}};
    for (const auto& c : timeCases) {
        time->SetTime(c.Start);
        time->SetInnerSelStart(7);  // the seconds
        Step(time, TStepWay::Key, c.Button);
        String shown;
        time->GetDisplayText(shown);
        EXPECT_EQ(shown, c.Expected);
        EXPECT_NEAR(time->Time(), c.Start, 1e-9);
    }
}

}  // namespace
