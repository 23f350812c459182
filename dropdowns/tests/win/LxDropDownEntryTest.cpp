// Tests of typed entry in the drop-down edit: the kinds' character filter as keystroke tables, the Text
// setter's formatting, the numeric value, paste, the clean-up when the focus leaves, and the change
// notifications. The locale is fixed: "." decimal and "," thousand separator.
#include "dropdowns/LxDropDown.h"

#include "dropdowns/tests/win/DropDownTestSupport.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/ui/Clipbrd.h"
#include "platform/ui/StdCtrls.h"

namespace {

class TEntryDropDown : public TLxCustomDropDown {
public:
    using TLxCustomDropDown::TLxCustomDropDown;
    using TLxCustomDropDown::FinishNumericEntry;
};

class LxDropDownEntryTest : public TDotDecimalFixture<TEntryDropDown> {
protected:
    // Raw text with the caret at caret and length characters selected (-1: the whole text).
    void Put(const String& text, Integer caret, Integer length = 0) {
        Control->TCustomMaskEdit::SetText(text);
        Control->SetSelStart(caret);
        Control->SetSelLength(length < 0 ? Integer(text.size()) : length);
    }
};

TEST_F(LxDropDownEntryTest, KeystrokesByKind) {
    struct Row {
        TDropDownEditKind Kind;
        SmallInt Precision;
        bool Signed;
        const char* Text;
        Integer Caret, Selected;
        const char* Typed;
        const char* Result;
        Integer ResultCaret;
    } rows[] = {
        {ekText, 0, false, "ab", 2, 0, "c-.", "abc-.", 5},
        {ekInteger, 0, false, "12", 2, 0, "-a3", "123", 3},
        {ekInteger, 0, true, "12", 1, 0, "-", "-12", 2},
        {ekInteger, 0, true, "-12", 2, 0, "-", "12", 1},
        {ekInteger, 0, true, "12", 0, -1, "-", "-", 1},
        {ekFloat, 2, false, "12.34", 5, 0, "5", "12.34", 5},  // the fraction is full
        {ekFloat, 2, false, "12.34", 3, 0, "9", "12.94", 4},  // overwrites the next digit
        {ekFloat, 2, false, "1.5", 0, 0, ".", "1.5", 2},      // jumps after the separator
        {ekFloat, 0, false, "15", 1, 0, ".", "15", 1},        // no separator without decimals
        {ekFloat, 2, false, "", 0, 0, ".", "0.", 2},
        {ekFloat, 2, true, "9.00", 1, 0, "-", "-9.00", 2},
        {ekFloat, 2, true, "-9.00", 2, 0, "-", "9.00", 1},
        {ekFloat, 2, false, "3", 1, 0, "x;", "3", 1},
        {ekGroupedFloat, 2, false, "", 0, 0, "1234", "1,234", 5},
        {ekGroupedFloat, 2, false, "1,234.50", 0, -1, ".", "0.00", 2},
        {ekGroupedFloat, 2, false, "1,234", 5, 0, ",", "1,234", 5},  // the thousand separator is never typed
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(String(row.Text) + " + " + row.Typed);
        Control->SetEditKind(row.Kind);
        Control->SetPrecision(row.Precision);
        Control->SetSigned(row.Signed);
        Put(row.Text, row.Caret, row.Selected);
        TypeText(Control, row.Typed);
        EXPECT_EQ(Control->GetText(), row.Result);
        EXPECT_EQ(Control->SelStart(), row.ResultCaret);
    }
}

TEST_F(LxDropDownEntryTest, TextSetterFormatsTheDecimalKinds) {
    Control->SetEditKind(ekFloat);
    Control->SetPrecision(2);
    Control->SetText("");
    EXPECT_EQ(Control->GetText(), "0.00");
    Control->SetText("3.14159");
    EXPECT_EQ(Control->GetText(), "3.14");
    EXPECT_EQ(Control->CancelText(), "3.14");
    Control->SetText("Error");
    EXPECT_EQ(Control->GetText(), "Error") << "stored unformatted";
    EXPECT_DOUBLE_EQ(Control->GetFloatValue(), 0);
    Control->SetEditKind(ekGroupedFloat);
    Control->SetText("1234567.891");
    EXPECT_EQ(Control->GetText(), "1,234,567.89");
    EXPECT_DOUBLE_EQ(Control->GetFloatValue(), 1234567.89);
    Control->SetFloatValue(-9876.5);
    EXPECT_EQ(Control->GetText(), "-9,876.50");
    Control->SetEditKind(ekInteger);
    EXPECT_EQ(Control->GetText(), "0") << "a text that is no integer becomes 0";
    Control->SetText("");
    EXPECT_EQ(Control->GetText(), "0");
    Control->SetPrecision(3);
    EXPECT_EQ(Control->Precision(), 2) << "an integer edit keeps its precision";
    Control->SetEditKind(ekFloat);
    Control->SetPrecision(-1);
    Control->SetFloatValue(2.5);
    EXPECT_EQ(Control->GetText(), "2.5") << "general format below 0";
}

TEST_F(LxDropDownEntryTest, FocusLossCompletesNumbers) {
    struct Row {
        TDropDownEditKind Kind;
        const char* Text;
        const char* Result;
    } rows[] = {{ekInteger, "", "0"}, {ekFloat, "", "0.00"}, {ekFloat, "7.5", "7.50"}, {ekText, "", ""}};
    for (const Row& row : rows) {
        Control->SetEditKind(row.Kind);
        Control->SetPrecision(2);
        Control->TCustomMaskEdit::SetText(row.Text);
        Control->FinishNumericEntry();
        EXPECT_EQ(Control->GetText(), row.Result) << row.Text;
    }
}

TEST_F(LxDropDownEntryTest, PasteFollowsTheKind) {
    struct Row {
        TDropDownEditKind Kind;
        bool Signed;
        const char* Text;
        Integer Caret;
        const char* Pasted;
        const char* Result;
    } rows[] = {
        {ekInteger, false, "", 0, "12a", ""},
        {ekInteger, false, "", 0, "34", "34"},
        {ekInteger, false, "5", 0, "-3", "5"},
        {ekInteger, true, "5", 0, "-", "-5"},
        {ekFloat, false, "1", 1, ".25", "1.25"},
        {ekFloat, false, "1", 1, ".2.5", "1"},
        {ekText, false, "ab", 1, "xy", "axyb"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Pasted);
        Control->SetEditKind(row.Kind);
        Control->SetPrecision(2);
        Control->SetSigned(row.Signed);
        Put(row.Text, row.Caret);
        Clipboard()->SetAsText(row.Pasted);
        SendMessageW(Control->Handle(), WM_PASTE, 0, 0);
        EXPECT_EQ(Control->GetText(), row.Result);
    }
    Control->SetEditKind(ekText);
    Control->SetMaxLength(4);
    Put("abc", 3);
    Clipboard()->SetAsText("de");
    SendMessageW(Control->Handle(), WM_PASTE, 0, 0);
    EXPECT_EQ(Control->GetText(), "abc") << "longer than MaxLength: nothing is pasted";
}

TEST_F(LxDropDownEntryTest, EveryChangeIsReportedOnce) {
    TEventLog events;
    Control->OnChange = TNotifyEvent::Of<&TEventLog::Change>(&events);
    Put("old", 0, -1);
    events.Clear();
    TypeText(Control, "x");
    EXPECT_EQ(Control->GetText(), "x");
    EXPECT_EQ(events.Log, "change;") << "typing over the whole selected text";
    Put("old", 0, -1);
    events.Clear();
    TypeText(Control, "\b");
    EXPECT_EQ(Control->GetText(), "");
    EXPECT_EQ(events.Log, "change;");

    Control->SetEditKind(ekGroupedFloat);
    Control->SetPrecision(2);
    Put("123", 3);
    events.Clear();
    TypeText(Control, "4");
    EXPECT_EQ(Control->GetText(), "1,234");
    EXPECT_EQ(events.Log, "change;") << "the regrouping is not a second change";
}

TEST_F(LxDropDownEntryTest, EnterGoesToOnKeyPressOnly) {
    TEventLog events;
    Control->OnKeyPress = TKeyPressEvent::Of<&TEventLog::KeyPress>(&events);
    Control->SetText("a");
    TypeText(Control, "\r");
    EXPECT_EQ(Control->GetText(), "a");
    EXPECT_EQ(events.Log, "key13;");
    Control->SetEditorEnabled(false);
    TypeText(Control, "b");
    EXPECT_EQ(Control->GetText(), "a") << "nothing typed without the editor";
}

}  // namespace
