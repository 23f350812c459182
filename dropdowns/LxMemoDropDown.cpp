// LxMemoDropDown.cpp - the memo drop-down: the memo in the popup, the path of the text between memo, memo text
// and edit, and the keys that stay in the memo.
#include "dropdowns/LxMemoDropDown.h"

#include "dropdowns/LxDropDownForm.h"

HX_COMPONENT_IMPL(TLxMemoDropDown)

void TLxMemoDropDown::Describe(TClassInfoBuilder& b) {
    using C = TLxMemoDropDown;
    b.Property("MemoText", &C::MemoText, &C::SetMemoText);
    b.Property("MemoPopup", &C::MemoPopup, &C::SetMemoPopup);
    b.Property("MemoScrollBars", &C::MemoScrollBars, &C::SetMemoScrollBars).Default(ssNone);
    b.Property("MemoReadOnly", &C::MemoReadOnly, &C::SetMemoReadOnly).Default(0);
    b.Property("DropDownMemoColor", &C::DropDownMemoColor, &C::SetDropDownMemoColor).Default(clWindow);
    b.Property("OnMemoChange", &C::OnMemoChange, &C::OnMemoChange);
}

TLxMemoDropDown::TLxMemoDropDown(TComponent* owner)
    : TLxCustomDropDown(owner), FMemoText(std::make_unique<TStringList>()) {
    FMemoText->OnChange = TNotifyEvent::Of<&TLxMemoDropDown::SummarizeMemoText>(this);
    if (!InState(csDesigning)) CreateDropDownForm();
}

TLxMemoDropDown::~TLxMemoDropDown() { FMemoText->OnChange = nullptr; }

void TLxMemoDropDown::SetMemoReadOnly(bool value) {
    FMemoReadOnly = value;
    if (FMemo && DroppedDown()) FMemo->SetReadOnly(value);
}

void TLxMemoDropDown::CreateDropDownForm() {
    TLxCustomDropDown::CreateDropDownForm();
    if (!FMemo) {
        FMemo = new TMemo(this);
        FMemo->SetParent(PopupForm());
        FMemo->SetHeight(100);
        FMemo->SetBorderStyle(bsNone);
        FMemo->OnChange = TNotifyEvent::Of<&TLxMemoDropDown::MemoChange>(this);
    }
    SetControl(FMemo);
}

void TLxMemoDropDown::DoBeforeDropDown() {
    TLxCustomDropDown::DoBeforeDropDown();
    PopupForm()->SetCancelOnDeactivate(false);
    if (!FMemo) return;
    FMemo->Lines()->Assign(FMemoText.get());
    FMemo->SetPopupMenu(FMemoPopup);
    FMemo->SetScrollBars(FMemoScrollBars);
    FMemo->SetReadOnly(FMemoReadOnly);
    FMemo->SetColor(FDropDownMemoColor);
}

// Cancelling puts the edit's text back through the Text setter; that is no typing, so the memo text keeps
// its lines and the edit shows their summary again.
void TLxMemoDropDown::HideDropDown(bool cancelled) {
    if (!cancelled) {
        TLxCustomDropDown::HideDropDown(false);
        return;
    }
    if (FMemo) FMemo->Lines()->Assign(FMemoText.get());
    FSyncingEdit = true;
    TLxCustomDropDown::HideDropDown(true);
    FSyncingEdit = false;
    SummarizeMemoText();
}

void TLxMemoDropDown::FocusEdit() {
    TLxCustomDropDown::FocusEdit();
    if (FMemo) FMemoText->Assign(FMemo->Lines());
}

void TLxMemoDropDown::MemoChange(TObject*) {
    if (OnMemoChange) OnMemoChange(this);
}

void TLxMemoDropDown::Change() {
    if (!FSyncingEdit) {
        FMemoText->OnChange = nullptr;
        FMemoText->SetText(GetText());
        FMemoText->OnChange = TNotifyEvent::Of<&TLxMemoDropDown::SummarizeMemoText>(this);
        if (FMemoText->Count() > 1) SummarizeMemoText();
    }
    TLxCustomDropDown::Change();
}

void TLxMemoDropDown::SummarizeMemoText(TObject*) {
    String summary;
    if (FMemoText->Count() > 0 && HandleAllocated()) {
        summary = FMemoText->Strings(0);
        const TRect r = GetEditRect();
        const Integer available = r.right - r.left;
        HDC dc = GetWindowDC(Handle());
        TCanvas canvas;
        canvas.SetHandle(dc);
        canvas.Font()->Assign(Font());
        if (MeasureTextWidth(&canvas, summary).cx < available) {
            if (FMemoText->Count() > 1) summary += "...";
        } else {
            summary = TruncateText(&canvas, summary, available, true);
        }
        canvas.SetHandle(nullptr);
        ReleaseDC(Handle(), dc);
    } else if (FMemoText->Count() > 0) {
        summary = FMemoText->Strings(0) + (FMemoText->Count() > 1 ? "..." : "");
    }
    const bool syncing = FSyncingEdit;
    FSyncingEdit = true;
    if (summary != GetText()) SetEditText(summary);
    FSyncingEdit = syncing;
    FSummaryOnly = FMemoText->Count() > 1 || (FMemoText->Count() == 1 && summary != FMemoText->Strings(0));
    ApplySummaryReadOnly();
}

void TLxMemoDropDown::ApplySummaryReadOnly() {
    if (HandleAllocated()) SendMessageW(Handle(), EM_SETREADONLY, ReadOnly() || FSummaryOnly, 0);
}

void TLxMemoDropDown::CreateParams(TCreateParams& params) {
    TLxCustomDropDown::CreateParams(params);
    if (FSummaryOnly) params.Style |= ES_READONLY;
}

// The base pastes through the Text setter, past the window's read-only state.
void TLxMemoDropDown::WndProc(TMessage& message) {
    if (message.Msg == WM_PASTE && FSummaryOnly) return;
    TLxCustomDropDown::WndProc(message);
}

bool TLxMemoDropDown::LeavesMemo(Word key) {
    return GetKeyState(VK_MENU) < 0 || key == VK_ESCAPE || key == VK_F4;
}

void TLxMemoDropDown::ControlKeyDown(TObject* sender, Word& key, TShiftState shift) {
    if ((key == 'A' || key == 'a') && (shift & ShiftBit(ssCtrl)) && FMemo) FMemo->SelectAll();
    if (LeavesMemo(key)) TLxCustomDropDown::ControlKeyDown(sender, key, shift);
}

void TLxMemoDropDown::ControlKeyUp(TObject* sender, Word& key, TShiftState shift) {
    if (LeavesMemo(key)) TLxCustomDropDown::ControlKeyUp(sender, key, shift);
}

void TLxMemoDropDown::ControlKeyPress(TObject* sender, char& key) {
    if (GetKeyState(VK_MENU) < 0 || key == 27) TLxCustomDropDown::ControlKeyPress(sender, key);
}
