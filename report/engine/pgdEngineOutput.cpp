// pgdEngineOutput.cpp - the output side of the engine: one band prepared, stretched, shifted, split when
// it does not fit, placed and handed to the store; page and column breaks with their footers, overlays and
// repeated headers; keep-together blocks; subreports inside a band.
#include <algorithm>
#include <memory>

#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/FormatText.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/SysUtils.h"
#include "report/engine/pgdEngine.h"
#include "report/engine/pgdPreviewPages.h"
#include "report/pgdDMPClass.h"
#include "report/pgdMemoView.h"
#include "report/pgdPages.h"
#include "report/pgdReport.h"
#include "report/pgdUtils.h"

namespace {

TpgdReportComponent* ObjectOf(TpgdComponent* parent, Integer index) {
    return static_cast<TpgdReportComponent*>(parent->ObjectAt(index));
}

// A dot-matrix text whose frame has a bottom line: the line runs between the character cells, one cell
// below the text.
bool HasCellBottomLine(TpgdComponent* object) {
    auto* memo = dynamic_cast<TpgdDMPMemoView*>(object);
    return memo && memo->Frame()->HasSide(ftBottom);
}

TpgdShiftMode ShiftModeOf(TpgdComponent* object) {
    auto* view = dynamic_cast<TpgdView*>(object);
    return view ? view->ShiftMode() : smAlways;
}

bool OverlapsHorizontally(TpgdComponent* a, TpgdComponent* b) {
    return std::min(a->Left() + a->Width(), b->Left() + b->Width()) - std::max(a->Left(), b->Left()) > 1e-4;
}

// The column's X offset from the page's ColumnPositions ("," or "." as decimal point).
Extended ColumnPosition(TpgdReportPage* page, Integer column) {
    TStrings* positions = page->ColumnPositions();
    if (column < 1 || column > positions->Count()) return 0;
    return StrToFloatDef(positions->Strings(column - 1)) * pg01cm;
}

}  // namespace

void TpgdEngine::ShowBand(TpgdBand* band) {
    if (!band) return;
    if (band->KeepChild()) StartKeep(band, 0);
    OutputBand(band);
    if (band->Child() && (band->Visible() || band->PrintChildIfInvisible())) ShowBand(band->Child());
    if (band->KeepChild()) EndKeep(band);
    // A vertical data band adds its values per column while it is shown across its horizontal band.
    if (IsDataBand(band) && !band->Vertical()) FAggregates->AddAggregateValue(band, 0);
}

void TpgdEngine::ShowBandOfClass(TClass bandClass) { ShowBand(FindBand(bandClass)); }

Extended TpgdEngine::FreeSpace() {
    if (FPage && FPage->EndlessHeight()) return 1e6;
    return PageHeight() - PageFooterHeight() - CurY();
}

void TpgdEngine::OutputBand(TpgdBand* band) {
    if (band->HasVerticalBands && !band->Vertical()) {
        CrossBand(band);
        SetCurX(0);
        Store()->PageAddMode = TpgdPageAddMode::Append;
    }
    if (band->Vertical()) {
        ShowVerticalBand(band);
        return;
    }
    auto* data = dynamic_cast<TpgdDataBand*>(band);
    const bool multiColumn = data && data->Columns() > 1;
    if (!FOutputtingHeaders && band->Visible() && band->StartNewPage() && !FGatheringBand &&
        ((!data && !band->Is<TpgdGroupHeader>()) || band->Line != 1)) {
        FNewPageBand = band;
        auto* group = dynamic_cast<TpgdGroupHeader*>(band);
        if (group && group->ResetPageNumbers()) Store()->CloseLogicalPageRun();
        NewPage();
        FNewPageBand = nullptr;
    }
    PrepareBand(band);
    band->StretchedHeight = band->Height();
    try {
        if (band->Visible()) PlaceAndAdd(band, multiColumn);
    } catch (...) {
        UnprepareBand(band);
        throw;
    }
    UnprepareBand(band);
    FAggregates->ResetAggregates(band);
    if (band->Visible()) ShowSubreports(band);
}

void TpgdEngine::PlaceAndAdd(TpgdBand* band, bool multiColumn) {
    const bool isNull = band->Is<TpgdNullBand>();
    if (!multiColumn && !band->Is<TpgdOverlay>() && !isNull && !FGatheringBand && FreeSpace() < band->Height()) {
        if (band->AllowSplit()) {
            SplitBand(band);
            return;
        }
        if (SuppressRepeatedMemos(band)) {
            UnprepareBand(band);
            PrepareBand(band);
        }
        NewColumn();
    }
    if (!isNull) {
        band->SetLeft(multiColumn ? band->Left() + CurX() : CurX());
        band->SetTop(CurY());
    }
    if (FGatheringBand) {
        auto* copy = static_cast<TpgdBand*>(CreateInstance(band->ClassType(), nullptr));
        copy->Assign(band);
        copy->SetParent(FGatheringBand);
        for (Integer i = 0; i < band->ObjectCount(); ++i) {
            auto* object = static_cast<TpgdComponent*>(CreateInstance(band->ObjectAt(i)->ClassType(), nullptr));
            object->Assign(band->ObjectAt(i));
            object->SetParent(copy);
        }
    } else if (band->HasVerticalBands) {
        OutputCrossedBand(band);
    } else if (!FOutputtingHeaders || !Store()->HasObjectOfBand(band)) {
        Store()->AddObject(band);
    }
    SetCurY(CurY() + band->Height());
}

bool TpgdEngine::SuppressRepeatedMemos(TpgdBand* band) {
    bool any = false;
    for (Integer i = 0; i < band->ObjectCount(); ++i) {
        auto* memo = dynamic_cast<TpgdCustomMemoView*>(band->ObjectAt(i));
        if (!memo || !memo->SuppressRepeated()) continue;
        memo->ClearValue();
        any = true;
    }
    return any;
}

void TpgdEngine::PrepareBand(TpgdBand* band) {
    TpgdReport* report = Report();
    FAggregateBand = band;
    if (band->ShiftObjects()->Count() == 0) BuildShiftTree(band);
    const bool crossed = band == FCrossedBand;
    if (!crossed) {
        report->CurrentObjectName = band->Name();
        band->BeforePrint();
        report->NotifyBeforePrint(band);
    }
    // The cells copied into a crossed band were evaluated when they were made; its own objects are not.
    const Integer own = crossed && band->BaseObjectCount >= 0 ? band->BaseObjectCount : band->ObjectCount();
    std::vector<TpgdSubreport*> onParent;
    bool grew = false;
    for (Integer i = 0; i < band->ObjectCount(); ++i) {
        TpgdReportComponent* object = ObjectOf(band, i);
        auto* subreport = dynamic_cast<TpgdSubreport*>(object);
        if (subreport && subreport->Visible() && subreport->PrintOnParent()) onParent.push_back(subreport);
        if (i < own) {
            report->CurrentObjectName = object->Name();
            object->BeforePrint();
            if (band->Visible()) {
                report->NotifyBeforePrint(object);
                if (object->Visible()) {
                    object->FetchData();
                    if (auto* view = dynamic_cast<TpgdView*>(object)) report->RunScriptHandler(view, view->OnAfterData());
                }
            }
        }
        auto* stretcheable = dynamic_cast<TpgdStretcheable*>(object);
        if (band->Visible() && object->Visible() && stretcheable && stretcheable->StretchMode() != smDontStretch) {
            const Extended h = stretcheable->CalcHeight();
            if (h > object->Height()) {
                object->StretchAmount = h - object->Height();
                object->SetHeight(h);
                grew = true;
            } else {
                object->StretchAmount = 0;
            }
        }
    }
    if (!band->Visible()) return;
    if (grew) ApplyShiftTree(band, 0, true);
    if (!onParent.empty()) PrintSubreportsOnParent(band, onParent);
    Extended bottom = 0;
    TpgdComponent* lowest = nullptr;
    for (Integer i = 0; i < band->ObjectCount(); ++i) {
        TpgdComponent* object = band->ObjectAt(i);
        if (!lowest || object->Top() + object->Height() > bottom) {
            bottom = object->Top() + object->Height();
            lowest = object;
        }
    }
    if (lowest && HasCellBottomLine(lowest)) bottom += pg1CharY;
    if (band->Stretched()) band->SetHeight(bottom);
    report->CurrentObjectName = band->Name();
    report->RunScriptHandler(band, band->OnAfterCalcHeight());
    for (Integer i = 0; i < band->ObjectCount(); ++i) {
        auto* stretcheable = dynamic_cast<TpgdStretcheable*>(band->ObjectAt(i));
        if (!stretcheable || stretcheable->StretchMode() != smMaxHeight) continue;
        stretcheable->SetHeight(bottom - stretcheable->Top() - (HasCellBottomLine(stretcheable) ? pg1CharY : 0));
    }
}

void TpgdEngine::UnprepareBand(TpgdBand* band) {
    TpgdReport* report = Report();
    if (band->Visible()) {
        for (Integer i = 0; i < band->ObjectCount(); ++i) {
            report->CurrentObjectName = band->ObjectAt(i)->Name();
            report->NotifyAfterPrint(ObjectOf(band, i));
        }
    }
    for (Integer i = 0; i < band->ObjectCount(); ++i) ObjectOf(band, i)->AfterPrint();
    report->CurrentObjectName = band->Name();
    report->NotifyAfterPrint(band);
    band->AfterPrint();
    if (band->BaseObjectCount == -1) return;
    while (band->ObjectCount() > band->BaseObjectCount) delete band->ObjectAt(band->ObjectCount() - 1);
    band->BaseObjectCount = -1;
}

// --- the shift tree ---

void TpgdEngine::BuildShiftTree(TpgdBand* band) {
    // Ordered by the top, equal tops keeping their order among the band's objects.
    std::vector<TpgdReportComponent*> objects;
    for (Integer i = 0; i < band->ObjectCount(); ++i) {
        ObjectOf(band, i)->ShiftObjects()->Clear();
        objects.push_back(ObjectOf(band, i));
    }
    std::stable_sort(objects.begin(), objects.end(), [](TpgdReportComponent* a, TpgdReportComponent* b) {
        return PositionKey(a->Top()) < PositionKey(b->Top());
    });
    // The guide: a strip above every object (also one placed above the band's top), so that objects with
    // nothing above them follow it.
    Extended guideTop = -2;
    for (TpgdReportComponent* object : objects) guideTop = std::min(guideTop, object->Top() - 2);
    TpgdNullBand guide(nullptr);
    guide.SetBounds(0, guideTop, band->Width(), 1);
    std::vector<TpgdReportComponent*> nodes{&guide};
    nodes.insert(nodes.end(), objects.begin(), objects.end());
    auto overlapsVertically = [](TpgdComponent* a, TpgdComponent* b) {
        return std::min(a->Top() + a->Height(), b->Top() + b->Height()) - std::max(a->Top(), b->Top()) > 1e-4;
    };
    for (size_t a = 0; a < nodes.size(); ++a) {
        for (size_t b = a + 1; b < nodes.size(); ++b) {
            TpgdReportComponent* A = nodes[a];
            TpgdReportComponent* B = nodes[b];
            if (overlapsVertically(A, B) || !(A->Top() < B->Top()) || !OverlapsHorizontally(A, B)) continue;
            const Extended left = std::max(A->Left(), B->Left());
            const Extended right = std::min(A->Left() + A->Width(), B->Left() + B->Width());
            bool blocked = false;
            for (size_t c = a + 1; c < b && !blocked; ++c) {
                TpgdReportComponent* C = nodes[c];
                const bool inRange = std::min(right, C->Left() + C->Width()) - std::max(left, C->Left()) > 1e-4;
                blocked = inRange && !overlapsVertically(C, A) && !overlapsVertically(C, B);
            }
            if (!blocked) A->ShiftObjects()->Add(B);
        }
    }
    band->ShiftObjects()->Clear();
    for (Integer i = 0; i < guide.ShiftObjects()->Count(); ++i) band->ShiftObjects()->Add(guide.ShiftObjects()->Items(i));
}

void TpgdEngine::ApplyShiftTree(TpgdReportComponent* parent, Extended offset, bool parentIsBand) {
    TList* followers = parent->ShiftObjects();
    for (Integer i = 0; i < followers->Count(); ++i) {
        auto* q = static_cast<TpgdReportComponent*>(followers->Items(i));
        Extended passed = q->StretchAmount;
        switch (ShiftModeOf(q)) {
            case smAlways:
                q->SetTop(q->Top() + offset);
                passed += offset;
                break;
            case smDontShift: passed += offset; break;
            case smWhenOverlapped: {
                const Extended parentBottom = parent->Top() + parent->Height();
                if (parentIsBand || q->Top() >= parentBottom) break;
                passed += parentBottom - q->Top();
                q->SetTop(parentBottom);
                break;
            }
        }
        ApplyShiftTree(q, passed, false);
        q->StretchAmount = 0;
    }
}

// --- splitting ---

void TpgdEngine::SplitBand(TpgdBand* band) {
    std::vector<TpgdReportComponent*> all, pending;
    for (Integer i = 0; i < band->ObjectCount(); ++i) {
        TpgdReportComponent* object = ObjectOf(band, i);
        all.push_back(object);
        if (!object->Is<TpgdSubreport>()) pending.push_back(object);
        if (auto* stretcheable = dynamic_cast<TpgdStretcheable*>(object)) {
            stretcheable->BeginSplit();
            stretcheable->SavedHeight = stretcheable->Height();
        }
    }
    band->Objects()->Clear();
    auto restore = [&] {
        band->Objects()->Clear();
        for (TpgdReportComponent* object : all) band->Objects()->Add(object);
    };
    try {
        Extended space = FreeSpace();
        while (!pending.empty() && !Report()->Terminated()) {
            std::vector<TpgdReportComponent*> moved;
            auto pushBelow = [&](TpgdReportComponent* q, Extended by) {
                for (TpgdReportComponent* r : pending) {
                    if (r == q || r->Top() < q->Top() || !OverlapsHorizontally(q, r)) continue;
                    if (std::find(moved.begin(), moved.end(), r) != moved.end()) continue;
                    r->SetTop(r->Top() + by);
                    moved.push_back(r);
                }
            };
            const bool freshPart = CurY() <= FColumnTop + 1e-4;
            for (size_t i = 0; i < pending.size();) {
                TpgdReportComponent* q = pending[i];
                auto* stretcheable = dynamic_cast<TpgdStretcheable*>(q);
                // An object at the top of a fresh part that cannot fit at all goes whole, so the split ends.
                const bool forced = freshPart && q->Top() <= 1e-4 && space < q->Top() + q->Height() &&
                                    (!stretcheable || space - q->Top() <= 1e-4);
                if (space >= q->Top() + q->Height() || forced) {
                    band->Objects()->Add(q);
                    pending.erase(pending.begin() + Integer(i));
                    if (stretcheable && !forced) stretcheable->FitNextPart();
                    continue;
                }
                if (q->Top() < space) {
                    if (stretcheable) {
                        const Extended saved = stretcheable->SavedHeight;
                        stretcheable->SetHeight(space - q->Top());
                        const Extended u = stretcheable->FitNextPart();
                        pushBelow(q, u);
                        if (!FloatDiff(u, q->Height())) {
                            if (freshPart && q->Top() <= 1e-4) {
                                stretcheable->SetHeight(saved);
                                band->Objects()->Add(q);
                                pending.erase(pending.begin() + Integer(i));
                                continue;
                            }
                            q->SetTop(space);
                            q->SetHeight(saved);
                        } else {
                            band->Objects()->Add(q);
                            stretcheable->SavedHeight = saved - q->Height() + u;
                        }
                    } else {
                        pushBelow(q, space - q->Top());
                        q->SetTop(space);
                    }
                }
                ++i;
            }
            OutputSplitPart(band, pending.empty());
            band->Objects()->Clear();
            for (TpgdReportComponent* q : pending) {
                q->SetTop(q->Top() - space);
                auto* stretcheable = dynamic_cast<TpgdStretcheable*>(q);
                if (stretcheable && q->Top() < 0) {
                    q->SetTop(0);
                    q->SetHeight(stretcheable->SavedHeight);
                }
            }
            space = FreeSpace();
        }
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

void TpgdEngine::OutputSplitPart(TpgdBand* band, bool last) {
    Extended height = 0;
    for (Integer i = 0; i < band->ObjectCount(); ++i)
        height = std::max(height, band->ObjectAt(i)->Top() + band->ObjectAt(i)->Height());
    if (last) {
        for (Integer i = 0; i < band->ObjectCount(); ++i) {
            TpgdComponent* object = band->ObjectAt(i);
            auto* view = dynamic_cast<TpgdView*>(object);
            if (view && view->Align() == baBottom) object->SetTop(height - object->Height());
            auto* stretcheable = dynamic_cast<TpgdStretcheable*>(object);
            if (stretcheable && stretcheable->StretchMode() == smMaxHeight) object->SetHeight(height - object->Top());
        }
    }
    band->SetHeight(height);
    band->SetLeft(CurX());
    band->SetTop(CurY());
    Store()->AddObject(band);
    if (last)
        SetCurY(CurY() + height);
    else
        NewColumn();
}

// --- columns and pages ---

void TpgdEngine::NewColumn() {
    if (CurColumn() >= FPage->Columns()) {
        NewPage();
        return;
    }
    ShowColumnFooter();
    SetCurColumn(CurColumn() + 1);
    const Extended x = ColumnPosition(FPage, CurColumn());
    SetCurY(FColumnTop);
    for (Integer i = 0; i < FHeaderList->Count(); ++i) {
        TpgdHeaderListItem* item = FHeaderList->Items(i);
        if (!item->Band->Is<TpgdPageHeader>()) OutputHeaderChain(item->Band, item->Left + x);
    }
    SetCurX(FColumnOrigin + x);
}

void TpgdEngine::OutputHeaderChain(TpgdBand* band, Extended left) {
    for (TpgdBand* b = band; b; b = b->Child()) {
        b->Overflow = true;
        try {
            PrepareBand(b);
            if (b->Visible()) {
                b->SetLeft(left);
                b->SetTop(CurY());
                Store()->AddObject(b);
                SetCurY(CurY() + b->Height());
            }
        } catch (...) {
            UnprepareBand(b);
            b->Overflow = false;
            throw;
        }
        UnprepareBand(b);
        b->Overflow = false;
        if (!b->Visible() && !b->PrintChildIfInvisible()) break;
    }
}

void TpgdEngine::ShowColumnFooter() {
    TpgdBand* band = FindBand(TpgdColumnFooter::StaticClass());
    if (!band) return;
    PrepareBand(band);
    try {
        if (band->Visible()) {
            band->SetLeft(CurX() - FColumnOrigin);
            band->SetTop(CurY());
            Store()->AddObject(band);
            SetCurY(CurY() + band->Height());
        }
    } catch (...) {
        UnprepareBand(band);
        throw;
    }
    UnprepareBand(band);
    FAggregates->ResetAggregates(band);
}

void TpgdEngine::NewPage() {
    TpgdPreviewPages* store = Store();
    const bool keeping = FKeeping;
    if (keeping) {
        if (FKeepingFooter) FAggregates->DeleteValue(FKeepBand);
        store->MoveObjectsAside(FKeepPosition);
        SetCurY(store->LowestBandBottom());
    }
    FinishPage();
    AddPageWithHeaders();
    if (keeping) {
        FAggregates->EndKeep();
        store->MoveObjectsBack(0, CurY());
        store->Outline()->ShiftFollowingTops(FKeepOutlineItem, CurY());
        store->MoveAnchorsDown(FKeepAnchor, CurY());
        SetCurY(store->LowestBandBottom());
        if (FKeepingFooter) FAggregates->AddAggregateValue(FKeepBand, 0);
    }
    FKeeping = false;
    if (!FPage->OutlineText().empty()) {
        Report()->CurrentObjectName = FPage->Name();
        store->Outline()->LevelRoot();
        store->Outline()->AddItem(VarToStr(Report()->Calc(FPage->OutlineText())), 0);
    }
}

void TpgdEngine::FinishPage() {
    ShowColumnFooter();
    if (!FLastPage) {
        SetCurX(FColumnOrigin);
        SetCurColumn(1);
    } else if (!FSummaryGuard) {
        FSummaryGuard = true;
        TScopeExit restore([&] { FSummaryGuard = false; });
        ShowBandOfClass(TpgdReportSummary::StaticClass());
    }
    if (TpgdBand* footer = FindBand(TpgdPageFooter::StaticClass())) {
        SetCurY(PageHeight() - footer->Height());
        OutputPageBand(footer);
    }
    auto* overlay = static_cast<TpgdOverlay*>(FindBand(TpgdOverlay::StaticClass()));
    if (overlay && overlay->PrintOnTop()) {
        SetCurY(0);
        OutputPageBand(overlay);
    }
    FFirstPage = false;
}

void TpgdEngine::OutputPageBand(TpgdBand* band) {
    PrepareBand(band);
    bool reset = true;
    try {
        if (band->Visible()) {
            band->SetLeft(0);
            band->SetTop(CurY());
            auto* footer = dynamic_cast<TpgdPageFooter*>(band);
            if (footer && ((FFirstPage && !footer->PrintOnFirstPage()) || (FLastPage && !footer->PrintOnLastPage()))) {
                reset = false;
            } else {
                if (!Store()->HasObjectOfBand(band)) Store()->AddObject(band);
                SetCurY(CurY() + band->Height());
            }
        }
    } catch (...) {
        UnprepareBand(band);
        throw;
    }
    UnprepareBand(band);
    if (reset) FAggregates->ResetAggregates(band);
}

void TpgdEngine::AddPageWithHeaders() {
    Store()->AddPage(FPage);
    SetCurY(0);
    auto* overlay = static_cast<TpgdOverlay*>(FindBand(TpgdOverlay::StaticClass()));
    if (overlay && !overlay->PrintOnTop()) ShowBand(overlay);
    SetCurY(0);
    FColumnTop = 0;
    const Extended x = CurX();
    for (Integer i = 0; i < FHeaderList->Count(); ++i) {
        TpgdHeaderListItem* item = FHeaderList->Items(i);
        TpgdBand* band = item->Band;
        SetCurX(item->Left);
        if (!band || band == FNewPageBand) continue;
        auto* pageHeader = dynamic_cast<TpgdPageHeader*>(band);
        if (FFirstPage && pageHeader && !pageHeader->PrintOnFirstPage()) {
            if (!band->PrintChildIfInvisible()) continue;
            band = band->Child();
            if (!band) continue;
        }
        if ((FKeeping && item->InKeepBlock) || (band->Is<TpgdHeader>() && FNoHeaderReprint)) continue;
        const Integer line = CurLine, lineThrough = CurLineThrough;
        CurLine = band->Line;
        CurLineThrough = band->LineThrough;
        band->Overflow = true;
        FOutputtingHeaders = true;
        if (band->Is<TpgdReportTitle>()) item->Band = nullptr;
        if (band->Is<TpgdPageHeader>()) FColumnTop = band->Height();
        auto restore = [&] {
            band->Overflow = false;
            FOutputtingHeaders = false;
            CurLine = line;
            CurLineThrough = lineThrough;
        };
        try {
            ShowBand(band);
        } catch (...) {
            restore();
            throw;
        }
        restore();
    }
    SetCurX(x);
}

// --- keep-together blocks ---

void TpgdEngine::StartKeep(TpgdBand* band, Integer position) {
    if (FKeeping || FRecordPending) return;
    FKeeping = true;
    FKeepBand = band;
    FKeepPosition = position == 0 ? Store()->CurrentObjectCount() : position;
    FKeepOutlineItem = Store()->Outline()->LastItem();
    FKeepAnchor = Store()->LastAnchorIndex();
    FAggregates->StartKeep();
}

void TpgdEngine::EndKeep(TpgdBand* band) {
    if (!FKeeping || FKeepBand != band) return;
    FKeeping = false;
    FAggregates->EndKeep();
}

// --- subreports ---

void TpgdEngine::RunSubreportPage(TpgdSubreport* subreport) {
    if (subreport->Page()) RunDataBands(subreport->Page()->HorizontalDataBands());
}

void TpgdEngine::ShowSubreports(TpgdBand* band) {
    std::vector<TpgdSubreport*> subreports;
    for (Integer i = 0; i < band->ObjectCount(); ++i) {
        auto* subreport = dynamic_cast<TpgdSubreport*>(band->ObjectAt(i));
        if (subreport && subreport->Visible() && !subreport->PrintOnParent()) subreports.push_back(subreport);
    }
    if (subreports.empty()) return;
    TpgdPreviewPages* store = Store();
    const Integer page = store->CurPage, column = CurColumn();
    const Extended x = CurX(), y = CurY(), origin = FColumnOrigin;
    Integer endPage = page, endColumn = column;
    Extended endY = y;
    for (TpgdSubreport* subreport : subreports) {
        store->CurPage = page;
        SetCurColumn(column);
        FColumnOrigin = origin + subreport->Left();
        SetCurX(x + subreport->Left());
        SetCurY(y - band->Height() + subreport->Top());
        RunSubreportPage(subreport);
        const bool further = store->CurPage > endPage ||
                             (store->CurPage == endPage && (CurColumn() > endColumn ||
                                                            (CurColumn() == endColumn && CurY() > endY)));
        if (further) {
            endPage = store->CurPage;
            endColumn = CurColumn();
            endY = CurY();
        }
    }
    store->CurPage = endPage;
    SetCurColumn(endColumn);
    SetCurY(endY);
    SetCurX(origin + (endColumn > 1 ? ColumnPosition(FPage, endColumn) : 0));
    FColumnOrigin = origin;
}

void TpgdEngine::PrintSubreportsOnParent(TpgdBand* band, const std::vector<TpgdSubreport*>& subreports) {
    const bool outermost = !FGatheringBand;
    if (outermost) {
        FGatheringBand = new TpgdNullBand(nullptr);
        band->BaseObjectCount = band->ObjectCount();
    }
    const Extended x = CurX(), y = CurY(), origin = FColumnOrigin;
    auto restore = [&] {
        SetCurX(x);
        SetCurY(y);
        FColumnOrigin = origin;
    };
    try {
        for (TpgdSubreport* subreport : subreports) {
            FColumnOrigin = origin + subreport->Left();
            SetCurX(x + subreport->Left());
            SetCurY(subreport->Top());
            RunSubreportPage(subreport);
        }
    } catch (...) {
        restore();
        if (outermost) FreeAndNil(FGatheringBand);
        throw;
    }
    restore();
    if (!outermost) return;
    std::unique_ptr<TpgdNullBand> gathered(FGatheringBand);
    FGatheringBand = nullptr;
    gathered->GetAllObjects();
    std::vector<TpgdView*> views;
    for (Integer i = 0; i < gathered->AllObjects()->Count(); ++i) {
        auto* view = dynamic_cast<TpgdView*>(static_cast<TpgdComponent*>(gathered->AllObjects()->Items(i)));
        if (view && !view->Is<TpgdSubreport>()) views.push_back(view);
    }
    for (TpgdView* view : views) {
        const Extended left = view->AbsLeft(), top = view->AbsTop();
        view->SetParent(band);
        view->SetParentFont(false);
        view->SetLeft(left);
        view->SetTop(top);
        if (auto* stretcheable = dynamic_cast<TpgdStretcheable*>(view)) stretcheable->SetStretchMode(smDontStretch);
    }
}
