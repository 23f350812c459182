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
    if (On(realCol, row)) {
        FollowProgram();
        return;
    }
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
    FollowProgram();
    FState = esValidating;
    return true;
}

void TGridEditSession::EndValidating(bool accepted) {
    if (FState != esValidating) return;
    FState = accepted ? esIdle : esRefused;
    if (accepted) FRefusedValue.clear();
    ClearHanded();
    // A value written took the live copy's place; without one the cell gets back its text.
    TakeBackLive();
}

void TGridEditSession::Write(const String& text) {
    if (FCol < 0) return;
    FGrid->SetCells(FCol, FRow, text);
    const TGridCoord base = FGrid->BaseCell(FCol, FRow);
    if (base.X != FCol || base.Y != FRow) FGrid->SetCells(base.X, base.Y, text);
    FLive = false;
    ReadCell();
}

void TGridEditSession::WriteWide(const WideString& text) {
    if (FCol < 0) return;
    FGrid->SetCellWideText(FCol, FRow, text);
    FLive = false;
    ReadCell();
}

void TGridEditSession::CopyLive(const String& text) {
    if (!Validatable() || FCol < 0) return;
    FollowProgram();
    FLive = true;
    FLiveText = text;
    FGrid->StoreEditorText(FCol, FRow, text);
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
    TakeBackLive();
    FState = esIdle;
    FMoved = false;
    FCol = FRow = -1;
    FOpenText.clear();
    FCellText.clear();
    FCellWideText.clear();
    FLiveText.clear();
    ClearHanded();
    FRefusedValue.clear();
    FPendingCarry = nullptr;
}

void TGridEditSession::ReadCell() {
    FCellText = FGrid->GetRawCell(FCol, FRow);
    FCellWideText = FGrid->GetCellWideText(FCol, FRow);
}

// Only between validations: while a value is validated the cell may stand where a handler's change is about to
// take it (the session's cell goes along before the change is made).
void TGridEditSession::FollowProgram() {
    if (!Validatable() || FCol < 0) return;
    if (FGrid->GetRawCell(FCol, FRow) == (FLive ? FLiveText : FCellText)) return;
    ReadCell();
    FOpenText = FCellText;
    FLive = false;
}

void TGridEditSession::TakeBackLive() {
    FollowProgram();
    if (!FLive || FCol < 0) return;
    FLive = false;
    FGrid->StoreEditorText(FCol, FRow, FCellText);
}
