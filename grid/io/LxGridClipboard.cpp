// LxGridClipboard.cpp - copy, cut and paste through the system clipboard as tab separated text (plain for
// every program, and exact for the grids, celltext/TransferText.h), the rich text of one cell and the grid's
// own cell stream, with growth of the grid, undo groups, the paste events and the smart paste that fills a
// selection with a value, a series or a repeated block.
#include <cmath>

#include "celltext/LsgHTMLText.h"
#include "celltext/LxUtil.h"
#include "grid/io/CellStreamIO.h"
#include "grid/io/RtfPlainText.h"
#include "grid/model/LxGrid.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/DateTimeText.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/FormatText.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/Streams.h"
#include "platform/ui/Clipbrd.h"

namespace {

UINT RichTextFormat() {
    static const UINT format = RegisterClipboardFormatA("Rich Text Format");
    return format;
}

bool Holds(const String& text, const char* part) { return text.find(part) != String::npos; }

bool HoldsWideText(const String& text) { return text.rfind(kWideTextMarker, 0) == 0; }

// The exact texts of a copy on the clipboard; false when there are none.
bool ClipboardCellTexts(TClipboard* clipboard, String& texts) {
    if (!clipboard->HasFormat(LxGridTextsClipboardFormat())) return false;
    const std::string block = clipboard->GetBuffer(LxGridTextsClipboardFormat());
    return ReadCountedBlock(block.data(), block.size(), texts);
}

// One undo group around the cell writes of a paste or cut.
class TClipboardScope {
public:
    explicit TClipboardScope(TClipboard* clipboard) : FClipboard(clipboard) { FClipboard->Open(); }
    ~TClipboardScope() { FClipboard->Close(); }

private:
    TClipboard* FClipboard;
};

class TUndoGroup {
public:
    explicit TUndoGroup(TLxGridUndoRedo* undo) : FUndo(undo) {
        if (FUndo) FUndo->BeginGroup();
    }
    ~TUndoGroup() {
        if (FUndo) FUndo->EndGroup();
    }

private:
    TLxGridUndoRedo* FUndo;
};

}  // namespace

// --- copying

void TLxStringGrid::ExpandSelectionToMergedCells() {
    TGridRect sel = Selection();
    const TGridRect before = sel;
    if (IsMergedCell(sel.Left, sel.Top)) {
        const TGridCoord base = BaseCell(sel.Left, sel.Top);
        sel.Left = std::min(sel.Left, base.X);
        sel.Top = std::min(sel.Top, base.Y);
    }
    if (IsMergedCell(sel.Right, sel.Bottom)) {
        const TGridCoord base = BaseCell(sel.Right, sel.Bottom);
        const TGridCoord span = CellSpan(base.X, base.Y);
        sel.Right = std::max(sel.Right, base.X + span.X);
        sel.Bottom = std::max(sel.Bottom, base.Y + span.Y);
    }
    if (sel.Left != before.Left || sel.Top != before.Top || sel.Right != before.Right || sel.Bottom != before.Bottom)
        SetSelectionRect(sel);
}

TGridRect TLxStringGrid::SaveRange() const {
    if (FIncludeFixedCells) return {0, 0, ColCount() - 1, RowCount() - 1};
    return {TBaseGrid::FixedCols(), TBaseGrid::FixedRows(), ColCount() - 1, RowCount() - 1};
}

bool TLxStringGrid::CopiesDisjunctCells() const {
    const bool disjunct = FMouseActions->DisjunctRowSelect() || FMouseActions->DisjunctColSelect();
    return disjunct && !FNavigation->AllowFmtClipboard;
}

void TLxStringGrid::CopySelectionToClipboard() {
    ExpandSelectionToMergedCells();
    if (CopiesDisjunctCells())
        CopyTextFormats(SaveRange(), true);
    else
        CopyTextFormats(Selection(), false);
    FLastClipboardWasCopy = true;
}

void TLxStringGrid::ForEachCopiedCell(const TGridRect& rect,
                                      bool disjunct,
                                      const std::function<void(Integer col, Integer row)>& visit,
                                      const std::function<void(Integer row)>& rowDone) {
    const bool rowsOnly = disjunct && FMouseActions->DisjunctRowSelect() && !FMouseActions->DisjunctColSelect();
    const bool colsOnly = disjunct && FMouseActions->DisjunctColSelect();
    for (Integer row = rect.Top; row <= rect.Bottom; ++row) {
        const Integer selRow = FMouseActions->RowSelectPersistent ? RealRowIndex(row) : row;
        if (rowsOnly && !CheckRowSelected(selRow)) continue;
        for (Integer col = rect.Left; col <= rect.Right; ++col)
            if (!colsOnly || CheckColSelected(col)) visit(col, row);
        if (rowDone) rowDone(row);
    }
}

// The plain rich text of a cell, through a hidden rich edit; a document the library cannot take is read without
// it.
String TLxStringGrid::RichTextToPlain(const String& text) {
    TRichEdit edit(this);
    edit.SetVisible(false);
    edit.SetParent(this);
    TStringStream stream(text);
    try {
        edit.Lines()->LoadFromStream(&stream);
    } catch (const EReadError&) {
        return RtfPlainText(text);
    }
    String plain = edit.Lines()->Text();
    while (!plain.empty() && (plain.back() == '\n' || plain.back() == '\r')) plain.pop_back();
    return plain;
}

void TLxStringGrid::AddTransferCell(TTransferTextWriter& writer, const String& text) {
    writer.AddCell(text, HoldsWideText(text) ? WideToAnsi(DecodeWideCellText(text)) : text);
}

void TLxStringGrid::AddClipboardCell(TTransferTextWriter& writer, Integer col, Integer row) {
    String text = GetSaveCellText(RealColIndex(col), row);
    if (!HoldsWideText(text) && Holds(text, "</") && !FNavigation->CopyHTMLTagsToClipboard)
        text = HTMLToPlainText(text);
    else if (CellTextKind(text, false) == ctkRichText)
        text = RichTextToPlain(text);
    AddTransferCell(writer, text);
}

void TLxStringGrid::CopyTextFormats(const TGridRect& rect, bool disjunct) {
    FCopyOrigin = {rect.Left, rect.Top};
    SearchProgress(0, -1);
    TTransferTextWriter writer(FQuoteMultiLineCells);
    TGridCoord first{-1, -1};
    const auto copy = [&](Integer col, Integer row) {
        if (first.X < 0) first = {col, row};
        AddClipboardCell(writer, col, row);
    };
    const auto endRow = [&](Integer) {
        if (rect.Bottom > rect.Top) writer.EndRow();
    };
    ForEachCopiedCell(rect, disjunct, copy, endRow);
    {
        // One opening for all forms: the text empties the clipboard, the others are added to it.
        TClipboardScope open(Clipboard());
        Clipboard()->SetAsText(writer.Plain());
        if (writer.Cells() > 0) {
            const std::string texts = CountedBlock(writer.Exact());
            Clipboard()->SetBuffer(LxGridTextsClipboardFormat(), texts.data(), texts.size());
        }
        if (FNavigation->AllowRTFClipboard && first.X >= 0) CopyRichTextCell(RealColIndex(first.X), first.Y);
        if (FNavigation->AllowFmtClipboard) CopyGridFormat(rect);
    }
    SearchProgress(2, -1);
}

void TLxStringGrid::CopyRichTextCell(Integer col, Integer row) {
    const String text = GetCells(col, row);
    if (CellTextKind(text, false) != ctkRichText) return;
    Clipboard()->SetBuffer(RichTextFormat(), text.c_str(), text.size() + 1);
}

void TLxStringGrid::CopyGridFormat(const TGridRect& rect) {
    TMemoryStream stream;
    SaveRectToStream(rect, &stream);
    Clipboard()->SetBuffer(LxGridCellsClipboardFormat(), stream.Memory(), size_t(stream.Size()));
}

// A cut empties the cells its copy took, no others: of the selected rows or columns the copied columns or
// rows (their properties go as a row clear takes them), else the selection's editable cells.
void TLxStringGrid::CutSelectionToClipboard() {
    CopySelectionToClipboard();
    if (CopiesDisjunctCells()) {
        const bool markRows = !FMouseActions->DisjunctColSelect() && FShowModified->Enabled();
        const auto clear = [&](Integer col, Integer row) {
            const Integer real = RealColIndex(col);
            ClearRect(real, row, real, row);
        };
        ForEachCopiedCell(SaveRange(), true, clear, [&](Integer row) {
            if (markRows) SetRowModified(row, true);
        });
    } else {
        const TGridRect sel = Selection();
        {
            TUndoGroup group(UndoRedo());
            for (Integer row = sel.Top; row <= sel.Bottom; ++row)
                for (Integer col = sel.Left; col <= sel.Right; ++col) {
                    if (!MayPasteInto(col, row)) continue;
                    const Integer real = RealColIndex(col);
                    if (UndoRedo()) UndoRedo()->AddChange(real, row, GetRawCell(real, row), "");
                    SetCells(real, row, "");
                }
            if (FShowModified->Enabled())
                for (Integer row = sel.Top; row <= sel.Bottom; ++row) SetRowModified(row, true);
        }
        if (FNavigation->AllowFmtClipboard)
            for (Integer row = sel.Top; row <= sel.Bottom; ++row)
                for (Integer col = sel.Left; col <= sel.Right; ++col) {
                    const Integer real = RealColIndex(col);
                    FreeCellPropertiesRect(real, row, real, row);
                }
    }
    FLastClipboardWasCopy = false;
    if (HiddenColCount() > 0) Invalidate();
}

// --- pasting

bool TLxStringGrid::MayPasteInto(Integer col, Integer row) {
    return FNavigation->AllowClipboardAlways || IsCellEditable(col, row);
}

void TLxStringGrid::SetCellUndoable(Integer col, Integer row, const String& value) {
    const Integer real = RealColIndex(col);
    if (UndoRedo()) UndoRedo()->AddChange(real, row, GetRawCell(real, row), value);
    if (IsCheckBoxCell(col, row))
        SetCheckBoxState(col, row, value == GetCheckTrue(col, row));
    else
        SetCells(real, row, value);
    if (real != col) RepaintCell(col, row);
}

void TLxStringGrid::MarkRowsModified(TPoint, const TGridRect& rect, bool) {
    if (!FShowModified->Enabled()) return;
    for (Integer row = rect.Top; row <= rect.Bottom; ++row) SetRowModified(row, true);
}

bool TLxStringGrid::OfferPastedCell(Integer col, Integer row, String& value) {
    bool allow = true;
    if (value.rfind("|\\", 0) == 0) {
        WideString wide = DecodeWideCellText(value);
        if (OnClipboardBeforePasteWideCell) OnClipboardBeforePasteWideCell(this, col, row, wide, allow);
        value = EncodeWideCellText(wide);
    } else if (OnClipboardBeforePasteCell) {
        OnClipboardBeforePasteCell(this, col, row, value, allow);
    }
    return allow;
}

void TLxStringGrid::ReportPastedCell(Integer col, Integer row, const String& value) {
    if (value.rfind("|\\", 0) == 0) {
        if (OnClipboardAfterPasteWideCell) OnClipboardAfterPasteWideCell(this, col, row, DecodeWideCellText(value));
    } else if (OnClipboardAfterPasteCell) {
        OnClipboardAfterPasteCell(this, col, row, value);
    }
}

// Ask, write and report one cell of a fill.
void TLxStringGrid::PasteFillCell(Integer col, Integer row, String value, bool ask) {
    if (ask && !OfferPastedCell(col, row, value)) return;
    SetCellUndoable(col, row, value);
    MarkRowsModified(FCopyOrigin, {col, row, col, row}, FLastClipboardWasCopy);
    if (ask) ReportPastedCell(col, row, value);
}

void TLxStringGrid::TextBlockSize(const String& text, Integer& fields, Integer& breaks, TTransferForm form) {
    const TTransferBlock block = ReadTransferText(text, form);
    fields = block.Width();
    breaks = std::max(Integer(block.Lines.size()) - 1, 0);
}

bool TLxStringGrid::PastesText() const {
    return HasOption(goEditing) || FNavigation->AllowClipboardAlways || FMouseActions->RangeSelectAndEdit;
}

// Each field counts one towards the result, a plain text's empty last one too, which is no cell: the count is
// the text's separators plus one.
Integer TLxStringGrid::PasteText(Integer col,
                                 Integer row,
                                 Integer& lines,
                                 Integer& fields,
                                 const String& text,
                                 TCellsPlaced* placed,
                                 TTransferForm form) {
    lines = fields = 0;
    if (col < 0 || row < 0 || !PastesText()) return 0;
    const TTransferBlock block = ReadTransferText(text, form);
    TCellsPlaced written;
    const bool colGrow = FNavigation->AllowClipboardColGrow, rowGrow = FNavigation->AllowClipboardRowGrow;
    const bool footerRow = FFloatingFooter->Visible() && FFloatingFooter->FooterStyle() == fsFixedLastRow;
    Integer lastCol = col, lastRow = row, r = row;
    {
        TUndoGroup group(UndoRedo());
        for (size_t i = 0; i < block.Lines.size(); ++i) {
            const TTransferLine& line = block.Lines[i];
            const bool lastLine = i + 1 == block.Lines.size();
            ++lines;
            PasteProgress(1, r);
            // Every line is a row: an empty one inserted for too, not written over the row that was there.
            if (FNavigation->ClipboardPasteAction == paInsert) InsertRows(r, 1);
            for (size_t f = 0; f < line.Fields.size(); ++f) {
                const Integer c = col + Integer(f);
                fields = std::max(fields, c - col + 1);
                if (c >= ColCount() && colGrow) SetColCount(c + 1);
                const bool lastField = f + 1 == line.Fields.size();
                if (form == tfPlain && lastLine && lastField && line.Fields[f].empty()) continue;
                const Integer rowLimit = RowCount() - (footerRow ? 1 : 0);
                if (c >= ColCount() || r >= rowLimit || !MayPasteInto(c, r)) {
                    ++written.Missed;
                    continue;
                }
                String value = line.Fields[f];
                if (OfferPastedCell(c, r, value)) {
                    SetCellUndoable(c, r, value);
                    ReportPastedCell(c, r, value);
                    written.Add(c, r);
                } else {
                    ++written.Missed;
                }
                lastCol = std::max(lastCol, c);
                lastRow = std::max(lastRow, r);
            }
            if (lastLine) break;
            ++r;
            if (r >= RowCount() - (footerRow ? 1 : 0) && rowGrow) SetRowCount(RowCount() + 1);
        }
    }
    MarkRowsModified(FCopyOrigin, {col, row, lastCol, lastRow}, FLastClipboardWasCopy);
    CellsChanged(TRect{RealColIndex(col), row, RealColIndex(lastCol), lastRow});
    if (placed) *placed = written;
    return block.Lines.empty() ? 0 : block.Separators + 1;
}

Integer TLxStringGrid::PasteGridFormat(Integer col, Integer row, Integer& lines, Integer& fields) {
    lines = fields = 0;
    TClipboard* clipboard = Clipboard();
    const UINT cells = LxGridCellsClipboardFormat();
    if (GetAllowFmtClipboard() && clipboard->HasFormat(cells)) {
        PasteStartHook();
        const std::string data = clipboard->GetBuffer(cells);
        if (data.empty()) return 0;
        TMemoryStream stream;
        stream.Write(data.data(), Integer(data.size()));
        TGridPropIO header(nullptr);
        stream.SetPosition(0);
        stream.ReadComponent(&header);
        const bool insert = FNavigation->ClipboardPasteAction == paInsert;
        if (header.ColCount + col >= ColCount() && FNavigation->AllowClipboardColGrow)
            SetColCount(header.ColCount + col);
        if (header.RowCount + row >= RowCount() && FNavigation->AllowClipboardRowGrow)
            SetRowCount(header.RowCount + row);
        fields = header.ColCount;
        lines = header.RowCount;
        if (insert) InsertRows(row, header.RowCount);
        stream.SetPosition(0);
        LoadRectFromStream({col, row}, &stream);
        const bool ours = HandleAllocated() && header.ID == Integer(reinterpret_cast<intptr_t>(Handle()));
        MarkRowsModified(ours ? FCopyOrigin : TPoint{-1, -1},
                         {col, row, col + header.ColCount - 1, row + header.RowCount - 1}, FLastClipboardWasCopy);
        PasteDoneHook();
        return header.ColCount * header.RowCount;
    }
    // Rich text is one cell's: a copy of more cells comes back whole as their texts.
    String texts;
    const bool exact = ClipboardCellTexts(clipboard, texts);
    if (FNavigation->AllowRTFClipboard && clipboard->HasFormat(RichTextFormat()) &&
        !(exact && ReadTransferText(texts, tfExact).HoldsSeveralCells())) {
        const String rich = clipboard->GetBuffer(RichTextFormat()).c_str();
        if (!rich.empty()) {
            if (MayPasteInto(col, row)) SetCellUndoable(col, row, rich);
            lines = fields = 1;
            return 0;
        }
    }
    if (exact) return PasteText(col, row, lines, fields, texts, nullptr, tfExact);
    if (!clipboard->HasFormat(CF_TEXT)) return 0;
    return PasteText(col, row, lines, fields, clipboard->AsText());
}

// A single pasted value fills every cell of the selection.
void TLxStringGrid::FillSelectionWithValue(const TGridRect& sel) {
    PasteStartHook();
    String value = GetCells(RealColIndex(sel.Left), sel.Top);
    bool state = false;
    if (IsCheckBoxCell(sel.Left, sel.Top) && GetCheckBoxState(sel.Left, sel.Top, state))
        value = state ? GetCheckTrue(sel.Left, sel.Top) : GetCheckFalse(sel.Left, sel.Top);
    for (Integer row = sel.Top; row <= sel.Bottom; ++row)
        for (Integer col = sel.Left; col <= sel.Right; ++col)
            if (MayPasteInto(col, row)) PasteFillCell(col, row, value, col != sel.Left || row != sel.Top);
    PasteDoneHook();
}

// Continues a date, time, decimal or integer series of the first two cells over a one-column or one-row
// selection; false when the two cells hold no series.
bool TLxStringGrid::FillSelectionWithSeries(const TGridRect& sel, const String& a, const String& b) {
    const TFormatSettings& fs = FormatSettings();
    std::function<String()> next;
    const bool dateA = HasTwoDateSeparators(a);
    const String timeSeparator(1, fs.TimeSeparator);
    Integer i1 = 0, i2 = 0;
    try {
        if (dateA || HasTwoDateSeparators(b) || Holds(a, timeSeparator.c_str()) || Holds(b, timeSeparator.c_str())) {
            TDateTime t1 = StrToDateTime(a);
            const TDateTime t2 = StrToDateTime(b);
            Word y1, m1, d1, y2, m2, d2;
            DecodeDate(t1, y1, m1, d1);
            DecodeDate(t2, y2, m2, d2);
            // The step of the first two cells holds for the whole series.
            const TDateTime step = t2 - t1;
            next = [=]() mutable {
                const String text = dateA ? DateToStr(t1) : TimeToStr(t1);
                t1 = ShiftDate(y2 - y1, m2 - m1, d2 - d1, step, t1);
                return text;
            };
        } else if (Holds(a, String(1, fs.DecimalSeparator).c_str()) || Holds(b, String(1, fs.DecimalSeparator).c_str())) {
            double v1 = StrToFloat(a);
            const double step = StrToFloat(b) - v1;
            const String format = FFloatFormat;
            next = [=]() mutable {
                const String text = Format(format, {v1});
                v1 += step;
                return text;
            };
        } else if (TryStrToInt(a, i1) && TryStrToInt(b, i2)) {
            Integer v1 = i1;
            const Integer step = i2 - i1;
            next = [=]() mutable {
                const String text = IntToStr(v1);
                v1 += step;
                return text;
            };
        } else {
            return false;
        }
        for (Integer col = sel.Left; col <= sel.Right; ++col)
            for (Integer row = sel.Top; row <= sel.Bottom; ++row) {
                const String text = next();
                if (IsCellEditable(col, row)) PasteFillCell(col, row, text, true);
            }
    } catch (const Exception&) {
        // A value that does not convert ends the series; the cells written so far stay.
    }
    CellsChanged(TRect{sel.Left, sel.Top, sel.Right, sel.Bottom});
    return true;
}

// Repeats the pasted block of P cells down the column or along the row.
void TLxStringGrid::FillSelectionWithBlock(const TGridRect& sel, Integer pasted) {
    const bool column = sel.Left == sel.Right;
    const Integer from = (column ? sel.Top : sel.Left) + pasted - 1, to = column ? sel.Bottom : sel.Right;
    for (Integer i = from; i <= to; ++i) {
        const Integer col = column ? sel.Left : i, row = column ? i : sel.Top;
        const Integer srcCol = column ? col : i - (pasted - 1), srcRow = column ? i - (pasted - 1) : row;
        if (MayPasteInto(col, row)) PasteFillCell(col, row, GetCells(RealColIndex(srcCol), srcRow), true);
    }
    MarkRowsModified(FCopyOrigin, sel, FLastClipboardWasCopy);
}

void TLxStringGrid::PasteFromClipboard() {
    PasteProgress(0, -1);
    ExpandSelectionToMergedCells();
    const TGridRect sel = Selection();
    Integer lines = 0, fields = 0;
    const Integer startCol = HasOption(goRowSelect) ? TBaseGrid::FixedCols() : sel.Left;
    const Integer pasted = PasteGridFormat(startCol, sel.Top, lines, fields);
    if (FNavigation->AllowSmartClipboard) SmartPaste(sel, pasted, lines, fields);
    PasteProgress(2, -1);
    CellsChanged(TRect{sel.Left, sel.Top, sel.Right, sel.Bottom});
    CellsLoaded();
}

void TLxStringGrid::SmartPaste(const TGridRect& sel, Integer pasted, Integer lines, Integer fields) {
    const Integer cells = (sel.Bottom - sel.Top + 1) * (sel.Right - sel.Left + 1);
    if (pasted == cells + 1) return;
    const bool severalCells = cells > 1;
    if (pasted == 1 && severalCells) return FillSelectionWithValue(sel);
    const bool oneColumn = sel.Left == sel.Right, oneRow = sel.Top == sel.Bottom;
    if (pasted > 1 && (oneColumn || oneRow)) {
        const String a = GetCells(RealColIndex(sel.Left), sel.Top);
        const String b = oneColumn && !oneRow ? GetCells(RealColIndex(sel.Left), sel.Top + 1)
                                              : GetCells(RealColIndex(sel.Left + 1), sel.Top);
        if (FillSelectionWithSeries(sel, a, b)) return;
        return FillSelectionWithBlock(sel, pasted);
    }
    if (oneColumn || oneRow) return;
    // A one-line (or one-column) paste repeats over the further rows (columns) of the selection.
    if (lines == 1)
        for (Integer row = sel.Top + 1; row <= sel.Bottom; ++row) {
            SetRow(row);
            PasteGridFormat(sel.Left, row, lines, fields);
        }
    else if (fields == 1)
        for (Integer col = sel.Left + 1; col <= sel.Right; ++col) {
            SetCol(col);
            PasteGridFormat(col, sel.Top, lines, fields);
        }
    SetSelectionRect(sel);
}
