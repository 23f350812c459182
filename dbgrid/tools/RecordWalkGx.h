// RecordWalkGx.h - ForEachRecordGx, the library's walk over every record of a data set (aggregates,
// distinct values, a filter's list source). The walk is the library's own business: the user's record is
// current again afterwards, and the data set's controls stay quiet while it runs.
#pragma once

#include "dbgrid/tools/FinallyGx.h"

// Calls visit() on each record from the first to the last, with the data set's controls disabled, once the
// record being edited is settled; then the record that was current before is current again, or the first one
// when the walk cannot find it (a filter change took it away).
template <typename Visit>
void ForEachRecordGx(TDataSet* dataSet, Visit visit) {
    SettleRecordGx(dataSet);
    TControlsDisabledGx disabled(dataSet);
    const TBookmark userRecord = dataSet->IsEmpty() ? 0 : dataSet->Bookmark();
    for (dataSet->First(); !dataSet->Eof(); dataSet->Next())
        visit();
    if (userRecord && dataSet->BookmarkValid(userRecord))
        dataSet->GotoBookmark(userRecord);
    else
        dataSet->First();
}
