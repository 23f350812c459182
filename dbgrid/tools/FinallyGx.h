// FinallyGx.h - TControlsDisabledGx, the bracket that keeps a data set's controls disabled for its lifetime,
// and the class library's TScopeExit, the library's way of undoing a flag, a counter or an update bracket
// on every path.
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
