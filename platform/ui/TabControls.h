// TabControls.h - the system's tab control: TCustomTabControl (tabs from a string list, their position,
// style, size and images, OnChanging before and OnChange after the user picks a tab, the display area
// the children align in), TTabControl, which publishes the tabs, and TPageControl, whose tabs are its
// TTabSheet pages, one of which shows at a time. Owner-drawn tabs and scrolling opposite tabs are not
// built.
#pragma once

#include <memory>
#include <vector>

#include "platform/rtl/StringList.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ImgList.h"

enum TTabPosition { tpTop, tpBottom, tpLeft, tpRight };
HX_ENUM_INFO(TTabPosition, tpTop, tpBottom, tpLeft, tpRight)
enum TTabStyle { tsTabs, tsButtons, tsFlatButtons };
HX_ENUM_INFO(TTabStyle, tsTabs, tsButtons, tsFlatButtons)

using TTabChangingEvent = TDelegate<void(TObject* Sender, bool& AllowChange)>;
using TTabGetImageEvent = TDelegate<void(TObject* Sender, Integer TabIndex, Integer& ImageIndex)>;

class TCustomTabControl : public TWinControl {
    HX_CLASS(TCustomTabControl, TWinControl)
    HX_MESSAGE_MAP()
public:
    explicit TCustomTabControl(TComponent* owner);
    ~TCustomTabControl() override;
    static void Describe(TClassInfoBuilder& builder);

    // Tabs on the left or right always stand in several rows, as the system requires.
    TTabPosition TabPosition() const { return FTabPosition; }
    void SetTabPosition(TTabPosition value);
    TTabStyle Style() const { return FStyle; }
    void SetStyle(TTabStyle value);
    bool MultiLine() const { return FMultiLine; }
    void SetMultiLine(bool value);
    bool HotTrack() const { return FHotTrack; }
    void SetHotTrack(bool value);
    // 0: the system's size; a width above 0 makes every tab that wide.
    SmallInt TabHeight() const { return FTabHeight; }
    void SetTabHeight(SmallInt value);
    SmallInt TabWidth() const { return FTabWidth; }
    void SetTabWidth(SmallInt value);
    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* value);

    // The area inside the frame, below (or beside) the tabs, in client coordinates.
    RECT DisplayRect();
    // The tab at a client point, or -1.
    Integer IndexOfTabAt(Integer x, Integer y);
    RECT TabRect(Integer index);
    // The number of rows of tabs.
    Integer RowCount();

    TTabChangingEvent OnChanging;
    TNotifyEvent OnChange;

protected:
    TStrings* Tabs() const { return FTabs.get(); }
    void SetTabs(TStrings* value) { FTabs->Assign(value); }
    // The selected tab, -1 for none. Setting it fires neither OnChanging nor OnChange.
    Integer TabIndex() const;
    void SetTabIndex(Integer value);

    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    void WndProc(TMessage& message) override;
    void AdjustClientRect(RECT& rect) const override;
    void Notification(TComponent* component, TOperation operation) override;
    // OnChanging; false keeps the present tab.
    virtual bool CanChange();
    // OnChange, after the user picked another tab.
    virtual void Change();
    // The image of a tab; -1 for none. By default the tab's own index.
    virtual Integer GetImageIndex(Integer tabIndex);
    // Hands the tabs to the window again: texts, images, selection.
    void UpdateTabs();
    void CNNotify(TMessage& message);

private:
    void TabsChanged(TObject* sender);
    void ImageListChange(TObject* sender);

    std::unique_ptr<TStringList> FTabs;
    Integer FTabIndex = -1;  // kept while there is no window
    TTabPosition FTabPosition = tpTop;
    TTabStyle FStyle = tsTabs;
    bool FMultiLine = false;
    bool FHotTrack = false;
    SmallInt FTabHeight = 0, FTabWidth = 0;
    TCustomImageList* FImages = nullptr;  // watched through FreeNotification
    std::unique_ptr<TChangeLink> FImageChangeLink;
    bool FUpdating = false;
};

class TTabControl : public TCustomTabControl {
    HX_CLASS(TTabControl, TCustomTabControl)
public:
    explicit TTabControl(TComponent* owner) : TCustomTabControl(owner) {}
    static void Describe(TClassInfoBuilder& builder);

    using TCustomTabControl::SetTabIndex;
    using TCustomTabControl::SetTabs;
    using TCustomTabControl::TabIndex;
    using TCustomTabControl::Tabs;

    // Asked for each tab's image; without it a tab shows the image of its own index.
    TTabGetImageEvent OnGetImageIndex;

protected:
    Integer GetImageIndex(Integer tabIndex) override;
};

class TPageControl;

// One page of a page control: a container shown while its tab is selected.
class TTabSheet : public TWinControl {
    HX_CLASS(TTabSheet, TWinControl)
    HX_MESSAGE_MAP()
public:
    explicit TTabSheet(TComponent* owner);
    ~TTabSheet() override;
    static void Describe(TClassInfoBuilder& builder);

    TPageControl* PageControl() const { return FPageControl; }
    void SetPageControl(TPageControl* value);
    void SetParent(TWinControl* parent) override;
    // The place among the pages.
    Integer PageIndex() const;
    void SetPageIndex(Integer value);
    // A page without a tab cannot be selected by the user.
    bool TabVisible() const { return FTabVisible; }
    void SetTabVisible(bool value);
    // The place among the tabs, -1 without one.
    Integer TabIndex() const;
    Integer ImageIndex() const { return FImageIndex; }
    void SetImageIndex(Integer value);

protected:
    void CMTextChanged(TMessage& message);

private:
    friend class TPageControl;
    TPageControl* FPageControl = nullptr;  // the parent
    bool FTabVisible = true;
    Integer FImageIndex = -1;
};

class TPageControl : public TCustomTabControl {
    HX_CLASS(TPageControl, TCustomTabControl)
public:
    explicit TPageControl(TComponent* owner);
    ~TPageControl() override;
    static void Describe(TClassInfoBuilder& builder);

    Integer PageCount() const { return static_cast<Integer>(FPages.size()); }
    TTabSheet* Pages(Integer index) const { return FPages.at(static_cast<size_t>(index)); }
    // The page shown; setting it shows that page and hides the one before (no OnChanging, no OnChange).
    TTabSheet* ActivePage() const { return FActivePage; }
    void SetActivePage(TTabSheet* page);
    Integer ActivePageIndex() const;
    void SetActivePageIndex(Integer value);
    // The page after (or before) current, round the end, skipping pages without a tab when asked.
    TTabSheet* FindNextPage(TTabSheet* current, bool goForward, bool checkTabVisible) const;
    void SelectNextPage(bool goForward);

protected:
    friend class TTabSheet;
    void Change() override;
    Integer GetImageIndex(Integer tabIndex) override;
    void Loaded() override;
    void InsertPage(TTabSheet* page);
    void RemovePage(TTabSheet* page);
    void MovePage(TTabSheet* page, Integer index);
    // The tabs follow the pages that show one.
    void UpdatePageTabs();
    TTabSheet* PageOfTab(Integer tabIndex) const;

private:
    std::vector<TTabSheet*> FPages;  // children, in page order; not owned
    TTabSheet* FActivePage = nullptr;
};
