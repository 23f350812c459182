// Tests of the wide string lists: splitting a text into lines, building it back, finding lines without case,
// moving and exchanging lines with their objects, assignment to and from 8-bit lists, the stored property,
// the combo box's list of wide items, and the zero-terminated wide-text routines.
#include "celltext/editors/LsgUni.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "celltext/editors/LsgUniControls.h"
#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"

namespace {

// A plain wide list over a vector, as a descendant provides one.
class TVectorWideStrings : public TWideStrings {
public:
    WideString Get(Integer index) const override { return FLines.at(size_t(index)).first; }
    Integer GetCount() const override { return Integer(FLines.size()); }
    TObject* GetObject(Integer index) const override { return FLines.at(size_t(index)).second; }
    void PutObject(Integer index, TObject* object) override { FLines.at(size_t(index)).second = object; }
    void Clear() override { FLines.clear(); }
    void Delete(Integer index) override { FLines.erase(FLines.begin() + index); }
    void Insert(Integer index, const WideString& text) override {
        FLines.insert(FLines.begin() + index, {text, nullptr});
    }
    void SetUpdateState(bool updating) override { Updates.push_back(updating); }
    std::vector<bool> Updates;

private:
    std::vector<std::pair<WideString, TObject*>> FLines;
};

std::vector<WideString> Lines(const TWideStrings& list) {
    std::vector<WideString> lines;
    for (Integer i = 0; i < list.GetCount(); ++i)
        lines.push_back(list.Get(i));
    return lines;
}

TEST(WideStrings, TextIntoLinesAndBack) {
    struct TCase {
        const char16_t* Text;
        std::vector<WideString> Lines;
    } cases[] = {
        {u"a\r\nb\u2028c", {u"a", u"b", u"c"}},
        {u"a\n\n", {u"a", u""}},
        {u"", {}},
        {u"\r\n", {u""}},
        {u"x\ry\vz\fw\u2029v", {u"x", u"y", u"z", u"w", u"v"}},
        {u"\n\rq", {u"", u"", u"q"}},
    };
    TVectorWideStrings list;
    for (const TCase& c : cases) {
        list.AssignWideText(c.Text);
        EXPECT_EQ(Lines(list), c.Lines);
    }
    EXPECT_EQ(list.Updates,
              (std::vector<bool>{true, false, true, false, true, false, true, false, true, false, true, false}))
        << "each text replaced in one update";

    list.Clear();
    EXPECT_EQ(list.BuildWideText(), u"");
    list.Add(u"x");
    EXPECT_EQ(list.BuildWideText(), u"x\r\n");
    list.Add(u"\u0E01");
    WideChar* copy = list.NewWideText();
    EXPECT_EQ(WideString(copy), u"x\r\n\u0E01\r\n");
    WideTextFree(copy);

    list.AssignWideBuffer(u"p\r\nq");
    EXPECT_EQ(Lines(list), (std::vector<WideString>{u"p", u"q"}));
}

TEST(WideStrings, FindingMovingAndComparing) {
    TVectorWideStrings list, other;
    list.SetLanguage(GetUserDefaultLCID());
    TObject first, second;
    list.AddObject(u"Alpha", &first);
    list.AddObject(u"beta", &second);
    list.Add(u"Gamma");
    EXPECT_EQ(list.IndexOf(u"ALPHA"), 0) << "case is ignored";
    EXPECT_EQ(list.IndexOf(u"delta"), -1);

    other.Assign(&list);
    EXPECT_TRUE(list.Equals(other));
    other.Put(0, u"alpha");
    EXPECT_FALSE(list.Equals(other)) << "equality keeps case";
    EXPECT_EQ(other.GetObject(0), &first) << "Put keeps the line's object";

    list.Move(1, 1);
    EXPECT_EQ(Lines(list), (std::vector<WideString>{u"Alpha", u"beta", u"Gamma"}));
    list.Move(0, 2);
    EXPECT_EQ(Lines(list), (std::vector<WideString>{u"beta", u"Gamma", u"Alpha"}));
    EXPECT_EQ(list.GetObject(2), &first);
    list.Exchange(0, 2);
    EXPECT_EQ(Lines(list), (std::vector<WideString>{u"Alpha", u"Gamma", u"beta"}));
    EXPECT_EQ(list.GetObject(0), &first);
    EXPECT_EQ(list.GetObject(2), &second);
}

TEST(WideStrings, EightBitListsBothWays) {
    TStringList ansi;
    TObject tag;
    ansi.AddObject("中文", &tag);
    ansi.Add("plain");
    TVectorWideStrings wide;
    wide.Assign(&ansi);
    EXPECT_EQ(Lines(wide), (std::vector<WideString>{u"\u4E2D\u6587", u"plain"}));
    EXPECT_EQ(wide.GetObject(0), &tag);

    wide.Add(u"more");
    TStringList back;
    back.Add("old");
    back.Assign(&wide);
    EXPECT_EQ(back.Text(), "中文\r\nplain\r\nmore\r\n");
    EXPECT_EQ(back.GetObject(0), &tag);

    TAnsiStringsForWideStrings* view = wide.AnsiStrings();
    EXPECT_EQ(view->Count(), 3);
    EXPECT_EQ(view->Get(0), "中文");
    view->Insert(0, "首");
    EXPECT_EQ(wide.Get(0), u"\u9996");
    view->Delete(0);
    EXPECT_EQ(wide.GetCount(), 3);

    TFont unrelated;
    EXPECT_THROW(wide.Assign(&unrelated), EConvertError);
}

TEST(WideStrings, TextRoutines) {
    WideChar* text = WideTextAlloc(4);
    Cardinal size = 0;
    std::memcpy(&size, reinterpret_cast<Byte*>(text) - 4, 4);
    EXPECT_EQ(size, 4u * 2 + 4);
    EXPECT_EQ(WideTextLength(text), 0);
    WideTextFree(text);
    EXPECT_EQ(WideTextCopy(nullptr), nullptr);

    WideChar buffer[] = u"abcdef";
    WideTextMove(buffer + 2, buffer, 3);
    EXPECT_EQ(WideString(buffer), u"ababcf") << "an overlap to the right";
    WideTextMove(buffer, buffer + 1, 4);
    EXPECT_EQ(WideString(buffer), u"babccf") << "and to the left";
    EXPECT_EQ(CompareWideText(u"ABC", u"abd", GetUserDefaultLCID()), -1);
    EXPECT_EQ(CompareWideText(u"abc", u"ABC", GetUserDefaultLCID()), 0);
}

class ComboBoxStringsTest : public testing::Test {
protected:
    void SetUp() override {
        Form = CreateNew<TForm>(Application);
        Combo = new TLSGUniComboBox(Form);
        Combo->SetParent(Form);
        Form->Show();
    }
    void TearDown() override { delete Form; }

    TForm* Form = nullptr;
    TLSGUniComboBox* Combo = nullptr;
};

TEST_F(ComboBoxStringsTest, WideItemsThroughTheWindow) {
    TComboBoxStrings* items = Combo->Items();
    EXPECT_EQ(items->Language(), GetUserDefaultLCID());
    items->Add(u"\u0E01\u0E02");  // characters outside code page 936
    items->Add(u"Plain");
    items->Insert(0, u"First");
    EXPECT_EQ(Lines(*items), (std::vector<WideString>{u"First", u"\u0E01\u0E02", u"Plain"}));
    EXPECT_EQ(items->IndexOf(u"plain"), 2);
    EXPECT_EQ(items->IndexOf(u"\u0E01\u0E02"), 1);
    EXPECT_EQ(Combo->AnsiItems()->Count(), 3);

    Combo->SetText(u"\u0E03 typed");
    items->Clear();
    EXPECT_EQ(items->GetCount(), 0);
    EXPECT_EQ(Combo->Text(), u"\u0E03 typed") << "clearing keeps the edit's text";
}

TEST_F(ComboBoxStringsTest, StoredAsWideStrings) {
    Combo->SetName("Combo");
    Combo->Items()->Add(u"\u0E01");
    Combo->Items()->Add(u"two");
    TMemoryStream stream;
    stream.WriteComponent(Combo);
    const std::string bytes(static_cast<const char*>(stream.Memory()), size_t(stream.Size()));
    EXPECT_NE(bytes.find("Items.WideStrings"), std::string::npos);

    auto* copy = new TLSGUniComboBox(Form);
    copy->SetParent(Form);
    stream.SetPosition(0);
    stream.ReadComponent(copy);
    EXPECT_EQ(Lines(*copy->Items()), (std::vector<WideString>{u"\u0E01", u"two"}));

    auto* empty = new TLSGUniComboBox(Form);
    TMemoryStream emptyStream;
    emptyStream.WriteComponent(empty);
    const std::string emptyBytes(static_cast<const char*>(emptyStream.Memory()), size_t(emptyStream.Size()));
    EXPECT_EQ(emptyBytes.find("WideStrings"), std::string::npos) << "no lines and no ancestor: nothing stored";
}

}  // namespace
