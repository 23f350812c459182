// kvTextEditViewInfo.cpp - the text editor's view data (text flags, offsets, measuring, selection colours)
// and view info (painting the text, the selection bar and the focus rectangle; the hint test).
#include "editors/controls/kvTextEditViewInfo.h"

#include <algorithm>

#include "editors/controls/kvTextEdit.h"
#include "editors/kvEditPainting.h"

namespace {

// The text-output flags of a horizontal and a vertical alignment.
constexpr Cardinal kHorzTextFlags[] = {0, kvtoRight, kvtoCenterX};   // taLeftJustify, taRightJustify, taCenter
constexpr Cardinal kVertTextFlags[] = {0, kvtoBottom, kvtoCenterY};  // top, bottom, centre
// The paint options an in-place host may give: automatic height, end ellipsis, a zero height allowed.
constexpr Byte kvpoZeroHeight = 1, kvpoAutoHeight = 2, kvpoEndEllipsis = 4;
// The button-area flag that allows several rows.
constexpr Cardinal kMultiRowButtonAreaFlag = 2;
constexpr Cardinal kvtoCallerFlag = 0x200000;  // carried for callers, not used in the layout itself

TRect ShrunkBy(const TRect& r, const TRect& margins) {
    return {r.left + margins.left, r.top + margins.top, r.right - margins.right, r.bottom - margins.bottom};
}

// Pixels that text covers, trailing blanks not counted.
Integer VisibleRowWidth(HDC dc, const TkvTextRow& row) {
    Integer length = row.TextLength;
    while (length > 0 && row.Text[length - 1] == ' ')
        --length;
    return length == row.TextLength ? row.Width : MeasureTextPart(dc, row.Text, length, false).cx;
}

}  // namespace

// --- TkvCustomTextEditViewData ---

HX_CLASS_IMPL(TkvCustomTextEditViewData)

TkvCustomTextEdit* TkvCustomTextEditViewData::TextEdit() const { return dynamic_cast<TkvCustomTextEdit*>(Edit); }

void TkvCustomTextEditViewData::InitFromProperties() {
    TkvCustomEditViewData::InitFromProperties();
    UsesUnformattedText = Properties->UseUnformattedDisplayText();
}

void TkvCustomTextEditViewData::DisplayValueToText(const Variant& value, String& text) {
    if (UsesUnformattedText) {
        text = VarToStr(value);
    } else {
        Variant formatted;
        TextProperties()->FormatValueForDisplay(value, IsEditFocused(), formatted);
        text = VarToStr(formatted);
    }
    TextProperties()->ApplyDisplayTextMode(text);
}

bool TkvCustomTextEditViewData::FixedListOrNoEdit() const {
    const TkvTextEditingStyle style = TextProperties()->GetEditingStyle();
    return style == tesFixedList || style == tesNoEdit;
}

bool TkvCustomTextEditViewData::ThemedComboBoxLike() {
    return IsComboBoxLike() && UseThemedPainting(Style->LookAndFeel()->NativeStyle(), 3);
}

bool TkvCustomTextEditViewData::IsInnerEditVisible() { return TextEdit() && TextEdit()->IsInnerEditVisible(); }

void TkvCustomTextEditViewData::Calculate(TkvCanvas* canvas,
                                          const TRect& bounds,
                                          bool isMouseEvent,
                                          TkvCustomEditViewInfo* viewInfo,
                                          TShiftState shift,
                                          Integer mouseButton,
                                          TPoint p) {
    TkvCustomEditViewData::Calculate(canvas, bounds, isMouseEvent, viewInfo, shift, mouseButton, p);
    auto* info = static_cast<TkvCustomTextEditViewInfo*>(viewInfo);
    info->SelectionBar = false;
    info->EditingStyle = TextProperties()->GetEditingStyle();
    info->InnerEditVisible = IsInnerEditVisible();
    info->PopupOpen = Edit && Edit->IsPopupOpen();
    info->TextRect = ShrunkBy(info->ClientRect, GetTextOffsets());
    info->MaxLineCount = MaxLineCount;
    info->LayoutValid = false;
    CalcTextFlags(canvas, info);
}

TRect TkvCustomTextEditViewData::CalcClientExtent(TkvCanvas* canvas, TkvCustomEditViewInfo* viewInfo) {
    TRect extents = TkvCustomEditViewData::CalcClientExtent(canvas, viewInfo);
    if (!IsInplace && ThemedComboBoxLike()) ++extents.right;
    return extents;
}

void TkvCustomTextEditViewData::SetViewInfoText(const Variant& value, TkvCustomTextEditViewInfo* viewInfo) {
    viewInfo->Text = VarToStr(value);
    TextProperties()->ApplyDisplayTextMode(viewInfo->Text);
}

// The display value shown by the editor is already formatted: it is painted as it stands.
void TkvCustomTextEditViewData::DisplayValueToDrawValue(const Variant& value, TkvCustomTextEditViewInfo* viewInfo) {
    SetViewInfoText(value, viewInfo);
    viewInfo->LayoutValid = false;
    InitSelection(viewInfo);
}

void TkvCustomTextEditViewData::InitSelection(TkvCustomTextEditViewInfo* viewInfo) {
    viewInfo->SelStart = SelStart;
    viewInfo->SelLength = SelLength;
    if (SelLength == 0) return;
    const auto inverse = [](TColor color) { return TColor(ColorToRGB(color) ^ 0xFFFFFF); };
    if (SelBackgroundColor != clDefault) {
        viewInfo->SelBackgroundColor = SelBackgroundColor;
        viewInfo->SelTextColor = SelTextColor != clDefault ? SelTextColor : inverse(SelBackgroundColor);
    } else if (SelTextColor != clDefault) {
        viewInfo->SelTextColor = SelTextColor;
        viewInfo->SelBackgroundColor = inverse(SelTextColor);
    } else if (Style->Color() == clHighlight) {
        viewInfo->SelTextColor = clWhite;
        viewInfo->SelBackgroundColor = clBlack;
    } else {
        viewInfo->SelTextColor = clHighlightText;
        viewInfo->SelBackgroundColor = clHighlight;
    }
}

Cardinal TkvCustomTextEditViewData::GetTextFlags() const {
    return kHorzTextFlags[HorzAlignment] | kVertTextFlags[VertAlignment] | kvtoSingleLine | kvtoNoLeftOverflow |
           kvtoNoTopOverflow;
}

void TkvCustomTextEditViewData::CalcTextFlags(TkvCanvas* canvas, TkvCustomTextEditViewInfo* viewInfo) {
    viewInfo->DrawTextFlags = GetTextFlags();
    const bool multiRow = !TextProperties()->IsSingleLineOnly() &&
                          (Properties->GetButtonAreaFlags() & kMultiRowButtonAreaFlag) &&
                          (PaintOptions & kvpoAutoHeight);
    if (multiRow && viewInfo->Font) {
        // An in-place host with automatic height: the text wraps when it needs more than one row.
        canvas->SetFont(viewInfo->Font);
        TkvTextLayoutParams params;
        MakeTextParams(canvas,
                       (viewInfo->DrawTextFlags & ~kvtoSingleLine) | kvtoWordBreak | kvtoWholeRows | kvtoCallerFlag,
                       params);
        const TRect offsets = GetTextOffsets();
        TRect area = viewInfo->TextRect;
        area.right = area.left + RectWidth(viewInfo->TextRect) + offsets.left + offsets.right -
                     GetEditTextMargins(this).cx - ContentOffsets.left - ContentOffsets.right +
                     (HorzAlignment == taRightJustify ? 1 : 0);
        TkvTextRows rows;
        MakeTextRows(canvas, viewInfo->Text, area, 0, rows, params);
        if (rows.size() > 1) {
            viewInfo->DrawTextFlags = (viewInfo->DrawTextFlags & ~kvtoSingleLine) | kvtoWordBreak | kvtoWholeRows;
            if (Integer(rows.size()) * params.RowHeight > RectHeight(viewInfo->TextRect))
                viewInfo->DrawTextFlags &= ~(kvtoSingleLine | kvtoVertMask);
        }
    }
    if (viewInfo->PaintOptions & kvpoEndEllipsis) viewInfo->DrawTextFlags |= kvtoEndEllipsis;
    viewInfo->ComboBoxLike = IsComboBoxLike();
}

// Margins by placement and horizontal alignment; the list styles paint one pixel further in.
TRect TkvCustomTextEditViewData::GetTextOffsets() const {
    TRect r{1, 1, HorzAlignment == taRightJustify ? 2 : 1, IsInplace ? 1 : 3};
    if (IsInplace || !FixedListOrNoEdit()) return r;
    if (VertAlignment == taTopJustify) {
        ++r.top;
        --r.bottom;
    }
    ++r.left;
    return r;
}

void TkvCustomTextEditViewData::CalcContentSize(TkvCanvas* canvas,
                                                const Variant& value,
                                                const TkvEditSizeProperties& maxSize,
                                                TSize& size) {
    TkvCustomEditViewData::CalcContentSize(canvas, value, maxSize, size);
    String text;
    MakeDisplayText(value, text);
    TSize textSize{};
    MeasureText(canvas, text, textSize, true, maxSize, GetTextFlags());
    EnlargeSize(size, textSize);
}

void TkvCustomTextEditViewData::MeasureText(TkvCanvas* canvas,
                                            const String& text,
                                            TSize& size,
                                            bool addTextMargins,
                                            const TkvEditSizeProperties& limits,
                                            Cardinal flags) {
    canvas->SetFont(Style->GetActualFont());
    const Integer rowHeight = canvas->TextHeight("Zg");
    const Integer extra = !IsInplace && FixedListOrNoEdit() && !ThemedComboBoxLike() ? 1 : 0;
    const bool singleLine = flags & kvtoSingleLine;
    const bool zeroHeightAllowed = PaintOptions & kvpoZeroHeight;
    TkvTextLayoutParams params;
    TkvTextRows rows;
    if (limits.Width < 0) {
        if (singleLine) {
            size = {text.empty() ? 0 : canvas->TextWidth(text), rowHeight};
        } else {
            MakeTextParams(canvas, flags | kvtoMeasuring, params);
            MakeTextRows(canvas, text, {0, 0, 0x7FFFFFF, 0x7FFFFFF}, limits.MaxLineCount, rows, params);
            size = {GetTextRowsMaxWidth(rows, Integer(rows.size())), rowHeight};
        }
        size.cx += extra + (addTextMargins ? GetEditTextMargins(this).cx : 0);
    } else {
        const Integer width = limits.Width - (IsInplace ? 2 : 0) - extra;
        if (width > 0) {
            size.cx = limits.Width;
            if (text.empty()) {
                size.cy = zeroHeightAllowed ? 0 : rowHeight;
            } else {
                Cardinal layoutFlags = (flags & ~kvtoVertMask) | kvtoCallerFlag;
                if (singleLine) layoutFlags = (layoutFlags & ~kvtoSingleLine) | kvtoWordBreak | kvtoWholeRows;
                MakeTextParams(canvas, layoutFlags, params);
                MakeTextRows(canvas, text, {0, 0, width, 0x7FFFFFF}, limits.MaxLineCount, rows, params);
                size.cy = rowHeight * std::max<Integer>(1, Integer(rows.size()));
            }
        } else {
            size = {0, text.empty() && zeroHeightAllowed ? 0 : rowHeight};
        }
    }
    if (size.cy > 0) size.cy += GetEditTextMargins(this).cy;
}

// --- TkvCustomTextEditViewInfo ---

HX_CLASS_IMPL(TkvCustomTextEditViewInfo)

TkvCustomTextEditViewInfo::~TkvCustomTextEditViewInfo() = default;

void TkvCustomTextEditViewInfo::MoveBy(Integer dx, Integer dy) {
    TkvCustomEditViewInfo::MoveBy(dx, dy);
    TextRect = OffsetRectBy(TextRect, dx, dy);
    if (!LayoutValid) return;
    LayoutRect = OffsetRectBy(LayoutRect, dx, dy);
    for (TkvTextRow& row : Rows) {
        row.X += dx;
        row.Y += dy;
    }
}

void TkvCustomTextEditViewInfo::PaintContent(TkvCanvas* canvas) {
    const bool listStyle = EditingStyle == tesFixedList || EditingStyle == tesNoEdit;
    PaintEditBackground(canvas, this, !Transparent && !SelectionBar, ComboBoxLike ? (listStyle ? 2 : 1) : 0);
    TRect r = ClientRect;
    if (!IsInplace && !NativeStyle && !Transparent && EditingStyle != tesNoEdit) {
        canvas->FrameRect(r, BackgroundColor());
        r = InflatedRect(r, -1, -1);
    }
    if (!PaintOwnerDrawn(canvas, r)) {
        if (SelectionBar) {
            canvas->SetBrushColor(clHighlight);
            canvas->FillRect(r);
        }
        if (!InnerEditVisible) DrawText(canvas);
    }
    if (InnerEditVisible || !Focused || IsInplace || PopupOpen) return;
    HDC dc = canvas->Handle();
    SetTextColor(dc, COLORREF(ColorToRGB(SelectionBar ? clHighlightText : clBtnText)));
    SetBkColor(dc, COLORREF(ColorToRGB(SelectionBar ? clHighlight : BackgroundColor())));
    canvas->DrawFocusRect(r);
}

void TkvCustomTextEditViewInfo::LayOut(TkvCanvas* canvas) {
    if (LayoutValid) return;
    MakeTextParams(canvas, DrawTextFlags, LayoutParams);
    LayoutRect = TextRect;
    EllipsisNeeded = !MakeTextRows(canvas, Text, LayoutRect, MaxLineCount, Rows, LayoutParams);
    PlaceTextRows(canvas->Handle(), LayoutRect, LayoutParams, Rows);
    const Integer length = Integer(Text.size());
    LayoutSelStart = SelStart;
    LayoutSelLength = SelStart < 0 || SelStart > length ? 0 : std::min(SelLength, length - SelStart);
    LayoutValid = true;
}

void TkvCustomTextEditViewInfo::DrawText(TkvCanvas* canvas) {
    if (Text.empty()) return;
    if (Font) canvas->SetFont(Font);
    canvas->Font()->SetColor(SelectionBar ? TColor(clHighlightText) : TextColor);
    LayOut(canvas);
    DrawTextRows(canvas->Canvas()->HandleWithTools(), TextRect, LayoutParams, Rows, LayoutSelStart, LayoutSelLength,
                 SelBackgroundColor, SelTextColor, EllipsisNeeded);
}

bool TkvCustomTextEditViewInfo::NeedsHint(TkvCanvas* canvas, TPoint p, String& text) {
    TRect hintRect{};
    bool multiLine = false;
    return NeedsHintAt(canvas, p, hintRect, multiLine, text, TRect{});
}

// The text needs a hint when it does not fit its rectangle (or the visible part of it).
bool TkvCustomTextEditViewInfo::NeedsHintAt(TkvCanvas* canvas,
                                            TPoint p,
                                            TRect& hintRect,
                                            bool& multiLine,
                                            String& hintText,
                                            const TRect& clipRect) {
    const TPoint q{p.x - Left, p.y - Top};
    TRect area = TextRect;
    if (!IsRectEmptyEx(clipRect)) IntersectRect(&area, &TextRect, &clipRect);
    if (!PointInRect(area, q)) return false;
    if (Font) canvas->SetFont(Font);
    TkvTextLayoutParams params;
    MakeTextParams(canvas, DrawTextFlags, params);
    TRect layout = TextRect;
    if (params.Has(kvtoSingleLine)) layout.right = 0x7FFFFFF;
    layout.bottom = 0x7FFFFFF;
    TkvTextRows rows;
    bool needed = !MakeTextRows(canvas, Text, layout, MaxLineCount, rows, params);
    // Rows laid out without limit, placed in the text rectangle: a right-aligned row that does not fit then starts at
    // its left.
    PlaceTextRows(canvas->Handle(), TextRect, params, rows);
    HDC dc = canvas->Canvas()->HandleWithTools();
    for (const TkvTextRow& row : rows) {
        const Integer width = VisibleRowWidth(dc, row);
        needed = needed || width > RectWidth(TextRect) || row.X + width > area.right ||
                 row.Y + params.RowHeight > area.bottom;
    }
    if (!needed) return false;
    multiLine = !params.Has(kvtoSingleLine);
    hintText = Text;
    hintRect = OffsetRectBy(TextRect, Left, Top);
    return true;
}
