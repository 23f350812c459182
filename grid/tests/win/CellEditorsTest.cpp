// The editor controls of the editor types on a live grid: each opens on its cell with the cell's value,
// a routed key writes its value back (or Escape keeps the old one), a rejected value keeps it open, and
// the keys that leave the cell move the grid.
#include "grid/tests/win/GridFixture.h"

#include <cmath>

#include "grid/editors/GridComboEditors.h"
#include "grid/editors/GridDatePickers.h"
#include "grid/editors/GridDropDownEditors.h"
#include "grid/editors/GridTextEditors.h"
#include "grid/paint/GridDecor.h"
#include "platform/ui/Clipbrd.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/DateTimeText.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/NumberParse.h"
#include "platform/ui/Application.h"
#include "tools/testing/DatePickerDriver.h"

namespace {

class CellEditorsTest : public EditorTypeTest {
public:
    void Validate(TObject*, Integer, Integer, String& value, bool& valid) {
        Log += "validate " + value + ";";
        if (value == "bad") valid = false;
    }
    void GridKey(TObject*, Word& key, TShiftState) { Log += "key " + IntToStr(key) + ";"; }
    void CellDone(TObject*, Integer col, Integer row) { Log += "done " + IntToStr(col) + "," + IntToStr(row) + ";"; }

protected:
    // Opens the editor of type on a cell that holds text.
    TWinControl* Open(TEditorType type, Integer col, Integer row, const String& text) {
        Type = type;
        Grid->SetCells(col, row, text);
        Grid->SetCol(col);
        Grid->SetRow(row);
        Grid->ShowCellEditor();
        auto* editor = dynamic_cast<TWinControl*>(Grid->EditState().ActiveEditorControl);
        EXPECT_TRUE(editor || type == edCheckBox || type == edDateTimeEdit);
        return editor;
    }
    void Press(TWinControl* editor, Word key, TShiftState shift = 0) {
        {
            const TKeysDown held(shift);
            editor->Perform(WM_KEYDOWN, key, 0);
        }
        Application->ProcessMessages();
    }
};

struct DropDownCase {
    TEditorType Type;
    const char* Start;
    const char* Typed;
    const char* Written;  // the cell after Enter
};

TEST_F(CellEditorsTest, DropDownEditorsWriteOnEnterAndKeepTheOldValueOnEscape) {
    const DropDownCase cases[] = {
        {edTrackbarDropDown, "3", "7", "7"},
        {edCalculatorDropDown, "12.00", "34", "34.00"},  // the calculator shows its precision
        {edTimePickerDropDown, "10:20:30", "11:22:33", "11:22:33"},
        {edDetailDropDown, "old", "new", "new"},
        {edMemoDropDown, "old", "new", "new"},
        {edGridDropDown, "old", "new", "new"},
    };
    for (const DropDownCase& c : cases) {
        SCOPED_TRACE(int(c.Type));
        auto* editor = dynamic_cast<TLxCustomDropDown*>(Open(c.Type, 2, 1, c.Start));
        ASSERT_NE(editor, nullptr);
        EXPECT_TRUE(editor->Visible());
        EXPECT_EQ(editor->Text(), c.Start);
        editor->SetText(c.Typed);
        Press(editor, VK_ESCAPE);
        EXPECT_FALSE(editor->Visible());
        EXPECT_FALSE(Grid->EditState().EditActive);
        EXPECT_EQ(Grid->GetCells(2, 1), c.Start);

        editor = dynamic_cast<TLxCustomDropDown*>(Open(c.Type, 2, 1, c.Start));
        editor->SetText(c.Typed);
        Press(editor, VK_RETURN);
        EXPECT_FALSE(editor->Visible());
        EXPECT_EQ(Grid->GetCells(2, 1), c.Written);
    }
}

TEST_F(CellEditorsTest, TheEditIsReportedDoneWithTheRealColumn) {
    Grid->OnEditCellDone = TEditCellDoneEvent::Of<&CellEditorsTest::CellDone>(this);
    Grid->HideColumn(1);
    TWinControl* editor = Open(edDetailDropDown, 2, 1, "x");  // display column 2 is real column 3
    static_cast<TLxCustomDropDown*>(editor)->SetText("y");
    Press(editor, VK_RETURN);
    EXPECT_EQ(Grid->Cells(3, 1), "y");
    EXPECT_EQ(Log, "done 3,1;");
}

TEST_F(CellEditorsTest, ARejectedValueKeepsTheDropDownOpenOnItsCell) {
    Grid->OnCellValidate = TCellValidateEvent::Of<&CellEditorsTest::Validate>(this);
    auto* editor = static_cast<TLxCustomDropDown*>(Open(edDetailDropDown, 2, 1, "good"));
    editor->SetText("bad");
    Press(editor, VK_RETURN);
    EXPECT_EQ(Log, "validate bad;");
    EXPECT_TRUE(editor->Visible());
    EXPECT_TRUE(Grid->EditState().EditActive);
    EXPECT_EQ(Grid->Col(), 2);
    EXPECT_EQ(Grid->Row(), 1);
    EXPECT_EQ(editor->Text(), "bad");
    EXPECT_EQ(editor->SelLength(), 3);
}

TEST_F(CellEditorsTest, KeysThatLeaveTheCellMoveTheGrid) {
    TWinControl* editor = Open(edDetailDropDown, 2, 1, "a");
    Press(editor, VK_DOWN);
    EXPECT_EQ(Grid->Row(), 2);
    EXPECT_FALSE(editor->Visible());

    // Tab validated by the editor without goTabs reaches the grid through its queue.
    Grid->OnCellValidate = TCellValidateEvent::Of<&CellEditorsTest::Validate>(this);
    Grid->SetOptions(Grid->Options() & ~Bit(goTabs));
    editor = Open(edDetailDropDown, 2, 2, "b");
    static_cast<TLxCustomDropDown*>(editor)->SetText("c");
    Grid->OnKeyDown = TKeyEvent::Of<&CellEditorsTest::GridKey>(this);
    Press(editor, VK_TAB);
    EXPECT_EQ(Grid->GetCells(2, 2), "c");
    EXPECT_EQ(Log, "validate c;key 9;");
}

TEST_F(CellEditorsTest, EnterReopensTheEditorOnTheNextCellWhenAdvancingEdits) {
    Grid->Navigation()->AdvanceOnEnter = true;
    Grid->Navigation()->AdvanceAutoEdit = true;
    TWinControl* editor = Open(edDetailDropDown, 2, 1, "a");
    Press(editor, VK_RETURN);
    EXPECT_EQ(Grid->Col(), 3);
    EXPECT_TRUE(editor->Visible());
    EXPECT_TRUE(Grid->EditState().EditActive);
}

TEST_F(CellEditorsTest, TheColourPickerStoresTheColourAndItsText) {
    auto* editor = static_cast<TLxColorPickerDropDown*>(Open(edColorPickerDropDown, 2, 1, ""));
    EXPECT_EQ(editor->SelectedColor(), clNone);
    editor->SetSelectedColor(clRed);
    Press(editor, VK_RETURN);
    ASSERT_NE(Grid->FindCellProperties(2, 1), nullptr);
    EXPECT_EQ(Grid->FindCellProperties(2, 1)->BrushColor(), clRed);
    String text;
    editor->GetColorText(text);
    EXPECT_EQ(Grid->GetCells(2, 1), text);
    // Reopening reads the colour back from the cell.
    editor = static_cast<TLxColorPickerDropDown*>(Open(edColorPickerDropDown, 2, 1, text));
    EXPECT_EQ(editor->SelectedColor(), clRed);
}

// What the user picks in the colour and image drop-downs is told at once; the value an editor opens with is not.
struct TPicks {
    String Log;
    void Color(TObject*, Integer col, Integer row, TColor color, String text) {
        Log += "colour " + IntToStr(col) + "," + IntToStr(row) + " " + IntToStr(color) + " " + text + ";";
    }
    void Image(TObject*, Integer col, Integer row, Integer index) {
        Log += "image " + IntToStr(col) + "," + IntToStr(row) + " " + IntToStr(index) + ";";
    }
};

TEST_F(CellEditorsTest, TheColourPickerTellsEachPickButNotTheColourItOpensWith) {
    TPicks picks;
    Grid->OnColorSelect = TColorSelectEvent::Of<&TPicks::Color>(&picks);
    Grid->CellProperties(2, 1)->SetBrushColor(clRed);
    auto* colors = dynamic_cast<TLxColorPickerDropDown*>(Open(edColorPickerDropDown, 2, 1, ""));
    ASSERT_NE(colors, nullptr);
    EXPECT_EQ(colors->SelectedColor(), clRed);
    EXPECT_EQ(picks.Log, "");
    colors->SetSelectedColor(clBlue);
    String text;
    colors->GetColorText(text);
    EXPECT_EQ(picks.Log, "colour 2,1 " + IntToStr(clBlue) + " " + text + ";");
}

TEST_F(CellEditorsTest, TheImagePickerTellsEachPick) {
    TPicks picks;
    Grid->OnImageSelect = TImageSelectEvent::Of<&TPicks::Image>(&picks);
    auto* images = dynamic_cast<TLxImagePickerDropDown*>(Open(edImagePickerDropDown, 3, 2, ""));
    ASSERT_NE(images, nullptr);
    images->Items()->Add();
    images->Items()->Add();
    images->SetItemIndex(1);
    EXPECT_EQ(picks.Log, "image 3,2 1;");
}

TEST_F(CellEditorsTest, EditorsBelongOnlyToAGrid) {
    EXPECT_THROW(TGridDetailPickerDropDown{Form}, EInvalidCast);
}

}  // namespace

namespace {

class ComboEditorTest : public CellEditorsTest {
public:
    TGridCombo* OpenCombo(TEditorType type, const String& text) {
        auto* combo = dynamic_cast<TGridCombo*>(CellEditorOf(type));
        combo->Items()->Clear();
        for (const char* item : {"Alpha", "Beta", "Gamma"}) combo->Items()->Add(item);
        Open(type, 2, 2, text);
        return combo;
    }
    TGridCellEditor* CellEditorOf(TEditorType type) { return Grid->CellEditorOf(type); }
    void ComboChange(TObject*, Integer col, Integer row, Integer index, String text) {
        Log += "combo " + IntToStr(index) + " " + text + ";";
    }
};

TEST_F(ComboEditorTest, TheListStyleSelectsTheCellsItemAndWritesTheChoice) {
    TGridCombo* combo = OpenCombo(edComboList, "Beta");
    EXPECT_EQ(combo->ItemIndex(), 1);
    combo->SetItemIndex(2);
    Press(combo, VK_RETURN);
    EXPECT_FALSE(combo->Visible());
    EXPECT_EQ(Grid->GetCells(2, 2), "Gamma");

    // Escape takes the cell's item back, whatever its case, and leaves the cell's text as it was.
    Grid->SetCells(2, 2, "alpha");
    combo = OpenCombo(edComboList, "alpha");
    combo->SetItemIndex(2);
    Press(combo, VK_ESCAPE);
    EXPECT_EQ(combo->ItemIndex(), 0);
    EXPECT_EQ(Grid->GetCells(2, 2), "alpha");
}

TEST_F(ComboEditorTest, TheEditStyleWritesItsTextAndEscapeKeepsTheCell) {
    TGridCombo* combo = OpenCombo(edComboEdit, "free");
    EXPECT_EQ(combo->Text(), "free");
    combo->SetText("typed");
    Press(combo, VK_ESCAPE);
    EXPECT_EQ(Grid->GetCells(2, 2), "free");
    combo = OpenCombo(edComboEdit, "free");
    combo->SetText("typed");
    Press(combo, VK_RETURN);
    EXPECT_EQ(Grid->GetCells(2, 2), "typed");
}

TEST_F(ComboEditorTest, ArrowsLeaveTheListStyleAndUpLeavesWithoutComboUpDown) {
    TGridCombo* combo = OpenCombo(edComboList, "Beta");
    Press(combo, VK_RIGHT);
    EXPECT_EQ(Grid->Col(), 3);
    EXPECT_FALSE(combo->Visible());

    Grid->Navigation()->ComboGetUpDown = false;
    combo = OpenCombo(edComboEdit, "Beta");
    combo->SetText("Gamma");
    Press(combo, VK_UP);
    EXPECT_EQ(Grid->Row(), 1);
    EXPECT_EQ(combo->Text(), "Gamma");  // the key did not change the combo's item
}

TEST_F(ComboEditorTest, TheWheelStepsThroughTheItemsAndStopsAtTheLast) {
    Grid->OnComboChange = TComboChangeEvent::Of<&ComboEditorTest::ComboChange>(this);
    TGridCombo* combo = OpenCombo(edComboList, "Beta");
    Log.clear();
    combo->Perform(WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-120)), 0);
    EXPECT_EQ(combo->ItemIndex(), 2);
    combo->Perform(WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-120)), 0);
    EXPECT_EQ(combo->ItemIndex(), 2);
    EXPECT_EQ(Log, "combo 2 Gamma;");
}

TEST_F(ComboEditorTest, TheWideComboWritesWideText) {
    auto* combo = dynamic_cast<TGridUniCombo*>(CellEditorOf(edUniComboEdit));
    ASSERT_NE(combo, nullptr);
    Grid->SetCellWideText(2, 2, u"\u4e2d");
    Type = edUniComboEdit;
    Grid->SetCol(2);
    Grid->SetRow(2);
    Grid->ShowCellEditor();
    EXPECT_EQ(combo->Text(), u"\u4e2d");
    combo->SetText(u"\u6587x");
    Press(combo, VK_RETURN);
    EXPECT_FALSE(combo->Visible());
    EXPECT_EQ(Grid->GetCellWideText(2, 2), u"\u6587x");
}

}  // namespace

namespace {

class TextEditorsTest : public CellEditorsTest {
public:
    void Ellipsis(TObject*, Integer, Integer, String& text) { text = "<" + text + ">"; }
    void Char(TWinControl* editor, char ch) { editor->Perform(WM_CHAR, static_cast<Byte>(ch), 0); }
};

TEST_F(TextEditorsTest, SpinPageAndJumpKeysStayWithinTheRangeAndArrowsLeave) {
    auto* spin = dynamic_cast<TGridSpin*>(Open(edSpinEdit, 2, 2, "100"));
    ASSERT_NE(spin, nullptr);
    const struct {
        Word Key;
        Integer Expected;
    } steps[] = {{VK_PRIOR, 100}, {VK_NEXT, 99}, {VK_END, 0}, {VK_NEXT, 0}, {VK_HOME, 100}};
    for (const auto& step : steps) {
        Press(spin, step.Key);
        EXPECT_EQ(spin->Value(), step.Expected) << step.Key;
    }
    Press(spin, VK_UP);  // leaves: the value is not stepped
    EXPECT_FALSE(spin->Visible());
    EXPECT_EQ(Grid->Row(), 1);
    EXPECT_EQ(Grid->GetCells(2, 2), "100");

    spin = dynamic_cast<TGridSpin*>(Open(edSpinEdit, 2, 2, "7"));
    Press(spin, VK_END);
    Press(spin, VK_ESCAPE);
    EXPECT_EQ(Grid->GetCells(2, 2), "7");
}

TEST_F(TextEditorsTest, EditWithButtonCharacterRulesByType) {
    const struct {
        TEditorType Type;
        const char* Start;
        const char* Typed;
        const char* Expected;
    } cases[] = {
        {edNumericEditBtn, "", "-12", "-12"},
        {edNumericEditBtn, "", "1-2a", "12"},
        {edFloatEditBtn, "", "1.5.2", "1.52"},
        {edEditBtn, "", "a-b", "a-b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        auto* edit = dynamic_cast<TGridEditBtn*>(Open(c.Type, 2, 2, c.Start));
        ASSERT_NE(edit, nullptr);
        for (const char* ch = c.Typed; *ch; ++ch) Char(edit, *ch);
        EXPECT_EQ(edit->Text(), c.Expected);
        Press(edit, VK_RETURN);
        EXPECT_EQ(Grid->GetCells(2, 2), c.Expected);
    }
}

TEST_F(TextEditorsTest, EditWithButtonEscapeTheButtonAndPaste) {
    Grid->OnEllipsClick = TEllipsClickEvent::Of<&TextEditorsTest::Ellipsis>(this);
    auto* edit = dynamic_cast<TGridEditBtn*>(Open(edEditBtn, 2, 2, "old"));
    edit->SetText("typed");
    Press(edit, VK_ESCAPE);
    EXPECT_EQ(Grid->GetCells(2, 2), "old");

    edit = dynamic_cast<TGridEditBtn*>(Open(edEditBtn, 2, 2, "old"));
    edit->FireButton();
    EXPECT_EQ(edit->Text(), "<old>");

    // A single line that ends with a line break is pasted without it. The paste is typed text: it stands in
    // the cell while the editor is open, Escape gives it up, Enter writes it.
    Clipboard()->SetAsText("line\r\n");
    edit->SetText("");
    edit->Perform(WM_PASTE, 0, 0);
    EXPECT_EQ(edit->Text(), "line");
    EXPECT_EQ(Grid->GetCells(2, 2), "line");
    Press(edit, VK_ESCAPE);
    EXPECT_EQ(Grid->GetCells(2, 2), "old");
    edit = dynamic_cast<TGridEditBtn*>(Open(edEditBtn, 2, 2, "old"));
    Clipboard()->SetAsText("a\r\nb");
    edit->SetText("");
    edit->Perform(WM_PASTE, 0, 0);
    EXPECT_EQ(edit->Text(), "a\r\nb");
    Press(edit, VK_RETURN);
    EXPECT_EQ(Grid->GetCells(2, 2), "a\r\nb");
}

TEST_F(TextEditorsTest, UnitEditorSplitsAndJoinsValueAndUnit) {
    auto* edit = dynamic_cast<TGridUnitEditBtn*>(Grid->CellEditorOf(edUnitEditBtn));
    ASSERT_NE(edit, nullptr);
    edit->Units()->Clear();
    edit->Units()->Add("mm");
    Open(edUnitEditBtn, 2, 2, "12mm");
    EXPECT_EQ(edit->Text(), "12");
    EXPECT_EQ(edit->UnitID(), "mm");
    edit->SetText("15");
    Press(edit, VK_RETURN);
    EXPECT_EQ(Grid->GetCells(2, 2), "15mm");

    // A value without a listed unit is shown and kept whole.
    Open(edUnitEditBtn, 2, 2, "42");
    EXPECT_EQ(edit->Text(), "42");
    Press(edit, VK_RETURN);
    EXPECT_EQ(Grid->GetCells(2, 2), "42");
}

TEST_F(TextEditorsTest, WideMemoKeepsEnterAndLeavesByTab) {
    Grid->SetOptions(Grid->Options() | Bit(goTabs));
    Type = edUniMemo;
    Grid->SetCellWideText(2, 2, u"\u4e2d");
    Grid->SetCol(2);
    Grid->SetRow(2);
    Grid->ShowCellEditor();
    auto* memo = dynamic_cast<TGridUniMemo*>(Grid->EditState().ActiveEditorControl);
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->Text(), u"\u4e2d");
    Press(memo, VK_RETURN);
    EXPECT_TRUE(memo->Visible());
    memo->SetText(u"\u6587\r\nx");
    Press(memo, VK_TAB);
    EXPECT_EQ(Grid->GetCellWideText(2, 2), u"\u6587\r\nx");
    EXPECT_EQ(Grid->Col(), 3);
}

TEST_F(TextEditorsTest, ButtonClickRunsTheEllipsisAndEscapeWritesNothing) {
    Grid->OnEllipsClick = TEllipsClickEvent::Of<&TextEditorsTest::Ellipsis>(this);
    TWinControl* button = Open(edButton, 2, 2, "go");
    button->Perform(WM_LBUTTONDOWN, MK_LBUTTON, 0);
    button->Perform(WM_LBUTTONUP, 0, 0);
    EXPECT_EQ(Grid->GetCells(2, 2), "<go>");
    // Escape writes nothing: a text the program gave the cell meanwhile stays.
    button = Open(edButton, 2, 2, "go");
    Grid->SetCurrentCellText("clicked");
    Press(button, VK_ESCAPE);
    EXPECT_FALSE(button->Visible());
    EXPECT_EQ(Grid->GetCells(2, 2), "clicked");
}

TEST_F(TextEditorsTest, CheckBoxIgnoresEscapeAndTabAndLeavesByArrows) {
    Open(edCheckBox, 2, 2, "box");
    auto* box = dynamic_cast<TGridCheckBox*>(Grid->CellEditorOf(edCheckBox));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->Visible());
    EXPECT_EQ(box->Caption(), "box");
    Press(box, VK_ESCAPE);
    Press(box, VK_TAB);
    EXPECT_TRUE(box->Visible());
    Press(box, VK_DOWN);
    EXPECT_FALSE(box->Visible());
    EXPECT_EQ(Grid->Row(), 3);
}

}  // namespace

namespace {

class DatePickerTest : public CellEditorsTest {};

TEST_F(DatePickerTest, TheDatePickerLoadsTheCellsDateAndWritesItsText) {
    const String start = FormatDateTime(FormatSettings().ShortDateFormat, EncodeDate(2024, 3, 15));
    auto* picker = dynamic_cast<TGridDatePicker*>(Open(edDateEdit, 2, 2, start));
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->Date(), EncodeDate(2024, 3, 15));
    picker->SetDate(EncodeDate(2024, 4, 1));
    const String shown = picker->Text();
    Press(picker, VK_RETURN);
    EXPECT_FALSE(picker->Visible());
    EXPECT_EQ(Grid->GetCells(2, 2), shown);
}

TEST_F(DatePickerTest, ADayOutsideTheRangeShowsOnItsNearerEndAndTheCellKeepsIt) {
    const TDateTime minDate = EncodeDate(2024, 3, 1), maxDate = EncodeDate(2024, 3, 31);
    const struct {
        TDateTime Cell, Shown;
    } cases[] = {
        {minDate, minDate},                   // the first day of the range
        {maxDate, maxDate},                   // the last day of the range
        {EncodeDate(2024, 3, 15), EncodeDate(2024, 3, 15)},
        {EncodeDate(2024, 2, 10), minDate},   // before: the first day
        {EncodeDate(2024, 5, 2), maxDate},    // after: the last day
    };
    const String format = FormatSettings().ShortDateFormat;
    auto* picker = dynamic_cast<TGridDatePicker*>(Open(edDateEdit, 2, 2, FormatDateTime(format, minDate)));
    ASSERT_NE(picker, nullptr);
    Press(picker, VK_ESCAPE);
    picker->SetMinDate(minDate);
    picker->SetMaxDate(maxDate);
    for (const auto& c : cases) {
        const String text = FormatDateTime(format, c.Cell);
        SCOPED_TRACE(text);
        ASSERT_EQ(Open(edDateEdit, 2, 2, text), picker);
        EXPECT_EQ(std::trunc(double(picker->Date())), double(c.Shown));
        Press(picker, VK_RETURN);
        EXPECT_EQ(Grid->GetCells(2, 2), text) << "left unchanged, the cell keeps the day the picker could not show";
    }
}

TEST_F(DatePickerTest, EscapeOnATextThatIsNoDateShowsTodayAndKeepsTheCell) {
    auto* picker = dynamic_cast<TGridDatePicker*>(Open(edDateEdit, 2, 2, "no date"));
    ASSERT_NE(picker, nullptr);
    EXPECT_NEAR(double(picker->Date()), double(Date()), 1.0);
    Press(picker, VK_ESCAPE);
    EXPECT_NEAR(double(picker->Date()), double(Date()), 1.0);
    EXPECT_FALSE(picker->Visible());
}

TEST_F(DatePickerTest, TheDateTimePickerRestoresItsStartOnEscape) {
    Type = edDateTimeEdit;
    const TFormatSettings& format = FormatSettings();
    const String pattern = format.ShortDateFormat + " " + format.ShortTimeFormat;
    const TDateTime start = EncodeDate(2024, 3, 15) + EncodeTime(10, 30, 0, 0);
    Grid->SetCells(2, 2, FormatDateTime(pattern, start));
    Grid->SetCol(2);
    Grid->SetRow(2);
    Grid->ShowCellEditor();
    auto* picker = dynamic_cast<TGridDateTimePicker*>(Grid->CellEditorOf(edDateTimeEdit));
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(picker->Visible());
    picker->SetDateTime(start + 1);
    Press(picker, VK_ESCAPE);
    EXPECT_FALSE(picker->Visible());
    EXPECT_EQ(Grid->GetCells(2, 2), FormatDateTime(pattern, start));
}

}  // namespace

namespace {

// The date editors on a cell at each end of their range, the system's and limits of the program's, driven past
// it every way: a cell text past the end, keys on the date's fields, typed digits, the calendar's arrow, a day
// past the end and the wheel, then closed by Enter, Escape or Tab. The editor's date stays inside the range,
// nothing raises, the cell keeps its text or gets a date inside the range, and the editor lets the grid have
// the focus back.
class DatePickerEndsTest : public CellEditorsTest {
public:
    void Raised(TObject*, const Exception& e) { Errors += e.Message() + ";"; }

protected:
    void SetUp() override {
        CellEditorsTest::SetUp();
        Grid->SetColWidths(2, 200);  // room for the date and the time
        Application->OnException = TExceptionEvent::Of<&DatePickerEndsTest::Raised>(this);
    }
    void TearDown() override {
        Application->OnException = nullptr;
        CellEditorsTest::TearDown();
    }
    // The picker of the type on the cell.
    TDateTimePicker* OpenPicker(TEditorType type, const String& text) {
        Open(type, 2, 2, text);
        auto* picker = dynamic_cast<TDateTimePicker*>(Grid->CellEditorOf(type));
        EXPECT_TRUE(picker && picker->Visible());
        return picker;
    }

    String Errors;
};

struct TGridPickerEnd {
    const char* Name;
    TDateTime Min, Max, Day;
    bool Last;
    const char* Past;  // a cell text past the end
};

TEST_F(DatePickerEndsTest, TheDateStaysInsideItsRangeAtBothEnds) {
    const TGridPickerEnd ends[] = {
        {"the system's first day", 0, 0, EncodeDate(1752, 9, 14), false, "0001/1/1"},
        {"the system's last day", 0, 0, EncodeDate(9999, 12, 31), true, "9999/12/31 12:00"},
        {"the program's first day", EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), EncodeDate(2024, 3, 1), false,
         "2024/2/29"},
        {"the program's last day", EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), EncodeDate(2024, 3, 31), true,
         "2024/4/1"},
    };
    using TPath = std::function<void(TDateTimePicker*, TDatePickerDriver&, const TGridPickerEnd&)>;
    const auto fieldKey = [](WORD key, TShiftState shift) -> TPath {
        return [key, shift](TDateTimePicker* p, TDatePickerDriver& d, const TGridPickerEnd&) {
            for (int field = 0; field < 3; ++field) {
                d.ClickField(field);
                d.Key(p->Handle(), key, shift);
            }
        };
    };
    const auto typed = [](const char* digits) -> TPath {
        return [digits](TDateTimePicker*, TDatePickerDriver& d, const TGridPickerEnd&) {
            for (int field = 0; field < 3; ++field)
                d.TypeInField(field, digits);
        };
    };
    const auto inCalendar = [](const std::function<POINT(HWND, bool)>& where) -> TPath {
        return [where](TDateTimePicker* p, TDatePickerDriver& d, const TGridPickerEnd& end) {
            const HWND calendar = d.OpenCalendar();
            ASSERT_TRUE(calendar) << "the calendar opens";
            TDatePickerDriver::Click(calendar, where(calendar, end.Last));
            if (IsWindowVisible(calendar)) d.Key(p->Handle(), VK_RETURN);
        };
    };
    const TPath none = [](TDateTimePicker*, TDatePickerDriver&, const TGridPickerEnd&) {};
    const struct {
        const char* Name;
        bool FromPast;  // the cell holds the text past the end
        TPath Path;
        WORD Closing = VK_RETURN;
    } paths[] = {
        {"a cell past the end, Enter", true, none},
        {"a cell past the end, Escape", true, none, VK_ESCAPE},
        {"a cell past the end, Tab", true, none, VK_TAB},
        {"Up", false, fieldKey(VK_UP, 0)},
        {"Down", false, fieldKey(VK_DOWN, 0)},
        {"+ and -", false,
         [&](TDateTimePicker* p, TDatePickerDriver& d, const TGridPickerEnd& end) {
             fieldKey(VK_ADD, 0)(p, d, end);
             fieldKey(VK_SUBTRACT, 0)(p, d, end);
         }},
        {"Ctrl+Up", false, fieldKey(VK_UP, ShiftBit(ssCtrl))},
        {"Ctrl+Down", false, fieldKey(VK_DOWN, ShiftBit(ssCtrl))},
        {"typed 0001", false, typed("0001")},
        {"typed 99", false, typed("99")},
        {"the wheel", false,
         [](TDateTimePicker* p, TDatePickerDriver& d, const TGridPickerEnd& end) {
             d.Wheel(p->Handle(), end.Last ? -3 : 3);
         }},
        {"calendar: the title's arrow", false,
         inCalendar([](HWND c, bool last) { return TDatePickerDriver::TitleArrow(c, last); })},
        {"calendar: a day past the end", false,
         inCalendar([](HWND c, bool last) { return TDatePickerDriver::OtherMonthDay(c, last); })},
        {"calendar from a cell past the end: a day past it", true,
         inCalendar([](HWND c, bool last) { return TDatePickerDriver::OtherMonthDay(c, last); })},
    };
    const String format = FormatSettings().ShortDateFormat;
    for (TEditorType type : {edDateEdit, edDateTimeEdit}) {
        SCOPED_TRACE(type == edDateEdit ? "date editor" : "date and time editor");
        TDateTimePicker* picker = OpenPicker(type, FormatDateTime(format, EncodeDate(2024, 6, 15)));
        ASSERT_NE(picker, nullptr);
        TDatePickerDriver driver(picker);
        Press(picker, VK_ESCAPE);
        for (const TGridPickerEnd& end : ends) {
            SCOPED_TRACE(end.Name);
            picker->SetMinDate(0);
            picker->SetMaxDate(end.Max);
            picker->SetMinDate(end.Min);
            for (const auto& path : paths) {
                SCOPED_TRACE(path.Name);
                const String text = path.FromPast ? String(end.Past) : FormatDateTime(format, end.Day);
                ASSERT_EQ(OpenPicker(type, text), picker);
                path.Path(picker, driver, end);
                EXPECT_EQ(picker->Clamped(picker->DateTime()), picker->DateTime()) << "inside the range";
                Press(picker, path.Closing);
                EXPECT_EQ(Errors, "") << "nothing raises";
                Errors.clear();
                const String cell = Grid->GetCells(2, 2);
                TDateTime written = 0;
                if (cell != text) {
                    ASSERT_TRUE(TryStrToDateTime(cell, written)) << cell;
                    EXPECT_EQ(picker->Clamped(written), written) << cell << " inside the range";
                }
                if (picker->Visible()) Press(picker, VK_ESCAPE);
                EXPECT_FALSE(picker->Visible()) << "the editor closes";
                Grid->SetFocus();
                Application->ProcessMessages();
                EXPECT_TRUE(Grid->Focused()) << "the grid has the focus back";
            }
        }
    }
}

}  // namespace

namespace {

class EditorHandoffTest : public ComboEditorTest {
public:
    void CloseUp(TObject*, Integer row, Integer col) { Log += "closeup " + IntToStr(col) + "," + IntToStr(row) + ";"; }
    void WideEllipsis(TObject*, Integer, Integer, WideString& text) { text += u"!"; }
    void Notify(TWinControl* combo, Word code) {
        Grid->Perform(WM_COMMAND, MAKEWPARAM(0, code), LPARAM(combo->Handle()));
    }
};

TEST_F(EditorHandoffTest, ClosingTheComboWithoutAChoiceReportsTheTypedText) {
    Grid->OnComboChange = TComboChangeEvent::Of<&ComboEditorTest::ComboChange>(this);
    Grid->OnComboCloseUp = TComboCloseUpEvent::Of<&EditorHandoffTest::CloseUp>(this);
    Grid->MouseActions()->DirectComboClose = true;
    TGridCombo* combo = OpenCombo(edComboEdit, "");
    combo->SetText("typed");
    Log.clear();
    Notify(combo, CBN_CLOSEUP);
    EXPECT_EQ(Log, "combo -1 typed;closeup 2,2;");
    EXPECT_FALSE(combo->Visible());
    EXPECT_EQ(Grid->GetCells(2, 2), "typed");
}

TEST_F(EditorHandoffTest, AnItemChosenInTheListIsReportedWithTheRealColumn) {
    Grid->OnComboChange = TComboChangeEvent::Of<&ComboEditorTest::ComboChange>(this);
    Grid->HideColumn(1);
    TGridCombo* combo = OpenCombo(edComboList, "Alpha");  // display column 2 is real column 3
    combo->SetItemIndex(1);
    Log.clear();
    Notify(combo, CBN_SELCHANGE);
    EXPECT_EQ(Log, "combo 1 Beta;");
}

TEST_F(EditorHandoffTest, DownOnTheLastRowAppendsARowAndMovesIntoIt) {
    Grid->Navigation()->AppendOnArrowDown = true;
    const Integer rows = Grid->RowCount();
    TWinControl* editor = Open(edDetailDropDown, 2, rows - 1, "a");
    Press(editor, VK_DOWN);
    EXPECT_EQ(Grid->RowCount(), rows + 1);
    EXPECT_EQ(Grid->Row(), rows);
}

TEST_F(EditorHandoffTest, TheWideButtonLetsTheEventChangeTheText) {
    Grid->OnWideEllipsClick = TWideEllipsClickEvent::Of<&EditorHandoffTest::WideEllipsis>(this);
    Type = edUniEditBtn;
    Grid->SetCellWideText(2, 2, u"x");
    Grid->SetCol(2);
    Grid->SetRow(2);
    Grid->ShowCellEditor();
    auto* editor = dynamic_cast<TGridUniEditBtn*>(Grid->EditState().ActiveEditorControl);
    ASSERT_NE(editor, nullptr);
    editor->FireButton();
    EXPECT_EQ(editor->Text(), u"x!");
}

}  // namespace

namespace {

class SupportClassesTest : public CellEditorsTest {};

TEST_F(SupportClassesTest, TheFocusHelperFramesTheEditedCell) {
    Grid->FocusHelper()->Enabled = true;
    Open(edDetailDropDown, 2, 2, "a");
    ASSERT_NE(Grid->FocusWindow(), nullptr);
    EXPECT_TRUE(IsWindowVisible(Grid->FocusWindow()->Handle()));
}

TEST_F(SupportClassesTest, ThePopupButtonIsADisabledTopMostPopup) {
    TPopupButton* button = Grid->ColumnButton();
    ASSERT_NE(button, nullptr);
    button->HandleNeeded();
    const LONG style = GetWindowLongW(button->Handle(), GWL_STYLE);
    EXPECT_EQ(style & (WS_POPUP | WS_DISABLED | WS_BORDER), WS_POPUP | WS_DISABLED | WS_BORDER);
    EXPECT_TRUE(GetWindowLongW(button->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
}

// The default colours paint no gradient; plain and HTML captions both paint.
TEST_F(SupportClassesTest, ThePopupButtonPaintsAGradientOnlyWhenGiven) {
    static Integer gradients = 0;
    const TGridDecor saved = gGridDecor;
    gGridDecor.DrawMirrorGradient = [](TCanvas*, const TRect&, TColor, TColor, TColor, TColor, TColor, bool, bool,
                                       bool) { ++gradients; };
    TPopupButton* button = Grid->ColumnButton();
    button->SetBounds(0, 0, 80, 20);
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetSize(80, 20);
    const auto paint = [&](const String& caption) {
        button->SetCaption(caption);
        button->PaintTo(bitmap->Canvas()->Handle(), 0, 0);
    };
    paint("a < b");
    EXPECT_EQ(gradients, 0);
    button->GradFrom = clRed;
    paint("<b>x</b>");
    EXPECT_EQ(gradients, 1);
    gGridDecor = saved;
}

}  // namespace
