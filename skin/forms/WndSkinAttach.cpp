// WndSkinAttach.cpp - which control of a skinned window gets which control skin: for the controls of a
// form, the application's OnSkinControl event, then the Skin3rd class-to-kind table, then a fixed chain of
// class tests; for the child windows of a plain window (a standard dialog), the window class. The skin
// data's SkinControls set and DisableTag gate the choices for forms.
#include <algorithm>
#include <cstring>
#include <functional>

#include "platform/rtl/SysUtils.h"
#include "platform/rtl/TypInfo.h"
#include "platform/ui/ToolBar.h"
#include "skin/controls/SkinBars.h"
#include "skin/controls/SkinBoxes.h"
#include "skin/controls/SkinButtons.h"
#include "skin/controls/SkinControlDraw.h"
#include "skin/controls/SkinEdits.h"
#include "skin/controls/SkinRanges.h"
#include "skin/controls/SkinScrollBars.h"
#include "skin/controls/SkinSmall.h"
#include "skin/forms/WndSkinData.h"
#include "skin/forms/WndSkinDraw.h"
#include "skin/forms/WndSkinForm.h"
#include "skin/forms/WndSkinMenu.h"

namespace {

// Whether the object's class, or an ancestor, is one of the named classes. Classes are matched by name, so
// classes this program does not have cost nothing.
bool IsA(const TObject* object, std::initializer_list<const char*> names) {
    for (TClass cls = object->ClassType(); cls; cls = cls->Parent) {
        for (const char* name : names) {
            if (std::strcmp(cls->Name, name) == 0) return true;
        }
    }
    return false;
}

bool IsNamed(const String& upper, std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(), [&](const char* name) { return upper == name; });
}

// A new control skin of class T owned by the component.
template <class T>
T* NewSkin(TComponent* component) {
    return new T(component);
}

// The kind the first "class=kind" line of the Skin3rd list (without case) gives the class, cut to 50
// characters; empty when no line names it.
String Skin3rdKind(TStrings* lines, const String& className) {
    const String key = LowerCase(className) + "=";
    for (Integer i = 0; i < lines->Count(); ++i) {
        const String line = LowerCase(lines->Strings(i));
        if (line.rfind(key, 0) == 0) return line.substr(key.size(), 50);
    }
    return String();
}

// The items of a menu-item property ("MenuItem", "Menu"), when the component has one.
TMenuItem* MenuItemsOf(TComponent* component, const String& property) {
    TObject* value = GetObjPropValue(component, property);
    if (auto* item = dynamic_cast<TMenuItem*>(value)) return item;
    if (auto* menu = dynamic_cast<TMenu*>(value)) return menu->Items();
    return nullptr;
}

}  // namespace

bool TWndSkinForm::AddControl(TSkinControl* control) {
    if (std::find(FControls.begin(), FControls.end(), control) != FControls.end()) return true;
    FControls.push_back(control);
    return false;
}

void TWndSkinForm::RemoveControl(TSkinControl* control) {
    auto last = std::find(FControls.rbegin(), FControls.rend(), control);
    if (last != FControls.rend()) FControls.erase(std::next(last).base());
    if (HotButton == control) HotButton = nullptr;
}

void TWndSkinForm::SkinComponents(TComponent* owner) {
    for (TSkinControl* control : std::vector<TSkinControl*>(FControls)) {
        if (control->State() == scDestroyed) FreeAndNil(control);
    }
    for (Integer i = 0; i < owner->ComponentCount(); ++i) {
        TComponent* component = owner->Components(i);
        if (component->Is<TControl>()) SkinComponent(component, owner);
    }
}

bool TWndSkinForm::HasControlSkin(TComponent* component) const {
    auto* windowed = dynamic_cast<TWinControl*>(component);
    for (TSkinControl* skin : FControls) {
        if (skin->Owner() == component || skin->Control() == component || skin->GraphicControl() == component)
            return true;
        if (skin->Control() || skin->GraphicControl() || !windowed) continue;
        if (windowed->HandleAllocated()) {
            if (skin->Handle() == windowed->Handle()) return true;
            continue;
        }
        // A preview form makes its windows late; its controls count as skinned until then. Every preview
        // form the attachment knows by name has "preview" in it, in one case or another.
        return FForm && LowerCase(FForm->Name()).find("preview") != String::npos;
    }
    return false;
}

bool TWndSkinForm::HasOwnScrollBars(TControl* control) {
    auto* windowed = dynamic_cast<TWinControl*>(control);
    if (!windowed) return false;
    if (windowed->HandleAllocated() && (GetWindowLongW(windowed->Handle(), GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL)))
        return true;
    return IsA(control, {"TListBox", "TMemo", "TCustomListBox", "TCustomTreeView", "TTreeView", "TScrollBox"}) ||
           control->Tag() == 55;
}

void TWndSkinForm::SkinComponent(TComponent* component, TComponent* owner) {
    if (component->Tag() % 100 == FSkinData->DisableTag() || HasControlSkin(component)) return;
    auto* control = static_cast<TControl*>(component);
    auto* windowed = dynamic_cast<TWinControl*>(component);
    if (windowed) {
        try {
            windowed->HandleNeeded();
        } catch (const std::exception&) {
            return;  // a control whose window cannot be made stays as it is
        }
    }
    const String upper = UpperCase(component->ClassName());
    if (FSkinData->OnSkinControl) {
        TComponent* given = nullptr;
        FSkinData->OnSkinControl(this, FSkinData, dynamic_cast<TControl*>(owner), control, upper, given);
        if (auto* skin = dynamic_cast<TSkinControl*>(given)) {
            if (!AddControl(skin)) skin->AttachControl(this, FSkinData, skin->SetsColor(), FCanvas.get());
            if (IsA(component, {"TCustomPanel"})) SkinComponents(component);
            return;
        }
    }
    if (SkinBySkin3rd(component->ClassName(), component) ||
        IsNamed(upper, {"TDBCOMBOBOXGX", "TQRPREVIEW", "TPGDESIGNERPAGE", "TPGPBOX"})) {
        SkinComponents(component);
        return;
    }
    SkinByClass(component, upper);
}

// The fixed chain of class tests; the first that matches and whose control kind the skin has wins.
void TWndSkinForm::SkinByClass(TComponent* component, const String& upper) {
    auto* control = static_cast<TControl*>(component);
    auto* windowed = dynamic_cast<TWinControl*>(component);
    auto has = [this](TSkinControlType type) { return FSkinData->HasControl(type); };
    const bool tabs = FSkinData->Tabs != nullptr;
    TCanvas* canvas = FCanvas.get();
    auto attach = [&](TSkinControl* skin, bool color = false) { skin->AttachControl(this, FSkinData, color, canvas); };
    auto attachWindow = [&](TSkinControl* skin) { skin->AttachWindow(windowed->Handle(), FSkinData, this, canvas); };
    auto scrolled = [&] { NewSkin<TSkinScrollbar>(component)->AttachScrolled(windowed, FSkinData, this, canvas); };

    if (windowed && IsA(component, {"TCustomTabControl"}) && has(xcTab) && tabs)
        return attachWindow(NewSkin<TSkinTab>(component));
    if (IsA(component, {"TToolButton"}) && has(xcMainMenu)) {
        if (TMenuItem* items = MenuItemsOf(component, "MenuItem")) SkinMenuItems(items);
        return;
    }
    if (upper == "TTABSET" && has(xcTab) && tabs) return attach(NewSkin<TSkinTab31>(component));
    if (windowed && upper == "TTABBEDNOTEBOOK" && has(xcTab) && tabs) return attachWindow(NewSkin<TSkinTab>(component));
    if (upper == "TMVCPANEL") return;
    if (IsA(component, {"TCustomCheckBox"}) && has(xcCheckBox)) return attach(NewSkin<TSkinCheckBox>(component));
    if (upper == "TTRACKBAR" && has(xcButton)) return attach(NewSkin<TSkinTrackBar>(component));
    if (IsNamed(upper, {"TUPDOWN", "TSPINBUTTON"}) && has(xcButton)) return attach(NewSkin<TSkinUpDown>(component));
    if (upper == "TDBNAVIGATOR" && has(xcPanel)) {
        SetPropValue(component, "Flat", "True");
        return attach(NewSkin<TSkinBox>(component), true);
    }
    if (upper == "TBKDBCHECKBOX" && has(xcCheckBox)) return attach(NewSkin<TSkinObjImage>(component), true);
    if (IsA(component, {"TCustomGroupBox"}) && has(xcPanel)) {
        attach(NewSkin<TSkinGroupBox>(component), true);
        return SkinComponents(component);
    }
    if (IsA(component, {"TRadioButton"}) && has(xcRadioButton)) return attach(NewSkin<TSkinRadioButton>(component));
    if (auto* toolBar = dynamic_cast<TToolBar*>(component); toolBar && has(xcToolbar)) {
        SetPropValue(component, "Flat", "True");
        if (!toolBar->OnCustomDrawButton)
            toolBar->OnCustomDrawButton = TToolBarCustomDrawButtonEvent::Of<&TWndSkinForm::DrawToolButton>(this);
        attach(NewSkin<TSkinBox>(component), true);
        if (TMenuItem* items = MenuItemsOf(component, "Menu")) SkinMenuItems(items);
        return;
    }
    if (IsA(component, {"TCustomStatusBar", "TStatusBar"}) && has(xcStatusBar)) {
        SetPropValue(component, "SizeGrip", "False");
        return attach(NewSkin<TSkinStatusBar>(component));
    }
    if (IsA(component, {"TProgressBar"}) && has(xcProgress)) return attach(NewSkin<TSkinProgress>(component));
    if (windowed && IsA(component, {"TScrollBar"}) && has(xcScrollbar))
        return NewSkin<TSkinScControl>(component)->AttachScrollBar(windowed, FSkinData, this, canvas);
    if (IsA(component, {"TCustomComboBox"}) && has(xcCombo)) return attach(NewSkin<TSkinComBox>(component));
    if (windowed && upper == "TDATETIMEPICKER" && has(xcEdit)) {
        if (GetEnumPropName(component, "DateMode") == "dmupdown" || GetEnumPropName(component, "Kind") == "dtktime")
            return attachWindow(NewSkin<TSkinEdit>(component));
        return attach(NewSkin<TSkinComBox>(component));
    }
    if (windowed && IsNamed(upper, {"TRICHEDIT", "TWWDBRICHEDIT", "TKWDBMEMO"}) && has(xcScrollbar)) return scrolled();
    if (IsA(component, {"TBitBtn"})) {
        if (has(xcBitBtn)) attach(NewSkin<TSkinBitButton>(component));
        return;
    }
    if (IsA(component, {"TSpeedButton"}) && has(xcSpeedButton))
        return NewSkin<TSkinSpeedButton>(component)->AttachGraphic(this, FSkinData, canvas);
    if (IsA(component, {"TCustomPanel"}) && has(xcPanel)) {
        attach(NewSkin<TSkinBox>(component), true);
        return SkinComponents(component);
    }
    if (windowed && IsNamed(upper, {"TKWTREELIST", "TKWDBTREELIST", "TKWDBGRID"}) && has(xcScrollbar))
        return scrolled();
    if (windowed && IsA(component, {"TCustomMemo"}) && has(xcScrollbar)) return scrolled();
    if (windowed && IsA(component, {"TCustomGrid"}) && has(xcScrollbar)) {
        scrolled();
        if (IsPublishedProp(component, "FixedColor")) SetOrdProp(component, "FixedColor", FSkinData->ColorButtonFace);
        return;
    }
    if (windowed && HasOwnScrollBars(control) && has(xcScrollbar)) return scrolled();
    if (IsA(component, {"TButton"}) && has(xcButton)) return attach(NewSkin<TSkinButton>(component));
    if (windowed && IsA(component, {"TCustomEdit"}) && has(xcEdit)) return attachWindow(NewSkin<TSkinEdit>(component));
    if (windowed && IsNamed(upper, {"TDCEDIT", "TDCDBEDIT"})) {
        const Integer buttons = GetOrdPropValue(component, "NumButtons");
        if (buttons == 1 && has(xcCombo)) return attach(NewSkin<TSkinComBox>(component));
        if (buttons == 0 && has(xcEdit)) return attachWindow(NewSkin<TSkinEdit>(component));
        return;
    }
    if (IsA(component, {"TCustomForm"})) {
        attach(NewSkin<TSkinBox>(component), true);
        SkinComponents(component);
    }
}

bool TWndSkinForm::SkinBySkin3rd(const String& className, TComponent* component) {
    const String kind = Skin3rdKind(FSkinData->Skin3rd(), className);
    if (kind.empty()) return false;
    if (kind == "nil") return true;
    auto has = [this](TSkinControlType type) { return FSkinData->HasControl(type); };
    auto* windowed = dynamic_cast<TWinControl*>(component);
    TCanvas* canvas = FCanvas.get();
    auto attach = [&](TSkinControl* skin, bool color = false) { skin->AttachControl(this, FSkinData, color, canvas); };
    auto eachChild = [&](const std::function<void(TControl*)>& action) {
        for (Integer i = 0; windowed && i < windowed->ControlCount(); ++i)
            action(windowed->Controls(i));
    };
    if (kind == "combobox" && has(xcCombo)) attach(NewSkin<TSkinComBox>(component));
    if (kind == "edit" && has(xcEdit) && windowed)
        NewSkin<TSkinEdit>(component)->AttachWindow(windowed->Handle(), FSkinData, this, canvas);
    if (kind == "radiobutton" && has(xcRadioButton)) attach(NewSkin<TSkinRadioButton>(component));
    if (kind == "panel" && has(xcPanel)) {
        SetPropValue(component, "Transparent", "True");
        attach(NewSkin<TSkinBox>(component), true);
    }
    if (kind == "trackbar" && has(xcButton)) {
        SetPropValue(component, "Transparent", "True");
        attach(NewSkin<TSkinTrackBar>(component));
    }
    if (kind == "button" && has(xcButton)) attach(NewSkin<TSkinButton>(component));
    if (kind == "bitbtn" && has(xcButton)) attach(NewSkin<TSkinBitButton>(component));
    if (kind == "speedbutton" && has(xcSpeedButton))
        NewSkin<TSkinSpeedButton>(component)->AttachGraphic(this, FSkinData, canvas);
    if (kind == "tab" && has(xcTab) && FSkinData->Tabs && windowed)
        NewSkin<TSkinTab>(component)->AttachWindow(windowed->Handle(), FSkinData, this, canvas);
    if (kind == "progress" && has(xcProgress)) attach(NewSkin<TSkinProgress>(component));
    if (kind == "scrollbar" && has(xcScrollbar) && windowed) {
        NewSkin<TSkinScrollbar>(component)->AttachScrolled(windowed, FSkinData, this, canvas);
        SkinComponents(component);
    }
    if (kind == "embedscrollbar" && has(xcScrollbar)) {
        eachChild([&](TControl* child) {
            auto* windowedChild = dynamic_cast<TWinControl*>(child);
            if (!windowedChild) return;
            if (IsA(child, {"TScrollBar"}))
                NewSkin<TSkinScControl>(child)->AttachScrollBar(windowedChild, FSkinData, this, canvas);
            else if (HasOwnScrollBars(child))
                NewSkin<TSkinScrollbar>(child)->AttachScrolled(windowedChild, FSkinData, this, canvas);
        });
    }
    if (kind == "container") eachChild([&](TControl* child) { SkinBySkin3rd(child->ClassName(), child); });
    if (kind == "groupbox" && has(xcGroupBox)) attach(NewSkin<TSkinGroupBox>(component), true);
    if (kind == "radiogroup" && has(xcGroupBox)) {
        if (has(xcRadioButton))
            eachChild([&](TControl* child) {
                NewSkin<TSkinRadioButton>(child)->AttachControl(this, FSkinData, false, canvas);
            });
        attach(NewSkin<TSkinGroupBox>(component), true);
    }
    if (kind == "checkgroup" && has(xcPanel)) {
        if (has(xcCheckBox))
            eachChild(
                [&](TControl* child) { NewSkin<TSkinCheckBox>(child)->AttachControl(this, FSkinData, false, canvas); });
        if (has(xcGroupBox)) attach(NewSkin<TSkinGroupBox>(component), true);
    }
    if (kind == "checkbox" && has(xcCheckBox)) attach(NewSkin<TSkinCheckBox>(component));
    return true;
}

void TWndSkinForm::SkinChildWindows() {
    for (HWND child = GetWindow(FHandle, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (GetWindowLongW(child, GWL_STYLE) & WS_CHILD) SkinChildWindow(child);
    }
}

// A dialog button's type is a number, not a set of bits: owner-drawn (0xB) or push-box (0xA) buttons share
// bits with check boxes. Group boxes, owner-drawn buttons and the later split and command-link buttons
// keep their own look.
TSkinControl* TWndSkinForm::ButtonSkinFor(DWORD type) {
    switch (type) {
        case BS_PUSHBUTTON:
        case BS_DEFPUSHBUTTON:
        case BS_PUSHBOX:
            return new TSkinButton(this);
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_3STATE:
        case BS_AUTO3STATE:
            return new TSkinCheckBox(this);
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
            return new TSkinRadioButton(this);
        default:
            return nullptr;
    }
}

void TWndSkinForm::SkinChildWindow(HWND wnd) {
    if (std::any_of(FControls.begin(), FControls.end(), [wnd](TSkinControl* c) { return c->Handle() == wnd; })) return;
    const String className = LowerCase(GetWindowClass(wnd));
    const DWORD style = DWORD(GetWindowLongW(wnd, GWL_STYLE));
    TSkinControl* skin = nullptr;
    HWND target = wnd;
    if (className == "button") {
        skin = ButtonSkinFor(style & BS_TYPEMASK);
        if (!skin) return;
    } else if (className == "combobox") {
        if ((style & 3) != CBS_SIMPLE) skin = new TSkinComBox(this);
    } else if (className == "comboboxex32") {
        target = GetWindow(wnd, GW_CHILD);
        if (target) skin = new TSkinComBox(this);
    } else if (className == "scrollbar") {
        skin = new TSkinSizer(this);
    } else if (className == "#32770") {
        skin = new TSkinBoxH(this);
    } else if (className == "edit") {
        skin = new TSkinEdit(this);
    }
    if (skin) skin->AttachWindow(target, FSkinData, this, FCanvas.get());
}

void TWndSkinForm::DrawToolButton(TToolBar* toolBar, TToolButton* button, TCustomDrawState state, bool& defaultDraw) {
    const TDataSkinButton& e = *FSkinData->Buttons;
    if (FSkinState != ssRunning || !e.HasImage()) return;
    auto in = [state](TCustomDrawStateFlag flag) { return (state >> flag) & 1; };
    Integer frame = 0;
    if (in(cdsSelected))
        frame = 2;
    else if (in(cdsFocused) || in(cdsHot))
        frame = 4;
    else if (!in(cdsGrayed) && !in(cdsDisabled) && in(cdsDefault))
        frame = 1;
    if (frame == 0) return;
    TCanvas* canvas = toolBar->Canvas();
    if (frame == 1 && e.HasNormalColour2) canvas->Font()->SetColor(e.NormalColour2);
    if (frame == 4 && e.HasMouseOverColour2) canvas->Font()->SetColor(e.MouseOverColour2);
    if (frame == 2 && e.HasPressedColour2) canvas->Font()->SetColor(e.PressedColour2);
    TRect bounds = button->BoundsRect();
    InflateRect(&bounds, -1, -1);
    DrawSkinFrame(canvas->Handle(), bounds, e.Bitmap.get(), e.Margins(), frame, 5, e.Trans != 0, e.Tile == 1, false);
}

void TWndSkinForm::ReleaseControl(TSkinControl* control) {
    if (auto* toolBar = dynamic_cast<TToolBar*>(control->Owner()))
        toolBar->OnCustomDrawButton = TToolBarCustomDrawButtonEvent();
    if (control->State() != scDestroyed) control->Restore();
}
