// kvTextEdit.cpp - the text editor: the value flow between edit value, inner text and painted text, the
// placement and visibility of the inner edit, the window text and clipboard messages, the mouse wheel, the
// lookup item index the application reads and writes, and the text unit's start.
#include "editors/controls/kvTextEdit.h"

#include <algorithm>

#include "editors/kvMessageUtils.h"
#include "editors/kvVariants.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/ui/Clipbrd.h"
#include "platform/ui/Forms.h"

namespace {

KV_RESOURCESTRING(scxTextEditDescription, "TextEdit|Represents a single line text editor")

Integer gTextEditStartCount = 0;

// Sets a variable for a scope and restores it afterwards, also when the scope is left by an exception.
template <class T>
class TValueScope {
public:
    TValueScope(T& variable, T value) : FVariable(variable), FSaved(variable) { variable = value; }
    ~TValueScope() { FVariable = FSaved; }
    TValueScope(const TValueScope&) = delete;
    TValueScope& operator=(const TValueScope&) = delete;

private:
    T& FVariable;
    T FSaved;
};

}  // namespace

const TMessageMap& TkvCustomTextEdit::StaticMessageMap() {
    using E = TkvCustomTextEdit;
    static const TMessageMap map{&TkvCustomEdit::StaticMessageMap(),
                                 {HX_ON(WM_GETTEXTLENGTH, E, WMGetTextLength), HX_ON(WM_GETTEXT, E, WMGetText),
                                  HX_ON(WM_SETTEXT, E, WMSetText), HX_ON(WM_CLEAR, E, WMClear)}};
    return map;
}

HX_COMPONENT_IMPL(TkvCustomTextEdit)
HX_COMPONENT_IMPL(TkvTextEdit)

void TkvCustomTextEdit::Describe(TClassInfoBuilder&) {}

void TkvTextEdit::Describe(TClassInfoBuilder& b) {
    using E = TkvTextEdit;
    using T = TkvCustomTextEdit;
    b.Property("Properties", &E::Properties, &E::SetProperties);
    b.Property("BeepOnEnter", &T::BeepOnEnter, &T::SetBeepOnEnter).Default(1);
    b.Property("ParentColor", &TControl::ParentColor, &TControl::SetParentColor).Default(0);
    b.Property("Text", &TControl::Text, &TControl::SetText);
}

const TkvEditClasses& TkvCustomTextEdit::TextEditClasses() {
    static const TkvEditClasses kClasses{&TkvTextEditProperties::Class(), &NewInnerTextEdit};
    return kClasses;
}

TkvCustomTextEdit::TkvCustomTextEdit(TComponent* owner, const TkvEditClasses& classes) : TkvCustomEdit(owner, classes) {
    FInnerTextEdit = dynamic_cast<IkvInnerTextEdit*>(InnerEdit());
    if (auto* inner = dynamic_cast<TkvCustomInnerTextEdit*>(InnerControl())) inner->AttachEditor(this);
    if (FInnerTextEdit) FInnerTextEdit->GetControl()->SetColor(clWindow);
    SetParentColor(false);
    FWidth = 121;
    FHeight = 21;
    auto* properties = static_cast<TkvCustomTextEditProperties*>(OwnProperties());
    if (auto lookupClass = properties->GetLookupDataClass()) {
        FLookupData.reset(lookupClass(this));
        FLookupData->OnSelectItem = TNotifyEvent::Of<&TkvCustomTextEdit::LookupItemSelected>(this);
    }
    GetFormatController().AddListener(this);
}

TkvCustomTextEdit::~TkvCustomTextEdit() {
    GetFormatController().RemoveListener(this);
    if (auto* inner = dynamic_cast<TkvCustomInnerTextEdit*>(InnerControl())) inner->AttachEditor(nullptr);
    FInnerTextEdit = nullptr;
    FLookupData.reset();
}

void TkvCustomTextEdit::Loaded() {
    TkvCustomEdit::Loaded();
    UpdateHotStateAtCursor(false);
}

IkvInnerTextEdit* TkvCustomTextEdit::GetInnerEdit() const { return IsInnerEditMissing() ? nullptr : FInnerTextEdit; }

bool TkvCustomTextEdit::LookupUsable() { return FLookupData && ActiveTextProperties()->UseLookupData(); }

void TkvCustomTextEdit::Click() {
    if (FClickLock > 0) return;
    TkvCustomEdit::Click();
}

// --- Selection ---

Integer TkvCustomTextEdit::InnerSelStart() {
    const TkvTextEditingStyle style = EditingStyle();
    IkvInnerTextEdit* inner = GetInnerEdit();
    if (!inner || style == tesNoEdit || (style == tesFixedList && !FFindSelection)) return 0;
    return inner->GetSelStart();
}

Integer TkvCustomTextEdit::InnerSelLength() {
    const TkvTextEditingStyle style = EditingStyle();
    IkvInnerTextEdit* inner = GetInnerEdit();
    if (!inner || style == tesNoEdit || (style == tesFixedList && !FFindSelection)) return 0;
    return inner->GetSelLength();
}

void TkvCustomTextEdit::SetInnerSelStart(Integer value) {
    if (IkvInnerTextEdit* inner = GetInnerEdit(); inner && EditingStyle() != tesNoEdit) inner->SetSelStart(value);
}

void TkvCustomTextEdit::SetInnerSelLength(Integer value) {
    if (IkvInnerTextEdit* inner = GetInnerEdit(); inner && EditingStyle() != tesNoEdit) inner->SetSelLength(value);
}

void TkvCustomTextEdit::SelectRange(Integer start, Integer length) {
    SetInnerSelStart(start);
    SetInnerSelLength(length);
}

void TkvCustomTextEdit::SelectAll() {
    if (IkvInnerTextEdit* inner = GetInnerEdit()) inner->SelectAll();
}

Integer TkvCustomTextEdit::GetCaretCharIndex() {
    auto* inner = GetInnerEdit() ? dynamic_cast<TkvCustomInnerTextEdit*>(GetInnerEdit()->GetControl()) : nullptr;
    return inner ? inner->GetCaretCharIndex() : 0;
}

void TkvCustomTextEdit::SetFindSelection(bool value) {
    if (!HandleAllocated() || value == FFindSelection || FFindSelectionLocked) return;
    FFindSelection = value;
    RefreshMouseState();
    UpdateDrawValue();
}

void TkvCustomTextEdit::ResetFindSelection() {
    if (FLookupData) SetFindSelection(false);
}

// --- Value flow ---

void TkvCustomTextEdit::GetDisplayText(String& text) {
    IkvInnerTextEdit* inner = GetInnerEdit();
    text = inner ? VarToStr(inner->ReadEditValue()) : String();
}

void TkvCustomTextEdit::SetInternalDisplayValue(const Variant& value) {
    if (IkvInnerTextEdit* inner = GetInnerEdit()) inner->WriteEditValue(value);
}

// Text set from outside passes the same check (and character case) as typed text.
bool TkvCustomTextEdit::SetDisplayText(const String& text) {
    Variant displayValue(text);
    if (!ActiveTextProperties()->IsDisplayValueValid(displayValue, IsEditFocused())) return false;
    if (UserChanging() && !CheckEditing()) return false;
    SetInternalValue(displayValue);
    return true;
}

void TkvCustomTextEdit::SetInternalValue(const Variant& value) {
    DataBinding()->SetDisplayValue(value);
    if (UserChanging()) return;
    ResetFindSelection();
    ResyncEditValue();
    SetModified(false);
}

// The edit value follows the display text; the base's value write does the bookkeeping (modified flags,
// the value-changed event) while the display is left as it is.
void TkvCustomTextEdit::ResyncEditValue() {
    String text;
    GetDisplayText(text);
    Variant value;
    DisplayToEditValue(Variant(text), value, IsEditFocused());
    TkvFlagScope storing(FStoringEditValue, true);
    InternalSetEditValue(value, false);
}

void TkvCustomTextEdit::SetValueKeepingModified(const Variant& value) {
    const bool wasFind = FFindSelection;
    TkvFinally restore([&] { SetFindSelection(wasFind); });
    if (EditingStyle() == tesEdit && FLookupData) {
        const String text = VarToStr(value);
        if (!FLookupData->Locate(text)) DoNewLookupDisplayText(text);
    }
    TkvCustomEdit::SetValueKeepingModified(value);
}

void TkvCustomTextEdit::SynchronizeDisplayValue() {
    if (FStoringEditValue) return;
    TkvCustomTextEditProperties* properties = ActiveTextProperties();
    const Variant value = EditValue();
    const bool focused = IsEditFocused();
    Variant displayValue;
    if (!properties->CanValidate() || properties->CanFormatValueFocused(value, focused))
        PrepareDisplayValue(value, displayValue, focused);
    else
        properties->GetEmptyDisplayValue(displayValue);
    PushModifiedState();
    FSettingInnerValue = true;
    auto finish = [this] {
        FSettingInnerValue = false;
        PopModifiedState();
        ResetFindSelection();
        UpdateDrawValue();
    };
    TkvFinally finished([&] { finish(); });
    DataBinding()->SetDisplayValue(displayValue);
}

void TkvCustomTextEdit::UpdateDrawValue() {
    if (IsInnerEditMissing()) return;
    std::unique_ptr<TkvCustomEditViewData> viewData(CreateViewData());
    auto* textViewData = dynamic_cast<TkvCustomTextEditViewData*>(viewData.get());
    auto* viewInfo = dynamic_cast<TkvCustomTextEditViewInfo*>(EditViewInfo());
    if (!textViewData || !viewInfo) return;
    String text;
    GetDisplayText(text);
    textViewData->DisplayValueToDrawValue(Variant(text), viewInfo);
    if (!HandleAllocated()) return;
    RefreshMouseState();
    PaintFindSelection();
    InvalidateRect(Handle(), nullptr, FALSE);
}

void TkvCustomTextEdit::LookupKeyToEditValue(const Variant& key, Variant& editValue) {
    String text;
    if (FLookupData) FLookupData->GetDisplayText(key, text);
    DisplayToEditValue(Variant(text), editValue, false);
}

void TkvCustomTextEdit::DoNewLookupDisplayText(const String& text) {
    auto* own = static_cast<TkvCustomTextEditProperties*>(OwnProperties());
    if (own->OnNewLookupDisplayText) own->OnNewLookupDisplayText(this, text);
    if (RepositoryItem() && ActiveTextProperties()->OnNewLookupDisplayText)
        ActiveTextProperties()->OnNewLookupDisplayText(this, text);
}

// In the list styles a text that is no item gives way to the empty value.
void TkvCustomTextEdit::ValidateTextAgainstLookup() {
    if (!GetInnerEdit()) return;
    const TkvTextEditingStyle style = EditingStyle();
    if (style != tesEditFixedList && style != tesFixedList) {
        if (!ModifiedAfterEnter()) DataBinding()->UpdateDisplayValue();
        return;
    }
    if (!ModifiedAfterEnter() && (IsInplace() || IsBoundToData())) return SynchronizeDisplayValue();
    String text;
    GetDisplayText(text);
    Variant displayValue(text);
    TkvCustomTextEditProperties* properties = ActiveTextProperties();
    if (properties->IsDisplayValueValid(displayValue, true)) return;
    {
        auto modified = ModifiedStateKept();
        Variant empty;
        properties->GetEmptyDisplayValue(empty);
        DataBinding()->SetDisplayValue(empty);
    }
    if (!ModifiedAfterEnter()) ResyncEditValue();
}

void TkvCustomTextEdit::FormatChanged() {
    ActiveProperties()->Changed();
    SynchronizeDisplayValue();
}

void TkvCustomTextEdit::ApplyValueBounds() {
    if (!DataBinding()->IsDesigning() || !GetInnerEdit()) return;
    TkvCustomTextEditProperties* properties = ActiveTextProperties();
    if (properties->IsNumericKind() && properties->MaxValue() > properties->MinValue()) ValueBoundsChanged();
}

// --- Properties ---

void TkvCustomTextEdit::PropertiesChanged(TObject* sender) {
    IkvInnerTextEdit* inner = GetInnerEdit();
    TkvCustomTextEditProperties* properties = ActiveTextProperties();
    if (inner) inner->WriteAlignment(properties->ReadAlignment()->Horz());
    if (FLookupData) {
        FLookupData->ItemsChanged();
        if (!FLookupTextLocked) FLookupData->TextChanged();
    }
    if (inner && !IsInnerEditVisible()) UpdateDrawValue();
    if (inner) {
        SetImeMode(properties->ImeMode());
        SetImeName(properties->ImeName());
        inner->WriteAutoSelect(properties->AutoSelect() && !IsInplace());
        inner->WriteCharCase(properties->CharCase());
        inner->WriteEchoMode(properties->EchoMode());
        inner->WriteHideSelection(properties->HideSelection());
        inner->WriteMaxLength(properties->MaxLength());
        inner->WriteImeMode(properties->ImeMode());
        inner->WriteImeName(properties->ImeName());
        inner->WriteOEMConvert(properties->OEMConvert());
        inner->WritePasswordChar(properties->PasswordChar());
        ApplyValueBounds();
        if (!IsPosting()) ValidateTextAgainstLookup();
        UpdateDrawValue();
    }
    TkvCustomEdit::PropertiesChanged(sender);
    if (inner) inner->GetControl()->Invalidate();
}

// --- The inner edit: visibility, place and colours ---

// An unfocused right-aligned or centred editor hides its inner edit and paints its text itself.
bool TkvCustomTextEdit::IsInnerEditVisible() {
    const TkvTextEditingStyle style = EditingStyle();
    if (style == tesFixedList || style == tesNoEdit || IsInnerEditMissing() || InDesigner()) return false;
    return IsFocusedInForm() || ActiveProperties()->ReadAlignment()->Horz() == taLeftJustify;
}

bool TkvCustomTextEdit::CalcControlVisibleRect(const TRect& bounds, TControl* control, TRect& visible) {
    if (!IsInnerEditVisible()) {
        visible = TRect{0, 0, 0, 0};
        return true;
    }
    const bool produced = TkvCustomEdit::CalcControlVisibleRect(bounds, control, visible);
    const TkvTextEditingStyle style = EditingStyle();
    TkvCustomEditViewInfo* viewInfo = EditViewInfo();
    if (produced && !IsInplace() && viewInfo->NativeStyle && viewInfo->NativeState != 0 &&
        (style == tesEdit || style == tesEditFixedList)) {
        --visible.right;
        --visible.bottom;
    }
    return produced;
}

bool TkvCustomTextEdit::UpdateMouseState(TPoint p, Integer button, TShiftState shift, bool isMouseEvent) {
    if (!HandleAllocated() || IsDestroyingOrClosing()) return false;
    const bool changed = TkvCustomEdit::UpdateMouseState(p, button, shift, isMouseEvent);
    if (changed) UpdateInnerEditColors();
    SetDoubleBuffered(!IsInnerEditVisible());
    return changed;
}

void TkvCustomTextEdit::UpdateInnerEditColors() {
    IkvInnerTextEdit* inner = GetInnerEdit();
    if (!inner || Creating()) return;
    TWinControl* control = inner->GetControl();
    inner->LockBounds(true);
    TkvFinally unlock([&] { inner->LockBounds(false); });
    control->SetColor(EditViewInfo()->BackgroundColor());
    AssignFontFace(control, ActiveStyle()->GetActualFont());
    control->Font()->SetColor(EditViewInfo()->TextColor);
}

// One row of the style's font.
Integer TkvCustomTextEdit::InnerEditHeight() {
    return MeasureOnLayoutCanvas([&](TkvCanvas* canvas) {
        canvas->SetFont(ActiveStyle()->GetActualFont());
        return canvas->TextHeight("Zg");
    });
}

void TkvCustomTextEdit::PlaceInnerEdit() {
    IkvInnerTextEdit* inner = GetInnerEdit();
    if (!inner || FPlacingInnerEdit) return;
    TkvFlagScope placing(FPlacingInnerEdit, true);
    const TRect c = EditViewInfo()->ClientRect;
    const Integer height = InnerEditHeight();
    const bool nativeInplace = IsInplace() && EditViewInfo()->NativeStyle;
    Integer top = c.top + 1;
    switch (ActiveProperties()->ReadAlignment()->Vert()) {
        case taTopJustify:
            break;
        case taBottomJustify:
            top = std::max<Integer>(c.bottom - height + 1 + (nativeInplace ? 1 : 0), c.top + 1);
            break;
        case taVCenter:
            top = c.top + (c.bottom - c.top - height + (nativeInplace ? 1 : 0)) / 2 + 1;
            if (IsInplace()) top = std::max<Integer>(top, c.top + 1);
            break;
    }
    TWinControl* control = inner->GetControl();
    const TRect wanted{c.left + 1, top, c.right, top + height};
    if (!RectsEqual(control->BoundsRect(), wanted))
        control->SetBounds(wanted.left, wanted.top, RectWidth(wanted), RectHeight(wanted));
    RECT area = c;
    if (IsInplace()) {
        ++area.top;
        --area.bottom;
    }
    AlignControls(control, area);
}

void TkvCustomTextEdit::GetDefaultSize(TSize& size) { size = {1, -1}; }

// --- In-place activation ---

void TkvCustomTextEdit::CallInnerEditWndProc(TMessage& message) {
    if (message.Msg != WM_SETFOCUS) return TkvCustomEdit::CallInnerEditWndProc(message);
    if (IkvInnerTextEdit* inner = GetInnerEdit(); inner && inner->GetAutoSelect()) SelectAll();
}

void TkvCustomTextEdit::RestoreInnerEditWndProc() {
    TkvCustomEdit::RestoreInnerEditWndProc();
    IkvInnerTextEdit* inner = GetInnerEdit();
    if (!inner || !inner->GetControl()->HandleAllocated()) return;
    const bool autoSelect = inner->GetAutoSelect();
    inner->WriteAutoSelect(false);
    TkvFinally restore([&] { inner->WriteAutoSelect(autoSelect); });
    SendMessageW(inner->GetControl()->Handle(), WM_SETFOCUS, 0, 0);
}

void TkvCustomTextEdit::Activate(TkvCustomEditData*& editData) {
    TkvCustomEdit::Activate(editData);
    if (!HandleAllocated()) return;
    SetInnerSelStart(0);
    if (ActiveProperties()->AutoSelect()) SelectAll();
}

// --- Window text ---

void TkvCustomTextEdit::WMGetTextLength(TMessage& message) {
    String text;
    GetInnerText(text);
    message.Result = intptr_t(text.size());
}

void TkvCustomTextEdit::WMGetText(TMessage& message) {
    const intptr_t textMax = intptr_t(message.WParam);
    message.Result = 0;
    if (textMax < 1) return;
    String text;
    GetInnerText(text);
    const size_t count = std::min<size_t>(text.size(), size_t(textMax - 1));
    char* buffer = reinterpret_cast<char*>(message.LParam);
    std::copy_n(text.data(), count, buffer);
    buffer[count] = '\0';
    message.Result = intptr_t(count);
}

// Setting Text goes through validation and the character case like typed text; while the editor's own
// window caption is being set, the default handling runs.
void TkvCustomTextEdit::WMSetText(TMessage& message) {
    if (FSettingText) return InheritedMessage(TkvCustomEdit::StaticMessageMap(), this, message);
    message.Result = 0;
    TkvFlagScope setting(FSettingText, true);
    if (SetInnerText(MsgText(message) ? String(MsgText(message)) : String())) message.Result = 1;
}

void TkvCustomTextEdit::WMClear(TMessage&) {
    TkvUserChangingScope changing(this);
    if (!ActiveProperties()->ReadReadOnly() && DataBinding()->CanModify()) ClearSelection();
}

// --- Clipboard ---

void TkvCustomTextEdit::ClearSelection() {
    const Integer length = InnerSelLength();
    if (length <= 0) return;
    const Integer start = InnerSelStart();
    String text;
    GetDisplayText(text);
    text.erase(size_t(std::min<Integer>(start, Integer(text.size()))), size_t(length));
    if (SetDisplayText(text)) SetInnerSelStart(start);
}

void TkvCustomTextEdit::CopyToClipboard() {
    IkvInnerTextEdit* inner = GetInnerEdit();
    if (!inner) return;
    const TkvTextEditingStyle style = EditingStyle();
    if (style == tesFixedList || style == tesNoEdit) SelectAll();
    if (inner->GetSelLength() > 0) inner->CopyToClipboard();
}

// The edit control's own procedure, from before the editor's inner edit class took the window.
void TkvCustomTextEdit::CallPreviousInnerEditProc(UINT msg) {
    IkvInnerTextEdit* inner = GetInnerEdit();
    if (!inner || !inner->GetControl()->HandleAllocated()) return;
    TMessage message = MakeMessage(msg, 0, 0);
    inner->GetControl()->DefWndProc(message);
}

void TkvCustomTextEdit::CutToClipboard() {
    IkvInnerTextEdit* inner = GetInnerEdit();
    if (!inner || InnerSelLength() == 0) return;
    String newText;
    Integer newSelStart = 0;
    if (UserChanging()) {
        if (CanReplaceSelection(String(), newText, newSelStart)) CallPreviousInnerEditProc(WM_CUT);
        return;
    }
    inner->CopyToClipboard();
    SetEditingText(String());
}

void TkvCustomTextEdit::PasteFromClipboard() {
    if (!Clipboard()->HasFormat(CF_TEXT)) return;
    const String text = Clipboard()->AsText();
    if (!UserChanging()) return SetEditingText(text);
    String newText;
    Integer newSelStart = 0;
    if (CanReplaceSelection(text, newText, newSelStart)) CallPreviousInnerEditProc(WM_PASTE);
}

void TkvCustomTextEdit::SetEditingText(const String& text) {
    String newText;
    Integer newSelStart = 0;
    if (!CanReplaceSelection(text, newText, newSelStart)) return;
    SetInternalValue(Variant(newText));
    SetInnerSelStart(newSelStart);
}

void TkvCustomTextEdit::SetTextIfEditing(const String& text) {
    if (!CheckEditing()) return;
    SetText(text);
    SetModifiedAfterEnter(true);
}

// --- Lookup ---

Integer TkvCustomTextEdit::GetLookupItemIndex() { return FLookupData ? FLookupData->CurrentKey() : -1; }

// A selection made by the program does not count as a user modification; Click reports it.
void TkvCustomTextEdit::SetLookupItemIndex(Integer index) {
    const Integer old = GetLookupItemIndex();
    {
        TkvCountScope clickLock(FClickLock);
        if (FLookupData) FLookupData->SetCurrentKey(Variant(index));
    }
    if (GetLookupItemIndex() == old) return;
    SetModified(false);
    Click();
}

void TkvCustomTextEdit::LookupItemSelected(TObject*) {
    Variant newValue;
    LookupKeyToEditValue(FLookupData->CurrentKeyAsVariant(), newValue);
    const bool changed = !VariantsEqual(EditValue(), newValue);
    if (changed && !CheckEditing()) return;
    {
        auto modified = ModifiedStateKept();
        SetEditValueIfAllowed(newValue);
    }
    if (changed) SetModifiedAfterEnter(true);
    SelectAll();
    UpdateHotStateAtCursor(false);
}

void TkvCustomTextEdit::PostByKey() {
    TkvFlagScope posting(FPostingByKey, true);
    PostValue(false);
}

// The lookup moves (without wrapping); a changed key counts as a user change and posts at once with
// ImmediatePost. The wheel holds the change events back around the move, keys around the post.
void TkvCustomTextEdit::NavigateLookup(TkvEditLookupDirection direction, bool byWheel) {
    const Variant old = FLookupData->CurrentKeyAsVariant();
    auto move = [&] {
        TkvCountScope clickLock(FClickLock);
        FLookupData->Go(direction, false);
    };
    if (byWheel)
        WithChangeEventsLocked(move);
    else
        move();
    if (VariantsEqual(old, FLookupData->CurrentKeyAsVariant())) return;
    SetModifiedAndClick();
    auto post = [&] {
        if (CanPostEditValue() && ActiveProperties()->ImmediatePost() && ValidateValue(true)) PostByKey();
    };
    if (byWheel)
        post();
    else
        WithChangeEventsLocked(post);
}

bool TkvCustomTextEdit::DoMouseWheel(TShiftState shift, Integer wheelDelta, POINT mousePos) {
    if (TkvCustomEdit::DoMouseWheel(shift, wheelDelta, mousePos)) return true;
    if (!CanNavigateLookup(true) || IsPopupOpen() || !LookupUsable() || FLookupData->IsEmpty() ||
        !CanHandleMouseWheel(shift))
        return false;
    if (CheckEditing()) NavigateLookup(wheelDelta > 0 ? ldPrior : ldNext, true);
    return true;
}

// --- Focus ---

void TkvCustomTextEdit::GetChildren(const TGetChildProc& proc, TComponent* root) {
    for (Integer i = 0; i < ControlCount(); ++i)
        if (Controls(i) != InnerControl() && Controls(i)->Owner() == root) proc(Controls(i));
}

bool TkvCustomTextEdit::IsEditFocused() {
    if (FFocusMove != TFocusMove::None) return FFocusMove == TFocusMove::Entering;
    return Focused();
}

void TkvCustomTextEdit::DoEnter() {
    TValueScope<TFocusMove> move(FFocusMove, TFocusMove::Entering);
    TkvCustomEdit::DoEnter();
}

void TkvCustomTextEdit::DoExit() {
    {
        TValueScope<TFocusMove> move(FFocusMove, TFocusMove::Leaving);
        TkvCustomEdit::DoExit();
    }
    SetFindSelection(false);
}

// --- Unit ---

void StartKvTextEdit() {
    if (gTextEditStartCount++ > 0) return;
    RegisteredEditProperties()->Register(TkvTextEditProperties::StaticClass(), LoadResString(scxTextEditDescription));
    RegisterClasses({TkvTextEdit::StaticClass(), TkvTextEditProperties::StaticClass()});
}

void FinishKvTextEdit() { --gTextEditStartCount; }
