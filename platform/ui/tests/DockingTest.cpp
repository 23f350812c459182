// Drag and dock: a form description that sets the dock properties and events loads; a dock drag carries
// its control into the site it is dropped on, and every refusal leaves the control where it was.
#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/Docking.h"
#include "platform/ui/tests/ProbeControls.h"
#include "platform/ui/tests/TestServices.h"

namespace {

// Client starts in the dock site Home; Site is the other dock site.
class TDockForm : public TForm {
    HX_CLASS(TDockForm, TForm)
public:
    explicit TDockForm(TComponent* owner) : TForm(owner) {}
    static void Describe(TClassInfoBuilder& b) {
        b.Field("Home", &TDockForm::Home);
        b.Field("Client", &TDockForm::Client);
        b.Field("Site", &TDockForm::Site);
        b.Method<&TDockForm::ClientStartDock>("ClientStartDock");
        b.Method<&TDockForm::ClientEndDock>("ClientEndDock");
        b.Method<&TDockForm::ClientConstrainedResize>("ClientConstrainedResize");
        b.Method<&TDockForm::SiteGetSiteInfo>("SiteGetSiteInfo");
        b.Method<&TDockForm::SiteDockOver>("SiteDockOver");
        b.Method<&TDockForm::SiteDockDrop>("SiteDockDrop");
        b.Method<&TDockForm::SiteUnDock>("SiteUnDock");
    }

    TProbeControl* Home = nullptr;
    TProbeControl* Client = nullptr;
    TProbeControl* Site = nullptr;

    // Switches for the handlers.
    bool SiteTakesClient = true;
    bool SiteAccepts = true;
    bool HomeLetsGo = true;
    Integer ClientMaxWidth = 0;

    void ClientStartDock(TObject* sender, TDragDockObject*&) { Log(sender, "OnStartDock"); }
    void ClientEndDock(TObject* sender, TObject* target, Integer, Integer) {
        Log(sender, "OnEndDock(" + NameOf(target) + ")");
    }
    void ClientConstrainedResize(TObject*, Integer&, Integer&, Integer& maxWidth, Integer&) {
        if (ClientMaxWidth) maxWidth = ClientMaxWidth;
    }
    void SiteGetSiteInfo(TObject*, TControl*, RECT&, POINT, bool& canDock) { canDock = SiteTakesClient; }
    void SiteDockOver(TObject* sender, TDragDockObject* source, Integer, Integer, TDragState state, bool& accept) {
        static const char* const kStates[] = {"enter", "leave", "move"};
        Log(sender, String("OnDockOver(") + kStates[state] + "," + NameOf(source->Control()) + ")");
        accept = SiteAccepts;
    }
    void SiteDockDrop(TObject* sender, TDragDockObject* source, Integer x, Integer y) {
        Log(sender,
            "OnDockDrop(" + NameOf(source->Control()) + "," + std::to_string(x) + "," + std::to_string(y) + ")");
    }
    void SiteUnDock(TObject* sender, TControl* client, TWinControl* newTarget, bool& allow) {
        Log(sender, "OnUnDock(" + NameOf(client) + "," + NameOf(newTarget) + ")");
        allow = HomeLetsGo;
    }
};
HX_COMPONENT_IMPL(TDockForm)

class DockingTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        RegisterClasses({TDockForm::StaticClass()});
        Form = New<TDockForm>(nullptr);
        FMade.push_back(Form);
        ShowActive(Form);
        TakeLog();
    }
    void TearDown() override {
        CancelDrag();
        ControlsTest::TearDown();
    }
    // The client is pressed at (5, 5) and, being dmAutomatic, starts its dock drag there.
    void Press() {
        Services.Cursor = Form->Client->ClientToScreen(POINT{5, 5});
        Post(Form->Client, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    }
    // The mouse as the drag window hears it (that window sits at the screen's origin).
    void MoveTo(POINT screen) {
        PostMessageW(GetCapture(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(screen.x, screen.y));
        Pump();
    }
    void Release(POINT screen) {
        PostMessageW(GetCapture(), WM_LBUTTONUP, 0, MAKELPARAM(screen.x, screen.y));
        Pump();
    }
    POINT OverSite() const { return Form->Site->ClientToScreen(POINT{40, 50}); }

    TCursorServices Services;
    TServicesScope Scope{Services};
    TDockForm* Form = nullptr;
};

TEST_F(DockingTest, TheFormDescriptionSetsTheDockPropertiesAndEvents) {
    EXPECT_EQ(Form->Client->DragKind(), dkDock);
    EXPECT_EQ(Form->Home->DragKind(), dkDrag) << "the default";
    EXPECT_TRUE(Form->Site->DockSite());
    EXPECT_TRUE(Form->Home->DockSite());
    EXPECT_FALSE(Form->Client->DockSite()) << "the default";
    EXPECT_TRUE(Form->Client->OnStartDock);
    EXPECT_TRUE(Form->Client->OnEndDock);
    EXPECT_TRUE(Form->Client->OnConstrainedResize);
    EXPECT_TRUE(Form->Site->OnGetSiteInfo);
    EXPECT_TRUE(Form->Site->OnDockOver);
    EXPECT_TRUE(Form->Site->OnDockDrop);
    EXPECT_TRUE(Form->Site->OnUnDock);
}

TEST_F(DockingTest, ADropOnASiteMovesTheClientThereAtTheDraggedPlace) {
    Press();
    EXPECT_TRUE(Form->Client->Dragging());
    EXPECT_TRUE(dynamic_cast<TDragDockObject*>(ActiveDragObject()));
    MoveTo(OverSite());
    EXPECT_EQ(TakeLog(), "Client.OnStartDock;Site.OnDockOver(enter,Client);Site.OnDockOver(move,Client);");
    EXPECT_EQ(ActiveDragObject()->DragTarget(), Form->Site);
    EXPECT_EQ(GetCursor(), Screen->Cursors(crDefault));

    Release(OverSite());
    EXPECT_EQ(TakeLog(), "Home.OnUnDock(Client,Site);Site.OnDockDrop(Client,40,50);Client.OnEndDock(Site);");
    EXPECT_EQ(Form->Client->Parent(), Form->Site);
    const RECT r = Form->Client->BoundsRect();
    EXPECT_EQ(r.left, 35) << "the point it was held by lands under the cursor";
    EXPECT_EQ(r.top, 45);
    EXPECT_EQ(r.right - r.left, 80);
    EXPECT_EQ(r.bottom - r.top, 30);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(DockingTest, EveryRefusalOrCancelLeavesTheClientInItsSite) {
    struct TCase {
        const char* Name;
        std::function<void()> Arrange;
        std::function<void()> End;
        const char* Log;
    } cases[] = {
        {"the site refuses in OnDockOver", [this] { Form->SiteAccepts = false; }, [this] { Release(OverSite()); },
         "Site.OnDockOver(leave,Client);Client.OnEndDock(nil);"},
        {"the old site keeps it in OnUnDock", [this] { Form->HomeLetsGo = false; }, [this] { Release(OverSite()); },
         "Home.OnUnDock(Client,Site);Site.OnDockOver(leave,Client);Client.OnEndDock(nil);"},
        {"Escape", [] {}, [this] { Post(Form->Home, WM_KEYDOWN, VK_ESCAPE, 1); },
         "Site.OnDockOver(leave,Client);Client.OnEndDock(nil);"},
        {"the site's OnGetSiteInfo refuses the client", [this] { Form->SiteTakesClient = false; },
         [this] { Release(OverSite()); }, "Client.OnEndDock(nil);"},
        {"released outside every site", [] {},
         [this] {
             const POINT outside = Form->ClientToScreen(POINT{180, 120});
             MoveTo(outside);
             Release(outside);
         },
         "Site.OnDockOver(leave,Client);Client.OnEndDock(nil);"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Form->SiteTakesClient = Form->SiteAccepts = Form->HomeLetsGo = true;
        c.Arrange();
        Press();
        MoveTo(OverSite());
        EXPECT_EQ(GetCursor(), Screen->Cursors(Form->SiteAccepts && Form->SiteTakesClient ? crDefault : crNoDrop));
        TakeLog();
        c.End();
        EXPECT_EQ(TakeLog(), c.Log);
        EXPECT_FALSE(Form->Client->Dragging());
        EXPECT_EQ(Form->Client->Parent(), Form->Home);
        EXPECT_EQ(Form->Client->Left(), 10);
        ReleaseCapture();
    }
}

TEST_F(DockingTest, OnConstrainedResizeNarrowsTheLimitsForEachResizeOnly) {
    TProbeControl* client = Form->Client;
    client->Constraints()->SetMinWidth(20);
    Form->ClientMaxWidth = 50;
    client->SetWidth(80);
    EXPECT_EQ(client->Width(), 50);
    client->SetWidth(10);
    EXPECT_EQ(client->Width(), 20) << "the constraints' own limits still hold";
    EXPECT_EQ(client->Constraints()->MaxWidth(), 0) << "the handler's limit is not kept";
    MINMAXINFO info{};
    info.ptMaxTrackSize = POINT{5000, 5000};
    SendMessageW(client->Handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMaxTrackSize.x, 50) << "the user's resizing hears the handler too";
    Form->ClientMaxWidth = 0;
    client->SetWidth(80);
    EXPECT_EQ(client->Width(), 80);
}

TEST_F(DockingTest, AFreedSiteIsNoLongerATarget) {
    delete Form->Site;
    Form->Site = nullptr;
    const POINT where = Form->ClientToScreen(POINT{240, 60});
    EXPECT_EQ(FindDockSite(where, Form->Client), nullptr);
    EXPECT_EQ(FindDockSite(Form->Home->ClientToScreen(POINT{20, 100}), Form->Client), Form->Home);
    EXPECT_EQ(FindDockSite(Form->Home->ClientToScreen(POINT{20, 100}), Form->Home), nullptr)
        << "a site is never a target for itself";
}

}  // namespace
