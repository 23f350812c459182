// LxGridMouse.cpp - the mouse on top of the class library grid. A press first reaches what is drawn in a
// cell (check boxes, radios, buttons, ratings, node glyphs, links and form controls), then the header
// zones (whole rows, columns, all cells), the disjunct selections and the fixed borders the class library
// cannot size; moves track hover looks, zones, header drag selections and links; a release sorts on a
// header click, ends fixed sizing and settles the disjunct selections; double clicks and the right
// button add editing and selection.
//
//   press (WMLButtonDown, MouseDown) --> moves (MouseMove) --> release (WMLButtonUp, MouseUp)
//   ClickStarted, MousePressed, ButtonDown live from the press to the release.
#include <algorithm>

#include "celltext/LsgHTMLE.h"
#include "celltext/LsgHTMLMarkup.h"
#include "celltext/LxUtil.h"
#include "grid/data/Grouping.h"
#include "grid/io/DragDropSettings.h"
#include "grid/model/LxGrid.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Services.h"

namespace {

TShiftState HeldModifiers() {
    TShiftState shift = 0;
    if (GetKeyState(VK_CONTROL) & 0x8000) shift |= ShiftBit(ssCtrl);
    if (GetKeyState(VK_SHIFT) & 0x8000) shift |= ShiftBit(ssShift);
    if (GetKeyState(VK_MENU) & 0x8000) shift |= ShiftBit(ssAlt);
    return shift;
}

}  // namespace

// --- shared tests

bool TLxStringGrid::IsFixedLike(Integer col, Integer row) {
    return col >= TBaseGrid::FixedCols() && row >= TBaseGrid::FixedRows() && GetIsFixedCell(RealColIndex(col), row);
}

bool TLxStringGrid::OnResizerHandle(Integer x, Integer y) {
    if (!FSelectionResizer || !FSelectionRectangle) return false;
    const TGridRect sel = Selection();
    const RECT r = MergedCellRect(std::max(sel.Left, sel.Right), std::max(sel.Top, sel.Bottom));
    const bool rtl = UseRightToLeftAlignment();
    const Integer left = rtl ? r.left : r.right - 6;
    return y >= r.bottom - 6 && y <= r.bottom && x >= left && x <= left + 6;
}

RECT TLxStringGrid::HTMLTextRect(Integer col, Integer row, const RECT& cell) {
    RECT t{cell.left + kTextMargin + 1, cell.top + kTextMargin + 1, cell.right - kTextMargin, cell.bottom};
    if (IsCheckBoxCell(RealColIndex(col), row)) OffsetRect(&t, FControlLook->CheckSize(), 0);
    return t;
}

// Hit-tests mini-HTML text: true with the anchor, or the form control's id, type and value.
bool TLxStringGrid::HitTestHTML(Integer col, Integer row, Integer x, Integer y, THTMLHit& hit) {
    const String text = GetCells(RealColIndex(col), row);
    const RECT t = HTMLTextRect(col, row, MergedCellRect(col, row));
    Canvas()->Font()->Assign(IsFixedLike(col, row) || col < TBaseGrid::FixedCols() || row < TBaseGrid::FixedRows() ? FFixedFont : Font());
    String stripped, focusAnchor;
    Integer width = 0, height = 0, anchors = 0, index = 0;
    TRect hover{};
    const bool found = PaintHTML(Canvas(), text, t, GetCellImages(col, row), x, y, -1, -1, 1, true, false, false, false,
                                 FBlinkOn, false, true, false, 1.0, FURLColor, clNone, clNone, 0x808080, hit.Anchor,
                                 stripped, focusAnchor, hit.Title, width, height, anchors, index, hover, hit.ControlRect,
                                 hit.ControlID, hit.ControlValue, hit.ControlType, nullptr, FPictureContainer, Handle(), Byte(BiDiMode()));
    hit.AnchorIndex = index;
    return found;
}

// --- the left press

void TLxStringGrid::WMLButtonDown(TMessage& message) {
    if (FPanActive) StopPanning();
    const POINT at = MsgPoint(message);
    const Integer x = at.x, y = at.y;
    FClickStarted = FMousePressed = FButtonDown = true;
    FSpinUpPending = FSpinDownPending = false;
    Integer col = -1, row = -1;
    MouseToCell(x, y, col, row);
    const TGridRect sel = Selection();
    if (HotZoneIsResizer(x, y)) return StartSelectionResize(message, x, y);
    if (HasOption(goEditing) && FMouseActions->RangeSelectAndEdit && !PointInGridRect(col, row, sel))
        SetOptions(Options() & ~Bit(goEditing));
    bool allow = true;
    if (OnCanClickCell) OnCanClickCell(this, row, col, allow);
    if (!allow) return;
    if (FMouseActions->DisjunctCellSelect() && !(HeldModifiers() & ShiftBit(ssCtrl)) && !IsFixedLike(col, row)) {
        FSelectedCells.clear();
        Invalidate();
    }
    FLookupText.clear();
    FOleDragPending = false;
    FPressedCell = {-1, -1};
    FPressLeftCol = LeftCol();
    FPressTopRow = TopRow();
    FClickPoint = at;
    if (col < 0 || row < 0) {
        CommitEdit();
        if (!FFixedRowAlways) Inherited(message);
        return;
    }
    if (FFixedColSizeHot) return StartFixedSizing(true, x);
    if (FFixedRowSizeHot) return StartFixedSizing(false, y);
    const TGridCoord base = BaseCell(RealColIndex(col), row);
    const Integer realCol = base.X;
    col = DisplColIndex(base.X);
    row = base.Y;
    const RECT r = MergedCellRect(col, row);
    if (FMouseActions->CaretPositioning) FCaretAtClick = true;
    const bool fixed = col < TBaseGrid::FixedCols() || row < TBaseGrid::FixedRows();
    const bool fixedLike = IsFixedLike(col, row);
    if (fixed || fixedLike) CommitEdit();
    const bool nodeGlyph = IsNodeRow(row) && IsNodeGlyphHit(row, x);
    if ((fixed || fixedLike) && FFixedAsButtons && HasOption(goFixedVertLine) && HasOption(goFixedHorzLine) && Ctl3D() &&
        !nodeGlyph)
        PressFixedButton(col, row, r);
    if (!Designing() && PressGraphics(message, col, row, realCol, r, x, y)) return;
    if (IsMergedCell(realCol, row) && !fixedLike) {
        message.LParam = PointToLParam({r.left + 2, r.top + 2});
    }
    PressCell(message, col, row, realCol, r, x, y, fixed, fixedLike, sel);
}

// Presses on the things drawn in a cell; true when the press ends there.
bool TLxStringGrid::PressGraphics(TMessage& message, Integer col, Integer row, Integer realCol, const RECT& r, Integer x, Integer y) {
    if (FControlLook->SpinButtonsAlwaysVisible() && HasSpinEdit(realCol, row) && x > r.right - 18) {
        (y > r.top + (r.bottom - r.top) / 2 ? FSpinDownPending : FSpinUpPending) = true;
    }
    // A header drawn pressed is a button, not a node.
    const bool node = IsNodeRow(row) && col == 0 && !FPressedFixedCell;
    if (node && row < TBaseGrid::FixedRows() && FMouseActions->NodeAllExpandContract && IsNodeGlyphHit(row, x)) {
        if (TCellGraphic* glyph = GetCellGraphicAt(0, row)) {
            if (glyph->CellBoolean)
                ExpandAll();
            else
                ContractAll();
            glyph->CellBoolean = !glyph->CellBoolean;
            RepaintCell(0, row);
        }
    }
    if (node && row >= TBaseGrid::FixedRows() && (!FMouseActions->PreciseNodeClick || IsNodeGlyphHit(row, x))) {
        FireMouseDown(mbLeft, x, y);
        if (OnClickCell) OnClickCell(this, row, col);
        ClickNode(row);
        if (FMouseActions->MoveRowOnNodeClick) GotoRow(row);
        return true;
    }
    if (HasRadio(realCol, row) && (GetCellEditable(realCol, row) || FControlLook->RadioAlwaysActive())) {
        CommitEdit();
        ClickRadioGroup(realCol, row, x - r.left, y - r.top);
        if (CanFocus()) SetFocus();
        return true;
    }
    if (col == 0 && row >= TBaseGrid::FixedRows() && HasNodes() && !FMouseActions->RowSelect && !HasOption(goRowSizing)) {
        FireMouseDown(mbLeft, x, y);
        if (OnClickCell) OnClickCell(this, row, col);
        return true;
    }
    if (PressStartsOleDrag(col, row, realCol, r, x)) {
        if (CanFocus()) SetFocus();
        FireMouseDown(mbLeft, x, y);
        FOleDragPending = true;
        if (OnClickCell) OnClickCell(this, row, col);
        return true;
    }
    if (IsRatingCell(realCol, row) && GetCellEditable(realCol, row)) {
        CommitEdit();
        double rate = (x - r.left) / 9 / 2.0;
        if (RatingChange(realCol, row, rate)) SetFloat(realCol, row, rate);
        return true;
    }
    if (IsButtonCell(realCol, row)) {
        CommitEdit();
        RECT button{};
        if (GetCellGraphicRect(col, row, button) && PtInRect(&button, POINT{x, y})) {
            if (TCellGraphic* graphic = GetCellGraphicAt(realCol, row)) graphic->CellBoolean = true;
            RepaintCell(col, row);
            FPressedCell = {col, row};
            SetCapture(Handle());
            if (OnClickCell) OnClickCell(this, row, col);
            return true;
        }
    }
    return false;
}

void TLxStringGrid::ClickNode(Integer row) {
    const Integer real = RealRowIndex(row);
    bool allow = true;
    if (IsNodeContracted(row)) {
        if (OnBeforeExpandNode) OnBeforeExpandNode(this, row, real, allow);
        if (!allow) return;
        ExpandNode(real);
        if (OnExpandNode) OnExpandNode(this, row, real);
        return;
    }
    if (OnBeforeContractNode) OnBeforeContractNode(this, row, real, allow);
    if (!allow) return;
    ContractNode(real);
    if (OnContractNode) OnContractNode(this, row, real);
}

// Drawn straight on the window: the release draws it raised again (ReleaseFixedButton).
void TLxStringGrid::PressFixedButton(Integer col, Integer row, const RECT& cell) {
    FPressedFixedCell = true;
    FPressedFixedRect = cell;
    FPressedCell = {col, row};
    RECT r = cell;
    DrawEdge(Canvas()->Handle(), &r, BDR_SUNKENINNER, BF_RIGHT | BF_BOTTOM);
    DrawEdge(Canvas()->Handle(), &r, BDR_SUNKENINNER, BF_LEFT | BF_TOP);
}

void TLxStringGrid::ReleaseFixedButton() {
    if (!FPressedFixedCell) return;
    FPressedFixedCell = false;
    RECT r = FPressedFixedRect;
    DrawEdge(Canvas()->Handle(), &r, BDR_RAISEDINNER, BF_RIGHT | BF_BOTTOM);
    DrawEdge(Canvas()->Handle(), &r, BDR_RAISEDINNER, BF_LEFT | BF_TOP);
}

// The header's drop-down part pops its menu under the cell; the hover look stays while it is open, and
// afterwards as long as the event asked for it.
bool TLxStringGrid::PressFixedDropDown(Integer col, Integer row, Integer x) {
    const RECT r = CellRect(col, row);
    const Integer margin = HasOption(goColSizing) ? 2 : 0;
    if (!IsHoverFixedCell(col, row) || !FControlLook->FixedDropDownButton() || !CanShowFixedDropDown(RealColIndex(col)) ||
        x <= r.right - 16 || x >= r.right - margin)
        return false;
    FFixedDropDownPressed = true;
    TPopupMenu* menu = FFixedDropDownMenu;
    if (!menu && !OnFixedDropDownClick) return false;
    bool keep = false;
    FFixedHoverFrozen = true;
    if (menu) menu->SetTag(col);
    if (OnFixedDropDownClick) OnFixedDropDownClick(this, col, row, menu, keep);
    if (menu) {
        FMousePressed = false;
        FHoverFixedCell = {col, row};
        RepaintCell(col, row);
        const POINT at = ClientToScreen(POINT{r.right - 16, r.bottom});
        menu->SetPopupComponent(this);
        menu->Popup(at.x, at.y);
        FHoverFixedCell = {-1, -1};
        RepaintCell(col, row);
    }
    FFixedHoverFrozen = keep;
    return true;
}

void TLxStringGrid::PressCell(TMessage& message,
                              Integer col,
                              Integer row,
                              Integer realCol,
                              const RECT& r,
                              Integer x,
                              Integer y,
                              bool fixed,
                              bool fixedLike,
                              const TGridRect& sel) {
    const TShiftState held = HeldModifiers();
    const bool shiftDown = held & ShiftBit(ssShift), ctrl = held & ShiftBit(ssCtrl), alt = held & ShiftBit(ssAlt);
    const Integer fixedRows = TBaseGrid::FixedRows(), fixedCols = TBaseGrid::FixedCols();
    if (FMouseActions->DisjunctRowSelect() && row >= fixedRows && (col != 0 || !FMouseActions->HotmailRowSelect())) {
        if (shiftDown) {
            Inherited(message);
            SetSelectionRect({col, row, sel.Left, sel.Top});
            return;
        }
        const Integer flagRow = FMouseActions->RowSelectPersistent ? RealRowIndex(row) : row;
        if (ctrl || FMouseActions->DisjunctRowSelectNoCtrl) {
            if (flagRow < TotalRowCount() && CheckRowSelected(flagRow)) FToggleOffOnUp = true;
        } else {
            FClearOnUp = true;
            if (!alt) ClearRowSelection();
        }
    }
    if (FMouseActions->DisjunctColSelect() && col >= fixedCols) {
        if (ctrl) {
            if (CheckColSelected(col)) FToggleOffOnUp = true;
        } else {
            FClearOnUp = true;
            ClearColSelection();
        }
    }
    const String text = GetCells(realCol, row);
    const bool html = CellTextKind(text, FEnableHTML) == ctkHTML;
    if (FURLShow || html) {
        String link;
        THTMLHit hit;
        if (!html && IsURLText(text)) link = text;
        if (html && HitTestHTML(col, row, x, y, hit)) link = hit.Anchor;
        if (!link.empty() || !hit.ControlID.empty()) return ClickLink(col, row, realCol, link, hit);
        if (html && PosUpper("<CONTROL", text) > 0) {
            if (OnClickCell) OnClickCell(this, row, col);
            CommitEdit();
            SelectSingleCell(col, row);
            return;
        }
    }
    FHeaderClickIndex = -1;
    if (col < fixedCols && row < fixedRows && FMouseActions->AllSelect && HasOption(goRangeSelect) && FHotZone == 3) {
        SelectByHeader({fixedCols, fixedRows, ColCount() - 1, RowCount() - 1});
    } else if (col < fixedCols && row >= fixedRows && FMouseActions->RowSelect && HasOption(goRangeSelect) && FHotZone == 2) {
        if (FMouseActions->DisjunctCellSelect()) FSelectedCells.clear();
        SelectByHeader({fixedCols, shiftDown ? std::min(row, sel.Top) : row, ColCount() - 1, shiftDown ? std::max(row, sel.Top) : row});
        FSelectAnchor = row;
    } else if (col >= fixedCols && row < fixedRows && FMouseActions->ColSelect && HasOption(goRangeSelect) && FHotZone == 1) {
        if (FMouseActions->DisjunctCellSelect()) FSelectedCells.clear();
        const Integer left = shiftDown ? (col < sel.Left ? col : sel.Left) : col;
        const Integer right = shiftDown ? (col < sel.Left ? sel.Right : col) : col;
        SelectByHeader({left, fixedRows, right, RowCount() - 1});
        FSelectAnchor = col;
    }
    if (col >= fixedCols && row < fixedRows) FHeaderClickIndex = col;
    if (col < fixedCols && row >= fixedRows) FHeaderClickIndex = row;
    FClickOffset = {x - r.left, y - r.top};
    bool canUse = HasOption(goEditing) || FMouseActions->RangeSelectAndEdit;
    if (canUse) canUse = GetCellEditable(realCol, row);
    const bool radioButton = IsRadioButtonCell(realCol, row);
    const bool hotmailCol = col == 0 && FMouseActions->HotmailRowSelect();
    if ((canUse || FControlLook->CheckAlwaysActive() || hotmailCol) &&
        (row >= fixedRows || (FMouseActions->CheckAllCheck && !FMouseActions->HotmailRowSelect())) &&
        (IsCheckBoxCell(realCol, row) || radioButton) && IsCheckBoxHit(col, row, x, y))
        return ClickCheckBox(col, row, realCol, radioButton, x, y);
    const bool dropHere = col >= fixedCols && row >= fixedRows && FControlLook->DropDownAlwaysVisible() && HasComboBox(realCol, row);
    const bool normal = !fixed && !fixedLike;
    if (normal && (canUse || (FMouseActions->EditOnDblClickOnly() && dropHere)) &&
        (FMouseActions->DirectEdit || (dropHere && FControlLook->DropDownAlwaysVisible()))) {
        CommitEdit();
        if (CanFocus()) SetFocus();
    }
    const bool sameCell = PtInRect(&r, POINT{x, y}) && sel.Left == col && sel.Right == col && sel.Top == row && sel.Bottom == row;
    bool startRange = false;
    if (FMouseActions->RangeSelectAndEdit && !sameCell && !fixedLike && !canUse) {
        startRange = true;
        SetOptions(Options() & ~Bit(goEditing));
    }
    if (fixedLike) {
        const bool footerRow = row == RowCount() - 1 && FFloatingFooter->Visible() && FFloatingFooter->FooterStyle() == fsFixedLastRow;
        if (!footerRow && OnClickCell) OnClickCell(this, row, col);
        return;
    }
    const bool edge = row == TopRow() + VisibleRowCount() || col == LeftCol() + VisibleColCount() ||
                      (col == LeftCol() && LeftCol() > fixedCols);
    const bool keepScroll = HasOption(goRowSelect) && FNavigation->KeepHorizScroll;
    const Integer leftCol = LeftCol(), topRow = TopRow();
    if (keepScroll) BeginUpdate();
    if (!FSelectionHidden) {
        const bool alwaysEdit = FNavigation->AlwaysEdit;
        FNavigation->AlwaysEdit = false;
        Inherited(message);
        FNavigation->AlwaysEdit = alwaysEdit;
    }
    if (GridState() == gsSelecting && edge && FMouseActions->NoAutoRangeScroll) SetGridState(gsNormal);
    if (TopRow() != topRow && FMouseActions->NoScrollOnPartialRow) {
        SetTopRowChecked(topRow);
        SendMessageW(Handle(), WM_LBUTTONUP, 0, 0);
    }
    if (keepScroll) {
        SetLeftCol(leftCol);
        EndUpdate();
    }
    const bool nearBorder = row < fixedRows && HasOption(goColSizing) && (x - r.left < 4 || r.right - x < 4);
    if (!nearBorder && OnClickCell) OnClickCell(this, row, col);
    if (IsMergedCell(realCol, row) && (sameCell || FMouseActions->DirectEdit) && canUse) ShowCellEditor();
    const bool inside = x > r.left + 3 && x < r.right - 3;
    if (inside && normal && (canUse || (FMouseActions->EditOnDblClickOnly() && dropHere)) &&
        (FMouseActions->DirectEdit || (dropHere && FControlLook->DropDownAlwaysVisible())) && !IsRadioCell(realCol, row))
        DirectEditCell(col, row, dropHere);
    if (startRange) SetGridState(gsSelecting);
}

void TLxStringGrid::DirectEditCell(Integer col, Integer row, bool dropHere) {
    if (FMouseActions->EditOnDblClickOnly() && dropHere && !HasOption(goEditing)) {
        SetOptions(Options() | Bit(goEditing));
        if (CanFocus()) SetFocus();
    }
    bool allow = true;
    if (row != Row() && OnRowChanging) OnRowChanging(this, Row(), row, allow);
    if (col != Col() && OnColChanging) OnColChanging(this, Col(), col, allow);
    if ((row != Row() || col != Col()) && OnCellChanging) OnCellChanging(this, Row(), Col(), row, col, allow);
    if (!allow) return;
    const TGridCoord base = BaseCell(RealColIndex(col), row);
    SelectSingleCell(DisplColIndex(base.X), base.Y);
    ShowEditor();
}

void TLxStringGrid::SelectByHeader(const TGridRect& rect) {
    if (CanFocus()) SetFocus();
    HideSelection();
    SetSelectionRect(rect);
    FSelectionHidden = false;
    DoExit();
    if (FActiveCellShow) Invalidate();
}

void TLxStringGrid::ClickCheckBox(Integer col, Integer row, Integer realCol, bool radioButton, Integer x, Integer y) {
    CommitEdit();
    if (CanFocus()) SetFocus();
    const Integer real = RealRowIndex(row);
    if (radioButton) {
        ToggleRadio(realCol, row, true);
        if (OnRadioButtonClick) OnRadioButtonClick(this, realCol, row);
    } else {
        ToggleCheck(realCol, row, true);
    }
    if (FShowModified->Enabled()) SetRowModified(row, true);
    if (col == 0 && FMouseActions->HotmailRowSelect()) {
        SetSelectionRect({TBaseGrid::FixedCols(), row, ColCount() - 1, row});
        SetRowSelected(real, !CheckRowSelected(real));
        if (real != row) RepaintCell(0, row);
    }
    bool state = false;
    GetCheckBoxState(realCol, real, state);
    if (!FNavigation->AlwaysEdit) MoveColRow(col, row, true, true);
    if (OnCheckBoxClick) OnCheckBoxClick(this, col, row, state);
    if (FHideFocusRect) RepaintCell(col, row);
    if (row < TBaseGrid::FixedRows() && FMouseActions->CheckAllCheck) {
        for (Integer r = TBaseGrid::FixedRows(); r < RowCount(); ++r) {
            if (FMouseActions->HotmailRowSelect())
                SetRowSelected(RealRowIndex(r), state);
            else
                SetCheckBoxState(realCol, RealRowIndex(r), state);
        }
        Invalidate();
    }
    FireMouseDown(mbLeft, x, y);
    Click();
}

void TLxStringGrid::ClickLink(Integer col, Integer row, Integer realCol, const String& link, const THTMLHit& hit) {
    bool autoHandle = true;
    bool editable = HasOption(goEditing);
    if (!hit.ControlID.empty()) CanEditCell(realCol, row, editable);
    if (!hit.ControlID.empty() && editable) {
        HTMLControlEditDone(this);
        ClickFormControl(col, row, realCol, hit);
        return;
    }
    if (OnAnchorClick) OnAnchorClick(this, row, col, link, autoHandle);
    if (!autoHandle || link.empty()) return;
    const String upper = UpperCase(link);
    const auto startsWith = [&upper](const char* scheme) { return upper.rfind(scheme, 0) == 0; };
    // Only web and mail addresses go to the shell: a cell's text may come from anywhere, and file,
    // network-share or program schemes would start whatever they name.
    if (startsWith("HTTP://") || startsWith("HTTPS://") || startsWith("MAILTO:")) {
        Services().ShellOpen(link, "", "", SW_SHOWNORMAL);
        return;
    }
    Integer targetCol = 0, targetRow = 0;
    if (!startsWith("CELL://") || !ParseRCReference(link.substr(7), targetCol, targetRow)) return;
    GotoRow(targetRow);
    GotoCol(targetCol);
    ScrollInView(targetCol, targetRow);
}

// A check box toggles and a radio button takes its group's choice, written into the cell text.
void TLxStringGrid::ClickFormControl(Integer col, Integer row, Integer realCol, const THTMLHit& hit) {
    String text = GetCells(realCol, row);
    String value = hit.ControlValue;
    if (hit.ControlType == "BUTTON") {
        FHTMLButtonCell = {realCol, row};
        FHTMLButtonPressed = true;
        RepaintCell(col, row);
    } else if (hit.ControlType == "CHECK") {
        value = value == "TRUE" ? "FALSE" : "TRUE";
        SetHTMLControlValue(text, hit.ControlID, value);
        SetCells(realCol, row, text);
    } else if (hit.ControlType == "RADIO") {
        value = "TRUE";
        text = ClearHTMLRadioGroup(text);
        SetHTMLControlValue(text, hit.ControlID, value);
        SetCells(realCol, row, text);
    }
    if (OnControlClick) OnControlClick(this, row, col, hit.ControlID, hit.ControlType, value);
    ShowHTMLControlEditor(col, row, hit);
}

void TLxStringGrid::ClickRadioGroup(Integer col, Integer row, Integer offsetX, Integer offsetY) {
    TCellGraphic* graphic = GetCellGraphicAt(col, row);
    auto* options = graphic ? dynamic_cast<TStrings*>(graphic->CellBitmap) : nullptr;
    if (!options) return;
    GetCellStyle(col, row, Canvas()->Font(), Canvas()->Brush(), 0);
    const Integer displ = DisplColIndex(col);
    if (!IsFixedLike(displ, row)) {
        GotoCol(displ);
        GotoRow(row);
    }
    const Integer size = FControlLook->ControlStyle() > csFlat ? 16 : FControlLook->RadioSize();
    Integer previous = 0, chosen = -1;
    for (Integer i = 0; i < options->Count() && chosen < 0; ++i) {
        const Integer extent = graphic->CellBoolean ? Canvas()->TextWidth(options->Get(i)) + size
                                                    : std::max(size, Canvas()->TextHeight("gh"));
        const Integer offset = graphic->CellBoolean ? offsetX : offsetY;
        if (previous < offset && offset < previous + extent) chosen = i;
        previous += extent;
    }
    if (chosen < 0) return;
    if (graphic->CellIndex == -1)
        SetCells(col, row, options->Get(chosen));
    else {
        graphic->CellIndex = chosen;
        SetCells(col, row, GetRawCell(col, row));
    }
    RepaintCell(displ, row);
    if (OnRadioClick) OnRadioClick(this, displ, row, chosen);
}

void TLxStringGrid::StartFixedSizing(bool column, Integer position) {
    Integer sum = 0;
    const Integer count = column ? TBaseGrid::FixedCols() : TBaseGrid::FixedRows();
    for (Integer i = 0; i < count; ++i) {
        const Integer extent = column ? ColWidths(i) : RowHeights(i);
        if (std::abs(sum + extent - position) < 3 && !Designing()) (column ? FFixedSizeCol : FFixedSizeRow) = i;
        sum += extent + 1;
    }
    if (column) {
        FFixedColSizing = true;
        FFixedSizeLineX = position;
        DrawColSizingLine(position);
    } else {
        FFixedRowSizing = true;
        FFixedSizeLineY = position;
        DrawRowSizingLine(position);
    }
}

bool TLxStringGrid::HotZoneIsResizer(Integer x, Integer y) { return OnResizerHandle(x, y) || FHotZone == 5; }

void TLxStringGrid::StartSelectionResize(TMessage& message, Integer x, Integer y) {
    SetGridState(gsSelecting);
    FDragOrigin = Selection();
    CopySelectionToClipboard();
    FResizingSelection = true;
    const TGridRect kept = Selection();
    const Integer col = Col(), row = Row();
    if (!HasOption(goEditing) && !FMouseActions->RangeSelectAndEdit) Inherited(message);
    SetSelectionRect(kept);
    GotoCol(col);
    GotoRow(row);
    MouseMove(0, x, y);
    message.Result = 1;
}

void TLxStringGrid::FireMouseDown(TMouseButton button, Integer x, Integer y) {
    if (OnMouseDown) OnMouseDown(this, button, HeldModifiers(), x, y);
}

void TLxStringGrid::MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) {
    Integer col = -1, row = -1;
    MouseToCell(x, y, col, row);
    const bool onCell = col >= 0 && row >= 0;
    if (FMouseActions->RangeSelectAndEdit && button == mbLeft && !FMouseActions->EditOnDblClickOnly() && onCell) {
        if (col == Col() && row == Row() && !HasOption(goEditing) && GetCellEditable(RealColIndex(col), row)) {
            SetOptions(Options() | Bit(goEditing));
            TBaseGrid::MouseDown(button, shift, x, y);
            ShowCellEditor();
            return;
        }
        if ((col != Col() || row != Row()) && HasOption(goEditing) && (shift & ShiftBit(ssShift))) {
            SetOptions(Options() & ~Bit(goEditing));
            TBaseGrid::MouseDown(button, shift, x, y);
            return;
        }
    }
    if (onCell && PressFixedDropDown(col, row, x)) return;
    if (onCell && IsHoverFixedCell(col, row) && row == TBaseGrid::FixedRows() - 1 &&
        FControlLook->FixedGradientDownFrom() != clNone)
        RepaintCell(col, row);
    TBaseGrid::MouseDown(button, shift, x, y);
    if ((shift & ShiftBit(ssShift)) && FSelectionRectangle) RepaintRect(Selection());
    if (onCell && PressEditsFixedCell(button, col, row, x, y)) {
        EditFixedCell(col, row);
        return;
    }
    if (TStringGrid* linked = FSyncGrid->Grid()) {
        if (FSyncGrid->SelectionColumn && Col() < linked->ColCount()) linked->SetCol(Col());
        if (FSyncGrid->SelectionRow && Row() < linked->RowCount()) linked->SetRow(Row());
    }
}

// A click on a fixed cell that MouseActions makes an edit; a left click near the edge of a sizable header
// sizes instead.
bool TLxStringGrid::PressEditsFixedCell(TMouseButton button, Integer col, Integer row, Integer x, Integer y) {
    const bool inFixedRow = row < TBaseGrid::FixedRows(), inFixedCol = col < TBaseGrid::FixedCols();
    if (button == mbRight)
        return (inFixedRow && FMouseActions->FixedRowsEdit == fceRightClick) ||
               (inFixedCol && FMouseActions->FixedColsEdit == fceRightClick);
    if (button != mbLeft) return false;
    RECT inner = CellRect(col, row);
    InflateRect(&inner, -4, -4);
    const bool nearEdge = !PtInRect(&inner, POINT{x, y});
    if (inFixedRow && FMouseActions->FixedRowsEdit == fceLeftClick) return !(nearEdge && HasOption(goColSizing));
    if (inFixedCol && FMouseActions->FixedColsEdit == fceLeftClick) return !(nearEdge && HasOption(goRowSizing));
    return false;
}

// --- moving

bool TLxStringGrid::IsHoverFixedCell(Integer col, Integer row) const {
    if (FHoverFixedCells == hfNone) return false;
    if (col < TBaseGrid::FixedCols()) return FHoverFixedCells == hfAll || FHoverFixedCells == hfFixedColumns;
    if (row < TBaseGrid::FixedRows()) return FHoverFixedCells == hfAll || FHoverFixedCells == hfFixedRows;
    return false;
}

void TLxStringGrid::MouseMove(TShiftState shift, Integer x, Integer y) {
    if (FMousePressed && FMouseActions->RangeSelectAndEdit && HasOption(goEditing) && !EditorMode())
        SetOptions(Options() & ~Bit(goEditing));
    const TGridRect before = Selection();
    Integer col = -1, row = -1;
    MouseToCell(x, y, col, row);
    const bool onCell = col >= 0 && row >= 0;
    const Integer fixedRows = TBaseGrid::FixedRows(), fixedCols = TBaseGrid::FixedCols();
    if (onCell && !Designing() && HoverRow() && row != HoverRowIndex()) {
        const Integer old = HoverRowIndex();
        SetHoverRowIndex(row);
        RepaintRow(row);
        if (old >= 0 && old < RowCount()) RepaintRow(old);
    }
    if (FHoverFixedCells != hfNone && !FFixedHoverFrozen && !(FHoverFixedCell == TGridCoord{col, row})) {
        const TGridCoord old = FHoverFixedCell;
        FHoverFixedCell = {col, row};
        if (old.X >= 0 && old.Y >= 0 && (old.Y < fixedRows || old.X < fixedCols)) RepaintCell(old.X, old.Y);
        if (onCell && (row < fixedRows || col < fixedCols)) RepaintCell(col, row);
    }
    // A row header drag scrolls at the bottom edge and, over the header row, back up.
    bool scrolledUp = false;
    if (FSelectAnchor != -1 && FMouseActions->RowSelect && FHotZone == 2) {
        if (row >= fixedRows && row <= RowCount() - FFixedFooters) {
            const Integer target = std::max(fixedRows, row);
            SetSelectionRect(
                {fixedCols, std::min(FSelectAnchor, target), ColCount() - 1, std::max(FSelectAnchor, target)});
        }
        if (y > ClientHeight() - 4) {
            SetTopRowChecked(TopRow() + 1);
        } else if (fixedRows > 0 && y < CellRect(0, 0).bottom && TopRow() > fixedRows) {
            SetTopRowChecked(TopRow() - 1);
            scrolledUp = true;
        }
    }
    if (FSelectAnchor != -1 && FMouseActions->ColSelect && FHotZone == 1 && col >= 0) {
        const Integer target = std::max(fixedCols, col);
        SetSelectionRect({std::min(FSelectAnchor, target), fixedRows, std::max(FSelectAnchor, target), RowCount() - 1});
    }
    TrackFixedBorders(col, row, x, y);
    TrackCellScrollBar(col, row);
    const bool farFromPress = std::abs(x - FClickPoint.x) > 3 || std::abs(y - FClickPoint.y) > 3;
    if (FOleDragPending && onCell && farFromPress && FDragDropSettings->OleDropSource && GridState() != gsColSizing &&
        !OnResizerHandle(x, y)) {
        FOleDragPending = false;
        if (StartOleDrag(col, row)) return;
        if (GridState() == gsNormal) SetGridState(gsSelecting);
    }
    bool cursorHandled = false;
    if (!Designing()) {
        if (GridState() == gsColMoving && OnColumnMove) {
            bool allow = true;
            OnColumnMove(this, FHeaderClickIndex, allow);
            if (!allow) SetGridState(gsNormal);
        }
        if (GridState() == gsRowMoving && OnRowMove) {
            bool allow = true;
            OnRowMove(this, FHeaderClickIndex, allow);
            if (!allow) SetGridState(gsNormal);
        }
        const bool moving = GridState() == gsColMoving || GridState() == gsRowMoving;
        if (moving && RowCount() > 1 && farFromPress && FEnhRowColMove && !FFixedColSizing && !FFixedRowSizing)
            TrackEnhancedMove(col, row, x, y);
        cursorHandled = TrackZones(col, row, x, y, scrolledUp);
    }
    if (onCell) cursorHandled = TrackLinks(col, row, x, y) || cursorHandled;
    if (!cursorHandled && TBaseGrid::Cursor() != FSavedCursor) {
        FCursorChanged = true;
        TBaseGrid::SetCursor(FSavedCursor);
    }
    if (FLastHintCell.X >= 0 && FLastHintCell.Y >= 0 && !(FLastHintCell == TGridCoord{col, row})) {
        Application->CancelHint();
        FLastHintCell = {-1, -1};
    }
    PopBalloonOutside(col, row);
    if (GridState() == gsSelecting && FSelectionRectangle && !(Selection() == FPrevSelection)) {
        InvalidateCellRange(Selection());
        FPrevSelection = Selection();
    }
    TBaseGrid::MouseMove(shift, x, y);
    if (FNavigation->KeepHorizScroll && FButtonDown && GridState() != gsColMoving) {
        const TPaintPause pause(this);
        SetLeftCol(FPressLeftCol);
    }
    if ((GridState() == gsColSizing || FFixedColSizing) && OnColumnSizing)
        OnColumnSizing(this, FFixedColSizing ? 0 : FSizingColumn, FFixedColSizing ? FFixedSizeLineX : x);
    if ((GridState() == gsRowSizing || FFixedRowSizing) && OnRowSizing)
        OnRowSizing(this, FFixedRowSizing ? 0 : FSizingRow, FFixedRowSizing ? FFixedSizeLineY : y);
    if (Designing() || FHintShowSizing) ShowSizingHint(x, y);
    const TGridRect after = Selection();
    if (!(after == before)) SelectionChanged(after.Left, after.Top, after.Right, after.Bottom);
}

void TLxStringGrid::TrackFixedBorders(Integer col, Integer row, Integer x, Integer y) {
    const bool onCell = col >= 0 && row >= 0;
    FFixedColSizeHot = false;
    Integer sum = 0;
    for (Integer i = 0; i < TBaseGrid::FixedCols(); ++i) {
        if (std::abs(sum + ColWidths(i) - x) < 3 && onCell && !Designing()) FFixedColSizeHot = FMouseActions->SizeFixedCol;
        sum += ColWidths(i) + 1;
    }
    if (FFixedColSizing) {
        DrawColSizingLine(FFixedSizeLineX);
        FFixedSizeLineX = x;
        DrawColSizingLine(x);
    }
    FFixedRowSizeHot = false;
    sum = 0;
    for (Integer i = 0; i < TBaseGrid::FixedRows(); ++i) {
        if (std::abs(sum + RowHeights(i) - y) < 3 && onCell && !Designing()) FFixedRowSizeHot = FMouseActions->SizeFixedRow;
        sum += RowHeights(i) + 1;
    }
    if (FFixedRowSizing) {
        DrawRowSizingLine(FFixedSizeLineY);
        FFixedSizeLineY = y;
        DrawRowSizingLine(y);
    }
}

bool TLxStringGrid::IsOnSizingBorder(Integer x, Integer y) {
    TGridDrawInfo info;
    CalcDrawInfo(info);
    TGridState state = gsNormal;
    Integer index = 0, pos = 0, ofs = 0;
    TBaseGrid::CalcSizingState(x, y, state, index, pos, ofs, info);
    return state != gsNormal;
}

// The selection zones of the headers and the resizer handle; true when a zone cursor applies. A row header
// drag that scrolled up keeps its zone over the header row.
bool TLxStringGrid::TrackZones(Integer col, Integer row, Integer x, Integer y, bool scrolledUp) {
    const Integer fixedRows = TBaseGrid::FixedRows(), fixedCols = TBaseGrid::FixedCols();
    FHotZone = OnResizerHandle(x, y) ? 5 : 0;
    const Integer footerRows = FFloatingFooter->Visible() && FFloatingFooter->FooterStyle() == fsFixedLastRow ? 2 : 1;
    bool zone = false;
    if (row >= 0 && row < fixedRows && col >= 0 && col < fixedCols && FMouseActions->AllSelect) {
        FHotZone = 3;
        zone = true;
    } else if (row >= 0 && row < fixedRows && col >= fixedCols && FMouseActions->ColSelect && !IsOnSizingBorder(x, y)) {
        FHotZone = 1;
        zone = true;
    } else if (col >= 0 && col < fixedCols && (row >= fixedRows || scrolledUp) && row <= RowCount() - footerRows &&
               FMouseActions->RowSelect && !IsOnSizingBorder(x, y) && !(IsNodeRow(row) && IsNodeGlyphHit(row, x))) {
        FHotZone = 2;
        zone = true;
    }
    if (zone) FCursorChanged = true;
    return zone || FHotZone == 5;
}

bool TLxStringGrid::TrackLinks(Integer col, Integer row, Integer x, Integer y) {
    const Integer realCol = RealColIndex(col);
    const String text = GetCells(realCol, row);
    const Integer kind = CellTextKind(text, FEnableHTML);
    if (FURLShow && kind != ctkHTML && IsURLText(text)) {
        ShowLinkCursor();
        return true;
    }
    if (kind != ctkHTML) return false;
    THTMLHit hit;
    if (HitTestHTML(col, row, x, y, hit) && !hit.Anchor.empty()) {
        if (!FAnchorHintText.empty() && hit.Title != FAnchorHintText) Application->CancelHint();
        ShowLinkCursor();
        if (hit.Anchor != FAnchorUnderMouse) {
            if (OnAnchorEnter) OnAnchorEnter(this, row, col, hit.Anchor);
            FAnchorUnderMouse = hit.Anchor;
        }
        FHoverAnchorCell = {realCol, row};
        FHoverAnchorIndex = hit.AnchorIndex;
        return true;
    }
    if (!FAnchorUnderMouse.empty()) {
        if (OnAnchorExit) OnAnchorExit(this, row, col, "");
        FAnchorUnderMouse.clear();
        FHoverAnchorCell = {-1, -1};
        FHoverAnchorIndex = -1;
    }
    return false;
}

void TLxStringGrid::ShowLinkCursor() {
    FCursorChanged = true;
    if (TBaseGrid::Cursor() != crHandPoint) TBaseGrid::SetCursor(crHandPoint);
}

void TLxStringGrid::WMMouseMove(TMessage& message) { Inherited(message); }

void TLxStringGrid::CMMouseLeave(TMessage& message) {
    Inherited(message);
    FHotZone = 0;
    FFixedColSizeHot = FFixedRowSizeHot = false;
    if (!FFixedHoverFrozen && FHoverFixedCells != hfNone && !(FHoverFixedCell == TGridCoord{-1, -1})) {
        const TGridCoord old = FHoverFixedCell;
        FHoverFixedCell = {-1, -1};
        RepaintCell(old.X, old.Y);
    }
    if (HoverRow() && HoverRowIndex() != -1) {
        const Integer old = HoverRowIndex();
        SetHoverRowIndex(-1);
        RepaintRow(old);
    }
}

// --- the release

void TLxStringGrid::WMLButtonUp(TMessage& message) {
    const POINT at = MsgPoint(message);
    const Integer x = at.x, y = at.y;
    FMovedOnRelease = FSizedOnRelease = FClearOnUp = FButtonDown = false;
    FHotZone = 0;
    if (FHTMLButtonPressed) {
        FHTMLButtonPressed = false;
        RepaintCell(DisplColIndex(FHTMLButtonCell.X), FHTMLButtonCell.Y);
    }
    FMousePressed = false;
    FSelectAnchor = -1;
    HideArrows();
    if (FFixedColSizing) EndFixedSizing(true, x);
    if (FFixedRowSizing) EndFixedSizing(false, y);
    ReleaseFixedButton();
    Integer col = -1, row = -1;
    MouseToCell(x, y, col, row);
    const bool onCell = col >= 0 && row >= 0;
    if (FPressedCell.X >= 0) ReleaseCellButton(col, row, x, y);
    if ((Designing() || FHintShowSizing) && FScrollHintShown) HideScrollHint();
    RECT button{};
    if (onCell && IsButtonCell(RealColIndex(col), row) && GetCellGraphicRect(col, row, button) && PtInRect(&button, at))
        return;
    const bool split = row >= 0 && row < TBaseGrid::FixedRows() && col >= 0 && HasOption(goColSizing) && IsOnSizingBorder(x, y);
    if (OnClick && FClickStarted && !split && onCell && (row < TBaseGrid::FixedRows() || col < TBaseGrid::FixedCols())) OnClick(this);
    FClickStarted = false;
    if (FOleDragPending) {
        FOleDragPending = false;
        if (onCell && row >= TBaseGrid::FixedRows()) {
            SelectSingleCell(col, row);
            if (HasOption(goRowSelect)) SetSelectionRect({TBaseGrid::FixedCols(), row, ColCount() - 1, row});
        }
    }
    if (FMouseActions->DisjunctRowSelect() && !(col == 0 && IsNodeRow(row))) {
        if (!(col == 0 && FMouseActions->HotmailRowSelect())) SyncRowSelection(false);
        if (row >= TBaseGrid::FixedRows() && row < RowCount() - FFixedFooters && FToggleOffOnUp)
            SetRowSelected(FMouseActions->RowSelectPersistent ? RealRowIndex(row) : row, false);
        FToggleOffOnUp = false;
    }
    if (onCell && col > 0 && FGrouping->AutoSelectGroup && IsNodeRow(row) && !IsNodeContracted(row)) SelectGroup(row);
    if (FMouseActions->DisjunctColSelect()) {
        SyncColSelection(false);
        if (col >= TBaseGrid::FixedCols() && col < ColCount() - FFixedRightCols && FToggleOffOnUp) SetColSelected(col, false);
        FToggleOffOnUp = false;
    }
    const TGridState stateBefore = GridState();
    const bool moveEnded = EndEnhancedMove(col, row);
    Inherited(message);
    if (GridState() == gsSelecting) SetGridState(gsNormal);
    if (FResizingSelection) {
        if (OnSelectionResize) OnSelectionResize(this, FDragOrigin, Selection());
        FResizePasting = true;
        PasteFromClipboard();
        FResizingSelection = FResizePasting = false;
        if (OnSelectionResized) OnSelectionResized(this, FDragOrigin, Selection());
    }
    const bool moved = moveEnded || stateBefore == gsColMoving || stateBefore == gsRowMoving;
    if (FMovedOnRelease || FSizedOnRelease || !onCell) return;
    if (col >= TBaseGrid::FixedCols() || FSortSettings->FixedCols) HeaderRelease(col, row, x, y, moved);
    UpdateProportionalScroll(true);
    UpdateProportionalScroll(false);
}

void TLxStringGrid::EndFixedSizing(bool column, Integer position) {
    Integer before = 0;
    if (column) {
        FFixedColSizeHot = FFixedColSizing = false;
        for (Integer i = 0; i < FFixedSizeCol; ++i) before += ColWidths(i);
        Integer width = position - before;
        SetColWidths(FFixedSizeCol, std::max(width, 1));
        if (OnEndColumnSize) OnEndColumnSize(this, FFixedSizeCol);
        if (OnUpdateColumnSize) {
            Integer asked = width;
            OnUpdateColumnSize(this, FFixedSizeCol, asked);
            if (asked != width) SetColWidths(FFixedSizeCol, asked);
        }
        return;
    }
    FFixedRowSizeHot = FFixedRowSizing = false;
    for (Integer i = 0; i < FFixedSizeRow; ++i) before += RowHeights(i);
    SetRowHeights(FFixedSizeRow, std::max(position - before, 1));
    if (OnEndRowSize) OnEndRowSize(this, FFixedSizeRow);
}

void TLxStringGrid::ReleaseCellButton(Integer col, Integer row, Integer x, Integer y) {
    const TGridCoord pressed = FPressedCell;
    bool enabled = HasOption(goEditing);
    if (col >= 0 && row >= 0 && !FControlLook->NoDisabledButtonLook()) enabled = GetCellEditable(RealColIndex(col), row);
    const bool fixed = pressed.X < TBaseGrid::FixedCols() || pressed.Y < TBaseGrid::FixedRows();
    // The press drew the button down whether or not it may fire; the release always draws it up again.
    if (!IsNodeRow(pressed.Y))
        if (TCellGraphic* graphic = GetCellGraphicAt(RealColIndex(pressed.X), pressed.Y)) graphic->CellBoolean = false;
    RepaintCell(pressed.X, pressed.Y);
    if (enabled || FControlLook->NoDisabledButtonLook() || fixed) {
        RECT button{};
        const bool inside = col >= 0 && row >= 0 && GetCellGraphicRect(col, row, button) && PtInRect(&button, POINT{x, y});
        if (OnButtonClick && col >= 0 && row >= 0 && (inside || fixed)) OnButtonClick(this, RealColIndex(pressed.X), pressed.Y);
    }
    FPressedCell = {-1, -1};
    ReleaseCapture();
}

void TLxStringGrid::HeaderRelease(Integer col, Integer row, Integer x, Integer y, bool moved) {
    const Integer realCol = RealColIndex(col);
    if (IsCheckBoxCell(realCol, row) && OnCheckBoxMouseUp) {
        bool state = false;
        GetCheckBoxState(realCol, RealRowIndex(row), state);
        OnCheckBoxMouseUp(this, realCol, row, state);
    } else if (HasRadio(realCol, row) && OnRadioMouseUp) {
        Integer index = 0;
        GetRadioIndex(realCol, row, index);
        OnRadioMouseUp(this, realCol, row, index);
    }
    if (FSkipSortClick) {
        FSkipSortClick = false;
        return;
    }
    const RECT r = CellRect(col, row);
    if (row == 0 && HasOption(goColSizing) && (x - r.left < 4 || r.right - x < 4)) return;
    Integer pressCol = -1, pressRow = -1;
    MouseToCell(FClickPoint.x, FClickPoint.y, pressCol, pressRow);
    if (FControlLook->FixedDropDownButton() && CanShowFixedDropDown(realCol) && x > r.right - 16) return;
    if (x > r.right - 16 && GetColumnFilter(realCol)) return;
    const bool sortable = row == FSortSettings->Row() && row == pressRow && TBaseGrid::FixedRows() > 0 &&
                          !IsCheckBoxHit(col, row, x, y) && FSortSettings->Show() && !moved && RowCount() > 2;
    if (sortable) SortByHeaderClick(realCol, HeldModifiers());
}

void TLxStringGrid::MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) {
    const TGridRect selectionBefore = Selection();
    Integer col = -1, row = -1;
    MouseToCell(x, y, col, row);
    if (!Designing()) FilterGlyphRelease(col, row, x, y);
    FFixedDropDownPressed = false;
    if ((GridState() == gsColSizing && x > ClientWidth()) || (GridState() == gsRowSizing && y > ClientHeight())) {
        SetGridState(gsNormal);
        return;
    }
    if (FMouseActions->DisjunctCellSelect() && button == mbLeft && col >= 0 && row >= 0 && !DisjunctCellRelease(col, row, shift))
        return;
    if (!(GridState() == gsColMoving && button == mbRight)) {
        NoteSizingEnd();
        TBaseGrid::MouseUp(button, shift, x, y);
        if (col >= 0 && row >= 0 && IsHoverFixedCell(col, row) && row == TBaseGrid::FixedRows() - 1 &&
            FControlLook->FixedGradientDownFrom() != clNone)
            RepaintCell(col, row);
        const TGridRect after = Selection();
        if (!(after == selectionBefore)) SelectionChanged(after.Left, after.Top, after.Right, after.Bottom);
    }
}

// A click on a group header selects the rows of its group.
void TLxStringGrid::SelectGroup(Integer row) {
    const Integer last = row + NodeSpan(row) - 1;
    if (FMouseActions->DisjunctRowSelect()) {
        for (Integer r = row + 1; r <= last; ++r) SetRowSelected(RealRowIndex(r), true);
        return;
    }
    SetSelectionRect({TBaseGrid::FixedCols(), row, ColCount() - 1, last});
}

// The disjunct cell list after a left release; false when the application refused the cell.
bool TLxStringGrid::DisjunctCellRelease(Integer col, Integer row, TShiftState shift) {
    const TGridCoord base = BaseCell(RealColIndex(col), row);
    if (!IsFixedLike(DisplColIndex(base.X), base.Y)) {
        bool canSelect = true;
        if (OnSelectCell) OnSelectCell(this, base.X, base.Y, canSelect);
        if (!canSelect) return false;
        if (!(shift & ShiftBit(ssShift))) PickDisjunctCell(base, shift & ShiftBit(ssCtrl));
    } else if (!(shift & ShiftBit(ssCtrl))) {
        FSelectedCells.clear();
        Invalidate();
    }
    AddSelectionToDisjunctCells(base);
    RepaintCell(col, row);
    return true;
}

// Toggles a cell (real column) in the disjunct cell list, or makes it the only one there.
void TLxStringGrid::PickDisjunctCell(TGridCoord cell, bool toggle) {
    if (toggle) {
        const auto found = std::find(FSelectedCells.begin(), FSelectedCells.end(), cell);
        if (found != FSelectedCells.end())
            FSelectedCells.erase(found);
        else
            FSelectedCells.push_back(cell);
        return;
    }
    for (const TGridCoord& selected : FSelectedCells) RepaintCell(DisplColIndex(selected.X), selected.Y);
    FSelectedCells.assign(1, cell);
}

// A selection of more than one cell joins the list (all but the picked cell, which was handled).
void TLxStringGrid::AddSelectionToDisjunctCells(TGridCoord picked) {
    const TGridRect sel = Selection();
    if (sel.Left == sel.Right && sel.Top == sel.Bottom) return;
    for (Integer r = std::min(sel.Top, sel.Bottom); r <= std::max(sel.Top, sel.Bottom); ++r)
        for (Integer c = std::min(sel.Left, sel.Right); c <= std::max(sel.Left, sel.Right); ++c) {
            const TGridCoord cell{RealColIndex(c), r};
            if (!(cell == picked) && !InDisjunctCellList(cell.X, cell.Y)) FSelectedCells.push_back(cell);
            RepaintCell(c, r);
        }
}

// --- double click and the right button

void TLxStringGrid::WMLButtonDblClk(TMessage& message) {
    const POINT at = MsgPoint(message);
    Integer col = -1, row = -1;
    MouseToCell(at.x, at.y, col, row);
    if (FMouseActions->RangeSelectAndEdit && col >= 0 && !IsRadioCell(RealColIndex(col), row)) FSilentMove = true;
    if (col == -1) {
        if (FFixedRowAlways) {
            FSilentMove = false;
            return Inherited(message);
        }
        col = ColCount() - 1;
        row = 0;
    }
    if (row >= 0 && row < TBaseGrid::FixedRows() && HasOption(goColSizing) && FMouseActions->AutoSizeColOnDblClick) {
        const RECT r = CellRect(col, row);
        Integer target = -1;
        if (std::abs(at.x - r.left) <= 3) {
            FSkipSortClick = true;
            if (col - 1 >= TBaseGrid::FixedCols()) target = col - 1;
        } else if (std::abs(at.x - r.right) <= 3 && col >= TBaseGrid::FixedCols()) {
            FSkipSortClick = true;
            target = col;
        }
        if (FSkipSortClick) {
            bool allow = true;
            if (target >= 0 && OnColumnSize) OnColumnSize(this, target, allow);
            if (target >= 0 && allow) {
                AutoSizeColumnWithPadding(target, 0);
                if (OnEndColumnSize) OnEndColumnSize(this, target);
            }
            FSilentMove = false;
            return Inherited(message);
        }
    }
    const Integer realCol = col >= 0 ? RealColIndex(col) : col;
    RECT button{};
    if (row >= 0 && IsButtonCell(realCol, row) && GetCellGraphicRect(col, row, button) && PtInRect(&button, at)) {
        FSilentMove = false;
        return;
    }
    if (row >= 0 && IsRadioCell(realCol, row)) {
        FSilentMove = false;
        return Inherited(message);
    }
    Inherited(message);
    Integer hitCol = -1, hitRow = -1;
    MouseToCell(at.x, at.y, hitCol, hitRow);
    if (OnDblClickCell) OnDblClickCell(this, hitRow, hitCol);
    if (FMouseActions->EditOnDblClickOnly()) {
        const bool saved = FMouseActions->RangeSelectAndEdit;
        FMouseActions->RangeSelectAndEdit = true;
        if (row >= 0 && GetCellEditable(realCol, row)) {
            SetOptions(Options() | Bit(goEditing));
            ShowCellEditor();
        }
        FMouseActions->RangeSelectAndEdit = saved;
    } else if (FMouseActions->RangeSelectAndEdit && row >= 0 && GetCellEditable(realCol, row)) {
        SetOptions(Options() | Bit(goEditing));
        const TGridCoord base = BaseCell(realCol, row);
        const RECT r = MergedCellRect(DisplColIndex(base.X), base.Y);
        MouseDown(mbLeft, 0, r.left + 4, r.top + 4);
    }
    FSilentMove = false;
    if ((row >= 0 && row < TBaseGrid::FixedRows() && FMouseActions->FixedRowsEdit == fceDblClick) ||
        (col >= 0 && col < TBaseGrid::FixedCols() && FMouseActions->FixedColsEdit == fceDblClick))
        EditFixedCell(col, row);
}

void TLxStringGrid::WMRButtonDown(TMessage& message) {
    if (FPanActive) StopPanning();
    Inherited(message);
    const POINT at = MsgPoint(message);
    Integer col = -1, row = -1;
    MouseToCell(at.x, at.y, col, row);
    const bool onCell = col >= 0 && row >= 0;
    if (FMouseActions->SelectOnRightClick && onCell && !IsFixedLike(col, row) &&
        !(FMouseActions->DisjunctCellSelect() && IsCellSelected(col, row))) {
        MouseDown(mbLeft, 0, at.x, at.y);
        MouseUp(mbLeft, 0, at.x, at.y);
    }
    if (onCell) RightClickSelect(col, row);
    if (OnRightClickCell) OnRightClickCell(this, row, col);
    if (onCell && FURLShow && FURLEdit && IsURLText(GetCells(RealColIndex(col), row))) {
        GotoCol(col);
        GotoRow(row);
        ShowEditor();
    }
}

void TLxStringGrid::RightClickSelect(Integer col, Integer row) {
    if (IsCellSelected(col, row)) {
        bool canSelect = true;
        if (OnSelectCell) OnSelectCell(this, col, row, canSelect);
    } else {
        const TGridCoord base = BaseCell(RealColIndex(col), row);
        const Integer leftCol = LeftCol();
        const bool keep = FNavigation->KeepHorizScroll;
        if (keep) BeginUpdate();
        MoveColRow(DisplColIndex(base.X), base.Y, true, true);
        if (keep) {
            SetLeftCol(leftCol);
            EndUpdate();
        }
    }
    if (!FMouseActions->DisjunctRowSelect()) return;
    const bool ctrl = GetKeyState(VK_CONTROL) & 0x8000;
    if (ctrl || FMouseActions->DisjunctRowSelectNoCtrl) {
        SetRowSelected(row, !CheckRowSelected(row));
    } else if (SelectedRowCount() > 1 && PopupMenu()) {
        if (!CheckRowSelected(row)) {
            ClearRowSelection();
            SetRowSelected(row, true);
        }
    } else {
        ClearRowSelection();
        SetRowSelected(row, true);
    }
}

void TLxStringGrid::WMRButtonUp(TMessage& message) {
    const bool dragCursor = Screen->Cursor() == crDrag || Screen->Cursor() == crNoDrop;
    if (dragCursor && (GridState() == gsRowMoving || GridState() == gsColMoving) && FEnhRowColMove) {
        message.Result = 0;
        return;
    }
    Inherited(message);
}
