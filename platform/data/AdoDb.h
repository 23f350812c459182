// AdoDb.h - TADOConnection and TADODataSet as components over a database back end (the SQLite back
// end with its Jet translator). Statements go over as wide text; engine failures raise EDatabaseError
// with the engine's message. A data set holds the whole result of its command and is read-only.
#pragma once

#include <memory>

#include "platform/data/DataSet.h"
#include "platform/data/DbBackEnd.h"

enum TConnectMode {
    cmUnknown,
    cmRead,
    cmWrite,
    cmReadWrite,
    cmShareDenyRead,
    cmShareDenyWrite,
    cmShareExclusive,
    cmShareDenyNone
};
HX_ENUM_INFO(TConnectMode,
             cmUnknown,
             cmRead,
             cmWrite,
             cmReadWrite,
             cmShareDenyRead,
             cmShareDenyWrite,
             cmShareExclusive,
             cmShareDenyNone)

enum TExecuteOption { eoAsyncExecute, eoAsyncFetch, eoAsyncFetchNonBlocking, eoExecuteNoRecords };
using TExecuteOptions = Cardinal;  // bit (1 << option)
constexpr TExecuteOptions ExecuteNoRecords = 1u << eoExecuteNoRecords;

class TADODataSet;

class TADOConnection : public TComponent {
    HX_CLASS(TADOConnection, TComponent)
public:
    explicit TADOConnection(TComponent* owner);
    ~TADOConnection() override;
    static void Describe(TClassInfoBuilder& builder);

    const String& ConnectionString() const { return FConnectionString; }
    // A new text closes an open connection first.
    void SetConnectionString(const String& text);
    // Kept for stored forms; no prompt is ever shown, the string carries what the file needs.
    bool LoginPrompt() const { return FLoginPrompt; }
    void SetLoginPrompt(bool prompt) { FLoginPrompt = prompt; }
    // Kept for stored forms; the file is always opened shared.
    TConnectMode Mode() const { return FMode; }
    void SetMode(TConnectMode mode) { FMode = mode; }

    bool Connected() const;
    void SetConnected(bool connected);
    void Open() { SetConnected(true); }
    // Closes the data sets on this connection first.
    void Close() { SetConnected(false); }
    void Loaded() override;

    // Runs a statement and sets rowsAffected; without a connection it opens one first.
    void Execute(const WideString& commandText, Integer& rowsAffected, TExecuteOptions options = ExecuteNoRecords);
    // For the data sets on this connection: each row to the handler, then the columns.
    std::vector<TDbColumn> QueryRows(const WideString& commandText, const TDbRowHandler& handler);

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    friend class TADODataSet;
    void Attach(TADODataSet* dataSet);
    void Detach(TADODataSet* dataSet);

    String FConnectionString;
    bool FLoginPrompt = true;
    TConnectMode FMode = cmUnknown;
    bool FStreamedConnected = false;
    std::unique_ptr<TDbBackEnd> FBackEnd;
    std::vector<TADODataSet*> FDataSets;
};

class TADODataSet : public TDataSet {
    HX_CLASS(TADODataSet, TDataSet)
public:
    explicit TADODataSet(TComponent* owner) : TDataSet(owner) {}
    ~TADODataSet() override;
    static void Describe(TClassInfoBuilder& builder);

    TADOConnection* Connection() const { return FConnection; }
    void SetConnection(TADOConnection* connection);
    const WideString& CommandText() const { return FCommandText; }
    // Only while closed.
    void SetCommandText(const WideString& text);
    bool CanModify() const override { return false; }

protected:
    void InternalOpen() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    TADOConnection* FConnection = nullptr;
    WideString FCommandText;
};

// What a result column's values were, gathered row by row.
struct TColumnValues {
    Integer Count = 0;
    bool AnyFloat = false, AnyText = false, AnyBytes = false;
    bool Wide = false;  // an integer outside Integer
    Integer LongestText = 1;
    void Add(const TDbValue& value);
};

// The field type and size a result column gets: from the declared type, or for a computed column from
// its values.
TFieldDef FieldDefOfColumn(const TDbColumn& column, const TColumnValues& values);
