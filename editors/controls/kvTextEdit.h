// kvTextEdit.h - the single-line text editor and the base of every text-based editor (currency, mask,
// drop-down, combo and the others). It hosts an inner edit for typing and owns a lookup data object that
// completes typed text from the properties' LookupItems and, in combo boxes, drives the item list.
//
// Three values: the edit value (EditValue), the display value (the inner edit's text while it exists) and
// the display text (the painted form: password echo, character case). Program writes of the edit value
// show it through SynchronizeDisplayValue; typed text becomes the edit value through ResyncEditValue; the
// window text (Text) is read and written through the same validation as typed text.
//
// Keyboard handling and the completion from the lookup items are in kvTextEditKeys.cpp.
#pragma once

#include <memory>

#include "editors/controls/kvInnerTextEdit.h"
#include "editors/controls/kvTextEditLookup.h"
#include "editors/controls/kvTextEditProperties.h"
#include "editors/controls/kvTextEditViewInfo.h"

class TkvCustomTextEdit : public TkvCustomEdit, public IkvFormatListener {
    HX_CLASS(TkvCustomTextEdit, TkvCustomEdit)
    HX_MESSAGE_MAP()
public:
    explicit TkvCustomTextEdit(TComponent* owner) : TkvCustomTextEdit(owner, TextEditClasses()) {}
    ~TkvCustomTextEdit() override;
    static void Describe(TClassInfoBuilder& builder);
    static const TkvEditClasses& TextEditClasses();
    void Loaded() override;
    // The inner edit belongs to the editor: a stream of the editor alone must not hold it.
    void GetChildren(const TGetChildProc& proc, TComponent* root) override;

    TkvCustomTextEditProperties* ActiveTextProperties() {
        return static_cast<TkvCustomTextEditProperties*>(ActiveProperties());
    }
    TkvTextEditingStyle EditingStyle() { return ActiveTextProperties()->GetEditingStyle(); }

    // --- What the application calls
    Integer GetLookupItemIndex();
    void SetLookupItemIndex(Integer index);

    // --- State
    bool BeepOnEnter() const { return FBeepOnEnter; }
    void SetBeepOnEnter(bool value) { FBeepOnEnter = value; }
    bool FindSelection() const { return FFindSelection; }
    bool FindSelectionLocked() const { return FFindSelectionLocked; }
    void SetFindSelectionLocked(bool value) { FFindSelectionLocked = value; }
    bool PopupClosedByKey() const { return FPopupClosedByKey; }
    void SetPopupClosedByKey(bool value) { FPopupClosedByKey = value; }
    bool LookupTextLocked() const { return FLookupTextLocked; }
    void SetLookupTextLocked(bool value) { FLookupTextLocked = value; }
    bool SettingInnerValue() const { return FSettingInnerValue; }
    bool PostingByKey() const { return FPostingByKey; }
    // The editing permission is being asked (OnEditing runs).
    bool InEditingEvent() const { return EditingLockCount() > 0; }
    TkvCustomTextEditLookupData* LookupData() const { return FLookupData.get(); }

    IkvInnerTextEdit* GetInnerEdit() const;
    IkvTextEditLookupData* GetLookupData() const { return FLookupData.get(); }
    // The inner selection; 0 in tesNoEdit, and in tesFixedList while there is no find selection.
    Integer InnerSelStart();
    Integer InnerSelLength();
    void SetFindSelection(bool value);
    void SelectRange(Integer start, Integer length);
    Integer GetCaretCharIndex();

    // --- Overrides of the base editor
    void PlaceInnerEdit() override;
    bool IsEditingKey(Word key, TShiftState shift) override;
    bool IsEditingChar(char ch) override;
    void EditModified(TObject* sender = nullptr) override;
    void KeyDownHandler(Word& key, TShiftState shift) override;
    void KeyPressHandler(char& key) override;
    bool IsValidChar(char ch) override;
    void GetDefaultSize(TSize& size) override;
    void GetDisplayText(String& text) override;
    bool CanModify() override { return EditingStyle() != tesNoEdit; }
    void SetInternalValue(const Variant& value) override;
    void SetValueKeepingModified(const Variant& value) override;
    void PropertiesChanged(TObject* sender) override;
    bool SetDisplayText(const String& text) override;
    void SetInternalDisplayValue(const Variant& value) override;
    void SynchronizeDisplayValue() override;
    void ResyncEditValue() override;
    void UpdateDrawValue() override;
    bool HandlesNavigationKeys() override { return true; }
    // While the focus moves the answer is where it goes: a program's SetFocus announces the move before
    // the window focus follows it, and the display must be made for the new state.
    bool IsEditFocused() override;
    void CallInnerEditWndProc(TMessage& message) override;
    void RestoreInnerEditWndProc() override;
    void Activate(TkvCustomEditData*& editData) override;
    void CopyToClipboard() override;
    void CutToClipboard() override;
    void PasteFromClipboard() override;
    void SelectAll() override;
    bool CalcControlVisibleRect(const TRect& bounds, TControl* control, TRect& visible) override;
    bool UpdateMouseState(TPoint p, Integer button, TShiftState shift, bool isMouseEvent) override;
    void Click() override;

    // --- New operations
    void FormatChanged() override;
    virtual void UpdateInnerEditColors();
    // The text that replacing the selection by text would give, and whether the editor takes it.
    virtual bool CanReplaceSelection(const String& text, String& newText, Integer& newSelStart);
    virtual void ApplyValueBounds();
    virtual void ValueBoundsChanged() {}
    virtual void DoNewLookupDisplayText(const String& text);
    virtual bool CanNavigateLookup(bool byWheel) { return false; }
    virtual void LookupItemSelected(TObject* sender);
    virtual void GetInnerText(String& text) { GetDisplayText(text); }
    virtual bool SetInnerText(const String& text) { return SetDisplayText(text); }
    virtual void LookupKeyToEditValue(const Variant& key, Variant& editValue);
    virtual void ResetFindSelection();
    virtual void SetTextIfEditing(const String& text);
    virtual void SetInnerSelLength(Integer value);
    virtual void SetInnerSelStart(Integer value);
    virtual void SetEditingText(const String& text);
    virtual void ValidateTextAgainstLookup();
    virtual void ClearSelection();
    virtual void RevertEditing() { RevertValue(); }
    virtual void DisplayToEditValue(const Variant& displayValue, Variant& editValue, bool editFocused) {
        editValue = displayValue;
    }
    virtual bool IsInnerEditVisible();

    // Completion from the lookup items (kvTextEditKeys.cpp).
    bool CompleteText(String& text);
    bool CanCompleteAtCaret();
    void ReformatThousandSeparators();

protected:
    TkvCustomTextEdit(TComponent* owner, const TkvEditClasses& classes);
    void DoEnter() override;
    void DoExit() override;
    bool DoMouseWheel(TShiftState shift, Integer wheelDelta, POINT mousePos) override;
    void KeyPress(char& key) override;
    // The inner edit's window procedure before the editor hooked it (clipboard commands it carries out).
    void CallPreviousInnerEditProc(UINT msg);
    // Moves through the lookup items as a key or the wheel asks, and posts when the key changed.
    void NavigateLookup(TkvEditLookupDirection direction, bool byWheel);
    void PostByKey();
    Integer& ClickLock() { return FClickLock; }
    // Runs f with the change events held back; they are delivered afterwards, also when f raised.
    template <class F>
    void WithChangeEventsLocked(F&& f) {
        auto changeLock = LockedChangeEvents();
        f();
    }
    // ResyncEditValue is storing the value: the display is left as it is.
    bool StoringEditValue() const { return FStoringEditValue; }
    void KeyDown(Word& key, TShiftState shift) override;
    void PaintFindSelection();

    void WMGetTextLength(TMessage& message);
    void WMGetText(TMessage& message);
    void WMSetText(TMessage& message);
    void WMClear(TMessage& message);

    bool FPostingByKey = false;

private:
    Integer InnerEditHeight();
    bool LookupUsable();

    IkvInnerTextEdit* FInnerTextEdit = nullptr;  // the inner edit component the editor owns
    bool FStoringEditValue = false;
    bool FBeepOnEnter = true;
    bool FFindSelectionLocked = false;
    bool FFindSelection = false;
    bool FSettingInnerValue = false;
    bool FSettingText = false;
    bool FPlacingInnerEdit = false;
    bool FPopupClosedByKey = false;
    bool FLookupTextLocked = false;
    enum class TFocusMove { None, Entering, Leaving } FFocusMove = TFocusMove::None;
    Integer FClickLock = 0;       // raised while a lookup move must not fire Click
    bool FEscapeHandled = false;  // the last Escape key reverted the value
    std::unique_ptr<TkvCustomTextEditLookupData> FLookupData;
};

// Marks the editor's value change as made by the user for a scope.
class TkvUserChangingScope {
public:
    explicit TkvUserChangingScope(TkvCustomEdit* edit) : FEdit(edit), FSaved(edit->UserChanging()) {
        edit->SetUserChanging(true);
    }
    ~TkvUserChangingScope() { FEdit->SetUserChanging(FSaved); }
    TkvUserChangingScope(const TkvUserChangingScope&) = delete;
    TkvUserChangingScope& operator=(const TkvUserChangingScope&) = delete;

private:
    TkvCustomEdit* FEdit;
    bool FSaved;
};

// The text editor as forms publish it.
class TkvTextEdit : public TkvCustomTextEdit {
    HX_CLASS(TkvTextEdit, TkvCustomTextEdit)
public:
    explicit TkvTextEdit(TComponent* owner) : TkvCustomTextEdit(owner) {}
    static void Describe(TClassInfoBuilder& builder);
    TkvTextEditProperties* Properties() const { return static_cast<TkvTextEditProperties*>(OwnProperties()); }
    void SetProperties(TkvTextEditProperties* value) { OwnProperties()->Assign(value); }
};

void StartKvTextEdit();
void FinishKvTextEdit();
