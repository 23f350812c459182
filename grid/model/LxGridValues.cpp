// LxGridValues.cpp - the typed view of cell texts (integers and floats read with fixed error messages and
// written back as text), the current cell's text, per-cell colours and the alignment a cell draws with.
#include "celltext/LsgHTMLText.h"
#include "celltext/LxUtil.h"
#include "grid/model/LxGrid.h"
#include "platform/rtl/DateTimeText.h"
#include "platform/rtl/FormatText.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/SysUtils.h"

namespace {

bool IsZeroText(const String& text) { return text.empty() || text == "-"; }

}  // namespace

Integer TLxStringGrid::GetInteger(Integer col, Integer row) {
    const String text = Trim(GetCells(col, row));
    if (IsZeroText(text)) return 0;
    Integer value = 0, code = 0;
    Val(text, value, code);
    if (code != 0) throw ELxGridError("Cell does not contain integer value");
    return value;
}

void TLxStringGrid::SetInteger(Integer col, Integer row, Integer value) {
    SetCells(col, row, IntToStr(value));
    if (HiddenColCount() > 0) RepaintCell(DisplColIndex(col), row);
}

namespace {

double TextToGridFloat(const String& text) {
    const String plain = NormalizeNumberText(text);
    if (IsZeroText(plain)) return 0;
    double value = 0;
    Integer code = 0;
    Val(plain, value, code);
    if (code != 0) throw ELxGridError("Cell does not contain a float value");
    return value;
}

}  // namespace

double TLxStringGrid::GetFloat(Integer col, Integer row) { return TextToGridFloat(GetCells(col, row)); }

double TLxStringGrid::GetRealFloat(Integer col, Integer realRow) { return TextToGridFloat(GetRealRowCell(col, realRow)); }

void TLxStringGrid::SetFloat(Integer col, Integer row, double value) { SetCells(col, row, FloatCellText(value)); }

String TLxStringGrid::FloatCellText(double value) const { return Format(FFloatFormat, {value}); }

void TLxStringGrid::SetDateCell(Integer col, Integer row, TDateTime date) { SetCells(col, row, DateCellText(date)); }

String TLxStringGrid::DateCellText(TDateTime date) const { return date <= 0 && !FShowZeroDates ? String() : DateToStr(date); }

// --- alignment

void TLxStringGrid::CellAlignment(Integer col, Integer row, TAlignment& hAlign, TVAlignment& vAlign) {
    hAlign = FDefaultAlignment;
    vAlign = FVAlignment;
    if (FAutoNumAlign) {
        String text = GetCells(col, row);
        const bool formula = (!text.empty() && text[0] == '=') ||
                             (text.rfind(kWideTextMarker, 0) == 0 && text.size() >= 4 && text[2] == 0 && text[3] == '=');
        if (formula) text = GetCellEvalText(col, row, text);
        const Integer kind = NumberTextKind(Trim(text));
        if (kind == ntkInteger || kind == ntkFloat || kind == ntkScientific) hAlign = taRightJustify;
    } else if (const TCellProperties* props = FindCellProperties(col, row)) {
        hAlign = props->Alignment;
    }
    GetCellAlignment(col, row, hAlign, vAlign);
}

TAlignment TLxStringGrid::CellHAlignment(Integer col, Integer row) {
    TAlignment hAlign;
    TVAlignment vAlign;
    CellAlignment(col, row, hAlign, vAlign);
    return hAlign;
}

// --- the current cell

String TLxStringGrid::GetCurrentCellRaw() {
    const TGridCoord base = BaseCell(RealColIndex(Col()), Row());
    return GetRawCell(base.X, base.Y);
}

String TLxStringGrid::GetCurrentCellText() {
    const TGridCoord base = BaseCell(RealColIndex(Col()), Row());
    return GetCells(base.X, base.Y);
}

void TLxStringGrid::SetCurrentCellText(const String& value) {
    const TGridCoord base = BaseCell(RealColIndex(Col()), Row());
    SetCells(base.X, base.Y, value);
}

String TLxStringGrid::GetCellTextNoTags(Integer col, Integer row) { return HTMLToPlainText(GetCells(col, row)); }

// --- per-cell settings

TControl* TLxStringGrid::GetCellControl(Integer col, Integer row) const {
    const TCellProperties* props = FindCellProperties(col, row);
    return props ? props->Control : nullptr;
}

TColor TLxStringGrid::GetCellColor(Integer col, Integer row) const {
    const TCellProperties* props = FindCellProperties(col, row);
    return props ? props->BrushColor() : clNone;
}

void TLxStringGrid::SetCellColor(Integer col, Integer row, TColor color) {
    CellProperties(col, row)->SetBrushColor(color);
    if (FUpdateCount == 0) RepaintCell(DisplColIndex(col), row);
}

void TLxStringGrid::SetCellColorTo(Integer col, Integer row, TColor color) {
    CellProperties(col, row)->SetBrushColorTo(color);
    RepaintCell(DisplColIndex(col), row);
}

void TLxStringGrid::SetCellFontColor(Integer col, Integer row, TColor color) {
    CellProperties(col, row)->FontColor = color;
    RepaintCell(DisplColIndex(col), row);
}

// Taking a row colour back (clNone) clears it in the cells that have properties rather than freeing them:
// the properties also carry merges, graphics and the application's cell object.
void TLxStringGrid::SetRowColor(Integer row, TColor color) {
    for (Integer col = TBaseGrid::FixedCols(); col < TotalColCount(); ++col) {
        if (color != clNone)
            CellProperties(col, row)->SetBrushColor(color);
        else if (TCellProperties* props = FindCellProperties(col, row))
            props->SetBrushColor(clNone);
    }
    RepaintRow(row);
}

void TLxStringGrid::SetRowColorTo(Integer row, TColor color) {
    for (Integer col = TBaseGrid::FixedCols(); col < TotalColCount(); ++col) {
        if (color != clNone)
            CellProperties(col, row)->SetBrushColorTo(color);
        else if (TCellProperties* props = FindCellProperties(col, row))
            props->SetBrushColorTo(clNone);
    }
    RepaintRow(row);
}

void TLxStringGrid::SetRowFontColor(Integer row, TColor color) {
    for (Integer col = TBaseGrid::FixedCols(); col < TotalColCount(); ++col) {
        if (color != clNone)
            CellProperties(col, row)->FontColor = color;
        else if (TCellProperties* props = FindCellProperties(col, row))
            props->FontColor = clNone;
    }
    RepaintRow(row);
}

bool TLxStringGrid::IsCellReadOnly(Integer col, Integer row) { return CellProperties(col, row)->ReadOnly; }
