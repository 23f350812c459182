// LxInplaceEdit.h - TLxInplaceEdit, the string grid's default cell editor: the class library's inplace
// edit with the character rules of the plain-text editor types, paste filtering, multi-line keys, its
// place inside the merged cell, completion from the grid's LookupItems, the clipboard events, and the keys
// it validates itself (Enter, Tab, the arrows at the text's edges) before handing them to the grid.
//
//   hidden --class library shows it (UpdateContents)--> editing --Enter/Tab/arrow: ValidateCell-->
//   valid: CommitEdit, the grid moves | invalid: the text is restored, the editor stays
//   editing --focus lost (WMKillFocus): ValidateCell, CommitEdit, PostEditDone--> hidden
#pragma once

#include "platform/ui/InplaceEdit.h"

class TLxStringGrid;

class TLxInplaceEdit : public TInplaceEdit {
    HX_CLASS(TLxInplaceEdit, TInplaceEdit)
    HX_MESSAGE_MAP()
public:
    explicit TLxInplaceEdit(TComponent* owner);
    static void Describe(TClassInfoBuilder& b);

    // Right-aligned text (ES_RIGHT); the grid sets it before each load. The setter recreates the window.
    bool VAlign() const { return FVAlign; }
    void SetVAlign(bool value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);
    // 0 or less: no limit.
    Integer LengthLimit() const { return FLengthLimit; }
    void SetLengthLimit(Integer value) { FLengthLimit = value; }
    Integer EditCol() const { return FEditCol; }
    Integer EditRow() const { return FEditRow; }
    TLxStringGrid* Grid() const { return FLxGrid; }

    void UpdateContents() override;
    // The value the editor hands the cell: its text once changed, else the cell's own raw text as it was when
    // the editor loaded (with the tags, bytes and characters the edit control could not show).
    String CellValue() override;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void Change() override;
    void BoundsChanged() override;
    void KeyDown(Word& key, TShiftState shift) override;
    void KeyPress(char& key) override;
    void KeyUp(Word& key, TShiftState shift) override;
    void WndProc(TMessage& message) override;

    void WMKeyDown(TMessage& message);
    void WMChar(TMessage& message);
    void WMPaste(TMessage& message);
    void WMCopy(TMessage& message);
    void WMCut(TMessage& message);
    void WMSetFocus(TMessage& message);
    void WMKillFocus(TMessage& message);
    void WMLButtonDblClk(TMessage& message);
    void CMWantSpecialKey(TMessage& message);

private:
    void Inherited(TMessage& message);
    // The character rules of the editor type: false drops the character (a beep where the type asks).
    bool TypedCharAllowed(char& ch, TShiftState shift);
    bool FloatCharAllowed(char ch, bool positive);
    void AfterChar(TMessage& message, Integer caretBefore);
    bool PasteAccepted(const String& merged) const;
    // Puts the text as validation left it back after a rejected value.
    void RestoreValidated(bool caretAtEnd, const String& typed);
    void CursorWalk(bool forward);
    void AutoComplete();
    void GrowRowWhileTyping();
    Integer CaretPos();

    TLxStringGrid* FLxGrid;  // the owner; the grid frees this editor
    Integer FSelKeyDown = 0;
    Integer FOldSelStart = 0;
    Integer FLengthLimit = 0;
    bool FVAlign = false;
    bool FWordWrap = false;
    bool FGotKey = false;
    bool FFocusSeen = false;
    bool FLookupAllowed = true;
    bool FAltBackspace = false;
    bool FLeftByArrow = false;
    bool FTrailByte = false;  // the next byte completes a double-byte character that was let through
    bool FDropTrail = false;  // the next byte completes a double-byte character that was dropped
    char FKeyChar = 0;         // the character the key being handled brings (Enter, Tab)
    char FRefusedKeyChar = 0;  // that character, dropped, when the key's value was refused
    Integer FEditCol = -1;
    Integer FEditRow = -1;
    String FShownText;  // the text as the edit control showed it after the last load
    String FShownRaw;   // the cell's raw text at that load
};
