#include <gtest/gtest.h>

#include "report/pgdClass.h"

namespace {

TEST(PgdObjectModel, ATemplateRoundTrips) {
    TpgdReport report(nullptr);
    auto* page = new TpgdReportPage(&report);
    page->SetName("Page1");
    auto* band = new TpgdMasterData(page);
    band->SetName("MasterData1");
    auto* memo = new TpgdMemoView(band);
    memo->SetName("Memo1");
    memo->SetText(u"[DeviceNO]");
    TMemoryStream stream;
    report.SaveToStream(&stream);
    stream.SetPosition(0);
    TpgdReport copy(nullptr);
    copy.LoadFromStream(&stream);
    EXPECT_EQ(copy.Errors()->Text(), "");
    auto* memoCopy = dynamic_cast<TpgdMemoView*>(copy.FindObject("Memo1"));
    ASSERT_NE(memoCopy, nullptr);
    EXPECT_EQ(memoCopy->GetMemoText(), u"[DeviceNO]\r\n");
}

}  // namespace
