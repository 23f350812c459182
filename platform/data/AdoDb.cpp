// AdoDb.cpp - opening the back end by connection string, running statements, and making a data set's
// fields and records from a result.
#include "platform/data/AdoDb.h"

#include <algorithm>

#include "platform/data/DbConsts.h"
#include "platform/data/RecordBytes.h"
#include "platform/data/SqliteBackEnd.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/SysUtils.h"

HX_COMPONENT_IMPL(TADOConnection)
HX_COMPONENT_IMPL(TADODataSet)

namespace {

bool Has(const String& text, const char* word) { return text.find(word) != String::npos; }

// "varchar(50)" gives 50; no size gives the text column's default.
Integer DeclaredSize(const String& declared) {
    const size_t open = declared.find('(');
    return open == String::npos ? 255 : StrToIntDef(declared.substr(open + 1, declared.find(')') - open - 1), 255);
}

TFieldDef DefOfDeclared(const String& name, const String& declaredType) {
    const String type = LowerCase(declaredType);
    if (Has(type, "memo") || Has(type, "longtext")) return {name, ftMemo};
    if (Has(type, "char") || Has(type, "text") || Has(type, "clob")) return {name, ftString, DeclaredSize(type)};
    if (Has(type, "blob") || Has(type, "binary") || Has(type, "image")) return {name, ftBlob};
    if (Has(type, "bit") || Has(type, "bool")) return {name, ftBoolean};
    if (Has(type, "smallint")) return {name, ftSmallint};
    if (Has(type, "bigint")) return {name, ftLargeint};
    if (Has(type, "int")) return {name, ftInteger};
    if (Has(type, "money") || Has(type, "currency")) return {name, Db::ftCurrency};
    if (Has(type, "date") || Has(type, "time")) return {name, Db::ftDateTime};
    return {name, ftFloat};  // double, float, real, numeric
}

TFieldDef DefOfValues(const String& name, const TColumnValues& values) {
    if (values.AnyBytes) return {name, ftBlob};
    if (values.AnyText || values.Count == 0) return {name, ftString, std::max(values.LongestText, 255)};
    if (values.AnyFloat) return {name, ftFloat};
    return {name, values.Wide ? ftLargeint : ftInteger};
}

}  // namespace

void TColumnValues::Add(const TDbValue& value) {
    ++Count;
    if (const auto* number = std::get_if<Int64>(&value)) Wide |= *number < INT32_MIN || *number > INT32_MAX;
    AnyFloat |= std::holds_alternative<Double>(value);
    AnyBytes |= std::holds_alternative<TDbBlob>(value);
    if (const auto* text = std::get_if<String>(&value)) {
        AnyText = true;
        LongestText = std::max(LongestText, Integer(text->size()));
    }
}

TFieldDef FieldDefOfColumn(const TDbColumn& column, const TColumnValues& values) {
    if (column.DeclaredType.empty()) return DefOfValues(column.Name, values);
    const TFieldDef declared = DefOfDeclared(column.Name, column.DeclaredType);
    // The engine lets a number column hold text or bytes; such a column is read by its values, so
    // opening never fails on a value the declared type cannot take.
    const TFieldStorage storage = StorageOf(declared.DataType);
    if ((storage == fsInteger || storage == fsFloat) && (values.AnyText || values.AnyBytes))
        return DefOfValues(column.Name, values);
    return declared;
}

// ---- TADOConnection

TADOConnection::TADOConnection(TComponent* owner) : TComponent(owner), FBackEnd(new TSqliteBackEnd) {}

TADOConnection::~TADOConnection() {
    for (TADODataSet* dataSet : std::vector<TADODataSet*>(FDataSets))
        dataSet->SetConnection(nullptr);
}

void TADOConnection::Describe(TClassInfoBuilder& b) {
    b.Property("Connected", &TADOConnection::Connected, &TADOConnection::SetConnected).Default(false);
    b.Property("ConnectionString", &TADOConnection::FConnectionString, &TADOConnection::SetConnectionString);
    b.Property("LoginPrompt", &TADOConnection::FLoginPrompt, &TADOConnection::SetLoginPrompt).Default(true);
    b.Property("Mode", &TADOConnection::FMode, &TADOConnection::SetMode).Default(cmUnknown);
}

void TADOConnection::SetConnectionString(const String& text) {
    if (text == FConnectionString) return;
    Close();
    FConnectionString = text;
}

bool TADOConnection::Connected() const { return FBackEnd->Connected(); }

void TADOConnection::SetConnected(bool connected) {
    if (InState(csLoading)) {
        FStreamedConnected = connected;
        return;
    }
    if (connected == Connected()) return;
    if (connected) {
        if (FConnectionString.empty()) DatabaseError(SMissingConnection, {}, this);
        return FBackEnd->Open(FConnectionString);
    }
    for (TADODataSet* dataSet : std::vector<TADODataSet*>(FDataSets))
        dataSet->Close();
    FBackEnd->Close();
}

void TADOConnection::Loaded() {
    TComponent::Loaded();
    if (FStreamedConnected) SetConnected(true);
}

void TADOConnection::Execute(const WideString& commandText, Integer& rowsAffected, TExecuteOptions options) {
    Open();
    if (options & ExecuteNoRecords) {
        rowsAffected = Integer(FBackEnd->Execute(commandText));
        return;
    }
    // The records are not wanted here; a result-returning statement affects no rows.
    FBackEnd->QueryRows(commandText, [](std::vector<TDbValue>&) {});
    rowsAffected = 0;
}

std::vector<TDbColumn> TADOConnection::QueryRows(const WideString& commandText, const TDbRowHandler& handler) {
    Open();
    return FBackEnd->QueryRows(commandText, handler);
}

void TADOConnection::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == opRemove)
        FDataSets.erase(
            std::remove_if(FDataSets.begin(), FDataSets.end(), [component](TADODataSet* d) { return d == component; }),
            FDataSets.end());
}

void TADOConnection::Attach(TADODataSet* dataSet) {
    FDataSets.push_back(dataSet);
    FreeNotification(dataSet);
}

void TADOConnection::Detach(TADODataSet* dataSet) {
    FDataSets.erase(std::remove(FDataSets.begin(), FDataSets.end(), dataSet), FDataSets.end());
}

// ---- TADODataSet

TADODataSet::~TADODataSet() {
    Destroying();
    SetConnection(nullptr);
}

void TADODataSet::Describe(TClassInfoBuilder& b) {
    b.Property("CommandText", &TADODataSet::FCommandText, &TADODataSet::SetCommandText);
    b.Property("Connection", &TADODataSet::FConnection, &TADODataSet::SetConnection);
}

void TADODataSet::SetConnection(TADOConnection* connection) {
    if (connection == FConnection) return;
    Close();
    if (FConnection) {
        FConnection->Detach(this);
        FConnection->RemoveFreeNotification(this);
    }
    FConnection = connection;
    if (FConnection) FConnection->Attach(this);
}

void TADODataSet::SetCommandText(const WideString& text) {
    CheckInactive();
    FCommandText = text;
}

void TADODataSet::Notification(TComponent* component, TOperation operation) {
    TDataSet::Notification(component, operation);
    if (operation == opRemove && component == FConnection) {
        FConnection = nullptr;
        Close();
    }
}

void TADODataSet::InternalOpen() {
    if (!FConnection) DatabaseError(SMissingConnection, {}, this);
    // Rows are packed as they come; the field types, which may depend on every value, are known at the end,
    // when the set converts the values that do not fit them.
    std::vector<TColumnValues> seen;
    const std::vector<TDbColumn> columns = FConnection->QueryRows(FCommandText, [&](std::vector<TDbValue>& row) {
        seen.resize(row.size());
        for (size_t i = 0; i < row.size(); ++i)
            seen[i].Add(row[i]);
        AddPackedRecord(Arena().Pack(row));
    });
    if (columns.empty()) DatabaseError(SNoResultSet, {}, this);
    seen.resize(columns.size());
    FieldDefs().Clear();
    for (size_t i = 0; i < columns.size(); ++i) {
        const TFieldDef def = FieldDefOfColumn(columns[i], seen[i]);
        // A join can give two columns one name; the second becomes "name_1".
        String name = def.Name;
        for (Integer n = 1; FieldDefs().IndexOf(name) >= 0; ++n)
            name = def.Name + "_" + IntToStr(n);
        FieldDefs().Add(name, def.DataType, def.Size, def.Required);
    }
}
