// Scripts calling members of a real dispatch interface (the tests' own in-process object): the flags,
// argument order and named put argument each call arrives with, and the error texts of failed calls.
#include <gtest/gtest.h>

#include "platform/ui/Services.h"
#include "platform/ui/tests/TestDispatch.h"
#include "script/tests/ScriptFixture.h"

namespace {

class AutomationTest : public ScriptFixture {
protected:
    struct TFactory : TServices {
        TTestDispatch* Object = nullptr;
        TComPtr<IDispatch> CreateOleObject(const String&) override { return TComPtr<IDispatch>(Object); }
    };

    AutomationTest() { factory.Object = &object; }

    // Runs the statements with o holding the test object; the error text, or empty.
    String RunWithObject(const String& statements) {
        output.clear();
        EXPECT_TRUE(
            Compile("var o: Variant; i: Integer; begin o := CreateOleObject('Test.Object'); " + statements + " end."))
            << script.LastErrorText;
        try {
            script.Execute();
        } catch (const Exception& e) {
            return e.Message();
        }
        return "";
    }

    TTestDispatch object;
    TFactory factory;
    TServicesScope scope{factory};
};

TEST_F(AutomationTest, CallsArriveAsAutomationDefinesThem) {
    struct Case {
        const char* name;
        const char* statement;
        DISPID member;
        WORD flags;
        std::vector<std::wstring> args;  // as Invoke got them: last argument first
        std::vector<DISPID> named;
        bool wantedResult;
        const char* printed;
    } cases[] = {
        {"method in an expression",
         "Print(o.Subtract(5, 3))",
         TTestDispatch::idSubtract,
         3,
         {L"3", L"5"},
         {},
         true,
         "2\n"},
        {"method as a statement", "o.Close(7)", TTestDispatch::idClose, 1, {L"7"}, {}, false, ""},
        {"property put",
         "o.Caption := 'Book1'",
         TTestDispatch::idCaption,
         4,
         {L"Book1"},
         {DISPID_PROPERTYPUT},
         false,
         ""},
        {"indexed put", "o.Item[2] := 'b'", TTestDispatch::idItem, 4, {L"b", L"2"}, {DISPID_PROPERTYPUT}, false, ""},
        {"property read", "Print(o.Caption)", TTestDispatch::idCaption, 3, {}, {}, true, "Book1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        object.Calls.clear();
        EXPECT_EQ(RunWithObject(c.statement), "");
        EXPECT_EQ(output, c.printed);
        ASSERT_EQ(object.Calls.size(), 1u);
        const TTestDispatch::TCall& call = object.Calls[0];
        EXPECT_EQ(call.Member, c.member);
        EXPECT_EQ(call.Flags, c.flags);
        EXPECT_EQ(call.Args, c.args);
        EXPECT_EQ(call.Named, c.named);
        EXPECT_EQ(call.WantedResult, c.wantedResult);
    }
    EXPECT_EQ(object.Caption, L"Book1");
    EXPECT_EQ(object.Items[2], L"b");
}

TEST_F(AutomationTest, FailedCallsNameCodeMemberAndObjectText) {
    String unknown = RunWithObject("o.Frobnicate(1)");
    EXPECT_EQ(unknown.rfind("OLE error 80020003: Frobnicate: ", 0), 0u) << unknown;  // member not found
    EXPECT_EQ(unknown.find("Source"), String::npos);

    String raised = RunWithObject("o.Fail");
    EXPECT_EQ(raised.rfind("OLE error 80020009: Fail: ", 0), 0u) << raised;
    EXPECT_NE(raised.find("\r\nSource        ::  TestServer\r\nDescription ::  工作簿已锁定"), String::npos) << raised;
    EXPECT_EQ(raised.find("Help File"), String::npos);
}

TEST_F(AutomationTest, NoDispatchIsAConversionError) {
    String error = RunWithObject("for i := 1 to 2 do begin o.Close; o := 5 end;");
    EXPECT_EQ(error.rfind("Could not convert variant of type (", 0), 0u) << error;
}

}  // namespace
