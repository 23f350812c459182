// uFrameImage.cpp - the centred picture of the wait and progress windows.
#include "app/uFrameImage.h"

HX_COMPONENT_IMPL(TFrameImage)

TFrameImage::TFrameImage(TComponent* owner) : TGraphicControl(owner), FPicture(std::make_unique<TBitmap>()) {
    FWidth = 32;
    FHeight = 32;
}

TFrameImage::~TFrameImage() = default;

void TFrameImage::Paint() {
    if (FPicture->Empty()) return;
    Canvas()->Draw((Width() - FPicture->Width()) / 2, (Height() - FPicture->Height()) / 2, FPicture.get());
}
