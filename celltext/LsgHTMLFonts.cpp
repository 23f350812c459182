// LsgHTMLFonts.cpp - a small per-thread cache of run fonts, least recently used out first. Each entry is a
// TFont of its own, so a cached handle is made exactly as the canvas's font would make it, and a measuring
// device with the sizes it measured, forgotten all at once when they grow too many.
#include "celltext/LsgHTMLFonts.h"

#include <memory>
#include <unordered_map>
#include <vector>

class THTMLRunMeasure {
public:
    explicit THTMLRunMeasure(HFONT font) : FDC(CreateCompatibleDC(nullptr)) { SelectObject(FDC, font); }
    ~THTMLRunMeasure() { DeleteDC(FDC); }
    THTMLRunMeasure(const THTMLRunMeasure&) = delete;
    THTMLRunMeasure& operator=(const THTMLRunMeasure&) = delete;

    SIZE Extent(const String& text, const WideString& wide) {
        const auto known = FSizes.find(text);
        if (known != FSizes.end()) return known->second;
        SIZE size{};
        GetTextExtentPoint32W(FDC, reinterpret_cast<LPCWSTR>(wide.c_str()), int(wide.size()), &size);
        if (FSizes.size() >= kMaxSizes) FSizes.clear();
        FSizes.emplace(text, size);
        return size;
    }

private:
    static constexpr size_t kMaxSizes = 256;
    HDC FDC;
    std::unordered_map<String, SIZE> FSizes;
};

namespace {

const size_t kMaxFonts = 32;

struct TCachedFont {
    String Name;
    Integer Size = 0;
    TFontStyles Style = 0;
    TFontCharset Charset = 0;
    TFontPitch Pitch = fpDefault;
    Integer PixelsPerInch = 0;
    unsigned LastUse = 0;
    std::unique_ptr<TFont> Font;
    std::unique_ptr<THTMLRunMeasure> Measure;  // declared after the font: its device goes first

    bool Matches(TFont* base, const String& name, Integer size, TFontStyles style) const {
        return Size == size && Style == style && Charset == base->Charset() && Pitch == base->Pitch() &&
               PixelsPerInch == base->PixelsPerInch() && Name == name;
    }
    THTMLRunFont RunFont(TFont* base, bool made) const {
        const bool same = Font->Height() == base->Height() && Style == base->Style() && Name == base->Name();
        return {Font->Handle(), Measure.get(), same, made};
    }
};

// Per thread: a font selected into a device on one thread is never deleted by another.
thread_local std::vector<TCachedFont> tFonts;
thread_local unsigned tUses = 0;

TCachedFont MakeFont(TFont* base, const String& name, Integer size, TFontStyles style) {
    TCachedFont entry{
        name,   size, style, base->Charset(), base->Pitch(), base->PixelsPerInch(), 0, std::make_unique<TFont>(),
        nullptr};
    TFont* font = entry.Font.get();
    font->Assign(base);
    font->SetName(name);
    font->SetSize(size);
    font->SetStyle(style);
    entry.Measure = std::make_unique<THTMLRunMeasure>(font->Handle());
    return entry;
}

// The slot for a new font: a new one, or the least recently used when the cache is full. The font
// asked for just before always has a later use, so the one the painter holds selected survives.
TCachedFont& FreeSlot() {
    if (tFonts.size() < kMaxFonts) return tFonts.emplace_back();
    TCachedFont* oldest = &tFonts.front();
    for (TCachedFont& entry : tFonts)
        if (entry.LastUse < oldest->LastUse) oldest = &entry;
    oldest->Measure.reset();  // its device before its font
    return *oldest;
}

}  // namespace

THTMLRunFont HTMLRunFont(TFont* base, const String& name, Integer size, TFontStyles style) {
    for (TCachedFont& entry : tFonts)
        if (entry.Matches(base, name, size, style)) {
            entry.LastUse = ++tUses;
            return entry.RunFont(base, false);
        }
    TCachedFont& slot = FreeSlot();
    slot = MakeFont(base, name, size, style);
    slot.LastUse = ++tUses;
    return slot.RunFont(base, true);
}

SIZE HTMLRunExtent(THTMLRunMeasure* measure, const String& text, const WideString& wide) {
    return measure->Extent(text, wide);
}
