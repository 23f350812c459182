// ColumnFooterGx.cpp - footers: fallbacks, the aggregate each sum, average or count footer keeps in the
// grid's sum list, and the sum list itself.
#include "dbgrid/columns/ColumnGx.h"

#include "dbgrid/grid/DBGridGx.h"
#include "dbgrid/tools/FinallyGx.h"

HX_CLASS_IMPL_DESCRIBED(TColumnFooterGx)
HX_CLASS_IMPL(TColumnFootersGx)
HX_CLASS_IMPL_DESCRIBED(TDBGridGxSumList)

namespace {

// The column of a footer made as an item of a column's Footers.
TColumnGx* ColumnOfCollection(TCollection* collection) {
    auto* footers = dynamic_cast<TColumnFootersGx*>(collection);
    return footers ? footers->Column() : nullptr;
}

}  // namespace

TColumnFooterGx::TColumnFooterGx(TCollection* collection)
    : TCollectionItem(collection), FColumn(ColumnOfCollection(collection)), FFont(std::make_unique<TFont>()) {
    if (TFont* fallback = DefaultFont()) FFont->Assign(fallback);
    FFont->OnChange = TNotifyEvent::Of<&TColumnFooterGx::FontChanged>(this);
    if (FColumn && FColumn->OwnerGrid()) FColumn->OwnerGrid()->InvalidateFooter();
}

TColumnFooterGx::TColumnFooterGx(TColumnGx* column, std::nullptr_t)
    : TCollectionItem(nullptr), FColumn(column), FFont(std::make_unique<TFont>()) {
    FFont->OnChange = TNotifyEvent::Of<&TColumnFooterGx::FontChanged>(this);
}

TColumnFooterGx::~TColumnFooterGx() {
    FFont->OnChange = {};
    TCustomDBGridGx* grid = FColumn ? FColumn->OwnerGrid() : nullptr;
    if (grid) grid->InvalidateFooter();
    FreeAndNil(FSum);
}

void TColumnFooterGx::Describe(TClassInfoBuilder& b) {
    using F = TColumnFooterGx;
    b.Property("Alignment", &F::Alignment, &F::SetAlignment).Stored(&F::IsAlignmentStored);
    b.Property("Color", &F::Color, &F::SetColor).Stored(&F::IsColorStored);
    b.Property("DisplayFormat", &F::DisplayFormat, &F::SetDisplayFormat);
    b.Property("EndEllipsis", &F::EndEllipsis, &F::SetEndEllipsis).Default(false);
    b.Property("FieldName", &F::FieldName, &F::SetFieldName);
    b.Property("Font", &F::Font, &F::SetFont).Stored(&F::IsFontStored);
    b.Property("ToolTips", &F::ToolTips, &F::SetToolTips).Stored(&F::IsToolTipsStored);
    b.Property("Value", &F::Value, &F::SetValue);
    b.Property("ValueType", &F::ValueType, &F::SetValueType).Default(fvtNon);
    b.Property("WordWrap", &F::WordWrap, &F::SetWordWrap).Default(false);
}

void TColumnFooterGx::Report(bool allColumns) {
    if (FColumn) FColumn->NotifyChanged(allColumns);
}

TFont* TColumnFooterGx::DefaultFont() const {
    if (!FColumn) return nullptr;
    TCustomDBGridGx* grid = FColumn->OwnerGrid();
    return grid ? grid->FooterFont() : FColumn->Font();
}

TFont* TColumnFooterGx::Font() const {
    TFont* fallback = DefaultFont();
    if (!Assigned(fvFont) && fallback) {
        auto* self = const_cast<TColumnFooterGx*>(this);
        self->FCopyingFont = true;
        self->FFont->Assign(fallback);
        self->FCopyingFont = false;
    }
    return FFont.get();
}

void TColumnFooterGx::FontChanged(TObject*) {
    if (FCopyingFont) return;
    FAssigned |= 1u << fvFont;
    Report(true);
}

TAlignment TColumnFooterGx::Alignment() const {
    if (Assigned(fvAlignment)) return FAlignment;
    TField* field = FColumn ? FColumn->BoundField() : nullptr;
    return field ? field->Alignment() : taLeftJustify;
}

void TColumnFooterGx::SetAlignment(TAlignment value) {
    if (Assigned(fvAlignment) && FAlignment == value) return;
    FAlignment = value;
    FAssigned |= 1u << fvAlignment;
    Report(false);
}

bool TColumnFooterGx::IsAlignmentStored() const {
    TField* field = FColumn ? FColumn->BoundField() : nullptr;
    return Assigned(fvAlignment) && FAlignment != (field ? field->Alignment() : taLeftJustify);
}

TColor TColumnFooterGx::Color() const {
    if (Assigned(fvColor)) return FColor;
    TCustomDBGridGx* grid = FColumn ? FColumn->OwnerGrid() : nullptr;
    return grid ? grid->FooterColor() : clWindow;
}

void TColumnFooterGx::SetColor(TColor value) {
    if (Assigned(fvColor) && FColor == value) return;
    FColor = value;
    FAssigned |= 1u << fvColor;
    Report(false);
}

bool TColumnFooterGx::IsColorStored() const {
    TCustomDBGridGx* grid = FColumn ? FColumn->OwnerGrid() : nullptr;
    return Assigned(fvColor) && FColor != (grid ? grid->FooterColor() : clWindow);
}

bool TColumnFooterGx::ToolTips() const {
    if (Assigned(fvToolTips)) return FToolTips;
    TCustomDBGridGx* grid = FColumn ? FColumn->OwnerGrid() : nullptr;
    return grid && grid->ColumnDefValues()->Footer()->ToolTips();
}

void TColumnFooterGx::SetToolTips(bool value) {
    if (Assigned(fvToolTips) && FToolTips == value) return;
    FToolTips = value;
    FAssigned |= 1u << fvToolTips;
}

void TColumnFooterGx::SetDisplayFormat(const String& value) {
    if (value == FDisplayFormat) return;
    FDisplayFormat = value;
    Report(false);
}

void TColumnFooterGx::SetEndEllipsis(bool value) {
    FEndEllipsis = value;
    Report(false);
}

void TColumnFooterGx::SetValue(const String& value) {
    FValue = value;
    Report(false);
}

void TColumnFooterGx::SetWordWrap(bool value) {
    FWordWrap = value;
    Report(false);
}

void TColumnFooterGx::SetFieldName(const String& value) {
    FFieldName = value;
    SyncSum();
    Report(false);
}

void TColumnFooterGx::SetValueType(TFooterValueType value) {
    if (value == FValueType) return;
    FValueType = value;
    SyncSum();
    Report(false);
}

String TColumnFooterGx::EffectiveFieldName() const {
    return FFieldName.empty() && FColumn ? FColumn->FieldName() : FFieldName;
}

// The footer's aggregate follows its value type and field; only footers of a grid's columns have one.
void TColumnFooterGx::SyncSum() {
    TCustomDBGridGx* grid = FColumn ? FColumn->OwnerGrid() : nullptr;
    if (!grid) return;
    const bool aggregate = FValueType == fvtSum || FValueType == fvtAvg || FValueType == fvtCount;
    if (!aggregate) return FreeAndNil(FSum);
    TDBSumCollection* sums = grid->SumList()->SumCollection();
    // The end of the update reckons the aggregates again, walking the data set, which a value typed into the grid
    // may refuse: that reaches the caller; the guard ends the update only for an exception already leaving.
    sums->BeginUpdate();
    bool ended = false;
    TScopeExit end{[&] {
        if (!ended) sums->EndUpdate();
    }};
    if (!FSum) FSum = sums->Add();
    ConfigureSum(FSum);
    ended = true;
    sums->EndUpdate();
}

void TColumnFooterGx::ConfigureSum(TDBSum* sum) {
    sum->SetGroupOperation(FValueType == fvtCount ? goCount : FValueType == fvtSum ? goSum : goAvg);
    sum->SetFieldName(FValueType == fvtCount ? String() : EffectiveFieldName());
}

void TColumnFooterGx::ResetToDefaults() {
    const bool fontWasAssigned = Assigned(fvFont);
    FAssigned = 0;
    Font();
    Report(fontWasAssigned);
}

void TColumnFooterGx::Assign(TPersistent* source) {
    if (!source || !source->Is<TColumnFooterGx>()) return TCollectionItem::Assign(source);
    auto* other = static_cast<TColumnFooterGx*>(source);
    if (other->Assigned(fvAlignment)) SetAlignment(other->FAlignment);
    if (other->Assigned(fvColor)) SetColor(other->FColor);
    if (other->Assigned(fvFont)) SetFont(other->FFont.get());
    SetEndEllipsis(other->FEndEllipsis);
    SetValueType(other->FValueType);
    SetFieldName(other->FFieldName);
    SetValue(other->FValue);
    SetWordWrap(other->FWordWrap);
    SetDisplayFormat(other->FDisplayFormat);
    SetToolTips(other->ToolTips());
}

TColumnFootersGx::TColumnFootersGx(TColumnGx* column)
    : TOwnedCollection(column, TColumnFooterGx::StaticClass(), &NewCollectionItem<TColumnFooterGx>), FColumn(column) {}

// ---- the sum list

TDBGridGxSumList::TDBGridGxSumList(TCustomDBGridGx* grid) : TDBSumListProducer(grid) {
    SetDesignTimeWork(true);
    SetActive(false);
}

void TDBGridGxSumList::Describe(TClassInfoBuilder& b) {
    b.Property("Active", &TDBSumListProducer::Active, &TDBSumListProducer::SetActive).Default(false);
    b.Property("ExternalRecalc", &TDBSumListProducer::ExternalRecalc, &TDBSumListProducer::SetExternalRecalc)
        .Default(false);
    b.Property("VirtualRecords", &TDBSumListProducer::VirtualRecords, &TDBSumListProducer::SetVirtualRecords)
        .Default(false);
}

void TDBGridGxSumList::HookDataSetEvents() {
    if (Owner() && Owner()->InState(csDesigning)) return SetEventsHooked(true);
    TDBSumListProducer::HookDataSetEvents();
}

void TDBGridGxSumList::RestoreDataSetEvents() {
    if (Owner() && Owner()->InState(csDesigning)) return SetEventsHooked(false);
    TDBSumListProducer::RestoreDataSetEvents();
}
