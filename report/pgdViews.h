// pgdViews.h - the simple views: the shape (rectangle, rounded rectangle, ellipse, triangle, diamond,
// diagonals), the line (horizontal, vertical or diagonal, with optional arrow heads) and the picture (from
// the template, a file or a dataset field; stretched, proportional or at natural size).
#pragma once

#include "platform/ui/Graphic.h"
#include "report/pgdView.h"

enum TpgdShapeKind { skRectangle, skRoundRectangle, skEllipse, skTriangle, skDiamond, skDiagonal1, skDiagonal2 };
HX_ENUM_INFO(TpgdShapeKind, skRectangle, skRoundRectangle, skEllipse, skTriangle, skDiamond, skDiagonal1, skDiagonal2)

class TpgdShapeView : public TpgdView {
    HX_CLASS(TpgdShapeView, TpgdView)
public:
    explicit TpgdShapeView(TComponent* owner);
    static void Describe(TClassInfoBuilder& builder);
    String GetKindCaption() const override;
    void Draw(TCanvas* canvas, Extended scaleX, Extended scaleY, Extended offsetX, Extended offsetY) override;
    String DiffAttributes(TpgdComponent* defaultObject) override;

    Integer Curve() const { return FCurve; }
    void SetCurve(Integer value) { FCurve = value; }
    TpgdShapeKind Shape() const { return FShape; }
    void SetShape(TpgdShapeKind value) { FShape = value; }

private:
    void PaintShape();
    void DrawFigure();

    Integer FCurve = 0;
    TpgdShapeKind FShape = skRectangle;
};

class TpgdCustomLineView : public TpgdStretcheable {
    HX_CLASS(TpgdCustomLineView, TpgdStretcheable)
public:
    explicit TpgdCustomLineView(TComponent* owner);
    static void Describe(TClassInfoBuilder& builder);
    String GetKindCaption() const override;
    // A line that is not diagonal first becomes purely horizontal or vertical (the object changes).
    void Draw(TCanvas* canvas, Extended scaleX, Extended scaleY, Extended offsetX, Extended offsetY) override;

    bool Diagonal() const { return FDiagonal; }
    void SetDiagonal(bool value) { FDiagonal = value; }
    bool ArrowEnd() const { return FArrowEnd; }
    void SetArrowEnd(bool value) { FArrowEnd = value; }
    Integer ArrowLength() const { return FArrowLength; }
    void SetArrowLength(Integer value) { FArrowLength = value; }
    bool ArrowSolid() const { return FArrowSolid; }
    void SetArrowSolid(bool value) { FArrowSolid = value; }
    bool ArrowStart() const { return FArrowStart; }
    void SetArrowStart(bool value) { FArrowStart = value; }
    Integer ArrowWidth() const { return FArrowWidth; }
    void SetArrowWidth(Integer value) { FArrowWidth = value; }
    // The designer's kinds: 0 straight, 1 diagonal, 2 arrow at the end, 3 at the start, 4 at both.
    void ApplyDesignFlags(Integer flags);

    // The head of a line from (x0, y0) to its tip (x1, y1): tip and the two wing points.
    void ArrowHead(Integer x0, Integer y0, Integer x1, Integer y1, POINT& wing1, POINT& wing2) const;

private:
    void DrawArrow(Integer x0, Integer y0, Integer x1, Integer y1);

    bool FDiagonal = false;
    bool FArrowEnd = false;
    Integer FArrowLength = 20;
    bool FArrowSolid = false;
    bool FArrowStart = false;
    Integer FArrowWidth = 5;
};

class TpgdLineView : public TpgdCustomLineView {
    HX_CLASS(TpgdLineView, TpgdCustomLineView)
public:
    explicit TpgdLineView(TComponent* owner) : TpgdCustomLineView(owner) {}
    static void Describe(TClassInfoBuilder& builder);
};

class TpgdPictureView : public TpgdView {
    HX_CLASS(TpgdPictureView, TpgdView)
public:
    explicit TpgdPictureView(TComponent* owner);
    ~TpgdPictureView() override;
    static void Describe(TClassInfoBuilder& builder);
    String GetKindCaption() const override;
    void Draw(TCanvas* canvas, Extended scaleX, Extended scaleY, Extended offsetX, Extended offsetY) override;
    // A file named by FileLink (expressions expanded), or a blob field of the dataset.
    void FetchData() override;
    // Takes the picture into the prepared pages' cache when it changed; ImageIndex is always written.
    String DiffAttributes(TpgdComponent* defaultObject) override;
    // Bitmap, JPEG, metafile or icon, after an optional 8-byte blob header; 0, or E_INVALIDARG when
    // nothing was recognised (the picture is then cleared).
    Integer LoadPictureFromStream(TStream* stream);

    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    bool Center() const { return FCenter; }
    void SetCenter(bool value) { FCenter = value; }
    const String& FileLink() const { return FFileLink; }
    void SetFileLink(const String& value) { FFileLink = value; }
    Integer ImageIndex() const { return FImageIndex; }
    void SetImageIndex(Integer value) { FImageIndex = value; }
    bool KeepAspectRatio() const { return FKeepAspectRatio; }
    void SetKeepAspectRatio(bool value) { FKeepAspectRatio = value; }
    TPicture* Picture() const { return FPicture; }
    void SetPicture(TPicture* value) { FPicture->Assign(value); }
    bool Stretched() const { return FStretched; }
    void SetStretched(bool value) { FStretched = value; }

    bool PictureChanged = false;
    // Off while prepared pages copy a page for their own use: the copy carries no picture data.
    bool StorePicture = true;

private:
    void PictureChange(TObject* sender);
    bool IsPictureStored() const { return StorePicture; }

    bool FAutoSize = false;
    bool FCenter = false;
    String FFileLink;
    Integer FImageIndex = 0;
    bool FKeepAspectRatio = true;
    TPicture* FPicture;
    bool FStretched = true;
};
