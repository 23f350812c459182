// vnSkinDescription.h - a skin description read from its ini text: the version texts, the picture names,
// the colour set, the form description, the window descriptions and the control and object elements in
// entry order. The skin data component (vnSkinData) holds one together with the skin's pictures.
// Portable.
#pragma once

#include <memory>
#include <vector>

#include "platform/rtl/StringList.h"
#include "skinpanels/data/vnSkinObjects.h"

// Colours in the class library's encoding (system colours have the high byte 0xFF).
class TvnSkinColors : public TObject {
    HX_CLASS(TvnSkinColors, TObject)
public:
    // The system colours for button face and text, window and window text, highlight and highlight
    // text, button highlight and shadow.
    void SetDefaults();
    // Section "SKINCOLORS", each key with its default.
    void LoadFromIni(TCustomIniFile* ini);

    Integer cBtnFace = 0, cBtnText = 0, cWindow = 0, cWindowText = 0, cHighLight = 0, cHighLightText = 0,
            cBtnHighLight = 0, cBtnShadow = 0;
};

// Section "FORMINFO": how a skinned window frame is cut from the main picture.
struct TvnFormInfo {
    TvnPoint LeftTopPoint, RightTopPoint, LeftBottomPoint, RightBottomPoint;
    TvnRect ClientRect;
    Integer BgPictureIndex = -1, MDIBgPictureIndex = -1;
    bool LeftStretch = false, RightStretch = false, TopStretch = false, BottomStretch = false, StretchEffect = false;
    TvnStretchType StretchType = stFull;
    bool MDIBgStretchEffect = false;
    TvnStretchType MDIBgStretchType = stFull;
    TvnRect MaskRectArea;
    TvnPoint HitTestLeftTopPoint, HitTestRightTopPoint, HitTestLeftBottomPoint, HitTestRightBottomPoint;
    TvnRect ButtonsRect, CaptionRect;
    Integer ButtonsOffset = 0;
    bool ButtonsInLeft = false, MainMenuPopupUp = false;
    Integer BorderWidth = 0, FormMinWidth = 0;
    bool MDITabsTransparent = false, MainMenuBarTransparent = false, AutoRenderingInactiveImage = false;
    TvnInactiveEffect InactiveEffect = ieBrightness;
};

class TvnSkinDescription {
public:
    TvnSkinDescription();
    ~TvnSkinDescription();
    TvnSkinDescription(const TvnSkinDescription&) = delete;
    TvnSkinDescription& operator=(const TvnSkinDescription&) = delete;

    // Reads the whole description. Missing sections and keys take their defaults; entries with unknown
    // type words are skipped. A rectangle or point number beyond Integer raises EConvertError.
    void LoadFromIni(TCustomIniFile* ini);
    // Drops the elements and the "activepictures" names; the windows' picture indexes become -1 and the
    // colours the defaults.
    void ClearElements();
    // ClearElements, and the main picture and mask names are cleared.
    void Clear();

    // The first control element of that name (exact, with case), or -1.
    Integer GetControlIndex(const String& name) const;
    Integer ControlCount() const { return static_cast<Integer>(FControls.size()); }
    TvnDataSkinControl* Controls(Integer index) const { return FControls.at(static_cast<size_t>(index)).get(); }
    Integer ObjectCount() const { return static_cast<Integer>(FObjects.size()); }
    TvnDataSkinObject* Objects(Integer index) const { return FObjects.at(static_cast<size_t>(index)).get(); }

    String SkinName, SkinAuthor, AuthorEmail, AuthorUrl, SkinComments;
    String PictureName, InactivePictureName, MaskName;
    TStringList ActivePictureNames;
    TvnSkinColors Colors;
    TvnFormInfo FormInfo;
    TvnDataSkinPopupWindow PopupWindow;
    TvnDataSkinHintWindow HintWindow;

private:
    void LoadFormInfo(TCustomIniFile* ini);
    void LoadControls(TCustomIniFile* ini);
    void LoadObjects(TCustomIniFile* ini);

    std::vector<std::unique_ptr<TvnDataSkinControl>> FControls;
    std::vector<std::unique_ptr<TvnDataSkinObject>> FObjects;
};

// An entry "name:typeword" cut at its first colon; without a colon both parts are empty.
void SplitEntry(const String& entry, String& name, String& typeWord);
