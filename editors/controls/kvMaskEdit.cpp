// kvMaskEdit.cpp - the mask editor's properties (mask settings, display formatting, validation), the
// editor's routing of keys, mouse, clipboard and value changes to its mode, and the unit's start.
#include "editors/controls/kvMaskEdit.h"

#include "editors/kvVariants.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/ui/Clipbrd.h"

namespace {

KV_RESOURCESTRING(scxMaskEditDescription, "MaskEdit|Represents a generic masked edit control.")
KV_RESOURCESTRING(scxMaskEditInvalidEditValue, "The edit value is invalid")

Integer gMaskEditStartCount = 0;

template <class T>
TkvMaskEditCustomMode* NewMode(TkvCustomMaskEdit* edit, TkvCustomMaskEditProperties* properties) {
    return new T(edit, properties);
}

bool IsStandardMode(TkvMaskEditCustomMode* mode) { return dynamic_cast<TkvMaskEditStandardMode*>(mode) != nullptr; }

}  // namespace

// --- TkvCustomMaskEditProperties ---

HX_CLASS_IMPL(TkvCustomMaskEditProperties)

const TkvEditPropertiesClass& TkvCustomMaskEditProperties::Class() {
    static const TkvEditPropertiesClass kClass =
        EditPropertiesClassOf<TkvCustomMaskEditProperties, TkvCustomTextEditViewData, TkvCustomTextEditViewInfo>();
    return kClass;
}

TkvCustomMaskEditProperties::TkvCustomMaskEditProperties(TPersistent* owner) : TkvCustomTextEditProperties(owner) {
    SetValidateOnEnter(true);
}

TkvCustomMaskEditProperties::TkvCustomMaskEditProperties(TPersistent* owner,
                                                         TkvEditPropertiesValuesFactory assignedValuesClass)
    : TkvCustomTextEditProperties(owner, assignedValuesClass) {
    SetValidateOnEnter(true);
}

TkvCustomMaskEditProperties::~TkvCustomMaskEditProperties() = default;

TClass TkvCustomMaskEditProperties::GetEditClass() const { return TkvMaskEdit::StaticClass(); }

String TkvCustomMaskEditProperties::EffectiveEditMask() const {
    if (FMaskKind != emkStandard || !IsMaskBlank(FEditMask)) return FEditMask;
    String mask;
    if (IkvEditDefaultValuesProvider* provider = DefaultValuesProvider()) provider->GetDefaultEditMask(mask);
    return mask;
}

void TkvCustomMaskEditProperties::WriteEditMask(const String& value) {
    if (value == EffectiveEditMask()) {
        FEditMask = value;
        return;
    }
    std::unique_ptr<TkvMaskEditCustomMode>(CreateMode())->LoadMask(value);
    FEditMask = value;
    Changed();
}

void TkvCustomMaskEditProperties::StoreEditMask(const String& value) { FEditMask = value; }

// A character case of its own makes case irrelevant to matching.
void TkvCustomMaskEditProperties::WriteCaseInsensitive(bool value) {
    FCaseInsensitive = CharCase() != ecNormal || value;
    Changed();
}

void TkvCustomMaskEditProperties::WriteCharCase(TEditCharCase value) {
    if (value == ecUpperCase || value == ecLowerCase) FCaseInsensitive = true;
    TkvCustomTextEditProperties::WriteCharCase(value);
}

TkvMaskEditModeFactory TkvCustomMaskEditProperties::ModeClass(TkvEditMaskKind kind) const {
    switch (kind) {
        case emkRegExpr:
            return &NewMode<TkvMaskEditRegExprMode>;
        case emkRegExprEx:
            return &NewMode<TkvMaskEditRegExprExMode>;
        default:
            return &NewMode<TkvMaskEditStandardMode>;
    }
}

TkvMaskEditCustomMode* TkvCustomMaskEditProperties::CreateMode() { return ModeClass(FMaskKind)(nullptr, this); }

TkvMaskEditCustomMode* TkvCustomMaskEditProperties::CreateDisplayMode() {
    const String mask = EffectiveEditMask();
    if (IsMaskBlank(mask)) return nullptr;
    std::unique_ptr<TkvMaskEditCustomMode> mode(CreateMode());
    mode->LoadMask(mask);
    return mode.release();
}

// A mode of another kind formats differently even where its class descends from the wanted one.
bool TkvCustomMaskEditProperties::DisplayModeMatches(const String& mask) const {
    return FDisplayMode && FDisplayMode->Kind() == FMaskKind && FDisplayMode->EditMask() == mask;
}

void TkvCustomMaskEditProperties::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TkvCustomMaskEditProperties*>(source);
    if (!other) return TkvCustomTextEditProperties::Assign(source);
    CopyInUpdate([&] {
        TkvCustomTextEditProperties::Assign(source);
        WriteMaskKind(other->MaskKind());
        WriteEditMask(other->EffectiveEditMask());
        WriteCaseInsensitive(other->CaseInsensitive());
        FIgnoreMaskBlank = other->FIgnoreMaskBlank;
        WriteAlwaysShowBlanksAndLiterals(other->AlwaysShowBlanksAndLiterals());
    });
}

Cardinal TkvCustomMaskEditProperties::GetSupportedOperations() const {
    return IsMasked() ? 0 : TkvCustomTextEditProperties::GetSupportedOperations();
}

bool TkvCustomMaskEditProperties::CanFormatValue(const Variant& value) const {
    return IsMasked() || TkvCustomTextEditProperties::CanFormatValue(value);
}

bool TkvCustomMaskEditProperties::CanFormatValueFocused(const Variant& value, bool focused) const {
    return IsMasked() || TkvCustomTextEditProperties::CanFormatValueFocused(value, focused);
}

bool TkvCustomMaskEditProperties::UseLookupData() const {
    return !IsMasked() && TkvCustomTextEditProperties::UseLookupData();
}

// A mask and a maximum length never apply together.
void TkvCustomMaskEditProperties::MaxLengthChanged() {
    if (!IsMasked() || FResettingMaxLength) return TkvCustomTextEditProperties::MaxLengthChanged();
    TkvFlagScope resetting(FResettingMaxLength, true);
    CopyInUpdate([&] { WriteMaxLength(0); });
}

void TkvCustomMaskEditProperties::PrepareDisplayValue(const Variant& editValue, Variant& displayValue, bool focused) {
    if (!IsMasked()) return TkvCustomTextEditProperties::PrepareDisplayValue(editValue, displayValue, focused);
    const String mask = EffectiveEditMask();
    if (!DisplayModeMatches(mask)) FDisplayMode.reset(CreateDisplayMode());
    const String text = VarToStr(editValue);
    if (!FDisplayMode) {
        displayValue = Variant(text);
        return;
    }
    const bool fitted = focused || !IsStandardMode(FDisplayMode.get()) || FAlwaysShowBlanksAndLiterals;
    displayValue = Variant(fitted ? FDisplayMode->FitText(text) : FDisplayMode->ValueOfText(text));
}

void TkvCustomMaskEditProperties::ValidateDisplayValue(Variant& displayValue,
                                                       String& errorText,
                                                       bool& error,
                                                       TkvCustomEdit* edit) {
    if (!error && IsMasked()) {
        auto* maskEdit = dynamic_cast<TkvCustomMaskEdit*>(edit);
        std::unique_ptr<TkvMaskEditCustomMode> detached;
        TkvMaskEditCustomMode* mode = maskEdit ? maskEdit->Mode() : nullptr;
        if (!mode) {
            detached.reset(CreateDisplayMode());
            mode = detached.get();
        }
        if (mode) error = !mode->IsTextComplete(VarToStr(displayValue));
        if (error) errorText = LoadResString(scxMaskEditInvalidEditValue);
    }
    TkvCustomTextEditProperties::ValidateDisplayValue(displayValue, errorText, error, edit);
}

// --- TkvMaskEditProperties ---

HX_CLASS_IMPL_DESCRIBED(TkvMaskEditProperties)

const TkvEditPropertiesClass& TkvMaskEditProperties::Class() {
    static const TkvEditPropertiesClass kClass =
        EditPropertiesClassOf<TkvMaskEditProperties, TkvCustomTextEditViewData, TkvCustomTextEditViewInfo>();
    return kClass;
}

void TkvMaskEditProperties::Describe(TClassInfoBuilder& b) {
    using M = TkvCustomMaskEditProperties;
    using P = TkvCustomTextEditProperties;
    using B = TkvCustomEditProperties;
    b.Property("Alignment", &P::PublishedAlignment, &B::WriteAlignment).Stored(&B::StoresAlignment);
    b.Property("AlwaysShowBlanksAndLiterals", &M::AlwaysShowBlanksAndLiterals, &M::WriteAlwaysShowBlanksAndLiterals)
        .Default(0);
    b.Property("AssignedValues", &P::PublishedAssignedValues, &P::WritePublishedAssignedValues);
    b.Property("AutoSelect", &B::AutoSelect, &B::WriteAutoSelect).Default(1);
    b.Property("BeepOnError", &B::BeepOnError, &B::SetBeepOnError).Default(0);
    b.Property("CaseInsensitive", &M::CaseInsensitive, &M::WriteCaseInsensitive).Default(1);
    b.Property("CharCase", &P::CharCase, &P::WriteCharCase).Default(ecNormal);
    b.Property("EchoMode", &P::EchoMode, &P::WriteEchoMode).Default(eemNormal);
    b.Property("HideSelection", &P::HideSelection, &P::WriteHideSelection).Default(1);
    b.Property("IgnoreMaskBlank", &M::IgnoreMaskBlank, &M::WriteIgnoreMaskBlank).Default(0);
    b.Property("ImeMode", &P::ImeMode, &P::WriteImeMode).Default(imDontCare);
    b.Property("ImeName", &P::ImeName, &P::WriteImeName);
    b.Property("LookupItems", &P::PublishedLookupItems, &P::WriteLookupItems);
    b.Property("LookupItemsSorted", &P::LookupItemsSorted, &P::WriteLookupItemsSorted).Default(0);
    b.Property("MaskKind", &M::MaskKind, &M::WriteMaskKind).Default(emkStandard);
    b.Property("EditMask", &M::StoredEditMask, &M::WriteEditMask);
    b.Property("MaxLength", &P::MaxLength, &P::WriteMaxLength).Stored(&P::StoresMaxLength);
    b.Property("OEMConvert", &P::OEMConvert, &P::WriteOEMConvert).Default(0);
    b.Property("PasswordChar", &P::PasswordChar, &P::WritePasswordChar).Default(0);
    b.Property("ReadOnly", &P::PublishedReadOnly, &B::WriteReadOnly).Stored(&B::StoresReadOnly);
    b.Property("UseLeftAlignmentOnEditing", &B::UseLeftAlignmentOnEditing, &B::WriteUseLeftAlignmentOnEditing)
        .Stored(&B::StoresUseLeftAlignmentOnEditing);
    // The stream default differs from the constructor's True, so True is always written.
    b.Property("ValidateOnEnter", &B::ValidateOnEnter, &B::SetValidateOnEnter).Default(0);
    b.Property("OnChange", &B::OnChange, &B::OnChange);
    b.Property("OnEditValueChanged", &B::OnEditValueChanged, &B::OnEditValueChanged);
    b.Property("OnNewLookupDisplayText", &P::OnNewLookupDisplayText, &P::OnNewLookupDisplayText);
    b.Property("OnValidate", &B::OnValidate, &B::OnValidate);
}

// --- TkvCustomMaskEdit ---

HX_COMPONENT_IMPL(TkvCustomMaskEdit)
HX_COMPONENT_IMPL(TkvMaskEdit)

void TkvMaskEdit::Describe(TClassInfoBuilder& b) {
    using E = TkvMaskEdit;
    using T = TkvCustomTextEdit;
    b.Property("Properties", &E::Properties, &E::SetProperties);
    b.Property("BeepOnEnter", &T::BeepOnEnter, &T::SetBeepOnEnter).Default(1);
    b.Property("ParentColor", &TControl::ParentColor, &TControl::SetParentColor).Default(0);
    b.Property("Text", &TControl::Text, &TControl::SetText);
}

const TkvEditClasses& TkvCustomMaskEdit::MaskEditClasses() {
    static const TkvEditClasses kClasses{&TkvMaskEditProperties::Class(), &NewInnerTextEdit};
    return kClasses;
}

// The real kind is applied by the first properties change.
TkvCustomMaskEdit::TkvCustomMaskEdit(TComponent* owner, const TkvEditClasses& classes)
    : TkvCustomTextEdit(owner, classes) {
    FMode.reset(ActiveMaskProperties()->ModeClass(emkStandard)(this, nullptr));
    ActiveMaskProperties()->SetEmptyMaskText(EmptyValue());
}

TkvCustomMaskEdit::~TkvCustomMaskEdit() { FMode.reset(); }

String TkvCustomMaskEdit::InnerText() {
    IkvInnerTextEdit* inner = GetInnerEdit();
    return inner ? VarToStr(inner->ReadEditValue()) : String();
}

String TkvCustomMaskEdit::EmptyValue() { return IsMasked() ? FMode->GetEmptyValue() : String(); }

void TkvCustomMaskEdit::NotifyTextChanged(const String& text) {
    if (IsMasked()) FMode->TextChanged(text);
}

void TkvCustomMaskEdit::ReapplyText() { SetInternalValue(Variant(Text())); }

// --- Keys the editor sends itself ---

template <class F>
void TkvCustomMaskEdit::WhileSending(F&& send) {
    IkvInnerTextEdit* inner = GetInnerEdit();
    if (!inner || !inner->GetControl()->HandleAllocated()) return;
    TkvFlagScope sending(FKeySending, true);
    send(inner->GetControl()->Handle());
}

// The inner edit holds the caret: it processes the key as typed input.
void TkvCustomMaskEdit::SendKey(Word key) {
    WhileSending([&](HWND window) { SendMessageW(window, WM_KEYDOWN, WPARAM(key), 0); });
}

void TkvCustomMaskEdit::SendCharKey(Char ch) {
    WhileSending([&](HWND window) { SendMessageW(window, WM_CHAR, WPARAM(Byte(ch)), 0); });
}

void TkvCustomMaskEdit::KeyDown(Word& key, TShiftState shift) {
    if (!FKeySending) TkvCustomTextEdit::KeyDown(key, shift);
}

void TkvCustomMaskEdit::KeyPress(char& key) {
    if (!FKeySending) TkvCustomTextEdit::KeyPress(key);
}

void TkvCustomMaskEdit::KeyUp(Word& key, TShiftState shift) {
    if (!FKeySending) TkvCustomTextEdit::KeyUp(key, shift);
}

// --- Keyboard ---

void TkvCustomMaskEdit::KeyDownHandler(Word& key, TShiftState shift) {
    if (!IsMasked()) return TkvCustomTextEdit::KeyDownHandler(key, shift);
    if (!KeyDownFilter(key, shift)) {
        DoUnhandledKeyDown(key, shift);
        key = 0;
        return;
    }
    if (key != VK_TAB) {
        FShiftSelecting = (shift & Bit(ssShift)) != 0;
        HandleModeKey(key, shift);
    }
    if (key != 0) TkvCustomTextEdit::KeyDownHandler(key, shift);
}

// A Left or Right that the mode swallows at the edge of the text is still reported as unhandled.
void TkvCustomMaskEdit::HandleModeKey(Word& key, TShiftState shift) {
    const bool ctrl = (shift & Bit(ssCtrl)) != 0;
    bool pass = true;
    bool atEdge = false;
    switch (key) {
        case VK_UP:
        case VK_DOWN:
            if (IsPopupOpen()) return;
            DoUnhandledKeyDown(key, shift);
            key = 0;
            return;
        case VK_LEFT:
            if (ctrl) {
                SendKey(VK_HOME);
                pass = FMode->DoHome();
            } else {
                atEdge = FMode->AtBeginning();
                pass = FMode->DoLeft();
            }
            break;
        case VK_RIGHT:
            if (ctrl) {
                SendKey(VK_END);
                pass = FMode->DoEnd();
            } else {
                atEdge = FMode->AtEnd();
                pass = FMode->DoRight();
            }
            break;
        case VK_DELETE:
            if (!(shift & Bit(ssShift)))
                pass = FMode->DoDelete();
            else if (InnerSelLength() == 0)
                pass = FMode->DoBackspace();
            break;
        case VK_HOME:
            pass = FMode->DoHome();
            break;
        case VK_END:
            pass = FMode->DoEnd();
            break;
        default:
            return;
    }
    if (!pass && atEdge) DoUnhandledKeyDown(key, shift);
    if (!pass) key = 0;
}

void TkvCustomMaskEdit::KeyPressHandler(char& key) {
    if (!IsMasked()) return TkvCustomTextEdit::KeyPressHandler(key);
    if (key == '\t' || key == char(VK_ESCAPE) || !KeyPressFilter(key)) {
        key = 0;
        return;
    }
    if (key == '\r') return;
    if (key == 3 || key == 22 || key == 24) return TkvCustomTextEdit::KeyPressHandler(key);
    Char ch = key;
    const bool pass = key == '\b' ? FMode->DoBackspace() : FMode->DoChar(ch);
    key = pass ? ch : char(0);
}

// --- Mouse and focus ---

void TkvCustomMaskEdit::MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) {
    if (button == mbLeft && IsMasked()) FMode->CaretMoved();
    TkvCustomTextEdit::MouseDown(button, shift, x, y);
}

// Dragging selects as Shift with the arrow keys does.
void TkvCustomMaskEdit::MouseMove(TShiftState shift, Integer x, Integer y) {
    if ((shift & Bit(ssLeft)) && IsMasked()) {
        TkvFlagScope selecting(FShiftSelecting, true);
        FMode->CaretMoved();
    }
    TkvCustomTextEdit::MouseMove(shift, x, y);
}

void TkvCustomMaskEdit::DblClick() {
    if (IsMasked()) FMode->CaretToEnd();
    TkvCustomTextEdit::DblClick();
}

void TkvCustomMaskEdit::DoEnter() {
    if (IsMasked() && ActiveProperties()->AutoSelect()) FMode->CaretToEnd();
    TkvCustomTextEdit::DoEnter();
}

void TkvCustomMaskEdit::SetInnerSelStart(Integer value) {
    TkvCustomTextEdit::SetInnerSelStart(value);
    if (FMode) FMode->CaretMoved();
}

void TkvCustomMaskEdit::SetInnerSelLength(Integer value) {
    TkvCustomTextEdit::SetInnerSelLength(value);
    if (FMode) FMode->CaretMoved();
}

// --- Clipboard ---

// The inner edit removes a selection the mode leaves to it.
void TkvCustomMaskEdit::CutToClipboard() {
    if (!IsMasked()) return TkvCustomTextEdit::CutToClipboard();
    CopyToClipboard();
    if (FMode->DoDelete() && InnerSelLength() > 0) SendKey(VK_DELETE);
}

void TkvCustomMaskEdit::PasteFromClipboard() {
    if (!IsMasked()) return TkvCustomTextEdit::PasteFromClipboard();
    if (Clipboard()->HasFormat(CF_TEXT)) SetEditingText(Clipboard()->AsText());
}

void TkvCustomMaskEdit::SetEditingText(const String& text) {
    if (!IsMasked()) return TkvCustomTextEdit::SetEditingText(text);
    FMode->SetPasteLength(Integer(text.size()));
    FMode->StartPaste();
    TkvCustomTextEdit::SetEditingText(text);
    FMode->FinishPaste();
}

// --- Values and display ---

bool TkvCustomMaskEdit::ShowsFittedText() {
    return IsEditFocused() || !IsStandardMode(FMode.get()) || ActiveMaskProperties()->AlwaysShowBlanksAndLiterals();
}

// An editor whose unfocused text is formatted by its properties (a date in the locale's form) shows and
// keeps that text as it is: pushed through the mask it became another text ("2024/5/6" gave "2024/56/").
bool TkvCustomMaskEdit::ShowsMaskedText() {
    return IsMasked() && (IsEditFocused() || ActiveMaskProperties()->MasksUnfocusedText());
}

String TkvCustomMaskEdit::ValueOfShownText(const String& text) {
    return ShowsMaskedText() ? FMode->ValueOfText(text) : text;
}

void TkvCustomMaskEdit::SetInternalValue(const Variant& value) {
    if (!ShowsMaskedText() || InState(csLoading)) return TkvCustomTextEdit::SetInternalValue(value);
    const String text = VarToStr(value);
    TkvCustomTextEdit::SetInternalValue(Variant(ShowsFittedText() ? FMode->FitText(text) : FMode->ValueOfText(text)));
    NotifyTextChanged(InnerText());
}

void TkvCustomMaskEdit::EditModified(TObject* sender) {
    FMaskedText = ValueOfShownText(InnerText());
    TkvCustomTextEdit::EditModified(sender);
}

void TkvCustomMaskEdit::DisplayToEditValue(const Variant& displayValue, Variant& editValue, bool editFocused) {
    if (!IsMasked()) return TkvCustomTextEdit::DisplayToEditValue(displayValue, editValue, editFocused);
    editValue = Variant(FMode->ValueOfText(VarToStr(displayValue)));
}

void TkvCustomMaskEdit::GetInnerText(String& text) {
    if (!IsMasked()) return TkvCustomTextEdit::GetInnerText(text);
    text = FMaskedText;
}

// The value is kept in its stored form under the mask.
bool TkvCustomMaskEdit::SetInnerText(const String& text) {
    if (!IsMasked()) return TkvCustomTextEdit::SetInnerText(text);
    SetEditValueIfAllowed(Variant(text));
    FMaskedText = ValueOfShownText(InnerText());
    if (VarToStr(EditValue()) != FMaskedText) InternalSetEditValue(Variant(FMaskedText), false);
    return true;
}

// While the edit value follows the text, the text stays as it is and the mode needs no news of it (it read
// the whole text once more: a long paste took it in three times).
void TkvCustomMaskEdit::SynchronizeDisplayValue() {
    if (StoringEditValue()) return;
    TkvCustomTextEdit::SynchronizeDisplayValue();
    NotifyTextChanged(InnerText());
}

void TkvCustomMaskEdit::Loaded() {
    TkvCustomTextEdit::Loaded();
    if (IsMasked()) WithChangeEventsLocked([&] { ReapplyText(); });
}

// --- Properties changed ---

// Between the picture mask and the expressions the mask texts mean different things: the old one goes.
void TkvCustomMaskEdit::ReplaceMode(bool& maskCleared) {
    TkvCustomMaskEditProperties* properties = ActiveMaskProperties();
    const bool wasStandard = FMode->Kind() == emkStandard;
    if (wasStandard != (properties->MaskKind() == emkStandard)) {
        properties->StoreEditMask(String());
        maskCleared = true;
    }
    // The editor keeps a mode also when the new one cannot load the mask.
    std::unique_ptr<TkvMaskEditCustomMode> mode(properties->ModeClass(properties->MaskKind())(this, nullptr));
    const String mask = properties->EffectiveEditMask();
    mode->LoadMask(mask);
    mode->SetCharCase(FMode->CharCase());
    mode->SetEchoMode(FMode->EchoMode());
    FMode = std::move(mode);
    if (!IsMaskTextBlank(mask)) FMode->RefreshEditValue();
    properties->SetEmptyMaskText(EmptyValue());
}

// A mask set together with a new kind survives the kind's clearing.
void TkvCustomMaskEdit::ApplyMask(const String& mask, bool maskCleared) {
    TkvCustomMaskEditProperties* properties = ActiveMaskProperties();
    if (properties->MaxLength() != 0) properties->WriteMaxLength(0);
    FMode->LoadMask(mask);
    if (maskCleared) properties->StoreEditMask(mask);
    if (!IsMaskTextBlank(mask))
        FMode->RefreshEditValue();
    else if (IsStandardMode(FMode.get()) && HandleAllocated() && GetInnerEdit() && GetInnerEdit()->GetSelLength() == 1)
        GetInnerEdit()->SetSelLength(0);
    properties->SetEmptyMaskText(EmptyValue());
}

void TkvCustomMaskEdit::ApplyCharCase() {
    TkvCustomMaskEditProperties* properties = ActiveMaskProperties();
    if (properties->CharCase() == ecNormal) {
        if (IkvInnerTextEdit* inner = GetInnerEdit()) inner->WriteCharCase(ecNormal);
        FMode->RefreshEditValue();
    }
    FMode->SetCharCase(properties->CharCase());
}

void TkvCustomMaskEdit::PropertiesChanged(TObject* sender) {
    TkvCustomMaskEditProperties* properties = ActiveMaskProperties();
    if (!FMode) return TkvCustomTextEdit::PropertiesChanged(sender);
    bool maskChanged = false, kindChanged = false, caseChanged = false, echoChanged = false;
    Integer savedStart = 0, savedLength = 0;
    {
        properties->SetChangedLocked(true);
        TkvFinally unlock([properties] { properties->SetChangedLocked(false); });
        const String mask = properties->EffectiveEditMask();
        maskChanged = FMode->EditMask() != mask;
        kindChanged = FMode->Kind() != properties->MaskKind();
        caseChanged = properties->CharCase() != FMode->CharCase();
        bool maskCleared = false;
        if (kindChanged) ReplaceMode(maskCleared);
        if (maskChanged) ApplyMask(mask, maskCleared);
        if (caseChanged) ApplyCharCase();
        echoChanged = properties->EchoMode() != FMode->EchoMode();
        if (echoChanged && HandleAllocated()) {
            savedStart = InnerSelStart();
            savedLength = InnerSelLength();
        }
        if ((!GetInnerEdit() || !VarIsNull(EditValue())) && IsMasked()) FMode->ApplyPendingEmptyValue();
    }
    if (auto* regExprMode = dynamic_cast<TkvMaskEditRegExprMode*>(FMode.get()))
        regExprMode->RegExpr()->SetCaseInsensitive(properties->CaseInsensitive());
    TkvCustomTextEdit::PropertiesChanged(sender);
    if (echoChanged) {
        if (HandleAllocated()) SelectRange(savedStart, savedLength);
        FMode->SetEchoMode(properties->EchoMode());
    }
    if (maskChanged || kindChanged || caseChanged) FMaskedText = ValueOfShownText(InnerText());
}

// --- Unit start ---

void StartKvMaskEdit() {
    if (gMaskEditStartCount++ > 0) return;
    RegisteredEditProperties()->Register(TkvMaskEditProperties::StaticClass(), LoadResString(scxMaskEditDescription));
    RegisterClasses({TkvMaskEdit::StaticClass(), TkvMaskEditProperties::StaticClass()});
}

void FinishKvMaskEdit() { --gMaskEditStartCount; }
