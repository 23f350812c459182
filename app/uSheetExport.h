// uSheetExport.h - the record windows' spreadsheet export through the automation server "Excel.Application":
// the save dialog's set-up, the automation run with its failure messages and clean-up, and the sheet's
// headers and record rows. Which records go in and how the progress shows are the windows' business.
#pragma once

#include "app/uTableSql.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/Dialogs.h"

class TLxStringGrid;

// What a window adds to the run.
class TSheetExport {
public:
    virtual ~TSheetExport() = default;
    // Step 1 runs before the automation object is made, step 2 after the sheet is saved; false cancels.
    virtual bool Step(Integer step) = 0;
    // Writes the sheet's headers and rows into the application object's active sheet.
    virtual void FillSheet(const Variant& excel) = 0;
    // Runs once the automation object is released, whatever the outcome.
    virtual void Finished() = 0;
};

// Sets the dialog up (the "Excel" folder of the work folder, made when missing) and answers whether the
// operator chose a file.
bool ChooseExportFile(TSaveDialog* dialog);
// Exports into fileName and, when it succeeded, opens the file with the shell; answers whether it succeeded.
bool RunSheetExport(const String& fileName, TSheetExport& window);
// The sheet's layout and row 1: the grid's trimmed headers.
void WriteSheetHeaders(const Variant& excel, TLxStringGrid* grid);
// Record n (from 1) into row n + 1; an unmeasured channel's resistivity cell is written empty only when
// writeEmpty is set.
void WriteSheetRecord(const Variant& excel, Integer n, const TLandingTestInfoRecord& record, bool writeEmpty);
