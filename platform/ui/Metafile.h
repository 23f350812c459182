// Metafile.h - TMetafile, an enhanced metafile drawn by playback, and TMetafileCanvas, which records
// drawing into a new metafile and hands it over when destroyed.
#pragma once

#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

class TMetafile : public TGraphic {
    HX_CLASS(TMetafile, TGraphic)
public:
    TMetafile() = default;
    ~TMetafile() override;
    void Assign(TPersistent* source) override;

    bool Empty() const override { return FHandle == nullptr; }
    // Pixels at the screen's resolution, from the size in 0.01 mm.
    Integer Width() const override;
    void SetWidth(Integer width) override;
    Integer Height() const override;
    void SetHeight(Integer height) override;
    // The picture frame in 0.01 mm.
    Integer MMWidth() const { return FMMWidth; }
    void SetMMWidth(Integer width);
    Integer MMHeight() const { return FMMHeight; }
    void SetMMHeight(Integer height);
    // Units per inch of placeable files; kept for callers, enhanced files do not use it.
    Word Inch() const { return FInch; }
    void SetInch(Word inch) { FInch = inch; }

    HENHMETAFILE Handle() const { return FHandle; }
    // Adopts the handle; the size comes from its header.
    void SetHandle(HENHMETAFILE handle);
    HENHMETAFILE ReleaseHandle();

    void LoadFromStream(TStream* stream) override;
    void SaveToStream(TStream* stream) override;

protected:
    void Draw(TCanvas* canvas, const TRect& rect) override;

private:
    void ReadEmf(TStream* stream);
    HENHMETAFILE FHandle = nullptr;
    Integer FMMWidth = 0;
    Integer FMMHeight = 0;
    Word FInch = 0;
};

class TMetafileCanvas : public TCanvas {
    HX_CLASS(TMetafileCanvas, TCanvas)
public:
    // Records at referenceDevice's resolution (the screen when null), framed by the metafile's size if set.
    TMetafileCanvas(TMetafile* metafile, HDC referenceDevice);
    ~TMetafileCanvas() override;

private:
    TMetafile* FMetafile;
};
