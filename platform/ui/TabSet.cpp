// TabSet.cpp - TTabSet: layout of the tabs from the first one shown, painting (background, the line the
// tabs hang from, the tabs with the selected one last), selection by click, and the scroll arrows.
#include "platform/ui/TabSet.h"

#include <algorithm>

#include "platform/ui/Bitmap.h"

HX_CLASS_IMPL(TTabScroller)
HX_COMPONENT_IMPL(TTabSet)

namespace {

constexpr Integer kTabMargin = 5;  // blank space left and right of a caption
constexpr Integer kEdgeSlant = 4;  // how far a tab's sides lean inward at the bottom
constexpr Integer kArrowWidth = 12;

}  // namespace

// --- TTabScroller

TTabScroller::TTabScroller(TTabSet* tabSet) : TCustomControl(tabSet), FTabSet(tabSet) {
    FControlStyle = Bit(csOpaque);
    FWidth = 2 * kArrowWidth;
    FHeight = 13;
    FVisible = false;
}

void TTabScroller::Paint() {
    const bool canGoBack = FTabSet->FirstIndex() > 0;
    const bool canGoOn = FTabSet->FirstIndex() + FTabSet->VisibleTabs() < FTabSet->Tabs()->Count();
    RECT left{0, 0, Width() / 2, Height()}, right{Width() / 2, 0, Width(), Height()};
    HDC dc = Canvas()->Handle();
    DrawFrameControl(dc, &left, DFC_SCROLL, DFCS_SCROLLLEFT | (canGoBack ? 0 : DFCS_INACTIVE));
    DrawFrameControl(dc, &right, DFC_SCROLL, DFCS_SCROLLRIGHT | (canGoOn ? 0 : DFCS_INACTIVE));
}

void TTabScroller::MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) {
    TCustomControl::MouseDown(button, shift, x, y);
    if (button != mbLeft) return;
    FTabSet->SetFirstIndex(FTabSet->FirstIndex() + (x < Width() / 2 ? -1 : 1));
}

// --- TTabSet

const TMessageMap& TTabSet::StaticMessageMap() {
    static const TMessageMap map{&TCustomControl::StaticMessageMap(), {HX_ON(CM_FONTCHANGED, TTabSet, CMFontChanged)}};
    return map;
}

void TTabSet::Describe(TClassInfoBuilder& b) {
    b.Property("AutoScroll", &TTabSet::AutoScroll, &TTabSet::SetAutoScroll).Default(1);
    b.Property("BackgroundColor", &TTabSet::BackgroundColor, &TTabSet::SetBackgroundColor).Default(clBtnFace);
    b.Property("DitherBackground", &TTabSet::DitherBackground, &TTabSet::SetDitherBackground).Default(1);
    b.Property("EndMargin", &TTabSet::EndMargin, &TTabSet::SetEndMargin).Default(5);
    b.Property("FirstIndex", &TTabSet::FirstIndex, &TTabSet::SetFirstIndex).Default(0);
    b.Property("SelectedColor", &TTabSet::SelectedColor, &TTabSet::SetSelectedColor).Default(clBtnFace);
    b.Property("StartMargin", &TTabSet::StartMargin, &TTabSet::SetStartMargin).Default(5);
    b.Property("Style", &TTabSet::Style, &TTabSet::SetStyle).Default(tsStandard);
    b.Property("TabHeight", &TTabSet::TabHeight, &TTabSet::SetTabHeight).Default(20);
    b.Property("Tabs", &TTabSet::Tabs, &TTabSet::SetTabs);
    b.Property("TabIndex", &TTabSet::TabIndex, &TTabSet::SetTabIndex).Default(-1);
    b.Property("UnselectedColor", &TTabSet::UnselectedColor, &TTabSet::SetUnselectedColor).Default(clWindow);
    b.Property("OnChange", &TTabSet::OnChange, &TTabSet::OnChange);
    b.Property("OnDrawTab", &TTabSet::OnDrawTab, &TTabSet::OnDrawTab);
    b.Property("OnMeasureTab", &TTabSet::OnMeasureTab, &TTabSet::OnMeasureTab);
}

// The arrows are the first component the tab set owns, so those who look for them find them there.
TTabSet::TTabSet(TComponent* owner) : TCustomControl(owner), FTabs(std::make_unique<TStringList>()) {
    FControlStyle = Bit(csCaptureMouse) | Bit(csClickEvents) | Bit(csDoubleClicks) | Bit(csOpaque);
    FWidth = 185;
    FHeight = 21;
    FDoubleBuffered = true;
    FScroller = new TTabScroller(this);
    FScroller->SetParent(this);
    FTabs->OnChange = TNotifyEvent::Of<&TTabSet::TabsChanged>(this);
}

TTabSet::~TTabSet() { Destroying(); }

void TTabSet::TabsChanged(TObject*) {
    const Integer count = FTabs->Count();
    if (FTabIndex >= count) FTabIndex = count - 1;
    if (FFirstIndex >= count) FFirstIndex = std::max(count - 1, 0);
    LayoutTabs();
}

void TTabSet::CMFontChanged(TMessage& message) {
    TCustomControl::CMFontChanged(message);
    LayoutTabs();
}

void TTabSet::Resize() {
    TCustomControl::Resize();
    LayoutTabs();
}

Integer TTabSet::MeasureTab(Integer index, TCanvas* canvas) {
    Integer width = canvas->TextWidth(FTabs->Strings(index)) + 2 * kTabMargin;
    if (FStyle == tsOwnerDraw && OnMeasureTab) OnMeasureTab(this, index, width);
    return width;
}

// The tabs from FirstIndex on that fit before the end margin; while they do not all fit, the arrows take
// the space before the end margin.
void TTabSet::LayoutTabs() {
    TBitmap probe;
    probe.Canvas()->SetFont(Font());
    const Integer count = FTabs->Count();
    auto place = [&](Integer end) {
        FTabRects.clear();
        Integer x = FStartMargin;
        for (Integer i = FFirstIndex; i < count; ++i) {
            const Integer width = MeasureTab(i, probe.Canvas());
            if (x + width > end) break;
            FTabRects.push_back(RECT{x, 0, x + width, FTabHeight});
            x += width;
        }
    };
    const Integer end = FWidth - FEndMargin;
    place(end);
    const bool arrows = FAutoScroll && (FFirstIndex > 0 || FFirstIndex + VisibleTabs() < count);
    if (arrows) place(end - FScroller->Width());
    const Integer arrowHeight = std::min(FScroller->Height(), std::max(FTabHeight - 4, 1));
    FScroller->SetBounds(end - FScroller->Width(), 2, FScroller->Width(), arrowHeight);
    FScroller->SetVisible(arrows);
    FScroller->Invalidate();
    Invalidate();
}

void TTabSet::SetTabIndex(Integer value) {
    if (value == FTabIndex || value < -1 || value >= FTabs->Count()) return;
    if (!CanChange(value)) return;
    FTabIndex = value;
    // Brought into view: scrolled back to it, or on until it is shown.
    if (value >= 0 && value < FFirstIndex) FFirstIndex = value;
    LayoutTabs();
    while (value >= FFirstIndex + VisibleTabs() && FFirstIndex < value) {
        ++FFirstIndex;
        LayoutTabs();
    }
}

bool TTabSet::CanChange(Integer newTab) {
    bool allow = true;
    if (OnChange) OnChange(this, newTab, allow);
    return allow;
}

void TTabSet::SetFirstIndex(Integer value) {
    value = std::clamp<Integer>(value, 0, std::max(FTabs->Count() - 1, 0));
    if (value == FFirstIndex) return;
    FFirstIndex = value;
    LayoutTabs();
}

void TTabSet::SetStartMargin(Integer value) {
    FStartMargin = value;
    LayoutTabs();
}

void TTabSet::SetEndMargin(Integer value) {
    FEndMargin = value;
    LayoutTabs();
}

void TTabSet::SetAutoScroll(bool value) {
    FAutoScroll = value;
    LayoutTabs();
}

void TTabSet::SetTabHeight(Integer value) {
    FTabHeight = value;
    LayoutTabs();
}

void TTabSet::SetStyle(TTabSetStyle value) {
    FStyle = value;
    LayoutTabs();
}

void TTabSet::SetSelectedColor(TColor value) {
    FSelectedColor = value;
    Invalidate();
}

void TTabSet::SetUnselectedColor(TColor value) {
    FUnselectedColor = value;
    Invalidate();
}

void TTabSet::SetBackgroundColor(TColor value) {
    FBackgroundColor = value;
    Invalidate();
}

void TTabSet::SetDitherBackground(bool value) {
    FDitherBackground = value;
    Invalidate();
}

Integer TTabSet::ItemAtPos(POINT pos) const {
    for (size_t i = 0; i < FTabRects.size(); ++i)
        if (PtInRect(&FTabRects[i], pos)) return FFirstIndex + static_cast<Integer>(i);
    return -1;
}

RECT TTabSet::ItemRect(Integer index) const {
    const Integer shown = index - FFirstIndex;
    if (shown < 0 || shown >= VisibleTabs()) return RECT{};
    return FTabRects[static_cast<size_t>(shown)];
}

void TTabSet::SelectNext(bool goForward) {
    const Integer count = FTabs->Count();
    if (count == 0) return;
    SetTabIndex(goForward ? (FTabIndex + 1) % count : (FTabIndex + count - 1) % count);
}

void TTabSet::MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) {
    if (button == mbLeft) {
        const Integer index = ItemAtPos(POINT{x, y});
        if (index >= 0) SetTabIndex(index);
    }
    TCustomControl::MouseDown(button, shift, x, y);
}

void TTabSet::PaintBackground(TCanvas* canvas) {
    TBitmap pattern;
    if (FDitherBackground) {
        pattern.SetSize(8, 8);
        for (Integer y = 0; y < 8; ++y)
            for (Integer x = 0; x < 8; ++x)
                pattern.Canvas()->SetPixel(x, y, (x + y) % 2 ? FBackgroundColor : clBtnHighlight);
        canvas->Brush()->SetBitmap(&pattern);
    } else {
        canvas->Brush()->SetColor(FBackgroundColor);
    }
    canvas->FillRect(TRect{0, 0, FWidth, FHeight});
    canvas->Brush()->SetBitmap(nullptr);
    // The line the tabs hang from: the lower edge of the page above.
    canvas->Pen()->SetColor(clWindowFrame);
    canvas->MoveTo(0, 0);
    canvas->LineTo(FWidth, 0);
}

void TTabSet::DrawTab(TCanvas* canvas, const RECT& rect, Integer index, bool selected) {
    if (FStyle == tsOwnerDraw) {
        if (OnDrawTab) OnDrawTab(this, canvas, rect, index, selected);
        return;
    }
    const String& text = FTabs->Strings(index);
    canvas->Brush()->SetStyle(bsClear);
    const TSize size = canvas->TextExtent(text);
    canvas->TextOut(rect.left + (rect.right - rect.left - size.cx) / 2,
                    rect.top + (rect.bottom - rect.top - size.cy) / 2, text);
}

// A tab is a trapezoid below the line; the selected one is filled with its own colour and opens the line.
void TTabSet::PaintTab(TCanvas* canvas, Integer index, const RECT& rect, bool selected) {
    const Integer bottom = rect.bottom - 1;
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(selected ? FSelectedColor : FUnselectedColor);
    canvas->Pen()->SetColor(clWindowFrame);
    canvas->Polygon({TPoint{rect.left, 0}, TPoint{rect.left + kEdgeSlant, bottom},
                     TPoint{rect.right - kEdgeSlant, bottom}, TPoint{rect.right, 0}});
    if (selected) {
        canvas->Pen()->SetColor(FSelectedColor);
        canvas->MoveTo(rect.left + 1, 0);
        canvas->LineTo(rect.right, 0);
    }
    canvas->Font()->Assign(Font());
    DrawTab(canvas, RECT{rect.left + kEdgeSlant, 1, rect.right - kEdgeSlant, bottom}, index, selected);
}

void TTabSet::Paint() {
    TCanvas* canvas = Canvas();
    PaintBackground(canvas);
    Integer selectedShown = -1;
    for (size_t i = 0; i < FTabRects.size(); ++i) {
        const Integer index = FFirstIndex + static_cast<Integer>(i);
        if (index == FTabIndex)
            selectedShown = static_cast<Integer>(i);
        else
            PaintTab(canvas, index, FTabRects[i], false);
    }
    if (selectedShown >= 0) PaintTab(canvas, FTabIndex, FTabRects[static_cast<size_t>(selectedShown)], true);
}
