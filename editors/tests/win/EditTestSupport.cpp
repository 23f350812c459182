// EditTestSupport.cpp - the test editor's classes.
#include "EditTestSupport.h"

HX_CLASS_IMPL(TTestEditProperties)
HX_COMPONENT_IMPL(TTestRepositoryItem)

const TkvEditPropertiesClass& TTestEditProperties::Class() {
    static const TkvEditPropertiesClass kClass =
        EditPropertiesClassOf<TTestEditProperties, TkvCustomEditViewData, TkvCustomEditViewInfo>();
    return kClass;
}

const TkvEditClasses& TTestEdit::Classes() {
    static const TkvEditClasses kClasses{&TTestEditProperties::Class()};
    return kClasses;
}

void TTestEdit::WatchEvents() {
    OwnProperties()->OnChange = TNotifyEvent::Of<&TTestEdit::Changed>(this);
    OwnProperties()->OnEditValueChanged = TNotifyEvent::Of<&TTestEdit::EditValueChanged>(this);
    OwnProperties()->OnButtonClick = TkvEditButtonClickEvent::Of<&TTestEdit::ButtonClicked>(this);
}
