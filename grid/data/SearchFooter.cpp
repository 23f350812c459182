// SearchFooter.cpp - the search footer's settings and its panel: the child controls, their places and the
// panel's gradient.
#include "grid/data/SearchFooter.h"

#include "grid/dropdown/GridButton.h"
#include "grid/dropdown/GridCheckBox.h"
#include "grid/edit/RetEdit.h"
#include "grid/model/LxGrid.h"
#include "grid/paint/GridDecor.h"
#include "grid/paint/GridGlyphs.h"

HX_CLASS_IMPL_DESCRIBED(TSearchFooter)
HX_COMPONENT_IMPL(TSearchPanel)

// --- settings

TSearchFooter::TSearchFooter() : FFont(new TFont) {}

TSearchFooter::~TSearchFooter() { delete FFont; }

namespace {

// Texts have no stored default; the ordinal values do.
template <class T>
void StoreDefault(TPropBuilder&& property, const T& value) {
    property.Default(Int64(value));
}
void StoreDefault(TPropBuilder&&, const String&) {}

}  // namespace

void TSearchFooter::Describe(TClassInfoBuilder& b) {
    using Self = TSearchFooter;
#define HX_SEARCH_FOOTER_DESCRIBE(Type, Name, Init) \
    StoreDefault(b.Property(#Name, &Self::Name, &Self::Set##Name), Type(Init));
    HX_SEARCH_FOOTER_FIELDS(HX_SEARCH_FOOTER_DESCRIBE)
    HX_SEARCH_FOOTER_CHANGED_FIELDS(HX_SEARCH_FOOTER_DESCRIBE)
#undef HX_SEARCH_FOOTER_DESCRIBE
    b.Property("Font", &Self::Font, &Self::SetFont);
}

void TSearchFooter::Assign(TPersistent* source) {
    auto* from = dynamic_cast<TSearchFooter*>(source);
    if (!from) return inherited::Assign(source);
#define HX_SEARCH_FOOTER_COPY(Type, Name, Init) F##Name = from->F##Name;
    HX_SEARCH_FOOTER_FIELDS(HX_SEARCH_FOOTER_COPY)
    HX_SEARCH_FOOTER_CHANGED_FIELDS(HX_SEARCH_FOOTER_COPY)
#undef HX_SEARCH_FOOTER_COPY
    FFont->Assign(from->FFont);
}

void TSearchFooter::SetDesignDefaults() {
    FFindNextCaption = "Find &next";
    FFindPrevCaption = "Find &previous";
    FHighLightCaption = "Highlight";
    FHintClose = "Close";
    FHintFindNext = "Find next occurrence";
    FHintFindPrev = "Find previous occurrence";
    FHintHighlight = "Highlight occurrences";
    FMatchCaseCaption = "Match case";
}

void TSearchFooter::Changed() {
    if (OnChange) OnChange(this);
}

#define HX_SEARCH_FOOTER_SETTER(Type, Name, Init)          \
    void TSearchFooter::Set##Name(const Type& value) {     \
        F##Name = value;                                    \
        Changed();                                          \
    }
HX_SEARCH_FOOTER_FIELDS(HX_SEARCH_FOOTER_SETTER)
#undef HX_SEARCH_FOOTER_SETTER
#define HX_SEARCH_FOOTER_CHANGED_SETTER(Type, Name, Init)  \
    void TSearchFooter::Set##Name(const Type& value) {     \
        if (value == F##Name) return;                       \
        F##Name = value;                                    \
        Changed();                                          \
    }
HX_SEARCH_FOOTER_CHANGED_FIELDS(HX_SEARCH_FOOTER_CHANGED_SETTER)
#undef HX_SEARCH_FOOTER_CHANGED_SETTER

void TSearchFooter::SetFont(TFont* value) {
    FFont->Assign(value);
    Changed();
}

void TSearchFooter::SetAutoThemeAdapt(bool value) {
    FAutoThemeAdapt = value;
    Changed();
}

// --- the panel

namespace {

void SetGlyphs(TLxGridButton* button, const char* glyph, const char* second, bool hotAndDown) {
    if (TBitmap* bitmap = GridGlyph(glyph)) button->SetGlyph(bitmap);
    if (!hotAndDown) {
        if (TBitmap* disabled = GridGlyph(second)) button->SetGlyphDisabled(disabled);
        return;
    }
    if (TBitmap* hot = GridGlyph(second)) button->SetGlyphHot(hot);
}

}  // namespace

TSearchPanel::TSearchPanel(TComponent* owner)
    : TPanel(owner),
      FGrid(dynamic_cast<TLxStringGrid*>(owner)),
      FClose(new TLxGridButton(this)),
      FEdit(new TRetEdit(this)),
      FNext(new TLxGridButton(this)),
      FPrev(new TLxGridButton(this)),
      FHighlight(new TLxGridButton(this)),
      FMatchCase(new TLxCheckBox(this)) {
    SetBevelOuter(bvNone);
    SetHeight(0);
    SetGlyphs(FClose, "LSGCLOSE", "LSGCLOSEH", true);
    if (TBitmap* down = GridGlyph("LSGCLOSED")) FClose->SetGlyphDown(down);
    FClose->SetCaption("");
    SetGlyphs(FNext, "LSGARDOWN", "LSGARDOWND", false);
    SetGlyphs(FPrev, "LSGARUP", "LSGARUPD", false);
    SetGlyphs(FHighlight, "LSGHI", "LSGHID", false);
    FHighlight->SetStyle(tasCheck);
    for (TLxGridButton* button : {FNext, FPrev, FHighlight}) button->SetEnabled(false);
    FMatchCase->SetTransparent(true);
    FMatchCase->SetCaption("");
}

void TSearchPanel::Describe(TClassInfoBuilder& b) {
    b.Property("ColorTo", &TSearchPanel::ColorTo, &TSearchPanel::SetColorTo).Default(clNone);
}

void TSearchPanel::SetColorTo(TColor value) {
    FColorTo = value;
    Invalidate();
}

void TSearchPanel::Place(TControl* control, Integer left, Integer top, Integer width, Integer height, bool mirrored) {
    if (mirrored) left = Width() - width - left;
    control->SetBounds(left, top, width, height);
}

void TSearchPanel::Arrange() {
    const bool mirrored = UseRightToLeftAlignment();
    Place(FClose, 5, 7, 14, 14, mirrored);
    Place(FEdit, 25, 6, 110, FEdit->Height(), mirrored);
    Place(FNext, 140, 5, 90, FNext->Visible() ? 23 : 0, mirrored);
    Place(FPrev, 235, 5, 90, FPrev->Visible() ? 23 : 0, mirrored);
    Place(FHighlight, 330, 5, 90, FHighlight->Visible() ? 23 : 0, mirrored);
    FMatchCase->SetBounds(FHighlight->Visible() ? 425 : 330, 8, FMatchCase->Width(), FMatchCase->Visible() ? 18 : 0);
}

void TSearchPanel::SetTexts(const TSearchFooter* footer) {
    FNext->SetCaption(footer->FindNextCaption());
    FPrev->SetCaption(footer->FindPrevCaption());
    FHighlight->SetCaption(footer->HighLightCaption());
    FMatchCase->SetCaption(footer->MatchCaseCaption());
    const std::pair<TLxGridButton*, String> hints[] = {{FClose, footer->HintClose()},
                                                         {FNext, footer->HintFindNext()},
                                                         {FPrev, footer->HintFindPrev()},
                                                         {FHighlight, footer->HintHighlight()}};
    for (const auto& [button, hint] : hints) {
        button->SetHint(hint);
        button->SetShowHint(!hint.empty());
    }
}

void TSearchPanel::CreateWnd() {
    TPanel::CreateWnd();
    for (TControl* control : std::initializer_list<TControl*>{FClose, FEdit, FNext, FPrev, FHighlight, FMatchCase})
        control->SetParent(this);
    Arrange();
    FEdit->OnChange = TNotifyEvent::Of<&TSearchPanel::EditChanged>(this);
    FEdit->OnReturn = TNotifyEvent::Of<&TSearchPanel::ForwardClick>(this);
    FEdit->OnCtrlReturn = TNotifyEvent::Of<&TSearchPanel::BackwardClick>(this);
    FNext->OnClick = TNotifyEvent::Of<&TSearchPanel::ForwardClick>(this);
    FPrev->OnClick = TNotifyEvent::Of<&TSearchPanel::BackwardClick>(this);
    FHighlight->OnClick = TNotifyEvent::Of<&TSearchPanel::HighlightClick>(this);
    FClose->OnClick = TNotifyEvent::Of<&TSearchPanel::ExitClick>(this);
    if (OnCreated) OnCreated(this);
}

void TSearchPanel::Resize() {
    TPanel::Resize();
    if (UseRightToLeftAlignment()) Arrange();
}

void TSearchPanel::Paint() {
    TPanel::Paint();
    TCanvas* canvas = Canvas();
    const RECT client = ClientRect();
    canvas->Brush()->SetColor(Color());
    canvas->Pen()->SetColor(Color());
    if (FColorTo == clNone)
        canvas->Rectangle(client);
    else
        gGridDecor.DrawGradient(canvas, Color(), FColorTo, 32, client, false);
    if (FGrid) canvas->Pen()->SetColor(FGrid->GridLineColor());
    canvas->MoveTo(0, 0);
    canvas->LineTo(Width(), 0);
}

// The search buttons follow the find edit's text.
void TSearchPanel::EditChanged(TObject*) {
    const bool text = !FEdit->Text().empty();
    for (TLxGridButton* button : {FNext, FPrev, FHighlight}) button->SetEnabled(text);
    if (OnEditChange) OnEditChange(this);
}

void TSearchPanel::ForwardClick(TObject*) {
    if (OnForwardClick) OnForwardClick(this);
}

void TSearchPanel::BackwardClick(TObject*) {
    if (OnBackwardClick) OnBackwardClick(this);
}

void TSearchPanel::HighlightClick(TObject*) {
    if (OnHighlightClick) OnHighlightClick(this);
}

void TSearchPanel::ExitClick(TObject*) {
    if (OnExitClick) OnExitClick(this);
}
