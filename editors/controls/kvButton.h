// kvButton.h - an owner-drawn push button whose face, frame, focus rectangle and drop-down arrow come from
// the look-and-feel painter and whose glyph and caption are laid out like a bitmap button. Three kinds: a
// plain button, a button that opens a drop-down menu, and one with a separate 15-pixel arrow part that
// opens it. Glyph images are kept in image lists shared by every button with the same glyph size.
#pragma once

#include <array>
#include <memory>

#include "editors/kvControls.h"
#include "editors/kvLookAndFeels.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ControlCanvas.h"
#include "platform/ui/ImgList.h"
#include "platform/ui/Menus.h"

class TkvCustomButton;

// The private message that makes a button show its drop-down menu.
constexpr UINT DXM_DROPDOWNPOPUPMENU = 0x812C;

enum TkvButtonKind { kvbkStandard, kvbkDropDown, kvbkDropDownButton };
HX_ENUM_INFO(TkvButtonKind, kvbkStandard, kvbkDropDown, kvbkDropDownButton)

using TkvButtonStates = Byte;  // bit (1 << TkvButtonState) per state
constexpr TkvButtonStates kvButtonStateBit(TkvButtonState s) { return TkvButtonStates(1u << s); }

// A face colour per button state; clDefault leaves the painter's.
class TkvButtonColors : public TPersistent {
    HX_CLASS(TkvButtonColors, TPersistent)
public:
    explicit TkvButtonColors(TkvCustomButton* owner) : FOwner(owner) { FColors.fill(clDefault); }
    static void Describe(TClassInfoBuilder& builder);
    void Assign(TPersistent* source) override;

    TColor Color(TkvButtonState state) const { return FColors[state]; }
    // clNone and clDefault unassign the colour.
    void SetColor(TkvButtonState state, TColor value);
    TkvButtonStates AssignedColors() const { return FAssignedColors; }
    // Design time only: colours outside the set return to clDefault; unassigned colours leave the set.
    void SetAssignedColors(TkvButtonStates value);
    bool AnyAssigned() const { return FAssignedColors != 0; }

private:
    template <TkvButtonState S>
    TColor Get() const { return FColors[S]; }
    template <TkvButtonState S>
    void Set(TColor value) { SetColor(S, value); }
    template <TkvButtonState S>
    bool Stores() const { return FAssignedColors & kvButtonStateBit(S); }
    void Changed();

    TkvCustomButton* FOwner;
    std::array<TColor, 5> FColors{};
    TkvButtonStates FAssignedColors = 0;
};

// An image list of one size whose slots are reused: deleting frees a slot for the next image added.
class TkvGlyphList : public TImageList {
    HX_CLASS(TkvGlyphList, TImageList)
public:
    TkvGlyphList(Integer width, Integer height);
    // The slot the image went into (masked by maskColor).
    Integer AddMasked(TBitmap* image, TColor maskColor);
    void Delete(Integer index);
    Integer UseCount() const { return FUseCount; }

private:
    std::vector<bool> FUsed;
    Integer FUseCount = 0;
};

// The module's glyph lists, one per size in use.
class TkvGlyphCache : public TObject {
    HX_CLASS(TkvGlyphCache, TObject)
public:
    ~TkvGlyphCache() override;
    TkvGlyphList* GetList(Integer width, Integer height);
    // Frees the list when nothing uses it any more.
    void ReturnList(TkvGlyphList* list);
    bool Empty() const { return FLists.empty(); }

private:
    std::vector<TkvGlyphList*> FLists;
};
// The module's cache; nil until a glyph needs one.
TkvGlyphCache* GlyphCacheIfAny();

// The glyph strip of a button and its images per glyph state (up, disabled, down, exclusive), made once.
class TkvButtonGlyph : public TObject {
    HX_CLASS(TkvButtonGlyph, TObject)
public:
    explicit TkvButtonGlyph(TNotifyEvent onChange);
    ~TkvButtonGlyph() override;

    TBitmap* Glyph() const { return FOriginal.get(); }
    // Copies value (nil empties the glyph); a square-celled strip of up to four cells sets NumGlyphs.
    void SetGlyph(TBitmap* value);
    Integer NumGlyphs() const { return FNumGlyphs; }
    void SetNumGlyphs(Integer value);
    TSize CellSize() const;
    // The image of a glyph state made and cached on first use; -1 for an empty glyph.
    Integer ImageIndex(TButtonState state);
    TkvGlyphList* GlyphList() const { return FGlyphList; }
    static TButtonState StateOf(TkvButtonState state, Integer numGlyphs);

private:
    void OriginalChanged(TObject*);
    void ReleaseImages();
    Integer MakeImage(TButtonState state);
    void MakeDisabledFromOneCell(TBitmap* image, TSize size);
    void MakeDisabledFromCell(TBitmap* image, TSize size, Integer cell);

    std::unique_ptr<TBitmap> FOriginal;
    Integer FNumGlyphs = 1;
    TColor FTransparentColor = clOlive;
    std::array<Integer, 4> FIndexes{-1, -1, -1, -1};
    TkvGlyphList* FGlyphList = nullptr;
    TNotifyEvent FOnChange;
};

using TkvButtonDropDownMenuPopupEvent =
    TDelegate<void(TObject* Sender, TPopupMenu*& APopupMenu, bool& AHandled)>;
using TkvButtonGetDrawParamsEvent =
    TDelegate<void(TkvCustomButton* Sender, TkvButtonState AState, TColor& AColor, TFont* AFont)>;

// Where the glyph and the caption of a button go.
struct TkvButtonLayoutResult {
    TPoint GlyphPos;
    TRect TextBounds;
};
// Lays out a glyph cell and a caption of the given sizes in client (Margin and Spacing -1 compute them).
TkvButtonLayoutResult CalcButtonGlyphLayout(const TRect& client, TSize glyph, TSize text, TButtonLayout layout,
                                            Integer margin, Integer spacing);

class TkvCustomButton : public TButton, public IkvMouseTrackingCaller {
    HX_CLASS(TkvCustomButton, TButton)
    HX_MESSAGE_MAP()
public:
    explicit TkvCustomButton(TComponent* owner);
    ~TkvCustomButton() override;
    static void Describe(TClassInfoBuilder&) {}

    TkvButtonColors* Colors() const { return FColors.get(); }
    void SetColors(TkvButtonColors* value) { FColors->Assign(value); }
    TPopupMenu* DropDownMenu() const { return FDropDownMenu; }
    void SetDropDownMenu(TPopupMenu* value);
    TBitmap* Glyph() const { return FGlyph->Glyph(); }
    void SetGlyph(TBitmap* value) { FGlyph->SetGlyph(value); }
    bool StoresGlyph() const { return !FGlyph->Glyph()->Empty(); }
    TkvButtonKind Kind() const { return FKind; }
    void SetKind(TkvButtonKind value);
    TButtonLayout Layout() const { return FLayout; }
    void SetLayout(TButtonLayout value);
    TkvLookAndFeel* LookAndFeel() const { return FLookAndFeel.get(); }
    void SetLookAndFeel(TkvLookAndFeel* value) { FLookAndFeel->Assign(value); }
    Integer Margin() const { return FMargin; }
    // Values below -1 are refused.
    void SetMargin(Integer value);
    Integer NumGlyphs() const { return FGlyph->NumGlyphs(); }
    // Above 4 becomes 4; 0 is ignored.
    void SetNumGlyphs(Integer value);
    TPopupAlignment PopupAlignment() const { return FPopupAlignment; }
    void SetPopupAlignment(TPopupAlignment value) { FPopupAlignment = value; }
    // nil, a TPopupMenu or a component implementing IkvPopupMenu; anything else is stored as nil.
    TComponent* PopupMenuComponent() const { return FPopupMenuComponent; }
    void SetPopupMenuComponent(TComponent* value);
    Integer Spacing() const { return FSpacing; }
    void SetSpacing(Integer value);
    bool UseSystemPaint() const { return FUseSystemPaint; }
    void SetUseSystemPaint(bool value) { FUseSystemPaint = value; }
    bool StoresColors() const { return FColors->AnyAssigned(); }

    TkvButtonDropDownMenuPopupEvent OnDropDownMenuPopup;
    TkvButtonGetDrawParamsEvent OnGetDrawParams;

    // Where each state shows.
    bool MouseInControl() const { return FMouseInControl; }
    bool MenuVisible() const { return FMenuVisible; }
    // The state the button paints in now.
    TkvButtonState CurrentState() const;
    // The face rectangle without the arrow part, and the arrow part (empty for the other kinds).
    TRect MainPartRect() const;
    TRect ArrowPartRect() const;

    virtual bool DoDropDownMenuPopup(TPopupMenu*& menu);
    virtual void ShowContextMenu(TPoint p);
    virtual TkvButtonGlyph* NewGlyph(TNotifyEvent onChange) { return new TkvButtonGlyph(onChange); }
    virtual TkvLookAndFeelPainterClass GetPainter() const;
    virtual bool UsesSystemDrawing() const { return false; }

    void Click() override;
    // IkvMouseTrackingCaller
    void MouseLeft() override;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void SetButtonStyle(bool isDefault) override;
    void KeyDown(Word& key, TShiftState shift) override;
    void MouseMove(TShiftState shift, Integer x, Integer y) override;
    void Notification(TComponent* component, TOperation operation) override;
    void ActionChange(TBasicAction* sender, bool checkDefaults) override;
    void Paint();

    void CNDrawItem(TMessage& message);
    void CNMeasureItem(TMessage& message);
    void CNKeyDown(TMessage& message);
    void WMEraseBkgnd(TMessage& message);
    void WMLButtonDown(TMessage& message);
    void WMLButtonDblClk(TMessage& message);
    void WMLButtonUp(TMessage& message);
    void WMContextMenu(TMessage& message);
    void WMCaptureChanged(TMessage& message);
    void CMMouseEnter(TMessage& message);
    void CMMouseLeave(TMessage& message);
    void CMEnabledChanged(TMessage& message);
    void CMFontChanged(TMessage& message);
    void DXMDropDownPopupMenu(TMessage& message);

private:
    bool IsDropDownKind() const { return FKind != kvbkStandard; }
    bool HotTracks() const;
    bool UsesNativePainter() const;
    void UpdateMouseInControl();
    void GlyphChanged(TObject*) { Invalidate(); }
    void LookAndFeelChanged(TkvLookAndFeel*, TkvLookAndFeelValues);
    void PaintGlyphAndCaption(TkvCanvas* canvas, const TRect& client, TkvButtonState state, TPoint offset);
    void InheritedMessage(TMessage& message);

    std::unique_ptr<TkvButtonGlyph> FGlyph;
    std::unique_ptr<TkvButtonColors> FColors;
    std::unique_ptr<TControlCanvas> FCanvas;
    std::unique_ptr<TkvCanvas> FKvCanvas;
    std::unique_ptr<TkvLookAndFeel> FLookAndFeel;
    TPopupMenu* FDropDownMenu = nullptr;
    TComponent* FPopupMenuComponent = nullptr;
    TkvButtonKind FKind = kvbkStandard;
    TButtonLayout FLayout = blGlyphLeft;
    TPopupAlignment FPopupAlignment = paLeft;
    Integer FMargin = -1;
    Integer FSpacing = 4;
    bool FUseSystemPaint = false;
    bool FDrawnDown = false;
    bool FDrawnFocused = false;
    bool FLockDown = false;       // a menu is about to open: do not draw the button down
    bool FDefaultLook = false;    // the class library's default-button notification
    bool FMouseClick = false;     // the press that closed an open menu
    bool FMenuVisible = false;
    bool FMouseInControl = false;
};

class TkvButton : public TkvCustomButton {
    HX_CLASS(TkvButton, TkvCustomButton)
public:
    using TkvCustomButton::TkvCustomButton;
    static void Describe(TClassInfoBuilder& builder);
};

void StartKvButton();
void FinishKvButton();
