// Actions: who runs and updates them and in which order, and how linked menu items follow them, also
// through the idle pass of a form.
#include "platform/ui/ActnList.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/Menus.h"

namespace {

// A form-like owner holding an action list with two actions, a main menu and a log of handler calls.
class ActionFixture : public ::testing::Test {
public:
    void SetUp() override {
        Form = std::make_unique<TComponent>(nullptr);
        List = new TActionList(Form.get());
        Save = NewAction("&Save");
        Print = NewAction("&Print");
        Menu = new TMainMenu(Form.get());
        SaveItem = NewItem(Save);
        PrintItem = NewItem(Print);
    }
    void TearDown() override { SetApplicationActionHooks({}); }

    TAction* NewAction(const String& caption) {
        auto* action = new TAction(Form.get());
        action->SetCaption(caption);
        action->SetActionList(List);
        action->OnExecute = TNotifyEvent::Of<&ActionFixture::ActionExecute>(this);
        action->OnUpdate = TNotifyEvent::Of<&ActionFixture::ActionUpdate>(this);
        return action;
    }
    TMenuItem* NewItem(TAction* action) {
        auto* item = new TMenuItem(Form.get());
        Menu->Items()->Add(item);
        item->SetAction(action);
        return item;
    }
    String NameOf(TObject* action) { return static_cast<TAction*>(action)->Caption(); }
    void ActionExecute(TObject* sender) { Log.push_back("execute " + NameOf(sender)); }
    void ActionUpdate(TObject* sender) { Log.push_back("update " + NameOf(sender)); }
    void DisableOnUpdate(TObject* sender) { static_cast<TAction*>(sender)->SetEnabled(false); }
    void ListExecute(TBasicAction* action, bool& handled) {
        Log.push_back("list execute " + NameOf(action));
        handled = HandledByList;
    }
    void ListUpdate(TBasicAction* action, bool& handled) {
        Log.push_back("list update " + NameOf(action));
        handled = HandledByList;
    }

    std::unique_ptr<TComponent> Form;
    TActionList* List;
    TAction *Save, *Print;
    TMainMenu* Menu;
    TMenuItem *SaveItem, *PrintItem;
    std::vector<String> Log;
    bool HandledByList = false;
};

TEST_F(ActionFixture, ListThenApplicationThenActionRunAndUpdate) {
    List->OnExecute = TActionEvent::Of<&ActionFixture::ListExecute>(this);
    List->OnUpdate = TActionEvent::Of<&ActionFixture::ListUpdate>(this);
    SetApplicationActionHooks({[this](TBasicAction* a) { return Log.push_back("app execute " + NameOf(a)), false; },
                               [this](TBasicAction* a) { return Log.push_back("app update " + NameOf(a)), false; }});
    SaveItem->Click();
    List->UpdateActions();
    EXPECT_EQ(Log, (std::vector<String>{"list execute &Save", "app execute &Save", "execute &Save", "list update &Save",
                                        "app update &Save", "update &Save", "list update &Print", "app update &Print",
                                        "update &Print"}));
    Log.clear();
    HandledByList = true;
    EXPECT_TRUE(Save->Execute());
    EXPECT_TRUE(Save->Update());
    EXPECT_EQ(Log, (std::vector<String>{"list execute &Save", "list update &Save"}));
}

TEST_F(ActionFixture, LinkedItemsFollowTheAction) {
    HMENU bar = Menu->Handle();
    EXPECT_EQ(SaveItem->Caption(), "&Save");
    Save->SetEnabled(false);
    Save->SetChecked(true);
    Save->SetShortCut(TextToShortCut("Ctrl+S"));
    Save->SetHint("Saves");
    EXPECT_FALSE(SaveItem->Enabled());
    EXPECT_TRUE(GetMenuState(bar, 0, MF_BYPOSITION) & MF_GRAYED) << "the built menu follows too";
    EXPECT_TRUE(SaveItem->Checked());
    EXPECT_EQ(SaveItem->ShortCut(), TextToShortCut("Ctrl+S"));
    EXPECT_EQ(SaveItem->Hint(), "Saves");
    Print->SetVisible(false);
    EXPECT_EQ(GetMenuItemCount(bar), 1);

    // An item that shows its own caption keeps it.
    PrintItem->SetCaption("打印(&P)");
    Print->SetCaption("&Print all");
    EXPECT_EQ(PrintItem->Caption(), "打印(&P)");
    Save->SetCaption("&Store");
    EXPECT_EQ(SaveItem->Caption(), "&Store");
}

TEST_F(ActionFixture, ClickRunsTheActionOnlyWhenEnabled) {
    Save->SetEnabled(false);
    SaveItem->Click();
    EXPECT_TRUE(Log.empty());
    Save->SetEnabled(true);
    TComponent* seen = nullptr;
    SetApplicationActionHooks({[&](TBasicAction* a) { return seen = a->ActionComponent(), false; }, nullptr});
    SaveItem->Click();
    EXPECT_EQ(seen, SaveItem) << "the action knows which item ran it";
    EXPECT_EQ(Save->ActionComponent(), nullptr);
    EXPECT_EQ(Log, std::vector<String>{"execute &Save"});
}

TEST_F(ActionFixture, IdlePassUpdatesVisibleTopItemsThenControls) {
    static std::vector<String>* log = nullptr;
    log = &Log;
    SetControlActionsHook([](TComponent*) { log->push_back("controls"); });
    Save->OnUpdate = TNotifyEvent::Of<&ActionFixture::DisableOnUpdate>(this);
    UpdateActions(Form.get());
    EXPECT_FALSE(SaveItem->Enabled()) << "the update's change reaches the item";
    EXPECT_EQ(Log, (std::vector<String>{"update &Print", "controls"}));
    Log.clear();
    PrintItem->SetVisible(false);
    UpdateActions(Form.get());
    EXPECT_EQ(Log, std::vector<String>{"controls"});
    SetControlActionsHook(nullptr);
}

TEST_F(ActionFixture, FreedActionsAndListsLeaveNoDanglingLinks) {
    delete Save;
    EXPECT_EQ(SaveItem->Action(), nullptr);
    EXPECT_EQ(List->ActionCount(), 1);
    SaveItem->Click();
    SaveItem->InitiateAction();
    delete List;
    EXPECT_EQ(Print->ActionList(), nullptr);
    PrintItem->Click();
    EXPECT_EQ(Log, std::vector<String>{"execute &Print"});
}

TEST_F(ActionFixture, GroupCheckAndShortCuts) {
    Save->SetGroupIndex(1);
    Print->SetGroupIndex(1);
    Save->SetChecked(true);
    Print->SetChecked(true);
    EXPECT_FALSE(Save->Checked());
    EXPECT_FALSE(SaveItem->Checked());

    Print->SetShortCut(TextToShortCut("Ctrl+P"));
    EXPECT_TRUE(List->IsShortCut(TextToShortCut("Ctrl+P")));
    EXPECT_FALSE(List->IsShortCut(TextToShortCut("Ctrl+Q")));
    Print->OnUpdate = TNotifyEvent::Of<&ActionFixture::DisableOnUpdate>(this);
    EXPECT_FALSE(List->IsShortCut(TextToShortCut("Ctrl+P"))) << "the update before the run disables it";
    EXPECT_EQ(Log, (std::vector<String>{"update &Print", "execute &Print"}));
}

}  // namespace
