// SkinBoxes.cpp - check box and radio button glyphs over the control's own painting, the group frame, and
// the box skin's colour.
#include "skin/controls/SkinBoxes.h"

#include "platform/ui/WinControl.h"
#include "skin/controls/SkinControlDraw.h"
#include "skin/forms/WndSkinData.h"
#include "skin/forms/WndSkinDraw.h"
#include "skin/forms/WndSkinForm.h"

HX_CLASS_IMPL(TSkinCheckBox)
HX_CLASS_IMPL(TSkinRadioButton)
HX_CLASS_IMPL(TSkinGroupBox)
HX_CLASS_IMPL(TSkinBox)

// Cells of a 12-cell check image: checked 5, unchecked disabled 4, checked disabled 8, indeterminate 9
// (12 disabled); of a 5-cell image: 1 unchecked, 2 checked, 3 and 4 the same disabled, 4 indeterminate.
Integer CheckBoxCell(Integer baseState, bool indeterminate, bool disabled, Integer cellCount) {
    if (cellCount == 12 && indeterminate) return disabled ? 12 : 9;
    const Integer cell = indeterminate ? 4 : disabled ? baseState + 2 : baseState;
    if (cellCount != 12) return cell;
    return cell == 2 ? 5 : cell == 3 ? 4 : cell == 4 ? 8 : cell;
}

Integer RadioButtonCell(Integer baseState, bool disabled, Integer cellCount) {
    const Integer cell = disabled ? baseState + 2 : baseState;
    if (cellCount != 8) return cell;
    return cell == 2 ? 5 : cell == 3 ? 4 : cell == 4 ? 8 : cell;
}

namespace {

// The messages after which a check box or radio button shows a new state.
bool ChangesGlyph(Cardinal msg) {
    return msg == BM_SETCHECK || msg == WM_LBUTTONDOWN || msg == WM_LBUTTONUP || msg == WM_LBUTTONDBLCLK ||
           msg == CM_EXIT || msg == 0xB0D0;
}

}  // namespace

void TSkinCheckBox::AfterMessage(TMessage& message) {
    if (ChangesGlyph(message.Msg)) return Repaint();
    TSkinControl::AfterMessage(message);
}

Integer TSkinCheckBox::BaseState() const {
    const String state = GetEnumPropName(FControl, "State");
    if (!state.empty()) {
        if (state.find("uncheck") != String::npos) return 1;
        if (state.find("check") != String::npos) return 2;
        if (state.find("gray") != String::npos) return 4;
        return 1;
    }
    if (FControl && IsPublishedProp(FControl, "Checked")) return GetEnumPropName(FControl, "Checked") == "true" ? 2 : 1;
    return (SendMessageW(Handle(), BM_GETSTATE, 0, 0) & BST_CHECKED) ? 2 : 1;
}

void TSkinCheckBox::PaintGlyph(HDC dc, const TRect& rect, TBitmap* image, Integer cell, Integer count, bool radio) {
    const Integer l = image->Width() / std::max(count, 1), h = image->Height();
    const Integer top = rect.top + (RectHeight(rect) - h) / 2;
    TRect clear, glyph;
    if (GetWindowLongW(Handle(), GWL_STYLE) & BS_LEFTTEXT) {
        const Integer right =
            radio ? rect.right - (l < 15 ? (14 - l) / 2 : 1) : rect.right - (l < 16 ? (15 - l) / 2 : 1);
        glyph = TRect{right - l, top, right, top + h};
        clear = TRect{rect.right - 18, rect.top, rect.right, rect.bottom};
    } else {
        const Integer left =
            radio ? rect.left + (l < 15 ? (14 - l) / 2 : 0) : rect.left + (l < 15 ? 1 + (14 - l) / 2 : 2);
        glyph = TRect{left, top, left + l, top + h};
        clear = TRect{rect.left, rect.top, rect.left + 16, rect.bottom};
    }
    ParentFill(dc, clear);
    DrawSkinCell(dc, glyph, image, cell, count);
}

void TSkinCheckBox::Paint(HDC dc, const TRect& rect) {
    const TDataSkinButton& e = *FSkinData->Buttons;
    if (e.CheckBitmap->Empty()) return;
    HWND wnd = Handle();
    const bool indeterminate = SendMessageW(wnd, BM_GETSTATE, 0, 0) & BST_INDETERMINATE;
    const bool disabled = GetWindowLongW(wnd, GWL_STYLE) & WS_DISABLED;
    const Integer cell = CheckBoxCell(BaseState(), indeterminate, disabled, e.CheckFrameCount);
    PaintGlyph(dc, rect, e.CheckBitmap.get(), cell, e.CheckFrameCount, false);
}

Integer TSkinRadioButton::BaseState() const {
    if (FControl && IsPublishedProp(FControl, "Checked")) return GetEnumPropName(FControl, "Checked") == "true" ? 2 : 1;
    return SendMessageW(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED ? 2 : 1;
}

void TSkinRadioButton::Paint(HDC dc, const TRect& rect) {
    const TDataSkinButton& e = *FSkinData->Buttons;
    if (e.RadioBitmap->Empty()) return;
    const bool disabled = GetWindowLongW(Handle(), GWL_STYLE) & WS_DISABLED;
    const Integer cell = RadioButtonCell(BaseState(), disabled, e.RadioFrameCount);
    PaintGlyph(dc, rect, e.RadioBitmap.get(), cell, e.RadioFrameCount, true);
}

void TSkinGroupBox::Paint(HDC dc, const TRect& rect) {
    HWND wnd = Handle();
    WideString caption = GetWindowWideText(wnd);
    if (caption.empty() && FControl) caption = GetStrPropValue(FControl, "Caption");
    HFONT font = FControl ? FControl->Font()->Handle() : reinterpret_cast<HFONT>(SendMessageW(wnd, WM_GETFONT, 0, 0));
    HGDIOBJ oldFont = font ? SelectObject(dc, font) : nullptr;
    SIZE zero{};
    GetTextExtentPoint32W(dc, L"0", 1, &zero);
    const Integer t = zero.cy / 2 - 1;
    TRect ring{0, t, RectWidth(rect), RectHeight(rect)};
    FrameRect(dc, &ring, FSkinData->FaceBrush);
    InflateRect(&ring, -1, -1);
    FrameRect(dc, &ring, FSkinData->FaceBrush);
    HPEN pen = CreatePen(PS_SOLID, 1, COLORREF(ColorToRGB(FSkinData->ColorButtonShadow)));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    RoundRect(dc, 1, t, RectWidth(rect) - 1, RectHeight(rect) - 1, 5, 5);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
    if (!caption.empty()) {
        SetBkMode(dc, OPAQUE);
        SetBkColor(dc, COLORREF(ColorToRGB(FSkinData->ColorButtonFace)));
        SetTextColor(dc, COLORREF(ColorToRGB(FControl ? FControl->Font()->Color() : FSkinData->ColorWindowText)));
        TRect text{rect.left + 9, rect.top, rect.right, rect.bottom};
        DrawSkinText(dc, caption, text, DT_EXPANDTABS | DT_SINGLELINE);
    }
    if (oldFont) SelectObject(dc, oldFont);
}

void TSkinBox::AttachControl(TWndSkinForm* formSkin, TSkinData* skinData, bool setColor, TCanvas* canvas) {
    if (FAttached) return;
    FControl = dynamic_cast<TWinControl*>(Owner());
    FSkinData = skinData;
    FCanvas = canvas;
    FFormSkin = formSkin;
    FSetColor = setColor;
    if (FControl) FHandle = FControl->Handle();
    formSkin->AddControl(this);
    if (FSetColor && FControl) {
        FSavedColor = FControl->Color();
        FControl->SetColor(skinData->ColorButtonFace);
    }
    FAttached = true;
    FState = scAttached;
}

void TSkinBox::Restore() {
    TSkinControl::Restore();
    FState = 2;
}
