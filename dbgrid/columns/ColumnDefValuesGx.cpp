// ColumnDefValuesGx.cpp - the grid-wide column defaults.
#include "dbgrid/columns/ColumnDefValuesGx.h"

#include "dbgrid/grid/DBGridGx.h"

HX_CLASS_IMPL_DESCRIBED(TColumnTitleDefValuesGx)
HX_CLASS_IMPL_DESCRIBED(TColumnFooterDefValuesGx)
HX_CLASS_IMPL(TColumnDefValuesGx)
HX_CLASS_IMPL_DESCRIBED(TDBGridGxColumnDefValuesGx)

// ---- title defaults

void TColumnTitleDefValuesGx::Describe(TClassInfoBuilder& b) {
    b.Property("Alignment", &TColumnTitleDefValuesGx::Alignment, &TColumnTitleDefValuesGx::SetAlignment)
        .Stored(&TColumnTitleDefValuesGx::IsAlignmentStored);
    b.Property("Color", &TColumnTitleDefValuesGx::Color, &TColumnTitleDefValuesGx::SetColor)
        .Stored(&TColumnTitleDefValuesGx::IsColorStored);
    b.Property("EndEllipsis", &TColumnTitleDefValuesGx::EndEllipsis, &TColumnTitleDefValuesGx::SetEndEllipsis);
    b.Property("Orientation", &TColumnTitleDefValuesGx::Orientation, &TColumnTitleDefValuesGx::SetOrientation);
    b.Property("TitleButton", &TColumnTitleDefValuesGx::TitleButton, &TColumnTitleDefValuesGx::SetTitleButton);
    b.Property("ToolTips", &TColumnTitleDefValuesGx::ToolTips, &TColumnTitleDefValuesGx::SetToolTips);
}

TPersistent* TColumnTitleDefValuesGx::GetOwner() const { return FOwner; }

TCustomDBGridGx* TColumnTitleDefValuesGx::Grid() const { return FOwner ? FOwner->Grid() : nullptr; }

TAlignment TColumnTitleDefValuesGx::DefaultAlignment() const {
    return Grid() && Grid()->UseMultiTitle() ? taCenter : taLeftJustify;
}

TColor TColumnTitleDefValuesGx::DefaultColor() const { return Grid() ? Grid()->FixedColor() : clBtnFace; }

TAlignment TColumnTitleDefValuesGx::Alignment() const { return FAlignmentAssigned ? FAlignment : DefaultAlignment(); }

TColor TColumnTitleDefValuesGx::Color() const { return FColorAssigned ? FColor : DefaultColor(); }

void TColumnTitleDefValuesGx::SetAlignment(TAlignment value) {
    if (FAlignmentAssigned && FAlignment == value) return;
    FAlignment = value;
    FAlignmentAssigned = true;
    if (Grid()) Grid()->LayoutChanged();
}

void TColumnTitleDefValuesGx::SetColor(TColor value) {
    if (FColorAssigned && FColor == value) return;
    FColor = value;
    FColorAssigned = true;
    if (Grid()) Grid()->Invalidate();
}

void TColumnTitleDefValuesGx::SetEndEllipsis(bool value) {
    if (value == FEndEllipsis) return;
    FEndEllipsis = value;
    if (Grid()) Grid()->Invalidate();
}

void TColumnTitleDefValuesGx::SetOrientation(TTextOrientationGx value) {
    if (value == FOrientation) return;
    FOrientation = value;
    if (Grid()) Grid()->LayoutChanged();
}

void TColumnTitleDefValuesGx::Assign(TPersistent* source) {
    if (!source || !source->Is<TColumnTitleDefValuesGx>()) return TPersistent::Assign(source);
    auto* other = static_cast<TColumnTitleDefValuesGx*>(source);
    if (FAlignmentAssigned) SetAlignment(other->Alignment());
    if (FColorAssigned) SetColor(other->Color());
    SetEndEllipsis(other->FEndEllipsis);
    SetTitleButton(other->FTitleButton);
    SetToolTips(other->FToolTips);
    SetOrientation(other->FOrientation);
}

// ---- footer defaults

void TColumnFooterDefValuesGx::Describe(TClassInfoBuilder& b) {
    b.Property("ToolTips", &TColumnFooterDefValuesGx::ToolTips, &TColumnFooterDefValuesGx::SetToolTips).Default(false);
}

TPersistent* TColumnFooterDefValuesGx::GetOwner() const { return FOwner; }

void TColumnFooterDefValuesGx::Assign(TPersistent* source) {
    if (!source || !source->Is<TColumnFooterDefValuesGx>()) return TPersistent::Assign(source);
    SetToolTips(static_cast<TColumnFooterDefValuesGx*>(source)->FToolTips);
}

// ---- column defaults

TColumnDefValuesGx::TColumnDefValuesGx(TCustomDBGridGx* grid)
    : FGrid(grid),
      FTitle(std::make_unique<TColumnTitleDefValuesGx>(this)),
      FFooter(std::make_unique<TColumnFooterDefValuesGx>(this)) {}

TColumnDefValuesGx::~TColumnDefValuesGx() = default;

TPersistent* TColumnDefValuesGx::GetOwner() const { return FGrid; }

void TColumnDefValuesGx::Repaint() {
    if (FGrid) FGrid->Invalidate();
}

void TColumnDefValuesGx::SetAlwaysShowEditButton(bool value) {
    if (value == FAlwaysShowEditButton) return;
    FAlwaysShowEditButton = value;
    Repaint();
}

void TColumnDefValuesGx::SetEndEllipsis(bool value) {
    if (value == FEndEllipsis) return;
    FEndEllipsis = value;
    Repaint();
}

void TColumnDefValuesGx::SetLayout(TTextLayout value) {
    if (value == FLayout) return;
    FLayout = value;
    Repaint();
}

void TColumnDefValuesGx::SetHighlightRequired(bool value) {
    if (value == FHighlightRequired) return;
    FHighlightRequired = value;
    Repaint();
}

void TColumnDefValuesGx::Assign(TPersistent* source) {
    if (!source || !source->Is<TColumnDefValuesGx>()) return TPersistent::Assign(source);
    auto* other = static_cast<TColumnDefValuesGx*>(source);
    FTitle->Assign(other->FTitle.get());
    SetAlwaysShowEditButton(other->FAlwaysShowEditButton);
    SetEndEllipsis(other->FEndEllipsis);
    SetAutoDropDown(other->FAutoDropDown);
    SetDblClickNextVal(other->FDblClickNextVal);
    SetToolTips(other->FToolTips);
    SetDropDownSizing(other->FDropDownSizing);
    SetDropDownShowTitles(other->FDropDownShowTitles);
}

void TDBGridGxColumnDefValuesGx::Describe(TClassInfoBuilder& b) {
    b.Property("AlwaysShowEditButton", &TColumnDefValuesGx::AlwaysShowEditButton,
               &TColumnDefValuesGx::SetAlwaysShowEditButton).Default(false);
    b.Property("AutoDropDown", &TColumnDefValuesGx::AutoDropDown, &TColumnDefValuesGx::SetAutoDropDown).Default(false);
    b.Property("DblClickNextVal", &TColumnDefValuesGx::DblClickNextVal, &TColumnDefValuesGx::SetDblClickNextVal)
        .Default(false);
    b.Property("DropDownShowTitles", &TColumnDefValuesGx::DropDownShowTitles,
               &TColumnDefValuesGx::SetDropDownShowTitles).Default(false);
    b.Property("DropDownSizing", &TColumnDefValuesGx::DropDownSizing, &TColumnDefValuesGx::SetDropDownSizing)
        .Default(false);
    b.Property("EndEllipsis", &TColumnDefValuesGx::EndEllipsis, &TColumnDefValuesGx::SetEndEllipsis).Default(false);
    b.Property("Footer", &TColumnDefValuesGx::Footer, &TColumnDefValuesGx::SetFooter);
    b.Property("HighlightRequired", &TColumnDefValuesGx::HighlightRequired, &TColumnDefValuesGx::SetHighlightRequired)
        .Default(false);
    b.Property("Layout", &TColumnDefValuesGx::Layout, &TColumnDefValuesGx::SetLayout).Default(tlTop);
    b.Property("Title", &TColumnDefValuesGx::Title, &TColumnDefValuesGx::SetTitle);
    b.Property("ToolTips", &TColumnDefValuesGx::ToolTips, &TColumnDefValuesGx::SetToolTips).Default(false);
}
