// The data-aware edit and check box and the lookup grid in a form description that sets their
// drag-and-dock properties and events: the description loads, and a dock drag carries a control into the
// lookup grid, which is a dock site there.
#include <gtest/gtest.h>

#include <functional>

#include "dbgrid/editors/DBCheckBoxGx.h"
#include "dbgrid/editors/DBComboBoxGx.h"
#include "dbgrid/editors/DBLookupGridsGx.h"
#include "dbgrid/tests/win/WinTestSupport.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/ui/Docking.h"

namespace {

String NameOf(TObject* object) {
    auto* component = dynamic_cast<TComponent*>(object);
    return component ? component->Name() : String("nil");
}

class TDbGridDockForm : public TForm {
    HX_CLASS(TDbGridDockForm, TForm)
public:
    explicit TDbGridDockForm(TComponent* owner) : TForm(owner) {}
    static void Describe(TClassInfoBuilder& b) {
        b.Field("Combo1", &TDbGridDockForm::Combo1);
        b.Field("Check1", &TDbGridDockForm::Check1);
        b.Field("List1", &TDbGridDockForm::List1);
        b.Method<&TDbGridDockForm::ClientStartDock>("ClientStartDock");
        b.Method<&TDbGridDockForm::ClientEndDock>("ClientEndDock");
        b.Method<&TDbGridDockForm::ComboConstrainedResize>("ComboConstrainedResize");
        b.Method<&TDbGridDockForm::ListDockOver>("ListDockOver");
        b.Method<&TDbGridDockForm::ListDockDrop>("ListDockDrop");
    }

    TDBComboBoxGx* Combo1 = nullptr;
    TDBCheckBoxGx* Check1 = nullptr;
    TDBLookupGridGx* List1 = nullptr;
    String Log;

    void ClientStartDock(TObject* sender, TDragDockObject*&) { Log += NameOf(sender) + ".OnStartDock;"; }
    void ClientEndDock(TObject* sender, TObject* target, Integer, Integer) {
        Log += NameOf(sender) + ".OnEndDock(" + NameOf(target) + ");";
    }
    void ComboConstrainedResize(TObject*, Integer&, Integer&, Integer& maxWidth, Integer&) { maxWidth = 150; }
    void ListDockOver(TObject* sender, TDragDockObject*, Integer, Integer, TDragState state, bool&) {
        if (state == dsDragEnter) Log += NameOf(sender) + ".OnDockOver(enter);";
    }
    void ListDockDrop(TObject* sender, TDragDockObject* source, Integer, Integer) {
        Log += NameOf(sender) + ".OnDockDrop(" + NameOf(source->Control()) + ");";
    }
};
HX_COMPONENT_IMPL(TDbGridDockForm)

class DockingTest : public DbGridWinTest {
protected:
    void SetUp() override {
        DbGridWinTest::SetUp();
        RegisterClasses({TDbGridDockForm::StaticClass()});
        DockForm = New<TDbGridDockForm>(nullptr);
        DockForm->Show();
        Pump();
    }
    void TearDown() override {
        CancelDrag();
        FreeAndNil(DockForm);
        DbGridWinTest::TearDown();
    }
    // The mouse as the drag window hears it (that window sits at the screen's origin).
    void DragMouse(UINT msg, POINT screen) {
        PostMessageW(GetCapture(), msg, msg == WM_MOUSEMOVE ? MK_LBUTTON : 0, MAKELPARAM(screen.x, screen.y));
        Pump();
    }
    void DockIntoTheList(TControl* client) {
        const POINT drop = DockForm->List1->ClientToScreen(POINT{40, 60});
        client->BeginDrag(true);
        DragMouse(WM_MOUSEMOVE, drop);
        DragMouse(WM_LBUTTONUP, drop);
    }

    TDbGridDockForm* DockForm = nullptr;
};

TEST_F(DockingTest, TheDescriptionSetsTheDockPropertiesAndEvents) {
    EXPECT_EQ(dkDock, DockForm->Combo1->DragKind());
    EXPECT_TRUE(DockForm->Combo1->OnStartDock);
    EXPECT_TRUE(DockForm->Combo1->OnEndDock);
    EXPECT_EQ(dkDock, DockForm->Check1->DragKind());
    EXPECT_TRUE(DockForm->Check1->OnStartDock);
    EXPECT_TRUE(DockForm->Check1->OnEndDock);
    EXPECT_TRUE(DockForm->List1->DockSite());
    EXPECT_TRUE(DockForm->List1->OnDockOver);
    EXPECT_TRUE(DockForm->List1->OnDockDrop);
    DockForm->Combo1->SetWidth(300);
    EXPECT_EQ(150, DockForm->Combo1->Width()) << "OnConstrainedResize limits the edit";
}

TEST_F(DockingTest, TheEditAndTheCheckBoxDockIntoTheLookupGrid) {
    struct TCase {
        const char* Name;
        std::function<TControl*(TDbGridDockForm*)> Client;
    } const cases[] = {
        {"Combo1", [](TDbGridDockForm* form) -> TControl* { return form->Combo1; }},
        {"Check1", [](TDbGridDockForm* form) -> TControl* { return form->Check1; }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TControl* client = c.Client(DockForm);
        DockForm->Log.clear();
        DockIntoTheList(client);
        const String name = c.Name;
        EXPECT_EQ(
            name + ".OnStartDock;List1.OnDockOver(enter);List1.OnDockDrop(" + name + ");" + name + ".OnEndDock(List1);",
            DockForm->Log);
        EXPECT_EQ(DockForm->List1, client->Parent());
    }
}

}  // namespace
