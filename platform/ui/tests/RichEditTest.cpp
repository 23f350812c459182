// Rich edit: described lines, rich text through a stream and back (also across a new window), plain text
// in code page 936, the character formats, and the selection and resize notifications.
#include "platform/ui/tests/ComCtrlsForm.h"
#include "platform/ui/tests/RichTextCrashCases.h"

namespace {

// "plain bold 测试" with "bold" in bold; the Chinese text as code-page-936 escapes. A control word takes
// one blank after it as its end.
const char kRichText[] =
    "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 SimSun;}}"
    "\\f0\\fs20 plain \\b bold\\b0  \\'b2\\'e2\\'ca\\'d4}";

struct TRun {
    const char* Name;
    Integer Start;
    Integer Length;
    TFontStyles Style;
};

const TRun kRuns[] = {
    {"plain", 0, 5, 0},
    {"bold", 6, 4, FontStyle(fsBold)},
    {"Chinese", 11, 4, 0},  // bytes: two double-byte characters
};

void CheckRuns(TRichEdit* edit) {
    EXPECT_EQ(edit->Text(), "plain bold 测试");
    for (const TRun& run : kRuns) {
        SCOPED_TRACE(run.Name);
        edit->SetSelStart(run.Start);
        edit->SetSelLength(run.Length);
        EXPECT_EQ(edit->SelAttributes()->Style(), run.Style);
    }
}

}  // namespace

TEST_F(ComCtrlsTest, RichEditTakesItsDescribedLines) {
    TRichEdit* edit = Form->RichEdit1;
    ASSERT_EQ(edit->Lines()->Count(), 2);
    EXPECT_EQ(edit->Lines()->Get(0), "第一行");
    EXPECT_EQ(edit->Lines()->Get(1), "second");
    const auto mask = SendMessageW(edit->Handle(), EM_GETEVENTMASK, 0, 0);
    EXPECT_EQ(mask & (ENM_CHANGE | ENM_SELCHANGE | ENM_REQUESTRESIZE), ENM_CHANGE | ENM_SELCHANGE | ENM_REQUESTRESIZE);
    EXPECT_TRUE(GetWindowLongW(edit->Handle(), GWL_STYLE) & ES_NOHIDESEL);
}

TEST_F(ComCtrlsTest, RichTextRoundTripsThroughAStreamAndANewWindow) {
    TRichEdit* edit = Form->RichEdit1;
    TStringStream source(kRichText);
    edit->Lines()->LoadFromStream(&source);
    {
        SCOPED_TRACE("loaded");
        CheckRuns(edit);
    }
    TStringStream saved;
    edit->Lines()->SaveToStream(&saved);
    EXPECT_EQ(saved.DataString().rfind("{\\rtf", 0), 0u);
    edit->Clear();
    saved.SetPosition(0);
    edit->Lines()->LoadFromStream(&saved);
    {
        SCOPED_TRACE("saved and loaded again");
        CheckRuns(edit);
    }
    edit->Perform(CM_RECREATEWND);
    {
        SCOPED_TRACE("window made again");
        CheckRuns(edit);
    }
}

TEST_F(ComCtrlsTest, RichEditPlainTextIsCodePage936) {
    TRichEdit* edit = Form->RichEdit1;
    edit->SetPlainText(true);
    const String text = "接地电阻 0.125Ω\r\nline";
    TStringStream source(text);
    edit->Lines()->LoadFromStream(&source);
    EXPECT_EQ(edit->Lines()->Get(0), "接地电阻 0.125Ω");
    TStringStream saved;
    edit->Lines()->SaveToStream(&saved);
    EXPECT_EQ(saved.DataString(), text);
}

TEST_F(ComCtrlsTest, RichEditFormatsReachTheSelection) {
    TRichEdit* edit = Form->RichEdit1;
    edit->SetSelStart(0);
    edit->SetSelLength(3);
    TTextAttributes* attributes = edit->SelAttributes();
    attributes->SetName("Arial");
    attributes->SetSize(14);
    attributes->SetStyle(FontStyle(fsItalic) | FontStyle(fsUnderline));
    attributes->SetColor(clRed);
    CHARFORMAT2W format{};
    format.cbSize = sizeof format;
    SendMessageW(edit->Handle(), EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    EXPECT_STREQ(format.szFaceName, L"Arial");
    EXPECT_EQ(format.yHeight, 14 * 20);
    EXPECT_EQ(format.dwEffects & (CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE), DWORD(CFE_ITALIC | CFE_UNDERLINE));
    EXPECT_EQ(format.crTextColor, RGB(255, 0, 0));
    EXPECT_EQ(attributes->Color(), clRed);
    attributes->SetColor(clWindowText);
    EXPECT_EQ(attributes->Color(), clWindowText);
}

TEST_F(ComCtrlsTest, RichEditReportsSelectionAndSizeChanges) {
    TRichEdit* edit = Form->RichEdit1;
    edit->SetSelStart(2);
    edit->Lines()->Add("third");
    edit->Lines()->Add("fourth");
    const String log = Form->Log;
    EXPECT_EQ(log.rfind("RichEdit1.OnSelectionChange(2);", 0), 0u) << log;
    EXPECT_NE(log.find("RichEdit1.OnResizeRequest;"), String::npos) << log;
}

// The library counts a line break as one position, the text as two bytes.
TEST_F(ComCtrlsTest, RichEditSelectionCountsTheBytesOfItsText) {
    TRichEdit* edit = Form->RichEdit1;
    edit->SetText("第一行\r\nsecond\r\nthird");
    struct TRow {
        Integer Start;
        Integer Length;
        const char* Selected;
    };
    const TRow rows[] = {{0, 2, "第"}, {6, 2, "\r\n"}, {8, 6, "second"}, {16, 5, "third"}};
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Selected);
        edit->SetSelStart(row.Start);
        edit->SetSelLength(row.Length);
        EXPECT_EQ(edit->SelStart(), row.Start);
        EXPECT_EQ(edit->SelLength(), row.Length);
        EXPECT_EQ(edit->SelText(), row.Selected);
    }
}

namespace {

// A document whose text lies inside `depth` groups, the outermost one counted.
std::string NestedRichText(Integer depth) {
    std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil Arial;}}";
    rtf += std::string(size_t(depth - 1), '{') + "deep" + std::string(size_t(depth - 1), '}');
    return rtf + "}";
}

}  // namespace

// Braces count where no backslash escapes them, a hex escape's digits never.
TEST(RichTextDepthTest, CountsTheDeepestGroup) {
    const struct {
        const char* Rtf;
        Integer Depth;
    } cases[] = {
        {"", 0},
        {"plain", 0},
        {"{\\rtf1 a}", 1},
        {"{\\rtf1{\\b a}{\\i{\\ul b}}}", 3},
        {"{\\rtf1 \\{\\{\\{\\}}", 1},
        {"{\\rtf1 \\\\{a}}", 2},
        {"{\\rtf1 \\'7b\\'7d}", 1},
        {"{\\rtf1{\\*\\x{{}}}}", 4},
        {"{{{", 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RichTextDepth(c.Rtf), c.Depth) << c.Rtf;
    EXPECT_EQ(RichTextDepth(NestedRichText(33)), 33);
}

// Text the library crashes on: a 33rd level of groups; a character it crashes on in the text it reads, however
// written. Text alike in its bytes that holds no such character passes.
TEST(RichTextCrashesLibraryTest, FindsTheTextTheLibraryCrashesOn) {
    EXPECT_TRUE(RichTextCrashesLibrary(NestedRichText(kRichTextDepthLimit + 1)));
    EXPECT_FALSE(RichTextCrashesLibrary(NestedRichText(kRichTextDepthLimit)));
    for (const TRichTextCrashCase& c : RichTextCrashCases())
        EXPECT_EQ(RichTextCrashesLibrary(c.Rtf), c.Refused) << c.How << ": " << c.Rtf;
}

// Such text is refused before it reaches the library, and the edit keeps the text it had; 32 levels are read.
TEST_F(ComCtrlsTest, RichEditRefusesTextTheLibraryCrashesOn) {
    TRichEdit* edit = Form->RichEdit1;
    TStringStream kept(kRichText);
    edit->Lines()->LoadFromStream(&kept);
    for (const std::string& crashing :
         {NestedRichText(kRichTextDepthLimit + 1),
          std::string(R"({\rtf1{\fonttbl{\f0\fcharset177 Tahoma;}}\f0 \'c0\par})")}) {
        TStringStream refused(crashing);
        EXPECT_THROW(edit->Lines()->LoadFromStream(&refused), EReadError) << crashing;
        CheckRuns(edit);
    }
    TStringStream deepest(NestedRichText(kRichTextDepthLimit));
    edit->Lines()->LoadFromStream(&deepest);
    EXPECT_EQ(edit->Text(), "deep");
}
