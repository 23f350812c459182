// FocusGlow.h - the alpha mask and drawing helpers of the focus glow (the frame window itself is the
// grid's, LxGrid.h): a 32-bit premultiplied mask with a constant opacity, the blurred outline and the
// layered-window update.
#pragma once

#include "platform/ui/Bitmap.h"

class TLxStringGrid;

class TGridAlphaMask : public TBitmap {
    HX_CLASS(TGridAlphaMask, TBitmap)
public:
    TGridAlphaMask();
    // From another mask: its opacity and pixels (the sizes are alike); other graphics as a bitmap.
    void Assign(TPersistent* source) override;
    // Only with a 24-bit colour source: takes its size; alpha is the alpha source's red byte.
    void BlendInto(TBitmap* alphaSource, TBitmap* colorSource);

    Byte Opacity = 255;  // applied on top of the per-pixel alpha
};

// Exception "Blur only works for 24-bit bitmaps" for any other bitmap.
void BlurBitmap(TBitmap* bitmap, Integer radius);
// A 24-bit black bitmap with a white outline (or filled shape, penWidth < 1) with curved corners, blurred.
void DrawRoundRectMask(TBitmap* bitmap, Integer width, Integer height, Integer blur, Integer corner, Integer penWidth);
// Makes the window layered at the mask's size and shows the mask through UpdateLayeredWindow when the
// system has it.
void ApplyLayeredMask(HWND window, TGridAlphaMask* mask);

// The focus frame of one grid at a time stays over its cell whenever a window of the thread moves, through
// a hook on the thread's sent messages. Every sent message of every window passes through that hook, so it
// is in place only while a frame shows.
void FollowFocusFrame(TLxStringGrid* grid);
// Stops following grid's frame (whichever grid's when null) and removes the hook.
void StopFollowingFocusFrame(TLxStringGrid* grid);
bool FocusFrameHookInstalled();
