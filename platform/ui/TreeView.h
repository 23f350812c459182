// TreeView.h - TTreeView over the system's tree-view class, with its nodes (TTreeNode) and their list
// (TTreeNodes). The nodes are the truth: each new window gets them all again, with the expanded and selected
// state the old window had. Sorting, drag and drop and storing the nodes in a form description are not
// offered.
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/ComCtrls.h"
#include "platform/ui/ImgList.h"

class TTreeNodes;
class TTreeView;

class TTreeNode : public TPersistent {
    HX_CLASS(TTreeNode, TPersistent)
public:
    explicit TTreeNode(TTreeNodes* owner);
    ~TTreeNode() override;

    TTreeNodes* Owner() const { return FOwner; }
    TTreeView* TreeView() const;
    HTREEITEM ItemId() const { return FItemId; }

    const String& Text() const { return FText; }
    void SetText(const String& value);
    void* Data() const { return FData; }
    void SetData(void* value) { FData = value; }
    Integer ImageIndex() const { return FImageIndex; }
    void SetImageIndex(Integer value);
    // The image shown while the node is selected.
    Integer SelectedIndex() const { return FSelectedIndex; }
    void SetSelectedIndex(Integer value);
    // An image of the state images beside the node; -1 for none.
    Integer StateIndex() const { return FStateIndex; }
    void SetStateIndex(Integer value);

    // The tree: null parent for the top level.
    TTreeNode* Parent() const;
    Integer Count() const { return Integer(FChildren.size()); }
    TTreeNode* Item(Integer index) const;
    bool HasChildren() const { return !FChildren.empty(); }
    TTreeNode* GetFirstChild() const { return FChildren.empty() ? nullptr : FChildren.front().get(); }
    TTreeNode* GetLastChild() const { return FChildren.empty() ? nullptr : FChildren.back().get(); }
    TTreeNode* GetNextSibling() const;
    TTreeNode* GetPrevSibling() const;
    // The next node in depth-first order, or null after the last.
    TTreeNode* GetNext() const;
    Integer Index() const;
    Integer Level() const;
    Integer AbsoluteIndex() const;

    bool Expanded() const;
    void SetExpanded(bool value);
    void Expand(bool recurse);
    void Collapse(bool recurse);
    bool Selected() const;
    void SetSelected(bool value);
    void MakeVisible();
    // The node's rectangle in the tree's client area; empty while it is not shown.
    RECT DisplayRect(bool textOnly) const;
    // Frees the node and its children.
    void Delete();
    void DeleteChildren();

private:
    friend class TTreeNodes;
    friend class TTreeView;
    void UpdateItem(UINT mask);

    TTreeNodes* FOwner;
    TTreeNode* FParent = nullptr;  // the list's hidden root for the top level; owns this node
    std::vector<std::unique_ptr<TTreeNode>> FChildren;
    HTREEITEM FItemId = nullptr;  // the window's item, while there is a window
    String FText;
    void* FData = nullptr;
    Integer FImageIndex = -1;
    Integer FSelectedIndex = -1;
    Integer FStateIndex = -1;
    bool FExpanded = false;  // kept while there is no window
};

class TTreeNodes : public TPersistent {
    HX_CLASS(TTreeNodes, TPersistent)
public:
    explicit TTreeNodes(TTreeView* owner);
    ~TTreeNodes() override;

    TTreeView* Owner() const { return FOwner; }
    // Every node, in depth-first order.
    Integer Count() const;
    TTreeNode* Item(Integer index) const;
    TTreeNode* GetFirstNode() const { return FRoot->GetFirstChild(); }

    // A new last (Add) or first (AddFirst) sibling of sibling; the top level when sibling is null.
    TTreeNode* Add(TTreeNode* sibling, const String& text) { return AddObject(sibling, text, nullptr); }
    TTreeNode* AddObject(TTreeNode* sibling, const String& text, void* data);
    TTreeNode* AddFirst(TTreeNode* sibling, const String& text);
    // A new last or first child of parent; the top level when parent is null.
    TTreeNode* AddChild(TTreeNode* parent, const String& text) { return AddChildObject(parent, text, nullptr); }
    TTreeNode* AddChildObject(TTreeNode* parent, const String& text, void* data);
    TTreeNode* AddChildFirst(TTreeNode* parent, const String& text);
    // A new node just before sibling; the last top-level node when sibling is null.
    TTreeNode* Insert(TTreeNode* sibling, const String& text);
    void Delete(TTreeNode* node) { node->Delete(); }
    void Clear();

    // Changes between the calls are not drawn one by one.
    void BeginUpdate();
    void EndUpdate();

private:
    friend class TTreeNode;
    friend class TTreeView;
    TTreeNode* InsertNode(TTreeNode* parent, size_t index, const String& text, void* data);

    TTreeView* FOwner;
    std::unique_ptr<TTreeNode> FRoot;  // hidden: its children are the top level
    Integer FUpdateCount = 0;
};

using TTVChangedEvent = TDelegate<void(TObject* Sender, TTreeNode* Node)>;
using TTVChangingEvent = TDelegate<void(TObject* Sender, TTreeNode* Node, bool& AllowChange)>;

class TTreeView : public TWinControl {
    HX_CLASS(TTreeView, TWinControl)
    HX_MESSAGE_MAP()
public:
    explicit TTreeView(TComponent* owner);
    ~TTreeView() override;
    static void Describe(TClassInfoBuilder& builder);

    TTreeNodes* Items() const { return FNodes.get(); }
    TTreeNode* Selected() const;
    void SetSelected(TTreeNode* node);
    // The first node shown at the top of the client area.
    TTreeNode* TopItem() const;
    void SetTopItem(TTreeNode* node);
    void FullExpand();
    void FullCollapse();
    // The node at a client point, or null.
    TTreeNode* GetNodeAt(Integer x, Integer y) const;

    TCustomImageList* Images() const { return FImages.List; }
    void SetImages(TCustomImageList* value) { SetImageList(FImages, value); }
    TCustomImageList* StateImages() const { return FStateImages.List; }
    void SetStateImages(TCustomImageList* value) { SetImageList(FStateImages, value); }
    // Whether the user may not edit the nodes' texts.
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value);
    // Whether the selection disappears while the tree has no focus.
    bool HideSelection() const { return FHideSelection; }
    void SetHideSelection(bool value);
    bool ShowButtons() const { return FShowButtons; }
    void SetShowButtons(bool value);
    bool ShowLines() const { return FShowLines; }
    void SetShowLines(bool value);
    bool ShowRoot() const { return FShowRoot; }
    void SetShowRoot(bool value);

    // OnChanging may refuse a new selection; OnChange follows each selection made.
    TTVChangedEvent OnChange;
    TTVChangingEvent OnChanging;

protected:
    friend class TTreeNode;
    friend class TTreeNodes;
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    void WndProc(TMessage& message) override;
    void Notification(TComponent* component, TOperation operation) override;
    virtual void Change(TTreeNode* node);
    virtual bool CanChange(TTreeNode* node);
    void CNNotify(TMessage& message);

private:
    struct TImageListSlot {
        TCustomImageList* List = nullptr;  // free-notified
        std::unique_ptr<TChangeLink> Link;
        WPARAM Kind;  // TVSIL_NORMAL or TVSIL_STATE
    };
    void SetImageList(TImageListSlot& slot, TCustomImageList* value);
    void SendImageList(const TImageListSlot& slot);
    void ImageListChange(TObject* sender);
    // Gives the window a node and its children, after the sibling before it.
    void InsertItems(TTreeNode* node);
    TTreeNode* NodeOf(HTREEITEM item) const;
    void SaveStates(TTreeNode* node);
    void RestoreStates(TTreeNode* node);

    std::unique_ptr<TTreeNodes> FNodes;
    TTreeNode* FSelected = nullptr;  // kept while there is no window
    TImageListSlot FImages;
    TImageListSlot FStateImages;
    bool FReadOnly = false;
    bool FHideSelection = true;
    bool FShowButtons = true;
    bool FShowLines = true;
    bool FShowRoot = true;
};
