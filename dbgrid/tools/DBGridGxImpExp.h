// DBGridGxImpExp.h - moving a data-aware grid's contents out to a stream, a file or the clipboard and back
// in: tab-separated text, CSV, an RTF table and the binary grid-data format "NRVDBIF" (the byte formats are
// GridDataFormats.h's). What moves is decided by the grid's selection kind, or the whole data set when the
// caller asks for it. The grid's copy, cut, paste and delete actions use the four clipboard operations.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "dbgrid/columns/GridGxTypes.h"
#include "dbgrid/tools/GridDataFormats.h"
#include "platform/rtl/Streams.h"

class TCustomDBGridGx;
class TColumnGx;

// The CSV separator of every export (";").
extern char CsvSeparator;
// The clipboard formats the unit registers at start.
UINT GridDataClipboardFormat();
UINT CsvClipboardFormat();
UINT RtfClipboardFormat();
void StartClipboardFormatsGx();

class TDBGridGxExport : public TObject {
    HX_CLASS(TDBGridGxExport, TObject)
public:
    explicit TDBGridGxExport(TCustomDBGridGx* grid);
    ~TDBGridGxExport() override;
    virtual void ExportStream(TStream* stream, bool wholeDataSet);
    void ExportFile(const String& fileName, bool wholeDataSet);

protected:
    virtual void BeginDocument() {}
    virtual void EndDocument() {}
    virtual void PutTitleRow(const TColumnsGxList& columns) {}
    virtual void PutRecordRow(const TColumnsGxList& columns);
    virtual void PutDataCell(TColumnGx* column, TColCellParamsGx* params) {}
    virtual void PutFooterRow(const TColumnsGxList& columns, Integer footerRow);
    virtual void PutFooterCell(Integer dataCol, Integer footerRow, const String& text, TAlignment alignment,
                               TColor background, TFont* font, TColumnGx* column) {}
    void Write(const String& text);

    TCustomDBGridGx* FGrid;
    TStream* FStream = nullptr;
    TDBGridGxSelectionKind FKind = gxsNone;
    TColumnsGxList FColumns;
    std::vector<Int64> FFooterValues;  // column j, footer row i at j + i * column count; scaled by 10 000
    std::unique_ptr<TColCellParamsGx> FCellParams;

private:
    void ExportRecords();
    void AccumulateFooters();
    TField* FooterField(TColumnGx* column, Integer footerRow) const;
};

class TDBGridGxExportAsText : public TDBGridGxExport {
    HX_CLASS(TDBGridGxExportAsText, TDBGridGxExport)
public:
    using TDBGridGxExport::TDBGridGxExport;
    void ExportStream(TStream* stream, bool wholeDataSet) override;

protected:
    void PutTitleRow(const TColumnsGxList& columns) override;
    void PutRecordRow(const TColumnsGxList& columns) override;
    void PutDataCell(TColumnGx* column, TColCellParamsGx* params) override;
    void PutFooterRow(const TColumnsGxList& columns, Integer footerRow) override;
    void PutFooterCell(Integer dataCol, Integer footerRow, const String& text, TAlignment alignment,
                       TColor background, TFont* font, TColumnGx* column) override;
    virtual void StartRow();
    virtual void StartCell();
    virtual String CellText(const String& text) const { return TabTextCell(text); }
    virtual char Separator() const { return '\t'; }

    bool FFirstRecord = true;
    bool FFirstCell = true;
};

class TDBGridGxExportAsCSV : public TDBGridGxExportAsText {
    HX_CLASS(TDBGridGxExportAsCSV, TDBGridGxExportAsText)
public:
    explicit TDBGridGxExportAsCSV(TCustomDBGridGx* grid) : TDBGridGxExportAsText(grid), FSeparator(CsvSeparator) {}

protected:
    String CellText(const String& text) const override { return CsvQuoted(text); }
    char Separator() const override { return FSeparator; }

private:
    char FSeparator;
};

class TDBGridGxExportAsRTF : public TDBGridGxExport {
    HX_CLASS(TDBGridGxExportAsRTF, TDBGridGxExport)
public:
    using TDBGridGxExport::TDBGridGxExport;
    void ExportStream(TStream* stream, bool wholeDataSet) override;

protected:
    void EndDocument() override;
    void PutTitleRow(const TColumnsGxList& columns) override;
    void PutRecordRow(const TColumnsGxList& columns) override;
    void PutDataCell(TColumnGx* column, TColCellParamsGx* params) override;
    void PutFooterRow(const TColumnsGxList& columns, Integer footerRow) override;
    void PutFooterCell(Integer dataCol, Integer footerRow, const String& text, TAlignment alignment,
                       TColor background, TFont* font, TColumnGx* column) override;

private:
    String Spacing() const;
    void RowFrame(const TColumnsGxList& columns, const std::vector<TColor>& shading);
    void PutMultiTitleRows(const TColumnsGxList& columns);
    Integer PixelsPerInch() const;

    std::unique_ptr<TRtfTableWriterGx> FWriter;
};

class TDBGridGxExportAsNRVDBIF : public TDBGridGxExport {
    HX_CLASS(TDBGridGxExportAsNRVDBIF, TDBGridGxExport)
public:
    using TDBGridGxExport::TDBGridGxExport;

protected:
    void BeginDocument() override;
    void EndDocument() override;
    void PutDataCell(TColumnGx* column, TColCellParamsGx* params) override;
};

class TDBGridGxImport : public TObject {
    HX_CLASS(TDBGridGxImport, TObject)
public:
    explicit TDBGridGxImport(TCustomDBGridGx* grid) : FGrid(grid) {}
    virtual void ImportStream(TStream* stream, bool wholeDataSet);
    void ImportFile(const String& fileName, bool wholeDataSet);

protected:
    virtual void ReadPrefix() {}
    virtual void ReadTrailer() {}
    virtual void ReadRecordRow(const TColumnsGxList& columns);
    virtual void ReadCellValue(TColumnGx* column) {}
    virtual bool AtEnd() const = 0;
    // Writes through the column's target field when it can be edited; an error asks whether to go on
    // (No stops the import: EImportAbortedGx).
    void WriteColumnValue(TColumnGx* column, const std::function<void(TField* target)>& write);

    TCustomDBGridGx* FGrid;
    TStream* FStream = nullptr;
    TColumnsGxList FColumns;
    bool FIgnoreAllErrors = false;

private:
    void ImportRecords(bool insertMode, bool appendMode);
    void InsertImportedRecords(bool appendMode);
};

class TDBGridGxImportAsText : public TDBGridGxImport {
    HX_CLASS(TDBGridGxImportAsText, TDBGridGxImport)
public:
    using TDBGridGxImport::TDBGridGxImport;

protected:
    void ReadPrefix() override;
    void ReadRecordRow(const TColumnsGxList& columns) override;
    bool AtEnd() const override { return !FReader || FReader->AtEnd(); }

private:
    void WriteText(TColumnGx* column, const String& text);
    std::unique_ptr<TTextRecordReaderGx> FReader;
};

class TDBGridGxImportAsNRVDBIF : public TDBGridGxImport {
    HX_CLASS(TDBGridGxImportAsNRVDBIF, TDBGridGxImport)
public:
    using TDBGridGxImport::TDBGridGxImport;

protected:
    void ReadPrefix() override;
    void ReadRecordRow(const TColumnsGxList& columns) override;
    bool AtEnd() const override { return !FReader || FReader->AtEnd(); }

private:
    std::unique_ptr<TGridDataReaderGx> FReader;
};

template <class TExporter>
void ExportGridToStream(TCustomDBGridGx* grid, TStream* stream, bool wholeDataSet) {
    TExporter exporter(grid);
    exporter.ExportStream(stream, wholeDataSet);
}

template <class TImporter>
void ImportGridFromStream(TCustomDBGridGx* grid, TStream* stream, bool wholeDataSet) {
    TImporter importer(grid);
    importer.ImportStream(stream, wholeDataSet);
}

void GridCopyToClipboard(TCustomDBGridGx* grid, bool wholeDataSet);
void GridCutToClipboard(TCustomDBGridGx* grid, bool wholeDataSet);
void GridPasteFromClipboard(TCustomDBGridGx* grid, bool wholeDataSet);
void GridDeleteSelection(TCustomDBGridGx* grid, bool wholeDataSet);
