// Tests of the text editor: its inner edit, its properties, the value flow, the lookup data and the
// completion while typing.
#include <gtest/gtest.h>

#include "TextEditTestSupport.h"
#include "editors/controls/kvComboBox.h"
#include "editors/controls/kvCurrencyEdit.h"
#include "editors/kvVariants.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/FormText.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/ui/Application.h"
#include "platform/ui/WinText.h"
#include "tools/testing/KeysDown.h"

namespace {

using TLog = std::vector<std::string>;

class kvTextEditTest : public testing::Test {
protected:
    TTestTextEdit* AddEdit(Integer top, Integer width = 150) {
        auto* edit = FForm.Add<TTestTextEdit>(top, width);
        edit->WatchEvents();
        return edit;
    }
    void SetItems(TTestTextEdit* edit, std::initializer_list<const char*> items) {
        for (const char* item : items)
            edit->Properties()->LookupItems()->Add(item);
    }
    static String Selected(TkvCustomTextEdit* edit) { return edit->GetInnerEdit()->GetSelText(); }

    TShownForm FForm;
};

// --- The inner edit ---

TEST_F(kvTextEditTest, TabMovesTheFocusAndNeverReachesTheEditControl) {
    TTestTextEdit* first = AddEdit(10);
    TTestTextEdit* second = AddEdit(50);
    FForm.Focus(first);
    TWinControl* inner = first->GetInnerEdit()->GetControl();
    PostMessageW(inner->Handle(), WM_KEYDOWN, VK_TAB, 0);
    PostMessageW(inner->Handle(), WM_KEYUP, VK_TAB, 0);
    Application->ProcessMessages();
    EXPECT_EQ(first->Text(), "");
    EXPECT_TRUE(second->Focused());
    // Ctrl+Tab is left to the dialog manager.
    EXPECT_NE(SendMessageW(inner->Handle(), WM_GETDLGCODE, 0, 0) & DLGC_WANTTAB, 0);
    const TKeysDown ctrl({VK_CONTROL});
    EXPECT_EQ(SendMessageW(inner->Handle(), WM_GETDLGCODE, 0, 0) & DLGC_WANTTAB, 0);
}

TEST_F(kvTextEditTest, EnterReachesTheEditControlOnlyWithBeepOnEnter) {
    TTestTextEdit* edit = AddEdit(10);
    struct TCounter {
        Integer Enters = 0;
        void Pressed(TObject*, char& key) { Enters += key == '\r'; }
    } counter;
    edit->Inner()->OnKeyPress = TKeyPressEvent::Of<&TCounter::Pressed>(&counter);
    FForm.Focus(edit);
    for (bool beep : {true, false}) {
        SCOPED_TRACE(beep);
        counter.Enters = 0;
        edit->SetBeepOnEnter(beep);
        TypeInto(edit, "\r");
        EXPECT_EQ(counter.Enters, beep ? 1 : 0);
    }
}

TEST_F(kvTextEditTest, AKeyTheEditorConsumedIsNotReportedAsUnhandled) {
    TTestTextEdit* edit = AddEdit(10);
    FForm.Focus(edit);
    KeyInto(edit, VK_F2);
    EXPECT_EQ(edit->Log, TLog{"key 113"});  // changed neither text nor caret
    struct TEater {
        void KeyDown(TObject*, Word& key, TShiftState) { key = 0; }
    } eater;
    edit->OnKeyDown = TKeyEvent::Of<&TEater::KeyDown>(&eater);
    edit->Log.clear();
    KeyInto(edit, VK_F2);
    EXPECT_TRUE(edit->Log.empty());
}

TEST_F(kvTextEditTest, ARightAlignedEditorEditsLeftAlignedUnlessTheSettingSaysOtherwise) {
    TTestTextEdit* edit = AddEdit(10);
    IkvInnerTextEdit* inner = edit->GetInnerEdit();
    const HWND window = inner->GetControl()->Handle();
    edit->Properties()->ReadAlignment()->WriteHorz(taRightJustify);
    EXPECT_EQ(inner->ReadAlignment(), taLeftJustify);
    EXPECT_EQ(inner->GetControl()->Handle(), window);  // not recreated
    edit->Properties()->WriteUseLeftAlignmentOnEditing(false);
    EXPECT_EQ(inner->ReadAlignment(), taRightJustify);
    EXPECT_NE(GetWindowLongW(inner->GetControl()->Handle(), GWL_STYLE) & ES_RIGHT, 0);
}

TEST_F(kvTextEditTest, PasswordEchoShowsTheChosenCharacterOrAStar) {
    TTestTextEdit* edit = AddEdit(10);
    auto* inner = edit->Inner();
    edit->Properties()->WritePasswordChar('#');
    EXPECT_EQ(inner->PasswordChar(), 0);  // normal echo: nothing visible changes
    edit->Properties()->WriteEchoMode(eemPassword);
    EXPECT_EQ(inner->PasswordChar(), '#');
    edit->Properties()->WritePasswordChar(0);
    EXPECT_EQ(inner->PasswordChar(), '*');
}

TEST_F(kvTextEditTest, AnImeCharacterKeepsTheSelectionItSawUntilItsBytesArrived) {
    TTestTextEdit* edit = AddEdit(10);
    FForm.Focus(edit);
    edit->SetText("ab");
    edit->SelectRange(1, 1);
    auto* inner = static_cast<TkvCustomInnerTextEdit*>(edit->Inner());
    SendMessageW(inner->Handle(), WM_IME_CHAR, 0x4E2D, 0);  // a double-byte character
    if (inner->ImePendingChars() > 0) {                     // the system posts the character
        EXPECT_EQ(inner->ImePendingChars(), 2);
        EXPECT_EQ(inner->GetImeTrailByte(), '\xD0');
        EXPECT_EQ(inner->GetSelStart(), 1);
        EXPECT_EQ(inner->GetSelLength(), 1);
        Application->ProcessMessages();
    }
    EXPECT_EQ(inner->ImePendingChars(), 0);
    EXPECT_EQ(edit->Text(), "a\xD6\xD0");
}

TEST_F(kvTextEditTest, TheInnerEditIgnoresSelectionBeforeItsWindowAndBoundsWhileLocked) {
    auto* edit = new TTestTextEdit(FForm.Form());  // no parent: no window
    IkvInnerTextEdit* inner = edit->GetInnerEdit();
    inner->SetSelStart(3);
    EXPECT_FALSE(inner->GetControl()->HandleAllocated());
    EXPECT_EQ(inner->GetSelStart(), 0);
    const TRect before = inner->GetControl()->BoundsRect();
    inner->LockBounds(true);
    inner->GetControl()->SetBounds(5, 5, 50, 50);
    EXPECT_EQ(inner->GetControl()->BoundsRect(), before);
    inner->LockBounds(false);
    inner->LockBounds(false);  // unbalanced: stays at 0
    inner->GetControl()->SetBounds(5, 5, 50, 50);
    EXPECT_EQ(inner->GetControl()->Width(), 50);
}

// --- The properties ---

TEST(kvTextEditProperties, BoundsAndLengthsAreKeptConsistent) {
    TkvTextEditProperties properties(nullptr);
    properties.WriteMaxLength(-5);
    EXPECT_EQ(properties.MaxLength(), 0);
    EXPECT_TRUE(properties.TextAssignedValues()->MaxLength());
    properties.WriteMinValue(10);
    properties.WriteMaxValue(5);
    EXPECT_EQ(properties.MaxValue(), 10);
    TkvTextEditProperties other(nullptr);
    other.WriteMaxValue(5);
    other.WriteMinValue(7);
    EXPECT_EQ(other.MinValue(), 5);
    Variant clamped;
    other.WriteMinValue(1);
    other.ClampToBounds(Variant(9.0), clamped);
    EXPECT_EQ(clamped.AsDouble(), 5.0);
    other.ClampToBounds(Variant("9"), clamped);  // not a number: unchanged
    EXPECT_EQ(VarToStr(clamped), "9");
}

TEST(kvTextEditProperties, DisplayTextEchoesPasswordsAndAppliesTheCase) {
    TkvTextEditProperties properties(nullptr);
    struct TCase {
        TkvEditEchoMode Echo;
        TEditCharCase Case;
        const char* Text;
        const char* Shown;
    };
    const TCase cases[] = {
        {eemPassword, ecUpperCase, "abc", "***"},
        {eemPassword, ecNormal, "a\xD6\xD0", "**"},              // a double-byte character is one character
        {eemNormal, ecUpperCase, "ab\xB0\x61z", "AB\xB0\x61Z"},  // a trail byte that is a letter stays
        {eemNormal, ecLowerCase, "AbC", "abc"},
        {eemNormal, ecNormal, "AbC", "AbC"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        properties.WriteEchoMode(c.Echo);
        properties.WriteCharCase(c.Case);
        WideString shown;
        properties.GetDisplayText(Variant(c.Text), false, shown);
        EXPECT_EQ(WideToAnsi(shown), c.Shown);
    }
}

TEST(kvTextEditProperties, AListStyleAcceptsOnlyItemsAndTheEmptyText) {
    TTestTextProperties properties(nullptr);
    properties.Style = tesEditFixedList;
    properties.LookupItems()->Add("Abc");
    properties.WriteCharCase(ecUpperCase);
    struct TCase {
        const char* Text;
        bool Valid;
        const char* Stored;
    };
    const TCase cases[] = {{"", true, ""}, {"abc", true, "ABC"}, {"ab", false, "ab"}, {"x", false, "x"}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        Variant value(c.Text);
        EXPECT_EQ(properties.IsDisplayValueValid(value, true), c.Valid);
        EXPECT_EQ(VarToStr(value), c.Stored);
    }
    properties.Style = tesEdit;
    Variant free("x");
    EXPECT_TRUE(properties.IsDisplayValueValid(free, true));
}

TEST(kvTextEditProperties, NumbersShowTheDisplayFormatOnlyWhenNotEditing) {
    TTestTextProperties properties(nullptr);
    properties.Numeric = true;
    properties.WriteDisplayFormat("0.00");
    Variant shown;
    properties.PrepareDisplayValue(Variant(2.5), shown, true);
    EXPECT_EQ(VarToStr(shown), "2.5");
    properties.PrepareDisplayValue(Variant(2.5), shown, false);
    EXPECT_EQ(VarToStr(shown), "2.50");
    properties.WriteUseDisplayFormatWhenEditing(true);
    properties.PrepareDisplayValue(Variant(2.5), shown, true);
    EXPECT_EQ(VarToStr(shown), "2.50");
    properties.WriteEditFormat("");  // an empty edit format counts once assigned
    properties.PrepareDisplayValue(Variant(2.5), shown, true);
    EXPECT_EQ(VarToStr(shown), "2.5");
    properties.PrepareDisplayValue(Null, shown, false);
    EXPECT_EQ(VarToStr(shown), "");
    EXPECT_THROW(properties.PrepareDisplayValue(Unassigned, shown, false), EConvertError);
}

TEST(kvTextEditProperties, ThousandSeparatorsGoBetweenGroupsOfDigits) {
    TFormatSettings settings = DefaultFormatSettings();
    settings.DecimalSeparator = '.';
    settings.ThousandSeparator = ',';
    TFormatSettingsScope scope(settings);
    const std::pair<const char*, const char*> cases[] = {
        {"1234567.5", "1,234,567.5"}, {"-123456", "-123,456"}, {"-123", "-123"},
        {" 12,34,5 ", " 12,345 "},    {"1234E10", "1,234E10"}, {"", ""},
    };
    for (const auto& [text, expected] : cases) {
        String s = text;
        InsertThousandSeparators(s);
        EXPECT_EQ(s, expected) << text;
    }
}

TEST(kvTextEditProperties, AssignCopiesItemsInTheirOrderAndOnlyAssignedValues) {
    TkvTextEditProperties source(nullptr), target(nullptr);
    source.LookupItems()->Add("b");
    source.LookupItems()->Add("a");
    source.WriteDisplayFormat("0.0");
    source.WriteExactLookupMatch(true);
    source.AlwaysValidChars()['x'] = true;
    target.WriteMaxLength(4);
    target.Assign(&source);
    EXPECT_EQ(target.LookupItems()->Text(), "b\r\na\r\n");
    EXPECT_TRUE(target.StoresDisplayFormat());
    EXPECT_EQ(target.DisplayFormat(), "0.0");
    EXPECT_FALSE(target.StoresMaxLength());
    EXPECT_TRUE(target.ExactLookupMatch());
    EXPECT_TRUE(target.AlwaysValidChars()['x']);
}

// --- The value flow ---

TEST_F(kvTextEditTest, TypedTextBecomesTheValueWhenTheEditorIsLeft) {
    TTestTextEdit* edit = AddEdit(10);
    TTestTextEdit* other = AddEdit(50);
    FForm.Focus(edit);
    TypeInto(edit, "hi");
    EXPECT_EQ(edit->Log, (TLog{"change", "change"}));
    EXPECT_TRUE(edit->ModifiedAfterEnter());
    FForm.Focus(other);
    EXPECT_EQ(VarToStr(edit->EditValue()), "hi");
    edit->Log.clear();
    edit->SetText("program");  // the program's text also fires the change event
    EXPECT_EQ(edit->Log, TLog{"change"});
    EXPECT_EQ(VarToStr(edit->EditValue()), "program");
    EXPECT_FALSE(edit->Modified());
}

// What the program's windows do with their value displays and inputs.
class kvTextEditUseTest : public kvTextEditTest {
public:
    void Refuse(TObject*, bool& canEdit) { canEdit = false; }
};

TEST_F(kvTextEditUseTest, TheTextColourOfTheStyleReachesTheTypedText) {
    TTestTextEdit* edit = AddEdit(10);
    edit->SetText("12.5");
    edit->Style()->SetTextColor(clRed);
    EXPECT_EQ(edit->Inner()->Font()->Color(), clRed);
    FForm.Focus(edit);
    EXPECT_EQ(edit->Inner()->Font()->Color(), clRed);
    edit->Style()->SetTextColor(clGreen);
    EXPECT_EQ(edit->Inner()->Font()->Color(), clGreen);
}

TEST_F(kvTextEditUseTest, ReadOnlyAndARefusingOnEditingKeepTheValue) {
    TTestTextEdit* edit = AddEdit(10);
    edit->SetText("kept");
    FForm.Focus(edit);
    edit->Properties()->WriteReadOnly(true);
    edit->SelectAll();
    TypeInto(edit, "x");
    EXPECT_EQ(edit->Text(), "kept");
    edit->Properties()->WriteReadOnly(false);
    edit->OnEditing = TkvEditEditingEvent::Of<&kvTextEditUseTest::Refuse>(this);
    edit->SelectAll();
    TypeInto(edit, "y");
    EXPECT_EQ(edit->Text(), "kept");
    edit->OnEditing = nullptr;
    edit->SelectAll();
    EXPECT_EQ(Selected(edit), "kept");
    TypeInto(edit, "z");
    EXPECT_EQ(edit->Text(), "z");
    edit->ClearValue();
    EXPECT_TRUE(VarIsNull(edit->EditValue()));
    EXPECT_EQ(edit->Text(), "");
}

TEST_F(kvTextEditTest, TextIsTakenOnlyWhenTheEditingStyleAcceptsIt) {
    TTestTextEdit* edit = AddEdit(10);
    edit->SetText("free");
    EXPECT_EQ(edit->Text(), "free");
    SetItems(edit, {"One", "Two"});
    edit->Properties()->Style = tesEditFixedList;
    edit->SetText("two");
    EXPECT_EQ(edit->Text(), "two");
    EXPECT_EQ(SendMessageW(edit->Handle(), WM_SETTEXT, 0, LPARAM(L"three")), 0);
    EXPECT_EQ(edit->Text(), "two");
}

TEST_F(kvTextEditTest, WindowTextIsCutToTheBuffer) {
    TTestTextEdit* edit = AddEdit(10);
    edit->SetText("abc");
    char buffer[4] = "xyz";
    EXPECT_EQ(edit->Perform(WM_GETTEXT, 1, reinterpret_cast<intptr_t>(buffer)), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(edit->Perform(WM_GETTEXT, 3, reinterpret_cast<intptr_t>(buffer)), 2);
    EXPECT_STREQ(buffer, "ab");
    EXPECT_EQ(edit->Perform(WM_GETTEXTLENGTH), 3);
}

TEST_F(kvTextEditTest, AnUnfocusedRightAlignedEditorPaintsItsTextItself) {
    TTestTextEdit* edit = AddEdit(10);
    TTestTextEdit* other = AddEdit(50);
    edit->Properties()->ReadAlignment()->WriteHorz(taRightJustify);
    edit->SetText("12.5");
    Application->ProcessMessages();
    auto* viewInfo = static_cast<TkvCustomTextEditViewInfo*>(edit->EditViewInfo());
    HWND inner = edit->GetInnerEdit()->GetControl()->Handle();
    auto visibleArea = [&] {
        HRGN region = CreateRectRgn(0, 0, 0, 0);
        RECT box{};
        const bool hasRegion = GetWindowRgn(inner, region) != ERROR;
        GetRgnBox(region, &box);
        DeleteObject(region);
        return hasRegion ? TRect(box) : TRect{0, 0, 1, 1};
    };
    EXPECT_FALSE(edit->IsInnerEditVisible());
    EXPECT_TRUE(IsRectEmptyEx(visibleArea()));
    EXPECT_TRUE(edit->DoubleBuffered());
    EXPECT_EQ(viewInfo->Text, "12.5");
    EXPECT_EQ(viewInfo->TextRect.right, viewInfo->ClientRect.right - 2);
    EXPECT_EQ(viewInfo->TextRect.left, viewInfo->ClientRect.left + 1);
    FForm.Focus(edit);
    EXPECT_TRUE(edit->IsInnerEditVisible());
    EXPECT_FALSE(IsRectEmptyEx(visibleArea()));
    EXPECT_FALSE(edit->DoubleBuffered());
    FForm.Focus(other);
    EXPECT_TRUE(IsRectEmptyEx(visibleArea()));
}

TEST_F(kvTextEditTest, TheMouseWheelMovesThroughItemsOnlyWhereTheKindAllowsIt) {
    TTestTextEdit* edit = AddEdit(10);
    SetItems(edit, {"a", "b"});
    FForm.Focus(edit);
    const LPARAM at = MAKELPARAM(20, 20);
    SendMessageW(edit->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-WHEEL_DELTA)), at);
    EXPECT_EQ(edit->GetLookupItemIndex(), -1);
    edit->Navigates = true;
    SendMessageW(edit->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-WHEEL_DELTA)), at);
    EXPECT_EQ(edit->GetLookupItemIndex(), 0);
    EXPECT_EQ(edit->Text(), "a");
    EXPECT_TRUE(edit->ModifiedAfterEnter());
}

// --- The lookup item index the application sets ---

TEST_F(kvTextEditTest, SettingTheLookupItemIndexClicksOnlyOnAChange) {
    TTestTextEdit* edit = AddEdit(10);
    SetItems(edit, {"Ten", "Sixteen", "Twenty-five"});
    struct TCase {
        Integer Index;
        Integer Current;
        const char* Text;
        TLog Events;
    };
    const TCase cases[] = {
        {1, 1, "Sixteen", {"change", "click"}},
        {1, 1, "Sixteen", {}},  // unchanged
        {3, 1, "Sixteen", {}},  // beyond the items
        {-2, 1, "Sixteen", {}},
        {-1, -1, "", {"change", "click"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Index);
        edit->Log.clear();
        edit->SetLookupItemIndex(c.Index);
        EXPECT_EQ(edit->GetLookupItemIndex(), c.Current);
        EXPECT_EQ(edit->Text(), c.Text);
        EXPECT_EQ(edit->Log, c.Events);
        EXPECT_FALSE(edit->Modified());
    }
    // The same index again re-selects the item when the text no longer shows it.
    edit->SetLookupItemIndex(0);
    edit->Inner()->SetText("T");
    edit->Log.clear();
    edit->SetLookupItemIndex(0);
    EXPECT_EQ(edit->Text(), "Ten");
    EXPECT_EQ(edit->Log, TLog{"change"});
}

// --- The lookup data ---

TEST_F(kvTextEditTest, TheCurrentKeyIgnoresIndexesOutsideTheItems) {
    TTestTextEdit* edit = AddEdit(10);
    SetItems(edit, {"a", "b", "c"});
    TkvCustomTextEditLookupData* lookup = edit->LookupData();
    Integer selected = 0;
    struct TCounter {
        Integer* Count;
        void Selected(TObject*) { ++*Count; }
    } counter{&selected};
    const TNotifyEvent editorHandler = lookup->OnSelectItem;
    lookup->OnSelectItem = TNotifyEvent::Of<&TCounter::Selected>(&counter);
    lookup->SetCurrentKey(Variant(3));
    EXPECT_EQ(lookup->CurrentKey(), -1);
    EXPECT_EQ(selected, 0);
    lookup->SetCurrentKey(Variant(2));
    EXPECT_EQ(selected, 1);
    lookup->SetCurrentKey(Variant(-1));
    EXPECT_EQ(lookup->CurrentKey(), -1);
    EXPECT_EQ(selected, 2);
    lookup->OnSelectItem = editorHandler;
}

TEST_F(kvTextEditTest, MovesThroughTheItemsStopOrWrapAtTheEnds) {
    TTestTextEdit* edit = AddEdit(10);
    for (int i = 0; i < 10; ++i)
        edit->Properties()->LookupItems()->Add(String(1, Char('a' + i)));
    TkvCustomTextEditLookupData* lookup = edit->LookupData();
    struct TCase {
        Integer Start;
        TkvEditLookupDirection Direction;
        bool Circular;
        Integer Expected;
    };
    const TCase cases[] = {
        {9, ldNext, false, 9},      {9, ldNext, true, 0},      {0, ldPrior, false, 0},   {0, ldPrior, true, 9},
        {-1, ldPageDown, false, 7}, {5, ldPageDown, false, 9}, {9, ldPageDown, true, 0}, {-1, ldPageUp, false, -1},
        {-1, ldPageUp, true, 9},    {3, ldPageUp, false, 0},   {0, ldPageUp, true, 9},   {4, ldLast, false, 9},
        {4, ldFirst, false, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Start << " " << int(c.Direction) << " " << c.Circular);
        lookup->SetCurrentKey(Variant(c.Start));
        lookup->Go(c.Direction, c.Circular);
        EXPECT_EQ(lookup->CurrentKey(), c.Expected);
    }
    edit->Properties()->LookupItems()->Clear();
    lookup->Go(ldNext, true);  // no items: nothing happens
}

TEST_F(kvTextEditTest, LocatingTextFindsTheFirstItemThatStartsWithIt) {
    TTestTextEdit* edit = AddEdit(10);
    SetItems(edit, {"Apple", "apricot"});
    TkvCustomTextEditLookupData* lookup = edit->LookupData();
    String text = "AP", tail;
    EXPECT_TRUE(lookup->LocateText(text, tail, false));
    EXPECT_EQ(text, "Ap");
    EXPECT_EQ(tail, "ple");
    EXPECT_EQ(lookup->CurrentKey(), 0);
    text = "apr";
    EXPECT_TRUE(lookup->LocateText(text, tail, false));
    EXPECT_EQ(lookup->CurrentKey(), 1);
    // Not found: the free style forgets the key, the fixed list keeps it.
    edit->Properties()->Style = tesFixedList;
    text.clear();
    EXPECT_FALSE(lookup->LocateText(text, tail, false));
    EXPECT_EQ(lookup->CurrentKey(), 1);
    edit->Properties()->Style = tesEdit;
    EXPECT_FALSE(lookup->LocateText(text, tail, false));
    EXPECT_EQ(lookup->CurrentKey(), -1);
}

TEST_F(kvTextEditTest, AWideTextNeedsAHintWithTheFullText) {
    TTestTextEdit* edit = AddEdit(10, 60);
    edit->Properties()->ReadAlignment()->WriteHorz(taRightJustify);
    auto* viewInfo = static_cast<TkvCustomTextEditViewInfo*>(edit->EditViewInfo());
    TRect hintRect{};
    bool multiLine = true;
    String hint;
    const TPoint inside{viewInfo->TextRect.left + 2, viewInfo->TextRect.top + 2};
    edit->SetText("short");
    EXPECT_FALSE(viewInfo->NeedsHintAt(edit->kvCanvas(), inside, hintRect, multiLine, hint, TRect{}));
    edit->SetText("a text far wider than the sixty pixels of this editor");
    ASSERT_TRUE(viewInfo->NeedsHintAt(edit->kvCanvas(), inside, hintRect, multiLine, hint, TRect{}));
    EXPECT_EQ(hint, "a text far wider than the sixty pixels of this editor");
    EXPECT_FALSE(multiLine);
    EXPECT_EQ(hintRect, viewInfo->TextRect);
    EXPECT_FALSE(viewInfo->NeedsHintAt(edit->kvCanvas(), {-5, -5}, hintRect, multiLine, hint, TRect{}));
}

// --- Completion while typing ---

TEST_F(kvTextEditTest, TypingAtTheEndCompletesFromTheItems) {
    TTestTextEdit* edit = AddEdit(10);
    SetItems(edit, {"Alpha", "beta"});
    FForm.Focus(edit);
    TypeInto(edit, "B");
    EXPECT_EQ(edit->Text(), "beta");
    EXPECT_EQ(Selected(edit), "eta");
    EXPECT_EQ(edit->GetLookupItemIndex(), 1);
    EXPECT_TRUE(edit->FindSelection());
    TypeInto(edit, "x");
    EXPECT_EQ(edit->Text(), "bx");
    EXPECT_EQ(edit->GetLookupItemIndex(), -1);
    EXPECT_FALSE(edit->FindSelection());
    // Enter while a completion is shown selects the whole text.
    edit->SetText("");
    TypeInto(edit, "a");
    KeyInto(edit, VK_RETURN);
    EXPECT_EQ(Selected(edit), "Alpha");
}

TEST_F(kvTextEditTest, TheListStylesRefuseCharactersThatLeadToNoItem) {
    TTestTextEdit* edit = AddEdit(10);
    SetItems(edit, {"Alpha", "beta"});
    edit->Properties()->Style = tesEditFixedList;
    FForm.Focus(edit);
    TypeInto(edit, "x");
    EXPECT_EQ(edit->Text(), "");
    edit->Properties()->Style = tesFixedList;
    struct TStep {
        const char* Typed;
        const char* Text;
        Integer Current;
    };
    // A character searches the items with the typed text before it, or alone when nothing was found.
    const TStep steps[] = {{"z", "", -1}, {"b", "beta", 1}, {"e", "beta", 1}, {"t", "beta", 1}, {"x", "beta", 1}};
    for (const TStep& step : steps) {
        SCOPED_TRACE(step.Typed);
        TypeInto(edit, step.Typed);
        EXPECT_EQ(edit->Text(), step.Text);
        EXPECT_EQ(edit->GetLookupItemIndex(), step.Current);
    }
    EXPECT_TRUE(edit->FindSelection());
}

TEST_F(kvTextEditTest, AReplacementUnderALengthLimitIsCut) {
    TTestTextEdit* edit = AddEdit(10);
    FForm.Focus(edit);
    struct TCase {
        const char* Text;
        Integer SelStart, SelLength;
        const char* Typed;
        bool Accepted;
        const char* NewText;
        Integer NewSelStart;
    };
    const TCase cases[] = {
        {"abc", 1, 1, "xyz", true, "axy", 3},
        {"abcde", 5, 0, "x", false, "", 0},                             // already longer than the limit
        {"a", 1, 0, "\xD6\xD0\xD6\xD0", true, "a\xD6\xD0\xD6\xD0", 5},  // double-byte characters count once
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        edit->Properties()->WriteMaxLength(0);
        edit->SetText(c.Text);
        edit->Properties()->WriteMaxLength(3);
        edit->SelectRange(c.SelStart, c.SelLength);
        TkvUserChangingScope changing(edit);
        String newText;
        Integer newSelStart = 0;
        EXPECT_EQ(edit->CanReplaceSelection(c.Typed, newText, newSelStart), c.Accepted);
        if (!c.Accepted) continue;
        EXPECT_EQ(newText, c.NewText);
        EXPECT_EQ(newSelStart, c.NewSelStart);
    }
}

TEST_F(kvTextEditTest, VerticalKeysNeverReachASingleLineEditControl) {
    TTestTextEdit* edit = AddEdit(10);
    FForm.Focus(edit);
    edit->SetText("abc");
    edit->SelectRange(1, 0);
    edit->Log.clear();
    KeyInto(edit, VK_DOWN);
    EXPECT_EQ(edit->Log, TLog{"key 40"});
    EXPECT_EQ(edit->GetInnerEdit()->GetSelStart(), 1);
    // With lookup navigation the key moves through the items instead.
    SetItems(edit, {"x", "y"});
    edit->Navigates = true;
    edit->Log.clear();
    KeyInto(edit, VK_DOWN);
    EXPECT_EQ(edit->GetLookupItemIndex(), 0);
    EXPECT_EQ(edit->Log, (TLog{"change", "click"}));
}

// An editor sizes itself before its window is made (measured on the screen) and the window is made at that
// size: the bounds and the inner edit's placement must be those a layout on the made window gives.
struct AutoSizeCase {
    const char* Name;
    TkvCustomEdit* (*Make)(TComponent* owner);
    Integer FontHeight;
    TkvEditBorderStyle Border;
    TAlign Align;
};

template <class T>
TkvCustomEdit* MakeEditor(TComponent* owner) {
    return new T(owner);
}

TRect WindowBoundsInParent(TWinControl* control) {
    RECT r;
    GetWindowRect(control->Handle(), &r);
    MapWindowPoints(HWND_DESKTOP, control->Parent()->Handle(), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

TEST(kvEditAutoSize, TheWindowIsMadeAtTheSizeALayoutOnItGives) {
    const AutoSizeCase cases[] = {
        {"text", MakeEditor<TkvTextEdit>, -12, ebs3D, alNone},
        {"text, large font", MakeEditor<TkvTextEdit>, -24, ebs3D, alNone},
        {"text, no border", MakeEditor<TkvTextEdit>, -12, ebsNone, alNone},
        {"text, aligned to the top", MakeEditor<TkvTextEdit>, -14, ebsSingle, alTop},
        {"combo box", MakeEditor<TkvComboBox>, -12, ebs3D, alNone},
        {"combo box, flat, large font", MakeEditor<TkvComboBox>, -20, ebsFlat, alNone},
        {"currency", MakeEditor<TkvCurrencyEdit>, -12, ebsUltraFlat, alNone},
        {"currency, single border, aligned to the bottom", MakeEditor<TkvCurrencyEdit>, -16, ebsSingle, alBottom},
    };
    for (const AutoSizeCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::unique_ptr<TForm> form(CreateNew<TForm>(nullptr));
        form->SetBounds(0, 0, 400, 300);
        TkvCustomEdit* edit = c.Make(form.get());
        edit->SetParent(form.get());
        edit->Style()->Font()->SetHeight(c.FontHeight);
        edit->Style()->WriteBorderStyle(c.Border);
        edit->SetAlign(c.Align);
        edit->SetBounds(10, 40, 150, 21);
        ASSERT_FALSE(edit->HandleAllocated());
        form->Show();
        Application->ProcessMessages();
        ASSERT_TRUE(edit->HandleAllocated());
        const TRect made = edit->BoundsRect();
        const TRect inner = edit->InnerControl()->BoundsRect();
        EXPECT_EQ(WindowBoundsInParent(edit), made);
        // A layout measured on the made window changes nothing.
        edit->SetAutoSize(false);
        edit->SetAutoSize(true);
        EXPECT_EQ(edit->BoundsRect(), made);
        EXPECT_EQ(edit->InnerControl()->BoundsRect(), inner);
        // A font changed afterwards sizes the editor again.
        const Integer madeHeight = edit->Height();
        edit->Style()->Font()->SetHeight(c.FontHeight * 2);
        Application->ProcessMessages();
        if (c.Align != alLeft && c.Align != alRight && c.Align != alClient) {
            EXPECT_GT(edit->Height(), madeHeight);
        }
        const TRect grown = edit->BoundsRect();
        edit->SetAutoSize(false);
        edit->SetAutoSize(true);
        EXPECT_EQ(edit->BoundsRect(), grown);
        EXPECT_EQ(WindowBoundsInParent(edit), grown);
    }
}

// The size measured before the window serves the window's first layout only while nothing it depends on
// changed: an editor changed as its window is made must come out at a fresh measurement's size.
class TChangedWhileMadeEdit : public TkvTextEdit {
public:
    using TkvTextEdit::TkvTextEdit;
    void (*Change)(TkvTextEdit* edit) = nullptr;

protected:
    void CreateWnd() override {
        TkvTextEdit::CreateWnd();
        if (Change) Change(this);
    }
};

struct ChangedWhileMadeCase {
    const char* Name;
    void (*Change)(TkvTextEdit* edit);
    bool Resizes;
};

TChangedWhileMadeEdit* MakeShownEdit(TForm* form, void (*change)(TkvTextEdit*)) {
    auto* edit = new TChangedWhileMadeEdit(form);
    edit->SetParent(form);
    edit->Properties()->SetEditViewMode(evmButtonsAutoWidth);
    edit->Properties()->Buttons()->AddButton();
    edit->Style()->LookAndFeel()->SetNativeStyle(false);  // a native border has one width whatever its style
    edit->Style()->Font()->SetHeight(-12);
    edit->SetBounds(10, 40, 150, 21);
    edit->Change = change;
    form->Show();
    Application->ProcessMessages();
    return edit;
}

TEST(kvEditAutoSize, AnEditorChangedAsItsWindowIsMadeTakesItsNewSize) {
    const ChangedWhileMadeCase cases[] = {
        {"nothing", [](TkvTextEdit*) {}, false},
        {"font", [](TkvTextEdit* e) { e->Style()->Font()->SetHeight(-24); }, true},
        {"text", [](TkvTextEdit* e) { e->SetText("a longer text than before"); }, false},
        {"border", [](TkvTextEdit* e) { e->Style()->WriteBorderStyle(ebsNone); }, false},
        {"buttons", [](TkvTextEdit* e) { e->Properties()->Buttons()->AddButton(); }, true},
        {"disabled", [](TkvTextEdit* e) { e->SetEnabled(false); }, false},
    };
    std::unique_ptr<TForm> plainForm(CreateNew<TForm>(nullptr));
    plainForm->SetBounds(0, 0, 400, 300);
    const TRect plain = MakeShownEdit(plainForm.get(), nullptr)->BoundsRect();
    for (const ChangedWhileMadeCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::unique_ptr<TForm> form(CreateNew<TForm>(nullptr));
        form->SetBounds(0, 0, 400, 300);
        TChangedWhileMadeEdit* edit = MakeShownEdit(form.get(), c.Change);
        ASSERT_TRUE(edit->HandleAllocated());
        const TRect made = edit->BoundsRect();
        EXPECT_EQ(made != plain, c.Resizes);
        EXPECT_EQ(WindowBoundsInParent(edit), made);
        edit->SetAutoSize(false);
        edit->SetAutoSize(true);
        EXPECT_EQ(edit->BoundsRect(), made);
    }
}

// The inner edit is placed and given its colour and font before its window is made: its window must show
// what a layout on the made editor gives, and changes made afterwards must still reach it.
struct InnerEditCase {
    const char* Name;
    TkvCustomEdit* (*Make)(TComponent* owner);
    Integer FontHeight;
    TkvEditBorderStyle Border;
    TkvEditVertAlignment Vert;
    TColor Color;
    bool AutoSize;
};

// What the inner edit's window shows: its bounds, its font's height, weight and face, and the colour.
void ExpectInnerWindowShows(TkvCustomEdit* edit, TFont* font, TColor color) {
    TWinControl* inner = edit->InnerControl();
    EXPECT_EQ(WindowBoundsInParent(inner), inner->BoundsRect());
    LOGFONTW shown{};
    ASSERT_NE(
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(inner->Handle(), WM_GETFONT, 0, 0)), sizeof shown, &shown), 0);
    EXPECT_EQ(shown.lfHeight, font->Height());
    EXPECT_EQ(shown.lfWeight >= FW_BOLD, (font->Style() & FontStyle(fsBold)) != 0);
    EXPECT_EQ(FromWin(shown.lfFaceName), font->Name());
    EXPECT_EQ(inner->Color(), color);
}

// The layout a made editor computes on its own window, as a change of the system's colours makes it.
TRect InnerBoundsOfALayoutOnTheWindow(TkvCustomEdit* edit) {
    edit->Perform(CM_SYSCOLORCHANGE, 0, 0);
    return edit->InnerControl()->BoundsRect();
}

TEST(kvEditInnerLayout, TheInnerEditIsMadeAsALayoutOnTheMadeEditorShowsIt) {
    const InnerEditCase cases[] = {
        {"text", MakeEditor<TkvTextEdit>, -12, ebs3D, taTopJustify, clWindow, true},
        {"text, centred, large font, coloured", MakeEditor<TkvTextEdit>, -24, ebsSingle, taVCenter, clYellow, false},
        {"text, no border, at the bottom", MakeEditor<TkvTextEdit>, -12, ebsNone, taBottomJustify, clWindow, false},
        {"combo box", MakeEditor<TkvComboBox>, -12, ebs3D, taVCenter, clWindow, true},
        {"combo box, flat, coloured", MakeEditor<TkvComboBox>, -20, ebsFlat, taTopJustify, clAqua, false},
        {"currency, ultra flat, centred", MakeEditor<TkvCurrencyEdit>, -12, ebsUltraFlat, taVCenter, clWindow, false},
    };
    for (const InnerEditCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::unique_ptr<TForm> form(CreateNew<TForm>(nullptr));
        form->SetBounds(0, 0, 400, 300);
        TkvCustomEdit* edit = c.Make(form.get());
        edit->SetParent(form.get());
        edit->SetAutoSize(c.AutoSize);
        edit->Style()->Font()->SetHeight(c.FontHeight);
        edit->Style()->WriteBorderStyle(c.Border);
        edit->Style()->SetColor(c.Color);
        edit->ActiveProperties()->ReadAlignment()->WriteVert(c.Vert);
        edit->SetBounds(10, 40, 150, 44);
        ASSERT_FALSE(edit->HandleAllocated());
        form->Show();
        Application->ProcessMessages();
        ASSERT_TRUE(edit->HandleAllocated());
        const TRect made = edit->InnerControl()->BoundsRect();
        ExpectInnerWindowShows(edit, edit->Style()->Font(), c.Color);
        EXPECT_EQ(InnerBoundsOfALayoutOnTheWindow(edit), made);
        // Later changes of the font, the colour and the border reach the inner edit.
        edit->Style()->Font()->SetHeight(c.FontHeight * 2);
        edit->Style()->Font()->SetStyle(FontStyle(fsBold));
        edit->Style()->SetColor(clLime);
        edit->Style()->WriteBorderStyle(c.Border == ebsNone ? ebs3D : ebsNone);
        Application->ProcessMessages();
        const TRect changed = edit->InnerControl()->BoundsRect();
        EXPECT_NE(changed, made);
        ExpectInnerWindowShows(edit, edit->Style()->Font(), clLime);
        EXPECT_EQ(InnerBoundsOfALayoutOnTheWindow(edit), changed);
    }
}

}  // namespace

namespace {

// --- Streaming ---

TEST(kvTextEditStreaming, AFormDescriptionSetsThePropertiesAndTheText) {
    TStringStream text(
        "object E1: TkvTextEdit\n"
        "  Properties.Alignment.Horz = taRightJustify\n"
        "  Properties.CharCase = ecUpperCase\n"
        "  Properties.MaxLength = 5\n"
        "  Properties.LookupItems.Strings = (\n    'one'\n    'two')\n"
        "  Style.TextColor = 255\n"
        "  Text = 'abc'\n"
        "end\n"),
        binary;
    ObjectTextToBinary(&text, &binary);
    binary.SetPosition(0);
    TkvTextEdit edit(nullptr);
    binary.ReadComponent(&edit);
    EXPECT_EQ(edit.Properties()->ReadAlignment()->Horz(), taRightJustify);
    EXPECT_EQ(edit.Properties()->MaxLength(), 5);
    EXPECT_EQ(edit.Properties()->LookupItems()->Count(), 2);
    EXPECT_EQ(edit.Style()->TextColor(), clRed);
    EXPECT_EQ(edit.Text(), "ABC");
    EXPECT_EQ(VarToStr(edit.EditValue()), "ABC");
    TStringStream written, back;
    written.WriteComponent(&edit);
    written.SetPosition(0);
    ObjectBinaryToText(&written, &back);
    EXPECT_NE(back.DataString().find("Properties.MaxLength = 5"), String::npos) << back.DataString();
    EXPECT_EQ(back.DataString().find("AssignedValues"), String::npos) << back.DataString();
}

}  // namespace
