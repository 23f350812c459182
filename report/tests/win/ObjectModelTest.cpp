#include <gtest/gtest.h>

#include "report/pgdClass.h"
#include "report/pgdRes.h"

namespace {

template <class T>
T* Make(TComponent* owner, const String& name) {
    auto* object = new T(owner);
    object->SetName(name);
    return object;
}

class PgdObjectModel : public ::testing::Test {
protected:
    PgdObjectModel() {
        report.EngineOptions()->SetNewSilentMode(simSilent);
        page = Make<TpgdReportPage>(&report, "Page1");
        band = Make<TpgdMasterData>(page, "MasterData1");
    }
    TpgdReport report{nullptr};
    TpgdReportPage* page;
    TpgdMasterData* band;
};

TEST_F(PgdObjectModel, ATemplateRoundTripsWithTextsAndReferences) {
    auto* memo = Make<TpgdMemoView>(band, "Memo1");
    memo->SetText(u"\u6D4B[DeviceNO]\r\nline 2");
    memo->SetLeft(12.5);
    // The host's dataset, on the form that owns the report, as the tester's windows have it.
    TComponent form(nullptr);
    auto* data = Make<TpgdUserDataSet>(&form, "StringDS");
    band->SetDataSet(data);
    report.DataSets()->Add()->SetDataSet(data);
    report.Variables()->SetVariables("Total", Variant(String("2+3")));
    Make<TpgdMemoView>(page, "Data");  // the data page then takes another name
    TMemoryStream stream;
    report.SaveToStream(&stream);
    stream.SetPosition(0);
    auto* copyOwned = new TpgdReport(&form);
    TpgdReport& copy = *copyOwned;
    copy.EngineOptions()->SetNewSilentMode(simSilent);
    copy.LoadFromStream(&stream);
    EXPECT_EQ(copy.Errors()->Text(), "");
    auto* memoCopy = dynamic_cast<TpgdMemoView*>(copy.FindObject("Memo1"));
    ASSERT_NE(memoCopy, nullptr);
    EXPECT_EQ(memoCopy->GetMemoText(), u"\u6D4B[DeviceNO]\r\nline 2\r\n");
    EXPECT_EQ(memoCopy->Left(), 12.5);
    EXPECT_EQ(memoCopy->Parent()->Name(), "MasterData1");
    auto* bandCopy = dynamic_cast<TpgdMasterData*>(copy.FindObject("MasterData1"));
    EXPECT_EQ(bandCopy->DataSet(), data);  // found by name through the report's owner
    EXPECT_EQ(copy.DataSets()->Items(0)->DataSet(), data);
    EXPECT_EQ(copy.Variables()->Variables("total").AsString(), "2+3");
    // Every loaded report has a data page, first among its children.
    EXPECT_EQ(copy.ObjectAt(0)->Name(), "DataPage1");
    EXPECT_TRUE(copy.ObjectAt(0)->Is<TpgdDataPage>());
}

TEST_F(PgdObjectModel, NamesAreUniqueInTheReport) {
    auto* memo1 = Make<TpgdMemoView>(band, "Memo1");
    Make<TpgdMemoView>(band, "Memo3");
    try {
        Make<TpgdShapeView>(page, "memo1");
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "prDupl");
    }
    memo1->SetName("MEMO1");  // a change of case only is dropped
    EXPECT_EQ(memo1->Name(), "Memo1");
    auto* third = new TpgdMemoView(band);
    third->MakeUniqueName();
    EXPECT_EQ(third->Name(), "Memo2");
    auto* page2 = new TpgdReportPage(&report);
    page2->MakeUniqueName();
    EXPECT_EQ(page2->Name(), "Page2");
}

TEST_F(PgdObjectModel, AlignedViewsArePlacedAgainstTheirNeighbours) {
    band->SetWidth(300);
    band->SetHeight(40);
    struct Spec {
        const char* name;
        TpgdAlign align;
        Extended left, width;
    } specs[] = {{"A", baLeft, 50, 40}, {"B", baLeft, 120, 30}, {"C", baWidth, 150, 10}, {"D", baRight, 250, 60}};
    for (const Spec& s : specs) {
        auto* view = Make<TpgdShapeView>(band, s.name);
        view->SetAlign(s.align);
        view->SetBounds(s.left, 0, s.width, 20);
    }
    band->ArrangeAlignedChildren();
    auto left = [&](const char* name) { return band->FindObject(name)->Left(); };
    EXPECT_EQ(left("A"), 0);
    EXPECT_EQ(left("B"), 40);
    EXPECT_EQ(left("C"), 70);
    EXPECT_EQ(left("D"), 240);
    EXPECT_EQ(band->FindObject("C")->Width(), 170);  // stretched to the right neighbour
}

TEST_F(PgdObjectModel, ChildFontsFollowTheirParent) {
    auto* memo = Make<TpgdMemoView>(band, "Memo1");
    band->Font()->SetName("Tahoma");
    EXPECT_FALSE(band->ParentFont());
    EXPECT_TRUE(memo->ParentFont());
    EXPECT_EQ(memo->Font()->Name(), "Tahoma");
    TpgdXMLSerializer serializer(nullptr);
    serializer.Owner = &report;
    EXPECT_EQ(serializer.PropertiesToAttributes(memo).find(" Font."), String::npos);
    memo->Font()->SetSize(14);
    EXPECT_FALSE(memo->ParentFont());
    const String attributes = serializer.PropertiesToAttributes(memo);
    EXPECT_NE(attributes.find(" Font.Height=\""), String::npos) << attributes;
    EXPECT_EQ(attributes.find("Font.Size"), String::npos);
}

TEST_F(PgdObjectModel, Bands) {
    TpgdPageFooter footer(nullptr);
    EXPECT_TRUE(footer.PrintOnFirstPage() && footer.PrintOnLastPage());
    EXPECT_EQ(TpgdSubdetailData(nullptr).BandTypeIndex(), 8);
    EXPECT_EQ(TpgdNullBand(nullptr).BandTypeIndex(), 0);

    band->SetColumns(3);
    band->SetColumnWidth(100);
    band->SetColumnGap(10);
    band->SetColumnNumber(2);
    EXPECT_EQ(band->Left(), 110);
    band->ColumnBottom = 50;
    band->SetColumnNumber(4);
    EXPECT_EQ(band->CurrentColumn(), 1);
    EXPECT_EQ(band->Left(), 0);
    EXPECT_EQ(band->ColumnBottom, 0);

    auto* child1 = Make<TpgdChild>(page, "Child1");
    auto* child2 = Make<TpgdChild>(page, "Child2");
    band->SetChild(child1);
    child1->SetChild(child2);
    EXPECT_THROW(child2->SetChild(child1), Exception);
    EXPECT_THROW(child1->SetChild(child1), Exception);
    EXPECT_EQ(child2->Child(), nullptr);
    delete child1;
    EXPECT_EQ(band->Child(), nullptr);
}

TEST_F(PgdObjectModel, PaperSizesAndOrientation) {
    EXPECT_EQ(page->PaperSize(), 9);
    EXPECT_EQ(page->Width(), 794);
    EXPECT_EQ(page->Height(), 1123);
    page->SetLeftMargin(10), page->SetRightMargin(20), page->SetTopMargin(30), page->SetBottomMargin(40);
    page->SetOrientation(poLandscape);
    EXPECT_EQ(page->PaperWidth(), 297);
    EXPECT_EQ((std::vector<Extended>{page->LeftMargin(), page->RightMargin(), page->TopMargin(), page->BottomMargin()}),
              (std::vector<Extended>{30, 40, 20, 10}));
    page->SetOrientation(poPortrait);
    EXPECT_EQ(page->LeftMargin(), 10);
    EXPECT_EQ(page->BottomMargin(), 40);
    page->SetPaperSize(48);  // not in the table: the dimensions stay
    EXPECT_EQ(page->PaperHeight(), 297);
    page->SetPaperWidth(100.123456789);
    EXPECT_EQ(page->PaperSize(), 256);
    EXPECT_NEAR(double(page->PaperWidth()), 100.12345679, 1e-9);
    page->SetPaperSize(9);
    page->SetLeftMargin(10), page->SetRightMargin(10);
    page->SetColumns(2);
    EXPECT_EQ(page->ColumnWidth(), 95);
    EXPECT_EQ(page->ColumnPositions()->Text(), "0\r\n95\r\n");
    page->SetColumns(0);
    EXPECT_EQ(page->ColumnPositions()->Count(), 0);
    EXPECT_EQ(page->ColumnWidth(), 95);

    // The template's order: orientation first, then the paper size.
    TpgdXMLSerializer serializer(nullptr);
    serializer.Owner = &report;
    TpgdReportPage fresh(nullptr);
    serializer.AttributesToProperties("Orientation=\"poLandscape\" PaperSize=\"9\"", &fresh);
    EXPECT_EQ(fresh.PaperWidth(), 297);
    EXPECT_EQ(fresh.PaperSize(), 9);
}

TEST_F(PgdObjectModel, UserDataSetRanges) {
    struct Case {
        TpgdRangeEnd rangeEnd;
        Integer count, nexts, recNo;
        bool eof;
        Integer recordCount;
    } cases[] = {{reCount, 3, 0, 0, false, 3}, {reCount, 3, 3, 2, true, 3}, {reCount, 0, 0, 0, true, 0},
                 {reLast, 0, 5, 5, false, 0}};
    for (const Case& c : cases) {
        TpgdUserDataSet data(nullptr);
        data.SetRangeEnd(c.rangeEnd);
        data.SetRangeEndCount(c.count);
        data.First();
        for (Integer i = 0; i < c.nexts; ++i) data.Next();
        EXPECT_EQ(data.RecNo(), c.recNo);
        EXPECT_EQ(data.Eof(), c.eof);
        EXPECT_EQ(data.RecordCount(), c.recordCount);
    }
}

TEST_F(PgdObjectModel, DataSetNamesAndLookup) {
    auto* data = Make<TpgdUserDataSet>(&report, "Customers");
    EXPECT_EQ(data->UserName(), "Customers");
    EXPECT_THROW(data->SetUserName("  "), Exception);
    data->SetUserName("Clients");
    data->SetName("Customers2");
    EXPECT_EQ(data->UserName(), "Clients");

    TpgdReport other(nullptr);
    auto* theirs = Make<TpgdUserDataSet>(&other, "Theirs");
    theirs->SetUserName("Clients");
    EXPECT_EQ(DataSetByUserName(nullptr, "clients", &report), data);
    EXPECT_EQ(DataSetByUserName(nullptr, "CLIENTS", &other), theirs);
    EXPECT_EQ(DataSetByUserName(data, "nobody", &report), data);
    EXPECT_EQ(DataSetByUserName(data, "", &report), nullptr);
    band->SetDataSet(data);
    band->SetDataSetName("nobody");
    EXPECT_EQ(band->DataSet(), data);
}

TEST_F(PgdObjectModel, ClearKeepsWhatTheAncestorTemplateBrought) {
    auto* inherited = Make<TpgdMemoView>(band, "Inherited");
    page->IncludeState(csAncestor);
    band->IncludeState(csAncestor);
    inherited->IncludeState(csAncestor);
    Make<TpgdMemoView>(band, "Own");
    report.Clear();
    EXPECT_NE(report.FindObject("Inherited"), nullptr);
    EXPECT_EQ(report.FindObject("Own"), nullptr);
}

TEST_F(PgdObjectModel, ViewsAsPreparedPagesKeepThem) {
    TpgdShapeView defaults(nullptr);
    auto* shape = Make<TpgdShapeView>(band, "Shape1");
    shape->SetBounds(10, 0, 0, 0);
    shape->Frame()->SetTyp(kAllFrameTypes);
    shape->Frame()->SetStyle(fsDouble);
    shape->Frame()->LeftLine()->SetColor(TColor(255));
    shape->SetShape(skEllipse);
    shape->SetTagStr("a\"b");
    EXPECT_EQ(shape->DiffAttributes(&defaults),
              " l=\"10\" Frame.Style=\"5\" Frame.Typ=\"15\" Frame.LeftLine.Color=\"255\" TagStr=\"a&#34;b\" "
              "Shape=\"2\"");
    EXPECT_EQ(band->DiffAttributes(band), " t=\"0\"");
}

}  // namespace
