// Variants across the OLE boundary, and late-bound calls on a variant holding our own automation object.
#include "platform/ui/OleVariant.h"

#include <gtest/gtest.h>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/VarArrays.h"
#include "platform/rtl/VarOps.h"
#include "platform/ui/tests/TestDispatch.h"

namespace {

// One OLE value, cleared when done.
struct TOle {
    VARIANT Value;
    TOle() { VariantInit(&Value); }
    ~TOle() { VariantClear(&Value); }
};

TEST(OleVariant, ScalarsKeepTheirKindAndValue) {
    struct Case {
        const char* name;
        Variant value;
        VARTYPE ole;
        TVarType back;  // the kind that comes back: 8-bit text returns as OLE text
    } cases[] = {
        {"empty", Variant(), VT_EMPTY, varEmpty},
        {"null", Null, VT_NULL, varNull},
        {"integer", Variant(Integer(-5)), VT_I4, varInteger},
        {"smallint", Variant(SmallInt(-300)), VT_I2, varSmallint},
        {"byte", Variant(Byte(200)), VT_UI1, varByte},
        {"longword", Variant(Cardinal(4000000000u)), VT_UI4, varLongWord},
        {"int64", Variant(Int64(-9000000000LL)), VT_I8, varInt64},
        {"single", Variant(Single(1.25f)), VT_R4, varSingle},
        {"double", Variant(0.1), VT_R8, varDouble},
        {"currency", Variant(Currency::FromRaw(123456)), VT_CY, varCurrency},
        {"date", Variant::FromDate(45000.75), VT_DATE, varDate},
        {"boolean", Variant(true), VT_BOOL, varBoolean},
        {"error", Variant::FromError(Integer(DISP_E_PARAMNOTFOUND)), VT_ERROR, varError},
        {"ole text", Variant(u"\u63a5\u5730"), VT_BSTR, varOleStr},
        {"8-bit text", Variant("接地 乗\\"), VT_BSTR, varOleStr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TOle ole;
        VariantToOle(c.value, ole.Value);
        EXPECT_EQ(ole.Value.vt, c.ole);
        const Variant back = OleToVariant(ole.Value);
        EXPECT_EQ(back.VType(), c.back);
        if (c.back == varError) {
            EXPECT_EQ(back.RawInt(), c.value.RawInt());
        } else if (c.back != varNull) {
            EXPECT_TRUE(VarSameValue(back, c.value));
        }
    }
    TOle flag;
    VariantToOle(Variant(true), flag.Value);
    EXPECT_EQ(flag.Value.boolVal, VARIANT_TRUE);  // -1, as automation servers expect
}

TEST(OleVariant, ArraysKeepBoundsAndElements) {
    Variant cells = VarArrayCreate({1, 2, 0, 2}, varVariant);  // two rows, three columns, as a sheet range
    VarArrayPut(cells, Variant(Integer(1)), {1, 0});
    VarArrayPut(cells, Variant("电阻"), {2, 2});
    VarArrayPut(cells, Variant(0.05), {1, 2});
    TOle ole;
    VariantToOle(cells, ole.Value);
    ASSERT_EQ(ole.Value.vt, VT_ARRAY | VT_VARIANT);
    SAFEARRAY* array = ole.Value.parray;
    ASSERT_EQ(SafeArrayGetDim(array), 2u);
    LONG low = -1, high = -1;
    SafeArrayGetLBound(array, 2, &low);
    SafeArrayGetUBound(array, 2, &high);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 2);
    LONG index[] = {2, 2};
    TOle element;
    ASSERT_EQ(SafeArrayGetElement(array, index, &element.Value), S_OK);
    EXPECT_EQ(element.Value.vt, VT_BSTR);

    const Variant back = OleToVariant(ole.Value);
    EXPECT_EQ(VarArrayDimCount(back), 2);
    EXPECT_EQ(VarArrayHighBound(back, 1), 2);
    EXPECT_EQ(VarToStr(VarArrayGet(back, {2, 2})), "电阻");
    EXPECT_EQ(VarArrayGet(back, {1, 0}).AsInteger(), 1);
    EXPECT_DOUBLE_EQ(VarArrayGet(back, {1, 2}).AsDouble(), 0.05);
    EXPECT_TRUE(VarIsEmpty(VarArrayGet(back, {2, 0})));

    Variant numbers = VarArrayCreate({0, 1}, varInteger);  // typed elements stay typed
    VarArrayPut(numbers, Variant(Integer(7)), {1});
    TOle typed;
    VariantToOle(numbers, typed.Value);
    EXPECT_EQ(typed.Value.vt, VT_ARRAY | VT_I4);
    EXPECT_EQ(VarArrayGet(OleToVariant(typed.Value), {1}).AsInteger(), 7);
}

TEST(OleVariant, LateBoundCallsOnAVariant) {
    TTestDispatch object;
    {
        const Variant sheet = VarFromDispatch(&object);
        EXPECT_EQ(VarType(sheet), varDispatch);
        EXPECT_EQ(OleFunction(sheet, "Subtract", {Integer(7), Integer(2)}).AsInteger(), 5);
        OleSet(sheet, "Caption", "汇总");
        EXPECT_EQ(object.Caption, L"\u6c47\u603b");
        EXPECT_EQ(VarToStr(OleGet(sheet, "Caption")), "汇总");
        OleSet(sheet, "Item", "x", {Integer(3)});
        EXPECT_EQ(object.Items[3], L"x");
        OleProcedure(sheet, "Close", {}, {{"SaveChanges", false}});
        EXPECT_EQ(object.Calls.back().Named, std::vector<DISPID>{TTestDispatch::idSaveChanges});

        Integer counter = 5;
        OleProcedure(sheet, "Increment", {Variant::ByRef(varInteger, &counter)});
        EXPECT_EQ(counter, 6);

        const Variant copy = sheet;  // a copy shares the object
        EXPECT_EQ(VarToDispatch(copy).Get(), &object);
        EXPECT_THROW(OleGet(Variant(Integer(1)), "Caption"), EVariantError);
    }
    EXPECT_EQ(object.References, 1u);  // every reference the variants took is given back
}

// A member kept for many objects asks its id once and then calls each object by it.
TEST(OleVariant, AKeptMemberAsksItsIdOnce) {
    TTestDispatch first, second;
    {
        const Variant sheets[] = {VarFromDispatch(&first), VarFromDispatch(&second)};
        TOleMember caption("Caption"), item("Item");
        caption.Set(sheets[0], "汇总");
        caption.Set(sheets[1], "明细");
        EXPECT_EQ(VarToStr(caption.Get(sheets[0])), "汇总");
        item.Set(sheets[1], "x", {Integer(3)});
        EXPECT_EQ(first.Caption, L"\u6c47\u603b");
        EXPECT_EQ(second.Caption, L"\u660e\u7ec6");
        EXPECT_EQ(second.Items[3], L"x");
        EXPECT_EQ(second.Calls.back().Named, std::vector<DISPID>{DISPID_PROPERTYPUT});
        EXPECT_EQ(first.NameLookups + second.NameLookups, 2);

        TOleMember unknown("Colour");
        EXPECT_THROW(unknown.Get(sheets[0]), EOleSysError);
    }
    EXPECT_EQ(first.References, 1u);
    EXPECT_EQ(second.References, 1u);
}

}  // namespace
