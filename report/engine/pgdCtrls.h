// pgdCtrls.h - the report engine's own small controls: a custom control with integer scroll positions on
// flat scroll bars (the base of the preview's page areas), a flat editable combo box with a hot-tracking
// drop-down button (the preview window's zoom box), and a borderless panel that hosts a control in a
// toolbar.
#pragma once

#include "platform/ui/ComboBox.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/WinControl.h"

class TpgdScrollWin : public TCustomControl {
    HX_CLASS(TpgdScrollWin, TCustomControl)
public:
    explicit TpgdScrollWin(TComponent* owner) : TCustomControl(owner) {}

    // Positions stay within 0 .. range - page; a change runs the position hook.
    void SetHorzPosition(Integer value);
    void SetVertPosition(Integer value);
    void SetHorzRange(Integer value);
    void SetVertRange(Integer value);
    void SetHorzPage(Integer value);
    void SetVertPage(Integer value);
    Integer HorzPosition() const { return FHorz.Position; }
    Integer VertPosition() const { return FVert.Position; }
    Integer HorzRange() const { return FHorz.Range; }
    Integer VertRange() const { return FVert.Range; }
    Integer HorzPage() const { return FHorz.Page; }
    Integer VertPage() const { return FVert.Page; }
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle value);

protected:
    virtual void HorzPositionChanged() {}
    virtual void VertPositionChanged() {}
    void CreateParams(TCreateParams& params) override;
    void WndProc(TMessage& message) override;
    void Paint() override;
    Integer SmallChange = 1;
    Integer LargeChange = 10;

private:
    struct TBar {
        Integer Position = 0, Range = 0, Page = 0;
    };
    void UpdateBar(int bar, const TBar& values);
    void SetPosition(int bar, Integer value);
    void Scroll(int bar, TMessage& message);

    TBar FHorz, FVert;
    TBorderStyle FBorderStyle = bsNone;
};

// Each of red, green and blue: (c1 * w + c2 * (base - w) + base / 2) / base, base 100 below w = 100.
// In a namespace of its own, since the button library has a MixColors of its own.
namespace pgdCtrls {
TColor MixColors(TColor c1, TColor c2, Integer w);
}
using pgdCtrls::MixColors;

class TpgdCustomComboBox : public TCustomComboBox {
    HX_CLASS(TpgdCustomComboBox, TCustomComboBox)
public:
    explicit TpgdCustomComboBox(TComponent* owner);

    Integer ListWidth() const { return FListWidth; }
    void SetListWidth(Integer value) { FListWidth = value; }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value);
    // The drop-down list's height: one item per row up to DropDownCount, and the border.
    Integer ListHeight() const;
    // The width at which the edit part shows each item's text whole in the box's font.
    Integer WidthForItems() const;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void WndProc(TMessage& message) override;
    void ListWndProc(TMessage& message) override;
    // The image area left of the text; the base fills it with the window colour.
    virtual void DrawImage(HDC dc, RECT area, Integer index);
    Integer ButtonWidth = 11;
    Integer EditOffset = 0;

private:
    enum TButtonState { bsNormal, bsHot, bsPressed };
    bool IsHot() const;
    // The part of the box's width the edit does not take: the image area, the frames and the button.
    Integer EditRoom() const { return ButtonWidth + EditOffset + 8; }
    void PaintFrameAndButton(bool hot);
    void PaintButton(HDC dc, TButtonState state);
    void PaintDisabled(HDC dc);
    void MeasureItemHeight();

    Integer FListWidth = 0;
    bool FReadOnly = false;
    bool FMouseInside = false;
};

class TpgdComboBox : public TpgdCustomComboBox {
    HX_CLASS(TpgdComboBox, TpgdCustomComboBox)
public:
    explicit TpgdComboBox(TComponent* owner) : TpgdCustomComboBox(owner) {}
    static void Describe(TClassInfoBuilder& builder);
};

// A panel in a toolbar that hosts another control.
class TpgdTBPanel : public TPanel {
    HX_CLASS(TpgdTBPanel, TPanel)
public:
    explicit TpgdTBPanel(TComponent* owner);
    void SetParent(TWinControl* parent) override;

protected:
    void Paint() override;
};
