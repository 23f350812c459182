// LxGridHooks.cpp - small overridable hooks the other units call at fixed points (rows inserted and
// deleted by keys, progress of searches and pastes), the row search of the incremental
// lookup, and the grid's answer to WM_NOTIFY from its date pickers and balloon tips.
#include "celltext/LsgHTMLText.h"
#include "grid/edit/BalloonSettings.h"
#include "grid/model/LxGrid.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/WinText.h"

void TLxStringGrid::AutoInsertRow(Integer row) {
    if (HasNodes()) return InsertChildRow(row, false);
    InsertRows(DisplRowIndex(row), 1, true);
    for (Integer i = 0; i < FHiddenRows->Count(); ++i)
        if (FHiddenRows->Items(i)->Idx >= row) ++FHiddenRows->Items(i)->Idx;
}

// The last normal row is emptied rather than removed, so a grid without FixedRowAlways keeps a row.
void TLxStringGrid::AutoDeleteRow(Integer row) {
    if (HasNodes()) {
        RemoveChildRow(RealRowIndex(row));
    } else if (RowCount() - TBaseGrid::FixedRows() - FFixedFooters == 1 && !FFixedRowAlways) {
        ClearRows(row, 1);
    } else {
        RemoveRows(row, 1);
    }
    if (OnAutoDeleteRow) OnAutoDeleteRow(this, row);
}

Integer TLxStringGrid::FindLookupRow(const String& text) {
    if (RowCount() < 2) return -1;
    Integer col = TBaseGrid::FixedCols();
    if (FSortSettings->Show()) {
        if (FSortSettings->IndexShow)
            col = FSortIndexes->Count() > 0 ? FSortIndexes->GetIndex(0) : TBaseGrid::FixedCols();
        else
            col = FSortSettings->Column;
    }
    if (col < 0) return -1;
    for (Integer row = TBaseGrid::FixedRows(); row < RowCount(); ++row) {
        const String plain = GetCellTextNoTags(col, row);
        if (AnsiUpperCase(plain.substr(0, text.size())) == text) return row;
    }
    return -1;
}

void TLxStringGrid::WMNotify(TMessage& message) {
    const auto* header = reinterpret_cast<const NMHDR*>(message.LParam);
    if (!header) return Inherited(message);
    if (header->code == DTN_DATETIMECHANGE) {
        if (OnDateTimeChange) {
            const auto* change = reinterpret_cast<const NMDATETIMECHANGE*>(header);
            const SYSTEMTIME& st = change->st;
            TDateTime value = 0;
            if (st.wYear != 0 && st.wMonth != 0 && st.wDay != 0) {
                double variant = 0;
                SystemTimeToVariantTime(const_cast<SYSTEMTIME*>(&st), &variant);
                value = variant;
            }
            OnDateTimeChange(this, RealColIndex(Col()), Row(), value);
        }
        return Inherited(message);
    }
    const bool fromBalloon = FBalloonWindow && header->hwndFrom == FBalloonWindow;
    if (fromBalloon && header->code == TTN_GETDISPINFOW) {
        if (FBalloon->Enable()) AnswerBalloonText(*reinterpret_cast<NMTTDISPINFOW*>(message.LParam));
        return;
    }
    if (header->code == TTN_SHOW || header->code == TTN_POP) return;
    Inherited(message);
}
