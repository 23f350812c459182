// pgdEngine.cpp - the engine's state, the whole report run, the band tree of a page, the run of one page
// and the start of a prepared page.
#include "report/engine/pgdEngine.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatText.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/VarArrays.h"
#include "report/engine/pgdPreviewPages.h"
#include "report/pgdDataSets.h"
#include "report/pgdPages.h"
#include "report/pgdReport.h"
#include "report/pgdRes.h"

HX_CLASS_IMPL(TpgdHeaderListItem)
HX_CLASS_IMPL(TpgdHeaderList)
HX_CLASS_IMPL(TpgdEngine)

namespace {

// The data level of a band: 1 for master data ... 6 for the sixth level, 0 for other bands.
Integer DataLevel(const TpgdBand* band) {
    const Integer index = band->BandTypeIndex();
    return index >= 6 && index <= 11 ? index - 5 : 0;
}

TpgdBand* BandAt(TList* list, Integer index) { return static_cast<TpgdBand*>(list->Items(index)); }

String Message(const char* key, const TpgdComponent* band) {
    return GetResources()->GetResourceString(key) + " " + band->Name();
}

}  // namespace

// --- TpgdHeaderList ---

void TpgdHeaderList::Clear() {
    for (Integer i = 0; i < Count(); ++i) delete Items(i);
    FItems.Clear();
}

void TpgdHeaderList::Add(TpgdBand* band, bool inKeepBlock, Extended left) {
    FItems.Add(new TpgdHeaderListItem(band, left, inKeepBlock));
}

void TpgdHeaderList::Remove(TpgdBand* band) {
    for (Integer i = 0; i < Count(); ++i) {
        if (Items(i)->Band != band) continue;
        delete Items(i);
        FItems.Delete(i);
        return;
    }
}

// --- TpgdEngine ---

TpgdEngine::TpgdEngine(TpgdReport* report)
    : TpgdCustomEngine(report),
      FAggregates(new TpgdAggregateList(report)),
      FHeaderList(new TpgdHeaderList),
      FVerticalHeaderList(new TList) {}

TpgdEngine::~TpgdEngine() {
    delete FAggregates;
    delete FHeaderList;
    delete FVerticalHeaderList;
}

TpgdPreviewPages* TpgdEngine::Store() const { return static_cast<TpgdPreviewPages*>(PreviewPages); }

TpgdBand* TpgdEngine::FindBand(TClass bandClass) const {
    return FPage ? dynamic_cast<TpgdBand*>(FPage->FindBand(bandClass)) : nullptr;
}

Extended TpgdEngine::PageHeaderHeight() {
    Extended height = 0;
    for (TClass cls : {TpgdColumnHeader::StaticClass(), TpgdPageHeader::StaticClass()})
        for (TpgdBand* band = FindBand(cls); band; band = band->Child()) height += band->Height();
    return height;
}

Extended TpgdEngine::PageFooterHeight() {
    Extended height = 0;
    for (TClass cls : {TpgdColumnFooter::StaticClass(), TpgdPageFooter::StaticClass()})
        if (TpgdBand* band = FindBand(cls)) height += band->Height();
    return height;
}

void TpgdEngine::AggregateResult(const String& name, const String& expression, TpgdBand* band, Integer flags,
                                 Variant& result) {
    FAggregates->GetValue(FAggregateBand, CurVColumn(), name, expression, band, flags, result);
}

// --- the report run ---

bool TpgdEngine::BuildReport() {
    TpgdReport* report = Report();
    Store()->BeginBuild();
    SetStartDate(Date());
    SetStartTime(Time());
    Running = true;
    FKeeping = false;
    SetCurVColumn(0);
    FGatheringBand = nullptr;
    FAggregates->Clear();
    bool result = false, started = false;
    auto finish = [&] {
        try {
            if (started) report->RunScriptHandler(report, report->OnStopReport);
        } catch (...) {
            report->DataSets()->EndReport();
            Store()->EndBuild();
            Running = false;
            throw;
        }
        report->DataSets()->EndReport();
        Store()->EndBuild();
        Running = false;
    };
    try {
        for (Integer i = 0; i < report->GetPageCount(); ++i) {
            if (!(FPage = report->GetPageOfReport(i))) continue;
            LinkBands(FPage, false);
            LinkBands(FPage, true);
        }
        CheckDataSets();
        if (report->Errors()->Count() == 0) {
            report->DataSets()->BeginReport();
            started = true;
            report->RunScriptHandler(report, report->OnStartReport);
            if (RunDialogs()) {
                for (Integer i = 0; i < report->GetPageCount(); ++i) {
                    if (!(FPage = report->GetPageOfReport(i))) continue;
                    Store()->StoreSourcePage(FPage);
                    FAggregates->AddItems(FPage);
                }
                SetFinalPass(!DoublePass());
                SetTotalPages(0);
                Store()->RememberPosition();
                RunReportPages();
                if (DoublePass()) {
                    SetTotalPages(Store()->PageCount());
                    Store()->ResetToPosition();
                    FAggregates->ClearValues();
                    SetFinalPass(true);
                    RunReportPages();
                }
                result = true;
            }
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
    return result;
}

void TpgdEngine::CheckDataSets() {
    TpgdReport* report = Report();
    for (Integer i = 0; i < report->GetPageCount(); ++i) {
        TpgdReportPage* page = report->GetPageOfReport(i);
        if (!page) continue;
        if (report->DataSet() && report->DataSet() == page->DataSet()) {
            report->Errors()->Add("Cannot use the same dataset for Report.DataSet and Page.DataSet");
            return;
        }
        TList* bands = page->HorizontalDataBands();
        for (Integer j = 0; j < bands->Count(); ++j) {
            TpgdDataSet* dataSet = static_cast<TpgdDataBand*>(bands->Items(j))->DataSet();
            if (report->DataSet() && dataSet == report->DataSet()) {
                report->Errors()->Add("Cannot use the same dataset for Report.DataSet and Band.DataSet");
                break;
            }
            if (page->DataSet() && dataSet == page->DataSet()) {
                report->Errors()->Add("Cannot use the same dataset for Page.DataSet and Band.DataSet");
                break;
            }
        }
    }
}

bool TpgdEngine::RunDialogs() {
    TpgdReport* report = Report();
    if (!Trim(report->OnRunDialogs).empty()) {
        Variant params = VarArrayOf({Variant(true)});
        report->RunScriptHandlerWithParams(report->OnRunDialogs, params);
        const Variant answer = VarArrayGet(params, {0});
        return VarType(answer) == varBoolean && answer.AsBoolean();
    }
    for (Integer i = 0; i < report->ObjectCount(); ++i) {
        auto* page = dynamic_cast<TpgdDialogPage*>(report->ObjectAt(i));
        if (!page || !page->Visible() || page->Form()->ControlCount() == 0) continue;
        page->Form()->SetBorderStyle(page->BorderStyle());
        if (OnRunDialog)
            OnRunDialog(page);
        else
            page->ShowModal();
        if (page->ModalResult() == mrCancel) return false;
    }
    return true;
}

void TpgdEngine::RunReportPages() {
    FFirstPageOfRun = true;
    TpgdDataSet* dataSet = Report()->DataSet();
    if (!dataSet) {
        RunAllPagesOnce();
        return;
    }
    dataSet->First();
    while (!dataSet->Eof() && !Report()->Terminated()) {
        RunAllPagesOnce();
        dataSet->Next();
    }
}

void TpgdEngine::RunAllPagesOnce() {
    for (Integer i = 0; i < Report()->GetPageCount(); ++i) {
        if (!(FPage = Report()->GetPageOfReport(i))) continue;
        if (!FPage->IsSubReport() && FPage->Visible()) RunPage(FPage);
        if (Report()->Terminated()) break;
        FFirstPageOfRun = false;
    }
}

void TpgdEngine::RunPage(TpgdReportPage* page) {
    if (page->IsSubReport()) {
        RunDataBands(page->HorizontalDataBands());
        return;
    }
    TpgdReport* report = Report();
    FRecordPending = true;
    report->RunScriptHandler(page, page->OnBeforePrint());
    if (TpgdDataSet* dataSet = page->DataSet()) {
        dataSet->First();
        while (!dataSet->Eof() && !report->Terminated()) {
            RunPageBody(page);
            dataSet->Next();
        }
    } else {
        RunPageBody(page);
    }
    report->RunScriptHandler(page, page->OnAfterPrint());
}

void TpgdEngine::RunPageBody(TpgdReportPage* page) {
    TpgdReport* report = Report();
    if (!HasData(nullptr, report->EngineOptions()->PrintIfEmpty())) return;
    StartPage();
    ShowFreeObjects(page);
    if (report->OnManualBuild)
        report->OnManualBuild(page);
    else if (!Trim(page->OnManualBuild()).empty())
        report->RunScriptHandler(page, page->OnManualBuild());
    else
        RunDataBands(page->HorizontalDataBands());
    FLastPage = true;
    FitEndlessPage(page);
    FinishPage();
    FLastPage = false;
}

void TpgdEngine::ShowFreeObjects(TpgdReportPage* page) {
    std::vector<TpgdComponent*> objects;
    for (Integer i = 0; i < page->ObjectCount(); ++i)
        if (!page->ObjectAt(i)->Is<TpgdBand>()) objects.push_back(page->ObjectAt(i));
    auto band = std::make_unique<TpgdNullBand>(nullptr);
    band->SetParent(page);
    band->SetBounds(0, 0, PageWidth(), PageHeight());
    const Extended y = CurY();
    for (TpgdComponent* object : objects) object->SetParent(band.get());
    auto restore = [&] {
        for (TpgdComponent* object : objects) object->SetParent(page);
        SetCurY(y);
    };
    try {
        ShowBand(band.get());
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

void TpgdEngine::FitEndlessPage(TpgdReportPage* page) {
    if (!page->EndlessHeight() && !page->EndlessWidth()) return;
    const Extended width = page->EndlessWidth()
                               ? page->LeftMargin() * pg01cm + PageWidth() + page->RightMargin() * pg01cm
                               : page->PaperWidth() * pg01cm;
    Extended height = page->PaperHeight() * pg01cm;
    if (page->EndlessHeight()) {
        SetPageHeight(PageFooterHeight() + CurY());
        height = page->TopMargin() * pg01cm + PageHeight() + page->BottomMargin() * pg01cm;
    }
    Store()->SetSourcePageSize(page, width, height);
}

bool TpgdEngine::HasData(TpgdBand* band, bool printIfEmpty) {
    if (printIfEmpty) return true;
    if (!band) return HasDataInList(FPage->HorizontalDataBands(), printIfEmpty, false);
    return HasDataInList(band->SubBands(), printIfEmpty, band->SubBands()->Count() == 0);
}

bool TpgdEngine::HasDataInList(TList* subBands, bool, bool answer) {
    TpgdReport* report = Report();
    for (Integer i = 0; i < subBands->Count(); ++i) {
        auto* sub = static_cast<TpgdDataBand*>(subBands->Items(i));
        TpgdDataSet* dataSet = sub->DataSet();
        if (!dataSet) continue;
        report->RunScriptHandler(sub, sub->OnMasterDetail());
        dataSet->First();
        while (!dataSet->Eof() && !report->Terminated()) {
            if (HasData(sub, sub->PrintIfDetailEmpty())) return true;
            dataSet->Next();
        }
    }
    return answer;
}

void TpgdEngine::StartPage() {
    TpgdReportPage* page = FPage;
    FHeaderList->Clear();
    TpgdBand* title = FindBand(TpgdReportTitle::StaticClass());
    TpgdBand* header = FindBand(TpgdPageHeader::StaticClass());
    for (TpgdBand* band : page->TitleBeforeHeader() ? std::vector<TpgdBand*>{title, header}
                                                    : std::vector<TpgdBand*>{header, title})
        if (band) FHeaderList->Add(band, false, 0);
    SetPageHeight(page->PaperHeight() * pg01cm - page->TopMargin() * pg01cm - page->BottomMargin() * pg01cm);
    SetPageWidth(page->PaperWidth() * pg01cm - page->LeftMargin() * pg01cm - page->RightMargin() * pg01cm);
    SetCurX(0);
    SetCurY(0);
    SetCurColumn(1);
    FColumnOrigin = 0;
    FCrossedBand = nullptr;
    FFirstPage = true;
    FLastPage = false;
    if (page->ResetPageNumbers()) Store()->CloseLogicalPageRun();
    if (Store()->PageCount() > 0 && page->PrintOnPreviousPage()) {
        Store()->CurPage = Store()->PageCount() - 1;
        SetCurY(Store()->LowestBandBottom());
        FHeaderList->Remove(title);
        ShowBandOfClass(TpgdReportTitle::StaticClass());
    } else {
        AddPageWithHeaders();
    }
    if (FFirstPageOfRun) Store()->FirstPageOfRun = Store()->CurPage;
    FColumnTop = CurY();
    if (TpgdBand* columnHeader = FindBand(TpgdColumnHeader::StaticClass())) {
        ShowBand(columnHeader);
        FHeaderList->Add(columnHeader, false, 0);
    }
    FHeaderList->Remove(title);
    TpgdCustomOutline* outline = Store()->Outline();
    outline->LevelRoot();
    if (!page->OutlineText().empty()) {
        Report()->CurrentObjectName = page->Name();
        outline->AddItem(VarToStr(Report()->Calc(page->OutlineText())), 0);
    }
}

// --- the band tree ---

void TpgdEngine::LinkBands(TpgdReportPage* page, bool vertical) {
    page->ArrangeAlignedChildren();
    TList* topLevel = vertical ? page->VerticalDataBands() : page->HorizontalDataBands();
    topLevel->Clear();
    std::vector<TpgdBand*> bands, verticalBands;
    for (Integer i = 0; i < page->ObjectCount(); ++i) {
        auto* band = dynamic_cast<TpgdBand*>(page->ObjectAt(i));
        if (!band) continue;
        if (band->Vertical()) verticalBands.push_back(band);
        if (band->Vertical() == vertical) bands.push_back(band);
    }
    for (TpgdBand* band : bands) {
        BuildShiftTree(band);
        band->SubBands()->Clear();
        band->Header = band->Footer = band->Group = nullptr;
        band->HasVerticalBands = false;
        auto* data = dynamic_cast<TpgdDataBand*>(band);
        if (data && !data->DataSet() && data->RowCount() > 0) {
            data->SetDataSet(data->RowCountDataSet());
            data->RowCountDataSet()->First();
        }
    }
    if (!vertical) {
        for (TpgdBand* band : bands) {
            if (band->Is<TpgdOverlay>()) continue;
            std::vector<TpgdComponent*> objects;
            for (Integer i = 0; i < band->ObjectCount(); ++i) objects.push_back(band->ObjectAt(i));
            for (TpgdComponent* object : objects) {
                for (TpgdBand* column : verticalBands) {
                    const Extended left = object->AbsLeft(), columnLeft = column->AbsLeft();
                    if (left < columnLeft - 1e-4 || left + object->Width() > columnLeft + column->Width() + 1e-4) continue;
                    object->SetParent(column);
                    object->SetLeft(left - columnLeft);
                    if (auto* printable = dynamic_cast<TpgdReportComponent*>(object)) printable->HomeBand = band;
                    band->HasVerticalBands = true;
                    break;
                }
            }
        }
    }
    // Every band takes part, also one at the same position as another (the earlier child first).
    std::vector<TpgdBand*> ordered;
    for (TpgdBand* band : bands) {
        const Integer kind = band->BandTypeIndex();
        if (kind >= 4 && kind <= 13) ordered.push_back(band);  // TpgdHeader .. TpgdGroupFooter in the band-kind table
    }
    auto position = [vertical](const TpgdBand* band) { return PositionKey(vertical ? band->Left() : band->Top()); };
    std::stable_sort(ordered.begin(), ordered.end(),
                     [&](const TpgdBand* a, const TpgdBand* b) { return position(a) < position(b); });
    TList order;
    for (TpgdBand* band : ordered) order.Add(band);
    LinkGroups(&order);
    LinkHeadersAndFooters(&order);
    LinkDetails(&order, topLevel);
    for (Integer i = 0; i < order.Count(); ++i) Report()->Errors()->Add(Message("enBandPos", BandAt(&order, i)));
}

void TpgdEngine::LinkGroups(TList* order) {
    for (Integer i = 0; i < order->Count(); ++i) {
        auto* header = dynamic_cast<TpgdGroupHeader*>(BandAt(order, i));
        if (!header) continue;
        Integer j = i;
        while (j < order->Count() && BandAt(order, j)->Is<TpgdGroupHeader>()) header->SubBands()->Add(BandAt(order, j++));
        TpgdBand* data = nullptr;
        for (Integer k = j; k < order->Count() && !data; ++k)
            if (DataLevel(BandAt(order, k)) > 0) data = BandAt(order, k);
        if (data)
            data->Group = header;
        else
            Report()->Errors()->Add(Message("enUnconnGroup", header));
        i = j - 1;
    }
    for (Integer i = 0; i < order->Count(); ++i) {
        if (!BandAt(order, i)->Is<TpgdGroupFooter>()) continue;
        for (Integer j = i - 1; j >= 0; --j) {
            auto* header = dynamic_cast<TpgdGroupHeader*>(BandAt(order, j));
            if (!header || header->Footer) continue;
            header->Footer = BandAt(order, i);
            order->Delete(i);
            order->Delete(j);
            i -= 2;
            break;
        }
    }
    for (Integer i = order->Count() - 1; i >= 0; --i) {
        TpgdBand* band = BandAt(order, i);
        if (band->Is<TpgdGroupFooter>()) Report()->Errors()->Add(Message("enUnconnGFooter", band));
        if (band->Is<TpgdGroupFooter>() || band->Is<TpgdGroupHeader>()) order->Delete(i);
    }
}

void TpgdEngine::LinkHeadersAndFooters(TList* order) {
    std::vector<TpgdBand*> linked;
    for (Integer i = 0; i < order->Count(); ++i) {
        TpgdBand* band = BandAt(order, i);
        if (band->Is<TpgdHeader>() && i + 1 < order->Count() && DataLevel(BandAt(order, i + 1)) > 0) {
            BandAt(order, i + 1)->Header = band;
            linked.push_back(band);
        } else if (band->Is<TpgdFooter>() && i > 0 && DataLevel(BandAt(order, i - 1)) > 0) {
            BandAt(order, i - 1)->Footer = band;
            linked.push_back(band);
        }
    }
    for (Integer i = order->Count() - 1; i >= 0; --i) {
        TpgdBand* band = BandAt(order, i);
        if (!band->Is<TpgdHeader>() && !band->Is<TpgdFooter>()) continue;
        if (std::find(linked.begin(), linked.end(), band) == linked.end())
            Report()->Errors()->Add(Message("enUnconnHeader", band));
        order->Delete(i);
    }
}

void TpgdEngine::LinkDetails(TList* order, TList* topLevel) {
    std::vector<bool> taken(size_t(order->Count()), false);
    std::function<void(Integer, Integer)> findDetails = [&](Integer from, Integer level) {
        TpgdBand* owner = BandAt(order, from);
        for (Integer j = from + 1; j < order->Count(); ++j) {
            TpgdBand* band = BandAt(order, j);
            const Integer bandLevel = DataLevel(band);
            if (bandLevel <= level) return;
            if (bandLevel != level + 1) continue;
            taken[size_t(j)] = true;
            if (static_cast<TpgdDataBand*>(band)->DataSet()) owner->SubBands()->Add(band);
            if (bandLevel < 6) findDetails(j, bandLevel);
        }
    };
    for (Integer i = 0; i < order->Count(); ++i) {
        if (DataLevel(BandAt(order, i)) != 1) continue;
        taken[size_t(i)] = true;
        if (static_cast<TpgdDataBand*>(BandAt(order, i))->DataSet()) topLevel->Add(BandAt(order, i));
        findDetails(i, 1);
    }
    for (Integer i = order->Count() - 1; i >= 0; --i)
        if (taken[size_t(i)]) order->Delete(i);
}

void StartEngineUnit() {
    // Scripts find the engine's and the outline's classes by name.
    RegisterClasses({TpgdEngine::StaticClass(), TpgdOutline::StaticClass()});
    ReportHooks().MakeEngine = [](TpgdReport* report) -> TpgdCustomEngine* { return new TpgdEngine(report); };
}
