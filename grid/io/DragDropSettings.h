// DragDropSettings.h - TDragDropSettings, the grid's published DragDropSettings: whether the grid starts OLE
// drags and takes drops, what it accepts and what a drag does to its source. Registering the drop target
// and the drags themselves are the grid's (LxGridDragDrop.cpp).
#pragma once

#include "grid/model/SettingFields.h"
#include "platform/rtl/Classes.h"

class TLxStringGrid;

#define HX_DRAG_DROP_FIELDS(X)    \
    X(bool, ShowCells, true)      \
    X(bool, OleAcceptFiles, true) \
    X(bool, OleAcceptText, true)  \
    X(bool, OleAcceptURLs, true)  \
    X(bool, OleCopyAlways, false) \
    X(bool, OleDropSource, false) \
    X(bool, OleEntireRows, false) \
    X(bool, OleInsertRows, false) \
    X(bool, OleRemoveRows, false) \
    X(bool, OleColumnDragDrop, false)

class TDragDropSettings : public TPersistent {
    HX_CLASS(TDragDropSettings, TPersistent)
public:
    explicit TDragDropSettings(TLxStringGrid* grid) : FGrid(grid) {}
    static void Describe(TClassInfoBuilder& b);
    // Copies all twelve settings from another drag-and-drop settings object; other sources are ignored.
    void Assign(TPersistent* source) override;

    // ShowCells: an image of the dragged cells follows the cursor. OleCopyAlways: a move keeps the source
    // cells. OleEntireRows, OleRemoveRows: with whole-row selection, rows are dragged whole from column 0 and
    // a move removes them. OleInsertRows: a text drop inserts rows for its lines first. OleColumnDragDrop:
    // a header cell drags its column.
    HX_DRAG_DROP_FIELDS(HX_SETTING_FIELD)

    // The grid's window takes drops while this is set (outside the designer).
    bool OleDropTarget() const { return FOleDropTarget; }
    void SetOleDropTarget(bool value);
    // Rich text is accepted on drops; the switch is the drag-and-drop library's, shared by every grid.
    bool OleDropRTF() const { return FOleDropRTF; }
    void SetOleDropRTF(bool value);

private:
    TLxStringGrid* FGrid;  // the owner
    bool FOleDropTarget = false;
    bool FOleDropRTF = false;
};
