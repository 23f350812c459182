// CellStreamIO.cpp - the cell stream's carriers and their published properties.
#include "grid/io/CellStreamIO.h"

HX_COMPONENT_IMPL(TGridPropIO)
HX_COMPONENT_IMPL(TGridCellIO)
HX_COMPONENT_IMPL(TGridGraphicIO)
HX_COMPONENT_IMPL(TGridBMPIO)
HX_COMPONENT_IMPL(TGridIconIO)
HX_COMPONENT_IMPL(TGridPicIO)
HX_COMPONENT_IMPL(TGridFilePicIO)
HX_COMPONENT_IMPL(TGridSLIO)
HX_CLASS_IMPL_DESCRIBED(TGridCellPropIO)
HX_CLASS_IMPL_DESCRIBED(TStreamedFilePicture)

void TStreamedFilePicture::Describe(TClassInfoBuilder& b) {
    b.Property("Filename", &TStreamedFilePicture::Filename, &TStreamedFilePicture::Filename);
}

void TStreamedFilePicture::Assign(TPersistent* source) {
    auto* picture = dynamic_cast<TFilePicture*>(source);
    if (!picture) return inherited::Assign(source);
    Filename = picture->Filename();
}

void TGridPropIO::Describe(TClassInfoBuilder& b) {
    using Self = TGridPropIO;
    b.Property("ColCount", &Self::ColCount, &Self::ColCount);
    b.Property("RowCount", &Self::RowCount, &Self::RowCount);
    b.Property("ColWidths", &Self::ColWidths, &Self::ColWidths);
    b.Property("RowHeights", &Self::RowHeights, &Self::RowHeights);
    b.Property("FullGrid", &Self::FullGrid, &Self::FullGrid);
    b.Property("ID", &Self::ID, &Self::ID);
}

void TGridCellIO::Describe(TClassInfoBuilder& b) {
    using Self = TGridCellIO;
    b.Property("Col", &Self::Col, &Self::Col);
    b.Property("Row", &Self::Row, &Self::Row);
    b.Property("Cell", &Self::Cell, &Self::Cell);
    b.Property("HasProp", &Self::HasProp, &Self::HasProp);
}

TGridCellPropIO::TGridCellPropIO(TComponent* owner, TBaseGrid* grid)
    : TComponent(owner), FCellProperties(new TCellProperties(grid, 0, 0)) {}

TGridCellPropIO::~TGridCellPropIO() { delete FCellProperties; }

void TGridCellPropIO::Describe(TClassInfoBuilder& b) {
    using Self = TGridCellPropIO;
    b.Property("CellProperties", &Self::CellProperties, &Self::SetCellProperties);
    b.Property("HasGraphic", &Self::HasGraphic, &Self::HasGraphic);
}

#define HX_GRID_OBJECT_IO_DESCRIBE(Name, PropName)                        \
    void Name::Describe(TClassInfoBuilder& b) {                           \
        b.Property(PropName, &Name::Object, &Name::SetObject);            \
    }
HX_GRID_OBJECT_IO_DESCRIBE(TGridGraphicIO, "CellGraphic")
HX_GRID_OBJECT_IO_DESCRIBE(TGridBMPIO, "Bitmap")
HX_GRID_OBJECT_IO_DESCRIBE(TGridIconIO, "Icon")
HX_GRID_OBJECT_IO_DESCRIBE(TGridPicIO, "Picture")
HX_GRID_OBJECT_IO_DESCRIBE(TGridFilePicIO, "Picture")
HX_GRID_OBJECT_IO_DESCRIBE(TGridSLIO, "Strings")
#undef HX_GRID_OBJECT_IO_DESCRIBE
