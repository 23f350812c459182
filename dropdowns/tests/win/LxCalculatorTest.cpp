// Tests of the calculator keypad and the calculator drop-down: the keypad's layout and clicks, the glow
// outside a hot key, and the calculator's operations, errors, memory and typed operators, with "." as the
// decimal separator.
#include "dropdowns/LxCalculatorDropdown.h"

#include "dropdowns/LxDropDownForm.h"
#include "dropdowns/tests/win/DropDownTestSupport.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/ui/WinText.h"

namespace {

using LxKeypadTest = TDropDownFixture<TCustomButtonPanel>;

TEST_F(LxKeypadTest, CalculatorLayoutOf230By150) {
    TCustomButtonPanel* p = Control;
    p->CreateButtons();
    p->SetBounds(0, 0, 230, 150);
    ASSERT_EQ(p->Buttons()->Count(), 28);
    const TRect seven = p->GetButtonRect(11);
    EXPECT_EQ(seven.right - seven.left, 34);
    EXPECT_EQ(seven.bottom - seven.top, 26);
    const Integer columns[] = {8, 46, 79, 112, 150, 183};
    const Integer rows[] = {8, 38, 63, 88, 113};
    EXPECT_EQ(p->GetButtonRect(4).left, columns[0]) << "MC";
    EXPECT_EQ(p->GetButtonRect(11).left, columns[1]) << "7";
    EXPECT_EQ(p->GetButtonRect(12).left, columns[2]) << "8";
    EXPECT_EQ(p->GetButtonRect(19).left, columns[3]) << "9";
    EXPECT_EQ(p->GetButtonRect(20).left, columns[4]) << "/";
    EXPECT_EQ(p->GetButtonRect(27).left, columns[5]) << "sqrt";
    EXPECT_EQ(p->GetButtonRect(0).top, rows[0]);
    EXPECT_EQ(p->GetButtonRect(4).top, rows[1]);
    EXPECT_EQ(p->GetButtonRect(7).top, rows[4]) << "M+";
    EXPECT_EQ(p->GetButtonRect(1).left, 46);
    EXPECT_EQ(p->GetButtonRect(2).left, 104);
    EXPECT_EQ(p->GetButtonRect(3).left, 162);
    EXPECT_EQ(p->GetButtonRect(1).right - p->GetButtonRect(1).left, 54);
    EXPECT_EQ(p->GetButtonRect(3).right - p->GetButtonRect(3).left, 55) << "the last takes the rest";
    EXPECT_EQ(p->ButtonAtPoint(79, 40), 11) << "the shared border pixel belongs to the earlier key";
}

TEST_F(LxKeypadTest, ClickNeedsPressAndReleaseOnOneKey) {
    TCustomButtonPanel* p = Control;
    p->CreateButtons();
    p->SetBounds(0, 0, 230, 150);
    TEventLog events;
    p->OnButtonClick = TButtonClickEvent::Of<&TEventLog::ButtonClick>(&events);
    const TRect seven = p->GetButtonRect(11), eight = p->GetButtonRect(12);
    SendMessageW(p->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(seven.left + 5, seven.top + 5));
    SendMessageW(p->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(eight.left + 5, eight.top + 5));
    EXPECT_EQ(events.Log, "");
    ClickAt(p, eight.left + 5, eight.top + 5);
    EXPECT_EQ(events.Log, "button12;");

    // A hot key's glow reaches beyond its rectangle.
    p->Appearance()->GlowColorHot = clRed;
    SendMessageW(p->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(eight.left + 5, eight.top + 5));
    EXPECT_EQ(p->HotIndex(), 12);
    p->Repaint();
    HDC dc = GetDC(p->Handle());
    const COLORREF above = GetPixel(dc, eight.left + 10, eight.top - 2);
    ReleaseDC(p->Handle(), dc);
    EXPECT_GT(GetRValue(above), GetBValue(above)) << "reddened by the glow";
}

class LxCalculatorTest : public TDotDecimalFixture<TLxCalculatorDropdown> {
protected:
    // Presses the keypad's keys by caption, separated by spaces.
    void Keys(const String& captions) {
        size_t start = 0;
        while (start < captions.size()) {
            const size_t end = std::min(captions.find(' ', start), captions.size());
            const String caption = captions.substr(start, end - start);
            start = end + 1;
            TButtonItems* buttons = Control->Keypad()->Buttons();
            for (Integer i = 0; i < buttons->Count(); ++i)
                if (buttons->GetItem(i)->Caption == caption) Control->CalcButtonClick(Control->Keypad(), i);
        }
    }
    void Fresh() {
        Keys("C");
        Control->OpenDropDown();
    }
};

TEST_F(LxCalculatorTest, KeypadOperations) {
    struct Row {
        const char* Keys;
        const char* Display;
    } rows[] = {
        {"7 . 5", "7.50"},
        {"1 2 3", "123.00"},
        {"8 / 0 =", "Error"},
        {"9 9 9 9 9 9 9 9 * * * * * * *", "Error"},  // 1e512: past a double, not 0
        {"9 +/-", "-9.00"},
        {"9 +/- +/-", "9.00"},
        {"2 + 3 * 4 =", "20.00"},
        {"5 + +", "10.00"},
        {"2 0 0 + 1 0 %", "20.00"},
        {"2 0 0 + 1 0 % =", "220.00"},
        {"4 +/- sqrt", "Error"},
        {"0 1/x", "Error"},
        {"1 2 . 5 Back", "12.00"},
        {"1 2 . 5 Back Back", "1.00"},
        {"1 2 + Back", "12.00"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Keys);
        Fresh();
        Keys(row.Keys);
        EXPECT_EQ(Control->GetText(), row.Display);
    }
    Fresh();
    Keys("8 / 0 = 5");
    EXPECT_EQ(Control->GetText(), "5.00") << "after an error the next digit starts a new number";
}

// A text from the program that is no number stays as it is given, and no key computes with it (it counted as
// 0, so "=" stored "0.00"); a digit or C starts a number, and the memory keeps what it held.
TEST_F(LxCalculatorTest, ATextThatIsNoNumberIsNoOperand) {
    const char* keys[] = {"=", "+", "-", "*", "/", "%", "sqrt", "1/x", "+/-", "Back", "M+", "MS"};
    Fresh();
    Keys("7 MS");
    for (const char* key : keys) {
        SCOPED_TRACE(key);
        Control->SetText("n/a");
        EXPECT_EQ(Control->GetText(), "n/a") << "not formatted to 0.00";
        Keys(key);
        EXPECT_EQ(Control->GetText(), "n/a");
    }
    TypeText(Control, "=\r");
    EXPECT_EQ(Control->GetText(), "n/a") << "typed operators with the keypad open";
    Control->CloseDropDown(false);
    TypeText(Control, "*=");
    EXPECT_EQ(Control->GetText(), "n/a") << "typed operators with the keypad closed";
    Keys("4");
    EXPECT_EQ(Control->GetText(), "4.00");
    Keys("MR");
    EXPECT_EQ(Control->GetText(), "7.00") << "the memory as it was";
}

TEST_F(LxCalculatorTest, MemoryKeys) {
    Fresh();
    Keys("4 2 MS C MR");
    EXPECT_EQ(Control->GetText(), "42.00");
    Keys("M+ MR");
    EXPECT_EQ(Control->GetText(), "84.00");
    Keys("MC MR");
    EXPECT_EQ(Control->GetText(), "0.00");
}

TEST_F(LxCalculatorTest, TypedOperatorsWithTheKeypadClosed) {
    Control->SetText("2");
    TypeText(Control, "+3\r");
    EXPECT_EQ(Control->GetText(), "5.00");
    TypeText(Control, "x");
    EXPECT_EQ(Control->GetText(), "5.00") << "letters are dropped";
    Control->SetShowThousandSeparator(true);
    Control->SetText("1234567");
    EXPECT_EQ(Control->GetText(), "1,234,567.00");
    Control->OpenDropDown();
    Keys("MS =");
    EXPECT_EQ(Control->Memory(), 1234567);
    EXPECT_EQ(Control->GetText(), "1,234,567.00");
}

TEST_F(LxCalculatorTest, PopupKeysComputeAndClose) {
    Control->SetText("3");
    Control->OpenDropDown();
    ASSERT_TRUE(PopupShowing(Control));
    char c = '4';
    Control->SendChar(Control->PopupForm(), c);
    c = '*';
    Control->SendChar(Control->PopupForm(), c);
    c = '2';
    Control->SendChar(Control->PopupForm(), c);
    c = '\r';
    Control->SendChar(Control->PopupForm(), c);
    EXPECT_FALSE(PopupShowing(Control)) << "Enter computes and closes";
    EXPECT_EQ(Control->GetText(), "8.00");
}

// Every key holds its whole caption in the keypad's font, which grows with the screen's DPI (10 points
// are 13 pixels at 96 DPI, 17 at 120): the popup grows with the font.
TEST_F(LxCalculatorTest, KeysHoldTheirCaptionsAtEveryFontSize) {
    for (Integer size : {8, 10, 13, 16, 20}) {
        SCOPED_TRACE(size);
        Control->CalcButtonAppearance()->Font()->SetSize(size);
        Control->OpenDropDown();
        ASSERT_TRUE(PopupShowing(Control));
        TCustomButtonPanel* keypad = Control->Keypad();
        HDC dc = GetDC(keypad->Handle());
        const HGDIOBJ old = SelectObject(dc, Control->CalcButtonAppearance()->Font()->Handle());
        for (Integer i = 0; i < keypad->Buttons()->Count(); ++i) {
            const String caption = keypad->Buttons()->GetItem(i)->Caption;
            const std::wstring text = ToWin(caption);
            SIZE extent{0, 0};
            GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &extent);
            const TRect key = keypad->GetButtonRect(i);
            EXPECT_LE(extent.cx + 8, key.right - key.left) << caption;  // inside the 4-pixel margins
            EXPECT_LE(extent.cy + 8, key.bottom - key.top) << caption;
            EXPECT_LE(key.right, keypad->ClientWidth()) << caption;
            EXPECT_LE(key.bottom, keypad->ClientHeight()) << caption;
        }
        SelectObject(dc, old);
        ReleaseDC(keypad->Handle(), dc);
        Control->CloseDropDown(true);
        Application->ProcessMessages();
    }
}

}  // namespace
