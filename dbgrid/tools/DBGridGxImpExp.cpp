// DBGridGxImpExp.cpp - the grid's exporters and importers, the clipboard actions and the delete action.
#include "dbgrid/tools/DBGridGxImpExp.h"

#include <algorithm>

#include "dbgrid/grid/DBGridGx.h"
#include "dbgrid/tools/DbGridConsts.h"
#include "dbgrid/tools/FinallyGx.h"
#include "dbgrid/tools/GridValues.h"
#include "platform/data/Fields.h"
#include "platform/rtl/FloatText.h"
#include "platform/rtl/MathUtils.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Clipbrd.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"

HX_CLASS_IMPL(TDBGridGxExport)
HX_CLASS_IMPL(TDBGridGxExportAsText)
HX_CLASS_IMPL(TDBGridGxExportAsCSV)
HX_CLASS_IMPL(TDBGridGxExportAsRTF)
HX_CLASS_IMPL(TDBGridGxExportAsNRVDBIF)
HX_CLASS_IMPL(TDBGridGxImport)
HX_CLASS_IMPL(TDBGridGxImportAsText)
HX_CLASS_IMPL(TDBGridGxImportAsNRVDBIF)

char CsvSeparator = ';';

namespace {

UINT gGridDataFormat = 0;
UINT gCsvFormat = 0;
UINT gRtfFormat = 0;

// The user chose No in the import error box: the import stops quietly.
struct TImportAborted {};

// The record an import was writing when it stopped is dropped rather than posted half written.
void CancelPendingRecord(TDataSet* dataSet) {
    if (dataSet->State() == dsInsert || dataSet->State() == dsEdit) dataSet->Cancel();
}

TDBGridGxSelectionKind KindToMove(TCustomDBGridGx* grid, bool wholeDataSet) {
    return wholeDataSet ? gxsAll : grid->Selection()->Kind();
}

void VisibleColumnsBetween(TCustomDBGridGx* grid, Integer first, Integer last, TColumnsGxList& target) {
    for (Integer i = first; i <= last && i < grid->Columns()->Count(); ++i)
        if (grid->Columns()->ColumnAt(i)->Visible()) target.Add(grid->Columns()->ColumnAt(i));
}

void AllVisibleColumns(TCustomDBGridGx* grid, TColumnsGxList& target) {
    VisibleColumnsBetween(grid, 0, grid->Columns()->Count() - 1, target);
}

void SelectedColumns(TCustomDBGridGx* grid, TColumnsGxList& target) {
    TDBGridGxSelectionCols* selected = grid->Selection()->Columns();
    for (Integer i = 0; i < selected->Count(); ++i) target.Add(selected->ColumnAt(i));
}

// The columns a kind of selection moves: the visible ones (from the current column without a selection,
// between the rectangle's columns), or the selected ones.
void ColumnsToMove(TCustomDBGridGx* grid, TDBGridGxSelectionKind kind, TColumnsGxList& target) {
    target.Clear();
    switch (kind) {
        case gxsNone:
            VisibleColumnsBetween(grid, std::max(0, grid->CurrentDataColumn()), grid->Columns()->Count() - 1, target);
            break;
        case gxsRectangle:
            VisibleColumnsBetween(grid, grid->Selection()->Rect()->LeftColumnIndex(),
                                  grid->Selection()->Rect()->RightColumnIndex(), target);
            break;
        case gxsColumns:
            SelectedColumns(grid, target);
            break;
        default:
            AllVisibleColumns(grid, target);
            break;
    }
}

TRtfFontGx RtfFontOf(TFont* font) {
    TRtfFontGx rtf;
    rtf.Name = font->Name();
    rtf.Size = font->Size();
    const TFontStyles style = font->Style();
    rtf.Bold = style & Bit(fsBold);
    rtf.Italic = style & Bit(fsItalic);
    rtf.StrikeOut = style & Bit(fsStrikeOut);
    rtf.Underline = style & Bit(fsUnderline);
    rtf.Color = ColorToRGB(font->Color());
    return rtf;
}

}  // namespace

UINT GridDataClipboardFormat() { return gGridDataFormat; }
UINT CsvClipboardFormat() { return gCsvFormat; }
UINT RtfClipboardFormat() { return gRtfFormat; }

void StartClipboardFormatsGx() {
    gGridDataFormat = RegisterClipboardFormat("NRVDBIF");
    gCsvFormat = RegisterClipboardFormat("Csv");
    gRtfFormat = RegisterClipboardFormat("Rich Text Format");
}

// ---- the export driver

TDBGridGxExport::TDBGridGxExport(TCustomDBGridGx* grid)
    : FGrid(grid), FCellParams(std::make_unique<TColCellParamsGx>()) {}

TDBGridGxExport::~TDBGridGxExport() = default;

void TDBGridGxExport::Write(const String& text) {
    if (!text.empty()) FStream->WriteBuffer(text.data(), Integer(text.size()));
}

void TDBGridGxExport::ExportFile(const String& fileName, bool wholeDataSet) {
    TFileStream file(fileName, fmCreate);
    ExportStream(&file, wholeDataSet);
}

void TDBGridGxExport::ExportStream(TStream* stream, bool wholeDataSet) {
    FStream = stream;
    FKind = KindToMove(FGrid, wholeDataSet);
    TDataSet* dataSet = FGrid->DataLink()->DataSet();
    if (FKind == gxsNone || !dataSet) return;
    ColumnsToMove(FGrid, FKind, FColumns);
    SettleRecordGx(dataSet);
    {
        TControlsDisabledGx disabled(dataSet);
        FGrid->RememberRecordPosition();
        try {
            FFooterValues.assign(size_t(FColumns.Count() * std::max(0, FGrid->FooterRowCount())), 0);
            BeginDocument();
            if (FGrid->HasOption(gxTitles)) PutTitleRow(FColumns);
            ExportRecords();
            for (Integer row = 0; row < FGrid->FooterRowCount(); ++row) PutFooterRow(FColumns, row);
        } catch (...) {
            FGrid->RecallRecordPosition();
            throw;
        }
        FGrid->RecallRecordPosition();
    }
    EndDocument();
}

void TDBGridGxExport::ExportRecords() {
    TDataSet* dataSet = FGrid->DataLink()->DataSet();
    auto putCurrent = [&] {
        PutRecordRow(FColumns);
        AccumulateFooters();
    };
    if (FKind == gxsRecords) {
        for (TBookmark mark : FGrid->SelectedRows()->Bookmarks()) {
            dataSet->GotoBookmark(mark);
            putCurrent();
        }
        return;
    }
    if (FKind == gxsRectangle) {
        const TBookmark bottom = FGrid->Selection()->Rect()->GetBottomRow();
        dataSet->GotoBookmark(FGrid->Selection()->Rect()->TopRowMark());
        while (!dataSet->Eof()) {
            putCurrent();
            if (dataSet->CompareBookmarks(dataSet->Bookmark(), bottom) == 0) break;
            dataSet->Next();
        }
        return;
    }
    dataSet->First();
    while (!dataSet->Eof()) {
        putCurrent();
        dataSet->Next();
    }
}

void TDBGridGxExport::PutRecordRow(const TColumnsGxList& columns) {
    for (Integer i = 0; i < columns.Count(); ++i) {
        TColumnGx* column = columns.ColumnAt(i);
        TColCellParamsGx* params = FCellParams.get();
        params->Font()->Assign(column->Font());
        params->Row = params->Col = -1;
        params->State = 0;
        params->Background = column->Color();
        params->Alignment = column->Alignment();
        params->ImageIndex = column->CellImageIndex();
        params->CheckState = column->CheckBoxValueState();
        params->Text = column->CellDisplayText();
        TColor background = params->Background;
        if (FGrid->OnGetCellParams) FGrid->OnGetCellParams(FGrid, column, params->Font(), background, 0);
        column->FireGetCellParams(false, params);
        params->Background = background;
        PutDataCell(column, params);
    }
}

TField* TDBGridGxExport::FooterField(TColumnGx* column, Integer footerRow) const {
    TColumnFooterGx* footer = column->FooterForRow(footerRow);
    const String name = footer->FieldName().empty() ? column->FieldName() : footer->FieldName();
    TDataSet* dataSet = FGrid->DataLink()->DataSet();
    return dataSet && !name.empty() ? dataSet->FindField(name) : nullptr;
}

void TDBGridGxExport::AccumulateFooters() {
    const Integer count = FColumns.Count();
    for (Integer row = 0; row < FGrid->FooterRowCount(); ++row) {
        for (Integer j = 0; j < count; ++j) {
            TColumnGx* column = FColumns.ColumnAt(j);
            TField* field = FooterField(column, row);
            if (!field) continue;
            Int64& value = FFooterValues[size_t(j + row * count)];
            const TFooterValueType type = column->FooterForRow(row)->ValueType();
            if (type == fvtSum && !field->IsNull())
                value = AddScaled(value, field->AsFloat());
            else if (type == fvtCount)
                value += kScaledOne;
        }
    }
}

void TDBGridGxExport::PutFooterRow(const TColumnsGxList& columns, Integer footerRow) {
    const Integer count = columns.Count();
    for (Integer j = 0; j < count; ++j) {
        TColumnGx* column = columns.ColumnAt(j);
        TColumnFooterGx* footer = column->FooterForRow(footerRow);
        TFont font;
        font.Assign(footer->Font());
        TColor background = footer->Color();
        TAlignment alignment = footer->Alignment();
        String text;
        const TFooterValueType type = footer->ValueType();
        if (type == fvtSum || type == fvtCount) {
            const Int64 value = size_t(j + footerRow * count) < FFooterValues.size() ? FFooterValues[size_t(j + footerRow * count)] : 0;
            text = FooterValueText(type == fvtSum ? faSumGx : faCountGx, value, FooterField(column, footerRow),
                                   footer->DisplayFormat());
        } else {
            text = FGrid->FooterCellText(footerRow, column);
        }
        if (FGrid->OnGetFooterParams)
            FGrid->OnGetFooterParams(FGrid, column->Index(), footerRow, column, &font, background, alignment, 0, text);
        PutFooterCell(column->Index(), footerRow, text, alignment, background, &font, column);
    }
}

// ---- text and CSV

void TDBGridGxExportAsText::ExportStream(TStream* stream, bool wholeDataSet) {
    FFirstRecord = true;
    TDBGridGxExport::ExportStream(stream, wholeDataSet);
}

void TDBGridGxExportAsText::StartRow() {
    if (!FFirstRecord) Write("\r\n");
    FFirstRecord = false;
    FFirstCell = true;
}

void TDBGridGxExportAsText::StartCell() {
    if (!FFirstCell) Write(String(1, Separator()));
    FFirstCell = false;
}

void TDBGridGxExportAsText::PutTitleRow(const TColumnsGxList& columns) {
    StartRow();
    for (Integer i = 0; i < columns.Count(); ++i) {
        Write(CellText(columns.ColumnAt(i)->Title()->Caption()));
        if (i < columns.Count() - 1) Write(String(1, Separator()));
    }
}

void TDBGridGxExportAsText::PutRecordRow(const TColumnsGxList& columns) {
    StartRow();
    TDBGridGxExport::PutRecordRow(columns);
}

void TDBGridGxExportAsText::PutDataCell(TColumnGx*, TColCellParamsGx* params) {
    StartCell();
    Write(CellText(params->Text));
}

void TDBGridGxExportAsText::PutFooterRow(const TColumnsGxList& columns, Integer footerRow) {
    StartRow();
    TDBGridGxExport::PutFooterRow(columns, footerRow);
}

void TDBGridGxExportAsText::PutFooterCell(Integer, Integer, const String& text, TAlignment, TColor, TFont*, TColumnGx*) {
    StartCell();
    Write(CellText(text));
}

// ---- RTF

Integer TDBGridGxExportAsRTF::PixelsPerInch() const {
    HDC dc = GetDC(nullptr);
    const Integer ppi = GetDeviceCaps(dc, LOGPIXELSX);
    ReleaseDC(nullptr, dc);
    return ppi > 0 ? ppi : 96;
}

String TDBGridGxExportAsRTF::Spacing() const { return FGrid->Flat() ? "\\sb12\\sa12" : "\\sb24\\sa24"; }

// The body goes to the writer's cache; the document is written whole at its end.
void TDBGridGxExportAsRTF::ExportStream(TStream* stream, bool wholeDataSet) {
    FWriter = std::make_unique<TRtfTableWriterGx>(ColorToRGB(clBtnFace));
    TDBGridGxExport::ExportStream(stream, wholeDataSet);
    FWriter.reset();
}

void TDBGridGxExportAsRTF::EndDocument() { Write(FWriter->Finish()); }

void TDBGridGxExportAsRTF::RowFrame(const TColumnsGxList& columns, const std::vector<TColor>& shading) {
    FWriter->BeginRow();
    const Integer ppi = PixelsPerInch();
    Integer edge = 0;
    for (Integer i = 0; i < columns.Count(); ++i) {
        edge += PixelsToTwips(columns.ColumnAt(i)->Width(), ppi);
        FWriter->CellDefinition(rbAllGx, FWriter->ColorIndex(shading[size_t(i)]), edge);
    }
    FWriter->BeginCells();
}

void TDBGridGxExportAsRTF::PutTitleRow(const TColumnsGxList& columns) {
    if (FGrid->UseMultiTitle() && FGrid->TitleTreeRoot()) return PutMultiTitleRows(columns);
    std::vector<TColor> shading;
    for (Integer i = 0; i < columns.Count(); ++i) shading.push_back(ColorToRGB(columns.ColumnAt(i)->Title()->Color()));
    RowFrame(columns, shading);
    for (Integer i = 0; i < columns.Count(); ++i) {
        TColumnTitleGx* title = columns.ColumnAt(i)->Title();
        FWriter->Cell(TRtfTableWriterGx::AlignmentCode(title->Alignment()), Spacing(), true, RtfFontOf(title->Font()),
                      ColorToRGB(title->Color()), title->Caption());
    }
    FWriter->EndRow();
}

void TDBGridGxExportAsRTF::PutMultiTitleRows(const TColumnsGxList& columns) {
    const Integer count = columns.Count();
    std::vector<THeadTreeNode*> current(size_t(count), nullptr);
    std::vector<Integer> heights(size_t(count), 0);
    for (Integer c = 0; c < count; ++c) {
        TColumnGx* column = columns.ColumnAt(c);
        FGrid->TitleTreeRoot()->ForEachNode([&](THeadTreeNode* node) {
            if (node->Column == column && !node->Child) current[size_t(c)] = node;
        });
        if (current[size_t(c)]) heights[size_t(c)] = current[size_t(c)]->Height;
    }
    // Levels: level 0 the leaves, each further level the nodes after one more pass upwards.
    std::vector<std::vector<THeadTreeNode*>> levels;
    for (bool first = true;; first = false) {
        std::vector<THeadTreeNode*> level = current;
        Integer lowest = INT32_MAX;
        for (Integer c = 0; c < count; ++c)
            if (current[size_t(c)]) lowest = std::min(lowest, heights[size_t(c)]);
        bool moved = false;
        for (Integer c = 0; c < count; ++c) {
            THeadTreeNode* node = current[size_t(c)];
            if (!node || heights[size_t(c)] != lowest || !node->Parent) continue;
            current[size_t(c)] = node->Parent;
            heights[size_t(c)] += node->Parent->Height;
            moved = true;
        }
        if (first || moved) levels.push_back(level);
        if (!moved) break;
    }
    const Integer levelCount = Integer(levels.size());
    const Integer ppi = PixelsPerInch();
    const String margin = IntToStr(Integer(Trunc(double(FGrid->TitleTextMargin()) / 2 / ppi * 1440 - 20)));
    auto writeLevel = [&](Integer l) {
        FWriter->BeginRow();
        Integer edge = 0;
        std::vector<String> texts(static_cast<size_t>(count));
        std::vector<bool> filled(size_t(count), false);
        for (Integer c = 0; c < count; ++c) {
            THeadTreeNode* node = levels[size_t(l)][size_t(c)];
            const bool sameLeft = c > 0 && levels[size_t(l)][size_t(c - 1)] == node;
            const bool sameRight = c < count - 1 && levels[size_t(l)][size_t(c + 1)] == node;
            const bool sameAbove = l + 1 < levelCount && levels[size_t(l + 1)][size_t(c)] == node;
            const bool sameBelow = l > 0 && levels[size_t(l - 1)][size_t(c)] == node;
            Byte borders = 0;
            if (!sameLeft) borders |= rbLeftGx;
            if (!sameAbove) borders |= rbTopGx;
            if (!sameBelow) borders |= rbBottomGx;
            if (!sameRight) borders |= rbRightGx;
            filled[size_t(c)] = node && !sameLeft && !sameAbove;
            if (filled[size_t(c)]) texts[size_t(c)] = node->Text;
            edge += PixelsToTwips(columns.ColumnAt(c)->Width(), ppi);
            const TColor shading = l == 0 ? ColorToRGB(columns.ColumnAt(c)->Title()->Color()) : ColorToRGB(FGrid->FixedColor());
            FWriter->CellDefinition(borders, FWriter->ColorIndex(shading), edge);
        }
        FWriter->BeginCells();
        for (Integer c = 0; c < count; ++c) {
            TColumnTitleGx* title = columns.ColumnAt(c)->Title();
            TFont* font = l == 0 ? title->Font() : FGrid->TitleFont();
            const TColor background = l == 0 ? ColorToRGB(title->Color()) : ColorToRGB(FGrid->FixedColor());
            if (filled[size_t(c)])
                FWriter->Cell("\\qc", "\\sb" + margin + "\\sa" + margin, true, RtfFontOf(font), background, texts[size_t(c)]);
            else
                FWriter->Cell("\\qc", "", false, RtfFontOf(font), background, "");
        }
        FWriter->EndRow();
    };
    for (Integer l = levelCount - 1; l >= 0; --l) writeLevel(l);
}

void TDBGridGxExportAsRTF::PutRecordRow(const TColumnsGxList& columns) {
    // The row frame needs every cell's background first.
    std::vector<TColor> shading;
    for (Integer i = 0; i < columns.Count(); ++i) shading.push_back(ColorToRGB(columns.ColumnAt(i)->Color()));
    RowFrame(columns, shading);
    TDBGridGxExport::PutRecordRow(columns);
    FWriter->EndRow();
}

void TDBGridGxExportAsRTF::PutDataCell(TColumnGx*, TColCellParamsGx* params) {
    FWriter->Cell(TRtfTableWriterGx::AlignmentCode(params->Alignment), Spacing(), true, RtfFontOf(params->Font()),
                  ColorToRGB(params->Background), params->Text);
}

void TDBGridGxExportAsRTF::PutFooterRow(const TColumnsGxList& columns, Integer footerRow) {
    std::vector<TColor> shading;
    for (Integer i = 0; i < columns.Count(); ++i)
        shading.push_back(ColorToRGB(columns.ColumnAt(i)->FooterForRow(footerRow)->Color()));
    RowFrame(columns, shading);
    TDBGridGxExport::PutFooterRow(columns, footerRow);
    FWriter->EndRow();
}

void TDBGridGxExportAsRTF::PutFooterCell(Integer, Integer, const String& text, TAlignment alignment, TColor background,
                                         TFont* font, TColumnGx*) {
    FWriter->Cell(TRtfTableWriterGx::AlignmentCode(alignment), Spacing(), true, RtfFontOf(font), ColorToRGB(background),
                  text);
}

// ---- NRVDBIF

void TDBGridGxExportAsNRVDBIF::BeginDocument() {
    std::vector<bool> visible;
    for (Integer i = 0; i < FColumns.Count(); ++i) visible.push_back(FColumns.ColumnAt(i)->Visible());
    WriteGridDataHeader(FStream, visible);
}

void TDBGridGxExportAsNRVDBIF::EndDocument() { WriteGridDataEnd(FStream); }

void TDBGridGxExportAsNRVDBIF::PutDataCell(TColumnGx* column, TColCellParamsGx*) {
    WriteGridDataValue(FStream, GridDataValueOfField(column->EditTargetField()));
}

// ---- the import driver

void TDBGridGxImport::ImportFile(const String& fileName, bool wholeDataSet) {
    TFileStream file(fileName, fmOpenRead);
    ImportStream(&file, wholeDataSet);
}

void TDBGridGxImport::ReadRecordRow(const TColumnsGxList& columns) {
    for (Integer i = 0; i < columns.Count(); ++i) ReadCellValue(columns.ColumnAt(i));
}

void TDBGridGxImport::WriteColumnValue(TColumnGx* column, const std::function<void(TField*)>& write) {
    if (!column->IsEditable(false)) return;
    TField* target = column->EditTargetField();
    if (!target) return;
    TDataSet* dataSet = target->DataSet();
    try {
        if (!dataSet->CanModify()) return;
        dataSet->Edit();
        if (dataSet->State() == dsEdit || dataSet->State() == dsInsert) write(target);
    } catch (const Exception& error) {
        if (FIgnoreAllErrors) return;
        const String question = LoadResString(SErrorDuringInsertGx) + "\r\n" + error.Message() + "\r\n\r\n" +
                                LoadResString(SIgnoreErrorGx);
        const Integer answer = MessageDlg(question, mtError, Bit(mbYes) | Bit(mbNo) | Bit(mbAll), 0);
        if (answer == mrNo) throw TImportAborted{};
        if (answer == mrAll) FIgnoreAllErrors = true;
    }
}

void TDBGridGxImport::InsertImportedRecords(bool appendMode) {
    TDataSet* dataSet = FGrid->DataLink()->DataSet();
    while (!AtEnd()) {
        if (appendMode)
            dataSet->Append();
        else
            dataSet->Insert();
        ReadRecordRow(FColumns);
        dataSet->Post();
        if (!appendMode) dataSet->Next();
    }
}

void TDBGridGxImport::ImportRecords(bool insertMode, bool appendMode) {
    TDataSet* dataSet = FGrid->DataLink()->DataSet();
    if (insertMode) return InsertImportedRecords(appendMode);
    const TDBGridGxSelectionKind kind = FGrid->Selection()->Kind();
    switch (kind) {
        case gxsRecords:
            for (TBookmark mark : FGrid->SelectedRows()->Bookmarks()) {
                if (AtEnd()) break;
                dataSet->GotoBookmark(mark);
                ReadRecordRow(FColumns);
            }
            return;
        case gxsRectangle: {
            const TBookmark bottom = FGrid->Selection()->Rect()->GetBottomRow();
            dataSet->GotoBookmark(FGrid->Selection()->Rect()->TopRowMark());
            while (!dataSet->Eof() && !AtEnd()) {
                ReadRecordRow(FColumns);
                if (dataSet->CompareBookmarks(dataSet->Bookmark(), bottom) == 0) break;
                dataSet->Next();
            }
            return;
        }
        case gxsColumns:
        case gxsAll:
            dataSet->First();
            break;
        default:
            break;
    }
    while (!dataSet->Eof() && !AtEnd()) {
        ReadRecordRow(FColumns);
        dataSet->Next();
    }
    if (kind == gxsNone && !AtEnd() && FGrid->Allows(gxaAppend)) InsertImportedRecords(true);
}

void TDBGridGxImport::ImportStream(TStream* stream, bool wholeDataSet) {
    FStream = stream;
    FIgnoreAllErrors = false;
    TDataSet* dataSet = FGrid->DataLink()->DataSet();
    if (!dataSet || !FGrid->DataLink()->Active()) return;
    if (wholeDataSet) {
        FGrid->Selection()->Reset();
        dataSet->First();
        for (Integer i = 0; i < FGrid->Columns()->Count(); ++i)
            if (FGrid->Columns()->ColumnAt(i)->Visible()) {
                FGrid->GoToDataColumn(i);
                break;
            }
    }
    const bool insertMode = dataSet->State() == dsInsert;
    const bool appendMode = dataSet->Eof();
    ColumnsToMove(FGrid, FGrid->Selection()->Kind(), FColumns);
    {
        TControlsDisabledGx disabled(dataSet);
        // A refused header leaves the data set as it was, a record being inserted by the user included.
        ReadPrefix();
        const auto recallPosition = [&] {
            if (!insertMode) FGrid->RecallRecordPosition();
        };
        if (!insertMode) FGrid->RememberRecordPosition();
        try {
            ImportRecords(insertMode, appendMode);
        } catch (const TImportAborted&) {
            CancelPendingRecord(dataSet);
        } catch (const EDbGridErrorGx&) {
            // The stream broke inside a record: that record is left as it was; the records before it stay.
            CancelPendingRecord(dataSet);
            recallPosition();
            throw;
        } catch (...) {
            recallPosition();
            throw;
        }
        recallPosition();
    }
    ReadTrailer();
}

// ---- text import

void TDBGridGxImportAsText::ReadPrefix() {
    FReader = std::make_unique<TTextRecordReaderGx>(FStream);
    FReader->ReadPrefix();
}

void TDBGridGxImportAsText::WriteText(TColumnGx* column, const String& text) {
    TField* field = column->BoundField();
    if (field && field->Lookup() && field->KeyFields().empty()) return;
    WriteColumnValue(column, [&](TField* target) {
        if (field && field->Lookup()) {
            TDataSet* list = field->LookupDataSet();
            if (list && list->Locate(field->LookupResultField(), Variant(text), Bit(loCaseInsensitive) | Bit(loPartialKey)))
                target->SetValue(list->FieldByName(field->LookupKeyFields())->Value());
        } else if (column->CellKind() == cckKeyPickList) {
            const Integer index = column->PickList()->IndexOf(text);
            if (index < 0)
                target->Clear();
            else
                target->SetEditText(column->KeyList()->Strings(index));
        } else {
            target->SetEditText(text);
        }
    });
}

void TDBGridGxImportAsText::ReadRecordRow(const TColumnsGxList& columns) {
    const std::vector<String> cells = FReader->ReadRecord();
    for (Integer i = 0; i < columns.Count() && i < Integer(cells.size()); ++i) WriteText(columns.ColumnAt(i), cells[size_t(i)]);
}

// ---- NRVDBIF import

void TDBGridGxImportAsNRVDBIF::ReadPrefix() {
    FReader = std::make_unique<TGridDataReaderGx>(FStream);
    FReader->ReadPrefix();
}

void TDBGridGxImportAsNRVDBIF::ReadRecordRow(const TColumnsGxList& columns) {
    const Integer values = Integer(FReader->Columns().size());
    for (Integer i = 0; i < values && !FReader->AtEnd(); ++i) {
        if (i < columns.Count() && FReader->LastValueAssigned()) {
            const Variant value = FReader->LastValue();
            WriteColumnValue(columns.ColumnAt(i), [&](TField* target) { target->SetValue(value); });
        }
        FReader->ReadValue();
    }
}

// ---- clipboard and delete

void GridCopyToClipboard(TCustomDBGridGx* grid, bool wholeDataSet) {
    TClipboard* clipboard = Clipboard();
    clipboard->Open();
    TScopeExit close{[clipboard] { clipboard->Close(); }};
    SettleRecordGx(grid->DataLink()->DataSet());
    TControlsDisabledGx disabled(grid->DataLink()->DataSet());
    TMemoryStream stream;
    auto bytes = [&stream] { return std::string(static_cast<const char*>(stream.Memory()), size_t(stream.Size())); };
    ExportGridToStream<TDBGridGxExportAsText>(grid, &stream, wholeDataSet);
    clipboard->SetAsText(bytes());
    stream.Clear();
    ExportGridToStream<TDBGridGxExportAsCSV>(grid, &stream, wholeDataSet);
    const char zero = 0;
    stream.WriteBuffer(&zero, 1);
    clipboard->SetBuffer(CsvClipboardFormat(), stream.Memory(), size_t(stream.Size()));
    stream.Clear();
    ExportGridToStream<TDBGridGxExportAsRTF>(grid, &stream, wholeDataSet);
    stream.WriteBuffer(&zero, 1);
    clipboard->SetBuffer(RtfClipboardFormat(), stream.Memory(), size_t(stream.Size()));
    stream.Clear();
    ExportGridToStream<TDBGridGxExportAsNRVDBIF>(grid, &stream, wholeDataSet);
    clipboard->SetBuffer(GridDataClipboardFormat(), stream.Memory(), size_t(stream.Size()));
}

void GridPasteFromClipboard(TCustomDBGridGx* grid, bool wholeDataSet) {
    TClipboard* clipboard = Clipboard();
    TMemoryStream stream;
    if (clipboard->HasFormat(GridDataClipboardFormat())) {
        const std::string data = clipboard->GetBuffer(GridDataClipboardFormat());
        stream.WriteBuffer(data.data(), Integer(data.size()));
        stream.SetPosition(0);
        ImportGridFromStream<TDBGridGxImportAsNRVDBIF>(grid, &stream, wholeDataSet);
    } else if (clipboard->HasFormat(CF_TEXT)) {
        const String text = clipboard->AsText();
        stream.WriteBuffer(text.data(), Integer(text.size()));
        const char zero = 0;
        stream.WriteBuffer(&zero, 1);
        stream.SetPosition(0);
        ImportGridFromStream<TDBGridGxImportAsText>(grid, &stream, wholeDataSet);
    }
}

void GridCutToClipboard(TCustomDBGridGx* grid, bool wholeDataSet) {
    GridCopyToClipboard(grid, wholeDataSet);
    GridDeleteSelection(grid, wholeDataSet);
}

namespace {

// Every kind asks under gxConfirmDelete: clearing whole columns or deleting every record loses at least
// as much as deleting the selected ones.
bool ConfirmDeletion(TCustomDBGridGx* grid, TDBGridGxSelectionKind kind) {
    if (!grid->HasOption(gxConfirmDelete)) return true;
    const TResourceString* question = &SDeleteAllRecordsQuestionGx;
    if (kind == gxsRecords)
        question = grid->SelectedRows()->SelectedCount() < 2 ? &SDeleteRecordQuestionGx : &SDeleteMultipleRecordsQuestionGx;
    else if (kind == gxsRectangle || kind == gxsColumns)
        question = &SClearSelectedCellsGx;
    return MessageDlg(LoadResString(*question), mtConfirmation, Bit(mbOK) | Bit(mbCancel), 0) == mrOk;
}

// Deletes from the first record until none is left, or until a delete removes nothing (a data set or a
// handler that refuses it), which would otherwise repeat for ever.
void DeleteAllRecords(TDataSet* dataSet) {
    dataSet->First();
    for (Integer count = dataSet->RecordCount(); count > 0;) {
        dataSet->Delete();
        const Integer left = dataSet->RecordCount();
        if (left >= count) break;
        count = left;
    }
}

void ClearCellsOfColumns(const TColumnsGxList& columns) {
    for (Integer i = 0; i < columns.Count(); ++i) {
        TColumnGx* column = columns.ColumnAt(i);
        TField* target = column->EditTargetField();
        if (!target || !column->IsEditable(false) || !target->DataSet()->CanModify()) continue;
        target->DataSet()->Edit();
        target->Clear();
    }
}

}  // namespace

void GridDeleteSelection(TCustomDBGridGx* grid, bool wholeDataSet) {
    const TDBGridGxSelectionKind kind = KindToMove(grid, wholeDataSet);
    TDataSet* dataSet = grid->DataLink()->DataSet();
    if (kind == gxsNone || !dataSet) return;
    if (!ConfirmDeletion(grid, kind)) return;
    grid->RememberRecordPosition();
    TControlsDisabledGx disabled(dataSet);
    TColumnsGxList columns;
    switch (kind) {
        case gxsRecords: {
            const std::vector<TBookmark> marks = grid->SelectedRows()->Bookmarks();
            for (TBookmark mark : marks) {
                if (!dataSet->BookmarkValid(mark)) continue;
                dataSet->GotoBookmark(mark);
                dataSet->Delete();
            }
            grid->SelectedRows()->RemoveAll();
            break;
        }
        case gxsRectangle: {
            ColumnsToMove(grid, kind, columns);
            const TBookmark bottom = grid->Selection()->Rect()->GetBottomRow();
            dataSet->GotoBookmark(grid->Selection()->Rect()->TopRowMark());
            while (!dataSet->Eof()) {
                ClearCellsOfColumns(columns);
                if (dataSet->CompareBookmarks(dataSet->Bookmark(), bottom) == 0) break;
                dataSet->Next();
            }
            dataSet->CheckBrowseMode();
            grid->RecallRecordPosition();
            break;
        }
        case gxsColumns:
            ColumnsToMove(grid, kind, columns);
            dataSet->First();
            while (!dataSet->Eof()) {
                ClearCellsOfColumns(columns);
                dataSet->Next();
            }
            dataSet->CheckBrowseMode();
            grid->RecallRecordPosition();
            break;
        default:
            DeleteAllRecords(dataSet);
            break;
    }
}
