// pgdBands.cpp - band classes and their published properties.
#include "report/pgdBands.h"

#include <cmath>

#include "platform/rtl/NumberParse.h"
#include "platform/rtl/SysUtils.h"
#include "report/pgdDataSets.h"
#include "report/pgdReport.h"
#include "report/pgdRes.h"

HX_CLASS_IMPL_DESCRIBED(TpgdBand)
HX_CLASS_IMPL_DESCRIBED(TpgdDataBand)
HX_COMPONENT_IMPL(TpgdMasterData)
HX_COMPONENT_IMPL(TpgdDetailData)
HX_COMPONENT_IMPL(TpgdSubdetailData)
HX_COMPONENT_IMPL(TpgdDataBand4)
HX_COMPONENT_IMPL(TpgdDataBand5)
HX_COMPONENT_IMPL(TpgdDataBand6)
HX_COMPONENT_IMPL(TpgdHeader)
HX_COMPONENT_IMPL(TpgdFooter)
HX_COMPONENT_IMPL(TpgdPageHeader)
HX_COMPONENT_IMPL(TpgdPageFooter)
HX_COMPONENT_IMPL(TpgdColumnHeader)
HX_COMPONENT_IMPL(TpgdColumnFooter)
HX_COMPONENT_IMPL(TpgdGroupHeader)
HX_COMPONENT_IMPL(TpgdGroupFooter)
HX_COMPONENT_IMPL(TpgdReportTitle)
HX_COMPONENT_IMPL(TpgdReportSummary)
HX_COMPONENT_IMPL(TpgdChild)
HX_COMPONENT_IMPL(TpgdOverlay)
HX_COMPONENT_IMPL(TpgdNullBand)

namespace {

// Publishes one property of the band base by name, so each class lists its own in the table's order.
void Publish(TClassInfoBuilder& b, const char* name) {
    const String n = name;
    if (n == "AllowSplit") b.Property("AllowSplit", &TpgdBand::AllowSplit, &TpgdBand::SetAllowSplit).Default(false);
    else if (n == "Child") b.Property("Child", &TpgdBand::Child, &TpgdBand::SetChild);
    else if (n == "KeepChild") b.Property("KeepChild", &TpgdBand::KeepChild, &TpgdBand::SetKeepChild).Default(false);
    else if (n == "OutlineText") b.Property("OutlineText", &TpgdBand::OutlineText, &TpgdBand::SetOutlineText);
    else if (n == "PrintChildIfInvisible")
        b.Property("PrintChildIfInvisible", &TpgdBand::PrintChildIfInvisible, &TpgdBand::SetPrintChildIfInvisible)
            .Default(false);
    else if (n == "StartNewPage")
        b.Property("StartNewPage", &TpgdBand::StartNewPage, &TpgdBand::SetStartNewPage).Default(false);
    else if (n == "Stretched") b.Property("Stretched", &TpgdBand::Stretched, &TpgdBand::SetStretched).Default(false);
}

void PublishAll(TClassInfoBuilder& b, std::initializer_list<const char*> names) {
    for (const char* name : names) Publish(b, name);
}

}  // namespace

const std::vector<TClass>& BandKinds() {
    static const std::vector<TClass> kinds = {
        TpgdReportTitle::StaticClass(),   TpgdReportSummary::StaticClass(), TpgdPageHeader::StaticClass(),
        TpgdPageFooter::StaticClass(),    TpgdHeader::StaticClass(),        TpgdFooter::StaticClass(),
        TpgdMasterData::StaticClass(),    TpgdDetailData::StaticClass(),    TpgdSubdetailData::StaticClass(),
        TpgdDataBand4::StaticClass(),     TpgdDataBand5::StaticClass(),     TpgdDataBand6::StaticClass(),
        TpgdGroupHeader::StaticClass(),   TpgdGroupFooter::StaticClass(),   TpgdChild::StaticClass(),
        TpgdColumnHeader::StaticClass(),  TpgdColumnFooter::StaticClass(),  TpgdOverlay::StaticClass(),
    };
    return kinds;
}

// --- TpgdBand ---

TpgdBand::TpgdBand(TComponent* owner) : TpgdReportComponent(owner), FSubBands(new TList) {}

TpgdBand::~TpgdBand() { delete FSubBands; }

void TpgdBand::Describe(TClassInfoBuilder& b) {
    b.Property("Font", &TpgdBand::Font, &TpgdBand::SetFont).Stored(&TpgdBand::IsFontStored);
    b.Property("Height", &TpgdBand::Height, &TpgdComponent::SetHeight);
    b.Property("Left", &TpgdBand::Left, &TpgdComponent::SetLeft);
    b.Property("ParentFont", &TpgdBand::ParentFont, &TpgdBand::SetParentFont).Default(true);
    b.Property("Restrictions", &TpgdBand::Restrictions, &TpgdBand::SetRestrictions).SetOf<TpgdRestriction>().Default(0);
    b.Property("Top", &TpgdBand::Top, &TpgdComponent::SetTop);
    b.Property("Vertical", &TpgdBand::Vertical, &TpgdBand::SetVertical).Default(false);
    b.Property("Visible", &TpgdBand::Visible, &TpgdBand::SetVisible).Default(true);
    b.Property("Width", &TpgdBand::Width, &TpgdBand::SetWidth);
    b.Property("OnAfterCalcHeight", &TpgdBand::OnAfterCalcHeight, &TpgdBand::SetOnAfterCalcHeight);
    b.Property("OnAfterPrint", &TpgdBand::OnAfterPrint, &TpgdBand::SetOnAfterPrint);
    b.Property("OnBeforePrint", &TpgdBand::OnBeforePrint, &TpgdBand::SetOnBeforePrint);
}

Integer TpgdBand::BandTypeIndex() const {
    const auto& kinds = BandKinds();
    Integer index = 0;
    for (Integer i = 0; i < Integer(kinds.size()); ++i)
        if (InheritsFrom(kinds[size_t(i)])) index = i;
    return index;
}

String TpgdBand::GetKindCaption() const { return GetResources()->GetResourceString("obBand"); }

Extended TpgdBand::SnapToGrid(Extended value, Extended cell) const {
    if (!Parent() || !Parent()->IsCharacterGrid()) return value;
    return std::nearbyint(double(value / cell)) * cell;
}

void TpgdBand::SetLeft(Extended value) { TpgdReportComponent::SetLeft(SnapToGrid(value, pg1CharX)); }
void TpgdBand::SetTop(Extended value) { TpgdReportComponent::SetTop(SnapToGrid(value, pg1CharY)); }
void TpgdBand::SetHeight(Extended value) { TpgdReportComponent::SetHeight(SnapToGrid(value, pg1CharY)); }

void TpgdBand::SetChild(TpgdChild* value) {
    for (TpgdBand* band = value; band; band = band->FChild)
        if (band == this) throw Exception("Circular child reference is not allowed");
    FChild = value;
}

void TpgdBand::Notification(TComponent* component, TOperation operation) {
    TpgdReportComponent::Notification(component, operation);
    if (operation == opRemove && component == FChild) FChild = nullptr;
}

// --- data bands ---

TpgdDataBand::TpgdDataBand(TComponent* owner) : TpgdBand(owner), FRowCountDataSet(new TpgdUserDataSet(nullptr)) {
    FRowCountDataSet->SetRangeEnd(reCount);
}

TpgdDataBand::~TpgdDataBand() { delete FRowCountDataSet; }

void TpgdDataBand::Describe(TClassInfoBuilder& b) {
    Publish(b, "AllowSplit");
    Publish(b, "Child");
    b.Property("Columns", &TpgdDataBand::Columns, &TpgdDataBand::SetColumns).Default(0);
    b.Property("ColumnWidth", &TpgdDataBand::ColumnWidth, &TpgdDataBand::SetColumnWidth);
    b.Property("ColumnGap", &TpgdDataBand::ColumnGap, &TpgdDataBand::SetColumnGap);
    b.Property("DataSet", &TpgdDataBand::DataSet, &TpgdDataBand::SetDataSet);
    b.Property("DataSetName", &TpgdDataBand::DataSetName, &TpgdDataBand::SetDataSetName);
    b.Property("FooterAfterEach", &TpgdDataBand::FooterAfterEach, &TpgdDataBand::SetFooterAfterEach).Default(false);
    Publish(b, "KeepChild");
    b.Property("KeepFooter", &TpgdDataBand::KeepFooter, &TpgdDataBand::SetKeepFooter).Default(false);
    b.Property("KeepHeader", &TpgdDataBand::KeepHeader, &TpgdDataBand::SetKeepHeader).Default(false);
    b.Property("KeepTogether", &TpgdDataBand::KeepTogether, &TpgdDataBand::SetKeepTogether).Default(false);
    Publish(b, "OutlineText");
    Publish(b, "PrintChildIfInvisible");
    b.Property("PrintIfDetailEmpty", &TpgdDataBand::PrintIfDetailEmpty, &TpgdDataBand::SetPrintIfDetailEmpty)
        .Default(false);
    b.Property("RowCount", &TpgdDataBand::RowCount, &TpgdDataBand::SetRowCount);
    Publish(b, "StartNewPage");
    Publish(b, "Stretched");
    b.Property("OnMasterDetail", &TpgdDataBand::OnMasterDetail, &TpgdDataBand::SetOnMasterDetail);
}

String TpgdDataBand::GetKindCaption() const { return GetResources()->GetResourceString("obDataBand"); }

void TpgdDataBand::SetColumnNumber(Integer n) {
    if (n > FColumns) n = 1;
    FCurrentColumn = n;
    if (n == 1) ColumnBottom = 0;
    StoreLeft((n - 1) * (FColumnWidth + FColumnGap));
}

void TpgdDataBand::SetDataSet(TpgdDataSet* value) {
    FDataSet = value;
    FDataSetName = value ? value->UserName() : String();
}

String TpgdDataBand::DataSetName() const { return FDataSet ? FDataSet->UserName() : FDataSetName; }

void TpgdDataBand::SetDataSetName(const String& value) {
    FDataSetName = value;
    FDataSet = DataSetByUserName(FDataSet, value, GetReport());
}

void TpgdDataBand::SetRowCount(Integer value) {
    FRowCount = value;
    FRowCountDataSet->SetRangeEndCount(value);
}

void TpgdDataBand::Notification(TComponent* component, TOperation operation) {
    TpgdBand::Notification(component, operation);
    if (operation == opRemove && component == FDataSet) FDataSet = nullptr;
}

// --- the other bands ---

void TpgdHeader::Describe(TClassInfoBuilder& b) {
    PublishAll(b, {"AllowSplit", "Child", "KeepChild", "PrintChildIfInvisible"});
    b.Property("ReprintOnNewPage", &TpgdHeader::ReprintOnNewPage, &TpgdHeader::SetReprintOnNewPage).Default(false);
    PublishAll(b, {"StartNewPage", "Stretched"});
}

void TpgdFooter::Describe(TClassInfoBuilder& b) {
    PublishAll(b, {"AllowSplit", "Child", "KeepChild", "PrintChildIfInvisible", "Stretched"});
}

void TpgdPageHeader::Describe(TClassInfoBuilder& b) {
    PublishAll(b, {"Child", "PrintChildIfInvisible"});
    b.Property("PrintOnFirstPage", &TpgdPageHeader::PrintOnFirstPage, &TpgdPageHeader::SetPrintOnFirstPage)
        .Default(true);
    Publish(b, "Stretched");
}

void TpgdPageFooter::Describe(TClassInfoBuilder& b) {
    b.Property("PrintOnFirstPage", &TpgdPageFooter::PrintOnFirstPage, &TpgdPageFooter::SetPrintOnFirstPage)
        .Default(true);
    b.Property("PrintOnLastPage", &TpgdPageFooter::PrintOnLastPage, &TpgdPageFooter::SetPrintOnLastPage).Default(true);
}

void TpgdColumnHeader::Describe(TClassInfoBuilder& b) { PublishAll(b, {"Child", "Stretched"}); }

void TpgdColumnFooter::Describe(TClassInfoBuilder&) {}

void TpgdGroupHeader::Describe(TClassInfoBuilder& b) {
    PublishAll(b, {"AllowSplit", "Child"});
    b.Property("Condition", &TpgdGroupHeader::Condition, &TpgdGroupHeader::SetCondition);
    b.Property("DrillDown", &TpgdGroupHeader::DrillDown, &TpgdGroupHeader::SetDrillDown).Default(false);
    b.Property("ExpandDrillDown", &TpgdGroupHeader::ExpandDrillDown, &TpgdGroupHeader::SetExpandDrillDown)
        .Default(false);
    Publish(b, "KeepChild");
    b.Property("KeepTogether", &TpgdGroupHeader::KeepTogether, &TpgdGroupHeader::SetKeepTogether).Default(false);
    b.Property("ReprintOnNewPage", &TpgdGroupHeader::ReprintOnNewPage, &TpgdGroupHeader::SetReprintOnNewPage)
        .Default(false);
    PublishAll(b, {"OutlineText", "PrintChildIfInvisible"});
    b.Property("ResetPageNumbers", &TpgdGroupHeader::ResetPageNumbers, &TpgdGroupHeader::SetResetPageNumbers)
        .Default(false);
    b.Property("ShowFooterIfDrillDown", &TpgdGroupHeader::ShowFooterIfDrillDown,
               &TpgdGroupHeader::SetShowFooterIfDrillDown)
        .Default(false);
    PublishAll(b, {"StartNewPage", "Stretched"});
}

String TpgdGroupHeader::DiffAttributes(TpgdComponent* defaultObject) {
    String text = TpgdBand::DiffAttributes(defaultObject);
    if (FDrillDown) text += " Tag=\"" + IntToStr(LineThrough) + "\"";
    return text;
}

void TpgdGroupFooter::Describe(TClassInfoBuilder& b) {
    PublishAll(b, {"AllowSplit", "Child"});
    b.Property("HideIfSingleDataRecord", &TpgdGroupFooter::HideIfSingleDataRecord,
               &TpgdGroupFooter::SetHideIfSingleDataRecord)
        .Default(false);
    PublishAll(b, {"KeepChild", "PrintChildIfInvisible", "Stretched"});
}

void TpgdReportTitle::Describe(TClassInfoBuilder& b) {
    PublishAll(b, {"AllowSplit", "Child", "KeepChild", "PrintChildIfInvisible", "StartNewPage", "Stretched"});
}

void TpgdReportSummary::Describe(TClassInfoBuilder& b) {
    PublishAll(b, {"AllowSplit", "Child", "KeepChild", "PrintChildIfInvisible", "StartNewPage", "Stretched"});
}

void TpgdChild::Describe(TClassInfoBuilder& b) {
    PublishAll(b, {"AllowSplit", "Child", "KeepChild", "PrintChildIfInvisible", "StartNewPage", "Stretched"});
}

void TpgdOverlay::Describe(TClassInfoBuilder& b) {
    b.Property("PrintOnTop", &TpgdOverlay::PrintOnTop, &TpgdOverlay::SetPrintOnTop).Default(false);
}

void TpgdNullBand::Describe(TClassInfoBuilder&) {}
