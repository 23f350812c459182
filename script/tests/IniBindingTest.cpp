// Settings files through their bindings: a file written by a script reads back, in memory and on disk,
// and a file's text moves through a stream.
#include "script/sq_iinirtti.h"

#include <gtest/gtest.h>

#include "platform/rtl/FilePath.h"
#include "platform/rtl/IniFiles.h"
#include "script/tests/ScriptFixture.h"
#include "tools/testing/TempFolder.h"

namespace {

class IniBindingTest : public ScriptFixture {
protected:
    // The program text with FILE replaced by the quoted name of a file in the test's folder.
    String WithFile(const String& text) {
        String quoted = "'" + FileNameOf(folder / "settings.ini") + "'";
        String result = text;
        for (size_t at = result.find("FILE"); at != String::npos; at = result.find("FILE", at + quoted.size()))
            result.replace(at, 4, quoted);
        return result;
    }

    TTempFolder folder;
};

TEST_F(IniBindingTest, WrittenFileReadsBack) {
    Run(
        WithFile("var f: TIniFile;\r\n"
                 "begin\r\n"
                 "  f := TIniFile.Create(FILE);\r\n"
                 "  f.WriteString('Test', 'Name', 'lead set'); f.WriteInteger('Test', 'Count', 12);\r\n"
                 "  f.WriteBool('Test', 'Passed', True); f.WriteFloat('Limits', 'Ohm', 0.25);\r\n"
                 "  f.Free\r\n"
                 "end."));
    TIniFile host(FileNameOf(folder / "settings.ini"));
    EXPECT_EQ(host.ReadString("Test", "Name", ""), "lead set");
    EXPECT_EQ(host.ReadInteger("Test", "Count", 0), 12);

    EXPECT_EQ(
        Run(WithFile("var f: TIniFile; l: TStringList;\r\n"
                     "begin\r\n"
                     "  f := TIniFile.Create(FILE); l := TStringList.Create;\r\n"
                     "  Print(f.ClassName); Print(f.ReadString('Test', 'Name', '?'));\r\n"
                     "  Print(f.ReadInteger('Test', 'Count', 0) + 1); Print(f.ReadBool('Test', 'Passed', False));\r\n"
                     "  Print(f.ReadFloat('Limits', 'Ohm', 0) * 4); Print(f.ReadInteger('Test', 'None', -1));\r\n"
                     "  Print(f.SectionExists('Limits')); Print(f.ValueExists('Test', 'Nope'));\r\n"
                     "  f.ReadSectionValuesEx('Test', l); Print(l.CommaText);\r\n"
                     "  f.ReadSectionValuesEx('Missing', l); Print(l.Count);\r\n"
                     "  f.DeleteKey('Test', 'Count'); f.ReadSection('Test', l); Print(l.CommaText);\r\n"
                     "  f.Free; l.Free\r\n"
                     "end.")),
        "TIniFile\nlead set\n13\nTrue\n1\n-1\nTrue\nFalse\n\"lead set\",12,1\n0\nName,Passed\n");
}

TEST_F(IniBindingTest, TextMovesThroughAStream) {
    EXPECT_EQ(Run(WithFile("var m: TMemIniFile; n: TMemIniFile; f: TIniFile; s: TMemoryStream; l: TStringList;\r\n"
                           "begin\r\n"
                           "  m := TMemIniFile.Create(''); n := TMemIniFile.Create(''); s := TMemoryStream.Create;\r\n"
                           "  l := TStringList.Create; f := TIniFile.Create(FILE);\r\n"
                           "  m.WriteString('A', 'x', '1'); m.WriteString('B', 'y', '2');\r\n"
                           "  m.SaveIniFileToStream(s); s.Position := 0; n.LoadIniFileFromStream(s);\r\n"
                           "  n.ReadSections(l); Print(l.CommaText); Print(n.ReadString('B', 'y', ''));\r\n"
                           "  s.Position := 0; f.LoadIniFileFromStream(s); Print(f.ReadString('A', 'x', ''));\r\n"
                           "  m.SaveIniFileToStream(nil);\r\n"
                           "  m.Free; n.Free; s.Free; l.Free; f.Free\r\n"
                           "end.")),
              "A,B\n2\n1\n");
}

TEST_F(IniBindingTest, AbstractClassIsNotCreated) {
    ASSERT_TRUE(Compile("var f: TCustomIniFile; begin f := TCustomIniFile.Create('x') end."));
    EXPECT_THROW(script.Execute(), EInvalidOperation);
}

}  // namespace
