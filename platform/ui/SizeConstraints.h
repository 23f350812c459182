// SizeConstraints.h - TSizeConstraints, the least and greatest width and height a control accepts (0: no
// limit), with OnChange for its control. Clamping and scaling live here; applying them to the bounds is
// TControl's SetBounds (Controls.h).
#pragma once

#include "platform/rtl/Classes.h"
#include "platform/rtl/TypInfo.h"

// Limits in force for one resize (0: no limit): the constraints as a control's OnConstrainedResize left them.
struct TSizeLimits {
    Integer MinWidth = 0, MinHeight = 0, MaxWidth = 0, MaxHeight = 0;
    // Brings width and height inside the limits; a minimum wins over a smaller maximum.
    void Apply(Integer& width, Integer& height) const;
};

class TSizeConstraints : public TPersistent {
    HX_CLASS(TSizeConstraints, TPersistent)
public:
    explicit TSizeConstraints(TPersistent* owner = nullptr) : FOwner(owner) {}
    static void Describe(TClassInfoBuilder& builder);
    void Assign(TPersistent* source) override;
    TPersistent* GetOwner() const override { return FOwner; }

    Integer MaxHeight() const { return FMaxHeight; }
    Integer MaxWidth() const { return FMaxWidth; }
    Integer MinHeight() const { return FMinHeight; }
    Integer MinWidth() const { return FMinWidth; }
    // A maximum below the minimum pulls the minimum down with it, and a minimum above the maximum the
    // maximum up, so the pair never contradicts itself.
    void SetMaxHeight(Integer value);
    void SetMaxWidth(Integer value);
    void SetMinHeight(Integer value);
    void SetMinWidth(Integer value);

    TSizeLimits Limits() const { return TSizeLimits{FMinWidth, FMinHeight, FMaxWidth, FMaxHeight}; }
    // Brings width and height inside the limits.
    void Apply(Integer& width, Integer& height) const { Limits().Apply(width, height); }
    // Multiplies every limit by m / d, as the control's bounds are scaled.
    void Scale(Integer m, Integer d);

    TNotifyEvent OnChange;

private:
    void Change();

    TPersistent* FOwner;  // the control; not owned
    Integer FMaxHeight = 0;
    Integer FMaxWidth = 0;
    Integer FMinHeight = 0;
    Integer FMinWidth = 0;
};
