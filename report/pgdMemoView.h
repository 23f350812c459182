// pgdMemoView.h - the memo view, the text object of a report: lines of text in which bracketed expressions
// are replaced by their values when the report is built (or whose text comes from a dataset field), with
// display formats, hidden zeros, a conditional highlight, suppression of repeated values and flowing into
// a second memo; it draws itself through TpgdDrawText, reports the height and width its text needs and
// splits across pages. TpgdMemoView publishes the full set of properties, TpgdSysMemoView a reduced one.
#pragma once

#include "platform/rtl/SysUtils.h"
#include "report/pgdGraphicUtils.h"
#include "report/pgdView.h"

enum TpgdFormatKind { fkText, fkNumeric, fkDateTime, fkBoolean };
HX_ENUM_INFO(TpgdFormatKind, fkText, fkNumeric, fkDateTime, fkBoolean)

class TpgdFormat : public TPersistent {
    HX_CLASS(TpgdFormat, TPersistent)
public:
    TpgdFormat() = default;
    static void Describe(TClassInfoBuilder& builder);
    void Assign(TPersistent* source) override;

    const String& DecimalSeparator() const { return FDecimalSeparator; }
    void SetDecimalSeparator(const String& value) { FDecimalSeparator = value; }
    const String& FormatStr() const { return FFormatStr; }
    void SetFormatStr(const String& value) { FFormatStr = value; }
    TpgdFormatKind Kind() const { return FKind; }
    void SetKind(TpgdFormatKind value) { FKind = value; }

private:
    String FDecimalSeparator;
    String FFormatStr;
    TpgdFormatKind FKind = fkText;
};

class TpgdHighlight : public TPersistent {
    HX_CLASS(TpgdHighlight, TPersistent)
public:
    TpgdHighlight();
    ~TpgdHighlight() override;
    static void Describe(TClassInfoBuilder& builder);
    void Assign(TPersistent* source) override;

    bool Active() const { return FActive; }
    void SetActive(bool value) { FActive = value; }
    TFont* Font() const { return FFont; }
    void SetFont(TFont* value) { FFont->Assign(value); }
    TColor Color() const { return FColor; }
    void SetColor(TColor value) { FColor = value; }
    const String& Condition() const { return FCondition; }
    void SetCondition(const String& value) { FCondition = value; }

private:
    bool FActive = false;
    TFont* FFont;
    TColor FColor = clNone;
    String FCondition;
};

class TpgdCustomMemoView : public TpgdStretcheable {
    HX_CLASS(TpgdCustomMemoView, TpgdStretcheable)
public:
    explicit TpgdCustomMemoView(TComponent* owner);
    ~TpgdCustomMemoView() override;
    static void Describe(TClassInfoBuilder& builder);
    String GetKindCaption() const override;

    // --- text ---
    WideString GetMemoText() const { return FMemo->GetWideText(); }
    static void SetMemoText(TWideStrings* memo, const WideString& text) { memo->SetWideText(text); }
    void SetText(const WideString& text) { FMemo->SetWideText(text); }
    String CalcExpression(const String& expression);
    // The value in the format (DisplayFormat when none); formatting errors give the plain value.
    WideString FormatValue(const Variant& value, const TpgdFormat* format = nullptr);
    // "[TOTALPAGES#]" and "[COPYNAME#]", replaced only when a prepared page is drawn.
    void ExpandPrintTimeMacros();
    void ClearValue() { FPreviousText = String(); }

    // --- output ---
    void BeforePrint() override;
    void FetchData() override;
    void AfterPrint() override;
    String GetComponentText() override;
    String DiffAttributes(TpgdComponent* defaultObject) override;
    void Draw(TCanvas* canvas, Extended scaleX, Extended scaleY, Extended offsetX, Extended offsetY) override;
    Integer PrepareDrawRect(TCanvas* canvas, Extended scaleX, Extended scaleY, Extended offsetX, Extended offsetY) override;
    Extended CalcHeight() override;
    Extended FitNextPart() override;
    void BeginSplit() override;
    virtual Extended CalcWidth();
    // The engine's text area of the last PrepareDrawRect, device pixels.
    RECT TextRect{0, 0, 0, 0};

    // --- properties ---
    bool AllowExpressions() const { return FAllowExpressions; }
    void SetAllowExpressions(bool value) { FAllowExpressions = value; }
    bool AllowHTMLTags() const { return FAllowHTMLTags; }
    void SetAllowHTMLTags(bool value) { FAllowHTMLTags = value; }
    bool AutoWidth() const { return FAutoWidth; }
    void SetAutoWidth(bool value) { FAutoWidth = value; }
    Extended CharSpacing() const { return FCharSpacing; }
    void SetCharSpacing(Extended value) { FCharSpacing = value; }
    bool Clipped() const { return FClipped; }
    void SetClipped(bool value) { FClipped = value; }
    TpgdFormat* DisplayFormat() const { return FDisplayFormat; }
    void SetDisplayFormat(TpgdFormat* value) { FDisplayFormat->Assign(value); }
    const String& ExpressionDelimiters() const { return FExpressionDelimiters; }
    void SetExpressionDelimiters(const String& value) { FExpressionDelimiters = value; }
    TpgdCustomMemoView* FlowTo() const { return FFlowTo; }
    void SetFlowTo(TpgdCustomMemoView* value) { FFlowTo = value; }
    bool FirstParaBreak() const { return FFirstParaBreak; }
    void SetFirstParaBreak(bool value) { FFirstParaBreak = value; }
    bool LastParaBreak() const { return FLastParaBreak; }
    void SetLastParaBreak(bool value) { FLastParaBreak = value; }
    Extended GapX() const { return FGapX; }
    void SetGapX(Extended value) { FGapX = value; }
    Extended GapY() const { return FGapY; }
    void SetGapY(Extended value) { FGapY = value; }
    TpgdHAlign HAlign() const { return FHAlign; }
    void SetHAlign(TpgdHAlign value) { FHAlign = value; }
    bool HideZeros() const { return FHideZeros; }
    void SetHideZeros(bool value) { FHideZeros = value; }
    TpgdHighlight* Highlight() const { return FHighlight; }
    void SetHighlight(TpgdHighlight* value) { FHighlight->Assign(value); }
    bool IsHighlightStored() const { return !Trim(FHighlight->Condition()).empty(); }
    Extended LineSpacing() const { return FLineSpacing; }
    void SetLineSpacing(Extended value) { FLineSpacing = value; }
    TWideStrings* Memo() const { return FMemo; }
    void SetMemo(TWideStrings* value) { FMemo->Assign(value); }
    Extended ParagraphGap() const { return FParagraphGap; }
    void SetParagraphGap(Extended value) { FParagraphGap = value; }
    Integer Rotation() const { return FRotation; }
    void SetRotation(Integer value) { FRotation = value % 360; }
    bool RTLReading() const { return FRTLReading; }
    void SetRTLReading(bool value) { FRTLReading = value; }
    const String& Style() const { return FStyle; }
    void SetStyle(const String& value);
    bool SuppressRepeated() const { return FSuppressRepeated; }
    void SetSuppressRepeated(bool value) { FSuppressRepeated = value; }
    bool Underlines() const { return FUnderlines; }
    void SetUnderlines(bool value) { FUnderlines = value; }
    TpgdVAlign VAlign() const { return FVAlign; }
    void SetVAlign(TpgdVAlign value) { FVAlign = value; }
    bool WordBreak() const { return FWordBreak; }
    void SetWordBreak(bool value) { FWordBreak = value; }
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value) { FWordWrap = value; }
    bool Wysiwyg() const { return FWysiwyg; }
    void SetWysiwyg(bool value) { FWysiwyg = value; }

    Variant Value;  // of the last expression or data field
    const WideString& RemainingText() const { return FRemainingText; }
    // Set by the prepared pages before a memo is drawn.
    Integer TotalPages = 0;
    Integer CopyNo = 0;
    Extended PrintScale = 1;
    bool Printing = false;

    // IpgdSerializable: the text travels as UTF-8.
    bool HasSerialText() const override { return true; }
    WideString SerialText() const override { return GetMemoText(); }
    void SetSerialText(const WideString& text) override { FMemo->SetWideText(text); }

protected:
    void Notification(TComponent* component, TOperation operation) override;
    bool DiffSkipsWidth() const override { return FAutoWidth; }
    TpgdDrawText* Engine() const;
    void PrepareDrawText(TCanvas* canvas, Extended scaleX, Extended scaleY, Extended offsetX, Extended offsetY);
    Extended HorizontalGaps() const;
    Extended VerticalGaps() const;

private:
    void ApplyMemoFont(TpgdDrawText* engine);
    void ExpandExpressions();

    bool FAllowExpressions = true, FAllowHTMLTags = false, FAutoWidth = false;
    Extended FCharSpacing = 0;
    bool FClipped = true;
    TpgdFormat* FDisplayFormat;
    String FExpressionDelimiters = "[,]";
    TpgdCustomMemoView* FFlowTo = nullptr;
    bool FFirstParaBreak = false, FLastParaBreak = false;
    Extended FGapX = 2, FGapY = 1;
    TpgdHAlign FHAlign = haLeft;
    bool FHideZeros = false;
    TpgdHighlight* FHighlight;
    Extended FLineSpacing = 2;
    TWideStrings* FMemo;
    Extended FParagraphGap = 0;
    Integer FRotation = 0;
    bool FRTLReading = false;
    String FStyle;
    bool FSuppressRepeated = false, FUnderlines = false;
    TpgdVAlign FVAlign = vaTop;
    bool FWordBreak = false, FWordWrap = true, FWysiwyg = true;
    Variant FPreviousText;
    WideString FSavedText;
    WideString FRemainingText;
};

// Publishes one memo property by name (the memo classes list theirs in their own order).
void PublishMemo(TClassInfoBuilder& b, const char* name);

class TpgdMemoView : public TpgdCustomMemoView {
    HX_CLASS(TpgdMemoView, TpgdCustomMemoView)
public:
    explicit TpgdMemoView(TComponent* owner) : TpgdCustomMemoView(owner) {}
    static void Describe(TClassInfoBuilder& builder);
};

class TpgdSysMemoView : public TpgdCustomMemoView {
    HX_CLASS(TpgdSysMemoView, TpgdCustomMemoView)
public:
    explicit TpgdSysMemoView(TComponent* owner) : TpgdCustomMemoView(owner) {}
    static void Describe(TClassInfoBuilder& builder);
    String GetKindCaption() const override;
};
