// MRUListGx.cpp - remembering and filtering the most-recently-used texts.
#include "dbgrid/tools/MRUListGx.h"

#include "dbgrid/tools/FinallyGx.h"
#include "platform/rtl/SysUtils.h"

HX_CLASS_IMPL_DESCRIBED(TMRUListGx)

namespace {
TKeyWaitingProbeGx gKeyWaiting = nullptr;
}

void SetKeyWaitingProbeGx(TKeyWaitingProbeGx probe) { gKeyWaiting = probe; }

TMRUListGx::TMRUListGx(TPersistent* owner) : FOwner(owner), FItems(std::make_unique<TStringList>()) {}

TMRUListGx::~TMRUListGx() = default;

void TMRUListGx::Describe(TClassInfoBuilder& b) {
    b.Property("Active", &TMRUListGx::Active, &TMRUListGx::SetActive).Default(false);
    b.Property("AutoAdd", &TMRUListGx::AutoAdd, &TMRUListGx::SetAutoAdd).Default(true);
    b.Property("CaseSensitive", &TMRUListGx::CaseSensitive, &TMRUListGx::SetCaseSensitive).Default(false);
    b.Property("Items", &TMRUListGx::Items, &TMRUListGx::SetItems);
    b.Property("Limit", &TMRUListGx::Limit, &TMRUListGx::SetLimit).Default(100);
    b.Property("Rows", &TMRUListGx::Rows, &TMRUListGx::SetRows).Default(7);
}

void TMRUListGx::Assign(TPersistent* source) {
    if (!source || !source->Is<TMRUListGx>()) return TPersistent::Assign(source);
    auto* other = static_cast<TMRUListGx*>(source);
    SetActive(other->FActive);
    FItems->Assign(other->FItems.get());
    SetLimit(other->FLimit);
    SetRows(other->FRows);
    SetCaseSensitive(other->FCaseSensitive);
}

void TMRUListGx::SetActive(bool value) {
    if (value == FActive) return;
    FActive = value;
    if (OnActiveChanged) OnActiveChanged(this);
}

void TMRUListGx::SetLimit(Integer value) {
    FLimit = value;
    FItems->BeginUpdate();
    while (FItems->Count() > std::max(0, FLimit))
        FItems->Delete(0);
    FItems->EndUpdate();
}

bool TMRUListGx::SameTexts(const String& a, const String& b) const {
    return FCaseSensitive ? a == b : AnsiSameText(a, b);
}

void TMRUListGx::Remember(const String& text) {
    if (Trim(text).empty()) return;
    for (Integer i = 0; i < FItems->Count(); ++i)
        if (SameTexts(FItems->Get(i), text)) {
            FItems->Move(i, FItems->Count() - 1);
            return;
        }
    FItems->BeginUpdate();
    FItems->Add(text);
    while (FItems->Count() > std::max(0, FLimit))
        FItems->Delete(0);
    FItems->EndUpdate();
}

bool TMRUListGx::ItemStartsWith(const String& item, const String& text) const {
    return SameTexts(item.substr(0, text.size()), text);
}

bool TMRUListGx::CopyMatching(TStrings* target, const String& text) {
    target->BeginUpdate();
    TScopeExit end{[target] { target->EndUpdate(); }};
    target->Clear();
    TObject* sender = FOwner ? static_cast<TObject*>(FOwner) : this;
    for (Integer i = 0; i < FItems->Count(); ++i) {
        const String item = FItems->Get(i);
        bool accept = ItemStartsWith(item, text);
        if (OnFilterItem) OnFilterItem(sender, item, accept);
        if (accept) target->Add(item);
        if (i % 100 == 0 && FCancelIfKeyWaiting && gKeyWaiting && gKeyWaiting()) return false;
    }
    return true;
}

void TMRUListGx::DropDown() {
    if (OnDropDown) OnDropDown(this);
}

void TMRUListGx::CloseUp(bool accept) {
    if (OnCloseUp) OnCloseUp(this, accept);
}
