// RtfRunDraw.cpp - the run fonts of a set of drawing states, each selected for good in a device on the set's
// surface, and the line of runs measured with them and drawn through them.
#include "celltext/RtfRunDraw.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "celltext/DeviceCopies.h"
#include "celltext/DrawingStates.h"
#include "celltext/FontDevices.h"
#include "celltext/GlyphInk.h"
#include "celltext/RtfRowBreaks.h"
#include "celltext/RtfShaping.h"
#include "platform/ui/GraphicsObjects.h"

namespace {

constexpr size_t kKeptFonts = 64;
// Widths a run font keeps: the values of a window of cells and more, forgotten all at once past it.
constexpr size_t kKeptWidths = 1024;

// Looks texts up by view, so that measuring a part of a run makes no copy of it.
struct TTextHash {
    using is_transparent = void;
    size_t operator()(std::u16string_view text) const { return std::hash<std::u16string_view>{}(text); }
};

// A run font, shared with the other sets, and its device on the set's surface.
class TRunFont {
public:
    explicit TRunFont(const LOGFONTW& description)
        : FDescription(description), FFont(SharedFontHandle(description)), FDevice(FFont.get()) {
        FValid = FFont && FDevice.DC() && GetTextMetricsW(FDevice.DC(), &FMetrics);
    }

    bool Valid() const { return FValid; }
    HFONT Font() const { return FFont.get(); }
    TFontDevice& Device() { return FDevice; }
    const TEXTMETRICW& Metrics() const { return FMetrics; }
    // Whether the services place text in the font as GDI draws it (RtfShaping.h).
    bool ShapedAsGdi(std::u16string_view text) { return FShaping.PlacedAsGdi(FDevice.DC(), text); }
    // How far text in the font may ink past its advance box (GlyphInk.h).
    std::optional<TInkOverhang> Overhang(std::u16string_view text) {
        return FInk.Overhang(FDevice.DC(), FMetrics, text);
    }
    // Kept by text: a grid's new documents mostly hold values and units its earlier ones held.
    int Width(std::u16string_view text) const {
        if (const auto known = FWidths.find(text); known != FWidths.end()) return known->second;
        SIZE size{};
        GetTextExtentPoint32W(FDevice.DC(), reinterpret_cast<LPCWSTR>(text.data()), int(text.size()), &size);
        if (FWidths.size() >= kKeptWidths) FWidths.clear();
        FWidths.emplace(text, size.cx);
        return size.cx;
    }
    // How many characters of text fit in extent, from its first on.
    size_t Fit(std::u16string_view text, int extent) const {
        INT fit = 0;
        SIZE size{};
        GetTextExtentExPointW(FDevice.DC(), reinterpret_cast<LPCWSTR>(text.data()), int(text.size()), extent, &fit,
                              nullptr, &size);
        return size_t(std::max(0, fit));
    }

private:
    LOGFONTW FDescription;
    TSharedFontHandle FFont;  // outlives the device it is in
    TFontDevice FDevice;
    TEXTMETRICW FMetrics{};
    bool FValid = false;
    TShapingCheck FShaping;
    TGlyphInk FInk;
    mutable std::unordered_map<std::u16string, int, TTextHash, std::equal_to<>> FWidths;
};

// The set's run fonts by description. When too many were made, the list starts again: layouts keep the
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

TRunFonts& HeldRunFonts() { return DrawingState<TRunFonts>(); }

// Whole pixels, the fraction dropped, as the text services size their fonts.
int HalfPointsToPixels(Integer halfPoints, int pixelsPerInch) { return halfPoints * pixelsPerInch / 144; }

// The font the text services make for a format. Not underlined: they draw the line themselves (DrawUnderline).
LOGFONTW RunFontDescription(const TRtfFormat& format, int pixelsPerInch) {
    LOGFONTW description{};
    description.lfHeight = -HalfPointsToPixels(format.HalfPoints, pixelsPerInch);
    description.lfWeight = format.Bold ? FW_BOLD : FW_NORMAL;
    description.lfItalic = format.Italic;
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
    int Top = 0;                     // from the row's top
    uint32_t Color = kRtfHostColor;  // as the reader gives it
    bool Underline = false;
    size_t Format = 0;                // the same for runs whose formats differ at most in colour
    size_t DrawnFormat = 0;           // the same for those that differ at most in colour and a \f chosen or not
    std::optional<TInkOverhang> Ink;  // past the advance box; nothing: anywhere
};

// Runs whose formats differ at most in colour: recoloured, the services join them into one. Formats that differ
// otherwise stay apart even where they make the same font (sizes that round to the same pixels, a font chosen or
// the default).
bool AlikeButColor(const TPlacedRun& a, const TPlacedRun& b) { return a.Format == b.Format; }

bool SameButColorAndChoice(const TRtfFormat& a, const TRtfFormat& b) {
    TRtfFormat chosenAlike = b;
    chosenAlike.FontChosen = a.FontChosen;
    return a.SameButColor(chosenAlike);
}

// Numbers the document's formats as alike compares them: the index of the first run of the format.
std::vector<size_t> FormatNumbers(const TRtfDocument& document, bool (*alike)(const TRtfFormat&, const TRtfFormat&)) {
    std::vector<size_t> numbers;
    numbers.reserve(document.Runs.size());
    for (size_t run = 0; run < document.Runs.size(); ++run) {
        size_t same = 0;
        while (same < run && !alike(document.Runs[run].Format, document.Runs[same].Format))
            ++same;
        numbers.push_back(same);
    }
    return numbers;
}

// Whether the services hold two runs' colours as one: the host's colour is the window text's, given as any colour
// of the table is (the automatic colour is not).
bool SameFormatColor(uint32_t a, uint32_t b) {
    if (a == b) return true;
    if (a != kRtfHostColor && b != kRtfHostColor) return false;
    return (a == kRtfHostColor ? b : a) == SystemColor(COLOR_WINDOWTEXT);
}

}  // namespace

class TRtfLine {
public:
    std::vector<TPlacedRun> Runs;
    int Width = 0;
    int AlignedWidth = 0;  // without the spaces that end the line, which alignment leaves out
    int Height = 0;
    TRtfAlignment Alignment = TRtfAlignment::Left;
    bool Damaged = false;    // the services keep its colours (RtfRuns.h)
    bool Underline = false;  // a run of it is underlined
};

namespace {

COLORREF PlacedRunColor(const TPlacedRun& run, COLORREF textColor) {
    if (textColor != CLR_INVALID) return textColor;
    return run.Color == kRtfAutoColor || run.Color == kRtfHostColor ? SystemColor(COLOR_WINDOWTEXT)
                                                                    : COLORREF(run.Color);
}

// A row of the paragraph and where its top left is drawn.
struct TRowAt {
    const TRtfLine* Row;
    POINT Origin;
};

// The services underline a run with a line of one pixel in its text's colour, across its advance, a pixel
// below its base line. Drawn as they draw it, in the device's mix mode; clip (when given) bounds the line.
void DrawUnderline(HDC dc, const TPlacedRun& run, POINT rowOrigin, COLORREF color, const RECT* clip) {
    const int y = rowOrigin.y + run.Top + run.Font->Metrics().tmAscent + 1;
    int from = rowOrigin.x + run.X, to = from + run.Width;
    if (clip) {
        if (y < clip->top || y >= clip->bottom) return;
        from = std::max<int>(from, clip->left);
        to = std::min<int>(to, clip->right);
    }
    if (from >= to) return;
    const HGDIOBJ oldPen = SelectObject(dc, GetStockObject(DC_PEN));
    const COLORREF oldColor = SetDCPenColor(dc, color);
    MoveToEx(dc, from, y, nullptr);
    LineTo(dc, to, y);
    SetDCPenColor(dc, oldColor);
    SelectObject(dc, oldPen);
}

// Clipped to the rectangle as the services clip, through the device's clipping: an underline leaves the clip
// a text is drawn with.
void DrawRunsStraight(HDC dc, const std::vector<TRowAt>& rows, COLORREF textColor, const RECT& clip) {
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, clip.left, clip.top, clip.right, clip.bottom);
    SetBkMode(dc, TRANSPARENT);
    SetTextAlign(dc, TA_TOP | TA_LEFT | TA_NOUPDATECP);
    for (const TRowAt& row : rows)
        for (const TPlacedRun& run : row.Row->Runs) {
            const COLORREF color = PlacedRunColor(run, textColor);
            SelectObject(dc, run.Font->Font());
            SetTextColor(dc, color);
            ExtTextOutW(dc, row.Origin.x + run.X, row.Origin.y + run.Top, 0, nullptr,
                        reinterpret_cast<LPCWSTR>(run.Text.c_str()), UINT(run.Text.size()), nullptr);
            if (run.Underline) DrawUnderline(dc, run, row.Origin, color, nullptr);
        }
    RestoreDC(dc, saved);
}

// The part of rect the rows' ink reaches: their advance boxes with the runs' overhangs (an italic's hook, a
// letter above the ascent), all of rect where a run's reach is not known.
RECT InkBox(const std::vector<TRowAt>& rows, const RECT& rect) {
    RECT box{};
    for (const TRowAt& row : rows)
        for (const TPlacedRun& run : row.Row->Runs) {
            if (!run.Ink) return rect;
            const int left = row.Origin.x + run.X, top = row.Origin.y + run.Top;
            const RECT reach{left - run.Ink->Left, top - run.Ink->Top, left + run.Width + run.Ink->Right,
                             top + run.Font->Metrics().tmHeight + run.Ink->Bottom};
            UnionRect(&box, &box, &reach);
        }
    IntersectRect(&box, &box, &rect);
    return box;
}

// The rows drawn on the shared surface over background, in box (the part of the device's rectangle their ink
// reaches), then copied to the device in one go.
bool DrawRunsComposed(HDC dc,
                      const std::vector<TRowAt>& rows,
                      const RECT& box,
                      COLORREF textColor,
                      COLORREF background) {
    const SIZE size{box.right - box.left, box.bottom - box.top};
    if (size.cx <= 0 || size.cy <= 0) return true;  // no ink inside the rectangle
    const RECT surfaceBox{0, 0, size.cx, size.cy};
    TFontDevice& surface = rows.front().Row->Runs.front().Font->Device();
    surface.Fill(size, background);
    for (const TRowAt& row : rows) {
        const POINT origin{row.Origin.x - box.left, row.Origin.y - box.top};
        for (const TPlacedRun& run : row.Row->Runs) {
            TFontDevice& device = run.Font->Device();
            const COLORREF color = PlacedRunColor(run, textColor);
            device.SetColors(color, CLR_INVALID, TRANSPARENT);
            device.PutText(POINT{origin.x + run.X, origin.y + run.Top}, run.Text, &surfaceBox, background);
            if (run.Underline) DrawUnderline(device.DC(), run, origin, color, &surfaceBox);
        }
    }
    return BitBlt(dc, box.left, box.top, size.cx, size.cy, surface.DC(), 0, 0, SRCCOPY);
}

// The advances of the row's runs but for the spaces that end it, which alignment leaves out.
int WidthWithoutEndingSpaces(const TRtfLine& row) {
    int width = 0;
    bool ending = true;
    for (size_t i = row.Runs.size(); i-- > 0;) {
        const TPlacedRun& run = row.Runs[i];
        const size_t kept = ending ? run.Text.find_last_not_of(u' ') : run.Text.size() - 1;
        if (kept == WideString::npos) continue;
        width += kept + 1 == run.Text.size() ? run.Width
                                             : run.Font->Width(std::u16string_view(run.Text).substr(0, kept + 1));
        ending = false;
    }
    return width;
}

// Each run's top on a row as high as its tallest run, their base lines level. Text raised alike is drawn as
// if it were not: the services lift the row's top by as much as they lift its text.
void SetRowHeight(TRtfLine& row) {
    int ascent = 0, descent = 0;
    for (const TPlacedRun& run : row.Runs) {
        ascent = std::max<int>(ascent, run.Font->Metrics().tmAscent);
        descent = std::max<int>(descent, run.Font->Metrics().tmDescent);
    }
    for (TPlacedRun& run : row.Runs)
        run.Top = ascent - run.Font->Metrics().tmAscent;
    row.Height = ascent + descent;
}

// A row of the runs given, each at its place.
void FinishRow(TRtfLine& row) {
    row.Width = 0;
    for (const TPlacedRun& run : row.Runs)
        row.Width += run.Width;
    SetRowHeight(row);
    row.AlignedWidth = WidthWithoutEndingSpaces(row);
}

// A row of the runs given, side by side from its left.
void LineUpRow(TRtfLine& row) {
    int x = 0;
    for (TPlacedRun& run : row.Runs) {
        run.X = x;
        x += run.Width;
    }
    FinishRow(row);
}

// Adds the run to the row's runs, joined to the last one where the services join them: alike in format (or only
// in what is drawn, with chosenApart false), and in colour unless all of the text takes one colour.
void AddJoined(std::vector<TPlacedRun>& runs, TPlacedRun run, bool recoloured, bool chosenApart = true) {
    const bool alike = !runs.empty() && (chosenApart ? AlikeButColor(runs.back(), run)
                                                     : runs.back().DrawnFormat == run.DrawnFormat);
    if (!alike ||
        (!recoloured && !SameFormatColor(runs.back().Color, run.Color))) {
        runs.push_back(std::move(run));
        return;
    }
    TPlacedRun& last = runs.back();
    last.Text += run.Text;
    last.Width = last.Font->Width(last.Text);
}

// Each run's reach past its advance box: its glyphs', and its underline a pixel below the base line.
void SetInk(TRtfLine& line) {
    for (TPlacedRun& run : line.Runs) {
        run.Ink = run.Font->Overhang(run.Text);
        if (run.Ink && run.Underline)
            run.Ink->Bottom = std::max<int>(run.Ink->Bottom, 2 - run.Font->Metrics().tmDescent);
    }
}

// Whether the services shape two runs next to each other as one text: runs in one font, drawn alike (the same
// colour, underlined alike) kern across their boundary.
bool ShapedTogether(const TPlacedRun& a, const TPlacedRun& b, bool oneColor) {
    return a.Font == b.Font && a.Underline == b.Underline && (oneColor || SameFormatColor(a.Color, b.Color));
}

// Whether the services place every run of the line, all of it in one colour or not, as GDI draws it
// (RtfShaping.h), at the boundaries of runs they shape together too.
bool ShapedAsGdi(const TRtfLine& line, bool oneColor) {
    const std::vector<TPlacedRun>& runs = line.Runs;
    for (size_t i = 0; i < runs.size(); ++i) {
        if (!runs[i].Font->ShapedAsGdi(runs[i].Text)) return false;
        if (i > 0 && ShapedTogether(runs[i - 1], runs[i], oneColor)) {
            const char16_t boundary[2] = {runs[i - 1].Text.back(), runs[i].Text.front()};
            if (!runs[i].Font->ShapedAsGdi(std::u16string_view(boundary, 2))) return false;
        }
    }
    return true;
}

// The line as the services lay it out once all of its text takes one colour: the runs that differ only in colour
// joined; nothing where they place a run so joined otherwise than GDI.
std::shared_ptr<const TRtfLine> JoinedRecoloured(const std::shared_ptr<const TRtfLine>& line) {
    const auto alike = std::adjacent_find(line->Runs.begin(), line->Runs.end(), AlikeButColor);
    if (alike == line->Runs.end()) return line;
    auto joined = std::make_shared<TRtfLine>();
    joined->Alignment = line->Alignment;
    joined->Underline = line->Underline;
    for (const TPlacedRun& run : line->Runs)
        AddJoined(joined->Runs, run, true);
    if (!ShapedAsGdi(*joined, true)) return nullptr;
    SetInk(*joined);
    LineUpRow(*joined);
    return joined;
}

// A part of a run of the line: its characters [From, To).
struct TSegment {
    size_t Run;
    size_t From, To;
};

// The line's runs cut where the shaping's items start, as the services cut them.
std::vector<TSegment> ItemSegments(const TRtfLine& line) {
    WideString text;
    for (const TPlacedRun& run : line.Runs)
        text += run.Text;
    const std::vector<size_t> starts = ShapingItemStarts(text);
    std::vector<TSegment> segments;
    size_t at = 0, item = 0;
    for (size_t run = 0; run < line.Runs.size(); ++run) {
        const size_t end = at + line.Runs[run].Text.size();
        for (size_t from = at; from < end;) {
            while (item < starts.size() && starts[item] <= from)
                ++item;
            const size_t to = item < starts.size() ? std::min(starts[item], end) : end;
            segments.push_back({run, from - at, to - at});
            from = to;
        }
        at = end;
    }
    return segments;
}

// The segments' widths as the services measure them: each part of a run on its own, in the run's font.
class TSegmentExtents : public TRunExtents {
public:
    TSegmentExtents(const TRtfLine& line, const std::vector<TSegment>& segments) : FLine(line), FSegments(segments) {}
    int Width(size_t segment, size_t from, size_t to) override { return Font(segment).Width(Text(segment, from, to)); }
    size_t Fit(size_t segment, size_t from, size_t to, int extent) override {
        return Font(segment).Fit(Text(segment, from, to), extent);
    }
    std::u16string_view Text(size_t segment, size_t from, size_t to) const {
        const TSegment& s = FSegments[segment];
        return std::u16string_view(FLine.Runs[s.Run].Text).substr(s.From + from, to - from);
    }

private:
    const TRunFont& Font(size_t segment) const { return *FLine.Runs[FSegments[segment].Run].Font; }
    const TRtfLine& FLine;
    const std::vector<TSegment>& FSegments;
};

// The line broken into rows no wider than width as the text services wrap it; nothing where they would not
// end.
std::optional<std::vector<TRtfLine>> WrapLine(const TRtfLine& line, int width) {
    const std::vector<TSegment> segments = ItemSegments(line);
    TSegmentExtents extents(line, segments);
    std::vector<std::u16string_view> texts;
    texts.reserve(segments.size());
    for (size_t i = 0; i < segments.size(); ++i)
        texts.push_back(extents.Text(i, 0, segments[i].To - segments[i].From));
    const std::optional<std::vector<std::vector<TRowPiece>>> pieces = BreakRtfRows(texts, width, extents);
    if (!pieces) return std::nullopt;
    std::vector<TRtfLine> rows(pieces->size());
    for (size_t i = 0; i < rows.size(); ++i) {
        rows[i].Alignment = line.Alignment;
        for (const TRowPiece& piece : (*pieces)[i]) {
            TPlacedRun run = line.Runs[segments[piece.Run].Run];
            run.Text = WideString(extents.Text(piece.Run, piece.From, piece.To));
            // Underlined or struck spaces past the edge: the services draw their line elsewhere.
            if (piece.X + piece.Width > width && run.Text.find_first_not_of(u' ') == WideString::npos &&
                (run.Underline || run.Font->Metrics().tmStruckOut))
                return std::nullopt;
            run.X = piece.X;  // where the services put it, over the piece before it after a split between letters
            run.Width = piece.Width;
            rows[i].Runs.push_back(std::move(run));
        }
        FinishRow(rows[i]);
    }
    return rows;
}

// Whether two wrappings put the same text on each row at the same widths.
bool SameRows(const std::vector<TRtfLine>& a, const std::vector<TRtfLine>& b) {
    const auto text = [](const TRtfLine& row) {
        WideString all;
        for (const TPlacedRun& run : row.Runs)
            all += run.Text;
        return all;
    };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [&](const TRtfLine& x, const TRtfLine& y) {
        return x.Width == y.Width && x.AlignedWidth == y.AlignedWidth && text(x) == text(y);
    });
}

// Text in the document's default font before any \f and text a \f set in that font are two runs for the services
// with some faces at some sizes, and one with others, which is not known here. It matters only where the rows
// break elsewhere for it: true where they break alike either way.
bool RowsAlikeWhateverTheFontChoice(const TRtfLine& line,
                                    bool recoloured,
                                    int width,
                                    const std::vector<TRtfLine>& rows) {
    const auto apartByChoice = [](const TPlacedRun& a, const TPlacedRun& b) {
        return a.DrawnFormat == b.DrawnFormat && a.Format != b.Format;
    };
    if (std::adjacent_find(line.Runs.begin(), line.Runs.end(), apartByChoice) == line.Runs.end()) return true;
    TRtfLine joined;
    joined.Alignment = line.Alignment;
    for (const TPlacedRun& run : line.Runs)
        AddJoined(joined.Runs, run, recoloured, false);
    const std::optional<std::vector<TRtfLine>> joinedRows = WrapLine(joined, width);
    return joinedRows && SameRows(rows, *joinedRows);
}

// Whether the paragraph holds nothing but spaces: the services draw nothing of it, not even its lines.
bool SpacesOnly(const TRtfDocument& document) {
    return std::all_of(document.Runs.begin(), document.Runs.end(), [](const TRtfRun& run) {
        return run.Text.find_first_not_of(u' ') == WideString::npos;
    });
}

}  // namespace

bool TRtfLineLayout::Draw(HDC dc, const RECT& rect, bool wordWrap, COLORREF textColor, COLORREF background) const {
    const TDrawingStatesScope held;
    if (HeldDrawingStates().Serial() != FStates) return false;  // its fonts' devices are another set's
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    // Pixels as the layout's, one to one: a display device in text mode (not a printer, not transformed).
    if (!TakesCopies(dc)) return false;
    // The services keep the colours of a document they report as damaged.
    if (FLine->Damaged) textColor = CLR_INVALID;
    if (textColor != CLR_INVALID && !FRecoloured) return false;
    const TRtfLine& line = textColor != CLR_INVALID ? *FRecoloured : *FLine;
    if (line.Runs.empty() || width <= 0 || height <= 0) return true;  // an empty rectangle shows nothing
    std::optional<std::vector<TRtfLine>> wrapped;
    if (line.Width > width && wordWrap && !(wrapped = WrapLine(line, width))) return false;
    if (wrapped && !RowsAlikeWhateverTheFontChoice(line, textColor != CLR_INVALID, width, *wrapped)) return false;
    std::vector<TRowAt> rows;
    int top = rect.top;
    const auto place = [&](const TRtfLine& row) {
        if (top >= rect.bottom) return;
        const int free = std::max(0, width - row.AlignedWidth);  // a row wider than the rectangle starts at its left
        const int shift = row.Alignment == TRtfAlignment::Center  ? free / 2
                          : row.Alignment == TRtfAlignment::Right ? free
                                                                  : 0;
        rows.push_back({&row, POINT{rect.left + shift, top}});
        top += row.Height;
    };
    if (wrapped)
        for (const TRtfLine& row : *wrapped)
            place(row);
    else
        place(line);
    // Composing draws underlines on the surface, where lines are copied: as on a device that copies its pen.
    const RECT box = InkBox(rows, rect);
    if (background != CLR_INVALID && line.Runs.front().Font->Device().OnSurface() &&
        FitsFontSurface(SIZE{box.right - box.left, box.bottom - box.top}) && MatchesFontSurface(dc) &&
        (!line.Underline || GetROP2(dc) == R2_COPYPEN))
        return DrawRunsComposed(dc, rows, box, textColor, background);
    DrawRunsStraight(dc, rows, textColor, rect);
    return true;
}

std::optional<TRtfLineLayout> LayOutRtfLine(const TRtfDocument& document) {
    const TDrawingStatesScope held;
    const unsigned states = HeldDrawingStates().Serial();
    auto line = std::make_shared<TRtfLine>();
    line->Damaged = document.Damaged;
    if (SpacesOnly(document)) return TRtfLineLayout(line, line, states);
    TRunFonts& fonts = HeldRunFonts();
    line->Alignment = document.Alignment;
    line->Runs.reserve(document.Runs.size());
    const std::vector<size_t> formats = FormatNumbers(document, [](const TRtfFormat& a, const TRtfFormat& b) {
        return a.SameButColor(b);
    });
    const std::vector<size_t> drawnFormats = FormatNumbers(document, SameButColorAndChoice);
    for (size_t i = 0; i < document.Runs.size(); ++i) {
        const TRtfRun& run = document.Runs[i];
        std::shared_ptr<TRunFont> font = fonts.Get(RunFontDescription(run.Format, fonts.PixelsPerInch()));
        if (!font) return std::nullopt;
        const int width = font->Width(run.Text);
        AddJoined(line->Runs,
                  {std::move(font), run.Text, 0, width, 0, run.Format.Color, run.Format.Underline, formats[i],
                   drawnFormats[i], {}},
                  false);
        line->Underline = line->Underline || run.Format.Underline;
    }
    if (!ShapedAsGdi(*line, false)) return std::nullopt;
    SetInk(*line);
    LineUpRow(*line);
    return TRtfLineLayout(line, JoinedRecoloured(line), states);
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
