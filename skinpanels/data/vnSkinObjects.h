// vnSkinObjects.h - the object elements of a skin description (caption, caption buttons, animations, menu
// items, user objects: one per "SKINOBJECTS" entry) and the descriptions of the skinned popup-menu and
// hint windows. Data only: nothing in this system draws a window frame from them, but every skin reads
// them so that a description is read completely. Portable.
#pragma once

#include "skinpanels/data/vnSkinElements.h"

class TvnDataSkinObject : public TObject {
    HX_CLASS(TvnDataSkinObject, TObject)
public:
    explicit TvnDataSkinObject(const String& name) : FName(name) {}

    const String& Name() const { return FName; }
    virtual void LoadFromIni(TCustomIniFile* ini) { ReadValues(ini); }
    void SaveToIni(TCustomIniFile* ini);

    String Hint;
    Integer ActivePictureIndex = -1, ActiveMaskPictureIndex = -1;
    bool SkinRectInAPicture = false;
    TvnRect SkinRect, ActiveSkinRect, InActiveSkinRect;
    bool Morphing = false;
    TvnMorphKind MorphKind = mkDefault;
    Integer GlowLayerPictureIndex = -1, GlowLayerMaskPictureIndex = -1;
    Integer GlowLayerOffsetX = 0, GlowLayerOffsetY = 0;
    Integer GlowLayerAlphaBlendValue = 255;

protected:
    virtual void ReadValues(TCustomIniFile* ini);
    virtual void WriteValues(TCustomIniFile* ini) const;

private:
    String FName;
};

class TvnDataSkinButton : public TvnDataSkinObject {
    HX_VN_ELEMENT(TvnDataSkinButton, TvnDataSkinObject)
    TvnRect DownRect, DisableSkinRect;
};

// A caption button: its command, and its look and hint while the window is maximized (or rolled up).
class TvnDataSkinStdButton : public TvnDataSkinButton {
    HX_VN_ELEMENT(TvnDataSkinStdButton, TvnDataSkinButton)
    void LoadFromIni(TCustomIniFile* ini) override;
    TvnStdCommand Command = cmDefault;
    TvnRect RestoreRect, RestoreActiveRect, RestoreDownRect, RestoreInActiveRect;
    String RestoreHint;
};

class TvnDataSkinMainMenuBarButton : public TvnDataSkinStdButton {
    HX_CLASS(TvnDataSkinMainMenuBarButton, TvnDataSkinStdButton)
    using TvnDataSkinStdButton::TvnDataSkinStdButton;
};

class TvnDataSkinAnimate : public TvnDataSkinObject {
    HX_VN_ELEMENT(TvnDataSkinAnimate, TvnDataSkinObject)
    void LoadFromIni(TCustomIniFile* ini) override;
    Integer CountFrames = 1;
    bool Cycle = false, ButtonStyle = false;
    Integer TimerInterval = 50;
    TvnStdCommand Command = cmDefault;
    TvnRect DownSkinRect, RestoreRect, RestoreActiveRect, RestoreDownRect, RestoreInActiveRect;
    String RestoreHint;
};

class TvnDataSkinMenuItem : public TvnDataSkinObject {
    HX_VN_ELEMENT(TvnDataSkinMenuItem, TvnDataSkinObject)
    void LoadFromIni(TCustomIniFile* ini) override;
    Integer ItemLeftOffset = 0, ItemRightOffset = 0;
    TvnRect DividerRect;
    Integer DividerLeftOffset = 0, DividerRightOffset = 0;
    TvnRect TextRect, ImageRect;
    String FontName = "Arial";
    Integer FontHeight = 14;
    TvnFontStyles FontStyle = 0;
    Integer FontColor = 0, ActiveFontColor = 0, UnEnabledFontColor = 0;
    bool StretchEffect = false, InActiveStretchEffect = false, DividerStretchEffect = false;
    TvnRect AnimateSkinRect;
    Integer FrameCount = 0;
    Integer AnimateInterval = 25;
    bool InActiveAnimation = false, UseImageColor = false;
    Integer ImageColor = 0, ActiveImageColor = 0;
    bool InActiveTransparent = false;
    TvnRect CheckImageRect, ActiveCheckImageRect, RadioImageRect, ActiveRadioImageRect, ArrowImageRect,
        ActiveArrowImageRect;
};

class TvnDataSkinMainMenuItem : public TvnDataSkinObject {
    HX_VN_ELEMENT(TvnDataSkinMainMenuItem, TvnDataSkinObject)
    Integer ItemLeftOffset = 0, ItemRightOffset = 0;
    TvnRect DownRect, TextRect;
    String FontName = "Arial";
    Integer FontHeight = 14;
    TvnFontStyles FontStyle = 0;
    Integer FontColor = 0, ActiveFontColor = 0, DownFontColor = 0, UnEnabledFontColor = 0;
    bool StretchEffect = false;
    TvnRect AnimateSkinRect;
    Integer FrameCount = 0;
    Integer AnimateInterval = 25;
    bool InActiveAnimation = false;
};

class TvnDataSkinMainMenuBarItem : public TvnDataSkinMainMenuItem {
    HX_CLASS(TvnDataSkinMainMenuBarItem, TvnDataSkinMainMenuItem)
    using TvnDataSkinMainMenuItem::TvnDataSkinMainMenuItem;
};

class TvnDataSkinCaption : public TvnDataSkinObject {
    HX_VN_ELEMENT(TvnDataSkinCaption, TvnDataSkinObject)
    TvnRect TextRect;
    String FontName = "Arial";
    Integer FontHeight = 14;
    TvnFontStyles FontStyle = 0;
    Integer FontColor = 0, ActiveFontColor = 0;
    TAlignment Alignment = taCenter;
    bool Light = false;
    Integer LightColor = 0, ActiveLightColor = 0;
    bool Shadow = false;
    Integer ShadowColor = 0, ActiveShadowColor = 0;
    TvnRect FrameRect, ActiveFrameRect, FrameTextRect;
    Integer FrameLeftOffset = 0, FrameRightOffset = 0;
    bool StretchEffect = false;
    TvnRect AnimateSkinRect;
    Integer FrameCount = 0;
    Integer AnimateInterval = 25;
    bool InActiveAnimation = false, FullFrame = false, VistaGlowEffect = false, VistaGlowInActiveEffect = false,
         GlowEffect = false, GlowInActiveEffect = false;
    Integer GlowSize = 3;
    Integer GlowColor = 0, GlowActiveColor = 0;
    Integer GlowOffset = 0;
    bool ReflectionEffect = false;
    Integer ReflactionColor = 0, ReflactionActiveColor = 0;
    Integer ReflectionOffset = 0;
};

// Reads and writes its "skinrect" only; the other values keep their construction defaults.
class TvnDataUserObject : public TvnDataSkinObject {
    HX_CLASS(TvnDataUserObject, TvnDataSkinObject)
    using TvnDataSkinObject::TvnDataSkinObject;

protected:
    void ReadValues(TCustomIniFile* ini) override;
    void WriteValues(TCustomIniFile* ini) const override;
};

// A new, unread object element of the class the type word names; null for a word of no object element.
TvnDataSkinObject* CreateObjectElement(const String& typeWord, const String& name);

// "POPUPWINDOW": the frame of a skinned popup menu. WindowPictureIndex -1: popup menus are not skinned.
class TvnDataSkinPopupWindow : public TObject {
    HX_CLASS(TvnDataSkinPopupWindow, TObject)
public:
    void LoadFromIni(TCustomIniFile* ini);

    Integer WindowPictureIndex = -1, MaskPictureIndex = -1;
    TvnPoint LeftTopPoint, RightTopPoint, LeftBottomPoint, RightBottomPoint;
    TvnRect ItemsRect;
    Integer ScrollMarkerColor = 0, ScrollMarkerActiveColor = 0;
    bool LeftStretch = false, RightStretch = false, TopStretch = false, BottomStretch = false, StretchEffect = false;
    TvnStretchType StretchType = stFull;
};

// "HINTWINDOW": the frame and font of a skinned hint window. WindowPictureIndex -1: hints are not skinned.
class TvnDataSkinHintWindow : public TObject {
    HX_CLASS(TvnDataSkinHintWindow, TObject)
public:
    void LoadFromIni(TCustomIniFile* ini);

    Integer WindowPictureIndex = -1, MaskPictureIndex = -1;
    TvnPoint LeftTopPoint, RightTopPoint, LeftBottomPoint, RightBottomPoint;
    TvnRect ClientRect;
    String FontName = "Arial";
    Integer FontHeight = 12;
    TvnFontStyles FontStyle = 0;
    Integer FontColor = 0;
    bool LeftStretch = false, RightStretch = false, TopStretch = false, BottomStretch = false, StretchEffect = false;
    TvnStretchType StretchType = stFull;
};
