// uRecordTexts.cpp - the record texts of the grid, the spreadsheet and the report.
#include "app/uRecordTexts.h"

#include <cmath>

#include "app/uLandingResistance.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/SysUtils.h"

const std::array<const char*, kRecordColumns> kRecordHeaders = {
    "序号",       "时间",       "设备编号",   "测试人员",   "测试地点", "测试档位", "载流时间", "线截面积",
    "电阻率Rae", "电阻率Rbe", "电阻率Rce", "电阻率Rde", "长度Lae",  "长度Lbe",  "长度Lce",  "长度Lde"};
const std::array<Integer, kRecordColumns> kRecordWidths = {40, 110, 75, 75, 75, 75, 75, 75,
                                                           75, 75,  75, 75, 75, 75, 75, 75};

namespace {

constexpr Integer kUnlimitedLoadTime = 170;
constexpr const char* kUnlimitedText = "不限时间";

std::array<Single, 4> Resistivities(const TLandingTestInfoRecord& r) {
    return {r.ResistivityA, r.ResistivityB, r.ResistivityC, r.ResistivityD};
}

std::array<Single, 4> Lengths(const TLandingTestInfoRecord& r) { return {r.LenA, r.LenB, r.LenC, r.LenD}; }

// The stored time without its seconds (":00").
String TimeWithoutSeconds(const String& time) { return time.size() > 3 ? time.substr(0, time.size() - 3) : String(); }

String StepText(Integer step) {
    if (step == 0) return "30A";
    if (step == 1) return "50A";
    return String();
}

// A channel of the mask with a value: a channel outside the mask, or one stored without a value, shows
// nothing.
bool Measured(const TLandingTestInfoRecord& r, Integer channel, Single resistivity) {
    return ((r.TestLine >> channel) & 1) && std::isfinite(resistivity);
}

// The resistivity as rich text with its unit word; micro units first, as "μΩ" also holds "Ω".
String ResistivityCell(Single value) {
    const String text = FormatValue(3, value);
    if (const Integer at = Pos("μΩ", text); at > 0) return UnitRtf(text.substr(0, at - 1), "微欧/米");
    if (const Integer at = Pos("Ω", text); at > 0) return UnitRtf(text.substr(0, at - 1), "欧/米");
    return String();
}

}  // namespace

TLandingTestInfoRecord ToTestRecord(const THistoryInfoRecord& h) {
    TLandingTestInfoRecord r;
    r.LT_Time = h.TimeText;
    r.DeviceNO = h.DeviceNo;
    r.TestAdd = h.TestPlace;
    r.TestPerson = h.Tester;
    r.Shift = h.Step;
    r.LoadTime = h.LoadTime;
    r.LineArea = h.AreaIndex;
    r.TestLine = h.ChannelMask;
    r.ResistivityA = Single(h.Resistivity[0]);
    r.ResistivityB = Single(h.Resistivity[1]);
    r.ResistivityC = Single(h.Resistivity[2]);
    r.ResistivityD = Single(h.Resistivity[3]);
    r.LenA = Single(h.Length[0]);
    r.LenB = Single(h.Length[1]);
    r.LenC = Single(h.Length[2]);
    r.LenD = Single(h.Length[3]);
    return r;
}

TRecordTexts RecordGridCells(const TLandingTestInfoRecord& r) {
    TRecordTexts cells;
    cells[1] = UnitRtf(TimeWithoutSeconds(r.LT_Time), "");
    cells[2] = r.DeviceNO;
    cells[3] = r.TestPerson;
    cells[4] = r.TestAdd;
    const String step = StepText(r.Shift);
    if (!step.empty()) cells[5] = UnitRtf(step, "");
    cells[6] = r.LoadTime == kUnlimitedLoadTime ? String(kUnlimitedText) : UnitRtf(IntToStr(r.LoadTime) + "S", "");
    cells[7] = UnitRtf(AreaText(r.LineArea), "平方");
    const auto resistivities = Resistivities(r);
    const auto lengths = Lengths(r);
    for (Integer channel = 0; channel < 4; ++channel) {
        if (Measured(r, channel, resistivities[channel])) cells[8 + channel] = ResistivityCell(resistivities[channel]);
        cells[12 + channel] = FormatValue(4, lengths[channel]);
    }
    return cells;
}

TRecordTexts RecordPlainTexts(const TLandingTestInfoRecord& r) {
    TRecordTexts texts;
    texts[1] = TimeWithoutSeconds(r.LT_Time);
    texts[2] = r.DeviceNO;
    texts[3] = r.TestPerson;
    texts[4] = r.TestAdd;
    texts[5] = StepText(r.Shift);
    texts[6] = r.LoadTime == kUnlimitedLoadTime ? String(kUnlimitedText) : IntToStr(r.LoadTime) + "S";
    texts[7] = AreaText(r.LineArea);
    const auto resistivities = Resistivities(r);
    const auto lengths = Lengths(r);
    for (Integer channel = 0; channel < 4; ++channel) {
        if (Measured(r, channel, resistivities[channel])) texts[8 + channel] = FormatValue(3, resistivities[channel]) + "/m";
        texts[12 + channel] = FormatValue(4, lengths[channel]);
    }
    return texts;
}
