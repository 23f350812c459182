// ExtCtrls.h - the extra controls: the panel (bevels, border, caption), the bevel, the shape, the image, the
// paint box and the splitter, with Frame3D, the bevel painter they share. Buttons live in Buttons.h, the
// masked edit in Mask.h, scroll boxes with the layout controls.
#pragma once

#include <memory>

#include "platform/ui/Graphic.h"
#include "platform/ui/StdCtrlSupport.h"
#include "platform/ui/WinControl.h"

using TPanelBevel = TBevelCut;

// Draws width rings of a 3-D edge inside rect (top-left in topColor, bottom-right in bottomColor) and
// leaves rect shrunk to what lies inside them.
void Frame3D(TCanvas* canvas, RECT& rect, TColor topColor, TColor bottomColor, Integer width);

class TCustomPanel : public TCustomControl {
    HX_CLASS(TCustomPanel, TCustomControl)
    HX_MESSAGE_MAP()
public:
    explicit TCustomPanel(TComponent* owner);
    static void Describe(TClassInfoBuilder& builder);

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    TPanelBevel BevelInner() const { return FBevelInner; }
    void SetBevelInner(TPanelBevel value);
    TPanelBevel BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TPanelBevel value);
    Integer BevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(Integer value);
    Integer BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(Integer value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle value);
    // False keeps the old pixels on a resize: only the uncovered strip is painted.
    bool FullRepaint() const { return FFullRepaint; }
    void SetFullRepaint(bool value);
    // True shows the parent's themed background instead of Color (only while visual styles are on).
    bool ParentBackground() const { return HasStyle(csParentBackground); }
    void SetParentBackground(bool value);

protected:
    void CreateParams(TCreateParams& params) override;
    void AdjustClientRect(RECT& rect) const override;
    void Paint() override;
    void CMTextChanged(TMessage& message);
    void CMSysColorChange(TMessage& message);

private:
    Integer BevelsWidth() const;
    void FrameChanged();

    TAlignment FAlignment = taCenter;
    TPanelBevel FBevelInner = bvNone;
    TPanelBevel FBevelOuter = bvRaised;
    Integer FBevelWidth = 1;
    Integer FBorderWidth = 0;
    TBorderStyle FBorderStyle = bsNone;
    bool FFullRepaint = true;
};

class TPanel : public TCustomPanel {
    HX_CLASS(TPanel, TCustomPanel)
public:
    explicit TPanel(TComponent* owner) : TCustomPanel(owner) {}
    static void Describe(TClassInfoBuilder&) {}
};

enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
HX_ENUM_INFO(TBevelShape, bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer)
enum TBevelStyle { bsLowered, bsRaised };
HX_ENUM_INFO(TBevelStyle, bsLowered, bsRaised)

class TBevel : public TGraphicControl {
    HX_CLASS(TBevel, TGraphicControl)
public:
    explicit TBevel(TComponent* owner);
    static void Describe(TClassInfoBuilder& builder);

    TBevelShape Shape() const { return FShape; }
    void SetShape(TBevelShape value);
    TBevelStyle Style() const { return FStyle; }
    void SetStyle(TBevelStyle value);

protected:
    void Paint() override;

private:
    TBevelShape FShape = bsBox;
    TBevelStyle FStyle = bsLowered;
};

enum TShapeType { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };
HX_ENUM_INFO(TShapeType, stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle)

class TShape : public TGraphicControl {
    HX_CLASS(TShape, TGraphicControl)
public:
    explicit TShape(TComponent* owner);
    ~TShape() override;
    static void Describe(TClassInfoBuilder& builder);

    TShapeType Shape() const { return FShape; }
    void SetShape(TShapeType value);
    TPen* Pen() const { return FPen.get(); }
    void SetPen(TPen* value) { FPen->Assign(value); }
    TBrush* Brush() const { return FBrush.get(); }
    void SetBrush(TBrush* value) { FBrush->Assign(value); }

protected:
    void Paint() override;

private:
    void StyleChanged(TObject*) { Invalidate(); }

    TShapeType FShape = stRectangle;
    std::unique_ptr<TPen> FPen;
    std::unique_ptr<TBrush> FBrush;
};

class TImage : public TGraphicControl {
    HX_CLASS(TImage, TGraphicControl)
public:
    explicit TImage(TComponent* owner);
    ~TImage() override;
    static void Describe(TClassInfoBuilder& builder);

    TPicture* Picture() const { return FPicture.get(); }
    void SetPicture(TPicture* value) { FPicture->Assign(value); }
    bool Center() const { return FCenter; }
    void SetCenter(bool value);
    bool Stretch() const { return FStretch; }
    void SetStretch(bool value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    // The picture's bitmap, made at the control's size when the picture is empty; drawing on it shows in
    // the image. EInvalidOperation when the picture holds another kind of graphic.
    TCanvas* Canvas();
    // Where the picture lands in the client area.
    RECT DestRect() const;

protected:
    void Paint() override;

private:
    void PictureChanged(TObject* sender);

    std::unique_ptr<TPicture> FPicture;
    bool FCenter = false;
    bool FStretch = false;
    bool FTransparent = false;
    bool FAutoSize = false;
    bool FDrawing = false;  // the picture changes under Paint: no new paint request
};

class TPaintBox : public TGraphicControl {
    HX_CLASS(TPaintBox, TGraphicControl)
public:
    explicit TPaintBox(TComponent* owner);
    static void Describe(TClassInfoBuilder& builder);

    TNotifyEvent OnPaint;

protected:
    void Paint() override;
};

enum TResizeStyle { rsNone, rsLine, rsUpdate, rsPattern };
HX_ENUM_INFO(TResizeStyle, rsNone, rsLine, rsUpdate, rsPattern)

// Resizes the aligned sibling before it (the one it touches on the side its own Align names).
class TSplitter : public TGraphicControl {
    HX_CLASS(TSplitter, TGraphicControl)
public:
    explicit TSplitter(TComponent* owner);
    static void Describe(TClassInfoBuilder& builder);

    // The smallest size left to the resized control and to the rest of the parent.
    Integer MinSize() const { return FMinSize; }
    void SetMinSize(Integer value) { FMinSize = std::max(value, 1); }
    TResizeStyle ResizeStyle() const { return FResizeStyle; }
    void SetResizeStyle(TResizeStyle value) { FResizeStyle = value; }
    bool Beveled() const { return FBeveled; }
    void SetBeveled(bool value);

    TNotifyEvent OnMoved;

protected:
    void Loaded() override;
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
    void MouseMove(TShiftState shift, Integer x, Integer y) override;
    void MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) override;

private:
    bool Horizontal() const { return FAlign == alTop || FAlign == alBottom; }
    TControl* FindControl() const;
    Integer ClampSize(Integer size) const;
    Integer Offset(Integer x, Integer y) const;
    void ApplySize();
    void DrawLine();
    void StopSizing();

    Integer FMinSize = 30;
    TResizeStyle FResizeStyle = rsPattern;
    bool FBeveled = false;
    TControl* FControl = nullptr;  // the control being resized while the mouse is down
    Integer FDownPos = 0;          // where the press was, along the sizing axis
    Integer FOldSize = 0;
    Integer FNewSize = 0;
    Integer FMaxSize = 0;
    bool FLineVisible = false;
    Integer FLinePos = 0;
};
