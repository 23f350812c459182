// DBEditGx.cpp - the field link, the edit image and the data-aware edit: value and posting rules,
// keys and focus, the holder protocol, buttons, geometry, painting, tool tips and the MRU list.
#include "dbgrid/editors/DBEditGx.h"

#include <algorithm>

#include "dbgrid/tools/ButtonFacesGx.h"
#include "dbgrid/tools/DbGridConsts.h"
#include "dbgrid/tools/GridValues.h"
#include "dbgrid/tools/ToolTipsWindowGx.h"
#include "platform/data/DbConsts.h"
#include "platform/data/Fields.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/MaskText.h"
#include "platform/rtl/MathUtils.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Clipbrd.h"
#include "platform/ui/ControlCanvas.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Services.h"
#include "platform/ui/WinText.h"

HX_CLASS_IMPL(TFieldDataLinkGx)
HX_CLASS_IMPL_DESCRIBED(TEditImageGx)
HX_COMPONENT_IMPL(TCustomDBEditGx)

namespace {

bool IsStringField(const TField* field) {
    return field && (field->DataType() == ftString || field->DataType() == ftWideString);
}

bool IsMemoField(const TField* field) { return field && (field->DataType() == ftMemo || field->DataType() == ftFmtMemo); }

// The text a variant shows in an edit: empty for arrays and values that do not convert.
String VariantAsEditText(const Variant& value) {
    if (VarIsArray(value)) return "";
    try {
        return VarIsNull(value) ? String() : VarToStr(value);
    } catch (const Exception&) {
        return "";
    }
}

}  // namespace

// ---- TFieldDataLinkGx

void TFieldDataLinkGx::SetFieldName(const String& value) {
    if (value == FFieldName) return;
    FFieldName = value;
    ResolveField();
    RecheckIndependence();
}

void TFieldDataLinkGx::SetSource(TDataSource* value) {
    if (value == DataSource()) return;
    SetDataSource(value);
    RecheckIndependence();
}

void TFieldDataLinkGx::RecheckIndependence() {
    const bool independent = !DataSource() && FFieldName.empty();
    if (independent == FIndependent) return;
    FIndependent = independent;
    FIndependentValue = Null;
    FEditing = false;
    if (independent) Fire(DataChangeHook);
}

// A change of the bound field reloads the control.
void TFieldDataLinkGx::ResolveField() {
    TField* field = nullptr;
    if (Active() && !FFieldName.empty()) {
        field = DataSet()->FindField(FFieldName);
        if (!field) {
            FField = nullptr;
            DatabaseError(SFieldNotFound, {FFieldName}, FOwner);
        }
    }
    if (field == FField) return;
    FField = field;
    RecordChanged(nullptr);
}

bool TFieldDataLinkGx::CanModify() const { return FField ? FField->CanModify() && !ReadOnly() : FIndependent; }

bool TFieldDataLinkGx::BeginEdit() {
    if (FIndependent) {
        if (!FEditing && !ReadOnly()) {
            FEditing = true;
            FModified = false;
            Fire(EditingChangeHook);
        }
        return FEditing;
    }
    if (CanModify()) Edit();
    return Editing();
}

void TFieldDataLinkGx::WriteText(const String& text) {
    if (FIndependent) {
        FIndependentValue = text;
        RecordChanged(nullptr);
    } else if (IsMemoField(FField)) {
        FField->SetAsString(text);
    } else if (FField) {
        FField->SetEditText(text);
    }
}

void TFieldDataLinkGx::WriteValue(const Variant& value) {
    if (FIndependent) {
        FIndependentValue = value;
        RecordChanged(nullptr);
    } else if (FField) {
        FField->SetValue(value);
    }
}

void TFieldDataLinkGx::UpdateFromControl() {
    if (FIndependent)
        UpdateData();
    else if (Active())
        UpdateRecord();
}

void TFieldDataLinkGx::ActiveChanged() {
    ResolveField();
    Fire(ActiveChangeHook);
}

void TFieldDataLinkGx::EditingChanged() { Fire(EditingChangeHook); }

void TFieldDataLinkGx::RecordChanged(TField* field) {
    if (field && field != FField) return;
    Fire(DataChangeHook);
    FModified = false;
}

void TFieldDataLinkGx::UpdateData() {
    if (FIndependent) {
        if (FModified) Fire(UpdateDataHook);
        FEditing = false;
    } else if (FModified && FField) {
        Fire(UpdateDataHook);
    }
    FModified = false;
}

void TFieldDataLinkGx::FocusControl(TField** field) {
    if (!*field || *field != FField) return;
    auto* control = dynamic_cast<TWinControl*>(FOwner);
    if (!control || !control->CanFocus()) return;
    *field = nullptr;
    control->SetFocus();
}

// ---- TEditImageGx

void TEditImageGx::Describe(TClassInfoBuilder& b) {
    b.Property("ImageIndex", &TEditImageGx::ImageIndex, &TEditImageGx::SetImageIndex).Default(-1);
    b.Property("Images", &TEditImageGx::Images, &TEditImageGx::SetImages);
    b.Property("UseImageHeight", &TEditImageGx::UseImageHeight, &TEditImageGx::SetUseImageHeight).Default(true);
    b.Property("Visible", &TEditImageGx::Visible, &TEditImageGx::SetVisible).Default(false);
    b.Property("Width", &TEditImageGx::Width, &TEditImageGx::SetWidth).Default(0);
}

void TEditImageGx::Assign(TPersistent* source) {
    if (!source || !source->Is<TEditImageGx>()) return TPersistent::Assign(source);
    auto* other = static_cast<TEditImageGx*>(source);
    SetImages(other->FImages);
    SetImageIndex(other->FImageIndex);
    SetVisible(other->FVisible);
    SetWidth(other->FWidth);
}

void TEditImageGx::Changed() {
    if (FOwner) FOwner->Perform(CM_EDITIMAGECHANGEDGX, 0, 0);
}

void TEditImageGx::SetImageIndex(Integer value) {
    if (value == FImageIndex) return;
    FImageIndex = value;
    if (FOwner) FOwner->Invalidate();
}

void TEditImageGx::SetImages(TCustomImageList* value) {
    if (value == FImages) return;
    FImages = value;
    if (value && FOwner) value->FreeNotification(FOwner);
    Changed();
}

void TEditImageGx::SetUseImageHeight(bool value) {
    if (value == FUseImageHeight) return;
    FUseImageHeight = value;
    Changed();
}

void TEditImageGx::SetVisible(bool value) {
    if (value == FVisible) return;
    FVisible = value;
    Changed();
}

void TEditImageGx::SetWidth(Integer value) {
    if (value == FWidth) return;
    FWidth = value;
    Changed();
}

Integer TEditImageGx::AreaWidth() const {
    if (!FVisible || !FImages) return 0;
    return (FWidth > 0 ? FWidth : FImages->Width()) + 4;
}

void PaintRequiredMarkLine(TCanvas* canvas, Integer left, Integer right, Integer clientHeight) {
    if (right <= left) return;
    canvas->Pen()->SetColor(clRed);
    canvas->Pen()->SetWidth(1);
    canvas->Pen()->SetStyle(psSolid);
    DrawDottedLine(canvas, POINT{left, clientHeight - 1}, right - left, 0, true);
}

// ---- TCustomDBEditGx: creation and properties

void TCustomDBEditGx::Describe(TClassInfoBuilder& b) {
    b.Property("Alignment", &TCustomDBEditGx::Alignment, &TCustomDBEditGx::SetAlignment)
        .Stored(&TCustomDBEditGx::IsAlignmentStored);
    b.Property("AlwaysShowBorder", &TCustomDBEditGx::AlwaysShowBorder, &TCustomDBEditGx::SetAlwaysShowBorder)
        .Default(false);
    b.Property("DataField", &TCustomDBEditGx::DataField, &TCustomDBEditGx::SetDataField);
    b.Property("DataSource", &TCustomDBEditGx::DataSource, &TCustomDBEditGx::SetDataSource);
    b.Property("EditButton", &TCustomDBEditGx::EditButton, &TCustomDBEditGx::SetEditButton);
    b.Property("EditButtons", &TCustomDBEditGx::EditButtons, &TCustomDBEditGx::SetEditButtons);
    b.Property("EditMask", &TCustomDBEditGx::EditMaskGx, &TCustomDBEditGx::SetEditMaskGx)
        .Stored(&TCustomDBEditGx::IsEditMaskStored);
    b.Property("Flat", &TCustomDBEditGx::Flat, &TCustomDBEditGx::SetFlat).Default(false);
    b.Property("HighlightRequired", &TCustomDBEditGx::HighlightRequired, &TCustomDBEditGx::SetHighlightRequired)
        .Default(false);
    b.Property("MRUList", &TCustomDBEditGx::MRUList, &TCustomDBEditGx::SetMRUList);
    b.Property("ReadOnly", &TCustomDBEditGx::ReadOnlyGx, &TCustomDBEditGx::SetReadOnlyGx).Default(false);
    b.Property("ShowHint", &TCustomDBEditGx::OwnShowHint, &TCustomDBEditGx::SetOwnShowHint).Default(false);
    b.Property("Text", &TCustomDBEditGx::Text, &TCustomDBEditGx::SetText)
        .Stored(&TCustomDBEditGx::IsTextStored);
    b.Property("Tooltips", &TCustomDBEditGx::Tooltips, &TCustomDBEditGx::SetTooltips).Default(false);
    b.Property("WordWrap", &TCustomDBEditGx::WordWrap, &TCustomDBEditGx::SetWordWrap).Default(false);
    b.Property("OnButtonClick", &TCustomDBEditGx::OnButtonClick, &TCustomDBEditGx::OnButtonClick);
    b.Property("OnButtonDown", &TCustomDBEditGx::OnButtonDown, &TCustomDBEditGx::OnButtonDown);
    b.Property("OnCheckDrawRequiredState", &TCustomDBEditGx::OnCheckDrawRequiredState,
               &TCustomDBEditGx::OnCheckDrawRequiredState);
    b.Property("OnGetImageIndex", &TCustomDBEditGx::OnGetImageIndex, &TCustomDBEditGx::OnGetImageIndex);
    b.Property("OnUpdateData", &TCustomDBEditGx::OnUpdateData, &TCustomDBEditGx::OnUpdateData);
}

TCustomDBEditGx::TCustomDBEditGx(TComponent* owner) : TCustomDBEditGx(owner, false) {}

TCustomDBEditGx::TCustomDBEditGx(TComponent* owner, bool visibleMainButton)
    : TCustomMaskEdit(owner),
      FDataLink(std::make_unique<TFieldDataLinkGx>(this)),
      FEditButtons(std::make_unique<TEditButtonsGx>(this, TVisibleEditButtonGx::StaticClass(),
                                                    &NewCollectionItem<TVisibleEditButtonGx>)),
      FEditImage(std::make_unique<TEditImageGx>(this)),
      FMRUList(std::make_unique<TMRUListGx>(this)) {
    SetControlStyle(ControlStyle() | Bit(csCaptureMouse) | Bit(csReplicatable));
    FDataLink->DataChangeHook = TNotifyEvent::Of<&TCustomDBEditGx::RefreshFromLink>(this);
    FDataLink->EditingChangeHook = TNotifyEvent::Of<&TCustomDBEditGx::LinkEditingChanged>(this);
    FDataLink->UpdateDataHook = TNotifyEvent::Of<&TCustomDBEditGx::PostEditHook>(this);
    FDataLink->ActiveChangeHook = TNotifyEvent::Of<&TCustomDBEditGx::LinkActiveChanged>(this);
    if (visibleMainButton)
        FEditButton = std::make_unique<TVisibleEditButtonGx>(static_cast<TWinControl*>(this));
    else
        FEditButton = std::make_unique<TEditButtonGx>(static_cast<TWinControl*>(this));
    FEditButton->OnChange = TNotifyEvent::Of<&TCustomDBEditGx::ButtonChanged>(this);
    FEditButtons->OnChange = TEditButtonsChangeEventGx::Of<&TCustomDBEditGx::EditButtonsChanged>(this);
    FMRUList->OnDropDown = TNotifyEvent::Of<&TCustomDBEditGx::MRUDropDownRequest>(this);
    FMRUList->OnCloseUp = TMRUListCloseUpEventGx::Of<&TCustomDBEditGx::MRUCloseUpRequest>(this);
    RefreshReadOnly();
    RefreshImageIndex();
}

TCustomDBEditGx::~TCustomDBEditGx() {
    FDataLink->DataChangeHook = {};
    FDataLink->EditingChangeHook = {};
    FDataLink->UpdateDataHook = {};
    FDataLink->ActiveChangeHook = {};
    FDataLink->SetSource(nullptr);
}

void TCustomDBEditGx::SetDataSource(TDataSource* value) {
    if (FDataLink->DataSourceFixed() && InState(csLoading)) return;
    FDataLink->SetSource(value);
    if (value) value->FreeNotification(this);
    FDataLink->Reset();
    Invalidate();
}

void TCustomDBEditGx::SetDataField(const String& value) {
    if (!InState(csDesigning)) ClearMaxLengthForField();
    FDataLink->SetFieldName(value);
    RefreshButtonControls();
    Invalidate();
}

TAlignment TCustomDBEditGx::Alignment() const { return FAlignmentAssigned ? FAlignment : AlignmentByDefault(); }

TAlignment TCustomDBEditGx::AlignmentByDefault() const { return Field() ? Field()->Alignment() : taLeftJustify; }

void TCustomDBEditGx::SetAlignment(TAlignment value) {
    FAlignmentAssigned = true;
    if (value == FAlignment) return;
    FAlignment = value;
    if (FWordWrap)
        RecreateWnd();
    else
        Invalidate();
}

void TCustomDBEditGx::SetAlwaysShowBorder(bool value) {
    if (value == FAlwaysShowBorder) return;
    FAlwaysShowBorder = value;
    RefreshBorderState();
}

void TCustomDBEditGx::SetEditMaskGx(const String& value) {
    if (FEditMaskAssigned && value == EditMask()) return;
    const String kept = InState(csLoading) && IsIndependent() ? TCustomMaskEdit::Text() : String();
    SetEditMask(value);
    FEditMaskAssigned = true;
    if (InState(csLoading) && IsIndependent()) TCustomMaskEdit::SetText(kept);
    if (IsIndependent())
        FDataLink->WriteText(TCustomMaskEdit::Text());
    else
        FDataLink->Reset();
}

void TCustomDBEditGx::SetFlat(bool value) {
    if (value == FFlat) return;
    FFlat = value;
    RecreateWnd();
}

void TCustomDBEditGx::SetHighlightRequired(bool value) {
    if (value == FHighlightRequired) return;
    FHighlightRequired = value;
    Invalidate();
}

void TCustomDBEditGx::SetReadOnlyGx(bool value) {
    FReadOnly = value;
    FDataLink->SetReadOnly(value);
    RefreshReadOnly();
}

void TCustomDBEditGx::SetTooltips(bool value) {
    FTooltips = value;
    RefreshHintMode();
}

void TCustomDBEditGx::SetOwnShowHint(bool value) {
    FOwnShowHint = value;
    RefreshHintMode();
}

void TCustomDBEditGx::RefreshHintMode() { TControl::SetShowHint(FTooltips || FOwnShowHint); }

void TCustomDBEditGx::SetWordWrap(bool value) {
    if (value == FWordWrap) return;
    FWordWrap = value;
    RecreateWnd();
}

void TCustomDBEditGx::SetImages(TCustomImageList* value) {
    FEditImage->SetImages(value);
    if (value) FEditImage->SetVisible(true);
}

// ---- value and posting

void TCustomDBEditGx::WriteThrough(const std::function<void()>& apply) {
    if (InState(csDesigning) && !IsIndependent()) return;
    if (!IsIndependent() && FDataLink->Active()) FDataLink->DataSet()->Edit();
    apply();
    if (FDataPosting) return;
    try {
        PostEdit();
    } catch (...) {
        FDataLink->Reset();
        throw;
    }
}

void TCustomDBEditGx::SetText(const String& value) {
    WriteThrough([&] { PutText(value); });
}

void TCustomDBEditGx::WriteValue(const Variant& value) {
    WriteThrough([&] { PutValue(value); });
}

Variant TCustomDBEditGx::ReadValue() { return Variant(Text()); }

void TCustomDBEditGx::PutText(const String& text) { TCustomMaskEdit::SetText(text); }

void TCustomDBEditGx::PutValue(const Variant& value) { PutText(VariantAsEditText(value)); }

void TCustomDBEditGx::FireUpdateDataEvent(bool& handled) {
    handled = false;
    if (!OnUpdateData) return;
    FDataPosting = true;
    TScopeExit restore([&] { FDataPosting = false; });
    OnUpdateData(this, handled);
}

void TCustomDBEditGx::WriteToLink() {
    FDataLink->WriteText(IsIndependent() ? EditText() : Text());
}

void TCustomDBEditGx::PostEdit() {
    if (Focused()) ValidateEdit();
    bool handled = false;
    FireUpdateDataEvent(handled);
    if (!handled) WriteToLink();
    SetModified(false);
    if (FMRUList->AutoAdd() && FMRUList->Active() && Showing()) FMRUList->Remember(Text());
}

void TCustomDBEditGx::RevertEdit() {
    FDataLink->Reset();
    SelectAll();
}

bool TCustomDBEditGx::StartEditing() { return !FReadOnly && FDataLink->BeginEdit(); }

bool TCustomDBEditGx::EditCanModify() { return FDataLink->BeginEdit(); }

bool TCustomDBEditGx::AcceptsChar(char key) const {
    return !Field() || Field()->IsValidChar(Char(static_cast<Byte>(key)));
}

void TCustomDBEditGx::Change() {
    if (FUserInputDepth > 0) FUserTextChanged = true;
    FDataLink->MarkModified();
    TCustomMaskEdit::Change();
    RefreshImageIndex();
}

void TCustomDBEditGx::RefreshReadOnly() {
    bool readOnly = FReadOnly || (!FDataLink->Editing() && !OnUpdateData);
    if (!readOnly && FHolderInterface) readOnly = !FHolderInterface->HolderCanModify(this);
    SetReadOnly(readOnly);
}

void TCustomDBEditGx::ClearMaxLengthForField() {
    if (!FDataLink->Active() || DataField().empty()) return;
    TField* field = FDataLink->DataSet()->FindField(DataField());
    if (IsStringField(field) && MaxLength() == field->Size()) SetMaxLength(0);
}

void TCustomDBEditGx::LinkActiveChanged(TObject*) {
    ClearMaxLengthForField();
    RefreshButtonControls();
}

void TCustomDBEditGx::RefreshFromLink(TObject*) {
    TField* field = Field();
    if (!FEditMaskAssigned) SetEditMask(field ? field->EditMask() : String());
    if (field)
        LoadFieldText(field);
    else if (FDataLink->Independent())
        LoadIndependentText();
    else
        SetEditText("");
    RefreshReadOnly();
    SetModified(false);
    RefreshButtonControls();
}

void TCustomDBEditGx::LoadFieldText(TField* field) {
    if (field->Alignment() != FAlignment && !FAlignmentAssigned) Invalidate();
    if (!InState(csDesigning) && IsStringField(field) && MaxLength() == 0) SetMaxLength(field->Size());
    if (FFocused && FDataLink->CanModify())
        PutText(IsMemoField(field) ? field->AsString() : field->EditText());
    else
        SetEditText(IsMemoField(field) ? field->AsString() : field->DisplayText());
}

void TCustomDBEditGx::LoadIndependentText() { SetEditText(VariantAsEditText(FDataLink->IndependentValue())); }

void TCustomDBEditGx::SetFocusedState(bool focused) {
    if (focused == FFocused) return;
    FFocused = focused;
    if (Alignment() != taLeftJustify && !IsMasked()) Invalidate();
    FDataLink->Reset();
}

// ---- buttons

bool TCustomDBEditGx::ButtonsEnabled() const { return Enabled() && FDataLink->LinkUsable(); }

void TCustomDBEditGx::EditButtonsChanged(TObject*, TCollectionItem*) {
    if (!HandleAllocated()) return;
    RebuildButtonControls();
    RefreshButtonControls();
    ApplyEditRect();
    Invalidate();
}

std::vector<TEditButtonGx*> TCustomDBEditGx::ButtonDescriptions() const {
    std::vector<TEditButtonGx*> buttons{FEditButton.get()};
    for (Integer i = 0; i < FEditButtons->Count(); ++i) buttons.push_back(FEditButtons->ButtonAt(i));
    return buttons;
}

void TCustomDBEditGx::RebuildButtonControls() {
    FButtons.Rebuild(ButtonDescriptions(), FFlat,
                     TButtonStripHandlersGx::Of<&TCustomDBEditGx::EditButtonPressed, &TCustomDBEditGx::EditButtonClicked,
                                                &TCustomDBEditGx::EditButtonMouseMoved,
                                                &TCustomDBEditGx::EditButtonReleased>(this));
    const RECT client = ClientRect();
    FButtonAreaWidth = FButtons.Place(client.right, client.bottom, UseRightToLeftAlignment());
    FButtonAreaHeight = client.bottom;
}

void TCustomDBEditGx::RefreshButtonControls() {
    FButtons.Refresh(ButtonsEnabled(), FBorderActive, FBorderActive ? clBtnFace : Color());
}

void TCustomDBEditGx::EditButtonPressed(TObject* sender, bool topButton, bool& autoRepeat, bool& handled) {
    if (CanFocus() && !Focused()) SetFocus();
    handled = false;
    const Integer index = FButtons.IndexOf(sender);
    if (index < 0) return;
    TEditButtonControlGx* control = FButtons.Control(index);
    if (TEditButtonStripGx::TakeMenuClosed(this, index)) return;
    TEditButtonGx* button = index == 0 ? FEditButton.get() : FEditButtons->ButtonAt(index - 1);
    if (index == 0) {
        if (OnButtonDown) OnButtonDown(this, topButton, autoRepeat, handled);
    } else if (button->OnDown) {
        button->OnDown(button, topButton, autoRepeat, handled);
    }
    if (handled) return;
    if (button->DropdownMenu()) {
        if (FMRUDropDown.IsOpen()) CloseMRUList(false);
        TEditButtonStripGx::ShowDropdownMenu(this, control, button->DropdownMenu());
    } else if (index == 0) {
        MainButtonDown(topButton);
    }
}

void TCustomDBEditGx::EditButtonClicked(TObject* sender) {
    const Integer index = FButtons.IndexOf(sender);
    bool handled = false;
    if (index == 0) {
        if (OnButtonClick) OnButtonClick(this, handled);
    } else if (index > 0) {
        TEditButtonGx* button = FEditButtons->ButtonAt(index - 1);
        if (button->OnClick) button->OnClick(button, handled);
    }
    if (!handled && FDropDownOpen && !FNoClickCloseUp && index == 0) CloseDropDown(false);
    FNoClickCloseUp = false;
}

void TCustomDBEditGx::EditButtonReleased(TObject* sender, TMouseButton, TShiftState, Integer x, Integer y) {
    auto* control = static_cast<TControl*>(sender);
    const RECT client = control->ClientRect();
    if (!PtInRect(&client, POINT{x, y})) FNoClickCloseUp = false;
}

void TCustomDBEditGx::MainButtonDown(bool) {
    if (FEditButton->Style() == ebsUpDownGx || FDropDownOpen) return;
    OpenDropDown();
    FNoClickCloseUp = true;
}

void TCustomDBEditGx::OpenDropDown() {
    if (FButtons.Main()) FButtons.Main()->HoldDown(true);
    FDropDownOpen = true;
    if (FMRUDropDown.IsOpen()) CloseMRUList(false);
    FDropDownTie.Open(nullptr);
}

void TCustomDBEditGx::CloseDropDown(bool) {
    if (FButtons.Main()) FButtons.Main()->HoldDown(false);
    FDropDownOpen = false;
    if (!FMRUDropDown.IsOpen()) FDropDownTie.Close();
}

void TCustomDBEditGx::CloseDropDownsUnchosen() {
    if (FDropDownOpen) CloseDropDown(false);
    if (FMRUDropDown.IsOpen()) CloseMRUList(false);
}

// ---- geometry

RECT TCustomDBEditGx::ComputeEditRect() {
    RECT rect = ClientRect();
    if (UseRightToLeftAlignment()) {
        rect.left += FButtonAreaWidth;
        rect.right -= FImageAreaWidth;
    } else {
        rect.right -= FButtonAreaWidth;
        rect.left += FImageAreaWidth;
    }
    return rect;
}

void TCustomDBEditGx::ApplyEditRect() {
    if (!HandleAllocated()) return;
    RECT rect = ComputeEditRect();
    SendMessageW(Handle(), EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&rect));
    SendMessageW(Handle(), EM_SCROLLCARET, 0, 0);
}

RECT TCustomDBEditGx::TextAreaRect() const {
    const RECT client = ClientRect();
    const bool framed = !Ctl3D() && BorderStyle() == bsSingle;
    RECT rect = framed ? RECT{FImageAreaWidth + 1, 1, client.right - FButtonAreaWidth - 2, client.bottom - 1}
                       : RECT{FImageAreaWidth, 0, client.right - FButtonAreaWidth - 1, client.bottom};
    if (UseRightToLeftAlignment()) OffsetRect(&rect, FButtonAreaWidth - FImageAreaWidth, 0);
    return rect;
}

void TCustomDBEditGx::FitHeightToFont() {
    HDC dc = GetDC(nullptr);
    TEXTMETRICW own{};
    HGDIOBJ old = SelectObject(dc, Font()->Handle());
    GetTextMetricsW(dc, &own);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    Integer allowance = (Ctl3D() ? 8 : 6) - (FFlat ? 2 : 0);
    allowance *= GetSystemMetrics(SM_CYBORDER);
    Integer content = own.tmHeight;
    TCustomImageList* images = FEditImage->Images();
    if (images && FEditImage->UseImageHeight() && images->Height() > content) content = images->Height();
    TControl::SetBounds(Left(), Top(), Width(), allowance + content);
}

void TCustomDBEditGx::RefreshAutoHeight() {
    if (AutoSize() && BorderStyle() == bsSingle) {
        SetControlStyle(ControlStyle() | Bit(csFixedHeight));
        if (!InState(csLoading)) FitHeightToFont();
    } else {
        SetControlStyle(ControlStyle() & ~Bit(csFixedHeight));
    }
}

// ---- window

void TCustomDBEditGx::CreateParams(TCreateParams& params) {
    TCustomMaskEdit::CreateParams(params);
    if (!PasswordChar()) params.Style |= ES_MULTILINE;
    if (FWordWrap) params.Style &= ~ES_AUTOHSCROLL;
    params.Style &= ~(ES_LEFT | ES_RIGHT | ES_CENTER);
    const bool rightToLeft = UseRightToLeftAlignment();
    if (!FWordWrap) {
        params.Style |= rightToLeft ? ES_RIGHT : ES_LEFT;
        return;
    }
    switch (Alignment()) {
        case taCenter:
            params.Style |= ES_CENTER;
            break;
        case taRightJustify:
            params.Style |= rightToLeft ? ES_LEFT : ES_RIGHT;
            break;
        default:
            params.Style |= rightToLeft ? ES_RIGHT : ES_LEFT;
            break;
    }
}

void TCustomDBEditGx::CreateWnd() {
    TCustomMaskEdit::CreateWnd();
    RefreshAutoHeight();
    RefreshBorderState();
    RebuildButtonControls();
    RefreshButtonControls();
    FImageAreaWidth = FEditImage->AreaWidth();
    RefreshImageIndex();
    ApplyEditRect();
}

void TCustomDBEditGx::Loaded() {
    TCustomMaskEdit::Loaded();
    ClearMaxLengthForField();
    if (InState(csDesigning)) FDataLink->Reset();
    RefreshBorderState();
}

void TCustomDBEditGx::Notification(TComponent* component, TOperation operation) {
    TCustomMaskEdit::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == DataSource()) SetDataSource(nullptr);
    if (component == FEditImage->Images()) FEditImage->SetImages(nullptr);
    auto clearMenu = [component](TEditButtonGx* button) {
        if (button->DropdownMenu() == component) button->SetDropdownMenu(nullptr);
    };
    clearMenu(FEditButton.get());
    for (Integer i = 0; i < FEditButtons->Count(); ++i) clearMenu(FEditButtons->ButtonAt(i));
}

bool TCustomDBEditGx::ExecuteAction(TBasicAction* action) {
    return TCustomMaskEdit::ExecuteAction(action) || FDataLink->ExecuteAction(action);
}

bool TCustomDBEditGx::UpdateAction(TBasicAction* action) {
    return TCustomMaskEdit::UpdateAction(action) || FDataLink->UpdateAction(action);
}

// ---- holder mode

void TCustomDBEditGx::SetInplaceEditHolder(TWinControl* holder) {
    if (holder && !dynamic_cast<IInplaceEditHolderGx*>(holder))
        throw Exception(LoadResString(SHolderInterfaceGx));
    FHolder = holder;
    FHolderInterface = dynamic_cast<IInplaceEditHolderGx*>(holder);
}

void TCustomDBEditGx::MoveEditorTo(const RECT& rect) {
    if (!FHolderInterface) {
        SetBounds(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
        return;
    }
    if (IsRectEmpty(&rect)) return HideEditor();
    HandleNeeded();
    Perform(CM_CANCELMODE, 0, reinterpret_cast<LPARAM>(FHolder));
    const bool wasHidden = !IsWindowVisible(Handle());
    SetWindowPos(Handle(), HWND_TOP, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_SHOWWINDOW | SWP_NOREDRAW);
    TControl::SetBounds(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    FVisible = true;
    if (wasHidden) Invalidate();
    if (FHolder->Focused()) SetFocus();
}

void TCustomDBEditGx::HideEditor() {
    if (!FHolderInterface) return SetVisible(false);
    if (!HandleAllocated() || !IsWindowVisible(Handle())) return;
    const bool hadFocus = Focused();
    SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOMOVE | SWP_NOSIZE);
    FVisible = false;
    if (hadFocus && FHolder->CanFocus()) FHolder->SetFocus();
}

void TCustomDBEditGx::SetFocus() {
    if (FHolderInterface && !(HandleAllocated() && IsWindowVisible(Handle()))) return;
    TCustomMaskEdit::SetFocus();
}

// ---- keys

void TCustomDBEditGx::KeyDown(Word& key, TShiftState shift) {
    if (FHolderInterface) {
        FHolderInterface->HolderKeyDown(this, key, shift);
        if (key == 0) return;
    }
    TCustomMaskEdit::KeyDown(key, shift);
    if (key == 0) return;
    const Integer button = TEditButtonStripGx::IndexOfShortCut(ButtonDescriptions(), ::ShortCut(key, shift));
    if (button >= 0 && button < FButtons.Count()) {
        bool autoRepeat = false, handled = false;
        EditButtonPressed(FButtons.Control(button), false, autoRepeat, handled);
        EditButtonClicked(FButtons.Control(button));
        key = 0;
        return;
    }
    if (key == 'A' && shift == ShiftBit(ssCtrl)) {
        SelectAll();
        key = 0;
    } else if (key == VK_DELETE || (key == VK_INSERT && (shift & ShiftBit(ssShift)))) {
        StartEditing();
    }
}

void TCustomDBEditGx::KeyUp(Word& key, TShiftState shift) {
    if (FHolderInterface) {
        FHolderInterface->HolderKeyUp(this, key, shift);
        if (key == 0) return;
    }
    TCustomMaskEdit::KeyUp(key, shift);
}

void TCustomDBEditGx::KeyPress(char& key) {
    if (FHolderInterface) {
        FHolderInterface->HolderKeyPress(this, key);
        if (key == 0) return;
    }
    TCustomMaskEdit::KeyPress(key);
    if (key == 0) return;
    const auto code = static_cast<Byte>(key);
    if (code >= 32 && !AcceptsChar(key)) {
        MessageBeep(0);
        key = 0;
        return;
    }
    if (key == 8 || key == 22 || key == 24 || code >= 32) {
        StartEditing();
    } else if (key == 27) {
        RevertEdit();
        key = 0;
        return;
    }
    if (key == 8 && TCustomMaskEdit::Text().empty() && FMRUList->Active() && Showing() && !FDropDownOpen)
        OpenMRUList();
}

void TCustomDBEditGx::TakeTrailByte(TMessage& message) {
    FCompleteKeyText = String(1, static_cast<char>(message.WParam));
    if (!IsLeadByte(static_cast<Byte>(message.WParam)) || !HandleAllocated()) return;
    MSG next;
    if (PeekMessageW(&next, Handle(), WM_CHAR, WM_CHAR, PM_NOREMOVE) && next.message != WM_QUIT)
        FCompleteKeyText += static_cast<char>(next.wParam);
}

// ---- focus

void TCustomDBEditGx::DoEnter() {
    SetFocusedState(true);
    if (Services().SystemFacts().FarEast && FDataLink->CanModify()) SetReadOnly(false);
    TCustomMaskEdit::DoEnter();
    RefreshBorderState();
}

void TCustomDBEditGx::PullBackMaskCaret() {
    if (!IsMasked() || !HandleAllocated() || SelLength() != 0) return;
    SetSelStart(std::max(0, SelStart() - 2));
}

void TCustomDBEditGx::DoExit() {
    if (IsMasked() && !InState(csDesigning)) PullBackMaskCaret();
    TCustomMaskEdit::DoExit();
    try {
        FDataLink->UpdateFromControl();
    } catch (...) {
        SelectAll();
        if (CanFocus()) SetFocus();
        throw;
    }
    SetFocusedState(false);
    PullBackMaskCaret();
    RefreshBorderState();
}

// ---- flat look

bool TCustomDBEditGx::UsesFlatBorder() const { return FFlat && Ctl3D() && BorderStyle() == bsSingle; }

void TCustomDBEditGx::RefreshBorderState() {
    if (InState(csLoading)) return;
    const bool active = InState(csDesigning) || FFocused || (HandleAllocated() && Focused()) || FMouseAbove ||
                        FAlwaysShowBorder;
    if (active == FBorderActive) return;
    FBorderActive = active;
    if (UsesFlatBorder() && HandleAllocated()) PaintFlatBorder();
    RefreshButtonControls();
}

void TCustomDBEditGx::PaintFlatBorder() {
    HDC dc = GetWindowDC(Handle());
    RECT rect{0, 0, Width(), Height()};
    if (FBorderActive) {
        DrawEdge(dc, &rect, BDR_SUNKENOUTER, BF_RECT);
    } else {
        HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
        FrameRect(dc, &rect, face);
    }
    InflateRect(&rect, -1, -1);
    FrameRect(dc, &rect, GetSysColorBrush(COLOR_BTNFACE));
    ReleaseDC(Handle(), dc);
}

// ---- painting

bool TCustomDBEditGx::PaintsOwnText() const {
    TAlignment alignment = Alignment();
    if (UseRightToLeftAlignment() && alignment != taCenter)
        alignment = alignment == taLeftJustify ? taRightJustify : taLeftJustify;
    const bool designedInactive = InState(csDesigning) && !FDataLink->Active();
    if (HasState(csPaintCopy) || designedInactive) return true;
    return !(alignment == taLeftJustify || FFocused || FWordWrap);
}

String TCustomDBEditGx::PaintCopyText() {
    if (InState(csDesigning) && !FDataLink->Active()) return Name();
    if (HasState(csPaintCopy) && Field()) {
        String text = Field()->DisplayText();
        if (CharCase() == ecUpperCase) return AnsiUpperCase(text);
        if (CharCase() == ecLowerCase) return AnsiLowerCase(text);
        return text;
    }
    return EditText();
}

void TCustomDBEditGx::PaintOwnText(TCanvas* canvas) {
    canvas->Font()->Assign(Font());
    RECT rect = TextAreaRect();
    if (!Ctl3D() && BorderStyle() == bsSingle) {
        canvas->Brush()->SetColor(clWindowFrame);
        const RECT client = ClientRect();
        canvas->FrameRect(client);
    }
    canvas->Brush()->SetColor(Color());
    if (!Enabled()) canvas->Font()->SetColor(clGrayText);
    String text = PaintCopyText();
    if (PasswordChar()) text.assign(text.size(), PasswordChar());
    TAlignment alignment = Alignment();
    if (UseRightToLeftAlignment() && alignment != taCenter)
        alignment = alignment == taLeftJustify ? taRightJustify : taLeftJustify;
    const Integer leftMargin = Integer(LOWORD(SendMessageW(Handle(), EM_GETMARGINS, 0, 0))) + 1;
    const Integer width = canvas->TextWidth(text);
    Integer x = rect.left + leftMargin;
    if (alignment == taRightJustify) x = rect.right - width - leftMargin;
    if (alignment == taCenter) x = (rect.right - width) / 2;
    canvas->TextRect(rect, x, rect.top + 1, text);
}

bool TCustomDBEditGx::RequiredMarkDue() const {
    if (!FHighlightRequired) return false;
    if (FDataLink->Independent()) return VarIsNull(FDataLink->IndependentValue()) || EditText().empty();
    if (!FDataLink->Active() || !Field()) return false;
    const TDataSetState state = FDataLink->DataSet()->State();
    return (state == dsEdit || state == dsInsert) && Field()->Required() && Field()->IsNull();
}

void TCustomDBEditGx::PaintRequiredMark(TCanvas* canvas) {
    bool due = RequiredMarkDue();
    if (OnCheckDrawRequiredState) OnCheckDrawRequiredState(this, due);
    if (!due) return;
    const RECT edit = ComputeEditRect();
    PaintRequiredMarkLine(canvas, edit.left + 2, edit.right - 3, ClientHeight());
}

// The text the edit paints itself (an alignment the window cannot show, a copy of a record), on dc.
void TCustomDBEditGx::PaintOwnTextOn(HDC dc) {
    TControlCanvas canvas(this);
    canvas.SetHandle(dc);
    canvas.Brush()->SetColor(Color());
    canvas.FillRect(ClientRect());
    PaintOwnText(&canvas);
    PaintRequiredMark(&canvas);
    canvas.SetHandle(nullptr);
}

// A printed copy (WM_PRINTCLIENT) shows what the screen shows.
void TCustomDBEditGx::WMPrintClient(TMessage& message) {
    if (!PaintsOwnText()) return TCustomMaskEdit::WndProc(message);
    PaintOwnTextOn(reinterpret_cast<HDC>(message.WParam));
    message.Result = 0;
}

void TCustomDBEditGx::WMPaint(TMessage& message) {
    TControlCanvas canvas(this);
    if (PaintsOwnText()) {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(Handle(), &paint);
        PaintOwnTextOn(dc);
        EndPaint(Handle(), &paint);
    } else {
        TCustomMaskEdit::WndProc(message);
        HDC dc = GetDC(Handle());
        canvas.SetHandle(dc);
        PaintRequiredMark(&canvas);
        canvas.SetHandle(nullptr);
        ReleaseDC(Handle(), dc);
    }
    const Integer index = FEditImage->ImageIndex();
    if (FImageAreaWidth > 0 && index >= 0) {
        RECT area{0, 0, FImageAreaWidth, ClientHeight()};
        if (UseRightToLeftAlignment()) OffsetRect(&area, ClientWidth() - FImageAreaWidth, 0);
        InflateRect(&area, -2, -1);
        HDC dc = GetDC(Handle());
        DrawImageInRect(dc, area, FEditImage->Images(), false, index);
        ReleaseDC(Handle(), dc);
    }
}

void TCustomDBEditGx::RefreshImageIndex() {
    if (!FEditImage->Visible() || !FEditImage->Images()) return;
    Integer index = ImageIndexByDefault();
    const Variant value = ReadValue();
    switch (VarType(value)) {
        case varSmallint:
        case varInteger:
        case varSingle:
        case varDouble:
        case varCurrency:
            index = Round(value.AsDouble());
            break;
        default:
            break;
    }
    if (OnGetImageIndex) OnGetImageIndex(this, index);
    FEditImage->SetImageIndex(index);
}

// ---- tool tips

bool TCustomDBEditGx::TextExceedsEditArea() {
    if (!HandleAllocated()) return false;
    const RECT edit = ComputeEditRect();
    HDC dc = GetDC(Handle());
    HGDIOBJ old = SelectObject(dc, Font()->Handle());
    RECT measured{0, 0, edit.right - edit.left, 0};
    const std::wstring text = ToWin(EditText());
    DrawTextW(dc, text.c_str(), Integer(text.size()), &measured,
              DT_CALCRECT | DT_NOPREFIX | (FWordWrap ? DT_WORDBREAK : DT_SINGLELINE));
    SelectObject(dc, old);
    ReleaseDC(Handle(), dc);
    return measured.right - measured.left > edit.right - edit.left - 2 ||
           measured.bottom - measured.top > edit.bottom - edit.top;
}

// ---- MRU list

String TCustomDBEditGx::BlankText() { return IsMasked() ? TMaskText(EditMask()).Fit("", true) : String(); }

bool TCustomDBEditGx::MRUItemMatches(const String& item) {
    return FMRUList->ItemStartsWith(item, TCustomMaskEdit::Text());
}

void TCustomDBEditGx::MRUFilter(TObject*, const String& item, bool& accept) { accept = accept && MRUItemMatches(item); }

void TCustomDBEditGx::OpenMRUList() {
    const RECT edit = ComputeEditRect();
    const POINT topLeft = ClientToScreen(POINT{edit.left, 0});
    const POINT bottomRight = ClientToScreen(POINT{edit.right, Height()});
    FMRUDropDown.Open(FMRUList.get(), TCustomMaskEdit::Text(),
                      RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y}, 0);
    if (FMRUDropDown.IsOpen()) FDropDownTie.Open(nullptr);
}

void TCustomDBEditGx::CloseMRUList(bool accept) {
    if (!FDropDownOpen) FDropDownTie.Close();
    String chosen;
    if (!FMRUDropDown.Close(accept, chosen)) return;
    if (FReadOnly || !FDataLink->BeginEdit()) return;
    PutText(chosen);
    if (Focused()) SelectAll();
}

void TCustomDBEditGx::UserTextChanged() {
    const bool blank = EditText() == BlankText();
    if (FMRUDropDown.IsOpen() && blank) return CloseMRUList(false);
    if (!blank && FMRUList->Active() && Showing() && !FDropDownOpen) OpenMRUList();
}

// ---- the window procedure

bool TCustomDBEditGx::OutsideTextArea(const TMessage& message) const {
    if (MouseCapture()) return false;
    const POINT point = MsgPoint(message);
    const RECT client = ClientRect();
    if (UseRightToLeftAlignment())
        return point.x < FButtonAreaWidth || point.x >= client.right - FImageAreaWidth;
    return point.x >= client.right - FButtonAreaWidth || point.x < FImageAreaWidth;
}

bool IsMouseButtonMessage(UINT message) {
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP:
        case WM_MBUTTONDBLCLK:
            return true;
        default:
            return false;
    }
}

void TCustomDBEditGx::WndProc(TMessage& message) {
    if (FHolderInterface && FHolderInterface->HolderFilterMessage(this, message)) return;
    if (IsMouseButtonMessage(message.Msg) && OutsideTextArea(message)) return;
    switch (message.Msg) {
        case WM_SETFOCUS:
            if (FHolderInterface) {
                TCustomForm* form = GetParentForm();
                if (form && !form->SetFocusedControl(FHolder)) return;
            }
            break;
        case WM_LBUTTONDOWN:
            if (FHolderInterface) {
                Cardinal time = 0;
                const POINT previous = FHolderInterface->HolderMouseDownInfo(time);
                const POINT now = ClientToScreen(MsgPoint(message));
                if (time && IsSecondClick(previous, now, GetMessageTime() - time)) message.Msg = WM_LBUTTONDBLCLK;
            }
            break;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
        case WM_CHAR: {
            bool closeNow = false, accept = false;
            if (FMRUDropDown.RouteKey(message, closeNow, accept)) {
                if (closeNow) CloseMRUList(accept);
                return;
            }
            if (message.Msg == WM_CHAR) TakeTrailByte(message);
            return ProcessUserInput(message);
        }
        case WM_GETDLGCODE:
            message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_HASSETSEL;
            if (FHolder && FHolder->HandleAllocated() &&
                (SendMessageW(FHolder->Handle(), WM_GETDLGCODE, 0, 0) & DLGC_WANTTAB))
                message.Result |= DLGC_WANTTAB;
            return;
        case CM_WANTSPECIALKEY: {
            const Word code = MsgCharCode(message);
            const bool listChoice = FMRUDropDown.IsOpen() && FMRUDropDown.Box()->ItemIndex() >= 0;
            if ((code == VK_RETURN || code == VK_ESCAPE) && listChoice) {
                message.Result = 1;
                return;
            }
            TCustomMaskEdit::WndProc(message);
            if (code == VK_ESCAPE && Modified()) message.Result = 1;
            return;
        }
        case WM_PASTE:
        case WM_CUT:
        case WM_UNDO:
            StartEditing();
            return ProcessUserInput(message);
        case WM_MOUSEWHEEL:
            if (FMRUDropDown.IsOpen()) {
                FMRUDropDown.Box()->Perform(message.Msg, message.WParam, message.LParam);
                message.Result = 1;
                return;
            }
            break;
        case WM_PAINT:
            return WMPaint(message);
        case WM_PRINTCLIENT:
            return WMPrintClient(message);
        case WM_NCPAINT:
            if (UsesFlatBorder()) {
                PaintFlatBorder();
                message.Result = 0;
                return;
            }
            break;
        case WM_SIZE:
            TCustomMaskEdit::WndProc(message);
            if (HandleAllocated()) {
                RebuildButtonControls();
                ApplyEditRect();
            }
            return;
        case WM_SETCURSOR:
            if (HandleAllocated()) {
                POINT point;
                GetCursorPos(&point);
                TMessage probe = MakeMessage(WM_MOUSEMOVE, 0, MAKELPARAM(ScreenToClient(point).x, 0));
                if (!MouseCapture() && OutsideTextArea(probe)) {
                    ::SetCursor(LoadCursorW(nullptr, IDC_ARROW));
                    message.Result = 1;
                    return;
                }
            }
            break;
        case WM_KILLFOCUS:
            if (FMRUDropDown.IsOpen() && !FMRUDropDown.Owns(MsgOtherWindow(message))) CloseMRUList(false);
            if (TEditButtonControlGx* capturing = FButtons.CapturingControl()) capturing->Perform(CM_CANCELMODE, 0, 0);
            TCustomMaskEdit::WndProc(message);
            RefreshBorderState();
            Invalidate();
            return;
        case CM_MOUSEENTER:
        case CM_MOUSELEAVE:
            FMouseAbove = message.Msg == CM_MOUSEENTER;
            RefreshBorderState();
            break;
        case CM_ENABLEDCHANGED:
        case CM_COLORCHANGED:
            TCustomMaskEdit::WndProc(message);
            RefreshButtonControls();
            return;
        case CM_FONTCHANGED:
            TCustomMaskEdit::WndProc(message);
            if (!(InState(csDesigning) && InState(csLoading))) RefreshAutoHeight();
            ApplyEditRect();
            return;
        case CM_SYSCOLORCHANGE:
            FlushButtonBitmaps();
            break;
        case CM_HINTSHOW:
            return CMHintShow(message);
        case CM_GETDATALINK:
            message.Result = reinterpret_cast<intptr_t>(FDataLink.get());
            return;
        case CM_EDITIMAGECHANGEDGX:
            if (HandleAllocated()) RecreateWnd();
            return;
        case CM_CANCELMODE: {
            auto* sender = reinterpret_cast<TControl*>(message.LParam);
            const bool ours = sender == this || (FMRUDropDown.Box() && sender == FMRUDropDown.Box());
            if (FMRUDropDown.IsOpen() && !ours) CloseMRUList(false);
            if (TEditButtonControlGx* capturing = FButtons.CapturingControl()) capturing->Perform(CM_CANCELMODE, 0, 0);
            break;
        }
        case CM_SHOWINGCHANGED:
            if (FHolderInterface) return;
            break;
        default:
            break;
    }
    TCustomMaskEdit::WndProc(message);
    if (message.Msg == WM_LBUTTONDOWN && !Focused() && MouseCapture()) SetMouseCapture(false);
}

// Enter, Tab and line feed reach the key handlers but never the edit window.
void TCustomDBEditGx::DefaultHandler(void* message) {
    const auto* msg = static_cast<const TMessage*>(message);
    if (msg->Msg == WM_CHAR) {
        const Word code = MsgCharCode(*msg);
        if (code == VK_RETURN || code == VK_TAB || code == 10) return;
    }
    TCustomMaskEdit::DefaultHandler(message);
}

void TCustomDBEditGx::ProcessUserInput(TMessage& message) {
    ++FUserInputDepth;
    {
        TScopeExit restore([&] { --FUserInputDepth; });
        TCustomMaskEdit::WndProc(message);
    }
    if (FUserInputDepth == 0 && FUserTextChanged) {
        FUserTextChanged = false;
        UserTextChanged();
    }
}

void TCustomDBEditGx::CMHintShow(TMessage& message) {
    auto* info = reinterpret_cast<THintInfo*>(message.LParam);
    if (FTooltips && TextExceedsEditArea()) {
        info->HintStr = EditText();
        info->HintPos = ClientToScreen(POINT{0, Height()});
        info->HintWindowClass = TToolTipsWindow::StaticClass();
        info->HintData = Font();
        message.Result = 0;
        return;
    }
    if (!FOwnShowHint) {
        message.Result = 1;
        return;
    }
    TCustomMaskEdit::WndProc(message);
}
