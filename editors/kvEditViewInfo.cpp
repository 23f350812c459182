// kvEditViewInfo.cpp - button view infos, the editor view info and the view data that computes it.
#include "editors/kvEditViewInfo.h"

#include <algorithm>

#include "editors/kvEdit.h"
#include "editors/kvEditButtonPainting.h"
#include "editors/kvEditPainting.h"
#include "editors/kwThemeManager.h"

namespace {

// Default button style of a standalone editor by the root style's border style, and in place by look.
constexpr TkvEditButtonStyle kStandaloneButtonStyles[] = {btsSimple, btsHotFlat, bts3D, btsFlat,
                                                           bts3D,     btsUltraFlat, btsOffice11};
constexpr TkvEditButtonStyle kInplaceButtonStyles[] = {btsFlat, bts3D, btsUltraFlat, btsOffice11};
// Popup border style for epbsDefault, standalone by edit border style and in place by look.
constexpr TkvEditPopupBorderStyle kStandalonePopupBorders[] = {epbsFlat,   epbsSingle, epbsSingle, epbsFlat,
                                                               epbsSingle, epbsSingle, epbsSingle};
constexpr TkvEditPopupBorderStyle kInplacePopupBorders[] = {epbsFlat, epbsFrame3D, epbsSingle, epbsSingle};

constexpr TShiftState kMouseButtons = Bit(ssLeft) | Bit(ssRight) | Bit(ssMiddle);

TRect InsetBy(const TRect& r, const TRect& widths) {
    return {r.left + widths.left, r.top + widths.top, r.right - widths.right, r.bottom - widths.bottom};
}

bool LeftOnlyPress(TShiftState shift) { return shift == Bit(ssLeft) || shift == (Bit(ssLeft) | Bit(ssDouble)); }

}  // namespace

bool IsRegionEmpty(HRGN region) {
    RECT box;
    return GetRgnBox(region, &box) == NULLREGION;
}

void AddRegion(HRGN target, HRGN source) { CombineRgn(target, target, source, RGN_OR); }

void EnlargeSize(TSize& size, const TSize& other) {
    size.cx = std::max(size.cx, other.cx);
    size.cy = std::max(size.cy, other.cy);
}

// --- TkvEditButtonViewInfo ---

HX_CLASS_IMPL(TkvEditButtonViewInfo)

void TkvEditButtonViewInfo::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TkvEditButtonViewInfo*>(source);
    if (!other) return TPersistent::Assign(source);
    NativeState = other->NativeState;
    BackgroundColor = other->BackgroundColor;
    Bounds = other->Bounds;
    Style = other->Style;
    State = other->State;
}

bool TkvEditButtonViewInfo::LooksLike(const TkvEditButtonViewInfo* old) const {
    return Style == old->Style && State == old->State && BackgroundColor == old->BackgroundColor &&
           NativeState == old->NativeState;
}

TkvRegion* TkvEditButtonViewInfo::GetRepaintRegion(TkvEditButtonViewInfo* old) {
    return LooksLike(old) ? new TkvRegion() : new TkvRegion(Bounds);
}

bool TkvEditButtonViewInfo::InvalidateChanged(HWND window, TkvEditButtonViewInfo* old, TPoint offset) {
    if (LooksLike(old)) return false;
    const RECT r = OffsetRectBy(Bounds, offset.x, offset.y);
    InvalidateRect(window, &r, HasBackground);
    return true;
}

// --- TkvCustomEditViewInfo ---

HX_CLASS_IMPL(TkvCustomEditViewInfo)

TkvCustomEditViewInfo::~TkvCustomEditViewInfo() = default;

TkvEditButtonViewInfoFactory TkvCustomEditViewInfo::GetButtonViewInfoClass() const {
    return []() { return new TkvEditButtonViewInfo(); };
}

void TkvCustomEditViewInfo::SetButtonCount(Integer count) {
    if (count < ButtonCount()) Buttons.resize(size_t(count));
    while (ButtonCount() < count) Buttons.emplace_back(GetButtonViewInfoClass()());
}

void TkvCustomEditViewInfo::PaintContent(TkvCanvas* canvas) { PaintEditBackground(canvas, this, true, 0); }

void TkvCustomEditViewInfo::Assign(TkvContainerViewInfo* source) {
    if (auto* other = dynamic_cast<TkvCustomEditViewInfo*>(source)) {
        SetBackgroundColor(other->BackgroundColor());
        BorderColor = other->BorderColor;
        EditBorderStyle = other->EditBorderStyle;
        State = other->State;
        NativeState = other->NativeState;
        SetButtonCount(other->ButtonCount());
        for (Integer i = 0; i < ButtonCount(); ++i) Button(i)->Assign(other->Button(i));
        PressedButton = other->PressedButton;
        HotButton = other->HotButton;
    }
    TkvContainerViewInfo::Assign(source);
}

TkvRegion* TkvCustomEditViewInfo::GetRepaintRegion(TkvContainerViewInfo* old) {
    TkvRegion* region = TkvContainerViewInfo::GetRepaintRegion(old);
    auto* other = dynamic_cast<TkvCustomEditViewInfo*>(old);
    const bool sameFrame = other && (EditBorderStyle == ebsNone || BorderColor == other->BorderColor) &&
                           EditBorderStyle == other->EditBorderStyle && ButtonCount() == other->ButtonCount() &&
                           NativeState == other->NativeState;
    if (sameFrame) {
        for (Integer i = 0; i < ButtonCount(); ++i)
            region->Combine(Button(i)->GetRepaintRegion(other->Button(i)), roAdd);
    } else if (!IsRectEmptyEx(Bounds)) {
        region->Combine(new TkvRegion(Bounds), roAdd);
    }
    return region;
}

void TkvCustomEditViewInfo::MoveBy(Integer dx, Integer dy) {
    TkvContainerViewInfo::MoveBy(dx, dy);
    InnerEditRect = OffsetRectBy(InnerEditRect, dx, dy);
    ShadowRect = OffsetRectBy(ShadowRect, dx, dy);
    for (auto& button : Buttons) {
        button->Bounds = OffsetRectBy(button->Bounds, dx, dy);
        button->VisibleBounds = OffsetRectBy(button->VisibleBounds, dx, dy);
    }
}

void TkvCustomEditViewInfo::PaintButton(TkvCanvas* canvas, Integer index) {
    TkvEditButtonViewInfo* button = Button(index);
    TkvEditButtonStyle style = button->Style;
    const bool active = button->State == kvbsPressedState || button->State == kvbsHotState;
    if (button->NativePart == 0 && active && style == btsSimple) style = btsFlat;
    DrawButtonWithStyle(canvas, index, button->Bounds, style);
}

void TkvCustomEditViewInfo::DrawButtonWithStyle(TkvCanvas* canvas, Integer index, const TRect& r,
                                                TkvEditButtonStyle style) {
    PaintEditButton(canvas, this, index, style, r);
}

void TkvCustomEditViewInfo::DrawButtonContent(TkvCanvas* canvas, Integer index, const TRect& r, TColor contentColor,
                                              TColor backgroundColor) {
    DrawEditButtonContent(canvas, this, index, r, contentColor, backgroundColor);
}

bool TkvCustomEditViewInfo::FindHotButton(Integer& index) const {
    for (Integer i = 0; i < ButtonCount(); ++i)
        if (Button(i)->State == kvbsHotState) {
            index = i;
            return true;
        }
    return false;
}

bool TkvCustomEditViewInfo::IsPointOnButton(TPoint p) const {
    const TPoint local{p.x - Left, p.y - Top};
    return std::any_of(Buttons.begin(), Buttons.end(),
                       [&](const auto& button) { return PointInRect(button->Bounds, local); });
}

bool TkvCustomEditViewInfo::InvalidateChanges(HWND window, TkvCustomEditViewInfo* old, const TRect* spare) {
    const TRect r = OffsetRectBy(Bounds, Left, Top);
    auto spareInClient = [&]() {
        TRect inner{};
        if (spare) IntersectRect(&inner, spare, &ClientRect);
        return inner;
    };
    if (!old) {
        InvalidateRectExcept(window, r, spareInClient(), EraseBackground);
        return false;
    }
    bool changed = false;
    const bool whole = NativeState != old->NativeState || BackgroundColor() != old->BackgroundColor() ||
                       ButtonCount() != old->ButtonCount() || (State != old->State && RepaintsOnStateChange());
    const bool borderChanged = (BorderColor != old->BorderColor && EditBorderStyle != ebsNone) ||
                               EditBorderStyle != old->EditBorderStyle;
    if (whole || borderChanged) {
        const TRect inner = whole ? spareInClient() : OffsetRectBy(BorderRect, Left, Top);
        if (!IsRectEmptyEx(Bounds) && !RectsEqual(inner, r)) {
            InvalidateRectExcept(window, r, inner, old->EraseBackground);
            changed = true;
        }
    }
    if (ButtonCount() == old->ButtonCount())
        for (Integer i = 0; i < ButtonCount(); ++i)
            if (Button(i)->InvalidateChanged(window, old->Button(i), {Left, Top})) changed = true;
    return changed;
}

// --- TkvCustomEditViewData ---

HX_CLASS_IMPL(TkvCustomEditViewData)

void TkvCustomEditViewData::Initialize() {
    InitDefaults();
    SelTextColor = SelBackgroundColor = clDefault;
    InitFromProperties();
}

void TkvCustomEditViewData::InitDefaults() {
    ContentOffsets = {0, 0, 0, 0};
    Enabled = true;
}

void TkvCustomEditViewData::InitFromProperties() {
    ButtonVisibleCount = Properties->Buttons()->VisibleCount();
    IsValueSource = Properties->GetValueSourceKind(false) == 0;
    TkvEditAlignment* alignment = Properties->ReadAlignment();
    HorzAlignment = alignment->Horz();
    VertAlignment = alignment->Vert();
    NativeStyle = Properties->PropertiesClass().IsNativeStyle(Style->LookAndFeel());
}

bool TkvCustomEditViewData::IsNativeStyle(TkvLookAndFeel* lookAndFeel) {
    return UseThemedPainting(lookAndFeel->NativeStyle(), tcEdit);
}

TColor TkvCustomEditViewData::CalcBorderColor() {
    const TkvEditBorderStyle style = Style->ReadBorderStyle();
    if (style != ebsUltraFlat && style != ebsOffice11) return Style->BorderColor();
    const bool highlighted = (ContainerState & cstFocused) || ((ContainerState & cstHot) && Style->HotTrack()) ||
                             (IsDesigning && Enabled);
    return highlighted ? GetHotBorderColor(style == ebsOffice11) : clBtnShadow;
}

TkvEditBorderStyle TkvCustomEditViewData::GetEditBorderStyle() {
    if (IsInplace) return ebsNone;
    const TkvEditBorderStyle style = Style->ReadBorderStyle();
    return style == ebsUltraFlat || style == ebsOffice11 ? ebsSingle : style;
}

TRect TkvCustomEditViewData::GetBorderExtents() { return GetEditBorderExtents(this); }

TRect TkvCustomEditViewData::GetButtonAreaExtents(TkvCanvas* canvas) { return GetEditButtonAreaExtents(canvas, this); }

bool TkvCustomEditViewData::HasShadow() { return HasEditShadow(this); }

Integer TkvCustomEditViewData::GetCaptureButtonIndex() const { return Edit ? Edit->CaptureButtonIndex() : -1; }

bool TkvCustomEditViewData::IsEditFocused() const { return Edit ? Edit->IsEditFocused() : Focused; }

void TkvCustomEditViewData::MakeDisplayText(const Variant& value, String& text) {
    DisplayValueToText(Variant(value), text);
    DoGetDisplayText(text);
}

void TkvCustomEditViewData::CalcButtonNativeState(TkvEditButtonViewInfo* button) { CalcEditButtonNativeInfo(button); }

// --- Calculation ---

void TkvCustomEditViewData::CalcState(TkvCustomEditViewInfo* viewInfo, TShiftState shift, TPoint p) {
    TkvContainerState state = !Enabled ? cstDisabled : IsDesigning ? cstNormal : Focused ? cstFocused : cstNormal;
    const TRect hotArea = Edit ? Edit->HotTrackArea() : InsetBy(Bounds, ContentOffsets);
    // The capture is asked for only where it decides: each question is a round trip to the system.
    const auto captured = [&] { return Edit && Edit->HandleAllocated() && GetCapture() == Edit->Handle(); };
    if (PointInRect(hotArea, p) && (!(shift & (kMouseButtons | Bit(ssDouble))) || captured())) state |= cstHot;
    viewInfo->State = state;
    Selected = state & (cstFocused | cstHot);
    viewInfo->HotTrackState = IsDesigning || IsInplace || !Style->HotTrack() ? 0 : Selected ? 2 : 1;
    if (Edit) {
        if (state & cstDisabled)
            Style = Edit->StyleDisabled();
        else if (state & cstFocused)
            Style = Edit->StyleFocused();
        else if (state & cstHot)
            Style = Edit->StyleHot();
        else
            Style = Edit->Style();
    }
    viewInfo->EditBorderStyle =
        IsInplace || !NativeStyle ? GetEditBorderStyle() : Style->GetBaseStyle()->ReadBorderStyle();
    viewInfo->BorderWidth = BorderWidthByStyle(TkvContainerBorderStyle(viewInfo->EditBorderStyle));
}

void TkvCustomEditViewData::Calculate(TkvCanvas* canvas, const TRect& bounds, bool isMouseEvent,
                                      TkvCustomEditViewInfo* viewInfo, TShiftState shift, Integer mouseButton,
                                      TPoint p) {
    shift &= ~(Bit(ssShift) | Bit(ssAlt) | Bit(ssCtrl));
    const Integer previousWidth = BorderWidthByStyle(TkvContainerBorderStyle(viewInfo->EditBorderStyle));
    CalcState(viewInfo, shift, p);
    if (!IsInplace && !NativeStyle && viewInfo->BorderWidth < previousWidth) CalcState(viewInfo, shift, p);
    viewInfo->BorderStyle = TkvContainerBorderStyle(viewInfo->EditBorderStyle);
    ContainerState = viewInfo->State;
    viewInfo->EditProperties = Properties;
    ButtonsOnly = IsInplace ? bounds.right != 0x7FFFFFFF && Properties->EditViewMode() != evmNormal
                            : Properties->EditViewMode() == evmButtonsOnly;
    Bounds = viewInfo->Bounds = bounds;
    viewInfo->Enabled = Enabled;
    viewInfo->Focused = Focused;
    viewInfo->EraseBackground = Edit ? Edit->IsNativeStyle() : NativeStyle;
    viewInfo->InnerEditVisible = InnerEdit && InnerEdit->GetControl()->Visible();
    viewInfo->IsPaintCopy = Edit && Edit->HasState(csPaintCopy);
    auto* hostContainer = Edit ? dynamic_cast<TkvContainer*>(Edit->Parent()) : nullptr;
    viewInfo->IsContainerInnerControl = hostContainer && hostContainer->InnerControl() == Edit;
    viewInfo->IsDesigning = IsDesigning;
    viewInfo->IsInplace = IsInplace;
    viewInfo->IsSelected = IsSelected;
    viewInfo->PaintOptions = PaintOptions;
    viewInfo->Edges = Style->Edges();
    viewInfo->Font = Style->SnapshotMode() ? Style->Font() : Style->GetActualFont();
    viewInfo->Shadow = !IsInplace && HasShadow();
    viewInfo->WindowHandle = WindowHandle;
    CalcEditViewInfoLayout(this, viewInfo);
    CalcButtons(canvas, bounds, isMouseEvent, viewInfo, shift, mouseButton, p);
    const TRect extents = CalcClientExtent(canvas, viewInfo);
    TRect client = InsetBy(bounds, extents);
    client.right = std::max(client.right, client.left);
    client.bottom = std::max(client.bottom, client.top);
    viewInfo->ClientRect = client;
    viewInfo->InnerEditRect = InnerEdit ? InnerEdit->GetControl()->BoundsRect() : client;
    const TkvEditPopupBorderStyle popupBorder = Style->ReadPopupBorderStyle();
    viewInfo->PopupBorderStyle =
        popupBorder != epbsDefault ? popupBorder
        : IsInplace                ? kInplacePopupBorders[Style->LookAndFeel()->Kind()]
                                   : kStandalonePopupBorders[viewInfo->EditBorderStyle];
}

void TkvCustomEditViewData::CalcButtons(TkvCanvas* canvas, const TRect& bounds, bool isMouseEvent,
                                        TkvCustomEditViewInfo* viewInfo, TShiftState shift, Integer mouseButton,
                                        TPoint p) {
    const TkvEditButtonTransparency transparency = Style->ReadButtonTransparency();
    const bool focused = viewInfo->State & cstFocused, hot = viewInfo->State & cstHot;
    if (ButtonVisibleCount == 0 || (!focused && transparency == ebtHideInactive) ||
        (!focused && !hot && transparency == ebtHideUnselected)) {
        viewInfo->SetButtonCount(0);
        return;
    }
    viewInfo->SetButtonCount(ButtonVisibleCount);
    viewInfo->PressedInButtonArea = false;
    const Integer previousPressed = isMouseEvent ? viewInfo->PressedButton : -1;
    viewInfo->PressedButton = viewInfo->HotButton = -1;
    LeftGroupFirst = LeftGroupLast = RightGroupFirst = RightGroupLast = -1;
    TkvEditButtonStyle style = Style->ReadButtonStyle();
    if (style == btsDefault)
        style = IsInplace ? kInplaceButtonStyles[Style->LookAndFeel()->Kind()]
                          : kStandaloneButtonStyles[Style->GetBaseStyle()->ReadBorderStyle()];
    TRect area = InsetBy(bounds, GetButtonAreaExtents(canvas));
    Integer slot = ButtonVisibleCount - 1;
    bool fontPrepared = false;
    TkvEditButtons* buttons = Properties->Buttons();
    for (Integer i = buttons->Count() - 1; i >= 0 && slot >= 0; --i) {
        TkvEditButton* button = buttons->GetItem(i);
        if (!button->Visible()) continue;
        TkvEditButtonViewInfo* info = viewInfo->Button(slot);
        info->ButtonIndex = i;
        info->Style = style;
        if (button->Kind() == bkText && !fontPrepared) {
            canvas->SetFont(Style->GetActualFont());
            viewInfo->PrepareCanvasFont(canvas);
            fontPrepared = true;
        }
        InitButtonViewInfo(canvas, viewInfo, area, slot--);
    }
    if (ButtonsOnly) StretchButtons(viewInfo, area);
    CalcButtonStates(viewInfo, shift, mouseButton, p, previousPressed);
    JoinButtonGroups(viewInfo);
    if (ButtonsOnly)
        for (auto& info : viewInfo->Buttons) info->LeftAlignment = false;
}

void TkvCustomEditViewData::InitButtonViewInfo(TkvCanvas* canvas, TkvCustomEditViewInfo* viewInfo, TRect& r,
                                               Integer index) {
    TkvEditButtonViewInfo* info = viewInfo->Button(index);
    TkvEditButton* button = Properties->Buttons()->GetItem(info->ButtonIndex);
    info->SingleDropDown = viewInfo->ButtonCount() == 1 && button->Kind() == bkDown;
    info->Kind = button->Kind();
    if (info->Kind == bkText) {
        info->Caption = button->Caption();
        info->TextColor = button->TextColor();
        info->VisibleCaption = button->VisibleCaption();
    }
    info->Default = button->Default();
    info->Glyph = button->GlyphIfAny();
    info->HasBackground = viewInfo->EraseBackground;
    info->IsInplace = IsInplace;
    info->LeftAlignment = button->LeftAlignment();
    info->Leftmost = info->Rightmost = false;
    info->NativeStyle = viewInfo->NativeStyle;
    info->Stretchable = button->Stretchable();
    info->Width = button->Width();
    const TkvEditButtonTransparency transparency = Style->ReadButtonTransparency();
    info->Transparent = transparency == ebtAlways || (transparency == ebtInactive && !Selected);
    info->BackgroundColor = viewInfo->BackgroundColor();
    PlaceButton(canvas, viewInfo, r, index);
}

void TkvCustomEditViewData::PlaceButton(TkvCanvas* canvas, TkvCustomEditViewInfo* viewInfo, TRect& r, Integer index) {
    TkvEditButtonViewInfo* info = viewInfo->Button(index);
    if (IsRectEmptyEx(r)) {
        info->Bounds = info->VisibleBounds = TRect{};
        return;
    }
    const Integer width = GetEditButtonWidth(canvas, info);
    const Integer visible = std::min(width, RectWidth(r));
    if (info->LeftAlignment) {
        info->Bounds = {r.left, r.top, r.left + width, r.bottom};
        info->VisibleBounds = {r.left, r.top, r.left + visible, r.bottom};
        r.left += visible;
        LeftGroupLast = index;
        if (LeftGroupFirst == -1) LeftGroupFirst = index;
    } else {
        info->Bounds = {r.right - width, r.top, r.right, r.bottom};
        info->VisibleBounds = {r.right - visible, r.top, r.right, r.bottom};
        r.right -= visible;
        RightGroupFirst = index;
        if (RightGroupLast == -1) RightGroupLast = index;
    }
}

// The width left over in buttons-only mode is shared among the stretchable buttons by their widths; a
// widened button pushes the buttons of its group that lie beyond it.
void TkvCustomEditViewData::StretchButtons(TkvCustomEditViewInfo* viewInfo, const TRect& area) {
    const Integer leftover = RectWidth(area);
    if (leftover <= 0) return;
    const bool anyStretchable =
        std::any_of(viewInfo->Buttons.begin(), viewInfo->Buttons.end(), [](auto& b) { return b->Stretchable; });
    std::vector<Integer> served;  // from the last button to the first
    Integer total = 0;
    for (Integer i = viewInfo->ButtonCount() - 1; i >= 0; --i)
        if (!anyStretchable || viewInfo->Button(i)->Stretchable) {
            served.push_back(i);
            total += RectWidth(viewInfo->Button(i)->Bounds);
        }
    if (total <= 0) return;
    Integer remaining = leftover;
    for (size_t k = 0; k < served.size(); ++k) {
        TkvEditButtonViewInfo* button = viewInfo->Button(served[k]);
        const Integer extra = k + 1 == served.size() ? remaining : leftover * RectWidth(button->Bounds) / total;
        remaining -= extra;
        const Integer shift = button->LeftAlignment ? extra : -extra;
        (button->LeftAlignment ? button->Bounds.right : button->Bounds.left) += shift;
        (button->LeftAlignment ? button->VisibleBounds.right : button->VisibleBounds.left) += shift;
        for (Integer j = 0; j < served[k]; ++j) {
            TkvEditButtonViewInfo* other = viewInfo->Button(j);
            if (other->LeftAlignment != button->LeftAlignment) continue;
            other->Bounds = OffsetRectBy(other->Bounds, shift, 0);
            other->VisibleBounds = OffsetRectBy(other->VisibleBounds, shift, 0);
        }
    }
}

void TkvCustomEditViewData::CalcButtonStates(TkvCustomEditViewInfo* viewInfo, TShiftState shift,
                                             Integer mouseButton, TPoint p, Integer previousPressed) {
    const bool leftHeld = shift & Bit(ssLeft);
    const bool anyHeld = shift & kMouseButtons;
    for (Integer i = 0; i < viewInfo->ButtonCount(); ++i) {
        TkvEditButtonViewInfo* info = viewInfo->Button(i);
        TkvEditButton* button = Properties->Buttons()->GetItem(info->ButtonIndex);
        Byte state = kvbsNormalState;
        const bool forced = IsButtonPressedForced(viewInfo, i);
        if (!Enabled || !button->Enabled()) {
            state = kvbsDisabledState;
        } else if (forced || (!IsDesigning && PointInRect(info->VisibleBounds, p))) {
            const bool drag = mouseButton == kvMouseNone && leftHeld && info->State == kvbsNormalState &&
                              i == GetCaptureButtonIndex();
            const bool press = mouseButton == kvMouseLeft && LeftOnlyPress(shift);
            const bool held = info->State == kvbsPressedState && leftHeld;
            if (forced || press || held || drag) viewInfo->PressedInButtonArea = true;
            if (!forced && !anyHeld && !drag) {
                state = kvbsHotState;
                viewInfo->HotButton = i;
            } else if (forced || (drag && CanPressButton(viewInfo, i)) ||
                       (LeftOnlyPress(shift) &&
                        ((mouseButton == kvMouseLeft && CanPressButton(viewInfo, i)) || i == previousPressed)) ||
                       held) {
                state = kvbsPressedState;
                viewInfo->PressedButton = i;
            }
        }
        info->State = state;
        CalcButtonNativeState(info);
    }
}

void TkvCustomEditViewData::JoinButtonGroups(TkvCustomEditViewInfo* viewInfo) {
    auto button = [&](Integer index) { return viewInfo->Button(index); };
    if (LeftGroupFirst >= 0) button(LeftGroupFirst)->Leftmost = true;
    if (LeftGroupLast >= 0 && (!ButtonsOnly || RightGroupFirst < 0)) button(LeftGroupLast)->Rightmost = true;
    if (RightGroupFirst >= 0 && (!ButtonsOnly || LeftGroupFirst < 0)) button(RightGroupFirst)->Leftmost = true;
    if (RightGroupLast >= 0) button(RightGroupLast)->Rightmost = true;
    if (ButtonsOnly) return;
    // A flat-hot button beside the text area overlaps it by a pixel.
    auto overlap = [&](Integer index, Integer direction, bool otherGroupEmpty) {
        TkvEditButtonViewInfo* info = button(index);
        if (info->Style != btsHotFlat || info->NativePart != 0 || IsRectEmptyEx(info->Bounds)) return;
        (direction < 0 ? info->Bounds.left : info->Bounds.right) += direction;
        if (otherGroupEmpty && !IsRectEmptyEx(info->VisibleBounds))
            (direction < 0 ? info->VisibleBounds.left : info->VisibleBounds.right) += direction;
    };
    if (LeftGroupLast >= 0) overlap(LeftGroupLast, 1, RightGroupFirst < 0);
    if (RightGroupFirst >= 0) overlap(RightGroupFirst, -1, LeftGroupLast < 0);
}

TRect TkvCustomEditViewData::CalcClientExtent(TkvCanvas* canvas, TkvCustomEditViewInfo* viewInfo) {
    TRect extents = GetBorderExtents();
    if (Properties->EditViewMode() != evmNormal && viewInfo->ButtonCount() > 0) {
        const TRect area = GetButtonAreaExtents(canvas);
        extents.left = area.left;
        extents.right = area.right;
    }
    if (HScrollBar && HScrollBar->Visible()) extents.bottom += HScrollBar->Height();
    if (VScrollBar && VScrollBar->Visible()) extents.right += VScrollBar->Width();
    for (const auto& button : viewInfo->Buttons) {
        if (button->LeftAlignment)
            extents.left = std::max(extents.left, button->Bounds.right - viewInfo->Bounds.left);
        else
            extents.right = std::max(extents.right, viewInfo->Bounds.right - button->Bounds.left);
    }
    return extents;
}

// --- Measuring ---

void TkvCustomEditViewData::CalcEditorSize(TkvCanvas* canvas, TSize& size, TkvCustomEditViewInfo* viewInfo,
                                           TSize& extra) {
    extra = {0, 0};
    size = {RectWidth(viewInfo->Bounds) - RectWidth(viewInfo->ClientRect),
            RectHeight(viewInfo->Bounds) - RectHeight(viewInfo->ClientRect)};
    if (!IsInplace && !(Edit && Edit->AutoSize())) return;
    Integer height = 0;
    for (const auto& button : viewInfo->Buttons) {
        if (button->Kind == bkGlyph && IsGlyphUsable(button->Glyph)) height = std::max(height, button->Glyph->Height());
        if (IsInplace && button->Kind == bkText) height = std::max(height, canvas->TextHeight(button->VisibleCaption));
    }
    if (height <= 0) return;
    const TRect area = GetButtonAreaExtents(canvas);
    height += area.top + area.bottom + GetEditButtonVertMargins(canvas, viewInfo);
    extra.cy = std::max<LONG>(0, height - size.cy);
}

void TkvCustomEditViewData::CalcBorderSize(TkvCanvas* canvas, TSize& size, TkvCustomEditViewInfo* viewInfo,
                                           TSize& extra) {
    if (viewInfo) return CalcEditorSize(canvas, size, viewInfo, extra);
    std::unique_ptr<TkvCustomEditViewInfo> temporary(
        static_cast<TkvCustomEditViewInfo*>(Properties->GetViewInfoClass()()));
    Calculate(canvas, {0, 0, 0x7FFFFFFF, 0x7FFFFFFF}, false, temporary.get(), 0, kvMouseNone, {-1, -1});
    CalcEditorSize(canvas, size, temporary.get(), extra);
}

void TkvCustomEditViewData::GetContentSize(TkvCanvas* canvas, const Variant& value,
                                           const TkvEditSizeProperties& maxSize, TSize& size) {
    if (Properties->EditViewMode() == evmNormal) return CalcContentSize(canvas, value, maxSize, size);
    canvas->SetFont(Style->GetActualFont());
    size = {0, canvas->TextHeight("Zg") + GetEditTextMargins(this).cy};
}

TSize TkvCustomEditViewData::GetEditSize(TkvCanvas* canvas, const Variant& value, const TkvEditSizeProperties& limits,
                                         TkvCustomEditViewInfo* viewInfo) {
    TSize size{}, extra{};
    CalcBorderSize(canvas, size, viewInfo, extra);
    TkvEditSizeProperties content = limits;
    bool widthIsLimit = false;
    if (limits.Width >= 0) {
        content.Width = limits.Width - size.cx;
        if (content.Width < 0) {
            content.Width = 0;
            widthIsLimit = true;
        }
    }
    TSize contentSize{};
    GetContentSize(canvas, value, content, contentSize);
    EnlargeSize(contentSize, extra);
    size.cx = widthIsLimit ? limits.Width : size.cx + contentSize.cx;
    size.cy += contentSize.cy;
    return size;
}
