// LxDropDownStyles.cpp - the built-in colour styles of the drop-down controls: fifteen appearance styles
// (0 to 15 without 8) for the popup, its bars and their buttons, three selection styles for item lists, and
// the item appearances the pickers dress with the same numbers. The styles only write colours; an open popup
// shows them when it is next painted.
#include "celltext/LxUtilPaint.h"
#include "dropdowns/LxDropDown.h"
#include "dropdowns/LxItemSelector.h"

namespace {

constexpr TColor kNone = clNone;
constexpr TColor kUnchanged = 0x7FFFFFFF;  // the popup frame keeps its colour

struct TBarColors {
    TColor Color, ColorTo, FontColor, BorderColor;
};

struct TPopupStyle {
    TColor DropDownColor, GradientColor, BorderColor;
    TBarColors Header, Footer;
};

struct TButtonColors {
    TColor Color, ColorTo, BorderColor, ColorHot, ColorHotTo, BorderColorHot, ColorDown, ColorDownTo,
        BorderColorDown, ColorDisabled, ColorDisabledTo;
};

// Indexed by style number; style 8 has no row.
constexpr Integer kStyleCount = 16;

bool HasRow(Integer style) { return style >= 0 && style < kStyleCount && style != 8; }

constexpr TPopupStyle kPopupStyles[kStyleCount] = {
    {0xFFFFFF, kNone, kUnchanged, {0xFCE1CB, 0xE0A57D, 0x000000, 0x000000}, {0xFCE1CB, 0xE0A57D, 0x000000, 0x962D00}},
    {0xFFFFFF, kNone, kUnchanged, {0xECE2E1, 0xB39698, 0x000000, 0x947C7C}, {0xECE2E1, 0xB39698, 0x000000, 0x947C7C}},
    {0xFFFFFF, kNone, kNone, {0xCFF0EA, 0x8CC0B1, 0x000000, 0x588060}, {0xCFF0EA, 0x8CC0B1, 0x000000, 0x588060}},
    {0xF2F2F2, 0xF2F2F2, kNone, {0x808080, 0x808080, 0xFFFFFF, 0x808080}, {0x808080, 0x808080, 0xFFFFFF, 0x808080}},
    {0xF3E5DA, 0xF0DED0, kNone, {0xFFEFE3, 0xFFD2AF, 0x723708, 0xFFD2AF}, {0xFFEFE3, 0xFFD2AF, 0x723708, 0xFFD2AF}},
    {0xFFFFFF, kNone, kNone, {0xF2F1F0, 0xC9C2BD, 0x433C37, 0x5C534C}, {0xF2F1F0, 0xC9C2BD, 0x433C37, 0x5C534C}},
    {0xFFFFFF, kNone, kUnchanged, {0xFFFFFF, clBtnFace, 0x000000, 0x808080}, {0xFFFFFF, clBtnFace, 0x000000, 0x808080}},
    {0xF5F9FA, 0xF5F9FA, kNone, {0xEBEEEF, 0x7E9898, 0xFFFFFF, 0x962D00}, {0xEBEEEF, 0x7E9898, 0xFFFFFF, 0x962D00}},
    {},
    {0xF8F4F1, 0xF0E8E3, kNone, {0xF8F7F6, 0xE8E0DB, 0x8B4215, 0x74706F}, {0xF8F7F6, 0xE8E0DB, 0x8B4215, 0x74706F}},
    {0xFFFFFF, 0xFFFFFF, 0x979797, {0xFFFDF9, 0xFFFAF0, 0x000000, 0xFCF2DA}, {0xFFFAF0, 0xFFFDF9, 0x000000, 0xFCF2DA}},
    {0xFFFFFF, 0xFFFFFF, 0x979797, {0xFDFBFA, 0xFDF3EB, 0x000000, 0xFBD6B8}, {0xFDFBFA, 0xFDF3EB, 0x000000, 0xFBD6B8}},
    {0xFFFFFF, 0xFFFFFF, 0x808080, {clBtnFace, clBtnFace, 0x000000, kNone}, {clBtnFace, clBtnFace, 0x000000, kNone}},
    {0xFFFFFF, 0xF1EFED, 0xEDEDEC, {0xFDF6EF, 0xF0DAC7, 0x5B391E, 0xC7B29F}, {0xFDF6EF, 0xF0DAC7, 0x5B391E, 0xC7B29F}},
    {0xFFFFFF, 0xF1EFED, 0xEDEDEC, {0xFFFFFF, 0xEDE5E0, 0x5B391E, 0xD2CDC8}, {0xFFFFFF, 0xEDE5E0, 0x5B391E, 0xD2CDC8}},
    {0xFFFFFF, 0xF1EFED, 0xEDEDEC, {0xBFBFBF, 0x919191, 0xD7D7D6, 0x6D6D6D}, {0xBFBFBF, 0x919191, 0xD7D7D6, 0x6D6D6D}},
};

// The hot, down and disabled colours most styles share.
#define HX_COMMON_HOT 0xEBFDFF, 0xACECFF, 0x99CEDB, 0xAAD9FF, 0x6EBBFF, 0x42AEFE, 0xF2F2F2, 0xB6B6B6
#define HX_OFFICE_HOT 0x8AE3FD, kNone, 0x58CAF1, 0x6CD0FF, kNone, 0x308AC2, 0xF2F2F2, 0xB6B6B6
constexpr TButtonColors kButtonStyles[kStyleCount] = {
    {0xFCE1CB, 0xE0A57D, kNone, HX_COMMON_HOT},
    {0xECE2E1, 0xB39698, kNone, HX_COMMON_HOT},
    {0xCFF0EA, 0x8CC0B1, kNone, HX_COMMON_HOT},
    {0xFFFFFF, 0xC9D1D5, kNone, 0xD2BDB6, 0xD2BDB6, 0x808080, 0xB59285, 0xB59285, 0x808080, 0xD8D5D4, 0xD8D5D4},
    {0xFFEFE3, 0xFFDDC4, kNone, HX_COMMON_HOT},
    {0xF2F1F0, 0xC9C2BD, kNone, HX_COMMON_HOT},
    {0xFFFFFF, clBtnFace, kNone, 0xEFD3C6, 0xEFD3C6, clHighlight, clInactiveCaption, clInactiveCaption, clHighlight,
     0xB6B6B6, 0xB6B6B6},
    {0xFFFFFF, 0xDFEDF0, kNone, HX_COMMON_HOT},
    {},
    {0xF9F8F8, 0xE4E2DF, kNone, HX_COMMON_HOT},
    {0xFFFDF9, 0xFFFAF0, 0xFCF2DA, 0xFEF9F0, 0xFFFAF0, 0xFCF2DA, 0xFEF9F0, 0xFDF0D7, 0xFEDF9A, 0xFFFFFF, 0xFFFFFF},
    {0xFDFBFA, 0xFDF3EB, 0xFBD6B8, 0xFDFBFA, 0xFDF3EB, 0xFBD6B8, 0xFCEBDC, 0xFCDBC1, 0xCEA27D, 0xFFFFFF, 0xFFFFFF},
    {clBtnFace, clBtnFace, kNone, 0xC0C0C0, 0xC0C0C0, 0x808080, clHighlight, clHighlight, 0x808080, clBtnFace,
     clBtnFace},
    {0xFDF6EF, 0xF0DAC7, 0xC7B29F, HX_OFFICE_HOT},
    {0xFFFFFF, 0xEDE5E0, 0xD2CDC8, HX_OFFICE_HOT},
    {0xBFBFBF, 0x919191, 0xD7D7D6, HX_OFFICE_HOT},
};
#undef HX_COMMON_HOT
#undef HX_OFFICE_HOT

// The colours an item appearance takes for an appearance style, in the order of TItemAppearance's table.
struct TItemStyle {
    TColor Hot, HotTo, MirrorHot, MirrorHotTo, Selected, SelectedTo, MirrorSelected, MirrorSelectedTo, Border,
        BorderTop, BorderBottom, Edge, SelectedText;
};

constexpr TItemStyle kBlueItems{0xEBFDFF, 0xACECFF, 0x59DAFF, 0xA4E9FF, 0xAAD9FF, 0x6EBBFF, 0x42AEFE,
                                0x7AE1FE, 0x42AEFE, kNone,    kNone,    kNone,    0x000000};
constexpr TItemStyle kFramedBlueItems{0xEBFDFF, 0xACECFF, 0x59DAFF, 0xA4E9FF, 0xAAD9FF, 0x6EBBFF, 0x42AEFE,
                                      0x7AE1FE, 0x42AEFE, 0xF4FEFF, 0xCAF8FF, 0xC3D9DF, 0x000000};
constexpr TItemStyle kOfficeItems{0xD9F9FD, 0x8AE3FD, 0x8AE3FD, 0xD9F9FD, 0x7BEEFF, 0x6CD0FF, 0x6CD0FF,
                                  0x7BEEFF, 0x308AC2, kNone,    kNone,    kNone,    0x000000};
constexpr TItemStyle kItemStyles[kStyleCount] = {
    kBlueItems,
    kBlueItems,
    kBlueItems,
    {0xD2BDB6, 0xD2BDB6, kNone, kNone, 0xB59285, 0xB59285, kNone, kNone, 0x808080, kNone, kNone, kNone, 0x000000},
    kFramedBlueItems,
    kFramedBlueItems,
    {0xEFD3C6, 0xEFD3C6, kNone, kNone, clHighlight, kNone, kNone, kNone, clHighlight, kNone, kNone, kNone,
     clHighlightText},
    kBlueItems,
    {},
    kFramedBlueItems,
    {0xFFFDF9, 0xFFFAF0, kNone, kNone, 0xFEF9F0, 0xFDF0D7, kNone, kNone, 0xFEDF9A, 0xFDFBF6, 0xFDF5E7, 0xFCEDCB,
     0x000000},
    {0xFDFBFA, 0xFDF3EB, kNone, kNone, 0xFCEBDC, 0xFCDBC1, kNone, kNone, 0xCEA27D, 0xFDF4EB, 0xFDEADB, 0xE0C5AE,
     0x000000},
    {0xC0C0C0, 0xC0C0C0, kNone, kNone, clHighlight, kNone, kNone, kNone, 0x808080, kNone, kNone, kNone,
     clHighlightText},
    kOfficeItems,
    kOfficeItems,
    kOfficeItems,
};

// The segment-frame colours of the selection styles 1 to 3.
struct TSelectionFrame {
    TColor Mirror, MirrorTo, LightLine, DarkLine, Border, Corner;
};
constexpr TSelectionFrame kSelectionFrames[3] = {
    {0x58D4FC, 0xB3F1FC, 0xF4FEFF, 0xCAF8FF, 0x8DD7D3, 0xC3D9DF},
    {kNone, kNone, 0xFDFBF6, 0xFDF5E7, 0xFDDE99, 0xFCEDCB},
    {kNone, kNone, 0xFDF4EB, 0xFDEADB, 0xCEA27D, 0xE0C5AE},
};
constexpr TColor kSelectionColors[3][2] = {{0xD7FFFD, 0x58D4FC}, {0xFDF8F1, 0xFCEFD5}, {0xFCEBDC, 0xFCDBC1}};

void ApplyBarColors(TBarAppearance* bar, const TBarColors& colors) {
    bar->SetColor(colors.Color);
    bar->SetColorTo(colors.ColorTo);
    bar->Font()->SetColor(colors.FontColor);
    bar->SetBorderColor(colors.BorderColor);
}

}  // namespace

void TLxCustomDropDown::SetAppearanceStyle(Integer style) {
    FAppearanceStyle = style;
    if (!HasRow(style)) return;
    const TPopupStyle& p = kPopupStyles[style];
    FDropDownColor = p.DropDownColor;
    FPopupGradientColor = p.GradientColor;
    if (p.BorderColor != kUnchanged) FDropDownBorderColor = p.BorderColor;
    ApplyBarColors(FDropDownHeader.get(), p.Header);
    ApplyBarColors(FDropDownFooter.get(), p.Footer);
    const TButtonColors& b = kButtonStyles[style];
    TLxButtonAppearance& a = *FButtonAppearance;
    a.SetColor(b.Color);
    a.SetColorTo(b.ColorTo);
    a.SetBorderColor(b.BorderColor);
    a.SetColorHot(b.ColorHot);
    a.SetColorHotTo(b.ColorHotTo);
    a.SetBorderColorHot(b.BorderColorHot);
    a.SetColorDown(b.ColorDown);
    a.SetColorDownTo(b.ColorDownTo);
    a.SetBorderColorDown(b.BorderColorDown);
    a.SetColorDisabled(b.ColorDisabled);
    a.SetColorDisabledTo(b.ColorDisabledTo);
}

void TLxCustomDropDown::SetSelectionStyle(Integer style) {
    FSelectionStyle = style;
    if (style < 1 || style > 3) return;
    FSelectionColor = kSelectionColors[style - 1][0];
    FSelectionColorTo = kSelectionColors[style - 1][1];
}

namespace {

constexpr TColor kKeep = 0x7FFFFFFF;  // the header font keeps its colour

struct TListStyle {
    TColor Header, HeaderTo, HeaderFont;
    Integer SelectionStyle;
    TColor SelectionText, Line, FixedLine;
};

// Indexed by style number 0 to 12; style 8 has no row.
constexpr TListStyle kListStyles[13] = {
    {0xD68759, 0x933803, 0xFFFFFF, 1, 0x000000, 0x962D00, 0x962D00},
    {0xBDA4A5, 0x957475, kKeep, 1, 0x000000, 0x947C7C, 0x947C7C},
    {0x82C0AF, 0x447A63, kKeep, 1, 0x000000, 0x588060, 0x588060},
    {0x808080, 0x808080, kKeep, 1, 0x000000, 0x808080, 0x808080},
    {0xFFEFE3, 0xFFD2AF, 0x723708, 1, 0x000000, 0xFFD2AF, 0xFFD2AF},
    {0xF2F1F0, 0xC9C2BD, 0x433C37, 1, 0x000000, 0x5C534C, 0x5C534C},
    {clBtnFace, clBtnFace, 0x000000, 0, clHighlightText, 0xC0C0C0, 0x000000},
    {0xEBEEEF, 0x7E9898, 0xFFFFFF, 1, 0x000000, 0x962D00, 0x962D00},
    {},
    {0xF8F7F6, 0xE8E0DB, 0x8B4215, 1, 0x000000, 0x74706F, 0x74706F},
    {0xFFFDF9, 0xFFFAF0, 0x000000, 2, 0x000000, 0xFCF2DA, 0xFCF2DA},
    {0xFDFBFA, 0xFDF3EB, 0x000000, 3, 0x000000, 0xFBD6B8, 0xFBD6B8},
    {clBtnFace, clBtnFace, 0x000000, 0, clHighlightText, 0x808080, 0x808080},
};

}  // namespace

void TLxCustomDropDown::SetListSelectionStyle(Integer style, TColor& line, TColor& fixedLine) {
    if (style == 1) line = 0xF1EDEB, fixedLine = 0xD1BBA4;
    if (style == 2 || style == 3) line = 0xECECF0, fixedLine = 0xD4D2D1;
    TLxCustomDropDown::SetSelectionStyle(style);
}

void TLxCustomDropDown::SetListAppearanceStyle(Integer style, const TListColors& colors) {
    if (style < 0 || style > 12 || style == 8) return;
    const TListStyle& s = kListStyles[style];
    colors.Header = s.Header;
    colors.HeaderTo = s.HeaderTo;
    if (s.HeaderFont != kKeep) colors.HeaderFont.SetColor(s.HeaderFont);
    SetSelectionStyle(s.SelectionStyle);
    colors.SelectionText = s.SelectionText;
    colors.Line = s.Line;
    colors.FixedLine = s.FixedLine;
    if (style == 6 || style == 12) {
        SetSelectionColor(clHighlight);
        SetSelectionColorTo(clHighlight);
    }
}

void TLxCustomDropDown::DrawSelectionBackground(TCanvas* canvas,
                                                const TRect& rect,
                                                TColor outerCornerColor,
                                                Integer kind) {
    if (FSelectionStyle == 0) {
        canvas->Pen()->SetStyle(psSolid);
        canvas->Pen()->SetColor(FSelectionColor);
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(FSelectionColor);
        canvas->Rectangle(rect);
        return;
    }
    if (FSelectionStyle < 1 || FSelectionStyle > 3) return;
    const TSelectionFrame& f = kSelectionFrames[FSelectionStyle - 1];
    DrawSegmentFrame(canvas, FSelectionColor, FSelectionColorTo, f.Mirror, f.MirrorTo, f.LightLine, f.DarkLine,
                     f.Border, f.Corner, outerCornerColor, rect, kind);
}

void TLxCustomDropDown::DrawGradientBackground(TCanvas* canvas,
                                               TColor from,
                                               TColor to,
                                               Integer steps,
                                               const TRect& rect,
                                               TGradientDirection direction) {
    DrawGradient(canvas, from, to, steps, rect, direction == gdHorizontal);
}

void TLxCustomDropDown::StyleItemAppearance(TItemAppearance* appearance, Integer style) {
    if (!appearance) return;
    appearance->SetColorSelectedText(0);
    appearance->SetColorHotText(0);
    if (!HasRow(style)) return;
    const TItemStyle& s = kItemStyles[style];
    appearance->SetColorHot(s.Hot);
    appearance->SetColorHotTo(s.HotTo);
    appearance->SetColorMirrorHot(s.MirrorHot);
    appearance->SetColorMirrorHotTo(s.MirrorHotTo);
    appearance->SetColorSelected(s.Selected);
    appearance->SetColorSelectedTo(s.SelectedTo);
    appearance->SetColorMirrorSelected(s.MirrorSelected);
    appearance->SetColorMirrorSelectedTo(s.MirrorSelectedTo);
    appearance->SetBorderColor(s.Border);
    appearance->SetBorderColorTop(s.BorderTop);
    appearance->SetBorderColorBottom(s.BorderBottom);
    appearance->SetEdgeColor(s.Edge);
    appearance->SetColorSelectedText(s.SelectedText);
}
