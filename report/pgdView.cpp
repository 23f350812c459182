// pgdView.cpp - frames, the view base and stretchable views.
#include "report/pgdView.h"

#include <cmath>
#include <cstdlib>

#include "platform/rtl/CodePage.h"
#include "platform/rtl/FloatText.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/SysUtils.h"
#include "report/pgdDataSets.h"
#include "report/pgdReport.h"
#include "report/pgdUtils.h"

HX_CLASS_IMPL_DESCRIBED(TpgdFrameLine)
HX_CLASS_IMPL_DESCRIBED(TpgdFrame)
HX_CLASS_IMPL_DESCRIBED(TpgdView)
HX_CLASS_IMPL_DESCRIBED(TpgdStretcheable)

namespace {

bool RealsDiffer(Extended a, Extended b) { return std::fabs(double(a - b)) > 0.0001; }

}  // namespace

// --- frame lines ---

void TpgdFrameLine::Describe(TClassInfoBuilder& b) {
    b.Property("Color", &TpgdFrameLine::Color, &TpgdFrameLine::SetColor).Stored(&TpgdFrameLine::IsColorStored);
    b.Property("Style", &TpgdFrameLine::Style, &TpgdFrameLine::SetStyle).Stored(&TpgdFrameLine::IsStyleStored);
    b.Property("Width", &TpgdFrameLine::Width, &TpgdFrameLine::SetWidth).Stored(&TpgdFrameLine::IsWidthStored);
}

bool TpgdFrameLine::IsColorStored() const { return FColor != FFrame->Color(); }
bool TpgdFrameLine::IsStyleStored() const { return FStyle != FFrame->Style(); }
bool TpgdFrameLine::IsWidthStored() const { return FWidth != FFrame->Width(); }

void TpgdFrameLine::Assign(TPersistent* source) {
    if (auto* line = dynamic_cast<TpgdFrameLine*>(source)) {
        FColor = line->FColor;
        FStyle = line->FStyle;
        FWidth = line->FWidth;
    }
}

// --- frame ---

TpgdFrame::TpgdFrame() {
    for (auto& line : FLines) line = new TpgdFrameLine(this);
}

TpgdFrame::~TpgdFrame() {
    for (auto* line : FLines) delete line;
}

void TpgdFrame::Describe(TClassInfoBuilder& b) {
    b.Property("Color", &TpgdFrame::Color, &TpgdFrame::SetColor).Default(clBlack);
    b.Property("DropShadow", &TpgdFrame::DropShadow, &TpgdFrame::SetDropShadow).Default(false);
    b.Property("ShadowColor", &TpgdFrame::ShadowColor, &TpgdFrame::SetShadowColor).Default(clBlack);
    b.Property("ShadowWidth", &TpgdFrame::ShadowWidth, &TpgdFrame::SetShadowWidth)
        .Stored(&TpgdFrame::IsShadowWidthStored);
    b.Property("Style", &TpgdFrame::Style, &TpgdFrame::SetStyle).Default(fsSolid);
    b.Property("Typ", &TpgdFrame::Typ, &TpgdFrame::SetTyp).SetOf<TpgdFrameType>().Stored(&TpgdFrame::IsTypStored);
    b.Property("Width", &TpgdFrame::Width, &TpgdFrame::SetWidth).Stored(&TpgdFrame::IsWidthStored);
    b.Property("LeftLine", &TpgdFrame::LeftLine, &TpgdFrame::SetLeftLine);
    b.Property("TopLine", &TpgdFrame::TopLine, &TpgdFrame::SetTopLine);
    b.Property("RightLine", &TpgdFrame::RightLine, &TpgdFrame::SetRightLine);
    b.Property("BottomLine", &TpgdFrame::BottomLine, &TpgdFrame::SetBottomLine);
}

void TpgdFrame::SetColor(TColor value) {
    FColor = value;
    for (auto* line : FLines) line->SetColor(value);
}

void TpgdFrame::SetStyle(TpgdFrameStyle value) {
    FStyle = value;
    for (auto* line : FLines) line->SetStyle(value);
}

void TpgdFrame::SetWidth(Extended value) {
    FWidth = value;
    for (auto* line : FLines) line->SetWidth(value);
}

void TpgdFrame::Assign(TPersistent* source) {
    auto* frame = dynamic_cast<TpgdFrame*>(source);
    if (!frame) return;
    FColor = frame->FColor;
    FDropShadow = frame->FDropShadow;
    FShadowWidth = frame->FShadowWidth;
    FShadowColor = frame->FShadowColor;
    FStyle = frame->FStyle;
    FTyp = frame->FTyp;
    FWidth = frame->FWidth;
    for (int i = 0; i < 4; ++i) FLines[i]->Assign(frame->FLines[i]);
}

String TpgdFrame::DiffAttributes(const TpgdFrame* d) const {
    String text;
    const bool color = FColor != d->FColor, style = FStyle != d->FStyle, width = RealsDiffer(FWidth, d->FWidth);
    if (color) text += XMLAttribute("Frame.Color", IntToStr(FColor));
    if (FDropShadow != d->FDropShadow) text += XMLAttribute("Frame.DropShadow", ValueToAttrText(Variant(FDropShadow)));
    if (FShadowColor != d->FShadowColor) text += XMLAttribute("Frame.ShadowColor", IntToStr(FShadowColor));
    if (RealsDiffer(FShadowWidth, d->FShadowWidth))
        text += XMLAttribute("Frame.ShadowWidth", FloatToStr(double(FShadowWidth)));
    if (style) text += XMLAttribute("Frame.Style", IntToStr(Integer(FStyle)));
    if (FTyp != d->FTyp) text += XMLAttribute("Frame.Typ", IntToStr(Integer(FTyp)));
    if (width) text += XMLAttribute("Frame.Width", FloatToStr(double(FWidth)));
    static const char* const names[] = {"Frame.LeftLine", "Frame.TopLine", "Frame.RightLine", "Frame.BottomLine"};
    for (int i = 0; i < 4; ++i) {
        const TpgdFrameLine* line = FLines[i];
        const TpgdFrameLine* other = d->FLines[i];
        // Where the frame's own value was written, a line differing from it says so; otherwise a line
        // differing from the default object's.
        if (color ? line->Color() != FColor : line->Color() != other->Color())
            text += XMLAttribute(String(names[i]) + ".Color", IntToStr(line->Color()));
        if (style ? line->Style() != FStyle : line->Style() != other->Style())
            text += XMLAttribute(String(names[i]) + ".Style", IntToStr(Integer(line->Style())));
        if (width ? RealsDiffer(line->Width(), FWidth) : RealsDiffer(line->Width(), other->Width()))
            text += XMLAttribute(String(names[i]) + ".Width", FloatToStr(double(line->Width())));
    }
    return text;
}

// --- view ---

TpgdView::TpgdView(TComponent* owner) : TpgdReportComponent(owner), FFrame(new TpgdFrame) {
    FObjectStyle |= osKeepAllAttributes;
}

TpgdView::~TpgdView() { delete FFrame; }

void TpgdView::Describe(TClassInfoBuilder& b) {
    b.Property("Align", &TpgdView::Align, &TpgdView::SetAlign).Default(baNone);
    b.Property("Printable", &TpgdView::Printable, &TpgdView::SetPrintable).Default(true);
    b.Property("ShiftMode", &TpgdView::ShiftMode, &TpgdView::SetShiftMode).Default(smAlways);
    b.Property("Left", &TpgdView::Left, &TpgdView::SetLeft);
    b.Property("Top", &TpgdView::Top, &TpgdView::SetTop);
    b.Property("Width", &TpgdView::Width, &TpgdView::SetWidth);
    b.Property("Height", &TpgdView::Height, &TpgdView::SetHeight);
    b.Property("GroupIndex", &TpgdView::GroupIndex, &TpgdView::SetGroupIndex).Default(0);
    b.Property("Restrictions", &TpgdView::Restrictions, &TpgdView::SetRestrictions).SetOf<TpgdRestriction>().Default(0);
    b.Property("Visible", &TpgdView::Visible, &TpgdView::SetVisible).Default(true);
    b.Property("OnAfterData", &TpgdView::OnAfterData, &TpgdView::SetOnAfterData);
    b.Property("OnAfterPrint", &TpgdView::OnAfterPrint, &TpgdView::SetOnAfterPrint);
    b.Property("OnBeforePrint", &TpgdView::OnBeforePrint, &TpgdView::SetOnBeforePrint);
    b.Property("OnPreviewClick", &TpgdView::OnPreviewClick, &TpgdView::SetOnPreviewClick);
}

void TpgdStretcheable::Describe(TClassInfoBuilder& b) {
    b.Property("StretchMode", &TpgdStretcheable::StretchMode, &TpgdStretcheable::SetStretchMode).Default(smDontStretch);
}

void TpgdView::SetDataSet(TpgdDataSet* value) {
    FDataSet = value;
    FDataSetName = value ? value->UserName() : String();
}

String TpgdView::DataSetName() const { return FDataSet ? FDataSet->UserName() : FDataSetName; }

void TpgdView::SetDataSetName(const String& value) {
    FDataSetName = value;
    FDataSet = DataSetByUserName(nullptr, value, GetReport());
}

void TpgdView::Notification(TComponent* component, TOperation operation) {
    TpgdReportComponent::Notification(component, operation);
    if (operation == opRemove && component == FDataSet) FDataSet = nullptr;
}

void TpgdView::Draw(TCanvas* canvas, Extended scaleX, Extended scaleY, Extended offsetX, Extended offsetY) {
    PrepareDrawRect(canvas, scaleX, scaleY, offsetX, offsetY);
    FillBackground();
    PaintFrame();
}

Integer TpgdView::PrepareDrawRect(TCanvas* canvas, Extended scaleX, Extended scaleY, Extended offsetX, Extended offsetY) {
    FCanvas = canvas;
    ScaleX = scaleX;
    ScaleY = scaleY;
    OffsetX = offsetX;
    OffsetY = offsetY;
    const Extended left = AbsLeft(), top = AbsTop();
    X = RoundHalfEven(offsetX + scaleX * left);
    Y = RoundHalfEven(offsetY + scaleY * top);
    X1 = RoundHalfEven(offsetX + scaleX * (left + Width()));
    Y1 = RoundHalfEven(offsetY + scaleY * (top + Height()));
    if (FFrame->DropShadow()) {
        X1 -= RoundHalfEven(scaleX * FFrame->ShadowWidth());
        Y1 -= RoundHalfEven(scaleY * FFrame->ShadowWidth());
    }
    PixelWidth = X1 - X;
    PixelHeight = Y1 - Y;
    FrameWidth = RoundHalfEven(scaleX * FFrame->Width());
    return FrameWidth;
}

void TpgdView::FillBackground() {
    if (FColor != clNone) {
        FCanvas->Brush()->SetColor(FColor);
        FCanvas->Brush()->SetStyle(bsSolid);
        FCanvas->FillRect(RECT{X, Y, X1, Y1});
    }
    if (FBrushStyle >= bsHorizontal && FBrushStyle <= bsDiagCross) {
        HBRUSH hatch = CreateHatchBrush(Integer(FBrushStyle) - 2, COLORREF(ColorToRGB(FFrame->Color())));
        if (!hatch) return;
        HDC dc = FCanvas->Handle();
        // The canvas's own pen, and its brush taken back afterwards.
        FCanvas->Pen()->Handle();
        HGDIOBJ previous = SelectObject(dc, hatch);
        ::Rectangle(dc, X, Y, X1 + 1, Y1 + 1);
        SelectObject(dc, previous);
        DeleteObject(hatch);
    }
}

void TpgdView::DrawThickLine(Integer x0, Integer y0, Integer x1, Integer y1, Integer w) {
    if (w <= 0) w = 1;
    const bool horizontal = std::abs(x1 - x0) > std::abs(y1 - y0);
    for (Integer offset = -(w / 2), n = 0; n < w; ++n, ++offset) {
        const Integer dx = horizontal ? 0 : offset, dy = horizontal ? offset : 0;
        FCanvas->MoveTo(x0 + dx, y0 + dy);
        FCanvas->LineTo(x1 + dx, y1 + dy);
    }
}

void TpgdView::SetFramePen(const TpgdFrameLine* line) {
    FCanvas->Pen()->SetColor(line->Color());
    if (line->Style() >= fsDash && line->Style() <= fsDashDotDot) {
        FCanvas->Pen()->SetStyle(TPenStyle(line->Style()));
        FCanvas->Pen()->SetWidth(1);
    } else {
        FCanvas->Pen()->SetStyle(psSolid);
        FCanvas->Pen()->SetWidth(RoundHalfEven(line->Width() * ScaleX));
    }
}

void TpgdView::DrawFrameLine(Integer x0, Integer y0, Integer x1, Integer y1, const TpgdFrameLine* line,
                             Integer sideKind, bool firstNeighbour, bool secondNeighbour) {
    const Integer w = RoundHalfEven(line->Width() * ScaleX);
    if (line->Style() == fsSolid) {
        FCanvas->MoveTo(x0, y0);
        FCanvas->LineTo(x1, y1);
        return;
    }
    if (line->Style() != fsDouble) {
        DrawThickLine(x0, y0, x1, y1, w);
        return;
    }
    const Integer a = firstNeighbour ? w : 0, b = secondNeighbour ? w : 0;
    // Along the line: the negative-side copy runs from start+a to end-b on the right and bottom sides,
    // the positive-side copy from start-a to end+b; the left and top sides swap the signs.
    const Integer sign = sideKind == 1 || sideKind == 3 ? 1 : -1;
    const bool vertical = x0 == x1;
    auto drawCopy = [&](Integer across, Integer startShift, Integer endShift) {
        if (vertical)
            FCanvas->MoveTo(x0 + across, y0 + startShift), FCanvas->LineTo(x1 + across, y1 + endShift);
        else
            FCanvas->MoveTo(x0 + startShift, y0 + across), FCanvas->LineTo(x1 + endShift, y1 + across);
    };
    FCanvas->Pen()->SetWidth(w);
    drawCopy(-w, sign * a, -sign * b);
    if (FColor != clNone) {
        FCanvas->Pen()->SetColor(FColor);
        FCanvas->MoveTo(x0, y0);
        FCanvas->LineTo(x1, y1);
        FCanvas->Pen()->SetColor(line->Color());
    }
    drawCopy(w, -sign * a, sign * b);
}

void TpgdView::PaintFrame() {
    if (FFrame->DropShadow()) {
        FCanvas->Pen()->SetStyle(psSolid);
        FCanvas->Pen()->SetColor(FFrame->ShadowColor());
        FCanvas->Pen()->SetWidth(1);
        const Integer s = RoundHalfEven(FFrame->ShadowWidth() * ScaleX);
        DrawThickLine(X1 + s / 2, Y + s, X1 + s / 2, Y1, s);
        const Integer t = RoundHalfEven(FFrame->ShadowWidth() * ScaleY);
        DrawThickLine(X + t, Y1 + t / 2, X1 + t, Y1 + t / 2, t);
    }
    if (FFrame->Typ() == 0 || FFrame->Color() == clNone || FFrame->Width() == 0) return;
    FCanvas->Brush()->SetStyle(bsSolid);
    if (FFrame->Style() != fsSolid) {
        if (FColor == clNone)
            FCanvas->Brush()->SetStyle(bsClear);
        else
            FCanvas->Brush()->SetColor(FColor);
    }
    const bool left = FFrame->HasSide(ftLeft), right = FFrame->HasSide(ftRight), top = FFrame->HasSide(ftTop),
               bottom = FFrame->HasSide(ftBottom);
    if (left) {
        SetFramePen(FFrame->LeftLine());
        const Integer k = FCanvas->Pen()->Width() == 2 ? 1 : 0;
        DrawFrameLine(X, Y - k, X, Y1, FFrame->LeftLine(), 0, top, bottom);
    }
    if (right) {
        SetFramePen(FFrame->RightLine());
        DrawFrameLine(X1, Y, X1, Y1, FFrame->RightLine(), 1, top, bottom);
    }
    if (top) {
        SetFramePen(FFrame->TopLine());
        DrawFrameLine(X, Y, X1, Y, FFrame->TopLine(), 2, left, right);
    }
    if (bottom) {
        SetFramePen(FFrame->BottomLine());
        const Integer k = FCanvas->Pen()->Width() == 1 ? 1 : 0;
        DrawFrameLine(X, Y1, X1 + k, Y1, FFrame->BottomLine(), 3, left, right);
    }
}

void TpgdView::BeforePrint() {
    TpgdReportComponent::BeforePrint();
    FSavedTagStr = FTagStr;
    FSavedURL = FURL;
}

void TpgdView::AfterPrint() {
    TpgdReportComponent::AfterPrint();
    FTagStr = FSavedTagStr;
    FURL = FSavedURL;
}

String TpgdView::ExpandExpressions(const String& text) {
    TpgdReport* report = GetReport();
    if (!report) return text;
    String result = text;
    Integer i = 1;
    while (i <= Integer(result.size())) {
        if (IsLeadByte(Byte(result[size_t(i - 1)]))) {
            i += 2;
            continue;
        }
        if (result[size_t(i - 1)] != '[') {
            ++i;
            continue;
        }
        Integer start = i, end = 0;
        String expression;
        ExtractBracketedText(result, "[", "]", start, end, expression);
        if (start == end) break;  // no expression starts here
        Variant value;
        report->EvaluateExpression(expression, nullptr, value);
        const String inserted = VarToStr(value);
        Delete(result, start, end - start + 1);
        ::Insert(inserted, result, start);
        i = start + Integer(inserted.size());
    }
    return result;
}

void TpgdView::FetchData() {
    if (FTagStr.find('[') != String::npos) FTagStr = ExpandExpressions(FTagStr);
    if (FURL.find('[') != String::npos) FURL = ExpandExpressions(FURL);
}

String TpgdView::DiffAttributes(TpgdComponent* defaultObject) {
    String text = TpgdReportComponent::DiffAttributes(defaultObject);
    auto* d = dynamic_cast<TpgdView*>(defaultObject);
    if (!d) return text;
    if (FBrushStyle != d->FBrushStyle)
        text += XMLAttribute("BrushStyle", ValueToAttrText(Variant(Integer(FBrushStyle))));
    if (FAlign != d->FAlign) text += XMLAttribute("Align", ValueToAttrText(Variant(Integer(FAlign))));
    if (FColor != d->FColor) text += XMLAttribute("Color", IntToStr(FColor));
    text += FFrame->DiffAttributes(d->FFrame);
    if (FCursor != d->FCursor) text += XMLAttribute("Cursor", IntToStr(Integer(FCursor)));
    if (FPrintable != d->FPrintable) text += XMLAttribute("Printable", ValueToAttrText(Variant(FPrintable)));
    if (FTagStr != d->FTagStr) text += XMLAttribute("TagStr", EscapeAttrText(FTagStr));
    if (FURL != d->FURL) text += XMLAttribute("URL", EscapeAttrText(FURL));
    return text;
}
