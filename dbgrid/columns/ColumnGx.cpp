// ColumnGx.cpp - the column: assigned-value fallbacks, widths, field binding, reset and copy.
#include "dbgrid/columns/ColumnGx.h"

#include "dbgrid/columns/ColumnFilterGx.h"
#include "dbgrid/editors/DBLookupGridsGx.h"
#include "dbgrid/grid/DBGridGx.h"
#include "dbgrid/tools/FinallyGx.h"
#include "platform/ui/Application.h"
#include "platform/ui/Services.h"

HX_CLASS_IMPL(TColumnGx)
HX_CLASS_IMPL_DESCRIBED(TDBGridColumnGx)
HX_CLASS_IMPL_DESCRIBED(TColumnDropDownBoxGx)

// ---- life

TColumnGx::TColumnGx(TCollection* collection)
    : TCollectionItem(collection),
      FFont(std::make_unique<TFont>()),
      FTitle(std::make_unique<TColumnTitleGx>(this)),
      FFooter(std::make_unique<TColumnFooterGx>(this, nullptr)),
      FFooters(std::make_unique<TColumnFootersGx>(this)),
      FEditButtons(std::make_unique<TEditButtonsGx>(this, TVisibleEditButtonGx::StaticClass(),
                                                    &NewCollectionItem<TVisibleEditButtonGx>)),
      FDropDownSpecRow(std::make_unique<TSpecRowGx>(this)),
      FDropDownBox(std::make_unique<TColumnDropDownBoxGx>(this)),
      FMRUList(std::make_unique<TMRUListGx>(this)),
      FSTFilter(std::make_unique<TSTColumnFilterGx>(this)),
      FImageChangeLink(std::make_unique<TChangeLink>()) {
    RefreshDefaultFont();
    FFont->OnChange = TNotifyEvent::Of<&TColumnGx::FontChanged>(this);
    FImeName = Screen ? Screen->DefaultIme() : String();
    FInitialWidth = Width();
    FEditButtons->OnChange = TEditButtonsChangeEventGx::Of<&TColumnGx::EditButtonsChanged>(this);
    FDropDownSpecRow->OnChanged = TNotifyEvent::Of<&TColumnGx::SpecRowChanged>(this);
    FImageChangeLink->OnChange = TNotifyEvent::Of<&TColumnGx::ImageListChanged>(this);
}

TColumnGx::~TColumnGx() {
    if (TCustomDBGridGx* grid = OwnerGrid()) grid->SortMarkedColumns()->Remove(this);
    if (FImageList) FImageList->UnRegisterChanges(FImageChangeLink.get());
    FFont->OnChange = {};
}

String TColumnGx::GetDisplayName() const { return FFieldName.empty() ? TCollectionItem::GetDisplayName() : FFieldName; }

TCustomDBGridGx* TColumnGx::OwnerGrid() const {
    auto* columns = dynamic_cast<TDBGridColumnsGx*>(Collection());
    return columns ? columns->Grid() : nullptr;
}

TColumnDefValuesGx* TColumnGx::Defaults() const { return OwnerGrid() ? OwnerGrid()->ColumnDefValues() : nullptr; }

bool TColumnGx::LinkActive() const { return OwnerGrid() && OwnerGrid()->DataLink()->Active(); }

// ---- the bound field

TField* TColumnGx::BoundField() const {
    if (FField || FFieldName.empty()) return FField;
    TCustomDBGridGx* grid = OwnerGrid();
    TDataSet* dataSet = grid ? grid->DataLink()->DataSet() : nullptr;
    if (!dataSet || (!dataSet->Active() && dataSet->DefaultFields()) || dataSet->FieldCount() == 0) return nullptr;
    TField* field = dataSet->FindField(FFieldName);
    if (field && field != FField) {
        auto* self = const_cast<TColumnGx*>(this);
        self->FField = field;
        self->FFieldName = field->FieldName();
        self->SyncFooterSums();
    }
    return FField;
}

void TColumnGx::BindField(TField* field) {
    if (field == FField) return;
    FField = field;
    if (field) FFieldName = field->FieldName();
    if (IsGenerated()) {
        if (!field) FFieldName.clear();
        ResetToDefaults();
        FInitialWidth = Width();
    }
    SyncFooterSums();
    Changed(false);
}

void TColumnGx::SetFieldName(const String& value) {
    TField* field = nullptr;
    TCustomDBGridGx* grid = OwnerGrid();
    if (grid && value != FFieldName) grid->WriteTypedTextOf(this);
    TDataSet* dataSet = grid ? grid->DataLink()->DataSet() : nullptr;
    if (dataSet && !grid->InState(csLoading) && !value.empty()) field = dataSet->FindField(value);
    FFieldName = value;
    BindField(field);
    FInitialWidth = Width();
    Changed(false);
}

// ---- fonts

TFont* TColumnGx::DefaultFont() const { return OwnerGrid() ? OwnerGrid()->Font() : nullptr; }

void TColumnGx::RefreshDefaultFont() const {
    TFont* fallback = DefaultFont();
    if (Assigned(cvFont) || !fallback) return;
    auto* self = const_cast<TColumnGx*>(this);
    self->FCopyingFont = true;
    self->FFont->Assign(fallback);
    self->FCopyingFont = false;
}

TFont* TColumnGx::Font() const {
    RefreshDefaultFont();
    return FFont.get();
}

void TColumnGx::FontChanged(TObject*) {
    if (FCopyingFont) return;
    SetAssigned(cvFont);
    FTitle->RefreshDefaultFont();
    Changed(false);
}

// ---- first-form properties: stored and flagged unless flagged and equal

TAlignment TColumnGx::Alignment() const {
    if (Assigned(cvAlignment)) return FAlignment;
    TField* field = BoundField();
    return field ? field->Alignment() : taLeftJustify;
}

void TColumnGx::SetAlignment(TAlignment value) {
    if (!IsGenerated()) return WriteAssigned(cvAlignment, FAlignment, value);
    if (!LinkActive() || !BoundField()) return;
    BoundField()->SetAlignment(value);
    Changed(false);
}

bool TColumnGx::IsAlignmentStored() const {
    TField* field = BoundField();
    return IsStoredFlag(cvAlignment, FAlignment, field ? field->Alignment() : taLeftJustify);
}

TColor TColumnGx::Color() const {
    if (Assigned(cvColor)) return FColor;
    return OwnerGrid() ? OwnerGrid()->Color() : clWindow;
}

void TColumnGx::SetColor(TColor value) { WriteAssigned(cvColor, FColor, value); }

bool TColumnGx::IsColorStored() const {
    return IsStoredFlag(cvColor, FColor, OwnerGrid() ? OwnerGrid()->Color() : clWindow);
}

bool TColumnGx::ReadOnly() const {
    if (Assigned(cvReadOnly)) return FReadOnly;
    TField* field = BoundField();
    return (OwnerGrid() && OwnerGrid()->ReadOnly()) || (field && field->ReadOnly());
}

void TColumnGx::SetReadOnly(bool value) {
    if (IsGenerated() && LinkActive() && BoundField()) {
        BoundField()->SetReadOnly(value);
        return Changed(false);
    }
    WriteAssigned(cvReadOnly, FReadOnly, value);
}

bool TColumnGx::IsReadOnlyStored() const {
    TField* field = BoundField();
    return IsStoredFlag(cvReadOnly, FReadOnly, (OwnerGrid() && OwnerGrid()->ReadOnly()) || (field && field->ReadOnly()));
}

bool TColumnGx::AlwaysShowEditButton() const {
    if (Assigned(cvAlwaysShowEditButton)) return FAlwaysShowEditButton;
    return Defaults() && Defaults()->AlwaysShowEditButton();
}

void TColumnGx::SetAlwaysShowEditButton(bool value) {
    WriteAssigned(cvAlwaysShowEditButton, FAlwaysShowEditButton, value);
}

bool TColumnGx::EndEllipsis() const {
    if (Assigned(cvEndEllipsis)) return FEndEllipsis;
    return Defaults() && Defaults()->EndEllipsis();
}

void TColumnGx::SetEndEllipsis(bool value) { WriteAssigned(cvEndEllipsis, FEndEllipsis, value); }

bool TColumnGx::Checkboxes() const {
    if (Assigned(cvCheckboxes)) return FCheckboxes;
    TField* field = BoundField();
    return field && field->DataType() == ftBoolean;
}

void TColumnGx::SetCheckboxes(bool value) { WriteAssigned(cvCheckboxes, FCheckboxes, value); }

TTextLayout TColumnGx::Layout() const {
    if (Assigned(cvLayout)) return FLayout;
    return Defaults() ? Defaults()->Layout() : tlTop;
}

void TColumnGx::SetLayout(TTextLayout value) { WriteAssigned(cvLayout, FLayout, value); }

bool TColumnGx::HighlightRequired() const {
    if (Assigned(cvHighlightRequired)) return FHighlightRequired;
    return Defaults() && Defaults()->HighlightRequired();
}

void TColumnGx::SetHighlightRequired(bool value) { WriteAssigned(cvHighlightRequired, FHighlightRequired, value); }

TBiDiMode TColumnGx::BiDiMode() const {
    if (Assigned(cvBiDiMode) || !OwnerGrid()) return FBiDiMode;
    return OwnerGrid()->BiDiMode();
}

void TColumnGx::SetBiDiMode(TBiDiMode value) { WriteAssigned(cvBiDiMode, FBiDiMode, value); }

// ---- second-form properties: an unassigned property written with its fallback stays unassigned

TImeMode TColumnGx::ImeMode() const {
    if (Assigned(cvImeMode)) return FImeMode;
    return OwnerGrid() ? OwnerGrid()->ImeMode() : imDontCare;
}

void TColumnGx::SetImeMode(TImeMode value) {
    if (Assigned(cvImeMode) || value != ImeMode()) {
        FImeMode = value;
        SetAssigned(cvImeMode);
    }
    Changed(false);
}

String TColumnGx::ImeName() const {
    if (Assigned(cvImeName)) return FImeName;
    return OwnerGrid() ? OwnerGrid()->ImeName() : FImeName;
}

void TColumnGx::SetImeName(const String& value) {
    if (Assigned(cvImeName) || value != ImeName()) {
        FImeName = value;
        SetAssigned(cvImeName);
    }
    Changed(false);
}

bool TColumnGx::IsImeNameStored() const { return Assigned(cvImeName) && FImeName != (OwnerGrid() ? OwnerGrid()->ImeName() : String()); }

bool TColumnGx::WordWrap() const {
    if (Assigned(cvWordWrap)) return FWordWrap;
    TField* field = BoundField();
    if (!OwnerGrid() || !field) return false;
    const TFieldType type = field->DataType();
    return type == ftString || type == ftMemo || type == ftFmtMemo || type == ftWideString;
}

void TColumnGx::SetWordWrap(bool value) {
    const bool loading = OwnerGrid() && OwnerGrid()->InState(csLoading);
    if (Assigned(cvWordWrap) || value != WordWrap() || loading) {
        FWordWrap = value;
        SetAssigned(cvWordWrap);
    }
    Changed(false);
}

String TColumnGx::LookupDisplayFields() const {
    if (Assigned(cvLookupDisplayFields)) return FLookupDisplayFields;
    TField* field = BoundField();
    return field ? field->LookupResultField() : String();
}

void TColumnGx::SetLookupDisplayFields(const String& value) {
    if (Assigned(cvLookupDisplayFields) || value != LookupDisplayFields()) {
        FLookupDisplayFields = value;
        SetAssigned(cvLookupDisplayFields);
    }
    if (FDropDownGrid) FDropDownGrid->SetListFieldNames(value);
    Changed(false);
}

bool TColumnGx::IsLookupDisplayFieldsStored() const {
    TField* field = BoundField();
    return Assigned(cvLookupDisplayFields) && FLookupDisplayFields != (field ? field->LookupResultField() : String());
}

// ---- third-form properties: stored and flagged when unflagged or different; no report

bool TColumnGx::AutoDropDown() const {
    if (Assigned(cvAutoDropDown)) return FAutoDropDown;
    return Defaults() && Defaults()->AutoDropDown();
}

void TColumnGx::SetAutoDropDown(bool value) { WriteQuiet(cvAutoDropDown, FAutoDropDown, value); }

bool TColumnGx::DblClickNextVal() const {
    if (Assigned(cvDblClickNextVal)) return FDblClickNextVal;
    return Defaults() && Defaults()->DblClickNextVal();
}

void TColumnGx::SetDblClickNextVal(bool value) { WriteQuiet(cvDblClickNextVal, FDblClickNextVal, value); }

bool TColumnGx::ToolTips() const {
    if (Assigned(cvToolTips)) return FToolTips;
    return Defaults() && Defaults()->ToolTips();
}

void TColumnGx::SetToolTips(bool value) { WriteQuiet(cvToolTips, FToolTips, value); }

bool TColumnGx::DropDownSizing() const {
    if (Assigned(cvDropDownSizing)) return FDropDownSizing;
    return Defaults() && Defaults()->DropDownSizing();
}

void TColumnGx::SetDropDownSizing(bool value) { WriteQuiet(cvDropDownSizing, FDropDownSizing, value); }

bool TColumnGx::DropDownShowTitles() const {
    if (Assigned(cvDropDownShowTitles)) return FDropDownShowTitles;
    return Defaults() && Defaults()->DropDownShowTitles();
}

void TColumnGx::SetDropDownShowTitles(bool value) { WriteQuiet(cvDropDownShowTitles, FDropDownShowTitles, value); }

// ---- widths

Integer TColumnGx::NaturalWidth() const {
    TCustomDBGridGx* grid = OwnerGrid();
    if (!grid) return 64;
    TField* field = BoundField();
    if (!field) return grid->DefaultColWidth();
    TScreenCanvas screen;
    TCanvas* canvas = grid->HandleAllocated() ? grid->Canvas() : &screen;
    canvas->Font()->Assign(Font());
    TEXTMETRICW metrics{};
    GetTextMetricsW(canvas->Handle(), &metrics);
    const Integer zero = canvas->TextWidth("0");
    return (zero - metrics.tmOverhang) * field->DisplayWidth() + metrics.tmOverhang + 4;
}

Integer TColumnGx::Width() const { return Assigned(cvWidth) ? FWidth : NaturalWidth(); }

Integer TColumnGx::ClampWidth(Integer width) const {
    if (FMaxWidth > 0 && width > FMaxWidth) width = FMaxWidth;
    if (FMinWidth > 0 && width < FMinWidth) width = FMinWidth;
    return width;
}

void TColumnGx::SetIndex(Integer value) {
    TCustomDBGridGx* grid = OwnerGrid();
    if (value != Index() && IsGenerated() && grid && !grid->LayoutRunning() && grid->DataLink()->Active() &&
        BoundField())
        if (TField* target = grid->DataLink()->MappedField(value)) BoundField()->SetIndex(target->Index());
    TCollectionItem::SetIndex(value);
}

void TColumnGx::SetWidth(Integer value) {
    TCustomDBGridGx* grid = OwnerGrid();
    TField* field = BoundField();
    if (IsGenerated() && grid && grid->HandleAllocated() && field && grid->DisplayWidthFlag()) {
        TCanvas* canvas = grid->Canvas();
        canvas->Font()->Assign(Font());
        TEXTMETRICW metrics{};
        GetTextMetricsW(canvas->Handle(), &metrics);
        const Integer zero = std::max(1, canvas->TextWidth("0"));
        field->SetDisplayWidth((value + metrics.tmAveCharWidth / 2 - metrics.tmOverhang - 3) / zero);
    }
    if (IsGenerated() && grid && grid->MappingGuard() && !Assigned(cvWidth)) return;
    if ((Assigned(cvWidth) || value != NaturalWidth()) && value != -1) {
        FWidth = ClampWidth(value);
        SetAssigned(cvWidth);
    }
    Changed(false);
}

void TColumnGx::SetMaxWidth(Integer value) {
    FMaxWidth = value;
    if (value > 0 && Width() > value) SetWidth(value);
}

void TColumnGx::SetMinWidth(Integer value) {
    FMinWidth = value;
    if (value > 0 && Width() < value) SetWidth(value);
}

void TColumnGx::SetAutoFitColWidth(bool value) {
    FAutoFitColWidth = value;
    TCustomDBGridGx* grid = OwnerGrid();
    if (grid && grid->AutoFitColWidths() && !grid->InState(csLoading) && !grid->InState(csDesigning))
        SetWidth(FInitialWidth);
    Changed(false);
}

void TColumnGx::FitWidthToData() {
    TCustomDBGridGx* grid = OwnerGrid();
    if (!grid) return;
    TColumnsGxList list;
    list.Add(this);
    grid->OptimizeColumnWidths(list);
}

bool TColumnGx::ReadsRightToLeft() const {
    return Services().SystemFacts().MiddleEast && BiDiMode() != bdLeftToRight;
}

bool TColumnGx::AlignsRightToLeft() const {
    return Services().SystemFacts().MiddleEast && BiDiMode() == bdRightToLeft;
}

// ---- plain values

void TColumnGx::SetButtonStyle(TColumnButtonStyleGx value) {
    if (value == FButtonStyle) return;
    FButtonStyle = value;
    Changed(false);
}

void TColumnGx::SetDisplayFormat(const String& value) {
    if (value == FDisplayFormat) return;
    FDisplayFormat = value;
    Changed(false);
}

void TColumnGx::SetDropDownWidth(Integer value) {
    if (value == FDropDownWidth) return;
    FDropDownWidth = value;
    Changed(false);
}

void TColumnGx::SetEditMask(const String& value) {
    if (value == FEditMask) return;
    FEditMask = value;
    Changed(false);
}

void TColumnGx::SetHideDuplicates(bool value) {
    if (value == FHideDuplicates) return;
    FHideDuplicates = value;
    Changed(false);
}

void TColumnGx::SetShowImageAndText(bool value) {
    if (value == FShowImageAndText) return;
    FShowImageAndText = value;
    Changed(false);
}

void TColumnGx::SetVisible(bool value) {
    if (value == FVisible) return;
    if (!value && OwnerGrid()) OwnerGrid()->WriteTypedTextOf(this);
    FVisible = value;
    Changed(true);
}

TStrings* TColumnGx::PickList() const {
    if (!FPickList) FPickList = std::make_unique<TStringList>();
    return FPickList.get();
}

void TColumnGx::SetPickList(TStrings* value) {
    if (!value) return FPickList.reset();
    PickList()->Assign(value);
}

TStrings* TColumnGx::KeyList() const {
    if (!FKeyList) FKeyList = std::make_unique<TStringList>();
    return FKeyList.get();
}

void TColumnGx::SetKeyList(TStrings* value) {
    if (!value)
        FKeyList.reset();
    else
        KeyList()->Assign(value);
    if (OwnerGrid()) OwnerGrid()->Invalidate();
}

void TColumnGx::SetNotInKeyListIndex(Integer value) {
    if (value == FNotInKeyListIndex) return;
    FNotInKeyListIndex = value;
    if (OwnerGrid()) OwnerGrid()->Invalidate();
}

void TColumnGx::SetImageList(TCustomImageList* value) {
    if (value == FImageList) return;
    if (FImageList) FImageList->UnRegisterChanges(FImageChangeLink.get());
    FImageList = value;
    if (FImageList) {
        FImageList->RegisterChanges(FImageChangeLink.get());
        WatchComponent(FImageList);
    }
    if (OwnerGrid()) OwnerGrid()->Invalidate();
}

void TColumnGx::ImageListChanged(TObject*) {
    if (OwnerGrid()) OwnerGrid()->Invalidate();
}

void TColumnGx::SetPopupMenu(TPopupMenu* value) {
    FPopupMenu = value;
    WatchComponent(value);
}

void TColumnGx::WatchComponent(TComponent* component) {
    if (component && OwnerGrid()) component->FreeNotification(OwnerGrid());
}

void TColumnGx::EditButtonsChanged(TObject*, TCollectionItem*) { Changed(false); }

void TColumnGx::SetSTFilter(TSTColumnFilterGx* value) { FSTFilter->Assign(value); }

// ---- footers

TColumnFooterGx* TColumnGx::FooterForRow(Integer row) const {
    return row >= 0 && row < FFooters->Count() ? FFooters->Footer(row) : FFooter.get();
}

void TColumnGx::SyncFooterSums() {
    FFooter->SyncSum();
    for (Integer i = 0; i < FFooters->Count(); ++i)
        FFooters->Footer(i)->SyncSum();
}

// ---- reset and copy

void TColumnGx::ResetToDefaults() {
    const bool fontWasAssigned = Assigned(cvFont);
    FTitle->ResetToDefaults();
    FAssigned = 0;
    RefreshDefaultFont();
    FPickList.reset();
    FKeyList.reset();
    FButtonStyle = cbsAuto;
    Changed(fontWasAssigned);
}

void TColumnGx::Assign(TPersistent* source) {
    if (!source || !source->Is<TColumnGx>()) return TCollectionItem::Assign(source);
    auto* other = static_cast<TColumnGx*>(source);
    if (Collection()) Collection()->BeginUpdate();
    TScopeExit end{[collection = Collection()] {
        if (collection) collection->EndUpdate();
    }};
    ResetToDefaults();
    SetFieldName(other->FFieldName);
    if (other->Assigned(cvColor)) SetColor(other->FColor);
    if (other->Assigned(cvWidth)) SetWidth(other->FWidth);
    if (other->Assigned(cvFont)) SetFont(other->FFont.get());
    if (other->Assigned(cvImeMode)) SetImeMode(other->FImeMode);
    if (other->Assigned(cvImeName)) SetImeName(other->FImeName);
    if (other->Assigned(cvAlignment)) SetAlignment(other->FAlignment);
    if (other->Assigned(cvReadOnly)) SetReadOnly(other->FReadOnly);
    if (other->Assigned(cvLookupDisplayFields)) SetLookupDisplayFields(other->FLookupDisplayFields);
    if (other->Assigned(cvCheckboxes)) SetCheckboxes(other->FCheckboxes);
    FTitle->Assign(other->FTitle.get());
    SetDropDownRows(other->FDropDownRows);
    SetButtonStyle(other->FButtonStyle);
    SetPickList(other->FPickList.get());
    SetPopupMenu(other->FPopupMenu);
    FInitialWidth = other->FInitialWidth;
    SetAutoFitColWidth(other->FAutoFitColWidth);
    SetWordWrap(other->WordWrap());
    SetEndEllipsis(other->EndEllipsis());
    SetDropDownWidth(other->FDropDownWidth);
    SetAutoDropDown(other->AutoDropDown());
    SetAlwaysShowEditButton(other->AlwaysShowEditButton());
    FFooter->Assign(other->FFooter.get());
    SetKeyList(other->FKeyList.get());
    SetIncrement(other->FIncrement);
    SetToolTips(other->ToolTips());
    FFooters->Assign(other->FFooters.get());
    SetTag(other->FTag);
    SetVisible(other->FVisible);
    SetImageList(other->FImageList);
    SetNotInKeyListIndex(other->FNotInKeyListIndex);
    SetMinWidth(other->FMinWidth);
    SetMaxWidth(other->FMaxWidth);
    SetDblClickNextVal(other->DblClickNextVal());
    SetDropDownSizing(other->DropDownSizing());
    SetDropDownShowTitles(other->DropDownShowTitles());
    OnGetCellParams = other->OnGetCellParams;
    OnNotInList = other->OnNotInList;
    OnUpdateData = other->OnUpdateData;
    OnEditButtonClick = other->OnEditButtonClick;
    OnEditButtonDown = other->OnEditButtonDown;
    FEditButtons->Assign(other->FEditButtons.get());
    FDropDownBox->Assign(other->FDropDownBox.get());
    FMRUList->Assign(other->FMRUList.get());
    SetDisplayFormat(other->FDisplayFormat);
    SetEditMask(other->FEditMask);
    SetShowImageAndText(other->FShowImageAndText);
    SetHideDuplicates(other->FHideDuplicates);
    SetLayout(other->Layout());
}

// ---- drop-down data grid

TPopupDataGridGx* TColumnGx::DropDownGrid() {
    if (!FDropDownGrid) {
        FDropDownGrid = std::make_unique<TPopupDataGridGx>(nullptr);
        FDropDownGrid->SetName("DataList");
        FDropDownGrid->SetListFieldNames(LookupDisplayFields());
        FDropDownGrid->SpecRow()->Assign(FDropDownSpecRow.get());
    }
    return FDropDownGrid.get();
}

Byte TColumnGx::DropDownGridOptions() { return DropDownGrid()->LookupOptions(); }

void TColumnGx::SetDropDownGridOptions(Byte options) { DropDownGrid()->SetLookupOptions(options); }

void TColumnGx::SpecRowChanged(TObject*) {
    Changed(false);
    if (FDropDownGrid) FDropDownGrid->SpecRow()->Assign(FDropDownSpecRow.get());
}

// ---- the drop-down box

TColumnDropDownBoxGx::TColumnDropDownBoxGx(TPersistent* owner)
    : FOwner(owner), FSpecRow(std::make_unique<TSpecRowGx>(owner)) {}

TColumnDropDownBoxGx::~TColumnDropDownBoxGx() = default;

void TColumnDropDownBoxGx::Describe(TClassInfoBuilder& b) {
    b.Property("AutoFitColWidths", &TColumnDropDownBoxGx::AutoFitColWidths,
               &TColumnDropDownBoxGx::SetAutoFitColWidths).Default(true);
    b.Property("ListSource", &TColumnDropDownBoxGx::ListSource, &TColumnDropDownBoxGx::SetListSource);
    b.Property("Options", &TColumnDropDownBoxGx::Options, &TColumnDropDownBoxGx::SetOptions).Default(2);
    b.Property("UseMultiTitle", &TColumnDropDownBoxGx::UseMultiTitle, &TColumnDropDownBoxGx::SetUseMultiTitle)
        .Default(false);
}

ILookupGridHolderGx* TColumnDropDownBoxGx::Holder() const { return dynamic_cast<ILookupGridHolderGx*>(FOwner); }

void TColumnDropDownBoxGx::SetListSource(TDataSource* value) {
    if (value == FListSource) return;
    FListSource = value;
    if (ILookupGridHolderGx* holder = Holder()) holder->WatchComponent(value);
}

Byte TColumnDropDownBoxGx::Options() const {
    ILookupGridHolderGx* holder = Holder();
    return holder ? holder->DropDownGridOptions() : 0;
}

void TColumnDropDownBoxGx::SetOptions(Byte value) {
    if (ILookupGridHolderGx* holder = Holder()) holder->SetDropDownGridOptions(value);
}

void TColumnDropDownBoxGx::Assign(TPersistent* source) {
    if (!source || !source->Is<TColumnDropDownBoxGx>()) return TPersistent::Assign(source);
    auto* other = static_cast<TColumnDropDownBoxGx*>(source);
    Align = other->Align;
    AutoDrop = other->AutoDrop;
    SetAutoFitColWidths(other->FAutoFitColWidths);
    Rows = other->Rows;
    Width = other->Width;
    Sizable = other->Sizable;
    ShowTitles = other->ShowTitles;
    SetUseMultiTitle(other->FUseMultiTitle);
    SetListSource(other->FListSource);
}

// ---- published form

void TDBGridColumnGx::Describe(TClassInfoBuilder& b) {
    using C = TColumnGx;
    b.Property("Alignment", &C::Alignment, &C::SetAlignment).Stored(&C::IsAlignmentStored);
    b.Property("AlwaysShowEditButton", &C::AlwaysShowEditButton, &C::SetAlwaysShowEditButton);
    b.Property("AutoDropDown", &C::AutoDropDown, &C::SetAutoDropDown);
    b.Property("AutoFitColWidth", &C::AutoFitColWidth, &C::SetAutoFitColWidth).Default(true);
    b.Property("BiDiMode", &C::BiDiMode, &C::SetBiDiMode).Stored(&C::IsBiDiModeStored);
    b.Property("ButtonStyle", &C::ButtonStyle, &C::SetButtonStyle).Default(cbsAuto);
    b.Property("Checkboxes", &C::Checkboxes, &C::SetCheckboxes).Stored(&C::IsCheckboxesStored);
    b.Property("Color", &C::Color, &C::SetColor).Stored(&C::IsColorStored);
    b.Property("DblClickNextVal", &C::DblClickNextVal, &C::SetDblClickNextVal);
    b.Property("DisplayFormat", &C::DisplayFormat, &C::SetDisplayFormat);
    b.Property("DropDownBox", &C::DropDownBox, &C::SetDropDownBox);
    b.Property("DropDownRows", &C::DropDownRows, &C::SetDropDownRows).Default(7);
    b.Property("DropDownShowTitles", &C::DropDownShowTitles, &C::SetDropDownShowTitles);
    b.Property("DropDownSizing", &C::DropDownSizing, &C::SetDropDownSizing);
    b.Property("DropDownSpecRow", &C::DropDownSpecRow, &C::SetDropDownSpecRow);
    b.Property("DropDownWidth", &C::DropDownWidth, &C::SetDropDownWidth).Default(0);
    b.Property("EditButtons", &C::EditButtons, &C::SetEditButtons);
    b.Property("EditMask", &C::EditMask, &C::SetEditMask);
    b.Property("EndEllipsis", &C::EndEllipsis, &C::SetEndEllipsis);
    b.Property("FieldName", &C::FieldName, &C::SetFieldName);
    b.Property("Font", &C::Font, &C::SetFont).Stored(&C::IsFontStored);
    b.Property("Footer", &C::Footer, &C::SetFooter);
    b.Property("Footers", &C::Footers, &C::SetFooters);
    b.Property("HideDuplicates", &C::HideDuplicates, &C::SetHideDuplicates).Default(false);
    b.Property("HighlightRequired", &C::HighlightRequired, &C::SetHighlightRequired);
    b.Property("ImageList", &C::ImageList, &C::SetImageList);
    b.Property("ImeMode", &C::ImeMode, &C::SetImeMode);
    b.Property("ImeName", &C::ImeName, &C::SetImeName).Stored(&C::IsImeNameStored);
    b.Property("Increment", &C::Increment, &C::SetIncrement).Stored(&C::IsIncrementStored);
    b.Property("KeyList", &C::KeyList, &C::SetKeyList);
    b.Property("Layout", &C::Layout, &C::SetLayout);
    b.Property("LookupDisplayFields", &C::LookupDisplayFields, &C::SetLookupDisplayFields)
        .Stored(&C::IsLookupDisplayFieldsStored);
    b.Property("MaxWidth", &C::MaxWidth, &C::SetMaxWidth).Default(0);
    b.Property("MinWidth", &C::MinWidth, &C::SetMinWidth).Default(0);
    b.Property("MRUList", &C::MRUList, &C::SetMRUList);
    b.Property("NotInKeyListIndex", &C::NotInKeyListIndex, &C::SetNotInKeyListIndex).Default(-1);
    b.Property("PickList", &C::PickList, &C::SetPickList);
    b.Property("PopupMenu", &C::PopupMenu, &C::SetPopupMenu);
    b.Property("ReadOnly", &C::ReadOnly, &C::SetReadOnly).Stored(&C::IsReadOnlyStored);
    b.Property("ShowImageAndText", &C::ShowImageAndText, &C::SetShowImageAndText).Default(false);
    b.Property("STFilter", &C::STFilter, &C::SetSTFilter);
    b.Property("Tag", &C::Tag, &C::SetTag).Default(0);
    b.Property("Title", &C::Title, &C::SetTitle);
    b.Property("ToolTips", &C::ToolTips, &C::SetToolTips);
    b.Property("Visible", &C::Visible, &C::SetVisible).Default(true);
    b.Property("Width", &C::Width, &C::SetWidth).Stored(&C::IsWidthStored);
    b.Property("WordWrap", &C::WordWrap, &C::SetWordWrap);
    b.Property("OnCheckDrawRequiredState", &C::OnCheckDrawRequiredState, &C::OnCheckDrawRequiredState);
    b.Property("OnEditButtonClick", &C::OnEditButtonClick, &C::OnEditButtonClick);
    b.Property("OnEditButtonDown", &C::OnEditButtonDown, &C::OnEditButtonDown);
    b.Property("OnGetCellParams", &C::OnGetCellParams, &C::OnGetCellParams);
    b.Property("OnNotInList", &C::OnNotInList, &C::OnNotInList);
    b.Property("OnUpdateData", &C::OnUpdateData, &C::OnUpdateData);
}
