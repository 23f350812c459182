// Message and input boxes from scripts, answered through the services as a user would answer them.
#include <gtest/gtest.h>

#include "platform/ui/Dialogs.h"
#include "platform/ui/Services.h"
#include "script/tests/ScriptFixture.h"

namespace {

class DialogsBindingTest : public ScriptFixture {
protected:
    struct TAnswers : TServices {
        TMessageBoxRequest Asked{};
        Integer MessageBox(const TMessageBoxRequest& request) override {
            Asked = request;
            return IDNO;
        }
        Integer ExecuteModal(TObject* window, const std::function<Integer()>&) override {
            auto* query = dynamic_cast<TInputQueryDialog*>(window);
            if (!query) return IDCANCEL;
            query->Value = query->Value + "+typed";
            return IDOK;
        }
    } answers;
    TServicesScope scope{answers};
};

TEST_F(DialogsBindingTest, MessageAndInputBoxes) {
    EXPECT_EQ(Run("var s: String;\r\n"
                  "begin\r\n"
                  "  Print(MessageDlg('Save?', mtConfirmation, mbYes + mbNo, 0));\r\n"
                  "  s := 'A1'; Print(InputQuery('Number', 'Enter:', s)); Print(s);\r\n"
                  "  Print(InputBox('Number', 'Enter:', 'B2')); Print(mbHelp); Print(fdNoVectorFonts)\r\n"
                  "end."),
              "7\nTrue\nA1+typed\nB2+typed\n1024\n1024\n");
    EXPECT_EQ(answers.Asked.Text, "Save?");
    EXPECT_EQ(answers.Asked.Buttons(), UINT(MB_YESNO));
}

TEST_F(DialogsBindingTest, OutOfRangeMessageDlgArgumentsAreRefused) {
    ASSERT_TRUE(Compile("begin MessageDlg('x', 9, mbOK, 0) end."));
    EXPECT_THROW(script.Execute(), EInvalidOperation);
}

TEST_F(DialogsBindingTest, DialogClassesExecute) {
    EXPECT_EQ(Run("var d: TOpenDialog; begin d := TOpenDialog.Create(nil); Print(d.Execute); d.Free end."), "False\n");
}

}  // namespace
