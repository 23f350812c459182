// Tests of the mask editor: typing into a picture mask (literals skipped, blanks, the block cursor),
// typing into a regular expression (refused characters, a tail that can no longer follow), validation,
// the display of an unfocused editor, the mask settings' rules and streaming.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "TextEditTestSupport.h"
#include "editors/controls/kvComboBox.h"
#include "editors/controls/kvMaskEdit.h"
#include "editors/controls/kvPopupEdit.h"
#include "editors/kvVariants.h"
#include "platform/rtl/FormText.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clipbrd.h"

namespace {

// One keystroke script: characters are typed; {H} Home, {E} End, {L} Left, {R} Right, {B} Backspace,
// {D} Delete, {U} Up, {CL} Ctrl+Left.
void Play(TkvCustomMaskEdit* edit, const std::string& script) {
    struct TKey {
        const char* Name;
        Word Key;
        TShiftState Shift;
    };
    static const TKey kKeys[] = {{"{H}", VK_HOME, 0},   {"{E}", VK_END, 0},         {"{L}", VK_LEFT, 0},
                                 {"{R}", VK_RIGHT, 0},  {"{B}", VK_BACK, 0},        {"{D}", VK_DELETE, 0},
                                 {"{U}", VK_UP, 0},     {"{CL}", VK_LEFT, Bit(ssCtrl)}};
    size_t i = 0;
    while (i < script.size()) {
        const TKey* found = nullptr;
        for (const TKey& k : kKeys)
            if (script.compare(i, std::strlen(k.Name), k.Name) == 0) found = &k;
        if (!found) {
            TypeInto(edit, String(1, script[i++]));
            continue;
        }
        KeyInto(edit, found->Key, found->Shift);
        // Backspace also arrives as a character, as the system's translation delivers it.
        if (found->Key == VK_BACK) TypeInto(edit, "\b");
        i += std::strlen(found->Name);
    }
}

class kvMaskEditTest : public testing::Test {
public:
    void Raised(TObject*, const Exception& e) { FErrors.push_back(e.Message()); }
    void KeyDowns(TObject*, Word&, TShiftState) { ++FKeyDowns; }
    void Unhandled(TObject*, Word& key, TShiftState) { FUnhandled.push_back(key); }

protected:
    void SetUp() override {
        FEdit = FForm.Add<TkvMaskEdit>(10);
        FOther = FForm.Add<TkvTextEdit>(50);
        Application->OnException = TExceptionEvent::Of<&kvMaskEditTest::Raised>(this);
    }
    void TearDown() override { Application->OnException = nullptr; }

    // The editor with a mask of a kind, focused, holding value.
    // The mask of the case before goes first: leaving the editor validates what that case left.
    void StartWith(TkvEditMaskKind kind, const String& mask, const String& value) {
        FEdit->Properties()->WriteEditMask(String());
        FForm.Focus(FOther);
        FEdit->Properties()->BeginUpdate();
        FEdit->Properties()->WriteMaskKind(kind);
        FEdit->Properties()->WriteEditMask(mask);
        FEdit->Properties()->EndUpdate();
        FEdit->WriteEditValue(Variant(value));
        FForm.Focus(FEdit);
    }
    String Shown() const { return FEdit->GetInnerEdit()->GetControl()->Text(); }

    TShownForm FForm;
    TkvMaskEdit* FEdit = nullptr;
    TkvTextEdit* FOther = nullptr;
    std::vector<String> FErrors;
    Integer FKeyDowns = 0;
    std::vector<Word> FUnhandled;
};

TEST_F(kvMaskEditTest, TypingIntoAPictureMask) {
    struct TCase {
        const char* Mask;
        const char* Value;
        Integer SelStart, SelLength;  // -1: where focusing left it
        const char* Script;
        const char* Shown;
        Integer CaretAfter;
    };
    const char* phone = "!(999) 000-0000;1;_";
    const TCase cases[] = {
        {phone, "", -1, 0, "{H}", "(___) ___-____", 1},                // Home lands on the first input position
        {phone, "", -1, 0, "{H}5", "(5__) ___-____", 2},               // a digit replaces the blank, the block moves
        {phone, "", -1, 0, "{H}555", "(555) ___-____", 6},             // ") " is skipped
        {phone, "", 4, 1, "1", "(___) 1__-____", 7},                   // typed at a literal: lands behind it
        {phone, "", -1, 0, "{H}a", "(___) ___-____", 1},               // a letter in a digit position
        {phone, "(123) 456-7890", 1, 1, "{B}", "(_23) 456-7890", 1},   // only literals before: blank, stay
        {phone, "(123) 456-7890", 6, 1, "{B}", "(12_) 456-7890", 3},   // back over ") " and blank
        {phone, "(123) 456-7890", 6, 1, "{L}", "(123) 456-7890", 3},   // Left skips literals
        {phone, "(123) 456-7890", 1, 1, "{E}", "(123) 456-7890", 14},  // End: behind the last character
        {"00-00;1;_", "12-34", 0, 4, "{D}", "__-_4", 0},               // literals survive a Delete
        {"00-00;1;_", "12-34", 1, 1, "{D}", "1_-34", 1},               // Delete blanks, the block stays
    };
    for (const TCase& c : cases) {
        StartWith(emkStandard, c.Mask, c.Value);
        if (c.SelStart >= 0) FEdit->SelectRange(c.SelStart, c.SelLength);
        Play(FEdit, c.Script);
        EXPECT_EQ(Shown(), c.Shown) << c.Script << " into " << c.Value;
        EXPECT_EQ(FEdit->InnerSelStart(), c.CaretAfter) << c.Script << " into " << c.Value;
        EXPECT_LE(FEdit->InnerSelLength(), 1) << c.Script;
    }
    EXPECT_TRUE(FErrors.empty());
}

TEST_F(kvMaskEditTest, ReplacedSelectionFillsInputPositionsFromTheCaret) {
    struct TCase {
        Integer SelStart;
        const char* Inserted;
        const char* Shown;
        Integer CaretAfter;
    };
    const TCase cases[] = {
        {1, "555", "(555) ___-____", 6},    // ends on a literal: the block moves past it
        {6, "12", "(___) 12_-____", 8},
        {11, "98765", "(___) ___-_987", 13},  // what fits nowhere is dropped
    };
    for (const TCase& c : cases) {
        StartWith(emkStandard, "!(999) 000-0000;1;_", "");
        FEdit->SelectRange(c.SelStart, 1);
        FEdit->SetEditingText(c.Inserted);
        EXPECT_EQ(Shown(), c.Shown) << c.Inserted << " at " << c.SelStart;
        EXPECT_EQ(FEdit->InnerSelStart(), c.CaretAfter) << c.Inserted << " at " << c.SelStart;
    }
}

TEST_F(kvMaskEditTest, PictureMaskValueKeepsOrDropsLiterals) {
    struct TCase {
        const char* Mask;
        const char* Typed;
        const char* Value;
    };
    const TCase cases[] = {
        {"!(999) 000-0000;1;_", "5551234567", "(555) 123-4567"},
        {"!(999) 000-0000;0;_", "5551234567", "5551234567"},
    };
    for (const TCase& c : cases) {
        StartWith(emkStandard, c.Mask, "");
        Play(FEdit, std::string("{H}") + c.Typed);
        FForm.Focus(FOther);
        EXPECT_EQ(VarToStr(FEdit->EditValue()), c.Value) << c.Mask << " " << c.Typed;
    }
}

TEST_F(kvMaskEditTest, PictureMaskCompletenessAndUnfocusedDisplay) {
    TkvMaskEditProperties* properties = FEdit->Properties();
    StartWith(emkStandard, "!(999) 000-0000;1;_", "");
    TkvMaskEditCustomMode* mode = FEdit->Mode();
    EXPECT_FALSE(mode->IsTextComplete("(___) ___-____"));
    EXPECT_TRUE(mode->IsTextComplete("(___) 123-4567"));  // the optional digits may stay blank
    properties->WriteIgnoreMaskBlank(true);
    EXPECT_TRUE(mode->IsTextComplete("(___) ___-____"));  // untouched
    EXPECT_FALSE(mode->IsTextComplete("(12_) ___-____"));

    properties->WriteEditMask("!99/99/99;1;_");
    Variant shown;
    properties->PrepareDisplayValue(Variant(String("12/3 /  ")), shown, false);
    EXPECT_EQ(VarToStr(shown), "12/3 /  ");
    properties->WriteAlwaysShowBlanksAndLiterals(true);
    properties->PrepareDisplayValue(Variant(String("12/3 /  ")), shown, false);
    EXPECT_EQ(VarToStr(shown), "12/3_/__");
}

TEST_F(kvMaskEditTest, IncompleteTextFailsValidationOnEnter) {
    StartWith(emkStandard, "00-00;1;_", "");
    Play(FEdit, "{H}12");
    KeyInto(FEdit, VK_RETURN);
    Application->ProcessMessages();
    ASSERT_EQ(FErrors.size(), 1u);
    EXPECT_EQ(FErrors[0], "The edit value is invalid");
}

TEST_F(kvMaskEditTest, TypingIntoARegularExpression) {
    struct TCase {
        const char* Value;
        Integer SelStart, SelLength;
        const char* Script;
        const char* Shown;
    };
    const TCase cases[] = {
        {"", 0, 0, "12-3", "12-3"},
        {"", 0, 0, "12a", "12"},      // refused
        {"", 0, 0, "1-", "1"},        // a second digit must come first
        {"12-34", 2, 0, "{D}", "12"},  // «34» cannot follow «12» directly
        {"12-34", 0, 2, "5", "5"},     // the tail cannot follow «5»
        {"12-34", 0, 1, "5", "52-34"},
        {"12-34", 5, 0, "{B}{B}", "12-"},
        {"12-34", 3, 0, "{B}", "12"},
        {"12-34", 3, 2, "{L}{B}", "12"},  // Left collapses a selection onto its start
        {"12-34", 0, 2, "{R}{D}", "12"},  // Right onto its end; «34» cannot follow «12»
        {"12-34", 0, 5, "{L}{R}{R}{R}{B}", "12"},
    };
    for (const TCase& c : cases) {
        StartWith(emkRegExpr, "\\d\\d-\\d\\d", c.Value);
        FEdit->SelectRange(c.SelStart, c.SelLength);
        Play(FEdit, c.Script);
        EXPECT_EQ(Shown(), c.Shown) << c.Script << " into " << c.Value << " at " << c.SelStart;
    }
    TkvMaskEditCustomMode* mode = FEdit->Mode();
    EXPECT_TRUE(mode->IsTextComplete(""));
    EXPECT_TRUE(mode->IsTextComplete("12-34"));
    EXPECT_FALSE(mode->IsTextComplete("12-"));
    FEdit->Properties()->WriteIgnoreMaskBlank(true);
    EXPECT_TRUE(mode->IsTextComplete("12-"));
    EXPECT_FALSE(mode->IsTextComplete("12x"));

    // A cut takes the selection out of the text, not only into the clipboard.
    StartWith(emkRegExpr, "\\d+", "1234");
    FEdit->SelectRange(1, 2);
    FEdit->CutToClipboard();
    EXPECT_EQ(Shown(), "14");
    EXPECT_EQ(Clipboard()->AsText(), "23");
    Play(FEdit, "5");
    EXPECT_EQ(Shown(), "154");
}

// A character typed with the caret put anywhere in a text (head and tail rebuilt from the text at once):
// the text before the caret takes it when the expression does, and the rest stays behind it while it can
// still follow; else nothing changes. Checked against a matcher of the test's own on a seeded table.
TEST_F(kvMaskEditTest, ACharacterTypedAnywhereKeepsWhatTheExpressionAllows) {
    const char* const masks[] = {"(\\d+-)*\\d*", "[a-c]*x?[a-c]*", "(ab|c)*"};
    const String alphabet = "abcx12-";
    std::mt19937 random(20261217);
    auto pick = [&random](size_t count) { return size_t(random() % count); };
    for (const char* mask : masks) {
        TkvRegExpr matcher;
        matcher.SetCaseInsensitive(true);
        matcher.Compile(mask);
        auto fits = [&matcher](const String& text) {
            matcher.Restart();
            for (Char c : text)
                if (!matcher.StepForward(c)) return false;
            return true;
        };
        for (int round = 0; round < 12; ++round) {
            String text;
            for (int i = 0; i < 24; ++i) {
                const String longer = text + alphabet[pick(alphabet.size())];
                if (fits(longer)) text = longer;
            }
            const size_t caret = pick(text.size() + 1);
            const Char typed = alphabet[pick(alphabet.size())];
            StartWith(emkRegExpr, mask, text);
            FEdit->SetInnerSelStart(Integer(caret));
            TypeInto(FEdit, String(1, typed));
            const String head = text.substr(0, caret) + typed, tail = text.substr(caret);
            const String expected = !fits(head) ? text : fits(head + tail) ? head + tail : head;
            EXPECT_EQ(Shown(), expected) << mask << ": '" << typed << "' at " << caret << " of '" << text << "'";
        }
    }
}

TEST_F(kvMaskEditTest, AutomaticCompletionInsertsAndRemovesFixedCharacters) {
    struct TCase {
        const char* Mask;
        const char* Value;
        Integer SelStart;  // -1: the end
        const char* Script;
        const char* Shown;
        Integer CaretAfter;
    };
    const TCase cases[] = {
        {"\\d\\d-\\d\\d", "", 0, "12", "12-", 3},          // «-» comes by itself
        {"\\d\\d-\\d\\d", "", 0, "12-3", "12-3", 4},       // a typed «-» is no second one
        {"\\d\\d-\\d\\d", "", 0, "12{B}", "1", 1},         // Backspace takes «2» with its «-»
        {"\\d\\d-\\d\\d", "12-", -1, "{L}", "12-", 1},     // Left jumps the group
        {"\\d\\d-\\d\\d", "12-34", 1, "{R}", "12-34", 3},  // and so does Right
        {"\\d\\d-\\d\\d", "12-34", 1, "{D}", "1", 1},      // «2-» goes; «34» cannot follow «1»
        {"ab\\d", "", -1, "", "ab", 2},                     // the empty value is the leading text
        {"ab\\d", "", -1, "{B}", "ab", 2},                  // which Backspace cannot remove
        {"ab\\d", "ab", 0, "{D}", "ab", 2},                 // nor Delete
        {"ab\\d", "", -1, "x5", "ab5", 3},
        {"ab\\d", "ab5", -1, "{B}", "ab", 2},
    };
    for (const TCase& c : cases) {
        StartWith(emkRegExprEx, c.Mask, c.Value);
        FEdit->SelectRange(c.SelStart < 0 ? Integer(Shown().size()) : c.SelStart, 0);
        Play(FEdit, c.Script);
        EXPECT_EQ(Shown(), c.Shown) << c.Mask << ": " << c.Script << " into " << c.Value;
        EXPECT_EQ(FEdit->InnerSelStart(), c.CaretAfter) << c.Mask << ": " << c.Script << " into " << c.Value;
    }
    TkvMaskEditCustomMode* mode = FEdit->Mode();
    EXPECT_EQ(mode->GetEmptyValue(), "ab");
    EXPECT_TRUE(mode->IsTextComplete("ab"));
    EXPECT_TRUE(mode->IsTextComplete("ab7"));
    EXPECT_FALSE(mode->IsTextComplete("a"));
    EXPECT_EQ(mode->FitText("7"), "ab7");
}

TEST_F(kvMaskEditTest, ArrowKeysAndSentKeysStayOutOfTheKeyEvents) {
    FEdit->OnKeyDown = TKeyEvent::Of<&kvMaskEditTest::KeyDowns>(this);
    FEdit->OnUnhandledKeyDown = TkvUnhandledKeyEvent::Of<&kvMaskEditTest::Unhandled>(this);
    StartWith(emkStandard, "00-00;1;_", "12-34");
    FEdit->SelectRange(3, 1);
    Play(FEdit, "{U}");
    EXPECT_EQ(FUnhandled, std::vector<Word>{VK_UP});
    Play(FEdit, "{CL}");  // sends itself Home
    EXPECT_EQ(FKeyDowns, 2);
    EXPECT_EQ(FEdit->InnerSelStart(), 0);
}

TEST(kvMaskEditProperties, MaskSettingsRules) {
    TkvMaskEdit edit(nullptr);
    TkvMaskEditProperties* properties = edit.Properties();
    properties->WriteEditMask("00-00;1;_");
    properties->WriteMaskKind(emkRegExpr);  // a kind change alone drops the mask
    EXPECT_EQ(properties->StoredEditMask(), "");

    TkvMaskEditProperties source(nullptr);
    source.WriteMaskKind(emkRegExpr);
    source.WriteEditMask("\\d+");
    properties->WriteMaskKind(emkStandard);
    properties->Assign(&source);  // kind and mask in one update: the mask survives
    EXPECT_EQ(properties->MaskKind(), emkRegExpr);
    EXPECT_EQ(properties->StoredEditMask(), "\\d+");

    properties->WriteMaxLength(5);
    EXPECT_EQ(properties->MaxLength(), 0);

    properties->WriteCharCase(ecUpperCase);
    properties->WriteCaseInsensitive(false);
    EXPECT_TRUE(properties->CaseInsensitive());

    try {
        properties->WriteEditMask("a{2,1}");
        ADD_FAILURE() << "no error";
    } catch (const EkvMaskEditError& e) {
        EXPECT_EQ(e.Message(), "Regular expression errors:\r\nLine1, Char5: Incorrect parameter quantifier");
    }
    EXPECT_EQ(properties->StoredEditMask(), "\\d+");

    properties->WriteEditMask("   ");  // blank: a plain text editor again
    EXPECT_FALSE(properties->IsMasked());
    EXPECT_NE(properties->GetSupportedOperations(), 0u);
}

// The mask editor and the drop-down kinds built on it write and read the mask settings alike.
template <class TEditor>
void CheckMaskSettingsStreamed() {
    TEditor edit(nullptr);
    edit.Properties()->WriteMaskKind(emkRegExpr);
    edit.Properties()->WriteEditMask("\\d\\d-\\d\\d");
    edit.Properties()->WriteIgnoreMaskBlank(true);
    edit.Properties()->WriteCaseInsensitive(false);
    TStringStream written, text;
    written.WriteComponent(&edit);
    written.SetPosition(0);
    ObjectBinaryToText(&written, &text);
    const String form = text.DataString();
    EXPECT_NE(form.find("Properties.MaskKind = emkRegExpr"), String::npos) << form;
    EXPECT_NE(form.find("Properties.IgnoreMaskBlank = True"), String::npos) << form;

    TStringStream binary;
    text.SetPosition(0);
    ObjectTextToBinary(&text, &binary);
    binary.SetPosition(0);
    TEditor copy(nullptr);
    binary.ReadComponent(&copy);
    EXPECT_EQ(copy.Properties()->MaskKind(), emkRegExpr) << form;
    EXPECT_EQ(copy.Properties()->StoredEditMask(), "\\d\\d-\\d\\d") << form;
    EXPECT_TRUE(copy.Properties()->IgnoreMaskBlank()) << form;
    EXPECT_FALSE(copy.Properties()->CaseInsensitive()) << form;
}

TEST(kvMaskEditStreaming, MaskSettingsAreWrittenAndReadBack) {
    CheckMaskSettingsStreamed<TkvMaskEdit>();
    CheckMaskSettingsStreamed<TkvComboBox>();
    CheckMaskSettingsStreamed<TkvPopupEdit>();
}

}  // namespace
