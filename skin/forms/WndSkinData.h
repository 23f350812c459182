// WndSkinData.h - the skin data component: holds one packed skin archive, reads its skin ini and bitmaps
// into skin elements (the TDataSkinObject family, the caption-button descriptions and the colours), and
// switches window skinning on and off through the skin manager (WndSkinManage.h). The form skins, menu
// bars and control skins read their images, margins, colours and switches from it directly.
//
// Lifecycle: Create -> empty; LoadSkin (from a store item, a file or the streamed "SkinStream") -> a skin
// is read; every load start makes it empty again until its ReadSkin finishes. Active is only a request:
// with no skin read, Active may read true while nothing is skinned.
#pragma once

#include <memory>
#include <vector>

#include "platform/rtl/Component.h"
#include "platform/rtl/ResourceString.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/TypInfo.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/ImgList.h"

class TControl;
class TMemoryStream;
class TQuickIni;
class TSkinReader;
class TSkinStore;
class TSkinManage;
class TSkinData;

enum TSkinFormType { sfMainform, sfOnlyThisForm, sfDialog };
HX_ENUM_INFO(TSkinFormType, sfMainform, sfOnlyThisForm, sfDialog)

enum TSkinControlType {
    xcMainMenu,
    xcPopupMenu,
    xcMenuItem,
    xcToolbar,
    xcControlbar,
    xcCombo,
    xcCheckBox,
    xcRadioButton,
    xcProgress,
    xcScrollbar,
    xcEdit,
    xcButton,
    xcBitBtn,
    xcSpeedButton,
    xcPanel,
    xcGroupBox,
    xcStatusBar,
    xcTab,
    xcSystemMenu,
    xcPagoda
};
HX_ENUM_INFO(TSkinControlType,
             xcMainMenu,
             xcPopupMenu,
             xcMenuItem,
             xcToolbar,
             xcControlbar,
             xcCombo,
             xcCheckBox,
             xcRadioButton,
             xcProgress,
             xcScrollbar,
             xcEdit,
             xcButton,
             xcBitBtn,
             xcSpeedButton,
             xcPanel,
             xcGroupBox,
             xcStatusBar,
             xcTab,
             xcSystemMenu,
             xcPagoda)
using TSkinControlTypes = Cardinal;  // bit per TSkinControlType

enum TSkinOption { xoMDIScrollbar, xoMenuMerge, xoNCPaint };
HX_ENUM_INFO(TSkinOption, xoMDIScrollbar, xoMenuMerge, xoNCPaint)
using TSkinOptions = Cardinal;  // bit per TSkinOption

constexpr Cardinal SkinBit(TSkinControlType type) { return Cardinal{1} << type; }

using TOnFormSkin = TDelegate<void(TObject* Sender, String aName, bool& DoSkin)>;
using TOnSkinControl = TDelegate<void(TComponent* Sender,
                                      TSkinData* SkinData,
                                      TControl* Form,
                                      TControl* Control,
                                      String ControlClass,
                                      TComponent*& SkinnedControl)>;
// The manager's report of each new top-level window, when assigned.
using TOnSkinWindowCreated = TDelegate<void(TSkinData* SkinData, HWND Window, String ClassName)>;

// One skin element: an image with fixed margins, a frame count and colours.
class TDataSkinObject : public TObject {
    HX_CLASS(TDataSkinObject, TObject)
public:
    explicit TDataSkinObject(const String& name);
    ~TDataSkinObject() override;

    TRect Margins() const { return TRect{LeftWidth, TopHeight, RightWidth, BottomHeight}; }
    bool HasImage() const { return !Bitmap->Empty(); }

    Integer LeftWidth = 0, TopHeight = 0, RightWidth = 0, BottomHeight = 0;
    std::unique_ptr<TBitmap> Bitmap;
    Integer Trans = 0;  // non-zero: magenta is transparent
    Integer Tile = 0;   // 1 tiles the middle, else it is stretched
    String Name;
    Integer FrameCount = 1;
    Integer Style = 0;
    Integer NormalColour = -1, MouseOverColour = -1, PressedColour = -1;
    TColor NormalColour2 = clBtnText, MouseOverColour2 = clBtnText, PressedColour2 = clBtnText;
};

class TDataSkinBorder : public TDataSkinObject {
    HX_CLASS(TDataSkinBorder, TDataSkinObject)
public:
    explicit TDataSkinBorder(const String& name);
    ~TDataSkinBorder() override;
    std::unique_ptr<TBitmap> Bitmap2;
};

// Colour 0x1FFFFFFF: the skin names no title text colour.
constexpr TColor kNoTitleColor = 0x1FFFFFFF;

class TDataSkinTitle : public TDataSkinObject {
    HX_CLASS(TDataSkinTitle, TDataSkinObject)
public:
    explicit TDataSkinTitle(const String& name) : TDataSkinObject(name) {}
    Integer TextAlignment = 0, Textbackground = 0, FontHeight = 14, TXTBackleft = 0, TXTBackRight = 0;
    TColor ActiveTextColor = kNoTitleColor, InactiveTextColor = kNoTitleColor;
};

class TDataSkinButton : public TDataSkinObject {
    HX_CLASS(TDataSkinButton, TDataSkinObject)
public:
    explicit TDataSkinButton(const String& name);
    ~TDataSkinButton() override;
    std::unique_ptr<TBitmap> CheckBitmap, RadioBitmap;
    Integer RadioFrameCount = 0, CheckFrameCount = 0;
    bool HasNormalColour2 = false, HasMouseOverColour2 = false, HasPressedColour2 = false;
};

// A caption button of the skin (its meaning: WndSkinCaption.h).
class TDataSkinSysButton : public TDataSkinObject {
    HX_CLASS(TDataSkinSysButton, TDataSkinObject)
public:
    explicit TDataSkinSysButton(const String& name) : TDataSkinObject(name) {}
    Integer Action = 0, Align = 0, XCoord = 0, YCoord = 0, CombineOp = -1, Visibility = 0, Visibility1 = 0;
};

class TDataSkinBoxLabel : public TDataSkinObject {
    HX_CLASS(TDataSkinBoxLabel, TDataSkinObject)
public:
    explicit TDataSkinBoxLabel(const String& name) : TDataSkinObject(name) {}
    Integer BackgroundLeftShift = 0, BackgroundRightShift = 0, BackgroundAlignment = 0;
};

inline constexpr TResourceString SNoMenuImages{"skin", "The skin's menu images are missing from the program"};

class TSkinData : public TComponent {
    HX_CLASS(TSkinData, TComponent)
public:
    explicit TSkinData(TComponent* owner);
    ~TSkinData() override;
    static void Describe(TClassInfoBuilder& builder);
    void DefineProperties(TFiler* filer) override;
    // Registers with the manager (made here on first use) and, for a main-form skin, installs its hook.
    void Loaded() override;

    // --- published
    bool Active() const { return FActive; }
    void SetActive(bool value) { ChangeActive(value); }
    Integer DisableTag() const { return FDisableTag; }
    void SetDisableTag(Integer value) { FDisableTag = value; }
    TSkinControlTypes SkinControls() const { return FSkinControls; }
    void SetSkinControls(TSkinControlTypes value) { FSkinControls = value; }
    bool HasControl(TSkinControlType type) const { return FSkinControls & SkinBit(type); }
    TSkinOptions Options() const { return FOptions; }
    void SetOptions(TSkinOptions value) { FOptions = value; }
    TStrings* Skin3rd() const { return FSkin3rd.get(); }
    void SetSkin3rd(TStrings* value) { AssignSkin3rd(value); }
    const String& SkinFile() const { return FSkinFile; }
    void SetSkinFile(const String& value) { ChangeSkinFile(value); }
    // Display only: "(Good)" at design time with a skin in the stream, else "(none)".
    String SkinStore() const;
    void SetSkinStore(const String&) {}
    TSkinFormType SkinFormtype() const { return FSkinFormtype; }
    void SetSkinFormtype(TSkinFormType value) { FSkinFormtype = value; }
    String Version() const { return "3.02.03.09"; }
    void SetVersion(const String&) {}
    bool MenuUpdate() const { return FMenuUpdate; }
    void SetMenuUpdate(bool value) { FMenuUpdate = value; }
    bool MenuMerge() const { return FMenuMerge; }
    void SetMenuMerge(bool value) { FMenuMerge = value; }

    TOnFormSkin OnFormSkin;
    TNotifyEvent OnSkinChanged;
    TOnSkinControl OnSkinControl;
    TOnSkinWindowCreated OnWindowCreated;

    // --- loading
    // Loads item index (0-based) of store and applies it; nothing when index is past the last item.
    void LoadFromSkinStore(TSkinStore* store, Integer index);
    // Reads the skin held in the skin stream; true when the archive could be opened.
    bool LoadSkin();
    // Reads every element from the open skin ini (WndSkinSchema.cpp).
    void ReadSkin();
    // After a load at run time: makes the manager use the new skin.
    void ApplySkin();
    void ChangeActive(bool value);
    void ChangeSkinFile(const String& value);
    // The window-class filter the manager asks before it skins a window.
    void DoFormSkin(const String& aName, bool& doSkin);
    void DoSkinChanged();
    void AssignSkin3rd(TStrings* value);
    // True until a skin ini has been read to its end.
    bool Empty() const { return FEmpty; }
    TMemoryStream* SkinStream() const { return FSkinStream.get(); }

    // --- the skin's elements, read directly by the form, menu and control skins
    std::unique_ptr<TDataSkinBorder> BorderLeft, BorderRight, BorderTop, BorderBottom;
    std::unique_ptr<TDataSkinTitle> Title;
    std::unique_ptr<TDataSkinButton> Buttons;
    // The caption buttons, then three MDI buttons (actions 7, 8 and 9).
    std::vector<std::unique_ptr<TDataSkinSysButton>> SysButtons;
    std::unique_ptr<TDataSkinBorder> Tabs, Progress, UpDownHorz, UpDownVert, ComboButton;
    std::unique_ptr<TDataSkinBoxLabel> GroupBox;
    std::unique_ptr<TDataSkinObject> SunkEdge, ExtraImages, GroupBoxEdge, Toolbars, StatusBarEdges, Headerbar, MenuBar,
        MenuItem, MenuBackground, Scrollbar, HorzScroll, VertScroll, HorzScrollThumb, VertScrollThumb,
        TrackbarThumbHorz, TrackbarThumbVert, TrackbarThumbLeft, TrackbarThumbRight, TrackbarThumbUp, TrackbarThumbDown;
    TColor ColorWindowText = clWindowText, ColorTitleTextActive = clCaptionText,
           ColorTitleTextInactive = clInactiveCaptionText, ColorButtonFace = clBtnFace, ColorButtonText = clBtnText,
           ColorButtonHilight = clBtnHighlight, ColorButtonLight = clBtnHighlight, ColorButtonShadow = clBtnShadow,
           ColorButtonDkShadow = cl3DDkShadow, ColorHilightText = clHighlightText, ColorHilight = clHighlight,
           ColorMenubar = clBtnFace, ColorMenuBarText = clMenuText, ColorMenuText = clMenuText, ColorMenu = clMenu,
           ColorScrollbar = clScrollBar;
    std::vector<TColor> Colours;
    TColor CustomColors[10] = {clWhite, clWhite, clWhite, clWhite, clWhite,
                               clWhite, clWhite, clWhite, clWhite, clWhite};
    HBRUSH FaceBrush = nullptr;  // a solid brush of ColorButtonFace, deleted with the skin data
    String SkinName;
    // The icon of the first window whose caption buttons were built; shown by windows without an icon.
    std::unique_ptr<TBitmap> CaptionBitmap;
    // While off, no form skin paints its frame (cleared around a menu change).
    bool Painting = true;
    // Restore, Maximize, Minimize and Close images of the skinned system menu.
    std::unique_ptr<TImageList> MenuImages;

private:
    // Makes the manager when needed and registers with it (once); a main-form skin installs the hook.
    TSkinManage* Register();
    void ReadSkinStream(TStream* stream);
    void WriteSkinStream(TStream* stream);
    // Readers that live while a skin is read (WndSkinSchema.cpp).
    friend class TSkinSchemaReader;

    std::unique_ptr<TMemoryStream> FSkinStream;
    std::unique_ptr<TStringList> FSkin3rd;
    bool FActive = false;
    bool FEmpty = true;
    Integer FDisableTag = 99;
    TSkinControlTypes FSkinControls;
    TSkinOptions FOptions = 0;
    String FSkinFile;
    TSkinFormType FSkinFormtype = sfMainform;
    bool FMenuUpdate = true;
    bool FMenuMerge = false;
    std::unique_ptr<TSkinReader> FReader;  // exist only while a skin is loaded
    std::unique_ptr<TQuickIni> FIni;
};

// The skin data unit's start and finish: TSkinData becomes known to form reading by its class name.
void StartSkinDataUnit();
void FinishSkinDataUnit();
