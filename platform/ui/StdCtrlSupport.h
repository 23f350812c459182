// StdCtrlSupport.h - what the standard controls share: their enumerations and event types, the answer
// to the system's colour questions, the mapping between code-page-936 byte offsets and the system's
// UTF-16 offsets, and the owner-draw state. The controls themselves live in their own units.
#pragma once

#include <memory>

#include "platform/rtl/Alignment.h"
#include "platform/ui/Forms.h"

// The two border styles a control knows (forms know more).
using TBorderStyle = TFormBorderStyle;

enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };
HX_ENUM_INFO(TEditCharCase, ecNormal, ecUpperCase, ecLowerCase)
enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
HX_ENUM_INFO(TScrollStyle, ssNone, ssHorizontal, ssVertical, ssBoth)

// ODS_* bits in the same order, so a DRAWITEMSTRUCT's state converts by a cast.
enum TOwnerDrawStateFlag {
    odSelected,
    odGrayed,
    odDisabled,
    odChecked,
    odFocused,
    odDefault,
    odHotLight,
    odInactive,
    odNoAccel,
    odNoFocusRect,
    odReserved1,
    odReserved2,
    odComboBoxEdit
};
using TOwnerDrawState = Cardinal;  // bit per TOwnerDrawStateFlag

using TDrawItemEvent = TDelegate<void(TWinControl* Control, Integer Index, RECT Rect, TOwnerDrawState State)>;
using TMeasureItemEvent = TDelegate<void(TWinControl* Control, Integer Index, Integer& Height)>;

// A wheel turn that neither the control's events nor its parents took: a class that scrolls itself
// (a list, a multi-line edit) scrolls.
inline bool IsUnusedWheel(const TMessage& message) { return message.Msg == WM_MOUSEWHEEL && message.Result == 0; }

// The brush a control answers WM_CTLCOLOR* with: its Color, its Font's colour for the text.
class TCtlColorBrush {
public:
    TCtlColorBrush();
    ~TCtlColorBrush();
    // Answers a reflected CN_CTLCOLOR* message for control.
    void Answer(TControl* control, TMessage& message);

private:
    std::unique_ptr<TBrush> FBrush;
};

// The system counts UTF-16 units; the objects count code-page-936 bytes (as an 8-bit window would).
Integer WideToByteOffset(const String& text, Integer wideOffset);
Integer ByteToWideOffset(const String& text, Integer byteOffset);

// An owner-drawn item's canvas before drawing: the control's font and colour, or the selection colours.
void PrepareItemCanvas(TCanvas* canvas, TControl* control, TOwnerDrawState state);
// The font's character height (TEXTMETRIC tmHeight) on the screen.
Integer FontHeight(TFont* font);
// A memory context compatible with the screen, kept for the calling thread: text and fonts measured on it
// measure as on the screen, without a context made and deleted for each measure. A user puts back what it
// selects before another may use it.
HDC ThreadMeasuringDC();

// Makes the window's handle its control id: WM_MEASUREITEM names only the id, and the parent finds the
// control to reflect it to through it.
void UseHandleAsId(HWND wnd);

// Paints one owner-drawn item: the canvas on the item's context with the control's colours (or the
// selection's), draw(index, rect, state) for a real item, a focus frame on the focused one.
template <class Draw>
void PaintOwnerDrawnItem(TControlCanvas* canvas, TControl* control, const DRAWITEMSTRUCT& item, Draw draw) {
    const TOwnerDrawState state = LOWORD(item.itemState);
    TCanvasPaintScope scope(canvas, item.hDC);
    PrepareItemCanvas(canvas, control, state);
    if (static_cast<int>(item.itemID) >= 0) {
        draw(static_cast<Integer>(item.itemID), item.rcItem, state);
    } else {
        FillRect(item.hDC, &item.rcItem, canvas->Brush()->Handle());
    }
    if (state & Bit(odFocused)) DrawFocusRect(item.hDC, &item.rcItem);
}

// The default look of an owner-drawn list item: its background and its text.
void DrawListItemText(TCanvas* canvas, const RECT& rect, const String& text);
