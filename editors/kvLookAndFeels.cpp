// kvLookAndFeels.cpp - look-and-feel objects, the root and its controller, and the system-palette
// notification.
#include "editors/kvLookAndFeels.h"

#include <algorithm>

#include "editors/kwOffice11.h"
#include "editors/kwThemeManager.h"
#include "platform/rtl/TypInfo.h"
#include "platform/ui/BroadcastWindow.h"

namespace {

TkvLookAndFeel* gRoot = nullptr;
Integer gControllerCount = 0;
Integer gLookAndFeelsStartCount = 0;

bool IsController(IkvLookAndFeelListener* listener) { return listener->GetObject()->Is<TkvLookAndFeelController>(); }

TkvLookAndFeelPainterClass PainterOfKind(TkvLookAndFeelKind kind) {
    switch (kind) {
        case lfFlat:
            return TkvFlatLookAndFeelPainter::Instance();
        case lfStandard:
            return TkvStandardLookAndFeelPainter::Instance();
        case lfOffice11:
            return TkvOffice11LookAndFeelPainter::Instance();
        default:
            return TkvUltraFlatLookAndFeelPainter::Instance();
    }
}

}  // namespace

// --- TkvLookAndFeel ---

HX_CLASS_IMPL_DESCRIBED(TkvLookAndFeel)

void TkvLookAndFeel::Describe(TClassInfoBuilder& b) {
    b.Property("AssignedValues", &TkvLookAndFeel::AssignedValues, &TkvLookAndFeel::SetAssignedValues)
        .SetOf<TkvLookAndFeelValue>()
        .Stored(false);
    b.Property("Kind", &TkvLookAndFeel::Kind, &TkvLookAndFeel::SetKind).Stored(&TkvLookAndFeel::StoresKind);
    b.Property("NativeStyle", &TkvLookAndFeel::NativeStyle, &TkvLookAndFeel::SetNativeStyle)
        .Stored(&TkvLookAndFeel::StoresNativeStyle);
}

TkvLookAndFeel::TkvLookAndFeel(TPersistent* owner)
    : TkvInterfacedPersistent(owner), FPaletteNotifier(new TkvSystemPaletteChangedNotifier(false)) {
    FPaletteNotifier->OnPaletteChanged = TkvPaletteChangedEvent::Of<&TkvLookAndFeel::SystemPaletteChanged>(this);
    if (!gRoot) return;
    gRoot->AddChangeListener(this);
    FCurrentKind = CalcKind();
    FCurrentNativeStyle = CalcNativeStyle();
}

TkvLookAndFeel::~TkvLookAndFeel() {
    delete FPaletteNotifier;
    FDestroying = true;
    const size_t count = FChangeListeners.size();
    for (size_t i = 0; i < count && i < FChangeListeners.size(); ++i)
        FChangeListeners[i]->MasterDestroying(this);
    FDestroying = false;
    FChangeListeners.clear();
    if (TkvLookAndFeel* master = GetMasterLookAndFeel()) master->RemoveChangeListener(this);
    if (FIsRoot) {
        gRoot = nullptr;
        FIsRoot = false;
    }
}

void TkvLookAndFeel::SetKind(TkvLookAndFeelKind value) {
    const TkvLookAndFeelKind before = FCurrentKind;
    FAssignedValues |= kvLFValue(lfvKind);
    FKindValue = value;
    if (CalcKind() != before) Changed(kvLFValue(lfvKind));
}

void TkvLookAndFeel::SetNativeStyle(bool value) {
    const bool before = FCurrentNativeStyle;
    FAssignedValues |= kvLFValue(lfvNativeStyle);
    FNativeStyleValue = value;
    if (CalcNativeStyle() != before) Changed(kvLFValue(lfvNativeStyle));
}

void TkvLookAndFeel::SetAssignedValues(TkvLookAndFeelValues value) {
    if (value == FAssignedValues) return;
    SaveState();
    FAssignedValues = value;
    CheckChanges();
}

void TkvLookAndFeel::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TkvLookAndFeel*>(source);
    if (!other) return TkvInterfacedPersistent::Assign(source);
    SaveState();
    FKindValue = other->FKindValue;
    FNativeStyleValue = other->FNativeStyleValue;
    FAssignedValues = other->FAssignedValues;
    SetMasterLookAndFeel(other->GetMasterLookAndFeel());
    CheckChanges();
}

TkvLookAndFeelKind TkvLookAndFeel::CalcKind() const {
    return (FAssignedValues & kvLFValue(lfvKind)) ? FKindValue : GetDefaultKind();
}

bool TkvLookAndFeel::CalcNativeStyle() const {
    return (FAssignedValues & kvLFValue(lfvNativeStyle)) ? FNativeStyleValue : GetDefaultNativeStyle();
}

TkvLookAndFeelKind TkvLookAndFeel::GetDefaultKind() const {
    if (FIsRoot) return lfUltraFlat;
    if (FMaster) return FMaster->FCurrentKind;
    return gRoot ? gRoot->FCurrentKind : lfUltraFlat;
}

bool TkvLookAndFeel::GetDefaultNativeStyle() const {
    if (FIsRoot) return false;
    if (FMaster) return FMaster->FCurrentNativeStyle;
    return gRoot ? gRoot->FCurrentNativeStyle : false;
}

void TkvLookAndFeel::Changed(TkvLookAndFeelValues changedValues) {
    if (changedValues == 0 || FDestroying) return;
    FCurrentKind = CalcKind();
    FCurrentNativeStyle = CalcNativeStyle();
    for (size_t i = 0; i < FChangeListeners.size();) {
        const size_t count = FChangeListeners.size();
        FChangeListeners[i]->MasterChanged(this, changedValues);
        if (FChangeListeners.size() == count) ++i;
    }
    if (OnChanged) OnChanged(this, changedValues);
}

void TkvLookAndFeel::SaveState() {
    FSavedKind = FCurrentKind;
    FSavedNativeStyle = FCurrentNativeStyle;
}

void TkvLookAndFeel::CheckChanges() {
    TkvLookAndFeelValues changed = 0;
    if (CalcKind() != FSavedKind) changed |= kvLFValue(lfvKind);
    if (CalcNativeStyle() != FSavedNativeStyle) changed |= kvLFValue(lfvNativeStyle);
    Changed(changed);
}

void TkvLookAndFeel::MasterChanged(TkvLookAndFeel*, TkvLookAndFeelValues changedValues) {
    Changed(changedValues & ~FAssignedValues);
}

void TkvLookAndFeel::MasterDestroying(TkvLookAndFeel*) { SetMasterLookAndFeel(nullptr); }

TkvLookAndFeel* TkvLookAndFeel::GetMasterLookAndFeel() const {
    if (FIsRoot) return nullptr;
    return FMaster ? FMaster : gRoot;
}

void TkvLookAndFeel::SetMasterLookAndFeel(TkvLookAndFeel* value) {
    if (FIsRoot || value == this || value == GetMasterLookAndFeel()) return;
    SaveState();
    if (TkvLookAndFeel* old = GetMasterLookAndFeel()) old->RemoveChangeListener(this);
    FMaster = value == gRoot ? nullptr : value;
    if (TkvLookAndFeel* master = GetMasterLookAndFeel()) master->AddChangeListener(this);
    CheckChanges();
}

void TkvLookAndFeel::AddChangeListener(IkvLookAndFeelListener* listener) {
    if (!listener) return;
    const bool controller = IsController(listener);
    if (controller && !FIsRoot) return;
    if (std::find(FChangeListeners.begin(), FChangeListeners.end(), listener) != FChangeListeners.end()) return;
    if (controller) ++gControllerCount;
    FChangeListeners.push_back(listener);
}

void TkvLookAndFeel::RemoveChangeListener(IkvLookAndFeelListener* listener) {
    if (!listener) return;
    auto found = std::find(FChangeListeners.begin(), FChangeListeners.end(), listener);
    if (found == FChangeListeners.end()) return;
    if (!FDestroying) FChangeListeners.erase(found);
    if (FIsRoot && IsController(listener) && --gControllerCount == 0) Reset();
}

void TkvLookAndFeel::SystemPaletteChanged() { Changed(kvLFValue(lfvNativeStyle)); }

TkvLookAndFeelPainterClass TkvLookAndFeel::GetPainterClass() const {
    if (FCurrentNativeStyle && ThemesAvailable(0)) return TkvWinXPLookAndFeelPainter::Instance();
    return PainterOfKind(FCurrentKind);
}

TkvLookAndFeelPainterClass TkvLookAndFeel::GetPainterClassForThemeClass(Integer themeClass) const {
    if (FCurrentNativeStyle && ThemesAvailable(0) && ThemeClassAvailable(themeClass))
        return TkvWinXPLookAndFeelPainter::Instance();
    return PainterOfKind(FCurrentKind);
}

// --- TkvLookAndFeelController ---

HX_COMPONENT_IMPL(TkvLookAndFeelController)

void TkvLookAndFeelController::Describe(TClassInfoBuilder& b) {
    b.Property("Kind", &TkvLookAndFeelController::Kind, &TkvLookAndFeelController::SetKind).Default(lfUltraFlat);
    b.Property("NativeStyle", &TkvLookAndFeelController::NativeStyle, &TkvLookAndFeelController::SetNativeStyle)
        .Default(0);
}

TkvLookAndFeelController::TkvLookAndFeelController(TComponent* owner) : TComponent(owner) {
    if (gRoot) gRoot->AddChangeListener(this);
}

TkvLookAndFeelController::~TkvLookAndFeelController() {
    if (gRoot) gRoot->RemoveChangeListener(this);
}

TkvLookAndFeelKind TkvLookAndFeelController::Kind() const { return gRoot ? gRoot->Kind() : lfUltraFlat; }
void TkvLookAndFeelController::SetKind(TkvLookAndFeelKind value) {
    if (gRoot) gRoot->SetKind(value);
}
bool TkvLookAndFeelController::NativeStyle() const { return gRoot && gRoot->NativeStyle(); }
void TkvLookAndFeelController::SetNativeStyle(bool value) {
    if (gRoot) gRoot->SetNativeStyle(value);
}

TkvLookAndFeel* GetRootLookAndFeel() { return gRoot; }
Integer LookAndFeelControllerCount() { return gControllerCount; }

// --- System palette ---
// One listener of the shared broadcast window exists while any notifier does. On WM_SYSCOLORCHANGE the
// Office 2003 colours are refreshed first, then the primary notifiers (painter caches) and then the rest,
// each list newest first.

namespace {

struct TPaletteListener {
    std::vector<TkvSystemPaletteChangedNotifier*> Notifiers, PrimaryNotifiers;
};

TPaletteListener* gListener = nullptr;
Integer gListenerRefs = 0;

void BroadcastPaletteChange() {
    UpdateOffice11Colors();
    for (auto* list : {&gListener->PrimaryNotifiers, &gListener->Notifiers}) {
        std::vector<TkvSystemPaletteChangedNotifier*> notifiers = *list;
        for (auto n = notifiers.rbegin(); n != notifiers.rend(); ++n)
            (*n)->NotifyPaletteChanged();
    }
}

void ListenerWndProc(void*, TMessage& message) {
    if (message.Msg == WM_SYSCOLORCHANGE) BroadcastPaletteChange();
}

void AcquireListener() {
    if (gListenerRefs++ > 0) return;
    AcquireOffice11Colors();
    gListener = new TPaletteListener;
    AddBroadcastListener(TWndMethod(&ListenerWndProc, nullptr));
}

void ReleaseListener() {
    if (--gListenerRefs > 0) return;
    RemoveBroadcastListener(TWndMethod(&ListenerWndProc, nullptr));
    delete gListener;
    gListener = nullptr;
    ReleaseOffice11Colors();
}

}  // namespace

HX_CLASS_IMPL(TkvSystemPaletteChangedNotifier)

TkvSystemPaletteChangedNotifier::TkvSystemPaletteChangedNotifier(bool primary) : FPrimary(primary) {
    AcquireListener();
    (primary ? gListener->PrimaryNotifiers : gListener->Notifiers).push_back(this);
}

TkvSystemPaletteChangedNotifier::~TkvSystemPaletteChangedNotifier() {
    std::erase(FPrimary ? gListener->PrimaryNotifiers : gListener->Notifiers, this);
    ReleaseListener();
}

void TkvSystemPaletteChangedNotifier::NotifyPaletteChanged() {
    if (OnPaletteChanged) OnPaletteChanged();
}

HWND PaletteListenerWindow() { return gListener ? BroadcastWindow() : nullptr; }

void StartKvLookAndFeels() {
    if (gLookAndFeelsStartCount++ > 0) return;
    auto* root = new TkvLookAndFeel(nullptr);
    root->FIsRoot = true;
    gRoot = root;
}

void FinishKvLookAndFeels() {
    if (--gLookAndFeelsStartCount > 0) return;
    delete gRoot;
}
