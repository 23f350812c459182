// StatusBar.cpp - TStatusBar and its panels over the system's status-bar class. The window holds the
// panels' right edges and texts; the collection is the truth and is handed over again to each new window.
#include "platform/ui/StatusBar.h"

#include "platform/ui/Forms.h"
#include "platform/ui/WinText.h"

HX_CLASS_IMPL_DESCRIBED(TStatusPanel)
HX_CLASS_IMPL(TStatusPanels)
HX_COMPONENT_IMPL(TStatusBar)

namespace {

// The system aligns a part's text after the first tab to the centre and after the second to the right.
String AlignedText(const String& text, TAlignment alignment) {
    if (alignment == taCenter) return "\t" + text;
    if (alignment == taRightJustify) return "\t\t" + text;
    return text;
}

WPARAM PanelFlags(const TStatusPanel* panel) {
    WPARAM flags = 0;
    if (panel->Bevel() == pbNone) flags |= SBT_NOBORDERS;
    if (panel->Bevel() == pbRaised) flags |= SBT_POPOUT;
    if (panel->Style() == psOwnerDraw) flags |= SBT_OWNERDRAW;
    return flags;
}

}  // namespace

// --- TStatusPanel

void TStatusPanel::Describe(TClassInfoBuilder& b) {
    b.Property("Alignment", &TStatusPanel::Alignment, &TStatusPanel::SetAlignment).Default(taLeftJustify);
    b.Property("Bevel", &TStatusPanel::Bevel, &TStatusPanel::SetBevel).Default(pbLowered);
    b.Property("Style", &TStatusPanel::Style, &TStatusPanel::SetStyle).Default(psText);
    b.Property("Text", &TStatusPanel::Text, &TStatusPanel::SetText);
    b.Property("Width", &TStatusPanel::Width, &TStatusPanel::SetWidth);
}

TStatusPanel::TStatusPanel(TCollection* collection) : TCollectionItem(collection) {}

void TStatusPanel::Assign(TPersistent* source) {
    auto* panel = dynamic_cast<TStatusPanel*>(source);
    if (!panel) {
        TCollectionItem::Assign(source);
        return;
    }
    FText = panel->FText;
    FWidth = panel->FWidth;
    FAlignment = panel->FAlignment;
    FBevel = panel->FBevel;
    FStyle = panel->FStyle;
    Changed(true);
}

void TStatusPanel::SetText(const String& value) {
    if (FText == value) return;
    FText = value;
    Changed(false);
}

void TStatusPanel::SetWidth(Integer value) {
    if (FWidth == value) return;
    FWidth = value;
    Changed(true);
}

void TStatusPanel::SetAlignment(TAlignment value) {
    if (FAlignment == value) return;
    FAlignment = value;
    Changed(false);
}

void TStatusPanel::SetBevel(TStatusPanelBevel value) {
    if (FBevel == value) return;
    FBevel = value;
    Changed(false);
}

void TStatusPanel::SetStyle(TStatusPanelStyle value) {
    if (FStyle == value) return;
    FStyle = value;
    Changed(false);
}

// --- TStatusPanels

TStatusPanels::TStatusPanels(TStatusBar* owner)
    : TOwnedCollection(owner, TStatusPanel::StaticClass(), &NewCollectionItem<TStatusPanel>), FStatusBar(owner) {}

void TStatusPanels::Update(TCollectionItem* item) {
    if (item)
        FStatusBar->UpdatePanel(item->Index());
    else
        FStatusBar->UpdatePanels();
}

// --- TStatusBar

const TMessageMap& TStatusBar::StaticMessageMap() {
    static const TMessageMap map{&TWinControl::StaticMessageMap(), {HX_ON(CN_DRAWITEM, TStatusBar, CNDrawItem)}};
    return map;
}

void TStatusBar::Describe(TClassInfoBuilder& b) {
    b.Property("Panels", &TStatusBar::Panels, &TStatusBar::SetPanels);
    b.Property("SimplePanel", &TStatusBar::SimplePanel, &TStatusBar::SetSimplePanel).Default(0);
    b.Property("SimpleText", &TStatusBar::SimpleText, &TStatusBar::SetSimpleText);
    b.Property("SizeGrip", &TStatusBar::SizeGrip, &TStatusBar::SetSizeGrip).Default(1);
    b.Property("OnDrawPanel", &TStatusBar::OnDrawPanel, &TStatusBar::OnDrawPanel);
}

TStatusBar::TStatusBar(TComponent* owner)
    : TWinControl(owner), FPanels(std::make_unique<TStatusPanels>(this)), FCanvas(std::make_unique<TCanvas>()) {
    FControlStyle &= ~Bit(csCaptureMouse);
    FAlign = alBottom;
    FWidth = 150;
    FHeight = 19;
    FColor = clBtnFace;
    FParentColor = false;
}

TStatusBar::~TStatusBar() {
    // The window goes before the panels it reports.
    DestroyHandle();
}

void TStatusBar::CreateParams(TCreateParams& params) {
    TWinControl::CreateParams(params);
    CreateSubClass(params, STATUSCLASSNAMEW);
    // The controls' own alignment places the bar; the system must not move or size it.
    params.Style |= CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NOMOVEY;
    // A grip on a window the user cannot size would promise what it cannot do.
    const auto* form = dynamic_cast<const TCustomForm*>(FParent);
    const bool sizeable = form && (form->BorderStyle() == bsSizeable || form->BorderStyle() == bsSizeToolWin);
    if (FSizeGrip && sizeable) params.Style |= SBARS_SIZEGRIP;
}

void TStatusBar::CreateWnd() {
    TWinControl::CreateWnd();
    UpdatePanels();
}

void TStatusBar::WndProc(TMessage& message) {
    if (MouseToSystemClassFirst(this, message)) return;
    TWinControl::WndProc(message);
}

void TStatusBar::UpdatePanels() {
    if (!HandleAllocated()) return;
    Perform(SB_SIMPLE, FSimplePanel);
    if (FSimplePanel) {
        const std::wstring text = ToWin(FSimpleText);
        Perform(SB_SETTEXTW, SB_SIMPLEID, reinterpret_cast<intptr_t>(text.c_str()));
        return;
    }
    // Right edges; the last panel reaches the end of the bar.
    const Integer count = FPanels->Count();
    std::vector<int> edges;
    Integer edge = 0;
    for (Integer i = 0; i < count; ++i) {
        edge += FPanels->Items(i)->Width();
        edges.push_back(i + 1 == count ? -1 : edge);
    }
    if (edges.empty()) edges.push_back(-1);
    Perform(SB_SETPARTS, edges.size(), reinterpret_cast<intptr_t>(edges.data()));
    for (Integer i = 0; i < count; ++i)
        UpdatePanel(i);
}

void TStatusBar::UpdatePanel(Integer index) {
    if (!HandleAllocated() || FSimplePanel) return;
    const TStatusPanel* panel = FPanels->Items(index);
    const std::wstring text = ToWin(AlignedText(panel->Text(), panel->Alignment()));
    Perform(SB_SETTEXTW, static_cast<WPARAM>(index) | PanelFlags(panel), reinterpret_cast<intptr_t>(text.c_str()));
}

void TStatusBar::SetSimplePanel(bool value) {
    if (FSimplePanel == value) return;
    FSimplePanel = value;
    UpdatePanels();
}

void TStatusBar::SetSimpleText(const String& value) {
    FSimpleText = value;
    if (!HandleAllocated() || !FSimplePanel) return;
    const std::wstring text = ToWin(value);
    Perform(SB_SETTEXTW, SB_SIMPLEID, reinterpret_cast<intptr_t>(text.c_str()));
}

void TStatusBar::SetSizeGrip(bool value) {
    if (FSizeGrip == value) return;
    FSizeGrip = value;
    RecreateWnd();
}

void TStatusBar::DrawPanel(TStatusPanel* panel, const RECT& rect) {
    if (OnDrawPanel) OnDrawPanel(this, panel, rect);
}

void TStatusBar::CNDrawItem(TMessage& message) {
    const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(message.LParam);
    const auto index = static_cast<Integer>(draw->itemID);
    if (index < 0 || index >= FPanels->Count()) return;
    TCanvasLoan loan(FCanvas.get(), draw->hDC);
    DrawPanel(FPanels->Items(index), draw->rcItem);
    message.Result = TRUE;
}
