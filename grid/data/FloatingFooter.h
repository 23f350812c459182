// FloatingFooter.h - the floating footer of the string grid: TFloatingFooter (its settings) and TFooterPanel,
// the panel docked under the grid's columns that shows the grid's last row as a totals row, a preview of a
// cell of the current row, or a template filled from the current row. The totals themselves are
// LxGridFooter.cpp's.
#pragma once

#include <vector>

#include "grid/model/GridTypes.h"
#include "platform/ui/ExtCtrls.h"

class TLxStringGrid;

enum TFooterStyle { fsFixedLastRow, fsColumnPreview, fsCustomPreview };
HX_ENUM_INFO(TFooterStyle, fsFixedLastRow, fsColumnPreview, fsCustomPreview)

using TCalcFooterEvent = TDelegate<void(TObject* Sender, Integer ACol, Integer ARow, String& Value)>;
using TFooterPaintEvent = TDelegate<void(TObject* Sender, Integer AColumn, TCanvas* Canvas, RECT ARect)>;

class TFooterPanel : public TCustomPanel {
    HX_CLASS(TFooterPanel, TCustomPanel)
    HX_MESSAGE_MAP()
public:
    // The grid owns and parents the panel.
    explicit TFooterPanel(TLxStringGrid* grid);
    // The grid column under a client x, -1 past the last column.
    Integer ColumnAt(Integer x);

protected:
    void CreateWnd() override;
    void Paint() override;
    void MouseMove(TShiftState shift, Integer x, Integer y) override;
    void MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
    void CMHintShow(TMessage& message);
    void CMMouseLeave(TMessage& message);

private:
    // Left edges of the columns shown: the fixed ones, then those from the grid's left column on.
    std::vector<std::pair<Integer, Integer>> ShownColumns();
    void PaintLastRow(const RECT& area);
    void PaintPreview(const RECT& area);
    void FrameArea(const RECT& area);

    TLxStringGrid* FGrid;     // the owner
    Integer FHintColumn = -1;  // the column whose hint shows
};

class TFloatingFooter : public TPersistent {
    HX_CLASS(TFloatingFooter, TPersistent)
public:
    explicit TFloatingFooter(TLxStringGrid* grid) : FGrid(grid) {}
    static void Describe(TClassInfoBuilder& b);
    // Copies CalculateHiddenRows, Color, Column, CustomTemplate, FooterStyle, ShowHint, and Visible
    // through its setter.
    void Assign(TPersistent* source) override;

    // Shows the panel; a visible footer of the fixed-last-row style makes the grid's last row the
    // footer row (FixedFooters 1, the row hidden under the panel). Every write sets FixedFooters anew.
    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    // The flag alone, without the panel and the grid: row operations take the footer out for their duration.
    void SetVisibleFlag(bool value) { FVisible = value; }
    TFooterStyle FooterStyle() const { return FFooterStyle; }
    void SetFooterStyle(TFooterStyle value);
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    TColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(TColor value);
    Integer Column() const { return FColumn; }
    void SetColumn(Integer value);
    const String& CustomTemplate() const { return FCustomTemplate; }
    void SetCustomTemplate(const String& value);
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool value);
    bool CalculateHiddenRows = true;
    // The panel's height while shown; the grid keeps it at its default row height.
    Integer Height = 22;
    void Invalidate();

    TCalcFooterEvent OnCalcFooter;

private:
    TLxStringGrid* FGrid;  // the owner
    bool FVisible = false;
    TFooterStyle FFooterStyle = fsFixedLastRow;
    TColor FColor = clBtnFace;
    TColor FBorderColor = clNone;
    Integer FColumn = 0;
    String FCustomTemplate;
    bool FShowHint = false;
};
