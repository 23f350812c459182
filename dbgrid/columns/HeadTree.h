// HeadTree.h - THeadTreeNode, the tree of multi-level titles: leaves stand for the columns, inner nodes
// for the title cells that neighbouring columns share (their captions begin with the same '|'-separated
// part). Siblings form a ring. Also the word functions that split captions. Portable.
#pragma once

#include "platform/rtl/Exceptions.h"

class TColumnGx;

class THeadTreeNode {
public:
    THeadTreeNode(const String& text, Integer width, Integer height);
    // A node without parent frees its whole subtree; others go through FreeChildren.
    ~THeadTreeNode();
    THeadTreeNode(const THeadTreeNode&) = delete;
    THeadTreeNode& operator=(const THeadTreeNode&) = delete;

    // "Node not in Tree" when after is not in this tree.
    THeadTreeNode* AddSibling(THeadTreeNode* after, const String& text, Integer width, Integer height);
    THeadTreeNode* AddChildNode(THeadTreeNode* parent, const String& text, Integer width, Integer height);
    void FreeChildren();
    bool Contains(const THeadTreeNode* node) const;
    Integer Depth() const;
    // Puts from..to (siblings) under a new node of the given text; their heights shrink by height.
    // "Node not in Tree" or "ATo not in level" leave the tree unchanged.
    THeadTreeNode* GroupRange(THeadTreeNode* from, THeadTreeNode* to, Integer height, const String& text);
    // Every descendant, each before its children, siblings in ring order.
    template <class F>
    void ForEachNode(F visit) {
        for (THeadTreeNode* child = Child; child;) {
            visit(child);
            child->ForEachNode(visit);
            child = child->Next == Child ? nullptr : child->Next;
        }
    }

    THeadTreeNode* Child = nullptr;
    THeadTreeNode* Next = this;
    THeadTreeNode* Parent = nullptr;
    String Text;
    Integer Width;
    Integer Height;
    TColumnGx* Column = nullptr;
    Integer IndentWidth = 0;    // room for the sort marker of a leaf
    Integer VLineWidth = 0;     // 1 with column lines
    bool Drawn = false;         // painted once per paint pass
};

// The leaves' texts grouped by their common first words, as the grid builds its titles: leaves are
// appended to root's children in order (texts, widths, heights, columns, line widths given), then
// grouping passes run until nothing changes. groupHeight is the height of a made group.
void GroupTitleLeaves(THeadTreeNode* root, Integer groupHeight);

// Words are maximal runs of characters that are not the single-byte delimiter; a byte of a double-byte
// character never counts as one.
Integer WordStartPos(Integer n, const String& text, char delimiter = '|');
String NthWord(Integer n, const String& text, char delimiter = '|');
String NthWordWithPos(Integer n, const String& text, Integer& position, char delimiter = '|');
