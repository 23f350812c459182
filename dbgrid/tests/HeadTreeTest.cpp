// The title tree: grouping leaves by the first words of their captions, and the word functions.
#include <gtest/gtest.h>

#include "dbgrid/columns/HeadTree.h"

namespace {

// "text" for a leaf, "text(children)" for a group; siblings comma-separated.
String Render(THeadTreeNode* parent) {
    String text;
    for (THeadTreeNode* child = parent->Child; child;) {
        if (!text.empty()) text += ",";
        text += child->Text;
        if (child->Child) text += "(" + Render(child) + ")";
        child = child->Next == parent->Child ? nullptr : child->Next;
    }
    return text;
}

String Grouped(std::initializer_list<const char*> captions) {
    THeadTreeNode root("Root", 0, 0);
    THeadTreeNode* last = nullptr;
    Integer column = 1;
    for (const char* caption : captions) {
        last = last ? root.AddSibling(last, caption, 64, 40) : root.AddChildNode(&root, caption, 64, 40);
        last->Column = reinterpret_cast<TColumnGx*>(NativeInt(column++));
    }
    GroupTitleLeaves(&root, 20);
    return Render(&root);
}

TEST(HeadTreeTest, LeavesAreGroupedByTheirCommonFirstWords) {
    struct TCase {
        std::initializer_list<const char*> Captions;
        const char* Tree;
    } cases[] = {
        {{"A|X", "A|Y", "B"}, "A(X,Y),B"},
        {{"A|B|X", "A|B|Y"}, "A(B(X,Y))"},
        {{"A|X", "C", "A|Y"}, "A(X),C,A(Y)"},
        // The run of B spans leaves at different depths: it makes no group and keeps its words, so each
        // leaf gets its own group B.
        {{"A|B|X", "B|Y"}, "A(B(X)),B(Y)"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Tree);
        EXPECT_EQ(c.Tree, Grouped(c.Captions));
    }
}

TEST(HeadTreeTest, AGroupIsAsWideAsItsLeavesAndTheyLoseItsHeight) {
    THeadTreeNode root("Root", 0, 0);
    THeadTreeNode* first = root.AddChildNode(&root, "A|X", 64, 40);
    THeadTreeNode* second = root.AddSibling(first, "A|Y", 30, 40);
    first->Column = reinterpret_cast<TColumnGx*>(NativeInt(1));
    second->Column = reinterpret_cast<TColumnGx*>(NativeInt(2));
    first->VLineWidth = second->VLineWidth = 1;
    root.VLineWidth = 1;
    GroupTitleLeaves(&root, 20);
    THeadTreeNode* group = root.Child;
    EXPECT_EQ(64 + 1 + 30 + 1 - 1, group->Width);
    EXPECT_EQ(20, first->Height);
    EXPECT_EQ(group, second->Parent);
}

TEST(HeadTreeTest, WordsSkipRunsOfDelimitersAndKeepDoubleByteCharactersWhole) {
    EXPECT_EQ("b", NthWord(2, "a||b|c"));
    EXPECT_EQ(4, WordStartPos(2, "a||b|c"));
    EXPECT_EQ("", NthWord(4, "a||b|c"));
    // The second byte of this double-byte character is the delimiter's code.
    const String wide = "\x81|x|y";
    EXPECT_EQ("\x81|x", NthWord(1, wide));
}

TEST(HeadTreeTest, GroupingARangeOutsideTheTreeLeavesItUnchanged) {
    THeadTreeNode root("Root", 0, 0);
    THeadTreeNode* leaf = root.AddChildNode(&root, "A", 10, 10);
    THeadTreeNode other("Other", 0, 0);
    EXPECT_THROW(root.GroupRange(&other, leaf, 5, "G"), Exception);
    EXPECT_EQ("A", Render(&root));
}

}  // namespace
