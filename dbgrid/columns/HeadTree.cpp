// HeadTree.cpp - the title tree and its grouping passes.
#include "dbgrid/columns/HeadTree.h"

#include <vector>

#include "dbgrid/tools/DbGridConsts.h"
#include "platform/rtl/CodePage.h"

THeadTreeNode::THeadTreeNode(const String& text, Integer width, Integer height)
    : Text(text), Width(width), Height(height) {}

THeadTreeNode::~THeadTreeNode() { FreeChildren(); }

bool THeadTreeNode::Contains(const THeadTreeNode* node) const {
    const THeadTreeNode* current = this;
    do {
        if (current == node) return true;
        if (current->Child && current->Child->Contains(node)) return true;
        current = current->Next;
    } while (current != this);
    return false;
}

Integer THeadTreeNode::Depth() const {
    Integer depth = 0;
    for (const THeadTreeNode* node = Parent; node; node = node->Parent)
        ++depth;
    return depth;
}

void THeadTreeNode::FreeChildren() {
    THeadTreeNode* first = Child;
    Child = nullptr;
    if (!first) return;
    std::vector<THeadTreeNode*> nodes;
    THeadTreeNode* node = first;
    do {
        nodes.push_back(node);
        node = node->Next;
    } while (node != first);
    for (THeadTreeNode* doomed : nodes)
        delete doomed;  // each frees its own children first
}

THeadTreeNode* THeadTreeNode::AddSibling(THeadTreeNode* after, const String& text, Integer width, Integer height) {
    if (!after || !Contains(after)) throw Exception(LoadResString(SNodeNotInTreeGx));
    auto* node = new THeadTreeNode(text, width, height);
    node->Parent = after->Parent;
    node->Next = after->Next;
    after->Next = node;
    return node;
}

THeadTreeNode* THeadTreeNode::AddChildNode(THeadTreeNode* parent, const String& text, Integer width, Integer height) {
    if (!parent || !Contains(parent)) throw Exception(LoadResString(SNodeNotInTreeGx));
    auto* node = new THeadTreeNode(text, width, height);
    node->Parent = parent;
    if (!parent->Child) {
        parent->Child = node;
        return node;
    }
    THeadTreeNode* last = parent->Child;
    while (last->Next != parent->Child)
        last = last->Next;
    last->Next = node;
    node->Next = parent->Child;
    return node;
}

THeadTreeNode* THeadTreeNode::GroupRange(THeadTreeNode* from, THeadTreeNode* to, Integer height, const String& text) {
    if (!from || !to || !Contains(from)) throw Exception(LoadResString(SNodeNotInTreeGx));
    THeadTreeNode* parent = from->Parent;
    const THeadTreeNode* firstOfLevel = parent ? parent->Child : from;
    for (THeadTreeNode* node = from; node != to; node = node->Next)
        if (node->Next == firstOfLevel) throw Exception(LoadResString(SToNotInLevelGx));
    THeadTreeNode* before = from;
    while (before->Next != from)
        before = before->Next;
    auto* group = new THeadTreeNode(text, 0, height);
    group->VLineWidth = to->VLineWidth;
    group->Parent = parent;
    if (to->Next == from) {
        group->Next = group;  // the range was the whole level
    } else {
        group->Next = to->Next;
        before->Next = group;
    }
    group->Child = from;
    if (parent && parent->Child == from) parent->Child = group;
    Integer width = 0;
    for (THeadTreeNode* node = from;; node = node->Next) {
        node->Height -= height;
        node->Parent = group;
        width += node->Width + group->VLineWidth;
        if (node == to) break;
    }
    to->Next = from;
    group->Width = width - (group->VLineWidth == 1 ? 1 : 0);
    return group;
}

// ---- words

namespace {

// The byte ranges of the words of text.
std::vector<std::pair<size_t, size_t>> Words(const String& text, char delimiter) {
    std::vector<std::pair<size_t, size_t>> words;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == delimiter)
            ++i;
        if (i >= text.size()) break;
        const size_t start = i;
        while (i < text.size() && text[i] != delimiter)
            i += IsLeadByte(static_cast<Byte>(text[i])) && i + 1 < text.size() ? 2 : 1;
        words.emplace_back(start, i);
    }
    return words;
}

}  // namespace

Integer WordStartPos(Integer n, const String& text, char delimiter) {
    const auto words = Words(text, delimiter);
    return n >= 1 && n <= Integer(words.size()) ? Integer(words[size_t(n - 1)].first) + 1 : 0;
}

String NthWord(Integer n, const String& text, char delimiter) {
    Integer position = 0;
    return NthWordWithPos(n, text, position, delimiter);
}

String NthWordWithPos(Integer n, const String& text, Integer& position, char delimiter) {
    const auto words = Words(text, delimiter);
    if (n < 1 || n > Integer(words.size())) {
        position = 0;
        return "";
    }
    const auto [start, end] = words[size_t(n - 1)];
    position = Integer(start) + 1;
    return text.substr(start, end - start);
}

// ---- grouping

namespace {

// One pass: true when it made a group (and then stopped). A run whose ends stand at different depths makes
// no group and keeps its words, so the captions still say where each leaf belongs; a shorter run from one
// of its later leaves may group them.
bool GroupingPass(THeadTreeNode* root, Integer groupHeight) {
    std::vector<THeadTreeNode*> leaves;
    root->ForEachNode([&](THeadTreeNode* node) {
        if (node->Column) leaves.push_back(node);
    });
    for (size_t i = 0; i < leaves.size(); ++i) {
        THeadTreeNode* leaf = leaves[i];
        if (NthWord(2, leaf->Text).empty()) continue;
        const String word = NthWord(1, leaf->Text);
        size_t last = i;
        while (last + 1 < leaves.size() && NthWord(1, leaves[last + 1]->Text) == word)
            ++last;
        if (leaf->Depth() != leaves[last]->Depth()) continue;
        const Integer cut = WordStartPos(2, leaf->Text) - 1;
        for (size_t j = i; j <= last; ++j)
            leaves[j]->Text.erase(0, size_t(cut));
        root->GroupRange(leaf, leaves[last], groupHeight, word);
        return true;
    }
    return false;
}

}  // namespace

void GroupTitleLeaves(THeadTreeNode* root, Integer groupHeight) {
    while (GroupingPass(root, groupHeight)) {
    }
}
