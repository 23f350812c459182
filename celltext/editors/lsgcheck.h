// lsgcheck.h - TLxStringGridCheck, the base of the cell checker the string grid consults when a cell's edit
// ends: with AutoCorrect on the grid replaces the text by Correct before its validation, with AutoMarkError on
// by MarkError after it. The base leaves every text as it is; a checker that corrects or marks derives.
#pragma once

#include "platform/rtl/Component.h"

class TLxStringGridCheck : public TComponent {
    HX_CLASS(TLxStringGridCheck, TComponent)
public:
    explicit TLxStringGridCheck(TComponent* owner) : TComponent(owner) {}
    static void Describe(TClassInfoBuilder& builder);

    virtual String MarkError(Integer col, Integer row, const String& text);
    virtual String Correct(Integer col, Integer row, const String& text);

    bool GotoCell = false;
    bool AutoCorrect = false;
    bool AutoMarkError = false;
    bool UseCorrect = false;
    bool UseMarkError = false;
};
