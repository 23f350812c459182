// kvButton.cpp - the painted push button, its colours and its shared glyph images.
#include "editors/controls/kvButton.h"

#include <algorithm>

#include "editors/kvMessageUtils.h"
#include "editors/kwThemeManager.h"
#include "editors/kwUxTheme.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/WinText.h"

namespace {

constexpr Integer kArrowPartWidth = 15;
constexpr int kThemePushButtonPart = 1, kThemePushButtonNormal = 1;  // BP_PUSHBUTTON, PBS_NORMAL
TkvGlyphCache* gGlyphCache = nullptr;

TkvGlyphCache* GlyphCache() {
    if (!gGlyphCache) gGlyphCache = new TkvGlyphCache;
    return gGlyphCache;
}

// Frees the cache once the last list has gone.
void ReleaseGlyphCacheIfEmpty() {
    if (gGlyphCache && gGlyphCache->Empty()) {
        delete gGlyphCache;
        gGlyphCache = nullptr;
    }
}

// A monochrome mask of a bitmap: black where it has a colour (or, inverted, where it has not).
class TColorMask {
public:
    TColorMask(TBitmap* image, TColor color, bool blackWhereColor)
        : FWidth(image->Width()), FHeight(image->Height()), FDC(CreateCompatibleDC(nullptr)),
          FBitmap(CreateBitmap(FWidth, FHeight, 1, 1, nullptr)), FOld(SelectObject(FDC, FBitmap)) {
        HDC source = image->Canvas()->Handle();
        const COLORREF oldBack = SetBkColor(source, static_cast<COLORREF>(ColorToRGB(color)));
        // Pixels of the background colour become 1 (white).
        BitBlt(FDC, 0, 0, FWidth, FHeight, source, 0, 0, blackWhereColor ? NOTSRCCOPY : SRCCOPY);
        SetBkColor(source, oldBack);
    }
    ~TColorMask() {
        SelectObject(FDC, FOld);
        DeleteObject(FBitmap);
        DeleteDC(FDC);
    }
    TColorMask(const TColorMask&) = delete;
    TColorMask& operator=(const TColorMask&) = delete;

    // Paints color into dest wherever the mask is black (0xB8074A: mask ? dest : brush).
    void PaintInto(HDC dest, Integer x, Integer y, TColor color) const {
        HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(color)));
        HGDIOBJ oldBrush = SelectObject(dest, brush);
        const COLORREF oldText = SetTextColor(dest, RGB(0, 0, 0));
        const COLORREF oldBack = SetBkColor(dest, RGB(255, 255, 255));
        BitBlt(dest, x, y, FWidth, FHeight, FDC, 0, 0, 0x00B8074A);
        SetTextColor(dest, oldText);
        SetBkColor(dest, oldBack);
        SelectObject(dest, oldBrush);
        DeleteObject(brush);
    }

private:
    Integer FWidth, FHeight;
    HDC FDC;
    HBITMAP FBitmap;
    HGDIOBJ FOld;
};

}  // namespace

TkvGlyphCache* GlyphCacheIfAny() { return gGlyphCache; }

// --- Layout ---

TkvButtonLayoutResult CalcButtonGlyphLayout(const TRect& client, TSize glyph, TSize text, TButtonLayout layout,
                                            Integer margin, Integer spacing) {
    const Integer w = client.right - client.left, h = client.bottom - client.top;
    const bool horizontal = layout == blGlyphLeft || layout == blGlyphRight;
    TPoint glyphPos{}, textPos{};
    if (horizontal) {
        glyphPos.y = (h - glyph.cy) / 2;
        textPos.y = (h - text.cy - 1) / 2;
    } else {
        glyphPos.x = (w - glyph.cx) / 2;
        textPos.x = (w - text.cx) / 2;
    }
    if (text.cx == 0 || glyph.cx == 0 || glyph.cy == 0) spacing = 0;
    const Integer extent = horizontal ? w : h;
    const Integer glyphLen = horizontal ? glyph.cx : glyph.cy, textLen = horizontal ? text.cx : text.cy;
    if (margin == -1) {
        if (spacing == -1)
            margin = spacing = (extent - glyphLen - textLen) / 3;
        else
            margin = (extent - (glyphLen + spacing + textLen)) / 2;
    } else if (spacing == -1) {
        spacing = (extent - margin - glyphLen - textLen) / 2;
    }
    switch (layout) {
        case blGlyphLeft:
            glyphPos.x = margin;
            textPos.x = glyphPos.x + glyph.cx + spacing;
            break;
        case blGlyphRight:
            glyphPos.x = w - margin - glyph.cx;
            textPos.x = glyphPos.x - spacing - text.cx;
            break;
        case blGlyphTop:
            glyphPos.y = margin;
            textPos.y = glyphPos.y + glyph.cy + spacing;
            break;
        case blGlyphBottom:
            glyphPos.y = h - margin - glyph.cy;
            textPos.y = glyphPos.y - spacing - text.cy;
            break;
    }
    TkvButtonLayoutResult result;
    result.GlyphPos = {client.left + glyphPos.x, client.top + glyphPos.y};
    result.TextBounds = {client.left + textPos.x, client.top + textPos.y, client.left + textPos.x + text.cx,
                         client.top + textPos.y + text.cy};
    return result;
}

// --- Colours ---

HX_CLASS_IMPL_DESCRIBED(TkvButtonColors)

void TkvButtonColors::Describe(TClassInfoBuilder& b) {
    using C = TkvButtonColors;
    b.Property("Default", &C::Get<kvbsDefault>, &C::Set<kvbsDefault>).Stored(&C::Stores<kvbsDefault>);
    b.Property("Normal", &C::Get<kvbsNormal>, &C::Set<kvbsNormal>).Stored(&C::Stores<kvbsNormal>);
    b.Property("Hot", &C::Get<kvbsHot>, &C::Set<kvbsHot>).Stored(&C::Stores<kvbsHot>);
    b.Property("Pressed", &C::Get<kvbsPressed>, &C::Set<kvbsPressed>).Stored(&C::Stores<kvbsPressed>);
    b.Property("Disabled", &C::Get<kvbsDisabled>, &C::Set<kvbsDisabled>).Stored(&C::Stores<kvbsDisabled>);
}

void TkvButtonColors::Assign(TPersistent* source) {
    auto* colors = dynamic_cast<TkvButtonColors*>(source);
    if (!colors) return TPersistent::Assign(source);
    FColors = colors->FColors;
    FAssignedColors = colors->FAssignedColors;
    Changed();
}

void TkvButtonColors::SetColor(TkvButtonState state, TColor value) {
    if (value == clNone || value == clDefault) {
        if (FColors[state] == clDefault && !(FAssignedColors & kvButtonStateBit(state))) return;
        FColors[state] = clDefault;
        FAssignedColors &= ~kvButtonStateBit(state);
    } else {
        if (FColors[state] == value) return;
        FColors[state] = value;
        FAssignedColors |= kvButtonStateBit(state);
    }
    Changed();
}

void TkvButtonColors::SetAssignedColors(TkvButtonStates value) {
    if (!FOwner->InState(csDesigning) || value == FAssignedColors) return;
    for (Integer s = kvbsDefault; s <= kvbsDisabled; ++s) {
        const TkvButtonStates bit = kvButtonStateBit(TkvButtonState(s));
        if (!(value & bit)) FColors[s] = clDefault;
        if (FColors[s] == clDefault) value &= ~bit;
    }
    FAssignedColors = value;
    Changed();
}

void TkvButtonColors::Changed() {
    if (FOwner) FOwner->Invalidate();
}

// --- Glyph lists ---

HX_CLASS_IMPL(TkvGlyphList)
HX_CLASS_IMPL(TkvGlyphCache)

TkvGlyphList::TkvGlyphList(Integer width, Integer height) : TImageList(nullptr) {
    SetWidth(width);
    SetHeight(height);
}

Integer TkvGlyphList::AddMasked(TBitmap* image, TColor maskColor) {
    const auto free = std::find(FUsed.begin(), FUsed.end(), false);
    const Integer slot = static_cast<Integer>(free - FUsed.begin());
    const Integer added = TImageList::AddMasked(image, maskColor);
    if (slot < added) {
        // The list copies only within itself: the new image moves into the free slot.
        ImageList_Copy(Handle(), slot, Handle(), added, ILCF_MOVE);
        ImageList_Remove(Handle(), added);
    } else {
        FUsed.push_back(false);
    }
    FUsed[slot] = true;
    ++FUseCount;
    return slot;
}

void TkvGlyphList::Delete(Integer index) {
    if (index < 0 || index >= static_cast<Integer>(FUsed.size()) || !FUsed[index]) return;
    FUsed[index] = false;
    --FUseCount;
}

TkvGlyphCache::~TkvGlyphCache() {
    for (TkvGlyphList* list : FLists) delete list;
}

TkvGlyphList* TkvGlyphCache::GetList(Integer width, Integer height) {
    for (auto it = FLists.rbegin(); it != FLists.rend(); ++it)
        if ((*it)->Width() == width && (*it)->Height() == height) return *it;
    FLists.push_back(new TkvGlyphList(width, height));
    return FLists.back();
}

void TkvGlyphCache::ReturnList(TkvGlyphList* list) {
    if (!list || list->UseCount() > 0) return;
    const auto it = std::find(FLists.begin(), FLists.end(), list);
    if (it == FLists.end()) return;
    FLists.erase(it);
    delete list;
}

// --- Glyph ---

HX_CLASS_IMPL(TkvButtonGlyph)

TkvButtonGlyph::TkvButtonGlyph(TNotifyEvent onChange)
    : FOriginal(std::make_unique<TBitmap>()), FOnChange(onChange) {
    FOriginal->OnChange = TNotifyEvent::Of<&TkvButtonGlyph::OriginalChanged>(this);
}

TkvButtonGlyph::~TkvButtonGlyph() {
    FOriginal->OnChange = {};
    ReleaseImages();
    ReleaseGlyphCacheIfEmpty();
}

void TkvButtonGlyph::SetGlyph(TBitmap* value) {
    ReleaseImages();
    if (value) {
        FOriginal->Assign(value);
    } else {
        FOriginal->SetSize(0, 0);
    }
    const Integer w = FOriginal->Width(), h = FOriginal->Height();
    if (h > 0 && w % h == 0) {
        const Integer cells = w / h;
        FNumGlyphs = cells > 0 && cells < 5 ? cells : 1;
    }
    OriginalChanged(nullptr);
}

void TkvButtonGlyph::SetNumGlyphs(Integer value) {
    if (value <= 0) return;
    value = std::min(value, 4);
    if (value == FNumGlyphs) return;
    ReleaseImages();
    FNumGlyphs = value;
    if (FOnChange) FOnChange(nullptr);
}

TSize TkvButtonGlyph::CellSize() const { return {FOriginal->Width() / FNumGlyphs, FOriginal->Height()}; }

TButtonState TkvButtonGlyph::StateOf(TkvButtonState state, Integer numGlyphs) {
    switch (state) {
        case kvbsPressed: return numGlyphs < 3 ? bsUp : bsDown;
        case kvbsDisabled: return bsDisabled;
        default: return bsUp;
    }
}

void TkvButtonGlyph::OriginalChanged(TObject*) {
    ReleaseImages();
    if (FOnChange) FOnChange(nullptr);
}

void TkvButtonGlyph::ReleaseImages() {
    if (!FGlyphList) return;
    for (Integer& index : FIndexes) {
        if (index >= 0) FGlyphList->Delete(index);
        index = -1;
    }
    TkvGlyphList* list = std::exchange(FGlyphList, nullptr);
    GlyphCache()->ReturnList(list);
}

Integer TkvButtonGlyph::ImageIndex(TButtonState state) {
    if (FOriginal->Width() == 0 || FOriginal->Height() == 0) return -1;
    if (FIndexes[state] < 0) FIndexes[state] = MakeImage(state);
    return FIndexes[state];
}

Integer TkvButtonGlyph::MakeImage(TButtonState state) {
    const TSize size = CellSize();
    if (size.cx <= 0) return -1;
    if (!FGlyphList) FGlyphList = GlyphCache()->GetList(size.cx, size.cy);
    const Integer cell = state < FNumGlyphs ? Integer(state) : 0;
    TBitmap image;
    image.SetSize(size.cx, size.cy);
    Integer index;
    if (state == bsDisabled && cell == 0) {
        MakeDisabledFromOneCell(&image, size);
        index = FGlyphList->AddMasked(&image, image.Canvas()->Pixels(0, size.cy - 1));
    } else if (state == bsDisabled) {
        MakeDisabledFromCell(&image, size, cell);
        index = FGlyphList->AddMasked(&image, image.Canvas()->Pixels(0, size.cy - 1));
    } else {
        TCanvas* canvas = image.Canvas();
        canvas->Brush()->SetColor(clBtnFace);
        canvas->FillRect({0, 0, size.cx, size.cy});
        canvas->CopyRect({0, 0, size.cx, size.cy}, FOriginal->Canvas(),
                         {cell * size.cx, 0, (cell + 1) * size.cx, size.cy});
        const TColor mask = FOriginal->TransparentMode() == tmFixed ? FOriginal->TransparentColor()
                                                                    : canvas->Pixels(0, size.cy - 1);
        index = FGlyphList->AddMasked(&image, mask);
    }
    FOriginal->Dormant();
    return index;
}

// The one cell embossed: its silhouette in the highlight colour one pixel down-right, then in the
// shadow colour, on the button face.
void TkvButtonGlyph::MakeDisabledFromOneCell(TBitmap* image, TSize size) {
    TBitmap cell;
    cell.SetSize(size.cx, size.cy);
    cell.Canvas()->CopyRect({0, 0, size.cx, size.cy}, FOriginal->Canvas(), {0, 0, size.cx, size.cy});
    const TColor background = FOriginal->TransparentMode() == tmFixed ? FOriginal->TransparentColor()
                                                                      : cell.Canvas()->Pixels(0, size.cy - 1);
    // Black where the glyph is drawn, white on its background.
    const TColorMask mask(&cell, background, false);
    TCanvas* canvas = image->Canvas();
    canvas->Brush()->SetColor(clBtnFace);
    canvas->FillRect({0, 0, size.cx, size.cy});
    mask.PaintInto(canvas->Handle(), 1, 1, clBtnHighlight);
    mask.PaintInto(canvas->Handle(), 0, 0, clBtnShadow);
}

// The glyph's own disabled cell, with white, grey and its transparent colour remapped to the system's
// highlight, shadow and face colours.
void TkvButtonGlyph::MakeDisabledFromCell(TBitmap* image, TSize size, Integer cell) {
    TCanvas* canvas = image->Canvas();
    canvas->CopyRect({0, 0, size.cx, size.cy}, FOriginal->Canvas(),
                     {cell * size.cx, 0, (cell + 1) * size.cx, size.cy});
    const TColor transparent = FOriginal->TransparentMode() == tmFixed ? FOriginal->TransparentColor()
                                                                       : canvas->Pixels(0, size.cy - 1);
    struct Remap {
        TColor From, To;
    };
    const Remap remaps[] = {{clWhite, clBtnHighlight}, {TColor(0x808080), clBtnShadow}, {transparent, clBtnFace}};
    // Every mask is taken before any colour changes, so one remapping cannot feed the next.
    std::vector<std::unique_ptr<TColorMask>> masks;
    for (const Remap& remap : remaps) masks.push_back(std::make_unique<TColorMask>(image, remap.From, true));
    for (size_t i = 0; i < masks.size(); ++i) masks[i]->PaintInto(canvas->Handle(), 0, 0, remaps[i].To);
}

// --- Button ---

HX_COMPONENT_IMPL(TkvCustomButton)

const TMessageMap& TkvCustomButton::StaticMessageMap() {
    static const TMessageMap map{
        &TButton::StaticMessageMap(),
        {HX_ON(CN_DRAWITEM, TkvCustomButton, CNDrawItem), HX_ON(CN_MEASUREITEM, TkvCustomButton, CNMeasureItem),
         HX_ON(CN_KEYDOWN, TkvCustomButton, CNKeyDown), HX_ON(CN_SYSKEYDOWN, TkvCustomButton, CNKeyDown),
         HX_ON(WM_ERASEBKGND, TkvCustomButton, WMEraseBkgnd), HX_ON(WM_LBUTTONDOWN, TkvCustomButton, WMLButtonDown),
         HX_ON(WM_LBUTTONDBLCLK, TkvCustomButton, WMLButtonDblClk), HX_ON(WM_LBUTTONUP, TkvCustomButton, WMLButtonUp),
         HX_ON(WM_CONTEXTMENU, TkvCustomButton, WMContextMenu),
         HX_ON(WM_CAPTURECHANGED, TkvCustomButton, WMCaptureChanged),
         HX_ON(CM_MOUSEENTER, TkvCustomButton, CMMouseEnter), HX_ON(CM_MOUSELEAVE, TkvCustomButton, CMMouseLeave),
         HX_ON(CM_ENABLEDCHANGED, TkvCustomButton, CMEnabledChanged),
         HX_ON(CM_FONTCHANGED, TkvCustomButton, CMFontChanged),
         HX_ON(DXM_DROPDOWNPOPUPMENU, TkvCustomButton, DXMDropDownPopupMenu)}};
    return map;
}

TkvCustomButton::TkvCustomButton(TComponent* owner)
    : TButton(owner),
      FColors(std::make_unique<TkvButtonColors>(this)),
      FCanvas(std::make_unique<TControlCanvas>(this)),
      FKvCanvas(std::make_unique<TkvCanvas>(FCanvas.get())),
      FLookAndFeel(std::make_unique<TkvLookAndFeel>(this)) {
    FGlyph.reset(NewGlyph(TNotifyEvent::Of<&TkvCustomButton::GlyphChanged>(this)));
    FLookAndFeel->OnChanged = TkvLookAndFeelChangedEvent::Of<&TkvCustomButton::LookAndFeelChanged>(this);
    FControlStyle |= Bit(csOpaque) | Bit(csReflector);
    SetDoubleBuffered(true);
}

TkvCustomButton::~TkvCustomButton() {
    RemoveMouseTrackingControl(this);
    FLookAndFeel->OnChanged = {};
}

void TkvCustomButton::InheritedMessage(TMessage& message) {
    ::InheritedMessage(TButton::StaticMessageMap(), this, message);
}

void TkvCustomButton::SetDropDownMenu(TPopupMenu* value) {
    if (value == FDropDownMenu) return;
    if (FDropDownMenu) FDropDownMenu->RemoveFreeNotification(this);
    FDropDownMenu = value;
    if (value) value->FreeNotification(this);
}

void TkvCustomButton::SetPopupMenuComponent(TComponent* value) {
    if (value && !value->Is<TPopupMenu>() && !dynamic_cast<IkvPopupMenu*>(value)) value = nullptr;
    if (value == FPopupMenuComponent) return;
    if (FPopupMenuComponent) FPopupMenuComponent->RemoveFreeNotification(this);
    FPopupMenuComponent = value;
    if (value) value->FreeNotification(this);
}

void TkvCustomButton::Notification(TComponent* component, TOperation operation) {
    TButton::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == FDropDownMenu) FDropDownMenu = nullptr;
    if (component == FPopupMenuComponent) FPopupMenuComponent = nullptr;
}

void TkvCustomButton::SetKind(TkvButtonKind value) {
    if (value == FKind) return;
    FKind = value;
    RecreateWnd();
}

void TkvCustomButton::SetLayout(TButtonLayout value) {
    if (value == FLayout) return;
    FLayout = value;
    Invalidate();
}

void TkvCustomButton::SetMargin(Integer value) {
    if (value == FMargin || value < -1) return;
    FMargin = value;
    Invalidate();
}

void TkvCustomButton::SetNumGlyphs(Integer value) { FGlyph->SetNumGlyphs(value); }

void TkvCustomButton::SetSpacing(Integer value) {
    if (value == FSpacing) return;
    FSpacing = value;
    Invalidate();
}

void TkvCustomButton::LookAndFeelChanged(TkvLookAndFeel*, TkvLookAndFeelValues) { RecreateWnd(); }

TkvLookAndFeelPainterClass TkvCustomButton::GetPainter() const {
    TkvLookAndFeelPainterClass painter = FLookAndFeel->GetPainterClass();
    if (painter->GetPainterStyle() != psOffice11) return painter;
    // The button has no Office 2003 look of its own.
    if (ThemeClassAvailable(tcButton)) return TkvWinXPLookAndFeelPainter::Instance();
    return TkvStandardLookAndFeelPainter::Instance();
}

bool TkvCustomButton::UsesNativePainter() const { return GetPainter()->GetPainterStyle() == psNative; }

bool TkvCustomButton::HotTracks() const {
    return !UsesSystemDrawing() && GetPainter()->HotTracksButtons() && Enabled();
}

TkvButtonState TkvCustomButton::CurrentState() const {
    if (!Enabled()) return kvbsDisabled;
    if (FDrawnDown || FMenuVisible) return kvbsPressed;
    if (FMouseInControl) return kvbsHot;
    if (FDrawnFocused || FDefaultLook) return kvbsDefault;
    return kvbsNormal;
}

TRect TkvCustomButton::ArrowPartRect() const {
    if (FKind != kvbkDropDownButton) return {};
    const TRect r = ClientRect();
    return {r.right - kArrowPartWidth, r.top, r.right, r.bottom};
}

TRect TkvCustomButton::MainPartRect() const {
    TRect r = ClientRect();
    if (FKind == kvbkDropDownButton) r.right = ArrowPartRect().left + 2;
    return r;
}

void TkvCustomButton::CreateParams(TCreateParams& params) {
    TButton::CreateParams(params);
    params.Style = (params.Style & ~BS_TYPEMASK) | BS_OWNERDRAW;
}

void TkvCustomButton::CreateWnd() {
    TButton::CreateWnd();
    FGlyph->ImageIndex(Enabled() ? bsUp : bsDisabled);
}

// The owner-drawn window keeps its style; the default look is painted instead.
void TkvCustomButton::SetButtonStyle(bool isDefault) {
    if (isDefault == FDefaultLook) return;
    FDefaultLook = isDefault;
    Invalidate();
}

void TkvCustomButton::CNMeasureItem(TMessage& message) {
    auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(message.LParam);
    item->itemWidth = static_cast<UINT>(Width());
    item->itemHeight = static_cast<UINT>(Height());
    message.Result = 1;
}

void TkvCustomButton::CNDrawItem(TMessage& message) {
    const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(message.LParam);
    TkvCanvasOnDC onDC(FCanvas.get(), item.hDC);
    FDrawnDown = (item.itemState & ODS_SELECTED) && !FLockDown;
    FDrawnFocused = (item.itemState & ODS_FOCUS) || (Default() && InState(csDesigning));
    Paint();
    message.Result = 1;
}

void TkvCustomButton::WMEraseBkgnd(TMessage& message) {
    if (UsesNativePainter()) return InheritedMessage(message);
    message.Result = 1;
}

void TkvCustomButton::Paint() {
    TkvCanvas* canvas = FKvCanvas.get();
    const TkvLookAndFeelPainterClass painter = GetPainter();
    TRect r = ClientRect();
    if (UsesNativePainter()) {
        HTHEME theme = GetThemeHandle(tcButton);
        if (theme && kwtheme::IsThemeBackgroundPartiallyTransparent(theme, kThemePushButtonPart, kThemePushButtonNormal))
            kwtheme::DrawThemeParentBackground(Handle(), canvas->Handle(), &r);
    }
    if (FKind == kvbkDropDown) {
        FDrawnDown = FMenuVisible;
    } else if (FKind == kvbkDropDownButton) {
        r = MainPartRect();
        if (FLockDown) FDrawnDown = false;
    }
    const TkvButtonState state = CurrentState();
    canvas->SetFont(Font());
    TColor faceColor = FColors->Color(state);
    canvas->Font()->SetColor(painter->ButtonGlyphColor(state));
    if (OnGetDrawParams) OnGetDrawParams(this, state, faceColor, canvas->Font());
    painter->PaintPushButton(canvas, r, String(), state, true, faceColor, canvas->Font()->Color());

    const Integer shift = state == kvbsPressed ? painter->ButtonPressedShift() : 0;
    const Integer frame = painter->ButtonFrameWidth(state);
    const Integer saved = SaveDC(canvas->Handle());
    IntersectClipRect(canvas->Handle(), r.left + frame, r.top + frame, r.right - frame, r.bottom - frame);
    PaintGlyphAndCaption(canvas, r, state, {shift, shift});
    RestoreDC(canvas->Handle(), saved);

    if (FKind == kvbkDropDownButton) {
        const TRect arrow = ArrowPartRect();
        painter->PaintPushButton(canvas, arrow, String(), state, true, faceColor, canvas->Font()->Color());
        painter->PaintButtonSymbolArrow(canvas, arrow, state, arDown);
    }
    if (Focused() && !FMenuVisible) {
        const TRect focus = painter->ButtonFocusArea(canvas, r);
        DrawFocusRect(canvas->Handle(), &focus);
    }
}

void TkvCustomButton::PaintGlyphAndCaption(TkvCanvas* canvas, const TRect& client, TkvButtonState state,
                                           TPoint offset) {
    TButtonLayout layout = FLayout;
    if (UseRightToLeftAlignment()) {
        if (layout == blGlyphLeft)
            layout = blGlyphRight;
        else if (layout == blGlyphRight)
            layout = blGlyphLeft;
    }
    const TSize glyph = FGlyph->Glyph()->Empty() ? TSize{0, 0} : FGlyph->CellSize();
    const bool wordWrap = WordWrap() && (FGlyph->Glyph()->Width() == 0 || FGlyph->Glyph()->Height() == 0);
    const UINT wrapFlag = wordWrap ? DT_WORDBREAK : 0;
    const std::wstring caption = ToWin(Caption());
    HDC dc = canvas->Handle();
    TSize text{0, 0};
    if (!caption.empty()) {
        RECT measure{0, 0, client.right - client.left, 0};
        DrawTextW(dc, caption.c_str(), -1, &measure, DT_CALCRECT | wrapFlag | DrawTextBiDiModeFlags(0));
        text = {measure.right - measure.left, measure.bottom - measure.top};
    }
    TkvButtonLayoutResult placed = CalcButtonGlyphLayout(client, glyph, text, layout, FMargin, FSpacing);
    placed.GlyphPos.x += offset.x;
    placed.GlyphPos.y += offset.y;
    OffsetRect(&placed.TextBounds, offset.x, offset.y);

    const Integer image = FGlyph->ImageIndex(TkvButtonGlyph::StateOf(state, FGlyph->NumGlyphs()));
    if (image >= 0)
        ImageList_DrawEx(FGlyph->GlyphList()->Handle(), image, dc, placed.GlyphPos.x, placed.GlyphPos.y, 0, 0,
                         CLR_NONE, CLR_NONE, ILD_TRANSPARENT);
    if (caption.empty()) return;
    const UINT flags = DrawTextBiDiModeFlags(DT_CENTER | DT_VCENTER | wrapFlag);
    const Integer oldMode = SetBkMode(dc, TRANSPARENT);
    if (state == kvbsDisabled) {
        RECT embossed = placed.TextBounds;
        OffsetRect(&embossed, 1, 1);
        const COLORREF old = SetTextColor(dc, static_cast<COLORREF>(ColorToRGB(clBtnHighlight)));
        DrawTextW(dc, caption.c_str(), -1, &embossed, flags);
        SetTextColor(dc, old);
    }
    const COLORREF old = SetTextColor(dc, static_cast<COLORREF>(ColorToRGB(canvas->Font()->Color())));
    RECT bounds = placed.TextBounds;
    DrawTextW(dc, caption.c_str(), -1, &bounds, flags);
    SetTextColor(dc, old);
    SetBkMode(dc, oldMode);
}

// --- Drop-down menu ---

bool TkvCustomButton::DoDropDownMenuPopup(TPopupMenu*& menu) {
    bool handled = false;
    if (OnDropDownMenuPopup) OnDropDownMenuPopup(this, menu, handled);
    return handled;
}

void TkvCustomButton::DXMDropDownPopupMenu(TMessage&) {
    if (!IsDropDownKind()) return;
    TPopupMenu* menu = FDropDownMenu;
    if (DoDropDownMenuPopup(menu) || !menu) {
        FLockDown = false;
        return;
    }
    FMenuVisible = true;
    Repaint();
    TPoint p{0, Height()};
    if (FPopupAlignment == paRight)
        p.x = Width();
    else if (FPopupAlignment == paCenter)
        p.x = Width() / 2;
    p = ClientToScreen(p);
    const Integer menuHeight = GetPopupMenuHeight(menu);
    if (p.y + menuHeight > GetMonitorWorkArea(p).bottom) p.y -= menuHeight + Height() + 2;
    const TPopupAlignment oldAlignment = menu->Alignment();
    menu->SetAlignment(FPopupAlignment);
    menu->SetPopupComponent(this);
    menu->Popup(p.x, p.y);
    menu->SetAlignment(oldAlignment);
    UpdateMouseInControl();
    FMenuVisible = false;
    Repaint();
    FLockDown = false;
}

// --- Mouse and keys ---

namespace {
void PostDropDownMenu(TkvCustomButton* button, bool& lockDown) {
    lockDown = true;
    PostMessageW(button->Handle(), DXM_DROPDOWNPOPUPMENU, 0, 0);
}
}  // namespace

void TkvCustomButton::WMLButtonDown(TMessage& message) {
    if (IsDropDownKind()) {
        if (FMenuVisible) {
            FMouseClick = true;
            FMenuVisible = false;
            FDrawnDown = false;
            Repaint();
        } else if (FKind == kvbkDropDown) {
            PostDropDownMenu(this, FLockDown);
        } else if (PointInRect(ArrowPartRect(), MsgPoint(message))) {
            PostDropDownMenu(this, FLockDown);
        }
    }
    InheritedMessage(message);
}

// A quick second press is a press of its own.
void TkvCustomButton::WMLButtonDblClk(TMessage& message) {
    TMessage down = MakeMessage(WM_LBUTTONDOWN, message.WParam, message.LParam);
    WMLButtonDown(down);
    message.Result = down.Result;
}

void TkvCustomButton::WMLButtonUp(TMessage& message) {
    FLockDown = false;
    InheritedMessage(message);
}

void TkvCustomButton::Click() {
    if (FKind == kvbkDropDown) {
        if (!FMenuVisible && !FMouseClick) PostDropDownMenu(this, FLockDown);
        FMouseClick = false;
        return;
    }
    if (FMouseClick) {
        FMouseClick = false;
        return;
    }
    TButton::Click();
}

void TkvCustomButton::KeyDown(Word& key, TShiftState shift) {
    const bool altOrShift = shift & (ShiftBit(ssAlt) | ShiftBit(ssShift));
    if (FKind == kvbkDropDownButton && (key == VK_UP || key == VK_DOWN) && altOrShift) {
        if (!FMenuVisible) PostDropDownMenu(this, FLockDown);
        key = 0;
        return;
    }
    TButton::KeyDown(key, shift);
}

void TkvCustomButton::CNKeyDown(TMessage& message) {
    if (IsPopupMenuShortCut(FPopupMenuComponent, message)) {
        message.Result = 1;
        return;
    }
    InheritedMessage(message);
}

void TkvCustomButton::ShowContextMenu(TPoint p) { ShowPopupMenu(this, FPopupMenuComponent, p.x, p.y); }

void TkvCustomButton::WMContextMenu(TMessage& message) {
    if (message.Result != 0 || InState(csDesigning)) return InheritedMessage(message);
    POINT p = MsgPoint(message);
    const bool byKeyboard = p.x == -1 && p.y == -1;
    if (!byKeyboard && !PointInRect(ClientRect(), ScreenToClient(p))) return InheritedMessage(message);
    bool handled = false;
    DoContextPopup(byKeyboard ? POINT{-1, -1} : ScreenToClient(p), handled);
    if (handled) {
        message.Result = 1;
        return;
    }
    ShowContextMenu(byKeyboard ? ClientToScreen(POINT{0, 0}) : p);
    message.Result = 1;
}

void TkvCustomButton::MouseMove(TShiftState shift, Integer x, Integer y) {
    TButton::MouseMove(shift, x, y);
    if (HotTracks() && PointInRect(ClientRect(), {x, y}) && !GetCapture()) Perform(CM_MOUSEENTER, 0, 0);
}

void TkvCustomButton::CMMouseEnter(TMessage& message) {
    InheritedMessage(message);
    if (!HotTracks() || InState(csDesigning) || FMouseInControl || GetCapture()) return;
    BeginMouseTracking(this, ClientRect(), this);
    FMouseInControl = true;
    Invalidate();
}

void TkvCustomButton::CMMouseLeave(TMessage& message) {
    InheritedMessage(message);
    RemoveMouseTrackingControl(this);
    if (!FMouseInControl) return;
    FMouseInControl = false;
    Invalidate();
}

void TkvCustomButton::MouseLeft() { Perform(CM_MOUSELEAVE, 0, 0); }

void TkvCustomButton::CMEnabledChanged(TMessage& message) {
    if (!Enabled()) FMouseInControl = false;
    Invalidate();
    InheritedMessage(message);
}

void TkvCustomButton::CMFontChanged(TMessage& message) {
    Invalidate();
    InheritedMessage(message);
}

void TkvCustomButton::WMCaptureChanged(TMessage& message) {
    InheritedMessage(message);
    if (!InState(csDesigning)) UpdateMouseInControl();
}

void TkvCustomButton::UpdateMouseInControl() {
    POINT cursor{};
    GetCursorPos(&cursor);
    FMouseInControl = HotTracks() && HandleAllocated() && WindowFromPoint(cursor) == Handle();
}

// An action's image fills an empty glyph.
void TkvCustomButton::ActionChange(TBasicAction* sender, bool checkDefaults) {
    TButton::ActionChange(sender, checkDefaults);
    auto* action = dynamic_cast<TCustomAction*>(sender);
    if (!action || !FGlyph->Glyph()->Empty() || !action->ActionList()) return;
    TCustomImageList* images = action->ActionList()->Images();
    if (!images || action->ImageIndex() < 0 || action->ImageIndex() >= images->Count()) return;
    TBitmap image;
    image.SetSize(images->Width(), images->Height());
    image.Canvas()->Brush()->SetColor(TColor(0xFF00FF));
    image.Canvas()->FillRect({0, 0, images->Width(), images->Height()});
    images->Draw(image.Canvas(), 0, 0, action->ImageIndex());
    SetGlyph(&image);
}

HX_COMPONENT_IMPL(TkvButton)

void TkvButton::Describe(TClassInfoBuilder& b) {
    using C = TkvButton;
    b.Property("Colors", &C::Colors, &C::SetColors).Stored(&C::StoresColors);
    b.Property("DropDownMenu", &C::DropDownMenu, &C::SetDropDownMenu);
    b.Property("Glyph", &C::Glyph, &C::SetGlyph).Stored(&C::StoresGlyph);
    b.Property("Kind", &C::Kind, &C::SetKind).Default(kvbkStandard);
    b.Property("Layout", &C::Layout, &C::SetLayout).Default(blGlyphLeft);
    b.Property("LookAndFeel", &C::LookAndFeel, &C::SetLookAndFeel);
    b.Property("Margin", &C::Margin, &C::SetMargin).Default(-1);
    b.Property("NumGlyphs", &C::NumGlyphs, &C::SetNumGlyphs).Default(1);
    b.Property("PopupAlignment", &C::PopupAlignment, &C::SetPopupAlignment).Default(paLeft);
    b.Property("PopupMenu", &C::PopupMenuComponent, &C::SetPopupMenuComponent);
    b.Property("Spacing", &C::Spacing, &C::SetSpacing).Default(4);
    b.Property("UseSystemPaint", &C::UseSystemPaint, &C::SetUseSystemPaint).Default(0);
    b.Property("OnDropDownMenuPopup", &C::OnDropDownMenuPopup, &C::OnDropDownMenuPopup);
    b.Property("OnGetDrawParams", &C::OnGetDrawParams, &C::OnGetDrawParams);
}

void StartKvButton() { RegisterClasses({TkvButton::StaticClass()}); }

void FinishKvButton() { UnRegisterClass(TkvButton::StaticClass()); }
