// SerialNodes.h - small component classes with one published property of every kind, a tree of their
// own and the serializer's interface, so the serializer and its fuzz target run without the report
// classes (which need windows).
#pragma once

#include <vector>

#include "platform/rtl/Component.h"
#include "platform/rtl/StringList.h"
#include "report/pgdUnicodeUtils.h"
#include "report/pgdVariables.h"
#include "report/pgdXMLSerializer.h"

enum TNodeKind { nkOne, nkTwo, nkThree };
HX_ENUM_INFO(TNodeKind, nkOne, nkTwo, nkThree)
enum TNodeSide { nsLeft, nsRight, nsTop, nsBottom };
HX_ENUM_INFO(TNodeSide, nsLeft, nsRight, nsTop, nsBottom)

class TNodePen : public TPersistent {
    HX_CLASS(TNodePen, TPersistent)
public:
    static void Describe(TClassInfoBuilder& builder);
    Integer Color() const { return FColor; }
    void SetColor(Integer value) { FColor = value; }
    Extended Width() const { return FWidth; }
    void SetWidth(Extended value) { FWidth = value; }
    Cardinal Sides() const { return FSides; }
    void SetSides(Cardinal value) { FSides = value; }
    // Not stored, as a font's size is not.
    Integer Size() const { return FSize; }
    void SetSize(Integer value) { FSize = value; }

private:
    Integer FColor = 0;
    Extended FWidth = 1;
    Cardinal FSides = 0;
    Integer FSize = 10;
};

class TNode : public TComponent, public IpgdSerializable {
    HX_CLASS(TNode, TComponent)
public:
    // A node made with a node as owner becomes its child; the tree's root owns every node.
    explicit TNode(TComponent* owner);
    ~TNode() override;
    static void Describe(TClassInfoBuilder& builder);
    void DefineProperties(TFiler* filer) override;
    void Loaded() override;

    Integer Count() const { return FCount; }
    void SetCount(Integer value) { FCount = value; }
    TNodeKind Kind() const { return FKind; }
    void SetKind(TNodeKind value) { FKind = value; }
    bool Flag() const { return FFlag; }
    void SetFlag(bool value) { FFlag = value; }
    Extended Ratio() const { return FRatio; }
    void SetRatio(Extended value) { FRatio = value; }
    const String& Caption() const { return FCaption; }
    void SetCaption(const String& value) { FCaption = value; }
    const Variant& Data() const { return FData; }
    void SetData(const Variant& value) { FData = value; }
    TStringList* Lines() const { return FLines; }
    TWideStrings* Wide() const { return FWide; }
    TNodePen* Pen() const { return FPen; }
    TNode* Link() const { return FLink; }
    void SetLink(TNode* value) { FLink = value; }
    Extended Left() const { return FBounds[0]; }
    void SetLeft(Extended value) { FBounds[0] = value; }
    Extended Top() const { return FBounds[1]; }
    void SetTop(Extended value) { FBounds[1] = value; }
    Extended Width() const { return FBounds[2]; }
    void SetWidth(Extended value) { FBounds[2] = value; }
    Extended Height() const { return FBounds[3]; }
    void SetHeight(Extended value) { FBounds[3] = value; }
    TNotifyEvent OnChange;
    Integer Blob = 0;  // a stream property, written when not 0
    bool Ancestor = false;
    bool Report = false;  // the root of a tree, as a report is
    bool Memo = false;    // the node keeps a text
    WideString MemoText;
    TpgdVariables* Variables;  // streamed as "Variables" by the root

    TNode* Parent() const { return FParent; }
    const std::vector<TNode*>& Children() const { return FChildren; }
    bool Loading() const { return FLoading; }
    bool Writing() const { return FWriting; }
    // The order in which nodes were told that their loading ended.
    static std::vector<String>& LoadedLog();

    // IpgdSerializable
    void SetSerialLoading(bool loading) override { FLoading = loading; }
    void SetSerialWriting(bool writing) override { FWriting = writing; }
    bool SerialWriting() const override { return FWriting; }
    bool IsSerialAncestor() const override { return Ancestor; }
    bool IsSerialReport() const override { return Report; }
    std::vector<TComponent*> SerialChildren() const override;
    TComponent* FindSerialObject(const String& name) const override;
    bool HasSerialText() const override { return Memo; }
    WideString SerialText() const override { return MemoText; }
    void SetSerialText(const WideString& text) override { MemoText = text; }
    void SetSerialBound(char which, Extended value) override;
    TpgdXMLSerializer* CurrentSerializer() const override { return FSerializer; }
    void SetCurrentSerializer(TpgdXMLSerializer* serializer) { FSerializer = serializer; }

private:
    Integer FCount = 3;
    TNodeKind FKind = nkOne;
    bool FFlag = false;
    Extended FRatio = 0;
    String FCaption;
    Variant FData;
    TStringList* FLines;
    TWideStrings* FWide;
    TNodePen* FPen;
    TNode* FLink = nullptr;
    Extended FBounds[4] = {0, 0, 0, 0};
    TNode* FParent = nullptr;
    std::vector<TNode*> FChildren;
    bool FLoading = false;
    bool FWriting = false;
    TpgdXMLSerializer* FSerializer = nullptr;
};

// A node that keeps a text, as memo views do.
class TMemoNode : public TNode {
    HX_CLASS(TMemoNode, TNode)
public:
    explicit TMemoNode(TComponent* owner) : TNode(owner) { Memo = true; }
};

// Registers the node classes for reading by name (once).
void RegisterNodeClasses();
