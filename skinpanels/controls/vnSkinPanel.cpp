// vnSkinPanel.cpp - the skinned panel: its default look, its skinned look with the caption, the
// transparent looks, checking and rolling up.
#include "skinpanels/controls/vnSkinPanel.h"

#include <algorithm>

#include "platform/ui/ExtCtrls.h"
#include "platform/ui/SizeConstraints.h"
#include "platform/ui/WinText.h"

HX_COMPONENT_IMPL(TvnSkinPanel)

namespace {

constexpr Integer kRollUpArea = 10;

// The caption's text drawn with a clear brush and clipped to clip.
void DrawClippedText(TCanvas* canvas, const String& text, Integer x, Integer y, const TRect& clip) {
    canvas->Brush()->SetStyle(bsClear);
    HDC dc = canvas->Handle();
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, clip.left, clip.top, clip.right, clip.bottom);
    canvas->TextOut(x, y, text);
    RestoreDC(dc, saved);
    canvas->Brush()->SetStyle(bsSolid);
}

// A rectangle of a skin picture drawn with its automatic transparent colour.
void DrawPicturePart(TCanvas* canvas, TBitmap* picture, const TvnRect& part, Integer x, Integer y) {
    if (!picture || IsEmptyRect(part)) return;
    TBitmap piece;
    piece.SetPixelFormat(pf24bit);
    piece.SetSize(RectWidth(part), RectHeight(part));
    BitBlt(piece.Canvas()->Handle(), 0, 0, RectWidth(part), RectHeight(part), picture->Canvas()->Handle(), part.Left,
           part.Top, SRCCOPY);
    piece.SetTransparent(true);
    canvas->Draw(x, y, &piece);
}

}  // namespace

const TMessageMap& TvnSkinPanel::StaticMessageMap() {
    static const TMessageMap map{
        &TvnSkinCustomControl::StaticMessageMap(),
        {HX_ON(CM_ENABLEDCHANGED, TvnSkinPanel, CMEnabledChanged), HX_ON(CM_TEXTCHANGED, TvnSkinPanel, CMTextChanged),
         HX_ON(WM_MOVE, TvnSkinPanel, WMMove)}};
    return map;
}

void TvnSkinPanel::Describe(TClassInfoBuilder& b) {
    b.Property("ImagePosition", &TvnSkinPanel::ImagePosition, &TvnSkinPanel::SetImagePosition);
    b.Property("TransparentMode", &TvnSkinPanel::TransparentMode, &TvnSkinPanel::SetTransparentMode);
    b.Property("CheckedMode", &TvnSkinPanel::CheckedMode, &TvnSkinPanel::SetCheckedMode);
    b.Property("Checked", &TvnSkinPanel::Checked, &TvnSkinPanel::SetChecked);
    b.Property("Glyph", &TvnSkinPanel::Glyph, &TvnSkinPanel::SetGlyph);
    b.Property("NumGlyphs", &TvnSkinPanel::NumGlyphs, &TvnSkinPanel::SetNumGlyphs);
    b.Property("Spacing", &TvnSkinPanel::Spacing, &TvnSkinPanel::SetSpacing);
    b.Property("RealHeight", &TvnSkinPanel::RealHeight, &TvnSkinPanel::SetRealHeight);
    b.Property("RollUpMode", &TvnSkinPanel::RollUpMode, &TvnSkinPanel::SetRollUpMode);
    b.Property("RollUpState", &TvnSkinPanel::RollUpState, &TvnSkinPanel::SetRollUpState);
    b.Property("CaptionMode", &TvnSkinPanel::CaptionMode, &TvnSkinPanel::SetCaptionMode);
    b.Property("BorderStyle", &TvnSkinPanel::BorderStyle, &TvnSkinPanel::SetBorderStyle);
    b.Property("DefaultCaptionHeight", &TvnSkinPanel::DefaultCaptionHeight, &TvnSkinPanel::SetDefaultCaptionHeight);
    b.Property("DefaultAlignment", &TvnSkinPanel::DefaultAlignment, &TvnSkinPanel::SetDefaultAlignment);
    b.Property("AutoEnabledControls", &TvnSkinPanel::AutoEnabledControls, &TvnSkinPanel::SetAutoEnabledControls);
    b.Property("CaptionImageList", &TvnSkinPanel::CaptionImageList, &TvnSkinPanel::SetCaptionImageList);
    b.Property("CaptionImageIndex", &TvnSkinPanel::CaptionImageIndex, &TvnSkinPanel::SetCaptionImageIndex);
    b.Property("TabStop", &TvnSkinPanel::TabStop, &TvnSkinPanel::SetTabStop).Default(0);
    b.Property("OnChecked", &TvnSkinPanel::OnChecked, &TvnSkinPanel::OnChecked);
    b.Property("OnChangeRollUpState", &TvnSkinPanel::OnChangeRollUpState, &TvnSkinPanel::OnChangeRollUpState);
}

TvnSkinPanel::TvnSkinPanel(TComponent* owner) : TvnSkinCustomControl(owner), FGlyph(std::make_unique<TBitmap>()) {
    FControlStyle = Bit(csAcceptsControls) | Bit(csCaptureMouse) | Bit(csClickEvents) | Bit(csSetCaption) |
                    Bit(csOpaque) | Bit(csDoubleClicks) | Bit(csReplicatable);
    FForceBackground = true;
    FWidth = 150;
    FHeight = 150;
    SetSkinDataName("panel");
}

TvnSkinPanel::~TvnSkinPanel() = default;

// --- properties

void TvnSkinPanel::SetImagePosition(TvnImagePosition value) {
    if (value == FImagePosition) return;
    FImagePosition = value;
    Invalidate();
}

void TvnSkinPanel::SetCaptionImageIndex(Integer value) {
    if (value == FCaptionImageIndex) return;
    FCaptionImageIndex = value;
    Invalidate();
}

void TvnSkinPanel::SetCaptionImageList(TCustomImageList* value) {
    FCaptionImageList = value;
    if (value) value->FreeNotification(this);
    Invalidate();
}

void TvnSkinPanel::Notification(TComponent* component, TOperation operation) {
    TvnSkinCustomControl::Notification(component, operation);
    if (operation == opRemove && component == FCaptionImageList) FCaptionImageList = nullptr;
}

void TvnSkinPanel::SetTransparentMode(bool value) {
    if (value == FTransparentMode) return;
    FTransparentMode = value;
    Invalidate();
    if (!InState(csDesigning) && !InState(csLoading)) NotifyBackdropChanged();
}

void TvnSkinPanel::SetCheckedMode(bool value) {
    FCheckedMode = value;
    Invalidate();
}

void TvnSkinPanel::SetNumGlyphs(Integer value) {
    FNumGlyphs = std::clamp(value, 1, 4);
    Invalidate();
}

void TvnSkinPanel::SetSpacing(Integer value) {
    FSpacing = value;
    Invalidate();
}

void TvnSkinPanel::SetGlyph(TBitmap* value) {
    FGlyph->Assign(value);
    Invalidate();
}

void TvnSkinPanel::SetCaptionMode(bool value) {
    FCaptionMode = value;
    Invalidate();
    Realign();
}

void TvnSkinPanel::SetDefaultCaptionHeight(Integer value) {
    FDefaultCaptionHeight = value;
    if (HasElement() || !FCaptionMode) return;
    Invalidate();
    Realign();
}

void TvnSkinPanel::SetBorderStyle(TvnSkinBorderStyle value) {
    FBorderStyle = value;
    if (HasElement()) return;
    Invalidate();
    Realign();
}

void TvnSkinPanel::SetRollUpMode(bool value) {
    FRollUpMode = value;
    if (!HasElement() && FCaptionMode) Invalidate();
}

void TvnSkinPanel::SetDefaultAlignment(TAlignment value) {
    FDefaultAlignment = value;
    if (!HasElement() && FCaptionMode) Invalidate();
}

void TvnSkinPanel::SetChecked(bool value) {
    FChecked = value;
    if (FCheckedMode) Invalidate();
    if (FAutoEnabledControls && FCheckedMode)
        for (Integer i = 0; i < ControlCount(); ++i)
            Controls(i)->SetEnabled(value);
    if (OnChecked) OnChecked(this);
}

// The constraints would stop the panel shrinking to its caption: they are lifted while it is rolled up and
// given back when it unrolls. Outside roll-up mode nothing happens.
void TvnSkinPanel::SetRollUpState(bool value) {
    if (value == FRollUpState || !FRollUpMode) return;
    TSizeConstraints* c = Constraints();
    if (value) {
        FSavedConstraints.Assign(c);
        TSizeConstraints none;
        c->Assign(&none);
    }
    FRollUpState = value;
    ApplyRollUp();
    if (!value) c->Assign(&FSavedConstraints);
    if (OnChangeRollUpState) OnChangeRollUpState(this);
}

Integer TvnSkinPanel::RolledHeight() const {
    if (!HasElement()) return FDefaultCaptionHeight + 1;
    return FHeight - (Layout().ClientRect.Bottom - Layout().ClientRect.Top);
}

// Children hidden by rolling up come back when unrolling; those hidden before stay hidden.
void TvnSkinPanel::ApplyRollUp() {
    FRolling = true;
    if (FRollUpState && FRealHeight == -1) {
        FRealHeight = FHeight;
        DisableAlign();
        FRolledAway.clear();
        for (Integer i = 0; i < ControlCount(); ++i)
            if (Controls(i)->Visible()) FRolledAway.push_back(Controls(i));
        for (TControl* child : FRolledAway)
            child->Hide();
        SetHeight(RolledHeight());
    } else if (!FRollUpState && FRealHeight != -1) {
        SetHeight(FRealHeight);
        FRealHeight = -1;
        for (TControl* child : FRolledAway)
            if (ContainsControl(child)) child->Show();
        FRolledAway.clear();
        EnableAlign();
    }
    FRolling = false;
}

bool TvnSkinPanel::CanAutoSize(Integer& width, Integer& height) {
    if (FRolling && AutoSize() && FRollUpMode) return false;
    return TvnSkinCustomControl::CanAutoSize(width, height);
}

void TvnSkinPanel::CreateParams(TCreateParams& params) {
    TvnSkinCustomControl::CreateParams(params);
    params.WindowClass.style &= ~(CS_HREDRAW | CS_VREDRAW);
}

void TvnSkinPanel::AdjustClientRect(RECT& rect) const {
    auto* element = PanelElement();
    if (!element || InState(csDesigning)) {
        if (FBorderStyle != TvnSkinBorderStyle::bvNone) InflateRect(&rect, -1, -1);
        if (FCaptionMode) rect.top += FDefaultCaptionHeight;
        return;
    }
    const bool wholePanel = element->BgPictureIndex != -1 || ClientPieceCovers();
    if (!wholePanel) rect = WinRect(Layout().ClientRect);
}

bool TvnSkinPanel::ClientPieceCovers() const {
    return FBorderStyle == TvnSkinBorderStyle::bvNone && !FCaptionMode && ResizeMode() == rmBoth;
}

TRect TvnSkinPanel::CaptionArea() const {
    if (HasElement()) return WinRect(FCaptionRect);
    return TRect{1, 1, FWidth - 1, FDefaultCaptionHeight};
}

void TvnSkinPanel::MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) {
    if (button == mbLeft && FCaptionMode && (FCheckedMode || FRollUpMode)) {
        const TRect area = CaptionArea();
        if (x >= area.left && x <= area.right && y >= area.top && y <= area.bottom) {
            if (FCheckedMode) SetChecked(!FChecked);
            if (FRollUpMode) SetRollUpState(!FRollUpState);
        }
    }
    TvnSkinCustomControl::MouseUp(button, shift, x, y);
}

void TvnSkinPanel::UpdateSkinIndex() {
    TvnSkinCustomControl::UpdateSkinIndex();
    auto* element = PanelElement();
    if (!element) return;
    FCaptionRect = ResizeMode() < rmBoth || FTransparentMode
                       ? element->CaptionRect
                       : MoveCaptionRect(element->CaptionRect, Piece().Frame, ResizeMode(), FWidth, FHeight);
}

TvnDataSkinPanelControl* TvnSkinPanel::PanelElement() const {
    if (!HasElement() || !SkinData()) return nullptr;
    return dynamic_cast<TvnDataSkinPanelControl*>(SkinData()->Controls(FIndex));
}

void TvnSkinPanel::ChangeSkinData() {
    TvnSkinCustomControl::ChangeSkinData();
    if (FRealHeight == -1) return Realign();
    FRolling = true;
    SetHeight(RolledHeight());
    FRolling = false;
}

void TvnSkinPanel::SetBounds(Integer left, Integer top, Integer width, Integer height) {
    TvnSkinCustomControl::SetBounds(left, top, width, height);
    if (!HasElement()) Invalidate();
}

void TvnSkinPanel::CMEnabledChanged(TMessage& message) {
    TvnSkinCustomControl::CMEnabledChanged(message);
    Invalidate();
}

void TvnSkinPanel::CMTextChanged(TMessage&) {
    if (FCaptionMode) Invalidate();
}

void TvnSkinPanel::WMMove(TMessage& message) {
    DefaultHandler(&message);
    BackdropChanged();
}

void TvnSkinPanel::BackdropChanged() {
    if (!FTransparentMode) return;
    Invalidate();
    NotifyBackdropChanged();
}

// --- caption pieces

TvnSkinPanel::TCaptionPicture TvnSkinPanel::CaptionPicture() const {
    TCaptionPicture picture;
    if (FGlyph->Empty() && FCaptionImageList && FCaptionImageIndex >= 0 &&
        FCaptionImageIndex < FCaptionImageList->Count()) {
        picture.List = FCaptionImageList;
        picture.Width = FCaptionImageList->Width();
        picture.Height = FCaptionImageList->Height();
    } else if (!FGlyph->Empty()) {
        picture.Glyph = FGlyph.get();
        picture.Width = FGlyph->Width() / FNumGlyphs;
        picture.Height = FGlyph->Height();
        picture.Frame = !FEnabled && FNumGlyphs == 2 ? 2 : 1;
    }
    return picture;
}

void TvnSkinPanel::DrawPicture(TCanvas* canvas, const TCaptionPicture& picture, Integer x, Integer y) {
    if (picture.List)
        picture.List->Draw(canvas, x, y, FCaptionImageIndex, FEnabled);
    else if (picture.Glyph)
        DrawGlyphFrame(canvas, x, y, picture.Frame, FNumGlyphs, picture.Glyph);
}

void TvnSkinPanel::ApplyCharset(TFont* font) const {
    TvnResourceStrData* strings = SkinData() ? SkinData()->ResourceStrData() : nullptr;
    font->SetCharset(strings ? strings->CharSet() : DefaultFont()->Charset());
}

// The font of a skinned caption: the element's name, height and style with UseSkinFont, else DefaultFont;
// the colour always the element's.
TFont* TvnSkinPanel::CaptionFont(TFont* scratch) const {
    scratch->Assign(DefaultFont());
    if (auto* element = PanelElement()) {
        if (UseSkinFont()) {
            scratch->SetName(element->FontName);
            scratch->SetHeight(element->FontHeight);
            scratch->SetStyle(element->FontStyle);
        }
        scratch->SetColor(element->FontColor);
    }
    ApplyCharset(scratch);
    return scratch;
}

// --- the default look

void TvnSkinPanel::DrawDefault(TBitmap* bitmap) {
    TCanvas* canvas = bitmap->Canvas();
    TvnSkinCustomControl::DrawDefault(bitmap);
    TRect r{0, 0, FWidth, FHeight};
    switch (FBorderStyle) {
        case TvnSkinBorderStyle::bvFrame:
            Frame3D(canvas, r, clBtnShadow, clBtnShadow, 1);
            break;
        case TvnSkinBorderStyle::bvRaised:
            Frame3D(canvas, r, clBtnHighlight, clBtnShadow, 1);
            break;
        case TvnSkinBorderStyle::bvLowered:
            Frame3D(canvas, r, clBtnShadow, clBtnHighlight, 1);
            break;
        case TvnSkinBorderStyle::bvNone:
            break;
    }
    if (FCaptionMode) DrawDefaultCaption(canvas);
}

void TvnSkinPanel::DrawDefaultCaption(TCanvas* canvas) {
    TRect r;
    if (FBorderStyle != TvnSkinBorderStyle::bvFrame) {
        r = TRect{1, 1, FWidth - 1, FDefaultCaptionHeight};
        Frame3D(canvas, r, clBtnShadow, clBtnHighlight, 1);
        Frame3D(canvas, r, clBtnHighlight, clBtnShadow, 1);
    } else {
        r = TRect{0, 0, FWidth, FDefaultCaptionHeight};
        Frame3D(canvas, r, clBtnShadow, clBtnShadow, 1);
        Frame3D(canvas, r, clBtnHighlight, clBtnFace, 1);
    }
    if (FCheckedMode) r.left += 20;
    if (FRollUpMode) r.right -= kRollUpArea;

    canvas->SetFont(DefaultFont());
    ApplyCharset(canvas->Font());
    const String text = Caption();
    const Integer textWidth = canvas->TextWidth(text), textHeight = canvas->TextHeight(text);
    const Integer contentWidth = textWidth + (FGlyph->Empty() ? 0 : FGlyph->Width() / FNumGlyphs + FSpacing);
    const Integer height = r.bottom - r.top, width = r.right - r.left;
    const Integer textTop = r.top + height / 2 - textHeight / 2;
    Integer x = FDefaultAlignment == taRightJustify  ? r.right - contentWidth
                : FDefaultAlignment == taLeftJustify ? r.left + 2
                                                     : r.left + 2 + width / 2 - contentWidth / 2;
    if (FCheckedMode) {
        TRect box{5, r.top + height / 2 - 7, 5 + 14, r.top + height / 2 + 7};
        const TRect mark = box;
        Frame3D(canvas, box, clBtnShadow, clBtnShadow, 1);
        if (FChecked) DrawCheckMark(canvas, mark.left + 3, mark.top + 2, clBtnText);
    }
    const TCaptionPicture picture = CaptionPicture();
    const Integer pictureX = x, pictureY = r.top + (height - picture.Height) / 2;
    if (picture.List || picture.Glyph) x += picture.Width + FSpacing;
    DrawClippedText(canvas, text, x, textTop, r);
    DrawPicture(canvas, picture, pictureX, pictureY);
    if (FRollUpMode)
        DrawArrowGlyph(canvas, TRect{r.right, r.top, r.right + kRollUpArea, r.bottom}, clBtnText, FRollUpState ? 4 : 3);
}

// --- the skinned look

void TvnSkinPanel::DrawSkin(TBitmap* bitmap) {
    const TvnSkinPiece& piece = Piece();
    if (ClientPieceCovers() && !piece.StretchEffect && piece.Picture) {
        DrawTiled(bitmap->Canvas()->Handle(), TRect{0, 0, bitmap->Width(), bitmap->Height()},
                  piece.Picture->Canvas()->Handle(), WinRect(PictureClientRect(piece.Frame)), false, false);
        return;
    }
    TvnSkinCustomControl::DrawSkin(bitmap);
    if (!Caption().empty() && !IsEmptyRect(FCaptionRect)) DrawSkinCaption(bitmap->Canvas());
}

void TvnSkinPanel::DrawSkinCaption(TCanvas* canvas) {
    auto* element = PanelElement();
    if (!element) return;
    TBitmap* picture = Piece().Picture;
    TRect r = WinRect(FCaptionRect);
    if (FRollUpMode) r.right -= 12;
    const Integer height = r.bottom - r.top;
    if (FCheckedMode) {
        const TvnRect& image = FChecked ? element->CheckImageRect : element->UncheckImageRect;
        DrawPicturePart(canvas, picture, image, r.left, r.top + (height - RectHeight(image)) / 2);
        r.left += RectWidth(image) + 2;
    }
    TFont scratch;
    canvas->SetFont(CaptionFont(&scratch));
    const String text = Caption();
    const Integer textWidth = canvas->TextWidth(text), textHeight = canvas->TextHeight(text);
    const TCaptionPicture pic = CaptionPicture();
    const bool hasPicture = pic.List || pic.Glyph;
    const Integer pictureWidth = hasPicture ? pic.Width + FSpacing : 0;
    const Integer width = r.right - r.left;
    const Integer textTop = r.top + height / 2 - textHeight / 2;
    const Integer pictureY = r.top + (height - pic.Height) / 2;
    const bool left = FImagePosition == vnipLeft;
    const Integer placed = left ? textWidth : textWidth + pictureWidth;
    Integer x = element->Alignment == taRightJustify  ? r.right - placed
                : element->Alignment == taLeftJustify ? r.left
                                                      : r.left + width / 2 - placed / 2;
    Integer pictureX = x, textX = x + pictureWidth;
    if (left) {
        pictureX = r.left + 2;
        textX = std::max(element->Alignment == taLeftJustify ? pictureX + pictureWidth : x,
                         hasPicture ? pictureX + pictureWidth : x);
    }
    if (FRollUpMode) {
        const TRect area{r.right, r.top, r.right + kRollUpArea, r.bottom};
        DrawPicturePart(canvas, picture, element->MarkFrameRect, area.left, area.top);
        DrawArrowGlyph(canvas, area, element->FontColor, FRollUpState ? 4 : 3);
    }
    if (!IsEmptyRect(element->FrameRect) && picture) {
        const Integer e = RectWidth(element->FrameRect) - RectWidth(element->FrameTextRect);
        const Integer f = element->FrameTextRect.Left;
        TBitmap plate;
        ComposeHorzSkinImage(picture, element->FrameRect, element->FrameLeftOffset, element->FrameRightOffset,
                             textWidth + e, false, &plate);
        Integer plateX = x;
        if (element->Alignment == taLeftJustify) {
            textX += f;
        } else if (element->Alignment == taRightJustify) {
            plateX = x - e;
            pictureX -= e;
            textX -= e - f;
        } else {
            plateX = x - f - 2;
            pictureX -= f;
            textX += 2;
        }
        canvas->Draw(plateX, FCaptionRect.Top, &plate);
    }
    DrawClippedText(canvas, text, textX, textTop, r);
    if (hasPicture) DrawPicture(canvas, pic, pictureX, pictureY);
}

// --- painting

void TvnSkinPanel::Paint() {
    if (FWidth < 1 || FHeight < 1) return;
    RefreshLayout();
    auto* element = PanelElement();
    if (!element) return PaintLaidOut();
    TBitmap work;
    work.SetPixelFormat(pf24bit);
    work.SetSize(FWidth, FHeight);
    if (FTransparentMode) {
        FCaptionMode ? PaintTransparentGroup(work.Canvas()) : PaintTransparent(work.Canvas());
        Canvas()->Draw(0, 0, &work);
        return;
    }
    const TvnSkinPiece& piece = Piece();
    if (ClientPieceCovers() && piece.Picture) {
        PaintCover(piece.Picture, PictureClientRect(piece.Frame), work.Canvas(), false);
    } else if (TBitmap* background = SkinData()->PictureOrNull(element->BgPictureIndex)) {
        PaintCover(background, TvnRect{0, 0, background->Width(), background->Height()}, work.Canvas(), true);
    } else {
        return PaintLaidOut();
    }
    Canvas()->Draw(0, 0, &work);
}

// A piece of a picture over the whole panel: tiled from the top-left, or with the stretch effect stretched
// (a full stretch of a background picture goes into the client rectangle only).
void TvnSkinPanel::PaintCover(TBitmap* picture, const TvnRect& source, TCanvas* canvas, bool stretchIntoClient) {
    const TvnSkinPiece& piece = Piece();
    TRect dest{0, 0, FWidth, FHeight};
    if (piece.StretchEffect && piece.StretchType == stFull && stretchIntoClient) dest = WinRect(Layout().ClientRect);
    const bool effect = piece.StretchEffect;
    DrawTiled(canvas->Handle(), dest, picture->Canvas()->Handle(), WinRect(source),
              effect && piece.StretchType != stHorz, effect && piece.StretchType != stVert);
}

void TvnSkinPanel::PaintTransparent(TCanvas* canvas) {
    PaintBackdropFromParent(this, canvas);
    if (FBorderStyle != TvnSkinBorderStyle::bvNone) {
        canvas->Brush()->SetColor(SkinData()->Colors().cBtnShadow);
        canvas->FrameRect(TRect{0, 0, FWidth, FHeight});
    }
    PaintOverlay(canvas);
}

// A framed group: the caption in the top line, the frame's other sides at the panel's edges.
void TvnSkinPanel::PaintTransparentGroup(TCanvas* canvas) {
    auto* element = PanelElement();
    PaintBackdropFromParent(this, canvas);
    const TvnSkinColors& colours = SkinData()->Colors();
    canvas->Pen()->SetColor(colours.cBtnShadow);
    TFont scratch;
    CaptionFont(&scratch);
    const Integer labelIndex = SkinData()->GetControlIndex("stdlabel");
    auto* label =
        labelIndex < 0 ? nullptr : dynamic_cast<TvnDataSkinStdLabelControl*>(SkinData()->Controls(labelIndex));
    scratch.SetColor(label ? label->FontColor : colours.cBtnText);
    canvas->SetFont(&scratch);
    const String text = Caption();
    const Integer textWidth = canvas->TextWidth(text), captionHeight = canvas->TextHeight(text) + 5;
    Integer x = 5;
    if (FCheckedMode) {
        const TvnRect& image = FChecked ? element->CheckImageRect : element->UncheckImageRect;
        DrawPicturePart(canvas, Piece().Picture, image, x, (captionHeight - RectHeight(image)) / 2);
        x += RectWidth(image) + 5;
    }
    const TCaptionPicture picture = CaptionPicture();
    if (picture.List || picture.Glyph) {
        DrawPicture(canvas, picture, x, (captionHeight - picture.Height) / 2);
        x += picture.Width + 2;
    }
    canvas->Brush()->SetStyle(bsClear);
    DrawSingleLineText(canvas, text, TRect{x, 0, x + textWidth, captionHeight});
    canvas->Brush()->SetStyle(bsSolid);
    const Integer textEnd = x + textWidth, middle = captionHeight / 2;
    Integer lineStart = textEnd + 3;
    if (FRollUpMode) {
        DrawArrowGlyph(canvas, TRect{textEnd + 3, 0, textEnd + 10, captionHeight}, scratch.Color(),
                       FRollUpState ? 4 : 3);
        lineStart = textEnd + 12;
    }
    canvas->Pen()->SetColor(colours.cBtnShadow);
    canvas->Polyline({{0, middle}, {4, middle}});
    canvas->Polyline(
        {{lineStart, middle}, {FWidth - 1, middle}, {FWidth - 1, FHeight - 1}, {0, FHeight - 1}, {0, middle}});
    PaintOverlay(canvas);
}
