// The application's report template: the record windows load it, fill StringDS and answer its variables.
#include "EngineFixture.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/SysUtils.h"

namespace {

const char* const kVariables[] = {"element",      "LT_Time",      "DeviceNO",     "TestAdd",     "TestPerson", "Shift",
                                  "LoadTime",     "LineArea",     "ResistivityA", "ResistivityB", "ResistivityC",
                                  "ResistivityD", "LenA",         "LenB",         "LenC",         "LenD"};

// The host's side: one list of texts per variable, answered by the dataset's record number.
class TemplateTest : public EngineFixture {
protected:
    TemplateTest() {
        dataSet = new TpgdUserDataSet(&form);
        dataSet->SetName("StringDS");
        report->EngineOptions()->ReloadAfterRun = true;
        report->OnGetValue = TpgdGetValueEvent(&GetValue, this);
        for (Integer row = 1; row <= 3; ++row) {
            std::map<String, String> values;
            for (const char* name : kVariables) values[LowerCase(name)] = String(name) + IntToStr(row);
            values["element"] = IntToStr(row);
            values["shift"] = row == 2 ? "50A" : "30A";
            values["loadtime"] = "不限时间";
            rows.push_back(values);
        }
        dataSet->SetRangeEnd(reCount);
        dataSet->SetRangeEndCount(Integer(rows.size()));
    }
    static void GetValue(void* data, const String& name, Variant& value) {
        auto* self = static_cast<TemplateTest*>(data);
        const Integer row = self->dataSet->RecNo();
        auto found = self->rows[size_t(row)].find(LowerCase(name));
        if (row >= 0 && row < Integer(self->rows.size()) && found != self->rows[size_t(row)].end()) value = found->second;
    }
    TComponent form{nullptr};
    TpgdUserDataSet* dataSet;
    std::vector<std::map<String, String>> rows;
};

TEST_F(TemplateTest, ThreeRecordsFillTheirRows) {
    ASSERT_TRUE(report->LoadFromFile(HX_REPORT_TEMPLATE));
    ASSERT_EQ(report->DataSets()->Count(), 1);
    EXPECT_EQ(report->DataSets()->Items(0)->DataSet(), dataSet);
    ASSERT_TRUE(Build());
    ASSERT_EQ(Store()->PageCount(), 1);
    const std::vector<String> bands = Bands(0);
    ASSERT_EQ(bands.size(), 6u);
    EXPECT_EQ(bands[0].substr(0, 14), "ReportTitle 0:");
    EXPECT_NE(bands[1].find("序号|测试时间|设备编号|测试人员|测试地点|"), String::npos);
    const String first =
        "MasterData 64: 1|LT_Time1|DeviceNO1|TestPerson1|TestAdd1|30A|不限时间|LineArea1<sup>2</sup>|ResistivityA1";
    EXPECT_EQ(bands[2].substr(0, first.size()), first);
    EXPECT_NE(bands[3].find("|50A|"), String::npos);
    EXPECT_NE(bands[4].find("|LenD3"), String::npos);
    EXPECT_EQ(bands[5].substr(bands[5].find(':') + 2), "第 1 页");
    // The template comes back as it was loaded; a second print starts afresh.
    ASSERT_TRUE(Build());
    EXPECT_EQ(Store()->PageCount(), 1);
    EXPECT_EQ(Bands(0).size(), 6u);
}

}  // namespace
