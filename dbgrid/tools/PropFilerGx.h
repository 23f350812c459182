// PropFilerGx.h - the process-wide registry that pairs a persistent class with the class of the
// property interceptor standing in for its objects while stored properties are read, and the
// interceptor base. A class has at most one interceptor: the last registration wins. Nothing in the
// library consults the registry when reading; it records the pairs for readers that want them. The
// form's own interceptor lives in FormStorageInterceptor.h.
#pragma once

#include <vector>

#include "platform/rtl/Classes.h"

class TStoragePropertyInterceptor : public TPersistent {
    HX_CLASS(TStoragePropertyInterceptor, TPersistent)
public:
    // target: the object the stored values belong to; not owned.
    explicit TStoragePropertyInterceptor(TPersistent* target) : FTarget(target) {}
    TPersistent* Target() const { return FTarget; }
    virtual bool NeedsInterception() const { return true; }
    // Called once the stored values have been read into the interceptor.
    virtual void ApplyReadValues() {}

private:
    TPersistent* FTarget;
};

struct TInterceptorPair {
    TClass Target;
    TClass Interceptor;
};

// Removes any pair of target, then appends (target, interceptor).
void AddInterceptorClass(TClass target, TClass interceptor);
// Removes every pair with both classes; nothing when there is none.
void RemoveInterceptorClass(TClass target, TClass interceptor);
const std::vector<TInterceptorPair>& InterceptorClasses();
// The interceptor class registered for exactly this class, or null.
TClass InterceptorClassOf(TClass target);
// Unit end: the registry is emptied.
void ClearInterceptorClasses();
