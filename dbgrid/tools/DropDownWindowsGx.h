// DropDownWindowsGx.h - the windows the library's editors drop down: the size grip in a corner of a
// drop-down, the rule that places a drop-down beside its host on the screen, the drop-down list box and
// its variant for the most-recently-used list, and the drop-down calendar. Drop-downs are top-level
// tool windows that never take the focus; their owner (an editor) keeps it.
#pragma once

#include <memory>

#include "platform/ui/DateTimeControls.h"
#include "platform/ui/ImgList.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ScrollBar.h"

// Private messages of the library's drop-downs and editors.
constexpr UINT WM_MOVEGRIPGX = WM_USER + 100;     // 1124: to a drop-down, move its grip (wParam 0-3)
constexpr UINT WM_CLOSEUPGX = WM_USER + 101;      // 1125: to a drop-down, close without accepting
constexpr UINT WM_MENUCLOSEDGX = WM_USER + 102;   // 1126: an edit button's menu closed (wParam its tag)

// The owner of a drop-down closes it, accepting its value or not.
class IComboEditGx {
public:
    virtual void CloseDropDown(bool accept) = 0;

protected:
    ~IComboEditGx() = default;
};

// Where a drop-down goes beside a host rectangle (screen coordinates) in the nearest monitor's work area:
// below, or above when it fits only there or there is more room above; cut to the room and the area's
// width; aligned left (0), right (1) or centred (2). The drop-down is told where its grip belongs
// (WM_MOVEGRIPGX) and keeps a height or width that had to be cut.
POINT PlaceDropDownRect(const RECT& host, TWinControl* dropDown, Integer alignment);
POINT PlaceDropDownWindow(TControl* host, TWinControl* dropDown, Integer alignment);
// Shows a drop-down at a screen point without activating it.
void ShowDropDownAt(TWinControl* dropDown, POINT point);
void HideDropDown(TWinControl* dropDown);
bool DropDownShowing(TWinControl* dropDown);

enum TGripPositionGx { gpTopLeftGx, gpTopRightGx, gpBottomRightGx, gpBottomLeftGx };

// A grip in a corner of its parent that resizes the parent by dragging, never beyond the work area.
class TSizeGripGx : public TCustomControl {
    HX_CLASS(TSizeGripGx, TCustomControl)
    HX_MESSAGE_MAP()
public:
    explicit TSizeGripGx(TComponent* owner);
    TGripPositionGx Position() const { return FPosition; }
    void SetPosition(TGripPositionGx value);
    bool TriangleWindow() const { return FTriangleWindow; }
    void SetTriangleWindow(bool value);
    void ShowGrip(bool visible);
    // Into its corner of the parent's client area, keeping its size.
    void UpdateGripPlace();
    // Direction 0 to the left, 1 to the right, 2 to the top, 3 to the bottom.
    void MoveGripCorner(Integer direction);
    TNotifyEvent OnHostResized;

protected:
    void CreateWnd() override;
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
    void MouseMove(TShiftState shift, Integer x, Integer y) override;
    void MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
    void WMWindowPosChanged(TMessage& message);

private:
    bool RightSide() const { return FPosition == gpTopRightGx || FPosition == gpBottomRightGx; }
    bool BottomSide() const { return FPosition == gpBottomRightGx || FPosition == gpBottomLeftGx; }
    void ApplyRegion();

    POINT FStart{};
    RECT FParentRect{};
    SIZE FParentClient{};
    bool FDragging = false;
    TGripPositionGx FPosition = gpBottomRightGx;
    bool FTriangleWindow = true;
    bool FInternalMove = false;
};

using TImageIndexEventGx = TDelegate<void(TObject* Sender, Integer ItemIndex, Integer& ImageIndex)>;

// The drop-down list box: owner-drawn fixed rows (with images from a list), a typed prefix search,
// hot tracking, a size grip, and a height that always holds whole rows.
class TPopupListboxGx : public TCustomListBox {
    HX_CLASS(TPopupListboxGx, TCustomListBox)
    HX_MESSAGE_MAP()
public:
    explicit TPopupListboxGx(TComponent* owner);
    ~TPopupListboxGx() override;

    TSizeGripGx* SizeGrip() const { return FSizeGrip; }
    TCustomImageList* Images() const { return FImages; }
    void SetPopupImages(TCustomImageList* images) { FImages = images; }
    TImageIndexEventGx OnGetImageIndex;
    // Items shown instead of the own ones (not owned), read through the virtual list's requests; null goes
    // back to the own items. A change of their count shows after the next call.
    void SetExtraItems(TStrings* items);
    Integer RowCount() const { return FRowCount; }
    bool Resized() const { return FResized; }
    void SetResized(bool value) { FResized = value; }
    Integer BorderWidth3D() const { return FBorderWidth; }

    void SetBounds(Integer left, Integer top, Integer width, Integer height) override;
    // The text height of a control's font plus nothing else: one list row.
    static Integer FontLineHeightOf(TControl* control);
    // What the frame adds to the client height.
    static Integer ListBorderHeight(TPopupListboxGx* list);
    static void FitListboxToRows(TPopupListboxGx* list, Integer rows);

    // The current typed search text (cleared after 2 seconds without a key).
    const String& SearchText() const { return FSearchText; }

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    bool ShouldBeShowing() const override;
    void DrawItem(Integer index, const RECT& rect, TOwnerDrawState state) override;
    void KeyPress(char& key) override;
    void MouseMove(TShiftState shift, Integer x, Integer y) override;
    bool DoMouseWheelDown(TShiftState shift, POINT mousePos) override;
    bool DoMouseWheelUp(TShiftState shift, POINT mousePos) override;
    void WMMouseActivate(TMessage& message);
    void WMMoveGrip(TMessage& message);
    void WMSize(TMessage& message);
    String DoGetData(Integer index) override;
    TObject* DoGetDataObject(Integer index) override;
    Integer FindItemStartingWith(const String& prefix) const;

    TSizeGripGx* FSizeGrip;  // a child, freed with the list
    Integer FBorderWidth = 2;

private:
    Integer EffectiveItemHeight() const;
    void GripResized(TObject* sender);

    TCustomImageList* FImages = nullptr;  // not owned
    TStrings* FExtraItems = nullptr;      // not owned
    String FSearchText;
    Cardinal FLastKeyTime = 0;
    POINT FLastMouse{-1, -1};
    Integer FRowCount = 1;
    bool FResized = false;
};

// The list of the most-recently-used texts: its own scroll bar beside the grip.
class TMRUListboxGx : public TPopupListboxGx {
    HX_CLASS(TMRUListboxGx, TPopupListboxGx)
    HX_MESSAGE_MAP()
public:
    explicit TMRUListboxGx(TComponent* owner);
    TScrollBar* ScrollBar() const { return FScrollBar; }
    // Places the bar and its range; shown only when items are hidden.
    void UpdateScrollBar();

protected:
    void CreateParams(TCreateParams& params) override;
    bool DoMouseWheelDown(TShiftState shift, POINT mousePos) override;
    bool DoMouseWheelUp(TShiftState shift, POINT mousePos) override;
    void WMSize(TMessage& message);
    void WndProc(TMessage& message) override;

private:
    void ScrollBarScroll(TObject* sender);
    TScrollBar* FScrollBar;  // a child, freed with the list
    bool FLock = false;
};

// The drop-down calendar; its owner must offer IComboEditGx.
class TPopupMonthCalendarGx : public TMonthCalendar {
    HX_CLASS(TPopupMonthCalendarGx, TMonthCalendar)
    HX_MESSAGE_MAP()
public:
    explicit TPopupMonthCalendarGx(TComponent* owner);
    // The calendar's minimal size plus the border.
    SIZE PopupSize();

protected:
    void CreateParams(TCreateParams& params) override;
    bool ShouldBeShowing() const override;
    void KeyDown(Word& key, TShiftState shift) override;
    void MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
    void MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
    bool DoMouseWheelDown(TShiftState shift, POINT mousePos) override;
    bool DoMouseWheelUp(TShiftState shift, POINT mousePos) override;
    void WMGetDlgCode(TMessage& message);
    void WMKillFocus(TMessage& message);
    void WMCloseUp(TMessage& message);
    void WMMouseActivate(TMessage& message);

private:
    void CloseUp(bool accept);
    Integer FBorderWidth = 2;
};

// Whether a click at a month-calendar hit code picks a date and closes the drop-down.
bool CalendarHitAccepts(UINT hitCode);
// The key-waiting probe of MRU filtering: a WM_KEYDOWN in the thread's queue.
bool KeyDownWaiting();
