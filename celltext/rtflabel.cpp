// rtflabel.cpp - TRTFLabel: the label's background is the custom label's own paint; the formatted text is
// drawn by a hidden rich-edit window parented to the label's parent only for the paint, which renders into
// the label's area in twips through the format-range message (or, where that message draws nothing, the
// windowless text services of rtfrender, which then draw every later paint without the window).
#include "celltext/rtflabel.h"

#include <atomic>
#include <cmath>

#include "celltext/rtfrender.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"
#include "platform/ui/ComCtrls.h"

HX_COMPONENT_IMPL(TRTFLabel)

void TRTFLabel::Describe(TClassInfoBuilder& b) {
    b.Property("RichText", &TRTFLabel::RichText, &TRTFLabel::SetRichText);
    b.Property("WordWrap", &TRTFLabel::WordWrap, &TRTFLabel::SetWordWrap).Default(0);
    b.Property("Version", &TRTFLabel::Version, &TRTFLabel::SetVersion);
}

TRTFLabel::TRTFLabel(TComponent* owner) : TCustomLabel(owner), FRichEdit(new TRichEdit(this)) {
    FRichEdit->OnChange = TNotifyEvent::Of<&TRTFLabel::RichEditChange>(this);
    FRichEdit->SetVisible(false);
    SetAutoSize(false);
    SetCaption("");
}

TRTFLabel::~TRTFLabel() { delete FRichEdit; }

void TRTFLabel::Loaded() {
    TCustomLabel::Loaded();
    FRichEdit->SetVisible(false);
    FRichEdit->SetBounds(0, 0, 10, 10);
    FRichEdit->SetWordWrap(false);
    FRichEdit->SetBorderStyle(bsNone);
    SetCaption("");
}

void TRTFLabel::SetRichText(const String& value) {
    if (value == FRichText) return;
    FRichText = value;
    Invalidate();
}

void TRTFLabel::SetWordWrap(bool value) {
    FWordWrap = value;
    if (Parent() && !InState(csLoading)) FRichEdit->SetWordWrap(value);
}

void TRTFLabel::EndUpdate() {
    if (FUpdateCount > 0 && --FUpdateCount == 0) Invalidate();
}

namespace {

// Wine's rich edit answers the format-range message without drawing, and the text services draw instead.
// Once a label has met that, or LearnRichEditDrawing found it, the labels go to the services at once: making
// and destroying the rich edit's window for each paint, only to draw nothing, was most of a label's paint time.
std::atomic<bool> gServicesDraw{false};

// Asks a rich edit of its own to render one character into a memory device, as a label's paint does: true
// when it answers without having drawn anything. The window is a message-only one: a thread's first window
// with a place on the screen costs it a connection to the display of its own.
bool FormatRangeDrawsNothing() {
    HWND edit = CreateWindowExW(0, kRichEditClass, L"", 0, 0, 0, 10, 10, HWND_MESSAGE, nullptr, nullptr, nullptr);
    if (!edit) return false;  // no rich edit: the labels find out at their paint
    SetWindowTextW(edit, L"x");
    HDC dc = CreateCompatibleDC(nullptr);
    FORMATRANGE range{};
    range.hdc = dc;
    range.hdcTarget = dc;
    range.rc = RECT{0, 0, 240, 240};  // 16 pixels at 96 per inch, in twips
    range.rcPage = range.rc;
    range.chrg.cpMin = 0;
    range.chrg.cpMax = -1;
    const LRESULT formatted = SendMessageW(edit, EM_FORMATRANGE, TRUE, reinterpret_cast<LPARAM>(&range));
    SendMessageW(edit, EM_FORMATRANGE, FALSE, 0);
    DeleteDC(dc);
    DestroyWindow(edit);
    return formatted == 0;
}

}  // namespace

bool LearnRichEditDrawing() {
    const bool services = FormatRangeDrawsNothing();
    if (services) gServicesDraw = true;
    return services;
}

void TRTFLabel::Paint() {
    if (!Caption().empty()) SetCaption("");
    TCustomLabel::Paint();
    if (FUpdateCount > 0 || FPainting) return;
    if (gServicesDraw) {
        if (Parent()->HandleAllocated()) DrawThroughServices(RECT{0, 0, Width(), Height()});
        return;
    }
    FPainting = true;
    try {
        FRichEdit->SetParent(Parent());
        if (Parent()->HandleAllocated()) {
            HWND edit = FRichEdit->Handle();
            SetWindowLongPtrW(edit, GWL_EXSTYLE, GetWindowLongPtrW(edit, GWL_EXSTYLE) | WS_EX_TRANSPARENT);
            FRichEdit->SetHeight(0);
            SetBkMode(Canvas()->Handle(), TRANSPARENT);
            Render(RECT{0, 0, Width(), Height()});
        }
    } catch (...) {
        FRichEdit->SetParent(nullptr);
        FPainting = false;
        throw;
    }
    FRichEdit->SetParent(nullptr);
    FPainting = false;
}

void TRTFLabel::Render(const RECT& r) {
    // A damaged text (a template's, a pasted block) must not stop the form's painting: the label then shows
    // its background only, since an earlier text would show something the label no longer holds.
    if (!LoadRichText()) return;
    HDC dc = Canvas()->Handle();
    const Integer ppiX = GetDeviceCaps(dc, LOGPIXELSX) ? GetDeviceCaps(dc, LOGPIXELSX) : 96;
    const Integer ppiY = GetDeviceCaps(dc, LOGPIXELSY) ? GetDeviceCaps(dc, LOGPIXELSY) : 96;
    const TColor background = Transparent() ? Parent()->Color() : Color();
    HWND edit = FRichEdit->Handle();
    SendMessageW(edit, EM_SETBKGNDCOLOR, 0, LPARAM(ColorToRGB(background)));

    auto twips = [](double pixels, Integer ppi) { return LONG(std::lround(pixels / ppi * 1440)); };
    FORMATRANGE range{};
    range.hdc = dc;
    range.hdcTarget = dc;
    range.rc.left = twips(r.left + 1, ppiX);
    range.rc.top = twips(r.top + 1, ppiY);
    range.rc.right = range.rc.left + twips(r.right - r.left - 1, ppiX);
    range.rc.bottom = range.rc.top + twips(r.bottom - r.top - 1, ppiY);
    range.rcPage = range.rc;
    range.chrg.cpMin = 0;
    range.chrg.cpMax = -1;
    const LRESULT formatted = SendMessageW(edit, EM_FORMATRANGE, TRUE, reinterpret_cast<LPARAM>(&range));
    // Lets the control drop the formatting data it cached for the device.
    SendMessageW(edit, EM_FORMATRANGE, FALSE, 0);
    // Wine 8's rich edit answers the format-range message without drawing anything.
    if (formatted == 0 && GetWindowTextLengthW(edit) > 0) {
        gServicesDraw = true;
        DrawThroughServices(r);
    }
}

void TRTFLabel::DrawThroughServices(const RECT& r) {
    if (FRichText.empty()) return;
    HDC dc = Canvas()->Handle();
    SetBkMode(dc, TRANSPARENT);
    DrawRtfWindowless(dc, RECT{r.left + 1, r.top + 1, r.right, r.bottom}, FRichText, FWordWrap);
}

bool TRTFLabel::LoadRichText() {
    // An empty stream would leave the previous document in place.
    if (FRichText.empty()) {
        FRichEdit->Lines()->Clear();
        return false;
    }
    TMemoryStream stream;
    stream.Write(FRichText.data(), Integer(FRichText.size()));
    stream.SetPosition(0);
    try {
        FRichEdit->Lines()->LoadFromStream(&stream);
    } catch (const EReadError&) {
        FRichEdit->Lines()->Clear();  // what the refused stream left half read
        return false;
    }
    return true;
}

void RegisterRTFLabel() { RegisterClasses({TRTFLabel::StaticClass()}); }
