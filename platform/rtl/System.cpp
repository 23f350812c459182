// System.cpp - TObject, class records and the root exception.
#include "platform/rtl/System.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/LiveObjects.h"

bool TClassRecord::InheritsFrom(const TClassRecord* ancestor) const {
    for (const TClassRecord* c = this; c; c = c->Parent)
        if (c == ancestor) return true;
    return false;
}

TObject::~TObject() {
    if (FHasLiveObjectId) LiveObjectForget(this);
}

TClass TObject::StaticClass() {
    static const TClassRecord record{"TObject", nullptr, nullptr, nullptr, nullptr};
    return &record;
}

TClass TObject::ClassType() const { return StaticClass(); }

void TObject::Dispatch(void* message) { DefaultHandler(message); }

HX_CLASS_IMPL(Exception)

void Exception::SetMessage(const String& message) {
    FMessage = message;
    FUtf8.clear();
}

const char* Exception::what() const noexcept {
    if (FUtf8.empty() && !FMessage.empty()) {
        try {
            FUtf8 = AnsiToUtf8(FMessage);
        } catch (...) {
            return FMessage.c_str();
        }
    }
    return FUtf8.c_str();
}
