#include "platform/rtl/StringList.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FilePath.h"
#include "platform/rtl/Streams.h"

namespace {

using TLines = std::vector<String>;

TLines LinesOf(const TStrings& strings) {
    TLines lines;
    for (Integer i = 0; i < strings.Count(); ++i)
        lines.push_back(strings.Strings(i));
    return lines;
}

void Fill(TStrings& strings, const TLines& lines) {
    strings.Clear();
    for (const String& line : lines)
        strings.Add(line);
}

TEST(StringList, TextSplitsAtEveryBreakAndAddsNoLineForTheFinalOne) {
    struct Row {
        const char* Text;
        TLines Lines;
    };
    const Row rows[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\nb\rc\r\n", {"a", "b", "c"}},
        {"a\r\n\r\n", {"a", ""}},
        {"\r\n", {""}},
        {"a\n\rb", {"a", "", "b"}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"\xD6\xD0\xCE\xC4\r\n x ", {"\xD6\xD0\xCE\xC4", " x "}},
    };
    TStringList list;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Text);
        list.SetText(row.Text);
        EXPECT_EQ(LinesOf(list), row.Lines);
    }
    Fill(list, {"a", "", "b"});
    EXPECT_EQ(list.Text(), "a\r\n\r\nb\r\n");
    Fill(list, {});
    EXPECT_EQ(list.Text(), "");
}

TEST(StringList, CommaTextQuotesWhatNeedsIt) {
    struct Row {
        TLines Lines;
        const char* Text;
    };
    const Row rows[] = {
        {{}, ""},
        {{""}, "\"\""},
        {{"a", "b"}, "a,b"},
        {{"a b", "c"}, "\"a b\",c"},
        {{"say \"hi\""}, "\"say \"\"hi\"\"\""},
        {{"x,y"}, "\"x,y\""},
        {{"a", "", "b"}, "a,,b"},
        {{"tab\there"}, "\"tab\there\""},
        {{"\xD6\xD0\xCE\xC4", "k=v"}, "\xD6\xD0\xCE\xC4,k=v"},
    };
    TStringList list;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Text);
        Fill(list, row.Lines);
        EXPECT_EQ(list.CommaText(), row.Text);
        list.SetCommaText(row.Text);
        EXPECT_EQ(LinesOf(list), row.Lines);  // and it reads back
    }
}

TEST(StringList, CommaTextSplitsAtCommasAndBlanksOutsideQuotes) {
    struct Row {
        const char* Text;
        TLines Lines;
    };
    const Row rows[] = {
        {"  a ,  b  ", {"a", "b"}},
        {"a b\tc", {"a", "b", "c"}},
        {"a , , b", {"a", "", "b"}},
        {"a,", {"a", ""}},
        {"a ,", {"a", ""}},
        {",a", {"", "a"}},
        {"\"a b\" , c", {"a b", "c"}},
        {"\"ab\"cd", {"ab", "cd"}},
        {"\"open", {"open"}},
        {"   ", {}},
        {"1, 2,3 4", {"1", "2", "3", "4"}},
    };
    TStringList list;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Text);
        list.SetCommaText(row.Text);
        EXPECT_EQ(LinesOf(list), row.Lines);
    }
}

TEST(StringList, NamesAndValues) {
    TStringList list;
    Fill(list, {"Port=COM1", "Expr=a=b", "plain", "Empty="});
    EXPECT_EQ(list.Names(1), "Expr");
    EXPECT_EQ(list.Names(2), "");
    EXPECT_EQ(list.Values("expr"), "a=b");
    EXPECT_EQ(list.Values("plain"), "");
    EXPECT_EQ(list.IndexOfName("EMPTY"), 3);
    list.SetValues("port", "COM2");
    list.SetValues("Baud", "9600");
    list.SetValues("Expr", "");
    EXPECT_EQ(LinesOf(list), (TLines{"port=COM2", "plain", "Empty=", "Baud=9600"}));
}

TEST(StringList, SortedListsAndDuplicates) {
    struct Row {
        TDuplicates Duplicates;
        TLines Lines;
    };
    const Row rows[] = {
        {dupIgnore, {"A", "b", "c"}},
        {dupAccept, {"a", "A", "B", "b", "c"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Duplicates);
        TStringList list;
        list.SetDuplicates(row.Duplicates);
        list.SetSorted(true);
        for (const char* text : {"b", "A", "a", "c", "B"})
            list.Add(text);
        EXPECT_EQ(LinesOf(list), row.Lines);
        Integer index = -1;
        EXPECT_TRUE(list.Find("C", index));
        EXPECT_EQ(index, static_cast<Integer>(row.Lines.size()) - 1);
        EXPECT_FALSE(list.Find("bb", index));
        EXPECT_EQ(list.Strings(index - 1).size(), 1u);  // the insertion point follows the b's
    }

    TStringList strict;
    strict.SetDuplicates(dupError);
    strict.SetSorted(true);
    strict.Add("x");
    EXPECT_EQ(strict.Add("y"), 1);
    try {
        strict.Add("X");
        ADD_FAILURE() << "no exception";
    } catch (const EStringListError& e) {
        EXPECT_EQ(e.Message(), "String list does not allow duplicates");
    }
    EXPECT_THROW(strict.Insert(0, "a"), EStringListError);
    EXPECT_THROW(strict.SetStrings(0, "a"), EStringListError);
    EXPECT_EQ(LinesOf(strict), (TLines{"x", "y"}));
    EXPECT_EQ(strict.IndexOf("Y"), 1);
}

TEST(StringList, SortingUnsortedLists) {
    TStringList list;
    Fill(list, {"pear", "Apple", "fig", "apple"});
    list.AddObject("kiwi", &list);
    list.SetSorted(true);
    EXPECT_EQ(LinesOf(list), (TLines{"Apple", "apple", "fig", "kiwi", "pear"}));
    EXPECT_EQ(list.Objects(3), &list);  // objects travel with their lines
    list.SetSorted(false);
    list.CustomSort([](TStringList* l, Integer a, Integer b) {
        return static_cast<Integer>(l->Strings(b).size()) - static_cast<Integer>(l->Strings(a).size());
    });
    EXPECT_EQ(list.Strings(4), "fig");
    EXPECT_EQ(list.IndexOfObject(&list), list.IndexOf("KIWI"));
}

// Counts OnChanging and OnChange.
struct TChangeCounter {
    int Changing = 0;
    int Change = 0;
    void OnChanging(TObject*) { ++Changing; }
    void OnChange(TObject*) { ++Change; }
};

TEST(StringList, ChangeEventsWrapEveryChangeAndWholeUpdates) {
    struct Row {
        const char* What;
        std::function<void(TStringList&)> Action;
        int Changing;
        int Change;
    };
    const Row rows[] = {
        {"add", [](TStringList& l) { l.Add("x"); }, 1, 1},
        {"delete", [](TStringList& l) { l.Delete(0); }, 1, 1},
        {"clear", [](TStringList& l) { l.Clear(); }, 1, 1},
        {"exchange", [](TStringList& l) { l.Exchange(0, 1); }, 1, 1},
        {"nested updates",
         [](TStringList& l) {
             l.BeginUpdate();
             l.BeginUpdate();
             l.Add("x");
             l.Add("y");
             l.EndUpdate();
             l.Delete(0);
             l.EndUpdate();
         },
         1, 1},
        {"text", [](TStringList& l) { l.SetText("p\r\nq\r\nr"); }, 1, 1},
        {"comma text", [](TStringList& l) { l.SetCommaText("p,q"); }, 1, 1},
        {"values", [](TStringList& l) { l.SetValues("k", "v"); }, 2, 2},
        {"move", [](TStringList& l) { l.Move(0, 1); }, 1, 1},
        {"insert with object", [](TStringList& l) { l.InsertObject(1, "x", &l); }, 1, 1},
        {"assign",
         [](TStringList& l) {
             TStringList other;
             other.SetCommaText("1,2,3");
             l.Assign(&other);
         },
         1, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.What);
        TStringList list;
        Fill(list, {"b", "a"});
        TChangeCounter counter;
        list.OnChanging = TNotifyEvent::Of<&TChangeCounter::OnChanging>(&counter);
        list.OnChange = TNotifyEvent::Of<&TChangeCounter::OnChange>(&counter);
        row.Action(list);
        EXPECT_EQ(counter.Changing, row.Changing);
        EXPECT_EQ(counter.Change, row.Change);
        EXPECT_EQ(list.UpdateCount(), 0);
    }
}

TEST(StringList, AssignAndEquals) {
    TStringList source, target;
    Fill(source, {"a", "B"});
    source.SetObjects(1, &source);
    Fill(target, {"old"});
    target.Assign(&source);
    EXPECT_TRUE(target.Equals(&source));
    EXPECT_EQ(target.Objects(1), &source);
    target.SetStrings(1, "b");
    EXPECT_FALSE(target.Equals(&source));  // equality keeps case
}

TEST(StringList, StreamsAndFiles) {
    TStringStream stream("skip\r\n\xD6\xD0\r\nlast");
    stream.SetPosition(6);
    TStringList list;
    list.LoadFromStream(&stream);
    EXPECT_EQ(LinesOf(list), (TLines{"\xD6\xD0", "last"}));

    // A code-page-936 file name ("中") reaches the file system intact.
    const String fileName = FileNameOf(std::filesystem::temp_directory_path()) + "/hx-strings-\xD6\xD0.txt";
    list.SaveToFile(fileName);
    TStringList loaded;
    loaded.LoadFromFile(fileName);
    EXPECT_EQ(LinesOf(loaded), LinesOf(list));
    TStringStream bytes;
    loaded.SaveToStream(&bytes);
    EXPECT_EQ(bytes.DataString(), "\xD6\xD0\r\nlast\r\n");
    std::filesystem::remove(PathOf(fileName));
    EXPECT_THROW(loaded.LoadFromFile(fileName), EFOpenError);
}

TEST(StringList, IndexErrors) {
    TStringList list;
    list.Add("a");
    EXPECT_THROW(list.Strings(1), EStringListError);
    EXPECT_THROW(list.Delete(-1), EStringListError);
    EXPECT_THROW(list.Insert(2, "x"), EStringListError);
    EXPECT_THROW(list.Objects(1), EStringListError);
}

}  // namespace
