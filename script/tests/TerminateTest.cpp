// Stopping a run: Terminate from the script's own thread ends every level of a recursion and every loop;
// from another thread, or from the host's OnRunning, it ends programs that never end by themselves. Only
// the run's own end clears the request, so the next run goes whole.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "script/tests/ScriptFixture.h"

namespace {

class TerminateTest : public ScriptFixture {
protected:
    TerminateTest() {
        script.CurrentRegistrant = 1;
        script.DeclareMethod("procedure Stop", "test", [this](TObject*, TClass, const String&, Variant&) {
            script.Terminate();
            return Null;
        });
        script.DeclareMethod("procedure Started", "test", [this](TObject*, TClass, const String&, Variant&) {
            std::lock_guard<std::mutex> lock(mutex);
            started = true;
            startedChanged.notify_all();
            return Null;
        });
        script.CurrentRegistrant = 0;
    }

    // Runs the program on this thread while another thread waits for it to call Started and then asks it
    // to stop; the output of the run.
    String RunStoppedFromAnotherThread(const String& text, const String& language) {
        output.clear();
        started = false;
        EXPECT_TRUE(Compile(text, language)) << script.LastErrorText << " at " << script.LastErrorPos;
        std::thread stopper([this] {
            std::unique_lock<std::mutex> lock(mutex);
            // A guard against a hang only: the program calls Started at once.
            if (startedChanged.wait_for(lock, std::chrono::minutes(2), [this] { return started; })) script.Terminate();
        });
        try {
            script.Execute();
        } catch (const Exception& e) {
            ADD_FAILURE() << "run-time error: " << e.what();
        }
        stopper.join();
        return output;
    }

    std::mutex mutex;
    std::condition_variable startedChanged;
    bool started = false;
};

// Nothing after the stop runs, at any level of the calls that led to it.
TEST_F(TerminateTest, StopEndsEveryLevel) {
    struct Case {
        const char* name;
        const char* language;
        String text, output;
    } cases[] = {
        {"recursion", "PascalScript",
         "procedure R(n: Integer); begin if n = 0 then Stop else begin R(n - 1); Print(n) end end;\r\n"
         "begin R(3); Print('end') end.",
         ""},
        {"mutual recursion", "PascalScript",
         "procedure A(n: Integer); begin if n = 0 then Stop else B(n - 1); Print('a') end;\r\n"
         "procedure B(n: Integer); begin A(n); Print('b') end;\r\n"
         "begin A(4); Print('end') end.",
         ""},
        {"loops around the calls", "PascalScript",
         "procedure P(n: Integer); var i: Integer;\r\n"
         "begin for i := 1 to 3 do begin if n = 2 then Stop; Print(n) end end;\r\n"
         "var k: Integer; begin k := 0; while k < 5 do begin k := k + 1; repeat P(k) until True end end.",
         "1\n1\n1\n"},
        {"a function inside an expression", "PascalScript",
         "function F(n: Integer): Integer; begin if n = 0 then begin Stop; Result := 0 end "
         "else Result := F(n - 1) + 1; Print(n) end;\r\n"
         "var v: Integer; begin v := F(3); Print(v) end.",
         ""},
        {"recursion", "C++Script",
         "void R(int n) { if (n == 0) Stop(); else { R(n - 1); Print(n); } }\r\n{ R(3); Print(\"end\"); }", ""},
        {"recursion", "BasicScript",
         "Sub R(n)\r\n  If n = 0 Then\r\n    Stop\r\n  Else\r\n    R(n - 1)\r\n    Print(n)\r\n  End If\r\nEnd Sub\r\n"
         "R(3)\r\nPrint(\"end\")\r\n",
         ""},
        {"recursion", "JScript",
         "function R(n) { if (n == 0) Stop(); else { R(n - 1); Print(n); } }\r\nR(3); Print(\"end\");", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.language) + ": " + c.name);
        EXPECT_EQ(Run(c.text, c.language), c.output);
        EXPECT_FALSE(script.StopRequested);
    }
}

// The request ends with the run that it stopped: the next run, and a procedure the host calls, run whole.
TEST_F(TerminateTest, TheNextRunGoesWhole) {
    ASSERT_TRUE(
        Compile("var stopping: Boolean;\r\n"
                "procedure R(n: Integer); begin if n = 0 then begin if stopping then Stop end "
                "else R(n - 1); Print(n) end;\r\n"
                "begin R(2) end."));
    script.AssignVariable("stopping", true);
    script.Execute();
    EXPECT_EQ(output, "");
    script.AssignVariable("stopping", false);
    script.Execute();
    EXPECT_EQ(output, "0\n1\n2\n");
    output.clear();
    script.CallProcedure("R", VarArrayOf({Variant(Integer(1))}));
    EXPECT_EQ(output, "0\n1\n");
    // A Terminate while nothing runs, from this thread or another, does not reach the next run either.
    script.Terminate();
    std::thread([this] { script.Terminate(); }).join();
    output.clear();
    script.Execute();
    EXPECT_EQ(output, "0\n1\n2\n");
}

// Programs that never end by themselves, in each kind of loop and language, end when another thread asks.
TEST_F(TerminateTest, TerminateFromAnotherThreadEndsARunThatNeverEnds) {
    struct Case {
        const char* language;
        String text;
    } cases[] = {
        {"PascalScript", "begin Started; Print('started'); while True do ; Print('no') end."},
        {"PascalScript", "begin Started; Print('started'); repeat until False; Print('no') end."},
        {"PascalScript",
         "var i: Integer; begin Started; Print('started'); while True do for i := 1 to 3 do ; Print('no') end."},
        {"PascalScript",
         "procedure Spin(n: Integer); begin if n > 0 then Spin(n - 1) else while True do ; Print('no') end;\r\n"
         "begin Started; Print('started'); while True do Spin(3); Print('no') end."},
        {"C++Script", "{ Started(); Print(\"started\"); while (true) { } Print(\"no\"); }"},
        {"C++Script", "int i;\r\n{ Started(); Print(\"started\"); for (i = 0; i < 1; i = i * 1) { } Print(\"no\"); }"},
        {"C++Script", "{ Started(); Print(\"started\"); do { } while (true); Print(\"no\"); }"},
        {"BasicScript", "Started\r\nPrint(\"started\")\r\nWhile True\r\nWend\r\nPrint(\"no\")\r\n"},
        {"BasicScript", "Started\r\nPrint(\"started\")\r\nDo\r\nLoop Until False\r\nPrint(\"no\")\r\n"},
        {"BasicScript",
         "Started\r\nPrint(\"started\")\r\nWhile True\r\n  For i = 1 To 3 Step 1\r\n  "
         "Next\r\nWend\r\nPrint(\"no\")\r\n"},
        {"JScript", "Started(); Print(\"started\"); while (true) { } Print(\"no\");"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(RunStoppedFromAnotherThread(c.text, c.language), "started\n");
        EXPECT_FALSE(script.StopRequested);
    }
}

// A function stopped in its endless loop has no value: the expression that called it ends where it stands,
// with no error of its own (a Null result printed, formatted, converted or used as an index would raise one),
// and so does every level up to the run's start.
TEST_F(TerminateTest, TheCallerOfAStoppedFunctionStopsWhereItStands) {
    struct Case {
        const char* language;
        String text;
    } cases[] = {
        {"PascalScript",
         "function F: Integer; begin Started; Print('started'); while True do ; end;\r\n"
         "begin Print(F); Print('no') end."},
        {"PascalScript",
         "function F: Integer; begin Started; Print('started'); while True do ; end;\r\n"
         "begin Print(Format('%d', [F])); Print('no') end."},
        {"PascalScript",
         "function F: Integer; begin Started; Print('started'); while True do ; end;\r\n"
         "var a: array[0..1] of Integer; s: String;\r\n"
         "begin a[F] := 1; s := 'x' + IntToStr(F + 1); Print('no') end."},
        {"PascalScript",
         "function F: Integer; begin Started; Print('started'); while True do ; end;\r\n"
         "function G: Integer; begin Result := StrToInt(VarToStr(F)) end;\r\n"
         "begin try Print(G) except Print('caught') end; Print('no') end."},
        {"C++Script",
         "int F() { Started(); Print(\"started\"); while (true) { } }\r\n"
         "{ Print(Format(\"%d\", [F()])); Print(\"no\"); }"},
        {"BasicScript",
         "Function F\r\n  Started\r\n  Print(\"started\")\r\n  While True\r\n  Wend\r\n"
         "End Function\r\nPrint(F & \"!\")\r\nPrint(\"no\")\r\n"},
        {"JScript",
         "function F() { Started(); Print(\"started\"); while (true) { } }\r\n"
         "Print(IntToStr(F())); Print(\"no\");"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(RunStoppedFromAnotherThread(c.text, c.language), "started\n");
        EXPECT_FALSE(script.StopRequested);
    }
    // From the host's own thread too; and a host that calls such a function gets its result as it stood.
    script.OnRunning = [this](TsqScript*) { script.Terminate(); };
    EXPECT_EQ(Run("function F: Integer; begin Result := 5; while True do ; end;\r\n"
                  "begin Print(Format('%d', [F])) end."),
              "");
    ASSERT_TRUE(
        Compile("function F: Integer; begin while True do ; end;\r\n"
                "function G: Integer; begin Result := 3; Result := F + 1 end;\r\nbegin end."));
    EXPECT_EQ(script.CallProcedure("G", Null).AsInteger(), 3);
}

// The host hears of a long run now and then, on the thread that runs it, and may stop it from there.
TEST_F(TerminateTest, HostStopsARunFromOnRunning) {
    Integer calls = 0;
    script.OnRunning = [&](TsqScript*) {
        if (++calls == 2) script.Terminate();
    };
    EXPECT_EQ(Run("procedure Spin; begin while True do ; end; begin Spin; Print('no') end."), "");
    EXPECT_EQ(calls, 2);
}

}  // namespace
