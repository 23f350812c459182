// pgdView.h - what printable views share: the frame (four lines with colour, style and width, a drop
// shadow), the view base TpgdView (its device rectangle at a scale and offset, background fill, frame and
// shadow painting, binding to a dataset field, expressions in TagStr and URL, its attributes on prepared
// pages) and TpgdStretcheable, the base of views whose height follows their content. Device pixel =
// offset + scale * design pixel; the caller chooses both for screen, bitmap or printer.
#pragma once

#include "report/pgdComponent.h"

class TpgdDataSet;

enum TpgdFrameStyle { fsSolid, fsDash, fsDot, fsDashDot, fsDashDotDot, fsDouble };
HX_ENUM_INFO(TpgdFrameStyle, fsSolid, fsDash, fsDot, fsDashDot, fsDashDotDot, fsDouble)
enum TpgdFrameType { ftLeft, ftRight, ftTop, ftBottom };
HX_ENUM_INFO(TpgdFrameType, ftLeft, ftRight, ftTop, ftBottom)
using TpgdFrameTypes = Cardinal;  // bit per TpgdFrameType: left 1, right 2, top 4, bottom 8
constexpr TpgdFrameTypes kAllFrameTypes = 15;

enum TpgdAlign { baNone, baLeft, baRight, baCenter, baWidth, baBottom, baClient };
HX_ENUM_INFO(TpgdAlign, baNone, baLeft, baRight, baCenter, baWidth, baBottom, baClient)
enum TpgdShiftMode { smDontShift, smAlways, smWhenOverlapped };
HX_ENUM_INFO(TpgdShiftMode, smDontShift, smAlways, smWhenOverlapped)
enum TpgdStretchMode { smDontStretch, smActualHeight, smMaxHeight };
HX_ENUM_INFO(TpgdStretchMode, smDontStretch, smActualHeight, smMaxHeight)

class TpgdFrame;

// One side of a frame; its values are stored only where they differ from the frame's own.
class TpgdFrameLine : public TPersistent {
    HX_CLASS(TpgdFrameLine, TPersistent)
public:
    explicit TpgdFrameLine(TpgdFrame* frame) : FFrame(frame) {}
    static void Describe(TClassInfoBuilder& builder);
    void Assign(TPersistent* source) override;

    TColor Color() const { return FColor; }
    void SetColor(TColor value) { FColor = value; }
    TpgdFrameStyle Style() const { return FStyle; }
    void SetStyle(TpgdFrameStyle value) { FStyle = value; }
    Extended Width() const { return FWidth; }
    void SetWidth(Extended value) { FWidth = value; }

private:
    bool IsColorStored() const;
    bool IsStyleStored() const;
    bool IsWidthStored() const;

    TpgdFrame* FFrame;  // owns this line
    TColor FColor = clBlack;
    TpgdFrameStyle FStyle = fsSolid;
    Extended FWidth = 1;
};

class TpgdFrame : public TPersistent {
    HX_CLASS(TpgdFrame, TPersistent)
public:
    TpgdFrame();
    ~TpgdFrame() override;
    static void Describe(TClassInfoBuilder& builder);
    void Assign(TPersistent* source) override;

    TpgdFrameLine* LeftLine() const { return FLines[0]; }
    TpgdFrameLine* TopLine() const { return FLines[1]; }
    TpgdFrameLine* RightLine() const { return FLines[2]; }
    TpgdFrameLine* BottomLine() const { return FLines[3]; }
    void SetLeftLine(TpgdFrameLine* value) { FLines[0]->Assign(value); }
    void SetTopLine(TpgdFrameLine* value) { FLines[1]->Assign(value); }
    void SetRightLine(TpgdFrameLine* value) { FLines[2]->Assign(value); }
    void SetBottomLine(TpgdFrameLine* value) { FLines[3]->Assign(value); }

    // Writing the colour, style or width writes all four lines as well.
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    TpgdFrameStyle Style() const { return FStyle; }
    void SetStyle(TpgdFrameStyle value);
    Extended Width() const { return FWidth; }
    void SetWidth(Extended value);
    bool DropShadow() const { return FDropShadow; }
    void SetDropShadow(bool value) { FDropShadow = value; }
    Extended ShadowWidth() const { return FShadowWidth; }
    void SetShadowWidth(Extended value) { FShadowWidth = value; }
    TColor ShadowColor() const { return FShadowColor; }
    void SetShadowColor(TColor value) { FShadowColor = value; }
    TpgdFrameTypes Typ() const { return FTyp; }
    void SetTyp(TpgdFrameTypes value) { FTyp = value & kAllFrameTypes; }
    bool HasSide(TpgdFrameType side) const { return FTyp >> side & 1; }

    // The frame's attributes on a prepared page, against the default object's frame.
    String DiffAttributes(const TpgdFrame* defaultFrame) const;

private:
    bool IsShadowWidthStored() const { return FShadowWidth != 4; }
    bool IsTypStored() const { return FTyp != 0; }
    bool IsWidthStored() const { return FWidth != 1; }

    TpgdFrameLine* FLines[4];  // left, top, right, bottom
    TColor FColor = clBlack;
    bool FDropShadow = false;
    Extended FShadowWidth = 4;
    TColor FShadowColor = clBlack;
    TpgdFrameStyle FStyle = fsSolid;
    TpgdFrameTypes FTyp = 0;
    Extended FWidth = 1;
};

class TpgdView : public TpgdReportComponent {
    HX_CLASS(TpgdView, TpgdReportComponent)
public:
    explicit TpgdView(TComponent* owner);
    ~TpgdView() override;
    static void Describe(TClassInfoBuilder& builder);

    // Draw: PrepareDrawRect, FillBackground, PaintFrame.
    void Draw(TCanvas* canvas, Extended scaleX, Extended scaleY, Extended offsetX, Extended offsetY) override;
    // Fills the drawing state; answers the frame width in device pixels.
    virtual Integer PrepareDrawRect(TCanvas* canvas, Extended scaleX, Extended scaleY, Extended offsetX, Extended offsetY);
    virtual void FillBackground();
    virtual void PaintFrame();

    void BeforePrint() override;
    // Expands the bracketed expressions of TagStr and URL.
    void FetchData() override;
    void AfterPrint() override;
    String DiffAttributes(TpgdComponent* defaultObject) override;

    bool IsDataBound() const { return FDataSet && !FDataField.empty(); }

    TpgdAlign Align() const { return FAlign; }
    void SetAlign(TpgdAlign value) { FAlign = value; }
    TBrushStyle BrushStyle() const { return FBrushStyle; }
    void SetBrushStyle(TBrushStyle value) { FBrushStyle = value; }
    TColor Color() const { return FColor; }
    void SetColor(TColor value) { FColor = value; }
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor value) { FCursor = value; }
    const String& DataField() const { return FDataField; }
    void SetDataField(const String& value) { FDataField = value; }
    TpgdDataSet* DataSet() const { return FDataSet; }
    void SetDataSet(TpgdDataSet* value);
    String DataSetName() const;
    void SetDataSetName(const String& value);
    TpgdFrame* Frame() const { return FFrame; }
    void SetFrame(TpgdFrame* value) { FFrame->Assign(value); }
    bool Printable() const { return FPrintable; }
    void SetPrintable(bool value) { FPrintable = value; }
    TpgdShiftMode ShiftMode() const { return FShiftMode; }
    void SetShiftMode(TpgdShiftMode value) { FShiftMode = value; }
    const String& TagStr() const { return FTagStr; }
    void SetTagStr(const String& value) { FTagStr = value; }
    const String& URL() const { return FURL; }
    void SetURL(const String& value) { FURL = value; }
    const String& OnAfterData() const { return FOnAfterData; }
    void SetOnAfterData(const String& value) { FOnAfterData = value; }
    const String& OnAfterPrint() const { return FOnAfterPrint; }
    void SetOnAfterPrint(const String& value) { FOnAfterPrint = value; }
    const String& OnBeforePrint() const { return FOnBeforePrint; }
    void SetOnBeforePrint(const String& value) { FOnBeforePrint = value; }
    const String& OnPreviewClick() const { return FOnPreviewClick; }
    void SetOnPreviewClick(const String& value) { FOnPreviewClick = value; }

    // The drawing state of the last PrepareDrawRect.
    TCanvas* Canvas() const { return FCanvas; }
    Extended ScaleX = 1, ScaleY = 1, OffsetX = 0, OffsetY = 0;
    Integer X = 0, Y = 0, X1 = 0, Y1 = 0;  // right and bottom inclusive in the drawing calls
    Integer PixelWidth = 0, PixelHeight = 0;
    Integer FrameWidth = 0;

    // Lines of the frame and the shadow: w parallel one-pixel lines with the current pen.
    void DrawThickLine(Integer x0, Integer y0, Integer x1, Integer y1, Integer w);

protected:
    void Notification(TComponent* component, TOperation operation) override;
    // The text with its bracketed expressions replaced by their values.
    String ExpandExpressions(const String& text);

    TCanvas* FCanvas = nullptr;

private:
    void SetFramePen(const TpgdFrameLine* line);
    void DrawFrameLine(Integer x0, Integer y0, Integer x1, Integer y1, const TpgdFrameLine* line, Integer sideKind,
                       bool firstNeighbour, bool secondNeighbour);

    TpgdAlign FAlign = baNone;
    TBrushStyle FBrushStyle = bsSolid;
    TColor FColor = clNone;
    TCursor FCursor = 0;
    String FDataField;
    TpgdDataSet* FDataSet = nullptr;
    String FDataSetName;
    TpgdFrame* FFrame;
    bool FPrintable = true;
    TpgdShiftMode FShiftMode = smAlways;
    String FTagStr, FURL;
    String FSavedTagStr, FSavedURL;
    String FOnAfterData, FOnAfterPrint, FOnBeforePrint, FOnPreviewClick;
};

// Views whose height follows their content and that can be split across pages.
class TpgdStretcheable : public TpgdView {
    HX_CLASS(TpgdStretcheable, TpgdView)
public:
    explicit TpgdStretcheable(TComponent* owner) : TpgdView(owner) {}
    static void Describe(TClassInfoBuilder& builder);

    virtual Extended CalcHeight() { return Height(); }
    // The height left empty below what was kept of the content.
    virtual Extended FitNextPart() { return 0; }
    virtual void BeginSplit() {}

    TpgdStretchMode StretchMode() const { return FStretchMode; }
    void SetStretchMode(TpgdStretchMode value) { FStretchMode = value; }

private:
    TpgdStretchMode FStretchMode = smDontStretch;
};
