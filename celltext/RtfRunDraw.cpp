// RtfRunDraw.cpp - the run fonts of a thread, each selected for good in a device on the shared surface, and
// the line of runs measured with them and drawn through them.
#include "celltext/RtfRunDraw.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <type_traits>
#include <vector>

#include "celltext/DeviceCopies.h"
#include "celltext/FontDevices.h"
#include "platform/ui/GraphicsObjects.h"

namespace {

constexpr size_t kKeptFonts = 64;

struct TFontHandleDeleter {
    void operator()(HFONT font) const { DeleteObject(font); }
};

// A run font and its device on the thread's shared surface.
class TRunFont {
public:
    explicit TRunFont(const LOGFONTW& description) : FFont(CreateFontIndirectW(&description)), FDevice(FFont.get()) {
        FValid = FFont && FDevice.DC() && GetTextMetricsW(FDevice.DC(), &FMetrics);
    }

    bool Valid() const { return FValid; }
    HFONT Font() const { return FFont.get(); }
    TFontDevice& Device() { return FDevice; }
    const TEXTMETRICW& Metrics() const { return FMetrics; }
    int Width(const WideString& text) const {
        SIZE size{};
        GetTextExtentPoint32W(FDevice.DC(), reinterpret_cast<LPCWSTR>(text.c_str()), int(text.size()), &size);
        return size.cx;
    }

private:
    std::unique_ptr<std::remove_pointer_t<HFONT>, TFontHandleDeleter> FFont;  // outlives the device it is in
    TFontDevice FDevice;
    TEXTMETRICW FMetrics{};
    bool FValid = false;
};

// The thread's run fonts by description. When too many were made, the list starts again: layouts keep the
// fonts they use alive.
class TRunFonts {
public:
    TRunFonts() {
        HDC screen = GetDC(nullptr);
        FPixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
    }

    int PixelsPerInch() const { return FPixelsPerInch; }

    std::shared_ptr<TRunFont> Get(const LOGFONTW& description) {
        const auto found = FFonts.find(description);
        if (found != FFonts.end()) return found->second;
        if (FFonts.size() >= kKeptFonts) FFonts.clear();
        auto font = std::make_shared<TRunFont>(description);
        if (!font->Valid()) return nullptr;
        FFonts.emplace(description, font);
        return font;
    }

private:
    // Descriptions are made zeroed (RunFontDescription), so their bytes compare as their fields do.
    struct TDescriptionOrder {
        bool operator()(const LOGFONTW& a, const LOGFONTW& b) const { return std::memcmp(&a, &b, sizeof a) < 0; }
    };

    int FPixelsPerInch = 96;
    std::map<LOGFONTW, std::shared_ptr<TRunFont>, TDescriptionOrder> FFonts;
};

TRunFonts& ThreadRunFonts() {
    thread_local TRunFonts fonts;
    return fonts;
}

// Whole pixels, the fraction dropped, as the text services size their fonts.
int HalfPointsToPixels(Integer halfPoints, int pixelsPerInch) { return halfPoints * pixelsPerInch / 144; }

// The font the text services make for a format.
LOGFONTW RunFontDescription(const TRtfFormat& format, int pixelsPerInch) {
    LOGFONTW description{};
    description.lfHeight = -HalfPointsToPixels(format.HalfPoints, pixelsPerInch);
    description.lfWeight = format.Bold ? FW_BOLD : FW_NORMAL;
    description.lfItalic = format.Italic;
    description.lfUnderline = format.Underline;
    description.lfStrikeOut = format.Strike;
    description.lfCharSet = BYTE(format.CharSet);
    description.lfPitchAndFamily = BYTE(format.Pitch | format.Family);
    const size_t length = std::min<size_t>(format.Face.size(), LF_FACESIZE - 1);
    std::memcpy(description.lfFaceName, format.Face.data(), length * sizeof(char16_t));
    return description;
}

struct TPlacedRun {
    std::shared_ptr<TRunFont> Font;
    WideString Text;
    int X = 0;
    int Width = 0;
    int Top = 0;  // from the line's top
    uint32_t Color = kRtfAutoColor;
    int Raise = 0;  // in pixels
};

}  // namespace

class TRtfLine {
public:
    std::vector<TPlacedRun> Runs;
    int Width = 0;
    int AlignedWidth = 0;  // without the spaces that end the line, which alignment leaves out
    int Height = 0;
    TRtfAlignment Alignment = TRtfAlignment::Left;
};

namespace {

COLORREF PlacedRunColor(const TPlacedRun& run, COLORREF textColor) {
    if (textColor != CLR_INVALID) return textColor;
    return run.Color == kRtfAutoColor ? SystemColor(COLOR_WINDOWTEXT) : COLORREF(run.Color);
}

void DrawRunsStraight(HDC dc, const TRtfLine& line, POINT origin, COLORREF textColor) {
    const HGDIOBJ oldFont = GetCurrentObject(dc, OBJ_FONT);
    const COLORREF oldColor = GetTextColor(dc);
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const UINT oldAlign = SetTextAlign(dc, TA_TOP | TA_LEFT | TA_NOUPDATECP);
    for (const TPlacedRun& run : line.Runs) {
        SelectObject(dc, run.Font->Font());
        SetTextColor(dc, PlacedRunColor(run, textColor));
        ExtTextOutW(dc, origin.x + run.X, origin.y + run.Top, 0, nullptr, reinterpret_cast<LPCWSTR>(run.Text.c_str()),
                    UINT(run.Text.size()), nullptr);
    }
    SelectObject(dc, oldFont);
    SetTextColor(dc, oldColor);
    SetBkMode(dc, oldMode);
    SetTextAlign(dc, oldAlign);
}

// The line drawn on the shared surface over background, inside box (the part of the device's rectangle the
// ink may reach), then copied to the device.
bool DrawRunsComposed(HDC dc,
                      const TRtfLine& line,
                      POINT origin,
                      const RECT& box,
                      COLORREF textColor,
                      COLORREF background) {
    const SIZE size{box.right - box.left, box.bottom - box.top};
    TFontDevice& surface = line.Runs.front().Font->Device();
    surface.Fill(size, background);
    for (const TPlacedRun& run : line.Runs) {
        TFontDevice& device = run.Font->Device();
        device.SetColors(PlacedRunColor(run, textColor), CLR_INVALID, TRANSPARENT);
        device.PutText(POINT{origin.x - box.left + run.X, origin.y - box.top + run.Top}, run.Text, nullptr,
                       background);
    }
    return BitBlt(dc, box.left, box.top, size.cx, size.cy, surface.DC(), 0, 0, SRCCOPY);
}

int WidthWithoutEndingSpaces(const TRtfLine& line) {
    for (size_t i = line.Runs.size(); i-- > 0;) {
        const TPlacedRun& run = line.Runs[i];
        const size_t kept = run.Text.find_last_not_of(u' ');
        if (kept == WideString::npos) continue;
        return run.X + (kept + 1 == run.Text.size() ? run.Width : run.Font->Width(run.Text.substr(0, kept + 1)));
    }
    return 0;
}

}  // namespace

bool TRtfLineLayout::Draw(HDC dc, const RECT& rect, COLORREF textColor, COLORREF background) const {
    const TRtfLine& line = *FLine;
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    // Pixels as the layout's, one to one: a display device in text mode (not a printer, not transformed).
    if (line.Width > width || line.Height > height || !TakesCopies(dc)) return false;
    if (line.Runs.empty()) return true;
    const int free = width - line.AlignedWidth;
    const int shift = line.Alignment == TRtfAlignment::Center  ? free / 2
                      : line.Alignment == TRtfAlignment::Right ? free
                                                               : 0;
    const POINT origin{rect.left + shift, rect.top};
    // Ink may pass the advance widths by a few pixels (overhangs, italics), never the rectangle.
    const int overhang = 4;
    RECT box{std::max(rect.left, origin.x - overhang), origin.y, std::min(rect.right, origin.x + line.Width + overhang),
             origin.y + line.Height};
    if (background != CLR_INVALID && line.Runs.front().Font->Device().OnSurface() &&
        FitsFontSurface(SIZE{box.right - box.left, box.bottom - box.top}) && MatchesFontSurface(dc))
        return DrawRunsComposed(dc, line, origin, box, textColor, background);
    DrawRunsStraight(dc, line, origin, textColor);
    return true;
}

std::optional<TRtfLineLayout> LayOutRtfLine(const TRtfDocument& document) {
    TRunFonts& fonts = ThreadRunFonts();
    auto line = std::make_shared<TRtfLine>();
    line->Alignment = document.Alignment;
    int ascent = 0, descent = 0;
    auto takeHeight = [&](const TRunFont& font, int raise) {
        ascent = std::max<int>(ascent, font.Metrics().tmAscent + raise);
        descent = std::max<int>(descent, font.Metrics().tmDescent - raise);
    };
    line->Runs.reserve(document.Runs.size());
    for (const TRtfRun& run : document.Runs) {
        std::shared_ptr<TRunFont> font = fonts.Get(RunFontDescription(run.Format, fonts.PixelsPerInch()));
        if (!font) return std::nullopt;
        const int raise = HalfPointsToPixels(run.Format.Offset, fonts.PixelsPerInch());
        takeHeight(*font, raise);
        const int width = font->Width(run.Text);
        line->Runs.push_back({std::move(font), run.Text, line->Width, width, 0, run.Format.Color, raise});
        line->Width += width;
    }
    for (TPlacedRun& run : line->Runs)
        run.Top = ascent - run.Raise - run.Font->Metrics().tmAscent;
    line->Height = ascent + descent;
    line->AlignedWidth = WidthWithoutEndingSpaces(*line);
    return TRtfLineLayout(line);
}

std::optional<WideString> DecodeRtfBytes(const String& bytes, Integer codePage) {
    if (bytes.empty()) return WideString();
    const int length =
        MultiByteToWideChar(UINT(codePage), MB_ERR_INVALID_CHARS, bytes.data(), int(bytes.size()), nullptr, 0);
    if (length <= 0) return std::nullopt;
    WideString text(size_t(length), u'\0');
    MultiByteToWideChar(UINT(codePage), MB_ERR_INVALID_CHARS, bytes.data(), int(bytes.size()),
                        reinterpret_cast<LPWSTR>(text.data()), length);
    return text;
}
