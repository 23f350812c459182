// GradientLookCache.h - the fixed cells' mirror-gradient look drawn once per size, colours and device
// format on a bitmap the grid keeps, and copied from there after: the look is a fill call per band (a dozen
// a cell under the default looks), the copy one call. The copy leaves the canvas's pen and brush as the
// drawing leaves them.
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/Canvas.h"

class TGradientLookCache {
public:
    struct TLook {
        TColor Color = clNone, ColorTo = clNone, MirrorColor = clNone, MirrorColorTo = clNone, Border = clNone;
        bool SidesOnly = false;  // of the border: the left and right lines only
    };

    TGradientLookCache();
    ~TGradientLookCache();
    TGradientLookCache(const TGradientLookCache&) = delete;
    TGradientLookCache& operator=(const TGradientLookCache&) = delete;

    // gGridDecor's filled, vertical mirror gradient of look over rect.
    void Draw(TCanvas* canvas, const TRect& rect, const TLook& look);
    Integer Count() const { return Integer(FEntries.size()); }

private:
    struct TKey;
    struct TEntry;
    std::vector<std::unique_ptr<TEntry>> FEntries;

    TEntry* Find(const TKey& key);
    TEntry* Add(TCanvas* canvas, const TKey& key, const TLook& look);
};
