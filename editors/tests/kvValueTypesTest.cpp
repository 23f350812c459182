// Tests of the value-type descriptors: slots, comparison, conversion, streams and the list.
#include "editors/kvValueTypes.h"

#include <gtest/gtest.h>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Streams.h"

namespace {

// Stores each value in a slot of the type, writes the slot to a stream, reads it into a fresh slot and
// compares the two.
TEST(kvValueTypes, RoundTripSlotsThroughStreams) {
    struct Case {
        const TkvValueType* Type;
        Variant Value;
    } cases[] = {
        {&TkvStringValueType::Instance(), Variant("中文")},
        {&TkvWideStringValueType::Instance(), Variant(u"wide")},
        {&TkvSmallintValueType::Instance(), Variant(-300)},
        {&TkvIntegerValueType::Instance(), Variant(2147483647)},
        {&TkvWordValueType::Instance(), Variant(65535)},
        {&TkvBooleanValueType::Instance(), Variant(true)},
        {&TkvFloatValueType::Instance(), Variant(1.1)},
        {&TkvCurrencyValueType::Instance(), Variant(Currency::FromRaw(-12345))},
        {&TkvDateTimeValueType::Instance(), Variant::FromDate(39071.25)},
        {&TkvLargeIntValueType::Instance(), Variant(Int64(1) << 40)},
        {&TkvFMTBcdValueType::Instance(), Variant(-12.375)},
        {&TkvSQLTimeStampValueType::Instance(), Variant::FromDate(EncodeDate(2006, 12, 20) + EncodeTime(1, 2, 3, 4))},
        {&TkvVariantValueType::Instance(), Variant("any")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Type->TypeCaption());
        alignas(8) Byte slot[64] = {}, copy[64] = {};
        c.Type->StoreValue(slot, c.Value);
        TMemoryStream stream;
        c.Type->SaveItemToStream(slot, &stream);
        stream.SetPosition(0);
        c.Type->LoadItemFromStream(copy, &stream);
        EXPECT_EQ(stream.Position(), stream.Size());
        EXPECT_EQ(c.Type->CompareItems(slot, copy), 0);
        EXPECT_EQ(VarToStr(c.Type->LoadValue(copy)), VarToStr(c.Value));
        c.Type->ReleaseItem(slot);
        c.Type->ReleaseItem(copy);
    }
}

TEST(kvValueTypes, ComparesSlots) {
    const auto& strings = TkvStringValueType::Instance();
    void* nil1 = nullptr;
    void* nil2 = nullptr;
    alignas(8) Byte text[8] = {};
    strings.StoreValue(text, Variant(""));
    EXPECT_EQ(strings.CompareItems(&nil1, &nil2), 0);
    EXPECT_LT(strings.CompareItems(&nil1, text), 0);
    EXPECT_GT(strings.CompareItems(text, &nil1), 0);
    strings.ReleaseItem(text);

    Integer big = 2147483647, minusOne = -1;
    EXPECT_GT(TkvIntegerValueType::Instance().CompareItems(&big, &minusOne), 0);
    Int64 large = Int64(1) << 32, one = 1;
    EXPECT_GT(TkvLargeIntValueType::Instance().CompareItems(&large, &one), 0);
    SmallInt a = 5, b = 9;
    EXPECT_EQ(TkvSmallintValueType::Instance().CompareItems(&a, &b), -4);

    TkvBcd x = DoubleToBcd(0.5), y = DoubleToBcd(-100), z = DoubleToBcd(0.25);
    EXPECT_GT(TkvFMTBcdValueType::Instance().CompareItems(&x, &y), 0);
    EXPECT_GT(BcdCompare(x, z), 0);
    EXPECT_EQ(BcdToStr(DoubleToBcd(-1234.5)), "-1234.5");
    EXPECT_EQ(BcdToStr(DoubleToBcd(0.001)), "0.001");
    EXPECT_EQ(BcdToStr(DoubleToBcd(1e20)), "100000000000000000000");
}

TEST(kvValueTypes, ConvertsNamesAndKeepsDisplayTexts) {
    Variant twelve("12"), x("x"), none = Null;
    EXPECT_TRUE(TkvIntegerValueType::Instance().CheckAndConvert(twelve));
    EXPECT_EQ(VarType(twelve), varInteger);
    EXPECT_EQ(twelve.AsInteger(), 12);
    EXPECT_FALSE(TkvIntegerValueType::Instance().CheckAndConvert(x));
    EXPECT_TRUE(TkvIntegerValueType::Instance().CheckAndConvert(none));
    EXPECT_EQ(TkvSQLTimeStampValueType::Instance().TypeCaption(), "SQLTimeStamp");
    EXPECT_EQ(TkvWideStringValueType::Instance().TypeCaption(), "WideString");
    EXPECT_TRUE(TkvWideStringValueType::Instance().IsStringType());

    String* holder = nullptr;
    EXPECT_EQ(TkvValueType::HeldText(holder), "");
    TkvValueType::StoreText(holder, "shown");
    TMemoryStream stream;
    TkvValueType::SaveTextToStream(holder, &stream);
    stream.SetPosition(0);
    String* copy = nullptr;
    TkvValueType::LoadTextFromStream(copy, &stream);
    EXPECT_EQ(TkvValueType::HeldText(copy), "shown");
    TkvValueType::ReleaseText(holder);
    TkvValueType::ReleaseText(copy);
    EXPECT_EQ(holder, nullptr);
}

TEST(kvValueTypes, ObjectSlotsFreeTheirObject) {
    struct TWatched : TObject {
        bool* Freed;
        explicit TWatched(bool* freed) : Freed(freed) {}
        ~TWatched() override { *Freed = true; }
    };
    bool freed = false;
    TObject* slot = new TWatched(&freed);
    TkvObjectValueType::Instance().ReleaseItem(&slot);
    EXPECT_TRUE(freed);
    EXPECT_EQ(slot, nullptr);
}

TEST(kvValueTypes, TheListHoldsTheFourteenTypesInOrder) {
    const TkvValueTypeClassList& list = GetValueTypeClassList();
    ASSERT_EQ(list.Count(), 14);
    EXPECT_EQ(list.Items(0), &TkvStringValueType::Instance());
    EXPECT_EQ(list.Items(13), &TkvObjectValueType::Instance());
}

}  // namespace
