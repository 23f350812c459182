// SpecRowGx.h - TSpecRowGx, the special first row of lookup lists: the cells it shows (parsed from
// CellsText), the value it stands for, and a font and colour that follow the owner until assigned.
#pragma once

#include <memory>
#include <vector>

#include "platform/rtl/TypInfo.h"
#include "platform/ui/Controls.h"

class TSpecRowGx : public TPersistent {
    HX_CLASS(TSpecRowGx, TPersistent)
public:
    // owner: the control (or column) whose font and colour an unassigned row shows; not owned.
    explicit TSpecRowGx(TPersistent* owner);
    ~TSpecRowGx() override;
    static void Describe(TClassInfoBuilder& builder);
    void Assign(TPersistent* source) override;
    TPersistent* GetOwner() const override { return FOwner; }

    const String& CellsText() const { return FCellsText; }
    void SetCellsText(const String& value);
    // Cell index of the parsed cells; "" outside them.
    String CellTextOf(Integer index) const;
    Integer CellCount() const { return Integer(FCells.size()); }
    TColor Color() const;
    void SetColor(TColor value);
    bool ColorAssigned() const { return FColorAssigned; }
    TFont* Font() const;
    void SetFont(TFont* value) { FFont->Assign(value); }
    bool FontAssigned() const { return FFontAssigned; }
    TShortCut ShortCut() const { return FShortCut; }
    void SetShortCut(TShortCut value);
    bool ShowIfNotInKeyList() const { return FShowIfNotInKeyList; }
    void SetShowIfNotInKeyList(bool value);
    const Variant& Value() const { return FValue; }
    void SetValue(const Variant& value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool value);

    void BeginUpdate() { ++FUpdateCount; }
    // The last EndUpdate reports once.
    void EndUpdate();
    TNotifyEvent OnChanged;

private:
    void Changed();
    void FontChanged(TObject*);
    bool IsColorStored() const { return FColorAssigned; }
    bool IsFontStored() const { return FFontAssigned; }
    bool IsValueStored() const { return !VarIsNull(FValue); }
    TControl* OwnerControl() const;

    TPersistent* FOwner;
    String FCellsText;
    std::vector<String> FCells;
    TColor FColor = clWindow;
    bool FColorAssigned = false;
    std::unique_ptr<TFont> FFont;
    bool FFontAssigned = false;
    bool FCopyingFont = false;
    TShortCut FShortCut;
    bool FShowIfNotInKeyList = true;
    Variant FValue = Null;
    bool FVisible = false;
    Integer FUpdateCount = 0;
};

// The cells of a special row's text: ";"-separated, a cell in double quotes may hold ";" (doubled quotes
// stand for one), control characters between cells are skipped.
std::vector<String> ParseSpecRowCells(const String& text);
// The text ParseSpecRowCells reads back as these cells.
String JoinSpecRowCells(const std::vector<String>& cells);
