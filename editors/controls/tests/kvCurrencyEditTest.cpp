// Tests of the currency editor: what may be typed, the Null and zero values, Value with its bounds, the
// formatted and plain display texts, bound checks on Enter and streaming.
#include <gtest/gtest.h>

#include "TextEditTestSupport.h"
#include "editors/controls/kvCurrencyEdit.h"
#include "editors/kvVariants.h"
#include "platform/rtl/FormText.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/ui/Application.h"

namespace {

class kvCurrencyEditTest : public testing::Test {
public:
    void Raised(TObject*, const Exception& e) { FErrors.push_back(e.Message()); }

protected:
    void SetUp() override {
        FSaved = FormatSettings();
        TFormatSettings settings = FSaved;
        settings.DecimalSeparator = '.';
        settings.ThousandSeparator = ',';
        SetFormatSettings(settings);
        FEdit = FForm.Add<TkvCurrencyEdit>(10);
        FOther = FForm.Add<TkvTextEdit>(50);
        Application->OnException = TExceptionEvent::Of<&kvCurrencyEditTest::Raised>(this);
    }
    void TearDown() override {
        Application->OnException = nullptr;
        SetFormatSettings(FSaved);
    }
    // The editor focused with text in it and the caret or selection where the case puts it.
    void StartWith(const String& text, Integer selStart, Integer selLength) {
        FForm.Focus(FEdit);
        FEdit->GetInnerEdit()->GetControl()->SetText(text);
        FEdit->SelectRange(selStart, selLength);
    }

    TFormatSettings FSaved;
    TShownForm FForm;
    TkvCurrencyEdit* FEdit = nullptr;
    TkvTextEdit* FOther = nullptr;
    std::vector<String> FErrors;
};

TEST_F(kvCurrencyEditTest, OnlyKeystrokesThatLeaveANumberAreTaken) {
    struct TCase {
        const char* Text;
        Integer SelStart, SelLength;
        const char* Typed;
        Integer DecimalPlaces;
        bool ThousandSeparator;
        const char* Expected;
    };
    const TCase cases[] = {
        {"", 0, 0, "-", 2, false, "-"},         // a leading minus starts a number
        {"5", 1, 0, "-", 2, false, "5"},        // a minus behind a digit is no number
        {"5", 0, 1, "-", 2, false, "-"},        // the selection is replaced
        {"1", 1, 0, "E", 2, false, "1"},        // an open exponent is no number
        {"15", 1, 0, "E", 2, false, "1E5"},     // between digits it makes one
        {"1.25", 4, 0, "3", 2, false, "1.25"},  // a third decimal
        {"1.2", 3, 0, "5", 2, false, "1.25"},   // a second one
        {"1.", 2, 0, "5", 0, false, "1."},      // no decimals at all
        {"1", 1, 0, ",", 2, false, "1."},       // comma and period both type the separator
        {"1", 1, 0, ".", 2, false, "1."},       // ...
        {"1", 1, 0, ",", 2, true, "1"},         // unless it is the thousand separator (laid out anew)
        {"12", 2, 0, "a", 2, false, "12"},      // letters
        {"", 0, 0, ".", 2, false, ""},          // a separator alone is no number
        {"1E5", 3, 0, "1", 0, false, "1E51"},   // the exponent's digits are no decimals
    };
    for (const TCase& c : cases) {
        FEdit->Properties()->WriteDecimalPlaces(c.DecimalPlaces);
        FEdit->Properties()->WriteUseThousandSeparator(c.ThousandSeparator);
        StartWith(c.Text, c.SelStart, c.SelLength);
        TypeInto(FEdit, c.Typed);
        EXPECT_EQ(FEdit->GetInnerEdit()->GetControl()->Text(), c.Expected)
            << "'" << c.Typed << "' into '" << c.Text << "' at " << c.SelStart;
    }
}

TEST(kvCurrencyTextToNumber, AcceptsOnlyNumbersThatFitADouble) {
    const TFormatSettings saved = FormatSettings();
    TFormatSettings settings = saved;
    settings.DecimalSeparator = '.';
    settings.ThousandSeparator = ',';
    SetFormatSettings(settings);
    struct TCase {
        const char* Text;
        bool Accepted;
        Double Value;
    } const cases[] = {{"1,234.5", true, 1234.5}, {"0", true, 0},       {"-0.0", true, 0}, {"1E308", true, 1E308},
                       {"1E309", false, 0},       {"1E-400", false, 0}, {"abc", false, 0}, {"", false, 0}};
    for (const TCase& c : cases) {
        Double value = -1;
        EXPECT_EQ(TextToNumber(c.Text, value), c.Accepted) << c.Text;
        EXPECT_EQ(value, c.Value) << c.Text;
    }
    SetFormatSettings(saved);
}

TEST_F(kvCurrencyEditTest, AnEmptyTextIsNullOrZeroAsNullableSays) {
    FEdit->Properties()->WriteDisplayFormat("0.00");
    FEdit->Properties()->WriteNullString("none");
    FEdit->SetValue(4);
    StartWith("", 0, 0);
    FForm.Focus(FOther);
    EXPECT_TRUE(VarIsNull(FEdit->EditValue()));
    EXPECT_EQ(FEdit->Value(), 0);
    EXPECT_EQ(FEdit->GetInnerEdit()->GetControl()->Text(), "none");

    FEdit->Properties()->WriteNullable(false);
    FEdit->SetValue(4);
    StartWith("", 0, 0);
    FForm.Focus(FOther);
    EXPECT_EQ(VarType(FEdit->EditValue()), varCurrency);
    EXPECT_EQ(FEdit->Value(), 0);
    EXPECT_EQ(FEdit->GetInnerEdit()->GetControl()->Text(), "0.00");
}

TEST_F(kvCurrencyEditTest, TheDisplayFormatHoldsOnlyWhileTheEditorIsNotFocused) {
    FEdit->Properties()->WriteDisplayFormat("0.00");
    FEdit->SetValue(3);
    EXPECT_EQ(FEdit->GetInnerEdit()->GetControl()->Text(), "3.00");
    FForm.Focus(FEdit);
    EXPECT_EQ(FEdit->GetInnerEdit()->GetControl()->Text(), "3");
    FForm.Focus(FOther);
    EXPECT_EQ(FEdit->GetInnerEdit()->GetControl()->Text(), "3.00");
}

TEST_F(kvCurrencyEditTest, ValueIsClampedOnlyBetweenRealBoundsAndReadsTextsAsCurrency) {
    struct TCase {
        Double Min, Max, Written, Stored;
    } const cases[] = {{0, 10, 12.5, 10}, {0, 10, -3, 0}, {0, 0, 12.5, 12.5}, {5, 1, 0.5, 0.5}};
    for (const TCase& c : cases) {
        FEdit->Properties()->WriteMinValue(c.Min);
        FEdit->Properties()->WriteMaxValue(c.Max);
        FEdit->SetValue(c.Written);
        EXPECT_EQ(FEdit->Value(), c.Stored) << c.Min << ".." << c.Max << " <- " << c.Written;
    }
    FEdit->WriteEditValue(Variant(Integer(8)));
    EXPECT_EQ(FEdit->Value(), 8);
    FEdit->WriteEditValue(Variant(Single(1.5)));
    EXPECT_EQ(FEdit->Value(), 1.5);
    FEdit->WriteEditValue(Variant(String("2.5")));
    EXPECT_EQ(FEdit->Value(), 2.5);
    FEdit->WriteEditValue(Variant(String("two")));
    EXPECT_EQ(FEdit->Value(), 0);
}

TEST_F(kvCurrencyEditTest, EnterReportsAValueOutOfBoundsAndKeepsTheText) {
    FEdit->Properties()->WriteMinValue(0);
    FEdit->Properties()->WriteMaxValue(100);
    StartWith("", 0, 0);
    TypeInto(FEdit, "150");
    KeyInto(FEdit, VK_RETURN);
    Application->ProcessMessages();
    ASSERT_EQ(FErrors.size(), 1u);
    EXPECT_EQ(FErrors[0], "Value out of bounds");
    EXPECT_EQ(FEdit->GetInnerEdit()->GetControl()->Text(), "150");
    FErrors.clear();
    StartWith("", 0, 0);  // an empty text is never out of bounds
    KeyInto(FEdit, VK_RETURN);
    Application->ProcessMessages();
    EXPECT_TRUE(FErrors.empty());
}

TEST(kvCurrencyEditStreaming, ValidationOnEnterIsAlwaysWrittenAndValueNever) {
    TkvCurrencyEdit edit(nullptr);
    edit.Properties()->WriteDisplayFormat("0");
    edit.Properties()->WriteDecimalPlaces(0);
    edit.SetValue(7);
    TStringStream written, text;
    written.WriteComponent(&edit);
    written.SetPosition(0);
    ObjectBinaryToText(&written, &text);
    const String form = text.DataString();
    EXPECT_NE(form.find("Properties.ValidateOnEnter = True"), String::npos) << form;
    EXPECT_NE(form.find("Properties.DecimalPlaces = 0"), String::npos) << form;
    EXPECT_EQ(form.find("  Value ="), String::npos) << form;
    EXPECT_EQ(form.find("object"), form.rfind("object")) << form;  // the inner edit is no child of its own

    TStringStream binary;
    text.SetPosition(0);
    ObjectTextToBinary(&text, &binary);
    binary.SetPosition(0);
    TkvCurrencyEdit copy(nullptr);
    binary.ReadComponent(&copy);
    EXPECT_EQ(copy.Value(), 7);
    EXPECT_EQ(copy.Properties()->DecimalPlaces(), 0);
    EXPECT_EQ(copy.Text(), "7");
}

}  // namespace
