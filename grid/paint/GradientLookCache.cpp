// GradientLookCache.cpp - the kept drawings of the fixed cells' gradient look.
#include "grid/paint/GradientLookCache.h"

#include "celltext/DeviceCopies.h"
#include "grid/paint/GridDecor.h"

namespace {

// A handful of header sizes and looks at most; past that the kept drawings are all forgotten.
constexpr size_t kMaxEntries = 16;

// The kept pixels are what a drawing straight onto the device would give: the device takes copies (a
// screen or a bitmap of it), the drawing starts from the plain pen and brush the bands' fills rely on, and
// it stays within its rectangle (a gradient does; the solid look draws one row below).
bool Copyable(TCanvas* canvas, const TRect& rect, const TGradientLookCache::TLook& look) {
    const TPen* pen = canvas->Pen();
    return TakesCopies(canvas->Handle()) && rect.left >= 0 && rect.top >= 0 && rect.right > rect.left &&
           rect.bottom > rect.top && pen->Width() == 1 && pen->Style() == psSolid && pen->Mode() == pmCopy &&
           canvas->Brush()->Style() == bsSolid && (look.ColorTo != clNone || look.MirrorColor != clNone);
}

void DrawLook(TCanvas* canvas, const TRect& rect, const TGradientLookCache::TLook& look) {
    gGridDecor.DrawMirrorGradient(canvas, rect, look.Color, look.ColorTo, look.MirrorColor, look.MirrorColorTo,
                                  look.Border, true, look.SidesOnly, true);
}

}  // namespace

// What a kept drawing is found by: the look's colours resolved (a changed system colour makes another
// drawing), the size and the device's colour depth.
struct TGradientLookCache::TKey {
    TLook Look;
    Integer Width = 0, Height = 0, BitsPerPixel = 0;

    bool operator==(const TKey& other) const {
        const TLook& a = Look;
        const TLook& b = other.Look;
        return a.Color == b.Color && a.ColorTo == b.ColorTo && a.MirrorColor == b.MirrorColor &&
               a.MirrorColorTo == b.MirrorColorTo && a.Border == b.Border && a.SidesOnly == b.SidesOnly &&
               Width == other.Width && Height == other.Height && BitsPerPixel == other.BitsPerPixel;
    }
};

struct TGradientLookCache::TEntry {
    TKey Key;
    HDC DC = nullptr;
    HBITMAP Bitmap = nullptr;
    HGDIOBJ OldBitmap = nullptr;
    TPen Pen;  // as the drawing left them
    TBrush Brush;

    TEntry() = default;
    TEntry(const TEntry&) = delete;
    TEntry& operator=(const TEntry&) = delete;
    ~TEntry() {
        if (!DC) return;
        if (OldBitmap) SelectObject(DC, OldBitmap);
        if (Bitmap) DeleteObject(Bitmap);
        DeleteDC(DC);
    }
};

TGradientLookCache::TGradientLookCache() = default;
TGradientLookCache::~TGradientLookCache() = default;

void TGradientLookCache::Draw(TCanvas* canvas, const TRect& rect, const TLook& look) {
    if (!Copyable(canvas, rect, look)) return DrawLook(canvas, rect, look);
    const HDC dc = canvas->Handle();
    const TKey key{{ColorToRGB(look.Color), ColorToRGB(look.ColorTo), ColorToRGB(look.MirrorColor),
                    ColorToRGB(look.MirrorColorTo), ColorToRGB(look.Border), look.SidesOnly},
                   rect.right - rect.left,
                   rect.bottom - rect.top,
                   DeviceBits(dc)};
    TEntry* entry = Find(key);
    if (!entry) entry = Add(canvas, key, look);
    if (!entry) return DrawLook(canvas, rect, look);
    BitBlt(dc, rect.left, rect.top, key.Width, key.Height, entry->DC, 0, 0, SRCCOPY);
    canvas->Pen()->Assign(&entry->Pen);
    canvas->Brush()->Assign(&entry->Brush);
}

TGradientLookCache::TEntry* TGradientLookCache::Find(const TKey& key) {
    for (const auto& entry : FEntries)
        if (entry->Key == key) return entry.get();
    return nullptr;
}

// Draws the look on a bitmap of its own, starting from the canvas's pen and brush; null when the system
// gives no bitmap.
TGradientLookCache::TEntry* TGradientLookCache::Add(TCanvas* canvas, const TKey& key, const TLook& look) {
    const HDC dc = canvas->Handle();
    auto entry = std::make_unique<TEntry>();
    entry->Key = key;
    entry->DC = CreateCompatibleDC(dc);
    entry->Bitmap = entry->DC ? CreateCompatibleBitmap(dc, key.Width, key.Height) : nullptr;
    if (!entry->Bitmap) return nullptr;
    entry->OldBitmap = SelectObject(entry->DC, entry->Bitmap);
    TCanvas drawing;
    drawing.SetHandle(entry->DC);
    drawing.Pen()->Assign(canvas->Pen());
    drawing.Brush()->Assign(canvas->Brush());
    DrawLook(&drawing, TRect{0, 0, key.Width, key.Height}, look);
    entry->Pen.Assign(drawing.Pen());
    entry->Brush.Assign(drawing.Brush());
    drawing.SetHandle(nullptr);
    if (FEntries.size() >= kMaxEntries) FEntries.clear();
    FEntries.push_back(std::move(entry));
    return FEntries.back().get();
}
