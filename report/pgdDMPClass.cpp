// pgdDMPClass.cpp - the dot-matrix page, text, line and command: snapping to character cells, the
// fixed-pitch font and the printer font style.
#include "report/pgdDMPClass.h"

#include <cmath>

#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/SysUtils.h"
#include "report/pgdDsgnIntf.h"
#include "report/pgdRes.h"

HX_CLASS_IMPL_DESCRIBED(TpgdDMPMemoView)
HX_CLASS_IMPL_DESCRIBED(TpgdDMPLineView)
HX_CLASS_IMPL_DESCRIBED(TpgdDMPCommand)
HX_CLASS_IMPL_DESCRIBED(TpgdDMPPage)

namespace {

// Whole cells: to the nearest (halves to even) or cut toward zero.
Extended RoundCells(Extended value, Extended cell) { return RoundHalfEven(value / cell) * cell; }
Extended TruncCells(Extended value, Extended cell) { return Extended(std::trunc(double(value / cell))) * cell; }

// The screen face of a printer font style: bold, italic and underline show, the rest are the printer's.
void ApplyDMPFont(TFont* font, TpgdDMPFontStyles style) {
    const TNotifyEvent onChange = font->OnChange;
    font->OnChange = nullptr;
    font->SetName("Courier New");
    font->SetSize(12);
    TFontStyles styles = 0;
    if (style & (1u << fsxBold)) styles |= FontStyle(fsBold);
    if (style & (1u << fsxItalic)) styles |= FontStyle(fsItalic);
    if (style & (1u << fsxUnderline)) styles |= FontStyle(fsUnderline);
    font->SetStyle(styles);
    font->OnChange = onChange;
}

TpgdDMPPage* DMPPageOf(const TpgdComponent* object) { return dynamic_cast<TpgdDMPPage*>(object->GetPage()); }

String FontStyleDiff(TpgdDMPFontStyles style, TpgdDMPFontStyles defaultStyle) {
    if (style == defaultStyle) return String();
    return " FontStyle=\"" + IntToStr(Integer(style & kDMPFontStyleMask)) + "\"";
}

}  // namespace

// --- text ---

TpgdDMPMemoView::TpgdDMPMemoView(TComponent* owner) : TpgdCustomMemoView(owner) { RebuildFont(); }

void TpgdDMPMemoView::Describe(TClassInfoBuilder& b) {
    using M = TpgdDMPMemoView;
    for (const char* name : {"AutoWidth", "AllowExpressions", "DataField", "DataSet", "DataSetName", "DisplayFormat",
                             "ExpressionDelimiters", "FlowTo"})
        PublishMemo(b, name);
    b.Property("FontStyle", &M::FontStyle, &M::SetFontStyle).SetOf<TpgdDMPFontStyle>().Stored(&M::IsFontStyleStored);
    for (const char* name : {"Frame", "HAlign", "HideZeros", "Memo", "ParentFont", "RTLReading", "SuppressRepeated",
                             "WordWrap", "VAlign"})
        PublishMemo(b, name);
}

String TpgdDMPMemoView::GetKindCaption() const { return GetResources()->GetResourceString("obDMPText"); }

void TpgdDMPMemoView::RebuildFont() {
    ApplyDMPFont(Font(), FFontStyle);
    SetCharSpacing(0);
    SetLineSpacing(1);
    SetGapX(0);
    SetGapY(0);
}

void TpgdDMPMemoView::SetFontStyle(TpgdDMPFontStyles value) {
    FFontStyle = value & kDMPFontStyleMask;
    SetParentFont(false);
    RebuildFont();
}

void TpgdDMPMemoView::TakeFontStyle(TpgdDMPFontStyles value) {
    FFontStyle = value & kDMPFontStyleMask;
    RebuildFont();
}

void TpgdDMPMemoView::SetParentFont(bool value) {
    TpgdCustomMemoView::SetParentFont(value);
    if (!value) return;
    if (TpgdDMPPage* page = DMPPageOf(this)) TakeFontStyle(page->FontStyle());
}

void TpgdDMPMemoView::SetLeft(Extended value) {
    TpgdCustomMemoView::SetLeft(Align() == baRight ? TruncCells(value, pg1CharX) : RoundCells(value, pg1CharX));
}

void TpgdDMPMemoView::SetTop(Extended value) { TpgdCustomMemoView::SetTop(RoundCells(value, pg1CharY)); }

void TpgdDMPMemoView::SetWidth(Extended value) { TpgdCustomMemoView::SetWidth(RoundCells(value, pg1CharX)); }

void TpgdDMPMemoView::SetHeight(Extended value) { TpgdCustomMemoView::SetHeight(RoundCells(value, pg1CharY)); }

Extended TpgdDMPMemoView::CalcHeight() { return RoundCells(TpgdCustomMemoView::CalcHeight(), pg1CharY); }

Extended TpgdDMPMemoView::CalcWidth() { return RoundCells(TpgdCustomMemoView::CalcWidth(), pg1CharX); }

void TpgdDMPMemoView::PaintFrame() {
    // The frame runs between the character cells, half a cell outside the text.
    X = RoundHalfEven((AbsLeft() - pg1CharX / 2) * ScaleX + OffsetX);
    Y = RoundHalfEven((AbsTop() - pg1CharY / 2) * ScaleY + OffsetY);
    X1 = RoundHalfEven((AbsLeft() + Width() + pg1CharX / 2) * ScaleX + OffsetX);
    Y1 = RoundHalfEven((AbsTop() + Height() + pg1CharY / 2) * ScaleY + OffsetY);
    TpgdCustomMemoView::PaintFrame();
}

String TpgdDMPMemoView::DiffAttributes(TpgdComponent* defaultObject) {
    const auto* other = dynamic_cast<TpgdDMPMemoView*>(defaultObject);
    return TpgdCustomMemoView::DiffAttributes(defaultObject) + FontStyleDiff(FFontStyle, other ? other->FFontStyle : 0);
}

// --- line ---

void TpgdDMPLineView::Describe(TClassInfoBuilder& b) {
    using L = TpgdDMPLineView;
    b.Property("FontStyle", &L::FontStyle, &L::SetFontStyle).SetOf<TpgdDMPFontStyle>().Stored(&L::IsFontStyleStored);
    b.Property("ParentFont", &L::ParentFont, &TpgdComponent::SetParentFont).Default(true);
}

String TpgdDMPLineView::GetKindCaption() const { return GetResources()->GetResourceString("obDMPLine"); }

void TpgdDMPLineView::SetFontStyle(TpgdDMPFontStyles value) {
    FFontStyle = value & kDMPFontStyleMask;
    SetParentFont(false);
}

void TpgdDMPLineView::SetParentFont(bool value) {
    TpgdCustomLineView::SetParentFont(value);
    if (!value) return;
    if (TpgdDMPPage* page = DMPPageOf(this)) TakeFontStyle(page->FontStyle());
}

void TpgdDMPLineView::SetLeft(Extended value) {
    // A line runs through the middle of a cell.
    Extended left;
    if (value < 0)
        left = TruncCells(value, pg1CharX) - pg1CharX / 2;
    else if (Align() == baRight)
        left = RoundCells(value, pg1CharX) - pg1CharX / 2;
    else
        left = TruncCells(value, pg1CharX) + pg1CharX / 2;
    TpgdCustomLineView::SetLeft(left);
}

void TpgdDMPLineView::SetTop(Extended value) {
    TpgdCustomLineView::SetTop(TruncCells(value, pg1CharY) + pg1CharY / 2);
}

void TpgdDMPLineView::SetWidth(Extended value) {
    TpgdCustomLineView::SetWidth(Align() == baWidth ? TruncCells(value, pg1CharX) : RoundCells(value, pg1CharX));
}

String TpgdDMPLineView::DiffAttributes(TpgdComponent* defaultObject) {
    const auto* other = dynamic_cast<TpgdDMPLineView*>(defaultObject);
    return TpgdCustomLineView::DiffAttributes(defaultObject) + FontStyleDiff(FFontStyle, other ? other->FFontStyle : 0);
}

// --- command ---

void TpgdDMPCommand::Describe(TClassInfoBuilder& b) {
    b.Property("Command", &TpgdDMPCommand::Command, &TpgdDMPCommand::SetCommand);
}

String TpgdDMPCommand::GetKindCaption() const { return GetResources()->GetResourceString("obDMPCmd"); }

void TpgdDMPCommand::SetLeft(Extended value) { TpgdView::SetLeft(RoundCells(value, pg1CharX)); }

void TpgdDMPCommand::SetTop(Extended value) { TpgdView::SetTop(RoundCells(value, pg1CharY)); }

String TpgdDMPCommand::DiffAttributes(TpgdComponent* defaultObject) {
    String text = TpgdView::DiffAttributes(defaultObject);
    const auto* other = dynamic_cast<TpgdDMPCommand*>(defaultObject);
    if (!other || other->FCommand != FCommand) text += " Command=\"" + EscapeAttrText(FCommand) + "\"";
    return text;
}

// --- page ---

TpgdDMPPage::TpgdDMPPage(TComponent* owner) : TpgdReportPage(owner) {
    RebuildFont();
    SnapPaper(true, true);
}

void TpgdDMPPage::Describe(TClassInfoBuilder& b) {
    b.Property("FontStyle", &TpgdDMPPage::FontStyle, &TpgdDMPPage::SetFontStyle).SetOf<TpgdDMPFontStyle>().Default(0);
}

void TpgdDMPPage::RebuildFont() { ApplyDMPFont(Font(), FFontStyle); }

void TpgdDMPPage::SnapPaper(bool width, bool height) {
    const Extended w = width ? RoundCells(PaperWidth() * pg01cm, pg1CharX) / pg01cm : PaperWidth();
    const Extended h = height ? RoundCells(PaperHeight() * pg01cm, pg1CharY) / pg01cm : PaperHeight();
    StorePaper(w, h);
}

void TpgdDMPPage::SetPaperWidth(Extended value) {
    TpgdReportPage::SetPaperWidth(value);
    SnapPaper(true, false);
}

void TpgdDMPPage::SetPaperHeight(Extended value) {
    TpgdReportPage::SetPaperHeight(value);
    SnapPaper(false, true);
}

void TpgdDMPPage::SetPaperSize(Integer value) {
    TpgdReportPage::SetPaperSize(value);
    SnapPaper(true, true);
}

void TpgdDMPPage::SetDefaultsFromPrinter() {
    TpgdReportPage::SetDefaultsFromPrinter();
    SetLeftMargin(pg1CharX / pg01cm);
    SetRightMargin(pg1CharX / pg01cm);
    SetTopMargin(pg1CharY / pg01cm);
    SetBottomMargin(pg1CharY / pg01cm);
    StorePaper(TruncCells(PaperWidth() * pg01cm, pg1CharX) / pg01cm, TruncCells(PaperHeight() * pg01cm, pg1CharY) / pg01cm);
}

void TpgdDMPPage::SetFontStyle(TpgdDMPFontStyles value) {
    FFontStyle = value & kDMPFontStyleMask;
    RebuildFont();
    GetAllObjects();
    for (Integer i = 0; i < AllObjects()->Count(); ++i) {
        auto* object = static_cast<TpgdComponent*>(AllObjects()->Items(i));
        if (object->ParentFont()) object->SetParentFont(true);
    }
}

void StartDMPClassUnit() {
    RegisterClasses({TpgdDMPPage::StaticClass()});
    RegisterObject(TpgdDMPMemoView::StaticClass(), nullptr, String(), String(), 8, 2, 0);
    RegisterObject(TpgdDMPLineView::StaticClass(), nullptr, String(), String(), 8, 5, 0);
    RegisterObject(TpgdDMPCommand::StaticClass(), nullptr, String(), String(), 8, 21, 0);
}
