// FloatingFooter.cpp - the floating footer's settings and its panel's painting, hints and clicks.
#include "grid/data/FloatingFooter.h"

#include "celltext/LsgHTMLE.h"
#include "grid/data/FooterTemplate.h"
#include "grid/model/LxGrid.h"
#include "grid/paint/GridDecor.h"
#include "platform/ui/Application.h"

HX_CLASS_IMPL_DESCRIBED(TFloatingFooter)
HX_CLASS_IMPL(TFooterPanel)

// --- settings

void TFloatingFooter::Describe(TClassInfoBuilder& b) {
    using F = TFloatingFooter;
    b.Property("BorderColor", &F::BorderColor, &F::SetBorderColor).Default(clNone);
    b.Property("CalculateHiddenRows", &F::CalculateHiddenRows, &F::CalculateHiddenRows).Default(true);
    b.Property("Color", &F::Color, &F::SetColor).Default(clBtnFace);
    b.Property("Column", &F::Column, &F::SetColumn).Default(0);
    b.Property("CustomTemplate", &F::CustomTemplate, &F::SetCustomTemplate);
    b.Property("FooterStyle", &F::FooterStyle, &F::SetFooterStyle).Default(fsFixedLastRow);
    b.Property("ShowHint", &F::ShowHint, &F::SetShowHint).Default(false);
    b.Property("Visible", &F::Visible, &F::SetVisible).Default(false);
    b.Property("OnCalcFooter", &F::OnCalcFooter, &F::OnCalcFooter);
}

void TFloatingFooter::Assign(TPersistent* source) {
    auto* from = dynamic_cast<TFloatingFooter*>(source);
    if (!from) return inherited::Assign(source);
    CalculateHiddenRows = from->CalculateHiddenRows;
    FColor = from->FColor;
    FColumn = from->FColumn;
    FCustomTemplate = from->FCustomTemplate;
    FFooterStyle = from->FFooterStyle;
    SetVisible(from->FVisible);
    FShowHint = from->FShowHint;
}

void TFloatingFooter::SetVisible(bool value) {
    FVisible = value;
    const bool lastRow = value && FFooterStyle == fsFixedLastRow;
    if (TFooterPanel* panel = FGrid->FooterPanel()) {
        panel->SetHeight(value ? Height - 1 : 0);
        panel->SetVisible(value);
    }
    FGrid->SetFixedFooters(lastRow ? 1 : 0);
    FGrid->SetHideLastRow(lastRow);
    FGrid->Invalidate();
}

void TFloatingFooter::SetFooterStyle(TFooterStyle value) {
    FFooterStyle = value;
    FGrid->SetHideLastRow(FVisible && value == fsFixedLastRow);
    FGrid->Invalidate();
    Invalidate();
}

void TFloatingFooter::SetColor(TColor value) {
    FColor = value;
    Invalidate();
}

void TFloatingFooter::SetBorderColor(TColor value) {
    if (value == FBorderColor) return;
    FBorderColor = value;
    Invalidate();
}

void TFloatingFooter::SetColumn(Integer value) {
    FColumn = value;
    Invalidate();
}

void TFloatingFooter::SetCustomTemplate(const String& value) {
    FCustomTemplate = value;
    Invalidate();
}

void TFloatingFooter::SetShowHint(bool value) {
    FShowHint = value;
    if (TFooterPanel* panel = FGrid->FooterPanel()) panel->SetShowHint(value);
}

void TFloatingFooter::Invalidate() {
    if (TFooterPanel* panel = FGrid->FooterPanel()) panel->Invalidate();
}

// --- the panel

const TMessageMap& TFooterPanel::StaticMessageMap() {
    static const TMessageMap map{&TCustomPanel::StaticMessageMap(),
                                 {HX_ON(CM_HINTSHOW, TFooterPanel, CMHintShow), HX_ON(CM_MOUSELEAVE, TFooterPanel, CMMouseLeave)}};
    return map;
}

TFooterPanel::TFooterPanel(TLxStringGrid* grid) : TCustomPanel(grid), FGrid(grid) {
    SetBevelOuter(bvNone);
    SetHeight(0);
    SetVisible(false);
}

void TFooterPanel::CreateWnd() {
    TCustomPanel::CreateWnd();
    TFloatingFooter* footer = FGrid->FloatingFooter();
    SetHeight(footer->Visible() ? footer->Height : 0);
    if (FGrid->OnCreatedFloatingFooter) FGrid->OnCreatedFloatingFooter(FGrid);
}

std::vector<std::pair<Integer, Integer>> TFooterPanel::ShownColumns() {
    std::vector<std::pair<Integer, Integer>> shown;
    Integer x = 0;
    for (Integer col = 0; col < FGrid->TBaseGrid::FixedCols(); ++col) {
        shown.emplace_back(col, x);
        x += FGrid->ColWidths(col);
    }
    for (Integer col = FGrid->LeftCol(); col < FGrid->ColCount(); ++col) {
        shown.emplace_back(col, x);
        x += FGrid->ColWidths(col);
    }
    shown.emplace_back(-1, x);  // the end of the last column
    return shown;
}

Integer TFooterPanel::ColumnAt(Integer x) {
    const auto shown = ShownColumns();
    for (size_t i = 0; i + 1 < shown.size(); ++i)
        if (x >= shown[i].second && x < shown[i + 1].second) return shown[i].first;
    return -1;
}

void TFooterPanel::Paint() {
    TCanvas* canvas = Canvas();
    TFloatingFooter* footer = FGrid->FloatingFooter();
    const RECT client = ClientRect();
    const Integer width = ShownColumns().back().second;
    RECT area = client;
    if (FGrid->UseRightToLeftAlignment())
        area.left = std::max<Integer>(client.right - width, 0);
    else
        area.right = std::min<Integer>(client.left + width, client.right);
    canvas->Brush()->SetColor(FGrid->Color());
    canvas->FillRect(client);
    canvas->Brush()->SetColor(footer->Color());
    canvas->FillRect(area);
    if (footer->FooterStyle() == fsFixedLastRow)
        PaintLastRow(area);
    else
        PaintPreview(area);
    if (footer->BorderColor() != clNone) {
        canvas->Pen()->SetColor(footer->BorderColor());
        canvas->MoveTo(area.left, 0);
        canvas->LineTo(area.right, 0);
    }
}

// The grid's last row, column under column, with the grid's lines.
void TFooterPanel::PaintLastRow(const RECT& area) {
    TCanvas* canvas = Canvas();
    const TGridLook look = FGrid->Look();
    const bool raised = (look == glSoft || look == glLarch || look == glXP || look == glVista) && !FGrid->Flat();
    const bool vertLines = FGrid->HasOption(goFixedVertLine), horzLines = FGrid->HasOption(goFixedHorzLine);
    const Integer row = FGrid->RowCount() - 1;
    const auto shown = ShownColumns();
    for (size_t i = 0; i + 1 < shown.size(); ++i) {
        const Integer col = shown[i].first;
        const bool fixed = col < FGrid->TBaseGrid::FixedCols();
        RECT r{area.left + shown[i].second, area.top, area.left + shown[i + 1].second, area.bottom};
        if (vertLines && raised) {
            canvas->Pen()->SetColor(clWhite);
            canvas->MoveTo(r.left, r.top);
            canvas->LineTo(r.left, r.bottom);
        }
        if (horzLines) {
            canvas->Pen()->SetColor(FGrid->GridLineColor());
            canvas->MoveTo(r.left, r.top);
            canvas->LineTo(r.right, r.top);
        }
        if (!fixed && look != glVista) canvas->Pen()->SetColor(0x808080);
        if (vertLines) {
            canvas->MoveTo(r.right - 1, r.top);
            canvas->LineTo(r.right - 1, r.bottom);
        }
        if (horzLines) ++r.top;
        if (raised) ++r.left;
        const Integer real = FGrid->RealColIndex(col);
        if (FGrid->IsMergedCell(real, row)) {
            const RECT merged = FGrid->MergedCellRect(col, row);
            r.right = r.left + (merged.right - merged.left);
        }
        if (!fixed) {
            TBrush brush;
            brush.SetColor(clNone);
            if (FGrid->OnGetCellColor) FGrid->OnGetCellColor(FGrid, row, real, 0, &brush, canvas->Font());
            if (brush.Color() != clNone) {
                canvas->Brush()->SetColor(brush.Color());
                canvas->FillRect(r);
            }
            if (FGrid->GetCellColor(real, row) != clNone) {
                canvas->Brush()->SetColor(FGrid->GetCellColor(real, row));
                canvas->FillRect(r);
            }
        }
        if (!FGrid->IsBaseCell(real, row)) continue;
        if (!fixed && FGrid->OnFooterPaint)
            FGrid->OnFooterPaint(this, col, canvas, r);
        else
            FGrid->DrawCellContent(canvas, col, row, r, Bit(gdFixed));
    }
}

void TFooterPanel::FrameArea(const RECT& area) {
    TCanvas* canvas = Canvas();
    canvas->Pen()->SetColor(0x808080);
    canvas->MoveTo(area.left, area.bottom - 1);
    canvas->LineTo(area.right - 1, area.bottom - 1);
    canvas->LineTo(area.right - 1, area.top - 1);
    canvas->Pen()->SetColor(clWhite);
    canvas->MoveTo(area.left, area.bottom - 1);
    canvas->LineTo(area.left, area.top);
    canvas->LineTo(area.right - 1, area.top);
}

// A cell of the current row, or the custom template filled from it.
void TFooterPanel::PaintPreview(const RECT& area) {
    TCanvas* canvas = Canvas();
    TFloatingFooter* footer = FGrid->FloatingFooter();
    FrameArea(area);
    const Integer row = FGrid->Row();
    if (footer->FooterStyle() == fsColumnPreview) {
        const TColor selectionText = FGrid->SelectionTextColor();
        FGrid->SetSelectionTextColor(clBlack);
        if (FGrid->OnFooterPaint)
            FGrid->OnFooterPaint(this, footer->Column(), canvas, area);
        else
            FGrid->DrawCellContent(canvas, FGrid->DisplColIndex(footer->Column()), row, area, 0);
        FGrid->SetSelectionTextColor(selectionText);
        return;
    }
    canvas->Font()->Assign(FGrid->Font());
    SetBkMode(canvas->Handle(), TRANSPARENT);
    if (FGrid->InState(csDesigning)) {
        canvas->TextOut(area.left + 2, area.top + 2, footer->CustomTemplate());
        return;
    }
    const String text =
        ExpandFooterTemplate(footer->CustomTemplate(), [&](Integer col) { return FGrid->GetCells(col, row); });
    RECT box = area;
    box.top += 2;
    String anchor, stripped, focusAnchor, title, id, value, type;
    Integer w = 0, h = 0, anchors = 0, hit = 0;
    TRect hover{}, control{};
    PaintHTML(canvas, text, box, FGrid->GridImages(), -1, -1, -1, -1, 1, false, false, false, false, true, false, true,
              false, 1.0, FGrid->URLColor(), clNone, clNone, 0x808080, anchor, stripped, focusAnchor, title, w, h, anchors,
              hit, hover, control, id, value, type, nullptr, FGrid->PictureContainer(), Handle(), Byte(BiDiMode()));
}

void TFooterPanel::CMHintShow(TMessage& message) {
    auto* info = reinterpret_cast<THintInfo*>(message.LParam);
    const Integer col = ColumnAt(info->CursorPos.x);
    FHintColumn = -1;
    if (col >= 0 && FGrid->OnGridHint) {
        FGrid->OnGridHint(FGrid, FGrid->RowCount() - 1, col, info->HintStr);
        if (ShowHint()) FHintColumn = col;
    }
    message.Result = ShowHint() ? 0 : 1;
}

void TFooterPanel::MouseMove(TShiftState shift, Integer x, Integer y) {
    TCustomPanel::MouseMove(shift, x, y);
    const Integer col = ColumnAt(x);
    if (!ShowHint() || col == FHintColumn) return;
    Application->CancelHint();
    FHintColumn = col;
}

void TFooterPanel::CMMouseLeave(TMessage& message) {
    FHintColumn = -1;
    if (TMessageHandler handler = TCustomPanel::StaticMessageMap().Find(message.Msg))
        handler(this, message);
    else
        DefaultHandler(&message);
}

void TFooterPanel::MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) {
    TCustomPanel::MouseUp(button, shift, x, y);
    if (FGrid->OnClick) FGrid->OnClick(FGrid);
    if (FGrid->OnClickCell) FGrid->OnClickCell(FGrid, FGrid->RowCount() - 1, ColumnAt(x));
}
