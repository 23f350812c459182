// GridSettings.cpp - the smaller settings objects and the hidden-row item.
#include "grid/model/GridSettings.h"

#include "grid/model/LxGrid.h"

HX_CLASS_IMPL_DESCRIBED(TSizeWhileTyping)
HX_CLASS_IMPL_DESCRIBED(TShowModified)
HX_CLASS_IMPL_DESCRIBED(TCellNode)
HX_CLASS_IMPL_DESCRIBED(TColumnSize)
HX_CLASS_IMPL_DESCRIBED(TGridItem)
HX_CLASS_IMPL(TGridItems)

void TSizeWhileTyping::Describe(TClassInfoBuilder& b) {
    b.Property("Height", &TSizeWhileTyping::Height, &TSizeWhileTyping::Height).Default(false);
    b.Property("Width", &TSizeWhileTyping::Width, &TSizeWhileTyping::Width).Default(false);
}

void TSizeWhileTyping::Assign(TPersistent* source) {
    auto* from = dynamic_cast<TSizeWhileTyping*>(source);
    if (!from) return inherited::Assign(source);
    Height = from->Height;
    Width = from->Width;
}

void TShowModified::Describe(TClassInfoBuilder& b) {
    b.Property("Color", &TShowModified::Color, &TShowModified::SetColor).Default(clRed);
    b.Property("Enabled", &TShowModified::Enabled, &TShowModified::SetEnabled).Default(false);
}

void TShowModified::Assign(TPersistent* source) {
    auto* from = dynamic_cast<TShowModified*>(source);
    if (!from) return;
    FColor = from->FColor;
    FEnabled = from->FEnabled;
}

void TShowModified::SetColor(TColor value) {
    FColor = value;
    if (OnChange) OnChange(this);
}

void TShowModified::SetEnabled(bool value) {
    FEnabled = value;
    if (OnChange) OnChange(this);
}

TCellNode::TCellNode(TLxStringGrid* grid) : FGrid(grid), FExpandGlyph(new TBitmap), FContractGlyph(new TBitmap) {}

TCellNode::~TCellNode() {
    delete FExpandGlyph;
    delete FContractGlyph;
}

void TCellNode::Describe(TClassInfoBuilder& b) {
    using N = TCellNode;
    b.Property("Color", &N::Color, &N::Color).Default(0xC0C0C0);
    b.Property("ExpandOne", &N::ExpandOne, &N::ExpandOne).Default(false);
    b.Property("NodeType", &N::NodeType, &N::SetNodeType).Default(cnXP);
    b.Property("NodeColor", &N::NodeColor, &N::NodeColor).Default(clBlack);
    b.Property("NodeIndent", &N::NodeIndent, &N::SetNodeIndent).Default(12);
    b.Property("ExpandGlyph", &N::ExpandGlyph, &N::SetExpandGlyph);
    b.Property("ContractGlyph", &N::ContractGlyph, &N::SetContractGlyph);
    b.Property("ShowTree", &N::ShowTree, &N::SetShowTree).Default(true);
    b.Property("ShowTreeFull", &N::ShowTreeFull, &N::SetShowTreeFull).Default(true);
    b.Property("TreeColor", &N::TreeColor, &N::SetTreeColor).Default(0x808080);
}

void TCellNode::Assign(TPersistent* source) {
    auto* from = dynamic_cast<TCellNode*>(source);
    if (!from) return inherited::Assign(source);
    Color = from->Color;
    ExpandOne = from->ExpandOne;
    FNodeType = from->FNodeType;
    NodeColor = from->NodeColor;
    FNodeIndent = from->FNodeIndent;
    FExpandGlyph->Assign(from->FExpandGlyph);
    FContractGlyph->Assign(from->FContractGlyph);
    FShowTree = from->FShowTree;
    FShowTreeFull = from->FShowTreeFull;
    FTreeColor = from->FTreeColor;
}

template <class T>
void TCellNode::Repainting(T& field, T value) {
    if (value == field) return;
    field = value;
    if (FGrid) FGrid->Invalidate();
}

void TColumnSize::Describe(TClassInfoBuilder& b) {
    using Self = TColumnSize;
    HX_COLUMN_SIZE_FIELDS(HX_SETTING_DESCRIBE)
    b.Property("Key", &Self::Key, &Self::Key);
    b.Property("Section", &Self::Section, &Self::Section);
}

void TColumnSize::Assign(TPersistent* source) {
    auto* from = dynamic_cast<TColumnSize*>(source);
    if (!from) return inherited::Assign(source);
    HX_COLUMN_SIZE_FIELDS(HX_SETTING_COPY)
    Key = from->Key;
    Section = from->Section;
}

TGridItem::TGridItem(TCollection* collection) : TCollectionItem(collection), FItems(new TStringList) {}

TGridItem::~TGridItem() { delete FItems; }

void TGridItem::Describe(TClassInfoBuilder& b) {
    b.Property("Idx", &TGridItem::Idx, &TGridItem::Idx);
    b.Property("Height", &TGridItem::Height, &TGridItem::Height);
    b.Property("Level", &TGridItem::Level, &TGridItem::Level);
    b.Property("Items", &TGridItem::Items, &TGridItem::SetItems);
}

void TGridItem::SetItems(TStrings* value) {
    if (value == FItems) return;
    delete FItems;
    FItems = value;
}
