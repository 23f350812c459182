// kvCheckBox.cpp - the check box's properties (values and display texts of the three states, the glyph
// strip, the caption of older streams) and the control: state accessors, toggling by mouse, Space and
// accelerator, loading, the action link, and the unit's start with the system check box's measurements.
#include "editors/controls/kvCheckBox.h"

#include <vector>

#include "editors/kvEditPainting.h"
#include "editors/kvMessageUtils.h"
#include "editors/kvVariants.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Reader.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Menus.h"

namespace {

KV_RESOURCESTRING(scxCheckBoxTrue, "True")
KV_RESOURCESTRING(scxCheckBoxFalse, "False")

constexpr const char* kCheckBoxDescription = "CheckBox|Represents a check box control that allows selecting an option";

// Edges, ButtonStyle, ButtonTransparency and PopupBorderStyle.
constexpr TkvContainerStyleValues kHiddenCheckBoxValues = kvStyleValue(csvEdges) | kvStyleValue(esvButtonStyle) |
                                                          kvStyleValue(esvButtonTransparency) |
                                                          kvStyleValue(esvPopupBorderStyle);

Integer gCheckBoxStartCount = 0;
TSize gCheckBoxSize{13, 13};
TBitmap* gCheckMarkMask = nullptr;

WideString ResourceText(const TResourceString& resource) { return AnsiToWide(LoadLocalizedResString(resource)); }

// Sets UserChanging for a scope.
class TUserChangingScope {
public:
    explicit TUserChangingScope(TkvCustomEdit* edit) : FEdit(edit), FSaved(edit->UserChanging()) {
        edit->SetUserChanging(true);
    }
    ~TUserChangingScope() { FEdit->SetUserChanging(FSaved); }
    TUserChangingScope(const TUserChangingScope&) = delete;
    TUserChangingScope& operator=(const TUserChangingScope&) = delete;

private:
    TkvCustomEdit* FEdit;
    bool FSaved;
};

// Locks an editor's change events for a scope; the pending ones fire at the end or are dropped.
class TChangeLockScope {
public:
    TChangeLockScope(TkvCustomEdit* edit, bool invokePending) : FEdit(edit), FInvokePending(invokePending) {
        edit->LockChangeEvents(true);
    }
    ~TChangeLockScope() { FEdit->LockChangeEvents(false, FInvokePending); }
    TChangeLockScope(const TChangeLockScope&) = delete;
    TChangeLockScope& operator=(const TChangeLockScope&) = delete;

private:
    TkvCustomEdit* FEdit;
    bool FInvokePending;
};

// The system's check box bitmap is a 4 x 3 grid of cells; the mark is where the checked cell of the first
// row differs from the unchecked one. Its pixels are read in one call: a call per pixel cost the start
// about a millisecond.
void MeasureSystemCheckBox() {
    HBITMAP boxes = LoadBitmapW(nullptr, MAKEINTRESOURCEW(32759));  // OBM_CHECKBOXES
    if (!boxes) return;
    BITMAP info{};
    GetObjectW(boxes, sizeof(info), &info);
    gCheckBoxSize = {info.bmWidth / 4, info.bmHeight / 3};
    BITMAPINFO topDown{};
    topDown.bmiHeader = {sizeof(BITMAPINFOHEADER), info.bmWidth, -info.bmHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    std::vector<DWORD> pixels(size_t(info.bmWidth) * size_t(info.bmHeight));
    HDC dc = CreateCompatibleDC(nullptr);
    GetDIBits(dc, boxes, 0, UINT(info.bmHeight), pixels.data(), &topDown, DIB_RGB_COLORS);
    DeleteDC(dc);
    DeleteObject(boxes);
    gCheckMarkMask = new TBitmap();
    gCheckMarkMask->SetPixelFormat(pf32bit);
    gCheckMarkMask->SetSize(gCheckBoxSize.cx, gCheckBoxSize.cy);
    for (Integer y = 0; y < gCheckBoxSize.cy; ++y) {
        const DWORD* row = pixels.data() + size_t(y) * size_t(info.bmWidth);
        auto* mask = static_cast<DWORD*>(gCheckMarkMask->ScanLine(y));
        for (Integer x = 0; x < gCheckBoxSize.cx; ++x)
            mask[x] = row[x] != row[gCheckBoxSize.cx + x] ? 0x000000 : 0xFFFFFF;  // black marks, white elsewhere
    }
}

}  // namespace

TSize CheckBoxGlyphSize() { return gCheckBoxSize; }
TBitmap* CheckMarkMask() { return gCheckMarkMask; }

// --- TkvCustomCheckBoxProperties ---

HX_CLASS_IMPL(TkvCustomCheckBoxProperties)

const TkvEditPropertiesClass& TkvCustomCheckBoxProperties::Class() {
    static const TkvEditPropertiesClass kClass = EditPropertiesClassOf<TkvCheckBoxProperties, TkvCustomCheckBoxViewData,
                                                                       TkvCustomCheckBoxViewInfo, TkvCheckBoxStyle>();
    return kClass;
}

TkvCustomCheckBoxProperties::TkvCustomCheckBoxProperties(TPersistent* owner)
    : TkvCustomEditProperties(owner),
      FDisplayChecked(ResourceText(scxCheckBoxTrue)),
      FDisplayUnchecked(ResourceText(scxCheckBoxFalse)) {}

TkvCustomCheckBoxProperties::~TkvCustomCheckBoxProperties() = default;

TClass TkvCustomCheckBoxProperties::GetEditClass() const { return TkvCheckBox::StaticClass(); }

void TkvCustomCheckBoxProperties::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TkvCustomCheckBoxProperties*>(source);
    if (!other) return TkvCustomEditProperties::Assign(source);
    BeginUpdate();
    TkvFinally update([this] { EndUpdate(); });
    TkvCustomEditProperties::Assign(source);
    FAllowGrayed = other->FAllowGrayed;
    FDisplayChecked = other->FDisplayChecked;
    FDisplayUnchecked = other->FDisplayUnchecked;
    FDisplayGrayed = other->FDisplayGrayed;
    SetFullFocusRect(other->FFullFocusRect);
    WriteGlyph(other->FGlyph.get());
    SetGlyphCount(other->FGlyphCount);
    SetMultiLine(other->FMultiLine);
    SetNullStyle(other->FNullStyle);
    FValueChecked = other->FValueChecked;
    FValueGrayed = other->FValueGrayed;
    FValueUnchecked = other->FValueUnchecked;
    Changed();
}

// Forms written before the caption moved to the control keep it in the properties.
void TkvCustomCheckBoxProperties::DefineProperties(TFiler* filer) {
    TkvCustomEditProperties::DefineProperties(filer);
    filer->DefineProperty(
        "Caption",
        [this](TReader* reader) {
            FCaption = reader->ReadString();
            FCaptionRead = true;
        },
        nullptr, false);
}

TkvCheckBoxState TkvCustomCheckBoxProperties::GetState(const Variant& value) const {
    if (VariantsEqual(value, FValueChecked)) return cbsChecked;
    if (VariantsEqual(value, FValueUnchecked)) return cbsUnchecked;
    return cbsGrayed;
}

const Variant& TkvCustomCheckBoxProperties::ValueOfState(TkvCheckBoxState state) const {
    switch (state) {
        case cbsChecked:
            return FValueChecked;
        case cbsGrayed:
            return FValueGrayed;
        case cbsUnchecked:
            return FValueUnchecked;
    }
    return FValueUnchecked;
}

void TkvCustomCheckBoxProperties::GetDisplayText(const Variant& value, bool, WideString& text) {
    switch (GetState(value)) {
        case cbsChecked:
            text = FDisplayChecked;
            break;
        case cbsGrayed:
            text = FDisplayGrayed;
            break;
        case cbsUnchecked:
            text = FDisplayUnchecked;
            break;
    }
}

bool TkvCustomCheckBoxProperties::CompareDisplayValues(const Variant& value1, const Variant& value2) {
    return GetState(value1) == GetState(value2);
}

bool TkvCustomCheckBoxProperties::CanFormatValue(const Variant& value) const {
    return VariantsSameTypeAndEqual(value, FValueChecked) || VariantsSameTypeAndEqual(value, FValueUnchecked) ||
           VariantsSameTypeAndEqual(value, FValueGrayed);
}

TBitmap* TkvCustomCheckBoxProperties::ReadGlyph() const {
    if (!FGlyph) {
        FGlyph = std::make_unique<TBitmap>();
        auto* self = const_cast<TkvCustomCheckBoxProperties*>(this);
        FGlyph->OnChange = TNotifyEvent::Of<&TkvCustomCheckBoxProperties::GlyphChanged>(self);
    }
    return FGlyph.get();
}

void TkvCustomCheckBoxProperties::WriteGlyph(TBitmap* value) {
    if (!value) {
        if (!FGlyph) return;
        FGlyph.reset();
        Changed();
        return;
    }
    ReadGlyph()->Assign(value);
}

void TkvCustomCheckBoxProperties::SetGlyphCount(Integer value) {
    if (value == FGlyphCount) return;
    FGlyphCount = value;
    if (FGlyph) Changed();
}

bool TkvCustomCheckBoxProperties::StoresDisplayChecked() const {
    return FDisplayChecked != ResourceText(scxCheckBoxTrue);
}

bool TkvCustomCheckBoxProperties::StoresDisplayUnchecked() const {
    return FDisplayUnchecked != ResourceText(scxCheckBoxFalse);
}

bool TkvCustomCheckBoxProperties::AcceptsValue(const Variant& value, bool nullAllowed) const {
    if (!nullAllowed && VarIsNull(value)) return false;
    return !VariantsSameTypeAndEqual(value, FValueChecked) && !VariantsSameTypeAndEqual(value, FValueUnchecked) &&
           !VariantsSameTypeAndEqual(value, FValueGrayed);
}

void TkvCustomCheckBoxProperties::SetValue(Variant& field, const Variant& value, bool nullAllowed) {
    if (!AcceptsValue(value, nullAllowed)) return;
    field = value;
    Changed();
}

void TkvCustomCheckBoxProperties::SetValueChecked(const Variant& value) { SetValue(FValueChecked, value, false); }
void TkvCustomCheckBoxProperties::SetValueGrayed(const Variant& value) { SetValue(FValueGrayed, value, true); }
void TkvCustomCheckBoxProperties::SetValueUnchecked(const Variant& value) { SetValue(FValueUnchecked, value, false); }

bool TkvCustomCheckBoxProperties::StoresValueChecked() const {
    return !VariantsSameTypeAndEqual(FValueChecked, Variant(true));
}

bool TkvCustomCheckBoxProperties::StoresValueUnchecked() const {
    return !VariantsSameTypeAndEqual(FValueUnchecked, Variant(false));
}

// --- TkvCheckBoxProperties ---

HX_CLASS_IMPL_DESCRIBED(TkvCheckBoxProperties)

void TkvCheckBoxProperties::Describe(TClassInfoBuilder& b) {
    using P = TkvCheckBoxProperties;
    b.Property("Alignment", &P::Alignment, &P::SetAlignment).Stored(&P::StoresAlignmentHorz);
    b.Property("AllowGrayed", &P::AllowGrayed, &P::SetAllowGrayed).Default(0);
    b.Property("AssignedValues", &P::AssignedValues, &P::WriteAssignedValues);
    b.Property("DisplayChecked", &P::DisplayChecked, &P::SetDisplayChecked).Stored(&P::StoresDisplayChecked);
    b.Property("DisplayUnchecked", &P::DisplayUnchecked, &P::SetDisplayUnchecked).Stored(&P::StoresDisplayUnchecked);
    b.Property("DisplayGrayed", &P::DisplayGrayed, &P::SetDisplayGrayed).Stored(&P::StoresDisplayGrayed);
    b.Property("FullFocusRect", &P::FullFocusRect, &P::SetFullFocusRect).Default(0);
    b.Property("Glyph", &P::ReadGlyph, &P::WriteGlyph).Stored(&P::StoresGlyph);
    b.Property("GlyphCount", &P::GlyphCount, &P::SetGlyphCount).Default(6);
    b.Property("ImmediatePost", &P::ImmediatePost, &P::SetImmediatePost).Default(0);
    b.Property("MultiLine", &P::MultiLine, &P::SetMultiLine).Default(0);
    b.Property("NullStyle", &P::NullStyle, &P::SetNullStyle).Default(nssGrayedChecked);
    b.Property("ReadOnly", &P::ReadReadOnly, &P::WriteReadOnly).Stored(&P::StoresReadOnly);
    b.Property("ValueChecked", &P::ValueChecked, &P::SetValueChecked).Stored(&P::StoresValueChecked);
    b.Property("ValueGrayed", &P::ValueGrayed, &P::SetValueGrayed).Stored(&P::StoresValueGrayed);
    b.Property("ValueUnchecked", &P::ValueUnchecked, &P::SetValueUnchecked).Stored(&P::StoresValueUnchecked);
    b.Property("OnChange", &P::OnChange, &P::OnChange);
    b.Property("OnEditValueChanged", &P::OnEditValueChanged, &P::OnEditValueChanged);
}

// --- TkvCheckBoxStyle ---

HX_CLASS_IMPL_DESCRIBED(TkvCheckBoxStyle)

// --- TkvCustomCheckBox ---

const TMessageMap& TkvCustomCheckBox::StaticMessageMap() {
    static const TMessageMap map{&TkvCustomEdit::StaticMessageMap(),
                                 {HX_ON(CM_DIALOGCHAR, TkvCustomCheckBox, CMDialogChar),
                                  HX_ON(CM_PARENTCOLORCHANGED, TkvCustomCheckBox, CMParentColorChanged),
                                  HX_ON(WM_LBUTTONUP, TkvCustomCheckBox, WMLButtonUp)}};
    return map;
}

HX_COMPONENT_IMPL(TkvCustomCheckBox)

const TkvEditClasses& TkvCustomCheckBox::Classes() {
    static const TkvEditClasses kClasses{&TkvCustomCheckBoxProperties::Class()};
    return kClasses;
}

TkvCustomCheckBox::TkvCustomCheckBox(TComponent* owner) : TkvCustomCheckBox(owner, Classes()) {}

TkvCustomCheckBox::TkvCustomCheckBox(TComponent* owner, const TkvEditClasses& classes) : TkvCustomEdit(owner, classes) {
    FControlStyle &= ~Bit(csDoubleClicks);  // each click of a double click toggles
    SetParentColor(!IsInplace());
    SetWidth(121);
    InternalSetEditValue(ActiveCheckBoxProperties()->ValueUnchecked(), false);
}

TkvCheckBoxState TkvCustomCheckBox::State() const { return ActiveCheckBoxProperties()->GetState(EditValue()); }

void TkvCustomCheckBox::SetState(TkvCheckBoxState value) {
    if (IsLoading()) {
        FLoadedState = value;
        FStateSetWhileLoading = true;
        return;
    }
    if (value == State()) return;
    SetEditValueIfAllowed(ActiveCheckBoxProperties()->ValueOfState(value));
}

bool TkvCustomCheckBox::StoresState() const {
    TBasicAction* action = Action();
    if (!action) return State() != cbsUnchecked;
    auto* custom = dynamic_cast<TCustomAction*>(action);
    return custom && (State() == cbsGrayed || custom->Checked() != Checked());
}

void TkvCustomCheckBox::Toggle() {
    TChangeLockScope lock(this, true);  // the toggle's change events fire once, after the post
    {
        TUserChangingScope changing(this);
        switch (State()) {
            case cbsUnchecked:
                SetState(ActiveCheckBoxProperties()->AllowGrayed() ? cbsGrayed : cbsChecked);
                break;
            case cbsChecked:
                SetState(cbsUnchecked);
                break;
            case cbsGrayed:
                SetState(cbsChecked);
                break;
        }
    }
    if (ActiveProperties()->ImmediatePost() && CanPostEditValue() && ValidateValue(true)) PostValue(false);
}

void TkvCustomCheckBox::Loaded() {
    TkvFlagScope inLoaded(FInLoaded, true);
    TChangeLockScope lock(this, false);
    TkvCountScope clickLock(FClickLockCount);
    TkvCustomEdit::Loaded();
    if (FStateSetWhileLoading)
        SetState(FLoadedState);
    else if (!IsBoundToData())
        SetState(cbsUnchecked);
}

void TkvCustomCheckBox::Click() {
    if (FClickLockCount > 0) return;
    TkvCustomEdit::Click();
}

TkvContainerStyleValues TkvCustomCheckBox::GetHiddenStyleValues() const { return kHiddenCheckBoxValues; }

bool TkvCustomCheckBox::RedrawOnMove() const {
    return ParentBackground() && !IsInplace() &&
           UseThemedPainting(NormalStyle()->LookAndFeel()->NativeStyle(), tcButton);
}

bool TkvCustomCheckBox::CanClickWhileLoading() const { return const_cast<TkvCustomCheckBox*>(this)->IsBoundToData(); }

void TkvCustomCheckBox::GetDefaultSize(TSize& size) {
    size = {ActiveCheckBoxProperties()->MultiLine() ? 0 : 1, RectWidth(CheckBoxViewInfo()->TextRect)};
}

// The height is what the properties need for a Null value; it is measured on the control's canvas, so
// only once the window exists (its creation lays the editor out again).
bool TkvCustomCheckBox::CanResize(Integer& newWidth, Integer& newHeight) {
    if (!TkvContainer::CanResize(newWidth, newHeight)) return false;
    if (!AutoSize() || IsLoading() || !HandleAllocated()) return true;
    if (!IsInplace() && Align() != alNone && Align() != alTop && Align() != alBottom) return true;
    TSize limit{};
    GetDefaultSize(limit);
    TkvEditSizeProperties limits;
    limits.Width = limit.cy;
    TSize size{};
    ActiveProperties()->GetEditSize(kvCanvas(), static_cast<TkvCustomEditStyle*>(ActiveStyle()), IsInplace(), Null,
                                    limits, size);
    newHeight = size.cy;
    return true;
}

void TkvCustomCheckBox::InvalidateCheckBox() {
    if (HandleAllocated()) InvalidateArea(CheckBoxViewInfo()->CheckBoxBounds, false);
}

void TkvCustomCheckBox::InternalSetEditValue(const Variant& value, bool validate) {
    TkvCustomEdit::InternalSetEditValue(value, validate);
    TkvCustomCheckBoxViewInfo* viewInfo = CheckBoxViewInfo();
    const TkvCheckBoxState state = State();
    if (viewInfo->CheckState != state) {
        viewInfo->CheckState = state;
        TkvObjectLinkGuard link(this);
        Click();
        if (!link.Alive()) return;
        FireChange();
        if (!link.Alive()) return;
    }
    UpdateHotStateAtCursor();
}

void TkvCustomCheckBox::PropertiesChanged(TObject* sender) {
    TkvCustomCheckBoxProperties* properties = ActiveCheckBoxProperties();
    if (properties->CaptionRead()) {
        SetCaption(properties->Caption());
        properties->ClearCaptionRead();
    }
    TkvCustomCheckBoxViewInfo* viewInfo = CheckBoxViewInfo();
    const TkvCheckBoxState state = State();
    if (viewInfo->CheckState != state) {
        viewInfo->CheckState = state;
        InvalidateCheckBox();
        if (!ChangeEventsLocked()) {
            TkvObjectLinkGuard link(this);
            Click();
            if (!link.Alive()) return;
            FireChange();
            if (!link.Alive()) return;
        }
    }
    TkvCustomEdit::PropertiesChanged(sender);
}

// The left button released over a pressed box toggles it.
void TkvCustomCheckBox::ButtonStatesChanged(TkvCustomEditViewInfo* old) {
    auto* before = static_cast<TkvCustomCheckBoxViewInfo*>(old);
    if (before->CheckButtonState == kvcbsPressed && CheckBoxViewInfo()->CheckButtonState == kvcbsHot) Toggle();
}

void TkvCustomCheckBox::DoExit() {
    FSpaceDown = false;
    TkvCustomEdit::DoExit();
}

void TkvCustomCheckBox::KeyDown(Word& key, TShiftState shift) {
    TkvCustomEdit::KeyDown(key, shift);
    if (key != VK_SPACE) return;
    TkvCustomCheckBoxViewInfo* viewInfo = CheckBoxViewInfo();
    if (viewInfo->CheckButtonState == kvcbsPressed || viewInfo->CheckButtonState == kvcbsDisabled) return;
    FSpaceDown = true;
    viewInfo->CheckButtonState = kvcbsPressed;
    UpdateHotStateAtCursor();
    key = 0;
}

void TkvCustomCheckBox::KeyUp(Word& key, TShiftState shift) {
    TkvCustomEdit::KeyUp(key, shift);
    if (key != VK_SPACE || CheckBoxViewInfo()->CheckButtonState != kvcbsPressed) return;
    FSpaceDown = false;
    CheckBoxViewInfo()->CheckButtonState = kvcbsNormal;
    InvalidateCheckBox();
    Toggle();
}

void TkvCustomCheckBox::KeyPress(char& key) {
    TkvCustomEdit::KeyPress(key);
    if (key != ' ' || !IsInplace() || CheckBoxViewInfo()->CheckButtonState != kvcbsNormal) return;
    Toggle();
    key = 0;
}

void TkvCustomCheckBox::CMDialogChar(TMessage& message) {
    if (!IsAccel(MsgCharCode(message), Caption()) || !CanFocus())
        return InheritedMessage(TkvCustomEdit::StaticMessageMap(), this, message);
    SetFocus();
    if (Focused()) Toggle();
    message.Result = 1;
}

void TkvCustomCheckBox::CMParentColorChanged(TMessage& message) {
    InheritedMessage(TkvCustomEdit::StaticMessageMap(), this, message);
    if (ParentBackground() && NormalStyle()->LookAndFeel()->NativeStyle()) Invalidate();
}

// The class library's click on release never fires: the click comes from the change of state.
void TkvCustomCheckBox::WMLButtonUp(TMessage& message) {
    FControlState &= ~Bit(csClicked);
    InheritedMessage(TkvCustomEdit::StaticMessageMap(), this, message);
}

void TkvCustomCheckBox::Paint() {
    CheckBoxViewInfo()->ParentBackgroundThemed = !IsInplace() && ParentBackground();
    TkvCustomEdit::Paint();
}

void TkvCustomCheckBox::TextChanged() {
    CheckBoxViewInfo()->Text = Caption();
    UpdateHotStateAtCursor();
    Invalidate();
}

// --- Actions ---

TControlActionLink* TkvCustomCheckBox::CreateActionLink() { return new TkvCheckBoxActionLink(this); }

void TkvCustomCheckBox::TakeCheckedFromAction(bool value) {
    TkvCountScope clickLock(FClickLockCount);
    TChangeLockScope lock(this, false);
    SetChecked(value);
}

void TkvCustomCheckBox::ActionChange(TBasicAction* sender, bool checkDefaults) {
    TkvCustomEdit::ActionChange(sender, checkDefaults);
    const bool loading = IsLoading() || FInLoaded;
    if (loading && FStateSetWhileLoading) return;
    auto* action = dynamic_cast<TCustomAction*>(sender);
    if (action && (!checkDefaults || !Checked())) TakeCheckedFromAction(action->Checked());
}

HX_CLASS_IMPL(TkvCheckBoxActionLink)

bool TkvCheckBoxActionLink::IsCheckedLinked() {
    TCustomAction* action = Linked();
    return action && FCheckBox->State() != cbsGrayed && FCheckBox->Checked() == action->Checked();
}

void TkvCheckBoxActionLink::SetChecked(bool value) {
    if (IsCheckedLinked()) FCheckBox->TakeCheckedFromAction(value);
}

// --- TkvCheckBox ---

HX_COMPONENT_IMPL(TkvCheckBox)

void TkvCheckBox::Describe(TClassInfoBuilder& b) {
    using C = TkvCheckBox;
    b.Property("AutoSize", &C::AutoSize, &C::SetAutoSize).Default(1);
    b.Property("Checked", &C::Checked, &C::SetChecked).Stored(false);
    b.Property("ParentBackground", &C::ParentBackground, &C::SetParentBackground).Default(1);
    b.Property("Properties", &C::Properties, &C::SetProperties);
    b.Property("State", &C::State, &C::SetState).Stored(&C::StoresState);
}

// --- Unit start ---

void StartKvCheckBox() {
    if (gCheckBoxStartCount++ > 0) return;
    RegisteredEditProperties()->Register(TkvCheckBoxProperties::StaticClass(), kCheckBoxDescription);
    RegisterClasses({TkvCheckBox::StaticClass()});
    MeasureSystemCheckBox();
}

void FinishKvCheckBox() {
    if (--gCheckBoxStartCount > 0) return;
    UnRegisterClass(TkvCheckBox::StaticClass());
    FreeAndNil(gCheckMarkMask);
}
