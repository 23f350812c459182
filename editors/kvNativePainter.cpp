// kvNativePainter.cpp - the native-theme painter: each element through the visual theme of its theme
// class, falling back to the standard (or base) painter's drawing per call when the class cannot be
// opened. Also the painter unit's shared resources (indicator images, auto-hide bitmaps, scroll-track
// patterns), its palette notifier, start and end.
#include "editors/kvLookAndFeelPainters.h"

#include <memory>

#include "editors/kvLookAndFeels.h"
#include "editors/kvPainterShared.h"
#include "editors/kwOffice11.h"
#include "editors/kwThemeManager.h"
#include "editors/kwUxTheme.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/ImgList.h"
#include "platform/ui/WinText.h"

namespace {

// Theme states by TkvButtonState (default, normal, hot, pressed, disabled).
constexpr int kPushButtonStates[] = {5, 1, 2, 3, 4};
constexpr int kCheckStates[2][5] = {{1, 1, 2, 3, 4}, {5, 5, 6, 7, 8}};
constexpr int kHeaderStates[] = {1, 1, 2, 3, 1};
constexpr int kNormalHotPressedDisabled[] = {1, 1, 2, 3, 4};
constexpr int kNoDisabledState[] = {1, 1, 2, 3, 1};  // header pin, group expand

constexpr int kTmtBorderColor = 3801, kTmtTextColor = 3803;

HTHEME Theme(TkwThemeClass c) { return GetThemeHandle(c); }
const TkvStandardLookAndFeelPainter* Standard() { return TkvStandardLookAndFeelPainter::Instance(); }
const TkvCustomLookAndFeelPainter* Base() { return TkvCustomLookAndFeelPainter::Instance(); }

void DrawPart(TkvCanvas* canvas, HTHEME theme, int part, int state, const TRect& r, const TRect* clip = nullptr) {
    kwtheme::DrawThemeBackground(theme, canvas->Handle(), part, state, r, clip);
}

// The content margins of a part measured on (0, 0, 100, 100): left, top, right, bottom.
TRect ContentMargins(HTHEME theme, HDC dc, int part, int state) {
    const RECT box{0, 0, 100, 100};
    RECT content = box;
    kwtheme::GetThemeBackgroundContentRect(theme, dc, part, state, box, content);
    return TRect{content.left, content.top, 100 - content.right, 100 - content.bottom};
}

TSize PartSize(HTHEME theme, int part, int state, THEMESIZE kind = TS_TRUE) {
    SIZE size{0, 0};
    kwtheme::GetThemePartSize(theme, nullptr, part, state, nullptr, kind, size);
    return size;
}

bool ThemeColor(HTHEME theme, int part, int state, int property, TColor& color) {
    COLORREF value = 0;
    if (!theme || FAILED(kwtheme::GetThemeColor(theme, part, state, property, value))) return false;
    color = TColor(value);
    return true;
}

DWORD ThemeTextFlags(const TkvPainterText& text) {
    static const DWORD kHorz[] = {0, DT_RIGHT, DT_CENTER};
    static const DWORD kVert[] = {0, DT_BOTTOM, DT_VCENTER};
    return kHorz[text.HorzAlign] | kVert[text.VertAlign] | (text.MultiLine ? DT_WORDBREAK : DT_SINGLELINE) |
           (text.ShowEndEllipsis ? DT_END_ELLIPSIS : 0) | DT_NOPREFIX | DT_EDITCONTROL;
}

int ScrollArrowState(TkvArrowDirection direction, TkvButtonState state) {
    const int offsets[] = {1, 1, 2, 3, 4};
    return direction * 4 + offsets[state];
}

// --- Resources ---

std::unique_ptr<TImageList> gIndicatorImages;
std::unique_ptr<TBitmap> gAutoHide[2];
std::unique_ptr<TBitmap> gTrackPatterns[2];
TkvSystemPaletteChangedNotifier* gPaletteNotifier = nullptr;
Integer gNativePainterStartCount = 0;

std::unique_ptr<TBitmap> LoadResourceBitmap(const char* name) {
    auto bitmap = std::make_unique<TBitmap>();
    try {
        bitmap->LoadFromResourceName(GetModuleHandleW(nullptr), name);
    } catch (const Exception&) {
        // a missing resource leaves the bitmap empty
    }
    return bitmap;
}

void LoadIndicatorImages() {
    gIndicatorImages = std::make_unique<TImageList>(nullptr);
    const char* const names[] = {"KV_ARROWBITMAP", "KV_EDITBITMAP", "KV_INSERTBITMAP", "KV_MULTIDOTBITMAP",
                                 "KV_MULTIARROWBITMAP"};
    bool sized = false;
    for (const char* name : names) {
        std::unique_ptr<TBitmap> bitmap = LoadResourceBitmap(name);
        if (bitmap->Empty()) continue;
        if (!sized) {
            gIndicatorImages->SetWidth(bitmap->Width());
            gIndicatorImages->SetHeight(bitmap->Height());
            sized = true;
        }
        gIndicatorImages->AddMasked(bitmap.get(), clWhite);
    }
}

// The radio images follow the system colours: the next use refills them.
class TSystemPaletteChangedNotifier : public TkvSystemPaletteChangedNotifier {
public:
    TSystemPaletteChangedNotifier() : TkvSystemPaletteChangedNotifier(true) {}
    void NotifyPaletteChanged() override { ClearRadioButtonImages(); }
};

}  // namespace

// The images are read at their first use: most programs never draw them, and reading them lengthened every
// start.
TImageList* PainterIndicatorImages() {
    if (!gIndicatorImages) LoadIndicatorImages();
    return gIndicatorImages.get();
}

TBitmap* PainterAutoHideBitmap(Integer index) {
    if (index != 0 && index != 1) return nullptr;
    if (!gAutoHide[index]) {
        gAutoHide[index] = LoadResourceBitmap(index == 0 ? "KV_AUTOHIDEON" : "KV_AUTOHIDEOFF");
        gAutoHide[index]->SetTransparentMode(tmAuto);
    }
    return gAutoHide[index].get();
}

TBitmap* ScrollTrackPattern(bool dark) {
    if (!gTrackPatterns[dark]) RebuildScrollBarPatternBitmap();
    return gTrackPatterns[dark].get();
}

void RebuildScrollBarPatternBitmap() {
    const TColor colors[2][2] = {{clBtnFace, clBtnHighlight}, {clBlack, cl3DDkShadow}};
    for (Integer dark = 0; dark < 2; ++dark) {
        if (!gTrackPatterns[dark]) {
            gTrackPatterns[dark] = std::make_unique<TBitmap>();
            gTrackPatterns[dark]->SetSize(8, 8);
        }
        TCanvas* canvas = gTrackPatterns[dark]->Canvas();
        for (Integer y = 0; y < 8; ++y)
            for (Integer x = 0; x < 8; ++x)
                canvas->SetPixel(x, y, ColorToRGB(colors[dark][(x + y) % 2]));
    }
}

void StartKvLookAndFeelPainters() {
    if (gNativePainterStartCount++ > 0) return;
    gPaletteNotifier = new TSystemPaletteChangedNotifier;
}

void FinishKvLookAndFeelPainters() {
    if (--gNativePainterStartCount > 0) return;
    FreeAndNil(gPaletteNotifier);
    gAutoHide[0].reset();
    gAutoHide[1].reset();
    gTrackPatterns[0].reset();
    gTrackPatterns[1].reset();
    gIndicatorImages.reset();
    FreeRadioButtonImages();
}

// --- TkvWinXPLookAndFeelPainter ---

HX_CLASS_IMPL(TkvWinXPLookAndFeelPainter)

const TkvWinXPLookAndFeelPainter* TkvWinXPLookAndFeelPainter::Instance() {
    static const TkvWinXPLookAndFeelPainter instance;
    return &instance;
}

TColor TkvWinXPLookAndFeelPainter::PaletteColor(Integer index) const {
    if (index == 7) return TColor(0x800000);
    if (index == 40) return TColor(0xD5FFFF);
    if (index == 38) {
        TColor color = clBtnShadow;  // when the theme has no border colour
        ThemeColor(Theme(tcComboBox), 1, 1, kTmtBorderColor, color);
        return color;
    }
    return TkvStandardLookAndFeelPainter::PaletteColor(index);
}

void TkvWinXPLookAndFeelPainter::PaintArrowButton(TkvCanvas* canvas,
                                                  const TRect& r,
                                                  TkvButtonState state,
                                                  TkvArrowDirection direction,
                                                  bool paintFace) const {
    if (HTHEME theme = Theme(tcScrollBar)) return DrawPart(canvas, theme, 1, ScrollArrowState(direction, state), r);
    Base()->PaintArrowButton(canvas, r, state, direction, paintFace);
}

void TkvWinXPLookAndFeelPainter::PaintButtonFace(TkvCanvas* canvas, const TRect& r, TkvButtonState state) const {
    if (HTHEME theme = Theme(tcButton)) return DrawPart(canvas, theme, 1, kPushButtonStates[state], r);
    Base()->PaintButtonFace(canvas, r, state);
}

Integer TkvWinXPLookAndFeelPainter::FrameWidth() const { return Theme(tcListView) ? 1 : Standard()->FrameWidth(); }

void TkvWinXPLookAndFeelPainter::PaintFrame(TkvCanvas* canvas, const TRect& r) const {
    HTHEME theme = Theme(tcListView);
    if (!theme) return Standard()->PaintFrame(canvas, r);
    HDC dc = canvas->Handle();
    const int saved = SaveDC(dc);
    const TRect inside = InflatedRect(r, -1, -1);
    ExcludeClipRect(dc, inside.left, inside.top, inside.right, inside.bottom);
    DrawPart(canvas, theme, 5, 0, r);
    RestoreDC(dc, saved);
}

Integer TkvWinXPLookAndFeelPainter::ButtonFrameWidth(TkvButtonState state) const {
    HTHEME theme = Theme(tcButton);
    return theme ? ContentMargins(theme, nullptr, 1, kPushButtonStates[state]).left : 2;
}

TColor TkvWinXPLookAndFeelPainter::ButtonFaceColor(TkvButtonState state) const {
    TColor color = clBtnFace;  // the theme schema has no face-colour property: the base colour stands
    ThemeColor(Theme(tcButton), 1, kPushButtonStates[state], 204, color);
    return color;
}

TRect TkvWinXPLookAndFeelPainter::ButtonFocusArea(TkvCanvas* canvas, const TRect& r) const {
    HTHEME theme = Theme(tcButton);
    RECT content = r;
    if (theme && SUCCEEDED(kwtheme::GetThemeBackgroundContentRect(theme, canvas->Handle(), 1, 1, r, content)))
        return content;
    return Base()->ButtonFocusArea(canvas, r);
}

// Without the button theme class (themes switched off while this painter was chosen) the widths and the
// radio glyph are the standard look's, the painter this one derives from, not zeros and nothing.
TRect TkvWinXPLookAndFeelPainter::ButtonGroupFrameWidths(Integer count, Integer index) const {
    HTHEME theme = Theme(tcButton);
    if (!theme) return TkvStandardLookAndFeelPainter::ButtonGroupFrameWidths(count, index);
    HDC dc = GetDC(nullptr);
    TRect widths = ContentMargins(theme, dc, 1, 1);
    ReleaseDC(nullptr, dc);
    if (kwtheme::IsThemeBackgroundPartiallyTransparent(theme, 1, 1)) {
        --widths.left, --widths.top;
        ++widths.right, ++widths.bottom;
    }
    return widths;
}

TColor TkvWinXPLookAndFeelPainter::ButtonGlyphColor(TkvButtonState state) const {
    TColor color;
    if (ThemeColor(Theme(tcButton), 1, kPushButtonStates[state], kTmtTextColor, color)) return color;
    return Base()->ButtonGlyphColor(state);
}

void TkvWinXPLookAndFeelPainter::PaintPushButton(TkvCanvas* canvas,
                                                 const TRect& r,
                                                 const String& caption,
                                                 TkvButtonState state,
                                                 bool drawFrame,
                                                 TColor bkColor,
                                                 TColor textColor) const {
    HTHEME theme = Theme(tcButton);
    if (!theme) return Base()->PaintPushButton(canvas, r, caption, state, drawFrame, bkColor, textColor);
    DrawPart(canvas, theme, 1, kPushButtonStates[state], r);
    std::wstring wide = ToWin(caption);
    kwtheme::DrawThemeText(theme, canvas->Canvas()->HandleWithTools(), 1, kPushButtonStates[state], wide.c_str(),
                           int(wide.size()), DT_CENTER | DT_VCENTER | DT_SINGLELINE, 0, r);
}

void TkvWinXPLookAndFeelPainter::PaintExpander(TkvCanvas* canvas, const TRect& r, bool expanded, TColor color) const {
    HTHEME theme = Theme(tcTreeView);
    if (!theme) return Standard()->PaintExpander(canvas, r, expanded, color);
    DrawPart(canvas, theme, 2, expanded ? 2 : 1, r);
    canvas->ExcludeClipArea(r);
}

void TkvWinXPLookAndFeelPainter::PaintGroupExpandButton(TkvCanvas* canvas,
                                                        const TRect& r,
                                                        bool expanded,
                                                        TkvButtonState state) const {
    if (HTHEME theme = Theme(tcExplorerBar))
        return DrawPart(canvas, theme, expanded ? 6 : 7, kNoDisabledState[state], r);
    Standard()->PaintGroupExpandButton(canvas, r, expanded, state);
}

void TkvWinXPLookAndFeelPainter::PaintSmallExpander(TkvCanvas* canvas,
                                                    const TRect& r,
                                                    bool expanded,
                                                    TColor,
                                                    TColor bkColor) const {
    if (Theme(tcTreeView)) return PaintExpander(canvas, r, expanded, clDefault);
    Base()->PaintSmallExpander(canvas, r, expanded, bkColor, clDefault);
}

Integer TkvWinXPLookAndFeelPainter::ExpanderSize() const {
    HTHEME theme = Theme(tcTreeView);
    return theme ? PartSize(theme, 2, 2).cx : Standard()->ExpanderSize();
}

Integer TkvWinXPLookAndFeelPainter::GroupExpandButtonSize() const {
    HTHEME theme = Theme(tcExplorerBar);
    return theme ? PartSize(theme, 7, 1).cx : Base()->GroupExpandButtonSize();
}

bool TkvWinXPLookAndFeelPainter::GroupExpandButtonHitTest(const TRect& r, TPoint p) const {
    HTHEME theme = Theme(tcExplorerBar);
    if (!theme) return Base()->GroupExpandButtonHitTest(r, p);
    HRGN region = nullptr;
    if (FAILED(kwtheme::GetThemeBackgroundRegion(theme, nullptr, 7, 1, r, region)) || !region) return PointInRect(r, p);
    const bool inside = PtInRegion(region, p.x, p.y);
    DeleteObject(region);
    return inside;
}

Integer TkvWinXPLookAndFeelPainter::SmallExpanderSize() const {
    return Theme(tcTreeView) ? ExpanderSize() : Base()->SmallExpanderSize();
}

Integer TkvWinXPLookAndFeelPainter::CheckFrameWidth() const { return Theme(tcButton) ? 0 : Base()->CheckFrameWidth(); }

void TkvWinXPLookAndFeelPainter::PaintTick(TkvCanvas* canvas,
                                           const TRect& r,
                                           TkvButtonState state,
                                           bool checked,
                                           TColor color) const {
    if (HTHEME theme = Theme(tcButton)) return DrawPart(canvas, theme, 3, kCheckStates[checked][state], r);
    Base()->PaintTick(canvas, r, state, checked, color);
}

void TkvWinXPLookAndFeelPainter::PaintCheckFrame(TkvCanvas* canvas, const TRect& r, TkvButtonState state) const {
    if (!Theme(tcButton)) Standard()->PaintCheckFrame(canvas, r, state);
}

void TkvWinXPLookAndFeelPainter::PaintRadioGlyph(TkvCanvas* canvas,
                                                 Integer x,
                                                 Integer y,
                                                 TkvButtonState state,
                                                 bool checked,
                                                 bool focused,
                                                 TColor bkColor,
                                                 bool selected) const {
    HTHEME theme = Theme(tcButton);
    if (!theme) return Standard()->PaintRadioGlyph(canvas, x, y, state, checked, focused, bkColor, selected);
    const int themeState = kCheckStates[checked][state];
    const TSize size = PartSize(theme, 2, themeState);
    DrawPart(canvas, theme, 2, themeState, TRect{x, y, x + size.cx, y + size.cy});
}

void TkvWinXPLookAndFeelPainter::PaintThemeText(TkvCanvas* canvas,
                                                HTHEME theme,
                                                const TkvPainterText& text,
                                                const TRect& r,
                                                Integer stateId,
                                                Integer partId) const {
    if (!text.Text) return;
    if (text.Font) canvas->SetFont(text.Font);
    canvas->Font()->SetColor(text.TextColor);
    std::wstring wide = ToWin(*text.Text);
    kwtheme::DrawThemeText(theme, canvas->Canvas()->HandleWithTools(), partId, stateId, wide.c_str(), int(wide.size()),
                           ThemeTextFlags(text), 0, r);
}

void TkvWinXPLookAndFeelPainter::PaintHeader(TkvCanvas* canvas,
                                             const TRect& bounds,
                                             const TRect& textBounds,
                                             TkvNeighbors neighbors,
                                             TkvBorders borders,
                                             TkvButtonState state,
                                             const TkvPainterText& text,
                                             TColor bkColor,
                                             const TkvDrawBackgroundEvent& onDrawBackground,
                                             bool isLast) const {
    HTHEME theme = Theme(tcHeader);
    if (!theme)
        return Base()->PaintHeader(canvas, bounds, textBounds, neighbors, borders, state, text, bkColor,
                                   onDrawBackground, isLast);
    const int themeState = kHeaderStates[state];
    const bool lastPart =
        isLast && themeState == 1 && (Office11ColorScheme() == osNormalColor || Office11ColorScheme() == osHomestead);
    const int part = lastPart ? 3 : 1;
    DrawPart(canvas, theme, part, themeState, bounds);
    const TRect r = state == kvbsPressed ? OffsetRectBy(textBounds, 1, 1) : textBounds;
    PaintThemeText(canvas, theme, text, r, themeState, part);
}

void TkvWinXPLookAndFeelPainter::PaintHeaderControlSection(TkvCanvas* canvas,
                                                           const TRect& r,
                                                           const TRect& textBounds,
                                                           TkvNeighbors neighbors,
                                                           TkvBorders borders,
                                                           TkvButtonState state,
                                                           const TkvPainterText& text,
                                                           TColor bkColor) const {
    canvas->Brush()->SetStyle(bsSolid);
    canvas->SetBrushColor(clBtnFace);
    canvas->FillRect(r);
    PaintHeader(canvas, r, textBounds, neighbors, borders, state, text, bkColor, nullptr, false);
}

void TkvWinXPLookAndFeelPainter::PaintSortingMark(TkvCanvas* canvas, const TRect& r, bool ascending) const {
    TkvUltraFlatLookAndFeelPainter::Instance()->PaintSortingMark(canvas, r, ascending);
}

Integer TkvWinXPLookAndFeelPainter::HeaderBorderWidth() const {
    HTHEME theme = Theme(tcHeader);
    if (!theme) return Standard()->HeaderBorderWidth();
    const TRect margins = ContentMargins(theme, nullptr, 1, 1);
    return (margins.left + margins.top) / 2;
}

TRect TkvWinXPLookAndFeelPainter::GetHeaderControlSectionContentBounds(const TRect& r, TkvButtonState state) const {
    if (!Theme(tcHeader)) return Base()->GetHeaderControlSectionContentBounds(r, state);
    return InflatedRect(r, -HeaderBorderWidth(), -HeaderBorderWidth());
}

void TkvWinXPLookAndFeelPainter::PaintFooterCell(TkvCanvas* canvas,
                                                 const TRect& r,
                                                 const TkvPainterText& text,
                                                 TColor bkColor,
                                                 const TkvDrawBackgroundEvent& onDrawBackground) const {
    HTHEME theme = Theme(tcTrackBar);
    if (!theme) return Base()->PaintFooterCell(canvas, r, text, bkColor, onDrawBackground);
    DrawPart(canvas, theme, 1, 1, r);
    PaintThemeText(canvas, theme, text, GetFooterCellTextBounds(r), 1, 1);
}

Integer TkvWinXPLookAndFeelPainter::FooterCellBorderWidth() const {
    HTHEME theme = Theme(tcTrackBar);
    return theme ? ContentMargins(theme, nullptr, 1, 1).left : Standard()->FooterCellBorderWidth();
}

void TkvWinXPLookAndFeelPainter::PaintFooterBorder(TkvCanvas* canvas, const TRect& r) const {
    HTHEME theme = Theme(tcEdit);
    if (!theme) return Standard()->PaintFooterBorder(canvas, r);
    kwtheme::DrawThemeEdge(theme, canvas->Handle(), 0, 0, r, BDR_RAISEDINNER, BF_RECT, nullptr);
}

void TkvWinXPLookAndFeelPainter::PaintCloseButton(TkvCanvas* canvas, const TRect& r, TkvButtonState state) const {
    if (HTHEME theme = Theme(tcWindow)) return DrawPart(canvas, theme, 19, kNormalHotPressedDisabled[state], r);
    Base()->PaintCloseButton(canvas, r, state);
}

void TkvWinXPLookAndFeelPainter::PaintFilterDropDownButton(TkvCanvas* canvas,
                                                           const TRect& r,
                                                           TkvButtonState state,
                                                           bool active) const {
    if (HTHEME theme = Theme(tcComboBox)) return DrawPart(canvas, theme, 1, kNormalHotPressedDisabled[state], r);
    Standard()->PaintFilterDropDownButton(canvas, r, state, active);
}

TPoint TkvWinXPLookAndFeelPainter::CheckButtonSize() const {
    HTHEME theme = Theme(tcButton);
    if (!theme) return Base()->CheckButtonSize();
    const TSize size = PartSize(theme, 3, 5);
    return TPoint{size.cx, size.cy};
}

TPoint TkvWinXPLookAndFeelPainter::CloseButtonSize() const {
    HTHEME theme = Theme(tcWindow);
    if (!theme) return Base()->CloseButtonSize();
    const TSize size = PartSize(theme, 19, 1);
    return TPoint{size.cx + 4, size.cy + 4};
}

TPoint TkvWinXPLookAndFeelPainter::AutoHideButtonSize() const {
    HTHEME theme = Theme(tcExplorerBar);
    if (!theme) return Base()->AutoHideButtonSize();
    const TSize size = PartSize(theme, 3, 1);
    return TPoint{size.cx, size.cy};
}

void TkvWinXPLookAndFeelPainter::PaintPlusButton(TkvCanvas* canvas, const TRect& r, TkvButtonState state) const {
    HTHEME theme = Theme(tcButton);
    if (!theme) return Base()->PaintPlusButton(canvas, r, state);
    DrawPart(canvas, theme, 1, kPushButtonStates[state], r);
    TRect inside = InflatedRect(r, -2, -2);
    if (state == kvbsDisabled) inside = OffsetRectBy(inside, 1, 1);
    Standard()->PaintPlusGlyph(canvas, inside, state);
}

void TkvWinXPLookAndFeelPainter::PaintAutoHideButton(TkvCanvas* canvas,
                                                     const TRect& r,
                                                     TkvButtonState state,
                                                     Integer index,
                                                     TColor bkColor) const {
    HTHEME theme = Theme(tcExplorerBar);
    if (!theme) return Base()->PaintAutoHideButton(canvas, r, state, index, bkColor);
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf32bit);
    bitmap.SetSize(RectWidth(r), RectHeight(r));
    bitmap.Canvas()->Brush()->SetColor(bkColor);
    bitmap.Canvas()->FillRect({0, 0, RectWidth(r), RectHeight(r)});
    kwtheme::DrawThemeBackground(theme, bitmap.Canvas()->Handle(), 3, kNoDisabledState[state],
                                 TRect{0, 0, RectWidth(r), RectHeight(r)});
    if (index == 0) canvas->RotateBitmap(&bitmap, 1, false);
    canvas->DrawGraphic(r.left, r.top, &bitmap);
}

void TkvWinXPLookAndFeelPainter::PaintTab(TkvCanvas* canvas,
                                          const TRect& bounds,
                                          const TRect& textBounds,
                                          TkvButtonState state,
                                          TkvBorders borders,
                                          bool vertical,
                                          const TkvPainterText& text) const {
    HTHEME theme = Theme(tcTab);
    if (!theme) return;
    const int themeState = kNormalHotPressedDisabled[state];
    TRect r = bounds, clip = bounds;
    if (!vertical) {
        if (!HasBorder(borders, bLeft)) r.left -= 2;
        if (!HasBorder(borders, bRight)) r.right += 2;
    } else {
        if (!HasBorder(borders, bTop)) r.top -= 2;
        if (!HasBorder(borders, bBottom)) r.bottom += 2;
    }
    if (state == kvbsPressed)
        ++r.bottom;
    else
        --clip.bottom;
    if (vertical) {
        TBitmap bitmap;
        bitmap.SetPixelFormat(pf32bit);
        bitmap.SetSize(RectHeight(r), RectWidth(r));
        kwtheme::DrawThemeBackground(theme, bitmap.Canvas()->Handle(), 1, themeState,
                                     TRect{0, 0, RectHeight(r), RectWidth(r)});
        canvas->RotateBitmap(&bitmap, 1, true);
        canvas->DrawGraphic(r.left, r.top, &bitmap);
    } else {
        DrawPart(canvas, theme, 1, themeState, r, &clip);
    }
    TRect textRect = textBounds;
    if (state == kvbsPressed) (vertical ? textRect.right : textRect.bottom) -= 2;
    TkvPainterText centred = text;
    centred.HorzAlign = taCenter;
    centred.VertAlign = taVCenter;
    centred.MultiLine = false;
    PaintThemeText(canvas, theme, centred, textRect, themeState, 1);
}

void TkvWinXPLookAndFeelPainter::PaintTabBorder(TkvCanvas* canvas,
                                                const TRect& r,
                                                Integer side,
                                                TkvBorders borders,
                                                bool vertical) const {
    if (!Theme(tcTab)) Standard()->PaintTabBorder(canvas, r, side, borders, vertical);
}

void TkvWinXPLookAndFeelPainter::PaintTabsRoot(TkvCanvas* canvas,
                                               const TRect& r,
                                               bool vertical,
                                               TkvBorders borders) const {
    HTHEME theme = Theme(tcTab);
    if (!theme) return Standard()->PaintTabsRoot(canvas, r, vertical, borders);
    RECT content = r;
    kwtheme::GetThemeBackgroundContentRect(theme, canvas->Handle(), 9, 0, r, content);
    TRect pane = r;
    if (vertical) {
        pane.right += 10;
        pane.bottom += (r.bottom - content.bottom) - (content.top - r.top);
    } else {
        pane.bottom += 10;
        pane.right += (r.right - content.right) - (content.left - r.left);
    }
    DrawPart(canvas, theme, 9, 0, pane, &r);
}

Integer TkvWinXPLookAndFeelPainter::TabExtentBefore(bool vertical) const { return Theme(tcTab) ? 1 : 0; }
Integer TkvWinXPLookAndFeelPainter::TabExtentAfter(bool vertical) const { return Theme(tcTab) ? 1 : 0; }

void TkvWinXPLookAndFeelPainter::PaintIndicatorCell(TkvCanvas* canvas,
                                                    const TRect& r,
                                                    const TkvDrawBackgroundEvent& onDrawBackground,
                                                    TColor bkColor,
                                                    Integer kind) const {
    TkvFlatLookAndFeelPainter::Instance()->TkvCustomLookAndFeelPainter::PaintIndicatorCell(canvas, r, onDrawBackground,
                                                                                           bkColor, kind);
}

void TkvWinXPLookAndFeelPainter::PaintScrollElement(TkvCanvas* canvas,
                                                    bool horizontal,
                                                    const TRect& r,
                                                    TkvScrollBarPart part,
                                                    TkvButtonState state) const {
    if (IsRectEmptyEx(r)) return;
    HTHEME theme = Theme(tcScrollBar);
    if (!theme || part == spNone) return Standard()->PaintScrollElement(canvas, horizontal, r, part, state);
    const int themeState = kNormalHotPressedDisabled[state];
    switch (part) {
        case spLineUp:
        case spLineDown:
            return PaintArrowButton(canvas, r, state, ScrollPartDirection(horizontal, part), true);
        case spThumb:
            DrawPart(canvas, theme, horizontal ? 2 : 3, themeState, r);
            DrawPart(canvas, theme, horizontal ? 8 : 9, 0, r);
            return;
        case spPageUp:
            return DrawPart(canvas, theme, horizontal ? 4 : 6, themeState, r);
        default:
            return DrawPart(canvas, theme, horizontal ? 5 : 7, themeState, r);
    }
}

void TkvWinXPLookAndFeelPainter::PaintNavigationHeader(TkvCanvas* canvas,
                                                       const TRect& r,
                                                       const TkvDrawBackgroundEvent& onDrawBackground,
                                                       Integer arrowOffset,
                                                       Integer arrows,
                                                       const TkvNavigationViewParams& view,
                                                       TkvNeighbors neighbors,
                                                       const String* text) const {
    TkvPainterText caption{text, view.Font, view.TextColor, taCenter, taVCenter, false, false};
    PaintHeader(canvas, r, r, neighbors, GetHeaderBorders(neighbors), kvbsNormal, caption, view.Color, onDrawBackground,
                !(neighbors & kvNeighbor(nbRight)));
    PaintSideArrows(canvas, r, arrowOffset, arrows);
}

void TkvWinXPLookAndFeelPainter::PaintSplitter(TkvCanvas* canvas,
                                               const TRect& r,
                                               bool horizontal,
                                               TBitmap* backgroundBitmap,
                                               TColor backgroundColor) const {
    TColor border;
    if (!Theme(tcListView) || !ThemeColor(Theme(tcComboBox), 1, 1, kTmtBorderColor, border))
        return Standard()->PaintSplitter(canvas, r, horizontal, backgroundBitmap, backgroundColor);
    const TRect rest = PaintSplitterEdges(canvas, r, horizontal, border);
    canvas->FrameRectWithBorders(rest, backgroundBitmap, backgroundColor, 0, clDefault);
}
