// vnSkinElements.h - the control elements of a skin description: one object per "SKINCONTROLS" entry,
// holding the values of the ini section named like the element. Elements are data only; each class
// reads its base's keys and then its own (in the order listed), and can write them back. Which element
// a type word makes is CreateControlElement's. The panel and the standard label are the elements this
// system's controls draw from; the others are read so that a description is read completely. Portable.
#pragma once

#include "skinpanels/data/vnSkinKeys.h"

// Declares an element class: its class record, the base's constructor, and its own key reading and
// writing (defined with HX_VN_SKIN_KEYS).
#define HX_VN_ELEMENT(Self, Parent)                       \
    HX_CLASS(Self, Parent)                                \
public:                                                   \
    using Parent::Parent;                                 \
                                                          \
protected:                                                \
    void ReadValues(TCustomIniFile* ini) override;        \
    void WriteValues(TCustomIniFile* ini) const override; \
                                                          \
public:

class TvnDataSkinControl : public TObject {
    HX_CLASS(TvnDataSkinControl, TObject)
public:
    explicit TvnDataSkinControl(const String& name) : FName(name) {}

    // Also the name of the ini section the element reads.
    const String& Name() const { return FName; }
    // Reads the element's section; missing keys take their defaults.
    virtual void LoadFromIni(TCustomIniFile* ini) { ReadValues(ini); }
    // Erases the element's section and writes every key.
    virtual void SaveToIni(TCustomIniFile* ini);

    Integer PictureIndex = -1;
    Integer MaskPictureIndex = -1;
    TvnRect SkinRect;

protected:
    virtual void ReadValues(TCustomIniFile* ini);
    virtual void WriteValues(TCustomIniFile* ini) const;

private:
    String FName;
};

// The base of the framed controls: corner points and client rectangle divide the skin picture into fixed
// corners and stretched or tiled edges and middle.
class TvnDataSkinCustomControl : public TvnDataSkinControl {
    HX_VN_ELEMENT(TvnDataSkinCustomControl, TvnDataSkinControl)
    TvnPoint LeftTopPoint, RightTopPoint, LeftBottomPoint, RightBottomPoint;
    TvnRect ClientRect;
    bool LeftStretch = false, TopStretch = false, RightStretch = false, BottomStretch = false;
    bool StretchEffect = false;
    TvnStretchType StretchType = stFull;
};

class TvnDataSkinPanelControl : public TvnDataSkinCustomControl {
    HX_VN_ELEMENT(TvnDataSkinPanelControl, TvnDataSkinCustomControl)
    Integer BgPictureIndex = -1;
    TvnRect CaptionRect;
    TAlignment Alignment = taCenter;
    String FontName = "Arial";
    Integer FontHeight = 14;
    TvnFontStyles FontStyle = 0;
    Integer FontColor = 0;
    TvnRect CheckImageRect, UncheckImageRect, MarkFrameRect, FrameRect, FrameTextRect;
    Integer FrameLeftOffset = 0, FrameRightOffset = 0;
    TvnRect GripperRect;
    bool GripperTransparent = false;
    Integer GripperTransparentColor = 0;
};

class TvnDataSkinExPanelControl : public TvnDataSkinCustomControl {
    HX_VN_ELEMENT(TvnDataSkinExPanelControl, TvnDataSkinCustomControl)
    TvnRect RollHSkinRect, RollVSkinRect;
    Integer RollLeftOffset = 0, RollRightOffset = 0, RollTopOffset = 0, RollBottomOffset = 0;
    TvnRect RollVCaptionRect, RollHCaptionRect;
    TvnRect CloseButtonRect, CloseButtonActiveRect, CloseButtonDownRect;
    TvnRect HRollButtonRect, HRollButtonActiveRect, HRollButtonDownRect;
    TvnRect HRestoreButtonRect, HRestoreButtonActiveRect, HRestoreButtonDownRect;
    TvnRect VRollButtonRect, VRollButtonActiveRect, VRollButtonDownRect;
    TvnRect VRestoreButtonRect, VRestoreButtonActiveRect, VRestoreButtonDownRect;
    TvnRect CaptionRect;
    String FontName = "Arial";
    Integer FontHeight = 14;
    TvnFontStyles FontStyle = 0;
    Integer FontColor = 0;
    bool ButtonsTransparent = false;
    Integer ButtonsTransparentColor = 0;
};

class TvnDataSkinStdLabelControl : public TvnDataSkinControl {
    HX_VN_ELEMENT(TvnDataSkinStdLabelControl, TvnDataSkinControl)
    String FontName = "Arial";
    Integer FontHeight = 14;
    TvnFontStyles FontStyle = 0;
    Integer FontColor = 0;
    Integer ActiveFontColor = 0xFF0000;
};

class TvnDataSkinLabelControl : public TvnDataSkinCustomControl {
    HX_VN_ELEMENT(TvnDataSkinLabelControl, TvnDataSkinCustomControl)
    String FontName = "Arial";
    Integer FontHeight = 14;
    TvnFontStyles FontStyle = 0;
    Integer FontColor = 0;
};

class TvnDataSkinButtonControl : public TvnDataSkinCustomControl {
    HX_VN_ELEMENT(TvnDataSkinButtonControl, TvnDataSkinCustomControl)
    String FontName = "Arial";
    Integer FontHeight = 14;
    TvnFontStyles FontStyle = 0;
    Integer FontColor = 0, ActiveFontColor = 0, DownFontColor = 0, DisabledFontColor = 0;
    TvnRect ActiveSkinRect, DownSkinRect, FocusedSkinRect, DisabledSkinRect;
    bool Morphing = false;
    TvnMorphKind MorphKind = mkDefault;
    TvnRect AnimateSkinRect;
    Integer FrameCount = 0;
    Integer AnimateInterval = 25;
    bool ShowFocus = false;
    TvnRect MenuMarkerFlatRect, MenuMarkerRect, MenuMarkerActiveRect, MenuMarkerDownRect;
    Integer MenuMarkerTransparentColor = 0;
    Integer GlowLayerPictureIndex = -1, GlowLayerMaskPictureIndex = -1;
    Integer GlowLayerOffsetLeft = 0, GlowLayerOffsetTop = 0, GlowLayerOffsetRight = 0, GlowLayerOffsetBottom = 0;
    Integer GlowLayerShowOffsetX = 0, GlowLayerShowOffsetY = 0;
    Integer GlowLayerAlphaBlendValue = 255;
};

class TvnDataSkinMenuButtonControl : public TvnDataSkinButtonControl {
    HX_VN_ELEMENT(TvnDataSkinMenuButtonControl, TvnDataSkinButtonControl)
    TvnRect TrackButtonRect;
};

class TvnDataSkinCheckRadioControl : public TvnDataSkinCustomControl {
    HX_VN_ELEMENT(TvnDataSkinCheckRadioControl, TvnDataSkinCustomControl)
    String FontName = "Arial";
    Integer FontHeight = 14;
    TvnFontStyles FontStyle = 0;
    Integer FontColor = 0, ActiveFontColor = 0, UnEnabledFontColor = 0, FrameFontColor = 0;
    TvnRect ActiveSkinRect, CheckImageArea, TextArea, CheckImageRect, UnCheckImageRect, ActiveCheckImageRect,
        ActiveUnCheckImageRect, UnEnabledCheckImageRect, UnEnabledUnCheckImageRect, GrayedCheckImageRect,
        ActiveGrayedCheckImageRect;
    bool Morphing = false;
    TvnMorphKind MorphKind = mkDefault;
};

class TvnDataSkinGaugeControl : public TvnDataSkinCustomControl {
    HX_VN_ELEMENT(TvnDataSkinGaugeControl, TvnDataSkinCustomControl)
    TvnRect ProgressArea, ProgressRect;
    Integer BeginOffset = 0, EndOffset = 0;
    bool Vertical = false;
    String FontName = "Arial";
    Integer FontHeight = 14;
    TvnFontStyles FontStyle = 0;
    Integer FontColor = 0;
    bool ProgressTransparent = false;
    Integer ProgressTransparentColor = 0;
    bool ProgressStretch = false;
    TvnRect AnimationSkinRect;
    Integer AnimationCountFrames = 0, AnimationTimerInterval = 0;
    TvnRect ProgressAnimationSkinRect;
    Integer ProgressAnimationCountFrames = 0, ProgressAnimationTimerInterval = 0;
    Integer AnimationBeginOffset = 0, AnimationEndOffset = 0;
};

class TvnDataSkinSplitterControl : public TvnDataSkinCustomControl {
    HX_VN_ELEMENT(TvnDataSkinSplitterControl, TvnDataSkinCustomControl)
    TvnRect GripperRect;
    bool GripperTransparent = false;
    Integer GripperTransparentColor = 0;
};

class TvnDataSkinTrackBarControl : public TvnDataSkinCustomControl {
    HX_VN_ELEMENT(TvnDataSkinTrackBarControl, TvnDataSkinCustomControl)
    TvnRect ActiveSkinRect, TrackArea, ButtonRect, ActiveButtonRect;
    bool Vertical = false, ButtonTransparent = false;
    Integer ButtonTransparentColor = 0;
};

// Its corner points and client rectangle always read (and write) as zero.
class TvnDataSkinUpDownControl : public TvnDataSkinCustomControl {
    HX_VN_ELEMENT(TvnDataSkinUpDownControl, TvnDataSkinCustomControl)
    void LoadFromIni(TCustomIniFile* ini) override;
    void SaveToIni(TCustomIniFile* ini) override;
    TvnRect UpButtonRect, ActiveUpButtonRect, DownUpButtonRect, DownButtonRect, ActiveDownButtonRect,
        DownDownButtonRect;

private:
    void ClearFrame();
};

class TvnDataSkinGridControl : public TvnDataSkinControl {
    HX_VN_ELEMENT(TvnDataSkinGridControl, TvnDataSkinControl)
    TvnRect FixedCellRect, SelectCellRect, FocusCellRect;
    Integer FixedCellLeftOffset = 0, FixedCellRightOffset = 0;
    TvnRect FixedCellTextRect;
    Integer CellLeftOffset = 0, CellRightOffset = 0;
    TvnRect CellTextRect;
    Integer BgPictureIndex = -1;
    Integer LinesColor = 0, BgColor = 0;
    String FontName = "Arial";
    Integer FontHeight = 14;
    TvnFontStyles FontStyle = 0;
    Integer FontColor = 0, SelectFontColor = 0, FocusFontColor = 0;
    String FixedFontName = "Arial";
    Integer FixedFontHeight = 14;
    TvnFontStyles FixedFontStyle = 0;
    Integer FixedFontColor = 0;
    bool CellStretchEffect = false, FixedCellStretchEffect = false, ShowFocus = false;
};

class TvnDataSkinTabControl : public TvnDataSkinControl {
    HX_VN_ELEMENT(TvnDataSkinTabControl, TvnDataSkinControl)
    TvnRect TabRect, ActiveTabRect, FocusTabRect, MouseInTabRect, ClientRect;
    Integer BgPictureIndex = -1;
    TvnPoint LeftTopPoint, RightTopPoint, LeftBottomPoint, RightBottomPoint;
    Integer TabLeftOffset = 0, TabRightOffset = 0;
    TvnRect TabsBGRect;
    bool TabStretchEffect = false, LeftStretch = false, TopStretch = false, RightStretch = false, BottomStretch = false,
         StretchEffect = false;
    TvnStretchType StretchType = stFull;
    String FontName = "Arial";
    Integer FontHeight = 14;
    TvnFontStyles FontStyle = 0;
    Integer FontColor = 0, ActiveFontColor = 0, FocusFontColor = 0, MouseInFontColor = 0;
    String UpDown;
    bool ShowFocus = false;
    Integer FocusOffsetX = 0, FocusOffsetY = 0;
    TvnRect CloseButtonRect, CloseButtonActiveRect, CloseButtonDownRect;
    bool ButtonTransparent = false;
    Integer ButtonTransparentColor = 0;
};

class TvnDataSkinMainMenuBar : public TvnDataSkinControl {
    HX_VN_ELEMENT(TvnDataSkinMainMenuBar, TvnDataSkinControl)
    TvnRect ItemsRect;
    String MenuBarItem, CloseButton, MinButton, MaxButton, SysMenuButton;
    Integer TrackMarkColor = 0, TrackMarkActiveColor = 0;
    bool StretchEffect = false, ItemTransparent = false;
};

class TvnDataSkinControlBar : public TvnDataSkinCustomControl {
    HX_VN_ELEMENT(TvnDataSkinControlBar, TvnDataSkinCustomControl)
    TvnRect ItemRect;
    Integer BgPictureIndex = -1;
    TvnRect HGripRect, VGripRect;
    Integer GripOffset1 = 0, GripOffset2 = 0;
    bool ItemStretchEffect = false;
    Integer ItemOffset1 = 3, ItemOffset2 = 3;
    bool ItemTransparent = false;
    Integer ItemTransparentColor = 0;
    bool GripTransparent = false;
    Integer GripTransparentColor = 0;
};

class TvnDataSkinEditControl : public TvnDataSkinCustomControl {
    HX_VN_ELEMENT(TvnDataSkinEditControl, TvnDataSkinCustomControl)
    TvnRect ActiveSkinRect;
    String FontName = "Arial";
    Integer FontHeight = 14;
    TvnFontStyles FontStyle = 0;
    Integer FontColor = 0, DisabledFontColor = 0, ActiveFontColor = 0;
    TvnRect ButtonRect, ActiveButtonRect, DownButtonRect, UnEnabledButtonRect;
};

class TvnDataSkinMemoControl : public TvnDataSkinEditControl {
    HX_VN_ELEMENT(TvnDataSkinMemoControl, TvnDataSkinEditControl)
    Integer BgColor = 0, ActiveBgColor = 0;
};

class TvnDataSkinListBox : public TvnDataSkinCustomControl {
    HX_VN_ELEMENT(TvnDataSkinListBox, TvnDataSkinCustomControl)
    TvnRect ItemRect, ActiveItemRect, FocusItemRect;
    Integer ItemLeftOffset = 0, ItemRightOffset = 0;
    TvnRect ItemTextRect;
    String FontName = "Arial";
    Integer FontHeight = 14;
    TvnFontStyles FontStyle = 0;
    Integer FontColor = 0, ActiveFontColor = 0, FocusFontColor = 0;
    TvnRect CaptionRect;
    String CaptionFontName = "Arial";
    Integer CaptionFontHeight = 14;
    TvnFontStyles CaptionFontStyle = 0;
    Integer CaptionFontColor = 0;
    TvnRect UpButtonRect, ActiveUpButtonRect, DownUpButtonRect, DownButtonRect, ActiveDownButtonRect,
        DownDownButtonRect, CheckButtonRect, ActiveCheckButtonRect, DownCheckButtonRect;
    String VScrollBarName = "vscrollbar", HScrollBarName = "hscrollbar", BothHScrollBarName = "bothhscrollbar";
    bool ShowFocus = false;
    TvnRect DisabledButtonsRect, ButtonsArea;
};

class TvnDataSkinCheckListBox : public TvnDataSkinListBox {
    HX_VN_ELEMENT(TvnDataSkinCheckListBox, TvnDataSkinListBox)
    TvnRect ItemCheckRect, CheckImageRect, UnCheckImageRect;
};

class TvnDataSkinComboBox : public TvnDataSkinCustomControl {
    HX_VN_ELEMENT(TvnDataSkinComboBox, TvnDataSkinCustomControl)
    TvnRect ActiveSkinRect, ItemRect, ActiveItemRect, FocusItemRect;
    Integer ItemLeftOffset = 0, ItemRightOffset = 0;
    TvnRect ItemTextRect;
    String FontName = "Arial";
    Integer FontHeight = 14;
    TvnFontStyles FontStyle = 0;
    Integer FontColor = 0, FocusFontColor = 0, ActiveFontColor = 0;
    String ListBoxName;
    TvnRect ButtonRect, ActiveButtonRect, DownButtonRect, UnEnabledButtonRect;
    bool ItemStretchEffect = false, FocusItemStretchEffect = false, ShowFocus = false;
};

class TvnDataSkinScrollBarControl : public TvnDataSkinCustomControl {
    HX_VN_ELEMENT(TvnDataSkinScrollBarControl, TvnDataSkinCustomControl)
    TvnRect TrackArea, UpButtonRect, ActiveUpButtonRect, DownUpButtonRect, DownButtonRect, ActiveDownButtonRect,
        DownDownButtonRect, ThumbRect, ActiveThumbRect, DownThumbRect;
    Integer ThumbOffset1 = 0, ThumbOffset2 = 0;
    bool ThumbTransparent = false;
    Integer ThumbTransparentColor = 0;
    bool ThumbStretchEffect = false;
    Integer ThumbMinSize = 0, ThumbMinPageSize = 0;
    TvnRect GlyphRect, ActiveGlyphRect, DownGlyphRect;
    bool GlyphTransparent = false;
    Integer GlyphTransparentColor = 0;
};

class TvnDataSkinSpinEditControl : public TvnDataSkinCustomControl {
    HX_VN_ELEMENT(TvnDataSkinSpinEditControl, TvnDataSkinCustomControl)
    TvnRect ActiveSkinRect;
    String FontName = "Arial";
    Integer FontHeight = 14;
    TvnFontStyles FontStyle = 0;
    Integer FontColor = 0, ActiveFontColor = 0, DisabledFontColor = 0;
    TvnRect UpButtonRect, ActiveUpButtonRect, DownUpButtonRect, DownButtonRect, ActiveDownButtonRect,
        DownDownButtonRect;
};

class TvnDataSkinScrollBoxControl : public TvnDataSkinCustomControl {
    HX_VN_ELEMENT(TvnDataSkinScrollBoxControl, TvnDataSkinCustomControl)
    Integer BgPictureIndex = -1;
};

// The keys the tree view, list view and rich edit elements share: a font and a background colour.
class TvnDataSkinTextViewControl : public TvnDataSkinControl {
    HX_VN_ELEMENT(TvnDataSkinTextViewControl, TvnDataSkinControl)
    String FontName = "Arial";
    Integer FontHeight = 14;
    TvnFontStyles FontStyle = 0;
    Integer FontColor = 0, BgColor = 0;
};

class TvnDataSkinTreeView : public TvnDataSkinTextViewControl {
    HX_CLASS(TvnDataSkinTreeView, TvnDataSkinTextViewControl)
    using TvnDataSkinTextViewControl::TvnDataSkinTextViewControl;
};

class TvnDataSkinListView : public TvnDataSkinTextViewControl {
    HX_CLASS(TvnDataSkinListView, TvnDataSkinTextViewControl)
    using TvnDataSkinTextViewControl::TvnDataSkinTextViewControl;
};

class TvnDataSkinRichEdit : public TvnDataSkinTextViewControl {
    HX_CLASS(TvnDataSkinRichEdit, TvnDataSkinTextViewControl)
    using TvnDataSkinTextViewControl::TvnDataSkinTextViewControl;
};

class TvnDataSkinBevel : public TvnDataSkinControl {
    HX_VN_ELEMENT(TvnDataSkinBevel, TvnDataSkinControl)
    Integer LightColor = 0, DarkColor = 0;
};

class TvnDataSkinSlider : public TvnDataSkinControl {
    HX_VN_ELEMENT(TvnDataSkinSlider, TvnDataSkinControl)
    Integer BgColor = 0;
    TvnRect HRulerRect, HThumbRect, VRulerRect, VThumbRect;
    Integer EdgeSize = 0;
    Integer PointsColor = 0;
};

// A new, unread element of the class the type word names ("panel", "stdlabel", ...: exact, with case);
// null for a word of no control element. The caller owns it.
TvnDataSkinControl* CreateControlElement(const String& typeWord, const String& name);
