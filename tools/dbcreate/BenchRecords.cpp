// BenchRecords.cpp - one transaction of plain inserts through the SQLite back end.
#include "tools/dbcreate/BenchRecords.h"

#include <cstdio>

#include "platform/data/SqliteBackEnd.h"
#include "platform/rtl/CodePage.h"

void FillBenchRecords(const String& databaseFile, int count) {
    TSqliteBackEnd db;
    db.Open("Data Source=" + databaseFile);
    db.Execute(u"begin");
    for (int k = 0; k < count; ++k) {
        const int slot = (k * 7919) % (count / 25);
        char statement[512];
        std::snprintf(statement, sizeof statement,
                      "insert into LandingTestInfo(LT_ID,LT_Time,DeviceNO,TestAdd,TestPerson,Shift,LoadTime,LineArea,"
                      "TestLine,ResistivityA,ResistivityB,ResistivityC,ResistivityD,LenA,LenB,LenC,LenD) values "
                      "(%d,'2008-05-%02d %02d:%02d:00','HX-%05d','Place','Person',%d,170,3,15,1.24000000953674,"
                      "0.00124000001233071,0,0,1.5,1.5,0,0)",
                      k + 1, 1 + slot / 144, slot % 144 / 6, slot % 6 * 10, k % 977, k % 2);
        db.Execute(AnsiToWide(statement));
    }
    db.Execute(u"commit");
    db.Close();
}
