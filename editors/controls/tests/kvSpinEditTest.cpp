// Tests of the spin editor: steps by keys, wheel and held buttons against bounds in clamp and wrap
// mode, increments in the value type, the Ctrl requirement, and typed values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TextEditTestSupport.h"
#include "editors/controls/kvSpinEdit.h"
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
    void Leave() {
        try {
            FForm.Focus(FOther);
        } catch (const Exception& e) {
            FErrors.push_back(e.Message());
        }
        Application->ProcessMessages();
    }
    POINT ButtonCentre(Integer index) {
        const TRect r = FEdit->EditViewInfo()->Buttons[size_t(index)]->Bounds;
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    void Mouse(UINT message, POINT p) {
        SendMessageW(FEdit->Handle(), message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0, MAKELPARAM(p.x, p.y));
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
        {0, 10, false, 10, VK_UP, 10},     // clamped at the top
        {0, 10, true, 10, VK_UP, 0},       // 0 - 1 + (11 - 10)
        {0, 10, true, 9, VK_PRIOR, 8},     // fast: 0 - 1 + (19 - 10)
        {0, 10, false, 3, VK_NEXT, 0},     // fast down clamped at the bottom
        {0, 10, true, 0, VK_DOWN, 10},     // 10 + 1 - (0 - -1)
        {0, 10, false, -1, VK_UP, 0},      // below the range: up goes to the minimum
        {0, 10, false, -1, VK_DOWN, -1},   // ... down does nothing while clamping
        {0, 10, true, -1, VK_DOWN, 10},    // ... and wraps to the maximum
        {0, 10, false, 12, VK_DOWN, 10},   // above the range: down goes to the maximum
        {0, 10, true, 12, VK_UP, 0},       // ... up wraps to the minimum
        {0, 0, false, 100, VK_UP, 101},    // equal bounds: no limits
        {0, 0, false, 100, VK_PRIOR, 110},
        {-5, 5, false, 0.5, VK_DOWN, -0.5},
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

TEST_F(kvSpinEditTest, CharactersAllowedByValueTypeEditabilityAndHandler) {
    const Char separator = FormatSettings().DecimalSeparator;
    struct Case {
        TkvSpinEditValueType Type;
        bool CanEdit, Handler;
        Char Ch;
        bool Valid;
    } cases[] = {
        {vtFloat, true, false, '7', true},   {vtFloat, true, false, 'e', true},
        {vtFloat, true, false, separator, true}, {vtInt, true, false, separator, false},
        {vtFloat, true, false, 'x', false},  {vtFloat, true, true, 'x', true},
        {vtFloat, false, false, '7', false}, {vtFloat, false, true, 'x', false},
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

TEST_F(kvSpinEditTest, ButtonsArePlacedByPosition) {
    struct Case {
        TkvSpinEditButtonsPosition Position;
        bool UpAboveDown, DownOnTheLeft;
    } cases[] = {{sbpVert, true, false}, {sbpHorzRight, false, false}, {sbpHorzLeftRight, false, true}};
    for (const Case& c : cases) {
        Props()->SpinButtons()->WritePosition(c.Position);
        Application->ProcessMessages();
        const TRect down = FEdit->EditViewInfo()->Buttons[kvSpinDown]->Bounds;
        const TRect up = FEdit->EditViewInfo()->Buttons[kvSpinUp]->Bounds;
        EXPECT_FALSE(IsRectEmpty(&down)) << c.Position;
        EXPECT_FALSE(IsRectEmpty(&up)) << c.Position;
        RECT overlap;
        EXPECT_FALSE(IntersectRect(&overlap, &down, &up)) << c.Position;
        EXPECT_EQ(up.bottom <= down.top, c.UpAboveDown) << c.Position;
        if (!c.UpAboveDown) EXPECT_LT(down.right, up.left + 1) << c.Position;
        EXPECT_EQ(down.left < FEdit->Width() / 2, c.DownOnTheLeft) << c.Position;
    }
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
    const DWORD until = GetTickCount() + 1000;
    while (Value() < 12 && GetTickCount() < until) Application->ProcessMessages();
    EXPECT_GE(Value(), 12);
    Mouse(WM_LBUTTONUP, up);
    EXPECT_EQ(FEdit->EditViewInfo()->PressedButton, -1);
    EXPECT_FALSE(FEdit->IsSpinning());
    const Double released = Value();
    const DWORD later = GetTickCount() + 300;
    while (GetTickCount() < later) Application->ProcessMessages();
    EXPECT_DOUBLE_EQ(Value(), released);
}

}  // namespace
