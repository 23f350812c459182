// vnTabSkin.cpp - the tab page's element values and background.
#include "skinpanels/controls/vnTabSkin.h"

#include "skinpanels/controls/vnSkinDraw.h"

void TvnTabSkin::GetSkinData(TvnSkinData* skinData, const String& skinDataName) {
    Index = !skinData || skinData->Empty() ? -1 : skinData->GetControlIndex(skinDataName);
    if (Index == -1) return;
    if (auto* element = dynamic_cast<TvnDataSkinTabControl*>(skinData->Controls(Index))) CopyElement(skinData, element);
}

void TvnTabSkin::CopyElement(TvnSkinData* skinData, TvnDataSkinTabControl* e) {
    Picture = skinData->PictureOrNull(e->PictureIndex);
    SkinRect = e->SkinRect;
    ClientRect = e->ClientRect;
    TabRect = e->TabRect;
    ActiveTabRect = IsEmptyRect(e->ActiveTabRect) ? e->TabRect : e->ActiveTabRect;
    FocusTabRect = IsEmptyRect(e->FocusTabRect) ? e->ActiveTabRect : e->FocusTabRect;
    MouseInTabRect = e->MouseInTabRect;
    BgPictureIndex = e->BgPictureIndex;
    LeftTopPoint = e->LeftTopPoint;
    RightTopPoint = e->RightTopPoint;
    LeftBottomPoint = e->LeftBottomPoint;
    RightBottomPoint = e->RightBottomPoint;
    TabLeftOffset = e->TabLeftOffset;
    TabRightOffset = e->TabRightOffset;
    TabsBGRect = e->TabsBGRect;
    LeftStretch = e->LeftStretch;
    TopStretch = e->TopStretch;
    RightStretch = e->RightStretch;
    BottomStretch = e->BottomStretch;
    StretchEffect = e->StretchEffect;
    StretchType = e->StretchType;
    FontName = e->FontName;
    FontHeight = e->FontHeight;
    FontStyle = e->FontStyle;
    FontColor = e->FontColor;
    ActiveFontColor = e->ActiveFontColor;
    FocusFontColor = e->FocusFontColor;
    MouseInFontColor = e->MouseInFontColor;
    UpDown = e->UpDown;
    ShowFocus = e->ShowFocus;
    FocusOffsetX = e->FocusOffsetX;
    FocusOffsetY = e->FocusOffsetY;
    CloseButtonRect = e->CloseButtonRect;
    CloseButtonActiveRect = e->CloseButtonActiveRect;
    CloseButtonDownRect = e->CloseButtonDownRect;
    ButtonTransparent = e->ButtonTransparent;
    ButtonTransparentColor = e->ButtonTransparentColor;
    if (IsEmptyRect(e->CloseButtonActiveRect)) e->CloseButtonActiveRect = e->CloseButtonRect;
    if (IsEmptyRect(e->CloseButtonDownRect)) e->CloseButtonDownRect = e->CloseButtonActiveRect;
}

// A background picture index beyond the skin's pictures counts as none (the client piece is used) rather
// than failing every paint.
void TvnTabSkin::PaintBackground(TvnSkinData* skinData,
                                 const String& skinDataName,
                                 Integer width,
                                 Integer height,
                                 HDC dc) {
    if (width < 1 || height < 1) return;
    GetSkinData(skinData, skinDataName);
    const RECT page{0, 0, width, height};
    auto* element = Index == -1 ? nullptr : dynamic_cast<TvnDataSkinTabControl*>(skinData->Controls(Index));
    TBitmap* background = element ? skinData->PictureOrNull(BgPictureIndex) : nullptr;
    TBitmap* source = background ? background : Picture;
    const TvnRect part = background ? TvnRect{0, 0, background->Width(), background->Height()}
                                    : OffsetRect(ClientRect, SkinRect.Left, SkinRect.Top);
    if (Index == -1 || !source || source->Empty() || IsEmptyRect(part)) {
        FillRect(dc, &page, GetSysColorBrush(COLOR_BTNFACE));
        return;
    }
    const bool stretchX = StretchEffect && StretchType != stHorz, stretchY = StretchEffect && StretchType != stVert;
    DrawTiled(dc, page, source->Canvas()->Handle(), WinRect(part), stretchX, stretchY);
}
