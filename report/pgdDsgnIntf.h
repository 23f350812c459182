// pgdDsgnIntf.h - the report engine's interface to a designer: the registries of report object classes
// (with their toolbar images), property editors and export filters, and the family of property editors
// that turn property values into texts, value lists and dialogs. This system has no designer: the
// dot-matrix objects register their classes, dialog components look up their image when drawn, and the
// preview builds its export menu from the (empty) export-filter registry.
#pragma once

#include <vector>

#include "platform/rtl/Collections.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/TypInfo.h"
#include "platform/ui/Bitmap.h"

class TpgdObjectItem : public TCollectionItem {
    HX_CLASS(TpgdObjectItem, TCollectionItem)
public:
    explicit TpgdObjectItem(TCollection* collection) : TCollectionItem(collection) {}
    ~TpgdObjectItem() override;

    TClass ClassRef = nullptr;  // null for a plain group entry
    TBitmap* ButtonBitmap = nullptr;  // owned, dormant
    Integer ButtonImageIndex = -1;     // in the resources' object-button images
    String Text1, Text2;
    Word Group = 0;
    Byte Kind = 0;  // 1 datasets and databases, 2 printable objects, 4 dialog controls and components
};

class TpgdObjectCollection : public TCollection {
    HX_CLASS(TpgdObjectCollection, TCollection)
public:
    TpgdObjectCollection();
    TpgdObjectItem* Items(Integer index) const { return static_cast<TpgdObjectItem*>(TCollection::Items(index)); }
    // The first registration of the class, or null.
    TpgdObjectItem* FindClass(TClass cls) const;
};

class TpgdPropertyEditor;
using TpgdPropertyEditorClass = TpgdPropertyEditor* (*)(TObject* designer);

class TpgdPropertyEditorItem : public TCollectionItem {
    HX_CLASS(TpgdPropertyEditorItem, TCollectionItem)
public:
    explicit TpgdPropertyEditorItem(TCollection* collection) : TCollectionItem(collection) {}
    String PropertyType;         // the type's name ("TColor", "String" ...)
    TClass ObjectClass = nullptr;  // null: any class
    String PropertyName;          // empty: any name
    TpgdPropertyEditorClass EditorClass = nullptr;
};

class TpgdPropertyEditorCollection : public TCollection {
    HX_CLASS(TpgdPropertyEditorCollection, TCollection)
public:
    TpgdPropertyEditorCollection();
    TpgdPropertyEditorItem* Items(Integer index) const {
        return static_cast<TpgdPropertyEditorItem*>(TCollection::Items(index));
    }
    Integer EventEditorIndex = -1;
};

class TpgdExportFilterItem : public TCollectionItem {
    HX_CLASS(TpgdExportFilterItem, TCollectionItem)
public:
    explicit TpgdExportFilterItem(TCollection* collection) : TCollectionItem(collection) {}
    TObject* Filter = nullptr;
};

class TpgdExportFilterCollection : public TCollection {
    HX_CLASS(TpgdExportFilterCollection, TCollection)
public:
    TpgdExportFilterCollection();
    TpgdExportFilterItem* GetItem(Integer index) const {
        return static_cast<TpgdExportFilterItem*>(TCollection::Items(index));
    }
};

// The registries, made on first use and freed by the unit's finish step.
TpgdObjectCollection* GetObjects();
TpgdPropertyEditorCollection* GetPropertyEditors();
TpgdExportFilterCollection* GetExportFilters();

// Nothing when the class is already registered in the group; otherwise the class also enters the class
// registry (so templates can create it by name). kind 0 with a class is derived from the class.
void RegisterObject(TClass cls, TBitmap* buttonBitmap, const String& text1, const String& text2, Word group,
                    Integer buttonImageIndex, Byte kind);
void RegisterPropertyEditor(const String& propertyType, TClass objectClass, const String& propertyName,
                            TpgdPropertyEditorClass editorClass);

// Attribute values of GetAttributes.
enum TpgdPropertyAttribute : Integer {
    paMultiSelect = 1,
    paSortList = 2,
    paValueList = 4,
    paDialog = 8,
    paSubProperties = 16,
    paReadOnly = 32,
    paOwnerDrawn = 64,
};

class TpgdPropertyEditor : public TObject {
    HX_CLASS(TpgdPropertyEditor, TObject)
public:
    explicit TpgdPropertyEditor(TObject* designer);
    ~TpgdPropertyEditor() override;

    // The objects edited and their property (one per object).
    void AddObject(TPersistent* object, const TPropInfo* prop);

    virtual bool Edit();
    virtual Integer GetAttributes() { return 8; }
    virtual String GetName() const;
    virtual Integer GetExtraListWidth() { return Offset + 2; }
    virtual String GetValue() { return "(Unknown)"; }
    virtual void GetValues();
    virtual void SetValue(const String&) {}
    virtual void DrawListItem(TCanvas* canvas, Integer index, const RECT& rect);
    virtual void DrawValue(TCanvas* canvas, const RECT& rect);

    TStringList* Values() const { return FValues; }
    Integer Offset = 0;  // drawing offset in pixels

protected:
    Int64 GetOrdValue() const;
    void SetOrdValue(Int64 value);
    Extended GetFloatValue() const;
    void SetFloatValue(Extended value);
    String GetStrValue() const;
    void SetStrValue(const String& value);
    const TPropInfo* Prop() const { return FProps.empty() ? nullptr : FProps.front(); }

    TObject* FDesigner;
    std::vector<TPersistent*> FObjects;
    std::vector<const TPropInfo*> FProps;
    TStringList* FValues;
};

#define HX_PGD_EDITOR(Self, Base, Body)                                        \
    class Self : public Base {                                                 \
        HX_CLASS(Self, Base)                                                   \
    public:                                                                    \
        explicit Self(TObject* designer) : Base(designer) {}                   \
        static TpgdPropertyEditor* Make(TObject* designer) { return new Self(designer); } \
        Body                                                                   \
    };

HX_PGD_EDITOR(TpgdIntegerProperty, TpgdPropertyEditor, String GetValue() override; void SetValue(const String& v) override;)
HX_PGD_EDITOR(TpgdStringProperty, TpgdPropertyEditor, String GetValue() override; void SetValue(const String& v) override;)
HX_PGD_EDITOR(TpgdClassProperty, TpgdPropertyEditor, Integer GetAttributes() override { return 56; } String GetValue() override;)
HX_PGD_EDITOR(TpgdShortCutProperty, TpgdPropertyEditor,
              Integer GetAttributes() override { return 9; } String GetValue() override;
              void SetValue(const String& v) override; void GetValues() override;)
HX_PGD_EDITOR(TpgdDateTimeProperty, TpgdPropertyEditor, String GetValue() override; void SetValue(const String& v) override;)
HX_PGD_EDITOR(TpgdDateProperty, TpgdPropertyEditor, String GetValue() override; void SetValue(const String& v) override;)
HX_PGD_EDITOR(TpgdTimeProperty, TpgdPropertyEditor, String GetValue() override; void SetValue(const String& v) override;)
HX_PGD_EDITOR(TpgdNameProperty, TpgdStringProperty, Integer GetAttributes() override { return 0; })
HX_PGD_EDITOR(TpgdFontNameProperty, TpgdStringProperty, Integer GetAttributes() override { return 11; } void GetValues() override;)
HX_PGD_EDITOR(TpgdColorProperty, TpgdIntegerProperty,
              Integer GetAttributes() override { return 73; } String GetValue() override;
              void SetValue(const String& v) override; void GetValues() override; bool Edit() override;
              void DrawListItem(TCanvas* canvas, Integer index, const RECT& rect) override;
              void DrawValue(TCanvas* canvas, const RECT& rect) override;)
HX_PGD_EDITOR(TpgdFontCharsetProperty, TpgdIntegerProperty,
              Integer GetAttributes() override { return 11; } String GetValue() override;
              void SetValue(const String& v) override; void GetValues() override;)
HX_PGD_EDITOR(TpgdModalResultProperty, TpgdIntegerProperty,
              Integer GetAttributes() override { return 9; } String GetValue() override;
              void SetValue(const String& v) override; void GetValues() override;)
HX_PGD_EDITOR(TpgdCursorProperty, TpgdIntegerProperty,
              Integer GetAttributes() override { return 11; } String GetValue() override;
              void SetValue(const String& v) override; void GetValues() override;)
HX_PGD_EDITOR(TpgdFontProperty, TpgdClassProperty, Integer GetAttributes() override { return 60; } bool Edit() override;)
#undef HX_PGD_EDITOR

// The unit's steps: the editor registrations of program start, and freeing the registries.
void StartDsgnIntfUnit();
void FinishDsgnIntfUnit();
