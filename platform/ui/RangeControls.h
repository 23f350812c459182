// RangeControls.h - the controls that show or pick a number in a range, on the system's classes: the
// progress bar, the track bar and the up-down button pair. Each keeps its settings while it has no
// window and hands them to every window it makes; values the user changes are read from the window.
#pragma once

#include "platform/ui/ComCtrls.h"

// Scoped, since the string grid's print borders are also named pbHorizontal and pbVertical; the progress bar
// reaches the short names as its members.
enum class TProgressBarOrientation { pbHorizontal, pbVertical };
HX_ENUM_INFO(TProgressBarOrientation, pbHorizontal, pbVertical)

class TProgressBar : public TWinControl {
    HX_CLASS(TProgressBar, TWinControl)
public:
    static constexpr TProgressBarOrientation pbHorizontal = TProgressBarOrientation::pbHorizontal,
                                             pbVertical = TProgressBarOrientation::pbVertical;

    explicit TProgressBar(TComponent* owner);
    static void Describe(TClassInfoBuilder& builder);

    Integer Min() const { return FMin; }
    void SetMin(Integer value) { SetParams(FPosition, value, FMax); }
    Integer Max() const { return FMax; }
    void SetMax(Integer value) { SetParams(FPosition, FMin, value); }
    // Kept inside Min..Max, as the window keeps it.
    Integer Position() const;
    void SetPosition(Integer value) { SetParams(value, FMin, FMax); }
    Integer Step() const { return FStep; }
    void SetStep(Integer value);
    TProgressBarOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TProgressBarOrientation value);
    bool Smooth() const { return FSmooth; }
    void SetSmooth(bool value);
    // Moves by Step; past Max the bar starts again from Min, as the system's bar does.
    void StepIt();
    void StepBy(Integer delta);

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void Loaded() override;
    void WndProc(TMessage& message) override;

private:
    void SetParams(Integer position, Integer min, Integer max);

    Integer FMin = 0;
    Integer FMax = 100;
    Integer FPosition = 0;
    Integer FStep = 10;
    TProgressBarOrientation FOrientation = pbHorizontal;
    bool FSmooth = false;
};

enum TTrackBarOrientation { trHorizontal, trVertical };
HX_ENUM_INFO(TTrackBarOrientation, trHorizontal, trVertical)
enum TTickStyle { tsNone, tsAuto, tsManual };
HX_ENUM_INFO(TTickStyle, tsNone, tsAuto, tsManual)
enum TTickMark { tmBottomRight, tmTopLeft, tmBoth };
HX_ENUM_INFO(TTickMark, tmBottomRight, tmTopLeft, tmBoth)

class TTrackBar : public TWinControl {
    HX_CLASS(TTrackBar, TWinControl)
    HX_MESSAGE_MAP()
public:
    explicit TTrackBar(TComponent* owner);
    static void Describe(TClassInfoBuilder& builder);

    Integer Min() const { return FMin; }
    void SetMin(Integer value);
    Integer Max() const { return FMax; }
    void SetMax(Integer value);
    // The window keeps it inside Min..Max; every change, the user's or the program's, fires OnChange.
    Integer Position() const;
    void SetPosition(Integer value);
    Integer PageSize() const { return FPageSize; }
    void SetPageSize(Integer value);
    Integer LineSize() const { return FLineSize; }
    void SetLineSize(Integer value);
    Integer Frequency() const { return FFrequency; }
    void SetFrequency(Integer value);
    TTrackBarOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TTrackBarOrientation value);
    TTickStyle TickStyle() const { return FTickStyle; }
    void SetTickStyle(TTickStyle value);
    TTickMark TickMarks() const { return FTickMarks; }
    void SetTickMarks(TTickMark value);
    // A tick at value; with TickStyle tsManual the only ticks besides the ends.
    void SetTick(Integer value);

    TNotifyEvent OnChange;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void Loaded() override;
    void WndProc(TMessage& message) override;
    virtual void Changed();
    void CNScroll(TMessage& message);

private:
    void SendRange();
    // Takes the window's position; fires OnChange when it moved.
    void PositionFromWindow();

    Integer FMin = 0;
    Integer FMax = 10;
    Integer FPosition = 0;
    Integer FPageSize = 2;
    Integer FLineSize = 1;
    Integer FFrequency = 1;
    TTrackBarOrientation FOrientation = trHorizontal;
    TTickStyle FTickStyle = tsAuto;
    TTickMark FTickMarks = tmBottomRight;
    std::vector<Integer> FTicks;  // the manual ticks, given again to a new window
};

enum TUDOrientation { udHorizontal, udVertical };
HX_ENUM_INFO(TUDOrientation, udHorizontal, udVertical)
enum TUDBtnType { btNext, btPrev };
HX_ENUM_INFO(TUDBtnType, btNext, btPrev)

using TUDClickEvent = TDelegate<void(TObject* Sender, TUDBtnType Button)>;
using TUDChangingEvent = TDelegate<void(TObject* Sender, bool& AllowChange)>;

class TUpDown : public TWinControl {
    HX_CLASS(TUpDown, TWinControl)
    HX_MESSAGE_MAP()
public:
    explicit TUpDown(TComponent* owner);
    ~TUpDown() override;
    static void Describe(TClassInfoBuilder& builder);

    // The control beside the buttons that shows the position as its text.
    TWinControl* Associate() const { return FAssociate; }
    void SetAssociate(TWinControl* value);
    SmallInt Min() const { return FMin; }
    void SetMin(SmallInt value);
    SmallInt Max() const { return FMax; }
    void SetMax(SmallInt value);
    SmallInt Position() const;
    void SetPosition(SmallInt value);
    Integer Increment() const { return FIncrement; }
    void SetIncrement(Integer value);
    TUDOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TUDOrientation value);
    // Past one end the position goes on from the other.
    bool Wrap() const { return FWrap; }
    void SetWrap(bool value);

    // OnChanging may refuse a step before it happens; OnClick follows each step taken.
    TUDClickEvent OnClick;
    TUDChangingEvent OnChanging;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void Loaded() override;
    void WndProc(TMessage& message) override;
    void Notification(TComponent* component, TOperation operation) override;
    void CNNotify(TMessage& message);
    void CNScroll(TMessage& message);

private:
    void SendBuddy();

    TWinControl* FAssociate = nullptr;  // free-notified
    SmallInt FMin = 0;
    SmallInt FMax = 100;
    SmallInt FPosition = 0;
    Integer FIncrement = 1;
    TUDOrientation FOrientation = udVertical;
    bool FWrap = false;
    Integer FLastDelta = 0;  // the step UDN_DELTAPOS announced; 0 when OnChanging refused it
};
