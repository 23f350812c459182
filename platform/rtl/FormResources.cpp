// FormResources.cpp - the resource lookup hook and the inherited-resource loading pass.
#include "platform/rtl/FormResources.h"

#include <algorithm>
#include <vector>

#include "platform/rtl/Reader.h"

namespace {

TFormResourceLookup gLookup = nullptr;

void ReadResource(TComponent* instance, const std::string& bytes, std::vector<TComponent*>& loaded) {
    TMemoryStream stream;
    if (!bytes.empty()) stream.WriteBuffer(bytes.data(), static_cast<Integer>(bytes.size()));
    stream.SetPosition(0);
    TReader reader(&stream);
    reader.DeferLoaded(&loaded);
    reader.ReadRootComponent(instance);
}

}  // namespace

void SetFormResourceLookup(TFormResourceLookup lookup) { gLookup = lookup; }

bool InitInheritedComponent(TComponent* instance, TClass rootAncestor) {
    std::vector<TClass> classes;
    for (TClass cls = instance->ClassType(); cls && cls != rootAncestor; cls = cls->Parent)
        classes.push_back(cls);
    std::reverse(classes.begin(), classes.end());

    std::vector<TComponent*> loaded;
    bool found = false;
    try {
        for (TClass cls : classes) {
            std::string bytes;
            if (!gLookup || !gLookup(cls->Name, bytes)) continue;
            ReadResource(instance, bytes, loaded);
            found = true;
        }
    } catch (...) {
        for (TComponent* component : loaded)
            component->ExcludeState(csLoading);
        throw;
    }
    for (TComponent* component : loaded)
        component->Loaded();
    return found;
}
