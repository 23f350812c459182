// kvEditTextUtils.cpp - laying out, placing and drawing rows of editor text.
#include "editors/kvEditTextUtils.h"

#include <algorithm>

#include "platform/rtl/CodePage.h"
#include "platform/ui/Services.h"
#include "platform/ui/WinText.h"

namespace {

const String kEllipsis = "...";
bool gFarEast = false;
Integer gEditTextUtilsStartCount = 0;

std::wstring Wide(const Char* text, Integer length) { return ToWin(String(text, size_t(std::max(0, length)))); }

Integer CharLength(const Char* text, Integer remaining) {
    return gFarEast && remaining > 1 && IsLeadByte(Byte(text[0])) ? 2 : 1;
}

bool IsRowBreak(const TkvTextLayoutParams& params, Char c) { return c == params.BreakChar || c == '\t'; }

// Rows end at line breaks, and with word break at the last break before the width runs out.
TkvTextRow MakeTextRow(HDC dc, const Char*& text, Integer& remaining, Integer width, bool lastRow,
                       const TkvTextLayoutParams& params) {
    TkvTextRow row;
    const Char* start = text;
    const Integer horz = params.HorzAlign;
    const bool singleLine = params.Has(kvtoSingleLine);
    const bool wordBreak = !singleLine && (params.Has(kvtoWordBreak) || horz == 3 || horz == 4);
    const bool breakInside = wordBreak && params.BreakInsideWords;
    const bool ellipsisRow = lastRow && params.Has(kvtoEndEllipsis) && !params.Has(kvtoWholeRows) &&
                             !params.Has(kvtoNoClip) && horz != 3 && horz != 4;
    const bool tabbed = params.Has(kvtoExpandTabs);
    Integer accumulated = 0, lastBreak = -1;
    for (Integer i = 0; i < remaining && start[i] != '\0';) {
        const Integer length = CharLength(start + i, remaining - i);
        const Char c = start[i];
        row.TextLength = i + length;
        if (IsRowBreak(params, c)) {
            ++row.BreakCount;
            lastBreak = i;
        }
        if ((c == '\r' || c == '\n') && !ellipsisRow && !singleLine) {
            --row.TextLength;
            if (horz == 3) row.BreakCount = 0;
            break;
        }
        if (!wordBreak && !ellipsisRow && !singleLine) {
            i += length;
            continue;
        }
        accumulated = tabbed ? MeasureTextPart(dc, start, row.TextLength, true).cx
                             : accumulated + MeasureTextPart(dc, start + i, length, false).cx;
        if (accumulated <= width) {
            i += length;
            continue;
        }
        if (ellipsisRow || singleLine) break;
        if (lastBreak >= 0) {
            row.TextLength = lastBreak + 1;
            break;
        }
        if (breakInside) {
            if (i > 0) row.TextLength = i;
            break;
        }
        i += length;
    }
    row.Text = start;
    if (horz == 3 || horz == 4) {
        while (row.TextLength > 0 && IsRowBreak(params, start[row.TextLength - 1])) {
            --row.TextLength;
            if (row.BreakCount > 0) --row.BreakCount;
        }
    }
    const TSize size = MeasureTextPart(dc, start, row.TextLength, tabbed);
    row.Width = size.cx;
    row.Height = size.cy;
    Integer consumed = std::min(row.TextLength, remaining);
    auto skip = [&](auto test) {
        if (consumed < remaining && test(start[consumed])) {
            ++consumed;
            return true;
        }
        return false;
    };
    while (skip([&](Char c) { return c == params.BreakChar; })) {
    }
    skip([](Char c) { return c == '\t'; });
    const bool skippedReturn = skip([](Char c) { return c == '\r'; });
    skip([](Char c) { return c == '\n'; });
    text = start + consumed;
    remaining -= consumed;
    if (horz == 3 && (skippedReturn || remaining == 0 || *text == '\0')) row.BreakCount = 0;
    return row;
}

}  // namespace

void MakeTextParamsForDC(HDC dc, Cardinal flags, TkvTextLayoutParams& params) {
    params = TkvTextLayoutParams();
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    params.Flags = flags;
    params.FontHeight = metrics.tmHeight;
    params.ExternalLeading = (flags & kvtoExternalLeading) ? metrics.tmExternalLeading : 0;
    params.RowHeight = params.FontHeight + params.ExternalLeading;
    params.EllipsisWidth = (flags & kvtoEndEllipsis) ? MeasureTextPart(dc, kEllipsis.data(), 3, false).cx : 0;
    // Wine 8: the substituted CJK font reports tmBreakChar 3; a break character outside printable ASCII is
    // taken to be the space.
    params.BreakChar = metrics.tmBreakChar >= 0x20 && metrics.tmBreakChar < 0x7F ? Char(metrics.tmBreakChar) : ' ';
    params.HorzAlign = Byte(flags & kvtoAlignMask);
    params.VertAlign = Byte((flags & kvtoVertMask) >> 4);
    params.BreakInsideWords = (flags & kvtoBreakInsideWords) || gFarEast;
    params.MaxCharWidth = metrics.tmMaxCharWidth;
}

void MakeTextParams(TkvCanvas* canvas, Cardinal flags, TkvTextLayoutParams& params) {
    MakeTextParamsForDC(canvas->Canvas()->HandleWithTools(), flags, params);
}

bool MakeTextRowsForDC(HDC dc, const String& text, const TRect& r, const TkvTextLayoutParams& params,
                       TkvTextRows& rows, Integer maxRowCount) {
    rows.clear();
    const bool singleLine = params.Has(kvtoSingleLine), measuring = params.Has(kvtoMeasuring);
    if (singleLine && measuring) {
        TkvTextRow row;
        row.Text = text.data();
        row.TextLength = Integer(text.size());
        const TSize size = MeasureTextPart(dc, text.data(), row.TextLength, params.Has(kvtoExpandTabs));
        row.Width = size.cx;
        row.Height = size.cy;
        rows.push_back(row);
        return true;
    }
    const Integer width = RectWidth(r), height = RectHeight(r);
    const Char* rest = text.data();
    Integer remaining = Integer(text.size()), sum = 0;
    bool lastRow = false;
    while (remaining > 0 && *rest != '\0' && !lastRow) {
        const Integer count = Integer(rows.size()) + 1;
        sum += params.RowHeight;
        if (singleLine)
            lastRow = true;
        else if (params.VertAlign != 0 || measuring)
            lastRow = maxRowCount > 0 && count == maxRowCount;
        else if (params.Has(kvtoWholeRows) && !params.Has(kvtoNoClip))
            lastRow = height < sum + params.RowHeight;
        else
            lastRow = height < sum;
        const Integer offset = Integer(rest - text.data());
        TkvTextRow row = MakeTextRow(dc, rest, remaining, width, lastRow, params);
        row.StartOffset = offset;
        rows.push_back(row);
        if (!lastRow) lastRow = remaining == 0 || *rest == '\0';
    }
    const bool cut = !singleLine && !measuring && maxRowCount > 0 && Integer(rows.size()) == maxRowCount &&
                     remaining > 0 && *rest != '\0';
    return !cut;
}

bool MakeTextRows(TkvCanvas* canvas, const String& text, const TRect& r, Integer maxRowCount, TkvTextRows& rows,
                  TkvTextLayoutParams& params) {
    return MakeTextRowsForDC(canvas->Canvas()->HandleWithTools(), text, r, params, rows, maxRowCount);
}

void PlaceTextRows(HDC, const TRect& r, TkvTextLayoutParams& params, TkvTextRows& rows) {
    const Integer count = Integer(rows.size());
    Integer extra = 0;
    if (params.VertAlign == 3 && count > 1) {
        const Integer free = RectHeight(r) - params.FontHeight;
        if (double(free) / (count - 1) > params.FontHeight) {
            params.RowHeight = free / (count - 1);
            extra = free % (count - 1);
        }
    }
    Integer y = r.top;
    if (params.VertAlign == 1) y = r.top + (RectHeight(r) - count * params.RowHeight) / 2;
    if (params.VertAlign == 2) y = r.bottom - count * params.RowHeight + params.ExternalLeading;
    if (params.Has(kvtoNoTopOverflow)) y = std::max(y, Integer(r.top));
    for (TkvTextRow& row : rows) {
        Integer x = r.left;
        if (params.HorzAlign == 1) x = r.left + (RectWidth(r) - row.Width) / 2;
        if (params.HorzAlign == 2) x = r.right - row.Width;
        if (params.Has(kvtoNoLeftOverflow)) x = std::max(x, Integer(r.left));
        row.X = x;
        row.Y = y;
        y += params.RowHeight;
        if (extra > 0) {
            ++y;
            --extra;
        }
    }
}

namespace {

// The row's characters that fit into width, at least one.
Integer FittingLength(HDC dc, const TkvTextRow& row, Integer width) {
    std::wstring wide = Wide(row.Text, row.TextLength);
    int fit = 0;
    SIZE size;
    if (!GetTextExtentExPointW(dc, wide.c_str(), int(wide.size()), std::max(0, width), &fit, nullptr, &size)) fit = 0;
    Integer bytes = Integer(WideToAnsi(WideString(wide.begin(), wide.begin() + fit)).size());
    if (bytes == 0 && row.TextLength > 0) bytes = CharLength(row.Text, row.TextLength);
    return bytes;
}

void DrawRowText(HDC dc, const TkvTextRow& row, Integer length, const TkvTextLayoutParams& params) {
    std::wstring wide = Wide(row.Text, length);
    if (params.Has(kvtoExpandTabs))
        TabbedTextOutW(dc, row.X, row.Y, wide.c_str(), int(wide.size()), 0, nullptr, row.X);
    else
        ExtTextOutW(dc, row.X, row.Y, ETO_CLIPPED, nullptr, wide.c_str(), UINT(wide.size()), nullptr);
}

}  // namespace

void DrawTextRows(HDC dc, const TRect& r, const TkvTextLayoutParams& params, const TkvTextRows& rows, Integer selStart,
                  Integer selLength, TColor selBackgroundColor, TColor selTextColor, bool textWasCut) {
    const int savedMode = SetBkMode(dc, TRANSPARENT);
    HBRUSH selBrush = selLength > 0 ? CreateSolidBrush(COLORREF(ColorToRGB(selBackgroundColor))) : nullptr;
    const COLORREF selText = COLORREF(ColorToRGB(selTextColor));
    const bool tabbed = params.Has(kvtoExpandTabs), noClip = params.Has(kvtoNoClip);
    for (size_t index = 0; index < rows.size(); ++index) {
        TkvTextRow row = rows[index];
        Integer width = RectWidth(r);
        const bool last = index + 1 == rows.size();
        TRect band{r.left, row.Y, r.right, row.Y + params.RowHeight};
        const bool ellipsis = params.Has(kvtoEndEllipsis) && last && (row.Width > width || textWasCut);
        bool justified = false;
        HRGN savedClip = nullptr;
        bool clipped = false;
        if (row.TextLength > 0) {
            if ((params.HorzAlign == 3 || params.HorzAlign == 4) && !ellipsis) {
                const Integer justification = width - row.Width;
                if (justification > 0 && row.BreakCount > 0) {
                    SetTextJustification(dc, justification, row.BreakCount);
                    justified = true;
                }
            }
            if (!noClip && (row.Width > width || band.top < r.top || band.bottom > r.bottom)) {
                band.top = std::max(band.top, r.top);
                band.bottom = std::min(band.bottom, r.bottom);
                savedClip = SaveClipAndIntersect(dc, band);
                clipped = true;
            }
            if (ellipsis) {
                width = std::max(0, width - params.EllipsisWidth);
                row.TextLength = FittingLength(dc, row, width);
                row.Width = MeasureTextPart(dc, row.Text, row.TextLength, tabbed).cx;
            }
            DrawRowText(dc, row, row.TextLength, params);
            const Integer a = std::max(selStart, row.StartOffset) - row.StartOffset;
            const Integer b = std::min(selStart + selLength, row.StartOffset + row.TextLength) - row.StartOffset;
            if (selLength > 0 && b > a) {
                const Integer left = row.X + MeasureTextPart(dc, row.Text, a, tabbed).cx;
                const TRect selection{left, band.top, left + MeasureTextPart(dc, row.Text + a, b - a, tabbed).cx,
                                      band.bottom};
                if (!IsRectEmptyEx(selection)) {
                    HRGN selectionClip = SaveClipAndIntersect(dc, selection);
                    FillRect(dc, &selection, selBrush);
                    const COLORREF savedColor = SetTextColor(dc, selText);
                    DrawRowText(dc, row, row.TextLength, params);
                    SetTextColor(dc, savedColor);
                    RestoreSavedClip(dc, selectionClip);
                }
            }
        }
        if (ellipsis) {
            const Integer x = r.left + row.Width;
            if (x < r.right) {
                const TRect box{x, band.top, r.right, band.bottom};
                const UINT options = (x + params.EllipsisWidth > r.right && !noClip) ? ETO_CLIPPED : 0;
                ExtTextOutW(dc, x, row.Y, options, &box, L"...", 3, nullptr);
            }
        }
        if (clipped) RestoreSavedClip(dc, savedClip);
        if (justified) SetTextJustification(dc, 0, 0);
    }
    if (selBrush) DeleteObject(selBrush);
    SetBkMode(dc, savedMode);
}

Integer GetTextRowsMaxWidth(const TkvTextRows& rows, Integer count) {
    Integer result = 0;
    for (Integer i = 0; i < std::min(count, Integer(rows.size())); ++i) result = std::max(result, rows[i].Width);
    return result;
}

TRect NarrowRect(const TRect& r, Integer leftMargin, Integer rightMargin) {
    return TRect{r.left + leftMargin, r.top, r.right - rightMargin, r.bottom};
}

TSize MeasureTextPart(HDC dc, const Char* text, Integer length, bool tabbed) {
    std::wstring wide = Wide(text, length);
    if (tabbed) {
        const DWORD extent = GetTabbedTextExtentW(dc, wide.c_str(), int(wide.size()), 0, nullptr);
        return TSize{LONG(LOWORD(extent)), LONG(HIWORD(extent))};
    }
    SIZE size{0, 0};
    GetTextExtentPoint32W(dc, wide.c_str(), int(wide.size()), &size);
    return size;
}

HRGN SaveClipAndIntersect(HDC dc, const TRect& r) {
    HRGN saved = CreateRectRgn(0, 0, 0, 0);
    if (GetClipRgn(dc, saved) != 1) {
        DeleteObject(saved);
        saved = nullptr;
    }
    IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
    return saved;
}

void RestoreSavedClip(HDC dc, HRGN& region) {
    SelectClipRgn(dc, region);
    if (region) DeleteObject(region);
    region = nullptr;
}

void StartKvEditTextUtils() {
    if (gEditTextUtilsStartCount++ == 0) gFarEast = Services().SystemFacts().FarEast;
}

void FinishKvEditTextUtils() { --gEditTextUtilsStartCount; }
