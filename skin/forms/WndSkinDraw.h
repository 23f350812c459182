// WndSkinDraw.h - the routines every skin image is drawn with: a framed draw that keeps an image's
// corners and edges at their size while the middle is stretched or tiled, single frames of multi-frame
// strips, the transparent blit with magenta as key colour, the region made of an image's non-magenta
// pixels, text through the W functions, and the shared work bitmap of the form skins.
//
// A skin image holds FrameCount equal frames side by side (or stacked, where a call says so), numbered
// from 1. Margins are a rectangle of fixed edge sizes (left, top, right, bottom) inside one frame.
#pragma once

#include <memory>

#include "platform/rtl/CodePage.h"
#include "platform/ui/Bitmap.h"

// Magenta: the transparent colour of every skin image and of regions cut from them.
constexpr TColor kSkinKeyColor = 0xFF00FF;

// The bitmap's memory DC, with the stretch mode every skin draw uses (COLORONCOLOR: colours are copied,
// never blended, so magenta stays magenta).
HDC SkinDC(TBitmap* bitmap);
// The frame's rectangle inside image (a frame count below 1 counts as 1).
TRect SkinFrameRect(TBitmap* image, Integer frame, Integer frameCount, bool verticalFrames);

// A new bitmap of dest's size: the frame's corners and edges copied at their size, the middle stretched
// or tiled. Margins that do not fit the destination are dropped (both ends of that axis).
std::unique_ptr<TBitmap> MakeSkinBitmap(const TRect& dest,
                                        TBitmap* image,
                                        const TRect& margins,
                                        Integer frame,
                                        Integer frameCount,
                                        bool tileMiddle,
                                        bool verticalFrames);
// MakeSkinBitmap drawn at dest, magenta transparent or copied. Nothing for an inverted destination.
void DrawSkinFrame(HDC dc,
                   const TRect& dest,
                   TBitmap* image,
                   const TRect& margins,
                   Integer frame,
                   Integer frameCount,
                   bool transparent,
                   bool tileMiddle,
                   bool verticalFrames);
// Only the eight edge parts of the frame, straight to dc; the middle of dest is left as it is.
void DrawSkinImageEx(HDC dc,
                     const TRect& dest,
                     TBitmap* image,
                     const TRect& margins,
                     Integer frame,
                     Integer frameCount,
                     bool verticalFrames);
// A horizontal bar: left and right ends (margins.left, margins.right) at their width, the middle repeated,
// all stretched to dest's height.
void DrawSkinBarTiled(HDC dc,
                      const TRect& dest,
                      TBitmap* image,
                      const TRect& margins,
                      Integer frame,
                      Integer frameCount,
                      bool transparent,
                      bool verticalFrames);
// One frame (side by side) stretched to dest.
void StretchSkinImageFrame(HDC dc,
                           const TRect& dest,
                           TBitmap* image,
                           Integer frame,
                           Integer frameCount,
                           bool transparent);
// One frame at its own size, centred in dest (halves rounded towards zero).
void DrawSkinImageFrame(HDC dc, const TRect& dest, TBitmap* image, Integer frame, Integer frameCount, bool transparent);
// dest's size of bitmap from its top-left corner, pixels of keyColor leaving dc unchanged; nothing stretched.
void DrawTransparentBitmap(HDC dc, const TRect& dest, TBitmap* bitmap, TColor keyColor);
// source of image repeated from dest's top-left while it starts inside dest; the last tiles may run past.
void TileBitmap(HDC dc, const TRect& dest, TBitmap* image, const TRect& source);
// The region of bitmap's pixels that are not keyColor (each channel may exceed the key's by up to its
// tolerance), moved by the offset. The caller deletes it; a fully transparent bitmap gives an empty region.
HRGN RegionFromBitmap(TBitmap* bitmap,
                      Integer xOffset,
                      Integer yOffset,
                      TColor keyColor,
                      Integer redTolerance,
                      Integer greenTolerance,
                      Integer blueTolerance);

// DrawTextW of wide text; answers DrawText's result.
Integer DrawSkinText(HDC dc, const WideString& text, TRect& rect, UINT format);
WideString GetWindowWideText(HWND wnd);
// The window text in code page 936.
String GetWindowAnsiText(HWND wnd);
String GetWindowClass(HWND wnd);

// The work bitmap the frame painting, the menu bar and some control skins draw into; it exists while the
// skin units are started (SkinWorkBitmap answers null otherwise).
TBitmap* SkinWorkBitmap();
void StartSkinDrawUnit();
void FinishSkinDrawUnit();

// Rectangle helpers of the skin code.
inline Integer RectWidth(const TRect& r) { return r.right - r.left; }
inline Integer RectHeight(const TRect& r) { return r.bottom - r.top; }
inline bool IsInverted(const TRect& r) { return r.right < r.left || r.bottom < r.top; }
