// The window classes through their bindings: script procedures handling a form's events (what each
// thunk passes and writes back), a script building a form whose button click runs a script procedure,
// re-parenting checks and the application object.
#include <gtest/gtest.h>

#include "platform/rtl/FileUtils.h"
#include "platform/rtl/NumberParse.h"
#include "platform/ui/Application.h"
#include "platform/ui/ButtonControls.h"
#include "platform/ui/Forms.h"
#include "script/tests/ScriptFixture.h"

namespace {

class FormsBindingTest : public ScriptFixture {
protected:
    FormsBindingTest() : form(CreateNew<TForm>(nullptr)) {
        form->SetName("Form1");
        script.CurrentRegistrant = 1;
        script.DeclareObject("Form1", form);
        script.CurrentRegistrant = 0;
    }
    ~FormsBindingTest() override { delete form; }

    // Fires one of the form's events that have var arguments, as the form would, from the same values each
    // time (key F2, key press x, may close, hide, 300 x 200 and resize); the values it leaves, as text.
    String Fire(const String& event, TShiftState shift = 0) {
        if (event == "KeyDown") {
            Word key = VK_F2;
            form->OnKeyDown(form, key, shift);
            return IntToStr(key);
        }
        if (event == "KeyPress") {
            char key = 'x';
            form->OnKeyPress(form, key);
            return String(1, key);
        }
        if (event == "CloseQuery") {
            bool canClose = true;
            form->OnCloseQuery(form, canClose);
            return canClose ? "True" : "False";
        }
        if (event == "Close") {
            TCloseAction action = caHide;
            form->OnClose(form, action);
            return IntToStr(Integer(action));
        }
        Integer width = 300, height = 200;
        bool resize = true;
        form->OnCanResize(form, width, height, resize);
        return IntToStr(width) + "x" + IntToStr(height) + (resize ? " True" : " False");
    }

    TForm* form;
};

// Each handler prints what it received and changes its var parameters; the host sees the changes.
TEST_F(FormsBindingTest, ThunksPassArgumentsAndWriteBack) {
    ASSERT_TRUE(
        Compile("procedure KeyDown(Sender: TObject; var Key: Word; Shift: Integer);\r\n"
                "begin Print(IntToStr(Key) + ' ' + IntToStr(Shift)); Key := 0 end;\r\n"
                "procedure KeyPress(Sender: TObject; var Key: Char);\r\n"
                "begin Print(Key); Key := 'AB' end;\r\n"
                "procedure CloseQuery(Sender: TObject; var CanClose: Boolean);\r\n"
                "begin Print(CanClose); CanClose := False end;\r\n"
                "procedure Close(Sender: TObject; var Action: Integer);\r\n"
                "begin Print(Action); Action := caFree end;\r\n"
                "procedure CanResize(Sender: TObject; var NewWidth, NewHeight: Integer; var Resize: Boolean);\r\n"
                "begin Print(IntToStr(NewWidth) + 'x' + IntToStr(NewHeight)) end;\r\n"
                "procedure MouseDown(Sender: TObject; Button, Shift, X, Y: Integer);\r\n"
                "begin Print(TForm(Sender).Name + ' ' + IntToStr(Button) + ' ' + IntToStr(Shift) + ' ' + "
                "IntToStr(X) + ',' + IntToStr(Y)) end;\r\n"
                "begin\r\n"
                "  Form1.OnKeyDown := 'KeyDown'; Form1.OnKeyPress := 'KeyPress';\r\n"
                "  Form1.OnCloseQuery := 'CloseQuery'; Form1.OnClose := 'Close';\r\n"
                "  Form1.OnCanResize := 'CanResize'; Form1.OnMouseDown := 'MouseDown'\r\n"
                "end."))
        << script.LastErrorText;
    script.Execute();

    EXPECT_EQ(Fire("KeyDown", ShiftBit(ssCtrl)), "0");
    EXPECT_EQ(Fire("KeyPress"), "A");
    EXPECT_EQ(Fire("CloseQuery"), "False");
    EXPECT_EQ(Fire("Close"), IntToStr(caFree));
    EXPECT_EQ(Fire("CanResize"), "300x200 True");
    form->OnMouseDown(form, mbRight, ShiftBit(ssCtrl), 7, 9);
    EXPECT_EQ(output, "113 4\nx\nTrue\n1\n300x200\nForm1 1 4 7,9\n");
    script.Clear();  // a recompile frees the thunks: the form must not call into them any more
    EXPECT_FALSE(form->OnKeyDown.Assigned());
    EXPECT_FALSE(form->OnCanResize.Assigned());
}

TEST_F(FormsBindingTest, ScriptFormButtonClickRunsAScriptProcedure) {
    ASSERT_TRUE(
        Compile("var f: TForm; b: TButton; e: TEdit;\r\n"
                "procedure Clicked(Sender: TObject);\r\n"
                "begin Print('clicked ' + TButton(Sender).Caption + ' ' + e.Text) end;\r\n"
                "begin\r\n"
                "  f := TForm.Create(nil); f.Caption := 'Script form'; f.SetBounds(50, 50, 300, 200);\r\n"
                "  e := TEdit.Create(f); e.Parent := f; e.Text := 'typed'; e.SetBounds(10, 50, 100, 24);\r\n"
                "  b := TButton.Create(f); b.Parent := f; b.Caption := 'OK'; b.SetBounds(10, 10, 80, 25);\r\n"
                "  b.OnClick := 'Clicked'; f.Show\r\n"
                "end."))
        << script.LastErrorText;
    script.Execute();
    auto* button = dynamic_cast<TButton*>(VariantToObject(script.Find("b")->GetValue()));
    auto* scriptForm = dynamic_cast<TForm*>(VariantToObject(script.Find("f")->GetValue()));
    ASSERT_NE(button, nullptr);
    ASSERT_NE(scriptForm, nullptr);
    EXPECT_TRUE(IsWindowVisible(scriptForm->Handle()));
    SendMessageW(button->Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(output, "clicked OK typed\n");
    delete scriptForm;
}

TEST_F(FormsBindingTest, ListAndComboBoxMembers) {
    EXPECT_EQ(Run("var f: TForm; l: TListBox; c: TComboBox;\r\n"
                  "begin\r\n"
                  "  f := TForm.Create(nil);\r\n"
                  "  l := TListBox.Create(f); l.Parent := f; l.MultiSelect := True;\r\n"
                  "  l.Items.Add('a'); l.Items.Add('b'); l.Items.Add('c');\r\n"
                  "  l.Selected[0] := True; l.Selected[2] := True; Print(l.SelCount); Print(l.Selected[1]);\r\n"
                  "  l.ItemIndex := 1; Print(l.ItemIndex);\r\n"
                  "  c := TComboBox.Create(f); c.Parent := f; c.Items.Text := 'x' + #13#10 + 'y';\r\n"
                  "  c.ItemIndex := 1; Print(c.ItemIndex); Print(c.Text); Print(c.DroppedDown);\r\n"
                  "  f.Free\r\n"
                  "end."),
              "2\nFalse\n1\n1\ny\nFalse\n");
}

// A handler that declares fewer parameters than the event passes leaves the others as they were sent.
TEST_F(FormsBindingTest, HandlerWithTooFewParametersKeepsTheRest) {
    ASSERT_TRUE(
        Compile("procedure KeyDown(Sender: TObject); begin Print('ran') end;\r\n"
                "procedure CanResize(Sender: TObject; var NewWidth: Integer); begin NewWidth := 10 end;\r\n"
                "begin Form1.OnKeyDown := 'KeyDown'; Form1.OnCanResize := 'CanResize' end."));
    script.Execute();
    Word key = 65;
    form->OnKeyDown(form, key, 0);
    EXPECT_EQ(output, "ran\n");
    EXPECT_EQ(key, 65);
    Integer width = 100, height = 50;
    bool resize = true;
    form->OnCanResize(form, width, height, resize);
    EXPECT_EQ(width, 10);
    EXPECT_EQ(height, 50);
    EXPECT_TRUE(resize);
}

// An event that fires again while its handler runs is not delivered, and that firing's var arguments come
// back as they went in; the firing that ran the handler gets what the handler left.
TEST_F(FormsBindingTest, NestedFiringKeepsItsArguments) {
    script.CurrentRegistrant = 1;
    script.DeclareMethod("procedure FireAgain(Event: String)", "test",
                         [this](TObject*, TClass, const String&, Variant& params) {
                             const String event = VarArrayGet(params, {0}).AsString();
                             output += event + " " + Fire(event) + "\n";
                             return Null;
                         });
    script.CurrentRegistrant = 0;
    ASSERT_TRUE(Compile(
        "procedure KeyDown(Sender: TObject; var Key: Word; Shift: Integer);\r\n"
        "begin Key := 0; FireAgain('KeyDown') end;\r\n"
        "procedure KeyPress(Sender: TObject; var Key: Char); begin Key := 'Z'; FireAgain('KeyPress') end;\r\n"
        "procedure CloseQuery(Sender: TObject; var CanClose: Boolean);\r\n"
        "begin CanClose := False; FireAgain('CloseQuery') end;\r\n"
        "procedure Close(Sender: TObject; var Action: Integer); begin Action := caFree; FireAgain('Close') end;\r\n"
        "procedure CanResize(Sender: TObject; var NewWidth, NewHeight: Integer; var Resize: Boolean);\r\n"
        "begin NewWidth := 1; NewHeight := 2; Resize := False; FireAgain('CanResize') end;\r\n"
        "begin\r\n"
        "  Form1.OnKeyDown := 'KeyDown'; Form1.OnKeyPress := 'KeyPress'; Form1.OnCloseQuery := 'CloseQuery';\r\n"
        "  Form1.OnClose := 'Close'; Form1.OnCanResize := 'CanResize'\r\n"
        "end."))
        << script.LastErrorText;
    script.Execute();
    EXPECT_EQ(Fire("KeyDown"), "0");
    EXPECT_EQ(Fire("KeyPress"), "Z");
    EXPECT_EQ(Fire("CloseQuery"), "False");
    EXPECT_EQ(Fire("Close"), IntToStr(caFree));
    EXPECT_EQ(Fire("CanResize"), "1x2 False");
    EXPECT_EQ(output, "KeyDown 113\nKeyPress x\nCloseQuery True\nClose 1\nCanResize 300x200 True\n");
}

TEST_F(FormsBindingTest, ReparentingChecks) {
    ASSERT_TRUE(
        Compile("var f: TForm; begin f := TForm.Create(nil); try Form1.Parent := f; f.Parent := Form1 "
                "finally f.Free end end."));
    try {
        script.Execute();
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "A control cannot be placed inside itself");
    }
    EXPECT_EQ(form->Parent(), nullptr);  // the form it was placed in is gone
}

// A form is a scrolling control: its scroll bars and a scroll box inside it reach scripts as objects.
TEST_F(FormsBindingTest, ScrollingControls) {
    EXPECT_EQ(Run("var b: TScrollBox; begin Form1.VertScrollBar.Range := 500; Print(Form1.VertScrollBar.Range); "
                  "b := TScrollBox.Create(Form1); b.Parent := Form1; b.AutoScroll := False; "
                  "Print(b.AutoScroll); Print(b is TScrollingWinControl) end."),
              "500\nFalse\nTrue\n");
    EXPECT_EQ(form->VertScrollBar()->Range(), 500);
}

TEST_F(FormsBindingTest, ApplicationAndConstants) {
    EXPECT_EQ(Run("begin Print(Application.ExeName); Print(mrYes); Print(crSizeAll); Print(VK_F12); "
                  "Print(ssCtrl); Print(alClient); Print(biHelp); Print(taCenter) end."),
              Application->ExeName() + "\n6\n-22\n123\n4\n5\n8\n2\n");
    EXPECT_TRUE(FileExists(Application->ExeName()));
    ASSERT_TRUE(Compile("begin Application.Free end."));
    EXPECT_THROW(script.Execute(), Exception);
    EXPECT_EQ(Application->ClassName(), String("TApplication"));
}

}  // namespace
