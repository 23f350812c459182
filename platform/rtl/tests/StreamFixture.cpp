#include "StreamFixture.h"

#include <algorithm>

#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/Reader.h"
#include "platform/rtl/Writer.h"

namespace streamfixture {

std::string& EventLog() {
    static std::string log;
    return log;
}

HX_CLASS_IMPL_DESCRIBED(TPen)
HX_CLASS_IMPL_DESCRIBED(TRow)
HX_COMPONENT_IMPL(TProbe)
HX_COMPONENT_IMPL(TProbeForm)
HX_COMPONENT_IMPL(TDerivedForm)

void TPen::Describe(TClassInfoBuilder& b) {
    b.Property("Color", &TPen::FColor, &TPen::FColor).Default(0);
    b.Property("Tone", &TPen::FTone, &TPen::FTone).Default(toLow);
}

void TRow::Describe(TClassInfoBuilder& b) {
    b.Property("Caption", &TRow::FCaption, &TRow::FCaption);
    b.Property("Weight", &TRow::FWeight, &TRow::FWeight).Default(1);
    b.Property("Target", &TRow::FTarget, &TRow::FTarget);
}

TProbe::TProbe(TComponent* owner)
    : TComponent(owner), FRows(std::make_unique<TCollection>(TRow::StaticClass(), &NewCollectionItem<TRow>)) {}

TProbe::~TProbe() {
    SetParentComponent(nullptr);
    for (TProbe* child : FChildren)
        child->FParent = nullptr;
}

void TProbe::Describe(TClassInfoBuilder& b) {
    b.Property("Count", &TProbe::FCount, &TProbe::FCount).Default(3);
    b.Property("Letter", &TProbe::FLetter, &TProbe::FLetter);
    b.Property("WideLetter", &TProbe::FWideLetter, &TProbe::FWideLetter);
    b.Property("Tone", &TProbe::FTone, &TProbe::FTone).Default(toMid);
    b.Property("Enabled", &TProbe::FEnabled, &TProbe::FEnabled).Default(true);
    b.Property("Marks", &TProbe::FMarks, &TProbe::FMarks).SetOf<TMark>().Default(1 << mkA);
    b.Property("Ratio", &TProbe::FRatio, &TProbe::FRatio);
    b.Property("Scale", &TProbe::FScale, &TProbe::FScale);
    b.Property("Precise", &TProbe::FPrecise, &TProbe::FPrecise);
    b.Property("Price", &TProbe::FPrice, &TProbe::FPrice).Float(ftCurrency);
    b.Property("When", &TProbe::FWhen, &TProbe::FWhen).Float(ftDateTime);
    b.Property("Caption", &TProbe::FCaption, &TProbe::FCaption);
    b.Property("WideCaption", &TProbe::FWideCaption, &TProbe::FWideCaption);
    b.Property("Big", &TProbe::FBig, &TProbe::FBig).Default(0);
    b.Property("Value", &TProbe::FValue, &TProbe::FValue);
    b.Property("Hidden", &TProbe::FHidden, &TProbe::FHidden).Stored(false);
    b.Property("Computed", &TProbe::FCount);  // read-only
    b.Property("Partner", &TProbe::FPartner, &TProbe::FPartner);
    b.Property("OnFire", &TProbe::FOnFire, &TProbe::FOnFire);
    b.Property("Pen", &TProbe::Pen);
    b.Property("Rows", &TProbe::Rows);
    b.Property("Lines", &TProbe::Lines);
}

void TProbe::DefineProperties(TFiler* filer) {
    inherited::DefineProperties(filer);
    const TPersistent* ancestor = filer->Ancestor();
    const bool hasData =
        ancestor && ancestor->Is<TProbe>() ? FBlob != static_cast<const TProbe*>(ancestor)->FBlob : !FBlob.empty();
    filer->DefineBinaryProperty(
        "Blob",
        [this](TStream* s) {
            FBlob.assign(static_cast<size_t>(s->Size()), '\0');
            s->ReadBuffer(FBlob.data(), static_cast<Integer>(FBlob.size()));
        },
        [this](TStream* s) { s->WriteBuffer(FBlob.data(), static_cast<Integer>(FBlob.size())); }, hasData);
}

void TProbe::Loaded() {
    inherited::Loaded();
    EventLog() += Name() + ";";
}

void TProbe::SetParentComponent(TComponent* parent) {
    if (FParent) std::erase(FParent->FChildren, this);
    FParent = parent && parent->Is<TProbe>() ? static_cast<TProbe*>(parent) : nullptr;
    if (FParent) FParent->FChildren.push_back(this);
}

void TProbe::GetChildren(const TGetChildProc& proc, TComponent* root) {
    // The root also lists what it owns without a parent, as a form lists its non-visual components.
    if (root == this)
        for (Integer i = 0; i < ComponentCount(); ++i) {
            TComponent* owned = Components(i);
            if (!owned->GetParentComponent()) proc(owned);
        }
    for (TProbe* child : FChildren)
        proc(child);
}

void TProbe::Notification(TComponent* component, TOperation operation) {
    inherited::Notification(component, operation);
    if (operation == opRemove && component == FPartner) FPartner = nullptr;
}

void TProbeForm::Describe(TClassInfoBuilder& b) {
    b.Field("Panel", &TProbeForm::Panel);
    b.Field("Button", &TProbeForm::Button);
    b.Method<&TProbeForm::FireClick>("FireClick");
    b.Method<&TProbeForm::CountChanged>("CountChanged");
}

void TProbeForm::FireClick(TObject* sender) {
    EventLog() += "FireClick(" + static_cast<TComponent*>(sender)->Name() + ");";
}

void TDerivedForm::Describe(TClassInfoBuilder& b) { b.Field("Extra", &TDerivedForm::Extra); }

void RegisterFixtureClasses() {
    RegisterClasses({TProbe::StaticClass(), TProbeForm::StaticClass(), TDerivedForm::StaticClass()});
}

}  // namespace streamfixture
