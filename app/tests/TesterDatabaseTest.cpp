#include "app/uTesterDatabase.h"

#include <gtest/gtest.h>
#include <fstream>

#include "platform/data/SqliteBackEnd.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FilePath.h"
#include "tools/testing/TempFolder.h"

namespace fs = std::filesystem;

namespace {

class TesterDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override { FFile = FDir / "data" / "HX3720.db"; }

    TTempFolder FDir{"hx_dbcreate"};
    fs::path FFile;
};

TEST_F(TesterDatabaseTest, CreatesBothTablesInANewFolder) {
    CreateTesterDatabase(FileNameOf(FFile), false);
    TSqliteBackEnd db;
    db.Open("Data Source=" + FileNameOf(FFile));
    TDbRowSet tables = db.Query(u"select name from sqlite_master where type = 'table' order by name");
    ASSERT_EQ(tables.Rows.size(), 2u);
    EXPECT_EQ(tables.Rows[0][0], TDbValue(String("IDProvide")));
    EXPECT_EQ(tables.Rows[1][0], TDbValue(String("LandingTestInfo")));
    EXPECT_EQ(db.Query(u"select * from LandingTestInfo").Columns.size(), 17u);
    EXPECT_FALSE(fs::exists(FDir / "data" / "HX3720.db.new"));
}

TEST_F(TesterDatabaseTest, KeepsAnExistingFileUnlessAskedToOverwrite) {
    fs::create_directories(FFile.parent_path());
    std::ofstream(FFile) << "old";
    EXPECT_THROW(CreateTesterDatabase(FileNameOf(FFile), false), EFCreateError);
    EXPECT_EQ(fs::file_size(FFile), 3u);

    CreateTesterDatabase(FileNameOf(FFile), true);
    TSqliteBackEnd db;
    db.Open("Data Source=" + FileNameOf(FFile));
    EXPECT_TRUE(db.Query(u"select * from IDProvide").Rows.empty());
}

// The check at the program's start: a file the program made lacks nothing, names the engine compares without
// regard to case count as present, and a file that is no database raises rather than passing.
TEST_F(TesterDatabaseTest, MissingSchemaOfCompleteRenamedAndForeignFiles) {
    CreateTesterDatabase(FileNameOf(FFile), false);
    EXPECT_TRUE(MissingTesterSchema(FileNameOf(FFile)).empty());
    {
        TSqliteBackEnd db;
        db.Open("Data Source=" + FileNameOf(FFile));
        db.Execute(u"alter table LandingTestInfo rename column LenD to LEND");
        db.Execute(u"alter table LandingTestInfo rename to Records");
        db.Execute(u"alter table Records rename to LANDINGTESTINFO");
    }
    EXPECT_TRUE(MissingTesterSchema(FileNameOf(FFile)).empty());

    std::ofstream(FDir / "other.db") << "not a database, but long enough to be read as a header of one";
    EXPECT_THROW(MissingTesterSchema(FileNameOf(FDir / "other.db")), EDatabaseError);
}

}  // namespace
