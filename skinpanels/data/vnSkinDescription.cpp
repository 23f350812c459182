// vnSkinDescription.cpp - reading a skin description: sections "VERSION", "PICTURES", "FORMINFO",
// "POPUPWINDOW", "HINTWINDOW", "SKINCOLORS", "SKINOBJECTS" and "SKINCONTROLS", in that order.
#include "skinpanels/data/vnSkinDescription.h"

#include <algorithm>

#include "platform/rtl/NumberParse.h"
#include "platform/ui/Colors.h"

HX_CLASS_IMPL(TvnSkinColors)

void TvnSkinColors::SetDefaults() {
    cBtnFace = clBtnFace;
    cBtnText = clBtnText;
    cWindow = clWindow;
    cWindowText = clWindowText;
    cHighLight = clHighlight;
    cHighLightText = clHighlightText;
    cBtnHighLight = clBtnHighlight;
    cBtnShadow = clBtnShadow;
}

namespace TvnSkinColorsKeys {
using T = TvnSkinColors;
const TvnKey<T> kKeys[] = {
    {"cbtnface", &T::cBtnFace, clBtnFace},
    {"cbtntext", &T::cBtnText, clBtnText},
    {"cwindow", &T::cWindow, clWindow},
    {"cwindowtext", &T::cWindowText, clWindowText},
    {"chighlight", &T::cHighLight, clHighlight},
    {"chighlighttext", &T::cHighLightText, clHighlightText},
    {"cbtnhighlight", &T::cBtnHighLight, clBtnHighlight},
    {"cbtnshadow", &T::cBtnShadow, clBtnShadow},
};
}  // namespace TvnSkinColorsKeys

void TvnSkinColors::LoadFromIni(TCustomIniFile* ini) {
    ReadKeys<TvnSkinColors>(ini, "SKINCOLORS", this, TvnSkinColorsKeys::kKeys);
}

namespace {

using T = TvnFormInfo;
const char* const kFormInfo = "FORMINFO";

// Up to and including the hit-test points, after which the mask area and the hit-test points are
// derived.
const TvnKey<T> kFormFrameKeys[] = {
    HX_VN_CORNER_KEYS,
    {"clientrect", &T::ClientRect},
    {"bgpictureindex", &T::BgPictureIndex, -1},
    {"mdibgpictureindex", &T::MDIBgPictureIndex, -1},
    HX_VN_STRETCH_KEYS,
    {"mdibgstretcheffect", &T::MDIBgStretchEffect},
    {"mdibgstretchtype", &T::MDIBgStretchType},
    {"maskrectarea", &T::MaskRectArea},
    {"hittestlefttoppoint", &T::HitTestLeftTopPoint},
    {"hittestrighttoppoint", &T::HitTestRightTopPoint},
    {"hittestleftbottompoint", &T::HitTestLeftBottomPoint},
    {"hittestrightbottompoint", &T::HitTestRightBottomPoint},
};

const TvnKey<T> kFormRestKeys[] = {
    {"buttonsrect", &T::ButtonsRect},
    {"captionrect", &T::CaptionRect},
    {"buttonsoffset", &T::ButtonsOffset, 0},
    {"buttonsinleft", &T::ButtonsInLeft},
    {"mainmenupopupup", &T::MainMenuPopupUp},
    {"borderwidth", &T::BorderWidth, 0},
    {"formminwidth", &T::FormMinWidth, 0},
    {"mditabstransparent", &T::MDITabsTransparent},
    {"mainmenubartransparent", &T::MainMenuBarTransparent},
    {"autorenderinginactiveimage", &T::AutoRenderingInactiveImage},
    {"inactiveeffect", &T::InactiveEffect},
};

// A masked frame's mask covers at least the client area, and hit-test points left zero are the corners.
void DeriveMaskArea(TvnFormInfo& f) {
    if (IsEmptyRect(f.MaskRectArea)) {
        f.MaskRectArea = f.ClientRect;
    } else {
        f.MaskRectArea = TvnRect{
            std::min(f.MaskRectArea.Left, f.ClientRect.Left), std::min(f.MaskRectArea.Top, f.ClientRect.Top),
            std::max(f.MaskRectArea.Right, f.ClientRect.Right), std::max(f.MaskRectArea.Bottom, f.ClientRect.Bottom)};
    }
    if (IsNullPoint(f.HitTestLeftTopPoint)) f.HitTestLeftTopPoint = f.LeftTopPoint;
    if (IsNullPoint(f.HitTestRightTopPoint)) f.HitTestRightTopPoint = f.RightTopPoint;
    if (IsNullPoint(f.HitTestLeftBottomPoint)) f.HitTestLeftBottomPoint = f.LeftBottomPoint;
    if (IsNullPoint(f.HitTestRightBottomPoint)) f.HitTestRightBottomPoint = f.RightBottomPoint;
}

// The corner points lie on the client rectangle's edges or outside it, never inside.
void PullCornersOntoClient(TvnFormInfo& f) {
    if (f.RightBottomPoint.X == f.LeftTopPoint.X || f.RightBottomPoint.Y == f.LeftTopPoint.Y) return;
    const TvnRect& c = f.ClientRect;
    f.LeftTopPoint = TvnPoint{std::max(f.LeftTopPoint.X, c.Left), std::max(f.LeftTopPoint.Y, c.Top)};
    f.RightTopPoint = TvnPoint{std::min(f.RightTopPoint.X, c.Right), std::max(f.RightTopPoint.Y, c.Top)};
    f.LeftBottomPoint = TvnPoint{std::max(f.LeftBottomPoint.X, c.Left), std::min(f.LeftBottomPoint.Y, c.Bottom)};
    f.RightBottomPoint = TvnPoint{std::min(f.RightBottomPoint.X, c.Right), std::min(f.RightBottomPoint.Y, c.Bottom)};
}

}  // namespace

void SplitEntry(const String& entry, String& name, String& typeWord) {
    const size_t colon = entry.find(':');
    name = colon == String::npos ? String() : entry.substr(0, colon);
    typeWord = colon == String::npos ? String() : entry.substr(colon + 1);
}

TvnSkinDescription::TvnSkinDescription() = default;

TvnSkinDescription::~TvnSkinDescription() = default;

void TvnSkinDescription::LoadFromIni(TCustomIniFile* ini) {
    SkinName = ini->ReadString("VERSION", "skinname", "");
    SkinAuthor = ini->ReadString("VERSION", "skinauthor", "");
    AuthorEmail = ini->ReadString("VERSION", "authoremail", "");
    AuthorUrl = ini->ReadString("VERSION", "authorurl", "");
    SkinComments = ini->ReadString("VERSION", "skincomments", "");
    PictureName = ini->ReadString("PICTURES", "picture", "");
    InactivePictureName = ini->ReadString("PICTURES", "inactivepicture", "");
    MaskName = ini->ReadString("PICTURES", "mask", "");
    ReadStrings(ini, "PICTURES", "activepictures", &ActivePictureNames);
    LoadFormInfo(ini);
    PopupWindow.LoadFromIni(ini);
    HintWindow.LoadFromIni(ini);
    Colors.LoadFromIni(ini);
    LoadObjects(ini);
    LoadControls(ini);
}

void TvnSkinDescription::LoadFormInfo(TCustomIniFile* ini) {
    ReadKeys<TvnFormInfo>(ini, kFormInfo, &FormInfo, kFormFrameKeys);
    if (!MaskName.empty()) DeriveMaskArea(FormInfo);
    ReadKeys<TvnFormInfo>(ini, kFormInfo, &FormInfo, kFormRestKeys);
    PullCornersOntoClient(FormInfo);
}

namespace {

// One element per entry "name:typeword" of section, in entry order; unknown type words make none.
template <class Element>
void LoadEntries(TCustomIniFile* ini,
                 const char* section,
                 Element* (*create)(const String& typeWord, const String& name),
                 std::vector<std::unique_ptr<Element>>& elements) {
    const Integer count = ReadListCount(ini, section, "count");
    for (Integer i = 0; i < count; ++i) {
        String name, typeWord;
        SplitEntry(ini->ReadString(section, IntToStr(i), ""), name, typeWord);
        std::unique_ptr<Element> element(create(typeWord, name));
        if (!element) continue;
        element->LoadFromIni(ini);
        elements.push_back(std::move(element));
    }
}

}  // namespace

void TvnSkinDescription::LoadControls(TCustomIniFile* ini) {
    LoadEntries(ini, "SKINCONTROLS", &CreateControlElement, FControls);
}

void TvnSkinDescription::LoadObjects(TCustomIniFile* ini) {
    LoadEntries(ini, "SKINOBJECTS", &CreateObjectElement, FObjects);
}

void TvnSkinDescription::ClearElements() {
    FObjects.clear();
    FControls.clear();
    PopupWindow.WindowPictureIndex = -1;
    HintWindow.WindowPictureIndex = -1;
    ActivePictureNames.Clear();
    Colors.SetDefaults();
}

void TvnSkinDescription::Clear() {
    ClearElements();
    PictureName.clear();
    MaskName.clear();
}

Integer TvnSkinDescription::GetControlIndex(const String& name) const {
    for (size_t i = 0; i < FControls.size(); ++i)
        if (FControls[i]->Name() == name) return static_cast<Integer>(i);
    return -1;
}
