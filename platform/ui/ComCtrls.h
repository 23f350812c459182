// ComCtrls.h - what the common-control classes share: the start-up step that registers the system's
// common-control window classes, the rich-edit library loaded for the first rich edit, the cracking of
// WM_NOTIFY, the conversion between SYSTEMTIME and TDateTime, and the canvas a drawing notification
// lends. The mouse goes to the system class first (MouseToSystemClassFirst, WinControl.h).
// Each control family lives in its own unit (ToolBar, StatusBar, RangeControls, DateTimeControls,
// TreeView, RichEdit).
#pragma once

#include "platform/rtl/Alignment.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/StdCtrlSupport.h"
#include "platform/ui/UnitList.h"

// Registers the common-control classes (InitCommonControlsEx), raising EOutOfResources when they are
// missing; the finish step frees the rich-edit library if it was loaded.
void StartComCtrls();
void FinishComCtrls();
void AddComCtrlUnits(TUnitList& units);

// The window class of the rich-edit library.
extern const wchar_t* const kRichEditClass;
// Loads the rich-edit library once, before the first rich edit's window is made (a program without one
// starts without it); raises EOutOfResources when it is missing.
void NeedRichEditLibrary();

// WM_NOTIFY and CN_NOTIFY: the notification header, cast to the record the code names.
template <class T = NMHDR>
T* MsgNotify(const TMessage& message) {
    return reinterpret_cast<T*>(message.LParam);
}

// Whole milliseconds; the system's controls know no finer time.
SYSTEMTIME DateTimeToSystemTime(TDateTime value);
TDateTime SystemTimeToDateTime(const SYSTEMTIME& value);

// Lends a canvas a context the system handed over for one drawing call and takes it back, also when
// the call raises.
class TCanvasLoan {
public:
    TCanvasLoan(TCanvas* canvas, HDC dc) : FCanvas(canvas) { canvas->SetHandle(dc); }
    ~TCanvasLoan() { FCanvas->SetHandle(nullptr); }
    TCanvasLoan(const TCanvasLoan&) = delete;
    TCanvasLoan& operator=(const TCanvasLoan&) = delete;

private:
    TCanvas* FCanvas;
};
