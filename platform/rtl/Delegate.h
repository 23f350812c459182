// Delegate.h - method pointers: one delegate type per event signature, holding an object and one of
// its member functions. Each delegate is also an untyped (code, data) pair, so type information can
// read and write any event property and a script engine can install its own handler object.
// The published method tables that name handlers live in TypInfo.h.
#pragma once

#include <type_traits>

#include "platform/rtl/System.h"

// The untyped view of a method pointer. Code is the address of an invoker taking Data as its first
// argument; both null means "not assigned".
struct TMethod {
    void* Code = nullptr;
    void* Data = nullptr;

    bool operator==(const TMethod&) const = default;
};

template <class Signature>
class TDelegate;

template <class R, class... Args>
class TDelegate<R(Args...)> {
public:
    using Invoker = R (*)(void* data, Args... args);

    TDelegate() = default;
    TDelegate(std::nullptr_t) {}
    TDelegate(Invoker code, void* data) : FCode(code), FData(data) {}

    // Binds a member function of C: TNotifyEvent::Of<&TMainForm::OkClick>(form).
    template <auto Member, class C>
    static TDelegate Of(C* object) {
        return TDelegate(&Invoke<C, Member>, DataOf(object));
    }

    // The invoker of a member function, as published method tables keep it.
    template <class C, auto Member>
    static R Invoke(void* data, Args... args) {
        return (ObjectOf<C>(data)->*Member)(static_cast<Args>(args)...);
    }

    // Converts an untyped pair back; the caller vouches that Code has this signature.
    static TDelegate FromMethod(const TMethod& method) {
        return TDelegate(reinterpret_cast<Invoker>(method.Code), method.Data);
    }
    TMethod AsMethod() const { return TMethod{reinterpret_cast<void*>(FCode), FData}; }

    // A tag unique to the signature, so tables can check that a handler fits an event.
    static const void* SignatureTag() {
        static const char tag = 0;
        return &tag;
    }

    bool Assigned() const { return FCode != nullptr; }
    explicit operator bool() const { return Assigned(); }
    void* Data() const { return FData; }
    Invoker Code() const { return FCode; }

    R operator()(Args... args) const { return FCode(FData, static_cast<Args>(args)...); }

    bool operator==(const TDelegate& other) const { return FCode == other.FCode && FData == other.FData; }
    bool operator==(std::nullptr_t) const { return !Assigned(); }

private:
    // Objects of the class hierarchy travel as TObject*, so a handler bound by name (where only the
    // TObject is known) and one bound in code compare equal.
    template <class C>
    static void* DataOf(C* object) {
        if constexpr (std::is_base_of_v<TObject, C>)
            return static_cast<TObject*>(object);
        else
            return object;
    }
    template <class C>
    static C* ObjectOf(void* data) {
        if constexpr (std::is_base_of_v<TObject, C>)
            return static_cast<C*>(static_cast<TObject*>(data));
        else
            return static_cast<C*>(data);
    }

    Invoker FCode = nullptr;
    void* FData = nullptr;
};

using TNotifyEvent = TDelegate<void(TObject* Sender)>;
