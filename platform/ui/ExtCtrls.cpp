// ExtCtrls.cpp - the panel, bevel, shape, image, paint box and splitter. The parent's painting, alignment
// and mouse routing come from the control framework; these classes paint and size themselves.
#include "platform/ui/ExtCtrls.h"

#include <algorithm>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ResourceString.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Themes.h"
#include "platform/ui/WinText.h"

HX_COMPONENT_IMPL(TCustomPanel)
HX_COMPONENT_IMPL(TPanel)
HX_COMPONENT_IMPL(TBevel)
HX_COMPONENT_IMPL(TShape)
HX_COMPONENT_IMPL(TImage)
HX_COMPONENT_IMPL(TPaintBox)
HX_COMPONENT_IMPL(TSplitter)

void Frame3D(TCanvas* canvas, RECT& rect, TColor topColor, TColor bottomColor, Integer width) {
    canvas->Pen()->SetWidth(1);
    --rect.right;
    --rect.bottom;
    for (Integer i = 0; i < width; ++i) {
        canvas->Pen()->SetColor(topColor);
        canvas->Polyline({{rect.left, rect.bottom}, {rect.left, rect.top}, {rect.right, rect.top}});
        canvas->Pen()->SetColor(bottomColor);
        canvas->Polyline({{rect.right, rect.top}, {rect.right, rect.bottom}, {rect.left - 1, rect.bottom}});
        InflateRect(&rect, -1, -1);
    }
    ++rect.right;
    ++rect.bottom;
}

namespace {

HX_RESOURCESTRING(SImageCanvasNeedsBitmap, "Can only modify an image if it contains a bitmap")

// The two colours of a bevel cut: raised lights the top-left, lowered the bottom-right.
void BevelColors(TBevelCut cut, TColor& top, TColor& bottom) {
    top = cut == bvLowered ? clBtnShadow : clBtnHighlight;
    bottom = cut == bvLowered ? clBtnHighlight : clBtnShadow;
}

}  // namespace

// --- TCustomPanel

const TMessageMap& TCustomPanel::StaticMessageMap() {
    static const TMessageMap map{
        &TCustomControl::StaticMessageMap(),
        {HX_ON(CM_TEXTCHANGED, TCustomPanel, CMTextChanged), HX_ON(CM_SYSCOLORCHANGE, TCustomPanel, CMSysColorChange)}};
    return map;
}

void TCustomPanel::Describe(TClassInfoBuilder& b) {
    b.Property("Alignment", &TCustomPanel::Alignment, &TCustomPanel::SetAlignment).Default(taCenter);
    b.Property("BevelInner", &TCustomPanel::BevelInner, &TCustomPanel::SetBevelInner).Default(bvNone);
    b.Property("BevelOuter", &TCustomPanel::BevelOuter, &TCustomPanel::SetBevelOuter).Default(bvRaised);
    b.Property("BevelWidth", &TCustomPanel::BevelWidth, &TCustomPanel::SetBevelWidth).Default(1);
    b.Property("BorderWidth", &TCustomPanel::BorderWidth, &TCustomPanel::SetBorderWidth).Default(0);
    b.Property("BorderStyle", &TCustomPanel::BorderStyle, &TCustomPanel::SetBorderStyle).Default(bsNone);
    b.Property("FullRepaint", &TCustomPanel::FullRepaint, &TCustomPanel::SetFullRepaint).Default(1);
    b.Property("ParentBackground", &TCustomPanel::ParentBackground, &TCustomPanel::SetParentBackground).Default(1);
}

TCustomPanel::TCustomPanel(TComponent* owner) : TCustomControl(owner) {
    FControlStyle = Bit(csAcceptsControls) | Bit(csCaptureMouse) | Bit(csClickEvents) | Bit(csSetCaption) |
                    Bit(csDoubleClicks) | Bit(csReplicatable) | Bit(csParentBackground);
    FColor = clBtnFace;
    FWidth = 185;
    FHeight = 41;
}

void TCustomPanel::CreateParams(TCreateParams& params) {
    TCustomControl::CreateParams(params);
    if (FBorderStyle != bsNone) params.ExStyle |= WS_EX_CLIENTEDGE;
    if (!FFullRepaint) params.WindowClass.style &= ~(CS_HREDRAW | CS_VREDRAW);
}

Integer TCustomPanel::BevelsWidth() const {
    return (FBevelOuter != bvNone ? FBevelWidth : 0) + (FBevelInner != bvNone ? FBevelWidth : 0);
}

void TCustomPanel::AdjustClientRect(RECT& rect) const {
    const Integer inset = FBorderWidth + BevelsWidth();
    InflateRect(&rect, -inset, -inset);
}

void TCustomPanel::FrameChanged() {
    Realign();
    Invalidate();
}

void TCustomPanel::SetAlignment(TAlignment value) {
    FAlignment = value;
    Invalidate();
}

void TCustomPanel::SetBevelInner(TPanelBevel value) {
    FBevelInner = value;
    FrameChanged();
}

void TCustomPanel::SetBevelOuter(TPanelBevel value) {
    FBevelOuter = value;
    FrameChanged();
}

void TCustomPanel::SetBevelWidth(Integer value) {
    FBevelWidth = std::max(value, 1);
    FrameChanged();
}

void TCustomPanel::SetBorderWidth(Integer value) {
    FBorderWidth = std::max(value, 0);
    FrameChanged();
}

void TCustomPanel::SetBorderStyle(TBorderStyle value) {
    if (value == FBorderStyle) return;
    FBorderStyle = value;
    if (HandleAllocated()) RecreateWnd();
}

void TCustomPanel::SetFullRepaint(bool value) {
    if (value == FFullRepaint) return;
    FFullRepaint = value;
    if (HandleAllocated()) RecreateWnd();
}

// A panel that paints its own background covers its whole client area: no erasing under it.
void TCustomPanel::SetParentBackground(bool value) {
    const TControlStyle own = Bit(csOpaque), parent = Bit(csParentBackground);
    FControlStyle = value ? (FControlStyle | parent) & ~own : (FControlStyle | own) & ~parent;
    Invalidate();
}

void TCustomPanel::CMTextChanged(TMessage&) { Invalidate(); }

void TCustomPanel::CMSysColorChange(TMessage& message) {
    Invalidate();
    DefaultHandler(&message);
}

void TCustomPanel::Paint() {
    TCanvas* canvas = Canvas();
    RECT r = ClientRect();
    TColor top, bottom;
    if (FBevelOuter != bvNone) {
        BevelColors(FBevelOuter, top, bottom);
        Frame3D(canvas, r, top, bottom, FBevelWidth);
    }
    canvas->Brush()->SetColor(FColor);
    canvas->Brush()->SetStyle(bsSolid);
    Frame3D(canvas, r, FColor, FColor, FBorderWidth);
    if (FBevelInner != bvNone) {
        BevelColors(FBevelInner, top, bottom);
        Frame3D(canvas, r, top, bottom, FBevelWidth);
    }
    const bool themedBackground = ParentBackground() && ThemeServices().ThemesEnabled() && HandleAllocated();
    if (!themedBackground || !ThemeServices().DrawParentBackground(Handle(), canvas->Handle(), &r)) canvas->FillRect(r);
    const String caption = Caption();
    if (caption.empty()) return;
    static constexpr UINT kAlign[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
    std::wstring text = ToWin(caption);
    canvas->Brush()->SetStyle(bsClear);
    HDC dc = canvas->Handle();
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
              kAlign[FAlignment] | DT_VCENTER | DT_SINGLELINE | DT_EXPANDTABS);
}

// --- TBevel

void TBevel::Describe(TClassInfoBuilder& b) {
    b.Property("Shape", &TBevel::Shape, &TBevel::SetShape).Default(bsBox);
    b.Property("Style", &TBevel::Style, &TBevel::SetStyle).Default(bsLowered);
}

TBevel::TBevel(TComponent* owner) : TGraphicControl(owner) {
    FControlStyle |= Bit(csReplicatable);
    FWidth = 50;
    FHeight = 50;
}

void TBevel::SetShape(TBevelShape value) {
    FShape = value;
    Invalidate();
}

void TBevel::SetStyle(TBevelStyle value) {
    FStyle = value;
    Invalidate();
}

void TBevel::Paint() {
    TCanvas* canvas = Canvas();
    const TColor first = FStyle == bsLowered ? clBtnShadow : clBtnHighlight;
    const TColor second = FStyle == bsLowered ? clBtnHighlight : clBtnShadow;
    RECT r = ClientRect();
    const Integer w = r.right, h = r.bottom;
    auto line = [canvas](TColor color, Integer x1, Integer y1, Integer x2, Integer y2) {
        canvas->Pen()->SetColor(color);
        canvas->MoveTo(x1, y1);
        canvas->LineTo(x2, y2);
    };
    switch (FShape) {
        case bsBox:
            Frame3D(canvas, r, first, second, 1);
            break;
        case bsFrame: {
            RECT outer{0, 0, w - 1, h - 1};
            Frame3D(canvas, outer, first, first, 1);
            RECT inner{1, 1, w, h};
            Frame3D(canvas, inner, second, second, 1);
            break;
        }
        case bsTopLine:
            line(first, 0, 0, w, 0), line(second, 0, 1, w, 1);
            break;
        case bsBottomLine:
            line(first, 0, h - 2, w, h - 2), line(second, 0, h - 1, w, h - 1);
            break;
        case bsLeftLine:
            line(first, 0, 0, 0, h), line(second, 1, 0, 1, h);
            break;
        case bsRightLine:
            line(first, w - 2, 0, w - 2, h), line(second, w - 1, 0, w - 1, h);
            break;
        case bsSpacer:
            break;
    }
}

// --- TShape

void TShape::Describe(TClassInfoBuilder& b) {
    b.Property("Shape", &TShape::Shape, &TShape::SetShape).Default(stRectangle);
    b.Property("Pen", &TShape::Pen, &TShape::SetPen);
    b.Property("Brush", &TShape::Brush, &TShape::SetBrush);
}

TShape::TShape(TComponent* owner)
    : TGraphicControl(owner), FPen(std::make_unique<TPen>()), FBrush(std::make_unique<TBrush>()) {
    FControlStyle |= Bit(csReplicatable);
    FWidth = 65;
    FHeight = 65;
    FPen->OnChange = TNotifyEvent::Of<&TShape::StyleChanged>(this);
    FBrush->OnChange = TNotifyEvent::Of<&TShape::StyleChanged>(this);
}

TShape::~TShape() = default;

void TShape::SetShape(TShapeType value) {
    FShape = value;
    Invalidate();
}

// The pen's line stays inside the control: the figure shrinks by the pen width.
void TShape::Paint() {
    TCanvas* canvas = Canvas();
    canvas->SetPen(FPen.get());
    canvas->SetBrush(FBrush.get());
    const Integer penWidth = FPen->Width();
    Integer x = penWidth / 2, y = x;
    Integer w = FWidth - penWidth + 1, h = FHeight - penWidth + 1;
    if (penWidth == 0) --w, --h;
    const bool square = FShape == stSquare || FShape == stRoundSquare || FShape == stCircle;
    if (square) {
        const Integer side = std::min(w, h);
        x += (w - side) / 2;
        y += (h - side) / 2;
        w = h = side;
    }
    switch (FShape) {
        case stRectangle:
        case stSquare:
            canvas->Rectangle(x, y, x + w, y + h);
            break;
        case stRoundRect:
        case stRoundSquare:
            canvas->RoundRect(x, y, x + w, y + h, std::min(w, h) / 4, std::min(w, h) / 4);
            break;
        case stEllipse:
        case stCircle:
            canvas->Ellipse(x, y, x + w, y + h);
            break;
    }
}

// --- TImage

void TImage::Describe(TClassInfoBuilder& b) {
    b.Property("AutoSize", &TImage::AutoSize, &TImage::SetAutoSize).Default(0);
    b.Property("Center", &TImage::Center, &TImage::SetCenter).Default(0);
    b.Property("Picture", &TImage::Picture, &TImage::SetPicture);
    b.Property("Stretch", &TImage::Stretch, &TImage::SetStretch).Default(0);
    b.Property("Transparent", &TImage::Transparent, &TImage::SetTransparent).Default(0);
}

TImage::TImage(TComponent* owner) : TGraphicControl(owner), FPicture(std::make_unique<TPicture>()) {
    FControlStyle |= Bit(csReplicatable);
    FPicture->OnChange = TNotifyEvent::Of<&TImage::PictureChanged>(this);
    FWidth = 105;
    FHeight = 105;
}

TImage::~TImage() { FPicture->OnChange = {}; }

void TImage::SetCenter(bool value) {
    FCenter = value;
    Invalidate();
}

void TImage::SetStretch(bool value) {
    FStretch = value;
    Invalidate();
}

void TImage::SetTransparent(bool value) {
    FTransparent = value;
    PictureChanged(this);
}

void TImage::SetAutoSize(bool value) {
    FAutoSize = value;
    PictureChanged(this);
}

TCanvas* TImage::Canvas() {
    if (!FPicture->Graphic()) {
        TBitmap bitmap;
        bitmap.SetSize(FWidth, FHeight);
        FPicture->SetGraphic(&bitmap);
    }
    auto* bitmap = dynamic_cast<TBitmap*>(FPicture->Graphic());
    if (!bitmap) throw EInvalidOperation(LoadResString(SImageCanvasNeedsBitmap));
    return bitmap->Canvas();
}

RECT TImage::DestRect() const {
    if (FStretch) return ClientRect();
    const Integer w = FPicture->Width(), h = FPicture->Height();
    if (!FCenter) return RECT{0, 0, w, h};
    const Integer x = (FWidth - w) / 2, y = (FHeight - h) / 2;
    return RECT{x, y, x + w, y + h};
}

void TImage::PictureChanged(TObject*) {
    TGraphic* graphic = FPicture->Graphic();
    if (graphic) {
        if (graphic->Transparent() != FTransparent) graphic->SetTransparent(FTransparent);
        if (FAutoSize && graphic->Width() > 0 && graphic->Height() > 0)
            SetBounds(FLeft, FTop, graphic->Width(), graphic->Height());
    }
    // An opaque picture covering the whole control lets the parent skip the background under it.
    const bool covers = graphic && !FTransparent &&
                        (FStretch || (graphic->Width() >= FWidth && graphic->Height() >= FHeight && !FCenter));
    FControlStyle = covers ? FControlStyle | Bit(csOpaque) : FControlStyle & ~Bit(csOpaque);
    if (!FDrawing) Invalidate();
}

void TImage::Paint() {
    TGraphic* graphic = FPicture->Graphic();
    if (!graphic || graphic->Empty()) return;
    FDrawing = true;
    TScopeExit restore([&] { FDrawing = false; });
    TGraphicControl::Canvas()->StretchDraw(DestRect(), graphic);
}

// --- TPaintBox

void TPaintBox::Describe(TClassInfoBuilder& b) { b.Property("OnPaint", &TPaintBox::OnPaint, &TPaintBox::OnPaint); }

TPaintBox::TPaintBox(TComponent* owner) : TGraphicControl(owner) {
    FControlStyle |= Bit(csReplicatable);
    FWidth = 105;
    FHeight = 105;
}

void TPaintBox::Paint() {
    TCanvas* canvas = Canvas();
    canvas->SetFont(Font());
    canvas->Brush()->SetColor(FColor);
    if (OnPaint) OnPaint(this);
}

// --- TSplitter

void TSplitter::Describe(TClassInfoBuilder& b) {
    b.Property("Beveled", &TSplitter::Beveled, &TSplitter::SetBeveled).Default(0);
    b.Property("MinSize", &TSplitter::MinSize, &TSplitter::SetMinSize).Default(30);
    b.Property("ResizeStyle", &TSplitter::ResizeStyle, &TSplitter::SetResizeStyle).Default(rsPattern);
    b.Property("OnMoved", &TSplitter::OnMoved, &TSplitter::OnMoved);
}

TSplitter::TSplitter(TComponent* owner) : TGraphicControl(owner) {
    FAlign = alLeft;
    FWidth = 3;
    FHeight = 100;
    FCursor = crSizeWE;
}

// A splitter read as top or bottom aligned sizes vertically: its cursor says so.
void TSplitter::Loaded() {
    TGraphicControl::Loaded();
    if (Horizontal() && FCursor == crSizeWE) FCursor = crSizeNS;
}

void TSplitter::SetBeveled(bool value) {
    FBeveled = value;
    Invalidate();
}

void TSplitter::Paint() {
    TCanvas* canvas = Canvas();
    RECT r = ClientRect();
    canvas->Brush()->SetColor(FColor);
    canvas->FillRect(r);
    if (FBeveled) Frame3D(canvas, r, clBtnHighlight, clBtnShadow, 1);
}

// The sibling whose edge touches the splitter on the side the splitter is aligned to.
TControl* TSplitter::FindControl() const {
    if (!FParent) return nullptr;
    for (Integer i = 0; i < FParent->ControlCount(); ++i) {
        TControl* c = FParent->Controls(i);
        if (c == this || !c->Visible() || c->Align() != FAlign) continue;
        const RECT b = c->BoundsRect();
        const bool touches = (FAlign == alLeft && b.right == FLeft) ||
                             (FAlign == alRight && b.left == FLeft + FWidth) || (FAlign == alTop && b.bottom == FTop) ||
                             (FAlign == alBottom && b.top == FTop + FHeight);
        if (touches) return c;
    }
    return nullptr;
}

Integer TSplitter::Offset(Integer x, Integer y) const { return Horizontal() ? y : x; }

Integer TSplitter::ClampSize(Integer size) const { return std::clamp(size, FMinSize, std::max(FMinSize, FMaxSize)); }

void TSplitter::MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) {
    TGraphicControl::MouseDown(button, shift, x, y);
    if (button != mbLeft || !(FControl = FindControl())) return;
    FDownPos = Offset(x, y);
    FOldSize = Horizontal() ? FControl->Height() : FControl->Width();
    FNewSize = FOldSize;
    // The rest of the parent keeps at least MinSize beyond the splitter.
    const RECT client = FParent->ClientRect();
    const Integer room = Horizontal() ? client.bottom : client.right;
    Integer others = 0;
    for (Integer i = 0; i < FParent->ControlCount(); ++i) {
        TControl* c = FParent->Controls(i);
        const bool sameAxis = Horizontal() ? (c->Align() == alTop || c->Align() == alBottom)
                                           : (c->Align() == alLeft || c->Align() == alRight);
        if (c != FControl && c->Visible() && sameAxis) others += Horizontal() ? c->Height() : c->Width();
    }
    FMaxSize = room - others - FMinSize;
    if (FResizeStyle == rsLine || FResizeStyle == rsPattern) DrawLine();
}

void TSplitter::MouseMove(TShiftState shift, Integer x, Integer y) {
    TGraphicControl::MouseMove(shift, x, y);
    if (!FControl) return;
    const Integer delta = Offset(x, y) - FDownPos;
    const bool grows = FAlign == alLeft || FAlign == alTop;
    const Integer size = ClampSize(FOldSize + (grows ? delta : -delta));
    if (size == FNewSize) return;
    if (FLineVisible) DrawLine();
    FNewSize = size;
    if (FResizeStyle == rsUpdate) {
        // The splitter moves with the control, so the press point keeps its place on the splitter.
        ApplySize();
        FOldSize = FNewSize;
    } else if (FResizeStyle != rsNone) {
        DrawLine();
    }
}

void TSplitter::MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) {
    TGraphicControl::MouseUp(button, shift, x, y);
    if (!FControl) return;
    if (FLineVisible) DrawLine();
    if (FResizeStyle != rsUpdate) ApplySize();
    StopSizing();
    if (OnMoved) OnMoved(this);
}

void TSplitter::ApplySize() {
    if (Horizontal())
        FControl->SetHeight(FNewSize);
    else
        FControl->SetWidth(FNewSize);
    // A windowed control's resize does not always realign its siblings; the splitter must follow now.
    FParent->Realign();
    FParent->Update();
}

void TSplitter::StopSizing() {
    FControl = nullptr;
    FLineVisible = false;
}

// An inverted bar where the splitter would land; drawn twice it is gone.
void TSplitter::DrawLine() {
    if (!FParent || !FParent->HandleAllocated()) return;
    FLineVisible = !FLineVisible;
    const bool grows = FAlign == alLeft || FAlign == alTop;
    const Integer shift = (grows ? 1 : -1) * (FNewSize - (Horizontal() ? FControl->Height() : FControl->Width()));
    RECT r = BoundsRect();
    OffsetRect(&r, Horizontal() ? 0 : shift, Horizontal() ? shift : 0);
    HDC dc = GetDCEx(FParent->Handle(), nullptr, DCX_CACHE | DCX_CLIPSIBLINGS | DCX_LOCKWINDOWUPDATE);
    PatBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, PATINVERT);
    ReleaseDC(FParent->Handle(), dc);
}
