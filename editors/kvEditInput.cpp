// kvEditInput.cpp - the editor's input and appearance: keys (Tab, Enter, Escape, the clear and button
// shortcuts, navigation keys, typed-character filtering), the clipboard messages, the edit buttons under
// the mouse and by accelerator, in-place activation, the inner edit, layout, size, the mouse state that
// recomputes the view info, and painting.
#include <algorithm>

#include "editors/kvEdit.h"
#include "editors/kvGraphics.h"
#include "editors/kvMessageUtils.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Timer.h"
#include "platform/ui/UtilWindow.h"

namespace {

bool IsNavigationKey(Word key) { return key >= VK_PRIOR && key <= VK_DOWN; }

}  // namespace

// --- Keyboard ---

void TkvCustomEdit::KeyDown(Word& key, TShiftState shift) {
    FEscapeHandled = false;
    if (!IsButtonShortCut(key, shift)) TkvContainer::KeyDown(key, shift);
    if (key != 0) KeyDownHandler(key, shift);
}

void TkvCustomEdit::KeyPress(char& key) {
    if (key == char(VK_ESCAPE) && FEscapeHandled) {
        FEscapeHandled = false;
        key = 0;
        return;
    }
    TkvContainer::KeyPress(key);
    if (key != 0) KeyPressHandler(key);
}

void TkvCustomEdit::KeyUp(Word& key, TShiftState shift) {
    TkvContainer::KeyUp(key, shift);
    if (key != 0) KeyUpHandler(key, shift);
}

bool TkvCustomEdit::IsButtonShortCut(Word key, TShiftState shift) {
    return EditViewInfo()->ButtonCount() > 0 && ShortCut(key, shift) == ActiveProperties()->ButtonShortCut();
}

// The character the shortcut's key will produce is taken out of the queue; a quit message found there is
// posted again.
bool TkvCustomEdit::RemoveButtonShortCutChar() {
    if (!HandleAllocated()) return false;
    MSG msg;
    if (!PeekMessageW(&msg, Handle(), WM_CHAR, WM_CHAR, PM_REMOVE)) return false;
    if (msg.message == WM_QUIT) PostQuitMessage(int(msg.wParam));
    return true;
}

void TkvCustomEdit::SelectNextFromTab(TShiftState shift) {
    TCustomForm* form = GetParentForm();
    if (!form) return;
    form->SelectNext(form->ActiveControl(), !(shift & Bit(ssShift)), true);
    if (HandleAllocated() && GetFocus() == Handle() && FInnerEdit) FInnerEdit->SafelySetFocus();
}

void TkvCustomEdit::KeyDownHandler(Word& key, TShiftState shift) {
    TkvCustomEditProperties* properties = ActiveProperties();
    const TShortCut shortCut = ShortCut(key, shift);
    if (shortCut != 0 && shortCut == properties->ClearShortCut()) {
        {
            TkvFlagScope changing(FUserChanging, true);
            SetEditValueIfAllowed(Null);
        }
        FIsEditValidated = true;
        key = 0;
        return;
    }
    if (EditViewInfo()->ButtonCount() > 0 && shortCut == properties->ButtonShortCut()) {
        RemoveButtonShortCutChar();
        ClickDefaultButton();
        key = 0;
        return;
    }
    if (!KeyDownFilter(key, shift)) {
        DoUnhandledKeyDown(key, shift);
        key = 0;
        return;
    }
    switch (key) {
        case VK_TAB:
            if (Focused() && !(shift & (Bit(ssAlt) | Bit(ssCtrl))) && !properties->KeepsTabKey()) {
                TabPressed(shift);
                DoUnhandledKeyDown(key, shift);
                if (key == 0) return;
                key = 0;
                SelectNextFromTab(shift);
                return;
            }
            break;
        case VK_RETURN:
            if (properties->ValidateOnEnter()) {
                key = 0;
                auto changeLock = LockedChangeEvents();
                if (ValidateValue(true) && CanPostEditValue()) PostValue(false);
                return;
            }
            break;
        case VK_ESCAPE:
            if (FModifiedAfterEnter) {
                RevertValue();
                FEscapeHandled = true;
                key = 0;
                return;
            }
            break;
        default:
            break;
    }
    if (HandlesNavigationKeys()) return;
    if (IsNavigationKey(key)) {
        DoUnhandledKeyDown(key, shift);
        key = 0;
    }
}

bool TkvCustomEdit::KeyDownFilter(Word key, TShiftState shift) {
    return FDataBinding->IsModified() || !IsEditingKey(key, shift) || CheckEditing();
}

bool TkvCustomEdit::KeyPressFilter(char& key) {
    if (Byte(key) >= 32 && !IsValidChar(key)) key = 0;
    if (key != 0 && !FDataBinding->IsModified() && IsEditingChar(key) && !CheckEditing()) key = 0;
    return key != 0;
}

// --- Clipboard messages ---

void TkvCustomEdit::WMCopy(TMessage&) { CopyToClipboard(); }

void TkvCustomEdit::WMCut(TMessage&) {
    TkvFlagScope changing(FUserChanging, true);
    if (!ActiveProperties()->ReadReadOnly() && FDataBinding->IsValueEditable())
        CutToClipboard();
    else
        CopyToClipboard();
}

void TkvCustomEdit::WMPaste(TMessage&) {
    if (ActiveProperties()->ReadReadOnly() || !FDataBinding->IsValueEditable()) return;
    TkvFlagScope changing(FUserChanging, true);
    PasteFromClipboard();
}

// --- Buttons ---

Integer TkvCustomEdit::GetButtonAt(TPoint p) {
    TkvCustomEditViewInfo* viewInfo = EditViewInfo();
    for (Integer i = 0; i < viewInfo->ButtonCount(); ++i)
        if (PointInRect(viewInfo->Button(i)->Bounds, p)) return i;
    return -1;
}

void TkvCustomEdit::ClickDefaultButton() {
    TkvCustomEditViewInfo* viewInfo = EditViewInfo();
    for (Integer i = 0; i < viewInfo->ButtonCount(); ++i)
        if (viewInfo->Button(i)->Default) return DoButtonClick(i);
}

// A click is delivered when a pressed button is released with the pointer still over it.
void TkvCustomEdit::ButtonStatesChanged(TkvCustomEditViewInfo* old) {
    TkvCustomEditViewInfo* now = EditViewInfo();
    if (now->PressedButton == old->PressedButton && now->HotButton == old->HotButton) return;
    if (old->PressedButton >= 0 && now->PressedButton != old->PressedButton) {
        const Integer released = old->PressedButton;
        ButtonUp(released);
        if (now->HotButton == released) DoButtonClick(released);
    }
    if (now->PressedButton >= 0 && old->PressedButton < 0) ButtonDown(now->PressedButton);
}

void TkvCustomEdit::CMDialogChar(TMessage& message) {
    TkvCustomEditViewInfo* viewInfo = EditViewInfo();
    for (Integer i = 0; i < viewInfo->ButtonCount(); ++i) {
        TkvEditButtonViewInfo* button = viewInfo->Button(i);
        if (button->State != kvbsDisabledState && IsAccel(Word(message.WParam), button->Caption)) {
            DoButtonClick(i);
            message.Result = 1;
            return;
        }
    }
    InheritedMessage(TkvContainer::StaticMessageMap(), this, message);
}

// --- Mouse ---

void TkvCustomEdit::MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) {
    if (button == mbLeft && FClickTimer->Enabled()) {
        FClickTimer->SetEnabled(false);
        if (GetButtonAt({x, y}) < 0) DblClick();
    }
    TkvObjectLinkGuard link(this);
    TkvContainer::MouseDown(button, shift, x, y);
    if (!link.Alive() || button != mbLeft || !MouseCapture()) return;
    const Integer index = GetButtonAt({x, y});
    if (index >= 0 && EditViewInfo()->Button(index)->State == kvbsPressedState) FCaptureButtonIndex = index;
}

void TkvCustomEdit::DblClick() {
    const POINT cursor = ScreenToClient(Mouse->CursorPos());
    if (GetButtonAt(cursor) < 0) return TkvContainer::DblClick();
    MouseDown(mbLeft, Bit(ssLeft) | GetCurrentShiftState(), cursor.x, cursor.y);
    Click();
}

void TkvCustomEdit::Click() {
    if (IsDestroyingOrClosing() || FClickLockCount > 0) return;
    if (InState(csLoading) && !CanClickWhileLoading()) return;
    TkvContainer::Click();
}

void TkvCustomEdit::DoMouseLeave(TControl* control) {
    TkvContainer::DoMouseLeave(control);
    TkvCustomEditViewInfo* viewInfo = EditViewInfo();
    for (auto& button : viewInfo->Buttons) {
        if (button->State != kvbsHotState) continue;
        button->State = kvbsNormalState;
        InvalidateArea(button->Bounds, button->HasBackground);
    }
}

bool TkvCustomEdit::CanHandleMouseWheel(TShiftState shift) {
    return !FIsInplace || ActiveProperties()->AllowMouseWheel() || (shift & Bit(ssCtrl));
}

void TkvCustomEdit::ClickTimerFired(TObject*) { FClickTimer->SetEnabled(false); }

// --- In-place activation ---

void TkvCustomEdit::InitEditDataIfNeeded(TkvCustomEditData* editData) {
    if (editData != FEditData || !editData->NeedsInit) return;
    InitEditData(editData);
    editData->NeedsInit = false;
}

void TkvCustomEdit::Activate(TkvCustomEditData*& editData) {
    const bool made = !editData && FClasses.EditData;
    if (made) editData = FClasses.EditData(this);
    FEditData = editData;
    if (made) InitEditDataIfNeeded(editData);
    SetVisible(true);
    if (HandleAllocated() && CanFocus()) {
        SetFocus();
        if (ActiveProperties()->AutoSelect()) SelectAll();
    }
    SynchronizeDisplayValue();
    SetModified(false);
}

void TkvCustomEdit::ActivateByKey(char key, TkvCustomEditData*& editData) {
    HookInnerEditWndProc();
    TkvFinally restore([this] { RestoreInnerEditWndProc(); });
    Activate(editData);
    if (CanAcceptActivatingChar(key) && HandleAllocated()) SendMessageW(Handle(), WM_CHAR, WPARAM(Byte(key)), 0);
}

void TkvCustomEdit::ActivateByMouse(TShiftState shift, Integer x, Integer y, TkvCustomEditData*& editData) {
    Activate(editData);
    POINT p{x, y};
    if (Parent()) p = ScreenToClient(Parent()->ClientToScreen(p));
    WPARAM keys = 0;
    if (shift & Bit(ssShift)) keys |= MK_SHIFT;
    if (shift & Bit(ssCtrl)) keys |= MK_CONTROL;
    if (shift & Bit(ssLeft)) keys |= MK_LBUTTON;
    if (shift & Bit(ssMiddle)) keys |= MK_MBUTTON;
    if (shift & Bit(ssRight)) keys |= MK_RBUTTON;
    const LPARAM point = LPARAM(DWORD(Word(p.x)) | (DWORD(Word(p.y)) << 16));
    if (HandleAllocated()) {
        if (shift & Bit(ssLeft)) {
            SendMessageW(Handle(), WM_LBUTTONDOWN, keys, point);
            if (MouseCapture() && !(GetCurrentShiftState() & Bit(ssLeft))) SetCaptureControl(nullptr);
        } else {
            SendMessageW(Handle(), WM_LBUTTONUP, keys, point);
        }
    }
    FClickTimer->SetEnabled(true);
}

bool TkvCustomEdit::Deactivate() {
    if (!ValidateValue(true)) return false;
    SynchronizeDisplayValue();
    FIsEditValidated = true;
    return true;
}

// --- Inner edit ---

bool TkvCustomEdit::IsInnerEditMissing() const {
    return IsDestroyingOrClosing() || (FClasses.InnerEdit && !FInnerEdit);
}

void TkvCustomEdit::InitInnerEdit() {
    FInnerEdit->SetParent(this);
    FInnerEdit->SetOnChange(TNotifyEvent::Of<&TkvCustomEdit::EditModified>(this));
    FInnerEdit->GetControl()->SetParentShowHint(false);
}

void TkvCustomEdit::SetInnerEditReadOnly(bool value) { FInnerEdit->WriteReadOnly(value); }

void TkvCustomEdit::HookInnerEditWndProc() {
    if (!FInnerEdit || FInnerEditHook) return;
    FInnerEditHook = std::make_unique<TWndHook>(FInnerEdit->GetControl()->Handle(),
                                                TWndMethod::Of<&TkvCustomEdit::CallInnerEditWndProc>(this));
}

void TkvCustomEdit::RestoreInnerEditWndProc() { FInnerEditHook.reset(); }

void TkvCustomEdit::CallInnerEditWndProc(TMessage& message) {
    if (FInnerEditHook) FInnerEditHook->CallPrevious(message);
}

void TkvCustomEdit::CreateHandle() {
    CompleteConstruction();
    LayOutBeforeWindow();
    TScopeExit forget([this] { FSizeBeforeWindow.reset(); });
    TkvContainer::CreateHandle();
    if (FInnerEdit && Focused()) FInnerEdit->SafelySetFocus();
}

// The window is made at its automatic size and the inner edit at its place, in its colour and font: changing
// them right after costs a round of window messages each. The layout is the one the made window computes
// first, on a memory canvas (it measures as the screen does) and for the mouse outside; should the window's
// own differ (the mouse over the editor), it only moves the inner edit.
void TkvCustomEdit::LayOutBeforeWindow() {
    TkvMeasureCanvas memory;
    FLayoutCanvas = &memory;
    TScopeExit restore([this] { FLayoutCanvas = nullptr; });
    FSizeBeforeWindow.reset();
    ApplyAutoSize(nullptr);
    if (!FConstructionCompleted || !FInnerEdit || FInnerEdit->GetControl()->HandleAllocated()) return;
    CalculateViewInfo({-1, -1}, kvMouseNone, 0, false);
    PlaceInnerEdit();
    ApplyToInnerControl();
}

void TkvCustomEdit::FocusInnerControl() {
    if (FInnerEdit) FInnerEdit->SafelySetFocus();
}

bool TkvCustomEdit::IsFocusedInForm() {
    TCustomForm* form = GetParentForm();
    if (!form) return false;
    TWinControl* active = form->ActiveControl();
    return active == this || (FInnerEdit && active == FInnerEdit->GetControl());
}

void TkvCustomEdit::GetTabOrderList(std::vector<TWinControl*>& list) const {
    TkvContainer::GetTabOrderList(list);
    if (FIsInplace && Visible() && Parent()) list.erase(std::remove(list.begin(), list.end(), Parent()), list.end());
}

// --- Layout, size and painting ---

bool TkvCustomEdit::UseNativeStyle() const { return FClasses.Properties->IsNativeStyle(NormalStyle()->LookAndFeel()); }

TkvCustomEditViewData* TkvCustomEdit::CreateViewData() {
    auto* style = static_cast<TkvCustomEditStyle*>(const_cast<TkvCustomEdit*>(this)->ActiveStyle());
    TkvCustomEditViewData* viewData = ActiveProperties()->CreateViewData(style, FIsInplace);
    if (!IsInnerEditMissing()) viewData->Edit = this;
    if (HandleAllocated()) viewData->WindowHandle = Handle();
    return viewData;
}

void TkvCustomEdit::InitViewDataState(TkvCustomEditViewData* viewData) {
    viewData->Enabled = Enabled();
    viewData->Focused = IsEditFocused();
    viewData->HScrollBar = HorzBarShown() ? HorzScrollBar() : nullptr;
    viewData->VScrollBar = VertBarShown() ? VertScrollBar() : nullptr;
    viewData->InnerEdit = FInnerEdit;
    viewData->IsDesigning = InDesigner();
}

TRect TkvCustomEdit::GetBorderExtent() {
    // The window region is cut from the border extents: the buttons stay inside it.
    return EditViewInfo()->BorderExtent;
}

void TkvCustomEdit::PlaceInnerEdit() {
    if (!FInnerEdit) return;
    TWinControl* control = FInnerEdit->GetControl();
    const TRect r = EditViewInfo()->ClientRect;
    control->SetBounds(r.left, r.top, RectWidth(r), RectHeight(r));
    RECT rect = r;
    AlignControls(control, rect);
}

void TkvCustomEdit::SetAutoSize(bool value) {
    if (value == FAutoSize || FIsInplace) return;
    FAutoSize = value;
    if (!value) return;
    UpdateLayout();
    UpdateHotStateAtCursor();
}

bool TkvCustomEdit::CanAutoWidth() {
    return FAutoSize && ActiveProperties()->EditViewMode() == evmButtonsAutoWidth && !FIsInplace;
}

bool TkvCustomEdit::CanResize(Integer& newWidth, Integer& newHeight) {
    if (!TkvContainer::CanResize(newWidth, newHeight)) return false;
    if (!FAutoSize || InState(csLoading)) return true;
    if (!FIsInplace && Align() != alNone && Align() != alTop && Align() != alBottom) return true;
    newHeight = MeasureEditSize(nullptr).cy;
    return true;
}

// The size the value needs within the default size, by a fresh view data.
TSize TkvCustomEdit::MeasureEditSize(TkvCustomEditViewInfo* viewInfo) {
    std::unique_ptr<TkvCustomEditViewData> viewData(CreateViewData());
    InitViewDataState(viewData.get());
    TSize limit{};
    GetDefaultSize(limit);
    TkvEditSizeProperties limits;
    limits.Width = limit.cy;
    return MeasureOnLayoutCanvas(
        [&](TkvCanvas* canvas) { return viewData->GetEditSize(canvas, EditValue(), limits, viewInfo); });
}

// The made window measures as the screen did before it, so the first layout of the window takes the size kept
// from then; any change of what the size depends on drops it.
TSize TkvCustomEdit::AutoSizeOf(TkvCustomEditViewInfo* viewInfo) {
    if (FSizeBeforeWindow) return *FSizeBeforeWindow;
    const TSize size = MeasureEditSize(viewInfo);
    if (FLayoutCanvas) FSizeBeforeWindow = size;
    return size;
}

void TkvCustomEdit::ApplyAutoSize(TkvCustomEditViewInfo* viewInfo) {
    if (!FConstructionCompleted || !FAutoSize || !SupportsAutoSize()) return;
    const TSize size = AutoSizeOf(viewInfo);
    const TAlign align = Align();
    const bool keepWidth =
        !CanAutoWidth() || (!FIsInplace && (align == alTop || align == alBottom || align == alClient));
    const bool keepHeight = !FIsInplace && (align == alLeft || align == alRight || align == alClient);
    const Integer width = keepWidth ? Width() : size.cx;
    const Integer height = keepHeight ? Height() : size.cy;
    if (width != Width() || height != Height()) SetBounds(Left(), Top(), width, height);
}

void TkvCustomEdit::UpdateLayout() {
    if (!HandleAllocated() || !FConstructionCompleted) return;
    ApplyAutoSize(FCalculatingViewInfo ? EditViewInfo() : nullptr);
    PlaceInnerEdit();
}

// The view info is recomputed for the mouse at p; what changed is invalidated and the button events fire.
bool TkvCustomEdit::UpdateMouseState(TPoint p, Integer button, TShiftState shift, bool isMouseEvent) {
    if (FConstructing || !FConstructionCompleted || !HandleAllocated() || InState(csDestroying) ||
        IsDestroyingOrClosing())
        return false;
    if (FCaptureButtonIndex >= 0 && !MouseCapture()) FCaptureButtonIndex = -1;
    std::unique_ptr<TkvCustomEditViewInfo> kept;
    if (isMouseEvent) {
        kept.reset(static_cast<TkvCustomEditViewInfo*>(FOwnProperties->GetViewInfoClass()()));
        kept->Assign(EditViewInfo());
    }
    // The size kept from before the window was measured for the mouse outside the editor.
    if (isMouseEvent || (p.x >= 0 && p.y >= 0 && p.x < Width() && p.y < Height())) FSizeBeforeWindow.reset();
    CalculateViewInfo(p, button, shift, isMouseEvent);
    const TRect spareRect = FInnerEdit ? FInnerEdit->GetControl()->BoundsRect() : TRect{};
    const bool changed =
        EditViewInfo()->InvalidateChanges(Handle(), kept.get(), IsEditAlignmentChanging() ? &spareRect : nullptr);
    if (kept && !changed) return true;
    {
        TkvFlagScope calculating(FCalculatingViewInfo, true);
        UpdateLayout();
    }
    {
        TkvFlagScope updating(FUpdatingWindowRegion, true);
        RefreshWindowRegion();
    }
    ApplyToInnerControl();
    if (kept && changed) ButtonStatesChanged(kept.get());
    return true;
}

void TkvCustomEdit::CalculateViewInfo(TPoint p, Integer button, TShiftState shift, bool isMouseEvent) {
    std::unique_ptr<TkvCustomEditViewData> viewData(CreateViewData());
    InitViewDataState(viewData.get());
    MeasureOnLayoutCanvas([&](TkvCanvas* canvas) {
        viewData->Calculate(canvas, {0, 0, Width(), Height()}, isMouseEvent, EditViewInfo(), shift, button, p);
    });
}

void TkvCustomEdit::UpdateHotStateAtCursor(bool) {
    if (!HandleAllocated() || IsDestroyingOrClosing()) return;
    const TMouseAtCursor mouse = MouseAtCursor();
    UpdateMouseState(mouse.Pos, kvMouseNone, mouse.Shift, false);
}

void TkvCustomEdit::RefreshMouseState() {
    if (!HandleAllocated() || IsDestroyingOrClosing()) return;
    const TMouseAtCursor mouse = MouseAtCursor();
    CalculateViewInfo(mouse.Pos, kvMouseNone, mouse.Shift, false);
}

void TkvCustomEdit::Paint() {
    if (HasState(csPaintCopy) && IsBoundToData()) return PaintBoundState();
    TkvContainer::Paint();
}

void TkvCustomEdit::WndProc(TMessage& message) {
    if (message.Msg == WM_NCCALCSIZE && FUpdatingWindowRegion) {
        message.Result = 0;
        return;
    }
    TkvContainer::WndProc(message);
}

void TkvCustomEdit::CMShowingChanged(TMessage& message) {
    InheritedMessage(TkvContainer::StaticMessageMap(), this, message);
    if (Showing()) UpdateLayout();
}

// The text waits in the editor, in order, and the posted message only says that one does: a message carries
// no pointer another process could forge.
void TkvCustomEdit::PostErrorText(const String& text) {
    FPendingErrorTexts.push_back(text);
    PostMessageW(Handle(), KVM_RAISE_ERROR, 0, 0);
}

// The message only says that a text waits: any process can post it, so nothing in it is trusted, and a
// message without a waiting text does nothing.
void TkvCustomEdit::KVMRaiseError(TMessage&) {
    if (FPendingErrorTexts.empty()) return;
    const String text = FPendingErrorTexts.front();
    FPendingErrorTexts.pop_front();
    throw Exception(text);
}

// --- Message helpers ---

void SendKeyDownMessage(TWinControl* edit, Word key) { SendMessageW(edit->Handle(), WM_KEYDOWN, key, 0); }

void SendCharMessage(TWinControl* edit, char ch) { SendMessageW(edit->Handle(), WM_CHAR, WPARAM(Byte(ch)), 0); }

TShiftState MouseButtonShiftFlag(TMouseButton button) {
    switch (button) {
        case mbLeft:
            return Bit(ssLeft);
        case mbRight:
            return Bit(ssRight);
        default:
            return Bit(ssMiddle);
    }
}

TShiftState MouseButtonToShiftFlag(Integer kind) {
    switch (kind) {
        case kvMouseLeft:
            return Bit(ssLeft);
        case kvMouseRight:
            return Bit(ssRight);
        case kvMouseMiddle:
            return Bit(ssMiddle);
        default:
            return 0;
    }
}
