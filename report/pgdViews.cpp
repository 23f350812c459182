// pgdViews.cpp - shape, line and picture views.
#include "report/pgdViews.h"

#include <cmath>
#include <cstdlib>
#include <memory>

#include "platform/rtl/FileUtils.h"
#include "platform/rtl/NumberParse.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Icon.h"
#include "platform/ui/JpegImage.h"
#include "platform/ui/Metafile.h"
#include "report/pgdDataSets.h"
#include "report/pgdReport.h"
#include "report/pgdRes.h"
#include "report/pgdResImages.h"
#include "report/pgdUtils.h"
#include "report/pgdWinUtils.h"

HX_COMPONENT_IMPL(TpgdShapeView)
HX_COMPONENT_IMPL(TpgdCustomLineView)
HX_COMPONENT_IMPL(TpgdLineView)
HX_COMPONENT_IMPL(TpgdPictureView)

namespace {

constexpr Integer kInvalidArgument = Integer(0x80070057);

}  // namespace

// --- shape ---

TpgdShapeView::TpgdShapeView(TComponent* owner) : TpgdView(owner) { FObjectStyle &= ~osKeepAllAttributes; }

void TpgdShapeView::Describe(TClassInfoBuilder& b) {
    using V = TpgdShapeView;
    b.Property("BrushStyle", &V::BrushStyle, &V::SetBrushStyle).Default(bsSolid);
    b.Property("Color", &V::Color, &V::SetColor).Default(clNone);
    b.Property("Cursor", &V::Cursor, &V::SetCursor).Default(0);
    b.Property("Curve", &V::Curve, &V::SetCurve).Default(0);
    b.Property("Frame", &V::Frame, &V::SetFrame);
    b.Property("Shape", &V::Shape, &V::SetShape).Default(skRectangle);
    b.Property("TagStr", &V::TagStr, &V::SetTagStr);
    b.Property("URL", &V::URL, &V::SetURL);
}

String TpgdShapeView::GetKindCaption() const { return GetResources()->GetResourceString("obShape"); }

void TpgdShapeView::DrawFigure() {
    TCanvas* c = Canvas();
    switch (FShape) {
        case skRectangle: c->Rectangle(X, Y, X1 + 1, Y1 + 1); break;
        case skRoundRectangle: {
            const Integer corner =
                FCurve != 0 ? RoundHalfEven(FCurve * ScaleX * 10) : std::min(PixelWidth, PixelHeight) / 4;
            c->RoundRect(X, Y, X1 + 1, Y1 + 1, corner, corner);
            break;
        }
        case skEllipse: c->Ellipse(X, Y, X1 + 1, Y1 + 1); break;
        case skTriangle: c->Polygon({{X1, Y1}, {X, Y1}, {X + PixelWidth / 2, Y}, {X1, Y1}}); break;
        case skDiamond:
            c->Polygon({{X + PixelWidth / 2, Y}, {X1, Y + PixelHeight / 2}, {X + PixelWidth / 2, Y1}, {X, Y + PixelHeight / 2}});
            break;
        case skDiagonal1: DrawThickLine(X, Y1, X1, Y, FrameWidth); break;
        case skDiagonal2: DrawThickLine(X, Y, X1, Y1, FrameWidth); break;
    }
}

void TpgdShapeView::PaintShape() {
    TCanvas* c = Canvas();
    c->Pen()->SetColor(Frame()->Color());
    c->Pen()->SetWidth(FrameWidth);
    c->Brush()->SetStyle(bsSolid);
    SetBkMode(c->Handle(), OPAQUE);
    // Pen styles psSolid to psDashDotDot share their numbers with the frame styles; a double frame is
    // drawn as two solid ones.
    c->Pen()->SetStyle(Frame()->Style() == fsDouble ? psSolid : TPenStyle(Frame()->Style()));
    if (BrushStyle() == bsSolid) {
        if (Color() == clNone)
            c->Brush()->SetStyle(bsClear);
        else
            c->Brush()->SetColor(Color());
        DrawFigure();
        return;
    }
    if (Color() != clNone) {
        c->Brush()->SetColor(Color());
        DrawFigure();
    }
    c->Brush()->SetStyle(BrushStyle());
    c->Brush()->SetColor(Frame()->Color());
    DrawFigure();
}

void TpgdShapeView::Draw(TCanvas* canvas, Extended scaleX, Extended scaleY, Extended offsetX, Extended offsetY) {
    if (Frame()->Style() != fsDouble) {
        PrepareDrawRect(canvas, scaleX, scaleY, offsetX, offsetY);
        PaintShape();
        return;
    }
    Frame()->SetStyle(fsSolid);
    const Extended left = Left(), top = Top(), width = Width(), height = Height();
    PrepareDrawRect(canvas, scaleX, scaleY, offsetX, offsetY);
    PaintShape();
    const Extended fw = Frame()->Width();
    switch (FShape) {
        case skRectangle:
        case skRoundRectangle:
        case skEllipse: SetBounds(left + 2 * fw, top + 2 * fw, width - 4 * fw, height - 4 * fw); break;
        case skTriangle: SetBounds(left + 4 * fw, top + 4 * fw, width - 8 * fw, height - 6 * fw); break;
        case skDiamond: SetBounds(left + 3 * fw, top + 3 * fw, width - 6 * fw, height - 6 * fw); break;
        default: SetLeft(left + 2 * fw); break;
    }
    PrepareDrawRect(canvas, scaleX, scaleY, offsetX, offsetY);
    PaintShape();
    Frame()->SetStyle(fsDouble);
    SetBounds(left, top, width, height);
}

String TpgdShapeView::DiffAttributes(TpgdComponent* defaultObject) {
    String text = TpgdView::DiffAttributes(defaultObject);
    auto* d = dynamic_cast<TpgdShapeView*>(defaultObject);
    if (d && FShape != d->FShape) text += XMLAttribute("Shape", IntToStr(Integer(FShape)));
    return text;
}

// --- line ---

TpgdCustomLineView::TpgdCustomLineView(TComponent* owner) : TpgdStretcheable(owner) {
    FObjectStyle &= ~osKeepAllAttributes;
}

void TpgdCustomLineView::Describe(TClassInfoBuilder& b) {
    b.Property("TagStr", &TpgdCustomLineView::TagStr, &TpgdCustomLineView::SetTagStr);
}

void TpgdLineView::Describe(TClassInfoBuilder& b) {
    using V = TpgdLineView;
    b.Property("ArrowEnd", &V::ArrowEnd, &V::SetArrowEnd).Default(false);
    b.Property("ArrowLength", &V::ArrowLength, &V::SetArrowLength).Default(20);
    b.Property("ArrowSolid", &V::ArrowSolid, &V::SetArrowSolid).Default(false);
    b.Property("ArrowStart", &V::ArrowStart, &V::SetArrowStart).Default(false);
    b.Property("ArrowWidth", &V::ArrowWidth, &V::SetArrowWidth).Default(5);
    b.Property("Frame", &V::Frame, &V::SetFrame);
    b.Property("Diagonal", &V::Diagonal, &V::SetDiagonal).Default(false);
}

String TpgdCustomLineView::GetKindCaption() const { return GetResources()->GetResourceString("obLine"); }

void TpgdCustomLineView::ApplyDesignFlags(Integer flags) {
    FDiagonal = flags != 0;
    FArrowEnd = flags == 2 || flags == 4;
    FArrowStart = flags == 3 || flags == 4;
}

void TpgdCustomLineView::Draw(TCanvas* canvas, Extended scaleX, Extended scaleY, Extended offsetX, Extended offsetY) {
    if (!FDiagonal) {
        if (Width() <= Height()) {
            SetWidth(0);
            Frame()->SetTyp(1u << ftLeft);
        } else {
            SetHeight(0);
            Frame()->SetTyp(1u << ftTop);
        }
    }
    PrepareDrawRect(canvas, scaleX, scaleY, offsetX, offsetY);
    if (FDiagonal) {
        if (Frame()->Color() == clNone || Frame()->Width() == 0) return;
        canvas->Brush()->SetStyle(bsSolid);
        if (Color() == clNone)
            canvas->Brush()->SetStyle(bsClear);
        else
            canvas->Brush()->SetColor(Color());
        canvas->Pen()->SetColor(Frame()->Color());
        canvas->Pen()->SetWidth(1);
        canvas->Pen()->SetStyle(Frame()->Style() == fsDouble ? psSolid : TPenStyle(Frame()->Style()));
        DrawThickLine(X, Y, X1, Y1, FrameWidth);
    } else {
        PaintFrame();
    }
    if (FArrowStart) DrawArrow(X1, Y1, X, Y);
    if (FArrowEnd) DrawArrow(X, Y, X1, Y1);
}

void TpgdCustomLineView::ArrowHead(Integer x0, Integer y0, Integer x1, Integer y1, POINT& wing1, POINT& wing2) const {
    const double length = FArrowLength * double(ScaleX), width = FArrowWidth * double(ScaleX);
    if (std::abs(x1 - x0) < 9) {
        Integer baseY = y1 - RoundHalfEven(length);
        if ((y0 < baseY) == (y1 < baseY)) baseY = y1 + RoundHalfEven(length);
        wing1 = {x1 - RoundHalfEven(width), baseY};
        wing2 = {x1 + RoundHalfEven(width), baseY};
        return;
    }
    const double k = double(y1 - y0) / (x1 - x0);
    const double m = (double(x1) * y0 - double(y1) * x0) / (x1 - x0);
    const double a = k * k + 1, b = 2 * k * m - 2 * k * y1 - 2 * x1;
    const double c = double(x1) * x1 + double(y1) * y1 - length * length + m * m - 2 * y1 * m;
    const double d = std::sqrt(std::max(0.0, b * b - 4 * a * c));
    Integer baseX = RoundHalfEven((d - b) / (2 * a));
    if ((x0 < baseX) == (x1 < baseX)) baseX = RoundHalfEven((-b - d) / (2 * a));
    const Integer baseY = RoundHalfEven(baseX * k + m);
    if (y1 == y0) {
        wing1 = {baseX, baseY - RoundHalfEven(width)};
        wing2 = {baseX, baseY + RoundHalfEven(width)};
        return;
    }
    const double t = std::atan(k);
    wing1 = {RoundHalfEven(baseX + std::sin(t) * width), RoundHalfEven(baseY - std::cos(t) * width)};
    wing2 = {RoundHalfEven(baseX - std::sin(t) * width), RoundHalfEven(baseY + std::cos(t) * width)};
}

void TpgdCustomLineView::DrawArrow(Integer x0, Integer y0, Integer x1, Integer y1) {
    POINT wing1, wing2;
    ArrowHead(x0, y0, x1, y1, wing1, wing2);
    const POINT tip{x1, y1};
    if (FArrowSolid) {
        Canvas()->Brush()->SetColor(Frame()->Color());
        Canvas()->Polygon({tip, wing1, wing2, tip});
    } else {
        Canvas()->Pen()->SetWidth(RoundHalfEven(Frame()->Width() * ScaleX));
        Canvas()->Polyline({wing1, tip, wing2});
    }
}

// --- picture ---

TpgdPictureView::TpgdPictureView(TComponent* owner) : TpgdView(owner), FPicture(new TPicture) {
    FObjectStyle &= ~osKeepAllAttributes;
    SetColor(TColor(0xFFFFFF));
    FPicture->OnChange = TNotifyEvent::Of<&TpgdPictureView::PictureChange>(this);
}

TpgdPictureView::~TpgdPictureView() {
    FPicture->OnChange = nullptr;
    delete FPicture;
}

void TpgdPictureView::Describe(TClassInfoBuilder& b) {
    using V = TpgdPictureView;
    b.Property("Cursor", &V::Cursor, &V::SetCursor).Default(0);
    b.Property("AutoSize", &V::AutoSize, &V::SetAutoSize).Default(false);
    b.Property("Center", &V::Center, &V::SetCenter).Default(false);
    b.Property("DataField", &V::DataField, &V::SetDataField);
    b.Property("DataSet", &V::DataSet, &V::SetDataSet);
    b.Property("DataSetName", &V::DataSetName, &V::SetDataSetName);
    b.Property("Frame", &V::Frame, &V::SetFrame);
    b.Property("FileLink", &V::FileLink, &V::SetFileLink);
    b.Property("ImageIndex", &V::ImageIndex, &V::SetImageIndex).Stored(false);
    b.Property("KeepAspectRatio", &V::KeepAspectRatio, &V::SetKeepAspectRatio).Default(true);
    b.Property("Picture", &V::Picture, &V::SetPicture).Stored(&V::IsPictureStored);
    b.Property("Stretched", &V::Stretched, &V::SetStretched).Default(true);
    b.Property("TagStr", &V::TagStr, &V::SetTagStr);
    b.Property("URL", &V::URL, &V::SetURL);
}

String TpgdPictureView::GetKindCaption() const { return GetResources()->GetResourceString("obPicture"); }

void TpgdPictureView::SetAutoSize(bool value) {
    FAutoSize = value;
    TGraphic* graphic = FPicture->Graphic();
    if (value && graphic && !graphic->Empty()) {
        StoreWidth(graphic->Width());
        StoreHeight(graphic->Height());
    }
}

void TpgdPictureView::PictureChange(TObject*) {
    SetAutoSize(FAutoSize);
    PictureChanged = true;
}

void TpgdPictureView::Draw(TCanvas* canvas, Extended scaleX, Extended scaleY, Extended offsetX, Extended offsetY) {
    PrepareDrawRect(canvas, scaleX, scaleY, offsetX, offsetY);
    FillBackground();
    TGraphic* graphic = FPicture->Graphic();
    const bool printing = canvas->Is<TpgdCustomPrinterCanvas>();
    if (graphic && !graphic->Empty()) {
        RECT r{X, Y, X1, Y1};
        const Integer w = graphic->Width(), h = graphic->Height();
        if (FStretched) {
            if (FKeepAspectRatio && w > 0 && h > 0) {
                const double kx = double(PixelWidth) / w, ky = double(PixelHeight) / h;
                if (ky > kx)
                    r.bottom = r.top + RoundHalfEven(h * kx);
                else
                    r.right = r.left + RoundHalfEven(w * ky);
                if (FCenter) OffsetRect(&r, (PixelWidth + r.left - r.right) / 2, (PixelHeight + r.top - r.bottom) / 2);
            }
            DrawGraphic(canvas, r, graphic, printing);
        } else {
            HDC dc = canvas->Handle();
            HRGN saved = CreateRectRgn(0, 0, 0, 0);
            const bool hadClip = GetClipRgn(dc, saved) == 1;
            IntersectClipRect(dc, X, Y, X1, Y1);
            if (FCenter)
                OffsetRect(&r, (PixelWidth - RoundHalfEven(ScaleX * w)) / 2, (PixelHeight - RoundHalfEven(ScaleY * h)) / 2);
            r.right = r.left + RoundHalfEven(ScaleX * w);
            r.bottom = r.top + RoundHalfEven(ScaleY * h);
            DrawGraphic(canvas, r, graphic, printing);
            SelectClipRgn(dc, hadClip ? saved : nullptr);
            DeleteObject(saved);
        }
    } else if (Designing()) {
        GetObjectButtonImages()->Draw(canvas, X + 1, Y + 2, 3);
    }
    PaintFrame();
}

void TpgdPictureView::FetchData() {
    TpgdView::FetchData();
    if (!FFileLink.empty()) {
        const String fileName = ExpandExpressions(FFileLink);
        if (FileExists(fileName))
            FPicture->LoadFromFile(fileName);
        else
            FPicture->SetGraphic(nullptr);
    } else if (IsDataBound() && DataSet()->IsBlobField(DataField())) {
        TMemoryStream blob;
        DataSet()->AssignBlobTo(DataField(), &blob);
        blob.SetPosition(0);
        LoadPictureFromStream(&blob);
    }
}

Integer TpgdPictureView::LoadPictureFromStream(TStream* stream) {
    const Int64 size = stream->Size();
    if (size - stream->Position() <= 0) {
        FPicture->SetGraphic(nullptr);
        return kInvalidArgument;
    }
    if (size - stream->Position() >= 8) {
        const Int64 start = stream->Position();
        Word marks[2];
        Cardinal length;
        stream->ReadBuffer(marks, 4);
        stream->ReadBuffer(&length, 4);
        if (!(marks[0] == 1 && marks[1] == 256 && Int64(length) == size - 8)) stream->SetPosition(start);
    }
    const Int64 p = stream->Position();
    const Int64 left = size - p;
    Byte head[104] = {};
    stream->ReadBuffer(head, Integer(std::min<Int64>(left, sizeof head)));
    stream->SetPosition(p);
    auto word = [&](size_t at) { return Word(head[at] | head[at + 1] << 8); };
    auto dword = [&](size_t at) { return Cardinal(word(at) | Cardinal(word(at + 2)) << 16); };
    std::unique_ptr<TGraphic> graphic;
    if (left >= 14 && word(0) == 19778)
        graphic = std::make_unique<TBitmap>();
    else if (left >= 2 && head[0] == 0xFF && head[1] == 0xD8)
        graphic = std::make_unique<TJPEGImage>();
    else if ((left >= 22 && dword(0) == 0x9AC6CDD7) || (left >= 100 && dword(40) == 0x464D4520))
        graphic = std::make_unique<TMetafile>();
    else if (left >= 6 && word(2) < 2)
        graphic = std::make_unique<TIcon>();
    if (!graphic) {
        FPicture->SetGraphic(nullptr);
        return kInvalidArgument;
    }
    graphic->LoadFromStream(stream);
    FPicture->SetGraphic(graphic.get());
    return 0;
}

String TpgdPictureView::DiffAttributes(TpgdComponent* defaultObject) {
    if (PictureChanged) {
        if (TpgdReport* report = GetReport(); report && report->PreviewPages()) report->PreviewPages()->AddPicture(this);
        PictureChanged = false;
    }
    return " " + TpgdView::DiffAttributes(defaultObject) + XMLAttribute("ImageIndex", IntToStr(FImageIndex));
}
