// FinallyGx.h - TControlsDisabledGx, the bracket that keeps a data set's controls disabled for its lifetime,
// SettleRecordGx, which comes before a walk in that bracket, and the class library's TScopeExit, the library's
// way of undoing a flag, a counter or an update bracket on every path.
#pragma once

#include "platform/data/DataSet.h"
#include "platform/rtl/ScopeExit.h"

class TControlsDisabledGx {
public:
    explicit TControlsDisabledGx(TDataSet* dataSet) : FDataSet(dataSet) {
        if (FDataSet) FDataSet->DisableControls();
    }
    ~TControlsDisabledGx() {
        if (FDataSet) FDataSet->EnableControls();
    }
    TControlsDisabledGx(const TControlsDisabledGx&) = delete;
    TControlsDisabledGx& operator=(const TControlsDisabledGx&) = delete;

private:
    TDataSet* FDataSet;
};

// Ends the record being edited as a move does, while the controls still hear of it: posted with what they hold, or
// refused by their error with everything as it was. A walk that leaves the record comes after it.
inline void SettleRecordGx(TDataSet* dataSet) {
    if (dataSet && dataSet->Active()) dataSet->CheckBrowseMode();
}
