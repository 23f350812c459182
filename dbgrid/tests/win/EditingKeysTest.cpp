// Every editing key reaches the cell editor of every kind of field: the key is posted to the focused editor
// with its modifiers held, so the system turns it into its character as it does for the user. A key that
// changes the text leaves the change waiting to be written; the next move writes it.
#include <functional>

#include "dbgrid/editors/DBGridInplaceEdit.h"
#include "dbgrid/grid/DBGridGx.h"
#include "dbgrid/tests/win/WinTestSupport.h"
#include "platform/data/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clipbrd.h"

namespace {

struct TFieldKind {
    const char* Name;
    TFieldType Type;
    Integer Size;
    Variant Value;
    bool TakesNine;  // "9" is a value of the kind
};

const TFieldKind kKinds[] = {
    {"string", ftString, 10, "ab", true},
    {"wide string", ftWideString, 10, "ab", true},
    {"small integer", ftSmallint, 0, "75", true},
    {"integer", ftInteger, 0, "75", true},
    {"word", ftWord, 0, "75", true},
    {"large integer", ftLargeint, 0, "75", true},
    {"float", ftFloat, 0, "7.5", true},
    {"currency", Db::ftCurrency, 0, "7.5", true},
    {"BCD", ftBCD, 0, "7.5", true},
    {"FMT BCD", ftFMTBcd, 0, "7.5", true},
    {"date", Db::ftDate, 0, Variant::FromDate(EncodeDate(2026, 12, 1)), false},
    {"time", Db::ftTime, 0, Variant::FromDate(EncodeTime(10, 30, 0, 0)), false},
    {"date and time", Db::ftDateTime, 0, Variant::FromDate(EncodeDate(2026, 12, 1) + EncodeTime(10, 30, 0, 0)), false},
    {"memo", ftMemo, 0, "ab", true},
};

struct TEditingKey {
    const char* Name;
    Word Key;
    TShiftState Shift;
    bool SelectAll;  // else the caret stands at the end, or at the start for Delete
    bool Changes;
    // The text the editor shows afterwards, from the text it showed.
    std::function<String(const String&)> Expected;
    const char* Copied;  // what the clipboard holds afterwards: "" nothing new, "*" the text
};

class EditingKeysTest : public DbGridWinTest {
protected:
    void SetUp() override {
        DbGridWinTest::SetUp();
        Source->SetDataSet(nullptr);
        Data = std::make_unique<TMemDataSet>(nullptr);
        for (const TFieldKind& kind : kKinds)
            Data->FieldDefs().Add(kind.Name, kind.Type, kind.Size);
        Data->CreateDataSet();
        for (Integer record = 0; record < 2; ++record) {
            Data->Append();
            for (const TFieldKind& kind : kKinds)
                Data->FieldByName(kind.Name)->SetValue(kind.Value);
            Data->Post();
        }
        Data->First();
        Source->SetDataSet(Data.get());
        Grid = MakeGrid();
        Grid->SetOptions(Grid->Options() | Bit(gxEditing));
        Grid->SetAllowMemoEditing(true);
        ShowForm();
        Grid->SetFocus();
        Pump();
    }
    // The first record's cell of the kind, its values as they were, the editor opened with F2.
    TDBGridInplaceEdit* OpenCell(const TFieldKind& kind) {
        if (Data->State() != dsBrowse) Data->Cancel();
        Data->First();
        if (Written) {
            Written = false;
            Data->Edit();
            for (const TFieldKind& each : kKinds)
                Data->FieldByName(each.Name)->SetValue(each.Value);
            Data->Post();
        }
        Grid->SetFocus();
        Grid->GoToDataColumn(Data->FieldByName(kind.Name)->Index());
        UserKey(VK_F2);
        return Grid->GridEditor();
    }

    TCustomDBGridGx* Grid = nullptr;
    bool Written = false;  // a case wrote the first record
};

TEST_F(EditingKeysTest, EveryEditingKeyReachesTheEditorOfEveryFieldKind) {
    const TShiftState ctrl = ShiftBit(ssCtrl), shift = ShiftBit(ssShift);
    auto same = [](const String& text) { return text; };
    auto nine = [](const String&) { return String("9"); };
    auto empty = [](const String&) { return String(); };
    const TEditingKey keys[] = {
        {"Backspace", VK_BACK, 0, false, true, [](const String& t) { return t.substr(0, t.size() - 1); }, ""},
        {"Delete", VK_DELETE, 0, false, true, [](const String& t) { return t.substr(1); }, ""},
        {"Ctrl+X", 'X', ctrl, true, true, empty, "*"},
        {"Shift+Delete", VK_DELETE, shift, true, true, empty, "*"},
        {"Ctrl+V", 'V', ctrl, true, true, nine, ""},
        {"Shift+Insert", VK_INSERT, shift, true, true, nine, ""},
        {"Ctrl+C", 'C', ctrl, true, false, same, "*"},
        {"Ctrl+Insert", VK_INSERT, ctrl, true, false, same, "*"},
        {"Ctrl+A", 'A', ctrl, false, false, same, ""},
    };
    for (const TFieldKind& kind : kKinds) {
        SCOPED_TRACE(kind.Name);
        for (const TEditingKey& key : keys) {
            SCOPED_TRACE(key.Name);
            TDBGridInplaceEdit* editor = OpenCell(kind);
            ASSERT_TRUE(Grid->IsEditorShown());
            ASSERT_EQ(editor->Handle(), GetFocus());
            const String before = editor->Text();
            ASSERT_FALSE(before.empty());
            Clipboard()->SetAsText("9");
            if (key.SelectAll)
                editor->SelectAll();
            else
                editor->SetSelStart(key.Key == VK_DELETE ? 0 : Integer(before.size()));
            UserKey(key.Key, key.Shift);
            const String shown = key.Expected(before);
            EXPECT_EQ(shown, editor->Text());
            EXPECT_EQ(String(*key.Copied == '*' ? before : String("9")), Clipboard()->AsText());
            if (key.Key == 'A') {
                EXPECT_EQ(Integer(before.size()), editor->SelLength());
            }
            if (!key.Changes) continue;
            EXPECT_TRUE(Grid->DataLink()->Modified()) << "the change waits to be written";
            EXPECT_EQ(shown, Grid->EditorText());
            if (!kind.TakesNine || shown != "9") continue;
            UserKey(VK_DOWN);
            Written = true;
            EXPECT_EQ(dsBrowse, Data->State());
            Data->First();
            EXPECT_EQ("9", Data->FieldByName(kind.Name)->AsString()) << "the move writes what the editor showed";
        }
    }
}

// Undo takes back what the user did in the editor, and the text it brings back is the one written.
TEST_F(EditingKeysTest, CtrlZTakesBackABackspaceInEveryFieldKind) {
    for (const TFieldKind& kind : kKinds) {
        SCOPED_TRACE(kind.Name);
        TDBGridInplaceEdit* editor = OpenCell(kind);
        const String before = editor->Text();
        editor->SetSelStart(Integer(before.size()));
        UserKey(VK_BACK);
        ASSERT_EQ(before.substr(0, before.size() - 1), editor->Text());
        UserKey('Z', ShiftBit(ssCtrl));
        EXPECT_EQ(before, editor->Text());
        EXPECT_EQ(before, Grid->EditorText());
    }
}

}  // namespace
