// BaseGrid.h - the cell model under the string grid: TCellProperties (a cell's settings beyond its text,
// created on demand), TBaseGrid (merge-aware cell access, merging and splitting, per-cell properties, the
// overridable hooks the component fills in, the merged-cell paint layer) and TLxGridUndoRedo (the history
// a linked grid records its cell changes in). Texts live in the class library's string grid; the object
// slot of a cell holds its TCellProperties or nothing.
//
// Merge encoding, in the properties of every cell of a W x H area:
//   base cell (top left)           IsBaseCell true,  CellSpanX W-1, CellSpanY H-1
//   covered cell at offset (i, j)  IsBaseCell false, CellSpanX i,   CellSpanY j
//   not merged / no properties     IsBaseCell true,  spans -1, -1
#pragma once

#include "grid/model/DodAdu.h"
#include "grid/model/GridTypes.h"
#include "platform/rtl/Alignment.h"
#include "platform/rtl/Collections.h"
#include "platform/ui/Canvas.h"

class TBaseGrid;
class TCellGraphic;
class TControl;

class TCellProperties : public TPersistent {
    HX_CLASS(TCellProperties, TPersistent)
public:
    TCellProperties(TBaseGrid* ownerGrid, Integer col, Integer row);
    static void Describe(TClassInfoBuilder& b);
    // Copies the settings and the merge encoding; not BrushColorTo, GradientDirection nor the graphic.
    void Assign(TPersistent* source) override;

    TBaseGrid* OwnerGrid() const { return FOwnerGrid; }
    Integer OwnerCol() const { return FOwnerCol; }
    Integer OwnerRow() const { return FOwnerRow; }

    // These four repaint the cell's merged area when written.
    TColor BrushColor() const { return FBrushColor; }
    void SetBrushColor(TColor value);
    TColor BrushColorTo() const { return FBrushColorTo; }
    void SetBrushColorTo(TColor value);
    TVAlignment VAlignment() const { return FVAlignment; }
    void SetVAlignment(TVAlignment value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);

    Integer CellObject = 0;          // free for the application
    Integer CalcKind = 0;            // a footer cell's total (low seven bits, LxGrid.h's kFooter...); not streamed
    TCellGraphic* Graphic = nullptr;  // freed by the graphic's removal and by FreeCellPropertiesRect
    TBrushStyle BrushStyle = bsSolid;
    Integer FontSize = 0;  // 0: not set
    TColor FontColor = clNone;
    TFontStyles FontStyle = 0;  // empty: not set
    Integer CellSpanY = -1;
    Integer CellSpanX = -1;
    Integer BorderWidth = 0;
    TColor BorderColor = 0;
    TAlignment Alignment = taLeftJustify;
    Integer PaintStamp = 0;  // paint pass that last drew the merged area
    bool IsBaseCell = true;
    Integer NodeLevel = 0;
    TEditorType Editor = edNormal;
    String FontName;  // empty: not set
    bool ReadOnly = false;
    TCellGradientDirection GradientDirection = GradientVertical;
    TControl* Control = nullptr;  // embedded in the cell; the grid keeps it on the cell, its owner frees it

private:
    friend class TBaseGrid;  // seeds new properties without repainting
    void RepaintArea();

    TBaseGrid* FOwnerGrid;
    Integer FOwnerCol;
    Integer FOwnerRow;
    TColor FBrushColor = clNone;
    TColor FBrushColorTo = clNone;
    TVAlignment FVAlignment = vtaTop;
    bool FWordWrap;
};

// What new cell properties take over from the grid (GetCellAppearance).
struct TCellAppearance {
    TColor ColorTo = clNone;
    TColor MirrorColor = clNone;
    TColor MirrorColorTo = clNone;
    TAlignment HAlign = taLeftJustify;
    TVAlignment VAlign = vtaTop;
    bool WordWrap = false;
    TCellGradientDirection Direction = GradientVertical;
};

// Colours and layout of a cell as the painting decides them (GetCellDrawColor); font and brush colour
// go to the canvas objects passed alongside.
struct TCellDrawColors {
    TColor ColorTo = clNone;
    TColor MirrorColor = clNone;
    TColor MirrorColorTo = clNone;
    TCellGradientDirection Direction = GradientVertical;
    bool WordWrap = false;
    TAlignment HAlign = taLeftJustify;
    TVAlignment VAlign = vtaTop;
};

class TLxGridUndoRedo;

using TGetDisplTextEvent = TDelegate<void(TObject* Sender, Integer ACol, Integer ARow, String& Value)>;
using TGetDisplWideTextEvent = TDelegate<void(TObject* Sender, Integer ACol, Integer ARow, WideString& Value)>;

class TBaseGrid : public TObjStringGrid {
    HX_CLASS(TBaseGrid, TObjStringGrid)
public:
    explicit TBaseGrid(TComponent* owner);
    ~TBaseGrid() override;
    static void Describe(TClassInfoBuilder& b);

    // --- merge-aware text access (the application's cell API)
    // The base cell's text as displayed (display-text hooks below NormalRowCount).
    String GetCells(Integer col, Integer row);
    // Stores in the base cell of a cell with properties, else in the cell; no index is checked.
    void SetCells(Integer col, Integer row, const String& value);
    const String& GetRawCell(Integer col, Integer row) const { return Cells(col, row); }
    void SetRawCell(Integer col, Integer row, const String& value) { TStringGrid::SetCells(col, row, value); }

    // --- cell properties
    // Created on first use, seeded from GetCellAppearance.
    TCellProperties* CellProperties(Integer col, Integer row);
    bool HasCellProperties(Integer col, Integer row) const { return Objects(col, row) != nullptr; }
    // The slot's object when it is cell properties, else null.
    TCellProperties* FindCellProperties(Integer col, Integer row) const;
    TObject* GetRawObject(Integer col, Integer row) const { return Objects(col, row); }
    void SetRawObject(Integer col, Integer row, TObject* object) { SetObjects(col, row, object); }
    void ReplaceRawObject(Integer col, Integer row, TObject* object);
    void FreeCellProperties(Integer col, Integer row);
    // Also frees TCellGraphic graphics; nothing while no cell ever had properties.
    void FreeCellPropertiesRect(Integer col1, Integer row1, Integer col2, Integer row2);
    void FreeAllCellProperties();
    Integer GetCellObject(Integer col, Integer row) const;
    void SetCellObject(Integer col, Integer row, Integer value);
    TCellGraphic* GetCellGraphic(Integer col, Integer row) const;
    void SetCellGraphic(Integer col, Integer row, TCellGraphic* graphic);
    static TCellGraphic* GetPropertiesGraphic(const TCellProperties* props) { return props ? props->Graphic : nullptr; }
    // Empty the text and forget the slot without freeing it (the properties moved elsewhere).
    void ResetCell(Integer col, Integer row);
    void ResetRow(Integer row);
    void ResetCol(Integer col);
    bool CellPropsUsed() const { return FCellPropsUsed; }

    // --- merging
    virtual void MergeCells(Integer col, Integer row, Integer colSpan, Integer rowSpan);
    virtual void SplitCells(Integer col, Integer row);
    TGridCoord BaseCell(Integer col, Integer row) const;
    bool IsBaseCell(Integer col, Integer row) const;
    bool IsMergedCell(Integer col, Integer row) const;
    bool IsCoveredCell(Integer col, Integer row) const { return IsMergedCell(col, row) && !IsBaseCell(col, row); }
    bool IsColSpanned(Integer col, Integer row) const { return CellSpan(col, row).X > 0; }
    bool IsRowSpanned(Integer col, Integer row) const { return CellSpan(col, row).Y > 0; }
    // The base cell's spans; (0, 0) when not merged.
    TGridCoord CellSpan(Integer col, Integer row) const;
    bool IsSameRowMerge(Integer row1, Integer row2) const;
    Integer MergeCount() const { return FMergeCount; }

    // --- geometry
    // Defined also for cells out of view.
    RECT CellScreenRect(Integer col, Integer row);
    RECT MergedCellRect(Integer col, Integer row);
    TSize MergedCellSize(Integer col, Integer row);
    void RepaintMergedCell(Integer col, Integer row);
    void GotoBaseCell();
    // True when the cell draws as itself; false with the base cell for a covered cell.
    bool ResolveDrawCell(Integer col, Integer row, TGridCoord& base) const;
    Integer FixedColsWidth() const;
    Integer FixedRowsHeight() const;

    // --- settings
    Integer GridLineWidth() const { return FGridLineWidth; }
    void SetGridLineWidth(Integer value);
    TColor GridLineColor() const { return FGridLineColor; }
    void SetGridLineColor(TColor value);
    TColor GridFixedLineColor() const { return FGridFixedLineColor; }
    void SetGridFixedLineColor(TColor value);
    bool DefaultDrawing() const { return FDefaultDrawing; }
    void SetDefaultDrawing(bool value) { FDefaultDrawing = value; }
    bool ActiveRowShow() const { return FActiveRowShow; }
    void SetActiveRowShow(bool value);
    TColor ActiveRowColor() const { return FActiveRowColor; }
    void SetActiveRowColor(TColor value);
    bool HoverRow() const { return FHoverRow; }
    void SetHoverRow(bool value) { FHoverRow = value; }
    TColor HoverRowColor() const { return FHoverRowColor; }
    void SetHoverRowColor(TColor value) { FHoverRowColor = value; }
    TColor HoverRowColorTo() const { return FHoverRowColorTo; }
    void SetHoverRowColorTo(TColor value) { FHoverRowColorTo = value; }
    Integer HoverRowIndex() const { return FHoverRowIndex; }
    TLxGridUndoRedo* UndoRedo() const { return FUndoRedo; }
    void SetUndoRedo(TLxGridUndoRedo* value);
    bool HideLastRow() const { return FHideLastRow; }
    void SetHideLastRow(bool value) { FHideLastRow = value; }
    Integer NormalRowCount() const { return FNormalRowCount; }
    void SetNormalRowCount(Integer value) { FNormalRowCount = value; }
    Integer SelectionStyle() const { return FSelectionStyle; }
    void SetSelectionStyle(Integer value);
    Integer PaintPass() const { return FPaintPass; }
    bool SelectionShown() const { return FShowSelection; }
    bool WordWrapDefault() const { return FWordWrap; }

    TGetDisplTextEvent OnGetDisplText;
    TGetDisplWideTextEvent OnGetDisplWideText;

    // --- hooks (the component overrides them)
    virtual bool IsFixedCell(Integer col, Integer row) { return false; }
    virtual Integer GetCellIndent(Integer col, Integer row) { return 0; }
    virtual bool HasNodes() { return false; }
    virtual void DrawCellContent(TCanvas* canvas, Integer col, Integer row, RECT rect, TGridDrawState state);
    virtual void HiddenLastRowChanged() {}
    virtual void GetDisplText(Integer col, Integer row, String& value);
    virtual void GetDisplWideText(Integer col, Integer row, WideString& value);
    virtual void GetCellAppearance(Integer col, Integer row, TFont* font, TBrush* brush, TCellAppearance& appearance);
    virtual void UpdateCellScrollBar(Integer col, Integer row) {}
    virtual bool HasCellBorders() { return false; }
    // True when the content layer paints over all of a fixed cell's content rectangle before anything
    // else: the background then needs painting only where it stays in view.
    virtual bool CoversFixedCellContent(Integer col, Integer row, TGridDrawState state) { return false; }
    virtual void GetCellDrawColor(Integer col,
                                  Integer row,
                                  TFont* font,
                                  TBrush* brush,
                                  TCellDrawColors& colors,
                                  bool mapColumn,
                                  bool applySelection,
                                  bool print,
                                  TGridDrawState& state) {}
    virtual Integer RealToDisplCol(Integer col) { return col; }

protected:
    void Paint() override;
    void DrawCell(Integer col, Integer row, const RECT& rect, TGridDrawState state) override;
    bool SelectCell(Integer col, Integer row) override;
    void TopLeftChanged() override;
    void KeyDown(Word& key, TShiftState shift) override;
    bool DoMouseWheelDown(TShiftState shift, POINT mousePos) override;
    bool DoMouseWheelUp(TShiftState shift, POINT mousePos) override;
    void ChangeScale(Integer m, Integer d) override;
    void Notification(TComponent* component, TOperation operation) override;

    void RepaintFixedColMerges();
    void RepaintFixedRowMerges();
    void SetHoverRowIndex(Integer row) { FHoverRowIndex = row; }
    void SetShowSelectionFlag(bool value) { FShowSelection = value; }
    void SetWordWrapDefault(bool value) { FWordWrap = value; }
    void ClearCellPropsUsed() { FCellPropsUsed = false; }
    // True while the destructor runs: graphics are no longer attached.
    bool GridDestroying() const { return FDestroying; }
    // While a cell's content is drawn: the one colour its whole area was filled with, lines aside (the lines
    // lie outside the content), or clNone when the background is a gradient, a selection frame or unknown.
    TColor CellFill() const { return FCellFill; }

private:
    // The base layer of one cell (BaseGridPaint.cpp): background, lines, content, clip.
    void DrawCellBackground(const RECT& rect, const RECT& shown, TGridDrawState state, const TCellDrawColors& colors);
    RECT FixedBackgroundShown(Integer col, const RECT& area, const RECT& content);
    void DrawSelectionSegment(Integer col, const RECT& rect);
    void DrawCellLines(Integer col, Integer row, const RECT& rect, bool fixed);
    // Writes a blank into an empty cell around an object write so the storage keeps the cell.
    template <class F>
    void WithCellKept(Integer col, Integer row, F write);

    Integer FGridLineWidth = 1;
    TColor FGridLineColor = 0xC0C0C0;
    TColor FGridFixedLineColor = 0x808080;
    bool FDefaultDrawing = false;
    bool FActiveRowShow = false;
    TColor FActiveRowColor = clInfoBk;
    bool FHoverRow = false;
    TColor FHoverRowColor = clInfoBk;
    TColor FHoverRowColorTo = clNone;
    TColor FActiveRowColorTo = clNone;  // set by no published property; kept for looks
    TColor FActiveRowMirrorColor = clNone;
    TColor FActiveRowMirrorColorTo = clNone;
    Integer FHoverRowIndex = -1;
    TLxGridUndoRedo* FUndoRedo = nullptr;  // linked, not owned; cleared when it goes
    bool FHideLastRow = false;
    Integer FNormalRowCount = 0;
    Integer FSelectionStyle = 0;
    Integer FPaintPass = 1;
    TColor FCellFill = clNone;
    Integer FMergeCount = 0;
    bool FShowSelection = true;
    bool FWordWrap = true;
    bool FCellPropsUsed = false;
    bool FDestroying = false;
};

// --- undo and redo: a bounded record of the cell changes a linked grid reports.

class TUndoRedoItem : public TCollectionItem {
    HX_CLASS(TUndoRedoItem, TCollectionItem)
public:
    explicit TUndoRedoItem(TCollection* collection) : TCollectionItem(collection) {}
    static void Describe(TClassInfoBuilder& b);

    String Value;      // the new text
    String OrigValue;  // the text before
    Integer Col = 0;   // -1 for a group marker
    Integer Row = 0;
    bool SequenceStart = false;
    bool SequenceStop = false;
};

class TUndoRedoCollection : public TCollection {
    HX_CLASS(TUndoRedoCollection, TCollection)
public:
    TUndoRedoCollection() : TCollection(TUndoRedoItem::StaticClass(), &NewCollectionItem<TUndoRedoItem>) {}
    TUndoRedoItem* Items(Integer index) const { return static_cast<TUndoRedoItem*>(TCollection::Items(index)); }
};

using TLxGridUndoRedoEvent = TDelegate<void(TObject* Sender,
                                            TBaseGrid* Grid,
                                            Integer Col,
                                            Integer Row,
                                            const String& OrigValue,
                                            const String& NewValue)>;

// Records only: nothing steps through the history, and OnUndo/OnRedo are never fired.
class TLxGridUndoRedo : public TComponent {
    HX_CLASS(TLxGridUndoRedo, TComponent)
public:
    explicit TLxGridUndoRedo(TComponent* owner);
    ~TLxGridUndoRedo() override;
    static void Describe(TClassInfoBuilder& b);

    // Evicts the oldest record first when MaxLevel (above 0) records are held.
    virtual void AddChange(Integer col, Integer row, const String& origValue, const String& newValue);
    // Markers never evict.
    virtual void BeginGroup();
    virtual void EndGroup();

    TUndoRedoCollection* Items() const { return FItems; }
    Integer Level() const { return FLevel; }
    Integer MaxLevel() const { return FMaxLevel; }
    void SetMaxLevel(Integer value) { FMaxLevel = value; }
    TBaseGrid* Grid() const { return FGrid; }
    void SetGrid(TBaseGrid* grid);

    TLxGridUndoRedoEvent OnUndo;
    TLxGridUndoRedoEvent OnRedo;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    TUndoRedoItem* Append(Integer col, Integer row, bool start, bool stop);

    TUndoRedoCollection* FItems;
    TBaseGrid* FGrid = nullptr;  // the linked grid; cleared when it goes
    Integer FLevel = 0;
    Integer FMaxLevel = 0;
};
