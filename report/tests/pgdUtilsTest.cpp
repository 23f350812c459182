#include "report/pgdUtils.h"

#include <gtest/gtest.h>

#include "SerialNodes.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/Reader.h"
#include "platform/rtl/Writer.h"
#include "report/pgdRes.h"
#include "report/pgdrcClass.h"
#include "script/sq_iinterpreter.h"

namespace {

TFormatSettings WithSeparator(Char separator) {
    TFormatSettings settings = DefaultFormatSettings();
    settings.DecimalSeparator = separator;
    return settings;
}

TEST(PgdUtils, NumberTexts) {
    for (Char separator : {'.', ','}) {
        TFormatSettingsScope scope(WithSeparator(separator));
        EXPECT_EQ(StrToFloatDef("1 234,5"), 1234.5L);
        EXPECT_EQ(StrToFloatDef("0.25"), 0.25L);
        EXPECT_THROW(StrToFloatDef("x"), EConvertError);
    }
    EXPECT_EQ(FloatToShortStr(2), "2");
    EXPECT_EQ(FloatToShortStr(2.5), "2.50");
    EXPECT_EQ(FloatToShortStr(-0.125), "-0.13");
}

TEST(PgdUtils, SplitText) {
    struct Case {
        const char* text;
        const char* lines;
    } cases[] = {{"a,b,", "a\r\nb\r\n"}, {"a,,b", "a\r\n\r\nb\r\n"}, {"", ""}, {",", "\r\n"}};
    for (const Case& c : cases) {
        TStringList list;
        list.Add("old");
        SplitText(c.text, &list, ',');
        EXPECT_EQ(list.Text(), c.lines) << c.text;
    }
}

TEST(PgdUtils, ExtractBracketedText) {
    struct Case {
        String text;
        Integer start;
        String result;
        Integer newStart;
        Integer end;
    } cases[] = {
        {"x [a[b]c] y", 3, "a[b]c", 3, 9},
        {"[a ']' b]", 1, "a ']' b", 1, 9},
        {"[a \"]\" b]", 1, "a \"]\" b", 1, 9},
        {"x [a", 1, "", 1, 1},     // no "[" at the start position
        {"[abc", 1, "ab", 1, 4},   // no closing bracket: up to the second-last character
        {"\xB2\xE2[a]", 3, "a", 3, 5},
        // A trail byte equal to "[" (0x5B) belongs to its character: it opens nothing.
        {"[\x81\x5B\x81\x5B]", 1, "\x81\x5B\x81\x5B", 1, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Integer start = c.start, end = 0;
        String result = "old";
        ExtractBracketedText(c.text, "[", "]", start, end, result);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(start, c.newStart);
        EXPECT_EQ(end, c.end);
    }
    Integer start = 1, end = 0;
    WideString result;
    ExtractBracketedTextW(u"<%a<%b%>%> rest", u"<%", u"%>", start, end, result);
    EXPECT_EQ(result, u"a<%b%>");
    EXPECT_EQ(end, 10);
}

// Every number the page list reads (hexadecimal, signed, huge) in single pages and ranges of a document of ten
// pages: what ParsePageNumbers lists and which pages SelectPages picks. A range covers only the document's
// pages, so a hexadecimal start that reads as -2^31 lists no billions; a text naming no page of the document
// selects none, and only a blank one selects all.
TEST(PgdUtils, PageNumbersSelectOnlyTheDocumentsPages) {
    struct Case {
        const char* text;
        const char* listed;  // null: EConvertError
        const char* selected;
    } cases[] = {
        {"1,3,5-7", "1 3 5 6 7", "1 3 5 6 7"},
        {"8-", "8 9 10", "8 9 10"},
        {" 2 , 2 ", "2 2", "2"},
        {"", "", "1 2 3 4 5 6 7 8 9 10"},
        {"   ", "", "1 2 3 4 5 6 7 8 9 10"},
        {"9-999999999", "9 10", "9 10"},
        {"0-2", "1 2", "1 2"},
        {"5-3", "", ""},
        {"11-20", "", ""},
        {"11-", "", ""},
        {"12,15", "12 15", ""},
        {"$80000000-1", "1", "1"},
        {"$80000000-0", "", ""},
        {"$80000000-$7FFFFFFF", "1 2 3 4 5 6 7 8 9 10", "1 2 3 4 5 6 7 8 9 10"},
        {"$FFFFFFFF", "-1", ""},
        {"$A,0x3-x4", "10 3 4", "3 4 10"},
        {"+2-+3", "2 3", "2 3"},
        {"2147483647,2147483647-", "2147483647", ""},
        {"-3", nullptr, ""},
        {"1,,3", nullptr, ""},
        {"1,", nullptr, ""},
        {"1;3", nullptr, ""},
        {"2147483648", nullptr, ""},
        {"$100000000", nullptr, ""},
        {"1,a", nullptr, ""},
    };
    auto joined = [](const TStrings& list) {
        String pages;
        for (Integer i = 0; i < list.Count(); ++i) pages += (i ? " " : "") + list.Get(i);
        return pages;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TStringList list;
        if (!c.listed) {
            EXPECT_THROW(ParsePageNumbers(c.text, &list, 10), EConvertError);
            EXPECT_THROW(SelectPages(c.text, 10), EConvertError);
            continue;
        }
        ParsePageNumbers(c.text, &list, 10);
        EXPECT_EQ(joined(list), c.listed);
        const std::vector<bool> flags = SelectPages(c.text, 10);
        ASSERT_EQ(flags.size(), 10u);
        TStringList selected;
        for (size_t page = 0; page < flags.size(); ++page)
            if (flags[page]) selected.Add(IntToStr(Integer(page + 1)));
        EXPECT_EQ(joined(selected), c.selected);
    }
    TStringList list;
    ParsePageNumbers("1-999999999,3", &list, 0);
    EXPECT_EQ(list.CommaText(), "3") << "without pages a range lists none";
    EXPECT_TRUE(SelectPages("", 0).empty());
}

TEST(PgdUtils, HexStreamsAndCRC) {
    TMemoryStream stream;
    stream.WriteBuffer("previous content", 16);
    HexStrToStream("414", &stream);
    EXPECT_EQ(stream.Size(), 1);
    EXPECT_EQ(StreamToHexStr(&stream), "41");
    HexStrToStream("313233343536373839", &stream);
    stream.SetPosition(4);
    EXPECT_EQ(StreamCRC32(&stream), 0xCBF43926u);  // the standard check value of "123456789"
    EXPECT_EQ(stream.Position(), 4);
    EXPECT_THROW(HexStrToStream("4G", &stream), EConvertError);
}

TEST(PgdUtils, RectAreaOverlaps) {
    TpgdRectArea a(0, 0, 10, 10), b(10, 5, 20, 15), c(9.99, 9.9, 20, 20);
    EXPECT_FALSE(a.OverlapsHorizontally(&b));  // touching edges do not overlap
    EXPECT_TRUE(a.OverlapsHorizontally(&c));
    EXPECT_TRUE(a.OverlapsVertically(&c));
    EXPECT_EQ(a.HorizontalIntersection(&b), nullptr);
    std::unique_ptr<TpgdRectArea> cut(a.HorizontalIntersection(&c));
    ASSERT_NE(cut, nullptr);
    EXPECT_DOUBLE_EQ(double(cut->X), 9.99);
    EXPECT_EQ(cut->X1, 10);
    EXPECT_EQ(cut->Y1, 0);
}

TEST(PgdUtils, HighCharsEscapeOfCollectionItems) {
    EXPECT_EQ(EncodeHighChars("a\xB2\xE2"), "a\x01\x32\x01\x62");
    EXPECT_EQ(DecodeHighChars("a\x01\x32\x01\x62\x01"), "a\xB2\xE2\x01");
    TpgdVariables variables;
    TpgdVariable* v = variables.Add();
    v->SetName("\xB2\xE2");
    v->SetValue(Variant(String("\xCA\xD4")));
    ConvertHighChars(v, true);
    EXPECT_EQ(v->Name(), "\x01\x32\x01\x62");
    ConvertHighChars(v, false);
    EXPECT_EQ(v->Name(), "\xB2\xE2");
    EXPECT_EQ(v->Value().AsString(), "\xCA\xD4");
}

TEST(PgdUtils, CollectionsInTheClassLibraryFormat) {
    RegisterNodeClasses();
    TNode report(nullptr);
    report.Report = true;
    report.Variables->SetVariables("a", Variant(Integer(1)));
    TMemoryStream stream;
    {
        TWriter writer(&stream);
        WriteCollection(report.Variables, &writer, &report);  // not writing XML: the library's format
    }
    stream.SetPosition(0);
    TpgdVariables copy;
    TReader reader(&stream);
    ReadCollection(&copy, &reader, &report);
    ASSERT_EQ(copy.Count(), 1);
    EXPECT_EQ(copy.GetVariableItem(0)->Value().AsInteger(), 1);
}

TEST(PgdResources, TextsByKey) {
    StartTextsUnit();
    TpgdResources* texts = GetResources();
    EXPECT_EQ(texts->GetResourceString("obBand"), "obBand");
    EXPECT_EQ(texts->GetResourceString("207"), "Other");
    EXPECT_EQ(texts->GetResourceString("!x"), "x");
    EXPECT_EQ(texts->GetResourceByNumber(101), "打印");
    EXPECT_EQ(texts->GetResourceString("clDSNotExist"), "数据库 \"%s\" 不存在");
    texts->AddStrings("k1=b=c\r\nnoequals\r\n=skip\r\nk2=\r\n");
    EXPECT_EQ(texts->GetResourceString("k1"), "b=c");
    EXPECT_EQ(texts->GetResourceString("k2"), "k2");
    texts->Add("k1", "again");
    EXPECT_EQ(texts->GetResourceString("K1"), "again");
}

TEST(PgdResources, LocalizesTheScriptMessages) {
    StartTextsUnit();
    const String saved = SIdUndeclared;
    GetResources()->LocalizeScriptMessages();
    EXPECT_EQ(SIdUndeclared, "标识符未宣告:");
    SIdUndeclared = saved;
}

}  // namespace
