// DragDropSettings.cpp - the drag-and-drop settings; the two that act pass on to the grid and to the
// drag-and-drop library.
#include "grid/io/DragDropSettings.h"

#include "celltext/lsgdd.h"
#include "grid/model/LxGrid.h"

HX_CLASS_IMPL_DESCRIBED(TDragDropSettings)

void TDragDropSettings::Describe(TClassInfoBuilder& b) {
    using Self = TDragDropSettings;
    HX_DRAG_DROP_FIELDS(HX_SETTING_DESCRIBE)
    b.Property("OleDropTarget", &Self::OleDropTarget, &Self::SetOleDropTarget).Default(false);
    b.Property("OleDropRTF", &Self::OleDropRTF, &Self::SetOleDropRTF).Default(false);
}

void TDragDropSettings::Assign(TPersistent* source) {
    auto* from = dynamic_cast<TDragDropSettings*>(source);
    if (!from) return;
    HX_DRAG_DROP_FIELDS(HX_SETTING_COPY)
    SetOleDropRTF(from->FOleDropRTF);
    SetOleDropTarget(from->FOleDropTarget);
}

void TDragDropSettings::SetOleDropTarget(bool value) {
    if (value == FOleDropTarget) return;
    FOleDropTarget = value;
    FGrid->UpdateOleDropTarget();
}

void TDragDropSettings::SetOleDropRTF(bool value) {
    ::SetOleDropRTF(value);
    FOleDropRTF = value;
}
