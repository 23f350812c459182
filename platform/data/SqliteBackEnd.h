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

// The engine settings for reading that every connection of the back end gets: the file is read through a
// memory map rather than page by page into a small cache.
void SetReadingSettings(sqlite3* db);

// The database file a connection string names, as the back end opens it.
String DatabaseFileOf(const String& connectionString);
