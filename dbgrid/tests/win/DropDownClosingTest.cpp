// However the cell editor's drop-down closes (keys, a click in the list, a click elsewhere, the wheel, the
// focus leaving), what the editor shows is what the record gets: the chosen value, or the text from before
// the list came back and the record keeps its value. The user chooses another value in the open list first.
#include <functional>

#include "dbgrid/editors/DBGridInplaceEdit.h"
#include "dbgrid/editors/DBLookupGridsGx.h"
#include "dbgrid/grid/DBGridGx.h"
#include "dbgrid/tests/win/WinTestSupport.h"
#include "dbgrid/tools/CalculatorGx.h"
#include "dbgrid/tools/DropDownWindowsGx.h"
#include "platform/data/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/MathUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/StdCtrls.h"
#include "tools/testing/DatePickerDriver.h"

namespace {

struct TListKind {
    const char* Name;
    const char* Column;
    TDBGridEditStyleGx Style;
    std::function<void()> Choose;  // the user picks another value in the open list
    // A point on an item of the open list other than the editor's, in screen coordinates; null: the list
    // closes by no click on an item.
    std::function<POINT(TDBGridInplaceEdit*)> ItemPoint;
};

struct TClosing {
    const char* Name;
    bool Accepts;
    std::function<void(TDBGridInplaceEdit*)> Close;
    bool ByClickOnItem = false;
};

// Records (ID, Name, Kind, CodeText looked up by ID in the codes, Day, Amount); the columns Name (a pick
// list), Kind (a key list), CodeText (the lookup grid), Day (the calendar) and Amount (the calculator).
class DropDownClosingTest : public DbGridWinTest {
public:
    void Raised(TObject*, const Exception& e) { Errors.push_back(e.Message()); }

protected:
    void SetUp() override {
        MakeCodeList(Codes);
        DbGridWinTest::SetUp();
        Application->OnException = TExceptionEvent::Of<&DropDownClosingTest::Raised>(this);
        Source->SetDataSet(nullptr);
        Data = std::make_unique<TMemDataSet>(nullptr);
        AddField(new TIntegerField(Data.get()), "ID");
        AddField(new TStringField(Data.get()), "Name");
        AddField(new TStringField(Data.get()), "Kind");
        auto* lookup = new TStringField(Data.get());
        lookup->SetFieldKind(fkLookup);
        lookup->SetLookupDataSet(&Codes);
        lookup->SetKeyFields("ID");
        lookup->SetLookupKeyFields("Code");
        lookup->SetLookupResultField("Text");
        AddField(lookup, "CodeText");
        AddField(new TDateField(Data.get()), "Day");
        AddField(new TFloatField(Data.get()), "Amount");
        Data->CreateDataSet();
        for (Integer i = 1; i <= 2; ++i) {
            Data->Append();
            FillRecord(i);
        }
        Data->First();
        Source->SetDataSet(Data.get());
        Grid = MakeGrid();
        Grid->SetOptions(Grid->Options() | Bit(gxEditing));
        for (const char* name : {"Name", "Kind", "CodeText", "Day", "Amount"})
            Grid->Columns()->Add()->SetFieldName(name);
        Column("Name")->PickList()->SetText("Apple\r\nApricot\r\nBanana\r\n");
        Column("Kind")->PickList()->SetText("Alpha\r\nBeta\r\nGamma\r\n");
        Column("Kind")->KeyList()->SetText("A\r\nB\r\nC\r\n");
        Column("Amount")->SetButtonStyle(cbsDropDown);
        Other = new TEdit(Form);
        Other->SetParent(Form);
        Other->SetBounds(410, 10, 60, 21);
        ShowForm();
    }
    void TearDown() override {
        Application->OnException = nullptr;
        DbGridWinTest::TearDown();
        Codes.Close();
    }
    void FillRecord(Integer i) {
        Data->FieldByName("ID")->SetAsInteger(i);
        Data->FieldByName("Name")->SetAsString(i == 1 ? "Apple" : "Banana");
        Data->FieldByName("Kind")->SetAsString(i == 1 ? "A" : "C");
        Data->FieldByName("Day")->SetAsDateTime(EncodeDate(2026, 12, i));
        Data->FieldByName("Amount")->SetAsFloat(2.5 * i);
        Data->Post();
    }
    void AddField(TField* field, const char* name) {
        field->SetFieldName(name);
        if (field->DataType() == ftString) field->SetSize(10);
        field->SetDataSet(Data.get());
    }
    TColumnGx* Column(const char* name) {
        for (Integer i = 0; i < Grid->Columns()->Count(); ++i)
            if (Grid->Columns()->ColumnAt(i)->FieldName() == name) return Grid->Columns()->ColumnAt(i);
        return nullptr;
    }
    void Chars(const String& text) {
        for (const char c : text)
            PostMessageW(GetFocus(), WM_CHAR, static_cast<Byte>(c), 1);
        Pump();
    }
    // The first record's cell of the column, the record as it was made, the editor opened with F2 and its list
    // dropped down with Alt+Down.
    TDBGridInplaceEdit* DropDown(const char* column) {
        Grid->HideEditor();
        if (Data->State() != dsBrowse) Data->Cancel();
        Data->First();
        Data->Edit();
        FillRecord(1);
        Grid->SetFocus();
        Pump();
        Grid->GoToDataColumn(Column(column)->Index());
        UserKey(VK_F2);
        TDBGridInplaceEdit* editor = Grid->GridEditor();
        UserKey(VK_DOWN, ShiftBit(ssAlt));
        return editor;
    }
    // The centre of an item of the open pick list.
    POINT ItemOf(TDBGridInplaceEdit* editor, Integer index) {
        TPopupListboxGx* list = editor->PickList();
        RECT item{};
        SendMessageW(list->Handle(), LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&item));
        return ScreenCentre(list, item);
    }
    // A day of the open calendar other than its selected one, found by the calendar's hit test.
    POINT DayOf(TPopupMonthCalendarGx* calendar) {
        const RECT client = calendar->ClientRect();
        for (Integer y = client.bottom - 1; y > client.top; y -= 4)
            for (Integer x = client.left + 1; x < client.right; x += 4) {
                TDateTime day = 0;
                const UINT hit = calendar->HitTest(POINT{x, y}, &day);
                if (hit == MCHT_CALENDARDATE && Trunc(double(day)) != Trunc(double(calendar->Date())))
                    return calendar->ClientToScreen(POINT{x, y});
            }
        ADD_FAILURE() << "no day to click";
        return POINT{};
    }
    // A grid column in sight away from the current one, out of reach of the list dropped down under it.
    Integer FarColumn() {
        const Integer last = Grid->LeftCol() + Grid->VisibleColCount() - 1;
        return Grid->Col() - Grid->LeftCol() < last - Grid->Col() ? last : Grid->LeftCol();
    }
    // The window text of the editor, as the user sees it.
    String Shown() {
        wchar_t text[64] = {};
        GetWindowTextW(Grid->GridEditor()->Handle(), text, 64);
        return FromWin(text);
    }

    TMemDataSet Codes{nullptr};
    TCustomDBGridGx* Grid = nullptr;
    TEdit* Other = nullptr;
    std::vector<String> Errors;
};

TEST_F(DropDownClosingTest, WhatTheEditorShowsAfterTheListClosesIsWhatTheRecordGets) {
    const TListKind kinds[] = {
        {"pick list", "Name", esPickListGx, [&] { UserKey(VK_DOWN); },
         [&](TDBGridInplaceEdit* e) { return ItemOf(e, 2); }},
        {"key list", "Kind", esPickListGx, [&] { UserKey(VK_DOWN); },
         [&](TDBGridInplaceEdit* e) { return ItemOf(e, 1); }},
        {"lookup grid", "CodeText", esDataListGx, [&] { UserKey(VK_DOWN); },
         [&](TDBGridInplaceEdit* editor) {
             TPopupDataGridGx* list = editor->DataList();
             const RECT rows = list->DataRowsRect();
             const Integer pitch = list->DefaultDataRowPitch();
             return list->ClientToScreen(POINT{(rows.left + rows.right) / 2, rows.top + pitch * 2 + pitch / 2});
         }},
        // The calendar control of the test system takes no keys: the wheel over it moves the day.
        {"calendar", "Day", esDateGx,
         [&] {
             TPopupMonthCalendarGx* calendar = Grid->GridEditor()->Calendar();
             const POINT at = ScreenCentre(calendar, calendar->ClientRect());
             PostMessageW(calendar->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), MAKELPARAM(at.x, at.y));
             Pump();
         },
         [&](TDBGridInplaceEdit* e) { return DayOf(e->Calendar()); }},
        {"calculator", "Amount", esDropDownGx, [&] { Chars("9"); }, nullptr},
    };
    const TClosing closings[] = {
        {"Enter", true, [&](TDBGridInplaceEdit*) { UserKey(VK_RETURN); }},
        {"Escape", false, [&](TDBGridInplaceEdit*) { UserKey(VK_ESCAPE); }},
        {"Alt+Up", true, [&](TDBGridInplaceEdit*) { UserKey(VK_UP, ShiftBit(ssAlt)); }},
        {"Tab to the next cell", false, [&](TDBGridInplaceEdit*) { UserKey(VK_TAB); }},
        {"Shift+Tab to the cell before", false, [&](TDBGridInplaceEdit*) { UserKey(VK_TAB, ShiftBit(ssShift)); }},
        {"a click on an item", true, nullptr, true},
        {"a click on another cell of the record", false,
         [&](TDBGridInplaceEdit*) { UserClick(ScreenCentre(Grid, Grid->CellRect(FarColumn(), Grid->Row()))); }},
        {"a click on another record", false,
         [&](TDBGridInplaceEdit*) { UserClick(ScreenCentre(Grid, Grid->CellRect(FarColumn(), Grid->Row() + 1))); }},
        {"the wheel over the grid", false,
         [&](TDBGridInplaceEdit*) {
             const POINT at = ScreenCentre(Grid, Grid->CellRect(Grid->Col(), Grid->Row() + 1));
             PostMessageW(Grid->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), MAKELPARAM(at.x, at.y));
             Pump();
         }},
        {"the focus leaving for a click on another control", false,
         [&](TDBGridInplaceEdit*) { UserClick(ScreenCentre(Other, Other->ClientRect())); }},
    };
    for (const TListKind& kind : kinds) {
        SCOPED_TRACE(kind.Name);
        for (const TClosing& closing : closings) {
            if (closing.ByClickOnItem && !kind.ItemPoint) continue;
            SCOPED_TRACE(closing.Name);
            Errors.clear();
            TDBGridInplaceEdit* editor = DropDown(kind.Column);
            EXPECT_EQ(kind.Style, editor->EditStyle());
            EXPECT_TRUE(editor->ListVisible()) << "Alt+Down drops the list down";
            if (!editor->ListVisible()) continue;
            TField* field = Data->FieldByName(Column(kind.Column)->FieldName());
            const String before = Shown(), stored = field->DisplayText();
            kind.Choose();
            if (closing.ByClickOnItem)
                UserClick(kind.ItemPoint(editor));
            else
                closing.Close(editor);
            EXPECT_FALSE(editor->ListVisible());
            EXPECT_TRUE(Errors.empty()) << Errors.front();
            const bool sameCell =
                Grid->IsEditorShown() && Data->RecNo() == 1 && Grid->CurrentColumn() == Column(kind.Column);
            const String shown = sameCell ? Shown() : before;
            if (!closing.Accepts) {
                EXPECT_EQ(before, shown) << "the text from before the list comes back";
            }
            // The user leaves the record; it keeps what the editor showed.
            if (Data->RecNo() == 1) UserKey(VK_DOWN);
            EXPECT_EQ(dsBrowse, Data->State()) << "the record is posted";
            Data->First();
            if (closing.Accepts) {
                EXPECT_NE(stored, field->DisplayText()) << "the chosen value";
                EXPECT_EQ(shown, Column(kind.Column)->CellDisplayText());
            } else {
                EXPECT_EQ(stored, field->DisplayText());
            }
        }
    }
}

// The calendar at each end of its days, the system's and limits of the program's, opened from a record at the
// end or from a text past it, driven past the end by the wheel, the keys the editor hands it, the title's arrow
// and a click on a day past it: its day stays inside, nothing raises, and Enter writes the day it shows.
TEST_F(DropDownClosingTest, TheCalendarStaysInsideItsDaysAtBothEnds) {
    const struct {
        const char* Name;
        TDateTime Min, Max, Day;
        bool Last;
        const char* Past;  // a text past the end typed in the editor
    } ends[] = {
        {"the system's first day", 0, 0, EncodeDate(1752, 9, 14), false, "0001/1/1"},
        {"the system's last day", 0, 0, EncodeDate(9999, 12, 31), true, nullptr},
        {"the program's first day", EncodeDate(2026, 3, 1), EncodeDate(2026, 3, 31), EncodeDate(2026, 3, 1), false,
         "2026/2/28"},
        {"the program's last day", EncodeDate(2026, 3, 1), EncodeDate(2026, 3, 31), EncodeDate(2026, 3, 31), true,
         "2026/4/1"},
    };
    const auto wheel = [&](TPopupMonthCalendarGx* calendar, bool last) {
        const POINT at = ScreenCentre(calendar, calendar->ClientRect());
        for (int i = 0; i < 3; ++i)
            PostMessageW(calendar->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, last ? -WHEEL_DELTA : WHEEL_DELTA),
                         MAKELPARAM(at.x, at.y));
        Pump();
    };
    const auto click = [&](TPopupMonthCalendarGx* calendar, UINT hit) {
        const POINT at = TDatePickerDriver::FindInCalendar(calendar->Handle(),
                                                           [hit](UINT code, const SYSTEMTIME&) { return code == hit; });
        if (at.x >= 0) UserClick(calendar->ClientToScreen(at));
    };
    const struct {
        const char* Name;
        bool FromPast;
        std::function<void(TPopupMonthCalendarGx*, bool)> Drive;
    } paths[] = {
        {"the wheel", false, wheel},
        {"Page Down or Page Up", false, [&](TPopupMonthCalendarGx*, bool last) { UserKey(last ? VK_NEXT : VK_PRIOR); }},
        {"Down or Up", false, [&](TPopupMonthCalendarGx*, bool last) { UserKey(last ? VK_DOWN : VK_UP); }},
        {"Right or Left", false, [&](TPopupMonthCalendarGx*, bool last) { UserKey(last ? VK_RIGHT : VK_LEFT); }},
        {"Ctrl+End or Ctrl+Home", false,
         [&](TPopupMonthCalendarGx*, bool last) { UserKey(last ? VK_END : VK_HOME, ShiftBit(ssCtrl)); }},
        {"the title's arrow", false,
         [&](TPopupMonthCalendarGx* c, bool last) { click(c, last ? MCHT_TITLEBTNNEXT : MCHT_TITLEBTNPREV); }},
        {"a day past the end", false,
         [&](TPopupMonthCalendarGx* c, bool last) { click(c, last ? MCHT_CALENDARDATENEXT : MCHT_CALENDARDATEPREV); }},
        {"a text past the end, the wheel", true, wheel},
    };
    TField* day = Data->FieldByName("Day");
    TDBGridInplaceEdit* editor = DropDown("Day");
    UserKey(VK_ESCAPE);
    TPopupMonthCalendarGx* calendar = editor->Calendar();
    ASSERT_NE(calendar, nullptr);
    for (const auto& end : ends) {
        SCOPED_TRACE(end.Name);
        calendar->SetMinDate(0);
        calendar->SetMaxDate(end.Max);
        calendar->SetMinDate(end.Min);
        for (const auto& path : paths) {
            if (path.FromPast && !end.Past) continue;
            SCOPED_TRACE(path.Name);
            Errors.clear();
            Grid->HideEditor();
            if (Data->State() != dsBrowse) Data->Cancel();
            Data->First();
            Data->Edit();
            day->SetAsDateTime(end.Day);
            Data->Post();
            Grid->SetFocus();
            Pump();
            UserKey(VK_F2);
            ASSERT_EQ(Grid->GridEditor(), editor);
            if (path.FromPast) {
                editor->SelectAll();
                Chars(end.Past);
            }
            UserKey(VK_DOWN, ShiftBit(ssAlt));
            ASSERT_TRUE(editor->ListVisible());
            EXPECT_EQ(calendar->Date(), end.Day) << "opened on the end";
            path.Drive(calendar, end.Last);
            const TDateTime shown = calendar->Date();
            EXPECT_EQ(calendar->Clamped(shown), shown) << "inside the days";
            if (editor->ListVisible()) UserKey(VK_RETURN);
            EXPECT_TRUE(Errors.empty()) << Errors.front();
            EXPECT_FALSE(editor->ListVisible());
            EXPECT_EQ(day->AsDateTime(), shown) << "the day shown is written";
            UserKey(VK_ESCAPE);
        }
    }
}

}  // namespace
