// SerialNodes.cpp - the node classes of the serializer's tests.
#include "SerialNodes.h"

#include <algorithm>

#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/Reader.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Writer.h"
#include "report/pgdUtils.h"

HX_CLASS_IMPL_DESCRIBED(TNodePen)
HX_COMPONENT_IMPL(TNode)
HX_COMPONENT_IMPL(TMemoNode)

void TNodePen::Describe(TClassInfoBuilder& b) {
    b.Property("Color", &TNodePen::Color, &TNodePen::SetColor).Default(0);
    b.Property("Size", &TNodePen::Size, &TNodePen::SetSize).Stored(false);
    b.Property("Sides", &TNodePen::Sides, &TNodePen::SetSides).SetOf<TNodeSide>().Default(0);
    b.Property("Width", &TNodePen::Width, &TNodePen::SetWidth);
}

namespace {

TComponent* TreeOwner(TComponent* owner) {
    auto* node = dynamic_cast<TNode*>(owner);
    if (!node) return owner;
    while (node->Parent()) node = node->Parent();
    return node;
}

}  // namespace

TNode::TNode(TComponent* owner)
    : TComponent(TreeOwner(owner)),
      Variables(new TpgdVariables),
      FLines(new TStringList),
      FWide(new TWideStrings),
      FPen(new TNodePen) {
    if (auto* parent = dynamic_cast<TNode*>(owner)) {
        FParent = parent;
        parent->FChildren.push_back(this);
    }
}

TNode::~TNode() {
    if (FParent) {
        auto& siblings = FParent->FChildren;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    }
    for (TNode* child : std::vector<TNode*>(FChildren)) child->FParent = nullptr;
    delete Variables;
    delete FLines;
    delete FWide;
    delete FPen;
}

void TNode::Describe(TClassInfoBuilder& b) {
    b.Property("Count", &TNode::Count, &TNode::SetCount).Default(3);
    b.Property("Kind", &TNode::Kind, &TNode::SetKind).Default(nkOne);
    b.Property("Flag", &TNode::Flag, &TNode::SetFlag).Default(false);
    b.Property("Ratio", &TNode::Ratio, &TNode::SetRatio);
    b.Property("Caption", &TNode::Caption, &TNode::SetCaption);
    b.Property("Data", &TNode::Data, &TNode::SetData);
    b.Property("Lines", &TNode::Lines);
    b.Property("Wide", &TNode::Wide);
    b.Property("Pen", &TNode::Pen);
    b.Property("Link", &TNode::Link, &TNode::SetLink);
    b.Property("Left", &TNode::Left, &TNode::SetLeft);
    b.Property("Top", &TNode::Top, &TNode::SetTop);
    b.Property("Width", &TNode::Width, &TNode::SetWidth);
    b.Property("Height", &TNode::Height, &TNode::SetHeight);
    b.Property("OnChange", &TNode::OnChange, &TNode::OnChange);
}

void TNode::DefineProperties(TFiler* filer) {
    filer->DefineProperty(
        "Blob", [this](TReader* reader) { Blob = reader->ReadInteger(); },
        [this](TWriter* writer) { writer->WriteInteger(Blob); }, Blob != 0);
    if (IsSerialReport())
        filer->DefineProperty(
            "Variables", [this](TReader* reader) { ReadCollection(Variables, reader, this); },
            [this](TWriter* writer) { WriteCollection(Variables, writer, this); }, true);
}

void TNode::Loaded() {
    TComponent::Loaded();
    LoadedLog().push_back(Name());
}

std::vector<String>& TNode::LoadedLog() {
    static std::vector<String> log;
    return log;
}

std::vector<TComponent*> TNode::SerialChildren() const { return {FChildren.begin(), FChildren.end()}; }

TComponent* TNode::FindSerialObject(const String& name) const {
    for (TNode* child : FChildren) {
        if (SameText(child->Name(), name)) return child;
        if (TComponent* found = child->FindSerialObject(name)) return found;
    }
    return nullptr;
}

void TNode::SetSerialBound(char which, Extended value) {
    const String names = "ltwh";
    FBounds[names.find(which)] = value;
}

void RegisterNodeClasses() { RegisterClasses({TNode::StaticClass(), TMemoNode::StaticClass(), TNodePen::StaticClass()}); }
