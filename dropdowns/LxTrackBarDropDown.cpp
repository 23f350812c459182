// LxTrackBarDropDown.cpp - the track-bar drop-down: the bar in the popup and the value it keeps, the arrow
// keys and the mouse drag over the edit.
#include "dropdowns/LxTrackBarDropDown.h"

#include "dropdowns/LxDropDownForm.h"
#include "dropdowns/LxInherited.h"
#include "platform/rtl/NumberParse.h"

HX_COMPONENT_IMPL(TLxTrackBarDropDown)

const TMessageMap& TLxTrackBarDropDown::StaticMessageMap() {
    static const TMessageMap map{&TLxCustomDropDown::StaticMessageMap(),
                                 {HX_ON(WM_KEYDOWN, TLxTrackBarDropDown, WMKeyDown)}};
    return map;
}

void TLxTrackBarDropDown::Describe(TClassInfoBuilder& b) {
    using C = TLxTrackBarDropDown;
    b.Property("Min", &C::Min, &C::SetMin).Default(0);
    b.Property("Max", &C::Max, &C::SetMax).Default(10);
    b.Property("Position", &C::Position, &C::SetPosition).Default(0);
    b.Property("PageSize", &C::PageSize, &C::SetPageSize).Default(2);
    b.Property("Frequency", &C::Frequency, &C::SetFrequency).Default(1);
    b.Property("EditorEnabled", &C::EditorEnabled, &C::SetEditorEnabled).Default(0);
    b.Property("DropDownEnabled", &C::DropDownEnabled, &C::SetDropDownEnabled).Default(0);
    b.Property("OnTrackChange", &C::OnTrackChange, &C::OnTrackChange);
}

TLxTrackBarDropDown::TLxTrackBarDropDown(TComponent* owner) : TLxCustomDropDown(owner) {
    if (!InState(csDesigning)) CreateDropDownForm();
    SetEditorEnabled(false);
    SetDropDownEnabled(true);
    SetEditKind(ekInteger);
    DropDownHeader()->SetVisible(false);
    DropDownFooter()->SetVisible(false);
    FReshowShadowed = true;
}

void TLxTrackBarDropDown::CreateDropDownForm() {
    TLxCustomDropDown::CreateDropDownForm();
    if (!FTrackBar) {
        FTrackBar = new TTrackBar(this);
        FTrackBar->SetParent(PopupForm());
        FTrackBar->SetBounds(0, 0, FTrackBar->Width(), 40);
    }
    FTrackBar->OnChange = TNotifyEvent::Of<&TLxTrackBarDropDown::TrackChanged>(this);
}

// A cancelled drop-down goes back to the text of the opening: the bar rewrites the text (not through the
// Text setter, which keeps the text to go back to), and an older program text would move the position.
void TLxTrackBarDropDown::DoBeforeDropDown() {
    TLxCustomDropDown::DoBeforeDropDown();
    FCancelText = GetText();
    PopupForm()->SetCancelOnDeactivate(false);
    if (FTrackBar) {
        FTrackBar->SetMin(FMin);
        FTrackBar->SetMax(FMax);
        FTrackBar->SetPosition(FPosition);
        FTrackBar->SetPageSize(FPageSize);
        FTrackBar->SetFrequency(FFrequency);
        FTrackBar->SetWidth(Width());
    }
    SetControl(FTrackBar);
}

void TLxTrackBarDropDown::SetPosition(Integer value) {
    FPosition = value;
    if (!FTrackBar) return;
    FTrackBar->SetPosition(value);
    FPosition = FTrackBar->Position();
}

void TLxTrackBarDropDown::SetMin(Integer value) {
    FMin = value;
    if (!FTrackBar) return;
    FTrackBar->SetMin(value);
    FMin = FTrackBar->Min();
}

void TLxTrackBarDropDown::SetMax(Integer value) {
    FMax = value;
    if (!FTrackBar) return;
    FTrackBar->SetMax(value);
    FMax = FTrackBar->Max();
}

void TLxTrackBarDropDown::SetPageSize(Integer value) {
    FPageSize = value;
    if (FTrackBar) FTrackBar->SetPageSize(value);
}

void TLxTrackBarDropDown::SetFrequency(Integer value) {
    FFrequency = value;
    if (FTrackBar) FTrackBar->SetFrequency(value);
}

void TLxTrackBarDropDown::TrackChanged(TObject*) {
    FPosition = FTrackBar->Position();
    SetEditText(IntToStr(FPosition));
    if (OnTrackChange) OnTrackChange(this);
}

// A text that is no integer (an empty one, say) must not raise from inside the change notification. A
// number outside the bar's range shows the position the bar keeps, so that the text and Position agree.
void TLxTrackBarDropDown::SetText(const String& value) {
    Integer number = 0;
    TLxCustomDropDown::SetText(value.empty() || TryStrToInt(value, number) ? value : IntToStr(FPosition));
}

void TLxTrackBarDropDown::Change() {
    TLxCustomDropDown::Change();
    Integer value = 0;
    if (!TryStrToInt(GetText(), value)) return;
    SetPosition(value);
    if (FPosition != value) SetEditText(IntToStr(FPosition));
}

void TLxTrackBarDropDown::WMKeyDown(TMessage& message) {
    InheritedMessage<TLxCustomDropDown>(this, message);
    if (EditorEnabled() || GetKeyState(VK_MENU) < 0) return;
    const Word key = MsgCharCode(message);
    if (key == VK_UP && FPosition - FFrequency >= FMin) SetPosition(FPosition - FFrequency);
    if (key == VK_DOWN && FPosition + FFrequency <= FMax) SetPosition(FPosition + FFrequency);
}

void TLxTrackBarDropDown::MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) {
    TLxCustomDropDown::MouseDown(button, shift, x, y);
    if (!DragsOverEdit()) return;
    FDragX = x;
    FDragging = true;
}

// A PageSize of 0 or less drags nothing.
void TLxTrackBarDropDown::MouseMove(TShiftState shift, Integer x, Integer y) {
    TLxCustomDropDown::MouseMove(shift, x, y);
    if (!DragsOverEdit() || !FDragging || FPageSize <= 0) return;
    const Integer steps = (x - FDragX) / FPageSize;
    FDragX = x;
    SetPosition(FPosition + steps);
}

void TLxTrackBarDropDown::MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) {
    TLxCustomDropDown::MouseUp(button, shift, x, y);
    FDragging = false;
}
