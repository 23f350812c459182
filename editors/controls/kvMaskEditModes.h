// kvMaskEditModes.h - the strategies through which a mask editor interprets its mask. The editor consults
// its mode for every keystroke, caret move, paste, text change and validation; the mode also turns a text
// into the shown form and into the stored value. A mode without an editor (detached) only formats values.
//
// Terms: T the inner text, S and L the selection start (0-based) and length. A key operation answers
// true to let the inner edit process the key as usual, false when the mode has done all that is needed.
#pragma once

#include <memory>

#include "editors/controls/kvInnerTextEdit.h"
#include "editors/controls/masks/kvRegExpr.h"
#include "editors/controls/masks/kvStandardMask.h"

class TkvCustomMaskEdit;
class TkvCustomMaskEditProperties;

enum TkvEditMaskKind : Byte { emkStandard, emkRegExpr, emkRegExprEx };
HX_ENUM_INFO(TkvEditMaskKind, emkStandard, emkRegExpr, emkRegExprEx)

class EkvMaskEditError : public Exception {
    HX_CLASS(EkvMaskEditError, Exception)
public:
    using Exception::Exception;
};

// Empty, or only space, #0, tab, line feed, form feed or carriage return.
bool IsMaskTextBlank(const String& mask);

class TkvMaskEditCustomMode : public TObject {
    HX_CLASS(TkvMaskEditCustomMode, TObject)
public:
    TkvMaskEditCustomMode(TkvCustomMaskEdit* edit, TkvCustomMaskEditProperties* properties)
        : FEdit(edit), FProperties(properties) {}

    virtual TkvEditMaskKind Kind() const { return emkStandard; }
    virtual void FinishPaste() = 0;
    virtual void LoadMask(const String& mask) = 0;
    virtual String GetEmptyValue() = 0;
    virtual String FitText(const String& text) = 0;
    virtual void CaretToEnd() = 0;
    virtual bool AtBeginning() = 0;
    virtual bool AtEnd() = 0;
    virtual bool IsTextComplete(const String& text) = 0;
    virtual void CaretMoved() = 0;
    virtual void StartPaste() = 0;
    virtual bool DoBackspace() = 0;
    virtual bool DoDelete() = 0;
    virtual bool DoEnd() = 0;
    virtual bool DoHome() = 0;
    virtual bool DoLeft() = 0;
    virtual bool DoRight() = 0;
    virtual bool DoChar(Char& ch) = 0;
    virtual void TextChanged(const String& text) = 0;
    virtual void RefreshEditValue();
    virtual void ApplyPendingEmptyValue() = 0;
    virtual String ValueOfText(const String& text) = 0;

    TkvCustomMaskEdit* Edit() const { return FEdit; }
    TkvCustomMaskEditProperties* ActiveProperties() const;
    bool EditAvailable() const;
    const String& EditMask() const { return FEditMask; }
    Integer PasteLength() const { return FPasteLength; }
    void SetPasteLength(Integer value) { FPasteLength = value; }
    TEditCharCase CharCase() const { return FCharCase; }
    void SetCharCase(TEditCharCase value) { FCharCase = value; }
    TkvEditEchoMode EchoMode() const { return FEchoMode; }
    void SetEchoMode(TkvEditEchoMode value) { FEchoMode = value; }

protected:
    void BeepIfEnabled();
    // Directly on the inner edit, without the editor's caret notification.
    void PlaceCaret(Integer position);
    void SelectLength(Integer length);
    // Through the editor (which tells the mode the caret moved).
    void SetSelStartThroughEdit(Integer position);
    void SetSelLengthThroughEdit(Integer length);
    Integer SelStart() const;
    Integer SelLength() const;
    Integer CaretPosition() const;
    String InnerText() const;
    String DisplayText() const;
    void ShowText(const String& text);
    bool ShiftSelecting() const;
    void SetShiftSelecting(bool value);
    bool HasWindow() const;

    String FEditMask;
    Integer FPasteLength = 0;
    bool FNeedsEmptyValue = false;

private:
    TkvCustomMaskEdit* FEdit;
    TkvCustomMaskEditProperties* FProperties;
    TEditCharCase FCharCase = ecNormal;
    TkvEditEchoMode FEchoMode = eemNormal;
};

// The picture mask: while focused the text holds one character per mask position and a one-character
// selection marks the caret (a block cursor), so typing overwrites.
class TkvMaskEditStandardMode : public TkvMaskEditCustomMode {
    HX_CLASS(TkvMaskEditStandardMode, TkvMaskEditCustomMode)
public:
    using TkvMaskEditCustomMode::TkvMaskEditCustomMode;

    void FinishPaste() override;
    void LoadMask(const String& mask) override;
    String GetEmptyValue() override { return FMask.GetEmptyText(); }
    String FitText(const String& text) override;
    void CaretToEnd() override {}
    bool AtBeginning() override;
    bool AtEnd() override;
    bool IsTextComplete(const String& text) override;
    void CaretMoved() override;
    void StartPaste() override;
    bool DoBackspace() override;
    bool DoDelete() override;
    bool DoEnd() override;
    bool DoHome() override;
    bool DoLeft() override;
    bool DoRight() override;
    bool DoChar(Char& ch) override;
    void TextChanged(const String&) override { CaretMoved(); }
    void RefreshEditValue() override;
    void ApplyPendingEmptyValue() override;
    String ValueOfText(const String& text) override;
    // The character that clears a 1-based position; #0 leaves it unchanged.
    virtual Char BlankAt(Integer position) { return FMask.BlankChar(); }

    const TkvStandardMask& Mask() const { return FMask; }

protected:
    bool IsLiteral(Integer index) const;

private:
    Integer LeadingLiterals() const;
    bool LeftWithSelection(Integer start, Integer length, const String& text);
    bool RightWithSelection(Integer start, Integer length, const String& text);

    TkvStandardMask FMask;
    Integer FSavedCaret = 0;
};

// A regular expression: the text before the caret (the head) must stay a prefix of some match, and the
// text after it (the tail) must still be able to follow.
class TkvMaskEditRegExprMode : public TkvMaskEditCustomMode {
    HX_CLASS(TkvMaskEditRegExprMode, TkvMaskEditCustomMode)
public:
    TkvMaskEditRegExprMode(TkvCustomMaskEdit* edit, TkvCustomMaskEditProperties* properties);
    ~TkvMaskEditRegExprMode() override;

    TkvEditMaskKind Kind() const override { return emkRegExpr; }
    void FinishPaste() override {}
    void LoadMask(const String& mask) override;
    String GetEmptyValue() override { return String(); }
    String FitText(const String& text) override;
    void CaretToEnd() override;
    bool AtBeginning() override { return SelStart() == 0; }
    bool AtEnd() override;
    bool IsTextComplete(const String& text) override;
    void CaretMoved() override { FResyncPending = true; }
    void StartPaste() override {}
    bool DoBackspace() override;
    bool DoDelete() override;
    bool DoEnd() override;
    bool DoHome() override;
    bool DoLeft() override;
    bool DoRight() override;
    bool DoChar(Char& ch) override;
    void TextChanged(const String& text) override;
    void RefreshEditValue() override;
    void ApplyPendingEmptyValue() override {}
    String ValueOfText(const String& text) override { return text; }
    virtual void CutSelection();
    virtual void RestoreCut();

    TkvRegExpr* RegExpr() const { return FRegExpr.get(); }
    const String& Head() const { return FHead; }
    const String& Tail() const { return FTail; }

protected:
    void Resynchronize();
    bool TailFits();
    void DropTail();
    void MoveLeft(Integer count = 1);
    void MoveRight(Integer count = 1);
    // A matcher compiled from the same source as the mode's own; false when that cannot be done.
    bool CompileCopy(TkvRegExpr& matcher);
    bool CaseInsensitive() const;

    std::unique_ptr<TkvRegExpr> FRegExpr;
    String FHead, FTail, FCut;
    bool FCutAtStart = false;
    bool FResyncPending = false;
};

// The regular expression with automatic completion: fixed characters that the expression requires next
// are inserted by the editor and are removed and skipped together with the character that brought them.
// The matcher runs without its own completion; the mode completes after each step and counts the group.
class TkvMaskEditRegExprExMode : public TkvMaskEditRegExprMode {
    HX_CLASS(TkvMaskEditRegExprExMode, TkvMaskEditRegExprMode)
public:
    TkvMaskEditRegExprExMode(TkvCustomMaskEdit* edit, TkvCustomMaskEditProperties* properties);

    TkvEditMaskKind Kind() const override { return emkRegExprEx; }
    void LoadMask(const String& mask) override;
    String GetEmptyValue() override { return FPrefix; }
    String FitText(const String& text) override;
    void CaretToEnd() override { FResyncPending = true; }
    bool IsTextComplete(const String& text) override;
    bool DoBackspace() override;
    bool DoDelete() override;
    bool DoEnd() override;
    bool DoHome() override;
    bool DoLeft() override;
    bool DoRight() override;
    bool DoChar(Char& ch) override;
    void TextChanged(const String& text) override;
    void RefreshEditValue() override;
    void ApplyPendingEmptyValue() override;

    // The expression's leading fixed characters: the value of an empty input.
    const String& Prefix() const { return FPrefix; }

private:
    void ClearCompletion();
    // Runs the matcher's completion once; the consumed characters are in FCompletion.
    void Complete();
    // Steps back over the last typed character and its automatic ones; answers their count.
    Integer StepBackGroup();
    // The tail's characters from taken on are the ones still to come: taken grows by those moved to the
    // head, and the caller cuts them off the tail once (cutting one at a time made a long text quadratic).
    bool StepRightGroup(size_t& taken);
    // Moves the completed characters from the tail to the head, inserting those the text lacks.
    void TakeCompletion(size_t& taken);
    // Cuts the taken characters off the tail and shows the text once when completion inserted any.
    void CutTaken(size_t taken);
    // Rebuilds head, tail and matcher from the text and the caret; the caret leaves a group's inside.
    void Sync();
    void FinishEdit();
    void DeleteSelection();

    String FCompletion;
    bool FCompletionInserted = false;
    Integer FRemovedCount = 0;
    String FPrefix;
};
