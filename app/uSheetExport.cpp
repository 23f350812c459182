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
#include "platform/ui/Application.h"
#include "platform/ui/OleVariant.h"
#include "platform/ui/Services.h"

namespace {

Variant Sheet(const Variant& excel) { return OleGet(excel, "ActiveSheet"); }

void SetCell(const Variant& excel, Integer row, Integer col, const String& text) {
    OleSet(OleGet(Sheet(excel), "Cells", {Variant(row), Variant(col)}), "Value", Variant(text));
}

void FillAndSave(const Variant& excel, const String& fileName, TSheetExport& window) {
    OleSet(excel, "DisplayAlerts", Variant(false));
    OleSet(excel, "Visible", Variant(false));
    OleProcedure(OleFunction(excel, "WorkBooks"), "Add", {Variant(Integer(1))});
    OleProcedure(OleFunction(excel, "ActiveWorkBook"), "SaveAs", {Variant(fileName)});
    window.FillSheet(excel);
    OleProcedure(OleFunction(excel, "ActiveWorkbook"), "Save");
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

// Runs the automation steps; answers whether the file is complete and not cancelled.
bool Automate(const String& fileName, TSheetExport& window) {
    if (!window.Step(1)) return false;
    Variant excel;
    try {
        excel = VarFromDispatch(Services().CreateOleObject("Excel.Application").Get());
    } catch (const std::exception&) {
        Warn("启动Excel失败！");
        return false;
    }
    bool done = false;
    try {
        FillAndSave(excel, fileName, window);
        done = window.Step(2);
    } catch (const std::exception&) {
        Warn("转换成Excel格式失败！");
    }
    CloseExcel(excel);
    return done;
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
    // The default name is a new stamp: the file does not exist yet.
    dialog->SetOptions(dialog->Options() & ~(TOpenOptions(1) << ofFileMustExist));
    return dialog->Execute();
}

bool RunSheetExport(const String& fileName, TSheetExport& window) {
    bool done = false;
    try {
        done = Automate(fileName, window);
    } catch (...) {
        window.Finished();
        throw;
    }
    window.Finished();
    if (!done) return false;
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
    for (Integer col = 0; col < kRecordColumns; ++col) SetCell(excel, 1, col + 1, Trim(grid->GetCells(col, 0)));
}

void WriteSheetRecord(const Variant& excel, Integer n, const TLandingTestInfoRecord& record, bool writeEmpty) {
    const TRecordTexts texts = RecordPlainTexts(record);
    const Integer row = n + 1;
    SetCell(excel, row, 1, IntToStr(n));
    for (Integer col = 1; col < kRecordColumns; ++col) {
        const bool resistivity = col >= 8 && col <= 11;
        if (resistivity && texts[col].empty() && !writeEmpty) continue;
        SetCell(excel, row, col + 1, col == 7 ? texts[col] + "2" : texts[col]);
    }
    // The cross-section's trailing 2 reads as mm².
    const Variant area = OleGet(Sheet(excel), "Cells", {Variant(row), Variant(Integer(8))});
    const Integer length = Integer(texts[7].size() + 1);
    const Variant characters = OleGet(area, "Characters", {Variant(length), Variant(Integer(1))});
    OleSet(OleGet(characters, "Font"), "Superscript", Variant(true));
}
