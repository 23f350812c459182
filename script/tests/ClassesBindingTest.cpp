// The basic classes through their bindings: string lists, lists and streams used from scripts, and the
// checks that keep a bad object value from reaching the host.
#include "script/sq_iclassesrtti.h"

#include <gtest/gtest.h>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/Streams.h"
#include "script/tests/ScriptFixture.h"
#include "tools/testing/TempFolder.h"

namespace {

class ClassesBindingTest : public ScriptFixture {
protected:
    // Compiles and runs a program expected to fail; the error's message.
    String Failure(const String& text) {
        EXPECT_TRUE(Compile(text)) << script.LastErrorText;
        try {
            script.Execute();
        } catch (const Exception& e) {
            return e.Message();
        }
        return "no error";
    }
};

TEST_F(ClassesBindingTest, StringList) {
    EXPECT_EQ(Run("var l: TStringList; i: Integer;\r\n"
                  "begin\r\n"
                  "  l := TStringList.Create;\r\n"
                  "  l.add('b=2'); L.ADD('a=1'); l.Add('c=3');\r\n"
                  "  Print(l.Count); Print(l[0]); Print(l.Values['a']); Print(l.Names[2]);\r\n"
                  "  l.Values['d'] := '4'; l.Strings[0] := 'z'; l.Sorted := True; Print(l.CommaText);\r\n"
                  "  if l.Find('c=3', i) then Print(i);\r\n"
                  "  l.Delete(0); Print(l.IndexOf('z')); Print(l.ClassName);\r\n"
                  "  l.Free\r\n"
                  "end."),
              "3\nb=2\n1\nc\na=1,c=3,d=4,z\n1\n2\nTStringList\n");
}

TEST_F(ClassesBindingTest, ListAddAndRemove) {
    EXPECT_EQ(Run("var l: TList; a, b: TStringList;\r\n"
                  "begin\r\n"
                  "  l := TList.Create; a := TStringList.Create; b := TStringList.Create;\r\n"
                  "  Print(l.Add(a)); Print(l.Add(nil)); Print(l.Remove(b)); Print(l.IndexOf(a));\r\n"
                  "  l[1] := b; Print(TStringList(l[1]).Count); Print(l.Remove(a)); Print(l.Count);\r\n"
                  "  l.Free; a.Free; b.Free\r\n"
                  "end."),
              "0\n1\n-1\n0\n0\n0\n1\n");
}

TEST_F(ClassesBindingTest, MemoryStreamAndStringListMeet) {
    EXPECT_EQ(Run("var m: TMemoryStream; l: TStringList; s: String;\r\n"
                  "begin\r\n"
                  "  m := TMemoryStream.Create; l := TStringList.Create;\r\n"
                  "  Print(m.Write('hello world', 5)); Print(m.Size); m.Position := 0;\r\n"
                  "  Print(m.Read(s, 100)); Print(s + '|' + IntToStr(Length(s)));\r\n"
                  "  Print(m.Seek(-2, soFromEnd)); m.Read(s, 1); Print(s);\r\n"
                  "  m.Position := 0; Print(m.Read(s, 2147483647));\r\n"
                  "  l.Text := 'x' + #13#10 + 'y'; m.Clear; l.SaveToStream(m); m.Position := 0;\r\n"
                  "  l.Clear; l.LoadFromStream(m); Print(l.Count); Print(l[1]);\r\n"
                  "  m.Free; l.Free\r\n"
                  "end."),
              "5\n5\n5\nhello|5\n3\nl\n5\n2\ny\n");
}

TEST_F(ClassesBindingTest, XmlTree) {
    EXPECT_EQ(Run("var d: TsqXMLDocument; r, x: TsqXMLItem; m: TMemoryStream; s: String;\r\n"
                  "begin\r\n"
                  "  d := TsqXMLDocument.Create; r := d.Root; r.Name := 'report';\r\n"
                  "  x := r.Add; x.Name := 'page'; x.Prop['width'] := '210'; x.Data := 7;\r\n"
                  "  Print(r.Find('PAGE')); Print(r.Find('band')); Print(r.FindItem('band').Name); Print(r.Count);\r\n"
                  "  x := TsqXMLItem.Create; x.Name := 'view'; r[0].InsertItem(0, x); r[0].AddItem(r[1]);\r\n"
                  "  Print(r.Count); Print(r[0].Count); Print(x.Root.Name); Print(x.Parent.Prop['width']);\r\n"
                  "  m := TMemoryStream.Create; d.SaveToStream(m); m.Position := 0; m.Read(s, 1000);\r\n"
                  "  Print(Trim(Copy(s, Pos('<report', s), 1000)));\r\n"
                  "  x.Free; Print(r[0].Count); r[0].Free; Print(r.Count); m.Free; d.Free\r\n"
                  "end."),
              "0\n-1\nband\n2\n1\n2\nreport\n210\n"
              "<report><page width=\"210\"><view/><band/></page></report>\n1\n0\n");
}

TEST_F(ClassesBindingTest, BadObjectValuesAreScriptErrors) {
    struct Case {
        const char* name;
        const char* text;
        const char* message;
    } cases[] = {
        {"made-up number", "var v: Variant; begin v := 12345; TStringList(v).Add('x') end.",
         "Object of class TStrings expected"},
        {"freed object", "var l: TStringList; begin l := TStringList.Create; l.Free; l.Add('x') end.",
         "Object of class TStrings expected"},
        {"double free", "var l: TStringList; begin l := TStringList.Create; l.Free; l.Free end.",
         "Object of class TObject expected"},
        {"wrong class argument",
         "var l: TStringList; v: Variant; begin l := TStringList.Create; v := TList.Create; try l.SaveToStream(v) "
         "finally l.Free; TList(v).Free end end.",
         "Object of class TStream expected"},
        {"nil stream",
         "var l: TStringList; begin l := TStringList.Create; try l.LoadFromStream(nil) finally l.Free end end.",
         "Object of class TStream expected"},
        {"list index", "var l: TStringList; begin l := TStringList.Create; try Print(l[3]) finally l.Free end end.",
         "List index out of bounds (3)"},
        {"abstract class", "var s: TStream; begin s := TStream.Create end.",
         "Cannot create an object of class TStream"},
        {"item into its own subtree",
         "var x: TsqXMLItem; begin x := TsqXMLItem.Create; try x.Add.AddItem(x) finally x.Free end end.",
         "An item cannot join its own subtree"},
        {"document root into its own tree",
         "var d: TsqXMLDocument; begin d := TsqXMLDocument.Create; try d.Root.Add.AddItem(d.Root) finally d.Free "
         "end end.",
         "The root of a document cannot join another tree"},
        {"document root into another tree",
         "var d: TsqXMLDocument; x: TsqXMLItem; begin d := TsqXMLDocument.Create; x := TsqXMLItem.Create;\r\n"
         "try x.AddItem(d.Root) finally d.Free; x.Free end end.",
         "The root of a document cannot join another tree"},
        {"freeing what the host owns",
         "var d: TsqXMLDocument; begin d := TsqXMLDocument.Create; try d.Root.Free finally d.Free end end.",
         "Object of class TsqXMLItem belongs to the host and cannot be freed by the script"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Failure(c.text), c.message);
    }
}

// The texts a list makes, what a stream reads into a text, what a load reads and how large a memory stream the
// script made grows are bounded as the texts a script joins are ("Text too long", the limit lowered here to
// 100), and refused before they are made: Big is a text of 51 characters; BigFile a file of 101 bytes.
TEST_F(ClassesBindingTest, TextsAndStreamsAreBounded) {
    TLoweredLimits limits({.TextLength = 100});
    TTempFolder folder;
    const String bigFile = (folder / "big.bin").string();
    {
        TFileStream file(bigFile, fmCreate);
        file.WriteBuffer(String(101, 'x').data(), 101);
    }
    script.CurrentRegistrant = 1;
    script.DeclareVariable("Big", "String", String(51, 'x'));
    script.DeclareVariable("BigFile", "String", bigFile);
    script.CurrentRegistrant = 0;
    const String text = "Text too long: 106 characters (at most 100)";  // two Bigs, each with a line break
    const String file = "Text too long: 101 characters (at most 100)";
    struct Case {
        const char* name;
        const char* statements;
        String message;
    } cases[] = {
        {"a list's Text", "l.Add(Big); l.Add(Big); s := l.Text", text},
        {"a list's CommaText", "l.Add(Big); l.Add(Big); s := l.CommaText",
         "Text too long: 103 characters (at most 100)"},
        {"quotes doubled in CommaText", "s := '\"'; while Length(s) < 50 do s := s + '\"'; l.Add(s); s := l.CommaText",
         "Text too long: 102 characters (at most 100)"},
        {"a list saved to a stream", "l.Add(Big); l.Add(Big); l.SaveToStream(m)", text},
        {"a list saved to a file", "l.Add(Big); l.Add(Big); l.SaveToFile(BigFile + '.txt')", text},
        {"a file read", "f := TFileStream.Create(BigFile, fmOpenRead); try f.Read(s, 2147483647) finally f.Free end",
         file},
        {"a write far off", "m.Position := 2000000000; m.Write('x', 1)",
         "Text too long: 2000000001 characters (at most 100)"},
        {"a copy", "f := TFileStream.Create(BigFile, fmOpenRead); try m.CopyFrom(f, 0) finally f.Free end", file},
        {"a memory stream loaded", "m.LoadFromFile(BigFile)", file},
        {"a list loaded", "l.LoadFromFile(BigFile)", file},
        {"a list loaded from a stream",
         "f := TFileStream.Create(BigFile, fmOpenRead); try l.LoadFromStream(f) finally f.Free end", file},
        {"a document loaded", "d := TsqXMLDocument.Create; try d.LoadFromFile(BigFile) finally d.Free end", file},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(
            Failure(String("var l: TStringList; m: TMemoryStream; f: TFileStream; d: TsqXMLDocument; s: String;\r\n"
                           "begin l := TStringList.Create; m := TMemoryStream.Create;\r\n"
                           "try ") +
                    c.statements + " finally l.Free; m.Free end end."),
            c.message);
    }
    EXPECT_FALSE(FileExists(bigFile + ".txt"));
    // A memory stream of the texts' length itself is made, and Read takes a text of it whole.
    EXPECT_EQ(Run("var m: TMemoryStream; s: String;\r\n"
                  "begin m := TMemoryStream.Create; m.Position := 99; Print(m.Write('xy', 1)); Print(m.Size);\r\n"
                  "m.Position := 0; Print(m.Read(s, 2147483647)); m.Free end."),
              "1\n100\n100\n");
}

TEST_F(ClassesBindingTest, ReadOnlyIndexedPropertyRefusesWrites) {
    EXPECT_FALSE(Compile("var l: TStringList; begin l.Names[0] := 'x' end."));
}

}  // namespace
