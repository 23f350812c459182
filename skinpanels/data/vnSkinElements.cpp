// vnSkinElements.cpp - the control elements' keys, in reading order, and the type words that make them.
#include "skinpanels/data/vnSkinElements.h"

HX_CLASS_IMPL(TvnDataSkinControl)
HX_CLASS_IMPL(TvnDataSkinCustomControl)
HX_CLASS_IMPL(TvnDataSkinPanelControl)
HX_CLASS_IMPL(TvnDataSkinExPanelControl)
HX_CLASS_IMPL(TvnDataSkinStdLabelControl)
HX_CLASS_IMPL(TvnDataSkinLabelControl)
HX_CLASS_IMPL(TvnDataSkinButtonControl)
HX_CLASS_IMPL(TvnDataSkinMenuButtonControl)
HX_CLASS_IMPL(TvnDataSkinCheckRadioControl)
HX_CLASS_IMPL(TvnDataSkinGaugeControl)
HX_CLASS_IMPL(TvnDataSkinSplitterControl)
HX_CLASS_IMPL(TvnDataSkinTrackBarControl)
HX_CLASS_IMPL(TvnDataSkinUpDownControl)
HX_CLASS_IMPL(TvnDataSkinGridControl)
HX_CLASS_IMPL(TvnDataSkinTabControl)
HX_CLASS_IMPL(TvnDataSkinMainMenuBar)
HX_CLASS_IMPL(TvnDataSkinControlBar)
HX_CLASS_IMPL(TvnDataSkinEditControl)
HX_CLASS_IMPL(TvnDataSkinMemoControl)
HX_CLASS_IMPL(TvnDataSkinListBox)
HX_CLASS_IMPL(TvnDataSkinCheckListBox)
HX_CLASS_IMPL(TvnDataSkinComboBox)
HX_CLASS_IMPL(TvnDataSkinScrollBarControl)
HX_CLASS_IMPL(TvnDataSkinSpinEditControl)
HX_CLASS_IMPL(TvnDataSkinScrollBoxControl)
HX_CLASS_IMPL(TvnDataSkinTextViewControl)
HX_CLASS_IMPL(TvnDataSkinTreeView)
HX_CLASS_IMPL(TvnDataSkinListView)
HX_CLASS_IMPL(TvnDataSkinRichEdit)
HX_CLASS_IMPL(TvnDataSkinBevel)
HX_CLASS_IMPL(TvnDataSkinSlider)

// The six rectangles of an up and a down button, normal, active and pressed.
#define HX_VN_UPDOWN_KEYS                                                                   \
    {"upbuttonrect", &T::UpButtonRect}, {"activeupbuttonrect", &T::ActiveUpButtonRect},     \
        {"downupbuttonrect", &T::DownUpButtonRect}, {"downbuttonrect", &T::DownButtonRect}, \
        {"activedownbuttonrect", &T::ActiveDownButtonRect}, {                               \
        "downdownbuttonrect", &T::DownDownButtonRect                                        \
    }

namespace TvnDataSkinControlKeys {
using T = TvnDataSkinControl;
const TvnKey<T> kKeys[] = {{"pictureindex", &T::PictureIndex, -1},
                           {"maskpictureindex", &T::MaskPictureIndex, -1},
                           {"skinrect", &T::SkinRect}};
}  // namespace TvnDataSkinControlKeys

void TvnDataSkinControl::SaveToIni(TCustomIniFile* ini) {
    ini->EraseSection(FName);
    WriteValues(ini);
}

void TvnDataSkinControl::ReadValues(TCustomIniFile* ini) {
    ReadKeys<TvnDataSkinControl>(ini, FName, this, TvnDataSkinControlKeys::kKeys);
}

void TvnDataSkinControl::WriteValues(TCustomIniFile* ini) const {
    WriteKeys<TvnDataSkinControl>(ini, FName, this, TvnDataSkinControlKeys::kKeys);
}

HX_VN_SKIN_KEYS(TvnDataSkinCustomControl, HX_VN_CORNER_KEYS, {"clientrect", &T::ClientRect}, HX_VN_STRETCH_KEYS)

HX_VN_SKIN_KEYS(TvnDataSkinPanelControl,
                {"bgpictureindex", &T::BgPictureIndex, -1},
                {"captionrect", &T::CaptionRect},
                {"alignment", &T::Alignment},
                HX_VN_FONT_KEYS,
                {"checkimagerect", &T::CheckImageRect},
                {"uncheckimagerect", &T::UncheckImageRect},
                {"markframerect", &T::MarkFrameRect},
                {"framerect", &T::FrameRect},
                {"frametextrect", &T::FrameTextRect},
                {"frameleftoffset", &T::FrameLeftOffset, 0},
                {"framerightoffset", &T::FrameRightOffset, 0},
                {"gripperrect", &T::GripperRect},
                {"grippertransparent", &T::GripperTransparent},
                {"grippertransparentcolor", &T::GripperTransparentColor, 0})

HX_VN_SKIN_KEYS(TvnDataSkinExPanelControl,
                {"rollhskinrect", &T::RollHSkinRect},
                {"rollvskinrect", &T::RollVSkinRect},
                {"rollleftoffset", &T::RollLeftOffset, 0},
                {"rollrightoffset", &T::RollRightOffset, 0},
                {"rolltopoffset", &T::RollTopOffset, 0},
                {"rollbottomoffset", &T::RollBottomOffset, 0},
                {"rollvcaptionrect", &T::RollVCaptionRect},
                {"rollhcaptionrect", &T::RollHCaptionRect},
                {"closebuttonrect", &T::CloseButtonRect},
                {"closebuttonactiverect", &T::CloseButtonActiveRect},
                {"closebuttondownrect", &T::CloseButtonDownRect},
                {"hrollbuttonrect", &T::HRollButtonRect},
                {"hrollbuttonactiverect", &T::HRollButtonActiveRect},
                {"hrollbuttondownrect", &T::HRollButtonDownRect},
                {"hrestorebuttonrect", &T::HRestoreButtonRect},
                {"hrestorebuttonactiverect", &T::HRestoreButtonActiveRect},
                {"hrestorebuttondownrect", &T::HRestoreButtonDownRect},
                {"vrollbuttonrect", &T::VRollButtonRect},
                {"vrollbuttonactiverect", &T::VRollButtonActiveRect},
                {"vrollbuttondownrect", &T::VRollButtonDownRect},
                {"vrestorebuttonrect", &T::VRestoreButtonRect},
                {"vrestorebuttonactiverect", &T::VRestoreButtonActiveRect},
                {"vrestorebuttondownrect", &T::VRestoreButtonDownRect},
                {"captionrect", &T::CaptionRect},
                HX_VN_FONT_KEYS,
                {"buttonstransparent", &T::ButtonsTransparent},
                {"buttonstransparentcolor", &T::ButtonsTransparentColor, 0})

HX_VN_SKIN_KEYS(TvnDataSkinStdLabelControl, HX_VN_FONT_KEYS, {"activefontcolor", &T::ActiveFontColor, 0xFF0000})

HX_VN_SKIN_KEYS(TvnDataSkinLabelControl, HX_VN_FONT_KEYS)

HX_VN_SKIN_KEYS(TvnDataSkinButtonControl,
                HX_VN_FONT_KEYS,
                {"activefontcolor", &T::ActiveFontColor, 0},
                {"downfontcolor", &T::DownFontColor, 0},
                {"disabledfontcolor", &T::DisabledFontColor, 0},
                {"activeskinrect", &T::ActiveSkinRect},
                {"downskinrect", &T::DownSkinRect},
                {"focusedskinrect", &T::FocusedSkinRect},
                {"disabledskinrect", &T::DisabledSkinRect},
                {"morphing", &T::Morphing},
                {"morphkind", &T::MorphKind},
                {"animateskinrect", &T::AnimateSkinRect},
                {"framecount", &T::FrameCount, 0},
                {"animateinterval", &T::AnimateInterval, 25},
                {"showfocus", &T::ShowFocus},
                {"menumarkerflatrect", &T::MenuMarkerFlatRect},
                {"menumarkerrect", &T::MenuMarkerRect},
                {"menumarkeractiverect", &T::MenuMarkerActiveRect},
                {"menumarkerdownrect", &T::MenuMarkerDownRect},
                {"menumarkertransparentcolor", &T::MenuMarkerTransparentColor, 0},
                {"glowlayerpictureindex", &T::GlowLayerPictureIndex, -1},
                {"glowlayermaskpictureindex", &T::GlowLayerMaskPictureIndex, -1},
                {"glowlayeroffsetleft", &T::GlowLayerOffsetLeft, 0},
                {"glowlayeroffsettop", &T::GlowLayerOffsetTop, 0},
                {"glowlayeroffsetright", &T::GlowLayerOffsetRight, 0},
                {"glowlayeroffsetbottom", &T::GlowLayerOffsetBottom, 0},
                {"glowlayershowoffsetx", &T::GlowLayerShowOffsetX, 0},
                {"glowlayershowoffsety", &T::GlowLayerShowOffsetY, 0},
                {"glowlayeralphablendvalue", &T::GlowLayerAlphaBlendValue, 255})

HX_VN_SKIN_KEYS(TvnDataSkinMenuButtonControl, {"trackbuttonrect", &T::TrackButtonRect})

HX_VN_SKIN_KEYS(TvnDataSkinCheckRadioControl,
                HX_VN_FONT_KEYS,
                {"activefontcolor", &T::ActiveFontColor, 0},
                {"unenabledfontcolor", &T::UnEnabledFontColor, 0},
                {"framefontcolor", &T::FrameFontColor, 0},
                {"activeskinrect", &T::ActiveSkinRect},
                {"checkimagearea", &T::CheckImageArea},
                {"textarea", &T::TextArea},
                {"checkimagerect", &T::CheckImageRect},
                {"uncheckimagerect", &T::UnCheckImageRect},
                {"activecheckimagerect", &T::ActiveCheckImageRect},
                {"activeuncheckimagerect", &T::ActiveUnCheckImageRect},
                {"unenabledcheckimagerect", &T::UnEnabledCheckImageRect},
                {"unenableduncheckimagerect", &T::UnEnabledUnCheckImageRect},
                {"grayedcheckimagerect", &T::GrayedCheckImageRect},
                {"activegrayedcheckimagerect", &T::ActiveGrayedCheckImageRect},
                {"morphing", &T::Morphing},
                {"morphkind", &T::MorphKind})

HX_VN_SKIN_KEYS(TvnDataSkinGaugeControl,
                {"progressarea", &T::ProgressArea},
                {"progressrect", &T::ProgressRect},
                {"beginoffset", &T::BeginOffset, 0},
                {"endoffset", &T::EndOffset, 0},
                {"vertical", &T::Vertical},
                HX_VN_FONT_KEYS,
                {"progresstransparent", &T::ProgressTransparent},
                {"progresstransparentcolor", &T::ProgressTransparentColor, 0},
                {"progressstretch", &T::ProgressStretch},
                {"animationskinrect", &T::AnimationSkinRect},
                {"animationcountframes", &T::AnimationCountFrames, 0},
                {"animationtimerinterval", &T::AnimationTimerInterval, 0},
                {"progressanimationskinrect", &T::ProgressAnimationSkinRect},
                {"progressanimationcountframes", &T::ProgressAnimationCountFrames, 0},
                {"progressanimationtimerinterval", &T::ProgressAnimationTimerInterval, 0},
                {"animationbeginoffset", &T::AnimationBeginOffset, 0},
                {"animationendoffset", &T::AnimationEndOffset, 0})

HX_VN_SKIN_KEYS(TvnDataSkinSplitterControl,
                {"gripperrect", &T::GripperRect},
                {"grippertransparent", &T::GripperTransparent},
                {"grippertransparentcolor", &T::GripperTransparentColor, 0})

HX_VN_SKIN_KEYS(TvnDataSkinTrackBarControl,
                {"activeskinrect", &T::ActiveSkinRect},
                {"trackarea", &T::TrackArea},
                {"buttonrect", &T::ButtonRect},
                {"activebuttonrect", &T::ActiveButtonRect},
                {"vertical", &T::Vertical},
                {"buttontransparent", &T::ButtonTransparent},
                {"buttontransparentcolor", &T::ButtonTransparentColor, 0})

HX_VN_SKIN_KEYS(TvnDataSkinUpDownControl, HX_VN_UPDOWN_KEYS)

void TvnDataSkinUpDownControl::ClearFrame() {
    LeftTopPoint = RightTopPoint = LeftBottomPoint = RightBottomPoint = TvnPoint{};
    ClearRect(ClientRect);
}

void TvnDataSkinUpDownControl::LoadFromIni(TCustomIniFile* ini) {
    inherited::LoadFromIni(ini);
    ClearFrame();
}

void TvnDataSkinUpDownControl::SaveToIni(TCustomIniFile* ini) {
    ClearFrame();
    inherited::SaveToIni(ini);
}

HX_VN_SKIN_KEYS(TvnDataSkinGridControl,
                {"fixedcellrect", &T::FixedCellRect},
                {"selectcellrect", &T::SelectCellRect},
                {"focuscellrect", &T::FocusCellRect},
                {"fixedcellleftoffset", &T::FixedCellLeftOffset, 0},
                {"fixedcellrightoffset", &T::FixedCellRightOffset, 0},
                {"fixedcelltextrect", &T::FixedCellTextRect},
                {"cellleftoffset", &T::CellLeftOffset, 0},
                {"cellrightoffset", &T::CellRightOffset, 0},
                {"celltextrect", &T::CellTextRect},
                {"bgpictureindex", &T::BgPictureIndex, -1},
                {"linescolor", &T::LinesColor, 0},
                {"bgcolor", &T::BgColor, 0},
                HX_VN_FONT_KEYS,
                {"selectfontcolor", &T::SelectFontColor, 0},
                {"focusfontcolor", &T::FocusFontColor, 0},
                {"fixedfontname", &T::FixedFontName, "Arial"},
                {"fixedfontheight", &T::FixedFontHeight, 14},
                {"fixedfontstyle", &T::FixedFontStyle},
                {"fixedfontcolor", &T::FixedFontColor, 0},
                {"cellstretcheffect", &T::CellStretchEffect},
                {"fixedcellstretcheffect", &T::FixedCellStretchEffect},
                {"showfocus", &T::ShowFocus})

HX_VN_SKIN_KEYS(TvnDataSkinTabControl,
                {"tabrect", &T::TabRect},
                {"activetabrect", &T::ActiveTabRect},
                {"focustabrect", &T::FocusTabRect},
                {"mouseintabrect", &T::MouseInTabRect},
                {"clientrect", &T::ClientRect},
                {"bgpictureindex", &T::BgPictureIndex, -1},
                HX_VN_CORNER_KEYS,
                {"tableftoffset", &T::TabLeftOffset, 0},
                {"tabrightoffset", &T::TabRightOffset, 0},
                {"tabsbgrect", &T::TabsBGRect},
                {"tabstretcheffect", &T::TabStretchEffect},
                HX_VN_STRETCH_KEYS,
                HX_VN_FONT_KEYS,
                {"activefontcolor", &T::ActiveFontColor, 0},
                {"focusfontcolor", &T::FocusFontColor, 0},
                {"mouseinfontcolor", &T::MouseInFontColor, 0},
                {"updown", &T::UpDown, ""},
                {"showfocus", &T::ShowFocus},
                {"focusoffsetx", &T::FocusOffsetX, 0},
                {"focusoffsety", &T::FocusOffsetY, 0},
                {"closebuttonrect", &T::CloseButtonRect},
                {"closebuttonactiverect", &T::CloseButtonActiveRect},
                {"closebuttondownrect", &T::CloseButtonDownRect},
                {"buttontransparent", &T::ButtonTransparent},
                {"buttontransparentcolor", &T::ButtonTransparentColor, 0})

HX_VN_SKIN_KEYS(TvnDataSkinMainMenuBar,
                {"itemsrect", &T::ItemsRect},
                {"menubaritem", &T::MenuBarItem, ""},
                {"closebutton", &T::CloseButton, ""},
                {"minbutton", &T::MinButton, ""},
                {"maxbutton", &T::MaxButton, ""},
                {"sysmenubutton", &T::SysMenuButton, ""},
                {"trackmarkcolor", &T::TrackMarkColor, 0},
                {"trackmarkactivecolor", &T::TrackMarkActiveColor, 0},
                {"stretcheffect", &T::StretchEffect},
                {"itemtransparent", &T::ItemTransparent})

HX_VN_SKIN_KEYS(TvnDataSkinControlBar,
                {"itemrect", &T::ItemRect},
                {"bgpictureindex", &T::BgPictureIndex, -1},
                {"hgriprect", &T::HGripRect},
                {"vgriprect", &T::VGripRect},
                {"gripoffset1", &T::GripOffset1, 0},
                {"gripoffset2", &T::GripOffset2, 0},
                {"itemstretcheffect", &T::ItemStretchEffect},
                {"itemoffset1", &T::ItemOffset1, 3},
                {"itemoffset2", &T::ItemOffset2, 3},
                {"itemtransparent", &T::ItemTransparent},
                {"itemtransparentcolor", &T::ItemTransparentColor, 0},
                {"griptransparent", &T::GripTransparent},
                {"griptransparentcolor", &T::GripTransparentColor, 0})

HX_VN_SKIN_KEYS(TvnDataSkinEditControl,
                {"activeskinrect", &T::ActiveSkinRect},
                HX_VN_FONT_KEYS,
                {"disabledfontcolor", &T::DisabledFontColor, 0},
                {"activefontcolor", &T::ActiveFontColor, 0},
                {"buttonrect", &T::ButtonRect},
                {"activebuttonrect", &T::ActiveButtonRect},
                {"downbuttonrect", &T::DownButtonRect},
                {"unenabledbuttonrect", &T::UnEnabledButtonRect})

HX_VN_SKIN_KEYS(TvnDataSkinMemoControl, {"bgcolor", &T::BgColor, 0}, {"activebgcolor", &T::ActiveBgColor, 0})

HX_VN_SKIN_KEYS(TvnDataSkinListBox,
                {"itemrect", &T::ItemRect},
                {"activeitemrect", &T::ActiveItemRect},
                {"focusitemrect", &T::FocusItemRect},
                {"itemleftoffset", &T::ItemLeftOffset, 0},
                {"itemrightoffset", &T::ItemRightOffset, 0},
                {"itemtextrect", &T::ItemTextRect},
                HX_VN_FONT_KEYS,
                {"activefontcolor", &T::ActiveFontColor, 0},
                {"focusfontcolor", &T::FocusFontColor, 0},
                {"captionrect", &T::CaptionRect},
                {"captionfontname", &T::CaptionFontName, "Arial"},
                {"captionfontheight", &T::CaptionFontHeight, 14},
                {"captionfontstyle", &T::CaptionFontStyle},
                {"captionfontcolor", &T::CaptionFontColor, 0},
                HX_VN_UPDOWN_KEYS,
                {"checkbuttonrect", &T::CheckButtonRect},
                {"activecheckbuttonrect", &T::ActiveCheckButtonRect},
                {"downcheckbuttonrect", &T::DownCheckButtonRect},
                {"vscrollbarname", &T::VScrollBarName, "vscrollbar"},
                {"hscrollbarname", &T::HScrollBarName, "hscrollbar"},
                {"bothhscrollbarname", &T::BothHScrollBarName, "bothhscrollbar"},
                {"showfocus", &T::ShowFocus},
                {"disabledbuttonsrect", &T::DisabledButtonsRect},
                {"buttonsarea", &T::ButtonsArea})

HX_VN_SKIN_KEYS(TvnDataSkinCheckListBox,
                {"itemcheckrect", &T::ItemCheckRect},
                {"checkimagerect", &T::CheckImageRect},
                {"uncheckimagerect", &T::UnCheckImageRect})

HX_VN_SKIN_KEYS(TvnDataSkinComboBox,
                {"activeskinrect", &T::ActiveSkinRect},
                {"itemrect", &T::ItemRect},
                {"activeitemrect", &T::ActiveItemRect},
                {"focusitemrect", &T::FocusItemRect},
                {"itemleftoffset", &T::ItemLeftOffset, 0},
                {"itemrightoffset", &T::ItemRightOffset, 0},
                {"itemtextrect", &T::ItemTextRect},
                HX_VN_FONT_KEYS,
                {"focusfontcolor", &T::FocusFontColor, 0},
                {"activefontcolor", &T::ActiveFontColor, 0},
                {"listboxname", &T::ListBoxName, ""},
                {"buttonrect", &T::ButtonRect},
                {"activebuttonrect", &T::ActiveButtonRect},
                {"downbuttonrect", &T::DownButtonRect},
                {"unenabledbuttonrect", &T::UnEnabledButtonRect},
                {"itemstretcheffect", &T::ItemStretchEffect},
                {"focusitemstretcheffect", &T::FocusItemStretchEffect},
                {"showfocus", &T::ShowFocus})

HX_VN_SKIN_KEYS(TvnDataSkinScrollBarControl,
                {"trackarea", &T::TrackArea},
                HX_VN_UPDOWN_KEYS,
                {"thumbrect", &T::ThumbRect},
                {"activethumbrect", &T::ActiveThumbRect},
                {"downthumbrect", &T::DownThumbRect},
                {"thumboffset1", &T::ThumbOffset1, 0},
                {"thumboffset2", &T::ThumbOffset2, 0},
                {"thumbtransparent", &T::ThumbTransparent},
                {"thumbtransparentcolor", &T::ThumbTransparentColor, 0},
                {"thumbstretcheffect", &T::ThumbStretchEffect},
                {"thumbminsize", &T::ThumbMinSize, 0},
                {"thumbminpagesize", &T::ThumbMinPageSize, 0},
                {"glyphrect", &T::GlyphRect},
                {"activeglyphrect", &T::ActiveGlyphRect},
                {"downglyphrect", &T::DownGlyphRect},
                {"glyphtransparent", &T::GlyphTransparent},
                {"glyphtransparentcolor", &T::GlyphTransparentColor, 0})

HX_VN_SKIN_KEYS(TvnDataSkinSpinEditControl,
                {"activeskinrect", &T::ActiveSkinRect},
                HX_VN_FONT_KEYS,
                {"activefontcolor", &T::ActiveFontColor, 0},
                {"disabledfontcolor", &T::DisabledFontColor, 0},
                HX_VN_UPDOWN_KEYS)

HX_VN_SKIN_KEYS(TvnDataSkinScrollBoxControl, {"bgpictureindex", &T::BgPictureIndex, -1})

HX_VN_SKIN_KEYS(TvnDataSkinTextViewControl, HX_VN_FONT_KEYS, {"bgcolor", &T::BgColor, 0})

HX_VN_SKIN_KEYS(TvnDataSkinBevel, {"lightcolor", &T::LightColor, 0}, {"darkcolor", &T::DarkColor, 0})

HX_VN_SKIN_KEYS(TvnDataSkinSlider,
                {"bgcolor", &T::BgColor, 0},
                {"hrulerrect", &T::HRulerRect},
                {"hthumbrect", &T::HThumbRect},
                {"vrulerrect", &T::VRulerRect},
                {"vthumbrect", &T::VThumbRect},
                {"edgesize", &T::EdgeSize, 0},
                {"pointscolor", &T::PointsColor, 0})

namespace {

template <class Element>
TvnDataSkinControl* MakeControl(const String& name) {
    return new Element(name);
}

struct TControlTypeWord {
    const char* Word;
    TvnDataSkinControl* (*Create)(const String& name);
};

constexpr TControlTypeWord kControlTypeWords[] = {
    {"panel", &MakeControl<TvnDataSkinPanelControl>},
    {"expanel", &MakeControl<TvnDataSkinExPanelControl>},
    {"stdlabel", &MakeControl<TvnDataSkinStdLabelControl>},
    {"label", &MakeControl<TvnDataSkinLabelControl>},
    {"button", &MakeControl<TvnDataSkinButtonControl>},
    {"menubutton", &MakeControl<TvnDataSkinMenuButtonControl>},
    {"checkradio", &MakeControl<TvnDataSkinCheckRadioControl>},
    {"gauge", &MakeControl<TvnDataSkinGaugeControl>},
    {"splitter", &MakeControl<TvnDataSkinSplitterControl>},
    {"trackbar", &MakeControl<TvnDataSkinTrackBarControl>},
    {"updown", &MakeControl<TvnDataSkinUpDownControl>},
    {"grid", &MakeControl<TvnDataSkinGridControl>},
    {"tab", &MakeControl<TvnDataSkinTabControl>},
    {"mainmenubar", &MakeControl<TvnDataSkinMainMenuBar>},
    {"controlbar", &MakeControl<TvnDataSkinControlBar>},
    {"edit", &MakeControl<TvnDataSkinEditControl>},
    {"memo", &MakeControl<TvnDataSkinMemoControl>},
    {"listbox", &MakeControl<TvnDataSkinListBox>},
    {"checklistbox", &MakeControl<TvnDataSkinCheckListBox>},
    {"combobox", &MakeControl<TvnDataSkinComboBox>},
    {"scrollbar", &MakeControl<TvnDataSkinScrollBarControl>},
    {"spinedit", &MakeControl<TvnDataSkinSpinEditControl>},
    {"scrollbox", &MakeControl<TvnDataSkinScrollBoxControl>},
    {"treeview", &MakeControl<TvnDataSkinTreeView>},
    {"listview", &MakeControl<TvnDataSkinListView>},
    {"richedit", &MakeControl<TvnDataSkinRichEdit>},
    {"bevel", &MakeControl<TvnDataSkinBevel>},
    {"slider", &MakeControl<TvnDataSkinSlider>},
};

}  // namespace

TvnDataSkinControl* CreateControlElement(const String& typeWord, const String& name) {
    for (const TControlTypeWord& t : kControlTypeWords)
        if (typeWord == t.Word) return t.Create(name);
    return nullptr;
}
