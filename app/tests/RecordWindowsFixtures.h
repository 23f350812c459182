// RecordWindowsFixtures.h - the record windows' test fixtures over the test database: a history window
// holding records and a query window over 31 stored records.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "app/tests/AppWindowsTest.h"
#include "app/uDM.h"
#include "app/uHistoryForm.h"
#include "app/uLandingDataForm.h"
#include "platform/rtl/FormatText.h"
#include "platform/rtl/NumberParse.h"
#include "platform/ui/Application.h"

inline void RunStatement(const char16_t* statement) {
    Integer rows = 0;
    DM->ExecSQL(statement, rows);
}

inline Integer StoredRows() {
    TLandingTestInfo table(0);
    table.OpenAll();
    return table.RecordCount();
}

class HistoryFormTest : public MainFormTest {
protected:
    void TearDown() override {
        delete History;
        // The main window's tests count the rows they store.
        RunStatement(u"delete from LandingTestInfo");
        MainFormTest::TearDown();
    }
    // A history window of count records, shown as the upload command shows it, once its upload has ended.
    void Upload(TSimulator simulator, Integer count) {
        UsePort(simulator);
        History = New<TfrmHistory>(Form);
        History->UploadCount = count;
        History->Show();
        const ULONGLONG patience = GetTickCount64() + 60000;  // guards against a hang only
        while (!History->UploadEnded() && GetTickCount64() < patience)
            Application->HandleMessage();
        ASSERT_TRUE(History->UploadEnded());
    }
    // A window holding records as if read, without the instrument.
    void Hold(std::vector<THistoryInfoRecord> records) {
        History = New<TfrmHistory>(Form);
        History->UploadCount = Integer(records.size());
        for (const THistoryInfoRecord& record : records)
            History->Records.push_back(std::make_unique<THistoryInfoRecord>(record));
    }

    TfrmHistory* History = nullptr;
};

// Puts the template where the program looks for it.
inline void PutReportTemplate(const std::filesystem::path& programFolder) {
    std::filesystem::create_directories(programFolder / "Reports");
    std::filesystem::copy_file(HX_REPORT_TEMPLATE, programFolder / "Reports" / "testReport.pg3",
                               std::filesystem::copy_options::overwrite_existing);
}

// Modal windows shown to the operator: the preview runs the step the test gives it, then closes; the print
// dialog is confirmed as it comes.
class TShowingServices : public TRecordingServices {
public:
    using TRecordingServices::TRecordingServices;
    Integer ExecuteModal(TObject* window, const std::function<Integer()>& run) override {
        TRecordingServices::ExecuteModal(window, run);
        auto* form = dynamic_cast<TForm*>(window);
        if (!form) return mrCancel;
        form->Show();
        if (OnShown) OnShown(form);
        form->SetModalResult(mrOk);
        form->Hide();
        return form->ModalResult();
    }
    std::function<void(TForm*)> OnShown;
};

// A record read from the instrument: place as given, channel A measured.
inline THistoryInfoRecord Sample(const String& place) {
    THistoryInfoRecord record;
    record.TimeText = "2020-01-02 03:04:00";
    record.DeviceNo = "D1";
    record.TestPlace = place;
    record.ChannelMask = 1;
    record.Resistivity[0] = 0.001;
    return record;
}

// 31 records over four days, 10 a day from the first of January 2020 (the fourth day has one); record i has
// device "D" + i % 2, tester "T" + i % 3, place "P" + i % 5, step 1 when i % 3 is 0, load time 170 when
// i % 4 is 0 and 30 otherwise.
class QueryFormTest : public HistoryFormTest {
protected:
    void SetUp() override {
        HistoryFormTest::SetUp();
        TLandingTestInfo table(0);
        for (Integer i = 0; i < 31; ++i) {
            TLandingTestInfoRecord r;
            r.LT_ID = table.GetNewID();
            r.LT_Time = Format("2020-01-%.2d 10:%.2d:00", {1 + i / 10, i});
            r.DeviceNO = "D" + IntToStr(i % 2);
            r.TestPerson = "T" + IntToStr(i % 3);
            r.TestAdd = "P" + IntToStr(i % 5);
            r.Shift = i % 3 == 0 ? 1 : 0;
            r.LoadTime = i % 4 == 0 ? 170 : 30;
            String error;
            ASSERT_FALSE(table.Insert(r, error)) << error;
        }
        Query = New<TfrmLandingData>(Form);
        Query->dtpBegin->SetDateTime(EncodeDate(2020, 1, 1));
        Query->dtpEnd->SetDateTime(EncodeDate(2020, 1, 31));
        Select(Query->cbbPageCount, "10");
    }
    void TearDown() override {
        delete Query;
        HistoryFormTest::TearDown();
    }
    // The query window's editor controls, reached through RecordWindowsFixtures.cpp: their header cannot
    // meet the grid's, which the tests of the grids include.
    static void Select(TkvComboBox* box, const String& item);
    void SetPageBox(const Variant& value);
    String PageBoxText() const;
    // Editing of the page box starts (its OnEditing handler runs).
    void StartPageEditing();

    TfrmLandingData* Query = nullptr;
};
