// LxGridLooks.cpp - the Look property, the numbered colour presets, the automatic adaptation to the
// desktop's colour scheme, and the effective fixed-cell gradient the control look writes.
#include "celltext/LxStyleIF.h"
#include "grid/model/LxGrid.h"

void TLxStringGrid::WriteFixedGradient(TColor TFixedGradient::*field, TColor value, bool repaint) {
    FFixedGradient.*field = repaint && value != clNone ? ColorToRGB(value) : value;
    if (repaint) Invalidate();
}

void TLxStringGrid::SetLook(TGridLook value) {
    if (value == FLook) return;
    FLook = value;
    if (value != glCustom) {
        for (auto setter : {&TControlLook::SetFixedGradientMirrorFrom, &TControlLook::SetFixedGradientMirrorTo,
                            &TControlLook::SetFixedGradientFrom, &TControlLook::SetFixedGradientTo})
            (FControlLook->*setter)(clNone);
        FFixedGradient.From = FFixedGradient.To = FFixedGradient.MirrorFrom = FFixedGradient.MirrorTo = clNone;
        FSortSettings->ClearHeaderColors();
    }
    ApplyLookColors(value);
    Invalidate();
    if (!Loading()) RepaintFooter();
}

void TLxStringGrid::ApplyLookColors(TGridLook look) {
    switch (look) {
        case glVista:
        case glWin7:
        case glOffice2007: {
            const Integer preset = look == glVista ? 10 : look == glWin7 ? 11 : 4;
            ApplyLook(preset);
            FLastPreset = preset;
            SetSelectionStyle(look == glVista ? 1 : look == glWin7 ? 2 : 3);
            return;
        }
        case glCustom:
            return;
        default:
            break;
    }
    SetSelectionStyle(0);
    if (Loading()) return;
    const bool plain = look == glStandard || look == glSoft || look == glClassic;
    if (plain) SetFixedColor(clBtnFace);
    FFixedGradient.From = ColorToRGB(plain ? clBtnFace : 0xFFFFFF);
    FFixedGradient.To = plain ? clNone : ColorToRGB(clBtnFace);
    FFixedGradient.MirrorFrom = FFixedGradient.MirrorTo = clNone;
    SetGridFixedLineColor(0x808080);
    SetGridLineColor(0xC0C0C0);
    if (look == glLarch || look == glXP) {
        FActiveCellColor = FSelectionColor = 0xEACAB6;
        FActiveCellColorTo = FSelectionColorTo = clNone;
        FSelectionTextColor = clBlack;
        FSearchFooter->SetColor(FFixedGradient.From);
        FSearchFooter->SetColorTo(FFixedGradient.To);
        FControlLook->SetFixedGradientFrom(0xFFFFFF);
        FControlLook->SetFixedGradientTo(look == glXP ? ColorToRGB(clBtnFace) : 0xC0C0C0);
        FControlLook->SetFixedGradientHoverFrom(0xCFD0D1);
        FControlLook->SetFixedGradientHoverTo(0xBEC6C8);
        FControlLook->SetFixedGradientHoverMirrorFrom(0xBEC6C8);
        FControlLook->SetFixedGradientHoverMirrorTo(0xABBCBF);
        FControlLook->SetFixedGradientDownFrom(0x868788);
        FControlLook->SetFixedGradientDownTo(0x737C7E);
        FControlLook->SetFixedGradientDownMirrorFrom(0x737C7E);
        FControlLook->SetFixedGradientDownMirrorTo(0x627376);
        return;
    }
    FActiveCellColor = 0x808080;
    FActiveCellColorTo = clNone;
    FSelectionColor = clHighlight;
    FSelectionTextColor = clHighlightText;
    FSearchFooter->SetColor(clBtnFace);
    FSearchFooter->SetColorTo(clBtnFace);
}

namespace {

// One row of the preset table; clNone in a Keep slot leaves that value alone.
struct TLookPreset {
    Integer Number;
    TGridLook Look;  // glCustom: the look stays
    TColor From, To, MirrorFrom, MirrorTo;
    bool KeepMirrors;      // preset 9: the mirror colours stay as they are
    bool CLGradient;       // From and To also stored in the control look (else cleared there)
    bool CLMirrors;        // mirrors also stored in the control look
    TColor Active, ActiveTo;
    bool SetSelection;     // else the selection stays as step one left it
    TColor Sel, SelText, SelTo;
    TColor Line, FixedLine;
    bool SetHover, SetDown, SetHeaders;
    TColor Hover[5], Down[5], Headers[4];
    Integer Style;  // -1: unchanged
    bool SearchMirrorTo;  // the search footer's second colour is the effective MirrorTo
};

constexpr TColor N = clNone;

// clang-format off
const TLookPreset kPresets[] = {
    {0, glXP, 0xFCE1CB, 0xE0A57D, N, N, false, true, false, 0x94E6FB, 0x1595EE, true, 0x94E6FB, 0x000000, 0x1595EE,
     0xC0C0C0, 0x808080, false, false, false, {}, {}, {}, -1, false},
    {1, glXP, 0xECE2E1, 0xB39698, N, N, false, true, false, 0x94E6FB, 0x1595EE, true, 0x94E6FB, 0x000000, 0x1595EE,
     0xC0C0C0, 0x808080, false, false, false, {}, {}, {}, -1, false},
    {2, glXP, 0xCFF0EA, 0x8CC0B1, N, N, false, true, false, 0x94E6FB, 0x1595EE, true, 0x94E6FB, 0x000000, 0x1595EE,
     0xC0C0C0, 0x808080, false, false, false, {}, {}, {}, -1, false},
    {3, glXP, 0xFFFFFF, 0xCCD4D8, N, N, false, false, false, 0xD8D5D4, 0xD8D5D4, false, 0, 0, 0,
     0xC0C0C0, 0x808080, false, false, false, {}, {}, {}, -1, false},
    {4, glOffice2007, 0xFBF9F6, 0xE8DBD2, N, N, false, true, false, 0x9DD8F9, 0x5EC1F1, true, 0x5EC1F1, 0x000000, N,
     0xF1EDEB, 0xD1BBA4, true, true, false, {0xE4E2DF, 0xDBD3CD, 0xDBD3CD, 0xD2C5BC, 0xB79F87},
     {0xE4C19D, 0xE4C19D, 0xE4C19D, 0xE4C19D, 0xE4C19D}, {}, 3, false},
    {5, glOffice2007, 0xF7F7F7, 0xDEDEDE, N, N, false, true, false, 0x9DD8F9, 0x5EC1F1, true, 0x5EC1F1, 0x000000, N,
     0xE5D7D0, 0x808080, false, false, false, {}, {}, {}, -1, false},
    {6, glXP, clBtnFace, clBtnFace, N, N, false, false, false, clBtnFace, clBtnFace, false, 0, 0, 0,
     0xC0C0C0, 0x808080, false, false, false, {}, {}, {}, -1, false},
    {7, glCustom, 0xFFFFFF, clBtnFace, N, N, false, false, false, 0x94E6FB, 0x1595EE, false, 0, 0, 0,
     0xC0C0C0, 0x808080, false, false, false, {}, {}, {}, -1, false},
    {9, glOffice2007, 0xF3F3F1, 0xCAC9C8, N, N, true, true, false, 0x99CCFF, 0x699CFF, true, 0x95C7F5, 0x000000, N,
     0xE5D7D0, 0x808080, false, false, false, {}, {}, {}, -1, true},
    {10, glVista, 0xFFFFFF, 0xFFFFFF, 0xFAF8F7, 0xF4F2F1, false, false, true, 0xFDF8F1, 0xFCEFD5, true, 0xEACAB6,
     0x000000, N, 0xECECF0, 0xD4D2D1, true, true, true, {0xFFF7E3, 0xFFF7E3, 0xFFEDBD, 0xFBE7B7, 0xE3C993},
     {0xF9E4BC, 0xF9E4BC, 0xF7D68D, 0xF5D18A, 0xAE904F}, {0xFCF9F2, 0xFCF9F2, 0xF9F1E1, 0xF6ECD8}, 1, true},
    {11, glWin7, 0xFDFCFA, 0xFAF0E6, 0xF4E6DC, 0xF7E9DD, false, false, true, 0xFCEBDC, 0xFCDBC1, true, 0xEACAB6,
     0x000000, N, 0xECECF0, 0xD4D2D1, true, true, true, {0xFEFBF8, 0xFAF2ED, 0xF4E4D7, 0xE8D2C1, 0xEEE8E3},
     {0xF1E8DD, 0xF1E4D8, 0xECDBCF, 0xEDDCCF, 0xD5BCAA}, {0xFCF9F2, 0xFCF9F2, 0xF9F1E1, 0xF6ECD8}, 2, true},
    {13, glOffice2007, 0xF5E7DA, 0xF5E7DA, 0xF5E7DA, 0xF5E7DA, false, false, true, 0x5BD5FF, 0x71EFFF, true, 0xFFDBB7,
     0x000000, N, 0xC0C0C0, 0xC7B0A0, true, true, true, {0x6BDFFF, 0xAFEFFF, 0xAFEFFF, 0xE6FCFF, 0x3ABFE8},
     {0x5BD5FF, 0x64E0FF, 0x64E0FF, 0x71EFFF, 0x308AC2}, {0xD6CEC7, 0xD6CEC7, 0xD6CEC7, 0xD6CEC7}, 0, true},
    {14, glOffice2007, 0xE8E3DF, 0xE8E3DF, 0xE8E3DF, 0xE8E3DF, false, false, true, 0x5BD5FF, 0x71EFFF, true, 0xFFDBB7,
     0x000000, N, 0xC0C0C0, 0xBAB5B1, true, true, true, {0x6BDFFF, 0xAFEFFF, 0xAFEFFF, 0xE6FCFF, 0x3ABFE8},
     {0x5BD5FF, 0x64E0FF, 0x64E0FF, 0x71EFFF, 0x308AC2}, {0xAAAAAA, 0xAAAAAA, 0xAAAAAA, 0xAAAAAA}, 0, true},
    {15, glOffice2007, 0x6A6A6A, 0x6A6A6A, 0x6A6A6A, 0x6A6A6A, false, false, true, 0x5BD5FF, 0x71EFFF, true, 0xFFDBB7,
     0x000000, N, 0xC0C0C0, 0x444444, true, true, true, {0x6BDFFF, 0xAFEFFF, 0xAFEFFF, 0xE6FCFF, 0x3ABFE8},
     {0x5BD5FF, 0x64E0FF, 0x64E0FF, 0x71EFFF, 0x308AC2}, {0xBABABA, 0xBABABA, 0xBABABA, 0xBABABA}, 0, true},
};
// clang-format on

}  // namespace

void TLxStringGrid::ApplyLook(Integer preset) {
    FSelectionColor = clHighlight;
    FSelectionTextColor = clHighlightText;
    SetSelectionStyle(0);
    FSortSettings->ClearHeaderColors();
    const TLookPreset* p = nullptr;
    for (const TLookPreset& entry : kPresets)
        if (entry.Number == preset) p = &entry;
    if (preset == 12) SetLook(glStandard);
    if (!p) return Invalidate();
    if (p->Look != glCustom) SetLook(p->Look);
    FFixedGradient.From = ColorToRGB(p->From);
    FFixedGradient.To = ColorToRGB(p->To);
    if (!p->KeepMirrors) {
        FFixedGradient.MirrorFrom = p->MirrorFrom;
        FFixedGradient.MirrorTo = p->MirrorTo;
    }
    FControlLook->FGradient.From = p->CLGradient ? p->From : clNone;
    FControlLook->FGradient.To = p->CLGradient ? p->To : clNone;
    if (p->CLMirrors) {
        FControlLook->FGradient.MirrorFrom = p->MirrorFrom;
        FControlLook->FGradient.MirrorTo = p->MirrorTo;
    }
    FActiveCellColor = p->Active;
    FActiveCellColorTo = p->ActiveTo;
    if (p->SetSelection) {
        FSelectionColor = p->Sel;
        FSelectionTextColor = p->SelText;
        if (p->SelTo != clNone) FSelectionColorTo = p->SelTo;
    }
    FSearchFooter->SetColor(FFixedGradient.From);
    FSearchFooter->SetColorTo(p->SearchMirrorTo ? FFixedGradient.MirrorTo : clNone);
    SetGridLineColor(p->Line);
    SetGridFixedLineColor(p->FixedLine);
    if (p->SetHover) {
        const TColor* h = p->Hover;
        FControlLook->SetFixedGradientHoverFrom(h[0]);
        FControlLook->SetFixedGradientHoverTo(h[1]);
        FControlLook->SetFixedGradientHoverMirrorFrom(h[2]);
        FControlLook->SetFixedGradientHoverMirrorTo(h[3]);
        if (preset == 11)
            FFixedGradient.HoverBorder = h[4];  // the grid's only
        else
            FControlLook->SetFixedGradientHoverBorder(h[4]);
    }
    if (p->SetDown) {
        const TColor* d = p->Down;
        FControlLook->SetFixedGradientDownFrom(d[0]);
        FControlLook->SetFixedGradientDownTo(d[1]);
        FControlLook->SetFixedGradientDownMirrorFrom(d[2]);
        FControlLook->SetFixedGradientDownMirrorTo(d[3]);
        FControlLook->SetFixedGradientDownBorder(d[4]);
    }
    if (p->SetHeaders) {
        FSortSettings->SetHeaderColor(p->Headers[0]);
        FSortSettings->SetHeaderColorTo(p->Headers[1]);
        FSortSettings->SetHeaderMirrorColor(p->Headers[2]);
        FSortSettings->SetHeaderMirrorColorTo(p->Headers[3]);
    }
    if (p->Style >= 0) SetSelectionStyle(p->Style);
    if (preset == 6) SetLook(glXP);
    Invalidate();
}

void TLxStringGrid::SetComponentLook(Integer preset) {
    FLastPreset = preset;
    ApplyLook(preset);
}

void TLxStringGrid::ThemeAdapt() {
    if (Designing()) return;
    static const Integer kPresetOfScheme[] = {0, 1, 2, 3, 4, 9, 5, 13, 14, 15};
    const Integer scheme = DetectColorScheme ? DetectColorScheme() : ::DetectColorScheme();
    if (scheme == FLastScheme || scheme < 0 || scheme > 9) return;
    SetComponentLook(kPresetOfScheme[scheme]);
    FLastScheme = scheme;
}
