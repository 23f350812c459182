// kvCheckBoxPainting.cpp - how a check box is laid out and painted: the view data places the box and the
// caption by alignment, works out the box's button state from the mouse and Space, its theme state and
// focus rectangle, and measures the size the editor needs; the view info paints the background, the box
// (glyph cell, theme part, or a frame in the editor border styles with the system's check mark) and the
// caption, and invalidates only the box when nothing else changed.
#include <algorithm>

#include "editors/controls/kvCheckBox.h"
#include "editors/kvEditButtonPainting.h"
#include "editors/kvEditPainting.h"
#include "editors/kwThemeManager.h"
#include "editors/kwUxTheme.h"

namespace {

constexpr int kThemeCheckBoxPart = 3;  // BP_CHECKBOX
constexpr int kThemeCheckedNormal = 5;  // CBS_CHECKEDNORMAL
constexpr DWORD kMarkRasterOperation = 0xB8074A;  // mark pixels (black in the mask) take the brush
constexpr TShiftState kButtonsAndModifiers =
    Bit(ssLeft) | Bit(ssRight) | Bit(ssMiddle) | Bit(ssShift) | Bit(ssAlt) | Bit(ssCtrl);

// The first theme state of each check state; grayed depends on the null style.
Integer ThemeStateOf(TkvCheckBoxState state, TkvCheckBoxNullValueShowingStyle nullStyle, Byte buttonState) {
    if (state == cbsGrayed && nullStyle == nssInactive) return 4;
    Integer first = 1;
    if (state == cbsChecked) first = 5;
    if (state == cbsGrayed && nullStyle == nssGrayedChecked) first = 9;
    return first + buttonState;
}

bool IsGlyphStrip(TBitmap* glyph, Integer count) { return glyph && count > 0 && !glyph->Empty(); }

// Saves the device context's clip for a scope.
class TSavedDC {
public:
    explicit TSavedDC(HDC dc) : FDC(dc), FSaved(SaveDC(dc)) {}
    ~TSavedDC() { RestoreDC(FDC, FSaved); }
    TSavedDC(const TSavedDC&) = delete;
    TSavedDC& operator=(const TSavedDC&) = delete;

private:
    HDC FDC;
    int FSaved;
};

}  // namespace

// --- TkvCustomCheckBoxViewData ---

HX_CLASS_IMPL(TkvCustomCheckBoxViewData)

bool TkvCustomCheckBoxViewData::IsNativeStyle(TkvLookAndFeel* lookAndFeel) {
    return UseThemedPainting(lookAndFeel->NativeStyle(), tcButton);
}

Byte TkvCustomCheckBoxViewData::GetAlignment() const {
    if (IsInplace && !CheckBoxProperties()->UseAlignmentInPlace()) return 2;
    switch (HorzAlignment) {
        case taRightJustify: return 1;
        case taCenter: return 2;
        default: return 0;
    }
}

// A caption beside a box on the right stays left-aligned in its rectangle.
Cardinal TkvCustomCheckBoxViewData::GetTextFlags() const {
    Cardinal flags = (GetAlignment() == 2 ? kvtfCenterX : kvtfLeft) | kvtfShowPrefix;
    const bool multiLine = CheckBoxProperties()->MultiLine();
    flags |= multiLine ? kvtfNoClip | kvtfWordBreak : kvtfSingleLine;
    flags |= IsInplace || !multiLine ? kvtfCenterY : kvtfTop;
    return flags;
}

TSize TkvCustomCheckBoxViewData::GetCheckBoxSize(TkvCanvas* canvas) const {
    TkvCustomCheckBoxProperties* properties = CheckBoxProperties();
    TBitmap* glyph = properties->GlyphIfAny();
    if (IsGlyphStrip(glyph, properties->GlyphCount()))
        return {glyph->Width() / properties->GlyphCount(), glyph->Height()};
    if (NativeStyle)
        if (HTHEME theme = GetThemeHandle(tcButton)) {
            SIZE size{};
            if (SUCCEEDED(kwtheme::GetThemePartSize(theme, canvas->Handle(), kThemeCheckBoxPart, kThemeCheckedNormal,
                                                     nullptr, TS_TRUE, size)))
                return size;
        }
    return CheckBoxGlyphSize();
}

// The box border grows one step while the editor is hot or focused.
TkvEditBorderStyle TkvCustomCheckBoxViewData::GetCheckBorderStyle(Byte hotTrackState) const {
    const TkvEditBorderStyle style = Style->ReadBorderStyle();
    if (hotTrackState != 2) return style;
    switch (style) {
        case ebsNone: return ebsFlat;
        case ebsSingle:
        case ebsThick: return ebsThick;
        case ebsFlat:
        case ebs3D: return ebs3D;
        default: return style;
    }
}

Byte TkvCustomCheckBoxViewData::CalcButtonState(TkvCustomCheckBoxViewInfo* viewInfo, TShiftState shift,
                                                Integer mouseButton, TPoint p) const {
    if (!Enabled) return kvcbsDisabled;
    auto* checkBox = dynamic_cast<TkvCustomCheckBox*>(Edit);
    if (checkBox && checkBox->SpaceDown()) return kvcbsPressed;
    if (IsDesigning || !PointInRect(viewInfo->BorderRect, p)) return kvcbsNormal;
    const TShiftState held = shift & kButtonsAndModifiers;
    if (held == 0) return kvcbsHot;
    if (held == Bit(ssLeft) && (mouseButton == kvMouseLeft || viewInfo->CheckButtonState == kvcbsPressed))
        return kvcbsPressed;
    return kvcbsNormal;
}

void TkvCustomCheckBoxViewData::CalcLayout(TkvCanvas* canvas, TkvCustomCheckBoxViewInfo* viewInfo) {
    const TRect content = viewInfo->ClientRect;
    const Byte alignment = viewInfo->CheckAlignment;
    TRect text = content;
    if (!IsInplace) {
        text = InflatedRect(text, -2, -2);
        if (!CheckBoxProperties()->KeepCaptionLevel()) text = OffsetRectBy(text, 0, -1);
    } else if (alignment == 0) {
        text.right -= 2;
    } else if (alignment == 1) {
        text.left += 2;
    }
    TRect box = !IsInplace && !NativeStyle ? InflatedRect(content, -2, -2) : content;
    const TSize size = GetCheckBoxSize(canvas);
    if (size.cy < RectHeight(box)) {
        box.top += (RectHeight(box) - size.cy) / 2;
        box.bottom = box.top + size.cy;
    }
    if (size.cx < RectWidth(box)) {
        if (alignment == 2) {
            box.left += (RectWidth(box) - size.cx) / 2;
            box.right = box.left + size.cx;
        } else if (alignment == 1) {
            box.left = box.right - size.cx;
            text.right = box.right - size.cx - (IsInplace ? 2 : 3);
        } else {
            box.right = box.left + size.cx;
            text.left = box.left + size.cx + 3;
        }
    } else {
        text.right = text.left;
    }
    if (!Enabled) {  // room for the embossed text
        ++text.right;
        ++text.bottom;
    }
    viewInfo->CheckBoxBounds = box;
    viewInfo->TextRect = text;
}

void TkvCustomCheckBoxViewData::CalcBoxAppearance(TkvCanvas* canvas, TkvCustomCheckBoxViewInfo* viewInfo) {
    viewInfo->CheckThemeState =
        NativeStyle ? ThemeStateOf(viewInfo->CheckState, viewInfo->NullStyle, viewInfo->CheckButtonState) : 0;
    viewInfo->SetBackgroundColor(Style->Color());
    viewInfo->FocusBounds = {};
    if (viewInfo->CheckAlignment == 2 || !viewInfo->Focused || viewInfo->Text.empty()) return;
    const TRect text = viewInfo->TextRect;
    TRect focus = text;
    if (!viewInfo->FullFocusRect) {
        if (viewInfo->Font) canvas->SetFont(viewInfo->Font);
        canvas->CalcTextRect(viewInfo->Text, focus, viewInfo->TextFlags);
    }
    focus = InflatedRect(focus, 1, 1);
    const Integer inplaceShift = IsInplace ? 2 : 0;
    focus.left = std::max<LONG>(focus.left, text.left - 1);
    focus.top = std::max<LONG>(focus.top, text.top - 1 + inplaceShift);
    focus.right = std::min<LONG>(focus.right, text.right + 1);
    focus.bottom = std::min<LONG>(focus.bottom, text.bottom + 1 - inplaceShift);
    focus.right = std::min<LONG>(focus.right, viewInfo->BorderRect.right - 1);
    viewInfo->FocusBounds = focus;
}

void TkvCustomCheckBoxViewData::Calculate(TkvCanvas* canvas, const TRect& bounds, bool isMouseEvent,
                                          TkvCustomEditViewInfo* editViewInfo, TShiftState shift, Integer mouseButton,
                                          TPoint p) {
    TkvCustomEditViewData::Calculate(canvas, bounds, isMouseEvent, editViewInfo, shift, mouseButton, p);
    auto* viewInfo = static_cast<TkvCustomCheckBoxViewInfo*>(editViewInfo);
    TkvCustomCheckBoxProperties* properties = CheckBoxProperties();
    viewInfo->CheckAlignment = GetAlignment();
    viewInfo->Text = Edit ? Edit->Caption() : String();
    viewInfo->TextFlags = GetTextFlags();
    viewInfo->CheckBorderStyle = GetCheckBorderStyle(viewInfo->HotTrackState);
    viewInfo->CheckGlyph = properties->GlyphIfAny();
    viewInfo->CheckGlyphCount = properties->GlyphCount();
    viewInfo->HasCheckGlyph = IsGlyphStrip(viewInfo->CheckGlyph, viewInfo->CheckGlyphCount);
    viewInfo->FullFocusRect = properties->FullFocusRect();
    viewInfo->NullStyle = properties->NullStyle();
    CalcLayout(canvas, viewInfo);
    viewInfo->CheckButtonState = CalcButtonState(viewInfo, shift, mouseButton, p);
    CalcBoxAppearance(canvas, viewInfo);
    if (IsInplace && viewInfo->CheckBorderStyle == ebsSingle) {
        const bool highlighted = viewInfo->CheckButtonState == kvcbsHot ||
                                 (IsDesigning && viewInfo->CheckButtonState != kvcbsDisabled);
        viewInfo->BorderColor = highlighted ? clHighlight : clBtnShadow;
    }
    viewInfo->TextColorAssigned = Style->IsStyleValueAssigned(csvTextColor);
}

void TkvCustomCheckBoxViewData::CalcContentSize(TkvCanvas* canvas, const Variant&,
                                                const TkvEditSizeProperties& maxSize, TSize& size) {
    TSize box = GetCheckBoxSize(canvas);
    if (!IsInplace && !NativeStyle) {
        box.cx += 4;
        box.cy += 4;
    }
    const bool gg = IsInplace || GetAlignment() == 2;
    const String caption = gg ? String("Gg") : Edit ? RemoveAccelChars(Edit->Caption()) : String();
    canvas->SetFont(Style->GetActualFont());
    TRect r{0, 0, maxSize.Width >= 0 ? maxSize.Width : 0x3FFFFFFF, 0};
    canvas->CalcTextRect(caption, r, GetTextFlags() | kvtfShowPrefix);
    size = {box.cx + RectWidth(r) + 3, std::max<LONG>(box.cy, RectHeight(r))};
}

// --- TkvCustomCheckBoxViewInfo ---

HX_CLASS_IMPL(TkvCustomCheckBoxViewInfo)

void TkvCustomCheckBoxViewInfo::Assign(TkvContainerViewInfo* source) {
    if (auto* other = dynamic_cast<TkvCustomCheckBoxViewInfo*>(source)) {
        CheckBoxBounds = other->CheckBoxBounds;
        CheckButtonState = other->CheckButtonState;
        CheckThemeState = other->CheckThemeState;
        CheckState = other->CheckState;
    }
    TkvCustomEditViewInfo::Assign(source);
}

bool TkvCustomCheckBoxViewInfo::BoxLooksLike(const TkvCustomCheckBoxViewInfo* old) const {
    return CheckState == old->CheckState && CheckThemeState == old->CheckThemeState &&
           CheckButtonState == old->CheckButtonState;
}

TkvRegion* TkvCustomCheckBoxViewInfo::GetRepaintRegion(TkvContainerViewInfo* old) {
    TkvRegion* region = TkvCustomEditViewInfo::GetRepaintRegion(old);
    auto* other = dynamic_cast<TkvCustomCheckBoxViewInfo*>(old);
    if (!other || !BoxLooksLike(other)) region->Combine(new TkvRegion(CheckBoxBounds), roAdd);
    return region;
}

bool TkvCustomCheckBoxViewInfo::InvalidateChanges(HWND window, TkvCustomEditViewInfo* old, const TRect* spare) {
    bool changed = TkvCustomEditViewInfo::InvalidateChanges(window, old, spare);
    if (!old || BoxLooksLike(static_cast<TkvCustomCheckBoxViewInfo*>(old))) return changed;
    const RECT box = OffsetRectBy(CheckBoxBounds, Left, Top);
    InvalidateRect(window, &box, FALSE);
    return true;
}

void TkvCustomCheckBoxViewInfo::MoveBy(Integer dx, Integer dy) {
    TkvCustomEditViewInfo::MoveBy(dx, dy);
    CheckBoxBounds = OffsetRectBy(CheckBoxBounds, dx, dy);
    FocusBounds = OffsetRectBy(FocusBounds, dx, dy);
    TextRect = OffsetRectBy(TextRect, dx, dy);
}

void TkvCustomCheckBoxViewInfo::PaintContent(TkvCanvas* canvas) {
    HDC dc = canvas->Handle();
    {
        TSavedDC saved(dc);
        HTHEME theme = NativeStyle ? GetThemeHandle(tcButton) : nullptr;
        const bool boxOverBackground =
            NativeStyle && (HasCheckGlyph || (theme && kwtheme::IsThemeBackgroundPartiallyTransparent(
                                                           theme, kThemeCheckBoxPart, CheckThemeState)));
        if (!boxOverBackground)
            ExcludeClipRect(dc, CheckBoxBounds.left, CheckBoxBounds.top, CheckBoxBounds.right, CheckBoxBounds.bottom);
        if (!NativeStyle)
            PaintEditBackground(canvas, this, true, 0);
        else if (ParentBackgroundThemed)
            kwtheme::DrawThemeParentBackground(WindowHandle, dc, &Bounds);
        else if (!Transparent)
            FillRectWithBrush(dc, Bounds, GetSolidBrush(BackgroundColor()));
    }
    const bool clearBox = Transparent || (ParentBackgroundThemed && CheckThemeState != 0);
    PaintCheckBox(canvas, CheckBoxBounds, CheckState, CheckButtonState, clearBox ? clNone : BackgroundColor());
    if (CheckAlignment != 2) PaintCaption(canvas);
}

void TkvCustomCheckBoxViewInfo::PaintCaption(TkvCanvas* canvas) {
    if (Font) canvas->SetFont(Font);
    canvas->Font()->SetColor(TextColor);
    canvas->Brush()->SetStyle(bsClear);
    const bool enabledLook = Enabled || TextColorAssigned || NativeStyle || IsContainerInnerControl;
    canvas->DrawTextInRect(Text, TextRect, TextFlags, enabledLook);
    canvas->Brush()->SetStyle(bsSolid);
    if (Focused && !IsRectEmptyEx(FocusBounds)) canvas->DrawFocusRect(FocusBounds);
}

void TkvCustomCheckBoxViewInfo::PaintCheckBox(TkvCanvas* canvas, const TRect& r, TkvCheckBoxState state,
                                              Byte buttonState, TColor backgroundColor) {
    if (state == cbsGrayed && NullStyle == nssUnchecked) state = cbsUnchecked;
    if (HasCheckGlyph) return PaintGlyphCell(canvas, r, state, buttonState, backgroundColor);
    if (NativeStyle) {
        if (HTHEME theme = GetThemeHandle(tcButton))
            kwtheme::DrawThemeBackground(theme, canvas->Handle(), kThemeCheckBoxPart,
                                         ThemeStateOf(state, NullStyle, buttonState), r);
        return;
    }
    PaintDrawnBox(canvas, r, state, buttonState, backgroundColor);
}

// Cells: unchecked, checked, grayed, then the same three pressed; a strip with fewer cells reuses the first
// three.
void TkvCustomCheckBoxViewInfo::PaintGlyphCell(TkvCanvas* canvas, const TRect& r, TkvCheckBoxState state,
                                               Byte buttonState, TColor backgroundColor) {
    Integer index = state == cbsUnchecked ? 0 : state == cbsChecked ? 1 : 2;
    if (buttonState == kvcbsPressed) index += 3;
    if (index >= CheckGlyphCount && index > 2) index %= 3;
    const Integer width = CheckGlyph->Width() / CheckGlyphCount, height = RectHeight(r);
    TBitmap cell;
    cell.SetPixelFormat(pf32bit);
    cell.SetSize(width, height);
    const Integer top = (CheckGlyph->Height() - height) / 2;
    cell.Canvas()->CopyRect({0, 0, width, height}, CheckGlyph->Canvas(),
                            {index * width, top, (index + 1) * width, top + height});
    if (CheckGlyph->TransparentMode() == tmFixed) cell.SetTransparentColor(CheckGlyph->TransparentColor());
    DrawGlyph(canvas, r.left, r.top, &cell, buttonState != kvcbsDisabled, backgroundColor);
}

void TkvCustomCheckBoxViewInfo::PaintDrawnBox(TkvCanvas* canvas, TRect r, TkvCheckBoxState state, Byte buttonState,
                                              TColor backgroundColor) {
    const TRect interior = InflatedRect(r, -2, -2);
    const Integer width = BorderWidthByStyle(TkvContainerBorderStyle(CheckBorderStyle));
    if (backgroundColor != clNone && width < 2) canvas->FrameRect(r, backgroundColor, 2 - width);
    r = InflatedRect(r, -(2 - width), -(2 - width));
    const bool office11 = CheckBorderStyle == ebsOffice11;
    const bool disabled = buttonState == kvcbsDisabled;
    const bool active = buttonState == kvcbsHot || buttonState == kvcbsPressed;
    switch (CheckBorderStyle) {
        case ebsSingle: canvas->FrameRect(r, BorderColor, 1); break;
        case ebsThick: canvas->FrameRect(r, BorderColor, 2); break;
        case ebsFlat:
            canvas->DrawBevel(r, true, true);
            canvas->FrameRect(InflatedRect(r, -1, -1), clBtnFace);
            break;
        case ebs3D:
            canvas->DrawBevel(r, true, true);
            canvas->DrawFrameColors(InflatedRect(r, -1, -1), cl3DDkShadow, cl3DLight, kvAllBorders);
            break;
        case ebsUltraFlat:
        case ebsOffice11: {
            TColor frame = clBtnShadow;
            if (office11 && buttonState == kvcbsNormal && !IsDesigning && !Focused)
                frame = clBtnText;
            else if (((active || IsDesigning) && !disabled) || (buttonState == kvcbsNormal && Focused))
                frame = GetHotBorderColor(office11);
            canvas->FrameRect(r, frame, 1);
            break;
        }
        case ebsNone: break;
    }
    TSavedDC saved(canvas->Handle());
    canvas->IntersectClipArea(interior);
    if (CheckBorderStyle == ebsUltraFlat || CheckBorderStyle == ebsOffice11) {
        TColor fill = state == cbsGrayed && NullStyle == nssInactive ? clBtnFace : clWindow;
        if (disabled) fill = clBtnFace;
        if (active) fill = GetFlatButtonHighlightColor(buttonState == kvcbsPressed, office11);
        FillRectWithBrush(canvas->Handle(), interior, GetSolidBrush(fill));
        const bool marked = state == cbsChecked || (state == cbsGrayed && NullStyle == nssGrayedChecked);
        TBitmap* mask = CheckMarkMask();
        if (!marked || !mask) return;
        const TColor markColor = !disabled && state == cbsChecked ? clBtnText : clBtnShadow;
        HDC dc = canvas->Handle();
        HGDIOBJ oldBrush = SelectObject(dc, GetSolidBrush(markColor));
        BitBlt(dc, interior.left - 2, interior.top - 2, mask->Width(), mask->Height(), mask->Canvas()->Handle(), 0, 0,
               kMarkRasterOperation);
        SelectObject(dc, oldBrush);
        return;
    }
    UINT flags = DFCS_BUTTONCHECK | (CheckBorderStyle == ebs3D ? 0 : DFCS_FLAT);
    if (disabled) {
        const bool looksChecked = state == cbsChecked || (state == cbsGrayed && NullStyle == nssGrayedChecked);
        flags |= DFCS_PUSHED | DFCS_BUTTON3STATE | (looksChecked ? DFCS_CHECKED : DFCS_INACTIVE);
    } else {
        if (state == cbsChecked) flags |= DFCS_CHECKED;
        if (state == cbsGrayed) {
            flags |= DFCS_BUTTON3STATE;
            if (NullStyle == nssInactive) flags |= DFCS_INACTIVE;
            if (NullStyle == nssGrayedChecked) flags |= DFCS_CHECKED;
        }
        if (buttonState == kvcbsPressed) flags |= DFCS_PUSHED;
    }
    RECT frame = InflatedRect(interior, 2, 2);
    DrawFrameControl(canvas->Handle(), &frame, DFC_BUTTON, flags);
}
