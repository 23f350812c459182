// SortSettings.cpp - TSortSettings.
#include "grid/data/SortSettings.h"

#include "grid/model/LxGrid.h"

HX_CLASS_IMPL_DESCRIBED(TSortSettings)

TSortSettings::TSortSettings(TLxStringGrid* grid)
    : FGrid(grid),
      FUpGlyph(new TBitmap),
      FDownGlyph(new TBitmap),
      FIndexUpGlyph(new TBitmap),
      FIndexDownGlyph(new TBitmap) {}

TSortSettings::~TSortSettings() {
    delete FUpGlyph;
    delete FDownGlyph;
    delete FIndexUpGlyph;
    delete FIndexDownGlyph;
}

void TSortSettings::Describe(TClassInfoBuilder& b) {
    using Self = TSortSettings;
    HX_SORT_SETTINGS_FIELDS(HX_SETTING_DESCRIBE)
    b.Property("IgnoreCase", &Self::IgnoreCase, &Self::IgnoreCase).Default(false);
    b.Property("SortOnVirtualCells", &Self::SortOnVirtualCells, &Self::SortOnVirtualCells).Default(true);
    b.Property("Show", &Self::Show, &Self::SetShow).Default(false);
    b.Property("Row", &Self::Row, &Self::SetRow).Default(0);
    b.Property("UpGlyph", &Self::UpGlyph, &Self::SetUpGlyph);
    b.Property("DownGlyph", &Self::DownGlyph, &Self::SetDownGlyph);
    b.Property("IndexUpGlyph", &Self::IndexUpGlyph, &Self::SetIndexUpGlyph);
    b.Property("IndexDownGlyph", &Self::IndexDownGlyph, &Self::SetIndexDownGlyph);
    b.Property("HeaderColor", &Self::HeaderColor, &Self::SetHeaderColor).Default(clNone);
    b.Property("HeaderColorTo", &Self::HeaderColorTo, &Self::SetHeaderColorTo).Default(clNone);
    b.Property("HeaderMirrorColor", &Self::HeaderMirrorColor, &Self::SetHeaderMirrorColor).Default(clNone);
    b.Property("HeaderMirrorColorTo", &Self::HeaderMirrorColorTo, &Self::SetHeaderMirrorColorTo).Default(clNone);
}

void TSortSettings::Assign(TPersistent* source) {
    auto* from = dynamic_cast<TSortSettings*>(source);
    if (!from) return inherited::Assign(source);
    HX_SORT_SETTINGS_FIELDS(HX_SETTING_COPY)
    FShow = from->FShow;
    FRow = from->FRow;
    FHeaderColor = from->FHeaderColor;
    FHeaderColorTo = from->FHeaderColorTo;
    FHeaderMirrorColor = from->FHeaderMirrorColor;
    FHeaderMirrorColorTo = from->FHeaderMirrorColorTo;
    FUpGlyph->Assign(from->FUpGlyph);
    FDownGlyph->Assign(from->FDownGlyph);
    FIndexUpGlyph->Assign(from->FIndexUpGlyph);
    FIndexDownGlyph->Assign(from->FIndexDownGlyph);
}

void TSortSettings::SetShow(bool value) {
    FShow = value;
    if (FGrid) FGrid->Invalidate();
}

void TSortSettings::SetRow(Integer value) {
    if (FGrid && FGrid->FixedRows() > 0 && value >= FGrid->FixedRows()) throw Exception("Sort row should be smaller than number of fixed rows");
    FRow = value;
}

void TSortSettings::SetHeader(TColor& field, TColor value) {
    field = value;
    if (FGrid && FGrid->FixedRows() > 0) FGrid->RepaintRow(FGrid->FixedRows() - 1);
}

void TSortSettings::ClearHeaderColors() {
    FHeaderColor = FHeaderColorTo = FHeaderMirrorColor = FHeaderMirrorColorTo = clNone;
}
