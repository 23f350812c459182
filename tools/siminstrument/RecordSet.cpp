// RecordSet.cpp - reading and generating the simulated instrument's stored records.
#include "tools/siminstrument/RecordSet.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

String Text(const std::string& field) { return field == "-" ? String() : field; }

TStoredRecordData ParseLine(const std::string& line) {
    std::istringstream in(line);
    std::string date, time, device, tester, place;
    int loadTime, step, area, mask;
    TStoredRecordData r;
    in >> date >> time >> device >> tester >> place >> loadTime >> step >> area >> mask;
    for (Single& v : r.Resistivity)
        in >> v;
    for (Single& v : r.Length)
        in >> v;
    int year, month, day, hour, minute;
    if (!in || std::sscanf(date.c_str(), "%d-%d-%d", &year, &month, &day) != 3 ||
        std::sscanf(time.c_str(), "%d:%d", &hour, &minute) != 2)
        throw std::runtime_error("bad record: " + line);
    r.Year = Byte(year), r.Month = Byte(month), r.Day = Byte(day), r.Hour = Byte(hour), r.Minute = Byte(minute);
    r.DeviceNo = Text(device), r.Tester = Text(tester), r.TestPlace = Text(place);
    r.LoadTime = Byte(loadTime), r.Step = Byte(step), r.AreaIndex = Byte(area), r.ChannelMask = Byte(mask);
    return r;
}

}  // namespace

std::vector<TStoredRecordData> LoadRecords(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot open " + path);
    std::vector<TStoredRecordData> records;
    for (std::string line; std::getline(in, line);) {
        if (line.find_first_not_of(" \t\r") == std::string::npos || line[line.find_first_not_of(" \t")] == '#')
            continue;
        records.push_back(ParseLine(line));
    }
    return records;
}

std::vector<TStoredRecordData> GenerateRecords(int count) {
    std::vector<TStoredRecordData> records;
    for (int i = 0; i < count; ++i) {
        TStoredRecordData r;
        r.Year = 8, r.Month = 5, r.Day = Byte(13 + i % 15), r.Hour = Byte(9 + i % 9), r.Minute = Byte(i * 7 % 60);
        r.DeviceNo = "HX" + std::to_string(3720 + i);
        r.Tester = "T" + std::to_string(i + 1);
        r.TestPlace = "Site" + std::to_string(i % 4 + 1);
        r.LoadTime = Byte(i % 3 == 2 ? kUnlimitedTime : 30);
        r.Step = Byte(i % 2);
        r.AreaIndex = Byte(i % 8);
        r.ChannelMask = 0x0F;
        for (int c = 0; c < 4; ++c) {
            r.Length[c] = Single(10 + c);
            r.Resistivity[c] = Single(0.0015 + 0.0001 * c + 0.00001 * i);
        }
        records.push_back(r);
    }
    return records;
}
