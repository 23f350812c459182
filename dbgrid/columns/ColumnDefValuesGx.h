// ColumnDefValuesGx.h - the grid-wide defaults its columns fall back to (ColumnDefValues): edit button,
// drop-down and tool-tip switches, the text layout, the required-value mark, and the title's and footer's
// defaults.
#pragma once

#include <memory>

#include "dbgrid/columns/GridGxTypes.h"

class TColumnDefValuesGx;

class TColumnTitleDefValuesGx : public TPersistent {
    HX_CLASS(TColumnTitleDefValuesGx, TPersistent)
public:
    explicit TColumnTitleDefValuesGx(TColumnDefValuesGx* owner) : FOwner(owner) {}
    static void Describe(TClassInfoBuilder& builder);
    void Assign(TPersistent* source) override;
    TPersistent* GetOwner() const override;

    // Fallback: centred with multi-level titles, else left.
    TAlignment Alignment() const;
    void SetAlignment(TAlignment value);
    // Fallback: the grid's FixedColor.
    TColor Color() const;
    void SetColor(TColor value);
    bool EndEllipsis() const { return FEndEllipsis; }
    void SetEndEllipsis(bool value);
    TTextOrientationGx Orientation() const { return FOrientation; }
    void SetOrientation(TTextOrientationGx value);
    bool TitleButton() const { return FTitleButton; }
    void SetTitleButton(bool value) { FTitleButton = value; }
    bool ToolTips() const { return FToolTips; }
    void SetToolTips(bool value) { FToolTips = value; }

private:
    TAlignment DefaultAlignment() const;
    TColor DefaultColor() const;
    bool IsAlignmentStored() const { return FAlignmentAssigned && FAlignment != DefaultAlignment(); }
    bool IsColorStored() const { return FColorAssigned && FColor != DefaultColor(); }
    TCustomDBGridGx* Grid() const;

    TColumnDefValuesGx* FOwner;
    bool FAlignmentAssigned = false;
    bool FColorAssigned = false;
    TAlignment FAlignment = taLeftJustify;
    TColor FColor = clBtnFace;
    bool FEndEllipsis = false;
    TTextOrientationGx FOrientation = tohHorizontal;
    bool FTitleButton = false;
    bool FToolTips = false;
};

class TColumnFooterDefValuesGx : public TPersistent {
    HX_CLASS(TColumnFooterDefValuesGx, TPersistent)
public:
    explicit TColumnFooterDefValuesGx(TColumnDefValuesGx* owner) : FOwner(owner) {}
    static void Describe(TClassInfoBuilder& builder);
    void Assign(TPersistent* source) override;
    TPersistent* GetOwner() const override;
    bool ToolTips() const { return FToolTips; }
    void SetToolTips(bool value) { FToolTips = value; }

private:
    TColumnDefValuesGx* FOwner;
    bool FToolTips = false;
};

class TColumnDefValuesGx : public TPersistent {
    HX_CLASS(TColumnDefValuesGx, TPersistent)
public:
    explicit TColumnDefValuesGx(TCustomDBGridGx* grid);
    ~TColumnDefValuesGx() override;
    void Assign(TPersistent* source) override;
    TPersistent* GetOwner() const override;
    TCustomDBGridGx* Grid() const { return FGrid; }

    bool AlwaysShowEditButton() const { return FAlwaysShowEditButton; }
    void SetAlwaysShowEditButton(bool value);
    bool AutoDropDown() const { return FAutoDropDown; }
    void SetAutoDropDown(bool value) { FAutoDropDown = value; }
    bool DblClickNextVal() const { return FDblClickNextVal; }
    void SetDblClickNextVal(bool value) { FDblClickNextVal = value; }
    bool DropDownShowTitles() const { return FDropDownShowTitles; }
    void SetDropDownShowTitles(bool value) { FDropDownShowTitles = value; }
    bool DropDownSizing() const { return FDropDownSizing; }
    void SetDropDownSizing(bool value) { FDropDownSizing = value; }
    bool EndEllipsis() const { return FEndEllipsis; }
    void SetEndEllipsis(bool value);
    TTextLayout Layout() const { return FLayout; }
    void SetLayout(TTextLayout value);
    bool HighlightRequired() const { return FHighlightRequired; }
    void SetHighlightRequired(bool value);
    bool ToolTips() const { return FToolTips; }
    void SetToolTips(bool value) { FToolTips = value; }
    TColumnTitleDefValuesGx* Title() const { return FTitle.get(); }
    void SetTitle(TColumnTitleDefValuesGx* value) { FTitle->Assign(value); }
    TColumnFooterDefValuesGx* Footer() const { return FFooter.get(); }
    void SetFooter(TColumnFooterDefValuesGx* value) { FFooter->Assign(value); }

private:
    void Repaint();

    TCustomDBGridGx* FGrid;  // the owning grid; may be null
    bool FAlwaysShowEditButton = false;
    bool FAutoDropDown = false;
    bool FDblClickNextVal = false;
    bool FDropDownShowTitles = false;
    bool FDropDownSizing = false;
    bool FEndEllipsis = false;
    TTextLayout FLayout = tlTop;
    bool FHighlightRequired = false;
    bool FToolTips = false;
    std::unique_ptr<TColumnTitleDefValuesGx> FTitle;
    std::unique_ptr<TColumnFooterDefValuesGx> FFooter;
};

// The published form of the grid's ColumnDefValues.
class TDBGridGxColumnDefValuesGx : public TColumnDefValuesGx {
    HX_CLASS(TDBGridGxColumnDefValuesGx, TColumnDefValuesGx)
public:
    using TColumnDefValuesGx::TColumnDefValuesGx;
    static void Describe(TClassInfoBuilder& builder);
};
