// The window tests' fixture: a plain form made in code, skins packed from a description and solid-colour
// pictures, and screenshots of the form's client area.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/Bitmap.h"
#include "platform/ui/Forms.h"
#include "skinpanels/controls/vnSkinPanel.h"
#include "skinpanels/controls/vnSkinStdLabel.h"
#include "skinpanels/data/vnPackedSkin.h"

// A stored skin (owned by owner) holding description and the given list pictures.
TvnCompressedStoredSkin* StoredSkin(TComponent* owner,
                                    const String& description,
                                    const std::vector<TvnBmpBytes>& pictures);
// A 24-bit BMP of width x height filled by fill(x, y) (0x00RRGGBB, rows from the top).
TvnBmpBytes PaintedBmp(Integer width, Integer height, Cardinal (*fill)(Integer x, Integer y));

class SkinPanelsTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    void ShowActive();
    void Pump();
    void Post(TWinControl* control, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
    std::unique_ptr<TBitmap> Shot();
    // The colour at a point of a control, from a fresh screenshot.
    TColor PixelOf(TControl* control, Integer x, Integer y);

    TForm* FForm = nullptr;
};
