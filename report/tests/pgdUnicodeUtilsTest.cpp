#include "report/pgdUnicodeUtils.h"

#include <gtest/gtest.h>

#include "platform/rtl/CodePage.h"
#include "platform/rtl/Reader.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Writer.h"

namespace {

std::vector<WideString> Lines(const TWideStrings& list) {
    std::vector<WideString> lines;
    for (Integer i = 0; i < list.Count(); ++i) lines.push_back(list.Get(i));
    return lines;
}

TEST(WideStrings, SetWideTextSplitsAtEveryLineEnd) {
    struct Case {
        WideString text;
        std::vector<WideString> lines;
    } cases[] = {
        {u"a\r\nb\r\n", {u"a", u"b"}},
        {u"a\r\r\nb", {u"a", u"", u"b"}},
        {u"a\n\rb", {u"a", u"", u"b"}},
        {u"a\u2028b\r\u2028c", {u"a", u"b", u"c"}},
        {WideString(u"a\nb\0c", 5), {u"a", u"b"}},
        {u"", {}},
        {u"\r\n", {u""}},
    };
    for (const Case& c : cases) {
        TWideStrings list;
        list.AddObject(u"old", 1);
        list.SetWideText(c.text);
        EXPECT_EQ(Lines(list), c.lines);
    }
    TWideStrings list;
    list.SetWideText(u"a\nb");
    EXPECT_EQ(list.GetWideText(), u"a\r\nb\r\n");
}

TEST(WideStrings, IndexRulesOfPutGetAndDelete) {
    TWideStrings list;
    list.Put(0, u"first");  // Count: appends
    list.AddObject(u"second", 7);
    EXPECT_EQ(list.Get(5), u"");
    EXPECT_EQ(list.GetObject(1), 7);
    EXPECT_EQ(list.GetObject(-1), 0);
    list.PutObject(9, 3);  // ignored
    try {
        list.Put(3, u"x");
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Wide String Out of Bounds");
    }
    EXPECT_EQ(list.Count(), 2);
    EXPECT_THROW(list.Delete(2), EListError);
    EXPECT_EQ(list.IndexOf(u"second"), 1);
    EXPECT_EQ(list.IndexOf(u"Second"), -1);
    list.AddStrings(&list);
    EXPECT_EQ(list.Count(), 4);
}

TEST(WideStrings, ConvertsWithEightBitLists) {
    TStringList narrow;
    narrow.AddObject("\xB2\xE2\xCA\xD4", reinterpret_cast<TObject*>(NativeInt(5)));
    narrow.Add("b");
    TWideStrings wide;
    wide.Assign(&narrow);
    EXPECT_EQ(wide.Get(0), u"\u6D4B\u8BD5");
    EXPECT_EQ(wide.GetObject(0), 5);
    wide.Put(1, u"\u7532");
    TStringList back;
    back.Assign(&wide);
    EXPECT_EQ(back.Text(), "\xB2\xE2\xCA\xD4\r\n\xBC\xD7\r\n");
    EXPECT_EQ(back.GetObject(0), reinterpret_cast<TObject*>(NativeInt(5)));
    TWideStrings copy;
    copy.Assign(&wide);
    EXPECT_EQ(Lines(copy), Lines(wide));
}

TEST(WideStrings, StreamsWithAndWithoutTheByteOrderMark) {
    TWideStrings list;
    {
        const char bytes[] = "\xFF\xFEx\0\r\0\n\0y\0";
        TStringStream stream(String(bytes, sizeof bytes - 1));
        list.LoadFromStream(&stream);
        EXPECT_EQ(Lines(list), (std::vector<WideString>{u"x", u"y"}));
    }
    {
        TStringStream stream("ab");
        list.LoadFromStream(&stream);
        EXPECT_EQ(Lines(list), (std::vector<WideString>{u"ab"}));
    }
    {
        TStringStream stream("\xB2\xE2\r\nz");
        list.LoadFromStream(&stream);
        EXPECT_EQ(Lines(list), (std::vector<WideString>{u"\u6D4B", u"z"}));
    }
    // What is saved comes back as it was.
    list.SetWideText(u"\u7532\u4E59\r\nab");
    TStringStream saved;
    list.SaveToStream(&saved);
    EXPECT_EQ(saved.DataString().substr(0, 2), "\xFF\xFE");
    saved.SetPosition(0);
    TWideStrings loaded;
    loaded.LoadFromStream(&saved);
    EXPECT_EQ(Lines(loaded), Lines(list));
}

TEST(WideStrings, FormStreamPropertyUTF8) {
    TWideStrings list;
    list.SetWideText(u"\u6D4B\u8BD5\r\nplain");
    TMemoryStream stream;
    {
        TWriter writer(&stream);
        list.DefineProperties(&writer);
    }
    stream.SetPosition(0);
    TWideStrings loaded;
    loaded.Add(u"dropped");
    TReader reader(&stream);
    reader.ReadProperty(&loaded);
    EXPECT_EQ(Lines(loaded), Lines(list));

    // An empty list writes nothing.
    TWideStrings empty;
    TMemoryStream none;
    TWriter writer(&none);
    empty.DefineProperties(&writer);
    EXPECT_EQ(none.Size(), 0);
}

}  // namespace
