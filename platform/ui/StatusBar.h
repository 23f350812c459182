// StatusBar.h - TStatusBar over the system's status-bar class: a collection of panels (text, width,
// alignment, bevel, owner drawing) or one simple panel, the size grip, and OnDrawPanel with a canvas on
// the context the system hands over. Skins that paint the bar themselves are their own units.
#pragma once

#include <memory>

#include "platform/rtl/Collections.h"
#include "platform/ui/ComCtrls.h"

class TStatusBar;

enum TStatusPanelStyle { psText, psOwnerDraw };
HX_ENUM_INFO(TStatusPanelStyle, psText, psOwnerDraw)
enum TStatusPanelBevel { pbNone, pbLowered, pbRaised };
HX_ENUM_INFO(TStatusPanelBevel, pbNone, pbLowered, pbRaised)

class TStatusPanel : public TCollectionItem {
    HX_CLASS(TStatusPanel, TCollectionItem)
public:
    explicit TStatusPanel(TCollection* collection);
    static void Describe(TClassInfoBuilder& builder);
    void Assign(TPersistent* source) override;

    const String& Text() const { return FText; }
    void SetText(const String& value);
    Integer Width() const { return FWidth; }
    void SetWidth(Integer value);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    TStatusPanelBevel Bevel() const { return FBevel; }
    void SetBevel(TStatusPanelBevel value);
    TStatusPanelStyle Style() const { return FStyle; }
    void SetStyle(TStatusPanelStyle value);

protected:
    String GetDisplayName() const override { return FText.empty() ? ClassName() : FText; }

private:
    String FText;
    Integer FWidth = 50;
    TAlignment FAlignment = taLeftJustify;
    TStatusPanelBevel FBevel = pbLowered;
    TStatusPanelStyle FStyle = psText;
};

class TStatusPanels : public TOwnedCollection {
    HX_CLASS(TStatusPanels, TOwnedCollection)
public:
    explicit TStatusPanels(TStatusBar* owner);
    TStatusPanel* Add() { return static_cast<TStatusPanel*>(TCollection::Add()); }
    TStatusPanel* Items(Integer index) const { return static_cast<TStatusPanel*>(TCollection::Items(index)); }

protected:
    void Update(TCollectionItem* item) override;

private:
    TStatusBar* FStatusBar;  // owns this collection
};

using TDrawPanelEvent = TDelegate<void(TStatusBar* StatusBar, TStatusPanel* Panel, const RECT& Rect)>;

class TStatusBar : public TWinControl {
    HX_CLASS(TStatusBar, TWinControl)
    HX_MESSAGE_MAP()
public:
    explicit TStatusBar(TComponent* owner);
    ~TStatusBar() override;
    static void Describe(TClassInfoBuilder& builder);

    TStatusPanels* Panels() const { return FPanels.get(); }
    void SetPanels(TStatusPanels* value) { FPanels->Assign(value); }
    // One panel across the bar showing SimpleText, in place of the panels.
    bool SimplePanel() const { return FSimplePanel; }
    void SetSimplePanel(bool value);
    const String& SimpleText() const { return FSimpleText; }
    void SetSimpleText(const String& value);
    // Shown only on a form the user can size.
    bool SizeGrip() const { return FSizeGrip; }
    void SetSizeGrip(bool value);
    // Valid inside OnDrawPanel: the context the system draws the panel on.
    TCanvas* Canvas() const { return FCanvas.get(); }

    TDrawPanelEvent OnDrawPanel;

protected:
    friend class TStatusPanels;
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void WndProc(TMessage& message) override;
    virtual void DrawPanel(TStatusPanel* panel, const RECT& rect);
    // Hands the panels' widths and texts to the window.
    void UpdatePanels();
    void UpdatePanel(Integer index);
    void CNDrawItem(TMessage& message);

private:
    std::unique_ptr<TStatusPanels> FPanels;
    std::unique_ptr<TCanvas> FCanvas;
    bool FSimplePanel = false;
    String FSimpleText;
    bool FSizeGrip = true;
};
