// The masked edit and the bit button on the test form: typing into a picture mask with keys sent to the
// window, stored values with and without literals, validation on leaving, Escape, the can-modify query;
// bit-button kinds and what they store.
#include <gtest/gtest.h>

#include "platform/rtl/FormText.h"
#include "platform/rtl/Streams.h"
#include "platform/ui/tests/ExtTestForm.h"

namespace {

struct TKeyStep {
    UINT Msg;  // WM_CHAR for a character, WM_KEYDOWN for a key
    WPARAM Key;
    const char* EditText;
    Integer Caret;
};

TEST_F(ExtCtrlsTest, TypingIntoAPictureMaskFillsInputPositionsAndSkipsLiterals) {
    TExtForm* form = MakeForm();
    ShowActive(form);
    TProbeMaskEdit* edit = form->Time;  // "!90:00;0;_"
    edit->SetFocus();
    Pump();
    const TKeyStep steps[] = {
        {WM_CHAR, '1', "1_:__", 1},          {WM_CHAR, '2', "12:__", 3},  // the caret skips the separator
        {WM_CHAR, 'x', "12:__", 3},          {WM_CHAR, '3', "12:3_", 4},  // a letter is refused
        {WM_KEYDOWN, VK_LEFT, "12:3_", 3},   {WM_KEYDOWN, VK_LEFT, "12:3_", 1},
        {WM_KEYDOWN, VK_RIGHT, "12:3_", 3},  {WM_CHAR, '4', "12:4_", 4},
        {WM_CHAR, '5', "12:45", 5},          {WM_CHAR, '6', "12:45", 5},  // no room left
        {WM_CHAR, '\b', "12:4_", 4},         {WM_KEYDOWN, VK_HOME, "12:4_", 0},
        {WM_KEYDOWN, VK_DELETE, "_2:4_", 0},
    };
    for (const TKeyStep& step : steps) {
        SCOPED_TRACE(testing::Message() << step.Msg << " " << step.Key);
        Post(edit, step.Msg, step.Key, 1);
        EXPECT_EQ(edit->EditText(), step.EditText);
        EXPECT_EQ(edit->SelStart(), step.Caret);
    }
    EXPECT_EQ(edit->Text(), " 24 ") << "no literals stored; blanks as spaces";
    EXPECT_TRUE(edit->Modified());
    form->CloseBtn->SetCancel(true);  // Escape clicks it, unless the edit wants the key
    Post(edit, WM_KEYDOWN, VK_ESCAPE, 1);
    EXPECT_EQ(edit->EditText(), "__:__") << "Escape takes back what was typed since entering";
    EXPECT_TRUE(form->Visible());
    Post(edit, WM_KEYDOWN, VK_ESCAPE, 1);
    EXPECT_FALSE(form->Visible()) << "with nothing to take back, Escape goes to the cancel button";
}

TEST_F(ExtCtrlsTest, StoredValueHoldsLiteralsOnlyWhenTheMaskSavesThem) {
    TExtForm* form = MakeForm();
    ShowActive(form);
    TMaskEdit* edit = form->Plain;
    struct Case {
        const char* mask;
        const char16_t* typed;
        const char* editText;
        const char* text;
    } cases[] = {
        {"(999) 000-0000;1;_", u"0215551234", "(021) 555-1234", "(021) 555-1234"},
        {"(999) 000-0000;0;_", u"0215551234", "(021) 555-1234", "0215551234"},
        {">LL-00;0; ", u"ab12", "AB-12", "AB12"},
        {"99-99;1;*", u"12", "12-**", "12-  "},
        {"cc;1;_", u"\u4E02x", "x_", "x "},  // a double-byte character (second byte "@") is refused whole
        {"", u"ab\u6D4B", "ab测", "ab测"},   // without a mask the keys reach the edit as they are
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        edit->SetEditMask(c.mask);
        edit->SetText("");
        edit->SetFocus();
        Pump();
        for (const char16_t* p = c.typed; *p; ++p)
            Post(edit, WM_CHAR, *p, 1);
        EXPECT_EQ(edit->EditText(), c.editText);
        EXPECT_EQ(edit->Text(), c.text);
        EXPECT_EQ(edit->IsMasked(), c.mask[0] != 0);
        form->Phone->SetFocus();
        Pump();
    }
}

TEST_F(ExtCtrlsTest, LeavingWithAnIncompleteRequiredPositionRaisesAndKeepsTheFocus) {
    TExtForm* form = MakeForm();
    ShowActive(form);
    TMaskEdit* edit = form->Phone;
    EXPECT_EQ(edit->EditText(), "(021) 555-1234") << "the stored text read back through the stored mask";
    EXPECT_EQ(edit->MaxLength(), 14);
    edit->SetText("");
    edit->SetFocus();
    Pump();
    form->Time->SetFocus();
    EXPECT_EQ(form->ActiveControl(), form->Time) << "an untouched text is not checked";
    edit->SetFocus();
    Pump();
    for (char c : String("021"))
        Post(edit, WM_CHAR, static_cast<Byte>(c), 1);
    try {
        form->Time->SetFocus();
        FAIL() << "leaving raised nothing";
    } catch (const EDBEditError& e) {
        EXPECT_EQ(e.Message(), "Invalid input value.  Use escape key to abandon changes");
    }
    EXPECT_EQ(form->ActiveControl(), edit);
    EXPECT_EQ(edit->SelStart(), 6) << "the caret waits on the first empty required position";
    for (char c : String("5551234"))
        Post(edit, WM_CHAR, static_cast<Byte>(c), 1);
    EXPECT_NO_THROW(edit->ValidateEdit());
    EXPECT_EQ(edit->Text(), "(021) 555-1234");
    // A typed text set back by its holder is checked when the holder asks, the focus left where it is.
    edit->SetText("021");
    EXPECT_NO_THROW(edit->ValidateEdit()) << "a text set by the program is not a typed one";
    form->Time->SetFocus();
    EXPECT_THROW(edit->ValidateTypedText(), EDBEditError);
    EXPECT_EQ(form->ActiveControl(), form->Time);
}

TEST_F(ExtCtrlsTest, EveryChangeAsksTheCanModifyQueryFirst) {
    TExtForm* form = MakeForm();
    ShowActive(form);
    TProbeMaskEdit* edit = form->Time;
    edit->SetFocus();
    Pump();
    edit->AllowChanges = false;
    struct Case {
        UINT msg;
        WPARAM key;
    } cases[] = {{WM_CHAR, '1'}, {WM_CHAR, '\b'}, {WM_KEYDOWN, VK_DELETE}, {WM_CLEAR, 0}, {WM_CUT, 0}, {WM_PASTE, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.msg << " " << c.key);
        edit->SetEditText("12:34");
        edit->SetSelStart(1);
        edit->SetSelLength(c.msg == WM_CHAR ? 0 : 1);
        edit->Queries = 0;
        Post(edit, c.msg, c.key, 1);
        EXPECT_EQ(edit->Queries, 1);
        EXPECT_EQ(edit->EditText(), "12:34");
    }
}

TEST_F(ExtCtrlsTest, BitButtonKindsBringCaptionModalResultAndGlyph) {
    TExtForm* form = MakeForm();
    struct Case {
        TBitBtnKind kind;
        const char* caption;
        TModalResult result;
        bool isDefault;
        bool cancel;
    } cases[] = {
        {bkOK, "OK", mrOk, true, false},
        {bkCancel, "Cancel", mrCancel, false, true},
        {bkHelp, "&Help", mrNone, false, false},
        {bkYes, "&Yes", mrYes, true, false},
        {bkNo, "&No", mrNo, false, true},
        {bkClose, "&Close", mrNone, false, false},
        {bkAbort, "Abort", mrAbort, false, false},
        {bkRetry, "&Retry", mrRetry, false, false},
        {bkIgnore, "&Ignore", mrIgnore, false, false},
        {bkAll, "&All", mrAll, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        TBitBtn* button = new TBitBtn(form);
        button->SetParent(form);
        button->SetKind(c.kind);
        EXPECT_EQ(button->Caption(), c.caption);
        EXPECT_EQ(button->ModalResult(), c.result);
        EXPECT_EQ(button->Default(), c.isDefault);
        EXPECT_EQ(button->Cancel(), c.cancel);
        EXPECT_FALSE(button->Glyph()->Empty());
    }
    TBitBtn* changed = new TBitBtn(form);
    changed->SetKind(bkCancel);
    changed->SetKind(bkOK);
    EXPECT_FALSE(changed->Cancel()) << "a new kind drops the old kind's cancel role";
    EXPECT_TRUE(changed->Default());
    EXPECT_EQ(form->OkBtn->Caption(), "确定") << "a stored caption outlives the kind read after it";
    EXPECT_EQ(form->OkBtn->Kind(), bkOK);
    EXPECT_EQ(form->OkBtn->ModalResult(), mrOk);
    EXPECT_TRUE(form->OkBtn->Default());
    EXPECT_EQ(form->CloseBtn->Caption(), "&Close");
    TBitmap glyph;
    glyph.SetSize(32, 16);
    form->CloseBtn->SetGlyph(&glyph);
    EXPECT_EQ(form->CloseBtn->Kind(), bkCustom) << "a glyph of one's own makes the kind custom";
    EXPECT_EQ(form->CloseBtn->NumGlyphs(), 2);
}

String Written(TComponent* component) {
    TMemoryStream binary, text;
    binary.WriteComponent(component);
    binary.SetPosition(0);
    ObjectBinaryToText(&binary, &text);
    return String(static_cast<const char*>(text.Memory()), static_cast<size_t>(text.Size()));
}

TEST_F(ExtCtrlsTest, ControlsStoreOnlyWhatDiffersFromTheirDefaults) {
    TExtForm* form = MakeForm();
    struct Case {
        TComponent* component;
        const char* present;
        const char* absent;
    } cases[] = {
        {form->OkBtn, "Kind = bkOK", "Glyph"},
        {form->CloseBtn, "Kind = bkClose", "Caption"},
        {form->Speed4, "AllowAllUp = True", "Glyph"},
        {form->Speed1, "Down = True", "NumGlyphs"},
        {form->Panel1, "BevelInner = bvLowered", "BevelOuter"},
        {form->Phone, "EditMask = '!(999) 000-0000;1;_'", "BevelInner"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component->Name());
        const String text = Written(c.component);
        EXPECT_NE(text.find(c.present), String::npos) << text;
        EXPECT_EQ(text.find(c.absent), String::npos) << text;
    }
}

TEST_F(ExtCtrlsTest, CloseKindClosesTheFormAndTheButtonDrawsItsGlyph) {
    TExtForm* form = MakeForm();
    ShowActive(form);
    // The button draws itself on the screen: copy what its window shows.
    TBitBtn* ok = form->OkBtn;
    ok->Repaint();
    TBitmap shot;
    shot.SetSize(ok->Width(), ok->Height());
    HDC screen = GetDC(ok->Handle());
    BitBlt(shot.Canvas()->Handle(), 0, 0, ok->Width(), ok->Height(), screen, 0, 0, SRCCOPY);
    ReleaseDC(ok->Handle(), screen);
    bool green = false;
    for (Integer y = 0; y < ok->Height() && !green; ++y)
        for (Integer x = 0; x < ok->Width() && !green; ++x)
            green = ColorToRGB(shot.Canvas()->Pixels(x, y)) == ColorToRGB(clGreen);
    EXPECT_TRUE(green) << "the OK check mark is drawn";
    form->CloseBtn->Click();
    Pump();
    EXPECT_FALSE(form->Visible());
}

}  // namespace
