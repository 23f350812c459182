// What the drop-down window tests share: keys held in the keyboard state, services with a tick count and a
// work area the test sets, a form with a control on it, typing and clicking helpers.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>

#include "dropdowns/LxDropDown.h"
#include "dropdowns/LxDropDownForm.h"
#include "platform/rtl/FormText.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/Streams.h"
#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Services.h"
#include "tools/testing/KeysDown.h"

// The tick count and the work area as the test sets them.
class TTestClock : public TServices {
public:
    Cardinal Tick = 100000;
    RECT Area{0, 0, 0, 0};  // empty: the system's
    Cardinal TickCount() override { return Tick; }
    RECT WorkArea(POINT point) override { return Area.right > Area.left ? Area : TServices::WorkArea(point); }
};

// Records events as text: handlers for the drop-downs' event types.
class TEventLog : public TObject {
public:
    String Log;
    bool Accept = true;
    void Notify(TObject*) { Log += "notify;"; }
    void Select(TObject*) { Log += "select;"; }
    void Change(TObject*) { Log += "change;"; }
    void DropDown(TObject*, bool& accept) {
        Log += "dropdown;";
        accept = Accept;
    }
    void KeyPress(TObject*, char& key) { Log += "key" + IntToStr(Byte(key)) + ";"; }
    void ButtonClick(TObject*, Integer index) { Log += "button" + IntToStr(index) + ";"; }
    void Clear() { Log.clear(); }
};

inline void Pump() { Application->ProcessMessages(); }

inline void PressKey(TWinControl* control, WORD key) {
    SendMessageW(control->Handle(), WM_KEYDOWN, key, 0);
    SendMessageW(control->Handle(), WM_KEYUP, key, 0);
}

inline void TypeText(TWinControl* control, const String& text) {
    for (char c : text) SendMessageW(control->Handle(), WM_CHAR, Byte(c), 0);
}

inline void ClickAt(TWinControl* control, Integer x, Integer y) {
    SendMessageW(control->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageW(control->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

// The component as the form text writer writes it.
inline String FormTextOf(TComponent* component) {
    TMemoryStream binary, text;
    binary.WriteComponent(component);
    binary.SetPosition(0);
    ObjectBinaryToText(&binary, &text);
    return String(static_cast<const char*>(text.Memory()), static_cast<size_t>(text.Size()));
}

inline bool PopupShowing(TLxCustomDropDown* dropDown) {
    return dropDown->PopupForm() && dropDown->PopupForm()->Visible();
}

// A form at (40, 40) with one control of type T on it at (10, 10); the test's clock is in force.
template <class T>
class TDropDownFixture : public testing::Test {
protected:
    void SetUp() override {
        FScope = std::make_unique<TServicesScope>(Clock);
        Form = CreateNew<TForm>(Application);
        Form->SetBounds(40, 40, 400, 200);
        Control = new T(Form);
        Control->SetParent(Form);
        Control->SetBounds(10, 10, 200, 24);
        Form->Show();
        Control->SetFocus();
        Pump();
    }
    void TearDown() override {
        delete Form;
        Pump();
        FScope.reset();
    }

    TTestClock Clock;
    TForm* Form = nullptr;
    T* Control = nullptr;

private:
    std::unique_ptr<TServicesScope> FScope;
};

// The fixture with "." as the decimal and "," as the thousand separator in force.
template <class T>
class TDotDecimalFixture : public TDropDownFixture<T> {
protected:
    void SetUp() override {
        TFormatSettings settings = DefaultFormatSettings();
        settings.DecimalSeparator = '.';
        settings.ThousandSeparator = ',';
        FLocale = std::make_unique<TFormatSettingsScope>(settings);
        TDropDownFixture<T>::SetUp();
    }
    void TearDown() override {
        TDropDownFixture<T>::TearDown();
        FLocale.reset();
    }

private:
    std::unique_ptr<TFormatSettingsScope> FLocale;
};
