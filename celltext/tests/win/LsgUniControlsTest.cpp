// Tests of the wide controls: text beyond code page 936 kept through a window's recreation, a character above
// U+00FF seen as 255 by the key-press event while the edit gets the real one, the wide combo's selection and
// Backspace, the memo's style and dialog code, the wide edit-with-button's F4, and the flat wide combo's frames.
#include "celltext/editors/LsgUniControls.h"

#include <gtest/gtest.h>

#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"
#include "tools/testing/KeysDown.h"

namespace {

const WideString kThai = u"\u0E01\u0E32\u0E23";  // no character of code page 936

class TKeyLog : public TObject {
public:
    std::vector<Integer> Keys;
    char Replacement = 0;
    void KeyPressed(TObject*, char& key) {
        Keys.push_back(Byte(key));
        if (Replacement) key = Replacement;
    }
};

class LsgUniControlsTest : public testing::Test {
protected:
    void SetUp() override {
        Form = CreateNew<TForm>(Application);
        Form->SetBounds(40, 40, 320, 200);
        Form->SetColor(clYellow);
        Form->Show();
        Application->ProcessMessages();
    }
    void TearDown() override { delete Form; }

    template <class C>
    C* Make(Integer top) {
        auto* control = new C(Form);
        control->SetParent(Form);
        control->SetBounds(10, top, 150, 24);
        return control;
    }

    TForm* Form = nullptr;
};

TEST_F(LsgUniControlsTest, WideTextSurvivesANewWindow) {
    auto* edit = Make<TLsgUniEditBtn>(10);
    EXPECT_EQ(edit->Text(), u"") << "no first text";
    edit->SetText(kThai);
    EXPECT_EQ(edit->Text(), kThai);
    wchar_t raw[16] = {};
    GetWindowTextW(edit->Handle(), raw, 16);
    EXPECT_EQ(WideString(reinterpret_cast<const char16_t*>(raw)), kThai) << "the window holds the real characters";
    const HWND before = edit->Handle();
    edit->SetRightAlign(true);
    EXPECT_NE(edit->Handle(), before) << "a new window";
    EXPECT_EQ(edit->Text(), kThai);

    auto* plain = new TLsgUniEdit(Form);
    plain->SetText(kThai);  // no window yet: kept by the caption holder
    plain->SetParent(Form);
    plain->HandleNeeded();
    EXPECT_EQ(plain->Text(), kThai);
}

TEST_F(LsgUniControlsTest, KeyPressSeesWideCharactersAs255) {
    auto* edit = Make<TLsgUniEdit>(10);
    TKeyLog log;
    edit->OnKeyPress = TKeyPressEvent::Of<&TKeyLog::KeyPressed>(&log);
    SendMessageW(edit->Handle(), WM_CHAR, 0x6C49, 0);
    SendMessageW(edit->Handle(), WM_CHAR, 'a', 0);
    SendMessageW(edit->Handle(), WM_CHAR, 0x00E9, 0);
    EXPECT_EQ(log.Keys, (std::vector<Integer>{255, 'a', 0xE9}));
    EXPECT_EQ(edit->Text(), u"\u6C49a\u00E9");

    log.Replacement = 'z';
    SendMessageW(edit->Handle(), WM_CHAR, 0x0E01, 0);
    EXPECT_EQ(edit->Text(), u"\u6C49a\u00E9z") << "a handler's change wins over the wide character";
    EXPECT_FALSE(HandleImeResult(edit->Handle(), MakeMessage(WM_IME_COMPOSITION, 0, GCS_COMPSTR)));
}

TEST_F(LsgUniControlsTest, WideComboSelectionAndBackspace) {
    auto* combo = Make<TLSGUniComboBox>(10);
    combo->Items()->Add(kThai);
    combo->Items()->Add(u"two");
    SendMessageW(combo->Handle(), CB_SETCURSEL, 0, 0);
    SendMessageW(Form->Handle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo->Handle()), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(combo->Handle()));
    EXPECT_EQ(combo->Text(), kThai);

    TKeyLog log;
    combo->OnKeyPress = TKeyPressEvent::Of<&TKeyLog::KeyPressed>(&log);
    combo->SetText(u"ab");
    SendMessageW(combo->EditHandle(), EM_SETSEL, 2, 2);
    SendMessageW(combo->EditHandle(), WM_CHAR, VK_BACK, 0);
    EXPECT_EQ(log.Keys, (std::vector<Integer>{VK_BACK})) << "one key press";
    EXPECT_EQ(combo->Text(), u"a") << "one character taken";
    SendMessageW(combo->EditHandle(), WM_CHAR, 0x0E01, 0);
    EXPECT_EQ(combo->Text(), u"a\u0E01");
    EXPECT_EQ(log.Keys.back(), 255);
}

TEST_F(LsgUniControlsTest, MemoStyleAndDialogCode) {
    auto* memo = new TLsgUniMemo(Form);
    memo->SetParent(Form);
    EXPECT_EQ(memo->Width(), 200);
    EXPECT_EQ(memo->Height(), 100);
    EXPECT_FALSE(memo->WordWrap());
    LONG style = GetWindowLongW(memo->Handle(), GWL_STYLE);
    EXPECT_TRUE(style & ES_MULTILINE);
    EXPECT_TRUE(style & ES_AUTOHSCROLL);
    memo->SetWordWrap(true);
    memo->SetScrollBars(ssVertical);
    style = GetWindowLongW(memo->Handle(), GWL_STYLE);
    EXPECT_FALSE(style & ES_AUTOHSCROLL);
    EXPECT_TRUE(style & WS_VSCROLL);
    EXPECT_FALSE(style & WS_HSCROLL);
    const LRESULT code = SendMessageW(memo->Handle(), WM_GETDLGCODE, 0, 0);
    EXPECT_FALSE(code & (DLGC_WANTTAB | DLGC_WANTALLKEYS)) << "Tab and Enter stay with the owner";
}

class TButtonLog : public TObject {
public:
    Integer Clicks = 0;
    void Clicked(TObject*) { ++Clicks; }
};

TEST_F(LsgUniControlsTest, WideEditButtonTakesF4WithAnyModifier) {
    auto* edit = Make<TLsgUniEditBtn>(10);
    TButtonLog log;
    edit->OnClickBtn = TNotifyEvent::Of<&TButtonLog::Clicked>(&log);
    {
        const TKeysDown ctrl({VK_CONTROL});
        SendMessageW(edit->Handle(), WM_KEYDOWN, VK_F4, 0);
    }
    EXPECT_EQ(log.Clicks, 1);
    EXPECT_EQ(edit->Core().TextArea().right, edit->ClientWidth() - edit->ButtonWidth() - 3);
    EXPECT_EQ(edit->Core().TextArea().left, 1);
    edit->SetBorderStyle(bsNone);
    EXPECT_EQ(edit->Core().TextArea().left, 2);
}

TEST_F(LsgUniControlsTest, FlatWideComboFrames) {
    auto* combo = Make<TLSGUniComboBox>(10);
    combo->SetColor(clAqua);
    combo->Invalidate();
    combo->Update();
    HDC dc = GetWindowDC(combo->Handle());
    const COLORREF outer = GetPixel(dc, 0, 8), second = GetPixel(dc, 1, 8), third = GetPixel(dc, 2, 8);
    ReleaseDC(combo->Handle(), dc);
    EXPECT_EQ(outer, COLORREF(clYellow));
    EXPECT_EQ(second, COLORREF(clYellow));
    EXPECT_EQ(third, COLORREF(clAqua)) << "the third frame in the combo's own colour";
}

}  // namespace
