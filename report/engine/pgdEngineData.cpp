// pgdEngineData.cpp - the record side of the engine: data bands over their datasets level by level,
// headers and footers, groups and drill-down groups, multi-column data bands, outline items, and vertical
// bands run across a horizontal band.
#include <algorithm>

#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/VarOps.h"
#include "platform/ui/Application.h"
#include "report/engine/pgdEngine.h"
#include "report/engine/pgdPreviewPages.h"
#include "report/pgdDataSets.h"
#include "report/pgdMemoView.h"
#include "report/pgdPages.h"
#include "report/pgdReport.h"

namespace {

bool SameValue(const Variant& a, const Variant& b) {
    if (VarIsNull(a) || VarIsNull(b)) return VarIsNull(a) && VarIsNull(b);
    if (VarIsEmpty(a) || VarIsEmpty(b)) return VarIsEmpty(a) && VarIsEmpty(b);
    return VarCompareValue(a, b) == vrEqual;
}

bool Repeats(const TpgdBand* band) {
    if (auto* header = dynamic_cast<const TpgdHeader*>(band)) return header->ReprintOnNewPage();
    if (auto* group = dynamic_cast<const TpgdGroupHeader*>(band)) return group->ReprintOnNewPage();
    return false;
}

TpgdGroupHeader* ChainAt(TpgdGroupHeader* group, Integer level) {
    return static_cast<TpgdGroupHeader*>(group->SubBands()->Items(level));
}

}  // namespace

bool IsDataBand(const TpgdBand* band) {
    const Integer index = band->BandTypeIndex();
    return index >= 6 && index <= 11;
}

void TpgdEngine::RunDataBands(TList* subBands) {
    Application->ProcessMessages();
    if (Report()->Terminated()) return;
    Extended x = CurY();
    Integer columnRow = 0, footerPosition = 0;
    for (Integer i = 0; i < subBands->Count(); ++i) {
        auto* band = static_cast<TpgdDataBand*>(subBands->Items(i));
        if (!band->DataSet()) continue;
        RunDataBand(band, x, columnRow, footerPosition);
        if (Report()->Terminated()) break;
        FRecordPending = false;
    }
}

void TpgdEngine::RunDataBand(TpgdDataBand* band, Extended& x, Integer& columnRow, Integer& footerPosition) {
    TpgdReport* report = Report();
    TpgdDataSet* dataSet = band->DataSet();
    auto* group = static_cast<TpgdGroupHeader*>(band->Group);
    dataSet->First();
    band->Line = band->LineThrough = 1;
    band->SetColumnNumber(1);
    ClearStoredValues(band);
    bool first = true;
    while (!dataSet->Eof()) {
        if (HasData(band, band->PrintIfDetailEmpty())) {
            if (first) {
                if (band->KeepTogether()) StartKeep(band, 0);
                if (band->KeepHeader() && band->Header) StartKeep(band, 0);
                if (band->Header) {
                    AddToHeaderList(band->Header);
                    ShowBand(band->Header);
                }
            } else if (!group && band->KeepTogether()) {
                StartKeep(band, 0);
            }
            if (group) {
                if (first)
                    GroupStart(band, group, true, 0);
                else
                    GroupCheck(band, group, x, columnRow);
            }
            if (band->KeepFooter()) footerPosition = Store()->CurrentObjectCount();
            if (band->Columns() > 1 && band->CurrentColumn() == 1) columnRow = Store()->CurrentObjectCount();
            const Extended y = CurY();
            CurLine = band->Line;
            CurLineThrough = band->LineThrough;
            ShowBand(band);
            // The notify list has no members in this system: no object asks to be told of records.
            if (first && band->KeepHeader() && band->Header) EndKeep(band);
            ++band->Line;
            ++band->LineThrough;
            x = y;
            ColumnStep(band, columnRow, x);
            AddOutlineItem(band);
            RunDataBands(band->SubBands());
            OutlineLevelUp(band);
            first = false;
        }
        FRecordPending = false;
        if (band->FooterAfterEach()) ShowBand(band->Footer);
        if (!group && band->KeepTogether()) EndKeep(band);
        dataSet->Next();
        if ((band->RowCount() != 0 && band->RowCount() < band->Line) || report->Terminated()) break;
    }
    if (band->Columns() > 1) {
        band->SetColumnNumber(band->Columns());
        ColumnStep(band, columnRow, x);
    }
    if (first) return;
    if (group) GroupEnd(group, 0, band);
    if (!band->FooterAfterEach()) {
        if (band->KeepFooter()) {
            StartKeep(band, footerPosition);
            FKeepingFooter = true;
        }
        ShowBand(band->Footer);
        EndKeep(band);
        FKeepingFooter = false;
    }
    if (band->Header) RemoveFromHeaderList(band->Header);
    if (group && band->KeepTogether()) EndKeep(band);
}

void TpgdEngine::GroupStart(TpgdDataBand* band, TpgdGroupHeader* group, bool reset, Integer level) {
    const Integer count = group->SubBands()->Count();
    for (Integer k = level; k < count; ++k) {
        TpgdGroupHeader* header = ChainAt(group, k);
        if (reset) {
            header->Line = header->LineThrough = 1;
            ClearStoredValues(header);
        } else {
            ++header->Line;
            ++header->LineThrough;
            if (k + 1 < count) ChainAt(group, k + 1)->Line = 0;
        }
    }
    DrillDownCheck(band, group);
    for (Integer k = level; k < count; ++k) {
        TpgdGroupHeader* header = ChainAt(group, k);
        CurLine = header->Line;
        CurLineThrough = header->LineThrough;
        header->LastValue = EvaluateFor(header, header->Condition());
        if (header->KeepTogether()) StartKeep(header, 0);
        ShowBand(header);
        AddOutlineItem(header);
        AddToHeaderList(header);
    }
}

void TpgdEngine::GroupCheck(TpgdDataBand* band, TpgdGroupHeader* group, Extended x, Integer columnRow) {
    DrillDownCheck(band, group);
    for (Integer k = 0; k < group->SubBands()->Count(); ++k) {
        TpgdGroupHeader* header = ChainAt(group, k);
        if (SameValue(EvaluateFor(header, header->Condition()), header->LastValue)) continue;
        if (band->Columns() > 1) {
            band->SetColumnNumber(band->Columns());
            ColumnStep(band, columnRow, x);
        }
        // The footers of the finished group see its last record.
        bool moved = true;
        try {
            band->DataSet()->Prior();
        } catch (const Exception&) {
            moved = false;
        }
        GroupEnd(group, k, band);
        if (moved) band->DataSet()->Next();
        GroupStart(band, group, false, k);
        band->Line = 1;
        ClearStoredValues(band);
        return;
    }
}

void TpgdEngine::GroupEnd(TpgdGroupHeader* group, Integer level, TpgdDataBand* band) {
    for (Integer k = group->SubBands()->Count() - 1; k >= level; --k) {
        TpgdGroupHeader* header = ChainAt(group, k);
        if (auto* footer = dynamic_cast<TpgdGroupFooter*>(header->Footer)) {
            if (footer->HideIfSingleDataRecord() && band->Line < 3)
                FAggregates->ResetAggregates(footer);
            else
                ShowBand(footer);
        }
        OutlineLevelUp(header);
        RemoveFromHeaderList(header);
        if (header->KeepTogether()) EndKeep(header);
    }
}

void TpgdEngine::DrillDownCheck(TpgdDataBand* band, TpgdGroupHeader* group) {
    const Integer count = group->SubBands()->Count();
    for (Integer k = 0; k < count; ++k) {
        TpgdGroupHeader* header = ChainAt(group, k);
        if (!header->DrillDown()) continue;
        const String key = header->Name() + "." + IntToStr(header->LineThrough);
        const bool expanded = header->ExpandDrillDown() != (Report()->DrillDownKeys()->IndexOf(key) >= 0);
        for (Integer j = k + 1; j < count; ++j) {
            ChainAt(group, j)->SetVisible(expanded);
            if (ChainAt(group, j)->Footer) ChainAt(group, j)->Footer->SetVisible(expanded);
        }
        band->SetVisible(expanded);
        if (header->Footer && !header->ShowFooterIfDrillDown()) header->Footer->SetVisible(expanded);
        if (!expanded) return;
    }
}

void TpgdEngine::ColumnStep(TpgdDataBand* band, Integer columnRow, Extended y0) {
    if (band->Columns() <= 1) return;
    band->ColumnBottom = std::max(band->ColumnBottom, CurY());
    if (band->CurrentColumn() < band->Columns()) {
        SetCurY(y0);
    } else if (band->ColumnBottom <= PageHeight() - PageFooterHeight()) {
        SetCurY(band->ColumnBottom);
    } else if (FKeeping) {
        NewColumn();
    } else {
        // The row crossed the page bottom: it moves whole to the next column or page.
        const Extended rowHeight = band->ColumnBottom - y0;
        Store()->MoveObjectsAside(columnRow);
        NewColumn();
        Store()->MoveObjectsBack(CurX(), CurY());
        SetCurY(CurY() + rowHeight);
    }
    if (band->Visible()) band->SetColumnNumber(band->CurrentColumn() + 1);
}

void TpgdEngine::AddOutlineItem(TpgdBand* band) {
    if (band->OutlineText().empty() || !band->Visible()) return;
    const String text = VarToStr(EvaluateFor(band, band->OutlineText()));
    const Extended height = band->Stretched() ? band->StretchedHeight : band->Height();
    Store()->Outline()->AddItem(text, RoundHalfEven(CurY() - height));
    FOpenOutlineItems.push_back(band);
}

void TpgdEngine::OutlineLevelUp(TpgdBand* band) {
    // Only a band that opened an item goes up again: an invisible one never went down.
    auto open = std::find(FOpenOutlineItems.rbegin(), FOpenOutlineItems.rend(), band);
    if (open == FOpenOutlineItems.rend()) return;
    FOpenOutlineItems.erase(std::next(open).base());
    Store()->Outline()->LevelUp();
}

void TpgdEngine::AddToHeaderList(TpgdBand* band) {
    if (!Repeats(band)) return;
    if (band->Vertical())
        FVerticalHeaderList->Add(band);
    else
        FHeaderList->Add(band, FKeeping, FColumnOrigin);
}

void TpgdEngine::RemoveFromHeaderList(TpgdBand* band) {
    if (band->Vertical())
        FVerticalHeaderList->Remove(band);
    else
        FHeaderList->Remove(band);
}

Variant TpgdEngine::EvaluateFor(TpgdBand* band, const String& expression) {
    Report()->CurrentObjectName = band->Name();
    return Report()->Calc(expression);
}

void TpgdEngine::ClearStoredValues(TpgdBand* band) {
    for (Integer i = 0; i < band->ObjectCount(); ++i)
        if (auto* memo = dynamic_cast<TpgdCustomMemoView*>(band->ObjectAt(i))) memo->ClearValue();
}

// --- vertical bands ---

void TpgdEngine::CrossBand(TpgdBand* band) {
    FCrossSavedX = CurX();
    FCrossedBand = band;
    band->BaseObjectCount = band->ObjectCount();
    band->SetAllowSplit(false);
    FVerticalHeaderList->Clear();
    FVerticalBreaks.assign(1, 0);
    SetCurVColumn(0);
    Report()->CurrentObjectName = band->Name();
    band->BeforePrint();
    Report()->NotifyBeforePrint(band);
    RunVerticalDataBands(FPage->VerticalDataBands());
    FVerticalBreaks.push_back(band->ObjectCount());
}

void TpgdEngine::RunVerticalDataBands(TList* subBands) {
    TpgdReport* report = Report();
    for (Integer i = 0; i < subBands->Count() && !report->Terminated(); ++i) {
        auto* band = static_cast<TpgdDataBand*>(subBands->Items(i));
        TpgdDataSet* dataSet = band->DataSet();
        if (!dataSet) continue;
        auto* group = static_cast<TpgdGroupHeader*>(band->Group);
        dataSet->First();
        band->Line = band->LineThrough = 1;
        ClearStoredValues(band);
        bool first = true;
        while (!dataSet->Eof()) {
            if (HasData(band, band->PrintIfDetailEmpty())) {
                if (first && band->Header) {
                    ShowBand(band->Header);
                    FVerticalHeaderList->Add(band->Header);
                }
                if (group) {
                    if (first)
                        GroupStart(band, group, true, 0);
                    else
                        GroupCheck(band, group, 0, 0);
                }
                CurLine = band->Line;
                CurLineThrough = band->LineThrough;
                ShowBand(band);
                ++band->Line;
                ++band->LineThrough;
                RunVerticalDataBands(band->SubBands());
                first = false;
            }
            if (band->FooterAfterEach()) ShowBand(band->Footer);
            dataSet->Next();
            if ((band->RowCount() != 0 && band->RowCount() < band->Line) || report->Terminated()) break;
        }
        if (first) continue;
        if (group) GroupEnd(group, 0, band);
        if (band->Header) FVerticalHeaderList->Remove(band->Header);
        if (!band->FooterAfterEach()) ShowBand(band->Footer);
    }
}

void TpgdEngine::ShowVerticalBand(TpgdBand* band) {
    TpgdBand* crossed = FCrossedBand;
    if (!crossed) return;
    TpgdReport* report = Report();
    const bool footer = band->Is<TpgdFooter>() || band->Is<TpgdGroupFooter>();
    if (IsDataBand(band)) SetCurVColumn(CurVColumn() + 1);
    FAggregateBand = footer ? band : crossed;
    report->CurrentObjectName = band->Name();
    band->BeforePrint();
    report->NotifyBeforePrint(band);
    if (band->Visible()) {
        if (CurX() + band->Width() > PageWidth()) {
            if (FPage->EndlessWidth()) {
                SetPageWidth(PageWidth() + band->Width());
            } else {
                SetCurX(0);
                FVerticalBreaks.push_back(crossed->ObjectCount());
                for (Integer i = 0; i < FVerticalHeaderList->Count(); ++i)
                    ShowBand(static_cast<TpgdBand*>(FVerticalHeaderList->Items(i)));
            }
        }
        std::vector<TpgdReportComponent*> cells;
        for (Integer i = 0; i < band->ObjectCount(); ++i) {
            auto* object = static_cast<TpgdReportComponent*>(band->ObjectAt(i));
            if (object->HomeBand == crossed) cells.push_back(object);
        }
        for (TpgdReportComponent* object : cells) {
            report->CurrentObjectName = object->Name();
            object->BeforePrint();
            report->NotifyBeforePrint(object);
            object->FetchData();
            if (auto* view = dynamic_cast<TpgdView*>(object)) report->RunScriptHandler(view, view->OnAfterData());
            auto* copy = static_cast<TpgdReportComponent*>(CreateInstance(object->ClassType(), nullptr));
            copy->Assign(object);
            copy->SetParent(crossed);
            copy->Alias = object->Alias;
            copy->DefaultObject = object->DefaultObject;
            copy->SetLeft(copy->Left() + CurX());
            object->AfterPrint();
        }
        SetCurX(CurX() + band->Width());
    }
    report->NotifyAfterPrint(band);
    band->AfterPrint();
    if (IsDataBand(band))
        FAggregates->AddAggregateValue(band, CurVColumn());
    else if (footer)
        FAggregates->ResetAggregates(band);
}

void TpgdEngine::OutputCrossedBand(TpgdBand* band) {
    TpgdPreviewPages* store = Store();
    store->PageAddMode = TpgdPageAddMode::Overwrite;
    const Integer page = store->CurPage;
    const Extended y = CurY();
    std::vector<TpgdComponent*> all;
    for (Integer i = 0; i < band->ObjectCount(); ++i) all.push_back(band->ObjectAt(i));
    auto restore = [&] {
        band->Objects()->Clear();
        for (TpgdComponent* object : all) band->Objects()->Add(object);
        store->CurPage = page;
        SetCurY(y);
        SetCurX(FCrossSavedX);
        store->PageAddMode = TpgdPageAddMode::Append;
        FNoHeaderReprint = false;
    };
    try {
        const size_t pieces = FVerticalBreaks.size() - 1;
        for (size_t i = 0; i < pieces; ++i) {
            if (i > 0) {
                FNoHeaderReprint = true;
                NewPage();
                FNoHeaderReprint = false;
            }
            band->Objects()->Clear();
            const Integer last = std::min(FVerticalBreaks[i + 1], Integer(all.size()));
            for (Integer j = FVerticalBreaks[i]; j < last; ++j) band->Objects()->Add(all[size_t(j)]);
            store->AddObject(band);
        }
        if (pieces > 1) FinishPage();
    } catch (...) {
        restore();
        throw;
    }
    restore();
}
