// Menus of skinned windows while they are really open: a popup menu's window with the skin's bands and
// items, right-to-left items mirrored, which menus get a skin when the system menu gets none, and the
// skinned menu bar's keys (arrows, also on a right-to-left bar, Alt with a letter, F10) and disabled items.
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "platform/ui/Application.h"
#include "platform/ui/Menus.h"
#include "platform/ui/tests/TestServices.h"
#include "skin/forms/WndSkinData.h"
#include "skin/forms/WndSkinForm.h"
#include "skin/forms/WndSkinManage.h"
#include "skin/forms/WndSkinMenu.h"
#include "skin/tests/win/SkinFixture.h"
#include "skin/tests/win/SteelColours.h"

namespace {

TMenuItem* AddItem(TComponent* owner, TMenuItem* parent, const char* caption) {
    auto* item = new TMenuItem(owner);
    item->SetCaption(caption);
    parent->Add(item);
    return item;
}

class MenuSkinTest : public SkinnedFormsTest {
protected:
    TForm* MakeForm() {
        TForm* form = CreateNew<TForm>(nullptr);
        form->SetCaption("Menus");
        form->SetBounds(100, 100, 400, 300);
        Forms.push_back(form);
        return form;
    }
    static POINT ScreenPoint(HWND wnd, const TRect& r) {
        RECT window{};
        GetWindowRect(wnd, &window);
        return POINT{window.left + r.left + 2, window.top + r.top + 2};
    }
};

TEST_F(MenuSkinTest, AnOpenPopupMenuShowsTheSkinsBandsAroundItsItems) {
    StartSkin(SteelSkin());
    TForm* form = MakeForm();
    auto* popup = new TPopupMenu(form);  // made before the skin, which makes it owner-drawn
    AddItem(form, popup->Items(), "Open");
    AddItem(form, popup->Items(), "Close");
    ASSERT_TRUE(ShowSkinned(form));
    EXPECT_TRUE(popup->OwnerDraw());

    struct TSeen {
        bool Ran = false;
        LRESULT Query = 0;
        RECT Window{};
        TColor Outer = 0, Inner = 0, OuterFar = 0, InnerFar = 0, Band = 0, Item = 0;
    } seen;
    WhenMenuOpens([&](HWND menu) {
        seen.Ran = true;
        seen.Query = SendMessageW(menu, WM_SKIN_QUERY, 0, 0);
        GetWindowRect(menu, &seen.Window);
        const Integer w = seen.Window.right - seen.Window.left, h = seen.Window.bottom - seen.Window.top;
        seen.Outer = WindowPixel(menu, 0, h / 2);
        seen.Inner = WindowPixel(menu, 1, h / 2);
        seen.OuterFar = WindowPixel(menu, w - 1, h / 2);
        seen.InnerFar = WindowPixel(menu, w - 2, h / 2);
        seen.Band = WindowPixel(menu, w / 2, 2);
        seen.Item = WindowPixel(menu, w - 6, h / 4);
        EndMenu();
    });
    popup->Popup(200, 200);
    ASSERT_TRUE(seen.Ran) << "the menu opened";
    EXPECT_EQ(seen.Query, 1) << "the menu window belongs to a popup-menu skin";
    EXPECT_GT(seen.Window.right - seen.Window.left, 20);
    EXPECT_EQ(seen.Outer, kShadow) << "the three-pixel band on the left: outer ring";
    EXPECT_EQ(seen.Inner, kWhite) << "and its inner ring";
    EXPECT_EQ(seen.OuterFar, kDark) << "the band on the right";
    EXPECT_EQ(seen.InnerFar, kFace);
    EXPECT_EQ(seen.Band, kMenu) << "the third row of the top band is the background";
    EXPECT_EQ(seen.Item, kMenu) << "an item lies on the skin's background";
}

TEST_F(MenuSkinTest, WithoutAMenuBackgroundThePopupMenuKeepsTheSystemsLook) {
    auto top = SolidBitmap(10, 20, clNavy);
    StartSkin(PackedSkin("[Personality]\r\nTop=top.bmp\r\n", {{"top.bmp", top.get()}}));
    TForm* form = MakeForm();
    auto* popup = new TPopupMenu(form);
    AddItem(form, popup->Items(), "Open");
    ASSERT_TRUE(ShowSkinned(form));
    bool ran = false;
    LRESULT query = 0;
    TColor corner = 0;
    WhenMenuOpens([&](HWND menu) {
        ran = true;
        query = SendMessageW(menu, WM_SKIN_QUERY, 0, 0);
        corner = WindowPixel(menu, 0, 5);
        EndMenu();
    });
    popup->Popup(200, 200);
    ASSERT_TRUE(ran);
    EXPECT_EQ(query, 1) << "a popup-menu skin is still made";
    EXPECT_NE(corner, kShadow) << "but the system paints the frame";
}

// Where the pixels of one colour lie in an item's row, counted from the side where the item begins: its
// left edge, or its right edge in a right-to-left menu. Empty (First > Last) when there are none.
struct TSpan {
    Integer First = INT_MAX, Last = -1;
};

TSpan SpanOf(TBitmap* shot, const RECT& item, bool mirrored, const std::function<bool(TColor)>& wanted) {
    TSpan span;
    for (Integer y = item.top; y < item.bottom; ++y)
        for (Integer x = item.left; x < item.right; ++x) {
            if (!wanted(PixelOf(shot, x, y))) continue;
            const Integer from = mirrored ? item.right - 1 - x : x - item.left;
            span.First = std::min(span.First, from);
            span.Last = std::max(span.Last, from);
        }
    return span;
}

TEST_F(MenuSkinTest, ARightToLeftMenuMirrorsGlyphTextShortcutAndSubmenuArrow) {
    TRightToLeftServices rightToLeft;
    TServicesScope scope(rightToLeft);
    constexpr TColor kGround = RGB(255, 255, 255), kText = RGB(0, 0, 255), kCheck = RGB(0, 0, 0);
    auto top = SolidBitmap(10, 20, clNavy), side = SolidBitmap(3, 10, clNavy), bottom = SolidBitmap(10, 3, clNavy);
    // No menu item image: the items are drawn in the skin's colours, the same whether selected or not.
    StartSkin(
        PackedSkin("[Personality]\r\nTop=top.bmp\r\nLeft=side.bmp\r\nRight=side.bmp\r\nBottom=bottom.bmp\r\n"
                   "[Colours]\r\nMenu=255 255 255\r\nHilight=255 255 255\r\nMenuText=0 0 255\r\n"
                   "HilightText=0 0 255\r\n",
                   {{"top.bmp", top.get()}, {"side.bmp", side.get()}, {"bottom.bmp", bottom.get()}}));
    // "Open" (checked, Ctrl+O) and "Recent" with a submenu, under the bar's "File" and in a context menu.
    auto addItems = [](TComponent* owner, TMenuItem* parent) {
        TMenuItem* open = AddItem(owner, parent, "Open");
        open->SetChecked(true);
        open->SetShortCut(TextToShortCut("Ctrl+O"));
        AddItem(owner, AddItem(owner, parent, "Recent"), "One");
    };
    for (const TBiDiMode mode : {bdLeftToRight, bdRightToLeft}) {
        TForm* form = MakeForm();
        form->SetBiDiMode(mode);
        auto* bar = new TMainMenu(form);
        TMenuItem* file = AddItem(form, bar->Items(), "&File");
        addItems(form, file);
        form->SetMenu(bar);
        auto* context = new TPopupMenu(form);
        addItems(form, context->Items());
        TWndSkinForm* skin = ShowSkinned(form);
        ASSERT_TRUE(skin);
        SendMessageW(form->Handle(), WM_SKIN_PAINTFRAME, 0, 0);
        const POINT at = ScreenPoint(form->Handle(), skin->MenuBar()->Buttons(0)->Rect);
        struct TMenuCase {
            const char* Name;
            HMENU Menu;
            std::function<void()> Open;
        } menus[] = {
            {"the bar's menu", file->Handle(),
             [&] { SendMessageW(form->Handle(), WM_NCLBUTTONDOWN, HTMENU, MAKELPARAM(at.x, at.y)); }},
            {"a context menu", context->Handle(), [&] { context->Popup(200, 200); }},
        };
        for (const TMenuCase& menu : menus) {
            SCOPED_TRACE(String(menu.Name) + (mode == bdRightToLeft ? ", right to left" : ", left to right"));
            std::unique_ptr<TBitmap> shot;
            RECT rows[2]{};  // Open and Recent in the menu window
            WhenMenuOpens([&](HWND menuWindow) {
                shot = WindowShot(menuWindow);
                RECT window{};
                GetWindowRect(menuWindow, &window);
                for (UINT i = 0; i < 2; ++i) {
                    GetMenuItemRect(nullptr, menu.Menu, i, &rows[i]);
                    OffsetRect(&rows[i], -window.left, -window.top);
                }
                EndMenu();
            });
            menu.Open();
            ForgetMenuAction();
            ASSERT_TRUE(shot);
            const Integer width = rows[0].right - rows[0].left;
            ASSERT_GT(width, 60);
            const bool mirrored = mode == bdRightToLeft;

            const TSpan check = SpanOf(shot.get(), rows[0], mirrored, [](TColor c) { return c == kCheck; });
            EXPECT_GE(check.First, 1) << "the check mark in the glyph box, 16 pixels from the item's start";
            EXPECT_LT(check.Last, 17);
            const TSpan open = SpanOf(shot.get(), rows[0], mirrored, [](TColor c) { return c == kText; });
            EXPECT_GE(open.First, 20) << "the caption 3 pixels after the glyph box";
            EXPECT_LE(open.First, 23);
            EXPECT_GE(open.Last, width - 16) << "the shortcut up to 11 pixels before the item's end";
            EXPECT_LE(open.Last, width - 11);

            const TSpan recent = SpanOf(shot.get(), rows[1], mirrored, [](TColor c) { return c != kGround; });
            EXPECT_GE(recent.First, 20) << "nothing in the glyph box: no arrow at the item's start";
            EXPECT_GE(recent.Last, width - 10) << "the submenu's arrow at the item's end";
        }
    }
}

TEST_F(MenuSkinTest, WithoutSystemMenuSkinningEveryContextMenuIsSkinnedAndNoSystemMenuInAnyOrder) {
    TTestServices services;  // its clock moves on between the menus: no two right clicks make a double click
    TServicesScope scope(services);
    StartSkin(SteelSkin());
    Data->SetSkinControls(Data->SkinControls() & ~SkinBit(xcSystemMenu));
    TForm* form = MakeForm();
    auto* popup = new TPopupMenu(form);
    AddItem(form, popup->Items(), "Open");
    ASSERT_TRUE(ShowSkinned(form));
    enum TKind { kContext, kSystem };
    // Opens a menu of the kind as the user does, and answers whether its window was skinned.
    auto skinned = [&](TKind kind) {
        services.Ticks += 10000;
        LRESULT query = -1;
        WhenMenuOpens([&](HWND menu) {
            query = SendMessageW(menu, WM_SKIN_QUERY, 0, 0);
            EndMenu();
        });
        if (kind == kContext) {
            popup->Popup(200, 200);
        } else {
            RECT window{};
            GetWindowRect(form->Handle(), &window);
            SendMessageW(form->Handle(), WM_NCRBUTTONDOWN, HTCAPTION, MAKELPARAM(window.left + 150, window.top + 8));
        }
        ForgetMenuAction();
        EXPECT_NE(query, -1) << "the menu opened";
        return query == 1;
    };
    struct TSequence {
        const char* Name;
        std::vector<TKind> Menus;
    } sequences[] = {
        {"context, system, context", {kContext, kSystem, kContext}},
        {"system first, then twice of each", {kSystem, kContext, kContext, kSystem, kSystem, kContext}},
    };
    for (const TSequence& sequence : sequences) {
        SCOPED_TRACE(sequence.Name);
        for (size_t i = 0; i < sequence.Menus.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(skinned(sequence.Menus[i]), sequence.Menus[i] == kContext);
        }
    }
}

// A form with the menu bar "&File", "&Edit", "&Tools" (disabled) and "&Help", each item with one child.
// The File item has a second child, "&Recent", with a submenu of its own.
class MenuBarTest : public MenuSkinTest {
protected:
    void SetUp() override {
        StartSkin(SteelSkin());
        Form = MakeForm();
        Form->SetBiDiMode(Mode);
        auto* menu = new TMainMenu(Form);
        for (const char* caption : {"&File", "&Edit", "&Tools", "&Help"}) {
            TMenuItem* item = AddItem(Form, menu->Items(), caption);
            AddItem(Form, item, "&Open");
            Bar.push_back(item);
        }
        Recent = AddItem(Form, Bar[0], "&Recent");
        AddItem(Form, Recent, "One");
        Bar[2]->SetEnabled(false);
        Form->SetMenu(menu);
        Hook = std::make_unique<TWndHook>(Form->Handle(), TWndMethod::Of<&MenuBarTest::LogCommands>(this));
        Skin = ShowSkinned(Form);
        ASSERT_TRUE(Skin);
        SendMessageW(Form->Handle(), WM_SKIN_PAINTFRAME, 0, 0);
    }
    void TearDown() override {
        Hook.reset();
        SetKeyboardState(Keys(false));
        MenuSkinTest::TearDown();
    }
    void LogCommands(TMessage& message) {
        if (message.Msg == WM_COMMAND && message.LParam == 0) Commands.push_back(LOWORD(message.WParam));
        Hook->CallPrevious(message);
    }
    // The keyboard state with Alt down or up, for the keys the skin reads from it.
    static BYTE* Keys(bool altDown) {
        static BYTE keys[256];
        GetKeyboardState(keys);
        keys[VK_MENU] = altDown ? 0x80 : 0;
        return keys;
    }
    // The bar button's item whose submenu an open menu window shows, or null.
    TMenuItem* ItemShownBy(HWND menuWindow) const {
        const auto shown = reinterpret_cast<HMENU>(SendMessageW(menuWindow, MN_GETHMENU, 0, 0));
        for (TMenuItem* item : Bar)
            if (item->Handle() == shown) return item;
        return nullptr;
    }
    void PressBarButton(Integer index) {
        const TRect r = Skin->MenuBar()->Buttons(index)->Rect;
        const POINT at = ScreenPoint(Form->Handle(), r);
        SendMessageW(Form->Handle(), WM_NCLBUTTONDOWN, HTMENU, MAKELPARAM(at.x, at.y));
    }

    struct TArrowStep {
        const char* Name;
        Integer Opened;    // the bar button pressed first
        UINT Key;          // then this key inside the open menu
        Integer Expected;  // the button whose menu opens next
    };
    // Each step presses a bar button, then an arrow key in its open menu.
    void ExpectArrowSteps(const std::vector<TArrowStep>& steps) {
        for (const TArrowStep& step : steps) {
            SCOPED_TRACE(step.Name);
            std::vector<TMenuItem*> shown;
            WhenMenuOpens([&](HWND menu) {
                shown.push_back(ItemShownBy(menu));
                WhenMenuOpens([&](HWND next) {
                    shown.push_back(ItemShownBy(next));
                    EndMenu();
                });
                PostMessageW(menu, WM_KEYDOWN, step.Key, 0);
            });
            PressBarButton(step.Opened);
            ForgetMenuAction();
            ASSERT_FALSE(shown.empty());
            EXPECT_EQ(shown[0], Bar[size_t(step.Opened)]);
            if (step.Expected == 2) {
                EXPECT_EQ(shown.size(), 1u) << "a disabled item's menu never opens";
            } else {
                ASSERT_EQ(shown.size(), 2u);
                EXPECT_EQ(shown[1], Bar[size_t(step.Expected)]);
            }
        }
    }
    // Opens the File menu, goes down to Recent and presses key there; answers whether Recent's submenu opened
    // (the File menu stays open under it).
    bool KeyOpensRecent(UINT key) {
        bool opened = false;
        const ULONGLONG deadline = GetTickCount64() + 30000;
        std::function<void(HWND)> waitForRecent = [&](HWND) {
            opened = MenuWindowShowing(Recent->Handle());
            if (opened || GetTickCount64() > deadline)
                EndMenu();
            else
                WhenMenuOpens(waitForRecent);
        };
        WhenMenuOpens([&](HWND menu) {
            PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 0);
            PostMessageW(menu, WM_KEYDOWN, key, 0);
            WhenMenuOpens(waitForRecent);
        });
        PressBarButton(0);
        ForgetMenuAction();
        return opened;
    }
    // Whether a shown popup-menu window of this thread shows menu.
    static bool MenuWindowShowing(HMENU menu) {
        struct TSearch {
            HMENU Menu;
            bool Found;
        } search{menu, false};
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND wnd, LPARAM data) {
                auto& s = *reinterpret_cast<TSearch*>(data);
                if (IsWindowVisible(wnd) && reinterpret_cast<HMENU>(SendMessageW(wnd, MN_GETHMENU, 0, 0)) == s.Menu)
                    s.Found = true;
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
        return search.Found;
    }

    TBiDiMode Mode = bdLeftToRight;
    TForm* Form = nullptr;
    TWndSkinForm* Skin = nullptr;
    std::vector<TMenuItem*> Bar;
    TMenuItem* Recent = nullptr;
    std::unique_ptr<TWndHook> Hook;
    std::vector<Word> Commands;
};

// The same bar on a right-to-left form, on a system that reads right to left.
class RightToLeftMenuBarTest : public MenuBarTest {
protected:
    void SetUp() override {
        Mode = bdRightToLeft;
        MenuBarTest::SetUp();
    }

    TRightToLeftServices RightToLeft;
    TServicesScope Scope{RightToLeft};
};

TEST_F(MenuBarTest, ArrowsMoveTheOpenMenuAlongTheBarRoundBothEnds) {
    ExpectArrowSteps({
        {"right", 0, VK_RIGHT, 1},
        {"right from the last wraps to the first", 3, VK_RIGHT, 0},
        {"left from the first wraps to the last", 0, VK_LEFT, 3},
        {"right onto the disabled item opens nothing there; the bar still moves", 1, VK_RIGHT, 2},
    });
    EXPECT_TRUE(KeyOpensRecent(VK_RIGHT)) << "right on an item with children opens them";
}

TEST_F(RightToLeftMenuBarTest, TheBarRunsLeftwardsAndTheArrowsMoveTheWayTheyPoint) {
    ASSERT_TRUE(Skin->RightToLeft());
    const TRect first = Skin->MenuBar()->Buttons(0)->Rect, second = Skin->MenuBar()->Buttons(1)->Rect;
    EXPECT_LE(second.right, first.left) << "the second button stands left of the first";
    RECT window{};
    GetWindowRect(Form->Handle(), &window);
    EXPECT_GT(first.left, (window.right - window.left) / 2) << "the first button stands at the right";

    ExpectArrowSteps({
        {"left goes to the next button, which stands to the left", 0, VK_LEFT, 1},
        {"left from the last wraps to the first", 3, VK_LEFT, 0},
        {"right from the first wraps to the last", 0, VK_RIGHT, 3},
        {"left onto the disabled item opens nothing there; the bar still moves", 1, VK_LEFT, 2},
    });
    EXPECT_TRUE(KeyOpensRecent(VK_LEFT)) << "left on an item with children opens them, to the left";
}

TEST_F(MenuBarTest, AltWithALetterOpensItsMenuAndF10IsSwallowed) {
    std::vector<TMenuItem*> shown;
    WhenMenuOpens([&](HWND menu) {
        shown.push_back(ItemShownBy(menu));
        EndMenu();
    });
    SetKeyboardState(Keys(true));
    EXPECT_EQ(Form->Perform(CM_DIALOGCHAR, 'e'), 1) << "Alt+E names the Edit item";
    SetKeyboardState(Keys(false));
    Pump();  // the press the accelerator posted opens the menu
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], Bar[1]);

    EXPECT_EQ(Form->Perform(CM_DIALOGCHAR, 'e'), 0) << "without Alt a letter is no accelerator";
    EXPECT_EQ(SendMessageW(Form->Handle(), WM_SYSCOMMAND, SC_KEYMENU, 0), 1) << "F10 alone opens nothing";
    EXPECT_EQ(SendMessageW(Form->Handle(), WM_SYSCOMMAND, SC_KEYMENU, 'h'), 1) << "the bar's own accelerator";
    EXPECT_EQ(SendMessageW(Form->Handle(), WM_SYSCOMMAND, SC_KEYMENU, 't'), 0) << "a disabled item has none";
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(MenuBarTest, ADisabledItemSendsItsCommandAndOpensNothing) {
    bool opened = false;
    WhenMenuOpens([&](HWND) {
        opened = true;
        EndMenu();
    });
    PressBarButton(2);
    Pump();
    ForgetMenuAction();
    EXPECT_FALSE(opened);
    ASSERT_EQ(Commands.size(), 1u);
    EXPECT_EQ(Commands[0], Bar[2]->Command());
}

}  // namespace
