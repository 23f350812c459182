// kvCheckBox.h - the check box editor: a variant value shown as one of three check states (unchecked,
// checked, grayed), toggled by mouse, Space or its accelerator. The properties map values to states and
// back; the view data lays out the box and the caption; the view info paints the box with a user glyph
// strip, through the visual theme, or by hand in the editor border styles. kvCheckBox.cpp holds the
// properties and the control, kvCheckBoxPainting.cpp the layout and painting.
//
// Check state cycle (Toggle): unchecked -> (grayed, with AllowGrayed) -> checked -> unchecked.
// Box button state: normal <-> hot (mouse over) -> pressed (left press or Space down) -> Toggle on the
// release over the box [ButtonStatesChanged] or on Space up [KeyUp].
#pragma once

#include <memory>

#include "editors/kvEdit.h"
#include "platform/ui/ControlActions.h"

class TkvCustomCheckBox;

enum TkvCheckBoxState : Byte { cbsUnchecked, cbsChecked, cbsGrayed };
HX_ENUM_INFO(TkvCheckBoxState, cbsUnchecked, cbsChecked, cbsGrayed)
enum TkvCheckBoxNullValueShowingStyle : Byte { nssUnchecked, nssInactive, nssGrayedChecked };
HX_ENUM_INFO(TkvCheckBoxNullValueShowingStyle, nssUnchecked, nssInactive, nssGrayedChecked)

// Box button states of the view info.
constexpr Byte kvcbsNormal = 0, kvcbsHot = 1, kvcbsPressed = 2, kvcbsDisabled = 3;

class TkvCustomCheckBoxProperties : public TkvCustomEditProperties {
    HX_CLASS(TkvCustomCheckBoxProperties, TkvCustomEditProperties)
public:
    explicit TkvCustomCheckBoxProperties(TPersistent* owner);
    ~TkvCustomCheckBoxProperties() override;
    static const TkvEditPropertiesClass& Class();
    const TkvEditPropertiesClass& PropertiesClass() const override { return Class(); }
    void Assign(TPersistent* source) override;
    void DefineProperties(TFiler* filer) override;

    // The state a value stands for: equal to ValueChecked, else to ValueUnchecked, else grayed.
    TkvCheckBoxState GetState(const Variant& value) const;
    // The value that stands for a state.
    const Variant& ValueOfState(TkvCheckBoxState state) const;

    // Overrides of the editor properties.
    TClass GetEditClass() const override;
    void GetDisplayText(const Variant& value, bool flag, WideString& text) override;
    bool CompareDisplayValues(const Variant& value1, const Variant& value2) override;
    bool CanFormatValue(const Variant& value) const override;
    Cardinal GetButtonAreaFlags() const override { return 149; }
    bool CanCompareEditValues() const override { return true; }
    bool HasSeparateChangeEvents() const override { return true; }

    // An in-place check box is always centred.
    virtual bool UseAlignmentInPlace() const { return false; }
    // The owned glyph strip, made on the first read.
    virtual TBitmap* ReadGlyph() const;
    // False: the standalone caption rectangle moves 1 pixel up.
    virtual bool KeepCaptionLevel() const { return false; }

    TAlignment Alignment() const { return const_cast<TkvCustomCheckBoxProperties*>(this)->ReadAlignment()->Horz(); }
    void SetAlignment(TAlignment value) { ReadAlignment()->WriteHorz(value); }
    bool StoresAlignmentHorz() const { return const_cast<TkvCustomCheckBoxProperties*>(this)->ReadAlignment()->StoresHorz(); }
    bool AllowGrayed() const { return FAllowGrayed; }
    void SetAllowGrayed(bool value) { FAllowGrayed = value; }
    const String& Caption() const { return FCaption; }
    void SetCaption(const String& value) { FCaption = value; }
    // A caption was read from an older stream and waits to become the control's Caption.
    bool CaptionRead() const { return FCaptionRead; }
    void ClearCaptionRead() { FCaptionRead = false; }
    const WideString& DisplayChecked() const { return FDisplayChecked; }
    void SetDisplayChecked(const WideString& value) { FDisplayChecked = value; }
    bool StoresDisplayChecked() const;
    const WideString& DisplayUnchecked() const { return FDisplayUnchecked; }
    void SetDisplayUnchecked(const WideString& value) { FDisplayUnchecked = value; }
    bool StoresDisplayUnchecked() const;
    const WideString& DisplayGrayed() const { return FDisplayGrayed; }
    void SetDisplayGrayed(const WideString& value) { FDisplayGrayed = value; }
    bool StoresDisplayGrayed() const { return !FDisplayGrayed.empty(); }
    bool FullFocusRect() const { return FFullFocusRect; }
    void SetFullFocusRect(bool value) { SetAndChange(FFullFocusRect, value); }
    TBitmap* GlyphIfAny() const { return FGlyph.get(); }
    // Copies into the owned bitmap; nil frees it.
    void WriteGlyph(TBitmap* value);
    bool StoresGlyph() const { return FGlyph && !FGlyph->Empty(); }
    Integer GlyphCount() const { return FGlyphCount; }
    void SetGlyphCount(Integer value);
    bool MultiLine() const { return FMultiLine; }
    void SetMultiLine(bool value) { SetAndChange(FMultiLine, value); }
    TkvCheckBoxNullValueShowingStyle NullStyle() const { return FNullStyle; }
    void SetNullStyle(TkvCheckBoxNullValueShowingStyle value) { SetAndChange(FNullStyle, value); }
    const Variant& ValueChecked() const { return FValueChecked; }
    void SetValueChecked(const Variant& value);
    bool StoresValueChecked() const;
    const Variant& ValueGrayed() const { return FValueGrayed; }
    void SetValueGrayed(const Variant& value);
    bool StoresValueGrayed() const { return !VarIsNull(FValueGrayed); }
    const Variant& ValueUnchecked() const { return FValueUnchecked; }
    void SetValueUnchecked(const Variant& value);
    bool StoresValueUnchecked() const;

private:
    // A new value must differ (in type or value) from all three; Null only where allowed.
    bool AcceptsValue(const Variant& value, bool nullAllowed) const;
    void SetValue(Variant& field, const Variant& value, bool nullAllowed);
    void GlyphChanged(TObject*) { Changed(); }

    bool FAllowGrayed = false;
    String FCaption;
    bool FCaptionRead = false;
    WideString FDisplayChecked, FDisplayUnchecked, FDisplayGrayed;
    bool FFullFocusRect = false;
    mutable std::unique_ptr<TBitmap> FGlyph;  // made on the first read
    Integer FGlyphCount = 6;
    bool FMultiLine = false;
    TkvCheckBoxNullValueShowingStyle FNullStyle = nssGrayedChecked;
    Variant FValueChecked{true};
    Variant FValueGrayed{Null};
    Variant FValueUnchecked{false};
};

class TkvCheckBoxProperties : public TkvCustomCheckBoxProperties {
    HX_CLASS(TkvCheckBoxProperties, TkvCustomCheckBoxProperties)
public:
    using TkvCustomCheckBoxProperties::TkvCustomCheckBoxProperties;
    static void Describe(TClassInfoBuilder& builder);
};

// The check box paints no container border of its own.
class TkvCheckBoxStyle : public TkvEditStyle {
    HX_CLASS(TkvCheckBoxStyle, TkvEditStyle)
public:
    using TkvEditStyle::TkvEditStyle;
    static void Describe(TClassInfoBuilder&) {}
    static TkvCustomContainerStyle* New(TPersistent* owner, TkvStyleState state, TkvCustomContainerStyle* parent) {
        return new TkvCheckBoxStyle(owner, false, state, parent);
    }
    bool HasBorder() const override { return false; }
};

class TkvCustomCheckBoxViewInfo : public TkvCustomEditViewInfo {
    HX_CLASS(TkvCustomCheckBoxViewInfo, TkvCustomEditViewInfo)
public:
    Byte CheckAlignment = 0;  // 0 left, 1 right, 2 centre
    TkvEditBorderStyle CheckBorderStyle = ebsNone;
    TBitmap* CheckGlyph = nullptr;  // the properties'
    Integer CheckGlyphCount = 0;
    TRect CheckBoxBounds{};
    Byte CheckButtonState = kvcbsNormal;
    TRect FocusBounds{};
    bool FullFocusRect = false;
    bool HasCheckGlyph = false;
    bool TextColorAssigned = false;
    TkvCheckBoxNullValueShowingStyle NullStyle = nssGrayedChecked;
    TkvCheckBoxState CheckState = cbsUnchecked;
    Integer CheckThemeState = 0;  // BP_CHECKBOX state, 0 when not themed
    bool ParentBackgroundThemed = false;
    // The caption and how it is laid out (canvas text flags).
    String Text;
    Cardinal TextFlags = 0;
    TRect TextRect{};

    void PaintContent(TkvCanvas* canvas) override;
    void Assign(TkvContainerViewInfo* source) override;
    TkvRegion* GetRepaintRegion(TkvContainerViewInfo* old) override;
    void MoveBy(Integer dx, Integer dy) override;
    bool InvalidateChanges(HWND window, TkvCustomEditViewInfo* old, const TRect* spare) override;

    // The box of a state in a button state (also for painting a bare value).
    void PaintCheckBox(TkvCanvas* canvas, const TRect& r, TkvCheckBoxState state, Byte buttonState,
                       TColor backgroundColor);

private:
    bool BoxLooksLike(const TkvCustomCheckBoxViewInfo* old) const;
    void PaintGlyphCell(TkvCanvas* canvas, const TRect& r, TkvCheckBoxState state, Byte buttonState,
                        TColor backgroundColor);
    void PaintDrawnBox(TkvCanvas* canvas, TRect r, TkvCheckBoxState state, Byte buttonState,
                       TColor backgroundColor);
    void PaintCaption(TkvCanvas* canvas);
};

class TkvCustomCheckBoxViewData : public TkvCustomEditViewData {
    HX_CLASS(TkvCustomCheckBoxViewData, TkvCustomEditViewData)
public:
    using TkvCustomEditViewData::TkvCustomEditViewData;
    static bool IsNativeStyle(TkvLookAndFeel* lookAndFeel);

    void Calculate(TkvCanvas* canvas, const TRect& bounds, bool isMouseEvent, TkvCustomEditViewInfo* viewInfo,
                   TShiftState shift, Integer mouseButton, TPoint p) override;
    void CalcContentSize(TkvCanvas* canvas, const Variant& value, const TkvEditSizeProperties& maxSize,
                         TSize& size) override;
    // The check box has no container border: no frame is drawn round the caption.
    TkvEditBorderStyle GetEditBorderStyle() override { return ebsNone; }

    TkvCustomCheckBoxProperties* CheckBoxProperties() const {
        return static_cast<TkvCustomCheckBoxProperties*>(Properties);
    }
    // The size of the box: a glyph cell, the themed box or the system's check box.
    TSize GetCheckBoxSize(TkvCanvas* canvas) const;
    // The caption's canvas text flags.
    Cardinal GetTextFlags() const;
    // The appearance of the box for a state: theme state, background colour and focus rectangle.
    void CalcBoxAppearance(TkvCanvas* canvas, TkvCustomCheckBoxViewInfo* viewInfo);

private:
    Byte GetAlignment() const;
    void CalcLayout(TkvCanvas* canvas, TkvCustomCheckBoxViewInfo* viewInfo);
    Byte CalcButtonState(TkvCustomCheckBoxViewInfo* viewInfo, TShiftState shift, Integer mouseButton, TPoint p) const;
    TkvEditBorderStyle GetCheckBorderStyle(Byte hotTrackState) const;
};

class TkvCheckBoxActionLink;

class TkvCustomCheckBox : public TkvCustomEdit {
    HX_CLASS(TkvCustomCheckBox, TkvCustomEdit)
    HX_MESSAGE_MAP()
public:
    explicit TkvCustomCheckBox(TComponent* owner);
    static void Describe(TClassInfoBuilder&) {}
    static const TkvEditClasses& Classes();
    void Loaded() override;

    TkvCheckBoxProperties* Properties() const { return static_cast<TkvCheckBoxProperties*>(OwnProperties()); }
    void SetProperties(TkvCheckBoxProperties* value) { OwnProperties()->Assign(value); }
    TkvCustomCheckBoxProperties* ActiveCheckBoxProperties() const {
        return static_cast<TkvCustomCheckBoxProperties*>(const_cast<TkvCustomCheckBox*>(this)->ActiveProperties());
    }
    TkvCheckBoxStyle* CheckBoxStyle() const { return static_cast<TkvCheckBoxStyle*>(Style()); }
    TkvCustomCheckBoxViewInfo* CheckBoxViewInfo() const {
        return static_cast<TkvCustomCheckBoxViewInfo*>(EditViewInfo());
    }

    bool Checked() const { return State() == cbsChecked; }
    void SetChecked(bool value) { SetState(value ? cbsChecked : cbsUnchecked); }
    TkvCheckBoxState State() const;
    void SetState(TkvCheckBoxState value);
    bool StoresState() const;
    bool SpaceDown() const { return FSpaceDown; }
    virtual void Toggle();

    // Overrides of the editor and the container.
    void ClearValue() override { SetChecked(false); }
    TkvContainerStyleValues GetHiddenStyleValues() const override;
    bool UsesParentColor() const override { return true; }
    bool RedrawOnMove() const override;
    bool CanClickWhileLoading() const override;
    bool StoresEditValue() const override { return false; }  // State is stored instead
    void GetDefaultSize(TSize& size) override;
    void InternalSetEditValue(const Variant& value, bool validate) override;
    void PropertiesChanged(TObject* sender) override;
    void ButtonStatesChanged(TkvCustomEditViewInfo* old) override;
    void Click() override;
    void TextChanged() override;

protected:
    TkvCustomCheckBox(TComponent* owner, const TkvEditClasses& classes);
    bool CanResize(Integer& newWidth, Integer& newHeight) override;
    void DoExit() override;
    void KeyDown(Word& key, TShiftState shift) override;
    void KeyUp(Word& key, TShiftState shift) override;
    void KeyPress(char& key) override;
    void Paint() override;
    TControlActionLink* CreateActionLink() override;
    void ActionChange(TBasicAction* sender, bool checkDefaults) override;

    void CMDialogChar(TMessage& message);
    void CMParentColorChanged(TMessage& message);
    void WMLButtonUp(TMessage& message);

private:
    friend class TkvCheckBoxActionLink;
    // Sets Checked from an action: no click, and the change events it raises are dropped.
    void TakeCheckedFromAction(bool value);
    void InvalidateCheckBox();

    bool FSpaceDown = false;
    bool FInLoaded = false;
    bool FStateSetWhileLoading = false;
    TkvCheckBoxState FLoadedState = cbsUnchecked;
    Integer FClickLockCount = 0;  // Click is swallowed while above 0
};

class TkvCheckBox : public TkvCustomCheckBox {
    HX_CLASS(TkvCheckBox, TkvCustomCheckBox)
public:
    explicit TkvCheckBox(TComponent* owner) : TkvCustomCheckBox(owner) {}
    static void Describe(TClassInfoBuilder& builder);
};

class TkvCheckBoxActionLink : public TControlActionLink {
    HX_CLASS(TkvCheckBoxActionLink, TControlActionLink)
public:
    explicit TkvCheckBoxActionLink(TkvCustomCheckBox* client) : TControlActionLink(client), FCheckBox(client) {}
    void SetChecked(bool value) override;

private:
    bool IsCheckedLinked();
    TkvCustomCheckBox* FCheckBox;
};

// The system check box's cell size, and the mask of its check mark (black where the mark is; nil when
// the system has no check box bitmap).
TSize CheckBoxGlyphSize();
TBitmap* CheckMarkMask();

void StartKvCheckBox();
void FinishKvCheckBox();
