// StreamFixture.h - test classes for the property stream: a component with a published property of
// every kind, nested objects, a collection, string lists, stream-only data, parent/child links, and a
// log of Loaded calls.
#pragma once

#include <memory>
#include <string>

#include "platform/rtl/Collections.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/TypInfo.h"

namespace streamfixture {

enum TTone { toLow, toMid, toHigh };
HX_ENUM_INFO(TTone, toLow, toMid, toHigh)
enum TMark { mkA, mkB, mkC };
HX_ENUM_INFO(TMark, mkA, mkB, mkC)

// Where Loaded calls and handler calls are written down, as "Name;Name;".
std::string& EventLog();

class TPen : public TPersistent {
    HX_CLASS(TPen, TPersistent)
public:
    static void Describe(TClassInfoBuilder& b);
    Integer FColor = 0;
    TTone FTone = toLow;
};

class TProbe;

class TRow : public TCollectionItem {
    HX_CLASS(TRow, TCollectionItem)
public:
    using TCollectionItem::TCollectionItem;
    static void Describe(TClassInfoBuilder& b);
    String FCaption;
    Integer FWeight = 1;
    TProbe* FTarget = nullptr;
};

class TProbe : public TComponent {
    HX_CLASS(TProbe, TComponent)
public:
    explicit TProbe(TComponent* owner);
    ~TProbe() override;
    static void Describe(TClassInfoBuilder& b);

    void DefineProperties(TFiler* filer) override;
    void Loaded() override;
    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override { return FParent; }
    void SetParentComponent(TComponent* parent) override;
    void GetChildren(const TGetChildProc& proc, TComponent* root) override;
    void Notification(TComponent* component, TOperation operation) override;
    TPen* Pen() const { return FPen.get(); }
    TCollection* Rows() const { return FRows.get(); }
    TStringList* Lines() const { return FLines.get(); }

    Integer FCount = 3;
    char FLetter = 'a';
    WideChar FWideLetter = u'b';
    TTone FTone = toMid;
    bool FEnabled = true;
    Cardinal FMarks = 1 << mkA;
    Single FRatio = 0;
    Double FScale = 0;
    Extended FPrecise = 0;
    Double FPrice = 0;
    TDateTime FWhen = 0;
    String FCaption;
    WideString FWideCaption;
    Int64 FBig = 0;
    Variant FValue;
    Integer FHidden = 0;
    TProbe* FPartner = nullptr;
    TNotifyEvent FOnFire;
    std::string FBlob;  // streamed as binary data "Blob"
    std::unique_ptr<TPen> FPen = std::make_unique<TPen>();
    std::unique_ptr<TCollection> FRows;
    std::unique_ptr<TStringList> FLines = std::make_unique<TStringList>();
    TProbe* FParent = nullptr;
    std::vector<TProbe*> FChildren;
};

// A root as a form is one: published fields for its parts and a published handler.
class TProbeForm : public TProbe {
    HX_CLASS(TProbeForm, TProbe)
public:
    using TProbe::TProbe;
    static void Describe(TClassInfoBuilder& b);
    void FireClick(TObject* sender);
    void CountChanged(TObject* sender, Integer count) {}  // another signature than OnFire's

    TProbe* Panel = nullptr;
    TProbe* Button = nullptr;
};

class TDerivedForm : public TProbeForm {
    HX_CLASS(TDerivedForm, TProbeForm)
public:
    using TProbeForm::TProbeForm;
    static void Describe(TClassInfoBuilder& b);
    TProbe* Extra = nullptr;
};

// Registers the classes for reading by name.
void RegisterFixtureClasses();

}  // namespace streamfixture
