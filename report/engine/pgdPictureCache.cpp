// pgdPictureCache.cpp - the picture streams of prepared pages.
#include "report/engine/pgdPictureCache.h"

#include "report/pgdUtils.h"
#include "report/pgdViews.h"

HX_CLASS_IMPL(TpgdPictureCache)

void TpgdPictureCache::Clear() {
    for (TMemoryStream* stream : FStreams) delete stream;
    FStreams.clear();
}

void TpgdPictureCache::AddPicture(TpgdPictureView* view) {
    TGraphic* graphic = view->Picture()->Graphic();
    if (!graphic || graphic->Empty()) {
        view->SetImageIndex(0);
        return;
    }
    auto* stream = new TMemoryStream;
    try {
        graphic->SaveToStream(stream);
    } catch (...) {
        delete stream;
        throw;
    }
    FStreams.push_back(stream);
    view->SetImageIndex(Count());
}

void TpgdPictureCache::GetPicture(TpgdPictureView* view) {
    const Integer index = view->ImageIndex();
    if (index < 1 || index > Count()) {
        view->Picture()->SetGraphic(nullptr);
        return;
    }
    TMemoryStream* stream = FStreams[size_t(index - 1)];
    stream->SetPosition(0);
    view->LoadPictureFromStream(stream);
}

void TpgdPictureCache::SaveToXML(TpgdXMLItem* item) {
    item->Clear();
    for (TMemoryStream* stream : FStreams) {
        TpgdXMLItem* child = item->Add();
        child->Name = "item";
        child->SetProp("stream", StreamToHexStr(stream));
    }
}

void TpgdPictureCache::LoadFromXML(TpgdXMLItem* item) {
    Clear();
    for (Integer i = 0; i < item->Count(); ++i) {
        auto* stream = new TMemoryStream;
        FStreams.push_back(stream);
        HexStrToStream(item->Items(i)->Prop("stream"), stream);
    }
}
