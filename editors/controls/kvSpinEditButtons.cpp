// kvSpinEditButtons.cpp - the spin editor's buttons: their layout (widths by theme, the order from the
// right, the delimiter of themed buttons), the spin theme's parts, the shared frame lines of the hot-flat,
// ultra-flat and Office 2003 styles, and the arrows. The values of the spin editor are kvSpinEdit.cpp's.
#include <algorithm>

#include "editors/controls/kvSpinEdit.h"
#include "editors/kvEditButtonPainting.h"
#include "editors/kvEditPainting.h"
#include "editors/kwOffice11.h"
#include "editors/kwThemeManager.h"
#include "editors/kwUxTheme.h"

namespace {

// Theme state by paint state (disabled, normal, pressed, hot).
constexpr Integer kNativeStates[] = {4, 1, 3, 2};

// Frame kinds by position (sbpHorzLeftRight, sbpHorzRight, sbpVert), without and with fast buttons, and
// button (down, up, fast down, fast up).
constexpr Integer kHotFlatKinds[3][2][4] = {{{1, 3, 0, 0}, {1, 3, 0, 2}},
                                            {{3, 2, 0, 0}, {2, 2, 3, 2}},
                                            {{7, 6, 0, 0}, {5, 4, 3, 2}}};
constexpr Integer kUltraFlatKinds[3][2][4] = {{{0, 2, 0, 0}, {1, 1, 0, 2}},
                                              {{1, 2, 0, 0}, {1, 1, 1, 2}},
                                              {{6, 5, 0, 0}, {4, 3, 1, 2}}};

Integer SpinThemePart(TkvSpinEditButtonsPosition position, Integer buttonIndex) {
    switch (buttonIndex) {
        case kvSpinUp:
            return position == sbpVert ? 1 : 3;
        case kvSpinDown:
            return position == sbpVert ? 2 : 4;
        case kvSpinFastUp:
            return 3;
        default:
            return 4;
    }
}

TkvArrowDirection ArrowDirection(TkvSpinEditButtonsPosition position, Integer buttonIndex) {
    const bool vertical = position == sbpVert;
    switch (buttonIndex) {
        case kvSpinDown:
            return vertical ? arDown : arLeft;
        case kvSpinUp:
            return vertical ? arUp : arRight;
        case kvSpinFastDown:
            return arLeft;
        default:
            return arRight;
    }
}

// One-pixel lines with both end points, as the frames are specified.
void Line(TkvCanvas* canvas, TPoint from, TPoint to, TColor color) {
    DrawPolylineWithColor(canvas, {from, to}, 1, color, true);
}

}  // namespace

// --- TkvSpinEditViewData ---

HX_CLASS_IMPL(TkvSpinEditViewData)

bool TkvSpinEditViewData::IsButtonPressedForced(TkvCustomEditViewInfo* viewInfo, Integer index) {
    auto* edit = dynamic_cast<TkvCustomSpinEdit*>(Edit);
    return (edit && edit->SpinKeyState() == viewInfo->Button(index)->ButtonIndex + 1) ||
           TkvCustomTextEditViewData::IsButtonPressedForced(viewInfo, index);
}

bool TkvSpinEditViewData::IsSpinThemed() const { return UseThemedPainting(NativeStyle, tcSpin); }

void TkvSpinEditViewData::InitButtonViewInfo(TkvCanvas* canvas,
                                             TkvCustomEditViewInfo* viewInfo,
                                             TRect& r,
                                             Integer index) {
    auto* properties = static_cast<TkvCustomSpinEditProperties*>(Properties);
    static_cast<TkvSpinEditViewInfo*>(viewInfo)->Position = properties->SpinButtons()->Position();
    TkvCustomTextEditViewData::InitButtonViewInfo(canvas, viewInfo, r, index);
}

// The buttons are initialised from the last to the first; all of them are placed when the first slot is.
void TkvSpinEditViewData::PlaceButton(TkvCanvas* canvas, TkvCustomEditViewInfo* viewInfo, TRect& r, Integer index) {
    if (index == 0) PlaceSpinButtons(canvas, static_cast<TkvSpinEditViewInfo*>(viewInfo), r);
}

// Themed buttons side by side are half as wide as the text area is high, rounded up.
Integer TkvSpinEditViewData::ThemedHorzWidth(TkvCanvas* canvas, TkvCustomEditViewInfo* viewInfo) {
    const TRect client = CalcClientExtent(canvas, viewInfo), area = GetButtonAreaExtents(canvas);
    const Integer height = canvas->TextHeight("Zg") + GetEditTextMargins(this).cy + client.top + client.bottom -
                           area.top - area.bottom - 1;
    return (height + 1) / 2;
}

void TkvSpinEditViewData::PlaceSpinButtons(TkvCanvas* canvas, TkvSpinEditViewInfo* viewInfo, TRect& r) {
    TkvEditButtonViewInfo* byIndex[4] = {};
    for (auto& info : viewInfo->Buttons) {
        if (info->ButtonIndex < 4) byIndex[info->ButtonIndex] = info.get();
        info->Bounds = info->VisibleBounds = TRect{};
        info->LeftAlignment = false;
    }
    viewInfo->HasDelimiter = false;
    if (IsRectEmptyEx(r)) return;
    const auto position = TkvSpinEditButtonsPosition(viewInfo->Position);
    const bool themed = IsSpinThemed();
    const bool hotFlat = !themed && viewInfo->Button(0)->Style == btsHotFlat;
    const bool fast = byIndex[kvSpinFastDown] && byIndex[kvSpinFastUp];
    canvas->SetFont(Style->GetActualFont());
    const Integer n = GetEditButtonWidth(canvas, viewInfo->Button(0));
    Integer w = 0, delimiter = 0;
    if (themed) {
        w = ThemedHorzWidth(canvas, viewInfo);
        delimiter = 1;
    } else {
        viewInfo->ArrowSize = CalcArrowSize({n + 2, RectHeight(r) / 2 + 2}, arUp).cy;
        w = 4 * viewInfo->ArrowSize - 3;
    }
    const Integer f = (3 * w + 1) / 2;
    TRect unused{};
    auto place = [&](Integer buttonIndex, Integer left, Integer right) -> TRect& {
        TkvEditButtonViewInfo* info = byIndex[buttonIndex];
        if (!info) return unused = TRect{left, r.top, right, r.bottom};
        info->Bounds = {left, r.top, right, r.bottom};
        return info->Bounds;
    };
    auto delimit = [&](TPoint from, TPoint to) {
        viewInfo->HasDelimiter = true;
        viewInfo->DelimiterFrom = from;
        viewInfo->DelimiterTo = to;
    };

    Integer right = r.right;
    if (fast) right = place(kvSpinFastUp, right - f, right).left;
    if (position == sbpVert) {
        TRect& up = place(kvSpinUp, right - n, right);
        TRect& down = place(kvSpinDown, right - n, right);
        Integer split = r.top + (RectHeight(r) - delimiter) / 2;
        if (hotFlat && split - r.top < r.bottom - split) ++split;
        up.bottom = split;
        down.top = split + delimiter;
        if (themed) delimit({up.left, up.bottom}, {up.right - 1, up.bottom});
        right -= n;
    } else {
        TRect& up = place(kvSpinUp, right - w, right);
        if (hotFlat && position == sbpHorzLeftRight) --up.left;
        right = up.left - delimiter;
        if (position == sbpHorzRight) {
            TRect& down = place(kvSpinDown, right - w, right);
            if (themed) delimit({down.right, down.top}, {down.right, down.bottom - 1});
            if (hotFlat && !fast) --down.left;
            right = down.left;
        }
    }
    if (fast && position != sbpHorzLeftRight) {
        TRect& fastDown = place(kvSpinFastDown, right - f, right);
        if (hotFlat) --fastDown.left;
        right = fastDown.left;
    }
    Integer left = r.left;
    if (position == sbpHorzLeftRight) {
        if (fast) left = place(kvSpinFastDown, left, left + f).right;
        TRect& down = place(kvSpinDown, left, left + w);
        if (hotFlat) ++down.right;
        left = down.right;
        for (Integer b : {kvSpinDown, kvSpinFastDown})
            if (byIndex[b]) byIndex[b]->LeftAlignment = true;
    }
    for (auto& info : viewInfo->Buttons)
        info->VisibleBounds = info->Bounds;
    r.left = std::min<Integer>(left, r.right);
    r.right = std::max<Integer>(right, r.left);
}

void TkvSpinEditViewData::CalcButtonNativeState(TkvEditButtonViewInfo* button) {
    HTHEME theme = IsSpinThemed() ? GetThemeHandle(tcSpin) : nullptr;
    if (!theme) {
        button->NativePart = button->NativeState = 0;
        button->BackgroundPartiallyTransparent = false;
        return;
    }
    auto* properties = static_cast<TkvCustomSpinEditProperties*>(Properties);
    button->NativePart = SpinThemePart(properties->SpinButtons()->Position(), button->ButtonIndex);
    button->NativeState = kNativeStates[button->State];
    button->BackgroundPartiallyTransparent =
        kwtheme::IsThemeBackgroundPartiallyTransparent(theme, button->NativePart, button->NativeState);
}

// --- TkvSpinEditViewInfo ---

HX_CLASS_IMPL(TkvSpinEditViewInfo)

void TkvSpinEditViewInfo::Assign(TkvContainerViewInfo* source) {
    if (auto* other = dynamic_cast<TkvSpinEditViewInfo*>(source)) {
        Position = other->Position;
        ArrowSize = other->ArrowSize;
        HasDelimiter = other->HasDelimiter;
        DelimiterFrom = other->DelimiterFrom;
        DelimiterTo = other->DelimiterTo;
    }
    TkvCustomTextEditViewInfo::Assign(source);
}

void TkvSpinEditViewInfo::MoveBy(Integer dx, Integer dy) {
    TkvCustomTextEditViewInfo::MoveBy(dx, dy);
    DelimiterFrom = {DelimiterFrom.x + dx, DelimiterFrom.y + dy};
    DelimiterTo = {DelimiterTo.x + dx, DelimiterTo.y + dy};
}

// The themed up and down parts are kept apart by a line in the editor's background.
void TkvSpinEditViewInfo::PaintContent(TkvCanvas* canvas) {
    TkvCustomTextEditViewInfo::PaintContent(canvas);
    if (HasDelimiter) Line(canvas, DelimiterFrom, DelimiterTo, BackgroundColor());
}

void TkvSpinEditViewInfo::PaintButton(TkvCanvas* canvas, Integer index) {
    TkvEditButtonViewInfo* button = Button(index);
    if (button->NativePart != 0) {
        if (HTHEME theme = GetThemeHandle(tcSpin))
            kwtheme::DrawThemeBackground(theme, canvas->Handle(), button->NativePart, button->NativeState,
                                         button->Bounds);
        return;
    }
    switch (button->Style) {
        case btsHotFlat:
            return PaintHotFlatButton(canvas, index);
        case btsUltraFlat:
        case btsOffice11:
            return PaintUltraFlatButton(canvas, index);
        default:
            return TkvCustomTextEditViewInfo::PaintButton(canvas, index);
    }
}

Integer TkvSpinEditViewInfo::HotFlatFrameKind(Integer index) const {
    return kHotFlatKinds[std::min<Integer>(Position, 2)][HasFastButtons()][Button(index)->ButtonIndex % 4];
}

Integer TkvSpinEditViewInfo::UltraFlatFrameKind(Integer index) const {
    return kUltraFlatKinds[std::min<Integer>(Position, 2)][HasFastButtons()][Button(index)->ButtonIndex % 4];
}

// The sides a neighbour draws are left out, and the content covers them.
void TkvSpinEditViewInfo::PaintHotFlatButton(TkvCanvas* canvas, Integer index) {
    TkvEditButtonViewInfo* button = Button(index);
    const TRect b = button->Bounds;
    const Integer l = b.left, t = b.top, r = b.right - 1, bottom = b.bottom - 1;
    TRect content = InflatedRect(b, -1, -1);
    switch (HotFlatFrameKind(index)) {
        case 0:  // bottom, left, top
            DrawPolylineWithColor(canvas, {{r, bottom}, {l, bottom}, {l, t}, {r, t}}, 3, clBtnShadow, true);
            ++content.right;
            break;
        case 2:
        case 4:  // top, right, bottom
            DrawPolylineWithColor(canvas, {{l, t}, {r, t}, {r, bottom}, {l, bottom}}, 3, clBtnShadow, true);
            --content.left;
            break;
        case 5:  // bottom, right
            DrawPolylineWithColor(canvas, {{l, bottom}, {r, bottom}, {r, t}}, 2, clBtnShadow, true);
            --content.left;
            --content.top;
            break;
        case 7:  // left, bottom, right
            DrawPolylineWithColor(canvas, {{l, t}, {l, bottom}, {r, bottom}, {r, t}}, 3, clBtnShadow, true);
            --content.top;
            break;
        default:
            canvas->FrameRect(b, clBtnShadow);
            break;
    }
    const bool pressed = button->State == kvbsPressedState, hot = button->State == kvbsHotState;
    const TColor face = button->Transparent ? button->BackgroundColor
                        : pressed           ? clBtnText
                        : hot               ? clBtnShadow
                                            : clBtnFace;
    const TColor arrows = !pressed && !hot ? clBtnText : button->Transparent && hot ? clBtnShadow : clBtnHighlight;
    DrawButtonContent(canvas, index, content, arrows, face);
}

// A hot or pressed button shows the edge colour on its visible sides and the face on the sides that merge
// with a neighbour or the editor's border.
void TkvSpinEditViewInfo::PaintUltraFlatButton(TkvCanvas* canvas, Integer index) {
    TkvEditButtonViewInfo* button = Button(index);
    const bool office = button->Style == btsOffice11;
    const bool pressed = button->State == kvbsPressedState;
    const bool active = pressed || button->State == kvbsHotState;
    const TColor edge = GetHotBorderColor(office);
    TColor face = clBtnFace;
    if (button->Transparent)
        face = button->BackgroundColor;
    else if (active)
        face = GetFlatButtonHighlightColor(pressed, office);
    else if (button->State != kvbsDisabledState && office)
        face = Office11Colors().BackgroundColor;
    const TRect b = button->Bounds;
    if (!active || button->IsInplace) {
        if (active)
            canvas->FrameRect(b, edge);
        else if (!Transparent)
            canvas->FrameRect(b, button->BackgroundColor);
    } else {
        const Integer l = b.left, t = b.top, r = b.right - 1, bottom = b.bottom - 1;
        const bool atBorder = b.left == BorderRect.left;
        Integer kind = UltraFlatFrameKind(index);
        if (kind == 1 && atBorder) kind = 0;
        auto left = [&](TColor c) { Line(canvas, {l, t}, {l, bottom}, c); };
        auto rightSide = [&](TColor c) { Line(canvas, {r, t}, {r, bottom}, c); };
        auto top = [&](TColor c) { Line(canvas, {l, t}, {r, t}, c); };
        auto bottomSide = [&](TColor c) { Line(canvas, {l, bottom}, {r, bottom}, c); };
        switch (kind) {
            case 0:
            case 1:
            case 2:  // the sides in their order: left, right, top, bottom
                left(kind == 0 ? face : edge);
                rightSide(kind == 2 ? face : edge);
                top(face);
                bottomSide(face);
                break;
            case 3:
                left(edge);
                bottomSide(edge);
                rightSide(edge);
                Line(canvas, {l + 1, t}, {r - 1, t}, face);
                break;
            case 4:
                left(edge);
                top(edge);
                rightSide(edge);
                Line(canvas, {l + 1, bottom}, {r - 1, bottom}, face);
                break;
            case 5:
                if (atBorder)
                    Line(canvas, {l, t}, {l, bottom - 1}, face);
                else
                    left(edge);
                bottomSide(edge);
                top(face);
                Line(canvas, {r, t}, {r, bottom - 1}, face);
                break;
            default:  // 6
                if (atBorder)
                    Line(canvas, {l, bottom}, {l, t + 1}, face);
                else
                    left(edge);
                top(edge);
                bottomSide(face);
                Line(canvas, {r, bottom}, {r, t + 1}, face);
                break;
        }
    }
    DrawButtonContent(canvas, index, InflatedRect(b, -1, -1), clBtnText, face);
}

void TkvSpinEditViewInfo::DrawButtonContent(TkvCanvas* canvas,
                                            Integer index,
                                            const TRect& r,
                                            TColor contentColor,
                                            TColor backgroundColor) {
    if (IsRectEmptyEx(r)) return;
    TkvEditButtonViewInfo* button = Button(index);
    FillRectWithBrush(canvas->Handle(), r, GetSolidBrush(backgroundColor));
    const TkvArrowDirection direction = ArrowDirection(TkvSpinEditButtonsPosition(Position), button->ButtonIndex);
    const Integer extra = button->ButtonIndex >= kvSpinFastDown ? 1 : 0;
    const Integer size = ArrowSize > 0 ? ArrowSize : CalcArrowSize({RectWidth(r) + 2, RectHeight(r) + 2}, arUp).cy;
    if (button->State == kvbsDisabledState) {
        DrawButtonArrows(canvas, size, OffsetRectBy(r, 1, 1), direction, extra, false, clBtnHighlight);
        DrawButtonArrows(canvas, size, r, direction, extra, false, clBtnShadow);
        return;
    }
    DrawButtonArrows(canvas, size, r, direction, extra, button->State == kvbsPressedState, contentColor);
}
