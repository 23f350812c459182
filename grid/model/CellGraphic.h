// CellGraphic.h - TCellGraphic, the one graphic a cell may carry beside its text (image, check box, radio,
// button, progress, node, rating and the other TCellType kinds), with the objects it owns by kind.
// Attaching, hit-testing and changing graphics are the grid's (LxGrid.h); drawing is LxGridGraphics.cpp's.
#pragma once

#include "grid/model/GridTypes.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/GraphicsObjects.h"

class TCanvas;
class TIcon;
class TStringGrid;

// What an object held by a ctInterface graphic offers: its size and its drawing into a cell. Such an
// object derives from TObject and from this.
class ICellGraphicObject {
public:
    virtual ~ICellGraphicObject() = default;
    virtual Integer GraphicWidth() = 0;
    virtual Integer GraphicHeight() = 0;
    // True: drawn before the cell text, as its background.
    virtual bool DrawsBackground() = 0;
    virtual void DrawGraphic(TCanvas* canvas, const TRect& rect, TStringGrid* grid, bool selected, Integer row, Integer col) = 0;
};

class TCellGraphic : public TPersistent {
    HX_CLASS(TCellGraphic, TPersistent)
public:
    TCellGraphic() = default;
    // Frees what the kind owns (see OwnsBitmap).
    ~TCellGraphic() override;
    static void Describe(TClassInfoBuilder& b);
    // Copies the published fields and CellCreated, not the owned objects nor CellVar.
    void Assign(TPersistent* source) override;
    // The size of a picture or file picture fitted into a box by the stretch mode in CellAngle, the box
    // less the margin CellIndex: 0 natural, 1 the box, 2 proportional, 3 shrink, 4 proportional shrink.
    // False for other kinds (width and height unchanged).
    bool FitPicture(Integer boxWidth, Integer boxHeight, Integer& width, Integer& height) const;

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
