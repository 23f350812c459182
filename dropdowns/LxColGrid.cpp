// LxColGrid.cpp - the multi-column drop-down's columns and items, and its list grid: loading from the
// drop-down, sizing to the contents, the cell drawing, and the choice by key or mouse.
#include "dropdowns/LxColGrid.h"

#include <algorithm>

#include "dropdowns/LxDropDownForm.h"
#include "dropdowns/LxInherited.h"
#include "dropdowns/LxMultiColumnDropDown.h"
#include "platform/ui/WinText.h"

HX_CLASS_IMPL_DESCRIBED(TDropDownColumn)
HX_CLASS_IMPL(TDropDownColumns)
HX_CLASS_IMPL_DESCRIBED(TDropDownItem)
HX_CLASS_IMPL(TDropDownItems)
HX_COMPONENT_IMPL(TLxColGrid)

// --- columns and items

TDropDownColumn::TDropDownColumn(TCollection* collection)
    : TCollectionItem(collection), FFont(std::make_unique<TFont>()) {}

TDropDownColumn::~TDropDownColumn() = default;

void TDropDownColumn::Describe(TClassInfoBuilder& b) {
    using C = TDropDownColumn;
    b.Property("Width", &C::Width, &C::Width).Default(80);
    b.Property("Color", &C::Color, &C::Color).Default(clWhite);
    b.Property("Alignment", &C::Alignment, &C::Alignment).Default(taLeftJustify);
    b.Property("Ellipsis", &C::Ellipsis, &C::Ellipsis).Default(0);
    b.Property("Font", &C::Font, &C::SetFont);
    b.Property("ColumnType", &C::ColumnType, &C::ColumnType).Default(ctText);
    b.Property("Header", &C::Header, &C::Header);
    b.Property("Wordwrap", &C::Wordwrap, &C::Wordwrap).Default(0);
    b.Property("AutoSize", &C::AutoSize, &C::AutoSize).Default(0);
}

void TDropDownColumn::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TDropDownColumn*>(source);
    if (!other) {
        TCollectionItem::Assign(source);
        return;
    }
    Width = other->Width, Color = other->Color, Alignment = other->Alignment, Ellipsis = other->Ellipsis;
    FFont->Assign(other->FFont.get());
    ColumnType = other->ColumnType, Header = other->Header, Wordwrap = other->Wordwrap, AutoSize = other->AutoSize;
}

TDropDownItem::TDropDownItem(TCollection* collection)
    : TCollectionItem(collection), FText(std::make_unique<TStringList>()) {}

TDropDownItem::~TDropDownItem() = default;

void TDropDownItem::Describe(TClassInfoBuilder& b) {
    b.Property("ImageIndex", &TDropDownItem::ImageIndex, &TDropDownItem::ImageIndex).Default(-1);
    b.Property("Text", &TDropDownItem::Text, &TDropDownItem::SetText);
}

void TDropDownItem::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TDropDownItem*>(source);
    if (!other) {
        TCollectionItem::Assign(source);
        return;
    }
    ImageIndex = other->ImageIndex;
    FText->Assign(other->FText.get());
}

String TDropDownItem::ColumnText(Integer column) const {
    return column >= 0 && column < FText->Count() ? FText->Strings(column) : String();
}

// --- the list grid

const TMessageMap& TLxColGrid::StaticMessageMap() {
    static const TMessageMap map{&TStringGrid::StaticMessageMap(),
                                 {HX_ON(WM_GETDLGCODE, TLxColGrid, WMGetDlgCode)}};
    return map;
}

void TLxColGrid::Describe(TClassInfoBuilder& b) {
    using C = TLxColGrid;
    b.Property("Columns", &C::Columns, &C::SetColumns);
    b.Property("LineColor", &C::LineColor, &C::LineColor).Default(0x808080);
    b.Property("FixedLineColor", &C::FixedLineColor, &C::FixedLineColor);
    b.Property("HeaderColor", &C::HeaderColor, &C::HeaderColor).Default(0xFFFFFF);
    b.Property("HeaderColorTo", &C::HeaderColorTo, &C::HeaderColorTo).Default(0x808080);
    b.Property("HeaderHeight", &C::HeaderHeight, &C::HeaderHeight).Default(25);
    b.Property("HeaderFont", &C::HeaderFont, &C::SetHeaderFont);
    b.Property("GridLineWidth", &C::GridLineWidth, &C::SetGridLineWidth).Default(1);
    b.Property("Images", &C::Images, &C::SetImages);
    b.Property("OnGetCellText", &C::OnGetCellText, &C::OnGetCellText);
    b.Property("OnDrawCell", &C::OnDrawColumnCell, &C::OnDrawColumnCell);
    b.Property("OnGetCellProp", &C::OnGetCellProp, &C::OnGetCellProp);
    b.Property("OnSelect", &C::OnSelect, &C::OnSelect);
}

TLxColGrid::TLxColGrid(TComponent* owner)
    : TStringGrid(owner),
      FColumns(std::make_unique<TDropDownColumns>(this)),
      FHeaderFont(std::make_unique<TFont>()),
      FDropDown(dynamic_cast<TLxMultiColumnDropDown*>(owner)) {
    SetFixedRows(1);
    SetFixedCols(0);
    SetOptions(Bit(goFixedVertLine) | Bit(goFixedHorzLine) | Bit(goVertLine) | Bit(goHorzLine) | Bit(goRowSelect));
    SetDefaultDrawing(false);
    SetCtl3D(false);
    SetBorderStyle(bsNone);
    TStringGrid::SetGridLineWidth(0);
}

TLxColGrid::~TLxColGrid() = default;

void TLxColGrid::SetGridLineWidth(Integer value) {
    FLineWidth = value;
    TStringGrid::SetGridLineWidth(0);
    Invalidate();
}

void TLxColGrid::SetImages(TCustomImageList* value) {
    if (FImages == value) return;
    if (FImages) FImages->RemoveFreeNotification(this);
    FImages = value;
    if (value) value->FreeNotification(this);
}

void TLxColGrid::Notification(TComponent* component, TOperation operation) {
    TStringGrid::Notification(component, operation);
    if (operation == opRemove && component == FImages) FImages = nullptr;
}

void TLxColGrid::WMGetDlgCode(TMessage& message) { message.Result = DLGC_WANTARROWS | DLGC_WANTTAB; }

bool TLxColGrid::OnDropDownForm() const { return dynamic_cast<TDropDownForm*>(Parent()) != nullptr; }

TDropDownItem* TLxColGrid::ItemOfRow(Integer row) const {
    if (!FDropDown || row < 1 || row > FDropDown->Items()->Count()) return nullptr;
    return FDropDown->Items()->Items(row - 1);
}

void TLxColGrid::LoadFromDropDown(TLxMultiColumnDropDown* dropDown) {
    if (!dropDown) return;
    SetDropDown(dropDown);
    FColumns->Assign(dropDown->Columns());
    SetColCount(std::max(1, FColumns->Count()));
    const Integer rows = dropDown->Items()->Count() + 1;
    SetRowCount(rows);
    if (rows > 1) {
        SetFixedRows(1);
        SetRow(1);
        SetRowCount(rows);
    }
    for (Integer i = 0; i < FColumns->Count(); ++i) SetColWidths(i, FColumns->Items(i)->Width);
    LineColor = dropDown->LineColor;
    FixedLineColor = dropDown->FixedLineColor;
    HeaderColor = dropDown->HeaderColor;
    HeaderColorTo = dropDown->HeaderColorTo;
    HeaderHeight = dropDown->HeaderHeight;
    FHeaderFont->Assign(dropDown->HeaderFont());
    SetImages(dropDown->Images());
    SetDefaultRowHeight(dropDown->DropDownRowHeight);
    SetRowHeights(0, HeaderHeight);
    TGridOptions options = Options() & ~Bit(goColSizing);
    if (dropDown->ColumnSizing) options |= Bit(goColSizing);
    SetOptions(options);
    AutoSizeColumns();
    AutoSizeRows();
}

Integer TLxColGrid::TotalWidth() {
    Integer width = 2 * BorderWidth();
    for (Integer i = 0; i < ColCount(); ++i) width += ColWidths(i);
    if (VisibleRowCount() < RowCount() - FixedRows()) width += GetSystemMetrics(SM_CXVSCROLL);
    return width;
}

void TLxColGrid::AutoSizeColumns() {
    for (Integer i = 0; i < FColumns->Count(); ++i) AutoSizeColumn(i);
}

void TLxColGrid::AutoSizeColumn(Integer column) {
    if (column < 0 || column >= FColumns->Count() || !FColumns->Items(column)->AutoSize || !OnDropDownForm()) return;
    TDropDownColumn& c = *FColumns->Items(column);
    Canvas()->Font()->Assign(c.Font());
    Integer widest = 0;
    for (Integer row = 1; row < RowCount(); ++row) {
        const TDropDownItem* item = ItemOfRow(row);
        if (!item) continue;
        const String text = item->ColumnText(column);
        const Integer image = c.ColumnType == ctImage ? item->ImageIndex : -1;
        Integer need = image >= 0 && FImages ? FImages->Width() + 4 : 0;
        if (!text.empty()) need += Canvas()->TextWidth(text) + 6;
        widest = std::max(widest, need);
    }
    c.Width = widest;
    SetColWidths(column, widest);
}

void TLxColGrid::AutoSizeRows() {
    bool anyWrap = false;
    for (Integer i = 0; i < FColumns->Count(); ++i) anyWrap = anyWrap || FColumns->Items(i)->Wordwrap;
    if (!anyWrap || !OnDropDownForm()) return;
    for (Integer row = 1; row < RowCount(); ++row) {
        const TDropDownItem* item = ItemOfRow(row);
        Integer height = 24;
        for (Integer i = 0; i < FColumns->Count() && item; ++i) {
            const TDropDownColumn& c = *FColumns->Items(i);
            if (!c.Wordwrap) continue;
            if (item->ImageIndex >= 0 && FImages) height = std::max(height, FImages->Height() + 6);
            Canvas()->Font()->Assign(c.Font());
            const std::wstring text = ToWin(item->ColumnText(i));
            RECT r{0, 0, ColWidths(i), 500};
            DrawTextW(Canvas()->Handle(), text.c_str(), int(text.size()), &r, DT_CALCRECT | DT_WORDBREAK);
            height = std::max<Integer>(height, r.bottom + 6);
        }
        SetRowHeights(row, height);
    }
}

void TLxColGrid::NotifySelect() {
    if (OnSelect) OnSelect(this);
}

void TLxColGrid::KeyDown(Word& key, TShiftState shift) {
    FConfirmSelection = true;
    if (key == VK_TAB) {
        key = 0;
        return;
    }
    if ((shift & ShiftBit(ssAlt)) && (key == VK_UP || key == VK_DOWN)) {
        if (FDropDown) SendMessageW(FDropDown->Handle(), WM_KEYDOWN, key, 0);
        return;
    }
    const Word pressed = key;
    TStringGrid::KeyDown(key, shift);
    if (pressed == VK_RETURN) NotifySelect();
}

void TLxColGrid::MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) {
    FConfirmSelection = true;
    FPressedRow = Row();
    TStringGrid::MouseDown(button, shift, x, y);
}

void TLxColGrid::MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) {
    TStringGrid::MouseUp(button, shift, x, y);
    const TGridCoord cell = MouseCoord(x, y);
    if (cell.Y >= FixedRows() && cell.Y < RowCount()) NotifySelect();
}

bool TLxColGrid::DoMouseWheelDown(TShiftState shift, POINT mousePos) {
    FWheelSelecting = true;
    FConfirmSelection = false;
    const bool handled = TStringGrid::DoMouseWheelDown(shift, mousePos);
    FWheelSelecting = false;
    return handled;
}

bool TLxColGrid::DoMouseWheelUp(TShiftState shift, POINT mousePos) {
    FWheelSelecting = true;
    FConfirmSelection = false;
    const bool handled = TStringGrid::DoMouseWheelUp(shift, mousePos);
    FWheelSelecting = false;
    return handled;
}

void TLxColGrid::DrawCell(Integer col, Integer row, const RECT& rect, TGridDrawState state) {
    TCanvas* canvas = Canvas();
    if (FDropDown && FDropDown->OnDropDownDrawItem) {
        FDropDown->OnDropDownDrawItem(FDropDown, col, row, canvas, rect);
        return;
    }
    const Integer position = ColCount() == 1 ? 0 : col == 0 ? 1 : col == ColCount() - 1 ? 2 : 3;
    const bool header = row < FixedRows();
    String text = Cells(col, row);
    Integer image = -1;
    TColor background = Color();
    TAlignment alignment = taLeftJustify;
    bool wrap = false, ellipsis = false;
    if (col < FColumns->Count() && col >= FixedCols()) {
        const TDropDownColumn& c = *FColumns->Items(col);
        background = c.Color, alignment = c.Alignment, wrap = c.Wordwrap, ellipsis = c.Ellipsis;
        canvas->Font()->Assign(c.Font());
        if (const TDropDownItem* item = header ? nullptr : ItemOfRow(row)) {
            if (c.ColumnType == ctImage) image = item->ImageIndex;
            if (col < item->Text()->Count()) text = item->Text()->Strings(col);
        }
    } else {
        canvas->Font()->Assign(FHeaderFont.get());
    }
    if (FDropDown && FDropDown->OnDropDownGetItemText) FDropDown->OnDropDownGetItemText(FDropDown, col, row, text);
    const bool selected = !header && (state & Bit(gdSelected));
    canvas->Pen()->SetStyle(psSolid);
    canvas->Brush()->SetStyle(bsSolid);
    if (header) {
        text = col < FColumns->Count() ? FColumns->Items(col)->Header : String();
        image = -1;
        if (HeaderColor == clNone || HeaderColorTo == clNone) {
            canvas->Brush()->SetColor(HeaderColor);
            canvas->FillRect(rect);
        } else if (FDropDown) {
            FDropDown->DrawGradientBackground(canvas, HeaderColor, HeaderColorTo, 80, rect, gdVertical);
        } else {
            DrawGradient(canvas, HeaderColor, HeaderColorTo, 80, rect, false);
        }
    } else if (selected) {
        if (FDropDown) {
            FDropDown->DrawSelectionBackground(canvas, rect, background, position);
        } else {
            canvas->Brush()->SetColor(clActiveCaption);
            canvas->FillRect(rect);
        }
    } else {
        canvas->Pen()->SetColor(background);
        canvas->Brush()->SetColor(background);
        canvas->Rectangle(rect);
    }
    // Lines: the data cells' of GridLineWidth, the header's one pixel wide.
    const Integer lineWidth = header ? 1 : FLineWidth;
    const Integer c = header ? 1 : (FLineWidth + 1) / 2;
    const bool horizontal = HasOption(header ? goFixedHorzLine : goHorzLine);
    const bool vertical = HasOption(header ? goFixedVertLine : goVertLine);
    if (lineWidth > 0) {
        canvas->Pen()->SetWidth(lineWidth);
        canvas->Pen()->SetColor(header ? FixedLineColor : LineColor);
        if (horizontal) {
            canvas->MoveTo(rect.left - c + 1, rect.bottom - c);
            canvas->LineTo(rect.right - c + 1, rect.bottom - c);
        }
        if (vertical) {
            const Integer x = UseRightToLeftAlignment() ? rect.right - c + 1 : rect.right - c;
            canvas->MoveTo(x, rect.bottom - c);
            canvas->LineTo(x, rect.top - c);
        }
        canvas->Pen()->SetWidth(1);
    }
    RECT r{rect.left + FLineWidth, rect.top + FLineWidth, rect.right - FLineWidth, rect.bottom - FLineWidth};
    TCustomImageList* images = FDropDown ? FDropDown->Images() : FImages;
    if (images && image >= 0) {
        const Integer top = images->Height() < r.bottom - r.top ? r.top + (r.bottom - r.top - images->Height()) / 2 : r.top;
        images->Draw(canvas, r.left + 2, top, image);
        r.left += images->Width() + 4;
    } else {
        r.left += 2;
    }
    if (text.empty()) return;
    if (header) canvas->Font()->Assign(FHeaderFont.get());
    if (selected && FDropDown) canvas->Font()->SetColor(FDropDown->SelectionTextColor);
    UINT flags = DT_NOPREFIX | DT_EXPANDTABS | DT_VCENTER;
    flags |= alignment == taRightJustify ? DT_RIGHT : alignment == taCenter ? DT_CENTER : DT_LEFT;
    flags |= wrap ? DT_WORDBREAK | DT_EDITCONTROL : DT_SINGLELINE;
    if (ellipsis) flags |= DT_END_ELLIPSIS;
    const std::wstring wide = ToWin(text);
    SetBkMode(canvas->Handle(), TRANSPARENT);
    DrawTextW(canvas->Handle(), wide.c_str(), int(wide.size()), &r, flags);
}
