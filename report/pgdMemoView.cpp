// pgdMemoView.cpp - memo views: text, expressions, formatting, drawing, measuring and splitting.
#include "report/pgdMemoView.h"

#include <cmath>

#include "platform/rtl/CodePage.h"
#include "platform/rtl/DateTimeText.h"
#include "platform/rtl/FloatText.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/FormatText.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/VarOps.h"
#include "report/pgdDataSets.h"
#include "report/pgdReport.h"
#include "report/pgdRes.h"
#include "report/pgdUtils.h"
#include "report/pgdVariables.h"

HX_CLASS_IMPL_DESCRIBED(TpgdFormat)
HX_CLASS_IMPL_DESCRIBED(TpgdHighlight)
HX_COMPONENT_IMPL(TpgdCustomMemoView)
HX_COMPONENT_IMPL(TpgdMemoView)
HX_COMPONENT_IMPL(TpgdSysMemoView)

namespace {

bool IsText(const Variant& value) {
    const TVarType type = VarType(value) & varTypeMask;
    return type == varString || type == varOleStr;
}

bool IsZero(const Variant& value) {
    try {
        return !IsText(value) && !VarIsNull(value) && !VarIsEmpty(value) && value == Variant(Integer(0));
    } catch (const Exception&) {
        return false;
    }
}

// Replaces the first occurrence of pattern (without case) in text.
bool ReplaceFirst(String& text, const String& pattern, const String& replacement) {
    const Integer at = Pos(UpperCase(pattern), UpperCase(text));
    if (at == 0) return false;
    text.replace(size_t(at - 1), pattern.size(), replacement);
    return true;
}

}  // namespace

// --- format and highlight ---

void TpgdFormat::Describe(TClassInfoBuilder& b) {
    b.Property("DecimalSeparator", &TpgdFormat::DecimalSeparator, &TpgdFormat::SetDecimalSeparator);
    b.Property("FormatStr", &TpgdFormat::FormatStr, &TpgdFormat::SetFormatStr);
    b.Property("Kind", &TpgdFormat::Kind, &TpgdFormat::SetKind).Default(fkText);
}

void TpgdFormat::Assign(TPersistent* source) {
    if (auto* format = dynamic_cast<TpgdFormat*>(source)) {
        FDecimalSeparator = format->FDecimalSeparator;
        FFormatStr = format->FFormatStr;
        FKind = format->FKind;
    }
}

TpgdHighlight::TpgdHighlight() : FFont(new TFont) {
    FFont->SetName("Arial");
    FFont->SetSize(10);
    FFont->SetColor(TColor(255));
    FFont->SetCharset(DEFAULT_CHARSET);
}

TpgdHighlight::~TpgdHighlight() { delete FFont; }

void TpgdHighlight::Describe(TClassInfoBuilder& b) {
    b.Property("Active", &TpgdHighlight::Active, &TpgdHighlight::SetActive).Default(false);
    b.Property("Font", &TpgdHighlight::Font, &TpgdHighlight::SetFont);
    b.Property("Color", &TpgdHighlight::Color, &TpgdHighlight::SetColor).Default(clNone);
    b.Property("Condition", &TpgdHighlight::Condition, &TpgdHighlight::SetCondition);
}

void TpgdHighlight::Assign(TPersistent* source) {
    if (auto* highlight = dynamic_cast<TpgdHighlight*>(source)) {
        FFont->Assign(highlight->FFont);
        FColor = highlight->FColor;
        FCondition = highlight->FCondition;
    }
}

// --- memo ---

TpgdCustomMemoView::TpgdCustomMemoView(TComponent* owner)
    : TpgdStretcheable(owner), FDisplayFormat(new TpgdFormat), FHighlight(new TpgdHighlight), FMemo(new TWideStrings) {
    FObjectStyle &= ~osKeepAllAttributes;
}

TpgdCustomMemoView::~TpgdCustomMemoView() {
    delete FDisplayFormat;
    delete FHighlight;
    delete FMemo;
}

void TpgdCustomMemoView::Describe(TClassInfoBuilder& b) {
    using M = TpgdCustomMemoView;
    b.Property("FirstParaBreak", &M::FirstParaBreak, &M::SetFirstParaBreak).Default(false);
    b.Property("LastParaBreak", &M::LastParaBreak, &M::SetLastParaBreak).Default(false);
    b.Property("Cursor", &M::Cursor, &M::SetCursor).Default(0);
    b.Property("TagStr", &M::TagStr, &M::SetTagStr);
    b.Property("URL", &M::URL, &M::SetURL);
}

// The memo properties the published lists draw from, by name.
void PublishMemo(TClassInfoBuilder& b, const char* name) {
    using M = TpgdCustomMemoView;
    const String n = name;
    if (n == "AutoWidth") b.Property("AutoWidth", &M::AutoWidth, &M::SetAutoWidth).Default(false);
    else if (n == "AllowExpressions") b.Property("AllowExpressions", &M::AllowExpressions, &M::SetAllowExpressions).Default(true);
    else if (n == "AllowHTMLTags") b.Property("AllowHTMLTags", &M::AllowHTMLTags, &M::SetAllowHTMLTags).Default(false);
    else if (n == "BrushStyle") b.Property("BrushStyle", &M::BrushStyle, &M::SetBrushStyle).Default(bsSolid);
    else if (n == "CharSpacing") b.Property("CharSpacing", &M::CharSpacing, &M::SetCharSpacing);
    else if (n == "Clipped") b.Property("Clipped", &M::Clipped, &M::SetClipped).Default(true);
    else if (n == "Color") b.Property("Color", &M::Color, &M::SetColor).Default(clNone);
    else if (n == "DataField") b.Property("DataField", &M::DataField, &M::SetDataField);
    else if (n == "DataSet") b.Property("DataSet", &M::DataSet, &M::SetDataSet);
    else if (n == "DataSetName") b.Property("DataSetName", &M::DataSetName, &M::SetDataSetName);
    else if (n == "DisplayFormat") b.Property("DisplayFormat", &M::DisplayFormat, &M::SetDisplayFormat);
    else if (n == "ExpressionDelimiters") b.Property("ExpressionDelimiters", &M::ExpressionDelimiters, &M::SetExpressionDelimiters);
    else if (n == "FlowTo") b.Property("FlowTo", &M::FlowTo, &M::SetFlowTo);
    else if (n == "Font") b.Property("Font", &M::Font, &M::SetFont).Stored(&M::IsFontStored);
    else if (n == "Frame") b.Property("Frame", &M::Frame, &M::SetFrame);
    else if (n == "GapX") b.Property("GapX", &M::GapX, &M::SetGapX);
    else if (n == "GapY") b.Property("GapY", &M::GapY, &M::SetGapY);
    else if (n == "HAlign") b.Property("HAlign", &M::HAlign, &M::SetHAlign).Default(haLeft);
    else if (n == "HideZeros") b.Property("HideZeros", &M::HideZeros, &M::SetHideZeros).Default(false);
    else if (n == "Highlight") b.Property("Highlight", &M::Highlight, &M::SetHighlight).Stored(&M::IsHighlightStored);
    else if (n == "LineSpacing") b.Property("LineSpacing", &M::LineSpacing, &M::SetLineSpacing);
    else if (n == "Memo") b.Property("Memo", &M::Memo, &M::SetMemo);
    else if (n == "ParagraphGap") b.Property("ParagraphGap", &M::ParagraphGap, &M::SetParagraphGap);
    else if (n == "ParentFont") b.Property("ParentFont", &M::ParentFont, &TpgdComponent::SetParentFont).Default(true);
    else if (n == "Rotation") b.Property("Rotation", &M::Rotation, &M::SetRotation).Default(0);
    else if (n == "RTLReading") b.Property("RTLReading", &M::RTLReading, &M::SetRTLReading).Default(false);
    else if (n == "Style") b.Property("Style", &M::Style, &M::SetStyle);
    else if (n == "SuppressRepeated") b.Property("SuppressRepeated", &M::SuppressRepeated, &M::SetSuppressRepeated).Default(false);
    else if (n == "Underlines") b.Property("Underlines", &M::Underlines, &M::SetUnderlines).Default(false);
    else if (n == "WordBreak") b.Property("WordBreak", &M::WordBreak, &M::SetWordBreak).Default(false);
    else if (n == "WordWrap") b.Property("WordWrap", &M::WordWrap, &M::SetWordWrap).Default(true);
    else if (n == "Wysiwyg") b.Property("Wysiwyg", &M::Wysiwyg, &M::SetWysiwyg).Default(true);
    else if (n == "VAlign") b.Property("VAlign", &M::VAlign, &M::SetVAlign).Default(vaTop);
}

void TpgdMemoView::Describe(TClassInfoBuilder& b) {
    for (const char* name :
         {"AutoWidth", "AllowExpressions", "AllowHTMLTags", "BrushStyle", "CharSpacing", "Clipped", "Color", "DataField",
          "DataSet", "DataSetName", "DisplayFormat", "ExpressionDelimiters", "FlowTo", "Font", "Frame", "GapX", "GapY",
          "HAlign", "HideZeros", "Highlight", "LineSpacing", "Memo", "ParagraphGap", "ParentFont", "Rotation",
          "RTLReading", "Style", "SuppressRepeated", "Underlines", "WordBreak", "WordWrap", "Wysiwyg", "VAlign"})
        PublishMemo(b, name);
}

void TpgdSysMemoView::Describe(TClassInfoBuilder& b) {
    for (const char* name : {"AutoWidth", "BrushStyle", "CharSpacing", "Color", "DisplayFormat", "Font", "Frame", "GapX",
                             "GapY", "HAlign", "HideZeros", "Highlight", "Memo", "ParentFont", "Rotation", "RTLReading",
                             "Style", "SuppressRepeated", "VAlign", "WordWrap"})
        PublishMemo(b, name);
}

String TpgdCustomMemoView::GetKindCaption() const { return GetResources()->GetResourceString("obText"); }
String TpgdSysMemoView::GetKindCaption() const { return GetResources()->GetResourceString("obSysText"); }

void TpgdCustomMemoView::SetStyle(const String& value) {
    FStyle = value;
    TpgdReport* report = GetReport();
    TpgdStyleItem* style = report ? report->Styles()->Find(value) : nullptr;
    if (!style) return;
    SetColor(style->Color());
    SetFont(style->Font());
    SetFrame(style->Frame());
}

void TpgdCustomMemoView::Notification(TComponent* component, TOperation operation) {
    TpgdStretcheable::Notification(component, operation);
    if (operation == opRemove && component == FFlowTo) FFlowTo = nullptr;
}

void TpgdCustomMemoView::BeforePrint() {
    TpgdStretcheable::BeforePrint();
    if (!IsDataBound()) FSavedText = GetMemoText();
}

void TpgdCustomMemoView::AfterPrint() {
    if (!IsDataBound()) FMemo->SetWideText(FSavedText);
    TpgdStretcheable::AfterPrint();
}

WideString TpgdCustomMemoView::FormatValue(const Variant& value, const TpgdFormat* format) {
    if (!format) format = FDisplayFormat;
    if (VarIsNull(value)) return WideString();
    try {
        const String& pattern = format->FormatStr();
        switch (format->Kind()) {
            case fkText: return VarToWideStr(value);
            case fkNumeric: {
                String text;
                if (pattern.find('#') != String::npos)
                    text = FormatFloat(pattern, value.AsDouble());
                else if (pattern.find('d') != String::npos)
                    text = Format(pattern, {value.AsInteger()});
                else
                    text = Format(pattern, {value.AsDouble()});
                const Char system = FormatSettings().DecimalSeparator;
                if (format->DecimalSeparator().size() == 1 && format->DecimalSeparator()[0] != system)
                    for (char& c : text)
                        if (c == system) c = format->DecimalSeparator()[0];
                return AnsiToWide(text);
            }
            case fkDateTime: return AnsiToWide(FormatDateTime(pattern, value.AsDate()));
            case fkBoolean: {
                const String texts = pattern.substr(0, 255);
                const size_t comma = texts.find(',');
                const bool truth = value == Variant(true);
                if (comma == String::npos) return truth ? WideString() : AnsiToWide(texts);
                return AnsiToWide(truth ? texts.substr(comma + 1) : texts.substr(0, comma));
            }
        }
    } catch (const Exception&) {
    }
    return VarToWideStr(value);
}

String TpgdCustomMemoView::CalcExpression(const String& text) {
    String expression = text;
    TpgdFormat format;
    bool hasFormat = false;
    const size_t mark = text.find(" #");
    if (mark != String::npos && text.find(')', mark + 2) == String::npos) {
        String formatText = text.substr(mark + 2);
        expression = text.substr(0, mark);
        hasFormat = true;
        const char kind = formatText.empty() ? ' ' : formatText[0];
        switch (kind) {
            case 'B': case 'b': format.SetKind(fkBoolean); break;
            case 'D': case 'T': case 'd': case 't': format.SetKind(fkDateTime); break;
            case 'N': case 'n':
                format.SetKind(fkNumeric);
                for (char& c : formatText) {
                    if (c == ',' || c == '-' || c == '.') {
                        format.SetDecimalSeparator(String(1, c));
                        c = '.';
                    }
                }
                break;
            default: break;
        }
        format.SetFormatStr(formatText.size() > 1 ? formatText.substr(1, 255) : String());
    }
    TpgdReport* report = GetReport();
    if (SameText(expression, "TOTALPAGES#"))
        Value = String("[TotalPages#]");
    else if (SameText(expression, "COPYNAME#"))
        Value = String("[CopyName#]");
    else if (report)
        report->EvaluateExpression(expression, nullptr, Value);
    else
        Value = Null;
    if (FHideZeros && IsZero(Value)) return String();
    return WideToAnsi(FormatValue(Value, hasFormat ? &format : nullptr));
}

void TpgdCustomMemoView::ExpandExpressions() {
    const size_t comma = FExpressionDelimiters.find(',');
    const WideString open = AnsiToWide(FExpressionDelimiters.substr(0, comma));
    const WideString close = comma == String::npos ? WideString() : AnsiToWide(FExpressionDelimiters.substr(comma + 1, 255));
    WideString text = GetMemoText();
    if (open.empty() || text.find(open) == WideString::npos) return;
    size_t from = 0;
    for (;;) {
        const size_t at = text.find(open, from);
        if (at == WideString::npos) break;
        Integer start = Integer(at) + 1, end = 0;
        WideString expression;
        ExtractBracketedTextW(text, open, close, start, end, expression);
        if (start == end) break;
        const WideString value = AnsiToWide(CalcExpression(WideToAnsi(expression)));
        text.replace(size_t(start - 1), size_t(end - start + 1), value);
        from = size_t(start - 1) + value.size();
    }
    FMemo->SetWideText(text);
}

void TpgdCustomMemoView::FetchData() {
    TpgdStretcheable::FetchData();
    TpgdReport* report = GetReport();
    if (IsDataBound()) {
        if (DataSet()->IsBlobField(DataField())) {
            DataSet()->AssignBlobTo(DataField(), FMemo);
        } else {
            Value = DataSet()->GetValue(DataField());
            FMemo->SetWideText(FDisplayFormat->Kind() != fkText ? FormatValue(Value) : DataSet()->GetDisplayText(DataField()));
            if (FHideZeros && IsZero(Value)) FMemo->Clear();
        }
    } else if (FAllowExpressions) {
        ExpandExpressions();
    }
    if (report) report->SetValueVariable(Value);
    FHighlight->SetActive(false);
    if (report && !FHighlight->Condition().empty()) {
        Variant active;
        report->EvaluateExpression(FHighlight->Condition(), nullptr, active);
        FHighlight->SetActive(active.AsBoolean());
    }
    if (FSuppressRepeated) {
        const Variant text = GetMemoText();
        if (!VarIsEmpty(FPreviousText) && VarSameValue(text, FPreviousText))
            FMemo->Clear();
        else
            FPreviousText = text;
    }
    if (FFlowTo) {
        BeginSplit();
        FitNextPart();
        FFlowTo->SetText(FRemainingText);
        FFlowTo->SetAllowExpressions(false);
    }
}

void TpgdCustomMemoView::ExpandPrintTimeMacros() {
    if (!FAllowExpressions) return;
    String text = WideToAnsi(GetMemoText());
    if (ReplaceFirst(text, "[TOTALPAGES#]", IntToStr(TotalPages))) FMemo->SetWideText(AnsiToWide(text));
    const Variant copyName = pgdGlobalVariables()->Variables("CopyName" + IntToStr(CopyNo));
    if (ReplaceFirst(text, "[COPYNAME#]", VarToStr(copyName))) FMemo->SetWideText(AnsiToWide(text));
}

String TpgdCustomMemoView::GetComponentText() {
    String text = WideToAnsi(GetMemoText());
    if (FAllowExpressions) ReplaceFirst(text, "[TOTALPAGES]", IntToStr(TotalPages));
    return text;
}

String TpgdCustomMemoView::DiffAttributes(TpgdComponent* defaultObject) {
    String text = TpgdStretcheable::DiffAttributes(defaultObject);
    auto* d = dynamic_cast<TpgdCustomMemoView*>(defaultObject);
    if (!d) return text;
    auto differs = [](Extended a, Extended b) { return std::fabs(double(a - b)) > 0.0001; };
    auto flag = [](bool value) { return ValueToAttrText(Variant(value)); };
    if (FAutoWidth != d->FAutoWidth) text += XMLAttribute("AutoWidth", flag(FAutoWidth));
    if (differs(FCharSpacing, d->FCharSpacing)) text += XMLAttribute("CharSpacing", FloatToStr(double(FCharSpacing)));
    if (differs(FGapX, d->FGapX)) text += XMLAttribute("GapX", FloatToStr(double(FGapX)));
    if (differs(FGapY, d->FGapY)) text += XMLAttribute("GapY", FloatToStr(double(FGapY)));
    if (FHAlign != d->FHAlign) text += XMLAttribute("HAlign", IntToStr(Integer(FHAlign)));
    if (FHighlight->Active() != d->FHighlight->Active())
        text += XMLAttribute("Highlight.Active", flag(FHighlight->Active()));
    if (differs(FLineSpacing, d->FLineSpacing)) text += XMLAttribute("LineSpacing", FloatToStr(double(FLineSpacing)));
    WideString memoText = FMemo->Count() == 1 ? FMemo->Get(0) : GetMemoText();
    if (FMemo->Count() > 1) memoText.resize(memoText.size() - 2);
    text += XMLAttribute("u", EscapeAttrText(WideToUtf8(memoText)));
    if (differs(FParagraphGap, d->FParagraphGap))
        text += XMLAttribute("ParagraphGap", FloatToStr(double(FParagraphGap)));
    if (FRotation != d->FRotation) text += XMLAttribute("Rotation", IntToStr(FRotation));
    if (FRTLReading != d->FRTLReading) text += XMLAttribute("RTLReading", flag(FRTLReading));
    if (FUnderlines != d->FUnderlines) text += XMLAttribute("Underlines", flag(FUnderlines));
    if (FVAlign != d->FVAlign) text += XMLAttribute("VAlign", IntToStr(Integer(FVAlign)));
    if (FWordWrap != d->FWordWrap) text += XMLAttribute("WordWrap", flag(FWordWrap));
    if (FFirstParaBreak) text += XMLAttribute("FirstParaBreak", "1");
    if (FLastParaBreak) text += XMLAttribute("LastParaBreak", "1");
    FFirstParaBreak = FLastParaBreak;
    FLastParaBreak = false;
    return text;
}

// --- drawing and measuring ---

TpgdDrawText* TpgdCustomMemoView::Engine() const {
    TpgdReport* report = GetReport();
    return report && report->DrawText() ? report->DrawText() : SharedDrawText();
}

Extended TpgdCustomMemoView::HorizontalGaps() const {
    const Extended fw = Frame()->Width();
    return 2 * FGapX + (Frame()->HasSide(ftLeft) ? (fw - 1) / 2 : 0) + (Frame()->HasSide(ftRight) ? fw / 2 : 0) +
           (Frame()->DropShadow() ? Frame()->ShadowWidth() : 0);
}

Extended TpgdCustomMemoView::VerticalGaps() const {
    const Extended fw = Frame()->Width();
    return 2 * FGapY + (Frame()->HasSide(ftTop) ? (fw - 1) / 2 : 0) + (Frame()->HasSide(ftBottom) ? fw / 2 : 0) +
           (Frame()->DropShadow() ? Frame()->ShadowWidth() : 0);
}

Integer TpgdCustomMemoView::PrepareDrawRect(TCanvas* canvas, Extended scaleX, Extended scaleY, Extended offsetX,
                                            Extended offsetY) {
    const Integer frameWidth = TpgdStretcheable::PrepareDrawRect(canvas, scaleX, scaleY, offsetX, offsetY);
    const Extended fw = Frame()->Width();
    const Integer gx = RoundHalfEven(scaleX * FGapX), gy = RoundHalfEven(scaleY * FGapY);
    TextRect.left = X + gx + (Frame()->HasSide(ftLeft) ? RoundHalfEven((scaleX * fw - 1) / 2) : 0);
    TextRect.top = Y + gy + (Frame()->HasSide(ftTop) ? RoundHalfEven((scaleY * fw - 1) / 2) : 0);
    TextRect.right = X1 - gx + 1 - (Frame()->HasSide(ftRight) ? RoundHalfEven(scaleX * fw / 2) : 0);
    TextRect.bottom = Y1 - gy + 1 - (Frame()->HasSide(ftBottom) ? RoundHalfEven(scaleY * fw / 2) : 0);
    return frameWidth;
}

void TpgdCustomMemoView::ApplyMemoFont(TpgdDrawText* engine) {
    engine->ApplyFont(FHighlight->Active() ? FHighlight->Font() : Font());
    engine->ApplyTextOptions(FWordWrap, FAllowHTMLTags, FRotation, FWysiwyg, FClipped, FWordBreak, FRTLReading);
    engine->SetSpacing(FLineSpacing, FCharSpacing, FParagraphGap);
}

void TpgdCustomMemoView::PrepareDrawText(TCanvas* canvas, Extended scaleX, Extended scaleY, Extended offsetX,
                                         Extended offsetY) {
    TpgdDrawText* engine = Engine();
    if (FHighlight->Active()) SetColor(FHighlight->Color());
    ApplyMemoFont(engine);
    if (!Designing() && FAutoWidth) {
        const RECT big{0, 0, 10000, 10000};
        engine->SetLayoutRects(big, big, 1, 1, 1);
        engine->LayoutText(FMemo);
        const Extended oldWidth = Width();
        SetWidth(engine->MeasureWidth() + HorizontalGaps());
        if (FHAlign == haRight) SetLeft(oldWidth + Left() - Width());
        if (FHAlign == haCenter) SetLeft((oldWidth - Width()) / 2 + Left());
        if (Parent()) Parent()->ArrangeAlignedChildren();
    }
    PrepareDrawRect(canvas, scaleX, scaleY, offsetX, offsetY);
    const RECT clip = TextRect;
    PrepareDrawRect(canvas, 1, 1, 0, 0);
    const RECT layout = TextRect;
    if (!Printing) PrintScale = 1;
    engine->SetLayoutRects(layout, clip, scaleX, scaleY, PrintScale);
    engine->LayoutText(FMemo);
    engine->SetParagraphBreakFlags(FFirstParaBreak, FLastParaBreak);
}

void TpgdCustomMemoView::Draw(TCanvas* canvas, Extended scaleX, Extended scaleY, Extended offsetX, Extended offsetY) {
    WideString designText;
    if (!Designing()) ExpandPrintTimeMacros();
    const TColor color = Color();
    TpgdDrawText* engine = Engine();
    engine->Acquire();
    try {
        PrepareDrawText(canvas, scaleX, scaleY, offsetX, offsetY);
        TpgdStretcheable::Draw(canvas, scaleX, scaleY, offsetX, offsetY);
        if (FUnderlines && FRotation == 0) {
            canvas->Pen()->SetColor(Frame()->Color());
            canvas->Pen()->SetWidth(FrameWidth);
            canvas->Pen()->SetStyle(psSolid);
            canvas->Pen()->SetMode(pmCopy);
            const Extended step = engine->RowHeight() * scaleY;
            for (Extended v = (FGapY - FLineSpacing + 1) * scaleY + step + Y; step > 0 && v < Y1; v += step) {
                canvas->MoveTo(X, RoundHalfEven(v));
                canvas->LineTo(X1, RoundHalfEven(v));
            }
        }
        engine->Render(canvas, FHAlign, FVAlign);
    } catch (...) {
        engine->Release();
        SetColor(color);
        throw;
    }
    engine->Release();
    SetColor(color);
}

Extended TpgdCustomMemoView::CalcHeight() {
    TpgdDrawText* engine = Engine();
    engine->Acquire();
    TScopeExit release([&] { engine->Release(); });
    ApplyMemoFont(engine);
    RECT area{0, 0, 10000, 10000};
    if (!FAutoWidth) {
        PrepareDrawRect(nullptr, 1, 1, 0, 0);
        area = TextRect;
    }
    engine->SetLayoutRects(area, area, 1, 1, 1);
    engine->LayoutText(FMemo);
    return RoundHalfEven(engine->MeasureHeight() + VerticalGaps());
}

Extended TpgdCustomMemoView::CalcWidth() {
    TpgdDrawText* engine = Engine();
    engine->Acquire();
    TScopeExit release([&] { engine->Release(); });
    ApplyMemoFont(engine);
    const RECT area{0, 0, 10000, 10000};
    engine->SetLayoutRects(area, area, 1, 1, 1);
    engine->LayoutText(FMemo);
    return RoundHalfEven(engine->MeasureWidth() + HorizontalGaps());
}

void TpgdCustomMemoView::BeginSplit() {
    FRemainingText = GetMemoText();
    FFirstParaBreak = FLastParaBreak = false;
}

Extended TpgdCustomMemoView::FitNextPart() {
    const TColor color = Color();
    TpgdDrawText* engine = Engine();
    engine->Acquire();
    Extended result;
    try {
        FMemo->SetWideText(FRemainingText);
        PrepareDrawText(nullptr, 1, 1, 0, 0);
        bool paragraphBreak = false;
        FRemainingText = engine->OverflowText(paragraphBreak);
        FMemo->SetWideText(engine->FittingText());
        FLastParaBreak = paragraphBreak;
        result = engine->RemainingHeight();
        if (result == 0) result = Height();
    } catch (...) {
        engine->Release();
        SetColor(color);
        throw;
    }
    engine->Release();
    SetColor(color);
    return result;
}
