// Menu items on real menu handles: what the system menu holds after building and after each change, the
// change message to the form, commands, shortcuts and owner drawing.
#include "platform/ui/Menus.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/Canvas.h"
#include "platform/ui/ControlMessages.h"
#include "platform/ui/UtilWindow.h"
#include "platform/ui/WinText.h"

namespace {

struct TMenuEntry {
    String Text;
    UINT Type;
    UINT State;
    HMENU SubMenu;
};

TMenuEntry EntryAt(HMENU menu, UINT position) {
    wchar_t text[256] = {};
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_SUBMENU | MIIM_STRING;
    info.dwTypeData = text;
    info.cch = 255;
    EXPECT_TRUE(GetMenuItemInfoW(menu, position, TRUE, &info));
    return {FromWin(text), info.fType, info.fState, info.hSubMenu};
}

std::vector<String> Texts(HMENU menu) {
    std::vector<String> texts;
    for (int i = 0; i < GetMenuItemCount(menu); ++i)
        texts.push_back(EntryAt(menu, UINT(i)).Text);
    return texts;
}

// A popup menu "&File" { "&Open\tCtrl+O", "-", "E&xit" } plus "帮助".
class MenuFixture : public ::testing::Test {
public:
    void SetUp() override {
        Menu = std::make_unique<TPopupMenu>(nullptr);
        File = Add(Menu->Items(), "&File");
        Open = Add(File, "&Open");
        Open->SetShortCut(TextToShortCut("Ctrl+O"));
        Add(File, "-");
        Exit = Add(File, "E&xit");
        Help = Add(Menu->Items(), "帮助");
    }
    TMenuItem* Add(TMenuItem* parent, const String& caption) {
        auto* item = new TMenuItem(nullptr);
        item->SetCaption(caption);
        parent->Add(item);
        return item;
    }
    void Count(TObject*) { ++Clicks; }

    std::unique_ptr<TPopupMenu> Menu;
    TMenuItem *File, *Open, *Exit, *Help;
    int Clicks = 0;
};

TEST_F(MenuFixture, BuildsTheTreeIntoMenuHandles) {
    HMENU root = Menu->Handle();
    EXPECT_EQ(Texts(root), (std::vector<String>{"&File", "帮助"}));
    TMenuEntry file = EntryAt(root, 0);
    ASSERT_EQ(file.SubMenu, File->Handle());
    EXPECT_EQ(Texts(file.SubMenu), (std::vector<String>{"&Open\tCtrl+O", "", "E&xit"}));
    EXPECT_TRUE(EntryAt(file.SubMenu, 1).Type & MFT_SEPARATOR);
    EXPECT_EQ(GetMenuItemID(file.SubMenu, 2), Exit->Command());
    EXPECT_EQ(EntryAt(root, 1).SubMenu, nullptr);
}

TEST_F(MenuFixture, ChangesReachTheBuiltHandles) {
    HMENU root = Menu->Handle();
    HMENU sub = File->Handle();
    Open->SetChecked(true);
    Exit->SetEnabled(false);
    Open->SetCaption("&Load");
    Help->SetDefault(true);
    EXPECT_TRUE(EntryAt(sub, 0).State & MFS_CHECKED);
    EXPECT_EQ(EntryAt(sub, 0).Text, "&Load\tCtrl+O");
    EXPECT_TRUE(EntryAt(sub, 2).State & MFS_GRAYED);
    EXPECT_TRUE(EntryAt(root, 1).State & MFS_DEFAULT);

    Exit->SetVisible(false);
    EXPECT_EQ(GetMenuItemCount(sub), 2);
    Exit->SetVisible(true);
    EXPECT_EQ(Texts(sub).back(), "E&xit");

    // Help gains a sub-menu, File loses all of its items: the root entries follow.
    Add(Help, "关于");
    EXPECT_EQ(EntryAt(root, 1).SubMenu, Help->Handle());
    File->Clear();
    EXPECT_EQ(EntryAt(root, 0).SubMenu, nullptr);
    // The emptied sub-menu still belongs to File, not to the system: it stays valid until File goes.
    EXPECT_TRUE(IsMenu(sub));
}

TEST_F(MenuFixture, FreeingAnItemTakesItOutAndKeepsSiblingsWhole) {
    HMENU sub = File->Handle();
    delete Open;
    EXPECT_EQ(File->Count(), 2);
    EXPECT_EQ(Texts(sub), (std::vector<String>{"", "E&xit"}));
    Menu->Items()->Remove(File);
    EXPECT_EQ(Texts(Menu->Handle()), (std::vector<String>{"帮助"}));
    EXPECT_TRUE(IsMenu(sub));
    delete File;
    EXPECT_FALSE(IsMenu(sub));
}

TEST_F(MenuFixture, RadioItemsOfOneGroupCheckOneAtATime) {
    for (TMenuItem* item : {Open, Exit}) {
        item->SetRadioItem(true);
        item->SetGroupIndex(1);
    }
    Open->SetChecked(true);
    Exit->SetChecked(true);
    EXPECT_FALSE(Open->Checked());
    EXPECT_TRUE(EntryAt(File->Handle(), 2).Type & MFT_RADIOCHECK);
    Open->SetGroupIndex(2);
    Open->SetChecked(true);
    EXPECT_TRUE(Exit->Checked()) << "another group is left alone";
}

TEST_F(MenuFixture, TreeEditsRefuseCyclesAndFindIgnoresMarks) {
    EXPECT_EQ(Menu->Items()->Find("FILE"), File);
    EXPECT_EQ(File->Find("exit"), Exit);
    EXPECT_THROW(File->Add(Menu->Items()->Items(1)), EMenuError) << "already has a parent";
    Menu->Items()->Remove(File);
    EXPECT_THROW(Open->Add(File), EMenuError) << "a menu inside its own sub-item";
    EXPECT_THROW(File->Items(3), EMenuError);
    delete File;
    EXPECT_EQ(Menu->Items()->Find("帮助"), Help);
    EXPECT_EQ(Menu->Items()->Find("help"), nullptr);
}

TEST_F(MenuFixture, CommandsAndShortCutsClickEnabledItems) {
    Open->OnClick = TNotifyEvent::Of<&MenuFixture::Count>(this);
    EXPECT_TRUE(Menu->DispatchCommand(Open->Command()));
    EXPECT_FALSE(Menu->DispatchCommand(Menu->Items()->Command())) << "the root is no item";

    BYTE keys[256] = {};
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    TMessage ctrlO{WM_KEYDOWN, 'O', 0, 0};
    EXPECT_TRUE(Menu->IsShortCut(ctrlO));
    TMessage altO{WM_SYSKEYDOWN, 'O', 0x20000000, 0};
    EXPECT_FALSE(Menu->IsShortCut(altO));
    File->SetEnabled(false);
    EXPECT_FALSE(Menu->IsShortCut(ctrlO)) << "inside a disabled sub-menu";
    File->SetEnabled(true);
    Open->SetEnabled(false);
    EXPECT_FALSE(Menu->IsShortCut(ctrlO));
    EXPECT_TRUE(Menu->DispatchCommand(Open->Command())) << "the menu has it, though it does nothing";
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
    EXPECT_EQ(Clicks, 2);
}

TEST(MenuAccelerators, FindTheMarkedCharacter) {
    struct Case {
        Word Key;
        const char* Caption;
        bool Accel;
    };
    const Case cases[] = {
        {'F', "&File", true},    {'F', "&file", true}, {'I', "&File", false},
        {'X', "E&xit", true},    {'A', "A&&B", false}, {'B', "A&&&B", true},
        {'S', "保存(&S)", true}, {'S', "S&", false},   {'O', "Open", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Caption);
        EXPECT_EQ(IsAccel(c.Key, c.Caption), c.Accel);
    }
}

// Records the messages a form would receive from its main menu.
struct TFormProbe {
    HWND Handle = nullptr;
    int MenuChanges = 0;
    void WndProc(TMessage& m) {
        if (m.Msg == CM_MENUCHANGED) ++MenuChanges;
        m.Result = DefWindowProcW(Handle, m.Msg, m.WParam, m.LParam);
    }
};

TEST(MainMenu, TellsItsFormOfEveryChange) {
    TFormProbe form;
    form.Handle = AllocateHWnd(TWndMethod::Of<&TFormProbe::WndProc>(&form));
    {
        TMainMenu menu(nullptr);
        auto* item = new TMenuItem(nullptr);
        item->SetCaption("&Test");
        menu.Items()->Add(item);
        EXPECT_EQ(form.MenuChanges, 0) << "no window yet";
        menu.SetWindowHandle(form.Handle);
        EXPECT_EQ(GetMenu(form.Handle), menu.Handle());
        item->SetCaption("&Data");
        item->SetEnabled(false);
        EXPECT_EQ(form.MenuChanges, 2);
        EXPECT_EQ(Texts(menu.Handle()), std::vector<String>{"&Data"});
    }
    EXPECT_EQ(form.MenuChanges, 2) << "a menu being freed sends nothing";
    EXPECT_EQ(GetMenu(form.Handle), nullptr) << "nor leaves the window holding a freed bar";
    DeallocateHWnd(form.Handle);
}

struct TDrawLog {
    int Measured = 0;
    void Measure(TObject*, TCanvas*, Integer& width, Integer& height) {
        ++Measured;
        width = 77;
        height = 33;
    }
};

TEST_F(MenuFixture, OwnerDrawnItemsAreMeasuredByTheirHandler) {
    Menu->SetOwnerDraw(true);
    EXPECT_TRUE(EntryAt(File->Handle(), 0).Type & MFT_OWNERDRAW);
    TDrawLog log;
    Open->OnMeasureItem = TMenuMeasureItemEvent::Of<&TDrawLog::Measure>(&log);
    MEASUREITEMSTRUCT measure{ODT_MENU, 0, Open->Command(), 0, 0, 0};
    ASSERT_TRUE(Menu->DispatchMeasureItem(measure));
    EXPECT_EQ(log.Measured, 1);
    EXPECT_EQ(measure.itemWidth, 77u);
    EXPECT_EQ(measure.itemHeight, 33u);
    MEASUREITEMSTRUCT plain{ODT_MENU, 0, Exit->Command(), 0, 0, 0};
    ASSERT_TRUE(Menu->DispatchMeasureItem(plain));
    EXPECT_GT(plain.itemWidth, 0u) << "the plain measure sizes the caption";
    MEASUREITEMSTRUCT foreign{ODT_MENU, 0, 0xFFFF, 0, 0, 0};
    EXPECT_FALSE(Menu->DispatchMeasureItem(foreign));
    Menu->SetOwnerDraw(false);
    EXPECT_FALSE(EntryAt(File->Handle(), 0).Type & MFT_OWNERDRAW);
}

TEST_F(MenuFixture, AnOwnerDrawnItemKeepsTheClippingItsDrawingLeftAndNothingElse) {
    Menu->SetOwnerDraw(true);
    // Draws the whole item, its own submenu arrow included, so the system's must stay out of it.
    struct TWholeItem {
        void Draw(TObject*, TCanvas* canvas, TRect rect, bool) {
            SetTextColor(canvas->Handle(), RGB(1, 2, 3));
            ExcludeClipRect(canvas->Handle(), rect.left, rect.top, rect.right, rect.bottom);
        }
    } owner;
    File->OnDrawItem = TMenuDrawItemEvent::Of<&TWholeItem::Draw>(&owner);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 100, 40);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    SetTextColor(dc, RGB(9, 9, 9));
    DRAWITEMSTRUCT draw{ODT_MENU,
                        0,
                        File->Command(),
                        ODA_DRAWENTIRE,
                        0,
                        reinterpret_cast<HWND>(Menu->Handle()),
                        dc,
                        RECT{0, 0, 100, 20},
                        0};
    ASSERT_TRUE(Menu->DispatchDrawItem(draw));
    EXPECT_FALSE(PtVisible(dc, 50, 10)) << "the item stays out of what is drawn next";
    EXPECT_TRUE(PtVisible(dc, 50, 30)) << "the rest of the menu does not";
    EXPECT_EQ(GetTextColor(dc), RGB(9, 9, 9)) << "the rest of the drawing's changes are undone";
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

TEST_F(MenuFixture, PopupNamesItsComponentAndFiresOnPopup) {
    struct TLog {
        TPopupMenu* Menu;
        TComponent* SeenComponent = nullptr;
        void Popup(TObject*) {
            SeenComponent = Menu->PopupComponent();
            // Closes the menu as soon as it opens, so the test does not wait for a user.
            PostMessageW(Menu->WindowHandle(), WM_CANCELMODE, 0, 0);
        }
    } log{Menu.get()};
    auto owner = std::make_unique<TComponent>(nullptr);
    Menu->OnPopup = TNotifyEvent::Of<&TLog::Popup>(&log);
    Menu->SetPopupComponent(owner.get());
    Menu->Popup(10, 10);
    EXPECT_EQ(log.SeenComponent, owner.get());
    owner.reset();
    EXPECT_EQ(Menu->PopupComponent(), nullptr) << "a freed component is forgotten";
}

}  // namespace
