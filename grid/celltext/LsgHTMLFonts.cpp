// LsgHTMLFonts.cpp - a small per-thread cache of run fonts, least recently used out first. Each entry is a
// TFont of its own, so a cached handle is made exactly as the canvas's font would make it.
#include "grid/celltext/LsgHTMLFonts.h"

#include <memory>
#include <vector>

namespace {

const size_t kMaxFonts = 32;

struct TRunFont {
    String Name;
    Integer Size = 0;
    TFontStyles Style = 0;
    TFontCharset Charset = 0;
    TFontPitch Pitch = fpDefault;
    Integer PixelsPerInch = 0;
    unsigned LastUse = 0;
    std::unique_ptr<TFont> Font;

    bool Matches(TFont* base, const String& name, Integer size, TFontStyles style) const {
        return Size == size && Style == style && Charset == base->Charset() && Pitch == base->Pitch() &&
               PixelsPerInch == base->PixelsPerInch() && Name == name;
    }
};

// Per thread: a font selected into a device on one thread is never deleted by another.
thread_local std::vector<TRunFont> tFonts;
thread_local unsigned tUses = 0;

TRunFont MakeRunFont(TFont* base, const String& name, Integer size, TFontStyles style) {
    TRunFont entry{
        name, size, style, base->Charset(), base->Pitch(), base->PixelsPerInch(), 0, std::make_unique<TFont>()};
    TFont* font = entry.Font.get();
    font->Assign(base);
    font->SetName(name);
    font->SetSize(size);
    font->SetStyle(style);
    return entry;
}

// The slot for a new font: a new one, or the least recently used when the cache is full. The font
// asked for just before always has a later use, so the one the painter holds selected survives.
TRunFont& FreeSlot() {
    if (tFonts.size() < kMaxFonts) return tFonts.emplace_back();
    TRunFont* oldest = &tFonts.front();
    for (TRunFont& entry : tFonts)
        if (entry.LastUse < oldest->LastUse) oldest = &entry;
    return *oldest;
}

}  // namespace

HFONT HTMLRunFont(TFont* base, const String& name, Integer size, TFontStyles style, bool& made) {
    made = false;
    for (TRunFont& entry : tFonts)
        if (entry.Matches(base, name, size, style)) {
            entry.LastUse = ++tUses;
            return entry.Font->Handle();
        }
    TRunFont& slot = FreeSlot();
    slot = MakeRunFont(base, name, size, style);
    slot.LastUse = ++tUses;
    made = true;
    return slot.Font->Handle();
}
