// TreeView.cpp - TTreeNode, TTreeNodes and TTreeView over the system's tree-view class. Each window item
// carries its node in lParam; a node keeps its item handle while the window lives. Style switches take
// effect by making the window again, which saves the expanded and selected states first.
#include "platform/ui/TreeView.h"

#include <algorithm>
#include <cstring>

#include "platform/rtl/Exceptions.h"
#include "platform/ui/WinText.h"

HX_CLASS_IMPL(TTreeNode)
HX_CLASS_IMPL(TTreeNodes)
HX_COMPONENT_IMPL(TTreeView)

namespace {

// Without a window the nodes still answer; the window is asked only when it exists.
HWND WindowOf(const TTreeView* tree) {
    return tree && tree->HandleAllocated() ? const_cast<TTreeView*>(tree)->Handle() : nullptr;
}

}  // namespace

// --- TTreeNode

TTreeNode::TTreeNode(TTreeNodes* owner) : FOwner(owner) {}

TTreeNode::~TTreeNode() = default;

TTreeView* TTreeNode::TreeView() const { return FOwner->Owner(); }

TTreeNode* TTreeNode::Parent() const { return FParent == FOwner->FRoot.get() ? nullptr : FParent; }

TTreeNode* TTreeNode::Item(Integer index) const {
    if (index < 0 || index >= Count()) throw EListError("Tree node index out of range");
    return FChildren[size_t(index)].get();
}

Integer TTreeNode::Index() const {
    if (!FParent) return -1;
    const auto& siblings = FParent->FChildren;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
    return Integer(it - siblings.begin());
}

TTreeNode* TTreeNode::GetNextSibling() const {
    const Integer index = Index();
    return FParent && index + 1 < FParent->Count() ? FParent->Item(index + 1) : nullptr;
}

TTreeNode* TTreeNode::GetPrevSibling() const {
    const Integer index = Index();
    return FParent && index > 0 ? FParent->Item(index - 1) : nullptr;
}

TTreeNode* TTreeNode::GetNext() const {
    if (TTreeNode* child = GetFirstChild()) return child;
    for (const TTreeNode* node = this; node && node->FParent; node = node->FParent)
        if (TTreeNode* next = node->GetNextSibling()) return next;
    return nullptr;
}

Integer TTreeNode::Level() const {
    Integer level = 0;
    for (const TTreeNode* node = Parent(); node; node = node->Parent())
        ++level;
    return level;
}

Integer TTreeNode::AbsoluteIndex() const {
    Integer index = 0;
    for (const TTreeNode* node = FOwner->GetFirstNode(); node && node != this; node = node->GetNext())
        ++index;
    return index;
}

void TTreeNode::UpdateItem(UINT mask) {
    const HWND wnd = WindowOf(TreeView());
    if (!wnd || !FItemId) return;
    const std::wstring text = ToWin(FText);
    TVITEMW item{};
    item.mask = mask;
    item.hItem = FItemId;
    item.pszText = const_cast<wchar_t*>(text.c_str());
    item.iImage = FImageIndex;
    item.iSelectedImage = FSelectedIndex;
    item.state = INDEXTOSTATEIMAGEMASK(FStateIndex >= 0 ? FStateIndex : 0);
    item.stateMask = TVIS_STATEIMAGEMASK;
    SendMessageW(wnd, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
}

void TTreeNode::SetText(const String& value) {
    FText = value;
    UpdateItem(TVIF_TEXT);
}

void TTreeNode::SetImageIndex(Integer value) {
    FImageIndex = value;
    UpdateItem(TVIF_IMAGE);
}

void TTreeNode::SetSelectedIndex(Integer value) {
    FSelectedIndex = value;
    UpdateItem(TVIF_SELECTEDIMAGE);
}

void TTreeNode::SetStateIndex(Integer value) {
    FStateIndex = value;
    UpdateItem(TVIF_STATE);
}

bool TTreeNode::Expanded() const {
    const HWND wnd = WindowOf(TreeView());
    if (!wnd || !FItemId) return FExpanded;
    return SendMessageW(wnd, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(FItemId), TVIS_EXPANDED) & TVIS_EXPANDED;
}

void TTreeNode::SetExpanded(bool value) {
    FExpanded = value;
    const HWND wnd = WindowOf(TreeView());
    if (wnd && FItemId)
        SendMessageW(wnd, TVM_EXPAND, value ? TVE_EXPAND : TVE_COLLAPSE, reinterpret_cast<LPARAM>(FItemId));
}

void TTreeNode::Expand(bool recurse) {
    SetExpanded(true);
    if (!recurse) return;
    for (auto& child : FChildren)
        child->Expand(true);
}

void TTreeNode::Collapse(bool recurse) {
    SetExpanded(false);
    if (!recurse) return;
    for (auto& child : FChildren)
        child->Collapse(true);
}

bool TTreeNode::Selected() const { return TreeView()->Selected() == this; }

void TTreeNode::SetSelected(bool value) {
    if (value) {
        TreeView()->SetSelected(this);
        return;
    }
    if (Selected()) TreeView()->SetSelected(nullptr);
}

void TTreeNode::MakeVisible() {
    const HWND wnd = WindowOf(TreeView());
    if (wnd && FItemId) SendMessageW(wnd, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(FItemId));
}

RECT TTreeNode::DisplayRect(bool textOnly) const {
    RECT r{};
    const HWND wnd = WindowOf(TreeView());
    if (!wnd || !FItemId) return r;
    // The message takes the item in the rectangle and answers the rectangle in its place.
    std::memcpy(&r, &FItemId, sizeof FItemId);
    if (!SendMessageW(wnd, TVM_GETITEMRECT, textOnly, reinterpret_cast<LPARAM>(&r))) r = RECT{};
    return r;
}

void TTreeNode::DeleteChildren() {
    while (!FChildren.empty())
        FChildren.back()->Delete();
}

// The window lets go of the item while the node is still whole: its notifications may name it.
void TTreeNode::Delete() {
    TTreeView* tree = TreeView();
    const HWND wnd = WindowOf(tree);
    if (wnd && FItemId) SendMessageW(wnd, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(FItemId));
    for (const TTreeNode* node = tree ? tree->FSelected : nullptr; node; node = node->FParent)
        if (node == this) tree->FSelected = nullptr;
    auto& siblings = FParent->FChildren;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
    std::unique_ptr<TTreeNode> self = std::move(*it);
    siblings.erase(it);
}

// --- TTreeNodes

TTreeNodes::TTreeNodes(TTreeView* owner) : FOwner(owner), FRoot(std::make_unique<TTreeNode>(this)) {}

TTreeNodes::~TTreeNodes() = default;

Integer TTreeNodes::Count() const {
    Integer count = 0;
    for (const TTreeNode* node = GetFirstNode(); node; node = node->GetNext())
        ++count;
    return count;
}

TTreeNode* TTreeNodes::Item(Integer index) const {
    TTreeNode* node = GetFirstNode();
    for (Integer i = 0; node && i < index; ++i)
        node = node->GetNext();
    if (index < 0 || !node) throw EListError("Tree node index out of range");
    return node;
}

TTreeNode* TTreeNodes::InsertNode(TTreeNode* parent, size_t index, const String& text, void* data) {
    auto node = std::make_unique<TTreeNode>(this);
    TTreeNode* added = node.get();
    added->FParent = parent;
    added->FText = text;
    added->FData = data;
    parent->FChildren.insert(parent->FChildren.begin() + std::ptrdiff_t(index), std::move(node));
    if (FOwner && FOwner->HandleAllocated()) FOwner->InsertItems(added);
    return added;
}

TTreeNode* TTreeNodes::AddObject(TTreeNode* sibling, const String& text, void* data) {
    TTreeNode* parent = sibling ? sibling->FParent : FRoot.get();
    return InsertNode(parent, parent->FChildren.size(), text, data);
}

TTreeNode* TTreeNodes::AddFirst(TTreeNode* sibling, const String& text) {
    return InsertNode(sibling ? sibling->FParent : FRoot.get(), 0, text, nullptr);
}

TTreeNode* TTreeNodes::AddChildObject(TTreeNode* parent, const String& text, void* data) {
    TTreeNode* owner = parent ? parent : FRoot.get();
    return InsertNode(owner, owner->FChildren.size(), text, data);
}

TTreeNode* TTreeNodes::AddChildFirst(TTreeNode* parent, const String& text) {
    return InsertNode(parent ? parent : FRoot.get(), 0, text, nullptr);
}

TTreeNode* TTreeNodes::Insert(TTreeNode* sibling, const String& text) {
    if (!sibling) return Add(nullptr, text);
    return InsertNode(sibling->FParent, size_t(sibling->Index()), text, nullptr);
}

void TTreeNodes::Clear() {
    BeginUpdate();
    FRoot->DeleteChildren();
    EndUpdate();
}

void TTreeNodes::BeginUpdate() {
    if (FUpdateCount++ == 0 && FOwner && FOwner->HandleAllocated()) FOwner->Perform(WM_SETREDRAW, FALSE);
}

void TTreeNodes::EndUpdate() {
    if (FUpdateCount == 0 || --FUpdateCount > 0 || !FOwner || !FOwner->HandleAllocated()) return;
    FOwner->Perform(WM_SETREDRAW, TRUE);
    FOwner->Invalidate();
}

// --- TTreeView

const TMessageMap& TTreeView::StaticMessageMap() {
    static const TMessageMap map{&TWinControl::StaticMessageMap(), {HX_ON(CN_NOTIFY, TTreeView, CNNotify)}};
    return map;
}

void TTreeView::Describe(TClassInfoBuilder& b) {
    b.Property("HideSelection", &TTreeView::HideSelection, &TTreeView::SetHideSelection).Default(1);
    b.Property("Images", &TTreeView::Images, &TTreeView::SetImages);
    b.Property("ReadOnly", &TTreeView::ReadOnly, &TTreeView::SetReadOnly).Default(0);
    b.Property("ShowButtons", &TTreeView::ShowButtons, &TTreeView::SetShowButtons).Default(1);
    b.Property("ShowLines", &TTreeView::ShowLines, &TTreeView::SetShowLines).Default(1);
    b.Property("ShowRoot", &TTreeView::ShowRoot, &TTreeView::SetShowRoot).Default(1);
    b.Property("StateImages", &TTreeView::StateImages, &TTreeView::SetStateImages);
    b.Property("OnChange", &TTreeView::OnChange, &TTreeView::OnChange);
    b.Property("OnChanging", &TTreeView::OnChanging, &TTreeView::OnChanging);
}

TTreeView::TTreeView(TComponent* owner) : TWinControl(owner), FNodes(std::make_unique<TTreeNodes>(this)) {
    // The window runs its own loop on a press and keeps the release: clicks come from NM_CLICK.
    FControlStyle &= ~(Bit(csCaptureMouse) | Bit(csClickEvents));
    FTabStop = true;
    FWidth = 121;
    FHeight = 97;
    FColor = clWindow;
    FParentColor = false;
    FImages.Kind = TVSIL_NORMAL;
    FStateImages.Kind = TVSIL_STATE;
    for (TImageListSlot* slot : {&FImages, &FStateImages}) {
        slot->Link = std::make_unique<TChangeLink>();
        slot->Link->OnChange = TNotifyEvent::Of<&TTreeView::ImageListChange>(this);
    }
}

TTreeView::~TTreeView() {
    Destroying();
    DestroyHandle();
    for (TImageListSlot* slot : {&FImages, &FStateImages})
        if (slot->List) slot->List->UnRegisterChanges(slot->Link.get());
}

void TTreeView::CreateParams(TCreateParams& params) {
    TWinControl::CreateParams(params);
    CreateSubClass(params, WC_TREEVIEWW);
    params.ExStyle |= WS_EX_CLIENTEDGE;
    if (FShowButtons) params.Style |= TVS_HASBUTTONS;
    if (FShowLines) params.Style |= TVS_HASLINES;
    if (FShowRoot) params.Style |= TVS_LINESATROOT;
    if (!FReadOnly) params.Style |= TVS_EDITLABELS;
    if (!FHideSelection) params.Style |= TVS_SHOWSELALWAYS;
}

void TTreeView::CreateWnd() {
    TWinControl::CreateWnd();
    SendImageList(FImages);
    SendImageList(FStateImages);
    for (auto& node : FNodes->FRoot->FChildren)
        InsertItems(node.get());
    for (auto& node : FNodes->FRoot->FChildren)
        RestoreStates(node.get());
    if (FSelected) SetSelected(FSelected);
}

void TTreeView::DestroyWnd() {
    FSelected = Selected();
    for (auto& node : FNodes->FRoot->FChildren)
        SaveStates(node.get());
    TWinControl::DestroyWnd();
}

void TTreeView::WndProc(TMessage& message) {
    if (MouseToSystemClassFirst(this, message)) return;
    TWinControl::WndProc(message);
    if (IsUnusedWheel(message)) DefaultHandler(&message);
}

void TTreeView::SaveStates(TTreeNode* node) {
    node->FExpanded = node->Expanded();
    node->FItemId = nullptr;
    for (auto& child : node->FChildren)
        SaveStates(child.get());
}

// Children first: the system keeps a node collapsed while it has no children to show.
void TTreeView::RestoreStates(TTreeNode* node) {
    for (auto& child : node->FChildren)
        RestoreStates(child.get());
    if (node->FExpanded) node->SetExpanded(true);
}

void TTreeView::InsertItems(TTreeNode* node) {
    const TTreeNode* previous = node->GetPrevSibling();
    const std::wstring text = ToWin(node->FText);
    TVINSERTSTRUCTW insert{};
    insert.hParent = node->Parent() ? node->Parent()->FItemId : TVI_ROOT;
    insert.hInsertAfter = previous ? previous->FItemId : TVI_FIRST;
    insert.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_STATE;
    insert.item.pszText = const_cast<wchar_t*>(text.c_str());
    insert.item.lParam = reinterpret_cast<LPARAM>(node);
    insert.item.iImage = node->FImageIndex;
    insert.item.iSelectedImage = node->FSelectedIndex;
    insert.item.state = INDEXTOSTATEIMAGEMASK(node->FStateIndex >= 0 ? node->FStateIndex : 0);
    insert.item.stateMask = TVIS_STATEIMAGEMASK;
    node->FItemId = reinterpret_cast<HTREEITEM>(Perform(TVM_INSERTITEMW, 0, reinterpret_cast<intptr_t>(&insert)));
    for (auto& child : node->FChildren)
        InsertItems(child.get());
}

TTreeNode* TTreeView::NodeOf(HTREEITEM item) const {
    if (!item) return nullptr;
    TVITEMW tv{};
    tv.mask = TVIF_PARAM;
    tv.hItem = item;
    if (!const_cast<TTreeView*>(this)->Perform(TVM_GETITEMW, 0, reinterpret_cast<intptr_t>(&tv))) return nullptr;
    return reinterpret_cast<TTreeNode*>(tv.lParam);
}

TTreeNode* TTreeView::Selected() const {
    if (!HandleAllocated()) return FSelected;
    auto* self = const_cast<TTreeView*>(this);
    return NodeOf(reinterpret_cast<HTREEITEM>(self->Perform(TVM_GETNEXTITEM, TVGN_CARET)));
}

void TTreeView::SetSelected(TTreeNode* node) {
    FSelected = node;
    if (HandleAllocated())
        Perform(TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<intptr_t>(node ? node->FItemId : nullptr));
}

TTreeNode* TTreeView::TopItem() const {
    if (!HandleAllocated()) return FNodes->GetFirstNode();
    auto* self = const_cast<TTreeView*>(this);
    return NodeOf(reinterpret_cast<HTREEITEM>(self->Perform(TVM_GETNEXTITEM, TVGN_FIRSTVISIBLE)));
}

void TTreeView::SetTopItem(TTreeNode* node) {
    if (HandleAllocated() && node && node->FItemId)
        Perform(TVM_SELECTITEM, TVGN_FIRSTVISIBLE, reinterpret_cast<intptr_t>(node->FItemId));
}

void TTreeView::FullExpand() {
    FNodes->BeginUpdate();
    for (auto& node : FNodes->FRoot->FChildren)
        node->Expand(true);
    FNodes->EndUpdate();
}

void TTreeView::FullCollapse() {
    FNodes->BeginUpdate();
    for (auto& node : FNodes->FRoot->FChildren)
        node->Collapse(true);
    FNodes->EndUpdate();
}

TTreeNode* TTreeView::GetNodeAt(Integer x, Integer y) const {
    if (!HandleAllocated()) return nullptr;
    TVHITTESTINFO info{};
    info.pt = POINT{x, y};
    auto* self = const_cast<TTreeView*>(this);
    const auto item = reinterpret_cast<HTREEITEM>(self->Perform(TVM_HITTEST, 0, reinterpret_cast<intptr_t>(&info)));
    return info.flags & (TVHT_ONITEM | TVHT_ONITEMRIGHT | TVHT_ONITEMINDENT | TVHT_ONITEMBUTTON) ? NodeOf(item)
                                                                                                 : nullptr;
}

void TTreeView::SetReadOnly(bool value) {
    if (FReadOnly == value) return;
    FReadOnly = value;
    RecreateWnd();
}

void TTreeView::SetHideSelection(bool value) {
    if (FHideSelection == value) return;
    FHideSelection = value;
    RecreateWnd();
}

void TTreeView::SetShowButtons(bool value) {
    if (FShowButtons == value) return;
    FShowButtons = value;
    RecreateWnd();
}

void TTreeView::SetShowLines(bool value) {
    if (FShowLines == value) return;
    FShowLines = value;
    RecreateWnd();
}

void TTreeView::SetShowRoot(bool value) {
    if (FShowRoot == value) return;
    FShowRoot = value;
    RecreateWnd();
}

void TTreeView::SetImageList(TImageListSlot& slot, TCustomImageList* value) {
    if (slot.List == value) return;
    if (slot.List) {
        slot.List->UnRegisterChanges(slot.Link.get());
        slot.List->RemoveFreeNotification(this);
    }
    slot.List = value;
    if (value) {
        value->RegisterChanges(slot.Link.get());
        value->FreeNotification(this);
    }
    if (HandleAllocated()) SendImageList(slot);
}

void TTreeView::SendImageList(const TImageListSlot& slot) {
    Perform(TVM_SETIMAGELIST, slot.Kind, reinterpret_cast<intptr_t>(slot.List ? slot.List->Handle() : nullptr));
}

void TTreeView::ImageListChange(TObject* sender) {
    if (!HandleAllocated()) return;
    for (TImageListSlot* slot : {&FImages, &FStateImages})
        if (slot->List == sender) SendImageList(*slot);
}

void TTreeView::Notification(TComponent* component, TOperation operation) {
    TWinControl::Notification(component, operation);
    if (operation != opRemove) return;
    for (TImageListSlot* slot : {&FImages, &FStateImages}) {
        if (slot->List != component) continue;
        slot->List = nullptr;
        if (HandleAllocated()) SendImageList(*slot);
    }
}

void TTreeView::Change(TTreeNode* node) {
    if (OnChange) OnChange(this, node);
}

bool TTreeView::CanChange(TTreeNode* node) {
    bool allow = true;
    if (OnChanging) OnChanging(this, node, allow);
    return allow;
}

void TTreeView::CNNotify(TMessage& message) {
    // The window's last notifications name items whose nodes are going.
    if (InState(csDestroying)) return;
    switch (MsgNotify(message)->code) {
        case TVN_SELCHANGINGW:
            message.Result =
                CanChange(reinterpret_cast<TTreeNode*>(MsgNotify<NMTREEVIEWW>(message)->itemNew.lParam)) ? 0 : 1;
            return;
        case TVN_SELCHANGEDW:
            Change(reinterpret_cast<TTreeNode*>(MsgNotify<NMTREEVIEWW>(message)->itemNew.lParam));
            return;
        case TVN_ENDLABELEDITW: {
            const TVITEMW& item = MsgNotify<NMTVDISPINFOW>(message)->item;
            if (!item.pszText) return;
            if (TTreeNode* node = NodeOf(item.hItem)) node->FText = FromWin(item.pszText);
            message.Result = TRUE;
            return;
        }
        case NM_CLICK:
            Click();
            return;
        default:
            return;
    }
}
