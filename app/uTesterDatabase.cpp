// uTesterDatabase.cpp - the schema, its creation and the check of a file against it: the tables are built in
// a side file inside one transaction, and the side file is renamed to its place only once it is complete.
#include "app/uTesterDatabase.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FilePath.h"
#include "platform/rtl/SysUtils.h"

namespace fs = std::filesystem;

namespace {

// Column types, chosen for what the application writes and reads back:
// - LT_ID is the integer primary key, so a key handed out twice fails instead of making a twin row;
// - LT_Time is text because every date filter compares its first 10 characters as text;
// - the texts are VARCHAR(50) (the input boxes allow 8 characters; 50 leaves room as the old file did)
//   and carry a size the data set can give its string fields;
// - the counts and codes are integers, and the measurements DOUBLE: they arrive as singles widened to
//   15 digits and are narrowed again when read, so a double keeps them exactly.
// The index on (LT_Time, LT_ID) is the order of every query and lets the page query stop early.
// Pages of 64 KiB: a page of the query window walks the index up to its first row, and every page the walk
// meets is a fault in the file's memory map or a read of the file; with larger pages there are 16 times fewer.
constexpr const char* kSchema = R"(
pragma page_size = 65536;
begin;
create table LandingTestInfo (
    LT_ID integer not null primary key,
    LT_Time varchar(20),
    DeviceNO varchar(50),
    TestAdd varchar(50),
    TestPerson varchar(50),
    Shift integer,
    LoadTime integer,
    LineArea integer,
    TestLine integer,
    ResistivityA double,
    ResistivityB double,
    ResistivityC double,
    ResistivityD double,
    LenA double,
    LenB double,
    LenC double,
    LenD double
);
create index LandingTestInfo_Order on LandingTestInfo (LT_Time, LT_ID);
create table IDProvide (
    ID_TableName varchar(50) not null,
    ID_FieldName varchar(50) not null,
    ID_LastID integer not null,
    primary key (ID_TableName, ID_FieldName)
);
commit;
)";

struct TCloseDatabase {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using TDatabase = std::unique_ptr<sqlite3, TCloseDatabase>;

[[noreturn]] void RaiseEngineError(sqlite3* db, const String& shownName) {
    throw EDatabaseError(Utf8ToAnsi(db ? sqlite3_errmsg(db) : "out of memory") + ": " + shownName);
}

// The engine's failures raise, naming shownName.
TDatabase OpenDatabase(const std::u8string& name, const String& shownName, int flags) {
    sqlite3* db = nullptr;
    const int status = sqlite3_open_v2(reinterpret_cast<const char*>(name.c_str()), &db, flags, nullptr);
    TDatabase opened(db);
    if (status != SQLITE_OK) RaiseEngineError(db, shownName);
    return opened;
}

void RunSchema(sqlite3* db, const String& shownName) {
    if (sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) RaiseEngineError(db, shownName);
}

void WriteSchema(const fs::path& path) {
    TDatabase db = OpenDatabase(path.u8string(), FileNameOf(path), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    RunSchema(db.get(), FileNameOf(path));
    if (sqlite3_close(db.release()) != SQLITE_OK)
        throw EDatabaseError("the database file could not be closed: " + FileNameOf(path));
}

// The texts of the statement's first column, row by row, with its parameter, if it has one, set to parameter.
std::vector<String> Names(sqlite3* db, const char* statement, const String& parameter, const String& shownName) {
    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v2(db, statement, -1, &prepared, nullptr) != SQLITE_OK) RaiseEngineError(db, shownName);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> guard(prepared, sqlite3_finalize);
    const std::string utf8 = AnsiToUtf8(parameter);
    if (sqlite3_bind_parameter_count(prepared) > 0)
        sqlite3_bind_text(prepared, 1, utf8.c_str(), int(utf8.size()), SQLITE_TRANSIENT);
    std::vector<String> names;
    int status;
    while ((status = sqlite3_step(prepared)) == SQLITE_ROW)
        names.push_back(Utf8ToAnsi(reinterpret_cast<const char*>(sqlite3_column_text(prepared, 0))));
    if (status != SQLITE_DONE) RaiseEngineError(db, shownName);
    return names;
}

constexpr const char* kTables = "select name from sqlite_master where type = 'table' order by rowid";
constexpr const char* kColumns = "select name from pragma_table_info(?1)";

}  // namespace

void CreateTesterDatabase(const String& fileName, bool overwrite) {
    const fs::path target = PathOf(fileName);
    if (fs::exists(target) && !overwrite) throw EFCreateError("The file already exists: " + fileName);
    if (target.has_parent_path()) fs::create_directories(target.parent_path());
    fs::path side = target;
    side += ".new";
    fs::remove(side);
    try {
        WriteSchema(side);
        fs::rename(side, target);
    } catch (...) {
        std::error_code ignored;
        fs::remove(side, ignored);
        throw;
    }
}

std::vector<TMissingTable> MissingTesterSchema(const String& fileName) {
    const String schemaName = "the schema";
    const TDatabase schema = OpenDatabase(u8":memory:", schemaName, SQLITE_OPEN_READWRITE);
    RunSchema(schema.get(), schemaName);
    const TDatabase file = OpenDatabase(PathOf(fileName).u8string(), fileName, SQLITE_OPEN_READONLY);
    std::vector<TMissingTable> missing;
    for (const String& table : Names(schema.get(), kTables, String(), schemaName)) {
        const std::vector<String> present = Names(file.get(), kColumns, table, fileName);
        TMissingTable lacking{table, {}};
        if (!present.empty())
            for (const String& column : Names(schema.get(), kColumns, table, schemaName))
                if (std::none_of(present.begin(), present.end(), [&](const String& p) { return SameText(p, column); }))
                    lacking.Columns.push_back(column);
        if (present.empty() || !lacking.Columns.empty()) missing.push_back(lacking);
    }
    return missing;
}
