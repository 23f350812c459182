// uStartSkin.cpp - the skin of a box shown before the main window: made for the box and freed after it.
#include "app/uStartSkin.h"

#include <memory>

#include "app/uAppMessages.h"

HX_COMPONENT_IMPL(TdmStartSkin)

void TdmStartSkin::Describe(TClassInfoBuilder& b) {
    b.Field("SkinStore1", &TdmStartSkin::SkinStore1);
    b.Field("sd1", &TdmStartSkin::sd1);
}

void WarnBeforeMainWindow(const String& text) {
    std::unique_ptr<TdmStartSkin> skin;
    try {
        skin.reset(New<TdmStartSkin>(nullptr));
        skin->sd1->LoadFromSkinStore(skin->SkinStore1, 0);
        if (!skin->sd1->Empty()) skin->sd1->SetActive(true);
    } catch (const std::exception&) {  // the message matters more than its frame
    }
    Warn(text);
}
