// LxGridGraphics.cpp - the graphic a cell carries, laid out beside or instead of its text and drawn by
// kind (bitmaps, icons, images, pictures, check boxes, radios, buttons, progress bars, pies, ratings,
// shapes, comments, rotated text, nodes), the tree lines of node rows and the sort indicator. Shapes,
// bars and marks go through the decoration painters (GridDecor.h).
#include <algorithm>
#include <cmath>

#include <vssym32.h>

#include "grid/model/LxGrid.h"
#include "grid/paint/GridDecor.h"
#include "platform/ui/Icon.h"
#include "platform/ui/Services.h"
#include "platform/ui/WinText.h"

namespace {

// Colours carried in a graphic's object fields by the bar, pie, shape and rating kinds.
TColor ColorIn(const void* field) { return static_cast<TColor>(reinterpret_cast<intptr_t>(field)); }

bool IsCheckLike(TCellType type) { return IsCheckBoxType(type) || type == ctRadioButton; }

TCellVAlign FromCellVAlignment(TVAlignment value) {
    return value == vtaCenter ? vaCenter : value == vtaBottom ? vaBottom : vaTop;
}

}  // namespace

// --- layout

void TLxStringGrid::LayoutCellGraphic(TCellPaint& cell) {
    TCellGraphic* graphic = GetCellGraphicAt(cell.Col, cell.Row);
    cell.Graphic = graphic;
    if (!graphic) return;
    cell.GraphicHAlign = graphic->CellHAlign;
    cell.GraphicVAlign = graphic->CellVAlign;
    Integer& w = cell.GraphicWidth;
    Integer& h = cell.GraphicHeight;
    TCustomImageList* images = GetCellImages(cell.Col, cell.Row);
    const Integer check = FControlLook->CheckSize();
    switch (graphic->CellType) {
        case ctBitmap:
            if (auto* bitmap = dynamic_cast<TBitmap*>(graphic->CellBitmap)) w = bitmap->Width(), h = bitmap->Height();
            break;
        case ctIcon:
            if (graphic->CellIcon) w = graphic->CellIcon->Width(), h = graphic->CellIcon->Height();
            break;
        case ctImageList:
        case ctDataImage:
            if (images) w = images->Width(), h = images->Height();
            cell.ShowText = graphic->CellType == ctImageList;
            break;
        case ctCheckBox:
            w = h = check;
            break;
        case ctDataCheckBox:
        case ctVirtCheckBox:
        case ctRowCheckBox:
            w = h = check;
            cell.ShowText = false;
            break;
        case ctRotated:
        case ctRadio:
        case ctProgress:
        case ctRangeIndicator:
        case ctXPProgress:
            cell.ShowText = false;
            break;
        case ctImages:
            if (auto* list = dynamic_cast<TIntList*>(graphic->CellBitmap); list && images) {
                w = graphic->CellBoolean ? list->Count() * images->Width() : images->Width();
                h = graphic->CellBoolean ? images->Height() : list->Count() * images->Height();
            }
            break;
        case ctPicture:
        case ctFilePicture: {
            const TSize cellSize = MergedCellSize(cell.DisplCol, cell.Row);
            graphic->FitPicture(cellSize.cx, cellSize.cy, w, h);
            break;
        }
        case ctInterface:
            if (auto* drawn = dynamic_cast<ICellGraphicObject*>(graphic->CellBitmap))
                w = drawn->GraphicWidth(), h = drawn->GraphicHeight();
            break;
        case ctButton:
        case ctBitButton:
            w = graphic->CellIndex & 0xFFFF;
            h = (graphic->CellIndex >> 16) & 0xFFFF;
            break;
        case ctProgressPie:
            w = h = 20;
            break;
        case ctRadioButton:
            w = h = FControlLook->RadioSize() + 4;
            break;
        case ctShape:
            w = h = RowHeights(cell.Row) - 2 * kTextMargin;
            break;
        case ctRating:
            w = graphic->CellAngle * 18;
            h = 16;
            cell.ShowText = false;
            break;
        default:
            break;
    }
    if (cell.Col == 0 && IsNodeRow(cell.Row)) {
        const TCellProperties* props = FindCellProperties(0, cell.Row);
        w = (props ? props->NodeLevel : 0) * 12 + 4;
    }
}

// --- placement and drawing

void TLxStringGrid::DrawCellGraphic(TCellPaint& cell) {
    TCellGraphic* graphic = cell.Graphic;
    const TCellType type = graphic->CellType;
    const RECT content = cell.Content;
    RECT r = content;
    if (type != ctNode && type != ctProgress && type != ctRangeIndicator && type != ctXPProgress)
        InflateRect(&r, -(kTextMargin - 1), -(kTextMargin - 1));
    const Integer w = cell.GraphicWidth, h = cell.GraphicHeight, tw = cell.TextWidth;
    const Integer width = r.right - r.left, height = r.bottom - r.top;
    const TAlignment textAlign = cell.Colors.HAlign;
    RECT d{r.left + 1, r.top + 1, r.left + 1 + w, r.top + 1 + h};
    switch (graphic->CellHAlign) {
        case haRight:
            d.left = r.right - 1 - w;
            break;
        case haCenter:
            d.left = w < width ? r.left + (width - w) / 2 : r.left + 1;
            break;
        case haFull:
            d.left = r.left;
            break;
        case haBeforeText:
            d.left = textAlign == taLeftJustify ? r.left + 1 : textAlign == taRightJustify ? r.right - tw - w : r.left + (width - tw - w) / 2;
            break;
        case haAfterText:
            d.left = textAlign == taLeftJustify ? r.left + tw : textAlign == taRightJustify ? r.right - w - 1 : r.left + tw + (width - tw - w) / 2;
            break;
        default:
            break;
    }
    TCellVAlign valign = graphic->CellVAlign;
    const TCellProperties* props = FindCellProperties(cell.Col, cell.Row);
    if (IsCheckLike(type) && props && props->VAlignment() != FVAlignment) valign = FromCellVAlignment(props->VAlignment());
    switch (valign) {
        case vaBottom:
            d.top = r.bottom - 1 - h;
            break;
        case vaCenter:
            d.top = h < height ? r.top + (height - h) / 2 : r.top + 1;
            break;
        case vaUnderText:
            d.top = r.bottom - h;
            break;
        case vaFull:
            d.top = r.top;
            break;
        default:
            break;
    }
    if (IsCheckLike(type)) {
        const bool dataKind = type != ctCheckBox && type != ctRadioButton;
        if (textAlign == taRightJustify) d.left = dataKind ? r.right - w - 1 : r.right - tw - w - 1;
        if (textAlign == taCenter) d.left = dataKind || tw == 0 ? r.left + (width - w) / 2 : r.left + (r.right - tw - r.left) / 2 - w;
    }
    if (d.left < r.left) d.left = r.left + 1;
    d.right = graphic->CellHAlign == haFull ? r.right : d.left + w;
    d.bottom = valign == vaFull ? r.bottom : d.top + h;
    DrawGraphicKind(cell, r, d);
}

void TLxStringGrid::DrawGraphicKind(TCellPaint& cell, const RECT& r, const RECT& d) {
    TCellGraphic* graphic = cell.Graphic;
    TCanvas* canvas = cell.Canvas;
    const bool editable = GetCellEditable(cell.Col, cell.Row);
    TCustomImageList* images = GetCellImages(cell.Col, cell.Row);
    switch (graphic->CellType) {
        case ctBitmap:
            if (auto* bitmap = dynamic_cast<TBitmap*>(graphic->CellBitmap)) {
                const TColor back = (cell.State & Bit(gdSelected)) ? FSelectionColor : canvas->Brush()->Color();
                if (graphic->CellTransparent)
                    gGridDecor.DrawBitmapTransparent(canvas, bitmap, back, d);
                else
                    canvas->Draw(d.left, d.top, bitmap);
            }
            break;
        case ctIcon:
            if (graphic->CellIcon) canvas->Draw(d.left, d.top, graphic->CellIcon);
            break;
        case ctImageList:
            if (images && graphic->CellIndex >= 0 && graphic->CellIndex < images->Count())
                images->Draw(canvas, d.left, d.top, graphic->CellIndex);
            break;
        case ctDataImage: {
            Integer value = 0;
            try {
                value = GetInteger(cell.Col, cell.Row);
            } catch (const ELxGridError&) {
                break;  // a text that is no number shows no image
            }
            const Integer index = value + graphic->CellIndex;
            if (images && index >= 0 && index < images->Count()) images->Draw(canvas, d.left, d.top, index);
            break;
        }
        case ctImages:
            if (auto* list = dynamic_cast<TIntList*>(graphic->CellBitmap); list && images) {
                Integer x = d.left, y = d.top;
                for (Integer i = 0; i < list->Count(); ++i) {
                    images->Draw(canvas, x, y, list->Items(i));
                    (graphic->CellBoolean ? x : y) += graphic->CellBoolean ? images->Width() : images->Height();
                }
            }
            break;
        case ctPicture:
            if (auto* picture = dynamic_cast<TPicture*>(graphic->CellBitmap); picture && picture->Graphic()) {
                if (graphic->CellAngle != 0)
                    canvas->StretchDraw(d, picture->Graphic());
                else
                    canvas->Draw(d.left, d.top, picture->Graphic());
            }
            break;
        case ctFilePicture:
            if (auto* file = dynamic_cast<TFilePicture*>(graphic->CellBitmap)) file->Draw(canvas, d);
            break;
        case ctCheckBox:
        case ctRowCheckBox:
            DrawCheck(canvas, d, graphic->CellBoolean, graphic->CellAngle > 0, editable);
            break;
        case ctDataCheckBox:
        case ctVirtCheckBox:
            DrawCheck(canvas, d, GetCells(cell.Col, cell.Row) == GetCheckTrue(cell.Col, cell.Row), false, editable);
            break;
        case ctRadioButton: {
            const Integer size = FControlLook->RadioSize();
            TRadioLook look;
            look.Count = 1;
            look.CheckedIndex = graphic->CellBoolean ? 0 : -2;
            look.Disabled = !editable;
            DrawRadio(canvas, RECT{d.left + kTextMargin, d.top, d.left + kTextMargin + size, d.top + size}, cell.Col, cell.Row, look);
            break;
        }
        case ctRadio: {
            TRadioLook look;
            look.Items = dynamic_cast<TStrings*>(graphic->CellBitmap);
            look.Count = look.Items ? look.Items->Count() : 0;
            look.CheckedIndex = graphic->CellIndex;
            look.Horizontal = graphic->CellBoolean;
            look.Selected = cell.State & Bit(gdSelected);
            look.Disabled = !editable;
            DrawRadio(canvas, r, cell.Col, cell.Row, look);
            break;
        }
        case ctInterface:
            if (auto* drawn = dynamic_cast<ICellGraphicObject*>(graphic->CellBitmap))
                drawn->DrawGraphic(canvas, RECT{r.left - 1, r.top - 1, r.right, r.bottom}, this,
                                   cell.State & Bit(gdSelected), cell.Row, cell.Col);
            break;
        case ctRotated: {
            PaintRotatedText(cell, GetFormattedCell(cell.Col, cell.Row), r, graphic->CellAngle);
            if (ShowsSortIndicator(cell.Col, cell.Row)) DrawSortIndicator(canvas, cell.Col, d.top + 8, d.right - 10);
            break;
        }
        case ctNode:
            DrawNodeGlyph(cell);
            break;
        case ctProgress:
            DrawProgressGraphic(cell, r);
            break;
        case ctProgressPie:
            gGridDecor.DrawPieMark(canvas, RECT{d.left, d.top, d.left + 20, d.top + 20}, ColorIn(graphic->CellBitmap),
                                   graphic->CellAngle, false);
            break;
        case ctRangeIndicator: {
            RECT bar = r;
            InflateRect(&bar, -FControlLook->ProgressMarginX(), -FControlLook->ProgressMarginY());
            Integer value = 0;
            try {
                value = GetInteger(cell.Col, cell.Row);
            } catch (const ELxGridError&) {
            }
            gGridDecor.DrawPlainProgress(canvas, bar, value, graphic->CellIndex, graphic->CellBoolean,
                                         ColorIn(graphic->CellBitmap), ColorIn(graphic->CellIcon));
            break;
        }
        case ctXPProgress:
            DrawXPProgressGraphic(cell, r);
            break;
        case ctComment: {
            if (FControlLook->CommentColor() == clNone) break;
            const RECT& c = cell.Content;
            const TColor color = graphic->CellAngle != clNone ? graphic->CellIndex : FControlLook->CommentColor();
            canvas->Pen()->SetColor(color);
            canvas->Brush()->SetColor(color);
            canvas->Polygon({{c.right - 7, c.top}, {c.right - 2, c.top}, {c.right - 2, c.top + 5}});
            canvas->Brush()->SetColor(Color());
            break;
        }
        case ctButton:
        case ctBitButton:
            DrawButtonGraphic(cell, d, editable || FControlLook->NoDisabledButtonLook());
            break;
        case ctShape:
            gGridDecor.DrawCellShape(canvas, d.left, d.top, ColorIn(graphic->CellBitmap), graphic->CellIndex,
                                     graphic->CellAngle & 0xFF, d.bottom - d.top - 1, d.right - d.left - 1);
            break;
        case ctRating:
            DrawRatingGraphic(cell, d);
            break;
        default:
            break;
    }
}

void TLxStringGrid::DrawProgressGraphic(TCellPaint& cell, const RECT& r) {
    TCellGraphic* graphic = cell.Graphic;
    double value = 0;
    try {
        value = GetFloat(cell.Col, cell.Row);
    } catch (const ELxGridError&) {
    }
    RECT bar = r;
    InflateRect(&bar, -2, -2);
    const TColor done = ColorIn(graphic->CellBitmap), rest = ColorIn(graphic->CellIcon);
    const TColor doneText = graphic->CellBoolean ? graphic->CellIndex : ColorToRGB(done) ^ 0xFFFFFF;
    const TColor restText = graphic->CellBoolean ? graphic->CellAngle : ColorToRGB(rest) ^ 0xFFFFFF;
    gGridDecor.DrawFormattedProgress(cell.Canvas, bar, done, doneText, rest, restText, value, graphic->CellErrFrom,
                                     graphic->CellErrLen, graphic->CellText, FControlLook->ProgressBorderColor(),
                                     FControlLook->ProgressMarginX(), FControlLook->ProgressMarginY());
}

void TLxStringGrid::DrawXPProgressGraphic(TCellPaint& cell, const RECT& r) {
    TCellGraphic* graphic = cell.Graphic;
    RECT bar = r;
    InflateRect(&bar, -FControlLook->ProgressMarginX(), -FControlLook->ProgressMarginY());
    bar.right -= 1;
    bar.bottom -= 1;
    Integer value = 0;
    try {
        value = GetInteger(cell.Col, cell.Row);
    } catch (const ELxGridError&) {
    }
    const Integer range = graphic->CellErrLen - graphic->CellErrFrom;
    const Integer percent = range != 0 ? Integer(std::lround(std::abs(value - graphic->CellErrFrom) * 100.0 / range)) : 0;
    const TGridProgressAppearance* a = FProgressAppearance;
    TCellProgressSettings settings;
    settings.CompleteFontColor = a->CompleteFontColor();
    settings.UnCompleteColor = a->UnCompleteColor() == clNone ? Color() : a->UnCompleteColor();
    settings.Level0Color = a->Level0Color();
    settings.Level0ColorTo = a->Level0ColorTo();
    settings.Level1Color = a->Level1Color();
    settings.Level1ColorTo = a->Level1ColorTo();
    settings.Level2Color = a->Level2Color();
    settings.Level2ColorTo = a->Level2ColorTo();
    settings.Level3Color = a->Level3Color();
    settings.Level3ColorTo = a->Level3ColorTo();
    settings.Level1Perc = a->Level1Perc();
    settings.Level2Perc = a->Level2Perc();
    settings.BorderColor = a->BorderColor();
    settings.ShowBorder = a->ShowBorder();
    settings.Stacked = a->Stacked();
    settings.ShowPercentage = a->ShowPercentage();
    settings.CompletionSmooth = a->CompletionSmooth();
    settings.Steps = a->Steps();
    settings.ShowGradient = a->ShowGradient();
    settings.Font = Font();
    gGridDecor.DrawCellProgress(cell.Canvas, bar, percent, settings);
}

void TLxStringGrid::DrawButtonGraphic(TCellPaint& cell, const RECT& d, bool enabled) {
    TCellGraphic* graphic = cell.Graphic;
    TCanvas* canvas = cell.Canvas;
    const Integer dx = d.left - cell.Cell.left, dy = d.top - cell.Cell.top;
    graphic->CellValue = (dx & 0xFFFF) | ((dy & 0xFFFF) << 16);
    RECT face = d;
    UINT state = DFCS_BUTTONPUSH | (graphic->CellBoolean ? DFCS_PUSHED : 0) | (enabled ? 0 : DFCS_INACTIVE);
    if (FControlLook->FlatButton()) state |= DFCS_FLAT;
    DrawFrameControl(canvas->Handle(), &face, DFC_BUTTON, state);
    InflateRect(&face, graphic->CellBoolean ? -3 : -2, graphic->CellBoolean ? -3 : -2);
    if (graphic->CellType == ctBitButton)
        if (auto* glyph = dynamic_cast<TBitmap*>(graphic->CellBitmap); glyph && !glyph->Empty()) {
            glyph->SetTransparent(true);
            canvas->Draw(face.left + 1, face.top + 1, glyph);
            face.left += glyph->Width() + 2;
        }
    face.left += 1;
    const std::wstring caption = ToWin(graphic->CellText);
    const UINT lines = graphic->CellText.find('\r') != String::npos ? DT_WORDBREAK : DT_SINGLELINE;
    SetBkMode(canvas->Handle(), TRANSPARENT);
    DrawTextW(canvas->Handle(), caption.c_str(), Integer(caption.size()), &face,
              DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS | lines | DrawTextBiDiModeFlagsReadingOnly());
}

// Stars in half steps: full up to the value, a half star on the star the value ends in, empty after.
void TLxStringGrid::DrawRatingGraphic(TCellPaint& cell, const RECT& d) {
    TCellGraphic* graphic = cell.Graphic;
    double value = 0;
    try {
        value = GetFloat(cell.Col, cell.Row);
    } catch (const ELxGridError&) {
    }
    const double rate = std::trunc(value * 2) / 2;
    const TColor empty = ColorIn(graphic->CellBitmap), full = graphic->CellIndex;
    for (Integer i = 1; i <= graphic->CellAngle; ++i) {
        const Integer x = d.left + (i - 1) * 18;
        const TColor color = i > rate ? empty : full;
        gGridDecor.DrawCellShape(cell.Canvas, x, d.top, color, color, 13, 16, 16);
        if (i > rate && rate > i - 1) gGridDecor.DrawCellShape(cell.Canvas, x, d.top, full, full, 18, 16, 16);
    }
}

// --- check boxes

void TLxStringGrid::DrawCheck(TCanvas* canvas, RECT rect, bool checked, bool thirdState, bool enabled) {
    if (FControlLook->NoDisabledCheckRadioLook() || FControlLook->CheckAlwaysActive()) enabled = true;
    TCellControlStyle style = FControlLook->ControlStyle();
    if (style == csTheme && !(FIsComCtl6 && FIsWinXP)) style = csClassic;
    const Integer size = FControlLook->CheckSize();
    switch (style) {
        case csWinXP:
        case csLarch: {
            static const char* const kXP[] = {"LSGCHK05", "LSGCHK07", "LSGCHK06", "LSGCHK08"};
            static const char* const kLarch[] = {"LSGCHK01", "LSGCHK03", "LSGCHK02", "LSGCHK04"};
            const Integer index = (checked ? 0 : 2) + (enabled ? 0 : 1);
            gGridDecor.DrawResourceBitmap(canvas, canvas->Brush()->Color(), rect, (style == csWinXP ? kXP : kLarch)[index]);
            return;
        }
        case csGlyph: {
            TBitmap* glyph = checked ? FControlLook->CheckedGlyph() : FControlLook->UnCheckedGlyph();
            if (!glyph->Empty()) gGridDecor.DrawBitmapTransparent(canvas, glyph, canvas->Brush()->Color(), rect);
            return;
        }
        case csKestrel: {
            const RECT box{rect.left, rect.top, rect.left + size, rect.top + size};
            canvas->Brush()->SetColor(enabled ? clBtnFace : clBtnShadow);
            canvas->Pen()->SetColor(clBtnFace);
            canvas->Rectangle(box);
            RECT edge = box;
            DrawEdge(canvas->Handle(), &edge, BDR_RAISEDINNER, BF_RECT);
            if (!checked) return;
            canvas->Pen()->SetColor(enabled ? FControlLook->Color() : 0x808080);
            const Integer l = box.left, t = box.top, r = box.right, b = box.bottom;
            auto line = [canvas](Integer x1, Integer y1, Integer x2, Integer y2) {
                canvas->MoveTo(x1, y1);
                canvas->LineTo(x2, y2);
            };
            line(l + 2, t + size / 2, l + 2, b - 2);
            line(l + 3, t - 1 + size / 2, l + 3, b - 3);
            line(l + 2, b - 2, r - 2, t + 2);
            line(l + 3, b - 2, r - 1, t + 2);
            return;
        }
        case csTheme: {
            const TThemeApi& theme = Services().ThemeApi();
            if (HTHEME button = theme.OpenThemeData ? theme.OpenThemeData(Handle(), L"button") : nullptr) {
                const int part = thirdState ? (enabled ? CBS_MIXEDNORMAL : CBS_MIXEDDISABLED)
                                 : checked  ? (enabled ? CBS_CHECKEDNORMAL : CBS_CHECKEDDISABLED)
                                            : (enabled ? CBS_UNCHECKEDNORMAL : CBS_UNCHECKEDDISABLED);
                RECT box{rect.left, rect.top, rect.left + size, rect.top + size};
                theme.DrawThemeBackground(button, canvas->Handle(), BP_CHECKBOX, part, &box, nullptr);
                theme.CloseThemeData(button);
                return;
            }
            [[fallthrough]];
        }
        default: {
            const Integer x = rect.left + (rect.right - rect.left - size) / 2, y = rect.top + (rect.bottom - rect.top - size) / 2;
            RECT box{x, y, x + size, y + size};
            UINT state = (thirdState ? DFCS_BUTTON3STATE : DFCS_BUTTONCHECK) | (checked ? DFCS_CHECKED : 0);
            if (style == csFlat) state |= DFCS_FLAT;
            if (!enabled) state |= DFCS_INACTIVE;
            DrawFrameControl(canvas->Handle(), &box, DFC_BUTTON, state);
        }
    }
}

// --- radio groups and buttons

void TLxStringGrid::DrawRadio(TCanvas* canvas, const RECT& rect, Integer col, Integer row, const TRadioLook& look) {
    const bool disabled = look.Disabled && !FControlLook->NoDisabledCheckRadioLook() && !FControlLook->RadioAlwaysActive();
    TCellControlStyle style = FControlLook->ControlStyle();
    if (style == csTheme && !(FIsComCtl6 && FIsWinXP)) style = csClassic;
    const bool frameStyle = style == csClassic || style == csFlat;
    const Integer size = frameStyle ? FControlLook->RadioSize() : 16;
    const Integer lineHeight = frameStyle ? canvas->TextHeight("gh") : std::max(16, canvas->TextHeight("gh"));
    const Integer width = rect.right - rect.left, height = rect.bottom - rect.top;
    if (look.Selected && FShowSelectionSetting) canvas->Font()->SetColor(FSelectionTextColor);
    const String cellText = GetCells(col, row);
    SetBkMode(canvas->Handle(), TRANSPARENT);
    Integer textsWidth = 0;
    for (Integer i = 1; i <= look.Count; ++i) {
        const String text = look.Items && look.Items->Count() >= i ? look.Items->Get(i - 1) : String();
        const bool checked = i == look.CheckedIndex + 1 || (look.CheckedIndex == -1 && text == cellText);
        Integer x = rect.left + 2, y = 0;
        if (look.Horizontal) {
            x = frameStyle ? rect.left + 2 + (i - 1) * size + textsWidth : rect.left + textsWidth + 16 * i - 14;
            y = rect.top + (height - size) / 2;
        } else {
            const Integer step = look.Reversed ? -(i - 1) : i - 1;
            y = look.Reversed ? rect.bottom - lineHeight + step * lineHeight : rect.top + step * lineHeight + 2;
            if (text.empty()) x = rect.left + (width - size) / 2;
        }
        DrawRadioButton(canvas, style, x, y, size, checked, disabled);
        if (!text.empty()) {
            const Integer textX = look.Horizontal ? x + size : rect.left + (frameStyle ? 2 + size + 4 : style >= csWinXP && style <= csLarch ? 18 : 20);
            canvas->TextOut(textX, y + (size - canvas->TextHeight(text)) / 2, text);
        }
        textsWidth += canvas->TextWidth(text);
    }
}

void TLxStringGrid::DrawRadioButton(TCanvas* canvas, TCellControlStyle style, Integer x, Integer y, Integer size, bool checked,
                                    bool disabled) {
    switch (style) {
        case csWinXP:
        case csLarch: {
            static const char* const kXP[] = {"LSGRAD05", "LSGRAD07", "LSGRAD06", "LSGRAD08"};
            static const char* const kLarch[] = {"LSGRAD01", "LSGRAD03", "LSGRAD02", "LSGRAD04"};
            const Integer index = (checked ? 0 : 2) + (disabled ? 1 : 0);
            gGridDecor.DrawResourceBitmap(canvas, canvas->Brush()->Color(), RECT{x, y, x + 16, y + 16},
                                          (style == csWinXP ? kXP : kLarch)[index]);
            return;
        }
        case csGlyph: {
            TBitmap* glyph = checked ? FControlLook->RadioOnGlyph() : FControlLook->RadioOffGlyph();
            if (!glyph->Empty()) gGridDecor.DrawBitmapTransparent(canvas, glyph, canvas->Brush()->Color(), RECT{x, y, x + 16, y + 16});
            return;
        }
        case csKestrel: {
            canvas->Brush()->SetColor(clBtnFace);
            canvas->Pen()->SetColor(clBtnFace);
            canvas->Polygon({{x + 2, y + 8}, {x + 8, y + 2}, {x + 14, y + 8}, {x + 8, y + 14}});
            canvas->Pen()->SetColor(checked ? 0x808080 : clWhite);
            canvas->Polyline({{x + 2, y + 8}, {x + 8, y + 2}, {x + 14, y + 8}});
            canvas->Pen()->SetColor(checked ? clWhite : 0x808080);
            canvas->Polyline({{x + 14, y + 8}, {x + 8, y + 14}, {x + 2, y + 8}});
            if (checked) {
                canvas->Brush()->SetColor(FControlLook->Color());
                canvas->Pen()->SetColor(FControlLook->Color());
                canvas->Polygon({{x + 6, y + 8}, {x + 8, y + 6}, {x + 10, y + 8}, {x + 8, y + 10}});
            }
            return;
        }
        case csTheme: {
            const TThemeApi& theme = Services().ThemeApi();
            if (HTHEME button = theme.OpenThemeData ? theme.OpenThemeData(Handle(), L"button") : nullptr) {
                const int part = checked ? (disabled ? RBS_CHECKEDDISABLED : RBS_CHECKEDNORMAL)
                                         : (disabled ? RBS_UNCHECKEDDISABLED : RBS_UNCHECKEDNORMAL);
                RECT box{x, y, x + 16, y + 16};
                theme.DrawThemeBackground(button, canvas->Handle(), BP_RADIOBUTTON, part, &box, nullptr);
                theme.CloseThemeData(button);
                return;
            }
            [[fallthrough]];
        }
        default: {
            const Integer side = style == csFlat ? size + 2 : size;
            RECT box{x, y, x + side, y + side};
            UINT state = DFCS_BUTTONRADIO | (checked ? DFCS_CHECKED : 0) | (disabled ? DFCS_INACTIVE : 0);
            if (style == csFlat) state |= DFCS_FLAT;
            DrawFrameControl(canvas->Handle(), &box, DFC_BUTTON, state);
        }
    }
}

// --- nodes and tree lines

void TLxStringGrid::DrawNodeGlyph(TCellPaint& cell) {
    TCanvas* canvas = cell.Canvas;
    const TCellGraphic* graphic = cell.Graphic;
    const Integer indent = GetCellIndent(0, cell.Row), step = FCellNode->NodeIndent();
    const RECT& r = cell.Content;
    const Integer middle = (r.top + r.bottom) / 2;
    Integer x = indent - step + step / 2 + 2;
    if (cell.Fixed && !FFlat && (FLook == glSoft || FLook == glLarch || FLook == glXP || FLook == glListView)) ++x;
    if (FCellNode->ShowTree() && !cell.Fixed) {
        canvas->Pen()->SetColor(FCellNode->TreeColor());
        canvas->Pen()->SetWidth(1);
        const bool nextIndented = cell.Row + 1 < RowCount() && GetCellIndent(0, cell.Row + 1) > indent;
        if (nextIndented && !graphic->CellBoolean) {
            canvas->MoveTo(r.left + x, middle);
            canvas->LineTo(r.left + x, r.bottom);
        }
        if (cell.Row > 0 && GetCellIndent(0, cell.Row - 1) >= indent) {
            canvas->MoveTo(r.left + x, r.top);
            canvas->LineTo(r.left + x, r.top + 6);
        }
    }
    const Integer left = r.left + indent - step / 2 - 4;
    const bool contracted = graphic->CellBoolean;
    switch (FCellNode->NodeType()) {
        case cnLeaf:
            gGridDecor.DrawResourceBitmap(canvas, canvas->Brush()->Color(), RECT{left, middle - 6, left + 16, middle + 10},
                                          contracted ? "LSGLEAFCLOSE" : "LSGLEAFOPEN");
            return;
        case cnXP:
            gGridDecor.DrawResourceBitmap(canvas, canvas->Brush()->Color(), RECT{left + 4, middle - 5, left + 13, middle + 4},
                                          contracted ? "XPNODEC" : "XPNODEO");
            return;
        case cnGlyph:
            if (!FCellNode->ExpandGlyph()->Empty() && !FCellNode->ContractGlyph()->Empty()) {
                TBitmap* glyph = contracted ? FCellNode->ContractGlyph() : FCellNode->ExpandGlyph();
                gGridDecor.DrawBitmapTransparent(canvas, glyph, canvas->Brush()->Color(),
                                                 RECT{left, middle - glyph->Height() / 2, left + glyph->Width(), middle + glyph->Height()});
                return;
            }
            break;
        default:
            break;
    }
    const RECT box{left + 4, middle - 4, left + 12, middle + 4};
    canvas->Brush()->SetColor(FCellNode->Color);
    if (FCellNode->NodeType() == cn3D) {
        RECT edge = box;
        DrawEdge(canvas->Handle(), &edge, contracted ? EDGE_RAISED : EDGE_SUNKEN, BF_RECT | BF_MIDDLE);
        return;
    }
    canvas->FillRect(box);
    canvas->Brush()->SetColor(FCellNode->NodeColor);
    canvas->FrameRect(box);
    canvas->Pen()->SetColor(FCellNode->NodeColor);
    canvas->MoveTo(box.left + 2, middle);
    canvas->LineTo(box.right - 2, middle);
    if (contracted) {
        canvas->MoveTo(left + 8, box.top + 2);
        canvas->LineTo(left + 8, box.bottom - 2);
    }
}

void TLxStringGrid::PaintTreeLines(TCellPaint& cell) {
    TCanvas* canvas = cell.Canvas;
    const Integer row = cell.Row, step = FCellNode->NodeIndent();
    const Integer indent = GetCellIndent(0, row);
    const RECT& r = cell.Content;
    const Integer x = r.left + indent - step + step / 2 + 2, middle = (r.top + r.bottom) / 2;
    canvas->Pen()->SetColor(FCellNode->TreeColor());
    canvas->Pen()->SetWidth(1);
    const Integer level = CellProperties(0, row)->NodeLevel;
    auto levelOf = [this](Integer at) {
        const TCellProperties* props = FindCellProperties(0, at);
        return props ? props->NodeLevel : 0;
    };
    const bool lastRow = row >= RowCount() - FFixedFooters - 1;
    const Integer nextLevel = lastRow ? 0 : levelOf(row + 1);
    if (level > 0) {
        canvas->MoveTo(x, middle);
        canvas->LineTo(FCellNode->ShowTreeFull() ? r.right : r.left + indent + 4, middle);
    }
    if (!IsNodeRow(row)) {
        canvas->MoveTo(x, r.top);
        canvas->LineTo(x, nextLevel >= level && !lastRow ? r.bottom + 4 : middle);
    }
    for (Integer i = 1; i <= level; ++i) {
        const Integer lx = x - step * i;
        canvas->MoveTo(lx, r.top);
        canvas->LineTo(lx, middle);
        if (lastRow) continue;
        if (nextLevel != 0) {
            canvas->LineTo(lx, r.bottom + 4);
        } else if (i < level) {
            canvas->MoveTo(lx, middle);
            canvas->LineTo(x + step - step * i, middle);
        }
    }
    canvas->Pen()->SetStyle(psSolid);
}

// --- the sort indicator

void TLxStringGrid::DrawSortIndicator(TCanvas* canvas, Integer col, Integer y, Integer x) {
    auto line = [canvas](TColor color, Integer x1, Integer y1, Integer x2, Integer y2) {
        canvas->Pen()->SetColor(color);
        canvas->MoveTo(x1, y1);
        canvas->LineTo(x2, y2);
    };
    if (FSortSettings->IndexShow) {
        const Integer position = FSortIndexes->FindIndex(col);
        if (position < 0) return;
        const bool descending = !FSortIndexes->IsAscending(position);
        const bool glyphs = !FSortSettings->IndexUpGlyph()->Empty() && !FSortSettings->IndexDownGlyph()->Empty();
        canvas->Brush()->SetColor(FSortSettings->IndexColor);
        if (glyphs) {
            TBitmap* glyph = descending ? FSortSettings->IndexUpGlyph() : FSortSettings->IndexDownGlyph();
            glyph->SetTransparent(true);
            canvas->Draw(x - 7, y - 7, glyph);
        } else if (descending) {
            canvas->Pen()->SetColor(clBlack);
            canvas->Polygon({{x - 7, y - 5}, {x + 7, y - 5}, {x, y + 8}});
        } else {
            canvas->Pen()->SetColor(clBlack);
            canvas->Polygon({{x - 6, y + 8}, {x + 6, y + 8}, {x, y - 4}});
        }
        const TFontStyles style = canvas->Font()->Style();
        const Integer size = canvas->Font()->Size();
        const TColor color = canvas->Font()->Color();
        canvas->Font()->SetColor(clBlack);
        canvas->Font()->SetSize(6);
        SetBkMode(canvas->Handle(), TRANSPARENT);
        canvas->TextOut(x - 2, descending ? y - 4 : y - 2, std::to_string(position + 1));
        canvas->Font()->SetColor(color);
        canvas->Font()->SetSize(size);
        canvas->Font()->SetStyle(style);
        return;
    }
    const Integer b = x - 4;
    const bool glyphs = !FSortSettings->UpGlyph()->Empty() && !FSortSettings->DownGlyph()->Empty();
    if (glyphs) {
        TBitmap* glyph = FSortSettings->Direction == sdDescending ? FSortSettings->DownGlyph() : FSortSettings->UpGlyph();
        glyph->SetTransparent(true);
        canvas->Draw(b, y - 4, glyph);
        return;
    }
    if (FSortSettings->Direction == sdDescending) {
        line(clWhite, x + 4, y - 4, x, y + 4);
        line(0x808080, x, y + 4, b, y - 4);
        canvas->LineTo(x + 4, y - 4);
    } else {
        line(clWhite, b, y + 4, x + 4, y + 4);
        canvas->LineTo(x, y - 4);
        canvas->Pen()->SetColor(0x808080);
        canvas->LineTo(b, y + 4);
    }
    canvas->Pen()->SetColor(clBlack);
}
