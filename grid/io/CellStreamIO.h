// CellStreamIO.h - the carriers of the grid's cell stream: small components whose published properties
// hold one record each (the rectangle's sizes, one cell, its properties, its graphic and the graphic's
// object), written and read one after another with the component streaming.
#pragma once

#include "grid/model/BaseGrid.h"
#include "grid/model/CellGraphic.h"
#include "grid/model/DodAdu.h"
#include "platform/rtl/Component.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Icon.h"

class TGridPropIO : public TComponent {
    HX_CLASS(TGridPropIO, TComponent)
public:
    explicit TGridPropIO(TComponent* owner) : TComponent(owner) {}
    static void Describe(TClassInfoBuilder& b);
    Integer ColCount = 0;
    Integer RowCount = 0;
    String ColWidths;   // decimal widths joined by ","
    String RowHeights;  // decimal heights joined by ","
    bool FullGrid = false;
    Integer ID = 0;  // the window handle of the grid that wrote the stream
};

class TGridCellIO : public TComponent {
    HX_CLASS(TGridCellIO, TComponent)
public:
    explicit TGridCellIO(TComponent* owner) : TComponent(owner) {}
    static void Describe(TClassInfoBuilder& b);
    // Whole numbers: the 16-bit record of old wrote the same bytes for positions below 65,536.
    Integer Col = 0;
    Integer Row = 0;
    String Cell;
    bool HasProp = false;
};

class TGridCellPropIO : public TComponent {
    HX_CLASS(TGridCellPropIO, TComponent)
public:
    TGridCellPropIO(TComponent* owner, TBaseGrid* grid);
    ~TGridCellPropIO() override;
    static void Describe(TClassInfoBuilder& b);
    TCellProperties* CellProperties() const { return FCellProperties; }
    void SetCellProperties(TCellProperties* value) { FCellProperties->Assign(value); }
    bool HasGraphic = false;

private:
    TCellProperties* FCellProperties;
};

// The record of a file picture: only its name. Reading it opens nothing, since a stream may come from
// the clipboard or a drop of any process and must not make the grid open the files it names.
class TStreamedFilePicture : public TPersistent {
    HX_CLASS(TStreamedFilePicture, TPersistent)
public:
    static void Describe(TClassInfoBuilder& b);
    void Assign(TPersistent* source) override;
    String Filename;
};

// One carrier class per owned object kind; each frees its object.
template <class TObj>
class TGridObjectIO : public TComponent {
public:
    explicit TGridObjectIO(TComponent* owner) : TComponent(owner), FObject(new TObj) {}
    ~TGridObjectIO() override { delete FObject; }
    TObj* Object() const { return FObject; }
    void SetObject(TObj* value) { FObject->Assign(value); }
    // A fresh object for the next record.
    void Clear() {
        delete FObject;
        FObject = new TObj;
    }

private:
    TObj* FObject;
};

#define HX_GRID_OBJECT_IO(Name, Type)                           \
    class Name : public TGridObjectIO<Type> {                   \
        HX_CLASS(Name, TComponent)                              \
    public:                                                     \
        explicit Name(TComponent* owner) : TGridObjectIO(owner) {} \
        static void Describe(TClassInfoBuilder& b);             \
    };
HX_GRID_OBJECT_IO(TGridGraphicIO, TCellGraphic)
HX_GRID_OBJECT_IO(TGridBMPIO, TBitmap)
HX_GRID_OBJECT_IO(TGridIconIO, TIcon)
HX_GRID_OBJECT_IO(TGridPicIO, TPicture)
HX_GRID_OBJECT_IO(TGridFilePicIO, TStreamedFilePicture)
HX_GRID_OBJECT_IO(TGridSLIO, TStringList)
#undef HX_GRID_OBJECT_IO
