// GridDragDrop.h - the string grid's side of OLE drag and drop: TGridDropTarget places what is dropped on the
// grid (text, cells, a column, rich text, a URL, one CSV or spreadsheet file), marks the drop position and
// scrolls near the edges; TGridDropSource moves the drag image or the column button with the mouse. The
// OLE plumbing is the drag-and-drop library's (lsgdd.h); starting a drag is the grid's (LxGridDragDrop.cpp).
#pragma once

#include "celltext/lsgdd.h"

class TLxStringGrid;

class TGridDropTarget : public TLSGDropTarget {
public:
    explicit TGridDropTarget(TLxStringGrid* grid) : FGrid(grid) { AcceptCols = true; }
    // The grid is going: a drag still under way no longer reaches it.
    void Detach() { FGrid = nullptr; }

    // Takes the accept switches from the grid's settings as the drag comes in.
    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* dataObject, DWORD keyState, POINTL point, DWORD* effect) override;

    // Points are the mouse's screen position.
    void DropTextAt(POINT point, const String& text);
    void DropCellsAt(POINT point, TMemoryStream* stream);
    void DropColumnAt(POINT point, Integer column);
    void DropRichTextAt(POINT point, const String& text);
    // Only a drop of exactly one file is taken: a ".csv" file is loaded, a ".xls" or ".xlsx" file imported.
    void DropFilesAt(POINT point, TStrings* files);
    void DropURLAt(POINT point, const String& url);
    void DragLeaveHook();

protected:
    void TextDropped(POINT point, const String& text) override;
    void CellsDropped(POINT point, TMemoryStream* stream) override;
    void ColumnDropped(POINT point, Integer column) override;
    void RichTextDropped(POINT point, const String& text) override;
    void FilesDropped(POINT point, TStrings* files) override;
    void URLDropped(POINT point, const String& url) override;
    // Whether the point takes the drag: over a cell (the header row only for files and cells, a column only
    // onto the header), after OnOleDragOver; scrolls near the edges and shows the drop markers.
    void DragMouseMove(POINT point, bool& allow, Cardinal formats) override;
    void DragLeft() override;

private:
    // The drop's rich text or URL becomes the text of the cell under the point when OnOleDrop/OnOleDropURL
    // allows it.
    void DropCellText(POINT point, const String& text, bool url);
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
