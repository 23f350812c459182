// GridEditSession.cpp - the string grid's one edit session (GridEditSession.h).
#include "grid/edit/GridEditSession.h"

#include "grid/model/LxGrid.h"

Integer TCellShift::Map(Integer index) const {
    switch (Kind) {
        case csKeeps:
            return index;
        case csInsert:
            return index >= From ? index + Count : index;
        case csRemove:
            if (index >= From && index < From + Count) return -1;
            return index >= From + Count ? index - Count : index;
        case csMove:
            if (index == From) return To;
            if (From < To && index > From && index <= To) return index - 1;
            if (To < From && index >= To && index < From) return index + 1;
            return index;
        case csSwap:
            return index == From ? To : index == To ? From : index;
        case csLoses:
            return -1;
    }
    return index;
}

void TGridEditSession::Open(Integer realCol, Integer row, TEditorType type) {
    FType = type;
    FMoved = false;
    if (Refused() && On(realCol, row)) return;
    Reset();
    FCol = realCol;
    FRow = row;
    ReadCell();
    FOpenText = FCellText;
    FState = esEditing;
}

void TGridEditSession::Resume() {
    if (FState != esIdle || FCol < 0) return;
    ReadCell();
    FOpenText = FCellText;
    FState = esEditing;
}

void TGridEditSession::Cancel() {
    const Integer col = FCol, row = FRow;
    Reset();
    FCol = col;
    FRow = row;
}

void TGridEditSession::Carry(const TCellShift& shift) {
    if (FCol < 0) return;
    Integer& index = shift.Rows ? FRow : FCol;
    const Integer mapped = shift.Map(index);
    if (mapped >= 0) {
        FMoved = FMoved || mapped != index;
        index = mapped;
        return;
    }
    // The cell went: a value now has nowhere to go.
    Reset();
}

bool TGridEditSession::BeginValidating() {
    if (!Validatable()) return false;
    FState = esValidating;
    return true;
}

void TGridEditSession::EndValidating(bool accepted) {
    if (FState != esValidating) return;
    FState = accepted ? esIdle : esRefused;
    if (accepted) FRefusedValue.clear();
    ClearHanded();
}

void TGridEditSession::Write(const String& text) {
    if (FCol < 0) return;
    FGrid->SetCells(FCol, FRow, text);
    const TGridCoord base = FGrid->BaseCell(FCol, FRow);
    if (base.X != FCol || base.Y != FRow) FGrid->SetCells(base.X, base.Y, text);
    ReadCell();
}

void TGridEditSession::WriteWide(const WideString& text) {
    if (FCol < 0) return;
    FGrid->SetCellWideText(FCol, FRow, text);
    ReadCell();
}

void TGridEditSession::Hand(const String& value) {
    if (!Validatable()) return;
    FHanded = true;
    FHandedWide = false;
    FHandedValue = value;
}

void TGridEditSession::HandWide(const WideString& value) {
    if (!Validatable()) return;
    FHanded = FHandedWide = true;
    FHandedWideValue = value;
}

void TGridEditSession::Reset() {
    FState = esIdle;
    FMoved = false;
    FCol = FRow = -1;
    FOpenText.clear();
    FCellText.clear();
    FCellWideText.clear();
    ClearHanded();
    FRefusedValue.clear();
    FPendingCarry = nullptr;
}

void TGridEditSession::ReadCell() {
    FCellText = FGrid->GetRawCell(FCol, FRow);
    FCellWideText = FGrid->GetCellWideText(FCol, FRow);
}
