// uSheetExport.cpp - the spreadsheet export: dialog, automation run, sheet cells.
#include "app/uSheetExport.h"

#include "app/uAppMessages.h"
#include "app/uMainForm.h"
#include "app/uPublic.h"
#include "app/uRecordTexts.h"
#include "grid/model/LxGrid.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/FormatText.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/VarArrays.h"
#include "platform/ui/Application.h"
#include "platform/ui/OleVariant.h"
#include "platform/ui/Services.h"

namespace {

// Rows written in one call: few enough that the progress moves while the rest follow.
constexpr size_t kBlockRows = 500;

Variant Sheet(const Variant& excel) { return OleGet(excel, "ActiveSheet"); }

// The rows of a block of the record columns; an element left empty leaves its cell empty.
Variant NewBlock(size_t rows) { return VarArrayCreate({1, Integer(rows), 1, kRecordColumns}, varVariant); }

// The block's rows from row first on.
void WriteBlock(const Variant& sheet, Integer first, const Variant& block) {
    const Integer last = first + VarArrayHighBound(block, 1) - 1;
    const String address = "A" + IntToStr(first) + ":" + String(1, char('A' + kRecordColumns - 1)) + IntToStr(last);
    OleSet(OleGet(sheet, "Range", {Variant(address)}), "Value", block);
}

// Answers false when a row's answer stopped the sheet, which is then not saved again.
bool FillAndSave(const Variant& excel, const String& fileName, TSheetExport& window) {
    OleSet(excel, "DisplayAlerts", Variant(false));
    OleSet(excel, "Visible", Variant(false));
    OleProcedure(OleFunction(excel, "WorkBooks"), "Add", {Variant(Integer(1))});
    OleProcedure(OleFunction(excel, "ActiveWorkBook"), "SaveAs", {Variant(fileName)});
    if (!window.FillSheet(excel)) return false;
    OleProcedure(OleFunction(excel, "ActiveWorkbook"), "Save");
    return true;
}

// Closes every open workbook without saving and quits; a failure here must not hide the export's outcome.
void CloseExcel(const Variant& excel) {
    try {
        const Variant books = OleGet(excel, "Workbooks");
        for (Integer i = OleGet(books, "Count").AsInteger(); i >= 1; --i)
            OleProcedure(OleGet(books, "Item", {Variant(i)}), "Close", {Variant(false)});
        OleProcedure(excel, "quit");
    } catch (const std::exception&) {
    }
}

enum TExportOutcome { eoSaved, eoCancelled, eoFailed };

// Runs the automation steps. A cancel after the sheet was saved whole leaves the file unopened; one before
// leaves only what SaveAs wrote at the start, an empty workbook under the chosen name, which goes.
TExportOutcome Automate(const String& fileName, TSheetExport& window) {
    if (!window.GoesOn(1)) return eoCancelled;
    Variant excel;
    try {
        excel = VarFromDispatch(Services().CreateOleObject("Excel.Application").Get());
    } catch (const std::exception&) {
        Warn("启动Excel失败！");
        return eoFailed;
    }
    TExportOutcome outcome = eoFailed;
    bool whole = false;
    try {
        whole = FillAndSave(excel, fileName, window);
        outcome = whole && window.GoesOn(2) ? eoSaved : eoCancelled;
    } catch (const std::exception&) {
        Warn("转换成Excel格式失败！");
    }
    CloseExcel(excel);
    if (outcome == eoCancelled && !whole) DeleteFile(fileName);
    return outcome;
}

}  // namespace

// The exports go beside the records: an installed program's own folder is not the operator's to write. A
// folder that cannot be made is named; the operator may still choose another in the dialog.
bool ChooseExportFile(TSaveDialog* dialog) {
    const String folder = ProgramWorkFolder() + "Excel";
    if (!ForceDirectories(folder)) Warn("无法创建导出文件夹：" + folder);
    const String extension = ".xls";
    dialog->SetInitialDir(folder);
    dialog->SetDefaultExt(RightChars(extension, 3));
    // One pair, description and pattern: a leading separator would make an empty first pair, and the
    // dialog's type box would offer nothing.
    dialog->SetFilter(Format("测试数据文件(*%s)|*%s", {extension, extension}));
    dialog->SetTitle("保存当前测试数据");
    dialog->SetFileName(ExportFileStamp(Services().Now()));
    // The default name is a new stamp: the file does not exist yet. The chosen folder must not become the
    // program's current folder, which Windows holds open while the program runs: the operator could neither
    // remove nor rename it, nor take out the USB stick it lies on, and the programs started from here would
    // hold it too.
    dialog->SetOptions((dialog->Options() & ~OpenOption(ofFileMustExist)) | OpenOption(ofNoChangeDir));
    return dialog->Execute();
}

bool TSheetExport::RowWritten() {
    ShowRow();
    Application->ProcessMessages();
    return !ProgressCancelled() && !Cancelled();
}

bool RunSheetExport(const String& fileName, TSheetExport& window) {
    TExportOutcome outcome = eoFailed;
    try {
        outcome = Automate(fileName, window);
    } catch (...) {
        window.Finished();
        throw;
    }
    window.Finished();
    // A click queued while the automation calls ran meets its greyed command now, not the enabled one after.
    Application->ProcessMessages();
    // At the program's end nobody is there to read it.
    if (outcome == eoCancelled && !Application->Terminated()) Inform("导出已取消！");
    if (outcome != eoSaved) return false;
    Delay(100);
    Services().ShellOpen(fileName, String(), String(), SW_SHOWNORMAL);
    return true;
}

void WriteSheetHeaders(const Variant& excel, TLxStringGrid* grid) {
    const Variant sheet = Sheet(excel);
    OleSet(OleGet(sheet, "cells"), "ColumnWidth", Variant(Integer(12)));
    OleSet(OleGet(sheet, "Cells"), "HorizontalAlignment", Variant(Integer(3)));
    OleSet(OleFunction(sheet, "Columns", {Variant(Integer(2))}), "ColumnWidth", Variant(Currency::FromDouble(17.5)));
    OleSet(OleGet(sheet, "Cells"), "NumberFormat", Variant(String("@")));
    Variant headers = NewBlock(1);
    for (Integer col = 0; col < kRecordColumns; ++col)
        VarArrayPut(headers, Variant(Trim(grid->GetCells(col, 0))), {1, col + 1});
    WriteBlock(sheet, 1, headers);
}

TSheetRecords::TSheetRecords(const Variant& excel, bool writeEmpty, std::function<bool()> rowWritten)
    : FSheet(Sheet(excel)), FWriteEmpty(writeEmpty), FRowWritten(std::move(rowWritten)) {}

bool TSheetRecords::Add(const TLandingTestInfoRecord& record) {
    if (FStopped) return false;
    TRecordTexts texts = RecordPlainTexts(record);
    texts[0] = IntToStr(FWritten + Integer(FPending.size()) + 1);
    texts[7] += "2";
    FPending.push_back(std::move(texts));
    return FPending.size() < kBlockRows || Flush();
}

bool TSheetRecords::Flush() {
    if (FStopped) return false;
    if (FPending.empty()) return true;
    const Integer first = FWritten + 2;  // row 1 holds the headers
    Variant block = NewBlock(FPending.size());
    for (size_t i = 0; i < FPending.size(); ++i)
        for (Integer col = 0; col < kRecordColumns; ++col) {
            const bool resistivity = col >= 8 && col <= 11;
            if (resistivity && FPending[i][col].empty() && !FWriteEmpty) continue;
            VarArrayPut(block, Variant(FPending[i][col]), {Integer(i + 1), col + 1});
        }
    WriteBlock(FSheet, first, block);
    for (size_t i = 0; i < FPending.size() && !FStopped; ++i) {
        RaiseSquare(first + Integer(i), FPending[i][7]);
        FStopped = FRowWritten && !FRowWritten();
    }
    FWritten += Integer(FPending.size());
    FPending.clear();
    return !FStopped;
}

// The cross-section's trailing 2 reads as mm².
void TSheetRecords::RaiseSquare(Integer row, const String& area) {
    const Variant cell = FCells.Get(FSheet, {Variant(row), Variant(Integer(8))});
    const Variant characters = FCharacters.Get(cell, {Variant(Integer(area.size())), Variant(Integer(1))});
    FSuperscript.Set(FFont.Get(characters), Variant(true));
}
