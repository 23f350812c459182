// LxDropDown.h - TLxCustomDropDown, the base of every drop-down editor control: a single-line masked edit
// with a button at its right edge that opens a borderless popup form (LxDropDownForm.h) below or above the
// edit. The popup hosts one control of the descendant, optionally between a header and a footer bar
// (LxDropDownBars.h), in one of the built-in colour styles (LxDropDownStyles.cpp). Typed entry - the edit
// kinds, the character filter, paste, numeric formatting - is LxDropDownEntry.cpp. The painting routines
// are LxDropDownPaint.h, the item selector LxItemSelector.h.
//
//   closed --ShowDropDown (button release, Alt+Up/Down, F4; refused while designing, disabled, read-only,
//            visible, within 250 ms of the last deactivation, or by OnDropDown)--> open (DroppedDown)
//   open --HideDropDown(cancelled) (Enter, Escape, F4, Alt+Up/Down, deactivation, footer button,
//          descendant)--> popup hidden: OnHide runs FocusEdit, which clears DroppedDown --> closed
#pragma once

#include <memory>
#include <utility>

#include "dropdowns/LxDropDownBars.h"
#include "dropdowns/LxDropDownPaint.h"
#include "dropdowns/LxInherited.h"
#include "platform/rtl/Interfaces.h"
#include "platform/ui/Mask.h"
#include "platform/ui/PopupTie.h"

class TDropDownForm;
class TDropDownEditButton;
class TItemAppearance;

// A control that can be dressed in one of the numbered built-in styles.
class IAppearanceStyle : public virtual IInterface {
public:
    static constexpr TGUID IID{0x11AC2DDC, 0xC087, 0x4298, {0xAB, 0x6E, 0xEA, 0x1B, 0x50, 0x17, 0x51, 0x1B}};
    virtual void ApplyStyle(Integer style) = 0;

protected:
    ~IAppearanceStyle() = default;
};

enum TDropPosition { dpAuto, dpDown, dpUp };
HX_ENUM_INFO(TDropPosition, dpAuto, dpDown, dpUp)
enum TDropDownEditKind { ekText, ekInteger, ekFloat, ekGroupedFloat };
HX_ENUM_INFO(TDropDownEditKind, ekText, ekInteger, ekFloat, ekGroupedFloat)

using TDropDown = TDelegate<void(TObject* Sender, bool& acceptdrop)>;
using TDropUp = TDelegate<void(TObject* Sender, bool Cancelled)>;

// The tick count below which a reopening request counts as the click that closed the popup.
constexpr Cardinal kReopenGuardMs = 250;

class TLxCustomDropDown : public TCustomMaskEdit, public IAppearanceStyle {
    HX_CLASS(TLxCustomDropDown, TCustomMaskEdit)
    HX_MESSAGE_MAP()
public:
    explicit TLxCustomDropDown(TComponent* owner);
    ~TLxCustomDropDown() override;
    static void Describe(TClassInfoBuilder& builder);

    // IAppearanceStyle; the component's lifetime is its owner's, so references are not counted.
    bool QueryInterface(const TGUID& iid, void** object) override {
        return QueryInterfaces<IAppearanceStyle>(this, iid, object);
    }
    Integer _AddRef() override { return -1; }
    Integer _Release() override { return -1; }
    void ApplyStyle(Integer style) override { SetAppearanceStyle(style); }

    virtual Cardinal VersionNumber() const { return 0x01010201; }
    // The version's four bytes, high to low, joined by dots; writing is ignored.
    String Version() const;
    void SetVersion(const String&) {}

    // --- the popup
    Integer DropDownWidth() const { return FDropDownWidth; }
    void SetDropDownWidth(Integer value);
    Integer DropDownHeight() const { return FDropDownHeight; }
    void SetDropDownHeight(Integer value);
    TDropPosition DropPosition() const { return FDropPosition; }
    void SetDropPosition(TDropPosition value) { FDropPosition = value; }
    TColor DropDownColor() const { return FDropDownColor; }
    void SetDropDownColor(TColor value) { FDropDownColor = value; }
    TColor DropDownBorderColor() const { return FDropDownBorderColor; }
    void SetDropDownBorderColor(TColor value) { FDropDownBorderColor = value; }
    Integer DropDownBorderWidth() const { return FDropDownBorderWidth; }
    void SetDropDownBorderWidth(Integer value) { FDropDownBorderWidth = value; }
    bool DropDownShadow() const { return FDropDownShadow; }
    void SetDropDownShadow(bool value) { FDropDownShadow = value; }
    bool DropDownSizeable() const { return FDropDownSizeable; }
    void SetDropDownSizeable(bool value) { FDropDownSizeable = value; }
    TColor PopupGradientColor() const { return FPopupGradientColor; }
    TGradientDirection PopupGradientDirection() const { return FPopupGradientDirection; }
    THeaderAppearance* DropDownHeader() const { return FDropDownHeader.get(); }
    void SetDropDownHeader(THeaderAppearance* value) { FDropDownHeader->Assign(value); }
    TFooterAppearance* DropDownFooter() const { return FDropDownFooter.get(); }
    void SetDropDownFooter(TFooterAppearance* value) { FDropDownFooter->Assign(value); }
    TLxButtonAppearance* ButtonAppearance() const { return FButtonAppearance.get(); }
    void SetButtonAppearance(TLxButtonAppearance* value) { FButtonAppearance->Assign(value); }
    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* value);

    // --- the button
    Integer DropDownButtonWidth() const { return FDropDownButtonWidth; }
    void SetDropDownButtonWidth(Integer value);
    const String& DropDownButtonHint() const { return FDropDownButtonHint; }
    void SetDropDownButtonHint(const String& value);
    TBitmap* DropDownButtonGlyph() const;
    void SetDropDownButtonGlyph(TBitmap* value);
    TDropDownEditButton* EditButton() const { return FEditButton; }

    // --- behaviour
    bool EditorEnabled() const { return FEditorEnabled; }
    void SetEditorEnabled(bool value);
    bool DropDownEnabled() const { return FDropDownEnabled; }
    void SetDropDownEnabled(bool value) { FDropDownEnabled = value; }
    TColor SelectionColor() const { return FSelectionColor; }
    void SetSelectionColor(TColor value) { FSelectionColor = value; }
    TColor SelectionColorTo() const { return FSelectionColorTo; }
    void SetSelectionColorTo(TColor value) { FSelectionColorTo = value; }
    bool PaintFocusHighlight() const { return FPaintFocusHighlight; }
    void SetPaintFocusHighlight(bool value) { FPaintFocusHighlight = value; }
    bool WinXPOrLater() const { return FWinXPOrLater; }
    bool HasThemedComCtl() const { return FHasThemedComCtl; }

    TDropDownForm* PopupForm() const { return FPopupForm; }
    TControl* DropDownControl() const { return FDropDownControl; }
    void SetControl(TControl* control);
    bool DroppedDown() const { return FDroppedDown; }
    void OpenDropDown() { ShowDropDown(); }
    void CloseDropDown(bool cancelled) { HideDropDown(cancelled); }
    // Opens the popup unless it is showing or was deactivated less than 250 ms ago (the closing click).
    void TryShowDropDown();
    TRect GetEditRect() const { return FEditRect; }
    // A size given for the system's font, grown in proportion to the edit's font where that is larger.
    Integer ScaledToFont(Integer size);
    Integer GetAppearanceStyle() const { return FAppearanceStyle; }
    Integer GetSelectionStyle() const { return FSelectionStyle; }

    // --- typed entry (LxDropDownEntry.cpp)
    TDropDownEditKind EditKind() const { return FEditKind; }
    void SetEditKind(TDropDownEditKind value);
    SmallInt Precision() const { return FPrecision; }
    void SetPrecision(SmallInt value);
    bool Signed() const { return FSigned; }
    void SetSigned(bool value) { FSigned = value; }
    // The edit window's text.
    String GetText() const { return TCustomMaskEdit::Text(); }
    String Text() const { return GetText(); }
    // The kinds' rules: empty becomes "0" in the numeric kinds, the decimal kinds format to Precision.
    virtual void SetText(const String& value);
    double GetFloatValue() const;
    void SetFloatValue(double value);
    void SetIntValue(Integer value);
    // Ignored while loading, without the editor or when read-only; otherwise the edit's Modified and a copy.
    void SetModifiedFlag(bool value);
    bool WasModified() const { return FModifiedMirror; }
    const String& CancelText() const { return FCancelText; }
    void SelectAllText();

    // --- styles (LxDropDownStyles.cpp)
    virtual void SetSelectionStyle(Integer style);
    virtual void SetAppearanceStyle(Integer style);
    virtual void DrawSelectionBackground(TCanvas* canvas, const TRect& rect, TColor outerCornerColor, Integer kind);
    virtual void DrawGradientBackground(TCanvas* canvas,
                                        TColor from,
                                        TColor to,
                                        Integer steps,
                                        const TRect& rect,
                                        TGradientDirection direction);
    // An item appearance dressed for an appearance style; nothing without one.
    void StyleItemAppearance(TItemAppearance* appearance, Integer style);

    TNotifyEvent OnBeforeDropDown;
    TDropDown OnDropDown;
    TDropUp OnDropUp;
    TDropDownButtonItemClick OnDropDownHeaderButtonClick;
    TDropDownButtonItemClick OnDropDownFooterButtonClick;
    TDrawBackGroundEvent OnDrawHeader;
    TDrawBackGroundEvent OnDrawFooter;
    TGetTextEvent OnGetHeaderText;
    TGetTextEvent OnGetFooterText;

    // --- the drop-down's operations; descendants customise the base through these
    virtual void CreateDropDownForm();
    virtual void CreateDropDownButton();
    virtual void SizeDropDownButton();
    virtual void DoBeforeDropDown();
    virtual void FocusDropDownControl() {}
    virtual void ShowDropDown();
    virtual void PlaceDropDownControl();
    virtual void SizeDropDownForm();
    virtual void HideDropDown(bool cancelled);
    virtual void FocusEdit();
    virtual void DropDownFormDestroy(TObject* sender) {}
    virtual void PopupWheelDown(TObject* sender, TShiftState shift, POINT mousePos, bool& handled);
    virtual void PopupWheelUp(TObject* sender, TShiftState shift, POINT mousePos, bool& handled);
    virtual void SendChar(TObject* sender, char& key);
    virtual void SendKeyDown(TObject* sender, Word& key, TShiftState shift);
    virtual void SendKeyUp(TObject* sender, Word& key, TShiftState shift);
    virtual void ControlKeyDown(TObject* sender, Word& key, TShiftState shift);
    virtual void ControlKeyUp(TObject* sender, Word& key, TShiftState shift);
    virtual void ControlKeyPress(TObject* sender, char& key);
    virtual void UpdateDropDownHook(TObject* sender) {}
    virtual void WheelDownHook() {}
    virtual void WheelUpHook() {}
    virtual void PaintSelectedText();
    virtual void SetEditRect();
    virtual void AdjustButtonBounds();

protected:
    // The colours of a popup list with a header (the multi-column drop-down, the grid drop-down).
    struct TListColors {
        TColor& Header;
        TColor& HeaderTo;
        TFont& HeaderFont;
        TColor& SelectionText;
        TColor& Line;
        TColor& FixedLine;
    };
    // A selection style for such a list: styles 1 to 3 bring their line colours, then the base's.
    void SetListSelectionStyle(Integer style, TColor& line, TColor& fixedLine);
    // An appearance style 0 to 12 for such a list (8, and numbers outside, change nothing): its colours,
    // its selection style (through SetSelectionStyle) and, for the plain styles 6 and 12, the system's
    // highlight.
    void SetListAppearanceStyle(Integer style, const TListColors& colors);

    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;
    void DefineProperties(TFiler* filer) override;
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void WndProc(TMessage& message) override;
    void KeyDown(Word& key, TShiftState shift) override;
    void KeyPress(char& key) override;
    void DoEnter() override;
    bool DoMouseWheelDown(TShiftState shift, POINT mousePos) override;
    bool DoMouseWheelUp(TShiftState shift, POINT mousePos) override;
    // The minimum height: the font's height plus a quarter of the smaller of it and the system font's.
    Integer MinEditHeight();
    std::pair<Integer, Integer> FontHeights();
    void HeaderChanged(TObject* sender);
    void FooterChanged(TObject* sender);
    void EditButtonClick(TObject* sender);
    // Enter: close accepted; Escape: close cancelled; F4: toggle.
    void DispatchDropKey(Word key);
    // The numeric kinds' clean-up when the focus leaves (LxDropDownEntry.cpp).
    void FinishNumericEntry();
    // A text that is no number, nor one of the blanks the number kinds read as 0 (empty, "Error", "-"): one
    // the program gave, which is kept as it is and that no key computes with.
    bool HoldsNoNumber() const;
    // The kind's character filter; true when the character is done with (LxDropDownEntry.cpp).
    bool FilterChar(TMessage& message);
    bool FilterIntegerChar(TMessage& message, char c);
    bool FilterFloatChar(TMessage& message, char c);
    bool FilterGroupedChar(TMessage& message, char c);
    bool FilterDecimalTail(char c);
    void ToggleSign();
    // Swallows the one change notification a regrouping of the text causes.
    void Change() override;
    void PasteText();
    void GroupThousands();
    void CaretAfterDecimal();
    void CaretBeforeDecimal();

    void WMChar(TMessage& message);
    void WMKeyDown(TMessage& message);
    void WMSize(TMessage& message);
    void WMPaint(TMessage& message);
    void WMGetDlgCode(TMessage& message);
    void WMSetFocus(TMessage& message);
    void WMKillFocus(TMessage& message);
    void WMLButtonDown(TMessage& message);
    void WMLButtonUp(TMessage& message);
    void CMEnabledChanged(TMessage& message);
    void CMEnter(TMessage& message);
    void CMFontChanged(TMessage& message);
    void CMWantSpecialKey(TMessage& message);

    TDropDownForm* FPopupForm = nullptr;       // owned as a component
    TDropDownEditButton* FEditButton = nullptr;  // owned as a component
    TControl* FDropDownControl = nullptr;      // the descendant's; watched through FreeNotification
    TColor FPopupGradientColor = clNone;
    TGradientDirection FPopupGradientDirection = gdHorizontal;
    Integer FSavedDropWidth = -1;
    Integer FSavedDropHeight = -1;
    bool FDroppedDown = false;
    String FCancelText;
    Integer FSelectionStyle = 0;
    Integer FAppearanceStyle = 0;
    TRect FEditRect{};
    bool FClickInSelection = false;
    bool FPaintFocusHighlight = true;
    // The track-bar drop-down shows its popup a second time at 1 x 1 so its shadow takes the final size.
    bool FReshowShadowed = false;
    bool FWinXPOrLater = false;
    bool FHasThemedComCtl = false;
    TDropDownEditKind FEditKind = ekText;
    SmallInt FPrecision = 0;
    bool FSigned = false;
    bool FSuppressChange = false;
    bool FModifiedMirror = false;

private:
    TDropPosition FDropPosition = dpAuto;
    Integer FDropDownWidth = 0;
    Integer FDropDownHeight = 0;
    TColor FDropDownColor = 0xFFFFFF;
    TColor FDropDownBorderColor = 0;
    Integer FDropDownBorderWidth = 1;
    bool FDropDownShadow = true;
    bool FDropDownSizeable = true;
    Integer FDropDownButtonWidth = 17;
    String FDropDownButtonHint;
    bool FEditorEnabled = true;
    bool FDropDownEnabled = false;
    TCustomImageList* FImages = nullptr;  // watched through FreeNotification
    TColor FSelectionColor = clNone;
    TColor FSelectionColorTo = clNone;
    std::unique_ptr<THeaderAppearance> FDropDownHeader;
    std::unique_ptr<TFooterAppearance> FDropDownFooter;
    std::unique_ptr<TLxButtonAppearance> FButtonAppearance;

    void PopupHidden(TObject*);
    // The control can no longer have its popup (it went, hides, is disabled, read-only, re-parented, or the focus
    // was moved elsewhere): the popup closes cancelled and leaves the focus where it is.
    void PopupTieBroken();
    void HoldPopupAlignment(bool hold);
    bool FPopupAlignmentHeld = false;
    bool FClosingByTie = false;
    TPopupTie FPopupTie;
    // Places the popup at its target position and size, topmost, after showing it at 0 x 0.
    void ShowPopupAt(const TRect& target);
    TRect PopupPlacement();
    void RedirectControlKeys();
};
