// Dialogs answered by a test service: what each passes to the system, what it reads back, and message
// boxes captured with text, caption, icon and buttons. One test shows the real input box under Wine.
#include "platform/ui/Dialogs.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/GraphicsObjects.h"
#include "platform/ui/ModalResult.h"
#include "platform/ui/WinText.h"
#include "platform/ui/tests/TestServices.h"
#include "tools/testing/DialogDriver.h"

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

TMsgDlgButtons ButtonSet(std::initializer_list<TMsgDlgBtn> buttons) {
    TMsgDlgButtons set = 0;
    for (TMsgDlgBtn button : buttons)
        set |= MsgDlgButton(button);
    return set;
}

// The service hears each message dialog with its exact buttons and, in the flags, the standard set nearest to
// them.
TEST_F(DialogFixture, MessageDialogsShowTypeAndButtons) {
    struct Case {
        TMsgDlgType Type;
        TMsgDlgButtons Buttons;
        const char* Caption;
        UINT Flags;
        TMsgDlgButtons Shown;
    };
    const TMsgDlgButtons yesNoAll = ButtonSet({mbYes, mbNo, mbAll});
    const Case cases[] = {
        {mtWarning, MsgDlgButton(mbOK), "Warning", MB_ICONWARNING | MB_OK, MsgDlgButton(mbOK)},
        {mtError, ButtonSet({mbOK, mbCancel}), "Error", MB_ICONERROR | MB_OKCANCEL, ButtonSet({mbOK, mbCancel})},
        {mtInformation, MsgDlgButton(mbOK), "Information", MB_ICONINFORMATION | MB_OK, MsgDlgButton(mbOK)},
        {mtConfirmation, ButtonSet({mbYes, mbNo}), "Confirm", MB_ICONQUESTION | MB_YESNO, ButtonSet({mbYes, mbNo})},
        {mtConfirmation, ButtonSet({mbYes, mbNo, mbCancel}), "Confirm", MB_ICONQUESTION | MB_YESNOCANCEL,
         ButtonSet({mbYes, mbNo, mbCancel})},
        {mtWarning, ButtonSet({mbAbort, mbRetry, mbIgnore}), "Warning", MB_ICONWARNING | MB_ABORTRETRYIGNORE,
         ButtonSet({mbAbort, mbRetry, mbIgnore})},
        {mtError, ButtonSet({mbRetry, mbCancel}), "Error", MB_ICONERROR | MB_RETRYCANCEL,
         ButtonSet({mbRetry, mbCancel})},
        {mtCustom, ButtonSet({mbOK, mbHelp}), "测试程序", MB_OK | MB_HELP, ButtonSet({mbOK, mbHelp})},
        {mtError, yesNoAll, "Error", MB_ICONERROR | MB_YESNO, yesNoAll},
        // A dialog always has a button that closes it.
        {mtInformation, MsgDlgButton(mbHelp), "Information", MB_ICONINFORMATION | MB_OK | MB_HELP,
         ButtonSet({mbOK, mbHelp})},
        {mtInformation, 0, "Information", MB_ICONINFORMATION | MB_OK, MsgDlgButton(mbOK)},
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
        EXPECT_EQ(Services.MessageBoxes[0].DialogButtons, c.Shown);
        EXPECT_TRUE(Services.MessageBoxes[0].ShowDialog);
    }
    Services.MessageBoxes.clear();
    ShowMessage("完成");
    ASSERT_EQ(Services.MessageBoxes.size(), 1u);
    EXPECT_EQ(Services.MessageBoxes[0].Caption, "测试程序");
    EXPECT_EQ(Services.MessageBoxes[0].Flags, UINT(MB_OK));
    EXPECT_FALSE(Services.MessageBoxes[0].ShowDialog) << "a plain message is the system's box";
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

// ---- the real message dialog, driven through its window

using namespace dialogdriver;

// What a step saw of the dialog.
struct TSeenDialog {
    std::wstring Caption;
    std::vector<std::wstring> Buttons;
    std::wstring DefaultButton;  // the one drawn as the default
    std::wstring Focused;
    std::vector<RECT> ButtonRects;
    RECT TextRect{};
    RECT Client{};
    bool TextShown = false;
};

TSeenDialog Look(HWND dialog, const std::wstring& text) {
    TSeenDialog seen;
    seen.Caption = TextOf(dialog);
    seen.Buttons = ButtonCaptions(dialog);
    GetClientRect(dialog, &seen.Client);
    for (HWND button : Buttons(dialog)) {
        if ((GetWindowLongW(button, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON) seen.DefaultButton = TextOf(button);
        if (GetFocus() == button) seen.Focused = TextOf(button);
        RECT rect;
        GetWindowRect(button, &rect);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
        seen.ButtonRects.push_back(rect);
    }
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (TextOf(child) == text) {
            seen.TextShown = IsWindowVisible(child);
            GetWindowRect(child, &seen.TextRect);
            MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&seen.TextRect), 2);
        }
    return seen;
}

Integer ShowAndDo(TMsgDlgType type, TMsgDlgButtons buttons, const TStep& step, Integer helpContext = 0) {
    return Drive([&] { return MessageDlg("是否继续?", type, buttons, helpContext); }, step);
}

// The caption, the text and the asked buttons in their fixed order, in one row under the text, inside the
// dialog and apart from each other.
TEST(MessageDialogWindow, ShowsTheTextAndTheAskedButtonsInTheirOrder) {
    const String text = "第2行的值无效:\r\n\"abc\" 不是数字";
    TSeenDialog seen;
    const Integer result = Drive(
        [&] {
            return MessageDlg(text, mtError, ButtonSet({mbHelp, mbAll, mbNo, mbYes}), 0);
        },
        [&](HWND dialog) {
            seen = Look(dialog, ToWin(text));
            Click(dialog, L"&No");
        });
    EXPECT_EQ(result, mrNo);
    EXPECT_EQ(seen.Caption, L"Error");
    EXPECT_EQ(seen.Buttons, (std::vector<std::wstring>{L"&Yes", L"&No", L"&All", L"&Help"}));
    ASSERT_TRUE(seen.TextShown);
    ASSERT_EQ(seen.ButtonRects.size(), 4u);
    for (size_t i = 0; i < seen.ButtonRects.size(); ++i) {
        const RECT& button = seen.ButtonRects[i];
        EXPECT_EQ(button.top, seen.ButtonRects[0].top);
        EXPECT_GE(button.top, seen.TextRect.bottom) << "below the text";
        EXPECT_GE(button.left, seen.Client.left);
        EXPECT_LE(button.right, seen.Client.right);
        EXPECT_LE(button.bottom, seen.Client.bottom);
        if (i > 0) {
            EXPECT_GT(button.left, seen.ButtonRects[i - 1].right) << "apart from the one before";
        }
    }
    EXPECT_LE(seen.TextRect.right, seen.Client.right);
    EXPECT_GT(seen.TextRect.bottom - seen.TextRect.top, 0);
    // Without an icon the text starts at the margin; with one it stands right of it.
    TSeenDialog custom;
    Drive([&] { return MessageDlg(text, mtCustom, MsgDlgButton(mbOK), 0); },
          [&](HWND dialog) {
              custom = Look(dialog, ToWin(text));
              Click(dialog, L"OK");
          });
    EXPECT_LT(custom.TextRect.left, seen.TextRect.left);
}

TEST(MessageDialogWindow, EachButtonAnswersItsModalResult) {
    const TMsgDlgButtons every =
        ButtonSet({mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp});
    const struct {
        const wchar_t* Caption;
        Integer Result;
    } cases[] = {{L"&Yes", mrYes},
                 {L"&No", mrNo},
                 {L"OK", mrOk},
                 {L"Cancel", mrCancel},
                 {L"Abort", mrAbort},
                 {L"&Retry", mrRetry},
                 {L"&Ignore", mrIgnore},
                 {L"&All", mrAll},
                 {L"N&o to All", mrNoToAll},
                 {L"Yes to &All", mrYesToAll}};
    for (const auto& c : cases) {
        SCOPED_TRACE(FromWin(c.Caption));
        std::vector<std::wstring> buttons;
        EXPECT_EQ(ShowAndDo(mtConfirmation, every,
                            [&](HWND dialog) {
                                buttons = ButtonCaptions(dialog);
                                Click(dialog, c.Caption);
                            }),
                  c.Result);
        EXPECT_EQ(buttons.size(), 11u);
    }
}

// Enter presses the default button, which has the focus; Escape and the close box press the cancel button,
// and without one they leave the dialog open (then a click ends it).
TEST(MessageDialogWindow, EnterPressesTheDefaultAndEscapeTheCancelButton) {
    const struct {
        TMsgDlgButtons Buttons;
        const wchar_t* Default;
        Integer DefaultResult;
        Integer Cancel;  // mrNone: no cancel button
    } cases[] = {
        {ButtonSet({mbOK, mbCancel}), L"OK", mrOk, mrCancel},
        {ButtonSet({mbYes, mbNo, mbAll}), L"&Yes", mrYes, mrNo},
        {ButtonSet({mbYes, mbNo, mbCancel}), L"&Yes", mrYes, mrCancel},
        {MsgDlgButton(mbOK), L"OK", mrOk, mrOk},
        {ButtonSet({mbAbort, mbRetry, mbIgnore}), L"&Retry", mrRetry, mrNone},
        {ButtonSet({mbAll, mbNoToAll, mbYesToAll}), L"&All", mrAll, mrNone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(FromWin(c.Default));
        TSeenDialog seen;
        const Integer entered = ShowAndDo(mtWarning, c.Buttons, [&](HWND dialog) {
            seen = Look(dialog, L"");
            PressKey(dialog, VK_RETURN);
        });
        EXPECT_EQ(seen.DefaultButton, c.Default);
        EXPECT_EQ(seen.Focused, c.Default);
        EXPECT_EQ(entered, c.DefaultResult);
        // Escape, then (with no cancel button) a click on the default: the click's result shows Escape did nothing.
        const auto cancelThenClick = [&](const std::function<void(HWND)>& cancel) {
            return ShowAndDo(mtWarning, c.Buttons, [&](HWND dialog) {
                cancel(dialog);
                Click(dialog, c.Default);
            });
        };
        const Integer expected = c.Cancel == mrNone ? c.DefaultResult : c.Cancel;
        EXPECT_EQ(cancelThenClick([](HWND dialog) { PressKey(dialog, VK_ESCAPE); }), expected) << "Escape";
        EXPECT_EQ(cancelThenClick([](HWND dialog) { PostMessageW(dialog, WM_CLOSE, 0, 0); }), expected) << "close box";
    }
}

// Help keeps the dialog open and hands the owner WM_HELP with the dialog's help context.
TEST(MessageDialogWindow, HelpAsksTheOwnerAndKeepsTheDialogOpen) {
    static std::vector<DWORD_PTR> asked;
    asked.clear();
    WNDCLASSW ownerClass{};
    ownerClass.lpfnWndProc = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (message != WM_HELP) return DefWindowProcW(window, message, wParam, lParam);
        asked.push_back(reinterpret_cast<const HELPINFO*>(lParam)->dwContextId);
        return TRUE;
    };
    ownerClass.hInstance = GetModuleHandleW(nullptr);
    ownerClass.lpszClassName = L"HxHelpOwner";
    RegisterClassW(&ownerClass);
    HWND owner = CreateWindowExW(0, L"HxHelpOwner", L"owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                                 nullptr, ownerClass.hInstance, nullptr);
    SetActiveWindow(owner);
    ASSERT_EQ(GetActiveWindow(), owner);
    const Integer result = ShowAndDo(
        mtInformation, ButtonSet({mbOK, mbHelp}),
        [](HWND dialog) {
            Click(dialog, L"&Help");
            Click(dialog, L"OK");
        },
        4711);
    DestroyWindow(owner);
    UnregisterClassW(L"HxHelpOwner", ownerClass.hInstance);
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(asked, (std::vector<DWORD_PTR>{4711}));
}

}  // namespace
