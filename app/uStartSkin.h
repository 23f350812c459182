// uStartSkin.h - the program's skin for a box shown before there is a main window: a second start says that
// the program runs already and ends without making one, and the main window is what carries the skin.
#pragma once

#include "platform/ui/Forms.h"
#include "skin/archive/WndSkinStore.h"
#include "skin/forms/WndSkinData.h"

// The main window's skin store and skin data alone, read from a resource of their own.
class TdmStartSkin : public TDataModule {
    HX_CLASS(TdmStartSkin, TDataModule)
public:
    explicit TdmStartSkin(TComponent* owner) : TDataModule(owner) {}
    static void Describe(TClassInfoBuilder& builder);

    TSkinStore* SkinStore1 = nullptr;
    TSkinData* sd1 = nullptr;
};

// A warning box with the program's caption, framed in the program's skin as every box shown beside the main
// window is. A skin that does not load leaves the box in the system's look.
void WarnBeforeMainWindow(const String& text);
