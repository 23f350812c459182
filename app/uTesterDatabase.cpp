// uTesterDatabase.cpp - the schema and its creation: the tables are built in a side file inside one
// transaction, and the side file is renamed to its place only once it is complete.
#include "app/uTesterDatabase.h"

#include <sqlite3.h>

#include <filesystem>

#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FilePath.h"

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
constexpr const char* kSchema = R"(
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

void WriteSchema(const fs::path& path) {
    sqlite3* db = nullptr;
    int status = sqlite3_open_v2(reinterpret_cast<const char*>(path.u8string().c_str()), &db,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (status == SQLITE_OK) status = sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr);
    String message = status == SQLITE_OK ? String() : Utf8ToAnsi(db ? sqlite3_errmsg(db) : "out of memory");
    if (sqlite3_close(db) != SQLITE_OK && message.empty()) message = "the database file could not be closed";
    if (!message.empty()) throw EDatabaseError(message + ": " + FileNameOf(path));
}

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
