// FinallyGx.h - TFinallyGx runs an action when its scope ends, also when an exception passes: the
// library's way of undoing a flag, a counter or an update bracket on every path. TControlsDisabledGx is
// the bracket that keeps a data set's controls disabled for its lifetime.
#pragma once

#include <utility>

#include "platform/data/DataSet.h"

template <typename Action>
class TFinallyGx {
public:
    explicit TFinallyGx(Action action) : FAction(std::move(action)) {}
    ~TFinallyGx() { FAction(); }
    TFinallyGx(const TFinallyGx&) = delete;
    TFinallyGx& operator=(const TFinallyGx&) = delete;

private:
    Action FAction;
};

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
