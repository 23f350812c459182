// EditTestSupport.h - a small editor for the editor-core tests: its text stands in for an inner edit, its
// properties validate and revert, and its events are logged in order.
#pragma once

#include <string>
#include <vector>

#include "editors/kvEdit.h"

class TTestEditProperties : public TkvCustomEditProperties {
    HX_CLASS(TTestEditProperties, TkvCustomEditProperties)
public:
    using TkvCustomEditProperties::TkvCustomEditProperties;
    static const TkvEditPropertiesClass& Class();
    const TkvEditPropertiesClass& PropertiesClass() const override { return Class(); }
    bool CanValidate() const override { return true; }
    bool CanRevertValue() const override { return true; }
};

// A repository item whose properties are the test properties.
class TTestRepositoryItem : public TkvEditRepositoryItem {
    HX_CLASS(TTestRepositoryItem, TkvEditRepositoryItem)
public:
    explicit TTestRepositoryItem(TComponent* owner) : TkvEditRepositoryItem(owner, TTestEditProperties::Class()) {}
    static void Describe(TClassInfoBuilder&) {}
};

class TTestEdit : public TkvCustomEdit {
public:
    // Without an inner edit the base editor measures no content: it keeps its size.
    explicit TTestEdit(TComponent* owner) : TkvCustomEdit(owner, Classes()) { SetAutoSize(false); }
    static const TkvEditClasses& Classes();

    String Text;  // what an inner edit would show
    std::vector<std::string> Log;
    void GetDisplayText(String& text) override { text = Text; }
    void SetInternalDisplayValue(const Variant& value) override { Text = VarToStr(value); }
    void SynchronizeDisplayValue() override { Text = VarToStr(EditValue()); }
    void SetInternalValue(const Variant& value) override { InternalSetEditValue(value, false); }
    void ButtonDown(Integer index) override { Log.push_back("down " + std::to_string(index)); }
    void ButtonUp(Integer index) override { Log.push_back("up " + std::to_string(index)); }

    // The user changes the text, as an inner edit would report it.
    void Type(const String& text) {
        Text = text;
        EditModified();
    }
    // Records the editing events of the own properties.
    void WatchEvents();

private:
    void Changed(TObject*) { Log.push_back("change"); }
    void EditValueChanged(TObject*) { Log.push_back("value"); }
    void ButtonClicked(TObject*, Integer index) { Log.push_back("click " + std::to_string(index)); }
};
