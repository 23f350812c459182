// GridEditSession.h - the one edit of a cell a string grid has open at a time, whatever editor shows it: the
// cell it edits (a real column and a row, kept in step while rows and columns move under it), the text the
// cell held when the editor loaded, the editor type, and where the edit stands. It is the only code that
// writes an edited value into a cell: every editor hands its value to the session, which has the grid
// validate it and writes it into its own cell. While the user types into a plain, spin or edit-button editor
// the session keeps a live copy of the editor's text in its cell, so that code reading the cell sees what is
// typed; unless a value is written, the cell gets back the text it held (Escape, a refusal, a handler that
// raises, the cell's place lost). A text the program writes into the cell meanwhile becomes the text the
// session started from.
//
//   idle --Open (an editor loaded on a cell)--> editing --Validating--> validating --accepted--> idle (written)
//                                                                                 --refused---> refused
//   editing | refused --Cancel--> idle (no value written)     refused --Validating--> validating ...
//   validating --the handler raises--> refused (the cell keeps its text; the next attempt validates again)
//   editing | refused --CopyLive--> the same state, the typed text standing in the cell
#pragma once

#include <functional>
#include <utility>

#include "grid/model/GridTypes.h"

class TLxStringGrid;

// How a change of the grid moves its cells on one axis: where the cell at an index lands (-1: it goes).
struct TCellShift {
    enum TKind { csKeeps, csInsert, csRemove, csMove, csSwap, csLoses };
    TKind Kind = csKeeps;
    bool Rows = true;
    Integer From = 0, To = 0, Count = 0;

    static TCellShift Keeps() { return {}; }
    static TCellShift Insert(bool rows, Integer at, Integer count) { return {csInsert, rows, at, 0, count}; }
    static TCellShift Remove(bool rows, Integer at, Integer count) { return {csRemove, rows, at, 0, count}; }
    static TCellShift Move(bool rows, Integer from, Integer to) { return {csMove, rows, from, to, 1}; }
    static TCellShift Swap(bool rows, Integer a, Integer b) { return {csSwap, rows, a, b, 1}; }
    // A change that reorders cells in a way not followed here (sorting, grouping, filtering, hiding rows).
    static TCellShift Loses() { return {csLoses}; }

    Integer Map(Integer index) const;
};

class TGridEditSession {
public:
    explicit TGridEditSession(TLxStringGrid* grid) : FGrid(grid) {}

    // An editor loaded on the cell realCol,row: a new session from the cell's text, or the open one of that cell
    // goes on (its editor opened again on a refused value, or loaded again on the live copy); a text the
    // program wrote into the cell starts it afresh.
    void Open(Integer realCol, Integer row, TEditorType type);
    // The editor over the session's cell takes input again after a value was accepted: the cell's text as it
    // now stands is what the edit starts from.
    void Resume();
    // Ends the session writing no value (the cell gets back its text from under the live copy); values handed
    // afterwards are dropped. The cell is kept, so that an editor left over it may take input again (Resume).
    void Cancel();
    // A change of the grid: the session's cell goes along; a change that loses its place ends the session.
    void Carry(const TCellShift& shift);
    // The cell moved since its editor was placed (the editor stands where the cell was).
    bool Moved() const { return FMoved; }

    bool IsOpen() const { return FState != esIdle; }
    // A value may be validated: the session is editing or a refused value waits.
    bool Validatable() const { return FState == esEditing || FState == esRefused; }
    bool Validating() const { return FState == esValidating; }
    bool Refused() const { return FState == esRefused; }
    bool On(Integer realCol, Integer row) const { return IsOpen() && realCol == FCol && row == FRow; }

    Integer Col() const { return FCol; }  // real column
    Integer Row() const { return FRow; }
    TEditorType Type() const { return FType; }
    void SetType(TEditorType type) { FType = type; }
    // The cell's raw text when the editor loaded (or as the program wrote it since).
    const String& OpenText() {
        FollowProgram();
        return FOpenText;
    }
    // The cell's text as the session knows it, the live copy aside: what it opened with (or the program wrote
    // since), or the last value written.
    const String& CellText() {
        FollowProgram();
        return FCellText;
    }
    const WideString& CellWideText() {
        FollowProgram();
        return FCellWideText;
    }

    // The live copy of the editor's text while the user types: stored in the session's cell the way the class
    // library stores the default editor's text (its OnSetEditText fires), while the session is editing or holds
    // a refused value. Validation still compares a value with CellText.
    void CopyLive(const String& text);

    // Validation: Begin returns false when nothing is to be validated; End gives the outcome. A validation
    // left by an exception counts as a refusal (the guard of BeginValidating sees to it).
    bool BeginValidating();
    void EndValidating(bool accepted);

    // The only writes of an edited value: into the session's cell (and the base cell of its merge).
    void Write(const String& text);
    void WriteWide(const WideString& text);

    // An editor hands its value as it closes (a wide editor in the wide form); the grid validates it next.
    void Hand(const String& value);
    void HandWide(const WideString& value);
    bool HasHanded() const { return FHanded; }
    bool HandedWide() const { return FHandedWide; }
    const String& Handed() const { return FHandedValue; }
    const WideString& HandedWideValue() const { return FHandedWideValue; }

    // A refused value waiting for the special editor of its cell to show it again.
    const String& RefusedValue() const { return FRefusedValue; }
    void KeepRefusedValue(const String& value) { FRefusedValue = value; }

    // What an accepted value carries beside its text (a colour, an image), given the session's cell.
    using TCarry = std::function<void(Integer realCol, Integer row)>;
    void SetPendingCarry(TCarry carry) { FPendingCarry = std::move(carry); }
    TCarry TakePendingCarry() { return std::exchange(FPendingCarry, nullptr); }

private:
    enum TState { esIdle, esEditing, esValidating, esRefused };

    // Ends the session; a live copy still in the cell is taken back first.
    void Reset();
    void ClearHanded() { FHanded = FHandedWide = false; }
    void ReadCell();
    // The cell no longer holds what the session left there (its text, or the live copy): the program wrote it,
    // and its text is what the session starts from now.
    void FollowProgram();
    // The cell gets back the text it held before the live copy, unless the program wrote it meanwhile.
    void TakeBackLive();

    TLxStringGrid* FGrid;
    TState FState = esIdle;
    Integer FCol = -1, FRow = -1;
    TEditorType FType = edNormal;
    bool FMoved = false;
    String FOpenText;
    String FCellText;
    WideString FCellWideText;
    bool FLive = false;  // the live copy stands in the cell
    String FLiveText;
    bool FHanded = false, FHandedWide = false;
    String FHandedValue;
    WideString FHandedWideValue;
    String FRefusedValue;
    TCarry FPendingCarry;
};
