// kvLookAndFeels.h - look and feel: which look a control is drawn in (Kind) and whether the system's visual
// theme is used where available (NativeStyle). Look-and-feel objects form a tree: each follows a master,
// or the process's root when it has none, for every value it does not set itself; a change travels down
// to every follower that has not set that value and is reported to each owner through OnChanged. From the
// effective values a look and feel chooses the painter its owner draws with. Also the controller
// component that sets the root's values, and the notification of system-colour changes to look-and-feel
// objects and painter caches.
#pragma once

#include <vector>

#include "editors/kvClasses.h"
#include "editors/kvLookAndFeelPainters.h"

enum TkvLookAndFeelValue { lfvKind, lfvNativeStyle };
HX_ENUM_INFO(TkvLookAndFeelValue, lfvKind, lfvNativeStyle)
using TkvLookAndFeelValues = Byte;  // bit (1 << TkvLookAndFeelValue)
constexpr TkvLookAndFeelValues kvLFValue(TkvLookAndFeelValue v) { return TkvLookAndFeelValues(1u << v); }

class TkvLookAndFeel;

// What follows a look and feel: other look-and-feel objects and the controllers of the root.
class IkvLookAndFeelListener {
public:
    virtual TObject* GetObject() = 0;
    virtual void MasterChanged(TkvLookAndFeel* sender, TkvLookAndFeelValues changedValues) = 0;
    virtual void MasterDestroying(TkvLookAndFeel* sender) = 0;

protected:
    ~IkvLookAndFeelListener() = default;
};

class TkvSystemPaletteChangedNotifier;
using TkvLookAndFeelChangedEvent = TDelegate<void(TkvLookAndFeel* Sender, TkvLookAndFeelValues ChangedValues)>;

class TkvLookAndFeel : public TkvInterfacedPersistent, public IkvLookAndFeelListener {
    HX_CLASS(TkvLookAndFeel, TkvInterfacedPersistent)
public:
    explicit TkvLookAndFeel(TPersistent* owner);
    ~TkvLookAndFeel() override;
    static void Describe(TClassInfoBuilder& builder);

    void Assign(TPersistent* source) override;

    TkvLookAndFeelValues AssignedValues() const { return FAssignedValues; }
    void SetAssignedValues(TkvLookAndFeelValues value);
    TkvLookAndFeelKind Kind() const { return FCurrentKind; }
    void SetKind(TkvLookAndFeelKind value);
    bool NativeStyle() const { return FCurrentNativeStyle; }
    void SetNativeStyle(bool value);
    bool StoresKind() const { return FAssignedValues & kvLFValue(lfvKind); }
    bool StoresNativeStyle() const { return FAssignedValues & kvLFValue(lfvNativeStyle); }

    // Clears every assigned value: the object follows its master again.
    void Reset() { SetAssignedValues(0); }
    // nil follows the root. Setting the current effective master changes nothing.
    void SetMasterLookAndFeel(TkvLookAndFeel* value);
    // nil for the root; else the master, or the root.
    TkvLookAndFeel* GetMasterLookAndFeel() const;
    void AddChangeListener(IkvLookAndFeelListener* listener);
    void RemoveChangeListener(IkvLookAndFeelListener* listener);
    Integer ChangeListenerCount() const { return static_cast<Integer>(FChangeListeners.size()); }

    // The painter of the effective values: the native-theme painter with NativeStyle where themes are
    // available (for ...ForThemeClass: where that theme class also opens), else the painter of Kind.
    TkvLookAndFeelPainterClass GetPainterClass() const;
    TkvLookAndFeelPainterClass GetPainterClassForThemeClass(Integer themeClass) const;

    bool IsRoot() const { return FIsRoot; }
    TkvLookAndFeelChangedEvent OnChanged;

    // IkvLookAndFeelListener
    TObject* GetObject() override { return this; }
    void MasterChanged(TkvLookAndFeel* sender, TkvLookAndFeelValues changedValues) override;
    void MasterDestroying(TkvLookAndFeel* sender) override;

protected:
    virtual TkvLookAndFeelKind CalcKind() const;
    virtual bool CalcNativeStyle() const;
    virtual void SystemPaletteChanged();
    void Changed(TkvLookAndFeelValues changedValues);

private:
    friend void StartKvLookAndFeels();
    TkvLookAndFeelKind GetDefaultKind() const;
    bool GetDefaultNativeStyle() const;
    void SaveState();
    void CheckChanges();

    TkvLookAndFeelValues FAssignedValues = 0;
    std::vector<IkvLookAndFeelListener*> FChangeListeners;
    TkvLookAndFeelKind FCurrentKind = lfUltraFlat;
    bool FCurrentNativeStyle = false;
    TkvLookAndFeelKind FKindValue = lfUltraFlat;
    bool FNativeStyleValue = false;
    bool FDestroying = false;
    bool FIsRoot = false;
    TkvLookAndFeel* FMaster = nullptr;
    TkvLookAndFeelKind FSavedKind = lfUltraFlat;
    bool FSavedNativeStyle = false;
    TkvSystemPaletteChangedNotifier* FPaletteNotifier;  // owned
};

// A component that sets the root look and feel's values (a form can carry one).
class TkvLookAndFeelController : public TComponent, public IkvLookAndFeelListener {
    HX_CLASS(TkvLookAndFeelController, TComponent)
public:
    explicit TkvLookAndFeelController(TComponent* owner);
    ~TkvLookAndFeelController() override;
    static void Describe(TClassInfoBuilder& builder);

    TkvLookAndFeelKind Kind() const;
    void SetKind(TkvLookAndFeelKind value);
    bool NativeStyle() const;
    void SetNativeStyle(bool value);

    TObject* GetObject() override { return this; }
    void MasterChanged(TkvLookAndFeel*, TkvLookAndFeelValues) override {}
    void MasterDestroying(TkvLookAndFeel* sender) override {}
};

// The root look and feel (nil before the unit starts and after it ends).
TkvLookAndFeel* GetRootLookAndFeel();
Integer LookAndFeelControllerCount();

using TkvPaletteChangedEvent = TDelegate<void()>;

// Hears that the system colours changed. Primary notifiers (painter caches) are told before the others.
class TkvSystemPaletteChangedNotifier : public TObject {
    HX_CLASS(TkvSystemPaletteChangedNotifier, TObject)
public:
    explicit TkvSystemPaletteChangedNotifier(bool primary = false);
    ~TkvSystemPaletteChangedNotifier() override;
    bool Primary() const { return FPrimary; }
    TkvPaletteChangedEvent OnPaletteChanged;
    virtual void NotifyPaletteChanged();

private:
    bool FPrimary;
};

// The shared window that hears WM_SYSCOLORCHANGE for the notifiers; null while no notifier exists.
HWND PaletteListenerWindow();

void StartKvLookAndFeels();
void FinishKvLookAndFeels();
