// Services a test scripts: message boxes are recorded and answered, the clock and the system facts are
// fixed. Whatever is not scripted here asks the system.
#pragma once

#include <vector>

#include "platform/rtl/Component.h"
#include "platform/ui/Services.h"

class TTestServices : public TServices {
public:
    std::vector<TMessageBoxRequest> MessageBoxes;
    Integer Answer = IDOK;
    TDateTime Clock = 45000.5;
    Cardinal Ticks = 1234;
    TSystemFacts Facts{5, 1, 2600, 5, 82, false, 936, true, false};

    Integer MessageBox(const TMessageBoxRequest& request) override {
        MessageBoxes.push_back(request);
        return Answer;
    }
    TDateTime Now() override { return Clock; }
    Cardinal TickCount() override { return Ticks; }
    TSystemFacts SystemFacts() override { return Facts; }
};

// The system's own services, on a system whose locale reads right to left.
class TRightToLeftServices : public TServices {
public:
    TSystemFacts SystemFacts() override {
        TSystemFacts facts = TServices::SystemFacts();
        facts.MiddleEast = true;
        return facts;
    }
};

// Services whose cursor stands where the test puts it.
struct TCursorServices : TTestServices {
    POINT Cursor{};
    POINT CursorPos() override { return Cursor; }
};

// The name of a component for a test's log, "nil" for none.
inline String NameOf(const TObject* object) {
    const auto* component = dynamic_cast<const TComponent*>(object);
    return component ? component->Name() : String("nil");
}
