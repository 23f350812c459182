// pgdPreviewWorkspace.cpp - the page list with its rows, and the workspace that paints, scrolls, searches and
// answers the mouse.
#include <algorithm>
#include <cmath>

#include "platform/rtl/CodePage.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Metafile.h"
#include "report/engine/pgdPreview.h"
#include "report/pgdPages.h"

HX_CLASS_IMPL(TpgdPageItem)
HX_CLASS_IMPL(TpgdPageList)
HX_CLASS_IMPL(TpgdPreviewWorkspace)

namespace {

Integer RoundedPixels(Extended value) { return Integer(std::nearbyint(double(value))); }

RECT Moved(RECT r, Integer dx, Integer dy) {
    OffsetRect(&r, dx, dy);
    return r;
}

}  // namespace

TpgdSearchState& SearchState() {
    static TpgdSearchState state;
    return state;
}

// --- page list ---

TpgdPageList::TpgdPageList() : TCollection(TpgdPageItem::StaticClass(), &NewCollectionItem<TpgdPageItem>) {}

void TpgdPageList::AddPageSize(Integer width, Integer height, Extended zoom) {
    auto* item = static_cast<TpgdPageItem*>(Add());
    // Sizes beyond the 16-bit fields are held at their largest value.
    item->Width = Word(std::clamp(RoundedPixels(width * zoom), 0, 65535));
    item->Height = Word(std::clamp(RoundedPixels(height * zoom), 0, 65535));
}

void TpgdPageList::ArrangeRows(Integer clientWidth) {
    FMaxWidth = 0;
    Integer first = 0, top = 10;
    while (first < Count()) {
        Integer rowWidth = 0, rowHeight = 0, j = first;
        while (j < Count()) {
            TpgdPageItem* item = Items(j);
            if (rowWidth > 0 && rowWidth + item->Width > clientWidth) break;
            item->Left = rowWidth;
            item->Top = top;
            rowWidth += item->Width + 10;
            rowHeight = std::max(rowHeight, Integer(item->Height));
            ++j;
        }
        FMaxWidth = std::max(FMaxWidth, rowWidth);
        const Integer shift = std::max((clientWidth - rowWidth + 10) / 2, 0) + 10;
        for (Integer i = first; i < j; ++i) Items(i)->Left += shift;
        top += rowHeight + 10;
        first = j;
    }
}

Integer TpgdPageList::PageAtPoint(Integer y, Integer x) const {
    Integer lo = 0, hi = Count() - 1;
    while (hi >= lo) {
        const Integer mid = (lo + hi) / 2;
        const Integer bias = x != 0 ? 0 : RoundedPixels(Items(mid)->Height / 5.0L);
        if (Items(mid)->Top > y + bias)
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    if (x == 0) return hi;
    for (Integer i = hi - 20; i <= hi + 20; ++i) {
        if (i < 0 || i >= Count()) continue;
        const TpgdPageItem* item = Items(i);
        if (x >= item->Left && x < item->Left + item->Width && y >= item->Top && y < item->Top + item->Height) return i;
    }
    return hi;
}

RECT TpgdPageList::PageRect(Integer index, Integer clientWidth, Extended zoom) const {
    if (index >= 0 && index < Count()) {
        const TpgdPageItem* item = Items(index);
        return RECT{item->Left, item->Top, item->Left + item->Width, item->Top + item->Height};
    }
    // An A4 page at 96 dpi stands in for a page the list does not hold.
    const Extended w = zoom * 794;
    const Integer left = clientWidth >= w ? RoundedPixels((clientWidth - w) / 2) : 10;
    const Integer top = RoundedPixels(zoom * 10);
    return RECT{left, top, RoundedPixels(w) + left, RoundedPixels(zoom * 1123) + top};
}

POINT TpgdPageList::ContentSize() const {
    if (Count() == 0) return POINT{0, 0};
    const TpgdPageItem* last = Items(Count() - 1);
    return POINT{FMaxWidth, last->Top + last->Height};
}

// --- workspace ---

TpgdPreviewWorkspace::TpgdPreviewWorkspace(TComponent* owner) : TpgdScrollWin(owner), FPageList(new TpgdPageList) {
    SmallChange = 8;
    LargeChange = 300;
}

TpgdPreviewWorkspace::~TpgdPreviewWorkspace() {
    delete FSearchMetafile;
    delete FPageList;
}

Integer TpgdPreviewWorkspace::ClientWidthForRows() const { return Width() - GetSystemMetrics(SM_CXVSCROLL) - 26; }

void TpgdPreviewWorkspace::UpdateScrollRanges() {
    const POINT size = FPageList->ContentSize();
    SetHorzRange(size.x + 10);
    SetVertRange(size.y + 10);
}

void TpgdPreviewWorkspace::ScrollToPage(Integer pageNo) {
    if (DisableUpdate) return;
    SetVertPosition(FPageList->PageRect(pageNo - 1, ClientWidthForRows(), Zoom).top - 10);
}

void TpgdPreviewWorkspace::ScrollToPosition(Integer pageNo, Integer top) {
    Integer extra = 0;
    if (top != 0 && PreviewPages)
        if (TpgdReportPage* page = PreviewPages->PageAt(pageNo - 1))
            extra = RoundedPixels((page->TopMargin() * 3.77953 + top) * Zoom);
    SetVertPosition(FPageList->PageRect(pageNo - 1, ClientWidthForRows(), Zoom).top - 10 + extra);
}

void TpgdPreviewWorkspace::Resize() {
    TpgdScrollWin::Resize();
    SetHorzPage(ClientRect().right);
    SetVertPage(ClientRect().bottom);
}

void TpgdPreviewWorkspace::PaintPages(bool frameOnly) {
    if (!Visible() || !HandleAllocated()) return;
    TCanvas* canvas = Canvas();
    const RECT client = ClientRect();
    canvas->Brush()->SetStyle(bsSolid);
    if (Locked || FPageList->Count() == 0) {
        canvas->Brush()->SetColor(BackColor);
        canvas->FillRect(client);
        return;
    }
    if (!PreviewPages) return;
    HDC dc = canvas->Handle();
    HRGN saved = CreateRectRgn(0, 0, client.right, client.bottom);
    const bool hadClip = GetClipRgn(dc, saved) == 1;
    const Integer width = ClientWidthForRows();
    const Integer first = FPageList->PageAtPoint(FOffsetY, 0);
    std::vector<Integer> candidates;
    for (Integer i = first - 40; i <= first + 40; ++i) {
        if (i < 0) continue;
        if (i >= FPageList->Count()) break;
        candidates.push_back(i);
    }
    auto visible = [&](const RECT& r) { return r.top <= client.bottom && r.bottom >= 0 && RectVisible(dc, &r); };
    for (Integer i : candidates) {
        const RECT r = Moved(FPageList->PageRect(i, width, Zoom), -FOffsetX, -FOffsetY);
        if (visible(r)) ExcludeClipRect(dc, r.left, r.top, r.right, r.bottom);
    }
    canvas->Brush()->SetColor(BackColor);
    canvas->FillRect(client);
    SelectClipRgn(dc, hadClip ? saved : nullptr);
    const RECT current = Moved(FPageList->PageRect(CurrentPage - 1, width, Zoom), -FOffsetX, -FOffsetY);
    canvas->Pen()->SetColor(ActiveFrameColor);
    canvas->Pen()->SetWidth(2);
    canvas->Pen()->SetMode(pmCopy);
    canvas->Pen()->SetStyle(psSolid);
    canvas->Polyline({{current.left - 1, current.top - 1},
                      {current.right + 1, current.top - 1},
                      {current.right + 1, current.bottom + 1},
                      {current.left - 1, current.bottom + 1},
                      {current.left - 1, current.top - 2}});
    if (!frameOnly) {
        for (Integer i : candidates) {
            RECT r = Moved(FPageList->PageRect(i, width, Zoom), -FOffsetX, -FOffsetY);
            r.bottom += 1;
            if (visible(r)) PaintPage(i, r);
        }
    }
    DeleteObject(saved);
}

void TpgdPreviewWorkspace::PaintPage(Integer index, RECT r) {
    TCanvas* canvas = Canvas();
    canvas->Pen()->SetColor(FrameColor);
    canvas->Pen()->SetWidth(1);
    canvas->Pen()->SetMode(pmCopy);
    canvas->Pen()->SetStyle(psSolid);
    canvas->Brush()->SetColor(clWhite);
    canvas->Brush()->SetStyle(bsSolid);
    r.bottom -= 1;
    canvas->Rectangle(r.left, r.top, r.right, r.bottom);
    PreviewPages->DrawPage(index, canvas, Zoom, Zoom, r.left, r.top);
    if (Thumbnail) {
        canvas->Font()->SetName("Arial");
        canvas->Font()->SetSize(8);
        canvas->Font()->SetStyle(0);
        canvas->Font()->SetColor(clWhite);
        canvas->Brush()->SetColor(BackColor);
        canvas->TextOut(r.left + 1, r.top + 1, " " + IntToStr(index + 1) + " ");
    }
    const TpgdSearchState& search = SearchState();
    if (!search.Found || index != LastFoundPage) return;
    const RECT found{RoundedPixels(search.FoundRect.left * Zoom), RoundedPixels(search.FoundRect.top * Zoom),
                     RoundedPixels(search.FoundRect.right * Zoom), RoundedPixels(search.FoundRect.bottom * Zoom)};
    canvas->Pen()->SetColor(clWhite);
    canvas->Pen()->SetMode(pmXor);
    for (Integer y = found.top; y <= found.bottom; ++y) {
        canvas->MoveTo(r.left + found.left - 1, r.top + y);
        canvas->LineTo(r.left + found.right + 1, r.top + y);
    }
    canvas->Pen()->SetMode(pmCopy);
}

void TpgdPreviewWorkspace::HorzPositionChanged() {
    const Integer distance = FOffsetX - HorzPosition();
    const RECT client = ClientRect();
    if (HandleAllocated())
        ScrollWindowEx(Handle(), distance, 0, &client, &client, nullptr, nullptr, SW_INVALIDATE | SW_ERASE);
    FOffsetX = HorzPosition();
}

void TpgdPreviewWorkspace::VertPositionChanged() {
    const Integer distance = FOffsetY - VertPosition();
    const RECT client = ClientRect();
    if (HandleAllocated())
        ScrollWindowEx(Handle(), 0, distance, &client, &client, nullptr, nullptr, SW_INVALIDATE | SW_ERASE);
    FOffsetY = VertPosition();
    if (Thumbnail || !Preview) return;
    DisableUpdate = true;
    Preview->SetPageNo(FPageList->PageAtPoint(FOffsetY, 0) + 1);
    DisableUpdate = false;
}

void TpgdPreviewWorkspace::MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) {
    TpgdScrollWin::MouseDown(button, shift, x, y);
    if (FPageList->Count() == 0 || Locked || button != mbLeft) return;
    FDown = true;
    FLastPoint = POINT{x, y};
}

void TpgdPreviewWorkspace::MouseMove(TShiftState shift, Integer x, Integer y) {
    TpgdScrollWin::MouseMove(shift, x, y);
    if (FPageList->Count() == 0 || Locked || Thumbnail) return;
    if (FDown) {
        SetHorzPosition(HorzPosition() - (x - FLastPoint.x));
        SetVertPosition(VertPosition() - (y - FLastPoint.y));
        FLastPoint = POINT{x, y};
        return;
    }
    const Integer page = FPageList->PageAtPoint(y + FOffsetY, x + FOffsetX);
    const RECT r = FPageList->PageRect(page, ClientWidthForRows(), Zoom);
    TCursor cursor = DefaultCursor;
    if (PreviewPages)
        PreviewPages->ObjectAtPoint(page, x, y, mbLeft, 0, Zoom, r.left - FOffsetX, r.top - FOffsetY, false, cursor);
    SetCursor(cursor);
}

void TpgdPreviewWorkspace::MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) {
    TpgdScrollWin::MouseUp(button, shift, x, y);
    if (!Thumbnail && Preview && Preview->OnClick) Preview->OnClick(Preview);
    if (FPageList->Count() == 0 || Locked) return;
    FDown = false;
    const Integer page = FPageList->PageAtPoint(y + FOffsetY, x + FOffsetX);
    if (Preview) {
        DisableUpdate = true;
        Preview->SetPageNo(page + 1);
        DisableUpdate = false;
    }
    if (Thumbnail || button == mbRight || !PreviewPages) return;
    const RECT r = FPageList->PageRect(page, ClientWidthForRows(), Zoom);
    TCursor cursor = DefaultCursor;
    PreviewPages->ObjectAtPoint(page, x, y, button, shift, Zoom, r.left - FOffsetX, r.top - FOffsetY, true, cursor);
}

// --- search ---

int CALLBACK TpgdPreviewWorkspace::FindTextInRecord(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM) {
    TpgdSearchState& search = SearchState();
    const Integer counter = search.RecordCount++;
    if (record->iType != EMR_EXTTEXTOUTA && record->iType != EMR_EXTTEXTOUTW) return 1;
    const auto* text = reinterpret_cast<const EMREXTTEXTOUTW*>(record);
    const char* base = reinterpret_cast<const char*>(record);
    String found;
    if (record->iType == EMR_EXTTEXTOUTW)
        found = WideToAnsi(WideString(reinterpret_cast<const char16_t*>(base + text->emrtext.offString), text->emrtext.nChars));
    else
        found = String(base + text->emrtext.offString, text->emrtext.nChars);
    const bool contained = search.CaseSensitive ? found.find(search.Text) != String::npos
                                                : AnsiUpperCase(found).find(AnsiUpperCase(search.Text)) != String::npos;
    if (!contained || counter <= search.LastFoundRecord) return 1;
    search.Found = true;
    search.FoundRect = RECT{text->rclBounds.left, text->rclBounds.top, text->rclBounds.right, text->rclBounds.bottom};
    search.LastFoundRecord = counter;
    return 0;
}

void TpgdPreviewWorkspace::FindInPages() {
    TpgdSearchState& search = SearchState();
    search.Found = false;
    if (!PreviewPages) return;
    while (LastFoundPage < PreviewPages->PageCount()) {
        if (!FSearchMetafile || FSearchPage != LastFoundPage) {
            delete FSearchMetafile;
            FSearchMetafile = new TMetafile;
            {
                TMetafileCanvas canvas(FSearchMetafile, nullptr);
                PreviewPages->DrawPage(LastFoundPage, &canvas, 1, 1, 0, 0);
            }
            FSearchPage = LastFoundPage;
        }
        search.RecordCount = 0;
        const RECT none{0, 0, 0, 0};
        EnumEnhMetaFile(nullptr, FSearchMetafile->Handle(), &FindTextInRecord, nullptr, &none);
        if (search.Found) break;
        search.LastFoundRecord = -1;
        ++LastFoundPage;
    }
    if (!search.Found) return;
    const RECT p = FPageList->PageRect(LastFoundPage, ClientWidthForRows(), Zoom);
    const RECT f{RoundedPixels(search.FoundRect.left * Zoom), RoundedPixels(search.FoundRect.top * Zoom),
                 RoundedPixels(search.FoundRect.right * Zoom), RoundedPixels(search.FoundRect.bottom * Zoom)};
    const RECT client = ClientRect();
    if (p.top + f.top < FOffsetY || p.top + f.bottom > client.bottom + FOffsetY)
        SetVertPosition(p.top + f.bottom - client.bottom + 20);
    if (p.left + f.left < FOffsetX || p.left + f.right > client.right + FOffsetX)
        SetHorzPosition(p.left + f.right - client.right + 20);
    Repaint();
}
