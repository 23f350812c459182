// BaseGrid.cpp - TCellProperties, TBaseGrid's cell model (merge-aware access, properties, merging,
// geometry, the class-library overrides) and TLxGridUndoRedo. The paint layer is BaseGridPaint.cpp.
#include "grid/model/BaseGrid.h"

#include <algorithm>
#include <memory>

#include "celltext/LxUtil.h"
#include "grid/model/CellGraphic.h"

HX_CLASS_IMPL_DESCRIBED(TCellProperties)
HX_CLASS_IMPL_DESCRIBED(TBaseGrid)
HX_CLASS_IMPL_DESCRIBED(TUndoRedoItem)
HX_CLASS_IMPL(TUndoRedoCollection)
HX_COMPONENT_IMPL(TLxGridUndoRedo)

// --- TCellProperties

TCellProperties::TCellProperties(TBaseGrid* ownerGrid, Integer col, Integer row)
    : FOwnerGrid(ownerGrid), FOwnerCol(col), FOwnerRow(row), FWordWrap(ownerGrid && ownerGrid->WordWrapDefault()) {}

void TCellProperties::Describe(TClassInfoBuilder& b) {
    using P = TCellProperties;
    b.Property("OwnerCol", &P::OwnerCol).Stored(false);
    b.Property("OwnerRow", &P::OwnerRow).Stored(false);
    b.Property("CellObject", &P::CellObject, &P::CellObject);
    b.Property("BrushStyle", &P::BrushStyle, &P::BrushStyle);
    b.Property("BrushColor", &P::BrushColor, &P::SetBrushColor);
    b.Property("BrushColorTo", &P::BrushColorTo, &P::SetBrushColorTo);
    b.Property("FontSize", &P::FontSize, &P::FontSize);
    b.Property("FontColor", &P::FontColor, &P::FontColor);
    b.Property("FontStyle", &P::FontStyle, &P::FontStyle).SetOf<TFontStyle>();
    b.Property("CellSpanY", &P::CellSpanY, &P::CellSpanY);
    b.Property("CellSpanX", &P::CellSpanX, &P::CellSpanX);
    b.Property("BorderWidth", &P::BorderWidth, &P::BorderWidth);
    b.Property("BorderColor", &P::BorderColor, &P::BorderColor);
    b.Property("Alignment", &P::Alignment, &P::Alignment);
    b.Property("VAlignment", &P::VAlignment, &P::SetVAlignment);
    b.Property("WordWrap", &P::WordWrap, &P::SetWordWrap);
    b.Property("IsBaseCell", &P::IsBaseCell, &P::IsBaseCell);
    b.Property("NodeLevel", &P::NodeLevel, &P::NodeLevel);
    b.Property("Editor", &P::Editor, &P::Editor);
    b.Property("FontName", &P::FontName, &P::FontName);
    b.Property("ReadOnly", &P::ReadOnly, &P::ReadOnly);
    b.Property("GradientDirection", &P::GradientDirection, &P::GradientDirection);
}

void TCellProperties::Assign(TPersistent* source) {
    auto* from = dynamic_cast<TCellProperties*>(source);
    if (!from) return inherited::Assign(source);
    IsBaseCell = from->IsBaseCell;
    CellSpanX = from->CellSpanX;
    CellSpanY = from->CellSpanY;
    FOwnerRow = from->FOwnerRow;
    FOwnerCol = from->FOwnerCol;
    CellObject = from->CellObject;
    Alignment = from->Alignment;
    BorderColor = from->BorderColor;
    BorderWidth = from->BorderWidth;
    FBrushColor = from->FBrushColor;
    BrushStyle = from->BrushStyle;
    FontColor = from->FontColor;
    FontStyle = from->FontStyle;
    FontName = from->FontName;
    FontSize = from->FontSize;
    ReadOnly = from->ReadOnly;
    Editor = from->Editor;
    FVAlignment = from->FVAlignment;
    FWordWrap = from->FWordWrap;
    NodeLevel = from->NodeLevel;
    Control = from->Control;
}

void TCellProperties::RepaintArea() {
    if (FOwnerGrid) FOwnerGrid->RepaintMergedCell(FOwnerCol, FOwnerRow);
}

void TCellProperties::SetBrushColor(TColor value) {
    FBrushColor = value;
    RepaintArea();
}

void TCellProperties::SetBrushColorTo(TColor value) {
    FBrushColorTo = value;
    RepaintArea();
}

void TCellProperties::SetVAlignment(TVAlignment value) {
    FVAlignment = value;
    RepaintArea();
}

void TCellProperties::SetWordWrap(bool value) {
    FWordWrap = value;
    RepaintArea();
}

// --- TBaseGrid: construction

TBaseGrid::TBaseGrid(TComponent* owner) : TObjStringGrid(owner) {
    // The grid draws its own lines inside the cells, so the cell rectangles touch.
    TCustomGrid::SetGridLineWidth(0);
    TCustomGrid::SetDefaultDrawing(false);
}

TBaseGrid::~TBaseGrid() {
    FDestroying = true;
    if (FUndoRedo) FUndoRedo->SetGrid(nullptr);
    if (FCellPropsUsed) FreeAllCellProperties();
}

void TBaseGrid::Describe(TClassInfoBuilder& b) {
    using G = TBaseGrid;
    b.Property("GridLineWidth", &G::GridLineWidth, &G::SetGridLineWidth).Default(1);
    b.Property("GridLineColor", &G::GridLineColor, &G::SetGridLineColor).Default(0xC0C0C0);
    b.Property("GridFixedLineColor", &G::GridFixedLineColor, &G::SetGridFixedLineColor).Default(0x808080);
    b.Property("DefaultDrawing", &G::DefaultDrawing, &G::SetDefaultDrawing).Default(false);
    b.Property("ActiveRowShow", &G::ActiveRowShow, &G::SetActiveRowShow).Default(false);
    b.Property("ActiveRowColor", &G::ActiveRowColor, &G::SetActiveRowColor).Default(clInfoBk);
    b.Property("HoverRow", &G::HoverRow, &G::SetHoverRow).Default(false);
    b.Property("HoverRowColor", &G::HoverRowColor, &G::SetHoverRowColor).Default(clInfoBk);
    b.Property("HoverRowColorTo", &G::HoverRowColorTo, &G::SetHoverRowColorTo).Default(clNone);
    b.Property("OnGetDisplText", &G::OnGetDisplText, &G::OnGetDisplText);
    b.Property("OnGetDisplWideText", &G::OnGetDisplWideText, &G::OnGetDisplWideText);
    b.Property("UndoRedo", &G::UndoRedo, &G::SetUndoRedo);
}

// --- text access

String TBaseGrid::GetCells(Integer col, Integer row) {
    const TGridCoord base = BaseCell(col, row);
    String text = Cells(base.X, base.Y);
    if (base.Y < FNormalRowCount) GetDisplText(base.X, base.Y, text);
    if (!OnGetDisplWideText) return text;
    WideString wide = DecodeWideCellText(text);
    GetDisplWideText(base.X, base.Y, wide);
    return EncodeWideCellText(wide);
}

void TBaseGrid::SetCells(Integer col, Integer row, const String& value) {
    if (HasCellProperties(col, row)) {
        const TGridCoord base = BaseCell(col, row);
        TStringGrid::SetCells(base.X, base.Y, value);
        if (Parent() && HandleAllocated()) RepaintMergedCell(col, row);
    } else {
        TStringGrid::SetCells(col, row, value);
    }
    if (FHideLastRow && row == RowCount() - 1) HiddenLastRowChanged();
}

void TBaseGrid::GetDisplText(Integer col, Integer row, String& value) {
    if (OnGetDisplText) OnGetDisplText(this, col, row, value);
}

void TBaseGrid::GetDisplWideText(Integer col, Integer row, WideString& value) {
    if (OnGetDisplWideText) OnGetDisplWideText(this, col, row, value);
}

// --- cell properties

TCellProperties* TBaseGrid::FindCellProperties(Integer col, Integer row) const {
    return dynamic_cast<TCellProperties*>(Objects(col, row));
}

TCellProperties* TBaseGrid::CellProperties(Integer col, Integer row) {
    if (TCellProperties* props = FindCellProperties(col, row)) return props;
    auto* props = new TCellProperties(this, col, row);
    FCellPropsUsed = true;
    SetObjects(col, row, props);
    auto font = std::make_unique<TFont>();
    auto brush = std::make_unique<TBrush>();
    TCellAppearance appearance;
    appearance.WordWrap = FWordWrap;
    GetCellAppearance(col, row, font.get(), brush.get(), appearance);
    props->Alignment = appearance.HAlign;
    props->FVAlignment = appearance.VAlign;
    props->FWordWrap = appearance.WordWrap;
    props->FontName = font->Name();
    props->FontSize = font->Size();
    props->FontStyle = font->Style();
    props->FontColor = font->Color();
    props->FBrushColor = brush->Color();
    props->FBrushColorTo = appearance.ColorTo;
    props->GradientDirection = appearance.Direction;
    return props;
}

void TBaseGrid::GetCellAppearance(Integer col,
                                  Integer row,
                                  TFont* font,
                                  TBrush* brush,
                                  TCellAppearance& appearance) {
    font->Assign(Font());
    brush->SetColor(Color());
    appearance = TCellAppearance{};
    appearance.WordWrap = FWordWrap;
}

void TBaseGrid::ReplaceRawObject(Integer col, Integer row, TObject* object) {
    delete Objects(col, row);
    SetObjects(col, row, object);
}

void TBaseGrid::FreeCellProperties(Integer col, Integer row) {
    delete Objects(col, row);
    SetObjects(col, row, nullptr);
}

void TBaseGrid::FreeCellPropertiesRect(Integer col1, Integer row1, Integer col2, Integer row2) {
    if (!FCellPropsUsed) return;
    for (Integer col = col1; col <= col2; ++col)
        for (Integer row = row1; row <= row2; ++row) {
            TObject* object = Objects(col, row);
            if (!object) continue;
            if (auto* props = dynamic_cast<TCellProperties*>(object)) {
                // Shared graphics (row check boxes and the like) are of derived classes and stay.
                if (props->Graphic && props->Graphic->ClassType() == TCellGraphic::StaticClass()) delete props->Graphic;
            }
            delete object;
            SetObjects(col, row, nullptr);
        }
}

void TBaseGrid::FreeAllCellProperties() {
    FreeCellPropertiesRect(0, 0, std::max(ColCount() - 1, 0), std::max(RowCount() - 1, 0));
}

template <class F>
void TBaseGrid::WithCellKept(Integer col, Integer row, F write) {
    const bool empty = Cells(col, row).empty();
    if (empty) SetCells(col, row, " ");
    write();
    if (empty) SetCells(col, row, "");
}

Integer TBaseGrid::GetCellObject(Integer col, Integer row) const {
    const TCellProperties* props = FindCellProperties(col, row);
    return props ? props->CellObject : 0;
}

void TBaseGrid::SetCellObject(Integer col, Integer row, Integer value) {
    WithCellKept(col, row, [&] { CellProperties(col, row)->CellObject = value; });
}

TCellGraphic* TBaseGrid::GetCellGraphic(Integer col, Integer row) const {
    return GetPropertiesGraphic(FindCellProperties(col, row));
}

void TBaseGrid::SetCellGraphic(Integer col, Integer row, TCellGraphic* graphic) {
    if (FDestroying) return;
    WithCellKept(col, row, [&] { CellProperties(col, row)->Graphic = graphic; });
}

void TBaseGrid::ResetCell(Integer col, Integer row) {
    TStringGrid::SetCells(col, row, "");
    SetObjects(col, row, nullptr);
}

void TBaseGrid::ResetRow(Integer row) {
    for (Integer col = 0; col < ColCount(); ++col) ResetCell(col, row);
}

void TBaseGrid::ResetCol(Integer col) {
    for (Integer row = 0; row < RowCount(); ++row) ResetCell(col, row);
}

// --- merging

void TBaseGrid::MergeCells(Integer col, Integer row, Integer colSpan, Integer rowSpan) {
    ShapeChanging();
    for (Integer c = col; c < col + colSpan; ++c)
        for (Integer r = row; r < row + rowSpan; ++r) {
            TCellProperties* props = CellProperties(c, r);
            const bool base = c == col && r == row;
            props->IsBaseCell = base;
            props->CellSpanX = base ? colSpan - 1 : c - col;
            props->CellSpanY = base ? rowSpan - 1 : r - row;
        }
    for (Integer c = col; c < col + colSpan; ++c)
        for (Integer r = row; r < row + rowSpan; ++r) RepaintMergedCell(c, r);
    ++FMergeCount;
}

void TBaseGrid::SplitCells(Integer col, Integer row) {
    ShapeChanging();
    CellProperties(col, row);
    const TGridCoord base = BaseCell(col, row);
    const TCellProperties* baseProps = CellProperties(base.X, base.Y);
    const Integer lastCol = base.X + std::max(baseProps->CellSpanX, 0);
    const Integer lastRow = base.Y + std::max(baseProps->CellSpanY, 0);
    for (Integer c = base.X; c <= lastCol; ++c)
        for (Integer r = base.Y; r <= lastRow; ++r) {
            TCellProperties* props = CellProperties(c, r);
            props->IsBaseCell = true;
            props->CellSpanX = -1;
            props->CellSpanY = -1;
            RepaintMergedCell(c, r);
        }
    --FMergeCount;
}

TGridCoord TBaseGrid::BaseCell(Integer col, Integer row) const {
    const TCellProperties* props = FindCellProperties(col, row);
    if (!props || props->IsBaseCell || props->CellSpanX == -1 || props->CellSpanY == -1) return {col, row};
    return {col - props->CellSpanX, row - props->CellSpanY};
}

bool TBaseGrid::IsBaseCell(Integer col, Integer row) const {
    const TCellProperties* props = FindCellProperties(col, row);
    return !props || props->IsBaseCell;
}

bool TBaseGrid::IsMergedCell(Integer col, Integer row) const {
    const TCellProperties* props = FindCellProperties(col, row);
    return props && (props->CellSpanX > 0 || props->CellSpanY > 0);
}

TGridCoord TBaseGrid::CellSpan(Integer col, Integer row) const {
    const TGridCoord base = BaseCell(col, row);
    const TCellProperties* props = FindCellProperties(base.X, base.Y);
    if (!props || (props->CellSpanX <= 0 && props->CellSpanY <= 0)) return {0, 0};
    return {std::max(props->CellSpanX, 0), std::max(props->CellSpanY, 0)};
}

bool TBaseGrid::IsSameRowMerge(Integer row1, Integer row2) const {
    bool found = false;
    for (Integer col = 0; col < ColCount(); ++col) {
        if (!IsMergedCell(col, row1) || !IsMergedCell(col, row2)) continue;
        if (!IsRowSpanned(col, row1) || !IsRowSpanned(col, row2)) continue;
        if (!(BaseCell(col, row1) == BaseCell(col, row2))) return false;
        found = true;
    }
    return found;
}

// --- geometry

RECT TBaseGrid::CellScreenRect(Integer col, Integer row) {
    auto sum = [](Integer count, auto extent) {
        Integer total = 0;
        for (Integer i = 0; i < count; ++i) total += extent(i);
        return total;
    };
    auto width = [this](Integer i) { return ColWidths(i); };
    auto height = [this](Integer i) { return RowHeights(i); };
    Integer left = sum(col, width), top = sum(row, height);
    if (col >= FixedCols() || row >= FixedRows()) {
        const RECT origin = CellRect(LeftCol(), TopRow());
        if (col >= FixedCols()) left += origin.left - sum(LeftCol(), width);
        if (row >= FixedRows()) top += origin.top - sum(TopRow(), height);
    }
    return RECT{left, top, left + ColWidths(col), top + RowHeights(row)};
}

RECT TBaseGrid::MergedCellRect(Integer col, Integer row) {
    if (IsMergedCell(col, row)) {
        const TGridCoord base = BaseCell(col, row);
        const TGridCoord span = CellSpan(col, row);
        const RECT first = CellScreenRect(base.X, base.Y);
        const RECT last = CellScreenRect(base.X + span.X, base.Y + span.Y);
        return RECT{first.left, first.top, last.right, last.bottom};
    }
    const TCellProperties* props = FindCellProperties(col, row);
    if (props && props->Control) return CellScreenRect(col, row);
    const RECT cell = CellRect(col, row);
    return RECT{cell.left, cell.top, cell.left + ColWidths(col), cell.top + RowHeights(row)};
}

TSize TBaseGrid::MergedCellSize(Integer col, Integer row) {
    const RECT rect = MergedCellRect(col, row);
    return TSize{rect.right - rect.left, rect.bottom - rect.top};
}

void TBaseGrid::RepaintMergedCell(Integer col, Integer row) {
    if (!HandleAllocated()) return;
    const RECT rect = MergedCellRect(col, row);
    ::InvalidateRect(Handle(), &rect, TRUE);
}

void TBaseGrid::GotoBaseCell() {
    if (!HasCellProperties(Col(), Row())) return;
    const TGridCoord base = BaseCell(Col(), Row());
    if (base.X != Col()) SetCol(base.X);
    if (base.Y != Row()) SetRow(base.Y);
}

bool TBaseGrid::ResolveDrawCell(Integer col, Integer row, TGridCoord& base) const {
    base = BaseCell(col, row);
    return base.X == col && base.Y == row;
}

Integer TBaseGrid::FixedColsWidth() const {
    Integer width = 0;
    for (Integer col = 0; col < FixedCols(); ++col) width += ColWidths(col);
    return width;
}

Integer TBaseGrid::FixedRowsHeight() const {
    Integer height = 0;
    for (Integer row = 0; row < FixedRows(); ++row) height += RowHeights(row);
    return height;
}

// --- settings

void TBaseGrid::SetGridLineWidth(Integer value) {
    FGridLineWidth = value;
    Invalidate();
}

void TBaseGrid::SetGridLineColor(TColor value) {
    FGridLineColor = value;
    Invalidate();
}

void TBaseGrid::SetGridFixedLineColor(TColor value) {
    FGridFixedLineColor = value;
    Invalidate();
}

void TBaseGrid::SetActiveRowShow(bool value) {
    if (value == FActiveRowShow) return;
    FActiveRowShow = value;
    Invalidate();
}

void TBaseGrid::SetActiveRowColor(TColor value) {
    if (value == FActiveRowColor) return;
    FActiveRowColor = value;
    Invalidate();
}

void TBaseGrid::SetSelectionStyle(Integer value) {
    if (value == FSelectionStyle) return;
    FSelectionStyle = value;
    Invalidate();
}

void TBaseGrid::SetUndoRedo(TLxGridUndoRedo* value) {
    if (FUndoRedo) FUndoRedo->RemoveFreeNotification(this);
    FUndoRedo = value;
    if (!value) return;
    value->FreeNotification(this);
    value->SetGrid(this);
}

void TBaseGrid::Notification(TComponent* component, TOperation operation) {
    TObjStringGrid::Notification(component, operation);
    if (operation == opRemove && component == FUndoRedo) FUndoRedo = nullptr;
}

// --- class-library overrides

void TBaseGrid::Paint() {
    TObjStringGrid::Paint();
    ++FPaintPass;
}

bool TBaseGrid::SelectCell(Integer col, Integer row) {
    if (UseRightToLeftAlignment()) {
        const bool allowed = TObjStringGrid::SelectCell(col, row);
        Invalidate();
        return allowed;
    }
    RepaintMergedCell(Col(), Row());
    const bool allowed = TObjStringGrid::SelectCell(col, row);
    RepaintMergedCell(col, row);
    return allowed;
}

void TBaseGrid::TopLeftChanged() {
    TObjStringGrid::TopLeftChanged();
    RepaintFixedColMerges();
    RepaintFixedRowMerges();
}

void TBaseGrid::RepaintFixedColMerges() {
    const Integer last = std::min(TopRow() + VisibleRowCount(), RowCount() - 1);
    for (Integer col = 0; col < FixedCols(); ++col)
        for (Integer row = TopRow(); row <= last; ++row)
            if (IsMergedCell(col, row)) RepaintMergedCell(col, row);
}

void TBaseGrid::RepaintFixedRowMerges() {
    const Integer last = std::min(LeftCol() + VisibleColCount(), ColCount() - 1);
    for (Integer row = 0; row < FixedRows(); ++row)
        for (Integer col = LeftCol(); col <= last; ++col)
            if (IsMergedCell(col, row)) RepaintMergedCell(col, row);
}

// Moves over a merged area so the class library's step leaves it (Right, Down) or lands on its base.
void TBaseGrid::KeyDown(Word& key, TShiftState shift) {
    if (HasCellProperties(Col(), Row())) {
        const TGridCoord base = BaseCell(Col(), Row());
        const TGridCoord span = CellSpan(Col(), Row());
        switch (key) {
            case VK_RIGHT:
                if (base.X + span.X >= Col() && Col() < ColCount() - 1 && base.X < ColCount() - 1 &&
                    base.X + span.X < ColCount())
                    SetCol(base.X + span.X);
                break;
            case VK_DOWN:
                if (base.Y + span.Y >= Row() && Row() < RowCount() - 1 && base.Y < RowCount() - 1)
                    SetRow(base.Y + span.Y);
                break;
            // Onto the area's first column (row): the class library then moves one further, past the area.
            case VK_LEFT:
                if (base.X < Col() && Col() > FixedCols() && base.X > 0) SetCol(base.X);
                break;
            case VK_UP:
                if (base.Y < Row() && Row() > FixedRows() && base.Y > 0) SetRow(base.Y);
                break;
        }
    }
    if (key == VK_NEXT && FHideLastRow && RowCount() > 1 &&
        TopRow() + VisibleRowCount() - FixedRows() == RowCount() - 1)
        SetRow(RowCount() - 2);
    TObjStringGrid::KeyDown(key, shift);
    GotoBaseCell();
}

bool TBaseGrid::DoMouseWheelDown(TShiftState shift, POINT mousePos) {
    const bool handled = TObjStringGrid::DoMouseWheelDown(shift, mousePos);
    if (FHideLastRow && Row() < RowCount() - 1 && Row() - TopRow() > VisibleRowCount()) SetTopRow(TopRow() + 1);
    GotoBaseCell();
    return handled;
}

bool TBaseGrid::DoMouseWheelUp(TShiftState shift, POINT mousePos) {
    const bool handled = TObjStringGrid::DoMouseWheelUp(shift, mousePos);
    GotoBaseCell();
    return handled;
}

void TBaseGrid::ChangeScale(Integer m, Integer d) {
    TObjStringGrid::ChangeScale(m, d);
    if (!InState(csDesigning) && m != d) TCustomGrid::SetDefaultRowHeight(MulDiv(DefaultRowHeight(), m, d));
}

// --- TLxGridUndoRedo

void TUndoRedoItem::Describe(TClassInfoBuilder& b) {
    using I = TUndoRedoItem;
    b.Property("Value", &I::Value, &I::Value);
    b.Property("OrigValue", &I::OrigValue, &I::OrigValue);
    b.Property("Col", &I::Col, &I::Col);
    b.Property("Row", &I::Row, &I::Row);
    b.Property("SequenceStart", &I::SequenceStart, &I::SequenceStart);
    b.Property("SequenceStop", &I::SequenceStop, &I::SequenceStop);
}

TLxGridUndoRedo::TLxGridUndoRedo(TComponent* owner) : TComponent(owner), FItems(new TUndoRedoCollection) {}

TLxGridUndoRedo::~TLxGridUndoRedo() {
    if (FGrid) FGrid->RemoveFreeNotification(this);
    delete FItems;
}

void TLxGridUndoRedo::Describe(TClassInfoBuilder& b) {
    b.Property("MaxLevel", &TLxGridUndoRedo::MaxLevel, &TLxGridUndoRedo::SetMaxLevel).Default(0);
    b.Property("OnUndo", &TLxGridUndoRedo::OnUndo, &TLxGridUndoRedo::OnUndo);
    b.Property("OnRedo", &TLxGridUndoRedo::OnRedo, &TLxGridUndoRedo::OnRedo);
}

void TLxGridUndoRedo::SetGrid(TBaseGrid* grid) {
    if (grid == FGrid) return;
    if (FGrid) FGrid->RemoveFreeNotification(this);
    FGrid = grid;
    if (FGrid) FGrid->FreeNotification(this);
}

void TLxGridUndoRedo::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == FGrid) FGrid = nullptr;
}

TUndoRedoItem* TLxGridUndoRedo::Append(Integer col, Integer row, bool start, bool stop) {
    auto* item = static_cast<TUndoRedoItem*>(FItems->Add());
    item->Col = col;
    item->Row = row;
    item->SequenceStart = start;
    item->SequenceStop = stop;
    FLevel = FItems->Count();
    return item;
}

void TLxGridUndoRedo::AddChange(Integer col, Integer row, const String& origValue, const String& newValue) {
    if (FMaxLevel > 0 && FItems->Count() >= FMaxLevel) FItems->Delete(0);
    TUndoRedoItem* item = Append(col, row, false, false);
    item->OrigValue = origValue;
    item->Value = newValue;
}

void TLxGridUndoRedo::BeginGroup() { Append(-1, -1, true, false); }

void TLxGridUndoRedo::EndGroup() { Append(-1, -1, false, true); }
