// Any rows in the database file, as another program or a damaged file may leave them: values of every
// storage kind and size in every column of LandingTestInfo, and in the key table. The table object loads
// them all and a page of them, each record becomes the record windows' texts, and a new key is drawn.
// A value that does not convert is an Exception the windows show; nothing crashes, hangs or leaks.
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "app/uDM.h"
#include "app/uLandingTestInfo.h"
#include "app/uRecordTexts.h"
#include "app/uTesterDatabase.h"

namespace {

// Reads the input as values: a tag byte, then the value's bytes.
class TValueReader {
public:
    TValueReader(const uint8_t* data, size_t size) : FData(data), FSize(size) {}
    bool AtEnd() const { return FPos >= FSize; }

    void Bind(sqlite3_stmt* statement, int index) {
        switch (Take() % 6) {
            case 0:
                sqlite3_bind_null(statement, index);
                break;
            case 1:
                sqlite3_bind_int64(statement, index, Int64(Number()));
                break;
            case 2: {
                const uint64_t bits = Number();
                double value;
                std::memcpy(&value, &bits, sizeof value);
                sqlite3_bind_double(statement, index, value);
                break;
            }
            case 3:
                sqlite3_bind_int(statement, index, int8_t(Take()));
                break;
            case 4: {
                const String text = Bytes();
                sqlite3_bind_text(statement, index, text.data(), int(text.size()), SQLITE_TRANSIENT);
                break;
            }
            default: {
                const String bytes = Bytes();
                sqlite3_bind_blob(statement, index, bytes.data(), int(bytes.size()), SQLITE_TRANSIENT);
            }
        }
    }

private:
    uint8_t Take() { return FPos < FSize ? FData[FPos++] : 0; }
    uint64_t Number() {
        uint64_t value = 0;
        for (int i = 0; i < 8; ++i)
            value = value << 8 | Take();
        return value;
    }
    // A length byte (doubled, so texts reach the columns' sizes), then that many bytes.
    String Bytes() {
        const size_t wanted = size_t(Take()) * 2;
        const size_t length = std::min(wanted, FSize - FPos);
        const String bytes(reinterpret_cast<const char*>(FData + FPos), length);
        FPos += length;
        return bytes;
    }

    const uint8_t* FData;
    size_t FSize;
    size_t FPos = 0;
};

constexpr const char* kInsertRecord = "insert into LandingTestInfo values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";
constexpr const char* kInsertKey = "insert into IDProvide values ('LandingTestInfo', 'LT_ID', ?)";

void Fill(sqlite3* db, const char* sql, int columns, TValueReader& values, int rows) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    for (int row = 0; row < rows && !values.AtEnd(); ++row) {
        for (int column = 1; column <= columns; ++column)
            values.Bind(statement, column);
        sqlite3_step(statement);  // a row the table refuses (a repeated key) is simply not there
        sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
}

// A folder of the process holds the database the data module is connected to; both go at exit. The
// current directory stays as it is: the fuzzer keeps its files relative to it.
std::filesystem::path gFolder;
sqlite3* gDb = nullptr;

void RemoveDatabase() {
    FreeAndNil(DM);
    sqlite3_close(gDb);
    std::filesystem::remove_all(gFolder);
}

sqlite3* Database() {
    if (gDb) return gDb;
    // In memory where the system offers it: every write of the file is synced, and disks are slow at that.
    const std::filesystem::path memory = "/dev/shm";
    gFolder = (std::filesystem::is_directory(memory) ? memory : std::filesystem::temp_directory_path()) /
              ("hx-records-fuzz-" + std::to_string(getpid()));
    const std::string file = (gFolder / "HX3720.db").string();
    CreateTesterDatabase(file, true);
    DM = new TDM(nullptr);
    DM->conDM->SetConnected(false);
    DM->conDM->SetConnectionString("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + file);
    DM->conDM->SetConnected(true);
    if (sqlite3_open(file.c_str(), &gDb) != SQLITE_OK) std::abort();
    std::atexit(RemoveDatabase);
    return gDb;
}

void ShowAll(TLandingTestInfo& table) {
    for (table.First(); !table.DataSet->Eof(); table.Next()) {
        const auto record = table.GetRecord();
        RecordGridCells(*record);
        RecordPlainTexts(*record);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sqlite3* db = Database();
    sqlite3_exec(db, "delete from LandingTestInfo; delete from IDProvide", nullptr, nullptr, nullptr);
    TValueReader values(data, size);
    Fill(db, kInsertKey, 1, values, 1);
    Fill(db, kInsertRecord, 17, values, 40);
    TLandingTestInfo table(0);
    try {
        table.OpenAll();
        ShowAll(table);
        table.QueryPage(2, 3, "", "", "", "", "", "", "");
        ShowAll(table);
    } catch (const Exception&) {
    }
    try {
        table.GetNewID();
    } catch (const Exception&) {
    }
    return 0;
}
