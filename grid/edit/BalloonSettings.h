// BalloonSettings.h - TBalloonSettings, the grid's published Balloon: whether cells show balloon tool tips,
// their delays, colours and translucency. The tool-tip window itself is the grid's (LxGridHints.cpp).
#pragma once

#include "grid/model/SettingFields.h"
#include "platform/rtl/Classes.h"
#include "platform/ui/GraphicsObjects.h"

#define HX_BALLOON_FIELDS(X)      \
    X(Integer, InitialDelay, -1)  \
    X(Integer, ReshowDelay, -1)   \
    X(Integer, AutoHideDelay, -1) \
    X(TColor, TextColor, clNone)  \
    X(TColor, BackgroundColor, clNone)

class TBalloonSettings : public TPersistent {
    HX_CLASS(TBalloonSettings, TPersistent)
public:
    static void Describe(TClassInfoBuilder& b);
    // Copies the delays, the colours and Enable (without OnEnableChange); Transparency stays.
    void Assign(TPersistent* source) override;

    bool Enable() const { return FEnable; }
    // Fires OnEnableChange.
    void SetEnable(bool value);
    // -1 delays keep the tool tip's own; clNone colours keep the system's.
    HX_BALLOON_FIELDS(HX_SETTING_FIELD)
    // 0 opaque; t > 0 shows the balloon with alpha 255 - t.
    Byte Transparency = 0;
    TNotifyEvent OnEnableChange;

private:
    bool FEnable = false;
};
