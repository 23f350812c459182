// Grouping.cpp - the grouping look's published values and copying.
#include "grid/data/Grouping.h"

HX_CLASS_IMPL_DESCRIBED(TGrouping)

void TGrouping::Describe(TClassInfoBuilder& b) {
    using Self = TGrouping;
    HX_GROUPING_FIELDS(HX_SETTING_DESCRIBE)
    b.Property("GroupCountFormat", &Self::GroupCountFormat, &Self::GroupCountFormat);
}

void TGrouping::Assign(TPersistent* source) {
    auto* from = dynamic_cast<TGrouping*>(source);
    if (!from) return inherited::Assign(source);
    GroupCountFormat = from->GroupCountFormat;
    HeaderColor = from->HeaderColor;
    HeaderColorTo = from->HeaderColorTo;
    HeaderTextColor = from->HeaderTextColor;
    HeaderUnderline = from->HeaderUnderline;
    MergeHeader = from->MergeHeader;
    MergeSummary = from->MergeSummary;
    ShowGroupCount = from->ShowGroupCount;
    SummaryColor = from->SummaryColor;
    SummaryColorTo = from->SummaryColorTo;
    SummaryTextColor = from->SummaryTextColor;
    SummaryLine = from->SummaryLine;
}
