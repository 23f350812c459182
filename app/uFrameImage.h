// uFrameImage.h - TFrameImage, a picture drawn centred on its parent: the animated icon of the wait and
// progress windows. It stands in for the class library's image control until that control is available.
#pragma once

#include <memory>

#include "platform/ui/Bitmap.h"
#include "platform/ui/Controls.h"

class TFrameImage : public TGraphicControl {
    HX_CLASS(TFrameImage, TGraphicControl)
public:
    explicit TFrameImage(TComponent* owner);
    ~TFrameImage() override;
    static void Describe(TClassInfoBuilder&) {}

    // The picture shown; the caller changes it and repaints.
    TBitmap* Picture() const { return FPicture.get(); }

protected:
    void Paint() override;

private:
    std::unique_ptr<TBitmap> FPicture;
};
