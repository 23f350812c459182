// LxColorPickerDropDown.cpp - the colour picker: its colour list, the four popup controls and their
// preparation, sizing and cancelling, the keys and the wheel, the text of a colour and the edit area's box.
#include "dropdowns/LxColorPickerDropDown.h"

#include <algorithm>

#include "dropdowns/LxDropDownForm.h"
#include "dropdowns/LxInherited.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/WinText.h"

HX_CLASS_IMPL_DESCRIBED(TColorItem)
HX_CLASS_IMPL(TColorItems)
HX_COMPONENT_IMPL(TLxColorPickerDropDown)

// --- colour items

void TColorItem::Describe(TClassInfoBuilder& b) {
    b.Property("Caption", &TPickerItem::Caption, &TPickerItem::SetCaption);
    b.Property("Color", &TPickerItem::Color, &TPickerItem::SetColor).Default(clNone);
    b.Property("Hint", &TPickerItem::Hint, &TPickerItem::SetHint);
}

// --- the picker

const TMessageMap& TLxColorPickerDropDown::StaticMessageMap() {
    static const TMessageMap map{&TLxCustomDropDown::StaticMessageMap(),
                                 {HX_ON(WM_KEYDOWN, TLxColorPickerDropDown, WMKeyDown)}};
    return map;
}

void TLxColorPickerDropDown::Describe(TClassInfoBuilder& b) {
    using C = TLxColorPickerDropDown;
    b.Property("Colors", &C::Colors, &C::SetColors);
    b.Property("ItemIndex", &C::ItemIndex, &C::SetItemIndex).Default(-1);
    b.Property("Columns", &C::Columns, &C::SetColumns).Default(1);
    b.Property("Layout", &C::Layout, &C::SetLayout).Default(ilCaptionRight);
    b.Property("ColorBoxWidth", &C::ColorBoxWidth, &C::SetColorBoxWidth).Default(14);
    b.Property("ColorBoxHeight", &C::ColorBoxHeight, &C::SetColorBoxHeight).Default(14);
    b.Property("ItemAppearance", &C::ItemAppearance, &C::SetItemAppearance);
    b.Property("ColorSelectionStyle", &C::ColorSelectionStyle, &C::SetColorSelectionStyle).Default(csList);
    b.Property("ColorValueText", &C::ColorValueText, &C::SetColorValueText).Default(cvtNone);
    b.Property("ShowText", &C::ShowText, &C::SetShowText).Default(1);
    b.Property("DropDownHeight", &C::DropDownHeight, &C::SetDropDownHeight).Default(200);
    b.Property("OnSelect", &C::OnSelect, &C::OnSelect);
    b.Property("OnDrawSelectedColor", &C::OnDrawSelectedColor, &C::OnDrawSelectedColor);
    b.Property("OnDrawColor", &C::OnDrawColor, &C::OnDrawColor);
}

TLxColorPickerDropDown::TLxColorPickerDropDown(TComponent* owner)
    : TLxCustomDropDown(owner),
      FColors(std::make_unique<TColorItems>(this)),
      FItemAppearance(std::make_unique<TItemAppearance>(this)),
      FPicker(this) {
    if (!InState(csDesigning)) CreateDropDownForm();
    SetEditorEnabled(false);
    SetDropDownEnabled(true);
    SetAutoSize(false);
    SetDropDownHeight(200);
    DropDownHeader()->SetVisible(false);
    DropDownFooter()->SetVisible(false);
    SetCursor(crArrow);
    // Placed new in a designer, it starts with the named colours.
    FAddDefaultsOnCreateWnd = InState(csDesigning) && Owner() && !Owner()->InState(csReading) &&
                              !Owner()->InState(csLoading);
}

TLxColorPickerDropDown::~TLxColorPickerDropDown() = default;

void TLxColorPickerDropDown::CreateWnd() {
    TLxCustomDropDown::CreateWnd();
    if (FAddDefaultsOnCreateWnd && FColors->Count() == 0) AddDefaultColors();
    FAddDefaultsOnCreateWnd = false;
}

void TLxColorPickerDropDown::AddDefaultColors() {
    static const struct {
        const char* Caption;
        TColor Color;
    } kNamed[] = {{"Black", 0x000000}, {"Maroon", 0x000080}, {"Green", 0x008000},   {"Olive", 0x008080},
                  {"Navy", 0x800000},  {"Purple", 0x800080}, {"Teal", 0x808000},    {"Gray", 0x808080},
                  {"Silver", 0xC0C0C0}, {"Red", 0x0000FF},   {"Lime", 0x00FF00},    {"Yellow", 0x00FFFF},
                  {"Blue", 0xFF0000},  {"Fuchsia", 0xFF00FF}, {"Aqua", 0xFFFF00},   {"White", 0xFFFFFF}};
    for (const auto& named : kNamed) {
        TColorItem* item = FColors->Add();
        item->SetCaption(named.Caption);
        item->SetColor(named.Color);
    }
}

void TLxColorPickerDropDown::Select() {
    if (OnSelect) OnSelect(this);
}

void TLxColorPickerDropDown::SetItemIndex(Integer value) {
    if (value >= FColors->Count()) return;
    FItemIndex = std::max<Integer>(value, -1);  // below -1 names no entry either
    if (value >= 0) FSelectedColor = FColors->Items(value)->Color();
    Invalidate();
    Select();
}

void TLxColorPickerDropDown::SetSelectedColor(TColor value) {
    if (value == FSelectedColor) return;
    FSelectedColor = value;
    Integer found = -1;
    for (Integer i = 0; i < FColors->Count() && found < 0; ++i)
        if (FColors->Items(i)->Color() == value) found = i;
    if (found >= 0)
        SetItemIndex(found);
    else
        FItemIndex = -1;
    Invalidate();
}

void TLxColorPickerDropDown::SetShowText(bool value) {
    if (value == FShowText) return;
    FShowText = value;
    Invalidate();
}

// --- the popup's controls

void TLxColorPickerDropDown::CreateList() {
    if (!FPicker.List) {
        FPicker.List = new TLxCustomItemSelector(this);
        FPicker.List->SetParent(PopupForm());
    }
    FPicker.List->SetSelectorType(stColor);
    FPicker.List->SetBounds(0, 0, FPicker.List->Width(), 150);
    FPicker.List->SetColor(DropDownColor());
    FPicker.List->UpdateSelector();
    SetControl(FPicker.List);
}

void TLxColorPickerDropDown::CreateBoxes() {
    if (!FBoxes) {
        FBoxes = new TCustomColorSelector(this);
        FBoxes->SetParent(PopupForm());
        FBoxes->AddThemeColors();
    }
    FBoxes->SetBounds(0, 0, FBoxes->Width(), FBoxes->Height());
    FBoxes->SetColor(DropDownColor());
    FBoxes->UpdateLayout();
    SetControl(FBoxes);
}

void TLxColorPickerDropDown::CreateCube() {
    if (!FCube) {
        FCube = new TLxColorCubePanel(this);
        FCube->SetParent(PopupForm());
    }
    FCube->SetBounds(0, 0, FCube->Width(), FCube->Height());
    FCube->SetColor(DropDownColor());
    SetControl(FCube);
}

void TLxColorPickerDropDown::CreateSpectrum() {
    if (!FSpectrum) {
        FSpectrum = new TLxColorSpectrumPanel(this);
        FSpectrum->SetParent(PopupForm());
    }
    FSpectrum->SetBounds(0, 0, FSpectrum->Width(), FSpectrum->Height());
    FSpectrum->SetColor(DropDownColor());
    SetControl(FSpectrum);
}

void TLxColorPickerDropDown::CreateDropDownForm() {
    TLxCustomDropDown::CreateDropDownForm();
    switch (FColorSelectionStyle) {
        case csList: CreateList(); break;
        case csDiscrete: CreateBoxes(); break;
        case csColorCube: CreateCube(); break;
        case csSpectrum: CreateSpectrum(); break;
    }
}

void TLxColorPickerDropDown::PrepareList() {
    TLxCustomItemSelector* list = FPicker.List;
    if (!list) return;
    list->OnItemSelect = nullptr;
    list->SetColumns(FColumns);
    list->SetImages(Images());
    list->SetItemLayout(FLayout);
    list->SetColor(DropDownColor());
    list->Items()->Clear();
    for (Integer i = 0; i < FColors->Count(); ++i) {
        const TColorItem& color = *FColors->Items(i);
        TSelectorItem* item = list->Items()->Add();
        item->SetCaption(color.Caption());
        item->SetColor(color.Color());
        item->SetHint(color.Hint());
    }
    list->SetColorBoxHeight(FColorBoxHeight);
    list->SetColorBoxWidth(FColorBoxWidth);
    list->SetItemAppearance(FItemAppearance.get());
    list->UpdateSelector();
    list->SetItemIndex(FItemIndex);
    list->OnItemSelect = TNotifyEvent::Of<&TLxColorPickerDropDown::ListItemSelected>(this);
    list->SetShowHint(ShowHint());
}

void TLxColorPickerDropDown::ActivateStyleControl(bool forDropDown) {
    auto hide = [](TControl* control) {
        if (control) control->SetVisible(false);
    };
    switch (FColorSelectionStyle) {
        case csList:
            CreateList();
            hide(FCube), hide(FSpectrum), hide(FBoxes);
            PrepareList();
            FPicker.List->OnDrawItem =
                OnDrawColor ? TLxDrawItemEvent::Of<&TLxColorPickerDropDown::DrawColorRelay>(this) : nullptr;
            if (forDropDown) FSavedIndex = FItemIndex;
            break;
        case csDiscrete:
            CreateBoxes();
            hide(FPicker.List), hide(FSpectrum), hide(FCube);
            FBoxes->SetSelectedColor(FSelectedColor);
            FBoxes->UpdateLayout();
            FBoxes->OnBoxSelect = TNotifyEvent::Of<&TLxColorPickerDropDown::BoxSelected>(this);
            FBoxes->SetItemColorStyle(Byte(GetSelectionStyle()));
            FBoxes->Show();
            break;
        case csColorCube:
            CreateCube();
            hide(FPicker.List), hide(FSpectrum), hide(FBoxes);
            FCube->SetSelectedColor(FSelectedColor);
            FCube->BuildCells();
            FCube->ResetHot();
            FCube->OnSelect = TNotifyEvent::Of<&TLxColorPickerDropDown::CubeSelected>(this);
            FCube->Show();
            break;
        case csSpectrum:
            CreateSpectrum();
            hide(FPicker.List), hide(FCube), hide(FBoxes);
            FSpectrum->SetSelectedColor(FSelectedColor);
            FSpectrum->Arrange();
            FSpectrum->OnSelect = TNotifyEvent::Of<&TLxColorPickerDropDown::SpectrumSelected>(this);
            FSpectrum->Show();
            break;
    }
}

TControl* TLxColorPickerDropDown::StylePanel() const {
    switch (FColorSelectionStyle) {
        case csDiscrete: return FBoxes;
        case csColorCube: return FCube;
        case csSpectrum: return FSpectrum;
        default: return nullptr;
    }
}

void TLxColorPickerDropDown::DoBeforeDropDown() {
    TLxCustomDropDown::DoBeforeDropDown();
    ActivateStyleControl(true);
    FSavedColor = FSelectedColor;
}

void TLxColorPickerDropDown::SizeDropDownForm() {
    if (!PopupForm()) return;
    if (TControl* panel = StylePanel()) {
        const Integer border = 2 * DropDownBorderWidth();
        const bool shows = panel->Visible();
        Integer height = border;
        if (DropDownHeader()->Visible()) height += DropDownHeader()->Height();
        if (DropDownFooter()->Visible()) height += DropDownFooter()->Height();
        if (shows) height += panel->Height();
        PopupForm()->SetBounds(PopupForm()->Left(), PopupForm()->Top(), shows ? panel->Width() + border : Width(),
                               height);
        return;
    }
    if (!FPicker.List) {
        TLxCustomDropDown::SizeDropDownForm();
        return;
    }
    SizeListPopup(this, FPicker.List, FPicker.List->GetPanelSize());
}

// The panel styles' popups have the panel's size: a size kept from an earlier drop-down does not apply.
void TLxColorPickerDropDown::PlaceDropDownControl() {
    TLxCustomDropDown::PlaceDropDownControl();
    if (!StylePanel()) return;
    FSavedDropWidth = -1;
    FSavedDropHeight = -1;
}

// A cancelled drop-down gives back the entry and the colour held when it opened, also when keys had moved
// the list or the boxes to another colour.
void TLxColorPickerDropDown::HideDropDown(bool cancelled) {
    TLxCustomDropDown::HideDropDown(cancelled);
    if (!cancelled) return;
    if (FColorSelectionStyle == csList && FPicker.List) SetItemIndex(FSavedIndex);
    if (FColorSelectionStyle == csDiscrete && FBoxes) FBoxes->SetSelectedColor(FSavedColor);
    if ((FColorSelectionStyle == csList || FColorSelectionStyle == csDiscrete) && FSelectedColor != FSavedColor) {
        FSelectedColor = FSavedColor;
        Invalidate();
    }
}

void TLxColorPickerDropDown::DropDownFormDestroy(TObject*) {
    if (InState(csDestroying)) return;
    FPicker.List = nullptr;
    FBoxes = nullptr;
    FCube = nullptr;
    FSpectrum = nullptr;
}

void TLxColorPickerDropDown::SetColorSelectionStyle(TColorSelectionStyle value) {
    if (value == FColorSelectionStyle) return;
    FColorSelectionStyle = value;
    if (InState(csDesigning) || !PopupForm()) return;
    if (value == csList) {
        CreateList();
        FPicker.List->SetVisible(true);
    } else {
        if (FPicker.List) FPicker.List->SetVisible(false);
    }
    ActivateStyleControl(false);
    FSavedColor = FSelectedColor;
    TControl* control = value == csList ? static_cast<TControl*>(FPicker.List) : StylePanel();
    control->SetAlign(alNone);
    SizeDropDownForm();
    control->SetAlign(alClient);
    PopupForm()->Invalidate();
}

// --- choosing

void TLxColorPickerDropDown::ListItemSelected(TObject*) {
    SetItemIndex(FPicker.List->GetItemIndex());
    if (!FPicker.KeyboardSelecting) HideDropDown(false);
}

void TLxColorPickerDropDown::BoxSelected(TObject*) {
    SetSelectedColor(FBoxes->SelectedColor());
    SetItemIndex(-1);
    if (!FPicker.KeyboardSelecting) HideDropDown(false);
}

void TLxColorPickerDropDown::CubeSelected(TObject*) {
    SetSelectedColor(FCube->SelectedColor());
    SetItemIndex(-1);
    HideDropDown(false);
}

void TLxColorPickerDropDown::SpectrumSelected(TObject*) {
    SetSelectedColor(FSpectrum->SelectedColor());
    SetItemIndex(-1);
    HideDropDown(false);
}

void TLxColorPickerDropDown::DrawColorRelay(TObject*, TCanvas* canvas, const TRect& r, Integer index) {
    if (OnDrawColor) OnDrawColor(this, canvas, r, index);
}

// --- keys and wheel

void TLxColorPickerDropDown::WMKeyDown(TMessage& message) {
    const Word key = MsgCharCode(message);
    bool enterHandled = false;
    if (Enabled() && DroppedDown() && key == VK_RETURN) {
        if (FColorSelectionStyle == csList && FPicker.List && FPicker.List->GetHotIndex() >= 0) {
            FPicker.List->SetItemIndex(FPicker.List->GetHotIndex());
            enterHandled = true;
        } else if (FColorSelectionStyle == csDiscrete && FBoxes && FBoxes->ItemHot() >= 0) {
            FBoxes->SelectBox(FBoxes->ItemHot());
            enterHandled = true;
        }
    }
    InheritedMessage<TLxCustomDropDown>(this, message);
    if (!Enabled() || GetKeyState(VK_MENU) < 0) return;
    const bool down = DroppedDown();
    if (FColorSelectionStyle == csList && FPicker.List) {
        if (key == VK_RETURN && !enterHandled) Select();
        if (key != VK_RETURN) FPicker.HandleKey(key, down, EditorEnabled(), FColumns, TListKeyRules{}, *this);
    }
    if (FColorSelectionStyle == csDiscrete && FBoxes) {
        FPicker.KeyboardSelecting = true;
        FBoxes->HandleKey(key, EditorEnabled(), down);
        FPicker.KeyboardSelecting = false;
        if (key == VK_RETURN && !enterHandled) Select();
    }
}

void TLxColorPickerDropDown::SelectNext() {
    if (const Integer target = StepIndex(FItemIndex, FColors->Count(), 1); target >= 0) SetItemIndex(target);
}

void TLxColorPickerDropDown::SelectPrevious() {
    if (const Integer target = StepIndex(FItemIndex, FColors->Count(), -1); target >= 0) SetItemIndex(target);
}

void TLxColorPickerDropDown::WheelDownHook() {
    if (!Enabled() || ReadOnly()) return;
    if (FColorSelectionStyle == csList && FPicker.List) {
        if (DroppedDown())
            FPicker.List->HotNext();
        else
            FPicker.Run(&TLxCustomItemSelector::SelectNext);
    } else if (FColorSelectionStyle == csDiscrete && FBoxes) {
        FPicker.KeyboardSelecting = true;
        if (DroppedDown())
            FBoxes->HotNext();
        else
            FBoxes->SelectNext();
        FPicker.KeyboardSelecting = false;
    }
}

void TLxColorPickerDropDown::WheelUpHook() {
    if (!Enabled() || ReadOnly()) return;
    if (FColorSelectionStyle == csList && FPicker.List) {
        if (DroppedDown())
            FPicker.List->HotPrevious();
        else
            FPicker.Run(&TLxCustomItemSelector::SelectPrevious);
    } else if (FColorSelectionStyle == csDiscrete && FBoxes) {
        FPicker.KeyboardSelecting = true;
        if (DroppedDown())
            FBoxes->HotPrevious();
        else
            FBoxes->SelectPrevious();
        FPicker.KeyboardSelecting = false;
    }
}

// --- styles

void TLxColorPickerDropDown::SetSelectionStyle(Integer style) {
    TLxCustomDropDown::SetSelectionStyle(style);
    if (FPicker.List) FPicker.List->ItemAppearance()->SetStyle(Byte(style));
}

void TLxColorPickerDropDown::SetAppearanceStyle(Integer style) {
    TLxCustomDropDown::SetAppearanceStyle(style);
    StyleItemAppearance(FItemAppearance.get(), style);
}

// --- the edit area

void TLxColorPickerDropDown::GetColorText(String& text) {
    if (FColorSelectionStyle == csList && FItemIndex >= 0) {
        text = FColors->Items(FItemIndex)->Caption();
        return;
    }
    const TColor rgb = ColorToRGB(FSelectedColor);
    switch (FColorValueText) {
        case cvtNone: text.clear(); break;
        case cvtHex: text = IntToHex(FSelectedColor, 6); break;
        case cvtWebName: text = "#" + IntToHex(FSelectedColor, 6); break;
        case cvtRGB:
            text = "Red:" + IntToStr(Integer(GetRed(rgb))) + ",Green:" + IntToStr(Integer(GetGreen(rgb))) +
                   ",Blue:" + IntToStr(Integer(GetBlue(rgb)));
            break;
        case cvtHTML:
            text = "#" + IntToHex(Integer(GetRed(rgb)), 2) + IntToHex(Integer(GetGreen(rgb)), 2) +
                   IntToHex(Integer(GetBlue(rgb)), 2);
            break;
    }
}

void TLxColorPickerDropDown::PaintSelectedText() {
    TLxCustomDropDown::PaintSelectedText();
    DrawSelectedColor();
}

void TLxColorPickerDropDown::DrawSelectedColor() {
    if (!HandleAllocated()) return;
    HDC dc = GetWindowDC(Handle());
    TCanvas canvas;
    canvas.SetHandle(dc);
    const TRect r{1, 1, Width() - DropDownButtonWidth() - 2, Height() - 2};
    if (OnDrawSelectedColor) {
        OnDrawSelectedColor(this, &canvas, r);
    } else if (FSelectedColor != clNone) {
        const Integer top = r.top + (Height() - FColorBoxHeight) / 2;
        const TRect box{r.left + 4, top, r.left + 4 + FColorBoxWidth, top + FColorBoxHeight};
        canvas.Pen()->SetColor(clBlack);
        canvas.Brush()->SetStyle(bsSolid);
        canvas.Brush()->SetColor(FSelectedColor);
        canvas.Rectangle(box);
        if (FShowText) {
            canvas.Font()->Assign(Font());
            if (!EditorEnabled() && Focused()) canvas.Font()->SetColor(clHighlightText);
            String text;
            GetColorText(text);
            canvas.Brush()->SetColor(Focused() ? clHighlight : Color());
            RECT area{box.right + 4, r.top, r.right, r.bottom};
            const std::wstring wide = ToWin(text);
            SetBkMode(canvas.Handle(), OPAQUE);
            DrawTextW(canvas.Handle(), wide.c_str(), int(wide.size()), &area,
                      DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
        }
    }
    canvas.SetHandle(nullptr);
    ReleaseDC(Handle(), dc);
}
