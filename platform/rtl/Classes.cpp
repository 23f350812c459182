// Classes.cpp - TPersistent's assignment fallback and name path.
#include "platform/rtl/Classes.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatText.h"
#include "platform/rtl/RtlClassesConsts.h"

HX_CLASS_IMPL(TPersistent)

void TPersistent::Assign(TPersistent* source) {
    if (source) {
        source->AssignTo(this);
        return;
    }
    AssignError(nullptr);
}

void TPersistent::AssignTo(TPersistent* dest) const { dest->AssignError(this); }

void TPersistent::AssignError(const TPersistent* source) const {
    const String sourceName = source ? source->ClassName() : "nil";
    throw EConvertError(LoadResFmt(SAssignError, {sourceName, ClassName()}));
}

String TPersistent::GetNamePath() const {
    // A plain persistent has no name of its own: it is known by its class under its owner's path.
    const TPersistent* owner = GetOwner();
    const String ownerPath = owner ? owner->GetNamePath() : String();
    return ownerPath.empty() ? ClassName() : ownerPath + "." + ClassName();
}
