// Where a form appears the first time it shows: as designed, or centred on the work area, the main form or
// its owner form.
#include <gtest/gtest.h>

#include "platform/ui/tests/ProbeControls.h"
#include "platform/ui/tests/TestServices.h"

namespace {

struct TWorkAreaServices : TTestServices {
    RECT WorkArea(POINT) override { return RECT{0, 0, 1000, 800}; }
};

TEST_F(ControlsTest, PositionPlacesTheFormAtItsFirstShowOnly) {
    TWorkAreaServices services;
    TServicesScope scope(services);
    TForm* main = CreateNew<TForm>(nullptr);
    FMade.push_back(main);
    main->SetBounds(100, 50, 400, 300);
    TCustomForm* previousMain = Application->MainForm();
    Application->SetMainForm(main);
    TForm* owner = CreateNew<TForm>(nullptr);
    FMade.push_back(owner);
    owner->SetBounds(500, 400, 300, 200);

    struct TCase {
        TPosition Position;
        TComponent* Owner;
        POINT Expected;
    } cases[] = {
        {poDesigned, nullptr, {30, 40}},          {poScreenCenter, nullptr, {400, 350}},
        {poMainFormCenter, nullptr, {200, 150}},  {poOwnerFormCenter, owner, {550, 450}},
        {poOwnerFormCenter, nullptr, {200, 150}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Position);
        TForm* form = CreateNew<TForm>(c.Owner);
        if (!c.Owner) FMade.push_back(form);
        form->SetBounds(30, 40, 200, 100);
        form->SetPosition(c.Position);
        form->Show();
        EXPECT_EQ(form->Left(), c.Expected.x);
        EXPECT_EQ(form->Top(), c.Expected.y);
        form->Hide();
        form->SetBounds(10, 20, 200, 100);
        form->Show();
        EXPECT_EQ(form->Left(), 10) << "only the first show places the form";
        form->Hide();
    }
    Application->SetMainForm(previousMain);
}

}  // namespace
