// ColumnTitleGx.cpp - the column title: fallbacks, sort markers kept consistent across the columns.
#include "dbgrid/columns/ColumnGx.h"

#include "dbgrid/columns/GridStyleGx.h"
#include "dbgrid/grid/DBGridGx.h"
#include "platform/rtl/NumberParse.h"

HX_CLASS_IMPL_DESCRIBED(TColumnTitleGx)

TColumnTitleGx::TColumnTitleGx(TColumnGx* column) : FColumn(column), FFont(std::make_unique<TFont>()) {
    RefreshDefaultFont();
    FFont->OnChange = TNotifyEvent::Of<&TColumnTitleGx::FontChanged>(this);
}

TColumnTitleGx::~TColumnTitleGx() { FFont->OnChange = {}; }

void TColumnTitleGx::Describe(TClassInfoBuilder& b) {
    using T = TColumnTitleGx;
    b.Property("Alignment", &T::Alignment, &T::SetAlignment).Stored(&T::IsAlignmentStored);
    b.Property("Caption", &T::Caption, &T::SetCaption).Stored(&T::IsCaptionStored);
    b.Property("Color", &T::Color, &T::SetColor).Stored(&T::IsColorStored);
    b.Property("EndEllipsis", &T::EndEllipsis, &T::SetEndEllipsis).Stored(&T::IsEndEllipsisStored);
    b.Property("Font", &T::Font, &T::SetFont).Stored(&T::IsFontStored);
    b.Property("Hint", &T::Hint, &T::SetHint);
    b.Property("ImageIndex", &T::ImageIndex, &T::SetImageIndex).Default(-1);
    b.Property("Orientation", &T::Orientation, &T::SetOrientation).Stored(&T::IsOrientationStored);
    b.Property("SortIndex", &T::SortIndex, &T::SetSortIndex).Default(0);
    b.Property("SortMarker", &T::SortMarker, &T::SetSortMarker).Default(smNoneGx);
    b.Property("TitleButton", &T::TitleButton, &T::SetTitleButton).Stored(&T::IsTitleButtonStored);
    b.Property("ToolTips", &T::ToolTips, &T::SetToolTips).Stored(&T::IsToolTipsStored);
}

TPersistent* TColumnTitleGx::GetOwner() const { return FColumn; }

bool TColumnTitleGx::Assigned(TColumnGxValue value) const { return FColumn->Assigned(value); }

void TColumnTitleGx::SetAssigned(TColumnGxValue value) { FColumn->SetAssigned(value); }

TColumnTitleDefValuesGx* TColumnTitleGx::Defaults() const {
    TColumnDefValuesGx* defaults = FColumn->Defaults();
    return defaults ? defaults->Title() : nullptr;
}

TFont* TColumnTitleGx::DefaultFont() const {
    TCustomDBGridGx* grid = FColumn->OwnerGrid();
    return grid ? grid->TitleFont() : FColumn->Font();
}

void TColumnTitleGx::RefreshDefaultFont() const {
    if (Assigned(cvTitleFont)) return;
    TFont* fallback = DefaultFont();
    if (!fallback || fallback == FFont.get()) return;
    auto* self = const_cast<TColumnTitleGx*>(this);
    self->FCopyingFont = true;
    self->FFont->Assign(fallback);
    self->FCopyingFont = false;
}

TFont* TColumnTitleGx::Font() const {
    RefreshDefaultFont();
    return FFont.get();
}

void TColumnTitleGx::FontChanged(TObject*) {
    if (FCopyingFont) return;
    SetAssigned(cvTitleFont);
    FColumn->NotifyChanged(true);
}

TAlignment TColumnTitleGx::Alignment() const {
    if (Assigned(cvTitleAlignment)) return FAlignment;
    return Defaults() ? Defaults()->Alignment() : taLeftJustify;
}

void TColumnTitleGx::SetAlignment(TAlignment value) {
    if (Assigned(cvTitleAlignment) && FAlignment == value) return;
    FAlignment = value;
    SetAssigned(cvTitleAlignment);
    FColumn->NotifyChanged(false);
}

String TColumnTitleGx::Caption() const {
    if (Assigned(cvTitleCaption)) return FCaption;
    TField* field = FColumn->BoundField();
    return field ? field->DisplayName() : FColumn->FieldName();
}

void TColumnTitleGx::SetCaption(const String& value) {
    if (FColumn->IsGenerated()) {
        if (!FColumn->LinkActive() || !FColumn->BoundField()) return;
        FColumn->BoundField()->SetDisplayLabel(value);
        return;
    }
    if (Assigned(cvTitleCaption) && FCaption == value) return;
    FCaption = value;
    SetAssigned(cvTitleCaption);
    FColumn->NotifyChanged(false);
}

TColor TColumnTitleGx::Color() const {
    if (Assigned(cvTitleColor)) return FColor;
    return Defaults() ? Defaults()->Color() : clBtnFace;
}

void TColumnTitleGx::SetColor(TColor value) {
    if (Assigned(cvTitleColor) && FColor == value) return;
    FColor = value;
    SetAssigned(cvTitleColor);
    FColumn->NotifyChanged(false);
}

bool TColumnTitleGx::EndEllipsis() const {
    if (Assigned(cvTitleEndEllipsis)) return FEndEllipsis;
    return Defaults() && Defaults()->EndEllipsis();
}

void TColumnTitleGx::SetEndEllipsis(bool value) {
    if (Assigned(cvTitleEndEllipsis) && FEndEllipsis == value) return;
    FEndEllipsis = value;
    SetAssigned(cvTitleEndEllipsis);
    FColumn->NotifyChanged(false);
}

TTextOrientationGx TColumnTitleGx::Orientation() const {
    if (Assigned(cvTitleOrientation)) return FOrientation;
    return Defaults() ? Defaults()->Orientation() : tohHorizontal;
}

void TColumnTitleGx::SetOrientation(TTextOrientationGx value) {
    if (Assigned(cvTitleOrientation) && FOrientation == value) return;
    FOrientation = value;
    SetAssigned(cvTitleOrientation);
    FColumn->NotifyChanged(false);
}

bool TColumnTitleGx::TitleButton() const {
    if (Assigned(cvTitleButton)) return FTitleButton;
    return Defaults() && Defaults()->TitleButton();
}

void TColumnTitleGx::SetTitleButton(bool value) {
    if (Assigned(cvTitleButton) && FTitleButton == value) return;
    FTitleButton = value;
    SetAssigned(cvTitleButton);
    FColumn->NotifyChanged(false);
}

bool TColumnTitleGx::ToolTips() const {
    if (Assigned(cvTitleToolTips)) return FToolTips;
    return Defaults() && Defaults()->ToolTips();
}

void TColumnTitleGx::SetToolTips(bool value) {
    if (Assigned(cvTitleToolTips) && FToolTips == value) return;
    FToolTips = value;
    SetAssigned(cvTitleToolTips);
}

void TColumnTitleGx::SetImageIndex(Integer value) {
    FImageIndex = value;
    if (TCustomDBGridGx* grid = FColumn->OwnerGrid()) grid->LayoutChanged();
}

bool TColumnTitleGx::IsAlignmentStored() const {
    return Assigned(cvTitleAlignment) && FAlignment != (Defaults() ? Defaults()->Alignment() : taLeftJustify);
}
bool TColumnTitleGx::IsCaptionStored() const {
    TField* field = FColumn->BoundField();
    return Assigned(cvTitleCaption) && FCaption != (field ? field->DisplayName() : FColumn->FieldName());
}
bool TColumnTitleGx::IsColorStored() const {
    return Assigned(cvTitleColor) && FColor != (Defaults() ? Defaults()->Color() : clBtnFace);
}
bool TColumnTitleGx::IsFontStored() const { return Assigned(cvTitleFont); }
bool TColumnTitleGx::IsEndEllipsisStored() const {
    return Assigned(cvTitleEndEllipsis) && FEndEllipsis != (Defaults() && Defaults()->EndEllipsis());
}
bool TColumnTitleGx::IsOrientationStored() const {
    return Assigned(cvTitleOrientation) && FOrientation != (Defaults() ? Defaults()->Orientation() : tohHorizontal);
}
bool TColumnTitleGx::IsTitleButtonStored() const {
    return Assigned(cvTitleButton) && FTitleButton != (Defaults() && Defaults()->TitleButton());
}
bool TColumnTitleGx::IsToolTipsStored() const {
    return Assigned(cvTitleToolTips) && FToolTips != (Defaults() && Defaults()->ToolTips());
}

// ---- sort markers

void TColumnTitleGx::SetSortMarker(TSortMarkerGx value) {
    if (value == FSortMarker) return;
    FSortMarker = value;
    TCustomDBGridGx* grid = FColumn->OwnerGrid();
    auto* columns = static_cast<TDBGridColumnsGx*>(FColumn->Collection());
    if (!grid || (columns && columns->UpdateCount() > 0)) return;
    TColumnsGxList* marked = grid->SortMarkedColumns();
    if (grid->HasOptionEx(gxxMultiSortMarking)) {
        if (value != smNoneGx && FSortIndex == 0) {
            Integer indexed = 0;
            for (Integer i = 0; i < columns->Count(); ++i)
                indexed += columns->ColumnAt(i)->Title()->FSortIndex != 0 ? 1 : 0;
            FSortIndex = indexed + 1;
            marked->Add(FColumn);
        } else if (value == smNoneGx && FSortIndex != 0) {
            for (Integer i = 0; i < columns->Count(); ++i) {
                TColumnTitleGx* other = columns->ColumnAt(i)->Title();
                if (other->FSortIndex > FSortIndex) --other->FSortIndex;
            }
            marked->Remove(FColumn);
            FSortIndex = 0;
        }
    } else if (value != smNoneGx) {
        for (Integer i = 0; i < columns->Count(); ++i)
            if (columns->ColumnAt(i) != FColumn) columns->ColumnAt(i)->Title()->SetSortMarker(smNoneGx);
        FSortIndex = 1;
        marked->Clear();
        marked->Add(FColumn);
    } else {
        FSortIndex = 0;
        marked->Clear();
    }
    FColumn->NotifyChanged(false);
}

void TColumnTitleGx::SetSortIndex(Integer value) {
    value = std::max(0, value);
    if (value == FSortIndex) return;
    auto* columns = static_cast<TDBGridColumnsGx*>(FColumn->Collection());
    if (!columns || columns->UpdateCount() > 0) {
        FSortIndex = value;
        return;
    }
    if (FSortMarker == smNoneGx) return;
    for (Integer i = 0; i < columns->Count(); ++i) {
        TColumnTitleGx* other = columns->ColumnAt(i)->Title();
        if (other == this || other->FSortIndex != value) continue;
        other->FSortIndex = FSortIndex;
        FSortIndex = value;
        if (TCustomDBGridGx* grid = FColumn->OwnerGrid()) grid->RebuildSortMarkedColumns();
        FColumn->NotifyChanged(false);
        return;
    }
}

void TColumnTitleGx::ToggleSortMarker(bool keepOthers) {
    if (!keepOthers)
        if (auto* columns = static_cast<TDBGridColumnsGx*>(FColumn->Collection()))
            for (Integer i = 0; i < columns->Count(); ++i)
                if (columns->ColumnAt(i) != FColumn) columns->ColumnAt(i)->Title()->SetSortMarker(smNoneGx);
    switch (FSortMarker) {
        case smNoneGx:
            return SetSortMarker(smDownGx);
        case smDownGx:
            return SetSortMarker(smUpGx);
        case smUpGx:
            return SetSortMarker(keepOthers ? smNoneGx : smDownGx);
    }
}

Integer TColumnTitleGx::SortMarkerWidth() const {
    if (FSortIndex == 0) return 0;
    Integer width = 16;
    TCustomDBGridGx* grid = FColumn->OwnerGrid();
    if (grid && grid->SortMarkedColumns()->Count() >= 2) {
        TScreenCanvas canvas;
        canvas.Font()->Assign(SortMarkerFont());
        width += canvas.TextWidth(IntToStr(FSortIndex));
    }
    const Integer columnWidth = FColumn->Width();
    if (columnWidth - 4 >= width) return width;
    if (columnWidth - 4 >= width - 14) return width - 14;
    return 0;
}

void TColumnTitleGx::ResetToDefaults() {
    const bool fontWasAssigned = Assigned(cvTitleFont);
    for (Integer value = cvTitleColor; value <= cvTitleOrientation; ++value)
        FColumn->ClearAssigned(TColumnGxValue(value));
    FCaption.clear();
    RefreshDefaultFont();
    FColumn->NotifyChanged(fontWasAssigned);
}

void TColumnTitleGx::Assign(TPersistent* source) {
    if (!source || !source->Is<TColumnTitleGx>()) return TPersistent::Assign(source);
    auto* other = static_cast<TColumnTitleGx*>(source);
    if (other->Assigned(cvTitleAlignment)) SetAlignment(other->FAlignment);
    if (other->Assigned(cvTitleColor)) SetColor(other->FColor);
    if (other->Assigned(cvTitleCaption)) SetCaption(other->FCaption);
    if (other->Assigned(cvTitleFont)) SetFont(other->FFont.get());
    SetHint(other->FHint);
    SetImageIndex(other->FImageIndex);
    SetOrientation(other->Orientation());
    SetSortIndex(other->FSortIndex);
    SetSortMarker(other->FSortMarker);
    SetTitleButton(other->TitleButton());
    SetEndEllipsis(other->EndEllipsis());
    SetToolTips(other->ToolTips());
}
