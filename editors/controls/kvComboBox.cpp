// kvComboBox.cpp - the combo box: its properties, the list in its popup with the list's sizes, the popup's
// size rules, owner drawing and the editor's reactions to text changes, double clicks and drags into the
// list.
#include "editors/controls/kvComboBox.h"

#include <algorithm>

#include "editors/kvControls.h"
#include "editors/kvVariants.h"

// --- Properties ---

HX_CLASS_IMPL(TkvCustomComboBoxProperties)

const TkvEditPropertiesClass& TkvCustomComboBoxProperties::Class() {
    static const TkvEditPropertiesClass kClass =
        EditPropertiesClassOf<TkvCustomComboBoxProperties, TkvCustomComboBoxViewData, TkvCustomComboBoxViewInfo>();
    return kClass;
}

TkvCustomComboBoxProperties::TkvCustomComboBoxProperties(TPersistent* owner) : TkvCustomDropDownEditProperties(owner) {
    SetValidateOnEnter(true);
}

namespace {

TkvCustomTextEditLookupData* NewComboBoxLookupData(TkvCustomTextEdit* edit) { return new TkvComboBoxLookupData(edit); }
TkvCustomEditListBox* NewComboBoxListBox(TComponent* owner) { return new TkvComboBoxListBox(owner); }

}  // namespace

TkvCustomTextEditProperties::TLookupDataFactory TkvCustomComboBoxProperties::GetLookupDataClass() const {
    return &NewComboBoxLookupData;
}

TkvPopupWindowFactory TkvCustomComboBoxProperties::GetPopupWindowClass() const {
    return &NewEditPopupWindow<TkvComboBoxPopupWindow>;
}

TClass TkvCustomComboBoxProperties::GetEditClass() const { return TkvComboBox::StaticClass(); }

TkvTextEditingStyle TkvCustomComboBoxProperties::GetEditingStyle() const {
    static const TkvTextEditingStyle kStyles[] = {tesEditFixedList, tesEdit, tesFixedList};
    return kStyles[FDropDownListStyle];
}

void TkvCustomComboBoxProperties::WriteDropDownRows(Integer value) {
    if (value > 0) SetAndChange(FDropDownRows, value);
}

void TkvCustomComboBoxProperties::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TkvCustomComboBoxProperties*>(source);
    if (!other) return TkvCustomDropDownEditProperties::Assign(source);
    CopyInUpdate([&] {
        TkvCustomDropDownEditProperties::Assign(source);
        WriteDropDownListStyle(other->FDropDownListStyle);
        WriteDropDownRows(other->FDropDownRows);
        WriteItemHeight(other->FItemHeight);
        FRevertable = other->FRevertable;
        OnDrawItem = other->OnDrawItem;
        OnMeasureItem = other->OnMeasureItem;
    });
}

HX_CLASS_IMPL_DESCRIBED(TkvComboBoxProperties)

const TkvEditPropertiesClass& TkvComboBoxProperties::Class() {
    static const TkvEditPropertiesClass kClass =
        EditPropertiesClassOf<TkvComboBoxProperties, TkvCustomComboBoxViewData, TkvCustomComboBoxViewInfo>();
    return kClass;
}

void TkvComboBoxProperties::Describe(TClassInfoBuilder& b) {
    using C = TkvCustomComboBoxProperties;
    using D = TkvCustomDropDownEditProperties;
    using P = TkvCustomTextEditProperties;
    using M = TkvCustomMaskEditProperties;
    using B = TkvCustomEditProperties;
    b.Property("Alignment", &P::PublishedAlignment, &B::WriteAlignment).Stored(&B::StoresAlignment);
    b.Property("AssignedValues", &P::PublishedAssignedValues, &P::WritePublishedAssignedValues);
    b.Property("AutoSelect", &B::AutoSelect, &B::WriteAutoSelect).Default(1);
    b.Property("BeepOnError", &B::BeepOnError, &B::SetBeepOnError).Default(0);
    b.Property("ButtonGlyph", &D::ButtonGlyph, &D::WriteButtonGlyph).Stored(&D::StoresButtonGlyph);
    b.Property("CaseInsensitive", &M::CaseInsensitive, &M::WriteCaseInsensitive).Default(1);
    b.Property("CharCase", &P::CharCase, &P::WriteCharCase).Default(ecNormal);
    b.Property("DropDownAutoWidth", &D::PopupAutoSize, &D::WritePopupAutoSize).Default(1);
    b.Property("DropDownListStyle", &C::DropDownListStyle, &C::WriteDropDownListStyle).Default(lsEditList);
    b.Property("DropDownRows", &C::DropDownRows, &C::WriteDropDownRows).Default(8);
    b.Property("DropDownSizeable", &D::PopupSizeable, &D::WritePopupSizeable).Default(0);
    b.Property("DropDownWidth", &D::PopupWidth, &D::WritePopupWidth).Default(0);
    b.Property("HideSelection", &P::HideSelection, &P::WriteHideSelection).Default(1);
    b.Property("IgnoreMaskBlank", &M::IgnoreMaskBlank, &M::WriteIgnoreMaskBlank).Default(0);
    b.Property("ImeMode", &P::ImeMode, &P::WriteImeMode).Default(imDontCare);
    b.Property("ImeName", &P::ImeName, &P::WriteImeName);
    b.Property("ImmediateDropDown", &D::ImmediateDropDown, &D::WriteImmediateDropDown).Default(1);
    b.Property("ImmediatePost", &B::ImmediatePost, &B::SetImmediatePost).Default(0);
    b.Property("ImmediateUpdateText", &P::ImmediateUpdateText, &P::SetImmediateUpdateText).Default(0);
    b.Property("ItemHeight", &C::ItemHeight, &C::WriteItemHeight).Default(0);
    b.Property("Items", &P::PublishedLookupItems, &P::WriteLookupItems);
    b.Property("MaskKind", &M::MaskKind, &M::WriteMaskKind).Default(emkStandard);
    b.Property("EditMask", &M::StoredEditMask, &M::WriteEditMask);
    b.Property("MaxLength", &P::MaxLength, &P::WriteMaxLength).Stored(&P::StoresMaxLength);
    b.Property("OEMConvert", &P::OEMConvert, &P::WriteOEMConvert).Default(0);
    b.Property("PopupAlignment", &D::PopupAlignment, &D::WritePopupAlignment).Default(taLeftJustify);
    b.Property("PostPopupValueOnTab", &D::PostPopupValueOnTab, &D::WritePostPopupValueOnTab).Default(0);
    b.Property("ReadOnly", &P::PublishedReadOnly, &B::WriteReadOnly).Stored(&B::StoresReadOnly);
    b.Property("Revertable", &C::Revertable, &C::WriteRevertable).Default(0);
    b.Property("Sorted", &P::LookupItemsSorted, &P::WriteLookupItemsSorted).Default(0);
    b.Property("UseLeftAlignmentOnEditing", &B::UseLeftAlignmentOnEditing, &B::WriteUseLeftAlignmentOnEditing)
        .Stored(&B::StoresUseLeftAlignmentOnEditing);
    b.Property("ValidateOnEnter", &B::ValidateOnEnter, &B::SetValidateOnEnter).Default(1);
    b.Property("OnChange", &B::OnChange, &B::OnChange);
    b.Property("OnCloseUp", &D::OnCloseUp, &D::OnCloseUp);
    b.Property("OnDrawItem", &C::OnDrawItem, &C::OnDrawItem);
    b.Property("OnEditValueChanged", &B::OnEditValueChanged, &B::OnEditValueChanged);
    b.Property("OnInitPopup", &D::OnInitPopup, &D::OnInitPopup);
    b.Property("OnMeasureItem", &C::OnMeasureItem, &C::OnMeasureItem);
    b.Property("OnNewLookupDisplayText", &P::OnNewLookupDisplayText, &P::OnNewLookupDisplayText);
    b.Property("OnPopup", &D::OnPopup, &D::OnPopup);
    b.Property("OnValidate", &B::OnValidate, &B::OnValidate);
}

// --- List box ---

HX_CLASS_IMPL(TkvComboBoxListBox)

TkvCustomComboBox* TkvComboBoxListBox::Edit() const { return dynamic_cast<TkvCustomComboBox*>(Owner()); }

Integer TkvComboBoxListBox::GetItemHeight(Integer index) {
    TkvCustomComboBox* edit = Edit();
    const Integer fixed = edit ? edit->ActiveComboProperties()->ItemHeight() : 0;
    Integer height = fixed > 0 ? fixed : GetDefaultItemHeight();
    if (edit && index >= 0 && edit->HasVariableItemHeights()) edit->DoMeasureItem(index, ListCanvas(), height);
    return height;
}

Integer TkvComboBoxListBox::GetItemsHeight(Integer count) {
    Integer height = 0;
    for (Integer i = 0; i < count; ++i)
        height += GetItemHeight(i);
    return height;
}

bool TkvComboBoxListBox::DrawItemHook(Integer index, const TRect& r, TOwnerDrawState state) {
    TkvCustomComboBox* edit = Edit();
    if (!edit || !edit->IsOwnerDrawn()) return false;
    edit->DoDrawItem(ListCanvas(), index, r, state);
    return true;
}

// The window's item-height style is fixed when it is made: a change of the measuring makes it again.
void TkvComboBoxListBox::AfterPrepare() {
    TkvCustomComboBox* edit = Edit();
    if (!edit) return;
    const bool variable = edit->HasVariableItemHeights();
    const Integer fixed = edit->ActiveComboProperties()->ItemHeight();
    if (FPrepared && variable == FVariableHeights && fixed == FFixedItemHeight) return;
    if (FPrepared && HandleAllocated()) RecreateWindow();
    FPrepared = true;
    FVariableHeights = variable;
    FFixedItemHeight = fixed;
}

Integer TkvComboBoxListBox::ScrollWidth() {
    return HandleAllocated() ? Integer(SendMessageW(Handle(), LB_GETHORIZONTALEXTENT, 0, 0)) : 0;
}

void TkvComboBoxListBox::SetScrollWidth(Integer value) {
    if (HandleAllocated()) SendMessageW(Handle(), LB_SETHORIZONTALEXTENT, WPARAM(value), 0);
}

void TkvComboBoxListBox::SetItemIndex(Integer value) {
    TkvCustomEditListBox::SetItemIndex(value);
    FIgnoreNextMouseMove = true;
}

void TkvComboBoxListBox::MouseMove(TShiftState shift, Integer x, Integer y) {
    if (FIgnoreNextMouseMove) {
        FIgnoreNextMouseMove = false;
        return;
    }
    TkvCustomEditListBox::MouseMove(shift, x, y);
}

void TkvComboBoxListBox::MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) {
    TkvCustomEditListBox::MouseUp(button, shift, x, y);
    if (button != mbLeft) return;
    const Integer index = ItemAtPos({x, y}, true);
    if (index < 0) return;
    SetCaptureControl(nullptr);
    if (GetCapture() == Handle()) ReleaseCapture();
    SetItemIndex(index);
    if (TkvCustomComboBox* edit = Edit()) edit->CloseUp(true);
}

// The corner between two scroll bars of an open list is painted again.
void TkvComboBoxListBox::Resize() {
    TkvCustomEditListBox::Resize();
    TkvCustomComboBox* edit = Edit();
    if (!edit || !edit->IsPopupOpen() || !HandleAllocated() || !HorzBar() || !VertBar() || !HorzBar()->Visible() ||
        !VertBar()->Visible())
        return;
    const TRect corner = GetScrollBarCornerRect();
    HRGN region = CreateRectRgn(corner.left, corner.top, corner.right, corner.bottom);
    SendMessageW(Handle(), WM_NCPAINT, WPARAM(region), 0);
    DeleteObject(region);
}

// --- Lookup data ---

HX_CLASS_IMPL(TkvComboBoxLookupData)

TkvCustomTextEditLookupData::TListFactory TkvComboBoxLookupData::GetListClass() { return &NewComboBoxListBox; }

void TkvComboBoxLookupData::GetListPreferredSize(Integer, Integer widthLimit, TSize& size) {
    auto* list = static_cast<TkvComboBoxListBox*>(List());
    if (!list) {
        size = {0, 0};
        return;
    }
    const Integer count = GetItemCount();
    const Integer rows = std::min(OwnerProperties()->GetLookupRowCount(), count);
    Integer width = 0;
    for (Integer i = 0; i < count; ++i)
        width = std::max(width, list->GetItemWidth(i));
    width += 4;
    list->SetScrollWidth(0);
    list->SetScrollWidth(width);
    Integer height = list->GetItemsHeight(rows);
    if (count > OwnerProperties()->GetLookupRowCount()) width += GetSystemMetrics(SM_CXVSCROLL);
    if (widthLimit > 0 && widthLimit < width) height += GetSystemMetrics(SM_CYHSCROLL);
    size = {width, height};
}

// The list box takes the page of its horizontal bar from its width when it is resized; the extent's reset to 0
// left the page at 1, so a list that kept its size showed a bar it does not need. The page is its width again.
void TkvComboBoxLookupData::PositionList(const TRect& r) {
    TkvCustomTextEditLookupData::PositionList(r);
    auto* list = static_cast<TkvComboBoxListBox*>(List());
    if (!list || !list->HandleAllocated()) return;
    SCROLLINFO page{};
    page.cbSize = sizeof page;
    page.fMask = SIF_PAGE;
    page.nPage = UINT(list->ClientWidth());
    SetScrollInfo(list->Handle(), SB_HORZ, &page, TRUE);
}

// The height snaps to whole rows: growing stops before a row that does not fit, shrinking keeps the row
// that would be cut.
bool TkvComboBoxLookupData::CanResizeList(TSize& size, Integer heightLimit) {
    auto* list = static_cast<TkvComboBoxListBox*>(List());
    if (!list) return true;
    const TSize current{list->Width(), list->Height()};
    if (size.cx == current.cx && size.cy == current.cy) return true;
    const Integer count = GetItemCount();
    const Integer scrollWidth = list->ScrollWidth();
    const Integer vbar = GetSystemMetrics(SM_CXVSCROLL), hbar = GetSystemMetrics(SM_CYHSCROLL);
    auto candidate = [&](Integer rows, Integer sum) {
        const Integer usable = size.cx - (rows < count ? vbar : 0);
        return sum + (usable < scrollWidth ? hbar : 0);
    };
    const bool growing = size.cy >= current.cy;
    Integer sum = 0, chosen = 0, chosenRows = 0;
    for (Integer rows = 1; rows <= count; ++rows) {
        const Integer previous = chosen;
        const Integer previousRows = chosenRows;
        sum += list->GetItemHeight(rows - 1);
        chosen = candidate(rows, sum);
        chosenRows = rows;
        if (chosen == size.cy && (heightLimit <= 0 || chosen <= heightLimit)) break;
        const bool overLimit = heightLimit > 0 && chosen > heightLimit;
        if (chosen > size.cy || overLimit) {
            if ((growing || overLimit) && rows > 1) chosen = previous, chosenRows = previousRows;
            break;
        }
    }
    size.cy = chosen;
    const bool rowsBelow = chosenRows < count;
    const bool horzBar = size.cx - (rowsBelow ? vbar : 0) < scrollWidth;
    if (rowsBelow) size.cx = std::max<Integer>(size.cx, vbar + (horzBar ? vbar : 0));
    return true;
}

// --- Popup window ---

HX_CLASS_IMPL(TkvComboBoxPopupWindow)

void TkvComboBoxPopupWindow::CalculateSize(const TRect& e, const TSize& minSize, const TSize& content) {
    const Integer ownerWidth = OwnerRect.right - OwnerRect.left;
    const bool sizedByUser = Resizable() && Edit()->PopupSizedByUser();
    Integer width;
    if (sizedByUser || (!FitToContent && PreferredWidth > 0))
        width = PreferredWidth;
    else if (FitToContent)
        width = std::max<Integer>(content.cx + e.left + e.right, ownerWidth);
    else
        width = ownerWidth;
    if (Resizable() && MinWidth > 0) width = std::max(width, MinWidth);
    width = std::max<Integer>(width, minSize.cx);
    Integer height;
    if (sizedByUser || (PreferredHeight != 0 && (Resizable() || !FitToContent)))
        height = PreferredHeight;
    else
        height = content.cy + e.top + e.bottom;
    if (Resizable() && MinHeight > 0) height = std::max(height, MinHeight);
    height = std::max<Integer>(height, minSize.cy);
    SetBounds(Left(), Top(), width, height);
}

// --- View data and view info ---

HX_CLASS_IMPL(TkvCustomComboBoxViewInfo)
HX_CLASS_IMPL(TkvCustomComboBoxViewData)

bool TkvCustomComboBoxViewInfo::PaintOwnerDrawn(TkvCanvas* canvas, const TRect& r) {
    if (!OwnerDrawing) return false;
    TOwnerDrawState state = Bit(odComboBoxEdit);
    if (Focused) state |= Bit(odSelected) | Bit(odFocused);
    if (ComboBox)
        ComboBox->DoDrawItem(canvas, ItemIndex, r, state);
    else if (ComboProperties && ComboProperties->OnDrawItem)
        ComboProperties->OnDrawItem(nullptr, canvas, ItemIndex, r, state);
    return true;
}

void TkvCustomComboBoxViewData::Calculate(TkvCanvas* canvas,
                                          const TRect& bounds,
                                          bool isMouseEvent,
                                          TkvCustomEditViewInfo* viewInfo,
                                          TShiftState shift,
                                          Integer mouseButton,
                                          TPoint p) {
    TkvCustomDropDownEditViewData::Calculate(canvas, bounds, isMouseEvent, viewInfo, shift, mouseButton, p);
    auto* info = static_cast<TkvCustomComboBoxViewInfo*>(viewInfo);
    auto* properties = static_cast<TkvCustomComboBoxProperties*>(Properties);
    auto* edit = dynamic_cast<TkvCustomComboBox*>(Edit);
    info->ComboBox = edit;
    info->ComboProperties = properties;
    info->OwnerDrawing = false;
    info->ItemIndex = -1;
    const bool ownerDrawn = edit ? edit->IsOwnerDrawn() : bool(properties->OnDrawItem);
    if (properties->DropDownListStyle() != lsFixedList || !ownerDrawn) return;
    info->ItemIndex = edit ? edit->GetLookupItemIndex() : properties->Items()->IndexOf(info->Text);
    info->OwnerDrawing = info->ItemIndex != -1;
    if (info->OwnerDrawing) info->SelectionBar = false;
}

// --- Inner edit ---

HX_CLASS_IMPL(TkvCustomComboBoxInnerEdit)

void TkvCustomComboBoxInnerEdit::MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) {
    SetControlState(ControlState() & ~Bit(csClicked));
    TkvCustomDropDownInnerEdit::MouseUp(button, shift, x, y);
}

// --- Editor ---

HX_COMPONENT_IMPL(TkvCustomComboBox)
HX_COMPONENT_IMPL(TkvComboBox)

namespace {

IkvCustomInnerEdit* NewComboBoxInnerEdit(TkvCustomEdit* edit) { return new TkvCustomComboBoxInnerEdit(edit); }

}  // namespace

const TkvEditClasses& TkvCustomComboBox::ComboBoxClasses() {
    static const TkvEditClasses kClasses{
        &TkvComboBoxProperties::Class(), &NewComboBoxInnerEdit, nullptr,
        [](TkvCustomEdit* edit) -> TkvCustomEditData* { return new TkvCustomDropDownEditData(edit); }};
    return kClasses;
}

// Clicks on the combo box fire no OnClick: the change of item does.
TkvCustomComboBox::TkvCustomComboBox(TComponent* owner, const TkvEditClasses& classes)
    : TkvCustomDropDownEdit(owner, classes) {
    SetControlStyle(ControlStyle() & ~Bit(csClickEvents));
}

bool TkvCustomComboBox::IsOwnerDrawn() {
    auto* own = static_cast<TkvCustomComboBoxProperties*>(OwnProperties());
    return own->OnDrawItem || ActiveComboProperties()->OnDrawItem;
}

bool TkvCustomComboBox::HasVariableItemHeights() {
    auto* own = static_cast<TkvCustomComboBoxProperties*>(OwnProperties());
    return own->OnMeasureItem || ActiveComboProperties()->OnMeasureItem;
}

void TkvCustomComboBox::DoDrawItem(TkvCanvas* canvas, Integer index, const TRect& r, TOwnerDrawState state) {
    auto* own = static_cast<TkvCustomComboBoxProperties*>(OwnProperties());
    if (own->OnDrawItem) own->OnDrawItem(this, canvas, index, r, state);
    if (RepositoryItem() && ActiveComboProperties()->OnDrawItem)
        ActiveComboProperties()->OnDrawItem(this, canvas, index, r, state);
}

void TkvCustomComboBox::DoMeasureItem(Integer index, TkvCanvas* canvas, Integer& height) {
    auto* own = static_cast<TkvCustomComboBoxProperties*>(OwnProperties());
    if (own->OnMeasureItem) own->OnMeasureItem(this, index, canvas, height);
    if (RepositoryItem() && ActiveComboProperties()->OnMeasureItem)
        ActiveComboProperties()->OnMeasureItem(this, index, canvas, height);
}

bool TkvCustomComboBox::CanDropDown() { return !GetLookupData() || !GetLookupData()->IsEmpty(); }

void TkvCustomComboBox::GetPopupRoom(Integer& heightLimit, Integer& widthLimit) {
    TkvCustomEditPopupWindow* window = PopupWindow();
    TRect e;
    window->ViewInfo()->GetBorderExtents(e);
    TRect owner = PopupAnchorRect();
    if (Parent()) {
        const POINT topLeft = Parent()->ClientToScreen({owner.left, owner.top});
        const POINT bottomRight = Parent()->ClientToScreen({owner.right, owner.bottom});
        owner = {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
    }
    const TRect workTop = GetMonitorWorkArea({owner.left, owner.top});
    const TRect workBottom = GetMonitorWorkArea({owner.left, owner.bottom});
    const Integer above = owner.top - workTop.top - e.top - e.bottom + (window->ViewInfo()->HasShadow ? 3 : 0);
    const Integer below = workBottom.bottom - owner.bottom - e.top - e.bottom;
    heightLimit = std::max(above, below);
    TkvCustomComboBoxProperties* properties = ActiveComboProperties();
    if (properties->PopupSizeable() || properties->PopupAutoSize())
        widthLimit = workTop.right - workTop.left - e.left - e.right;
    else if (properties->PopupWidth() >= 1)
        widthLimit = properties->PopupWidth() - e.left - e.right;
    else
        widthLimit = owner.right - owner.left - e.left - e.right;
}

void TkvCustomComboBox::GetPopupContentSize(TSize& size) {
    Integer heightLimit = 0, widthLimit = 0;
    GetPopupRoom(heightLimit, widthLimit);
    size = {0, 0};
    if (GetLookupData()) GetLookupData()->GetListPreferredSize(heightLimit, widthLimit, size);
}

void TkvCustomComboBox::InitPopupWindow() {
    TkvCustomDropDownEdit::InitPopupWindow();
    PopupWindow()->SetShowSysPanel(ActiveComboProperties()->PopupSizeable());
}

void TkvCustomComboBox::Activate(TkvCustomEditData*& editData) {
    TkvCustomDropDownEdit::Activate(editData);
    if (ActiveComboProperties()->UseLookupData() && GetLookupData()) GetLookupData()->TextChanged();
}

// A text change moves the current item; a moved item is a change made by the user.
void TkvCustomComboBox::EditModified(TObject* sender) {
    IkvTextEditLookupData* lookup = GetLookupData();
    const Variant before = lookup ? lookup->CurrentKeyAsVariant() : Variant(Null);
    {
        TkvCountScope clickLock(ClickLock());
        TkvCustomDropDownEdit::EditModified(sender);
        const TkvTextEditingStyle style = EditingStyle();
        if (lookup && !LookupTextLocked() && (IsPopupOpen() || style == tesEditFixedList || style == tesFixedList))
            lookup->TextChanged();
    }
    if (lookup && !VariantsEqual(before, lookup->CurrentKeyAsVariant())) SetModifiedAndClick();
}

// A double click on a closed Revertable combo box steps to the next item, after the last to the first.
void TkvCustomComboBox::DblClick() {
    TkvCustomDropDownEdit::DblClick();
    WithChangeEventsLocked([&] {
        IkvTextEditLookupData* lookup = GetLookupData();
        if (IsPopupOpen() || !ActiveComboProperties()->Revertable() || !lookup) return;
        const Variant before = lookup->CurrentKeyAsVariant();
        lookup->Go(ldNext, true);
        if (VariantsEqual(before, lookup->CurrentKeyAsVariant())) return;
        if (CanPostEditValue() && ActiveProperties()->ImmediatePost() && ValidateValue(true)) {
            TkvFlagScope byKey(FPostingByKey, true);
            PostValue(false);
        }
    });
}

// Pressing on the editor and dragging into the open list tracks the item under the mouse.
void TkvCustomComboBox::MouseMove(TShiftState shift, Integer x, Integer y) {
    TkvCustomDropDownEdit::MouseMove(shift, x, y);
    IkvTextEditLookupData* lookup = GetLookupData();
    if (!IsPopupOpen() || !lookup || !HandleAllocated() || GetCapture() != Handle()) return;
    const TPoint screen = ClientToScreen({x, y});
    TkvCustomEditPopupWindow* window = PopupWindow();
    const TPoint inWindow = window->ScreenToClient(screen);
    if (!PointInRect(window->ViewInfo()->ClientRect, inWindow) || !lookup->IsPointInList(screen)) return;
    TWinControl* list = lookup->GetList();
    const TPoint inList = list->ScreenToClient(screen);
    SendMessageW(list->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(inList.x, inList.y));
}

void TkvCustomComboBox::MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) {
    SetControlState(ControlState() & ~Bit(csClicked));
    TkvCustomDropDownEdit::MouseUp(button, shift, x, y);
}

void TkvCustomComboBox::PopupWindowShowed(TObject* sender) {
    TkvCustomDropDownEdit::PopupWindowShowed(sender);
    IkvTextEditLookupData* lookup = GetLookupData();
    POINT cursor;
    if (lookup && GetCursorPos(&cursor) && lookup->IsPointInList(cursor))
        if (auto* list = dynamic_cast<TkvComboBoxListBox*>(lookup->GetList())) list->IgnoreNextMouseMove();
}

void TkvComboBox::Describe(TClassInfoBuilder& b) {
    using E = TkvComboBox;
    using T = TkvCustomTextEdit;
    b.Property("Properties", &E::Properties, &E::SetProperties);
    b.Property("BeepOnEnter", &T::BeepOnEnter, &T::SetBeepOnEnter).Default(1);
    b.Property("ParentColor", &TControl::ParentColor, &TControl::SetParentColor).Default(0);
    b.Property("Text", &TControl::Text, &TControl::SetText);
}
