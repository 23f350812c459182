// FilterDropDown.cpp - the filter drop-down's settings and list.
#include "grid/data/FilterDropDown.h"

HX_CLASS_IMPL_DESCRIBED(TFilterDropDown)
HX_COMPONENT_IMPL(TDropList)

TFilterDropDown::TFilterDropDown() : FFont(new TFont), FGlyph(new TBitmap), FGlyphActive(new TBitmap) {
    FGlyph->OnChange = TNotifyEvent::Of<&TFilterDropDown::GlyphChanged>(this);
    FGlyphActive->OnChange = TNotifyEvent::Of<&TFilterDropDown::GlyphChanged>(this);
}

TFilterDropDown::~TFilterDropDown() {
    delete FFont;
    delete FGlyph;
    delete FGlyphActive;
}

void TFilterDropDown::Describe(TClassInfoBuilder& b) {
    using F = TFilterDropDown;
    b.Property("AutoSize", &F::AutoSize, &F::AutoSize).Default(false);
    b.Property("Color", &F::Color, &F::Color).Default(clWindow);
    b.Property("ColumnWidth", &F::ColumnWidth, &F::ColumnWidth).Default(false);
    b.Property("Font", &F::Font, &F::SetFont);
    b.Property("Glyph", &F::Glyph, &F::SetGlyph);
    b.Property("GlyphActive", &F::GlyphActive, &F::SetGlyphActive);
    b.Property("Height", &F::Height, &F::Height).Default(150);
    b.Property("Width", &F::Width, &F::Width).Default(150);
}

void TFilterDropDown::Assign(TPersistent* source) {
    auto* from = dynamic_cast<TFilterDropDown*>(source);
    if (!from) return inherited::Assign(source);
    Color = from->Color;
    ColumnWidth = from->ColumnWidth;
    FFont->Assign(from->FFont);
    Height = from->Height;
    Width = from->Width;
    FGlyph->Assign(from->FGlyph);
    FGlyphActive->Assign(from->FGlyphActive);
}

void TFilterDropDown::GlyphChanged(TObject*) {
    if (OnChange) OnChange(this);
}

// --- TDropList

const TMessageMap& TDropList::StaticMessageMap() {
    static const TMessageMap map{&TCustomListBox::StaticMessageMap(), {HX_ON(CM_CANCELMODE, TDropList, CMCancelMode)}};
    return map;
}

TDropList::TDropList(TComponent* owner) : TCustomListBox(owner) { SetVisible(false); }

void TDropList::Describe(TClassInfoBuilder& b) { b.Property("OnSelect", &TDropList::OnSelect, &TDropList::OnSelect); }

void TDropList::Choose() {
    SetVisible(false);
    if (OnSelect) OnSelect(this, ItemIndex());
}

void TDropList::MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) {
    TCustomListBox::MouseUp(button, shift, x, y);
    Choose();
}

void TDropList::KeyPress(char& key) {
    TCustomListBox::KeyPress(key);
    if (key == '\r') Choose();
}

void TDropList::CMCancelMode(TMessage& message) {
    POINT mouse{};
    GetCursorPos(&mouse);
    if (HandleAllocated()) ::ScreenToClient(Handle(), &mouse);
    const RECT client = ClientRect();
    if (PtInRect(&client, mouse)) return;
    SetVisible(false);
    if (OnCancel) OnCancel(this);
}
