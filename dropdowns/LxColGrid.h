// LxColGrid.h - the columns and items of the multi-column drop-down (TDropDownColumn, TDropDownItem and their
// collections) and TLxColGrid, the list in its popup: a string grid with one header row and one row per item
// that takes columns, items, colours and fonts from its drop-down each time the popup opens, sizes columns
// and rows to their contents, draws every cell itself and reports a choice (Enter, or a release on a data row)
// through OnSelect.
#pragma once

#include <memory>

#include "platform/rtl/Collections.h"
#include "platform/rtl/StringList.h"
#include "platform/ui/ImgList.h"
#include "platform/ui/StringGrid.h"

class TLxMultiColumnDropDown;

enum TColumnType { ctText, ctImage };
HX_ENUM_INFO(TColumnType, ctText, ctImage)

class TDropDownColumn : public TCollectionItem {
    HX_CLASS(TDropDownColumn, TCollectionItem)
public:
    explicit TDropDownColumn(TCollection* collection);
    ~TDropDownColumn() override;
    static void Describe(TClassInfoBuilder& builder);
    void Assign(TPersistent* source) override;

    Integer Width = 80;
    TColor Color = clWhite;
    TAlignment Alignment = taLeftJustify;
    bool Ellipsis = false;
    TColumnType ColumnType = ctText;
    String Header;
    bool Wordwrap = false;
    bool AutoSize = false;
    TFont* Font() const { return FFont.get(); }
    void SetFont(TFont* value) { FFont->Assign(value); }

private:
    std::unique_ptr<TFont> FFont;
};

// Reports the control that made it (the drop-down or the list grid) as its owner.
class TDropDownColumns : public TOwnedCollection {
    HX_CLASS(TDropDownColumns, TOwnedCollection)
public:
    explicit TDropDownColumns(TPersistent* owner)
        : TOwnedCollection(owner, TDropDownColumn::StaticClass(), &NewCollectionItem<TDropDownColumn>) {}
    TDropDownColumn* Add() { return static_cast<TDropDownColumn*>(TCollection::Add()); }
    TDropDownColumn* Items(Integer index) const { return static_cast<TDropDownColumn*>(TCollection::Items(index)); }
};

class TDropDownItem : public TCollectionItem {
    HX_CLASS(TDropDownItem, TCollectionItem)
public:
    explicit TDropDownItem(TCollection* collection);
    ~TDropDownItem() override;
    static void Describe(TClassInfoBuilder& builder);
    void Assign(TPersistent* source) override;

    Integer ImageIndex = -1;
    // One string per column, column 0 first.
    TStringList* Text() const { return FText.get(); }
    void SetText(TStrings* value) { FText->Assign(value); }
    // The item's text for a column; empty when it has fewer texts.
    String ColumnText(Integer column) const;

private:
    std::unique_ptr<TStringList> FText;
};

class TDropDownItems : public TOwnedCollection {
    HX_CLASS(TDropDownItems, TOwnedCollection)
public:
    explicit TDropDownItems(TPersistent* owner)
        : TOwnedCollection(owner, TDropDownItem::StaticClass(), &NewCollectionItem<TDropDownItem>) {}
    TDropDownItem* Add() { return static_cast<TDropDownItem*>(TCollection::Add()); }
    TDropDownItem* Items(Integer index) const { return static_cast<TDropDownItem*>(TCollection::Items(index)); }
};

using TGetCellTextEvent = TDelegate<void(TObject* Sender, Integer ACol, Integer ARow, String& Value)>;
// Named apart from the base grid's cell event: this one hands over the canvas.
using TLxDrawCellEvent =
    TDelegate<void(TObject* Sender, Integer ACol, Integer ARow, TCanvas* Canvas, const TRect& Rect)>;
using TGetCellPropEvent =
    TDelegate<void(TObject* Sender, Integer ACol, Integer ARow, TFont* AFont, TColor& AColor, TAlignment& AAlignment)>;

class TLxColGrid : public TStringGrid {
    HX_CLASS(TLxColGrid, TStringGrid)
    HX_MESSAGE_MAP()
public:
    explicit TLxColGrid(TComponent* owner);
    ~TLxColGrid() override;
    static void Describe(TClassInfoBuilder& builder);

    TDropDownColumns* Columns() const { return FColumns.get(); }
    void SetColumns(TDropDownColumns* value) { FColumns->Assign(value); }
    TColor LineColor = 0x808080;
    TColor FixedLineColor = 0xD1BBA4;
    TColor HeaderColor = 0xFFFFFF;
    TColor HeaderColorTo = 0x808080;
    Integer HeaderHeight = 25;
    TFont* HeaderFont() const { return FHeaderFont.get(); }
    void SetHeaderFont(TFont* value) { FHeaderFont->Assign(value); }
    // The lines this grid draws itself; the base grid's own lines stay at 0.
    Integer GridLineWidth() const { return FLineWidth; }
    void SetGridLineWidth(Integer value);
    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* value);
    TLxMultiColumnDropDown* DropDown() const { return FDropDown; }
    void SetDropDown(TLxMultiColumnDropDown* value) { FDropDown = value; }
    bool ConfirmSelection() const { return FConfirmSelection; }
    bool WheelSelecting() const { return FWheelSelecting; }

    // Columns, items, colours, fonts and sizes from the drop-down.
    void LoadFromDropDown(TLxMultiColumnDropDown* dropDown);
    // Border, columns and, when rows are hidden, the vertical bar.
    Integer TotalWidth();
    void AutoSizeColumn(Integer column);
    void AutoSizeColumns();
    void AutoSizeRows();
    virtual void NotifySelect();

    TGetCellTextEvent OnGetCellText;
    TLxDrawCellEvent OnDrawColumnCell;
    TGetCellPropEvent OnGetCellProp;
    TNotifyEvent OnSelect;

protected:
    void DrawCell(Integer col, Integer row, const RECT& rect, TGridDrawState state) override;
    void KeyDown(Word& key, TShiftState shift) override;
    void MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
    void MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
    bool DoMouseWheelDown(TShiftState shift, POINT mousePos) override;
    bool DoMouseWheelUp(TShiftState shift, POINT mousePos) override;
    void Notification(TComponent* component, TOperation operation) override;
    void WMGetDlgCode(TMessage& message);

private:
    // Measuring needs the popup: only a grid on a drop-down form sizes to its contents.
    bool OnDropDownForm() const;
    TDropDownItem* ItemOfRow(Integer row) const;

    std::unique_ptr<TDropDownColumns> FColumns;
    std::unique_ptr<TFont> FHeaderFont;
    Integer FLineWidth = 1;
    TCustomImageList* FImages = nullptr;    // the drop-down's, watched through FreeNotification
    TLxMultiColumnDropDown* FDropDown = nullptr;  // the owner
    bool FConfirmSelection = false;
    bool FWheelSelecting = false;
    Integer FPressedRow = -1;
};
