// A cell whose rich text the rich-edit library cannot take (its guard refuses the document): every way the grid
// reads such a cell through a rich edit raises no error, loses nothing and leaves no edit half open; what it
// carries is the cell's text read without the library.
#include "grid/tests/win/GridFixture.h"

#include <functional>

#include "grid/edit/BalloonSettings.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clipbrd.h"
#include "platform/ui/RichEdit.h"
#include "tools/testing/PostedInput.h"

namespace {

// A combining mark the library crashes on, written as \u.
const String kRefused = R"({\rtf1{\fonttbl{\f0 Arial;}}\f0 a\u1456?b})";
// Its text in code page 936, the mark having no form there.
const String kPlain = "a?b";

class UnloadableRichTextTest : public EditorTypeTest {
public:
    String Raised;
    void Note(TObject*, const Exception& error) { Raised += error.Message(); }
    std::function<void(String& value, bool& valid)> Handler;
    void RunHandler(TObject*, Integer, Integer, String& value, bool& valid) {
        if (Handler) Handler(value, valid);
    }

protected:
    void SetUp() override {
        EditorTypeTest::SetUp();
        Application->OnException = TExceptionEvent::Of<&UnloadableRichTextTest::Note>(this);
        Grid->OnCellValidate = TCellValidateEvent::Of<&UnloadableRichTextTest::RunHandler>(this);
    }
    void TearDown() override {
        Application->OnException = nullptr;
        EditorTypeTest::TearDown();
    }

    // The rich-text editor is made on its first use: it is known as the editor control shown.
    TWinControl* RichEditor() { return dynamic_cast<TRichEdit*>(Grid->EditState().ActiveEditorControl); }
    // Opens the rich-text editor on cell 1,1 as the user does, types into it and leaves it for the grid.
    void TypeIntoRichEditor(const char* typed) {
        Type = edRichEdit;
        Grid->SetCol(1);
        Grid->SetRow(1);
        Key(VK_F2);
        Application->ProcessMessages();
        PostedChars(typed);
        Grid->SetFocus();
        Application->ProcessMessages();
    }
};

TEST_F(UnloadableRichTextTest, EveryPathThroughARichEditReadsTheCellWithoutError) {
    ASSERT_TRUE(RichTextCrashesLibrary(kRefused));
    struct TPath {
        const char* Name;
        std::function<String()> Carried;  // what the path carries of cell 1,1 (it holds the refused document)
        String Expected;
    };
    const TPath paths[] = {
        {"the rich-text editor opens read-only on the text",
         [this] {
             Type = edRichEdit;
             Key(VK_F2);
             Application->ProcessMessages();
             TWinControl* editor = RichEditor();
             const bool open = editor && editor->Visible() && Grid->EditSession().IsOpen();
             const String shown = open ? Trim(editor->Text()) : String("<not open>");
             PostedChars("x");
             Grid->SetFocus();
             Application->ProcessMessages();
             EXPECT_FALSE(Grid->EditSession().IsOpen()) << "the edit ended";
             EXPECT_EQ(Grid->Cells(1, 1), kRefused) << "the cell keeps its document";
             return shown;
         },
         kPlain},
        {"the rich-text editor shows a refused value it cannot load",
         [this] {
             Grid->SetCells(1, 1, R"({\rtf1 ok})");
             Handler = [](String& value, bool& valid) {
                 value = kRefused;
                 valid = false;
             };
             TypeIntoRichEditor("x");
             Handler = nullptr;
             EXPECT_TRUE(Grid->EditSession().Refused());
             TWinControl* editor = RichEditor();
             EXPECT_TRUE(editor && editor->Visible()) << "the editor stays over the refused value's cell";
             if (editor && editor->CanFocus()) editor->SetFocus();
             PostedKey(VK_ESCAPE);
             return Grid->Cells(1, 1);
         },
         kRefused},
        {"a copy",
         [this] {
             Grid->SetSelectionRect({1, 1, 2, 1});
             Grid->CopySelectionToClipboard();
             return Clipboard()->AsText();
         },
         kPlain + "\tnext"},
        {"a drag",
         [this] {
             Grid->SetSelectionRect({1, 1, 2, 1});
             return Grid->SelectionToText();
         },
         kPlain + "\tnext"},
        {"a balloon",
         [this] {
             Grid->Balloon()->SetEnable(true);
             POINT screen = Grid->ClientToScreen(Centre(1, 1));
             SetCursorPos(screen.x, screen.y);
             NMTTDISPINFOW request{};
             request.hdr.hwndFrom = Grid->BalloonWindow();
             request.hdr.code = TTN_GETDISPINFOW;
             Grid->Perform(WM_NOTIFY, 0, reinterpret_cast<intptr_t>(&request));
             Grid->Balloon()->SetEnable(false);
             return request.lpszText ? FromWin(request.lpszText) : String("<none>");
         },
         kPlain},
        {"a saved file",
         [this] {
             TStringStream saved("");
             Grid->SaveToTextStream(&saved);
             // The cell's line: its column, its row and its text.
             const String text = saved.DataString();
             return text.find("," + kPlain + "\r\n") == String::npos ? text : kPlain;
         },
         kPlain},
        {"the text the grid reads of it", [this] { return Grid->RichTextToPlainText(kRefused); }, kPlain},
    };
    for (const TPath& path : paths) {
        SCOPED_TRACE(path.Name);
        Grid->SetCells(1, 1, kRefused);
        Grid->SetCells(2, 1, "next");
        Raised.clear();
        String carried;
        EXPECT_NO_THROW(carried = path.Carried());
        EXPECT_EQ(carried, path.Expected);
        EXPECT_EQ(Raised, "") << "no error reaches the user";
        EXPECT_FALSE(Grid->EditSession().IsOpen());
        Grid->SetFocus();
    }
}

}  // namespace
