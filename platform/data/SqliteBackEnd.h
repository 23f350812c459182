// SqliteBackEnd.h - the back end over an SQLite database file. The connection string's Data Source
// names the file (relative to the current directory; an ".mdb" name means the ".db" file beside it);
// opening never creates it. Statements pass the Jet translator and go to the engine as UTF-8.
// The provider and password keys are accepted and not used.
#pragma once

#include "platform/data/DbBackEnd.h"

struct sqlite3;

class TSqliteBackEnd : public TDbBackEnd {
public:
    TSqliteBackEnd() = default;
    TSqliteBackEnd(const TSqliteBackEnd&) = delete;
    TSqliteBackEnd& operator=(const TSqliteBackEnd&) = delete;
    ~TSqliteBackEnd() override;

    void Open(const String& connectionString) override;
    void Close() override;
    bool Connected() const override { return FDb != nullptr; }
    Int64 Execute(const WideString& statement) override;
    std::vector<TDbColumn> QueryRows(const WideString& statement, const TDbRowHandler& handler) override;

private:
    sqlite3* FDb = nullptr;
};

// Reads of the connection go through a memory map of the file rather than page by page into its cache.
void MapDatabaseFile(sqlite3* db);

// The database file a connection string names, as the back end opens it.
String DatabaseFileOf(const String& connectionString);
