#include "app/tests/PreparedRows.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "platform/rtl/CodePage.h"
#include "platform/ui/Application.h"
#include "report/pgdBands.h"
#include "report/pgdClass.h"
#include "report/pgdMemoView.h"

namespace {

String RowText(TpgdComponent* band) {
    String row;
    for (Integer i = 0; i < band->ObjectCount(); ++i) {
        auto* memo = dynamic_cast<TpgdCustomMemoView*>(band->ObjectAt(i));
        if (!memo) continue;
        String text = WideToAnsi(memo->GetMemoText());
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        row += (i ? "|" : "") + text;
    }
    return row;
}

}  // namespace

std::vector<String> PreparedRecordRows(TpgdReport* report) {
    for (Integer i = 0; i < 1000 && report->Timer()->Enabled(); ++i) {
        Application->ProcessMessages();
        Sleep(5);
    }
    EXPECT_FALSE(report->Timer()->Enabled()) << "the pages were not built";
    std::vector<String> rows;
    TpgdCustomPreviewPages* pages = report->PreviewPages();
    for (Integer p = 0; p < pages->PageCount(); ++p) {
        TpgdReportPage* page = pages->PageAt(p);
        for (Integer b = 0; b < page->ObjectCount(); ++b)
            if (page->ObjectAt(b)->Is<TpgdMasterData>()) rows.push_back(RowText(page->ObjectAt(b)));
    }
    return rows;
}
