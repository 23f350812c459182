// The fixture of the tests on the cell an edit belongs to: a shown grid whose every cell opens the editor of
// one type, with helpers that type into the focused editor, read what an editor shows, and leave it every way
// a user does; and the table of every editor type that hands a value back to its cell.
#pragma once

#include "grid/tests/win/GridFixture.h"
#include "grid/tests/win/TestEditLink.h"

#include <functional>
#include <set>
#include <vector>

#include "celltext/LxUtil.h"
#include "dropdowns/LxCalculatorDropdown.h"
#include "dropdowns/LxColorPickerDropDown.h"
#include "dropdowns/LxDateTimePicker.h"
#include "dropdowns/LxImagePickerDropDown.h"
#include "dropdowns/LxMemoDropDown.h"
#include "dropdowns/LxTrackBarDropDown.h"
#include "grid/editors/GridComboEditors.h"
#include "grid/edit/LxInplaceEdit.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/DateTimeText.h"
#include "platform/rtl/FloatText.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/TypInfo.h"
#include "platform/ui/Application.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ImgList.h"
#include "platform/ui/DateTimeControls.h"
#include "platform/ui/Services.h"
#include "platform/ui/WinText.h"
#include "tools/testing/PostedInput.h"
#include "tools/testing/SystemInput.h"


class EditedCellTest : public EditorTypeTest {
public:
    // The cases below drive the grid through these.
    using GridTest::Grid;
    // A key as the system delivers it to the window that has the focus: the key, then its character.
    void FocusedKey(Word key, char ch = 0) {
        HWND focus = GetFocus();
        ASSERT_NE(focus, nullptr);
        SendMessageW(focus, WM_KEYDOWN, key, 0);
        if (ch && IsWindow(focus)) SendMessageW(focus, WM_CHAR, static_cast<Byte>(ch), 0);
        Application->ProcessMessages();
    }
    void TypeText(const String& text) {
        for (char ch : text) SendMessageW(GetFocus(), WM_CHAR, static_cast<Byte>(ch), 0);
    }
    void OpenWithF2(Integer col, Integer row) {
        Grid->SetCol(col);
        Grid->SetRow(row);
        Key(VK_F2);
        Application->ProcessMessages();
    }
    TLxInplaceEdit* DefaultEditor() { return dynamic_cast<TLxInplaceEdit*>(Grid->InplaceEditor()); }

    String Shown;  // what the editor showed as the user pressed Enter
    bool Refusing = false;
    void RefuseWhileRefusing(TObject*, Integer, Integer, String&, bool& valid) { valid = !Refusing; }
    void RefuseWideWhileRefusing(TObject*, Integer, Integer, WideString&, bool& valid) { valid = !Refusing; }
    // The control of the editor open on the current cell (the edit link's control for edCustom).
    TWinControl* EditorWindow() {
        if (Grid->CurrentEditorType() == edCustom) return Grid->EditLink()->GetEditControl();
        // The controls made on a cell's first need are known only as the active editor control.
        if (auto* active = dynamic_cast<TWinControl*>(Grid->EditState().ActiveEditorControl)) return active;
        return dynamic_cast<TWinControl*>(Grid->CellEditorOf(Grid->CurrentEditorType()));
    }
    // What the open editor shows, as text.
    String EditorShows() {
        TWinControl* editor = EditorWindow();
        if (auto* memo = dynamic_cast<TLxMemoDropDown*>(editor)) return memo->MemoText()->Text();
        // The calculator shows a number it is given at its precision.
        if (auto* calculator = dynamic_cast<TLxCalculatorDropdown*>(editor)) {
            double value = 0;
            return TryStrToFloat(calculator->Text(), value) ? FloatToStr(value) : calculator->Text();
        }
        // The pickers show a colour or an image: their value is the colour's text or the image's index.
        if (auto* colors = dynamic_cast<TLxColorPickerDropDown*>(editor)) {
            String text;
            colors->GetColorText(text);
            return text;
        }
        if (auto* images = dynamic_cast<TLxImagePickerDropDown*>(editor)) return IntToStr(images->GetSelectedImageIndex());
        if (auto* drop = dynamic_cast<TLxCustomDropDown*>(editor)) return drop->Text();
        if (auto* picker = dynamic_cast<TLxDateTimePicker*>(editor)) return FloatToStr(double(picker->GetDateTime()));
        if (auto* picker = dynamic_cast<TDateTimePicker*>(editor)) return FloatToStr(double(picker->DateTime()));
        wchar_t text[512] = {};
        if (editor) GetWindowTextW(editor->Handle(), text, 512);
        return FromWin(text);
    }
    // OnCellValidate: a value holding "bad" is refused.
    void RefuseBad(TObject*, Integer, Integer, String& value, bool& valid) { valid = value.find("bad") == String::npos; }
    void FillRows(Integer rows) {
        for (Integer row = 1; row < rows; ++row)
            for (Integer col = 1; col < Grid->ColCount(); ++col)
                Grid->SetCells(col, row, String(1, char('a' + col)) + std::to_string(row));
    }
    // Every filled cell holds what FillRows gave it but cell 2,3, which holds edited.
    void ExpectOnlyEdited(Integer rows, const String& edited) {
        for (Integer row = 1; row < rows; ++row)
            for (Integer col = 1; col < Grid->ColCount(); ++col) {
                const String was = String(1, char('a' + col)) + std::to_string(row);
                EXPECT_EQ(Grid->GetCells(col, row), col == 2 && row == 3 ? edited : was) << "cell " << col << "," << row;
            }
    }
    static POINT ScreenCentre(TWinControl* control, const RECT& r) {
        return control->ClientToScreen(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    }

    // The ways a user leaves the editor of cell 2,3 (other: a control beside the grid).
    struct TWay {
        const char* Name;
        std::function<void()> Leave;
        bool Validates = true;  // leaves the cell or ends the edit; a scroll only moves the view
    };
    std::vector<TWay> LeavingWays(TWinControl* other) {
        auto click = [this](Integer col, Integer row) {
            return [this, col, row] { PostedClick(ScreenCentre(Grid, Grid->CellRect(col, row))); };
        };
        return {
            {"Enter", [] { PostedKey(VK_RETURN); }},
            {"Tab", [] { PostedKey(VK_TAB); }},
            {"Shift+Tab", [] { PostedKey(VK_TAB, ShiftBit(ssShift)); }},
            {"Down", [] { PostedKey(VK_DOWN); }},
            {"Up", [] { PostedKey(VK_UP); }},
            {"Right at the end of the text", [] { PostedKey(VK_RIGHT); }},
            {"Left at its start", [] {
                 PostedKey(VK_HOME);
                 PostedKey(VK_LEFT);
             }},
            {"PgDn", [] { PostedKey(VK_NEXT); }},
            {"PgUp", [] { PostedKey(VK_PRIOR); }},
            {"a click on another cell", click(3, 5)},
            {"a click on a cell of the same row", click(4, 3)},
            {"a click on a column header", click(4, 0)},
            {"a click on a row header", click(0, 5)},
            {"the wheel", [this] { PostedWheel(ScreenCentre(Grid, Grid->CellRect(2, 5)), true); }},
            {"the focus leaving for another control", [other] { PostedClick(ScreenCentre(other, other->ClientRect())); }},
        };
    }

    using TWays = std::set<std::string>;
    // The keys an editor uses itself: they change its value or stay in it, and leave nothing.
    static inline const TWays steps{"Up", "Down", "PgUp", "PgDn", "Right at the end of the text", "Left at its start"};
    static inline const TWays lines{"Enter", "Up", "Down", "PgUp", "PgDn", "Right at the end of the text", "Left at its start"};
    static inline const TWays caret{"Right at the end of the text", "Left at its start"};
    static inline const TWays items{"Up", "Down", "PgUp", "PgDn", "the wheel", "Right at the end of the text", "Left at its start"};
    struct TEditorCase {
        TEditorType Type;
        String Start;
        std::function<void(int step)> Change;  // the user's change: step 0, and another one, step 1
        TWays Own;
        bool Memo = false;  // Enter is a line break: the value is left by the focus going to the grid
        std::function<String()> Carried = {};  // what else the value writes into the cell
        TCellType Cell = ctEmpty;              // the cell's graphic kind
    };

    // Every editor type that hands a value back to its cell (the application's edit link for edCustom), each
    // with a start text and the user's changes; the grid is made ready for them (items, images, the width the
    // date-and-time picker needs). The check box hands nothing back and the push button only runs its event.
    std::vector<TEditorCase> EditorCases() {
        auto* link = new TTestLink(Form);
        Grid->SetEditLink(link);
        for (TEditorType type : {edComboList, edComboEdit}) {
            TStrings* items = dynamic_cast<TGridCombo*>(Grid->CellEditorOf(type))->Items();
            items->Clear();
            for (const char* item : {"Alpha", "Beta", "Gamma"}) items->Add(item);
        }
        for (TEditorType type : {edUniComboList, edUniComboEdit}) {
            auto* combo = dynamic_cast<TGridUniCombo*>(Grid->CellEditorOf(type));
            combo->Items()->Clear();
            for (const char16_t* item : {u"Alpha", u"Beta", u"Gamma"}) combo->Items()->Add(item);
        }
        const auto typed = [](int step) { PostedChars(step == 0 ? "x" : "y"); };
        const auto paged = [](int) { PostedKey(VK_PRIOR); };
        // The first field of a date picker clicked (the year, or the hour of a time), then Up.
        const auto stepped = [this](int) {
            TWinControl* picker = EditorWindow();
            PostedClick(picker->ClientToScreen(POINT{6, picker->ClientHeight() / 2}));
            PostedKey(VK_UP);
        };
        // What the user picks in the track bar's, the colour picker's and the image picker's popups.
        const auto slid = [this](int step) { dynamic_cast<TLxTrackBarDropDown*>(EditorWindow())->SetPosition(step == 0 ? 7 : 8); };
        const auto coloured = [this](int step) {
            dynamic_cast<TLxColorPickerDropDown*>(EditorWindow())->SetSelectedColor(step == 0 ? clRed : clBlue);
        };
        const auto imaged = [this](int step) { dynamic_cast<TLxImagePickerDropDown*>(EditorWindow())->SelectByImageIndex(step == 0 ? 2 : 3); };
        // The image picker edits a data-image cell (its text is the image's index) of four images.
        auto* images = new TImageList(Form);
        for (int i = 0; i < 4; ++i) {
            TBitmap bitmap;
            bitmap.SetSize(16, 16);
            images->Add(&bitmap, nullptr);
        }
        Grid->SetGridImages(images);
        // Room for the date-and-time picker's date beside its time.
        Grid->SetColWidths(2, 150);
        // What a colour carries into its cell beside its text.
        const auto brush = [this] {
            const TCellProperties* props = Grid->FindCellProperties(2, 3);
            return IntToStr(props ? props->BrushColor() : clNone);
        };
        const auto digit = [](int step) { PostedChars(step == 0 ? "4" : "5"); };
        const auto picked = [](int step) { PostedChars(step == 0 ? "B" : "G"); };
        const TFormatSettings& format = FormatSettings();
        const String date = FormatDateTime(format.ShortDateFormat, EncodeDate(2024, 3, 15));
        return {
            {edSpinEdit, "3", paged, steps},
            {edFloatSpinEdit, "1.5", paged, steps},
            {edTimeSpinEdit, "10:20:30", paged, steps},
            {edDateSpinEdit, date, paged, steps},
            {edEditBtn, "c3", typed, caret},
            {edNumericEditBtn, "12", digit, caret},
            {edFloatEditBtn, "1.5", digit, caret},
            {edUnitEditBtn, "c3", typed, caret},
            {edComboEdit, "c3", typed, caret},
            {edComboList, "Alpha", picked, items},
            {edUniEdit, "c3", typed, caret},
            {edUniEditBtn, "c3", typed, caret},
            {edUniMemo, "c3", typed, lines, true},
            {edUniComboEdit, "c3", typed, caret},
            {edUniComboList, "Alpha", picked, items},
            {edDateEdit, date, stepped, steps},
            {edDateEditUpDown, date, stepped, steps},
            {edTimeEdit, "10:20:30", stepped, steps},
            {edDateTimeEdit, date + " 10:20", stepped, steps},
            {edRichEdit, "c3", typed, lines, true},
            {edTrackbarDropDown, "3", slid, steps},
            {edMemoDropDown, "c3", typed, lines, true},
            {edCalculatorDropDown, "12", digit, caret},
            {edTimePickerDropDown, "10:20:30", [](int step) { PostedChars(step == 0 ? "112233" : "123456"); }, caret},
            {edDetailDropDown, "c3", typed, caret},
            {edGridDropDown, "c3", typed, caret},
            {edLxGridDropDown, "c3", typed, caret},
            {edColorPickerDropDown, "c3", coloured, items, false, brush},
            {edImagePickerDropDown, "1", imaged, items, false, {}, ctDataImage},
            {edCustom, "c3", typed, caret},
        };
    }
};
