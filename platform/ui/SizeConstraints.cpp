// SizeConstraints.cpp - TSizeConstraints: consistent limits, clamping and scaling.
#include "platform/ui/SizeConstraints.h"

#include <algorithm>

#include "platform/rtl/MathUtils.h"

HX_CLASS_IMPL_DESCRIBED(TSizeConstraints)

void TSizeConstraints::Describe(TClassInfoBuilder& b) {
    b.Property("MaxHeight", &TSizeConstraints::MaxHeight, &TSizeConstraints::SetMaxHeight).Default(0);
    b.Property("MaxWidth", &TSizeConstraints::MaxWidth, &TSizeConstraints::SetMaxWidth).Default(0);
    b.Property("MinHeight", &TSizeConstraints::MinHeight, &TSizeConstraints::SetMinHeight).Default(0);
    b.Property("MinWidth", &TSizeConstraints::MinWidth, &TSizeConstraints::SetMinWidth).Default(0);
}

void TSizeConstraints::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TSizeConstraints*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    FMaxHeight = other->FMaxHeight;
    FMaxWidth = other->FMaxWidth;
    FMinHeight = other->FMinHeight;
    FMinWidth = other->FMinWidth;
    Change();
}

namespace {

// Sets a limit and keeps its partner on the right side of it; answers whether anything changed.
bool SetLimit(Integer& field, Integer value, Integer& partner, bool isMax) {
    value = std::max(value, 0);
    if (field == value) return false;
    field = value;
    if (value > 0 && isMax && partner > value) partner = value;
    if (value > 0 && !isMax && partner > 0 && partner < value) partner = value;
    return true;
}

void Clamp(Integer& size, Integer least, Integer most) {
    if (most > 0) size = std::min(size, most);
    if (least > 0) size = std::max(size, least);
}

}  // namespace

void TSizeConstraints::SetMaxHeight(Integer value) {
    if (SetLimit(FMaxHeight, value, FMinHeight, true)) Change();
}

void TSizeConstraints::SetMaxWidth(Integer value) {
    if (SetLimit(FMaxWidth, value, FMinWidth, true)) Change();
}

void TSizeConstraints::SetMinHeight(Integer value) {
    if (SetLimit(FMinHeight, value, FMaxHeight, false)) Change();
}

void TSizeConstraints::SetMinWidth(Integer value) {
    if (SetLimit(FMinWidth, value, FMaxWidth, false)) Change();
}

void TSizeLimits::Apply(Integer& width, Integer& height) const {
    Clamp(width, MinWidth, MaxWidth);
    Clamp(height, MinHeight, MaxHeight);
}

void TSizeConstraints::Scale(Integer m, Integer d) {
    if (m == d || d == 0) return;
    FMaxHeight = MulDiv(FMaxHeight, m, d);
    FMaxWidth = MulDiv(FMaxWidth, m, d);
    FMinHeight = MulDiv(FMinHeight, m, d);
    FMinWidth = MulDiv(FMinWidth, m, d);
    Change();
}

void TSizeConstraints::Change() {
    if (OnChange) OnChange(this);
}
