// PropFilerGx.cpp - the interceptor registry, scanned from the last entry down as pairs go.
#include "dbgrid/tools/PropFilerGx.h"

HX_CLASS_IMPL(TStoragePropertyInterceptor)

namespace {

std::vector<TInterceptorPair>& Registry() {
    static std::vector<TInterceptorPair> registry;
    return registry;
}

void RemoveWhere(TClass target, TClass interceptor, bool anyInterceptor) {
    auto& pairs = Registry();
    for (size_t i = pairs.size(); i-- > 0;)
        if (pairs[i].Target == target && (anyInterceptor || pairs[i].Interceptor == interceptor))
            pairs.erase(pairs.begin() + static_cast<std::ptrdiff_t>(i));
}

}  // namespace

void AddInterceptorClass(TClass target, TClass interceptor) {
    RemoveWhere(target, nullptr, true);
    Registry().push_back({target, interceptor});
}

void RemoveInterceptorClass(TClass target, TClass interceptor) { RemoveWhere(target, interceptor, false); }

const std::vector<TInterceptorPair>& InterceptorClasses() { return Registry(); }

TClass InterceptorClassOf(TClass target) {
    for (const TInterceptorPair& pair : Registry())
        if (pair.Target == target) return pair.Interceptor;
    return nullptr;
}

void ClearInterceptorClasses() { Registry().clear(); }
