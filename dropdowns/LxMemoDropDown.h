// LxMemoDropDown.h - TLxMemoDropDown, a drop-down edit that edits a multi-line text in a memo inside its
// popup and shows the first line (with "..." when there is more) in the edit.
#pragma once

#include <memory>

#include "dropdowns/LxDropDown.h"
#include "platform/ui/Edit.h"

class TLxMemoDropDown : public TLxCustomDropDown {
    HX_CLASS(TLxMemoDropDown, TLxCustomDropDown)
public:
    explicit TLxMemoDropDown(TComponent* owner);
    ~TLxMemoDropDown() override;
    static void Describe(TClassInfoBuilder& builder);

    TStringList* MemoText() const { return FMemoText.get(); }
    void SetMemoText(TStrings* value) { FMemoText->Assign(value); }
    TPopupMenu* MemoPopup() const { return FMemoPopup; }
    void SetMemoPopup(TPopupMenu* value) { FMemoPopup = value; }
    TScrollStyle MemoScrollBars() const { return FMemoScrollBars; }
    void SetMemoScrollBars(TScrollStyle value) { FMemoScrollBars = value; }
    bool MemoReadOnly() const { return FMemoReadOnly; }
    void SetMemoReadOnly(bool value);
    TColor DropDownMemoColor() const { return FDropDownMemoColor; }
    void SetDropDownMemoColor(TColor value) { FDropDownMemoColor = value; }
    TMemo* Memo() const { return FMemo; }
    String GetEditText() const { return GetText(); }

    TNotifyEvent OnMemoChange;

    // Typing in the edit replaces the memo text by the edit's text; a text with line breaks put in by the
    // program becomes the memo's lines and the edit shows their summary.
    void Change() override;
    // The edit shows the first line, cut to the edit's width or followed by "..." when more lines follow.
    // While it shows such a summary and not the whole text, the edit is read-only: typing into it would put
    // the summary in place of every line. The memo in the popup edits the text then.
    void SummarizeMemoText(TObject* sender = nullptr);
    bool ShowsSummaryOnly() const { return FSummaryOnly; }

    void CreateDropDownForm() override;
    void DoBeforeDropDown() override;
    void HideDropDown(bool cancelled) override;
    void FocusEdit() override;
    void ControlKeyDown(TObject* sender, Word& key, TShiftState shift) override;
    void ControlKeyUp(TObject* sender, Word& key, TShiftState shift) override;
    void ControlKeyPress(TObject* sender, char& key) override;

protected:
    void CreateParams(TCreateParams& params) override;
    void WndProc(TMessage& message) override;

private:
    void MemoChange(TObject*);
    void ApplySummaryReadOnly();
    // Keys that leave the memo: with Alt, Escape and F4.
    static bool LeavesMemo(Word key);

    std::unique_ptr<TStringList> FMemoText;
    TMemo* FMemo = nullptr;  // owned as a component, parented to the popup
    TPopupMenu* FMemoPopup = nullptr;
    TScrollStyle FMemoScrollBars = ssNone;
    bool FMemoReadOnly = false;
    TColor FDropDownMemoColor = clWindow;
    bool FSyncingEdit = false;
    bool FSummaryOnly = false;
};
