// LxHintInfo.cpp - the hint settings: owned notes and picture, copied on assignment.
#include "celltext/LxHintInfo.h"

HX_CLASS_IMPL_DESCRIBED(TLxHintInfo)

void TLxHintInfo::Describe(TClassInfoBuilder& b) {
    b.Property("Title", &TLxHintInfo::Title, &TLxHintInfo::SetTitle);
    b.Property("Notes", &TLxHintInfo::Notes, &TLxHintInfo::SetNotes);
    b.Property("Picture", &TLxHintInfo::Picture, &TLxHintInfo::SetPicture);
    b.Property("ShowHelp", &TLxHintInfo::ShowHelp, &TLxHintInfo::SetShowHelp).Default(0);
}

TLxHintInfo::TLxHintInfo() : FNotes(std::make_unique<TStringList>()), FPicture(std::make_unique<TGDIPPicture>()) {}
TLxHintInfo::~TLxHintInfo() = default;

void TLxHintInfo::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TLxHintInfo*>(source);
    if (!other || other == this) return;
    FTitle = other->FTitle;
    FNotes->Assign(other->FNotes.get());
    FShowHelp = other->FShowHelp;
    FPicture->Assign(other->FPicture.get());
    FWideTitle = other->FWideTitle;
    FWideNotes = other->FWideNotes;
}
