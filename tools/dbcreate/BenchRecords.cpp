// BenchRecords.cpp - one transaction of plain inserts through the SQLite back end.
#include "tools/dbcreate/BenchRecords.h"

#include <cmath>
#include <cstdio>

#include "platform/data/SqliteBackEnd.h"
#include "platform/rtl/CodePage.h"

namespace {

// A resistivity of the record's channel: four digits over seven decades, from 1 uOhm/m to 10 Ohm/m.
double Resistivity(int record, int channel) {
    const double mantissa = 1 + double((record * 131 + channel * 71) % 9000) / 1000;
    return mantissa * std::pow(10.0, -6 + (record + 3 * channel) % 7);
}

double Length(int record, int channel) { return 0.5 + double((record * 17 + channel * 5) % 2000) / 10; }

}  // namespace

void FillBenchRecords(const String& databaseFile, int count) {
    TSqliteBackEnd db;
    db.Open("Data Source=" + databaseFile);
    db.Execute(u"begin");
    for (int k = 0; k < count; ++k) {
        const int slot = (k * 7919) % (count / 25);
        const int loadTime = k % 5 == 0 ? 170 : 10 + k % 150;
        char statement[640];
        std::snprintf(statement, sizeof statement,
                      "insert into LandingTestInfo(LT_ID,LT_Time,DeviceNO,TestAdd,TestPerson,Shift,LoadTime,LineArea,"
                      "TestLine,ResistivityA,ResistivityB,ResistivityC,ResistivityD,LenA,LenB,LenC,LenD) values "
                      "(%d,'2008-05-%02d %02d:%02d:00','HX-%05d','%d号车间','测试员%d',%d,%d,%d,%d,%.9g,%.9g,%.9g,"
                      "%.9g,%.9g,%.9g,%.9g,%.9g)",
                      k + 1, 1 + slot / 144, slot % 144 / 6, slot % 6 * 10, k % 977, 1 + k % 37, k % 11, k % 2,
                      loadTime, k % 8, 1 + k % 15, Resistivity(k, 0), Resistivity(k, 1), Resistivity(k, 2),
                      Resistivity(k, 3), Length(k, 0), Length(k, 1), Length(k, 2), Length(k, 3));
        db.Execute(AnsiToWide(statement));
    }
    db.Execute(u"commit");
    db.Close();
}
