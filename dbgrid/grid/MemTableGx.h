// MemTableGx.h - IMemTableGx, the record cursor an in-memory data set may offer the grid. The cursor's view
// has one row per record, in the data set's record order, and may be a tree (a level per record, nodes that
// expand and collapse); the grid reads any view row without moving the data set, asks for further records
// as it scrolls towards the end, and hands dragged records to the cursor to move. The library has no
// implementation of its own: a data set that offers the interface decides what its operations do.
//
// "The record being read" is the row between BeginReadRow and EndReadRow, else the current record.
#pragma once

#include <vector>

#include "platform/data/DataSet.h"
#include "platform/rtl/Interfaces.h"

class IMemTableGx : public virtual IInterface {
public:
    static constexpr TGUID IID{0xA8C3C87A, 0xE556, 0x4BDB, {0xB8, 0xA7, 0x5B, 0x33, 0x49, 0x7D, 0x16, 0x24}};

    // Makes at least count further records available (the view may grow).
    virtual void FetchRecords(Integer count) = 0;
    // The view row of the current record (from 0); -1 when there is none.
    virtual Integer ViewRowOfCurrentRecord() = 0;
    // About the record being read.
    virtual bool RowExpanded() = 0;
    virtual bool RowHasChildren() = 0;
    // 0 for a top-level record.
    virtual Integer RowLevel() = 0;
    // A record dropped at the record being read may take a level up to this one + 1.
    virtual Integer RowNextLevel() = 0;
    // The least level a drop there may take; row lines under tree steps are drawn again from it on.
    virtual Integer RowLeastLevel() = 0;
    // A position of the cursor that RestoreCursorPosition returns to.
    virtual Integer CursorPosition() = 0;
    virtual Integer ViewRowCount() = 0;
    virtual bool IsTreeView() = 0;
    // Whether the ancestor of the record being read at level (the record itself at its own level) has a
    // following sibling.
    virtual bool RowHasFollowingSibling(Integer level) = 0;
    virtual void RestoreCursorPosition(Integer position) = 0;
    // Expands or collapses the node of a view row; answers the record number to go to, below 1 for none.
    virtual Integer SetRowExpanded(Integer row, bool expanded) = 0;
    // Moves the records before the record numbered toRecNo, at treeLevel (-1 without a tree); with
    // checkOnly only answers whether the move is possible.
    virtual bool MoveRecordsTo(const std::vector<TBookmark>& bookmarks, Integer toRecNo, Integer treeLevel,
                               bool checkOnly) = 0;
    virtual void BeginReadRow(Integer row) = 0;
    virtual void EndReadRow() = 0;

protected:
    ~IMemTableGx() = default;
};
