// LxButtonPanel.h - the calculator's keypad: TCustomButtonPanel, a double-buffered panel of rectangular
// buttons (TButtonItems) coloured by a TButtonAppearance and painted through GDI+ with a two-tone body, a
// shine, highlight lines and a soft glow when hot or pressed. It tracks the hot and the pressed button and
// reports a click (press and release on one button) with the button's index. It lays out the 28 calculator
// keys itself (their table is the calculator's, LxCalculatorDropdown.h).
#pragma once

#include <memory>

#include "platform/rtl/Collections.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ImgList.h"
#include "platform/ui/WinControl.h"

class TButtonItem : public TCollectionItem {
    HX_CLASS(TButtonItem, TCollectionItem)
public:
    explicit TButtonItem(TCollection* collection);
    ~TButtonItem() override;
    static void Describe(TClassInfoBuilder& builder);
    void Assign(TPersistent* source) override;

    String Caption;
    TColor CaptionColor = clWhite;  // stored only: the painter uses the appearance's text colours
    Integer ImageIndex = -1;
    TPicture* Image() const { return FImage.get(); }
    void SetImage(TPicture* value) { FImage->Assign(value); }
    Integer Tag = 0;
    bool Enabled = true;
    String Name;
    bool Special = false;
    Integer Left = 0, Top = 0, Width = 0, Height = 0;
    TRect GetRect() const { return TRect{Left, Top, Left + Width, Top + Height}; }

private:
    std::unique_ptr<TPicture> FImage;
};

class TButtonItems : public TOwnedCollection {
    HX_CLASS(TButtonItems, TOwnedCollection)
public:
    explicit TButtonItems(TPersistent* owner)
        : TOwnedCollection(owner, TButtonItem::StaticClass(), &NewCollectionItem<TButtonItem>) {}
    TButtonItem* Add() { return static_cast<TButtonItem*>(TCollection::Add()); }
    TButtonItem* GetItem(Integer index) const { return static_cast<TButtonItem*>(TCollection::Items(index)); }
};

class TButtonAppearance : public TPersistent {
    HX_CLASS(TButtonAppearance, TPersistent)
public:
    TButtonAppearance();
    ~TButtonAppearance() override;
    static void Describe(TClassInfoBuilder& builder);
    void Assign(TPersistent* source) override;

#define HX_KEYPAD_COLORS(X)                      \
    X(Color, RGBColor(95, 145, 154))             \
    X(ColorTo, RGBColor(112, 161, 176))          \
    X(ColorHot, RGBColor(28, 111, 159))          \
    X(ColorHotTo, RGBColor(68, 194, 213))        \
    X(ColorDown, RGBColor(8, 47, 75))            \
    X(ColorDownTo, RGBColor(20, 181, 173))       \
    X(BorderColor, clBlack)                      \
    X(BorderColorHot, clBlack)                   \
    X(BorderColorDown, clBlack)                  \
    X(TextColor, clBlack)                        \
    X(SpecialTextColor, 0x000080)
#define HX_KEYPAD_COLOR_MEMBERS_(Name, Initial) \
    TColor Name() const { return F##Name; }     \
    void Set##Name(TColor value) { Store(F##Name, value); }
    HX_KEYPAD_COLORS(HX_KEYPAD_COLOR_MEMBERS_)
#undef HX_KEYPAD_COLOR_MEMBERS_
    TColor ShineColor() const { return FShineColor; }
    void SetShineColor(TColor value) { FShineColor = value; }
    TColor GlowColorHot = RGBColor(68, 194, 213);
    TColor GlowColorDown = RGBColor(68, 194, 213);
    // Not painted; set by the calculator's styles and copied with the others.
    TColor AltColor, AltColorTo, DisabledColor, DisabledColorTo, AltBorderColor = 0xFF0000;
    TFont* Font() const { return FFont.get(); }
    void SetFont(TFont* value) { FFont->Assign(value); }

    TNotifyEvent OnChange;

private:
    void Store(TColor& field, TColor value);

#define HX_KEYPAD_COLOR_FIELDS_(Name, Initial) TColor F##Name = Initial;
    HX_KEYPAD_COLORS(HX_KEYPAD_COLOR_FIELDS_)
#undef HX_KEYPAD_COLOR_FIELDS_
    TColor FShineColor = clWhite;
    std::unique_ptr<TFont> FFont;
};

using TButtonClickEvent = TDelegate<void(TObject* Sender, Integer ButtonIndex)>;

class TCustomButtonPanel : public TCustomControl {
    HX_CLASS(TCustomButtonPanel, TCustomControl)
    HX_MESSAGE_MAP()
public:
    explicit TCustomButtonPanel(TComponent* owner);
    ~TCustomButtonPanel() override;
    static void Describe(TClassInfoBuilder&) {}

    TButtonItems* Buttons() const { return FButtons.get(); }
    TButtonAppearance* Appearance() const { return FAppearance.get(); }
    void SetAppearance(TButtonAppearance* value) { FAppearance->Assign(value); }
    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* value);
    // The calculator links itself; a linked panel draws no frame and does not repaint on appearance changes.
    TObject* Calculator() const { return FCalculator; }
    void SetCalculator(TObject* calculator) { FCalculator = calculator; }
    Integer PanelType = 0;  // 0: the calculator's keys and layout
    Integer HotIndex() const { return FHotIndex; }
    Integer DownIndex() const { return FDownIndex; }

    TRect GetButtonRect(Integer index) const;
    // The first button whose rectangle holds the point; -1 for none.
    Integer ButtonAtPoint(Integer x, Integer y) const;
    void SetHotButton(Integer index);
    void SetDownButton(Integer index);

    virtual void DrawButton(Integer index, TCanvas* canvas);
    virtual void GetButtonArea(TRect& rect);
    virtual void GetPreferredSize(Integer& width, Integer& height);
    virtual void ClearButtons();
    virtual void RebuildButtons();
    virtual void CreateButtons();
    virtual void LayoutButtons();
    // The smallest client size in which every calculator key holds its caption in the appearance's font.
    TSize CalculatorMinimumSize() const;
    virtual void InvalidateButton(Integer index);
    virtual void ButtonClick(Integer index);

    TButtonClickEvent OnButtonClick;

protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
    void MouseMove(TShiftState shift, Integer x, Integer y) override;
    void MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
    void WMSize(TMessage& message);
    void CMMouseLeave(TMessage& message);

private:
    bool IsEnabledButton(Integer index) const;
    void AppearanceChanged(TObject*);
    TSize ImageSize(const TButtonItem& item) const;

    std::unique_ptr<TButtonItems> FButtons;
    std::unique_ptr<TButtonAppearance> FAppearance;
    TCustomImageList* FImages = nullptr;  // watched through FreeNotification
    TObject* FCalculator = nullptr;       // the owner, when it is a calculator
    Integer FHotIndex = -1;
    Integer FDownIndex = -1;
    Integer FPanelOffsetX = 8, FPanelOffsetY = 8;
    Integer FButtonOffsetX = 4, FButtonOffsetY = 4;
    Integer FCaptionGap = 0;
};

// The glowing button face through GDI+: a two-tone body with a shine, highlight lines, a border and, unless
// glow is none, a soft glow 8 pixels around the button.
void PaintGlowButton(TCanvas* canvas,
                     const TRect& rect,
                     TColor border,
                     TColor innerLine,
                     TColor start,
                     TColor end,
                     TColor glow,
                     TColor shine);

// One key of the calculator: caption, name, function code and whether it is special.
struct TCalculatorKey {
    const char* Caption;
    const char* Name;
    Integer Code;
    bool Special;
};
// The 28 keys in the order the keypad creates them.
const TCalculatorKey* CalculatorKeys();
constexpr Integer kCalculatorKeyCount = 28;
