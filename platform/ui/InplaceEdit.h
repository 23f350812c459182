// InplaceEdit.h - TInplaceEdit, the grid's cell editor: a borderless masked edit that its grid loads, places
// over the current cell and reads back. Navigation keys go to the grid; characters and changes the grid
// refuses are dropped. The grid decides when it shows (Grids.h); the mask itself is Mask.h's.
#pragma once

#include "platform/ui/Mask.h"

class TCustomGrid;

class TInplaceEdit : public TCustomMaskEdit {
    HX_CLASS(TInplaceEdit, TCustomMaskEdit)
    HX_MESSAGE_MAP()
public:
    explicit TInplaceEdit(TComponent* owner);
    ~TInplaceEdit() override;

    TCustomGrid* Grid() const { return FGrid; }
    void SetGrid(TCustomGrid* grid) { FGrid = grid; }
    // Caret after the text, nothing selected.
    void Deselect();
    // Loads mask, text and limit of the grid's current cell.
    virtual void UpdateContents();
    // Puts back the text the editor was loaded with, masked or not.
    void Restore() { SetText(FLoadedText); }
    // The value the grid writes into the editor's cell as it hides: the text. A descendant whose cells may
    // hold what an edit control cannot show (a NUL, bytes of no character) hands back the cell's own text
    // while the user has not changed it.
    virtual String CellValue();
    // Places the editor over rect, shows it and, when its window can take it, gives it the focus.
    void Move(const RECT& rect);
    // Hides the editor; refocus hands a focus it held to the grid.
    void Hide(bool refocus = true);

protected:
    void CreateParams(TCreateParams& params) override;
    // The formatting rectangle after the bounds changed: a small margin inside the cell.
    virtual void BoundsChanged();
    void KeyDown(Word& key, TShiftState shift) override;
    void KeyPress(char& key) override;
    void KeyUp(Word& key, TShiftState shift) override;
    bool EditCanModify() override;

    void WMGetDlgCode(TMessage& message);
    void CMWantSpecialKey(TMessage& message);
    void WMModify(TMessage& message);

    // Whether an editor that wraps its lines may wrap this text: the system's edit control lays a wrapped
    // paragraph out in time growing with the square of its length, so a text past a budget shows unwrapped
    // (one line per paragraph, scrolling sideways). Descendants that wrap keep ES_AUTOHSCROLL unless
    // WrapAllowed; FitWrapTo recreates the window when the text changes the answer.
    bool WrapAllowed() const { return FWrapAllowed; }
    void FitWrapTo(const String& text);

private:
    bool CaretAtLeft();
    bool CaretAtRight();
    static bool EditsTextOnKeyDown(Word key, TShiftState shift);
    // The grid handles the key; the editor does not.
    void SendToGrid(Word& key, TShiftState shift);

    TCustomGrid* FGrid = nullptr;  // the grid that owns and parents this editor
    String FLoadedText;
    bool FWrapAllowed = true;
};
