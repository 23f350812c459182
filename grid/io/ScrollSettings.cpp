// ScrollSettings.cpp - the drag-scroll settings.
#include "grid/io/ScrollSettings.h"

#include "platform/rtl/TypInfo.h"

HX_CLASS_IMPL_DESCRIBED(TDragScrollDelays)
HX_CLASS_IMPL_DESCRIBED(TDragScrollMargins)
HX_CLASS_IMPL_DESCRIBED(TDragScrollOptions)

void TDragScrollDelays::Describe(TClassInfoBuilder& b) {
    b.Property("InitialDelay", &TDragScrollDelays::InitialDelay, &TDragScrollDelays::InitialDelay).Default(1000);
    b.Property("RepeatDelay", &TDragScrollDelays::RepeatDelay, &TDragScrollDelays::RepeatDelay).Default(250);
}

void TDragScrollDelays::Assign(TPersistent* source) {
    auto* from = dynamic_cast<TDragScrollDelays*>(source);
    if (!from) return inherited::Assign(source);
    InitialDelay = from->InitialDelay;
    RepeatDelay = from->RepeatDelay;
}

void TDragScrollMargins::Describe(TClassInfoBuilder& b) {
    using M = TDragScrollMargins;
    b.Property("TopMargin", &M::TopMargin, &M::TopMargin).Default(50);
    b.Property("BottomMargin", &M::BottomMargin, &M::BottomMargin).Default(50);
    b.Property("LeftMargin", &M::LeftMargin, &M::LeftMargin).Default(50);
    b.Property("RightMargin", &M::RightMargin, &M::RightMargin).Default(50);
}

void TDragScrollMargins::Assign(TPersistent* source) {
    auto* from = dynamic_cast<TDragScrollMargins*>(source);
    if (!from) return inherited::Assign(source);
    TopMargin = from->TopMargin;
    BottomMargin = from->BottomMargin;
    LeftMargin = from->LeftMargin;
    RightMargin = from->RightMargin;
}

TDragScrollOptions::TDragScrollOptions() : FDelays(new TDragScrollDelays), FMargins(new TDragScrollMargins) {}

TDragScrollOptions::~TDragScrollOptions() {
    delete FDelays;
    delete FMargins;
}

void TDragScrollOptions::Describe(TClassInfoBuilder& b) {
    b.Property("Active", &TDragScrollOptions::Active, &TDragScrollOptions::Active).Default(false);
    b.Property("Delays", &TDragScrollOptions::Delays, &TDragScrollOptions::SetDelays);
    b.Property("Margins", &TDragScrollOptions::Margins, &TDragScrollOptions::SetMargins);
}

void TDragScrollOptions::Assign(TPersistent* source) {
    auto* from = dynamic_cast<TDragScrollOptions*>(source);
    if (!from) return inherited::Assign(source);
    FMargins->Assign(from->FMargins);
    FDelays->Assign(from->FDelays);
    Active = from->Active;
}
