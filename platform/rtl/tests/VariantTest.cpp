#include "platform/rtl/Variant.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/TypInfo.h"
#include "platform/rtl/VarArrays.h"

namespace {

class TValueHolder : public TPersistent {
    HX_CLASS(TValueHolder, TPersistent)
public:
    Variant FValue = Null;
    Integer FCount = 0;
    Variant Doubled() const { return FCount * 2; }
    static void Describe(TClassInfoBuilder& b) {
        b.Property("Value", &TValueHolder::FValue, &TValueHolder::FValue);
        b.Property("Doubled", &TValueHolder::Doubled);
        b.Property("Count", &TValueHolder::FCount, &TValueHolder::FCount);
    }
};
HX_CLASS_IMPL_DESCRIBED(TValueHolder)

template <class F>
String ErrorOf(F action) {
    try {
        action();
    } catch (const EVariantError& e) {
        return e.Message();
    }
    return "(no EVariantError)";
}

TEST(Variant, ConstructorsChooseTheKind) {
    struct Row {
        Variant Value;
        TVarType Type;
    } rows[] = {
        {Variant(), varEmpty},
        {Null, varNull},
        {Variant(true), varBoolean},
        {Variant(ShortInt(-1)), varShortInt},
        {Variant(Byte(1)), varByte},
        {Variant(SmallInt(1)), varSmallint},
        {Variant(Word(1)), varWord},
        {Variant(1), varInteger},
        {Variant(1u), varLongWord},
        {Variant(Int64(1)), varInt64},
        {Variant(UInt64(1)), varUInt64},
        {Variant(1.5f), varSingle},
        {Variant(1.5), varDouble},
        {Variant(Currency::FromRaw(15000)), varCurrency},
        {Variant::FromDate(1.5), varDate},
        {Variant("text"), varString},
        {Variant(u"text"), varOleStr},
        {Variant::FromError(5), varError},
        {Variant::FromInterface(varDispatch, 0), varDispatch},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(VarTypeAsText(row.Type));
        EXPECT_EQ(VarType(row.Value), row.Type);
    }
    EXPECT_TRUE(VarIsEmpty(Unassigned));
    EXPECT_TRUE(VarIsNull(Null));
    EXPECT_FALSE(VarIsNull(Variant(0)));
}

String Describe(const Variant& v) {
    try {
        return VarTypeAsText(v.VType()) + " '" + VarToStr(v) + "'";
    } catch (const EVariantError&) {
        return VarTypeAsText(v.VType());
    }
}

// Each row converts Value to Type: Text is VarToStr of the result, or Error the message raised.
struct ConversionRow {
    Variant Value;
    TVarType Type;
    const char* Text;
    const char* Error;
};

void CheckConversions(const std::vector<ConversionRow>& rows) {
    for (const ConversionRow& row : rows) {
        SCOPED_TRACE(Describe(row.Value) + " -> " + VarTypeAsText(row.Type));
        if (row.Error) {
            EXPECT_EQ(ErrorOf([&] { VarAsType(row.Value, row.Type); }), row.Error);
            continue;
        }
        Variant result = VarAsType(row.Value, row.Type);
        EXPECT_EQ(result.VType(), row.Type);
        EXPECT_EQ(VarToStr(result), row.Text);
    }
}

TEST(Variant, ConversionTable) {
    const char* overflow = "Variant overflow";
    CheckConversions({
        {Variant(42), varString, "42", nullptr},
        {Variant(42), varOleStr, "42", nullptr},
        {Variant(42), varBoolean, "True", nullptr},
        {Variant(0), varBoolean, "False", nullptr},
        {Variant(300), varByte, nullptr, overflow},
        {Variant(-1), varLongWord, nullptr, overflow},
        {Variant(-129), varShortInt, nullptr, overflow},
        {Variant(2.5), varInteger, "2", nullptr},
        {Variant(3.5), varInteger, "4", nullptr},
        {Variant(-2.5), varInteger, "-2", nullptr},
        {Variant(1e10), varInteger, nullptr, overflow},
        {Variant(1e10), varInt64, "10000000000", nullptr},
        {Variant(std::numeric_limits<double>::quiet_NaN()), varInt64, nullptr, overflow},
        {Variant(1.5), varSingle, "1.5", nullptr},
        {Variant(1e300), varSingle, nullptr, overflow},
        {Variant(1.24f), varString, "1.24000000953674", nullptr},
        {Variant(true), varInteger, "-1", nullptr},
        {Variant(true), varString, "True", nullptr},
        {Variant(true), varDouble, "-1", nullptr},
        {Variant("12"), varInteger, "12", nullptr},
        {Variant("$1F"), varInteger, "31", nullptr},
        {Variant("1.5"), varDouble, "1.5", nullptr},
        {Variant("2.5"), varInteger, "2", nullptr},
        {Variant(" true "), varBoolean, "True", nullptr},
        {Variant("FALSE"), varInteger, "0", nullptr},
        {Variant("0"), varBoolean, "False", nullptr},
        {Variant("abc"), varInteger, nullptr, "Could not convert variant of type (String) into type (Integer)"},
        {Variant(u"abc"), varDouble, nullptr, "Could not convert variant of type (OleStr) into type (Double)"},
        {Variant("abc"), varBoolean, nullptr, "Could not convert variant of type (String) into type (Boolean)"},
        {Variant("2026-12-11"), varDate, "2026-12-11", nullptr},
        {Variant(""), varInteger, nullptr, "Could not convert variant of type (String) into type (Integer)"},
        {Null, varInteger, nullptr, "Could not convert variant of type (Null) into type (Integer)"},
        {Null, varString, nullptr, "Could not convert variant of type (Null) into type (String)"},
        {Null, varBoolean, nullptr, "Could not convert variant of type (Null) into type (Boolean)"},
        {Null, varNull, "", nullptr},
        {Variant(), varInteger, "0", nullptr},
        {Variant(), varString, "", nullptr},
        {Variant(), varBoolean, "False", nullptr},
        {Variant(Currency::FromRaw(12345)), varString, "1.2345", nullptr},
        {Variant(Currency::FromRaw(25000)), varInteger, "2", nullptr},
        {Variant(Currency::FromRaw(-35000)), varInteger, "-4", nullptr},
        {Variant(Currency::FromRaw(INT64_MAX)), varInt64, "922337203685478", nullptr},
        {Variant(1.23456), varCurrency, "1.2346", nullptr},
        {Variant("0.00005"), varCurrency, "0", nullptr},
        {Variant(Int64(1) << 62), varCurrency, nullptr, overflow},
        {Variant(1e300), varCurrency, nullptr, overflow},
        {Variant::FromDate(EncodeDate(2026, 12, 11)), varString, "2026-12-11", nullptr},
        {Variant::FromDate(EncodeDate(2026, 12, 11) + 0.75), varString, "2026-12-11 18:00:00", nullptr},
        {Variant(46000), varDate, "2025-12-9", nullptr},
        {Variant(UINT64_MAX), varString, "18446744073709551615", nullptr},
        {Variant(UINT64_MAX), varInt64, nullptr, overflow},
        {Variant(-1), varUInt64, nullptr, overflow},
        {Variant::FromError(3), varInteger, nullptr, "Could not convert variant of type (Error) into type (Integer)"},
        {Variant::FromError(3), varString, nullptr, "Could not convert variant of type (Error) into type (String)"},
        {VarArrayOf({1}), varInteger, nullptr, "Could not convert variant of type (Array Variant) into type (Integer)"},
    });
}

TEST(Variant, TextFollowsTheDecimalSeparatorInForce) {
    TFormatSettings comma = DefaultFormatSettings();
    comma.DecimalSeparator = ',';
    TFormatSettingsScope scope(comma);
    CheckConversions({
        {Variant("1,5"), varDouble, "1,5", nullptr},
        {Variant(1.5), varString, "1,5", nullptr},
        {Variant("1.5"), varDouble, nullptr, "Could not convert variant of type (String) into type (Double)"},
    });
}

TEST(Variant, EightBitAndOleTextStayApartAndConvertByCodePage936) {
    Variant narrow("\xBA\xBA\xD7\xD6");  // "汉字" in code page 936
    Variant wide(u"汉字");
    EXPECT_EQ(narrow.VType(), varString);
    EXPECT_EQ(wide.VType(), varOleStr);
    EXPECT_EQ(narrow.AsWideString(), u"汉字");
    EXPECT_EQ(wide.AsString(), "\xBA\xBA\xD7\xD6");
    EXPECT_EQ(VarAsType(wide, varString).RawString(), "\xBA\xBA\xD7\xD6");
    EXPECT_EQ(VarToStr(Null), "");
    EXPECT_EQ(VarToWideStr(Null), u"");
}

TEST(Variant, ByReferenceReadsAndWritesTheTarget) {
    Integer number = 7;
    Variant ref = Variant::ByRef(varInteger, &number);
    EXPECT_EQ(ref.VType(), varByRef | varInteger);
    EXPECT_TRUE(VarIsByRef(ref));
    EXPECT_EQ(ref.AsInteger(), 7);
    EXPECT_EQ(VarToStr(ref), "7");
    VarRefAssign(ref, Variant("12"));
    EXPECT_EQ(number, 12);
    EXPECT_EQ(VarDeref(ref).VType(), varInteger);

    Byte small = 1;
    EXPECT_EQ(ErrorOf([&] { VarRefAssign(Variant::ByRef(varByte, &small), Variant(300)); }), "Variant overflow");
    EXPECT_EQ(small, 1);

    Variant target("old");
    Variant viaVariant = Variant::ByRef(varVariant, &target);
    VarRefAssign(viaVariant, Variant(u"new"));
    EXPECT_EQ(target.VType(), varOleStr);
    EXPECT_EQ(VarToStr(viaVariant), "new");
    EXPECT_EQ(ErrorOf([] { VarRefAssign(Variant(1), Variant(2)); }), "Invalid variant operation");
}

TEST(VarArrays, CreateReadWriteAndBounds) {
    Variant a = VarArrayCreate({1, 2, 0, 2}, varInteger);
    EXPECT_EQ(a.VType(), varArray | varInteger);
    EXPECT_TRUE(VarIsArray(a));
    EXPECT_EQ(VarArrayDimCount(a), 2);
    EXPECT_EQ(VarArrayLowBound(a, 1), 1);
    EXPECT_EQ(VarArrayHighBound(a, 1), 2);
    EXPECT_EQ(VarArrayLowBound(a, 2), 0);
    EXPECT_EQ(VarArrayHighBound(a, 2), 2);
    EXPECT_EQ(VarArrayGet(a, {2, 2}).VType(), varInteger);
    EXPECT_EQ(VarArrayGet(a, {2, 2}).AsInteger(), 0);

    VarArrayPut(a, Variant("7"), {2, 1});
    EXPECT_EQ(VarArrayGet(a, {2, 1}).VType(), varInteger);
    EXPECT_EQ(VarArrayGet(a, {2, 1}).AsInteger(), 7);
    // The first index runs fastest.
    EXPECT_EQ(a.RawArray()->Elements()[3].AsInteger(), 7);

    const char* bounds = "Variant or safe array index out of bounds";
    EXPECT_EQ(ErrorOf([&] { VarArrayGet(a, {3, 0}); }), bounds);
    EXPECT_EQ(ErrorOf([&] { VarArrayGet(a, {1, -1}); }), bounds);
    EXPECT_EQ(ErrorOf([&] { VarArrayGet(a, {1}); }), bounds);
    EXPECT_EQ(ErrorOf([&] { VarArrayHighBound(a, 3); }), bounds);
    EXPECT_EQ(ErrorOf([&] {
                  VarArrayPut(a, Variant("x"), {1, 0});
              }),
              "Could not convert variant of type (String) into type (Integer)");
    EXPECT_EQ(ErrorOf([] { VarArrayDimCount(Variant(1)); }), "Variant is not an array");
}

TEST(VarArrays, CreationLimits) {
    const char* create = "Error creating variant or safe array";
    EXPECT_EQ(VarArrayHighBound(VarArrayCreate({0, -1}, varVariant), 1), -1);
    EXPECT_EQ(VarArrayDimCount(VarArrayCreate({0, 1, 0, 1, 0, 1}, varVariant)), 3);
    EXPECT_EQ(ErrorOf([] { VarArrayCreate({0, 1, 0, 1, 0, 1, 0, 1}, varVariant); }), create);
    EXPECT_EQ(ErrorOf([] { VarArrayCreate({0, -2}, varVariant); }), create);
    EXPECT_EQ(ErrorOf([] { VarArrayCreate({0}, varVariant); }), create);
    EXPECT_EQ(ErrorOf([] { VarArrayCreate({0, 1}, varNull); }), create);
    EXPECT_EQ(ErrorOf([] { VarArrayCreate({INT32_MIN, INT32_MAX}, varVariant); }), create);
    EXPECT_EQ(VarArrayGet(VarArrayCreate({0, 0}, varOleStr), {0}).VType(), varOleStr);
}

TEST(VarArrays, RedimKeepsElementsAndCopiesAreIndependent) {
    Variant list = VarArrayOf({1, "two", Null});
    EXPECT_EQ(list.VType(), varArray | varVariant);
    EXPECT_EQ(VarArrayHighBound(list, 1), 2);
    EXPECT_EQ(VarArrayGet(list, {1}).VType(), varString);
    VarArrayRedim(list, 4);
    EXPECT_EQ(VarArrayHighBound(list, 1), 4);
    EXPECT_EQ(VarToStr(VarArrayGet(list, {1})), "two");
    EXPECT_TRUE(VarIsEmpty(VarArrayGet(list, {4})));
    VarArrayRedim(list, 0);
    EXPECT_EQ(VarArrayHighBound(list, 1), 0);
    EXPECT_EQ(VarArrayGet(list, {0}).AsInteger(), 1);

    // The last dimension grows; every column keeps its cells.
    Variant grid = VarArrayCreate({0, 1, 1, 2}, varVariant);
    VarArrayPut(grid, Variant(11), {1, 2});
    VarArrayRedim(grid, 3);
    EXPECT_EQ(VarArrayGet(grid, {1, 2}).AsInteger(), 11);
    EXPECT_TRUE(VarIsEmpty(VarArrayGet(grid, {1, 3})));

    Variant copy = grid;
    VarArrayPut(copy, Variant(99), {1, 2});
    EXPECT_EQ(VarArrayGet(grid, {1, 2}).AsInteger(), 11);

    // Through a reference the original array changes.
    Variant ref = Variant::ByRef(varVariant, &grid);
    VarArrayPut(ref, Variant(5), {0, 1});
    EXPECT_EQ(VarArrayGet(grid, {0, 1}).AsInteger(), 5);
    EXPECT_EQ(VarArrayDimCount(ref), 2);
}

struct Counted {
    int References = 0;
};
const TLiveObjectLifetime kCountedLifetime{
    [](void* o) { ++static_cast<Counted*>(o)->References; },
    [](void* o) { --static_cast<Counted*>(o)->References; },
};

TEST(Variant, InterfacesAreHeldThroughLiveObjectIds) {
    Counted object;
    TLiveObjectId id = LiveObjectRegister(&object, &kCountedLifetime);
    EXPECT_EQ(object.References, 1);
    {
        Variant a = Variant::FromInterface(varDispatch, id);
        Variant b = a;
        Variant c;
        c = std::move(b);
        EXPECT_EQ(c.AsInterface(), id);
        EXPECT_EQ(LiveObjectFind(id), &object);
        EXPECT_EQ(ErrorOf([&] { c.AsInteger(); }), "Could not convert variant of type (Dispatch) into type (Integer)");
    }
    // The last holder gave the table's reference back and the id went stale.
    EXPECT_EQ(object.References, 0);
    EXPECT_EQ(LiveObjectFind(id), nullptr);
}

// Assigning over a value ends what it held and takes what the new one holds, whichever kinds meet: numbers
// over texts, texts over interfaces, arrays over numbers, by copy and by move.
TEST(Variant, AssignmentBetweenKindsTakesTheNewValueAndBalancesHolds) {
    Counted object;
    TLiveObjectId id = LiveObjectRegister(&object, &kCountedLifetime);
    auto same = [](const Variant& a, const Variant& b) {
        if (VarType(a) != VarType(b)) return false;
        if (VarIsArray(a)) return VarArrayGet(a, {1}).AsInteger() == VarArrayGet(b, {1}).AsInteger();
        if (VarType(a) == varDispatch) return a.AsInterface() == b.AsInterface();
        return VarToStr(a) == VarToStr(b);
    };
    {
        Variant array = VarArrayCreate({0, 1}, varInteger);
        VarArrayPut(array, Variant(42), {1});
        const Variant values[] = {Variant(), Null, Variant(7), Variant(2.5), Variant(String("text")),
                                  Variant(WideString(u"wide")), array, Variant::FromInterface(varDispatch, id)};
        for (const Variant& from : values) {
            for (const Variant& to : values) {
                Variant copied = to;
                copied = from;
                EXPECT_TRUE(same(copied, from)) << VarType(from) << " copied over " << VarType(to);
                Variant moved = to;
                Variant source = from;
                moved = std::move(source);
                EXPECT_TRUE(same(moved, from)) << VarType(from) << " moved over " << VarType(to);
                EXPECT_EQ(VarType(source), varEmpty);
            }
            Variant self = from;
            self = *&self;
            EXPECT_TRUE(same(self, from));
        }
        EXPECT_EQ(LiveObjectFind(id), &object);
    }
    EXPECT_EQ(object.References, 0);
    EXPECT_EQ(LiveObjectFind(id), nullptr);
}

// Reading a value's storage as another type is refused.
TEST(Variant, RawStorageOfAnotherTypeIsRefused) {
    EXPECT_EQ(ErrorOf([] { Variant(7).RawString(); }), "Invalid variant operation");
    EXPECT_EQ(ErrorOf([] { Variant(String("a")).RawWideString(); }), "Invalid variant operation");
    EXPECT_EQ(ErrorOf([] { Variant(String("a")).RawArray(); }), "Invalid variant operation");
}

TEST(Variant, AStaleObjectIdIsRefused) {
    int plain = 0;
    TLiveObjectId id = LiveObjectRegister(&plain);
    EXPECT_EQ(LiveObjectRegister(&plain), id);
    Variant held = Variant::FromInterface(varUnknown, id);
    EXPECT_EQ(held.AsInterface(), id);
    LiveObjectForget(&plain);
    EXPECT_EQ(ErrorOf([&] { held.AsInterface(); }), "Variant holds an object that no longer exists");
    // A new registration of the same address gets a new id; the old one stays stale.
    TLiveObjectId again = LiveObjectRegister(&plain);
    EXPECT_NE(again, id);
    EXPECT_EQ(LiveObjectFind(id), nullptr);
    LiveObjectForget(&plain);
}

TEST(Variant, AnObjectsIdGoesStaleWhenTheObjectIsDestroyed) {
    auto* object = new TObject;
    TLiveObjectId id = LiveObjectRegister(object);
    EXPECT_EQ(LiveObjectFind(id), object);
    delete object;
    EXPECT_EQ(LiveObjectFind(id), nullptr);
}

TEST(Variant, PublishedVariantPropertiesByName) {
    TValueHolder holder;
    EXPECT_EQ(GetPropInfo(TValueHolder::StaticClass(), "value")->Kind, tkVariant);
    EXPECT_TRUE(VarIsNull(GetVariantProp(&holder, "Value")));
    SetVariantProp(&holder, "Value", Variant(u"text"));
    EXPECT_EQ(holder.FValue.VType(), varOleStr);
    holder.FCount = 21;
    EXPECT_EQ(GetVariantProp(&holder, "Doubled").AsInteger(), 42);
    EXPECT_THROW(SetVariantProp(&holder, "Doubled", Variant(1)), EPropertyError);
    EXPECT_THROW(GetVariantProp(&holder, "Count"), EPropertyError);
}

}  // namespace
