// EngineFixture.h - a report built in code over a user dataset of rows, and readings of its prepared
// pages: the bands of a page with their tops and the texts of their memos.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/ui/Forms.h"
#include "platform/ui/Services.h"
#include "report/engine/pgdEngine.h"
#include "report/engine/pgdPreviewPages.h"
#include "report/pgdClass.h"

using TRows = std::vector<std::map<String, Variant>>;

// A value event (the report's OnGetValue) that calls answer, which must outlive it.
using TValueAnswer = std::function<void(const String& name, Variant& value)>;
TpgdGetValueEvent Answering(TValueAnswer& answer);

// A user dataset whose records are rows of named values.
class TRowDataSet {
public:
    TRowDataSet(TpgdReport* report, const String& name, TRows rows);
    ~TRowDataSet();
    TpgdUserDataSet* DataSet() const { return FDataSet; }
    TRows Rows;

private:
    static void GetValue(void* data, const String& name, Variant& value);
    TpgdUserDataSet* FDataSet;
};

// Modal windows shown and answered at once (the test's step runs between showing and hiding), and message
// boxes answered OK with their texts kept.
class TAnswering : public TServices {
public:
    std::function<void(TForm*)> Step;
    Integer Answer = mrOk;
    std::vector<String> Messages;
    Integer ExecuteModal(TObject* window, const std::function<Integer()>&) override;
    Integer MessageBox(const TMessageBoxRequest& request) override;
};

class EngineFixture : public ::testing::Test {
protected:
    EngineFixture();
    ~EngineFixture() override;

    // A dataset the report lists, named name.
    TpgdUserDataSet* AddData(const String& name, TRows rows);
    template <class T>
    T* AddBand(Extended top, Extended height, TpgdComponent* parent = nullptr) {
        auto* band = new T(parent ? parent : page);
        band->SetName(NextName(band->BaseName()));
        band->SetBounds(0, top, page->PaperWidth() * pg01cm, height);
        return band;
    }
    TpgdMemoView* AddMemo(TpgdBand* band, const String& text, Extended left = 0, Extended top = 0,
                          Extended width = 100, Extended height = 18);
    // PreparePages with a clear store; the report's errors fail the test.
    bool Build();
    TpgdPreviewPages* Store() const { return static_cast<TpgdPreviewPages*>(report->PreviewPages()); }
    // "Kind top: text|text" for each band of prepared page index (Kind without "Tpgd"), tops rounded.
    std::vector<String> Bands(Integer index);
    // The memo texts of prepared page index, in order, joined by "|".
    String Texts(Integer index);

    std::unique_ptr<TpgdReport> report;
    TpgdReportPage* page;
    std::vector<std::unique_ptr<TRowDataSet>> data;

private:
    String NextName(const String& base);
    std::map<String, Integer> FNames;
};
