// The unit list of the skinned-panel window tests, and their fixture.
#include "skinpanels/tests/win/SkinPanelsFixture.h"

#include "platform/ui/Application.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/PlatformUnits.h"
#include "platform/ui/StdCtrls.h"
#include "skinpanels/controls/vnSkinUnits.h"
#include "skinpanels/tests/SkinFixtures.h"
#include "tools/testing/UnitsEnvironment.h"

namespace {

const auto* const gUnits = AddUnitsEnvironment([](TUnitList& units) {
    AddPlatformUnits(units);
    AddControlUnits(units);
    AddStdCtrlsUnits(units);
    AddExtraControlsUnits(units);
    AddSkinPanelUnits(units);
});

}  // namespace

TvnCompressedStoredSkin* StoredSkin(TComponent* owner,
                                    const String& description,
                                    const std::vector<TvnBmpBytes>& pictures) {
    TvnPackedSkin packed;
    packed.Pictures = pictures;
    packed.Description = description;
    const String zlib = CompressedSkin(packed);
    auto* skin = new TvnCompressedStoredSkin(owner);
    TStringStream data(zlib);
    skin->ReadData(&data);
    return skin;
}

TvnBmpBytes PaintedBmp(Integer width, Integer height, Cardinal (*fill)(Integer x, Integer y)) {
    TvnBmpBytes bmp = SolidBmp(width, height, 0);
    const Integer stride = (width * 3 + 3) / 4 * 4;
    for (Integer y = 0; y < height; ++y)
        for (Integer x = 0; x < width; ++x) {
            const Cardinal rgb = fill(x, y);
            const size_t at = 54 + size_t(height - 1 - y) * stride + size_t(x) * 3;  // bottom-up rows
            bmp[at] = Byte(rgb);
            bmp[at + 1] = Byte(rgb >> 8);
            bmp[at + 2] = Byte(rgb >> 16);
        }
    return bmp;
}

void SkinPanelsTest::SetUp() {
    FForm = CreateNew<TForm>(nullptr);
    FForm->SetBounds(100, 100, 420, 320);
}

void SkinPanelsTest::TearDown() {
    FreeAndNil(FForm);
    Pump();
}

void SkinPanelsTest::Pump() { Application->ProcessMessages(); }

void SkinPanelsTest::ShowActive() {
    FForm->Show();
    const ULONGLONG deadline = GetTickCount64() + 30000;  // activation may be slow; a hang guard only
    do
        Pump();
    while (!FForm->Active() && GetTickCount64() < deadline);
}

void SkinPanelsTest::Post(TWinControl* control, UINT msg, WPARAM wParam, LPARAM lParam) {
    PostMessageW(control->Handle(), msg, wParam, lParam);
    Pump();
}

std::unique_ptr<TBitmap> SkinPanelsTest::Shot() {
    auto shot = std::make_unique<TBitmap>();
    shot->SetPixelFormat(pf24bit);
    shot->SetSize(FForm->ClientWidth(), FForm->ClientHeight());
    FForm->PaintTo(shot->Canvas()->Handle(), 0, 0);
    return shot;
}

TColor SkinPanelsTest::PixelOf(TControl* control, Integer x, Integer y) {
    const POINT origin = FForm->ScreenToClient(control->ClientToScreen(POINT{0, 0}));
    return Shot()->Canvas()->Pixels(origin.x + x, origin.y + y);
}
