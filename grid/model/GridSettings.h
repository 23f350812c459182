// GridSettings.h - the smaller settings objects and records of the string grid: TSizeWhileTyping,
// TShowModified, TCellNode, TColumnSize and the hidden-row store's TGridItem.
#pragma once

#include "grid/model/GridTypes.h"
#include "grid/model/SettingFields.h"
#include "platform/rtl/Collections.h"
#include "platform/rtl/StringList.h"
#include "platform/ui/Bitmap.h"

class TLxStringGrid;

class TSizeWhileTyping : public TPersistent {
    HX_CLASS(TSizeWhileTyping, TPersistent)
public:
    static void Describe(TClassInfoBuilder& b);
    void Assign(TPersistent* source) override;
    bool Height = false;  // the row grows with the text in the default editor
    bool Width = false;   // the column is auto-sized after each key
};

// Marks rows whose text was changed by editing. A change repaints column 0 through OnChange.
class TShowModified : public TPersistent {
    HX_CLASS(TShowModified, TPersistent)
public:
    static void Describe(TClassInfoBuilder& b);
    void Assign(TPersistent* source) override;
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value);
    TNotifyEvent OnChange;

private:
    TColor FColor = clRed;
    bool FEnabled = false;
};

// Settings of node rows (glyph style, indent, tree lines).
class TCellNode : public TPersistent {
    HX_CLASS(TCellNode, TPersistent)
public:
    explicit TCellNode(TLxStringGrid* grid);
    ~TCellNode() override;
    static void Describe(TClassInfoBuilder& b);
    void Assign(TPersistent* source) override;

    TColor Color = 0xC0C0C0;
    bool ExpandOne = false;
    TColor NodeColor = clBlack;
    TNodeType NodeType() const { return FNodeType; }
    void SetNodeType(TNodeType value) { Repainting(FNodeType, value); }
    Integer NodeIndent() const { return FNodeIndent; }
    void SetNodeIndent(Integer value) { Repainting(FNodeIndent, value); }
    bool ShowTree() const { return FShowTree; }
    void SetShowTree(bool value) { Repainting(FShowTree, value); }
    bool ShowTreeFull() const { return FShowTreeFull; }
    void SetShowTreeFull(bool value) { Repainting(FShowTreeFull, value); }
    TColor TreeColor() const { return FTreeColor; }
    void SetTreeColor(TColor value) { Repainting(FTreeColor, value); }
    TBitmap* ExpandGlyph() const { return FExpandGlyph; }
    void SetExpandGlyph(TBitmap* value) { FExpandGlyph->Assign(value); }
    TBitmap* ContractGlyph() const { return FContractGlyph; }
    void SetContractGlyph(TBitmap* value) { FContractGlyph->Assign(value); }

private:
    template <class T>
    void Repainting(T& field, T value);

    TLxStringGrid* FGrid;  // the owner
    TNodeType FNodeType = cnXP;
    Integer FNodeIndent = 12;
    bool FShowTree = true;
    bool FShowTreeFull = true;
    TColor FTreeColor = 0x808080;
    TBitmap* FExpandGlyph;
    TBitmap* FContractGlyph;
};

enum TAutoSizeRows { arAll, arNormal, arFixed };
HX_ENUM_INFO(TAutoSizeRows, arAll, arNormal, arFixed)
enum TColumnSizeLocation { clRegistry, clIniFile };
HX_ENUM_INFO(TColumnSizeLocation, clRegistry, clIniFile)

#define HX_COLUMN_SIZE_FIELDS(X)              \
    X(TAutoSizeRows, Rows, arAll)             \
    X(bool, Save, false)                      \
    X(bool, Stretch, false)                   \
    X(Integer, StretchColumn, -1)             \
    X(bool, SynchWithGrid, false)             \
    X(bool, SynchNormalCellsOnly, false)      \
    X(TColumnSizeLocation, Location, clRegistry)

// Column sizing and persistence settings; saving, loading and stretching read them.
class TColumnSize : public TPersistent {
    HX_CLASS(TColumnSize, TPersistent)
public:
    static void Describe(TClassInfoBuilder& b);
    void Assign(TPersistent* source) override;
    HX_COLUMN_SIZE_FIELDS(HX_SETTING_FIELD)
    String Key;      // ini file name or registry key path
    String Section;  // ini section or registry sub-key
};

// One hidden row: its cell texts with their cell properties, its height and the filter level.
class TGridItem : public TCollectionItem {
    HX_CLASS(TGridItem, TCollectionItem)
public:
    explicit TGridItem(TCollection* collection);
    ~TGridItem() override;
    static void Describe(TClassInfoBuilder& b);

    Integer Idx = 0;     // real row when hidden by HideRows; display row for a filter level
    Integer Height = 0;
    Integer Level = 0;
    TStrings* Items() const { return FItems; }
    // The item takes the given list (and frees its own).
    void SetItems(TStrings* value);

private:
    TStrings* FItems;
};

class TGridItems : public TCollection {
    HX_CLASS(TGridItems, TCollection)
public:
    TGridItems() : TCollection(TGridItem::StaticClass(), &NewCollectionItem<TGridItem>) {}
    TGridItem* Items(Integer index) const { return static_cast<TGridItem*>(TCollection::Items(index)); }
};
