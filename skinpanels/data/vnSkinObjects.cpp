// vnSkinObjects.cpp - the object elements' and window descriptions' keys, in reading order, the values
// derived while reading, and the type words that make object elements.
#include "skinpanels/data/vnSkinObjects.h"

HX_CLASS_IMPL(TvnDataSkinObject)
HX_CLASS_IMPL(TvnDataSkinButton)
HX_CLASS_IMPL(TvnDataSkinStdButton)
HX_CLASS_IMPL(TvnDataSkinMainMenuBarButton)
HX_CLASS_IMPL(TvnDataSkinAnimate)
HX_CLASS_IMPL(TvnDataSkinMenuItem)
HX_CLASS_IMPL(TvnDataSkinMainMenuItem)
HX_CLASS_IMPL(TvnDataSkinMainMenuBarItem)
HX_CLASS_IMPL(TvnDataSkinCaption)
HX_CLASS_IMPL(TvnDataUserObject)
HX_CLASS_IMPL(TvnDataSkinPopupWindow)
HX_CLASS_IMPL(TvnDataSkinHintWindow)

namespace TvnDataSkinObjectKeys {
using T = TvnDataSkinObject;
const TvnKey<T> kKeys[] = {
    {"hint", &T::Hint, ""},
    {"activepictureindex", &T::ActivePictureIndex, -1},
    {"activemaskpictureindex", &T::ActiveMaskPictureIndex, -1},
    {"skinrectinapicture", &T::SkinRectInAPicture},
    {"skinrect", &T::SkinRect},
    {"activeskinrect", &T::ActiveSkinRect},
    {"inactiveskinrect", &T::InActiveSkinRect},
    {"morphing", &T::Morphing},
    {"morphkind", &T::MorphKind},
    {"glowlayerpictureindex", &T::GlowLayerPictureIndex, -1},
    {"glowlayermaskpictureindex", &T::GlowLayerMaskPictureIndex, -1},
    {"glowlayeroffsetx", &T::GlowLayerOffsetX, 0},
    {"glowlayeroffsety", &T::GlowLayerOffsetY, 0},
    {"glowlayeralphablendvalue", &T::GlowLayerAlphaBlendValue, 255},
};
}  // namespace TvnDataSkinObjectKeys

void TvnDataSkinObject::SaveToIni(TCustomIniFile* ini) {
    ini->EraseSection(FName);
    WriteValues(ini);
}

void TvnDataSkinObject::ReadValues(TCustomIniFile* ini) {
    ReadKeys<TvnDataSkinObject>(ini, FName, this, TvnDataSkinObjectKeys::kKeys);
}

void TvnDataSkinObject::WriteValues(TCustomIniFile* ini) const {
    WriteKeys<TvnDataSkinObject>(ini, FName, this, TvnDataSkinObjectKeys::kKeys);
}

namespace {

// A maximize, minimize or roll-up button without a restore hint of its own says "Restore" while the window
// is maximized or rolled up.
String RestoreHintFor(const String& hint, TvnStdCommand command, const String& restoreHint) {
    if (!restoreHint.empty()) return restoreHint;
    const bool restores = (hint == "Maximize" && command == cmMaximize) ||
                          (hint == "Minimize" && command == cmMinimize) ||
                          ((hint == "RollUp" || hint == "Roll Up") && command == cmRollUp);
    return restores ? "Restore" : restoreHint;
}

}  // namespace

// A caption button's look and hint while its window is maximized or rolled up.
#define HX_VN_RESTORE_KEYS                                                                            \
    {"restorerect", &T::RestoreRect}, {"restoreactiverect", &T::RestoreActiveRect},                   \
        {"restoredownrect", &T::RestoreDownRect}, {"restoreinactiverect", &T::RestoreInActiveRect}, { \
        "restorehint", &T::RestoreHint, ""                                                            \
    }

HX_VN_SKIN_KEYS(TvnDataSkinButton, {"downrect", &T::DownRect}, {"disableskinrsect", &T::DisableSkinRect})

HX_VN_SKIN_KEYS(TvnDataSkinStdButton, {"command", &T::Command}, HX_VN_RESTORE_KEYS)

void TvnDataSkinStdButton::LoadFromIni(TCustomIniFile* ini) {
    inherited::LoadFromIni(ini);
    RestoreHint = RestoreHintFor(Hint, Command, RestoreHint);
}

HX_VN_SKIN_KEYS(TvnDataSkinAnimate,
                {"countframes", &T::CountFrames, 1},
                {"cycle", &T::Cycle},
                {"buttonstyle", &T::ButtonStyle},
                {"timerinterval", &T::TimerInterval, 50},
                {"command", &T::Command},
                {"downskinrect", &T::DownSkinRect},
                HX_VN_RESTORE_KEYS)

void TvnDataSkinAnimate::LoadFromIni(TCustomIniFile* ini) {
    inherited::LoadFromIni(ini);
    RestoreHint = RestoreHintFor(Hint, Command, RestoreHint);
}

HX_VN_SKIN_KEYS(TvnDataSkinMenuItem,
                {"itemleftoffset", &T::ItemLeftOffset, 0},
                {"itemrightoffset", &T::ItemRightOffset, 0},
                {"dividerrect", &T::DividerRect},
                {"dividerleftoffset", &T::DividerLeftOffset, 0},
                {"dividerrightoffset", &T::DividerRightOffset, 0},
                {"textrect", &T::TextRect},
                {"imagerect", &T::ImageRect},
                HX_VN_FONT_KEYS,
                {"activefontcolor", &T::ActiveFontColor, 0},
                {"unenabledfontcolor", &T::UnEnabledFontColor, 0},
                {"stretcheffect", &T::StretchEffect},
                {"inactivestretcheffect", &T::InActiveStretchEffect},
                {"dividerstretcheffect", &T::DividerStretchEffect},
                {"animateskinrect", &T::AnimateSkinRect},
                {"framecount", &T::FrameCount, 0},
                {"animateinterval", &T::AnimateInterval, 25},
                {"inactiveanimation", &T::InActiveAnimation},
                {"useimagecolor", &T::UseImageColor},
                {"imagecolor", &T::ImageColor, 0},
                {"activeimagecolor", &T::ActiveImageColor, 0},
                {"inactivetransparent", &T::InActiveTransparent},
                {"checkimagerect", &T::CheckImageRect},
                {"activecheckimagerect", &T::ActiveCheckImageRect},
                {"radioimagerect", &T::RadioImageRect},
                {"activeradioimagerect", &T::ActiveRadioImageRect},
                {"arrowimagerect", &T::ArrowImageRect},
                {"activearrowimagerect", &T::ActiveArrowImageRect})

// An item without active images of its own shows the normal ones when active.
void TvnDataSkinMenuItem::LoadFromIni(TCustomIniFile* ini) {
    inherited::LoadFromIni(ini);
    if (IsEmptyRect(ActiveCheckImageRect)) ActiveCheckImageRect = CheckImageRect;
    if (IsEmptyRect(ActiveRadioImageRect)) ActiveRadioImageRect = RadioImageRect;
    if (IsEmptyRect(ActiveArrowImageRect)) ActiveArrowImageRect = ArrowImageRect;
}

HX_VN_SKIN_KEYS(TvnDataSkinMainMenuItem,
                {"itemleftoffset", &T::ItemLeftOffset, 0},
                {"itemrightoffset", &T::ItemRightOffset, 0},
                {"downrect", &T::DownRect},
                {"textrect", &T::TextRect},
                HX_VN_FONT_KEYS,
                {"activefontcolor", &T::ActiveFontColor, 0},
                {"downfontcolor", &T::DownFontColor, 0},
                {"unenabledfontColor", &T::UnEnabledFontColor, 0},
                {"stretcheffect", &T::StretchEffect},
                {"animateskinrect", &T::AnimateSkinRect},
                {"framecount", &T::FrameCount, 0},
                {"animateinterval", &T::AnimateInterval, 25},
                {"inactiveanimation", &T::InActiveAnimation})

HX_VN_SKIN_KEYS(TvnDataSkinCaption,
                {"textrect", &T::TextRect},
                HX_VN_FONT_KEYS,
                {"activefontcolor", &T::ActiveFontColor, 0},
                {"alignment", &T::Alignment},
                {"light", &T::Light},
                {"lightcolor", &T::LightColor, 0},
                {"activelightcolor", &T::ActiveLightColor, 0},
                {"shadow", &T::Shadow},
                {"shadowcolor", &T::ShadowColor, 0},
                {"activeshadowcolor", &T::ActiveShadowColor, 0},
                {"framerect", &T::FrameRect},
                {"activeframerect", &T::ActiveFrameRect},
                {"frametextrect", &T::FrameTextRect},
                {"frameleftoffset", &T::FrameLeftOffset, 0},
                {"framerightoffset", &T::FrameRightOffset, 0},
                {"stretcheffect", &T::StretchEffect},
                {"animateskinrect", &T::AnimateSkinRect},
                {"framecount", &T::FrameCount, 0},
                {"animateinterval", &T::AnimateInterval, 25},
                {"inactiveanimation", &T::InActiveAnimation},
                {"fullframe", &T::FullFrame},
                {"vistagloweffect", &T::VistaGlowEffect},
                {"vistaglowinactiveeffect", &T::VistaGlowInActiveEffect},
                {"gloweffect", &T::GlowEffect},
                {"glowinactiveeffect", &T::GlowInActiveEffect},
                {"glowsize", &T::GlowSize, 3},
                {"glowcolor", &T::GlowColor, 0},
                {"glowactivecolor", &T::GlowActiveColor, 0},
                {"glowoffset", &T::GlowOffset, 0},
                {"reflectioneffect", &T::ReflectionEffect},
                {"reflactioncolor", &T::ReflactionColor, 0},
                {"reflactionactivecolor", &T::ReflactionActiveColor, 0},
                {"reflectionoffset", &T::ReflectionOffset, 0})

void TvnDataUserObject::ReadValues(TCustomIniFile* ini) { SkinRect = ReadRect(ini, Name(), "skinrect"); }

void TvnDataUserObject::WriteValues(TCustomIniFile* ini) const { WriteRect(ini, Name(), "skinrect", SkinRect); }

namespace {

template <class Element>
TvnDataSkinObject* MakeObject(const String& name) {
    return new Element(name);
}

struct TObjectTypeWord {
    const char* Word;
    TvnDataSkinObject* (*Create)(const String& name);
};

constexpr TObjectTypeWord kObjectTypeWords[] = {
    {"button", &MakeObject<TvnDataSkinButton>},
    {"stdbutton", &MakeObject<TvnDataSkinStdButton>},
    {"mainmenubarbutton", &MakeObject<TvnDataSkinMainMenuBarButton>},
    {"animate", &MakeObject<TvnDataSkinAnimate>},
    {"menuitem", &MakeObject<TvnDataSkinMenuItem>},
    {"mainmenubaritem", &MakeObject<TvnDataSkinMainMenuBarItem>},
    {"caption", &MakeObject<TvnDataSkinCaption>},
    {"userobject", &MakeObject<TvnDataUserObject>},
};

}  // namespace

TvnDataSkinObject* CreateObjectElement(const String& typeWord, const String& name) {
    for (const TObjectTypeWord& t : kObjectTypeWords)
        if (typeWord == t.Word) return t.Create(name);
    return nullptr;
}

namespace TvnDataSkinPopupWindowKeys {
using T = TvnDataSkinPopupWindow;
const TvnKey<T> kKeys[] = {
    {"windowpictureindex", &T::WindowPictureIndex, -1},
    {"maskpictureindex", &T::MaskPictureIndex, -1},
    HX_VN_CORNER_KEYS,
    {"itemsrect", &T::ItemsRect},
    {"scrollmarkercolor", &T::ScrollMarkerColor, 0},
    {"scrollmarkeractivecolor", &T::ScrollMarkerActiveColor, 0},
    HX_VN_STRETCH_KEYS,
};
}  // namespace TvnDataSkinPopupWindowKeys

void TvnDataSkinPopupWindow::LoadFromIni(TCustomIniFile* ini) {
    ReadKeys<TvnDataSkinPopupWindow>(ini, "POPUPWINDOW", this, TvnDataSkinPopupWindowKeys::kKeys);
}

namespace TvnDataSkinHintWindowKeys {
using T = TvnDataSkinHintWindow;
const TvnKey<T> kKeys[] = {
    {"windowpictureindex", &T::WindowPictureIndex, -1},
    {"maskpictureindex", &T::MaskPictureIndex, -1},
    HX_VN_CORNER_KEYS,
    {"clientrect", &T::ClientRect},
    HX_VN_FONT_KEYS,
    HX_VN_STRETCH_KEYS,
};
}  // namespace TvnDataSkinHintWindowKeys

void TvnDataSkinHintWindow::LoadFromIni(TCustomIniFile* ini) {
    ReadKeys<TvnDataSkinHintWindow>(ini, "HINTWINDOW", this, TvnDataSkinHintWindowKeys::kKeys);
}
