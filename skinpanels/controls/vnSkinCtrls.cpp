// vnSkinCtrls.cpp - the skinned control base: element lookup, painting through one bitmap, sizing by the
// skin and the window region from its mask.
#include "skinpanels/controls/vnSkinCtrls.h"

HX_CLASS_IMPL_DESCRIBED(TvnSkinControl)
HX_CLASS_IMPL_DESCRIBED(TvnSkinCustomControl)

// --- TvnSkinControl

const TMessageMap& TvnSkinControl::StaticMessageMap() {
    static const TMessageMap map{
        &TCustomControl::StaticMessageMap(),
        {HX_ON(WM_ERASEBKGND, TvnSkinControl, WMEraseBkgnd),
         HX_ON(WM_VNSKIN_BACKDROP, TvnSkinControl, WMBackdropChanged),
         HX_ON(CM_MOUSEENTER, TvnSkinControl, CMMouseEnter), HX_ON(CM_MOUSELEAVE, TvnSkinControl, CMMouseLeave)}};
    return map;
}

void TvnSkinControl::Describe(TClassInfoBuilder& b) {
    b.Property("HintTitle", &TvnSkinControl::HintTitle, &TvnSkinControl::SetHintTitle);
    b.Property("HintImageIndex", &TvnSkinControl::HintImageIndex, &TvnSkinControl::SetHintImageIndex).Default(0);
    b.Property("HintImageList", &TvnSkinControl::HintImageList, &TvnSkinControl::SetHintImageList);
    b.Property("SkinData", &TvnSkinControl::SkinData, &TvnSkinControl::SetSkinData);
    b.Property("SkinDataName", &TvnSkinControl::SkinDataName, &TvnSkinControl::SetSkinDataName);
    b.Property("OnMouseEnter", &TvnSkinControl::OnMouseEnter, &TvnSkinControl::OnMouseEnter);
    b.Property("OnMouseLeave", &TvnSkinControl::OnMouseLeave, &TvnSkinControl::OnMouseLeave);
}

TvnSkinControl::TvnSkinControl(TComponent* owner) : TCustomControl(owner) {}

TvnSkinControl::~TvnSkinControl() = default;

void TvnSkinControl::SetSkinData(TvnSkinData* value) {
    FSkinData = value;
    if (value) value->FreeNotification(this);
    if (value && !value->Empty() && !InState(csDesigning)) ChangeSkinData();
}

void TvnSkinControl::SetHintImageList(TCustomImageList* value) {
    FHintImageList = value;
    if (value) value->FreeNotification(this);
}

void TvnSkinControl::Notification(TComponent* component, TOperation operation) {
    TCustomControl::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == FSkinData) FSkinData = nullptr;
    if (component == FHintImageList) FHintImageList = nullptr;
}

void TvnSkinControl::UpdateSkinIndex() {
    FIndex = !FSkinData || FSkinData->Empty() ? -1 : FSkinData->GetControlIndex(FSkinDataName);
}

void TvnSkinControl::ChangeSkinData() {
    UpdateSkinIndex();
    Invalidate();
}

void TvnSkinControl::Paint() {
    if (FWidth <= 0 || FHeight <= 0) return;
    UpdateSkinIndex();
    PaintOffScreen();
}

void TvnSkinControl::PaintOffScreen() {
    TBitmap work;
    work.SetPixelFormat(pf24bit);
    work.SetSize(FWidth, FHeight);
    if (FIndex == -1)
        DrawDefault(&work);
    else
        DrawSkin(&work);
    Canvas()->Draw(0, 0, &work);
}

// The control paints every pixel itself.
void TvnSkinControl::WMEraseBkgnd(TMessage& message) { message.Result = 1; }

void TvnSkinControl::WMBackdropChanged(TMessage&) { BackdropChanged(); }

void TvnSkinControl::CMMouseEnter(TMessage&) {
    if (!InState(csDesigning) && OnMouseEnter) OnMouseEnter(this);
}

void TvnSkinControl::CMMouseLeave(TMessage&) {
    if (!InState(csDesigning) && OnMouseLeave) OnMouseLeave(this);
}

// --- TvnSkinCustomControl

void TvnSkinCustomControl::Describe(TClassInfoBuilder& b) {
    b.Property("DefaultWidth", &TvnSkinCustomControl::DefaultWidth, &TvnSkinCustomControl::SetDefaultWidth);
    b.Property("DefaultHeight", &TvnSkinCustomControl::DefaultHeight, &TvnSkinCustomControl::SetDefaultHeight);
    b.Property("DefaultFont", &TvnSkinCustomControl::DefaultFont, &TvnSkinCustomControl::SetDefaultFont);
    b.Property("UseSkinFont", &TvnSkinCustomControl::UseSkinFont, &TvnSkinCustomControl::SetUseSkinFont);
}

TvnSkinCustomControl::TvnSkinCustomControl(TComponent* owner)
    : TvnSkinControl(owner), FDefaultFont(std::make_unique<TFont>()) {
    FDefaultFont->SetName("Arial");
    FDefaultFont->SetHeight(14);
    FDefaultFont->OnChange = TNotifyEvent::Of<&TvnSkinCustomControl::DefaultFontChange>(this);
}

TvnSkinCustomControl::~TvnSkinCustomControl() { FDefaultFont->OnChange = {}; }

void TvnSkinCustomControl::DefaultFontChange(TObject*) {
    DefaultFontChanged();
    if (!HasElement()) Invalidate();
}

void TvnSkinCustomControl::SetDefaultFont(TFont* value) {
    FDefaultFont->Assign(value);
    DefaultFontChanged();
}

void TvnSkinCustomControl::SetDefaultWidth(Integer value) {
    FDefaultWidth = value;
    if (!HasElement() && value > 0) SetWidth(value);
}

void TvnSkinCustomControl::SetDefaultHeight(Integer value) {
    FDefaultHeight = value;
    if (!HasElement() && value > 0) SetHeight(value);
}

void TvnSkinCustomControl::UpdateSkinIndex() {
    TvnSkinControl::UpdateSkinIndex();
    if (HasElement()) CopyElement();
}

// The element's geometry and pictures. An element of another class bearing the name has neither; such a
// control keeps the size it has (an empty skin rectangle fixes no size) and is not drawn from a picture.
void TvnSkinCustomControl::CopyElement() {
    auto* element = dynamic_cast<TvnDataSkinCustomControl*>(SkinData()->Controls(FIndex));
    FPiece = TvnSkinPiece{};
    FMask = nullptr;
    if (!element) {
        FResizeMode = rmNone;
        return;
    }
    FPiece.Picture = SkinData()->PictureOrNull(element->PictureIndex);
    FPiece.Frame = TvnSkinFrame{element->SkinRect,        element->LeftTopPoint,     element->RightTopPoint,
                                element->LeftBottomPoint, element->RightBottomPoint, element->ClientRect};
    FPiece.LeftStretch = element->LeftStretch;
    FPiece.TopStretch = element->TopStretch;
    FPiece.RightStretch = element->RightStretch;
    FPiece.BottomStretch = element->BottomStretch;
    FPiece.StretchEffect = element->StretchEffect;
    FPiece.StretchType = element->StretchType;
    FMask = SkinData()->PictureOrNull(element->MaskPictureIndex);
    FResizeMode = ResizeModeOf(FPiece.Frame);
}

void TvnSkinCustomControl::CalcNewSize(Integer& width, Integer& height) {
    if (!HasElement()) return;
    FLayout = ::CalcNewSize(FPiece.Frame, FResizeMode, width, height);
}

void TvnSkinCustomControl::SetBounds(Integer left, Integer top, Integer width, Integer height) {
    UpdateSkinIndex();
    const bool resized = HasElement() && (width != FWidth || height != FHeight);
    if (HasElement()) CalcNewSize(width, height);
    TvnSkinControl::SetBounds(left, top, width, height);
    if (resized) {
        UpdateRegion();
        Invalidate();
    }
    if (HasElement() && FPiece.StretchEffect) NotifyBackdropChanged();
}

void TvnSkinCustomControl::NotifyBackdropChanged() {
    for (Integer i = 0; i < ControlCount(); ++i) {
        TControl* child = Controls(i);
        auto* windowed = dynamic_cast<TWinControl*>(child);
        if (windowed && windowed->HandleAllocated())
            SendMessageW(windowed->Handle(), WM_VNSKIN_BACKDROP, 0, 0);
        else
            child->Perform(WM_VNSKIN_BACKDROP);
    }
}

void TvnSkinCustomControl::ChangeSkinData() {
    UpdateSkinIndex();
    if (!HasElement()) {
        if (FDefaultWidth > 0) SetWidth(FDefaultWidth);
        if (FDefaultHeight > 0) SetHeight(FDefaultHeight);
        UpdateRegion();
        Invalidate();
        return;
    }
    Integer width = FWidth, height = FHeight;
    CalcNewSize(width, height);
    if (width != FWidth || height != FHeight) {
        SetBounds(FLeft, FTop, width, height);
        return;
    }
    UpdateRegion();
    Invalidate();
}

void TvnSkinCustomControl::CreateWnd() {
    TvnSkinControl::CreateWnd();
    UpdateRegion();
}

HRGN TvnSkinCustomControl::MakeRegion() {
    Integer width = FWidth, height = FHeight;
    CalcNewSize(width, height);
    TvnSkinPiece mask = FPiece;
    mask.Picture = FMask;
    const TvnSkinFrame& f = FPiece.Frame;
    switch (FResizeMode) {
        case rmFixed:
            return CreateMaskRegion(FMask);
        case rmBoth:
            return CreateSkinRegion(mask, FLayout, width, height);
        case rmWidth: {
            // Only the top corners count: the bottom points are taken equal to them.
            mask.Frame.LeftBottom = f.LeftTop;
            mask.Frame.RightBottom = f.RightTop;
            TvnSkinLayout layout = FLayout;
            layout.RightTop = TvnPoint{width + f.RightTop.X - RectWidth(f.SkinRect), f.RightTop.Y};
            layout.LeftBottom = layout.LeftTop;
            layout.RightBottom = layout.RightTop;
            return CreateSkinRegion(mask, layout, width, height);
        }
        case rmHeight: {
            mask.Frame.RightTop = f.LeftTop;
            mask.Frame.RightBottom = f.LeftBottom;
            TvnSkinLayout layout = FLayout;
            layout.LeftBottom = TvnPoint{f.LeftBottom.X, height + f.LeftBottom.Y - RectHeight(f.SkinRect)};
            layout.RightTop = layout.LeftTop;
            layout.RightBottom = layout.LeftBottom;
            return CreateSkinRegion(mask, layout, width, height);
        }
        case rmNone:
            break;
    }
    return nullptr;
}

// The window owns the region it is given, and frees the one it had.
void TvnSkinCustomControl::UpdateRegion() {
    if (!Parent() || !HandleAllocated()) return;
    if (!FMask || !HasElement()) {
        SetWindowRgn(Handle(), nullptr, TRUE);
        return;
    }
    if (FResizeMode == rmNone) return;
    SetWindowRgn(Handle(), MakeRegion(), TRUE);
}

void TvnSkinCustomControl::DrawDefault(TBitmap* bitmap) {
    bitmap->Canvas()->Brush()->SetColor(clBtnFace);
    bitmap->Canvas()->FillRect(TRect{0, 0, bitmap->Width(), bitmap->Height()});
}

void TvnSkinCustomControl::DrawSkin(TBitmap* bitmap) {
    TBitmap* picture = FPiece.Picture;
    if (!picture || picture->Empty()) return DrawDefault(bitmap);  // an element without its picture
    const TvnSkinFrame& f = FPiece.Frame;
    switch (FResizeMode) {
        case rmFixed:
            bitmap->SetSize(RectWidth(f.SkinRect), RectHeight(f.SkinRect));
            BitBlt(bitmap->Canvas()->Handle(), 0, 0, RectWidth(f.SkinRect), RectHeight(f.SkinRect),
                   picture->Canvas()->Handle(), f.SkinRect.Left, f.SkinRect.Top, SRCCOPY);
            return;
        case rmBoth:
            if (!FForceBackground) CreateSkinBorderImage(FPiece, FLayout, true, FWidth, FHeight, bitmap);
            return;
        case rmWidth:
            ComposeHorzSkinImage(picture, f.SkinRect, f.LeftTop.X, RectWidth(f.SkinRect) - f.RightTop.X, FWidth,
                                 FPiece.StretchEffect, bitmap);
            return;
        case rmHeight:
            ComposeVertSkinImage(picture, f.SkinRect, f.LeftTop.Y, RectHeight(f.SkinRect) - f.LeftBottom.Y, FHeight,
                                 FPiece.StretchEffect, bitmap);
            return;
        case rmNone:
            return;
    }
}

void TvnSkinCustomControl::Paint() {
    if (FWidth < 1 || FHeight < 1) return;
    RefreshLayout();
    PaintLaidOut();
}

void TvnSkinCustomControl::RefreshLayout() {
    UpdateSkinIndex();
    Integer width = FWidth, height = FHeight;
    CalcNewSize(width, height);
}

void TvnSkinCustomControl::PaintLaidOut() {
    if (!HasElement() || !FForceBackground || FResizeMode != rmBoth || !FPiece.Picture) return PaintOffScreen();
    TBitmap top, left, right, bottom;
    ComposeSkinBorderStrips(FPiece, FLayout, FWidth, FHeight, &top, &left, &right, &bottom);
    DrawSkin(&top);
    if (FDrawBackground) DrawSkinClient(FPiece, FLayout, Canvas()->Handle());
    Canvas()->Draw(0, 0, &top);
    Canvas()->Draw(0, top.Height(), &left);
    Canvas()->Draw(FWidth - right.Width(), top.Height(), &right);
    Canvas()->Draw(0, FHeight - bottom.Height(), &bottom);
}
