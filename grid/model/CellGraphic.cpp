// CellGraphic.cpp - TCellGraphic's published fields, copying and the objects it frees by kind.
#include "grid/model/CellGraphic.h"

#include <algorithm>
#include <cmath>

#include "grid/model/DodAdu.h"
#include "platform/ui/Icon.h"

HX_CLASS_IMPL_DESCRIBED(TCellGraphic)

void TCellGraphic::Describe(TClassInfoBuilder& b) {
    using G = TCellGraphic;
    b.Property("CellType", &G::CellType, &G::CellType).Default(ctNone);
    b.Property("CellVAlign", &G::CellVAlign, &G::CellVAlign).Default(vaTop);
    b.Property("CellHAlign", &G::CellHAlign, &G::CellHAlign).Default(haLeft);
    b.Property("CellIndex", &G::CellIndex, &G::CellIndex).Default(0);
    b.Property("CellTransparent", &G::CellTransparent, &G::CellTransparent).Default(false);
    b.Property("CellCreated", &G::CellCreated, &G::CellCreated).Default(false);
    b.Property("CellBoolean", &G::CellBoolean, &G::CellBoolean).Default(false);
    b.Property("CellAngle", &G::CellAngle, &G::CellAngle).Default(0);
    b.Property("CellValue", &G::CellValue, &G::CellValue);
    b.Property("CellErrFrom", &G::CellErrFrom, &G::CellErrFrom).Default(0);
    b.Property("CellErrLen", &G::CellErrLen, &G::CellErrLen).Default(0);
    b.Property("CellText", &G::CellText, &G::CellText);
}

bool TCellGraphic::OwnsBitmap() const {
    switch (CellType) {
        case ctBitmap:
        case ctRadio:
        case ctPicture:
        case ctFilePicture:
        case ctBitButton:
            return CellCreated;
        case ctImages:
        case ctBalloon:
            return true;
        case ctCheckBox:
        case ctDataCheckBox:
        case ctRadioButton:
            return CellAngle == 1;  // its own check images
        default:
            return false;
    }
}

TCellGraphic::~TCellGraphic() {
    if (OwnsBitmap()) delete CellBitmap;
    if (CellType == ctIcon && CellCreated) delete CellIcon;
}

void TCellGraphic::Assign(TPersistent* source) {
    auto* from = dynamic_cast<TCellGraphic*>(source);
    if (!from) return inherited::Assign(source);
    CellType = from->CellType;
    CellVAlign = from->CellVAlign;
    CellHAlign = from->CellHAlign;
    CellIndex = from->CellIndex;
    CellTransparent = from->CellTransparent;
    CellValue = from->CellValue;
    CellAngle = from->CellAngle;
    CellBoolean = from->CellBoolean;
    CellErrFrom = from->CellErrFrom;
    CellErrLen = from->CellErrLen;
    CellText = from->CellText;
    CellCreated = from->CellCreated;
}

bool TCellGraphic::FitPicture(Integer boxWidth, Integer boxHeight, Integer& width, Integer& height) const {
    Integer naturalW = 0, naturalH = 0;
    if (CellType == ctPicture) {
        auto* picture = dynamic_cast<TPicture*>(CellBitmap);
        if (picture) naturalW = picture->Width(), naturalH = picture->Height();
    } else if (CellType == ctFilePicture) {
        auto* file = dynamic_cast<TFilePicture*>(CellBitmap);
        if (file) naturalW = file->Width(), naturalH = file->Height();
    } else {
        return false;
    }
    boxWidth -= CellIndex;
    boxHeight -= CellIndex;
    const bool fits = naturalW <= boxWidth && naturalH <= boxHeight;
    auto proportional = [&](bool capAtOne) {
        double ratioW = naturalW > 0 ? double(boxWidth) / naturalW : 1.0;
        double ratioH = naturalH > 0 ? double(boxHeight) / naturalH : 1.0;
        if (capAtOne) ratioW = std::min(ratioW, 1.0), ratioH = std::min(ratioH, 1.0);
        if (ratioW >= ratioH) {
            width = Integer(std::lround(naturalW * ratioH));
            height = boxHeight;
        } else {
            width = boxWidth;
            height = Integer(std::lround(naturalH * ratioW));
        }
    };
    switch (CellAngle) {
        case 1:
            width = boxWidth, height = boxHeight;
            break;
        case 2:
            proportional(false);
            break;
        case 3:
            width = fits ? naturalW : boxWidth;
            height = fits ? naturalH : boxHeight;
            break;
        case 4:
            if (fits)
                width = naturalW, height = naturalH;
            else
                proportional(true);
            break;
        default:
            width = naturalW, height = naturalH;
            break;
    }
    return true;
}
