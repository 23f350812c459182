// TabControls.cpp - the tab control over the system's class, and the page control with its pages. The
// string list of tabs is the truth; each new window gets the tabs, the images and the selection again.
#include "platform/ui/TabControls.h"

#include <algorithm>

#include "platform/ui/WinText.h"

HX_COMPONENT_IMPL(TCustomTabControl)
HX_COMPONENT_IMPL(TTabControl)
HX_COMPONENT_IMPL(TTabSheet)
HX_COMPONENT_IMPL(TPageControl)

// --- TCustomTabControl

const TMessageMap& TCustomTabControl::StaticMessageMap() {
    static const TMessageMap map{&TWinControl::StaticMessageMap(), {HX_ON(CN_NOTIFY, TCustomTabControl, CNNotify)}};
    return map;
}

void TCustomTabControl::Describe(TClassInfoBuilder& b) {
    b.Property("HotTrack", &TCustomTabControl::HotTrack, &TCustomTabControl::SetHotTrack).Default(0);
    b.Property("Images", &TCustomTabControl::Images, &TCustomTabControl::SetImages);
    b.Property("MultiLine", &TCustomTabControl::MultiLine, &TCustomTabControl::SetMultiLine).Default(0);
    b.Property("Style", &TCustomTabControl::Style, &TCustomTabControl::SetStyle).Default(tsTabs);
    b.Property("TabHeight", &TCustomTabControl::TabHeight, &TCustomTabControl::SetTabHeight).Default(0);
    b.Property("TabPosition", &TCustomTabControl::TabPosition, &TCustomTabControl::SetTabPosition).Default(tpTop);
    b.Property("TabWidth", &TCustomTabControl::TabWidth, &TCustomTabControl::SetTabWidth).Default(0);
    b.Property("OnChange", &TCustomTabControl::OnChange, &TCustomTabControl::OnChange);
    b.Property("OnChanging", &TCustomTabControl::OnChanging, &TCustomTabControl::OnChanging);
}

TCustomTabControl::TCustomTabControl(TComponent* owner)
    : TWinControl(owner), FTabs(std::make_unique<TStringList>()), FImageChangeLink(std::make_unique<TChangeLink>()) {
    FControlStyle = (FControlStyle & ~Bit(csCaptureMouse)) | Bit(csAcceptsControls) | Bit(csDoubleClicks);
    FWidth = 289;
    FHeight = 193;
    FTabStop = true;
    FTabs->OnChange = TNotifyEvent::Of<&TCustomTabControl::TabsChanged>(this);
    FImageChangeLink->OnChange = TNotifyEvent::Of<&TCustomTabControl::ImageListChange>(this);
}

TCustomTabControl::~TCustomTabControl() {
    Destroying();
    if (FImages) FImages->UnRegisterChanges(FImageChangeLink.get());
    // The window goes before the tabs it shows.
    DestroyHandle();
}

void TCustomTabControl::CreateParams(TCreateParams& params) {
    TWinControl::CreateParams(params);
    CreateSubClass(params, WC_TABCONTROLW);
    params.Style |= WS_CLIPCHILDREN;
    static const DWORD kPositions[] = {0, TCS_BOTTOM, TCS_VERTICAL | TCS_MULTILINE,
                                       TCS_VERTICAL | TCS_RIGHT | TCS_MULTILINE};
    static const DWORD kStyles[] = {TCS_TABS, TCS_BUTTONS, TCS_BUTTONS | TCS_FLATBUTTONS};
    params.Style |= kPositions[FTabPosition] | kStyles[FStyle];
    if (FMultiLine) params.Style |= TCS_MULTILINE;
    if (FHotTrack) params.Style |= TCS_HOTTRACK;
    if (FTabWidth > 0) params.Style |= TCS_FIXEDWIDTH;
}

void TCustomTabControl::CreateWnd() {
    TWinControl::CreateWnd();
    if (FImages) Perform(TCM_SETIMAGELIST, 0, reinterpret_cast<intptr_t>(FImages->Handle()));
    if (FTabWidth > 0 || FTabHeight > 0) Perform(TCM_SETITEMSIZE, 0, MAKELPARAM(FTabWidth, FTabHeight));
    UpdateTabs();
}

void TCustomTabControl::DestroyWnd() {
    FTabIndex = TabIndex();
    TWinControl::DestroyWnd();
}

void TCustomTabControl::WndProc(TMessage& message) {
    if (MouseToSystemClassFirst(this, message)) return;
    TWinControl::WndProc(message);
}

void TCustomTabControl::AdjustClientRect(RECT& rect) const {
    if (FHandle) SendMessageW(FHandle, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&rect));
}

void TCustomTabControl::Notification(TComponent* component, TOperation operation) {
    TWinControl::Notification(component, operation);
    if (operation == opRemove && component == FImages) SetImages(nullptr);
}

Integer TCustomTabControl::TabIndex() const {
    if (!FHandle) return FTabIndex;
    return static_cast<Integer>(SendMessageW(FHandle, TCM_GETCURSEL, 0, 0));
}

void TCustomTabControl::SetTabIndex(Integer value) {
    FTabIndex = value;
    if (HandleAllocated()) Perform(TCM_SETCURSEL, static_cast<uintptr_t>(value));
}

void TCustomTabControl::UpdateTabs() {
    if (!HandleAllocated()) return;
    FUpdating = true;
    Perform(TCM_DELETEALLITEMS);
    for (Integer i = 0; i < FTabs->Count(); ++i) {
        std::wstring text = ToWin(FTabs->Strings(i));
        TCITEMW item{};
        item.mask = TCIF_TEXT | TCIF_IMAGE;
        item.pszText = text.data();
        item.iImage = FImages ? GetImageIndex(i) : -1;
        Perform(TCM_INSERTITEMW, static_cast<uintptr_t>(i), reinterpret_cast<intptr_t>(&item));
    }
    if (FTabIndex >= FTabs->Count()) FTabIndex = FTabs->Count() - 1;
    Perform(TCM_SETCURSEL, static_cast<uintptr_t>(FTabIndex));
    FUpdating = false;
    // The rows of tabs, and so the display area, may have changed.
    Realign();
    Invalidate();
}

void TCustomTabControl::TabsChanged(TObject*) {
    if (FUpdating) return;
    FTabIndex = TabIndex();
    UpdateTabs();
}

void TCustomTabControl::ImageListChange(TObject*) {
    if (!HandleAllocated()) return;
    Perform(TCM_SETIMAGELIST, 0, reinterpret_cast<intptr_t>(FImages ? FImages->Handle() : nullptr));
    FTabIndex = TabIndex();
    UpdateTabs();
}

void TCustomTabControl::SetImages(TCustomImageList* value) {
    if (FImages == value) return;
    if (FImages) FImages->UnRegisterChanges(FImageChangeLink.get());
    FImages = value;
    if (value) {
        value->RegisterChanges(FImageChangeLink.get());
        value->FreeNotification(this);
    }
    ImageListChange(nullptr);
}

void TCustomTabControl::SetTabPosition(TTabPosition value) {
    if (FTabPosition == value) return;
    FTabPosition = value;
    RecreateWnd();
}

void TCustomTabControl::SetStyle(TTabStyle value) {
    if (FStyle == value) return;
    FStyle = value;
    RecreateWnd();
}

void TCustomTabControl::SetMultiLine(bool value) {
    if (FMultiLine == value) return;
    FMultiLine = value;
    RecreateWnd();
}

void TCustomTabControl::SetHotTrack(bool value) {
    if (FHotTrack == value) return;
    FHotTrack = value;
    RecreateWnd();
}

void TCustomTabControl::SetTabHeight(SmallInt value) {
    if (FTabHeight == value) return;
    FTabHeight = std::max<SmallInt>(value, 0);
    RecreateWnd();
}

void TCustomTabControl::SetTabWidth(SmallInt value) {
    if (FTabWidth == value) return;
    FTabWidth = std::max<SmallInt>(value, 0);
    RecreateWnd();
}

RECT TCustomTabControl::DisplayRect() {
    RECT rect = TWinControl::ClientRect();
    AdjustClientRect(rect);
    return rect;
}

Integer TCustomTabControl::IndexOfTabAt(Integer x, Integer y) {
    TCHITTESTINFO hit{};
    hit.pt = POINT{x, y};
    return static_cast<Integer>(Perform(TCM_HITTEST, 0, reinterpret_cast<intptr_t>(&hit)));
}

RECT TCustomTabControl::TabRect(Integer index) {
    RECT rect{};
    Perform(TCM_GETITEMRECT, static_cast<uintptr_t>(index), reinterpret_cast<intptr_t>(&rect));
    return rect;
}

Integer TCustomTabControl::RowCount() { return static_cast<Integer>(Perform(TCM_GETROWCOUNT)); }

bool TCustomTabControl::CanChange() {
    bool allow = true;
    if (OnChanging) OnChanging(this, allow);
    return allow;
}

void TCustomTabControl::Change() {
    if (OnChange) OnChange(this);
}

Integer TCustomTabControl::GetImageIndex(Integer tabIndex) { return tabIndex; }

void TCustomTabControl::CNNotify(TMessage& message) {
    switch (MsgNotify(message)->code) {
        case TCN_SELCHANGING:
            message.Result = CanChange() ? FALSE : TRUE;
            return;
        case TCN_SELCHANGE:
            FTabIndex = TabIndex();
            Change();
            return;
    }
}

// --- TTabControl

void TTabControl::Describe(TClassInfoBuilder& b) {
    b.Property("Tabs", &TTabControl::Tabs, &TTabControl::SetTabs);
    b.Property("TabIndex", &TTabControl::TabIndex, &TTabControl::SetTabIndex).Default(-1);
    b.Property("OnGetImageIndex", &TTabControl::OnGetImageIndex, &TTabControl::OnGetImageIndex);
}

Integer TTabControl::GetImageIndex(Integer tabIndex) {
    Integer image = tabIndex;
    if (OnGetImageIndex) OnGetImageIndex(this, tabIndex, image);
    return image;
}

// --- TTabSheet

const TMessageMap& TTabSheet::StaticMessageMap() {
    static const TMessageMap map{&TWinControl::StaticMessageMap(), {HX_ON(CM_TEXTCHANGED, TTabSheet, CMTextChanged)}};
    return map;
}

void TTabSheet::Describe(TClassInfoBuilder& b) {
    b.Property("PageControl", &TTabSheet::PageControl, &TTabSheet::SetPageControl).Stored(false);
    b.Property("PageIndex", &TTabSheet::PageIndex, &TTabSheet::SetPageIndex).Stored(false);
    b.Property("TabVisible", &TTabSheet::TabVisible, &TTabSheet::SetTabVisible).Default(1);
    b.Property("ImageIndex", &TTabSheet::ImageIndex, &TTabSheet::SetImageIndex).Default(-1);
}

// A page fills its page control's display area and shows only while it is the active page.
TTabSheet::TTabSheet(TComponent* owner) : TWinControl(owner) {
    FControlStyle |= Bit(csAcceptsControls);
    FAlign = alClient;
    FVisible = false;
}

TTabSheet::~TTabSheet() {
    Destroying();
    if (FPageControl) FPageControl->RemovePage(this);
}

void TTabSheet::SetPageControl(TPageControl* value) { SetParent(value); }

void TTabSheet::SetParent(TWinControl* parent) {
    if (parent == FParent) return;
    if (FPageControl) FPageControl->RemovePage(this);
    FPageControl = nullptr;
    TWinControl::SetParent(parent);
    FPageControl = dynamic_cast<TPageControl*>(parent);
    if (FPageControl) FPageControl->InsertPage(this);
}

Integer TTabSheet::PageIndex() const {
    if (!FPageControl) return -1;
    const auto& pages = FPageControl->FPages;
    return static_cast<Integer>(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

void TTabSheet::SetPageIndex(Integer value) {
    if (FPageControl) FPageControl->MovePage(this, value);
}

void TTabSheet::SetTabVisible(bool value) {
    if (FTabVisible == value) return;
    FTabVisible = value;
    if (FPageControl) FPageControl->UpdatePageTabs();
}

Integer TTabSheet::TabIndex() const {
    if (!FPageControl || !FTabVisible) return -1;
    Integer index = 0;
    for (TTabSheet* page : FPageControl->FPages) {
        if (page == this) return index;
        if (page->FTabVisible) ++index;
    }
    return -1;
}

void TTabSheet::SetImageIndex(Integer value) {
    if (FImageIndex == value) return;
    FImageIndex = value;
    if (FPageControl) FPageControl->UpdatePageTabs();
}

void TTabSheet::CMTextChanged(TMessage&) {
    if (FPageControl) FPageControl->UpdatePageTabs();
}

// --- TPageControl

void TPageControl::Describe(TClassInfoBuilder& b) {
    b.Property("ActivePage", &TPageControl::ActivePage, &TPageControl::SetActivePage);
}

TPageControl::TPageControl(TComponent* owner) : TCustomTabControl(owner) {}

TPageControl::~TPageControl() {
    Destroying();
    for (TTabSheet* page : FPages)
        page->FPageControl = nullptr;
    FPages.clear();
    FActivePage = nullptr;
}

TTabSheet* TPageControl::PageOfTab(Integer tabIndex) const {
    for (TTabSheet* page : FPages)
        if (tabIndex >= 0 && page->TabIndex() == tabIndex) return page;
    return nullptr;
}

// A page control with pages always shows one of them: the first page that arrives becomes active.
void TPageControl::InsertPage(TTabSheet* page) {
    FPages.push_back(page);
    UpdatePageTabs();
    if (!FActivePage) SetActivePage(page);
}

void TPageControl::RemovePage(TTabSheet* page) {
    TTabSheet* next = page == FActivePage ? FindNextPage(page, true, false) : FActivePage;
    FPages.erase(std::remove(FPages.begin(), FPages.end(), page), FPages.end());
    if (page == FActivePage) FActivePage = nullptr;
    UpdatePageTabs();
    SetActivePage(next == page ? nullptr : next);
}

void TPageControl::MovePage(TTabSheet* page, Integer index) {
    auto at = std::find(FPages.begin(), FPages.end(), page);
    if (at == FPages.end()) return;
    FPages.erase(at);
    index = std::clamp<Integer>(index, 0, PageCount());
    FPages.insert(FPages.begin() + index, page);
    UpdatePageTabs();
}

void TPageControl::UpdatePageTabs() {
    TStrings* tabs = Tabs();
    tabs->BeginUpdate();
    tabs->Clear();
    for (TTabSheet* page : FPages)
        if (page->TabVisible()) tabs->Add(page->Caption());
    tabs->EndUpdate();
    SetTabIndex(FActivePage ? FActivePage->TabIndex() : -1);
}

void TPageControl::SetActivePage(TTabSheet* page) {
    if (page && page->PageControl() != this) return;
    TTabSheet* previous = FActivePage;
    FActivePage = page;
    if (page) {
        page->BringToFront();
        page->SetVisible(true);
    }
    if (previous && previous != page) previous->SetVisible(false);
    SetTabIndex(page ? page->TabIndex() : -1);
}

Integer TPageControl::ActivePageIndex() const { return FActivePage ? FActivePage->PageIndex() : -1; }

void TPageControl::SetActivePageIndex(Integer value) {
    SetActivePage(value >= 0 && value < PageCount() ? Pages(value) : nullptr);
}

TTabSheet* TPageControl::FindNextPage(TTabSheet* current, bool goForward, bool checkTabVisible) const {
    if (FPages.empty()) return nullptr;
    const Integer count = PageCount();
    auto at = std::find(FPages.begin(), FPages.end(), current);
    Integer start = at == FPages.end() ? (goForward ? count - 1 : 0) : static_cast<Integer>(at - FPages.begin());
    Integer i = start;
    do {
        i = goForward ? (i + 1) % count : (i + count - 1) % count;
        if (!checkTabVisible || Pages(i)->TabVisible()) return Pages(i);
    } while (i != start);
    return nullptr;
}

// As a user's pick: OnChanging may keep the page, OnChange follows the change.
void TPageControl::SelectNextPage(bool goForward) {
    TTabSheet* next = FindNextPage(FActivePage, goForward, true);
    if (!next || next == FActivePage || !CanChange()) return;
    SetActivePage(next);
    TCustomTabControl::Change();
}

void TPageControl::Change() {
    if (TTabSheet* page = PageOfTab(TabIndex())) SetActivePage(page);
    TCustomTabControl::Change();
}

Integer TPageControl::GetImageIndex(Integer tabIndex) {
    const TTabSheet* page = PageOfTab(tabIndex);
    return page ? page->ImageIndex() : -1;
}

void TPageControl::Loaded() {
    TCustomTabControl::Loaded();
    UpdatePageTabs();
}
