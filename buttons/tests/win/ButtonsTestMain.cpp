// The unit list of the button tests, and the fixture.
#include "buttons/tests/win/ButtonsFixture.h"

#include "platform/ui/Application.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/PlatformUnits.h"
#include "platform/ui/StdCtrls.h"
#include "tools/testing/UnitsEnvironment.h"

namespace {

const auto* const gUnits = AddUnitsEnvironment([](TUnitList& units) {
    AddPlatformUnits(units);
    AddControlUnits(units);
    AddStdCtrlsUnits(units);
    AddExtraControlsUnits(units);
    AddButtonUnits(units);
});

}  // namespace

String TEventLog::Take() {
    String text;
    text.swap(FText);
    return text;
}

void TEventLog::Add(TObject* sender, const char* event) {
    const auto* component = dynamic_cast<const TComponent*>(sender);
    FText += (component ? component->Name() : String("?")) + "." + event + ";";
}

void ButtonsTest::SetUp() {
    FForm = CreateNew<TForm>(nullptr);
    FForm->SetBounds(100, 100, 420, 260);
    FForm->SetColor(clBtnFace);
}

void ButtonsTest::TearDown() {
    FreeAndNil(FForm);
    Pump();
}

void ButtonsTest::Pump() { Application->ProcessMessages(); }

void ButtonsTest::ShowActive() {
    FForm->Show();
    const ULONGLONG deadline = GetTickCount64() + 30000;  // activation may be slow; a hang guard only
    do
        Pump();
    while (!FForm->Active() && GetTickCount64() < deadline);
}

void ButtonsTest::Post(TWinControl* control, UINT msg, WPARAM wParam, LPARAM lParam) {
    PostMessageW(control->Handle(), msg, wParam, lParam);
    Pump();
}

void ButtonsTest::Press(TWinControl* control, POINT at) {
    Post(control, WM_LBUTTONDOWN, MK_LBUTTON, PointToLParam(at));
}

void ButtonsTest::Release(TWinControl* control, POINT at) { Post(control, WM_LBUTTONUP, 0, PointToLParam(at)); }

std::unique_ptr<TBitmap> ButtonsTest::Shot() {
    auto shot = std::make_unique<TBitmap>();
    shot->SetPixelFormat(pf24bit);
    shot->SetSize(FForm->ClientWidth(), FForm->ClientHeight());
    FForm->PaintTo(shot->Canvas()->Handle(), 0, 0);
    return shot;
}

TColor ButtonsTest::PixelOf(TControl* control, Integer x, Integer y) {
    const POINT origin = FForm->ScreenToClient(control->ClientToScreen(POINT{0, 0}));
    return Shot()->Canvas()->Pixels(origin.x + x, origin.y + y);
}

Integer CountPixels(TBitmap* bitmap, const TRect& rect, TColor color) {
    const TColor rgb = ColorToRGB(color);
    Integer count = 0;
    for (Integer y = rect.top; y < rect.bottom; ++y)
        for (Integer x = rect.left; x < rect.right; ++x)
            if (bitmap->Canvas()->Pixels(x, y) == rgb) ++count;
    return count;
}
