// LsgHTMLFonts.cpp - a small per-thread cache of run fonts, least recently used out first. Each entry is a
// TFont of its own, so a cached handle is made exactly as the canvas's font would make it.
#include "grid/celltext/LsgHTMLFonts.h"

#include <memory>
#include <type_traits>
#include <vector>

namespace {

const size_t kMaxFonts = 32;

struct TDCDeleter {
    void operator()(HDC dc) const { DeleteDC(dc); }
};
using TOwnedDC = std::unique_ptr<std::remove_pointer_t<HDC>, TDCDeleter>;

struct TCachedFont {
    String Name;
    Integer Size = 0;
    TFontStyles Style = 0;
    TFontCharset Charset = 0;
    TFontPitch Pitch = fpDefault;
    Integer PixelsPerInch = 0;
    unsigned LastUse = 0;
    std::unique_ptr<TFont> Font;
    TOwnedDC MeasureDC;  // declared after the font: the device goes first, then the font it holds

    bool Matches(TFont* base, const String& name, Integer size, TFontStyles style) const {
        return Size == size && Style == style && Charset == base->Charset() && Pitch == base->Pitch() &&
               PixelsPerInch == base->PixelsPerInch() && Name == name;
    }
    THTMLRunFont RunFont(TFont* base, bool made) const {
        const bool same = Font->Height() == base->Height() && Style == base->Style() && Name == base->Name();
        return {Font->Handle(), MeasureDC.get(), same, made};
    }
};

// Per thread: a font selected into a device on one thread is never deleted by another.
thread_local std::vector<TCachedFont> tFonts;
thread_local unsigned tUses = 0;

TCachedFont MakeFont(TFont* base, const String& name, Integer size, TFontStyles style) {
    TCachedFont entry{name,
                      size,
                      style,
                      base->Charset(),
                      base->Pitch(),
                      base->PixelsPerInch(),
                      0,
                      std::make_unique<TFont>(),
                      TOwnedDC(CreateCompatibleDC(nullptr))};
    TFont* font = entry.Font.get();
    font->Assign(base);
    font->SetName(name);
    font->SetSize(size);
    font->SetStyle(style);
    SelectObject(entry.MeasureDC.get(), font->Handle());
    return entry;
}

// The slot for a new font: a new one, or the least recently used when the cache is full. The font
// asked for just before always has a later use, so the one the painter holds selected survives.
TCachedFont& FreeSlot() {
    if (tFonts.size() < kMaxFonts) return tFonts.emplace_back();
    TCachedFont* oldest = &tFonts.front();
    for (TCachedFont& entry : tFonts)
        if (entry.LastUse < oldest->LastUse) oldest = &entry;
    oldest->MeasureDC.reset();  // before its font is deleted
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
