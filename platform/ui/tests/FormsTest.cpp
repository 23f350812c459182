// Forms read from their resource, the create/show/activate order, focus moves, the tab order, mouse clicks,
// the key-preview path, closing and the modal loop, all as event logs.
#include <gtest/gtest.h>

#include "platform/rtl/ScopeExit.h"
#include "platform/ui/Application.h"
#include "platform/ui/WinText.h"
#include "platform/ui/tests/ProbeControls.h"
#include "platform/ui/tests/TestServices.h"
#include "tools/testing/KeysDown.h"
#include "tools/testing/WindowPixels.h"

namespace {

LPARAM At(POINT p) { return MAKELPARAM(p.x, p.y); }

template <class E>
std::exception_ptr Raised(const String& message) {
    try {
        throw E(message);
    } catch (...) {
        return std::current_exception();
    }
}

TEST_F(ControlsTest, FormFromItsResourceHasItsControlsPropertiesAndHandlersAndLoadsOnce) {
    TLogForm* form = MakeForm();

    EXPECT_EQ(TakeLog(),
              "LogForm.Loaded;Panel1.Loaded;Edit1.Loaded;Edit2.Loaded;Edit3.Loaded;Label1.Loaded;"
              "LogForm.OnCreate;");
    ASSERT_NE(form->Edit1, nullptr);
    ASSERT_NE(form->Label1, nullptr);
    EXPECT_EQ(form->Caption(), "接地成组测试仪");
    EXPECT_EQ(form->Edit1->Parent(), form->Panel1);
    EXPECT_EQ(form->Label1->Parent(), form);
    EXPECT_EQ(form->Edit1->Owner(), form);
    EXPECT_EQ(form->Edit2->Caption(), "电阻");
    EXPECT_EQ(form->Label1->Caption(), "接地电阻");
    EXPECT_EQ(form->Color(), 15793151);
    EXPECT_EQ(form->Panel1->Color(), 15793151) << "ParentColor copies the form's colour after loading";
    EXPECT_EQ(form->Edit2->Left(), 220);
    EXPECT_TRUE(form->KeyPreview());
    EXPECT_EQ(form->ActiveControl(), form->Edit1);
    EXPECT_TRUE(form->Edit1->OnEnter.Assigned());
    EXPECT_FALSE(form->Visible());
    EXPECT_FALSE(form->HandleAllocated()) << "the window waits for the first show";

    wchar_t title[64] = {};
    GetWindowTextW(form->Handle(), title, 64);
    EXPECT_EQ(FromWin(title), "接地成组测试仪") << "the window shows the caption as Chinese text";
    wchar_t className[64] = {};
    GetClassNameW(form->Edit1->Handle(), className, 64);
    EXPECT_EQ(std::wstring(className), L"TProbeControl");
}

TEST_F(ControlsTest, ShowFiresShowThenActivateThenEntersTheActiveControl) {
    TLogForm* form = MakeForm();
    TakeLog();
    form->Show();
    Pump();

    EXPECT_EQ(TakeLog(), "LogForm.OnShow;LogForm.OnActivate;Panel1.OnEnter;Edit1.OnEnter;");
    EXPECT_TRUE(form->Active());
    EXPECT_EQ(Screen->ActiveForm(), form);
    EXPECT_EQ(Screen->ActiveControl(), form->Edit1);
    EXPECT_TRUE(form->Edit1->Focused());
    EXPECT_TRUE(IsWindowVisible(form->Edit1->Handle()));
}

TEST_F(ControlsTest, FocusMovesWithExitUpToTheCommonParentThenEnterDownToTheTarget) {
    TLogForm* form = MakeForm();
    form->Show();
    Pump();
    struct TCase {
        TProbeControl* TLogForm::*Target;
        const char* Log;
    } cases[] = {
        {&TLogForm::Edit2, "Edit1.OnExit;Panel1.OnExit;Edit2.OnEnter;"},
        {&TLogForm::Edit3, "Edit2.OnExit;Edit3.OnEnter;"},
        {&TLogForm::Edit1, "Edit3.OnExit;Panel1.OnEnter;Edit1.OnEnter;"},
        {&TLogForm::Edit1, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Log);
        TakeLog();
        (form->*c.Target)->SetFocus();
        Pump();
        EXPECT_EQ(TakeLog(), c.Log);
        EXPECT_EQ(form->ActiveControl(), form->*c.Target);
        EXPECT_TRUE((form->*c.Target)->Focused());
    }
}

// Focused() answers without asking the system for windows never told they have the focus; it must still agree
// with the system when the focus is moved past the form, and while it moves: the window losing it is told
// after the system has moved it, and may ask about the one gaining it.
TEST_F(ControlsTest, FocusedAgreesWithTheSystemAlsoWhileTheFocusMoves) {
    TLogForm* form = MakeForm();
    form->Show();
    Pump();
    ASSERT_TRUE(form->Edit1->Focused());
    EXPECT_FALSE(form->Edit2->Focused());

    ::SetFocus(form->Edit2->Handle());
    EXPECT_TRUE(form->Edit2->Focused());
    EXPECT_FALSE(form->Edit1->Focused());

    bool gainingFocusedMeanwhile = false;
    form->Edit2->Watch = [&](const TMessage& message) {
        if (message.Msg == WM_KILLFOCUS) gainingFocusedMeanwhile = form->Edit3->Focused();
    };
    ::SetFocus(form->Edit3->Handle());
    form->Edit2->Watch = nullptr;
    EXPECT_TRUE(gainingFocusedMeanwhile);
    EXPECT_TRUE(form->Edit3->Focused());
    EXPECT_FALSE(form->Edit2->Focused());
}

TEST_F(ControlsTest, AnExceptionFromOnExitKeepsTheFocusWhereItWas) {
    TLogForm* form = MakeForm();
    form->Show();
    Pump();
    form->FailExit = true;
    TakeLog();

    EXPECT_THROW(form->Edit2->SetFocus(), EInvalidOperation);
    EXPECT_EQ(TakeLog(), "Edit1.OnExit;");
    EXPECT_EQ(form->ActiveControl(), form->Edit1);
    EXPECT_TRUE(form->Edit1->Focused());
}

TEST_F(ControlsTest, SetFocusOnAHiddenOrDisabledControlRaises) {
    TLogForm* form = MakeForm();
    form->Show();
    Pump();
    form->Edit2->SetEnabled(false);
    form->Edit3->Hide();
    EXPECT_THROW(form->Edit2->SetFocus(), EInvalidOperation);
    EXPECT_THROW(form->Edit3->SetFocus(), EInvalidOperation);
    EXPECT_FALSE(form->Edit2->CanFocus());
    EXPECT_EQ(form->ActiveControl(), form->Edit1);
}

TEST_F(ControlsTest, TabFollowsTheTabOrderAndSkipsWhatCannotTakeTheFocus) {
    TLogForm* form = MakeForm();
    form->Show();
    Pump();
    // Form tab order: Edit2 (0), Panel1 (1, no tab stop; Edit1 inside), Edit3 (2).
    auto pressTab = [&](bool shift) {
        {
            const TKeysDown held(shift ? ShiftBit(ssShift) : TShiftState(0));
            Post(form->ActiveControl(), WM_KEYDOWN, VK_TAB, 1);
        }
        return form->ActiveControl()->Name();
    };
    EXPECT_EQ(pressTab(false), "Edit3");
    EXPECT_EQ(pressTab(false), "Edit2");
    EXPECT_EQ(pressTab(false), "Edit1");
    EXPECT_EQ(pressTab(true), "Edit2");
    form->Edit3->SetEnabled(false);
    EXPECT_EQ(pressTab(true), "Edit1");
    EXPECT_EQ(pressTab(true), "Edit2") << "the disabled Edit3 is skipped";
}

TEST_F(ControlsTest, MouseOnAGraphicControlClicksAndDoubleClicks) {
    TLogForm* form = MakeForm();
    ShowActive(form);
    const POINT inside{20, 150}, outside{300, 250};
    struct TStep {
        UINT Msg;
        POINT At;
    };
    struct TCase {
        const char* Name;
        std::vector<TStep> Steps;
        const char* Log;
    } cases[] = {
        {"click",
         {{WM_LBUTTONDOWN, inside}, {WM_LBUTTONUP, inside}},
         "Label1.OnMouseDown;Label1.OnMouseUp;Label1.OnClick;"},
        {"released elsewhere",
         {{WM_LBUTTONDOWN, inside}, {WM_LBUTTONUP, outside}},
         "Label1.OnMouseDown;Label1.OnMouseUp;"},
        {"double click",
         {{WM_LBUTTONDOWN, inside}, {WM_LBUTTONUP, inside}, {WM_LBUTTONDBLCLK, inside}, {WM_LBUTTONUP, inside}},
         "Label1.OnMouseDown;Label1.OnMouseUp;Label1.OnClick;Label1.OnDblClick;Label1.OnMouseDown(double);"
         "Label1.OnMouseUp;Label1.OnClick;"},
        {"beside the control", {{WM_LBUTTONDOWN, outside}, {WM_LBUTTONUP, outside}}, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TakeLog();
        for (const TStep& step : c.Steps)
            Post(form, step.Msg, step.Msg == WM_LBUTTONUP ? 0 : MK_LBUTTON, At(step.At));
        EXPECT_EQ(TakeLog(), c.Log);
        EXPECT_EQ(GetCaptureControl(), nullptr);
    }
}

TEST_F(ControlsTest, KeyPreviewGivesTheFormTheKeyFirstAndCanSwallowIt) {
    TLogForm* form = MakeForm();
    form->Show();
    Pump();
    struct TCase {
        bool Preview;
        bool Swallow;
        UINT Msg;
        WPARAM Key;
        const char* Log;
    } cases[] = {
        {true, false, WM_KEYDOWN, VK_F5, "LogForm.OnKeyDown(116);Edit1.OnKeyDown(116);"},
        {true, true, WM_KEYDOWN, VK_F5, "LogForm.OnKeyDown(116);"},
        {false, false, WM_KEYDOWN, VK_F5, "Edit1.OnKeyDown(116);"},
        // The key becomes a character on its way through the queue.
        {false, false, WM_KEYDOWN, 'A', "Edit1.OnKeyDown(65);Edit1.OnKeyPress(61);"},
        {true, false, WM_CHAR, 'a', "LogForm.OnKeyPress;Edit1.OnKeyPress(61);"},
        {true, true, WM_CHAR, 'a', "LogForm.OnKeyPress;"},
        // A Chinese character arrives as its two code-page-936 bytes, lead byte first.
        {false, false, WM_CHAR, 0x4E2D, "Edit1.OnKeyPress(D6);Edit1.OnKeyPress(D0);"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Log);
        form->SetKeyPreview(c.Preview);
        form->FormSwallowsKeys = c.Swallow;
        TakeLog();
        Post(form->Edit1, c.Msg, c.Key, 1);
        EXPECT_EQ(TakeLog(), c.Log);
    }
}

// A form without an icon of its own carries the application's, big and small (at the system's small size); a
// form with one carries its own; without an application icon a form carries none.
TEST_F(ControlsTest, AFormWithoutAnIconCarriesTheApplications) {
    const TScopeExit restore([] { Application->Icon()->Assign(nullptr); });
    const auto carried = [](TCustomForm* form, WPARAM size) {
        return reinterpret_cast<HICON>(SendMessageW(form->Handle(), WM_GETICON, size, 0));
    };
    ASSERT_TRUE(Application->Icon()->Empty()) << "the test program has no icon resource";
    TLogForm* before = MakeForm();
    EXPECT_EQ(carried(before, ICON_BIG), nullptr);
    EXPECT_EQ(carried(before, ICON_SMALL), nullptr);

    Application->Icon()->SetHandle(CopyIcon(LoadIconW(nullptr, IDI_APPLICATION)));
    TLogForm* plain = MakeForm();
    EXPECT_EQ(carried(plain, ICON_BIG), Application->Icon()->Handle());
    EXPECT_EQ(carried(plain, ICON_SMALL), Application->SmallIcon());
    const SIZE small = IconSize(Application->SmallIcon());
    EXPECT_EQ(small.cx, GetSystemMetrics(SM_CXSMICON));
    EXPECT_EQ(small.cy, GetSystemMetrics(SM_CYSMICON));

    TLogForm* own = MakeForm();
    own->Icon()->SetHandle(CopyIcon(LoadIconW(nullptr, IDI_WARNING)));
    EXPECT_EQ(carried(own, ICON_BIG), own->Icon()->Handle());
    EXPECT_EQ(carried(own, ICON_SMALL), own->Icon()->Handle());
}

TEST_F(ControlsTest, CloseRunsCloseQueryThenTheCloseAction) {
    struct TCase {
        const char* Name;
        bool Refuse;
        TCloseAction Action;
        const char* Log;
        bool VisibleAfter;
        bool FreedAfter;
    } cases[] = {
        {"hide", false, caHide, "LogForm.OnCloseQuery;LogForm.OnClose;", false, false},
        {"refused", true, caHide, "LogForm.OnCloseQuery(refused);", true, false},
        {"none", false, caNone, "LogForm.OnCloseQuery;LogForm.OnClose;", true, false},
        {"free", false, caFree, "LogForm.OnCloseQuery;LogForm.OnClose;", false, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        bool destroyed = false;
        TLogForm::Destroyed = &destroyed;
        auto* form = New<TLogForm>(Application);
        form->Show();
        Pump();
        form->RefuseClose = c.Refuse;
        form->Action = c.Action;
        TakeLog();
        Post(form, WM_CLOSE);
        EXPECT_EQ(TakeLog(), c.Log);
        EXPECT_EQ(destroyed, c.FreedAfter);
        if (!destroyed) {
            EXPECT_EQ(form->Visible(), c.VisibleAfter);
            FreeAndNil(form);
        }
        TLogForm::Destroyed = nullptr;
    }
}

// A form whose message map takes a posted WM_APP as the user's answer.
class TAnswerForm : public TForm {
    HX_CLASS(TAnswerForm, TForm)
    HX_MESSAGE_MAP()
public:
    explicit TAnswerForm(TComponent* owner) : TForm(owner) {}
    static void Describe(TClassInfoBuilder&) {}
    void WMApp(TMessage& message) { SetModalResult(static_cast<TModalResult>(message.WParam)); }
};
HX_COMPONENT_IMPL(TAnswerForm)
const TMessageMap& TAnswerForm::StaticMessageMap() {
    static const TMessageMap map{&TForm::StaticMessageMap(), {HX_ON(WM_APP, TAnswerForm, WMApp)}};
    return map;
}

TEST_F(ControlsTest, ShowModalLoopsUntilAModalResultTheCloseQueryAccepts) {
    auto* form = CreateNew<TAnswerForm>(nullptr);
    FMade.push_back(form);
    Integer queries = 0;
    struct TQuery {
        Integer* Count;
        void Ask(TObject*, bool& canClose) { canClose = ++*Count > 1; }
    } query{&queries};
    form->OnCloseQuery = TCloseQueryEvent::Of<&TQuery::Ask>(&query);
    auto* owner = CreateNew<TForm>(nullptr);
    FMade.push_back(owner);
    owner->Show();
    Pump();

    PostMessageW(form->Handle(), WM_APP, mrYes, 0);
    PostMessageW(form->Handle(), WM_APP, mrOk, 0);
    EXPECT_EQ(form->ShowModal(), mrOk);
    EXPECT_EQ(queries, 2) << "the first answer was refused by OnCloseQuery";
    EXPECT_FALSE(form->Visible());
    EXPECT_TRUE(IsWindowEnabled(owner->Handle())) << "the other windows are enabled again";

    PostMessageW(form->Handle(), WM_CLOSE, 0, 0);
    EXPECT_EQ(form->ShowModal(), mrCancel) << "closing a modal form cancels it";

    owner->Show();
    EXPECT_THROW(owner->ShowModal(), EInvalidOperation) << "a visible form cannot become modal";
}

TEST_F(ControlsTest, ServicesAnswerModalWindowsAndMessageBoxesWithoutBlocking) {
    struct TAnswering : TTestServices {
        Integer ExecuteModal(TObject* window, const std::function<Integer()>&) override {
            Shown = dynamic_cast<TComponent*>(window);
            return mrYes;
        }
        TComponent* Shown = nullptr;
    } services;
    TServicesScope scope(services);
    services.Answer = IDNO;
    auto* form = CreateNew<TForm>(nullptr);
    FMade.push_back(form);

    EXPECT_EQ(form->ShowModal(), mrYes);
    EXPECT_EQ(services.Shown, form);
    EXPECT_EQ(Application->MessageBox("删除记录?", "确认", MB_YESNO | MB_ICONWARNING), IDNO);
    Application->HandleException(Raised<EAbort>("silent"));
    Application->HandleException(Raised<EInvalidOperation>("串口未打开"));
    ASSERT_EQ(services.MessageBoxes.size(), 2u) << "EAbort shows nothing";
    EXPECT_EQ(services.MessageBoxes[0].Caption, "确认");
    EXPECT_EQ(services.MessageBoxes[0].Buttons(), UINT(MB_YESNO));
    EXPECT_EQ(services.MessageBoxes[1].Text, "串口未打开.");
    EXPECT_EQ(services.MessageBoxes[1].Icon(), UINT(MB_ICONSTOP));
}

}  // namespace
