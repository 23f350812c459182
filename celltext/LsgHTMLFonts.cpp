// LsgHTMLFonts.cpp - a small cache of run fonts in each set of drawing states, least recently used out first.
// Each entry is a font handle described as the canvas's font would describe it, shared with the other sets,
// and a measuring device with the sizes it measured, forgotten all at once when they grow too many.
#include "celltext/LsgHTMLFonts.h"

#include <atomic>
#include <memory>
#include <unordered_map>
#include <vector>

#include "celltext/DrawingStates.h"

class THTMLRunMeasure {
public:
    explicit THTMLRunMeasure(HFONT font) : FDevice(font) {}
    THTMLRunMeasure(const THTMLRunMeasure&) = delete;
    THTMLRunMeasure& operator=(const THTMLRunMeasure&) = delete;

    TFontDevice& Device() { return FDevice; }
    unsigned LastUse = 0;  // the cache's clock when the font was last asked for
    SIZE Extent(const String& text, const WideString& wide) {
        const auto known = FSizes.find(text);
        if (known != FSizes.end()) return known->second;
        SIZE size{};
        GetTextExtentPoint32W(FDevice.DC(), reinterpret_cast<LPCWSTR>(wide.c_str()), int(wide.size()), &size);
        if (FSizes.size() >= kMaxSizes) FSizes.clear();
        FSizes.emplace(text, size);
        return size;
    }

private:
    static constexpr size_t kMaxSizes = 256;
    TFontDevice FDevice;
    std::unordered_map<String, SIZE> FSizes;
};

namespace {

const size_t kMaxFonts = 32;

std::atomic<unsigned> gRemovals{0};

struct TCachedFont {
    String Name;
    Integer Size = 0;
    TFontStyles Style = 0;
    TFontCharset Charset = 0;
    TFontPitch Pitch = fpDefault;
    Integer PixelsPerInch = 0;
    BYTE Quality = DEFAULT_QUALITY;
    Integer Height = 0;
    TSharedFontHandle Font;
    std::unique_ptr<THTMLRunMeasure> Measure;  // declared after the font: its device goes first

    bool Matches(TFont* base, const String& name, Integer size, TFontStyles style, BYTE quality) const {
        return Size == size && Style == style && Quality == quality && Charset == base->Charset() &&
               Pitch == base->Pitch() && PixelsPerInch == base->PixelsPerInch() && Name == name;
    }
    THTMLRunFont RunFont(TFont* base, bool made) const {
        const bool same = Height == base->Height() && Style == base->Style() && Name == base->Name();
        return {Font.get(), Measure.get(), same, made};
    }
};

// A set's: its devices are drawn with by one thread at a time.
struct TFontCache {
    std::vector<TCachedFont> Fonts;
    unsigned Uses = 0;
    ~TFontCache() {
        if (!Fonts.empty()) ++gRemovals;
    }
};

void Touch(TFontCache& cache, THTMLRunMeasure* measure) { measure->LastUse = ++cache.Uses; }

// The font made exactly as the canvas's font would be from base with the face, size and style given, but
// with the quality named.
TCachedFont MakeFont(TFont* base, const String& name, Integer size, TFontStyles style, BYTE quality) {
    TFont font;
    font.Assign(base);
    font.SetName(name);
    font.SetSize(size);
    font.SetStyle(style);
    LOGFONTW description{};
    GetObjectW(font.Handle(), sizeof description, &description);
    description.lfQuality = quality;
    TCachedFont entry;
    entry.Name = name;
    entry.Size = size;
    entry.Style = style;
    entry.Charset = base->Charset();
    entry.Pitch = base->Pitch();
    entry.PixelsPerInch = base->PixelsPerInch();
    entry.Quality = quality;
    entry.Height = font.Height();
    entry.Font = SharedFontHandle(description);
    entry.Measure = std::make_unique<THTMLRunMeasure>(entry.Font.get());
    return entry;
}

// The slot for a new font: a new one, or the least recently used when the cache is full. The font
// asked for just before always has a later use, so the one the painter holds selected survives.
TCachedFont& FreeSlot(std::vector<TCachedFont>& fonts, const std::function<void()>& beforeRemoval) {
    if (fonts.size() < kMaxFonts) return fonts.emplace_back();
    beforeRemoval();
    TCachedFont* oldest = &fonts.front();
    for (TCachedFont& entry : fonts)
        if (entry.Measure->LastUse < oldest->Measure->LastUse) oldest = &entry;
    oldest->Measure.reset();  // its device before its font
    ++gRemovals;
    return *oldest;
}

}  // namespace

THTMLRunFont HTMLRunFont(TFont* base,
                         const String& name,
                         Integer size,
                         TFontStyles style,
                         BYTE quality,
                         const std::function<void()>& beforeRemoval) {
    TFontCache& cache = DrawingState<TFontCache>();
    for (TCachedFont& entry : cache.Fonts)
        if (entry.Matches(base, name, size, style, quality)) {
            Touch(cache, entry.Measure.get());
            return entry.RunFont(base, false);
        }
    TCachedFont& slot = FreeSlot(cache.Fonts, beforeRemoval);
    slot = MakeFont(base, name, size, style, quality);
    Touch(cache, slot.Measure.get());
    return slot.RunFont(base, true);
}

void TouchHTMLRunFont(THTMLRunMeasure* measure) { Touch(DrawingState<TFontCache>(), measure); }

unsigned HTMLRunFontRemovals() { return gRemovals.load(std::memory_order_relaxed); }

SIZE HTMLRunExtent(THTMLRunMeasure* measure, const String& text, const WideString& wide) {
    return measure->Extent(text, wide);
}

TFontDevice& HTMLRunDevice(THTMLRunMeasure* measure) { return measure->Device(); }
