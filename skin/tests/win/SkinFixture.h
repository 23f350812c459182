// Small skins for the tests: bitmaps drawn in code, packed with an ini text by the skin packer, and the
// program's own Steel skin from the test program's resources.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/ui/Bitmap.h"
#include "skin/archive/WndSkinReader.h"

class TForm;
class TSkinData;
class TWndSkinForm;

std::unique_ptr<TBitmap> SolidBitmap(Integer width, Integer height, TColor color);
// The bitmap as a BMP file.
TSkinBytes BitmapBytes(TBitmap* bitmap);
// A packed archive holding "skin.ini" and the named bitmaps.
TSkinBytes PackedSkin(const String& ini, const std::vector<std::pair<String, TBitmap*>>& images = {});
// The Steel skin as the build packed it.
TSkinBytes SteelSkin();
// Puts packed into the component's skin stream and reads it; true when the archive opened.
bool LoadPacked(TSkinData& skinData, const TSkinBytes& packed);
// Handles the waiting messages.
void Pump();
// Handles messages as they come until done holds; false when it still does not after a deadline that only
// guards against a hang.
bool PumpUntil(const std::function<bool()>& done);
// Waits until the window's form skin has finished its set-up; null when none did.
TWndSkinForm* WaitForSkin(HWND wnd);
// The colour of one pixel, as RGB.
TColor PixelOf(TBitmap* bitmap, Integer x, Integer y);
// The colour of a pixel of a window as it shows now (window coordinates, frame included).
TColor WindowPixel(HWND wnd, Integer x, Integer y);
// The whole window as it shows now, frame included, after everything pending was painted.
std::unique_ptr<TBitmap> WindowShot(HWND wnd);
// The number of pixels of colour in a bitmap.
Integer CountPixels(TBitmap* bitmap, TColor colour);
// Runs action once a menu's own loop has begun (the menu window exists and has been painted); action must
// close the menu (EndMenu, or keys that do) or the loop goes on.
void WhenMenuOpens(std::function<void(HWND menuWindow)> action);
// Disarms an action whose menu never opened.
void ForgetMenuAction();

// Forms shown under an active skin. TearDown frees the forms in Forms, the skin data and the manager.
class SkinnedFormsTest : public testing::Test {
protected:
    void TearDown() override;
    // Data: a new skin data component that has read packed and is active.
    void StartSkin(const TSkinBytes& packed);
    // Shows the form and waits (bounded) until its form skin has finished its set-up.
    TWndSkinForm* ShowSkinned(TForm* form);

    TSkinData* Data = nullptr;
    std::vector<TForm*> Forms;
};
