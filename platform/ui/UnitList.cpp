// UnitList.cpp - starting and finishing the units in order.
#include "platform/ui/UnitList.h"

void TUnitList::Add(const char* name, TUnitStep start, TUnitStep finish) { FUnits.push_back({name, start, finish}); }

void TUnitList::Start() {
    const size_t before = FStarted;
    try {
        for (; FStarted < FUnits.size(); ++FStarted)
            if (FUnits[FStarted].Start) FUnits[FStarted].Start();
    } catch (...) {
        FinishDownTo(before);  // the start failure is the one to report
        throw;
    }
}

void TUnitList::Finish() {
    if (std::exception_ptr first = FinishDownTo(0)) std::rethrow_exception(first);
}

// Finishes the started units above count, newest first, and answers the first failure.
std::exception_ptr TUnitList::FinishDownTo(size_t count) {
    std::exception_ptr first;
    while (FStarted > count) {
        const TUnit& unit = FUnits[--FStarted];
        try {
            if (unit.Finish) unit.Finish();
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    return first;
}
