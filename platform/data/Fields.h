// Fields.h - TField and its classes, and TFields, the list of a data set's fields. A field reads and
// writes its value through its data set (the current record, the edit buffer or the calculated values)
// and converts between the stored value and the As... forms. Record keeping is left to TDataSet.
#pragma once

#include <unordered_map>
#include <vector>

#include "platform/data/DbBackEnd.h"
#include "platform/data/FieldDefs.h"
#include "platform/rtl/Alignment.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/TypInfo.h"
#include "platform/rtl/Variant.h"

class TDataSet;
class TField;

enum TFieldKind { fkData, fkCalculated, fkLookup, fkInternalCalc, fkAggregate };
HX_ENUM_INFO(TFieldKind, fkData, fkCalculated, fkLookup, fkInternalCalc, fkAggregate)

using TFieldNotifyEvent = TDelegate<void(TField* Sender)>;
using TFieldGetTextEvent = TDelegate<void(TField* Sender, String& Text, bool DisplayText)>;
using TFieldSetTextEvent = TDelegate<void(TField* Sender, const String& Text)>;

class TField : public TComponent {
    HX_CLASS(TField, TComponent)
public:
    explicit TField(TComponent* owner);
    ~TField() override;
    static void Describe(TClassInfoBuilder& builder);

    TDataSet* DataSet() const { return FDataSet; }
    // Joins the data set's field list (leaving the previous one); the set must be closed.
    void SetDataSet(TDataSet* dataSet);

    const String& FieldName() const { return FFieldName; }
    void SetFieldName(const String& name);
    String DisplayName() const { return FDisplayLabel.empty() ? FFieldName : FDisplayLabel; }
    String DisplayLabel() const { return DisplayName(); }
    void SetDisplayLabel(const String& label);
    Integer DisplayWidth() const;
    void SetDisplayWidth(Integer width);
    // Position in the data set's Fields; setting it moves the field there.
    Integer Index() const;
    void SetIndex(Integer index);
    // 1-based column of a data field while the set is open; 0 for other kinds.
    Integer FieldNo() const { return FFieldNo; }
    TFieldType DataType() const { return FDataType; }
    Integer Size() const { return FSize; }
    void SetSize(Integer size) { FSize = size; }
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment alignment) { FAlignment = alignment; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool visible);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool readOnly) { FReadOnly = readOnly; }
    bool Required() const { return FRequired; }
    void SetRequired(bool required) { FRequired = required; }
    bool CanModify() const;
    TFieldKind FieldKind() const { return FFieldKind; }
    void SetFieldKind(TFieldKind kind) { FFieldKind = kind; }
    bool Calculated() const { return FFieldKind == fkCalculated; }
    bool Lookup() const { return FFieldKind == fkLookup; }
    bool IsBlob() const { return StorageOf(FDataType) == fsBytes || FDataType == ftMemo || FDataType == ftFmtMemo; }
    const String& EditMask() const { return FEditMask; }
    void SetEditMask(const String& mask) { FEditMask = mask; }

    // Lookup fields: the value of LookupResultField in the LookupDataSet row whose LookupKeyFields
    // match this set's KeyFields (";"-separated lists).
    TDataSet* LookupDataSet() const { return FLookupDataSet; }
    void SetLookupDataSet(TDataSet* dataSet) { FLookupDataSet = dataSet; }
    const String& KeyFields() const { return FKeyFields; }
    void SetKeyFields(const String& names) { FKeyFields = names; }
    const String& LookupKeyFields() const { return FLookupKeyFields; }
    void SetLookupKeyFields(const String& names) { FLookupKeyFields = names; }
    const String& LookupResultField() const { return FLookupResultField; }
    void SetLookupResultField(const String& name) { FLookupResultField = name; }

    // The stored value. Writing converts it to the field's storage and raises EDatabaseError outside
    // edit or insert, and for a read-only field.
    TDbValue Data() const;
    void SetData(const TDbValue& value);
    bool IsNull() const;
    void Clear() { SetData(TDbNull{}); }
    // The value as a variant of the field's type (Null for no value); writing converts by the variant rules.
    Variant Value() const;
    void SetValue(const Variant& value);
    Variant AsVariant() const { return Value(); }
    void SetAsVariant(const Variant& value) { SetValue(value); }

    // Conversion failures raise EConvertError (texts) or EDatabaseError (kinds the field cannot take).
    virtual String AsString() const;
    virtual void SetAsString(const String& value);
    // A value outside Integer raises rather than wrapping.
    Integer AsInteger() const;
    void SetAsInteger(Integer value) { SetAsInt64(value); }
    virtual double AsFloat() const;
    virtual void SetAsFloat(double value);
    Currency AsCurrency() const { return Currency::FromDouble(AsFloat()); }
    void SetAsCurrency(Currency value) { SetAsFloat(value.ToDouble()); }
    virtual bool AsBoolean() const;
    virtual void SetAsBoolean(bool value);
    virtual TDateTime AsDateTime() const;
    virtual void SetAsDateTime(TDateTime value);

    // OnGetText with DisplayText true, else the display format; Text is the editing form.
    String DisplayText() const { return TextFor(true); }
    String Text() const { return TextFor(false); }
    String EditText() const { return Text(); }
    // OnSetText, else AsString.
    void SetText(const String& text);
    void SetEditText(const String& text) { SetText(text); }
    virtual bool IsValidChar(Char ch) const;
    void FocusControl();

    TFieldNotifyEvent OnChange;
    TFieldNotifyEvent OnValidate;
    TFieldGetTextEvent OnGetText;
    TFieldSetTextEvent OnSetText;

protected:
    TField(TComponent* owner, TFieldType type, Integer size = 0);
    void SetDataType(TFieldType type) { FDataType = type; }
    virtual Int64 GetAsInt64() const;
    virtual void SetAsInt64(Int64 value);
    // The text without OnGetText: display or edit form.
    virtual String FormatText(bool display) const { return AsString(); }
    [[noreturn]] void AccessError(const char* typeName) const;
    bool IsDateType() const;

private:
    friend class TDataSet;
    // Data without the copy, for reading it at once.
    const TDbValue& StoredData() const;
    String TextFor(bool display) const;
    void PropertyChanged(bool layout);

    TDataSet* FDataSet = nullptr;
    String FFieldName;
    String FDisplayLabel;
    Integer FDisplayWidth = 0;
    TFieldType FDataType = ftUnknown;
    Integer FSize = 0;
    Integer FFieldNo = 0;      // set by the data set on opening
    Integer FValueIndex = -1;  // where the data set keeps the value: column or calculated slot
    TFieldKind FFieldKind = fkData;
    TAlignment FAlignment = taLeftJustify;
    bool FVisible = true;
    bool FReadOnly = false;
    bool FRequired = false;
    String FEditMask;
    TDataSet* FLookupDataSet = nullptr;
    String FKeyFields, FLookupKeyFields, FLookupResultField;
};

class TStringField : public TField {
    HX_CLASS(TStringField, TField)
public:
    explicit TStringField(TComponent* owner) : TField(owner, ftString, 20) {}
    static void Describe(TClassInfoBuilder& builder);
    // A fixed-length column (ftFixedChar) rather than a variable one.
    bool FixedChar() const { return DataType() == ftFixedChar; }
    void SetFixedChar(bool fixed) {
        if (DataType() == ftString || DataType() == ftFixedChar) SetDataType(fixed ? ftFixedChar : ftString);
    }
};

class TWideStringField : public TStringField {
    HX_CLASS(TWideStringField, TStringField)
public:
    explicit TWideStringField(TComponent* owner) : TStringField(owner) { SetDataType(ftWideString); }
};

// Numbers: right aligned, DisplayFormat and EditFormat are FormatFloat patterns.
class TNumericField : public TField {
    HX_CLASS(TNumericField, TField)
public:
    static void Describe(TClassInfoBuilder& builder);
    const String& DisplayFormat() const { return FDisplayFormat; }
    void SetDisplayFormat(const String& format);
    const String& EditFormat() const { return FEditFormat; }
    void SetEditFormat(const String& format) { FEditFormat = format; }
    bool IsValidChar(Char ch) const override;

protected:
    TNumericField(TComponent* owner, TFieldType type);
    String FormatText(bool display) const override;

private:
    String FDisplayFormat;
    String FEditFormat;
};

// MinValue and MaxValue both 0: no range beyond the type's own.
class TIntegerField : public TNumericField {
    HX_CLASS(TIntegerField, TNumericField)
public:
    explicit TIntegerField(TComponent* owner) : TIntegerField(owner, ftInteger) {}
    static void Describe(TClassInfoBuilder& builder);
    Int64 MinValue() const { return FMinValue; }
    void SetMinValue(Int64 value) { FMinValue = value; }
    Int64 MaxValue() const { return FMaxValue; }
    void SetMaxValue(Int64 value) { FMaxValue = value; }

protected:
    TIntegerField(TComponent* owner, TFieldType type) : TNumericField(owner, type) {}
    void SetAsInt64(Int64 value) override;
    void SetAsFloat(double value) override;

private:
    Int64 FMinValue = 0;
    Int64 FMaxValue = 0;
};

class TSmallintField : public TIntegerField {
    HX_CLASS(TSmallintField, TIntegerField)
public:
    explicit TSmallintField(TComponent* owner) : TIntegerField(owner, ftSmallint) {}
};

class TWordField : public TIntegerField {
    HX_CLASS(TWordField, TIntegerField)
public:
    explicit TWordField(TComponent* owner) : TIntegerField(owner, ftWord) {}
};

class TAutoIncField : public TIntegerField {
    HX_CLASS(TAutoIncField, TIntegerField)
public:
    explicit TAutoIncField(TComponent* owner) : TIntegerField(owner, ftAutoInc) {}
};

class TLargeintField : public TIntegerField {
    HX_CLASS(TLargeintField, TIntegerField)
public:
    explicit TLargeintField(TComponent* owner) : TIntegerField(owner, ftLargeint) {}
};

// Precision: significant digits of the general form (15); Currency shows money amounts.
class TFloatField : public TNumericField {
    HX_CLASS(TFloatField, TNumericField)
public:
    explicit TFloatField(TComponent* owner) : TFloatField(owner, ftFloat) {}
    static void Describe(TClassInfoBuilder& builder);
    Integer Precision() const { return FPrecision; }
    void SetPrecision(Integer precision) { FPrecision = precision; }
    bool Currency() const { return FCurrency; }
    void SetCurrency(bool currency) { FCurrency = currency; }

protected:
    TFloatField(TComponent* owner, TFieldType type) : TNumericField(owner, type) {}
    String FormatText(bool display) const override;

private:
    Integer FPrecision = 15;
    bool FCurrency = false;
};

class TCurrencyField : public TFloatField {
    HX_CLASS(TCurrencyField, TFloatField)
public:
    explicit TCurrencyField(TComponent* owner) : TFloatField(owner, Db::ftCurrency) { SetCurrency(true); }
};

// Decimal numbers are kept as doubles.
class TBCDField : public TFloatField {
    HX_CLASS(TBCDField, TFloatField)
public:
    explicit TBCDField(TComponent* owner) : TFloatField(owner, ftBCD) {}
};

class TFMTBCDField : public TFloatField {
    HX_CLASS(TFMTBCDField, TFloatField)
public:
    explicit TFMTBCDField(TComponent* owner) : TFloatField(owner, ftFMTBcd) {}
};

// DisplayValues "True;False": the texts for true and false, used both ways.
class TBooleanField : public TField {
    HX_CLASS(TBooleanField, TField)
public:
    explicit TBooleanField(TComponent* owner) : TField(owner, ftBoolean) {}
    static void Describe(TClassInfoBuilder& builder);
    const String& DisplayValues() const { return FDisplayValues; }
    void SetDisplayValues(const String& values) { FDisplayValues = values; }
    String AsString() const override;
    void SetAsString(const String& value) override;

private:
    String FDisplayValues = "True;False";
};

class TDateTimeField : public TField {
    HX_CLASS(TDateTimeField, TField)
public:
    explicit TDateTimeField(TComponent* owner) : TDateTimeField(owner, Db::ftDateTime) {}
    static void Describe(TClassInfoBuilder& builder);
    const String& DisplayFormat() const { return FDisplayFormat; }
    void SetDisplayFormat(const String& format) { FDisplayFormat = format; }

protected:
    TDateTimeField(TComponent* owner, TFieldType type) : TField(owner, type) {}
    String FormatText(bool display) const override;

private:
    String FDisplayFormat;
};

class TDateField : public TDateTimeField {
    HX_CLASS(TDateField, TDateTimeField)
public:
    explicit TDateField(TComponent* owner) : TDateTimeField(owner, Db::ftDate) {}
};

class TTimeField : public TDateTimeField {
    HX_CLASS(TTimeField, TDateTimeField)
public:
    explicit TTimeField(TComponent* owner) : TDateTimeField(owner, Db::ftTime) {}
};

// Blobs hold byte strings.
class TBlobField : public TField {
    HX_CLASS(TBlobField, TField)
public:
    explicit TBlobField(TComponent* owner) : TField(owner, ftBlob) {}

protected:
    TBlobField(TComponent* owner, TFieldType type) : TField(owner, type) {}
};

class TMemoField : public TBlobField {
    HX_CLASS(TMemoField, TBlobField)
public:
    explicit TMemoField(TComponent* owner) : TBlobField(owner, ftMemo) {}
};

class TGraphicField : public TBlobField {
    HX_CLASS(TGraphicField, TBlobField)
public:
    explicit TGraphicField(TComponent* owner) : TBlobField(owner, ftGraphic) {}
};

// Display formatting only: no aggregate is maintained, so the value stays null.
class TAggregateField : public TField {
    HX_CLASS(TAggregateField, TField)
public:
    explicit TAggregateField(TComponent* owner);
    static void Describe(TClassInfoBuilder& builder);
    TFieldType ResultType() const { return FResultType; }
    void SetResultType(TFieldType type) { FResultType = type; }
    const String& DisplayFormat() const { return FDisplayFormat; }
    void SetDisplayFormat(const String& format) { FDisplayFormat = format; }

private:
    TFieldType FResultType = ftUnknown;
    String FDisplayFormat;
};

// Between stored values and variants: a stored value becomes a variant of the type's kind (Booleans,
// small and large integers, doubles, dates, currency, 8-bit text); a variant becomes a stored value.
Variant VariantOfValue(TFieldType type, const TDbValue& value);
TDbValue ValueOfVariant(const Variant& value);

// The field class for a type; raises EDatabaseError for a type no field class holds.
TField* CreateFieldOfType(TFieldType type, TComponent* owner);

// A data set's fields in order. The list does not own them.
class TFields {
public:
    Integer Count() const { return Integer(FItems.size()); }
    TField* operator[](Integer index) const { return FItems.at(size_t(index)); }
    TField* Fields(Integer index) const { return (*this)[index]; }
    // Compared without case; null / -1 when absent.
    TField* FindField(const String& name) const;
    Integer IndexOf(const TField* field) const;
    // Raises EDatabaseError "Field '%s' not found" (with the data set's name).
    TField* FieldByName(const String& name) const;
    // A number no other list and no earlier state of this one had, new whenever a field joins or leaves the
    // list or is renamed: a reader that looked fields up once tells by it whether they still stand.
    UInt64 Version() const { return FVersion; }

private:
    friend class TField;
    friend class TDataSet;
    // Forgets the names already looked up: the list or a name changed.
    void Changed();

    std::vector<TField*> FItems;
    const TDataSet* FDataSet = nullptr;
    UInt64 FVersion = NewVersion();
    // The names asked for, each with what the search without case found: records are read field by name,
    // and the locale's comparison of every field for every value costs more than the rest of the reading.
    mutable std::unordered_map<String, TField*> FFound;

    static UInt64 NewVersion();
};
