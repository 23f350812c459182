// pgdComponent.h - the base of every report object (TpgdComponent): a tree of parent and ordered children
// beside the class library's ownership (the report owns every object of it), a position and size in
// floating-point design pixels (96 per inch), a font that can follow the parent's, names unique within the
// report, whole-tree load and save through the XML serializer, and the attribute differences that prepared
// pages keep. TpgdReportComponent adds what printable objects need; TpgdDialogComponent is the base of
// non-visual objects (datasets), TpgdDialogControl of objects that wrap a window control.
#pragma once

#include <vector>

#include "platform/rtl/Lists.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SyncObjs.h"
#include "platform/ui/Controls.h"
#include "report/pgdUtils.h"
#include "report/pgdXMLSerializer.h"

class TpgdReport;
class TpgdPage;

enum TpgdRestriction { rfDontModify, rfDontSize, rfDontMove, rfDontDelete, rfDontEdit };
HX_ENUM_INFO(TpgdRestriction, rfDontModify, rfDontSize, rfDontMove, rfDontDelete, rfDontEdit)
using TpgdRestrictions = Cardinal;  // bit per TpgdRestriction

// What prepared pages do with an object.
enum TpgdObjectStyleFlag : Cardinal {
    osShownInPrepared = 1,      // taken onto prepared pages while Visible
    osKeepAllAttributes = 2,    // kept with all its published properties, not only its differences
};
using TpgdObjectStyle = Cardinal;

// Design pixels per millimetre, and the character cell of dot-matrix pages.
constexpr Extended pg01cm = 3.77953;
constexpr Extended pg1CharX = 9.6;
constexpr Extended pg1CharY = 17;

// Two reals differ when they are more than 0.0001 apart.
bool FloatDiff(Extended a, Extended b);
// X rounded to 8 decimal places.
Extended Round8(Extended x);
// Round to nearest, halves to even.
Integer RoundHalfEven(Extended x);

class TpgdComponent : public TComponent, public IpgdSerializable {
    HX_CLASS(TpgdComponent, TComponent)
public:
    // With a report object as owner the object becomes its child and the report (or, outside a report,
    // that object) its class-library owner; any other owner just owns it.
    explicit TpgdComponent(TComponent* owner);
    ~TpgdComponent() override;
    static void Describe(TClassInfoBuilder& builder) {}
    // A new object of cls made for a designer: restrictions apply to it (none is made in this system).
    static TpgdComponent* CreateDesigning(TClass cls, TComponent* owner);

    // --- the tree ---
    TpgdComponent* Parent() const { return FParent; }
    virtual void SetParent(TpgdComponent* value);
    TList* Objects() const { return FObjects; }
    Integer ObjectCount() const { return FObjects->Count(); }
    TpgdComponent* ObjectAt(Integer index) const { return static_cast<TpgdComponent*>(FObjects->Items(index)); }
    // All descendants in depth-first pre-order, as GetAllObjects left them.
    TList* AllObjects() const { return FAllObjects; }
    void GetAllObjects();
    virtual TList* GetObjects() { return FObjects; }
    // The first descendant of that name (without case), or null.
    TpgdComponent* FindObject(const String& name);
    TpgdReport* GetReport() const;
    TpgdPage* GetPage() const;

    // --- position and size, design pixels relative to the parent ---
    Extended Left() const { return FLeft; }
    virtual void SetLeft(Extended value);
    Extended Top() const { return FTop; }
    virtual void SetTop(Extended value);
    Extended Width() const { return FWidth; }
    virtual void SetWidth(Extended value);
    Extended Height() const { return FHeight; }
    virtual void SetHeight(Extended value);
    void SetBounds(Extended left, Extended top, Extended width, Extended height);
    // Summed up the parents, stopping below a dialog page.
    Extended AbsLeft() const;
    Extended AbsTop() const;

    // --- font and the other shared properties ---
    TFont* Font() const { return FFont; }
    virtual void SetFont(TFont* value);
    bool ParentFont() const { return FParentFont; }
    virtual void SetParentFont(bool value);
    bool IsFontStored() const { return !FParentFont; }
    virtual void ApplyFontToChildren();
    bool Visible() const { return FVisible; }
    virtual void SetVisible(bool value) { FVisible = value; }
    Integer GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(Integer value) { FGroupIndex = value; }
    TpgdRestrictions Restrictions() const { return FRestrictions; }
    void SetRestrictions(TpgdRestrictions value) { FRestrictions = value; }
    const String& Description() const { return FDescription; }
    void SetDescription(const String& value) { FDescription = value; }

    // --- names ---
    // A change of letter case only is dropped; a name another object of the report has raises "prDupl".
    void SetName(const String& name) override;
    // Gives the object the first free name of its base name: Memo1, Memo2, ...
    void MakeUniqueName();
    // The stem of generated names: the class name without "Tpgd" and "View".
    virtual String BaseName() const;

    // --- state ---
    bool Designing() const { return FDesigning; }
    void SetDesigning(bool value) { FDesigning = value; }
    bool IsLoading() const { return FLoading || InState(csLoading); }
    bool IsAncestor() const { return InState(csAncestor) || FAncestorFlag; }
    void SetAncestorFlag(bool value) { FAncestorFlag = value; }
    bool Writing() const { return FWriting; }
    TpgdObjectStyle ObjectStyle() const { return FObjectStyle; }
    void SetObjectStyle(TpgdObjectStyle value) { FObjectStyle = value; }
    // The reference object of prepared pages, the short name it is stored under, and (for a source
    // copy) the text a prepared object is rebuilt from.
    TpgdComponent* DefaultObject = nullptr;
    String Alias;
    String SourceDescription;

    // --- virtual steps ---
    virtual String GetKindCaption() const { return ClassName(); }
    // Dot-matrix pages place their objects on a grid of character cells.
    virtual bool IsCharacterGrid() const { return false; }
    virtual void ArrangeAlignedChildren();
    // Called before every run; no class of this system uses it.
    virtual void BeforeStartReport() {}
    // Frees the children, keeping those that come from an ancestor (cleared in turn).
    virtual void Clear();
    virtual void LoadFromStream(TStream* stream);
    virtual void SaveToStream(TStream* stream, bool saveChildren = true, bool saveDefaultValues = false);
    // The attribute text of this object on a prepared page, against a default object of its class.
    virtual String DiffAttributes(TpgdComponent* defaultObject);

    // Assigns a report object by streaming it (without children); other sources as usual.
    void Assign(TPersistent* source) override;
    void CopyWithChildren(TpgdComponent* source);
    // All published properties as attribute text, then (with a default object) the differences.
    String AllDiffAttributes(TpgdComponent* defaultObject);
    String CommonDiffAttributes(TpgdComponent* defaultObject);

    // Form streaming: the children are written below the object and read back into it.
    void GetChildren(const TGetChildProc& proc, TComponent* root) override;
    bool HasParent() const override { return FParent != nullptr || WantsParentInForm(); }
    TComponent* GetParentComponent() const override { return FParent; }
    void SetParentComponent(TComponent* parent) override;

    // IpgdSerializable
    void SetSerialLoading(bool loading) override { FLoading = loading; }
    void SetSerialWriting(bool writing) override { FWriting = writing; }
    bool SerialWriting() const override { return FWriting; }
    bool IsSerialAncestor() const override { return IsAncestor(); }
    bool IsSerialReport() const override { return false; }
    std::vector<TComponent*> SerialChildren() const override;
    TComponent* FindSerialObject(const String& name) const override;
    void SetSerialBound(char which, Extended value) override;
    void SetSerialParent(TComponent* parent) override { SetParent(dynamic_cast<TpgdComponent*>(parent)); }

protected:
    void Notification(TComponent* component, TOperation operation) override;
    // True for classes that belong below a parent when read from a form stream.
    virtual bool WantsParentInForm() const { return true; }
    // Prepared pages: bands always keep their Top; a memo whose width follows its text keeps no Width.
    virtual bool DiffAlwaysTop() const { return false; }
    virtual bool DiffSkipsWidth() const { return false; }
    void FontChanged(TObject* sender);
    // The bounds written directly, past the virtual setters.
    void StoreLeft(Extended value) { FLeft = value; }
    void StoreTop(Extended value) { FTop = value; }
    void StoreWidth(Extended value) { FWidth = value; }
    void StoreHeight(Extended value) { FHeight = value; }

    TpgdObjectStyle FObjectStyle = osShownInPrepared;
    Extended FSavedBounds[4] = {0, 0, 0, 0};

private:
    bool Restricted(TpgdRestriction restriction) const {
        return FDesigning && (FRestrictions >> restriction & 1);
    }
    void DetachFromParent();
    TpgdComponent* FindDescendant(const String& name) const;
    void CollectDescendants(TList* list) const;

    TpgdComponent* FParent = nullptr;
    TList* FObjects;
    TList* FAllObjects;
    TFont* FFont;
    Extended FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
    bool FParentFont = true;
    bool FVisible = true;
    Integer FGroupIndex = 0;
    TpgdRestrictions FRestrictions = 0;
    String FDescription;
    bool FDesigning = false;
    bool FLoading = false;
    bool FWriting = false;
    bool FAncestorFlag = false;
};

// Printable objects: a shift list for the engine, the output steps and drawing.
class TpgdReportComponent : public TpgdComponent {
    HX_CLASS(TpgdReportComponent, TpgdComponent)
public:
    explicit TpgdReportComponent(TComponent* owner);
    ~TpgdReportComponent() override;
    static void Describe(TClassInfoBuilder& builder);

    // Scale and offset take design pixels to device pixels: device = offset + scale * design.
    virtual void Draw(TCanvas* canvas, Extended scaleX, Extended scaleY, Extended offsetX, Extended offsetY) = 0;
    // Keeps the bounds; AfterPrint puts them back.
    virtual void BeforePrint();
    // Views evaluate their contents here.
    virtual void FetchData() {}
    virtual void AfterPrint();
    virtual String GetComponentText() { return String(); }
    TpgdFloatRect GetAbsoluteRect() const;
    // The objects directly below this one that move when it grows (built by the engine).
    TList* ShiftObjects() const { return FShiftObjects; }
    // The engine's per-output state: how much the object grew, its height before a split, and, for an
    // object moved into a vertical band, the horizontal band it is output with.
    Extended StretchAmount = 0;
    Extended SavedHeight = 0;
    TpgdComponent* HomeBand = nullptr;

private:
    TList* FShiftObjects;
};

// Non-visual objects (datasets), shown as icons on the data page and never on prepared pages.
class TpgdDialogComponent : public TpgdReportComponent {
    HX_CLASS(TpgdDialogComponent, TpgdReportComponent)
public:
    explicit TpgdDialogComponent(TComponent* owner);
    static void Describe(TClassInfoBuilder& builder) {}
    // "pLeft" and "pTop": the rounded position, written while the object belongs to a report.
    void DefineProperties(TFiler* filer) override;
    void Draw(TCanvas* canvas, Extended scaleX, Extended scaleY, Extended offsetX, Extended offsetY) override;

protected:
    bool WantsParentInForm() const override { return false; }
};

// An object wrapping a window control (made by the concrete classes; none exists in this system).
class TpgdDialogControl : public TpgdReportComponent {
    HX_CLASS(TpgdDialogControl, TpgdReportComponent)
public:
    explicit TpgdDialogControl(TComponent* owner);
    ~TpgdDialogControl() override;
    static void Describe(TClassInfoBuilder& builder);

    TControl* Control() const { return FControl; }
    String Caption() const;
    void SetCaption(const String& value);
    bool Enabled() const;
    void SetEnabled(bool value);
    String Hint() const;
    void SetHint(const String& value);

    void SetLeft(Extended value) override;
    void SetTop(Extended value) override;
    void SetWidth(Extended value) override;
    void SetHeight(Extended value) override;
    void SetVisible(bool value) override;
    void SetParentFont(bool value) override;
    void ApplyFontToChildren() override;
    void SetParent(TpgdComponent* value) override;
    void SetName(const String& name) override;
    String BaseName() const override;
    void Draw(TCanvas* canvas, Extended scaleX, Extended scaleY, Extended offsetX, Extended offsetY) override;

protected:
    // For the concrete classes: takes the control (owned) and places it.
    void SetControl(TControl* control);

private:
    void PlaceControl();
    TControl* FControl = nullptr;
};

// The hidden form that holds the controls of dialog controls outside a dialog page.
TCustomForm* ParentFormOfDialogControls();

// The process-wide lock of component loading in thread-safe mode and of dialog-page destruction.
TCriticalSection* SerializationLock();
