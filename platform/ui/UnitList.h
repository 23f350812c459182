// UnitList.h - the explicit list of the units' start and finish steps. The program builds one list in its
// link order (the class library's units first) and starts it before anything else runs; the steps finish
// in reverse order. Units do no cross-unit work in static constructors.
#pragma once

#include <exception>
#include <vector>

#include "platform/rtl/System.h"

using TUnitStep = void (*)();

class TUnitList {
public:
    // Appends a unit; either step may be null.
    void Add(const char* name, TUnitStep start, TUnitStep finish);
    // Starts every unit not yet started, in order. When a start step fails, the units started by this call
    // finish again (in reverse) and the failure goes on to the caller.
    void Start();
    // Finishes the started units in reverse order. Every finish step runs even if an earlier one fails;
    // the first failure is raised afterwards.
    void Finish();
    bool Started() const { return FStarted > 0; }

private:
    struct TUnit {
        const char* Name;
        TUnitStep Start;
        TUnitStep Finish;
    };
    std::exception_ptr FinishDownTo(size_t count);

    std::vector<TUnit> FUnits;
    size_t FStarted = 0;  // the first FStarted units have started
};
