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

    // Typing in the edit replaces the memo text by the edit's text.
    void Change() override;
    // The edit shows the first line, cut to the edit's width or followed by "..." when more lines follow.
    void SummarizeMemoText(TObject* sender = nullptr);

    void CreateDropDownForm() override;
    void DoBeforeDropDown() override;
    void HideDropDown(bool cancelled) override;
    void FocusEdit() override;
    void ControlKeyDown(TObject* sender, Word& key, TShiftState shift) override;
    void ControlKeyUp(TObject* sender, Word& key, TShiftState shift) override;
    void ControlKeyPress(TObject* sender, char& key) override;

private:
    void MemoChange(TObject*);
    // Keys that leave the memo: with Alt, Escape and F4.
    static bool LeavesMemo(Word key);

    std::unique_ptr<TStringList> FMemoText;
    TMemo* FMemo = nullptr;  // owned as a component, parented to the popup
    TPopupMenu* FMemoPopup = nullptr;
    TScrollStyle FMemoScrollBars = ssNone;
    bool FMemoReadOnly = false;
    TColor FDropDownMemoColor = clWindow;
    bool FSyncingEdit = false;
};
