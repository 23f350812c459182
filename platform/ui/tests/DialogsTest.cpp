// Dialogs answered by a test service: what each passes to the system, what it reads back, and message
// boxes captured with text, caption, icon and buttons. One test shows the real input box under Wine.
#include "platform/ui/Dialogs.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/GraphicsObjects.h"
#include "platform/ui/WinText.h"
#include "platform/ui/tests/TestServices.h"

namespace {

class TDialogServices : public TTestServices {
public:
    // Answers for the user; unset, the dialog is cancelled.
    std::function<Integer(TObject*)> Respond;
    std::vector<TObject*> Shown;

    Integer ExecuteModal(TObject* window, const std::function<Integer()>&) override {
        Shown.push_back(window);
        return Respond ? Respond(window) : IDCANCEL;
    }
};

class DialogFixture : public ::testing::Test {
public:
    TDialogServices Services;
    TServicesScope Scope{Services};
};

// Writes names into the request's buffer as the system does: each nul-ended, then an empty one.
void AnswerFiles(OPENFILENAMEW& request, const std::wstring& names) {
    std::copy(names.begin(), names.end(), request.lpstrFile);
    request.lpstrFile[names.size()] = L'\0';
    request.lpstrFile[names.size() + 1] = L'\0';
}

TEST_F(DialogFixture, OpenDialogPassesItsSettingsAndReadsTheChoice) {
    TOpenDialog dialog(nullptr);
    dialog.SetFilter("文本文件|*.txt|All files|*.*");
    dialog.SetFilterIndex(2);
    dialog.SetDefaultExt("txt");
    dialog.SetInitialDir("C:\\data");
    dialog.SetTitle("打开");
    dialog.SetFileName("old.txt");
    dialog.SetOptions(dialog.Options() | OpenOption(ofFileMustExist));
    OPENFILENAMEW seen{};
    std::wstring filter, defaultExt, initialDir, title, file;
    Services.Respond = [&](TObject* window) {
        EXPECT_EQ(window, &dialog);
        seen = *dialog.Request();
        filter.assign(seen.lpstrFilter, 26);
        defaultExt = seen.lpstrDefExt, initialDir = seen.lpstrInitialDir, title = seen.lpstrTitle,
        file = seen.lpstrFile;
        AnswerFiles(*dialog.Request(), L"C:\\data\\新.txt");
        dialog.Request()->nFilterIndex = 1;
        return IDOK;
    };
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(filter, std::wstring(L"文本文件\0*.txt\0All files\0*.*\0\0", 26));
    EXPECT_EQ(seen.nFilterIndex, 2u);
    EXPECT_EQ(defaultExt, L"txt");
    EXPECT_EQ(initialDir, L"C:\\data");
    EXPECT_EQ(title, L"打开");
    EXPECT_EQ(file, L"old.txt");
    EXPECT_EQ(seen.Flags, DWORD(OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_FILEMUSTEXIST));
    EXPECT_EQ(dialog.FileName(), "C:\\data\\新.txt");
    EXPECT_EQ(dialog.FilterIndex(), 1);
    EXPECT_EQ(dialog.Request(), nullptr) << "only while shown";
}

TEST_F(DialogFixture, SaveDialogDemandsNoExistingFile) {
    TSaveDialog dialog(nullptr);
    dialog.SetOptions(dialog.Options() | OpenOption(ofOverwritePrompt));
    DWORD flags = 0;
    Services.Respond = [&](TObject*) { return flags = dialog.Request()->Flags, IDCANCEL; };
    dialog.SetFileName("report.xls");
    EXPECT_FALSE(dialog.Execute());
    EXPECT_TRUE(flags & OFN_OVERWRITEPROMPT);
    EXPECT_FALSE(flags & (OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST));
    EXPECT_EQ(dialog.FileName(), "report.xls") << "a cancel keeps the old name";
}

TEST_F(DialogFixture, MultipleChoicesJoinTheFolder) {
    TOpenDialog dialog(nullptr);
    dialog.SetOptions(dialog.Options() | OpenOption(ofAllowMultiSelect));
    Services.Respond = [&](TObject*) {
        AnswerFiles(*dialog.Request(), std::wstring(L"C:\\in\0a.txt\0b.txt", 17));
        return IDOK;
    };
    ASSERT_TRUE(dialog.Execute());
    ASSERT_EQ(dialog.Files()->Count(), 2);
    EXPECT_EQ(dialog.Files()->Strings(1), "C:\\in\\b.txt");
    EXPECT_EQ(dialog.FileName(), "C:\\in\\a.txt");
    Services.Respond = [&](TObject*) { return AnswerFiles(*dialog.Request(), std::wstring(L"D:\\\0c.txt", 9)), IDOK; };
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.FileName(), "D:\\c.txt") << "a drive root brings its own delimiter";
}

TEST(FileDialogFilter, SplitsOnlyAtRealBars) {
    // 0x7C is also a trail byte of the double-byte code page: such a character must stay whole.
    const String withTrailBar = "\x81\x7C|*.x";
    std::wstring filter = WinFilter(withTrailBar);
    EXPECT_EQ(std::count(filter.begin(), filter.end(), L'\0'), 3);
    EXPECT_EQ(FromWin(filter.c_str()), "\x81\x7C");
    EXPECT_EQ(WinFilter("|*.hx"), std::wstring(L"\0*.hx\0\0", 7)) << "a leading bar gives an empty description";
    EXPECT_EQ(OpenOptionFlags(OpenOption(ofOldStyleDialog) | OpenOption(ofNoChangeDir)), DWORD(OFN_NOCHANGEDIR));
}

TEST_F(DialogFixture, ColorAndFontDialogsRoundTrip) {
    TColorDialog colors(nullptr);
    colors.SetColor(clRed);
    colors.CustomColors()->Add("ColorB=00FF00");
    COLORREF initial = 0, secondCustom = 0;
    Services.Respond = [&](TObject*) {
        initial = colors.Request()->rgbResult;
        secondCustom = colors.Request()->lpCustColors[1];
        colors.Request()->rgbResult = RGB(1, 2, 3);
        colors.Request()->lpCustColors[0] = RGB(0x12, 0x34, 0x56);
        return IDOK;
    };
    ASSERT_TRUE(colors.Execute());
    EXPECT_EQ(initial, RGB(255, 0, 0));
    EXPECT_EQ(secondCustom, COLORREF(0x00FF00));
    EXPECT_EQ(colors.Color(), TColor(RGB(1, 2, 3)));
    EXPECT_EQ(colors.CustomColors()->Values("ColorA"), "563412");

    TFontDialog fonts(nullptr);
    fonts.Font()->SetName("宋体");
    String face;
    Services.Respond = [&](TObject*) {
        CHOOSEFONTW* request = fonts.Request();
        face = FromWin(request->lpLogFont->lfFaceName);
        EXPECT_TRUE(request->Flags & CF_EFFECTS);
        request->lpLogFont->lfWeight = FW_BOLD;
        request->rgbColors = RGB(0, 0, 255);
        return IDOK;
    };
    ASSERT_TRUE(fonts.Execute());
    EXPECT_EQ(face, "宋体");
    EXPECT_EQ(fonts.Font()->Style(), TFontStyles{1} << fsBold);
    EXPECT_EQ(fonts.Font()->Color(), TColor(RGB(0, 0, 255)));
}

TEST_F(DialogFixture, MessageDialogsShowTypeAndButtons) {
    struct Case {
        TMsgDlgType Type;
        TMsgDlgButtons Buttons;
        const char* Caption;
        UINT Flags;
    };
    const Case cases[] = {
        {mtWarning, MsgDlgButton(mbOK), "Warning", MB_ICONWARNING | MB_OK},
        {mtError, MsgDlgButton(mbOK) | MsgDlgButton(mbCancel), "Error", MB_ICONERROR | MB_OKCANCEL},
        {mtInformation, MsgDlgButton(mbOK), "Information", MB_ICONINFORMATION | MB_OK},
        {mtConfirmation, MsgDlgButton(mbYes) | MsgDlgButton(mbNo), "Confirm", MB_ICONQUESTION | MB_YESNO},
        {mtConfirmation, MsgDlgButton(mbYes) | MsgDlgButton(mbNo) | MsgDlgButton(mbCancel), "Confirm",
         MB_ICONQUESTION | MB_YESNOCANCEL},
        {mtWarning, MsgDlgButton(mbAbort) | MsgDlgButton(mbRetry) | MsgDlgButton(mbIgnore), "Warning",
         MB_ICONWARNING | MB_ABORTRETRYIGNORE},
        {mtError, MsgDlgButton(mbRetry) | MsgDlgButton(mbCancel), "Error", MB_ICONERROR | MB_RETRYCANCEL},
        {mtCustom, MsgDlgButton(mbOK) | MsgDlgButton(mbHelp), "测试程序", MB_OK | MB_HELP},
    };
    SetApplicationTitle("测试程序");
    Services.Answer = IDNO;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Caption);
        Services.MessageBoxes.clear();
        EXPECT_EQ(MessageDlg("记录已保存", c.Type, c.Buttons, 0), IDNO);
        ASSERT_EQ(Services.MessageBoxes.size(), 1u);
        EXPECT_EQ(Services.MessageBoxes[0].Text, "记录已保存");
        EXPECT_EQ(Services.MessageBoxes[0].Caption, c.Caption);
        EXPECT_EQ(Services.MessageBoxes[0].Flags, c.Flags);
    }
    Services.MessageBoxes.clear();
    ShowMessage("完成");
    ASSERT_EQ(Services.MessageBoxes.size(), 1u);
    EXPECT_EQ(Services.MessageBoxes[0].Caption, "测试程序");
    EXPECT_EQ(Services.MessageBoxes[0].Flags, UINT(MB_OK));
    SetApplicationTitle("");
}

TEST_F(DialogFixture, InputQueryChangesTheValueOnlyOnOk) {
    String value = "A1";
    Services.Respond = [](TObject* window) {
        auto* query = dynamic_cast<TInputQueryDialog*>(window);
        EXPECT_EQ(query->Caption, "编号");
        EXPECT_EQ(query->Prompt, "请输入:");
        EXPECT_EQ(query->Value, "A1");
        query->Value = "B2";
        return IDCANCEL;
    };
    EXPECT_FALSE(InputQuery("编号", "请输入:", value));
    EXPECT_EQ(value, "A1");
    EXPECT_EQ(InputBox("编号", "请输入:", "A1"), "A1");
    Services.Respond = [](TObject* window) { return dynamic_cast<TInputQueryDialog*>(window)->Value = "B2", IDOK; };
    EXPECT_TRUE(InputQuery("编号", "请输入:", value));
    EXPECT_EQ(value, "B2");
}

// The real input box: a timer types into it and presses OK.
TEST(InputBoxWindow, TakesTheTypedText) {
    UINT_PTR timer = SetTimer(nullptr, 0, 20, [](HWND, UINT, UINT_PTR, DWORD) {
        HWND dialog = FindWindowW(L"#32770", L"输入框测试");
        if (!dialog) return;
        SetDlgItemTextW(dialog, 101, L"新值");
        PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(InputBox("输入框测试", "值:", "旧值"), "新值");
    KillTimer(nullptr, timer);
}

}  // namespace
