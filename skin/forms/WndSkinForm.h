// WndSkinForm.h - the form skin: the skin of one top-level window, a form of the class library or a plain
// window such as a standard dialog. The skin manager makes one per window it skins, attaches it and posts
// WM_SKIN_SETUP, on which the form skin gives the window's controls their control skins and fits the
// window to the skin's frame. From then on its window procedure stands in front of the window's own: it
// paints the frame, caption, caption buttons and menu bar (WndSkinFrame.cpp, WndSkinCaption.cpp,
// WndSkinMenu.cpp), answers hit tests, keeps a shaped window region and runs its own system menu. Unskin
// gives everything back. Without xcMainMenu in SkinControls (the frame switch) the window keeps its
// standard frame: the form skin then only answers its private messages, attaches control skins and
// colours plain windows.
//
// Skin state:
//   ssWaiting --WM_SKIN_SETUP--> ssFitting --FitWindow--> ssRunning        [TWndSkinForm::FinishSetup]
//   ssRunning --ApplyColors--> ssApplying --> ssRunning
//   any --WM_NCDESTROY--> ssDestroying --> ssDestroyed (the manager purges it)
// Painting and regions work only in ssRunning and ssApplying.
#pragma once

#include <memory>
#include <vector>

#include "platform/rtl/Component.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Forms.h"
#include "platform/ui/UtilWindow.h"
#include "skin/forms/WndSkinCaption.h"

class TPopupMenu;
class TSkinControl;
class TSkinData;
class TTimer;
class TWndSkinMenu;
class TMenuBtn;
class TToolBar;
class TToolButton;
using TCustomDrawState = Cardinal;

enum TFormKind : Byte { fkOrdinary, fkMDIFrame, fkMDIChild };
enum TFrameKind : Byte { frSizeable, frFixed, frNoCaption, frDialog };
enum TFormSkinState { ssWaiting = 0, ssRunning = 1, ssApplying = 3, ssDestroying = 4, ssFitting = 5, ssDestroyed = 6 };

// The caption-button flags, from the window style at attachment.
constexpr Byte kHasMaximizeBox = 0x01, kHasMinimizeBox = 0x02, kHasCloseBox = 0x08, kCaptionRemoved = 0x10;

// The borders of a skinned frame and the menu bar under the caption.
struct TBorderMetrics {
    Integer Left = 0, Caption = 0, Right = 0, Bottom = 0, MenuBar = 0;
};

class TWndSkinForm : public TComponent {
    HX_CLASS(TWndSkinForm, TComponent)
public:
    explicit TWndSkinForm(TComponent* owner);
    ~TWndSkinForm() override;

    void SetHandle(HWND wnd) { FHandle = wnd; }
    HWND Handle() const { return FHandle; }
    TCustomForm* Form() const { return FForm; }
    TSkinData* SkinData() const { return FSkinData; }
    TFormKind FormKind() const { return FFormKind; }
    TFrameKind FrameKind() const { return FFrameKind; }
    TWindowState WindowState() const { return FWindowState; }
    void SetWindowState(TWindowState state) { FWindowState = state; }
    Integer SkinState() const { return FSkinState; }
    bool WindowGone() const { return FSkinState == ssDestroyed; }
    bool HasRegion() const { return FHasRegion; }
    bool IsActive() const { return FActive; }
    TWndSkinMenu* MenuBar() const { return FMenuBar.get(); }
    TCanvas* Canvas() const { return FCanvas.get(); }
    void SetMenuTracking(bool value) { FMenuTracking = value; }
    bool RightToLeft() const { return FRightToLeft; }

    // --- attachment (WndSkinForm.cpp)
    void AttachForm(TSkinData* skinData, TCustomForm* form);
    void AttachWindow(TSkinData* skinData);
    void Unskin();
    void ClearSysButtons();
    void ApplyColors();
    // Puts the caption style bits back (true) or removes them (false).
    void SetCaptionStyle(bool on);

    // --- frame geometry and painting (WndSkinFrame.cpp)
    void ReadSkinMetrics();
    void FitWindow(bool useCurrentClient);
    void UpdateRegion();
    void ClearRegion();
    void FrameChanged();
    void PaintNonClient(HDC dc);
    // side: 1 left, 2 right, 3 top (the caption strip), 4 bottom.
    void DrawBorder(Integer side, const TRect& rect, HDC dc);
    // The caption strip of the last paint.
    TBitmap* CaptionCache() const { return FCaptionCache.get(); }
    HICON Icon() const;

    // --- caption buttons and system menu (WndSkinCaption.cpp)
    Integer SysButtonCount() const { return Integer(FSysButtons.size()); }
    TWinSysButton* SysButtons(Integer index) const { return FSysButtons[size_t(index)].get(); }
    void PlaceSysButtons();
    void DrawSysButtons(HDC dc);
    void DrawSysButton(TWinSysButton* button, Integer frame, HDC dc);
    void SysButtonAction(Integer action, POINT point);
    void ShowSysMenu(POINT point);
    void BuildSysMenu();
    TNCObject* HotObject = nullptr;

    // --- menu bar and menu items (WndSkinMenu.cpp)
    bool OpenMenuButton(TMenuBtn* button);
    TMenuBtn* AcceleratorButton(char key) const;
    void DrawMenuItem(TObject* sender, TCanvas* canvas, TRect rect, bool selected);
    void MeasureMainMenuItem(TObject* sender, TCanvas* canvas, Integer& width, Integer& height);
    void MeasurePopupMenuItem(TObject* sender, TCanvas* canvas, Integer& width, Integer& height);
    void SetPopupMenusOwnerDraw(bool on);
    void SetMainMenusOwnerDraw(bool on);
    // Every item of the tree gets the skinned drawing and main-menu measuring.
    void SkinMenuItems(TMenuItem* item);

    // --- control skins (WndSkinAttach.cpp)
    // True when the control skin was already listed; otherwise it is appended.
    bool AddControl(TSkinControl* control);
    void RemoveControl(TSkinControl* control);
    Integer ControlCount() const { return Integer(FControls.size()); }
    TSkinControl* Controls(Integer index) const { return FControls[size_t(index)]; }
    void SkinComponents(TComponent* owner);
    void SkinComponent(TComponent* component, TComponent* owner);
    void SkinByClass(TComponent* component, const String& upper);
    bool SkinBySkin3rd(const String& className, TComponent* component);
    bool HasControlSkin(TComponent* component) const;
    static bool HasOwnScrollBars(TControl* control);
    void SkinChildWindows();
    void SkinChildWindow(HWND wnd);
    // The skin a dialog's "button" window of that type (style & BS_TYPEMASK) gets, or null for none.
    TSkinControl* ButtonSkinFor(DWORD type);
    // The form skin's handler of a skinned tool bar's OnCustomDrawButton.
    void DrawToolButton(TToolBar* toolBar, TToolButton* button, TCustomDrawState state, bool& defaultDraw);
    // The hovered button skin; a button that becomes hot sends the previous one CM_MOUSELEAVE.
    TSkinControl* HotButton = nullptr;

    // The window procedure's default: the message goes to the window's own procedure.
    void Default(TMessage& message);

private:
    friend class TWndSkinMenu;

    // window procedure, in three stages
    void WndProc(TMessage& message);
    void SecondStage(TMessage& message);
    void ThirdStage(TMessage& message);
    void FormMessage(TMessage& message);
    void MdiClientProc(TMessage& message);
    void FinishSetup();
    void NcDestroy(TMessage& message);
    void SizeHandler(TMessage& message);
    void GetMinMaxInfo(TMessage& message);
    void SysCommand(TMessage& message);
    void MenuChanged(TMessage& message);
    void HoverCheck(TObject* sender);
    void Detach();
    void FreeControls();
    // Before a control skin is freed: a tool bar's drawing handler goes, a living control gets its colour.
    void ReleaseControl(TSkinControl* control);
    void ReadWindowState();
    void RestoreSize();

    // frame messages (WndSkinFrame.cpp)
    void NcCalcSize(TMessage& message);
    void NcHitTest(TMessage& message);
    void NcPaint(TMessage& message);
    void NcActivate(TMessage& message);
    void DrawCaptionText(HDC dc, const TRect& strip);
    void BuildIconBitmap();
    HRGN BorderRegion(Integer side, const TRect& rect, bool fromPixels);

    // caption mouse (WndSkinCaption.cpp)
    TNCObject* ObjectAt(POINT windowPoint) const;
    POINT ToWindow(intptr_t lParam) const;
    void NcMouseMove(TMessage& message);
    void NcLButtonDown(TMessage& message);
    void NcLButtonUp(TMessage& message);
    void NcRButtonDown(TMessage& message);
    void NcLButtonDblClk(TMessage& message);
    bool ButtonVisible(Integer index, const TDataSkinSysButton& element);
    bool FirstVisibility(Integer index, const TDataSkinSysButton& element) const;
    bool StateVisible(Integer code) const;
    void Maximize();
    void Restore();
    void Minimize();
    void MdiChildCommand(UINT command);
    void SysMenuClick(TObject* sender);

    // menu items (WndSkinMenu.cpp)
    void MeasureItem(TMessage& message);
    void DrawItem(TMessage& message);
    void DialogChar(TMessage& message);
    // subMenu: the item opens a submenu (the system draws its arrow unless the item is right to left).
    void DrawSkinnedItem(TMenuItem* item, TCanvas* canvas, const TRect& rect, bool selected, bool subMenu);
    void PaintMenuItem(TMenuItem* item, TCanvas* canvas, const TRect& rect, bool selected, bool subMenu);
    void PaintItemContent(TCanvas* canvas,
                          TMenuItem* item,
                          const TRect& rect,
                          bool selected,
                          bool measuring,
                          bool subMenu);

    HWND FHandle = nullptr;
    TCustomForm* FForm = nullptr;     // the owner, or null for a plain window
    TSkinData* FSkinData = nullptr;   // the manager's; outlives the form skin
    std::unique_ptr<TWndHook> FHook;  // our procedure in front of the window's own
    std::unique_ptr<TWndHook> FMdiClientHook;
    TWndMethod FSavedWindowProc;  // the form's, while the form-message filter replaces it
    bool FAttached = false;
    bool FFrameSwitch = false;
    bool FStandardDialog = false;
    bool FRightToLeft = false;
    bool FMenuTracking = false;
    bool FActive = true;
    bool FSavedMenuUpdate = true;
    bool FHasRegion = false;
    TFormKind FFormKind = fkOrdinary;
    TFrameKind FFrameKind = frFixed;
    TWindowState FWindowState = wsNormal;
    Integer FSkinState = ssWaiting;
    Byte FButtonFlags = 0;
    DWORD FSavedStyle = 0;
    TColor FSavedColor = 0;
    String FClassName;
    HWND FOwnerWindow = nullptr;
    HWND FMdiClient = nullptr;
    HWND FNewMdiChild = nullptr;
    HMENU FWindowMenu = nullptr;  // the window's menu at attachment
    TRect FClientRect{};          // the client rectangle at attachment
    SIZE FNonClientSize{};        // window size minus client size at attachment
    TBorderMetrics FMetrics;
    TRect FCaptionTextRect{};
    Integer FRightButtonsLeft = 0;  // the largest left edge of the right-aligned caption buttons
    SIZE FLastPaintSize{}, FLastRegionSize{};
    DWORD FLastClickTick = 0;
    std::unique_ptr<TFont> FCaptionFont;
    std::unique_ptr<TCanvas> FCanvas;
    TTimer* FHoverTimer = nullptr;   // owned (component)
    TPopupMenu* FSysMenu = nullptr;  // owned (component)
    std::unique_ptr<TWndSkinMenu> FMenuBar;
    std::vector<std::unique_ptr<TWinSysButton>> FSysButtons;
    std::unique_ptr<TBitmap> FIconBitmap;
    std::unique_ptr<TBitmap> FCaptionCache;
    std::vector<TSkinControl*> FControls;  // each removes itself when freed
};
