// LxTrackBarDropDown.h - TLxTrackBarDropDown, a drop-down edit that edits an integer with a track bar in its
// popup, with the arrow keys, or by dragging the mouse over the edit.
#pragma once

#include "dropdowns/LxDropDown.h"
#include "platform/ui/RangeControls.h"

class TLxTrackBarDropDown : public TLxCustomDropDown {
    HX_CLASS(TLxTrackBarDropDown, TLxCustomDropDown)
    HX_MESSAGE_MAP()
public:
    explicit TLxTrackBarDropDown(TComponent* owner);
    static void Describe(TClassInfoBuilder& builder);

    Integer Min() const { return FMin; }
    void SetMin(Integer value);
    Integer Max() const { return FMax; }
    void SetMax(Integer value);
    Integer Position() const { return FPosition; }
    // Once the bar exists, it keeps the value within its range and Position takes back what it holds.
    void SetPosition(Integer value);
    Integer PageSize() const { return FPageSize; }
    void SetPageSize(Integer value);
    Integer Frequency() const { return FFrequency; }
    void SetFrequency(Integer value);
    TTrackBar* TrackBar() const { return FTrackBar; }

    TNotifyEvent OnTrackChange;

    // A text that is an integer becomes the position; another leaves the position as it is.
    void Change() override;
    // A text from the program that is no integer shows the position instead.
    void SetText(const String& value) override;
    void CreateDropDownForm() override;
    void DoBeforeDropDown() override;

protected:
    void MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
    void MouseMove(TShiftState shift, Integer x, Integer y) override;
    void MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
    void WMKeyDown(TMessage& message);

private:
    void TrackChanged(TObject*);
    bool DragsOverEdit() const { return DropDownEnabled() && !EditorEnabled(); }

    TTrackBar* FTrackBar = nullptr;  // owned as a component, parented to the popup
    Integer FMin = 0;
    Integer FMax = 10;
    Integer FPosition = 0;
    Integer FPageSize = 2;
    Integer FFrequency = 1;
    bool FDragging = false;
    Integer FDragX = 0;
};
