// kvMaskEdit.h - the mask editor: a single-line text editor whose text is constrained by an edit mask of
// one of three kinds (a picture mask, a regular expression, a regular expression with automatic
// completion). The properties hold the mask settings and format values for display; the editor routes
// keys, mouse and clipboard actions to its mode object (kvMaskEditModes.h). With a blank mask everything
// falls back to the text editor.
#pragma once

#include <memory>

#include "editors/controls/kvMaskEditModes.h"
#include "editors/controls/kvTextEdit.h"

using TkvMaskEditModeFactory = TkvMaskEditCustomMode* (*)(TkvCustomMaskEdit* edit,
                                                           TkvCustomMaskEditProperties* properties);

class TkvCustomMaskEditProperties : public TkvCustomTextEditProperties {
    HX_CLASS(TkvCustomMaskEditProperties, TkvCustomTextEditProperties)
public:
    explicit TkvCustomMaskEditProperties(TPersistent* owner);
    ~TkvCustomMaskEditProperties() override;
    static const TkvEditPropertiesClass& Class();
    const TkvEditPropertiesClass& PropertiesClass() const override { return Class(); }
    void Assign(TPersistent* source) override;

    // --- Settings
    TkvEditMaskKind MaskKind() const { return FMaskKind; }
    void WriteMaskKind(TkvEditMaskKind value) { SetAndChange(FMaskKind, value); }
    // The stored mask, or with the standard kind and no mask of its own the data binding's default mask.
    String EffectiveEditMask() const;
    String StoredEditMask() const { return FEditMask; }
    // Loads the mask into a mode first, so an invalid expression raises and nothing is stored.
    void WriteEditMask(const String& value);
    // The field alone, without a check or notification (the editor's kind change clears and restores it).
    void StoreEditMask(const String& value);
    bool CaseInsensitive() const { return FCaseInsensitive; }
    void WriteCaseInsensitive(bool value);
    bool IgnoreMaskBlank() const { return FIgnoreMaskBlank; }
    void WriteIgnoreMaskBlank(bool value) { FIgnoreMaskBlank = value; }
    bool AlwaysShowBlanksAndLiterals() const { return FAlwaysShowBlanksAndLiterals; }
    void WriteAlwaysShowBlanksAndLiterals(bool value) { SetAndChange(FAlwaysShowBlanksAndLiterals, value); }
    const String& EmptyMaskText() const { return FEmptyMaskText; }
    void SetEmptyMaskText(const String& value) { FEmptyMaskText = value; }
    void WriteCharCase(TEditCharCase value) override;

    // Whether the unfocused text is in the mask's form; an editor that formats it itself answers false.
    virtual bool MasksUnfocusedText() const { return true; }
    static bool IsMaskBlank(const String& mask) { return IsMaskTextBlank(mask); }
    bool IsMasked() const { return !IsMaskBlank(EffectiveEditMask()); }
    // The mode class for a kind; descendants may answer their own.
    virtual TkvMaskEditModeFactory ModeClass(TkvEditMaskKind kind) const;
    // A detached mode of the class for MaskKind, without a mask; the caller owns it.
    TkvMaskEditCustomMode* CreateMode();
    // Nil for a blank mask, else a detached mode loaded with the effective mask.
    TkvMaskEditCustomMode* CreateDisplayMode();

    // --- Overrides
    TClass GetEditClass() const override;
    Cardinal GetSupportedOperations() const override;
    bool CanFormatValue(const Variant& value) const override;
    bool CanFormatValueFocused(const Variant& value, bool focused) const override;
    bool UseLookupData() const override;
    void MaxLengthChanged() override;
    void PrepareDisplayValue(const Variant& editValue, Variant& displayValue, bool focused) override;
    void ValidateDisplayValue(Variant& displayValue, String& errorText, bool& error, TkvCustomEdit* edit) override;

protected:
    TkvCustomMaskEditProperties(TPersistent* owner, TkvEditPropertiesValuesFactory assignedValuesClass);

private:
    bool DisplayModeMatches(const String& mask) const;

    TkvEditMaskKind FMaskKind = emkStandard;
    String FEditMask;
    bool FCaseInsensitive = true;
    bool FIgnoreMaskBlank = false;
    bool FAlwaysShowBlanksAndLiterals = false;
    String FEmptyMaskText;
    std::unique_ptr<TkvMaskEditCustomMode> FDisplayMode;
    bool FResettingMaxLength = false;
};

class TkvMaskEditProperties : public TkvCustomMaskEditProperties {
    HX_CLASS(TkvMaskEditProperties, TkvCustomMaskEditProperties)
public:
    explicit TkvMaskEditProperties(TPersistent* owner) : TkvCustomMaskEditProperties(owner) {}
    static void Describe(TClassInfoBuilder& builder);
    static const TkvEditPropertiesClass& Class();
    const TkvEditPropertiesClass& PropertiesClass() const override { return Class(); }
};

class TkvCustomMaskEdit : public TkvCustomTextEdit {
    HX_CLASS(TkvCustomMaskEdit, TkvCustomTextEdit)
public:
    explicit TkvCustomMaskEdit(TComponent* owner) : TkvCustomMaskEdit(owner, MaskEditClasses()) {}
    ~TkvCustomMaskEdit() override;
    static void Describe(TClassInfoBuilder&) {}
    static const TkvEditClasses& MaskEditClasses();

    TkvCustomMaskEditProperties* ActiveMaskProperties() {
        return static_cast<TkvCustomMaskEditProperties*>(ActiveProperties());
    }
    bool IsMasked() { return ActiveMaskProperties()->IsMasked(); }
    TkvMaskEditCustomMode* Mode() const { return FMode.get(); }
    bool ShiftSelecting() const { return FShiftSelecting; }
    void SetShiftSelecting(bool value) { FShiftSelecting = value; }
    bool KeySending() const { return FKeySending; }
    const String& MaskedText() const { return FMaskedText; }

    // Keys and characters the editor sends itself: its own key events stay silent for them.
    void SendKey(Word key);
    void SendCharKey(Char ch);
    String InnerText();
    String EmptyValue();
    void NotifyTextChanged(const String& text);

    // Asked before the standard mode stores a typed character at a 1-based position; may change it.
    virtual bool AcceptCharAt(Char& ch, Integer position) { return true; }
    virtual void ReapplyText();

    // --- Overrides of the text editor
    void KeyDownHandler(Word& key, TShiftState shift) override;
    void KeyPressHandler(char& key) override;
    void CutToClipboard() override;
    void PasteFromClipboard() override;
    void SetEditingText(const String& text) override;
    void SetInternalValue(const Variant& value) override;
    void EditModified(TObject* sender = nullptr) override;
    void DisplayToEditValue(const Variant& displayValue, Variant& editValue, bool editFocused) override;
    void GetInnerText(String& text) override;
    bool SetInnerText(const String& text) override;
    void SynchronizeDisplayValue() override;
    void Loaded() override;
    void PropertiesChanged(TObject* sender) override;
    void SetInnerSelStart(Integer value) override;
    void SetInnerSelLength(Integer value) override;
    void DblClick() override;

protected:
    TkvCustomMaskEdit(TComponent* owner, const TkvEditClasses& classes);
    void KeyDown(Word& key, TShiftState shift) override;
    void KeyPress(char& key) override;
    void KeyUp(Word& key, TShiftState shift) override;
    void MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
    void MouseMove(TShiftState shift, Integer x, Integer y) override;
    void DoEnter() override;

private:
    bool ShowsFittedText();
    bool ShowsMaskedText();
    // The value of a text in the editor: the mask's value of a masked text, else the text itself.
    String ValueOfShownText(const String& text);
    void ReplaceMode(bool& maskCleared);
    void ApplyMask(const String& mask, bool maskCleared);
    void ApplyCharCase();
    void HandleModeKey(Word& key, TShiftState shift);
    template <class F>
    void WhileSending(F&& send);

    std::unique_ptr<TkvMaskEditCustomMode> FMode;
    bool FShiftSelecting = false;
    bool FKeySending = false;
    String FMaskedText;
};

class TkvMaskEdit : public TkvCustomMaskEdit {
    HX_CLASS(TkvMaskEdit, TkvCustomMaskEdit)
public:
    explicit TkvMaskEdit(TComponent* owner) : TkvCustomMaskEdit(owner) {}
    static void Describe(TClassInfoBuilder& builder);
    TkvMaskEditProperties* Properties() const { return static_cast<TkvMaskEditProperties*>(OwnProperties()); }
    void SetProperties(TkvMaskEditProperties* value) { OwnProperties()->Assign(value); }
};

void StartKvMaskEdit();
void FinishKvMaskEdit();
