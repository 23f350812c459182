// lsgspin.h - the grid's spin editor: TLsgSpinEdit, a single-line masked edit with an arrow pair at its right
// edge whose text is an integer, a float, a date or a time. The arrows, Up/Down and Page Up/Page Down step the
// value within optional limits (equal limits: none); a character filter keeps the text well-formed while
// typing. The arrow pair TLsgSpinButton holds two TLxTimerSpeedButtons that repeat their click while held
// (first repeat after 400 ms, then every 100 ms).
#pragma once

#include "platform/ui/Buttons.h"
#include "platform/ui/Mask.h"
#include "platform/ui/Timer.h"

enum TSpinDirection { spVertical, spHorizontal };
HX_ENUM_INFO(TSpinDirection, spVertical, spHorizontal)
enum TLsgSpinType { sptNormal, sptFloat, sptDate, sptTime };
HX_ENUM_INFO(TLsgSpinType, sptNormal, sptFloat, sptDate, sptTime)
enum TEditAlign { eaLeft, eaRight, eaCenter };
HX_ENUM_INFO(TEditAlign, eaLeft, eaRight, eaCenter)
enum TArrowKind { arLeft, arRight, arUp, arDown };

class TLxTimerSpeedButton : public TSpeedButton {
    HX_CLASS(TLxTimerSpeedButton, TSpeedButton)
    HX_MESSAGE_MAP()
public:
    explicit TLxTimerSpeedButton(TComponent* owner);
    ~TLxTimerSpeedButton() override;
    static void Describe(TClassInfoBuilder&) {}

    bool ShowFocus() const { return FShowFocus; }
    void SetShowFocus(bool value);
    bool AutoRepeat() const { return FAutoRepeat; }
    void SetAutoRepeat(bool value) { FAutoRepeat = value; }
    TArrowKind ArrowKind() const { return FArrowKind; }
    void SetArrowKind(TArrowKind value) { FArrowKind = value; }
    bool IsWinXP() const { return FIsWinXP; }
    void SetIsWinXP(bool value) { FIsWinXP = value; }
    bool MouseOver() const { return FMouseOver; }
    // Made on the first press; null before.
    TTimer* RepeatTimer() const { return FRepeatTimer; }

protected:
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
    void MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
    void CMMouseEnter(TMessage& message);
    void CMMouseLeave(TMessage& message);
    // One tick of the repeat timer: the next ones come every 100 ms; clicks while the button is held.
    void RepeatTimerTick(TObject* sender);

private:
    void InvalidateParent();

    TTimer* FRepeatTimer = nullptr;  // owned as a component
    bool FShowFocus = false;
    bool FAutoRepeat = false;
    TArrowKind FArrowKind = arUp;
    bool FIsWinXP = false;
    bool FMouseOver = false;
};

class TLsgSpinButton : public TWinControl {
    HX_CLASS(TLsgSpinButton, TWinControl)
    HX_MESSAGE_MAP()
public:
    explicit TLsgSpinButton(TComponent* owner);
    ~TLsgSpinButton() override;
    static void Describe(TClassInfoBuilder& builder);

    TLxTimerSpeedButton* UpArrow() const { return FUpArrow; }
    TLxTimerSpeedButton* DownArrow() const { return FDownArrow; }
    // The arrow keyboard actions go to; the up arrow at first.
    TLxTimerSpeedButton* KeyArrow() const { return FKeyArrow; }
    TWinControl* FocusControl() const { return FFocusControl; }
    void SetFocusControl(TWinControl* value);
    TSpinDirection Direction() const { return FDirection; }
    void SetDirection(TSpinDirection value);
    bool IsWinXP() const { return FIsWinXP; }
    void SetIsWinXP(bool value) { FIsWinXP = value; }
    // A glyph set to none (null or empty) becomes the program's "LsgSpinUp" / "LsgSpinDown" arrow.
    TBitmap* UpGlyph() const { return FUpArrow->Glyph(); }
    void SetUpGlyph(TBitmap* value);
    Integer UpNumGlyphs() const { return FUpArrow->NumGlyphs(); }
    void SetUpNumGlyphs(Integer value) { FUpArrow->SetNumGlyphs(value); }
    TBitmap* DownGlyph() const { return FDownArrow->Glyph(); }
    void SetDownGlyph(TBitmap* value);
    Integer DownNumGlyphs() const { return FDownArrow->NumGlyphs(); }
    void SetDownNumGlyphs(Integer value) { FDownArrow->SetNumGlyphs(value); }

    TNotifyEvent OnUpClick;
    TNotifyEvent OnDownClick;

    void SetBounds(Integer left, Integer top, Integer width, Integer height) override;

protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;
    void KeyDown(Word& key, TShiftState shift) override;
    void WMGetDlgCode(TMessage& message);
    void WMSetFocus(TMessage& message);
    void WMKillFocus(TMessage& message);

private:
    TLxTimerSpeedButton* CreateArrow(TArrowKind kind);
    void ArrowMouseDown(TObject* sender, TMouseButton button, TShiftState shift, Integer x, Integer y);
    void ArrowClick(TObject* sender);
    void SetKeyArrow(TLxTimerSpeedButton* arrow);
    bool CanTakeKeyArrow() const;
    void AdjustArrows(Integer width, Integer height);

    TLxTimerSpeedButton* FUpArrow;
    TLxTimerSpeedButton* FDownArrow;
    TLxTimerSpeedButton* FKeyArrow;
    TWinControl* FFocusControl = nullptr;
    TSpinDirection FDirection = spVertical;
    bool FIsWinXP = false;
};

class TLsgSpinEdit : public TCustomMaskEdit {
    HX_CLASS(TLsgSpinEdit, TCustomMaskEdit)
public:
    explicit TLsgSpinEdit(TComponent* owner);
    ~TLsgSpinEdit() override;
    static void Describe(TClassInfoBuilder& builder);

    TLsgSpinType SpinType() const { return FSpinType; }
    // Rewrites the text through the new kind's value.
    void SetSpinType(TLsgSpinType value);
    // The trimmed text as a decimal integer: 0 when empty, MinValue when it does not convert.
    Integer Value() const;
    void SetValue(Integer value);
    // The text as a float; MinValue when it does not convert.
    double FloatValue() const;
    // Fixed with Precision decimals, or the shortest form when Precision is 0.
    void SetFloatValue(double value);
    // The text as a short-format date; "0" or empty is now; MinDateValue when it does not convert.
    TDateTime DateValue() const;
    void SetDateValue(TDateTime value);
    // The text as a time; 0 when it does not convert. Written with seconds or as "h:nn".
    TDateTime TimeValue() const;
    void SetTimeValue(TDateTime value);

    Integer MinValue() const { return FMinValue; }
    void SetMinValue(Integer value) { FMinValue = value; }
    Integer MaxValue() const { return FMaxValue; }
    void SetMaxValue(Integer value) { FMaxValue = value; }
    double MinFloatValue() const { return FMinFloatValue; }
    void SetMinFloatValue(double value) { FMinFloatValue = value; }
    double MaxFloatValue() const { return FMaxFloatValue; }
    void SetMaxFloatValue(double value) { FMaxFloatValue = value; }
    TDateTime MinDateValue() const { return FMinDateValue; }
    void SetMinDateValue(TDateTime value) { FMinDateValue = value; }
    TDateTime MaxDateValue() const { return FMaxDateValue; }
    void SetMaxDateValue(TDateTime value) { FMaxDateValue = value; }
    Integer Increment() const { return FIncrement; }
    void SetIncrement(Integer value) { FIncrement = value; }
    double IncrementFloat() const { return FIncrementFloat; }
    void SetIncrementFloat(double value) { FIncrementFloat = value; }
    double IncrementFloatPage() const { return FIncrementFloatPage; }
    void SetIncrementFloatPage(double value) { FIncrementFloatPage = value; }
    Integer IncrementHours() const { return FIncrementHours; }
    void SetIncrementHours(Integer value) { FIncrementHours = value; }
    Integer IncrementMinutes() const { return FIncrementMinutes; }
    void SetIncrementMinutes(Integer value) { FIncrementMinutes = value; }
    Integer IncrementSeconds() const { return FIncrementSeconds; }
    void SetIncrementSeconds(Integer value) { FIncrementSeconds = value; }
    Integer Precision() const { return FPrecision; }
    void SetPrecision(Integer value);
    bool ShowSeconds() const { return FShowSeconds; }
    void SetShowSeconds(bool value) { FShowSeconds = value; }
    bool EditorEnabled() const { return FEditorEnabled; }
    void SetEditorEnabled(bool value) { FEditorEnabled = value; }
    bool ReturnIsTab() const { return FReturnIsTab; }
    void SetReturnIsTab(bool value) { FReturnIsTab = value; }
    bool ExcelStyleDecimalSeparator() const { return FExcelStyleDecimalSeparator; }
    void SetExcelStyleDecimalSeparator(bool value) { FExcelStyleDecimalSeparator = value; }
    // Read by the grid only: an empty edit stores an empty cell.
    bool AllowEmptyValue() const { return FAllowEmptyValue; }
    void SetAllowEmptyValue(bool value) { FAllowEmptyValue = value; }
    TSpinDirection Direction() const { return FButton->Direction(); }
    void SetDirection(TSpinDirection value);
    TEditAlign EditAlign() const { return FEditAlign; }
    void SetEditAlign(TEditAlign value);
    bool SpinFlat() const { return FButton->UpArrow()->Flat(); }
    void SetSpinFlat(bool value);
    bool SpinTransparent() const { return FButton->UpArrow()->Transparent(); }
    void SetSpinTransparent(bool value);

    TLsgSpinButton* Button() const { return FButton; }
    // Visual styles for the edit, its arrow pair and the arrows the keyboard and mouse reach.
    void SetButtonState(bool isWinXP);
    bool IsWinXP() const { return FIsWinXP; }

    // Equal limits mean none.
    Integer ClampInteger(Integer value) const;
    double ClampFloat(double value) const;
    TDateTime ClampDate(TDateTime value) const;

    virtual void StepUp(bool page);
    virtual void StepDown(bool page);
    // Whether a typed character may go in (it may be changed on the way).
    virtual bool AcceptsChar(char& key);
    virtual void DoUpClick() { StepUp(false); }
    virtual void DoDownClick() { StepDown(false); }

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void Loaded() override;
    void WndProc(TMessage& message) override;
    void KeyDown(Word& key, TShiftState shift) override;
    void KeyPress(char& key) override;
    void DoEnter() override;
    void DoExit() override;

private:
    void Step(Integer direction, bool page);
    void StepDate(Integer direction);
    void StepTime(Integer direction);
    // Writes the value of the current kind back through its setter.
    void RewriteText();
    void ClampOnExit();
    void SetEditRect();
    // Keeps the minimum height and places the arrow pair after a size change.
    void Resized();
    Integer MinHeight();
    void NudgeWidth();
    void UpClick(TObject*) { DoUpClick(); }
    void DownClick(TObject*) { DoDownClick(); }

    TLsgSpinButton* FButton;  // owned, parented to the edit, not streamed
    TLsgSpinType FSpinType = sptNormal;
    Integer FMinValue = 0, FMaxValue = 100;
    double FMinFloatValue = 0.0, FMaxFloatValue = 100.0;
    TDateTime FMinDateValue = 0, FMaxDateValue = 0;
    Integer FIncrement = 1;
    double FIncrementFloat = 0.1, FIncrementFloatPage = 1.0;
    Integer FIncrementHours = 1, FIncrementMinutes = 1, FIncrementSeconds = 1;
    Integer FPrecision = 0;
    bool FShowSeconds = true;
    bool FEditorEnabled = true;
    bool FReturnIsTab = false;
    bool FExcelStyleDecimalSeparator = false;
    bool FAllowEmptyValue = false;
    TEditAlign FEditAlign = eaLeft;
    TDateTime FDateValue = 0;  // the last stored date and time (kept while loading)
    TDateTime FTimeValue = 0;
    bool FIsWinXP = false;
};
