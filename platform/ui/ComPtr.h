// ComPtr.h - TComPtr, the owning smart pointer of a COM interface: it releases what it holds, adds a
// reference when copied, and asks for other interfaces with QueryInterface.
#pragma once

#include <utility>

#include "platform/ui/Win32.h"

template <class I>
class TComPtr {
public:
    TComPtr() = default;
    TComPtr(std::nullptr_t) {}
    // Shares p: adds a reference.
    explicit TComPtr(I* p) : FPointer(p) {
        if (FPointer) FPointer->AddRef();
    }
    TComPtr(const TComPtr& other) : TComPtr(other.FPointer) {}
    TComPtr(TComPtr&& other) noexcept : FPointer(std::exchange(other.FPointer, nullptr)) {}
    ~TComPtr() { Release(); }
    TComPtr& operator=(TComPtr other) noexcept {
        std::swap(FPointer, other.FPointer);
        return *this;
    }

    // Takes over a reference the caller owned (as from CoCreateInstance).
    static TComPtr Attach(I* p) {
        TComPtr result;
        result.FPointer = p;
        return result;
    }
    // Gives the reference away.
    I* Detach() { return std::exchange(FPointer, nullptr); }
    void Release() {
        if (I* p = std::exchange(FPointer, nullptr)) p->Release();
    }
    // For functions that return a new reference through an out parameter; drops what was held.
    I** Receive() {
        Release();
        return &FPointer;
    }

    // Another interface of the same object, or null when it has none.
    template <class J>
    TComPtr<J> As() const {
        TComPtr<J> other;
        if (FPointer) FPointer->QueryInterface(__uuidof(J), reinterpret_cast<void**>(other.Receive()));
        return other;
    }

    I* Get() const { return FPointer; }
    I* operator->() const { return FPointer; }
    explicit operator bool() const { return FPointer != nullptr; }
    bool operator==(const TComPtr& other) const { return FPointer == other.FPointer; }

private:
    I* FPointer = nullptr;
};
