#include "platform/data/ClientDataSet.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/data/DataPacket.h"
#include "platform/data/RecordBytes.h"
#include "platform/data/tests/EvenIdFilter.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/VarArrays.h"

namespace {

// A source set with every storage kind and a null.
void Fill(TMemDataSet& set) {
    set.FieldDefs().Add("ID", ftInteger, 0, true);
    set.FieldDefs().Add("Name", ftString, 20);
    set.FieldDefs().Add("Value", ftFloat);
    set.FieldDefs().Add("Raw", ftBlob);
    set.CreateDataSet();
    const std::tuple<int, const char*, double> rows[] = {{1, "接地", 1.25}, {2, "b", -0.5}, {3, "", 1e300}};
    for (const auto& [id, name, value] : rows) {
        set.Append();
        set.FieldByName("ID")->SetAsInteger(id);
        set.FieldByName("Name")->SetAsString(name);
        set.FieldByName("Value")->SetAsFloat(value);
        if (id == 2) set.FieldByName("Raw")->SetAsString(std::string("\0\xFF", 2));
        set.Post();
    }
}

TEST(ClientDataSetTest, ProviderPacketRoundTrip) {
    TMemDataSet source(nullptr);
    Fill(source);
    source.SetRecNo(2);
    TDataSetProvider provider(nullptr);
    provider.SetDataSet(&source);
    TClientDataSet client(nullptr);
    EXPECT_EQ(client.RecordCount(), 0);
    client.SetData(provider.Data());
    EXPECT_EQ(source.RecNo(), 2);  // the provider leaves the source where it was

    ASSERT_TRUE(client.Active());
    EXPECT_EQ(client.RecordCount(), 3);
    EXPECT_EQ(client.FieldByName("Name")->Size(), 20);
    EXPECT_TRUE(client.FieldByName("ID")->Required());
    String seen;
    for (client.First(); !client.Eof(); client.Next())
        seen += client.FieldByName("ID")->AsString() + "|" + client.FieldByName("Name")->AsString() + "|" +
                client.FieldByName("Value")->AsString() + "|" + (client.FieldByName("Raw")->IsNull() ? "-" : "raw") +
                ";";
    EXPECT_EQ(seen, "1|接地|1.25|-;2|b|-0.5|raw;3||1E300|-;");
    client.Locate("ID", 2);
    EXPECT_EQ(client.FieldByName("Name")->Value().VType(), varString);
    EXPECT_EQ(client.FieldByName("Raw")->AsString(), std::string("\0\xFF", 2));

    // Data of the client gives the same rows again; new data replaces the old rows.
    TClientDataSet copy(nullptr);
    copy.SetData(client.Data());
    EXPECT_EQ(copy.RecordCount(), 3);
    TDataPacket empty;
    empty.Fields.push_back({"X", ftInteger});
    client.SetData(WriteDataPacket(empty));
    EXPECT_TRUE(client.IsEmpty());
    EXPECT_EQ(client.FieldCount(), 1);
    client.SetData(Null);
    EXPECT_FALSE(client.Active());
    EXPECT_TRUE(VarIsNull(client.Data()));
    EXPECT_EQ(client.RecordCount(), 0);
    EXPECT_THROW(client.Open(), EDatabaseError);  // no packet any more
}

String IdsAndNames(TDataSet& set) {
    String seen;
    for (set.First(); !set.Eof(); set.Next())
        seen += set.FieldByName("ID")->AsString() + "|" + set.FieldByName("Name")->AsString() + ";";
    return seen;
}

// The set keeps its records in the packet it was given; records changed, added and deleted afterwards
// hold their own values, and the others keep theirs.
TEST(ClientDataSetTest, RecordsChangedAfterLoadingKeepTheirValues) {
    TMemDataSet source(nullptr);
    Fill(source);
    TDataSetProvider provider(nullptr);
    provider.SetDataSet(&source);
    TClientDataSet client(nullptr);
    client.SetData(provider.Data());
    const String longName(40, 'n');
    client.Edit();
    client.FieldByName("Name")->SetAsString(longName);
    client.Post();
    client.Last();
    client.Delete();
    client.Append();
    client.FieldByName("ID")->SetAsInteger(9);
    client.FieldByName("Name")->SetAsString("new");
    client.Post();
    EXPECT_EQ(IdsAndNames(client), "1|" + longName + ";2|b;9|new;");
    client.First();
    client.Edit();
    client.FieldByName("Name")->SetAsString("c");
    client.Post();
    EXPECT_EQ(IdsAndNames(client), "1|c;2|b;9|new;");

    TClientDataSet copy(nullptr);
    copy.SetData(client.Data());
    EXPECT_EQ(IdsAndNames(copy), "1|c;2|b;9|new;");
}

// The rows a packet carries are the visible ones, however the provider reads them.
TEST(ClientDataSetTest, PacketHoldsTheVisibleRowsWithCalculatedFieldsOrWithout) {
    TMemDataSet source(nullptr);
    Fill(source);
    TEvenIdFilter filter;
    source.SetOnFilterRecord(TFilterRecordEvent::Of<&TEvenIdFilter::Filter>(&filter));
    source.SetFiltered(true);
    TDataSetProvider provider(nullptr);
    provider.SetDataSet(&source);
    TClientDataSet client(nullptr);
    client.SetData(provider.Data());
    EXPECT_EQ(client.RecordCount(), 1);
    EXPECT_EQ(client.FieldByName("Name")->AsString(), "b");

    source.Close();
    source.SetFiltered(false);
    // Persistent fields, fewer than the columns and in another order.
    TStringField* name = new TStringField(nullptr);
    name->SetFieldName("Name");
    name->SetDataSet(&source);
    TIntegerField* id = new TIntegerField(nullptr);
    id->SetFieldName("ID");
    id->SetDataSet(&source);
    source.Open();
    EXPECT_EQ(source.RecordCount(), 0);  // closing dropped the records
    source.Append();
    id->SetAsInteger(5);
    name->SetAsString("e");
    source.Post();
    client.SetData(provider.Data());
    EXPECT_EQ(client.FieldCount(), 2);
    EXPECT_EQ(client.FieldByName("Name")->AsString(), "e");
    source.Close();
    delete id;
    delete name;
}

// A packet may carry a value of another kind than its field's: it is converted as data set values are.
TEST(ClientDataSetTest, PacketValuesOfAnotherKindAreConverted) {
    TDataPacket packet;
    packet.Fields = {{"ID", ftInteger}, {"Name", ftString, 20}, {"Value", ftFloat}};
    packet.Rows = {PackRecord({String("12"), Int64(7), Int64(3)}), PackRecord({Int64(1), String("a"), 0.5})};
    TClientDataSet client(nullptr);
    client.SetData(WriteDataPacket(packet));
    EXPECT_EQ(client.FieldByName("ID")->Data(), TDbValue(Int64(12)));
    EXPECT_EQ(client.FieldByName("Name")->Data(), TDbValue(String("7")));
    EXPECT_EQ(client.FieldByName("Value")->Data(), TDbValue(3.0));
    client.Next();
    EXPECT_EQ(client.FieldByName("Name")->AsString(), "a");
}

TEST(ClientDataSetTest, ClosedSourceIsOpenedForTheReadingAndClosedAgain) {
    TMemDataSet source(nullptr);
    TDataSetProvider provider(nullptr);
    EXPECT_THROW(provider.Data(), EDatabaseError);
    provider.SetDataSet(&source);
    source.FieldDefs().Add("A", ftInteger);
    const String packet = provider.Data().RawString();
    EXPECT_FALSE(source.Active());
    EXPECT_EQ(ReadDataPacket(packet).Fields.size(), 1u);
    TClientDataSet client(nullptr);
    EXPECT_THROW(client.SetData(Variant(3)), EDatabaseError);
    EXPECT_FALSE(client.Active());
}

TEST(ClientDataSetTest, DamagedPacketsAreRefusedAndLeaveTheSetAlone) {
    TMemDataSet source(nullptr);
    Fill(source);
    TDataSetProvider provider(nullptr);
    provider.SetDataSet(&source);
    const String good = provider.Data().RawString();
    TClientDataSet client(nullptr);
    client.SetData(good);

    String badType = good;
    badType[4 + 1 + 4 + 4 + 2] = char(200);  // the first field's type byte
    String hugeCount = good;
    hugeCount.replace(5, 4, "\xFF\xFF\xFF\x7F");
    const String cases[] = {"",      "HXDP",   good.substr(0, good.size() - 1), good + "x", "XXDP" + good.substr(4),
                            badType, hugeCount};
    for (const String& bytes : cases) {
        SCOPED_TRACE(bytes.size());
        EXPECT_THROW(client.SetData(bytes), EDatabaseError);
        EXPECT_EQ(client.RecordCount(), 3);
    }
}

// A set that packs its rows into its arena as it opens, as a query's result does.
class TPackedSet : public TMemDataSet {
public:
    using TMemDataSet::TMemDataSet;
    std::vector<TRecordValues> Rows;

protected:
    void LoadRecords() override {
        for (const TRecordValues& row : Rows)
            AddPackedRecord(Arena().Pack(row));
    }
};

std::vector<TRecordValues> RowsOf(TDataSet& set) {
    std::vector<TRecordValues> rows;
    for (set.First(); !set.Eof(); set.Next())
        rows.push_back({set.Fields()[0]->Data(), set.Fields()[1]->Data()});
    return rows;
}

// A closed set opened for the packet alone hands over the blocks its rows were packed into, several of them for a
// large result; the client reads the same rows from them. A row converted on opening lies elsewhere than
// its turn, and such a set's packet is written as one string.
TEST(ClientDataSetTest, AClosedSetsBlocksOfRowsTravelAsTheyAre) {
    struct {
        const char* name;
        TDbValue odd;  // the first row's ID
        bool handedOver;
    } cases[] = {{"rows as packed", Int64(-1), true}, {"a row converted", String("-1"), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TPackedSet source(nullptr);
        source.FieldDefs().Add("ID", ftInteger);
        source.FieldDefs().Add("Name", ftString, 40);
        source.Rows.push_back({c.odd, String("first")});
        for (int i = 0; i < 40000; ++i)
            source.Rows.push_back({Int64(i), String("row " + std::to_string(i) + " of the result")});
        TDataSetProvider provider(nullptr);
        provider.SetDataSet(&source);
        const Variant packet = provider.Data();
        EXPECT_FALSE(source.Active());
        EXPECT_EQ(packet.VType() != varString, c.handedOver);
        EXPECT_EQ(PacketParts(packet).size() > 2, c.handedOver);

        TClientDataSet client(nullptr);
        client.SetData(packet);
        std::vector<TRecordValues> expected = source.Rows;
        expected[0][0] = Int64(-1);
        EXPECT_EQ(RowsOf(client), expected);
        TClientDataSet copy(nullptr);
        copy.SetData(client.Data());
        EXPECT_EQ(RowsOf(copy), expected);
    }
}

// Runs of rows that do not end with a row, or hold more or fewer rows than the head counts, are refused.
TEST(ClientDataSetTest, DamagedRunsOfRowsAreRefusedAndLeaveTheSetAlone) {
    const std::vector<TFieldDef> fields = {{"ID", ftInteger}, {"Name", ftString, 20}};
    const String a = PackRecord({Int64(1), String("a")}), b = PackRecord({Int64(2), String("b")});
    TClientDataSet client(nullptr);
    client.SetData(DataPacketOfRuns(DataPacketHead(fields, 2, 0), {a, b}));
    EXPECT_EQ(RowsOf(client), (std::vector<TRecordValues>{{Int64(1), String("a")}, {Int64(2), String("b")}}));

    struct {
        const char* name;
        size_t count;
        std::vector<String> runs;
    } cases[] = {{"a row cut between runs", 2, {a + b.substr(0, 2), b.substr(2)}},
                 {"a row more", 1, {a, b}},
                 {"a row fewer", 3, {a, b}},
                 {"no runs", 1, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(client.SetData(DataPacketOfRuns(DataPacketHead(fields, c.count, 0), c.runs)), EDatabaseError);
        EXPECT_EQ(client.RecordCount(), 2);
    }
    EXPECT_THROW(client.SetData(VarArrayOf({Variant(DataPacketHead(fields, 0, 0)), Variant(3)})), EDatabaseError);
    EXPECT_EQ(client.RecordCount(), 2);
}

// A field the set cannot make, after one it made, refuses the packet: the next packet opens with its own
// fields, none left over from the refused one.
TEST(ClientDataSetTest, AFieldThatCannotBeMadeLeavesNoFieldsBehind) {
    TDataPacket refused;
    refused.Fields = {{"Made", ftInteger}, {"Odd", ftUnknown}};
    TClientDataSet client(nullptr);
    EXPECT_THROW(client.SetData(WriteDataPacket(refused)), EDatabaseError);
    EXPECT_EQ(client.FieldCount(), 0);

    TDataPacket good;
    good.Fields = {{"Name", ftString, 10}};
    good.Rows = {PackRecord({String("x")})};
    client.SetData(WriteDataPacket(good));
    ASSERT_EQ(client.FieldCount(), 1);
    EXPECT_EQ(client.Fields()[0]->FieldName(), "Name");
    EXPECT_EQ(client.FieldByName("Name")->AsString(), "x");
}

}  // namespace
