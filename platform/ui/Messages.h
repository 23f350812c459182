// Messages.h - the message record every window procedure of the class library hands to its objects, and
// the method type that receives it. The message numbers of the controls live with the controls.
#pragma once

#include <cstdint>

#include "platform/rtl/System.h"

// WParam, LParam and Result are pointer-sized, as the system's are.
struct TMessage {
    Cardinal Msg;
    uintptr_t WParam;
    intptr_t LParam;
    intptr_t Result;
};

// A method that handles a message: an object and one of its members, or a plain function with data.
// (Minimal stand-in with the shape of the library's delegates; replaced by TDelegate<void(TMessage&)>.)
class TWndMethod {
public:
    using Invoker = void (*)(void* data, TMessage& message);

    TWndMethod() = default;
    TWndMethod(std::nullptr_t) {}
    TWndMethod(Invoker code, void* data) : FCode(code), FData(data) {}

    template <auto Member, class C>
    static TWndMethod Of(C* object) {
        return TWndMethod([](void* data, TMessage& message) { (static_cast<C*>(data)->*Member)(message); }, object);
    }

    bool Assigned() const { return FCode != nullptr; }
    explicit operator bool() const { return Assigned(); }
    void operator()(TMessage& message) const { FCode(FData, message); }
    bool operator==(const TWndMethod& other) const { return FCode == other.FCode && FData == other.FData; }

private:
    Invoker FCode = nullptr;
    void* FData = nullptr;
};
