// TabSet.h - TTabSet, a row of tabs hanging below a page: the tabs come from a string list, the selected
// one joins the line above, a click selects a tab (OnChange may refuse), and when the tabs do not fit the
// scroll arrows at the right end move the first tab shown. The control draws itself; owner-drawn tabs go
// through OnMeasureTab and OnDrawTab.
#pragma once

#include <memory>
#include <vector>

#include "platform/rtl/StringList.h"
#include "platform/ui/WinControl.h"

enum TTabSetStyle { tsStandard, tsOwnerDraw };
HX_ENUM_INFO(TTabSetStyle, tsStandard, tsOwnerDraw)

// NewTab is the tab about to be selected; AllowChange false keeps the present one.
using TTabChangeEvent = TDelegate<void(TObject* Sender, Integer NewTab, bool& AllowChange)>;
using TDrawTabEvent = TDelegate<void(TObject* Sender, TCanvas* TabCanvas, const RECT& R, Integer Index, bool Selected)>;
using TMeasureTabEvent = TDelegate<void(TObject* Sender, Integer Index, Integer& TabWidth)>;

class TTabSet;

// The scroll arrows of a tab set: its first owned component, a child window at its right end, shown only
// while the tabs do not all fit. The left half shows earlier tabs, the right half later ones.
class TTabScroller : public TCustomControl {
    HX_CLASS(TTabScroller, TCustomControl)
public:
    explicit TTabScroller(TTabSet* tabSet);

protected:
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) override;

private:
    TTabSet* FTabSet;  // the owner
};

class TTabSet : public TCustomControl {
    HX_CLASS(TTabSet, TCustomControl)
    HX_MESSAGE_MAP()
public:
    explicit TTabSet(TComponent* owner);
    ~TTabSet() override;
    static void Describe(TClassInfoBuilder& builder);

    TStrings* Tabs() const { return FTabs.get(); }
    void SetTabs(TStrings* value) { FTabs->Assign(value); }
    // The selected tab, -1 for none. Every change asks OnChange first and brings the tab into view.
    Integer TabIndex() const { return FTabIndex; }
    void SetTabIndex(Integer value);
    // The first tab shown.
    Integer FirstIndex() const { return FFirstIndex; }
    void SetFirstIndex(Integer value);
    // The space before the first tab and after the last (and the arrows).
    Integer StartMargin() const { return FStartMargin; }
    void SetStartMargin(Integer value);
    Integer EndMargin() const { return FEndMargin; }
    void SetEndMargin(Integer value);
    // Without it no arrows appear; tabs beyond the end are simply not shown.
    bool AutoScroll() const { return FAutoScroll; }
    void SetAutoScroll(bool value);
    Integer TabHeight() const { return FTabHeight; }
    void SetTabHeight(Integer value);
    TTabSetStyle Style() const { return FStyle; }
    void SetStyle(TTabSetStyle value);
    TColor SelectedColor() const { return FSelectedColor; }
    void SetSelectedColor(TColor value);
    TColor UnselectedColor() const { return FUnselectedColor; }
    void SetUnselectedColor(TColor value);
    TColor BackgroundColor() const { return FBackgroundColor; }
    void SetBackgroundColor(TColor value);
    // The background as a pattern of BackgroundColor and the highlight colour.
    bool DitherBackground() const { return FDitherBackground; }
    void SetDitherBackground(bool value);

    // The number of tabs shown from FirstIndex on.
    Integer VisibleTabs() const { return static_cast<Integer>(FTabRects.size()); }
    // The tab at a client point, or -1.
    Integer ItemAtPos(POINT pos) const;
    // A shown tab's rectangle; empty for a tab not shown.
    RECT ItemRect(Integer index) const;
    // The next (or previous) tab, round the end.
    void SelectNext(bool goForward);
    TTabScroller* Scroller() const { return FScroller; }

    TTabChangeEvent OnChange;
    TDrawTabEvent OnDrawTab;
    TMeasureTabEvent OnMeasureTab;

protected:
    void Paint() override;
    void Resize() override;
    void MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
    virtual bool CanChange(Integer newTab);
    virtual Integer MeasureTab(Integer index, TCanvas* canvas);
    virtual void DrawTab(TCanvas* canvas, const RECT& rect, Integer index, bool selected);
    void CMFontChanged(TMessage& message);

private:
    void TabsChanged(TObject* sender);
    // Places the tabs from FirstIndex on and shows or hides the arrows.
    void LayoutTabs();
    void PaintBackground(TCanvas* canvas);
    void PaintTab(TCanvas* canvas, Integer index, const RECT& rect, bool selected);

    std::unique_ptr<TStringList> FTabs;
    TTabScroller* FScroller = nullptr;  // owned as a component
    std::vector<RECT> FTabRects;        // the tabs shown, from FirstIndex on
    Integer FTabIndex = -1;
    Integer FFirstIndex = 0;
    Integer FStartMargin = 5, FEndMargin = 5;
    bool FAutoScroll = true;
    Integer FTabHeight = 20;
    TTabSetStyle FStyle = tsStandard;
    TColor FSelectedColor = clBtnFace, FUnselectedColor = clWindow, FBackgroundColor = clBtnFace;
    bool FDitherBackground = true;
};
