// A push button in a form description that sets its drag-and-dock properties and events: the description
// loads, and a dock drag carries the button into a dock site.
#include <gtest/gtest.h>

#include "buttons/tests/win/ButtonsFixture.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/ui/Application.h"
#include "platform/ui/Docking.h"
#include "platform/ui/ExtCtrls.h"

namespace {

String NameOf(TObject* object) {
    auto* component = dynamic_cast<TComponent*>(object);
    return component ? component->Name() : String("nil");
}

class TButtonDockForm : public TForm {
    HX_CLASS(TButtonDockForm, TForm)
public:
    explicit TButtonDockForm(TComponent* owner) : TForm(owner) {}
    static void Describe(TClassInfoBuilder& b) {
        b.Field("Button1", &TButtonDockForm::Button1);
        b.Field("Dock1", &TButtonDockForm::Dock1);
        b.Method<&TButtonDockForm::ButtonStartDock>("ButtonStartDock");
        b.Method<&TButtonDockForm::ButtonEndDock>("ButtonEndDock");
        b.Method<&TButtonDockForm::PanelDockDrop>("PanelDockDrop");
    }

    TBkButton* Button1 = nullptr;
    TPanel* Dock1 = nullptr;
    String Log;

    void ButtonStartDock(TObject* sender, TDragDockObject*&) { Log += NameOf(sender) + ".OnStartDock;"; }
    void ButtonEndDock(TObject* sender, TObject* target, Integer, Integer) {
        Log += NameOf(sender) + ".OnEndDock(" + NameOf(target) + ");";
    }
    void PanelDockDrop(TObject* sender, TDragDockObject* source, Integer, Integer) {
        Log += NameOf(sender) + ".OnDockDrop(" + NameOf(source->Control()) + ");";
    }
};
HX_COMPONENT_IMPL(TButtonDockForm)

class ButtonDockingTest : public ButtonsTest {
protected:
    void SetUp() override {
        ButtonsTest::SetUp();
        RegisterClasses({TButtonDockForm::StaticClass()});
        Form = New<TButtonDockForm>(nullptr);
        Form->Show();
        Pump();
    }
    void TearDown() override {
        CancelDrag();
        FreeAndNil(Form);
        ButtonsTest::TearDown();
    }
    // The mouse as the drag window hears it (that window sits at the screen's origin).
    void DragMouse(UINT msg, POINT screen) {
        PostMessageW(GetCapture(), msg, msg == WM_MOUSEMOVE ? MK_LBUTTON : 0, MAKELPARAM(screen.x, screen.y));
        Pump();
    }

    TButtonDockForm* Form = nullptr;
};

TEST_F(ButtonDockingTest, TheButtonsDockPropertiesLoadAndItDocksIntoASite) {
    EXPECT_EQ(Form->Button1->DragKind(), dkDock);
    EXPECT_EQ(Form->Button1->Width(), 75) << "the description keeps the button's default size";
    EXPECT_TRUE(Form->Dock1->DockSite());

    const POINT drop = Form->Dock1->ClientToScreen(POINT{30, 60});
    Form->Button1->BeginDrag(true);
    DragMouse(WM_MOUSEMOVE, drop);
    DragMouse(WM_LBUTTONUP, drop);
    EXPECT_EQ(Form->Log, "Button1.OnStartDock;Dock1.OnDockDrop(Button1);Button1.OnEndDock(Dock1);");
    EXPECT_EQ(Form->Button1->Parent(), Form->Dock1);
}

}  // namespace
