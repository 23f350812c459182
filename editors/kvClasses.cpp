// kvClasses.cpp - the library's base classes, object links and localized resource strings.
#include "editors/kvClasses.h"

#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/Lists.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/TypInfo.h"

HX_CLASS_IMPL(TkvInterfacedPersistent)

// --- TkvComponent ---

HX_CLASS_IMPL_DESCRIBED(TkvComponent)

void TkvComponent::Describe(TClassInfoBuilder& b) {
    b.Property("FakeComponentLink1", &TkvComponent::FakeComponentLink1, &TkvComponent::SetFakeComponentLink1)
        .Stored(false);
    b.Property("FakeComponentLink2", &TkvComponent::FakeComponentLink2, &TkvComponent::SetFakeComponentLink2)
        .Stored(false);
    b.Property("FakeComponentLink3", &TkvComponent::FakeComponentLink3, &TkvComponent::SetFakeComponentLink3)
        .Stored(false);
}

TkvComponent::~TkvComponent() { ClearObjectLinks(this); }

void TkvComponent::BeforeDestruction() {
    if (!InState(csDestroying)) Destroying();
}

void TkvComponent::Loaded() {
    TComponent::Loaded();
    RefreshLinkProperties();
}

void TkvComponent::RefreshLinkProperties() {
    if (!InDesignMode() || InDestruction() || !Owner()) return;
    TList list;
    CollectLinkedComponents(&list);
    for (Integer i = 0; i < LinkPropertyCount; ++i)
        AssignLinkProperty(i, i < list.Count() ? static_cast<TComponent*>(list.Items(i)) : nullptr);
}

void TkvComponent::AssignLinkProperty(Integer index, TComponent* component) {
    if (index >= 0 && index < LinkPropertyCount) FLinks[index] = component;
}

// --- TkvRegisteredClasses ---

HX_CLASS_IMPL(TkvRegisteredClasses)

Integer TkvRegisteredClasses::IndexOfClass(TClass cls) const {
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].Class == cls) return static_cast<Integer>(i);
    return -1;
}

void TkvRegisteredClasses::Register(TClass cls, const String& description) {
    if (IndexOfClass(cls) >= 0) return;
    FItems.push_back({cls, description});
    if (FCallRegisterClass) RegisterClass(cls);
}

// --- Object links ---
// One controller keeps the live links while any exists; a link whose object died is taken off its list
// at once, but the link itself lives on until its holder removes it.

namespace {

struct TObjectLinkController {
    std::vector<TkvObjectLink*> Links;
};

TObjectLinkController* gLinkController = nullptr;
Integer gLinkCount = 0;

}  // namespace

TkvObjectLink* AddObjectLink(TObject* object) {
    ++gLinkCount;
    if (!gLinkController) gLinkController = new TObjectLinkController;
    auto* link = new TkvObjectLink{object};
    gLinkController->Links.push_back(link);
    return link;
}

void RemoveObjectLink(TkvObjectLink* link) {
    if (gLinkController && link->LinkedObject) std::erase(gLinkController->Links, link);
    delete link;
    --gLinkCount;
    if (gLinkCount == 0 && gLinkController) {
        delete gLinkController;
        gLinkController = nullptr;
    }
}

void ClearObjectLinks(TObject* object) {
    if (!gLinkController) return;
    auto& links = gLinkController->Links;
    for (size_t i = links.size(); i-- > 0;) {
        if (links[i]->LinkedObject != object) continue;
        links[i]->LinkedObject = nullptr;
        links.erase(links.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

Integer ObjectLinkCount() { return gLinkCount; }

// --- TkvFreeNotificator ---

HX_CLASS_IMPL(TkvFreeNotificator)

void TkvFreeNotificator::AddSender(TComponent* component) {
    if (component) component->FreeNotification(this);
}

void TkvFreeNotificator::RemoveSender(TComponent* component) {
    if (component) component->RemoveFreeNotification(this);
}

void TkvFreeNotificator::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == opRemove && OnComponentFreed) OnComponentFreed(this, component);
}

// --- Strings ---

TStringList* gkvSourceTexts = nullptr;
TStringList* gkvTranslatedTexts = nullptr;
TkvResStringLoadHook gkvResStringLoadHook = nullptr;

String ApplyStringLocalizer(const String& source) {
    if (!gkvSourceTexts || !gkvTranslatedTexts) return source;
    Integer i = gkvSourceTexts->IndexOf(source);
    return i >= 0 && i < gkvTranslatedTexts->Count() ? gkvTranslatedTexts->Strings(i) : source;
}

String LoadLocalizedResString(const TResourceString& resource) {
    return ApplyStringLocalizer(LoadResString(resource));
}

String LoadResStringViaHook(const TResourceString& resource) {
    return gkvResStringLoadHook ? gkvResStringLoadHook(resource) : LoadResString(resource);
}

namespace {
Integer gClassesStartCount = 0;
}

void StartKvClasses() { ++gClassesStartCount; }

void FinishKvClasses() {
    if (--gClassesStartCount > 0) return;
    FreeAndNil(gkvSourceTexts);
    FreeAndNil(gkvTranslatedTexts);
}
