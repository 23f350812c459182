// FilterDropDown.h - the column filter drop-down of the string grid: TFilterDropDown (the look of the list
// and the header glyphs) and TDropList (the list box that opens under a header's filter glyph and reports
// the chosen entry). The grid fills, places and answers them (LxGridFilter.cpp).
#pragma once

#include "platform/ui/Bitmap.h"
#include "platform/ui/ListBox.h"

class TFilterDropDown : public TPersistent {
    HX_CLASS(TFilterDropDown, TPersistent)
public:
    TFilterDropDown();
    ~TFilterDropDown() override;
    static void Describe(TClassInfoBuilder& b);
    // Copies everything but AutoSize.
    void Assign(TPersistent* source) override;

    bool AutoSize = false;  // the list takes the size of its entries
    TColor Color = clWindow;
    bool ColumnWidth = false;  // the list takes the column's width
    Integer Height = 150;
    Integer Width = 150;
    TFont* Font() const { return FFont; }
    void SetFont(TFont* value) { FFont->Assign(value); }
    // The header glyph, and the one shown while the column has a condition; a change tells OnChange.
    TBitmap* Glyph() const { return FGlyph; }
    void SetGlyph(TBitmap* value) { FGlyph->Assign(value); }
    TBitmap* GlyphActive() const { return FGlyphActive; }
    void SetGlyphActive(TBitmap* value) { FGlyphActive->Assign(value); }

    TNotifyEvent OnChange;

private:
    void GlyphChanged(TObject* sender);

    TFont* FFont;
    TBitmap* FGlyph;
    TBitmap* FGlyphActive;
};

using TDropSelectEvent = TDelegate<void(TObject* Sender, Integer ItemIndex)>;

// A release of the mouse or Enter hides the list and reports the item; a cancel outside it only hides it.
class TDropList : public TCustomListBox {
    HX_CLASS(TDropList, TCustomListBox)
    HX_MESSAGE_MAP()
public:
    explicit TDropList(TComponent* owner);
    static void Describe(TClassInfoBuilder& b);

    TDropSelectEvent OnSelect;
    TNotifyEvent OnCancel;

protected:
    void MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
    void KeyPress(char& key) override;
    void CMCancelMode(TMessage& message);

private:
    void Choose();
};
