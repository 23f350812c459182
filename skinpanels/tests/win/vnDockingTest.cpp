// The panel and the label in a form description that sets their drag-and-dock properties and events: the
// description loads, and a dock drag carries the label into the panel through the panel's dock events.
#include <gtest/gtest.h>

#include "platform/rtl/ClassRegistry.h"
#include "platform/ui/Application.h"
#include "platform/ui/Docking.h"
#include "skinpanels/tests/win/SkinPanelsFixture.h"

namespace {

String NameOf(TObject* object) {
    auto* component = dynamic_cast<TComponent*>(object);
    return component ? component->Name() : String("nil");
}

class TPanelDockForm : public TForm {
    HX_CLASS(TPanelDockForm, TForm)
public:
    explicit TPanelDockForm(TComponent* owner) : TForm(owner) {}
    static void Describe(TClassInfoBuilder& b) {
        b.Field("Label1", &TPanelDockForm::Label1);
        b.Field("Panel1", &TPanelDockForm::Panel1);
        b.Method<&TPanelDockForm::ClientStartDock>("ClientStartDock");
        b.Method<&TPanelDockForm::ClientEndDock>("ClientEndDock");
        b.Method<&TPanelDockForm::PanelDockOver>("PanelDockOver");
        b.Method<&TPanelDockForm::PanelDockDrop>("PanelDockDrop");
        b.Method<&TPanelDockForm::PanelGetSiteInfo>("PanelGetSiteInfo");
        b.Method<&TPanelDockForm::PanelUnDock>("PanelUnDock");
        b.Method<&TPanelDockForm::PanelConstrainedResize>("PanelConstrainedResize");
    }

    TvnSkinStdLabel* Label1 = nullptr;
    TvnSkinPanel* Panel1 = nullptr;
    String Log;

    void ClientStartDock(TObject* sender, TDragDockObject*&) { Log += NameOf(sender) + ".OnStartDock;"; }
    void ClientEndDock(TObject* sender, TObject* target, Integer, Integer) {
        Log += NameOf(sender) + ".OnEndDock(" + NameOf(target) + ");";
    }
    void PanelDockOver(TObject* sender, TDragDockObject*, Integer, Integer, TDragState state, bool&) {
        if (state == dsDragEnter) Log += NameOf(sender) + ".OnDockOver(enter);";
    }
    void PanelDockDrop(TObject* sender, TDragDockObject* source, Integer, Integer) {
        Log += NameOf(sender) + ".OnDockDrop(" + NameOf(source->Control()) + ");";
    }
    void PanelGetSiteInfo(TObject*, TControl*, RECT&, POINT, bool&) {}
    void PanelUnDock(TObject* sender, TControl*, TWinControl*, bool&) { Log += NameOf(sender) + ".OnUnDock;"; }
    void PanelConstrainedResize(TObject*, Integer&, Integer&, Integer& maxWidth, Integer&) { maxWidth = 250; }
};
HX_COMPONENT_IMPL(TPanelDockForm)

class PanelDockingTest : public SkinPanelsTest {
protected:
    void SetUp() override {
        SkinPanelsTest::SetUp();
        RegisterClasses({TPanelDockForm::StaticClass()});
        Form = New<TPanelDockForm>(nullptr);
        Form->Show();
        Pump();
    }
    void TearDown() override {
        CancelDrag();
        FreeAndNil(Form);
        SkinPanelsTest::TearDown();
    }
    // The mouse as the drag window hears it (that window sits at the screen's origin).
    void DragMouse(UINT msg, POINT screen) {
        PostMessageW(GetCapture(), msg, msg == WM_MOUSEMOVE ? MK_LBUTTON : 0, MAKELPARAM(screen.x, screen.y));
        Pump();
    }

    TPanelDockForm* Form = nullptr;
};

TEST_F(PanelDockingTest, TheDescriptionSetsTheDockPropertiesAndEventsOfThePanelAndTheLabel) {
    EXPECT_EQ(Form->Label1->DragKind(), dkDock);
    EXPECT_TRUE(Form->Label1->OnStartDock);
    EXPECT_TRUE(Form->Label1->OnEndDock);
    EXPECT_EQ(Form->Panel1->DragKind(), dkDock);
    EXPECT_TRUE(Form->Panel1->DockSite());
    EXPECT_TRUE(Form->Panel1->OnDockOver);
    EXPECT_TRUE(Form->Panel1->OnDockDrop);
    EXPECT_TRUE(Form->Panel1->OnGetSiteInfo);
    EXPECT_TRUE(Form->Panel1->OnUnDock);
    EXPECT_TRUE(Form->Panel1->OnStartDock);
    EXPECT_TRUE(Form->Panel1->OnEndDock);
    Form->Panel1->SetWidth(400);
    EXPECT_EQ(Form->Panel1->Width(), 250) << "OnConstrainedResize limits the panel";
}

TEST_F(PanelDockingTest, TheLabelDocksIntoThePanel) {
    const POINT grab = Mouse->CursorPos();
    const POINT drop = Form->Panel1->ClientToScreen(POINT{30, 60});
    Form->Label1->BeginDrag(true);
    DragMouse(WM_MOUSEMOVE, drop);
    DragMouse(WM_LBUTTONUP, drop);
    EXPECT_EQ(Form->Log,
              "Label1.OnStartDock;Panel1.OnDockOver(enter);Panel1.OnDockDrop(Label1);Label1.OnEndDock(Panel1);");
    EXPECT_EQ(Form->Label1->Parent(), Form->Panel1);
    const POINT labelOrigin = Form->ClientToScreen(POINT{20, 20});
    const POINT expected =
        Form->Panel1->ScreenToClient(POINT{labelOrigin.x + drop.x - grab.x, labelOrigin.y + drop.y - grab.y});
    EXPECT_EQ(Form->Label1->Left(), expected.x) << "the label keeps the place it was held by under the cursor";
    EXPECT_EQ(Form->Label1->Top(), expected.y);
}

}  // namespace
