// LxTimePickerDropDown.h - TLxTimePickerDropDown, a time edit whose popup shows the analog watch (LxWatch.h),
// optionally with the platform's time picker under it. The edit holds the time as text under an edit mask,
// two digits per field; Time, the text, the watch and the time picker follow one another.
#pragma once

#include <memory>

#include "dropdowns/LxWatch.h"
#include "platform/ui/DateTimeControls.h"
#include "platform/ui/ExtCtrls.h"

class TLxTimePickerDropDown : public TLxCustomDropDown {
    HX_CLASS(TLxTimePickerDropDown, TLxCustomDropDown)
public:
    explicit TLxTimePickerDropDown(TComponent* owner);
    ~TLxTimePickerDropDown() override;
    static void Describe(TClassInfoBuilder& builder);

    TDateTime Time() const { return FTime; }
    // A different time is stored and written as the text.
    void SetTime(TDateTime value);
    bool ShowSeconds() const { return FShowSeconds; }
    void SetShowSeconds(bool value);
    bool ShowTimePicker = false;
    TWatchAppearance* WatchAppearance() const { return FWatchAppearance.get(); }
    void SetWatchAppearance(TWatchAppearance* value) { FWatchAppearance->Assign(value); }
    TWatchSettings* WatchSettings() const { return FWatchSettings.get(); }
    void SetWatchSettings(TWatchSettings* value) { FWatchSettings->Assign(value); }
    bool ShowWatchAMPM = true;
    bool ShowWatchNumbers = true;
    bool Animation = true;
    Integer AnimationFactor = 10;
    TLxWatch* Watch() const { return FWatch; }
    TDateTimePicker* TimePicker() const { return FTimePicker; }

    // A field out of range or equal to the current one changes nothing; otherwise OnTimeChange fires.
    void SetHourPart(Integer hour);
    void SetMinutePart(Integer minute);
    void SetSecondPart(Integer second);
    // The fields joined by the locale's time separator, two digits each.
    String FormatTime(Word hour, Word minute, Word second) const;

    TNotifyEvent OnTimeChange;

    // A text of the whole format's length and shape becomes Time.
    void Change() override;
    // Whatever the program gives, the text then shows Time: a text that is no time leaves it.
    void SetText(const String& value) override;
    void KeyDown(Word& key, TShiftState shift) override;

    void CreateDropDownForm() override;
    void DoBeforeDropDown() override;
    void HideDropDown(bool cancelled) override;
    void FocusEdit() override;
    void SendKeyDown(TObject* sender, Word& key, TShiftState shift) override;
    void SendKeyUp(TObject* sender, Word& key, TShiftState shift) override;
    void ControlKeyDown(TObject* sender, Word& key, TShiftState shift) override;
    void ControlKeyUp(TObject* sender, Word& key, TShiftState shift) override;
    void ControlKeyPress(TObject* sender, char& key) override;
    void SetAppearanceStyle(Integer style) override;

private:
    void ApplyMask();
    // The edit shows Time.
    void ShowTime();
    void SetField(Integer field, Integer value);
    void WatchChange(TObject*);
    void PickerChange(TObject*);
    void PickerKeyDown(TObject* sender, Word& key, TShiftState shift) { ControlKeyDown(sender, key, shift); }
    void PickerKeyUp(TObject* sender, Word& key, TShiftState shift) { ControlKeyUp(sender, key, shift); }
    void PickerKeyPress(TObject* sender, char& key) { ControlKeyPress(sender, key); }
    void AppearanceChanged(TObject*) {}
    // Page Up, Page Down, Up and Down move the watch while the popup is open; they reach the edit with Alt only.
    static bool IsWatchKey(Word key) { return key == VK_PRIOR || key == VK_NEXT || key == VK_UP || key == VK_DOWN; }

    std::unique_ptr<TWatchAppearance> FWatchAppearance;
    std::unique_ptr<TWatchSettings> FWatchSettings;
    TPanel* FPanel = nullptr;             // owned as a component, parented to the popup
    TLxWatch* FWatch = nullptr;           // owned as a component, parented to the panel
    TDateTimePicker* FTimePicker = nullptr;  // made on the first drop-down that shows it
    TDateTime FTime = 0;
    bool FShowSeconds = true;
    bool FInternalUpdate = false;
};
