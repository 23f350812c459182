// DodAdu.cpp - the plain settings objects of the string grid and the file picture.
#include "grid/model/DodAdu.h"

#include <memory>

#include "platform/ui/Graphic.h"

HX_CLASS_IMPL(TObjStringGrid)
HX_CLASS_IMPL_DESCRIBED(TNavigation)
HX_CLASS_IMPL_DESCRIBED(TMouseActions)
HX_CLASS_IMPL_DESCRIBED(TSyncGrid)
HX_CLASS_IMPL_DESCRIBED(TFilePicture)

// --- TNavigation

void TNavigation::Describe(TClassInfoBuilder& b) {
    using Self = TNavigation;
    HX_NAVIGATION_FIELDS(HX_SETTING_DESCRIBE)
    b.Property("AdvanceInsert", &Self::AdvanceInsert, &Self::SetAdvanceInsert).Default(false);
    b.Property("AdvanceDirection", &Self::AdvanceDirection, &Self::SetAdvanceDirection).Default(adLeftRight);
    b.Property("AdvanceAuto", &Self::AdvanceAuto, &Self::SetAdvanceAuto).Default(false);
}

void TNavigation::Assign(TPersistent* source) {
    auto* from = dynamic_cast<TNavigation*>(source);
    if (!from) return;
    HX_NAVIGATION_FIELDS(HX_SETTING_COPY)
    FAdvanceDirection = from->FAdvanceDirection;
    FAdvanceInsert = from->FAdvanceInsert;
    FAdvanceAuto = from->FAdvanceAuto;
}

void TNavigation::SetAdvanceDirection(TAdvanceDirection value) {
    if (value == FAdvanceDirection) return;
    FAdvanceDirection = value;
    if (OnChange) OnChange(this);
}

void TNavigation::SetAdvanceInsert(bool value) {
    if (value == FAdvanceInsert) return;
    FAdvanceInsert = value;
    if (OnChange) OnChange(this);
}

void TNavigation::SetAdvanceAuto(bool value) {
    FAdvanceAuto = value;
    if (value) AdvanceOnEnter = true;
}

// --- TMouseActions

void TMouseActions::Describe(TClassInfoBuilder& b) {
    using Self = TMouseActions;
    HX_MOUSE_ACTIONS_FIELDS(HX_SETTING_DESCRIBE)
    b.Property("DisjunctRowSelect", &Self::DisjunctRowSelect, &Self::SetDisjunctRowSelect).Default(false);
    b.Property("DisjunctColSelect", &Self::DisjunctColSelect, &Self::SetDisjunctColSelect).Default(false);
    b.Property("DisjunctCellSelect", &Self::DisjunctCellSelect, &Self::SetDisjunctCellSelect).Default(false);
    b.Property("EditOnDblClickOnly", &Self::EditOnDblClickOnly, &Self::SetEditOnDblClickOnly).Default(false);
    b.Property("HotmailRowSelect", &Self::HotmailRowSelect, &Self::SetHotmailRowSelect).Default(false);
    b.Property("WheelAction", &Self::WheelAction, &Self::SetWheelAction).Default(waMoveSelection);
}

void TMouseActions::Assign(TPersistent* source) {
    auto* from = dynamic_cast<TMouseActions*>(source);
    if (!from) return;
    const bool sizeFixedRow = SizeFixedRow;
    HX_MOUSE_ACTIONS_FIELDS(HX_SETTING_COPY)
    SizeFixedRow = sizeFixedRow;
    FDisjunctRowSelect = from->FDisjunctRowSelect;
    FDisjunctColSelect = from->FDisjunctColSelect;
    FDisjunctCellSelect = from->FDisjunctCellSelect;
    FWheelAction = from->FWheelAction;
}

void TMouseActions::ExclusiveAtDesign(bool& keep) {
    if (!keep || !Designing()) return;
    for (bool* mode : {&FDisjunctRowSelect, &FDisjunctColSelect, &FDisjunctCellSelect})
        if (mode != &keep) *mode = false;
}

void TMouseActions::SetDisjunctRowSelect(bool value) {
    FDisjunctRowSelect = value;
    ExclusiveAtDesign(FDisjunctRowSelect);
}

void TMouseActions::SetDisjunctColSelect(bool value) {
    FDisjunctColSelect = value;
    ExclusiveAtDesign(FDisjunctColSelect);
}

void TMouseActions::SetDisjunctCellSelect(bool value) {
    FDisjunctCellSelect = value;
    ExclusiveAtDesign(FDisjunctCellSelect);
}

void TMouseActions::SetEditOnDblClickOnly(bool value) {
    FEditOnDblClickOnly = value;
    if (value && OnEditOnDblClickOnly) OnEditOnDblClickOnly(this);
}

void TMouseActions::SetHotmailRowSelect(bool value) {
    FHotmailRowSelect = value;
    if (value) {
        FDisjunctRowSelect = true;
        CheckAllCheck = true;
    }
    if (OnHotmailChange) OnHotmailChange(this);
}

void TMouseActions::SetWheelAction(TWheelAction value) {
    if (value == FWheelAction) return;
    FWheelAction = value;
    if (OnWheelActionChange) OnWheelActionChange(this);
}

// --- TSyncGrid

void TSyncGrid::Describe(TClassInfoBuilder& b) {
    using S = TSyncGrid;
    b.Property("Grid", &S::Grid, &S::SetGrid);
    b.Property("ScrollVertical", &S::ScrollVertical, &S::ScrollVertical).Default(false);
    b.Property("ScrollHorizontal", &S::ScrollHorizontal, &S::ScrollHorizontal).Default(false);
    b.Property("SelectionColumn", &S::SelectionColumn, &S::SelectionColumn).Default(false);
    b.Property("SelectionRow", &S::SelectionRow, &S::SelectionRow).Default(false);
    b.Property("MoveColumn", &S::MoveColumn, &S::MoveColumn).Default(false);
    b.Property("MoveRow", &S::MoveRow, &S::MoveRow).Default(false);
}

void TSyncGrid::Assign(TPersistent* source) {
    auto* from = dynamic_cast<TSyncGrid*>(source);
    if (!from) return inherited::Assign(source);
    SetGrid(from->FGrid);
    ScrollVertical = from->ScrollVertical;
    ScrollHorizontal = from->ScrollHorizontal;
    SelectionColumn = from->SelectionColumn;
    SelectionRow = from->SelectionRow;
    MoveColumn = from->MoveColumn;
    MoveRow = from->MoveRow;
}

void TSyncGrid::SetGrid(TStringGrid* value) {
    if (value == FOwner || value == FGrid) return;
    if (FGrid) FGrid->RemoveFreeNotification(FOwner);
    FGrid = value;
    if (FGrid) FGrid->FreeNotification(FOwner);
}

// --- TFilePicture

void TFilePicture::Describe(TClassInfoBuilder& b) {
    b.Property("Filename", &TFilePicture::Filename, &TFilePicture::SetFilename);
    b.Property("Width", &TFilePicture::Width);
    b.Property("Height", &TFilePicture::Height);
}

void TFilePicture::Assign(TPersistent* source) {
    auto* from = dynamic_cast<TFilePicture*>(source);
    if (!from) return inherited::Assign(source);
    FFilename = from->FFilename;
    FWidth = from->FWidth;
    FHeight = from->FHeight;
}

void TFilePicture::SetFilename(const String& value) {
    FFilename = value;
    auto picture = std::make_unique<TPicture>();
    picture->LoadFromFile(value);
    FWidth = picture->Width();
    FHeight = picture->Height();
}

void TFilePicture::Draw(TCanvas* canvas, const TRect& rect) {
    if (FFilename.empty()) return;
    auto picture = std::make_unique<TPicture>();
    picture->LoadFromFile(FFilename);
    canvas->StretchDraw(rect, picture->Graphic());
}
