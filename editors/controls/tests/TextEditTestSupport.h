// TextEditTestSupport.h - what the editor controls' tests share: a text editor whose editing style and
// lookup navigation a test chooses, a shown form to put editors on, and keys and characters sent the way
// the system sends them.
#pragma once

#include <string>
#include <vector>

#include "editors/controls/kvTextEdit.h"
#include "editors/tests/win/EditorsTestSupport.h"
#include "platform/ui/Forms.h"

class TTestTextProperties : public TkvTextEditProperties {
    HX_CLASS(TTestTextProperties, TkvTextEditProperties)
public:
    using TkvTextEditProperties::TkvTextEditProperties;
    static const TkvEditPropertiesClass& Class();
    const TkvEditPropertiesClass& PropertiesClass() const override { return Class(); }
    TkvTextEditingStyle GetEditingStyle() const override { return Style; }
    bool IsNumericKind() const override { return Numeric; }

    TkvTextEditingStyle Style = tesEdit;
    bool Numeric = false;
};

class TTestTextEdit : public TkvCustomTextEdit {
public:
    explicit TTestTextEdit(TComponent* owner) : TkvCustomTextEdit(owner, Classes()) {}
    static const TkvEditClasses& Classes();
    TTestTextProperties* Properties() const { return static_cast<TTestTextProperties*>(OwnProperties()); }
    bool CanNavigateLookup(bool) override { return Navigates; }
    TCustomEdit* Inner() const { return static_cast<TCustomEdit*>(InnerControl()); }

    bool Navigates = false;
    std::vector<std::string> Log;  // OnClick, Properties.OnChange, unhandled keys
    void WatchEvents();

private:
    void Clicked(TObject*) { Log.push_back("click"); }
    void Changed(TObject*) { Log.push_back("change"); }
    void Unhandled(TObject*, Word& key, TShiftState) { Log.push_back("key " + std::to_string(key)); }
};

// A form of 400 x 300 shown for each test.
class TShownForm {
public:
    TShownForm();
    ~TShownForm();
    TForm* Form() const { return FForm; }
    template <class T>
    T* Add(Integer top, Integer width = 150) {
        auto* control = new T(FForm);
        control->SetParent(FForm);
        control->SetBounds(10, top, width, control->Height());
        return control;
    }
    void Focus(TWinControl* control);
    // Moves the focus to control; an editor that refuses its entry keeps the focus and its error is noted.
    void FocusNotingRefusal(TWinControl* control, std::vector<String>& errors);

private:
    TForm* FForm;
};

// Keys and characters as the system delivers them to the control that has the focus.
void SendKey(TWinControl* control, Word key, TShiftState shift = 0);
void SendChars(TWinControl* control, const String& text);
// Text typed into an editor: the characters go to its inner edit.
void TypeInto(TkvCustomTextEdit* edit, const String& text);
void KeyInto(TkvCustomTextEdit* edit, Word key, TShiftState shift = 0);
