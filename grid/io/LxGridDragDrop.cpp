// LxGridDragDrop.cpp - the grid's side of an OLE drag: the text it offers, the start of a drag of cells or of
// a header's column through the system's drag loop, what a move does to the source afterwards, the drag
// image and the column button that follow the mouse, the drop markers, and the registration of the grid's
// window as a drop target. The drop target and source themselves are GridDragDrop.cpp's.
//
//   press on a selected cell (OleDragPending) --mouse moves > 3 px--> StartOleDrag --DoDragDrop returns-->
//   move: RemoveMovedCells; OnOleDragStop (not after a cancelled drag)
#include <algorithm>

#include "celltext/LxUtil.h"
#include "grid/io/DragDropSettings.h"
#include "grid/io/GridDragDrop.h"
#include "grid/model/LxGrid.h"
#include "grid/paint/ArrowWindow.h"
#include "platform/ui/ComPtr.h"

namespace {

constexpr DWORD kCopyOrMove = DROPEFFECT_COPY | DROPEFFECT_MOVE;

}  // namespace

void TLxStringGrid::SetDragDropSettings(TDragDropSettings* value) { FDragDropSettings->Assign(value); }

// --- the drop target's registration

void TLxStringGrid::UpdateOleDropTarget() {
    if (Designing()) return;
    if (!FDragDropSettings->OleDropTarget()) return RevokeOleDropTarget();
    if (FDropTargetRegistered || !HandleAllocated()) return;
    if (!FDropTarget) {
        FDropTarget = new TGridDropTarget(this);
        FDropTarget->AddRef();
    }
    FDropTargetRegistered = SUCCEEDED(RegisterDragDrop(Handle(), FDropTarget));
}

void TLxStringGrid::RevokeOleDropTarget() {
    if (FDropTargetRegistered && HandleAllocated()) RevokeDragDrop(Handle());
    FDropTargetRegistered = false;
}

TGridCoord TLxStringGrid::CellAtScreenPoint(POINT point) {
    const POINT client = ScreenToClient(point);
    TGridCoord cell{-1, -1};
    MouseToCell(client.x, client.y, cell.X, cell.Y);
    if (cell.X < 0 || cell.Y < 0) return {-1, -1};
    return cell;
}

RECT TLxStringGrid::ScreenCellRect(Integer col, Integer row) {
    RECT r = CellRect(col, row);
    MapWindowPoints(Handle(), nullptr, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// --- what a drag offers

String TLxStringGrid::SelectionToText() { return SelectionTransferText().Plain(); }

TTransferTextWriter TLxStringGrid::SelectionTransferText() {
    TGridRect rect = Selection();
    if (HasOption(goRowSelect) && FDragDropSettings->OleEntireRows) {
        rect.Left = 0;
        rect.Right = ColCount() - 1;
    }
    std::vector<Integer> rows;
    if (FMouseActions->DisjunctRowSelect()) {
        for (Integer row = TBaseGrid::FixedRows(); row < RowCount(); ++row)
            if (CheckRowSelected(FMouseActions->RowSelectPersistent ? RealRowIndex(row) : row)) rows.push_back(row);
    } else {
        for (Integer row = rect.Top; row <= rect.Bottom; ++row)
            rows.push_back(row);
    }
    TTransferTextWriter writer(FQuoteMultiLineCells);
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i > 0) writer.EndRow();
        for (Integer col = rect.Left; col <= rect.Right; ++col) {
            const String cell = GetCells(RealColIndex(col), rows[i]);
            AddTransferCell(writer, CellTextKind(cell, false) == ctkRichText ? RichTextToPlain(cell) : cell);
        }
    }
    return writer;
}

// --- the drag

bool TLxStringGrid::PressStartsOleDrag(Integer col, Integer row, Integer realCol, const RECT& cell, Integer x) {
    const bool header = row < TBaseGrid::FixedRows();
    if (!FDragDropSettings->OleDropSource || HasOption(goEditing) || col < TBaseGrid::FixedCols()) return false;
    if (!IsCellSelected(col, row) && !(header && !FEnhRowColMove)) return false;
    if (IsButtonCell(realCol, row) || IsCheckBoxCell(realCol, row)) return false;
    if (header && (FMouseActions->ColSelect || FMouseActions->AllSelect)) return false;
    return (x > cell.left + 3 && x < cell.right - 3) || !HasOption(goColSizing);
}

bool TLxStringGrid::StartOleDrag(Integer col, Integer row) {
    const Integer realCol = RealColIndex(col);
    bool allow = true;
    if (OnOleDrag) OnOleDrag(this, row, realCol, GetCells(realCol, row), allow);
    if (!allow) return false;
    TComPtr<TGridDropSource> source(new TGridDropSource(this));
    // The drag loop swallowed the release: the press ends here.
    struct TPressEnd {
        TLxStringGrid* Grid;
        ~TPressEnd() {
            Grid->FMousePressed = Grid->FButtonDown = Grid->FClickStarted = Grid->FOleDragging = false;
            Grid->FreeDragImage();
            Grid->HideColumnButton();
            Grid->HideArrows();
        }
    } pressEnd{this};
    FOleDragging = true;
    if (OnOleDragStart) OnOleDragStart(this, row, realCol);
    DWORD effect = DROPEFFECT_NONE;
    HRESULT result = S_OK;
    if (row < TBaseGrid::FixedRows() && FDragDropSettings->OleColumnDragDrop) {
        POINT cursor{};
        GetCursorPos(&cursor);
        ShowColumnButton(col, ColWidths(col), RowHeights(0), cursor);
        result = StartColumnDragDrop(source.Get(), realCol, kCopyOrMove, effect);
    } else {
        if (FDragDropSettings->ShowCells) ShowDragImage(VisiblePart(Selection()));
        FOleSourceRect = Selection();
        TMemoryStream cells;
        const bool withCells = GetAllowFmtClipboard();
        if (withCells) SaveRectToStream(Selection(), &cells);
        // Rich text is offered only where the cell holds some; plain text is no valid rich text.
        const String cellText = GetCells(realCol, row);
        const String richText = CellTextKind(cellText, false) == ctkRichText ? cellText : String();
        const TTransferTextWriter texts = SelectionTransferText();
        const std::optional<String> exact = texts.Cells() > 0 ? std::optional<String>(texts.Exact()) : std::nullopt;
        result = StartTextDragDrop(source.Get(), texts.Plain(), richText, exact, withCells ? &cells : nullptr,
                                   kCopyOrMove, effect);
        if (result != DRAGDROP_S_CANCEL && effect == DROPEFFECT_MOVE) RemoveMovedCells();
    }
    if (result != DRAGDROP_S_CANCEL && OnOleDragStop) OnOleDragStop(this, Integer(effect));
    return true;
}

void TLxStringGrid::RemoveMovedCells() {
    const TGridRect& source = FOleSourceRect;
    const bool disjunct = FMouseActions->DisjunctRowSelect();
    if (FDragDropSettings->OleRemoveRows && HasOption(goRowSelect)) {
        if (disjunct)
            RemoveSelectedRows();
        else
            RemoveRows(source.Top, source.Bottom - source.Top + 1);
        return;
    }
    if (FDragDropSettings->OleCopyAlways) return;
    if (!disjunct) return ClearRect(source.Left, source.Top, source.Right, source.Bottom);
    for (Integer row = RowCount() - 1; row >= TBaseGrid::FixedRows(); --row)
        if (CheckRowSelected(FMouseActions->RowSelectPersistent ? RealRowIndex(row) : row)) ClearRows(row, 1);
}

bool TLxStringGrid::DropCoversDragSource(const TGridRect& written) {
    if (!FOleDragging || written.Left > written.Right) return false;
    const bool removeRows = FDragDropSettings->OleRemoveRows && HasOption(goRowSelect);
    if (!removeRows && FDragDropSettings->OleCopyAlways) return false;
    const bool disjunct = FMouseActions->DisjunctRowSelect();
    // Rows removed or cleared go whole; otherwise only the dragged rectangle is emptied.
    if (!removeRows && !disjunct && (written.Right < FOleSourceRect.Left || written.Left > FOleSourceRect.Right))
        return false;
    for (Integer row = written.Top; row <= written.Bottom; ++row) {
        const bool dragged = disjunct
                                 ? row >= TBaseGrid::FixedRows() &&
                                       CheckRowSelected(FMouseActions->RowSelectPersistent ? RealRowIndex(row) : row)
                                 : row >= FOleSourceRect.Top && row <= FOleSourceRect.Bottom;
        if (dragged) return true;
    }
    return false;
}

void TLxStringGrid::InsertDroppedRows(Integer row, Integer count) {
    InsertRows(row, count);
    if (FOleDragging && FOleSourceRect.Top >= row) {
        FOleSourceRect.Top += count;
        FOleSourceRect.Bottom += count;
    }
    if (FMouseActions->DisjunctRowSelect())
        for (Integer i = 0; i < count && row <= FRowSelectFlags->Count(); ++i)
            FRowSelectFlags->Insert(row, nullptr);
    if (TopRow() > TBaseGrid::FixedRows()) SetTopRowChecked(TopRow() + 1);
}

// --- what follows the mouse

TGridRect TLxStringGrid::VisiblePart(const TGridRect& range) {
    return {std::max(range.Left, LeftCol()), std::max(range.Top, TopRow()),
            std::min(range.Right, LeftCol() + VisibleColCount() - 1),
            std::min(range.Bottom, TopRow() + VisibleRowCount() - 1)};
}

// The image is taken without the selection's highlight, so that it shows the cells as they are.
void TLxStringGrid::ShowDragImage(const TGridRect& range) {
    if (FDragImage || range.Left > range.Right || range.Top > range.Bottom) return;
    const bool shown = SelectionShown();
    SetShowSelectionFlag(false);
    FDragImage = CreateDragImageForm(range);
    SetShowSelectionFlag(shown);
    POINT cursor{};
    GetCursorPos(&cursor);
    SetWindowPos(FDragImage->Handle(), HWND_TOPMOST, cursor.x + 4, cursor.y + 4, 0, 0,
                 SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void TLxStringGrid::MoveDragFeedback(POINT cursor) {
    if (FDragImage && FDragImage->HandleAllocated())
        SetWindowPos(FDragImage->Handle(), nullptr, cursor.x + 4, cursor.y + 4, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    else if (FColumnButton && FColumnButton->HandleAllocated() && IsWindowVisible(FColumnButton->Handle()))
        SetWindowPos(FColumnButton->Handle(), nullptr, cursor.x, cursor.y - FColumnButton->Height(), 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TLxStringGrid::FreeDragImage() { FreeAndNil(FDragImage); }

// The header's text on the look's gradient, its bottom edge at the point.
void TLxStringGrid::ShowColumnButton(Integer col, Integer width, Integer height, POINT at) {
    if (!FColumnButton) return;
    FColumnButton->SetCaption(GetCells(RealColIndex(col), 0));
    FColumnButton->GradFrom = FFixedGradient.From;
    FColumnButton->GradTo = FFixedGradient.To;
    FColumnButton->GradMirrorFrom = FColumnButton->GradMirrorTo = clNone;
    FColumnButton->Images = FGridImages;
    FColumnButton->SetBounds(at.x, at.y - height, width, height);
    SetWindowPos(FColumnButton->Handle(), HWND_TOPMOST, at.x, at.y - height, width, height,
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void TLxStringGrid::HideColumnButton() {
    if (FColumnButton && FColumnButton->HandleAllocated()) ShowWindow(FColumnButton->Handle(), SW_HIDE);
}

void TLxStringGrid::HideArrows() {
    for (TArrowWindow* arrow : FArrows)
        if (arrow) arrow->Hide();
}
