// kvValueTypes.h - type descriptors for values kept in raw memory slots. For each value type of the data
// layer one descriptor says how big a slot is, how a slot becomes a variant and back, how two slots
// compare, how a slot is written to and read from a stream, and keeps an optional display text beside it.
// Descriptors hold no state: each class has one shared instance (Instance()), listed in the value-type
// class list while the unit runs.
//
// Fixed-size types keep the value in the slot; string, wide-string and variant types keep a pointer to a
// heap holder (nil meaning Null), created by the first store and freed by ReleaseItem; the object type
// keeps an object pointer and frees the object. The class library has no BCD or SQL time-stamp variant
// kinds: their descriptors present values as Double and Date.
#pragma once

#include <vector>

#include "platform/rtl/Streams.h"
#include "platform/rtl/Variant.h"

class TkvValueType : public TObject {
    HX_CLASS(TkvValueType, TObject)
public:
    static const TkvValueType& Instance();

    // Negative, 0 or positive.
    virtual Integer CompareItems(const void* item1, const void* item2) const;
    // Frees what the slot holds (holders, objects) and clears it.
    virtual void ReleaseItem(void* item) const {}
    virtual Integer ItemSize() const { return 0; }
    virtual Variant LoadValue(const void* item) const { return Null; }
    virtual void StoreValue(void* item, const Variant& value) const {}
    // The text of LoadValue; "" when it has none.
    virtual String ItemText(const void* item) const;
    virtual void LoadItemFromStream(void* item, TStream* stream) const;
    virtual void SaveItemToStream(const void* item, TStream* stream) const;
    virtual TVarType VariantTypeCode() const { return varVariant; }
    virtual bool IsStringType() const { return false; }
    // "String", "Integer", ...: the class name without "Tkv" and "ValueType".
    String TypeCaption() const;
    // Casts value in place to VariantTypeCode; true for Null, for the variant type and on success.
    bool CheckAndConvert(Variant& value) const;

    // The display text kept beside an item, in a holder created on first store.
    static void StoreText(String*& holder, const String& text);
    static String HeldText(const String* holder) { return holder ? *holder : String(); }
    static void ReleaseText(String*& holder);
    static void LoadTextFromStream(String*& holder, TStream* stream);
    static void SaveTextToStream(const String* holder, TStream* stream);

protected:
    TkvValueType() = default;
};

class TkvStringValueType : public TkvValueType {
    HX_CLASS(TkvStringValueType, TkvValueType)
public:
    static const TkvStringValueType& Instance();
    Integer CompareItems(const void* item1, const void* item2) const override;
    void ReleaseItem(void* item) const override;
    Integer ItemSize() const override { return sizeof(void*); }
    Variant LoadValue(const void* item) const override;
    void StoreValue(void* item, const Variant& value) const override;
    void LoadItemFromStream(void* item, TStream* stream) const override;
    void SaveItemToStream(const void* item, TStream* stream) const override;
    TVarType VariantTypeCode() const override { return varString; }
    bool IsStringType() const override { return true; }

protected:
    TkvStringValueType() = default;
};

class TkvWideStringValueType : public TkvStringValueType {
    HX_CLASS(TkvWideStringValueType, TkvStringValueType)
public:
    static const TkvWideStringValueType& Instance();
    Integer CompareItems(const void* item1, const void* item2) const override;
    void ReleaseItem(void* item) const override;
    Variant LoadValue(const void* item) const override;
    void StoreValue(void* item, const Variant& value) const override;
    void LoadItemFromStream(void* item, TStream* stream) const override;
    void SaveItemToStream(const void* item, TStream* stream) const override;
    TVarType VariantTypeCode() const override { return varOleStr; }

protected:
    TkvWideStringValueType() = default;
};

// The fixed-size number types share one shape: T in the slot, compared by Compare, written by the
// plain stream routines of their width.
template <class T>
class TkvFixedValueType : public TkvValueType {
public:
    Integer ItemSize() const override { return sizeof(T); }
    void StoreValue(void* item, const Variant& value) const override;

protected:
    static T Get(const void* item);
    static void Set(void* item, T value);
};

#define KV_FIXED_VALUE_TYPE(Name, T)                                                      \
    class Name : public TkvFixedValueType<T> {                                            \
        HX_CLASS(Name, TkvValueType)                                                      \
    public:                                                                               \
        static const Name& Instance();                                                    \
        Integer CompareItems(const void* item1, const void* item2) const override;        \
        Variant LoadValue(const void* item) const override;                               \
        void LoadItemFromStream(void* item, TStream* stream) const override;              \
        void SaveItemToStream(const void* item, TStream* stream) const override;          \
        TVarType VariantTypeCode() const override;                                        \
                                                                                          \
    protected:                                                                            \
        Name() = default;                                                                 \
    };

KV_FIXED_VALUE_TYPE(TkvSmallintValueType, SmallInt)
KV_FIXED_VALUE_TYPE(TkvIntegerValueType, Integer)
KV_FIXED_VALUE_TYPE(TkvWordValueType, Word)
KV_FIXED_VALUE_TYPE(TkvBooleanValueType, Byte)
KV_FIXED_VALUE_TYPE(TkvFloatValueType, double)
KV_FIXED_VALUE_TYPE(TkvCurrencyValueType, Int64)
KV_FIXED_VALUE_TYPE(TkvDateTimeValueType, double)
KV_FIXED_VALUE_TYPE(TkvLargeIntValueType, Int64)
#undef KV_FIXED_VALUE_TYPE

// A decimal of up to 64 digits: Precision digits, two to a byte (high nibble first), the sign in bit 7 of
// SignSpecialPlaces and the number of decimal places in its low six bits.
struct TkvBcd {
    Byte Precision;
    Byte SignSpecialPlaces;
    Byte Fraction[32];
};
static_assert(sizeof(TkvBcd) == 34);
// The nearest decimal of at most 15 significant digits; its text; its value; exact three-way comparison.
TkvBcd DoubleToBcd(double value);
String BcdToStr(const TkvBcd& value);
double BcdToDouble(const TkvBcd& value);
Integer BcdCompare(const TkvBcd& a, const TkvBcd& b);

class TkvFMTBcdValueType : public TkvValueType {
    HX_CLASS(TkvFMTBcdValueType, TkvValueType)
public:
    static const TkvFMTBcdValueType& Instance();
    Integer CompareItems(const void* item1, const void* item2) const override;
    Integer ItemSize() const override { return sizeof(TkvBcd); }
    Variant LoadValue(const void* item) const override;
    void StoreValue(void* item, const Variant& value) const override;
    String ItemText(const void* item) const override;
    TVarType VariantTypeCode() const override { return varDouble; }

protected:
    TkvFMTBcdValueType() = default;
};

struct TkvSQLTimeStamp {
    SmallInt Year;
    Word Month, Day, Hour, Minute, Second;
    Cardinal Fractions;  // milliseconds
};
static_assert(sizeof(TkvSQLTimeStamp) == 16);

class TkvSQLTimeStampValueType : public TkvValueType {
    HX_CLASS(TkvSQLTimeStampValueType, TkvValueType)
public:
    static const TkvSQLTimeStampValueType& Instance();
    Integer CompareItems(const void* item1, const void* item2) const override;
    Integer ItemSize() const override { return sizeof(TkvSQLTimeStamp); }
    Variant LoadValue(const void* item) const override;
    void StoreValue(void* item, const Variant& value) const override;
    TVarType VariantTypeCode() const override { return varDate; }

protected:
    TkvSQLTimeStampValueType() = default;
};

class TkvVariantValueType : public TkvValueType {
    HX_CLASS(TkvVariantValueType, TkvValueType)
public:
    static const TkvVariantValueType& Instance();
    Integer CompareItems(const void* item1, const void* item2) const override;
    void ReleaseItem(void* item) const override;
    Integer ItemSize() const override { return sizeof(void*); }
    Variant LoadValue(const void* item) const override;
    void StoreValue(void* item, const Variant& value) const override;

protected:
    TkvVariantValueType() = default;
};

// An object pointer in the slot; the object is freed with the item; nothing is streamed.
class TkvObjectValueType : public TkvValueType {
    HX_CLASS(TkvObjectValueType, TkvValueType)
public:
    static const TkvObjectValueType& Instance();
    Integer CompareItems(const void* item1, const void* item2) const override;
    void ReleaseItem(void* item) const override;
    Integer ItemSize() const override { return sizeof(TObject*); }
    void LoadItemFromStream(void* item, TStream* stream) const override {}
    void SaveItemToStream(const void* item, TStream* stream) const override {}
    TVarType VariantTypeCode() const override { return varInteger; }

protected:
    TkvObjectValueType() = default;
};

// The registered descriptors, in registration order.
class TkvValueTypeClassList : public TObject {
    HX_CLASS(TkvValueTypeClassList, TObject)
public:
    void AddTypeClass(const TkvValueType* type);
    void RemoveTypeClass(const TkvValueType* type);
    Integer Count() const { return static_cast<Integer>(FItems.size()); }
    const TkvValueType* Items(Integer index) const { return FItems.at(index); }

private:
    std::vector<const TkvValueType*> FItems;
};

TkvValueTypeClassList& GetValueTypeClassList();

// Registers the fourteen descriptors; the end removes them in reverse order and frees the list.
void StartKvValueTypes();
void FinishKvValueTypes();
