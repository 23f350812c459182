// CellGraphic.cpp - TCellGraphic's published fields, copying and the objects it frees by kind.
#include "grid/model/CellGraphic.h"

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
