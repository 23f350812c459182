// Mask.h - the masked edit: an edit whose text follows an edit mask (platform/rtl/MaskText.h). Typed keys
// are filtered by the position under the caret, the caret skips literals, every change first asks
// EditCanModify, leaving the control validates the text, and Escape takes back the changes. Without a
// mask it is a plain edit. The edit itself is the standard controls'.
#pragma once

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/MaskText.h"
#include "platform/ui/Edit.h"

HX_DECLARE_EXCEPTION(EDBEditError, Exception)

class TCustomMaskEdit : public TCustomEdit {
    HX_CLASS(TCustomMaskEdit, TCustomEdit)
    HX_MESSAGE_MAP()
public:
    explicit TCustomMaskEdit(TComponent* owner);
    static void Describe(TClassInfoBuilder& builder);

    const String& EditMask() const { return FMask.EditMask(); }
    // Lays the current value out again under the new mask; the mask's length becomes MaxLength.
    void SetEditMask(const String& value);
    bool IsMasked() const { return FMask.IsMasked(); }
    // The text as shown: literals in place, the mask's blank in empty positions.
    String EditText() const;
    // Takes a text laid out like EditText (literals in their places) and fits it to the mask.
    void SetEditText(const String& value);
    // The value: blanks as spaces, literals only when the mask saves them. The setter takes the same form.
    String Text() const;
    void SetText(const String& value);
    // Raises EDBEditError, caret on the first bad position, when a typed text leaves a required position
    // empty or breaks the mask.
    virtual void ValidateEdit();
    // The same check whether or not keys typed the text since it was last set, the focus left where it is: a
    // holder that set a text the user typed back into the control (a grid reloading its cell editor) checks it
    // when it writes it, and gives the focus back itself.
    void ValidateTypedText();
    // Takes back the changes made since the control got the focus.
    void Reset();

protected:
    // Asked before every change of the text by keys, cut, paste or clear; false keeps the text.
    virtual bool EditCanModify() { return true; }
    // Whether leaving the control validates its text; a holder that validates what it writes answers false,
    // so that a text it abandons (and the focus moving on meanwhile) reports nothing.
    virtual bool ValidatesOnExit() const { return true; }
    [[noreturn]] virtual void ValidateError();
    void KeyDown(Word& key, TShiftState shift) override;
    void KeyPress(char& key) override;
    void WndProc(TMessage& message) override;
    void CMEnter(TMessage& message);
    void CMExit(TMessage& message);
    void CMWantSpecialKey(TMessage& message);

private:
    void SetCaret(Integer pos);
    void StoreEditText(const String& text, Integer caret);
    void ClearSelection(bool copyFirst);
    void TypeChar(char ch);
    void Backspace();
    void Paste();
    // Blanks the input positions of [from, to) in text.
    void Blank(String& text, Integer from, Integer to) const;
    bool Modifying() const { return IsMasked() && !ReadOnly(); }

    TMaskText FMask;
    String FOldValue;             // the edit text to go back to on Escape
    bool FMaskModified = false;   // typed since the text was last set or taken back
    bool FSkipTrailByte = false;  // a refused double-byte character's second byte is still to come
};

class TMaskEdit : public TCustomMaskEdit {
    HX_CLASS(TMaskEdit, TCustomMaskEdit)
public:
    explicit TMaskEdit(TComponent* owner) : TCustomMaskEdit(owner) {}
    static void Describe(TClassInfoBuilder&) {}
};
