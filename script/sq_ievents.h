// sq_ievents.h - the event thunks: one class per host event signature, standing between a host object's
// event and the script procedure assigned to it. Each packs the event's arguments for the procedure and
// copies the procedure's var parameters back into the host's. Binding modules name them when they
// declare events; installing one is the event member's work (sq_itools).
#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/Forms.h"
#include "script/sq_itools.h"

#define HX_SQ_EVENT(Self, HostEvent, ...)                                                                        \
    class Self : public TsqCustomEvent {                                                                         \
        HX_CLASS(Self, TsqCustomEvent)                                                                           \
    public:                                                                                                      \
        using TsqCustomEvent::TsqCustomEvent;                                                                    \
        static TsqCustomEvent* Make(TObject* host, TsqProcVariable* handler) { return new Self(host, handler); } \
        TMethod GetMethod() override { return HostEvent::Of<&Self::DoEvent>(this).AsMethod(); }                  \
        void DoEvent(__VA_ARGS__);                                                                               \
    };

HX_SQ_EVENT(TsqNotifyEvent, TNotifyEvent, TObject* sender)
HX_SQ_EVENT(TsqMouseEvent, TMouseEvent, TObject* sender, TMouseButton button, TShiftState shift, Integer x, Integer y)
HX_SQ_EVENT(TsqMouseMoveEvent, TMouseMoveEvent, TObject* sender, TShiftState shift, Integer x, Integer y)
HX_SQ_EVENT(TsqKeyEvent, TKeyEvent, TObject* sender, Word& key, TShiftState shift)
HX_SQ_EVENT(TsqKeyPressEvent, TKeyPressEvent, TObject* sender, char& key)
HX_SQ_EVENT(TsqCloseEvent, TCloseEvent, TObject* sender, TCloseAction& action)
HX_SQ_EVENT(TsqCloseQueryEvent, TCloseQueryEvent, TObject* sender, bool& canClose)
HX_SQ_EVENT(TsqCanResizeEvent, TCanResizeEvent, TObject* sender, Integer& newWidth, Integer& newHeight, bool& resize)
#undef HX_SQ_EVENT
