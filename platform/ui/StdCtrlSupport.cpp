// StdCtrlSupport.cpp - the colour answer, the offset mapping and the default owner-drawn item of the
// standard controls.
#include "platform/ui/StdCtrlSupport.h"

#include <algorithm>

#include "platform/ui/ThreadState.h"
#include "platform/ui/WinText.h"

TCtlColorBrush::TCtlColorBrush() : FBrush(std::make_unique<TBrush>()) {}

TCtlColorBrush::~TCtlColorBrush() = default;

void TCtlColorBrush::Answer(TControl* control, TMessage& message) {
    const auto dc = reinterpret_cast<HDC>(message.WParam);
    FBrush->SetColor(control->Color());
    SetTextColor(dc, static_cast<COLORREF>(ColorToRGB(control->Font()->Color())));
    SetBkColor(dc, static_cast<COLORREF>(ColorToRGB(control->Color())));
    message.Result = reinterpret_cast<intptr_t>(FBrush->Handle());
}

HDC ThreadMeasuringDC() {
    struct TMeasuringDC {
        HDC Handle = CreateCompatibleDC(nullptr);
        ~TMeasuringDC() { DeleteDC(Handle); }
    };
    return ThreadState<TMeasuringDC>().Handle;
}

// A memory context measures as the screen's does, without the system request that taking the screen's costs.
Integer FontHeight(TFont* font) {
    const HDC dc = ThreadMeasuringDC();
    const HGDIOBJ old = SelectObject(dc, font->Handle());
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    return metrics.tmHeight;
}

void UseHandleAsId(HWND wnd) { SetWindowLongPtrW(wnd, GWLP_ID, reinterpret_cast<LONG_PTR>(wnd)); }

Integer WideToByteOffset(const String& text, Integer wideOffset) {
    const std::wstring wide = ToWin(text);
    const auto count = std::clamp<size_t>(static_cast<size_t>(std::max(wideOffset, 0)), 0, wide.size());
    return static_cast<Integer>(FromWin(wide.data(), count).size());
}

Integer ByteToWideOffset(const String& text, Integer byteOffset) {
    const auto count = std::clamp<size_t>(static_cast<size_t>(std::max(byteOffset, 0)), 0, text.size());
    return static_cast<Integer>(ToWin(text.substr(0, count)).size());
}

void DrawListItemText(TCanvas* canvas, const RECT& rect, const String& text) {
    const HDC dc = canvas->Handle();
    RECT r = rect;
    FillRect(dc, &r, canvas->Brush()->Handle());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, static_cast<COLORREF>(ColorToRGB(canvas->Font()->Color())));
    const std::wstring wide = ToWin(text);
    r.left += 2;
    DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

void PrepareItemCanvas(TCanvas* canvas, TControl* control, TOwnerDrawState state) {
    canvas->Font()->Assign(control->Font());
    canvas->Brush()->SetColor(control->Color());
    if (!(state & Bit(odSelected))) return;
    canvas->Brush()->SetColor(clHighlight);
    canvas->Font()->SetColor(clHighlightText);
}
