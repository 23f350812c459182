// Icon.h - TIcon: an .ico file kept as its bytes (so saving loses nothing) and an HICON made from its
// first image on demand; an adopted handle is written back as a one-image .ico.
#pragma once

#include <vector>

#include "platform/ui/Graphic.h"

class TIcon : public TGraphic {
    HX_CLASS(TIcon, TGraphic)
public:
    TIcon() = default;
    ~TIcon() override;
    void Assign(TPersistent* source) override;

    bool Empty() const override { return !FHandle && FData.empty(); }
    Integer Width() const override { return FWidth; }
    Integer Height() const override { return FHeight; }
    // An icon's size comes from its image: EInvalidGraphicOperation.
    void SetWidth(Integer width) override;
    void SetHeight(Integer height) override;

    HICON Handle();
    // Adopts the handle; the icon destroys it later.
    void SetHandle(HICON handle);
    // Gives the handle away; the icon keeps its file bytes.
    HICON ReleaseHandle();

    void LoadFromStream(TStream* stream) override;
    void SaveToStream(TStream* stream) override;

protected:
    void Draw(TCanvas* canvas, const TRect& rect) override;

private:
    void ReadIco(TStream* stream);
    void Clear();
    std::vector<Byte> HandleToFile();

    std::vector<Byte> FData;  // the .ico file
    HICON FHandle = nullptr;
    Integer FWidth = 0;
    Integer FHeight = 0;
};
