// Actions on controls: the link that keeps a control's caption, state and hint with its action, clicks that
// run the action, the idle pass that runs OnUpdate, and actions without a handler offered to the focused
// control and the forms.
#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/ControlActions.h"
#include "platform/ui/tests/ProbeControls.h"

namespace {

struct TActionLog {
    void Execute(TObject* sender) { Log(sender, "OnExecute"); }
    void Update(TObject* sender) { Log(sender, "OnUpdate"); }
    void Click(TObject* sender) { Log(sender, "OnClick"); }
};

// A control that takes every action offered to it.
class TActionTarget : public TProbeControl {
    HX_CLASS(TActionTarget, TProbeControl)
public:
    explicit TActionTarget(TComponent* owner) : TProbeControl(owner) {}
    static void Describe(TClassInfoBuilder&) {}
    bool ExecuteAction(TBasicAction* action) override {
        Log(this, "ExecuteAction(" + action->Name() + ")");
        return true;
    }
    bool UpdateAction(TBasicAction* action) override {
        Log(this, "UpdateAction(" + action->Name() + ")");
        return true;
    }
};
HX_COMPONENT_IMPL(TActionTarget)

class ActionsTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        Form = CreateNew<TForm>(nullptr);
        Form->SetName("Form");
        FMade.push_back(Form);
        Upload = new TAction(Form);
        Upload->SetName("Upload");
        Upload->SetCaption("上传数据");
        Upload->SetHint("上传|把记录上传到仪器");
        Button = new TProbeControl(Form);
        Button->SetName("Button");
        Button->SetBounds(10, 10, 80, 24);
        Button->SetParent(Form);
    }
    // Handles messages until the queue is empty and the application has been idle once.
    void RunIdle() {
        Application->ProcessMessages();
        SetTimer(Form->Handle(), 1, 10, nullptr);
        Application->HandleMessage();
        KillTimer(Form->Handle(), 1);
        Application->ProcessMessages();
    }

    TForm* Form = nullptr;
    TAction* Upload = nullptr;
    TProbeControl* Button = nullptr;
    TActionLog Handlers;
};

TEST_F(ActionsTest, LinkedControlTakesTheActionsPropertiesAndFollowsWhileItShowsThem) {
    Button->SetEnabled(false);
    Button->SetAction(Upload);
    EXPECT_EQ(Button->Caption(), "上传数据");
    EXPECT_EQ(Button->Hint(), "上传|把记录上传到仪器");
    EXPECT_TRUE(Button->Enabled()) << "a linked control takes the action's state at once";

    struct TCase {
        const char* Name;
        std::function<void()> Change;
        std::function<bool()> Follows;
    } cases[] = {
        {"Caption", [&] { Upload->SetCaption("上传仪器数据"); }, [&] { return Button->Caption() == "上传仪器数据"; }},
        {"Enabled", [&] { Upload->SetEnabled(false); }, [&] { return !Button->Enabled(); }},
        {"Hint", [&] { Upload->SetHint("新提示"); }, [&] { return Button->Hint() == "新提示"; }},
        {"Visible", [&] { Upload->SetVisible(false); }, [&] { return !Button->Visible(); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Change();
        EXPECT_TRUE(c.Follows());
    }

    Button->SetCaption("自己的标题");
    Upload->SetCaption("又一个标题");
    EXPECT_EQ(Button->Caption(), "自己的标题") << "a caption of the control's own is kept";
}

TEST_F(ActionsTest, ClickRunsTheActionUnlessTheControlHasItsOwnHandler) {
    Upload->OnExecute = TNotifyEvent::Of<&TActionLog::Execute>(&Handlers);
    Button->SetAction(Upload);
    Button->Click();
    EXPECT_EQ(TakeLog(), "Upload.OnExecute;");
    EXPECT_EQ(Upload->ActionComponent(), nullptr) << "the executing component is forgotten afterwards";

    Button->OnClick = Upload->OnExecute;
    Button->Click();
    EXPECT_EQ(TakeLog(), "Upload.OnExecute;") << "the action's own handler as OnClick runs once, as the action";

    Button->OnClick = TNotifyEvent::Of<&TActionLog::Click>(&Handlers);
    Button->Click();
    EXPECT_EQ(TakeLog(), "Button.OnClick;");

    Button->OnClick = nullptr;
    delete Upload;
    EXPECT_EQ(Button->Action(), nullptr);
    Button->Click();
    EXPECT_EQ(TakeLog(), "") << "a freed action leaves an empty link";
}

TEST_F(ActionsTest, IdleRunsOnUpdateOfTheActionsOfVisibleFormsOnly) {
    Upload->OnUpdate = TNotifyEvent::Of<&TActionLog::Update>(&Handlers);
    Button->SetAction(Upload);
    auto* menu = new TMainMenu(Form);
    auto* item = new TMenuItem(Form);
    menu->Items()->Add(item);
    auto* refresh = new TAction(Form);
    refresh->SetName("Refresh");
    refresh->OnUpdate = TNotifyEvent::Of<&TActionLog::Update>(&Handlers);
    item->SetAction(refresh);

    Form->HandleNeeded();
    RunIdle();
    EXPECT_EQ(TakeLog(), "") << "a hidden form's actions wait";

    ShowActive(Form);
    TakeLog();
    RunIdle();
    EXPECT_EQ(TakeLog(), "Refresh.OnUpdate;Upload.OnUpdate;") << "the menu's items, then the controls";

    Button->Hide();
    RunIdle();
    EXPECT_EQ(TakeLog(), "Refresh.OnUpdate;") << "a hidden control's action waits";
}

TEST_F(ActionsTest, AnActionWithoutItsOwnHandlerIsOfferedToTheFocusedControl) {
    auto* target = new TActionTarget(Form);
    target->SetName("Target");
    target->SetBounds(10, 40, 80, 24);
    target->SetParent(Form);
    ShowActive(Form);
    target->SetFocus();
    TakeLog();

    EXPECT_TRUE(Upload->Execute());
    EXPECT_TRUE(Upload->Update());
    EXPECT_EQ(TakeLog(), "Target.ExecuteAction(Upload);Target.UpdateAction(Upload);");

    Upload->OnExecute = TNotifyEvent::Of<&TActionLog::Execute>(&Handlers);
    EXPECT_TRUE(Upload->Execute());
    EXPECT_EQ(TakeLog(), "Upload.OnExecute;") << "the action's own handler comes before the control";
}

}  // namespace
