// Bevels.h - the frame a windowed control may draw around its client area in the non-client area: a
// border of the control's colour and a raised, lowered or spaced bevel on chosen edges. Here: the frame's
// thickness per edge and its painting. When to reserve and paint it is TWinControl's (WinControl.h).
#pragma once

#include "platform/rtl/TypInfo.h"
#include "platform/ui/GraphicsObjects.h"

enum TBevelEdge { beLeft, beTop, beRight, beBottom };
HX_ENUM_INFO(TBevelEdge, beLeft, beTop, beRight, beBottom)
using TBevelEdges = Cardinal;  // bit per TBevelEdge, in the order of DrawEdge's BF_LEFT ... BF_BOTTOM
constexpr TBevelEdges kAllBevelEdges = 0xF;
enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
HX_ENUM_INFO(TBevelCut, bvNone, bvLowered, bvRaised, bvSpace)
enum TBevelKind { bkNone, bkTile, bkSoft, bkFlat };
HX_ENUM_INFO(TBevelKind, bkNone, bkTile, bkSoft, bkFlat)

struct TBevelFrame {
    Integer BorderWidth = 0;
    TBevelEdges Edges = kAllBevelEdges;
    TBevelCut Inner = bvRaised;
    TBevelCut Outer = bvLowered;
    TBevelKind Kind = bkNone;
    Integer Width = 1;
    bool Ctl3D = true;

    // The thickness per edge: the border all round, then each bevelled edge its cuts' width.
    RECT Insets() const;
    bool Empty() const;
};

// Paints the frame that lies around client (both in the coordinates of dc): the border in colour, the
// bevel outside it.
void PaintBevelFrame(HDC dc, const RECT& client, const TBevelFrame& frame, TColor color);
