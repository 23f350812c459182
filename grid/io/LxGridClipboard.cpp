// LxGridClipboard.cpp - copy, cut and paste through the system clipboard as tab separated text, the rich
// text of one cell and the grid's own cell stream, with growth of the grid, undo groups, the paste events
// and the smart paste that fills a selection with a value, a series or a repeated block.
#include <cmath>

#include "celltext/LsgHTMLText.h"
#include "celltext/LxUtil.h"
#include "grid/io/CellStreamIO.h"
#include "grid/model/LxGrid.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/DateTimeText.h"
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

constexpr char kCellBreak = '\x0B';  // a line break inside a cell, in quoted one-line form

// A pasted field in quotes with line feeds or in-cell breaks is one cell of several lines: the quotes go
// and each break becomes the grid's CR LF. Any other field is taken as it stands.
String PastedFieldText(const String& field) {
    const bool quoted = field.size() >= 2 && field.front() == '"' && field.back() == '"';
    if (!quoted || field.find_first_of("\n\x0B") == String::npos) return field;
    String text;
    for (size_t i = 1; i + 1 < field.size(); ++i)
        text += field[i] == '\n' || field[i] == kCellBreak ? String("\r\n") : String(1, field[i]);
    return text;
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

void TLxStringGrid::CopySelectionToClipboard() {
    ExpandSelectionToMergedCells();
    const bool disjunct = FMouseActions->DisjunctRowSelect() || FMouseActions->DisjunctColSelect();
    if (!disjunct || FNavigation->AllowFmtClipboard)
        CopyTextFormats(Selection(), false);
    else
        CopyTextFormats(SaveRange(), true);
    FLastClipboardWasCopy = true;
}

// The plain rich text of a cell, through a hidden rich edit.
String TLxStringGrid::RichTextToPlain(const String& text) {
    TRichEdit edit(this);
    edit.SetVisible(false);
    edit.SetParent(this);
    TStringStream stream(text);
    edit.Lines()->LoadFromStream(&stream);
    String plain = edit.Lines()->Text();
    while (!plain.empty() && (plain.back() == '\n' || plain.back() == '\r')) plain.pop_back();
    return plain;
}

String TLxStringGrid::ClipboardCellText(Integer col, Integer row) {
    String text = GetSaveCellText(RealColIndex(col), row);
    if (text.rfind("|\\", 0) == 0) text = WideToAnsi(DecodeWideCellText(text));
    if (Holds(text, "</") && !FNavigation->CopyHTMLTagsToClipboard)
        text = HTMLToPlainText(text);
    else if (Holds(text, "{\\"))
        text = RichTextToPlain(text);
    return TransferFieldText(text);
}

String TLxStringGrid::TransferFieldText(const String& text) const {
    if (!Holds(text, "\r")) return text;
    String field = "\"";
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            field += text[i];
            continue;
        }
        field += FQuoteMultiLineCells ? kCellBreak : '\n';
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    }
    return field + "\"";
}

void TLxStringGrid::CopyTextFormats(const TGridRect& rect, bool disjunct) {
    FCopyOrigin = {rect.Left, rect.Top};
    SearchProgress(0, -1);
    const bool rowsOnly = disjunct && FMouseActions->DisjunctRowSelect() && !FMouseActions->DisjunctColSelect();
    const bool colsOnly = disjunct && FMouseActions->DisjunctColSelect();
    String buffer;
    for (Integer row = rect.Top; row <= rect.Bottom; ++row) {
        const Integer selRow = FMouseActions->RowSelectPersistent ? RealRowIndex(row) : row;
        if (rowsOnly && !CheckRowSelected(selRow)) continue;
        bool first = true;
        for (Integer col = rect.Left; col <= rect.Right; ++col) {
            if (colsOnly && !CheckColSelected(col)) continue;
            if (!first) buffer += '\t';
            first = false;
            buffer += ClipboardCellText(col, row);
        }
        if (rect.Bottom > rect.Top) buffer += "\r\n";
    }
    {
        // One opening for all forms: the text empties the clipboard, the others are added to it.
        TClipboardScope open(Clipboard());
        Clipboard()->SetTextBuf(buffer.c_str());
        if (FNavigation->AllowRTFClipboard) CopyRichTextCell(rect.Left, rect.Top);
        if (FNavigation->AllowFmtClipboard) CopyGridFormat(rect);
    }
    SearchProgress(2, -1);
}

void TLxStringGrid::CopyRichTextCell(Integer col, Integer row) {
    const String text = GetCells(col, row);
    if (!Holds(text, "{\\")) return;
    Clipboard()->SetBuffer(RichTextFormat(), text.c_str(), text.size() + 1);
}

void TLxStringGrid::CopyGridFormat(const TGridRect& rect) {
    TMemoryStream stream;
    SaveRectToStream(rect, &stream);
    Clipboard()->SetBuffer(LxGridCellsClipboardFormat(), stream.Memory(), size_t(stream.Size()));
}

void TLxStringGrid::CutSelectionToClipboard() {
    CopySelectionToClipboard();
    if (FMouseActions->DisjunctRowSelect()) {
        for (Integer row = TBaseGrid::FixedRows(); row < RowCount(); ++row) {
            if (!CheckRowSelected(FMouseActions->RowSelectPersistent ? RealRowIndex(row) : row)) continue;
            ClearRows(row, 1);
            if (FShowModified->Enabled()) SetRowModified(row, true);
        }
    } else if (FMouseActions->DisjunctColSelect()) {
        for (Integer col = TBaseGrid::FixedCols(); col < ColCount(); ++col)
            if (CheckColSelected(col)) ClearCols(col, 1);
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
            FreeCellPropertiesRect(RealColIndex(sel.Left), sel.Top, RealColIndex(sel.Right), sel.Bottom);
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

void TLxStringGrid::TextBlockSize(const String& text, Integer& fields, Integer& breaks) {
    fields = 0;
    breaks = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t cr = text.find('\r', pos);
        const String line = text.substr(pos, cr == String::npos ? String::npos : cr - pos);
        fields = std::max(fields, Integer(std::count(line.begin(), line.end(), '\t')) + 1);
        if (cr == String::npos) break;
        pos = cr + 1 + (cr + 1 < text.size() && text[cr + 1] == '\n');
        if (pos < text.size()) ++breaks;
    }
}

bool TLxStringGrid::PastesText() const {
    return HasOption(goEditing) || FNavigation->AllowClipboardAlways || FMouseActions->RangeSelectAndEdit;
}

Integer TLxStringGrid::PasteText(Integer col,
                                 Integer row,
                                 Integer& lines,
                                 Integer& fields,
                                 const String& text,
                                 TCellsPlaced* placed) {
    lines = fields = 0;
    if (col < 0 || row < 0 || !PastesText()) return 0;
    TCellsPlaced written;
    const bool colGrow = FNavigation->AllowClipboardColGrow, rowGrow = FNavigation->AllowClipboardRowGrow;
    const bool footerRow = FFloatingFooter->Visible() && FFloatingFooter->FooterStyle() == fsFixedLastRow;
    Integer result = 0, lastCol = col, lastRow = row, r = row;
    {
        TUndoGroup group(UndoRedo());
        size_t pos = 0;
        bool more = !text.empty();
        while (more) {
            const size_t cr = text.find('\r', pos);
            const String line = text.substr(pos, cr == String::npos ? String::npos : cr - pos);
            pos = cr == String::npos ? text.size() : cr + 1 + (cr + 1 < text.size() && text[cr + 1] == '\n');
            const bool endsText = pos >= text.size();
            // What follows the last line break is one more (empty) field, not a line.
            if (!(line.empty() && endsText && cr == String::npos && lines > 0)) ++lines;
            PasteProgress(1, r);
            if (FNavigation->ClipboardPasteAction == paInsert && !line.empty()) InsertRows(r, 1);
            Integer c = col;
            size_t start = 0;
            for (;;) {
                const size_t tab = line.find('\t', start);
                const bool lastField = tab == String::npos;
                String value = line.substr(start, lastField ? String::npos : tab - start);
                ++result;
                fields = std::max(fields, c - col + 1);
                if (c >= ColCount() && colGrow) SetColCount(c + 1);
                const Integer rowLimit = RowCount() - (footerRow ? 1 : 0);
                const bool skip = lastField && value.empty() && endsText;
                if (!skip && c < ColCount() && r < rowLimit && MayPasteInto(c, r)) {
                    value = PastedFieldText(value);
                    if (OfferPastedCell(c, r, value)) {
                        SetCellUndoable(c, r, value);
                        ReportPastedCell(c, r, value);
                        written.Add(c, r);
                    } else {
                        ++written.Missed;
                    }
                    lastCol = std::max(lastCol, c);
                    lastRow = std::max(lastRow, r);
                } else if (!skip) {
                    ++written.Missed;
                }
                if (lastField) break;
                start = tab + 1;
                ++c;
            }
            more = !endsText;
            // A text that ends with a line break counts its empty last line as one field.
            if (!more && cr != String::npos) ++result;
            if (!more) break;
            ++r;
            if (r >= RowCount() - (footerRow ? 1 : 0) && rowGrow) SetRowCount(RowCount() + 1);
        }
    }
    MarkRowsModified(FCopyOrigin, {col, row, lastCol, lastRow}, FLastClipboardWasCopy);
    CellsChanged(TRect{RealColIndex(col), row, RealColIndex(lastCol), lastRow});
    if (placed) *placed = written;
    return result;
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
    if (FNavigation->AllowRTFClipboard && clipboard->HasFormat(RichTextFormat())) {
        const std::string data = clipboard->GetBuffer(RichTextFormat());
        if (MayPasteInto(col, row)) SetCellUndoable(col, row, String(data.c_str()));
        lines = fields = 1;
        return 0;
    }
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
