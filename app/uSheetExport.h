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

// What a window adds to the run. While it runs the window's commands are greyed; the operator closing the
// window cancels it at its next step, as a cancel request does.
class TSheetExport {
public:
    TSheetExport(const TCustomForm* window, std::initializer_list<TControl*> commands)
        : FWatch(window), FCommandsOff(commands) {}
    virtual ~TSheetExport() = default;
    // Step 1 runs before the automation object is made, step 2 after the sheet is saved; both show the progress
    // and handle messages. False cancels.
    virtual bool Step(Integer step) = 0;
    // Writes the sheet's headers and rows into the application object's active sheet.
    virtual void FillSheet(const Variant& excel) = 0;
    // Runs once the automation object is released, whatever the outcome.
    virtual void Finished() = 0;
    // A step went by and the operator did not cancel nor close the window.
    bool GoesOn(Integer step) { return Step(step) && !FWatch.Abandoned(); }

private:
    TWindowWatch FWatch;
    TCommandsOff FCommandsOff;
};

// Sets the dialog up (the "Excel" folder of the work folder, made when missing) and answers whether the
// operator chose a file.
bool ChooseExportFile(TSaveDialog* dialog);
// Exports into fileName and, when it succeeded, opens the file with the shell; answers whether it succeeded.
bool RunSheetExport(const String& fileName, TSheetExport& window);
// The sheet's layout and row 1: the grid's trimmed headers.
void WriteSheetHeaders(const Variant& excel, TLxStringGrid* grid);

// The record rows under the headers, written a block of rows at a time: a block's values go in one call, and
// only each cross-section's raised "2" takes calls of its own, a cell's characters being reachable no other way.
class TSheetRecords {
public:
    // An unmeasured channel's resistivity cell is written empty only when writeEmpty is set. rowWritten, when
    // given, runs after each row's own calls: the calls handle no messages, so a window shows its progress
    // through it.
    TSheetRecords(const Variant& excel, bool writeEmpty, std::function<void()> rowWritten = nullptr);
    // The next record, numbered from 1, into the row below the previous one.
    void Add(const TLandingTestInfoRecord& record);
    // Writes the records added since the last block was written; call it after the last record.
    void Flush();

private:
    void RaiseSquare(Integer row, const String& area);

    Variant FSheet;
    bool FWriteEmpty;
    std::function<void()> FRowWritten;
    Integer FWritten = 0;
    std::vector<TRecordTexts> FPending;  // the cells' texts, the number and the area's "2" included
    TOleMember FCells{"Cells"}, FCharacters{"Characters"}, FFont{"Font"}, FSuperscript{"Superscript"};
};
