// Bevels.cpp - the thickness and the painting of a control's non-client frame.
#include "platform/ui/Bevels.h"

namespace {

Integer EdgeSize(const TBevelFrame& frame) {
    if (frame.Kind == bkNone) return 0;
    return ((frame.Inner != bvNone) + (frame.Outer != bvNone)) * frame.Width;
}

UINT EdgeStyle(const TBevelFrame& frame) {
    constexpr UINT kInner[] = {0, BDR_SUNKENINNER, BDR_RAISEDINNER, 0};
    constexpr UINT kOuter[] = {0, BDR_SUNKENOUTER, BDR_RAISEDOUTER, 0};
    return kInner[frame.Inner] | kOuter[frame.Outer];
}

UINT EdgeFlags(const TBevelFrame& frame) {
    constexpr UINT kKind[] = {0, 0, BF_SOFT, BF_FLAT};
    return (frame.Edges & kAllBevelEdges) | kKind[frame.Kind] | (frame.Ctl3D ? 0 : BF_MONO);
}

}  // namespace

RECT TBevelFrame::Insets() const {
    const Integer edge = EdgeSize(*this);
    auto side = [&](TBevelEdge e) { return BorderWidth + ((Edges >> e) & 1 ? edge : 0); };
    return RECT{side(beLeft), side(beTop), side(beRight), side(beBottom)};
}

bool TBevelFrame::Empty() const {
    const RECT r = Insets();
    return r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0;
}

void PaintBevelFrame(HDC dc, const RECT& client, const TBevelFrame& frame, TColor color) {
    const RECT insets = frame.Insets();
    RECT outer{client.left - insets.left, client.top - insets.top, client.right + insets.right,
               client.bottom + insets.bottom};
    const int saved = SaveDC(dc);
    ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
    HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(color)));
    FillRect(dc, &outer, brush);
    DeleteObject(brush);
    if (EdgeSize(frame) > 0 && EdgeStyle(frame) != 0) DrawEdge(dc, &outer, EdgeStyle(frame), EdgeFlags(frame));
    RestoreDC(dc, saved);
}
