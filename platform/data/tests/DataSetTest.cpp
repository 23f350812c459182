#include "platform/data/DataSet.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

#include "platform/data/DataSource.h"
#include "platform/data/MemDataSet.h"
#include "platform/data/tests/EvenIdFilter.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/VarArrays.h"

namespace {

// Hears every data-set event and every link hook, in one log.
class TLog : public TObject {
public:
    std::vector<String> Lines;
    String Take() {
        String all;
        for (const String& line : Lines)
            all += (all.empty() ? "" : " ") + line;
        Lines.clear();
        return all;
    }
#define HX_LOG_HANDLER(Name) \
    void Name(TDataSet*) { Lines.push_back(#Name); }
    HX_LOG_HANDLER(BeforeOpen)
    HX_LOG_HANDLER(AfterOpen)
    HX_LOG_HANDLER(BeforeClose)
    HX_LOG_HANDLER(AfterClose)
    HX_LOG_HANDLER(BeforeInsert)
    HX_LOG_HANDLER(AfterInsert)
    HX_LOG_HANDLER(BeforeEdit)
    HX_LOG_HANDLER(AfterEdit)
    HX_LOG_HANDLER(BeforePost)
    HX_LOG_HANDLER(AfterPost)
    HX_LOG_HANDLER(BeforeCancel)
    HX_LOG_HANDLER(AfterCancel)
    HX_LOG_HANDLER(BeforeDelete)
    HX_LOG_HANDLER(AfterDelete)
    HX_LOG_HANDLER(BeforeScroll)
    HX_LOG_HANDLER(AfterScroll)
    HX_LOG_HANDLER(OnNewRecord)
#undef HX_LOG_HANDLER
};

class TLogLink : public TDataLink {
public:
    explicit TLogLink(TLog& log) : FLog(log) {}
    bool Refuses = false;  // the value the link holds is refused when it writes it

protected:
    void ActiveChanged() override { FLog.Lines.push_back(Active() ? "link:Active" : "link:Inactive"); }
    void EditingChanged() override { FLog.Lines.push_back(Editing() ? "link:Editing" : "link:Browsing"); }
    void DataSetChanged() override { FLog.Lines.push_back("link:Changed"); }
    void DataSetScrolled(Integer distance) override {
        FLog.Lines.push_back("link:Scrolled" + std::to_string(distance));
    }
    void RecordChanged(TField* field) override {
        FLog.Lines.push_back("link:Record(" + (field ? field->FieldName() : String("nil")) + ")");
    }
    void LayoutChanged() override { FLog.Lines.push_back("link:Layout"); }
    void UpdateData() override {
        FLog.Lines.push_back("link:UpdateData");
        if (Refuses) throw EDatabaseError("refused");
    }
    void CheckBrowseMode() override { FLog.Lines.push_back("link:CheckBrowse"); }

private:
    TLog& FLog;
};

class DataSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        FSet.FieldDefs().Add("ID", ftInteger, 0, true);
        FSet.FieldDefs().Add("Name", ftString, 20);
        FSet.FieldDefs().Add("Value", ftFloat);
        FSet.CreateDataSet();
        const std::tuple<int, const char*, double> rows[] = {
            {1, "alpha", 1.5}, {2, "Beta", 2.5}, {3, "gamma", 3.5}, {4, "beta", 4.5}, {5, "delta", 5.5}};
        for (const auto& [id, name, value] : rows) {
            FSet.Append();
            FSet.FieldByName("ID")->SetAsInteger(id);
            FSet.FieldByName("Name")->SetAsString(name);
            FSet.FieldByName("Value")->SetAsFloat(value);
            FSet.Post();
        }
        FSet.First();
    }

    void Listen() {
        FSet.BeforeOpen = TDataSetNotifyEvent::Of<&TLog::BeforeOpen>(&FLog);
        FSet.AfterOpen = TDataSetNotifyEvent::Of<&TLog::AfterOpen>(&FLog);
        FSet.BeforeClose = TDataSetNotifyEvent::Of<&TLog::BeforeClose>(&FLog);
        FSet.AfterClose = TDataSetNotifyEvent::Of<&TLog::AfterClose>(&FLog);
        FSet.BeforeInsert = TDataSetNotifyEvent::Of<&TLog::BeforeInsert>(&FLog);
        FSet.AfterInsert = TDataSetNotifyEvent::Of<&TLog::AfterInsert>(&FLog);
        FSet.BeforeEdit = TDataSetNotifyEvent::Of<&TLog::BeforeEdit>(&FLog);
        FSet.AfterEdit = TDataSetNotifyEvent::Of<&TLog::AfterEdit>(&FLog);
        FSet.BeforePost = TDataSetNotifyEvent::Of<&TLog::BeforePost>(&FLog);
        FSet.AfterPost = TDataSetNotifyEvent::Of<&TLog::AfterPost>(&FLog);
        FSet.BeforeCancel = TDataSetNotifyEvent::Of<&TLog::BeforeCancel>(&FLog);
        FSet.AfterCancel = TDataSetNotifyEvent::Of<&TLog::AfterCancel>(&FLog);
        FSet.BeforeDelete = TDataSetNotifyEvent::Of<&TLog::BeforeDelete>(&FLog);
        FSet.AfterDelete = TDataSetNotifyEvent::Of<&TLog::AfterDelete>(&FLog);
        FSet.BeforeScroll = TDataSetNotifyEvent::Of<&TLog::BeforeScroll>(&FLog);
        FSet.AfterScroll = TDataSetNotifyEvent::Of<&TLog::AfterScroll>(&FLog);
        FSet.OnNewRecord = TDataSetNotifyEvent::Of<&TLog::OnNewRecord>(&FLog);
        FSource.SetDataSet(&FSet);
        FLink.SetDataSource(&FSource);
        FLog.Lines.clear();
    }

    Integer Id() const { return FSet.FieldByName("ID")->AsInteger(); }

    TMemDataSet FSet{nullptr};
    TDataSource FSource{nullptr};
    TLog FLog;
    TLogLink FLink{FLog};
};

TEST_F(DataSetTest, EventsAndLinkNotificationsComeInOrder) {
    Listen();
    struct {
        const char* action;
        std::function<void(TDataSet&)> run;
        const char* log;
    } cases[] = {
        {"next", [](TDataSet& d) { d.Next(); }, "link:CheckBrowse BeforeScroll link:Scrolled1 AfterScroll"},
        {"edit", [](TDataSet& d) { d.Edit(); }, "link:CheckBrowse BeforeEdit link:Editing link:Record(nil) AfterEdit"},
        {"write", [](TDataSet& d) { d.FieldByName("Name")->SetAsString("x"); }, "link:Record(Name)"},
        {"post", [](TDataSet& d) { d.Post(); },
         "link:UpdateData link:CheckBrowse BeforePost link:Browsing link:Changed AfterPost"},
        {"insert", [](TDataSet& d) { d.Insert(); },
         "link:CheckBrowse BeforeInsert BeforeScroll link:Editing OnNewRecord link:Changed AfterInsert AfterScroll"},
        {"cancel", [](TDataSet& d) { d.Cancel(); },
         "link:CheckBrowse BeforeCancel link:Browsing link:Changed AfterCancel"},
        {"delete", [](TDataSet& d) { d.Delete(); },
         "link:CheckBrowse BeforeDelete BeforeScroll link:Changed AfterDelete AfterScroll"},
        {"first", [](TDataSet& d) { d.First(); }, "link:CheckBrowse BeforeScroll link:Changed AfterScroll"},
        {"prior at the start", [](TDataSet& d) { d.Prior(); }, "link:CheckBrowse BeforeScroll AfterScroll"},
        // An unmodified edit is cancelled by the move.
        {"edit, then move",
         [](TDataSet& d) {
             d.Edit();
             d.Next();
         },
         "link:CheckBrowse BeforeEdit link:Editing link:Record(nil) AfterEdit link:CheckBrowse link:UpdateData "
         "link:CheckBrowse BeforeCancel link:Browsing link:Changed AfterCancel BeforeScroll link:Scrolled1 "
         "AfterScroll"},
        {"close", [](TDataSet& d) { d.Close(); }, "BeforeClose link:Inactive AfterClose"},
        // The in-memory set opens empty: no record to scroll to.
        {"open", [](TDataSet& d) { d.Open(); }, "BeforeOpen link:Active AfterOpen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        c.run(FSet);
        EXPECT_EQ(FLog.Take(), c.log);
    }
}

TEST_F(DataSetTest, SwappingOneOpenSetForAnotherReconnectsTheLinks) {
    Listen();
    TMemDataSet other(nullptr);
    other.FieldDefs().Add("ID", ftInteger);
    other.CreateDataSet();
    FSource.SetDataSet(&other);
    EXPECT_EQ(FLog.Take(), "link:Inactive link:Active");
    EXPECT_EQ(FLink.DataSet(), &other);
    FSource.SetDataSet(nullptr);
    EXPECT_EQ(FLog.Take(), "link:Inactive");
}

// A source about to let its links lose the record being edited (disabled, or its data set taken away) lets
// them write what they hold first; a refusal raises and the source stays as it was.
TEST_F(DataSetTest, ASourceLetsItsLinksWriteBeforeTheyLoseTheRecord) {
    const struct {
        const char* Name;
        bool Editing;
        bool Refuses;
        std::function<void(TDataSource&)> Leave;
        const char* Log;
    } cases[] = {
        {"disabled while editing", true, false, [](TDataSource& s) { s.SetEnabled(false); },
         "link:UpdateData link:Inactive link:Browsing"},
        {"disabled while browsing", false, false, [](TDataSource& s) { s.SetEnabled(false); }, "link:Inactive"},
        {"the data set taken while editing", true, false, [](TDataSource& s) { s.SetDataSet(nullptr); },
         "link:UpdateData link:Inactive link:Browsing"},
        {"disabled while editing, refused", true, true, [](TDataSource& s) { s.SetEnabled(false); }, "link:UpdateData"},
        {"the data set taken while editing, refused", true, true, [](TDataSource& s) { s.SetDataSet(nullptr); },
         "link:UpdateData"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Listen();
        FSource.SetEnabled(true);
        if (FSet.State() != dsBrowse) FSet.Cancel();
        if (c.Editing) FSet.Edit();
        FLog.Lines.clear();
        FLink.Refuses = c.Refuses;
        if (c.Refuses)
            EXPECT_THROW(c.Leave(FSource), EDatabaseError);
        else
            c.Leave(FSource);
        FLink.Refuses = false;
        EXPECT_EQ(FLog.Take(), c.Log);
        EXPECT_EQ(c.Refuses, FLink.Active()) << "a refusal keeps the link on its record";
        EXPECT_EQ(c.Editing, FSet.State() == dsEdit);
    }
}

TEST_F(DataSetTest, RequiredFieldBlocksPostAndKeepsTheEdit) {
    FSet.Append();
    FSet.FieldByName("Name")->SetAsString("new");
    try {
        FSet.Post();
        FAIL() << "posted without ID";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "Field 'ID' must have a value");
    }
    EXPECT_EQ(FSet.State(), dsInsert);
    EXPECT_EQ(FSet.FieldByName("Name")->AsString(), "new");
    FSet.FieldByName("ID")->SetAsInteger(6);
    FSet.Post();
    EXPECT_EQ(FSet.RecordCount(), 6);
    EXPECT_EQ(FSet.RecNo(), 6);
}

TEST_F(DataSetTest, WritesOutsideEditAndUnknownFieldsRaise) {
    FSet.SetName("People");
    const struct {
        const char* what;
        std::function<void()> run;
        const char* message;
    } cases[] = {
        {"write in browse", [&] { FSet.FieldByName("ID")->SetAsInteger(9); },
         "People: Dataset not in edit or insert mode"},
        {"unknown field", [&] { FSet.FieldByName("Nope"); }, "People: Field 'Nope' not found"},
        {"post in browse", [&] { FSet.Post(); }, "People: Dataset not in edit or insert mode"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.run();
            ADD_FAILURE() << "no error";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
    EXPECT_EQ(Id(), 1);
}

TEST_F(DataSetTest, NavigationReportsDistanceAndEnds) {
    struct {
        std::function<Integer(TDataSet&)> move;
        Integer moved, id;
        bool bof, eof;
    } steps[] = {
        {[](TDataSet& d) { return d.MoveBy(2); }, 2, 3, false, false},
        {[](TDataSet& d) { return d.MoveBy(10); }, 2, 5, false, true},
        {[](TDataSet& d) { return d.MoveBy(1); }, 0, 5, false, true},
        {[](TDataSet& d) { return d.MoveBy(-1); }, -1, 4, false, false},
        {[](TDataSet& d) { return d.MoveBy(-9); }, -3, 1, true, false},
        {[](TDataSet& d) {
             d.Last();
             return 0;
         },
         0, 5, false, true},
        {[](TDataSet& d) {
             d.SetRecNo(2);
             return 0;
         },
         0, 2, false, false},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(steps[i].move(FSet), steps[i].moved);
        EXPECT_EQ(Id(), steps[i].id);
        EXPECT_EQ(FSet.Bof(), steps[i].bof);
        EXPECT_EQ(FSet.Eof(), steps[i].eof);
    }
    Integer seen = 0;
    for (FSet.First(); !FSet.Eof(); FSet.Next())
        ++seen;
    EXPECT_EQ(seen, 5);
}

TEST_F(DataSetTest, BookmarksSurviveInsertAndDeleteOfOthers) {
    FSet.SetRecNo(3);
    const TBookmark gamma = FSet.Bookmark();
    FSet.First();
    const TBookmark alpha = FSet.Bookmark();
    FSet.Insert();                  // before alpha
    EXPECT_EQ(FSet.Bookmark(), 0);  // no bookmark until posted
    FSet.FieldByName("ID")->SetAsInteger(0);
    FSet.Post();
    EXPECT_EQ(FSet.RecNo(), 1);
    EXPECT_NE(FSet.Bookmark(), alpha);
    FSet.GotoBookmark(alpha);
    FSet.Delete();
    EXPECT_FALSE(FSet.BookmarkValid(alpha));
    FSet.GotoBookmark(gamma);
    EXPECT_EQ(FSet.FieldByName("Name")->AsString(), "gamma");
    EXPECT_EQ(FSet.CompareBookmarks(gamma, FSet.Bookmark()), 0);
    FSet.First();
    EXPECT_EQ(FSet.CompareBookmarks(FSet.Bookmark(), gamma), -1);
    EXPECT_EQ(FSet.CompareBookmarks(gamma, 0), 1);
    EXPECT_THROW(FSet.GotoBookmark(alpha), EDatabaseError);
}

TEST_F(DataSetTest, FilterSkipsRecordsInNavigationCountsAndSearch) {
    TEvenIdFilter filter;
    FSet.SetOnFilterRecord(TFilterRecordEvent::Of<&TEvenIdFilter::Filter>(&filter));
    FSet.SetFiltered(true);
    EXPECT_EQ(FSet.RecordCount(), 2);
    std::vector<Integer> ids;
    for (FSet.First(); !FSet.Eof(); FSet.Next())
        ids.push_back(Id());
    EXPECT_EQ(ids, (std::vector<Integer>{2, 4}));
    EXPECT_FALSE(FSet.Locate("ID", {Int64(3)}));
    // A posted record that fails the filter leaves the view.
    FSet.First();
    FSet.Edit();
    FSet.FieldByName("ID")->SetAsInteger(7);
    FSet.Post();
    EXPECT_EQ(FSet.RecordCount(), 1);
    EXPECT_EQ(Id(), 4);
    FSet.SetFiltered(false);
    EXPECT_EQ(FSet.RecordCount(), 5);
}

// Looked-up names are remembered; a rename or new fields must not leave an old answer behind.
// Every change of the list, and every other list, shows a version of its own: a reader that keeps fields
// found once never reads one that is gone or renamed.
TEST_F(DataSetTest, FieldsAreFoundWithoutCaseAfterRenamesAndReopening) {
    std::set<UInt64> versions{FSet.Fields().Version(), TMemDataSet(nullptr).Fields().Version()};
    TField* name = FSet.FieldByName("name");
    EXPECT_EQ(FSet.FindField("NAME"), name);
    name->SetFieldName("Title");
    versions.insert(FSet.Fields().Version());
    EXPECT_EQ(FSet.FindField("name"), nullptr);
    EXPECT_EQ(FSet.FindField("tITLE"), name);
    EXPECT_THROW(FSet.FieldByName("Name"), EDatabaseError);
    FSet.Close();  // the default fields go
    versions.insert(FSet.Fields().Version());
    EXPECT_EQ(FSet.FindField("Title"), nullptr);
    EXPECT_EQ(FSet.FindField("ID"), nullptr);
    FSet.CreateDataSet();
    versions.insert(FSet.Fields().Version());
    EXPECT_EQ(versions.size(), 5u);
    FSet.Append();
    FSet.FieldByName("id")->SetAsInteger(9);
    FSet.Post();
    EXPECT_EQ(FSet.FieldByName("ID")->AsInteger(), 9);
}

TEST_F(DataSetTest, LocateAndLookup) {
    const TLocateOptions caseless = 1u << loCaseInsensitive, partial = 1u << loPartialKey;
    struct {
        const char* keys;
        Variant values;
        TLocateOptions options;
        Integer id;  // 0: not found
    } cases[] = {
        {"Name", "beta", 0, 4},
        {"Name", "BETA", caseless, 2},
        {"Name", "gam", 0, 0},
        {"Name", "gam", partial, 3},
        {"Name", WideString(u"GA"), caseless | partial, 3},
        {"ID", "5", 0, 5},  // a key text converts to the field's type
        {"Value", 2, 0, 0},
        {"Name;Value", VarArrayOf({"beta", 4.5}), 0, 4},
        {"Name;Value", VarArrayOf({"beta", 2.5}), 0, 0},
        {"Name", Null, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(String(c.keys) + " #" + std::to_string(&c - cases));
        FSet.First();
        EXPECT_EQ(FSet.Locate(c.keys, c.values, c.options), c.id != 0);
        EXPECT_EQ(Id(), c.id ? c.id : 1);
    }
    FSet.First();
    const Variant both = FSet.Lookup("ID", 3, "Name;Value");
    ASSERT_TRUE(VarIsArray(both));
    EXPECT_EQ(VarArrayGet(both, {0}).AsString(), "gamma");
    EXPECT_EQ(VarArrayGet(both, {1}).AsDouble(), 3.5);
    EXPECT_EQ(FSet.Lookup("Name", "delta", "ID").VType(), varInteger);
    EXPECT_TRUE(VarIsNull(FSet.Lookup("ID", 9, "Name")));
    EXPECT_EQ(Id(), 1);
    EXPECT_THROW(FSet.Locate("ID;Name", 1), EDatabaseError);
}

TEST_F(DataSetTest, DisabledControlsHearOneChangeAtTheEndAndHandOverTheirValues) {
    Listen();
    FSet.DisableControls();
    FSet.DisableControls();
    FSet.Next();
    FSet.Edit();
    FSet.EnableControls();
    EXPECT_EQ(FLog.Take(), "BeforeScroll AfterScroll BeforeEdit AfterEdit");
    FSet.EnableControls();
    EXPECT_EQ(FLog.Take(), "link:Editing link:Changed");
    EXPECT_FALSE(FSet.ControlsDisabled());
    // A record that leaves edit meanwhile (a walk moves on) still takes what they hold.
    FSet.DisableControls();
    FSet.Next();
    EXPECT_EQ(FLog.Take(), "link:UpdateData BeforeCancel AfterCancel BeforeScroll AfterScroll");
    FSet.EnableControls();
    EXPECT_EQ(FLog.Take(), "link:Browsing link:Changed");
}

TEST_F(DataSetTest, LinkWindowFollowsTheCurrentRecord) {
    Listen();
    FLink.SetBufferCount(3);
    EXPECT_EQ(FSet.BufferCount(), 3);
    struct {
        Integer move;
        const char* log;
        Integer active;
    } steps[] = {
        {1, "BeforeScroll link:Scrolled0 AfterScroll", 1},
        {2, "BeforeScroll link:Scrolled1 AfterScroll", 2},
        {1, "BeforeScroll link:Scrolled1 AfterScroll", 2},
        {-3, "BeforeScroll link:Scrolled-1 AfterScroll", 0},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.move);
        FSet.MoveBy(s.move);
        String log = FLog.Take();
        // CheckBrowse comes first on every move; the rest is the point here.
        EXPECT_EQ(log.substr(log.find(' ') + 1), s.log);
        EXPECT_EQ(FLink.ActiveRecord(), s.active);
        EXPECT_EQ(FLink.RecordCount(), 3);
    }
    // Fields read the window's other records while the active record is set, then the current again.
    // So do the bookmark and the record number.
    const Integer current = Id();
    const TBookmark currentMark = FSet.Bookmark();
    const Integer currentRecNo = FSet.RecNo();
    FLink.SetActiveRecord(2);
    EXPECT_EQ(Id(), current + 2);
    EXPECT_EQ(FSet.CompareBookmarks(FSet.Bookmark(), currentMark), 1);
    EXPECT_EQ(FSet.RecNo(), currentRecNo + 2);
    FLink.SetActiveRecord(0);
    EXPECT_EQ(Id(), current);
    EXPECT_EQ(FSet.Bookmark(), currentMark);
    EXPECT_EQ(FSet.RecNo(), currentRecNo);
}

TEST_F(DataSetTest, FieldConversions) {
    FSet.Edit();
    TField* id = FSet.FieldByName("ID");
    TField* name = FSet.FieldByName("Name");
    TField* value = FSet.FieldByName("Value");
    name->SetAsString("42");
    EXPECT_EQ(name->AsInteger(), 42);
    value->SetAsString("2.25");
    EXPECT_EQ(value->AsFloat(), 2.25);
    EXPECT_EQ(value->AsInteger(), 2);  // half to even
    EXPECT_EQ(value->AsString(), "2.25");
    id->SetAsFloat(7.6);
    EXPECT_EQ(id->AsString(), "8");
    EXPECT_THROW(id->SetAsString("seven"), EConvertError);
    EXPECT_THROW(id->AsBoolean(), EDatabaseError);
    id->SetAsString("");
    EXPECT_TRUE(id->IsNull());
    EXPECT_EQ(id->AsInteger(), 0);
    EXPECT_TRUE(VarIsNull(id->Value()));
    FSet.SetFieldValues("ID;Name", VarArrayOf({WideString(u"12"), 3}));
    EXPECT_EQ(id->Value().VType(), varInteger);
    EXPECT_EQ(VarArrayGet(FSet.FieldValues("Name;ID"), {1}).AsInteger(), 12);
    EXPECT_EQ(FSet.FieldValues("Name").AsString(), "3");
    EXPECT_EQ(id->Alignment(), taRightJustify);
    EXPECT_EQ(name->Alignment(), taLeftJustify);

    auto* number = static_cast<TFloatField*>(value);
    number->SetDisplayFormat("0.000");
    EXPECT_EQ(value->DisplayText(), "2.250");
    EXPECT_EQ(value->Text(), "2.250");
    number->SetEditFormat("0.0");
    EXPECT_EQ(value->Text(), "2.3");
}

TEST_F(DataSetTest, SmallIntegerAndBooleanFieldsCheckWhatTheyTake) {
    TMemDataSet set(nullptr);
    set.FieldDefs().Add("S", ftSmallint);
    set.FieldDefs().Add("B", ftBoolean);
    set.FieldDefs().Add("D", Db::ftDate);
    set.FieldDefs().Add("C", Db::ftCurrency);
    set.CreateDataSet();
    set.Append();
    TField* s = set.FieldByName("S");
    TField* b = set.FieldByName("B");
    EXPECT_THROW(s->SetAsInteger(40000), EDatabaseError);
    s->SetAsInteger(-5);
    EXPECT_EQ(s->AsInteger(), -5);
    static_cast<TBooleanField*>(b)->SetDisplayValues("是;否");
    b->SetAsString("否");
    EXPECT_FALSE(b->AsBoolean());
    EXPECT_EQ(b->DisplayText(), "否");
    EXPECT_THROW(b->SetAsString("maybe"), EDatabaseError);

    TField* d = set.FieldByName("D");
    d->SetAsDateTime(39581.75);  // 2008-05-13 18:00
    static_cast<TDateTimeField*>(d)->SetDisplayFormat("yyyy-mm-dd hh:nn");
    EXPECT_EQ(d->DisplayText(), "2008-05-13 18:00");
    EXPECT_EQ(d->Value().VType(), varDate);
    EXPECT_THROW(d->AsFloat(), EDatabaseError);
    TField* c = set.FieldByName("C");
    c->SetAsFloat(5e9);
    EXPECT_THROW(c->AsInteger(), EDatabaseError);  // no silent wrap
    c->SetAsCurrency(Currency::FromRaw(12345));
    EXPECT_EQ(c->AsCurrency().Raw, 12345);
    EXPECT_EQ(c->Value().VType(), varCurrency);
}

class TCalc : public TObject {
public:
    void Calc(TDataSet* dataSet) {
        dataSet->FieldByName("Double")->SetAsFloat(dataSet->FieldByName("Value")->AsFloat() * 2);
    }
};

TEST_F(DataSetTest, CalculatedAndLookupFields) {
    FSet.Close();
    TMemDataSet codes(nullptr);
    codes.FieldDefs().Add("Code", ftInteger);
    codes.FieldDefs().Add("Text", ftString, 10);
    codes.CreateDataSet();
    for (int i = 1; i <= 3; ++i) {
        codes.Append();
        codes.FieldByName("Code")->SetAsInteger(i);
        codes.FieldByName("Text")->SetAsString("code" + std::to_string(i));
        codes.Post();
    }
    // Persistent fields: the data fields plus one calculated and one lookup field.
    std::vector<std::unique_ptr<TField>> fields;
    for (Integer i = 0; i < FSet.FieldDefs().Count(); ++i) {
        const TFieldDef& def = FSet.FieldDefs().Items(i);
        fields.emplace_back(CreateFieldOfType(def.DataType, nullptr))->SetFieldName(def.Name);
        fields.back()->SetDataSet(&FSet);
    }
    auto* twice = new TFloatField(nullptr);
    fields.emplace_back(twice);
    twice->SetFieldName("Double");
    twice->SetFieldKind(fkCalculated);
    twice->SetDataSet(&FSet);
    auto* text = new TStringField(nullptr);
    fields.emplace_back(text);
    text->SetFieldName("CodeText");
    text->SetFieldKind(fkLookup);
    text->SetLookupDataSet(&codes);
    text->SetKeyFields("ID");
    text->SetLookupKeyFields("Code");
    text->SetLookupResultField("Text");
    text->SetDataSet(&FSet);
    TCalc calc;
    FSet.OnCalcFields = TDataSetNotifyEvent::Of<&TCalc::Calc>(&calc);

    FSet.Open();  // the set kept no records when closed: add two
    for (int i = 2; i <= 4; i += 2) {
        FSet.Append();
        FSet.FieldByName("ID")->SetAsInteger(i);
        FSet.FieldByName("Value")->SetAsFloat(i + 0.5);
        FSet.Post();
    }
    FSet.First();
    EXPECT_EQ(twice->AsFloat(), 5.0);
    EXPECT_EQ(text->AsString(), "code2");
    FSet.Next();
    EXPECT_EQ(twice->AsFloat(), 9.0);
    EXPECT_TRUE(text->IsNull());  // no code 4
    FSet.Edit();
    FSet.FieldByName("Value")->SetAsFloat(1);
    EXPECT_EQ(twice->AsFloat(), 2.0);
    EXPECT_THROW(twice->SetAsFloat(3), EDatabaseError);
    FSet.Cancel();
    EXPECT_EQ(twice->AsFloat(), 9.0);
    FSet.Close();
}

}  // namespace

namespace {

void AddRows(TMemDataSet& set, const std::vector<std::pair<int, int>>& rows) {
    for (const auto& [order, line] : rows) {
        set.Append();
        set.FieldByName("OrderNo")->SetAsInteger(order);
        set.FieldByName("Line")->SetAsInteger(line);
        set.Post();
    }
}

TEST(MasterDetailTest, DetailShowsTheMastersRecordsAndTakesItsKey) {
    TMemDataSet master(nullptr), detail(nullptr);
    master.FieldDefs().Add("OrderNo", ftInteger);
    master.FieldDefs().Add("Line", ftInteger);
    master.CreateDataSet();
    AddRows(master, {{1, 0}, {2, 0}, {3, 0}});
    detail.FieldDefs().Add("OrderNo", ftInteger);
    detail.FieldDefs().Add("Line", ftInteger);
    detail.CreateDataSet();
    AddRows(detail, {{1, 1}, {2, 1}, {1, 2}});
    TDataSource masterSource(nullptr), detailSource(nullptr);
    masterSource.SetDataSet(&master);
    detailSource.SetDataSet(&detail);
    detail.SetMasterFields("OrderNo");
    detail.SetMasterSource(&masterSource);
    EXPECT_EQ(GetObjectProp(&detail, "MasterSource"), &masterSource);

    const struct {
        std::function<void()> masterMove;
        Integer count;
    } steps[] = {
        {[&] { master.First(); }, 2},
        {[&] { master.Next(); }, 1},
        {[&] { master.Next(); }, 0},
        {[&] { master.Close(); }, 3},  // no master: no range
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        steps[i].masterMove();
        EXPECT_EQ(detail.RecordCount(), steps[i].count);
    }
    master.Open();
    AddRows(master, {{7, 0}});
    detail.Append();
    EXPECT_EQ(detail.FieldByName("OrderNo")->AsInteger(), 7);
    detail.FieldByName("Line")->SetAsInteger(1);
    detail.Post();
    EXPECT_EQ(detail.RecordCount(), 1);
    // A source is linked to a set when following it (and its masters) leads back to that set.
    EXPECT_TRUE(master.IsLinkedTo(&detailSource));
    EXPECT_FALSE(detail.IsLinkedTo(&masterSource));
    EXPECT_THROW(master.SetMasterSource(&detailSource), EDatabaseError);
    EXPECT_TRUE(masterSource.IsLinkedTo(&detail));
    EXPECT_THROW(masterSource.SetDataSet(&detail), EDatabaseError);
}

}  // namespace

namespace {

class TFieldHandlers : public TObject {
public:
    std::vector<String> Log;
    void Validate(TField* field) {
        Log.push_back("validate " + field->AsString());
        if (field->AsString() == "bad") throw EDatabaseError("refused");
    }
    void Change(TField* field) { Log.push_back("change " + field->AsString()); }
    void GetText(TField* field, String& text, bool display) { text = (display ? "<" : "[") + field->AsString(); }
    void SetText(TField* field, const String& text) { field->SetAsString(text + "!"); }
    void DataChange(TObject*, TField* field) { Log.push_back("data " + (field ? field->FieldName() : "nil")); }
    void StateChange(TObject*) { Log.push_back("state"); }
};

class TFocusLink : public TDataLink {
public:
    TField* Focused = nullptr;
    Integer Layouts = 0;

protected:
    void FocusControl(TField** field) override {
        Focused = *field;
        *field = nullptr;
    }
    void LayoutChanged() override { ++Layouts; }
};

TEST(FieldEventsTest, ValidateChangeTextAndSourceHandlers) {
    TMemDataSet set(nullptr);
    set.FieldDefs().Add("Name", ftString, 10);
    set.CreateDataSet();
    TFieldHandlers h;
    TField* name = set.FieldByName("Name");
    name->OnValidate = TFieldNotifyEvent::Of<&TFieldHandlers::Validate>(&h);
    name->OnChange = TFieldNotifyEvent::Of<&TFieldHandlers::Change>(&h);
    TDataSource source(nullptr);
    source.OnDataChange = TDataChangeEvent::Of<&TFieldHandlers::DataChange>(&h);
    source.OnStateChange = TNotifyEvent::Of<&TFieldHandlers::StateChange>(&h);
    source.SetDataSet(&set);
    TFocusLink link;
    link.SetDataSource(&source);
    h.Log.clear();

    set.Append();
    name->SetAsString("ok");
    EXPECT_THROW(name->SetAsString("bad"), EDatabaseError);
    EXPECT_EQ(name->AsString(), "ok");  // the refused value is gone
    EXPECT_EQ(h.Log,
              (std::vector<String>{"state", "data nil", "validate ok", "data Name", "change ok", "validate bad"}));

    name->OnGetText = TFieldGetTextEvent::Of<&TFieldHandlers::GetText>(&h);
    name->OnSetText = TFieldSetTextEvent::Of<&TFieldHandlers::SetText>(&h);
    name->SetText("x");
    EXPECT_EQ(name->DisplayText(), "<x!");
    EXPECT_EQ(name->Text(), "[x!");

    name->FocusControl();
    EXPECT_EQ(link.Focused, name);
    name->SetVisible(false);
    name->SetDisplayLabel("名称");
    EXPECT_EQ(link.Layouts, 2);
    EXPECT_EQ(name->DisplayName(), "名称");

    // A disabled source turns its links off; without AutoEdit a link cannot start an edit.
    set.Post();
    source.SetEnabled(false);
    EXPECT_FALSE(link.Active());
    source.SetEnabled(true);
    source.SetAutoEdit(false);
    EXPECT_FALSE(link.Edit());
    source.SetAutoEdit(true);
    EXPECT_TRUE(link.Edit());
    EXPECT_EQ(set.State(), dsEdit);
}

}  // namespace
