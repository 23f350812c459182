// vnTabSkin.h - the tab-page side of the skinned-panel library: what a skinned tab page (a windowed
// control with skin data, an element name and a size) copies from its "tab" element, and how it paints
// its background from it. No control of this system is such a page; the routines read and draw the tab
// element of any skin.
#pragma once

#include "platform/ui/Bitmap.h"
#include "skinpanels/data/vnSkinData.h"

class TvnTabSkin {
public:
    // Looks the element up (-1 without skin data, with an empty one, or without it) and, for a "tab"
    // element, copies its values: the active tab falls back to the tab rectangle and the focused tab to
    // the element's active tab. The element's empty close-button rectangles are then filled in from the
    // plain and active ones, for the next fetch.
    void GetSkinData(TvnSkinData* skinData, const String& skinDataName);
    // The page's background: the button face without an element, else the background picture or the
    // picture's client piece, stretched by the element's stretch kind or tiled from the top-left.
    void PaintBackground(TvnSkinData* skinData, const String& skinDataName, Integer width, Integer height, HDC dc);

    Integer Index = -1;
    TBitmap* Picture = nullptr;  // a picture of the skin data
    TvnRect SkinRect, ClientRect, TabRect, ActiveTabRect, FocusTabRect, MouseInTabRect;
    Integer BgPictureIndex = -1;
    TvnPoint LeftTopPoint, RightTopPoint, LeftBottomPoint, RightBottomPoint;
    Integer TabLeftOffset = 0, TabRightOffset = 0;
    TvnRect TabsBGRect;
    bool LeftStretch = false, TopStretch = false, RightStretch = false, BottomStretch = false, StretchEffect = false;
    TvnStretchType StretchType = stFull;
    String FontName;
    Integer FontHeight = 0;
    TvnFontStyles FontStyle = 0;
    Integer FontColor = 0, ActiveFontColor = 0, FocusFontColor = 0, MouseInFontColor = 0;
    String UpDown;
    bool ShowFocus = false;
    Integer FocusOffsetX = 0, FocusOffsetY = 0;
    TvnRect CloseButtonRect, CloseButtonActiveRect, CloseButtonDownRect;
    bool ButtonTransparent = false;
    Integer ButtonTransparentColor = 0;

private:
    void CopyElement(TvnSkinData* skinData, TvnDataSkinTabControl* element);
};
