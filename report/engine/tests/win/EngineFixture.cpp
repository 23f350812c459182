#include "EngineFixture.h"

#include <cmath>

#include "platform/rtl/CodePage.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/SysUtils.h"

Integer TAnswering::ExecuteModal(TObject* window, const std::function<Integer()>&) {
    auto* form = dynamic_cast<TForm*>(window);
    if (!form) return mrCancel;
    form->Show();
    if (Step) Step(form);
    form->SetModalResult(Answer);
    form->Hide();
    return form->ModalResult();
}

Integer TAnswering::MessageBox(const TMessageBoxRequest& request) {
    Messages.push_back(request.Text);
    return IDOK;
}

TpgdGetValueEvent Answering(TValueAnswer& answer) {
    return TpgdGetValueEvent(
        [](void* data, const String& name, Variant& value) { (*static_cast<TValueAnswer*>(data))(name, value); },
        &answer);
}

TRowDataSet::TRowDataSet(TpgdReport* report, const String& name, TRows rows)
    : Rows(std::move(rows)), FDataSet(new TpgdUserDataSet(nullptr)) {
    FDataSet->SetName(name);
    FDataSet->SetRangeEnd(reCount);
    FDataSet->SetRangeEndCount(Integer(Rows.size()));
    FDataSet->OnGetValue = TpgdGetValueEvent(&GetValue, this);
    report->DataSets()->Add()->SetDataSet(FDataSet);
}

TRowDataSet::~TRowDataSet() { delete FDataSet; }

void TRowDataSet::GetValue(void* data, const String& name, Variant& value) {
    auto* self = static_cast<TRowDataSet*>(data);
    const Integer row = self->FDataSet->RecNo();
    if (row < 0 || row >= Integer(self->Rows.size())) return;
    auto field = self->Rows[size_t(row)].find(name);
    if (field != self->Rows[size_t(row)].end()) value = field->second;
}

EngineFixture::EngineFixture() : report(std::make_unique<TpgdReport>(nullptr)) {
    report->EngineOptions()->SetNewSilentMode(simSilent);
    // The tests change the objects they made between builds: the template is not reloaded after a run.
    report->EngineOptions()->ReloadAfterRun = false;
    report->SetShowProgress(false);
    page = new TpgdReportPage(report.get());
    page->SetName("Page1");
    for (auto setMargin : {&TpgdReportPage::SetLeftMargin, &TpgdReportPage::SetRightMargin, &TpgdReportPage::SetTopMargin,
                           &TpgdReportPage::SetBottomMargin})
        (page->*setMargin)(10);
}

EngineFixture::~EngineFixture() {
    report.reset();
    data.clear();
}

String EngineFixture::NextName(const String& base) { return base + IntToStr(++FNames[base]); }

TpgdUserDataSet* EngineFixture::AddData(const String& name, TRows rows) {
    data.push_back(std::make_unique<TRowDataSet>(report.get(), name, std::move(rows)));
    return data.back()->DataSet();
}

TpgdMemoView* EngineFixture::AddMemo(TpgdBand* band, const String& text, Extended left, Extended top, Extended width,
                                     Extended height) {
    auto* memo = new TpgdMemoView(band);
    memo->SetName(NextName("Memo"));
    memo->SetBounds(left, top, width, height);
    memo->SetText(AnsiToWide(text));
    return memo;
}

bool EngineFixture::Build() {
    const bool built = report->PreparePages(true);
    EXPECT_EQ(report->Errors()->Text(), "");
    return built;
}

namespace {

void CollectTexts(TpgdComponent* object, std::vector<String>& texts) {
    if (auto* memo = dynamic_cast<TpgdCustomMemoView*>(object)) {
        String text = WideToAnsi(memo->GetMemoText());
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        texts.push_back(text);
    }
    for (Integer i = 0; i < object->ObjectCount(); ++i) CollectTexts(object->ObjectAt(i), texts);
}

String Joined(TpgdComponent* object) {
    std::vector<String> texts;
    CollectTexts(object, texts);
    String joined;
    for (size_t i = 0; i < texts.size(); ++i) joined += (i ? "|" : "") + texts[i];
    return joined;
}

}  // namespace

std::vector<String> EngineFixture::Bands(Integer index) {
    std::vector<String> bands;
    TpgdReportPage* prepared = Store()->PageAt(index);
    if (!prepared) return bands;
    for (Integer i = 0; i < prepared->ObjectCount(); ++i) {
        TpgdComponent* band = prepared->ObjectAt(i);
        if (band->Is<TpgdNullBand>() && band->ObjectCount() == 0) continue;
        const String texts = Joined(band);
        String kind = band->ClassName().substr(4);
        bands.push_back(kind + " " + IntToStr(Integer(std::nearbyint(double(band->Top())))) + ": " + texts);
    }
    return bands;
}

String EngineFixture::Texts(Integer index) {
    TpgdReportPage* prepared = Store()->PageAt(index);
    return prepared ? Joined(prepared) : String();
}
