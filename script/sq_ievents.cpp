// sq_ievents.cpp - what each thunk packs for its procedure and copies back to the host. A nested firing
// whose handler did not run (it is running already) leaves the host's var arguments as they came.
#include "script/sq_ievents.h"

#include "platform/rtl/Exceptions.h"

HX_CLASS_IMPL(TsqNotifyEvent)
HX_CLASS_IMPL(TsqMouseEvent)
HX_CLASS_IMPL(TsqMouseMoveEvent)
HX_CLASS_IMPL(TsqKeyEvent)
HX_CLASS_IMPL(TsqKeyPressEvent)
HX_CLASS_IMPL(TsqCloseEvent)
HX_CLASS_IMPL(TsqCloseQueryEvent)
HX_CLASS_IMPL(TsqCanResizeEvent)

namespace {

// The value the handler procedure holds in a var parameter after its run; a procedure that declares fewer
// parameters has not changed that one, so the value sent stays.
Variant Returned(TsqCustomEvent* event, Integer index, const Variant& sent) {
    if (index >= event->HandlerProc->GetCount()) return sent;
    return event->HandlerProc->GetParam(index)->GetValue();
}

Variant Shift(TShiftState shift) { return Integer(shift); }

}  // namespace

void TsqNotifyEvent::DoEvent(TObject* sender) { CallMethodThunk(this, {ObjectToVariant(sender)}); }

void TsqMouseEvent::DoEvent(TObject* sender, TMouseButton button, TShiftState shift, Integer x, Integer y) {
    CallMethodThunk(this, {ObjectToVariant(sender), Integer(button), Shift(shift), x, y});
}

void TsqMouseMoveEvent::DoEvent(TObject* sender, TShiftState shift, Integer x, Integer y) {
    CallMethodThunk(this, {ObjectToVariant(sender), Shift(shift), x, y});
}

void TsqKeyEvent::DoEvent(TObject* sender, Word& key, TShiftState shift) {
    if (!CallMethodThunk(this, {ObjectToVariant(sender), Integer(key), Shift(shift)})) return;
    key = Word(Returned(this, 1, Integer(key)).AsInteger());
}

// An empty text leaves the key as it was.
void TsqKeyPressEvent::DoEvent(TObject* sender, char& key) {
    if (!CallMethodThunk(this, {ObjectToVariant(sender), String(1, key)})) return;
    String text = Returned(this, 1, String(1, key)).AsString();
    if (!text.empty()) key = text[0];
}

void TsqCloseEvent::DoEvent(TObject* sender, TCloseAction& action) {
    if (!CallMethodThunk(this, {ObjectToVariant(sender), Integer(action)})) return;
    Integer value = Returned(this, 1, Integer(action)).AsInteger();
    if (value < caNone || value > caMinimize) throw EInvalidOperation("Invalid TCloseAction value");
    action = TCloseAction(value);
}

void TsqCloseQueryEvent::DoEvent(TObject* sender, bool& canClose) {
    if (!CallMethodThunk(this, {ObjectToVariant(sender), canClose})) return;
    canClose = Returned(this, 1, canClose).AsBoolean();
}

void TsqCanResizeEvent::DoEvent(TObject* sender, Integer& newWidth, Integer& newHeight, bool& resize) {
    if (!CallMethodThunk(this, {ObjectToVariant(sender), newWidth, newHeight, resize})) return;
    newWidth = Returned(this, 1, newWidth).AsInteger();
    newHeight = Returned(this, 2, newHeight).AsInteger();
    resize = Returned(this, 3, resize).AsBoolean();
}
