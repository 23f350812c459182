// GridTypes.cpp - the predicates and display names of the shared grid types.
#include "grid/model/GridTypes.h"

HX_CLASS_IMPL(ELxGridError)

bool IsDefaultEditorType(TEditorType type) {
    switch (type) {
        case edNormal:
        case edNumeric:
        case edPositiveNumeric:
        case edFloat:
        case edCapital:
        case edMixedCase:
        case edPassword:
        case edLowerCase:
        case edUpperCase:
        case edValidChars:
        case edPositiveFloat:
            return true;
        default:
            return false;
    }
}

bool IsCheckBoxType(TCellType type) {
    return type == ctCheckBox || type == ctDataCheckBox || type == ctVirtCheckBox || type == ctRowCheckBox;
}

bool IsControlCellType(TCellType type) {
    return IsCheckBoxType(type) || type == ctRadio || type == ctButton || type == ctRadioButton;
}

String GridLookDisplayName(TGridLook look) {
    static const char* const names[] = {"Standard",      "Soft",    "Classic",   "Larch",      "Windows XP",
                                        "ListView",      "Windows Vista", "Windows 7", "Office2007", ""};
    return names[look];
}
