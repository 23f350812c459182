// Late-bound calls against an automation object of our own, GUID text and OLE errors.
#include "platform/ui/ComObj.h"

#include <gtest/gtest.h>

#include "platform/rtl/Exceptions.h"
#include "platform/ui/Services.h"
#include "platform/ui/tests/TestDispatch.h"

namespace {

// Arguments for one call; frees their texts afterwards.
struct TArgs {
    std::vector<VARIANT> Values;
    ~TArgs() {
        for (VARIANT& value : Values)
            VariantClear(&value);
    }
    TArgs& Int(LONG number) {
        VARIANT value;
        VariantInit(&value);
        value.vt = VT_I4;
        value.lVal = number;
        Values.push_back(value);
        return *this;
    }
    TArgs& Text(const wchar_t* text) {
        VARIANT value;
        VariantInit(&value);
        value.vt = VT_BSTR;
        value.bstrVal = SysAllocString(text);
        Values.push_back(value);
        return *this;
    }
};

class ComObjTest : public testing::Test {
protected:
    void SetUp() override {
        StartOle();
        VariantInit(&FResult);
    }
    void TearDown() override {
        VariantClear(&FResult);
        FinishOle();
    }
    const TTestDispatch::TCall& LastCall() { return FObject.Calls.back(); }
    TTestDispatch FObject;
    VARIANT FResult;
};

TEST_F(ComObjTest, CallsPassArgumentsLastFirstWithTheRightFlags) {
    TArgs args;
    args.Int(7).Int(2);
    DispatchInvoke(&FObject, "Subtract", ikMethodOrGet, args.Values, {}, &FResult);
    EXPECT_EQ(FResult.vt, VT_I4);
    EXPECT_EQ(FResult.lVal, 5);
    EXPECT_EQ(LastCall().Flags, DISPATCH_METHOD | DISPATCH_PROPERTYGET);
    EXPECT_EQ(LastCall().Args, (std::vector<std::wstring>{L"2", L"7"}));
    EXPECT_TRUE(LastCall().WantedResult);

    DispatchInvoke(&FObject, "subtract", ikMethod, args.Values, {}, nullptr);  // a call statement
    EXPECT_EQ(LastCall().Flags, DISPATCH_METHOD);
    EXPECT_FALSE(LastCall().WantedResult);

    TArgs none;
    DispatchInvoke(&FObject, "Caption", ikPropertyGet, none.Values, {}, &FResult);
    EXPECT_EQ(LastCall().Flags, DISPATCH_PROPERTYGET);
    EXPECT_EQ(TTestDispatch::Text(FResult), L"Sheet1");
}

TEST_F(ComObjTest, PropertyWritesNameTheValueAndNamedArgumentsLead) {
    TArgs caption;
    caption.Text(L"\u6c47\u603b");
    DispatchInvoke(&FObject, "Caption", ikPropertyPut, caption.Values, {}, &FResult);
    EXPECT_EQ(FObject.Caption, L"\u6c47\u603b");
    EXPECT_EQ(LastCall().Flags, DISPATCH_PROPERTYPUT);
    EXPECT_EQ(LastCall().Named, std::vector<DISPID>{DISPID_PROPERTYPUT});
    EXPECT_FALSE(LastCall().WantedResult);

    TArgs item;  // Item[3] := "x": the value first in Invoke's order, then the index
    item.Int(3).Text(L"x");
    DispatchInvoke(&FObject, "Item", ikPropertyPut, item.Values, {}, nullptr);
    EXPECT_EQ(LastCall().Args, (std::vector<std::wstring>{L"x", L"3"}));
    EXPECT_EQ(FObject.Items[3], L"x");

    TArgs close;  // Close(1, SaveChanges := 0)
    close.Int(1).Int(0);
    DispatchInvoke(&FObject, "Close", ikMethod, close.Values, {"SaveChanges"}, nullptr);
    EXPECT_EQ(LastCall().Named, std::vector<DISPID>{TTestDispatch::idSaveChanges});
    EXPECT_EQ(LastCall().Args, (std::vector<std::wstring>{L"0", L"1"}));
}

TEST_F(ComObjTest, FailuresRaiseTheObjectsOrTheSystemsText) {
    TArgs none;
    try {
        DispatchInvoke(&FObject, "Fail", ikMethod, none.Values, {}, nullptr);
        ADD_FAILURE() << "no exception";
    } catch (const EOleException& e) {
        EXPECT_EQ(e.Message(), "工作簿已锁定");
        EXPECT_EQ(e.Source(), "TestServer");
        EXPECT_EQ(e.ErrorCode(), Integer(E_FAIL));
    }
    try {
        DispatchInvoke(&FObject, "Nope", ikMethod, none.Values, {}, nullptr);
        ADD_FAILURE() << "no exception";
    } catch (const EOleSysError& e) {
        EXPECT_FALSE(e.Is<EOleException>());
        EXPECT_EQ(e.Message(), "Method 'Nope' not supported by automation object");
        EXPECT_EQ(e.ErrorCode(), Integer(DISP_E_UNKNOWNNAME));
    }
    try {
        DispatchInvoke(&FObject, "Subtract", ikMethodOrGet, none.Values, {}, &FResult);
        ADD_FAILURE() << "no exception";
    } catch (const EOleSysError& e) {
        EXPECT_EQ(e.ErrorCode(), Integer(DISP_E_BADPARAMCOUNT));
        EXPECT_EQ(e.Message(), OleErrorMessage(DISP_E_BADPARAMCOUNT));
        EXPECT_FALSE(e.Message().empty());
        EXPECT_NE(e.Message().back(), '.');
    }
    EXPECT_THROW(DispatchInvoke(nullptr, "Caption", ikPropertyGet, none.Values, {}, &FResult), EOleSysError);
    EXPECT_EQ(OleErrorMessage(HRESULT(0xA0001234)), "OLE error A0001234");
}

TEST_F(ComObjTest, AutomationObjectsComeFromTheServices) {
    struct TFactory : TServices {
        TTestDispatch* Object;
        String Asked;
        TComPtr<IDispatch> CreateOleObject(const String& progId) override {
            Asked = progId;
            return TComPtr<IDispatch>(Object);
        }
    } factory;
    factory.Object = &FObject;
    {
        TServicesScope scope(factory);
        TComPtr<IDispatch> sheet = CreateOleObject("Excel.Application");
        EXPECT_EQ(factory.Asked, "Excel.Application");
        EXPECT_EQ(sheet.Get(), &FObject);
        EXPECT_EQ(FObject.References, 2u);
        EXPECT_TRUE(sheet.As<IUnknown>());
    }
    EXPECT_EQ(FObject.References, 1u);
    EXPECT_THROW(CreateOleObject("No.Such.Program"), EOleSysError);
}

TEST(Guid, TextRoundTripsAndBadTextFails) {
    const GUID dispatch = IID_IDispatch;
    EXPECT_EQ(GUIDToString(dispatch), "{00020400-0000-0000-C000-000000000046}");
    EXPECT_TRUE(IsEqualGUID(StringToOleGUID("{00020400-0000-0000-c000-000000000046}"), dispatch));
    for (const char* bad : {"", "00020400-0000-0000-C000-000000000046", "{00020400-0000-0000-C000-00000000004}"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(StringToOleGUID(bad), EOleSysError);
    }
}

}  // namespace
