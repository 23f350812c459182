// kvDropDownEdit.cpp - the drop-down editor: its properties, view data, popup look and feel and inner
// edit, opening and closing the popup with keys, mouse and text changes, and the drop-down unit's start.
#include "editors/controls/kvDropDownEdit.h"

#include <algorithm>

#include "editors/controls/kvComboBox.h"
#include "editors/controls/kvPopupEdit.h"
#include "editors/kvVariants.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/ui/Application.h"
#include "platform/ui/Bitmap.h"

namespace {

KV_RESOURCESTRING(scxComboBoxDescription, "ComboBox|Represents the combo box editor")
KV_RESOURCESTRING(scxPopupEditDescription, "PopupEdit|Represents an edit control with a dropdown list")

Integer gDropDownEditStartCount = 0;

bool AltHeld(TShiftState shift) { return shift & Bit(ssAlt); }

}  // namespace

// --- Properties ---

HX_CLASS_IMPL(TkvCustomDropDownEditProperties)

const TkvEditPropertiesClass& TkvCustomDropDownEditProperties::Class() {
    static const TkvEditPropertiesClass kClass =
        EditPropertiesClassOf<TkvCustomDropDownEditProperties, TkvCustomDropDownEditViewData,
                              TkvCustomTextEditViewInfo>();
    return kClass;
}

TkvCustomDropDownEditProperties::TkvCustomDropDownEditProperties(TPersistent* owner)
    : TkvCustomMaskEditProperties(owner) {
    Initialize();
}

TkvCustomDropDownEditProperties::TkvCustomDropDownEditProperties(TPersistent* owner,
                                                                 TkvEditPropertiesValuesFactory assignedValuesClass)
    : TkvCustomMaskEditProperties(owner, assignedValuesClass) {
    Initialize();
}

void TkvCustomDropDownEditProperties::Initialize() { Buttons()->AddButton()->WriteKind(bkDown); }

TClass TkvCustomDropDownEditProperties::GetEditClass() const { return TkvCustomDropDownEdit::StaticClass(); }

TkvPopupWindowFactory TkvCustomDropDownEditProperties::GetPopupWindowClass() const {
    return &NewEditPopupWindow<TkvCustomEditPopupWindow>;
}

TBitmap* TkvCustomDropDownEditProperties::ButtonGlyph() const {
    const Integer index = GetDropDownButtonIndex();
    return index < Buttons()->Count() ? Buttons()->GetItem(index)->ReadGlyph() : nullptr;
}

bool TkvCustomDropDownEditProperties::StoresButtonGlyph() const {
    TBitmap* glyph = ButtonGlyph();
    return glyph && !glyph->Empty();
}

void TkvCustomDropDownEditProperties::WriteButtonGlyph(TBitmap* value) {
    const Integer index = GetDropDownButtonIndex();
    if (index >= Buttons()->Count()) return;
    Buttons()->GetItem(index)->WriteGlyph(value);
    SyncButtonKind();
}

// A glyph makes the drop-down button a glyph button; without one it shows the arrow again.
void TkvCustomDropDownEditProperties::SyncButtonKind() {
    const Integer index = GetDropDownButtonIndex();
    if (FSyncingButtonKind || index >= Buttons()->Count()) return;
    TkvFlagScope syncing(FSyncingButtonKind, true);
    TkvEditButton* button = Buttons()->GetItem(index);
    const bool hasGlyph = button->GlyphIfAny() && !button->GlyphIfAny()->Empty();
    if (hasGlyph)
        button->WriteKind(bkGlyph);
    else if (button->Kind() == bkGlyph)
        button->WriteKind(bkDown);
}

void TkvCustomDropDownEditProperties::Changed() {
    SyncButtonKind();
    TkvCustomMaskEditProperties::Changed();
}

void TkvCustomDropDownEditProperties::WritePopupMinHeight(Integer value) {
    FPopupMinHeight = std::max(value, 0);
    WritePopupHeight(FPopupHeight);
}

void TkvCustomDropDownEditProperties::WritePopupMinWidth(Integer value) {
    FPopupMinWidth = std::max(value, 0);
    WritePopupWidth(FPopupWidth);
}

void TkvCustomDropDownEditProperties::WritePopupWidth(Integer value) {
    FPopupWidth = value <= 0 ? 0 : std::max(value, FPopupMinWidth);
}

void TkvCustomDropDownEditProperties::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TkvCustomDropDownEditProperties*>(source);
    if (!other) return TkvCustomMaskEditProperties::Assign(source);
    CopyInUpdate([&] {
        TkvCustomMaskEditProperties::Assign(source);
        WriteButtonGlyph(other->ButtonGlyph());
        FImmediateDropDown = other->FImmediateDropDown;
        FImmediatePopup = other->FImmediatePopup;
        WritePopupAlignment(other->FPopupAlignment);
        FPopupAutoSize = other->FPopupAutoSize;
        WritePopupClientEdge(other->FPopupClientEdge);
        FPopupMinHeight = other->FPopupMinHeight;
        FPopupMinWidth = other->FPopupMinWidth;
        FPopupHeight = other->FPopupHeight;
        FPopupWidth = other->FPopupWidth;
        WritePopupSizeable(other->FPopupSizeable);
        WritePopupSysPanelStyle(other->FPopupSysPanelStyle);
        FPostPopupValueOnTab = other->FPostPopupValueOnTab;
        OnCloseQuery = other->OnCloseQuery;
        OnCloseUp = other->OnCloseUp;
        OnInitPopup = other->OnInitPopup;
        OnPopup = other->OnPopup;
    });
}

// --- View data ---

HX_CLASS_IMPL(TkvCustomDropDownEditViewData)

void TkvCustomDropDownEditViewData::Calculate(TkvCanvas* canvas,
                                              const TRect& bounds,
                                              bool isMouseEvent,
                                              TkvCustomEditViewInfo* viewInfo,
                                              TShiftState shift,
                                              Integer mouseButton,
                                              TPoint p) {
    TkvCustomTextEditViewData::Calculate(canvas, bounds, isMouseEvent, viewInfo, shift, mouseButton, p);
    auto* info = static_cast<TkvCustomTextEditViewInfo*>(viewInfo);
    auto* properties = static_cast<TkvCustomDropDownEditProperties*>(Properties);
    // A click on the button of an open popup only closes it.
    if (HotWhileOpen && info->PressedButton == properties->GetDropDownButtonIndex()) info->PressedButton = -1;
    auto* edit = dynamic_cast<TkvCustomTextEdit*>(Edit);
    const bool foundText = properties->MarkFoundText() && edit && edit->FindSelection();
    info->SelectionBar =
        properties->GetEditingStyle() == tesFixedList && Focused && !info->Transparent && !IsInplace && !foundText;
}

// --- Popup look and feel ---

HX_CLASS_IMPL(TkvEditPopupControlLookAndFeel)

TkvEditPopupControlLookAndFeel::TkvEditPopupControlLookAndFeel(TkvCustomDropDownEdit* edit)
    : TkvLookAndFeel(edit), FEdit(edit) {}

void TkvEditPopupControlLookAndFeel::Synchronize() {
    static const TkvLookAndFeelKind kByButtonStyle[] = {lfStandard, lfStandard,  lfFlat,    lfFlat,
                                                        lfFlat,     lfUltraFlat, lfOffice11};
    TkvCustomEditViewInfo* info = FEdit->EditViewInfo();
    TkvLookAndFeelKind kind = lfStandard;
    if (FEdit->IsInplace()) {
        kind = FEdit->Style()->LookAndFeel()->Kind();
    } else {
        for (Integer i = 0; i < info->ButtonCount(); ++i) {
            const auto style = Integer(info->Button(i)->Style);
            if (style >= 0 && style < Integer(std::size(kByButtonStyle))) kind = kByButtonStyle[style];
            break;
        }
    }
    if (kind != Kind()) SetKind(kind);
    if (info->NativeStyle != NativeStyle()) SetNativeStyle(info->NativeStyle);
}

// --- Inner edit ---

HX_CLASS_IMPL(TkvCustomDropDownInnerEdit)

const TMessageMap& TkvCustomDropDownInnerEdit::StaticMessageMap() {
    using E = TkvCustomDropDownInnerEdit;
    static const TMessageMap map{&TkvCustomInnerTextEdit::StaticMessageMap(), {HX_ON(CM_HINTSHOW, E, CMHintShow)}};
    return map;
}

IkvCustomInnerEdit* NewDropDownInnerEdit(TkvCustomEdit* edit) { return new TkvCustomDropDownInnerEdit(edit); }

// Releasing Alt must not type the characters its menu keys left behind.
void TkvCustomDropDownInnerEdit::KeyUp(Word& key, TShiftState shift) {
    const bool altReleased = key == VK_MENU && shift == 0;
    TkvCustomInnerTextEdit::KeyUp(key, shift);
    if (!altReleased || !HandleAllocated()) return;
    MSG msg;
    while (PeekMessageW(&msg, Handle(), WM_CHAR, WM_CHAR, PM_REMOVE)) {
    }
}

void TkvCustomDropDownInnerEdit::CMHintShow(TMessage& message) {
    auto* edit = dynamic_cast<TkvCustomDropDownEdit*>(Owner());
    message.Result = edit && edit->IsPopupOpen() ? 1 : 0;
}

// --- Editor ---

HX_CLASS_IMPL(TkvCustomDropDownEdit)
HX_CLASS_IMPL(TkvCustomDropDownEditData)

const TMessageMap& TkvCustomDropDownEdit::StaticMessageMap() {
    using E = TkvCustomDropDownEdit;
    static const TMessageMap map{&TkvCustomTextEdit::StaticMessageMap(),
                                 {HX_ON(KVM_DROPDOWN, E, KVMDropDown), HX_ON(KVM_SYNCLOOKUPTEXT, E, KVMSyncLookupText),
                                  HX_ON(CM_HINTSHOW, E, CMHintShow), HX_ON(CM_BIDIMODECHANGED, E, CMBiDiModeChanged)}};
    return map;
}

TkvCustomDropDownEdit::TkvCustomDropDownEdit(TComponent* owner, const TkvEditClasses& classes)
    : TkvCustomMaskEdit(owner, classes), FPopupLookAndFeel(std::make_unique<TkvEditPopupControlLookAndFeel>(this)) {
    if (!InState(csDesigning)) CreatePopupWindow();
}

TkvCustomDropDownEdit::~TkvCustomDropDownEdit() {
    if (LookupData()) LookupData()->Deinitialize();
    if (FPopupWindow) {
        FPopupWindow->OnAfterClose = nullptr;
        FPopupWindow->OnAfterShow = nullptr;
        FPopupWindow->OnCloseQuery = nullptr;
        delete FPopupWindow;
    }
}

void TkvCustomDropDownEdit::CreatePopupWindow() {
    TkvCustomDropDownEditProperties* properties = ActiveDropDownProperties();
    FPopupWindow = properties->GetPopupWindowClass()(this);
    FPopupWindow->SetCaptureFocus(properties->PopupTakesFocus());
    FPopupWindow->SetTopMost(!IsInplace());
    FPopupWindow->SetBiDiMode(BiDiMode());
    FPopupWindow->OnCloseQuery = TCloseQueryEvent::Of<&TkvCustomDropDownEdit::PopupWindowCloseQuery>(this);
    FPopupWindow->OnAfterClose = TNotifyEvent::Of<&TkvCustomDropDownEdit::PopupWindowClosed>(this);
    FPopupWindow->OnAfterShow = TNotifyEvent::Of<&TkvCustomDropDownEdit::PopupWindowShowed>(this);
}

void TkvCustomDropDownEdit::CMBiDiModeChanged(TMessage& message) {
    TkvCustomTextEdit::Dispatch(&message);
    if (FPopupWindow) FPopupWindow->SetBiDiMode(BiDiMode());
}

bool TkvCustomDropDownEdit::IsPopupOpen() const { return FPopupWindow && IsOpenPopupWindow(FPopupWindow); }

bool TkvCustomDropDownEdit::IsEditFocused() { return IsPopupOpen() || TkvCustomMaskEdit::IsEditFocused(); }

TRect TkvCustomDropDownEdit::PopupAnchorRect() {
    TRect r = HotTrackArea();
    if (EditViewInfo()->Shadow) r.right += 3;
    OffsetRect(&r, Left(), Top());
    return r;
}

TkvCustomDropDownEditData* TkvCustomDropDownEdit::DropDownEditData() const {
    return dynamic_cast<TkvCustomDropDownEditData*>(EditData());
}

void TkvCustomDropDownEdit::FireOnAll(TNotifyEvent TkvCustomDropDownEditProperties::*event) {
    auto* own = static_cast<TkvCustomDropDownEditProperties*>(OwnProperties());
    if (own->*event) (own->*event)(this);
    if (RepositoryItem() && ActiveDropDownProperties()->*event) (ActiveDropDownProperties()->*event)(this);
}

void TkvCustomDropDownEdit::DoInitPopup() { FireOnAll(&TkvCustomDropDownEditProperties::OnInitPopup); }
void TkvCustomDropDownEdit::DoPopup() { FireOnAll(&TkvCustomDropDownEditProperties::OnPopup); }

void TkvCustomDropDownEdit::PopupWindowCloseQuery(TObject*, bool& canClose) {
    auto* own = static_cast<TkvCustomDropDownEditProperties*>(OwnProperties());
    if (own->OnCloseQuery) own->OnCloseQuery(this, canClose);
    if (RepositoryItem() && ActiveDropDownProperties()->OnCloseQuery)
        ActiveDropDownProperties()->OnCloseQuery(this, canClose);
}

TWinControl* TkvCustomDropDownEdit::GetPopupFocusControl() {
    TkvCustomDropDownEditProperties* properties = ActiveDropDownProperties();
    if (GetLookupData() && properties->LookupListSizesPopup() && properties->PopupTakesFocus())
        if (TWinControl* list = GetLookupData()->GetList()) return list;
    return GetInnerEdit() ? GetInnerEdit()->GetControl() : nullptr;
}

void TkvCustomDropDownEdit::ConnectLookupToPopup() {
    if (GetLookupData() && !InState(csDesigning) && ActiveDropDownProperties()->LookupListSizesPopup())
        GetLookupData()->PrepareList(FPopupWindow);
}

void TkvCustomDropDownEdit::CreateHandle() {
    TkvCustomMaskEdit::CreateHandle();
    ConnectLookupToPopup();
}

void TkvCustomDropDownEdit::PlacePopupContent(const TRect& clientRect) {
    if (GetLookupData()) GetLookupData()->PositionList(clientRect);
}

void TkvCustomDropDownEdit::InitPopupWindow() {
    TkvCustomDropDownEditProperties* properties = ActiveDropDownProperties();
    TkvCustomEditPopupWindow* window = FPopupWindow;
    window->OwnerHost = Parent();
    const TAlignment alignment = properties->PopupAlignment();
    window->HorzAlignment = alignment == taRightJustify ? 2 : alignment == taCenter ? 1 : 0;
    window->SetInnerEdge(properties->PopupClientEdge());
    window->MinHeight = properties->PopupMinHeight();
    window->MinWidth = properties->PopupMinWidth();
    window->FitToContent = properties->PopupAutoSize();
    window->SetResizable(properties->PopupSizeable());
    window->SetShowSysPanel(properties->PopupSysPanelStyle());
    TkvCustomDropDownEditData* data = DropDownEditData();
    if (IsInplace() && properties->PopupSizeable() && data) {
        window->PreferredWidth = data->PopupWidth;
        window->PreferredHeight = data->PopupHeight;
    } else {
        window->PreferredWidth = properties->PopupWidth();
        window->PreferredHeight = properties->PopupHeight();
    }
    window->SetShowCloseButton(Style()->GetRootPopupCloseButton());
    TkvCustomEditViewInfo* info = EditViewInfo();
    window->SetEditBorderStyle(info->PopupBorderStyle);
    window->SetNativeLook(info->NativeStyle);
    window->SetHasShadow(info->Shadow);
}

void TkvCustomDropDownEdit::SetupPopupWindow() {
    TkvCustomDropDownEditProperties* properties = ActiveDropDownProperties();
    TkvCustomEditPopupWindow* window = FPopupWindow;
    window->SetCaptureFocus(properties->PopupTakesFocus());
    ConnectLookupToPopup();
    InitPopupWindow();
    window->FitToChildren();
    TPoint p = window->CalculatePosition();
    window->FitIntoWorkArea(p);
    window->SetBounds(p.x, p.y, window->Width(), window->Height());
    window->RecalculateAndRefresh();
    PlacePopupContent(window->ViewInfo()->ClientRect);
    window->UpdateRegion();
    if (TCustomForm* form = GetParentForm()) {
        window->SetAlphaBlend(form->AlphaBlend());
        window->SetAlphaBlendValue(form->AlphaBlendValue());
        window->SetTransparentColor(form->TransparentColor());
        window->SetTransparentColorValue(form->TransparentColorValue());
    }
}

void TkvCustomDropDownEdit::DropDown() {
    DoInitPopup();
    if (!CanDropDown() || !FPopupWindow) return;
    if (ActiveDropDownProperties()->UseLookupData() && GetLookupData()) GetLookupData()->BeforeDropDown();
    SetupPopupWindow();
    FPopupWindow->HandleNeeded();
    PostMessageW(FPopupWindow->Handle(), KVM_SHOWPOPUP, WPARAM(GetPopupFocusControl()), 0);
}

void TkvCustomDropDownEdit::CloseUp(bool accept) {
    if (!IsPopupOpen()) return;
    TkvCustomDropDownEditProperties* properties = ActiveDropDownProperties();
    WithChangeEventsLocked([&] {
        if (!accept) return;
        IkvTextEditLookupData* lookup = GetLookupData();
        if (properties->UseLookupData() && lookup) {
            const Variant before = lookup->CurrentKeyAsVariant();
            {
                TkvCountScope clickLock(ClickLock());
                lookup->SelectItem();
            }
            if (ModifiedAfterEnter() && !VariantsEqual(before, lookup->CurrentKeyAsVariant())) SetModifiedAndClick();
        }
        if (!properties->PostAfterClose() && properties->ImmediatePost() && CanPostEditValue()) PostValue(true);
    });
    FPopupWindow->ClosePopup(false);
}

void TkvCustomDropDownEdit::PopupWindowClosed(TObject*) {
    TkvCustomDropDownEditProperties* properties = ActiveDropDownProperties();
    if (properties->PopupSizeable() && FPopupResizedNow) {
        if (TkvCustomDropDownEditData* data = DropDownEditData(); IsInplace() && data) {
            data->PopupSizeSaved = true;
            data->PopupWidth = FPopupWindow->Width();
            data->PopupHeight = FPopupWindow->Height();
        } else {
            properties->WritePopupWidth(FPopupWindow->Width());
            properties->WritePopupHeight(FPopupWindow->Height());
        }
    }
    if (properties->UseLookupData() && GetLookupData()) GetLookupData()->SyncListToCurrentKey();
    if (EditingStyle() == tesFixedList) UpdateHotStateAtCursor();
    TkvObjectLinkGuard link(this);
    FireOnAll(&TkvCustomDropDownEditProperties::OnCloseUp);
    if (!link.Alive()) return;
    WithChangeEventsLocked([&] {
        if (properties->PostAfterClose() && properties->ImmediatePost() && CanPostEditValue() && ValidateValue(true))
            PostValue(false);
    });
}

void TkvCustomDropDownEdit::PopupWindowShowed(TObject*) {
    UpdateHotStateAtCursor();
    FPopupWindow->CalculateViewInfo();
    PlacePopupContent(FPopupWindow->ViewInfo()->ClientRect);
    DoPopup();
    UpdateDrawValue();
    TkvCustomDropDownEditProperties* properties = ActiveDropDownProperties();
    if (properties->UseLookupData() && GetLookupData() && FindSelection() && properties->ImmediateDropDown() &&
        properties->PopupTakesFocus()) {
        String text;
        GetDisplayText(text);
        GetLookupData()->PopupShown(text.substr(0, size_t(std::max(InnerSelStart(), 0))));
    }
    FPopupResizedNow = false;
}

void TkvCustomDropDownEdit::KVMDropDown(TMessage&) { DropDown(); }

void TkvCustomDropDownEdit::KVMSyncLookupText(TMessage&) {
    IkvTextEditLookupData* lookup = GetLookupData();
    if (!IsPopupOpen() || !lookup) return;
    const Variant before = lookup->CurrentKeyAsVariant();
    {
        TkvCountScope clickLock(ClickLock());
        lookup->TextChanged();
    }
    if (!VariantsEqual(before, lookup->CurrentKeyAsVariant())) SetModifiedAndClick();
    String text;
    GetDisplayText(text);
    if (EditingStyle() == tesEdit)
        SetFindSelection(InnerSelStart() == Integer(text.size()) && lookup->Locate(text));
    else if (EditingStyle() == tesFixedList)
        SetFindSelection(true);
}

void TkvCustomDropDownEdit::CMHintShow(TMessage& message) { message.Result = IsPopupOpen() ? 1 : 0; }

// --- Keys ---

void TkvCustomDropDownEdit::KeyDownHandler(Word& key, TShiftState shift) {
    const bool popupKey = ((key == VK_UP || key == VK_DOWN) && AltHeld(shift)) || (key == VK_F4 && !AltHeld(shift));
    if (popupKey) {
        if (IsPopupOpen())
            CloseUp(true);
        else
            DropDown();
        key = 0;
        return;
    }
    if ((key == VK_RETURN || key == VK_ESCAPE) && !AltHeld(shift) && IsPopupOpen()) {
        const bool escape = key == VK_ESCAPE;
        SetPopupClosedByKey(true);
        {
            TkvUserChangingScope changing(this);
            CloseUp(key == VK_RETURN && CheckEditing());
        }
        if (!IsPopupOpen()) {
            key = 0;
            if (escape) ReleaseCapture();
        }
        return;
    }
    TkvCustomMaskEdit::KeyDownHandler(key, shift);
}

void TkvCustomDropDownEdit::EnabledSwitched() {
    if (!Enabled() && IsPopupOpen()) CloseUp(false);
    TkvCustomMaskEdit::EnabledSwitched();
}

void TkvCustomDropDownEdit::KeyPressHandler(char& key) {
    TkvCustomDropDownEditProperties* properties = ActiveDropDownProperties();
    if (Byte(key) >= 32 && properties->ImmediateDropDown() && !IsPopupOpen()) {
        Perform(KVM_DROPDOWN);
        if (properties->PopupTakesFocus() && key != '\r' && CanDropDown() && GetPopupFocusControl()) {
            PostMessageW(FPopupWindow->Handle(), KVM_FORWARDCHAR, WPARAM(Byte(key)), 0);
            key = 0;
            return;
        }
    }
    TkvCustomMaskEdit::KeyPressHandler(key);
}

void TkvCustomDropDownEdit::TabPressed(TShiftState shift) {
    TkvCustomMaskEdit::TabPressed(shift);
    if (IsPopupOpen() && ActiveDropDownProperties()->PostPopupValueOnTab()) CloseUp(true);
}

bool TkvCustomDropDownEdit::CanNavigateLookup(bool byWheel) {
    if (IsInnerEditMissing()) return false;
    return byWheel || !IsInplace() || IsPopupOpen();
}

// --- Mouse ---

void TkvCustomDropDownEdit::ButtonUp(Integer index) {
    TkvCustomMaskEdit::ButtonUp(index);
    if (index == ActiveDropDownProperties()->GetDropDownButtonIndex() && !IsPopupOpen()) DropDown();
}

void TkvCustomDropDownEdit::MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) {
    const bool wasOpen = IsPopupOpen();
    TkvCustomMaskEdit::MouseDown(button, shift, x, y);
    if (button != mbLeft || FActivatingByMouse || wasOpen || FHotWhileOpen || !IsEditFocused()) return;
    const POINT p{x, y};
    if (ActiveDropDownProperties()->DropDownOnTextClick() && PtInRect(&EditViewInfo()->ClientRect, p)) DropDown();
}

bool TkvCustomDropDownEdit::UpdateMouseState(TPoint p, Integer button, TShiftState shift, bool isMouseEvent) {
    const bool result = TkvCustomMaskEdit::UpdateMouseState(p, button, shift, isMouseEvent);
    TkvCustomEditViewInfo* info = EditViewInfo();
    if (IsPopupOpen() && info->PressedInButtonArea && info->PressedButton < 0) CloseUp(false);
    if (!(shift & Bit(ssRight))) FHotWhileOpen = IsPopupOpen() && (info->State & cstHot);
    SyncPopupLookAndFeel();
    return result;
}

void TkvCustomDropDownEdit::SyncPopupLookAndFeel() {
    if (FPopupLookAndFeel) FPopupLookAndFeel->Synchronize();
}

bool TkvCustomDropDownEdit::DoMouseWheel(TShiftState shift, Integer wheelDelta, POINT mousePos) {
    if (TkvCustomMaskEdit::DoMouseWheel(shift, wheelDelta, mousePos)) return true;
    IkvTextEditLookupData* lookup = GetLookupData();
    if (!IsPopupOpen() || !CanNavigateLookup(true) || !lookup || !ActiveDropDownProperties()->UseLookupData() ||
        lookup->IsEmpty())
        return false;
    if (TWinControl* list = lookup->GetList())
        list->Perform(WM_MOUSEWHEEL, MAKEWPARAM(0, wheelDelta), MAKELPARAM(mousePos.x, mousePos.y));
    return true;
}

void TkvCustomDropDownEdit::InitViewDataState(TkvCustomEditViewData* viewData) {
    TkvCustomMaskEdit::InitViewDataState(viewData);
    if (auto* data = dynamic_cast<TkvCustomDropDownEditViewData*>(viewData)) {
        data->PopupOpen = IsPopupOpen();
        data->HotWhileOpen = FHotWhileOpen;
    }
}

// --- Activation in place ---

void TkvCustomDropDownEdit::InitEditData(TkvCustomEditData* editData) {
    TkvCustomMaskEdit::InitEditData(editData);
    if (auto* data = dynamic_cast<TkvCustomDropDownEditData*>(editData)) {
        data->PopupSizeSaved = false;
        data->PopupWidth = ActiveDropDownProperties()->PopupWidth();
        data->PopupHeight = ActiveDropDownProperties()->PopupHeight();
    }
}

void TkvCustomDropDownEdit::Activate(TkvCustomEditData*& editData) {
    TkvCustomMaskEdit::Activate(editData);
    TkvCustomDropDownEditData* data = DropDownEditData();
    FPopupSizedByUser = data && data->PopupSizeSaved && ActiveDropDownProperties()->PopupSizeable();
    if (ActiveDropDownProperties()->ImmediatePopup()) DropDown();
}

bool TkvCustomDropDownEdit::CanAcceptActivatingChar(char key) {
    TkvCustomDropDownEditProperties* properties = ActiveDropDownProperties();
    return !(properties->ImmediateDropDown() && properties->PopupTakesFocus() && key != '\r');
}

void TkvCustomDropDownEdit::ActivateByKey(char key, TkvCustomEditData*& editData) {
    TkvCustomMaskEdit::ActivateByKey(key, editData);
    TkvCustomDropDownEditProperties* properties = ActiveDropDownProperties();
    if (Byte(key) < 32 || !properties->ImmediateDropDown() || properties->ImmediatePopup() ||
        CanAcceptActivatingChar(key))
        return;
    DropDown();
    if (CanDropDown() && GetPopupFocusControl() && FPopupWindow->HandleAllocated())
        PostMessageW(FPopupWindow->Handle(), KVM_FORWARDCHAR, WPARAM(Byte(key)), 0);
}

void TkvCustomDropDownEdit::ActivateByMouse(TShiftState shift, Integer x, Integer y, TkvCustomEditData*& editData) {
    TkvFlagScope activating(FActivatingByMouse, true);
    TkvCustomMaskEdit::ActivateByMouse(shift, x, y, editData);
}

bool TkvCustomDropDownEdit::Deactivate() {
    CloseUp(false);
    if (TkvCustomDropDownEditData* data = DropDownEditData()) data->PopupSizeSaved = FPopupSizedByUser;
    const bool result = TkvCustomMaskEdit::Deactivate();
    MSG msg;
    if (FPopupWindow && FPopupWindow->HandleAllocated())
        while (PeekMessageW(&msg, FPopupWindow->Handle(), KVM_SHOWPOPUP, KVM_SHOWPOPUP, PM_REMOVE)) {
        }
    return result;
}

// --- Text changes, focus and properties ---

void TkvCustomDropDownEdit::PasteFromClipboard() {
    String before;
    GetDisplayText(before);
    TkvCustomMaskEdit::PasteFromClipboard();
    String after;
    GetDisplayText(after);
    TkvCustomDropDownEditProperties* properties = ActiveDropDownProperties();
    if (!UserChanging() || after == before || !properties->ImmediateDropDown() || IsPopupOpen()) return;
    Perform(KVM_DROPDOWN);
    if (properties->UseLookupData()) PostMessageW(Handle(), KVM_SYNCLOOKUPTEXT, 0, 0);
}

void TkvCustomDropDownEdit::DoExit() {
    CloseUp(false);
    TkvCustomMaskEdit::DoExit();
}

void TkvCustomDropDownEdit::FocusChanged() {
    TkvCustomMaskEdit::FocusChanged();
    IkvInnerTextEdit* inner = GetInnerEdit();
    if (IsPopupOpen() && !ActiveDropDownProperties()->PopupTakesFocus() && inner && !inner->GetControl()->Focused())
        FPopupWindow->ClosePopup(false);
}

void TkvCustomDropDownEdit::PropertiesChanged(TObject* sender) {
    TkvCustomDropDownEditProperties* properties = ActiveDropDownProperties();
    if (!properties->PopupSizeable()) FPopupSizedByUser = false;
    if (IsPopupOpen())
        SetupPopupWindow();
    else if (FPopupWindow && FPopupWindow->Visible())
        FPopupWindow->ClosePopup(false);
    TkvCustomMaskEdit::PropertiesChanged(sender);
}

// --- Unit ---

void StartKvDropDownEdit() {
    if (gDropDownEditStartCount++ > 0) return;
    RegisteredEditProperties()->Register(TkvComboBoxProperties::StaticClass(), LoadResString(scxComboBoxDescription));
    RegisteredEditProperties()->Register(TkvPopupEditProperties::StaticClass(), LoadResString(scxPopupEditDescription));
    RegisterClasses({TkvComboBox::StaticClass(), TkvComboBoxProperties::StaticClass(), TkvPopupEdit::StaticClass(),
                     TkvPopupEditProperties::StaticClass()});
}

void FinishKvDropDownEdit() { --gDropDownEditStartCount; }
