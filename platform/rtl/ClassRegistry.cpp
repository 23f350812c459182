// ClassRegistry.cpp - the registry: a name-keyed map under a lock.
#include "platform/rtl/ClassRegistry.h"

#include <map>
#include <mutex>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatText.h"
#include "platform/rtl/RtlClassesConsts.h"
#include "platform/rtl/SysUtils.h"

namespace {

struct TRegistry {
    std::mutex Lock;
    std::map<String, TClass> Classes;
};

TRegistry& Registry() {
    static TRegistry registry;
    return registry;
}

}  // namespace

void RegisterClass(TClass cls) {
    TRegistry& registry = Registry();
    std::lock_guard<std::mutex> guard(registry.Lock);
    auto [it, added] = registry.Classes.emplace(UpperCase(cls->Name), cls);
    if (!added && it->second != cls) throw EFilerError(LoadResFmt(SDuplicateClass, {cls->Name}));
}

void RegisterClasses(std::initializer_list<TClass> classes) {
    for (TClass cls : classes)
        RegisterClass(cls);
}

void UnRegisterClass(TClass cls) {
    TRegistry& registry = Registry();
    std::lock_guard<std::mutex> guard(registry.Lock);
    auto it = registry.Classes.find(UpperCase(cls->Name));
    if (it != registry.Classes.end() && it->second == cls) registry.Classes.erase(it);
}

TClass GetClass(const String& name) {
    TRegistry& registry = Registry();
    std::lock_guard<std::mutex> guard(registry.Lock);
    auto it = registry.Classes.find(UpperCase(name));
    return it == registry.Classes.end() ? nullptr : it->second;
}

TClass FindClass(const String& name) {
    TClass cls = GetClass(name);
    if (!cls) throw EClassNotFound(LoadResFmt(SClassNotFound, {name}));
    return cls;
}

TObject* CreateInstance(TClass cls, TComponent* owner) {
    if (!cls->Construct) throw EInvalidOperation(LoadResFmt(SNoConstructor, {cls->Name}));
    return cls->Construct(owner);
}
