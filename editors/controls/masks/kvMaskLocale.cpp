// kvMaskLocale.cpp - storage of the mask locale stand-in.
#include "editors/controls/masks/kvMaskLocale.h"

TkvMaskLocale& MaskLocale() {
    static TkvMaskLocale settings;
    return settings;
}
