// Menus on forms and controls: the menu bar's commands and shortcuts, shortcuts of action lists and popup
// menus, the change message, context menus opened by WM_CONTEXTMENU, label accelerators (CM_DIALOGCHAR), and
// menus, popups and actions read from a form description.
#include <gtest/gtest.h>

#include "platform/rtl/FormText.h"
#include "platform/ui/tests/ProbeControls.h"

namespace {

struct TMenuLog {
    TPopupMenu* Popup = nullptr;
    bool HandleContext = false;
    POINT ContextPos{};
    void Click(TObject* sender) { Log(sender, "OnClick"); }
    void Execute(TObject* sender) { Log(sender, "OnExecute"); }
    void Popped(TObject* sender) {
        Log(sender, "OnPopup(" + static_cast<TComponent*>(Popup->PopupComponent())->Name() + ")");
        // Closes the menu as soon as it opens, so the test does not wait for a user.
        PostMessageW(Popup->WindowHandle(), WM_CANCELMODE, 0, 0);
    }
    void Context(TObject* sender, POINT mousePos, bool& handled) {
        Log(sender, "OnContextPopup");
        ContextPos = mousePos;
        handled = HandleContext;
    }
};

TMenuItem* AddItem(TComponent* owner, TMenuItem* parent, const String& name, TShortCut shortCut, TMenuLog& log) {
    auto* item = new TMenuItem(owner);
    item->SetName(name);
    item->SetCaption(name);
    item->SetShortCut(shortCut);
    item->OnClick = TNotifyEvent::Of<&TMenuLog::Click>(&log);
    parent->Add(item);
    return item;
}

// "File" { "Open" F5, "Same" F7 } on the bar; an action list with "Refresh" F6 and "Same" F7.
class FormMenusTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        Form = MakeForm();
        Menu = new TMainMenu(Form);
        File = AddItem(Form, Menu->Items(), "File", 0, Handlers);
        Open = AddItem(Form, File, "Open", ShortCut(VK_F5, 0), Handlers);
        AddItem(Form, File, "Same", ShortCut(VK_F7, 0), Handlers);
        auto* list = new TActionList(Form);
        AddAction(list, "Refresh", ShortCut(VK_F6, 0));
        AddAction(list, "SameAction", ShortCut(VK_F7, 0));
        Form->SetMenu(Menu);
        ShowActive(Form);
        Form->Edit1->SetFocus();
        TakeLog();
    }
    void AddAction(TActionList* list, const String& name, TShortCut shortCut) {
        auto* action = new TAction(Form);
        action->SetName(name);
        action->SetShortCut(shortCut);
        action->SetActionList(list);
        action->OnExecute = TNotifyEvent::Of<&TMenuLog::Execute>(&Handlers);
    }

    TLogForm* Form = nullptr;
    TMainMenu* Menu = nullptr;
    TMenuItem *File = nullptr, *Open = nullptr;
    TMenuLog Handlers;
};

TEST_F(FormMenusTest, TheBarRunsItsCommandsAndTellsTheFormOfChanges) {
    ASSERT_EQ(GetMenu(Form->Handle()), Menu->Handle());
    Post(Form, WM_COMMAND, Open->Command());
    EXPECT_EQ(TakeLog(), "Open.OnClick;");
    Post(Form, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(File->Handle()));
    EXPECT_EQ(TakeLog(), "File.OnClick;") << "opening a sub-menu clicks its item";

    Cardinal changes = 0;
    struct TCounter {
        Cardinal* Changes;
        TWndMethod Previous;
        void Count(TMessage& message) {
            if (message.Msg == CM_MENUCHANGED) ++*Changes;
            Previous(message);
        }
    } counter{&changes, Form->WindowProc};
    Form->WindowProc = TWndMethod::Of<&TCounter::Count>(&counter);
    Open->SetCaption("打开");
    Form->WindowProc = counter.Previous;
    EXPECT_GE(changes, 1u);

    Form->SetMenu(nullptr);
    EXPECT_EQ(GetMenu(Form->Handle()), nullptr);
    Form->SetMenu(Menu);
    delete Menu;
    EXPECT_EQ(Form->Menu(), nullptr) << "a freed menu is forgotten";
    EXPECT_EQ(GetMenu(Form->Handle()), nullptr);
}

TEST_F(FormMenusTest, ShortcutKeysRunTheBarThenTheActionListsBeforeTheControlSeesThem) {
    struct TCase {
        Word Key;
        const char* Log;
    } cases[] = {
        {VK_F5, "Open.OnClick;"},
        {VK_F6, "Refresh.OnExecute;"},
        {VK_F7, "Same.OnClick;"},
        {VK_F8, "Edit1.OnKeyDown(119);"},
    };
    Form->SetKeyPreview(false);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Log);
        Post(Form->Edit1, WM_KEYDOWN, c.Key, 1);
        EXPECT_EQ(TakeLog(), c.Log);
    }
    Open->SetEnabled(false);
    Post(Form->Edit1, WM_KEYDOWN, VK_F5, 1);
    EXPECT_EQ(TakeLog(), "Edit1.OnKeyDown(116);") << "a disabled item's shortcut is an ordinary key";
}

TEST_F(FormMenusTest, ContextMenuOfTheControlUnderTheMouseNamesItsComponent) {
    auto* popup = new TPopupMenu(Form);
    popup->SetName("Popup");
    Handlers.Popup = popup;
    popup->OnPopup = TNotifyEvent::Of<&TMenuLog::Popped>(&Handlers);
    AddItem(Form, popup->Items(), "Copy", ShortCut(VK_F9, 0), Handlers);
    Form->Edit2->SetPopupMenu(popup);
    Form->Label1->SetPopupMenu(popup);
    Form->Label1->OnContextPopup = TContextPopupEvent::Of<&TMenuLog::Context>(&Handlers);

    const POINT edit = Form->Edit2->ClientToScreen(POINT{5, 6});
    const POINT label = Form->Label1->ClientToScreen(POINT{7, 3});
    struct TCase {
        TWinControl* Window;
        POINT At;
        bool Handled;
        const char* Log;
    } cases[] = {
        {Form->Edit2, edit, false, "Popup.OnPopup(Edit2);"},
        {Form->Edit2, {-1, -1}, false, "Popup.OnPopup(Edit2);"},
        {Form, label, false, "Label1.OnContextPopup;Popup.OnPopup(Label1);"},
        {Form, label, true, "Label1.OnContextPopup;"},
        {Form->Edit3, Form->Edit3->ClientToScreen(POINT{1, 1}), false, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Log);
        Handlers.HandleContext = c.Handled;
        SendMessageW(c.Window->Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(c.Window->Handle()),
                     MAKELPARAM(c.At.x, c.At.y));
        Pump();
        EXPECT_EQ(TakeLog(), c.Log);
    }
    EXPECT_EQ(Handlers.ContextPos.x, 7) << "OnContextPopup hears client coordinates";
    EXPECT_EQ(Handlers.ContextPos.y, 3);

    Form->Edit2->SetFocus();
    TakeLog();
    Post(Form->Edit2, WM_KEYDOWN, VK_F9, 1);
    EXPECT_EQ(TakeLog(), "Copy.OnClick;") << "the focused control's popup menu has its shortcuts too";
    delete popup;
    EXPECT_EQ(Form->Edit2->PopupMenu(), nullptr);
}

// A label: its accelerator focuses FocusControl.
class TProbeLabel : public TGraphicControl {
    HX_CLASS(TProbeLabel, TGraphicControl)
    HX_MESSAGE_MAP()
public:
    explicit TProbeLabel(TComponent* owner) : TGraphicControl(owner) {}
    static void Describe(TClassInfoBuilder&) {}
    TWinControl* FocusControl = nullptr;

private:
    void CMDialogChar(TMessage& message) {
        if (!FocusControl || !IsAccel(MsgCharCode(message), Caption()) || !FocusControl->CanFocus()) return;
        FocusControl->SetFocus();
        message.Result = 1;
    }
};
HX_CLASS_IMPL(TProbeLabel)

const TMessageMap& TProbeLabel::StaticMessageMap() {
    static const TMessageMap map{&TGraphicControl::StaticMessageMap(),
                                 {HX_ON(CM_DIALOGCHAR, TProbeLabel, CMDialogChar)}};
    return map;
}

TEST_F(ControlsTest, LabelAcceleratorFocusesItsControl) {
    TLogForm* form = MakeForm();
    auto* label = new TProbeLabel(form);
    label->SetCaption("电阻(&R)");
    label->FocusControl = form->Edit3;
    // Inside the panel: the question travels down through windowed parents.
    label->SetParent(form->Panel1);
    ShowActive(form);
    form->SetKeyPreview(false);
    struct TCase {
        UINT Msg;
        WPARAM Char;
        bool Enabled;
        TWinControl* Focused;
        const char* Log;
    } cases[] = {
        {WM_CHAR, 'r', true, form->Edit3, "Edit1.OnExit;Panel1.OnExit;Edit3.OnEnter;"},
        {WM_SYSCHAR, 'R', true, form->Edit3, "Edit1.OnExit;Panel1.OnExit;Edit3.OnEnter;"},
        {WM_CHAR, 'x', true, form->Edit1, "Edit1.OnKeyPress(78);"},
        {WM_CHAR, 'r', false, form->Edit1, "Edit1.OnKeyPress(72);"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Log);
        form->Edit3->SetEnabled(c.Enabled);
        form->Edit1->SetFocus();
        Pump();
        TakeLog();
        Post(form->Edit1, c.Msg, c.Char, 1);
        EXPECT_EQ(form->ActiveControl(), c.Focused);
        EXPECT_EQ(TakeLog(), c.Log);
    }
}

// A form whose description holds a menu bar, a popup menu and an action list.
class TMenuForm : public TForm {
    HX_CLASS(TMenuForm, TForm)
public:
    explicit TMenuForm(TComponent* owner) : TForm(owner) {}
    static void Describe(TClassInfoBuilder& b) {
        b.Field("Edit1", &TMenuForm::Edit1);
        b.Field("MainMenu1", &TMenuForm::MainMenu1);
        b.Field("SaveItem", &TMenuForm::SaveItem);
        b.Field("PopupMenu1", &TMenuForm::PopupMenu1);
        b.Field("ActionList1", &TMenuForm::ActionList1);
        b.Field("SaveAction", &TMenuForm::SaveAction);
        b.Method<&TMenuForm::SaveExecute>("SaveExecute");
    }
    void SaveExecute(TObject* sender) { Log(sender, "OnExecute"); }

    TProbeControl* Edit1 = nullptr;
    TMainMenu* MainMenu1 = nullptr;
    TMenuItem* SaveItem = nullptr;
    TPopupMenu* PopupMenu1 = nullptr;
    TActionList* ActionList1 = nullptr;
    TAction* SaveAction = nullptr;
};
HX_COMPONENT_IMPL(TMenuForm)

TEST_F(ControlsTest, MenusActionsAndPopupsComeFromTheFormDescription) {
    RegisterClasses({TMenuForm::StaticClass(), TMainMenu::StaticClass(), TPopupMenu::StaticClass(),
                     TMenuItem::StaticClass(), TActionList::StaticClass(), TAction::StaticClass()});
    auto* form = New<TMenuForm>(nullptr);
    FMade.push_back(form);
    ASSERT_EQ(form->Menu(), form->MainMenu1);
    EXPECT_EQ(form->Edit1->PopupMenu(), form->PopupMenu1);
    EXPECT_EQ(form->Edit1->Action(), form->SaveAction);
    EXPECT_EQ(form->Edit1->Caption(), "保存(&S)");
    EXPECT_EQ(form->SaveItem->Caption(), "保存(&S)");
    EXPECT_EQ(form->SaveAction->ActionList(), form->ActionList1);

    ShowActive(form);
    EXPECT_EQ(GetMenu(form->Handle()), form->MainMenu1->Handle());
    form->Edit1->SetFocus();
    TakeLog();
    Post(form->Edit1, WM_KEYDOWN, VK_F5, 1);
    EXPECT_EQ(TakeLog(), "SaveAction.OnExecute;");

    // An action list's image holds the actions it owns.
    auto* list = new TActionList(nullptr);
    FMade.push_back(list);
    list->SetName("Actions");
    auto* action = new TAction(list);
    action->SetName("Print");
    action->SetActionList(list);
    TMemoryStream binary, text;
    binary.WriteComponent(list);
    binary.SetPosition(0);
    ObjectBinaryToText(&binary, &text);
    const String written(static_cast<const char*>(text.Memory()), static_cast<size_t>(text.Size()));
    EXPECT_NE(written.find("object Print: TAction"), String::npos) << written;
}

}  // namespace
