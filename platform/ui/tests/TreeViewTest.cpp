// Tree view: the nodes as the window holds them after each kind of change and after the window is made
// again, the selection events of the user and the program, and deleting the selected node.
#include <functional>

#include "platform/ui/WinText.h"
#include "platform/ui/tests/ComCtrlsForm.h"

namespace {

HTREEITEM NextItem(HWND wnd, UINT relation, HTREEITEM item) {
    return reinterpret_cast<HTREEITEM>(SendMessageW(wnd, TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(item)));
}

// "A(A1,A2+(A2a)),B": each item's text, "+" when expanded, its children in brackets.
String WindowOutline(HWND wnd, HTREEITEM first) {
    String outline;
    for (HTREEITEM item = first; item; item = NextItem(wnd, TVGN_NEXT, item)) {
        wchar_t text[64] = {};
        TVITEMW tv{};
        tv.mask = TVIF_TEXT | TVIF_STATE;
        tv.hItem = item;
        tv.pszText = text;
        tv.cchTextMax = 64;
        tv.stateMask = TVIS_EXPANDED;
        SendMessageW(wnd, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&tv));
        if (!outline.empty()) outline += ",";
        outline += FromWin(text);
        if (tv.state & TVIS_EXPANDED) outline += "+";
        if (HTREEITEM child = NextItem(wnd, TVGN_CHILD, item)) outline += "(" + WindowOutline(wnd, child) + ")";
    }
    return outline;
}

String WindowOutline(TTreeView* tree) {
    return WindowOutline(tree->Handle(), NextItem(tree->Handle(), TVGN_ROOT, nullptr));
}

String NodeOutline(TTreeNode* first) {
    String outline;
    for (TTreeNode* node = first; node; node = node->GetNextSibling()) {
        if (!outline.empty()) outline += ",";
        outline += node->Text();
        if (node->Expanded()) outline += "+";
        if (node->HasChildren()) outline += "(" + NodeOutline(node->GetFirstChild()) + ")";
    }
    return outline;
}

POINT NodeCentre(TTreeNode* node) {
    const RECT r = node->DisplayRect(true);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

}  // namespace

TEST_F(ComCtrlsTest, TreeViewWindowHoldsTheNodesInTheirOrder) {
    TTreeView* tree = Form->TreeView1;
    TTreeNodes* items = tree->Items();
    const LONG style = GetWindowLongW(tree->Handle(), GWL_STYLE);
    EXPECT_EQ(style & (TVS_SHOWSELALWAYS | TVS_EDITLABELS), TVS_SHOWSELALWAYS);
    EXPECT_EQ(reinterpret_cast<HIMAGELIST>(SendMessageW(tree->Handle(), TVM_GETIMAGELIST, TVSIL_NORMAL, 0)),
              Form->ImageList1->Handle());

    TTreeNode* a = nullptr;
    TTreeNode* a2 = nullptr;
    struct TRow {
        const char* Name;
        std::function<void()> Change;
        const char* Outline;
    };
    const TRow rows[] = {
        {"top level",
         [&] {
             a = items->Add(nullptr, "A");
             items->Add(a, "C");
         },
         "A,C"},
        {"children",
         [&] {
             items->AddChild(a, "A1");
             a2 = items->AddChild(a, "A2");
         },
         "A(A1,A2),C"},
        {"first child", [&] { items->AddChildFirst(a, "A0"); }, "A(A0,A1,A2),C"},
        {"insert before", [&] { items->Insert(items->Item(4), "B"); }, "A(A0,A1,A2),B,C"},
        {"add first",
         [&] {
             items->AddFirst(a2, "A-");
             items->AddChild(a2, "A2a");
         },
         "A(A-,A0,A1,A2(A2a)),B,C"},
        {"expand", [&] { a->Expand(true); }, "A+(A-,A0,A1,A2+(A2a)),B,C"},
        {"text", [&] { items->Item(1)->SetText("接地"); }, "A+(接地,A0,A1,A2+(A2a)),B,C"},
        {"delete", [&] { items->Item(2)->Delete(); }, "A+(接地,A1,A2+(A2a)),B,C"},
        {"collapse", [&] { a2->Collapse(false); }, "A+(接地,A1,A2(A2a)),B,C"},
        {"window made again", [&] { tree->Perform(CM_RECREATEWND); }, "A+(接地,A1,A2(A2a)),B,C"},
        {"full expand", [&] { tree->FullExpand(); }, "A+(接地,A1,A2+(A2a)),B,C"},
        {"delete with children",
         [&] {
             a2->Delete();
             a2 = nullptr;
         },
         "A+(接地,A1),B,C"},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        row.Change();
        EXPECT_EQ(WindowOutline(tree), row.Outline);
        EXPECT_EQ(NodeOutline(items->GetFirstNode()), row.Outline);
    }
    EXPECT_EQ(items->Count(), 5);
    EXPECT_EQ(items->Item(2)->Text(), "A1");
    EXPECT_EQ(items->Item(2)->Level(), 1);
    EXPECT_EQ(items->Item(2)->AbsoluteIndex(), 2);
    EXPECT_EQ(items->Item(2)->Parent(), a);

    // Images reach the window's item, also a new window's.
    a->SetImageIndex(2);
    a->SetSelectedIndex(3);
    a->SetStateIndex(1);
    for (const char* when : {"set", "window made again"}) {
        SCOPED_TRACE(when);
        TVITEMW item{};
        item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_STATE;
        item.hItem = a->ItemId();
        item.stateMask = TVIS_STATEIMAGEMASK;
        SendMessageW(tree->Handle(), TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
        EXPECT_EQ(item.iImage, 2);
        EXPECT_EQ(item.iSelectedImage, 3);
        EXPECT_EQ(item.state & TVIS_STATEIMAGEMASK, INDEXTOSTATEIMAGEMASK(1));
        tree->Perform(CM_RECREATEWND);
    }
}

TEST_F(ComCtrlsTest, TreeViewSelectionEventsInOrder) {
    TTreeView* tree = Form->TreeView1;
    TTreeNodes* items = tree->Items();
    TTreeNode* a = items->Add(nullptr, "A");
    TTreeNode* b = items->Add(nullptr, "B");
    items->Add(nullptr, "C");
    tree->SetSelected(a);
    tree->SetFocus();
    Pump();
    Form->Log.clear();

    ClickAt(tree, NodeCentre(b));
    Form->RefuseTreeChange = true;
    Post(tree, WM_KEYDOWN, VK_DOWN);
    Form->RefuseTreeChange = false;
    Post(tree, WM_KEYDOWN, VK_DOWN);
    // The system decides whether the click is reported before or after the selection it makes.
    const String click = "TreeView1.OnClick;";
    const size_t at = Form->Log.find(click);
    ASSERT_NE(at, String::npos);
    Form->Log.erase(at, click.size());
    EXPECT_EQ(Form->Log,
              "TreeView1.OnChanging(B);TreeView1.OnChange(B);"
              "TreeView1.OnChanging(C);TreeView1.OnChanging(C);TreeView1.OnChange(C);");
    EXPECT_EQ(tree->Selected()->Text(), "C");

    // The selection survives a new window, which reports no change of its own.
    tree->Perform(CM_RECREATEWND);
    Form->Log.clear();
    EXPECT_EQ(tree->Selected()->Text(), "C");

    // Deleting the selected node leaves no selection pointing at it.
    tree->Selected()->Delete();
    EXPECT_NE(tree->Selected(), nullptr);
    EXPECT_NE(tree->Selected()->Text(), "C");
    items->Clear();
    EXPECT_EQ(tree->Selected(), nullptr);
    EXPECT_EQ(items->Count(), 0);
}

TEST_F(ComCtrlsTest, TreeViewScrollsWithTheWheel) {
    TTreeView* tree = Form->TreeView1;
    for (int i = 0; i < 40; ++i)
        tree->Items()->Add(nullptr, std::to_string(i));
    ASSERT_EQ(tree->TopItem()->Text(), "0");
    const POINT centre = tree->ClientToScreen(POINT{tree->Width() / 2, tree->Height() / 2});
    tree->Perform(WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), MAKELPARAM(centre.x, centre.y));
    EXPECT_NE(tree->TopItem()->Text(), "0");
}
