// A report's dialog page: its form shown modally, the form's events calling the page's script procedures,
// and what those procedures answer back (the key typed, whether the form may close).
#include <gtest/gtest.h>

#include "platform/ui/Edit.h"
#include "platform/ui/Win32.h"
#include "report/pgdClass.h"

namespace {

class DialogPageTest : public ::testing::Test {
protected:
    DialogPageTest() {
        report = std::make_unique<TpgdReport>(nullptr);
        report->EngineOptions()->SetNewSilentMode(simSilent);
        page = new TpgdDialogPage(report.get());
        page->SetName("Dialog1");
    }
    Integer Counted(const String& name) {
        Variant value;
        return report->GetVariableValue(name, value) && !VarIsNull(value) ? value.AsInteger() : 0;
    }
    std::unique_ptr<TpgdReport> report;
    TpgdDialogPage* page;
};

TEST_F(DialogPageTest, ANewPageCarriesTheDialogDefaults) {
    EXPECT_EQ(page->BorderStyle(), bsSizeable);
    EXPECT_EQ(page->Position(), poScreenCenter);
    EXPECT_EQ(page->WindowState(), wsNormal);
    EXPECT_EQ(page->Color(), clBtnFace);
    EXPECT_EQ(page->Font()->Name(), "Tahoma");
    EXPECT_EQ(page->Font()->Size(), 8);
    EXPECT_TRUE(page->Form()->KeyPreview());
    page->SetWidth(300.4);
    page->SetCaption("Choose");
    EXPECT_EQ(page->Form()->Width(), 300) << "the form takes the bounds rounded";
    EXPECT_EQ(page->Form()->Caption(), "Choose");
}

// The keys typed into the form's edit pass the page's key-press procedure first: an emptied key is
// suppressed and a changed key typed instead. The close-query procedure refuses the first close.
TEST_F(DialogPageTest, ScriptProceduresAnswerTheFormsEvents) {
    report->ScriptText()->SetText(
        "var Closes, Shows: Integer;\r\n"
        "procedure Shown(Sender: TObject); begin Shows := Shows + 1; Set('Shown', Shows) end;\r\n"
        "procedure Keys(Sender: TObject; var Key: String); begin if Key = 'x' then Key := '' else Key := 'Y' end;\r\n"
        "procedure MayClose(Sender: TObject; var CanClose: Boolean);\r\n"
        "begin Closes := Closes + 1; Set('Closes', Closes); CanClose := Closes > 1 end;\r\n"
        "begin end.");
    ASSERT_TRUE(report->InitScript()) << report->Errors()->Text();
    page->OnShow = "Shown";
    page->OnKeyPress = "Keys";
    page->OnCloseQuery = "MayClose";
    auto* edit = new TEdit(page->Form());
    edit->SetParent(page->Form());
    page->Form()->SetActiveControl(edit);

    // Queued before the modal loop starts, handled by it in this order.
    PostMessageW(edit->Handle(), WM_CHAR, 'x', 0);
    PostMessageW(edit->Handle(), WM_CHAR, 'a', 0);
    PostMessageW(page->Form()->Handle(), WM_CLOSE, 0, 0);
    PostMessageW(page->Form()->Handle(), WM_CLOSE, 0, 0);
    EXPECT_EQ(page->ShowModal(), mrCancel);

    EXPECT_EQ(edit->Text(), "Y") << "x suppressed, a typed as Y";
    EXPECT_EQ(Counted("Closes"), 2) << "the first close was refused";
    EXPECT_EQ(Counted("Shown"), 1);
    EXPECT_EQ(page->Form()->FormStyle(), fsStayOnTop) << "after the modal run";
}

}  // namespace
