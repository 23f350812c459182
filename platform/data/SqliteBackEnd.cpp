// SqliteBackEnd.cpp - opening the file, preparing one translated statement at a time, and reading
// result rows into typed values. Each statement runs in the engine's own implicit transaction, so a
// failing statement leaves nothing of itself behind.
#include "platform/data/SqliteBackEnd.h"

#include <sqlite3.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/data/ConnectionString.h"
#include "platform/data/JetSqlTranslator.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FilePath.h"
#include "platform/rtl/ScopeExit.h"

namespace {

// Another program may hold the file briefly (the connection shares it); wait rather than fail at once.
constexpr int kBusyTimeoutMs = 2000;
// Files up to this size are read through a memory map.
constexpr const char* kMapFile = "pragma mmap_size = 268435456";
// The pages of limited reads and of writes: 512 KiB, eight pages of a file the program makes.
constexpr const char* kSmallCache = "pragma cache_size = -512";

[[noreturn]] void RaiseEngineError(sqlite3* db) { throw EDatabaseError(Utf8ToAnsi(sqlite3_errmsg(db))); }

struct TStatementCloser {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using TStatement = std::unique_ptr<sqlite3_stmt, TStatementCloser>;

bool OnlyBlanksOrSemicolons(const char* text) {
    for (; *text; ++text)
        if (!std::strchr(" \t\r\n;", *text)) return false;
    return true;
}

// The table's primary key is this one column and it can hold no null. Unknown tables answer false. Read from
// the schema the connection holds: a statement run for it would take the file's lock and map the file.
bool IsUniqueKey(sqlite3* db, const std::string& table, const std::string& column) {
    std::string quoted = "\"";
    for (char c : table)
        quoted += c == '"' ? "\"\"" : std::string(1, c);
    sqlite3_stmt* raw = nullptr;
    sqlite3_prepare_v2(db, ("select * from " + quoted + "\"").c_str(), -1, &raw, nullptr);
    const TStatement columns(raw);
    if (!columns) return false;
    int keyColumns = 0;
    bool keyIsColumn = false;
    for (int i = 0; i < sqlite3_column_count(raw); ++i) {
        const char* name = sqlite3_column_name(raw, i);
        int notNull = 0, primaryKey = 0;
        if (sqlite3_table_column_metadata(db, nullptr, table.c_str(), name, nullptr, nullptr, &notNull, &primaryKey,
                                          nullptr) != SQLITE_OK)
            return false;
        keyColumns += primaryKey;
        keyIsColumn = keyIsColumn || (primaryKey && notNull && sqlite3_stricmp(name, column.c_str()) == 0);
    }
    return keyColumns == 1 && keyIsColumn;
}

// One statement only: the application puts filter values into its text unescaped, so a value must
// never be able to start a second statement.
TStatement Prepare(sqlite3* db, const WideString& statement) {
    if (!db) throw EDatabaseError("The database connection is not open");
    const std::string sql = TranslateJetSql(
        WideToUtf8(statement),
        [db](const std::string& table, const std::string& column) { return IsUniqueKey(db, table, column); });
    sqlite3_stmt* prepared = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), int(sql.size() + 1), &prepared, &tail) != SQLITE_OK) RaiseEngineError(db);
    TStatement result(prepared);
    if (!result) throw EDatabaseError("The statement is empty");
    if (!OnlyBlanksOrSemicolons(tail)) throw EDatabaseError("Characters found after the end of the statement");
    return result;
}

// Steps once; true while a row is ready.
bool StepRow(sqlite3* db, sqlite3_stmt* statement) {
    const int status = sqlite3_step(statement);
    if (status == SQLITE_ROW) return true;
    if (status != SQLITE_DONE) RaiseEngineError(db);
    return false;
}

// Plain ASCII, by far the most of the texts, reads the same in both encodings and is taken as it is, into
// the room the value's text already has.
void ReadText(const char* utf8, size_t size, TDbValue& value) {
    for (size_t i = 0; i < size; ++i)
        if (static_cast<unsigned char>(utf8[i]) >= 0x80) {
            value = Utf8ToAnsi(std::string(utf8, size));
            return;
        }
    if (auto* text = std::get_if<String>(&value))
        text->assign(utf8, size);
    else
        value.emplace<String>(utf8, size);
}

// The column's value into value, which held the previous row's.
void ReadColumn(sqlite3_stmt* statement, int column, TDbValue& value) {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER:
            value = Int64(sqlite3_column_int64(statement, column));
            return;
        case SQLITE_FLOAT:
            value = sqlite3_column_double(statement, column);
            return;
        case SQLITE_TEXT:
            return ReadText(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                            size_t(sqlite3_column_bytes(statement, column)), value);
        case SQLITE_BLOB: {
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
            value = TDbBlob{std::string(bytes ? bytes : "", size_t(sqlite3_column_bytes(statement, column)))};
            return;
        }
        default:
            value = TDbNull{};
    }
}

std::vector<TDbColumn> ColumnsOf(sqlite3_stmt* statement) {
    std::vector<TDbColumn> columns;
    for (int i = 0; i < sqlite3_column_count(statement); ++i) {
        const char* declared = sqlite3_column_decltype(statement, i);
        columns.push_back({Utf8ToAnsi(sqlite3_column_name(statement, i)), declared ? Utf8ToAnsi(declared) : String()});
    }
    return columns;
}

// A file marked read-only is opened read-only even for a user who could write it anyway (root, an
// administrator), so its content stays as it is.
bool MarkedReadOnly(const std::filesystem::path& path) {
    std::error_code error;
    auto permissions = std::filesystem::status(path, error).permissions();
    return !error && (permissions & std::filesystem::perms::owner_write) == std::filesystem::perms::none;
}

// Opens without SQLITE_OPEN_CREATE, then reads the schema so a file that is not a database fails here
// rather than at the first statement; that read already waits for another connection's lock.
sqlite3* OpenExisting(const std::filesystem::path& path) {
    sqlite3* db = nullptr;
    const int mode = MarkedReadOnly(path) ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    const int status = sqlite3_open_v2(reinterpret_cast<const char*>(path.u8string().c_str()), &db,
                                       mode | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (status == SQLITE_OK) {
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        if (sqlite3_exec(db, "select count(*) from sqlite_master", nullptr, nullptr, nullptr) == SQLITE_OK) return db;
    }
    String message = db ? Utf8ToAnsi(sqlite3_errmsg(db)) : String("out of memory");
    sqlite3_close(db);
    throw EDatabaseError(message + ": " + FileNameOf(path));
}

std::vector<TDbColumn> ReadRows(sqlite3* db, sqlite3_stmt* prepared, const TDbRowHandler& handler) {
    std::vector<TDbColumn> columns = ColumnsOf(prepared);
    std::vector<TDbValue> row;
    while (StepRow(db, prepared)) {
        row.resize(columns.size());
        for (size_t i = 0; i < columns.size(); ++i)
            ReadColumn(prepared, int(i), row[i]);
        handler(row);
    }
    return columns;
}

// The translator writes a select's TOP as LIMIT: such a read (a page of the query window) touches few pages.
bool IsLimited(sqlite3_stmt* prepared) { return std::strstr(sqlite3_sql(prepared), " LIMIT ") != nullptr; }

}  // namespace

void MapDatabaseFile(sqlite3* db) { sqlite3_exec(db, kMapFile, nullptr, nullptr, nullptr); }

String DatabaseFileOf(const String& connectionString) {
    String file = TConnectionString(connectionString).Value("Data Source");
    for (char& c : file)
        if (c == '\\') c = '/';
    std::filesystem::path path = PathOf(file);
    String extension = FileNameOf(path.extension());
    for (char& c : extension)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    if (extension == ".mdb") path.replace_extension(".db");
    return FileNameOf(path.lexically_normal());
}

TSqliteBackEnd::~TSqliteBackEnd() { Close(); }

void TSqliteBackEnd::Open(const String& connectionString) {
    Close();
    const String file = DatabaseFileOf(connectionString);
    if (file.empty()) throw EDatabaseError("The connection string names no data source");
    FDb = OpenExisting(PathOf(file));
    sqlite3_busy_timeout(FDb, kBusyTimeoutMs);
    sqlite3_exec(FDb, kSmallCache, nullptr, nullptr, nullptr);
}

void TSqliteBackEnd::Close() {
    sqlite3_close(FDb);
    FDb = nullptr;
}

Int64 TSqliteBackEnd::Execute(const WideString& statement) {
    TStatement prepared = Prepare(FDb, statement);
    const Int64 changesBefore = sqlite3_total_changes64(FDb);
    while (StepRow(FDb, prepared.get())) {
    }
    // sqlite3_changes keeps the count of the last data change, which a schema statement does not reset.
    return sqlite3_total_changes64(FDb) == changesBefore ? 0 : sqlite3_changes64(FDb);
}

// A limited read reads its few pages into the connection's small cache: making the map again and faulting
// each page in costs more. Any other read maps the file, far cheaper per page than reading it, and drops the
// map when it ends (turning it off unmaps the file): the pages a whole-table read touched would otherwise
// stay in the process's working set. Either way the rows are the same.
std::vector<TDbColumn> TSqliteBackEnd::QueryRows(const WideString& statement, const TDbRowHandler& handler) {
    TStatement prepared = Prepare(FDb, statement);
    if (IsLimited(prepared.get())) return ReadRows(FDb, prepared.get(), handler);
    MapDatabaseFile(FDb);
    const TScopeExit unmap([this] { sqlite3_exec(FDb, "pragma mmap_size = 0", nullptr, nullptr, nullptr); });
    return ReadRows(FDb, prepared.get(), handler);
}
