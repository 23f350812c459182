// SpecRowGx.cpp - the special row's cells, look and change reports.
#include "dbgrid/tools/SpecRowGx.h"

#include "dbgrid/tools/GridValues.h"
#include "platform/ui/WinControl.h"

HX_CLASS_IMPL_DESCRIBED(TSpecRowGx)

std::vector<String> ParseSpecRowCells(const String& text) {
    std::vector<String> cells;
    size_t i = 0;
    auto skipControls = [&] {
        while (i < text.size() && static_cast<unsigned char>(text[i]) < ' ')
            ++i;
    };
    skipControls();
    while (i < text.size()) {
        String cell;
        if (text[i] == '"') {
            for (++i; i < text.size(); ++i) {
                if (text[i] != '"') {
                    cell += text[i];
                    continue;
                }
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    cell += '"';
                    ++i;
                    continue;
                }
                ++i;
                break;
            }
        } else {
            while (i < text.size() && text[i] != ';' && static_cast<unsigned char>(text[i]) >= ' ')
                cell += text[i++];
        }
        cells.push_back(cell);
        skipControls();
        if (i < text.size() && text[i] == ';') ++i;
        skipControls();
    }
    return cells;
}

String JoinSpecRowCells(const std::vector<String>& cells) {
    String text;
    for (size_t i = 0; i < cells.size(); ++i) {
        const String& cell = cells[i];
        const bool quoted = cell.find_first_of(";\"") != String::npos ||
                            std::any_of(cell.begin(), cell.end(), [](char c) { return static_cast<unsigned char>(c) < ' '; });
        if (i > 0) text += ';';
        if (!quoted) {
            text += cell;
            continue;
        }
        text += '"';
        for (char c : cell)
            text += c == '"' ? String("\"\"") : String(1, c);
        text += '"';
    }
    return text;
}

TSpecRowGx::TSpecRowGx(TPersistent* owner)
    : FOwner(owner), FFont(std::make_unique<TFont>()), FShortCut(::ShortCut(VK_DELETE, ShiftBit(ssAlt))) {
    FFont->OnChange = TNotifyEvent::Of<&TSpecRowGx::FontChanged>(this);
}

TSpecRowGx::~TSpecRowGx() { FFont->OnChange = {}; }

void TSpecRowGx::Describe(TClassInfoBuilder& b) {
    b.Property("CellsText", &TSpecRowGx::CellsText, &TSpecRowGx::SetCellsText);
    b.Property("Color", &TSpecRowGx::Color, &TSpecRowGx::SetColor).Stored(&TSpecRowGx::IsColorStored);
    b.Property("Font", &TSpecRowGx::Font, &TSpecRowGx::SetFont).Stored(&TSpecRowGx::IsFontStored);
    b.Property("ShortCut", &TSpecRowGx::ShortCut, &TSpecRowGx::SetShortCut)
        .Default(::ShortCut(VK_DELETE, ShiftBit(ssAlt)));
    b.Property("ShowIfNotInKeyList", &TSpecRowGx::ShowIfNotInKeyList, &TSpecRowGx::SetShowIfNotInKeyList)
        .Default(true);
    b.Property("Value", &TSpecRowGx::Value, &TSpecRowGx::SetValue).Stored(&TSpecRowGx::IsValueStored);
    b.Property("Visible", &TSpecRowGx::Visible, &TSpecRowGx::SetVisible).Default(false);
}

TControl* TSpecRowGx::OwnerControl() const {
    return FOwner && FOwner->Is<TControl>() ? static_cast<TControl*>(FOwner) : nullptr;
}

void TSpecRowGx::Changed() {
    if (FUpdateCount == 0 && OnChanged) OnChanged(this);
}

void TSpecRowGx::EndUpdate() {
    if (FUpdateCount > 0 && --FUpdateCount == 0 && OnChanged) OnChanged(this);
}

void TSpecRowGx::SetCellsText(const String& value) {
    FCellsText = value;
    FCells = ParseSpecRowCells(value);
    Changed();
}

String TSpecRowGx::CellTextOf(Integer index) const {
    return index >= 0 && index < Integer(FCells.size()) ? FCells[size_t(index)] : String();
}

TColor TSpecRowGx::Color() const {
    if (FColorAssigned) return FColor;
    if (FOwner && FOwner->Is<TCustomControl>()) return static_cast<TCustomControl*>(FOwner)->Color();
    return FColor;
}

void TSpecRowGx::SetColor(TColor value) {
    FColor = value;
    FColorAssigned = true;
    Changed();
}

// An unassigned font is the owner's, copied again on each read without counting as an assignment.
TFont* TSpecRowGx::Font() const {
    if (!FFontAssigned)
        if (TControl* owner = OwnerControl()) {
            auto* self = const_cast<TSpecRowGx*>(this);
            self->FCopyingFont = true;
            self->FFont->Assign(owner->Font());
            self->FCopyingFont = false;
        }
    return FFont.get();
}

void TSpecRowGx::FontChanged(TObject*) {
    if (FCopyingFont) return;
    FFontAssigned = true;
    Changed();
}

void TSpecRowGx::SetShortCut(TShortCut value) {
    FShortCut = value;
    Changed();
}

void TSpecRowGx::SetShowIfNotInKeyList(bool value) {
    FShowIfNotInKeyList = value;
    Changed();
}

void TSpecRowGx::SetValue(const Variant& value) {
    if (VarEqualsGx(value, FValue)) return;
    FValue = value;
    Changed();
}

void TSpecRowGx::SetVisible(bool value) {
    FVisible = value;
    Changed();
}

void TSpecRowGx::Assign(TPersistent* source) {
    if (!source || !source->Is<TSpecRowGx>()) return TPersistent::Assign(source);
    auto* other = static_cast<TSpecRowGx*>(source);
    BeginUpdate();
    SetCellsText(other->FCellsText);
    if (other->FColorAssigned) SetColor(other->FColor);
    if (other->FFontAssigned) SetFont(other->FFont.get());
    SetShortCut(other->FShortCut);
    SetShowIfNotInKeyList(other->FShowIfNotInKeyList);
    SetValue(other->FValue);
    SetVisible(other->FVisible);
    EndUpdate();
}
