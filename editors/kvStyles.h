// kvStyles.h - named styles (colour, text colour, font, background bitmap, each with a flag saying it is
// set), the style-slot sets controls keep (TkvCustomStyles: slot index -> style), style sheets (named,
// shareable slot sets) and the repository component on a form that owns styles and sheets and streams them
// as its children.
//
// A style tells every slot set that uses it when it changes or goes away; a slot set tells its owner
// (Changed) and, when it belongs to a sheet, every set that uses the sheet.
#pragma once

#include <memory>
#include <vector>

#include "editors/kvClasses.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/GraphicsObjects.h"

class TkvCustomStyles;
class TkvCustomStyleSheet;
class TkvStyleRepository;

enum TkvStyleValue : Byte { svBitmap, svColor, svFont, svTextColor };
HX_ENUM_INFO(TkvStyleValue, svBitmap, svColor, svFont, svTextColor)
using TkvStyleValues = Byte;  // bit (1 << TkvStyleValue) per value
constexpr TkvStyleValues kvStyleFlag(TkvStyleValue value) { return TkvStyleValues(1u << value); }

class TkvCustomStyle : public TComponent {
    HX_CLASS(TkvCustomStyle, TComponent)
public:
    explicit TkvCustomStyle(TComponent* owner) : TComponent(owner) {}
    ~TkvCustomStyle() override;
    static void Describe(TClassInfoBuilder&) {}

    TkvStyleRepository* StyleRepository() const { return FStyleRepository; }
    void PlaceInRepository(TkvStyleRepository* repository);

    virtual void Changed();
    virtual void AddListener(TkvCustomStyles* styles);
    virtual void RemoveListener(TkvCustomStyles* styles);
    virtual void RestoreDefaults() {}

    TComponent* GetParentComponent() const override;
    bool HasParent() const override { return FStyleRepository != nullptr; }
    void SetParentComponent(TComponent* parent) override;
    void ReadState(TReader* reader) override;

private:
    std::vector<TkvCustomStyles*> FListeners;
    bool FListenersGone = false;
    TkvStyleRepository* FStyleRepository = nullptr;
};

class TkvStyle : public TkvCustomStyle {
    HX_CLASS(TkvStyle, TkvCustomStyle)
public:
    explicit TkvStyle(TComponent* owner);
    ~TkvStyle() override;
    static void Describe(TClassInfoBuilder& builder);
    void Assign(TPersistent* source) override;
    void RestoreDefaults() override;

    TkvStyleValues AssignedValues() const { return FAssignedValues; }
    void WriteAssignedValues(TkvStyleValues value);
    TBitmap* Bitmap() const { return FBitmap.get(); }
    void WriteBitmap(TBitmap* value) { FBitmap->Assign(value); }
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    TFont* Font() const { return FFont.get(); }
    void SetFont(TFont* value) { FFont->Assign(value); }
    TColor TextColor() const { return FTextColor; }
    void SetTextColor(TColor value);
    bool IsValueSet(TkvStyleValue value) const { return FAssignedValues & kvStyleFlag(value); }

private:
    void BitmapModified(TObject*);
    void FontModified(TObject*);
    void SetFlag(TkvStyleValue value, bool on);
    bool StoresBitmap() const { return IsValueSet(svBitmap); }
    bool StoresColor() const { return IsValueSet(svColor); }
    bool StoresFont() const { return IsValueSet(svFont); }
    bool StoresTextColor() const { return IsValueSet(svTextColor); }

    TkvStyleValues FAssignedValues = 0;
    std::unique_ptr<TBitmap> FBitmap;
    TColor FColor = clDefault;
    std::unique_ptr<TFont> FFont;
    TColor FTextColor = clDefault;
};

// The style slots of a control (or of a sheet): slot index -> style.
class TkvCustomStyles : public TkvInterfacedPersistent {
    HX_CLASS(TkvCustomStyles, TkvInterfacedPersistent)
public:
    struct TItem {
        Integer Index;
        TkvCustomStyle* Style;
    };

    explicit TkvCustomStyles(TPersistent* owner) : TkvInterfacedPersistent(owner) {}
    ~TkvCustomStyles() override;
    void Assign(TPersistent* source) override;

    Integer ItemCount() const { return static_cast<Integer>(FItems.size()); }
    const TItem& GetItem(Integer i) const { return FItems.at(size_t(i)); }
    // The style of a slot, or nil.
    TkvCustomStyle* GetValue(Integer index) const;
    // Puts a style into a slot (nil empties it) and reports the slot's change.
    void SetValue(Integer index, TkvCustomStyle* style);
    void DeleteItem(Integer i);
    void StyleChanged(TkvCustomStyle* style);
    void StyleRemoved(TkvCustomStyle* style);

    TkvCustomStyleSheet* OwnerStyleSheet() const { return FOwnerStyleSheet; }
    void SetOwnerStyleSheet(TkvCustomStyleSheet* sheet) { FOwnerStyleSheet = sheet; }
    TkvCustomStyleSheet* StyleSheet() const { return FStyleSheet; }
    bool CanUseStyleSheet(TkvCustomStyleSheet* sheet) const;
    void SetStyleSheet(TkvCustomStyleSheet* sheet);

    // A control's set repaints here.
    virtual void Changed(Integer index) {}
    virtual void NotifySlotChanged(Integer index);

private:
    static void CollectSheetIndexes(TkvCustomStyleSheet* sheet, std::vector<Integer>& indexes);

    std::vector<TItem> FItems;
    bool FDestroying = false;
    TkvCustomStyleSheet* FOwnerStyleSheet = nullptr;
    TkvCustomStyleSheet* FStyleSheet = nullptr;
};
using TkvCustomStylesFactory = TkvCustomStyles* (*)(TPersistent* owner);

class TkvCustomStyleSheet : public TkvComponent {
    HX_CLASS(TkvCustomStyleSheet, TkvComponent)
public:
    explicit TkvCustomStyleSheet(TComponent* owner) : TkvCustomStyleSheet(owner, &NewStyles) {}
    ~TkvCustomStyleSheet() override;
    static void Describe(TClassInfoBuilder& builder);
    void Assign(TPersistent* source) override;

    bool BuiltIn() const { return FBuiltIn; }
    String ReadCaption() const { return FCaption.empty() ? Name() : FCaption; }
    void WriteCaption(const String& value);
    TkvCustomStyles* Styles() const { return FStyles.get(); }
    TkvStyleRepository* StyleRepository() const { return FStyleRepository; }
    void PlaceInRepository(TkvStyleRepository* repository);
    Integer UserCount() const { return static_cast<Integer>(FUsedBy.size()); }
    void AttachStyles(TkvCustomStyles* styles);
    void DetachStyles(TkvCustomStyles* styles);
    void NotifyUsers(Integer index);
    // The class of the slot set the sheet holds (chosen by the sheet class's constructor).
    TClass StylesClass() const { return FStyles->ClassType(); }

    TComponent* GetParentComponent() const override;
    bool HasParent() const override { return FStyleRepository != nullptr; }
    void SetParentComponent(TComponent* parent) override;
    void ReadState(TReader* reader) override;

protected:
    TkvCustomStyleSheet(TComponent* owner, TkvCustomStylesFactory stylesFactory);
    void CollectLinkedComponents(TList* list) override;
    void DefineProperties(TFiler* filer) override;

private:
    static TkvCustomStyles* NewStyles(TPersistent* owner) { return new TkvCustomStyles(owner); }
    bool StoresCaption() const { return !FCaption.empty(); }

    bool FBuiltIn;
    String FCaption;
    TkvStyleRepository* FStyleRepository = nullptr;
    std::unique_ptr<TkvCustomStyles> FStyles;
    std::vector<TkvCustomStyles*> FUsedBy;
};

class TkvStyleRepository : public TComponent {
    HX_CLASS(TkvStyleRepository, TComponent)
public:
    explicit TkvStyleRepository(TComponent* owner) : TComponent(owner) {}
    ~TkvStyleRepository() override;
    static void Describe(TClassInfoBuilder&) {}

    using TStyleFactory = TkvCustomStyle* (*)(TComponent* owner);
    using TSheetFactory = TkvCustomStyleSheet* (*)(TComponent* owner);
    virtual TkvCustomStyle* MakeItem(TStyleFactory styleClass) { return MakeItemEx(styleClass, this); }
    virtual TkvCustomStyle* MakeItemEx(TStyleFactory styleClass, TComponent* owner);
    virtual TkvCustomStyleSheet* CreateStyleSheet(TSheetFactory sheetClass) {
        return CreateStyleSheetEx(sheetClass, this);
    }
    virtual TkvCustomStyleSheet* CreateStyleSheetEx(TSheetFactory sheetClass, TComponent* owner);

    void AddStyle(TkvCustomStyle* style);
    void RemoveStyle(TkvCustomStyle* style);
    void AddStyleSheet(TkvCustomStyleSheet* sheet);
    void RemoveStyleSheet(TkvCustomStyleSheet* sheet);
    Integer Count() const { return static_cast<Integer>(FItems.size()); }
    Integer StyleSheetCount() const { return static_cast<Integer>(FStyleSheets.size()); }
    TkvCustomStyle* GetItem(Integer i) const { return FItems.at(size_t(i)); }
    TkvCustomStyleSheet* GetStyleSheet(Integer i) const { return FStyleSheets.at(size_t(i)); }

    void GetChildren(const TGetChildProc& proc, TComponent* root) override;

private:
    std::vector<TkvCustomStyle*> FItems;
    std::vector<TkvCustomStyleSheet*> FStyleSheets;
};

template <class T>
TkvCustomStyle* NewStyleOf(TComponent* owner) {
    return new T(owner);
}

void StartKvStyles();
void FinishKvStyles();
