// Members of automation objects as the script engine hands them to the invoker: the call kind, the
// arguments in order, whether a result is asked for, and chains of members. The invoker here records the
// calls; the Windows tests run the same shapes against a real dispatch interface.
#include "script/sq_idisp.h"

#include <gtest/gtest.h>

#include <list>
#include <type_traits>

#include "platform/rtl/LiveObjects.h"
#include "script/sq_isysrtti.h"
#include "script/tests/ScriptFixture.h"

namespace {

struct TRecordedCall {
    String Member;
    TsqOleCallKind Kind;
    String Args;  // joined by commas
    bool WantedResult;
    String Object;
};

class OleMemberTest : public ScriptFixture {
    const decltype(SysServices().CreateOleObject) FUnitCreate = SysServices().CreateOleObject;
    const std::remove_reference_t<decltype(OleInvoker())> FUnitInvoker = OleInvoker();

protected:
    OleMemberTest() {
        SysServices().CreateOleObject = [this](const String& progId) { return Automation(progId); };
        OleInvoker() = [this](const Variant& object, const String& member, TsqOleCallKind kind,
                              std::vector<Variant>& args, Variant* result) {
            String joined;
            for (const Variant& arg : args)
                joined += (joined.empty() ? "" : ",") + arg.AsString();
            calls.push_back({member, kind, joined, result != nullptr, NameOf(object)});
            if (result) *result = member == "Sub" ? Automation("sub") : Variant(member + "()");
        };
    }
    // What the units installed comes back for the tests after these.
    ~OleMemberTest() override {
        SysServices().CreateOleObject = FUnitCreate;
        OleInvoker() = FUnitInvoker;
    }

    // A dispatch value standing for a named object of the test.
    Variant Automation(const String& name) {
        names.push_back(name);
        static const TLiveObjectLifetime kUncounted{[](void*) {}, [](void*) {}};
        return Variant::FromInterface(varDispatch, LiveObjectRegister(&names.back(), &kUncounted));
    }
    static String NameOf(const Variant& object) { return *static_cast<String*>(LiveObjectFind(object.AsInterface())); }

    std::list<String> names;
    std::vector<TRecordedCall> calls;
};

TEST_F(OleMemberTest, CallShapes) {
    struct Case {
        const char* name;
        const char* statement;
        TRecordedCall expected;
        const char* printed;
    } cases[] = {
        {"method as a statement", "o.Close(True)", {"Close", ockMethod, "True", false, "app"}, ""},
        {"method in an expression",
         "Print(o.Subtract(5, 3))",
         {"Subtract", ockMethodOrGet, "5,3", true, "app"},
         "Subtract()\n"},
        {"property read", "Print(o.Caption)", {"Caption", ockMethodOrGet, "", true, "app"}, "Caption()\n"},
        {"property put", "o.Caption := 'x'", {"Caption", ockPropertyPut, "x", false, "app"}, ""},
        {"indexed put", "o.Item[2] := 'b'", {"Item", ockPropertyPut, "2,b", false, "app"}, ""},
        {"indexed read", "Print(o.Cells[1, 2])", {"Cells", ockMethodOrGet, "1,2", true, "app"}, "Cells()\n"},
        {"member of a member", "o.Sub.Add(1)", {"Add", ockMethod, "1", false, "sub"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        EXPECT_EQ(Run(String("var o: Variant; begin o := CreateOleObject('app'); ") + c.statement + " end."),
                  c.printed);
        ASSERT_FALSE(calls.empty());
        const TRecordedCall& call = calls.back();
        EXPECT_EQ(call.Member, c.expected.Member);
        EXPECT_EQ(call.Kind, c.expected.Kind);
        EXPECT_EQ(call.Args, c.expected.Args);
        EXPECT_EQ(call.WantedResult, c.expected.WantedResult);
        EXPECT_EQ(call.Object, c.expected.Object);
    }
}

TEST_F(OleMemberTest, AnyNumberOfArguments) {
    String args, expected;
    for (int i = 1; i <= 70; ++i) {
        args += (i > 1 ? ", " : "") + std::to_string(i);
        expected += (i > 1 ? "," : "") + std::to_string(i);
    }
    Run("var o: Variant; begin o := CreateOleObject('app'); o.Fill(" + args + ") end.");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].Args, expected);
}

TEST_F(OleMemberTest, EveryLanguageCallsByName) {
    struct Case {
        const char* language;
        const char* text;
    } cases[] = {
        {"PascalScript", "var o: Variant; begin o := CreateOleObject('app'); o.Caption := o.Title end."},
        {"C++Script", "Variant o; { o = CreateOleObject(\"app\"); o.Caption = o.Title; }"},
        {"BasicScript", "Dim o\r\no = CreateOleObject(\"app\")\r\no.Caption = o.Title\r\n"},
        {"JScript", "var o = CreateOleObject(\"app\"); o.Caption = o.Title;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        calls.clear();
        Run(c.text, c.language);
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[0].Member + "/" + calls[1].Member, "Title/Caption");
        EXPECT_EQ(calls[1].Args, "Title()");
        EXPECT_EQ(calls[1].Kind, ockPropertyPut);
    }
}

TEST_F(OleMemberTest, InterfaceIdIsNoObject) {
    Variant object = Automation("app");
    script.CurrentRegistrant = 1;
    script.DeclareVariable("Id", "Integer", Integer(object.AsInterface()));
    script.CurrentRegistrant = 0;
    ASSERT_TRUE(Compile("begin TStringList(Id).Add('x') end."));
    try {
        script.Execute();
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Object of class TStrings expected");
    }
}

TEST_F(OleMemberTest, WithoutInvokerACallIsAScriptError) {
    OleInvoker() = nullptr;
    ASSERT_TRUE(Compile("var o: Variant; begin o := CreateOleObject('app'); o.Close end."));
    EXPECT_THROW(script.Execute(), EOleError);
}

}  // namespace
