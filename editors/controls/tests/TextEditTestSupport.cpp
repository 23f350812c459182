// TextEditTestSupport.cpp - the test editor, the shown form and the key helpers.
#include "TextEditTestSupport.h"

#include "platform/ui/Application.h"
#include "platform/ui/WinText.h"
#include "tools/testing/KeysDown.h"

HX_CLASS_IMPL(TTestTextProperties)

const TkvEditPropertiesClass& TTestTextProperties::Class() {
    static const TkvEditPropertiesClass kClass =
        EditPropertiesClassOf<TTestTextProperties, TkvCustomTextEditViewData, TkvCustomTextEditViewInfo>();
    return kClass;
}

const TkvEditClasses& TTestTextEdit::Classes() {
    static const TkvEditClasses kClasses{&TTestTextProperties::Class(), &NewInnerTextEdit};
    return kClasses;
}

void TTestTextEdit::WatchEvents() {
    OnClick = TNotifyEvent::Of<&TTestTextEdit::Clicked>(this);
    Properties()->OnChange = TNotifyEvent::Of<&TTestTextEdit::Changed>(this);
    OnUnhandledKeyDown = TkvUnhandledKeyEvent::Of<&TTestTextEdit::Unhandled>(this);
}

TShownForm::TShownForm() : FForm(CreateNew<TForm>(nullptr)) {
    // Hot tracking and double clicks read where the pointer is (a double click over a button presses it),
    // and the tests before may have left it where the editors stand.
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
    FForm->SetBounds(0, 0, 400, 300);
    FForm->Show();
    Application->ProcessMessages();
}

TShownForm::~TShownForm() { delete FForm; }

void TShownForm::Focus(TWinControl* control) {
    control->SetFocus();
    Application->ProcessMessages();
}

void TShownForm::FocusNotingRefusal(TWinControl* control, std::vector<String>& errors) {
    try {
        Focus(control);
    } catch (const Exception& e) {
        errors.push_back(e.Message());
    }
    Application->ProcessMessages();
}

namespace {

LPARAM KeyData(TShiftState shift) { return shift & Bit(ssAlt) ? LPARAM(1) << 29 : 0; }

}  // namespace

void SendKey(TWinControl* control, Word key, TShiftState shift) {
    const TKeysDown held(shift);  // a key-down reads the shift keys from the keyboard state
    SendMessageW(control->Handle(), shift & Bit(ssAlt) ? WM_SYSKEYDOWN : WM_KEYDOWN, key, KeyData(shift));
    SendMessageW(control->Handle(), shift & Bit(ssAlt) ? WM_SYSKEYUP : WM_KEYUP, key, KeyData(shift));
}

void SendChars(TWinControl* control, const String& text) {
    for (wchar_t c : ToWin(text))
        SendMessageW(control->Handle(), WM_CHAR, c, 0);
}

void TypeInto(TkvCustomTextEdit* edit, const String& text) { SendChars(edit->GetInnerEdit()->GetControl(), text); }

void KeyInto(TkvCustomTextEdit* edit, Word key, TShiftState shift) {
    SendKey(edit->GetInnerEdit()->GetControl(), key, shift);
}
