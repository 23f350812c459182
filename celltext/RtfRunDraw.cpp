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
    // The width of each character of text, appended to widths.
    void AddAdvances(const WideString& text, std::vector<int>& widths) const {
        const size_t first = widths.size();
        widths.resize(first + text.size());
        SIZE size{};
        GetTextExtentExPointW(FDevice.DC(), reinterpret_cast<LPCWSTR>(text.c_str()), int(text.size()), 0, nullptr,
                              widths.data() + first, &size);
        for (size_t i = widths.size(); i > first + 1; --i) widths[i - 1] -= widths[i - 2];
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

// A row of the paragraph and where its top left is drawn.
struct TRowAt {
    const TRtfLine* Row;
    POINT Origin;
};

// Clipped to the rectangle as the services clip, through the device's clipping: an underline leaves the clip
// a text is drawn with.
void DrawRunsStraight(HDC dc, const std::vector<TRowAt>& rows, COLORREF textColor, const RECT& clip) {
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, clip.left, clip.top, clip.right, clip.bottom);
    const HGDIOBJ oldFont = GetCurrentObject(dc, OBJ_FONT);
    const COLORREF oldColor = GetTextColor(dc);
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const UINT oldAlign = SetTextAlign(dc, TA_TOP | TA_LEFT | TA_NOUPDATECP);
    for (const TRowAt& row : rows)
        for (const TPlacedRun& run : row.Row->Runs) {
            SelectObject(dc, run.Font->Font());
            SetTextColor(dc, PlacedRunColor(run, textColor));
            ExtTextOutW(dc, row.Origin.x + run.X, row.Origin.y + run.Top, 0, nullptr,
                        reinterpret_cast<LPCWSTR>(run.Text.c_str()), UINT(run.Text.size()), nullptr);
        }
    SelectObject(dc, oldFont);
    SetTextColor(dc, oldColor);
    SetBkMode(dc, oldMode);
    SetTextAlign(dc, oldAlign);
    RestoreDC(dc, saved);
}

// The rows drawn on the shared surface over background, inside box (the part of the device's rectangle the
// ink may reach), then copied to the device. Clipped: rows reach past the box, and only its pixels are drawn.
bool DrawRunsComposed(HDC dc,
                      const std::vector<TRowAt>& rows,
                      const RECT& box,
                      bool clipped,
                      COLORREF textColor,
                      COLORREF background) {
    const SIZE size{box.right - box.left, box.bottom - box.top};
    const RECT surfaceBox{0, 0, size.cx, size.cy};
    TFontDevice& surface = rows.front().Row->Runs.front().Font->Device();
    surface.Fill(size, background);
    for (const TRowAt& row : rows)
        for (const TPlacedRun& run : row.Row->Runs) {
            TFontDevice& device = run.Font->Device();
            device.SetColors(PlacedRunColor(run, textColor), CLR_INVALID, TRANSPARENT);
            device.PutText(POINT{row.Origin.x - box.left + run.X, row.Origin.y - box.top + run.Top}, run.Text,
                           clipped ? &surfaceBox : nullptr, background);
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

// Each run's top on a row as high as its tallest run, raised text lifting it.
void SetRowHeight(TRtfLine& row) {
    int ascent = 0, descent = 0;
    for (const TPlacedRun& run : row.Runs) {
        ascent = std::max<int>(ascent, run.Font->Metrics().tmAscent + run.Raise);
        descent = std::max<int>(descent, run.Font->Metrics().tmDescent - run.Raise);
    }
    for (TPlacedRun& run : row.Runs)
        run.Top = ascent - run.Raise - run.Font->Metrics().tmAscent;
    row.Height = ascent + descent;
}

// The line's characters one after another: each one's width, run and place in the run's text.
struct TLineCharacters {
    struct TPlace {
        size_t Run;
        size_t Offset;
    };

    explicit TLineCharacters(const TRtfLine& line) {
        for (size_t run = 0; run < line.Runs.size(); ++run) {
            const WideString& text = line.Runs[run].Text;
            line.Runs[run].Font->AddAdvances(text, Widths);
            for (size_t offset = 0; offset < text.size(); ++offset) Places.push_back({run, offset});
        }
    }
    size_t Size() const { return Widths.size(); }

    std::vector<int> Widths;
    std::vector<TPlace> Places;
};

// The row of the characters [from, to) of the line: the parts of its runs, side by side.
TRtfLine MakeRow(const TRtfLine& line, const TLineCharacters& characters, size_t from, size_t to) {
    TRtfLine row;
    row.Alignment = line.Alignment;
    for (size_t i = from; i < to;) {
        const TLineCharacters::TPlace start = characters.Places[i];
        const TPlacedRun& run = line.Runs[start.Run];
        int width = 0;
        for (; i < to && characters.Places[i].Run == start.Run; ++i) width += characters.Widths[i];
        const size_t length = characters.Places[i - 1].Offset + 1 - start.Offset;
        row.Runs.push_back({run.Font, run.Text.substr(start.Offset, length), row.Width, width, 0, run.Color, run.Raise});
        row.Width += width;
    }
    SetRowHeight(row);
    row.AlignedWidth = WidthWithoutEndingSpaces(row);
    return row;
}

// The line broken into rows no wider than width, as the text services wrap a paragraph: a row ends after the
// spaces that follow its last word, which hang past its edge, and the next word starts the next row; a word
// wider than a row is broken between its letters. Nothing where the services break otherwise: where the edge
// falls in the first space after a row's last word, Wine's services move that word down as well.
std::optional<std::vector<TRtfLine>> WrapLine(const TRtfLine& line, int width) {
    const TLineCharacters characters(line);
    const auto space = [&](size_t i) {
        const TLineCharacters::TPlace place = characters.Places[i];
        return line.Runs[place.Run].Text[place.Offset] == u' ';
    };
    std::vector<TRtfLine> rows;
    size_t rowStart = 0, i = 0;
    int x = 0;                           // the row's advance so far
    int spacesFrom = 0, firstSpace = 0;  // where the spaces after its last word start, the first one's width
    for (; i < characters.Size() && space(i); ++i) x += characters.Widths[i];
    while (i < characters.Size()) {
        const size_t wordStart = i;
        int word = 0;
        for (; i < characters.Size() && !space(i); ++i) word += characters.Widths[i];
        if (x + word > width && wordStart > rowStart) {
            if (width >= spacesFrom && width < spacesFrom + firstSpace) return std::nullopt;
            rows.push_back(MakeRow(line, characters, rowStart, wordStart));
            rowStart = wordStart;
            x = 0;
        }
        // A word wider than a row starts it and is broken after the letters that fit, one at least.
        while (word > width) {
            size_t end = rowStart;
            int fitting = 0;
            for (; end < i && fitting + characters.Widths[end] <= width; ++end) fitting += characters.Widths[end];
            if (end == rowStart) fitting = characters.Widths[end++];
            if (end == i) break;  // its last letter, alone wider than a row, keeps the spaces after it
            rows.push_back(MakeRow(line, characters, rowStart, end));
            rowStart = end;
            word -= fitting;
        }
        x += word;
        spacesFrom = x;
        firstSpace = i < characters.Size() ? characters.Widths[i] : 0;
        for (; i < characters.Size() && space(i); ++i) x += characters.Widths[i];
    }
    rows.push_back(MakeRow(line, characters, rowStart, characters.Size()));
    return rows;
}

}  // namespace

bool TRtfLineLayout::Draw(HDC dc, const RECT& rect, bool wordWrap, COLORREF textColor, COLORREF background) const {
    const TRtfLine& line = *FLine;
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    // Pixels as the layout's, one to one: a display device in text mode (not a printer, not transformed).
    if (!TakesCopies(dc)) return false;
    if (line.Runs.empty()) return true;
    std::optional<std::vector<TRtfLine>> wrapped;
    if (line.Width > width && wordWrap && !(wrapped = WrapLine(line, width))) return false;
    // Rows may reach past the rectangle: below its foot, past its edge unwrapped or with the spaces ending them.
    const bool cut = wrapped || line.Height > height || line.Width > width;
    // Ink may pass the advance widths by a few pixels (overhangs, italics), never the rectangle.
    const int overhang = 4;
    std::vector<TRowAt> rows;
    RECT box{rect.right, rect.top, rect.left, rect.top};
    const auto place = [&](const TRtfLine& row) {
        if (box.bottom >= rect.bottom) return;
        const int free = std::max(0, width - row.AlignedWidth);  // a row wider than the rectangle starts at its left
        const int shift = row.Alignment == TRtfAlignment::Center  ? free / 2
                          : row.Alignment == TRtfAlignment::Right ? free
                                                                  : 0;
        const POINT origin{rect.left + shift, box.bottom};
        rows.push_back({&row, origin});
        box.left = std::min<LONG>(box.left, std::max<LONG>(rect.left, origin.x - overhang));
        box.right = std::max<LONG>(box.right, std::min<LONG>(rect.right, origin.x + row.Width + overhang));
        box.bottom = std::min<LONG>(rect.bottom, box.bottom + row.Height);
    };
    if (wrapped)
        for (const TRtfLine& row : *wrapped) place(row);
    else
        place(line);
    if (rows.empty()) return true;  // an empty rectangle shows nothing
    if (background != CLR_INVALID && line.Runs.front().Font->Device().OnSurface() &&
        FitsFontSurface(SIZE{box.right - box.left, box.bottom - box.top}) && MatchesFontSurface(dc))
        return DrawRunsComposed(dc, rows, box, cut, textColor, background);
    DrawRunsStraight(dc, rows, textColor, rect);
    return true;
}

std::optional<TRtfLineLayout> LayOutRtfLine(const TRtfDocument& document) {
    TRunFonts& fonts = ThreadRunFonts();
    auto line = std::make_shared<TRtfLine>();
    line->Alignment = document.Alignment;
    line->Runs.reserve(document.Runs.size());
    for (const TRtfRun& run : document.Runs) {
        std::shared_ptr<TRunFont> font = fonts.Get(RunFontDescription(run.Format, fonts.PixelsPerInch()));
        if (!font) return std::nullopt;
        const int raise = HalfPointsToPixels(run.Format.Offset, fonts.PixelsPerInch());
        const int width = font->Width(run.Text);
        line->Runs.push_back({std::move(font), run.Text, line->Width, width, 0, run.Format.Color, raise});
        line->Width += width;
    }
    SetRowHeight(*line);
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
