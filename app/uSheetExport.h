// uSheetExport.h - the record windows' spreadsheet export through the automation server "Excel.Application":
// the save dialog's set-up, the automation run with its failure messages and clean-up, and the sheet's
// headers and record rows. Which records go in and how the progress shows are the windows' business.
#pragma once

#include <functional>
#include <vector>

#include "app/uRecordTexts.h"
#include "app/uRecordWork.h"
#include "app/uTableSql.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/OleVariant.h"

class TLxStringGrid;

// What a window adds to the run. While it runs the window's commands are greyed. The operator cancels it at
// its next step or row: closing the window (its close button, the close box, the window menu, Alt+F4), Escape
// in it, or what the window's own progress offers.
class TSheetExport {
public:
    TSheetExport(TCustomForm* window, std::initializer_list<TControl*> commands)
        : FWatch(window), FEscape(window), FCommandsOff(commands) {}
    virtual ~TSheetExport() = default;
    // Step 1 runs before the automation object is made, step 2 after the sheet is saved; both show the progress
    // and handle messages. False cancels.
    virtual bool Step(Integer step) = 0;
    // Writes the sheet's headers and rows into the application object's active sheet, with RowWritten after
    // each row; false when a row's answer stopped it.
    virtual bool FillSheet(const Variant& excel) = 0;
    // Runs once the automation object is released, whatever the outcome.
    virtual void Finished() = 0;
    // A step went by and the operator did not cancel.
    bool GoesOn(Integer step) { return Step(step) && !Cancelled(); }
    // A row went out: the messages that came meanwhile are handled (the automation calls handle none), the row
    // shown; false when the operator cancelled.
    bool RowWritten();

protected:
    // Shows one row more.
    virtual void ShowRow() = 0;
    // The window's own progress asks to cancel (the history export's progress window).
    virtual bool ProgressCancelled() { return false; }

private:
    bool Cancelled() const { return FEscape.Pressed() || FWatch.Abandoned(); }

    TWindowWatch FWatch;
    TEscapeWatch FEscape;
    TCommandsOff FCommandsOff;
};

// Sets the dialog up (the "Excel" folder of the work folder, made when missing) and answers whether the
// operator chose a file.
bool ChooseExportFile(TSaveDialog* dialog);
// Exports into fileName and, when it succeeded, opens the file with the shell; answers whether it succeeded. A
// cancelled export says so and leaves no workbook that looks whole: one stopped before its last row is removed.
bool RunSheetExport(const String& fileName, TSheetExport& window);
// The sheet's layout and row 1: the grid's trimmed headers.
void WriteSheetHeaders(const Variant& excel, TLxStringGrid* grid);

// The record rows under the headers, written a block of rows at a time: a block's values go in one call, and
// only each cross-section's raised "2" takes calls of its own, a cell's characters being reachable no other way.
class TSheetRecords {
public:
    // An unmeasured channel's resistivity cell is written empty only when writeEmpty is set. rowWritten, when
    // given, runs after each row's own calls and answers whether to go on.
    TSheetRecords(const Variant& excel, bool writeEmpty, std::function<bool()> rowWritten = nullptr);
    // The next record, numbered from 1, into the row below the previous one; false once rowWritten stopped the
    // rows, which then take no more calls.
    bool Add(const TLandingTestInfoRecord& record);
    // Writes the records added since the last block was written; call it after the last record. False as Add.
    bool Flush();

private:
    void RaiseSquare(Integer row, const String& area);

    Variant FSheet;
    bool FWriteEmpty;
    std::function<bool()> FRowWritten;
    bool FStopped = false;
    Integer FWritten = 0;
    std::vector<TRecordTexts> FPending;  // the cells' texts, the number and the area's "2" included
    TOleMember FCells{"Cells"}, FCharacters{"Characters"}, FFont{"Font"}, FSuperscript{"Superscript"};
};
