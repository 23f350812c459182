// lsgcheck.cpp - the checker base: its switches and the identity corrections.
#include "celltext/editors/lsgcheck.h"

#include "platform/rtl/TypInfo.h"

HX_COMPONENT_IMPL(TLxStringGridCheck)

void TLxStringGridCheck::Describe(TClassInfoBuilder& b) {
    b.Property("GotoCell", &TLxStringGridCheck::GotoCell, &TLxStringGridCheck::GotoCell).Default(0);
    b.Property("AutoCorrect", &TLxStringGridCheck::AutoCorrect, &TLxStringGridCheck::AutoCorrect).Default(0);
    b.Property("AutoMarkError", &TLxStringGridCheck::AutoMarkError, &TLxStringGridCheck::AutoMarkError).Default(0);
    b.Property("UseCorrect", &TLxStringGridCheck::UseCorrect, &TLxStringGridCheck::UseCorrect).Default(0);
    b.Property("UseMarkError", &TLxStringGridCheck::UseMarkError, &TLxStringGridCheck::UseMarkError).Default(0);
}

String TLxStringGridCheck::MarkError(Integer, Integer, const String& text) { return text; }
String TLxStringGridCheck::Correct(Integer, Integer, const String& text) { return text; }
