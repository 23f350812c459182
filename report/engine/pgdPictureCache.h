// pgdPictureCache.h - the pictures of the picture views on prepared pages, one stream each, numbered from 1
// by the views' ImageIndex; saved into and read from the prepared-pages file as hexadecimal text.
#pragma once

#include <vector>

#include "platform/rtl/Streams.h"
#include "report/pgdXML.h"

class TpgdPictureView;

class TpgdPictureCache : public TObject {
    HX_CLASS(TpgdPictureCache, TObject)
public:
    TpgdPictureCache() = default;
    ~TpgdPictureCache() override { Clear(); }

    void Clear();
    Integer Count() const { return Integer(FStreams.size()); }
    // Stores the view's picture and numbers the view with it; a view without a picture gets 0.
    void AddPicture(TpgdPictureView* view);
    // The view's picture from the cache, or cleared when its number is not in the cache.
    void GetPicture(TpgdPictureView* view);
    void SaveToXML(TpgdXMLItem* item);
    void LoadFromXML(TpgdXMLItem* item);

private:
    std::vector<TMemoryStream*> FStreams;
};
