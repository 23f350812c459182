// BalloonSettings.cpp - the balloon settings and their copying.
#include "grid/edit/BalloonSettings.h"

HX_CLASS_IMPL_DESCRIBED(TBalloonSettings)

void TBalloonSettings::Describe(TClassInfoBuilder& b) {
    using Self = TBalloonSettings;
    b.Property("Enable", &Self::Enable, &Self::SetEnable).Default(false);
    HX_BALLOON_FIELDS(HX_SETTING_DESCRIBE)
    b.Property("Transparency", &Self::Transparency, &Self::Transparency).Default(0);
}

void TBalloonSettings::Assign(TPersistent* source) {
    auto* from = dynamic_cast<TBalloonSettings*>(source);
    if (!from) return;
    HX_BALLOON_FIELDS(HX_SETTING_COPY)
    FEnable = from->FEnable;
}

void TBalloonSettings::SetEnable(bool value) {
    FEnable = value;
    if (OnEnableChange) OnEnableChange(this);
}
