// StringGrid.h - TStringGrid: a draw grid that keeps a text and an object per cell (GridStringCells.h) and
// paints the texts, with row and column views as string lists. Cells beyond lowered counts are kept.
#pragma once

#include <map>
#include <memory>
#include <optional>

#include "platform/rtl/StringList.h"
#include "platform/ui/GridStringCells.h"
#include "platform/ui/Grids.h"

class TStringGrid;

// One row (or column) of a string grid as a list: item i is the row's column i (the column's row i). The
// list's length is the grid's count; lines can be written but not inserted or deleted.
class TStringGridStrings : public TStrings {
    HX_CLASS(TStringGridStrings, TStrings)
public:
    TStringGridStrings(TStringGrid* grid, bool isRow, Integer index) : FGrid(grid), FIsRow(isRow), FIndex(index) {}

    Integer Count() const override;
    String Get(Integer index) const override;
    void Put(Integer index, const String& text) override;
    TObject* GetObject(Integer index) const override;
    void PutObject(Integer index, TObject* object) override;
    // Puts the text into the first empty cell; -1 when there is none.
    Integer Add(const String& text) override;
    Integer AddObject(const String& text, TObject* object) override;
    void Insert(Integer index, const String& text) override;
    void Delete(Integer index) override;
    // Empties every cell of the row (column), texts and objects.
    void Clear() override;
    // Lines and objects of source into the first cells; cells past source's count stay.
    void Assign(TPersistent* source) override;

protected:
    void SetUpdateState(bool updating) override;

private:
    Integer ColOf(Integer index) const { return FIsRow ? index : FIndex; }
    Integer RowOf(Integer index) const { return FIsRow ? FIndex : index; }

    TStringGrid* FGrid;  // owns this view
    bool FIsRow;
    Integer FIndex;
};

class TStringGrid : public TDrawGrid {
    HX_CLASS(TStringGrid, TDrawGrid)
public:
    explicit TStringGrid(TComponent* owner);
    ~TStringGrid() override;
    static void Describe(TClassInfoBuilder&) {}

    const String& Cells(Integer col, Integer row) const { return FCells.Text(col, row); }
    void SetCells(Integer col, Integer row, const String& text);
    TObject* Objects(Integer col, Integer row) const { return FCells.Object(col, row); }
    void SetObjects(Integer col, Integer row, TObject* object);
    // Views owned by the grid, valid while it lives.
    TStrings* Rows(Integer row);
    void SetRows(Integer row, TStrings* value) { Rows(row)->Assign(value); }
    TStrings* Cols(Integer col);
    void SetCols(Integer col, TStrings* value) { Cols(col)->Assign(value); }

    void DeleteColumn(Integer col) override;
    void DeleteRow(Integer row) override;

protected:
    friend class TStringGridStrings;

    void DrawCell(Integer col, Integer row, const RECT& rect, TGridDrawState state) override;
    String GetEditText(Integer col, Integer row) override;
    void SetEditText(Integer col, Integer row, const String& value) override;
    void ColumnMoved(Integer fromIndex, Integer toIndex) override;
    void RowMoved(Integer fromIndex, Integer toIndex) override;
    // Repaints a changed cell, and reloads the editor showing it; during an update, once the update ends.
    void CellChanged(Integer col, Integer row);
    void SetUpdating(bool updating);

private:
    void NoteChangeDuringUpdate(Integer col, Integer row);

    TGridStringCells FCells;
    std::map<Integer, std::unique_ptr<TStringGridStrings>> FRowViews;
    std::map<Integer, std::unique_ptr<TStringGridStrings>> FColViews;
    Integer FUpdateCount = 0;
    std::optional<TGridRect> FChangedArea;  // the cells written or given objects during the update
    Integer FEditUpdate = 0;                // the editor's own write-back: the editor is not reloaded
};
