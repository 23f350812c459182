// GridDragDrop.h - the string grid's side of OLE drag and drop: TGridDropTarget places what is dropped on the
// grid (text, cells, a column, rich text, a URL, one CSV or spreadsheet file), marks the drop position and
// scrolls near the edges; TGridDropSource moves the drag image or the column button with the mouse. The
// OLE plumbing is the drag-and-drop library's (lsgdd.h); starting a drag is the grid's (LxGridDragDrop.cpp).
#pragma once

#include "celltext/lsgdd.h"
#include "grid/model/LxGrid.h"

class TGridDropTarget : public TLSGDropTarget {
public:
    explicit TGridDropTarget(TLxStringGrid* grid) : FGrid(grid) { AcceptCols = true; }
    // The grid is going: a drag still under way no longer reaches it.
    void Detach() { FGrid = nullptr; }

    // Takes the accept switches from the grid's settings as the drag comes in.
    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* dataObject, DWORD keyState, POINTL point, DWORD* effect) override;

    // Points are the mouse's screen position. Each answers what it carried out (kDropTakenWhole and its
    // parts): a text or cells move only when every cell found its place, and not over the cells that this
    // grid's own drag would empty afterwards.
    DWORD DropTextAt(POINT point, const String& text, TTransferForm form = tfPlain);
    DWORD DropCellsAt(POINT point, TMemoryStream* stream);
    DWORD DropColumnAt(POINT point, Integer column);
    DWORD DropRichTextAt(POINT point, const String& text);
    // Only a drop of exactly one file is taken: a ".csv" file is loaded, a ".xls" or ".xlsx" file imported.
    // A file read is copied, never moved.
    DWORD DropFilesAt(POINT point, TStrings* files);
    DWORD DropURLAt(POINT point, const String& url);
    void DragLeaveHook();

protected:
    DWORD TextDropped(POINT point, const String& text) override;
    DWORD CellTextsDropped(POINT point, const String& texts) override;
    DWORD CellsDropped(POINT point, TMemoryStream* stream) override;
    DWORD ColumnDropped(POINT point, Integer column) override;
    DWORD RichTextDropped(POINT point, const String& text) override;
    DWORD FilesDropped(POINT point, TStrings* files) override;
    DWORD URLDropped(POINT point, const String& url) override;
    // Whether the point takes the drag: over a cell (the header row only for files and cells, a column only
    // onto the header), and for a drag that brings only text, on a grid that writes pasted text; then
    // OnOleDragOver. Scrolls near the edges and shows the drop markers.
    void DragMouseMove(POINT point, bool& allow, Cardinal formats) override;
    void DragLeft() override;

private:
    // The drop's rich text or URL becomes the text of the cell under the point when OnOleDrop/OnOleDropURL
    // allows it; an empty one takes nothing.
    DWORD DropCellText(POINT point, const String& text, bool url);
    // Move when every cell found its place, copy when some did; no move over the grid's own dragged cells.
    DWORD TakenEffect(const TLxStringGrid::TCellsPlaced& placed) const;
    // Whether the drop would bring nothing but text.
    bool BringsOnlyText(Cardinal formats) const;
    void ScrollNearEdges(POINT point, Integer col, Integer row);
    void ShowMarkers(Integer col, Integer row, bool column);

    TLxStringGrid* FGrid;  // the owner; null once it is gone
};

class TGridDropSource : public TLSGDropSource {
public:
    explicit TGridDropSource(TLxStringGrid* grid) : FGrid(grid) {}

    // Copy or move, as the last feedback had it (0 before any).
    DWORD LastEffect() const { return FLastEffect; }
    void NoteEffect(DWORD effect);
    // The drag image (or the column button) goes with the mouse.
    void FollowCursor();
    // The drag image goes.
    void DragDropStop();

protected:
    void EffectChanged(DWORD effect) override;
    void DragQueried() override;
    void DragFinished() override;

private:
    TLxStringGrid* FGrid;  // lives for one drag of this grid
    DWORD FLastEffect = 0;
};
