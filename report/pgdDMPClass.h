// pgdDMPClass.h - objects for reports meant for character printers: a page and a text, a line and a raw
// printer command that live on a grid of character cells (ten columns per inch, 17 pixels per line) in a
// fixed-pitch "Courier New" of size 12, their print style a set of printer font attributes.
#pragma once

#include "report/pgdMemoView.h"
#include "report/pgdPages.h"
#include "report/pgdViews.h"

enum TpgdDMPFontStyle {
    fsxBold,
    fsxItalic,
    fsxUnderline,
    fsxSuperScript,
    fsxSubScript,
    fsxCondensed,
    fsxWide,
    fsx12cpi,
    fsx15cpi
};
HX_ENUM_INFO(TpgdDMPFontStyle, fsxBold, fsxItalic, fsxUnderline, fsxSuperScript, fsxSubScript, fsxCondensed, fsxWide,
             fsx12cpi, fsx15cpi)
using TpgdDMPFontStyles = Cardinal;  // bit per TpgdDMPFontStyle
constexpr TpgdDMPFontStyles kDMPFontStyleMask = 511;

class TpgdDMPMemoView : public TpgdCustomMemoView {
    HX_CLASS(TpgdDMPMemoView, TpgdCustomMemoView)
public:
    explicit TpgdDMPMemoView(TComponent* owner);
    static void Describe(TClassInfoBuilder& builder);
    String GetKindCaption() const override;

    void SetLeft(Extended value) override;
    void SetTop(Extended value) override;
    void SetWidth(Extended value) override;
    void SetHeight(Extended value) override;
    void SetParentFont(bool value) override;
    Extended CalcHeight() override;
    Extended CalcWidth() override;
    void PaintFrame() override;
    String DiffAttributes(TpgdComponent* defaultObject) override;

    TpgdDMPFontStyles FontStyle() const { return FFontStyle; }
    // Switches ParentFont off.
    void SetFontStyle(TpgdDMPFontStyles value);
    // The style taken over from a page, ParentFont left as it is.
    void TakeFontStyle(TpgdDMPFontStyles value);

private:
    bool IsFontStyleStored() const { return !ParentFont(); }
    void RebuildFont();
    TpgdDMPFontStyles FFontStyle = 0;
};

class TpgdDMPLineView : public TpgdCustomLineView {
    HX_CLASS(TpgdDMPLineView, TpgdCustomLineView)
public:
    explicit TpgdDMPLineView(TComponent* owner) : TpgdCustomLineView(owner) {}
    static void Describe(TClassInfoBuilder& builder);
    String GetKindCaption() const override;

    void SetLeft(Extended value) override;
    void SetTop(Extended value) override;
    void SetWidth(Extended value) override;
    void SetParentFont(bool value) override;
    String DiffAttributes(TpgdComponent* defaultObject) override;

    TpgdDMPFontStyles FontStyle() const { return FFontStyle; }
    void SetFontStyle(TpgdDMPFontStyles value);
    void TakeFontStyle(TpgdDMPFontStyles value) { FFontStyle = value & kDMPFontStyleMask; }

private:
    bool IsFontStyleStored() const { return !ParentFont(); }
    TpgdDMPFontStyles FFontStyle = 0;
};

class TpgdDMPCommand : public TpgdView {
    HX_CLASS(TpgdDMPCommand, TpgdView)
public:
    explicit TpgdDMPCommand(TComponent* owner) : TpgdView(owner) {}
    static void Describe(TClassInfoBuilder& builder);
    String GetKindCaption() const override;

    void SetLeft(Extended value) override;
    void SetTop(Extended value) override;
    String DiffAttributes(TpgdComponent* defaultObject) override;

    const String& Command() const { return FCommand; }
    void SetCommand(const String& value) { FCommand = value; }

private:
    String FCommand;
};

class TpgdDMPPage : public TpgdReportPage {
    HX_CLASS(TpgdDMPPage, TpgdReportPage)
public:
    explicit TpgdDMPPage(TComponent* owner);
    static void Describe(TClassInfoBuilder& builder);
    bool IsCharacterGrid() const override { return true; }

    void SetPaperWidth(Extended value) override;
    void SetPaperHeight(Extended value) override;
    void SetPaperSize(Integer value) override;
    void SetDefaultsFromPrinter() override;

    TpgdDMPFontStyles FontStyle() const { return FFontStyle; }
    // Objects following the page's font take the new style.
    void SetFontStyle(TpgdDMPFontStyles value);

private:
    void RebuildFont();
    void SnapPaper(bool width, bool height);
    TpgdDMPFontStyles FFontStyle = 0;
};

// Registers the page for template loading and the three objects in the object registry.
void StartDMPClassUnit();
