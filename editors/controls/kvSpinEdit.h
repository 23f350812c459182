// kvSpinEdit.h - the spin editor: a numeric mask editor whose value moves by an increment with its spin
// buttons (held down they repeat), the arrow and Page keys and the mouse wheel, stays inside optional
// bounds by stopping, clamping or wrapping round, and can also be typed.
#pragma once

#include <memory>

#include "editors/controls/kvMaskEdit.h"
#include "editors/controls/kvSpinEditValues.h"
#include "editors/controls/kvTextEditViewInfo.h"
#include "platform/ui/Timer.h"

enum TkvSpinEditButtonsPosition : Byte { sbpHorzLeftRight, sbpHorzRight, sbpVert };
HX_ENUM_INFO(TkvSpinEditButtonsPosition, sbpHorzLeftRight, sbpHorzRight, sbpVert)


// How a step that leaves the bounds ends: nothing happens, the value stops at the bound, or it wraps.
enum TkvSpinMode : Byte { smStop, smClamp, smWrap };

// Button indexes: the two plain buttons and the two fast (LargeIncrement) ones.
constexpr Integer kvSpinDown = 0, kvSpinUp = 1, kvSpinFastDown = 2, kvSpinFastUp = 3;

using TkvSpinEditGetValueEvent =
    TDelegate<void(TObject* Sender, const String& AText, Variant& AValue, String& ErrorText, bool& Error)>;

class TkvCustomSpinEditProperties;
class TkvSpinEditViewInfo;

// The spin buttons' layout (kvSpinEditButtons.cpp). All of them are placed at once, when the last one is
// initialised: from the right, fast up, then up and down (stacked, or side by side with down on the left
// of up or, for sbpHorzLeftRight, at the left edge), then fast down. Themed buttons take the spin theme's
// parts and leave a one-pixel delimiter between up and down; a key-driven spin shows its button pressed.
class TkvSpinEditViewData : public TkvCustomTextEditViewData {
    HX_CLASS(TkvSpinEditViewData, TkvCustomTextEditViewData)
public:
    using TkvCustomTextEditViewData::TkvCustomTextEditViewData;
    bool IsButtonPressedForced(TkvCustomEditViewInfo* viewInfo, Integer index) override;
    void InitButtonViewInfo(TkvCanvas* canvas, TkvCustomEditViewInfo* viewInfo, TRect& r, Integer index) override;
    void PlaceButton(TkvCanvas* canvas, TkvCustomEditViewInfo* viewInfo, TRect& r, Integer index) override;
    void CalcButtonNativeState(TkvEditButtonViewInfo* button) override;
    // The spin theme class is usable for this view data's native style.
    bool IsSpinThemed() const;

private:
    void PlaceSpinButtons(TkvCanvas* canvas, TkvSpinEditViewInfo* viewInfo, TRect& r);
    Integer ThemedHorzWidth(TkvCanvas* canvas, TkvCustomEditViewInfo* viewInfo);
};

// Draws the spin buttons: themed parts, the shared frame lines of the hot-flat, ultra-flat and Office 2003
// styles (neighbouring buttons share a line), the common frames otherwise, and the arrows.
class TkvSpinEditViewInfo : public TkvCustomTextEditViewInfo {
    HX_CLASS(TkvSpinEditViewInfo, TkvCustomTextEditViewInfo)
public:
    Byte Position = 2;      // a TkvSpinEditButtonsPosition
    Integer ArrowSize = 0;  // the arrow height of unthemed buttons
    bool HasDelimiter = false;
    TPoint DelimiterFrom{}, DelimiterTo{};  // both ends drawn

    void Assign(TkvContainerViewInfo* source) override;
    void MoveBy(Integer dx, Integer dy) override;
    void PaintContent(TkvCanvas* canvas) override;
    void PaintButton(TkvCanvas* canvas, Integer index) override;
    void DrawButtonContent(TkvCanvas* canvas,
                           Integer index,
                           const TRect& r,
                           TColor contentColor,
                           TColor backgroundColor) override;
    // The frame kind of a button in the hot-flat and in the ultra-flat or Office 2003 styles.
    Integer HotFlatFrameKind(Integer index) const;
    Integer UltraFlatFrameKind(Integer index) const;

private:
    void PaintHotFlatButton(TkvCanvas* canvas, Integer index);
    void PaintUltraFlatButton(TkvCanvas* canvas, Integer index);
    bool HasFastButtons() const { return ButtonCount() == 4; }
};

class TkvSpinEditButtons : public TPersistent {
    HX_CLASS(TkvSpinEditButtons, TPersistent)
public:
    explicit TkvSpinEditButtons(TkvCustomSpinEditProperties* owner) : FOwner(owner) {}
    static void Describe(TClassInfoBuilder& builder);
    void Assign(TPersistent* source) override;

    TkvSpinEditButtonsPosition Position() const { return FPosition; }
    void WritePosition(TkvSpinEditButtonsPosition value);
    bool ShowFastButtons() const { return FShowFastButtons; }
    void WriteShowFastButtons(bool value);

private:
    TkvCustomSpinEditProperties* FOwner;
    TkvSpinEditButtonsPosition FPosition = sbpVert;
    bool FShowFastButtons = false;
};

class TkvSpinEditPropertiesValues : public TkvTextEditPropertiesValues {
    HX_CLASS(TkvSpinEditPropertiesValues, TkvTextEditPropertiesValues)
public:
    explicit TkvSpinEditPropertiesValues(TkvCustomEditProperties* owner) : TkvTextEditPropertiesValues(owner) {}
    static void Describe(TClassInfoBuilder&) {}
    void Assign(TPersistent* source) override;
    void Reset() override;
    bool ValueType() const { return FValueType; }
    void WriteValueType(bool value) { FValueType = value; }

private:
    bool FValueType = false;
};

class TkvCustomSpinEditProperties : public TkvCustomMaskEditProperties {
    HX_CLASS(TkvCustomSpinEditProperties, TkvCustomMaskEditProperties)
public:
    explicit TkvCustomSpinEditProperties(TPersistent* owner);
    ~TkvCustomSpinEditProperties() override;
    static const TkvEditPropertiesClass& Class();
    const TkvEditPropertiesClass& PropertiesClass() const override { return Class(); }
    void Assign(TPersistent* source) override;

    // --- Settings
    Double Increment() const { return FIncrement; }
    void WriteIncrement(Double value) { SetAndChange(FIncrement, value); }
    bool StoresIncrement() const { return FIncrement != 1; }
    Double LargeIncrement() const { return FLargeIncrement; }
    void WriteLargeIncrement(Double value) { SetAndChange(FLargeIncrement, value); }
    bool StoresLargeIncrement() const { return FLargeIncrement != 10; }
    bool CanEdit() const { return FCanEdit; }
    void WriteCanEdit(bool value) { SetAndChange(FCanEdit, value); }
    bool Circular() const { return FCircular; }
    void WriteCircular(bool value) { SetAndChange(FCircular, value); }
    bool ExceptionOnInvalidInput() const { return FExceptionOnInvalidInput; }
    void WriteExceptionOnInvalidInput(bool value) { FExceptionOnInvalidInput = value; }
    bool UseCtrlIncrement() const { return FUseCtrlIncrement; }
    void WriteUseCtrlIncrement(bool value) { FUseCtrlIncrement = value; }
    TkvSpinEditButtons* SpinButtons() const { return FSpinButtons.get(); }
    void WriteSpinButtons(TkvSpinEditButtons* value) { FSpinButtons->Assign(value); }
    // The assigned type, or the data binding's: integer fields give vtInt, anything else vtFloat.
    TkvSpinEditValueType ValueType() const;
    void WriteValueType(TkvSpinEditValueType value);
    bool StoresValueType() const { return SpinAssignedValues()->ValueType(); }
    TkvSpinEditPropertiesValues* SpinAssignedValues() const {
        return static_cast<TkvSpinEditPropertiesValues*>(AssignedValues());
    }

    TkvSpinEditGetValueEvent OnGetValue;

    // --- Value type and bounds
    Extended ReadMaxValue() const { return InValueType(MaxValue()); }
    Extended ReadMinValue() const { return InValueType(MinValue()); }
    bool HasActiveBounds() const { return ReadMaxValue() > ReadMinValue(); }
    // x rounded for vtInt.
    Extended InValueType(Extended x) const;
    // A number in the value type, held at the type's ends; anything else as it is.
    Variant ConvertToValueType(const Variant& value) const;
    virtual TkvSpinMode SpinMode() const;
    virtual bool ClampsValue() const { return true; }
    virtual bool IsDisplayTextNumeric() const { return true; }
    virtual bool KeepsSelectionOnSpin() const { return false; }
    // The own handler or the repository item's.
    bool HasGetValueHandler() const { return static_cast<bool>(OnGetValue); }
    bool IsValidSpinChar(Char ch) const;

    // --- Overrides
    TClass GetEditClass() const override;
    void Changed() override;
    bool IsNumericKind() const override { return true; }
    bool CanFormatValueFocused(const Variant& value, bool focused) const override;
    void PrepareDisplayValue(const Variant& editValue, Variant& displayValue, bool focused) override;
    void GetEmptyDisplayValue(Variant& value) override;
    void ValidateDisplayValue(Variant& displayValue, String& errorText, bool& error, TkvCustomEdit* edit) override;
    bool IsDisplayValueValid(Variant& displayValue, bool editFocused) override;

protected:
    TkvCustomSpinEditProperties(TPersistent* owner, TkvEditPropertiesValuesFactory assignedValuesClass);

private:
    void SyncFastButtons();

    Double FIncrement = 1;
    Double FLargeIncrement = 10;
    bool FCanEdit = true;
    bool FCircular = false;
    bool FExceptionOnInvalidInput = false;
    bool FUseCtrlIncrement = false;
    TkvSpinEditValueType FValueType = vtFloat;
    std::unique_ptr<TkvSpinEditButtons> FSpinButtons;
};

class TkvSpinEditProperties : public TkvCustomSpinEditProperties {
    HX_CLASS(TkvSpinEditProperties, TkvCustomSpinEditProperties)
public:
    explicit TkvSpinEditProperties(TPersistent* owner) : TkvCustomSpinEditProperties(owner) {}
    static void Describe(TClassInfoBuilder& builder);
    static const TkvEditPropertiesClass& Class();
    const TkvEditPropertiesClass& PropertiesClass() const override { return Class(); }
};

class TkvCustomSpinEdit : public TkvCustomMaskEdit {
    HX_CLASS(TkvCustomSpinEdit, TkvCustomMaskEdit)
public:
    explicit TkvCustomSpinEdit(TComponent* owner) : TkvCustomSpinEdit(owner, SpinEditClasses()) {}
    ~TkvCustomSpinEdit() override;
    static void Describe(TClassInfoBuilder&) {}
    static const TkvEditClasses& SpinEditClasses();

    TkvCustomSpinEditProperties* ActiveSpinProperties() {
        return static_cast<TkvCustomSpinEditProperties*>(ActiveProperties());
    }

    virtual Variant Value();
    virtual void SetValue(const Variant& value);
    // One step with a button; true when the text changed.
    virtual bool DoSpin(Integer buttonIndex);
    virtual Extended GetIncrement(Integer buttonIndex);
    // A spun value (in the value type) as the edit value to set.
    virtual Variant SpinValueToEditValue(const Variant& value) { return value; }
    // The filter of typed characters and Backspace.
    virtual bool IsValidSpinChar(char ch) { return ActiveSpinProperties()->IsValidSpinChar(ch); }
    void StopSpinning();
    // Parses the text into value (in the value type); an unparsable text falls back to the last accepted value.
    bool ParseSpinText(const String& text, bool raiseOnError, String& errorText, Variant& value);
    bool TextTyped() const { return FTextTyped; }
    Integer SpinKeyState() const { return FSpinKeyState; }
    bool IsSpinning() const { return FTimer != nullptr; }

    // --- Overrides
    void KeyDownHandler(Word& key, TShiftState shift) override;
    void KeyUpHandler(Word& key, TShiftState shift) override;
    void EditModified(TObject* sender = nullptr) override;
    void CutToClipboard() override;
    void PasteFromClipboard() override;
    void InternalSetEditValue(const Variant& value, bool validate) override;
    // The number an edit value stands for: a number itself, a text read as one, 0 for an empty value;
    // a text that is no number leaves the last accepted value.
    Variant NumberOfEditValue(const Variant& edit) const;
    void ButtonDown(Integer index) override;
    void ButtonUp(Integer index) override;
    void DblClick() override;
    void FocusChanged() override;
    void ValueBoundsChanged() override;
    bool DoMouseWheel(TShiftState shift, Integer wheelDelta, POINT mousePos) override;

protected:
    TkvCustomSpinEdit(TComponent* owner, const TkvEditClasses& classes);
    void KeyPress(char& key) override;
    void MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
    void MouseMove(TShiftState shift, Integer x, Integer y) override;

private:
    bool FindSpinValue(Integer buttonIndex, Variant& result);
    Extended WrapIntoBounds(Extended value, Extended low, Extended high);
    void ApplySpinValue(const Variant& value, bool& changed);
    void TimerFired(TObject*);
    static Integer SpinKeyButton(Word key);

    Variant FInternalValue{Integer(0)};
    bool FKeyTyping = false;
    bool FTextTyped = false;
    Integer FSpinKeyState = 0;
    Integer FHeldButton = -1;
    std::unique_ptr<TTimer> FTimer;
};

class TkvSpinEdit : public TkvCustomSpinEdit {
    HX_CLASS(TkvSpinEdit, TkvCustomSpinEdit)
public:
    explicit TkvSpinEdit(TComponent* owner) : TkvCustomSpinEdit(owner) {}
    static void Describe(TClassInfoBuilder& builder);
    TkvSpinEditProperties* Properties() const { return static_cast<TkvSpinEditProperties*>(OwnProperties()); }
    void SetProperties(TkvSpinEditProperties* value) { OwnProperties()->Assign(value); }
    Variant PublishedValue() const { return const_cast<TkvSpinEdit*>(this)->Value(); }
    void WritePublishedValue(const Variant& value) { SetValue(value); }
    bool StoresValue() const;
};

void StartKvSpinEdit();
void FinishKvSpinEdit();
