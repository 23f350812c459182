// CellGraphic.h - TCellGraphic, the one graphic a cell may carry beside its text (image, check box, radio,
// button, progress, node, rating and the other TCellType kinds), with the objects it owns by kind.
// Attaching, hit-testing and changing graphics are the grid's (LxGrid.h); drawing is LxGridGraphics.cpp's.
#pragma once

#include "grid/model/GridTypes.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Variant.h"

class TIcon;

class TCellGraphic : public TPersistent {
    HX_CLASS(TCellGraphic, TPersistent)
public:
    TCellGraphic() = default;
    // Frees what the kind owns (see OwnsBitmap).
    ~TCellGraphic() override;
    static void Describe(TClassInfoBuilder& b);
    // Copies the published fields and CellCreated, not the owned objects nor CellVar.
    void Assign(TPersistent* source) override;

    TCellType CellType = ctNone;
    TObject* CellBitmap = nullptr;  // per kind: bitmap, option strings, image indexes, picture, glyph
    TIcon* CellIcon = nullptr;      // ctIcon
    TCellVAlign CellVAlign = vaTop;
    TCellHAlign CellHAlign = haLeft;
    Integer CellIndex = 0;
    bool CellTransparent = false;
    bool CellCreated = false;  // CellBitmap/CellIcon belong to this graphic
    bool CellBoolean = false;
    Integer CellAngle = 0;
    Double CellValue = 0;
    Integer CellErrFrom = 0;
    Integer CellErrLen = 0;
    String CellText;
    Variant CellVar;

private:
    bool OwnsBitmap() const;
};
